/*
 * Clicks through the scanned-page tab and the two signature boxes of a person card and compares
 * what the boxes show with the rows of the pictures table. Test rows go in before card() opens and
 * activates the form, and choosing a tab makes the card read its pictures. Pictures are told apart
 * by pixel width alone: stored page i is i wide and the fake scan is 9 wide. Scanning, choosing a
 * file and printing go through replaceable services on the panes, while said hands out queued
 * answers and records questions and notices.
 */
#include "partners/person/person_pages.h"
#include "person_card_fixture.h"
#include "platform/imaging/image_tools.h"
#include "platform/imaging/image_pane.h"
#include "platform/imaging/imaging_texts.h"
#include "support/fake_scanner.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace partners_testing {
namespace {

using test_support::fake_scanner;
using test_support::filled_image;

// The width is the picture's identity here; height and colour are never compared. The buffer
// writes straight into bytes, so the array is complete once save returns.
QByteArray bitmap(int width) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    filled_image(width, 2, qRgb(0, 0, 255)).save(&buffer, "BMP");
    return bytes;
}

class partners_person_pages : public partners_person_card {
protected:
    // Stores pages 1..n of the person 7, page i an image i pixels wide.
    void add_pages(int n) {
        // Page number and width start out equal, so after a delete the widths tell which pages
        // survived, whatever radif they then carry: pages 1, 2, 3 without page 2 leave widths 1,
        // 3.
        for (int i = 1; i <= n; ++i)
            conn().exec(QStringLiteral("INSERT INTO pictures (sanad, no_sanad, radif, picture, company) VALUES (7, 71, ?, ?, 1)"),
                        {i, bitmap(i)});
    }
    // The scanner stub goes onto the page pane alone, so a test that scans a signature must set
    // that pane's own scan_source. Each scan builds a fresh fake_scanner, which lets one card scan
    // more than once.
    std::unique_ptr<FILE_unreal> card() {
        add_person(QStringLiteral("00007"));
        auto f = open();
        activate(f.get());
        f->pages->pane->services.scan_source = [] { return std::make_unique<fake_scanner>(true, filled_image(9, 2, qRgb(1, 2, 3))); };
        return f;
    }
    // 0 stands for an empty box, so a check for a width such as 9 also proves that a picture is
    // there.
    static int shown_width(const person_card& f) { return f.ImgEdit3->has_image() ? f.ImgEdit3->image().width() : 0; }
    // Reads the table rather than the form, in radif order, so the result shows both which pages
    // are stored and their sequence. Bytes that do not decode would appear as width 0 instead of
    // being skipped.
    std::vector<int> stored_widths() {
        std::vector<int> widths;
        for (const QVariantList& r :
             conn().query(QStringLiteral("SELECT picture FROM pictures WHERE no_sanad = 71 AND sanad = 7 ORDER BY radif")).rows()) {
            QImage image;
            image.loadFromData(r.value(0).toByteArray());
            widths.push_back(image.width());
        }
        return widths;
    }
};

TEST_F(partners_person_pages, a_person_without_pages_gets_page_one_from_the_scanner) {
    auto f = card();
    person_pages& p = *f->pages;
    f->SSTab1->setCurrentIndex(3);
    EXPECT_FALSE(f->ImgEdit3->has_image());
    EXPECT_EQ(p.picture_situation->text(), QString());
    // Next, previous and delete have nothing to do.
    for (QPushButton* b : {p.picture_next, p.picture_pre, p.picture_delete})
        QTest::mouseClick(b, Qt::LeftButton);
    // Delete would normally ask first; with no page in view it must stop before the question.
    EXPECT_TRUE(said.questions.isEmpty());

    QTest::mouseClick(p.pane->mscanner, Qt::LeftButton);
    ASSERT_EQ(shown_width(*f), 9);
    // One yes is enough: it accepts the offer to store the scan as a new page, so the replace
    // question is not reached.
    said.answers = {true};
    QTest::mouseClick(p.picture_save, Qt::LeftButton);
    EXPECT_EQ(said.questions, (QStringList{new_page_question}));
    EXPECT_EQ(stored_widths(), (std::vector<int>{9}));
    EXPECT_EQ(p.picture_situation->text(), QStringLiteral("1 از 1"));
    EXPECT_EQ(said.short_notices, (QStringList{saved_notice}));
    // Chosen again, the tab keeps the page just saved.
    f->SSTab1->setCurrentIndex(1);
    f->SSTab1->setCurrentIndex(3);
    // The tab is chosen again and reads the series afresh, yet the position and the person code
    // stay with the saved page.
    EXPECT_EQ(p.shown_page(), 1);
    EXPECT_EQ(p.pages_code(), QStringLiteral("00007"));
}

