/*
 * Exercises the person search at two levels: the finder functions called directly on the database,
 * and the card's search panel, list grid and bulk buttons. The direct tests search kind 2 in
 * company 1 and compare rows, because a list read in pieces must equal the list read at once. The
 * card tests put persons in, press m_calc to fill SSDBGrid3 and then act on that list. Questions
 * take their answers from said.answers in order, and once those are used up a question counts as
 * answered yes.
 */
#include "support/error_log.h"
#include "partners/finder/finder_panel.h"
#include "partners/finder/person_search.h"
#include "person_card_fixture.h"
#include "partners/person/card_parts.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "startup/error_report.h"
#include "startup/forms/dialogs.h"

#include <QFile>
#include <QProgressBar>

namespace partners_testing {
namespace {

namespace finder = partners::finder;

class partners_person_finder : public partners_person_card {
protected:
    // The codes the search lists, in list order.
    QStringList found(const finder::person_criteria& c, const QStringList& names = {}) {
        QStringList codes;
        const int serial = column(QStringLiteral("serial"));
        for (const QStringList& row : finder::find_persons(conn(), c, 2, names, 1))
            codes << row[serial];
        return codes;
    }
    static int column(const QString& name) {
        // Gives a column's cell position in a row read with the default fields; the index columns
        // follow after these. An unknown name gives -1, which is no valid cell, so callers pass
        // names that are in list_columns.
        const auto& columns = finder::list_columns();
        for (std::size_t i = 0; i < columns.size(); ++i)
            if (columns[i].column == name)
                return static_cast<int>(i);
        return -1;
    }
    void add_index(const QString& code, const QString& name, const QString& value) {
        conn().exec(QStringLiteral("INSERT INTO file_shakhes (person, shakhes, description, company) VALUES (?, ?, ?, 1)"),
                    {code, name, value});
    }
    // A card open on a list of the three given persons.
    std::unique_ptr<FILE_unreal> card_with_list(const QStringList& codes) {
        // The persons go in before the card opens, which then shows the last of them: 00006 out of
        // 00002, 00004 and 00006. The empty panel lists all persons of kind 2 in the company, so
        // the list equals the given codes only if a test has added no others of that kind.
        for (const QString& c : codes)
            add_person(c, 2, QStringLiteral("شركت ") + c);
        auto f = open();
        activate(f.get());
        f->SSPanel5->m_calc->click();
        return f;
    }
};

TEST_F(partners_person_finder, no_criterion_lists_the_companys_legal_persons_in_code_order) {
    // Added out of order, so the order of the result is the search's own. 00001 is of kind 1 and
    // 00003 belongs to company 2, and neither may appear.
    for (const char* code : {"00009", "00002", "00005"})
        add_person(QString::fromLatin1(code));
    add_person(QStringLiteral("00001"), 1);
    conn().exec(QStringLiteral("INSERT INTO file_person (serial, no_person, company, family) VALUES ('00003', 2, 2, 'x')"));
    EXPECT_EQ(found({}), (QStringList{QStringLiteral("00002"), QStringLiteral("00005"), QStringLiteral("00009")}));
}

TEST_F(partners_person_finder, typed_names_are_searched_as_typed) {
    add_person(QStringLiteral("00001"), 2, QStringLiteral("O'Brien"));
    add_person(QStringLiteral("00002"), 2, QStringLiteral("سهم 50%"));
    add_person(QStringLiteral("00003"), 2, QStringLiteral("سهم 500"));
    add_person(QStringLiteral("00004"), 2, QStringLiteral("a_b"));
    add_person(QStringLiteral("00005"), 2, QStringLiteral("axb"));
    struct typed {
        const char* name;
        QStringList codes;
    };
    // The typed text is looked for anywhere in the family name, with quote, percent and underscore
    // taken as plain characters. As wildcards they would find too much: 50% would also list 00003,
    // whose name ends in 500, and a_b would also list 00005, named axb. Blanks around the text are
    // dropped, as in the second case.
    const typed cases[] = {
        {"'Bri", {QStringLiteral("00001")}},
        {" 50% ", {QStringLiteral("00002")}},
        {"سهم 50", {QStringLiteral("00002"), QStringLiteral("00003")}},
        {"a_b", {QStringLiteral("00004")}},
    };
    for (const typed& t : cases) {
        finder::person_criteria c;
        c.family = QString::fromUtf8(t.name);
        EXPECT_EQ(found(c), t.codes) << t.name;
    }
}

TEST_F(partners_person_finder, index_values_compare_as_text_within_their_range) {
    const char* values[] = {"2", "10", "5", "7"};
    int n = 0;
    for (const char* v : values) {
        // The counter goes up before it is used, so 00001 has the value 2, 00002 has 10, 00003 has
        // 5 and 00004 has 7. As text these sort 10, 2, 5, 7, and the expected lists follow from
        // that order.
        const QString code = QStringLiteral("0000") + QString::number(++n);
        add_person(code);
        add_index(code, QStringLiteral("رتبه"), QString::fromLatin1(v));
    }
    add_person(QStringLiteral("00009"));
    add_index(QStringLiteral("00009"), QStringLiteral("ديگر"), QStringLiteral("5"));
    struct range {
        const char *name, *from, *to;
        QStringList codes;
    };
    const QString p1 = QStringLiteral("00001"), p2 = QStringLiteral("00002"), p3 = QStringLiteral("00003"),
                  p4 = QStringLiteral("00004"), p9 = QStringLiteral("00009");
    const range cases[] = {
        {"رتبه", "2", "10", {}},             // "10" sorts before "2"
        {"رتبه", "5", "", {p3, p4}},         // only the lower bound
        {"رتبه", "", "2", {p1, p2}},         // only the upper bound
        {"رتبه", "5", "5", {p3}},            // equal bounds: equality
        {"", "5", "5", {p1, p2, p3, p4, p9}},  // no index name: no condition
    };
    for (const range& r : cases) {
        finder::person_criteria c;
        c.index1 = {QString::fromUtf8(r.name), QString::fromLatin1(r.from), QString::fromLatin1(r.to)};
        EXPECT_EQ(found(c), r.codes) << r.from << " " << r.to;
    }
}

TEST_F(partners_person_finder, the_list_computes_fax_phone_lines_and_index_columns) {
    add_person(QStringLiteral("00001"));
    add_person(QStringLiteral("00002"));
    conn().exec(QStringLiteral("UPDATE file_person SET fax1 = '021', fax2 = '555' WHERE serial = '00002'"));
    conn().exec(QStringLiteral("INSERT INTO file_person_tel (serial, tel, mahal, company, radif) VALUES "
                               "('00001', '111', 'دفتر', 1, 0), ('00001', '333', 'انبار', 1, 2), "
                               "('00001', '999', NULL, 1, 3), ('00001', '444', 'x', 2, 1)"));
    add_index(QStringLiteral("00002"), QStringLiteral("رتبه"), QStringLiteral("يك"));
    add_index(QStringLiteral("00002"), QStringLiteral("درجه"), QStringLiteral("الف"));
    // The second index name is empty and the third has blanks around it. The empty name still
    // takes a cell, so the values land in the first and third cells after the fixed columns and
    // nothing shifts.
    const auto rows = finder::find_persons(conn(), {}, 2, {QStringLiteral("درجه"), QString(), QStringLiteral(" رتبه ")}, 1);
    ASSERT_EQ(rows.size(), 2u);
    const int tel = column(QStringLiteral("tel")), fax = column(QStringLiteral("fax"));
    const int shakhes1 = static_cast<int>(finder::list_columns().size());
    // The cells are shown as stored: the first line keeps its leading blank.
    EXPECT_EQ(rows[0][tel], QStringLiteral(" 111 دفتر \r\r 333 انبار \r\r"));
    EXPECT_EQ(rows[1][tel], QStringLiteral("\r\r\r\r"));
    // The fax cell joins three places with two dashes and keeps the empty ones, so 021 and 555
    // give 021-555- with nothing after the last dash.
    EXPECT_EQ(rows[0][fax], QStringLiteral("--"));
    EXPECT_EQ(rows[1][fax], QStringLiteral("021-555-"));
    EXPECT_EQ(rows[1].mid(shakhes1, 3), (QStringList{QStringLiteral("الف"), QString(), QStringLiteral("يك")}));
    EXPECT_EQ(rows[0][shakhes1], QString());

    // As stored, the first line keeps its leading blank.
    const finder::bound_statement s = finder::person_search({}, 2, {}, 1);
    const db::row_set r = conn().query(s.sql, s.values);
    ASSERT_EQ(r.record_count(), 2);
    EXPECT_EQ(r.rows()[0][r.column_index(QStringLiteral("tel"))].toString(),
              QStringLiteral(" 111 دفتر \r\r 333 انبار \r\r"));
}

// Each back end's form of the search gives the same rows, whichever runs
// them: several rows of one phone line or index value (the largest is
// taken), lines without a number or place, persons without any, a person
// stored twice, another company's rows, index names left empty, and pages.
TEST_F(partners_person_finder, the_forms_of_the_search_give_the_same_rows) {
    for (const char* code : {"00001", "00002", "00003", "00004", "00002"})
        add_person(QString::fromLatin1(code));
    add_person(QStringLiteral("00005"), 1);
    conn().exec(QStringLiteral("INSERT INTO file_person_tel (serial, tel, mahal, company, radif) VALUES "
                               "('00001', '111', 'a', 1, 0), ('00001', '222', 'b', 1, 0), ('00001', NULL, 'c', 1, 1), "
                               "('00001', '333', NULL, 1, 4), ('00002', '444', 'd', 1, 3), ('00003', '555', 'e', 2, 0), "
                               "('00005', '666', 'f', 1, 0)"));
    add_index(QStringLiteral("00001"), QStringLiteral("رتبه"), QStringLiteral("1"));
    add_index(QStringLiteral("00001"), QStringLiteral("رتبه"), QStringLiteral("2"));
    add_index(QStringLiteral("00003"), QStringLiteral("درجه"), QStringLiteral("ب"));
    add_index(QStringLiteral("00004"), QStringLiteral("رتبه"), QStringLiteral("3"));
    const QStringList names{QStringLiteral("رتبه"), QString(), QStringLiteral(" درجه ")};
    finder::person_criteria one;
    one.index1 = {QStringLiteral("رتبه"), QStringLiteral("1"), QStringLiteral("3")};
    struct search {
        finder::person_criteria criteria;
        finder::search_page page;
    };
    // A page is the code to go on after and a limit; an empty code means the start and 0 means no
    // limit. In order: the whole list, its first two rows, everything after 00001, one row after
    // 00002, and the search narrowed by index. The person stored twice lies at two of these
    // borders.
    const search cases[] = {
        {{}, {}}, {{}, {QString(), 2}}, {{}, {QStringLiteral("00001"), 0}}, {{}, {QStringLiteral("00002"), 1}}, {one, {}},
    };
    for (const search& c : cases) {
        std::vector<std::vector<QVariantList>> listed;
        // The form only selects the wording of the statement, and both wordings run on the same
        // connection. Each form therefore has to stay valid on whichever back end the tests use.
        for (db::backend form : {db::backend::sqlite, db::backend::postgres}) {
            const finder::bound_statement s = finder::person_search(c.criteria, 2, names, 1, c.page, form);
            listed.push_back(conn().query(s.sql, s.values).rows());
        }
        // Two empty results would also be equal, so an empty one is ruled out first.
        EXPECT_FALSE(listed[0].empty()) << c.page.after.toStdString() << " " << c.page.limit;
        EXPECT_EQ(listed[0], listed[1]) << c.page.after.toStdString() << " " << c.page.limit;
    }
}

TEST_F(partners_person_finder, a_list_read_in_two_steps_is_the_whole_list) {
    // Codes stored with a trailing blank: the rest goes on after the stored
    // code, so no person is listed twice or left out.
    for (const char* code : {"00007", "00001 ", "00004", "00002", "00009 ", "00003"})
        add_person(QString::fromLatin1(code));
    add_person(QStringLiteral("00005"), 1);
    conn().exec(QStringLiteral("INSERT INTO file_person_tel (serial, tel, mahal, company, radif) VALUES ('00004', '44', 'x', 1, 1)"));
    add_index(QStringLiteral("00009 "), QStringLiteral("رتبه"), QStringLiteral("يك"));
    const QStringList fields = finder::list_fields({{QStringLiteral("سريال"), QStringLiteral("serial")},
                                                    {QStringLiteral("تلفن"), QStringLiteral("tel")}});
    const QStringList names{QStringLiteral("رتبه")};
    const std::vector<QStringList> whole = finder::find_persons(conn(), {}, 2, names, 1, fields);
    ASSERT_EQ(whole.size(), 6u);
    // Sorted, the list is 00001, 00002, 00003, 00004, 00007, 00009, so row 3 is 00004 and row 5 is
    // 00009. Cell 1 is the phone field and cell 2 the first index value.
    EXPECT_EQ(whole[3][1], QStringLiteral("\r 44 x \r\r\r"));
    EXPECT_EQ(whole[5][2], QStringLiteral("يك"));
    struct paging {
        int page;
        std::size_t first;  // rows handed over first; 0: none
    };
    // With six persons, pages of 2 and 5 hand over that many rows first, and so does a page of 6,
    // which the list just fills. A page of 7 is not filled and 0 asks for no page, so first stays
    // empty. In each case the returned rows are the whole list, not only the remainder.
    for (const paging& t : {paging{2, 2}, paging{5, 5}, paging{6, 6}, paging{7, 0}, paging{0, 0}}) {
        std::vector<QStringList> first;
        const std::vector<QStringList> rows =
            finder::find_persons(conn(), {}, 2, names, 1, fields, t.page, [&](const std::vector<QStringList>& r) { first = r; });
        EXPECT_EQ(rows, whole) << t.page;
        EXPECT_EQ(first.size(), t.first) << t.page;
        EXPECT_TRUE(std::equal(first.begin(), first.end(), whole.begin())) << t.page;
    }
}

TEST_F(partners_person_finder, the_rest_read_in_pages_is_the_rest_of_the_whole_list) {
    // Codes stored with a trailing blank, a person of the other kind and
    // one of another company among them, phone lines and index values of
    // another company's person under a listed code, a person with neither.
    for (const char* code : {"00007", "00001 ", "00004", "00002", "00009 ", "00003", "00008"})
        add_person(QString::fromLatin1(code));
    add_person(QStringLiteral("00005"), 1);
    conn().exec(QStringLiteral("INSERT INTO file_person (serial, no_person, company, family) VALUES ('00006', 2, 2, 'x')"));
    conn().exec(QStringLiteral("UPDATE file_person SET tabag = 'الف' WHERE serial IN ('00002', '00004', '00009 ')"));
    conn().exec(QStringLiteral("INSERT INTO file_person_tel (serial, tel, mahal, company, radif) VALUES "
                               "('00004', '44', 'x', 1, 1), ('00004', '45', NULL, 1, 2), ('00009 ', '99', 'y', 1, 0), "
                               "('00003', '33', 'z', 2, 0), ('00006', '66', 'w', 2, 0), ('00005', '55', 'v', 1, 0)"));
    add_index(QStringLiteral("00009 "), QStringLiteral("رتبه"), QStringLiteral("يك"));
    add_index(QStringLiteral("00004"), QStringLiteral("درجه"), QStringLiteral("ب"));
    add_index(QStringLiteral("00007"), QStringLiteral("رتبه"), QStringLiteral("دو"));
    conn().exec(QStringLiteral("INSERT INTO file_shakhes (person, shakhes, description, company) VALUES "
                               "('00003', 'رتبه', 'سه', 2)"));
    const QStringList fields = finder::list_fields({{QStringLiteral("سريال"), QStringLiteral("serial")},
                                                    {QStringLiteral("تلفن"), QStringLiteral("tel")},
                                                    {QStringLiteral("فاکس"), QStringLiteral("fax")}});
    struct reading {
        const char* what;
        finder::person_criteria criteria;
        QStringList names;
    };
    finder::person_criteria narrowed;
    narrowed.tabag = QStringLiteral("الف");
    const reading readings[] = {
        {"whole kind", {}, {QStringLiteral("رتبه"), QString(), QStringLiteral(" درجه ")}},
        {"whole kind, no index named", {}, {}},
        {"narrowed", narrowed, {QStringLiteral("رتبه"), QStringLiteral("درجه")}},
    };
    for (const reading& r : readings) {
        const std::vector<QStringList> whole = finder::find_persons(conn(), r.criteria, 2, r.names, 1, fields);
        for (int first : {1, 2}) {
            // The reading goes on after the code exactly as stored. The first row's code is 00001
            // with a trailing blank; a trimmed code could sort before it, and that row would then
            // come a second time.
            const QString after = whole[static_cast<std::size_t>(first - 1)][0];
            for (int page : {1, 2, 3, 100}) {
                std::vector<QStringList> rest;
                std::vector<int> totals;
                finder::read_rest(conn(), r.criteria, 2, r.names, 1, fields, after, page,
                                  [&](std::vector<QStringList>&& rows, int total) {
                                      EXPECT_LE(static_cast<int>(rows.size()), page) << r.what;
                                      rest.insert(rest.end(), rows.begin(), rows.end());
                                      // The total handed over with each page is the size of the
                                      // whole list, including the rows shown before, not the size
                                      // of the rest: 7 for the whole kind, 3 for the narrowed
                                      // search.
                                      totals.push_back(total);
                                      return true;
                                  });
                EXPECT_EQ(rest, std::vector<QStringList>(whole.begin() + first, whole.end()))
                    << r.what << " after " << first << ", pages of " << page;
                EXPECT_TRUE(std::all_of(totals.begin(), totals.end(),
                                        [&](int t) { return t == static_cast<int>(whole.size()); }))
                    << r.what;
            }
        }
        // Refused after its first page, the reading hands over no other.
        int pages = 0;
        // The callback's result decides whether the reading goes on. With pages of one row, the
        // first call returns true and the second returns false, so a reading that ignored the
        // answer would count beyond 2 wherever more rows are left.
        finder::read_rest(conn(), r.criteria, 2, r.names, 1, fields, whole.front()[0], 1,
                          [&](std::vector<QStringList>&&, int) { return ++pages < 2; });
        EXPECT_EQ(pages, 2) << r.what;
    }
    // The whole kind's rest shows the lines and values of its own persons.
    const std::vector<QStringList> whole =
        finder::find_persons(conn(), {}, 2, {QStringLiteral("رتبه"), QStringLiteral("درجه")}, 1, fields);
    ASSERT_EQ(whole.size(), 7u);
    EXPECT_EQ(whole[3], (QStringList{QStringLiteral("00004"), QStringLiteral("\r 44 x \r\r\r"), QStringLiteral("--"),
                                     QString(), QStringLiteral("ب")}
                         << QStringList(28)));
}

TEST_F(partners_person_finder, criteria_of_the_panel_narrow_the_list) {
    add_person(QStringLiteral("00001"));
    add_person(QStringLiteral("00002"));
    add_person(QStringLiteral("00003"));
    conn().exec(QStringLiteral("UPDATE file_person SET fax2 = '555', mobile = '0912', active = 0, person_sale = '00009', "
                               "\"date\" = '1403/05/01' WHERE serial = '00002'"));
    conn().exec(QStringLiteral("INSERT INTO file_person_member (serial, radif, company, name, family) VALUES "
                               "('00003', 1, 1, 'حسن', 'احمدي')"));
    conn().exec(QStringLiteral("INSERT INTO file_person_tel (serial, tel, mahal, company, radif) VALUES ('00001', '777', 'x', 1, 0)"));
    conn().exec(QStringLiteral("INSERT INTO file_person_part (serial, part, company) VALUES ('00003', 'P1', 1)"));
    conn().exec(QStringLiteral("INSERT INTO file_collection (serial, name, person, no_person, company, radif) VALUES "
                               "(4, 'c', '00001', 2, 1, 1), (4, 'c', '00003', 2, 1, 2)"));
    using C = finder::person_criteria;
    struct one {
        const char* what;
        std::function<void(C&)> set;
        QStringList codes;
    };
    const QString p1 = QStringLiteral("00001"), p2 = QStringLiteral("00002"), p3 = QStringLiteral("00003");
    // The member text matches in the middle of a family name, and the phone is compared without
    // its blanks. 00002, dated 1403/05/01, is found from 1403/01/01 on; up to that day the list is
    // empty, so 00001 and 00003 fall on neither side of a date bound. Two criteria must both hold:
    // collection 4 has 00001 and 00003, and the phone 777 leaves only 00001.
    const one cases[] = {
        {"has fax", [](C& c) { c.has_fax = true; }, {p2}},
        {"no fax", [](C& c) { c.no_fax = true; }, {p1, p3}},
        {"has mobile", [](C& c) { c.has_mobile = true; }, {p2}},
        {"inactive", [](C& c) { c.only_inactive = true; }, {p2}},
        {"active", [](C& c) { c.only_active = true; }, {p1, p3}},
        {"member", [](C& c) { c.nafar = QStringLiteral("حمد"); }, {p3}},
        {"phone", [](C& c) { c.tel = QStringLiteral(" 777 "); }, {p1}},
        {"product", [](C& c) { c.part = QStringLiteral("P1"); }, {p3}},
        {"agent", [](C& c) { c.sale_agent = QStringLiteral("00009"); }, {p2}},
        {"from date", [](C& c) { c.date_from = QStringLiteral("1403/01/01"); }, {p2}},
        {"to date", [](C& c) { c.date_to = QStringLiteral("1403/01/01"); }, {}},
        {"collection", [](C& c) { c.collection = QStringLiteral("4"); }, {p1, p3}},
        {"two criteria", [](C& c) { c.collection = QStringLiteral("4"); c.tel = QStringLiteral("777"); }, {p1}},
    };
    for (const one& o : cases) {
        C c;
        o.set(c);
        EXPECT_EQ(found(c), o.codes) << o.what;
    }
}

TEST_F(partners_person_finder, the_panel_pairs_and_range_buttons_by_keyboard_and_mouse) {
    auto f = open();
    finder::finder_panel& p = *f->SSPanel5;
    f->show();
    f->SSTab1->setCurrentIndex(1);
    // Checking one box clears the other, so the second key leaves only_fax as the one checked. The
    // boxes are no strict either-or: both can be clear.
    QTest::keyClick(p.notonly_fax, Qt::Key_Space);
    QTest::keyClick(p.only_fax, Qt::Key_Space);
    EXPECT_TRUE(p.only_fax->isChecked());
    EXPECT_FALSE(p.notonly_fax->isChecked());
    // Unchecking leaves the partner as it is.
    QTest::keyClick(p.only_fax, Qt::Key_Space);
    EXPECT_FALSE(p.only_fax->isChecked());
    EXPECT_FALSE(p.notonly_fax->isChecked());
    QTest::keyClick(p.m_active, Qt::Key_Space);
    QTest::keyClick(p.m_unactive, Qt::Key_Space);
    EXPECT_FALSE(p.m_active->isChecked());

    // Each button copies the lower bound into the upper one, so the 5 goes from m_shakhes1 to
    // m_shakhes2. An empty lower bound is copied too, which wipes the 9 in m_shakhes4.
    QTest::keyClicks(p.m_shakhes1, QStringLiteral("5"));
    QTest::mouseClick(p.SSCommand11, Qt::LeftButton);
    EXPECT_EQ(p.m_shakhes2->text(), QStringLiteral("5"));
    p.m_shakhes3->clear();
    p.m_shakhes4->setText(QStringLiteral("9"));
    QTest::mouseClick(p.SSCommand10, Qt::LeftButton);
    EXPECT_EQ(p.m_shakhes4->text(), QString());
    // The last key on this pair went to m_unactive and cleared m_active, and criteria() reports
    // that state as only_active. The names of the boxes and of the criterion run opposite ways, so
    // rely on the value checked here.
    EXPECT_TRUE(p.criteria().only_active);
}

TEST_F(partners_person_finder, the_search_button_fills_the_list_and_clear_empties_it) {
    add_person(QStringLiteral("00001"), 2, QStringLiteral("الف"));
    add_person(QStringLiteral("00002"), 2, QStringLiteral("ب"));
    auto f = open();
    activate(f.get());
    f->SSPanel5->m_family->setText(QStringLiteral("ب"));
    QTest::keyClick(f->SSPanel5->m_calc, Qt::Key_Space);
    ASSERT_EQ(f->SSDBGrid3->data_row_count(), 1);
    EXPECT_EQ(f->SSDBGrid3->cell(0, f->SSDBGrid3->column_of(QStringLiteral("serial"))), QStringLiteral("00002"));

    // Set to the opposite of what m_undo leaves, so the checks below see a real change. Besides
    // the panel and the list, the button also puts the card's own boxes back, tabag on and city
    // off.
    f->city->setChecked(true);
    f->tabag->setChecked(false);
    f->SSPanel5->notonly_mail->setChecked(true);
    QTest::keyClick(f->SSPanel5->m_undo, Qt::Key_Space);
    EXPECT_EQ(f->SSDBGrid3->data_row_count(), 0);
    EXPECT_EQ(f->SSPanel5->m_family->text(), QString());
    EXPECT_FALSE(f->SSPanel5->notonly_mail->isChecked());
    EXPECT_EQ(f->SSPanel5->mdate1->date_text(), calendar::empty_date);
    EXPECT_TRUE(f->tabag->isChecked());
    EXPECT_FALSE(f->city->isChecked());
    EXPECT_TRUE(said.errors.isEmpty()) << said.errors.join(u'\n').toStdString();
}

TEST_F(partners_person_finder, the_tabs_follow_the_list_and_a_new_person_keeps_the_card_tab) {
    auto f = card_with_list({QStringLiteral("00002"), QStringLiteral("00004"), QStringLiteral("00006")});
    ASSERT_EQ(f->SSDBGrid3->data_row_count(), 3);
    ASSERT_EQ(f->loaded_serial(), QStringLiteral("00006"));
    const int serial = f->SSDBGrid3->column_of(QStringLiteral("serial"));
    // The search shows the list tab on its first row; the list tab chosen
    // again moves to the card's person; the card tab loads the list's row.
    EXPECT_EQ(f->SSTab1->currentIndex(), 2);
    EXPECT_EQ(f->SSDBGrid3->currentRow(), 0);
    f->SSTab1->setCurrentIndex(1);
    f->SSTab1->setCurrentIndex(2);
    EXPECT_EQ(f->SSDBGrid3->currentRow(), 2);
    f->SSDBGrid3->setCurrentCell(1, serial);
    f->SSTab1->setCurrentIndex(0);
    EXPECT_EQ(f->loaded_serial(), QStringLiteral("00004"));
    // A person not in the list: searching backward the list stays on its
    // first row, forward on its last.
    add_person(QStringLiteral("00001"));
    add_person(QStringLiteral("00009"));
    const std::pair<const char*, int> cases[] = {{"00001", 0}, {"00009", 2}};
    for (const auto& [code, row] : cases) {
        ASSERT_TRUE(f->copy_to_mem(QString::fromLatin1(code)));
        // Starting from the middle row, both results need a move. The list is lined up with the
        // card when tab 2 is entered, so the second round, which begins on tab 2, has to leave it
        // first.
        f->SSDBGrid3->setCurrentCell(1, serial);
        f->SSTab1->setCurrentIndex(1);
        f->SSTab1->setCurrentIndex(2);
        EXPECT_EQ(f->SSDBGrid3->currentRow(), row) << code;
    }

    f->m_append->click();
    ASSERT_TRUE(f->is_new());
    // While a new person is being entered, choosing tab 2 or 3 leads back to tab 0.
    f->SSTab1->setCurrentIndex(2);
    EXPECT_EQ(f->SSTab1->currentIndex(), 0);
    f->SSTab1->setCurrentIndex(3);
    EXPECT_EQ(f->SSTab1->currentIndex(), 0);
}

TEST_F(partners_person_finder, the_list_becomes_one_new_collection) {
    // The new number is one above the highest in the card's own company: 6 gives 7. The 9 belongs
    // to company 2 and must not count, or the collection would become 10.
    conn().exec(QStringLiteral("INSERT INTO file_collection (serial, name, person, no_person, company, radif) VALUES "
                               "(6, 'c', '00001', 2, 1, 1), (9, 'c', '00001', 2, 2, 1)"));
    auto f = card_with_list({QStringLiteral("00003"), QStringLiteral("00001"), QStringLiteral("00002")});
    said.clear();
    said.answers = {false};
    f->SSPanel5->sendto->click();
    EXPECT_EQ(said.questions, (QStringList{collection_question + cr2 + collection_question_more}));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM file_collection")), 2);

    // The refusal used up the one prepared answer, so this question is answered yes. The persons
    // were added as 00003, 00001, 00002, but the new lines follow the list, which is in code
    // order, and their radif starts at 1.
    QTest::keyClick(f->SSPanel5->sendto, Qt::Key_Space);
    const db::row_set r = conn().query(QStringLiteral(
        "SELECT serial, name, person, no_person, radif, attach FROM file_collection WHERE serial = 7 AND company = 1 ORDER BY radif"));
    ASSERT_EQ(r.record_count(), 3);
    const char* codes[] = {"00001", "00002", "00003"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(r.rows()[i][1].toString(), finder::collection_name);
        EXPECT_EQ(r.rows()[i][2].toString(), QString::fromLatin1(codes[i]));
        EXPECT_EQ(r.rows()[i][3].toInt(), 2);
        EXPECT_EQ(r.rows()[i][4].toInt(), i + 1);
    }
    EXPECT_EQ(said.short_notices, (QStringList{saved_notice}));
    // One log row for the whole collection, not one for each of its three lines, and none for the
    // press that was refused.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM carbar_control")), 1);
    // The collection is offered to the next search.
    const auto offered = finder::person_collections(conn(), 1);
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_EQ(offered[1], (QStringList{QStringLiteral("7"), finder::collection_name}));
}

TEST_F(partners_person_finder, the_agent_is_written_on_every_listed_person_after_both_questions) {
    conn().exec(QStringLiteral("INSERT INTO sale_visitor (no_sanad, person, company) VALUES (1, '00009', 1)"));
    add_person(QStringLiteral("00009"), 1, QStringLiteral("رضايي"));
    auto f = open();
    activate(f.get());
    // No search has been run, so the button stops at the empty list. Once the list is filled, the
    // missing agent is what it reports.
    f->m_update1->click();
    EXPECT_EQ(said.notices, (QStringList{no_persons_listed}));

    add_person(QStringLiteral("00001"));
    add_person(QStringLiteral("00002"));
    f->SSPanel5->m_calc->click();
    ASSERT_EQ(f->SSDBGrid3->data_row_count(), 2);
    said.clear();
    f->m_update1->click();
    EXPECT_EQ(said.notices, (QStringList{no_agent_chosen}));

    f->person_sale_list2->refill();
    ASSERT_EQ(f->person_sale_list2->row_count(), 1);
    f->person_sale_list2->setCurrentIndex(0);
    said.clear();
    said.answers = {true, false};
    f->m_update1->click();
    EXPECT_EQ(said.questions.size(), 2);
    EXPECT_EQ(said.questions.value(1), agent_question_again + cr2 + sure_question);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM file_person WHERE person_sale = '00009'")), 0);

    // A failure after the first rows leaves every person as it was.
    conn().exec_direct(QStringLiteral("DROP TABLE carbar_control"));
    said.clear();
    f->m_update1->click();
    EXPECT_EQ(said.errors.size(), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM file_person WHERE person_sale = '00009'")), 0);
}

// A trigger refuses the agent change: the shared error report (its notice
// and Error.txt) gives the number, source and the server's own message, and
// no text of the statement; every partner keeps its agent.
TEST_F(partners_person_finder, a_refused_agent_change_is_reported_without_the_statement) {
    conn().exec(QStringLiteral("INSERT INTO sale_visitor (no_sanad, person, company) VALUES (1, '00009', 1)"));
    add_person(QStringLiteral("00009"), 1, QStringLiteral("رضايي"));
    auto f = card_with_list({QStringLiteral("00001"), QStringLiteral("00002")});
    // The trigger is created after the card is open and its list filled, so it meets only the
    // agent change. PostgreSQL needs a separate function for it, while SQLite keeps the body in
    // the trigger; both raise the same message.
    if (conn().kind() == db::backend::postgres) {
        conn().exec_direct(QStringLiteral("CREATE FUNCTION refuse_agent() RETURNS trigger LANGUAGE plpgsql AS "
                                          "$$ BEGIN RAISE EXCEPTION 'agent change refused'; END $$"));
        conn().exec_direct(QStringLiteral("CREATE TRIGGER refuse_agent BEFORE UPDATE ON file_person FOR EACH ROW "
                                          "EXECUTE FUNCTION refuse_agent()"));
    } else {
        conn().exec_direct(QStringLiteral("CREATE TRIGGER refuse_agent BEFORE UPDATE ON file_person "
                                          "BEGIN SELECT RAISE(ABORT, 'agent change refused'); END"));
    }
    f->person_sale_list2->refill();
    f->person_sale_list2->setCurrentIndex(0);
    said.clear();
    QTest::mouseClick(f->m_update1, Qt::LeftButton);
    ASSERT_EQ(said.raised.size(), 1u);
    // The report's notice as the notice box would receive it.
    QString boxed;
    // The hook is shared state and the lambda refers to the local boxed, so the usual hook is put
    // back right after the report. Otherwise a later notice would write to a variable that is
    // gone.
    startup::set_notice_hook([&boxed](const QString& text) { boxed = text; });
    const QString notice = startup::report_error(said.raised.front());
    startup::set_notice_hook(startup::show_msg_box);
    EXPECT_EQ(boxed, notice);
    ASSERT_TRUE(QFile::exists(startup::error_file_path()));
    const QString written = test_support::error_log_text();
    // The server's words are in the error log only.
    EXPECT_TRUE(written.contains(QStringLiteral("agent change refused"))) << written.toStdString();
    EXPECT_FALSE(notice.contains(QStringLiteral("agent change refused"))) << notice.toStdString();
    for (const QString& shown : {notice, written}) {
        EXPECT_TRUE(shown.contains(said.raised.front().number)) << shown.toStdString();
        // The trigger is called refuse_agent while its message reads agent change refused, so the
        // name can be searched for without hitting the message, which the log does contain. The
        // question mark is the placeholder of a bound value.
        for (const char* piece : {"UPDATE", "file_person", "person_sale", "refuse_agent", "?"})
            EXPECT_FALSE(shown.contains(QLatin1String(piece), Qt::CaseInsensitive)) << piece << ": " << shown.toStdString();
    }
    EXPECT_TRUE(notice.startsWith(startup::error_sentence));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM file_person WHERE person_sale = '00009'")), 0);
}

TEST_F(partners_person_finder, the_agent_button_records_and_stamps) {
    conn().exec(QStringLiteral("INSERT INTO sale_visitor (no_sanad, person, company) VALUES (1, '00009', 1)"));
    add_person(QStringLiteral("00009"), 1, QStringLiteral("رضايي"));
    auto f = card_with_list({QStringLiteral("00001"), QStringLiteral("00002"), QStringLiteral("00003")});
    f->person_sale_list2->refill();
    f->person_sale_list2->setCurrentIndex(0);
    said.clear();
    QTest::mouseClick(f->m_update1, Qt::LeftButton);
    EXPECT_EQ(said.questions, (QStringList{agent_question + cr2 + sure_question, agent_question_again + cr2 + sure_question}));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM file_person WHERE person_sale = '00009' AND no_person = 2")), 3);
    EXPECT_EQ(said.short_notices, (QStringList{recorded_notice}));
    // Three persons are changed, but the action leaves a single log row and a single tables_status
    // row for file_person.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM carbar_control")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tables_status WHERE table_name = 'file_person'")), 1);
}


// A long search: the first page at once on the list tab, the rest read in
// the background while the card answers keys, with its bar and cancel; the
// bulk actions wait for the whole list; a cancel or a new search stops the
// old reading, and nothing of it arrives afterwards.
TEST_F(partners_person_finder, a_long_list_fills_in_the_background_and_a_cancel_or_new_search_stops_it) {
    // The size follows list_fill_page, so the list is longer than two background pages. The codes
    // expected after the second search depend on it too: they run from 00007 to 04007 without
    // 05007, so persons must lie between 4007 and 5006, which means a list_fill_page from 1754 to
    // 2253.
    const int persons = 2 * partners::card_parts::list_fill_page + 500;
    {
        db::transaction t(conn());
        db::statement insert(conn(), QStringLiteral("INSERT INTO file_person (serial, no_person, company, family, active) "
                                                    "VALUES (?, 2, 1, ?, 1)"));
        // Codes are padded to five digits, so their text order is their number order. The
        // remainder 7 gives 7, 1007, 2007 and so on another family name, which the second search
        // looks for.
        for (int i = 1; i <= persons; ++i)
            insert.exec({QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')),
                         i % 1000 == 7 ? QStringLiteral("ويژه") : QStringLiteral("شركت")});
        t.commit();
    }
    auto f = open();
    f->show();
    activate(f.get());
    const int serial = f->SSDBGrid3->column_of(QStringLiteral("serial"));
    auto listed = [&] {
        QStringList codes;
        for (int r = 0; r < f->SSDBGrid3->data_row_count(); ++r)
            codes << f->SSDBGrid3->cell(r, serial);
        return codes;
    };
    auto expected = [](int from, int to) {
        QStringList codes;
        for (int i = from; i <= to; ++i)
            codes << QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'));
        return codes;
    };

    f->SSTab1->setCurrentIndex(1);
    QTest::keyClick(f->SSPanel5->m_calc, Qt::Key_Space);
    EXPECT_EQ(f->SSTab1->currentIndex(), 2);
    // Checked straight after the key press, before the test waits for anything: the first page is
    // already in the grid and the rest is still to come.
    EXPECT_EQ(f->SSDBGrid3->data_row_count(), partners::card_parts::first_list_page);
    EXPECT_TRUE(f->list_filling());
    EXPECT_TRUE(f->list_progress->isVisibleTo(f.get()));
    EXPECT_TRUE(f->list_cancel->isVisibleTo(f.get()));
    // The card answers a key while the rest arrives.
    f->SSDBGrid3->setFocus();
    QTest::keyClick(f->SSDBGrid3, Qt::Key_Down);
    EXPECT_EQ(f->SSDBGrid3->currentRow(), 1);
    // The bulk actions say that the list is not all in, and do nothing.
    said.clear();
    f->m_update1->click();
    f->SSPanel5->sendto->click();
    EXPECT_EQ(said.notices, (QStringList{list_filling_notice, list_filling_notice}));
    EXPECT_TRUE(said.questions.isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f->list_filling(); }, 20000));
    EXPECT_EQ(listed(), expected(1, persons));
    EXPECT_FALSE(f->list_progress->isVisibleTo(f.get()));
    // The pages are added without moving the user's row: it is still row 1, where the key put it.
    EXPECT_EQ(f->SSDBGrid3->currentRow(), 1);

