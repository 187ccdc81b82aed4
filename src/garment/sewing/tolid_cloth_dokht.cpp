/*
 * Builds one window that edits either sewing sheets or repair sheets; the unit given to the
 * constructor picks the table, the operation columns and the sheet opened first. The constructor
 * makes the header and grid widgets, binds them to members of sewing_screen, and then hands
 * everything to set_up_with_list. The routing lines loaded by read_lists stay in memory and feed
 * two pickers: the grid's row column, by the product on the sheet, and the search tab's process
 * filter, by the product chosen there. Both pickers address those lines by column position, so the
 * SELECT in read_lists and the indexes used elsewhere must change together.
 */
#include "garment/sewing/tolid_cloth_dokht.h"

#include "garment/sewing/sewing_tables.h"
#include "platform/ui/grid/typed_fit.h"
#include "garment/sheet/narrowing.h"
#include "garment/sheet/sheet_sql.h"
#include "garment/sheet/sheet_widgets.h"
#include "garment/sheet/worker_box.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/text/persian_date.h"
#include "platform/ui/data_combo.h"
#include "platform/ui/date_box.h"
#include "platform/ui/key_filter.h"
#include "startup/login_state.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace garment {

// The window's lists: the code lists and the routing read at its load, the
// parts and the batches at their first use.
struct tolid_cloth_dokht::lists {
    long_list parts, batches;
    // Every routing line of the company: part, radif, dokht, money, second,
    // batel, machine, line1, line2.
    std::vector<QStringList> routing;
};

// The parameter conn hides the method of the same name, so this->conn() is needed to reach the
// window's connection. The unit is fixed for the window's life: the form name, the rules, the grid
// and the searches all follow from it.
tolid_cloth_dokht::tolid_cloth_dokht(sewing_unit unit, db::connection* conn, browse::prompts ask, QWidget* parent)
    : screen_window(sewing_kind(unit), conn, std::move(ask), parent), unit_(unit), lists_(std::make_unique<lists>()),
      content_(sewing_rules(this->conn(), unit), *this) {
    setObjectName(sewing_kind(unit).form);
    // Header and grid come before describe_screen because the description copies the widget
    // pointers; a box made later would be entered there as null.
    build_header();
    build_grid();
    using S = sewing_screen;
    // The date, product, worker and workshop of the sheet shown stay on New;
    // the batch box shows what is stored (show).
    constexpr unsigned kept_hidden = kept_by_new | hidden;
    // A picker that appears twice has its two directions split: its text is gathered into
    // part_text or person_text, while a sheet being shown puts part_name or person_name into it.
    // The batch has a gathering row only, through m_serial_boresh, and mserial_boresh is bound to
    // no member, so filling the batch from a stored sheet is left to show().
    describe_screen({{mdate, &S::date, kept_by_new},
                     {part_list, &S::part_text, gathered_only | kept_by_new},
                     {part_list, &S::part_name, shown_only | kept_by_new},
                     {mpart, &S::part_name, kept_hidden},
                     {mpart_code, &S::part_code, kept_hidden},
                     {mserial_boresh, {}},
                     {m_serial_boresh, &S::serial_boresh, gathered_only | hidden},
                     {list_person, &S::person_text, gathered_only | kept_by_new},
                     {list_person, &S::person_name, shown_only | kept_by_new},
                     {mperson, &S::person, kept_hidden},
                     {mperson_name, &S::person_name, kept_hidden},
                     {mcargah, &S::cargah, kept_by_new},
                     {mattach, &S::attach},
                     {mbatel, &S::batel},
                     {SSDBGrid2, &S::lines, hidden}},
                    mdate);
    const startup::records_to_show& to_show = startup::to_show();
    // A record to show that names no sheet falls back to the last one.
    set_up_with_list({{QStringLiteral("money"), QStringLiteral("مبلغ"), 1300},
                      {QStringLiteral("fee"), QStringLiteral("في"), 1000},
                      {QStringLiteral("quantity"), QStringLiteral("تعداد"), 900},
                      {QStringLiteral("size"), QStringLiteral("سايز پارچه"), 1000},
                      {QStringLiteral("color"), QStringLiteral("رنگ پارچه"), 1000},
                      {QStringLiteral("cargah"), QStringLiteral("نام کارگاه"), 1500},
                      {QStringLiteral("riz"), QStringLiteral("ريز فرآيند"), 900},
                      {QStringLiteral("serial_boresh"), QStringLiteral("برنامه توليد"), 1000},
                      {QStringLiteral("part_name"), QStringLiteral("نام محصول"), 2200},
                      {QStringLiteral("person_name"), QStringLiteral("نام دوزنده"), 2200},
                      {QStringLiteral("date"), QStringLiteral("تاريخ"), 1100},
                      {QStringLiteral("serial"), QStringLiteral("سريال"), 800}},
                     content_, money_sums(sum_amount, sum_fee, sum_quantity),
                     qint64(unit == sewing_unit::sewing ? to_show.dokht_to_show : to_show.tamir_to_show));
}

