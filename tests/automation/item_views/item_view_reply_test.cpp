/*
 * Runs the reply of an item view from end to end: an item is put in the inbox, opened through the
 * cartable, answered with the save button, and the database is read back. What the user does in
 * the view stands in the in_view callback, which must be set before the item is opened; the checks
 * after opening see the result. The set-ups fix the inbox serials and row numbers, from which the
 * expected new ones follow. A refused reply is judged by its notice, by the view staying open and
 * by the tables being left as they were.
 */
#include "automation/item_views/item_view_texts.h"
#include "automation/item_views/reply_texts.h"
#include "automation/referral/referral_grid.h"
#include "item_view_fixture.h"
#include "platform/attachments/stored_files.h"
#include "platform/db/lock_wait.h"
#include "platform/db/transaction.h"
#include "startup/error_report.h"
#include "startup/forms/file_dialogs.h"
#include "support/grid_typing.h"
#include "tools/dialogs/pickers.h"
#include "tools/dialogs/voice_recorder.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace item_views_test {
namespace {

using namespace automation::item_views;
namespace texts = automation::item_views::reply_texts;

// Typed by the tests and then expected letter for letter in the tables that carry the reply.
const QString reply = QStringLiteral("ok done");

class reply_test : public item_view_window {
protected:
    // The base set-up comes first because it creates the tables and logs B in. E, who also appears
    // in referral rows, is not a member here; the substitute test adds E itself.
    void SetUp() override {
        item_view_window::SetUp();
        // The automation members B may refer to.
        for (const char* name : {"B", "C", "D", "X"})
            db().exec(QStringLiteral("INSERT INTO dabir_adari (name, company, active, person_add) VALUES (?, 1, 0, '')"),
                      {QString::fromLatin1(name)});
    }
    // The file is closed when `out` goes out of scope, so its bytes are complete before a view
    // reads it. A failed open ends only this helper: the failure is recorded and the calling test
    // goes on.
    void write_file(const QString& path, const QByteArray& bytes) {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    // The reply typed and saved by the button.
    static void type_reply_and_save(item_view& v, const QString& text = reply) {
        // The keys go in at the cursor and nothing is cleared first, so a second call would add to
        // the text already there. The click is handled before mouseClick() returns, so a caller
        // can check the outcome on its next line.
        v.mpasokh->setFocus();
        QTest::keyClicks(v.mpasokh, text);
        QTest::mouseClick(v.m_update, Qt::LeftButton);
    }
    // The table name is joined into the statement because SQL cannot bind a name as a parameter;
    // the callers pass literals. Rows of all companies are counted.
    qint64 rows_of(const QString& table) { return count(QStringLiteral("SELECT count(*) FROM ") + table); }
    // The state a refused or failed reply must leave as it found it.
    struct snapshot {
        // These are row counts, some of them sums over two tables. Equal snapshots show that no
        // row was added or removed, but not that a row kept its contents, so the tests read the
        // pasokh columns separately.
        qint64 inbox, referrals, log, per_row, notes, files;
        bool operator==(const snapshot&) const = default;
    };
    // Pass false while the log table is renamed away, as its count could not be read then. Both
    // snapshots must be taken with the same value, since the log counts as 0 without it.
    snapshot now(bool with_log = true) {
        return {rows_of(QStringLiteral("dabir_inbox")),
                rows_of(QStringLiteral("dabir_arja")) + rows_of(QStringLiteral("dabir_auto_arja")),
                with_log ? rows_of(QStringLiteral("dabir_carbar_control")) : 0,
                rows_of(QStringLiteral("dabir_auto_arja_radif")),
                rows_of(QStringLiteral("Data_wav")) + rows_of(QStringLiteral("Data_sign")),
                rows_of(QStringLiteral("data_public"))};
    }
};

// --- an incoming letter ------------------------------------------------------

class letter_reply : public reply_test {
protected:
    void SetUp() override {
        reply_test::SetUp();
        db().exec(QStringLiteral("INSERT INTO dabir_sanad (daftar_num, no_sanad, company, mozoh, batel) "
                                 "VALUES (12, 1, 1, 'سفارش', 0)"));
        referral(QStringLiteral("dabir_arja"), 12, 0, QStringLiteral("E"));
        // Rows 0 and 3 leave a gap, so the next number tells the two ways of numbering apart:
        // counting on from the largest gives 4, counting the rows would give 2.
        referral(QStringLiteral("dabir_arja"), 12, 3, QStringLiteral("B"), -1, {}, 40);
        // The sender is stored with blanks around it, yet the notice must reach plain "X".
        inbox(40, 1, 12, QStringLiteral(" X "), {}, {}, 3);
        inbox(44, 5, 99, QStringLiteral("Y"));  // someone's other item: the largest serial
        // inbox() writes B as the recipient, so the row is handed to E afterwards. Otherwise it
        // would stand in B's pending list too, and row 0 might not be the letter.
        db().exec(QStringLiteral("UPDATE dabir_inbox SET girandeh = 'E' WHERE serial = 44"));
    }
};

// The full successful path: one click on save has to change two existing rows, add one notice, two
// inbox rows with their referrals and three log rows, and refresh the cartable behind the view.
TEST_F(letter_reply, answered_with_two_rereferrals_it_answers_tells_the_sender_refers_on_logs_and_closes) {
    QPointer<item_view> view;
    in_view = [&](item_view& v) {
        // QPointer turns null if the view is deleted on closing, so the check after opening
        // accepts both a deleted view and one that is only hidden.
        view = &v;
        ASSERT_NE(v.SSDBGrid1, nullptr);
        test_support::type_cell(v.SSDBGrid1, 0, 0, QStringLiteral("C"));
        test_support::type_cell(v.SSDBGrid1, 0, 1, QStringLiteral("فوري"));
        test_support::type_cell(v.SSDBGrid1, 0, 2, QStringLiteral("پيگيري"));
        // D gets a recipient only; priority and action are left to the defaults, which the
        // expected rows below spell out.
        test_support::type_cell(v.SSDBGrid1, 1, 0, QStringLiteral("D"));
        ASSERT_EQ(v.SSDBGrid1->data_row_count(), 2);
        type_reply_and_save(v);
    };
    open_pending();
    ASSERT_EQ(views_shown, 1);
    EXPECT_TRUE(view.isNull() || !view->isVisible());
    const QString today = the_login_date;
    // B's referral and inbox rows carry the reply.
    for (const QString& table : {QStringLiteral("dabir_arja"), QStringLiteral("dabir_inbox")}) {
        SCOPED_TRACE(table.toStdString());
        // The same reply is reached by two keys: the referral row refers to the inbox row through
        // its inbox column, while the inbox row has 40 as its own serial.
        const QString key = table == QLatin1String("dabir_arja") ? QStringLiteral(" WHERE inbox = 40")
                                                                 : QStringLiteral(" WHERE serial = 40");
        const db::row_set r = db().query(
            QStringLiteral("SELECT pasokh, return_date, person_pasokh, zaman_pasokh FROM ") + table + key);
        ASSERT_EQ(r.record_count(), 1);
        EXPECT_EQ(r.rows()[0][0].toString(), reply);
        EXPECT_EQ(r.rows()[0][1].toString(), today);
        EXPECT_EQ(r.rows()[0][2].toString(), QStringLiteral("B"));
        EXPECT_FALSE(r.rows()[0][3].toString().trimmed().isEmpty());
    }
    // The notice to X: base + 1, urgent, pending, naming the register's row.
    const db::row_set notice = db().query(QStringLiteral(
        "SELECT girandeh, faras, olaviat, aghdam, pasokh, pasokh2, zaman_arja, sanad, radif, date FROM dabir_inbox "
        "WHERE serial = 45"));
    // Must stop the test when the row is missing, because the lines below read its fields.
    ASSERT_EQ(notice.record_count(), 1);
    EXPECT_EQ(notice.text(QStringLiteral("girandeh")), QStringLiteral("X"));
    EXPECT_EQ(notice.text(QStringLiteral("faras")), QStringLiteral("B"));
    EXPECT_EQ(notice.text(QStringLiteral("olaviat")), QStringLiteral("فوري"));
    EXPECT_EQ(notice.text(QStringLiteral("aghdam")), QStringLiteral("نامه وارده به رديف دفتر ") + QStringLiteral("12") +
                                                        QStringLiteral(" پاسخ داده شد "));
    // The notice keeps pasokh empty, since a filled one would make it an answered item. The text
    // of the reply travels in pasokh2 instead.
    EXPECT_EQ(notice.text(QStringLiteral("pasokh")), QString());
    EXPECT_EQ(notice.text(QStringLiteral("pasokh2")), reply);
    EXPECT_FALSE(notice.text(QStringLiteral("zaman_arja")).isEmpty());
    // The notice has kind 0, not the letter's 1; the recipients' rows below keep 1.
    EXPECT_EQ(text(QStringLiteral("SELECT ") + db::identifier(QStringLiteral("no")) +
                   QStringLiteral(" FROM dabir_inbox WHERE serial = 45")),
              QStringLiteral("0"));
    // The recipients: base + 2 and + 3, radif max + 1 and + 2.
    struct expected_row {
        qint64 serial;
        int radif;
        QString to, olaviat, aghdam;
    };
    // The largest serial is 44, although it belongs to another person's item, so the notice takes
    // 45 and the recipients 46 and 47. The largest referral row is 3, which gives 4 and 5. The
    // recipients follow the order of the grid.
    for (const expected_row& e : {expected_row{46, 4, QStringLiteral("C"), QStringLiteral("فوري"), QStringLiteral("پيگيري")},
                                  expected_row{47, 5, QStringLiteral("D"), QStringLiteral("عادي"),
                                               QStringLiteral("ارسال جهت اطلاع")}}) {
        SCOPED_TRACE(e.serial);
        const db::row_set in = db().query(
            QStringLiteral("SELECT girandeh, radif, olaviat, aghdam, pasokh, faras, sanad, zaman_arja, ") +
                db::identifier(QStringLiteral("no")) + QStringLiteral(" FROM dabir_inbox WHERE serial = ?"),
            {e.serial});
        ASSERT_EQ(in.record_count(), 1);
        EXPECT_EQ(in.text(QStringLiteral("girandeh")), e.to);
        EXPECT_EQ(in.field(QStringLiteral("radif")).toInt(), e.radif);
        EXPECT_EQ(in.text(QStringLiteral("olaviat")), e.olaviat);
        EXPECT_EQ(in.text(QStringLiteral("aghdam")), e.aghdam);
        EXPECT_EQ(in.text(QStringLiteral("pasokh")), QString());
        EXPECT_EQ(in.text(QStringLiteral("faras")), QStringLiteral("B"));
        EXPECT_EQ(in.field(QStringLiteral("sanad")).toLongLong(), 12);
        EXPECT_EQ(in.text(QStringLiteral("no")).trimmed(), QStringLiteral("1"));
        EXPECT_FALSE(in.text(QStringLiteral("zaman_arja")).isEmpty());
        // Each new inbox row must have exactly one referral pointing back at its serial, with the
        // same row number, priority and action. A mismatch would let a later reply mark the wrong
        // referral.
        const db::row_set ref = db().query(QStringLiteral("SELECT mahal, radif, status, faras, olaviat, aghdam, "
                                                          "return_date, arja_date FROM dabir_arja WHERE inbox = ?"),
                                           {e.serial});
        ASSERT_EQ(ref.record_count(), 1);
        EXPECT_EQ(ref.text(QStringLiteral("mahal")), e.to);
        EXPECT_EQ(ref.field(QStringLiteral("radif")).toInt(), e.radif);
        EXPECT_EQ(ref.text(QStringLiteral("status")), QStringLiteral("ارجاع شده"));
        EXPECT_EQ(ref.text(QStringLiteral("olaviat")), e.olaviat);
        EXPECT_EQ(ref.text(QStringLiteral("aghdam")), e.aghdam);
        // A referral that awaits its answer holds the calendar's empty date here, not an empty
        // string.
        EXPECT_EQ(ref.text(QStringLiteral("return_date")), calendar::empty_date);
        EXPECT_EQ(ref.text(QStringLiteral("arja_date")), today);
    }
    // The log: two re-referrals and the closing row.
    const db::row_set log = db().query(QStringLiteral("SELECT amal, attach FROM dabir_carbar_control WHERE amal <> ? "
                                                      "ORDER BY attach"),
                                       {seen_action});
    // The query leaves out the rows of seen_action, so only what the reply itself logged is
    // compared.
    QStringList rows;
    for (const QVariantList& r : log.rows())
        rows << r[0].toString() + QLatin1Char('|') + r[1].toString();
    QStringList expected{
        QStringLiteral("ارجاع مجدد|") + QStringLiteral(" نامه وارده به شماره رديف دفتر ") + QStringLiteral("12") +
            QStringLiteral(" ارجاع مجدد به ") + QStringLiteral("C"),
        QStringLiteral("ارجاع مجدد|") + QStringLiteral(" نامه وارده به شماره رديف دفتر ") + QStringLiteral("12") +
            QStringLiteral(" ارجاع مجدد به ") + QStringLiteral("D"),
        QStringLiteral("پاسخ ارجاع|") + QStringLiteral(" نامه وارده به شماره دفتر ") + QStringLiteral("12") +
            QStringLiteral(" ارجاع شده از ") + QStringLiteral("X")};
    // Both lists are sorted the same way in memory, so neither the order of writing nor the
    // database's collation of Persian text matters.
    rows.sort();
    expected.sort();
    EXPECT_EQ(rows, expected);
    // The cartable's row shows the reply.
    auto* cart = startup::loaded_form_as<cartable::payam>(QStringLiteral("payam"));
    ASSERT_NE(cart, nullptr);
    // The grid is read without reopening the cartable, so the view must have passed the reply on
    // to the list it was opened from.
    EXPECT_EQ(cart->SSDBGrid10->cell(0, cartable::pending_pasokh), reply);
}

TEST_F(letter_reply, the_checks_refuse_in_their_order_and_write_nothing) {
    struct case_row {
        const char* name;
        bool void_item;
        std::function<void(item_view&)> fill;
        QString notice;
    };
    // Each case also breaks a later rule, where there is one, so the notice shows which check
    // comes first. The first has no reply, but is also void with a recipient; the second is void
    // and its row lacks a recipient; the third fails only on the recipient. The order is therefore
    // reply text, void item, then the rows one by one.
    const std::vector<case_row> cases{
        {"empty reply", true,
         [](item_view& v) { test_support::type_cell(v.SSDBGrid1, 0, 0, QStringLiteral("C")); },
         QStringLiteral(" متن پاسخ وارد نشده است ....  ثبت امكان پذير نيست")},
        {"void with a row", true,
         [](item_view& v) {
             v.SSDBGrid1->append_row({QString(), QStringLiteral("فوري"), QString()});
             v.mpasokh->setText(reply);
         },
         QStringLiteral("سند باطل شده است ....  امکان ارجاع مجدد آن وجود ندارد ")},
        {"row 2 without recipient", false,
         [](item_view& v) {
             // The first row is complete, so the error must name the second. The notice counts
             // from 1 while the grid counts from 0.
             test_support::type_cell(v.SSDBGrid1, 0, 0, QStringLiteral("C"));
             v.SSDBGrid1->append_row({QString(), QStringLiteral("فوري"), QString()});
             v.mpasokh->setText(reply);
         },
         QStringLiteral("خطا در خط ") + QStringLiteral("2") + QStringLiteral("\r") +
             QStringLiteral(" گيرنده بايد وارد گردد ")},
    };
    for (const case_row& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the letter is opened, because the view shows and checks the void mark of the
        // item it opened.
        db().exec(QStringLiteral("UPDATE dabir_sanad SET batel = ? WHERE daftar_num = 12"), {c.void_item ? 1 : 0});
        // Notices pile up in `shown`; without clearing, one from an earlier case could satisfy
        // this one.
        shown.clear();
        bool still_open = false;
        snapshot before{};
        in_view = [&](item_view& v) {
            // Taken once the view is open, so that a log row written by the opening itself is not
            // blamed on the reply.
            before = now();
            c.fill(v);
            QTest::mouseClick(v.m_update, Qt::LeftButton);
            still_open = v.isVisible();
            EXPECT_EQ(now(), before);
            // A refusal leaves the view open, so it has to be closed here without a reply.
            QTest::keyClick(&v, Qt::Key_Escape);
        };
        open_pending();
        EXPECT_TRUE(still_open);
        EXPECT_TRUE(notice_shown(c.notice)) << shown.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(text(QStringLiteral("SELECT pasokh FROM dabir_inbox WHERE serial = 40")), QString());
        // The next case changes the void mark and must open the letter anew.
        unload_all_forms();
    }
}

// Being void forbids only the re-referral: with an empty grid the reply itself goes through.
TEST_F(letter_reply, a_void_letter_without_rereferral_rows_is_answered) {
    db().exec(QStringLiteral("UPDATE dabir_sanad SET batel = 1 WHERE daftar_num = 12"));
    in_view = [&](item_view& v) {
        EXPECT_TRUE(v.mbatel->isChecked());
        type_reply_and_save(v);
    };
    open_pending();
    EXPECT_EQ(text(QStringLiteral("SELECT pasokh FROM dabir_inbox WHERE serial = 40")), reply);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_inbox WHERE serial > 44")), 1);  // the notice alone
}

TEST_F(letter_reply, a_recorded_voice_note_is_stored_under_the_referrals_row_and_replaces_the_earlier_one) {
    // The earlier note has the very key the reply will use: kind 1, letter 12, number 2, row 3. A
    // single row with the new bytes afterwards means it was replaced, not joined by a second one.
    note(QStringLiteral("Data_wav"), 1, 12, 2, 3, QByteArrayLiteral("earlier"));
    const QString recorded = QDir(home.path()).filePath(QStringLiteral("7.wav"));
    write_file(recorded, QByteArrayLiteral("RIFF new note"));
    // Nothing is recorded in the test. When the recorder form appears, the path of a ready file is
    // put into tools::wav_path(), and the view takes the note from there.
    on_form = [&](QWidget* form) {
        if (form->objectName() == QLatin1String("wav"))
            tools::wav_path() = recorded;
    };
    in_view = [&](item_view& v) {
        QTest::mouseClick(v.record, Qt::LeftButton);
        type_reply_and_save(v);
    };
    open_pending();
    const db::row_set r = db().query(QStringLiteral("SELECT no_sanad, sanad, ") + db::identifier(QStringLiteral("no")) +
                                     QStringLiteral(", radif, data FROM Data_wav"));
    ASSERT_EQ(r.record_count(), 1);
    EXPECT_EQ(r.rows()[0][0].toInt(), 1);
    EXPECT_EQ(r.rows()[0][1].toLongLong(), 12);
    // A note on a referral is filed under number 2; the test of a letter's copy further down
    // expects 3. The row number is that of B's referral, 3, not its place in the history.
    EXPECT_EQ(r.rows()[0][2].toInt(), 2);
    EXPECT_EQ(r.rows()[0][3].toInt(), 3);
    EXPECT_EQ(r.rows()[0][4].toByteArray(), QByteArrayLiteral("RIFF new note"));
    // No note was drawn, so the reply must not leave an empty one behind.
    EXPECT_EQ(rows_of(QStringLiteral("Data_sign")), 0);
    // The recording goes once the reply is stored.
    EXPECT_FALSE(QFile::exists(recorded));
}

TEST_F(letter_reply, the_historys_notes_are_found_by_the_rows_own_number) {
    startup::login_state_mut().export_place_folder = home.path();
    db().exec(QStringLiteral("UPDATE dabir_adari SET arja_nameh_in = 1 WHERE name = 'B'"));
    // Row 1 was recalled: the rows 0 and 3 stand at places 0 and 1.
    note(QStringLiteral("Data_sign"), 1, 12, 2, 1, QByteArrayLiteral("BM of a recalled row"));
    // Place 1 of the grid shows referral row 3. A lookup by place would bring up the note of the
    // recalled row 1, and a lookup by the row's own number finds this one.
    note(QStringLiteral("Data_sign"), 1, 12, 2, 3, QByteArrayLiteral("BM"));
    QString shown_path;
    on_form = [&](QWidget* form) {
        if (form->objectName() == QLatin1String("sign_view"))
            shown_path = tools::sign_path();
    };
    in_view = [&](item_view& v) {
        // The history's tab has to be in front before its cells can be clicked.
        v.SSTab1->setCurrentIndex(v.SSTab1->indexOf(v.SSDBGrid2()->parentWidget()));
        ASSERT_EQ(v.SSDBGrid2()->data_row_count(), 2);
        EXPECT_EQ(v.SSDBGrid2()->cell(0, 8), QString());
        EXPECT_EQ(v.SSDBGrid2()->cell(1, 8), QStringLiteral("دارد"));
        // Column 7 plays the voice note and column 8 shows the drawn one. Row 0 has neither, so
        // both buttons answer with a notice and the viewer must not open.
        click_cell_button(v.SSDBGrid2(), 0, 7);
        EXPECT_TRUE(notice_shown(QStringLiteral(" صدايي ذخيره نشده است ")));
        click_cell_button(v.SSDBGrid2(), 0, 8);
        EXPECT_TRUE(notice_shown(QStringLiteral(" فايل يادداشت ذخيره نشده است ")));
        EXPECT_TRUE(shown_path.isEmpty());
        click_cell_button(v.SSDBGrid2(), 1, 8);
        EXPECT_FALSE(shown_path.isEmpty());
        QTest::keyClick(&v, Qt::Key_Escape);
    };
    open_pending();
    EXPECT_EQ(views_shown, 1);
}

// The log row is the last thing written, so the earlier statements have already run when it fails.
// Unchanged tables then show that all of them were rolled back together.
TEST_F(letter_reply, a_failure_inside_the_transaction_leaves_no_row_of_the_reply) {
    bool still_open = false;
    snapshot before{};
    in_view = [&](item_view& v) {
        test_support::type_cell(v.SSDBGrid1, 0, 0, QStringLiteral("C"));
        // The closing log row, the last statement, cannot be written.
        db().exec_direct(QStringLiteral("ALTER TABLE dabir_carbar_control RENAME TO dabir_carbar_gone"));
        before = now(false);
        type_reply_and_save(v);
        still_open = v.isVisible();
        // Compared without the log, whose table is still away under its other name.
        EXPECT_EQ(now(false), before);
        // The table gets its name back before the view is closed, because the checks after the
        // opening query it again.
        db().exec_direct(QStringLiteral("ALTER TABLE dabir_carbar_gone RENAME TO dabir_carbar_control"));
        QTest::keyClick(&v, Qt::Key_Escape);
    };
    open_pending();
    EXPECT_TRUE(still_open) << shown.join(QLatin1Char('\n')).toStdString();
    // Row counts cannot reveal an update, so the two replies are read as well: one left filled in
    // would make the item look answered although the sender was never told.
    EXPECT_EQ(text(QStringLiteral("SELECT pasokh FROM dabir_inbox WHERE serial = 40")), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT pasokh FROM dabir_arja WHERE inbox = 40")), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_inbox WHERE serial > 44")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_carbar_control WHERE amal <> ?"), {seen_action}), 0);
}

// Another workstation in the middle of a write of the referral row.
class held_letter_reply : public with_held_rows<letter_reply> {};

TEST_F(held_letter_reply, the_reply_leaves_the_window_answering_gives_the_in_use_notice_and_goes_through_later) {
    std::vector<qsizetype> notices_meanwhile;
    QString typed_meanwhile;
    QStringList notices;
    bool open_after_notice = false;
    bool nothing_written = false;
    // Void: answered without re-referral rows.
    db().exec(QStringLiteral("UPDATE dabir_sanad SET batel = 1 WHERE daftar_num = 12"));
    in_view = [&](item_view& v) {
        // Drops the forms shown while opening, so the message boxes gathered below belong to the
        // first attempt.
        shown.clear();
        const snapshot before = now();
        // While the reply waits the window goes on answering: a timer runs
        // and a key typed into the reply is taken, the notice not yet shown.
        notices_meanwhile = press_while_held(
            QStringLiteral("UPDATE dabir_arja SET pasokh = pasokh WHERE company = 1 AND inbox = 40"), &v,
            [&] { type_reply_and_save(v); },
            [&] {
                // End puts the cursor behind the text, so the key is appended and the field reads
                // "ok donea".
                QTest::keyClick(v.mpasokh, Qt::Key_End);
                QTest::keyClick(v.mpasokh, Qt::Key_A);
                typed_meanwhile = v.mpasokh->text();
            });
        for (const QString& box : shown)
            if (box.startsWith(QStringLiteral("msg_box|")))
                notices << box;
        // Read between the two attempts: the view must still be open for the second click, and the
        // first must have left no rows.
        open_after_notice = v.isVisible();
        nothing_written = now() == before;
        // Once the other workstation is done the same reply goes through.
        QTest::mouseClick(v.m_update, Qt::LeftButton);
    };
    open_pending();
    // No notice may appear while the row is still held; it comes only after the wait has been
    // given up.
    EXPECT_EQ(notices_meanwhile, (std::vector<qsizetype>{0, 0}));
    EXPECT_EQ(typed_meanwhile, reply + QStringLiteral("a"));
    ASSERT_EQ(notices.size(), 1) << notices.join(QLatin1Char('\n')).toStdString();
    // Exactly one box with the in-use sentence is expected, not a raw database error.
    EXPECT_EQ(notices[0], QStringLiteral("msg_box|") + db::in_use_sentence) << notices[0].toStdString();
    EXPECT_TRUE(open_after_notice);
    EXPECT_TRUE(nothing_written);
    // The letter typed during the wait is part of the stored reply: the second attempt reads the
    // field again instead of repeating the text of the first.
    EXPECT_EQ(text(QStringLiteral("SELECT pasokh FROM dabir_inbox WHERE serial = 40")), reply + QStringLiteral("a"));
    EXPECT_EQ(text(QStringLiteral("SELECT pasokh FROM dabir_arja WHERE inbox = 40")), reply + QStringLiteral("a"));
    // The sender told once.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_inbox WHERE serial > 44")), 1);
    // A single closing row and a single notice show that the failed attempt left nothing for the
    // second one to double.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_carbar_control WHERE amal = ?"),
                    {QStringLiteral("پاسخ ارجاع")}),
              1);
}

