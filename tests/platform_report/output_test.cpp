/*
 * Follows rendered reports into their outputs: PDF files, prints, page pictures, the preview
 * window, and pages streamed one by one or kept in a spool. Tests typically render a fixture
 * layout, pass the result to the output code and read the outcome back, often through outside
 * programs such as pdftotext, qpdf and pdfinfo. Where a program is not installed, a test is
 * skipped or leaves out the checks that need it. A PDF made by plain QPdfWriter is the yardstick
 * for how pages look. Progress callbacks that return false drive the tests of cancelling.
 */
#include "platform/report/paint.h"
#include "platform/report/pdf_output.h"
#include "platform/report/preview_window.h"
#include "platform/report/print_progress.h"
#include "platform/report/printing.h"
#include "platform/report/text_shape.h"
#include "platform/db/free_memory.h"

#include "fixture.h"
#include "support/pdf_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QProgressDialog>
#include <QPushButton>
#include <QProcess>
#include <QRegularExpression>
#include <QPrinter>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QComboBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A report title as the layout frame writes it: the fixed word and the company's title.
const QString persian_title = QStringLiteral(" گزارش ") + QStringLiteral("هزينه هاي مواد");

// The PDF's text as pdftotext reads it, in its letters' base forms (it gives
// shaped Arabic letters as presentation forms) and without its direction marks.
QString pdf_text(const QString& pdf) {
    // The dash as last argument sends the text to standard output. A program that cannot start, a
    // run past 60 seconds or a failing exit code gives an empty string, so a caller should make
    // sure of some text before it checks that another text is absent.
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
    // NFKC folds shaped Arabic letters into their base letters, so a search for the stored text
    // can match. For the same reason this helper cannot tell whether a PDF holds shaped forms.
    QString text = QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
    text.remove(QRegularExpression(QStringLiteral("[\\x{200E}\\x{200F}\\x{202A}-\\x{202E}\\x{2066}-\\x{2069}]")));
    return text;
}

// Takes the number from the line of pdfinfo that begins with "Pages:", whose six characters mid(6)
// drops: "Pages:   112" gives 112. A failed run or a missing line gives -1, which equals no real
// page count, so the caller's comparison fails.
int pdf_pages(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return -1;
    for (const auto& line : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n'))
        if (line.startsWith(QStringLiteral("Pages:"))) return line.mid(6).trimmed().toInt();
    return -1;
}

TEST(pdf_output, a_thousand_row_report_opens_in_pdftotext_with_its_persian_title) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "no pdftotext";
    int counter = 0;
    const auto doc = report::render_report(fixture::banded_layout(persian_title), fixture::amount_rows(1000),
                                           fixture::fixture_page(), fixture::numbering_hooks(counter));
    ASSERT_EQ(doc.page_count(), 112);  // 111 full pages of 9 rows, then 1 row
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fixture_rep.pdf"));
    ASSERT_TRUE(report::write_pdf(doc, path));
    const QString text = pdf_text(path);
    ASSERT_FALSE(text.isEmpty());
    // Shaped Persian comes back as its letters in reading order.
    EXPECT_EQ(text.count(persian_title.trimmed()), 112);
    // 100 x (1 + 2 + ... + 1000) = 100 x 500,500.
    EXPECT_TRUE(text.contains(QStringLiteral("50,050,000")));  // the grand total, Latin digits
    // The row number of the last row, set as text by the hook and so without a comma; the amounts
    // and the row count are grouped and would read 1,000.
    EXPECT_TRUE(text.contains(QStringLiteral("1000")));
    // A plain return and not GTEST_SKIP, since the checks above have run and should count.
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()) return;
    EXPECT_EQ(pdf_pages(path), 112);
}

using test_support::pdf_reader_text;
using test_support::mupdf_text;

// qpdf's verdict on a file: empty when it finds no fault.
QString qpdf_faults(const QString& pdf) {
    // Any exit code but 0 counts as a fault, and that takes in warnings, for which qpdf ends with
    // 3. The returned text then appears in the failed comparison with the empty string.
    QProcess p;
    p.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf});
    if (!p.waitForFinished(60000)) return QStringLiteral("qpdf did not finish");
    if (p.exitCode() == 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
}

// Texts a Persian report prints: letters that join, figures of both kinds,
// brackets and Latin words among Persian ones.
const QStringList mixed_texts = {
    QStringLiteral("سند انبار ۱۲۳ (کالای 008)"),
    QStringLiteral("کارت تولید شماره 1 مبلغ 1,234,567 ریال - Test 1"),
    QStringLiteral("كنترل"),
    QStringLiteral("هزينه هاي مواد"),
    QStringLiteral("[انبار] 12 (x)"),
    QStringLiteral("گزارش از ۱۴۰۲/۰۵/۰۱ تا 1402/06/31"),
    QStringLiteral("مانده: 1,234,567- ریال"),
    QStringLiteral("«کالا» و \"part\" / 25%"),
    QStringLiteral("Test (1) [A-2]"),
    QStringLiteral("1,234,567"),
    QStringLiteral("01-000123"),
};

// Prints each text as a detail row with the same code beside it, and a wrapped note in the report
// footer. There is no page header or footer, so a page of 6000 twips holds eight rows of 700. The
// eleven mixed texts therefore give rows 0 to 7 on page 1 and 8 to 10 on page 2, which the test of
// a page range relies on.
report::rendered_document mixed_text_report(const QStringList& texts, const QString& code) {
    using report::control_kind;
    report::layout l;
    l.name = QStringLiteral("mixed_rep");
    l.detail.height = 700;  // eight rows a page: the texts run onto a second

    // The text column spans 4000 to 12000, the page's right edge, and the code column 0 to 3000,
    // so 1000 twips keep them apart.
    auto text = fixture::make(control_kind::field, QStringLiteral("text"), 4000, 8000);
    text.data_field = QStringLiteral("text");
    auto other = fixture::make(control_kind::field, QStringLiteral("code"), 0, 3000);
    other.data_field = QStringLiteral("code");
    // Makes a left-to-right cell stand in the same row as a right-to-left one; the brackets of
    // Part-7 (B) must read back in order from it.
    other.right_to_left = false;
    other.align = report::horizontal_alignment::left;
    l.detail.controls = {text, other};
    // A text too long for its line, wrapped onto several.
    l.report_footer.height = 400;
    auto note = fixture::make(control_kind::label, QStringLiteral("note"), 4000, 3000,
                              QStringLiteral("شرح کالای شماره 42 در انبار مرکزی (قفسه 7) برای ماه مهر"));
    // The note is too long for 3000 twips: wrap breaks it into lines and can_grow lets the box
    // become higher than the 400 it starts with.
    note.can_grow = true;
    note.wrap = true;
    l.report_footer.controls = {note};
    std::vector<QVariantList> rows;
    for (const auto& t : texts) rows.push_back({t, code});
    return report::render_report(l, report::row_table({QStringLiteral("text"), QStringLiteral("code")}, std::move(rows)),
                                 fixture::fixture_page());
}

