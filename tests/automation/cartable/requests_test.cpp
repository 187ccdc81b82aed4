/*
 * Runs the request pages' logic against a test database, from the texts shown to the user, through
 * the checks, to the rows a send writes. A test fills a fields struct and a shared_fields, calls a
 * check that yields a refusal or nothing, then sends and reads the tables back with SQL. The
 * fixture creates the tables and one member before each test, so serials start from known values
 * and can be compared literally. Expected texts are compared exactly, down to doubled and trailing
 * spaces.
 */
#include "automation/attachments/stored_attachments.h"
#include "automation/cartable/requests/request_lists.h"
#include "automation/cartable/requests/request_logic.h"
#include "platform/text/text_input.h"
#include "automation/cartable/requests/request_texts.h"
#include "automation/workflow/workflow_send.h"
#include "cartable_fixture.h"
#include "platform/db/column_fit.h"
#include "platform/db/db_error.h"
#include "platform/db/transaction.h"
#include "request_fixture.h"

#include <QDir>
#include <QFile>
#include <atomic>
#include <thread>

namespace {

using namespace cartable::requests;
namespace workflow = automation::workflow;

// A lone carriage return, not a "\r\n" pair. The messages are compared character by character, so
// a different line break would fail every multi-line text below.
const QString cr = QStringLiteral("\r");

// Gives each test a database with the request and attachment tables on top of what cartable_db
// sets up. It also supplies valid input, so a test states only the field it changes.
class request_db : public cartable_test::cartable_db {
protected:
    // The base SetUp goes first because everything after it needs conn(), and the tables must
    // exist before the rows go in. Member B is tied to personnel number P7, the number leave()
    // uses; the sends below are recorded under B.
    void SetUp() override {
        cartable_db::SetUp();
        schema::catalogue c;
        cartable_test::declare_request_tables(c);
        automation::attachments::declare_attachment_tables(c);
        schema::ensure_schema(conn(), c);
        cartable_test::add_member(conn(), QStringLiteral("B"), QStringLiteral("P7"));
        cartable_test::add_person(conn(), QStringLiteral("P7"), QStringLiteral("علي"), QStringLiteral("رضايي"));
    }
    // Reads the first column of each row as text, in the order the query gives. Callers join
    // several columns with || into one string; since joining a NULL makes the whole string NULL,
    // which reads here as empty, a match also proves that none of the joined columns is NULL.
    QStringList column(const QString& sql) {
        QStringList out;
        for (const QVariantList& r : conn().query(sql).rows())
            out << r.value(0).toString();
        return out;
    }
    // Only D fills the second and third values. C and E leave them empty, so a send has to supply
    // its defaults for them and keep D's own.
    static std::vector<workflow::recipient_row> three() {
        return {{QStringLiteral("C"), {}, {}},
                {QStringLiteral("D"), QStringLiteral("فوري"), QStringLiteral("بررسي")},
                {QStringLiteral("E"), {}, {}}};
    }
    // A leave that passes every check: three hours, starting and ending on the same day. Day and
    // minute are left unset, and the send stores both as 0.
    static personnel_fields leave() {
        personnel_fields f;
        f.person = QStringLiteral("P7");
        f.name = QStringLiteral("علي رضايي");
        f.kind = QStringLiteral("استحقاقي");
        f.clock = QStringLiteral("3");
        f.date1 = f.date2 = QStringLiteral("1403/02/10");
        return f;
    }
    // The default rows are built anew on each call, so a test may change or clear its recipients
    // without touching another's. The last member, the attachment paths, starts empty.
    shared_fields shared(std::vector<workflow::recipient_row> rows = three()) {
        return {QStringLiteral("مرخصي"), std::move(rows), {}};
    }
};

// The confirmation embeds the sentence, so the sentence is checked alone first and then reused as
// part of the expected question.
TEST_F(request_db, a_leave_of_three_hours_reads_as_its_sentence_and_asks_with_it) {
    const QString sentence = QStringLiteral("اينجانب ") + QStringLiteral("علي رضايي") + QStringLiteral(" درخواست مرخصي ") +
                             QStringLiteral("استحقاقي") + QStringLiteral(" بمدت ") + QStringLiteral("3") +
                             QStringLiteral(" ساعت ") + QStringLiteral(" از تاريخ ") + QStringLiteral("1403/02/10") +
                             QStringLiteral(" تا تاريخ ") + QStringLiteral("1403/02/10") +
                             QStringLiteral(" را از حضرتعالي دارم ");
    EXPECT_EQ(personnel_sentence(page::leave, leave()), sentence);
    personnel_fields f = leave();
    // The spaces around the note show that it is trimmed. It then follows the sentence directly,
    // parted from it only by the sentence's own trailing space.
    f.attach = QStringLiteral("  با تشکر ");
    EXPECT_EQ(personnel_confirmation(page::leave, f), QStringLiteral("متن ارسالي بصورت زير ميباشد ") + cr + cr +
                                                           sentence + QStringLiteral("با تشکر") + cr + cr +
                                                           QStringLiteral(" آيا شما مطمئن هستيد ..... ادامه "));
    // Days and minutes pieces where the boxes hold a number.
    personnel_fields m = leave();
    // With 2 days, 0 hours and 30 minutes the hours piece drops out altogether instead of reading
    // as 0. Each piece keeps its own outer spaces, hence the two spaces before the date part.
    m.day = QStringLiteral("2");
    m.clock = QStringLiteral("0");
    m.minute = QStringLiteral("30");
    EXPECT_TRUE(personnel_sentence(page::mission, m)
                    .contains(QStringLiteral(" بمدت 2 روز 30 دقيقه  از تاريخ ")));
}

TEST_F(request_db, a_leave_sent_to_three_recipients_writes_its_request_item_referrals_inbox_rows_and_logs) {
    add({7, QStringLiteral("5")});  // the inbox base is 7
    // One call writes to six tables. The queries that follow check each of them, and that the
    // numbers linking them agree.
    const auto sent = send_personnel(conn(), page::leave, leave(), shared(), {});
    EXPECT_EQ(sent.workflow, 1);
    // Inbox numbers carry on from the highest one present: with 7 seeded, three recipients get 8,
    // 9 and 10 in the order of the list. The workflow number has its own count and starts at 1.
    EXPECT_EQ(sent.inbox, (std::vector<qint64>{8, 9, 10}));
    // The day and minute boxes were never filled and are stored as 0, not as NULL or empty text.
    EXPECT_EQ(column(QStringLiteral("SELECT serial || '|' || person || '|' || mor || '|' || day || '|' || clock || '|' || "
                                    "minute || '|' || auto_arja || '|' || date_request FROM person_mor_request")),
              QStringList{QStringLiteral("1|P7|استحقاقي|0|3|0|1|") + cartable_test::login_date});
    EXPECT_EQ(column(QStringLiteral("SELECT serial || '|' || date || '|' || mozoh || '|' || faras || '|' || person_save "
                                    "|| '|' || final FROM dabir_auto_car")),
              QStringList{QStringLiteral("1|") + cartable_test::login_date + QStringLiteral("|مرخصي|B|B|0")});
    // Referral rows count from 0 in recipient order, and each names its inbox row, 8 to 10. C and
    // E show the defaults for an empty urgency and an empty action, while D keeps the values
    // given.
    EXPECT_EQ(column(QStringLiteral("SELECT radif || '|' || daftar_num || '|' || olaviat || '|' || mahal || '|' || aghdam "
                                    "|| '|' || no || '|' || status || '|' || inbox || '|' || arja_date FROM "
                                    "dabir_auto_arja ORDER BY radif")),
              (QStringList{QStringLiteral("0|1|عادي|C|ارسال جهت اطلاع|5|ارجاع شده|8|") + cartable_test::login_date,
                           QStringLiteral("1|1|فوري|D|بررسي|5|ارجاع شده|9|") + cartable_test::login_date,
                           QStringLiteral("2|1|عادي|E|ارسال جهت اطلاع|5|ارجاع شده|10|") + cartable_test::login_date}));
    // The filter leaves out the seeded row 7. In each new row sanad holds the workflow number and
    // radif the position of the matching referral. The last column is an empty string; a NULL
    // there would blank the whole joined row.
    EXPECT_EQ(column(QStringLiteral("SELECT serial || '|' || sanad || '|' || radif || '|' || girandeh || '|' || no || '|' "
                                    "|| faras || '|' || mozoh || '|' || pasokh FROM dabir_inbox WHERE serial > 7 "
                                    "ORDER BY serial")),
              (QStringList{QStringLiteral("8|1|0|C|5|B|مرخصي|"), QStringLiteral("9|1|1|D|5|B|مرخصي|"),
                           QStringLiteral("10|1|2|E|5|B|مرخصي|")}));
    // The referral and its inbox row carry one moment.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_auto_arja A JOIN dabir_inbox I ON I.serial = A.inbox "
                                   "WHERE A.zaman_arja = I.zaman_arja AND A.zaman_arja <> ''")),
              3);
    // The start shared by all the log entries of this send. The item's own entry is exactly this
    // text, so it sorts ahead of the three referral entries that extend it, and the order below
    // does not depend on when each was written.
    const QString head = QStringLiteral(" مديريت گردش كار به شماره سند ") + QStringLiteral("1");
    EXPECT_EQ(column(QStringLiteral("SELECT amal || '|' || attach FROM dabir_carbar_control ORDER BY attach")),
              (QStringList{QStringLiteral("درج|") + head,
                           QStringLiteral("ارجاع|") + head + QStringLiteral(" ارجاع به ") + QStringLiteral("C"),
                           QStringLiteral("ارجاع|") + head + QStringLiteral(" ارجاع به ") + QStringLiteral("D"),
                           QStringLiteral("ارجاع|") + head + QStringLiteral(" ارجاع به ") + QStringLiteral("E")}));
    EXPECT_EQ(column(QStringLiteral("SELECT amal || '|' || attach || '|' || serial FROM person_carbar_control")),
              QStringList{QStringLiteral("درج| فرم ثبت درخواست مرخصي كد پرسنلي P7 شماره سريال  1|12")});
    // The next leave takes the next numbers.
    const auto second = send_personnel(conn(), page::leave, leave(), shared({{QStringLiteral("C"), {}, {}}}), {});
    // Every count moves on by itself: the workflow from 1 to 2, the inbox from 10 to 11 as only
    // one recipient is given, and the leave's own serial to 2.
    EXPECT_EQ(second.workflow, 2);
    EXPECT_EQ(second.inbox, std::vector<qint64>{11});
    EXPECT_EQ(count(QStringLiteral("SELECT max(serial) FROM person_mor_request")), 2);
}

