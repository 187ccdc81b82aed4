#include "platform/text/text_input.h"
#include "production_reports/fixture.h"

#include "main_window/print/grid_export.h"
#include "main_window/print/print_dispatch.h"
#include "platform/report/preview_window.h"
#include "platform/ui/date_box.h"
#include "platform/ui/report/report_form.h"
#include "production/reporting/report_frame_data.h"
#include "production/reporting/report_print.h"
#include "production_reports/hub/users_log.h"

#include <QComboBox>
#include <QFile>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

using namespace production_reports;

namespace {

const QString day = QStringLiteral("1403/02/10");

// Users of two companies and log rows around one day, stored out of order.
class users_log_test : public production_reports_test {
protected:
    void SetUp() override {
        production_reports_test::SetUp();
        add_user(1, 1, QStringLiteral("مدير"), QStringLiteral("menu_tolid"));
        add_user(1, 1, QStringLiteral("مدير"), QStringLiteral("menu_tolid_setup"));
        add_user(2, 1, QStringLiteral("حسابدار "), QStringLiteral("menu_tolid"));
        add_user(3, 2, QStringLiteral("انباردار"), QStringLiteral("menu_tolid"));
        log(QStringLiteral("1403/02/10  14:00:00 "), 2, 1, QStringLiteral("  درج "));
        log(QStringLiteral("1403/02/09  23:59:59 "), 1, 1, QStringLiteral("حذف"));
        log(QStringLiteral("1403/02/10  08:30:00 "), 3, 2, QStringLiteral("درج"));
        log(QStringLiteral("1403/02/10  23:59:59 "), 1, 1, QStringLiteral("قطعي نمودن"));
        log(QStringLiteral("1403/02/11  00:00:01 "), 1, 1, QStringLiteral("درج"));
        startup::show_form(QStringLiteral("tolid_carbar_control"));
        form = startup::loaded_form_as<ui::report_form>(QStringLiteral("tolid_carbar_control"));
        ASSERT_NE(form, nullptr);
    }
    void add_user(int serial, int company, const QString& name, const QString& right) {
        conn().exec(QStringLiteral("INSERT INTO carbar (serial, company, name, pass_word, radif, attach, menu_ability) "
                                   "VALUES (?, ?, ?, '', 1, '', ?)"),
                    {serial, company, name, right});
    }
    void log(const QString& datetime, int serial, int company, const QString& amal) {
        conn().exec(QStringLiteral("INSERT INTO tolid_carbar_control (datetime, serial, name, amal, attach, company) "
                                   "VALUES (?, ?, ?, ?, ?, ?)"),
                    {datetime, serial, QStringLiteral("user%1").arg(serial), amal,
                     QStringLiteral(" كارت توليد شماره 5 "), company});
    }
    QStringList column(const QString& field) const {
        QStringList v;
        const int c = form->grid()->column_of(field);
        for (int r = 0; r < form->grid()->data_row_count(); ++r)
            v << form->grid()->cell(r, c);
        return v;
    }
    void dates(const QString& from, const QString& to) {
        form->date("mdate1")->set_date_text(from);
        form->date("mdate2")->set_date_text(to);
    }

