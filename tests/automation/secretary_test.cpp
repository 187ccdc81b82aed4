#include "automation/calendar/month_calendar.h"
#include "automation/calendar/month_cells.h"
#include "automation/secretary/day_sheet.h"
#include "automation/secretary/day_sheet_logic.h"
#include "automation/secretary/secretary_book.h"
#include "automation/secretary/secretary_tables.h"
#include "base_data/list_tables.h"
#include "main_window/lookup_lists.h"
#include "platform/db/column_fit.h"
#include "platform/db/connection.h"
#include "platform/text/text_input.h"
#include "platform/ui/date_box.h"
#include "platform/ui/grid/item_grid.h"
#include "platform/ui/report/report_form.h"
#include "schema/catalogue.h"
#include "schema/ensure_schema.h"
#include "startup/login/login_tables.h"
#include "startup/login_state.h"
#include "startup/startup_tables.h"
#include "support/grid_typing.h"
#include "support/main_area.h"
#include "support/recorded_prompts.h"
#include "support/test_db.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <iterator>
#include <memory>
#include <set>

namespace {

using namespace automation;
namespace rule = month_calendar_rule;

// The cells a month fills, from its first day to its last.
struct month_case {
  int first_day_year, month, first_cell, last_cell;
};

TEST(month_calendar_rule, months_start_where_the_fixed_lengths_put_them) {
  const month_case cases[] = {{4, 1, 4, 34},  {4, 2, 7, 37}, {4, 7, 1, 30},
                              {4, 12, 4, 33}, {1, 1, 1, 31}, {1, 2, 4, 34},
                              {1, 12, 1, 30}, {7, 8, 6, 35}};
  for (const month_case &c : cases) {
    const rule::month_cells cells = rule::cells_of(c.first_day_year, c.month);
    SCOPED_TRACE(QStringLiteral("%1/%2")
                     .arg(c.first_day_year)
                     .arg(c.month)
                     .toStdString());
    EXPECT_EQ(rule::start_cell(c.first_day_year, c.month), c.first_cell);
    EXPECT_EQ(cells[c.first_cell - 1], 1);
    EXPECT_EQ(cells[c.last_cell - 1], rule::days_shown(c.month));
    if (c.first_cell > 1) {
      EXPECT_EQ(cells[c.first_cell - 2], 0);
    }
    if (c.last_cell < rule::cell_count) {
      EXPECT_EQ(cells[c.last_cell], 0);
    }
  }
  EXPECT_EQ(rule::days_shown(12), 30);
  for (int first = 1; first <= 7; ++first)
    for (int month = 1; month <= 12; ++month)
      EXPECT_LE(rule::start_cell(first, month) + rule::days_shown(month) - 1,
                37);
}

TEST(month_calendar_rule, the_grid_shows_week_one_beside_the_weekday_names) {
  const rule::month_cells cells = rule::cells_of(4, 1);
  // Day 1 is a Tuesday (row 4) of week 1 (column 6); day 31 on week 5.
  EXPECT_EQ(rule::day_at(cells, 4, 6), 1);
  EXPECT_EQ(rule::day_at(cells, 1, 6), 0);
  EXPECT_EQ(rule::day_at(cells, 6, 2), 31);
  EXPECT_EQ(rule::day_at(cells, 4, 7), 0);
  EXPECT_EQ(rule::weekday_name(4), QStringLiteral("سه شنبه"));
  EXPECT_EQ(
      rule::start_date(QStringLiteral("1403"), QStringLiteral("1402/11/08")),
      QStringLiteral("1403/11/08"));
  EXPECT_EQ(
      rule::chosen_date(QStringLiteral("1403/11/08"), 2, QStringLiteral("5")),
      QStringLiteral("1403/02/05"));
  EXPECT_EQ(
      rule::chosen_date(QStringLiteral("1403/11/08"), 10, QStringLiteral("21")),
      QStringLiteral("1403/10/21"));
}

class secretary_desk : public test_support::db_test {
protected:
  void SetUp() override {
    db_test::SetUp();
    schema::catalogue c;
    startup::declare_startup_tables(c);
    startup::declare_login_tables(c);
    main_window::declare_main_window_tables(c);
    base_data::declare_base_data_tables(c);
    declare_secretary_tables(c);
    schema::ensure_schema(conn(), c);
    main_window::forget_cached_lists();
    startup::reset_login_state();
    auto &s = startup::login_state_mut();
    s.active_company = 1;
    s.user_serial = 12;
    s.active_user_name = QStringLiteral("كاربر");
    s.fiscal_year = QStringLiteral("1403");
    s.login_date = QStringLiteral("1402/02/10");
    s.right_monshi_updateable = true;
    conn().exec(QStringLiteral(
        "INSERT INTO main_setup (company, first_day_year) VALUES (1, 4)"));
  }
  void TearDown() override {
    main_window::forget_cached_lists();
    startup::reset_login_state();
    db_test::TearDown();
  }
  qint64 count(const QString &sql, const QVariantList &values = {}) {
    return conn().scalar(sql, values).toLongLong();
  }
  void entry(int kind, const QString &date, const QString &time,
             const QString &person, const QString &name, int company = 1) {
    conn().exec(
        QStringLiteral(
            "INSERT INTO monshi_rozaneh (date, time, company, person, "
            "person_name, no_sanad, "
            "result, attach, projeh) VALUES (?, ?, ?, ?, ?, ?, '', '', '')"),
        {date, time, company, person, name, kind});
  }
  std::unique_ptr<day_sheet>
  sheet(const QString &form = QStringLiteral("monshi_rozaneh_in"),
        db::connection *on = nullptr,
        test_support::recorded_prompts *told = nullptr) {
    auto w = std::make_unique<day_sheet>(*day_kind_of(form),
                                         on ? on : &conn(),
                                         (told ? *told : said).prompts());
    w->show();
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return w->calendar->first_activation_done(); }, 2000));
    return w;
  }
  // The calendar cell of a day of the shown month.
  static void choose_day(day_sheet &w, int day) {
    for (int r = 1; r <= 7; ++r)
      for (int c = 1; c <= 6; ++c)
        if (rule::day_at(w.calendar->cells(), r, c) == day)
          return w.calendar->choose_cell(r, c);
  }

  test_support::recorded_prompts said;
};

