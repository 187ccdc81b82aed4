/*
 * Shows and stores the paper, orientation and margins used for printing, either for one report
 * layout or for the general set-up under the name "main". When it opens, the window fixes the
 * report from the active preview, clears out rows with impossible margins, then loads the row
 * together with a stamp of its state. Saving compares that stamp with the database inside the
 * writing transaction and refuses when the row has changed since. startup::current_page_setup() is
 * the shared state: reading fills it, saving stores from it, and closing the window writes the
 * screen back to it.
 */
#include "tools/page_setup_window.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/transaction.h"
#include "platform/report/layout_file.h"
#include "platform/ui/browse/browse_controller.h"
#include "platform/ui/browse/record_order.h"
#include "platform/ui/escape_close.h"
#include "platform/ui/key_filter.h"
#include "startup/error_report.h"
#include "startup/forms/dialogs.h"
#include "startup/forms/show_form.h"
#include "startup/login_state.h"
#include "tools/texts.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>

namespace tools {
namespace {

// page_setup_row reads these by position and fills page_setup in the same order, so a column
// added, removed or moved here must be matched there.
const QString columns = QStringLiteral(
    "printer_no_form, printer_no_paper, printer_topmargin, printer_bottommargin, printer_leftmargin, "
    "printer_rightmargin, printer_height, printer_width, print_date_time");

// Brings a stored number into the 16-bit range of the set-up by holding it at the nearest limit:
// 40000 becomes 32767, where a plain cast would give -25536.
std::int16_t held(qlonglong v) {
    return static_cast<std::int16_t>(
        std::clamp<qlonglong>(v, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

// The report name of the general row, used when no report is named and as the fallback for a
// report without a row of its own.
const QString general_name = QStringLiteral("main");

// A paper code the list does not hold shows, and saves, as A4.
constexpr int fallback_paper = 9;

}  // namespace

// Works across all companies. Margins from 0 to 999 stay, both ends included; one margin outside
// that range removes the whole row, after which the report falls back to the general set-up. A
// null margin matches neither comparison, so it does not cause a deletion.
void delete_bad_margin_rows(db::connection& conn) {
    db::transaction t(conn);
    conn.exec(QStringLiteral("DELETE FROM printer_driver WHERE printer_leftmargin < 0 OR printer_rightmargin < 0 "
                             "OR printer_topmargin < 0 OR printer_bottommargin < 0"));
    conn.exec(QStringLiteral("DELETE FROM printer_driver WHERE printer_leftmargin > 999 OR printer_rightmargin > 999 "
                             "OR printer_topmargin > 999 OR printer_bottommargin > 999"));
    t.commit();
}

// No row gives nullopt instead of a set-up of zeros, which lets the caller choose what to fall
// back on. The name is compared without regard to case, and should several rows match, the first
// one counts.
std::optional<startup::page_setup> page_setup_row(db::connection& conn, int company, const QString& report_name) {
    const db::row_set rows = conn.query(QStringLiteral("SELECT ") + columns +
                                            QStringLiteral(" FROM printer_driver WHERE company = ? AND ") +
                                            conn.sql().ci_equal(QStringLiteral("report_name"), QStringLiteral("?")),
                                        {company, report_name});
    if (rows.record_count() == 0)
        return std::nullopt;
    const QVariantList& r = rows.rows().front();
    // A null cell becomes 0 through toLongLong, and held() keeps larger values in range.
    auto v = [&r](int i) { return held(r.at(i).toLongLong()); };
    return startup::page_setup{v(0), v(1), v(2), v(3), v(4), v(5), v(6), v(7), v(8)};
}

page_setup_view page_setup_to_show(db::connection& conn, int company, const QString& report_name,
                                   const startup::page_setup& current) {
    const QString name = report_name.trimmed();
    // Starts from the set-up in use, which remains the answer when neither the report nor "main"
    // has a row for the company.
    page_setup_view view{state_general, current};
    if (!name.isEmpty()) {
        if (auto own = page_setup_row(conn, company, name)) {
            view.state_text = state_own_row;
            view.setup = *own;
            return view;
        }
        // Only the text is settled here; the values still come from the general row below. A named
        // report without a row thus shows the general margins together with the notice that it has
        // none of its own.
        view.state_text = state_no_own_row;
    }
    if (auto general = page_setup_row(conn, company, general_name))
        view.setup = *general;
    return view;
}

// Must read the text just as box_value does, since it decides whether that function would cut the
// number down. Text without a leading number passes because box_value turns it into 0; "32767"
// passes and "32768" is refused.
bool paper_length_fits(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^\\s*([-+]?\\d*\\.?\\d*)"));
    bool ok = false;
    const double v = number.match(text).captured(1).toDouble(&ok);
    return !ok || std::nearbyint(v) <= std::numeric_limits<std::int16_t>::max();
}

std::int16_t box_value(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^\\s*([-+]?\\d*\\.?\\d*)"));
    const QString digits = number.match(text).captured(1);
    bool ok = false;
    double v = digits.toDouble(&ok);
    if (!ok)
        v = 0;
    if (v < 0)
        v = 0;
    // The limit has to come before the cast, because converting a double outside the range of
    // int16_t is undefined behaviour.
    v = std::min(v, double(std::numeric_limits<std::int16_t>::max()));
    // So 12.5 gives 12 and 13.5 gives 14.
    return static_cast<std::int16_t>(std::nearbyint(v));  // the default rounding: halves to even
}

// Replaces the row by deleting and inserting, which works the same whether there was one row,
// none, or several differing in letter case. Both steps share a transaction, so a failed insert
// does not lose the old row. This overload makes no check for changes by others; the stamped one
// below calls it after its own check.
void save_page_setup(db::connection& conn, int company, const QString& report_name, const startup::page_setup& s) {
    const QString name = report_name.trimmed().isEmpty() ? general_name : report_name.trimmed();
    db::transaction t(conn);
    conn.exec(QStringLiteral("DELETE FROM printer_driver WHERE company = ? AND ") +
                  conn.sql().ci_equal(QStringLiteral("report_name"), QStringLiteral("?")),
              {company, name});
    conn.exec(QStringLiteral("INSERT INTO printer_driver (printer_no_form, printer_no_paper, printer_topmargin, "
                             "printer_bottommargin, printer_leftmargin, printer_rightmargin, printer_height, "
                             "printer_width, company, report_name, carbar_name, print_date_time) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {s.printer_no_form, s.printer_no_paper, s.printer_topmargin, s.printer_bottommargin,
               s.printer_leftmargin, s.printer_rightmargin, s.printer_height, s.printer_width, company, name,
               QString(), s.print_date_off});
    t.commit();
}

// Uses the same name rule and condition as save_page_setup, so the stamp covers exactly the rows a
// save would replace. For a report without its own row it records that absence, even though the
// screen shows the general values; another user adding the row then counts as a change.
std::vector<db::sent_statement> page_setup_stamp_reads(db::connection& conn, int company, const QString& report_name) {
    const QString name = report_name.trimmed().isEmpty() ? general_name : report_name.trimmed();
    return {db::stamp_read(QStringLiteral("printer_driver"),
                           QStringLiteral("company = ? AND ") + conn.sql().ci_equal(QStringLiteral("report_name"), QStringLiteral("?")),
                           {company, name})};
}

db::stamp_check save_page_setup(db::connection& conn, int company, const QString& report_name,
                                const startup::page_setup& s, db::record_stamp& read) {
    const std::vector<db::sent_statement> reads = page_setup_stamp_reads(conn, company, report_name);
    // The stamp reads go along with the opening of the transaction, under the lock, so the state
    // compared below is the one the write will meet.
    db::transaction t(conn, db::transaction::write_lock, browse::numbering_lock_key(QStringLiteral("printer_driver")),
                      reads);
    // Leaves without a commit and before anything is written; the caller learns how the row
    // differs and `read` keeps its old value.
    if (const db::stamp_check now = db::check_stamp(read, t.first_row_sets()); now != db::stamp_check::same)
        return now;
    save_page_setup(conn, company, report_name, s);
    // The caller's stamp moves on to the state just stored, so a further save with it is not
    // refused because of this one.
    read = db::commit_stamped(t, conn, reads);
    return db::stamp_check::same;
}

// True only when a file was found and removed. A blank report name or folder, a missing file and a
// failed removal all give false, without telling them apart.
bool delete_layout_file(const QString& folder, const QString& report_name) {
    const QString name = report_name.trimmed();
    if (name.isEmpty() || folder.isEmpty())
        return false;
    const QString path = report::find_layout_file(folder, name);
    return !path.isEmpty() && QFile::remove(path);
}

// A preview is recognised by the object name of its widget ending in "REP" in any letter case. An
// empty result, also given when no window is active, makes the set-up window work on the general
// row.
QString active_report_layout() {
    QMdiArea* area = startup::mdi_area();
    QMdiSubWindow* sub = area ? area->activeSubWindow() : nullptr;
    if (!sub || !sub->widget())
        return {};
    const QString name = sub->widget()->objectName();
    return name.endsWith(QStringLiteral("REP"), Qt::CaseInsensitive) ? name : QString();
}

// Builds the controls and connects them before loading any values. The last steps depend on their
// order: the report name must stand in form_name before read_setup, which takes the name from
// there.
printer_driver::printer_driver(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("printer_driver"));
    setWindowTitle(printer_driver_caption);
    setLayoutDirection(Qt::RightToLeft);
    // Returns the pointer with its own type, so that creating, naming and assigning a control fit
    // in one line.
    auto named = [this](auto* w, const char* name) {
        w->setObjectName(QLatin1String(name));
        return w;
    };
    form_name = named(new QLabel(this), "form_name");
    Label8 = named(new QLabel(active_layout_caption, this), "Label8");
    for (QLabel* l : {form_name, Label8}) {
        l->setAutoFillBackground(true);
        l->setStyleSheet(QStringLiteral("background-color: rgb(255, 192, 192);"));
    }
    ssOption1 = named(new QRadioButton(portrait_caption, this), "ssOption1");
    ssOption2 = named(new QRadioButton(landscape_caption, this), "ssOption2");
    SSPanel1 = named(new QLabel(this), "SSPanel1");
    list_paper_size = named(new QComboBox(this), "list_paper_size");
    list_paper_size->setEditable(false);  // an entry is chosen, never typed
    // Each entry carries its paper code as item data; show_setup and screen_setup go by that code,
    // not by the position in the list.
    for (const paper_entry& p : paper_sizes)
        list_paper_size->addItem(QString::fromLatin1(p.name), p.code);
    list_paper_size->setToolTip(paper_name_caption);
    m_height = named(new QLineEdit(this), "m_height");
    m_width = named(new QLineEdit(this), "m_width");
    m_top_margin = named(new QLineEdit(this), "m_top_margin");
    m_bottom_margin = named(new QLineEdit(this), "m_bottom_margin");
    m_right_margin = named(new QLineEdit(this), "m_right_margin");
    m_left_margin = named(new QLineEdit(this), "m_left_margin");
    // Five characters are needed for the largest length, 32767, but they also admit 99999, so
    // save() still checks both boxes.
    for (QLineEdit* box : {m_height, m_width})
        box->setMaxLength(5);
    // Three characters hold a margin to 999, the upper limit in delete_bad_margin_rows. As
    // box_value raises negatives to 0, a margin saved from here is not swept away at the next
    // opening.
    for (QLineEdit* box : {m_top_margin, m_bottom_margin, m_right_margin, m_left_margin})
        box->setMaxLength(3);
    for (QLineEdit* box : {m_height, m_width, m_top_margin, m_bottom_margin, m_right_margin, m_left_margin})
        ui::install_number_keys(box);
    m_print_date_time = named(new QCheckBox(print_date_off_caption, this), "m_print_date_time");
    SSDBCommand1 = named(new QPushButton(delete_layout_caption, this), "SSDBCommand1");
    SSDBCommand1->setToolTip(delete_layout_caption);
    Label9 = named(new QLabel(this), "Label9");
    Label9->setWordWrap(true);
    Label9->setAutoFillBackground(true);
    Label9->setStyleSheet(QStringLiteral("background-color: rgb(199, 223, 165);"));
    ok = named(new QPushButton(QStringLiteral("تاييد"), this), "ok");
    anseraf = named(new QPushButton(QStringLiteral("انصراف"), this), "anseraf");
    for (QPushButton* b : {SSDBCommand1, ok, anseraf})
        b->setAutoDefault(false);

    auto* top = new QHBoxLayout;
    top->addWidget(Label8);
    top->addWidget(form_name, 1);
    auto* shape = new QGroupBox(page_shape_frame, this);
    auto* shape_layout = new QHBoxLayout(shape);
    // Adding the two buttons to this layout makes the group box their parent, and radio buttons
    // with the same parent exclude each other.
    shape_layout->addWidget(ssOption1);
    shape_layout->addWidget(ssOption2);
    shape_layout->addWidget(SSPanel1);
    auto* paper = new QGroupBox(paper_frame, this);
    auto* paper_layout = new QFormLayout(paper);
    paper_layout->addRow(paper_caption, list_paper_size);
    paper_layout->addRow(height_caption, m_height);
    paper_layout->addRow(width_caption, m_width);
    auto* margins = new QGroupBox(margins_frame, this);
    auto* margins_layout = new QFormLayout(margins);
    margins_layout->addRow(top_margin_caption, m_top_margin);
    margins_layout->addRow(bottom_margin_caption, m_bottom_margin);
    margins_layout->addRow(right_margin_caption, m_right_margin);
    margins_layout->addRow(left_margin_caption, m_left_margin);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(anseraf);
    buttons->addStretch();
    buttons->addWidget(SSDBCommand1);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addWidget(shape);
    all->addWidget(paper);
    all->addWidget(margins);
    all->addWidget(m_print_date_time);
    all->addWidget(Label9);
    all->addLayout(buttons);

    // Listening to one button is enough: with just two exclusive choices, picking either one
    // toggles the first.
    connect(ssOption1, &QRadioButton::toggled, this, [this] { show_orientation(); });
    connect(ok, &QPushButton::clicked, this, [this] { save(); });
    connect(anseraf, &QPushButton::clicked, this, [this] { close_form(); });
    connect(SSDBCommand1, &QPushButton::clicked, this, [this] { delete_layout(); });
    ui::install_escape_close(this);

    // The report is the one previewed when the window opens; it stays so
    // while the window is open.
    form_name->setText(active_report_layout());
    // Done before read_setup so that a row with impossible margins is not loaded. An error is
    // reported and the window still opens.
    try {
        if (db::has_shared())
            delete_bad_margin_rows(db::shared());
    } catch (const db::db_exception& e) {
        startup::report_error(e);
    }
    read_setup();
}

void printer_driver::read_setup() {
    try {
        if (db::has_shared()) {
            db::connection& conn = db::shared();
            const int company = startup::login_state().active_company;
            // The stamp is taken before the values are read. If another workstation saves in
            // between, the stamp is the older of the two and a save is refused; the other way
            // round, values already out of date could overwrite the newer row unnoticed.
            stamp_ = db::record_stamp::of(conn.query_together(page_setup_stamp_reads(conn, company, report_name())));
            const page_setup_view view = page_setup_to_show(conn, company, report_name(), startup::current_page_setup());
            startup::current_page_setup() = view.setup;
            Label9->setText(view.state_text);
        }
    } catch (const db::db_exception& e) {
        startup::report_error(e);
    }
    // Stands outside the try block so the boxes are filled in any case: without a connection, or
    // after an error, they show the set-up already in use.
    show_setup(startup::current_page_setup());
}

QString printer_driver::report_name() const { return form_name->text().trimmed(); }

void printer_driver::show_orientation() {
    // The picture of the chosen orientation.
    SSPanel1->setText(ssOption1->isChecked() ? portrait_caption : landscape_caption);
}

// Fills the controls from a set-up, the counterpart of screen_setup. Form 1 means portrait and any
// other value shows as landscape, which screen_setup then returns as 2.
void printer_driver::show_setup(const startup::page_setup& s) {
    m_print_date_time->setChecked(s.print_date_off != 0);
    (s.printer_no_form == 1 ? ssOption1 : ssOption2)->setChecked(true);
    // Needed besides the toggled signal, which Qt does not send when the button was already in the
    // wanted state, as on loading portrait twice.
    show_orientation();
    int index = list_paper_size->findData(int(s.printer_no_paper));
    if (index < 0)
        index = list_paper_size->findData(fallback_paper);
    list_paper_size->setCurrentIndex(index);
    m_height->setText(QString::number(s.printer_height));
    m_width->setText(QString::number(s.printer_width));
    m_top_margin->setText(QString::number(s.printer_topmargin));
    m_bottom_margin->setText(QString::number(s.printer_bottommargin));
    m_right_margin->setText(QString::number(s.printer_rightmargin));
    m_left_margin->setText(QString::number(s.printer_leftmargin));
}

// Always yields a set-up that can be stored: the six numbers go through box_value, so they lie
// between 0 and 32767 whatever was typed.
startup::page_setup printer_driver::screen_setup() const {
    startup::page_setup s;
    s.print_date_off = m_print_date_time->isChecked() ? 1 : 0;
    s.printer_height = box_value(m_height->text());
    s.printer_width = box_value(m_width->text());
    s.printer_topmargin = box_value(m_top_margin->text());
    s.printer_bottommargin = box_value(m_bottom_margin->text());
    s.printer_leftmargin = box_value(m_left_margin->text());
    s.printer_rightmargin = box_value(m_right_margin->text());
    s.printer_no_form = ssOption1->isChecked() ? 1 : 2;
    // currentData is invalid when no entry is selected, and the fallback code is used then.
    const QVariant code = list_paper_size->currentData();
    s.printer_no_paper = static_cast<std::int16_t>(code.isValid() ? code.toInt() : fallback_paper);
    return s;
}

// Returns true only after the set-up is stored. A refused length, a no to the question, a database
// error and a change by another workstation all return false and leave the window open.
bool printer_driver::save() {
    // The set-up keeps paper lengths in twips up to 32767 (about 57.8 cm): a
    // longer paper is refused rather than saved cut to that length.
    for (QLineEdit* box : {m_height, m_width})
        if (!paper_length_fits(box->text())) {
            startup::show_notice(paper_too_large_notice);
            box->setFocus();
            return false;
        }
    // The set-up in use takes over the screen's values before the question is asked, so a no only
    // prevents the write to the database.
    startup::current_page_setup() = screen_setup();
    if (!startup::ask_yesno(report_name().isEmpty() ? ask_save_general : ask_save_own))
        return false;
    db::stamp_check stored = db::stamp_check::same;
    try {
        stored = save_page_setup(db::shared(), startup::login_state().active_company, report_name(),
                                 startup::current_page_setup(), stamp_);
    } catch (const db::db_exception& e) {
        startup::report_error(e);
        return false;
    }
    // read_setup also renews stamp_, so the next save is compared with the newer row. If the user
    // declines, the old stamp stays and saving again meets the same refusal.
    if (stored != db::stamp_check::same) {
        // Another workstation stored this set-up since the window read it:
        // nothing is written; the screen keeps what was typed unless the
        // user reads it again.
        if (startup::ask_yesno(browse::two_lines(stored == db::stamp_check::gone ? browse::gone_save_notice
                                                                              : browse::changed_save_notice,
                                                 browse::reread_question)))
            read_setup();
        return false;
    }
    close_form();
    return true;
}

// Removes the layout file alone; the report's row in printer_driver is untouched. Without a report
// name, or with no file to delete, nothing is shown.
void printer_driver::delete_layout() {
    if (delete_layout_file(startup::login_state().layout_print_folder, report_name()))
        startup::show_notice(deleted_notice);
}

// Goes through the same routine as the Escape key, so the cancel button, a finished save and the
// key all leave the window in one way.
void printer_driver::close_form() { ui::escape_closes_form(this, Qt::Key_Escape); }

// screen_setup returns a whole set-up, print-date choice included, so that one field is put aside
// first and restored after the assignment.
void printer_driver::closeEvent(QCloseEvent* event) {
    // What the screen holds is the set-up the next print starts from, saved
    // or not; the print-date choice only changes by a save.
    const std::int16_t date_off = startup::current_page_setup().print_date_off;
    startup::current_page_setup() = screen_setup();
    startup::current_page_setup().print_date_off = date_off;
    QWidget::closeEvent(event);
}

}  // namespace tools
