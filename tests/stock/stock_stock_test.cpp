/*
 * Drives the store form through its widgets against a test database and checks what ends up in the
 * tables, the notices, the questions and the log. A test puts rows in with plain SQL, opens the
 * form, sets boxes and clicks buttons, then reads the result back by query. Prompts go to a
 * recorder instead of the screen, so a test can list the notices it expects and give the answers
 * to questions beforehand. The last two tests leave the form out and call the usage check and the
 * list routine directly. Rows must be in place before the form is opened, since it shows a store
 * as soon as it stands.
 */
#include "stock_fixture.h"

#include "main_window/lookup_lists.h"
#include "platform/ui/grid/item_grid.h"
#include "stock/store_texts.h"
#include "stock/stock_stock.h"
#include "support/recorded_prompts.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTabWidget>
#include <memory>

using namespace stock;

namespace {

class store_test : public stock_db_test {
protected:
    // The rights are set to true for each test because the login state is shared by the whole
    // program and one test below switches them off. The tables are declared into one catalogue and
    // made before the cached lists are dropped, so lists read afterwards come from this test's
    // tables.
    void SetUp() override {
        stock_db_test::SetUp();
        schema::catalogue c;
        main_window::declare_main_window_tables(c);
        stock::declare_stock_tables(c);
        schema::ensure_schema(conn(), c);
        main_window::forget_cached_lists();
        startup::login_state_mut().right_stock_updateable = true;
        startup::login_state_mut().right_stock_deleteable = true;
    }
    // Debit 40 and credit 15 are fixed so that a later test can see that saving the form leaves
    // them as they were. The second method, the accounts and the attached text are not given.
    void put_store(const QString& code, const QString& name, const QString& method = QStringLiteral("FIFO")) {
        conn().exec(QStringLiteral("INSERT INTO stock_stock (serial, name, calculate, company, debit, credit) "
                                   "VALUES (?, ?, ?, ?, 40, 15)"),
                    {code, name, method, company});
    }
    // The level comes first in the arguments but third in the statement, so the bound list follows
    // the columns and not the arguments.
    void put_account(int level, const QString& number, const QString& name, int taf_ok) {
        conn().exec(QStringLiteral("INSERT INTO hasab_hasab (number, name, level_hasab, taf_ok, company) "
                                   "VALUES (?, ?, ?, ?, ?)"),
                    {number, name, level, taf_ok, company});
    }
    // The form borrows the fixture's connection and prompt recorder, so it must be gone before the
    // fixture is. A test keeps it in a local variable, which sees to that.
    std::unique_ptr<stock_stock> open() { return std::make_unique<stock_stock>(&conn(), said.prompts()); }
    // Counts the stores of the test's company, leaving out those of other companies.
    qint64 stores() { return count(QStringLiteral("SELECT count(*) FROM stock_stock WHERE company = ?"), {company}); }
    // The method is a position in the combo box, not its text: the tests find FIFO at 1 and LIFO
    // at 2, and -1 leaves nothing chosen.
    static void fill(stock_stock& f, const QString& code, const QString& name, int method = 0) {
        f.Mserial->setText(code);
        f.Mname->setText(name);
        f.mcalculate->setCurrentIndex(method);
    }

