#pragma once

#include "automation/workflow/workflow_send.h"
#include "platform/db/decimal.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace db {
class connection;
}

// What the request sheets decide and write, without their widgets: the
// checks of each page in their order, the sentence a request is sent with,
// and the rows a send writes. Each send is one transaction under the send's
// lock (automation::workflow), its numbers taken inside it.
namespace cartable::requests {

// The pages of SSTab2, in their order.
enum class page { leave, advance, loan, free_request, mission, money, goods, purchase };
constexpr int page_count = 8;

// A refused send: the notice, and the control (objectName) that takes the
// focus; empty leaves the focus where it is.
struct refusal {
    QString text;
    QString focus;
};

// The number a text begins with, as the boxes count it: the grouping
// dropped ("1,250" is 1250), leading blanks skipped, then digits with at
// most one point; 0 when it begins otherwise.
db::decimal leading_number(const QString& text);
// The refusal of a typed quantity: its grouping read whole only when well
// formed ("1,250"); any other "," ("12,50", "0,5", "1,2,3", "1.250,5") is
// refused with the invalid-entry notice rather than read as other digits.
// Empty when it is taken.
QString quantity_refusal(const QString& text);
// A money box's amount: the grouping removed, taken to the nearest whole
// number (halves away from zero); an empty box is 0.
db::decimal whole_amount(const QString& text);
// The amount as a money box shows it when left: "###,###" (empty for 0 ...
// as the box shows nothing for an empty text).
QString grouped_amount(const QString& text);

// What every page sends with: the subject, the recipient grid's rows as
// typed and the paths of the attached-file grid.
struct shared_fields {
    QString subject;
    std::vector<automation::workflow::recipient_row> recipients;
    QStringList paths;
};

// The fields of the personnel pages (leave, advance, loan, mission); a page
// leaves the boxes it does not have empty.
struct personnel_fields {
    QString person, name, kind;
    QString day, clock, minute;
    QString date1, date2;
    QString money, agsat;
    QString attach;
};

// The money page.
struct money_fields {
    QString money;                       // the amount box's text
    QString center_name, projeh_name, gharar_number;  // the boxes' texts
    QString center_code, projeh_code;    // the codes of the rows chosen
    QString attach;
};

// The free request page.
struct free_fields {
    QString text;
};

// The checks of a page in their order; none when it may be sent.
std::optional<refusal> check_personnel(page p, const personnel_fields& f, const shared_fields& s);
std::optional<refusal> check_money(const money_fields& f, const shared_fields& s);
std::optional<refusal> check_free(const free_fields& f, const shared_fields& s);
// The free request's checks of its attached files (a path that names
// nothing, a path ending in a folder separator), row by row from the first.
std::optional<refusal> check_paths(const QStringList& paths);

// The sentence of a personnel or money request (without the free text).
QString personnel_sentence(page p, const personnel_fields& f);
QString money_sentence(const money_fields& f, const QString& user);
// The question shown before the send.
QString personnel_confirmation(page p, const personnel_fields& f);
QString money_confirmation(const money_fields& f, const QString& user);

// A text too long for its column (the catalogue's size check), or none.
std::optional<refusal> personnel_too_long(page p, const personnel_fields& f, const shared_fields& s);
std::optional<refusal> money_too_long(const money_fields& f, const shared_fields& s);
std::optional<refusal> free_too_long(const free_fields& f, const shared_fields& s);

// The sends; each raises the database's error after rolling back. `files`
// are the attached files read before (automation::workflow::read_files).
// `member_person` is the personnel number of the user's automation row (the
// money request's log names it).
automation::workflow::sent_item send_personnel(db::connection& conn, page p, const personnel_fields& f,
                                               const shared_fields& s,
                                               std::vector<automation::workflow::attached_file> files);
automation::workflow::sent_item send_money(db::connection& conn, const money_fields& f, const shared_fields& s,
                                           const QString& member_person,
                                           std::vector<automation::workflow::attached_file> files);
automation::workflow::sent_item send_free(db::connection& conn, const free_fields& f, const shared_fields& s,
                                          std::vector<automation::workflow::attached_file> files);

// --- goods and purchase requests -------------------------------------------

// A line of a request grid, its cells as typed.
struct request_line {
    QString part, part_name, quantity, center, projeh, gharar, description;
};
struct goods_fields {
    QString unit, person, attach;
    std::vector<request_line> lines;
};
// Whether every line must name a centre, a project, a contract.
struct line_flags {
    bool center = false, projeh = false, gharar = false;
};

// The company's flags of the kind's settings (stock_setup or kharid_setup);
// a missing row is made with the company alone first, so its flags take
// their defaults.
line_flags read_line_flags(db::connection& conn, int company, page p);

// The checks of a goods (page::goods) or purchase (page::purchase) request
// in their order; the part and contract tests read the company's parts and
// contracts.
std::optional<refusal> check_goods(db::connection& conn, int company, page p, const goods_fields& f,
                                   const line_flags& flags, const shared_fields& s);
std::optional<refusal> goods_too_long(page p, const goods_fields& f, const shared_fields& s);

// Writes the request with its lines, its save history, the referrals of
// kind 20 or 23 and the area's log row, in one transaction; returns the
// request's number.
struct sent_request {
    qint64 serial = 0;
    std::vector<qint64> inbox;
};
sent_request send_goods(db::connection& conn, page p, const goods_fields& f, const shared_fields& s);

// The tables of the personnel, money and free requests.
struct personnel_kind {
    QString table;        // the request table; empty for the free request
    QString kind_column;  // mor, mos, vam, mar
    QString word;         // " درخواست مرخصي " ...
    QString log;          // " فرم ثبت درخواست مرخصي كد پرسنلي " ...
};
const personnel_kind& kind_of(page p);

}  // namespace cartable::requests
