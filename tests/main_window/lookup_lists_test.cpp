/*
 * Checks the cached lookup lists against a database: when a list is read again, which rows and
 * values it holds, and how the texts offered to a drop-down are searched. The tests write rows
 * over the shared connection, then either bind the lists with load_lookup_lists or ask for one
 * with current_list. A changed row shows only after update_tables_status has moved the stamp of
 * its table and company, while a changed setting waits for the next binding or for
 * forget_cached_lists. The last two tests cover reading beside the window, on a connection other
 * than the one given and while keys are still answered.
 */
#include "main_window/lookup_lists.h"
#include "main_window_fixture.h"
#include "platform/ui/row_list.h"
#include "startup/forms/main_form.h"
#include "startup/login/login_session.h"
#include "startup/login_state.h"
#include "startup/table_helpers.h"
#include "startup/table_status.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

class main_window_lists : public main_window_test {
protected:
    void SetUp() override {
        main_window_test::SetUp();
        main_window::register_lookup_lists();
        log_in();
    }
    db::connection& c() { return db::shared(); }
    // Gives one field of a list as texts, in the list's own order, so the tests can check sorting
    // too. It goes through current_list and so may itself cause a read; keep it away from places
    // that count reads. The field must be one the list has, as its index is used unchecked.
    QStringList column(const QString& list, const QString& field) {
        QStringList values;
        const db::packed_columns& rows = main_window::current_list(c(), list);
        const int at = rows.column_index(field);
        for (const auto& r : rows.rows())
            values << r.at(at).toString();
        return values;
    }
};

TEST_F(main_window_lists, part_list_is_read_again_only_after_its_stamp_moves) {
    c().exec(QStringLiteral("INSERT INTO stock_part (company, number, name, unit) VALUES (1, '001', 'پيچ', 'عدد')"));
    const QString part = QStringLiteral("list_part");
    // Reads are counted as a difference from this value, so those made before this point do not
    // matter.
    const int before = main_window::times_read(part);
    startup::load_lookup_lists(c());
    EXPECT_EQ(main_window::times_read(part), before + 1);
    EXPECT_EQ(main_window::cached_list(part).record_count(), 1);

    // Nothing moved: neither a second binding nor a form's look reads again.
    c().exec(QStringLiteral("INSERT INTO stock_part (company, number, name, unit) VALUES (1, '002', 'مهره', 'عدد')"));
    // Part '002' is in the table by now, but inserting it moved no stamp, so the count has to stay
    // at before + 1.
    startup::load_lookup_lists(c());
    main_window::current_list(c(), part);
    EXPECT_EQ(main_window::times_read(part), before + 1);
    // Another company's stamp and another table's stamp change nothing here.
    startup::update_tables_status(c(), QStringLiteral("stock_part"), 2);
    startup::update_tables_status(c(), QStringLiteral("stock"), 1);
    main_window::current_list(c(), part);
    EXPECT_EQ(main_window::times_read(part), before + 1);

    // Table and company both match this time, so the next look at the list brings in part '002':
    // two records, and the second read since the start.
    startup::update_tables_status(c(), QStringLiteral("stock_part"), 1);
    EXPECT_EQ(main_window::current_list(c(), part).record_count(), 2);
    EXPECT_EQ(main_window::times_read(part), before + 2);
    // The stamp kept in the login state must be the one the table now carries; an older one would
    // make the list look out of date at the next look.
    EXPECT_EQ(startup::stamps().stock_part_date_time,
              startup::table_change_time(c(), QStringLiteral("stock_part"), 1));
    // Twice within the same second still counts as a change.
    startup::update_tables_status(c(), QStringLiteral("stock_part"), 1);
    // No row has changed since the last read, yet the list is read again: the stamp decides, not
    // the contents.
    main_window::current_list(c(), part);
    EXPECT_EQ(main_window::times_read(part), before + 3);

    // A company change reads the list of the new company.
    startup::login_state_mut().active_company = 2;
    // Company 2 has no parts, so the read is counted but the list is empty. Rows of company 1 left
    // here would mean the cache had outlived the change of company.
    startup::load_lookup_lists(c());
    EXPECT_EQ(main_window::times_read(part), before + 4);
    EXPECT_EQ(main_window::cached_list(part).record_count(), 0);
}

