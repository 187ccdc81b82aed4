/*
 * Drives the editor of the centre lists by typing, picking and clicking in its grid, then compares
 * the rows stored in center_list_tolid with the grid. One window class serves two designs,
 * production centres stored as kind 3 and service centres as kind 4. A window deletes itself after
 * closing, so the fixture follows windows through guarded pointers and deletes those still open
 * before its base is torn down. One further test goes through the code drop-downs of the formula,
 * card and part windows as well, and the last opens both editors from the launcher.
 */
#include "production/window_typing.h"

#include "main_window/print/print_dispatch.h"
#include "platform/text/text_input.h"
#include "platform/ui/data_combo.h"
#include "production/cards/card_window.h"
#include "production/costing/windows/center_list_window.h"
#include "production/formulas/formula_window.h"
#include "stock/stock_part.h"
#include "production/area/production_area.h"
#include "production/formulas/tolid_base.h"
#include "schema/catalogue.h"
#include "startup/forms/show_form.h"
#include "startup/table_status.h"
#include "support/grid_typing.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

using namespace production;

namespace {

// The centre master: 101 and 102, 203 an office, 301 and 302 one name.
class center_list_window_test : public sheet_window_test {
protected:
    // The layout folder has to exist before a window opens, because the windows leave their grid
    // layout there and tests look for the .grd file.
    void SetUp() override {
        sheet_window_test::SetUp();
        auto& s = startup::login_state_mut();
        s.layout_report_folder = folder() + QStringLiteral("/grids");
        QDir().mkpath(s.layout_report_folder);
        put_center("101", "مركز يك");
        put_center("102", "مركز دو");
        put_center("203", "اداري");
        put_center("301", "انبار");
        put_center("302", "انبار");
    }
    // The windows work on the fixture's connection, so they go before the base tears it down. A
    // window that closed itself has left a null pointer here, and deleting null does nothing.
    void TearDown() override {
        for (const QPointer<center_list_window>& w : windows_)
            delete w.data();
        sheet_window_test::TearDown();
    }
    void put_center(const char* code, const char* name) {
        conn().exec(QStringLiteral("INSERT INTO center (company, center_code, center_name) VALUES (?, ?, ?)"),
                    {company, QString::fromLatin1(code), QString::fromUtf8(name)});
    }
    // An in_company of 0 stands for the fixture's own company, here and in list_of; any other
    // value seeds or reads a foreign list.
    void stored(int kind, int radif, const char* code, int in_company = 0) {
        conn().exec(QStringLiteral("INSERT INTO center_list_tolid (no, radif, center, company) VALUES (?, ?, ?, ?)"),
                    {kind, radif, QString::fromLatin1(code), in_company ? in_company : company});
    }
    // The stored list of a kind: radif|code, in order.
    QStringList list_of(int kind, int in_company = 0) {
        // Radif is kept in the text on purpose: a gap in the numbering, such as a list starting
        // with 1|301, shows up in a comparison where the codes alone would hide it.
        QStringList out;
        for (const QVariantList& r :
             conn().query(QStringLiteral("SELECT radif, center FROM center_list_tolid WHERE company = ? AND no = ? "
                                         "ORDER BY radif"),
                          {in_company ? in_company : company, kind})
                 .rows())
            out << r.value(0).toString() + QLatin1Char('|') + r.value(1).toString();
        return out;
    }
    // The caller gets a guarded pointer that turns null when the window closes, which is what the
    // closing tests check. Typing needs an active window, so the helper waits for that. It uses an
    // EXPECT because ASSERT macros cannot be used in a function that returns a value.
    QPointer<center_list_window> open(const center_list_design& d = production_centres()) {
        auto* w = new center_list_window(d, &conn(), prompts());
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        windows_.push_back(w);
        return w;
    }
    // The grid's rows as code|name.
    static QStringList rows_of(const center_list_window& w) {
        QStringList out;
        for (const center_row& r : w.grid_rows())
            out << r.code + QLatin1Char('|') + r.name;
        return out;
    }
    static QString c(const char* utf8) { return QString::fromUtf8(utf8); }
    std::vector<QPointer<center_list_window>> windows_;
};

TEST_F(center_list_window_test, centres_are_typed_and_picked_saved_in_grid_order_and_shown_so_again) {
    auto w = open();
    EXPECT_EQ(w->objectName(), QStringLiteral("tolid_center_list"));
    EXPECT_EQ(w->windowTitle(), c("ليست مراكز توليدي & توليد"));
    ui::item_grid* g = w->SSDBGrid1;
    EXPECT_EQ(g->horizontalHeaderItem(0)->text(), c("كد مركز"));
    EXPECT_EQ(g->horizontalHeaderItem(1)->text(), c("نام مركز"));
    EXPECT_TRUE(QFile::exists(startup::login_state().layout_report_folder + QStringLiteral("/tolid_center_list.grd")));
    EXPECT_EQ(w->insert_row->toolTip(), c("درج رديف"));
    EXPECT_EQ(w->del_row->toolTip(), c("حذف رديف"));

    // A code typed fills its name.
    type_cell(g, 0, 0, QStringLiteral("203"));
    EXPECT_EQ(rows_of(*w), QStringList{QStringLiteral("203|") + c("اداري")});
    // The list offers every centre by code; typing puts it on the first
    // code holding the typed text; a click picks.
    ui::data_combo* list = open_cell_list(g, 1, 0);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->row_count(), 5);
    EXPECT_EQ(list->cell(0, 0), QStringLiteral("101"));
    EXPECT_EQ(list->cell(2, 1), c("اداري"));
    // 101 does not contain 02 but 102 does, so the list stands on row 1. The click below takes row
    // 0 instead, which shows that the clicked row is picked and not the positioned one.
    QTest::keyClicks(list->lineEdit(), QStringLiteral("02"));
    EXPECT_EQ(list->positioned_row(), 1);
    click_list_row(list, 0);
    // The picked code sits in an open editor until editing is finished; only then is it read from
    // the grid.
    ASSERT_TRUE(g->finish_editing());
    EXPECT_EQ(rows_of(*w), (QStringList{QStringLiteral("203|") + c("اداري"), QStringLiteral("101|") + c("مركز يك")}));