    test_support::recorded_prompts said;
    // These are references into the recorder, which must therefore stay declared above them.
    // Clearing one of them clears the recorder's own list.
    QStringList &notices = said.notices, &questions = said.questions, &short_notices = said.short_notices;
};

TEST_F(store_test, an_empty_store_table_opens_empty_and_a_new_store_is_saved_under_its_padded_code) {
    auto f = open();
    EXPECT_FALSE(f->Mserial->isEnabled());
    EXPECT_TRUE(f->m_append->isEnabled());
    // With no store to show, the buttons that move, save, cancel or delete are off, and a new
    // store is the one way on.
    for (QPushButton* b : {f->m_first, f->m_pre, f->m_next, f->m_last, f->m_update, f->m_cancel, f->m_delete})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();

    f->m_append->click();
    fill(*f, QStringLiteral("7"), QStringLiteral(" main store "), 1);
    f->mattach->setText(QStringLiteral(" near the gate "));
    f->m_update->click();
    EXPECT_TRUE(notices.isEmpty()) << notices.join(QLatin1Char('|')).toStdString();
    // The query has no condition, so the count of one also rules out a second row under the
    // unpadded code 7.
    const db::row_set r = conn().query(QStringLiteral("SELECT serial, name, calculate, attach, calculate_sec FROM stock_stock"));
    ASSERT_EQ(r.record_count(), 1);
    EXPECT_EQ(r.text(QStringLiteral("serial")), QStringLiteral("007"));
    EXPECT_EQ(r.text(QStringLiteral("name")), QStringLiteral("main store"));
    EXPECT_EQ(r.text(QStringLiteral("calculate")), QStringLiteral("FIFO"));
    EXPECT_EQ(r.text(QStringLiteral("attach")), QStringLiteral("near the gate"));
    // The second method was not chosen, and it must read back as empty text rather than as the
    // first entry of its list.
    EXPECT_EQ(r.text(QStringLiteral("calculate_sec")), QString());
    EXPECT_EQ(short_notices, QStringList{browse::saved_notice});
    const db::row_set log = conn().query(QStringLiteral("SELECT amal, attach FROM stock_carbar_control"));
    ASSERT_EQ(log.record_count(), 1);
    EXPECT_EQ(log.text(QStringLiteral("amal")), browse::amal_insert);
    // The log text is built from the padded code and the trimmed name, as stored, not from what
    // was typed.
    EXPECT_EQ(log.text(QStringLiteral("attach")), store_log_first + QStringLiteral("007") + store_log_middle +
                                                      QStringLiteral("main store"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tables_status WHERE table_name = 'stock' AND company = ?"),
                    {company}),
              1);
    EXPECT_EQ(f->Mserial->text(), QStringLiteral("007"));
    // Saving ends the new entry and leaves the form on the stored row, with the padded code in its
    // box.
    EXPECT_EQ(f->controller().mode(), browse::browse_mode::browsing);
}

TEST_F(store_test, the_boxes_are_checked_in_their_order_and_nothing_is_written) {
    put_store(QStringLiteral("001"), QStringLiteral("taken"));
    // The rows stand in the order of the checks. Code 000 counts as no code, a name of blanks as
    // no name, and a name is compared after trimming, so " taken " meets the stored "taken". Code
    // 1 is refused because it is padded to 001 before it is compared.
    struct row {
        const char* code;
        QString name;
        int method;
        QString notice;
    } rows[] = {
        {"", QStringLiteral("a"), 0, no_store_code_notice},
        {"000", QStringLiteral("a"), 0, no_store_code_notice},
        {"2", QStringLiteral("  "), 0, no_store_name_notice},
        {"2", QStringLiteral("a"), -1, no_method_notice},
        {"2", QStringLiteral(" taken "), 0, browse::two_lines(store_name_taken_first, store_name_taken_last)},
        {"1", QStringLiteral("fresh"), 0, store_code_taken_notice},
    };
    for (const row& r : rows) {
        auto f = open();
        // The recorder lives as long as the test, so notices of the row before would otherwise be
        // counted with this one's.
        notices.clear();
        f->m_append->click();
        fill(*f, QString::fromLatin1(r.code), r.name, r.method);
        f->m_update->click();
        EXPECT_EQ(notices, QStringList{r.notice}) << r.code << " " << r.name.toStdString();
        // The one store is the one put in at the start. A refusal also leaves the form in new
        // entry, so the user can correct the box and save again.
        EXPECT_EQ(stores(), 1);
        EXPECT_EQ(f->controller().mode(), browse::browse_mode::new_entry);
    }
}

TEST_F(store_test, the_code_box_pads_to_three_digits_when_left) {
    auto f = open();
    f->m_append->click();
    f->Mserial->setText(QStringLiteral("7"));
    // Setting the text from code does not raise this signal in Qt, so the test raises it as
    // leaving the box would.
    Q_EMIT f->Mserial->editingFinished();
    EXPECT_EQ(f->Mserial->text(), QStringLiteral("007"));
}

TEST_F(store_test, stores_are_browsed_in_text_order_of_their_codes) {
    for (const char* c : {"010", "002", "100", "009"})
        put_store(QString::fromLatin1(c), QStringLiteral("s") + QString::fromLatin1(c));
    auto f = open();
    // The form opens on the largest code, which several tests below build on.
    EXPECT_EQ(f->Mserial->text(), QStringLiteral("100"));
    f->m_first->click();
    QStringList seen{f->Mserial->text()};
    // Three codes follow the first, so the fourth step has nowhere to go and must stay on 100,
    // which is why 100 is seen twice.
    for (int i = 0; i < 4; ++i) {
        f->m_next->click();
        seen << f->Mserial->text();
    }
    EXPECT_EQ(seen, (QStringList{"002", "009", "010", "100", "100"}));
    f->m_pre->click();
    EXPECT_EQ(f->Mserial->text(), QStringLiteral("010"));
    EXPECT_EQ(f->Mname->text(), QStringLiteral("s010"));
    EXPECT_EQ(f->mcalculate->currentText(), QStringLiteral("FIFO"));
}

TEST_F(store_test, the_list_tab_shows_every_store_and_picks_the_one_to_show) {
    for (const char* c : {"001", "002", "003"})
        put_store(QString::fromLatin1(c), QStringLiteral("s") + QString::fromLatin1(c));
    auto f = open();
    f->show();
    f->SSTab1->setCurrentIndex(1);
    ASSERT_EQ(f->SSDBGrid1->data_row_count(), 3);
    ASSERT_EQ(f->SSDBGrid1->selectionModel()->selectedRows().size(), 1);
    // Row 2 is the third store, 003, the one the form opened on: the list marks the store being
    // shown.
    EXPECT_EQ(f->SSDBGrid1->selectionModel()->selectedRows()[0].row(), 2);
    // Behind the four columns the list keeps every field of the stores, the
    // code a text (its export keeps 001 a code).
    const db::xml_rowset* source = f->SSDBGrid1->source_rows();
    ASSERT_NE(source, nullptr);
    ASSERT_EQ(source->rows.size(), 3u);
    for (const char* field : {"moein", "taf", "attach"})
        EXPECT_GE(source->column_index(QString::fromLatin1(field)), 0) << field;
    const std::optional<db::column_type> code = f->SSDBGrid1->source_type(f->SSDBGrid1->column_of(QStringLiteral("serial")));
    ASSERT_TRUE(code.has_value());
    EXPECT_TRUE(code->is_text());
    // Making a cell current does not by itself change the form. The store is looked at after going
    // back to the first tab.
    f->SSDBGrid1->setCurrentCell(0, 0);
    f->SSTab1->setCurrentIndex(0);
    EXPECT_EQ(f->Mserial->text(), QStringLiteral("001"));
}

// A document of kind 2 in stock_book gives the "out" wording with its serial, 55. The refusal
// comes before the delete question, so no question may be recorded.
TEST_F(store_test, a_store_named_by_a_store_document_cannot_be_deleted) {
    put_store(QStringLiteral("001"), QStringLiteral("a"));
    conn().exec(QStringLiteral("INSERT INTO stock_book (serial, no_sanad, stock, company) VALUES (55, 2, '001', ?)"),
                {company});
    auto f = open();
    f->m_delete->click();
    EXPECT_EQ(notices, (QStringList{store_use_stock_book_out + QStringLiteral("55"), store_cannot_delete_notice}));
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_EQ(stores(), 1);
}

TEST_F(store_test, deleting_a_store_shows_the_next_code_or_else_the_largest_or_the_empty_screen) {
    for (const char* c : {"001", "002", "003"})
        put_store(QString::fromLatin1(c), QStringLiteral("s") + QString::fromLatin1(c));
    auto f = open();
    // No answer is set, and the delete goes through. 003 has no next code, so the largest left,
    // 002, is shown; deleting 001 then shows its next code, again 002; deleting that empties the
    // screen.
    f->m_delete->click();
    ASSERT_EQ(questions, QStringList{store_delete_question});
    EXPECT_EQ(f->Mserial->text(), QStringLiteral("002"));
    f->m_first->click();
    f->m_delete->click();
    EXPECT_EQ(f->Mserial->text(), QStringLiteral("002"));
    f->m_delete->click();
    EXPECT_EQ(stores(), 0);
    EXPECT_EQ(f->controller().mode(), browse::browse_mode::empty);
    EXPECT_TRUE(f->m_append->isEnabled());
    EXPECT_FALSE(f->m_delete->isEnabled());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM stock_carbar_control WHERE amal = ?"), {browse::amal_delete}), 3);
}

TEST_F(store_test, a_used_store_keeps_code_and_name_and_its_other_fields_change) {
    put_store(QStringLiteral("001"), QStringLiteral("a"));
    conn().exec(QStringLiteral("INSERT INTO tolid_product (part, serial, stock, company) VALUES ('P', 12, '001', ?)"),
                {company});
    auto f = open();
    // One answer, no, is given for the first save, which names the production use by its serial,
    // 12, and then asks.
    said.answers = {false};
    f->m_update->click();
    EXPECT_EQ(notices, QStringList{store_use_product + QStringLiteral("12")});
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0], browse::two_lines(store_used_question_first, store_used_question_last));

    // Only the notices are cleared here; the question of the first save has already been checked.
    notices.clear();
    f->Mserial->setText(QStringLiteral("009"));
    f->Mname->setText(QStringLiteral("b"));
    f->mcalculate->setCurrentIndex(2);
    f->mcalculate_sec->setCurrentIndex(0);
    f->m_update->click();
    const db::row_set r = conn().query(
        QStringLiteral("SELECT serial, name, calculate, calculate_sec, debit, credit FROM stock_stock"));
    ASSERT_EQ(r.record_count(), 1);
    // Code and name were set to 009 and b but keep their old values, while both methods change.
    // Letting a used store's code change would leave the product row pointing at 001.
    EXPECT_EQ(r.text(QStringLiteral("serial")), QStringLiteral("001"));
    EXPECT_EQ(r.text(QStringLiteral("name")), QStringLiteral("a"));
    EXPECT_EQ(r.text(QStringLiteral("calculate")), QStringLiteral("LIFO"));
    EXPECT_EQ(r.text(QStringLiteral("calculate_sec")), QStringLiteral("ميانگين"));
    EXPECT_EQ(r.field(QStringLiteral("debit")).toInt(), 40);
    EXPECT_EQ(r.field(QStringLiteral("credit")).toInt(), 15);
    // Save was clicked twice but one update is logged.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM stock_carbar_control WHERE amal = ?"), {browse::amal_update}), 1);
}

