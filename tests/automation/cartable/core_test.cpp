/*
 * Tests the cartable core: kind names, inbox numbers and answers, the current item, opening items
 * and recalling sent ones. Tests that need rows derive from cartable_db, insert them with its
 * helpers and check the tables afterwards. The opening and recall tests hand the code a
 * recorded_ui in place of real windows, so they can compare what was shown or said with what the
 * row in memory and the tables hold. The recorder's lists keep growing until rec is assigned anew,
 * which is why the loops over cases often start with that.
 */
#include "automation/cartable/core/inbox.h"
#include "automation/cartable/core/item_kinds.h"
#include "automation/cartable/core/open_item.h"
#include "cartable_fixture.h"
#include "platform/db/db_error.h"
#include "platform/db/transaction.h"
#include "support/recorded_prompts.h"

#include <atomic>
#include <thread>

namespace {

using namespace cartable;
using cartable_test::cartable_db;
using cartable_test::login_date;

// Blanks around a code are ignored, so " 18 " finds its name. A code without a name, such as 8, 31
// or x7, is shown as stored. Code 30 depends on the list: it has a name on the received list and
// stays "30" on the others.
TEST(cartable_kinds, every_list_shows_the_kind_name_of_the_stored_code) {
    struct shown_case {
        QString stored;
        shown_in list;
        QString expected;
    };
    const shown_case cases[] = {
        {QStringLiteral("0"), shown_in::other_lists, QStringLiteral("پيام")},
        {QStringLiteral("5"), shown_in::received, QStringLiteral("گردش كار")},
        {QStringLiteral(" 18 "), shown_in::received, QStringLiteral("رسيد انبار")},
        {QStringLiteral("30"), shown_in::received, QStringLiteral("قراردادها")},
        {QStringLiteral("30"), shown_in::other_lists, QStringLiteral("30")},
        {QStringLiteral("8"), shown_in::received, QStringLiteral("8")},
        {QStringLiteral("31"), shown_in::received, QStringLiteral("31")},
        {QStringLiteral("x7"), shown_in::received, QStringLiteral("x7")},
        {QStringLiteral("29"), shown_in::other_lists, QStringLiteral("برگه خدمات")},
    };
    for (const shown_case& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        EXPECT_EQ(kind_shown(c.stored, c.list), c.expected);
    }
}

// The filters leave out the name of code 30, and code 8 has no name, so the 29 names must map to 0
// to 7 and 9 to 29.
TEST(cartable_kinds, the_filters_offer_twenty_nine_names_that_turn_back_into_their_codes) {
    const QStringList& names = filter_kind_names();
    ASSERT_EQ(names.size(), 29);
    EXPECT_EQ(names.first(), QStringLiteral("نامه وارده"));
    EXPECT_EQ(names.last(), QStringLiteral("برگه خدمات"));
    EXPECT_FALSE(names.contains(QStringLiteral("قراردادها")));
    // A name that does not turn back into a code becomes -1, sorts to the front and fails the
    // comparison at index 0. Two names with one code fail too, since 29 places then hold fewer
    // than 29 different codes.
    QList<int> codes;
    for (const QString& n : names)
        codes << kind_code(n).value_or(-1);
    std::sort(codes.begin(), codes.end());
    // Skips the gap at 8: index 7 must hold code 7 and index 8 must hold code 9.
    for (int i = 0; i < 29; ++i)
        EXPECT_EQ(codes[i], i < 8 ? i : i + 1);
    // The lookup takes names, not codes, so the text "8" gives no value, and neither does an empty
    // name.
    EXPECT_FALSE(kind_code(QStringLiteral("8")).has_value());
    EXPECT_FALSE(kind_code(QString()).has_value());
}

class inbox_numbers : public cartable_db {};

TEST_F(inbox_numbers, the_first_item_of_a_company_is_one_and_each_company_counts_on_its_own) {
    add(inbox_item(41, QStringLiteral("5"), 1).of_company(2));
    // The transaction takes the inbox lock before a number is read, so no other holder of that
    // lock can add a row between reading the number and using it.
    db::transaction tx(conn(), db::transaction::write_lock, inbox_lock_key());
    // Asking for a number reserves nothing: company 1 is told 1 here, and the row added below
    // still gets 1. Company 2 already holds serial 41 and so continues with 42.
    EXPECT_EQ(next_inbox_serial(conn(), 1), 1);
    EXPECT_EQ(next_inbox_serial(conn(), 2), 42);
    inbox_row row;
    row.company = 1;
    row.no = QStringLiteral("5");
    EXPECT_EQ(add_inbox_row(conn(), row), 1);
    EXPECT_EQ(add_inbox_row(conn(), row), 2);
    tx.commit();
}

// Outside a transaction another station could take the same number between the read and the
// insert, so both calls must throw. The count of 0 shows that the refused add left no row behind.
TEST_F(inbox_numbers, a_number_is_never_taken_outside_a_transaction) {
    EXPECT_THROW(next_inbox_serial(conn(), 1), db::db_exception);
    inbox_row row;
    row.company = 1;
    EXPECT_THROW(add_inbox_row(conn(), row), db::db_exception);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_inbox")), 0);
}

TEST_F(inbox_numbers, two_workstations_adding_items_at_once_take_distinct_numbers) {
    constexpr int per_station = 10;
    std::atomic<int> failures{0};
    // Each thread works on its own connection and starts a new transaction for each row, so the
    // two stations compete for the lock ten times each instead of running one after the other as
    // two blocks.
    auto station = [&](int which) {
        auto c = second_connection();
        for (int i = 0; i < per_station; ++i) {
            try {
                db::transaction tx(*c, db::transaction::write_lock, inbox_lock_key());
                inbox_row row;
                row.company = 1;
                row.no = QStringLiteral("5");
                row.faras = QString::number(which);
                add_inbox_row(*c, row);
                tx.commit();
            } catch (const db::db_exception&) {
                // An exception that leaves a thread function ends the whole process, so database
                // errors are counted here and checked after both threads have joined.
                ++failures;
            }
        }
    };
    std::thread a(station, 1), b(station, 2);
    a.join();
    b.join();
    EXPECT_EQ(failures.load(), 0);
    // Twenty distinct serials with a maximum of 20 mean the numbers run from 1 to 20: a duplicate
    // would lower the first count and a gap would raise the maximum.
    EXPECT_EQ(count(QStringLiteral("SELECT count(DISTINCT serial) FROM dabir_inbox WHERE company = 1")), 2 * per_station);
    EXPECT_EQ(count(QStringLiteral("SELECT max(serial) FROM dabir_inbox WHERE company = 1")), 2 * per_station);
}

// The notice travels the other way: A, who sent item 7, becomes girandeh, and B, who answered,
// becomes faras. It takes the next serial, 8, and its pasokh stays empty because A has not seen it
// yet; the answer itself goes into pasokh2.
TEST_F(inbox_numbers, a_reply_notice_reports_the_answer_back_to_the_sender) {
    add(inbox_item(7, QStringLiteral("5"), 3));
    db::transaction tx(conn(), db::transaction::write_lock, inbox_lock_key());
    reply_notice n;
    n.company = 1;
    n.sanad = 3;
    n.girandeh = QStringLiteral("A");
    n.faras = QStringLiteral("B");
    n.mozoh = QStringLiteral("موضوع");
    n.aghdam = QStringLiteral("گردش كار به شماره سند 3") + answered_sentence_end;
    n.pasokh2 = QStringLiteral("  موافقم ");
    n.date = login_date;
    n.zaman_arja = QStringLiteral("1403/05/21  08:00:00");
    EXPECT_EQ(add_reply_notice(conn(), n), 8);
    tx.commit();
    const db::row_set r = conn().query(
        QStringLiteral("SELECT no, radif, olaviat, pasokh, pasokh2, girandeh, faras, return_date FROM dabir_inbox WHERE serial = 8"));
    ASSERT_EQ(r.record_count(), 1);
    // The caller sets none of no, radif and olaviat: add_reply_notice stores kind "0", radif 0 and
    // the urgent mark by itself, and also trims the answer.
    EXPECT_EQ(r.text(QStringLiteral("no")), QStringLiteral("0"));
    EXPECT_EQ(r.field(QStringLiteral("radif")).toInt(), 0);
    EXPECT_EQ(r.text(QStringLiteral("olaviat")), urgent);
    EXPECT_EQ(r.text(QStringLiteral("pasokh")), QString());
    EXPECT_EQ(r.text(QStringLiteral("pasokh2")), QStringLiteral("موافقم"));
    EXPECT_EQ(r.text(QStringLiteral("girandeh")), QStringLiteral("A"));
    EXPECT_EQ(r.text(QStringLiteral("return_date")), calendar::empty_date);
}

// The result is 1 when the answer was written and 0 when the item already had one. A caller has to
// look at it, since an earlier answer is kept without an exception.
TEST_F(inbox_numbers, an_answer_never_overwrites_an_item_already_answered) {
    add(inbox_item(1, QStringLiteral("5"), 3));
    add(inbox_item(2, QStringLiteral("5"), 3).answered(QStringLiteral("قبلي")));
    // The values go by position: answer, date, time and the person answering. The blanks around
    // the answer are there to show that it is stored trimmed.
    const answer_stamp a{QStringLiteral(" بله "), login_date, QStringLiteral("1403/05/20  09:00:00"), QStringLiteral("B")};
    EXPECT_EQ(write_inbox_answer(conn(), 1, 1, a), 1);
    EXPECT_EQ(write_inbox_answer(conn(), 1, 2, a), 0);
    EXPECT_EQ(text(QStringLiteral("SELECT pasokh FROM dabir_inbox WHERE serial = 1")), QStringLiteral("بله"));
    EXPECT_EQ(text(QStringLiteral("SELECT pasokh FROM dabir_inbox WHERE serial = 2")), QStringLiteral("قبلي"));
}

// Answers are passed on only between opened() and closed(). The calls before and after are dropped
// without an error, so written still has one entry at the end.
TEST(cartable_current_item, an_answer_reaches_the_open_cartable_row_by_its_serial) {
    current_item_service service;
    std::vector<std::pair<qint64, QString>> written;
    service.write_answer(5, QStringLiteral("x"));  // no cartable: nothing
    service.opened([&](qint64 s, const QString& a) { written.push_back({s, a}); });
    current_item item;
    item.serial = 5;
    item.kind_name = QStringLiteral("رسيد انبار");
    service.publish(cartable_tab::received, item);
    EXPECT_TRUE(service.can_answer());
    service.write_answer(5, QStringLiteral("  تاييد شد "));
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].second, QStringLiteral("تاييد شد"));
    // The trimmed answer goes to the callback and also into the published item, so code that reads
    // item() afterwards sees it as answered.
    EXPECT_EQ(service.item()->pasokh, QStringLiteral("تاييد شد"));
    // Whether an answer is allowed depends on the tab the item is published from: received and
    // substitute permit it, answered does not.
    service.publish(cartable_tab::answered, item);
    EXPECT_FALSE(service.can_answer());
    service.publish(cartable_tab::substitute, item);
    EXPECT_TRUE(service.can_answer());
    service.closed();
    EXPECT_FALSE(service.cartable_open());
    service.write_answer(5, QStringLiteral("y"));
    EXPECT_EQ(written.size(), 1u);
}