// Answered meanwhile (the substitute) or recalled by its sender (the inbox
// row gone): the reply is refused with the notice that says which, and
// nothing of it is written.
TEST_F(letter_reply, a_referral_no_longer_pending_is_refused_and_nothing_is_written) {
    // The shared ending of both notices; only the sentence before it tells the user what happened
    // to the item.
    const QString cannot_save = QStringLiteral("\r\r") + QStringLiteral("  ثبت امكان پذير نيست");
    struct meanwhile {
        const char* name;
        QString change;
        QString notice;
        QString inbox_answer;
    };
    // The inbox row alone decides here: a filled pasokh means answered, a missing row means
    // recalled. The referral row stays as it was in both cases.
    const meanwhile cases[] = {
        {"answered", QStringLiteral("UPDATE dabir_inbox SET pasokh = 'by the substitute' WHERE serial = 40"),
         QStringLiteral(" به اين مورد قبلا پاسخ داده شده است ") + cannot_save, QStringLiteral("by the substitute")},
        {"recalled", QStringLiteral("DELETE FROM dabir_inbox WHERE serial = 40"),
         QStringLiteral(" اين مورد توسط فرستنده حذف شده است ") + cannot_save, QString()},
    };
    for (const meanwhile& m : cases) {
        SCOPED_TRACE(m.name);
        shown.clear();
        in_view = [&](item_view& v) {
            // Run after the view has opened and before the save, as if from another workstation.
            // The view still believes the item is pending, so the state must be checked again when
            // saving.
            db().exec(m.change);
            type_reply_and_save(v);
            EXPECT_TRUE(v.isVisible());
            QTest::keyClick(&v, Qt::Key_Escape);
        };
        open_pending();
        EXPECT_TRUE(notice_shown(m.notice)) << shown.join(QLatin1Char('\n')).toStdString();
        // The substitute's answer must survive. For the recalled item there is no row, and the
        // lookup gives an empty text.
        EXPECT_EQ(text(QStringLiteral("SELECT pasokh FROM dabir_inbox WHERE serial = 40")), m.inbox_answer);
        EXPECT_EQ(text(QStringLiteral("SELECT pasokh FROM dabir_arja WHERE inbox = 40")), QString());
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_inbox WHERE serial > 44")), 0);
        // The item pending again for the next case.
        unload_all_forms();
        // Works for both cases, since deleting a row that is already gone does nothing. The
        // referral was never touched, so only the inbox row has to be put back.
        db().exec(QStringLiteral("DELETE FROM dabir_inbox WHERE serial = 40"));
        inbox(40, 1, 12, QStringLiteral(" X "), {}, {}, 3);
    }
}