TEST_F(store_test, an_unused_store_whose_code_changes_is_stored_under_the_new_code_only) {
    put_store(QStringLiteral("001"), QStringLiteral("a"));
    auto f = open();
    f->Mserial->setText(QStringLiteral("5"));
    f->m_update->click();
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM stock_stock WHERE serial = '005'")), 1);
    // Together with the line above, this shows that the old row was replaced: a copy under 005
    // beside 001 would give two stores.
    EXPECT_EQ(stores(), 1);
}

TEST_F(store_test, a_level_4_account_without_detail_accounts_is_refused_only_beside_a_detail_account) {
    put_store(QStringLiteral("001"), QStringLiteral("a"));
    put_account(4, QStringLiteral("1101"), QStringLiteral("cash"), 0);
    put_account(5, QStringLiteral("90001"), QStringLiteral("detail"), 1);
    auto f = open();
    f->moein_list->showPopup();
    f->moein_list->hidePopup();
    // The level 5 account is not offered here, so the one row is 1101. Its third column gives the
    // word for no, from taf_ok 0.
    ASSERT_EQ(f->moein_list->row_count(), 1);
    EXPECT_EQ(f->moein_list->cell(0, 2), no_word);
    f->moein_list->setCurrentIndex(0);
    // Qt raises this signal for a user's choice and not for an index set from code, so it is sent
    // by hand; the account's name is checked after it.
    Q_EMIT f->moein_list->activated(0);
    EXPECT_EQ(f->moein_name->text(), QStringLiteral("cash"));
    f->m_update->click();
    EXPECT_TRUE(notices.isEmpty()) << notices.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM stock_stock WHERE moein = '1101'")), 1);

    // The first save took 1101 alone. Adding the detail account 90001 makes the same level 4
    // account unacceptable, and the row keeps an empty taf.
    f->taf_list->set_value(QStringLiteral("90001"));
    f->m_update->click();
    EXPECT_EQ(notices, QStringList{browse::two_lines(moein_not_taf_first, moein_not_taf_last)});
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM stock_stock WHERE taf = '90001'")), 0);
}