// The openings' window side, recorded.
struct recorded_ui {
    test_support::recorded_prompts said;
    QStringList shown, messages;
    // Forms that available() reports as present. To test a kind whose form is absent, leave its
    // name out of this list.
    QStringList landed{QStringLiteral("stock_resid_view"), QStringLiteral("dabir_auto_sanad_car"),
                       QStringLiteral("dabir_auto_sanad_nameh_int_arja"), QStringLiteral("dabir_auto_sanad_nameh_int_copy")};
    // Runs inside message_view, while the message counts as still on screen, so a test can look at
    // the tables before the opening goes on.
    std::function<void()> while_message_shown;
    // The callbacks keep a pointer to this recorder, so the returned opening_ui must not outlive
    // it. Assigning rec = recorded_ui() between cases keeps the same object and only clears its
    // contents.
    opening_ui ui() {
        opening_ui u;
        u.ask = said.prompts();
        u.available = [this](const QString& f) { return landed.contains(f); };
        u.show = [this](const QString& f) { shown << f; };
        u.message_view = [this](const QString& t) {
            messages << t;
            if (while_message_shown)
                while_message_shown();
        };
        return u;
    }
};

class opening_items : public cartable_db {
protected:
    // Builds the row a list would pass on. The text fields come from dabir_inbox when the serial
    // exists there and stay empty when it does not, so a test can open an item without adding it
    // first. The result is a snapshot: later changes in the table do not reach it.
    current_item row_of(qint64 serial, const QString& no, qint64 sanad, shown_in list = shown_in::received) {
        const db::row_set r = conn().query(QStringLiteral("SELECT * FROM dabir_inbox WHERE serial = ?"), {serial});
        current_item i;
        i.serial = serial;
        i.no = no;
        i.kind_name = kind_shown(no, list);
        i.sanad = sanad;
        if (r.record_count() > 0) {
            i.aghdam = r.text(QStringLiteral("aghdam"));
            i.pasokh2 = r.text(QStringLiteral("pasokh2"));
            i.pasokh = r.text(QStringLiteral("pasokh"));
            i.status = r.text(QStringLiteral("status"));
            i.faras = r.text(QStringLiteral("faras"));
            i.mozoh = r.text(QStringLiteral("mozoh"));
        }
        return i;
    }
    recorded_ui rec;
};

