#pragma once

#include "platform/imaging/image_pane.h"
#include "platform/imaging/page_series.h"
#include "platform/ui/browse/browse_controller.h"

#include <QWidget>
#include <functional>

class QLineEdit;
class QPushButton;

namespace db {
class connection;
}

namespace partners {

// The picture tab of a person card: the person's numbered pages of scanned
// documents (kind 71 for legal, 70 for natural persons), one at a time,
// with previous and next, storing the shown image as a new page or over
// the shown one, deleting a page (the later ones move down) and the page
// counter "2 از 5". The pages belong to the person's code read as a
// number; a code of value 0 keeps none.
//
//     pages = new person_pages(71, [this]() -> db::connection& { return conn(); }, ask_, tabs);
//     pages->open_for(loaded_serial());   // when the tab is chosen
class person_pages : public QWidget {
public:
    person_pages(int kind, std::function<db::connection&()> conn, browse::prompts ask, QWidget* parent = nullptr);

    // The tab chosen for the person of `code`: page 1 and the counter, unless
    // the page shown was just saved for this same person.
    void open_for(const QString& code);
    void next_page();
    void previous_page();
    void store();
    void remove();

    // The person shown as the card read it: every page write is held
    // against the person and its pages under the pages' lock, in the trip
    // that takes it, and hands the stamp as written back, so that the card's
    // next save is not refused for the page stored here. A write over a
    // person or pages another workstation or a sibling program changed since
    // writes nothing and keeps the view: a page is never named by a number a
    // delete elsewhere moved.
    imaging::page_record record;

    int shown_page() const { return shown_page_; }
    int pages_stored() const { return pages_stored_; }
    const QString& pages_code() const { return pages_code_; }

    imaging::image_pane* pane;
    imaging::image_view* ImgEdit3;
    QLineEdit* picture_situation;
    QPushButton *picture_pre, *picture_next, *picture_save, *picture_delete;

private:
    int company() const;
    qint64 number() const;
    imaging::page_owner owner() const;
    // A change of the pages held against the stamp; false when refused, the
    // pages then read again if the user wants (`show`, a delete: the page
    // now under the number shown in the view, the delete's sentence asked).
    bool held(const std::function<void(imaging::page_guard*)>& change, bool show);
    void show_counter(int page);
    void recount();

    int kind_;
    std::function<db::connection&()> conn_;
    browse::prompts ask_;
    QString code_;
    int shown_page_ = 0;
    int pages_stored_ = 0;
    QString pages_code_;
};

inline const QString new_page_question =
    QStringLiteral(" در صورت تمايل به ذخيره تصوير فوق به عنوان تصوير جديد كليد تاييد را بزنيد ");
inline const QString replace_page_question =
    QStringLiteral(" در صورت تمايل به ذخيره تصوير فوق بر روي تصوير قبلي و حذف تصوير قبلي كليد تاييد را بزنيد ");
inline const QString delete_page_question = QStringLiteral(" در صورت تمايل به حذف تصوير فوق ... كليد تاييد را بزنيد ");
inline const QString page_deleted_notice = QStringLiteral(" حذف شد ");
inline const QString no_pages_left = QStringLiteral(" 0 , 0 ");

}  // namespace partners
