#pragma once

namespace schema {
class catalogue;
}

namespace production_reports {

// The production reports' tables, forms and print layouts.
void declare_production_reports_tables(schema::catalogue& c);
void register_production_reports_forms();

}  // namespace production_reports
