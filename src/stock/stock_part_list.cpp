// The part editor's finders, its list tab and the browsing over the list.
#include "stock/stock_part.h"

#include "base_data/list_routines.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/ui/date_box.h"
#include "platform/ui/escape_close.h"
#include "platform/ui/key_filter.h"
#include "startup/error_report.h"
#include "startup/forms/dialogs.h"
#include "startup/forms/show_form.h"
#include "startup/login_state.h"
#include "platform/text/text_input.h"
#include "platform/imaging/code39_view.h"
#include "platform/ui/grid/item_grid.h"
#include "stock/part_code.h"
#include "stock/part_picture_tab.h"
#include "stock/part_search_tab.h"
#include "stock/part_tab_texts.h"
#include "stock/part_texts.h"
#include "stock/part_usage.h"
#include "stock/stock_rights.h"
#include "schema/catalogue.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>


namespace stock {

// --- finders ---------------------------------------------------------------------

namespace {
// Pairs a finder with its column and the notice for a miss. `notice` is a reference to a text held
// elsewhere, so a row is meant to be short-lived, as in run_finder().
struct finder_row {
    const char* column;
    const QString& notice;
    bool trimmed;  // the two texts compared trimmed
};
}  // namespace

// Expects the four fields to exist already. A finder becomes a hidden sibling of its field, so the
// field's geometry can later be applied to it unchanged.
void stock_part::build_finders() {
    const std::pair<QLineEdit*, const char*> finders[] = {
        {mnumber, "mfind_sanad"},
        {miran_code, "mfind_iran_code"},
        {mnumber_latin, "mfind_number"},
        {mbarcode, "mfind_barcode"},
    };
    QLineEdit** boxes[] = {&mfind_sanad, &mfind_iran_code, &mfind_number, &mfind_barcode};
    // `finders` and `boxes` are matched by index; a new finder needs an entry at the same position
    // in both, and in the tables of eventFilter() and run_finder().
    for (int i = 0; i < 4; ++i) {
        QLineEdit* field = finders[i].first;
        auto* box = new QLineEdit(field->parentWidget());
        box->setObjectName(QString::fromLatin1(finders[i].second));
        box->setMaxLength(20);
        box->hide();
        // The box is watched for losing the focus, the field for the double click.
        box->installEventFilter(this);
        field->installEventFilter(this);
        *boxes[i] = box;
    }
}

// Opens a finder over its field on a double click and runs it when the focus leaves it. Other
// events go on to QWidget.
bool stock_part::eventFilter(QObject* watched, QEvent* event) {
    const std::pair<QLineEdit*, QLineEdit*> pairs[] = {
        {mnumber, mfind_sanad},
        {miran_code, mfind_iran_code},
        {mnumber_latin, mfind_number},
        {mbarcode, mfind_barcode},
    };
    for (const auto& [field, box] : pairs) {
        if (watched == field && event->type() == QEvent::MouseButtonDblClick) {
            // While a new part is being entered the double click is swallowed, so that no stored
            // part is loaded over the entry.
            if (controller_.mode() == browse::browse_mode::new_entry)
                return true;
            box->setGeometry(field->geometry());
            box->setText(field->text());
            box->show();
            box->raise();
            box->setFocus();
            box->selectAll();
            return true;
        }
        // run_finder() hides the box first, so the visibility test keeps a focus event that comes
        // after the hiding from starting the search again.
        if (watched == box && event->type() == QEvent::FocusOut && box->isVisible()) {
            run_finder(box);
            // Not consumed: the line edit still has to handle its own loss of focus.
            return false;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// `rows` and `pairs` share one order, and the index found in `pairs` picks the column and notice
// from `rows`.
void stock_part::run_finder(QLineEdit* finder) {
    const finder_row rows[] = {
        {"number", no_part_code_notice, false},
        {"iran_code", no_such_number_notice, true},
        {"number_latin", no_such_number_notice, true},
        {"barcode", no_part_barcode_notice, false},
    };
    const std::pair<QLineEdit*, QLineEdit*> pairs[] = {
        {mfind_sanad, mnumber},
        {mfind_iran_code, miran_code},
        {mfind_number, mnumber_latin},
        {mfind_barcode, mbarcode},
    };
    // Hidden before any test, so the box closes whether the text is blank, unchanged, found or
    // not.
    finder->hide();
    for (int i = 0; i < 4; ++i) {
        if (pairs[i].first != finder)
            continue;
        const finder_row& r = rows[i];
        const QString typed = finder->text();
        const QString shown = pairs[i].second->text();
        // Blank or unchanged text is no search. With "A1" in the field, typing "A1 " counts as
        // unchanged for iran_code and number_latin, but for number and barcode it differs and the
        // query runs with "A1".
        if (typed.trimmed().isEmpty() || (r.trimmed ? typed.trimmed() == shown.trimmed() : typed == shown))
            return;
        // When several parts match, the ordering by code together with top(1) settles on the first
        // one.
        browse::run_reported(ask_, [&] {
            // The column is one of the four above; the text stays bound.
            const QVariant code = conn().scalar(QStringLiteral("SELECT number FROM stock_part WHERE ") +
                                                    QString::fromLatin1(r.column) +
                                                    QStringLiteral(" = ? AND company = ? ORDER BY ") +
                                                    conn().sql().code(QStringLiteral("number")) + conn().sql().top(1),
                                                {typed.trimmed(), startup::login_state().active_company});
            // Null means no part of the company matched; the part on the screen stays as it is.
            if (code.isNull()) {
                if (ask_.short_notice)
                    ask_.short_notice(r.notice);
                return;
            }
            // The query yields only the code; loading is left to the controller, so its own record
            // of the loaded key stays in step.
            controller_.show(code.toString());
        });
        return;
    }
}

// --- search and list tabs -----------------------------------------------------------

void stock_part::build_list_tab() {
    SSDBGrid3 = new ui::item_grid(SSTab1);
    SSDBGrid3->setObjectName(QStringLiteral("SSDBGrid3"));
    // run_search() fills its cells from the same part_list_columns, which keeps headings and cells
    // in one order.
    std::vector<ui::grid_column> columns;
    for (const list_column& c : part_list_columns)
        columns.push_back({QString::fromLatin1(c.field), QString::fromUtf16(c.caption)});
    SSDBGrid3->set_columns(columns);
    SSDBGrid3->set_view_only();
    ui::use_grid_layout_file(*SSDBGrid3, objectName(), 3);
    SSTab1->addTab(SSDBGrid3, tab_text_3);
    // Fires also when code moves the current cell, so show_list_row() needs no report of its own.
    connect(SSDBGrid3, &ui::item_grid::currentCellChanged, this, [this] { report_list_position(); });
}

// Finds the column by field name, so part_list_columns may be reordered. The trimming lets the
// result be compared with the trimmed text of the code box.
QString stock_part::list_code(int row) const {
    return SSDBGrid3->cell(row, SSDBGrid3->column_of(QStringLiteral("number"))).trimmed();
}

void stock_part::report_list_position() {
    const int n = SSDBGrid3->data_row_count();
    const int row = SSDBGrid3->currentRow();
    // Grid rows count from 0 and the report from 1: row 4 of 20 is reported as 5 of 20. An empty
    // list or no current cell gives 0.
    browse::report_record_position(n == 0 || row < 0 ? 0 : row + 1, n);
}

// Replaces the list by the parts matching the search tab. A list with rows also changes what the
// browse buttons walk along.
void stock_part::run_search() {
    const db::row_set found = search_parts(conn(), search_tab->criteria(), startup::login_state().active_company);
    SSDBGrid3->clear_rows();
    for (const QVariantList& values : found.rows()) {
        QStringList cells;
        for (const list_column& c : part_list_columns) {
            const int i = found.column_index(QString::fromLatin1(c.field));
            // A field the result lacks still gets an empty cell; skipping it would shift the later
            // cells under the wrong headings.
            cells << (i < 0 ? QString() : values.value(i).toString().trimmed());
        }
        SSDBGrid3->append_row(cells);
    }
    SSDBGrid3->set_source_rows(db::typed_rowset(found, schema::declared_types(schema::global_catalogue(), QStringLiteral("stock_part"))));
    if (SSDBGrid3->data_row_count() > 0)
        SSDBGrid3->setCurrentCell(0, SSDBGrid3->column_of(QStringLiteral("number")));
    // An empty result sets no current cell above, so the position is reported directly.
    report_list_position();
}

// Emptying the list also hands the browse buttons back to the controller, as they test
// data_row_count().
void stock_part::clear_search() {
    search_tab->clear();
    SSDBGrid3->clear_rows();
    ui::use_grid_layout_file(*SSDBGrid3, objectName(), 3);
    report_list_position();
}

void stock_part::make_part_set() {
    const int n = SSDBGrid3->data_row_count();
    if (n == 0)
        return;
    // Without an `ask` callback there is no consent, and nothing is saved.
    if (!ask_.ask || !ask_.ask(browse::two_lines(part_set_question_first, part_set_question_last)))
        return;
    QStringList codes;
    for (int r = 0; r < n; ++r)
        codes << list_code(r);
    save_part_set(conn(), codes, startup::login_state().active_company);
    SSDBGrid3->setCurrentCell(0, SSDBGrid3->column_of(QStringLiteral("number")));
    if (ask_.short_notice)
        ask_.short_notice(browse::saved_notice);
}

// Picks the direction by comparing codes, so it relies on rows ascending by code. With "200" on
// the current row, "350" is sought downwards from there and "100" upwards. An empty list runs
// neither loop and gives -1.
int stock_part::list_row_of(const QString& code) const {
    const int n = SSDBGrid3->data_row_count();
    const int from = qMax(0, SSDBGrid3->currentRow());
    if (from < n && code > list_code(from)) {
        for (int r = from; r < n; ++r)
            if (list_code(r) == code)
                return r;
        return -1;
    }
    for (int r = qMin(from, n - 1); r >= 0; --r)
        if (list_code(r) == code)
            return r;
    return -1;
}

// The row must exist. The list keeps the state of the last search, so the part is looked up again
// before it is shown.
void stock_part::show_list_row(int row) {
    SSDBGrid3->setCurrentCell(row, SSDBGrid3->column_of(QStringLiteral("number")));
    const QString code = list_code(row);
    if (stock_list_part(conn(), {part_condition::equal, code}, 0, 0, startup::login_state().active_company).record_count() > 0)
        controller_.show(code);
    else
        controller_.first();  // the row's part is gone: the smallest code
}

void stock_part::browse_first() {
    if (SSDBGrid3->data_row_count() == 0)
        return controller_.first();
    show_list_row(0);
}

void stock_part::browse_last() {
    const int n = SSDBGrid3->data_row_count();
    if (n == 0)
        return controller_.last();
    show_list_row(n - 1);
}

// Steps by the code in the box, not by row number, since a finder may have loaded another part.
// With rows 100, 200, 300, the current row on 100 and 200 in the box, the next is 300.
void stock_part::browse_next() {
    const int n = SSDBGrid3->data_row_count();
    if (n == 0)
        return controller_.next();
    const QString shown = mnumber->text().trimmed();
    for (int r = qMax(0, SSDBGrid3->currentRow()); r < n; ++r)
        if (list_code(r) > shown)
            return show_list_row(r);
    // No larger code from here on: the last row is shown, so the button stops at the end of the
    // list.
    show_list_row(n - 1);
}

void stock_part::browse_previous() {
    const int n = SSDBGrid3->data_row_count();
    if (n == 0)
        return controller_.previous();
    const QString shown = mnumber->text().trimmed();
    // currentRow() is -1 without a current cell; the clamping makes the walk start on a data row.
    for (int r = qMin(n - 1, qMax(0, SSDBGrid3->currentRow())); r >= 0; --r)
        if (list_code(r) < shown)
            return show_list_row(r);
    show_list_row(0);
}

void stock_part::tab_changed(int index) {
    if (controller_.mode() == browse::browse_mode::new_entry && index != record_tab) {
        // A new part is entered on the record tab only.
        const QSignalBlocker block(SSTab1);
        SSTab1->setCurrentIndex(record_tab);
        return;
    }
    // Tab changes during the opening must not load anything.
    if (!opened_)
        return;
    browse::run_reported(ask_, [&] {
        const int n = SSDBGrid3->data_row_count();
        if (index == record_tab && n > 0) {
            // Back on the record tab, the row chosen in the list is loaded, unless its part is
            // already shown.
            const int row = qMax(0, SSDBGrid3->currentRow());
            if (list_code(row) != mnumber->text().trimmed()) {
                const bool there =
                    stock_list_part(conn(), {part_condition::equal, list_code(row)}, 0, 1, startup::login_state().active_company).record_count() > 0;
                // A part gone since the search is replaced by the list's last row; show_list_row()
                // checks that one too.
                show_list_row(there ? row : n - 1);
            }
        } else if (index == list_tab && n > 0) {
            // The other way round: the list's cursor follows the loaded part. If the list lacks
            // it, the cursor goes to the end on its side: with "200" current, a loaded "350" leads
            // to the last row and "100" to row 0.
            const int row = list_row_of(loaded_code_);
            if (row >= 0)
                SSDBGrid3->setCurrentCell(row, SSDBGrid3->column_of(QStringLiteral("number")));
            else
                SSDBGrid3->setCurrentCell(loaded_code_ > list_code(qMax(0, SSDBGrid3->currentRow())) ? n - 1 : 0,
                                          SSDBGrid3->column_of(QStringLiteral("number")));
        } else if (index == pictures_tab) {
            picture_tab->open_for(loaded_code_);
        }
    });
}

}  // namespace stock