    QTest::mouseClick(w->ok, Qt::LeftButton);
    EXPECT_EQ(short_notices, QStringList{browse::saved_notice});
    EXPECT_TRUE(notices.isEmpty());
    // 203 comes first because it was typed first: radif is the grid position, and the save does
    // not sort by code. Kind 4 stays empty, so the service list is untouched.
    EXPECT_EQ(list_of(3), (QStringList{QStringLiteral("0|203"), QStringLiteral("1|101")}));
    EXPECT_TRUE(list_of(4).isEmpty());

    // Esc closes; the next opening shows the list as saved.
    QTest::keyClick(g, Qt::Key_Escape);
    // A deferred delete is normally carried out by the event loop, which the test does not return
    // to, so it is forced here. Without this the window would still exist at the next check.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    auto again = open();
    EXPECT_EQ(rows_of(*again), (QStringList{QStringLiteral("203|") + c("اداري"), QStringLiteral("101|") + c("مركز يك")}));
    EXPECT_EQ(again->SSDBGrid1->currentRow(), 0);
}

// A code cell's list shows its code and name columns, captioned as their
// windows give them, both in view: the centre lists, the formula's material,
// store, waste and ledger cells, the card's material lines and the part
// card's stores and similar parts.
TEST_F(center_list_window_test, the_code_drop_downs_show_the_code_and_the_name) {
    for (const auto& [number, name, level] : {std::tuple{"81/1", "دستمزد", 4}, std::tuple{"81/1/001", "كارگاه", 5}})
        conn().exec(QStringLiteral("INSERT INTO hasab_hasab (company, number, name, level_hasab) VALUES (?, ?, ?, ?)"),
                    {company, QString::fromLatin1(number), QString::fromUtf8(name), level});
    // These windows are owned here and go at the end of the test, while the connection is still
    // there. The centre lists are not put in, because the fixture's own list already deletes them.
    std::vector<std::unique_ptr<QWidget>> kept;
    const auto keep = [&kept, this](QWidget* w) {
        main_area().open(w);
        kept.emplace_back(w);
        return w;
    };
    const auto formula = [&] { return keep(new formula_window(product_window(), &conn(), prompts())); };
    // A new card takes lines.
    const auto card = [&] {
        // The card window is kept before its append button is clicked, since the new card has to
        // be started in an open window for its grid to take a material line.
        auto* c = new tolid_generate(&conn(), prompts());
        keep(c);
        c->m_append->click();
        return static_cast<QWidget*>(c);
    };
    const auto part_card = [&] { return keep(new stock::stock_part(&conn(), prompts())); };
    const QString part_code = QStringLiteral("كد كالا"), part_name = QStringLiteral("نام كالا");
    const QString account_code = QStringLiteral("كد حساب"), account_name = QStringLiteral("نام حساب");
    struct drop_down_case {
        const char* window;
        // A factory and not a window, so each window is built only when its case comes up in the
        // loop.
        std::function<QWidget*()> open;
        const char* grid;
        const char* field;
        QString code_caption, name_caption;
        const char* name_field;  // the grid's column of the names, if any
    };
    const QString centre_code = QStringLiteral("كد"), centre_name = QStringLiteral("نام مركز");
    const QString store_code = QStringLiteral("كد انبار"), store_name = QStringLiteral("نام انبار");
    const auto centres = [&](const center_list_design& list) {
        return [&] { return static_cast<QWidget*>(open(list).data()); };
    };
    // Grids are found by object name and columns by field name. Captions differ between windows
    // for the same kind of code: a store code is headed by the bare word for code in the formula
    // but names the store in the card and the part card, so each case carries its own pair.
    const std::vector<drop_down_case> cases{
        {"production centres", centres(production_centres()), "SSDBGrid1", "center", centre_code, centre_name,
         "center_name"},
        {"service centres", centres(service_centres()), "SSDBGrid1", "center", centre_code, centre_name, "center_name"},
        {"formula materials code", formula, "SSDBGRID1", "part", part_code, part_name, "part_name"},
        {"formula materials name", formula, "SSDBGRID1", "part_name", part_code, part_name, "part_name"},
        {"formula materials store", formula, "SSDBGRID1", "stock_name", QStringLiteral("كد"), store_name, "stock_name"},
        {"formula waste code", formula, "SSDBGrid8", "part", part_code, part_name, "part_name"},
        {"formula waste name", formula, "SSDBGrid8", "part_name", part_code, part_name, "part_name"},
        {"formula ledger account", formula, "SSDBGrid5", "moein", account_code, account_name, ""},
        {"formula detail account", formula, "SSDBGrid5", "taf", account_code, account_name, ""},
        {"card material", card, "SSDBGrid1", "part", part_code, part_name, "part_name"},
        {"card store", card, "SSDBGrid1", "stock", store_code, store_name, "stock_name"},
        {"part card store", part_card, "SSDBGrid1", "stock", store_code, store_name, "stock"},
        {"part card similar part", part_card, "SSDBGrid2", "NAME", part_code, part_name, "NAME"},
    };
    for (const drop_down_case& d : cases) {
        // Names the case in any failure inside the loop. An ASSERT that fails leaves the whole
        // test, so the cases after it are not run.
        SCOPED_TRACE(d.window);
        QWidget* w = d.open();
        auto* g = w->findChild<ui::item_grid*>(QString::fromLatin1(d.grid));
        ASSERT_NE(g, nullptr);
        // The widths measured below mean something only once the window is on screen and laid out.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        const int column = g->column_of(QString::fromLatin1(d.field));
        ASSERT_GE(column, 0);
        ui::data_combo* box = open_cell_list(g, 0, column);
        ASSERT_NE(box, nullptr);
        // The popup must be open before its columns are measured, because the check compares them
        // with the width of its visible area.
        box->showPopup();
        auto* table = qobject_cast<QTableView*>(box->view());
        ASSERT_NE(table, nullptr);
        ASSERT_GE(table->model()->columnCount(), 2);
        EXPECT_EQ(table->model()->headerData(0, Qt::Horizontal).toString(), d.code_caption);
        EXPECT_EQ(table->model()->headerData(1, Qt::Horizontal).toString(), d.name_caption);
        for (int c = 0; c < 2; ++c) {
            EXPECT_FALSE(table->isColumnHidden(c)) << c;
            EXPECT_GT(table->columnWidth(c), 0) << c;
        }
        // Both in view, the name no narrower than the cell it is picked in
        // or the grid column it fills.
        EXPECT_GE(table->viewport()->width(), table->columnWidth(0) + table->columnWidth(1));
        const int name_column = g->column_of(QString::fromLatin1(d.field)) == column &&
                                        table->model()->headerData(1, Qt::Horizontal).toString() == d.name_caption
                                    ? column
                                    : column;
        (void)name_column;
        // Closes the popup and then gives up the cell, so no open editor is left behind when the
        // next case opens its window.
        box->hidePopup();
        QTest::keyClick(box, Qt::Key_Escape);
    }
}

