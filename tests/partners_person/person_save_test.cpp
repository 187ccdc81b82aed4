/*
 * Checks saving a partner card, from the code proposed for a new partner to the rows, history and
 * log a save leaves behind. Most tests type into a card, click its save button and then compare
 * the notices, the card's state and the tables; one calls check_person and save_person directly to
 * act between the check and the write. The recurring rule is that a refused or failed save changes
 * no table. Codes are padded to five digits in the partner table but appear as plain numbers in
 * the history, picture and file tables.
 */
#include "person_card_fixture.h"

#include "platform/db/column_fit.h"
#include "platform/text/text_input.h"

#include <QBuffer>
#include <QFocusEvent>
#include <QImage>

using namespace partners;
using namespace partners_testing;

namespace {

class partners_person_save : public partners_person_card {
protected:
    void SetUp() override {
        partners_person_card::SetUp();
        // A fixed login date lets the stored date of a new partner be compared exactly.
        startup::login_state_mut().login_date = QStringLiteral("1405/01/02");
    }
    // A new card with the code and name typed.
    std::unique_ptr<FILE_unreal> new_card(const QString& code, const QString& name) {
        auto f = open();
        f->m_append->click();
        // The append click comes first because it fills in a proposed code, which the typed one
        // then replaces.
        f->mserial->setEditText(code);
        f->mfamily->setText(name);
        return f;
    }
    // Sends both focus events straight to the box, so its enter and leave handling runs at once,
    // even if the card is not shown or the box never held the real focus.
    static void leave(QWidget* box) {
        QFocusEvent in(QEvent::FocusIn), out(QEvent::FocusOut);
        QApplication::sendEvent(box, &in);
        QApplication::sendEvent(box, &out);
    }
    // The column name is joined into the SQL because a name cannot be a bound parameter; the code
    // is bound. An unset column comes back as an empty text, which is what the tests for unwritten
    // values compare with.
    QString stored(const QString& column, const QString& code) {
        return conn()
            .scalar(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM file_person WHERE serial = ? AND company = 1"),
                    {code})
            .toString();
    }
    // Counts across all companies, so a row written under a wrong company would be noticed too.
    qint64 rows_of(const char* table) {
        return count(QStringLiteral("SELECT count(*) FROM ") + QString::fromLatin1(table));
    }
};

TEST_F(partners_person_save, new_proposes_the_next_code_over_both_kinds) {
    struct proposal_case {
        std::vector<std::pair<const char*, int>> persons;  // code, kind
        const char* proposed;
    };
    // The highest code counts, whichever kind holds it: 00041 of kind 1 beats 00007 of kind 2 and
    // gives 00042. 99999 gives 100000, so the next code is found by number and may outgrow five
    // digits.
    const proposal_case cases[] = {
        {{}, "00001"},
        {{{"00041", 1}, {"00007", 2}}, "00042"},
        {{{"00050", 1}, {"00012", 2}}, "00051"},
        {{{"99999", 2}}, "100000"},
    };
    for (const proposal_case& c : cases) {
        SCOPED_TRACE(c.proposed);
        // The cases share one database, so leftovers of the case before would raise the proposal.
        conn().exec(QStringLiteral("DELETE FROM file_person"));
        for (const auto& [code, kind] : c.persons)
            add_person(QString::fromLatin1(code), kind, QString::fromLatin1(code));
        auto f = open();
        f->m_append->click();
        EXPECT_EQ(f->mserial->currentText(), QString::fromLatin1(c.proposed));
    }
}

TEST_F(partners_person_save, the_checks_refuse_in_order_and_write_nothing) {
    add_person(QStringLiteral("00041"), 1, QStringLiteral("رضايي"));
    conn().exec(QStringLiteral("UPDATE file_person SET mobile = '0912' WHERE serial = '00041'"));
    struct check_case {
        // The first three fields are typed, the rest are expected: the exact notice, the code left
        // in the box and the name of the box that gets the focus.
        const char* code;
        const char* name;
        const char* mobile;
        QString notice;
        const char* code_after;
        const char* focus;
    };
    // The code left in the box shows how far the checks got. With an empty name, 42 stays as
    // typed; later checks see it padded to 00042. 41 becomes 00041, is found taken and is replaced
    // by the next code, 00042. The mobile number matches after its blanks are trimmed. The stored
    // partner is of kind 1 while this card saves kind 2, so codes, names and mobiles must be
    // unique over both kinds.
    const check_case cases[] = {
        {"  ", "شركت", "", code_empty_notice, "  ", "mserial"},
        {"42", "  ", "", name_empty_notice, "42", "mfamily"},
        {"41", "شركت", "", code_taken_notice + cr2 + code_increment_notice, "00042", "mserial"},
        {"42", "رضايي", "", name_taken_notice + cr2 + correct_please, "00042", "mfamily"},
        {"42", "شركت", " 0912 ", mobile_taken_notice + cr2 + QStringLiteral(" شماره سريال 00041") + cr2 + correct_please,
         "00042", "MMOBILE"},
        {"123456", "شركت", "", width_notice + cr2 + correct_please, "123456", "mserial"},
    };
    for (const check_case& c : cases) {
        SCOPED_TRACE(c.code);
        said.clear();
        auto f = new_card(QString::fromUtf8(c.code), QString::fromUtf8(c.name));
        f->MMOBILE->setText(QString::fromLatin1(c.mobile));
        f->show();
        f->m_update->click();
        EXPECT_EQ(said.notices, QStringList{c.notice});
        EXPECT_EQ(f->mserial->currentText(), QString::fromUtf8(c.code_after));
        QWidget* focused = f->focusWidget();
        // The focus may sit on the named box or on an editor directly inside it, and either
        // counts.
        const bool in_box = focused && (focused->objectName() == QString::fromLatin1(c.focus) ||
                                        (focused->parentWidget() &&
                                         focused->parentWidget()->objectName() == QString::fromLatin1(c.focus)));
        EXPECT_TRUE(in_box) << (focused ? focused->objectName().toStdString() : "none");
        EXPECT_TRUE(f->is_new());
        EXPECT_TRUE(f->m_cancel->isEnabled());
        // The one row is the partner stored at the start; the log must stay empty too.
        EXPECT_EQ(rows_of("file_person"), 1);
        EXPECT_EQ(rows_of("carbar_control"), 0);
    }
}

TEST_F(partners_person_save, a_stored_code_of_another_width_is_refused_unchanged) {
    // A code stored before the width was set runs no code check, so it is
    // never padded, and the width check refuses it.
    add_person(QStringLiteral("0042"));
    auto f = open();
    ASSERT_EQ(f->loaded_serial(), QStringLiteral("0042"));
    // Nothing but the address is edited, so the refusal can come only from the stored four-digit
    // code.
    f->maddress->setText(QStringLiteral("جديد"));
    f->m_update->click();
    EXPECT_EQ(said.notices, QStringList{width_notice + cr2 + correct_please});
    EXPECT_EQ(stored(QStringLiteral("address"), QStringLiteral("0042")), QString());
}

TEST_F(partners_person_save, a_new_partner_is_stored_whole_with_its_rows_history_and_log) {
    conn().exec(QStringLiteral("INSERT INTO stock_part (number, name, unit, active, company) VALUES ('P1', 'پارچه', 'متر', 1, 1)"));
    auto f = new_card(QStringLiteral("42"), QStringLiteral(" توليدي نمونه "));
    f->mdate->set_date_text(QStringLiteral("1399/09/09"));  // a new partner takes the login date
    f->maddress->setText(QStringLiteral(" خيابان "));
    f->MMOBILE->setText(QStringLiteral("0935"));
    f->matabar->setText(QStringLiteral("1,234,567"));
    // Position numbers are taken from the grid rows, before blank rows are dropped: the phones get
    // 0 and 2. A row whose cells hold nothing but blanks is not stored.
    f->ssdbgrid2->set_rows({{QStringLiteral(" 111 "), QStringLiteral("دفتر")},
                            {QString(), QStringLiteral("  ")},
                            {QStringLiteral("222"), QString()}});
    // Unlike the phones, the empty member row is stored as well, which is why two members are
    // counted below and the filled one has position 1.
    f->SSDBGrid1->set_rows({QStringList(7, QString()),
                            {QStringLiteral("آقاي"), QStringLiteral("مهندس"), QStringLiteral("حسن"),
                             QStringLiteral("احمدي"), QStringLiteral("مدير"), QStringLiteral("12"), QStringLiteral("0912")}});
    // In these two grids the first cell decides: a row without it is dropped even when other cells
    // are filled, as with the x here and the fee of 9 below.
    f->SSDBGrid_shakhes->set_rows({{QStringLiteral("رتبه"), QStringLiteral(" يك ")}, {QString(), QStringLiteral("x")}});
    f->SSDBGrid_part->set_rows({{QStringLiteral("P1"), QStringLiteral("پارچه"), QStringLiteral("2,500"), QStringLiteral("نخي")},
                                {QString(), QString(), QStringLiteral("9"), QString()}});
    f->m_update->click();
    // Assertions, because the comparisons below mean nothing once the save has reported a problem.
    ASSERT_TRUE(said.notices.isEmpty()) << said.notices.join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(said.errors.isEmpty()) << said.errors.join(QLatin1Char('|')).toStdString();

    const QString code = QStringLiteral("00042");
    EXPECT_EQ(stored(QStringLiteral("family"), code), QStringLiteral("توليدي نمونه"));
    // The first letter of the name, taken after the leading blank was trimmed.
    EXPECT_EQ(stored(QStringLiteral("char_name"), code), QStringLiteral("ت"));
    EXPECT_EQ(stored(QStringLiteral("no_person"), code), QStringLiteral("2"));
    EXPECT_EQ(stored(QStringLiteral("date"), code), QStringLiteral("1405/01/02"));
    EXPECT_EQ(stored(QStringLiteral("address"), code), QStringLiteral("خيابان"));
    EXPECT_EQ(stored(QStringLiteral("atabar"), code), QStringLiteral("1234567"));
    // This field was not filled in by the test and is stored as twenty blanks, not as an empty
    // text.
    EXPECT_EQ(stored(QStringLiteral("shoghol"), code), QString(20, QLatin1Char(' ')));
    EXPECT_EQ(stored(QStringLiteral("active"), code), QStringLiteral("1"));

    db::row_set phones = conn().query(QStringLiteral("SELECT tel, mahal, radif FROM file_person_tel WHERE serial = ? "
                                                     "ORDER BY radif"),
                                      {code});
    ASSERT_EQ(phones.record_count(), 2);
    EXPECT_EQ(phones.rows()[0].value(0).toString(), QStringLiteral("111"));
    EXPECT_EQ(phones.rows()[0].value(2).toInt(), 0);
    EXPECT_EQ(phones.rows()[1].value(0).toString(), QStringLiteral("222"));
    EXPECT_EQ(phones.rows()[1].value(2).toInt(), 2);  // the empty row leaves its gap
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM file_person_member WHERE serial = ?"), {code}), 2);
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT samat FROM file_person_member WHERE serial = ? AND radif = 1"), {code})
                  .toString(),
              QStringLiteral("مدير"));
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT description FROM file_shakhes WHERE person = ?"), {code}).toString(),
              QStringLiteral("يك"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM file_shakhes")), 1);
    // The count helper just returns the first value as a number, so it can read the fee too: 2,500
    // is stored as 2500.
    EXPECT_EQ(count(QStringLiteral("SELECT fee FROM file_person_part WHERE serial = ? AND part = 'P1'"), {code}), 2500);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM file_person_part")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM carbar_control WHERE amal = ? AND attach = ?"),
                    {QStringLiteral("درج"), QStringLiteral(" اشخاص حقوقي به شماره ") + code}),
              1);
    // The history keeps the code as a number, so 00042 is looked up as 42, with 14 as its document
    // kind.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM file_sanad_save WHERE sanad = 42 AND no_sanad = 14 AND amal = ?"),
                    {QStringLiteral("درج")}),
              1);
    // The save also leaves one status row for the partner table.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tables_status WHERE table_name = 'file_person'")), 1);

    // The card shows the saved partner, browsing again.
    EXPECT_EQ(said.short_notices, QStringList{saved_notice});
    EXPECT_FALSE(f->is_new());
    EXPECT_EQ(f->loaded_serial(), code);
    EXPECT_EQ(f->matabar->text(), QStringLiteral("1,234,567"));
    EXPECT_EQ(buttons(*f), (enabled{true, true, true, true, true, true, false, true}));
    EXPECT_EQ(f->history->data_row_count(), 1);
}

