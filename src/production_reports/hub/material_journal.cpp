/*
 * Builds the window and print of `tolid_book_mavad`, which lists production cards by their
 * material lines. It takes its filter panel from the production journal, without the grouping
 * boxes, and turns the filter values into one joined query whose column aliases are the field
 * names of both the grid and the printed list. An alias changed in the query must therefore change
 * in both. It neither reads nor writes the card list that the production journal keeps for the
 * store-document makers.
 */
#include "production_reports/hub/material_journal.h"

#include "platform/db/connection.h"
#include "platform/report/layout_file.h"
#include "production/reporting/card_filters.h"
#include "production_reports/hub/journal.h"
#include "production/reporting/list_layout.h"
#include "production/reporting/report_frame_data.h"
#include "production/reporting/report_print.h"
#include "startup/forms/main_form.h"
#include "platform/pictures/pictures.h"
#include "startup/forms/show_form.h"
#include "startup/login_state.h"
#include "tools/report_frame.h"

#include <QPushButton>
#include <utility>

namespace production_reports {

namespace {

const QString form_name = QStringLiteral("tolid_book_mavad");
const QString print_layout = QStringLiteral("tolid_book_mavad_rep");
// The panel comes from journal_filters(), which names its date boxes itself, so these names must
// stay equal to the ones used there.
const date_boxes journal_dates{QStringLiteral("mdate1"), QStringLiteral("mdate2")};

// Every material line of a listed card is a row of its own, the card's
// columns repeated; a card whose product store is gone is listed too.
ui::report_results compute(const ui::report_filters& f, db::connection& conn) {
    const int company = startup::login_state().active_company;
    // `m.part` refers to the material lines under the alias `m` of the query below, so the alias
    // and this text must change together.
    const ui::condition c = card_condition(f, company, journal_dates, QStringLiteral("m.part"));
    // The parameters are positional: the company fills the `?` in front of the condition, and the
    // condition's own values follow in its order.
    QVariantList values{company};
    values += c.params();
    // All joins are inner: a card without material lines gives no row, and a line drops out when
    // its product or its material has no stock_part row in the company. Sorting by card and then
    // by `radif` keeps the lines of a card together.
    return ui::report_results{conn.query(
        QStringLiteral("SELECT c.serial, c.date, c.quantity AS quantity_tolid, c.part AS part_tolid, "
                       "p.name AS part_name_tolid, m.part AS part_mavad, q.name AS part_name_mavad, m.quantity, "
                       "m.fee, m.amount FROM tolid_generate c "
                       "JOIN tolid_generate_mavad m ON m.serial = c.serial AND m.company = c.company "
                       "JOIN stock_part p ON p.number = c.part AND p.company = c.company "
                       "JOIN stock_part q ON q.number = m.part AND q.company = c.company "
                       "WHERE c.company = ? AND ") +
            c.where() + QStringLiteral(" ORDER BY c.serial, m.radif"),
        values)};
}

list_print material_print() {
    list_print m;
    m.layout = print_layout;
    m.print_width = 16170;
    m.detail_height = 350;
    m.company_x = 5100;
    m.title_x = 6315;
    m.date_x = 14160;
    m.date_caption_x = 15186;
    m.radif_x = 15650;
    // The caption starts at 4460, just right of the quantity total, which ends at 2830 + 1600 =
    // 4430.
    m.total_caption_x = 4460;
    m.total_caption_width = 1600;
    m.page_x = 8462;
    m.page_y = 180;
    m.title_text = QStringLiteral("گزارش دفتر توليد ");
    m.columns = {column("serial", "برگه", 15020, 616), column("date", "تاريخ", 14030, 976),
                 column("quantity_tolid", "ميزان توليد", 13030, 976), column("part_tolid", "كد محصول", 11362, 1660),
                 column("part_name_tolid", "نام محصول", 8462, 2890), column("part_mavad", "كد مواد اوليه", 6980, 1470),
                 column("part_name_mavad", "نام مواد اوليه", 4460, 2500),
                 column("quantity", "تعداد", 3020, 1420, "###,###.######"), column("fee", "في", 1570, 1420, "###,###.##"),
                 column("amount", "مبلغ", 142, 1420, "###,###.##")};
    // Both flags are assigned for every column, so the card number and date are centred and all
    // others are explicitly not.
    for (list_column& c : m.columns) {
        c.centred = c.field == QLatin1String("serial") || c.field == QLatin1String("date");
        c.left = c.centred;
    }
    // Taken by position: index 7 is the material quantity and index 9 the amount. A column
    // inserted before them shifts both indexes. The references hold only because nothing is added
    // to the list afterwards.
    list_column& quantity = m.columns[7];
    quantity.total = true;
    // The total is wider than its column, 1600 against 1420, and so starts at 2830 and not at
    // 3020, reaching into the space of `fee`, which has no total.
    quantity.total_x = 2830;
    quantity.total_width = 1600;
    quantity.total_format = QStringLiteral("###,###.######");
    list_column& amount = m.columns[9];
    amount.total = true;
    amount.total_width = 1600;
    return m;
}

}  // namespace

ui::report_declaration material_journal_declaration() {
    ui::report_declaration d;
    d.name = form_name;
    d.caption = QStringLiteral("دفتر توليد بريز مواد اوليه & توليد");
    // Each call returns a new list, so the change below affects this window only and not the
    // production journal.
    d.filters = journal_filters();
    // The clear button leaves the expiry dates as typed.
    for (ui::filter_spec& f : d.filters)
        if (f.name == QLatin1String("mexpire_date1"))
            f.kept_by_clear = true;
    d.default_dates = card_dates;
    d.clear_button = true;
    d.clear_keeps_totals = true;
    d.calculation_reloads_layout = true;
    // The card number is in `serial` here, not in `tolid` as in the production journal, so the
    // column is named to the call.
    d.buttons = {{QStringLiteral("m_sanad"), QStringLiteral("برگه توليد"),
                  [](ui::report_form& form) { open_row_card(form, QStringLiteral("serial")); }}};
    ui::grid_spec g;
    g.columns = {{QStringLiteral("serial"), QStringLiteral("برگه"), 1138},
                 {QStringLiteral("date"), QStringLiteral("تاريخ"), 1773},
                 {QStringLiteral("quantity_tolid"), QStringLiteral("ميزان توليد"), 1773},
                 {QStringLiteral("part_tolid"), QStringLiteral("کد محصول"), 2646},
                 {QStringLiteral("part_name_tolid"), QStringLiteral("نام محصول"), 3889},
                 {QStringLiteral("part_mavad"), QStringLiteral("كد مواد اوليه"), 2646},
                 {QStringLiteral("part_name_mavad"), QStringLiteral("نام مواد اوليه"), 3704},
                 {QStringLiteral("quantity"), QStringLiteral("تعداد"), 2117},
                 {QStringLiteral("fee"), QStringLiteral("في"), 2117},
                 {QStringLiteral("amount"), QStringLiteral("مبلغ"), 2117}};
    g.formats = {{QStringLiteral("quantity_tolid"), QStringLiteral("###,###.##")},
                 {QStringLiteral("quantity"), QStringLiteral("###,##0.0####")},
                 {QStringLiteral("fee"), QStringLiteral("###,##0.0#")},
                 {QStringLiteral("amount"), QStringLiteral("###,##0.0#")}};
    // The produced quantity has no total because it repeats on each material line: a card of 10
    // with three lines would count as 30. Each total carries a format of its own, apart from the
    // row formats above.
    g.totals = {{QStringLiteral("amount"), QStringLiteral("sum_amount"), QStringLiteral("###,###.##")},
                {QStringLiteral("quantity"), QStringLiteral("sum_quantity"), QStringLiteral("###,###.######")}};
    g.blank_zero = {QStringLiteral("amount"), QStringLiteral("fee"), QStringLiteral("quantity")};
    d.grids = {g};
    d.compute = compute;
    return d;
}

ui::report_form* make_material_journal(db::connection* conn) {
    auto* form = new ui::report_form(material_journal_declaration(), conn);
    const std::pair<QPushButton*, int> pictures[] = {
        {form->m_calc, 6}, {form->m_undo, 7}};
    for (const auto& [button, index] : pictures)
        button->setIcon(startup::list_icon(QStringLiteral("ImageList1"), index));
    // The button is found by the name given in the declaration and used unchecked, so the two
    // names must stay the same.
    form->findChild<QPushButton*>(QStringLiteral("m_sanad"))->setIcon(ui::meaning_icon("production sheet"));
    return form;
}

report::layout material_journal_layout() { return list_print_layout(material_print()); }

void register_material_journal() {
    startup::register_form(form_name, startup::form_kind::child, [] { return make_material_journal(); });
    register_report_print({print_layout,
                           QStringLiteral("tolid_book"),
                           0,
                           range_header(),
                           {QStringLiteral("fee"), QStringLiteral("amount")},
                           [](tools::report_frame& frame, const ui::report_form&) {
                               // The material quantity prints with up to six decimals, as in its
                               // column and total, so it gets its format here and is left out of
                               // the list with fee and amount.
                               frame.format_per_record({QStringLiteral("quantity")}, QStringLiteral("###,###.######"));
                           }},
                          material_journal_layout);
}

}  // namespace production_reports