TEST_F(secretary_desk,
       the_calendar_opens_on_today_in_the_fiscal_year_and_chooses_days) {
  auto w = sheet();
  month_calendar &cal = *w->calendar;
  EXPECT_EQ(cal.shown_month(), 2);
  EXPECT_EQ(cal.current_day(), 10);
  EXPECT_TRUE(w->shown_date().isEmpty()); // today's cell loads nothing
  choose_day(*w, 5);
  EXPECT_EQ(cal.chosen_date(), QStringLiteral("1403/02/05"));
  EXPECT_EQ(cal.Label1->text(), QStringLiteral("5 ارديبهشت"));
  EXPECT_EQ(w->shown_date(), QStringLiteral("1403/02/05"));
  cal.choose_cell(3, 7);
  EXPECT_EQ(cal.Label1->text(), QStringLiteral("ارديبهشت"));
  EXPECT_EQ(cal.current_day(), 0);

  EXPECT_EQ(cal.Command1->toolTip(), QStringLiteral("ماه قبل"));
  EXPECT_EQ(cal.Command2->toolTip(), QStringLiteral("ماه بعد"));
  EXPECT_FALSE(cal.Command1->icon().isNull());
  QTest::mouseClick(cal.Command1, Qt::LeftButton);
  EXPECT_EQ(cal.shown_month(), 1);
  EXPECT_EQ(cal.Label1->text(), QStringLiteral("فروردين"));
  QTest::mouseClick(cal.Command1, Qt::LeftButton);
  EXPECT_EQ(cal.shown_month(), 1);
  EXPECT_EQ(cal.SSDBGrid1->cell(3, 5), QStringLiteral("1"));
}

