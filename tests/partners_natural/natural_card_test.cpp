/*
 * Drives the card for natural persons through its widgets and checks the outcome in three places:
 * the fields shown, the recorded prompts and the rows in the database. A test usually fills the
 * tables first, then opens the card, since the card picks its person on opening, and then clicks
 * or leaves a field. The card of legal persons is opened beside it where the two must differ.
 * Prompts pile up in said, so tests clear it between steps whose notices or questions are compared
 * exactly.
 */
#include "natural_fixture.h"

#include "partners/person/person_save.h"
#include "platform/text/text_input.h"
#include "support/grid_typing.h"

#include <QLabel>

using namespace natural_testing;

namespace {

class natural_card : public natural_card_test {
protected:
    // Finds a field's label through the buddy link, not by position or name. There are three
    // results: the label's text, "(hidden)" for a label that is hidden, and an empty text when no
    // label has the field as its buddy. It takes the common base class, so it serves both cards.
    static QString label_of(const person_card& f, const QWidget* box) {
        for (QLabel* l : f.findChildren<QLabel*>())
            if (l->buddy() == box)
                return l->isHidden() ? QStringLiteral("(hidden)") : l->text();
        return {};
    }
};

TEST_F(natural_card, opens_on_the_requested_natural_person_else_the_last_one) {
    add_natural(QStringLiteral("00001"), QStringLiteral("علي"), QStringLiteral("احمدي"));
    add_legal(QStringLiteral("00002"), QStringLiteral("شركت"));
    add_natural(QStringLiteral("00003"), QStringLiteral("مريم"), QStringLiteral("رضايي"));
    struct open_case {
        const char* requested;
        const char* shown;
    };
    // The middle case asks for the code of the legal person, with blanks around it: this card
    // cannot show it and falls back to the last natural person, 00003. An empty request ends there
    // too.
    for (const open_case& c : {open_case{"00001", "00001"}, open_case{" 00002 ", "00003"}, open_case{"", "00003"}}) {
        SCOPED_TRACE(c.requested);
        // The request is read when the card opens, so it has to be set before.
        startup::to_show().person_to_show = QString::fromLatin1(c.requested);
        auto f = open_natural();
        EXPECT_EQ(f->mserial->currentText(), QString::fromLatin1(c.shown));
        // The code in the box and the code of the loaded record are kept apart; both must agree
        // after opening.
        EXPECT_EQ(f->loaded_serial(), QString::fromLatin1(c.shown));
        EXPECT_EQ(f->SSTab1->currentIndex(), 0);
    }
    startup::to_show().person_to_show = QStringLiteral("00003");
    auto f = open_natural();
    EXPECT_EQ(f->mname->text(), QStringLiteral("مريم"));
    EXPECT_EQ(f->mfamily->text(), QStringLiteral("رضايي"));
    EXPECT_EQ(f->loaded_name(), QStringLiteral("مريم"));
}

TEST_F(natural_card, a_company_without_natural_persons_opens_cleared_on_the_design_tabs) {
    // The company is not empty, but its one person is of the other kind and must not be loaded
    // here.
    add_legal(QStringLiteral("00001"), QStringLiteral("شركت"));
    auto f = open_natural();
    EXPECT_EQ(f->mserial->currentText(), QString());
    // With no record loaded one button of the eight stays enabled.
    EXPECT_EQ(buttons(*f), (enabled{false, false, false, false, true, false, false, false}));
    EXPECT_EQ(f->SSTab1->currentIndex(), 0);
    EXPECT_EQ(f->SSTab1->tabText(0), QStringLiteral("ورود اطلاعات "));
    // The two tab widgets start differently: SSTab1 on its first page, SSTab2 on its second.
    EXPECT_EQ(f->SSTab2->currentIndex(), 1);
    EXPECT_EQ(f->SSTab2->tabText(0), QStringLiteral("مشخصات  "));
}

TEST_F(natural_card, shows_the_persons_fields_and_none_of_the_organisations) {
    auto f = open_natural();
    QStringList tabs;
    for (int i = 0; i < f->SSTab3->count(); ++i)
        tabs << f->SSTab3->tabText(i);
    EXPECT_EQ(tabs, (QStringList{QStringLiteral("شاخص اشخاص"), QStringLiteral("محصولات"), QStringLiteral("ضمائم"),
                                 QStringLiteral("اطلاعات ثبت")}));
    // The fields have different widget classes; the casts give the list one element type.
    for (QWidget* gone : {static_cast<QWidget*>(f->mfaliat), static_cast<QWidget*>(f->mbakhsh),
                          static_cast<QWidget*>(f->msabat), static_cast<QWidget*>(f->mdollat)}) {
        // isHidden() tells of a field hidden on purpose, even while the window itself was not
        // shown. isVisible() would be false for every field here and prove nothing.
        EXPECT_TRUE(gone->isHidden()) << gone->objectName().toStdString();
        // No label has mdollat as its buddy, so label_of gives an empty text for it; the other
        // three have labels, which must be hidden with them.
        EXPECT_EQ(label_of(*f, gone), gone == f->mdollat ? QString() : QStringLiteral("(hidden)"));
    }
    EXPECT_EQ(label_of(*f, f->mfamily), QStringLiteral("فاميلي"));
    EXPECT_EQ(label_of(*f, f->mname), QStringLiteral("نام"));
    EXPECT_EQ(label_of(*f, f->mshoghol), QStringLiteral("شغل"));
    EXPECT_EQ(label_of(*f, f->mshenaseh), QStringLiteral("کد ملي"));
    QStringList titles, sexes;
    // The choices are compared in full and in order, so an added or moved entry fails the test.
    for (int i = 0; i < f->mlaghab->row_count(); ++i)
        titles << f->mlaghab->cell(i, 0);
    for (int i = 0; i < f->msex->row_count(); ++i)
        sexes << f->msex->cell(i, 0);
    EXPECT_EQ(titles, (QStringList{QStringLiteral("مهندس"), QStringLiteral("دكتر"), QStringLiteral("دكتر مهندس")}));
    EXPECT_EQ(sexes, (QStringList{QStringLiteral("آقاي"), QStringLiteral("خانم")}));
    // The legal card keeps its own fields and has none of these.
    auto legal = open();
    EXPECT_TRUE(legal->mname->isHidden());
    EXPECT_TRUE(legal->msex->isHidden());
    EXPECT_FALSE(legal->mfaliat->isHidden());
    // The same field mfamily holds the whole name on the legal card and is labelled as the name
    // there, but as the family name on the natural one.
    EXPECT_EQ(label_of(*legal, legal->mfamily), QStringLiteral("نام"));
}

TEST_F(natural_card, a_new_card_follows_the_greatest_code_of_both_kinds_and_saves_on_a_first_name) {
    conn().exec(QStringLiteral("INSERT INTO file_setup (serial_width, company) VALUES (5, 1)"));
    // The greatest code belongs to a legal person. Both kinds share one run of codes, so the new
    // natural card must get 00051; counting natural persons alone would miss it.
    add_legal(QStringLiteral("00050"), QStringLiteral("شركت"));
    auto f = open_natural();
    f->show();
    activate(f.get());
    f->m_append->click();
    EXPECT_EQ(f->mserial->currentText(), QStringLiteral("00051"));
    // A new card starts with the first entry of the list chosen, and that value is saved below
    // without being touched.
    EXPECT_EQ(f->msex->currentText(), QStringLiteral("آقاي"));
    EXPECT_TRUE(f->mname->isEnabled());

    // With both names empty the save is refused, and the count stays at the one legal person.
    f->m_update->click();
    EXPECT_EQ(said.notices, QStringList{names_empty_notice});
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM file_person")), 1);

    said.clear();
    // A first name alone is enough; the family stays empty.
    f->mname->setText(QStringLiteral("رضا"));
    f->m_update->click();
    EXPECT_TRUE(said.notices.isEmpty()) << said.notices.join(u'|').toStdString();
    EXPECT_EQ(said.short_notices, QStringList{saved_notice});
    // The row must carry no_person = 1, the mark of a natural person, or this card would not find
    // it again.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM file_person WHERE serial = '00051' AND no_person = 1 AND "
                                   "name = ? AND sex = ?"),
                    {QStringLiteral("رضا"), QStringLiteral("آقاي")}),
              1);
    // After the save the card stands on the stored record, so a further save would be a change and
    // not a second insert.
    EXPECT_EQ(f->loaded_serial(), QStringLiteral("00051"));
    EXPECT_FALSE(f->is_new());
}