// The list gives back each value as the database read it: a NULL stays
// NULL, an empty text stays empty, blanks and letter forms are kept, a
// number keeps its type; and a list read again after its stamp moved holds
// the new rows, not the old ones.
TEST_F(main_window_lists, a_part_list_keeps_every_value_as_read_and_follows_its_table) {
    // A hundred letters with a different one at the end, so that a cut-off text or an exchanged
    // letter form shows in the comparison.
    const QString long_name = QString(QStringLiteral("پ")).repeated(99) + QStringLiteral("ك");
    // The rows are chosen for values that are easily altered on the way: blanks around a number
    // and a name, a NULL beside an empty unit, a negative price, and 9007199254740993, which is
    // 2^53 + 1 and would turn into 9007199254740992 if passed through a double.
    c().exec(QStringLiteral("INSERT INTO stock_part (company, number, name, unit, price) VALUES "
                            "(1, '001', 'پيچ', 'عدد', 1250), (1, ' 002 ', '  مهره ی ي  ', NULL, 0), "
                            "(1, '003', '', '', 9007199254740993), (1, '004', ?, 'u', -7)"),
             {long_name});
    startup::update_tables_status(c(), QStringLiteral("stock_part"), 1);
    const QString part = QStringLiteral("list_part");
    const QStringList fields{QStringLiteral("number"), QStringLiteral("name"), QStringLiteral("unit"),
                             QStringLiteral("price"), QStringLiteral("quantity"), QStringLiteral("active")};
    // Compares the list with the same fields selected straight from the table. The query has no
    // ORDER BY, so rows are paired by number and not by position. A failed ASSERT in here leaves
    // only the lambda; the test itself goes on after the call.
    const auto same_as_read = [&] {
        const db::packed_columns& list = main_window::current_list(c(), part);
        const int number = list.column_index(QStringLiteral("number"));
        const db::row_set read = c().query(QStringLiteral("SELECT ") + fields.join(QStringLiteral(", ")) +
                                           QStringLiteral(" FROM stock_part WHERE company = 1"));
        ASSERT_EQ(list.record_count(), read.record_count());
        for (const QVariantList& want : read.rows()) {
            // Stays -1 when no list row has this number, which the ASSERT below catches before the
            // index is used.
            int at = -1;
            for (int r = 0; r < list.record_count(); ++r)
                if (list.value(r, number) == want[0])
                    at = r;
            ASSERT_GE(at, 0) << want[0].toString().toStdString();
            for (int f = 0; f < fields.size(); ++f) {
                const QVariant got = list.value(at, list.column_index(fields[f]));
                EXPECT_EQ(got.isValid(), want[f].isValid()) << fields[f].toStdString();
                EXPECT_EQ(got.metaType(), want[f].metaType()) << fields[f].toStdString();
                EXPECT_EQ(got.toString(), want[f].toString()) << fields[f].toStdString();
                // QString treats a null and an empty text as equal, so the comparison above cannot
                // tell them apart; this one does.
                EXPECT_EQ(got.toString().isNull(), want[f].toString().isNull()) << fields[f].toStdString();
            }
        }
    };
    same_as_read();
    const db::packed_columns& list = main_window::current_list(c(), part);
    const int name = list.column_index(QStringLiteral("name")), unit = list.column_index(QStringLiteral("unit"));
    const int number = list.column_index(QStringLiteral("number"));
    QStringList names;
    for (const auto& r : list.rows())
        names << r.text(name);
    EXPECT_TRUE(names.contains(long_name));
    EXPECT_TRUE(names.contains(QStringLiteral("  مهره ی ي  ")));
    EXPECT_TRUE(names.contains(QStringLiteral("")));
    // What a drop-down offers: trimmed texts, a NULL as an empty one.
    const std::vector<QStringList> offered = main_window::list_texts(list, {QStringLiteral("number"), QStringLiteral("unit"),
                                                                             QStringLiteral("absent")});
    ASSERT_EQ(offered.size(), 4u);
    // Row r of the offered texts must belong to row r of the list, since a drop-down's choice is
    // traced back by position. A field the list does not have, such as absent, still takes its
    // place as an empty text, so the columns after it would not shift.
    for (std::size_t r = 0; r < offered.size(); ++r) {
        EXPECT_EQ(offered[r][0], list.text(int(r), number).trimmed());
        EXPECT_EQ(offered[r][1], list.text(int(r), unit).trimmed());
        EXPECT_EQ(offered[r][2], QString());
    }

    // One row goes and one comes, so there are four records before and after the new read. The
    // count cannot show whether the list followed, which is why the names are checked below.
    c().exec(QStringLiteral("UPDATE stock_part SET name = 'پيچ تازه', unit = NULL WHERE number = '001'"));
    c().exec(QStringLiteral("DELETE FROM stock_part WHERE number = '004'"));
    c().exec(QStringLiteral("INSERT INTO stock_part (company, number, name, unit) VALUES (1, '005', 'واشر', 'عدد')"));
    // Not yet told: the list stands as it was read.
    EXPECT_EQ(main_window::current_list(c(), part).record_count(), 4);
    startup::update_tables_status(c(), QStringLiteral("stock_part"), 1);
    same_as_read();
    // Asked for anew, because the earlier reference was taken before the stamp moved.
    const db::packed_columns& again = main_window::current_list(c(), part);
    QStringList now;
    // The index in name comes from the list before the new read, so this relies on the columns
    // keeping their places.
    for (const auto& r : again.rows())
        now << r.text(name);
    EXPECT_TRUE(now.contains(QStringLiteral("پيچ تازه")));
    EXPECT_TRUE(now.contains(QStringLiteral("واشر")));
    // The long name belonged to the deleted part '004'; finding it here would mean that new rows
    // had been added to the old ones instead of replacing them.
    EXPECT_FALSE(now.contains(long_name));
}