TEST_F(secretary_desk, a_save_rewrites_the_days_entries_of_its_kind_only) {
  entry(1, QStringLiteral("1403/02/05"), QStringLiteral("08:00"), QString(),
        QStringLiteral("قديمي"));
  entry(2, QStringLiteral("1403/02/05"), QStringLiteral("08:00"), QString(),
        QStringLiteral("تماس خروجي"));
  entry(1, QStringLiteral("1403/02/05"), QStringLiteral("08:00"), QString(),
        QStringLiteral("شركت ديگر"), 2);
  auto w = sheet();
  choose_day(*w, 5);
  ASSERT_EQ(w->SSDBGrid2->data_row_count(), 1);
  w->SSDBGrid2->set_rows(
      {{QStringLiteral(" آقاي الف "), QStringLiteral("9:15"),
        QStringLiteral("سفارش"), QStringLiteral("0"), QStringLiteral("توضيح"),
        QString(), QString()},
       {QString(), QStringLiteral("10:00"), QString(), QString(),
        QStringLiteral("بي نام"), QString(), QString()}});
  QTest::mouseClick(w->m_update, Qt::LeftButton);
  EXPECT_EQ(said.short_notices, QStringList{saved_notice});
  EXPECT_TRUE(said.questions.isEmpty());
  const db::row_set rows = conn().query(QStringLiteral(
      "SELECT person_name, time, result, projeh, attach, date_next, center "
      "FROM monshi_rozaneh WHERE no_sanad = 1 AND company = 1"));
  ASSERT_EQ(rows.rows().size(), 1u);
  EXPECT_EQ(rows.rows()[0][0].toString(), QStringLiteral("آقاي الف"));
  EXPECT_EQ(rows.rows()[0][3].toString(), QStringLiteral("0"));
  EXPECT_EQ(rows.rows()[0][5].toString(), QStringLiteral("    /  /  "));
  EXPECT_EQ(rows.rows()[0][6].toString(), QString());
  EXPECT_EQ(count(QStringLiteral(
                "SELECT count(*) FROM monshi_rozaneh WHERE no_sanad = 2")),
            1);
  EXPECT_EQ(count(QStringLiteral(
                "SELECT count(*) FROM monshi_rozaneh WHERE company = 2")),
            1);
  const db::row_set log = conn().query(
      QStringLiteral("SELECT amal, attach, serial FROM carbar_control"));
  ASSERT_EQ(log.rows().size(), 1u);
  EXPECT_EQ(log.rows()[0][0].toString(), update_word);
  EXPECT_EQ(
      log.rows()[0][1].toString(),
      QStringLiteral(" منشي - تماسهاي تلفني به شركت در تاريخ 1403/02/05"));
  // A second save from the same window asks nothing.
  said.clear();
  QTest::mouseClick(w->m_update, Qt::LeftButton);
  EXPECT_TRUE(said.questions.isEmpty());
  EXPECT_EQ(said.short_notices, QStringList{saved_notice});
  // An emptied list empties the day.
  w->SSDBGrid2->clear_rows();
  QTest::mouseClick(w->m_update, Qt::LeftButton);
  EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM monshi_rozaneh WHERE "
                                 "no_sanad = 1 AND company = 1")),
            0);
}

TEST_F(secretary_desk, a_save_needs_a_chosen_day_of_the_month) {
  entry(1, QStringLiteral("1403/02/10"), QStringLiteral("08:00"), QString(),
        QStringLiteral("بماند"));
  auto w = sheet();
  // Today's cell is current but its day was never loaded.
  QTest::mouseClick(w->m_update, Qt::LeftButton);
  EXPECT_EQ(said.notices, QStringList{no_date_notice});
  choose_day(*w, 10);
  w->calendar->choose_cell(2, 7);
  said.clear();
  QTest::mouseClick(w->m_update, Qt::LeftButton);
  EXPECT_EQ(said.notices, QStringList{invalid_date_notice});
  choose_day(*w, 10);
  QTest::mouseClick(w->calendar->Command2,
                    Qt::LeftButton); // empties the list, no day chosen
  EXPECT_EQ(w->SSDBGrid2->data_row_count(), 0);
  said.clear();
  QTest::mouseClick(w->m_update, Qt::LeftButton);
  EXPECT_EQ(said.notices, QStringList{no_date_notice});
  EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM monshi_rozaneh")), 1);
  EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM carbar_control")), 0);
}

