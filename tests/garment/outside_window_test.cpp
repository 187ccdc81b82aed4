/*
 * Drives the tolid_cloth_mozd window as a user does, with clicks, list picks and typed cells, and
 * checks the stored rows, the notices, the printed page and the sheet it opens on.
 * outside_window_test builds the window itself over the test connection. outside_opening_test goes
 * through show_form instead, because the sheet to open is remembered in state that outlives a
 * window.
 */
#include "garment/garment_fixture.h"
#include "garment/hub_fixture.h"
#include "production/window_fixture.h"
#include "production/window_typing.h"

#include "garment/outside/outside_print.h"
#include "garment/outside/tolid_cloth_mozd.h"
#include "main_window/print/print_dispatch.h"
#include "platform/ui/data_combo.h"
#include "platform/ui/date_box.h"
#include "startup/login_state.h"
#include "support/preview_texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

using namespace garment;

namespace {

// Its base is the production window fixture, not garment_db_test, so it has to add the garment
// tables and cutters itself.
class outside_window_test : public production_window_test {
protected:
    void SetUp() override {
        production_window_test::SetUp();
        put_garment_masters(conn(), company);
        // These entries are what the window's lists offer. The texts are plain char literals in
        // Persian, so they need fromUtf8; fromLatin1 would garble them.
        for (const auto& [code, text] : {std::pair{83, "کارگاه 1"}, std::pair{85, "آبي"}, std::pair{90, "L"},
                                         std::pair{100, "دوخت يقه"}, std::pair{101, "پيمانكار 1"}})
            conn().exec(QStringLiteral("INSERT INTO list_group (code, company, radif, explain, number) VALUES (?, ?, '1', ?, '')"),
                        {code, company, QString::fromUtf8(text)});
        conn().exec(QStringLiteral("INSERT INTO tolid_cloth_boresh (serial, company, serial_boresh, part, date, batel) "
                                   "VALUES (1, ?, 12, 'P1', '1402/01/01', 0)"),
                    {company});
    }
    std::unique_ptr<tolid_cloth_mozd> open() { return shown(std::make_unique<tolid_cloth_mozd>(&conn(), prompts())); }
    // Picks the product named `name` on line `row` from the cell's list.
    void pick_product(tolid_cloth_mozd& w, int row, const QString& name) {
        // Follows the steps of a user's pick: open the cell's list, fill it, choose the entry, end
        // the edit. Its ASSERTs leave this helper and not the calling test.
        ui::data_combo* list = open_cell_list(w.ssdbgrid2, row, product_cells::part_name);
        ASSERT_NE(list, nullptr);
        list->refill();
        const int at = list->row_of(name);
        ASSERT_GE(at, 0);
        list->setCurrentIndex(at);
        // Qt emits activated for a user's choice but not for setCurrentIndex, so it is sent by
        // hand.
        list->activated(at);
        ASSERT_TRUE(w.ssdbgrid2->finish_editing());
    }
};

TEST_F(outside_window_test, a_sheet_is_typed_from_its_lists_saved_and_found_on_an_empty_company) {
    auto w = open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("پرونده اطلاعات كارمزدي بيرون & توليد"));
    // With no sheet stored the window shows serial 0 and the line grid is locked until a new sheet
    // is begun.
    EXPECT_EQ(w->mserial->text(), QStringLiteral("0"));
    EXPECT_FALSE(w->ssdbgrid2->isEnabled());
    EXPECT_FALSE(w->mcargah->isEditable());
    EXPECT_TRUE(w->mno_amal->isEditable());