TEST(pdf_output, its_text_reads_back_as_stored_in_letters_not_their_shaped_forms) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "no pdftotext";
    const auto doc = mixed_text_report(mixed_texts, QStringLiteral("Part-7 (B)"));
    ASSERT_GT(doc.page_count(), 1);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mixed_rep.pdf"));
    ASSERT_TRUE(report::write_pdf(doc, path));
    // pdf_text would not do here: it folds shaped letters back into base letters, so the loop
    // below could not find one.
    const QString text = pdf_reader_text(path);
    ASSERT_FALSE(text.isEmpty());
    for (QChar c : text)
        ASSERT_FALSE(c.unicode() >= 0xFB50 && c.unicode() <= 0xFEFF) << "a presentation form: " << std::hex << static_cast<int>(c.unicode());
    // Each text whole, in its stored order; every line of the wrapped one.
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("[\\n\\f]")));
    // QStringList::contains compares whole lines, so a text with a character moved, lost or added
    // does not match. The split also takes the form feed, with which pdftotext ends a page.
    for (const auto& t : mixed_texts) EXPECT_TRUE(lines.contains(t)) << t.toStdString() << "\n" << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("Part-7 (B)")), mixed_texts.size());
    // Only the words of the wrapped note are looked for, since the places where its lines break
    // depend on the font.
    for (const auto& word : QStringLiteral("شرح کالای شماره 42 در انبار مرکزی (قفسه 7) برای ماه مهر").split(u' '))
        EXPECT_TRUE(text.contains(word)) << word.toStdString();
    if (QStandardPaths::findExecutable(QStringLiteral("qpdf")).isEmpty()) return;
    EXPECT_EQ(qpdf_faults(path), QString());
}

TEST(pdf_output, a_print_into_a_pdf_file_has_the_same_text_layer) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "no pdftotext";
    const auto doc = mixed_text_report(mixed_texts, QStringLiteral("Part-7 (B)"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("printed.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    report::prepare_printer(printer, doc.page);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    // The numbers given to setFromTo count from 1 and matter together with the PageRange setting:
    // here page 2 alone is printed.
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 2);
    ASSERT_TRUE(report::print_document(doc, printer));
    const QStringList lines = pdf_reader_text(path).split(QRegularExpression(QStringLiteral("[\\n\\f]")));
    EXPECT_TRUE(lines.contains(mixed_texts[8]));  // "Test (1) [A-2]", the first row of page 2
    EXPECT_TRUE(lines.contains(mixed_texts[10]));
    EXPECT_FALSE(lines.contains(mixed_texts[0]));  // page 1 was not asked for
    if (!QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()) {
        EXPECT_EQ(pdf_pages(path), 1);
    }
    // No partly written file may stay beside the finished one.
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".part")));
}

// Covers the two Unicode blocks of Arabic presentation forms, FB50 to FDFF and FE70 to FEFF, and
// leaves out what lies between them, which is not shaped Arabic.
bool presentation_form(QChar c) {
    return (c.unicode() >= 0xFB50 && c.unicode() <= 0xFDFF) || (c.unicode() >= 0xFE70 && c.unicode() <= 0xFEFF);
}

// The words of a text a search looks for: its runs of letters, marks and
// digits, with the figures' separators inside them.
QStringList stored_words(const QString& text) {
    // A separator is kept only when a digit follows it: 1,234,567 and 01-000123 stay whole and A-2
    // is one word, while the minus at the end of 1,234,567- and the sign of 25% are dropped.
    // Brackets and quotation marks fall away, so their place in a right-to-left line does not
    // affect the search.
    QStringList words;
    for (const auto& m : QRegularExpression(QStringLiteral("[\\p{L}\\p{M}\\p{N}]+(?:[,./:-][\\p{N}]+)*")).globalMatch(text))
        words << m.captured();
    return words;
}

// What the prints hold: the titles of the stage and allocation reports,
// a card print's captions, the users' log; words that join, lam-alef
// ("ريال", "كالا"), the Persian and the Arabic yeh and kaf, figures.
const QStringList printed_texts = {
    QStringLiteral("گزارش تسهيم قيمت تمام شده"),
    QStringLiteral("گزارش تسهيم"),
    QStringLiteral("كارت توليد شماره 12 محصول پيراهن مردانه"),
    QStringLiteral("مبلغ 1,234,567 ريال"),
    QStringLiteral("كالا"),
    QStringLiteral("لا"),
    QStringLiteral("ورود كاربر مدير سيستم"),
    QStringLiteral("کارت تولید شماره 1"),
    QStringLiteral("سال مالي 1402"),
    QStringLiteral("هزينه هاي مواد"),
};

