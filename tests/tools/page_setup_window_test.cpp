/*
 * Drives the page set-up window through its real form and a test database to pin down how a set-up
 * is read, edited, saved or refused. A typical test stores printer_driver rows, may put a report
 * preview in the MDI area, opens the window, edits its boxes and calls save, then reads the row
 * back. The active preview decides which row is shown and written, so it has to be in place before
 * the window opens. Questions raised by a save are answered by the function held in answer, and
 * the messages that appeared are compared through shown.
 */
#include "platform/ui/browse/browse_controller.h"
#include "tools/page_setup_window.h"

#include "tools/texts.h"
#include "tools_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <deque>
#include <gtest/gtest.h>

namespace {

TEST(tools_page_setup_numbers, a_box_holds_the_number_at_its_start_rounded_half_to_even) {
    // Reading stops at the first character that cannot continue the number, so "1,5" gives 1 and
    // "7." gives 7, while a leading space is skipped. Ties go to the even neighbour: 2.5 becomes 2
    // but 3.5 becomes 4. Text without a number and negative numbers give 0, and 99999 is held at
    // 32767.
    const std::pair<const char*, int> cases[] = {
        {"150", 150}, {"2.5", 2}, {"3.5", 4}, {"1,5", 1}, {"", 0}, {"abc", 0},
        {"-7", 0},    {" 12", 12}, {"99999", 32767}, {"7.", 7},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(tools::box_value(QString::fromLatin1(text)), value) << text;
}

// Adds the steps these tests share: a fake preview, opening the window by its form name, counting
// stored rows and agreeing to questions.
class tools_page_setup : public tools_test {
protected:
    // A report preview as the active child window.
    void preview(const QString& name) {
        auto* w = new QWidget;
        // The object name is what the set-up window takes as the report's name, so a plain widget
        // is enough to stand for a preview.
        w->setObjectName(name);
        QMdiSubWindow* sub = area->addSubWindow(w);
        sub->show();
        // Showing a child window is not relied on to activate it; the set-up window looks at the
        // active one.
        area->setActiveSubWindow(sub);
    }
    tools::printer_driver* open_window() {
        startup::show_form(QStringLiteral("printer_driver"));
        return startup::loaded_form_as<tools::printer_driver>(QStringLiteral("printer_driver"));
    }
    // Counts rows for company 1 alone, to tell a replaced row from one added beside it.
    int rows_named(const QString& name) {
        return conn()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM printer_driver WHERE company = 1 AND report_name = ?"), {name})
            .toInt();
    }
    // Agrees to yes/no questions only. Other forms, such as the timed notices, fail the cast and
    // are left alone.
    void yes() {
        answer = [](QWidget* form) {
            if (auto* q = dynamic_cast<startup::msg_yesno*>(form))
                q->m_ok->click();
        };
    }
};

// With no preview the window works on the row named main. The rows of another report and of
// another company are there to show that neither is read or overwritten.
TEST_F(tools_page_setup, without_a_preview_it_shows_and_saves_the_general_row_only) {
    page_row(1, QStringLiteral("main"), 1, 5, 77, 1);
    page_row(1, QStringLiteral("tolid_book_rep"), 2, 9, 55);
    page_row(2, QStringLiteral("main"), 2, 9, 66);
    tools::printer_driver* w = open_window();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->form_name->text(), QString());
    EXPECT_EQ(w->Label9->text(), tools::state_general);
    EXPECT_TRUE(w->ssOption1->isChecked());
    EXPECT_EQ(w->list_paper_size->currentData().toInt(), 5);
    EXPECT_EQ(w->m_top_margin->text(), QStringLiteral("77"));
    EXPECT_TRUE(w->m_print_date_time->isChecked());
    // Opening also makes the row that was read the current set-up. The last 1 is print_date_off,
    // which the ticked date box stands for.
    EXPECT_EQ(startup::current_page_setup(), (startup::page_setup{1, 5, 77, 12, 11, 14, 2000, 3000, 1}));

    yes();
    w->m_top_margin->setText(QStringLiteral("3.5"));
    w->ssOption2->setChecked(true);
    ASSERT_TRUE(w->save());
    EXPECT_EQ(shown, QStringList{QStringLiteral("msg_yesno|") + tools::ask_save_general.trimmed()});
    // The typed 3.5 is stored as 4 by the half-to-even rule, and orientation turns from 1 to 2.
    // The fields that were not touched come back as they were read.
    EXPECT_EQ(tools::page_setup_row(conn(), 1, QStringLiteral("main")),
              (startup::page_setup{2, 5, 4, 12, 11, 14, 2000, 3000, 1}));
    EXPECT_EQ(rows_named(QStringLiteral("main")), 1);
    EXPECT_EQ(tools::page_setup_row(conn(), 1, QStringLiteral("tolid_book_rep"))->printer_topmargin, 55);
    EXPECT_EQ(tools::page_setup_row(conn(), 2, QStringLiteral("main"))->printer_topmargin, 66);
    // An SQL null would pass here as well as an empty text, since both turn into an empty string.
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT carbar_name FROM printer_driver WHERE company = 1 AND "
                                           "report_name = 'main'"))
                  .toString(),
              QString());
    settle();
    EXPECT_EQ(startup::loaded_form(QStringLiteral("printer_driver")), nullptr);  // saved and closed
}

