/*
 * Checks how a report is prepared for printing: restyle_report_layout changes a layout in place,
 * page_settings_of turns a stored set-up into Qt page settings, and setup_report picks the set-up
 * from the database. The restyling tests build their layouts in memory and look the controls up
 * again by name afterwards. The last test writes printer rows for different companies and reports
 * through the fixture, then compares both the returned margin and the shared current set-up that
 * the call leaves behind.
 */
#include "tools/report_setup.h"

#include "platform/report/render.h"
#include "tools_fixture.h"

#include <gtest/gtest.h>

namespace {

using report::control_kind;
using report::horizontal_alignment;

// Without a family the control's font family stays empty, which is how a test says that the
// control takes the layout's font. The font size is not set here, so 0 in an expectation below
// means that the restyling left it alone.
report::control make(control_kind kind, const QString& name, const QString& family = {}, int height = 300) {
    report::control c;
    c.kind = kind;
    c.name = name;
    c.font.family = family;
    c.width = 1000;
    c.height = height;
    return c;
}

TEST(tools_restyle, old_fonts_take_the_report_font_in_bold_at_the_sizes_of_their_section) {
    report::layout l;
    // 12 is none of the sizes expected below, so a control that wrongly took the layout's size
    // would show.
    l.font_size = 12;
    auto plain = make(control_kind::field, QStringLiteral("plain"), QStringLiteral("arial"));
    auto formatted = make(control_kind::field, QStringLiteral("formatted"), QStringLiteral("MS Sans Serif"));
    // The format is what separates this field from plain: the expected size is 9 instead of 8.
    formatted.format = QStringLiteral("###,###");
    auto persian = make(control_kind::field, QStringLiteral("persian"), QStringLiteral("Noto Naskh Arabic"));
    auto label = make(control_kind::label, QStringLiteral("caption"), QStringLiteral("Arial"));
    l.detail.controls = {plain, formatted, persian, label};
    auto small = make(control_kind::field, QStringLiteral("small"), QStringLiteral("MS Dialog"));
    // 6 and 14 lie on either side of the header's minimum of 8: the small one is raised to 8, the
    // large one keeps its 14.
    small.font.size = 6;
    auto large = make(control_kind::summary, QStringLiteral("large"), QStringLiteral("Arial"));
    large.font.size = 14;
    l.page_header.controls = {small, large};
    l.page_footer.controls = {make(control_kind::page_number, QStringLiteral("pagenum"), QStringLiteral("Arial"))};

    tools::restyle_report_layout(l);

    struct expected {
        const char* control;
        QString family;
        double size;
        bool bold;
    };
    const expected cases[] = {
        {"plain", tools::report_font_family, 8, true},
        {"formatted", tools::report_font_family, 9, true},
        {"persian", QStringLiteral("Noto Naskh Arabic"), 0, false},  // not an old font: untouched
        {"caption", QStringLiteral("Arial"), 0, false},               // labels keep their own font
        {"small", tools::report_font_family, 8, true},                // header: at least 8
        {"large", tools::report_font_family, 14, true},
        {"pagenum", tools::report_font_family, 8, true},  // footer: 8
    };
    // The name is streamed into each check because a bare failure in a loop would not tell which
    // control it was.
    for (const expected& e : cases) {
        const report::control* c = l.find_control(QLatin1String(e.control));
        ASSERT_NE(c, nullptr) << e.control;
        EXPECT_EQ(c->font.family, e.family) << e.control;
        EXPECT_EQ(c->font.size, e.size) << e.control;
        EXPECT_EQ(c->font.bold, e.bold) << e.control;
    }
}

TEST(tools_restyle, a_layout_in_an_old_font_restyles_the_controls_that_take_its_font) {
    report::layout l;
    // The control has no family of its own, so the old font can only be recognised through the
    // layout. Afterwards the control carries the report font itself.
    l.font_family = QStringLiteral("Arial");
    l.detail.controls = {make(control_kind::field, QStringLiteral("amount"))};
    tools::restyle_report_layout(l);
    EXPECT_EQ(l.detail.controls.front().font.family, tools::report_font_family);
}

TEST(tools_restyle, low_detail_rows_grow_to_400_with_a_low_row_number_and_the_row_holds_them) {
    // 600 is the limit: at 300 and 599 the amount grows from 250 to 400, at 600 it stays 250.
    for (const int radif_height : {300, 599, 600}) {
        report::layout l;
        l.detail.height = 300;
        l.detail.controls = {make(control_kind::field, QStringLiteral("radif"), {}, radif_height),
                             make(control_kind::field, QStringLiteral("amount"), {}, 250)};
        tools::restyle_report_layout(l);
        const int expected = radif_height < 600 ? 400 : 250;
        EXPECT_EQ(l.detail.find(QStringLiteral("amount"))->height, expected) << radif_height;
        // The radif height is read after the restyling, so the row must hold the control as it now
        // is. At 600 the detail, which began at 300, has to grow although the amount did not.
        EXPECT_GE(l.detail.height, std::max(expected, l.detail.find(QStringLiteral("radif"))->height))
            << radif_height;
    }
}

TEST(tools_restyle, keys_are_centred_and_the_page_count_is_hidden) {
    report::layout l;
    // Name and data field are given apart, so that "d" or "s" can only be recognised by the field
    // it is bound to.
    auto bound = [](const char* name, const char* field) {
        auto c = make(control_kind::field, QLatin1String(name));
        c.data_field = QLatin1String(field);
        return c;
    };
    l.detail.controls = {make(control_kind::field, QStringLiteral("RADIF")), make(control_kind::field, QStringLiteral("unit")),
                         bound("d", "DATE"), bound("s", "serial"), bound("f", "factor"), bound("c", "Center_Code"),
                         bound("p", "projeh"), bound("amount", "amount")};
    l.page_header.controls = {make(control_kind::label, QStringLiteral("daftar")),
                              make(control_kind::label, QStringLiteral("date_time")),
                              make(control_kind::label, QStringLiteral("Label11"))};
    l.page_footer.controls = {make(control_kind::label, QStringLiteral("from")),
                              make(control_kind::page_count, QStringLiteral("pagenum2")),
                              make(control_kind::page_number, QStringLiteral("pagenum"))};
    tools::restyle_report_layout(l);
    for (const char* name : {"RADIF", "unit", "d", "s", "f", "c", "p", "daftar", "date_time"})
        EXPECT_EQ(l.find_control(QLatin1String(name))->align, horizontal_alignment::center) << name;
    // Neither of these is a key, by name or by field, so they are right aligned.
    for (const char* name : {"amount", "Label11"})
        EXPECT_EQ(l.find_control(QLatin1String(name))->align, horizontal_alignment::right) << name;
    // The label "from" goes together with the page count it introduces, while the page number
    // stays visible.
    EXPECT_FALSE(l.find_control(QStringLiteral("from"))->visible);
    EXPECT_FALSE(l.find_control(QStringLiteral("pagenum2"))->visible);
    EXPECT_TRUE(l.find_control(QStringLiteral("pagenum"))->visible);
}

TEST(tools_page_settings, a_custom_paper_takes_the_height_and_width_and_a_code_the_paper_size) {
    // The values stand in the order form, paper, top, bottom, left, right, height, width, date
    // flag. Height comes before width, but QSize takes the width first: 7200, 4320 becomes 4320 by
    // 7200. The printable area starts at left 30, top 10 and measures 4250 by 7170.
    const auto custom = tools::page_settings_of(startup::page_setup{1, 256, 10, 20, 30, 40, 7200, 4320, 0});
    EXPECT_EQ(custom.page_twips(), QSize(4320, 7200));
    EXPECT_EQ(custom.printable_twips(), QRect(30, 10, 4320 - 30 - 40, 7200 - 10 - 20));
    const auto a4_landscape = tools::page_settings_of(startup::default_page_setup());
    EXPECT_TRUE(a4_landscape.landscape());
    EXPECT_EQ(a4_landscape.paper().id(), QPageSize::A4);
    // The paper id alone does not show the orientation; the page size in twips must come out
    // turned as well.
    EXPECT_GT(a4_landscape.page_twips().width(), a4_landscape.page_twips().height());
}

using tools_setup_report = tools_test;

// Which set-up a report prints with, for the active company 1.
TEST_F(tools_setup_report, the_reports_own_row_else_main_else_the_defaults_of_the_active_company) {
    struct rows_case {
        const char* what;
        std::function<void()> rows;
        startup::page_setup expected;
    };
    // page_row gives every row the same bottom, left and right margins, height and width, so the
    // top margin tells which row won: 77 for main, 55 for the own row, 99, 98 or 66 for rows that
    // must not count. MAIN and Tolid_Book_REP also show that names match in either case.
    const rows_case cases[] = {
        {"no row", [] {}, startup::default_page_setup()},
        {"another company's rows",
         [this] {
             page_row(2, QStringLiteral("main"), 1, 5, 99);
             page_row(2, QStringLiteral("tolid_book_rep"), 1, 5, 98);
         },
         startup::default_page_setup()},
        {"main", [this] { page_row(1, QStringLiteral("MAIN"), 1, 5, 77, 1); },
         startup::page_setup{1, 5, 77, 12, 11, 14, 2000, 3000, 1}},
        {"own row and main",
         [this] {
             page_row(1, QStringLiteral("main"), 1, 5, 77);
             page_row(1, QStringLiteral("Tolid_Book_REP"), 2, 256, 55);
         },
         startup::page_setup{2, 256, 55, 12, 11, 14, 2000, 3000, 0}},
        {"another report's own row", [this] { page_row(1, QStringLiteral("other_rep"), 1, 5, 66); },
         startup::default_page_setup()},
    };
    for (const rows_case& c : cases) {
        // The cases share one database, so a main row left by one would answer for the next.
        conn().exec(QStringLiteral("DELETE FROM printer_driver"));
        c.rows();
        report::layout l;
        // The call returns the top margin and also sets the shared set-up, from which
        // current_page_settings is then expected to follow.
        EXPECT_EQ(tools::setup_report(conn(), QStringLiteral("tolid_book_rep"), l), c.expected.printer_topmargin)
            << c.what;
        EXPECT_EQ(startup::current_page_setup(), c.expected) << c.what;
        EXPECT_EQ(tools::current_page_settings(), tools::page_settings_of(c.expected)) << c.what;
    }
}

}  // namespace