TEST(pdf_output, every_reader_finds_every_stored_word_in_its_letters) {
    // The whole test is skipped if one of the three is not installed, because its claim is about
    // both readers and a file qpdf accepts.
    for (const char* tool : {"pdftotext", "mutool", "qpdf"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) GTEST_SKIP() << "no " << tool;
    QStringList texts = printed_texts + mixed_texts;
    const auto doc = mixed_text_report(texts, QStringLiteral("Part-7 (B)"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("printed_rep.pdf"));
    ASSERT_TRUE(report::write_pdf(doc, path));
    EXPECT_EQ(qpdf_faults(path), QString());
    // Added after rendering: the note is already in the PDF as the wrapped footer label, and here
    // its words join the list to be searched for.
    texts << QStringLiteral("شرح کالای شماره 42 در انبار مرکزی (قفسه 7) برای ماه مهر");
    const std::pair<const char*, QString> readers[] = {{"pdftotext", pdf_reader_text(path)}, {"mutool", mupdf_text(path)}};
    for (const auto& [reader, read] : readers) {
        // An empty reading would pass the loop over characters without a single check.
        ASSERT_FALSE(read.isEmpty()) << reader;
        for (QChar c : read)
            ASSERT_FALSE(presentation_form(c)) << reader << ": a presentation form " << std::hex << static_cast<int>(c.unicode());
        // As a search finds them: MuPDF joins a run of one direction to the
        // next at a line's end without a space.
        for (const QString& text : texts)
            for (const QString& word : stored_words(text))
                EXPECT_TRUE(read.contains(word)) << reader << ": " << word.toStdString() << " of " << text.toStdString();
    }
}

// A figure whose separators the report's font leaves to another (a date's
// slashes) reads back whole in both readers: its pieces reach the writer in
// the order they stand, for MuPDF takes the glyphs in the order drawn and a
// date drawn font by font would read as its digits with the slashes after.
TEST(pdf_output, a_figure_in_two_fonts_reads_back_whole_in_both_readers) {
    for (const char* tool : {"pdftotext", "mutool", "qpdf"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) GTEST_SKIP() << "no " << tool;
    QTemporaryDir dir;
    // Each round writes the same path again, so the file read back belongs to the figure of that
    // round.
    for (const QString& figure : {QStringLiteral("1402/05/01"), QStringLiteral("12:30"), QStringLiteral("01-000123"),
                                  QStringLiteral("1,234,567.25")}) {
        // The figure alone on its page, in a right-to-left cell.
        report::layout l;
        l.name = QStringLiteral("figure_rep");
        l.detail.height = 700;
        auto cell = fixture::make(report::control_kind::field, QStringLiteral("text"), 4000, 3000);
        cell.data_field = QStringLiteral("text");
        l.detail.controls = {cell};
        const auto doc = report::render_report(l, report::row_table({QStringLiteral("text")}, {{figure}}),
                                               fixture::fixture_page());
        const QString path = dir.filePath(QStringLiteral("figure.pdf"));
        ASSERT_TRUE(report::write_pdf(doc, path));
        EXPECT_EQ(qpdf_faults(path), QString());
        for (const auto& [reader, read] : {std::pair<const char*, QString>{"pdftotext", pdf_reader_text(path)},
                                           std::pair<const char*, QString>{"mutool", mupdf_text(path)}})
            EXPECT_TRUE(read.contains(figure)) << reader << ": " << figure.toStdString() << " in " << read.toStdString();
    }
}

// The pages of a PDF as pdftoppm draws them, at 72 dots an inch unless told.
std::vector<QImage> rendered_pages(const QString& pdf, int dots_per_inch = 72) {
    // pdftoppm writes one picture a page, with a number after this stem. The pictures stay beside
    // the PDF, so two PDFs compared in one folder need different names, or one list would pick up
    // the pictures of both.
    const QString stem = pdf + QStringLiteral(".page");
    if (QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dots_per_inch),
                                                       QStringLiteral("-png"), pdf, stem}) != 0)
        return {};
    // Sorting by name gives page order because pdftoppm pads its page numbers to equal width.
    // Conversion to one pixel format lets two pictures be compared with ==, which also looks at
    // the format.
    std::vector<QImage> pages;
    for (const QString& name : QDir(QFileInfo(pdf).path()).entryList({QFileInfo(stem).fileName() + QStringLiteral("*.png")},
                                                                      QDir::Files, QDir::Name))
        pages.push_back(QImage(QFileInfo(pdf).path() + u'/' + name).convertToFormat(QImage::Format_RGB32));
    return pages;
}

// The document written by Qt's own PDF writer, with no text layer: what
// the program's PDFs must look like.
void write_bare_pdf(const report::rendered_document& doc, const QString& path) {
    // The resolution makes one painter unit equal one twip, the unit of the page items. Resolution
    // and page layout are set before the painter begins, as they shape the first page.
    QPdfWriter writer(path);
    writer.setResolution(report::twips_per_inch);
    writer.setPageLayout(doc.page.page_layout());
    QPainter p(&writer);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < doc.page_count(); ++i) {
        // The writer starts with a page already open; calling newPage for page 0 as well would put
        // a blank one in front.
        if (i > 0) writer.newPage();
        report::paint_page(p, doc, i);
    }
}

TEST(pdf_output, its_pages_look_as_qt_s_own_writer_draws_them) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()) GTEST_SKIP() << "no pdftoppm";
    const auto doc = mixed_text_report(printed_texts + mixed_texts, QStringLiteral("Part-7 (B)"));
    QTemporaryDir dir;
    const QString layered = dir.filePath(QStringLiteral("layered.pdf"));
    ASSERT_TRUE(report::write_pdf(doc, layered));
    const QString bare = dir.filePath(QStringLiteral("bare.pdf"));
    write_bare_pdf(doc, bare);
    const auto drawn = rendered_pages(layered);
    const auto expected = rendered_pages(bare);
    // rendered_pages returns an empty list when pdftoppm fails, and comparing the size with the
    // page count catches that before the loop, which would otherwise check nothing.
    ASSERT_EQ(drawn.size(), static_cast<std::size_t>(doc.page_count()));
    ASSERT_EQ(expected.size(), drawn.size());
    for (std::size_t i = 0; i < drawn.size(); ++i) EXPECT_TRUE(drawn[i] == expected[i]) << "page " << i + 1;
}

// Texts wider than their boxes, which the painter cuts at the box: figures
// aligned either way, a Persian name, and a figure whose box reaches past
// the printable width (cut there as well).
TEST(pdf_output, a_text_cut_at_its_box_looks_as_qt_s_own_writer_cuts_it) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()) GTEST_SKIP() << "no pdftoppm";
    using report::control_kind;
    using report::horizontal_alignment;
    // One label whose text does not fit its width. Left and width are in twips, and the alignment
    // and the reading direction together decide which end of the text is cut.
    struct cut_text {
        const char* name;
        QString text;
        int left, width;
        horizontal_alignment align;
        bool right_to_left;
    };
    const QString wide_figure = QStringLiteral("1,234,567,890,123");
    const std::vector<cut_text> cases = {
        {"figure_right", wide_figure, 8000, 700, horizontal_alignment::right, true},
        {"figure_left", wide_figure, 6000, 700, horizontal_alignment::left, false},
        {"figure_centre", QStringLiteral("98,765,432.25"), 4000, 500, horizontal_alignment::center, true},
        {"name", QStringLiteral("هزينه هاي مواد اوليه و بسته بندي"), 1500, 1200, horizontal_alignment::right, true},
        {"past_the_edge", wide_figure, 10500, 1500, horizontal_alignment::left, false},
    };
    report::layout l;
    l.name = QStringLiteral("cut_rep");
    l.detail.height = 400;
    for (const auto& c : cases) {
        auto label = fixture::make(control_kind::label, QString::fromLatin1(c.name), c.left, c.width, c.text);
        label.align = c.align;
        label.right_to_left = c.right_to_left;
        // The border draws the edge of the box, so a cut at the wrong place shows against it.
        label.border = report::border_all;
        l.detail.controls.push_back(label);
    }
    // Three detail rows of 400 twips repeat the set of labels and fit on a single page.
    const auto doc = report::render_report(l, fixture::amount_rows(3), fixture::fixture_page());
    ASSERT_EQ(doc.page_count(), 1);
    // Checks the precondition first: a font narrow enough to fit a text in its box would leave
    // nothing to cut, and the comparison of pages would pass without testing the cut.
    for (const auto& item : doc.pages[0].items) {
        if (item.kind != report::item_kind::text || item.text.isEmpty()) continue;
        // The fixture's point: every text is wider than its box.
        EXPECT_TRUE(report::shape_text(item.font, item.text, item.rect.width(), false, item.right_to_left, item.align)->too_wide)
            << item.control_name.toStdString();
    }
    QTemporaryDir dir;
    const QString layered = dir.filePath(QStringLiteral("layered.pdf"));
    ASSERT_TRUE(report::write_pdf(doc, layered));
    const QString bare = dir.filePath(QStringLiteral("bare.pdf"));
    write_bare_pdf(doc, bare);
    // At 300 dots an inch a pixel covers 4.8 twips, against 20 at the usual 72, so a small shift
    // of the cut shows.
    const auto drawn = rendered_pages(layered, 300);
    const auto expected = rendered_pages(bare, 300);
    ASSERT_EQ(drawn.size(), 1u);
    ASSERT_EQ(expected.size(), 1u);
    EXPECT_TRUE(drawn[0] == expected[0]);
}

