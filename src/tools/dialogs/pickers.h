#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QFileSystemModel;
class QListView;
class QPushButton;

// The folder picker find_dir and the file pickers find_file (pictures) and
// find_file_xml, over Qt's file-system model. They answer in shared values
// and remember the drive, folder and pattern a file picker last showed.
namespace tools {

struct picker_values {
    QString chosen_file;
    QString picker_folder;
    QString picker_drive;
    QString picker_pattern;
};
picker_values& picker_state();

enum class picker_kind { folder, picture, xml };

class file_picker : public QDialog {
public:
    explicit file_picker(picker_kind kind, QWidget* parent = nullptr);
    ~file_picker() override;

    QComboBox* Drive1;
    QListView* Dir1;
    QListView* File1 = nullptr;
    QComboBox* Combo1 = nullptr;
    QPushButton* ok;
    QPushButton* ansaraf;

    // The folder the folder list stands in (opened with a double-click).
    QString current_folder() const { return folder_; }
    void open_folder(const QString& folder);
    void set_pattern(const QString& pattern);
    void press_ok();

protected:
    void done(int r) override;

private:
    void remember();
    picker_kind kind_;
    QString folder_;
    QFileSystemModel* dirs_;
    QFileSystemModel* files_ = nullptr;
    bool remembered_ = false;
};

// A path in a folder: the folder, one separator unless it ends with one,
// and the name.
QString path_in_folder(const QString& folder, const QString& name);

}  // namespace tools