// Only the first fault found is reported, so the order of the checks is part of what the user
// sees. Some cases therefore carry a second, later fault that must stay unmentioned.
TEST_F(request_db, the_leave_checks_refuse_in_their_order) {
    struct row {
        const char* name;
        // Receives a fresh valid leave and its shared fields, and spoils them for the case.
        std::function<void(personnel_fields&, shared_fields&)> change;
        QString text;
        // Name of the box the refusal points to, or empty when it points to none, as for a
        // recipient row left blank.
        QString focus;
    };
    // The cases stand in the order of the checks, and three of them prove it with two faults. The
    // first also sets date1 to 02/11, past date2 at 02/10, yet the missing number is reported;
    // "last date first" also clears the subject; "no subject" also blanks a recipient. Moving a
    // check means revisiting these pairs.
    const row rows[] = {
        {"no personnel number", [](personnel_fields& f, shared_fields&) { f.person.clear(); f.date1 = QStringLiteral("1403/02/11"); },
         QStringLiteral(" كد پرسنلي وارد نشده است . "), QStringLiteral("person_mor")},
        {"no name", [](personnel_fields& f, shared_fields&) { f.name = QStringLiteral(" "); },
         QStringLiteral(" كد پرسنلي صحيح وارد نشده است . "), QStringLiteral("person_name_mor")},
        {"no kind", [](personnel_fields& f, shared_fields&) { f.kind.clear(); },
         QStringLiteral(" نوع مرخصي وارد نشده است . "), QStringLiteral("mmor")},
        {"no duration", [](personnel_fields& f, shared_fields&) { f.clock = QStringLiteral("0"); },
         QStringLiteral(" مدت وارد نشده است . "), QStringLiteral("mday")},
        {"no first date", [](personnel_fields& f, shared_fields&) { f.date1 = calendar::empty_date; },
         QStringLiteral(" تاريخ وارد نشده است . "), QStringLiteral("mdate1_mor")},
        {"last date first", [](personnel_fields& f, shared_fields& s) { f.date1 = QStringLiteral("1403/02/11"); s.subject.clear(); },
         QStringLiteral(" تاريخ ابتدا از تاريخ انتها بزرگتر است . "), QStringLiteral("mdate1_mor")},
        {"no subject", [](personnel_fields&, shared_fields& s) { s.subject = QStringLiteral("  "); s.recipients[1].arja.clear(); },
         QStringLiteral(" موضوع وارد نشده است ....  ثبت امكان پذير نيست "), QStringLiteral("mmozoh_nameh")},
        {"no recipients", [](personnel_fields&, shared_fields& s) { s.recipients.clear(); },
         QStringLiteral(" گيرنده مشخص نشده است ....  ثبت امكان پذير نيست "), QStringLiteral("SSDBGrid_nameh")},
        {"a row without recipient", [](personnel_fields&, shared_fields& s) { s.recipients[1].arja = QStringLiteral(" "); },
         QStringLiteral(" گيرنده مشخص نشده است "), QString()},
    };
    for (const row& r : rows) {
        // Both structs are rebuilt for each case, so one change cannot leak into the next.
        personnel_fields f = leave();
        shared_fields s = shared();
        r.change(f, s);
        const auto refused = check_personnel(page::leave, f, s);
        // Must be an ASSERT: the lines after it read through refused, which holds nothing when the
        // check passes.
        ASSERT_TRUE(refused) << r.name;
        EXPECT_EQ(refused->text, r.text) << r.name;
        EXPECT_EQ(refused->focus, r.focus) << r.name;
    }
    // The unchanged input passes, which shows that each refusal above comes from the change made
    // and not from the base data.
    EXPECT_FALSE(check_personnel(page::leave, leave(), shared()));
}