TEST_F(secretary_desk,
       a_day_loads_by_time_as_text_with_the_partners_present_names) {
  conn().exec(
      QStringLiteral("INSERT INTO file_person (company, serial, name, family, "
                     "laghab, no_person) "
                     "VALUES (1, '00007', 'علي', 'رضايي', 'مهندس', 1)"));
  entry(3, QStringLiteral("1403/02/05"), QStringLiteral("9:00"),
        QStringLiteral("00007"), QStringLiteral("نام قديم"));
  entry(3, QStringLiteral("1403/02/05"), QStringLiteral("10:00"),
        QStringLiteral("00099"), QStringLiteral("حذف شده"));
  const loaded_day day = load_day(conn(), 1, 3, QStringLiteral("1403/02/05"));
  ASSERT_EQ(day.rows.size(), 2u);
  EXPECT_EQ(day.rows[0][c_time], QStringLiteral("10:00"));
  EXPECT_EQ(day.rows[0][c_person_name], QStringLiteral("حذف شده"));
  EXPECT_EQ(day.rows[0][c_no_person], QString());
  EXPECT_EQ(day.rows[1][c_person_name], QStringLiteral("رضايي علي مهندس"));
  EXPECT_EQ(day.rows[1][c_no_person], QStringLiteral("1"));
}

// Two workstations on one day of the visits: a save over a day changed
// since the sheet read it is refused with nothing written, the list keeps
// what was typed, and once the day is read again the sheet saves.
TEST_F(secretary_desk,
       a_save_over_a_day_changed_elsewhere_is_refused_until_read_again) {
  const QString day = QStringLiteral("1403/02/05");
  std::unique_ptr<db::connection> other = second_connection();
  // The day's entries of the visits as stored, every column the sheet
  // does not show too.
  const auto stored_day = [&] {
    QStringList lines;
    for (const QVariantList &r :
         conn()
             .query(QStringLiteral("SELECT person_name, time, attach, "
                                   "center FROM monshi_rozaneh WHERE "
                                   "no_sanad = 4 AND date = ?"),
                    {day})
             .rows())
      lines << r[0].toString() + QLatin1Char('|') + r[1].toString() +
                   QLatin1Char('|') + r[2].toString() + QLatin1Char('|') +
                   r[3].toString();
    lines.sort();
    return lines;
  };
  struct change_case {
    const char *what;
    std::function<void()> change; // on the second workstation
    QString notice;
  };
  const change_case cases[] = {
      {"its sheet saved",
       [&] {
         test_support::recorded_prompts said_b;
         auto b = sheet(QStringLiteral("monshi_hozor"), other.get(), &said_b);
         choose_day(*b, 5);
         b->SSDBGrid2->set_cell(0, c_attach, QStringLiteral("از ب"));
         QTest::mouseClick(b->m_update, Qt::LeftButton);
         ASSERT_EQ(said_b.short_notices, QStringList{saved_notice});
       },
       browse::changed_save_notice},
      {"a column the sheet does not show",
       [&] {
         other->exec(QStringLiteral("UPDATE monshi_rozaneh SET center = "
                                    "'ب' WHERE no_sanad = 4"));
       },
       browse::changed_save_notice},
      {"the day's entries deleted",
       [&] {
         other->exec(
             QStringLiteral("DELETE FROM monshi_rozaneh WHERE no_sanad = 4"));
       },
       browse::gone_save_notice},
  };
  for (const change_case &c : cases) {
    SCOPED_TRACE(c.what);
    conn().exec(QStringLiteral("DELETE FROM monshi_rozaneh"));
    conn().exec(QStringLiteral("DELETE FROM carbar_control"));
    entry(4, day, QStringLiteral("08:00"), QString(), QStringLiteral("اول"));
    said.clear();
    auto w = sheet(QStringLiteral("monshi_hozor"));
    choose_day(*w, 5);
    ASSERT_EQ(w->SSDBGrid2->data_row_count(), 1);
    c.change();
    const QStringList changed = stored_day();
    const qint64 logged =
        count(QStringLiteral("SELECT count(*) FROM carbar_control"));

    const QString question = browse::two_lines(c.notice, browse::reread_question);
    w->SSDBGrid2->set_cell(0, c_attach, QStringLiteral("از الف"));
    said.answers = {false};
    QTest::mouseClick(w->m_update, Qt::LeftButton);
    EXPECT_EQ(said.questions, QStringList{question});
    EXPECT_TRUE(said.short_notices.isEmpty());
    EXPECT_EQ(stored_day(), changed);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM carbar_control")),
              logged);
    EXPECT_EQ(w->SSDBGrid2->cell(0, c_attach), QStringLiteral("از الف"));

    // Read again on the user's word: the day as the other left it shows,
    // and the sheet's next saves (twice) go through over it.
    said.clear();
    said.answers = {true};
    QTest::mouseClick(w->m_update, Qt::LeftButton);
    EXPECT_EQ(said.questions, QStringList{question});
    EXPECT_EQ(stored_day(), changed);
    EXPECT_EQ(w->SSDBGrid2->data_row_count(), int(changed.size()));
    said.clear();
    for (const char *typed : {"يك", "دو"}) {
      w->SSDBGrid2->set_rows({{QStringLiteral("سوم"), QStringLiteral("09:00"),
                               QString(), QString(), QString::fromUtf8(typed),
                               QString(), QString()}});
      QTest::mouseClick(w->m_update, Qt::LeftButton);
      EXPECT_TRUE(said.questions.isEmpty());
      EXPECT_EQ(stored_day(),
                QStringList{QStringLiteral("سوم|09:00|") +
                            QString::fromUtf8(typed) + QStringLiteral("|")});
    }
    EXPECT_EQ(said.short_notices, (QStringList{saved_notice, saved_notice}));
  }
}

