/*
 * Runs the window of one lookup list: the constructor builds the grid and buttons from the design,
 * then loads the active company's rows. Saving takes the rows back out of the grid, has them
 * checked, and hands them to rewrite_list, which replaces the stored list. The record stamp taken
 * by the load travels with the save, so that a list changed elsewhere is noticed instead of
 * overwritten. Only a completed save closes the window; a refusal, an error or a changed list
 * leaves it open.
 */
#include "base_data/list_editor.h"

#include "platform/ui/activation.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/ui/browse/browse_controller.h"
#include "platform/ui/browse/record_buttons.h"
#include "platform/ui/escape_close.h"
#include "platform/pictures/pictures.h"
#include "platform/ui/zoom.h"
#include "startup/error_report.h"
#include "startup/forms/dialogs.h"
#include "startup/login_state.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace base_data {

namespace {

// Width and height are converted themselves, not worked out from converted edges, so equal sizes
// in twips stay equal in pixels wherever the rectangles stand.
QRect pixels(const QRect& twips) {
    return QRect(ui::twips_to_pixels(twips.left()), ui::twips_to_pixels(twips.top()),
                 ui::twips_to_pixels(twips.width()), ui::twips_to_pixels(twips.height()));
}

}  // namespace

// The design is held by reference, not copied, so it must outlive the window: the save, the
// placing and the button handlers all read it later.
list_editor::list_editor(const list_design& design, db::connection& conn, QWidget* parent)
    : QWidget(parent), design_(design), conn_(conn) {
    setObjectName(design.form);
    setWindowTitle(design.caption);
    setLayoutDirection(Qt::RightToLeft);
    resize(ui::twips_to_pixels(design.geometry.client.width()), ui::twips_to_pixels(design.geometry.client.height()));

    ssdbgrid1 = new ui::item_grid(this);
    ssdbgrid1->setObjectName(QStringLiteral("ssdbgrid1"));
    ssdbgrid1->setGeometry(pixels(design.geometry.grid));
    std::vector<ui::grid_column> columns{design.name_column};
    if (design.code_column) {
        // A copy, since the width read from the database applies to this window only and the
        // design stays as it is.
        ui::grid_column code = *design.code_column;
        if (design.code_width) {
            try {
                code_width_ = design.code_width(conn_, startup::login_state().active_company);
            } catch (const db::db_exception& e) {
                // After a failed read code_width_ is still 0, so the window opens with a code
                // column that takes any character.
                startup::report_error(e);
            }
            // A width limits the code to that many digits; none leaves it free.
            code.max_length = code_width_;
            code.digits_only = code_width_ > 0;
        }
        // The column order varies here, which is why rows are moved in and out of the grid by
        // field name and not by fixed index.
        if (design.code_first)
            columns.insert(columns.begin(), code);
        else
            columns.push_back(code);
    }
    ssdbgrid1->set_columns(columns);
    ssdbgrid1->set_enter_rule(design.enter);
    ssdbgrid1->set_allow_delete(design.rows_deletable);
    // Every list keeps its columns' layout in the user's layout file.
    ui::use_grid_layout_file(*ssdbgrid1, design.form, 1);

    // The buttons carry pictures only: confirm and close.
    Command1 = new QPushButton(this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(pixels(design.geometry.save_button));
    Command1->setIcon(ui::meaning_icon("save"));
    Command2 = new QPushButton(this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(pixels(design.geometry.close_button));
    Command2->setIcon(ui::meaning_icon("close"));
    if (design.extra_button) {
        const list_button& b = *design.extra_button;
        calc_amount = new QPushButton(this);
        calc_amount->setObjectName(b.name);
        calc_amount->setToolTip(b.tooltip);
        calc_amount->setGeometry(pixels(b.geometry));
        calc_amount->setIcon(ui::meaning_icon("calculate"));
        QObject::connect(calc_amount, &QPushButton::clicked, this, [this] {
            if (design_.extra_button->pressed)
                design_.extra_button->pressed(*this);
        });
    }
    QObject::connect(Command1, &QPushButton::clicked, this, [this] { save(); });
    QObject::connect(Command2, &QPushButton::clicked, this, [this] { close_window(); });

    load();
    ui::install_escape_close(this);
    // Kept before apply_rights can run: it may set NoEditTriggers, and these are what it puts back
    // when the right returns.
    edit_triggers_ = ssdbgrid1->editTriggers();
    ui::on_activation(this, [this] { apply_rights(); });
}

// Can run many times, so it sets every switch both ways; a right gained or lost while the window
// is open takes effect at the next activation.
void list_editor::apply_rights() {
    if (!design_.may_update)
        return;
    const bool may = design_.may_update();
    // Removing the triggers only stops new edits from starting, so a cell still being edited is
    // finished first.
    if (!may)
        ssdbgrid1->finish_editing();
    ssdbgrid1->setEditTriggers(may ? edit_triggers_ : QAbstractItemView::NoEditTriggers);
    ssdbgrid1->set_allow_add(may);
    // The right alone does not allow deletion: a design with undeletable rows keeps them so.
    ssdbgrid1->set_allow_delete(may && design_.rows_deletable);
    Command1->setEnabled(may);
}

void list_editor::load() {
    try {
        // The grid is touched only after the read has succeeded, so a database error leaves its
        // rows as they were.
        set_rows(load_list(conn_, design_, startup::login_state().active_company, &stamp_));
    } catch (const db::db_exception& e) {
        startup::report_error(e);
    }
}

void list_editor::set_rows(const std::vector<list_row>& rows) {
    const int name = ssdbgrid1->column_of(design_.name_column.field);
    // Without a code column this is -1, which no column index below equals, so no cell takes a
    // code.
    const int code = design_.code_column ? ssdbgrid1->column_of(design_.code_column->field) : -1;
    ssdbgrid1->clear_rows();
    for (const list_row& r : rows) {
        QStringList cells;
        for (int c = 0; c < ssdbgrid1->columnCount(); ++c)
            cells << (c == name ? r.name : c == code ? r.code : QString());
        ssdbgrid1->append_row(cells);
    }
}

// Blank rows are not filtered out here: the save writes fees back by row index, and radif can
// depend on the row's position.
std::vector<list_row> list_editor::grid_rows() const {
    const int name = ssdbgrid1->column_of(design_.name_column.field);
    const int code = design_.code_column ? ssdbgrid1->column_of(design_.code_column->field) : -1;
    std::vector<list_row> rows;
    for (const QStringList& cells : ssdbgrid1->data_rows())
        rows.push_back({cells.value(name), code >= 0 ? cells.value(code) : QString()});
    return rows;
}

// The order matters: the open cell is finished before the rows are read, and every check and
// tidying comes before the write.
bool list_editor::save() {
    ssdbgrid1->finish_editing();
    std::vector<list_row> rows = grid_rows();
    QString refusal;
    if (design_.check) {
        try {
            refusal = design_.check(conn_, startup::login_state().active_company, rows);
        } catch (const db::db_exception& e) {
            startup::report_error(e);
            return false;
        }
        // Done before the refusal is looked at, so the user sees the tidied rows also when the
        // save is refused.
        set_rows(rows);
    } else {
        refusal = duplicate_notice(design_, rows);
    }
    if (!refusal.isEmpty()) {
        startup::show_msg_box(refusal);
        return false;
    }
    if (design_.code_is_fee) {
        // The fee cells show what is stored, also when the save then fails.
        normalise_fees(design_, rows);
        const int code = ssdbgrid1->column_of(design_.code_column->field);
        // Index r is the grid row as well, since rows came from the grid in order. Rows without a
        // name are passed over, as normalise_fees leaves their codes alone.
        for (std::size_t r = 0; r < rows.size(); ++r)
            if (!rows[r].name.trimmed().isEmpty())
                ssdbgrid1->set_cell(static_cast<int>(r), code, rows[r].code);
    }
    // Works on a copy, so stamp_ keeps the last known state if the write fails or is refused.
    db::record_stamp stamp = stamp_;
    db::stamp_check stored = db::stamp_check::same;
    try {
        stored = rewrite_list(conn_, design_, startup::login_state().active_company, entries_to_write(design_, rows),
                              &stamp);
    } catch (const db::db_exception& e) {
        startup::report_error(e);
        return false;
    }
    if (stored != db::stamp_check::same) {
        // Another workstation saved the list since this window read it: the
        // grid keeps what was typed unless the user reads the list again.
        if (browse::reread_wanted(browse::prompts::standard(), stored))
            load();
        return false;
    }
    stamp_ = stamp;
    if (!design_.saved_notice.isEmpty())
        startup::show_notice(design_.saved_notice);
    close_window();
    return true;
}

void list_editor::close_window() {
    ui::escape_closes_form(this, Qt::Key_Escape);
}

// Placing waits for the first show, when the parent that decides between main window area and
// screen can be known; later shows leave the window where the user put it.
void list_editor::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!placed_) {
        placed_ = true;
        place();
    }
}