// The set-up stored on another workstation (or by a sibling program's
// statement) since the window read it is not written over: the save asks
// whether to read it again, and the screen keeps what was typed on no.
TEST_F(tools_page_setup, a_save_over_a_set_up_changed_elsewhere_is_refused_until_read_again) {
    page_row(1, QStringLiteral("main"), 1, 5, 77);
    tools::printer_driver* w = open_window();
    ASSERT_NE(w, nullptr);
    // The window has already read margin 77, so this write from another connection makes its copy
    // stale.
    second_connection()->exec(QStringLiteral("UPDATE printer_driver SET printer_topmargin = 88 WHERE company = 1"));
    QStringList asked;
    std::deque<bool> answers{true, false};  // save: yes; read again: no
    // The lambda holds answers by reference, so refilling the queue later changes the replies
    // without installing a new function.
    answer = [&](QWidget* form) {
        if (auto* q = dynamic_cast<startup::msg_yesno*>(form)) {
            asked << q->label->text();
            // The reply is taken off the queue before the click, so a further question raised by
            // that click would get the next one. An empty queue means yes.
            const bool a = answers.empty() || answers.front();
            if (!answers.empty())
                answers.pop_front();
            (a ? q->m_ok : q->m_cancel)->click();
        }
    };
    w->m_top_margin->setText(QStringLiteral("3"));
    EXPECT_FALSE(w->save());
    ASSERT_EQ(asked.size(), 2);
    EXPECT_TRUE(asked[1].contains(browse::changed_save_notice.trimmed())) << asked[1].toStdString();
    // The refused save leaves the other workstation's 88 in the table, and the typed 3 stays on
    // screen.
    EXPECT_EQ(tools::page_setup_row(conn(), 1, QStringLiteral("main"))->printer_topmargin, 88);
    EXPECT_EQ(w->m_top_margin->text(), QStringLiteral("3"));
    // Read again, then saved.
    answers = {true, true};
    // Agreeing to read again still makes save return false: it replaces the typed 3 with the
    // stored 88 and writes nothing. The user has to edit and save once more.
    EXPECT_FALSE(w->save());
    EXPECT_EQ(w->m_top_margin->text(), QStringLiteral("88"));
    answers = {true};
    w->m_top_margin->setText(QStringLiteral("4"));
    // The window now holds the same row as the table, so the save goes through and 88 becomes 4.
    ASSERT_TRUE(w->save());
    EXPECT_EQ(tools::page_setup_row(conn(), 1, QStringLiteral("main"))->printer_topmargin, 4);
}

