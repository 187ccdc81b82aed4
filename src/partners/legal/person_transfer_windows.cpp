/*
 * Builds the two windows that carry partners out to XML files and back in, both on the pattern of
 * preview first, write after. preview() gathers a set of rows, shows the first rowset in the grid
 * and keeps the whole set in listing_; write() then works from listing_ and refuses when that or
 * the grid is empty. Long work runs under a progress bar with a cancel. Faults of the set itself
 * travel as db::xml_rowset_error and end as a notice, while database work goes through
 * browse::run_reported().
 */
#include "partners/legal/person_transfer_windows.h"

#include "platform/db/connection.h"
#include "platform/report/print_progress.h"
#include "platform/ui/busy.h"
#include "platform/ui/report/own_connection_work.h"
#include "platform/ui/escape_close.h"
#include "platform/ui/key_filter.h"
#include "schema/catalogue.h"
#include "startup/forms/file_dialogs.h"
#include "startup/login_state.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace partners {
namespace {

// Asks the login state at each call instead of keeping the number, so a window left open follows a
// change of the active company.
int company() { return startup::login_state().active_company; }

// The pairs come caption first while grid_column takes the field first, so the two change places
// here. Captions are Persian and need UTF-8; field names are plain ASCII. {"شهر", "city"} becomes
// field city, caption شهر, width 1200.
std::vector<ui::grid_column> columns(std::initializer_list<std::pair<const char*, const char*>> list) {
    std::vector<ui::grid_column> out;
    for (const auto& [caption, field] : list)
        out.push_back({QString::fromLatin1(field), QString::fromUtf8(caption), 1200});
    return out;
}

// Columns for the partners rowset, the one handed to show_rows(); the members, products, phones
// and index values are written too but have no columns here.
production::transfer_window_spec export_spec() {
    return {QStringLiteral("file_person_export"), QStringLiteral("انتقال اطلاعات اشخاص تجاري"), nullptr,
            columns({{"اينترنت", "internet"},
                     {"e_mail", "e_mail"},
                     {"آدرس", "address"},
                     {"كد پستي", "post_code"},
                     {"استان", "ostan"},
                     {"شهر", "city"},
                     {"ارتباط", "artabat"},
                     {"بخش", "bakhsh"},
                     {"فعاليت", "faliat"},
                     {"طبقه", "tabag"},
                     {"فاميلي", "family"},
                     {"نام ", "name"},
                     {"عنوان", "laghab"},
                     {"سريال", "serial"}})};
}

// Leaves out the address and internet columns of the export's grid. That affects the view alone,
// as import_set() works from the rows read and not from the grid.
production::transfer_window_spec import_spec() {
    return {QStringLiteral("file_person_import"), QStringLiteral("دريافت اطلاعات اشخاص تجاري"), nullptr,
            columns({{"ارتباط", "artabat"},
                     {"بخش", "bakhsh"},
                     {"فعاليت", "faliat"},
                     {"طبقه", "tabag"},
                     {"فاميلي", "family"},
                     {"نام", "name"},
                     {"عنوان", "laghab"},
                     {"سريال", "serial"}})};
}

const QString reading_caption = QStringLiteral("در حال خواندن اطلاعات ...");
const QString writing_caption = QStringLiteral("در حال ثبت اطلاعات ...");

// A file's progress in the bar of `step`, in kilobytes so that a large
// file's bytes fit the bar's numbers.
db::read_progress in_kilobytes(const report::progress_function& step) {
    // The division comes before the narrowing: 3,000,000,000 bytes do not fit an int, 2,929,687
    // kilobytes do. The remainder is dropped, so a total below 1024 bytes is told as 0. step is
    // copied into the lambda, which may therefore outlive the argument.
    return [step](qint64 done, qint64 total) { return step(static_cast<int>(done / 1024), static_cast<int>(total / 1024)); };
}

// The parent owns the button, so callers keep a plain pointer and do not delete it.
QPushButton* tool_button(const QString& name, const QString& caption, const QString& tip, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setToolTip(tip);
    return b;
}

// A set that cannot be read or written shows its notice; a database error
// goes to the error report. Either way the window stays as it was.
bool guarded(const browse::prompts& ask, const std::function<void()>& action) {
    // False means the action broke off with an error. True does not mean its work was done: an
    // action that returns early on a cancel ends normally as well, so callers that must know keep
    // a flag of their own.
    try {
        return browse::run_reported(ask, action);
    } catch (const db::xml_rowset_error& e) {
        // The busy state ends before the notice, which may wait for the user.
        ui::end_busy();
        if (ask.notice)
            ask.notice(e.text());
        return false;
    }
}

// The shared folder browser, from the last folder chosen; the choice
// becomes the last folder. Empty when cancelled.
QString chosen_folder(QWidget* owner) {
    // last_folder() hands out a reference, so the assignment below changes the shared value; a
    // cancel gives an empty text and leaves the earlier folder in place.
    const QString folder =
        startup::browse_folder(owner, startup::last_folder(), transfer::texts::folder_title).trimmed();
    if (!folder.isEmpty())
        startup::last_folder() = folder;
    return folder;
}

}  // namespace