TEST_F(opening_items, a_missing_store_receipt_is_named_and_nothing_opens_or_is_written) {
    add(inbox_item(1, QStringLiteral("18"), 125));
    current_item row = row_of(1, QStringLiteral("18"), 125);
    open_cartable_item(conn(), cartable_tab::received, row, rec.ui());
    ASSERT_EQ(rec.said.notices.size(), 1);
    // The serial is written with a blank of its own in front, so the notice holds two blanks
    // before 125, and its lines are parted by \r, not \n.
    EXPECT_EQ(rec.said.notices[0], QStringLiteral(" اين شماره سريال رسيد انبار وجود ندارد ") + QStringLiteral("\r\r") +
                                       QStringLiteral(" شماره سريال ") + QStringLiteral(" 125"));
    EXPECT_TRUE(rec.shown.isEmpty());
    EXPECT_EQ(startup::to_show().resid_to_show, 0);
    EXPECT_EQ(text(QStringLiteral("SELECT pasokh FROM dabir_inbox WHERE serial = 1")), QString());
}

TEST_F(opening_items, a_store_receipt_of_another_company_counts_as_missing_and_an_existing_one_opens_its_viewer) {
    // A receipt has to match both the company and no_sanad 1. 125 belongs to company 2 and 127 has
    // no_sanad 2, so 126 alone opens the viewer.
    conn().exec(QStringLiteral("INSERT INTO stock_book (serial, no_sanad, company) VALUES (125, 1, 2), (126, 1, 1), (127, 2, 1)"));
    struct opening_case {
        qint64 sanad;
        bool opens;
    };
    for (const opening_case c : {opening_case{125, false}, {127, false}, {126, true}, {0, false}}) {
        SCOPED_TRACE(c.sanad);
        rec = recorded_ui();
        current_item row = row_of(1, QStringLiteral("18"), c.sanad);
        open_cartable_item(conn(), cartable_tab::received, row, rec.ui());
        EXPECT_EQ(rec.shown, c.opens ? QStringList{QStringLiteral("stock_resid_view")} : QStringList());
        // A sanad of 0 is a third outcome: no window opens, but no missing-receipt notice appears
        // either.
        EXPECT_EQ(rec.said.notices.size(), c.opens || c.sanad == 0 ? 0 : 1);
        // Looked at only when the viewer opens, because to_show() is not reset between the cases
        // and may still hold the value of an earlier one.
        if (c.opens) {
            EXPECT_EQ(startup::to_show().resid_to_show, 126);
        }
    }
}