// The amount is typed with grouping commas, but the sentence and the stored row both carry plain
// digits.
TEST_F(request_db, a_loan_stores_its_whole_amount_and_instalments_and_says_them_in_its_sentence) {
    personnel_fields f = leave();
    f.person = QStringLiteral("P7");
    f.kind = QStringLiteral("ضروري");
    f.money = QStringLiteral("1,250,000");
    f.agsat = QStringLiteral("12");
    EXPECT_EQ(personnel_sentence(page::loan, f),
              QStringLiteral("اينجانب ") + f.name + QStringLiteral(" درخواست وام ") + f.kind + QStringLiteral(" بمبلغ ") +
                  QStringLiteral(" 1250000") + QStringLiteral(" ريال با تعداد اقساط ") + QStringLiteral(" 12") +
                  QStringLiteral(" را از حضرتعالي دارم "));
    send_personnel(conn(), page::loan, f, shared(), {});
    // The column is read as text and then converted, so a value stored with decimals, such as
    // "1250000.00", would convert to 0 and fail here. That makes this a test of whole storage as
    // well as of the amount.
    EXPECT_EQ(column(QStringLiteral("SELECT money FROM person_vam_request")).value(0).toLongLong(), 1250000);
    EXPECT_EQ(count(QStringLiteral("SELECT agsat FROM person_vam_request")), 12);
    // The date column is an empty string even though f still carries the dates of leave(): the
    // loan page does not store them there.
    EXPECT_EQ(column(QStringLiteral("SELECT vam || '|' || date || '|' || auto_arja FROM person_vam_request")),
              QStringList{QStringLiteral("ضروري||1")});
    // An instalments box of "0" passes; only an empty one is refused.
    f.agsat = QStringLiteral("0");
    EXPECT_FALSE(check_personnel(page::loan, f, shared()));
    f.agsat.clear();
    EXPECT_EQ(check_personnel(page::loan, f, shared())->text, QStringLiteral(" تعداد اقساط وارد نشده است . "));
    // Amounts: the grouping removed, halves away from zero.
    EXPECT_EQ(whole_amount(QStringLiteral("1,250,000.5")).to_string(), QStringLiteral("1250001"));
    EXPECT_EQ(grouped_amount(QStringLiteral("1250000")), QStringLiteral("1,250,000"));
    // An empty box stays empty when grouped; it does not turn into "0".
    EXPECT_EQ(grouped_amount(QString()), QString());
}