TEST_F(secretary_desk,
       a_project_code_must_name_a_project_and_cells_fit_their_columns) {
  conn().exec(QStringLiteral("INSERT INTO projeh (company, projeh_code, "
                             "projeh_name) VALUES (1, '101', 'پروژه')"));
  auto w = sheet();
  choose_day(*w, 5);
  ui::item_grid &grid = *w->SSDBGrid2;
  grid.set_rows({{QStringLiteral("الف"), QString(), QString(), QString(),
                  QString(), QString(), QString()}});
  struct typed {
    QString code;
    bool taken;
  };
  for (const typed &t :
       {typed{QStringLiteral("999"), false}, typed{QStringLiteral("101"), true},
        typed{QStringLiteral("0"), true}}) {
    said.clear();
    grid.setFocus();
    grid.setCurrentCell(0, c_projeh);
    grid.edit(grid.currentIndex());
    QWidget *editor = grid.cell_editor();
    ASSERT_NE(editor, nullptr);
    if (auto *combo = qobject_cast<QComboBox *>(editor))
      combo->setEditText(t.code);
    EXPECT_EQ(grid.finish_editing(), t.taken) << t.code.toStdString();
    EXPECT_EQ(said.notices, t.taken
                                ? QStringList{}
                                : QStringList{text_input::invalid_entry_text});
    if (t.taken) {
      EXPECT_EQ(grid.cell(0, c_projeh), t.code);
    } else {
      grid.closePersistentEditor(grid.currentIndex());
    }
  }
  // A text longer than its column is refused before the database sees it.
  grid.set_rows({{QStringLiteral("الف"), QStringLiteral("10:30:45"), QString(),
                  QString(), QString(), QString(), QString()}});
  said.clear();
  QTest::mouseClick(w->m_update, Qt::LeftButton);
  ASSERT_EQ(said.notices.size(), 1);
  EXPECT_TRUE(said.notices[0].startsWith(db::too_large_notice));
  EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM monshi_rozaneh")), 0);
}

