/*
 * Drives the deductions window through its own widgets, with clicks, typed keys and moves of the
 * focus, and checks the box texts, the notices and the stored rows. The set-up adds the masters
 * and two types before a window is opened, and enter_sheet then fills in a new sheet up to the
 * point of saving. Focus is part of what is tested, since the amount is regrouped and a typed
 * worker name is judged when their boxes are left. Notices pile up during a test, so they are
 * cleared before a step whose own notices matter.
 */
#include "garment/garment_fixture.h"
#include "production/window_fixture.h"
#include "production/window_typing.h"

#include "garment/deductions/deductions_sheet.h"
#include "garment/deductions/tolid_cloth_menus.h"
#include "platform/db/column_fit.h"
#include "main_window/print/print_dispatch.h"
#include "platform/text/text_input.h"
#include "platform/ui/data_combo.h"
#include "platform/ui/date_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

using namespace garment;

namespace {

// The base fixture supplies the connection, the company and the collected notices; this class adds
// the data that the sheet's boxes choose from.
class deductions_window_test : public production_window_test {
protected:
    void SetUp() override {
        production_window_test::SetUp();
        put_garment_masters(conn(), company);
        // These types must be stored before open(), as the first test expects to find one in the
        // type box of a window just opened.
        for (const char* type : {"مساعده", "دستمزد ثابت"})
            conn().exec(QStringLiteral("INSERT INTO list_group (code, company, radif, explain, number) VALUES (92, ?, '1', ?, '')"),
                        {company, QString::fromUtf8(type)});
    }
    // The caller owns the window, which works on the fixture's connection and reports through its
    // prompts.
    std::unique_ptr<tolid_cloth_menus> open() { return shown(std::make_unique<tolid_cloth_menus>(&conn(), prompts())); }
    // A new sheet of worker C1 with the type "مساعده", the amount typed.
    void enter_sheet(tolid_cloth_menus& w, const QString& amount) {
        // Append comes first because the amount box is disabled until a sheet is begun. The worker
        // is chosen from the list, as a name merely typed is refused, and the last move of the
        // focus makes the amount box regroup its text.
        w.m_append->click();
        w.mdate->set_date_text(QStringLiteral("1402/04/01"));
        test_typing::choose(w.list_person, QStringLiteral("برشکار1 خانواده"));
        w.mmenus->setCurrentText(QStringLiteral("مساعده"));
        w.mmoney->setFocus();
        test_typing::type(w.mmoney, amount);
        w.mdate->setFocus();
    }
};

TEST_F(deductions_window_test, a_sheet_is_typed_on_an_empty_company_its_amount_regrouped_and_saved_as_a_deduction) {
    auto w = open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("پرونده اطلاعات كسور و اضافات & توليد"));
    EXPECT_EQ(w->mserial->text(), QStringLiteral("0"));
    EXPECT_FALSE(w->mmoney->isEnabled());
    // A missing entry would give -1, so this shows that the type is in the list and is not its
    // first entry.
    EXPECT_GT(w->mmenus->findText(QStringLiteral("دستمزد ثابت")), 0);