// Lays out the window, then fills the range with the company's smallest and largest codes, so that
// an untouched range covers its partners. When that query fails the window still opens, with both
// bounds empty.
file_person_export::file_person_export(db::connection* conn, browse::prompts ask, QWidget* parent)
    : transfer_window_base(export_spec(), conn, std::move(ask), parent) {
    auto* top = new QVBoxLayout(this);
    auto* range = new QHBoxLayout;
    mserial1 = new QLineEdit(this);
    mserial1->setObjectName(QStringLiteral("mserial1"));
    mserial2 = new QLineEdit(this);
    mserial2->setObjectName(QStringLiteral("mserial2"));
    for (QLineEdit* b : {mserial1, mserial2}) {
        b->setMaxLength(10);
        ui::install_number_keys(b);
    }
    SSCommand1 = tool_button(QStringLiteral("SSCommand1"), QStringLiteral("تا"), QString(), this);
    m_calc = tool_button(QStringLiteral("m_calc"), QStringLiteral("محاسبه"), QStringLiteral("محاسبه"), this);
    update = tool_button(QStringLiteral("update"), QStringLiteral("ذخيره"), QStringLiteral("ذخيره بصورت XML"), this);
    auto* label = new QLabel(QStringLiteral("از سريال"), this);
    label->setBuddy(mserial1);
    range->addWidget(label);
    range->addWidget(mserial1);
    range->addWidget(SSCommand1);
    range->addWidget(mserial2);
    range->addWidget(m_calc);
    range->addWidget(update);
    range->addStretch();
    top->addLayout(range);
    top->addWidget(SSDBGrid1);
    // Copies the lower bound into the upper one, the quick way to a range of one partner.
    connect(SSCommand1, &QPushButton::clicked, this, [this] { mserial2->setText(mserial1->text()); });
    connect(m_calc, &QPushButton::clicked, this, [this] { preview(); });
    connect(update, &QPushButton::clicked, this, [this] { write(); });
    ui::install_escape_close(this);
    // ask has been moved into the base by now, hence ask_; this->conn() is spelt out because the
    // parameter conn hides the member function.
    browse::run_reported(ask_, [this] {
        const auto [lower, upper] = transfer::code_range(this->conn(), company());
        mserial1->setText(lower);
        mserial2->setText(upper);
    });
}

