/*
 * Drives the legal person's card through its widgets and checks what it shows, which buttons it
 * enables, what it asks and what it leaves in the tables. A database test inserts its rows first
 * and then calls open(), because the card loads its person and lists while it is being built.
 * Clicks, typed codes and activations follow, and the outcome is read from the widgets, from row
 * counts and from the recorded prompts. The closing two tests need no database and run without the
 * fixture.
 */
#include "person_card_fixture.h"

#include <QBuffer>
#include <QImage>
#include <QTest>

using namespace partners;
using namespace partners_testing;

namespace {

// The card takes the requested code when it belongs to a legal person and otherwise falls back to
// the greatest legal code, here 00012. The code holding a quote is compared as plain text: pasted
// into the SQL it would change the condition instead of matching nobody.
TEST_F(partners_person_card, opens_on_the_requested_else_the_greatest_legal_person) {
    struct open_case {
        const char* to_show;
        const char* shown;
    };
    const open_case cases[] = {
        {"00010", "00010"},
        {"", "00012"},
        {"   ", "00012"},
        {"00011", "00012"},  // a natural person: the last legal person
        {"00099", "00012"},
        {"0' OR '1", "00012"},
    };
    for (const char* code : {"00009", "00010", "00012"})
        add_person(QString::fromLatin1(code));
    // Lies between 00010 and 00012 and does exist, so asking for it shows that the kind of person
    // is checked as well as the code.
    add_person(QStringLiteral("00011"), 1);
    for (const open_case& c : cases) {
        SCOPED_TRACE(c.to_show);
        startup::to_show().person_to_show = QString::fromLatin1(c.to_show);
        auto f = open();
        EXPECT_EQ(f->loaded_serial(), QString::fromLatin1(c.shown));
        EXPECT_EQ(f->mserial->currentText(), QString::fromLatin1(c.shown));
        EXPECT_EQ(f->SSTab1->currentIndex(), 0);
        EXPECT_EQ(f->SSTab2->currentIndex(), 0);
        // Cancel is enabled on a freshly opened card although nothing is being entered. After a
        // new entry has been cancelled it is disabled, as new_then_cancel_shows_the_partner_again
        // expects.
        EXPECT_EQ(buttons(*f), (enabled{true, true, true, true, true, true, true, true}));
        // Nothing clears the value: the next opening finds it again.
        EXPECT_EQ(startup::to_show().person_to_show, QString::fromLatin1(c.to_show));
    }
    // Falling back to another person happens without telling the user, whatever was requested.
    EXPECT_TRUE(said.notices.isEmpty());
}

TEST_F(partners_person_card, an_empty_company_opens_cleared_with_only_new_enabled) {
    add_person(QStringLiteral("00011"), 1);  // natural persons are not the legal card's
    auto f = open();
    // The button states are checked after an activation, which applies the user's rights again.
    // Full rights must not enable saving or deleting while no person is loaded.
    activate(f.get());
    EXPECT_EQ(f->loaded_serial(), QString());
    EXPECT_EQ(f->mserial->currentText(), QString());
    EXPECT_EQ(buttons(*f), (enabled{false, false, false, false, true, false, false, false}));
    EXPECT_FALSE(f->mfamily->isEnabled());
    EXPECT_FALSE(f->mcity->isEnabled());
    EXPECT_FALSE(f->mactive->isEnabled());
    EXPECT_EQ(f->mcity->currentText(), QString());
    EXPECT_EQ(f->mdate->date_text(), calendar::empty_date);
    // The design's tabs stay: the search and the supplement.
    EXPECT_EQ(f->SSTab1->currentIndex(), 1);
    EXPECT_EQ(f->SSTab2->currentIndex(), 1);
    EXPECT_FALSE(f->tabag->isChecked());

    // click() on a disabled button does nothing, so this confirms that browsing cannot bring up a
    // person, not even the natural one in the table.
    for (QPushButton* b : {f->m_first, f->m_pre, f->m_next, f->m_last})
        b->click();
    EXPECT_EQ(f->loaded_serial(), QString());

    // New proposes the next code over both kinds; cancel empties the card again.
    f->m_append->click();
    EXPECT_TRUE(f->is_new());
    // The natural person's 00011 plus one, padded to five digits. Counting legal persons alone
    // would find no code to start from and could propose one already taken.
    EXPECT_EQ(f->mserial->currentText(), QStringLiteral("00012"));
    EXPECT_TRUE(f->mfamily->isEnabled());
    // While a person is being entered, saving and cancelling are the two ways on; browsing and
    // deleting wait until the entry is over.
    EXPECT_EQ(buttons(*f), (enabled{false, false, false, false, false, true, true, false}));
    f->m_cancel->click();
    EXPECT_FALSE(f->is_new());
    EXPECT_EQ(buttons(*f), (enabled{false, false, false, false, true, false, false, false}));
    EXPECT_TRUE(said.notices.isEmpty());
    EXPECT_TRUE(said.errors.isEmpty());
}

TEST_F(partners_person_card, the_buttons_walk_the_codes_and_in_list_mode_the_finders_rows) {
    for (const char* code : {"00003", "00007", "00009", "00010", "00012"})
        add_person(QString::fromLatin1(code));
    add_person(QStringLiteral("00011"), 1);
    startup::to_show().person_to_show = QStringLiteral("00009");
    auto f = open();
    struct step {
        // A pointer to member lets the tables below name a button without having a card at hand;
        // it is bound to the open card at each click.
        QPushButton* person_card::*button;
        const char* shown;
    };
    // Starting from 00009, next gives 00010 and then 00012, passing over the natural person 00011.
    // A further next stays on 00012, and previous on the first code stays on 00003: the walk stops
    // at its ends and does not wrap round.
    const step walk[] = {
        {&person_card::m_next, "00010"}, {&person_card::m_next, "00012"}, {&person_card::m_next, "00012"},
        {&person_card::m_pre, "00010"},  {&person_card::m_first, "00003"}, {&person_card::m_pre, "00003"},
        {&person_card::m_last, "00012"},
    };
    for (const step& s : walk) {
        (f.get()->*s.button)->click();
        EXPECT_EQ(f->loaded_serial(), QString::fromLatin1(s.shown));
    }

    // The finder's list holds three of them: the buttons walk its rows.
    const int serial = f->SSDBGrid3->column_of(QStringLiteral("serial"));
    std::vector<QStringList> rows;
    for (const char* code : {"00003", "00009", "00012"}) {
        // A row needs one cell for each grid column; the serial is the one cell the buttons need,
        // so the others stay empty.
        QStringList row(f->SSDBGrid3->grid_columns().size(), QString());
        row[serial] = QString::fromLatin1(code);
        rows.push_back(row);
    }
    f->SSDBGrid3->set_rows(rows);
    f->SSDBGrid3->setCurrentCell(0, serial);
    // The rows leave out 00007 and 00010, which tells the two modes apart: next from 00003 gives
    // 00009 here, where walking the table would give 00007. The ends hold as before.
    const step listed[] = {
        {&person_card::m_first, "00003"}, {&person_card::m_next, "00009"}, {&person_card::m_next, "00012"},
        {&person_card::m_next, "00012"},  {&person_card::m_pre, "00009"},  {&person_card::m_last, "00012"},
    };
    for (const step& s : listed) {
        (f.get()->*s.button)->click();
        EXPECT_EQ(f->loaded_serial(), QString::fromLatin1(s.shown));
    }
    // The grid's current row moves along with the buttons: last leaves it on 00012, the third row.
    EXPECT_EQ(f->SSDBGrid3->currentRow(), 2);
}

// A code that belongs to no legal person brings one notice and leaves both the loaded person and
// the code box as they were. Natural persons count as missing here, as 00011 shows.
TEST_F(partners_person_card, a_typed_code_shows_its_person_or_the_notice_and_the_card_keeps_its_person) {
    for (const char* code : {"00009", "00010"})
        add_person(QString::fromLatin1(code));
    add_person(QStringLiteral("00011"), 1);
    auto f = open();
    ASSERT_EQ(f->loaded_serial(), QStringLiteral("00010"));
    type_code(*f, QStringLiteral("00009"));
    EXPECT_EQ(f->loaded_serial(), QStringLiteral("00009"));
    EXPECT_TRUE(f->find_serial->isHidden());
    EXPECT_TRUE(said.notices.isEmpty());

    for (const char* missing : {"00011", "00099", "0' OR '1"}) {
        SCOPED_TRACE(missing);
        // Notices pile up in the recorder, so without clearing it the second code would be
        // compared with a list of two.
        said.clear();
        type_code(*f, QString::fromLatin1(missing));
        EXPECT_EQ(said.notices, QStringList{QStringLiteral(" اين شماره سريال وجود ندارد ")});
        EXPECT_EQ(f->loaded_serial(), QStringLiteral("00009"));
        EXPECT_EQ(f->mserial->currentText(), QStringLiteral("00009"));
    }
    said.clear();
    // Spaces alone are not taken as a code to look for, so there is no notice either.
    type_code(*f, QStringLiteral("  "));
    EXPECT_TRUE(said.notices.isEmpty());
}

// One sales document naming the person is enough to block the delete. The check comes before the
// confirmation, so the user is told why and is asked nothing.
TEST_F(partners_person_card, a_person_on_an_invoice_is_refused_and_nothing_is_deleted) {
    add_person(QStringLiteral("00007"));
    conn().exec(QStringLiteral("INSERT INTO file_person_tel (serial, tel, company, radif) VALUES ('00007', '1', 1, 0)"));
    // The person is referred to through `person_sale3`, and the notice quotes this row's serial,
    // 41, so the user can find the document.
    conn().exec(QStringLiteral("INSERT INTO sale_book (serial, no_sanad, person_sale3, company) VALUES (41, 1, '00007', 1)"));
    auto f = open();
    f->m_delete->click();
    EXPECT_EQ(said.notices,
              QStringList{QStringLiteral(" كد شخص در اسناد فروش داراي گردش ميباشد ") + cr2 + QStringLiteral(" سريال  41")});
    EXPECT_TRUE(said.questions.isEmpty());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM file_person")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM file_person_tel")), 1);
    // A delete that goes through writes a row to this table, so an empty table shows that a
    // refused one is not logged.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM carbar_control")), 0);
    EXPECT_EQ(f->loaded_serial(), QStringLiteral("00007"));
}

