#include "garment/garment_fixture.h"
#include "production/window_fixture.h"
#include "production/window_typing.h"

#include "garment/accessories/accessories_print.h"
#include "garment/accessories/tolid_cloth_malzom.h"
#include "main_window/print/print_dispatch.h"
#include "platform/text/text_input.h"
#include "platform/ui/data_combo.h"
#include "platform/ui/date_box.h"
#include "support/preview_texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

using namespace garment;

namespace {

QStringList all_texts(const report::rendered_document& doc) {
    QStringList out;
    for (const auto& page : doc.pages)
        for (const auto& item : page.items)
            out << item.text.trimmed();
    return out;
}

class accessories_window_test : public production_window_test {
protected:
    void SetUp() override {
        production_window_test::SetUp();
        put_garment_masters(conn(), company);
        for (const auto& [code, text] : {std::pair{83, "کارگاه 1"}, std::pair{85, "آبي"}, std::pair{90, "L"}})
            conn().exec(QStringLiteral("INSERT INTO list_group (code, company, radif, explain, number) VALUES (?, ?, '1', ?, '')"),
                        {code, company, QString::fromUtf8(text)});
        conn().exec(QStringLiteral("INSERT INTO tolid_cloth_boresh (serial, company, serial_boresh, part, date, batel) "
                                   "VALUES (1, ?, 12, 'P1', '1402/01/01', 0), (2, ?, 13, 'P1', '1402/01/02', 1)"),
                    {company, company});
    }
    std::unique_ptr<tolid_cloth_malzom> open() { return shown(std::make_unique<tolid_cloth_malzom>(&conn(), prompts())); }
    // A new sheet of P1 in batch 12 with one line of item P2 picked from the
    // line's list.
    void enter_sheet(tolid_cloth_malzom& w, const QString& quantity, const QString& fee) {
        w.m_append->click();
        w.mdate->set_date_text(QStringLiteral("1402/03/10"));
        test_typing::choose(w.part_list, QStringLiteral("نام P1"));
        test_typing::choose(w.mserial_boresh, QStringLiteral("12"));
        w.mcargah->setCurrentText(QStringLiteral("کارگاه 1"));
        w.mcolor->setCurrentText(QStringLiteral("آبي"));
        ui::data_combo* list = open_cell_list(w.SSDBGrid2, 0, accessory_cells::part_name);
        ASSERT_NE(list, nullptr);
        list->refill();
        const int row = list->row_of(QStringLiteral("نام P2"));
        ASSERT_GE(row, 0);
        list->setCurrentIndex(row);
        list->activated(row);
        ASSERT_TRUE(w.SSDBGrid2->finish_editing());
        type_cell(w.SSDBGrid2, 0, accessory_cells::quantity, quantity);
        type_cell(w.SSDBGrid2, 0, accessory_cells::fee, fee);
    }
};

TEST_F(accessories_window_test, a_sheet_is_entered_from_the_pickers_saved_and_found_on_an_empty_company) {
    auto w = open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("پرونده اطلاعات ملزومات & توليد"));
    EXPECT_EQ(w->mserial->text(), QStringLiteral("0"));
    EXPECT_FALSE(w->part_list->isEnabled());
    // Only the batches not void are offered; the workshop box takes no typed key.
    w->mserial_boresh->refill();
    EXPECT_EQ(w->mserial_boresh->row_of(QStringLiteral("13")), -1);
    EXPECT_FALSE(w->mcargah->isEditable());

    enter_sheet(*w, QStringLiteral("2.5"), QStringLiteral("1000.4"));
    EXPECT_EQ(w->SSDBGrid2->cell(0, accessory_cells::part), QStringLiteral("P2"));
    w->m_update->click();
    EXPECT_TRUE(notices.isEmpty()) << notices.join(u'\n').toStdString();
    EXPECT_EQ(w->mserial->text(), QStringLiteral("1"));
    const db::row_set r = conn().query(QStringLiteral("SELECT quantity, fee, money, malzom, serial_boresh, cargah, color "
                                                      "FROM tolid_cloth_malzom"));
    ASSERT_EQ(r.record_count(), 1);
    const QVariantList& row = r.rows().front();
    EXPECT_EQ(db::plain_text(db::decimal::from_variant(row[0])) + u'|' +
                  db::plain_text(db::decimal::from_variant(row[1])) + u'|' +
                  db::plain_text(db::decimal::from_variant(row[2])),
              QStringLiteral("2.5|1000|3001"));
    EXPECT_EQ(row[3].toString().trimmed(), QStringLiteral("P2"));
    EXPECT_EQ(row[4].toLongLong(), 12);
    EXPECT_EQ(row[6].toString().trimmed(), QStringLiteral("آبي"));