TEST_F(partners_person_save, the_credit_limit_is_edited_plain_and_shown_grouped) {
    auto f = new_card(QStringLiteral("1"), QStringLiteral("الف"));
    f->matabar->setText(QStringLiteral("1234567"));
    leave(f->matabar);
    EXPECT_EQ(f->matabar->text(), QStringLiteral("1,234,567"));
    // Entering without leaving holds the box in its editing state, where the separators are gone
    // and the length limit can be read.
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(f->matabar, &in);
    EXPECT_EQ(f->matabar->text(), QStringLiteral("1234567"));
    EXPECT_EQ(f->matabar->maxLength(), 12);
    leave(f->matabar);
    // The box shows the grouped text at this moment, yet the plain digits must be stored.
    f->m_update->click();
    EXPECT_EQ(stored(QStringLiteral("atabar"), QStringLiteral("00001")), QStringLiteral("1234567"));
    EXPECT_EQ(f->matabar->text(), QStringLiteral("1,234,567"));
    // Blanks around the number and the separators are ignored, empty or non-numeric text counts as
    // 0, and the largest signed 64-bit value is still read exactly.
    EXPECT_EQ(whole_amount(QStringLiteral(" 1,234,567 ")), 1234567);
    EXPECT_EQ(whole_amount(QString()), 0);
    EXPECT_EQ(whole_amount(QStringLiteral("abc")), 0);
    EXPECT_EQ(whole_amount(QStringLiteral("9,223,372,036,854,775,807")), 9223372036854775807LL);
}