TEST_F(opening_items, a_kind_whose_form_has_not_landed_says_so_and_writes_nothing) {
    // The document for kind 19 does exist, so the notice expected below can only come from the
    // missing form.
    conn().exec(QStringLiteral("INSERT INTO stock_book (serial, no_sanad, company) VALUES (9, 2, 1)"));
    add(inbox_item(1, QStringLiteral("19"), 9));
    add(inbox_item(2, QStringLiteral("4"), 9));
    for (auto [serial, no] : {std::pair{1, QStringLiteral("19")}, std::pair{2, QStringLiteral("4")}}) {
        rec = recorded_ui();
        current_item row = row_of(serial, no, 9);
        open_cartable_item(conn(), cartable_tab::received, row, rec.ui());
        EXPECT_EQ(rec.said.notices, QStringList{not_available_notice});
        EXPECT_TRUE(rec.shown.isEmpty());
    }
    // Neither an answer nor a log row may be left behind, or an item nobody could read would look
    // handled.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_inbox WHERE pasokh <> ''")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_carbar_control")), 0);
}

TEST_F(opening_items, kinds_that_open_nothing_stay_silent) {
    struct silent_case {
        QString no;
        QString status;
        QString pasokh;
    };
    // Silence has several causes here: kinds 8, 28, 29 and 30 open nothing, kind 3 with status 5
    // fits neither letter view, a workflow item is already answered, and a reply notice is already
    // seen. No inbox row exists, so status and pasokh are set by hand.
    const silent_case cases[] = {{QStringLiteral("8"), {}, {}},  {QStringLiteral("28"), {}, {}},
                                 {QStringLiteral("29"), {}, {}}, {QStringLiteral("30"), {}, {}},
                                 {QStringLiteral("3"), QStringLiteral("5"), {}},
                                 {QStringLiteral("5"), {}, QStringLiteral("بله")},
                                 {QStringLiteral("0"), {}, seen_mark}};
    for (const silent_case& c : cases) {
        SCOPED_TRACE(c.no.toStdString());
        rec = recorded_ui();
        current_item row = row_of(1, c.no, 4);
        row.status = c.status;
        row.pasokh = c.pasokh;
        open_cartable_item(conn(), cartable_tab::received, row, rec.ui());
        EXPECT_TRUE(rec.shown.isEmpty());
        EXPECT_TRUE(rec.messages.isEmpty());
        EXPECT_TRUE(rec.said.notices.isEmpty());
        EXPECT_TRUE(rec.said.short_notices.isEmpty());
    }
}