TEST_F(store_test, the_estimated_method_offers_six_methods_and_the_actual_seven) {
    auto f = open();
    EXPECT_EQ(f->mcalculate->count(), 7);
    ASSERT_EQ(f->mcalculate_sec->count(), 6);
    // The method missing from the second list is this one, which accounts for six entries against
    // seven.
    EXPECT_EQ(f->mcalculate_sec->findText(QStringLiteral("ميانگين بدون اماني")), -1);
    EXPECT_FALSE(f->mcalculate->isEditable());
}

TEST_F(store_test, without_the_update_right_new_save_and_cancel_are_off_at_activation) {
    put_store(QStringLiteral("001"), QStringLiteral("a"));
    // The rights must be withdrawn before the form is opened and activated. The next test's set-up
    // gives them back.
    startup::login_state_mut().right_stock_updateable = false;
    startup::login_state_mut().right_stock_deleteable = false;
    auto f = open();
    f->show();
    f->activateWindow();
    // The buttons are judged after the window has really become active, since the rights are
    // applied at activation. Browsing needs no right, so the next button stays on.
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    EXPECT_FALSE(f->m_append->isEnabled());
    EXPECT_FALSE(f->m_update->isEnabled());
    EXPECT_FALSE(f->m_delete->isEnabled());
    EXPECT_TRUE(f->m_next->isEnabled());
}

