/*
 * Checks how telephone calls are tied to partners, from the plain text rules through the database
 * functions to the register window and its number panel. Calls lie in telephone and the partners'
 * numbers in file_person_tel; assign_number writes the latter, and caller_rows finds a call's
 * partner through it at each search. The window tests work the form through its own controls,
 * while hooks record the messages and answer the questions in place of dialogs. Each database test
 * starts with two partners, p1 and p2, in company 1 and no calls. The cached lists and the login
 * state outlast a test and are reset on both sides of it.
 */
#include "automation/secretary/caller_id.h"
#include "automation/secretary/caller_id_panel.h"
#include "platform/ui/data_combo.h"
#include "startup/table_status.h"
#include "main_window/lookup_lists.h"
#include "platform/db/connection.h"
#include "platform/report/layout_file.h"
#include "platform/ui/date_box.h"
#include "platform/ui/grid/item_grid.h"
#include "platform/ui/report/report_form.h"
#include "schema/ensure_schema.h"
#include "startup/login/login_tables.h"
#include "startup/login_state.h"
#include "startup/startup_tables.h"
#include "support/test_db.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

using namespace automation;

// Finds the column by name but takes the row as given, so callers check record_count first.
QVariant at(const db::row_set &r, int row, const QString &column) {
  return r.rows()[row][r.column_index(column)];
}

TEST(caller_id_rule, a_duration_box_counts_the_number_at_its_start) {
  // Counting stops at the first character that is no digit, once leading blanks are passed: 9,000
  // gives 9 because of the comma, and 90.7 is cut to 90, not rounded. A text that starts with no
  // digit gives 0, the same as an empty box.
  const std::pair<const char *, qint64> cases[] = {
      {"", 0},      {"90", 90}, {" 90 ", 90}, {"9,000", 9},
      {"90.7", 90}, {"abc", 0}, {"12x3", 12}};
  for (const auto &[text, n] : cases)
    EXPECT_EQ(leading_number(QString::fromUtf8(text)), n) << text;
}

TEST(caller_id_rule, a_call_without_number_or_of_a_partner_is_refused) {
  // The rule answers with the text to show, and an empty text means the number may be assigned. A
  // number of blanks counts as missing; a number that already has a partner is refused with that
  // partner's name in the text.
  EXPECT_EQ(assignment_refusal(QStringLiteral("  "), QString()),
            QStringLiteral(" در رديف انتخاب شده شماره تلفن وجود ندارد "));
  EXPECT_EQ(
      assignment_refusal(QStringLiteral("0211"), QStringLiteral("رضايي علي")),
      QStringLiteral(" شماره تلفن انتخاب شده متعلق به رضايي علي ميباشد "
                     "امکان کپي شماره تلفن براي شخص ديگري وجود ندارد "));
  EXPECT_TRUE(assignment_refusal(QStringLiteral("0211"), QString()).isEmpty());
}

TEST(caller_id_print,
     the_list_prints_the_calls_columns_where_the_layout_puts_them) {
  // The layout is looked up by name below, so it has to be registered first.
  register_caller_id_print();
  const auto l =
      report::built_in_layout(QStringLiteral("monshi_caller_id_rep"));
  ASSERT_TRUE(l.has_value());
  EXPECT_EQ(l->width, 11250);
  // Without this flag the loop would pass in silence if no control were bound to tel.
  bool tel = false;
  for (const auto &c : l->detail.controls)
    if (c.data_field.compare(QStringLiteral("tel"), Qt::CaseInsensitive) == 0) {
      tel = true;
      EXPECT_EQ(c.left, 3405);
      EXPECT_EQ(c.width, 1470);
    }
  EXPECT_TRUE(tel);
}

