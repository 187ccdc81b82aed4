#pragma once

#include "platform/attachments/attachment_texts.h"
#include "platform/attachments/stored_files.h"
#include "platform/imaging/page_series.h"
#include "platform/ui/browse/browse_controller.h"

#include <QObject>
#include <QStringList>
#include <functional>
#include <vector>

class QWidget;

namespace db {
class connection;
}
namespace ui {
class item_grid;
}

namespace partners {

// The files of any kind attached to a person (data_public rows of the
// card's kind under the person's numeric code, numbered from 0 in radif),
// and what the grid's row buttons do with them.

// The refusal of a path a row is to store, in the order the checks run:
// no path, no readable file there (a folder ending in "\" or "/" passes
// when it holds a visible file), a folder rather than a file, a path too
// long for its column. Empty when the path names a file to store.
QString stored_path_refusal(const QString& path);

// The radif a grid row stores under: the one it shows, else its own
// position unless another row holds that, else one above the greatest.
// `row_radif` holds a radif per grid row, -1 for a row without a file.
int radif_for_row(const std::vector<int>& row_radif, int row);

// The attachments grid of a person card ("ضمائم"): its columns "جستجو",
// "مسير", "توضيحات" and the buttons that store a row's file, delete it
// (the later files move down), copy it into a folder and open it. The
// person is the one last loaded; a store or a delete with its renumbering
// is one transaction with the bytes bound. Files opened here are written to
// a private folder removed with the card.
//
//     attachments = new person_attachments(SSDBGrid10, 12, conn_fn, ask_, this);
//     attachments->show(loaded_serial_, record.attachment_radif, record.attachments);
class person_attachments : public QObject {
public:
    person_attachments(ui::item_grid* grid, int kind, std::function<db::connection&()> conn, browse::prompts ask,
                       QWidget* card);

    // The files of the person of `code`, as loaded: their radifs and their
    // path and description, then empty rows up to twenty.
    void show(const QString& code, const std::vector<int>& radif, const std::vector<QStringList>& files);
    // No person: the grid emptied.
    void clear();
    // The action of "جستجو": the path it gives goes into the row's path cell
    // as it is. Without one the column does nothing.
    void set_seek(std::function<QString()> seek) { seek_ = std::move(seek); }
    // The radif of each row holding a stored file, in grid order.
    std::vector<int> stored_radif() const;

    // The row buttons, by grid row.
    void seek(int row);
    void choose_file(int row);
    void store(int row);
    void remove(int row);
    void copy_out(int row);
    void run(int row);

    // Asked before a stored file that is a program is opened.
    attachments::program_question program_question;
    // The person shown as the card read it: a file stored or deleted is
    // held against the person and its files (by the digest of their bytes)
    // as the card read them, so that a row is never taken for a file another
    // workstation put or removed there since.
    imaging::page_record record;

private:
    imaging::page_owner owner() const;
    void button(int row, int column);
    int radif_at(int row) const;  // -1 for a row without a stored file
    void reload();
    QString cell(int row, const char* field) const;

    ui::item_grid* grid_;
    int kind_;
    std::function<db::connection&()> conn_;
    browse::prompts ask_;
    QWidget* card_;
    std::function<QString()> seek_;
    QString code_;
    std::vector<int> row_radif_;
    attachments::work_folder work_;
};

inline const QString no_path_notice = QStringLiteral(" مسير مشخص نشده است ....  ");
inline const QString wrong_path_notice = QStringLiteral("  مسير بطور صحيح مشخص نشده است ....  ");
inline const QString choose_a_file_notice = QStringLiteral("  لطفا فايلي را مشخص نماييد ....  ");
inline const QString delete_file_question = QStringLiteral(" آيا شما مطمئن هستيد ..... ادامه");
inline const QString file_dialog_title = QStringLiteral("لطفا يک فايل انتخاب کنيد");
using attachments::copied_notice;
using attachments::copy_failed_notice;
using attachments::copy_folder_title;
using attachments::no_export_folder_notice;
using attachments::nothing_stored_notice;
// The rows an emptied grid offers after its last file was deleted.
constexpr int rows_after_last_delete = 10;

}  // namespace partners