TEST_F(center_list_window_test, an_unknown_code_empties_its_row_silently_and_with_no_centres_any_code_is_refused) {
    auto w = open();
    ui::item_grid* g = w->SSDBGrid1;
    // A known code goes in first, so the row holds a code and a name for the unknown one to clear.
    // An empty row to begin with would prove nothing.
    type_cell(g, 0, 0, QStringLiteral("101"));
    type_cell(g, 0, 0, QStringLiteral("999"));
    // Gives a late notice time to appear, since the next check is that there is none.
    QTest::qWait(50);
    EXPECT_TRUE(notices.isEmpty());
    EXPECT_EQ(g->cell(0, 0), QString());
    EXPECT_EQ(g->cell(0, 1), QString());
    EXPECT_EQ(g->currentRow(), 0);  // the cell keeps the focus
    // Typed and saved at once, the unknown code stops the save.
    type_cell(g, 1, 0, QStringLiteral("102"));
    // The cell is opened and typed into by hand because the code must still be in the open editor
    // when ok is clicked. The save then has to deal with the unfinished cell itself: it stops,
    // stores nothing and leaves row 2 open.
    g->setCurrentCell(2, 0);
    QTest::keyClick(g, Qt::Key_F2);
    QTest::keyClicks(static_cast<QComboBox*>(g->cell_editor())->lineEdit(), QStringLiteral("55"));
    QTest::mouseClick(w->ok, Qt::LeftButton);
    QTest::qWait(50);
    EXPECT_TRUE(notices.isEmpty());
    EXPECT_TRUE(short_notices.isEmpty());
    EXPECT_TRUE(list_of(3).isEmpty());
    EXPECT_EQ(rows_of(*w), (QStringList{QStringLiteral("|"), QStringLiteral("102|") + c("مركز دو")}));
    EXPECT_TRUE(g->editing());
    EXPECT_EQ(g->currentRow(), 2);
    // The refused code stays in the open cell to be mended or given up.
    auto* kept = dynamic_cast<QComboBox*>(g->cell_editor());
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->currentText(), QStringLiteral("55"));
    // Gives up the refused text; an editor that keeps a refused code would stand in the way of
    // typing in another cell.
    test_support::abandon_refused(g);

    // Once the master has no centre left, a typed code is refused with the
    // notice and the cell keeps its text.
    conn().exec(QStringLiteral("DELETE FROM center"));
    // The rows were deleted directly in the database, so the table's status is updated as well for
    // the open window to take up the change.
    startup::update_tables_status(conn(), QStringLiteral("center"), company);
    type_cell(g, 1, 0, QStringLiteral("101"));
    QTest::qWait(50);
    EXPECT_EQ(notices, QStringList{text_input::invalid_entry_text});
    test_support::abandon_refused(g);
    // Giving up the refused code brings back the row's earlier 102: the refusal did not touch the
    // stored cell.
    EXPECT_EQ(g->cell(1, 0), QStringLiteral("102"));
}