class caller_id : public test_support::db_test {
protected:
  // The base class comes first, as everything after it works on its connection.
  void SetUp() override {
    db_test::SetUp();
    // A local catalogue, not the global one, limits the schema to the tables these tests need.
    schema::catalogue c;
    startup::declare_startup_tables(c);
    startup::declare_login_tables(c);
    main_window::declare_main_window_tables(c);
    declare_caller_id_tables(c);
    schema::ensure_schema(conn(), c);
    // Lists cached by an earlier test would name partners of that test's data.
    main_window::forget_cached_lists();
    startup::reset_login_state();
    // Set after the reset, which would otherwise undo it. The company is the one that the partners
    // below and, by default, the calls belong to.
    startup::login_state_mut().active_company = 1;
    partner(QStringLiteral("p1"), QStringLiteral("رضايي"),
            QStringLiteral("علي"));
    partner(QStringLiteral("p2"), QStringLiteral("کريمي"),
            QStringLiteral("مينا"));
  }
  void TearDown() override {
    main_window::forget_cached_lists();
    startup::reset_login_state();
    db_test::TearDown();
  }
  // Takes the family name first, the order in which the program shows a partner: p1 is stored as
  // name علي and family رضايي and appears as رضايي علي.
  void partner(const QString &serial, const QString &family,
               const QString &name) {
    conn().exec(QStringLiteral("INSERT INTO file_person (company, serial, "
                               "name, family, laghab) VALUES (1, ?, ?, ?, '')"),
                {serial, name, family});
  }
  // The delay is in seconds. A call belongs to company 1 unless a test asks for another.
  void call(const QString &date, const QString &time, const QString &tel,
            const QString &situation, int delay, int company = 1) {
    conn().exec(QStringLiteral("INSERT INTO telephone (khat, date, time, tel, "
                               "situation, delay, attach, company) VALUES "
                               "('L1', ?, ?, ?, ?, ?, '', ?)"),
                {date, time, tel, situation, delay, company});
  }
  // The positions of a partner's numbers in company 1, in order. Each is turned into a 64-bit
  // integer, the type used in the expected lists.
  QVariantList radifs(const QString &serial) {
    QVariantList out;
    for (const QVariantList &r :
         conn()
             .query(QStringLiteral("SELECT radif FROM file_person_tel WHERE "
                                   "company = 1 AND serial = ? ORDER BY radif"),
                    {serial})
             .rows())
      out << r[0].toLongLong();
    return out;
  }
  // A range wide enough for every call of the tests, with no other filter set. Dates are texts of
  // fixed width, year first, so their text order is their order in time.
  caller_search all() {
    caller_search s;
    s.from = QStringLiteral("1400/01/01");
    s.to = QStringLiteral("1499/12/29");
    return s;
  }
};

TEST_F(caller_id,
       a_first_number_takes_position_0_and_the_next_follows_the_last) {
  // The blanks around the code and the number are dropped before storing: the rows are found under
  // p1, and the last check reads 0211 back.
  EXPECT_EQ(assign_number(conn(), 1, QStringLiteral(" p1 "),
                          QStringLiteral(" 0211 ")),
            QStringLiteral(" ذخيره شد "));
  EXPECT_EQ(radifs(QStringLiteral("p1")), QVariantList({qint64(0)}));
  EXPECT_EQ(
      assign_number(conn(), 1, QStringLiteral("p1"), QStringLiteral("0212")),
      QStringLiteral(" ذخيره شد "));
  EXPECT_EQ(
      assign_number(conn(), 1, QStringLiteral("p1"), QStringLiteral("0213")),
      QStringLiteral(" ذخيره شد "));
  // Each new number goes one past the highest position so far, here 0, 1 and 2.
  EXPECT_EQ(radifs(QStringLiteral("p1")),
            QVariantList({qint64(0), qint64(1), qint64(2)}));
  EXPECT_EQ(conn()
                .scalar(QStringLiteral("SELECT tel FROM file_person_tel WHERE "
                                       "radif = 0"))
                .toString(),
            QStringLiteral("0211"));
}

TEST_F(caller_id, a_second_assignment_of_the_same_number_stores_nothing) {
  ASSERT_EQ(
      assign_number(conn(), 1, QStringLiteral("p1"), QStringLiteral("0211")),
      QStringLiteral(" ذخيره شد "));
  // The trailing blank does not make it another number: trimming comes before the search for a
  // duplicate.
  EXPECT_EQ(
      assign_number(conn(), 1, QStringLiteral("p1"), QStringLiteral("0211 ")),
      QStringLiteral("تکراري ميباشد ذخيره نشد "));
  EXPECT_EQ(radifs(QStringLiteral("p1")).size(), 1);
  // Another company's partner of the same code is apart.
  EXPECT_EQ(
      assign_number(conn(), 2, QStringLiteral("p1"), QStringLiteral("0211")),
      QStringLiteral(" ذخيره شد "));
}

