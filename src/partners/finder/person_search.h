#pragma once

#include <functional>
#include <utility>

#include "platform/db/dialect.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

namespace db {
class connection;
class row_set;
}

// The partner finder: the criteria of a person card's search panel, the one
// statement they become over `file_person`, the list's columns and rows,
// and the bulk actions on the listed persons. Both person cards use it;
// each passes its own kind of person (`no_person`).
namespace partners::finder {

// One index criterion: the index's name and the value's range. Values
// compare as text.
struct index_range {
    QString name, from, to;
};

// The criteria as typed (the statement trims them); an empty text takes no
// part. `part` is the code of the product picked, `sale_agent` the agent's
// code and `collection` the collection's number as their lists give them.
struct person_criteria {
    QString laghab, tabag, bakhsh, family, nafar, artabat, economy, post_code, e_mail, internet, city, ostan, address,
        attach;
    bool only_inactive = false, only_active = false;
    index_range index1, index2;
    bool has_fax = false, has_mail = false;
    QString faliat;
    bool has_mobile = false, no_fax = false, no_mail = false, no_mobile = false;
    QString mobile, fax1, fax2, sabat, tel, part, mantageh, nahiyeh, sale_agent, shenaseh, date_from, date_to,
        collection;
    // The natural persons' own: sex (equal), first name (contains), occupation.
    QString sex, name, shoghol;
};

// The kind of person (`no_person`) the natural-person card keeps; its
// search joins its conditions in its own order.
constexpr int natural_person = 1;

// How many index columns the list carries.
constexpr int index_columns = 30;

// A statement with its values, every typed value bound.
struct bound_statement {
    QString sql;
    QVariantList values;
};

// The search: every column of `file_person` and the computed `fax`, `tel`
// (the phone rows 0..4 as five lines joined by carriage returns) and of
// `shakhes1`..`shakhes30` those `index_names` names an index for (its
// values, in order; a column of an empty name is left out), for the persons of `no_person` in the
// company that meet every criterion, in code order.
// A part of the search in code order: the persons whose codes come after
// `after` (empty: from the first), at most `limit` of them (0: all). The
// list shows a first page at once and the rest after it.
struct search_page {
    QString after;
    int limit = 0;
};
// `on` is the back end the statement runs on: each gets the form its
// planner runs fastest, with the same rows.
bound_statement person_search(const person_criteria& c, int no_person, const QStringList& index_names, int company,
                              const search_page& page = {}, db::backend on = db::backend::postgres);

// How many persons the search finds, without reading them.
bound_statement person_count(const person_criteria& c, int no_person, int company);

// The list grid's columns, in order: caption, column name, field.
struct list_column {
    QString caption, column, field;
};
const std::vector<list_column>& list_columns();

// The search's rows as the list shows them: the fields of list_columns()
// then shakhes1..shakhes30, each trimmed (null as empty).
std::vector<QStringList> list_rows(const db::row_set& found);
std::vector<QStringList> find_persons(db::connection& conn, const person_criteria& c, int no_person,
                                      const QStringList& index_names, int company);
// The same for a card whose list shows other columns (caption, column): a
// column the finder's own list names under the same caption reads the
// finder's field; any other reads the person's column of its name.
QStringList list_fields(const std::vector<std::pair<QString, QString>>& columns);
std::vector<QStringList> list_rows(const db::row_set& found, const QStringList& fields);
std::vector<QStringList> find_persons(db::connection& conn, const person_criteria& c, int no_person,
                                      const QStringList& index_names, int company, const QStringList& fields,
                                      const search_page& page = {});
// The same list in two steps, for a screen that shows the first rows while
// the rest are read: the first `first_page` rows go to `first_rows` as soon
// as they are read (only when more may follow), then the whole list is
// returned.
std::vector<QStringList> find_persons(db::connection& conn, const person_criteria& c, int no_person,
                                      const QStringList& index_names, int company, const QStringList& fields,
                                      int first_page,
                                      const std::function<void(const std::vector<QStringList>&)>& first_rows);

// The rest of the search after the stored code `after`, read in pages of
// `page` rows in code order, each page given to `give` with the number of
// persons the search finds in all; stops early when `give` answers false.
// For a screen that shows a first page and reads the rest in the background.
void read_rest(db::connection& conn, const person_criteria& c, int no_person, const QStringList& index_names,
               int company, const QStringList& fields, QString after, int page,
               const std::function<bool(std::vector<QStringList>&& rows, int total)>& give);
// The last stored code of a page read (untrimmed, as the next page goes on
// after it); empty when the page is empty.
QString last_code(const db::row_set& found);

// The company's collections of persons: number, name; by number.
std::vector<QStringList> person_collections(db::connection& conn, int company);

// Writes the agent's code on every listed person of `no_person`, with one
// action-log row and the change stamp of `file_person`, in one transaction;
// a failure leaves every person as it was.
void set_sales_agent(db::connection& conn, const QStringList& codes, const QString& agent, int no_person,
                     int company);

// The name of a collection the list is turned into.
inline const QString collection_name = QStringLiteral("مجموعه اشخاص نمونه");

}  // namespace partners::finder