// --- a fax item ----------------------------------------------------------------

class fax_reply : public reply_test {
protected:
    void SetUp() override {
        reply_test::SetUp();
        db().exec(QStringLiteral("INSERT INTO dabir_auto_fax (serial, date, mozoh, attach, batel, company) "
                                 "VALUES (7, '1403/05/02', 'فکس', 'شرح', 0, 1)"));
        // The fax has five files, rows 0 to 4, of which only 1 and 3 were passed on to B. The
        // files are stored under number 7, whereas the referral tables know the same fax as kind
        // 6.
        for (int r = 0; r < 5; ++r)
            file(7, 7, r, QStringLiteral("f%1.tif").arg(r), QStringLiteral("فکس %1").arg(r));
        referral(QStringLiteral("dabir_auto_arja"), 7, 0, QStringLiteral("B"), 6, {}, 50);
        for (int r : {1, 3})
            db().exec(QStringLiteral("INSERT INTO dabir_auto_arja_radif (") + db::identifier(QStringLiteral("no")) +
                          QStringLiteral(", company, daftar_num, inbox, radif, pasokh) VALUES (6, 1, 7, 50, ?, 'قبلي')"),
                      {r});
        // Serial 50 is the largest in the inbox, so the notice gets 51 and the two recipients 52
        // and 53.
        inbox(50, 6, 7);
    }
};