// Inside the main window, typed key by key: "0" in the project cell, while
// a project "001" begins with it, stays "0" and is stored as "0".
TEST_F(secretary_desk, a_project_0_typed_by_keys_stays_0_and_is_stored_so) {
  conn().exec(QStringLiteral("INSERT INTO projeh (company, projeh_code, "
                             "projeh_name) VALUES (1, '001', 'پروژه')"));
  test_support::main_area main;
  auto w = std::make_unique<day_sheet>(
      *day_kind_of(QStringLiteral("monshi_rozaneh_in")), &conn(),
      said.prompts());
  main.open(w.get());
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return w->calendar->first_activation_done(); }, 2000));
  choose_day(*w, 5);
  ui::item_grid &grid = *w->SSDBGrid2;
  ASSERT_TRUE(test_support::type_cell_keys(&grid, 0, c_person_name,
                                           QStringLiteral("آقاي ب")));
  ASSERT_TRUE(
      test_support::type_cell_keys(&grid, 0, c_projeh, QStringLiteral("0")));
  QTest::qWait(20);
  EXPECT_TRUE(said.notices.isEmpty())
      << said.notices.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(grid.cell(0, c_projeh), QStringLiteral("0"));
  QTest::mouseClick(w->m_update, Qt::LeftButton);
  EXPECT_EQ(said.short_notices, QStringList{saved_notice});
  const db::row_set rows = conn().query(QStringLiteral(
      "SELECT person_name, projeh FROM monshi_rozaneh WHERE no_sanad = 1"));
  ASSERT_EQ(rows.rows().size(), 1u);
  EXPECT_EQ(rows.rows()[0][0].toString(), QStringLiteral("آقاي ب"));
  EXPECT_EQ(rows.rows()[0][1].toString(), QStringLiteral("0"));
}

TEST_F(secretary_desk,
       f9_narrows_the_partner_list_to_names_containing_the_text) {
  conn().exec(QStringLiteral(
      "INSERT INTO file_person (company, serial, name, family, laghab, "
      "no_person) VALUES "
      "(1, '1', 'علي', 'رضايي', '', 1), (1, '2', 'حسن', 'كريمي', '', 2)"));
  auto w = sheet();
  choose_day(*w, 5);
  EXPECT_EQ(w->partner_rows().size(), 2u);
  w->SSDBGrid2->set_rows({{QStringLiteral("كريم"), QString(), QString(),
                           QString(), QString(), QString(), QString()}});
  w->SSDBGrid2->setCurrentCell(0, c_time);
  w->narrow_partners();
  ASSERT_EQ(w->partner_rows().size(), 1u);
  EXPECT_EQ(w->partner_rows()[0][1], QStringLiteral("2"));
  w->SSDBGrid2->set_cell(0, c_person_name, QString());
  w->narrow_partners();
  EXPECT_EQ(w->partner_rows().size(), 2u);
}