TEST_F(natural_card, a_national_id_of_another_person_is_refused_on_save) {
    // The last argument is the national id, which the new card below repeats.
    add_natural(QStringLiteral("00001"), QStringLiteral("علي"), QStringLiteral("احمدي"), QStringLiteral("111"));
    auto f = open_natural();
    f->show();
    f->m_append->click();
    f->mname->setText(QStringLiteral("رضا"));
    f->mshenaseh->setText(QStringLiteral("111"));
    f->m_update->click();
    // The notice names the person who holds the id, 00001, so the user can look it up.
    EXPECT_EQ(said.notices, QStringList{joined_notice({national_id_taken_notice, mobile_serial_label +
                                                       QStringLiteral("00001"), correct_please})});
    // The refusal comes before the insert: there is still one row.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM file_person")), 1);
}

TEST_F(natural_card, a_title_of_ten_characters_stands_and_a_typed_city_is_refused) {
    conn().exec(QStringLiteral("INSERT INTO list_group (code, explain, radif, company) VALUES (9, 'تهران', '1', 1)"));
    auto f = open_natural();
    f->show();
    f->m_append->click();
    struct title_case {
        int length;
        bool refused;
    };
    // The limit is tried on both sides, 10 and 11, and an empty title is allowed.
    for (const title_case& c : {title_case{10, false}, title_case{11, true}, title_case{0, false}}) {
        SCOPED_TRACE(c.length);
        said.clear();
        // An Arabic letter takes two bytes in UTF-8, so ten of them are 20 bytes. The title passes
        // because characters are counted, not bytes.
        f->mlaghab->setEditText(QString(c.length, QChar(0x0628)));
        // The check runs when the field is left, not while text is typed.
        leave(f->mlaghab);
        EXPECT_EQ(said.notices, c.refused ? QStringList{title_length_notice} : QStringList{});
    }
    // A city picked from the list stands; one typed is refused.
    said.clear();
    test_support::pick(f->mcity, QStringLiteral("تهران"));
    leave(f->mcity);
    EXPECT_TRUE(said.notices.isEmpty());
    // Typing is possible in the box, but a city outside the list is refused on leaving; new cities
    // are not made from here.
    f->mcity->setEditText(QStringLiteral("شيراز"));
    leave(f->mcity);
    EXPECT_EQ(said.notices, QStringList{text_input::invalid_entry_text});
}

