/*
 * Each view test stores one cheque receipt, serial 12, opens its view and checks what the user
 * would see: cell texts, totals, tab pages, notices and log rows. SetUp fills the tables first,
 * because the view reads them as it opens; a test that needs other rows adds them before
 * open_from_cartable. The opening goes through a cartable item, except where a test sets the
 * serial to show by hand. Two tests also call the reading functions under the view directly, with
 * the same rows or a much longer document. The expected numbers and texts follow from the SetUp
 * rows, so a change there reaches many tests.
 */
#include "viewer_fixture.h"

#include "automation/cartable/core/current_item.h"
#include "automation/cartable/core/open_item.h"
#include "platform/db/connection.h"
#include "platform/ui/grid/item_grid.h"
#include "startup/forms/dialogs.h"
#include "startup/forms/show_form.h"
#include "viewers/cash/cash_document.h"
#include "viewers/cash/cash_kinds.h"
#include "viewers/cash/nagad_sanad_res_check_view.h"
#include "viewers/cash/received_cheque.h"
#include "viewers/kit/viewer_texts.h"

#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <algorithm>

using viewers::cash::nagad_sanad_res_check_view;

namespace {

const QString cheque_form = QStringLiteral("nagad_sanad_res_check_view");

// Holds the rows the tests share and short ways to add more. The base SetUp has to run first,
// since the inserts need its database.
class cheque_receipt_view_test : public viewer_test {
protected:
    void SetUp() override {
        viewer_test::SetUp();
        // The blanks in ' B1' and 'S2 ' are deliberate: the view is expected to show B1,S2,123.
        // Account 5 has only a bank name, so its text keeps the commas of the two empty parts.
        db().exec(QStringLiteral("INSERT INTO nagad_bank (serial, bank, shoab, num_hasab, no_hasab, company) VALUES "
                                 "(3, ' B1', 'S2 ', '123', 1, 1), (5, 'صندوق', '', '', 2, 1)"));
        // P1 is the payer of every cheque made by the helper, P7 the transferee of C3 alone. P7's
        // family and name carry stray blanks that must not reach the shown name.
        db().exec(QStringLiteral("INSERT INTO file_person (serial, family, name, laghab, no_person, company) VALUES "
                                 "('P1', 'رضايي', 'علي', '', 1, 1), ('P7', ' كريمي', 'حسن ', 'آقا', 1, 1)"));
        // Stored out of their order; the fourth has a state of no meaning.
        cheque(2, "C3", 500000, 7, 5, "P7");
        // The amounts add up to the total the tests expect: 1,000,000 + 2,500,000 + 500,000 + 0 =
        // 4,000,000. C4 is the edge case in every column: amount 0, state 9, and bank 99, which
        // has no account.
        cheque(0, "C1", 1000000, 1, 5, "");
        cheque(1, "C2", 2500000, 3, 3, "");
        cheque(3, "C4", 0, 9, 99, "");
        // C2's rows are stored with radif 2 before 1, so a read without an ordering could show
        // them reversed. The row without a number must appear under no cheque, not even under C4,
        // which has no history of its own.
        history("C2", 2, "وصول شده", 3, 55);
        history("C2", 1, "در جريان وصول", 3, 0);
        history("C1", 1, "چک نزد صندوق", 5, 66);
        history("", 1, "بي شماره", 3, 0);
        // Only voucher 55 exists. Voucher 66, named by C1's history, is left without a row so that
        // the missing case can be tested.
        db().exec(QStringLiteral("INSERT INTO hasab_sanad (paygir, company) VALUES (55, 1)"));
        // The four values are the cheque number, forosh, kharid and vagozar. C1 has a forosh
        // number with vagozar 0, C3 a kharid number with vagozar 1, so each row belongs in a
        // different one of the four invoice grids.
        for (const QVariantList& r : {QVariantList{QStringLiteral("C1"), QStringLiteral("F1"), QString(), 0},
                                      QVariantList{QStringLiteral("C3"), QString(), QStringLiteral("14"), 1}})
            db().exec(QStringLiteral("INSERT INTO nagad_sanad_factor (serial, no_sanad, number_check, forosh, kharid, "
                                     "amount, vagozar, company) VALUES (12, 3, ?, ?, ?, 700, ?, 1)"),
                      r);
        // The 12 is the serial of the document stored above, and 41 is the number
        // open_from_cartable later opens.
        refer(16, 12, 41);
        // Answers a yes/no form by clicking its m_ok, so a test can go past a question without a
        // user. Other forms are left untouched by this function.
        answer = [](QWidget* form) {
            if (auto* q = dynamic_cast<startup::msg_yesno*>(form))
                q->m_ok->click();
        };
    }
    // Adds one line to document 12. What differs between cheques is passed in; the payer P1, place
    // 3, the dates and the final mark are the same for all, which is why the view's head can be
    // checked against fixed texts. The state is stored as a code here, whereas the history stores
    // it as text.
    void cheque(int radif, const char* number, qint64 amount, int state, int bank, const char* person) {
        db().exec(QStringLiteral("INSERT INTO nagad_sanad (serial, no_sanad, company, date, person, pos, barg, radif, "
                                 "check_hasab, resead_date, money_res, situation, situation_date, bank, bank_hasab, "
                                 "person_trans, ") +
                      db::identifier(QStringLiteral("no")) +
                      QStringLiteral(", final) VALUES (12, 3, 1, '1403/01/10', 'P1', 3, 4, ?, ?, '1403/03/01', ?, ?, "
                                     "'1403/01/12', ?, 'ملت', ?, 'چک', '1')"),
                  {radif, QString::fromLatin1(number), amount, state, bank, QString::fromLatin1(person)});
    }
    // Adds one history row, tied to its cheque only by the number text, not by the cheque's radif.
    // The radif given here orders the rows within that history. A voucher of 0 stands for none and
    // shows as an empty cell.
    void history(const char* number, int radif, const char* state, int bank, qint64 voucher) {
        db().exec(QStringLiteral("INSERT INTO nagad_sanad_situation (company, serial, check_hasab, radif, "
                                 "situation_name, date, bank, hasab) VALUES (1, 12, ?, ?, ?, '1403/01/12', ?, ?)"),
                  {QString::fromLatin1(number), radif, QString::fromUtf8(state), bank, voucher});
    }
    // Opens document 12 as a user would from the received tab. The item must be current before it
    // is dereferenced, so cartable_on comes first. The result can be null if the form did not load
    // as this type, so callers assert it before use.
    nagad_sanad_res_check_view* open_from_cartable() {
        cartable_on(0, 41);
        cartable::current_item item = *cartable::current().item();
        cartable::open_cartable_item(db(), cartable::cartable_tab::received, item, {});
        return startup::loaded_form_as<nagad_sanad_res_check_view>(cheque_form);
    }
    // Finds the column by field name, so the expectations do not depend on where a column stands
    // in the grid.
    static QString cell(const ui::item_grid* g, int row, const char* field) {
        return g->cell(row, g->column_of(QString::fromLatin1(field)));
    }
};

// Covers the pure text functions without a database. Codes 1 to 8 have a text; 0 and 9, just
// outside that range, must give an empty one rather than read past the known states.
TEST(received_cheque, each_state_code_has_its_one_text_and_other_codes_none) {
    const char* texts[] = {"", "چک نزد صندوق", "در جريان وصول", "وصول شده", "برگشتي", "دايره حقوقي", "استرداد",
                           "واگذارشده", "برگشتي واگذارشده", ""};
    for (int code = 0; code <= 9; ++code)
        EXPECT_EQ(viewers::cash::state_text(code), QString::fromUtf8(texts[code])) << code;
    const viewers::cash::bank_accounts accounts{{3, {QStringLiteral("B1"), QStringLiteral("S2"), QStringLiteral("123")}}};
    // The same three parts are joined in opposite orders: number, branch, bank for an account, and
    // bank, branch, number for a delivery place. Swapping the two functions would still give
    // plausible text, so both orders are pinned.
    EXPECT_EQ(viewers::cash::account_text(accounts, 3), QStringLiteral("123,S2,B1"));
    EXPECT_EQ(viewers::cash::delivery_place_text(accounts, 3), QStringLiteral("B1,S2,123"));
    // A serial that is not in the map, 4 or 0 here, gives an empty text, not bare commas.
    EXPECT_EQ(viewers::cash::account_text(accounts, 4), QString());
    EXPECT_EQ(viewers::cash::delivery_place_text(accounts, 0), QString());
}

// Walks through the whole view in one opening: the head, the cheque grid, the history page, both
// invoice pages and the reply page. The steps depend on each other, because the current cheque
// chosen in one step decides the history seen in the next.
TEST_F(cheque_receipt_view_test, the_cheques_show_in_radif_order_with_state_holder_transferee_and_total) {
    nagad_sanad_res_check_view* v = open_from_cartable();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->windowTitle(), QStringLiteral("اسناد دريافت چک & نقدينگي "));
    EXPECT_EQ(v->mserial->text(), QStringLiteral("12"));
    EXPECT_EQ(v->person_list->text(), QStringLiteral("رضايي علي"));
    // The place comes from pos 3 in the document rows, looked up among the bank accounts and shown
    // with its blanks trimmed.
    EXPECT_EQ(v->pos_list->text(), QStringLiteral("B1,S2,123"));
    ui::item_grid* g = v->SSDBGrid1;
    ASSERT_EQ(g->data_row_count(), 4);
    // The grid rows follow radif 0 to 3, although C3 was stored first. C4's state 9 gives an empty
    // text but the row itself stays.
    const char* numbers[] = {"C1", "C2", "C3", "C4"};
    const char* states[] = {"چک نزد صندوق", "وصول شده", "واگذارشده", ""};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(cell(g, i, "CHECK_NUMBER"), QString::fromLatin1(numbers[i]));
        EXPECT_EQ(cell(g, i, "situation"), QString::fromUtf8(states[i])) << i;
    }
    EXPECT_EQ(cell(g, 0, "MONEY"), QStringLiteral("1,000,000"));
    // An amount of 0 is shown as an empty cell, while the total still counts all four rows.
    EXPECT_EQ(cell(g, 3, "MONEY"), QString());
    EXPECT_EQ(v->sum_money->text(), QStringLiteral("4,000,000"));
    EXPECT_EQ(cell(g, 1, "hasab"), QStringLiteral("123,S2,B1"));
    // Bank 99 has no account, so the cell is empty instead of showing the raw serial.
    EXPECT_EQ(cell(g, 3, "hasab"), QString());
    EXPECT_EQ(cell(g, 2, "person_trans"), QStringLiteral("كريمي حسن آقا"));
    EXPECT_EQ(cell(g, 2, "person_code_trans"), QStringLiteral("P7"));
    EXPECT_EQ(cell(g, 0, "person_trans"), QString());
    // This is the cheque's own value, not the voucher of its history: C1 shows 0 here while its
    // history row names 66.
    EXPECT_EQ(cell(g, 0, "sanad"), QStringLiteral("0"));

    // The first cheque's history shows after the load; moving to the second
    // shows its own, in radif order with the stored texts.
    click_tab(v->SSTab2, 2);
    ASSERT_NE(v->SSDBGrid2, nullptr);
    EXPECT_TRUE(v->SSDBGrid2->isVisible());
    ASSERT_EQ(v->SSDBGrid2->data_row_count(), 1);
    EXPECT_EQ(cell(v->SSDBGrid2, 0, "situation"), QStringLiteral("چک نزد صندوق"));
    // Changing the current row refills the history grid for C2. Both its rows are expected, radif
    // 1 before radif 2.
    g->setCurrentCell(1, 0);
    ASSERT_EQ(v->SSDBGrid2->data_row_count(), 2);
    EXPECT_EQ(cell(v->SSDBGrid2, 0, "situation"), QStringLiteral("در جريان وصول"));
    EXPECT_EQ(cell(v->SSDBGrid2, 0, "sanad"), QString());
    EXPECT_EQ(cell(v->SSDBGrid2, 1, "sanad"), QStringLiteral("55"));
    EXPECT_EQ(cell(v->SSDBGrid2, 1, "hasab"), QStringLiteral("123,S2,B1"));
    // C4 has no history rows, so the rows of C2 must be cleared; the stored row with an empty
    // number must not be taken for it.
    g->setCurrentCell(3, 0);
    EXPECT_EQ(v->SSDBGrid2->data_row_count(), 0);

    // The payer's invoices on the first page, the transferee's on the second,
    // each row beginning with its cheque; a page is filled as it appears.
    click_tab(v->SSTab2, 1);
    ASSERT_NE(v->SSDBGrid4, nullptr);
    EXPECT_TRUE(v->SSDBGrid4->isVisible());
    // Grid 4 takes the payer's forosh rows and grid 5 the kharid rows. C1's row has vagozar 0 and
    // only a forosh number, so it appears in grid 4 and leaves grid 5 empty.
    ASSERT_EQ(v->SSDBGrid4->data_row_count(), 1);
    EXPECT_EQ(v->SSDBGrid4->cell(0, 0), QStringLiteral("C1"));
    EXPECT_EQ(v->SSDBGrid4->cell(0, 1), QStringLiteral("F1"));
    EXPECT_EQ(v->SSDBGrid4->cell(0, 2), QStringLiteral("700"));
    EXPECT_EQ(v->SSDBGrid5->data_row_count(), 0);
    click_tab(v->SSTab3, 1);
    ASSERT_NE(v->SSDBGrid7, nullptr);
    EXPECT_TRUE(v->SSDBGrid8->isVisible());
    // The transferee's page splits in the same way: C3's row has vagozar 1 and only a kharid
    // number, so grid 7 is empty and grid 8 has the row.
    EXPECT_EQ(v->SSDBGrid7->data_row_count(), 0);
    ASSERT_EQ(v->SSDBGrid8->data_row_count(), 1);
    EXPECT_EQ(v->SSDBGrid8->cell(0, 0), QStringLiteral("C3"));
    EXPECT_EQ(v->SSDBGrid8->cell(0, 1), QStringLiteral("14"));

    // The opening must be logged exactly once. The text is compared whole, including the two
    // blanks before 12 that come from joining a part ending in a blank with one beginning with a
    // blank.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_carbar_control WHERE attach = ?"),
                    {QStringLiteral(" سند دريافت چک به شماره سريال ") + QStringLiteral(" 12") +
                     QStringLiteral(" ارجاع شده از ") + QStringLiteral("A")}),
              1);
    click_tab(v->SSTab2, v->SSTab2->count() - 1);  // the reply page, made as it is first shown
    EXPECT_TRUE(v->reply.m_save->isEnabled());
    EXPECT_FALSE(v->list_hasab_sanad->isVisible());
}

