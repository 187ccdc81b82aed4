#pragma once

#include "platform/db/dialect.h"
#include "platform/db/row_set.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <memory>

namespace db {

// Where the year databases live and how to log in to them. The password is
// held here only in memory; it comes from the installation settings file.
struct connection_settings {
    backend kind = backend::sqlite;
    QString data_folder;             // SQLite: the folder of the account<year>.db files
    QString host;                    // PostgreSQL: host name or socket folder
    int port = 0;                    // 0: the driver's default
    QString user;
    QString password;
    QString maintenance_database = QStringLiteral("postgres");
    int timeout_seconds = 30;
    QString search_path;             // PostgreSQL: schema to work in (empty: the default)
};

// The name of a fiscal year's database.
QString year_database_name(int year);

// One connection over QSqlDatabase: the program has one shared instance
// (shared()); tests and the update form may open more.
class connection {
public:
    explicit connection(connection_settings settings, QString name = {});
    ~connection();
    connection(const connection&) = delete;
    connection& operator=(const connection&) = delete;

    const connection_settings& settings() const { return settings_; }
    const dialect& sql() const { return *dialect_; }
    backend kind() const { return settings_.kind; }

    // Opens the database `name` (a plain name: SQLite's file <name>.db in the
    // data folder, or the server's database). With `create`, makes it first
    // when it does not exist.
    void open_database(const QString& name, bool create = true);
    void open_year(int year, bool create = true) { open_database(year_database_name(year), create); }
    void close();
    bool is_open() const;
    QString database_name() const { return database_; }
    QSqlDatabase handle() const;

    // --- databases of the installation -------------------------------------
    QStringList list_databases(const QString& prefix = QStringLiteral("account")) const;
    bool database_exists(const QString& name) const;
    void create_database(const QString& name) const;
    void rename_database(const QString& from, const QString& to) const;
    void drop_database(const QString& name) const;

    // --- statements (bound parameters only) ---------------------------------
    // Runs a statement; returns the number of rows it changed.
    int exec(const QString& statement, const QVariantList& params = {});
    row_set query(const QString& statement, const QVariantList& params = {});
    // First column of the first row, or a null value when there is none.
    QVariant scalar(const QString& statement, const QVariantList& params = {});
    // Runs a statement as it stands, for DDL and the few statements a driver
    // will not prepare.
    void exec_direct(const QString& statement);

    // --- transactions (see transaction.h) -----------------------------------
    int transaction_depth() const { return depth_; }

    QString source() const;

private:
    friend class transaction;
    friend class statement;
    QString file_of(const QString& name) const;
    QSqlDatabase open_maintenance() const;
    void check_plain_database_name(const QString& name) const;

    connection_settings settings_;
    std::unique_ptr<dialect> dialect_;
    QString name_;
    QString database_;
    int depth_ = 0;
};

// The one shared connection of the program, made at start from the
// installation settings.
connection& shared();
bool has_shared();
void install_shared(std::unique_ptr<connection> conn);
// Puts `conn` in place of the shared connection and hands the old one back
// (open), so a change that fails afterwards can put it back.
std::unique_ptr<connection> exchange_shared(std::unique_ptr<connection> conn);

}  // namespace db
