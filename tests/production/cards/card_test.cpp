/*
 * Runs production cards through a real database and a window that is only a struct: a test edits
 * the view's screen, drives the browse controller, then compares the tables, the log rows and the
 * recorded prompts with what is expected. The controller works through the card document, which
 * reads and fills the same view. The fixture stores one product formula whose figures, scaled by a
 * card's quantity, give the numbers expected below. Some tests change rows with plain SQL behind
 * the window to stand for another workstation, and two open connections of their own on threads.
 */
#include "platform/text/persian_date.h"
#include "production/production_fixture.h"

#include "production/cards/card_document.h"
#include "production/cards/card_texts.h"
#include "platform/db/transaction.h"

#include <QSqlDriver>
#include <QTemporaryFile>
#include <atomic>
#include <cstdio>
#include <functional>
#include <libpq-fe.h>
#include <thread>
#include <unistd.h>

using namespace production;
namespace ct = production::card_texts;

namespace {

// A card window without widgets: the screen is a card_screen.
class card_screen_view : public card_view {
public:
    card_screen screen;
    int clears = 0;
    QString focused;

    card_screen gather() const override { return screen; }
    void show(const card_screen& c) override { screen = c; }
    void show_head(const card_screen& c) override {
        // The lines are moved out before the assignment, because assigning the new card replaces
        // the whole screen, lines included. They are put back afterwards, so a head shown on its
        // own leaves the lines as they stood.
        std::vector<card_line> lines = std::move(screen.lines);
        screen = c;
        screen.lines = std::move(lines);
    }
    void clear() override {
        ++clears;
        screen = {};
    }
    void begin_new() override { screen = {}; }
    void focus(const QString& control) override { focused = control; }
};

// One window with its document, controller and recorded prompts. The order of the members matters:
// they are built in declaration order, the document takes the view, and the controller takes the
// document and the prompts, so those two must stand first.
struct card_rig {
    card_screen_view view;
    test_support::recorded_prompts said;
    card_document doc;
    browse::browse_controller ctl;
    card_rig(db::connection& conn, int company)
        : doc(conn, view), ctl(doc, browse::record_navigator(conn, card_order(company)), said.prompts()) {
        // The settings are read before the first card is opened, and the date check of later saves
        // depends on them. A test that changes the settings row afterwards has to call
        // read_settings again. The key from start_key(0) opens the last card, for example card 3
        // of three.
        doc.read_settings();
        ctl.open(doc.start_key(0));
    }
    bool save_new(const card_screen& c) {
        // The append comes before the screen is filled, since begin_new replaces the screen with
        // an empty one and would wipe a card put there earlier. The result is that of the save,
        // false when the card is refused.
        ctl.append();
        view.screen = c;
        return ctl.save();
    }
};

QString two(const QString& first, const QString& last) { return browse::two_lines(first, last); }

// The shared ground of the tests: two stores, a centre and the formula of P1, with helpers that
// build a card and run the checks on it without a window. P2 has no formula here, which one test
// relies on.
class card_test : public production_db_test {
protected:
    void SetUp() override {
        // The base set-up runs first, because the rows below go through its connection and carry
        // its company number.
        production_db_test::SetUp();
        put_store(QStringLiteral("002"), QStringLiteral("انبار محصول"));
        put_store(QStringLiteral("003"), QStringLiteral("انبار پرت"));
        conn().exec(QStringLiteral("INSERT INTO center (company, center_code, center_name) VALUES (?, '101', ?)"),
                    {company, QStringLiteral("توليد يك")});
        conn().exec(QStringLiteral("INSERT INTO center_list_tolid (company, center, no) VALUES (?, '101', 3)"), {company});
        // The formula of P1: 0.125 of M1 at 100 (12.5) and 0.5 of the waste W1.
        conn().exec(QStringLiteral("INSERT INTO tolid_product (serial, company, part, attach, stock, tamam, amal, sarbar,"
                                   " astah, sayar, mali, mavad) VALUES (1, ?, 'P1', '', '002', 1234.56, 1000, 20, 30,"
                                   " 40, 50.5, 94.06)"),
                    {company});
        conn().exec(QStringLiteral("INSERT INTO tolid_product_mavad (serial, company, part, stock, quantity, fee, amount,"
                                   " radif) VALUES (1, ?, 'M1', '001', 0.125, 100, 12.5, 0)"),
                    {company});
        // A formula row whose part is only blanks. It carries a quantity and an amount of 1, so a
        // copy that took it would show up as a second material line on the saved card.
        conn().exec(QStringLiteral("INSERT INTO tolid_product_mavad (serial, company, part, stock, quantity, fee, amount,"
                                   " radif) VALUES (1, ?, '  ', '001', 1, 1, 1, 1)"),
                    {company});
        // Half a unit of waste for each unit made: a card of 8 gets a waste line of 4, a card of
        // 40 one of 20.
        conn().exec(QStringLiteral("INSERT INTO tolid_product_pert (serial, company, part, quantity, radif)"
                                   " VALUES (1, ?, 'W1', 0.5, 0)"),
                    {company});
    }

    // A card that passes every check.
    static card_screen card(const char* date = "1402/05/10", const char* part = "P1") {
        card_screen c;
        c.date = QString::fromLatin1(date);
        c.part_code = QString::fromLatin1(part);
        c.part_name = QStringLiteral("نام ") + c.part_code;
        // The quantity 8 keeps the scaled figures whole: 8 times 0.125 is 1 of M1, worth 100, and
        // 8 times 0.5 is 4 of W1.
        c.quantity = QStringLiteral("8");
        c.stock_code = QStringLiteral("002");
        c.stock_name = QStringLiteral("انبار محصول");
        c.center_code = QStringLiteral("101");
        c.center_name = QStringLiteral("توليد يك");
        // With the empty date as expiry the card passes the check of its date against the expiry.
        // Tests of that check put a real date here.
        c.expire_date = calendar::empty_date;
        return c;
    }

    // The same card with the formula's line shown as the window shows it
    // once the product is picked: the card's 8 times 0.125 of M1 at 100.
    static card_screen card_with_its_line(const char* date = "1402/05/10") {
        card_screen c = card(date);
        // The last value is the mark of an added line. It is false here because the line belongs
        // to the formula; a true one marks a line the user put on the card himself.
        c.lines = {{QStringLiteral("M1"), QStringLiteral("نام M1"), QStringLiteral("001"), QStringLiteral("انبار مواد"),
                    QStringLiteral("1"), QStringLiteral("100"), QStringLiteral("100"), false}};
        return c;
    }

