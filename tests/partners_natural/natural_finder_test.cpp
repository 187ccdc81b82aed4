/*
 * Tests the search panel of the natural person's card at two levels. Some tests click the panel's
 * search button, with its boxes empty or filled, and read the codes back from the card's list;
 * another calls find_persons with criteria built by hand, so a failure there lies in the query and
 * not in the widgets. A legal card is opened beside the natural one where the two must stay
 * independent. Persons are written straight to file_person and must be there before the search
 * runs.
 */
#include "natural_fixture.h"

#include "partners/finder/finder_panel.h"
#include "partners/finder/person_search.h"

#include <QLabel>

using namespace natural_testing;

namespace {

namespace finder = partners::finder;

class natural_finder : public natural_card_test {
protected:
    // The column name is pasted into the statement and only the value and the code are bound, so
    // callers pass fixed names, and date comes with its own double quotes. Rows are matched by
    // code alone, whatever their company.
    void set(const QString& code, const QString& column, const QVariant& value) {
        conn().exec(QStringLiteral("UPDATE file_person SET ") + column + QStringLiteral(" = ? WHERE serial = ?"), {value, code});
    }
    // The codes the card's search button lists, in list order.
    static QStringList listed(FILE_real& f) {
        f.SSPanel5->m_calc->click();
        return f.listed_codes();
    }
    // Finds a caption through the label's buddy link rather than its position. Without a match it
    // returns a text that none of the expected captions has, so the comparison fails with a
    // readable value.
    static QString label_of(const QWidget& f, const QWidget* box) {
        for (QLabel* l : f.findChildren<QLabel*>())
            if (l->buddy() == box)
                return l->text();
        return QStringLiteral("(none)");
    }
};

TEST_F(natural_finder, an_empty_panel_lists_every_natural_person_in_code_order) {
    add_natural(QStringLiteral("00005"), QStringLiteral("علي"), QStringLiteral("احمدي"));
    add_legal(QStringLiteral("00002"), QStringLiteral("شركت"));
    add_natural(QStringLiteral("00001"), QStringLiteral("مريم"), QStringLiteral("رضايي"));
    // Natural by kind but held by company 2, so it must stay out of the list just as the legal
    // 00002 does.
    conn().exec(QStringLiteral("INSERT INTO file_person (serial, no_person, company, family) VALUES ('00003', 1, 2, 'x')"));
    auto f = open_natural();
    activate(f.get());
    EXPECT_EQ(listed(*f), (QStringList{QStringLiteral("00001"), QStringLiteral("00005")}));
    EXPECT_TRUE(said.errors.isEmpty()) << said.errors.join(u'\n').toStdString();
}

TEST_F(natural_finder, the_panel_has_the_natural_criteria_and_none_of_the_organisations) {
    auto f = open_natural();
    const finder::finder_panel& p = *f->SSPanel5;
    EXPECT_EQ(p.kind(), finder::panel_kind::natural);
    // These pointers are needed for the panel's own criteria, so a missing one ends the test here
    // instead of crashing it further down.
    ASSERT_TRUE(p.m_sex && p.m_name && p.m_shoghol);
    EXPECT_EQ(p.m_bakhsh, nullptr);
    EXPECT_EQ(p.m_faliat, nullptr);
    EXPECT_EQ(p.m_nafar, nullptr);
    EXPECT_EQ(p.m_sabat, nullptr);
    for (const char* gone : {"m_bakhsh", "m_faliat", "m_nafar", "m_sabat", "SSCommand11", "SSCommand10"})
        EXPECT_EQ(p.findChild<QWidget*>(QString::fromLatin1(gone)), nullptr) << gone;
    // The members keep the names SSCommand11 and SSCommand10 while the widgets' object names
    // differ, so the lookup by name above finds nothing although both buttons exist.
    EXPECT_EQ(p.SSCommand11->objectName(), QStringLiteral("SSCommand7"));
    EXPECT_EQ(p.SSCommand10->objectName(), QStringLiteral("SSCommand8"));
    EXPECT_EQ(p.m_name->maxLength(), 20);
    EXPECT_EQ(label_of(p, p.m_laghab), QStringLiteral("لقب"));
    EXPECT_EQ(label_of(p, p.m_family), QStringLiteral("فاميلي"));
    EXPECT_EQ(label_of(p, p.m_shenaseh), QStringLiteral("کد ملي"));
    EXPECT_EQ(label_of(p, p.m_shoghol), QStringLiteral("شغل"));
    p.m_sex->showPopup();
    p.m_sex->hidePopup();
    QStringList sexes;
    for (int i = 0; i < p.m_sex->row_count(); ++i)
        sexes << p.m_sex->cell(i, 0);
    EXPECT_EQ(sexes, (QStringList{QStringLiteral("آقاي"), QStringLiteral("خانم")}));

    // The legal card keeps its own panel.
    auto legal = open();
    EXPECT_EQ(legal->SSPanel5->kind(), finder::panel_kind::legal);
    EXPECT_EQ(legal->SSPanel5->m_sex, nullptr);
    EXPECT_NE(legal->SSPanel5->m_bakhsh, nullptr);
    EXPECT_EQ(legal->SSPanel5->SSCommand11->objectName(), QStringLiteral("SSCommand11"));
}

TEST_F(natural_finder, the_natural_criteria_narrow_the_list) {
    add_natural(QStringLiteral("00001"), QStringLiteral("علي"), QStringLiteral("احمدي"));
    add_natural(QStringLiteral("00002"), QStringLiteral("عليرضا"), QStringLiteral("محمدي"));
    add_natural(QStringLiteral("00003"), QStringLiteral("مريم"), QStringLiteral("احمدزاده"));
    add_natural(QStringLiteral("00004"), QStringLiteral("زهرا"), QStringLiteral("كريمي"));
    set(QStringLiteral("00001"), QStringLiteral("sex"), QStringLiteral("آقاي"));
    set(QStringLiteral("00003"), QStringLiteral("sex"), QStringLiteral("خانم"));
    set(QStringLiteral("00004"), QStringLiteral("sex"), QStringLiteral("خانمx"));
    set(QStringLiteral("00002"), QStringLiteral("shoghol"), QStringLiteral("مهندس"));
    set(QStringLiteral("00001"), QStringLiteral("\"date\""), QStringLiteral("1402/01/01"));
    set(QStringLiteral("00002"), QStringLiteral("\"date\""), QStringLiteral("1403/06/01"));
    set(QStringLiteral("00003"), QStringLiteral("\"date\""), QStringLiteral("1404/01/01"));
    // A criterion the natural card has not takes no part even when set.
    set(QStringLiteral("00001"), QStringLiteral("bakhsh"), QStringLiteral("الف"));
    // Index values are stored as text and the range compares them as text: '55' lies between '5'
    // and '9' because its first character is 5, while '10' sorts before '5'. Compared as numbers,
    // neither 55 nor 10 would fall in 5 to 9.
    conn().exec(QStringLiteral("INSERT INTO file_shakhes (person, shakhes, description, company) VALUES "
                               "('00001', 'رتبه', '55', 1), ('00002', 'رتبه', '10', 1)"));
    using C = finder::person_criteria;
    struct one {
        const char* what;
        std::function<void(C&)> set;
        QStringList codes;
    };
    const QString p1 = QStringLiteral("00001"), p2 = QStringLiteral("00002"), p3 = QStringLiteral("00003"),
                  p4 = QStringLiteral("00004");
    // A name matches on a part, so the first name of 00001 also finds the longer one of 00002,
    // whereas sex must be equal and the value with a trailing x on 00004 is left out. The
    // from-date includes its own day, giving 00002 on 1403/06/01 and 00003 after it; 00004 has no
    // date and drops out.
    const one cases[] = {
        {"first and family name", [](C& c) { c.name = QStringLiteral("علي"); c.family = QStringLiteral("احمد"); }, {p1}},
        {"first name alone", [](C& c) { c.name = QStringLiteral("علي"); }, {p1, p2}},
        {"sex exactly", [](C& c) { c.sex = QStringLiteral("خانم"); }, {p3}},
        {"occupation", [](C& c) { c.shoghol = QStringLiteral("مهندس"); }, {p2}},
        {"index 5 to 9", [](C& c) { c.index1 = {QStringLiteral("رتبه"), QStringLiteral("5"), QStringLiteral("9")}; }, {p1}},
        {"only a from-date", [](C& c) { c.date_from = QStringLiteral("1403/06/01"); }, {p2, p3}},
        {"no sector criterion", [](C& c) { c.bakhsh = QStringLiteral("ب"); }, {p1, p2, p3, p4}},
        {"no registration criterion", [](C& c) { c.sabat = QStringLiteral("9"); }, {p1, p2, p3, p4}},
    };
    for (const one& t : cases) {
        // Each case starts from fresh criteria, so one case's setting cannot narrow the next.
        C c;
        t.set(c);
        QStringList codes;
        // Only one field is asked for, so row[0] is the person's code.
        for (const QStringList& row : finder::find_persons(conn(), c, finder::natural_person, {}, 1,
                                                           finder::list_fields({{QStringLiteral("سريال"), QStringLiteral("serial")}})))
            codes << row[0];
        EXPECT_EQ(codes, t.codes) << t.what;
    }
}

TEST_F(natural_finder, the_panel_boxes_reach_the_search) {
    add_natural(QStringLiteral("00001"), QStringLiteral("علي"), QStringLiteral("احمدي"));
    add_natural(QStringLiteral("00002"), QStringLiteral("مريم"), QStringLiteral("احمدي"));
    set(QStringLiteral("00002"), QStringLiteral("sex"), QStringLiteral("خانم"));
    auto f = open_natural();
    activate(f.get());
    finder::finder_panel& p = *f->SSPanel5;
    p.m_sex->set_value(QStringLiteral("خانم"));
    EXPECT_EQ(listed(*f), QStringList{QStringLiteral("00002")});
    // The sex is cleared before the name is set, since 00001 has none stored and both criteria
    // together would list nobody.
    p.m_sex->set_value(QString());
    p.m_name->setText(QStringLiteral("علي"));
    EXPECT_EQ(listed(*f), QStringList{QStringLiteral("00001")});
    // The list shows the family name, then the first name.
    const ui::item_grid& g = *f->SSDBGrid3;
    EXPECT_EQ(g.cell(0, g.column_of(QStringLiteral("name"))), QStringLiteral("علي"));
    EXPECT_EQ(g.cell(0, g.column_of(QStringLiteral("family"))), QStringLiteral("احمدي"));
    // Space works the undo button from the keyboard; it has to empty the name box that was set
    // above.
    QTest::keyClick(p.m_undo, Qt::Key_Space);
    EXPECT_EQ(p.m_name->text(), QString());
    EXPECT_TRUE(said.errors.isEmpty()) << said.errors.join(u'\n').toStdString();
}

TEST_F(natural_finder, the_index_box_shows_and_hides_the_thirty_index_columns_of_its_own_list) {
    auto f = open_natural();
    auto legal = open();
    const ui::item_grid& g = *f->SSDBGrid3;
    const int first = g.column_of(QStringLiteral("shakhes1"));
    // The index columns start right after the fixed ones. The counts below step thirty columns on
    // from this position, so a wrong start ends the test.
    ASSERT_EQ(first, static_cast<int>(natural_list_columns().size()));
    EXPECT_EQ(f->shakhes->text(), QStringLiteral("اطلاعات شاخص"));
    const auto hidden = [](const ui::item_grid& grid, int from) {
        int n = 0;
        for (int i = 0; i < 30; ++i)
            n += grid.isColumnHidden(from + i) ? 1 : 0;
        return n;
    };
    const int legal_first = legal->SSDBGrid3->column_of(QStringLiteral("shakhes1"));
    // Noted before the click, because toggling the index columns must leave the serial column as
    // it was, whether hidden or shown.
    const bool serial_hidden = g.isColumnHidden(g.column_of(QStringLiteral("serial")));
    EXPECT_EQ(hidden(g, first), 30);
    f->shakhes->click();
    EXPECT_EQ(hidden(g, first), 0);
    EXPECT_EQ(g.isColumnHidden(g.column_of(QStringLiteral("serial"))), serial_hidden);
    EXPECT_EQ(hidden(*legal->SSDBGrid3, legal_first), 30);
    f->shakhes->click();
    EXPECT_EQ(hidden(g, first), 30);
}

}  // namespace