// The out-of-city mark shows as a tick that takes no change, ticked for 1
// alone, the cell without a text.
TEST_F(cheque_receipt_view_test, the_out_of_city_mark_is_a_tick_for_one_alone) {
    const int marks[] = {1, 0, 2, 1};  // by radif
    for (int radif = 0; radif < 4; ++radif)
        db().exec(QStringLiteral("UPDATE nagad_sanad SET out_of_city = ? WHERE serial = 12 AND radif = ?"),
                  {marks[radif], radif});
    nagad_sanad_res_check_view* v = open_from_cartable();
    ASSERT_NE(v, nullptr);
    ui::item_grid* g = v->SSDBGrid1;
    ASSERT_EQ(g->data_row_count(), 4);
    const int city = g->column_of(QStringLiteral("city"));
    // Radif 2 holds the mark 2 and must stay unticked: the rule is equality with 1, not any value
    // other than zero.
    const Qt::CheckState ticked[] = {Qt::Checked, Qt::Unchecked, Qt::Unchecked, Qt::Checked};
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(g->item(row, city)->checkState(), ticked[row]);
        // Without the user-checkable flag the tick is display only, so a click cannot change it.
        EXPECT_FALSE(g->item(row, city)->flags() & Qt::ItemIsUserCheckable);
        EXPECT_EQ(g->cell(row, city), QString());
    }
}

