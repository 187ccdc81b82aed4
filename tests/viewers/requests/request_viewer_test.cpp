/*
 * Checks the viewer for goods and purchase requests through its visible widgets, against rows
 * written straight into the test database. A test stores requests, referrals or pages first, then
 * opens the viewer from a cartable row or by setting a number in startup::to_show() and calling
 * startup::show_form, and last reads grids, fields and tabs back. The number has to be set before
 * show_form, since a viewer that is already open does not take up a later one. Both kinds of
 * request use the same request_viewer class and differ in the form name and in the to_show() field
 * that carries the number.
 */
#include "request_fixture.h"

#include "automation/cartable/core/current_item.h"
#include "platform/db/connection.h"
#include "platform/imaging/image_view.h"
#include "platform/ui/date_box.h"
#include "platform/ui/grid/item_grid.h"
#include "startup/forms/show_form.h"
#include "support/grid_typing.h"
#include "viewers/kit/page_tab.h"
#include "viewers/requests/request_viewer.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using viewers::requests::request_viewer;

namespace {

class request_viewer_test : public request_test {
protected:
    // Reads one column from top to bottom, so a single comparison checks the values, their order
    // and the number of rows together. A grid without data rows gives an empty list.
    static QStringList column(const ui::item_grid* grid, int col) {
        QStringList out;
        for (int r = 0; r < grid->data_row_count(); ++r)
            out << grid->cell(r, col);
        return out;
    }
    static QStringList tab_texts(const QTabWidget* tabs) {
        QStringList out;
        for (int i = 0; i < tabs->count(); ++i)
            out << tabs->tabText(i);
        return out;
    }
};

TEST_F(request_viewer_test, a_goods_request_from_the_cartable_shows_its_lines_totals_and_referrals_in_time_order) {
    // The lines stored out of order; the grid shows them by line number.
    request(true, 31, {{3, QStringLiteral("L3"), QStringLiteral("3")}, {1, QStringLiteral("L1"), QStringLiteral("12")},
                       {2, QStringLiteral("L2"), QStringLiteral("0.5")}});
    // The stored name has a blank on both sides, and the grid is expected to show it without them.
    db().exec(QStringLiteral("INSERT INTO stock_part (number, name, company) VALUES ('L1', ' پيچ ', 1)"));
    // The 10:30 referral is stored before the 08:00 one, so a list in stored order would put D
    // ahead of C and fail the check for C, D, A below.
    referral_row(20, 31, 7, QStringLiteral("1403/01/20  10:30:00"), QStringLiteral("D"), QStringLiteral("E"),
                 QStringLiteral("نه"), 0);
    referral_row(20, 31, 6, QStringLiteral("1403/01/20  08:00:00"), QStringLiteral("C"), QStringLiteral("D"),
                 QStringLiteral(" تاييد "), 1);
    pending_item(20, 31, 41);
    // A purchase request's referral of the same number, and a reply of blanks alone.
    referral_row(23, 31, 8, QStringLiteral("1403/01/19  08:00:00"), QStringLiteral("X"), QStringLiteral("Y"));
    db().exec(QStringLiteral("UPDATE dabir_auto_arja SET pasokh = '   ', ok = 1 WHERE inbox = 41"));
    open_cartable();
    run_pending_row(0);
    request_viewer* v = viewer();
    // A fatal check, because everything after it goes through v and a null pointer would crash the
    // test program.
    ASSERT_NE(v, nullptr);
    EXPECT_NE(qobject_cast<QMdiSubWindow*>(v->parentWidget()), nullptr);
    EXPECT_EQ(v->windowTitle(), QStringLiteral("تاييد درخواست كالا & انبارداري "));
    EXPECT_EQ(v->mserial->text(), QStringLiteral("31"));
    EXPECT_EQ(v->MDATE->date_text(), QStringLiteral("1403/01/20"));
    EXPECT_EQ(v->mname_person->text(), QStringLiteral("رضا"));
    EXPECT_EQ(v->Mvahead->text(), QStringLiteral("توليد"));
    EXPECT_EQ(v->mattach->toPlainText(), QStringLiteral("براي خط دو"));
    EXPECT_FALSE(v->mtayid->isChecked());

    ui::item_grid* g = v->SSDBGRID1;
    EXPECT_EQ(column(g, 0), (QStringList{QStringLiteral("L1"), QStringLiteral("L2"), QStringLiteral("L3")}));
    EXPECT_EQ(g->cell(0, 1), QStringLiteral("پيچ"));
    EXPECT_EQ(column(g, 2), (QStringList{QStringLiteral("12"), QStringLiteral("0.5"), QStringLiteral("3")}));
    EXPECT_EQ(column(g, 3), (QStringList{QString(), QString(), QString()}));
    EXPECT_EQ(g->cell(0, 4), QStringLiteral("C1"));
    EXPECT_EQ(g->cell(0, 7), QStringLiteral("شرح"));
    // 12 + 0.5 + 3 = 15.5. The approved column is empty on all three lines, and empty cells add up
    // to 0.0, not to an empty text.
    EXPECT_EQ(v->sum_quantity->text(), QStringLiteral("15.5"));
    EXPECT_EQ(v->sum_quantity_ok->text(), QStringLiteral("0.0"));

    ui::item_grid* h = v->history.SSDBGrid_auto;
    // The three rows are the two kind 20 referrals and the one from pending_item. The kind 23 row
    // has the same number 31 and must stay out, so the kind counts as well as the number. The
    // check is fatal because the loop below dereferences the items of rows 0 to 2.
    ASSERT_EQ(h->data_row_count(), 3);
    EXPECT_EQ(column(h, 0), (QStringList{QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("A")}));
    // Each pair holds the states of columns 6 and 7. C replied with ok 1 and ticks column 6, D
    // replied with ok 0 and ticks column 7. A ticks neither although its ok is 1, because a reply
    // of blanks counts as no reply.
    const Qt::CheckState ticks[3][2] = {{Qt::Checked, Qt::Unchecked}, {Qt::Unchecked, Qt::Checked},
                                        {Qt::Unchecked, Qt::Unchecked}};
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(h->item(r, 6)->checkState(), ticks[r][0]) << r;
        EXPECT_EQ(h->item(r, 7)->checkState(), ticks[r][1]) << r;
    }
    EXPECT_EQ(tab_texts(v->SSTab1), (QStringList{QStringLiteral("ورود اطلاعات"), QStringLiteral(" تصوير ")}));
    EXPECT_EQ(tab_texts(v->SSTab2), (QStringList{QStringLiteral("درخواست كننده"), QStringLiteral("اتوماسيون"),
                                                 QStringLiteral("تاييد سند")}));
    // The request viewers log no viewing, and the reply is offered.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_carbar_control")), 0);
    EXPECT_TRUE(v->reply.m_save->isEnabled());
    EXPECT_EQ(v->reply.mpasokh->maxLength(), 250);
}