// Empties the grid and listing_ before reading, so a read that fails or is cancelled leaves
// write() nothing to save, not the rows of an earlier range.
void file_person_export::preview() {
    SSDBGrid1->clear_rows();
    listing_.clear();
    guarded(ask_, [this] {
        // The partners are read on a connection of their own while the bar
        // moves; a cancel stops the reading and lists nothing.
        report::print_progress progress(this, reading_caption);
        transfer::set_rows rows;
        // Company and bounds are taken before the work starts, so the reading function touches no
        // widget. The bounds compare as text: from 1 to 3 takes in 25 but not 30.
        const int active = company();
        const QString lower = mserial1->text(), upper = mserial2->text();
        if (!ui::run_on_own_connection(
                conn(), [&](db::connection& own) { rows = transfer::read_for_export(own, schema::global_catalogue(), active, lower, upper); },
                *progress.dialog()))
            return;
        // The rows move to listing_ once the grid has taken them; when show_rows() answers false
        // the partly filled grid is cleared, so a cancelled preview leaves neither behind.
        if (show_rows(rows.front(), false, progress.function()))
            listing_ = std::move(rows);
        else
            SSDBGrid1->clear_rows();
    });
}

// Saves what preview() read, not a fresh query: bounds typed since then have no effect until the
// next preview.
bool file_person_export::write() {
    if (SSDBGrid1->data_row_count() == 0 || listing_.empty()) {
        ask_.short_notice(transfer::texts::nothing_to_write);
        return false;
    }
    const QString folder = chosen_folder(this);
    if (folder.isEmpty())
        return false;
    // Asked whatever the folder holds, since no look for existing files is made here.
    if (!ask_.ask(transfer::texts::overwrite_question))
        return false;
    try {
        report::print_progress progress(this, writing_caption);
        const report::progress_function step = progress.function();
        // A cancel leaves the folder as it was.
        if (!transfer::write_set(listing_, folder, [&step](qint64 done, qint64 total) {
                return step(static_cast<int>(done), static_cast<int>(total));
            }))
            return false;
    } catch (const db::xml_rowset_error&) {
        // One general notice stands in for the error's own text.
        ask_.short_notice(transfer::texts::copy_failed);
        return false;
    }
    // A drive root already ends in a separator and gets no second one: on Windows D:/ is shown as
    // D:\file_person*.xml and D:/out as D:\out\file_person*.xml.
    QString destination = QDir::toNativeSeparators(folder);
    if (!destination.endsWith(QDir::separator()))
        destination += QDir::separator();
    ask_.short_notice(QStringLiteral(" فايلهاي ") + destination + QStringLiteral("file_person*.xml ") +
                      QStringLiteral(" ذخيره شدند "));
    return true;
}

// Neither option is checked at the start, and write() refuses until the user picks one. The two
// buttons exclude each other because they share a parent, so another radio button placed directly
// on this window would join their group.
file_person_import::file_person_import(db::connection* conn, browse::prompts ask, QWidget* parent)
    : transfer_window_base(import_spec(), conn, std::move(ask), parent) {
    auto* top = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    file_path = new QLineEdit(this);
    file_path->setObjectName(QStringLiteral("file_path"));
    mfind12 = tool_button(QStringLiteral("mfind12"), QStringLiteral("..."), QStringLiteral("انتخاب"), this);
    m_calc = tool_button(QStringLiteral("m_calc"), QStringLiteral("محاسبه"), QStringLiteral("محاسبه"), this);
    update = tool_button(QStringLiteral("update"), QStringLiteral("ذخيره"), QStringLiteral("ذخيره بصورت سند"), this);
    row->addWidget(file_path, 1);
    row->addWidget(mfind12);
    row->addWidget(m_calc);
    row->addWidget(update);
    top->addLayout(row);
    auto* options = new QHBoxLayout;
    SSOption1 = new QRadioButton(transfer::texts::only_new_caption, this);
    SSOption1->setObjectName(QStringLiteral("SSOption1"));
    SSOption2 = new QRadioButton(transfer::texts::replace_all_caption, this);
    SSOption2->setObjectName(QStringLiteral("SSOption2"));
    options->addWidget(SSOption1);
    options->addWidget(SSOption2);
    options->addStretch();
    top->addLayout(options);
    top->addWidget(SSDBGrid1);
    connect(mfind12, &QPushButton::clicked, this, [this] { choose_folder(); });
    connect(m_calc, &QPushButton::clicked, this, [this] { preview(); });
    connect(update, &QPushButton::clicked, this, [this] { write(); });
    ui::install_escape_close(this);
}