// A history row whose stored number has blanks around it is the cheque's.
TEST_F(cheque_receipt_view_test, a_history_number_stored_with_blanks_belongs_to_its_cheque) {
    // Only blanks around the number are ignored. The blank inside "C1 0" makes it another number,
    // so C1 ends with two rows: the one from SetUp and this one.
    history(" C1  ", 2, "وصول شده", 3, 0);
    history("C1 0", 3, "برگشتي", 3, 0);
    nagad_sanad_res_check_view* v = open_from_cartable();
    ASSERT_NE(v, nullptr);
    click_tab(v->SSTab2, 2);
    ASSERT_NE(v->SSDBGrid2, nullptr);
    ASSERT_EQ(v->SSDBGrid2->data_row_count(), 2);
    EXPECT_EQ(cell(v->SSDBGrid2, 0, "situation"), QStringLiteral("چک نزد صندوق"));
    EXPECT_EQ(cell(v->SSDBGrid2, 1, "situation"), QStringLiteral("وصول شده"));
}

// The first cheque's history shown at the opening is the one its own read
// gives: its rows in radif order whatever the order they were stored in,
// blanks around the number or not, each with its account's text and voucher.
TEST_F(cheque_receipt_view_test, the_first_cheques_history_at_the_opening_is_its_own_read) {
    // With the SetUp row of radif 1, C1 now has radif 4, 0 and 1, stored neither in order nor with
    // equal numbers. Account 7 does not exist, so that row is expected with an empty account text.
    history("C1  ", 4, "برگشتي", 7, 55);
    history(" C1", 0, "در جريان وصول", 3, 0);
    // C10 merely begins with C1. A match on the beginning of the number would add a fourth row
    // with radif 2.
    history("C10", 2, "وصول شده", 3, 0);
    nagad_sanad_res_check_view* v = open_from_cartable();
    ASSERT_NE(v, nullptr);
    click_tab(v->SSTab2, 2);
    ui::item_grid* h = v->SSDBGrid2;
    ASSERT_NE(h, nullptr);
    struct shown_row {
        const char* state;
        const char* account;
        const char* voucher;
    };
    // In order of radif 0, 1 and 4: a voucher of 0 becomes an empty text, account 5 keeps its two
    // commas before the bank name, and 66 is shown although no such voucher exists.
    const shown_row expected[] = {{"در جريان وصول", "123,S2,B1", ""}, {"چک نزد صندوق", ",,صندوق", "66"}, {"برگشتي", "", "55"}};
    ASSERT_EQ(h->data_row_count(), 3);
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(cell(h, row, "situation"), QString::fromUtf8(expected[row].state));
        EXPECT_EQ(cell(h, row, "date"), QStringLiteral("1403/01/12"));
        EXPECT_EQ(cell(h, row, "hasab"), QString::fromUtf8(expected[row].account));
        EXPECT_EQ(cell(h, row, "sanad"), QString::fromUtf8(expected[row].voucher));
    }
    // Reads the same history directly, then compares every cell with the grid. This ties the
    // history loaded with the opening to the one read for a single cheque, so the two cannot drift
    // apart.
    const std::vector<QStringList> read = viewers::cash::cheque_history(
        db(), 12, QStringLiteral("C1"), viewers::cash::read_bank_accounts(db(), 1), 1);
    ASSERT_EQ(read.size(), 3u);
    for (int row = 0; row < 3; ++row)
        for (int c = 0; c < read[static_cast<std::size_t>(row)].size(); ++c)
            EXPECT_EQ(h->cell(row, c), read[static_cast<std::size_t>(row)][c]) << row << ' ' << c;
}