// Deleting a person must also clear the rows hanging on the code in seven other tables, and must
// log itself. The card then moves to the next person, or empties when there is none.
TEST_F(partners_person_card, a_confirmed_delete_removes_the_person_and_shows_the_next) {
    for (const char* code : {"00007", "00008"})
        add_person(QString::fromLatin1(code));
    conn().exec(QStringLiteral("INSERT INTO file_person_tel (serial, tel, company, radif) VALUES ('00007', '1', 1, 0)"));
    conn().exec(QStringLiteral("INSERT INTO file_person_member (serial, name, company, radif) VALUES ('00007', 'm', 1, 0)"));
    conn().exec(QStringLiteral("INSERT INTO file_shakhes (person, shakhes, company) VALUES ('00007', 's', 1)"));
    conn().exec(QStringLiteral("INSERT INTO file_person_part (serial, part, company) VALUES ('00007', 'p', 1)"));
    // The tables above hold the code as text, while these three carry the number 7 in `sanad`.
    // Both forms have to be matched for the person to disappear completely.
    conn().exec(QStringLiteral("INSERT INTO pictures (sanad, no_sanad, radif, company) VALUES (7, 7, 1, 1)"));
    conn().exec(QStringLiteral("INSERT INTO pictures (sanad, no_sanad, radif, company) VALUES (7, 71, 1, 1)"));
    conn().exec(QStringLiteral("INSERT INTO file_sanad_save (sanad, no_sanad, company) VALUES (7, 14, 1)"));
    conn().exec(QStringLiteral("INSERT INTO data_public (sanad, no_sanad, radif, company) VALUES (7, 12, 0, 1)"));
    startup::to_show().person_to_show = QStringLiteral("00007");
    auto f = open();

    // With a refusal the delete must stop at the question, leaving both persons in place.
    said.answer = false;
    f->m_delete->click();
    EXPECT_EQ(said.questions, QStringList{QStringLiteral(" اطلاعات بطور كامل حذف ميگردد ..... ادامه")});
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM file_person")), 2);

    said.answer = true;
    f->m_delete->click();
    // Whole tables are counted, which works because 00007 is the one person given rows in them.
    for (const char* table : {"file_person_tel", "file_person_member", "file_shakhes", "file_person_part", "pictures",
                              "file_sanad_save", "data_public"})
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ") + QString::fromLatin1(table)), 0) << table;
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM file_person WHERE serial = '00007'")), 0);
    // The log row names the action and the code, so it still tells who was removed once the
    // person's own row is gone.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM carbar_control WHERE amal = ? AND attach = ?"),
                    {QStringLiteral("حذف"), QStringLiteral(" اشخاص حقوقي به شماره 00007")}),
              1);
    EXPECT_EQ(f->loaded_serial(), QStringLiteral("00008"));
    EXPECT_TRUE(said.notices.isEmpty());

    // The only one left: the card empties.
    f->m_delete->click();
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM file_person")), 0);
    EXPECT_EQ(f->loaded_serial(), QString());
    EXPECT_EQ(buttons(*f), (enabled{false, false, false, false, true, false, false, false}));
}

