/*
 * Runs the grid of files attached to one partner, whose contents are kept in data_public under
 * kind, partner code, company and a number, radif. row_radif_ runs parallel to the grid's rows and
 * holds that number, or -1 for a row with nothing stored, so grid and list must change together.
 * show sets the partner that the row buttons then work on. Saving and deleting go through
 * record.hold and pass its guard on to the page calls, while copying out and opening only read.
 */
#include "partners/person/person_attachments.h"

#include "partners/person/person_record.h"
#include "partners/person/person_use.h"
#include "platform/db/column_fit.h"
#include "platform/db/connection.h"
#include "platform/db/row_set.h"
#include "platform/ui/grid/item_grid.h"
#include "startup/file_paths.h"
#include "startup/forms/file_dialogs.h"
#include "startup/login_state.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace partners {

namespace {

bool ends_in_separator(const QString& path) {
    return path.endsWith(QLatin1Char('\\')) || path.endsWith(QLatin1Char('/'));
}

// Whether a folder holds a file a directory search would show: not hidden.
bool holds_visible_file(const QString& folder) {
    // entryList leaves hidden files out unless QDir::Hidden is asked for. A folder that does not
    // exist gives an empty list, and so false.
    return !QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty();
}

}  // namespace

// Gives the notice to show, or an empty text when the path may be stored. The tests run from the
// plainest mistake to the column's own limits, so the user sees one reason at a time.
QString stored_path_refusal(const QString& path) {
    const QString trimmed = path.trimmed();
    if (trimmed.isEmpty())
        return no_path_notice;
    // A path that ends in a separator is refused either way; the folder's contents only decide
    // which notice fits. Chopping "/" leaves nothing, so the root folder is put back.
    if (ends_in_separator(trimmed)) {
        QString folder = trimmed;
        folder.chop(1);
        if (folder.isEmpty())
            folder = QDir::rootPath();
        return QFileInfo(folder).isDir() && holds_visible_file(folder) ? choose_a_file_notice : wrong_path_notice;
    }
    const QFileInfo file(trimmed);
    // A folder typed without a closing separator also ends here, since it is no file.
    if (!file.isFile() || file.isHidden() || !file.isReadable())
        return wrong_path_notice;
    return db::typed_value_refusal(QStringLiteral("data_public"), QStringLiteral("path"), trimmed);
}

// Chooses the number under which a row is saved. A row already stored keeps its number, so saving
// replaces its file. A new row takes its own position if that is free: with {0, 1, -1}, row 2 gets
// 2. With {0, 2, -1} the 2 is taken, so row 2 gets the highest number plus one, 3.
int radif_for_row(const std::vector<int>& row_radif, int row) {
    if (row >= 0 && row < static_cast<int>(row_radif.size()) && row_radif[static_cast<std::size_t>(row)] >= 0)
        return row_radif[static_cast<std::size_t>(row)];
    if (std::find(row_radif.begin(), row_radif.end(), row) == row_radif.end())
        return row;
    return *std::max_element(row_radif.begin(), row_radif.end()) + 1;
}

// The grid is the QObject parent and so deletes this object with itself. The connection comes in
// as a function and is asked for at each use instead of being kept.
person_attachments::person_attachments(ui::item_grid* grid, int kind, std::function<db::connection&()> conn,
                                       browse::prompts ask, QWidget* card)
    : QObject(grid), grid_(grid), kind_(kind), conn_(std::move(conn)), ask_(std::move(ask)), card_(card) {
    using ui::cell_button;
    // show and reload fill their rows by position, with path second and desc third, so they must
    // follow any change of this order. button finds its action by the field names given here.
    grid_->set_columns(
        {{QStringLiteral("seek"), QStringLiteral("جستجو"), 700, 0, false, nullptr, false, true, cell_button::whole},
         {QStringLiteral("path"), QStringLiteral("مسير"), 3000, 1000, false, nullptr, false, false, cell_button::ellipsis},
         {QStringLiteral("desc"), QStringLiteral("توضيحات"), 2500, 1000},
         {QStringLiteral("save"), QStringLiteral("ذخيره"), 700, 0, false, nullptr, false, true, cell_button::whole},
         {QStringLiteral("delete"), QStringLiteral("حذف"), 700, 0, false, nullptr, false, true, cell_button::whole},
         {QStringLiteral("antaghal"), QStringLiteral("كپي روي كامپيوتر"), 1200, 0, false, nullptr, false, true,
          cell_button::whole},
         {QStringLiteral("run"), QStringLiteral("اجرا"), 700, 0, false, nullptr, false, true, cell_button::whole}});
    // If the grid removed a row by itself, the later rows would no longer match row_radif_, and
    // the stored file would remain in the table.
    grid_->set_allow_add(false);
    grid_->set_allow_delete(false);
    grid_->set_enter_rule(ui::enter_rule::as_tab);
    grid_->set_button_click([this](int row, int column) { button(row, column); });
    // Without a prompt to ask with, the answer is no.
    program_question = [this](const QString& question) { return ask_.ask && ask_.ask(question); };
}