// More transferees than one read takes: each cheque still names its own,
// and a stored code is matched as stored (one with a blank names no one).
TEST_F(cheque_receipt_view_test, every_transferee_is_named_however_many_the_document_has) {
    constexpr int many = 1203;
    for (int i = 0; i < many; ++i) {
        const QString code = QStringLiteral("T%1").arg(i);
        db().exec(QStringLiteral("INSERT INTO file_person (serial, family, name, laghab, no_person, company) "
                                 "VALUES (?, ?, 'ن', '', 1, 1)"),
                  {code, QStringLiteral("خانواده %1").arg(i)});
        // Radif starts at 10 to stay clear of the 0 to 3 used in SetUp. That also lets the update
        // below find its one row by radif alone.
        cheque(10 + i, "CX", 1, 7, 3, "");
        db().exec(QStringLiteral("UPDATE nagad_sanad SET person_trans = ? WHERE radif = ?"),
                  {i == 0 ? QStringLiteral("T0 ") : code, 10 + i});
    }
    const int company = 1;
    const viewers::cash::bank_accounts expected = viewers::cash::read_bank_accounts(db(), company);
    const db::row_set rows = viewers::cash::read_cash_document(db(), viewers::cash::cheque_receipt(), 12, company);
    // The map starts with an entry that is not an account of the company. cheque_lines must
    // replace the contents, not add to them; otherwise the size comparison below would be one too
    // high.
    viewers::cash::bank_accounts accounts{{99, {QStringLiteral("left over"), QString(), QString()}}};
    const viewers::cash::cheque_document d = viewers::cash::cheque_lines(db(), rows, accounts, company);
    // The accounts come with the first transferees, the same as read alone.
    ASSERT_FALSE(expected.empty());
    ASSERT_EQ(accounts.size(), expected.size());
    for (const auto& [serial, a] : expected) {
        ASSERT_EQ(accounts.count(serial), 1u) << serial;
        // Joins the three parts with a separator so that one comparison covers them all and a text
        // moved from one part to the next is still noticed.
        EXPECT_EQ(accounts.at(serial).bank + u'|' + accounts.at(serial).shoab + u'|' + accounts.at(serial).num_hasab,
                  a.bank + u'|' + a.shoab + u'|' + a.num_hasab)
            << serial;
    }
    ASSERT_EQ(static_cast<int>(d.lines.size()), many + 4);
    const int name = viewers::cash::cheque_fields().indexOf(QStringLiteral("person_trans"));
    const int code = viewers::cash::cheque_fields().indexOf(QStringLiteral("person_code_trans"));
    EXPECT_EQ(d.lines[2].text(name), QStringLiteral("كريمي حسن آقا"));
    // The trailing blank keeps "T0 " from matching person T0, and then the code is left empty too,
    // not only the name.
    EXPECT_EQ(d.lines[4].text(name), QString());
    EXPECT_EQ(d.lines[4].text(code), QString());
    for (int i = 1; i < many; ++i) {
        // The name is family, blank, name, blank, laghab. With an empty laghab the second blank
        // remains, hence the blank at the end of the expected text.
        ASSERT_EQ(d.lines[static_cast<std::size_t>(4 + i)].text(name), QStringLiteral("خانواده %1 ن ").arg(i)) << i;
        ASSERT_EQ(d.lines[static_cast<std::size_t>(4 + i)].text(code), QStringLiteral("T%1").arg(i)) << i;
    }
}

