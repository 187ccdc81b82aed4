/*
 * Drives the stock_part form through its widgets and checks how its record, list, search and
 * pictures tabs work together. A test stores parts, opens the form, sets boxes and clicks buttons,
 * then looks at the widgets, the database and the prompts the form raised. A search fills the grid
 * SSDBGrid3, which in turn decides what the browse buttons of the record tab step through.
 * Questions and notices are recorded instead of shown, and file choice, scanner and printer are
 * replaced by functions set in the test. The order of steps within a test matters, since the form,
 * the answers and the login rights carry over from one step to the next.
 */
#include "stock_fixture.h"
#include "support/fake_scanner.h"
#include "support/recorded_prompts.h"

#include "platform/text/persian_date.h"
#include "platform/imaging/code39_view.h"
#include "platform/imaging/image_view.h"
#include "platform/ui/date_box.h"
#include "platform/ui/grid/item_grid.h"
#include "platform/text/text_input.h"
#include "platform/ui/data_combo.h"
#include "stock/part_picture_tab.h"
#include "stock/part_pictures.h"
#include "stock/part_search_tab.h"
#include "stock/part_tab_texts.h"
#include "stock/stock_part.h"

#include <QApplication>
#include <QCheckBox>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <memory>

using namespace stock;

namespace {

// The prompt recorder is a base class, so tests read questions, notices, short_notices and errors
// directly and queue replies in answers. A question with no reply queued counts as yes; a queued
// false is used up by one question.
class part_tabs_test : public stock_db_test, public test_support::recorded_prompts {
protected:
    // Empties the shared part_to_show first, so a part left there does not decide what the form
    // opens on. Parts have to be stored before this call if the form is to start on one of them.
    std::unique_ptr<stock_part> open() {
        startup::to_show().part_to_show.clear();
        return std::make_unique<stock_part>(&conn(), prompts());
    }
    // Raises the six usage flags as well, because a search with the usage boxes at their opening
    // state passes over a part that lacks one of them.
    void put(const QString& code, const QString& name, const QString& tabag = {}, const QString& barcode = {}) {
        put_part(code, name);
        conn().exec(QStringLiteral("UPDATE stock_part SET tabag = ?, barcode = ?, active_mavad = 1, active_sale = 1, "
                                   "active_kharid = 1, active_amval = 1, active_stock = 1, active_product = 1 WHERE "
                                   "number = ? AND company = ?"),
                    {tabag, barcode, code, company});
    }
    // Reads what the grid displays, not the database, so it shows whether a search really reached
    // the list.
    static QStringList list_codes(stock_part& f) {
        QStringList codes;
        for (int r = 0; r < f.SSDBGrid3->data_row_count(); ++r)
            codes << f.SSDBGrid3->cell(r, f.SSDBGrid3->column_of(QStringLiteral("number")));
        return codes;
    }
};

TEST_F(part_tabs_test, a_search_by_two_criteria_lists_exactly_the_matching_parts) {
    put(QStringLiteral("A1"), QStringLiteral("steel plate"), QStringLiteral("metal"));
    put(QStringLiteral("A2"), QStringLiteral("steel rod"), QStringLiteral("metal"));
    put(QStringLiteral("B1"), QStringLiteral("steel rope"), QStringLiteral("wire"));
    put(QStringLiteral("C1"), QStringLiteral("o'brien's bolt"), QStringLiteral("metal"));
    auto f = open();
    // The number box opens with the wildcard, so a search on other criteria is not held back by
    // the number.
    EXPECT_EQ(f->search_tab->mnumber1->text(), QStringLiteral("%"));
    f->search_tab->mname1->setText(QStringLiteral("steel"));
    f->search_tab->mtabag1->set_value(QStringLiteral("metal"));
    f->search_tab->m_calc->click();
    EXPECT_EQ(list_codes(*f), (QStringList{QStringLiteral("A1"), QStringLiteral("A2")}));
    // The search does not leave the record tab.
    EXPECT_EQ(f->SSTab1->currentIndex(), int(stock_part::record_tab));

    // The tabag from the first search still applies; C1 is found because it is metal too. The
    // apostrophe must reach the query as plain text, which the empty error list confirms.
    f->search_tab->mname1->setText(QStringLiteral("o'brien"));
    f->search_tab->m_calc->click();
    EXPECT_EQ(list_codes(*f), QStringList{QStringLiteral("C1")});
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(part_tabs_test, the_part_set_holds_the_whole_result_under_a_new_number) {
    for (const char* c : {"A1", "A2", "A3"})
        put(QString::fromLatin1(c), QStringLiteral("n") + QString::fromLatin1(c));
    conn().exec(QStringLiteral("INSERT INTO stock_part_mix (serial, name, part, company, radif) VALUES (4, 'x', 'A1', ?, 1)"),
                {company});
    auto f = open();
    f->search_tab->sendto->click();  // nothing listed: nothing asked
    EXPECT_TRUE(questions.isEmpty());
    f->search_tab->m_calc->click();
    // Puts the cursor on the third row to show that the set takes the whole list and not just the
    // current part.
    f->SSDBGrid3->setCurrentCell(2, 0);
    // Answering no leaves the table with its one earlier row. The next click finds no reply
    // queued, counts as yes and stores the set under serial 5.
    answers = {false};
    f->search_tab->sendto->click();
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM stock_part_mix")), 1);
    f->search_tab->sendto->click();
    EXPECT_EQ(questions.last(), browse::two_lines(part_set_question_first, part_set_question_last));
    const db::row_set set = conn().query(
        QStringLiteral("SELECT part, radif, name FROM stock_part_mix WHERE serial = 5 AND company = ? ORDER BY radif"),
        {company});
    ASSERT_EQ(set.record_count(), 3);
    EXPECT_EQ(set.rows()[2].value(0).toString(), QStringLiteral("A3"));
    EXPECT_EQ(set.rows()[2].value(1).toInt(), 3);
    EXPECT_EQ(set.text(QStringLiteral("name")), part_set_name);
    EXPECT_EQ(short_notices.last(), browse::saved_notice);
}

TEST_F(part_tabs_test, clear_keeps_the_inactive_service_and_identifier_boxes_and_to_copies_the_start) {
    auto f = open();
    part_search_tab& s = *f->search_tab;
    s.mun_active1->setChecked(true);
    s.mkhadamat1->setChecked(true);
    s.without_shenaseh->setChecked(true);
    // The two identifier boxes exclude each other: ticking this one unticks without_shenaseh, so
    // it is the one that can still be ticked after clearing.
    s.with_shenaseh->setChecked(true);
    EXPECT_FALSE(s.without_shenaseh->isChecked());
    s.mactive1->setChecked(true);
    s.mprice1->setText(QStringLiteral("1500"));
    // Each button copies the start of its own range to the end: index 1 serves the price, index 6
    // the date.
    s.to_buttons[1]->click();
    EXPECT_EQ(s.mprice2->text(), QStringLiteral("1500"));
    s.mdate1->set_date_text(QStringLiteral("1402/01/05"));
    s.to_buttons[6]->click();
    EXPECT_EQ(s.mdate2->date_text(), QStringLiteral("1402/01/05"));
    s.m_undo->click();
    // Clearing empties the number box; it does not bring back the % it opened with.
    EXPECT_TRUE(s.mnumber1->text().isEmpty());
    EXPECT_TRUE(s.mprice1->text().isEmpty());
    EXPECT_EQ(s.mdate2->date_text(), calendar::empty_date);
    EXPECT_FALSE(s.mactive1->isChecked());
    EXPECT_FALSE(s.usage[0]->isChecked());
    EXPECT_TRUE(s.mun_active1->isChecked());
    EXPECT_TRUE(s.mkhadamat1->isChecked());
    EXPECT_TRUE(s.with_shenaseh->isChecked());
}

TEST_F(part_tabs_test, the_list_and_the_record_tab_keep_in_step_and_browsing_follows_the_list) {
    for (const char* c : {"A2", "B7", "C1", "D0"})
        put(QString::fromLatin1(c), QStringLiteral("n") + QString::fromLatin1(c));
    auto f = open();
    f->search_tab->mnumber1->setText(QStringLiteral("_%"));
    f->search_tab->mname1->setText(QStringLiteral("n"));
    // Replaces the _% typed above before anything is searched; the boxes are read when m_calc is
    // clicked.
    f->search_tab->mnumber1->setText(QStringLiteral("%"));
    // The new name has no n in it, so D0 stays out of the list but remains in the table. The steps
    // below rely on this to tell browsing the list from browsing every part.
    conn().exec(QStringLiteral("UPDATE stock_part SET name = 'other' WHERE number = 'D0'"));
    f->search_tab->m_calc->click();
    ASSERT_EQ(list_codes(*f), (QStringList{QStringLiteral("A2"), QStringLiteral("B7"), QStringLiteral("C1")}));
    f->SSTab1->setCurrentIndex(stock_part::list_tab);
    // Moving the cursor and then changing tabs is what loads the part: row 1 is B7.
    f->SSDBGrid3->setCurrentCell(1, 0);
    f->SSTab1->setCurrentIndex(stock_part::record_tab);
    EXPECT_EQ(f->mnumber->text(), QStringLiteral("B7"));
    f->m_next->click();
    EXPECT_EQ(f->mnumber->text(), QStringLiteral("C1"));
    // C1 is the last listed part, so a further step stays there although D0 follows in the table.
    // The same holds at A2 in the other direction.
    f->m_next->click();
    EXPECT_EQ(f->mnumber->text(), QStringLiteral("C1"));
    f->m_first->click();
    EXPECT_EQ(f->mnumber->text(), QStringLiteral("A2"));
    f->m_pre->click();
    EXPECT_EQ(f->mnumber->text(), QStringLiteral("A2"));
    f->m_last->click();
    EXPECT_EQ(f->mnumber->text(), QStringLiteral("C1"));
    // A part shown by other means puts the list on it when the list opens.
    f->SSDBGrid3->setCurrentCell(0, 0);
    f->controller().show(QStringLiteral("B7"));
    f->SSTab1->setCurrentIndex(stock_part::list_tab);
    EXPECT_EQ(f->SSDBGrid3->currentRow(), 1);
    // Without a list, browsing runs over every part again.
    f->SSTab1->setCurrentIndex(stock_part::search_tab_index);
    // Clearing the search also empties the grid. With no list left, m_last reaches D0, which the
    // earlier search had left out.
    f->search_tab->m_undo->click();
    EXPECT_EQ(f->SSDBGrid3->data_row_count(), 0);
    f->SSTab1->setCurrentIndex(stock_part::record_tab);
    f->m_last->click();
    EXPECT_EQ(f->mnumber->text(), QStringLiteral("D0"));
}

TEST_F(part_tabs_test, a_new_part_keeps_the_record_tab) {
    auto f = open();
    f->m_append->click();
    // The switch is turned back while a new part is being entered, so the entry is not left half
    // done behind another tab.
    f->SSTab1->setCurrentIndex(stock_part::list_tab);
    EXPECT_EQ(f->SSTab1->currentIndex(), int(stock_part::record_tab));
}

TEST_F(part_tabs_test, finders_load_the_part_whose_column_holds_the_text) {
    put(QStringLiteral("A1"), QStringLiteral("a"), {}, QStringLiteral("X-1"));
    put(QStringLiteral("B1"), QStringLiteral("b"), {}, QStringLiteral("Y-2"));
    auto f = open();
    // The form opens on the later of the two parts. The test needs that start, because the search
    // for X-1 must move it to A1.
    ASSERT_EQ(f->mnumber->text(), QStringLiteral("B1"));
    EXPECT_EQ(f->mbarcode_view->text(), QStringLiteral("Y-2"));
    EXPECT_FALSE(f->mfind_barcode->isVisible());
    // Qt reports a child as visible only when its window is shown, so the checks on the finder box
    // need this.
    f->show();
    QTest::mouseDClick(f->mbarcode, Qt::LeftButton);
    EXPECT_TRUE(f->mfind_barcode->isVisible());
    EXPECT_EQ(f->mfind_barcode->text(), QStringLiteral("Y-2"));
    // Unchanged: nothing is read or said.
    f->run_finder(f->mfind_barcode);
    EXPECT_FALSE(f->mfind_barcode->isVisible());
    EXPECT_TRUE(short_notices.isEmpty());
    // A trailing blank differs from the field and searches the trimmed text.
    f->mfind_barcode->setText(QStringLiteral("X-1 "));
    f->run_finder(f->mfind_barcode);
    EXPECT_EQ(f->mnumber->text(), QStringLiteral("A1"));
    EXPECT_EQ(f->mbarcode_view->text(), QStringLiteral("X-1"));
    // A search without a match leaves A1 in place and gives one short notice. The comparison
    // covers the whole list, so it also proves that the two earlier finder runs said nothing.
    f->mfind_sanad->setText(QStringLiteral("nothing'"));
    f->run_finder(f->mfind_sanad);
    EXPECT_EQ(short_notices, QStringList{no_part_code_notice});
    EXPECT_EQ(f->mnumber->text(), QStringLiteral("A1"));
    // While a new part is entered a double click opens no finder.
    f->m_append->click();
    QTest::mouseDClick(f->mnumber, Qt::LeftButton);
    EXPECT_FALSE(f->mfind_sanad->isVisible());
}

TEST_F(part_tabs_test, free_text_is_refused_in_the_technical_description_and_remarks_boxes) {
    put(QStringLiteral("A1"), QStringLiteral("a"));
    auto f = open();
    f->show();
    // Keyboard focus counts only in the active window; without this the focus moves below would
    // not trigger the check and hasFocus would be false.
    QApplication::setActiveWindow(f.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    f->SSTab1->setCurrentIndex(stock_part::search_tab_index);
    f->search_tab->mfanni1->setFocus();
    f->search_tab->mfanni1->setText(QStringLiteral("drop table"));
    // Leaving the box is what starts the check, so the text is set first and the focus moved
    // afterwards.
    f->search_tab->mname1->setFocus();
    EXPECT_EQ(notices, QStringList{text_input::check_free_text(QStringLiteral("drop table"))});
    // Lets the event loop run, so that a focus change which was posted rather than made at once
    // has taken place before the check.
    QTest::qWait(20);
    EXPECT_TRUE(f->search_tab->mfanni1->hasFocus());
}

using test_support::fake_scanner;

// Pictures from a file are 3 by 2 while the fake scanner delivers 4 by 6, so the size alone tells
// where a page came from.
QImage picture(QRgb colour) { return test_support::filled_image(3, 2, colour); }

TEST_F(part_tabs_test, pictures_are_stored_paged_replaced_and_deleted_from_the_tab) {
    put(QStringLiteral("A1"), QStringLiteral("a"));
    auto f = open();
    part_picture_tab& t = *f->picture_tab;
    QRgb next_colour = qRgb(255, 0, 0);
    // Captures next_colour by reference: assigning a new colour later changes what the next click
    // on mfind loads.
    t.services.choose_file = [&](QWidget*) { return picture(next_colour); };
    t.services.scan_source = [] { return std::make_unique<fake_scanner>(false); };
    int printed = 0;
    t.services.print = [&](const QImage&, QWidget*) {
        ++printed;
        return imaging::print_outcome::failed;
    };
    f->SSTab1->setCurrentIndex(stock_part::pictures_tab);
    EXPECT_EQ(t.part(), QStringLiteral("A1"));
    EXPECT_FALSE(t.ImgEdit1->has_image());
    t.picture_delete->click();  // nothing shown: nothing asked
    EXPECT_TRUE(questions.isEmpty());

    t.mscanner->click();
    EXPECT_EQ(short_notices, QStringList{no_scanner_notice});
    // The tab asks for its scanner at each click, so the exchanged function takes effect without
    // reopening the form.
    t.services.scan_source = [] { return std::make_unique<fake_scanner>(true); };
    t.mscanner->click();
    EXPECT_EQ(t.ImgEdit1->image().size(), QSize(4, 6));
    t.picture_save->click();  // yes: a new page
    EXPECT_EQ(questions.last(), picture_store_question);
    EXPECT_EQ(t.current_page(), 1);
    // Page 1 is the scan; this adds red as page 2 and blue as page 3. Every save is answered yes,
    // as no reply is queued.
    for (QRgb c : {qRgb(255, 0, 0), qRgb(0, 0, 255)}) {
        next_colour = c;
        t.mfind->click();
        t.picture_save->click();
    }
    EXPECT_EQ(t.current_page(), 3);
    t.picture_pre->click();
    t.picture_pre->click();
    EXPECT_EQ(t.current_page(), 1);
    EXPECT_EQ(t.ImgEdit1->image().size(), QSize(4, 6));
    t.picture_next->click();
    EXPECT_EQ(t.ImgEdit1->image().pixel(0, 0), qRgb(255, 0, 0));
    // No: in place of page 2.
    next_colour = qRgb(0, 0, 0);
    t.mfind->click();
    answers = {false};
    t.picture_save->click();
    EXPECT_EQ(t.current_page(), 2);
    EXPECT_EQ(picture_page_count(conn(), QStringLiteral("A1"), company), 3);
    // Clearing the view and paging away and back makes the tab load page 2 again, so the black
    // pixel proves that the replacement was stored and not merely still on display.
    t.mclear->click();
    t.picture_pre->click();
    t.picture_next->click();
    EXPECT_EQ(t.current_page(), 2);
    EXPECT_EQ(t.ImgEdit1->image().pixel(0, 0), qRgb(0, 0, 0));
    // Deleting page 2 shows the page that took its place.
    t.picture_delete->click();
    EXPECT_EQ(questions.last(), picture_delete_question);
    EXPECT_EQ(t.current_page(), 2);
    EXPECT_EQ(t.ImgEdit1->image().pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(short_notices.last(), browse::deleted_notice);
    // The pages close up after a deletion: blue moves from radif 3 to 2, leaving 1 and 2 without a
    // gap.
    const db::row_set radifs = conn().query(QStringLiteral("SELECT radif FROM pictures ORDER BY radif"));
    ASSERT_EQ(radifs.record_count(), 2);
    EXPECT_EQ(radifs.rows()[1].value(0).toInt(), 2);
    t.mprint->click();
    EXPECT_EQ(printed, 1);
    EXPECT_EQ(short_notices.last(), picture_print_failed_notice);
    // The part's pages go with it when it is deleted.
    f->SSTab1->setCurrentIndex(stock_part::record_tab);
    f->m_delete->click();
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM pictures")), 0);
}

}  // namespace

namespace {

TEST_F(part_tabs_test, without_the_rights_new_save_and_delete_stay_off_also_after_switching_windows) {
    put(QStringLiteral("A1"), QStringLiteral("a"));
    put(QStringLiteral("B1"), QStringLiteral("b"));
    // The rights are taken away before the form is built, so they already hold for its first
    // button state.
    startup::login_state_mut().right_stock_updateable = false;
    startup::login_state_mut().right_stock_deleteable = false;
    QMainWindow main;
    auto* area = new QMdiArea(&main);
    main.setCentralWidget(area);
    main.resize(1200, 900);
    auto f = open();
    // The sub window takes over the form, hence release(): keeping it in the unique_ptr as well
    // would delete it twice. From here on the form is reached through the sub window's widget.
    QMdiSubWindow* editor = area->addSubWindow(f.release());
    auto* part = static_cast<stock_part*>(editor->widget());
    QMdiSubWindow* other = area->addSubWindow(new QWidget);
    main.show();
    QApplication::setActiveWindow(&main);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    // m_pre must stay enabled, which shows that the missing rights switch off single buttons and
    // not the whole form.
    auto off = [&] {
        EXPECT_FALSE(part->m_append->isEnabled());
        EXPECT_FALSE(part->m_update->isEnabled());
        EXPECT_FALSE(part->m_delete->isEnabled());
        EXPECT_TRUE(part->m_pre->isEnabled());
    };
    area->setActiveSubWindow(editor);
    off();
    // Browsing sets the buttons again; the rights still hold.
    part->m_pre->click();
    EXPECT_EQ(part->mnumber->text(), QStringLiteral("A1"));
    off();
    // Activating a sub window that is already active changes nothing, so the test has to leave the
    // editor before it can come back to it.
    area->setActiveSubWindow(other);
    // Given back meanwhile, the rights count at the next activation.
    startup::login_state_mut().right_stock_deleteable = true;
    area->setActiveSubWindow(editor);
    // Only the delete right was returned; m_append still depends on the update right and stays
    // off.
    EXPECT_TRUE(part->m_delete->isEnabled());
    EXPECT_FALSE(part->m_append->isEnabled());
}

}  // namespace
