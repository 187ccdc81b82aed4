/*
 * Runs the screen of a numbered sheet with lines: it builds the two pages, moves values between
 * the boxes and a sheet_screen, and offers the part list to the code and name cells. The record
 * buttons work through the browse controller on the sheet document, which holds this window as its
 * view and reaches the boxes through the sheet_view overrides at the end. A derived form supplies
 * the header boxes and the list rows through virtual methods, so it must have made its boxes
 * before it calls open(). The part list, its change stamp and the F9 narrowing depend on one
 * another and are renewed together in read_parts().
 */
#include "production/daily/sheet_window.h"

#include "platform/db/connection.h"
#include "platform/ui/activation.h"
#include "platform/ui/data_combo.h"
#include "platform/ui/key_filter.h"
#include "startup/login_state.h"
#include "startup/table_helpers.h"

#include <QEvent>
#include <algorithm>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

namespace production {

namespace {
const QString entry_tab = QStringLiteral(" ورود اطلاعات");
const QString list_tab = QStringLiteral(" ليست اطلاعات");
const QString number_label = QStringLiteral("سريال");
const QString exit_tip = QStringLiteral("خروج");
const QString no_such_number = QStringLiteral(" اين شماره وجود ندارد ");

QLineEdit* text_box(QWidget* parent, const QString& name, int limit) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaxLength(limit);
    return box;
}
}  // namespace

// The initialisers rely on the member order in the class: design_ comes first because doc_ and
// controller_ read its kind, which must therefore not be null. A null conn selects the shared
// connection. build() leaves the form's header and list methods alone, since the derived object
// does not exist yet at this point; that work waits for open().
sheet_window::sheet_window(design d, db::connection* conn, browse::prompts ask, QWidget* parent)
    : QWidget(parent), design_(std::move(d)), conn_(conn), ask_(std::move(ask)),
      doc_(conn ? *conn : db::shared(), *design_.kind, *this),
      controller_(doc_, browse::record_navigator(conn ? *conn : db::shared(),
                                                 sheet_order(*design_.kind, startup::login_state().active_company)),
                  ask_),
      pages_(design_.list_key_column) {
    setObjectName(design_.form);
    setWindowTitle(design_.caption);
    setLayoutDirection(Qt::RightToLeft);
    build();
}

sheet_window::~sheet_window() = default;

db::connection& sheet_window::conn() const { return conn_ ? *conn_ : db::shared(); }
int sheet_window::company() const { return startup::login_state().active_company; }

void sheet_window::notice(const QString& text) const {
    if (ask_.notice)
        ask_.notice(text);
}

