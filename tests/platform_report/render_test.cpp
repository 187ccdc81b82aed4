/*
 * Renders small reports from fixture layouts and row tables, then checks the finished pages by
 * control name: texts, rectangles, page counts and totals. The first group covers paging, margins,
 * grouping, hooks and fitting to the page width; the second follows a growing text that splits
 * over pages; the third compares figures set from ready glyphs with the same text laid out by
 * QTextLayout. The layouts come from one banded fixture that the tests alter before rendering, so
 * a change to its heights moves many expected numbers. Positions are in twips, measured on the
 * page.
 */
#include "platform/db/decimal.h"
#include "fixture.h"
#include "platform/report/text_shape.h"

#include <QGlyphRun>
#include <QTextLayout>
#include <gtest/gtest.h>
#include <memory>

namespace {

using fixture::texts_of;

TEST(render_report, paginates_numbers_rows_and_totals_pages_across_breaks) {
    int counter = 0;
    // Row n carries the amount 100 * n, so the sums below can be worked by hand. The page is 6000
    // twips high, the header ends at 1000 and the footer starts at 5500, which leaves 4500 for
    // rows of 500: nine to a page.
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
    // Page 2 holds rows 10 to 18, whose numbers add to 126, hence 12,600. With the 4,500 of page 1
    // the running total there is 17,100.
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
        // The page count has to be right on page 1 as well, although it is known only once the
        // last row has found its place.
        EXPECT_EQ(texts_of(doc, page, QStringLiteral("pagenum2")), QStringList{QStringLiteral("3")});
        EXPECT_EQ(texts_of(doc, page, QStringLiteral("Label11")), QStringList{QStringLiteral("title")});
    }
}

TEST(render_report, places_sections_top_to_bottom_with_the_footer_at_the_foot) {
    const auto doc = report::render_report(fixture::banded_layout(QStringLiteral("title")), fixture::amount_rows(10),
                                           fixture::fixture_page());
    ASSERT_EQ(doc.page_count(), 2);
    // Gives the top of the first item with the name, so for a detail control it is the first row
    // on that page. A missing control gives -1, since 0 is a real position.
    auto top_of = [&](int page, const QString& name) {
        for (const auto& item : doc.pages[page].items)
            if (item.control_name == name) return item.rect.top();
        return -1;
    };
    EXPECT_EQ(top_of(0, QStringLiteral("Label11")), 0);
    EXPECT_EQ(top_of(0, QStringLiteral("amount")), 1000);
    EXPECT_EQ(top_of(0, QStringLiteral("page_amount")), 5500);
    EXPECT_EQ(top_of(1, QStringLiteral("amount")), 1000);
    // The report footer follows the rows instead of sitting at the foot: one row of 500 below the
    // header ends at 1000 + 500. The page footer stays at 5500 however few rows the page has.
    EXPECT_EQ(top_of(1, QStringLiteral("grand_amount")), 1500);  // right under the last row
    EXPECT_EQ(top_of(1, QStringLiteral("page_amount")), 5500);
}

TEST(render_report, a_report_without_rows_is_one_page_of_headers_and_footers) {
    auto l = fixture::banded_layout(QStringLiteral("title"));
    const auto doc = report::render_report(l, fixture::amount_rows(0), fixture::fixture_page());
    ASSERT_EQ(doc.page_count(), 1);
    // No detail was printed, so the list is empty. The next check differs: the total's control is
    // printed, but its text is empty, which gives a list of one empty string.
    EXPECT_EQ(texts_of(doc, 0, QStringLiteral("amount")), QStringList{});
    EXPECT_EQ(texts_of(doc, 0, QStringLiteral("grand_amount")), QStringList{QString()});  // zero under "###,###"
    EXPECT_EQ(texts_of(doc, 0, QStringLiteral("pagenum2")), QStringList{QStringLiteral("1")});
}