    ui::report_form* form = nullptr;
};

TEST_F(users_log_test, opens_on_the_login_date_with_the_companys_users_and_an_empty_grid) {
    EXPECT_EQ(form->windowTitle(), users_log_caption);
    EXPECT_EQ(form->date("mdate1")->date_text(), day);
    EXPECT_EQ(form->date("mdate2")->date_text(), day);
    QComboBox* users = form->list("list_carbar");
    ASSERT_EQ(users->count(), 2);
    EXPECT_EQ(users->itemText(1), QStringLiteral("حسابدار"));
    EXPECT_TRUE(users->currentText().isEmpty());
    EXPECT_EQ(form->grid()->data_row_count(), 0);
    QStringList captions;
    for (int c = 0; c < form->grid()->columnCount(); ++c)
        captions << form->grid()->horizontalHeaderItem(c)->text();
    EXPECT_EQ(captions, (QStringList{QStringLiteral("توضيح"), QStringLiteral("نوع عمل"), QStringLiteral("serial"),
                                     QStringLiteral("نام كاربر"), QStringLiteral("تاريخ / ساعت")}));
    EXPECT_TRUE(QFile::exists(startup::login_state().layout_report_folder + QStringLiteral("/tolid_carbar_control.grd")));
}

TEST_F(users_log_test, the_days_rows_of_the_company_oldest_first_whole_days_trimmed) {
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    EXPECT_EQ(column(QStringLiteral("datetime")),
              (QStringList{QStringLiteral("1403/02/10  14:00:00 "), QStringLiteral("1403/02/10  23:59:59 ")}));
    EXPECT_EQ(column(QStringLiteral("amal")), (QStringList{QStringLiteral("درج"), QStringLiteral("قطعي نمودن")}));
    EXPECT_EQ(column(QStringLiteral("attach")).first(), QStringLiteral("كارت توليد شماره 5"));
}

TEST_F(users_log_test, the_rows_behind_the_grid_are_the_log_s_rows_whole_for_its_xml_export) {
    ASSERT_TRUE(form->calculate());
    const db::xml_rowset back =
        db::read_xml_rowset(db::write_xml_rowset(main_window::print::grid_rowset(*form->grid())));
    const db::row_set rows = conn().query(QStringLiteral(
        "SELECT datetime, serial, name, amal, attach, company FROM tolid_carbar_control "
        "WHERE company = 1 AND substr(datetime, 1, 10) = '1403/02/10' ORDER BY datetime"));
    ASSERT_EQ(rows.record_count(), 2);
    ASSERT_EQ(back.rows.size(), 2u);
    // Every field, the company the grid does not show too, as stored (untrimmed).
    ASSERT_EQ(static_cast<int>(back.columns.size()), rows.column_count());
    for (int r = 0; r < 2; ++r)
        for (const QString& field : rows.column_names())
            EXPECT_EQ(back.value(r, field).toString(),
                      rows.rows()[static_cast<std::size_t>(r)].value(rows.column_index(field)).toString())
                << r << " " << field.toStdString();
    EXPECT_EQ(back.value(0, "attach").toString(), QStringLiteral(" كارت توليد شماره 5 "));
}

TEST_F(users_log_test, the_range_and_the_user_bound_the_rows) {
    struct {
        QString from, to, user;
        int rows;
    } cases[] = {
        {QStringLiteral("1403/02/09"), QStringLiteral("1403/02/11"), {}, 4},
        {QStringLiteral("1403/02/09"), QStringLiteral("1403/02/11"), QStringLiteral("مدير"), 3},
        {QStringLiteral("1403/02/09"), QStringLiteral("1403/02/11"), QStringLiteral("حسابدار"), 1},
        {calendar::empty_date, QStringLiteral("1403/02/10"), {}, 3},  // an empty from-date: from the earliest
        {QStringLiteral("1403/02/09"), calendar::empty_date, {}, 0},  // an empty to-date: nothing
    };
    for (const auto& c : cases) {
        dates(c.from, c.to);
        form->list("list_carbar")->setEditText(c.user);
        ASSERT_TRUE(form->calculate());
        EXPECT_EQ(form->grid()->data_row_count(), c.rows) << c.from.toStdString() << c.user.toStdString();
    }
}

TEST_F(users_log_test, a_name_not_in_the_list_is_refused) {
    form->list("list_carbar")->setEditText(QStringLiteral("ناشناس"));
    EXPECT_FALSE(form->calculate());
    EXPECT_EQ(shown, QStringList{QStringLiteral("msg_box|") + text_input::invalid_entry_text.trimmed()});
}

TEST_F(users_log_test, the_delete_button_changes_nothing) {
    ASSERT_TRUE(form->calculate());
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("mm_delete")), Qt::LeftButton);
    EXPECT_EQ(form->grid()->data_row_count(), 2);
    EXPECT_EQ(conn().query(QStringLiteral("SELECT COUNT(*) FROM tolid_carbar_control")).field(0).toInt(), 5);
}