void sheet_window::build() {
    auto* top = new QVBoxLayout(this);
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    top->addWidget(SSTab1);

    auto* entry = new QWidget(SSTab1);
    auto* entry_layout = new QVBoxLayout(entry);
    auto* record_row = new QHBoxLayout;
    record_.build(entry, record_row, controller_);
    const browse::record_buttons& buttons_ = record_.buttons;
    m_exit = new QPushButton(exit_tip, entry);
    m_exit->setObjectName(QStringLiteral("m_exit"));
    m_exit->setToolTip(exit_tip);
    record_row->addWidget(m_exit);
    entry_layout->addLayout(record_row);
    m_first = buttons_.m_first;
    m_pre = buttons_.m_pre;
    m_next = buttons_.m_next;
    m_last = buttons_.m_last;
    m_append = buttons_.m_append;
    m_update = buttons_.m_update;
    m_cancel = buttons_.m_cancel;
    m_delete = buttons_.m_delete;

    auto* frame = new QGroupBox(entry);
    frame->setObjectName(QStringLiteral("SSFrame1"));
    header_ = new QFormLayout(frame);
    mserial = text_box(frame, QStringLiteral("mserial"), 5);
    mserial->setReadOnly(true);
    mserial->installEventFilter(this);
    auto* number_row = new QHBoxLayout;
    number_row->addWidget(mserial);
    mfind_sanad = text_box(frame, QStringLiteral("mfind_sanad"), 5);
    mfind_sanad->hide();
    ui::install_number_keys(mfind_sanad);
    mfind_sanad->installEventFilter(this);
    number_row->addWidget(mfind_sanad);
    header_->addRow(number_label, number_row);
    entry_layout->addWidget(frame);

    SSDBGRID1 = new ui::item_grid(entry);
    SSDBGRID1->setObjectName(QStringLiteral("SSDBGRID1"));
    // A copy, so that the drop-downs go to the grid while design_.lines stays as the form gave it.
    std::vector<ui::grid_column> lines = design_.lines;
    if (design_.parts)
        attach_part_lists(lines);
    SSDBGRID1->set_columns(std::move(lines));
    SSDBGRID1->set_enter_rule(ui::enter_rule::as_tab);
    ui::use_grid_layout_file(*SSDBGRID1, design_.form, 1);
    entry_layout->addWidget(SSDBGRID1, 1);
    // With this shortcut context F9 also works while a cell editor, a child of the grid, has the
    // focus.
    if (design_.f9_narrows_names) {
        auto* f9 = new QShortcut(QKeySequence(Qt::Key_F9), SSDBGRID1);
        f9->setContext(Qt::WidgetWithChildrenShortcut);
        connect(f9, &QShortcut::activated, this, [this] { narrow_names(); });
    }
    SSDBGRID1->set_notice([this](const QString& text) { notice(text); });
    // Positions are reported from 1: row 0 of three lines is 1 of 3. A row beyond data_row_count()
    // is not a data line and reports nothing.
    connect(SSDBGRID1, &ui::item_grid::currentCellChanged, this, [this](int row, int, int, int) {
        if (row >= 0 && row < SSDBGRID1->data_row_count())
            browse::report_record_position(row + 1, SSDBGRID1->data_row_count());
    });

    auto* notes = new QWidget(entry);
    notes->setObjectName(QStringLiteral("Picture1"));
    auto* notes_row = new QHBoxLayout(notes);
    mattach = text_box(notes, design_.attach_name, 500);
    notes_row->addWidget(mattach);
    entry_layout->addWidget(notes);
    SSTab1->addTab(entry, entry_tab);

    auto* list = new QWidget(SSTab1);
    auto* list_layout = new QVBoxLayout(list);
    SSDBGrid4 = new ui::item_grid(list);
    SSDBGrid4->setObjectName(QStringLiteral("SSDBGrid4"));
    SSDBGrid4->set_columns(design_.list);
    SSDBGrid4->set_allow_add(false);
    SSDBGrid4->set_allow_delete(false);
    SSDBGrid4->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SSDBGrid4->setSelectionBehavior(QAbstractItemView::SelectRows);
    SSDBGrid4->setSelectionMode(QAbstractItemView::SingleSelection);
    ui::use_grid_layout_file(*SSDBGrid4, design_.form, 4);
    list_layout->addWidget(SSDBGrid4);
    SSTab1->addTab(list, list_tab);
    connect(SSDBGrid4, &ui::item_grid::currentCellChanged, this, [this](int row, int, int, int) {
        if (row >= 0)
            browse::report_record_position(row + 1, SSDBGrid4->rowCount());
    });

    // In an MDI area the parent is the sub-window frame, and closing that takes the frame away
    // with its contents. Elsewhere the window closes itself.
    connect(m_exit, &QPushButton::clicked, this, [this] {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            sub->close();
        else
            close();
    });
    ui::on_activation(this, [this] { activated_ = true; });
    // Connected after both pages are added, so adding the first one does not run the handler.
    // Until the window has been activated, a page change is ignored unless a new entry is in
    // progress.
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int index) {
        if (!activated_ && controller_.mode() != browse::browse_mode::new_entry)
            return;
        pages_.tab_changed(
            index, SSTab1, SSDBGrid4, controller_, [this] { return doc_.shown_key(); }, [this] { refresh_list(); },
            ask_);
    });

    resize(720, 480);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        // At the top, centred once show_form has enlarged it for the zoom.
        const int zoom = startup::login_state().zoom_percent;
        // The last term moves the window left by half of the width the zoom will add. With a
        // screen 1920 wide, a width of 720 and a zoom of 20, x is 600 - 72 = 528, which centres
        // the enlarged width of 864. The lower bound of 0 keeps the left edge on the screen when
        // the window is wider than it.
        move(std::max(0, (screen->availableGeometry().width() - width()) / 2 - width() * zoom / 200), 0);
    }
}