// What a PDF's pages draw: their content streams as qpdf gives them
// uncompressed, less the marked content of a text layer (counted in
// `marks`). Empty when qpdf fails.
QByteArrayList page_drawing(const QString& pdf, int* marks = nullptr) {
    // The qdf form writes the streams uncompressed and line by line, with a comment before the
    // contents of each page. The plain text search below depends on that form.
    const QString plain = pdf + QStringLiteral(".qdf");
    if (QProcess::execute(QStringLiteral("qpdf"), {QStringLiteral("--qdf"), QStringLiteral("--object-streams=disable"), pdf,
                                                   plain}) != 0)
        return {};
    QFile f(plain);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray all = f.readAll();
    QByteArrayList pages;
    // Each search starts one byte past the last find, so the loop moves on to the next page and
    // ends when indexOf gives -1.
    for (qsizetype at = all.indexOf("%% Contents for page"); at >= 0; at = all.indexOf("%% Contents for page", at + 1)) {
        // The 7 is the length of "stream" with its line end, so the copy starts at the first byte
        // of the drawing.
        const qsizetype from = all.indexOf("stream\n", at) + 7;
        const qsizetype to = all.indexOf("endstream", from);
        QByteArray drawing;
        // Lines that open or close marked content are counted and left out. What remains is the
        // drawing itself, which has to be equal with and without a text layer.
        for (const QByteArray& line : all.mid(from, to - from).split('\n'))
            if (line.endsWith(" BDC") || line.trimmed() == "EMC") {
                if (marks) ++*marks;
            } else {
                // The line end removed by split is put back for each line, the same way for both
                // files, so it does not affect their comparison.
                drawing += line + '\n';
            }
        pages << drawing;
    }
    return pages;
}

TEST(pdf_output, the_text_layer_leaves_the_page_drawn_as_qt_draws_it) {
    if (QStandardPaths::findExecutable(QStringLiteral("qpdf")).isEmpty()) GTEST_SKIP() << "no qpdf";
    const auto doc = mixed_text_report(mixed_texts, QStringLiteral("Part-7 (B)"));
    QTemporaryDir dir;
    const QString layered = dir.filePath(QStringLiteral("layered.pdf"));
    ASSERT_TRUE(report::write_pdf(doc, layered));
    const QString bare = dir.filePath(QStringLiteral("bare.pdf"));
    write_bare_pdf(doc, bare);
    int marks = 0;
    const auto drawn = page_drawing(layered, &marks);
    // A failed qpdf run gives an empty list; without this check two failures would compare as
    // equal below.
    ASSERT_EQ(drawn.size(), doc.page_count());
    EXPECT_EQ(drawn, page_drawing(bare));
    // Eight of the eleven mixed texts hold Persian, and the wrapped note makes nine; each has an
    // opening and an end. This is a lower limit, so more marks are accepted.
    EXPECT_GE(marks, 2 * 9);  // each Persian text's opening and end: all that differs
}

// Dark pixels of a page picture inside a rectangle given in twips.
int ink(const QImage& page, const QRect& twips, double dots_per_inch) {
    // Pixels for one twip: at 144 dots an inch 144 / 1440 = 0.1, so 8800 twips become 880 pixels.
    // The rectangle has to lie inside the picture, for QImage::pixel takes no position outside it.
    const double s = dots_per_inch / report::twips_per_inch;
    const QRect r(qRound(twips.left() * s), qRound(twips.top() * s), qRound(twips.width() * s),
                  qRound(twips.height() * s));
    int dark = 0;
    // QRect::bottom and right name the last row and column inside the rectangle, hence the <= in
    // both loops.
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(page.pixel(x, y)) < 128) ++dark;
    return dark;
}

TEST(paint_page, cuts_at_the_printable_width_and_draws_right_aligned_text_on_the_right) {
    report::layout l;
    l.name = QStringLiteral("clip_rep");
    l.page_header.height = 2000;
    report::control wide;
    wide.kind = report::control_kind::box;
    wide.name = QStringLiteral("wide");
    // The printable width is 10000 - 2 x 500 = 9000 twips, so most of this box has to be cut off.
    wide.width = 30000;
    wide.height = 500;
    wide.back_colour = Qt::black;
    l.page_header.controls.push_back(wide);
    report::control title;
    title.kind = report::control_kind::label;
    title.name = QStringLiteral("title");
    title.top = 1000;
    title.width = 9000;
    title.height = 600;
    title.text = persian_title;
    title.font.size = 16;
    l.page_header.controls.push_back(title);
    report::page_settings page;
    page.paper_code = report::custom_paper_code;
    page.custom_width = 10000;
    page.custom_height = 4000;
    page.left_margin = page.right_margin = 500;
    page.top_margin = page.bottom_margin = 500;
    // No rows are needed, as the page header prints without them.
    const auto doc = report::render_report(l, {}, page);
    const QImage picture = report::page_image(doc, 0, 144);
    ASSERT_EQ(picture.size(), QSize(1000, 400));
    // The area lies within the box, which starts at the margins of 500, and measures 880 x 40
    // pixels. The factor 0.95 leaves room for single pixels that are not dark.
    EXPECT_GT(ink(picture, QRect(600, 550, 8800, 400), 144), 0.95 * 880 * 40);  // inside: filled
    // The margin begins at 500 + 9000 = 9500 twips; starting at 9560 leaves six pixels for a
    // softened edge.
    EXPECT_EQ(ink(picture, QRect(9560, 550, 400, 400), 144), 0);                 // the right margin stays white
    // Right-aligned Persian: all its ink in the right part of its box.
    EXPECT_GT(ink(picture, QRect(5500, 1500, 4000, 600), 144), 0);
    // The title's box runs from 500 to 9500 at a height of 500 + 1000 = 1500. Ink in its left
    // third would mean that the text was drawn from the wrong side.
    EXPECT_EQ(ink(picture, QRect(500, 1500, 3000, 600), 144), 0);
}

