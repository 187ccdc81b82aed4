/*
 * Runs the routing window itself, with typed cells, clicks and focus changes, against a test
 * database, and checks what the user sees next to what is stored. The fixture seeds the masters
 * and two machine types, opens the window on the last sheet, and records notices and questions
 * instead of showing them; scanner, file chooser and printer of the picture tab are replaced
 * through its services. Tests that need existing sheets write them before opening the window, and
 * a later change made by SQL plays the part of another workstation.
 */
#include "garment/garment_fixture.h"
#include "garment/routing_rig.h"
#include "production/window_fixture.h"
#include "production/window_typing.h"
#include "support/fake_scanner.h"

#include "garment/routing/routing_print.h"
#include "garment/routing/tolid_cloth_dokht_riz.h"
#include "garment/sheet/sheet_page.h"
#include "main_window/print/print_dispatch.h"
#include "platform/imaging/image_view.h"
#include "platform/imaging/imaging_texts.h"
#include "platform/ui/data_combo.h"
#include "platform/ui/date_box.h"
#include "platform/db/decimal_text.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

using namespace garment;

namespace {

using test_support::fake_scanner;

// A small page of one colour, so that a single pixel is enough to tell which page is shown.
QImage page_image(QRgb colour) { return test_support::filled_image(40, 30, colour); }

class routing_window_test : public production_window_test {
protected:
    // The base fixture is set up first, as the inserts need its connection and company. The two
    // machine types cover both outcomes of the rate lookup: one has the number 1200, the other an
    // empty number that must not touch a line's rate.
    void SetUp() override {
        production_window_test::SetUp();
        put_garment_masters(conn(), company);
        conn().exec(QStringLiteral("INSERT INTO list_group (code, company, radif, explain, number) VALUES (88, ?, '1', ?, ?)"),
                    {company, QStringLiteral("راسته"), QStringLiteral("1200")});
        conn().exec(QStringLiteral("INSERT INTO list_group (code, company, radif, explain, number) VALUES (88, ?, '2', ?, '')"),
                    {company, QStringLiteral("دكمه")});
    }
    // Builds the window on the test connection with the recording prompts and shows it; focus and
    // visibility checks need a window that is on screen. The caller owns it, and some tests open a
    // second one to see what was really stored.
    std::unique_ptr<tolid_cloth_dokht_riz> open() {
        return shown(std::make_unique<tolid_cloth_dokht_riz>(&conn(), prompts()));
    }
    void put_sheets(int n) {
        for (int i = 1; i <= n; ++i) {
            routing_screen s = routing_sheet_of({1, 2});
            s.lines[0][routing_cells::attach] = QStringLiteral("برگه %1").arg(i);
            write_routing_sheet(conn(), s, i, company);
        }
    }
    // value() gives an empty text where a row is shorter than the column asked for, so short rows
    // do not stop the test.
    QStringList column_of(const ui::item_grid* grid, int column) {
        QStringList out;
        for (const QStringList& r : grid->data_rows())
            out << r.value(column);
        return out;
    }
};

TEST_F(routing_window_test, a_new_sheet_is_typed_its_lines_balanced_and_priced_and_saved_on_an_empty_company) {
    auto w = open();
    // With no sheet stored, the window opens on serial 0 with a multiplier of 30, and the product
    // list stays disabled until a new sheet is begun.
    EXPECT_EQ(w->mserial->text(), QStringLiteral("0"));
    EXPECT_EQ(w->second->text(), QStringLiteral("30"));
    EXPECT_FALSE(w->part_list->isEnabled());
    EXPECT_TRUE(w->mdate->isEnabled());
    EXPECT_FALSE(w->m_delete->isEnabled());
    w->m_append->click();
    EXPECT_TRUE(w->part_list->hasFocus());
    // A new sheet offers no operation yet.
    EXPECT_TRUE(w->offered_operations().isEmpty());
    test_typing::choose(w->part_list, QStringLiteral("نام P2"));
    EXPECT_EQ(w->mpart_code->text(), QStringLiteral("P2"));

    ui::item_grid* g = w->SSDBGrid2;
    test_support::type_cell(g, 0, routing_cells::radif, QStringLiteral("1"));
    test_support::type_cell(g, 0, routing_cells::dokht, QStringLiteral("دوخت يقه"));
    // Typing the machine type fetches its rate, and typing the time works out the count: 45 / 30 =
    // 1.5. Both happen on leaving the cell, before anything is saved.
    test_support::type_cell(g, 0, routing_cells::machine, QStringLiteral("راسته"));
    EXPECT_EQ(g->cell(0, routing_cells::money), QStringLiteral("1200"));
    test_support::type_cell(g, 0, routing_cells::second, QStringLiteral("45"));
    EXPECT_EQ(g->cell(0, routing_cells::line2), QStringLiteral("1.5"));
    test_support::type_cell(g, 1, routing_cells::radif, QStringLiteral("2"));
    // The rate of 500 is typed before the machine type, so that a lookup wrongly clearing it would
    // be seen.
    test_support::type_cell(g, 1, routing_cells::money, QStringLiteral("500"));
    // A type whose entry has no number leaves the line's rate as it was.
    test_support::type_cell(g, 1, routing_cells::machine, QStringLiteral("دكمه"));
    EXPECT_EQ(g->cell(1, routing_cells::money), QStringLiteral("500"));
    test_support::type_cell(g, 1, routing_cells::second, QStringLiteral("40"));
    EXPECT_EQ(g->cell(1, routing_cells::line2), QStringLiteral("1.333"));
    // A stored type no longer in the list leaves the rate.
    g->set_cell(1, routing_cells::machine, QStringLiteral("قديمي"));
    w->take_machine_rate(1);
    EXPECT_EQ(g->cell(1, routing_cells::money), QStringLiteral("500"));
    // Time 0 leaves the count; so does a multiplier of 0.
    test_support::type_cell(g, 2, routing_cells::radif, QStringLiteral("3"));
    // The count of 7 goes in before the time, so the checks can tell "left alone" from "worked
    // out": 90 over the usual 30 would have given 3.
    test_support::type_cell(g, 2, routing_cells::line2, QStringLiteral("7"));
    test_support::type_cell(g, 2, routing_cells::second, QStringLiteral("0"));
    EXPECT_EQ(g->cell(2, routing_cells::line2), QStringLiteral("7"));
    w->second->setText(QStringLiteral("0"));
    test_support::type_cell(g, 2, routing_cells::second, QStringLiteral("90"));
    EXPECT_EQ(g->cell(2, routing_cells::line2), QStringLiteral("7"));
    w->second->setText(QStringLiteral("30"));

    w->m_update->click();
    ASSERT_EQ(short_notices.last(), browse::saved_notice) << notices.join(u'|').toStdString();
    EXPECT_EQ(w->mserial->text(), QStringLiteral("1"));
    // The grid showed 1.333 for 40 / 30; the column keeps two places, hence 1.33.
    EXPECT_EQ(db::decimal::from_variant(conn().scalar(QStringLiteral("SELECT line2 FROM tolid_cloth_dokht_riz WHERE radif = 2"))),
              db::decimal::from_text(u"1.33"));
    EXPECT_EQ(text(QStringLiteral("SELECT part FROM tolid_cloth_dokht_riz WHERE radif = 1")).trimmed(), QStringLiteral("P2"));
    // 45 + 40 + 90 = 175: the third line's time counts although its balanced count was never
    // worked out.
    EXPECT_EQ(w->sum_time->text(), QStringLiteral("175"));
    // The saved sheet offers its own operations.
    EXPECT_TRUE(w->offered_operations().contains(QStringLiteral("دوخت يقه")));
}

TEST_F(routing_window_test, f9_narrows_the_open_machine_list_to_the_types_holding_the_typed_text) {
    put_sheets(1);
    auto w = open();
    // The machine list exists as an editor inside the cell, so it has to be opened there first; a
    // null result ends the test before the list is used.
    ui::data_combo* list = open_cell_list(w->SSDBGrid2, 0, routing_cells::machine);
    ASSERT_NE(list, nullptr);
    list->refill();
    EXPECT_EQ(list->row_count(), 2);
    // The typed text is the tail of "دكمه" and not its beginning, so the match is made anywhere in
    // the name. The next refill brings both types back, which shows that the narrowing does not
    // last.
    list->setEditText(QStringLiteral("كمه"));
    QTest::keyClick(list, Qt::Key_F9);
    EXPECT_EQ(list->row_count(), 1);
    list->refill();
    EXPECT_EQ(list->row_count(), 2);
}

// One window goes through the refusals in turn: each gap is filled and the save tried again, so
// the next notice also shows that the earlier check is now passed and that product comes before
// lines, and lines before their numbers.
TEST_F(routing_window_test, the_save_refuses_in_order_and_nothing_is_written) {
    auto w = open();
    w->m_append->click();
    w->m_update->click();
    EXPECT_EQ(notices.last(), routing_notice::no_product);
    test_typing::choose(w->part_list, QStringLiteral("نام P1"));
    w->m_update->click();
    EXPECT_EQ(notices.last(), routing_notice::no_lines);
    test_support::type_cell(w->SSDBGrid2, 0, routing_cells::radif, QStringLiteral("5"));
    test_support::type_cell(w->SSDBGrid2, 1, routing_cells::dokht, QStringLiteral("بي شماره"));
    w->m_update->click();
    EXPECT_EQ(notices.last(), QStringLiteral("خطا در خط 2\r") + routing_notice::no_radif);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_cloth_dokht_riz")), 0);
    // After three refusals the sheet still counts as new, so the user can go on and save it.
    EXPECT_TRUE(w->new_sheet());
}

TEST_F(routing_window_test, copying_sheet_three_appends_its_lines_after_those_in_the_grid) {
    put_sheets(2);
    // Sheet 3 is written out of order, so the copied lines must come sorted, 10, 20, 30, after the
    // 1 and 2 already in the grid.
    write_routing_sheet(conn(), routing_sheet_of({30, 10, 20}), 3, company);
    auto w = open();
    w->controller().show(1);
    ASSERT_EQ(w->SSDBGrid2->data_row_count(), 2);
    w->SSCommand3->click();
    ASSERT_TRUE(w->Text1->isVisible());
    test_typing::type(w->Text1, QStringLiteral("3"));
    // Leaving the number box is what starts the copy: moving the focus to the grid reads the typed
    // 3, appends the lines and hides the box again.
    w->SSDBGrid2->setFocus();
    EXPECT_FALSE(w->Text1->isVisible());
    EXPECT_EQ(column_of(w->SSDBGrid2, routing_cells::radif),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("10"), QStringLiteral("20"),
                           QStringLiteral("30")}));
    // A number that names no sheet adds nothing; nothing is stored by a copy.
    w->SSCommand3->click();
    w->Text1->setText(QStringLiteral("99"));
    w->SSDBGrid2->setFocus();
    EXPECT_EQ(w->SSDBGrid2->data_row_count(), 5);
    // The grid holds five lines by now, but sheet 1 still has its two stored rows, since a copy
    // changes the grid and waits for a save.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_cloth_dokht_riz WHERE serial = 1")), 2);
}