TEST_F(users_log_test, the_print_button_previews_the_rows_shown_and_nothing_without_rows) {
    namespace print = main_window::print;
    EXPECT_TRUE(print::choose_layouts(form->objectName(), print::state_of(*form)).isEmpty());
    dates(QStringLiteral("1403/02/09"), QStringLiteral("1403/02/11"));
    form->list("list_carbar")->setEditText(QStringLiteral("مدير"));
    ASSERT_TRUE(form->calculate());
    const QStringList layouts = print::choose_layouts(form->objectName(), print::state_of(*form));
    ASSERT_EQ(layouts, QStringList{QStringLiteral("tolid_CARBAR_CONTROL_REP")});
    ASSERT_TRUE(print::show_layout(layouts.first(), *form));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    report::preview_window* preview = nullptr;
    for (QMdiSubWindow* sub : area->subWindowList())
        if (auto* p = dynamic_cast<report::preview_window*>(sub->widget()))
            preview = p;
    ASSERT_NE(preview, nullptr);
    // The window is called by the report's caption, not by its layout's
    // name: the caption its pages carry when they are sent into the cartable.
    EXPECT_EQ(preview->objectName(), QStringLiteral("tolid_CARBAR_CONTROL_REP"));
    EXPECT_EQ(preview->windowTitle(), QStringLiteral("كنترل كاربران توليد"));
    EXPECT_TRUE(QFile::exists(startup::login_state().layout_print_folder + QStringLiteral("/tolid_carbar_control_rep.rpx")));
    QStringList printed, header;
    int numbers = 0;
    for (const auto& item : preview->document().pages.at(0).items) {
        if (item.control_name == QStringLiteral("DATETIME"))
            printed << item.text;
        if (item.control_name == QStringLiteral("radif"))
            ++numbers;
        if (item.control_name == QStringLiteral("mcarbar") || item.control_name == QStringLiteral("MDATE1"))
            header << item.text;
    }
    EXPECT_EQ(printed, (QStringList{QStringLiteral("1403/02/09  23:59:59 "), QStringLiteral("1403/02/10  23:59:59 "),
                                    QStringLiteral("1403/02/11  00:00:01 ")}));
    EXPECT_EQ(numbers, 3);
    EXPECT_EQ(header, (QStringList{QStringLiteral("1403/02/09"), QStringLiteral("مدير")}));
}

// The frame's default dates from the final production cards.
TEST_F(production_reports_test, default_dates_follow_the_cards_and_the_setting) {
    EXPECT_EQ(card_dates(conn()), (std::pair<QString, QString>{calendar::empty_date, calendar::empty_date}));
    auto card = [this](int serial, const QString& date, int final, int company = 1) {
        conn().exec(QStringLiteral("INSERT INTO tolid_generate (serial, company, date, final, batel) VALUES (?, ?, ?, ?, 0)"),
                    {serial, company, date, final});
    };
    card(1, QStringLiteral("1403/01/05"), 1);
    card(2, QStringLiteral("1403/06/20"), 1);
    card(3, QStringLiteral("1403/07/01"), 0);
    card(4, QStringLiteral("1402/12/01"), 1, 2);
    EXPECT_EQ(card_dates(conn()), (std::pair<QString, QString>{QStringLiteral("1403/06/20"), QStringLiteral("1403/06/20")}));
    conn().exec(QStringLiteral("INSERT INTO tolid_setup (company, date_report) VALUES (1, 1)"));
    EXPECT_EQ(card_dates(conn()), (std::pair<QString, QString>{QStringLiteral("1403/01/05"), QStringLiteral("1403/06/20")}));
    EXPECT_EQ(tolid_max_min_date(conn(), 1).max_serial, 2);
}

}  // namespace