TEST(page_settings, paper_orientation_and_margins_give_the_page) {
    report::page_settings a4;
    // A4 is 210 x 297 mm, and 210 / 25.4 x 1440 = 11905.5, rounded to 11906. The printable area
    // below is that less a margin of 150 twips on each side.
    EXPECT_EQ(a4.page_twips(), QSize(11906, 16838));
    EXPECT_EQ(a4.printable_twips(), QRect(150, 150, 11906 - 300, 16838 - 300));
    report::page_settings landscape_a3 = a4;
    // Code 8 selects A3, and orientation 2 turns it, so its long side of 420 mm, 23811 twips,
    // becomes the width.
    landscape_a3.paper_code = 8;
    landscape_a3.orientation = 2;
    EXPECT_EQ(landscape_a3.page_twips(), QSize(23811, 16838));
    EXPECT_EQ(landscape_a3.page_layout().pageSize().id(), QPageSize::A3);
    EXPECT_EQ(landscape_a3.page_layout().orientation(), QPageLayout::Landscape);
    report::page_settings custom = a4;
    custom.paper_code = report::custom_paper_code;
    custom.custom_width = 8000;
    custom.custom_height = 12000;
    EXPECT_EQ(custom.page_twips(), QSize(8000, 12000));
    report::page_settings unknown = a4;
    // A code without a known paper falls back to A4 and does not give an empty page.
    unknown.paper_code = 0;  // nothing set up yet
    EXPECT_EQ(unknown.page_twips(), a4.page_twips());
}

// Shares a three-page report and puts the print dialog back after each test. The dialog function
// set by a test captures that test's local variables, so it must not be left for the next one to
// call.
class preview : public ::testing::Test {
protected:
    void TearDown() override { report::set_print_dialog({}); }
    report::rendered_document twenty_rows(const report::page_settings& page = fixture::fixture_page()) {
        // The hook holds a reference to this local counter. That works because the report is
        // rendered before the function returns and the document keeps texts, not hooks.
        int counter = 0;
        return report::render_report(fixture::banded_layout(persian_title), fixture::amount_rows(20), page,
                                     fixture::numbering_hooks(counter));
    }
};

TEST_F(preview, is_named_after_its_layout_and_pages_through_the_report) {
    report::preview_window w(twenty_rows());
    EXPECT_EQ(w.objectName(), QStringLiteral("fixture_rep"));
    w.resize(800, 600);
    w.show();
    EXPECT_EQ(w.current_page(), 0);
    // Three steps from page 0 of three pages: 1, 2, and then it stays at 2, the last. Page indexes
    // start at 0, while the label shown to the user starts at 1.
    w.next_page();
    w.next_page();
    w.next_page();
    EXPECT_EQ(w.current_page(), 2);
    w.previous_page();
    EXPECT_EQ(w.current_page(), 1);
    w.last_page();
    EXPECT_EQ(w.current_page(), 2);
    w.first_page();
    EXPECT_EQ(w.current_page(), 0);
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("page_label"))->text(), QStringLiteral("1 / 3"));
    auto* view = w.findChild<QWidget*>(QStringLiteral("page"));
    ASSERT_NE(view, nullptr);
    w.set_zoom(1);
    const int at_one = view->width();
    w.set_zoom(2);
    // Two pixels of leeway allow for rounding the width to whole pixels at either zoom.
    EXPECT_NEAR(view->width(), 2 * at_one, 2);
    w.set_zoom(0);  // fit the width
    EXPECT_LE(view->width(), 800);
}

// The print dialog proposes its document's name as the file's name: the
// report's Persian title the preview shows, not the layout's name.
TEST_F(preview, the_print_dialog_names_the_document_by_the_report_s_title) {
    const struct {
        QString title, name;
    } cases[] = {
        {QStringLiteral("گزارش تسهيم"), QStringLiteral("گزارش تسهيم")},
        {QStringLiteral(" گزارش 1405/10: ماه "), QStringLiteral("گزارش 1405 10 ماه")},
        {QString(), QStringLiteral("fixture_rep")},
    };
    for (const auto& c : cases) {
        // The title set on the window becomes the document name with its outer spaces trimmed.
        // Slash and colon, which cannot stand in file names everywhere, turn into spaces, and
        // neighbouring spaces become one: 1405/10: gives 1405 10. Without a title the report's own
        // name is used.
        report::preview_window w(twenty_rows());
        w.setWindowTitle(c.title);
        QString seen;
        // This function takes the place of the system's dialog. It sees the printer as it is
        // prepared for the user, and its false stands for Cancel, so nothing is printed.
        report::set_print_dialog([&](QPrinter& printer, QWidget*) {
            seen = printer.docName();
            return false;
        });
        EXPECT_FALSE(w.print());
        EXPECT_EQ(seen, c.name) << c.title.toStdString();
    }
}

// Esc closes the preview from any of its controls, alone or as a child
// window of the main window's area.
TEST_F(preview, escape_closes_the_preview) {
    QMdiArea area;
    area.resize(800, 600);
    area.show();
    // Created with new because the area takes it over: addSubWindow wraps it in a sub window that
    // owns it, and closing that deletes both.
    auto* inside = new report::preview_window(twenty_rows());
    QMdiSubWindow* sub = area.addSubWindow(inside);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->show();
    // A QPointer turns null when its object is destroyed, so it can still be asked after the
    // deletion, when sub itself would dangle.
    QPointer<QMdiSubWindow> watched(sub);
    // The key goes to a child control, not to the window, because a combo box handles keys of its
    // own and could keep Esc from reaching the window.
    QTest::keyClick(inside->findChild<QComboBox*>(), Qt::Key_Escape);
    // A window with WA_DeleteOnClose is deleted by a posted event. No event loop runs in the test,
    // so the event is delivered here by hand, or watched would not be null yet.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watched.isNull());
    EXPECT_TRUE(area.subWindowList().isEmpty());

    // This window stands on the stack and without WA_DeleteOnClose, so Esc only hides it and it
    // can be asked afterwards.
    report::preview_window alone(twenty_rows());
    alone.show();
    QTest::keyClick(alone.findChild<QToolButton*>(QStringLiteral("print")), Qt::Key_Escape);
    EXPECT_FALSE(alone.isVisible());
}

