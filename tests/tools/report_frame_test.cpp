/*
 * Renders reports through the shared report frame and checks what is printed on each page:
 * headers, title, fiscal year, date, logo, row numbers and totals. SetUp stores a layout file,
 * login values, title rows, a page set-up and twelve data rows. open_framed_report brings these
 * together as a framed_report, whose render turns a row table into pages of items that texts_of
 * picks out by control name. Tests that vary the database or login state do so before opening the
 * report, while the title box test alters the opened layout before rendering.
 */
#include "tools/report_frame.h"

#include "platform/report/layout_file.h"
#include "platform/report/number_format.h"
#include "platform/report/text_shape.h"
#include "tools/default_titles.h"
#include "tools/report_setup.h"
#include "tools/texts.h"
#include "tools_fixture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

namespace {

// Gives one entry for each printed item of that name, in item order, with pages counted from 0. An
// empty list means the control was not printed, while a list with one empty string means it was
// printed without text. A page that does not exist throws.
QStringList texts_of(const report::rendered_document& doc, int page, const QString& control) {
    QStringList out;
    for (const auto& item : doc.pages.at(static_cast<std::size_t>(page)).items)
        if (item.control_name.compare(control, Qt::CaseInsensitive) == 0)
            out << item.text;
    return out;
}

// Takes the expected title from the program's own list, so the tests do not repeat its wording. An
// unknown id would give an empty string.
QString book_title() {
    for (const auto& d : tools::default_titles())
        if (d.id == QStringLiteral("tolid_book"))
            return d.title;
    return {};
}

// Builds a control that adds up amount. The scope decides where the sum starts again: on each
// page, or not until the report ends.
report::control summary(const QString& name, report::summary_scope scope, int left) {
    report::control c;
    c.kind = report::control_kind::summary;
    c.name = name;
    c.data_field = QStringLiteral("amount");
    c.scope = scope;
    c.format = QStringLiteral("###,###");
    c.left = left;
    c.width = 1500;
    c.height = 300;
    return c;
}

// The built-in frame with an amount column, its running total on each row,
// and the page's total and the total so far in the page footer. On the page
// set up below five rows fit on a page.
class tools_report_frame : public tools_test {
protected:
    // Comes to 4300 twips, of which 2000 are five rows of 400. The totals and row numbers expected
    // per page depend on this split.
    static constexpr int page_height = 1900 + 5 * 400 + 400;

