#pragma once

#include <QStringList>
#include <vector>

namespace db {
class connection;
}

// The user's personal phone book (Dabir_auto_tel): read ordered by name and
// family name, and stored as a whole.
namespace cartable::personal {

// The cells of a row, in the grid's order.
enum phone_column { phone_desc, phone_fax, phone_mobile, phone_tel, phone_family, phone_name, phone_columns };

std::vector<QStringList> phone_book_rows(db::connection& conn, int company, const QString& user);
// Replaces the user's rows by the rows that carry a name or a family name,
// in one transaction (a failure leaves the stored rows as they were). An
// empty grid changes nothing. Returns the rows stored.
int save_phone_book(db::connection& conn, int company, const QString& user, const std::vector<QStringList>& rows);

}  // namespace cartable::personal