// Presses the voucher button in four situations: voucher missing, right missing, voucher 0, and
// voucher present with the right. The order matters, since the right is switched off and on
// between the presses and the number of notices is compared at the end.
TEST_F(cheque_receipt_view_test, a_history_rows_voucher_is_tested_for_existence_then_for_the_right) {
    nagad_sanad_res_check_view* v = open_from_cartable();
    ASSERT_NE(v, nullptr);
    activate(v);
    // Leaving the cheque grid adds its amounts up again: the same total.
    v->SSDBGrid1->setFocus(Qt::TabFocusReason);
    v->mserial->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(v->sum_money->text(), QStringLiteral("4,000,000"));
    v->SSTab2->setCurrentIndex(2);
    ui::item_grid* h = v->SSDBGrid2;
    const int button = h->column_of(QStringLiteral("sanad_click"));
    // Puts the cell cursor on the button column and presses Space, so the press goes through the
    // grid's key handling. The row is looked up in whatever history is shown at that moment.
    auto press = [&](int row) {
        h->setFocus();
        h->setCurrentCell(row, button);
        QTest::keyClick(h, Qt::Key_Space);
    };
    // C1's history names voucher 66, which the company does not have.
    ASSERT_EQ(h->data_row_count(), 1);
    press(0);
    EXPECT_EQ(shown.back(), QStringLiteral("msg_box|") + QStringLiteral(" اين شماره سند وجود ندارد "));
    // Moves to C2, whose second history row names the existing voucher 55. The same grid is
    // refilled, so h stays usable.
    v->SSDBGrid1->setCurrentCell(1, 0);
    ASSERT_EQ(h->data_row_count(), 2);
    startup::login_state_mut().right_amkan_royat = false;
    press(1);
    EXPECT_EQ(shown.back(), QStringLiteral("msg_box|") + QStringLiteral(" رويت سند امكان پذير نيست ") +
                                QStringLiteral("\r\r") + QStringLiteral("براي انجام اين عمل دسترسي لازم را نداريد"));
    // The right has to be given back before the last press, which would otherwise end in the
    // refusal just tested.
    startup::login_state_mut().right_amkan_royat = true;
    // Counted after the two expected notices, so that both remaining presses can be shown to add
    // none.
    const int notices = static_cast<int>(shown.size());
    press(0);  // voucher 0: nothing
    EXPECT_EQ(static_cast<int>(shown.size()), notices);
    // The state's voucher opens in the voucher viewer, without a notice.
    press(1);
    EXPECT_EQ(static_cast<int>(shown.size()), notices);
    EXPECT_NE(startup::loaded_form(QStringLiteral("hasab_sanad_view")), nullptr);
}

