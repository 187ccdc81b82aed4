/*
 * Drives page_tab over stored pictures, moving with its next and previous buttons. Each page on a
 * test's path has a picture of its own width, so the width of the image on show tells which page
 * was fetched. The page helper takes the kind, document, page number and bytes, and a company as
 * its last argument; load_pages takes the document and the company, while the kind is fixed when
 * the tab is made.
 */
#include "viewer_fixture.h"

#include "platform/imaging/image_view.h"
#include "viewers/kit/page_tab.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace viewers;

namespace {

class page_tab_test : public viewer_test {};

TEST_F(page_tab_test, next_stops_on_the_last_page_and_previous_on_the_first) {
    page(8, 125, 1, png_bytes(Qt::red, 10));
    page(8, 125, 2, png_bytes(Qt::green, 20));
    page(8, 125, 3, png_bytes(Qt::blue, 30));
    page_tab tab(&db(), 8);
    tab.load_pages(125, 1);
    EXPECT_EQ(tab.page_document(), 125);
    EXPECT_EQ(tab.current_page(), 1);
    EXPECT_EQ(tab.ImgEdit1->image().width(), 10);
    QTest::mouseClick(tab.picture_pre, Qt::LeftButton);
    EXPECT_EQ(tab.current_page(), 1);
    // Two clicks reach page 3; the third has to leave it there.
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(tab.picture_next, Qt::LeftButton);
    EXPECT_EQ(tab.current_page(), 3);
    EXPECT_EQ(tab.ImgEdit1->image().width(), 30);
    QTest::mouseClick(tab.picture_pre, Qt::LeftButton);
    EXPECT_EQ(tab.current_page(), 2);
    EXPECT_EQ(tab.ImgEdit1->image().width(), 20);
    // Fetched once: a later visit keeps the page shown.
    db().exec(QStringLiteral("DELETE FROM pictures"));
    tab.load_pages(125, 1);
    EXPECT_EQ(tab.current_page(), 2);
}

TEST_F(page_tab_test, a_kind_and_a_company_see_only_their_own_pages_and_an_empty_page_stops_the_way) {
    page(8, 125, 1, png_bytes(Qt::red, 10));
    page(9, 125, 1, png_bytes(Qt::green, 20));
    page(8, 125, 1, png_bytes(Qt::blue, 30), 2);
    // Page 2 has no bytes, so next stays on page 1 although page 3 has a picture.
    page(9, 125, 2, QByteArray());
    page(9, 125, 3, png_bytes(Qt::blue, 40));
    page_tab receipt(&db(), 8), issue(&db(), 9), none(&db(), 8);
    receipt.load_pages(125, 1);
    issue.load_pages(125, 1);
    EXPECT_EQ(receipt.ImgEdit1->image().width(), 10);
    EXPECT_EQ(issue.ImgEdit1->image().width(), 20);
    QTest::mouseClick(issue.picture_next, Qt::LeftButton);
    EXPECT_EQ(issue.current_page(), 1);
    // Document 126 has no pages: the document and page numbers stay 0, and pressing next changes
    // nothing.
    none.load_pages(126, 1);
    EXPECT_EQ(none.page_document(), 0);
    EXPECT_FALSE(none.ImgEdit1->has_image());
    QTest::mouseClick(none.picture_next, Qt::LeftButton);
    EXPECT_EQ(none.current_page(), 0);
    // Another company's receipt of the same number shows none of company 1's.
    page_tab other(&db(), 8);
    other.load_pages(125, 2);
    EXPECT_EQ(other.ImgEdit1->image().width(), 30);
}

TEST_F(page_tab_test, a_document_number_beyond_16_bits_shows_its_pages) {
    // 5,000,000,000 is also above the 32-bit limit of 4,294,967,295, so a number cut to 32 bits
    // anywhere on the way would miss the page.
    page(8, 5000000000LL, 1, png_bytes(Qt::red, 12));
    page_tab tab(&db(), 8);
    tab.load_pages(5000000000LL, 1);
    EXPECT_EQ(tab.page_document(), 5000000000LL);
    EXPECT_EQ(tab.ImgEdit1->image().width(), 12);
}

}  // namespace