// Saving asks up to two questions, first whether to add a page and, after a no, whether to replace
// the shown one. With no page stored there is nothing to replace, so no then yes must still end
// with the scan as page 1.
TEST_F(partners_person_pages, no_then_yes_stores_over_the_shown_page_or_as_page_one) {
    auto f = card();
    person_pages& p = *f->pages;
    f->SSTab1->setCurrentIndex(3);
    p.pane->mscanner->click();
    said.answers = {false, true};
    p.picture_save->click();
    EXPECT_EQ(said.questions, (QStringList{new_page_question, replace_page_question}));
    EXPECT_EQ(stored_widths(), (std::vector<int>{9}));
    EXPECT_EQ(p.picture_situation->text(), QStringLiteral("1 از 1"));

    // Two no answers store nothing and only refresh the counter.
    said.clear();
    // Both offers are turned down this time. The stored widths stay at a single 9, so neither a
    // second page nor a changed first one was written.
    said.answers = {false, false};
    p.picture_save->click();
    EXPECT_EQ(stored_widths(), (std::vector<int>{9}));
    EXPECT_TRUE(said.short_notices.isEmpty());
}

TEST_F(partners_person_pages, the_series_is_browsed_and_a_delete_renumbers) {
    add_pages(3);
    auto f = card();
    person_pages& p = *f->pages;
    f->SSTab1->setCurrentIndex(3);
    EXPECT_EQ(shown_width(*f), 1);
    EXPECT_EQ(p.picture_situation->text(), QStringLiteral("1 از 3"));
    QTest::mouseClick(p.picture_pre, Qt::LeftButton);  // on page 1: nothing
    EXPECT_EQ(p.picture_situation->text(), QStringLiteral("1 از 3"));
    QTest::mouseClick(p.picture_next, Qt::LeftButton);
    EXPECT_EQ(shown_width(*f), 2);
    EXPECT_EQ(p.picture_situation->text(), QStringLiteral("2 از 3"));

    // No answer is queued in this test, and the deletes still go through, because the recorder
    // says yes by default. Page 2 of widths 1, 2, 3 goes, the 3-wide page moves up into position
    // 2, and the view stays at that position: 2 of 2.
    QTest::mouseClick(p.picture_delete, Qt::LeftButton);
    EXPECT_EQ(said.questions, (QStringList{delete_page_question}));
    EXPECT_EQ(stored_widths(), (std::vector<int>{1, 3}));
    EXPECT_EQ(shown_width(*f), 3);
    EXPECT_EQ(p.picture_situation->text(), QStringLiteral("2 از 2"));
    EXPECT_EQ(said.short_notices, (QStringList{page_deleted_notice}));
    p.picture_next->click();  // on the last page: nothing
    EXPECT_EQ(p.shown_page(), 2);

    // Deleting the last page shows the page before it; the only one, none.
    p.picture_delete->click();
    // Position 2 no longer exists after this delete, so the view falls back to page 1, whose width
    // is 1.
    EXPECT_EQ(shown_width(*f), 1);
    EXPECT_EQ(p.picture_situation->text(), QStringLiteral("1 از 1"));
    p.picture_delete->click();
    EXPECT_FALSE(f->ImgEdit3->has_image());
    EXPECT_EQ(p.picture_situation->text(), no_pages_left);
    EXPECT_TRUE(stored_widths().empty());
}

TEST_F(partners_person_pages, a_new_page_takes_the_number_after_the_highest) {
    add_pages(2);
    auto f = card();
    f->SSTab1->setCurrentIndex(3);
    f->pages->pane->mscanner->click();
    // The default yes takes the add branch. The highest stored number is 2, so the 9-wide scan
    // becomes page 3 and is shown as 3 of 3.
    f->pages->picture_save->click();
    EXPECT_EQ(stored_widths(), (std::vector<int>{1, 2, 9}));
    EXPECT_EQ(f->pages->picture_situation->text(), QStringLiteral("3 از 3"));
    // Another person's pages and the signatures are not counted.
    EXPECT_EQ(count(QStringLiteral("SELECT max(radif) FROM pictures WHERE no_sanad = 71 AND sanad = 7")), 3);
}

