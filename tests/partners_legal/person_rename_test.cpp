/*
 * Tests changing a trade partner's code or name, both through the dialog file_unreal_rename_code
 * and through base_data::apply_rename directly. In the dialog a partner is picked first, then a
 * new code or name is entered and Command1 pressed; checks and the final-document guard come
 * before the question, and only a yes writes. apply_rename receives the guard as a function,
 * carries the new code into the tables listed in person_rename().moves and writes one row to
 * carbar_control. The tests read the tables back to see what moved and what had to stay.
 */
#include "partners/legal/person_rename.h"
#include "partners/legal/person_setup.h"
#include "partners_person/person_card_fixture.h"
#include "startup/table_helpers.h"

#include <QLabel>

namespace partners_testing {
namespace {

const QString taken = QStringLiteral(" كد جديد شخص قبلا تعريف شده ميباشد ... ");
const QString no_code = QStringLiteral(" كد شخص جهت جايگزيني مشخص نشده است ... ");
// Only the beginning of the notice: the guard appends the serial of the receipt it found, so the
// tests add "31" or "4". The blanks at the ends of these texts are compared too.
const QString cash_receipt =
    QStringLiteral(" كد شخص در اسناد نقدينگي .. دريافت نقدي داراي گردش ميباشد و قطعي شده است ... سند شماره ");

class person_rename_test : public partners_person_card {
protected:
    std::unique_ptr<file_unreal_rename_code> open_dialog() {
        return std::make_unique<file_unreal_rename_code>(&conn(), said.prompts());
    }
    // Goes through the keyboard, so the box's own limits apply, and then leaves the box, because
    // the code is padded to its full width on leaving.
    void type_code(file_unreal_rename_code& d, const QString& text) {
        d.mfile->setFocus();
        d.mfile->clear();
        QTest::keyClicks(d.mfile, text);
        leave(d.mfile);
    }
    // Searches by family name because the code is the value under test: the same partner is found
    // before and after a change.
    QString serial_of(const QString& family) {
        return conn().scalar(QStringLiteral("SELECT serial FROM file_person WHERE company = 1 AND family = ?"), {family}).toString();
    }
};

TEST_F(person_rename_test, a_code_change_moves_every_column_and_the_partners_own_rows) {
    add_person(QStringLiteral("00012"), 2, QStringLiteral("الف"));
    const base_data::code_rename_kind& k = person_rename();
    // Plants the old code once in each table and column the rename is to reach, so an entry added
    // to `moves` is tested without touching this code. file_person.serial is skipped because
    // add_person has already made that row.
    for (const auto& [table, column] : k.moves) {
        if (table == QLatin1String("file_person") && column == QLatin1String("serial"))
            continue;
        // The row of company 2 carries the same code and must survive, which shows that the
        // updates are limited to one company.
        for (int company : {1, 2})
            conn().exec(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + column +
                            QStringLiteral(", company) VALUES ('00012', ?)"),
                        {company});
    }
    // In these three tables `sanad` holds the partner's code as a number, 12 for "00012", and
    // `no_sanad` decides whether the row belongs to the partner. Here 14 has to move and 20 has to
    // stay.
    conn().exec(QStringLiteral("INSERT INTO file_sanad_save (sanad, no_sanad, company) VALUES (12, 14, 1), (12, 20, 1)"));
    // 7 and 71 move with the partner while 40 stays, which gives the count of 2 below.
    conn().exec(QStringLiteral("INSERT INTO pictures (sanad, no_sanad, radif, company) VALUES (12, 7, 1, 1), (12, 71, 1, 1), (12, 40, 1, 1)"));
    // 12 moves and 8 stays.
    conn().exec(QStringLiteral("INSERT INTO data_public (sanad, no_sanad, radif, company) VALUES (12, 12, 1, 1), (12, 8, 1, 1)"));

    // The `true` selects the code change; with it the new name stays empty.
    base_data::rename_request r{QStringLiteral("00012"), QStringLiteral("الف"), true, QStringLiteral("00099"), {}};
    // An empty result means the rename went through. A refusal carries the notice and the field to
    // focus, which the assertion prints.
    const auto refused = base_data::apply_rename(conn(), k, r, 1, &person_in_final_document);
    ASSERT_FALSE(refused) << refused->notice.toStdString() << refused->focus.toStdString();

    for (const auto& [table, column] : k.moves) {
        SCOPED_TRACE((table + QLatin1Char('.') + column).toStdString());
        const QString where = QStringLiteral(" WHERE ") + column + QStringLiteral(" = ? AND company = ?");
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ") + table + where, {QStringLiteral("00099"), 1}), 1);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ") + table + where, {QStringLiteral("00012"), 1}), 0);
        // No row of company 2 was planted for file_person.serial, so there is none to find again.
        if (!(table == QLatin1String("file_person") && column == QLatin1String("serial"))) {
            EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ") + table + where, {QStringLiteral("00012"), 2}), 1);
        }
    }
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM file_sanad_save WHERE sanad = 99 AND no_sanad = 14")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM file_sanad_save WHERE sanad = 12 AND no_sanad = 20")), 1);
    // The code arrives here as the number 99, without the zeros of "00099".
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM pictures WHERE sanad = 99")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM pictures WHERE sanad = 12 AND no_sanad = 40")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM data_public WHERE sanad = 99 AND no_sanad = 12")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM data_public WHERE sanad = 12 AND no_sanad = 8")), 1);
    const auto log = conn().query(QStringLiteral("SELECT amal, attach FROM carbar_control WHERE company = 1"));
    // One log row stands for the whole rename, however many tables it touched.
    ASSERT_EQ(log.record_count(), 1);
    EXPECT_EQ(log.rows().front().value(0).toString(), QStringLiteral("تغيير"));
    EXPECT_EQ(log.rows().front().value(1).toString(), QStringLiteral(" تغيير كد شخص از 00012 به 00099"));
    // The rename also has to record a change time for file_person of this company.
    EXPECT_FALSE(startup::table_change_time(conn(), QStringLiteral("file_person"), 1).isEmpty());
}