    void SetUp() override {
        tools_test::SetUp();
        // Starting from the built-in layout keeps the frame's own controls, so the tests cover the
        // real header and footer with a few columns added.
        report::layout l = report::read_layout_file(report::built_in_layout_folder() +
                                                    QStringLiteral("/report_frame_rep.rpx"));
        l.name = QStringLiteral("fixture_frame_rep");
        report::control amount;
        amount.kind = report::control_kind::field;
        amount.name = QStringLiteral("amount");
        // The capitals differ from the column name amount on purpose: fields are matched to
        // columns whatever their case.
        amount.data_field = QStringLiteral("AMOUNT");
        amount.format = QStringLiteral("###,###");
        amount.left = 8000;
        amount.width = 1500;
        amount.height = 300;
        l.detail.controls.push_back(amount);
        // The same report-wide sum is placed twice. In the detail section it shows the total up to
        // that row, and in the page footer the total up to the end of that page.
        l.detail.controls.push_back(summary(QStringLiteral("running_amount"), report::summary_scope::report, 5000));
        l.page_footer.controls.push_back(summary(QStringLiteral("page_amount"), report::summary_scope::page, 8000));
        l.page_footer.controls.push_back(summary(QStringLiteral("total_so_far"), report::summary_scope::report, 0));
        // Written to the layout folder under the name that open asks for, so the report is opened
        // with the added columns.
        report::write_layout_file(l, QDir(folder()).filePath(QStringLiteral("fixture_frame_rep.rpx")));

        auto& s = startup::login_state_mut();
        s.active_company = 1;
        s.report_header1 = QStringLiteral("header one");
        s.report_header2 = QStringLiteral("header two");
        s.report_header3 = QStringLiteral("header three");
        s.fiscal_year = QStringLiteral("1402");
        startup::print_date_text() = QStringLiteral("1402/05/01  10:00:00 ");
        title_row(1, QStringLiteral("tolid_book"), book_title(), QString());
        // The other company's title must not appear in a report of company 1, even when company 1
        // has none.
        title_row(2, QStringLiteral("tolid_book"), QStringLiteral("other"), QStringLiteral("other own"));
        // The margins are 0 and the paper takes its size from the row itself: 11000 wide and
        // page_height high.
        conn().exec(QStringLiteral("INSERT INTO printer_driver (printer_no_form, printer_no_paper, printer_topmargin, "
                                   "printer_bottommargin, printer_leftmargin, printer_rightmargin, printer_height, "
                                   "printer_width, report_name, carbar_name, print_date_time, company) "
                                   "VALUES (1, 256, 0, 0, 0, 0, ?, 11000, 'fixture_frame_rep', '', 0, 1)"),
                    {page_height});

        conn().exec_direct(QStringLiteral("CREATE TABLE fixture_rows (serial int, amount int)"));
        // Amounts run from 100 to 1200, so the sum after n rows is 50 * n * (n + 1), for example
        // 1500 after five.
        for (int i = 1; i <= 12; ++i)
            conn().exec(QStringLiteral("INSERT INTO fixture_rows (serial, amount) VALUES (?, ?)"), {i, i * 100});
    }

    // Row numbers and running totals follow the order of the rows, so the query has to sort them.
    report::row_table rows() {
        return report::row_table::from(conn().query(QStringLiteral("SELECT serial, amount FROM fixture_rows ORDER BY serial")));
    }

    // The title id has capitals and a trailing space, yet must still find the title stored as
    // tolid_book.
    tools::framed_report open() {
        return tools::open_framed_report(conn(), QStringLiteral("fixture_frame_rep"), QStringLiteral("TOLID_book "));
    }
};

TEST_F(tools_report_frame, headers_title_year_row_numbers_and_totals_across_page_breaks) {
    const tools::framed_report r = open();
    EXPECT_EQ(r.page.page_twips(), QSize(11000, page_height));
    const report::rendered_document doc = r.render(rows());
    ASSERT_EQ(doc.page_count(), 3);

    // Twelve rows split into 5, 5 and 2. The pages add up to 100 to 500 = 1500, 600 to 1000 = 4000
    // and 1100 + 1200 = 2300, and the carried totals are 1500, 1500 + 4000 = 5500 and 5500 + 2300
    // = 7800.
    const QStringList page_totals = {QStringLiteral("1,500"), QStringLiteral("4,000"), QStringLiteral("2,300")};
    const QStringList carried = {QStringLiteral("1,500"), QStringLiteral("5,500"), QStringLiteral("7,800")};
    int number = 0;
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(texts_of(doc, p, QStringLiteral("company_name1")), QStringList{QStringLiteral("header one")});
        EXPECT_EQ(texts_of(doc, p, QStringLiteral("company_name2")), QStringList{QStringLiteral("header two")});
        EXPECT_EQ(texts_of(doc, p, QStringLiteral("company_name3")), QStringList{QStringLiteral("header three")});
        EXPECT_EQ(texts_of(doc, p, QStringLiteral("Label11")), QStringList{tools::title_prefix + book_title()});
        EXPECT_EQ(texts_of(doc, p, QStringLiteral("daftar")),
                  QStringList{tools::fiscal_year_prefix + QStringLiteral("1402")});
        EXPECT_EQ(texts_of(doc, p, QStringLiteral("date_time")), QStringList{QStringLiteral("1402/05/01  10:00:00 ")});
        QStringList numbers;
        QStringList running;
        // The number is not reset between pages, since row numbers and running totals go on over a
        // page break: page two starts with row 6.
        for (int i = 0; i < (p < 2 ? 5 : 2); ++i) {
            numbers << QString::number(++number);
            running << report::format_number(50.0 * number * (number + 1), QStringLiteral("###,###"));
        }
        EXPECT_EQ(texts_of(doc, p, QStringLiteral("radif")), numbers);
        EXPECT_EQ(texts_of(doc, p, QStringLiteral("running_amount")), running);
        EXPECT_EQ(texts_of(doc, p, QStringLiteral("page_amount")), QStringList{page_totals[p]});
        EXPECT_EQ(texts_of(doc, p, QStringLiteral("total_so_far")), QStringList{carried[p]});
        EXPECT_EQ(texts_of(doc, p, QStringLiteral("pagenum")), QStringList{QString::number(p + 1)});
        // The page count and its "of" are not printed.
        EXPECT_TRUE(texts_of(doc, p, QStringLiteral("pagenum2")).isEmpty());
        EXPECT_TRUE(texts_of(doc, p, QStringLiteral("from")).isEmpty());
    }
}