// Fills the path box and reads nothing yet; a cancelled choice leaves the typed path as it is.
void file_person_import::choose_folder() {
    const QString folder = chosen_folder(this);
    if (!folder.isEmpty())
        file_path->setText(folder);
}

// An empty path or an incomplete folder is refused before listing_ is cleared, so the earlier
// preview survives those two refusals. Past that point a failed check, an error or a cancel ends
// with nothing listed.
void file_person_import::preview() {
    const QString folder = file_path->text().trimmed();
    auto refuse = [this](const QString& notice) {
        ask_.notice(notice);
        file_path->setFocus();
    };
    if (folder.isEmpty())
        return refuse(transfer::texts::no_path);
    if (auto missing = transfer::missing_file(folder))
        return refuse(*missing);
    listing_.clear();
    SSDBGrid1->clear_rows();
    guarded(ask_, [&] {
        // Reading and listing a large set take a while: a bar with its
        // cancel button, and the window answers between slices.
        report::print_progress progress(this, reading_caption);
        const report::progress_function step = progress.function();
        transfer::set_rows rows;
        // A cancel is dealt with here so that it ends quietly and does not reach guarded() as a
        // failure.
        try {
            rows = transfer::read_set(folder, in_kilobytes(step));
        } catch (const db::read_cancelled&) {
            return;  // cancelled: nothing is listed
        }
        // Checked before listing, since import_set() counts on checked rows and gets them from
        // listing_. Thrown rather than shown here, the refusal reaches the notice in guarded()
        // after unwinding has destroyed the bar.
        if (auto refusal = transfer::check_set(schema::global_catalogue(), rows))
            throw db::xml_rowset_error(*refusal);
        if (show_rows(rows.front(), false, step))
            listing_ = std::move(rows);
        else
            SSDBGrid1->clear_rows();
    });
}

// Checks of the window come first, then the mode's question, the look-up of part numbers and a
// last question; nothing is written before the last yes.
bool file_person_import::write() {
    if (!SSOption1->isChecked() && !SSOption2->isChecked()) {
        ask_.notice(transfer::texts::choose_option);
        SSOption1->setFocus();
        return false;
    }
    if (SSDBGrid1->data_row_count() == 0 || listing_.empty()) {
        ask_.notice(transfer::texts::nothing_listed);
        return false;
    }
    const bool replace = SSOption2->isChecked();
    if (!ask_.ask(replace ? transfer::texts::replace_question : transfer::texts::only_new_question))
        return false;
    // Stays empty when the parts are all known. A failed query leaves it empty too, so the answer
    // of run_reported() is tested first.
    std::optional<QString> part;
    if (!browse::run_reported(ask_, [&] { part = transfer::unknown_part(conn(), company(), listing_); }))
        return false;
    if (part) {
        ask_.notice(*part);
        return false;
    }
    if (!ask_.ask(transfer::texts::append_question))
        return false;
    // import_set() puts this text into the action log, so a changed radio caption changes the
    // log's wording as well.
    const QString caption = (replace ? SSOption2 : SSOption1)->text();
    // The one transaction runs on a connection of its own while the bar
    // turns; a cancel interrupts it and it rolls back, so the partners stay
    // as they were.
    // A cancel that comes after the commit is too late: the set is written.
    bool committed = false;
    const bool done = guarded(ask_, [&] {
        report::print_progress progress(this, writing_caption);
        const int active = company();
        ui::run_on_own_connection(
            conn(),
            [&](db::connection& own) {
                transfer::import_set(own, schema::global_catalogue(), active, listing_,
                                     replace ? transfer::mode::replace_all : transfer::mode::only_new, caption);
                // Reached when import_set() returned without raising, so its transaction has gone
                // through.
                committed = true;
            },
            *progress.dialog());
    });
    // Both flags count. A cancel before the commit can leave done true with committed false, and
    // nothing is announced; a cancel after the commit leaves committed true, and the import is
    // reported.
    const bool written = done && committed;
    if (written)
        ask_.short_notice(transfer::texts::imported);
    return written;
}

}  // namespace partners
