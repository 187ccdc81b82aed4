/*
 * Tests what the natural person's card makes from its list: the table for text messages,
 * collections of persons, the choice of print layouts and the printed pages. Apart from the check
 * of headings, the tests add persons, list them on the card and press a button, set boxes or show
 * a layout by name, then read the result from the database, the chosen layouts or the open
 * preview. Printing is started in SetUp and has to be stopped before the base fixture cleans up.
 */
#include "natural_fixture.h"
#include "partners/finder/person_search.h"
#include "partners_person/person_print_fixture.h"
#include "users/label_rights.h"

#include <QCheckBox>

namespace natural_testing {

namespace {

using partners_testing::answer_comment;
using partners_testing::chosen;
using partners_testing::list_codes;
using test_support::printed;

class natural_reports_test : public natural_card_test {
protected:
    void SetUp() override {
        natural_card_test::SetUp();
        partners_testing::start_person_printing(second_connection(), folder());
        // A bare widget stands in for the message form, so the test looks only at the table that
        // the sms button leaves behind.
        startup::register_form(QStringLiteral("sms_form"), startup::form_kind::child, [] { return new QWidget(); });
    }
    void TearDown() override {
        // Printing was started with the base fixture's second connection and folder, so it ends
        // before that fixture is torn down.
        partners_testing::stop_person_printing();
        natural_card_test::TearDown();
    }
    static QStringList headings(const report::layout& l) { return partners_testing::page_headings(l); }
};

TEST_F(natural_reports_test, three_listed_of_whom_one_has_a_mobile_give_one_row_named_from_a_blank_title) {
    add_natural("00001", QStringLiteral("علي"), QStringLiteral("رضايي"));
    add_natural("00002", QStringLiteral("مريم"), QStringLiteral("احمدي"));
    add_natural("00003", QStringLiteral("سارا"), QStringLiteral("كريمي"));
    conn().exec("UPDATE file_person SET mobile = '0912' WHERE serial = '00002'");
    startup::login_state_mut().right_amkan_sms = true;
    auto f = open_natural();
    list_codes(*f, {"00001", "00002", "00003"});
    f->sms->click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM tmp_sms"), 1);
    // The name is title, first name and family name joined by blanks; with no title stored, the
    // text begins with the blank that would follow it.
    EXPECT_EQ(conn().scalar("SELECT name FROM tmp_sms").toString(), QStringLiteral(" مريم احمدي"));

    // Without the e-mail right nothing is made.
    f->outlook->click();
    EXPECT_EQ(said.notices, QStringList{users::no_access_text});
    EXPECT_FALSE(conn().sql().temp_table_exists(conn(), QStringLiteral("Tmp_mail")));
}

TEST_F(natural_reports_test, sendto_twice_makes_two_collections_with_consecutive_numbers) {
    add_natural("00001", QStringLiteral("علي"), QStringLiteral("رضايي"));
    add_natural("00002", QStringLiteral("مريم"), QStringLiteral("احمدي"));
    auto f = open_natural();
    list_codes(*f, {"00001", "00002"});
    f->SSPanel5->sendto->click();
    f->SSPanel5->sendto->click();
    // Two persons are listed, so a collection can hold several rows; DISTINCT folds equal ones
    // into one record, and two records then mean two numbers.
    const db::row_set r =
        conn().query("SELECT DISTINCT serial, name, no_person FROM file_collection WHERE company = 1 ORDER BY serial");
    ASSERT_EQ(r.record_count(), 2);
    EXPECT_EQ(r.rows()[0][0].toInt(), 1);
    EXPECT_EQ(r.rows()[1][0].toInt(), 2);
    EXPECT_EQ(r.rows()[1][1].toString(), QStringLiteral("مجموعه اشخاص نمونه"));
    EXPECT_EQ(r.rows()[1][2].toInt(), 1);
}

TEST_F(natural_reports_test, the_boxes_choose_the_natural_layouts) {
    add_natural("00001", QStringLiteral("علي"), QStringLiteral("رضايي"));
    auto f = open_natural();
    list_codes(*f, {"00001"});
    // The boxes used here are cleared first, so the choice does not hang on the card's initial
    // state.
    for (QCheckBox* b : {f->memail, f->post, f->city, f->tabag, f->label, f->tel, f->desc})
        b->setChecked(false);
    EXPECT_EQ(chosen(*f), QStringList{"file_real1_REP"});
    f->tabag->setChecked(true);
    EXPECT_EQ(chosen(*f), QStringList{"file_real6_REP"});
    f->label->setChecked(true);
    f->post->setChecked(true);
    // The label box wins: tabag is still checked and post has joined it, yet the label layout
    // alone is chosen.
    EXPECT_EQ(chosen(*f), QStringList{"file_real_label_REP"});
    f->label->setChecked(false);
    f->tel->setChecked(true);
    f->desc->setChecked(true);
    // Tel and desc each bring a layout of their own and displace the plain list, although tabag
    // and post are still checked.
    EXPECT_EQ(chosen(*f), (QStringList{"file_real_tel_REP", "file_real_desc_REP"}));
}

TEST_F(natural_reports_test, the_natural_lists_carry_first_and_family_names_and_the_occupation) {
    EXPECT_EQ(headings(person_list_layout(natural_reports(), 1)),
              (QStringList{"رديف", "سريال", "عنوان", "نام", "نام خانوادگي"}));
    EXPECT_EQ(headings(person_list_layout(natural_reports(), 6)),
              (QStringList{"رديف", "سريال", "عنوان", "نام", "نام خانوادگي", "شغل", "طبقه", "ارتباط"}));
    // Variant 12 is not variant 6 with two columns added at the end: the occupation and the column
    // before it change places too, so the order matters as much as the texts.
    EXPECT_EQ(headings(person_list_layout(natural_reports(), 12)),
              (QStringList{"رديف", "سريال", "عنوان", "نام", "نام خانوادگي", "طبقه", "شغل", "ارتباط", "شهر", "استان"}));
    EXPECT_EQ(headings(person_phone_layout(natural_reports())),
              (QStringList{"رديف", "سريال", "عنوان", "نام", "نام خانوادگي", "فاكس مستقيم", "موبايل مستقيم", "تلفن"}));
    EXPECT_EQ(headings(person_notes_layout(natural_reports())),
              (QStringList{"رديف", "سريال", "عنوان", "نام", "توضيحات"}));
    EXPECT_EQ(person_list_layout(natural_reports(), 2).width, 22380);
}

TEST_F(natural_reports_test, every_print_numbers_from_one_under_the_confirmed_comment) {
    add_natural("00001", QStringLiteral("علي"), QStringLiteral("رضايي"));
    add_natural("00002", QStringLiteral("مريم"), QStringLiteral("احمدي"));
    conn().exec("UPDATE file_person SET shoghol = 'مهندس', attach = 'يادداشت' WHERE serial = '00002'");
    auto f = open_natural();
    // Listed against code order, so the names in the print show that it follows the list and not
    // the codes.
    list_codes(*f, {"00002", "00001"});
    answer_comment(*f, QStringLiteral("ليست آبان"), true);
    // The same layout runs twice: a row counter kept from the first print would give 3 and 4
    // instead of 1 and 2. The comment, confirmed once, has to appear on all three prints.
    for (const char* layout : {"file_real6_REP", "file_real6_REP", "file_real_desc_REP"}) {
        ASSERT_TRUE(main_window::print::show_layout(QString::fromLatin1(layout), *f));
        report::preview_window* p = test_support::open_preview();
        ASSERT_NE(p, nullptr);
        const report::rendered_document& doc = p->document();
        EXPECT_EQ(printed(doc, "radif"), (QStringList{"1", "2"})) << layout;
        EXPECT_EQ(printed(doc, "Text1"), QStringList{"ليست آبان"}) << layout;
        EXPECT_EQ(printed(doc, "Label11"), QStringList{"ليست اشخاص حقيقي"});
        EXPECT_EQ(p->windowTitle(), QStringLiteral("فرم چاپي ليست اشخاص حقيقي"));
        if (QString::fromLatin1(layout) == "file_real6_REP") {
            EXPECT_EQ(printed(doc, "name"), (QStringList{"مريم", "علي"}));
            // Row 0 is 00002, the only person given an occupation and a note.
            EXPECT_EQ(printed(doc, "shoghol").value(0), QStringLiteral("مهندس"));
        } else {
            EXPECT_EQ(printed(doc, "attach").value(0), QStringLiteral("يادداشت"));
        }
        // Closed so that the next round picks up its own preview.
        test_support::close_previews();
    }
    report_comment_dialog d(natural_reports(), QString());
    EXPECT_EQ(d.objectName(), QStringLiteral("file_real_comment"));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("فرم توضيحات گزارش اشخاص حقيقي"));
}

TEST_F(natural_reports_test, labels_print_first_and_family_names) {
    add_natural("00001", QStringLiteral("علي"), QStringLiteral("رضايي"));
    auto f = open_natural();
    list_codes(*f, {"00001"});
    ASSERT_TRUE(main_window::print::show_layout(QStringLiteral("file_real_label_REP"), *f));
    report::preview_window* p = test_support::open_preview();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(printed(p->document(), "Field329"), QStringList{"علي"});
    EXPECT_EQ(printed(p->document(), "Field261"), QStringList{"رضايي"});
}

}  // namespace

}  // namespace natural_testing
