/*
 * Checks how the text of the server file becomes lists of servers and years with a time-out, and
 * how a chosen server entry is laid over the installation's connection settings. The text is read
 * by line: servers, years, then seconds. An entry can replace the host, port and maintenance
 * database, while the user stays that of the installation. The tests work on values alone and open
 * no connection.
 */
#include "startup/login/login_session.h"
#include "startup/login/server_file.h"

#include <gtest/gtest.h>

using namespace startup;

// Entries are trimmed and empty ones dropped, so " a ;; b ;" gives a and b, and an empty line
// gives an empty list. The fifth entry takes the rest of the line uncut: seven numbers end in
// "5;6;7".
TEST(server_file, entries_split_at_most_five) {
    struct row {
        QString line;
        QStringList entries;
    };
    const row cases[] = {
        {QStringLiteral("a;b;c"), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}},
        {QStringLiteral(" a ;; b ;"), {QStringLiteral("a"), QStringLiteral("b")}},
        {QStringLiteral("1;2;3;4;5;6;7"), {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5;6;7")}},
        {QString(), {}},
    };
    for (const row& r : cases)
        EXPECT_EQ(split_entries(r.line), r.entries) << r.line.toStdString();
}

// The lines end in CR LF, and neither character may stick to an entry. Of the four years, 03 is
// too short and ../x is no number, so two remain.
TEST(server_file, years_are_four_digits_only) {
    const server_file f = parse_server_file(QStringLiteral("local;db.lan:5433\r\n1402;1403;03;../x\r\n45\r\n"));
    EXPECT_EQ(f.servers, (QStringList{QStringLiteral("local"), QStringLiteral("db.lan:5433")}));
    EXPECT_EQ(f.years, (QStringList{QStringLiteral("1402"), QStringLiteral("1403")}));
    EXPECT_EQ(f.timeout_seconds, 45);
}

TEST(server_file, server_entry_names_host_and_port_on_postgres) {
    db::connection_settings installation;
    installation.kind = db::backend::postgres;
    installation.host = QStringLiteral("default-host");
    installation.user = QStringLiteral("tolid");
    const auto a = settings_for_server(installation, QStringLiteral("db.lan:5433"), 12);
    EXPECT_EQ(a.host, QStringLiteral("db.lan"));
    EXPECT_EQ(a.port, 5433);
    EXPECT_EQ(a.timeout_seconds, 12);
    EXPECT_EQ(a.user, QStringLiteral("tolid"));
    EXPECT_EQ(settings_for_server(installation, QStringLiteral("/run/pg"), 0).host, QStringLiteral("/run/pg"));
    // These three names mean this machine, in upper or lower case, and keep the installation's
    // host.
    for (const QString& here : {QStringLiteral("local"), QStringLiteral("(LOCAL)"), QStringLiteral(".")})
        EXPECT_EQ(settings_for_server(installation, here, 0).host, QStringLiteral("default-host"));
    db::connection_settings embedded;
    embedded.data_folder = QStringLiteral("data");
    EXPECT_EQ(settings_for_server(embedded, QStringLiteral("anything"), 0).data_folder, QStringLiteral("data"));
}

TEST(server_file, an_address_names_host_or_socket_folder_port_and_database_as_the_server_tools_read_it) {
    db::connection_settings installation;
    installation.kind = db::backend::postgres;
    installation.host = QStringLiteral("default-host");
    installation.user = QStringLiteral("tolid");
    struct row {
        const char* entry;
        const char* host;
        int port;
        const char* database;
    };
    // A port of 0 means the address names none, and the database falls back to postgres. The host
    // may stand before the path, percent-encoded or not, or in the query as host=. With host=
    // given, the path /admin is the database; with no host at all, the path /run/pg is the socket
    // folder.
    for (const row& r : {
             row{"postgresql://db.lan", "db.lan", 0, "postgres"},
             row{"postgresql://db.lan:5433", "db.lan", 5433, "postgres"},
             row{"POSTGRES://db.lan:5433/admin", "db.lan", 5433, "admin"},
             row{"postgresql://[::1]:5434", "::1", 5434, "postgres"},
             row{"postgresql://:5808/?host=/run/pg", "/run/pg", 5808, "postgres"},
             row{"postgresql:///admin?host=%2Frun%2Fpg&port=5808", "/run/pg", 5808, "admin"},
             row{"postgresql://%2Frun%2Fpg:5808", "/run/pg", 5808, "postgres"},
             row{"postgresql://someone@db.lan:5433", "db.lan", 5433, "postgres"},
             // The earlier form: a socket folder, and now its port.
             row{"postgresql:///run/pg", "/run/pg", 0, "postgres"},
             row{"postgresql:///run/pg:5808", "/run/pg", 5808, "postgres"},
             row{"postgresql:////run/pg:5808", "/run/pg", 5808, "postgres"},
         }) {
        const auto s = settings_for_server(installation, QString::fromUtf8(r.entry), 0);
        EXPECT_EQ(s.host, QString::fromUtf8(r.host)) << r.entry;
        EXPECT_EQ(s.port, r.port) << r.entry;
        EXPECT_EQ(s.maintenance_database, QString::fromUtf8(r.database)) << r.entry;
        EXPECT_EQ(s.user, QStringLiteral("tolid")) << r.entry;
    }
    EXPECT_TRUE(names_server_address(QStringLiteral(" postgresql://x")));
    EXPECT_FALSE(names_server_address(QStringLiteral("db.lan:5433")));
}

// The century turns at 50: below it 1400 is added, so 49 gives 1449, and from 50 on 1300, so 50
// gives 1350.
TEST(server_file, two_digit_years_get_their_century) {
    EXPECT_EQ(four_digit_year(2), 1402);
    EXPECT_EQ(four_digit_year(49), 1449);
    EXPECT_EQ(four_digit_year(50), 1350);
    EXPECT_EQ(four_digit_year(99), 1399);
}
