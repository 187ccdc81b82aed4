/*
 * One dialog class serves as folder, picture and XML picker, with the kind deciding which lists
 * exist and what OK stores. Drive, folder and pattern choices all end in open_folder or
 * set_pattern, which point the lists at the new place. Results and the last place go into one
 * shared state: OK writes the chosen folder or file, and closing a file picker stores where it
 * stood, so the next picker opens there.
 */
#include "tools/dialogs/pickers.h"

#include "platform/ui/escape_close.h"
#include "startup/forms/dialogs.h"
#include "startup/login_state.h"
#include "tools/dialogs/notes.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

namespace tools {

// Shared by all three kinds and kept while the program runs, so a folder chosen in one kind is
// where another starts.
picker_values& picker_state() {
    static picker_values v;
    return v;
}

// Adds a slash only when the folder does not end in one: "C:/" and "a.bmp" give "C:/a.bmp",
// "C:/pics" and "a.bmp" give "C:/pics/a.bmp".
QString path_in_folder(const QString& folder, const QString& name) {
    if (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

file_picker::file_picker(picker_kind kind, QWidget* parent) : QDialog(parent), kind_(kind) {
    setObjectName(kind == picker_kind::folder ? QStringLiteral("find_dir")
                  : kind == picker_kind::picture ? QStringLiteral("find_file")
                                                 : QStringLiteral("find_file_xml"));
    setWindowTitle(kind == picker_kind::folder ? QStringLiteral("انتخاب مسير") : QStringLiteral("انتخاب فايل"));
    setLayoutDirection(Qt::RightToLeft);
    startup::dialog_answer() = 0;

    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("SSFrame1"));
    auto* lists = new QVBoxLayout(frame);
    Drive1 = new QComboBox(frame);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    for (const QFileInfo& d : QDir::drives())
        Drive1->addItem(d.absolutePath());
    lists->addWidget(Drive1);
    dirs_ = new QFileSystemModel(this);
    // NoDot hides "." but leaves "..", which is the way up to the parent folder.
    dirs_->setFilter(QDir::AllDirs | QDir::NoDot);
    Dir1 = new QListView(frame);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Dir1->setModel(dirs_);
    lists->addWidget(Dir1);
    // The file list, its model and the pattern box are made for the file kinds alone; code shared
    // with the folder kind has to test for them before use.
    if (kind != picker_kind::folder) {
        files_ = new QFileSystemModel(this);
        files_->setFilter(QDir::Files);
        // Files that miss the pattern are hidden instead of shown greyed out.
        files_->setNameFilterDisables(false);
        File1 = new QListView(frame);
        File1->setObjectName(QStringLiteral("File1"));
        File1->setModel(files_);
        lists->addWidget(File1);
        Combo1 = new QComboBox(frame);
        Combo1->setObjectName(QStringLiteral("Combo1"));
        Combo1->setEditable(true);
        lists->addWidget(Combo1);
        // Fires for typed text as well as for an entry picked from the list, so both refilter the
        // files.
        QObject::connect(Combo1, &QComboBox::editTextChanged, this, [this](const QString& p) { set_pattern(p); });
        if (kind == picker_kind::picture)
            QObject::connect(File1, &QListView::doubleClicked, this, [this] { press_ok(); });
    }
    ok = new QPushButton(QStringLiteral("تاييد"), this);
    ok->setObjectName(QStringLiteral("ok"));
    ansaraf = new QPushButton(QStringLiteral("انصراف"), this);
    ansaraf->setObjectName(QStringLiteral("ansaraf"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(ansaraf);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);

    // activated comes from the user's choice only, so setting the drive from code further down
    // changes the shown text without opening that drive's root.
    QObject::connect(Drive1, &QComboBox::activated, this, [this](int i) {
        const QString drive = Drive1->itemText(i);
        if (!QDir(drive).isReadable()) {
            startup::show_notice(QStringLiteral(" درايو قابل دسترس نيست "));
            return;
        }
        open_folder(drive);
    });
    // The path of the ".." entry still ends in "..", and cleanPath resolves it: "C:/a/b/.."
    // becomes "C:/a".
    QObject::connect(Dir1, &QListView::doubleClicked, this,
                     [this](const QModelIndex& index) { open_folder(QDir::cleanPath(dirs_->filePath(index))); });
    QObject::connect(ok, &QPushButton::clicked, this, [this] { press_ok(); });
    QObject::connect(ansaraf, &QPushButton::clicked, this, [this] { close(); });
    ui::install_escape_close(this);

    // Where the last picker left off; a place that is gone is passed over.
    const picker_values& v = picker_state();
    // The current directory goes first as the fallback; a remembered folder that still exists then
    // replaces it.
    open_folder(QDir::currentPath());
    if (!v.picker_drive.isEmpty() && QDir(v.picker_drive).exists())
        Drive1->setCurrentText(v.picker_drive);
    if (!v.picker_folder.isEmpty() && QDir(v.picker_folder).exists())
        open_folder(v.picker_folder);
    if (Combo1) {
        if (kind == picker_kind::picture) {
            Combo1->addItems({QStringLiteral("*.AWD"), QStringLiteral("*.BMP"), QStringLiteral("*.DCX"),
                              QStringLiteral("*.JPG"), QStringLiteral("*.PCX"), QStringLiteral("*.TIFF"),
                              QStringLiteral("*.XIF"), QStringLiteral("*.GIF"), QStringLiteral("*.WIFF")});
            Combo1->setEditText(v.picker_pattern.isEmpty() ? QStringLiteral("*.BMP") : v.picker_pattern);
        } else {
            Combo1->addItem(QStringLiteral("*.XML"));
            Combo1->setEditText(QStringLiteral("*.XML"));
        }
        // Applied directly because setting a text equal to the present one sends no change signal.
        set_pattern(Combo1->currentText());
    }
    adjustSize();
    place_note_window(this, 3);
}

file_picker::~file_picker() = default;

// Keeps folder_ and both lists on the same folder. press_ok builds the file's path from folder_,
// so a list moved by other means would give a wrong path.
void file_picker::open_folder(const QString& folder) {
    folder_ = folder;
    Dir1->setRootIndex(dirs_->setRootPath(folder));
    if (files_)
        File1->setRootIndex(files_->setRootPath(folder));
}

// Several patterns can be joined by semicolons: "*.BMP;*.GIF" makes two filters. An empty text
// makes none, and all files show.
void file_picker::set_pattern(const QString& pattern) {
    if (!files_)
        return;
    // Patterns are matched without regard to letter case, as the drives of
    // the workstations the names come from do.
    files_->setNameFilters(pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts));
}

void file_picker::press_ok() {
    picker_values& v = picker_state();
    if (kind_ == picker_kind::folder) {
        v.picker_folder = folder_;
    } else {
        // A list can have a current entry that is not selected, so both are checked. Without a
        // selected file the stored choice becomes empty, which also clears an earlier one, and the
        // dialog closes all the same.
        const QModelIndex chosen = File1->currentIndex();
        v.chosen_file = chosen.isValid() && File1->selectionModel()->isSelected(chosen)
                            ? path_in_folder(folder_, files_->fileName(chosen))
                            : QString();
    }
    close();
}

void file_picker::remember() {
    // The folder kind stores its folder in press_ok alone, so cancelling it leaves the remembered
    // one unchanged; it has no pattern box to read either. The flag lets only the first call
    // store.
    if (remembered_ || kind_ == picker_kind::folder)
        return;
    remembered_ = true;
    picker_values& v = picker_state();
    v.picker_drive = Drive1->currentText();
    v.picker_folder = folder_;
    v.picker_pattern = Combo1->currentText();
}

// Every close of a file picker (OK, Cancel, Esc, the close box) remembers
// its drive, folder and pattern.
void file_picker::done(int r) {
    // Stored first, because QDialog::done sends the finished signal and whoever listens should
    // find the new state.
    remember();
    QDialog::done(r);
}

}  // namespace tools