    // Cards 1..n dated the 1st, 2nd ... of the month, each with a material,
    // a waste and an expense line.
    void saved_cards(card_rig& rig, int n) {
        // Each figure tells which card it came from, even after a renumbering: card i has quantity
        // 8i, a material line of i, a waste line of 4i and an expense of i. Card 4 thus has 32, 4,
        // 16 and 4. The dates rise with the numbers, as the date order check of a new card
        // demands. When the loop ends, card n is the one shown.
        for (int i = 1; i <= n; ++i) {
            const QString date = QStringLiteral("1402/05/%1").arg(i, 2, 10, QLatin1Char('0'));
            card_screen c = card(date.toLatin1().constData());
            c.quantity = QString::number(i * 8);
            ASSERT_TRUE(rig.save_new(c)) << i;
            // The expense line is written by SQL, as saving a card writes none. It needs the
            // card's number, so it follows the save.
            conn().exec(QStringLiteral("INSERT INTO tolid_generate_expense (serial, company, moein, amount)"
                                       " VALUES (?, ?, 'E', ?)"),
                        {i, company, i});
            // The card as it now stands, its expense line with it: one the
            // window had not read would refuse its next save or delete.
            rig.ctl.show(i);
        }
    }
    // Calls the checks directly, without saving. By default the card is new, no card is loaded and
    // the date order is left out, so a test of the other checks is not disturbed by the cards
    // already stored.
    std::optional<browse::refusal> checked(const card_screen& c, bool is_new = true, qint64 loaded = 0,
                                           bool control_date = false) {
        return check_card(conn(), c, is_new, loaded, control_date, company);
    }
};

TEST_F(card_test, a_card_copies_its_formula_scaled_by_its_quantity) {
    card_rig rig(conn(), company);
    ASSERT_TRUE(rig.save_new(card()));

    db::row_set head = conn().query(QStringLiteral("SELECT serial, tolid, standard, amal_s, mali_s, mavad_s, quantity,"
                                                   " final, choice, center, projeh, machine FROM tolid_generate"
                                                   " WHERE company = ?"),
                                    {company});
    ASSERT_EQ(head.record_count(), 1);
    EXPECT_EQ(head.field(0).toLongLong(), 1);
    EXPECT_EQ(head.field(1).toLongLong(), 1);
    // The standard cost is stored rounded to a whole number, 1234.56 becoming 1235, while the
    // parts of the cost below keep their decimals, as 50.5 and 94.06 show. These are the formula's
    // own figures and are not multiplied by the quantity 8.
    EXPECT_EQ(db::plain_text(db::decimal::from_variant(head.field(2))), QStringLiteral("1235"));
    EXPECT_EQ(db::plain_text(db::decimal::from_variant(head.field(3))), QStringLiteral("1000"));
    EXPECT_EQ(db::plain_text(db::decimal::from_variant(head.field(4))), QStringLiteral("50.5"));
    EXPECT_EQ(db::plain_text(db::decimal::from_variant(head.field(5))), QStringLiteral("94.06"));
    EXPECT_EQ(head.field(6).toLongLong(), 8);
    EXPECT_EQ(head.field(7).toInt(), 0);
    EXPECT_EQ(head.field(9).toString().trimmed(), QStringLiteral("101"));
    // The project and the machine were left empty on the screen, and both are stored as 0.
    EXPECT_EQ(head.field(10).toString().trimmed(), QStringLiteral("0"));
    EXPECT_EQ(head.field(11).toLongLong(), 0);

    db::row_set lines = conn().query(
        QStringLiteral("SELECT part, stock, quantity, fee, amount, adding, date FROM tolid_generate_mavad"
                       " WHERE company = ? AND serial = 1"),
        {company});
    ASSERT_EQ(lines.record_count(), 1) << "the formula row without a part is left out";
    EXPECT_EQ(lines.field(0).toString(), QStringLiteral("M1"));
    EXPECT_EQ(lines.field(1).toString().trimmed(), QStringLiteral("001"));
    // The quantity is the card's 8 times the formula's 0.125, which is 1. The fee is copied as it
    // stands, and the amount is the 1 at 100, not the formula's own 12.5.
    EXPECT_EQ(db::plain_text(db::decimal::from_variant(lines.field(2))), QStringLiteral("1"));
    EXPECT_EQ(db::plain_text(db::decimal::from_variant(lines.field(3))), QStringLiteral("100"));
    EXPECT_EQ(db::plain_text(db::decimal::from_variant(lines.field(4))), QStringLiteral("100"));
    EXPECT_EQ(lines.field(5).toInt(), 0);
    EXPECT_EQ(lines.field(6).toString(), QStringLiteral("1402/05/10"));
    // The waste line is scaled by the same quantity: 8 times 0.5 is 4.
    EXPECT_EQ(db::plain_text(db::decimal::from_variant(conn().scalar(QStringLiteral("SELECT quantity FROM tolid_generate_pert WHERE company = ?"),
                                                 {company}))),
              QStringLiteral("4"));

    db::row_set log = conn().query(QStringLiteral("SELECT amal, attach, name, company FROM tolid_carbar_control"));
    ASSERT_EQ(log.record_count(), 1);
    EXPECT_EQ(log.field(0).toString(), browse::amal_insert);
    // The log row names the card by its number after the fixed text. Later tests find a card's log
    // rows by this same text.
    EXPECT_EQ(log.field(1).toString(), ct::log_text + QStringLiteral("1"));
    EXPECT_EQ(rig.said.short_notices, QStringList{QStringLiteral(" سند ذخيره شد ")});

    // The screen shows the card as stored.
    EXPECT_EQ(rig.view.screen.serial, QStringLiteral("1"));
    EXPECT_EQ(rig.view.screen.tolid, QStringLiteral("1"));
    // The window shows the figure with its thousands grouped, though the table holds the plain
    // 1235. Comparisons with the screen must use the grouped form.
    EXPECT_EQ(rig.view.screen.standard, QStringLiteral("1,235"));
    ASSERT_EQ(rig.view.screen.lines.size(), 1u);
    EXPECT_EQ(rig.view.screen.lines[0].part_name, QStringLiteral("نام M1"));
    EXPECT_EQ(rig.view.screen.lines[0].stock_name, QStringLiteral("انبار مواد"));
    EXPECT_EQ(rig.ctl.mode(), browse::browse_mode::browsing);
}

// The window stamps a card from the rows it shows (the stored columns with
// the names joined in), as the stamp statements read it, after a save and
// at every showing; a name its master keeps twice joins a line in twice,
// and the card is then stamped by the stamp statements instead.
TEST_F(card_test, a_card_is_stamped_from_the_rows_it_shows_as_its_stamp_reads_would) {
    card_rig rig(conn(), company);
    ASSERT_TRUE(rig.save_new(card()));
    conn().exec(QStringLiteral("INSERT INTO tolid_generate_expense (serial, company, moein, amount) VALUES (1, ?, 'E', 7)"),
                {company});
    // Both stamps are read anew at each call, so they follow the changes made below. The first
    // comes from the stamp statements, the second from the rows the window shows, and the second
    // can be empty.
    const auto stored = [&] { return db::record_stamp::of(conn().query_together(card_stamp_reads(1, company))); };
    const auto shown = [&] { return card_stamp_of(conn().query_together(card_reads(1, company))); };
    // An empty value must end the test here, since the next line reads through it.
    ASSERT_TRUE(shown().has_value());
    EXPECT_EQ(*shown(), stored());
    rig.ctl.show(1);
    EXPECT_EQ(rig.ctl.stamp(), stored()) << "the expense line written beside the window is in the shown stamp";

    // A second card saved: its stamp, made from its read after the COMMIT,
    // lets it be saved again at once.
    ASSERT_TRUE(rig.save_new(card("1402/05/11")));
    EXPECT_EQ(rig.ctl.stamp(), db::record_stamp::of(conn().query_together(card_stamp_reads(2, company))));
    // The save goes straight after the first one, with no showing in between. It passes only if
    // the stamp held from the first save still agrees with the stored card.
    rig.view.screen.description = QStringLiteral("دوم");
    EXPECT_TRUE(rig.ctl.save()) << rig.said.notices.join(u'|').toStdString();

    // A second row for M1 in the parts master. The line of card 1 now joins to two names, so the
    // rows shown no longer match the stored lines one for one and give no stamp.
    put_part(QStringLiteral("M1"), QStringLiteral("نام ديگر M1"));
    EXPECT_FALSE(shown().has_value()) << "the line joined to both names is read twice";
    rig.ctl.show(1);
    // The controller still holds a stamp, equal to the one from the stamp statements, and the save
    // below is accepted with it.
    EXPECT_EQ(rig.ctl.stamp(), stored());
    rig.view.screen.description = QStringLiteral("يك");
    EXPECT_TRUE(rig.ctl.save()) << rig.said.notices.join(u'|').toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT description FROM tolid_generate WHERE company = ? AND serial = 1"), {company}),
              QStringLiteral("يك"));
}