// The sentence uses the centre's name, while the row stores its code. No project is chosen here,
// so its line is missing from the sentence and its column is an empty string.
TEST_F(request_db, a_money_request_names_the_chosen_centre_project_and_contract) {
    money_fields f;
    f.money = QStringLiteral("2500000");
    f.center_name = QStringLiteral("توليد");
    f.center_code = QStringLiteral("101");
    f.gharar_number = QStringLiteral("G-9");
    f.attach = QStringLiteral("فوري");
    // The amount is typed without commas and grouped for reading, 2500000 to 2,500,000. Each
    // chosen item ends with its own line break, so the sentence ends in one too.
    EXPECT_EQ(money_sentence(f, QStringLiteral("B")),
              QStringLiteral("اينجانب B درخواست مبلغ 2,500,000 را از حضرتعالي دارم ") + cr +
                  QStringLiteral(" نام مرکز : توليد") + cr + QStringLiteral(" شماره قرارداد : G-9") + cr);
    // The note follows the sentence's last line break and so starts a line of its own. Only a
    // single break stands after the opening line here, where the leave's confirmation has two.
    EXPECT_EQ(money_confirmation(f, QStringLiteral("B")),
              QStringLiteral("متن ارسالي بصورت زير ميباشد ") + cr + money_sentence(f, QStringLiteral("B")) +
                  QStringLiteral("فوري") + cr + QStringLiteral(" آيا شما مطمئن هستيد ..... ادامه "));
    // The personnel number is passed separately because it appears only in the log text checked
    // below; the request row itself names B as the person.
    const auto sent = send_money(conn(), f, shared(), QStringLiteral("P7"), {});
    EXPECT_EQ(column(QStringLiteral("SELECT serial || '|' || person || '|' || money || '|' || center || '|' || projeh || "
                                    "'|' || gharar || '|' || auto_arja || '|' || mozoh FROM person_money_request")),
              QStringList{QStringLiteral("1|B|2500000|101||G-9|") + QString::number(sent.workflow) +
                          QStringLiteral("|مرخصي")});
    EXPECT_EQ(column(QStringLiteral("SELECT attach FROM person_carbar_control")),
              QStringList{QStringLiteral(" فرم ثبت درخواست مبلغ كد پرسنلي P7 شماره سريال  1")});
    f.money = QStringLiteral("0");
    EXPECT_EQ(check_money(f, shared())->text, QStringLiteral(" مبلغ درخواستي وارد نشده است "));
}