    w->m_append->click();
    EXPECT_EQ(w->mserial_boresh->currentText(), QStringLiteral("0"));
    w->mdate->set_date_text(QStringLiteral("1402/05/01"));
    w->mno_amal->setEditText(QStringLiteral("اتو"));  // typed freely
    w->mgirandeh->setCurrentText(QStringLiteral("پيمانكار 1"));
    // This box is not editable, so setCurrentText works just for a text that is in its list; SetUp
    // must supply exactly this one.
    w->mcargah->setCurrentText(QStringLiteral("کارگاه 1"));
    pick_product(*w, 0, QStringLiteral("نام P2"));
    // Picking the name also fills in the product code, which is what gets stored.
    EXPECT_EQ(w->ssdbgrid2->cell(0, product_cells::part), QStringLiteral("P2"));
    type_cell(w->ssdbgrid2, 0, product_cells::quantity, QStringLiteral("2.5"));
    type_cell(w->ssdbgrid2, 0, product_cells::fee, QStringLiteral("1000"));
    // Sizes and colours are only picked: typed keys are dropped.
    type_cell(w->ssdbgrid2, 0, product_cells::size, QStringLiteral("XL"));
    EXPECT_TRUE(w->ssdbgrid2->cell(0, product_cells::size).isEmpty());
    w->m_update->click();
    EXPECT_TRUE(notices.isEmpty()) << notices.join(u'\n').toStdString();
    EXPECT_EQ(w->mserial->text(), QStringLiteral("1"));
    const db::row_set r =
        conn().query(QStringLiteral("SELECT quantity, money, no_amal, girandeh, serial_boresh, radif FROM tolid_cloth_mozd"));
    ASSERT_EQ(r.record_count(), 1);
    const QVariantList& row = r.rows().front();
    // The quantity is kept as 2.5, while the money counts 3 whole pieces at 1000.
    EXPECT_EQ(db::plain_text(db::decimal::from_variant(row[0])), QStringLiteral("2.5"));
    EXPECT_EQ(db::plain_text(db::decimal::from_variant(row[1])), QStringLiteral("3000"));
    EXPECT_EQ(row[2].toString().trimmed(), QStringLiteral("اتو"));
    EXPECT_EQ(row[3].toString().trimmed(), QStringLiteral("پيمانكار 1"));
    EXPECT_EQ(row[4].toLongLong(), 0);
    EXPECT_EQ(row[5].toInt(), 1);

    // The same line is now found by its freely typed operation. The totals are shown as whole
    // numbers with grouped digits, so the 2.5 pieces appear as 3.
    w->SSTab1->setCurrentIndex(sheet_window::search_page);
    w->mno_amal1->setEditText(QStringLiteral("اتو"));
    w->m_calc->click();
    EXPECT_EQ(w->SSDBGrid1->data_row_count(), 1);
    EXPECT_EQ(w->sum_amount->text(), QStringLiteral("3,000"));
    EXPECT_EQ(w->sum_quantity->text(), QStringLiteral("3"));
    EXPECT_EQ(w->sum_fee->text(), QStringLiteral("0"));
}

