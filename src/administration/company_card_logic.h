#pragma once

#include "platform/db/row_set.h"
#include "platform/db/sent_statement.h"

#include "platform/db/connection.h"
#include "schema/catalogue.h"

#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace administration {

// What the company card shows and writes of one company, in the order the
// row is written.
struct company_values {
    QString name, attach, description1, description2, description3, arm, economy, shenaseh, activity, address, sabat,
        tel, fax, post, ostan, nagash, city, cityastan;
};

// The columns of the company card's tables beyond what the login declares:
// the groups' own columns and the settings tables a new company gets a row in.
void declare_company_card_tables(schema::catalogue& c);

// A company number is stored in one byte wherever a row carries its company.
constexpr int largest_company_number = 255;

std::optional<company_values> read_company(db::connection& conn, int serial);
// The read of read_company() as a statement, and what it makes of its rows.
db::sent_statement company_read(db::connection& conn, int serial);
std::optional<company_values> company_of(const db::row_set& rows);
// Every company, by number, names trimmed.
std::vector<std::pair<int, QString>> list_companies(db::connection& conn);
// Whether a company other than `except` (0: none) has the trimmed name.
bool company_name_taken(db::connection& conn, const QString& name, int except = 0);

// Inside the saving transaction: writes the company under `serial` (every
// text trimmed), replacing its row when it is not new; a new company gets its
// empty settings rows and its general page set-up row. A number above the
// largest one a company may have raises the error value.
void write_company(db::connection& conn, int serial, const company_values& v, bool is_new);

// The description of the company card's action-log rows.
QString company_log_attach(int serial);

}  // namespace administration