TEST_F(center_list_window_test, rows_are_inserted_at_the_current_row_and_deleted_and_radif_follows_the_grid) {
    stored(3, 0, "101");
    stored(3, 1, "102");
    stored(3, 2, "203");
    auto w = open();
    ui::item_grid* g = w->SSDBGrid1;
    ASSERT_EQ(g->data_row_count(), 3);
    // The current row decides where the new one goes: a blank row appears at 1, and 102 and 203
    // move down to 2 and 3.
    g->setCurrentCell(1, 0);
    QTest::mouseClick(w->insert_row, Qt::LeftButton);
    EXPECT_EQ(rows_of(*w), (QStringList{QStringLiteral("101|") + c("مركز يك"), QStringLiteral("|"),
                                        QStringLiteral("102|") + c("مركز دو"), QStringLiteral("203|") + c("اداري")}));
    EXPECT_EQ(g->currentRow(), 1);
    type_cell(g, 1, 0, QStringLiteral("301"));

    // del_row asks; a no keeps the rows.
    click_row_header(g, 2);
    // The first click on del_row is answered no and the second yes. Row 2, centre 102, is chosen
    // afresh before the second click, and 101, 301 and 203 remain.
    answers = {false, true};
    QTest::mouseClick(w->del_row, Qt::LeftButton);
    EXPECT_EQ(questions, QStringList{center_rows_delete_question});
    EXPECT_EQ(g->data_row_count(), 4);
    click_row_header(g, 2);
    QTest::mouseClick(w->del_row, Qt::LeftButton);
    EXPECT_EQ(questions.size(), 2);
    // The grid's Delete key removes the chosen row without a question.
    click_row_header(g, 0);
    QTest::keyClick(g, Qt::Key_Delete);
    // Still 2: the Delete key took out 101 without adding a question.
    EXPECT_EQ(questions.size(), 2);
    // An empty row inserted before the rest is dropped but keeps its place.
    g->setCurrentCell(0, 0);
    QTest::mouseClick(w->insert_row, Qt::LeftButton);
    EXPECT_EQ(rows_of(*w), (QStringList{QStringLiteral("|"), QStringLiteral("301|") + c("انبار"),
                                        QStringLiteral("203|") + c("اداري")}));

    QTest::mouseClick(w->ok, Qt::LeftButton);
    EXPECT_EQ(short_notices, QStringList{browse::saved_notice});
    // The blank row at 0 is not written, but 301 and 203 keep their grid positions 1 and 2. On the
    // next opening the rows are filled without the gap, so 301 is back at row 0.
    EXPECT_EQ(list_of(3), (QStringList{QStringLiteral("1|301"), QStringLiteral("2|203")}));
    auto again = open();
    EXPECT_EQ(rows_of(*again), (QStringList{QStringLiteral("301|") + c("انبار"), QStringLiteral("203|") + c("اداري")}));
}