// P2 has no formula row, yet the card is accepted. The standard cost is stored as 0 and shown as
// an empty box, so a zero in the table and an empty text on the screen mean the same.
TEST_F(card_test, a_product_without_a_formula_saves_with_no_lines_and_no_standard_cost) {
    card_rig rig(conn(), company);
    ASSERT_TRUE(rig.save_new(card("1402/05/10", "P2")));
    EXPECT_EQ(db::plain_text(db::decimal::from_variant(conn().scalar(QStringLiteral("SELECT standard FROM tolid_generate")))),
              QStringLiteral("0"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_generate_mavad")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_generate_pert")), 0);
    EXPECT_EQ(rig.view.screen.standard, QString());
}

// Lines an older program left under the number a new card takes are not
// the new card's: the save removes them in the statement that writes its
// header, and only its own lines stay (another number's lines stay too).
TEST_F(card_test, a_new_card_drops_the_lines_left_under_its_number_and_no_others) {
    // No card is stored yet, so the new card takes number 1 and meets the lines left there. Those
    // under number 2 belong to no card either, and show that the removal keeps to the number being
    // saved.
    for (const int serial : {1, 2}) {
        conn().exec(QStringLiteral("INSERT INTO tolid_generate_mavad (serial, company, part, stock, quantity, fee, amount,"
                                   " radif) VALUES (?, ?, 'OLD', '001', 3, 1, 3, 0)"),
                    {serial, company});
        conn().exec(QStringLiteral("INSERT INTO tolid_generate_pert (serial, company, part, quantity, radif)"
                                   " VALUES (?, ?, 'OLDW', 9, 0)"),
                    {serial, company});
    }
    card_rig rig(conn(), company);
    ASSERT_TRUE(rig.save_new(card()));
    // The table name is joined into the text, because a bound value cannot stand for a table. The
    // codes are trimmed, so blanks that fill up a column do not spoil the comparison.
    const auto parts = [&](const char* table, int serial) {
        QStringList out;
        for (const QVariantList& r : conn().query(QStringLiteral("SELECT part FROM ") + QString::fromLatin1(table) +
                                                      QStringLiteral(" WHERE company = ? AND serial = ? ORDER BY radif"),
                                                  {company, serial})
                                         .rows())
            out << r.front().toString().trimmed();
        return out;
    };
    EXPECT_EQ(parts("tolid_generate_mavad", 1), QStringList{QStringLiteral("M1")});
    EXPECT_EQ(parts("tolid_generate_pert", 1), QStringList{QStringLiteral("W1")});
    EXPECT_EQ(parts("tolid_generate_mavad", 2), QStringList{QStringLiteral("OLD")});
    EXPECT_EQ(parts("tolid_generate_pert", 2), QStringList{QStringLiteral("OLDW")});
    // The screen is checked as well as the tables: the card shown after the save must not bring
    // back the old line.
    ASSERT_EQ(rig.view.screen.lines.size(), 1u);
    EXPECT_EQ(rig.view.screen.lines[0].part, QStringLiteral("M1"));
}

// The 5 of waste lets the card pass with a quantity of 0, but the formula is scaled by the
// quantity alone. The material line is therefore still written, with 0 times 0.125 at 100, an
// amount of 0.
TEST_F(card_test, a_card_of_waste_only_copies_the_lines_with_nothing_in_them) {
    card_rig rig(conn(), company);
    card_screen c = card();
    c.quantity = QStringLiteral("0");
    c.pert = QStringLiteral("5");
    c.stock_pert_code = QStringLiteral("003");
    c.stock_pert_name = QStringLiteral("انبار پرت");
    ASSERT_TRUE(rig.save_new(c));
    EXPECT_EQ(db::plain_text(db::decimal::from_variant(conn().scalar(QStringLiteral("SELECT amount FROM tolid_generate_mavad")))),
              QStringLiteral("0"));
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT stock_pert FROM tolid_generate")).toString().trimmed(),
              QStringLiteral("003"));
}