// What a drop-down searches of the partner list: the rows as offered,
// found by their trimmed texts as typed, the first of equal ones in the
// list's order.
TEST_F(main_window_lists, a_partner_is_found_in_the_offered_list_as_typed) {
    // The serial ' 3 ' carries blanks and shares its full name with '30', which gives both a
    // trimmed match and a tie between two rows. Partner '5' has no name at all.
    c().exec(QStringLiteral("INSERT INTO file_person (company, serial, family, name, laghab, no_person) VALUES "
                            "(1, '12', 'كريمي', 'زهرا', '', 1), (1, ' 3 ', 'رضايي', 'علي', 'آقاي', 1), "
                            "(1, '30', 'رضايي', 'علي', 'آقاي', 2), (1, '4', 'احمدي', '', '', 1), "
                            "(1, '5', '', '', '', 1)"));
    startup::update_tables_status(c(), QStringLiteral("file_person"), 1);
    const std::vector<QStringList> offered = main_window::list_texts(
        main_window::current_list(c(), QStringLiteral("list_file_person")),
        {QStringLiteral("serial"), QStringLiteral("name"), QStringLiteral("no_person")});
    const ui::row_list rows(offered);
    // A serial that is not offered gives -2, which cannot be mistaken for the -1 expected when a
    // search finds nothing.
    const auto row_of = [&](const QString& serial) {
        for (std::size_t r = 0; r < offered.size(); ++r)
            if (offered[r][0] == serial)
                return int(r);
        return -2;
    };
    // The rows that match; the one found is the first of them in the list.
    struct search_case {
        // Index into the fields asked for above: 0 is serial, 1 is name, 2 is no_person.
        int column;
        QString key;
        // True asks for the whole text, false for its beginning: '3' finds only serial 3 when
        // whole, but 3 and 30 otherwise. A word from the middle is no match, as the search for the
        // first name of partner 12 shows.
        bool whole;
        QStringList matching;  // serials; none: nothing found
    } cases[] = {
        {0, QStringLiteral("3"), true, {QStringLiteral("3")}},  // the code typed without its blanks
        {0, QStringLiteral("3"), false, {QStringLiteral("3"), QStringLiteral("30")}},
        {0, QStringLiteral("30"), true, {QStringLiteral("30")}},
        {0, QStringLiteral("1"), false, {QStringLiteral("12")}},
        {0, QStringLiteral("6"), false, {}},
        {1, QStringLiteral("رضايي علي آقاي"), true, {QStringLiteral("3"), QStringLiteral("30")}},
        {1, QStringLiteral("رضايي"), false, {QStringLiteral("3"), QStringLiteral("30")}},
        {1, QStringLiteral("احمدي"), true, {QStringLiteral("4")}},  // the name's blanks left by the list
        {1, QStringLiteral("كريمي زهرا"), true, {QStringLiteral("12")}},
        {1, QStringLiteral("زهرا"), false, {}},
        {2, QStringLiteral("2"), true, {QStringLiteral("30")}},
    };
    for (const search_case& sc : cases) {
        // The expected row is the lowest position among the matching serials, so the cases need
        // not know how the list is sorted. With no matching serial it stays -1.
        int first = -1;
        for (const QString& serial : sc.matching)
            first = first < 0 ? row_of(serial) : std::min(first, row_of(serial));
        EXPECT_EQ(rows.first_match(sc.column, true, sc.key, sc.whole), first)
            << sc.key.toStdString() << " " << sc.whole;
    }
    // The empty name of a partner with no name is offered empty, not null.
    EXPECT_EQ(offered[std::size_t(row_of(QStringLiteral("5")))][1], QStringLiteral(""));
}