TEST_F(natural_card, a_person_in_a_sales_return_is_kept_and_one_used_nowhere_is_deleted) {
    add_natural(QStringLiteral("00001"), QStringLiteral("علي"), QStringLiteral("احمدي"));
    add_natural(QStringLiteral("00002"), QStringLiteral("مريم"), QStringLiteral("رضايي"));
    add_natural(QStringLiteral("00003"), QStringLiteral("رضا"), QStringLiteral("كريمي"));
    // The serial 31 and the number 7 differ so that the notice shows which of them it quotes: it
    // is the serial.
    conn().exec(QStringLiteral("INSERT INTO sale_book (serial, no_sanad, person, company) VALUES (31, 7, '00001', 1)"));
    conn().exec(QStringLiteral("INSERT INTO pictures (sanad, no_sanad, radif, company) VALUES (2, 70, 1, 1)"));
    conn().exec(QStringLiteral("INSERT INTO data_public (sanad, no_sanad, radif, company) VALUES (2, 13, 0, 1)"));
    startup::to_show().person_to_show = QStringLiteral("00001");
    auto f = open_natural();
    f->show();
    activate(f.get());
    f->m_delete->click();
    EXPECT_EQ(said.notices,
              QStringList{QStringLiteral(" كد شخص در اسناد  فاكتورهاي برگشتي فروش داراي گردش ميباشد ") + cr2 +
                          QStringLiteral(" سريال شماره ") + QStringLiteral(" 31")});
    // The use in a document is checked before the question, so the user is not asked about a
    // delete that cannot happen.
    EXPECT_TRUE(said.questions.isEmpty());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM file_person")), 3);

    said.clear();
    f->m_next->click();
    // An ASSERT, because the delete that follows would otherwise hit whichever person is loaded.
    ASSERT_EQ(f->loaded_serial(), QStringLiteral("00002"));
    f->m_delete->click();
    EXPECT_EQ(said.questions, QStringList{delete_question});
    EXPECT_EQ(said.short_notices, QStringList{QStringLiteral(" حذف شد ")});
    // The card moves on to the following person after the delete instead of standing empty.
    EXPECT_EQ(f->loaded_serial(), QStringLiteral("00003"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM file_person WHERE serial = '00002'")), 0);
    // The picture and the data_public row must go with the person; rows left there would have no
    // owner.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM pictures")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM data_public")), 0);
    // The delete leaves one log row holding the kind of person and the code, the last trace of
    // 00002.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM carbar_control WHERE amal = ? AND attach = ?"),
                    {QStringLiteral("حذف"), QStringLiteral(" اشخاص حقيقي به شماره 00002")}),
              1);
}

TEST_F(natural_card, the_person_buttons_switch_between_the_two_cards) {
    // The buttons open the other card by its registered name, so both names must be known before
    // the first click.
    startup::register_form(QStringLiteral("FILE_real"), startup::form_kind::child,
                           [this] { return static_cast<QWidget*>(new FILE_real(&conn(), said.prompts())); });
    startup::register_form(QStringLiteral("FILE_unreal"), startup::form_kind::child,
                           [this] { return static_cast<QWidget*>(new FILE_unreal(&conn(), said.prompts())); });
    auto* natural = startup::load_form_as<FILE_real>(QStringLiteral("FILE_real"));
    ASSERT_TRUE(natural);
    EXPECT_EQ(natural->m_person->toolTip(), QStringLiteral("اشخاص حقوقي"));
    natural->m_person->click();
    auto* legal = startup::loaded_form_as<FILE_unreal>(QStringLiteral("FILE_unreal"));
    ASSERT_TRUE(legal);
    // The natural card is closed first. If it stayed loaded, the lookup after the legal card's
    // click would find the old one and prove nothing.
    startup::unload_form(natural);
    ASSERT_FALSE(startup::loaded_form(QStringLiteral("FILE_real")));
    legal->m_person->click();
    EXPECT_TRUE(startup::loaded_form_as<FILE_real>(QStringLiteral("FILE_real")));
    for (QWidget* w : startup::loaded_forms())
        startup::unload_form(w);
    // Gives the event loop a turn, so that events still queued for the closed cards are handled
    // while the fixture exists.
    QTest::qWait(1);
}

}  // namespace

