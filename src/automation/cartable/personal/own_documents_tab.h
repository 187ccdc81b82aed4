#pragma once

#include "platform/ui/browse/browse_controller.h"

#include <QStringList>
#include <QWidget>
#include <memory>

class QLineEdit;
class QPushButton;

namespace db {
class connection;
}
namespace ui {
class item_grid;
}
namespace automation::attachments {
class view_attachments;
}

namespace cartable::personal {

// The cartable's own-documents page: the user's files listed with their
// descriptions; a row's buttons store its file in the database, delete it
// (the later ones move up), copy it out into a folder and open it; beside the
// grid the save of the whole list, the description copied to every row, and
// a folder whose files are put into the list in one step. Each row keeps the
// position it was read or stored with, so its buttons never reach another
// row's file.
class own_documents_tab : public QWidget {
public:
    own_documents_tab(db::connection* conn, browse::prompts ask, QWidget* parent = nullptr);
    ~own_documents_tab() override;

    void load();

    // The grid's columns.
    enum column { seek, path, desc, save, remove, antaghal, run, radif, columns };

    ui::item_grid* SSDBGrid4;
    QPushButton* m_update2;
    QPushButton* SSDBCommand1;
    QLineEdit* FolderBrowser1;
    QPushButton* mfind_folder;
    QPushButton* SSDBCommand3;
    // The files of the folder named in FolderBrowser1.
    const QStringList& folder_list() const { return File1_; }

    // The buttons' work, by grid row where a row's.
    void choose_file(int row);
    void store_row(int row);
    void delete_row(int row);
    void copy_row(int row);
    void run_row(int row);
    void save_all();
    void copy_description();
    void choose_folder();
    void import_folder();

private:
    db::connection& conn() const;
    void fill();
    void button(int row, int column);
    int row_radif(int row) const;  // -1 for a row without a stored file
    void refuse(const QString& text);
    bool asked(const QString& question);

    db::connection* conn_;
    browse::prompts ask_;
    std::unique_ptr<automation::attachments::view_attachments> files_;
    QStringList File1_;
};

}  // namespace cartable::personal