    // A product typed by hand is refused on leaving the box.
    w->m_append->click();
    w->part_list->setFocus();
    w->part_list->setEditText(QStringLiteral("نام"));
    w->mdate->setFocus();
    EXPECT_EQ(notices.value(0), text_input::invalid_entry_text);
    notices.clear();
    w->m_cancel->click();

    // The search lists the line and sums it.
    w->SSTab1->setCurrentIndex(sheet_window::search_page);
    w->m_calc->click();
    EXPECT_EQ(w->SSDBGrid1->data_row_count(), 1);
    EXPECT_EQ(w->sum_amount->text(), QStringLiteral("3,001"));
    EXPECT_EQ(w->sum_quantity->text(), QStringLiteral("3"));
    EXPECT_EQ(w->sum_fee->text(), QStringLiteral("0"));
}

// The parts and the batches grow with the company: the opening reads
// neither; a box or cell reads the whole list when it is first opened or a
// text typed into it is checked, so a part and a batch made after the
// opening are offered and taken.
TEST_F(accessories_window_test, the_parts_and_batches_are_read_at_their_first_use_not_at_the_opening) {
    auto w = open();
    for (ui::data_combo* box : {w->part_list, w->part_list1, w->mmalzom1, w->mserial_boresh, w->mserial_boresh1})
        EXPECT_EQ(box->row_count(), 0) << box->objectName().toStdString();

    put_part(QStringLiteral("P7"), QStringLiteral("نام P7"));
    conn().exec(QStringLiteral("UPDATE stock_part SET active_product = 1 WHERE number = 'P7'"));
    conn().exec(QStringLiteral("INSERT INTO tolid_cloth_boresh (serial, company, serial_boresh, part, date, batel) "
                               "VALUES (3, ?, 14, 'P7', '1402/01/03', 0)"),
                {company});
    const qint64 parts = count(QStringLiteral("SELECT count(*) FROM stock_part WHERE active_product = 1"));
    ASSERT_EQ(parts, 11);
    w->part_list1->showPopup();
    w->part_list1->hidePopup();
    EXPECT_EQ(w->part_list1->row_count(), parts);
    EXPECT_GE(w->part_list1->row_of(QStringLiteral("نام P7")), 0);
    w->mserial_boresh->refill();
    EXPECT_EQ(w->mserial_boresh->row_count(), 2);
    EXPECT_GE(w->mserial_boresh->row_of(QStringLiteral("14")), 0);

    // On a window whose lists nobody opened, a name typed into the line's
    // item cell is checked against every part: a part's name fills its
    // code, any other text is refused.
    auto fresh = open();
    fresh->m_append->click();
    type_cell(fresh->SSDBGrid2, 0, accessory_cells::part_name, QStringLiteral("نام P7"));
    EXPECT_TRUE(notices.isEmpty()) << notices.join(u'\n').toStdString();
    EXPECT_EQ(fresh->SSDBGrid2->cell(0, accessory_cells::part), QStringLiteral("P7"));
    type_cell(fresh->SSDBGrid2, 0, accessory_cells::part_name, QStringLiteral("نام P8"));
    QTest::qWait(20);
    EXPECT_EQ(notices.value(0), text_input::invalid_entry_text);
    EXPECT_EQ(fresh->SSDBGrid2->cell(0, accessory_cells::part), QStringLiteral("P7"));
}

TEST_F(accessories_window_test, a_line_over_twelve_digits_is_refused_through_the_window) {
    auto w = open();
    enter_sheet(*w, QStringLiteral("1000000"), QStringLiteral("1000000"));
    w->m_update->click();
    EXPECT_EQ(notices, QStringList{accessories_notice::too_many_digits});
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_cloth_malzom")), 0);
}