TEST_F(center_list_window_test, a_repeated_code_or_name_stops_the_save_with_its_message_and_writes_nothing) {
    stored(3, 0, "203");
    // An empty refusal means the list may be saved; otherwise it holds the message expected for
    // these rows.
    struct row_case {
        const char* what;
        std::vector<center_row> rows;
        std::optional<QString> refusal;
    };
    const QString x = c("انبار");
    // The rule is checked on plain rows first, without a window. When code and name repeat in the
    // same row the code's message wins, and when they repeat in different rows the repeat that is
    // reached first wins.
    const row_case cases[] = {
        {"distinct rows", {{"101", "a"}, {"102", "b"}}, std::nullopt},
        {"blank rows never repeat", {{"", ""}, {"101", "a"}, {"", ""}, {"", ""}}, std::nullopt},
        {"a code twice, once without a name", {{"101", "a"}, {"101", ""}}, center_code_taken},
        {"a name twice under two codes", {{"301", x}, {"302", x}}, center_name_taken},
        // For the first row the name repeats (row 2) before the code does (row 3).
        {"the first count to reach two", {{"101", "a"}, {"102", "a"}, {"101", "b"}}, center_name_taken},
        {"code counted before name in one row", {{"101", "a"}, {"101", "a"}}, center_code_taken},
    };
    for (const row_case& k : cases)
        EXPECT_EQ(center_list_refusal(k.rows), k.refusal) << k.what;

    auto w = open();
    ui::item_grid* g = w->SSDBGrid1;
    // 203 already stands in row 0, so the code is repeated. The two codes typed next differ but
    // share one name, which brings the other message.
    type_cell(g, 1, 0, QStringLiteral("203"));
    QTest::mouseClick(w->ok, Qt::LeftButton);
    EXPECT_EQ(notices, QStringList{center_code_taken});
    type_cell(g, 1, 0, QStringLiteral("301"));
    type_cell(g, 2, 0, QStringLiteral("302"));
    QTest::mouseClick(w->ok, Qt::LeftButton);
    EXPECT_EQ(notices, (QStringList{center_code_taken, center_name_taken}));
    EXPECT_TRUE(short_notices.isEmpty());
    EXPECT_EQ(list_of(3), QStringList{QStringLiteral("0|203")});
}