// Made anew at each call, so it follows the current partner and the company active at that moment.
imaging::page_owner person_attachments::owner() const {
    return {kind_, QStringLiteral("sanad"), person_code_value(code_), startup::login_state().active_company,
            QStringLiteral("data_public"), QStringLiteral("data")};
}

QString person_attachments::cell(int row, const char* field) const {
    return grid_->cell(row, grid_->column_of(QString::fromLatin1(field)));
}

// The entries of radif and files must be in the same order, as they are matched by position only.
// All files are shown, and empty rows fill the grid up to attachment_rows.
void person_attachments::show(const QString& code, const std::vector<int>& radif,
                              const std::vector<QStringList>& files) {
    code_ = code.trimmed();
    std::vector<QStringList> rows;
    rows.reserve(std::max<std::size_t>(files.size(), attachment_rows));
    for (const QStringList& f : files)
        rows.push_back({QString(), f.value(0), f.value(1), QString(), QString(), QString(), QString()});
    row_radif_ = radif;
    while (rows.size() < static_cast<std::size_t>(attachment_rows))
        rows.push_back(QStringList(7, QString()));
    // The filler rows get -1, which marks them as not stored. With two files, only entries 0 and 1
    // hold a number.
    row_radif_.resize(rows.size(), -1);
    grid_->set_rows(rows);
}

void person_attachments::clear() {
    code_.clear();
    row_radif_.clear();
    grid_->clear_rows();
}

int person_attachments::radif_at(int row) const {
    return row >= 0 && row < static_cast<int>(row_radif_.size()) ? row_radif_[static_cast<std::size_t>(row)] : -1;
}

std::vector<int> person_attachments::stored_radif() const {
    std::vector<int> stored;
    std::copy_if(row_radif_.begin(), row_radif_.end(), std::back_inserter(stored), [](int r) { return r >= 0; });
    return stored;
}

void person_attachments::button(int row, int column) {
    if (row < 0 || row >= grid_->data_row_count())
        return;
    const QString field = grid_->grid_columns().at(static_cast<std::size_t>(column)).field;
    // Matching by field name keeps the buttons independent of where their columns stand. The desc
    // column has no entry, so nothing happens for it.
    const std::pair<const char*, void (person_attachments::*)(int)> actions[] = {
        {"seek", &person_attachments::seek},     {"path", &person_attachments::choose_file},
        {"save", &person_attachments::store},    {"delete", &person_attachments::remove},
        {"antaghal", &person_attachments::copy_out}, {"run", &person_attachments::run}};
    for (const auto& [name, action] : actions)
        if (field == QLatin1String(name))
            (this->*action)(row);
}

// Only the path cell changes here; the table is touched when the row is saved.
void person_attachments::seek(int row) {
    if (!seek_)
        return;
    grid_->set_cell(row, grid_->column_of(QStringLiteral("path")), seek_());
}

void person_attachments::choose_file(int row) {
    const QString start = startup::last_file_folder();
    const QString chosen = startup::open_file_dialog(
        card_, true, file_dialog_title, start,
        startup::file_filter(QString(), QStringLiteral("All files (*.*)"), QStringLiteral("*.*")), 1,
        QStringLiteral(".txt"));
    // A cancel answers with the start folder: the row keeps its path.
    if (chosen.isEmpty() || chosen == start)
        return;
    // Nothing on disk is renamed for the choice; only the text is made the
    // system's own spelling of the path.
    const QString path = QDir::toNativeSeparators(QDir::cleanPath(chosen));
    grid_->set_cell(row, grid_->column_of(QStringLiteral("path")), path);
    // The function returns a reference, so this assignment sets the folder in which the next
    // choice starts.
    startup::last_file_folder() = startup::folder_part(path);
}

// Checks the row, reads the file from disk and writes it with its path and description as one
// page. The checks and the reading come before the record is held, so a refused row never reaches
// the database.
void person_attachments::store(int row) {
    // Closes an open cell editor first, so that the text just typed is in the cells read below.
    grid_->finish_editing();
    if (person_code_value(code_) == 0)
        return;
    const QString path = cell(row, "path").trimmed();
    const QString description = cell(row, "desc").trimmed();
    QString refusal = stored_path_refusal(path);
    if (refusal.isEmpty())
        refusal = db::typed_value_refusal(QStringLiteral("data_public"), QStringLiteral("attach"), description);
    // A file that vanished or became unreadable since the check is no file.
    const auto bytes = refusal.isEmpty() ? attachments::read_source_file(path) : std::nullopt;
    if (refusal.isEmpty() && !bytes)
        refusal = wrong_path_notice;
    if (!refusal.isEmpty()) {
        if (ask_.notice)
            ask_.notice(refusal);
        grid_->setFocus();
        return;
    }
    const int radif = radif_for_row(row_radif_, row);
    // Starts as refused, so that a failure before hold returns is not taken for a finished save.
    imaging::page_record::outcome held = imaging::page_record::outcome::refused;
    const bool stored = browse::run_reported(ask_, [&] {
        held = record.hold(code_, ask_, false, [&](imaging::page_guard* g) {
            // bytes holds a value here, because a missing one has become a refusal and returned
            // above.
            imaging::replace_page(conn_(), owner(), radif, *bytes,
                                  {{QStringLiteral("attach"), description}, {QStringLiteral("path"), path}}, g);
        });
    });
    // Both tests are needed: the first covers a failure that run_reported caught, the second a
    // record that could not be held.
    if (!stored || held != imaging::page_record::outcome::done)
        return;
    if (row >= static_cast<int>(row_radif_.size()))
        row_radif_.resize(static_cast<std::size_t>(row) + 1, -1);
    // Noted only after the save succeeded. Saving the same row again then replaces this file
    // instead of adding another.
    row_radif_[static_cast<std::size_t>(row)] = radif;
    if (ask_.short_notice)
        ask_.short_notice(browse::saved_notice);
}