TEST_F(secretary_desk, the_book_lists_the_four_kinds_in_date_and_time_order) {
  conn().exec(
      QStringLiteral("INSERT INTO file_person (company, serial, name, family, "
                     "laghab, no_person, mobile) "
                     "VALUES (1, '00007', 'علي', 'رضايي', '', 1, '0912')"));
  entry(4, QStringLiteral("1403/02/06"), QStringLiteral("08:00"), QString(),
        QStringLiteral("مراجعه كننده"));
  entry(1, QStringLiteral("1403/02/05"), QStringLiteral("9:00"),
        QStringLiteral("00007"), QStringLiteral("رضايي علي"));
  entry(3, QStringLiteral("1403/02/05"), QStringLiteral("10:00"), QString(),
        QStringLiteral("آقاي رضايي"));
  entry(2, QStringLiteral("1403/02/01"), QStringLiteral("12:00"), QString(),
        QStringLiteral("ديگري"));
  entry(5, QStringLiteral("1403/01/01"), QStringLiteral("12:00"), QString(),
        QStringLiteral("نوع پنج"));
  entry(1, QStringLiteral("1403/01/01"), QStringLiteral("12:00"), QString(),
        QStringLiteral("شركت ديگر"), 2);
  EXPECT_EQ(book_dates(conn(), 1),
            std::make_pair(QStringLiteral("1403/01/01"),
                           QStringLiteral("1403/02/06")));
  EXPECT_EQ(book_dates(conn(), 3),
            std::make_pair(QStringLiteral("    /  /  "),
                           QStringLiteral("    /  /  ")));

  book_search all{QStringLiteral("1403/01/01"), QStringLiteral("1403/12/30")};
  const db::row_set rows = book_rows(conn(), 1, all);
  QStringList seen;
  for (const QVariantList &r : rows.rows())
    seen << r[rows.column_index(QStringLiteral("date"))].toString() +
                QStringLiteral(" ") +
                r[rows.column_index(QStringLiteral("time"))].toString() +
                QStringLiteral(" ") +
                r[rows.column_index(QStringLiteral("situation"))].toString() +
                QStringLiteral(" ") +
                r[rows.column_index(QStringLiteral("mobile"))].toString();
  EXPECT_EQ(seen,
            (QStringList{QStringLiteral("1403/02/01 12:00 تلفن از شرکت "),
                         QStringLiteral("1403/02/05 10:00 قرار ملاقات "),
                         QStringLiteral("1403/02/05 9:00 تلفن به شرکت 0912"),
                         QStringLiteral("1403/02/06 08:00 مراجعات حضوري ")}));

  struct search_case {
    book_search s;
    qsizetype found;
  };
  auto with = [&](auto change) {
    book_search s = all;
    change(s);
    return s;
  };
  const search_case cases[] = {
      {with([](book_search &s) { s.partner = QStringLiteral("رضايي"); }), 2},
      {with([](book_search &s) {
         s.partner = QStringLiteral("رضايي");
         s.partner_code = QStringLiteral("00007");
       }),
       1},
      {with([](book_search &s) { s.kind = QStringLiteral("قرارهاي ملاقات"); }),
       1},
      {with([](book_search &s) { s.kind = QStringLiteral("مراجعات حضوري"); }),
       1},
      {with([](book_search &s) { s.partner = QStringLiteral("%"); }), 0},
      {with([](book_search &s) {
         s.from = QStringLiteral("1403/03/01");
         s.to = QStringLiteral("1403/02/01");
       }),
       0},
  };
  for (const search_case &c : cases)
    EXPECT_EQ(qsizetype(book_rows(conn(), 1, c.s).rows().size()), c.found);
  const book_search visits =
      with([](book_search &s) { s.kind = QStringLiteral("مراجعات حضوري"); });
  EXPECT_EQ(book_rows(conn(), 1, visits).rows()[0][6].toInt(), 4);
}

TEST_F(secretary_desk, the_book_shows_the_mobile_of_the_companys_partner) {
  conn().exec(QStringLiteral(
      "INSERT INTO file_person (company, serial, name, family, laghab, "
      "no_person, mobile) VALUES (1, '00007', 'علي', 'رضايي', '', 1, "
      "'0912'), (1, '00008', 'رضا', 'احمدي', '', 1, NULL), (2, '00009', "
      "'حسن', 'كريمي', '', 1, '0935'), (1, '', 'بي نام', '', '', 1, '0999')"));
  struct mobile_case {
    int kind;
    QString time, person, mobile;
  };
  const mobile_case cases[] = {
      {1, QStringLiteral("08:00"), QStringLiteral("00007"),
       QStringLiteral("0912")},
      // A partner without a number, a code of another company's partner, a
      // code no partner has, an entry with an empty code (a partner row
      // without a code has a number) or none, a kind none of the four.
      {2, QStringLiteral("08:01"), QStringLiteral("00008"), QString()},
      {3, QStringLiteral("08:02"), QStringLiteral("00009"), QString()},
      {4, QStringLiteral("08:03"), QStringLiteral("00010"), QString()},
      {1, QStringLiteral("08:04"), QStringLiteral(""), QString()},
      {2, QStringLiteral("08:05"), QString(), QString()},
      {7, QStringLiteral("08:06"), QStringLiteral("00007"),
       QStringLiteral("0912")},
  };
  for (const mobile_case &c : cases)
    entry(c.kind, QStringLiteral("1403/03/01"), c.time, c.person,
          QStringLiteral("تماس"));
  const db::row_set rows = book_rows(
      conn(), 1, {QStringLiteral("1403/03/01"), QStringLiteral("1403/03/01")});
  ASSERT_EQ(rows.record_count(), int(std::size(cases)));
  const int mobile = rows.column_index(QStringLiteral("mobile"));
  const int situation = rows.column_index(QStringLiteral("situation"));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const QVariantList &r = rows.rows()[i];
    SCOPED_TRACE(cases[i].time.toStdString());
    EXPECT_EQ(r[mobile].toString(), cases[i].mobile);
    EXPECT_EQ(r[situation].toString(), situation_text(cases[i].kind));
  }
}