TEST_F(preview, prints_through_the_dialog_on_the_report_s_page_set_up) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("printed.pdf"));
    auto page = fixture::fixture_page();
    // Turned A5 is 148 mm high, about 8391 twips; less the header of 1000 and the footer of 500 it
    // holds 13 rows of 500. The custom sizes still in page play no part under this code.
    page.paper_code = 11;  // A5: 13 rows a page when turned
    page.orientation = 2;
    report::preview_window w(twenty_rows(page));
    QPageLayout seen;
    report::set_print_dialog([&](QPrinter& printer, QWidget* parent) {
        EXPECT_EQ(parent, &w);
        // Taken before anything is changed, so it shows the page set-up the dialog is opened with.
        seen = printer.pageLayout();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(2, 2);
        return true;
    });
    // Goes through the toolbar button and not print(), so the button's connection is tested too.
    w.findChild<QToolButton*>(QStringLiteral("print"))->click();
    EXPECT_EQ(seen.pageSize().id(), QPageSize::A5);
    EXPECT_EQ(seen.orientation(), QPageLayout::Landscape);
    ASSERT_TRUE(QFile::exists(path));
    if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        const QString text = pdf_text(path);
        // Page 2 holds rows 14 to 20, whose numbers add up to 119, hence 11,900. Rows 1 to 13 add
        // up to 91, the 9,100 that must be absent.
        EXPECT_TRUE(text.contains(QStringLiteral("11,900")));  // page 2's total
        EXPECT_FALSE(text.contains(QStringLiteral("9,100")));  // page 1 was not asked for
    }
    if (!QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()) {
        EXPECT_EQ(pdf_pages(path), 1);
    }
}

TEST_F(preview, a_print_into_a_file_cancelled_half_way_leaves_no_file_and_a_whole_one_takes_its_name) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("printed.pdf"));
    const auto doc = twenty_rows();
    ASSERT_GE(doc.page_count(), 3);
    // The cancelled round comes first, while the folder is still empty, so a file found after it
    // could only come from that print.
    for (const bool cancel : {true, false}) {
        QPrinter printer(QPrinter::HighResolution);
        report::prepare_printer(printer, doc.page);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        // Says stop as soon as two pages are reported done, in the middle of a report of at least
        // three.
        const auto progress = [&](int done, int) { return !cancel || done < 2; };
        EXPECT_EQ(report::print_document(doc, printer, progress), !cancel);
        EXPECT_EQ(QFile::exists(path), !cancel);
        // Counts the whole folder, so a partly written file under another name would also be
        // noticed.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), cancel ? 0 : 1);
        // The caller's printer has to keep the file name it was given, whether the print was
        // finished or not.
        EXPECT_EQ(printer.outputFileName(), path);
    }
    if (!QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()) {
        EXPECT_EQ(pdf_pages(path), doc.page_count());
    }
}

TEST_F(preview, a_cancelled_dialog_prints_nothing) {
    report::preview_window w(twenty_rows());
    // Shows that print() returned false because of the dialog's answer and not because it gave up
    // before asking.
    bool asked = false;
    report::set_print_dialog([&](QPrinter&, QWidget*) {
        asked = true;
        return false;
    });
    EXPECT_FALSE(w.print());
    EXPECT_TRUE(asked);
}

TEST(row_table, takes_a_model_s_rows_in_its_sort_order_and_filter) {
    QStandardItemModel model(0, 2);
    model.setHorizontalHeaderLabels({QStringLiteral("name"), QStringLiteral("amount")});
    for (auto [name, amount] : std::vector<std::pair<const char*, int>>{{"b", 2}, {"a", 1}, {"c", 3}, {"x", 9}})
        model.appendRow({new QStandardItem(QString::fromLatin1(name)), new QStandardItem(QString::number(amount))});
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    proxy.setFilterKeyColumn(0);
    proxy.setFilterRegularExpression(QStringLiteral("^[abc]$"));
    // The filter drops x and the sort turns b, a, c into c, b, a. The table has to take the rows
    // as the proxy shows them, so c is row 0 and a is row 2.
    proxy.sort(0, Qt::DescendingOrder);
    const auto rows = report::row_table::from(proxy);
    EXPECT_EQ(rows.columns(), (QStringList{QStringLiteral("name"), QStringLiteral("amount")}));
    ASSERT_EQ(rows.row_count(), 3);
    // The column is found although its name is given in another letter case.
    EXPECT_EQ(rows.value(0, QStringLiteral("NAME")).toString(), QStringLiteral("c"));
    EXPECT_EQ(rows.value(2, QStringLiteral("amount")).toString(), QStringLiteral("1"));
}

}  // namespace