// Defined here because lists is only declared in the header, and unique_ptr needs the complete
// type to destroy it.
tolid_cloth_dokht::~tolid_cloth_dokht() = default;

void tolid_cloth_dokht::build_header() {
    QGridLayout* h = header();
    // The header boxes share the parent of mserial, which is dereferenced at once, so that box has
    // to exist before this method runs.
    QWidget* frame = mserial->parentWidget();
    const auto say = [this](const QString& t) { notice(t); };
    add_date_box();
    add_product_box(1);
    add_batch_box(1, 4, false);
    // Emptying the worker box keeps the worker's code: the save then refuses
    // the sheet as naming no valid worker.
    const worker_box worker = add_worker_box(
        frame, "list_person", [this]() -> db::connection& { return conn(); }, say, true, 100);
    // One call makes the visible picker and its two hidden companions. All three are kept because
    // describe_screen binds them to different members: the picker to the text and name, the
    // companions to the code and the name.
    list_person = worker.box;
    mperson = worker.code;
    mperson_name = worker.name;
    place(h, frame, {{"نام دوزنده", list_person, 2, 0, 3}});
    add_workshop_box(2, 4);
    mattach = add_remark_boxes(3, sewing_columns::attach().size, false);
}

// The two units differ here in the operation list, which offers a fee and a time only for sewing,
// in the last flag of the second column, and in how strictly the colour is held to its list.
void tolid_cloth_dokht::build_grid() {
    QWidget* tab = sheet_tab();
    const bool sewing = unit_ == sewing_unit::sewing;
    const int code_size = sewing_columns::code().size;
    auto operations = std::make_shared<ui::drop_down>();
    operations->captions = sewing ? QStringList{QStringLiteral("رديف"), QStringLiteral("دوخت"), QStringLiteral("في"),
                                                QStringLiteral("زمان")}
                                  : QStringList{QStringLiteral("رديف"), QStringLiteral("دوخت")};
    // The rows come from a callback, which looks at the product when it is called and not when the
    // grid is built.
    operations->rows = [this] { return offered_operations(); };
    // Each pair maps a position in a row of offered_operations to the grid column it fills. On a
    // sewing sheet, picking {"3", "hem", "1500", "40"} puts hem in dokht, 1500 in fee and 40 in
    // second; on a repair sheet the row is {"3", "hem"} and only dokht is filled. Position 0 is
    // the picked radif itself, so it has no pair.
    operations->fills = sewing ? std::vector<std::pair<int, QString>>{{1, QStringLiteral("dokht")},
                                                                      {2, QStringLiteral("fee")},
                                                                      {3, QStringLiteral("second")}}
                               : std::vector<std::pair<int, QString>>{{1, QStringLiteral("dokht")}};
    operations->positioning = ui::list_position::exact;
    // The list checks the code typed: a code that is not listed is refused.
    operations->unknown = ui::drop_down::unknown_entry::refused;
    SSDBGrid2 = new ui::item_grid(tab);
    SSDBGrid2->setObjectName(QStringLiteral("SSDBGrid2"));
    // The size and colour cells take their length from sewing_columns::code(), 20 characters, so a
    // change of that column's size reaches the grid as well.
    SSDBGrid2->set_columns({{QStringLiteral("radif"), QStringLiteral("رديف"), 800, 18, true, operations},
                            {QStringLiteral("dokht"), QStringLiteral("شرح خط دوختي"), 3000, 100},
                            {QStringLiteral("quantity"), QStringLiteral("تعداد"), 900, 15, true},
                            {QStringLiteral("fee"), QStringLiteral("في"), 1000, 15, true},
                            {QStringLiteral("second"), QStringLiteral("زمان"), 800, 18, true, nullptr, !sewing},
                            {QStringLiteral("size"), QStringLiteral("سايز"), 1000, code_size, false,
                             value_list(&shared_lists().sizes, false)},
                            {QStringLiteral("color"), QStringLiteral("رنگ پارچه"), 1200, code_size, false,
                             // On the repair sheet a colour only comes from its list.
                             value_list(&shared_lists().colours, !sewing)}});
    // The quantity and the fee are checked against their columns and never
    // cut: each takes 9,999,999,999,999.99.
    ui::set_stored_table(*SSDBGrid2, sewing_table(unit_));
    line_grid_keys(SSDBGrid2);
    place_line_grid(SSDBGrid2);
}