// Checking one box clears the other, but both may be off, so they do not behave like radio
// buttons.
TEST_F(partners_person_save, the_company_kinds_exclude_each_other) {
    auto f = new_card(QStringLiteral("1"), QStringLiteral("الف"));
    f->mkharej->click();
    f->mdollat->click();
    EXPECT_TRUE(f->mdollat->isChecked());
    EXPECT_FALSE(f->mkharej->isChecked());
    f->mkharej->click();
    EXPECT_FALSE(f->mdollat->isChecked());
    f->mkharej->click();  // unchecking changes nothing else
    EXPECT_FALSE(f->mdollat->isChecked());
    EXPECT_FALSE(f->mkharej->isChecked());
}

TEST_F(partners_person_save, a_partner_in_use_keeps_its_code_and_name_on_yes_and_nothing_on_no) {
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        // Each answer starts from the same partner and the same sale, so nothing saved in one pass
        // can hide a failure in the other.
        conn().exec(QStringLiteral("DELETE FROM file_person"));
        conn().exec(QStringLiteral("DELETE FROM sale_book"));
        add_person(QStringLiteral("00007"), 2, QStringLiteral("الف"));
        // This sale is what makes partner 00007 count as in use.
        conn().exec(QStringLiteral("INSERT INTO sale_book (serial, no_sanad, person, company) VALUES (41, 1, '00007', 1)"));
        said.clear();
        said.answer = yes;
        auto f = open();
        // Code, name and address are all changed; on yes just the address may reach the table.
        f->mserial->setEditText(QStringLiteral("00009"));
        f->mfamily->setText(QStringLiteral("ب"));
        f->maddress->setText(QStringLiteral("نشاني"));
        f->m_update->click();
        EXPECT_EQ(said.questions, QStringList{in_use_question + cr2 + in_use_question_more});
        // One row in either case: the partner must not turn up a second time under 00009.
        EXPECT_EQ(rows_of("file_person"), 1);
        EXPECT_EQ(stored(QStringLiteral("family"), QStringLiteral("00007")), QStringLiteral("الف"));
        EXPECT_EQ(stored(QStringLiteral("address"), QStringLiteral("00007")), yes ? QStringLiteral("نشاني") : QString());
        EXPECT_EQ(rows_of("carbar_control"), yes ? 1 : 0);
        if (yes) {
            // The typed 00009 is taken back, so the card shows the code that is really stored.
            EXPECT_EQ(f->mserial->currentText(), QStringLiteral("00007"));
            EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM carbar_control WHERE amal = ?"),
                            {QStringLiteral("بروزآوري")}),
                      1);
        }
        // The log is emptied so the next pass counts its own entries from zero.
        conn().exec(QStringLiteral("DELETE FROM carbar_control"));
    }
}