// Types an unknown name into the transferee cell of C1, leaves the cell and checks three things:
// the notice, the cell being empty again, and the table being unchanged.
TEST_F(cheque_receipt_view_test, a_person_typed_that_is_not_in_the_list_is_refused_and_nothing_is_stored) {
    nagad_sanad_res_check_view* v = open_from_cartable();
    ASSERT_NE(v, nullptr);
    activate(v);
    ui::item_grid* g = v->SSDBGrid1;
    const int person = g->column_of(QStringLiteral("person_trans"));
    g->setFocus();
    g->setCurrentCell(0, person);
    QTest::keyClick(g, Qt::Key_F2);
    QWidget* editor = g->cell_editor();
    ASSERT_NE(editor, nullptr);
    // The cell editor may be the line edit itself or a widget that contains one; the keys must go
    // to the line edit in either case.
    auto* box = qobject_cast<QLineEdit*>(editor);
    if (!box)
        box = editor->findChild<QLineEdit*>();
    ASSERT_NE(box, nullptr);
    QTest::keyClicks(box, QStringLiteral("nobody"));
    QTest::keyClick(box, Qt::Key_Tab);
    // Lets events queued by leaving the editor run before the notice is looked for.
    QCoreApplication::processEvents();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), QStringLiteral("msg_box|") +
                                QStringLiteral(" پارامتر وارد شده معتبر نميباشد 0000  لطفا مجدد وارد نماييد "));
    EXPECT_EQ(g->cell(0, person), QString());
    // The one remaining transferee is P7 of C3 from SetUp. A second would mean that the refused
    // text had been stored.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM nagad_sanad WHERE person_trans <> ''")), 1);
}

// The reply page shown after the window's activation: the referral chain
// the load read, in the chain's colours and row height, and the reply's
// recipient caption.
TEST_F(cheque_receipt_view_test, the_reply_page_shown_after_the_activation_has_the_chain_in_its_looks) {
    nagad_sanad_res_check_view* v = open_from_cartable();
    ASSERT_NE(v, nullptr);
    activate(v);
    click_tab(v->SSTab2, v->SSTab2->count() - 1);
    // Here history is the view's referral part, not the cheque history in SSDBGrid2. Its single
    // row is the referral made in SetUp, sent by A.
    ui::item_grid* chain = v->history.SSDBGrid_auto;
    ASSERT_NE(chain, nullptr);
    EXPECT_TRUE(chain->isVisible());
    ASSERT_EQ(chain->data_row_count(), 1);
    EXPECT_EQ(chain->cell(0, 0), QStringLiteral("A"));
    EXPECT_EQ(chain->palette().color(QPalette::Base), QColor(192, 192, 255));
    EXPECT_EQ(chain->palette().color(QPalette::Text), QColor(Qt::black));
    // 250 twips, or the header's font-based minimum where that is higher.
    QHeaderView* rows = chain->verticalHeader();
    EXPECT_EQ(rows->defaultSectionSize(), std::max(ui::twips_to_pixels(250), rows->minimumSectionSize()));
    EXPECT_EQ(v->reply.m_auto->toolTip(), QStringLiteral("پاسخ گيرنده"));
    EXPECT_TRUE(v->reply.m_save->isEnabled());
}