// Two attempts in one view: the first is refused because recipients are named but no fax row is
// chosen, the second succeeds after choosing. The typed recipients, answers and reply must survive
// the refusal, as they are not entered again.
TEST_F(fax_reply, recipients_need_a_chosen_row_and_each_gets_the_chosen_rows) {
    int opened = 0;
    in_view = [&](item_view& v) {
        ++opened;
        ASSERT_EQ(v.SSDBGrid10()->data_row_count(), 2);
        test_support::type_cell(v.SSDBGrid1, 0, 0, QStringLiteral("C"));
        test_support::type_cell(v.SSDBGrid1, 1, 0, QStringLiteral("D"));
        test_support::type_cell(v.SSDBGrid10(), 0, 4, QStringLiteral("seen"));
        // Both rows already hold an answer. Blanks typed over it must clear the stored text, not
        // be stored as blanks and not leave the old answer standing.
        test_support::type_cell(v.SSDBGrid10(), 1, 4, QStringLiteral("   "));
        v.mpasokh->setFocus();
        QTest::keyClicks(v.mpasokh, reply);
        QTest::mouseClick(v.m_update, Qt::LeftButton);
        EXPECT_TRUE(v.isVisible());
        EXPECT_TRUE(notice_shown(QStringLiteral(" انتخابي صورت نگرفته است براي ارجاع مجدد بايد رديفي انتخاب گردد ")));
        // Still B's own two rows: the refusal comes before anything is passed on.
        EXPECT_EQ(rows_of(QStringLiteral("dabir_auto_arja_radif")), 2);
        // Both rows chosen by their small buttons.
        click_cell_button(v.SSDBGrid10(), 0, 5);
        click_cell_button(v.SSDBGrid10(), 1, 5);
        // The button marks the row as chosen by putting 1 into its own cell.
        EXPECT_EQ(v.SSDBGrid10()->cell(0, 5), QStringLiteral("1"));
        QTest::mouseClick(v.m_update, Qt::LeftButton);
    };
    open_pending();
    ASSERT_EQ(opened, 1);
    // The user's own rows take their answers, a blank one empty.
    EXPECT_EQ(text(QStringLiteral("SELECT pasokh FROM dabir_auto_arja_radif WHERE inbox = 50 AND radif = 1")),
              QStringLiteral("seen"));
    EXPECT_EQ(text(QStringLiteral("SELECT pasokh FROM dabir_auto_arja_radif WHERE inbox = 50 AND radif = 3")), QString());
    // Four rows passed on: two per recipient's inbox serial.
    const db::row_set passed = db().query(QStringLiteral("SELECT inbox, radif, pasokh, arja_date FROM "
                                                         "dabir_auto_arja_radif WHERE inbox <> 50 ORDER BY inbox, radif"));
    // Two recipients times two chosen rows make four. They are tied to the recipients' new inbox
    // serials, so each recipient later answers separate rows.
    ASSERT_EQ(passed.record_count(), 4);
    const std::vector<std::pair<qint64, int>> expected{{52, 1}, {52, 3}, {53, 1}, {53, 3}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(passed.rows()[i][0].toLongLong(), expected[i].first);
        EXPECT_EQ(passed.rows()[i][1].toInt(), expected[i].second);
        // The answers are not passed along: row 1 was answered with "seen" by B but starts out
        // empty for C and D.
        EXPECT_EQ(passed.rows()[i][2].toString(), QString());
        EXPECT_EQ(passed.rows()[i][3].toString(), the_login_date);
    }
    EXPECT_EQ(text(QStringLiteral("SELECT aghdam FROM dabir_inbox WHERE serial = 51")),
              QStringLiteral("فايل مديريت فکس به شماره سريال ") + QStringLiteral("7") + QStringLiteral(" پاسخ داده شد "));
    // B's own referral plus one each for C and D. However many fax rows are chosen, a recipient
    // gets one referral.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_auto_arja WHERE daftar_num = 7 AND ") +
                    db::identifier(QStringLiteral("no")) + QStringLiteral(" = 6")),
              3);
}