// One opened report is rendered twice from the same rows. A row counter kept from the first run
// would make the second start at 13 instead of 1.
TEST_F(tools_report_frame, every_print_numbers_its_rows_from_one_again) {
    const tools::framed_report r = open();
    const report::row_table data = rows();
    r.render(data);
    const report::rendered_document again = r.render(data);
    EXPECT_EQ(texts_of(again, 0, QStringLiteral("radif")).value(0), QStringLiteral("1"));
    EXPECT_EQ(texts_of(again, 2, QStringLiteral("radif")).value(1), QStringLiteral("12"));
}

TEST_F(tools_report_frame, a_row_the_report_hides_takes_no_number) {
    const tools::framed_report r = open();
    report::run_hooks own;
    // The report's own hook works together with the frame's numbering, which has to see whether
    // the row is hidden before it counts it. Visibility is set for every detail row, so hiding
    // serial 2 does not carry over to serial 3.
    own.before_section = [](report::section_event& e) {
        if (e.target.kind == report::section_kind::detail)
            e.target.visible = e.value(QStringLiteral("serial")).toInt() != 2;
    };
    const report::rendered_document doc = r.render(rows(), own);
    // Serial 3 is printed as number 2, right after serial 1, and its amount 300 follows 100.
    EXPECT_EQ(texts_of(doc, 0, QStringLiteral("radif")).mid(0, 3),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(texts_of(doc, 0, QStringLiteral("amount")).mid(0, 2),
              (QStringList{QStringLiteral("100"), QStringLiteral("300")}));
}

TEST_F(tools_report_frame, without_a_title_of_its_own_company_the_title_reads_report_alone) {
    // Only the other company's title row is left, and it is not borrowed: the label prints the
    // bare prefix.
    conn().exec(QStringLiteral("DELETE FROM tittle_report WHERE company = 1"));
    const report::rendered_document doc = open().render(rows());
    EXPECT_EQ(texts_of(doc, 0, QStringLiteral("Label11")), QStringList{tools::title_prefix});
}

// The default title is still in the row, so this shows which of the two wins when both are filled.
TEST_F(tools_report_frame, the_own_title_comes_before_the_default_one) {
    conn().exec(QStringLiteral("UPDATE tittle_report SET name3 = ? WHERE company = 1"), {QStringLiteral("own title")});
    const report::rendered_document doc = open().render(rows());
    EXPECT_EQ(texts_of(doc, 0, QStringLiteral("Label11")), QStringList{tools::title_prefix + QStringLiteral("own title")});
}

TEST_F(tools_report_frame, a_page_set_up_without_the_print_date_leaves_the_date_empty) {
    conn().exec(QStringLiteral("UPDATE printer_driver SET print_date_time = 1"));
    const report::rendered_document doc = open().render(rows());
    // The date control is still printed, with empty text. A dropped control would give an empty
    // list instead.
    EXPECT_EQ(texts_of(doc, 0, QStringLiteral("date_time")), QStringList{QString()});
}

TEST_F(tools_report_frame, the_logo_shows_only_an_existing_file) {
    const QString logo = QDir(folder()).filePath(QStringLiteral("logo.png"));
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(logo));
    // Three cases: a real picture, a path with no file behind it, and no path at all. The last two
    // must leave the picture empty.
    for (const auto& [path, shown] : {std::pair{logo, true}, std::pair{logo + QStringLiteral(".missing"), false},
                                      std::pair{QString(), false}}) {
        startup::login_state_mut().company_logo = path.toUtf8();
        tools::framed_report r = open();
        // The header is filled into a copy, so the opened layout keeps its own values.
        report::layout running = r.layout;
        r.frame.fill_header(running);
        EXPECT_EQ(running.find_control(QStringLiteral("Image1"))->picture, shown ? path : QString()) << path.toStdString();
    }
}

