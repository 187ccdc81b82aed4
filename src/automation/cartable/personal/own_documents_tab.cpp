/*
 * Lets a user edit the list of own documents in a grid and store, delete, copy out or open each
 * one. The hidden radif cell links a grid row to its stored document; an empty cell means the row
 * has no position yet. Cell buttons all arrive in button, which also reports the database errors
 * of the row actions, while the side buttons work on the whole list. A folder import only adds
 * rows to the grid: they need a description, which copy_description can spread, before a save
 * accepts them.
 */
#include "automation/cartable/personal/own_documents_tab.h"

#include "automation/attachments/view_attachments.h"
#include "automation/cartable/personal/file_checks.h"
#include "automation/cartable/personal/own_documents.h"
#include "automation/cartable/personal/personal_texts.h"
#include "platform/attachments/stored_files.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/ui/grid/item_grid.h"
#include "platform/ui/report/own_connection_work.h"
#include "platform/attachments/attachment_texts.h"
#include "startup/file_paths.h"
#include "startup/forms/file_dialogs.h"
#include "startup/login_state.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cartable::personal {

namespace files = automation::attachments;

namespace {

// A negative position becomes an empty cell, which row_radif turns back into -1. Position 0 is a
// real one and is written as "0".
QStringList document_cells(const QString& path, const QString& description, int position) {
    QStringList cells;
    for (int c = 0; c < own_documents_tab::columns; ++c)
        cells << QString();
    cells[own_documents_tab::path] = path;
    cells[own_documents_tab::desc] = description;
    cells[own_documents_tab::radif] = position < 0 ? QString() : QString::number(position);
    return cells;
}

QPushButton* small_button(QWidget* parent, const char* name, const QString& tip, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(tip);
    return b;
}

}  // namespace

own_documents_tab::own_documents_tab(db::connection* conn, browse::prompts ask, QWidget* parent)
    : QWidget(parent), conn_(conn), ask_(std::move(ask)) {
    setObjectName(QStringLiteral("own_documents_tab"));
    // The connection is handed over as a function, so that it is resolved when a file is used and
    // not when the tab is built.
    files_ = std::make_unique<files::view_attachments>([this]() -> db::connection& { return this->conn(); }, ask_, this);
    files_->program_question = [this](const QString& q) { return asked(q); };

    SSDBGrid4 = new ui::item_grid(this);
    SSDBGrid4->setObjectName(QStringLiteral("SSDBGrid4"));
    // The order here has to follow the column constants of the class, since they index this vector
    // and the grid's cells.
    std::vector<ui::grid_column> c = {
        {QStringLiteral("seek"), QStringLiteral("جستجو"), 700},
        {QStringLiteral("path"), QStringLiteral("مسير"), 3500, 1000},
        {QStringLiteral("desc"), QStringLiteral("توضيحات"), 3000, 1000},
        {QStringLiteral("save"), QStringLiteral("ذخيره"), 800},
        {QStringLiteral("delete"), QStringLiteral("حذف"), 700},
        {QStringLiteral("antaghal"), QStringLiteral("كپي روي كامپيوتر"), 1400},
        {QStringLiteral("run"), QStringLiteral("اجرا"), 700},
        {QStringLiteral("radif"), QString(), 0},
    };
    c[seek].read_only = true;
    c[path].button = ui::cell_button::ellipsis;
    // These cells act as buttons as a whole, whereas the path cell stays editable and only carries
    // a button.
    for (int b : {save, remove, antaghal, run})
        c[static_cast<std::size_t>(b)].button = ui::cell_button::whole;
    c[radif].hidden = true;
    SSDBGrid4->set_columns(c);
    SSDBGrid4->set_reports_position(true);
    SSDBGrid4->set_notice([this](const QString& t) {
        if (ask_.notice)
            ask_.notice(t);
    });
    SSDBGrid4->set_button_click([this](int row, int column) { button(row, column); });

    m_update2 = small_button(this, "m_update2", save_tip, save_tip);
    SSDBCommand1 = small_button(this, "SSDBCommand1", copy_description_tip, copy_description_tip);
    FolderBrowser1 = new QLineEdit(this);
    FolderBrowser1->setObjectName(QStringLiteral("FolderBrowser1"));
    FolderBrowser1->setReadOnly(true);
    mfind_folder = small_button(this, "mfind_folder", choose_folder_tip, choose_folder_tip);
    SSDBCommand3 = small_button(this, "SSDBCommand3", import_folder_tip, QStringLiteral(">>"));

    auto* side = new QVBoxLayout;
    side->addWidget(m_update2);
    side->addWidget(SSDBCommand1);
    auto* folder = new QGroupBox(this);
    auto* folder_row = new QHBoxLayout(folder);
    folder_row->addWidget(FolderBrowser1, 1);
    folder_row->addWidget(mfind_folder);
    folder_row->addWidget(SSDBCommand3);
    side->addWidget(folder);
    side->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(SSDBGrid4, 1);
    layout->addLayout(side);

    connect(m_update2, &QPushButton::clicked, this, [this] { save_all(); });
    connect(SSDBCommand1, &QPushButton::clicked, this, [this] { copy_description(); });
    connect(mfind_folder, &QPushButton::clicked, this, [this] { choose_folder(); });
    connect(SSDBCommand3, &QPushButton::clicked, this, [this] { import_folder(); });
    connect(FolderBrowser1, &QLineEdit::textChanged, this, [this](const QString& folder) {
        // Cleared before the new folder is listed, so that a folder that cannot be read does not
        // leave the former one's names ready for import.
        File1_.clear();
        if (folder.trimmed().isEmpty())
            return;
        if (const auto listed = folder_files(folder))
            File1_ = *listed;
        else if (ask_.notice)
            ask_.notice(folder_failed_notice);
    });
}