// Goods requests take a different path from the personnel and money ones: no workflow item is
// written, and the referrals and inbox rows point straight at the request's own serial.
TEST_F(request_db, a_goods_request_writes_its_lines_by_position_history_referrals_and_log) {
    cartable_test::add_part(conn(), QStringLiteral("10"), QStringLiteral("پيچ"));
    cartable_test::add_part(conn(), QStringLiteral("20"), QStringLiteral("مهره"), 0);  // inactive, still a part
    goods_fields f;
    f.unit = QStringLiteral("توليد");
    f.person = QStringLiteral("احمدي");
    f.attach = QStringLiteral(" براي خط ۲ ");
    // The empty line in the middle is skipped but keeps its place, so the stored lines are
    // numbered 1 and 3, counted from 1. The description's outer spaces are there to be trimmed.
    f.lines = {{QStringLiteral("10"), QStringLiteral("پيچ"), QStringLiteral("5.125"), QStringLiteral("1"), {}, {},
                QStringLiteral(" نو ")},
               {},
               {QStringLiteral("20"), {}, QStringLiteral("2"), {}, {}, {}, {}}};
    // With no flag set, nothing beyond the basic line checks is demanded, which lets the third
    // line pass without a centre.
    const line_flags none;
    shared_fields s = shared({{QStringLiteral("C"), {}, {}}, {QStringLiteral("D"), {}, {}}});
    // Passing here also shows that an inactive part, 20, is accepted on a line.
    ASSERT_FALSE(check_goods(conn(), 1, page::goods, f, none, s));
    const sent_request sent = send_goods(conn(), page::goods, f, s);
    EXPECT_EQ(sent.serial, 1);
    EXPECT_EQ(sent.inbox, (std::vector<qint64>{1, 2}));
    EXPECT_EQ(column(QStringLiteral("SELECT radif || '|' || part || '|' || center || '|' || description "
                                    "FROM stock_request_radif ORDER BY radif")),
              (QStringList{QStringLiteral("1|10|1|نو"), QStringLiteral("3|20||")}));
    // Compared as decimals, so the way the column prints its digits does not matter. 5.125 is
    // stored with two places as 5.13; rounding halves to even would have given 5.12.
    EXPECT_EQ(db::decimal::from_variant(conn().scalar(QStringLiteral("SELECT quantity FROM stock_request_radif WHERE radif = 1"))),
              db::decimal::from_text(u"5.13"));
    EXPECT_EQ(column(QStringLiteral("SELECT serial || '|' || serial_pish || '|' || name_person || '|' || vahead || '|' || "
                                    "attach || '|' || tayid FROM stock_request")),
              QStringList{QStringLiteral("1|0|احمدي|توليد|براي خط ۲|0")});
    // An unapproved request carries the calendar's empty date in this column, not NULL, so code
    // that reads it must test for that value.
    EXPECT_EQ(column(QStringLiteral("SELECT tayid_date FROM stock_request")), QStringList{calendar::empty_date});
    EXPECT_EQ(column(QStringLiteral("SELECT date FROM stock_request")), QStringList{cartable_test::login_date});
    EXPECT_EQ(column(QStringLiteral("SELECT sanad || '|' || no_sanad || '|' || carbar || '|' || amal FROM stock_sanad_save")),
              QStringList{QStringLiteral("1|9|B|درج")});
    // Here daftar_num is the goods request's serial and the kind is 20, where the leave above
    // stored a workflow number and kind 5. The number means nothing without the kind beside it.
    EXPECT_EQ(column(QStringLiteral("SELECT no || '|' || daftar_num || '|' || mahal FROM dabir_auto_arja ORDER BY radif")),
              (QStringList{QStringLiteral("20|1|C"), QStringLiteral("20|1|D")}));
    EXPECT_EQ(column(QStringLiteral("SELECT no || '|' || sanad FROM dabir_inbox ORDER BY serial")),
              (QStringList{QStringLiteral("20|1"), QStringLiteral("20|1")}));
    EXPECT_EQ(column(QStringLiteral("SELECT attach FROM dabir_carbar_control ORDER BY attach")).value(0),
              QStringLiteral(" درخواست کالا به شماره سند 1 ارجاع به C"));
    EXPECT_EQ(column(QStringLiteral("SELECT amal || '|' || attach FROM stock_carbar_control")),
              QStringList{QStringLiteral("درج|") + QStringLiteral(" فرم ثبت درخواست کالا ") + QStringLiteral("احمدي") +
                          QStringLiteral(" شماره سريال ") + QStringLiteral(" 1") +
                          QStringLiteral(" از کاتابل ايجاد گرديد ")});
    // Confirms that the send made no workflow item.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_auto_car")), 0);
    // A purchase request: its own tables, kind 23 and history 17.
    send_goods(conn(), page::purchase, f, s);
    EXPECT_EQ(column(QStringLiteral("SELECT sanad || '|' || no_sanad FROM kharid_sanad_save")), QStringList{QStringLiteral("1|17")});
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_inbox WHERE no = '23' AND sanad = 1")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kharid_request_radif")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kharid_carbar_control")), 1);
}