    // A cancel keeps what was read and nothing more arrives.
    QTest::keyClick(f->SSPanel5->m_calc, Qt::Key_Space);
    ASSERT_TRUE(f->list_filling());
    QTest::mouseClick(f->list_cancel, Qt::LeftButton);
    EXPECT_FALSE(f->list_filling());
    EXPECT_FALSE(f->list_cancel->isVisibleTo(f.get()));
    // How much was read before the cancel depends on timing, so the count is taken as found. The
    // wait gives a page already on its way time to arrive, and comparing with expected(1, kept)
    // shows that the kept rows have no gap.
    const int kept = f->SSDBGrid3->data_row_count();
    QTest::qWait(300);
    EXPECT_EQ(f->SSDBGrid3->data_row_count(), kept);
    EXPECT_EQ(listed(), expected(1, kept));

    // A new search while the old one reads lists only its own persons.
    f->SSTab1->setCurrentIndex(1);
    QTest::keyClick(f->SSPanel5->m_calc, Qt::Key_Space);
    ASSERT_TRUE(f->list_filling());
    f->SSPanel5->m_family->setText(QStringLiteral("ويژه"));
    QTest::keyClick(f->SSPanel5->m_calc, Qt::Key_Space);
    // The five persons fit the first page, so this search is complete at once. Rows arriving
    // during the wait could only come from the search it replaced.
    EXPECT_FALSE(f->list_filling());
    QTest::qWait(300);
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("00007"), QStringLiteral("01007"), QStringLiteral("02007"),
                                     QStringLiteral("03007"), QStringLiteral("04007")}));

    // Closing the card while it reads stops the reading.
    f->SSPanel5->m_family->clear();
    QTest::keyClick(f->SSPanel5->m_calc, Qt::Key_Space);
    ASSERT_TRUE(f->list_filling());
    // The card is destroyed while a page may still be on its way. The wait processes events, so a
    // late delivery has the chance to show up, and said belongs to the fixture and is still there
    // to record an error.
    f.reset();
    QTest::qWait(50);
    EXPECT_TRUE(said.errors.isEmpty()) << said.errors.join(u'\n').toStdString();
}

}  // namespace
}  // namespace partners_testing