TEST_F(main_window_lists, centres_projects_and_partners_are_active_only_when_their_settings_say_so) {
    // Centre 2 is inserted before centre 1 but expected after it, so the order has to come from
    // the list. The centre of company 2 must not appear under either setting.
    c().exec(QStringLiteral("INSERT INTO center (company, center_code, center_name, active) VALUES "
                            "(1, '2', 'ب', 0), (1, '1', 'الف', 1), (2, '3', 'ج', 1)"));
    c().exec(QStringLiteral("INSERT INTO projeh (company, projeh_code, projeh_name, active) VALUES "
                            "(1, '7', 'پ1', 0), (1, '8', 'پ2', 1)"));
    // The list joins family, name and laghab with single blanks and trims the parts: ' رضايي '
    // loses its own blanks, while the empty laghab of the second partner leaves one blank at the
    // end of the expected text.
    c().exec(QStringLiteral("INSERT INTO file_person (company, serial, family, name, laghab, active, no_person) VALUES "
                            "(1, '10', ' رضايي ', 'علي', 'آقاي', 1, 1), (1, '11', 'كريمي', 'زهرا', '', 0, 1)"));
    struct setting_case {
        // Value written to the three setup tables: 0 lets inactive rows into the lists, 1 leaves
        // them out.
        int active;
        QStringList centres, projects, partners;
    };
    const setting_case cases[] = {
        {0, {QStringLiteral("الف"), QStringLiteral("ب")}, {QStringLiteral("پ1"), QStringLiteral("پ2")},
         {QStringLiteral("رضايي علي آقاي"), QStringLiteral("كريمي زهرا ")}},
        {1, {QStringLiteral("الف")}, {QStringLiteral("پ2")}, {QStringLiteral("رضايي علي آقاي")}},
    };
    for (const setting_case& sc : cases) {
        for (const char* setup : {"center_setup", "projeh_setup", "file_setup"}) {
            // The row of the pass before has to go first, so that company 1 has one setting and
            // not two.
            c().exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(setup));
            c().exec(QStringLiteral("INSERT INTO ") + QString::fromLatin1(setup) +
                         QStringLiteral(" (company, active) VALUES (1, ?)"),
                     {sc.active});
        }
        // Changing a setup table moves no stamp, so without this the second pass would still see
        // the lists of the first.
        main_window::forget_cached_lists();
        EXPECT_EQ(column(QStringLiteral("list_center"), QStringLiteral("center_name")), sc.centres) << sc.active;
        EXPECT_EQ(column(QStringLiteral("list_projeh"), QStringLiteral("projeh_name")), sc.projects) << sc.active;
        EXPECT_EQ(column(QStringLiteral("list_file_person"), QStringLiteral("name")), sc.partners) << sc.active;
    }
}

TEST_F(main_window_lists, a_changed_setting_reaches_the_lists_at_the_next_binding_only) {
    c().exec(QStringLiteral("INSERT INTO projeh (company, projeh_code, projeh_name, active) VALUES "
                            "(1, '7', 'پ1', 0), (1, '8', 'پ2', 1)"));
    c().exec(QStringLiteral("INSERT INTO projeh_setup (company, active) VALUES (1, 0)"));
    startup::load_lookup_lists(c());
    EXPECT_EQ(column(QStringLiteral("list_projeh"), QStringLiteral("projeh_name")).size(), 2);
    c().exec(QStringLiteral("UPDATE projeh_setup SET active = 1"));
    // Even a moved stamp does not bring in the new setting: the list goes on with the one taken at
    // the last binding and still shows both projects.
    startup::update_tables_status(c(), QStringLiteral("projeh"), 1);
    EXPECT_EQ(column(QStringLiteral("list_projeh"), QStringLiteral("projeh_name")).size(), 2);
    // Binding takes up the setting of 1, and the inactive project 7 drops out.
    startup::load_lookup_lists(c());
    EXPECT_EQ(column(QStringLiteral("list_projeh"), QStringLiteral("projeh_name")), QStringList{QStringLiteral("پ2")});
}

