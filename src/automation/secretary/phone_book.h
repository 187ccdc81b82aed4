#pragma once

#include "platform/ui/browse/browse_controller.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <vector>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace db {
class connection;
}
namespace ui {
class item_grid;
}

namespace automation {

// One partner of the phone book's list.
struct phone_partner {
    QString serial;
    QString name;  // family, name and title joined by single blanks
    int no_person = 0;
    QString char_name;
};

// The letter bar: "همه" and then the 33 letters.
const QStringList& phone_book_letters();
// Whether a partner indexed under `char_name` belongs under the bar's row
// `letter`. The kaf and yeh rows take both written forms of their letter,
// since names are typed with either keyboard layout.
bool letter_matches(const QString& letter, const QString& char_name);

// The partners of the company ordered by their joined name: all of them, or
// after a class or relation choice only the active ones with that class
// and relation (an empty one does not narrow).
std::vector<phone_partner> read_phone_partners(db::connection& conn, int company, bool active_only,
                                               const QString& tabag = {}, const QString& artabat = {});

// The phone book: the partner list with its letter bar and the current
// partner's address, phones and members.
class phone_book : public QWidget {
public:
    explicit phone_book(db::connection* conn = nullptr, browse::prompts ask = browse::prompts::standard(),
                        QWidget* parent = nullptr);

    ui::item_grid* SSDBGrid1;
    QListWidget* SSDBGrid4;
    ui::item_grid* ssdbgrid2;
    ui::item_grid* SSDBGrid3;
    QLineEdit *maddress, *mcity, *mpost_code, *minternet, *me_mail, *mattach;
    QComboBox *mtabag, *martabat;
    QPushButton* m_person;

    void choose_letter(const QString& letter);
    // Reads the list again from the chosen class and relation.
    void reread();
    void show_partner(int row);
    void show_partner_card();
    // The partners the list shows now, in their order.
    std::vector<phone_partner> shown_partners() const;

private:
    db::connection& conn() const;
    void fill_list(std::vector<phone_partner> rows);
    void apply_letter();
    void clear_details();

    db::connection* conn_;
    browse::prompts ask_;
    std::vector<phone_partner> partners_;
};

}  // namespace automation