TEST_F(person_rename_test, the_dialog_pads_the_code_and_refuses_a_taken_or_empty_one) {
    add_person(QStringLiteral("00012"), 2, QStringLiteral("الف"));
    add_person(QStringLiteral("00020"), 2, QStringLiteral("ب"));
    auto d = open_dialog();
    EXPECT_EQ(d->objectName(), QStringLiteral("file_unreal_rename_code"));
    EXPECT_TRUE(d->code_file->isChecked());
    EXPECT_FALSE(d->name_file->isChecked());
    EXPECT_EQ(d->mfile->maxLength(), 5);
    ASSERT_TRUE(d->pick(QStringLiteral("00012")));
    EXPECT_EQ(d->file_old->text(), QStringLiteral("00012"));
    type_code(*d, QStringLiteral("12"));
    EXPECT_EQ(d->mfile->text(), QStringLiteral("00012"));
    // Leaving the empty box pads it to zeros as well, so "00000" is what the dialog has to treat
    // as no code.
    type_code(*d, QString());
    EXPECT_EQ(d->mfile->text(), QStringLiteral("00000"));
    d->Command1->click();
    type_code(*d, QStringLiteral("20"));
    d->Command1->click();
    type_code(*d, QStringLiteral("12"));
    d->Command1->click();
    // The three presses in order: "00000" counts as no code, "00020" belongs to the other partner,
    // and "00012" is the picked partner's own code, which is taken just the same. None of them
    // gets as far as the question.
    EXPECT_EQ(said.notices, (QStringList{no_code, taken, taken}));
    EXPECT_TRUE(said.questions.isEmpty());
    EXPECT_EQ(serial_of(QStringLiteral("الف")), QStringLiteral("00012"));

    // A phone row is added so that the accepted change can be seen in a table other than
    // file_person.
    conn().exec(QStringLiteral("INSERT INTO file_person_tel (serial, tel, company, radif) VALUES ('00012', '021', 1, 0)"));
    type_code(*d, QStringLiteral("99"));
    d->Command1->click();
    ASSERT_EQ(said.questions.size(), 1);
    EXPECT_EQ(said.questions.front(),
              QStringLiteral(" اعمال تغييرات غير قابل برگشت ميباشد حتما قبل از تاييد يك نسخه پشتيبان از اطلاعات تهيه نماييد ") +
                  cr2 + QStringLiteral(" آيا شما مطمئن هستيد ..... ادامه"));
    EXPECT_EQ(said.short_notices, QStringList{QStringLiteral(" تغيير انجام شد ")});
    EXPECT_EQ(serial_of(QStringLiteral("الف")), QStringLiteral("00099"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM file_person_tel WHERE serial = '00099'")), 1);
    // Picked again, the list shows the new code.
    ASSERT_TRUE(d->pick(QStringLiteral("00099")));
}

TEST_F(person_rename_test, a_no_leaves_everything_as_it_was) {
    add_person(QStringLiteral("00012"), 2, QStringLiteral("الف"));
    auto d = open_dialog();
    ASSERT_TRUE(d->pick(QStringLiteral("00012")));
    type_code(*d, QStringLiteral("99"));
    // The code 99 is free, so the press does reach the question, and it is the answer alone that
    // stops the change. The empty log shows that nothing was recorded either.
    said.answer = false;
    d->Command1->click();
    EXPECT_EQ(serial_of(QStringLiteral("الف")), QStringLiteral("00012"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM carbar_control")), 0);
}

TEST_F(person_rename_test, a_final_document_refuses_both_modes_and_names_itself) {
    // The rows of earlier cases stay in the database, so the order of the cases matters: each new
    // document must be found before those already there. The letter's silent refusal wins over the
    // contract's notice, the cash receipt over the letter, and the goods request over the receipt.
    // A new case has to be placed by where the guard checks its table.
    struct {
        const char* name;
        const char* insert;
        QString notice;  // empty: refused without a message
    } cases[] = {
        {"final contract", "INSERT INTO gharar_sanad (number, person, final, company) VALUES ('G-7', '00012', 1, 1)",
         QStringLiteral(" كد شخص در اسناد قراردادها داراي گردش ميباشد و قطعي شده است ... شماره قرارداد G-7")},
        {"final letter of an unnamed kind", "INSERT INTO dabir_sanad (daftar_num, no_sanad, gir, final, company) VALUES (3, 4, '00012', 1, 1)",
         QString()},
        {"final cash receipt", "INSERT INTO nagad_sanad (serial, no_sanad, person, final, company) VALUES (31, 1, '00012', 1, 1)",
         cash_receipt + QStringLiteral("31")},
        {"approved goods request before the cash document",
         "INSERT INTO stock_request (serial, tayid, person_ok, company) VALUES (5, 1, '00012', 1)",
         QStringLiteral(" كد شخص در اسناد درخواست كالا و يا تاييد درخواست كالا در انبارداري داراي گردش ميباشد و تاييد شده است ... شماره درخواست 5")},
    };
    add_person(QStringLiteral("00012"), 2, QStringLiteral("الف"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        conn().exec(QString::fromUtf8(c.insert));
        // The guard holds for a name change as well as for a code change, so each document is
        // tried in both modes.
        for (bool code_mode : {true, false}) {
            said.notices.clear();
            said.questions.clear();
            auto d = open_dialog();
            ASSERT_TRUE(d->pick(QStringLiteral("00012")));
            if (code_mode) {
                type_code(*d, QStringLiteral("99"));
            } else {
                d->name_file->click();
                d->mname->setText(QStringLiteral("تازه"));
            }
            d->Command1->click();
            // An empty `notice` expects no message at all, not an empty one.
            EXPECT_EQ(said.notices, c.notice.isEmpty() ? QStringList() : QStringList{c.notice});
            // The refusal comes before the question, so the user is not asked to confirm something
            // that cannot be done.
            EXPECT_TRUE(said.questions.isEmpty());
        }
        EXPECT_EQ(serial_of(QStringLiteral("الف")), QStringLiteral("00012"));
    }
}

TEST_F(person_rename_test, a_store_document_counts_only_with_a_line) {
    add_person(QStringLiteral("00012"), 2, QStringLiteral("الف"));
    conn().exec(QStringLiteral("INSERT INTO stock_book (serial, no_sanad, person, final, company) VALUES (8, 2, '00012', 1, 1)"));
    EXPECT_FALSE(person_in_final_document(conn(), QStringLiteral("00012"), 1));
    // The line belongs to the document through the same serial, no_sanad and company. With it the
    // guard finds document 8, which it passed over while only the head existed.
    conn().exec(QStringLiteral("INSERT INTO stock_book_radif (serial, no_sanad, company) VALUES (8, 2, 1)"));
    EXPECT_EQ(person_in_final_document(conn(), QStringLiteral("00012"), 1),
              QStringLiteral(" كد شخص در اسناد صادره انبار داراي گردش ميباشد و قطعي شده است ... سند شماره 8"));
}

TEST_F(person_rename_test, the_guard_runs_again_inside_the_transaction) {
    add_person(QStringLiteral("00012"), 2, QStringLiteral("الف"));
    base_data::rename_request r{QStringLiteral("00012"), QStringLiteral("الف"), true, QStringLiteral("00099"), {}};
    // A receipt made final after the dialog's own check.
    const auto late_final = [](db::connection& c, const QString& code, int company) {
        // Inserting from inside the guard makes the receipt appear only once apply_rename is
        // already at work, so no earlier check could have seen it. The real guard then runs on the
        // connection it was given and must find number 4.
        c.exec(QStringLiteral("INSERT INTO nagad_sanad (serial, no_sanad, person, final, company) VALUES (4, 1, ?, 1, ?)"),
               {code, company});
        return person_in_final_document(c, code, company);
    };
    const auto refusal = base_data::apply_rename(conn(), person_rename(), r, 1, late_final);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->notice, cash_receipt + QStringLiteral("4"));
    // The late refusal has to leave both the partner's code and the log untouched.
    EXPECT_EQ(serial_of(QStringLiteral("الف")), QStringLiteral("00012"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM carbar_control")), 0);
}

TEST_F(person_rename_test, a_name_change_writes_the_kinds_name_columns) {
    add_person(QStringLiteral("00012"), 2, QStringLiteral("الف"));
    conn().exec(QStringLiteral("INSERT INTO file_person (serial, no_person, company, name, family, char_name, active) "
                               "VALUES ('00013', 1, 1, 'علي', 'رضايي', 'ر', 1)"));
    // Holds the name that the organisation will ask for below. It is added with kind 1 and 00012
    // with kind 2, so a name counts as taken across the kinds.
    add_person(QStringLiteral("00014"), 1, QStringLiteral("گرفته"));
    auto d = open_dialog();
    d->name_file->click();
    EXPECT_FALSE(d->code_file->isChecked());

    // An organisation: one name of up to 40 characters, no family box.
    ASSERT_TRUE(d->pick(QStringLiteral("00012")));
    EXPECT_TRUE(d->mfamily->isHidden());
    EXPECT_EQ(d->mname->maxLength(), 40);
    // The blanks must be trimmed before the comparison, or " گرفته " would not match the stored
    // name.
    d->mname->setText(QStringLiteral(" گرفته "));
    d->Command1->click();
    EXPECT_EQ(said.notices, QStringList{QStringLiteral(" نام جديد شخص قبلا تعريف شده ميباشد ... ")});
    d->mname->setText(QStringLiteral(" تازه "));
    d->Command1->click();
    // An organisation's name is kept in `family`, and `name` stays empty. char_name follows the
    // first letter, so it becomes "ت" for "تازه".
    auto row = conn().query(QStringLiteral("SELECT name, family, char_name FROM file_person WHERE serial = '00012'")).rows().front();
    EXPECT_EQ(row.value(1).toString(), QStringLiteral("تازه"));
    EXPECT_EQ(row.value(2).toString().trimmed(), QStringLiteral("ت"));
    EXPECT_EQ(row.value(0).toString(), QString());

    // A person: first and family name; an empty family name empties its letter.
    ASSERT_TRUE(d->pick(QStringLiteral("00013")));
    EXPECT_FALSE(d->mfamily->isHidden());
    EXPECT_EQ(d->mname->maxLength(), 20);
    // Only the first name is entered. The old family name is not carried over: `family` becomes
    // empty, and char_name with it.
    d->mname->setText(QStringLiteral("حسن"));
    d->Command1->click();
    row = conn().query(QStringLiteral("SELECT name, family, char_name FROM file_person WHERE serial = '00013'")).rows().front();
    EXPECT_EQ(row.value(0).toString(), QStringLiteral("حسن"));
    EXPECT_EQ(row.value(1).toString(), QString());
    EXPECT_EQ(row.value(2).toString().trimmed(), QString());
    // Sorted by text to give a fixed order: the entry about "الف" comes before the one about
    // "رضايي".
    const auto log = conn().query(QStringLiteral("SELECT attach FROM carbar_control ORDER BY attach"));
    ASSERT_EQ(log.record_count(), 2);
    EXPECT_EQ(log.rows().at(0).value(0).toString(), QStringLiteral(" تغيير نام شخص از الف به تازه"));
    // The old name is logged with the family name first, then the first name; the empty new family
    // name leaves just "حسن".
    EXPECT_EQ(log.rows().at(1).value(0).toString(), QStringLiteral(" تغيير نام شخص از رضايي علي به حسن"));
}

TEST_F(person_rename_test, the_partner_settings_open_the_three_tools) {
    register_partners_forms();
    person_setup s(&conn(), said.prompts());
    EXPECT_TRUE(s.SSCommand1->isEnabled());
    EXPECT_TRUE(s.SSCommand10->isEnabled());
    EXPECT_TRUE(s.SSCommand11->isEnabled());
}

// No code has been typed either, yet the only notice is about the partner, so that check comes
// before the one for the code.
TEST_F(person_rename_test, nothing_picked_is_refused) {
    auto d = open_dialog();
    d->Command1->click();
    EXPECT_EQ(said.notices, QStringList{QStringLiteral(" شخص مشخص نشده است ")});
}

}  // namespace
}  // namespace partners_testing