TEST_F(main_window_lists, accounts_carry_their_balance_and_partner_mark) {
    c().exec(QStringLiteral("INSERT INTO file_person (company, serial, family, name, laghab, char_name) "
                            "VALUES (1, '10', 'x', 'y', '', 'ح')"));
    // The balance is debit less credit: 500 - 200 gives 300 for 101/2, and 0 - 50 gives -50 for
    // 101/1. Level 4 accounts go to list_hasab_moein and level 5 to list_hasab_taf, and the
    // account of company 2 to neither. Person '10' ties account 101/1/1 to the partner with that
    // serial, whose char_name it then shows.
    c().exec(QStringLiteral("INSERT INTO hasab_hasab (company, number, name, level_hasab, debit, credit, person) VALUES "
                            "(1, '101/2', 'صندوق', 4, 500, 200, ''), (1, '101/1', 'بانک', 4, 0, 50, ''), "
                            "(1, '101/1/1', 'حساب يک', 5, 30, 10, '10'), (1, '101/1/2', 'حساب دو', 5, 0, 0, ''), "
                            "(2, '101/9', 'ديگر', 4, 1, 0, '')"));
    EXPECT_EQ(column(QStringLiteral("list_hasab_moein"), QStringLiteral("number")),
              (QStringList{QStringLiteral("101/1"), QStringLiteral("101/2")}));
    EXPECT_EQ(column(QStringLiteral("list_hasab_moein"), QStringLiteral("mandeh")),
              (QStringList{QStringLiteral("-50"), QStringLiteral("300")}));
    // Account 101/1/2 comes first here, as the names sort and not the numbers. It has no partner,
    // so its mark is an empty text, and its balance is 0; 101/1/1 follows with its mark and 30 -
    // 10 = 20.
    EXPECT_EQ(column(QStringLiteral("list_hasab_taf"), QStringLiteral("char_name")),
              (QStringList{QStringLiteral(""), QStringLiteral("ح")}));
    EXPECT_EQ(column(QStringLiteral("list_hasab_taf"), QStringLiteral("mandeh_end")),
              (QStringList{QStringLiteral("0"), QStringLiteral("20")}));
}

TEST_F(main_window_lists, binding_points_the_data_form_at_the_connection_with_an_empty_set) {
    c().exec(QStringLiteral("INSERT INTO stock_stock (company, serial, name) VALUES (1, '01', 'انبار مرکزي')"));
    c().exec(QStringLiteral("INSERT INTO person_person (company, name, family, person) VALUES (1, 'مريم', 'احمدي', '5')"));
    startup::load_lookup_lists(c());
    startup::main_form& form = startup::data_form();
    // Addresses are compared, since the form must use this very connection and not another one to
    // the same database.
    EXPECT_EQ(&form.connection(), &c());
    // The set has no rows but does have columns, so whatever is bound to it finds fields to show.
    EXPECT_EQ(form.empty_recordset.record_count(), 0);
    EXPECT_GE(form.empty_recordset.column_count(), 2);
    EXPECT_EQ(main_window::cached_list(QStringLiteral("list_stock")).record_count(), 1);
    // Here the name comes before the family, the other way round from the partner list.
    EXPECT_EQ(column(QStringLiteral("list_person"), QStringLiteral("name")), QStringList{QStringLiteral("مريم احمدي")});
}

