/*
 * Checks that a report layout survives being written as text and read back, and that a layout file
 * in the user's folder governs the print. The first tests work on text in memory and on one file.
 * The rest use a fixture with two temporary folders, one for the user's files and one for built-in
 * layouts, and follow a layout from lookup through open_layout to the rendered page. They cover a
 * file that is absent, edited, named in another letter case or faulty.
 */
#include "platform/report/layout_file.h"

#include "fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// EXPECT stands here because gtest's ASSERT macros return without a value and so compile only in
// void functions. When the file cannot be opened the test is marked as failed and goes on with an
// empty text.
QString read_all(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(f.readAll());
}

// The text replaces whatever the file held. A failed open ends this helper but not the test that
// called it, since ASSERT returns only from the function it stands in.
void write_all(const QString& path, const QString& text) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(text.toUtf8());
}

// Every property away from its default, so that a lost one shows.
report::layout rich_layout() {
    auto l = fixture::banded_layout(QStringLiteral("عنوان گزارش"));
    l.font_family = QStringLiteral("Noto Naskh Arabic");
    l.font_size = 8.5;
    l.width = 11000;
    l.report_header.height = 300;
    l.report_header.back_colour = QColor(199, 223, 165);
    l.page_footer.visible = false;
    auto& c = l.page_header.controls.front();
    c.top = 40;
    c.format = QStringLiteral("###,##0.0#");
    c.font = {QStringLiteral("Titr"), 14, true, true, true};
    c.align = report::horizontal_alignment::center;
    c.valign = report::vertical_alignment::bottom;
    c.right_to_left = false;
    c.wrap = true;
    c.can_grow = true;
    c.fore_colour = QColor(255, 0, 0);
    c.back_colour = QColor(255, 192, 192);
    c.border = report::border_top | report::border_bottom;
    c.border_width = 30;
    c.border_colour = QColor(0, 0, 255);
    auto image = fixture::make(report::control_kind::image, QStringLiteral("Image1"), 0, 1500);
    image.picture = QStringLiteral("logo & seal.png");
    image.visible = false;
    l.page_header.controls.push_back(image);
    l.page_header.controls.push_back(fixture::make(report::control_kind::line, QStringLiteral("rule"), 0, 11000));
    l.page_header.controls.push_back(fixture::make(report::control_kind::box, QStringLiteral("frame"), 0, 11000));
    report::group_level g;
    g.name = QStringLiteral("by_centre");
    g.field = QStringLiteral("centre");
    g.header.name = QStringLiteral("by_centre_header");
    g.header.height = 400;
    g.header.new_page_before = true;
    g.footer.name = QStringLiteral("by_centre_footer");
    g.footer.height = 300;
    auto total = fixture::summary(QStringLiteral("centre_total"), QStringLiteral("amount"), report::summary_scope::group);
    // A summary refers to its group by the name of the group level, by_centre, and not by the
    // field the level breaks on, centre.
    total.group = QStringLiteral("by_centre");
    g.footer.controls.push_back(total);
    l.groups.push_back(g);
    return l;
}

TEST(layout_file, text_round_trip_keeps_every_property) {
    const auto l = rich_layout();
    // The layouts are compared, not their texts: a property dropped on the way would come back
    // with its default and differ from the value set in rich_layout.
    const auto back = report::layout_from_text(report::layout_to_text(l));
    EXPECT_EQ(back, l);
    // and a file holds the same
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rich_rep.rpx"));
    report::write_layout_file(l, path);
    EXPECT_EQ(report::read_layout_file(path), l);
}