TEST_F(caller_id,
       after_an_assignment_the_next_search_names_the_partner_and_refuses) {
  // 125 seconds are 2 minutes and 5 seconds, which the search returns in two separate columns.
  call(QStringLiteral("1403/01/05"), QStringLiteral("10:00"),
       QStringLiteral("0211"), QStringLiteral("IN"), 125);
  db::row_set r = caller_rows(conn(), 1, all());
  ASSERT_EQ(r.record_count(), 1);
  EXPECT_EQ(at(r, 0, QStringLiteral("person_name")).toString(), QString());
  EXPECT_EQ(at(r, 0, QStringLiteral("delay_minute1")).toLongLong(), 2);
  EXPECT_EQ(at(r, 0, QStringLiteral("delay_second1")).toLongLong(), 5);
  ASSERT_EQ(
      assign_number(conn(), 1, QStringLiteral("p1"), QStringLiteral("0211")),
      QStringLiteral(" ذخيره شد "));
  // The earlier result was read before the assignment, so the name shows only in a new search.
  r = caller_rows(conn(), 1, all());
  const QString name = at(r, 0, QStringLiteral("person_name")).toString();
  EXPECT_EQ(name, QStringLiteral("رضايي علي"));
  // Passes the searched row's own number and name to the rule, as the name is what turns the
  // answer into a refusal.
  EXPECT_FALSE(
      assignment_refusal(at(r, 0, QStringLiteral("tel")).toString(), name)
          .isEmpty());
}

// A day's search and a longer one name a call alike: the smaller name of
// the company's holders of its number; other numbers and calls without a
// number stay unnamed.
TEST_F(caller_id, a_day_and_a_longer_range_name_the_calls_alike) {
  partner(QStringLiteral("p8"), QStringLiteral("احمدي"), QStringLiteral("رضا"));
  partner(QStringLiteral("p9"), QStringLiteral("بهرامي"), QStringLiteral("مينا"));
  // p9 is stored before p8, so choosing the holder by order of storing would give بهرامي مينا; the
  // smaller name is احمدي رضا, of p8.
  for (const char *serial : {"p9", "p8"})
    ASSERT_EQ(assign_number(conn(), 1, QString::fromLatin1(serial),
                            QStringLiteral("0217")),
              QStringLiteral(" ذخيره شد "));
  // Only company 2 has a holder for 0218, so the call from that number in company 1 has to stay
  // unnamed.
  conn().exec(QStringLiteral("INSERT INTO file_person_tel (serial, tel, mahal, "
                             "company, radif) VALUES ('p9', '0218', '', 2, 0)"));
  call(QStringLiteral("1403/01/05"), QStringLiteral("10:00"),
       QStringLiteral("0217"), QStringLiteral("IN"), 5);
  call(QStringLiteral("1403/01/05"), QStringLiteral("11:00"),
       QStringLiteral("0218"), QStringLiteral("IN"), 5);
  // The tel column is left out of the insert, which makes a call with no number at all.
  conn().exec(QStringLiteral("INSERT INTO telephone (khat, date, time, "
                             "situation, delay, attach, company) VALUES "
                             "('L1', '1403/01/05', '12:00', 'IN', 5, '', 1)"));
  // The same day at both ends makes the one-day search; the loop runs it and the wide range
  // against the same expected rows.
  caller_search day;
  day.from = day.to = QStringLiteral("1403/01/05");
  for (const caller_search &s : {day, all()}) {
    const db::row_set r = caller_rows(conn(), 1, s);
    ASSERT_EQ(r.record_count(), 3);
    // The newest call comes first: row 0 is 12:00 without a number, row 1 is 11:00 from 0218, and
    // row 2 is 10:00 from 0217.
    EXPECT_EQ(at(r, 0, QStringLiteral("person_name")).toString(), QString());
    EXPECT_EQ(at(r, 1, QStringLiteral("person_name")).toString(), QString());
    EXPECT_EQ(at(r, 2, QStringLiteral("person_name")).toString(),
              QStringLiteral("احمدي رضا"));
  }
}