// Defined here, where view_attachments is a complete type, as destroying the unique_ptr to it
// requires.
own_documents_tab::~own_documents_tab() = default;

db::connection& own_documents_tab::conn() const {
    return conn_ ? *conn_ : db::shared();
}

// Catches nothing: a database error from the read goes on to the caller.
void own_documents_tab::load() {
    fill();
}

void own_documents_tab::fill() {
    const startup::login_state_values& s = startup::login_state();
    std::vector<QStringList> rows;
    for (const own_document& d : own_documents(conn(), s.active_company, s.active_user_name))
        rows.push_back(document_cells(d.path, d.description, d.radif));
    // One empty row always closes the list for the next document; it also makes sure that row 0
    // exists for the current cell set below, even when nothing is stored.
    rows.push_back(document_cells({}, {}, -1));
    SSDBGrid4->set_rows(rows);
    SSDBGrid4->setCurrentCell(0, path);
}

int own_documents_tab::row_radif(int row) const {
    // An empty cell fails the conversion, and ok tells that apart from a stored position 0, for
    // which toInt also returns 0.
    bool ok = false;
    const int r = SSDBGrid4->cell(row, radif).toInt(&ok);
    return ok ? r : -1;
}

void own_documents_tab::refuse(const QString& text) {
    if (ask_.notice)
        ask_.notice(text);
    SSDBGrid4->setFocus();
}

// Without an ask callback the answer is no, so nothing that depends on a confirmation goes ahead
// unasked.
bool own_documents_tab::asked(const QString& question) {
    return ask_.ask && ask_.ask(question);
}

void own_documents_tab::button(int row, int column) {
    if (row < 0)
        return;
    // The new-row line's buttons act on a row made for them.
    if (row >= SSDBGrid4->data_row_count()) {
        // The line for new rows is not a data row yet. A real one is appended and the index moved
        // to it, so that the actions below can read and set its cells.
        SSDBGrid4->append_row(document_cells({}, {}, -1));
        row = SSDBGrid4->data_row_count() - 1;
    }
    // The row actions have no handlers of their own; a database error from any of them ends up
    // here.
    try {
        switch (column) {
        case path: choose_file(row); break;
        case save: store_row(row); break;
        case remove: delete_row(row); break;
        case antaghal: copy_row(row); break;
        case run: run_row(row); break;
        default: break;
        }
    } catch (const db::db_exception& e) {
        if (ask_.error)
            ask_.error(e.error());
    }
}

void own_documents_tab::choose_file(int row) {
    const QString chosen = personal::choose_file(this);
    if (!chosen.isEmpty())
        SSDBGrid4->set_cell(row, path, chosen);
}