TEST_F(partners_person_save, a_changed_code_takes_history_pictures_and_files_along) {
    add_person(QStringLiteral("00007"), 2, QStringLiteral("الف"));
    // One row goes into each kind of dependent table: phones are tied by the padded code, history,
    // pictures and files by the number 7. All of them must follow to 9.
    conn().exec(QStringLiteral("INSERT INTO file_person_tel (serial, tel, mahal, company, radif) VALUES ('00007', '1', '', 1, 0)"));
    conn().exec(QStringLiteral("INSERT INTO file_sanad_save (sanad, no_sanad, carbar, amal, datetime, company) "
                               "VALUES (7, 14, 'u', 'درج', '1403/01/01', 1)"));
    for (int kind : {7, 71})
        conn().exec(QStringLiteral("INSERT INTO pictures (sanad, no_sanad, radif, company) VALUES (7, ?, 1, 1)"), {kind});
    conn().exec(QStringLiteral("INSERT INTO data_public (sanad, no_sanad, radif, path, company) VALUES (7, 12, 0, 'a', 1)"));
    auto f = open();
    f->mserial->setEditText(QStringLiteral("9"));
    f->m_update->click();
    ASSERT_TRUE(said.notices.isEmpty()) << said.notices.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(f->loaded_serial(), QStringLiteral("00009"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM file_person WHERE serial = '00007'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM file_person_tel WHERE serial = '00009'")), 1);
    // The total is checked as well, because a copy under the new code would leave the old phone
    // row behind.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM file_person_tel")), 1);
    // Two entries: the old one carried over and the one this save adds.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM file_sanad_save WHERE sanad = 9")), 2);
    // The signature pictures were never shown, so they stay as they were.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM pictures WHERE sanad = 9")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM data_public WHERE sanad = 9")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM pictures WHERE sanad = 7") ), 0);
}

TEST_F(partners_person_save, signatures_are_replaced_only_once_read) {
    add_person(QStringLiteral("00007"), 2, QStringLiteral("الف"));
    // An uneven size makes the picture read back at the end recognisable.
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "BMP");
    for (int radif : {1, 2})
        conn().exec(QStringLiteral("INSERT INTO pictures (sanad, no_sanad, radif, picture, company) VALUES (7, 7, ?, ?, 1)"),
                    {radif, bytes});
    auto f = open();
    // The card has not read the signatures yet, so its boxes are empty. A save that took this for
    // cleared pictures would delete both rows.
    f->m_update->click();  // the page was never opened
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM pictures WHERE no_sanad = 7 AND sanad = 7")), 2);
    // Opening the page reads the signatures; from here on a save writes what the boxes hold.
    f->SSTab2->setCurrentIndex(2);
    ASSERT_TRUE(f->ImgEdit1->has_image());
    // A box cleared after reading means its picture is to be removed: row 2 must go while row 1
    // stays.
    f->ImgEdit2->clear();
    f->m_update->click();
    ASSERT_TRUE(said.errors.isEmpty()) << said.errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM pictures WHERE no_sanad = 7 AND sanad = 7 AND radif = 1")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM pictures WHERE no_sanad = 7 AND sanad = 7 AND radif = 2")), 0);
    QImage back;
    // Decoding the stored bytes proves that the rewritten row holds a usable image, not just that
    // a row exists.
    EXPECT_TRUE(back.loadFromData(conn().scalar(QStringLiteral("SELECT picture FROM pictures WHERE no_sanad = 7 AND "
                                                               "radif = 1")).toByteArray()));
    EXPECT_EQ(back.size(), QSize(4, 3));
}

