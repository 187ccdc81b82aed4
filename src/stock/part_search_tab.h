#pragma once

#include "stock/part_search.h"

#include <QWidget>
#include <functional>
#include <vector>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace ui {
class data_combo;
class date_box;
}

namespace stock {
class number_box;

// The search tab of the part editor: the criteria, the search, clear and
// part-set buttons, and the "to" buttons that copy a range's start into
// its end.
class part_search_tab : public QWidget {
public:
    using list_source = std::function<std::vector<QStringList>(int list_code)>;
    // `lists` gives the entries of a lookup list; `notice` shows a notice.
    part_search_tab(list_source lists, std::function<void(const QString&)> notice, QWidget* parent = nullptr);

    // What the boxes hold, as criteria.
    part_criteria criteria() const;
    // Empties the boxes and unticks the usage, active and tax boxes; the
    // inactive, service and identifier boxes keep their state.
    void clear();

    QLineEdit *mnumber1, *mname1, *mfanni1, *mbarcode1, *mnumber_latin1, *mname_latin1, *mtarif, *miran_code1;
    ui::data_combo *mtabag1, *mband_1, *mband_2, *mband_3, *munit_1, *mcountry1, *mshakhes1;
    number_box *mstandard1, *mstandard2, *mprice1, *mprice2, *mmin_inv1, *mmin_inv2, *mmax_inv1, *mmax_inv2;
    number_box *mlimit_inv1, *mlimit_inv2, *morder_inv1, *morder_inv2;
    ui::date_box *mdate1, *mdate2;
    // The usage boxes: raw materials, sale, purchase, assets, store, product.
    QCheckBox* usage[6];
    QCheckBox *mactive1, *mun_active1, *mkhadamat1, *marzesh1, *with_shenaseh, *without_shenaseh;
    QPushButton *m_calc, *m_undo, *sendto;
    // The "to" buttons, in the order of their ranges: standard price, sale
    // price, minimum and maximum stock, reorder point, order quantity, date.
    QPushButton* to_buttons[7];

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(const QString&)> notice_;
};

}  // namespace stock

namespace stock {
// Leaving `box` with a text the shared free-text check refuses shows its
// notice and keeps the focus in the box.
void install_free_text_check(QLineEdit* box, std::function<void(const QString&)> notice);
}  // namespace stock