TEST_F(opening_items, an_internal_letter_opens_the_view_of_its_status_and_a_workflow_item_its_view) {
    // The status decides between the two letter views, 1 for arja and 2 for copy. The blank in "
    // 2" checks that a padded status still finds its view.
    const std::pair<QString, QString> cases[] = {{QStringLiteral("1"), QStringLiteral("dabir_auto_sanad_nameh_int_arja")},
                                                 {QStringLiteral(" 2"), QStringLiteral("dabir_auto_sanad_nameh_int_copy")}};
    for (const auto& [status, form] : cases) {
        rec = recorded_ui();
        current_item row = row_of(1, QStringLiteral("3"), 4);
        row.status = status;
        open_cartable_item(conn(), cartable_tab::received, row, rec.ui());
        EXPECT_EQ(rec.shown, QStringList{form});
    }
    rec = recorded_ui();
    current_item row = row_of(1, QStringLiteral("5"), 4);
    open_cartable_item(conn(), cartable_tab::substitute, row, rec.ui());
    EXPECT_EQ(rec.shown, QStringList{QStringLiteral("dabir_auto_sanad_car")});
}

TEST_F(opening_items, a_reply_notice_is_marked_seen_and_shows_the_action_and_the_reply_once) {
    add(inbox_item(3, QStringLiteral("0"), 44)
            .notice(QStringLiteral("گردش كار به شماره سند 44 پاسخ داده شد "), QStringLiteral("موافقت شد")));
    current_item row = row_of(3, QStringLiteral("0"), 44);
    open_cartable_item(conn(), cartable_tab::received, row, rec.ui());
    ASSERT_EQ(rec.messages.size(), 1);
    // The text is \r, the action without its trailing blank, \r\r and then the reply.
    EXPECT_EQ(rec.messages[0],
              QStringLiteral("\rگردش كار به شماره سند 44 پاسخ داده شد\r\rموافقت شد"));
    // The opening changes the caller's row as well as the table. That is why the second opening
    // below, with the same row and no reread, shows no further message.
    EXPECT_EQ(row.pasokh, seen_mark);
    const db::row_set r = conn().query(
        QStringLiteral("SELECT pasokh, return_date, person_pasokh, zaman_pasokh FROM dabir_inbox WHERE serial = 3"));
    EXPECT_EQ(r.text(QStringLiteral("pasokh")), seen_mark);
    EXPECT_EQ(r.text(QStringLiteral("return_date")), login_date);
    EXPECT_EQ(r.text(QStringLiteral("person_pasokh")), QStringLiteral("B"));
    EXPECT_EQ(r.text(QStringLiteral("zaman_pasokh")).size(), 20);  // yyyy/mm/dd, two blanks, hh:mm:ss
    open_cartable_item(conn(), cartable_tab::received, row, rec.ui());
    EXPECT_EQ(rec.messages.size(), 1);

    add(inbox_item(4, QStringLiteral("0"), 45, QStringLiteral("A"), QStringLiteral("C")).notice(QStringLiteral("x"), QStringLiteral("خير")));
    current_item theirs = row_of(4, QStringLiteral("0"), 45, shown_in::other_lists);
    // On the substitute list the message starts with a fixed heading, so the action text "x" does
    // not appear in it.
    open_cartable_item(conn(), cartable_tab::substitute, theirs, rec.ui());
    EXPECT_EQ(rec.messages.last(), QStringLiteral("پاسخ داده شده\r\rخير"));
}