TEST_F(partners_person_pages, only_a_second_signature_fills_only_the_second_box) {
    // Signatures share the table with the scanned pages but use no_sanad 7 instead of 71, and
    // radif picks the box. A lone row with radif 2 must therefore fill ImgEdit2 and not slide into
    // the first box.
    conn().exec(QStringLiteral("INSERT INTO pictures (sanad, no_sanad, radif, picture, company) VALUES (7, 7, 2, ?, 1)"),
                {bitmap(5)});
    auto f = card();
    f->SSTab2->setCurrentIndex(2);
    EXPECT_FALSE(f->ImgEdit1->has_image());
    ASSERT_TRUE(f->ImgEdit2->has_image());
    EXPECT_EQ(f->ImgEdit2->image().width(), 5);

    // Printing an empty pane asks nothing; zoom on it does nothing.
    bool printed = false;
    // The stub stands in for the printer and records whether printing was reached, which shows
    // that an empty pane stops before both the question and the print call.
    f->signature1->services.print = [&printed](const QImage&, QWidget*) {
        printed = true;
        return imaging::print_outcome::printed;
    };
    QTest::mouseClick(f->signature1->mprint, Qt::LeftButton);
    QTest::mouseClick(f->signature1->mzoom, Qt::LeftButton);
    EXPECT_TRUE(said.questions.isEmpty());
    EXPECT_FALSE(printed);
    // The second box prints after the question; its clear empties it.
    f->signature2->services.print = f->signature1->services.print;
    QTest::mouseClick(f->signature2->mprint, Qt::LeftButton);
    EXPECT_EQ(said.questions, (QStringList{imaging::print_question}));
    EXPECT_TRUE(printed);
    // Clearing empties the box and leaves the stored row alone; the last check of this test relies
    // on that when it reads the signature back.
    QTest::mouseClick(f->signature2->mclear, Qt::LeftButton);
    EXPECT_FALSE(f->ImgEdit2->has_image());
    EXPECT_EQ(f->signature2->mfind->objectName(), QStringLiteral("mfind1"));
    f->signature1->services.choose_file = [](QWidget*) { return filled_image(6, 2, qRgb(9, 9, 9)); };
    QTest::mouseClick(f->signature1->mfind, Qt::LeftButton);
    ASSERT_TRUE(f->ImgEdit1->has_image());
    EXPECT_EQ(f->ImgEdit1->image().width(), 6);

    // Read again each time the page is chosen, also after the picture tab.
    f->SSTab1->setCurrentIndex(3);
    f->SSTab1->setCurrentIndex(0);
    f->SSTab2->setCurrentIndex(0);
    f->SSTab2->setCurrentIndex(2);
    EXPECT_TRUE(f->ImgEdit2->has_image());
}

TEST_F(partners_person_pages, a_chosen_file_that_is_no_picture_is_told_and_the_box_keeps_its_picture) {
    auto f = card();
    f->SSTab2->setCurrentIndex(2);
    f->signature1->services.choose_file = [](QWidget*) { return filled_image(6, 2, qRgb(9, 9, 9)); };
    QTest::mouseClick(f->signature1->mfind, Qt::LeftButton);
    ASSERT_TRUE(f->ImgEdit1->has_image());
    // The name claims a picture while the content is plain text, so the refusal has to come from
    // decoding the file, not from its extension.
    const QString text_file = QDir(folder()).filePath(QStringLiteral("note.jpg"));
    QFile file(text_file);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("a letter, not a picture");
    // Closing flushes the text to disk before the pane reads the file by its path.
    file.close();
    f->signature1->services.choose_file = [text_file](QWidget*) { return imaging::image_of_chosen_path(text_file); };
    QTest::mouseClick(f->signature1->mfind, Qt::LeftButton);
    EXPECT_EQ(said.short_notices, (QStringList{imaging::unreadable_picture_notice}));
    EXPECT_EQ(f->ImgEdit1->image().width(), 6);
    // Nothing chosen: nothing told.
    f->signature1->services.choose_file = [](QWidget*) { return imaging::image_of_chosen_path({}); };
    QTest::mouseClick(f->signature1->mfind, Qt::LeftButton);
    // Still the one notice from the text file: an empty path counts as a cancelled choice, not as
    // an unreadable picture.
    EXPECT_EQ(said.short_notices.size(), 1);
}

TEST_F(partners_person_pages, a_missing_scanner_is_told) {
    auto f = card();
    // The false makes the fake report no scanner, and the pane is expected to tell the user
    // instead of failing silently.
    f->signature1->services.scan_source = [] { return std::make_unique<fake_scanner>(false); };
    f->SSTab2->setCurrentIndex(2);
    QTest::mouseClick(f->signature1->mscanner, Qt::LeftButton);
    EXPECT_EQ(said.short_notices, (QStringList{imaging::no_scanner_notice}));
}

}  // namespace
}  // namespace partners_testing
