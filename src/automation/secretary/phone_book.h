#pragma once

#include "platform/ui/browse/browse_controller.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <vector>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace db {
class connection;
}
namespace ui {
class background_work;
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
    ~phone_book() override;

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
    // The partners the list shows now, in their order (the list read whole first).
    std::vector<phone_partner> shown_partners() const;
    // Until the list being read beside the window is in (the window drawn
    // meanwhile, what the user types kept for after).
    void wait_for_list() const;

private:
    db::connection& conn() const;
    // Reads the list beside the window; it replaces the one shown when it is in.
    void start_list(int company, bool active_only, const QString& tabag, const QString& artabat);
    void fill_list(std::vector<phone_partner> rows, std::vector<QStringList> cells);
    void apply_letter();
    void clear_details();

    db::connection* conn_;
    browse::prompts ask_;
    std::vector<phone_partner> partners_;
    // The list's read; last, so that it stops before the grids its step fills go.
    std::unique_ptr<ui::background_work> listing_;
};

}  // namespace automation