TEST_F(caller_id, the_search_filters_and_puts_the_newest_call_first) {
  call(QStringLiteral("1403/01/05"), QStringLiteral("09:00"),
       QStringLiteral("0211"), QStringLiteral("IN"), 90);
  call(QStringLiteral("1403/01/05"), QStringLiteral("11:00"),
       QStringLiteral("0212"), QStringLiteral("OUT"), 30);
  call(QStringLiteral("1403/01/06"), QStringLiteral("08:00"),
       QStringLiteral("0213"), QStringLiteral("IN"), 200);
  // The latest call of all, but in company 2: neither the latest date nor any search of company 1
  // may show it.
  call(QStringLiteral("1403/01/07"), QStringLiteral("08:00"),
       QStringLiteral("0214"), QStringLiteral("IN"), 5, 2);
  EXPECT_EQ(latest_call_date(conn(), 1), QStringLiteral("1403/01/06"));
  // A company without calls gives the blank date mask, not an empty text.
  EXPECT_EQ(latest_call_date(conn(), 3), QStringLiteral("    /  /  "));
  auto tels = [&](const caller_search &s) {
    QStringList out;
    const db::row_set r = caller_rows(conn(), 1, s);
    for (int i = 0; i < r.record_count(); ++i)
      out << at(r, i, QStringLiteral("tel")).toString();
    return out;
  };
  EXPECT_EQ(tels(all()), QStringList({"0213", "0212", "0211"}));
  caller_search s = all();
  // The second entry of the directions selects the calls stored as OUT.
  s.direction = caller_directions()[1];
  EXPECT_EQ(tels(s), QStringList({"0212"}));
  s = all();
  // Both limits include their own value. From 90 seconds up, the calls of 90 and 200 stay and the
  // one of 30 goes; with the upper limit of 90 added, only the call of exactly 90 is left.
  s.shortest = QStringLiteral("90");
  EXPECT_EQ(tels(s), QStringList({"0213", "0211"}));
  s.longest = QStringLiteral("90");
  EXPECT_EQ(tels(s), QStringList({"0211"}));
  s = all();
  s.partner_code = QStringLiteral("p2"); // a partner without numbers
  EXPECT_TRUE(tels(s).isEmpty());
  // The same search now finds a call, because the partner filter works through the numbers the
  // partner holds at that moment.
  assign_number(conn(), 1, QStringLiteral("p2"), QStringLiteral("0212"));
  EXPECT_EQ(tels(s), QStringList({"0212"}));
}

TEST_F(caller_id, the_window_opens_on_the_latest_calls_day_and_searches_it) {
  call(QStringLiteral("1403/01/05"), QStringLiteral("09:00"),
       QStringLiteral("0211"), QStringLiteral("IN"), 90);
  call(QStringLiteral("1403/01/06"), QStringLiteral("08:00"),
       QStringLiteral("0213"), QStringLiteral("OUT"), 200);
  ui::report_form form(caller_id_declaration(), &conn());
  form.show();
  // Both ends of the range open on the day of the latest call, so the first search covers that day
  // alone.
  EXPECT_EQ(form.date(QStringLiteral("mdate1"))->date_text(),
            QStringLiteral("1403/01/06"));
  EXPECT_EQ(form.date(QStringLiteral("mdate2"))->date_text(),
            QStringLiteral("1403/01/06"));
  // Opening the window only fills in the dates; the calls are read when calculate runs, and the
  // call of the day before is then left out.
  EXPECT_EQ(form.grid()->data_row_count(), 0);
  ASSERT_TRUE(form.calculate());
  ASSERT_EQ(form.grid()->data_row_count(), 1);
  EXPECT_EQ(form.grid()->cell(0, form.grid()->column_of(QStringLiteral("tel"))),
            QStringLiteral("0213"));
}

// The register with the number panel, the card rights and the messages
// recorded.
struct register_window {
  QStringList notices, short_notices, questions;
  // The reply the ask hook gives to a question; a test changes it before the step that asks.
  bool answer = true;
  // The hook reads this map at each call, so a right changed here counts from the next click. A
  // name not in the map comes out as false, that is, without the right.
  std::map<QString, bool> rights = {{QStringLiteral("menu_file_real"), true},
                                    {QStringLiteral("menu_file_unreal"), true}};
  std::unique_ptr<ui::report_form> form;
  number_panel *panel = nullptr;