// Sends a negative answer and follows it into three tables: the notice in the inbox, the log and
// the referral's ok mark. The yes/no answer set in SetUp carries the save past any question of
// that kind.
TEST_F(cheque_receipt_view_test, answering_sends_the_notice_and_logs_with_the_cheque_kind) {
    nagad_sanad_res_check_view* v = open_from_cartable();
    ASSERT_NE(v, nullptr);
    click_tab(v->SSTab2, v->SSTab2->count() - 1);  // the reply page, made as it is first shown
    QTest::mouseClick(v->reply.not_ok, Qt::LeftButton);
    QTest::mouseClick(v->reply.m_save, Qt::LeftButton);
    // The notice is looked for under serial 42, the one after the opened 41. Its text has a single
    // blank before 12, whereas the log text below has two, so the two texts cannot share one
    // expected value.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT aghdam FROM dabir_inbox WHERE serial = 42")).toString(),
              QStringLiteral("سند دريافت چک به شماره سريال ") + QStringLiteral("12") + QStringLiteral(" پاسخ داده شد "));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT attach FROM dabir_carbar_control WHERE amal = ?"),
                          {QStringLiteral("پاسخ")}).toString(),
              QStringLiteral(" سند دريافت چک به شماره سريال ") + QStringLiteral(" 12") + QStringLiteral(" ارسال شده از ") +
                  QStringLiteral("A"));
    // The mark is 0 because not_ok was chosen before saving. The query has no condition, so it
    // relies on the referral from SetUp being the one in the table.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT ok FROM dabir_auto_arja")).toInt(), 0);
}

// The cheque grid's six groups over its columns, as the user sees them:
// right to left, each over its shown columns whatever their widths, the
// scrolling and the user's layout, the group of hidden columns not at all.
TEST_F(cheque_receipt_view_test, the_cheque_columns_stand_under_their_group_captions) {
    nagad_sanad_res_check_view* v = open_from_cartable();
    ASSERT_NE(v, nullptr);
    activate(v);
    ui::item_grid* g = v->SSDBGrid1;
    QHeaderView* header = g->horizontalHeader();
    // The span of these columns' captions in the header.
    auto under = [&](std::initializer_list<const char*> fields) {
        // Starts as a null rectangle, which leaves the first column's rectangle unchanged when
        // united with it. Hidden columns are skipped; if all are hidden, the span stays null.
        QRect span;
        for (const char* f : fields) {
            const int c = g->column_of(QString::fromLatin1(f));
            if (!g->isColumnHidden(c))
                span = span.united(QRect(header->sectionViewportPosition(c), 0, header->sectionSize(c), 1));
        }
        return span;
    };
    struct group_case {
        int group;
        std::initializer_list<const char*> fields;
    };
    // Group 4 is missing from the list because its columns are hidden; it is checked on its own
    // below.
    const group_case groups[] = {
        {0, {"CHECK_NUMBER", "RASEAD_DATE", "MONEY"}},
        {1, {"situation", "date", "hasab"}},
        {2, {"bank", "shoab", "number_hasab", "city", "sorat", "desc", "sanad"}},
        {3, {"person_trans", "babat_trans"}},
        {5, {"daftar"}},
    };
    // Compares each group with the columns as they stand at the time of the call, so the same
    // check is repeated after resizing and after scrolling.
    auto expect_groups = [&] {
        for (const group_case& c : groups) {
            SCOPED_TRACE(c.group);
            const QRect r = g->group_rect(c.group);
            const QRect span = under(c.fields);
            EXPECT_EQ(r.left(), span.left());
            EXPECT_EQ(r.right(), span.right());
            EXPECT_EQ(r.top(), 0);
            EXPECT_GT(r.height(), 0);
        }
        // The group of hidden columns shows nothing.
        EXPECT_TRUE(g->group_rect(4).isEmpty());
    };
    expect_groups();
    // The group row stands above the column captions, which keep their height.
    EXPECT_EQ(header->height(), 2 * g->group_rect(0).height());
    // Right to left: the first group at the right.
    EXPECT_GT(g->group_rect(0).left(), g->group_rect(1).left());

    // The user widens the amount column by dragging its caption's edge
    // (its left edge, right to left) 40 pixels to the left.
    const int money = g->column_of(QStringLiteral("MONEY"));
    const int width = header->sectionSize(money);
    const int group_width = g->group_rect(0).width();
    // The middle of the caption row: with a group row of 20 pixels the header is 40 high and y is
    // 30. A press in the upper half would land on the group row instead.
    const int y = g->group_rect(0).height() + g->group_rect(0).height() / 2;
    const QPoint edge(header->sectionViewportPosition(money), y);
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, edge);
    // Both moves are measured from the original edge, so the drag ends 40 pixels from it, not 60.
    QTest::mouseMove(header->viewport(), edge - QPoint(20, 0));
    QTest::mouseMove(header->viewport(), edge - QPoint(40, 0));
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, edge - QPoint(40, 0));
    EXPECT_EQ(header->sectionSize(money), width + 40);
    EXPECT_EQ(g->group_rect(0).width(), group_width + 40);
    expect_groups();

    // The user goes to the last column: the grid scrolls, the groups with it.
    const QRect before = g->group_rect(0);
    g->setFocus();
    g->setCurrentCell(0, 0);
    QTest::keyClick(g, Qt::Key_End);
    // Makes sure the grid really scrolled; with an offset of 0 the checks after it would prove
    // nothing new.
    ASSERT_NE(header->offset(), 0);
    EXPECT_NE(g->group_rect(0), before);
    expect_groups();

    // A layout of the user's that hides both transferee columns hides their group.
    for (const char* f : {"person_trans", "babat_trans"})
        g->setColumnHidden(g->column_of(QString::fromLatin1(f)), true);
    // Saved under the name of the cheque grid's own layout file, so the next opening picks it up.
    // The form must be unloaded first, or the old view with its columns would still be the loaded
    // one.
    ASSERT_TRUE(g->save_layout(home.path() + QStringLiteral("/nagad_sanad_res_check_view.grd")));
    unload_all_forms();
    v = open_from_cartable();
    ASSERT_NE(v, nullptr);
    // g and header belong to the form just unloaded, so the last checks go through the newly
    // opened v.
    EXPECT_TRUE(v->SSDBGrid1->group_rect(3).isEmpty());
    EXPECT_FALSE(v->SSDBGrid1->group_rect(2).isEmpty());
}