TEST_F(routing_window_test, deleting_sheet_four_of_six_shows_the_former_five_as_four) {
    put_sheets(6);
    auto w = open();
    // The window opens on the last sheet. Sheet 4 has to be shown before the delete, which acts on
    // the sheet in view.
    EXPECT_EQ(w->mserial->text(), QStringLiteral("6"));
    w->controller().show(4);
    w->m_delete->click();
    EXPECT_EQ(questions.last(), browse::delete_question);
    EXPECT_EQ(w->mserial->text(), QStringLiteral("4"));
    // The remark written for sheet 5 now stands under serial 4, so the later sheets moved down by
    // one and the window shows the one that followed.
    EXPECT_EQ(w->SSDBGrid2->cell(0, routing_cells::attach), QStringLiteral("برگه 5"));
    EXPECT_EQ(short_notices.last(), browse::deleted_notice);
    EXPECT_EQ(production_log_rows(conn(), company).last(), QStringLiteral("حذف|") + routing_log_text + u'4');
    // A final sheet is not deleted.
    conn().exec(QStringLiteral("UPDATE tolid_cloth_dokht_riz SET final = 1 WHERE serial = 2"));
    // The sheet is shown after the flag was set, so the window has loaded it as final. The largest
    // serial stays 5 because the delete is refused.
    w->controller().show(2);
    w->m_delete->click();
    EXPECT_EQ(notices.last(), final_delete_notice);
    EXPECT_EQ(count(QStringLiteral("SELECT max(serial) FROM tolid_cloth_dokht_riz")), 5);
}

