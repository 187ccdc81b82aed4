#pragma once

#include "platform/db/row_set.h"
#include "platform/db/sent_statement.h"

#include <span>

#include "base_data/code_widening.h"
#include "base_data/coded_master.h"

#include <QString>
#include <optional>
#include <vector>

namespace db {
class connection;
}

namespace projects {

// The project table, its code column and the column by which the family's
// tables refer to a project.
const base_data::widened_code& project_codes();

// One project as the card shows and saves it.
struct project_record {
    QString code;
    QString name;
    QString tabag;
    QString group;
    QString attach;
    bool active = true;
};

// The project with `code` in the company; none when there is no such row.
std::optional<project_record> read_project(db::connection& conn, const QString& code, int company);
// The read of read_project() as a statement, and the record of its rows.
db::sent_statement project_read(db::connection& conn, const QString& code, int company);
std::optional<project_record> project_of(std::span<const db::row_set> rows);
// Every project of the company in code order (the card's list page).
std::vector<project_record> list_projects(db::connection& conn, int company);

// A refused save: the notice and the control to put the focus in.
using card_refusal = base_data::master_refusal;

// The code and name must be given; `screen.code` is already padded.
std::optional<card_refusal> check_fields(const project_record& screen);
// Code and name must stay unique in the company: checked for a new project,
// and for an edit whose code or name differs from the stored one.
std::optional<card_refusal> check_unique(db::connection& conn, const project_record& screen, bool is_new,
                                         const QString& shown_code, const QString& shown_name, int company);

// Inside the saving transaction: a new row, or the stored row (by
// `shown_code`) updated in place so that the columns the other programs
// write keep their values; then the stamp of the project table.
void write_project(db::connection& conn, const project_record& rec, bool is_new, const QString& shown_code,
                   int company);
// Inside the deleting transaction: the row and the stamp.
void erase_project(db::connection& conn, const QString& code, int company);

}  // namespace projects