    enter_sheet(*w, QStringLiteral("12,345"));
    EXPECT_EQ(w->mmoney->text(), QStringLiteral("12,345"));
    // Entering the box strips the grouping for editing, 12,345 to 12345, and leaving it puts the
    // comma back; the stored amount has none.
    w->mmoney->setFocus();
    EXPECT_EQ(w->mmoney->text(), QStringLiteral("12345"));
    // The mask removes the vertical flags, so only the horizontal alignment is compared.
    EXPECT_EQ(w->mmoney->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    w->mdate->setFocus();
    EXPECT_EQ(w->mmoney->text(), QStringLiteral("12,345"));
    // Choosing the name filled in the worker's code, which is what the row stores.
    EXPECT_EQ(w->mperson->text(), QStringLiteral("C1"));
    w->m_update->click();
    EXPECT_TRUE(notices.isEmpty()) << notices.join(u'\n').toStdString();
    EXPECT_EQ(w->mserial->text(), QStringLiteral("1"));
    const db::row_set r = conn().query(QStringLiteral("SELECT money, adding, person, menus FROM tolid_cloth_menus"));
    ASSERT_EQ(r.record_count(), 1);
    EXPECT_EQ(db::decimal::from_variant(r.rows().front()[0]).to_string(0), QStringLiteral("12345"));
    EXPECT_EQ(r.rows().front()[1].toInt(), 0);
    EXPECT_EQ(r.rows().front()[2].toString().trimmed(), QStringLiteral("C1"));
    EXPECT_EQ(production_log_rows(conn(), company),
              QStringList{QStringLiteral("درج| فرم ثبت اطلاعات كسورات به سريال 1")});

    // A new sheet keeps the date; the search lists the sheet with its total.
    w->m_append->click();
    EXPECT_EQ(w->mdate->date_text(), QStringLiteral("1402/04/01"));
    EXPECT_TRUE(w->mmoney->text().isEmpty());
    // The sheet just begun is given up before the search, so only the saved one can be listed.
    w->m_cancel->click();
    w->SSTab1->setCurrentIndex(sheet_window::search_page);
    test_typing::choose(w->list_person1, QStringLiteral("برشکار1 خانواده"));
    // The filter is applied by this button, and the total is worked out from the rows found. The
    // undo button further down empties both the filter and the grid.
    w->m_calc->click();
    EXPECT_EQ(w->SSDBGrid1->data_row_count(), 1);
    EXPECT_EQ(w->sum_amount->text(), QStringLiteral("12,345"));
    EXPECT_EQ(w->SSDBGrid1->cell(0, 2), QStringLiteral("برشکار1 خانواده"));
    w->m_undo->click();
    EXPECT_TRUE(w->list_person1->currentText().isEmpty());
    EXPECT_EQ(w->SSDBGrid1->data_row_count(), 0);
}

TEST_F(deductions_window_test, the_save_names_what_is_missing_through_the_window) {
    auto w = open();
    w->m_append->click();
    // Nothing has been filled in yet, and the single notice names the date, the first thing
    // checked.
    w->m_update->click();
    EXPECT_EQ(notices, QStringList{deductions_notice::no_date});
    notices.clear();
    enter_sheet(*w, QString());
    w->m_update->click();
    EXPECT_EQ(notices, QStringList{deductions_notice::no_amount});
    // The refusal also moves the focus to the box at fault; enter_sheet had left it on the date.
    EXPECT_EQ(QApplication::focusWidget(), w->mmoney);
    notices.clear();
    // The worker box emptied after a worker was chosen.
    w->mmoney->setText(QStringLiteral("5"));
    // The code of the worker chosen earlier is not enough once the text is gone, hence bad_worker
    // rather than no_worker.
    w->list_person->setEditText(QString());
    w->m_update->click();
    EXPECT_EQ(notices, QStringList{deductions_notice::bad_worker});
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_cloth_menus")), 0);
    // A name typed, not chosen, is refused on leaving the box.
    notices.clear();
    // The focus has to enter the box first, or there would be no leaving it to trigger the check.
    w->list_person->setFocus();
    w->list_person->setEditText(QStringLiteral("برش"));
    w->mdate->setFocus();
    // value(0) gives an empty text when there is no notice, so a missing notice fails the
    // comparison instead of reading past the end.
    EXPECT_EQ(notices.value(0), text_input::invalid_entry_text);
}

TEST_F(deductions_window_test, the_addition_mark_is_stored_and_the_print_button_prints_nothing) {
    auto w = open();
    enter_sheet(*w, QStringLiteral("500"));
    // The mark is set after enter_sheet, on the sheet that its append click began.
    w->madding->setChecked(true);
    w->m_update->click();
    ASSERT_TRUE(notices.isEmpty()) << notices.join(u'\n').toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_cloth_menus WHERE adding = 1")), 1);
    using main_window::print::choose_layouts;
    using main_window::print::state_of;
    // The page is switched before the state is read, so the choice of layouts is checked for the
    // sheet page and the list page in turn.
    for (int tab : {int(sheet_window::sheet_page), int(sheet_window::list_page)}) {
        w->SSTab1->setCurrentIndex(tab);
        EXPECT_TRUE(choose_layouts(w->objectName(), state_of(*w)).isEmpty()) << tab;
    }
}

}  // namespace

namespace {

// The amount box takes its numeric(12) column's largest value, shows it
// grouped whole, saves it and shows it again; one more digit is refused
// with the notice of a value too large for its column and nothing is saved.
TEST_F(deductions_window_test, the_amount_box_takes_its_columns_largest_value_and_refuses_one_more_digit) {
    auto w = open();
    // Thirteen digits, one more than the column holds. The box shows them all, and the refusal
    // comes only on saving.
    enter_sheet(*w, QStringLiteral("9999999999999"));
    EXPECT_EQ(w->mmoney->text(), QStringLiteral("9,999,999,999,999")) << "nothing is cut";
    clear();
    w->m_update->click();
    // An assertion that stops the test, because the next line reads the first notice and needs one
    // to be there.
    ASSERT_FALSE(notices.isEmpty()) << "a longer entry is refused";
    EXPECT_TRUE(notices.front().startsWith(db::too_large_notice)) << notices.front().toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_cloth_menus")), 0);
    w->mmoney->setFocus();
    // The selection makes the typed digits replace the old ones; otherwise they would be added to
    // the thirteen already in the box.
    w->mmoney->selectAll();
    // Twelve nines, the largest whole number of a numeric(12) column. The same new sheet is still
    // open after the refusal, so it can be corrected and saved.
    test_typing::type(w->mmoney, QStringLiteral("999999999999"));
    w->mdate->setFocus();
    EXPECT_EQ(w->mmoney->text(), QStringLiteral("999,999,999,999"));
    clear();
    w->m_update->click();
    EXPECT_TRUE(notices.isEmpty()) << notices.join(u'\n').toStdString();
    EXPECT_EQ(db::decimal::from_variant(conn().scalar(QStringLiteral("SELECT money FROM tolid_cloth_menus"))).to_string(0),
              QStringLiteral("999999999999"));
    // Moving to the first sheet shows the amount as read back from the table, not the text left
    // from typing.
    w->m_first->click();
    EXPECT_EQ(w->mmoney->text(), QStringLiteral("999,999,999,999"));
}

}  // namespace