TEST(render_report, margins_move_everything_into_the_printable_area) {
    auto page = fixture::fixture_page();
    // The extra 1000 equals the two vertical margins, 600 + 400, so the printable height stays
    // 6000 and the bands keep their fixture positions, only shifted.
    page.custom_height = 6000 + 1000;
    page.top_margin = 600;
    page.bottom_margin = 400;
    page.left_margin = 300;
    const auto doc = report::render_report(fixture::banded_layout(QStringLiteral("title")), fixture::amount_rows(8),
                                           page);
    ASSERT_EQ(doc.page_count(), 1);
    for (const auto& item : doc.pages[0].items) {
        if (item.control_name == u"Label11") {
            // The label stands at 2000 in the layout, so the left margin of 300 puts it at 2300,
            // and the top margin moves it from 0 to 600.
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
    // The group field differs in case from the column "centre" below; the grouping works only
    // because column names are matched without case.
    g.field = QStringLiteral("Centre");
    g.header.height = 400;
    auto head = fixture::make(control_kind::field, QStringLiteral("centre_name"), 0, 3000);
    head.data_field = QStringLiteral("centre");
    g.header.controls.push_back(head);
    g.footer.height = 400;
    g.footer.controls.push_back(
        fixture::summary(QStringLiteral("centre_total"), QStringLiteral("amount"), report::summary_scope::group));
    // A count has no field to add up, so the field name is empty and the rows of the group are
    // counted.
    g.footer.controls.push_back(fixture::summary(QStringLiteral("centre_rows"), QString(),
                                                 report::summary_scope::group, report::summary_function::count));
    l.groups.push_back(g);
    // Rows of one centre stand next to each other: A adds 100 + 250 = 350 over two rows, B has
    // 1000 in one row.
    report::row_table rows({QStringLiteral("centre"), QStringLiteral("amount")},
                           {{QStringLiteral("A"), 100}, {QStringLiteral("A"), 250}, {QStringLiteral("B"), 1000}});
    auto doc = report::render_report(l, rows, fixture::fixture_page());
    // The groups fit one page: three rows of 500 and two pairs of header and footer at 400 each
    // take 3100 of the 4500 twips, and the report footer finds room in the rest.
    ASSERT_EQ(doc.page_count(), 1);
    EXPECT_EQ(texts_of(doc, 0, QStringLiteral("centre_name")), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(texts_of(doc, 0, QStringLiteral("centre_total")),
              (QStringList{QStringLiteral("350"), QStringLiteral("1,000")}));
    EXPECT_EQ(texts_of(doc, 0, QStringLiteral("centre_rows")), (QStringList{QStringLiteral("2"), QStringLiteral("1")}));
    EXPECT_EQ(texts_of(doc, 0, QStringLiteral("grand_amount")), QStringList{QStringLiteral("1,350")});

    // A group that starts on a new page: the second centre opens page 2.
    l.groups[0].header.new_page_before = true;
    doc = report::render_report(l, rows, fixture::fixture_page());
    // Two pages, not three: the first group also asks for a new page, but it must not leave an
    // empty one before it.
    ASSERT_EQ(doc.page_count(), 2);
    EXPECT_EQ(texts_of(doc, 1, QStringLiteral("centre_name")), QStringList{QStringLiteral("B")});
    // The page total is taken at the break, so page 1 has the rows of A alone, 100 + 250.
    EXPECT_EQ(texts_of(doc, 0, QStringLiteral("page_amount")), QStringList{QStringLiteral("350")});
}

// A total of many-place figures is their exact sum: ten times 0.1 and a
// figure of nine places add to what a person adds, with no binary tail.
TEST(render_report, a_total_adds_the_exact_figures) {
    auto l = fixture::banded_layout(QStringLiteral("title"));
    report::group_level g;
    g.name = QStringLiteral("by_centre");
    g.field = QStringLiteral("Centre");
    g.header.height = 400;
    auto head = fixture::make(report::control_kind::field, QStringLiteral("centre_name"), 0, 3000);
    head.data_field = QStringLiteral("centre");
    g.header.controls.push_back(head);
    g.footer.height = 400;
    auto total = fixture::summary(QStringLiteral("centre_total"), QStringLiteral("amount"), report::summary_scope::group);
    // Nine optional places let a binary remainder show if there were one, while unused places
    // print nothing: the first total ends in .9091 with no zeros after it.
    total.format = QStringLiteral("###,###.#########");
    g.footer.controls.push_back(total);
    l.groups.push_back(g);
    // The amounts arrive in three forms, as a double, a decimal and a text, and a group's sum has
    // to take them all exactly. Adding the double 0.1 ten times in binary gives
    // 0.9999999999999999, not 1.
    std::vector<QVariantList> values;
    for (int i = 0; i < 10; ++i)
        values.push_back({QStringLiteral("A"), 0.1});
    values.push_back({QStringLiteral("A"), db::decimal::from_text(u"949090.909100000").to_variant()});
    values.push_back({QStringLiteral("B"), QStringLiteral("711818.181825")});
    values.push_back({QStringLiteral("B"), QStringLiteral("0.000000001")});
    const auto doc = report::render_report(l, report::row_table({QStringLiteral("centre"), QStringLiteral("amount")}, values),
                                           fixture::fixture_page());
    QStringList totals;
    // Twelve rows of 500 twips need more than the 4500 of one page, so the group footers are
    // gathered from the whole document in page order.
    for (int page = 0; page < doc.page_count(); ++page)
        totals << texts_of(doc, page, QStringLiteral("centre_total"));
    // Group A is 10 * 0.1 + 949090.9091 = 949091.9091; group B is 711818.181825 + 0.000000001,
    // whose last place must survive the sum.
    EXPECT_EQ(totals, (QStringList{QStringLiteral("949,091.9091"), QStringLiteral("711,818.181825001")}));
}

TEST(render_report, hooks_change_controls_and_hide_sections_for_one_print) {
    auto l = fixture::banded_layout(QStringLiteral("title"));
    report::run_hooks hooks;
    std::vector<int> footer_pages;
    // The start hook gets a layout it may change for this run, and the last check of the test
    // holds that the caller's own stays as it was. The lookup ignores case: "label11" finds the
    // control named Label11.
    hooks.report_start = [](report::layout& running, const report::row_table&) {
        running.find_control(QStringLiteral("label11"))->text = QStringLiteral("filled by the frame");
        running.find_control(QStringLiteral("pagenum2"))->visible = false;
    };
    hooks.before_section = [](report::section_event& e) {
        // Odd amounts only: rows 2, 4, ... are left out and count nowhere.
        if (e.target.kind == report::section_kind::detail) e.target.visible = e.value(QStringLiteral("serial")).toInt() % 2 == 1;
        // The format is set in both cases, so row 5 does not depend on whether the change made for
        // row 3 lasts beyond its own section.
        if (e.target.kind == report::section_kind::detail)
            e.target.find(QStringLiteral("amount"))->format =
                e.value(QStringLiteral("serial")).toInt() == 3 ? QStringLiteral("###,##0.0#") : QStringLiteral("###,###");
    };
    // Runs after a section is placed. The list it fills shows that pages are numbered from 1 and
    // that the footer hook runs once a page; a second call for the same page would add an entry.
    hooks.after_section = [&footer_pages](report::section_event& e) {
        if (e.target.kind == report::section_kind::page_footer) footer_pages.push_back(e.page);
    };
    const auto doc = report::render_report(l, fixture::amount_rows(20), fixture::fixture_page(), hooks);
    // Hidden rows take no room: nine of the ten odd rows fill page 1 and the tenth opens page 2.
    ASSERT_EQ(doc.page_count(), 2);  // ten rows print
    EXPECT_EQ(texts_of(doc, 0, QStringLiteral("Label11")), QStringList{QStringLiteral("filled by the frame")});
    EXPECT_TRUE(texts_of(doc, 0, QStringLiteral("pagenum2")).isEmpty());
    EXPECT_EQ(texts_of(doc, 0, QStringLiteral("amount")).mid(0, 3),
              (QStringList{QStringLiteral("100"), QStringLiteral("300.0"), QStringLiteral("500")}));
    // The odd amounts 100, 300, up to 1,900 add to 10,000. If the hidden rows still counted, it
    // would be 21,000.
    EXPECT_EQ(texts_of(doc, 1, QStringLiteral("grand_amount")), QStringList{QStringLiteral("10,000")});
    EXPECT_EQ(footer_pages, (std::vector<int>{1, 2}));
    // The caller's layout is untouched.
    EXPECT_EQ(l.find_control(QStringLiteral("Label11"))->text, QStringLiteral("title"));
}

TEST(render_report, a_layout_wider_than_the_page_is_cut_at_the_printable_width) {
    // The layout's declared width is left alone here, although controls are added past the page
    // edge. That width, not the reach of the controls, decides whether a layout is shrunk, so this
    // one is cut.
    auto l = fixture::banded_layout(QStringLiteral("title"));
    auto beyond = fixture::make(report::control_kind::label, QStringLiteral("beyond"), 12500, 1000, QStringLiteral("x"));
    auto straddling =
        fixture::make(report::control_kind::label, QStringLiteral("straddling"), 11000, 3000, QStringLiteral("y"));
    l.page_header.controls.push_back(beyond);
    l.page_header.controls.push_back(straddling);
    const auto doc = report::render_report(l, fixture::amount_rows(1), fixture::fixture_page());
    // The control starts at 12500, past the printable 12000, so it gives no item at all. The other
    // one runs from 11000 to 14000 and is kept because part of it shows.
    EXPECT_TRUE(texts_of(doc, 0, QStringLiteral("beyond")).isEmpty());
    // Not scaled: the straddling control keeps its place and size; painting cuts it.
    for (const auto& item : doc.pages[0].items)
        if (item.control_name == u"straddling") {
            EXPECT_EQ(item.rect, QRect(11000, 0, 3000, 400));
        }
    EXPECT_EQ(doc.printable_twips, QRect(0, 0, 12000, 6000));
}

// A list designed 13365 twips wide, right to left (the row number at the
// right edge), printed on a portrait A4 page: 11606 twips inside the margins.
TEST(render_report, a_layout_designed_wider_than_the_page_is_shrunk_to_its_printable_width) {
    auto l = fixture::banded_layout(QStringLiteral("title"));
    l.width = 13365;
    // The control ends exactly at the design width, 12929 + 436 = 13365, so any error in scaling
    // shows at the right edge of the page.
    l.detail.controls.push_back(fixture::make(report::control_kind::label, QStringLiteral("radif_edge"), 12929, 436,
                                              QStringLiteral("1")));
    l.detail.controls.back().font.size = 9;
    report::page_settings portrait;  // A4, portrait, margins 150
    const auto doc = report::render_report(l, fixture::amount_rows(3), portrait);
    const QRect printable = doc.printable_twips;
    // A4 is 11906 twips wide; less 150 on both sides this leaves 11606.
    ASSERT_EQ(printable.width(), 11606);
    // About 0.868: the left edge 12929 becomes 11227, the width 436 becomes 379, and together they
    // reach 11606 again.
    const double f = 11606.0 / 13365;
    // Counts the matches, one for each of the three rows, so that the checks inside the loop
    // cannot pass by finding nothing.
    int found = 0;
    for (const auto& item : doc.pages[0].items) {
        EXPECT_LE(item.rect.right(), printable.right()) << item.control_name.toStdString();
        if (item.control_name != u"radif_edge") continue;
        ++found;
        // Left plus width is compared because QRect::right() is one less than the true edge.
        EXPECT_EQ(item.rect.left() + item.rect.width(), printable.left() + printable.width());
        // Heights shrink by the same factor as widths: 400 becomes 347. The font size is not
        // rounded, so 9 becomes about 7.82.
        EXPECT_EQ(item.rect.height(), std::lround((400) * f));
        EXPECT_DOUBLE_EQ(item.font.size, 9 * f);
    }
    EXPECT_EQ(found, 3);
    // Controls of the layout's own font shrink with it.
    for (const auto& item : doc.pages[0].items)
        if (item.control_name == u"amount") {
            EXPECT_DOUBLE_EQ(item.font.size, l.font_size * f);
        }
    // A layout that fits prints as it was designed.
    l.width = 11000;
    // Fitting only ever makes a layout smaller: at 11000 it is not stretched to 11606 but comes
    // back equal in every part.
    EXPECT_EQ(report::fitted_to_width(l, 11606), l);
}

TEST(render_report, a_section_taller_than_the_page_prints_once_on_its_own_page) {
    auto l = fixture::banded_layout(QStringLiteral("title"));
    // A row of 8000 can never fit the 4500 between header and footer. The renderer has to print it
    // on a fresh page anyway, or it would break pages without end.
    l.detail.height = 8000;
    const auto doc = report::render_report(l, fixture::amount_rows(3), fixture::fixture_page());
    EXPECT_EQ(doc.page_count(), 4);  // three rows, then the report footer
}

TEST(row_table, copies_rows_and_matches_names_without_case) {
    const auto rows = fixture::amount_rows(3);
    EXPECT_EQ(rows.column_index(QStringLiteral("AMOUNT")), 1);
    // Row numbers start at 0, so row 2 is the third one, with 300. A row past the end or an
    // unknown column gives an invalid QVariant, not an error.
    EXPECT_EQ(rows.value(2, QStringLiteral("Amount")).toInt(), 300);
    EXPECT_FALSE(rows.value(3, QStringLiteral("amount")).isValid());
    EXPECT_FALSE(rows.value(0, QStringLiteral("missing")).isValid());
}

}  // namespace

namespace growing {

// A detail of one growing text between a heading above it and a note below it.
report::layout text_layout() {
    using report::control_kind;
    // The heading ends at 400, the body runs from 450 to 950 and the note starts at 1000, so the
    // gap between body and note is 50 twips. The tests below count on that gap when the body
    // grows.
    auto l = fixture::banded_layout(QStringLiteral("title"));
    l.detail.height = 1400;
    l.detail.controls.clear();
    l.detail.controls.push_back(fixture::make(control_kind::field, QStringLiteral("heading"), 0, 12000));
    l.detail.controls.back().data_field = QStringLiteral("name");
    auto body = fixture::make(control_kind::field, QStringLiteral("body"), 0, 12000);
    body.data_field = QStringLiteral("body");
    body.top = 450;
    body.height = 500;  // one line
    // Only this control may grow. The heading and the note keep their heights, and the note moves
    // down with the end of the body.
    body.can_grow = true;
    body.valign = report::vertical_alignment::top;
    l.detail.controls.push_back(body);
    auto note = fixture::make(control_kind::label, QStringLiteral("note"), 0, 4000, QStringLiteral("note"));
    note.top = 1000;
    l.detail.controls.push_back(note);
    return l;
}

// Builds a text of exactly the given length, counted in UTF-16 units. The word numbers make its
// parts differ, so a piece lost, repeated or out of order shows in a comparison; a line break
// follows every fortieth word, and the final cut may fall inside a word.
QString long_text(int characters) {
    QString text;
    for (int word = 0; text.size() < characters; ++word)
        text += QStringLiteral("متن%1 راهنما ").arg(word) + (word % 40 == 39 ? QStringLiteral("\n") : QString());
    return text.left(characters);
}

// Makes one row for each body, with headings numbered from 1. The column names have to match the
// data fields set in text_layout.
report::row_table text_rows(const QStringList& bodies) {
    std::vector<QVariantList> rows;
    for (int i = 0; i < bodies.size(); ++i) rows.push_back({QStringLiteral("heading %1").arg(i + 1), bodies[i]});
    return report::row_table({QStringLiteral("name"), QStringLiteral("body")}, std::move(rows));
}

// Returns the first item with the name, or null if the page has none. The pointer leads into the
// page's own list, so the rendered document must outlive it.
const report::page_item* item_of(const report::rendered_page& page, const QString& control) {
    for (const auto& item : page.items)
        if (item.control_name == control) return &item;
    return nullptr;
}

TEST(render_report_growing, a_long_text_prints_whole_over_pages_inside_their_bodies) {
    // The lengths run from a text of a few lines to one that fills several pages.
    for (int characters : {800, 8000, 20000}) {
        const QString text = long_text(characters);
        const auto doc = report::render_report(text_layout(), text_rows({text}), fixture::fixture_page());
        // Joins the body pieces in page order. The result must equal the source to the character,
        // so blanks and line breaks at a page break may be neither dropped nor doubled.
        QString printed;
        for (int page = 0; page < doc.page_count(); ++page) {
            for (const auto& item : doc.pages[static_cast<std::size_t>(page)].items) {
                if (item.control_name != u"body") continue;
                printed += item.text;
                // Inside the body of the page: below the header, above the footer.
                EXPECT_GE(item.rect.top(), 1000) << characters;
                EXPECT_LE(item.rect.bottom(), 5500) << characters;
                // What is painted again in the piece's box fits in it: nothing is cut.
                const auto shaped = report::shape_text(item.font, item.text, item.rect.width(), true,
                                                       item.right_to_left, item.align);
                // The shaped height is a fraction and the box is in whole units, so one unit is
                // allowed for rounding.
                EXPECT_LE(shaped->height, item.rect.height() + 1) << characters << " page " << page;
            }
        }
        EXPECT_EQ(printed, text) << characters;
        if (characters >= 8000) {
            EXPECT_GT(doc.page_count(), 2) << characters;
        }
        // The note below the text follows it on the last page of the text, then the report footer.
        EXPECT_EQ(fixture::texts_of(doc, doc.page_count() - 1, QStringLiteral("grand_amount")).size(), 1);
        bool note_found = false;
        for (int page = 0; page < doc.page_count(); ++page)
            if (const auto* note = item_of(doc.pages[static_cast<std::size_t>(page)], QStringLiteral("note"))) {
                note_found = true;
                // The note may have moved to a page without any of the body, and then there is
                // nothing to compare. There is one row in this report, so a body found here
                // belongs to the same row as the note.
                const auto* last_body = item_of(doc.pages[static_cast<std::size_t>(page)], QStringLiteral("body"));
                if (last_body) {
                    EXPECT_GE(note->rect.top(), last_body->rect.bottom()) << characters;
                }
            }
        EXPECT_TRUE(note_found) << characters;
    }
}

TEST(render_report_growing, a_grown_row_pushes_what_is_below_and_moves_whole_to_a_new_page) {
    const QString medium = long_text(900);  // several lines, less than a page
    const auto doc = report::render_report(text_layout(), text_rows({QStringLiteral("short"), medium, medium, medium}),
                                           fixture::fixture_page());
    const auto* first_body = item_of(doc.pages[0], QStringLiteral("body"));
    ASSERT_TRUE(first_body);
    // Growing never shrinks: 500 is the designed height, even if the short text needs less.
    EXPECT_EQ(first_body->rect.height(), 500);  // short text: the control keeps its height
    std::vector<QRect> bodies;
    std::vector<QRect> notes;
    for (const auto& page : doc.pages)
        for (const auto& item : page.items) {
            // Comparing with the full text leaves out the short row and any piece of a split one,
            // so a split would bring the count below three.
            if (item.control_name == u"body" && item.text == medium) bodies.push_back(item.rect);
            if (item.control_name == u"note") notes.push_back(item.rect);
        }
    // Each medium text fits a page and prints as one piece, never split.
    ASSERT_EQ(bodies.size(), 3u);
    for (const QRect& r : bodies) EXPECT_GT(r.height(), 500);
    // Each note sits as far below its grown text as it did below the text's original box.
    ASSERT_EQ(notes.size(), 4u);
    // The short row owns notes[0], so notes[1] goes with bodies[0]. The expected gap is 1000 - 950
    // = 50.
    EXPECT_EQ(notes[1].top() - (bodies[0].top() + bodies[0].height()), 1000 - (450 + 500));
    EXPECT_GT(doc.page_count(), 1);
}

}  // namespace growing

namespace figures {

// A text laid out the way the painter lays out any text: one line in the
// box width, aligned in it, in the text's direction.
struct shaped_line {
    // A QTextLayout can be neither copied nor moved, so it is held by pointer to let the struct be
    // returned by value.
    std::unique_ptr<QTextLayout> layout;
    double height = 0;
    double width = 0;
};

shaped_line by_shaping(const report::font_style& font, const QString& text, double width, bool right_to_left,
                       report::horizontal_alignment align) {
    shaped_line out;
    out.layout = std::make_unique<QTextLayout>(text, report::font_of(font));
    QTextOption option;
    // Without AlignAbsolute, Qt swaps left and right for text that runs right to left, and the
    // expected places would be mirrored.
    Qt::Alignment a = Qt::AlignAbsolute;
    if (align == report::horizontal_alignment::left) a |= Qt::AlignLeft;
    else if (align == report::horizontal_alignment::center) a |= Qt::AlignHCenter;
    else a |= Qt::AlignRight;
    option.setAlignment(a);
    option.setTextDirection(right_to_left ? Qt::RightToLeft : Qt::LeftToRight);
    // Keeps the text on one line even if the box is too narrow, so the natural width can exceed
    // the width given.
    option.setWrapMode(QTextOption::NoWrap);
    out.layout->setTextOption(option);
    out.layout->beginLayout();
    QTextLine line = out.layout->createLine();
    // The width has to be set before anything is read from the line: this is the call that lays
    // out the text in it.
    line.setLineWidth(width);
    line.setPosition(QPointF(0, 0));
    out.height = line.height();
    out.width = line.naturalTextWidth();
    out.layout->endLayout();
    return out;
}

// The shaped text has the glyphs, places and measures shaping gives the text.
void expect_as_shaped(const report::shaped_text& shaped, const report::font_style& f, const QString& text,
                      double width, bool right_to_left, report::horizontal_alignment align) {
    const auto expected = by_shaping(f, text, width, right_to_left, align);
    const QList<QGlyphRun> runs = report::glyph_runs(shaped);
    const QList<QGlyphRun> want = expected.layout->glyphRuns();
    const std::string what = text.toStdString() + " in " + std::to_string(width);
    // The loop below indexes both lists with one counter, so it may run only if their lengths
    // agree.
    ASSERT_EQ(runs.size(), want.size()) << what;
    for (qsizetype i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].glyphIndexes(), want[i].glyphIndexes()) << what;
        EXPECT_EQ(runs[i].positions(), want[i].positions()) << what;
        EXPECT_TRUE(runs[i].rawFont() == want[i].rawFont()) << what;
    }
    EXPECT_EQ(shaped.height, expected.height) << what;
    EXPECT_EQ(shaped.natural_width, expected.width) << what;
    // Half a unit of overhang is still accepted: in a box of 200 a text of 200.4 fits and one of
    // 200.6 is too wide.
    EXPECT_EQ(shaped.too_wide, expected.width > width + 0.5) << what;
    ASSERT_EQ(shaped.lines.size(), 1u) << what;
    EXPECT_EQ(shaped.lines[0].length, text.size()) << what;
}

TEST(shape_text, a_figure_takes_the_glyphs_and_places_shaping_gives_it) {
    report::font_style font;
    font.family = report::layout{}.font_family;
    font.size = 9;
    report::font_style bold = font;
    bold.bold = true;
    bold.size = 11.5;
    const QStringList figures = {QStringLiteral("7"), QStringLiteral("1,234,567"), QStringLiteral("5,000,050,000,000"),
                                 QStringLiteral("1.25"), QStringLiteral("01-000123"), QStringLiteral("1402/05/01"),
                                 QStringLiteral("12:30"), QStringLiteral("0.0"), QStringLiteral("999,999,999,999")};
    // Counts results whose figure is filled, that is, set from ready glyphs. Without this count
    // the comparisons would also pass if everything were simply shaped.
    int set_from_glyphs = 0;
    for (const auto& f : {font, bold})
        for (const QString& text : figures)
            for (double width : {0.0, 200.0, 1199.0, 1600.0, 6000.0})
                for (bool right_to_left : {true, false})
                    for (auto align : {report::horizontal_alignment::left, report::horizontal_alignment::center,
                                       report::horizontal_alignment::right}) {
                        const auto shaped = report::shape_text(f, text, width, false, right_to_left, align);
                        expect_as_shaped(*shaped, f, text, width, right_to_left, align);
                        if (!shaped->figure.isEmpty()) ++set_from_glyphs;
                    }
    // The figures of a list (digits with grouping commas and a point) need no shaping.
    EXPECT_GE(set_from_glyphs, 2 * 5 * 2 * 3 * 4);
}

// The figures of a list are set one after another into what the last one
// left: a figure still held, or a copy of its glyphs, keeps its own.
TEST(shape_text, a_figure_held_keeps_its_glyphs_while_the_next_are_set) {
    report::font_style font;
    font.family = report::layout{}.font_family;
    font.size = 9;
    struct asked {
        QString text;
        double width;
        report::horizontal_alignment align;
    };
    // Neighbours differ in length, width and mostly in alignment, so glyphs or places overwritten
    // by the next figure cannot match by chance.
    const std::vector<asked> figures = {{QStringLiteral("1,234,567"), 1600, report::horizontal_alignment::right},
                                        {QStringLiteral("7"), 600, report::horizontal_alignment::left},
                                        {QStringLiteral("98,765,432,100"), 1200, report::horizontal_alignment::center},
                                        {QStringLiteral("01-000123"), 2000, report::horizontal_alignment::right},
                                        {QStringLiteral("1.25"), 1400, report::horizontal_alignment::right}};
    std::vector<std::shared_ptr<const report::shaped_text>> held;
    std::vector<QList<QGlyphRun>> copies;  // of figures let go at once
    for (const auto& f : figures) {
        held.push_back(report::shape_text(font, f.text, f.width, false, true, f.align));
        // The test says something only about results set from glyphs; a shaped one would have a
        // layout of its own.
        ASSERT_FALSE(held.back()->figure.isEmpty()) << f.text.toStdString();
        // The shaped text made here is released at the end of this statement, so the storage it
        // used is free for the next figure while the copied runs must stay unchanged.
        copies.push_back(report::glyph_runs(*report::shape_text(font, f.text, f.width, false, true, f.align)));
    }
    // The checks wait until the last figure is set. Inside the loop above they would run before
    // later figures had a chance to disturb the earlier ones.
    for (std::size_t i = 0; i < figures.size(); ++i) {
        const auto& f = figures[i];
        expect_as_shaped(*held[i], font, f.text, f.width, true, f.align);
        const auto expected = by_shaping(font, f.text, f.width, true, f.align);
        const QList<QGlyphRun> want = expected.layout->glyphRuns();
        ASSERT_EQ(copies[i].size(), 1) << f.text.toStdString();
        EXPECT_EQ(copies[i][0].glyphIndexes(), want[0].glyphIndexes()) << f.text.toStdString();
        EXPECT_EQ(copies[i][0].positions(), want[0].positions()) << f.text.toStdString();
    }
}

TEST(shape_text, what_is_no_plain_figure_is_shaped) {
    report::font_style font;
    font.family = report::layout{}.font_family;
    font.size = 9;
    // A comma needs digits after it, so "1,,2" and "1," fail. A leading minus, a letter, a blank,
    // a percent sign and Persian digits are refused too, though a hyphen between digits, as in
    // "01-000123", is taken.
    for (const QString& text : {QStringLiteral("-5"), QStringLiteral("1,,2"), QStringLiteral("12a"),
                                QStringLiteral("1 2"), QStringLiteral("۱۲۳"), QStringLiteral("5%"), QStringLiteral("1,")}) {
        EXPECT_FALSE(report::plain_figure(text)) << text.toStdString();
        const auto shaped = report::shape_text(font, text, 1000, false, true, report::horizontal_alignment::right);
        EXPECT_TRUE(shaped->figure.isEmpty()) << text.toStdString();
        // With no figure set, the glyph runs are those of the text's own layout.
        EXPECT_EQ(report::glyph_runs(*shaped), shaped->layout.glyphRuns()) << text.toStdString();
    }
    // A figure that may wrap is laid out in lines as any text.
    const auto wrapped = report::shape_text(font, QStringLiteral("1,234,567,890"), 100, true, true,
                                            report::horizontal_alignment::right);
    // The text itself is a plain figure; the request to wrap alone sends it through the layout,
    // and at width 100 it breaks into several lines.
    EXPECT_TRUE(wrapped->figure.isEmpty());
    EXPECT_GT(wrapped->lines.size(), 1u);
}

}  // namespace figures