// The quantity and the fee of a line take their numeric(15,2) columns'
// largest value, grouped, with its places; one more digit is refused with
// the notice of a value too large for its column. The largest quantity, at
// a fee that keeps the money to its twelve digits, is saved and shown again
// whole.
TEST_F(accessories_window_test, the_line_figures_take_their_columns_largest_value_and_refuse_one_more_digit) {
    auto w = open();
    enter_sheet(*w, QStringLiteral("1"), QStringLiteral("1"));
    const QString largest = QStringLiteral("9,999,999,999,999.99"), longer = QStringLiteral("99,999,999,999,999.99");
    for (int column : {int(accessory_cells::quantity), int(accessory_cells::fee)}) {
        SCOPED_TRACE(column);
        test_support::expect_only_largest_taken(w->SSDBGrid2, 0, column, largest, longer, notices);
    }
    type_cell(w->SSDBGrid2, 0, accessory_cells::fee, QStringLiteral("0.09"));
    notices.clear();
    w->m_update->click();
    EXPECT_TRUE(notices.isEmpty()) << notices.join(u'\n').toStdString();
    EXPECT_EQ(db::decimal::from_variant(conn().scalar(QStringLiteral("SELECT quantity FROM tolid_cloth_malzom"))).to_string(2),
              QStringLiteral("9999999999999.99"));
    w.reset();
    auto again = open();
    ASSERT_EQ(again->SSDBGrid2->data_row_count(), 1);
    EXPECT_EQ(db::decimal::from_text(again->SSDBGrid2->cell(0, accessory_cells::quantity).remove(u',')).to_string(2),
              QStringLiteral("9999999999999.99"));
}

// The fee cell's largest value passes every line check, but the fee is
// stored as a whole number, one digit past its column: the save names the
// fee and the largest whole fee instead of a bare invalid entry, and a fee
// that rounds within the column saves.
TEST_F(accessories_window_test, a_fee_at_the_cells_largest_value_is_refused_naming_the_fee_and_one_that_rounds_within_saves) {
    auto w = open();
    enter_sheet(*w, QStringLiteral("0.01"), QStringLiteral("9,999,999,999,999.99"));
    notices.clear();
    w->m_update->click();
    EXPECT_EQ(notices, QStringList{QStringLiteral(" مقدار 9,999,999,999,999.99 در ستون في از اندازه مجاز بيشتر است ..... "
                                                  "حداكثر 9,999,999,999,999 ")});
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_cloth_malzom")), 0);

    type_cell(w->SSDBGrid2, 0, accessory_cells::fee, QStringLiteral("9,999,999,999,999.49"));
    notices.clear();
    w->m_update->click();
    EXPECT_TRUE(notices.isEmpty()) << notices.join(u'\n').toStdString();
    EXPECT_EQ(db::decimal::from_variant(conn().scalar(QStringLiteral("SELECT fee FROM tolid_cloth_malzom"))).to_string(0),
              QStringLiteral("9999999999999"));
}

TEST_F(accessories_window_test, the_print_button_prints_the_sheet_from_its_tab_and_the_list_from_the_list_tab) {
    start_printing();
    register_accessories_print();
    conn().exec(QStringLiteral("INSERT INTO tolid_cloth_malzom (serial, company, part, malzom, quantity, fee, money, date) "
                               "VALUES (1, ?, 'P1', 'P2', 2.5, 1000, 3001, '1402/03/10'), "
                               "(1, ?, 'P1', 'P3', 4, 10, 40, '1402/03/10'), (2, ?, 'P1', 'P2', 1, 7, 7, '1402/03/11')"),
                {company, company, company});
    auto w = open();
    w->m_first->click();
    using main_window::print::choose_layouts;
    using main_window::print::state_of;
    EXPECT_EQ(choose_layouts(w->objectName(), state_of(*w)), QStringList{accessories_print_layout_name});
    ASSERT_TRUE(main_window::print::show_layout(accessories_print_layout_name, *w));
    report::preview_window* preview = test_support::open_preview();
    ASSERT_NE(preview, nullptr);
    using test_support::printed;
    EXPECT_EQ(printed(preview->document(), QStringLiteral("Label1")), QStringList{accessories_print_title});
    EXPECT_EQ(printed(preview->document(), QStringLiteral("radif")), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(printed(preview->document(), QStringLiteral("sum_quantity")), QStringList{QStringLiteral("7")});
    test_support::close_previews();

    w->SSTab1->setCurrentIndex(sheet_window::search_page);
    w->m_calc->click();
    w->SSTab1->setCurrentIndex(sheet_window::list_page);
    EXPECT_EQ(choose_layouts(w->objectName(), state_of(*w)), QStringList{accessories_list_layout_name});
    ASSERT_TRUE(main_window::print::show_layout(accessories_list_layout_name, *w));
    preview = test_support::open_preview();
    ASSERT_NE(preview, nullptr);
    const report::rendered_document& doc = preview->document();
    EXPECT_EQ(printed(doc, QStringLiteral("Label1")), QStringList{accessories_list_title});
    EXPECT_EQ(printed(doc, QStringLiteral("radif")).size(), 3);
    const QStringList texts = all_texts(doc);
    EXPECT_TRUE(texts.contains(QStringLiteral("3,048"))) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("جمع صفحه")));
    EXPECT_TRUE(texts.contains(QStringLiteral("جمع گزارش")));
    stop_printing();
}

}  // namespace