// A binding reads each list's stamp, setting and rows beside the window,
// on the read's own connection: bound on a connection on which every
// statement fails, the lists come in all the same, each with its stamp, a
// list whose setting leaves inactive rows out without them.
TEST_F(main_window_lists, a_binding_runs_no_statement_on_the_connection_it_is_given) {
    c().exec(QStringLiteral("INSERT INTO stock_part (company, number, name, unit) VALUES (1, '001', 'پيچ', 'عدد')"));
    c().exec(QStringLiteral("INSERT INTO file_person (company, serial, family, name, laghab, active) VALUES "
                            "(1, '10', 'رضايي', 'علي', '', 1), (1, '11', 'كريمي', 'زهرا', '', 0)"));
    c().exec(QStringLiteral("INSERT INTO file_setup (company, active) VALUES (1, 1)"));
    startup::update_tables_status(c(), QStringLiteral("stock_part"), 1);
    startup::update_tables_status(c(), QStringLiteral("file_person"), 1);
    // The data form's bindings use the connection they are given; only the
    // lists' are under test here.
    for (const char* form_binding : {"tmp", "pictures", "empty_recordset"})
        startup::register_lookup_list(QString::fromLatin1(form_binding), [](db::connection&) {});
    // A second connection with the same settings and database, so that its failures can only come
    // from the interrupt below and not from a missing table.
    db::connection failing(c().settings(), QStringLiteral("failing"));
    failing.open_database(c().database_name(), false);
    const std::unique_ptr<db::interrupter> stop = failing.make_interrupter();
    stop->interrupt();
    // Makes sure the connection really fails; if it still worked, the binding below would succeed
    // and prove nothing.
    ASSERT_ANY_THROW(failing.query(QStringLiteral("SELECT 1")));

    const int before = main_window::times_read(QStringLiteral("list_part"));
    EXPECT_NO_THROW(startup::load_lookup_lists(failing));
    EXPECT_EQ(main_window::times_read(QStringLiteral("list_part")), before + 1);
    EXPECT_EQ(main_window::cached_list(QStringLiteral("list_part")).record_count(), 1);
    // Partner 11 is inactive and file_setup asks for active ones only, so a single serial shows
    // that the setting was read as well as the rows.
    EXPECT_EQ(main_window::list_texts(main_window::cached_list(QStringLiteral("list_file_person")), {QStringLiteral("serial")}),
              std::vector<QStringList>{QStringList{QStringLiteral("10")}});
    // Every list's read went through: a failed one leaves its list unread.
    for (const QString& name : main_window::cached_list_names()) {
        // Using the list comes before asking list_in, because the first use waits for a read still
        // under way, while list_in only tells whether the list has arrived.
        main_window::cached_list(name);
        EXPECT_TRUE(main_window::list_in(name)) << name.toStdString();
    }
    // The expected times are read over the working connection, so the stamps must be real ones and
    // not blanks left by a failed read.
    EXPECT_EQ(startup::stamps().stock_part_date_time, startup::table_change_time(c(), QStringLiteral("stock_part"), 1));
    EXPECT_EQ(startup::stamps().file_person_date_time,
              startup::table_change_time(c(), QStringLiteral("file_person"), 1));
}

// The binding at the login reads a long list beside the window: the login
// goes on at once, the window answers its keys while the list comes in, and
// the first use of the list waits for it whole.
TEST_F(main_window_lists, a_long_part_list_is_read_beside_the_window_at_the_binding) {
    // Large enough for the read to be still going on when the key below is handled; with a handful
    // of rows it could be over before the first check.
    constexpr int parts = 100000;
    // The database makes the rows itself in one statement: n starts at 1 and adds 1 while i is
    // below the bound, so a bound of 3 would give 1, 2 and 3.
    c().exec(QStringLiteral("INSERT INTO stock_part (company, number, name, unit) "
                            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                            "SELECT 1, CAST(i AS VARCHAR(20)), 'part ' || CAST(i AS VARCHAR(20)), 'u' FROM n"),
             {parts});
    startup::update_tables_status(c(), QStringLiteral("stock_part"), 1);
    open_window();
    auto* box = new QLineEdit(window.get());
    box->show();
    box->setFocus();
    startup::load_lookup_lists(c());
    // Has to be asked before anything uses the list, since a use would wait for the read and the
    // answer would then say nothing about the binding.
    const bool reading_after_binding = !main_window::list_in(QStringLiteral("list_part"));
    // The key is only queued here and reaches the box when the loop below processes events. Qt
    // takes over the posted event and deletes it, so it must come from new.
    QCoreApplication::postEvent(box, new QKeyEvent(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, QStringLiteral("7")));
    bool answered_while_reading = false;
    while (box->text().isEmpty()) {
        QCoreApplication::processEvents();
        // Overwritten on each pass, so what remains is the state just after the pass in which the
        // box took the key. If the window had been held up until the read was over, this would end
        // as false.
        answered_while_reading = !main_window::list_in(QStringLiteral("list_part"));
    }
    EXPECT_TRUE(reading_after_binding);
    EXPECT_TRUE(answered_while_reading);
    EXPECT_EQ(box->text(), QStringLiteral("7"));
    // The full count shows that this call waited for the end of the read and did not hand out the
    // rows that had come in so far.
    const db::packed_columns& list = main_window::current_list(c(), QStringLiteral("list_part"));
    EXPECT_EQ(list.record_count(), parts);
    EXPECT_TRUE(main_window::list_in(QStringLiteral("list_part")));
}

}  // namespace