TEST_F(partners_person_card, new_then_cancel_shows_the_partner_again) {
    add_person(QStringLiteral("00007"));
    add_person(QStringLiteral("00041"), 1);  // the next code counts both kinds
    auto f = open();
    f->m_append->click();
    // The highest code is the natural person's 00041, so the proposal is 41 + 1 padded to five
    // digits, not 00008.
    EXPECT_EQ(f->mserial->currentText(), QStringLiteral("00042"));
    EXPECT_EQ(f->mfamily->text(), QString());
    EXPECT_TRUE(f->mactive->isChecked());
    // The grid of attached files is closed during an entry and opens again once cancel has brought
    // back a stored person.
    EXPECT_FALSE(f->SSDBGrid10->isEnabled());
    // An edit made before cancelling must not reach the old person: the name is expected back as
    // it is stored.
    f->mfamily->setText(QStringLiteral("changed"));
    f->m_cancel->click();
    EXPECT_FALSE(f->is_new());
    EXPECT_EQ(f->loaded_serial(), QStringLiteral("00007"));
    EXPECT_EQ(f->mfamily->text(), QStringLiteral("شركت"));
    EXPECT_TRUE(f->SSDBGrid10->isEnabled());
    EXPECT_EQ(buttons(*f), (enabled{true, true, true, true, true, true, false, true}));
    // The proposed code 00042 was shown but not stored, so there are still the two persons
    // inserted above.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM file_person")), 2);
}