void own_documents_tab::store_row(int row) {
    // The open cell is finished before the cells are read, or text still being typed would be
    // missed.
    if (!SSDBGrid4->finish_editing())
        return;
    const QString file = SSDBGrid4->cell(row, path).trimmed();
    const QString description = SSDBGrid4->cell(row, desc).trimmed();
    if (const QString refused = own_row_refusal(file, description); !refused.isEmpty()) {
        refuse(refused);
        return;
    }
    const startup::login_state_values& s = startup::login_state();
    int position = row_radif(row);
    if (position < 0) {
        // Both the stored positions and those shown in the grid are gathered, so that the new
        // document takes neither. With 0, 1 and 2 taken, an unnumbered row 2 is stored at 3, and
        // an unnumbered row 3 at 3 as well.
        std::vector<int> taken = own_positions(conn(), s.active_company, s.active_user_name);
        for (int r = 0; r < SSDBGrid4->data_row_count(); ++r)
            if (row_radif(r) >= 0)
                taken.push_back(row_radif(r));
        position = new_position(row, taken);
    }
    // A large file is read and stored behind the progress bar, the window
    // answering; a cancel leaves the row as it was.
    bool stored = false;
    // Copied out of the login state before the run, so that the work uses the same company and
    // owner from start to end while the window keeps answering.
    const int company = s.active_company;
    const QString owner = s.active_user_name;
    if (!ui::run_with_progress(this, ::attachments::storing_caption, conn(), [&](db::connection& own) {
            stored = store_own_document(own, company, owner, position, file, description);
        }))
        return;
    // The run went through, but the file could not be read; nothing was written and the row keeps
    // its old position cell.
    if (!stored) {
        refuse(bad_path_notice);
        return;
    }
    // From here on the row is tied to its document, so storing it again replaces that one and
    // takes no new position.
    SSDBGrid4->set_cell(row, radif, QString::number(position));
    // Equal counts mean that no unstored row is left to type into. With two documents and one
    // empty row, storing the third makes it 3 against 3 and a new empty row is added.
    if (SSDBGrid4->data_row_count() ==
        static_cast<int>(own_positions(conn(), s.active_company, s.active_user_name).size()))
        SSDBGrid4->append_row(document_cells({}, {}, -1));
    if (ask_.short_notice)
        ask_.short_notice(saved_notice);
}

void own_documents_tab::delete_row(int row) {
    if (!asked(sure_go_on))
        return;
    const startup::login_state_values& s = startup::login_state();
    // A row without a position has nothing in the database; it simply disappears with the refill.
    if (const int position = row_radif(row); position >= 0)
        delete_own_document(conn(), s.active_company, s.active_user_name, position);
    // The later documents have moved down by one, so the position cells must be read again, or the
    // rows below would act on the wrong document. The refill shows what is stored, so cells not
    // yet saved are dropped.
    fill();
}

void own_documents_tab::copy_row(int row) {
    const startup::login_state_values& s = startup::login_state();
    const int position = row_radif(row);
    // A row with nothing stored copies nothing and says nothing.
    if (position < 0 || !own_document_exists(conn(), s.active_company, s.active_user_name, position))
        return;
    // The key is put together by hand and has to match the one the documents are stored under,
    // trimmed owner included.
    files_->copy_file({files::file_kind::own_document, 0, position, s.active_company, s.active_user_name.trimmed()});
}

void own_documents_tab::run_row(int row) {
    const startup::login_state_values& s = startup::login_state();
    const int position = row_radif(row);
    // Stored bytes come before the path: the file on the disk is opened only when the row has no
    // position or its document holds no bytes.
    if (position >= 0 && own_document_has_bytes(conn(), s.active_company, s.active_user_name, position)) {
        files_->open_file({files::file_kind::own_document, 0, position, s.active_company, s.active_user_name.trimmed()});
        return;
    }
    // Nothing stored: the file or folder at the path, through the desktop;
    // no command line is made of the path.
    const QString at = SSDBGrid4->cell(row, path).trimmed();
    if (at.isEmpty())
        return;
    // A path that is neither a folder nor a file is passed over silently.
    const QFileInfo info(at);
    if (info.isDir())
        ::attachments::open_with_program(at);
    else if (info.isFile())
        ::attachments::open_disk_file(at, files_->program_question);
}