namespace streaming {

TEST(stream_report, hands_over_the_same_pages_one_at_a_time_with_the_page_count_known) {
    int counter = 0;
    // Fifty rows make five full pages and a sixth with five rows. This run leaves the counter at
    // 50, so the streamed run has to start it again.
    const auto kept = report::render_report(fixture::banded_layout(persian_title), fixture::amount_rows(50),
                                            fixture::fixture_page(), fixture::numbering_hooks(counter));
    // The hooks run once to count the pages and once to print: number from 1 at each start.
    report::run_hooks hooks = fixture::numbering_hooks(counter);
    hooks.report_start = [&counter](report::layout&, const report::row_table&) { counter = 0; };
    std::vector<QStringList> pages;
    std::vector<int> numbers;
    const auto result = report::stream_report(
        fixture::banded_layout(persian_title), fixture::amount_rows(50), fixture::fixture_page(), hooks,
        [&](const report::rendered_document& one, int number) {
            EXPECT_EQ(one.page_count(), 1);
            pages.push_back(one.texts(0));
            numbers.push_back(number);
            return true;
        });
    EXPECT_EQ(result, report::run_result::done);
    // The number of pages is checked first, because the loop below indexes both lists by page.
    ASSERT_EQ(static_cast<int>(pages.size()), kept.page_count());
    for (int page = 0; page < kept.page_count(); ++page) {
        EXPECT_EQ(pages[static_cast<std::size_t>(page)], kept.texts(page)) << page;
        EXPECT_EQ(numbers[static_cast<std::size_t>(page)], page + 1);
    }
}

TEST(stream_report, a_cancelled_pdf_writes_no_file_and_keeps_an_earlier_one) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fixture_rep.pdf"));
    const auto layout = fixture::banded_layout(persian_title);
    const auto rows = fixture::amount_rows(2000);
    // The first round has no file at the path, so none may appear. The second puts one there,
    // which must survive with its content: a cancelled write may not open the target before it is
    // complete.
    for (const bool earlier_file : {false, true}) {
        if (earlier_file) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("earlier");
        }
        int calls = 0;
        // Agrees twice and refuses on the third call. The count is shared by the three operations
        // below, so it is set back to 0 before each one, or the next would be cancelled at its
        // first call.
        const auto cancel_soon = [&calls](int, int) { return ++calls < 3; };
        EXPECT_EQ(report::write_report_pdf(layout, rows, fixture::fixture_page(), {}, path, cancel_soon),
                  report::pdf_result::cancelled);
        // True in the second round only, where the earlier file has to be there still.
        EXPECT_EQ(QFile::exists(path), earlier_file);
        if (earlier_file) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), QByteArray("earlier"));
        }
        // Rendered whole and without progress, so the cancelling that follows concerns only the
        // writing of finished pages.
        const auto doc = report::render_report(layout, rows, fixture::fixture_page());
        calls = 0;
        EXPECT_EQ(report::write_pdf(doc, path, cancel_soon), report::pdf_result::cancelled);
        EXPECT_EQ(QFile::exists(path), earlier_file);
        calls = 0;
        // A cancelled rendering gives back no document at all, not the pages made so far.
        EXPECT_FALSE(report::render_report_with_progress(layout, rows, fixture::fixture_page(), {}, cancel_soon));
        QFile::remove(path);
    }
    // Not cancelled: the progress reaches its end and the file is written whole.
    int last_done = 0;
    int last_total = -1;
    const auto watch = [&](int done, int total) {
        last_done = done;
        last_total = total;
        return true;
    };
    ASSERT_EQ(report::write_report_pdf(layout, rows, fixture::fixture_page(), {}, path, watch),
              report::pdf_result::written);
    EXPECT_EQ(last_done, last_total);
    EXPECT_EQ(last_total, 2 * 2000);  // the page count shows: the rows are laid out twice
    if (!QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()) {
        // 2000 rows at nine a page make 222 full pages and one with two rows.
        EXPECT_EQ(pdf_pages(path), 223);
    }
}

TEST(print_progress, its_cancel_button_stops_the_print_and_nothing_is_written) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fixture_rep.pdf"));
    report::print_progress progress;
    // A QProgressDialog otherwise waits some seconds before it shows; with 0 the dialog is there
    // early enough for its button to be clicked.
    progress.dialog()->setMinimumDuration(0);
    const auto bar = progress.function();
    int calls = 0;
    const auto clicking = [&](int done, int total) {
        // The click comes from inside the progress call, as it would from a user while the report
        // runs. The second call is early in 2000 rows, so there is plenty left to stop.
        if (++calls == 2) {
            auto* cancel = progress.dialog()->findChild<QPushButton*>();
            EXPECT_NE(cancel, nullptr);
            if (cancel) cancel->click();
        }
        // The dialog's own function still gives the answer, so the print stops because of the
        // button and not because of this wrapper.
        return bar(done, total);
    };
    EXPECT_EQ(report::write_report_pdf(fixture::banded_layout(persian_title), fixture::amount_rows(2000),
                                       fixture::fixture_page(), {}, path, clicking),
              report::pdf_result::cancelled);
    EXPECT_TRUE(progress.cancelled());
    EXPECT_FALSE(QFile::exists(path));
}

}  // namespace streaming