TEST_F(request_db, the_goods_line_tests_refuse_with_the_line_number) {
    cartable_test::add_part(conn(), QStringLiteral("10"), QStringLiteral("پيچ"));
    conn().exec(QStringLiteral("INSERT INTO gharar_sanad (number, final, company) VALUES ('G1', '0', 1)"));
    goods_fields f;
    f.unit = QStringLiteral("توليد");
    f.person = QStringLiteral("احمدي");
    const shared_fields s = shared();
    // Part, quantity and nothing else: the least a line needs while no flag is set.
    const request_line good{QStringLiteral("10"), {}, QStringLiteral("1"), {}, {}, {}, {}};
    struct row {
        const char* name;
        request_line line;
        line_flags flags;
        QString text;
    };
    line_flags centre;
    centre.center = true;
    // "centre required" uses the good line and fails through its flag alone; its text has two line
    // breaks after the number where the others have one. "no quantity" names the registered
    // contract G1, so the contract check passes and the quantity is what remains.
    const row rows[] = {
        {"unknown part", {QStringLiteral("99"), {}, QStringLiteral("1"), {}, {}, {}, {}}, {},
         QStringLiteral("خطا در خط 1") + cr + QStringLiteral(" كالا بطور صحيح وارد نشده است . ")},
        {"centre required", good, centre,
         QStringLiteral("خطا در خط ") + QStringLiteral("1") + cr + cr +
             QStringLiteral(" مركز وارد نشده است مشخص نمودن مركز الزامي ميباشد ")},
        {"unknown contract", {QStringLiteral("10"), {}, QStringLiteral("1"), {}, {}, QStringLiteral("G2"), {}}, {},
         QStringLiteral("خطا در خط 1") + cr + QStringLiteral(" شماره قرارداد ثبت نشده ميباشد . ")},
        {"no quantity", {QStringLiteral("10"), {}, QStringLiteral("0"), {}, {}, QStringLiteral("G1"), {}}, {},
         QStringLiteral("خطا در خط 1") + cr + QStringLiteral(" تعداد درخواست وارد نشده است . ")},
    };
    for (const row& r : rows) {
        f.lines = {r.line};
        const auto refused = check_goods(conn(), 1, page::goods, f, r.flags, s);
        ASSERT_TRUE(refused) << r.name;
        EXPECT_EQ(refused->text, r.text) << r.name;
    }
    // Only blank part codes: the kind's no-lines text.
    f.lines = {{{}, QStringLiteral("x"), QStringLiteral("1"), {}, {}, {}, {}}};
    // A line counts only through its part code: the name and quantity filled in here do not save
    // it. The two kinds word this refusal differently, so both texts are fixed.
    EXPECT_EQ(check_goods(conn(), 1, page::goods, f, {}, s)->text,
              QStringLiteral(" كالايي وارد نشده است .... ثبت امكان پذير نيست  "));
    EXPECT_EQ(check_goods(conn(), 1, page::purchase, f, {}, s)->text,
              QStringLiteral(" كالايي وارد نشده است ") + cr + cr + QStringLiteral(" ثبت امكان پذير نيست  "));
    f.lines = {good};
    EXPECT_FALSE(check_goods(conn(), 1, page::goods, f, {}, s));
}

// Reading the flags also writes: when the company has no settings row, one is added with the flags
// off. A caller should expect that side effect from what looks like a plain read.
TEST_F(request_db, the_line_flags_come_from_a_settings_row_made_when_missing) {
    EXPECT_FALSE(read_line_flags(conn(), 1, page::goods).center);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM stock_setup WHERE company = 1")), 1);
    // The UPDATE covers any row already there and the INSERT adds one for company 1, so the flag
    // is set in whichever row is read.
    conn().exec(QStringLiteral("UPDATE kharid_setup SET alzam_projeh_request = 1"));
    conn().exec(QStringLiteral("INSERT INTO kharid_setup (company, alzam_projeh_request) VALUES (1, 1)"));
    const line_flags f = read_line_flags(conn(), 1, page::purchase);
    EXPECT_TRUE(f.projeh);
    EXPECT_FALSE(f.center);
    // A second read finds the row made by the first and adds no other, so the count stays at 1.
    read_line_flags(conn(), 1, page::goods);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM stock_setup WHERE company = 1")), 1);
}