// --- a workflow item -------------------------------------------------------------

class workflow_reply : public reply_test {
protected:
    void SetUp() override {
        reply_test::SetUp();
        db().exec(QStringLiteral("INSERT INTO dabir_auto_car (serial, attach, batel, company) "
                                 "VALUES (30, 'درخواست مرخصي', 0, 1)"));
        referral(QStringLiteral("dabir_auto_arja"), 30, 0, QStringLiteral("B"), 5, {}, 70);
        inbox(70, 5, 30);
        folder = QDir(home.path()).filePath(QStringLiteral("answers"));
        ASSERT_TRUE(QDir().mkpath(folder));
        first = QDir(folder).filePath(QStringLiteral("a.txt"));
        second = QDir(folder).filePath(QStringLiteral("b.pdf"));
        write_file(first, QByteArrayLiteral("first answer"));
        write_file(second, QByteArrayLiteral("second answer"));
        // The hook answers the file dialog with whatever `chosen` holds at that moment, so a test
        // sets it before the click. An empty value stands for a cancelled dialog.
        old_hook_ = startup::set_file_dialog_hook([this](const startup::file_dialog_request&) { return chosen; });
    }
    void TearDown() override {
        // The hook refers to this fixture object, so it must be taken out before the object goes
        // away. The former hook is put back for the tests that follow.
        startup::set_file_dialog_hook(old_hook_);
        reply_test::TearDown();
    }
    // The path cell of `row` filled by its small button, from the file dialog.
    void choose(item_view& v, int row, const QString& path, const QString& description) {
        // The file grid must be on the front tab before its cells can be clicked.
        v.SSTab1->setCurrentIndex(v.SSTab1->indexOf(v.SSDBGrid10()->parentWidget()));
        // A new row begins in the new-row line, by its description.
        if (row >= v.SSDBGrid10()->data_row_count())
            test_support::type_cell(v.SSDBGrid10(), row, 2, QStringLiteral("x"));
        // Must precede the click, which opens the dialog and reads this value. An empty
        // description leaves the cell alone, so a new row then keeps its placeholder "x".
        chosen = path;
        click_cell_button(v.SSDBGrid10(), row, 1);
        if (!description.isEmpty())
            test_support::type_cell(v.SSDBGrid10(), row, 2, description);
    }
    QString folder, first, second, chosen;

private:
    startup::file_dialog_hook old_hook_;
};

