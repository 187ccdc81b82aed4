/*
 * Supplies the part filters shared by the reports that list parts: the panel, the SQL they turn
 * into, their captions in print, and the jump from a row to its product form. The filter names
 * given in part_filter_panel are the keys by which the other functions read the values, so a
 * rename has to reach them all. The SQL is built as text with ? marks, and its parameters are
 * collected separately in the order the marks appear.
 */
#include "production/reporting/part_filters.h"

#include "platform/db/connection.h"
#include "production/reporting/report_frame_data.h"
#include "startup/forms/show_form.h"
#include "startup/login_state.h"
#include "tools/report_frame.h"
#include "tools/texts.h"

namespace production_reports {

std::vector<ui::filter_spec> part_filter_panel() {
    return {
        ui::list_filter(QStringLiteral("mtabag"), QStringLiteral("طبقه كالا"), class_list, 0, 0),
        ui::list_filter(QStringLiteral("mgroup"), QStringLiteral("گروه كالا"), group_list, 0, 0),
        ui::text_filter(QStringLiteral("mnum_part"), QStringLiteral("كد كالا"), QStringLiteral("%")),
        ui::list_filter(QStringLiteral("part_mix_list"), QStringLiteral("مجموع كالا"), part_mix_list, 0, 1,
                        {QStringLiteral("شماره"), QStringLiteral("نام مجموعه")}),
    };
}

// The table holds a row for each part of a collection, so DISTINCT folds them into one entry per
// number and name.
db::row_set part_mix_list(db::connection& conn) {
    return conn.query(QStringLiteral("SELECT DISTINCT serial, name FROM stock_part_mix WHERE company = ? ORDER BY serial"),
                      {startup::login_state().active_company});
}

// Class and group need part_alias to be joined in the caller's query, while pattern and collection
// need only the code column. Both names go into the SQL as they are; the filter values are bound.
void add_part_conditions(ui::condition& c, const ui::report_filters& f, const QString& part_alias,
                         const QString& code_column, int company) {
    c.add_key(part_alias + QStringLiteral(".tabag"), f, QStringLiteral("mtabag"));
    c.add_key(part_alias + QStringLiteral(".band"), f, QStringLiteral("mgroup"));
    // No wildcard is added: 12% finds every code starting with 12, but 12 alone finds only that
    // code.
    const QString pattern = f.text(QStringLiteral("mnum_part")).trimmed();
    if (!pattern.isEmpty() && pattern != QLatin1String("%"))
        c.add(code_column + QStringLiteral(" LIKE ?"), {pattern});
    const QVariant mix = f.key(QStringLiteral("part_mix_list"));
    if (!mix.isNull())
        c.add(code_column + QStringLiteral(" IN (SELECT x.part FROM stock_part_mix x WHERE x.company = ? AND x.serial = ?)"),
              {company, mix});
}

// The order is fixed, as print_part_filters pairs it with its own field names by position.
std::vector<std::pair<QString, QString>> part_filter_captions(const ui::report_filters& f) {
    return {{QStringLiteral("mtabag"), tools::filter_text(f.text(QStringLiteral("mtabag")), tools::no_tabag_text)},
            {QStringLiteral("mgroup"), tools::filter_text(f.text(QStringLiteral("mgroup")), tools::no_group_text)},
            {QStringLiteral("part_mix_list"),
             tools::filter_text(f.text(QStringLiteral("part_mix_list")), tools::no_part_mix_text)}};
}

QString final_cards_from(const ui::report_filters& f, int company, QVariantList& values) {
    ui::condition c;
    c.add(QStringLiteral("s.final = 1 AND s.date BETWEEN ? AND ?"),
          {f.text(QStringLiteral("mdate1")), f.text(QStringLiteral("mdate2"))});
    add_part_conditions(c, f, QStringLiteral("p"), QStringLiteral("s.part"), company);
    // Both companies come first because their marks stand before the condition's. This replaces
    // what values held, so grouped_cards_named, which appends, has to be called afterwards.
    values = {company, company};
    values += c.params();
    return QStringLiteral(" FROM tolid_generate s JOIN stock_part p ON p.number = s.part "
                          "WHERE s.company = ? AND p.company = ? AND ") +
           c.where();
}

QString grouped_cards_named(const QString& grouped_cards, int company, QVariantList& values) {
    // Its mark follows the whole grouped query, so the company goes behind that query's
    // parameters.
    values << company;
    return QStringLiteral(" FROM (") + grouped_cards +
           QStringLiteral(") s JOIN stock_part p ON p.number = s.part AND p.company = ?");
}

void print_part_captions(tools::report_frame& frame, const ui::report_form& form) {
    for (const auto& [field, text] : part_filter_captions(form.filters()))
        frame.set_filter(field, text);
}

void print_part_filters(tools::report_frame& frame, const ui::report_filters& f) {
    // One name for each caption and in the same order; a caption added there needs its field added
    // here.
    const QString printed[] = {QStringLiteral("MTABAG"), QStringLiteral("MGROUP"), QStringLiteral("mpart_mix")};
    int i = 0;
    for (const auto& caption : part_filter_captions(f))
        frame.set_filter(printed[i++], caption.second);
    frame.set_filter(QStringLiteral("mnum_part"), f.text(QStringLiteral("mnum_part")));
}

void open_product_of_row(ui::report_form& form, bool without_definition) {
    ui::item_grid* g = form.grid();
    const int row = g->acting_row();
    if (row < 0)
        return;
    const QString code = g->cell(row, g->column_of(QStringLiteral("part"))).trimmed();
    if (code.isEmpty() && !without_definition)
        return;
    const db::row_set found =
        db::shared().query(QStringLiteral("SELECT serial FROM tolid_product WHERE company = ? AND part = ?"),
                           {startup::login_state().active_company, code});
    // The form is opened by name alone, so the serial has to be in place before show_form. It is
    // set to 0 for a product without a definition even when no form opens.
    startup::to_show().product_to_show = found.record_count() == 0 ? 0 : found.field(0).toDouble();
    if (found.record_count() > 0 || without_definition)
        startup::show_form(QStringLiteral("tolid_product"));
}

}  // namespace production_reports