void tolid_cloth_dokht::build_filters() {
    QGridLayout* f = filters();
    QWidget* tab = search_tab();
    const auto say = [this](const QString& t) { notice(t); };
    add_date_filter(1);
    add_product_filter(2);
    mriz1 = picker(tab, "mriz1",
                   {QStringLiteral("رديف"), QStringLiteral("خط دوختي"), QStringLiteral("نوع ماشين"),
                    QStringLiteral("خط عادي"), QStringLiteral("خط بالا"), QStringLiteral("ثانيه"), QStringLiteral("مبلغ")},
                   say);
    // The filter can only be picked, not typed, so the empty first row of its list is what lets
    // the user choose no process.
    mriz1->setEditable(false);
    // The routing of the product chosen here, not of the sheet shown.
    mriz1->set_source([this] {
        // The outer braces hold one element, an empty QStringList, so the list starts with a blank
        // row. Without a product that row is all it offers.
        std::vector<QStringList> r{{}};
        const QString part = chosen_code(part_list1);
        if (part.isEmpty())
            return r;
        // Only lines whose batel is "0" are offered here, unlike offered_operations, which does
        // not look at batel. The positions are reordered from the SELECT to match the captions
        // above: radif, dokht, machine, line1, line2, second, money.
        for (const QStringList& l : lists_->routing)
            if (l[0] == part && l[5] == QStringLiteral("0"))
                r.push_back({l[1], l[2], l[6], l[7], l[8], l[4], l[3]});
        return r;
    });
    const int code_size = sewing_columns::code().size;
    // The boxes are created inside a braced list, which C++ evaluates from left to right, so Qt's
    // default tab order follows the rows from workshop to size. The assignments also set
    // mserial_boresh1 before own_filters below reads it.
    place(f, tab,
          {{"ريز فرآيند", mriz1, 3},
           {"نام کارگاه", mcargah1 = pick_box(tab, "mcargah1"), 4, 0, 3},
           {"ملاحظات", mattach1 = text_box(tab, "mattach1", 50), 5, 0, 3},
           {"نام دوزنده",
            list_person1 =
                add_worker_box(tab, "list_person1", [this]() -> db::connection& { return conn(); }, say, false).box,
            6, 0, 3},
           {"برنامه توليد", mserial_boresh1 = batch_filter(tab, say), 7},
           {"رنگ پارچه", mcolor1 = typed_box(tab, "mcolor1", code_size), 8},
           {"سايز پارچه", msize1 = typed_box(tab, "msize1", code_size), 9}});
    add_void_filters(10);
    using F = sewing_filters;
    own_filters({{mriz1, &F::riz}, {mserial_boresh1, &F::serial_boresh}});
    // Clearing comes after every filter is made and the two own filters are bound to their
    // members.
    clear_filters();
}

void tolid_cloth_dokht::read_lists() {
    db::connection& c = conn();
    const int co = company();
    read_code_lists();

    // The sheet's picker and its twin on the search tab are served from the same list, for the
    // products here and for the batches below.
    offer_products(lists_->parts, {part_list, part_list1});
    offer_batches(lists_->batches, {mserial_boresh, mserial_boresh1});
    // The worker lists read the cached person list each time they open.
    lists_->routing = rows_of(c.query(
        QStringLiteral("SELECT part, radif, dokht, money, second, batel, machine, line1, line2 FROM tolid_cloth_dokht_riz "
                       "WHERE company = ? ORDER BY radif"),
        {co}));
    // Positions 3, 4 and 8 are money, second and line2, rewritten once here so that both pickers
    // show them alike. Position 5, batel, must keep its plain text because the process filter
    // compares it with "0". The query's ORDER BY radif sets the order of both pickers, which
    // filter the lines without sorting them.
    for (QStringList& l : lists_->routing)
        for (int figure : {3, 4, 8})
            l[figure] = figure_text(l[figure]);
}

// Scans the cached routing without a query. The shape of the rows returned, four values for sewing
// and two for repair, has to match the captions and fills set in build_grid.
std::vector<QStringList> tolid_cloth_dokht::offered_operations() const {
    std::vector<QStringList> r;
    // The product is taken from the hidden code box, not from the picker's text. While it is blank
    // nothing is offered, and the row column has no listed code to accept.
    const QString part = mpart_code->text().trimmed();
    if (part.isEmpty())
        return r;
    for (const QStringList& l : lists_->routing)
        if (l[0] == part)
            r.push_back(unit_ == sewing_unit::sewing ? QStringList{l[1], l[2], l[3], l[4]} : QStringList{l[1], l[2]});
    return r;
}

db::row_set tolid_cloth_dokht::printed_rows() { return printed_sewing(conn(), whole(mserial->text()), company()); }

// --- the screen_view side ---------------------------------------------------

void tolid_cloth_dokht::show(const sewing_screen& s) {
    // The base class fills the boxes described in the constructor; the batch is not among those
    // shown, so it is set separately from the sheet's serial_boresh.
    screen_window::show(s);
    show_batch(s.serial_boresh);
}

// --- the search tab ------------------------------------------------------------

db::row_set tolid_cloth_dokht::search_rows() {
    // The unit goes along with the filters and the company, so one search function serves both
    // windows.
    return search_sewing_sheets(conn(), unit_, searched(), company());
}

}  // namespace garment