TEST_F(partners_person_save, a_value_too_large_for_its_column_is_refused_before_any_write) {
    struct size_case {
        const char* what;
        // Puts one oversized value into an otherwise valid new card, so nothing else can be the
        // cause of the refusal.
        std::function<void(FILE_unreal&)> type;
        const char* focus;
    };
    // The role box first gets a higher length limit, since its own could cut the 51 characters
    // before the save sees them. The members case is about the number of rows, not a text: counted
    // from zero, the last of 257 would get position 256.
    const size_case cases[] = {
        // A city that passes its list check (as a loaded one does) and is too long.
        {"combo", [](FILE_unreal& f) { f.mcity->set_value(QString(21, QLatin1Char('x'))); }, "mcity"},
        {"role", [](FILE_unreal& f) { f.mnagsh->setMaxLength(60); f.mnagsh->setText(QString(51, QLatin1Char('1'))); }, "mnagsh"},
        {"phone place", [](FILE_unreal& f) { f.ssdbgrid2->set_rows({{QStringLiteral("1"), QString(41, QLatin1Char('p'))}}); },
         "ssdbgrid2"},
        {"members", [](FILE_unreal& f) { f.SSDBGrid1->set_rows(std::vector<QStringList>(257, QStringList(7, QString()))); },
         "SSDBGrid1"},
        {"fee", [](FILE_unreal& f) {
             // Twenty nines lie beyond the signed 64-bit limit of 9223372036854775807.
             f.SSDBGrid_part->set_rows({{QStringLiteral("P"), QString(), QStringLiteral("99999999999999999999"), QString()}});
         }, "SSDBGrid_part"},
    };
    for (const size_case& c : cases) {
        SCOPED_TRACE(c.what);
        said.clear();
        auto f = new_card(QStringLiteral("1"), QStringLiteral("الف"));
        c.type(*f);
        f->m_update->click();
        ASSERT_EQ(said.notices.size(), 1);
        // Just the beginning is compared, since the notice may go on after it.
        EXPECT_TRUE(said.notices[0].startsWith(db::too_large_notice)) << said.notices[0].toStdString();
        EXPECT_TRUE(said.errors.isEmpty());
        // No row at all: the sizes are checked before the first write, not left to a database
        // error.
        EXPECT_EQ(rows_of("file_person"), 0);
        EXPECT_TRUE(f->is_new());
    }
}