  // The hooks hold the address of this object, so a window has to stay where it was made and
  // outlive its form's use of them.
  explicit register_window(db::connection &conn) {
    caller_id_hooks hooks;
    hooks.menu_enabled = [this](const QString &name) { return rights[name]; };
    hooks.ask.notice = [this](const QString &t) { notices << t; };
    hooks.ask.short_notice = [this](const QString &t) { short_notices << t; };
    hooks.ask.ask = [this](const QString &t) {
      questions << t;
      return answer;
    };
    form = std::make_unique<ui::report_form>(caller_id_declaration(hooks),
                                             &conn);
    // The unique_ptr owns the form; letting it delete itself on closing would destroy it twice.
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    form->show();
    // Found by its object name within the form, and null if the form made no such panel.
    panel = form->findChild<number_panel *>(QStringLiteral("SSPanel3"));
  }
  // Widens the range first, as the form opens on the latest call's day only. A failed ASSERT
  // leaves just this method, and the test goes on after it.
  void search() {
    form->date(QStringLiteral("mdate1"))->set_date_text(QStringLiteral("1400/01/01"));
    form->date(QStringLiteral("mdate2"))->set_date_text(QStringLiteral("1499/12/29"));
    ASSERT_TRUE(form->calculate());
  }
  // The button works on the grid's current row, so the row is chosen before the click.
  void update_row(int row) {
    form->grid()->setCurrentCell(row, 0);
    form->findChild<QPushButton *>(QStringLiteral("m_update"))->click();
  }
  // Takes the partner from the panel's list as a click on its row would.
  void take(const QString &name) {
    panel->person_list1->refill();
    const int r = panel->person_list1->row_of(name);
    ASSERT_GE(r, 0) << name.toStdString();
    panel->person_list1->setCurrentIndex(r);
    // Setting the index from code does not emit activated, which a user's choice would, so the
    // signal is sent by hand.
    panel->person_list1->activated(r);
  }
};

TEST_F(caller_id, m_update_refuses_calls_without_number_or_of_a_partner_and_users_without_both_card_rights) {
  call(QStringLiteral("1403/01/05"), QStringLiteral("09:00"), QString(), QStringLiteral("IN"), 10);
  call(QStringLiteral("1403/01/05"), QStringLiteral("10:00"), QStringLiteral("0211"), QStringLiteral("IN"), 10);
  call(QStringLiteral("1403/01/05"), QStringLiteral("11:00"), QStringLiteral("0299"), QStringLiteral("IN"), 10);
  assign_number(conn(), 1, QStringLiteral("p1"), QStringLiteral("0211"));
  register_window w(conn());
  ASSERT_NE(w.panel, nullptr);
  EXPECT_TRUE(w.panel->isHidden());
  // An empty grid: nothing at all.
  w.form->findChild<QPushButton *>(QStringLiteral("m_update"))->click();
  EXPECT_TRUE(w.notices.isEmpty() && w.short_notices.isEmpty());
  w.search();
  ASSERT_EQ(w.form->grid()->data_row_count(), 3); // 11:00, 10:00, 09:00
  // Row 2 is the call without a number, row 1 the one whose number p1 holds. Both are refused by a
  // notice before the panel opens.
  w.update_row(2);
  w.update_row(1);
  EXPECT_EQ(w.notices,
            QStringList({QStringLiteral(" در رديف انتخاب شده شماره تلفن وجود ندارد "),
                         QStringLiteral(" شماره تلفن انتخاب شده متعلق به رضايي علي ميباشد "
                                        "امکان کپي شماره تلفن براي شخص ديگري وجود ندارد ")}));
  // One right is taken away at a time and given back after, which shows that lacking either of
  // them is enough for a refusal.
  for (const QString &menu : {QStringLiteral("menu_file_real"), QStringLiteral("menu_file_unreal")}) {
    w.rights[menu] = false;
    w.update_row(0);
    // Reading through value gives an empty text if nothing was recorded, so the check fails
    // without reading outside the list.
    EXPECT_EQ(w.short_notices.value(w.short_notices.size() - 1),
              QStringLiteral(" دسترسي به فرم اشخاص نداريد "));
    EXPECT_TRUE(w.panel->isHidden());
    w.rights[menu] = true;
  }
  EXPECT_EQ(w.short_notices.size(), 2);
  // With both rights and a free number the panel opens with an empty partner box, and no question
  // is asked yet.
  w.update_row(0);
  EXPECT_FALSE(w.panel->isHidden());
  EXPECT_TRUE(w.panel->person_list1->currentText().isEmpty());
  EXPECT_TRUE(w.questions.isEmpty());
}