TEST_F(routing_window_test, the_search_lists_the_lines_with_their_three_sums) {
    put_sheets(2);
    auto w = open();
    // Each of the two sheets has two lines of time 30, so all four match. The sums are 4 × 1 × 100
    // = 400 for the amount, 4 × 30 = 120 for the time and 4 × 1 = 4 for the count, shown with one
    // decimal place.
    w->msecond1->setText(QStringLiteral("30"));
    w->m_calc->click();
    EXPECT_EQ(w->SSDBGrid1->data_row_count(), 4);
    EXPECT_EQ(w->sum_money1->text(), QStringLiteral("400.0"));
    EXPECT_EQ(w->sum_time1->text(), QStringLiteral("120.0"));
    EXPECT_EQ(w->sum_khat1->text(), QStringLiteral("4.0"));
    w->mbatel2->setChecked(true);
    // Undo empties the result grid and the time filter but leaves the void box as the user set it.
    w->m_undo->click();
    EXPECT_EQ(w->SSDBGrid1->data_row_count(), 0);
    EXPECT_TRUE(w->msecond1->text().isEmpty());
    EXPECT_TRUE(w->mbatel2->isChecked());
}

TEST_F(routing_window_test, the_printed_sheet_lists_its_stored_lines_by_number_with_the_totals_under_the_last) {
    // Printing has to be started and the layout registered before show_layout can find it by name;
    // stop_printing at the end is the counterpart.
    start_printing();
    register_routing_print();
    routing_screen s = routing_sheet_of({10, 2, 3});
    s.lines[0][routing_cells::second] = QStringLiteral("40");
    s.lines[0][routing_cells::line2] = QStringLiteral("1.33");
    write_routing_sheet(conn(), s, 1, company);
    auto w = open();
    // Typed and not saved: printed as stored.
    w->SSDBGrid2->set_cell(0, routing_cells::dokht, QStringLiteral("تايپ شده"));
    // What the main window's print button runs for this window.
    ASSERT_TRUE(main_window::print::show_layout(routing_print_layout_name, *w));
    report::preview_window* preview = test_support::open_preview();
    ASSERT_NE(preview, nullptr);
    const report::rendered_document& doc = preview->document();
    using test_support::printed;
    // "radif" is a running number on the paper, 1 to 3, while "riz" carries the lines' own numbers
    // 2, 3, 10 in ascending order.
    EXPECT_EQ(printed(doc, QStringLiteral("radif")), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(printed(doc, QStringLiteral("riz")), (QStringList{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("10")}));
    EXPECT_EQ(printed(doc, QStringLiteral("dokht")).first(), QStringLiteral("عمليات 2"));
    // 40 + 30 + 30 = 100, and 1.33 + 1 + 1 = 3.33 below. Lists of one item show that the totals
    // are printed once and not after each line.
    EXPECT_EQ(printed(doc, QStringLiteral("sum_second")), QStringList{QStringLiteral("100")});
    EXPECT_EQ(printed(doc, QStringLiteral("sum_line2")), QStringList{QStringLiteral("3.33")});
    EXPECT_EQ(printed(doc, QStringLiteral("MSERIAL")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(printed(doc, QStringLiteral("mpart_name")), QStringList{QStringLiteral("نام P1")});
    EXPECT_EQ(printed(doc, QStringLiteral("Label1")), QStringList{routing_print_title});
    stop_printing();
}

TEST_F(routing_window_test, the_picture_tab_keeps_one_page_per_sheet_from_the_scanner_or_a_file) {
    put_sheets(2);
    auto w = open();
    sheet_picture_tab* tab = w->picture_tab;
    int prints = 0;
    tab->services.print = [&](const QImage&, QWidget*) {
        ++prints;
        return imaging::print_outcome::printed;
    };
    bool reachable = false;
    tab->services.scan_source = [&] { return std::make_unique<fake_scanner>(reachable, page_image(qRgb(200, 0, 0))); };
    QString chosen;
    tab->services.choose_path = [&](QWidget*) { return chosen; };

    w->SSTab1->setCurrentIndex(sheet_window::picture_page);
    // The window opened on sheet 2, the last one, and no page is stored for it yet.
    EXPECT_FALSE(tab->ImgEdit1->has_image());
    tab->mscanner->click();
    EXPECT_EQ(short_notices.last(), imaging::no_scanner_notice);
    reachable = true;
    tab->mscanner->click();
    ASSERT_TRUE(tab->ImgEdit1->has_image());
    // The scanned red page is stored first. The blue page from the file replaces it further down,
    // which is why one row for sheet 2 is expected there.
    tab->picture_save->click();
    EXPECT_EQ(questions.last(), page_store_question);
    EXPECT_EQ(short_notices.last(), browse::saved_notice);

    // A file: none chosen, one that is no picture, then a picture.
    tab->mview->click();
    EXPECT_EQ(short_notices.last(), no_file_notice);
    const QString not_a_picture = folder() + QStringLiteral("/note.png");
    QFile f(not_a_picture);
    // The name ends in .png but the content is plain text, so the refusal comes from trying to
    // read the picture and not from its name. The file is closed first so that the text is on disk
    // when the window reads it.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
    f.close();
    chosen = not_a_picture;
    tab->mfind->click();
    tab->mview->click();
    EXPECT_EQ(short_notices.last(), unreadable_file_notice);
    const QString picture = folder() + QStringLiteral("/page.tif");
    ASSERT_TRUE(page_image(qRgb(0, 0, 200)).save(picture, "TIFF"));
    chosen = picture;
    // Choosing and loading are two steps: mfind takes the path from the chooser, and mview reads
    // the file at that path.
    tab->mfind->click();
    tab->mview->click();
    ASSERT_TRUE(tab->ImgEdit1->has_image());
    EXPECT_EQ(tab->ImgEdit1->image().pixel(0, 0), qRgb(0, 0, 200));
    tab->picture_save->click();
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM pictures WHERE no_sanad = 51 AND sanad = 2 AND radif = 0")), 1);
    // The user's file is left as it was.
    EXPECT_TRUE(QFile::exists(picture));

    // Stored as an uncompressed bitmap with an 8-bit palette.
    const QByteArray bytes = read_sheet_page(conn(), routing_kind(), 2, company);
    // The size check comes first because bytes 28 and 30 of the bitmap header are read next. They
    // are the low bytes of the bits per pixel and of the compression field, where 0 means
    // uncompressed.
    ASSERT_GT(bytes.size(), 34);
    EXPECT_TRUE(bytes.startsWith("BM"));
    EXPECT_EQ(quint8(bytes[28]), 8);
    EXPECT_EQ(quint8(bytes[30]), 0);

    // Another sheet shows its own (no) page; back on sheet 2 its page.
    w->SSTab1->setCurrentIndex(sheet_window::sheet_page);
    w->controller().show(1);
    w->SSTab1->setCurrentIndex(sheet_window::picture_page);
    EXPECT_FALSE(tab->ImgEdit1->has_image());
    w->SSTab1->setCurrentIndex(sheet_window::sheet_page);
    w->controller().show(2);
    w->SSTab1->setCurrentIndex(sheet_window::picture_page);
    ASSERT_TRUE(tab->ImgEdit1->has_image());
    // A blue of 200 shows that the file's page came back, not the red scan, and that the colour
    // outlived the conversion to a palette.
    EXPECT_EQ(qBlue(tab->ImgEdit1->image().pixel(0, 0)), 200);

    tab->mzoom->click();
    EXPECT_EQ(tab->ImgEdit1->current_fit(), imaging::fit::best_fit);
    // The print question is answered no the first time and yes the second, so the counter stays at
    // 0 and then reaches 1.
    answers = {false, true};
    tab->mprint->click();
    EXPECT_EQ(prints, 0);
    tab->mprint->click();
    EXPECT_EQ(prints, 1);
    // Clearing empties the view and leaves the database alone: the page of sheet 2 is the one row
    // still counted at the end.
    tab->mclear->click();
    EXPECT_FALSE(tab->ImgEdit1->has_image());

    // A final sheet takes no page, whatever is shown.
    conn().exec(QStringLiteral("UPDATE tolid_cloth_dokht_riz SET final = 1 WHERE serial = 1"));
    w->SSTab1->setCurrentIndex(sheet_window::sheet_page);
    w->controller().show(1);
    w->SSTab1->setCurrentIndex(sheet_window::picture_page);
    // Scanning onto a final sheet is allowed, since it changes the view only; the refusal comes
    // when the page is to be stored.
    tab->mscanner->click();
    tab->picture_save->click();
    EXPECT_EQ(notices.last(), page_final_notice);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM pictures WHERE no_sanad = 51")), 1);
}

// The window loaded the sheet while it was still open for changes, so the refusal must come from
// asking the database again at the moment of storing, not from what the window remembers.
TEST_F(routing_window_test, a_sheet_finalised_meanwhile_is_refused_before_the_overwrite_question) {
    put_sheets(1);
    auto w = open();
    sheet_picture_tab* tab = w->picture_tab;
    tab->services.scan_source = [] { return std::make_unique<fake_scanner>(true, page_image(qRgb(200, 0, 0))); };
    w->SSTab1->setCurrentIndex(sheet_window::picture_page);
    tab->mscanner->click();
    ASSERT_TRUE(tab->ImgEdit1->has_image());
    // Another workstation finalises the shown sheet.
    conn().exec(QStringLiteral("UPDATE tolid_cloth_dokht_riz SET final = 1 WHERE serial = 1"));
    // The number of questions is taken just before the click, so an equal number afterwards means
    // the user was not asked about a page that could not be stored anyway.
    const auto asked = questions.size();
    tab->picture_save->click();
    EXPECT_EQ(questions.size(), asked);
    EXPECT_EQ(notices.last(), page_final_notice);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM pictures WHERE no_sanad = 51")), 0);
}

TEST_F(routing_window_test, without_the_right_to_change_sheets_no_page_is_stored) {
    put_sheets(1);
    // The right is taken away before the window opens, so that the buttons come up disabled from
    // the start.
    startup::login_state_mut().right_tolid_updateable = false;
    auto w = open();
    for (QPushButton* b : {w->m_append, w->m_update, w->m_delete, w->picture_tab->picture_save})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    w->SSTab1->setCurrentIndex(sheet_window::picture_page);
    // A page is put in the view and store() is called directly, past the disabled button. With an
    // image present, an empty view cannot be the reason for the refusal: store() must check the
    // right itself, and before it asks anything.
    w->picture_tab->ImgEdit1->show_image(page_image(qRgb(1, 2, 3)));
    w->picture_tab->store();
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM pictures")), 0);
    EXPECT_TRUE(questions.isEmpty());
}

}  // namespace

namespace {

// Each figure of a line (the count of a bigint column; the balanced count,
// the time, the rate of numeric columns) takes its column's largest value
// with its places and grouping, saves it and shows it again whole; one more
// digit is refused with the notice of a value too large for its column. The
// sheet's time is 0, so that the balanced count stays as typed.
TEST_F(routing_window_test, each_line_figure_takes_its_columns_largest_value_and_refuses_one_more_digit) {
    auto w = open();
    w->m_append->click();
    test_typing::choose(w->part_list, QStringLiteral("نام P2"));
    w->second->setText(QStringLiteral("0"));
    ui::item_grid* g = w->SSDBGrid2;
    // The operation and the line number make this a complete line; without the number the save
    // further down would be refused.
    test_support::type_cell(g, 0, routing_cells::dokht, QStringLiteral("دوخت يقه"));
    const QString figure = QStringLiteral("99,999,999.99");
    test_support::type_cell(g, 0, routing_cells::radif, QStringLiteral("1"));
    // For each cell: the largest value as typed with grouping, the same with one more digit, and
    // the plain form expected from the database. The bigint limit is 2^63 - 1; the numeric columns
    // take eight digits before the point and two after.
    const struct {
        int column;
        QString largest, longer, stored;
    } cells[] = {
        {routing_cells::line1, QStringLiteral("9,223,372,036,854,775,807"), QStringLiteral("92,233,720,368,547,758,070"),
         QStringLiteral("9223372036854775807")},
        {routing_cells::line2, figure, QStringLiteral("999,999,999.99"), QStringLiteral("99999999.99")},
        {routing_cells::second, figure, QStringLiteral("999,999,999.99"), QStringLiteral("99999999.99")},
        {routing_cells::money, figure, QStringLiteral("999,999,999.99"), QStringLiteral("99999999.99")},
    };
    for (const auto& c : cells) {
        SCOPED_TRACE(c.column);
        test_support::expect_only_largest_taken(g, 0, c.column, c.largest, c.longer, notices);
    }
    // The refused entries above have left their notices behind. They are cleared so that the list
    // after the save can be compared as a whole and must hold the saved notice alone.
    clear();
    w->m_update->click();
    ASSERT_EQ(short_notices, QStringList{browse::saved_notice}) << notices.join(u'|').toStdString();
    // The names must stay in the order of `cells`, as both are read with the same index. The query
    // needs no WHERE because the table holds just this one line.
    const char* const columns[] = {"line1", "line2", "second", "money"};
    for (std::size_t i = 0; i < std::size(cells); ++i) {
        SCOPED_TRACE(columns[i]);
        EXPECT_EQ(db::plain_text(db::decimal::from_variant(conn().scalar(QStringLiteral("SELECT ") +
                                                                      QString::fromLatin1(columns[i]) +
                                                                      QStringLiteral(" FROM tolid_cloth_dokht_riz")))),
                  cells[i].stored);
    }
    // A second window loads the sheet from the database, so its cells show stored values and not
    // the text typed in the first. Reading them as decimals removes the grouping before the
    // comparison.
    auto again = open();
    ASSERT_EQ(again->SSDBGrid2->data_row_count(), 1);
    for (const auto& c : cells)
        EXPECT_EQ(db::plain_text(db::read_decimal(again->SSDBGrid2->cell(0, c.column))), c.stored)
            << c.column;
}

}  // namespace
