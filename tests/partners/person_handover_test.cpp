/*
 * Checks how the partner card's sms button turns the partners listed in its grid into recipients
 * for the message sender. The click stores the recipients through the database, and take_handover
 * reads them back on the same connection. The fax list is built by calling handover_rows directly.
 */
#include "partners/person_handover.h"
#include "person_card_fixture.h"
#include "users/label_rights.h"

namespace partners_testing {

namespace {

class partners_person_handover : public partners_person_card {
protected:
    // Fills only the serial cell of each row, so the names and numbers the test expects must be
    // looked up in file_person by code.
    void list(person_card& f, const QStringList& codes) {
        const int serial = f.SSDBGrid3->column_of(QStringLiteral("serial"));
        std::vector<QStringList> rows;
        for (const QString& code : codes) {
            QStringList row(f.SSDBGrid3->grid_columns().size(), QString());
            row[serial] = code;
            rows.push_back(row);
        }
        f.SSDBGrid3->set_rows(rows);
    }
};

TEST_F(partners_person_handover, the_sms_button_hands_over_the_listed_partners_with_a_mobile_and_opens_the_sender) {
    add_person("00001", 2, QStringLiteral("ب"));
    add_person("00002", 2, QStringLiteral("الف"));
    add_person("00003", 2, QStringLiteral("ج"));
    conn().exec("UPDATE file_person SET mobile = ' 0912 ', laghab = 'شرکت', e_mail = 'a@x.ir', fax1 = '021', "
                "fax2 = '88', fax3 = '' WHERE serial <> '00003'");
    int opened = 0;
    startup::register_form(QStringLiteral("sms_form"), startup::form_kind::child, [&opened] {
        ++opened;
        return new QWidget();
    });
    auto f = open();
    list(*f, {"00001", "00002", "00003"});
    f->sms->click();
    EXPECT_EQ(said.notices, QStringList{users::no_access_text});
    EXPECT_EQ(opened, 0);

    startup::login_state_mut().right_amkan_sms = true;
    f->sms->click();
    EXPECT_EQ(opened, 1);
    const auto rows = messaging::take_handover(conn(), messaging::list_kind::sms);
    // Partner 00003 has no mobile and drops out. The rest are ordered by name, not by code: 00002
    // comes first, and `number` is the position, so 00001 gets "2".
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, QStringLiteral("شرکت الف"));
    EXPECT_EQ(rows[0].address, QStringLiteral("0912"));
    EXPECT_EQ(rows[1].number, QStringLiteral("2"));

    const auto fax = handover_rows(conn(), 1, {"00003", "00001"}, messaging::list_kind::fax);
    ASSERT_EQ(fax.size(), 1u);
    // '021' and '88' are joined without a gap and a comma follows; the empty fax3 adds nothing
    // after it.
    EXPECT_EQ(fax[0].address, QStringLiteral("02188,"));
    EXPECT_EQ(sender_form(messaging::list_kind::mail), QStringLiteral("email_form"));
}

}  // namespace

}  // namespace partners_testing