TEST_F(partners_person_card, a_failing_delete_is_reported_and_the_card_keeps_its_partner) {
    add_person(QStringLiteral("00007"));
    // The delete logs itself in this table, so without it the logging step fails. The person must
    // survive that: removing and logging succeed together or not at all.
    conn().exec_direct(QStringLiteral("DROP TABLE carbar_control"));
    auto f = open();
    f->m_delete->click();
    EXPECT_EQ(said.errors.size(), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM file_person")), 1);
    EXPECT_EQ(f->loaded_serial(), QStringLiteral("00007"));
    // The button stays usable after the failure, so the user can try again.
    EXPECT_TRUE(f->m_delete->isEnabled());
}

TEST_F(partners_person_card, the_rights_hold_after_every_activation) {
    add_person(QStringLiteral("00007"));
    struct rights_case {
        bool update, remove;
        enabled shown;
    };
    // The update right governs new, save and cancel together, the delete right governs delete
    // alone, and the four browsing buttons depend on neither.
    const rights_case cases[] = {
        {true, true, {true, true, true, true, true, true, true, true}},
        {true, false, {true, true, true, true, true, true, true, false}},
        {false, true, {true, true, true, true, false, false, false, true}},
        {false, false, {true, true, true, true, false, false, false, false}},
    };
    for (const rights_case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.update << c.remove);
        // The card opens with full rights and loses them afterwards, so the states expected below
        // can come only from the activation.
        auto f = open();
        auto& s = startup::login_state_mut();
        s.right_file_updateable = c.update;
        s.right_file_deleteable = c.remove;
        activate(f.get());
        EXPECT_TRUE(f->card_activated());
        EXPECT_EQ(buttons(*f), c.shown);
        // Browsing keeps them held; so does the next activation.
        f->m_next->click();
        activate(f.get());
        EXPECT_EQ(buttons(*f), c.shown);
        // Restored so that the next round, and the card opened after the loop, start from full
        // rights again.
        s.right_file_updateable = s.right_file_deleteable = true;
    }
    // A partner being entered never offers the delete, whatever the rights.
    auto f = open();
    f->m_append->click();
    activate(f.get());
    EXPECT_FALSE(f->m_delete->isEnabled());
}

