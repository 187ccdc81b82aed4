#pragma once

#include "automation/item_views/item_dialog.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace imaging {
class image_view;
}

// The salary-slip view dabir_auto_sanad_fish: the slip's image (kind 14 of
// the item's sanad and radif), shown from its bytes at actual size, with
// zoom, print and a copy as ".tif", and the box "رويت شد" by which the
// recipient confirms the slip as seen. Opened by the cartable like the other
// item views; only the pending list's slip may be confirmed.
//
//     auto* view = new salary_slip_view(*find_view_row(QStringLiteral("dabir_auto_sanad_fish")));
namespace automation::item_views {

// The slip's image as stored; none when no row or an empty one.
std::optional<QByteArray> slip_image(db::connection& conn, const opened_item& item, int company);

// The confirmation, in one transaction: the inbox row answered ("رويت شد",
// the login date, the server's time, the user) while still pending, and the
// log row "رويت شد" " فيش حقوق " + " فرستاده شده از " + the sender. False
// (nothing written) when the row was answered meanwhile. Raises the
// database's error after rolling back.
bool confirm_slip_seen(db::connection& conn, const opened_item& item, const QString& reply);

inline const QString slip_seen_log_head = QStringLiteral(" فيش حقوق ");
inline const QString sent_from = QStringLiteral(" فرستاده شده از ");
inline const QString slip_not_seen = QStringLiteral(" رويت نشده است ....  ثبت امكان پذير نيست");
inline const QString slip_missing = QStringLiteral(" اطلاعاتي در بانك اطلاعاتي ذخيره نگرديده است ");
inline const QString slip_not_shown = QStringLiteral(" امكان نمايش تصوير وجود ندارد ");
inline const QString slip_seen_box = QStringLiteral("رويت شد");
inline const QString slip_tab_caption = QStringLiteral("تصوير فيش حقوق");

class salary_slip_view : public item_dialog {
public:
    explicit salary_slip_view(const view_row& row, db::connection* conn = nullptr,
                              browse::prompts ask = browse::prompts::standard(), QWidget* parent = nullptr);
    ~salary_slip_view() override;

    // The slip's bytes as stored (empty: none).
    const QByteArray& slip() const { return slip_; }

    QTabWidget* SSTab1 = nullptr;
    imaging::image_view* ImgEdit1 = nullptr;
    QPushButton* mzoom = nullptr;
    QPushButton* mprint = nullptr;
    QPushButton* picture_save = nullptr;
    QCheckBox* bayan = nullptr;
    QLineEdit* mpasokh = nullptr;  // hidden
    QPushButton* m_update = nullptr;

    void zoom();
    void print_slip();
    void copy_slip();
    void confirm();

private:
    void build();
    void load();

    QByteArray slip_;
};

}  // namespace automation::item_views