// Every reading of the day table is one company's range of days, and the day
// sheets join each entry to its partner by code.
TEST_F(secretary_desk, the_day_table_and_the_partners_are_keyed_by_company) {
  const std::set<QString> keys = conn().sql().all_indexes(conn());
  EXPECT_TRUE(keys.count(schema::index_name(QStringLiteral("monshi_rozaneh"),
                                            QStringLiteral("company_date"))));
  EXPECT_TRUE(keys.count(schema::index_name(QStringLiteral("file_person"),
                                            QStringLiteral("company_serial"))));
}

TEST_F(secretary_desk,
       the_book_window_opens_on_the_companys_range_and_searches) {
  entry(1, QStringLiteral("1403/02/05"), QStringLiteral("9:00"), QString(),
        QStringLiteral("  الف  "));
  entry(2, QStringLiteral("1403/02/07"), QStringLiteral("9:00"), QString(),
        QStringLiteral("ب"));
  ui::report_form form(book_declaration(), &conn());
  form.show();
  EXPECT_EQ(form.date(QStringLiteral("mdate1"))->date_text(),
            QStringLiteral("1403/02/05"));
  EXPECT_EQ(form.date(QStringLiteral("mdate2"))->date_text(),
            QStringLiteral("1403/02/07"));
  EXPECT_EQ(form.grid()->data_row_count(), 0);
  ASSERT_TRUE(form.calculate());
  EXPECT_EQ(form.grid()->data_row_count(), 2);
  EXPECT_EQ(form.grid()->cell(
                0, form.grid()->column_of(QStringLiteral("person_name"))),
            QStringLiteral("الف"));
}

TEST_F(secretary_desk,
       the_book_finds_the_entries_whose_partner_holds_a_typed_fragment) {
  conn().exec(
      QStringLiteral("INSERT INTO file_person (company, serial, name, family, "
                     "laghab, no_person, mobile) "
                     "VALUES (1, '00007', 'Ali', 'Rezaei', '', 1, '0912')"));
  entry(1, QStringLiteral("1403/02/05"), QStringLiteral("9:00"), QString(),
        QStringLiteral("Mr Rezaei"));
  entry(2, QStringLiteral("1403/02/07"), QStringLiteral("9:00"), QString(),
        QStringLiteral("Other"));
  ui::report_form form(book_declaration(), &conn());
  form.show();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  QComboBox *partner = form.list(QStringLiteral("person_list"));
  QTest::mouseClick(partner->lineEdit(), Qt::LeftButton);
  QTest::keyClicks(partner->lineEdit(), QStringLiteral("zae"));
  QTest::mouseClick(form.m_calc, Qt::LeftButton);
  QTest::qWait(1);
  // Typed, not picked: no notice, the fragment kept, found inside the name.
  EXPECT_EQ(partner->currentText(), QStringLiteral("zae"));
  ASSERT_EQ(form.grid()->data_row_count(), 1);
  EXPECT_EQ(form.grid()->cell(
                0, form.grid()->column_of(QStringLiteral("person_name"))),
            QStringLiteral("Mr Rezaei"));
}

} // namespace