namespace spooled {

// A page with everything a page item can carry: a picture, colours set and
// unset, a border, a wrapped left-to-right bold text.
report::rendered_document varied_document() {
    auto doc = report::render_report(fixture::banded_layout(persian_title), fixture::amount_rows(20),
                                     fixture::fixture_page());
    QImage logo(20, 10, QImage::Format_RGB32);
    logo.fill(Qt::red);
    // Every page gets both items, so a page read back in place of another still has them; the
    // fixture's rows tell the pages apart.
    for (auto& page : doc.pages) {
        report::page_item picture;
        picture.kind = report::item_kind::image;
        picture.rect = QRect(100, 100, 400, 200);
        picture.control_name = QStringLiteral("Image1");
        picture.image = logo;  // the same logo on every page
        page.items.push_back(picture);
        report::page_item text;
        text.rect = QRect(10, 20, 3000, 500);
        text.text = QStringLiteral("left to right\nsecond line");
        text.font = {QStringLiteral("Noto Sans Arabic"), 11.5, true, false, true};
        text.align = report::horizontal_alignment::center;
        text.valign = report::vertical_alignment::bottom;
        text.right_to_left = false;
        text.wrap = true;
        text.fore_colour = QColor(0x12, 0x34, 0x56);
        text.back_colour = QColor(0xfe, 0xdc, 0xba);
        text.border = report::border_left | report::border_top;
        text.border_width = 30;
        text.border_colour = QColor(Qt::blue);
        page.items.push_back(text);
    }
    return doc;
}

TEST(page_spool, gives_back_every_page_as_it_was_rendered) {
    const auto doc = varied_document();
    ASSERT_EQ(doc.page_count(), 3);
    // Passes the whole document through the spool, which the tests then read in one piece and page
    // by page.
    const report::page_spool spool(doc);
    EXPECT_EQ(spool.page_count(), 3);
    EXPECT_EQ(spool.name(), doc.name);
    EXPECT_EQ(spool.document(), doc);
    for (int page = 0; page < doc.page_count(); ++page) {
        // A page comes back as a document with just that page, so it is found at index 0 whatever
        // its number.
        const auto one = spool.page_document(page);
        ASSERT_EQ(one.page_count(), 1);
        EXPECT_EQ(one.pages[0], doc.pages[static_cast<std::size_t>(page)]) << page;
    }
    // Read back in any order and again: the same.
    EXPECT_EQ(spool.page_document(2).pages[0], doc.pages[2]);
    EXPECT_EQ(spool.page_document(0).pages[0], doc.pages[0]);
    // A page number outside the report gives an empty document and no exception, on either side of
    // the range.
    EXPECT_EQ(spool.page_document(3).page_count(), 0);
    EXPECT_EQ(spool.page_document(-1).page_count(), 0);
    EXPECT_EQ(report::page_spool().document().page_count(), 0);
}

TEST(spool_report, lays_the_rows_out_once_and_prints_the_page_count_it_came_to) {
    // The counts are chosen for their edges: no rows at all, nine rows that fill the 4500 twips of
    // a page and leave no room on it for the report footer, and fifty rows over several pages.
    for (const int rows : {0, 9, 50}) {
        int counter = 0;
        const auto kept = report::render_report(fixture::banded_layout(persian_title), fixture::amount_rows(rows),
                                                fixture::fixture_page(), fixture::numbering_hooks(counter));
        // The first rendering has moved the counter on; the spooled one has to number its rows
        // from 1 to be equal to it.
        counter = 0;
        int starts = 0;
        auto hooks = fixture::numbering_hooks(counter);
        // Only counts the starts and does not reset the counter. A second pass would therefore
        // show twice, as a start too many and as row numbers that go on from the last one.
        hooks.report_start = [&starts](report::layout&, const report::row_table&) { ++starts; };
        const auto spool = report::spool_report(fixture::banded_layout(persian_title), fixture::amount_rows(rows),
                                                fixture::fixture_page(), hooks);
        ASSERT_TRUE(spool);
        EXPECT_EQ(starts, 1) << rows;  // the hooks ran once, not a counting run first
        EXPECT_EQ(spool->document(), kept) << rows;
        // The total stands on the last page, though it is known only once the rows are laid out;
        // with fifty rows it reads 6.
        EXPECT_EQ(fixture::texts_of(spool->page_document(spool->page_count() - 1), 0, QStringLiteral("pagenum2")),
                  QStringList{QString::number(kept.page_count())});
    }
    // Cancelled on the third call, the function gives back no spool.
    int calls = 0;
    EXPECT_FALSE(report::spool_report(fixture::banded_layout(persian_title), fixture::amount_rows(2000),
                                      fixture::fixture_page(), {}, [&calls](int, int) { return ++calls < 3; }));
}

TEST(page_spool, a_preview_over_a_spool_shows_prints_and_writes_its_pages) {
    const auto doc = varied_document();
    auto spool = report::spool_report(fixture::banded_layout(persian_title), fixture::amount_rows(20),
                                      fixture::fixture_page(), {});
    ASSERT_TRUE(spool);
    // The window takes over the spool, so the local one is not used after this line.
    report::preview_window w(std::move(*spool));
    w.resize(800, 600);
    w.show();
    // Moves off the first page on purpose: the check after set_document, that the window is at
    // page 0 again, would otherwise prove nothing.
    w.last_page();
    EXPECT_EQ(w.current_page(), 2);
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("page_label"))->text(), QStringLiteral("3 / 3"));
    EXPECT_EQ(w.document().page_count(), 3);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fixture_rep.pdf"));
    ASSERT_TRUE(w.write_pdf(path));
    int calls = 0;
    const QString cancelled = dir.filePath(QStringLiteral("cancelled.pdf"));
    // Writes from the spool held by the window and stops at the second call, so the cancelled file
    // must not exist even though page data was at hand.
    EXPECT_EQ(report::write_pdf(w.pages(), cancelled, [&calls](int, int) { return ++calls < 2; }),
              report::pdf_result::cancelled);
    EXPECT_FALSE(QFile::exists(cancelled));
    if (!QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()) {
        EXPECT_EQ(pdf_pages(path), 3);
    }
    if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        // 100 x (1 + 2 + ... + 20) = 100 x 210 = 21,000.
        EXPECT_TRUE(pdf_text(path).contains(QStringLiteral("21,000")));  // the grand total on the last page
    }
    // Other pages in the same window: from the first page.
    w.set_document(doc);
    EXPECT_EQ(w.current_page(), 0);
    EXPECT_EQ(w.document(), doc);
}

// The report laid out whole before it is written, as the preview and a
// print of a page count lay it out: its pages go to the spool's file as
// they are made, so a report of a thousand pages is written in the memory
// of a few, not of its length.
TEST(spool_report, a_long_report_is_written_from_its_file_in_the_memory_of_a_few_pages) {
    const auto layout = fixture::banded_layout(persian_title);
    // The 40000 rows are made before the first measurement, so their own memory is in neither
    // figure. At nine a page they give 4445 pages, well over the 1000 asked for below.
    const auto rows = fixture::amount_rows(40000);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long_rep.pdf"));
    // Fonts, caches and the writer met once first: no part of either figure.
    ASSERT_TRUE(report::write_pdf(*report::spool_report(layout, fixture::amount_rows(300), fixture::fixture_page(), {}),
                                  path) == report::pdf_result::written);
    // The order matters: memory freed by the run above goes back first, then the peak is reset,
    // and only then is the starting size read. Otherwise the old peak would be counted as the
    // spool's.
    db::give_back_freed_memory();
    db::reset_memory_peak();
    const double before = db::process_memory_mib("VmRSS:");
    {
        // The inner block ends the life of the spool before the second measurement, so its memory
        // does not blur the figure for the whole document.
        const auto spool = report::spool_report(layout, rows, fixture::fixture_page(), {});
        ASSERT_TRUE(spool);
        ASSERT_GT(spool->page_count(), 1000);
        EXPECT_EQ(spool->pages_in_memory(), 0);
        ASSERT_EQ(report::write_pdf(*spool, path), report::pdf_result::written);
        if (!QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()) {
            EXPECT_EQ(pdf_pages(path), spool->page_count());
        }
    }
    // VmHWM is the highest resident size since the reset and VmRSS the present one, so the
    // difference is what laying out and writing took at their worst moment.
    const double spooled_peak = db::process_memory_mib("VmHWM:") - before;
    // What the same pages take kept whole, for the measure.
    db::give_back_freed_memory();
    const double before_whole = db::process_memory_mib("VmRSS:");
    // The document has to be alive while the next line reads the memory, because its size is the
    // very thing measured.
    const auto whole = report::render_report(layout, rows, fixture::fixture_page());
    const double whole_mib = db::process_memory_mib("VmRSS:") - before_whole;
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    // A sanitizer keeps freed memory aside: its figures say nothing of the program's own.
    EXPECT_LT(spooled_peak, whole_mib / 4) << "spooled " << spooled_peak << " MiB, whole " << whole_mib << " MiB";
#else
    (void)spooled_peak;
    (void)whole_mib;
#endif
}

TEST(page_spool, keeps_its_pages_in_memory_only_where_it_has_no_file) {
    const auto doc = varied_document();
    const report::page_spool on_disk(doc);
    // No page is held in memory, so the document compared next can only have come from the spool's
    // file.
    EXPECT_EQ(on_disk.pages_in_memory(), 0);
    EXPECT_EQ(on_disk.document(), doc);
}

}  // namespace spooled
