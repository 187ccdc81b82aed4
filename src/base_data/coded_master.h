#pragma once

#include "platform/db/row_set.h"
#include "platform/db/sent_statement.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>
#include <span>
#include <vector>

namespace db {
class connection;
}

namespace base_data {

// A coded master of the company (cost centres, projects ...): its table, its
// code and name columns, the card's boxes for them, and the notices of a
// missing or taken code or name. The table's name is also its stamp.
struct coded_master {
    QString table;
    QString code_column;
    QString name_column;
    QString code_box;
    QString name_box;
    QString no_code_notice;
    QString no_name_notice;
    QString code_taken_notice;
    QString name_taken_notice;

    // The master of `table` whose columns are named after it ("center":
    // center_code and center_name, shown in Mcenter_code and Mcenter_name).
    static coded_master named(const QString& table, const QString& no_code, const QString& no_name,
                              const QString& code_taken, const QString& name_taken);
};

// Whether a code is made of zeros alone (an empty one included).
bool zeros_only(const QString& code);

// A refused save: the notice and the control to put the focus in.
struct master_refusal {
    QString notice;
    QString focus;
};

// The row with `code` in the company, as `columns` name them; none when
// there is no such row.
std::optional<QVariantList> read_master_row(db::connection& conn, const coded_master& m, const QString& columns,
                                            const QString& code, int company);
// The read of read_master_row() as a statement, and the row it gives.
db::sent_statement master_row_read(db::connection& conn, const coded_master& m, const QString& columns,
                                   const QString& code, int company);
std::optional<QVariantList> master_row_of(std::span<const db::row_set> rows);
// Every row of the company in code order.
std::vector<QVariantList> list_master_rows(db::connection& conn, const coded_master& m, const QString& columns,
                                           int company);

// The code must be given and not only zeros, then the name must be given.
std::optional<master_refusal> check_code_and_name(const coded_master& m, const QString& code, const QString& name);
// Code and name must stay unique in the company: checked for a new row, and
// for an edit whose code or name differs from the stored one.
std::optional<master_refusal> check_unique(db::connection& conn, const coded_master& m, const QString& code,
                                           const QString& name, bool is_new, const QString& shown_code,
                                           const QString& shown_name, int company);

// Inside the saving transaction: a new row, or the stored row (by
// `shown_code`) updated in place so that the columns the other programs
// write keep their values; then the stamp. `values` stand in the order of
// `columns`.
void write_master(db::connection& conn, const coded_master& m, const QStringList& columns,
                  const QVariantList& values, bool is_new, const QString& shown_code, int company);
// Inside the deleting transaction: the row and the stamp.
void erase_master(db::connection& conn, const coded_master& m, const QString& code, int company);

}  // namespace base_data