// The main row serves as the starting point for a report that has none. Saving then adds a row
// under the report's name and leaves main as it was.
TEST_F(tools_page_setup, a_previewed_report_without_its_own_row_shows_main_and_gets_its_own_row) {
    page_row(1, QStringLiteral("main"), 1, 5, 77);
    preview(QStringLiteral("tolid_book_rep"));
    tools::printer_driver* w = open_window();
    EXPECT_EQ(w->form_name->text(), QStringLiteral("tolid_book_rep"));
    EXPECT_EQ(w->Label9->text(), tools::state_no_own_row);
    EXPECT_EQ(w->m_top_margin->text(), QStringLiteral("77"));
    yes();
    w->list_paper_size->setCurrentIndex(w->list_paper_size->findData(256));
    w->m_height->setText(QStringLiteral("16000"));
    w->m_width->setText(QStringLiteral("12000"));
    ASSERT_TRUE(w->save());
    EXPECT_EQ(shown, QStringList{QStringLiteral("msg_yesno|") + tools::ask_save_own.trimmed()});
    // The row is looked up in capitals to show that letter case does not matter. Margin 77 came
    // from main, while the paper, height and width are the ones chosen here.
    EXPECT_EQ(tools::page_setup_row(conn(), 1, QStringLiteral("TOLID_BOOK_REP")),
              (startup::page_setup{1, 256, 77, 12, 11, 14, 16000, 12000, 0}));
    EXPECT_EQ(tools::page_setup_row(conn(), 1, QStringLiteral("main"))->printer_no_paper, 5);
    // From now on the report follows its own row.
    EXPECT_EQ(startup::load_page_setup(conn(), 1, QStringLiteral("tolid_book_rep")).printer_height, 16000);
}

TEST_F(tools_page_setup, a_report_with_its_own_row_shows_it) {
    page_row(1, QStringLiteral("main"), 1, 5, 77);
    // Stored and previewed names differ in case but still match, so margin 55 is shown and not the
    // 77 of main.
    page_row(1, QStringLiteral("TOLID_book_rep"), 2, 9, 55);
    preview(QStringLiteral("tolid_book_REP"));
    tools::printer_driver* w = open_window();
    EXPECT_EQ(w->Label9->text(), tools::state_own_row);
    EXPECT_EQ(w->m_top_margin->text(), QStringLiteral("55"));
    EXPECT_TRUE(w->ssOption2->isChecked());
}

TEST_F(tools_page_setup, declining_writes_nothing_and_keeps_the_window_open) {
    tools::printer_driver* w = open_window();
    answer = {};  // the question closes unanswered: no
    EXPECT_FALSE(w->save());
    // The table was empty at the start, so a count of 0 covers both opening the window and the
    // declined save.
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM printer_driver")).toInt(), 0);
    settle();
    EXPECT_NE(startup::loaded_form(QStringLiteral("printer_driver")), nullptr);
}

// With no row to read, the window falls back on the current set-up, blanked here. Its paper number
// is not in the list, so the list settles on entry 9.
TEST_F(tools_page_setup, nothing_to_show_keeps_the_current_values_and_an_unknown_paper_shows_as_a4) {
    startup::current_page_setup() = startup::page_setup{};
    tools::printer_driver* w = open_window();
    EXPECT_EQ(w->list_paper_size->currentData().toInt(), 9);
    EXPECT_TRUE(w->ssOption2->isChecked());  // orientation 0 is not portrait
    // The count is fixed here, so adding or removing a paper size means changing this number too.
    EXPECT_EQ(w->list_paper_size->count(), 42);
}

// The limits are inclusive: 0 and 999 stay, -1 and 1000 go. Only the row of company 3 is left,
// which shows that the clean-up is not limited to one company.
TEST_F(tools_page_setup, rows_of_any_company_with_a_margin_out_of_range_go_at_opening) {
    page_row(1, QStringLiteral("main"), 1, 9, -1);
    page_row(2, QStringLiteral("a_rep"), 1, 9, 10, 0, 1000);
    page_row(3, QStringLiteral("b_rep"), 1, 9, 999, 0, 0);
    open_window();
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM printer_driver")).toInt(), 1);
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT company FROM printer_driver")).toInt(), 3);
}

TEST_F(tools_page_setup, closing_keeps_the_screen_as_the_current_set_up_but_not_the_date_choice) {
    tools::printer_driver* w = open_window();
    w->m_left_margin->setText(QStringLiteral("321"));
    w->m_print_date_time->setChecked(true);
    // Escape closes the window without a save, yet the margin typed just before reaches the
    // current set-up. The ticked date box does not, and no row is written.
    QTest::keyClick(w->m_left_margin, Qt::Key_Escape);
    EXPECT_EQ(startup::current_page_setup().printer_leftmargin, 321);
    EXPECT_EQ(startup::current_page_setup().print_date_off, 0);
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM printer_driver")).toInt(), 0);
}

