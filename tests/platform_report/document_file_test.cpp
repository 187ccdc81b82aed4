/*
 * Saves a rendered report as a document file and reads it back, comparing the two both as data and
 * as painted pages. It then hands the reader damaged bytes and the writer a path it cannot use.
 * The sample report has several pages and adds a coloured band and a picture to the fixture's
 * texts. Both kinds of failure are expected as report::document_error, with nothing half read or
 * half written.
 */
#include "platform/report/document_file.h"
#include "platform/report/paint.h"

#include "fixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The fixture report over several pages, with a picture, a coloured band
// and borders, so that every kind of item goes through the file.
report::rendered_document sample_document() {
    auto l = fixture::banded_layout(QStringLiteral(" گزارش ") + QStringLiteral("هزينه هاي مواد"));
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(QColor(0x20, 0x80, 0xc0));
    auto band = fixture::make(report::control_kind::box, QStringLiteral("band"), 0, 12000);
    band.back_colour = QColor(0xc0, 0xc0, 0xff);
    band.border = report::border_all;
    l.page_header.controls.insert(l.page_header.controls.begin(), band);
    auto doc = report::render_report(l, fixture::amount_rows(30), fixture::fixture_page());
    report::page_item picture;
    picture.kind = report::item_kind::image;
    picture.rect = QRect(100, 100, 800, 400);
    picture.image = logo;
    picture.control_name = QStringLiteral("Image1");
    doc.pages.front().items.push_back(picture);
    return doc;
}

TEST(report_document_file, a_saved_report_opens_again_with_every_page_the_same) {
    const auto doc = sample_document();
    // Thirty rows at nine a page make 9 + 9 + 9 + 3, so more than one page goes through the file.
    ASSERT_GE(doc.page_count(), 3);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tolid_book_rep.RDF"));
    report::write_document_file(doc, path);
    const auto back = report::read_document_file(path);
    EXPECT_EQ(back.name, doc.name);
    EXPECT_EQ(back.page, doc.page);
    ASSERT_EQ(back.page_count(), doc.page_count());
    for (int p = 0; p < doc.page_count(); ++p) {
        EXPECT_EQ(back.pages[p], doc.pages[p]) << "page " << p;
        EXPECT_EQ(report::page_image(back, p, 72), report::page_image(doc, p, 72)) << "page " << p;
    }
    EXPECT_EQ(back, doc);
}

TEST(report_document_file, a_damaged_or_foreign_file_is_refused_whole) {
    const QByteArray good = report::document_to_bytes(sample_document());
    QByteArray flipped = good;
    // XOR with a non-zero value changes the byte whatever stood there, and the length stays the
    // same, so a check of the size alone would not notice.
    flipped[flipped.size() / 2] = char(flipped[flipped.size() / 2] ^ 0x5a);
    QByteArray newer = good;
    // The mark TOLIDRDF takes bytes 0 to 7, which makes index 11 the last of the four bytes after
    // it.
    newer[11] = char(9);  // the version's low byte
    struct bad_case {
        const char* what;
        QByteArray bytes;
    };
    const std::vector<bad_case> cases = {
        {"empty", {}},
        {"a text file", QByteArrayLiteral("<report version=\"1\"/>\n")},
        {"only the mark", QByteArrayLiteral("TOLIDRDF")},
        {"cut off", good.left(good.size() - 10)},
        {"bytes added", good + QByteArrayLiteral("xx")},
        {"a byte changed", flipped},
        {"a newer version", newer},
    };
    for (const auto& c : cases)
        EXPECT_THROW(report::document_from_bytes(c.bytes, QStringLiteral("x.RDF")), report::document_error) << c.what;
    // The undamaged bytes have to pass, or the refusals above would prove nothing.
    EXPECT_NO_THROW(report::document_from_bytes(good));
}

TEST(report_document_file, a_write_that_cannot_be_done_is_reported_and_leaves_no_file) {
    QTemporaryDir dir;
    // The folder named missing is not created, so no file can be opened there.
    const QString path = dir.filePath(QStringLiteral("missing/a.RDF"));
    EXPECT_THROW(report::write_document_file(sample_document(), path), report::document_error);
    EXPECT_FALSE(QFile::exists(path));
}

}  // namespace
