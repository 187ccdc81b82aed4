#pragma once

#include "automation/cartable/requests/request_logic.h"
#include "platform/ui/row_list.h"

#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace db {
class aside_work;
class connection;
}

// What the request tab reads when the cartable opens: the user's automation
// row, the lists of its boxes and line grids. Every value is bound.
namespace cartable::requests {

// The user's automation row (Dabir_adari, name = the trimmed user name, any
// `active`): the personnel number, the saved form text, the rights of the
// eight pages in page order (1 allows).
struct member_row {
    QString person;
    QString nameh_form;
    std::array<qint64, page_count> rights{};
};
std::optional<member_row> member_of(db::connection& conn, int company, const QString& user);
// Stores the user's free-request form text (trimmed); no row, nothing.
void save_form_text(db::connection& conn, int company, const QString& user, const QString& text);

// "name family" of the payroll person, empty when the number names nobody.
QString person_name(db::connection& conn, int company, const QString& person);

// The active stock parts (active 1, khadamat 0, active_stock 1) by number:
// number, name, tabag, band, unit, quantity, f_quantity.
std::vector<QStringList> part_rows(db::connection& conn, int company);
// The same rows read beside the window on a connection of its own, started
// when the window opens; every part cell of the window offers the one list
// they make, taken at the first use, which waits only for what is left of
// the read. A read that failed gives no rows.
class parts_aside {
public:
    parts_aside();
    ~parts_aside();
    void start(db::connection& conn, int company);
    const ui::row_list& rows();

private:
    ui::row_list rows_;
    std::unique_ptr<db::aside_work> reading_;
    std::shared_ptr<std::vector<QStringList>> read_rows_;
};
// Centres (code, name) and projects (code, name), by name.
std::vector<QStringList> center_rows(db::connection& conn, int company);
std::vector<QStringList> projeh_rows(db::connection& conn, int company);
// The final contracts by number: mozoh, the party's name (family, name and
// laghab joined by blanks), date, number.
std::vector<QStringList> contract_rows(db::connection& conn, int company);
// The mission kinds (person_add_work with no_work 1) by name: serial, name.
std::vector<QStringList> mission_kinds(db::connection& conn, int company);
// The entries (explain) of lookup list `code`, as the list routine gives them.
QStringList list_entries(db::connection& conn, int code, int company);
constexpr int advance_kinds_list = 48;
constexpr int loan_kinds_list = 49;
constexpr int units_list = 22;
// The subjects of the request sheets (description list 2), sorted.
QStringList subject_entries(db::connection& conn, int company);

// Who a goods (page::goods) or purchase request is made for: a row of the
// user in force in the kind's control table fixes one person and one unit;
// otherwise every requesting person of the kind and every unit are offered.
struct requester_choice {
    bool fixed = false;
    QStringList persons;
    QStringList units;
};
requester_choice requesters(db::connection& conn, int company, const QString& user, page p);

}  // namespace cartable::requests
