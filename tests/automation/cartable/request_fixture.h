#pragma once

#include "support/name_tables.h"
#include "automation/cartable/requests/request_sheet_tables.h"
#include "base_data/list_tables.h"
#include "main_window/lookup_lists.h"
#include "platform/db/connection.h"
#include "schema/action_log.h"
#include "schema/catalogue.h"

#include <QString>
#include <QVariantList>

namespace cartable_test {

// What the request sheets write and read: their own tables, and the other
// areas' tables the tab's lists come from, as far as it reads them.
inline void declare_request_tables(schema::catalogue& c) {
    using namespace db::types;
    cartable::requests::declare_request_sheet_tables(c);
    main_window::declare_main_window_tables(c);
    base_data::declare_base_data_tables(c);
    test_support::declare_contract_table(c);
    c.add(schema::action_log_table(QStringLiteral("stock_carbar_control")));
}

// A member of the automation with a personnel number, a payroll person of
// that number, and a part of the stores.
inline void add_member(db::connection& c, const QString& name, const QString& person = {}, int company = 1) {
    c.exec(QStringLiteral("INSERT INTO dabir_adari (name, company, active, person_add, person) VALUES (?, ?, 0, '', ?)"),
           {name, company, person});
}
inline void add_person(db::connection& c, const QString& person, const QString& name, const QString& family) {
    c.exec(QStringLiteral("INSERT INTO person_person (person, name, family, company) VALUES (?, ?, ?, 1)"),
           {person, name, family});
}
inline void add_part(db::connection& c, const QString& number, const QString& name, int active = 1) {
    c.exec(QStringLiteral("INSERT INTO stock_part (company, number, name, unit, active, active_stock, khadamat) "
                          "VALUES (1, ?, ?, 'عدد', ?, 1, 0)"),
           {number, name, active});
}

}  // namespace cartable_test