TEST_F(tools_page_setup, margin_boxes_take_digits_only_and_three_characters) {
    tools::printer_driver* w = open_window();
    // Text already in the box would count towards its three characters, so it is emptied first. Of
    // the keys typed, the letter is refused and 4 and 5 come too late.
    w->m_top_margin->clear();
    QTest::keyClicks(w->m_top_margin, QStringLiteral("1a2345"));
    EXPECT_EQ(w->m_top_margin->text(), QStringLiteral("123"));
    // Five digits allow up to 99999, more than the set-up can hold, which is why a save has to
    // check paper sizes itself.
    EXPECT_EQ(w->m_height->maxLength(), 5);
}

// The file name is in small letters and the preview's name in capitals, so the button must find
// the file whatever the case of the report's name.
TEST_F(tools_page_setup, the_delete_button_removes_the_previewed_reports_layout_file_only) {
    const QString file = QDir(folder()).filePath(QStringLiteral("tolid_book_rep.rpx"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    {
        tools::printer_driver* w = open_window();  // no preview: nothing to delete
        w->SSDBCommand1->click();
        EXPECT_TRUE(QFile::exists(file));
        EXPECT_TRUE(shown.isEmpty());
        // The first window was opened without a preview. It is closed here so that the next
        // open_window builds one that sees the preview.
        w->anseraf->click();
        settle();
    }
    preview(QStringLiteral("TOLID_BOOK_REP"));
    tools::printer_driver* w = open_window();
    w->SSDBCommand1->click();
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(shown, QStringList{QStringLiteral("wait|") + tools::deleted_notice.trimmed()});
    w->SSDBCommand1->click();  // gone already: no notice
    EXPECT_EQ(shown.size(), 1);
}

// A save inserts even when the row exists, so the old row must survive an insert that fails. One
// error is reported and margin 77 is still stored.
TEST_F(tools_page_setup, a_failed_save_keeps_the_old_row_and_reports_the_error) {
    page_row(1, QStringLiteral("main"), 1, 5, 77);
    tools::printer_driver* w = open_window();
    yes();
    w->m_top_margin->setText(QStringLiteral("10"));
    // The insert fails while the save writes (a renamed column would read
    // as a set-up changed elsewhere, refused before anything is written).
    refuse_inserts(QStringLiteral("printer_driver"));
    EXPECT_FALSE(w->save());
    refuse_inserts(QStringLiteral("printer_driver"), false);
    EXPECT_EQ(errors.size(), 1);
    EXPECT_EQ(tools::page_setup_row(conn(), 1, QStringLiteral("main"))->printer_topmargin, 77);
}

TEST_F(tools_page_setup, a_paper_longer_than_the_set_up_keeps_is_refused_not_saved_cut) {
    page_row(1, QStringLiteral("main"), 1, 256, 77);
    tools::printer_driver* w = open_window();
    yes();
    // Both sizes are set to values that fit before one box gets 40000, so each pass tests a single
    // box. The notice is the only message, which means the size is checked before the save
    // question is asked.
    for (const char* box : {"m_height", "m_width"}) {
        shown.clear();
        w->m_height->setText(QStringLiteral("20000"));
        w->m_width->setText(QStringLiteral("12000"));
        w->findChild<QLineEdit*>(QLatin1String(box))->setText(QStringLiteral("40000"));
        EXPECT_FALSE(w->save()) << box;
        EXPECT_EQ(shown, QStringList{QStringLiteral("wait|") + tools::paper_too_large_notice.trimmed()}) << box;
        EXPECT_EQ(tools::page_setup_row(conn(), 1, QStringLiteral("main"))->printer_height, 2000) << box;
    }
    // 32767 is the largest size accepted, and it is stored whole.
    w->m_height->setText(QStringLiteral("32767"));
    w->m_width->setText(QStringLiteral("12000"));
    ASSERT_TRUE(w->save());
    EXPECT_EQ(tools::page_setup_row(conn(), 1, QStringLiteral("main"))->printer_height, 32767);
}

}  // namespace