TEST_F(partners_person_card, activation_sets_the_history_rows_for_the_enlargement) {
    struct zoom_case {
        int zoom;
        int twips;  // 0: left alone
    };
    // Up to 12 the rows keep their designed height. At 25 they become 250 twips high, and 50 and
    // 75 both give 300, so the height stops growing there.
    const zoom_case cases[] = {{0, 0}, {12, 0}, {25, 250}, {50, 300}, {75, 300}};
    for (const zoom_case& c : cases) {
        SCOPED_TRACE(c.zoom);
        startup::login_state_mut().zoom_percent = c.zoom;
        auto f = open();
        // Read before the activation, which may change it; the cases that leave the rows alone are
        // compared with this value.
        const int designed = f->history->verticalHeader()->defaultSectionSize();
        activate(f.get());
        EXPECT_EQ(f->history->verticalHeader()->defaultSectionSize(), c.twips ? ui::twips_to_pixels(c.twips) : designed);
    }
}

// Fills the person and the child tables with rows that are padded, unsorted or numbered with gaps,
// then checks that the card trims, sorts and formats them for display alone. Neither the stored
// numbers nor the files on disk may change.
TEST_F(partners_person_card, loading_shows_the_person_with_every_child_row_and_writes_nothing) {
    conn().exec(QStringLiteral(
        "INSERT INTO file_person (serial, no_person, company, family, laghab, city, mantageh, tabag, hasab, address, "
        "mobile, fax1, atabar, atabar2, date, active, kharej, person_sale) VALUES ('00007', 2, 1, ' شركت نمونه ', "
        "'شركت', 'تهران', 'منطقه 1', 'الف', '5001', ' خيابان ', '0912', '021', 1234567, 5, '          ', 1, 1, '00003')"));
    // The salesman of 00007, a natural person. The card shows him as family, name and title joined
    // by spaces.
    conn().exec(QStringLiteral("INSERT INTO file_person (serial, no_person, company, family, name, laghab) "
                               "VALUES ('00003', 1, 1, 'رضايي', 'علي', 'آقاي')"));
    // Inserted with `radif` 1 before 0, so the grid must sort by it: 111 is expected ahead of 222.
    conn().exec(QStringLiteral("INSERT INTO file_person_tel (serial, tel, mahal, company, radif) VALUES "
                               "('00007', ' 222 ', 'دفتر', 1, 1), ('00007', '111', 'كارخانه', 1, 0)"));
    conn().exec(QStringLiteral("INSERT INTO file_person_member (serial, radif, company, tel_new, inner_tel, samat, "
                               "family, name, laghab, sex) VALUES ('00007', 0, 1, '0935', '12', 'مدير', 'احمدي', "
                               "'حسن', 'مهندس', 'آقاي')"));
    conn().exec(QStringLiteral("INSERT INTO stock_part (number, name, unit, active, company) VALUES ('P1', 'پارچه', 'متر', 1, 1)"));
    conn().exec(QStringLiteral("INSERT INTO file_person_part (serial, part, attach, fee, company) VALUES "
                               "('00007', 'P1', 'نخي', 2500, 1)"));
    conn().exec(QStringLiteral("INSERT INTO file_shakhes (person, shakhes, description, company) VALUES "
                               "('00007', 'رتبه', 'يك', 1)"));
    // Out of order and with gaps on purpose: a card that renumbered its files while loading would
    // change these values.
    for (int radif : {9, 2, 5})
        conn().exec(QStringLiteral("INSERT INTO data_public (sanad, no_sanad, radif, path, attach, company) "
                                   "VALUES (7, 12, ?, ?, 'f', 1)"),
                    {radif, QStringLiteral("file") + QString::number(radif)});
    conn().exec(QStringLiteral("INSERT INTO file_sanad_save (sanad, no_sanad, carbar, amal, datetime, company) VALUES "
                               "(7, 14, 'u1', 'درج', '1403/01/01 10:00', 1), (7, 14, 'u2', 'ثبت', '1403/02/01 09:00', 1)"));
    // The picture is encoded in memory, so preparing the test adds no file to the folder that is
    // compared below.
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "BMP");
    conn().exec(QStringLiteral("INSERT INTO pictures (sanad, no_sanad, radif, picture, company) VALUES (7, 7, 1, ?, 1)"),
                {bytes});
    const QStringList files_before = QDir(folder()).entryList(QDir::Files);

    auto f = open();
    ASSERT_EQ(f->loaded_serial(), QStringLiteral("00007"));
    EXPECT_EQ(f->mfamily->text(), QStringLiteral("شركت نمونه"));
    EXPECT_EQ(f->loaded_family(), QStringLiteral("شركت نمونه"));
    EXPECT_EQ(f->loaded_mobile(), QStringLiteral("0912"));
    EXPECT_EQ(f->mcity->currentText(), QStringLiteral("تهران"));
    EXPECT_EQ(f->mm_city->text(), QStringLiteral("تهران"));
    // This test adds no city to the lookup table, yet the city stored with the person counts as a
    // valid entry.
    EXPECT_TRUE(f->mcity->entry_valid());
    EXPECT_EQ(f->mm_mantageh->text(), QStringLiteral("منطقه 1"));
    EXPECT_EQ(f->hasab_list->currentText(), QStringLiteral("5001"));
    EXPECT_EQ(f->mhasab->text(), QStringLiteral("5001"));
    EXPECT_EQ(f->maddress->text(), QStringLiteral("خيابان"));
    EXPECT_EQ(f->MFAX1->text(), QStringLiteral("021"));
    EXPECT_EQ(f->matabar->text(), QStringLiteral("1,234,567"));
    EXPECT_EQ(f->matabar2->text(), QStringLiteral("5"));
    // The stored date is ten spaces, which the card must show as its empty date.
    EXPECT_EQ(f->mdate->date_text(), calendar::empty_date);
    EXPECT_TRUE(f->mactive->isChecked());
    EXPECT_TRUE(f->mkharej->isChecked());
    EXPECT_FALSE(f->mdollat->isChecked());
    EXPECT_EQ(f->mperson_code_sale->text(), QStringLiteral("00003"));
    EXPECT_EQ(f->mperson_sale->text(), QStringLiteral("رضايي علي آقاي"));
    EXPECT_EQ(f->person_sale_list->currentText(), QStringLiteral("رضايي علي آقاي"));

    using rows = std::vector<QStringList>;
    // The phone number 222 is stored with spaces around it and is shown without them.
    EXPECT_EQ(f->ssdbgrid2->data_rows(), (rows{{QStringLiteral("111"), QStringLiteral("كارخانه")},
                                               {QStringLiteral("222"), QStringLiteral("دفتر")}}));
    EXPECT_EQ(f->SSDBGrid1->data_rows(),
              (rows{{QStringLiteral("آقاي"), QStringLiteral("مهندس"), QStringLiteral("حسن"), QStringLiteral("احمدي"),
                     QStringLiteral("مدير"), QStringLiteral("12"), QStringLiteral("0935")}}));
    // The second cell is the part's name, looked up in stock_part by the code P1; the price and
    // the note come from the person's own row.
    EXPECT_EQ(f->SSDBGrid_part->data_rows(), (rows{{QStringLiteral("P1"), QStringLiteral("پارچه"), QStringLiteral("2500"),
                                                    QStringLiteral("نخي")}}));
    EXPECT_EQ(f->SSDBGrid_shakhes->data_rows(), (rows{{QStringLiteral("رتبه"), QStringLiteral("يك")}}));
    const rows history = f->history->data_rows();
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history[0].mid(0, 3), (QStringList{QStringLiteral("u1"), QStringLiteral("درج"), QStringLiteral("1403/01/01 10:00")}));
    EXPECT_EQ(history[1][0], QStringLiteral("u2"));

    // Three files and seventeen empty rows; each row knows its stored radif,
    // and the stored rows are not renumbered by looking at them.
    const rows files = f->SSDBGrid10->data_rows();
    ASSERT_EQ(files.size(), 20u);
    EXPECT_EQ(files[0][1], QStringLiteral("file2"));
    EXPECT_EQ(files[2][1], QStringLiteral("file9"));
    EXPECT_EQ(files[3][1], QString());
    // The list has three entries against twenty grid rows, so it covers the stored files and not
    // the empty rows. A row's stored number cannot be worked out from its position: the third row
    // is number 9.
    EXPECT_EQ(f->attachment_radif(), (std::vector<int>{2, 5, 9}));
    // 2 + 5 + 9 = 16; numbering the three rows anew from 0 or 1 would give 3 or 6.
    EXPECT_EQ(count(QStringLiteral("SELECT sum(radif) FROM data_public")), 16);

    // The signatures are read when their page is chosen, into memory only.
    EXPECT_FALSE(f->ImgEdit1->has_image());
    f->SSTab2->setCurrentIndex(2);
    EXPECT_TRUE(f->ImgEdit1->has_image());
    EXPECT_EQ(f->ImgEdit1->image().size(), QSize(4, 3));
    // One signature is stored, under `radif` 1, so the second image box has nothing to show even
    // after the page is chosen.
    EXPECT_FALSE(f->ImgEdit2->has_image());
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files), files_before);
    EXPECT_TRUE(said.errors.isEmpty());
}