// The opening writes the layout file of each grid, the history grid's too
// though its page was never shown.
TEST_F(cheque_receipt_view_test, the_opening_writes_both_grids_layout_files) {
    const QString files[] = {home.path() + QStringLiteral("/nagad_sanad_res_check_view.grd"),
                             home.path() + QStringLiteral("/nagad_sanad_res_check_view1.grd")};
    // The files must be absent at first, otherwise their presence after the opening would not show
    // that the opening wrote them.
    for (const QString& f : files)
        ASSERT_FALSE(QFile::exists(f));
    nagad_sanad_res_check_view* v = open_from_cartable();
    ASSERT_NE(v, nullptr);
    for (const QString& f : files)
        EXPECT_TRUE(QFile::exists(f)) << f.toStdString();
    QFile history(files[1]);
    ASSERT_TRUE(history.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(history.readAll());
    // A field name followed by a tab marks a column entry in the file, which shows that the
    // history grid's columns existed when it was written.
    for (const char* field : {"situation", "sorat_bank", "sanad_click"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(field) + QLatin1Char('\t'))) << field;
    // The history page still shows the current cheque's history when chosen.
    click_tab(v->SSTab2, 2);
    ASSERT_NE(v->SSDBGrid2, nullptr);
    EXPECT_EQ(v->SSDBGrid2->data_row_count(), 1);
}

// Serial 77 has no rows. The view must still open, with serial 0 instead of the requested number,
// empty grids, and the controls that need a document disabled. The serial has to be set before
// show_form, since the form takes it while loading.
TEST_F(cheque_receipt_view_test, a_missing_document_shows_the_empty_view) {
    startup::to_show().res_check_to_show = 77;
    startup::show_form(cheque_form);
    auto* v = startup::loaded_form_as<nagad_sanad_res_check_view>(cheque_form);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->mserial->text(), QStringLiteral("0"));
    EXPECT_EQ(v->SSDBGrid1->data_row_count(), 0);
    EXPECT_FALSE(v->final->isEnabled());
    click_tab(v->SSTab2, 1);
    ASSERT_NE(v->SSDBGrid4, nullptr);
    EXPECT_EQ(v->SSDBGrid4->data_row_count(), 0);
    EXPECT_FALSE(v->SSDBGrid4->isEnabled());
    EXPECT_FALSE(v->SSDBGrid5->isEnabled());
}

}  // namespace