// Reaches the form's pure virtual list_rows(), so it has to be called from the derived constructor
// or later, not from this class's own constructor.
void sheet_window::open(const std::optional<QVariant>& start) {
    browse::run_reported(ask_, [&] {
        // The part list is read when a cell first wants it; its stamp now
        // tells then whether the part table changed since the load.
        parts_stamp_ = startup::table_change_time(conn(), QStringLiteral("stock_part"), company());
        refresh_list();
        std::optional<QVariant> key = start;
        // A start number that names no sheet of the active company is dropped, and the last record
        // opens instead.
        if (key && !read_sheet(conn(), *design_.kind, key->toLongLong(), company()))
            key.reset();
        controller_.open(key ? key : controller_.navigator().last());
    });
    SSTab1->setCurrentIndex(0);
    record_.apply_rights();
}

// The stamp is taken before the parts are read. A change that falls between the two steps then
// leaves an old stamp behind, and the next check reads again; in the reverse order that change
// would go unnoticed.
void sheet_window::read_parts(bool refreshed) {
    parts_stamp_ = startup::table_change_time(conn(), QStringLiteral("stock_part"), company());
    if (design_.parts)
        parts_ = design_.parts(conn(), refreshed);
    // The narrowing holds row numbers of the previous list, which may point at other parts in the
    // new one.
    narrowed_.reset();
}

void sheet_window::check_parts_stamp() {
    browse::run_reported(ask_, [&] {
        const bool moved =
            startup::table_change_time(conn(), QStringLiteral("stock_part"), company()) != parts_stamp_;
        // The first opening with an unmoved stamp reads with refreshed false. A moved stamp reads
        // with refreshed true, whether or not a list was held. With a list held and the same stamp
        // nothing is read.
        if (moved || !parts_)
            read_parts(moved);
    });
}

// Expects the code in column 0 and the name in column 1; with fewer than two columns no list is
// attached. Both row callbacks run when rows are wanted rather than now, so attaching costs no
// database read.
void sheet_window::attach_part_lists(std::vector<ui::grid_column>& lines) {
    if (lines.size() < 2)
        return;
    const QStringList captions{lines[0].caption, lines[1].caption, QStringLiteral("tabag"), QStringLiteral("band"),
                               QStringLiteral("unit")};
    // A typed code or name is taken only when it is a part of the list, as
    // the list stands when the cell opens.
    auto codes = std::make_shared<ui::drop_down>();
    codes->captions = captions;
    codes->shown = 0;
    codes->rows = [this]() -> ui::row_list {
        check_parts_stamp();
        return parts_ ? parts_->detailed_rows() : ui::row_list();
    };
    // Choosing a code also fills the name field from column 1 of the chosen row; the name list
    // does the reverse from column 0.
    codes->fills = {{1, lines[1].field}};
    codes->positioning = ui::list_position::prefix;
    // A separate copy: it keeps the captions and the prefix positioning, while the shown column,
    // rows and fills are replaced without touching the code list. F9 therefore narrows the names
    // but not the codes.
    auto names = std::make_shared<ui::drop_down>(*codes);
    names->shown = 1;
    names->rows = [this]() -> ui::row_list {
        check_parts_stamp();
        if (!parts_)
            return {};
        if (!narrowed_)
            return parts_->detailed_by_name();
        auto rows = parts_->list().drop_down_rows(&*narrowed_);
        // The narrowed rows are put in name order, column 1, and parts with equal names keep their
        // order from the part list.
        std::stable_sort(rows.begin(), rows.end(), [](const QStringList& a, const QStringList& b) { return a[1] < b[1]; });
        return rows;
    };
    names->fills = {{0, lines[0].field}};
    lines[0].list = codes;
    lines[1].list = names;
}

// Narrows by the text of the current line, but the result applies to the name list of every line
// until the parts are read again.
void sheet_window::narrow_names() {
    const int row = SSDBGRID1->currentRow();
    if (row < 0)
        return;
    // While the name cell is being edited, the typed text is still in the editor and not yet in
    // the cell, so the editor is asked first.
    auto* open_names = SSDBGRID1->currentColumn() == 1 ? dynamic_cast<ui::data_combo*>(SSDBGRID1->cell_editor())
                                                       : nullptr;
    const QString text = open_names ? open_names->currentText() : SSDBGRID1->cell(row, 1);
    // A list without the active marks stays as it is.
    if (!parts_)
        check_parts_stamp();
    // The check above can still leave no list, for instance when the design has no parts function.
    if (!parts_)
        return;
    // An empty result leaves an earlier narrowing in place. An open name list is refilled at once;
    // otherwise the change shows at the next opening.
    if (auto kept = narrowed_products(parts_->list(), text)) {
        narrowed_ = std::move(*kept);
        if (open_names)
            open_names->refill();
    }
}