// The account list is cached and shared, so the card has to sort a view of its own. Sorting the
// cached list in place would change the order for others who read it.
TEST_F(partners_person_card, the_card_sorts_its_own_view_of_the_shared_account_list) {
    // The names run against the numbers, so the order shows which key was used: by number it is
    // 100, 200, 300, and by name 300, 200, 100.
    for (auto [number, name] : {std::pair{"300", "a"}, std::pair{"100", "c"}, std::pair{"200", "b"}})
        conn().exec(QStringLiteral("INSERT INTO hasab_hasab (number, name, level_hasab, company) VALUES (?, ?, 5, 1)"),
                    {QString::fromLatin1(number), QString::fromLatin1(name)});
    add_person(QStringLiteral("00007"));
    auto f = open();
    f->hasab_list->refill();
    f->mserial->refill();
    QStringList shown, code_list;
    for (int r = 0; r < f->hasab_list->row_count(); ++r) {
        shown << f->hasab_list->cell(r, 0);
        // The code box offers the same accounts, but with the number in its second column, where
        // the account box has it in the first.
        code_list << f->mserial->cell(r, 1);
    }
    EXPECT_EQ(shown, (QStringList{QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("300")}));
    EXPECT_EQ(code_list, shown);
    const db::packed_columns& cached = main_window::cached_list(QStringLiteral("list_hasab_taf"));
    QStringList cached_order;
    for (const auto& r : cached.rows())
        cached_order << r.value(cached.column_index(QStringLiteral("number"))).toString();
    EXPECT_EQ(cached_order, (QStringList{QStringLiteral("300"), QStringLiteral("200"), QStringLiteral("100")}));

    // Taking an account for the code fills the account boxes and the name.
    f->mserial->setCurrentIndex(0);
    // Setting the index from code does not count as a user's choice, so the signal that stands for
    // one is emitted by hand.
    Q_EMIT f->mserial->activated(0);
    EXPECT_EQ(f->mhasab->text(), QStringLiteral("100"));
    EXPECT_EQ(f->mfamily->text(), QStringLiteral("c"));
    // Picking an account fills the boxes but loads nobody; the card still belongs to 00007.
    EXPECT_EQ(f->loaded_serial(), QStringLiteral("00007"));
}