// Each row starts from a card that passes and changes just what its case needs. Where a row breaks
// two things at once, the expected notice tells which check comes first, so the rows fix the order
// of the checks and not only their texts.
TEST_F(card_test, the_checks_refuse_in_their_order_with_their_two_part_notices) {
    struct row {
        const char* name;
        std::function<void(card_screen&)> change;
        QString notice;  // empty: passes
        const char* focus;
    } rows[] = {
        {"percentage without a period", [](card_screen& c) { c.darsad = QStringLiteral("30"); },
         two(ct::percent_without_period, ct::not_saved), "mdarsad"},
        {"percentage with the period end", [](card_screen& c) { c.darsad = QStringLiteral("30"); c.period_end = true; },
         {}, ""},
        {"no quantity and no waste",
         [](card_screen& c) {
             c.quantity = QStringLiteral("0");
             // The percentage comes with period_start set, so that it is no fault of its own and
             // the notice expected is the one about the quantity.
             c.darsad = QStringLiteral("30");
             c.period_start = true;
         },
         two(ct::no_quantity, ct::no_quantity_last), "mquantity"},
        {"empty date before a missing product",
         [](card_screen& c) {
             // Both the date and the product are wrong here, and the notice must be the date's.
             c.date = calendar::empty_date;
             c.part_name.clear();
         },
         two(ct::no_date, ct::not_saved), "MDATE"},
        {"date after the expiry", [](card_screen& c) { c.expire_date = QStringLiteral("1402/05/09"); },
         two(ct::date_after_expiry, ct::not_saved), "MDATE"},
        {"date on the expiry", [](card_screen& c) { c.expire_date = QStringLiteral("1402/05/10"); }, {}, ""},
        {"no product before no store",
         [](card_screen& c) {
             c.part_name = QStringLiteral("  ");
             c.stock_name.clear();
         },
         two(ct::no_product, ct::not_saved), "part_list"},
        {"no store", [](card_screen& c) { c.stock_name.clear(); }, two(ct::no_store, ct::not_saved), "stock_list"},
        {"waste without its store",
         [](card_screen& c) {
             // An empty quantity passes as long as there is waste, but waste then needs a store of
             // its own. Without the 5 the card would be refused for its quantity instead.
             c.quantity.clear();
             c.pert = QStringLiteral("5");
         },
         two(ct::no_waste_store, ct::not_saved), "stock_pert_list"},
        {"quantity and an empty waste need no waste store", [](card_screen& c) { c.pert.clear(); }, {}, ""},
        {"no centre", [](card_screen& c) { c.center_name.clear(); }, two(ct::no_center, ct::not_saved), "center_list"},
    };
    for (const row& r : rows) {
        card_screen c = card();
        r.change(c);
        const auto refused = checked(c);
        // An empty notice stands for a card that passes. The loop goes on to the next row, because
        // there is no refusal to read a notice or a control from.
        if (r.notice.isEmpty()) {
            EXPECT_FALSE(refused) << r.name;
            continue;
        }
        ASSERT_TRUE(refused) << r.name;
        EXPECT_EQ(refused->notice, r.notice) << r.name;
        EXPECT_EQ(refused->focus, QString::fromLatin1(r.focus)) << r.name;
    }
    // The text is fixed here with its blanks, one in front and two behind. Trimming it would
    // change what the user is shown.
    EXPECT_EQ(ct::no_quantity_last, QStringLiteral(" ثبت امكان پذير نيست  "));
    // The two parts of a notice are joined by two carriage returns, not by line feeds.
    EXPECT_TRUE(browse::two_lines(QStringLiteral("a"), QStringLiteral("b")) == QStringLiteral("a\r\rb"));
}

TEST_F(card_test, the_date_order_holds_between_neighbouring_cards_when_checked) {
    card_rig rig(conn(), company);
    // With no card at all a new card passes the order.
    EXPECT_FALSE(checked(card("1300/01/01"), true, 0, true));
    // The cards take numbers 1, 2 and 3. They are saved in rising order of date because the rig
    // has no settings row, and the date order is then checked on these saves too.
    for (const char* d : {"1402/05/01", "1402/05/10", "1402/05/20"})
        ASSERT_TRUE(rig.save_new(card(d)));

    // Equal dates pass at both ends. Card 2 stands between 05/01 and 05/20, so both of those dates
    // are accepted, while 04/30 and 05/21 are refused. Card 3 has no next card and may move as far
    // ahead as 06/30, but not to 05/09, before card 2's 05/10. A new card is held only against the
    // last one.
    struct row {
        const char* date;
        bool is_new;
        qint64 loaded;
        QString notice;
    } rows[] = {
        {"1402/05/19", true, 0, two(ct::last_later, ct::date_order_new)},
        {"1402/05/20", true, 0, {}},
        {"1402/05/21", false, 2, two(ct::next_earlier, ct::date_order)},
        {"1402/04/30", false, 2, two(ct::previous_later, ct::date_order)},
        {"1402/05/20", false, 2, {}},
        {"1402/05/01", false, 2, {}},
        {"1402/06/30", false, 3, {}},
        {"1402/05/09", false, 3, two(ct::previous_later, ct::date_order)},
    };
    for (const row& r : rows) {
        const auto refused = checked(card(r.date), r.is_new, r.loaded, true);
        // A card that passes is compared as an empty text, so one line covers both outcomes.
        EXPECT_EQ(refused ? refused->notice : QString(), r.notice) << r.date << " " << r.loaded;
        if (refused) {
            EXPECT_EQ(refused->focus, QStringLiteral("MDATE"));
        }
        // Without the setting any date passes.
        EXPECT_FALSE(checked(card(r.date), r.is_new, r.loaded, false)) << r.date;
    }
}