TEST_F(opening_items, a_notebook_reminder_is_marked_seen_on_the_received_list_only) {
    add(inbox_item(5, QStringLiteral("9"), 0, QStringLiteral("B"), QStringLiteral("B")));
    add(inbox_item(6, QStringLiteral("9"), 0, QStringLiteral("C"), QStringLiteral("C")));
    current_item mine = row_of(5, QStringLiteral("9"), 0);
    open_cartable_item(conn(), cartable_tab::received, mine, rec.ui());
    EXPECT_EQ(rec.said.short_notices, QStringList{seen_notice});
    EXPECT_EQ(mine.pasokh, seen_mark);
    EXPECT_EQ(text(QStringLiteral("SELECT pasokh FROM dabir_inbox WHERE serial = 5")), seen_mark);
    // B is looking at the list of C here. Marking the reminder seen would use it up before C had
    // read it, so it stays unmarked and no second notice appears.
    current_item theirs = row_of(6, QStringLiteral("9"), 0, shown_in::other_lists);
    open_cartable_item(conn(), cartable_tab::substitute, theirs, rec.ui());
    EXPECT_EQ(rec.said.short_notices.size(), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT pasokh FROM dabir_inbox WHERE serial = 6")), QString());
}

TEST_F(opening_items, a_message_item_marks_its_referrals_and_logs_once_after_its_view_closed) {
    // Two companies hold a message with serial 44; only the text of company 1, where B is logged
    // in, may be shown.
    conn().exec(QStringLiteral("INSERT INTO dabir_auto_payam (serial, attach, company) VALUES (44, 'متن پيام', 1), "
                               "(44, 'ديگر', 2)"));
    add(inbox_item(9, QStringLiteral("7"), 44, QStringLiteral(" A ")));
    add_referral(QStringLiteral("dabir_auto_arja"), 44, 9, 7);
    // Belongs to the same document 44 but to inbox item 10, so it must stay unmarked: the referral
    // is matched by inbox item, not just by document.
    add_referral(QStringLiteral("dabir_auto_arja"), 44, 10, 7, QStringLiteral("A"), QStringLiteral("D"));
    // Starts at -1 so that a callback that never ran can be told from a count of 0. The expected 0
    // shows that referrals are marked only after the message view has returned.
    qint64 marked_while_shown = -1;
    rec.while_message_shown = [&] {
        marked_while_shown = count(QStringLiteral("SELECT count(*) FROM dabir_auto_arja WHERE pasokh <> ''"));
    };
    current_item row = row_of(9, QStringLiteral("7"), 44);
    open_cartable_item(conn(), cartable_tab::received, row, rec.ui());
    EXPECT_EQ(rec.messages, QStringList{QStringLiteral("پيام ارسال شده\r\rمتن پيام")});
    EXPECT_EQ(marked_while_shown, 0);
    EXPECT_EQ(text(QStringLiteral("SELECT pasokh FROM dabir_auto_arja WHERE inbox = 9")), seen_mark);
    EXPECT_EQ(text(QStringLiteral("SELECT person_pasokh FROM dabir_auto_arja WHERE inbox = 9")), QStringLiteral("B"));
    EXPECT_EQ(text(QStringLiteral("SELECT pasokh FROM dabir_auto_arja WHERE inbox = 10")), QString());
    const db::row_set log = conn().query(QStringLiteral("SELECT amal, attach, name, serial, company FROM dabir_carbar_control"));
    ASSERT_EQ(log.record_count(), 1);
    EXPECT_EQ(log.text(QStringLiteral("amal")), QStringLiteral("پاسخ ارجاع"));
    // The sender was stored as " A " and appears in the log as "A", while the document number
    // again has a blank of its own in front.
    EXPECT_EQ(log.text(QStringLiteral("attach")),
              QStringLiteral(" مديريت پيام به شماره سند ") + QStringLiteral(" 44") + QStringLiteral(" ارجاع شده از ") +
                  QStringLiteral("A"));
    // The serial column of the log holds the user_serial of the logged-in user, 12, and not the
    // item's serial, 9.
    EXPECT_EQ(log.field(QStringLiteral("serial")).toInt(), 12);
    // The row already carries the seen mark from the first opening, so opening it again adds no
    // second log entry.
    open_cartable_item(conn(), cartable_tab::received, row, rec.ui());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_carbar_control")), 1);
}

// No dabir_auto_payam row is added, so the marking does not depend on finding the message text.
// The referral is marked seen with its person_pasokh left empty, while the inbox row does record B
// as the one who opened it.
TEST_F(opening_items, a_message_item_from_the_substitute_list_leaves_the_referral_answerer_alone) {
    add(inbox_item(9, QStringLiteral("7"), 44, QStringLiteral("A"), QStringLiteral("C")));
    add_referral(QStringLiteral("dabir_auto_arja"), 44, 9, 7, QStringLiteral("A"), QStringLiteral("C"));
    current_item row = row_of(9, QStringLiteral("7"), 44, shown_in::other_lists);
    open_cartable_item(conn(), cartable_tab::substitute, row, rec.ui());
    EXPECT_EQ(text(QStringLiteral("SELECT pasokh FROM dabir_auto_arja WHERE inbox = 9")), seen_mark);
    EXPECT_EQ(text(QStringLiteral("SELECT person_pasokh FROM dabir_auto_arja WHERE inbox = 9")), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT person_pasokh FROM dabir_inbox WHERE serial = 9")), QStringLiteral("B"));
}

// This path differs from open_cartable_item in two ways: an item already seen is shown again, and
// receipt 777 opens although stock_book is empty.
TEST_F(opening_items, the_document_buttons_open_without_a_test_and_write_nothing) {
    add(inbox_item(1, QStringLiteral("0"), 44, QStringLiteral("B"), QStringLiteral("A"))
            .answered(seen_mark)
            .notice(QStringLiteral("x"), QStringLiteral("پاسخ")));
    current_item message = row_of(1, QStringLiteral("0"), 44, shown_in::other_lists);
    show_item_document(conn(), &message, rec.ui());
    EXPECT_EQ(rec.messages, QStringList{QStringLiteral("پاسخ داده شده\r\rپاسخ")});
    current_item receipt = row_of(2, QStringLiteral("18"), 777, shown_in::other_lists);
    show_item_document(conn(), &receipt, rec.ui());
    EXPECT_EQ(rec.shown, QStringList{QStringLiteral("stock_resid_view")});
    EXPECT_EQ(startup::to_show().resid_to_show, 777);
    for (const QString& no : {QStringLiteral("20"), QStringLiteral("23"), QStringLiteral("9"), QStringLiteral("30")}) {
        current_item other = row_of(3, no, 5, shown_in::other_lists);
        show_item_document(conn(), &other, rec.ui());
    }
    show_item_document(conn(), nullptr, rec.ui());
    // rec is not reset in this test, so the one entry is the receipt viewer from above; the four
    // other kinds and the null item added nothing.
    EXPECT_EQ(rec.shown.size(), 1);
    EXPECT_TRUE(rec.said.notices.isEmpty());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_carbar_control")), 0);
    EXPECT_EQ(text(QStringLiteral("SELECT pasokh FROM dabir_inbox WHERE serial = 1")), seen_mark);
}

class recalling : public opening_items {
protected:
    // B sent item `serial` of kind `no` to C.
    current_item sent(qint64 serial, const QString& no, qint64 sanad = 50) {
        // The referral rows in the tests below must repeat this sanad as their daftar_num and this
        // serial as their inbox to belong to the item.
        add(inbox_item(serial, no, sanad, QStringLiteral("B"), QStringLiteral("C")));
        return row_of(serial, no, sanad, shown_in::other_lists);
    }
};

TEST_F(recalling, an_unanswered_workflow_item_loses_its_own_referrals_and_its_inbox_row) {
    current_item item = sent(1, QStringLiteral("5"));
    add(inbox_item(2, QStringLiteral("5"), 50, QStringLiteral("B"), QStringLiteral("D")));
    // Of these three referrals on document 50 only the first fits both inbox item 1 and company 1.
    // The second belongs to item 2 and the third to company 2, so one row per company must remain.
    add_referral(QStringLiteral("dabir_auto_arja"), 50, 1, 5, QStringLiteral("B"), QStringLiteral("C"));
    add_referral(QStringLiteral("dabir_auto_arja"), 50, 2, 5, QStringLiteral("B"), QStringLiteral("D"));
    add_referral(QStringLiteral("dabir_auto_arja"), 50, 1, 5, QStringLiteral("B"), QStringLiteral("C"), 2);
    EXPECT_TRUE(recall_sent_item(conn(), &item, rec.ui()));
    EXPECT_EQ(rec.said.questions, QStringList{confirm_question});
    EXPECT_EQ(rec.said.short_notices, QStringList{recall_done});
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_inbox")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_auto_arja WHERE company = 1")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_auto_arja WHERE company = 2")), 1);
}

TEST_F(recalling, a_seen_or_answered_item_is_refused_and_nothing_changes) {
    current_item seen = sent(1, QStringLiteral("5"));
    add_referral(QStringLiteral("dabir_auto_arja"), 50, 1, 5, QStringLiteral("B"), QStringLiteral("C"));
    // Only the row in memory is marked; the table still has an empty pasokh. The refusal must
    // therefore come from the row itself.
    seen.pasokh = seen_mark;
    EXPECT_FALSE(recall_sent_item(conn(), &seen, rec.ui()));
    // Answered at another workstation after the sent list was read.
    current_item stale = sent(2, QStringLiteral("5"));
    add_referral(QStringLiteral("dabir_auto_arja"), 50, 2, 5, QStringLiteral("B"), QStringLiteral("C"));
    // The opposite case: the row in memory looks unanswered while the table holds an answer.
    // Recall has to check the table as well, or a stale list would delete an item that has been
    // answered.
    conn().exec(QStringLiteral("UPDATE dabir_inbox SET pasokh = 'بله' WHERE serial = 2"));
    EXPECT_FALSE(recall_sent_item(conn(), &stale, rec.ui()));
    EXPECT_EQ(rec.said.notices, (QStringList{recall_refused, recall_refused}));
    EXPECT_TRUE(rec.said.short_notices.isEmpty());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_inbox")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_auto_arja")), 2);
}