TEST_F(tools_report_frame, filters_fall_back_and_per_record_formats_follow_the_value) {
    // Blanks around a filter are trimmed, and a filter made of blanks counts as not given and
    // takes the fallback text.
    EXPECT_EQ(tools::filter_text(QStringLiteral("  a  "), tools::no_tabag_text), QStringLiteral("a"));
    EXPECT_EQ(tools::filter_text(QStringLiteral("   "), tools::no_tabag_text), tools::no_tabag_text);

    report::layout l;
    report::control caption;
    caption.name = QStringLiteral("MTABAG");
    l.page_header.height = 300;
    l.page_header.controls.push_back(caption);
    report::control price;
    price.kind = report::control_kind::field;
    price.name = QStringLiteral("price");
    price.data_field = QStringLiteral("price");
    price.format = QStringLiteral("0.000");
    l.detail.height = 300;
    l.detail.controls.push_back(price);
    tools::report_frame frame;
    frame.set_filter(QStringLiteral("MTABAG"), tools::filter_text(QString(), tools::no_tabag_text));
    // A filter for a control the layout lacks is passed over, so the same calls can serve layouts
    // that do not show every filter.
    frame.set_filter(QStringLiteral("MGROUP"), QStringLiteral("not in this layout"));
    // Replaces the fixed 0.000 format with one chosen for each value: 1500 prints without
    // decimals, 2.5 keeps its one, and 1234.567 is rounded to two.
    frame.format_per_record({QStringLiteral("price")});
    const report::row_table data({QStringLiteral("price")}, {{1500}, {2.5}, {1234.567}});
    const auto doc = report::render_report(l, data, tools::page_settings_of(startup::default_page_setup()),
                                           frame.hooks());
    EXPECT_EQ(texts_of(doc, 0, QStringLiteral("MTABAG")), QStringList{tools::no_tabag_text});
    EXPECT_EQ(texts_of(doc, 0, QStringLiteral("price")),
              (QStringList{QStringLiteral("1,500"), QStringLiteral("2.5"), QStringLiteral("1,234.57")}));
}

// SetUp stores just the fixture's layout, so this name has no file yet. The file appears in small
// letters although the report was asked for in capitals.
TEST_F(tools_report_frame, a_missing_layout_file_is_written_from_the_built_in_frame_and_used) {
    const tools::framed_report r =
        tools::open_framed_report(conn(), QStringLiteral("REPORT_FRAME_REP"), QStringLiteral("tolid_book"));
    EXPECT_TRUE(QFile::exists(QDir(folder()).filePath(QStringLiteral("report_frame_rep.rpx"))));
    EXPECT_NE(r.layout.find_control(QStringLiteral("Label11")), nullptr);
    // No row of its own: the general defaults.
    EXPECT_EQ(r.page, tools::page_settings_of(startup::default_page_setup()));
}