// The find box opens on a double click on the number, except during a new entry, and searches when
// it loses the focus. The visibility test keeps a focus loss of the hidden box from starting
// another search.
bool sheet_window::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mserial && event->type() == QEvent::MouseButtonDblClick && design_.find_box &&
        controller_.mode() != browse::browse_mode::new_entry) {
        mfind_sanad->clear();
        mfind_sanad->show();
        mfind_sanad->setFocus();
        return true;
    }
    if (watched == mfind_sanad && event->type() == QEvent::FocusOut && mfind_sanad->isVisible())
        find();
    return QWidget::eventFilter(watched, event);
}

void sheet_window::find() {
    mfind_sanad->hide();
    SSDBGRID1->setEnabled(true);
    const QString typed = mfind_sanad->text().trimmed();
    // Nothing typed, or the number already on screen, ends the search without a read or a message.
    if (typed.isEmpty() || typed == mserial->text().trimmed())
        return;
    bool whole = false;
    const qint64 wanted = typed.toLongLong(&whole);
    browse::run_reported(ask_, [&] {
        // Text that is not a whole number is refused before the database is asked, with the same
        // message as an unknown number.
        if (whole && read_sheet(conn(), *design_.kind, wanted, company()))
            controller_.show(wanted);
        else if (ask_.short_notice)
            ask_.short_notice(no_such_number);
    });
}

void sheet_window::refresh_list() {
    SSDBGrid4->clear_rows();
    const db::row_set rows = list_rows();
    for (const QVariantList& r : rows.rows()) {
        QStringList cells;
        // Cells follow the order of design_.list and are looked up by field name, so the column
        // order of the query does not matter.
        for (const ui::grid_column& c : design_.list)
            cells << r.value(rows.column_index(c.field)).toString().trimmed();
        SSDBGrid4->append_row(cells);
    }
}

void sheet_window::set_inputs_enabled(bool on) {
    for (QWidget* w : header_inputs())
        w->setEnabled(on);
    mattach->setEnabled(on);
    // The line grid stays enabled even when the header boxes and the notes are disabled.
    SSDBGRID1->setEnabled(true);
}

// --- the sheet_view side --------------------------------------------------

sheet_screen sheet_window::gather() const {
    // Commits the cell still being edited; without this its text would be absent from data_rows()
    // below. It has to come before any reading of the lines.
    SSDBGRID1->finish_editing();
    sheet_screen s;
    s.serial = mserial->text();
    gather_header(s);
    s.header[QStringLiteral("attach")] = mattach->text();
    s.lines = SSDBGRID1->data_rows();
    return s;
}

QString sheet_window::shown_serial() const { return mserial->text(); }

void sheet_window::show(const sheet_screen& s) {
    mserial->setText(s.serial);
    mattach->setText(s.value(QStringLiteral("attach")));
    show_header(s);
    SSDBGRID1->clear_rows();
    for (const QStringList& line : s.lines)
        SSDBGRID1->append_row(line);
    // An empty sheet has no first line to select. Otherwise the move to it can also trigger the
    // position report set up in build().
    if (SSDBGRID1->data_row_count() > 0)
        SSDBGRID1->setCurrentCell(0, 0);
}

void sheet_window::show_serial(const QString& serial) { mserial->setText(serial); }

void sheet_window::clear() {
    mserial->clear();
    mattach->clear();
    clear_header(false);
    SSDBGRID1->clear_rows();
    set_inputs_enabled(false);
}

// Unlike clear(), this asks the form for its New state and leaves the inputs enabled. The lines go
// too, unless the form keeps them for the next sheet.
void sheet_window::begin_new() {
    mserial->clear();
    mattach->clear();
    clear_header(true);
    if (!keep_lines_on_new())
        SSDBGRID1->clear_rows();
    // Enabling the boxes and turning to the entry page come before the focus call, because a
    // disabled or hidden box cannot take the focus.
    set_inputs_enabled(true);
    SSTab1->setCurrentIndex(0);
    if (QWidget* w = first_input())
        w->setFocus();
}

// The line counts from 0 and matters only when the control is the line grid; a negative line
// leaves the current cell alone.
void sheet_window::focus(const QString& control, int line) {
    browse::focus_on_entry_page(this, SSTab1, control);
    if (line >= 0 && control == SSDBGRID1->objectName())
        SSDBGRID1->setCurrentCell(line, 0);
}

}  // namespace production
