#pragma once

#include "platform/report/layout.h"
#include "platform/report/row_table.h"

#include <QDialog>
#include <QString>
#include <QStringList>

class QPlainTextEdit;
class QPushButton;

namespace db {
class connection;
}

// The printed lists of the person cards: sixteen lists that differ only in
// the column groups the list tab's boxes choose, the phone list, the notes
// list and the address labels, each under its own layout file name, with the
// comment line the user edits before every print.
namespace partners {

class person_card;

// The four optional column groups of a person list: e-mail and site (E),
// post code and address (P), city and province (C), the classes (T).
struct column_groups {
    bool e = false, p = false, c = false, t = false;
    bool operator==(const column_groups&) const = default;
};

// The numbered lists and the groups each prints: one table for both cards.
// A number outside 1 to 16 has no groups.
column_groups groups_of_list(int number);
// The list that prints these groups.
int list_number(column_groups groups);

// What sets one card's reports apart from the other's.
struct person_report_kind {
    QString stem;             // the stem of the layout names: "file_unreal", "file_real"
    QString window;           // the card that prints them
    QString title;            // the title box of the page header
    QString preview_caption;  // every preview window's caption
    QString comment_form;     // the comment dialog's name and caption
    QString comment_caption;
    bool natural = false;     // first and family name columns, the occupation in the class group
};
const person_report_kind& legal_reports();
const person_report_kind& natural_reports();

// "file_unreal7_REP", "file_real_tel_REP" ...
QString list_layout_name(const person_report_kind& kind, int number);
QString phone_layout_name(const person_report_kind& kind);
QString notes_layout_name(const person_report_kind& kind);
QString label_layout_name(const person_report_kind& kind);

// The built-in layouts.
report::layout person_list_layout(const person_report_kind& kind, int number);
report::layout person_phone_layout(const person_report_kind& kind);
report::layout person_notes_layout(const person_report_kind& kind);
report::layout person_label_layout(const person_report_kind& kind);

// The rows the reports print: the company's persons of these codes, in the
// codes' order, with every column the layouts name, the fax text "fax"
// (prefix, " - ", number, " , ", extension, as stored) and the phone text
// "tel" (each phone row's place, "=" and number, one after another). Two
// reads of the company's rows, whatever the number of codes.
report::row_table person_report_rows(db::connection& conn, int company, const QStringList& codes);

// The codes of the card's list as its grid shows them: in its order,
// without the rows its filter hides.
QStringList shown_codes(const person_card& card);

// The comment dialog: the comment in Text1; `ok` keeps the edit, `anseraf`
// and Esc leave the comment as it was.
class report_comment_dialog : public QDialog {
public:
    report_comment_dialog(const person_report_kind& kind, const QString& comment, QWidget* parent = nullptr);
    // The comment after the dialog: the edit when kept, else the former text.
    QString comment() const;

    QPlainTextEdit* Text1;
    QPushButton* ok;
    QPushButton* anseraf;

private:
    QString former_;
};

// Registers the layouts of both cards, their print builders and the comment
// asked before each print.
void register_person_reports();

}  // namespace partners