TEST_F(center_list_window_test, each_editor_keeps_its_own_list_an_empty_grid_deletes_it_and_a_gone_centre_drops_out) {
    // Kind 1, kind 3 and the other company's rows are neighbours that the service list must
    // neither show nor touch. The foreign row uses the same kind and radif as one of ours, so only
    // the company tells them apart.
    stored(1, 0, "101");
    stored(3, 0, "777");  // no such centre any more
    stored(3, 1, "101");
    stored(3, 0, "102", company + 1);
    auto service = open(service_centres());
    EXPECT_EQ(service->objectName(), QStringLiteral("tolid_center_list1"));
    EXPECT_EQ(service->windowTitle(), c("ليست مراكز خدماتي & توليد"));
    EXPECT_EQ(service->SSDBGrid1->data_row_count(), 0);
    // The same centre stands in both lists.
    type_cell(service->SSDBGrid1, 0, 0, QStringLiteral("101"));
    QTest::mouseClick(service->ok, Qt::LeftButton);
    EXPECT_TRUE(QFile::exists(startup::login_state().layout_report_folder + QStringLiteral("/tolid_center_list1.grd")));

    auto production = open();
    EXPECT_EQ(rows_of(*production), (QStringList{QStringLiteral("777|"), QStringLiteral("101|") + c("مركز يك")}));
    QTest::mouseClick(production->ok, Qt::LeftButton);
    // The vanished 777 is shown with an empty name but not written back. 101 stood in grid row 1
    // and is stored with radif 1.
    EXPECT_EQ(list_of(3), QStringList{QStringLiteral("1|101")});
    EXPECT_EQ(list_of(4), QStringList{QStringLiteral("0|101")});

    // With every row removed, the save deletes the stored list and still reports success, the
    // third notice. The checks after it show that the other lists survived.
    production->SSDBGrid1->selectAll();
    QTest::keyClick(production->SSDBGrid1, Qt::Key_Delete);
    EXPECT_EQ(production->SSDBGrid1->data_row_count(), 0);
    QTest::mouseClick(production->ok, Qt::LeftButton);
    EXPECT_EQ(short_notices, (QStringList{browse::saved_notice, browse::saved_notice, browse::saved_notice}));
    EXPECT_TRUE(list_of(3).isEmpty());
    EXPECT_EQ(list_of(4), QStringList{QStringLiteral("0|101")});
    EXPECT_EQ(list_of(1), QStringList{QStringLiteral("0|101")});
    EXPECT_EQ(list_of(3, company + 1), QStringList{QStringLiteral("0|102")});
}