TEST_F(partners_person_save, a_failed_write_rolls_the_whole_save_back) {
    add_person(QStringLiteral("00007"), 2, QStringLiteral("الف"));
    conn().exec(QStringLiteral("INSERT INTO file_person_tel (serial, tel, mahal, company, radif) VALUES ('00007', '1', '', 1, 0)"));
    auto f = open();
    f->maddress->setText(QStringLiteral("نشاني"));
    // Dropped after the card is open, so loading works and the save fails on the way. What was
    // written before that point has to be undone.
    conn().exec_direct(QStringLiteral("DROP TABLE file_person_part"));
    f->m_update->click();
    EXPECT_EQ(said.errors.size(), 1);
    EXPECT_TRUE(said.short_notices.isEmpty());
    EXPECT_EQ(stored(QStringLiteral("address"), QStringLiteral("00007")), QString());
    // The phone row from before must survive, so a removal made during the save is undone as well.
    EXPECT_EQ(rows_of("file_person_tel"), 1);
    EXPECT_EQ(rows_of("carbar_control"), 0);
    // The typed text stays in the card, so the user can try again.
    EXPECT_EQ(f->maddress->text(), QStringLiteral("نشاني"));
}

TEST_F(partners_person_save, under_the_lock_a_code_or_name_taken_meanwhile_writes_nothing) {
    add_person(QStringLiteral("00007"), 2, QStringLiteral("الف"));
    person_draft d;
    d.typed.insert(QStringLiteral("family"), QStringLiteral("ب"));
    // A new partner has no loaded code or name, while shown below carries those of 00007;
    // save_person compares the table with this state.
    const person_state fresh{true, {}, {}, {}, 5};
    // Checked free, then another workstation stores the code, then the name.
    ASSERT_FALSE(check_person(conn(), fresh, QStringLiteral("8"), QStringLiteral("ب"), {}, 1).refused);
    // The earlier check found 8 free. Saving has to test again, padded to 00008, and answers with
    // the next free code.
    add_person(QStringLiteral("00008"), 1, QStringLiteral("ج"));
    person_saved s = save_person(conn(), legal_persons(), d, fresh, QStringLiteral("8"), 1);
    EXPECT_EQ(s.result, save_result::code_taken);
    EXPECT_EQ(s.code, QStringLiteral("00009"));
    // 00009 is free, so the name, now held by 00010, is the one reason left to refuse.
    add_person(QStringLiteral("00010"), 1, QStringLiteral("ب"));
    s = save_person(conn(), legal_persons(), d, fresh, QStringLiteral("00009"), 1);
    EXPECT_EQ(s.result, save_result::name_taken);

    // A partner used meanwhile keeps its code.
    conn().exec(QStringLiteral("INSERT INTO sale_book (serial, no_sanad, person, company) VALUES (41, 1, '00007', 1)"));
    const person_state shown{false, QStringLiteral("00007"), QStringLiteral("الف"), {}, 5};
    // The name goes back to the partner's own. With the former one still typed, the save could be
    // refused for the name instead of the use.
    d.typed.insert(QStringLiteral("family"), QStringLiteral("الف"));
    s = save_person(conn(), legal_persons(), d, shown, QStringLiteral("00011"), 1);
    EXPECT_EQ(s.result, save_result::in_use);
    ASSERT_TRUE(s.use);
    // The three partners are 00007, 00008 and 00010, all added by the test itself; none of the
    // refused saves stored another.
    EXPECT_EQ(rows_of("file_person"), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM file_person WHERE serial = '00007'")), 1);
    EXPECT_EQ(rows_of("carbar_control"), 0);

    // A partner another workstation moved to a new code is not stored again
    // under the code the card loaded.
    conn().exec(QStringLiteral("UPDATE file_person SET serial = '00012' WHERE serial = '00007'"));
    // The code is unchanged this time, but its row has moved to 00012. An insert under 00007 would
    // duplicate the partner, so the result is gone.
    s = save_person(conn(), legal_persons(), d, shown, QStringLiteral("00007"), 1);
    EXPECT_EQ(s.result, save_result::gone);
    EXPECT_EQ(rows_of("file_person"), 3);
    EXPECT_EQ(rows_of("carbar_control"), 0);
}

TEST_F(partners_person_save, a_partner_deleted_meanwhile_is_not_saved_again) {
    add_person(QStringLiteral("00007"), 2, QStringLiteral("الف"));
    auto f = open();
    f->maddress->setText(QStringLiteral("نشاني"));
    // The card still holds the loaded partner while its row no longer exists, so the save must
    // neither update nor insert.
    conn().exec(QStringLiteral("DELETE FROM file_person"));
    f->m_update->click();
    EXPECT_EQ(said.notices, QStringList{browse::gone_save_notice});
    EXPECT_EQ(rows_of("file_person"), 0);
    EXPECT_TRUE(said.short_notices.isEmpty());
}

TEST_F(partners_person_save, a_lookup_text_not_taken_from_its_list_is_refused) {
    conn().exec(QStringLiteral("INSERT INTO list_group (code, explain, radif, company) VALUES (6, 'الف', '1', 1)"));
    auto f = new_card(QStringLiteral("1"), QStringLiteral("نام"));
    // Sets the text without picking an entry, as typing would; the one entry of the list reads
    // differently.
    f->mtabag->setEditText(QStringLiteral("تايپ شده"));
    // The text is checked when the box is left, with no save needed.
    leave(f->mtabag);
    EXPECT_EQ(said.notices, QStringList{text_input::invalid_entry_text});
}

}  // namespace