TEST_F(workflow_reply, the_answer_files_are_checked_then_stored_with_the_reply_numbered_on) {
    // The ending backslash marks the path as a folder without a file name.
    const QString cases_folder = folder + QStringLiteral("\\");
    int step = 0;
    in_view = [&](item_view& v) {
        v.SSTab1->setCurrentIndex(v.SSTab1->indexOf(v.SSDBGrid10()->parentWidget()));
        EXPECT_EQ(v.SSDBGrid10()->grid_columns()[0].caption, QStringLiteral("جستجو"));
        // A cancelled dialog changes nothing.
        test_support::type_cell(v.SSDBGrid10(), 0, 2, QStringLiteral("x"));
        ASSERT_EQ(v.SSDBGrid10()->data_row_count(), 1);
        // With nothing chosen the path cell must stay as it was, here empty.
        chosen.clear();
        click_cell_button(v.SSDBGrid10(), 0, 1);
        EXPECT_EQ(v.SSDBGrid10()->cell(0, 1), QString());
        v.mpasokh->setText(reply);
        // A folder that holds files names no file.
        choose(v, 0, cases_folder, QStringLiteral("x"));
        QTest::mouseClick(v.m_update, Qt::LeftButton);
        EXPECT_TRUE(notice_shown(QStringLiteral("خطا در خط ") + QStringLiteral("1") + QStringLiteral("\r") +
                                 QStringLiteral("  لطفا فايلي را مشخص نماييد .... ")));
        // A file without a description.
        choose(v, 0, first, {});
        // The choice keeps the placeholder in the description, so it is emptied here to reach the
        // check that comes after the path.
        test_support::type_cell(v.SSDBGrid10(), 0, 2, QString());
        QTest::mouseClick(v.m_update, Qt::LeftButton);
        EXPECT_TRUE(notice_shown(QStringLiteral("خطا در خط ") + QStringLiteral("1") + QStringLiteral("\r") +
                                 QStringLiteral(" توضيحات فايل ارسالي بايد وارد گردد ")));
        // After two refusals neither a file nor the reply may be stored.
        EXPECT_EQ(rows_of(QStringLiteral("data_public")), 0);
        EXPECT_EQ(text(QStringLiteral("SELECT pasokh FROM dabir_inbox WHERE serial = 70")), QString());
        // A failed ASSERT inside the callback leaves only the callback. The check of `step` after
        // the opening shows that it got this far.
        step = 1;
        test_support::type_cell(v.SSDBGrid10(), 0, 2, QStringLiteral("plan"));
        choose(v, 1, second, QStringLiteral("invoice"));
        ASSERT_EQ(v.SSDBGrid10()->data_row_count(), 2);
        QTest::mouseClick(v.m_update, Qt::LeftButton);
    };
    open_pending();
    ASSERT_EQ(step, 1);
    // The files of a workflow item are stored under number 6, although its referral kind is 5.
    // With none stored before, numbering starts at 1 and follows the grid.
    const db::row_set r = db().query(QStringLiteral("SELECT radif, attach, path, data FROM data_public WHERE "
                                                    "no_sanad = 6 AND sanad = 30 AND company = 1 ORDER BY radif"));
    ASSERT_EQ(r.record_count(), 2);
    EXPECT_EQ(r.rows()[0][0].toInt(), 1);
    EXPECT_EQ(r.rows()[0][1].toString(), QStringLiteral("plan"));
    EXPECT_EQ(r.rows()[0][2].toString(), first);
    EXPECT_EQ(r.rows()[0][3].toByteArray(), QByteArrayLiteral("first answer"));
    EXPECT_EQ(r.rows()[1][0].toInt(), 2);
    EXPECT_EQ(r.rows()[1][3].toByteArray(), QByteArrayLiteral("second answer"));
    EXPECT_EQ(text(QStringLiteral("SELECT pasokh FROM dabir_inbox WHERE serial = 70")), reply);
    // The sender knows a workflow item by its description, so the notice quotes that; the log
    // below names it by its number, 30.
    EXPECT_EQ(text(QStringLiteral("SELECT aghdam FROM dabir_inbox WHERE serial = 71")),
              QStringLiteral("فايل گردش کار با توضيحات ") + QStringLiteral("درخواست مرخصي") +
                  QStringLiteral(" پاسخ داده شد "));
    EXPECT_EQ(text(QStringLiteral("SELECT attach FROM dabir_carbar_control WHERE amal = ?"), {QStringLiteral("پاسخ ارجاع")}),
              QStringLiteral(" فايل گردش كار به شماره سند ") + QStringLiteral("30") + QStringLiteral(" ارجاع شده از ") +
                  QStringLiteral("X"));
}

