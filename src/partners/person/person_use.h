#pragma once

#include "partners/person/in_use.h"
#include "platform/db/record_stamp.h"
#include "schema/catalogue.h"

#include <QString>
#include <optional>
#include <vector>

namespace db {
class connection;
}

namespace partners {

// The places a partner's code may be used in, in the order they are asked:
// sales routes, invoices, commissions, discounts and prices, detail
// accounts, cash, store and letter documents, the secretary's day sheets,
// partner collections and lists, service documents, contracts and
// production programmes.
const std::vector<use_place>& person_use_places();

// The other programs' tables as far as the partner use check reads them:
// the referring columns, the kinds and the numbers the notices name. Their
// owners declare the rest.
void declare_person_use_tables(schema::catalogue& c);

// How a save writes one column of the partner's row: the control's text
// trimmed or as typed, a whole amount, a check box, or a fixed value (twenty
// blanks or the empty text) for a column the card has no control for.
enum class written { trimmed, as_typed, amount, checked, blanks, empty };
struct person_column {
    const char* column;
    const char* control = "";  // the card control the value comes from
    written how = written::trimmed;
};

// What sets a kind of partner apart in the shared card logic.
struct person_family {
    int no_person = 2;
    QString log_text;                 // the action-log description, before the code
    std::vector<int> picture_kinds;   // pictures rows kept for the partner
    int history_kind = 14;            // file_sanad_save rows
    int attachment_kind = 12;         // data_public rows
    const std::vector<use_place>* places = nullptr;
    int signature_kind = 7;           // pictures rows of the two authorised signatures
    // The columns of the row a save writes besides the shared ones, the
    // code, the date, the family name's first letter, the company and the
    // kind.
    const std::vector<person_column>* columns = nullptr;
    // People have a first name beside the family name: either one is enough,
    // and two partners count as one name when the two names joined without a
    // separator agree. Their national id is unique among people and their
    // economic code among all partners.
    bool first_names = false;
    // Organisations keep contact members.
    bool members = true;
    int page_kind = 71;               // pictures rows of the scanned pages
};
const person_family& legal_persons();
// The columns both person cards write, and the legal-person card's own.
const std::vector<person_column>& shared_person_columns();
const std::vector<person_column>& legal_person_columns();

// The partner card's own tables: the person, its phones, members, products
// and index values, its pictures and attached files, and the lists and
// settings the card reads.
void declare_person_card_tables(schema::catalogue& c);

// The numeric value of a code ("00012" is 12); 0 for an empty code or one
// that is not all digits.
qint64 person_code_value(const QString& code);

// The first use of the code, as the notice to show; none when it is used
// nowhere. Writes nothing.
std::optional<use_found> person_in_use(db::connection& conn, const person_family& family, const QString& code,
                                       int company);

// Deletes the partner of `code` (blanks trimmed) with its phones, members,
// index values, products, pictures, save history and attached files, stamps
// the partner lists as changed and writes the action-log row, all in one
// transaction under the write lock. The use check runs again inside it, so a
// document saved since the first check keeps its partner: the use found is
// returned then and nothing is deleted. With `read`, the stamp of the
// partner's stored rows as the card read them (person_stamp_reads): a
// partner changed or deleted since is not deleted, and `found` says which.
// A database error rolls everything back and is raised to the caller.
std::optional<use_found> delete_person(db::connection& conn, const person_family& family, const QString& code,
                                       int company, const db::record_stamp& read = {},
                                       db::stamp_check* found = nullptr);

// The partner of the family to show after deleting `deleted`: the first one
// whose code sorts after it as text, else the one with the greatest code;
// none when the family has no partner left.
std::optional<QString> person_after_delete(db::connection& conn, const person_family& family,
                                           const QString& deleted, int company);

inline const QString delete_question = QStringLiteral(" اطلاعات بطور كامل حذف ميگردد ..... ادامه");

}  // namespace partners