TEST_F(request_viewer_test, only_the_approved_column_takes_typing_and_only_number_keys) {
    request(true, 31, {{1, QStringLiteral("L1"), QStringLiteral("12")}, {2, QStringLiteral("L2"), QStringLiteral("4")}});
    pending_item(20, 31, 41);
    open_cartable();
    run_pending_row(0);
    request_viewer* v = viewer();
    ASSERT_NE(v, nullptr);
    ui::item_grid* g = v->SSDBGRID1;
    g->setFocus();
    g->setCurrentCell(0, 3);
    QTest::keyClick(g, Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(g->cell_editor());
    ASSERT_NE(editor, nullptr);
    // Beeps are compared with the count at this point, so earlier ones do not matter. Of the nine
    // keys typed, a and x are refused with one beep each, and the rest leave 1,250.5.
    const int before = beeps;
    QTest::keyClicks(editor, QStringLiteral("1a,2x50.5"));
    EXPECT_EQ(beeps, before + 2);
    EXPECT_EQ(editor->text(), QStringLiteral("1,250.5"));
    // Backspace has to pass the key filter although it is no number key. Tab then commits the text
    // as typed: the comma and the trailing point of "1,250." are kept.
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_EQ(g->cell(0, 3), QStringLiteral("1,250."));
    // Nine characters at most.
    test_support::type_cell(g, 1, 3, QStringLiteral("12345678901"));
    EXPECT_EQ(g->cell(1, 3), QStringLiteral("123456789"));
    // Every other column is locked.
    for (int c : {0, 1, 2, 4, 5, 6, 7}) {
        g->setCurrentCell(0, c);
        QTest::keyClick(g, Qt::Key_F2);
        EXPECT_EQ(g->cell_editor(), nullptr) << c;
        QTest::keyClicks(g, QStringLiteral("9z"));
        EXPECT_EQ(g->cell_editor(), nullptr) << c;
    }
    EXPECT_EQ(g->cell(0, 0), QStringLiteral("L1"));
    EXPECT_EQ(g->cell(0, 2), QStringLiteral("12"));
    EXPECT_EQ(g->data_row_count(), 2);
    // Typing leaves the totals as loaded.
    EXPECT_EQ(v->sum_quantity->text(), QStringLiteral("16.0"));
    // Both approved cells now hold figures, 1,250. and 123456789, yet this sum still shows what
    // was loaded.
    EXPECT_EQ(v->sum_quantity_ok->text(), QStringLiteral("0.0"));
}

TEST_F(request_viewer_test, a_missing_request_shows_the_empty_screen_without_a_notice) {
    // Request 99 is not stored here. The one referral goes under number 0, the number the empty
    // screen shows, so the history has exactly one row to find.
    refer(20, 0, 41);
    startup::to_show().stock_request_to_show = 99;
    startup::show_form(QStringLiteral("stock_request_view"));
    request_viewer* v = viewer();
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(v->mserial->text(), QStringLiteral("0"));
    EXPECT_EQ(v->MDATE->date_text(), QStringLiteral("    /  /  "));
    EXPECT_EQ(v->SSDBGRID1->data_row_count(), 0);
    EXPECT_TRUE(v->SSDBGRID1->isEnabled());
    // The element type is spelled out because the braces mix pointers to different widget classes,
    // from which no common type would be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{v->MDATE, v->mserial, v->mtayid, v->mtayid_date, v->mattach})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_EQ(v->sum_quantity->text(), QStringLiteral("0.0"));
    // The referrals of number 0 are listed, as the number shown says.
    EXPECT_EQ(v->history.SSDBGrid_auto->data_row_count(), 1);
}

TEST_F(request_viewer_test, the_page_tab_shows_the_lowest_numbered_page_of_its_own_kind_once_activated) {
    request(true, 31, {{1, QStringLiteral("L1"), QStringLiteral("1")}});
    request(false, 31, {{1, QStringLiteral("L1"), QStringLiteral("1")}});
    // Widths differ, so the width alone tells which page was shown. Goods must give page 2 (20
    // wide), not page 3 (30), which was stored first, nor page 1 of kind 15. The last row is page
    // 1 of kind 10, but its extra argument 2 must keep it out; shown by mistake, it would be 40
    // wide.
    page(10, 31, 3, png_bytes(Qt::blue, 30));
    page(10, 31, 2, png_bytes(Qt::red, 20));
    page(15, 31, 1, png_bytes(Qt::green, 15));
    page(10, 31, 1, png_bytes(Qt::green, 40), 2);
    for (bool goods : {true, false}) {
        (goods ? startup::to_show().stock_request_to_show : startup::to_show().kharid_request_to_show) = 31;
        startup::show_form(goods ? QStringLiteral("stock_request_view") : QStringLiteral("kharid_request_view"));
        request_viewer* v = viewer(goods);
        ASSERT_NE(v, nullptr);
        EXPECT_TRUE(v->viewer_activated());
        // Nothing is loaded until the page tab is chosen: the document number is 0 here and 31
        // after the switch.
        EXPECT_EQ(v->pages->page_document(), 0);
        v->SSTab1->setCurrentIndex(1);
        EXPECT_EQ(v->pages->page_document(), 31);
        EXPECT_EQ(v->pages->current_page(), goods ? 2 : 1);
        EXPECT_EQ(v->pages->ImgEdit1->image().width(), goods ? 20 : 15);
        // Coming back shows the same page without reading again.
        v->SSTab1->setCurrentIndex(0);
        // With the rows gone, a second read would find no page, so the unchanged width shows that
        // the loaded image was kept.
        db().exec(QStringLiteral("DELETE FROM pictures WHERE no_sanad = ?"), {goods ? 10 : 15});
        v->SSTab1->setCurrentIndex(1);
        EXPECT_EQ(v->pages->ImgEdit1->image().width(), goods ? 20 : 15);
    }
}

TEST_F(request_viewer_test, a_second_opening_brings_the_viewer_forward_on_its_request_and_esc_closes_it) {
    request(true, 31, {{1, QStringLiteral("L1"), QStringLiteral("1")}});
    request(true, 32, {{1, QStringLiteral("L1"), QStringLiteral("2")}});
    startup::to_show().stock_request_to_show = 31;
    startup::show_form(QStringLiteral("stock_request_view"));
    request_viewer* v = viewer();
    ASSERT_NE(v, nullptr);
    // Number 32 is set while the viewer is open on 31. The second opening returns the same viewer,
    // still on 31; the opening after Esc takes 32 without its being set again.
    startup::to_show().stock_request_to_show = 32;
    startup::show_form(QStringLiteral("stock_request_view"));
    EXPECT_EQ(viewer(), v);
    EXPECT_EQ(v->mserial->text(), QStringLiteral("31"));
    // The focus passes over the shown approval fields.
    v->window()->activateWindow();
    // A widget has focus only in the active window. Without this wait the check below would pass
    // even if the field did accept focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(v->window()));
    v->mtayid_date->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(v->mtayid_date->hasFocus());
    QTest::keyClick(v->mname_person, Qt::Key_Escape);
    EXPECT_FALSE(viewer_open());
    startup::show_form(QStringLiteral("stock_request_view"));
    ASSERT_NE(viewer(), nullptr);
    EXPECT_EQ(viewer()->mserial->text(), QStringLiteral("32"));
}

}  // namespace