TEST_F(caller_id, a_confirmed_partner_gets_the_number_once_and_every_other_way_out_stores_nothing) {
  call(QStringLiteral("1403/01/05"), QStringLiteral("11:00"), QStringLiteral("0299"), QStringLiteral("IN"), 10);
  register_window w(conn());
  w.search();
  // Counts over all companies and partners, so a number stored under the wrong one would show too.
  auto stored = [&] {
    return conn().scalar(QStringLiteral("SELECT count(*) FROM file_person_tel WHERE tel = '0299'")).toInt();
  };
  // Left empty, or with a text that is no partner taken from the list.
  w.update_row(0);
  // Calls left directly, without moving the focus; the next test leaves the box by focus instead.
  w.panel->left();
  EXPECT_TRUE(w.panel->isHidden());
  w.update_row(0);
  // A typed text does not count as a partner taken from the list. It closes the panel with a
  // notice, while the empty box before it closed without one.
  w.panel->person_list1->setEditText(QStringLiteral("کسي"));
  w.panel->left();
  EXPECT_TRUE(w.panel->isHidden());
  EXPECT_EQ(w.short_notices, QStringList{QStringLiteral(" پارامتر وارد شده صحيح نميباشد ")});
  // Taken, then a no.
  w.answer = false;
  w.update_row(0);
  w.take(QStringLiteral("کريمي مينا"));
  // Taking a row puts the partner's code beside the name, and it is this code that the number is
  // stored under.
  EXPECT_EQ(w.panel->mperson_code1->text(), QStringLiteral("p2"));
  w.panel->left();
  const QString question = QStringLiteral(" شماره تلفن 0299\r\r بر روي اطلاعات کريمي مينا ذخيره ميگردد \r\r آيا شما مطمئن هستيد ");
  EXPECT_EQ(w.questions, QStringList{question});
  EXPECT_EQ(stored(), 0);
  // A yes stores it; the same partner again is refused.
  w.answer = true;
  // The grid still shows the call unnamed after the first round, so m_update opens the panel
  // again; the second assignment is stopped by the check for duplicates.
  for (int i = 0; i < 2; ++i) {
    w.update_row(0);
    w.take(QStringLiteral("کريمي مينا"));
    w.panel->left();
  }
  // Skips the first notice, which came from the text that was no partner.
  EXPECT_EQ(w.short_notices.mid(1), QStringList({QStringLiteral(" ذخيره شد "), QStringLiteral("تکراري ميباشد ذخيره نشد ")}));
  EXPECT_EQ(stored(), 1);
  EXPECT_EQ(conn().scalar(QStringLiteral("SELECT serial FROM file_person_tel WHERE tel = '0299'")).toString(),
            QStringLiteral("p2"));
  // The grid is not read again: the call still shows no partner.
  EXPECT_TRUE(w.form->grid()->cell(0, w.form->grid()->column_of(QStringLiteral("person_name"))).isEmpty());
}

TEST_F(caller_id, leaving_the_partner_box_for_another_control_asks_and_hides_the_panel) {
  call(QStringLiteral("1403/01/05"), QStringLiteral("11:00"), QStringLiteral("0299"), QStringLiteral("IN"), 10);
  register_window w(conn());
  w.answer = false;
  // The focus moves between controls only in an active window, so the test waits for that before
  // it relies on it.
  w.form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.form.get()));
  w.search();
  w.update_row(0);
  // Opening the panel puts the focus in the partner box, so that leaving it can be noticed.
  ASSERT_TRUE(w.panel->person_list1->hasFocus());
  w.take(QStringLiteral("رضايي علي"));
  w.form->m_calc->setFocus(Qt::TabFocusReason);
  // Lets events queued by the change of focus run before the checks.
  QCoreApplication::processEvents();
  EXPECT_TRUE(w.panel->isHidden());
  // Exactly one question: hiding the panel must not count as leaving the box a second time.
  EXPECT_EQ(w.questions.size(), 1);
}

