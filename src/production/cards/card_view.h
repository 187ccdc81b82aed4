#pragma once

#include "platform/ui/browse/browse_controller.h"

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace ui {
class date_box;
}

namespace production {

// The production card view `tolid_generate_view`: the header of the card
// `tolid_serial_to_show` names by its serial, or else of the card numbered
// `tolid_to_show` (read once, when the window is made), read-only,
// for a user looking at the store issue note made from it. Names stand where
// the card form shows a code with its name; the card's work-in-process
// percentage, programme and stage are not shown. A number naming no card
// gives the empty screen.
class tolid_generate_view : public QWidget {
public:
    explicit tolid_generate_view(db::connection* conn = nullptr, browse::prompts ask = browse::prompts::standard(),
                                 QWidget* parent = nullptr);

    QTabWidget* SSTab1 = nullptr;
    QLineEdit *mserial = nullptr, *mtolid = nullptr, *mquantity = nullptr, *mpert = nullptr;
    QLineEdit *part_list = nullptr, *stock_list = nullptr, *stock_pert_list = nullptr, *center_list = nullptr,
              *projeh_list = nullptr, *machine_list = nullptr, *gharar_list = nullptr;
    QLineEdit *mlot_number = nullptr, *mdescription = nullptr, *mdarsad = nullptr, *mstandard = nullptr,
              *mtamam = nullptr;
    QPlainTextEdit* Mattach = nullptr;
    ui::date_box *MDATE = nullptr, *mexpire_date = nullptr;
    QCheckBox *mbatel = nullptr, *mcontrol_green = nullptr, *mcontrol_red = nullptr, *Check1 = nullptr,
              *Check2 = nullptr;
    QPushButton* final = nullptr;
    bool card_final = false;  // what the finalise button's picture shows

private:
    void build();
    // The card of `serial`, else (0) the card numbered `number`.
    void load(qint64 serial, qint64 number);
    void show_empty();

    db::connection* conn_;
    browse::prompts ask_;
};

}  // namespace production