TEST_F(workflow_reply, a_folder_without_files_and_a_missing_file_name_no_path) {
    const QString empty = QDir(home.path()).filePath(QStringLiteral("empty"));
    ASSERT_TRUE(QDir().mkpath(empty));
    // A folder without files and a file that is not there lead to the same notice, that the path
    // is not given correctly. It must be raised before the reply is written, as both cases are
    // checked to leave the item unanswered.
    for (const QString& path : {empty + QStringLiteral("\\"), QDir(folder).filePath(QStringLiteral("gone.txt"))}) {
        SCOPED_TRACE(path.toStdString());
        shown.clear();
        in_view = [&](item_view& v) {
            v.mpasokh->setText(reply);
            choose(v, 0, path, QStringLiteral("x"));
            QTest::mouseClick(v.m_update, Qt::LeftButton);
            EXPECT_TRUE(v.isVisible());
            QTest::keyClick(&v, Qt::Key_Escape);
        };
        open_pending();
        EXPECT_TRUE(notice_shown(QStringLiteral("خطا در خط ") + QStringLiteral("1") + QStringLiteral("\r") +
                                 QStringLiteral("  مسير بطور صحيح مشخص نشده است ")));
        unload_all_forms();
    }
    EXPECT_EQ(text(QStringLiteral("SELECT pasokh FROM dabir_inbox WHERE serial = 70")), QString());
}

TEST_F(workflow_reply, from_the_substitute_list_only_the_files_added_now_are_stored_and_the_reply_goes_there) {
    // B stands in for E: E's workflow item, already answered once with a file.
    db().exec(QStringLiteral("INSERT INTO dabir_adari (name, company, active, person_add) VALUES ('E', 1, 0, 'B')"));
    // The inbox row and its referral both have to name E, so that the item reaches B only as E's
    // substitute.
    db().exec(QStringLiteral("UPDATE dabir_inbox SET girandeh = 'E' WHERE serial = 70"));
    db().exec(QStringLiteral("UPDATE dabir_auto_arja SET mahal = 'E' WHERE inbox = 70"));
    // Already stored as row 1, from a path that need not exist on this machine. Saving must not
    // read it again; only its bytes in the table count.
    file(6, 30, 1, QStringLiteral("C:\\gone\\old.docx"), QStringLiteral("قبلي"), QByteArrayLiteral("old"));
    in_view = [&](item_view& v) {
        ASSERT_EQ(v.SSDBGrid10()->data_row_count(), 1);
        // Grid row 0 is the stored file, so the new one goes to grid row 1 and is stored under
        // number 2.
        choose(v, 1, first, QStringLiteral("plan"));
        ASSERT_EQ(v.SSDBGrid10()->data_row_count(), 2);
        type_reply_and_save(v);
    };
    cartable::payam* w = open_cartable();
    ASSERT_NE(w, nullptr);
    // Tab 3 holds the substitute's list, a grid of its own beside B's pending list.
    w->SSTab1->setCurrentIndex(3);
    ASSERT_EQ(w->SSDBGrid11->data_row_count(), 1);
    press_run(w->SSDBGrid11, 0);
    ASSERT_EQ(views_shown, 1);
    const db::row_set r = db().query(QStringLiteral("SELECT radif, attach, data FROM data_public WHERE no_sanad = 6 "
                                                    "AND sanad = 30 ORDER BY radif"));
    ASSERT_EQ(r.record_count(), 2);
    // The old bytes show that the stored row was neither rewritten nor read again from its path.
    EXPECT_EQ(r.rows()[0][2].toByteArray(), QByteArrayLiteral("old"));
    EXPECT_EQ(r.rows()[1][0].toInt(), 2);
    EXPECT_EQ(r.rows()[1][1].toString(), QStringLiteral("plan"));
    // The answer is signed by the person who wrote it, B, not by E, to whom the item was sent.
    EXPECT_EQ(text(QStringLiteral("SELECT person_pasokh FROM dabir_inbox WHERE serial = 70")), QStringLiteral("B"));
    // The reply appears in the substitute's list, from which the item was opened.
    EXPECT_EQ(w->SSDBGrid11->cell(0, cartable::pending_pasokh), reply);
}

