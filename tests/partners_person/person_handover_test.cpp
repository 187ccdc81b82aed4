/*
 * Checks how partners become rows for the sms, fax and mail senders. Each test sets the contact
 * fields of file_person by SQL, then either clicks a button of the card and reads the result back
 * with take_handover, or calls handover_rows directly. A button acts only when the matching right
 * is set in the shared login state; otherwise the user gets a notice and the table stays as it
 * was. Sender forms are registered as plain widgets, so opening one can be counted.
 */
#include "partners/person/person_handover.h"
#include "person_card_fixture.h"
#include "person_print_fixture.h"
#include "users/label_rights.h"

namespace partners_testing {

namespace {

// Adds nothing to the card fixture; it gives these tests a suite name of their own.
class partners_person_handover : public partners_person_card {};

TEST_F(partners_person_handover, the_sms_button_hands_over_the_listed_partners_with_a_mobile_and_opens_the_sender) {
    add_person("00001", 2, QStringLiteral("ب"));
    add_person("00002", 2, QStringLiteral("الف"));
    add_person("00003", 2, QStringLiteral("ج"));
    // 00003 is left without mobile and fax, so it must drop out of both hand-overs. The blanks
    // around 0912 must be gone from the address that is handed over.
    conn().exec("UPDATE file_person SET mobile = ' 0912 ', laghab = 'شرکت', e_mail = 'a@x.ir', fax1 = '021', "
                "fax2 = '88', fax3 = '' WHERE serial <> '00003'");
    int opened = 0;
    startup::register_form(QStringLiteral("sms_form"), startup::form_kind::child, [&opened] {
        ++opened;
        return new QWidget();
    });
    auto f = open();
    list_codes(*f, {"00001", "00002", "00003"});
    // This click has to come before the right is granted below. The same open form then succeeds,
    // so the right is looked up at the click and not when the card opens.
    f->sms->click();
    EXPECT_EQ(said.notices, QStringList{users::no_access_text});
    EXPECT_EQ(opened, 0);

    startup::login_state_mut().right_amkan_sms = true;
    f->sms->click();
    EXPECT_EQ(opened, 1);
    const auto rows = messaging::take_handover(conn(), messaging::list_kind::sms);
    // The first row is 00002 although 00001 was listed before it: its family name comes first in
    // the alphabet.
    ASSERT_EQ(rows.size(), 2u);
    // The empty first name keeps its blank: title, two blanks, family.
    EXPECT_EQ(rows[0].name, QStringLiteral("شرکت  الف"));
    EXPECT_EQ(rows[0].address, QStringLiteral("0912"));
    EXPECT_EQ(rows[1].number, QStringLiteral("2"));

    const auto fax = handover_rows(conn(), 1, {"00003", "00001"}, messaging::list_kind::fax);
    ASSERT_EQ(fax.size(), 1u);
    // The address is fax1, fax2, a comma and fax3: 021 + 88 + "," + nothing gives "02188,".
    EXPECT_EQ(fax[0].address, QStringLiteral("02188,"));
    EXPECT_EQ(sender_form(messaging::list_kind::mail), QStringLiteral("email_form"));
}

TEST_F(partners_person_handover, the_name_keeps_a_blank_for_each_empty_part) {
    // The name is the three parts, each trimmed, joined by single blanks. With no title the result
    // starts with one blank, and with neither title nor first name it starts with two, so the
    // result as a whole must not be trimmed.
    const struct {
        const char *laghab, *name, *family, *handed;
    } cases[] = {{"شرکت", "", "الف", "شرکت  الف"},
                 {"", "علي", "رضايي", " علي رضايي"},
                 {" مهندس ", " علي ", " رضايي ", "مهندس علي رضايي"},
                 {"", "", "ب", "  ب"}};
    int n = 0;
    for (const auto& c : cases) {
        // Counting up first gives the codes 00001 to 00004, one per case, and n also names the
        // failing case in the messages.
        const QString code = QStringLiteral("0000%1").arg(++n);
        add_person(code, 2, QString::fromUtf8(c.family));
        conn().exec("UPDATE file_person SET laghab = ?, name = ?, mobile = '0912' WHERE serial = ?",
                    {QString::fromUtf8(c.laghab), QString::fromUtf8(c.name), code});
        const auto rows = handover_rows(conn(), 1, {code}, messaging::list_kind::sms);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].name, QString::fromUtf8(c.handed)) << n;
        // The hand-over table keeps the name as composed.
        messaging::write_handover(conn(), messaging::list_kind::sms, rows);
        // The query has no condition, so from the second case on it relies on write_handover
        // having replaced the row of the case before.
        EXPECT_EQ(conn().scalar("SELECT name FROM tmp_sms").toString(), QString::fromUtf8(c.handed)) << n;
    }
}