// Through the window, under the numbering lock: a new card is held against
// the last card's date, read with the number it takes; a last card without
// a date holds nothing back, as no card at all.
TEST_F(card_test, a_new_card_is_held_against_the_last_cards_date_read_with_its_number) {
    card_rig rig(conn(), company);
    ASSERT_TRUE(rig.save_new(card("1402/05/10")));
    // One day before the last card's 05/10 is refused, while the same day is accepted below.
    EXPECT_FALSE(rig.save_new(card("1402/05/09")));
    EXPECT_EQ(rig.said.notices, QStringList{two(ct::last_later, ct::date_order_new)});
    ASSERT_TRUE(rig.save_new(card("1402/05/10")));
    // Card 2, the last one, loses its date. The next card, dated 01/01, is then accepted although
    // card 1 is dated 05/10, so the search for a date does not go back past the last card.
    conn().exec(QStringLiteral("UPDATE tolid_generate SET date = NULL WHERE company = ? AND serial = 2"), {company});
    ASSERT_TRUE(rig.save_new(card("1402/01/01")));
    EXPECT_EQ(rig.said.notices.size(), 1);
    // Three distinct numbers with 3 as the highest are 1, 2 and 3 without a gap: the refused save
    // used up no number.
    EXPECT_EQ(count(QStringLiteral("SELECT count(DISTINCT serial) FROM tolid_generate")), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT max(serial) FROM tolid_generate")), 3);
}

TEST_F(card_test, without_a_settings_row_the_date_order_is_checked_and_the_marks_read_checked) {
    card_rig rig(conn(), company);
    // With no row in tolid_setup the date order counts as switched on, and the red mark has a
    // title of its own. A company that never filled in its settings is thus checked.
    EXPECT_TRUE(rig.doc.settings().control_date);
    EXPECT_EQ(rig.doc.settings().title_red, QStringLiteral("کنترل شد"));
    conn().exec(QStringLiteral("INSERT INTO tolid_setup (company, control_date, title_red, title_green)"
                               " VALUES (?, 0, 'R', 'G')"),
                {company});
    // The rig read the settings when it was built, before this row existed, so they must be read
    // again to take effect.
    rig.doc.read_settings();
    EXPECT_FALSE(rig.doc.settings().control_date);
    EXPECT_EQ(rig.doc.settings().title_green, QStringLiteral("G"));
}

TEST_F(card_test, a_final_card_is_refused_first_by_its_stored_row_whatever_the_number_box_says) {
    card_rig rig(conn(), company);
    ASSERT_TRUE(rig.save_new(card("1402/05/01")));
    ASSERT_TRUE(rig.save_new(card("1402/05/02")));
    // Written behind the window: the card on the screen was read while it was not yet final, so
    // the refusal below has to come from the stored row.
    conn().exec(QStringLiteral("UPDATE tolid_generate SET final = 1 WHERE serial = 2"));

    // Card 2 shown, everything on it wrong, and its number box edited to card 1.
    rig.view.screen.tolid = QStringLiteral("1");
    rig.view.screen.part_name.clear();
    rig.view.screen.date = calendar::empty_date;
    // One notice is expected, although the product and the date would each be refused too. The
    // stored state is looked at first, by the number of the card that was loaded, and the number
    // typed in the box plays no part.
    EXPECT_FALSE(rig.ctl.save());
    EXPECT_EQ(rig.said.notices, QStringList{two(ct::card_final, ct::not_saved)});
    EXPECT_TRUE(rig.doc.loaded_final());

    rig.said.clear();
    EXPECT_FALSE(rig.ctl.remove());
    EXPECT_EQ(rig.said.notices, QStringList{ct::final_delete});
    // The refusal comes before the question, so the user is not asked to confirm a delete that
    // cannot be done.
    EXPECT_TRUE(rig.said.questions.isEmpty());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_generate")), 2);

    // Card 1 shown with its number box edited to the final card 2 saves.
    rig.ctl.first();
    // The opposite case: card 1 is loaded and not final, so it is saved even though the box names
    // the final card 2. The last check shows that card 2 kept its mark.
    rig.view.screen.tolid = QStringLiteral("2");
    rig.said.clear();
    EXPECT_TRUE(rig.ctl.save()) << rig.said.notices.join(u'|').toStdString();
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT final FROM tolid_generate WHERE serial = 2")).toInt(), 1);
}

TEST_F(card_test, a_card_finalised_meanwhile_is_refused_under_the_lock) {
    card_rig rig(conn(), company);
    ASSERT_TRUE(rig.save_new(card()));
    EXPECT_FALSE(check_card_inside(conn(), 1, false, company));
    // Stands for another workstation that finalises the card between the first check and the lock.
    // That is why the state is read again inside, and the answer changes from no refusal to one.
    conn().exec(QStringLiteral("UPDATE tolid_generate SET final = 1"));
    const auto refused = check_card_inside(conn(), 1, false, company);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->notice, two(ct::card_final, ct::not_saved));
    // The same final card passes when the third argument is true, so this check concerns only a
    // save over a card already stored.
    EXPECT_FALSE(check_card_inside(conn(), 1, true, company));
}

TEST_F(card_test, deleting_card_3_of_5_moves_4_and_5_down_with_their_lines) {
    card_rig rig(conn(), company);
    saved_cards(rig, 5);
    // The helper leaves card 5 on the screen, so card 3 has to be shown before it can be removed.
    rig.ctl.show(3);
    rig.view.screen.tolid = QStringLiteral("1");  // an edited number box changes nothing
    ASSERT_TRUE(rig.ctl.remove());
    EXPECT_EQ(rig.said.questions, QStringList{browse::delete_question});

    db::row_set cards = conn().query(
        QStringLiteral("SELECT serial, tolid, quantity FROM tolid_generate WHERE company = ? ORDER BY serial"), {company});
    ASSERT_EQ(cards.record_count(), 4);
    // The quantities were 8, 16, 24, 32 and 40. The 24 of card 3 is gone, and the others keep
    // their order under the numbers 1 to 4. Both serial and tolid have to close the gap.
    const qint64 quantities[] = {8, 16, 32, 40};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(cards.rows()[i][0].toLongLong(), i + 1);
        EXPECT_EQ(cards.rows()[i][1].toLongLong(), i + 1);
        EXPECT_EQ(cards.rows()[i][2].toLongLong(), quantities[i]);
    }
    // Each line table follows its card: the former card 4 (quantity 32) is 3.
    EXPECT_EQ(db::plain_text(db::decimal::from_variant(conn().scalar(
                                       QStringLiteral("SELECT quantity FROM tolid_generate_mavad WHERE serial = 3")))),
              QStringLiteral("4"));
    // Number 4 is now the former card 5, with quantity 40, so its waste line is 40 times 0.5,
    // which is 20.
    EXPECT_EQ(db::plain_text(db::decimal::from_variant(conn().scalar(
                                       QStringLiteral("SELECT quantity FROM tolid_generate_pert WHERE serial = 4")))),
              QStringLiteral("20"));
    // The expense was given the number of its card, so the 4 found under number 3 shows that it
    // moved down with the former card 4.
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT amount FROM tolid_generate_expense WHERE serial = 3")).toLongLong(), 4);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_generate_expense")), 4);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_generate_mavad")), 4);

    // After the delete the window stays on the same number, which now holds the next card, the one
    // with quantity 32.
    EXPECT_EQ(rig.view.screen.serial, QStringLiteral("3"));
    EXPECT_EQ(rig.view.screen.quantity, QStringLiteral("32"));
    db::row_set log = conn().query(
        QStringLiteral("SELECT amal, attach FROM tolid_carbar_control WHERE amal = ?"), {browse::amal_delete});
    ASSERT_EQ(log.record_count(), 1);
    // The log keeps the number the card had when it was deleted, although another card bears it
    // now.
    EXPECT_EQ(log.field(1).toString(), ct::log_text + QStringLiteral("3"));
}

