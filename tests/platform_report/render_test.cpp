#include "fixture.h"

#include <gtest/gtest.h>

namespace {

using fixture::texts_of;

TEST(render_report, paginates_numbers_rows_and_totals_pages_across_breaks) {
    int counter = 0;
    const auto doc = report::render_report(fixture::banded_layout(QStringLiteral("title")), fixture::amount_rows(20),
                                           fixture::fixture_page(), fixture::numbering_hooks(counter));
    ASSERT_EQ(doc.page_count(), 3);  // 9 + 9 + 2 rows

    EXPECT_EQ(texts_of(doc, 0, QStringLiteral("radif")).first(), QStringLiteral("1"));
    EXPECT_EQ(texts_of(doc, 0, QStringLiteral("radif")).last(), QStringLiteral("9"));
    EXPECT_EQ(texts_of(doc, 1, QStringLiteral("radif")).first(), QStringLiteral("10"));
    EXPECT_EQ(texts_of(doc, 2, QStringLiteral("radif")), (QStringList{QStringLiteral("19"), QStringLiteral("20")}));
    EXPECT_EQ(texts_of(doc, 1, QStringLiteral("amount")).first(), QStringLiteral("1,000"));

    // Page totals start again on every page; the running total goes on.
    EXPECT_EQ(texts_of(doc, 0, QStringLiteral("page_amount")), QStringList{QStringLiteral("4,500")});
    EXPECT_EQ(texts_of(doc, 1, QStringLiteral("page_amount")), QStringList{QStringLiteral("12,600")});
    EXPECT_EQ(texts_of(doc, 2, QStringLiteral("page_amount")), QStringList{QStringLiteral("3,900")});
    EXPECT_EQ(texts_of(doc, 0, QStringLiteral("total_so_far")), QStringList{QStringLiteral("4,500")});
    EXPECT_EQ(texts_of(doc, 1, QStringLiteral("total_so_far")), QStringList{QStringLiteral("17,100")});
    EXPECT_EQ(texts_of(doc, 2, QStringLiteral("total_so_far")), QStringList{QStringLiteral("21,000")});
    // The running total of a detail row includes that row.
    EXPECT_EQ(texts_of(doc, 1, QStringLiteral("running_amount")).first(), QStringLiteral("5,500"));
    EXPECT_EQ(texts_of(doc, 2, QStringLiteral("grand_amount")), QStringList{QStringLiteral("21,000")});
    EXPECT_EQ(texts_of(doc, 2, QStringLiteral("row_count")), QStringList{QStringLiteral("20")});

    for (int page = 0; page < 3; ++page) {
        EXPECT_EQ(texts_of(doc, page, QStringLiteral("pagenum")), QStringList{QString::number(page + 1)});
        EXPECT_EQ(texts_of(doc, page, QStringLiteral("pagenum2")), QStringList{QStringLiteral("3")});
        EXPECT_EQ(texts_of(doc, page, QStringLiteral("Label11")), QStringList{QStringLiteral("title")});
    }
}

TEST(render_report, places_sections_top_to_bottom_with_the_footer_at_the_foot) {
    const auto doc = report::render_report(fixture::banded_layout(QStringLiteral("title")), fixture::amount_rows(10),
                                           fixture::fixture_page());
    ASSERT_EQ(doc.page_count(), 2);
    auto top_of = [&](int page, const QString& name) {
        for (const auto& item : doc.pages[page].items)
            if (item.control_name == name) return item.rect.top();
        return -1;
    };
    EXPECT_EQ(top_of(0, QStringLiteral("Label11")), 0);
    EXPECT_EQ(top_of(0, QStringLiteral("amount")), 1000);
    EXPECT_EQ(top_of(0, QStringLiteral("page_amount")), 5500);
    EXPECT_EQ(top_of(1, QStringLiteral("amount")), 1000);
    EXPECT_EQ(top_of(1, QStringLiteral("grand_amount")), 1500);  // right under the last row
    EXPECT_EQ(top_of(1, QStringLiteral("page_amount")), 5500);
}

TEST(render_report, a_report_without_rows_is_one_page_of_headers_and_footers) {
    auto l = fixture::banded_layout(QStringLiteral("title"));
    const auto doc = report::render_report(l, fixture::amount_rows(0), fixture::fixture_page());
    ASSERT_EQ(doc.page_count(), 1);
    EXPECT_EQ(texts_of(doc, 0, QStringLiteral("amount")), QStringList{});
    EXPECT_EQ(texts_of(doc, 0, QStringLiteral("grand_amount")), QStringList{QString()});  // zero under "###,###"
    EXPECT_EQ(texts_of(doc, 0, QStringLiteral("pagenum2")), QStringList{QStringLiteral("1")});
}

TEST(render_report, margins_move_everything_into_the_printable_area) {
    auto page = fixture::fixture_page();
    page.custom_height = 6000 + 1000;
    page.top_margin = 600;
    page.bottom_margin = 400;
    page.left_margin = 300;
    const auto doc = report::render_report(fixture::banded_layout(QStringLiteral("title")), fixture::amount_rows(8),
                                           page);
    ASSERT_EQ(doc.page_count(), 1);
    for (const auto& item : doc.pages[0].items) {
        if (item.control_name == u"Label11") {
            EXPECT_EQ(item.rect.topLeft(), QPoint(2300, 600));
        } else if (item.control_name == u"page_amount") {
            EXPECT_EQ(item.rect.top(), 600 + 5500);
        }
    }
}

TEST(render_report, groups_print_headers_footers_and_group_totals) {
    using report::control_kind;
    auto l = fixture::banded_layout(QStringLiteral("title"));
    report::group_level g;
    g.name = QStringLiteral("by_centre");
    g.field = QStringLiteral("Centre");
    g.header.height = 400;
    auto head = fixture::make(control_kind::field, QStringLiteral("centre_name"), 0, 3000);
    head.data_field = QStringLiteral("centre");
    g.header.controls.push_back(head);
    g.footer.height = 400;
    g.footer.controls.push_back(
        fixture::summary(QStringLiteral("centre_total"), QStringLiteral("amount"), report::summary_scope::group));
    g.footer.controls.push_back(fixture::summary(QStringLiteral("centre_rows"), QString(),
                                                 report::summary_scope::group, report::summary_function::count));
    l.groups.push_back(g);
    report::row_table rows({QStringLiteral("centre"), QStringLiteral("amount")},
                           {{QStringLiteral("A"), 100}, {QStringLiteral("A"), 250}, {QStringLiteral("B"), 1000}});
    auto doc = report::render_report(l, rows, fixture::fixture_page());
    ASSERT_EQ(doc.page_count(), 1);
    EXPECT_EQ(texts_of(doc, 0, QStringLiteral("centre_name")), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(texts_of(doc, 0, QStringLiteral("centre_total")),
              (QStringList{QStringLiteral("350"), QStringLiteral("1,000")}));
    EXPECT_EQ(texts_of(doc, 0, QStringLiteral("centre_rows")), (QStringList{QStringLiteral("2"), QStringLiteral("1")}));
    EXPECT_EQ(texts_of(doc, 0, QStringLiteral("grand_amount")), QStringList{QStringLiteral("1,350")});

    // A group that starts on a new page: the second centre opens page 2.
    l.groups[0].header.new_page_before = true;
    doc = report::render_report(l, rows, fixture::fixture_page());
    ASSERT_EQ(doc.page_count(), 2);
    EXPECT_EQ(texts_of(doc, 1, QStringLiteral("centre_name")), QStringList{QStringLiteral("B")});
    EXPECT_EQ(texts_of(doc, 0, QStringLiteral("page_amount")), QStringList{QStringLiteral("350")});
}

TEST(render_report, hooks_change_controls_and_hide_sections_for_one_print) {
    auto l = fixture::banded_layout(QStringLiteral("title"));
    report::run_hooks hooks;
    std::vector<int> footer_pages;
    hooks.report_start = [](report::layout& running, const report::row_table&) {
        running.find_control(QStringLiteral("label11"))->text = QStringLiteral("filled by the frame");
        running.find_control(QStringLiteral("pagenum2"))->visible = false;
    };
    hooks.before_section = [](report::section_event& e) {
        // Odd amounts only: rows 2, 4, ... are left out and count nowhere.
        if (e.target.kind == report::section_kind::detail) e.target.visible = e.value(QStringLiteral("serial")).toInt() % 2 == 1;
        if (e.target.kind == report::section_kind::detail)
            e.target.find(QStringLiteral("amount"))->format =
                e.value(QStringLiteral("serial")).toInt() == 3 ? QStringLiteral("###,##0.0#") : QStringLiteral("###,###");
    };
    hooks.after_section = [&footer_pages](report::section_event& e) {
        if (e.target.kind == report::section_kind::page_footer) footer_pages.push_back(e.page);
    };
    const auto doc = report::render_report(l, fixture::amount_rows(20), fixture::fixture_page(), hooks);
    ASSERT_EQ(doc.page_count(), 2);  // ten rows print
    EXPECT_EQ(texts_of(doc, 0, QStringLiteral("Label11")), QStringList{QStringLiteral("filled by the frame")});
    EXPECT_TRUE(texts_of(doc, 0, QStringLiteral("pagenum2")).isEmpty());
    EXPECT_EQ(texts_of(doc, 0, QStringLiteral("amount")).mid(0, 3),
              (QStringList{QStringLiteral("100"), QStringLiteral("300.0"), QStringLiteral("500")}));
    EXPECT_EQ(texts_of(doc, 1, QStringLiteral("grand_amount")), QStringList{QStringLiteral("10,000")});
    EXPECT_EQ(footer_pages, (std::vector<int>{1, 2}));
    // The caller's layout is untouched.
    EXPECT_EQ(l.find_control(QStringLiteral("Label11"))->text, QStringLiteral("title"));
}

TEST(render_report, a_layout_wider_than_the_page_is_cut_at_the_printable_width) {
    auto l = fixture::banded_layout(QStringLiteral("title"));
    auto beyond = fixture::make(report::control_kind::label, QStringLiteral("beyond"), 12500, 1000, QStringLiteral("x"));
    auto straddling =
        fixture::make(report::control_kind::label, QStringLiteral("straddling"), 11000, 3000, QStringLiteral("y"));
    l.page_header.controls.push_back(beyond);
    l.page_header.controls.push_back(straddling);
    const auto doc = report::render_report(l, fixture::amount_rows(1), fixture::fixture_page());
    EXPECT_TRUE(texts_of(doc, 0, QStringLiteral("beyond")).isEmpty());
    // Not scaled: the straddling control keeps its place and size; painting cuts it.
    for (const auto& item : doc.pages[0].items)
        if (item.control_name == u"straddling") {
            EXPECT_EQ(item.rect, QRect(11000, 0, 3000, 400));
        }
    EXPECT_EQ(doc.printable_twips, QRect(0, 0, 12000, 6000));
}

TEST(render_report, a_section_taller_than_the_page_prints_once_on_its_own_page) {
    auto l = fixture::banded_layout(QStringLiteral("title"));
    l.detail.height = 8000;
    const auto doc = report::render_report(l, fixture::amount_rows(3), fixture::fixture_page());
    EXPECT_EQ(doc.page_count(), 4);  // three rows, then the report footer
}

TEST(row_table, copies_rows_and_matches_names_without_case) {
    const auto rows = fixture::amount_rows(3);
    EXPECT_EQ(rows.column_index(QStringLiteral("AMOUNT")), 1);
    EXPECT_EQ(rows.value(2, QStringLiteral("Amount")).toInt(), 300);
    EXPECT_FALSE(rows.value(3, QStringLiteral("amount")).isValid());
    EXPECT_FALSE(rows.value(0, QStringLiteral("missing")).isValid());
}

}  // namespace