TEST_F(partners_person_handover, three_listed_of_whom_one_has_a_mobile_fill_one_sms_row_and_the_fax_needs_its_number) {
    add_person("00001", 2, QStringLiteral("الف"));
    add_person("00002", 2, QStringLiteral("ب"));
    add_person("00003", 2, QStringLiteral("ج"));
    conn().exec("UPDATE file_person SET laghab = 'شرکت', name = 'نو', mobile = '0912' WHERE serial = '00002'");
    conn().exec("UPDATE file_person SET fax1 = '021', fax2 = '888', fax3 = '' WHERE serial = '00001'");
    // 00003 has a prefix and an extension but no fax2, and that is enough to leave it out of the
    // fax rows. 00001 has fax2 and stays in.
    conn().exec("UPDATE file_person SET fax1 = '021', fax2 = '', fax3 = '12' WHERE serial = '00003'");
    startup::register_form(QStringLiteral("sms_form"), startup::form_kind::child, [] { return new QWidget(); });
    startup::register_form(QStringLiteral("fax_form"), startup::form_kind::child, [] { return new QWidget(); });
    startup::login_state_mut().right_amkan_sms = true;
    startup::login_state_mut().right_amkan_fax = true;
    auto f = open();
    list_codes(*f, {"00001", "00002", "00003"});
    f->sms->click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM tmp_sms"), 1);
    EXPECT_EQ(conn().scalar("SELECT name FROM tmp_sms").toString(), QStringLiteral("شرکت نو ب"));
    // An empty QString equals a null one, so this accepts an empty or a NULL subject, while the
    // next check insists on NULL for e_mail.
    EXPECT_EQ(conn().scalar("SELECT subject FROM tmp_sms").toString(), QString());
    EXPECT_TRUE(conn().scalar("SELECT e_mail FROM tmp_sms").isNull());
    EXPECT_EQ(messaging::take_handover(conn(), messaging::list_kind::sms).size(), 1u);

    f->winfax->click();
    const auto fax = messaging::take_handover(conn(), messaging::list_kind::fax);
    ASSERT_EQ(fax.size(), 1u);
    // After the trip through the table the address has no trailing comma, while handover_rows
    // below still returns "021888," for the same partner.
    EXPECT_EQ(fax[0].address, QStringLiteral("021888"));
    const auto handed = handover_rows(conn(), 1, {"00001", "00003"}, messaging::list_kind::fax);
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0].address, QStringLiteral("021888,"));
}

TEST_F(partners_person_handover, a_missing_right_touches_no_table_and_opens_no_sender) {
    add_person("00001");
    // With an address present the partner would qualify for mail, so only the missing right can
    // hold the hand-over back.
    conn().exec("UPDATE file_person SET e_mail = 'a@x.ir'");
    int opened = 0;
    startup::register_form(QStringLiteral("email_form"), startup::form_kind::child, [&opened] {
        ++opened;
        return new QWidget();
    });
    messaging::write_handover(conn(), messaging::list_kind::mail, {{"9", "کهنه", "old@x.ir"}});
    auto f = open();
    list_codes(*f, {"00001"});
    f->outlook->click();
    EXPECT_EQ(said.notices, QStringList{users::no_access_text});
    EXPECT_EQ(opened, 0);
    const auto rows = messaging::take_handover(conn(), messaging::list_kind::mail);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].address, QStringLiteral("old@x.ir"));
}

}  // namespace

}  // namespace partners_testing