TEST_F(workflow_reply, the_seek_button_takes_the_pickers_file_and_the_run_button_opens_a_chosen_file_where_it_is) {
    std::vector<QString> opened;
    // Records what would be opened and reports success, so no outside program starts. The former
    // hook is kept and put back after the view has closed.
    const auto old_open = ::attachments::set_open_hook([&](const QUrl& url) {
        opened.push_back(url.toLocalFile());
        return true;
    });
    // Stands in for the user's choice in the picker: its result is set as soon as the form
    // appears.
    on_form = [&](QWidget* form) {
        if (form->objectName() == QLatin1String("find_file"))
            tools::picker_state().chosen_file = second;
    };
    in_view = [&](item_view& v) {
        v.SSTab1->setCurrentIndex(v.SSTab1->indexOf(v.SSDBGrid10()->parentWidget()));
        test_support::type_cell(v.SSDBGrid10(), 0, 2, QStringLiteral("x"));
        // An empty path opens nothing.
        click_cell_button(v.SSDBGrid10(), 0, 3);
        EXPECT_TRUE(opened.empty());
        click_cell_button(v.SSDBGrid10(), 0, 0);
        EXPECT_EQ(v.SSDBGrid10()->cell(0, 1), second);
        click_cell_button(v.SSDBGrid10(), 0, 3);
        QTest::keyClick(&v, Qt::Key_Escape);
    };
    open_pending();
    ::attachments::set_open_hook(old_open);
    // Only the second press of the run button had a path to open.
    ASSERT_EQ(opened.size(), 1u);
    // Canonical paths are compared, so a different spelling of the same file does not matter. The
    // chosen file itself must be opened, not a copy.
    EXPECT_EQ(QFileInfo(opened[0]).canonicalFilePath(), QFileInfo(second).canonicalFilePath());
    // Nothing was stored: the view was closed without a reply.
    EXPECT_EQ(rows_of(QStringLiteral("data_public")), 0);
}

// --- the views without re-referral, and the drafted letter ------------------------

class other_replies : public reply_test {};

TEST_F(other_replies, a_copy_of_an_internal_letter_answers_its_copy_row_and_keeps_its_note_as_a_copys) {
    db().exec(QStringLiteral("INSERT INTO dabir_sanad (daftar_num, no_sanad, company) VALUES (20, 3, 1)"));
    // A copy has its row in a table of its own, without a kind column, hence the -1. The reply
    // must find it there through inbox serial 80.
    referral(QStringLiteral("dabir_copy_int"), 20, 2, QStringLiteral("B"), -1, {}, 80);
    inbox(80, 3, 20, QStringLiteral("X"), QStringLiteral("2"), {}, 2);
    const QString drawn = QDir(home.path()).filePath(QStringLiteral("9.bmp"));
    write_file(drawn, QByteArrayLiteral("BM drawn"));
    // Nothing is drawn in the test: the path of a ready picture is set when the drawing form
    // appears.
    on_form = [&](QWidget* form) {
        if (form->objectName() == QLatin1String("sign"))
            tools::sign_path() = drawn;
    };
    in_view = [&](item_view& v) {
        // This view has no grid for re-referral and the pointer is null, so a reply through it
        // adds the notice only: serial 81, after 80.
        EXPECT_EQ(v.SSDBGrid1, nullptr);
        QTest::mouseClick(v.signature, Qt::LeftButton);
        type_reply_and_save(v);
    };
    open_pending();
    EXPECT_EQ(text(QStringLiteral("SELECT pasokh FROM dabir_copy_int WHERE inbox = 80")), reply);
    EXPECT_EQ(text(QStringLiteral("SELECT aghdam FROM dabir_inbox WHERE serial = 81")),
              QStringLiteral("نامه داخلي به رديف دفتر ") + QStringLiteral("20") + QStringLiteral(" پاسخ داده شد "));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_inbox")), 2);  // no recipients
    // Answering a copy is logged under an action of its own, not the one used for a referral.
    EXPECT_EQ(text(QStringLiteral("SELECT attach FROM dabir_carbar_control WHERE amal = ?"), {QStringLiteral("پاسخ رونوشت")}),
              QStringLiteral(" نامه داخلي به شماره رديف دفتر ") + QStringLiteral("20") + QStringLiteral(" ارجاع شده از ") +
                  QStringLiteral("X"));
    // The same drawn note on a referral would be filed under number 2. Here 3 keeps a copy's note
    // apart from that of a referral with the same row number.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Data_sign WHERE no_sanad = 3 AND sanad = 20 AND ") +
                    db::identifier(QStringLiteral("no")) + QStringLiteral(" = 3 AND radif = 2")),
              1);
}

TEST_F(other_replies, the_drafted_letters_reply_stores_the_document_the_view_holds_in_place_of_the_stored_one) {
    const QByteArray stored = QByteArrayLiteral("letter as stored");
    db().exec(QStringLiteral("INSERT INTO dabir_sanad (daftar_num, no_sanad, company) VALUES (33, 5, 1)"));
    file(11, 33, 0, QStringLiteral("C:\\letters\\33.docx"), QString(), stored);
    // A second row for the same letter. Saving replaces all rows of the document, so only row 0
    // may be left.
    file(11, 33, 1, QStringLiteral("C:\\letters\\old.docx"), QString(), QByteArrayLiteral("a stray second row"));
    referral(QStringLiteral("dabir_auto_arja"), 33, 0, QStringLiteral("B"), 11, {}, 90);
    // The inbox knows a drafted letter as kind 12, while its referrals and its document are stored
    // under 11.
    inbox(90, 12, 33);
    in_view = [&](item_view& v) {
        test_support::type_cell(v.SSDBGrid1, 0, 0, QStringLiteral("C"));
        type_reply_and_save(v);
    };
    open_pending();
    const db::row_set r = db().query(QStringLiteral("SELECT radif, path, data FROM data_public WHERE no_sanad = 11"));
    ASSERT_EQ(r.record_count(), 1);
    EXPECT_EQ(r.rows()[0][0].toInt(), 0);
    EXPECT_EQ(r.rows()[0][1].toString(), QStringLiteral("C:\\letters\\33.docx"));
    // The document was not edited in the view, so what is written back must equal what was loaded,
    // byte for byte.
    EXPECT_EQ(r.rows()[0][2].toByteArray(), stored);
    // A recipient of a drafted letter gets an inbox row of kind 12 and a referral of kind 11.
    EXPECT_EQ(text(QStringLiteral("SELECT ") + db::identifier(QStringLiteral("no")) +
                   QStringLiteral(" FROM dabir_inbox WHERE girandeh = 'C'")).trimmed(),
              QStringLiteral("12"));
    // B's referral is row 0, so the recipient's is row 1.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_auto_arja WHERE mahal = 'C' AND ") +
                    db::identifier(QStringLiteral("no")) + QStringLiteral(" = 11 AND radif = 1")),
              1);
}

}  // namespace
}  // namespace item_views_test