TEST(tools_preview, the_preview_grows_with_the_zoom) {
    EXPECT_EQ(tools::preview_size_twips(0), QSize(11700, 7860));
    // The zoom is a percentage added to the base size: 11700 * 1.25 = 14625 and 7860 * 1.25 =
    // 9825.
    EXPECT_EQ(tools::preview_size_twips(25), QSize(14625, 9825));
}

// The title box prints the company's whole title, however long: widened
// about its middle while the layout has room, else wrapped and grown down,
// the fiscal year under it pushed below its lines.
TEST_F(tools_report_frame, the_title_box_holds_the_whole_title_widened_or_wrapped) {
    const QString own = QStringLiteral("تسهيم قيمت تمام شده توليد ماه");  // 29 of the 30 letters an own title may take
    conn().exec(QStringLiteral("UPDATE tittle_report SET name3 = ? WHERE company = 1"), {own});
    // The left, width and wrap values describe the box as drawn, before the frame fits it to the
    // title. In the last case the box already fills the 2600 wide layout, so wrapping is the only
    // way left.
    const struct {
        const char* what;
        int layout_width, left, width;
        bool wrap;
        bool widened;  // else wrapped and grown
    } cases[] = {
        {"a box too narrow widens about its middle", 11000, 4000, 2500, false, true},
        {"a box at the edge widens inwards", 11000, 0, 2000, false, true},
        {"a box drawn to wrap widens rather than hide its second line", 11000, 4000, 1500, true, true},
        {"a layout too narrow wraps the title", 2600, 0, 2600, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Opened anew for each case, because the lines below change its layout.
        tools::framed_report r = open();
        r.layout.width = c.layout_width;
        report::control* box = r.layout.find_control(QStringLiteral("Label11"));
        ASSERT_NE(box, nullptr);
        box->left = c.left;
        box->width = c.width;
        box->wrap = c.wrap;
        // The fiscal year gets the same left edge and width as the title, so a title that grew
        // down without moving it would print over it.
        report::control* year = r.layout.find_control(QStringLiteral("daftar"));
        year->left = c.left;
        year->width = c.width;
        const report::rendered_document doc = r.render(rows());
        // These point into the pages of doc, which has to stay alive and unchanged while they are
        // used.
        const report::page_item* title = nullptr;
        const report::page_item* daftar = nullptr;
        for (const report::page_item& item : doc.pages.at(0).items) {
            if (item.control_name == QLatin1String("Label11"))
                title = &item;
            if (item.control_name == QLatin1String("daftar"))
                daftar = &item;
        }
        ASSERT_NE(title, nullptr);
        ASSERT_NE(daftar, nullptr);
        EXPECT_EQ(title->text, tools::title_prefix + own);
        // Shapes the printed text again with the item's own font, width and wrapping, which tells
        // how many lines it takes and whether they fit.
        const auto shaped = report::shape_text(title->font, title->text, title->rect.width(), title->wrap,
                                               title->right_to_left, title->align);
        EXPECT_FALSE(shaped->too_wide);
        // Lines under the first stand inside the box (one line may overhang it as before).
        if (shaped->lines.size() > 1) {
            // The half twip leaves room for rounding between the measured height and the box.
            EXPECT_LE(shaped->height, title->rect.height() + 0.5);
        }
        EXPECT_GE(title->rect.left(), 0);
        EXPECT_LE(title->rect.right(), c.layout_width);
        // One line is expected exactly when the box could be widened, and more than one when it
        // had to wrap.
        EXPECT_EQ(shaped->lines.size() == 1, c.widened);
        // A box at the left edge can grow to one side only, so its middle moves and is not
        // compared. Elsewhere the middle stays: 4000 + 2500 / 2 = 5250 in the first case, give or
        // take one twip.
        if (c.widened && c.left > 0) {
            EXPECT_NEAR(title->rect.left() + title->rect.width() / 2.0, c.left + c.width / 2.0, 1);
        }
        EXPECT_GE(daftar->rect.top(), title->rect.bottom());
    }
}

}  // namespace
