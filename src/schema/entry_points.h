#pragma once

// The eight schema steps that the login, the company and year changes and the
// update form run, in this fixed order. They are names over one idempotent
// set-up of the whole catalogue on the shared connection: the first does the
// work, the others find nothing left to do. Each raises a failing statement's
// error value to its caller.
#include <functional>

namespace db {
class connection;
}

namespace schema {

void create_tables_part1();
void create_tables_part2();
void create_tables_part3();
void create_tables_part4();
void upgrade_columns_part2();
void upgrade_columns_part4();
void upgrade_columns_part3();
void upgrade_columns_login();

// What the eight do together, on the shared connection: the set-up once,
// then the login's data steps. `before_changes`, when given, runs before
// the first change to the database (at the end at the latest); the reads
// that find the schema up to date, and the data steps' reads that find
// nothing to change, come before it.
void run_schema_setup(const std::function<void()>& before_changes = {});
// The same on another connection (the update form works on each chosen year
// database without touching the shared one).
void run_schema_setup(db::connection& conn);

// Database encryption cannot be had on either back end (SQLite through Qt's
// driver, PostgreSQL): the set-up does nothing and no certificate exists.
void encryption_setup();
bool certificate_exists();

// A data step of the login upgrade: a plain idempotent statement that runs on
// every login after the tables and columns are in place (default captions
// where a settings row has none, and the like). It calls `before_changes`
// before it changes anything.
using login_step = std::function<void(db::connection&, const std::function<void()>& before_changes)>;
void add_login_step(login_step step);
void clear_login_steps();

}  // namespace schema