TEST_F(outside_window_test, the_save_refuses_a_missing_operation_first_and_keeps_the_grid_on_a_failing_line) {
    auto w = open();
    w->m_append->click();
    w->mdate->set_date_text(QStringLiteral("1402/05/01"));
    w->m_update->click();
    // The recipient and the lines are missing too, but one notice is given at a time, starting
    // with the operation.
    EXPECT_EQ(notices, QStringList{outside_notice::no_operation});
    notices.clear();
    w->mno_amal->setEditText(QStringLiteral("اتو"));
    // This recipient is in no list. The next refusal is about the missing lines, so a typed
    // recipient is accepted.
    w->mgirandeh->setEditText(QStringLiteral("پيمانكار 9"));
    w->m_update->click();
    EXPECT_EQ(notices, QStringList{outside_notice::no_lines});
    notices.clear();
    pick_product(*w, 0, QStringLiteral("نام P1"));
    type_cell(w->ssdbgrid2, 0, product_cells::quantity, QStringLiteral("1"));
    pick_product(*w, 1, QStringLiteral("نام P2"));
    w->m_update->click();
    EXPECT_EQ(notices, QStringList{outside_notice::no_quantity});
    EXPECT_EQ(w->ssdbgrid2->currentRow(), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_cloth_mozd")), 0);
}

TEST_F(outside_window_test, the_print_button_prints_the_stored_lines_without_amounts_from_the_sheet_tab_only) {
    start_printing();
    register_outside_print();
    conn().exec(QStringLiteral("INSERT INTO tolid_cloth_mozd (serial, company, part, quantity, fee, money, date, no_amal, "
                               "girandeh, radif) VALUES (1, ?, 'P2', 4, 10, 40, '1402/05/01', 'اتو', 'پيمانكار 1', 2), "
                               "(1, ?, 'P1', 2.5, 1000, 3000, '1402/05/01', 'اتو', 'پيمانكار 1', 1)"),
                {company, company});
    // Opened after the insert, so the window starts on the stored sheet.
    auto w = open();
    using main_window::print::choose_layouts;
    using main_window::print::state_of;
    EXPECT_EQ(choose_layouts(w->objectName(), state_of(*w)), QStringList{outside_print_layout_name});
    ASSERT_TRUE(main_window::print::show_layout(outside_print_layout_name, *w));
    report::preview_window* preview = test_support::open_preview();
    ASSERT_NE(preview, nullptr);
    using test_support::printed;
    // A reference into the preview, so it must not be used once close_previews has run.
    const report::rendered_document& doc = preview->document();
    EXPECT_EQ(printed(doc, QStringLiteral("Label1")), QStringList{outside_print_title});
    EXPECT_EQ(printed(doc, QStringLiteral("radif")), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(printed(doc, QStringLiteral("part")), (QStringList{QStringLiteral("P1"), QStringLiteral("P2")}));
    // 2.5 + 4 = 6.5, printed as 7.
    EXPECT_EQ(printed(doc, QStringLiteral("sum_quantity")), QStringList{QStringLiteral("7")});
    EXPECT_EQ(printed(doc, QStringLiteral("Mno_amal")), QStringList{QStringLiteral("اتو")});
    EXPECT_TRUE(printed(doc, QStringLiteral("money")).isEmpty());
    test_support::close_previews();

    w->SSTab1->setCurrentIndex(sheet_window::search_page);
    w->m_calc->click();
    // The form name is the same as before; it is the tab, carried in the state, that leaves no
    // layout to choose.
    w->SSTab1->setCurrentIndex(sheet_window::list_page);
    EXPECT_TRUE(choose_layouts(w->objectName(), state_of(*w)).isEmpty());
    stop_printing();
}

// The sheet the outside piecework report names, through the program's
// own form opening.
class outside_opening_test : public garment_hub_test {
protected:
    // The remembered number would otherwise carry over into the next test in the same process.
    void TearDown() override {
        startup::to_show().mozd_to_show = 0;
        garment_hub_test::TearDown();
    }
    // Gives an empty text when the form is not loaded, so a failed opening shows up as a failed
    // comparison and not a crash.
    QString shown_serial() {
        auto* w = startup::loaded_form_as<tolid_cloth_mozd>(QStringLiteral("tolid_cloth_mozd"));
        return w ? w->mserial->text() : QString();
    }
};

TEST_F(outside_opening_test, the_report_opens_its_sheet_and_the_tree_opens_it_again_while_it_exists) {
    // Eight sheets, so that 7 is neither the first nor the last and cannot be opened by default.
    for (int serial = 1; serial <= 8; ++serial)
        conn().exec(QStringLiteral("INSERT INTO tolid_cloth_mozd (serial, company, part, quantity, fee, money, date, "
                                   "no_amal, girandeh, radif) VALUES (?, ?, 'P1', 1, 1, 1, '1402/05/01', 'اتو', 'پ', 1)"),
                    {serial, company});
    show_mozd_sheet(7);
    EXPECT_EQ(shown_serial(), QStringLiteral("7"));
    // The form is unloaded so that show_form has to build it again; the 7 must then come from the
    // remembered number.
    startup::unload_form(startup::loaded_form(QStringLiteral("tolid_cloth_mozd")));
    startup::show_form(QStringLiteral("tolid_cloth_mozd"));  // as the tree's leaf does
    EXPECT_EQ(shown_serial(), QStringLiteral("7"));
    startup::unload_form(startup::loaded_form(QStringLiteral("tolid_cloth_mozd")));

    // Once no sheet carries the number, the company's last sheet.
    conn().exec(QStringLiteral("DELETE FROM tolid_cloth_mozd WHERE serial >= 7"));
    // Serials 1 to 6 are left while the remembered number is still 7, so the window falls back to
    // 6.
    startup::show_form(QStringLiteral("tolid_cloth_mozd"));
    EXPECT_EQ(shown_serial(), QStringLiteral("6"));
}

}  // namespace