namespace {

TEST_F(natural_card, the_listed_persons_take_the_agent_after_two_yeses) {
    for (const char* code : {"00001", "00002", "00003"})
        add_natural(QString::fromLatin1(code), QStringLiteral("n") + QString::fromLatin1(code), QStringLiteral("f"));
    add_legal(QStringLiteral("00004"), QStringLiteral("شركت"));
    add_natural(QStringLiteral("00009"), QStringLiteral("مريم"), QStringLiteral("رضايي"));
    // This row makes 00009 a sales agent, which puts the name into the agent list, family name
    // first.
    conn().exec(QStringLiteral("INSERT INTO sale_visitor (no_sanad, person, company) VALUES (1, '00009', 1)"));
    auto f = open_natural();
    f->show();
    // The conditions are checked in order: first that persons are listed, then that an agent is
    // chosen. The second notice appears below once the list is filled.
    f->m_update1->click();
    EXPECT_EQ(said.notices, QStringList{no_persons_listed});

    // The finder's list: two natural persons and a code of a legal person.
    const int serial = f->SSDBGrid3->column_of(QStringLiteral("serial"));
    std::vector<QStringList> listed;
    for (const char* code : {"00001", "00003", "00004"}) {
        // A row needs a cell for each column of the grid; only the code is filled, at the place
        // looked up by name.
        QStringList row(f->SSDBGrid3->model()->columnCount(), QString());
        row[serial] = QString::fromLatin1(code);
        listed.push_back(row);
    }
    f->SSDBGrid3->set_rows(listed);
    said.clear();
    f->m_update1->click();
    EXPECT_EQ(said.notices, QStringList{no_agent_chosen});

    test_support::pick(f->person_sale_list2, QStringLiteral("رضايي مريم"));
    const QString agent_of = QStringLiteral("SELECT count(*) FROM file_person WHERE person_sale = '00009'");
    // Yes to the first question and no to the second: both are asked, and nothing may be written.
    said.answers = {true, false};
    f->m_update1->click();
    EXPECT_EQ(said.questions, (QStringList{joined_notice({agent_question, sure_question}),
                                           joined_notice({agent_question_again, sure_question})}));
    EXPECT_EQ(count(agent_of), 0);

    said.clear();
    f->m_update1->click();
    // Three codes are listed but two rows change: 00004 is a legal person and is passed over.
    // Person 00002 is natural but not listed, so it keeps its agent as it was.
    EXPECT_EQ(count(agent_of), 2);
    EXPECT_EQ(count(agent_of + QStringLiteral(" AND serial IN ('00001', '00003') AND no_person = 1")), 2);
    EXPECT_EQ(said.short_notices, QStringList{recorded_notice});
}

}  // namespace

namespace {

TEST_F(natural_card, the_products_code_list_is_in_part_name_order_on_this_card_only) {
    // Codes and names run in opposite orders: P1 has the later name and P2 the earlier one, so the
    // two sort orders cannot be confused.
    for (const char* part : {"P1|ب", "P2|الف"}) {
        const QStringList p = QString::fromUtf8(part).split(QLatin1Char('|'));
        conn().exec(QStringLiteral("INSERT INTO stock_part (number, name, unit, active, company) VALUES (?, ?, 'عدد', 1, 1)"),
                    {p[0], p[1]});
    }
    auto f = open_natural();
    auto legal = open();
    // Reads the codes from the list behind the first grid column, in the order in which the user
    // would see them.
    auto codes = [](const person_card& card) {
        QStringList out;
        for (const QStringList& r : card.SSDBGrid_part->grid_columns().front().list->rows())
            out << r.value(0);
        return out;
    };
    // By name P2 comes first, as alef precedes beh; the legal card, open on the same data, keeps
    // the order of the codes.
    EXPECT_EQ(codes(*f), (QStringList{QStringLiteral("P2"), QStringLiteral("P1")}));
    EXPECT_EQ(codes(*legal), (QStringList{QStringLiteral("P1"), QStringLiteral("P2")}));
}

}  // namespace