TEST_F(caller_id, the_panel_reads_partners_added_meanwhile_and_f9_narrows_it) {
  call(QStringLiteral("1403/01/05"), QStringLiteral("11:00"), QStringLiteral("0299"), QStringLiteral("IN"), 10);
  register_window w(conn());
  w.search();
  partner(QStringLiteral("p3"), QStringLiteral("رضايي"), QStringLiteral("مريم"));
  // Records that file_person changed for company 1, so that the refill below does not settle for
  // the partners read before.
  startup::update_tables_status(conn(), QStringLiteral("file_person"), 1);
  w.update_row(0);
  ui::data_combo *box = w.panel->person_list1;
  box->refill();
  EXPECT_EQ(box->row_count(), 3);
  // The blanks around and between the words do not matter, but every word has to be found: p1
  // shares the family name only, so p3 alone stays.
  box->setEditText(QStringLiteral("  رضايي   مريم "));
  w.panel->narrow();
  ASSERT_EQ(box->row_count(), 1);
  EXPECT_EQ(box->cell(0, 0), QStringLiteral("p3"));
  box->hidePopup();
  // An empty text narrows nothing, and all three partners are back.
  box->setEditText(QString());
  w.panel->narrow();
  EXPECT_EQ(box->row_count(), 3);
}

TEST_F(caller_id, f9_in_the_partner_filter_hides_the_partners_without_every_word) {
  partner(QStringLiteral("p3"), QStringLiteral("رضايي"), QStringLiteral("مريم"));
  register_window w(conn());
  QComboBox *box = w.form->list(QStringLiteral("person_list"));
  // Here the rows are hidden in the view and not removed from the box, so its count stays at 3 and
  // the visible rows have to be asked of the view.
  auto *view = dynamic_cast<QTableView *>(box->view());
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(box->count(), 3);
  w.form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.form.get()));
  auto shown = [&] {
    QStringList out;
    for (int r = 0; r < box->count(); ++r)
      if (!view->isRowHidden(r))
        out << box->itemText(r);
    return out;
  };
  box->setFocus();
  box->setEditText(QStringLiteral("رضايي"));
  // The key goes to the box itself, so its own handling of F9 is tested along with the narrowing.
  QTest::keyClick(box, Qt::Key_F9);
  EXPECT_EQ(shown(), QStringList({QStringLiteral("رضايي علي"), QStringLiteral("رضايي مريم")}));
  box->hidePopup();
  // The rows keep their places: taking the second shown row filters by its partner.
  const int r = box->findText(QStringLiteral("رضايي مريم"));
  box->setCurrentIndex(r);
  box->activated(r);
  // Taking a partner ends the narrowing, and the filter then holds the code p3, not the name
  // shown.
  EXPECT_EQ(shown().size(), 3);
  EXPECT_EQ(w.form->filters().key(QStringLiteral("person_list")).toString(), QStringLiteral("p3"));
  box->setEditText(QStringLiteral("مينا"));
  QTest::keyClick(box, Qt::Key_F9);
  EXPECT_EQ(shown(), QStringList{QStringLiteral("کريمي مينا")});
  box->hidePopup();
  // Clearing the form also brings back the rows that F9 had hidden.
  w.form->m_undo->click();
  EXPECT_EQ(shown().size(), 3);
}

TEST_F(caller_id, clearing_empties_the_grid_and_the_filters_and_opens_on_the_latest_day_again) {
  call(QStringLiteral("1403/01/05"), QStringLiteral("11:00"), QStringLiteral("0299"), QStringLiteral("IN"), 10);
  register_window w(conn());
  // Leaves the wide range in the date boxes, so the return to the latest call's day can be seen
  // below.
  w.search();
  w.form->box(QStringLiteral("mattach"))->setText(QStringLiteral("x"));
  w.form->box(QStringLiteral("mdelay1"))->setText(QStringLiteral("5"));
  w.form->list(QStringLiteral("msituation"))->setCurrentIndex(0);
  // A row has to be there first, or the empty grid after clearing would prove nothing.
  ASSERT_EQ(w.form->grid()->data_row_count(), 1);
  w.form->m_undo->click();
  EXPECT_EQ(w.form->grid()->data_row_count(), 0);
  EXPECT_EQ(w.form->date(QStringLiteral("mdate1"))->date_text(), QStringLiteral("1403/01/05"));
  EXPECT_TRUE(w.form->box(QStringLiteral("mattach"))->text().isEmpty());
  EXPECT_TRUE(w.form->box(QStringLiteral("mdelay1"))->text().isEmpty());
  EXPECT_TRUE(w.form->list(QStringLiteral("msituation"))->currentText().isEmpty());
}

} // namespace
