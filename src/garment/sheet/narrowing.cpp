/*
 * Supplies drop-down rows on demand and cuts them to a typed text on F9. A long_list runs its
 * reader at the first use and answers from the kept rows after that. On F9 the shortcut first
 * hands the text to narrow(), then refills the open drop-down, which takes its rows from
 * offered(). The lambdas hold plain pointers to the lists, so a list must outlive the boxes using
 * it.
 */
#include "garment/sheet/narrowing.h"

#include "platform/ui/data_combo.h"
#include "platform/ui/grid/item_grid.h"

#include <QShortcut>

namespace garment {

void long_list::read_with(std::function<ui::row_list()> read) {
    reader_ = std::move(read);
    rows_ = {};
    read_ = false;
}

const ui::row_list& long_list::rows() {
    if (!read_ && reader_) {
        rows_ = reader_();
        // Set only once the reader has returned: if it throws, the next use reads again.
        read_ = true;
        // The boxes and cells search the names as keys are typed: the sort
        // is made beside the window, not at the first key.
        rows_.prepare_index(0, true);
    }
    return rows_;
}

void long_list::offer_in(std::initializer_list<ui::data_combo*> boxes) {
    for (ui::data_combo* box : boxes)
        if (box)
            box->set_source([this] { return rows(); });
}

ui::row_list narrowable_list::offered() {
    if (source_)
        rows_ = source_();
    if (!armed_ || narrowing_.isEmpty())
        return rows_;
    // One filling uses up the narrowing, so the next opening offers all rows again; narrow()
    // therefore has to come before each narrowed refill.
    armed_ = false;
    std::vector<QStringList> kept;
    for (const QStringList& r : rows_)
        if (r.value(name_).contains(narrowing_))
            kept.push_back(r);
    return kept;
}

void narrowable_list::narrow(const QString& text) {
    narrowing_ = text.trimmed();
    armed_ = true;
}

void install_f9_narrowing(ui::item_grid* grid, std::function<narrowable_list*(int column)> list_of) {
    auto* f9 = new QShortcut(QKeySequence(Qt::Key_F9), grid);
    f9->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(f9, &QShortcut::activated, grid, [grid, list_of = std::move(list_of)] {
        const int row = grid->currentRow();
        const int column = grid->currentColumn();
        narrowable_list* list = row < 0 ? nullptr : list_of(column);
        if (!list)
            return;
        // Null when no drop-down is open in the cell: the cell's own text then narrows the list's
        // next filling.
        auto* open = dynamic_cast<ui::data_combo*>(grid->cell_editor());
        list->narrow(open ? open->currentText() : grid->cell(row, column));
        if (open)
            open->refill();
    });
}

void install_f9_narrowing(ui::data_combo* box, narrowable_list* list) {
    box->set_source([list] { return list->offered(); });
    auto* f9 = new QShortcut(QKeySequence(Qt::Key_F9), box);
    f9->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(f9, &QShortcut::activated, box, [box, list] {
        list->narrow(box->currentText());
        box->refill();
    });
}

void install_f9_narrowing(ui::data_combo* box, narrowable_list* list, std::function<ui::row_list()> rows) {
    list->follow(std::move(rows));
    install_f9_narrowing(box, list);
}

}  // namespace garment
