/*
 * Reads the lists a referral grid offers, builds the drop-downs over them and turns grid rows into
 * referral rows. The lists are loaded once and shared read-only: the grid object and the
 * drop-downs made from them hold the same shared pointer, so the data lasts as long as its last
 * user. Columns are found by their field names, because one constructor puts them in another
 * order. Picked names come in filtered through append_names or unfiltered through
 * append_every_name, and go out through typed_rows, on which both the save and the recipient check
 * are built.
 */
#include "automation/referral/referral_grid.h"

#include "automation/referral/recipient_picker.h"
#include "automation/referral/referral_texts.h"
#include "platform/db/connection.h"
#include "platform/ui/grid/item_grid.h"
#include "startup/forms/main_form.h"
#include "startup/login_state.h"

#include <QPushButton>
#include <tuple>

namespace automation::referral {

std::shared_ptr<const referral_lists> load_referral_lists(db::connection& conn, const list_request& request) {
    const auto& s = startup::login_state();
    auto lists = std::make_shared<referral_lists>();
    lists->recipients = eligible_recipients(conn, s.active_company, s.active_user_name, request.kind_title);
    // With descriptions wanted, one call with both list codes fills the two lists together;
    // otherwise descriptions stays empty.
    if (request.descriptions)
        std::tie(lists->actions, lists->descriptions) =
            description_entries(conn, s.active_company, actions_list_code, file_descriptions_list_code);
    else
        lists->actions = description_entries(conn, s.active_company, actions_list_code);
    return lists;
}

// `entries` is called anew each time the rows are wanted, so it must own or share whatever it
// reads. The action and description lists do this by capturing the shared pointer by value.
std::shared_ptr<ui::drop_down> entries_drop_down(const QString& caption, std::function<QStringList()> entries,
                                                 bool picked_only, bool widen) {
    auto list = std::make_shared<ui::drop_down>();
    list->captions = {caption};
    list->rows = [entries = std::move(entries)] {
        std::vector<QStringList> rows;
        for (const QString& e : entries())
            rows.push_back({e});
        return rows;
    };
    list->rule = picked_only ? ui::entry_rule::exact_name : ui::entry_rule::free_text;
    list->positioning = ui::list_position::prefix;
    list->widen = widen;
    return list;
}

std::shared_ptr<ui::drop_down> recipient_drop_down(std::shared_ptr<const referral_lists> lists, bool widen) {
    auto list = std::make_shared<ui::drop_down>();
    list->captions = {recipient_list_caption, substitute_caption};
    list->rows = [lists] {
        std::vector<QStringList> rows;
        rows.reserve(lists->recipients.size());
        // The two cells of a row stand in the order of the two captions above: the name, then
        // person_add.
        for (const recipient& r : lists->recipients)
            rows.push_back({r.name, r.person_add});
        return rows;
    };
    list->rule = ui::entry_rule::exact_name;
    list->positioning = ui::list_position::prefix;
    list->widen = widen;
    return list;
}

std::shared_ptr<ui::drop_down> action_drop_down(std::shared_ptr<const referral_lists> lists, bool widen) {
    return entries_drop_down(action_caption, [lists] { return lists->actions; }, false, widen);
}

std::shared_ptr<ui::drop_down> description_drop_down(std::shared_ptr<const referral_lists> lists, bool widen) {
    return entries_drop_down(description_list_caption, [lists] { return lists->descriptions; }, false, widen);
}

// As a child of the grid this object is deleted with it, so a window can hold it by plain pointer.
// The parameter `lists` is moved from in the initialiser list; the body has to use lists_.
referral_grid::referral_grid(ui::item_grid* grid, std::shared_ptr<const referral_lists> lists, bool widen)
    : QObject(grid), grid_(grid), lists_(std::move(lists)) {
    // The priority offers its two values and takes nothing else.
    const auto priorities =
        entries_drop_down(priority_caption, [] { return QStringList{normal_priority, urgent_priority}; }, true, false);
    grid_->set_columns({{QStringLiteral("arja"), recipient_caption, 2500, 50, false, recipient_drop_down(lists_, widen)},
                        {QStringLiteral("olaviat"), priority_caption, 1000, 20, false, priorities},
                        {QStringLiteral("aghdam"), action_caption, 3000, 100, false, action_drop_down(lists_, widen)}});
    grid_->set_allow_add(true);
    grid_->set_allow_delete(true);
    grid_->set_delete_question({});
}

referral_grid::referral_grid(ui::item_grid* grid, std::shared_ptr<const referral_lists> lists, bool widen,
                             const sender_layout& layout)
    : referral_grid(grid, std::move(lists), widen) {
    // The first constructor has already set arja, olaviat, aghdam; the swap of positions 0 and 1
    // gives olaviat, arja, aghdam. It depends on the order set there, so a column added in front
    // would make it swap the wrong pair.
    std::vector<ui::grid_column> columns = grid_->grid_columns();
    std::swap(columns[0], columns[1]);
    grid_->set_columns(std::move(columns));
    set_recipient_caption(layout.recipient_column);
}

void referral_grid::set_recipient_caption(const QString& caption) {
    std::vector<ui::grid_column> columns = grid_->grid_columns();
    // Works on a copy of the columns and sets the whole set back. Matching the field name finds
    // arja at position 0 or, after the swap, at position 1.
    for (ui::grid_column& c : columns)
        if (c.field == QLatin1String("arja"))
            c.caption = caption;
    grid_->set_columns(std::move(columns));
}

QPushButton* referral_grid::make_picker_button(QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setObjectName(QStringLiteral("L_carbar"));
    button->setToolTip(picker_button_tip);
    button->setIcon(startup::data_form().ImageList1.picture(30));
    // The button belongs to `parent`, not to this object; with `this` as context the connection
    // ends when either of the two is destroyed.
    connect(button, &QPushButton::clicked, this, [this] { append_from_picker(); });
    return button;
}

void referral_grid::append_from_picker() { append_names(pick_recipients()); }

namespace {
// A new row's cells in the grid's own column order.
QStringList picked_row(const ui::item_grid& grid, const QString& name) {
    // Follows the grid's present columns, so the standard grid gets {name, blank, for_information}
    // and the sender's grid {blank, name, for_information}. The blank priority is filled in only
    // when rows() is read.
    QStringList cells;
    for (const ui::grid_column& c : grid.grid_columns())
        cells << (c.field == QLatin1String("arja")     ? name
                  : c.field == QLatin1String("aghdam") ? for_information
                                                       : QString());
    return cells;
}
}  // namespace

void referral_grid::append_names(const QStringList& picked) {
    // Checks against the recipients loaded with the window, without a new read of the database.
    for (const QString& name : eligible_names(picked, lists_->recipients))
        grid_->append_row(picked_row(*grid_, name));
}

void referral_grid::append_every_name(const QStringList& picked) {
    for (const QString& name : picked)
        grid_->append_row(picked_row(*grid_, name));
}

std::vector<referral_row> referral_grid::typed_rows() const {
    // Ends a cell edit before the cells are read, so this changes the grid's editing state
    // although the method is const. No row is skipped below: position i in the result is data row
    // i, which the callers use to point at a faulty row.
    grid_->finish_editing();
    std::vector<referral_row> out;
    const int arja = grid_->column_of(QStringLiteral("arja"));
    const int olaviat = grid_->column_of(QStringLiteral("olaviat"));
    const int aghdam = grid_->column_of(QStringLiteral("aghdam"));
    for (int r = 0; r < grid_->data_row_count(); ++r)
        out.push_back({grid_->cell(r, arja).trimmed(), grid_->cell(r, olaviat).trimmed(), grid_->cell(r, aghdam).trimmed()});
    return out;
}

std::vector<referral_row> referral_grid::rows() const {
    std::vector<referral_row> out;
    for (const referral_row& r : typed_rows())
        out.push_back(sent_row(r.arja, r.olaviat, r.aghdam));
    return out;
}

QString referral_grid::missing_recipient_refusal() const {
    const std::vector<referral_row> typed = typed_rows();
    // Stops at the first gap: with recipients "A", blank, blank the index is 1 and the message
    // names row 2. Cells of blanks alone count as missing, since typed_rows() has trimmed them.
    for (std::size_t i = 0; i < typed.size(); ++i)
        if (typed[i].arja.isEmpty())
            return row_error_start + QString::number(static_cast<int>(i) + 1) + QStringLiteral("\r") +
                   recipient_required;
    return {};
}

}  // namespace automation::referral