void own_documents_tab::save_all() {
    if (!SSDBGrid4->finish_editing())
        return;
    if (!asked(save_all_question))
        return;
    // Rows without a path are kept in the vector, so that its indexes stay equal to the grid's
    // rows; the results below are matched by index alone.
    std::vector<own_document> rows;
    for (int r = 0; r < SSDBGrid4->data_row_count(); ++r) {
        own_document d{-1, SSDBGrid4->cell(r, path).trimmed(), SSDBGrid4->cell(r, desc).trimmed()};
        // All rows are checked before anything is written, and the first refused one becomes the
        // current cell. A row without a path is not checked, as it will not be stored.
        if (!d.path.isEmpty())
            if (const QString refused = own_row_refusal(d.path, d.description); !refused.isEmpty()) {
                SSDBGrid4->setCurrentCell(r, path);
                refuse(refused);
                return;
            }
        rows.push_back(d);
    }
    const startup::login_state_values& s = startup::login_state();
    int failed = -1;
    std::optional<std::vector<int>> positions;
    try {
        const int company = s.active_company;
        const QString owner = s.active_user_name;
        if (!ui::run_with_progress(this, ::attachments::storing_caption, conn(), [&](db::connection& own) {
                positions = save_own_documents(own, company, owner, rows, &failed);
            }))
            return;
    } catch (const db::db_exception& e) {
        if (ask_.error)
            ask_.error(e.error());
        return;
    }
    // Empty only when a file could not be read; failed then holds its index, which is also its
    // grid row.
    if (!positions) {
        SSDBGrid4->setCurrentCell(failed, path);
        refuse(bad_path_notice);
        return;
    }
    // The save renumbers from 0, so each position cell is rewritten, and cleared for a row that
    // was not stored.
    for (int r = 0; r < static_cast<int>(positions->size()); ++r)
        SSDBGrid4->set_cell(r, radif, (*positions)[static_cast<std::size_t>(r)] < 0
                                          ? QString()
                                          : QString::number((*positions)[static_cast<std::size_t>(r)]));
    const int last = SSDBGrid4->data_row_count() - 1;
    // Adds the empty closing row unless the last one already lacks a path, so repeated saves do
    // not pile up empty rows.
    if (last < 0 || !SSDBGrid4->cell(last, path).trimmed().isEmpty())
        SSDBGrid4->append_row(document_cells({}, {}, -1));
    SSDBGrid4->setCurrentCell(0, path);
    if (ask_.short_notice)
        ask_.short_notice(saved_notice);
}

void own_documents_tab::copy_description() {
    if (!SSDBGrid4->finish_editing())
        return;
    const int current = SSDBGrid4->acting_row();
    if (current < 0 || !asked(copy_description_question))
        return;
    const QString description = SSDBGrid4->cell(current, desc).trimmed();
    // Only the grid changes here, for every data row and over descriptions already typed; the
    // database follows with the next save.
    for (int r = 0; r < SSDBGrid4->data_row_count(); ++r)
        SSDBGrid4->set_cell(r, desc, description);
    SSDBGrid4->setCurrentCell(0, desc);
}

void own_documents_tab::choose_folder() {
    const QString folder = startup::browse_folder(this, startup::last_folder(), pick_folder_title);
    if (folder.isEmpty())
        return;
    startup::fix_path_letters(folder);
    // Kept so that the next folder dialog starts here.
    startup::last_folder() = folder;
    // Setting the text fires the textChanged handler, which lists the folder's files into File1_
    // for the import.
    FolderBrowser1->setText(folder);
}

void own_documents_tab::import_folder() {
    const QString folder = FolderBrowser1->text().trimmed();
    if (folder.isEmpty())
        return;
    // The question comes first even for an empty list, so the user sees the count of 0; a yes then
    // adds nothing.
    if (!asked(import_question(static_cast<int>(File1_.size()))) || File1_.isEmpty())
        return;
    std::vector<QStringList> rows;
    for (const QString& name : File1_) {
        const QString full = imported_path(folder, name);
        startup::fix_file_name_letters(full);
        // Imported rows have neither description nor position. own_row_refusal turns them down
        // until a description is filled in, and the save then gives them their positions.
        rows.push_back(document_cells(full, {}, -1));
    }
    SSDBGrid4->append_rows(std::move(rows));
    SSDBGrid4->setCurrentCell(0, path);
}

}  // namespace cartable::personal