// Nothing is deleted without a confirmed question, and so nothing at all when there is no prompt
// to ask it.
void person_attachments::remove(int row) {
    if (person_code_value(code_) == 0 || !ask_.ask || !ask_.ask(delete_file_question))
        return;
    const int radif = radif_at(row);
    browse::run_reported(ask_, [&] {
        // A row with nothing stored has -1 and skips the deletion, but the grid is still read
        // afresh, which drops its unsaved text. If the record could not be held, the grid stays as
        // it is.
        if (radif >= 0 && record.hold(code_, ask_, true, [&](imaging::page_guard* g) {
                imaging::delete_page(conn_(), owner(), radif, g);
            }) != imaging::page_record::outcome::done)
            return;
        reload();
    });
}

// Fills the grid and row_radif_ in one loop so that they stay in step. The numbers may have gaps:
// after 1 is deleted from 0, 1 and 2, grid rows 0 and 1 hold the numbers 0 and 2. Text typed in
// other rows but not saved is lost.
void person_attachments::reload() {
    std::vector<QStringList> rows;
    row_radif_.clear();
    const imaging::page_owner o = owner();
    for (const QVariantList& r : conn_()
                                     .query(QStringLiteral("SELECT radif, path, attach FROM data_public "
                                                           "WHERE no_sanad = ? AND sanad = ? AND company = ? "
                                                           "ORDER BY radif"),
                                            {o.kind, o.key, o.company})
                                     .rows()) {
        row_radif_.push_back(r.value(0).toInt());
        rows.push_back({QString(), r.value(1).toString(), r.value(2).toString(), QString(), QString(), QString(),
                        QString()});
    }
    // With no file left the grid offers ten empty rows; otherwise only the files.
    if (rows.empty()) {
        rows.assign(rows_after_last_delete, QStringList(7, QString()));
        row_radif_.assign(rows_after_last_delete, -1);
    }
    grid_->set_rows(rows);
}

namespace {

// A negative number stands for a row without a stored file, so the table is not asked.
std::optional<attachments::stored_file> stored_at(db::connection& conn, const imaging::page_owner& o, int radif) {
    if (radif < 0)
        return std::nullopt;
    return attachments::fetch_attachment(conn,
                                         QStringLiteral("FROM data_public WHERE no_sanad = ? AND "
                                                        "sanad = ? AND company = ? AND radif = ?"),
                                         {o.kind, o.key, o.company, radif});
}

}  // namespace

// Copies the stored file and not the one at the path on disk. The folder is asked for first, so a
// cancel costs no query.
void person_attachments::copy_out(int row) {
    const QString folder = startup::browse_folder(card_, startup::last_folder(), copy_folder_title);
    if (folder.isEmpty())
        return;
    startup::fix_path_letters(folder);
    startup::last_folder() = folder;
    std::optional<attachments::stored_file> file;
    // A failed query ends here, as run_reported deals with the error; only a query that ran and
    // found nothing leads to the notice below.
    if (!browse::run_reported(ask_, [&] { file = stored_at(conn_(), owner(), radif_at(row)); }))
        return;
    if (!file) {
        if (ask_.short_notice)
            ask_.short_notice(nothing_stored_notice);
        return;
    }
    // The copy takes its extension from the stored path. An empty result means that no copy was
    // made.
    const QString made =
        attachments::save_attachment_copy(folder, file->bytes, attachments::attachment_extension(file->path));
    if (ask_.short_notice)
        ask_.short_notice(made.isEmpty() ? copy_failed_notice : copied_notice + QDir::toNativeSeparators(made));
}

// The stored file goes before the one on disk, even if the latter has changed since it was saved.
// The export folder must be set in either case, as it is tested before the row is looked at.
void person_attachments::run(int row) {
    if (startup::login_state().export_place_folder.trimmed().isEmpty()) {
        if (ask_.short_notice)
            ask_.short_notice(no_export_folder_notice);
        return;
    }
    std::optional<attachments::stored_file> file;
    if (!browse::run_reported(ask_, [&] { file = stored_at(conn_(), owner(), radif_at(row)); }))
        return;
    if (file) {
        attachments::open_stored_file(work_, file->bytes, file->path, program_question);
        return;
    }
    // A row never stored opens the file its path names, when it names one.
    const QString path = cell(row, "path").trimmed();
    if (!path.isEmpty())
        attachments::open_disk_file(path, program_question);
}

}  // namespace partners