TEST_F(request_db, a_failing_send_leaves_nothing_and_a_too_long_subject_is_refused_before) {
    shared_fields s = shared();
    // 41 characters do not fit where the subject is stored. The length check turns this into a
    // refusal that points at the subject box, before any row is written.
    s.subject = QString(41, QLatin1Char('x'));
    const auto refused = personnel_too_long(page::leave, leave(), s);
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->text.startsWith(db::too_large_notice));
    EXPECT_EQ(refused->focus, QStringLiteral("mmozoh_nameh"));
    // A database error inside the send rolls every row of it back.
    personnel_fields f = leave();
    workflow::item it;
    it.mozoh = QStringLiteral("s");
    it.attach = QStringLiteral("t");
    it.recipients = three();
    // The hook works on the send's own connection and fails because its table does not exist,
    // which stands for any database error during the send. Its second argument is not needed here.
    it.after = [](db::connection& c, qint64) { c.exec(QStringLiteral("INSERT INTO no_such_table VALUES (1)")); };
    // The error must also reach the caller; rolling back silently would look like a successful
    // send.
    EXPECT_THROW(workflow::send_item(conn(), it), db::db_exception);
    for (const char* t : {"dabir_auto_car", "dabir_auto_arja", "dabir_inbox", "dabir_carbar_control"})
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ") + QString::fromLatin1(t)), 0) << t;
}

// Files are read into memory first and handed to the send afterwards, so a missing file is found
// before the database is touched.
TEST_F(request_db, attached_files_are_stored_with_the_item_and_a_vanished_file_is_refused_before_anything) {
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.txt")), b = dir.filePath(QStringLiteral("b.txt"));
    for (const QString& p : {a, b}) {
        QFile file(p);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(p.toUtf8());
    }
    shared_fields s = shared();
    // The empty path in the middle is passed over. Stored files are numbered without a gap, 0 and
    // 1, unlike goods lines, which keep their positions.
    s.paths = {a, QString(), b};
    int failed = -1;
    auto files = workflow::read_files(s.paths, &failed);
    ASSERT_TRUE(files);
    const auto sent = send_personnel(conn(), page::leave, leave(), s, std::move(*files));
    EXPECT_EQ(column(QStringLiteral("SELECT radif || '|' || no_sanad || '|' || sanad || '|' || attach || '|' || path FROM "
                                    "data_public ORDER BY radif")),
              (QStringList{QStringLiteral("0|5|") + QString::number(sent.workflow) + QStringLiteral("|مرخصي|") + a,
                           QStringLiteral("1|5|") + QString::number(sent.workflow) + QStringLiteral("|مرخصي|") + b}));
    // The path stays in the list while its file is gone, so both the page's check and the reading
    // itself have to notice.
    QFile::remove(b);
    EXPECT_EQ(check_personnel(page::leave, leave(), s)->text, QStringLiteral(" مسير بطور صحيح مشخص نشده است "));
    EXPECT_FALSE(workflow::read_files(s.paths, &failed));
    // The index counts every entry of the list, the empty one included, so b is 2 here although it
    // was stored as number 1. It can be used directly to look up the path in s.paths.
    EXPECT_EQ(failed, 2);
    // A folder is no file: refused as one when it holds something.
    s.paths = {dir.path() + QLatin1Char('/')};
    EXPECT_EQ(check_paths(s.paths)->text, QStringLiteral(" لطفا فايلي را مشخص نماييد "));
    QTemporaryDir empty;
    EXPECT_EQ(check_paths({empty.path() + QLatin1Char('/')})->text, QStringLiteral(" مسير بطور صحيح مشخص نشده است "));
}