// --- the usage check and the routine -------------------------------------------

TEST_F(store_test, the_usage_check_names_the_first_use_in_its_order) {
    // Each insert has one placeholder, the company. Kinds of the same table differ by no_sanad: a
    // sale or purchase is named by its factor F9, a proforma by its serial 4. In stock_to_stock
    // and tolid_generate, 001 stands in the second store column while the first holds 002, so both
    // columns have to be looked at.
    struct row {
        const char* insert;
        QString message;
    } rows[] = {
        {"INSERT INTO stock_book (serial, no_sanad, stock, company) VALUES (4, 1, '001', ?)",
         store_use_stock_book_in + QStringLiteral("4")},
        {"INSERT INTO stock_book (serial, no_sanad, stock, company) VALUES (4, 5, '001', ?)", QString()},
        {"INSERT INTO sale_book (serial, no_sanad, factor, stock, company) VALUES (4, 1, 'F9', '001', ?)",
         store_use_sale + QStringLiteral("F9")},
        {"INSERT INTO sale_book (serial, no_sanad, factor, stock, company) VALUES (4, 2, 'F9', '001', ?)",
         store_use_purchase + QStringLiteral("F9")},
        {"INSERT INTO sale_book (serial, no_sanad, factor, stock, company) VALUES (4, 3, 'F9', '001', ?)",
         store_use_proforma + QStringLiteral("4")},
        {"INSERT INTO stock_part_place (part, stock, company) VALUES ('P7', '001', ?)",
         store_use_place + QStringLiteral("P7")},
        {"INSERT INTO amval_situation (label, stock, company) VALUES ('L1', '001', ?)",
         store_use_amval_situation + QStringLiteral("L1")},
        {"INSERT INTO stock_to_stock (serial, stock_s, stock_d, company) VALUES (8, '002', '001', ?)",
         store_use_to_stock + QStringLiteral("8")},
        {"INSERT INTO stock_gardan (part, stock, company) VALUES ('P', '001', ?)", store_use_gardan},
        {"INSERT INTO tolid_generate (part, tolid, stock, stock_pert, company) VALUES ('P', 31, '002', '001', ?)",
         store_use_generate + QStringLiteral("31")},
        {"INSERT INTO tolid_generate_mavad (part, serial, stock, company) VALUES ('P', 3, '001', ?)",
         store_use_generate_mavad},
    };
    for (const row& r : rows) {
        // Emptying the tables leaves the row's own insert as the sole use, and the check that
        // follows proves the start is clear.
        for (const char* t : {"stock_book", "sale_book", "stock_part_place", "amval_situation", "stock_to_stock",
                              "stock_gardan", "tolid_generate", "tolid_generate_mavad"})
            conn().exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
        EXPECT_FALSE(store_in_use(conn(), QStringLiteral("001"), company));
        conn().exec(QString::fromUtf8(r.insert), {company});
        const auto used = store_in_use(conn(), QStringLiteral(" 001 "), company);
        ASSERT_TRUE(used) << r.insert;
        // A stock_book row of kind 5 counts as a use but has an empty message. Callers must
        // therefore test whether there is an answer, not whether its text is empty.
        EXPECT_EQ(*used, r.message) << r.insert;
        // The same store code in another company is a different store, so this use must not count
        // there.
        EXPECT_FALSE(store_in_use(conn(), QStringLiteral("001"), company + 1)) << r.insert;
    }
}

