#include "automation/secretary/caller_id.h"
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

namespace {

using namespace automation;

QVariant at(const db::row_set &r, int row, const QString &column) {
  return r.rows()[row][r.column_index(column)];
}

TEST(caller_id_rule, a_duration_box_counts_the_number_at_its_start) {
  const std::pair<const char *, qint64> cases[] = {
      {"", 0},      {"90", 90}, {" 90 ", 90}, {"9,000", 9},
      {"90.7", 90}, {"abc", 0}, {"12x3", 12}};
  for (const auto &[text, n] : cases)
    EXPECT_EQ(leading_number(QString::fromUtf8(text)), n) << text;
}

TEST(caller_id_rule, a_call_without_number_or_of_a_partner_is_refused) {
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
  register_caller_id_print();
  const auto l =
      report::built_in_layout(QStringLiteral("monshi_caller_id_rep"));
  ASSERT_TRUE(l.has_value());
  EXPECT_EQ(l->width, 11250);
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
  void SetUp() override {
    db_test::SetUp();
    schema::catalogue c;
    startup::declare_startup_tables(c);
    startup::declare_login_tables(c);
    main_window::declare_main_window_tables(c);
    declare_caller_id_tables(c);
    schema::ensure_schema(conn(), c);
    main_window::forget_cached_lists();
    startup::reset_login_state();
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
  void partner(const QString &serial, const QString &family,
               const QString &name) {
    conn().exec(QStringLiteral("INSERT INTO file_person (company, serial, "
                               "name, family, laghab) VALUES (1, ?, ?, ?, '')"),
                {serial, name, family});
  }
  void call(const QString &date, const QString &time, const QString &tel,
            const QString &situation, int delay, int company = 1) {
    conn().exec(QStringLiteral("INSERT INTO telephone (khat, date, time, tel, "
                               "situation, delay, attach, company) VALUES "
                               "('L1', ?, ?, ?, ?, ?, '', ?)"),
                {date, time, tel, situation, delay, company});
  }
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
  caller_search all() {
    caller_search s;
    s.from = QStringLiteral("1400/01/01");
    s.to = QStringLiteral("1499/12/29");
    return s;
  }
};

TEST_F(caller_id,
       a_first_number_takes_position_0_and_the_next_follows_the_last) {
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
  r = caller_rows(conn(), 1, all());
  const QString name = at(r, 0, QStringLiteral("person_name")).toString();
  EXPECT_EQ(name, QStringLiteral("رضايي علي"));
  EXPECT_FALSE(
      assignment_refusal(at(r, 0, QStringLiteral("tel")).toString(), name)
          .isEmpty());
}

TEST_F(caller_id, the_search_filters_and_puts_the_newest_call_first) {
  call(QStringLiteral("1403/01/05"), QStringLiteral("09:00"),
       QStringLiteral("0211"), QStringLiteral("IN"), 90);
  call(QStringLiteral("1403/01/05"), QStringLiteral("11:00"),
       QStringLiteral("0212"), QStringLiteral("OUT"), 30);
  call(QStringLiteral("1403/01/06"), QStringLiteral("08:00"),
       QStringLiteral("0213"), QStringLiteral("IN"), 200);
  call(QStringLiteral("1403/01/07"), QStringLiteral("08:00"),
       QStringLiteral("0214"), QStringLiteral("IN"), 5, 2);
  EXPECT_EQ(latest_call_date(conn(), 1), QStringLiteral("1403/01/06"));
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
  s.direction = caller_directions()[1];
  EXPECT_EQ(tels(s), QStringList({"0212"}));
  s = all();
  s.shortest = QStringLiteral("90");
  EXPECT_EQ(tels(s), QStringList({"0213", "0211"}));
  s.longest = QStringLiteral("90");
  EXPECT_EQ(tels(s), QStringList({"0211"}));
  s = all();
  s.partner_code = QStringLiteral("p2"); // a partner without numbers
  EXPECT_TRUE(tels(s).isEmpty());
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
  EXPECT_EQ(form.date(QStringLiteral("mdate1"))->date_text(),
            QStringLiteral("1403/01/06"));
  EXPECT_EQ(form.date(QStringLiteral("mdate2"))->date_text(),
            QStringLiteral("1403/01/06"));
  EXPECT_EQ(form.grid()->data_row_count(), 0);
  ASSERT_TRUE(form.calculate());
  ASSERT_EQ(form.grid()->data_row_count(), 1);
  EXPECT_EQ(form.grid()->cell(0, form.grid()->column_of(QStringLiteral("tel"))),
            QStringLiteral("0213"));
}

} // namespace