TEST(layout_file, a_faulty_edit_is_reported_with_its_line) {
    // Each case below edits its own copy of this text, because QString::replace changes the string
    // it is called on. It also changes every occurrence: the cases that replace the height of 500
    // alter the detail, the page footer and the report footer at once.
    const QString good = report::layout_to_text(fixture::banded_layout(QStringLiteral("t")));
    struct faulty {
        QString text;
        const char* expected;
    };
    // The expected words tell one refusal from another. 2147483000 still fits a 32-bit int, whose
    // largest value is 2147483647, so a limit on the range has to refuse it and not the
    // conversion. In the same way 1e300 is a valid double but no font size, and 8000px must not
    // pass as 8000.
    const std::vector<faulty> cases{
        {QString(good).replace(QStringLiteral("width=\"8000\""), QStringLiteral("width=\"8000px\"")), "whole number"},
        {QString(good).replace(QStringLiteral("<label "), QStringLiteral("<label colour=\"red\" ")), "unknown attribute"},
        {QString(good).replace(QStringLiteral("<label "), QStringLiteral("<lable ")), "unknown control"},
        {QString(good).replace(QStringLiteral("scope=\"page\""), QStringLiteral("scope=\"week\"")), "scope"},
        {QString(good).left(good.size() / 2), "line"},
        {QStringLiteral("<layout/>"), "not a report layout"},
        {QString(), "line 1"},
        {QString(good).replace(QStringLiteral("height=\"500\""), QStringLiteral("height=\"2147483000\"")), "out of range"},
        {QString(good).replace(QStringLiteral("width=\"8000\""), QStringLiteral("width=\"-8000\"")), "out of range"},
        {QString(good).replace(QStringLiteral("<label "), QStringLiteral("<label font-size=\"1e300\" ")), "not a size"},
    };
    for (const auto& c : cases) {
        try {
            report::layout_from_text(c.text, QStringLiteral("edited.rpx"));
            // Reached only when the faulty text was read without an exception.
            ADD_FAILURE() << "accepted: " << c.expected;
        } catch (const report::layout_error& e) {
            // The message has to give the cause and also the file name. The name edited.rpx is
            // just the label passed in; no such file is read.
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("edited.rpx"), std::string::npos) << e.what();
        }
    }
}

// Gives each test a fresh pair of folders: one for the user's layout files and one holding a
// single built-in layout, whose title tells in the printed page which of the two was used. Both
// folders vanish with the fixture.
class layout_folder : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(print_folder.isValid());
        ASSERT_TRUE(built_in.isValid());
        report::write_layout_file(fixture::banded_layout(QStringLiteral("built-in title")),
                                  built_in.filePath(QStringLiteral("Fixture_REP.rpx")));
    }
    // Only its parent exists at the start, so a test that does not make this folder itself relies
    // on open_layout to create it.
    QString folder() const { return print_folder.filePath(QStringLiteral("layout_print")); }
    // The layout is looked up anew on each call, so a file changed between two prints shows in the
    // second. Three rows fit on one page, which is why the tests look at page 0.
    report::rendered_document print(const QString& name) {
        return report::render_report(report::open_layout(folder(), name, built_in.path()), fixture::amount_rows(3),
                                     fixture::fixture_page());
    }
    QTemporaryDir print_folder;
    QTemporaryDir built_in;
};

TEST_F(layout_folder, a_missing_file_is_written_from_the_built_in_layout_and_used) {
    const auto doc = print(QStringLiteral("fixture_REP"));
    // The report is asked for as fixture_REP and the built-in file is Fixture_REP.rpx, yet the
    // copy is written in lower case. The printed document keeps the name as it was asked for.
    const QString written = QDir(folder()).filePath(QStringLiteral("fixture_rep.rpx"));
    ASSERT_TRUE(QFile::exists(written));
    EXPECT_EQ(read_all(written), read_all(built_in.filePath(QStringLiteral("Fixture_REP.rpx"))));
    EXPECT_EQ(doc.name, QStringLiteral("fixture_REP"));
    EXPECT_EQ(fixture::texts_of(doc, 0, QStringLiteral("Label11")), QStringList{QStringLiteral("built-in title")});
}

TEST_F(layout_folder, an_edited_file_is_what_the_next_print_shows) {
    // Called for its side effect: it writes the file that is edited next.
    print(QStringLiteral("fixture_rep"));
    const QString path = report::find_layout_file(folder(), QStringLiteral("FIXTURE_REP"));
    ASSERT_FALSE(path.isEmpty());
    write_all(path, read_all(path).replace(QStringLiteral("built-in title"), QStringLiteral("the user's title")));

    const auto doc = print(QStringLiteral("fixture_rep"));
    EXPECT_EQ(fixture::texts_of(doc, 0, QStringLiteral("Label11")), QStringList{QStringLiteral("the user's title")});
    // Still one file: the second print used the edited one and put no other beside it.
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files).size(), 1);
}