TEST_F(recalling, each_kind_removes_the_referral_rows_of_its_tables) {
    struct recall_case {
        QString no;
        QStringList tables;  // rows for the item in each, all to go
        QString kept_table;  // a row of another kind that stays, or empty
    };
    // For kind 18 the same table is both cleared and kept: it gets one row with no 18 and one with
    // no 19 for the same inbox item, and the count must drop from 2 to 1. Kinds 6 and 10 clear two
    // tables each, as does kind 3.
    const recall_case cases[] = {
        {QStringLiteral("1"), {QStringLiteral("dabir_arja")}, {}},
        {QStringLiteral("2"), {QStringLiteral("dabir_copy")}, {}},
        {QStringLiteral("3"), {QStringLiteral("dabir_arja_int"), QStringLiteral("dabir_copy_int")}, {}},
        {QStringLiteral("6"), {QStringLiteral("dabir_auto_arja"), QStringLiteral("dabir_auto_arja_radif")}, {}},
        {QStringLiteral("10"), {QStringLiteral("dabir_auto_arja"), QStringLiteral("dabir_auto_arja_radif")}, {}},
        {QStringLiteral("18"), {QStringLiteral("dabir_auto_arja")}, QStringLiteral("dabir_auto_arja")},
    };
    qint64 serial = 100;
    for (const recall_case& c : cases) {
        SCOPED_TRACE(c.no.toStdString());
        rec = recorded_ui();
        // A new serial for each case keeps the counts by inbox item apart from rows that other
        // cases leave behind.
        ++serial;
        current_item item = sent(serial, c.no);
        // Rows of dabir_auto_arja_radif get the sender X instead of B, so this passes only if
        // removal from that table does not ask for the sender to be the user.
        for (const QString& t : c.tables)
            add_referral(t, 50, serial, c.no.toInt(), t == QLatin1String("dabir_auto_arja_radif") ? QStringLiteral("X")
                                                                                                    : QStringLiteral("B"),
                         QStringLiteral("C"));
        if (!c.kept_table.isEmpty())
            add_referral(c.kept_table, 50, serial, 19, QStringLiteral("B"), QStringLiteral("C"));
        EXPECT_TRUE(recall_sent_item(conn(), &item, rec.ui()));
        for (const QString& t : c.tables)
            EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ") + t + QStringLiteral(" WHERE inbox = ?"), {serial}),
                      t == c.kept_table ? 1 : 0)
                << t.toStdString();
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_inbox WHERE serial = ?"), {serial}), 0);
    }
}