TEST_F(partners_person_card, the_lists_of_the_card_come_from_the_lookup_tables) {
    // The text goes through fromUtf8 because it is Persian; fromLatin1, used for codes elsewhere,
    // would garble it.
    auto entry = [&](int code, const char* text, int radif) {
        conn().exec(QStringLiteral("INSERT INTO list_group (code, explain, radif, company) VALUES (?, ?, ?, 1)"),
                    {code, QString::fromUtf8(text), QString::number(radif)});
    };
    entry(9, " تهران ", 1);
    entry(72, " رتبه ", 1);
    entry(72, "سابقه", 2);
    // Codes are then seven digits wide instead of the five seen in the other tests, so the person
    // below needs a code of that length.
    conn().exec(QStringLiteral("INSERT INTO file_setup (company, serial_width) VALUES (1, 7)"));
    add_person(QStringLiteral("0000003"));
    conn().exec(QStringLiteral("INSERT INTO sale_visitor (no_sanad, person, company) VALUES (1, '0000003', 1)"));
    auto f = open();
    EXPECT_EQ(f->card_serial_width(), 7);
    EXPECT_EQ(f->mcity->row_count(), 1);
    EXPECT_EQ(f->mcity->cell(0, 0), QStringLiteral("تهران"));
    // The entries under code 72 become headings of neighbouring finder columns, in the order of
    // their `radif` and with the outer spaces trimmed.
    const int first_index = f->SSDBGrid3->column_of(QStringLiteral("shakhes1"));
    EXPECT_EQ(f->SSDBGrid3->horizontalHeaderItem(first_index)->text(), QStringLiteral("رتبه"));
    EXPECT_EQ(f->SSDBGrid3->horizontalHeaderItem(first_index + 1)->text(), QStringLiteral("سابقه"));
    // The salesman box lists the person named in sale_visitor.
    ASSERT_EQ(f->person_sale_list->row_count(), 1);
    EXPECT_EQ(f->person_sale_list->cell(0, 0), QStringLiteral("0000003"));
    EXPECT_EQ(f->mtob->row_count(), 2);
    EXPECT_TRUE(f->tabag->isChecked());
    EXPECT_TRUE(f->SSDBGrid3->isColumnHidden(f->SSDBGrid3->column_of(QStringLiteral("city"))));
}