TEST_F(layout_folder, a_file_of_another_letter_case_is_the_report_s_file) {
    // No print has run yet, so the folder has to be made before a file can be put into it.
    ASSERT_TRUE(QDir().mkpath(folder()));
    auto own = fixture::banded_layout(QStringLiteral("own title"));
    report::write_layout_file(own, QDir(folder()).filePath(QStringLiteral("FIXTURE_Rep.RPX")));
    const auto doc = print(QStringLiteral("fixture_rep"));
    EXPECT_EQ(fixture::texts_of(doc, 0, QStringLiteral("Label11")), QStringList{QStringLiteral("own title")});
    // Where the file system tells letter cases apart, a lower-case copy could appear next to the
    // user's file; the list must hold that file alone.
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files), QStringList{QStringLiteral("FIXTURE_Rep.RPX")});
}

TEST_F(layout_folder, no_file_and_no_built_in_layout_is_an_error) {
    EXPECT_THROW(print(QStringLiteral("unknown_rep")), report::layout_error);
    // A file left here after the error would be found by the next print and taken for the user's
    // own.
    EXPECT_FALSE(QFile::exists(QDir(folder()).filePath(QStringLiteral("unknown_rep.rpx"))));
}

TEST_F(layout_folder, a_faulty_file_is_told_with_its_line_and_the_built_in_layout_prints) {
    print(QStringLiteral("fixture_rep"));
    const QString path = report::find_layout_file(folder(), QStringLiteral("fixture_rep"));
    const QString good = read_all(path);
    for (const QString& faulty : {QString(good).replace(QStringLiteral("height=\"500\""), QStringLiteral("height=\"x\"")),
                                  QString(), good.left(good.size() / 3)}) {
        write_all(path, faulty);
        // A faulty file does not throw here as long as a built-in layout exists: the fault is told
        // in problem, built_in is set, and the layout returned bears the name as asked for.
        const auto checked = report::open_layout_checked(folder(), QStringLiteral("FIXTURE_rep"), built_in.path());
        EXPECT_TRUE(checked.built_in);
        EXPECT_TRUE(checked.problem.contains(path)) << checked.problem.toStdString();
        EXPECT_TRUE(checked.problem.contains(QStringLiteral("line "))) << checked.problem.toStdString();
        EXPECT_EQ(checked.l.name, QStringLiteral("FIXTURE_rep"));
        EXPECT_EQ(checked.l.find_control(QStringLiteral("Label11"))->text, QStringLiteral("built-in title"));
        EXPECT_EQ(read_all(path), faulty);  // the user's file stays for mending
    }
    write_all(path, good);
    // With the good text back in place the same file loads without a problem.
    EXPECT_TRUE(report::open_layout_checked(folder(), QStringLiteral("fixture_rep"), built_in.path()).problem.isEmpty());
    // Without a built-in layout to stand in, the faulty file's error comes through.
    write_all(QDir(folder()).filePath(QStringLiteral("own_rep.rpx")), QStringLiteral("<report"));
    EXPECT_THROW(report::open_layout_checked(folder(), QStringLiteral("own_rep"), built_in.path()), report::layout_error);
}

TEST_F(layout_folder, the_built_in_layouts_of_the_program_are_written_out_editable) {
    // No built-in folder is passed, so the layout comes from the program's own resources, under
    // the path compared below.
    const auto l = report::open_layout(folder(), QStringLiteral("REPORT_FRAME_REP"));
    const QString written = QDir(folder()).filePath(QStringLiteral("report_frame_rep.rpx"));
    ASSERT_TRUE(QFile::exists(written));
    // Files in a Qt resource are read-only and a plain QFile::copy carries that over, which would
    // leave the user a layout that cannot be edited.
    EXPECT_TRUE(QFile::permissions(written) & QFile::WriteOwner);
    EXPECT_EQ(read_all(written), read_all(QStringLiteral(":/report_layouts/report_frame_rep.rpx")));
    for (const char* name : {"company_name1", "company_name2", "company_name3", "Label11", "date_time", "Image1",
                             "daftar", "radif", "from", "pagenum2"})
        EXPECT_NE(l.find_control(QString::fromLatin1(name)), nullptr) << name;
}

}  // namespace