TEST_F(store_test, stock_list_stock_answers_its_conditions_and_directions) {
    for (const char* c : {"010", "002", "100"})
        put_store(QString::fromLatin1(c), QStringLiteral("s") + QString::fromLatin1(c));
    put_store(QStringLiteral("050"), QStringLiteral("elsewhere"));
    // put_store writes the test's own company, so the row is moved afterwards. Its code lies
    // between 010 and 100: if the company were ignored, the step down from 100 would give 050
    // instead of 010.
    conn().exec(QStringLiteral("UPDATE stock_stock SET company = ? WHERE serial = '050'"), {company + 1});
    // Takes the first column of each answered row, the code, in the order the routine gives them.
    auto codes = [&](const store_condition& c, int direction) {
        QStringList out;
        for (const QVariantList& r : stock_list_stock(conn(), c, company, direction).rows())
            out << r.value(0).toString();
        return out;
    };
    EXPECT_EQ(codes({store_condition::all, {}}, 0), (QStringList{"002", "010", "100"}));
    EXPECT_EQ(codes({store_condition::equal, QStringLiteral("010")}, 0), QStringList{"010"});
    EXPECT_EQ(codes({store_condition::smallest, {}}, 0), QStringList{"002"});
    EXPECT_EQ(codes({store_condition::largest, {}}, 0), QStringList{"100"});
    // With direction 1 the answer is the nearest larger code alone, 010 and not also 100;
    // direction 2 gives the nearest smaller one. Past the largest code the answer is empty rather
    // than the last row again.
    EXPECT_EQ(codes({store_condition::greater, QStringLiteral("002")}, 1), QStringList{"010"});
    EXPECT_EQ(codes({store_condition::smaller, QStringLiteral("100")}, 2), QStringList{"010"});
    EXPECT_EQ(codes({store_condition::greater, QStringLiteral("100")}, 1), QStringList{});
}

}  // namespace