TEST_F(card_test, deleting_the_last_and_the_only_card) {
    card_rig rig(conn(), company);
    saved_cards(rig, 2);
    // The last card has no follower to move into its number, so the window falls back to card 1.
    // Removing that one leaves no card at all: the controller is then in its empty state, where
    // append stays possible and remove does not.
    ASSERT_TRUE(rig.ctl.remove());
    EXPECT_EQ(rig.view.screen.serial, QStringLiteral("1"));
    ASSERT_TRUE(rig.ctl.remove());
    EXPECT_EQ(rig.ctl.mode(), browse::browse_mode::empty);
    EXPECT_TRUE(rig.ctl.buttons().append);
    EXPECT_FALSE(rig.ctl.buttons().remove);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_generate")), 0);
}

TEST_F(card_test, a_delete_is_refused_for_store_documents_a_no_and_a_card_gone_meanwhile) {
    card_rig rig(conn(), company);
    saved_cards(rig, 3);
    rig.ctl.show(2);
    // Either of the two document numbers blocks the delete by itself. This one is set first, then
    // cleared while the other is set.
    conn().exec(QStringLiteral("UPDATE tolid_generate SET stock_haval = 7 WHERE serial = 2"));
    EXPECT_FALSE(rig.ctl.remove());
    EXPECT_EQ(rig.said.notices, QStringList{ct::has_store_documents});
    conn().exec(QStringLiteral("UPDATE tolid_generate SET stock_haval = 0, stock_rasead = 4 WHERE serial = 2"));
    EXPECT_FALSE(rig.ctl.remove());
    // Both numbers are back at 0, so that the next refusal can come only from the user's answer.
    conn().exec(QStringLiteral("UPDATE tolid_generate SET stock_rasead = 0 WHERE serial = 2"));

    rig.said.clear();
    rig.said.answer = false;
    EXPECT_FALSE(rig.ctl.remove());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_generate")), 3);

    // Every card from 2 on deleted elsewhere: nothing is renumbered.
    conn().exec(QStringLiteral("DELETE FROM tolid_generate WHERE serial >= 2"));
    rig.said.answer = true;
    rig.said.clear();
    EXPECT_FALSE(rig.ctl.remove());
    // The user agreed, but the card is found to be gone when the delete is carried out. The SQL
    // above removed the header rows alone, so the material lines of card 2 are still stored and
    // have to stay as they are.
    EXPECT_EQ(rig.said.notices, QStringList{ct::gone});
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_generate_mavad WHERE serial = 1")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_generate_mavad WHERE serial = 2")), 1);
}

TEST_F(card_test, a_resave_keeps_the_store_document_numbers_and_the_added_lines_and_drops_the_costs) {
    card_rig rig(conn(), company);
    ASSERT_TRUE(rig.save_new(card()));
    // The first two columns are the numbers of store documents, which a save must keep. The other
    // two are costs worked out for the card as it was, which a save must reset to zero.
    conn().exec(QStringLiteral("UPDATE tolid_generate SET stock_rasead = 4, stock_haval = 9, tamam = 5000, tamam_r = 7"));
    conn().exec(QStringLiteral("INSERT INTO tolid_generate_mavad (serial, company, part, stock, quantity, fee, amount,"
                               " adding, radif) VALUES (1, ?, 'M2', '001', 2.5, 10, 25, 1, 5)"),
                {company});
    // The card is shown again to take in the changes made by SQL. The added line has to be on the
    // screen to be saved with the card, and a stamp taken before the changes would refuse the
    // save.
    rig.ctl.show(1);
    ASSERT_EQ(rig.view.screen.lines.size(), 2u);
    EXPECT_EQ(rig.view.screen.tamam, QStringLiteral("5,000"));
    rig.view.screen.quantity = QStringLiteral("16");
    // A percentage of 0 beside a ticked period end: the save drops the tick, stores choice as 0
    // and shows the box cleared.
    rig.view.screen.darsad = QStringLiteral("0");
    rig.view.screen.period_end = true;
    rig.said.clear();
    ASSERT_TRUE(rig.ctl.save());

    db::row_set head = conn().query(QStringLiteral("SELECT stock_rasead, stock_haval, tamam, tamam_r, choice FROM tolid_generate"));
    EXPECT_EQ(head.field(0).toLongLong(), 4);
    EXPECT_EQ(head.field(1).toLongLong(), 9);
    EXPECT_TRUE(db::decimal::from_variant(head.field(2)).is_zero());
    EXPECT_TRUE(db::decimal::from_variant(head.field(3)).is_zero());
    EXPECT_EQ(head.field(4).toInt(), 0);
    EXPECT_FALSE(rig.view.screen.period_end);

    db::row_set lines = conn().query(
        QStringLiteral("SELECT part, quantity, amount, adding FROM tolid_generate_mavad ORDER BY radif"));
    ASSERT_EQ(lines.record_count(), 2);
    // The formula line follows the new quantity, 16 times 0.125 being 2. The added M2 line is not
    // scaled: it keeps its 2.5, its amount of 25 and its mark.
    EXPECT_EQ(db::plain_text(db::decimal::from_variant(lines.rows()[0][1])), QStringLiteral("2"));
    EXPECT_EQ(lines.rows()[1][0].toString(), QStringLiteral("M2"));
    EXPECT_EQ(db::plain_text(db::decimal::from_variant(lines.rows()[1][1])), QStringLiteral("2.5"));
    EXPECT_EQ(db::plain_text(db::decimal::from_variant(lines.rows()[1][2])), QStringLiteral("25"));
    EXPECT_EQ(lines.rows()[1][3].toInt(), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_carbar_control WHERE amal = ?"), {browse::amal_update}), 1);
}

TEST_F(card_test, a_card_moved_out_of_range_elsewhere_is_saved_as_new_when_the_user_agrees) {
    card_rig rig(conn(), company);
    saved_cards(rig, 3);
    // Another workstation deletes card 1: the shown card 3 is now beyond the last.
    {
        // The erase runs in a transaction that is committed and closed within this block, before
        // the window acts. The two cards left are renumbered 1 and 2, while the window still holds
        // number 3.
        db::transaction t(conn());
        erase_card(conn(), 1, company);
        t.commit();
    }
    // With a no as the answer nothing is written, and the two cards left stay as they were.
    rig.said.answers = {false};
    EXPECT_FALSE(rig.ctl.save());
    EXPECT_EQ(rig.said.questions.size(), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_generate")), 2);

    rig.said.clear();
    ASSERT_TRUE(rig.ctl.save());
    EXPECT_EQ(rig.said.questions, QStringList{browse::moved_question});
    // With a yes the card on the screen goes in as a new one. It takes the number after the last,
    // which is again 3, so the number on the screen looks unchanged.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_generate")), 3);
    EXPECT_EQ(rig.view.screen.serial, QStringLiteral("3"));
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT amal FROM tolid_carbar_control WHERE attach = ? ORDER BY amal"),
                            {ct::log_text + QStringLiteral("3")})
                  .toString(),
              browse::amal_insert);
}

