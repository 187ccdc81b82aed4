/*
 * Supplies the filter boxes, default dates, grid shapes and window building that the garment
 * report windows share. The list boxes carry a function that queries the database when it is
 * called, and the queries take the company from the login state at that moment. Boxes and grids
 * come back as plain specifications that the caller may still adjust, while make_report creates
 * the window itself.
 */
#include "garment/unit_reports/unit_report_kit.h"

#include "base_data/list_routines.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/pictures/pictures.h"
#include "platform/text/persian_date.h"
#include "platform/ui/grid/item_grid.h"
#include "startup/forms/main_form.h"
#include "startup/login_state.h"

#include <QPushButton>

namespace garment::unit_report_kit {

int company() { return startup::login_state().active_company; }

// The whole number of a batch box: its chosen row's key, else its text.
QString batch_bound(const ui::report_filters& f, const QString& box) {
    // Text that is not a whole number gives 0: " 125 " becomes "125" and "12a" becomes "0".
    const QVariant key = f.key(box);
    const QString text = key.isNull() ? f.text(box) : key.toString();
    return QString::number(text.trimmed().toLongLong());
}

// The values are positional, so a statement's company `?` marks have to stand before the
// condition's. With `times` 2 and company 3 the list starts 3, 3.
QVariantList with_company(const ui::condition& c, int times) {
    QVariantList v;
    for (int i = 0; i < times; ++i)
        v << company();
    v += c.params();
    return v;
}

std::pair<QString, QString> sheet_dates(db::connection& conn, const QString& table) {
    // One aggregate a subquery: each is then one step of the company's date
    // index on both back ends, where min and max together read every row of
    // the company at the window's opening.
    const QString of_company = QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE company = ?)");
    // The shared text ends with the bracket that closes its subquery and is used twice, hence the
    // company twice.
    const db::row_set r = conn.query(QStringLiteral("SELECT (SELECT min(date)") + of_company +
                                         QStringLiteral(", (SELECT max(date)") + of_company,
                                     {company(), company()});
    // The select gives a row even when the company has none in the table, with nulls in it, so the
    // null test is the one that finds this case. Void rows count towards the range, as nothing
    // here leaves them out.
    if (r.record_count() == 0 || r.rows().front()[0].isNull())
        return {calendar::empty_date, calendar::empty_date};
    return {r.rows().front()[0].toString().trimmed(), r.rows().front()[1].toString().trimmed()};
}

// Column 0, the name, serves both as the key and as the text shown.
ui::filter_spec lookup_filter(const char* name, const char* label, int code) {
    ui::filter_spec s = ui::list_filter(QString::fromLatin1(name), QString::fromUtf8(label),
                                        [code](db::connection& c) { return base_data::file_list_group(c, code, company()); },
                                        0, 0, {QStringLiteral("نام")});
    return s;
}

// The inner join drops codes that stock_part does not hold for the company, and max(name) gives a
// single row to a code that stands there under several names.
db::row_set products_of(db::connection& c, const QString& table) {
    return c.query(QStringLiteral("SELECT P.name, P.number FROM (SELECT DISTINCT part FROM ") + table +
                       QStringLiteral(" WHERE company = ?) H JOIN (SELECT number, max(name) AS name FROM "
                                      "stock_part WHERE company = ? GROUP BY number) P ON P.number = H.part "
                                      "ORDER BY ") +
                       c.sql().code(QStringLiteral("P.name")),
                   {company(), company()});
}

// The table's name is captured by copy, because the list can be read after this call has returned.
ui::filter_spec product_filter(const QString& table, ui::entry_rule rule) {
    ui::filter_spec parts =
        ui::list_filter(QStringLiteral("part_list"), QStringLiteral("محصول"),
                        [table](db::connection& c) { return products_of(c, table); }, 1, 0,
                        {QStringLiteral("نام كالا"), QStringLiteral("كد كالا")});
    parts.read_at_drop = false;
    parts.rule = rule;
    return parts;
}

void add_batch_filters(std::vector<ui::filter_spec>& f, ui::entry_rule rule) {
    const QStringList batch_heads{QStringLiteral("سريال"), QStringLiteral("تاريخ"), QStringLiteral("محصول"),
                                  QStringLiteral("کارگاه")};
    // DISTINCT works on the whole row, so a batch that covers two products comes twice, once for
    // each product name. Number 0 and void lines are left out.
    const ui::list_source batches = [](db::connection& c) {
        return c.query(QStringLiteral("SELECT DISTINCT B.serial_boresh, B.date, P.name AS part_name, B.cargah "
                                      "FROM tolid_cloth_boresh B JOIN stock_part P ON P.company = B.company AND "
                                      "P.number = B.part WHERE B.company = ? AND B.serial_boresh <> 0 AND B.batel = 0 "
                                      "ORDER BY B.serial_boresh"),
                       {company()});
    };
    for (const char* box : {"mserial1", "mserial2"}) {
        ui::filter_spec s = ui::list_filter(QString::fromLatin1(box), QStringLiteral("برنامه توليد"), batches, 0, 0, batch_heads);
        s.read_at_drop = false;
        s.rule = rule;
        f.push_back(s);
    }
    // The two boxes were pushed last, so size - 2 is mserial1 and the back is mserial2, whatever
    // the caller had put in before.
    f[f.size() - 2].copy_button = QStringLiteral("SSCommand9");
    f.back().label = QStringLiteral("تا");
}

// The window is created without a parent, so the caller has to take charge of it. Windows without
// an m_sanad button skip the second picture.
ui::report_form* make_report(ui::report_declaration declaration) {
    auto* form = new ui::report_form(std::move(declaration));
    form->m_calc->setIcon(startup::list_icon(QStringLiteral("ImageList1"), 6));
    if (auto* sheet = form->findChild<QPushButton*>(QStringLiteral("m_sanad")))
        sheet->setIcon(ui::meaning_icon("production sheet"));
    return form;
}

// No rows, no current row and no `serial` column each give no value. A cell whose text is not a
// number gives 0 instead.
std::optional<qint64> row_serial(const ui::report_form& form, int grid_index) {
    ui::item_grid* g = form.grid(grid_index);
    if (g->data_row_count() == 0)
        return std::nullopt;
    const int row = g->acting_row();
    const int column = g->column_of(QStringLiteral("serial"));
    if (row < 0 || column < 0)
        return std::nullopt;
    return g->cell(row, column).trimmed().toLongLong();
}

ui::grid_spec grid(const char* name, int tab, std::vector<ui::result_column> columns, std::vector<ui::total_spec> totals,
                   QStringList blank) {
    ui::grid_spec g;
    g.name = QString::fromLatin1(name);
    g.tab = tab;
    g.columns = std::move(columns);
    g.totals = std::move(totals);
    g.blank_zero = std::move(blank);
    // One list serves grids of different shapes: the stage reports' wage grid has `person_name` of
    // these and no other.
    g.trimmed = {QStringLiteral("part_name"), QStringLiteral("person_name"), QStringLiteral("size"),
                 QStringLiteral("color"), QStringLiteral("cargah"), QStringLiteral("dokht")};
    return g;
}

ui::total_spec total(const char* field, const char* label, const QString& format) {
    return {QString::fromLatin1(field), QString::fromLatin1(label), format};
}

}  // namespace garment::unit_report_kit