// Centred across the screen (the main window's area for a child window) for
// the width the window has once enlarged for the zoom; at the top, or lower
// by the row's divisor.
void list_editor::place() {
    const int width = ui::twips_to_pixels(design_.geometry.client.width());
    const int height = ui::twips_to_pixels(design_.geometry.client.height());
    const int zoom = startup::login_state().zoom_percent;
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    QRect room;
    // Positions in the main window's area count from its own corner, so this room starts at 0, 0;
    // a screen's room keeps its offset, which the move below adds.
    if (sub && sub->mdiArea())
        room = QRect(QPoint(0, 0), sub->mdiArea()->viewport()->size());
    else if (QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen())
        room = s->availableGeometry();
    // The zoom is a percentage added to the width: with a room of 1200, a width of 300 and a zoom
    // of 20, left is 450 - 30 = 420, which centres a window of 360. A window wider than the room
    // would come out negative and is set at 0 below.
    const int left = (room.width() - width) / 2 - width * zoom / 100 / 2;
    const int top = design_.top_divisor > 0 ? (room.height() - height) / design_.top_divisor : 0;
    if (sub)
        ui::keep_inside_area(sub, QPoint(std::max(0, left), std::max(0, top)));
    else if (isWindow())
        move(room.left() + std::max(0, left), room.top() + std::max(0, top));
}

}  // namespace base_data
