/*
 * Declares the tables that starting up, logging in and exiting work with, and gives captions to
 * settings rows that have none. The declarations go into a catalogue and need no connection; the
 * caption step runs on an open connection and needs the six settings tables to exist by then.
 * register_login_steps() hands that step to the schema set-up, which supplies the callback to run
 * ahead of the first write. The array of six table names drives both halves, so a table added
 * there is declared, checked and filled alike.
 */
#include "startup/login/login_tables.h"

#include "platform/db/connection.h"
#include "schema/entry_points.h"
#include "startup/login_state.h"

namespace startup {

namespace {
// The area settings tables that carry the captions of the two review marks.
const char* const review_mark_tables[] = {"tolid_setup", "stock_setup", "kharid_setup",
                                          "sale_setup", "nagad_setup", "hasab_setup"};
}  // namespace

// Adds one entry to the catalogue for each table. In these declarations a column's third argument
// is its default; every req column has one, while several col columns have none, so readers of
// those must be ready for NULL. Keep that pairing when adding a req column.
void declare_login_tables(schema::catalogue& c) {
    using namespace db::types;
    // The company number is `serial`, declared int_ and without a default, so whoever inserts a
    // row supplies it. The company columns of the other tables are tinyint, so a change to how
    // companies are numbered has to suit both types. The remaining columns are text that defaults
    // to an empty string.
    c.add(schema::table(QStringLiteral("company"))
              .idx(QStringLiteral("serial"), {QStringLiteral("serial")})
              .col(QStringLiteral("activity"), varchar(50), QString())
              .col(QStringLiteral("address"), varchar(100), QString())
              .col(QStringLiteral("arm"), varchar(50), QString())
              .col(QStringLiteral("attach"), varchar(1000), QString())
              .col(QStringLiteral("city"), varchar(50), QString())
              .col(QStringLiteral("cityastan"), varchar(50), QString())
              .col(QStringLiteral("description1"), varchar(50), QString())
              .col(QStringLiteral("description2"), varchar(50), QString())
              .col(QStringLiteral("description3"), varchar(50), QString())
              .col(QStringLiteral("economy"), varchar(50), QString())
              .col(QStringLiteral("fax"), varchar(50), QString())
              .col(QStringLiteral("file_person"), varchar(10), QString())
              .col(QStringLiteral("moein"), varchar(10), QString())
              .col(QStringLiteral("nagash"), varchar(50), QString())
              .col(QStringLiteral("name"), varchar(50), QString())
              .col(QStringLiteral("ostan"), varchar(50), QString())
              .col(QStringLiteral("post"), varchar(50), QString())
              .col(QStringLiteral("sabat"), varchar(50), QString())
              .col(QStringLiteral("serial"), int_())
              .col(QStringLiteral("shenaseh"), varchar(50), QString())
              .col(QStringLiteral("taf"), varchar(10), QString())
              .col(QStringLiteral("tel"), varchar(50), QString()));
    // The 20 characters of pass_word match the maximum length set on the login form's password
    // field; change the two together. The default 25 of zarib_resize is also the starting value in
    // user_row, so a row that leaves it out and a fresh user_row agree. The index is on serial,
    // not on the company and password the login searches by.
    c.add(schema::table(QStringLiteral("carbar"))
              .idx(QStringLiteral("serial"), {QStringLiteral("serial")})
              .col(QStringLiteral("active"), tinyint(), 0)
              .req(QStringLiteral("attach"), varchar(1000), QString())
              .col(QStringLiteral("background"), int_(), 0)
              .col(QStringLiteral("background_set"), int_(), 0)
              .col(QStringLiteral("backup_place"), varchar(250))
              .col(QStringLiteral("company"), tinyint())
              .col(QStringLiteral("computer_name"), varchar(50), QString())
              .req(QStringLiteral("dashbord"), int_(), 0)
              .col(QStringLiteral("export_place"), varchar(250))
              .col(QStringLiteral("layout_print"), varchar(250))
              .col(QStringLiteral("layout_report"), varchar(250))
              .req(QStringLiteral("mail_address"), varchar(100), QString())
              .req(QStringLiteral("mail_body"), text(), QString())
              .req(QStringLiteral("mail_display_name"), varchar(100), QString())
              .req(QStringLiteral("mail_file_attach1"), varchar(200), QString())
              .req(QStringLiteral("mail_file_attach2"), varchar(200), QString())
              .req(QStringLiteral("mail_file_attach3"), varchar(200), QString())
              .req(QStringLiteral("mail_pass_word"), varchar(100), QString())
              .req(QStringLiteral("mail_port"), varchar(100), QString())
              .req(QStringLiteral("mail_server"), varchar(100), QString())
              .req(QStringLiteral("mail_ssl"), bigint(), 0)
              .req(QStringLiteral("mail_subject"), varchar(200), QString())
              .req(QStringLiteral("mail_user_name"), varchar(100), QString())
              .col(QStringLiteral("menu_ability"), varchar(50))
              .col(QStringLiteral("message"), tinyint(), 1)
              .col(QStringLiteral("name"), varchar(50))
              .col(QStringLiteral("name_ability"), varchar(100))
              .col(QStringLiteral("pass_word"), varchar(20))
              .col(QStringLiteral("radif"), int_())
              .col(QStringLiteral("serial"), int_())
              .col(QStringLiteral("supervisor"), tinyint())
              .col(QStringLiteral("zarib_resize"), int_(), 25));
    // No index is declared for this table. The time is kept as text of up to 30 characters, so
    // sorting by it compares characters, not moments. The req columns default to 0 or an empty
    // string, which lets an insert leave them out.
    c.add(schema::table(QStringLiteral("carbar_control"))
              .col(QStringLiteral("amal"), varchar(20))
              .col(QStringLiteral("attach"), varchar(500))
              .req(QStringLiteral("background"), int_(), 0)
              .col(QStringLiteral("company"), tinyint())
              .req(QStringLiteral("computer_ip"), varchar(100), QString())
              .req(QStringLiteral("computer_name"), varchar(100), QString())
              .col(QStringLiteral("datetime"), varchar(30))
              .req(QStringLiteral("farsi_saz"), varchar(20), QString())
              .col(QStringLiteral("name"), varchar(50))
              .col(QStringLiteral("serial"), int_()));
    // radif is bigint here but int_ in carbar and dabir_inbox, so code that moves the value
    // between them must allow for the wider type.
    c.add(schema::table(QStringLiteral("carbar_report"))
              .idx(QStringLiteral("serial"), {QStringLiteral("serial")})
              .col(QStringLiteral("company"), tinyint())
              .col(QStringLiteral("name_latin"), varchar(50))
              .col(QStringLiteral("name_report"), varchar(100))
              .col(QStringLiteral("pass_word"), varchar(20))
              .col(QStringLiteral("radif"), bigint())
              .col(QStringLiteral("serial"), int_()));
    // clock_backup is text with an empty default, so a reader that wants a number from it has to
    // cope with an empty string.
    c.add(schema::table(QStringLiteral("main_setup"))
              .col(QStringLiteral("clock_backup"), varchar(10), QString())
              .col(QStringLiteral("company"), tinyint())
              .col(QStringLiteral("first_day_year"), int_(), 1));
    // The defaults differ by group: active and the alarm columns start at 0, the request columns
    // at 1. A row inserted without them therefore has its alarm columns at zero and its request
    // columns set. The arja columns have no default and can be NULL.
    c.add(schema::table(QStringLiteral("dabir_adari"))
              .req(QStringLiteral("active"), tinyint(), 0)
              .col(QStringLiteral("alarm_all"), tinyint(), 0)
              .col(QStringLiteral("alarm_fori"), tinyint(), 0)
              .col(QStringLiteral("alarm_time"), bigint(), 0)
              .col(QStringLiteral("arja_baygan"), bigint())
              .col(QStringLiteral("arja_car"), bigint())
              .col(QStringLiteral("arja_email"), bigint())
              .col(QStringLiteral("arja_fax"), bigint())
              .col(QStringLiteral("arja_nameh"), bigint())
              .col(QStringLiteral("arja_nameh_in"), bigint())
              .col(QStringLiteral("arja_nameh_int"), bigint())
              .col(QStringLiteral("arja_nameh_out"), bigint())
              .col(QStringLiteral("attach"), varchar(1000))
              .col(QStringLiteral("company"), tinyint(), 0)
              .col(QStringLiteral("email"), varchar(100))
              .col(QStringLiteral("login_name"), varchar(50))
              .col(QStringLiteral("mobile"), varchar(100))
              .col(QStringLiteral("name"), varchar(50), QString())
              .req(QStringLiteral("nameh_form"), varchar(1000), QString())
              .req(QStringLiteral("person"), varchar(100), QString())
              .req(QStringLiteral("person_add"), varchar(100), QString())
              .req(QStringLiteral("request"), int_(), 1)
              .req(QStringLiteral("request_kharid"), int_(), 1)
              .req(QStringLiteral("request_mar"), int_(), 1)
              .req(QStringLiteral("request_money"), int_(), 1)
              .req(QStringLiteral("request_mor"), int_(), 1)
              .req(QStringLiteral("request_mos"), int_(), 1)
              .req(QStringLiteral("request_part"), int_(), 1)
              .req(QStringLiteral("request_vam"), int_(), 1)
              .col(QStringLiteral("serial"), int_())
              .col(QStringLiteral("vahead"), varchar(50)));
    // Dates are text of 10 characters, the length of 'yyyy/mm/dd' (4 + 1 + 2 + 1 + 2). An unset
    // date holds calendar::empty_date instead of an empty string, so test against that constant;
    // it reaches this file through login_state.h. serial is bigint here, though int_ in the other
    // tables that declare it.
    c.add(schema::table(QStringLiteral("dabir_inbox"))
              .idx(QStringLiteral("serial"), {QStringLiteral("serial")})
              .col(QStringLiteral("aghdam"), varchar(1000), QString())
              .req(QStringLiteral("company"), tinyint(), 0)
              .col(QStringLiteral("date"), varchar(10), calendar::empty_date)
              .req(QStringLiteral("faras"), varchar(100), QString())
              .req(QStringLiteral("girandeh"), varchar(100), QString())
              .col(QStringLiteral("mozoh"), varchar(100), QString())
              .req(QStringLiteral("no"), varchar(20), QString())
              .col(QStringLiteral("olaviat"), varchar(20), QString())
              .col(QStringLiteral("pasokh"), varchar(500), QString())
              .col(QStringLiteral("pasokh2"), varchar(500), QString())
              .req(QStringLiteral("person_pasokh"), varchar(100), QString())
              .req(QStringLiteral("radif"), int_(), 0)
              .col(QStringLiteral("return_date"), varchar(10), calendar::empty_date)
              .req(QStringLiteral("sanad"), bigint(), 0)
              .req(QStringLiteral("serial"), bigint(), 0)
              .col(QStringLiteral("status"), varchar(100), QString())
              .col(QStringLiteral("zaman_arja"), varchar(50), QString())
              .col(QStringLiteral("zaman_pasokh"), varchar(50), QString()));

    // Declares just the columns the caption step needs. The captions have 6 and 9 characters and
    // fit the 20 of the column. They are written out again in fill_review_mark_titles(), so change
    // both places; rows that already hold the old captions keep them, because that step skips rows
    // with a title.
    for (const char* name : review_mark_tables)
        c.add(schema::table(QString::fromLatin1(name))
                  .col(QStringLiteral("company"), tinyint())
                  .req(QStringLiteral("title_red"), varchar(20), QStringLiteral("کروانت"))
                  .req(QStringLiteral("title_green"), varchar(20), QStringLiteral("مدير مالي")));
}

// Works on the rows of all companies, as no query here filters by company. A row counts as
// untitled when both titles are NULL or empty; if title_red is empty but title_green has a text,
// the row stays as it is.
void fill_review_mark_titles(db::connection& conn, const std::function<void()>& before_changes) {
    // Asked of all six at once, so that a login where every row has its
    // titles (nearly every login) writes nothing and asks the server once.
    QStringList untitled;
    // Builds one SELECT per table that yields a 1 for each untitled row. Table names cannot be
    // bound as parameters, so they are joined into the text from the constant array.
    for (const char* name : review_mark_tables)
        untitled << QStringLiteral("SELECT 1 FROM ") + QString::fromLatin1(name) +
                        QStringLiteral(" WHERE coalesce(title_red, '') = '' AND coalesce(title_green, '') = ''");
    // With two untitled rows in sale_setup and one in hasab_setup the joined query gives three
    // rows and the count is 3, so the updates follow; at 0 the function returns before the
    // callback. UNION ALL spares the server from removing duplicates. As this is a single
    // statement, one absent table makes the whole check fail.
    if (conn.scalar(QStringLiteral("SELECT count(*) FROM (") + untitled.join(QStringLiteral(" UNION ALL ")) +
                    QStringLiteral(") AS untitled"))
            .toLongLong() == 0)
        return;
    // Runs once, ahead of the first UPDATE, however many tables have rows to fill. The test is
    // needed because the parameter defaults to an empty std::function, and calling an empty one
    // throws.
    if (before_changes)
        before_changes();
    // Goes through all six tables, even if the count came from one. The WHERE repeats the
    // condition of the check, so titled rows are untouched and a second run finds nothing left to
    // do.
    for (const char* name : review_mark_tables)
        conn.exec(QStringLiteral("UPDATE ") + QString::fromLatin1(name) +
                      QStringLiteral(" SET title_red = ?, title_green = ? "
                                     "WHERE coalesce(title_red, '') = '' AND coalesce(title_green, '') = ''"),
                  {QStringLiteral("کروانت"), QStringLiteral("مدير مالي")});
}

// Has to run before the set-up carries out its login steps, or the captions are not filled in that
// pass.
void register_login_steps() {
    // A function pointer does not carry default arguments, so whoever runs the step must pass the
    // callback too, even an empty one.
    schema::add_login_step(&fill_review_mark_titles);
}

}  // namespace startup