TEST_F(partners_person_card, a_digit_typed_over_a_code_of_full_width_starts_a_new_code) {
    add_person(QStringLiteral("12345"));
    auto f = open();
    ASSERT_EQ(f->mserial->currentText(), QStringLiteral("12345"));
    // 12345 already fills the five places, so the digit replaces the whole code instead of making
    // it six long.
    QTest::keyClick(f->mserial, '6');
    EXPECT_EQ(f->mserial->currentText(), QStringLiteral("6"));
    // 00012 has five characters as well, but it begins with zeros, so here the digit is appended.
    f->mserial->set_value(QStringLiteral("00012"));
    QTest::keyClick(f->mserial, '7');
    EXPECT_EQ(f->mserial->currentText(), QStringLiteral("000127"));
    QTest::keyClick(f->mserial, 'x');  // no digit: dropped
    EXPECT_EQ(f->mserial->currentText(), QStringLiteral("000127"));
    // Typing changes the text of the box alone; the card keeps the person it had loaded.
    EXPECT_EQ(f->loaded_serial(), QStringLiteral("12345"));
}

TEST(partners_person_card_forms, the_legal_card_is_a_child_window_of_the_main_window) {
    // The kind is looked up by the form's name, so the forms have to be registered first.
    register_partners_forms();
    EXPECT_EQ(startup::kind_of(QStringLiteral("FILE_unreal")), startup::form_kind::child);
}

TEST(partners_person_texts, credit_limits_dates_and_the_code_boxs_restart) {
    struct credit_case {
        const char* stored;
        const char* shown;
    };
    // Zero and an empty text both show as blank. Grouping starts at four digits, and the minus
    // sign is not counted as one: -25000 becomes -25,000, while 999 stays as it is.
    const credit_case credits[] = {{"0", ""}, {"", ""}, {"1234567", "1,234,567"}, {"999", "999"}, {"1000", "1,000"},
                                   {"-25000", "-25,000"}};
    for (const credit_case& c : credits)
        EXPECT_EQ(credit_text(QString::fromLatin1(c.stored)), QString::fromLatin1(c.shown)) << c.stored;
    // Ten spaces are how a blank date is stored, as in the loading test; a real date passes
    // through unchanged.
    EXPECT_EQ(shown_date(QString(10, QLatin1Char(' '))), calendar::empty_date);
    EXPECT_EQ(shown_date(QStringLiteral("1403/01/02")), QStringLiteral("1403/01/02"));
    // The rule behind the key test above: a full code without leading zeros starts again, whereas
    // 00012 and an empty box take the digit as a continuation.
    EXPECT_TRUE(code_starts_again(QStringLiteral("12345"), 5));
    EXPECT_FALSE(code_starts_again(QStringLiteral("00012"), 5));
    EXPECT_FALSE(code_starts_again(QString(), 5));
}

}  // namespace