// Numbers are handed out as "next after the highest", which two senders at once could both work
// out alike. Two threads send side by side to show that no number is given twice and no send
// fails.
TEST_F(request_db, two_workstations_sending_at_once_take_distinct_workflow_and_inbox_numbers) {
    constexpr int per_station = 6;
    std::atomic<int> failures{0};
    auto station = [&](int which) {
        // Each thread opens its own connection, so the sends meet in the database as separate
        // sessions, as two workstations would.
        auto c = second_connection();
        for (int i = 0; i < per_station; ++i) {
            workflow::item it;
            it.mozoh = QStringLiteral("s%1").arg(which);
            it.attach = QStringLiteral("t");
            it.recipients = {{QStringLiteral("C"), {}, {}}, {QStringLiteral("D"), {}, {}}};
            try {
                workflow::send_item(*c, it);
            } catch (const db::db_exception&) {
                // Counted instead of reported on the spot, because an exception leaving a thread's
                // function would end the whole program. The counter is atomic since both threads
                // may raise it.
                ++failures;
            }
        }
    };
    std::thread a(station, 1), b(station, 2);
    a.join();
    b.join();
    EXPECT_EQ(failures.load(), 0);
    // Two stations with 6 sends each make 12 items. 12 distinct serials with a highest of 12 mean
    // that 1 to 12 were used without a gap.
    EXPECT_EQ(count(QStringLiteral("SELECT count(DISTINCT serial) FROM dabir_auto_car")), 2 * per_station);
    EXPECT_EQ(count(QStringLiteral("SELECT max(serial) FROM dabir_auto_car")), 2 * per_station);
    EXPECT_EQ(count(QStringLiteral("SELECT count(DISTINCT serial) FROM dabir_inbox")), 4 * per_station);
    // Each station writes its own subject, s1 or s2, so the join also proves that an inbox row
    // points at the item it was sent with. 2 stations, 6 sends and 2 recipients make 24 rows.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_inbox I JOIN dabir_auto_car W ON W.serial = I.sanad "
                                   "AND W.mozoh = I.mozoh")),
              4 * per_station);
}

// Without a control row the user picks from full lists; with one, the lists shrink to that row's
// single person and unit.
TEST_F(request_db, the_requesting_unit_and_person_are_fixed_by_a_control_row_in_force) {
    conn().exec(QStringLiteral("INSERT INTO stock_request_person (person, person_name, company) VALUES ('1', 'رضا', 1), "
                               "('2', 'احمد', 1)"));
    conn().exec(QStringLiteral("INSERT INTO list_group (code, company, radif, explain) VALUES (22, 1, '1', 'انبار')"));
    requester_choice all = requesters(conn(), 1, QStringLiteral("B"), page::goods);
    EXPECT_FALSE(all.fixed);
    // The names were inserted in the opposite order, so the list is sorted by name and not by code
    // or by insertion.
    EXPECT_EQ(all.persons, (QStringList{QStringLiteral("احمد"), QStringLiteral("رضا")}));
    EXPECT_EQ(all.units, QStringList{QStringLiteral("انبار")});
    // The row that takes effect has active at 0. Its unit is not among the list_group units, which
    // shows that the unit comes from the control row itself.
    conn().exec(QStringLiteral("INSERT INTO stock_control_request (carbar, person, vahead, active, company) "
                               "VALUES ('B', 'رضا', 'توليد', 0, 1)"));
    requester_choice own = requesters(conn(), 1, QStringLiteral("B"), page::goods);
    EXPECT_TRUE(own.fixed);
    EXPECT_EQ(own.persons, QStringList{QStringLiteral("رضا")});
    EXPECT_EQ(own.units, QStringList{QStringLiteral("توليد")});
    // The purchase page is not bound by this row, so the same user still chooses freely there.
    EXPECT_FALSE(requesters(conn(), 1, QStringLiteral("B"), page::purchase).fixed);
}

}  // namespace

namespace {

using namespace cartable::requests;

// A quantity's "," is read as grouping only where it groups in threes; any
// other "," is refused, never dropped into other digits.
TEST(request_quantity, a_comma_is_grouping_only_in_groups_of_three) {
    struct quantity_case {
        const char* typed;
        bool taken;
        const char* read;  // what a taken one is read as
    };
    // The refused ones each break the grouping in a different way: a group of two (12,50), of one
    // (0,5), of four (1,2500), four digits ahead of the first comma (1234,567), a comma after the
    // decimal point, at the very start or at the very end. A leading space is harmless.
    const quantity_case cases[] = {
        {"1,250", true, "1250"},     {"1,250,000", true, "1250000"}, {"1,250.5", true, "1250.5"},
        {"1250", true, "1250"},      {"12.5", true, "12.5"},         {" 1,250", true, "1250"},
        {"12,50", false, ""},        {"0,5", false, ""},             {"1,2,3", false, ""},
        {"1.250,5", false, ""},      {",250", false, ""},            {"1,2500", false, ""},
        {"1234,567", false, ""},     {"1,250,", false, ""},
    };
    for (const quantity_case& c : cases) {
        SCOPED_TRACE(c.typed);
        const QString typed = QString::fromLatin1(c.typed);
        // An empty string means the entry is accepted. A refused one is not parsed further, so its
        // read value stays unused.
        EXPECT_EQ(quantity_refusal(typed), c.taken ? QString() : text_input::invalid_entry_text);
        if (c.taken) {
            EXPECT_EQ(leading_number(typed).to_string(), QString::fromLatin1(c.read));
        }
    }
}

}  // namespace
