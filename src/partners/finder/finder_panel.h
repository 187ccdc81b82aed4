#pragma once

#include "partners/finder/person_search.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace ui {
class data_combo;
class date_box;
}

namespace partners::finder {

// Where the panel's drop-downs read their lists, each time they open.
struct panel_lists {
    std::function<std::vector<QStringList>(int list_code)> lookup;  // a lookup list's entries, one column
    std::function<std::vector<QStringList>()> index_types;          // the company's index names
    std::function<std::vector<QStringList>()> agents;               // code, kind, name
    std::function<std::vector<QStringList>()> parts;                // product code, name
    std::function<std::vector<QStringList>()> collections;          // number, name
    std::function<std::vector<QStringList>()> sexes;                // the natural panel's sexes
};

// Which person card the panel searches for: the natural-person panel has
// sex, first-name and occupation criteria and none for sector, activity,
// contact members or registration number.
enum class panel_kind { legal, natural };

// The search panel SSPanel5 of a person card: the criteria boxes (a box the
// kind has not is null), the
// has / has-not pairs (checking one unchecks the other), the "تا" buttons
// that copy a range's lower bound into its upper one, and the search, clear
// and collection buttons, which the card connects.
class finder_panel : public QWidget {
public:
    finder_panel(panel_lists lists, std::function<void(const QString&)> notice, panel_kind kind = panel_kind::legal,
                 QWidget* parent = nullptr);

    // The criteria as the boxes hold them.
    person_criteria criteria() const;
    // Every criterion emptied, the dates the empty date, the eight check
    // boxes unchecked; the product code kept.
    void clear();

    ui::data_combo *m_laghab, *m_tabag, *m_faliat = nullptr, *m_bakhsh = nullptr, *m_artabat, *m_city, *m_ostan, *file_mix_list,
        *person_sale_list1, *mmantageh1, *mnahiyeh1, *part_list, *mshakhes1, *mshakhes2;
    ui::data_combo *m_sex = nullptr, *m_shoghol = nullptr;  // natural only
    QLineEdit* m_name = nullptr;                            // natural only
    QLineEdit *m_family, *m_economy, *m_post_code, *m_e_mail, *m_internet, *m_tel, *m_nafar = nullptr, *m_mobile, *m_fax1,
        *m_fax2, *m_shenaseh, *m_sabat = nullptr, *m_shakhes1, *m_shakhes2, *m_shakhes3, *m_shakhes4, *m_address, *m_attach;
    QLineEdit *mpart_code, *mpart_name, *comment;
    ui::date_box *mdate1, *mdate2;
    // The date and the two index range buttons (the natural panel names the
    // index ones SSCommand7 and SSCommand8).
    QPushButton *SSCommand12, *SSCommand11, *SSCommand10;
    QCheckBox *only_fax, *notonly_fax, *only_mail, *notonly_mail, *ONLY_MOBILE, *notONLY_MOBILE, *m_active, *m_unactive;
    QPushButton *m_calc, *m_undo, *sendto;

    panel_kind kind() const { return kind_; }

private:
    panel_kind kind_;
    std::vector<ui::data_combo*> combos() const;
    std::vector<QLineEdit*> texts() const;
};

}  // namespace partners::finder