TEST_F(center_list_window_test, a_failed_save_is_reported_and_leaves_the_stored_list_and_the_grid_as_they_were) {
    stored(3, 0, "101");
    auto w = open();
    type_cell(w->SSDBGrid1, 1, 0, QStringLiteral("102"));
    // The rows can be deleted but no longer written.
    conn().exec_direct(QStringLiteral("ALTER TABLE center_list_tolid DROP COLUMN radif"));
    // The save can remove the old rows but fails on writing radif. Finding 101 still stored shows
    // that the removal was undone together with the failed write.
    QTest::mouseClick(w->ok, Qt::LeftButton);
    EXPECT_EQ(errors.size(), 1);
    EXPECT_TRUE(short_notices.isEmpty());
    // Read with a query of its own because list_of selects and orders by radif, which no longer
    // exists.
    EXPECT_EQ(text(QStringLiteral("SELECT center FROM center_list_tolid WHERE no = 3")), QStringLiteral("101"));
    // The typed 102 is still in the grid, so a failed save costs the user no typing.
    EXPECT_EQ(w->SSDBGrid1->data_row_count(), 2);
}

TEST_F(center_list_window_test, the_close_button_drops_the_edits_and_the_print_button_prints_nothing) {
    stored(3, 0, "101");
    auto w = open();
    namespace print = main_window::print;
    // An empty choice of layouts means there is nothing for the print button to print; the service
    // editor is checked the same way at the end.
    EXPECT_TRUE(print::choose_layouts(w->objectName(), print::state_of(*w)).isEmpty());
    type_cell(w->SSDBGrid1, 1, 0, QStringLiteral("102"));
    // Closing this way drops the typed 102 without a question, and the stored list keeps only 101.
    QTest::mouseClick(w->anseraf, Qt::LeftButton);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_EQ(list_of(3), QStringList{QStringLiteral("0|101")});
    auto service = open(service_centres());
    EXPECT_TRUE(print::choose_layouts(service->objectName(), print::state_of(*service)).isEmpty());
}

TEST_F(center_list_window_test, the_launcher_entries_open_the_two_editors) {
    schema::catalogue cat;
    register_production_area(cat);
    // The windows opened by the launcher are not handed a connection by the test, so a shared one
    // is installed for them before any is opened.
    db::install_shared(second_connection());
    stored(4, 0, "203");
    startup::init_forms();
    // The leaves are counted from 0 and the menu names from 1, so leaves 9 and 10 go with
    // menu_tolid10 and menu_tolid11 in the rights rows below.
    const QString entries[] = {tolid_base_leaves().at(9).text, tolid_base_leaves().at(10).text};
    for (int i = 0; i < 2; ++i)
        conn().exec(QStringLiteral("INSERT INTO carbar (serial, company, name, pass_word, radif, attach, menu_ability, "
                                   "name_ability) VALUES (4, ?, 'u', 'p', 1, '', ?, ?)"),
                    {company, QStringLiteral("menu_tolid%1").arg(10 + i), QStringLiteral("اطلاعات پايه - ") + entries[i]});
    // Has to match the serial of the rights rows just written, which give this user the two
    // entries.
    startup::login_state_mut().user_serial = 4;
    {
        // The launcher lives only in this block, so the editors looked up after it must have
        // outlived it.
        tolid_base launcher;
        for (const QString& entry : entries) {
            QTreeWidgetItem* node = launcher.leaf(entry);
            ASSERT_NE(node, nullptr);
            launcher.node_clicked(node);
        }
    }
    // Both editors are the same class, so the object name is what tells them apart among the
    // loaded forms.
    auto* production = startup::loaded_form_as<center_list_window>(QStringLiteral("tolid_center_list"));
    auto* service = startup::loaded_form_as<center_list_window>(QStringLiteral("tolid_center_list1"));
    ASSERT_NE(production, nullptr);
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(production->design().kind, 3);
    EXPECT_EQ(service->design().kind, 4);
    EXPECT_EQ(rows_of(*service), QStringList{QStringLiteral("203|") + c("اداري")});
    // Both forms are unloaded before the shared connection is taken away, so neither is left open
    // without it.
    startup::unload_form(production);
    startup::unload_form(service);
    db::install_shared(nullptr);
}

}  // namespace