TEST_F(card_test, a_review_mark_is_written_at_once_only_on_a_stored_card) {
    card_rig rig(conn(), company);
    ASSERT_TRUE(rig.save_new(card()));
    // The second argument being true picks the red mark; the call below passes false for the green
    // one. The mark goes straight to the table without a save, and leaves the log at the one row
    // of the insert.
    rig.doc.review_mark_changed(rig.ctl, true, true, rig.said.prompts());
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT control_red FROM tolid_generate")).toInt(), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_carbar_control")), 1);

    rig.ctl.append();
    // While a new card is being entered there is no stored row to mark, and the existing card must
    // not receive the mark in its place, as the zero read below shows.
    rig.doc.review_mark_changed(rig.ctl, false, true, rig.said.prompts());
    rig.ctl.cancel();
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT control_green FROM tolid_generate")).toInt(), 0);
    rig.ctl.next();
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT control_red FROM tolid_generate")).toInt(), 1);
}

TEST_F(card_test, find_and_the_opening_card) {
    card_rig rig(conn(), company);
    saved_cards(rig, 3);
    rig.ctl.show(2);
    // Empty text, blanks and the number already shown all leave the window where it is, without a
    // notice.
    for (const char* typed : {"", "  ", "2"}) {
        rig.doc.find(rig.ctl, QString::fromLatin1(typed), rig.said.prompts());
        EXPECT_EQ(rig.view.screen.serial, QStringLiteral("2")) << typed;
    }
    EXPECT_TRUE(rig.said.notices.isEmpty());
    // Each of these brings one notice and leaves card 2 on the screen. The text with a comma is
    // refused whole: it is read neither as 1 nor as 15.
    for (const char* typed : {"9", "1,5", "x"}) {
        rig.doc.find(rig.ctl, QString::fromLatin1(typed), rig.said.prompts());
        EXPECT_EQ(rig.view.screen.serial, QStringLiteral("2")) << typed;
    }
    EXPECT_EQ(rig.said.notices, QStringList(3, ct::no_such_card));
    rig.doc.find(rig.ctl, QStringLiteral("1"), rig.said.prompts());
    EXPECT_EQ(rig.view.screen.serial, QStringLiteral("1"));

    // Zero asks for no particular card and gives the last one. A number in use is taken as it is,
    // and one beyond the end, such as 9 of three cards, falls back to the last.
    EXPECT_EQ(rig.doc.start_key(0)->toLongLong(), 3);
    EXPECT_EQ(rig.doc.start_key(2)->toLongLong(), 2);
    EXPECT_EQ(rig.doc.start_key(9)->toLongLong(), 3);
}

TEST_F(card_test, a_card_names_its_project_and_machine_only_when_exactly_one_row_does) {
    card_rig rig(conn(), company);
    // Project 7 has one name and project 8 has two, so the first can be named on the card and the
    // second cannot.
    conn().exec(QStringLiteral("INSERT INTO projeh (company, projeh_code, projeh_name) VALUES (?, '7', 'A'), (?, '8', 'B'),"
                               " (?, '8', 'C')"),
                {company, company, company});
    conn().exec(QStringLiteral("INSERT INTO tolid_machine (serial, company, name) VALUES (2, ?, ?)"),
                {company, QStringLiteral("پرس")});
    card_screen c = card();
    c.projeh_code = QStringLiteral("7");
    c.projeh_name = QStringLiteral("A");
    c.machine_code = QStringLiteral("2");
    c.machine_name = QStringLiteral("پرس");
    c.program = QStringLiteral("0");
    ASSERT_TRUE(rig.save_new(c));
    EXPECT_EQ(rig.view.screen.projeh_name, QStringLiteral("A"));
    EXPECT_EQ(rig.view.screen.machine_name, QStringLiteral("پرس"));
    // The program was entered as 0 and comes back as an empty box.
    EXPECT_EQ(rig.view.screen.program, QString());
    // Project 8 matches two rows and machine 5 matches none. In both cases the name is left empty,
    // and the card itself is still shown.
    conn().exec(QStringLiteral("UPDATE tolid_generate SET projeh = '8', machine = 5"));
    rig.ctl.show(1);
    EXPECT_EQ(rig.view.screen.projeh_name, QString());
    EXPECT_EQ(rig.view.screen.machine_name, QString());
}

// The trips a connection's session sends to the server while `run` runs:
// each message that asks for an answer (a Sync, or a simple Query), read
// from libpq's own trace of what went out.
int trips_of(db::connection& c, const std::function<void()>& run) {
    const QVariant h = c.handle().driver()->handle();
    // Qt hands out the connection as a variant that holds a PGconn pointer, so constData points to
    // that pointer and has to be read through once. This is right only for the PostgreSQL driver,
    // so a caller must check the backend first.
    PGconn* pg = *static_cast<PGconn* const*>(h.constData());
    QTemporaryFile file;
    if (!file.open())
        return -1;
    // The descriptor is duplicated because fclose closes the one it was given, while the temporary
    // file still needs its own to read the trace back.
    FILE* out = fdopen(dup(file.handle()), "w");
    PQtrace(pg, out);
    // The flags are set after PQtrace, which resets them when it starts a trace. Without
    // timestamps the fields of a line are the direction, the length and the message type, as the
    // count below expects.
    PQsetTraceFlags(pg, PQTRACE_SUPPRESS_TIMESTAMPS);
    run();
    // Tracing ends before the stream is closed, otherwise libpq would go on writing to a closed
    // FILE.
    PQuntrace(pg);
    std::fclose(out);
    // The duplicated descriptor shares its position with the original, which now stands at the end
    // of what was written. Without going back to the start, nothing would be read.
    file.seek(0);
    int trips = 0;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> parts = line.split('\t');
        // F marks a message from the client to the server. Parse, Bind and Execute messages are
        // not counted, because several of them can travel before one Sync. The empty piece after
        // the last line break has too few fields and is passed over.
        if (parts.size() >= 3 && parts[0] == "F" && (parts[2] == "Sync" || parts[2] == "Query"))
            ++trips;
    }
    return trips;
}