TEST_F(recalling, a_drafted_letter_loses_its_rows_of_both_numbers_and_a_reminder_its_inbox_row) {
    current_item letter = sent(1, QStringLiteral("12"));
    // A letter of kind 12 can have referrals under no 11 too, and recalling it must take both.
    add_referral(QStringLiteral("dabir_auto_arja"), 50, 1, 11, QStringLiteral("B"), QStringLiteral("C"));
    add_referral(QStringLiteral("dabir_auto_arja"), 50, 1, 12, QStringLiteral("B"), QStringLiteral("C"));
    EXPECT_TRUE(recall_sent_item(conn(), &letter, rec.ui()));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_auto_arja")), 0);
    // No referrals exist for these kinds, so the inbox row is all there is to remove. Serial 2 can
    // be used again because each recall deletes the row before the next case adds it.
    for (const QString& no : {QStringLiteral("9"), QStringLiteral("11"), QStringLiteral("30")}) {
        current_item item = sent(2, no);
        EXPECT_TRUE(recall_sent_item(conn(), &item, rec.ui()));
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_inbox")), 0) << no.toStdString();
    }
}

TEST_F(recalling, a_message_is_kept_and_a_refused_question_changes_nothing) {
    current_item message = sent(1, QStringLiteral("0"));
    // For a message the result is true although the row stays and no done notice appears, so a
    // caller must not take true as proof that the item is gone.
    EXPECT_TRUE(recall_sent_item(conn(), &message, rec.ui()));
    EXPECT_TRUE(rec.said.short_notices.isEmpty());
    current_item item = sent(2, QStringLiteral("5"));
    rec.said.answer = false;
    EXPECT_FALSE(recall_sent_item(conn(), &item, rec.ui()));
    // Set back to yes so that the false for the null item comes from the null itself and not from
    // a refused question.
    rec.said.answer = true;
    EXPECT_FALSE(recall_sent_item(conn(), nullptr, rec.ui()));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_inbox")), 2);
}

}  // namespace