// A new card on the server goes in one trip, its lines copied from the
// formula by the server and its log row naming the number the server took.
// The save runs on a thread without a window, on its own connection, so
// that its trips are those of the connection traced.
TEST_F(card_test, a_new_card_on_the_server_is_saved_in_one_trip) {
    if (conn().kind() != db::backend::postgres)
        GTEST_SKIP() << "the embedded database makes no trips";
    // Card 1 is stored beforehand from this thread, so the traced save finds a last card to be
    // numbered and dated after.
    ASSERT_TRUE(card_rig(conn(), company).save_new(card("1402/05/01")));
    int trips = -1;
    bool saved = false;
    std::thread workstation([&] {
        // The connection is created inside the thread that uses it, since Qt allows an SQL
        // connection to be used only from the thread that made it.
        db::connection own(settings(), QStringLiteral("one_trip"));
        own.open_database(conn().database_name(), false);
        card_rig rig(own, company);
        rig.ctl.append();
        // The screen shows the formula's line as it does once the product is picked. A card shown
        // without that line is written by the usual save, which a later test covers.
        rig.view.screen = card_with_its_line("1402/05/02");
        // The trace covers the save alone. Opening the database, building the rig and starting the
        // new card all make their reads before it.
        trips = trips_of(own, [&] { saved = rig.ctl.save(); });
    });
    // The thread writes both results by reference, so they may be read only after the join.
    workstation.join();
    EXPECT_TRUE(saved);
    EXPECT_EQ(trips, 1);
    // The log rows are sorted downwards, so the first one read is that of card 2. The number in it
    // was given by the server during the trip, not known to the window beforehand.
    EXPECT_EQ(text(QStringLiteral("SELECT attach FROM tolid_carbar_control WHERE attach LIKE ? ORDER BY attach DESC"),
                   {ct::log_text + QStringLiteral("%")}),
              ct::log_text + QStringLiteral("2"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_generate_mavad WHERE serial = 2")), 1);
    // The log row's time is the server's wall clock, in the Persian calendar.
    const QString logged = text(QStringLiteral("SELECT datetime FROM tolid_carbar_control WHERE attach = ?"),
                                {ct::log_text + QStringLiteral("2")});
    EXPECT_EQ(logged.left(10), calendar::server_date(conn()));
    // Only the length is compared, because the clock has moved on since the row was written. The
    // date in the first ten characters is compared in full above.
    EXPECT_EQ(logged.size(), calendar::server_date_time(conn()).size());
}

// A line the server cannot store (a figure too large for its column) fails
// the whole trip: no card, no line, no log row, the user told, and the
// connection goes on saving.
TEST_F(card_test, a_line_the_server_refuses_leaves_nothing_of_the_card_and_the_next_save_goes_through) {
    if (conn().kind() != db::backend::postgres)
        GTEST_SKIP() << "the embedded database keeps any figure";
    card_rig rig(conn(), company);
    card_screen huge = card_with_its_line();
    huge.quantity = QStringLiteral("100000000000");  // 12,500,000,000 of M1: more than the line's column holds
    EXPECT_FALSE(rig.save_new(huge));
    EXPECT_EQ(rig.said.errors.size(), 1);
    for (const char* table : {"tolid_generate", "tolid_generate_mavad", "tolid_generate_pert", "tolid_carbar_control"})
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ") + QString::fromLatin1(table)), 0) << table;
    // A transaction left open would swallow the next save, so the depth must be back at 0 after
    // the failure.
    EXPECT_EQ(conn().transaction_depth(), 0);
    ASSERT_TRUE(rig.save_new(card()));
    // The card saved next takes number 1, so the failed one did not use up a number.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_generate_mavad WHERE serial = 1")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_carbar_control")), 1);
}

// A screen that shows none of the formula's lines, or lines of its own, is
// saved as the usual save writes it: the formula's lines are copied all the
// same, and the added line follows them.
TEST_F(card_test, a_card_shown_without_its_formula_lines_or_with_lines_of_its_own_gets_them_all) {
    card_rig rig(conn(), company);
    ASSERT_TRUE(rig.save_new(card()));
    card_screen added = card_with_its_line();
    // The last value marks M2 as the user's own line. It is saved beside the formula line M1,
    // which has radif 0, and takes the next place, radif 1.
    added.lines.push_back({QStringLiteral("M2"), QStringLiteral("نام M2"), QStringLiteral("001"),
                           QStringLiteral("انبار مواد"), QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("10"),
                           true});
    ASSERT_TRUE(rig.save_new(added));
    EXPECT_EQ(text(QStringLiteral("SELECT part FROM tolid_generate_mavad WHERE serial = 1")), QStringLiteral("M1"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_generate_mavad WHERE serial = 2")), 2);
    EXPECT_EQ(text(QStringLiteral("SELECT part FROM tolid_generate_mavad WHERE serial = 2 AND radif = 1")),
              QStringLiteral("M2"));
    // One waste line for each card: the server or the usual save copies W1, which the screen does
    // not show among its lines.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_generate_pert")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_carbar_control")), 2);
}

// Two workstations saving cards at the same moment never share a number,
// and every card has its own log row.
TEST_F(card_test, two_workstations_saving_at_once_take_numbers_of_their_own) {
    constexpr int each = 15;
    // Both threads add to this count, so it is atomic. They count failures and leave the
    // comparison to the main thread after the joins.
    std::atomic<int> failed = 0;
    const auto workstation = [&](const QString& name) {
        db::connection own(settings(), name);
        own.open_database(conn().database_name(), false);
        card_rig rig(own, company);
        // Cards with and without the formula's line take turns, so both ways of saving compete for
        // numbers at the same time. The cards share one date, and equal dates pass the date order
        // whichever workstation comes first.
        for (int i = 0; i < each; ++i)
            failed += rig.save_new(i % 2 ? card() : card_with_its_line()) ? 0 : 1;
    };
    std::thread a(workstation, QStringLiteral("first_workstation"));
    std::thread b(workstation, QStringLiteral("second_workstation"));
    a.join();
    b.join();
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(DISTINCT serial) FROM tolid_generate")), 2 * each);
    // Thirty distinct numbers with 30 as the highest are the numbers 1 to 30 without a gap or a
    // repeat.
    EXPECT_EQ(count(QStringLiteral("SELECT max(serial) FROM tolid_generate")), 2 * each);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_generate WHERE tolid <> serial")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(DISTINCT attach) FROM tolid_carbar_control")), 2 * each);
    // One material line for each card, whether the screen showed it or not: no line was lost or
    // copied twice.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_generate_mavad")), 2 * each);
}

}  // namespace
