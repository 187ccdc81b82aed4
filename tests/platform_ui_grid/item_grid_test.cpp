#include "platform/db/column_fit.h"
#include "platform/text/text_input.h"
#include "platform/ui/beep.h"
#include "platform/ui/data_combo.h"
#include "platform/ui/grid/item_grid.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <thread>

using namespace ui;

namespace {

class platform_ui_grid_test : public ::testing::Test {
protected:
    void SetUp() override {
        grid = std::make_unique<item_grid>();
        grid->set_columns({{QStringLiteral("name"), QStringLiteral("نام"), 2760, 20, false},
                           {QStringLiteral("number"), QStringLiteral("کد"), 1200, 7, true}});
        grid->resize(400, 300);
        grid->show();
        grid->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(grid.get()));
        grid->setFocus();
        old_beep_ = set_beep_hook([this] { ++beeps; });
    }
    void TearDown() override { set_beep_hook(old_beep_); }

    // Selects a row as the user does, by a click on its row header.
    void select_row(int row) {
        QHeaderView* header = grid->verticalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->width() / 2, header->sectionViewportPosition(row) + header->sectionSize(row) / 2));
    }
    // Types as the keyboard does: each character to the widget with the focus
    // (the grid, then the cell editor it opens).
    void type(const QString& text) {
        for (QChar ch : text) {
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : grid.get();
            const int key = ch.isDigit() && ch.unicode() < 128 ? Qt::Key_0 + (ch.unicode() - u'0')
                            : ch.unicode() < 128 && ch.isLetter() ? Qt::Key_A + (ch.toUpper().unicode() - u'A')
                                                                  : 0;
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(target, &press);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(target, &release);
        }
    }
    void press(int key) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : grid.get();
        QTest::keyClick(target, static_cast<Qt::Key>(key));
    }
    // Types into a cell as the user does: select it, then type.
    void type_into(int row, int column, const QString& text) {
        grid->setCurrentCell(row, column);
        type(text);
        grid->finish_editing();
    }
    QLineEdit* open_editor() { return grid->editing() ? qobject_cast<QLineEdit*>(QApplication::focusWidget()) : nullptr; }

    std::unique_ptr<item_grid> grid;
    int beeps = 0;

private:
    beep_function old_beep_;
};

TEST_F(platform_ui_grid_test, typing_into_the_new_row_line_adds_a_row_and_a_new_line_below) {
    EXPECT_EQ(grid->data_row_count(), 0);
    EXPECT_EQ(grid->rowCount(), 1);  // the new-row line
    type_into(0, 0, QStringLiteral("تهران"));
    ASSERT_EQ(grid->data_row_count(), 1);
    EXPECT_EQ(grid->rowCount(), 2);
    type_into(1, 1, QStringLiteral("21"));
    const std::vector<QStringList> expected{{QStringLiteral("تهران"), QString()}, {QString(), QStringLiteral("21")}};
    EXPECT_EQ(grid->data_rows(), expected);
}

TEST_F(platform_ui_grid_test, columns_cut_typing_at_their_length_and_digit_columns_drop_letters) {
    type_into(0, 0, QString(25, QLatin1Char('a')));
    EXPECT_EQ(grid->cell(0, 0), QString(20, QLatin1Char('a')));
    type_into(0, 1, QStringLiteral("12x34567890"));
    EXPECT_EQ(grid->cell(0, 1), QStringLiteral("1234567"));
    EXPECT_GE(beeps, 1);
    // Text set by the window itself is not cut.
    grid->append_row({QString(30, QLatin1Char('b')), QStringLiteral("abc")});
    EXPECT_EQ(grid->cell(1, 0).size(), 30);
}

TEST_F(platform_ui_grid_test, enter_is_discarded_or_moves_to_the_next_cell) {
    grid->append_row({QStringLiteral("a"), QStringLiteral("1")});
    grid->append_row({QStringLiteral("b"), QStringLiteral("2")});

    grid->setCurrentCell(0, 0);
    press(Qt::Key_Return);
    EXPECT_EQ(grid->currentRow(), 0);
    EXPECT_EQ(grid->currentColumn(), 0);
    type(QStringLiteral("x"));  // now editing
    ASSERT_NE(open_editor(), nullptr);
    press(Qt::Key_Return);
    EXPECT_TRUE(grid->editing());
    EXPECT_EQ(grid->currentColumn(), 0);
    grid->finish_editing();

    grid->set_enter_rule(enter_rule::as_tab);
    grid->setCurrentCell(0, 0);
    grid->setFocus();
    press(Qt::Key_Enter);
    EXPECT_EQ(grid->currentRow(), 0);
    EXPECT_EQ(grid->currentColumn(), 1);
    // From the editor of a row's last cell to the next row's first.
    type(QStringLiteral("9"));
    ASSERT_NE(open_editor(), nullptr);
    press(Qt::Key_Return);
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_EQ(grid->currentColumn(), 0);
    EXPECT_EQ(grid->cell(0, 1), QStringLiteral("9"));
}

TEST_F(platform_ui_grid_test, delete_removes_the_selected_rows_unless_deleting_is_off) {
    for (const char* name : {"a", "b", "c"})
        grid->append_row({QString::fromLatin1(name), QString()});
    select_row(1);
    QTest::keyClick(grid.get(), Qt::Key_Delete);
    ASSERT_EQ(grid->data_row_count(), 2);
    EXPECT_EQ(grid->cell(1, 0), QStringLiteral("c"));

    grid->set_allow_delete(false);
    select_row(0);
    QTest::keyClick(grid.get(), Qt::Key_Delete);
    EXPECT_EQ(grid->data_row_count(), 2);
    // The new-row line is never removed.
    grid->set_allow_delete(true);
    select_row(2);
    QTest::keyClick(grid.get(), Qt::Key_Delete);
    EXPECT_EQ(grid->data_row_count(), 2);
    EXPECT_EQ(grid->rowCount(), 3);
}

TEST(platform_ui_grid_layout_names, form_name_plus_grid_number_less_one) {
    EXPECT_EQ(grid_layout_file_name(QStringLiteral("list_dokht"), 1), QStringLiteral("list_dokht.grd"));
    EXPECT_EQ(grid_layout_file_name(QStringLiteral("file_amal"), 2), QStringLiteral("file_amal1.grd"));
    EXPECT_EQ(grid_layout_file_name(QStringLiteral("file_amal"), 9), QStringLiteral("file_amal8.grd"));
    EXPECT_EQ(grid_number_of(QStringLiteral("SSDBGrid1")), 1);
    EXPECT_EQ(grid_number_of(QStringLiteral("ssdbgrid1")), 1);
    EXPECT_EQ(grid_number_of(QStringLiteral("SSDBGrid9")), 9);
    EXPECT_EQ(grid_number_of(QStringLiteral("ssdbgrid_cloth")), 0);
}

TEST_F(platform_ui_grid_test, layout_file_is_written_from_the_design_when_missing_and_read_when_present) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("layout_report"));
    set_layout_folder_hook([folder] { return folder; });
    const QString path = grid_layout_path(QStringLiteral("list_dokht"), 1);
    ASSERT_FALSE(QFile::exists(path));

    use_grid_layout_file(*grid, QStringLiteral("list_dokht"), 1);
    ASSERT_TRUE(QFile::exists(path));
    // Design widths survive the round trip through the file.
    item_grid fresh;
    fresh.set_columns(grid->grid_columns());
    fresh.setColumnWidth(0, 10);
    ASSERT_TRUE(fresh.load_layout(path));
    EXPECT_EQ(fresh.columnWidth(0), twips_to_pixels(2760));

    // The user's layout: code column first, name wider; the next load takes it.
    grid->horizontalHeader()->moveSection(1, 0);
    grid->setColumnWidth(0, 300);
    ASSERT_TRUE(grid->save_layout(path));
    item_grid next;
    next.set_columns(grid->grid_columns());
    use_grid_layout_file(next, QStringLiteral("list_dokht"), 1);
    EXPECT_EQ(next.horizontalHeader()->logicalIndex(0), 1);
    EXPECT_EQ(next.columnWidth(0), 300);

    EXPECT_FALSE(next.apply_layout_text(QStringLiteral("not a layout")));
    set_layout_folder_hook({});
}

// The design layout goes in whole under its name and leaves nothing else in
// the folder; a file that appeared meanwhile (another workstation's) stays.
TEST_F(platform_ui_grid_test, a_design_layout_appears_whole_and_never_replaces_a_file_written_meanwhile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list_dokht.grd"));
    ASSERT_TRUE(write_design_layout(*grid, path));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("list_dokht.grd")});
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly | QIODevice::Text));
    EXPECT_EQ(QString::fromUtf8(written.readAll()), grid->layout_text());

    const QString other = dir.filePath(QStringLiteral("list_other.grd"));
    {
        QFile f(other);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("theirs");
    }
    EXPECT_FALSE(write_design_layout(*grid, other));
    QFile kept(other);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("theirs"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
              (QStringList{QStringLiteral("list_dokht.grd"), QStringLiteral("list_other.grd")}));
}

// A layout file larger than any real layout is not read: the window opens
// with the grid as designed, says so, and the file stays as it was.
TEST_F(platform_ui_grid_test, a_layout_file_larger_than_any_layout_is_refused_with_its_notice) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("layout_report"));
    set_layout_folder_hook([folder] { return folder; });
    const QString path = grid_layout_path(QStringLiteral("list_dokht"), 1);
    use_grid_layout_file(*grid, QStringLiteral("list_dokht"), 1);
    const int design_width = grid->columnWidth(0);
    // A real layout that moves and widens its columns, grown past the limit.
    grid->horizontalHeader()->moveSection(1, 0);
    grid->setColumnWidth(0, 300);
    QByteArray text = grid->layout_text().toUtf8();
    text.append(QByteArray(int(largest_layout_file), ' '));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    for (const bool at_limit : {false, true}) {
        SCOPED_TRACE(at_limit);
        if (at_limit) {
            ASSERT_TRUE(QFile(path).resize(largest_layout_file));
        }
        QStringList notices;
        item_grid next;
        next.set_columns(grid->grid_columns());
        next.set_notice([&notices](const QString& t) { notices << t; });
        use_grid_layout_file(next, QStringLiteral("list_dokht"), 1);
        if (at_limit) {
            EXPECT_TRUE(notices.isEmpty());
            EXPECT_EQ(next.horizontalHeader()->logicalIndex(0), 1);
        } else {
            EXPECT_EQ(notices, QStringList{layout_file_too_large_notice});
            EXPECT_EQ(next.horizontalHeader()->logicalIndex(0), 0);
            EXPECT_EQ(next.columnWidth(0), design_width);
            EXPECT_FALSE(next.load_layout(path));
            EXPECT_EQ(QFileInfo(path).size(), text.size());
        }
    }
    set_layout_folder_hook({});
}

}  // namespace

// --- the rows' model: filters, sorts, deletes and what cells carry ----------

namespace {

// A view-only list of five rows ("r0" .. "r4" in the first column, the row's
// number in the second), the third row painted red through its cell handle.
class platform_ui_grid_rows_test : public ::testing::Test {
protected:
    void SetUp() override {
        grid.set_columns({{QStringLiteral("name"), QStringLiteral("نام"), 1500},
                          {QStringLiteral("number"), QStringLiteral("کد"), 900}});
        grid.set_view_only();
        std::vector<QStringList> rows;
        for (int r = 0; r < 5; ++r)
            rows.push_back({QStringLiteral("r%1").arg(r), QString::number(r)});
        grid.set_rows(rows);
        grid.item(2, 0)->setForeground(red);
        grid.rows_model()->keep_value(2, 1, kept_key, QStringLiteral("kept"));
        grid.resize(400, 300);
        grid.show();
    }
    // The first column of the rows the view shows, top to bottom.
    QStringList shown() const {
        QStringList names;
        const QAbstractItemModel* m = grid.model();
        for (int v = 0; v < m->rowCount(); ++v)
            names << m->index(v, 0).data().toString();
        return names;
    }
    QStringList names() const {
        QStringList all;
        for (int r = 0; r < grid.data_row_count(); ++r)
            all << grid.cell(r, 0);
        return all;
    }
    int red_row() const {
        for (int r = 0; r < grid.data_row_count(); ++r)
            if (grid.item(r, 0)->foreground().color() == red)
                return r;
        return -1;
    }

    // The row whose number cell keeps a value beside it.
    int kept_row() const {
        for (int r = 0; r < grid.data_row_count(); ++r)
            if (grid.rows_model()->kept_value(r, 1, kept_key).isValid())
                return r;
        return -1;
    }

    static constexpr int kept_key = 7;
    const QColor red{255, 0, 0};
    item_grid grid;
};

}  // namespace

namespace {

TEST_F(platform_ui_grid_rows_test, a_filter_hides_rows_from_the_view_and_keeps_their_numbers) {
    grid.set_hidden_rows({true, false, false, true, false});
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("r1"), QStringLiteral("r2"), QStringLiteral("r4")}));
    EXPECT_EQ(grid.data_row_count(), 5);  // every row stays the window's
    EXPECT_TRUE(grid.isRowHidden(3));
    EXPECT_EQ(grid.cell(3, 0), QStringLiteral("r3"));
    // The current row is known by the window's numbering, on both sides.
    grid.setCurrentCell(4, 1);
    EXPECT_EQ(grid.currentRow(), 4);
    EXPECT_EQ(grid.currentIndex().row(), 2);
    grid.setCurrentCell(3, 0);  // a hidden row cannot be current
    EXPECT_EQ(grid.currentRow(), -1);
    // A row's colour is drawn where its row now stands.
    EXPECT_EQ(grid.model()->index(1, 0).data(Qt::ForegroundRole).value<QBrush>().color(), red);
    grid.set_hidden_rows({});
    EXPECT_EQ(shown(), names());
}

TEST_F(platform_ui_grid_rows_test, a_kept_value_stays_with_its_cell_and_tells_no_view) {
    grid_model& rows = *grid.rows_model();
    int changes = 0;
    QObject::connect(&rows, &QAbstractItemModel::dataChanged, &grid, [&changes] { ++changes; });
    rows.keep_value(2, 1, kept_key, QStringLiteral("again"));
    rows.keep_value(2, 1, kept_key + 1, 5);
    rows.keep_value(5, 1, kept_key, 1);  // past the rows: nothing kept
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(rows.kept_value(2, 1, kept_key).toString(), QStringLiteral("again"));
    EXPECT_EQ(rows.kept_value(2, 1, kept_key + 1).toInt(), 5);
    EXPECT_FALSE(rows.kept_value(2, 0, kept_key).isValid());
    EXPECT_FALSE(rows.kept_value(5, 1, kept_key).isValid());
    EXPECT_EQ(grid.cell(2, 1), QStringLiteral("2"));
}

TEST_F(platform_ui_grid_rows_test, rows_carry_their_hidden_state_and_colours_through_sorts_and_deletes) {
    struct step {
        const char* what;
        std::function<void(item_grid&)> act;
        QStringList names;
        int red_row;
        QStringList shown;
    };
    const auto q = [](std::initializer_list<const char*> list) {
        QStringList out;
        for (const char* s : list)
            out << QString::fromLatin1(s);
        return out;
    };
    const std::vector<step> steps{
        {"filter", [](item_grid& g) { g.set_hidden_rows({false, true, false, false, false}); },
         q({"r0", "r1", "r2", "r3", "r4"}), 2, q({"r0", "r2", "r3", "r4"})},
        {"reverse", [](item_grid& g) { g.reorder_rows({4, 3, 2, 1, 0}); },
         q({"r4", "r3", "r2", "r1", "r0"}), 2, q({"r4", "r3", "r2", "r0"})},
        {"delete two apart", [](item_grid& g) { g.delete_rows({0, 3}); }, q({"r3", "r2", "r0"}), 1, q({"r3", "r2", "r0"})},
        {"insert above the red row", [](item_grid& g) { g.insert_empty_row(1); }, q({"r3", "", "r2", "r0"}), 2,
         q({"r3", "", "r2", "r0"})},
        {"refill", [](item_grid& g) { g.set_rows({{QStringLiteral("x"), {}}}); }, q({"x"}), -1, q({"x"})},
    };
    for (const step& s : steps) {
        s.act(grid);
        EXPECT_EQ(names(), s.names) << s.what;
        EXPECT_EQ(red_row(), s.red_row) << s.what;
        EXPECT_EQ(kept_row(), s.red_row) << s.what;  // kept values move as colours do
        EXPECT_EQ(shown(), s.shown) << s.what;
    }
}

TEST_F(platform_ui_grid_rows_test, a_header_click_on_a_view_only_grid_selects_its_column) {
    QHeaderView* header = grid.horizontalHeader();
    const auto click_header = [&](int column) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                                 header->height() / 2));
    };
    click_header(1);
    EXPECT_TRUE(grid.selectionModel()->isColumnSelected(1, {}));
    EXPECT_FALSE(grid.selectionModel()->isColumnSelected(0, {}));
    click_header(0);
    EXPECT_TRUE(grid.selectionModel()->isColumnSelected(0, {}));
    EXPECT_FALSE(grid.selectionModel()->isColumnSelected(1, {}));
    // A click on a cell selects its row again, as a list does.
    const QRect cell = grid.visualItemRect(grid.item(3, 1));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(grid.chosen_rows(), std::vector<int>{3});
    EXPECT_FALSE(grid.selectionModel()->isColumnSelected(0, {}));
}

TEST_F(platform_ui_grid_test, cell_signals_name_the_window_s_rows) {
    std::vector<std::pair<int, int>> changed;
    QObject::connect(grid.get(), &item_grid::cellChanged, grid.get(),
                     [&](int row, int column) { changed.push_back({row, column}); });
    grid->append_row({QStringLiteral("a"), QStringLiteral("1")});
    grid->append_row({QStringLiteral("b"), QStringLiteral("2")});
    EXPECT_TRUE(changed.empty());  // filling tells nothing
    grid->set_hidden_rows({true, false});
    type_into(1, 0, QStringLiteral("c"));
    EXPECT_EQ(changed, (std::vector<std::pair<int, int>>{{1, 0}}));
    EXPECT_EQ(grid->cell(1, 0), QStringLiteral("c"));
    // The new-row line under a filter: typing into it adds a row that shows.
    type_into(2, 1, QStringLiteral("9"));
    EXPECT_EQ(grid->data_row_count(), 3);
    EXPECT_EQ(grid->cell(2, 1), QStringLiteral("9"));
    EXPECT_FALSE(grid->isRowHidden(2));
    EXPECT_EQ(grid->verticalHeaderItem(3)->text(), QStringLiteral("*"));
}

TEST_F(platform_ui_grid_test, a_column_of_ticks_is_set_at_once_and_takes_no_typing_or_clicks) {
    std::vector<std::pair<int, int>> changed;
    QObject::connect(grid.get(), &item_grid::cellChanged, grid.get(),
                     [&](int row, int column) { changed.push_back({row, column}); });
    grid->set_rows({{QStringLiteral("a"), QString()},
                    {QStringLiteral("b"), QString()},
                    {QStringLiteral("c"), QString()},
                    {QStringLiteral("d"), QString()}});
    grid->set_hidden_rows({false, true, false, false});
    // Fewer states than rows: the last row keeps its plain cell.
    grid->set_ticks(1, {true, false, true});
    grid->set_ticks(5, {true});  // no such column
    EXPECT_EQ(changed, (std::vector<std::pair<int, int>>{{0, 1}, {2, 1}}));  // the shown rows, in order
    const grid_model& m = *grid->rows_model();
    const Qt::CheckState states[] = {Qt::Checked, Qt::Unchecked, Qt::Checked};
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(m.held_data(row, 1, Qt::CheckStateRole).toInt(), states[row]) << row;
        const Qt::ItemFlags flags = grid->held_item(row, 1)->flags();
        EXPECT_FALSE(flags & Qt::ItemIsEditable) << row;
        EXPECT_FALSE(flags & Qt::ItemIsUserCheckable) << row;
        EXPECT_TRUE(flags & Qt::ItemIsEnabled) << row;
    }
    EXPECT_EQ(grid->held_item(3, 1), nullptr);
    EXPECT_EQ(grid->held_item(0, 0), nullptr);
    // What the view shows: the mark, and no editor on a double click.
    EXPECT_EQ(grid->model()->data(grid->view_index(2, 1), Qt::CheckStateRole).toInt(), Qt::Checked);
    const QRect cell = grid->visualRect(grid->view_index(0, 1));
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_FALSE(grid->editing());
    EXPECT_EQ(m.held_data(0, 1, Qt::CheckStateRole).toInt(), Qt::Checked);
}

namespace {

// A grid with a "..." text cell and a button column, its button presses recorded.
class platform_ui_grid_buttons : public platform_ui_grid_test {
protected:
    void SetUp() override {
        platform_ui_grid_test::SetUp();
        grid->set_columns({{QStringLiteral("path"), QStringLiteral("مسير"), 3000, 100, false, nullptr, false, false,
                            cell_button::ellipsis},
                           {QStringLiteral("save"), QStringLiteral("ذخيره"), 900, 0, false, nullptr, false, true,
                            cell_button::whole}});
        grid->set_allow_add(false);
        grid->set_rows({{QStringLiteral("a"), QString()}, {QStringLiteral("b"), QString()}});
        grid->set_button_click([this](int row, int column) { pressed.push_back({row, column}); });
    }
    void click(QPoint at) { QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at); }
    std::vector<std::pair<int, int>> pressed;
};

TEST_F(platform_ui_grid_buttons, a_click_on_a_cells_button_tells_its_row_and_column_and_edits_nothing) {
    click(grid->button_rect(1, 1).center());
    click(grid->button_rect(0, 0).center());
    EXPECT_EQ(pressed, (std::vector<std::pair<int, int>>{{1, 1}, {0, 0}}));
    EXPECT_FALSE(grid->editing());
    EXPECT_EQ(grid->currentRow(), 0);

    // The text part of a "..." cell is only a cell.
    const QRect text = grid->visualRect(grid->view_index(1, 0));
    const QRect button = grid->button_rect(1, 0);
    ASSERT_FALSE(button.isEmpty());
    EXPECT_LT(button.width(), text.width());
    const QPoint beside = button.left() > text.left() ? QPoint(text.left() + 3, text.center().y())
                                                      : QPoint(text.right() - 3, text.center().y());
    click(beside);
    EXPECT_EQ(pressed.size(), 2u);
}

TEST_F(platform_ui_grid_buttons, space_presses_a_button_column_and_f4_a_text_cells_button) {
    grid->setCurrentCell(1, 1);
    QTest::keyClick(grid.get(), Qt::Key_Space);
    grid->setCurrentCell(0, 0);
    QTest::keyClick(grid.get(), Qt::Key_F4);
    // Space in a text cell is typed, not pressed.
    QTest::keyClick(grid.get(), Qt::Key_Space);
    EXPECT_EQ(pressed, (std::vector<std::pair<int, int>>{{1, 1}, {0, 0}}));

    // A disabled grid presses nothing.
    pressed.clear();
    grid->setEnabled(false);
    click(grid->button_rect(0, 1).center());
    EXPECT_TRUE(pressed.empty());
}

}  // namespace

// --- the rows as the grid keeps them: each text exactly as given ------------

TEST_F(platform_ui_grid_test, the_rows_keep_each_text_as_given_through_sorts_filters_edits_and_refits) {
    // Texts a window puts into cells: a NULL read from the database (a null
    // text), an empty text, blanks, figures to the last digit, Persian
    // letter forms as typed.
    const QStringList texts{QString(),
                            QStringLiteral(""),
                            QStringLiteral(" "),
                            QStringLiteral("  كارت  توليد "),
                            QStringLiteral("949,090.909100001"),
                            QStringLiteral("-0.000000001"),
                            QStringLiteral("ی ي ک ك")};
    std::vector<QStringList> rows;
    for (int i = 0; i < texts.size(); ++i)
        rows.push_back({texts[i], QString::number(i)});
    grid->set_rows(rows);
    const auto check = [&](const char* step, const std::vector<int>& order) {
        ASSERT_EQ(grid->data_row_count(), static_cast<int>(order.size())) << step;
        for (std::size_t r = 0; r < order.size(); ++r) {
            const QString& want = texts[order[r]];
            const QString got = grid->cell(static_cast<int>(r), 0);
            EXPECT_EQ(got, want) << step << " row " << r;
            EXPECT_EQ(got.isNull(), want.isNull()) << step << " row " << r;
            EXPECT_EQ(grid->cell(static_cast<int>(r), 1), QString::number(order[r])) << step << " row " << r;
            const QModelIndex shown = grid->view_index(static_cast<int>(r), 0);
            if (shown.isValid()) {
                EXPECT_EQ(shown.data(Qt::EditRole).toString(), want) << step << " row " << r;
            }
        }
    };
    check("filled", {0, 1, 2, 3, 4, 5, 6});
    grid->reorder_rows({6, 5, 4, 3, 2, 1, 0});
    check("reversed", {6, 5, 4, 3, 2, 1, 0});
    grid->set_hidden_rows({true, false, true, false, false, false, false});
    check("filtered", {6, 5, 4, 3, 2, 1, 0});
    grid->set_hidden_rows({});
    grid->delete_rows({0, 2});
    check("two deleted", {5, 3, 2, 1, 0});
    // The columns again: rows keep their texts, a new column is null.
    grid->set_columns({{QStringLiteral("name"), QStringLiteral("نام"), 2760, 20, false},
                       {QStringLiteral("number"), QStringLiteral("کد"), 1200, 7, true},
                       {QStringLiteral("more"), QStringLiteral("بيشتر"), 900}});
    check("a column added", {5, 3, 2, 1, 0});
    EXPECT_TRUE(grid->cell(0, 2).isNull());

    // Writing a cell: a null text over an empty one leaves it empty (no
    // change), an empty text over a null one makes it empty, not null.
    grid_model& m = *grid->rows_model();
    const int null_row = 4, empty_row = 3;
    ASSERT_TRUE(grid->cell(null_row, 0).isNull());
    ASSERT_FALSE(grid->cell(empty_row, 0).isNull());
    EXPECT_FALSE(m.set_cell(empty_row, 0, QString()));
    EXPECT_FALSE(grid->cell(empty_row, 0).isNull());
    EXPECT_TRUE(m.set_cell(null_row, 0, QStringLiteral("")));
    EXPECT_FALSE(grid->cell(null_row, 0).isNull());
    EXPECT_TRUE(grid->cell(null_row, 0).isEmpty());
    EXPECT_FALSE(m.set_cell(null_row, 0, QStringLiteral("")));

    // A row kept aside (a print's copy) never sees a later edit; the user's
    // typing changes the one cell and keeps the row's others.
    const db::packed_row before = m.packed_cells(0);
    type_into(0, 0, QStringLiteral("abc"));
    EXPECT_EQ(grid->cell(0, 0), QStringLiteral("abc"));
    EXPECT_EQ(grid->cell(0, 1), QStringLiteral("5"));
    EXPECT_EQ(before.text(0), texts[5]);
    EXPECT_EQ(grid->data_rows()[0], (QStringList{QStringLiteral("abc"), QStringLiteral("5"), QString()}));

    // Rows given with too few or too many texts are fitted to the columns.
    grid->append_rows({{QStringLiteral("x")}, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}});
    const int n = grid->data_row_count();
    EXPECT_EQ(grid->data_rows()[static_cast<std::size_t>(n - 2)], (QStringList{QStringLiteral("x"), QString(), QString()}));
    EXPECT_EQ(grid->data_rows()[static_cast<std::size_t>(n - 1)],
              (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
}

// A long list is shown from its texts at once and packed beside the window:
// meanwhile and after, every text reads as given (NULL, empty, blanks), the
// rows are fitted to the columns, the user's typing lands at once, and a new
// fill replaces rows still being packed.
TEST_F(platform_ui_grid_test, a_long_list_reads_as_given_before_and_after_it_is_packed) {
    const QStringList texts{QString(), QStringLiteral(""), QStringLiteral(" "), QStringLiteral("  كارت  توليد "),
                            QStringLiteral("949,090.909100001"), QStringLiteral("ی ي ک ك")};
    constexpr int count = 20000;
    std::vector<QStringList> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back({texts[i % texts.size()], QString::number(i)});
    rows[7] = {QStringLiteral("short")};
    rows[8] = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("dropped")};
    // What each row reads as: its texts fitted to the two columns.
    const auto want = [&](int r) {
        QStringList w = rows[static_cast<std::size_t>(r)].mid(0, 2);
        while (w.size() < 2)
            w << QString();
        return w;
    };
    const auto check = [&](const char* step) {
        ASSERT_EQ(grid->data_row_count(), count) << step;
        for (int r : {0, 1, 2, 3, 4, 5, 7, 8, count / 2, count - 1}) {
            for (int c = 0; c < 2; ++c) {
                const QString got = grid->cell(r, c);
                EXPECT_EQ(got, want(r)[c]) << step << " row " << r;
                EXPECT_EQ(got.isNull(), want(r)[c].isNull()) << step << " row " << r << " column " << c;
                EXPECT_EQ(grid->view_index(r, c).data(Qt::EditRole).toString(), want(r)[c]) << step << " row " << r;
            }
            EXPECT_EQ(grid->rows_model()->row_cells(r), want(r)) << step << " row " << r;
        }
    };
    grid->set_rows(rows);
    EXPECT_FALSE(grid->rows_model()->rows_packed());
    check("shown");
    QTRY_VERIFY(grid->rows_model()->rows_packed());
    check("packed");
    // Packed as a row packed on its own: no more memory a row.
    for (int r : {0, 3, 7, 8})
        EXPECT_EQ(grid->rows_model()->packed_cells(r).bytes(), db::packed_row(rows[static_cast<std::size_t>(r)], 2).bytes());

    // Typing right after a fill changes the one cell and keeps every other.
    grid->set_rows(rows);
    ASSERT_FALSE(grid->rows_model()->rows_packed());
    type_into(3, 0, QStringLiteral("abc"));
    rows[3][0] = QStringLiteral("abc");
    check("typed");
    // A new fill while the last is being packed takes its place.
    std::vector<QStringList> other(count, QStringList{QStringLiteral("new"), QString()});
    grid->set_rows(rows);
    grid->set_rows(other);
    rows = other;
    check("filled again");
    QTRY_VERIFY(grid->rows_model()->rows_packed());
    check("filled again, packed");
    // Taken down while packing: nothing is left behind.
    grid->set_rows(rows);
}

// A long list given as the caller's (copied, the copy shared out among
// helper threads past some tens of thousands of rows) or given whole
// (moved, taken over): every row reads as given and in its place, a NULL
// text stays NULL, an empty one empty; a copied list is the caller's still.
TEST_F(platform_ui_grid_test, a_long_list_copied_or_moved_reads_as_given_in_order) {
    const QStringList texts{QString(), QStringLiteral(""), QStringLiteral(" "), QStringLiteral("ی ي ک ك"),
                            QStringLiteral("949,090.909100001")};
    constexpr int count = 150000;
    std::vector<QStringList> given;
    given.reserve(count);
    for (int i = 0; i < count; ++i)
        given.push_back({QString::number(i), texts[i % texts.size()]});
    given[count - 2] = {QStringLiteral("short")};
    const std::vector<QStringList> kept = given;
    const auto check = [&](const char* how, const char* step) {
        ASSERT_EQ(grid->data_row_count(), count) << how << step;
        for (int r = 0; r < count; ++r) {
            const QStringList& want = kept[static_cast<std::size_t>(r)];
            for (int c = 0; c < 2; ++c) {
                const QString w = want.value(c);
                const QString got = grid->cell(r, c);
                if (got != w || got.isNull() != w.isNull()) {
                    ADD_FAILURE() << how << step << " row " << r << " column " << c;
                    return;
                }
            }
        }
    };
    struct fill_case {
        const char* how;
        std::function<void()> fill;
    };
    const fill_case cases[] = {
        {"copied", [&] { grid->set_rows(given); }},
        {"moved", [&] {
             std::vector<QStringList> whole = given;
             grid->set_rows(std::move(whole));
         }},
    };
    for (const fill_case& c : cases) {
        c.fill();
        check(c.how, ", shown");
        QTRY_VERIFY(grid->rows_model()->rows_packed());
        check(c.how, ", packed");
        EXPECT_EQ(given, kept) << c.how;
    }
}

// Rows packed by the thread that read them come in part after part: each
// reads as given (NULL stays NULL, empty stays empty, a short row is filled
// out, a long one cut to the columns) after the rows before it, and the
// user's current cell and chosen rows stay where they were, the new-row
// line last.
TEST_F(platform_ui_grid_test, rows_packed_beside_come_in_parts_keeping_the_current_cell_and_the_chosen_rows) {
    grid->set_rows({{QStringLiteral("a"), QStringLiteral("1")},
                    {QStringLiteral("b"), QStringLiteral("2")},
                    {QStringLiteral("c"), QStringLiteral("3")}});
    select_row(1);
    ASSERT_EQ(grid->chosen_rows(), std::vector<int>{1});
    const QModelIndexList chosen = grid->selectionModel()->selectedIndexes();
    const int current = grid->currentRow();
    const QStringList texts{QString(), QStringLiteral(""), QStringLiteral("  فاصله  "), QStringLiteral("12.50")};
    std::vector<QStringList> want = grid->data_rows();
    for (int part = 0; part < 4; ++part) {
        std::vector<QStringList> cells;
        for (int i = 0; i < 250; ++i)
            cells.push_back({QStringLiteral("%1-%2").arg(part).arg(i), texts[(part + i) % texts.size()]});
        cells[5] = {QStringLiteral("short")};
        cells[6] = {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("cut")};
        // Packed on another thread, as the reading thread packs them.
        std::vector<db::packed_row> packed;
        std::thread reader([&] {
            for (const QStringList& r : cells)
                packed.emplace_back(r, r.size());
        });
        reader.join();
        grid->append_packed_rows(std::move(packed));
        for (QStringList& r : cells) {
            r = r.mid(0, 2);
            while (r.size() < 2)
                r << QString();
            want.push_back(r);
        }
        EXPECT_EQ(grid->currentRow(), current) << part;
        EXPECT_EQ(grid->chosen_rows(), std::vector<int>{1}) << part;
        EXPECT_EQ(grid->selectionModel()->selectedIndexes(), chosen) << part;
    }
    ASSERT_EQ(grid->data_rows(), want);
    for (int r = 0; r < grid->data_row_count(); ++r)
        for (int c = 0; c < 2; ++c)
            EXPECT_EQ(grid->cell(r, c).isNull(), want[static_cast<std::size_t>(r)][c].isNull()) << r << " " << c;
    EXPECT_EQ(grid->verticalHeaderItem(grid->data_row_count())->text(), QStringLiteral("*"));
    // The keys go on from the current cell, into the rows that came.
    QTest::keyClick(grid.get(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(grid->currentRow(), grid->data_row_count());
}

// The column headers measure each caption as a plain header measures it,
// whatever another grid of the program measured for the same text before:
// a larger font, a bold one, a sort mark or a caption changed later give
// their own sizes.
TEST_F(platform_ui_grid_test, column_headers_measure_as_a_plain_header) {
    auto plain_size = [](item_grid& g) {
        QHeaderView plain(Qt::Horizontal);
        plain.setFont(g.horizontalHeader()->font());
        plain.setSortIndicatorShown(g.horizontalHeader()->isSortIndicatorShown());
        plain.setModel(g.model());
        return plain.sizeHint();
    };
    struct change {
        const char* what;
        std::function<void(item_grid&)> make;
    };
    const std::vector<change> changes{
        {"as made", [](item_grid&) {}},
        {"larger font", [](item_grid& g) {
             QFont f = g.font();
             f.setPointSize(f.pointSize() + 6);
             g.setFont(f);
         }},
        {"bold font", [](item_grid& g) {
             QFont f = g.font();
             f.setBold(true);
             f.setPointSize(f.pointSize() + 6);
             g.setFont(f);
         }},
        {"sort mark", [](item_grid& g) { g.horizontalHeader()->setSortIndicatorShown(true); }},
        {"longer caption", [](item_grid& g) {
             g.setHorizontalHeaderItem(0, new QTableWidgetItem(QStringLiteral("نام و نام خانوادگي كامل")));
         }},
    };
    for (const change& c : changes) {
        // A second grid of the same captions, measured after the first.
        for (item_grid* g : {grid.get(), new item_grid}) {
            std::unique_ptr<item_grid> owned(g == grid.get() ? nullptr : g);
            g->set_columns({{QStringLiteral("name"), QStringLiteral("نام"), 2760, 20, false},
                            {QStringLiteral("number"), QStringLiteral("کد"), 1200, 7, true}});
            c.make(*g);
            EXPECT_EQ(g->horizontalHeader()->sizeHint(), plain_size(*g)) << c.what;
        }
    }
}

// The record selectors measure as a plain row header measures them, the
// new-row line's "*" included, however many rows the grid holds.
TEST_F(platform_ui_grid_test, record_selectors_measure_as_a_plain_header) {
    for (const int rows : {0, 3, 500}) {
        std::vector<QStringList> cells(static_cast<std::size_t>(rows), {QStringLiteral("a"), QStringLiteral("1")});
        grid->set_rows(cells);
        QHeaderView plain(Qt::Vertical);
        plain.setModel(grid->model());
        plain.setDefaultSectionSize(grid->verticalHeader()->defaultSectionSize());
        EXPECT_EQ(grid->verticalHeader()->sizeHint(), plain.sizeHint()) << rows;
        EXPECT_EQ(grid->verticalHeader()->sizeHint().width(), plain.sizeHint().width()) << rows;
    }
}
}  // namespace

// A grid held to four rows in a window's layout: its least height is the
// four rows and what really stands around them (the frame, the header, the
// scroll bar across only when the columns are wider than the grid), and it
// falls again when the rows grow lower (a zoom) or the columns narrower.
TEST(platform_ui_grid_rows, the_least_height_holds_four_whole_rows_and_falls_with_them) {
    struct shown_case {
        const char* name;
        int window_width;
        int row_height;
        bool scroll_bar;
    };
    const shown_case cases[] = {
        {"wide window", 700, 20, false},
        {"narrow window", 250, 20, true},
        {"lower rows", 700, 17, false},
    };
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* grid = new item_grid(&window);
    grid->set_columns({{QStringLiteral("name"), QStringLiteral("نام"), 4500}, {QStringLiteral("code"), QStringLiteral("کد"), 1500}});
    grid->set_view_only();
    std::vector<QStringList> rows(8, QStringList{QStringLiteral("الف"), QStringLiteral("1")});
    grid->set_rows(rows);
    show_at_least_rows(*grid, 4);
    auto* below = new QLabel(QStringLiteral("جمع"), &window);
    layout->addWidget(grid, 1);
    layout->addWidget(below);
    window.show();
    for (const shown_case& c : cases) {
        SCOPED_TRACE(c.name);
        grid->verticalHeader()->setMinimumSectionSize(10);
        grid->verticalHeader()->setDefaultSectionSize(c.row_height);
        window.resize(c.window_width, 600);
        // The window at its least height, once the grid has measured itself
        // and the layout has taken the new least height.
        for (int settle = 0; settle < 3; ++settle) {
            QApplication::processEvents();
            window.resize(c.window_width, window.minimumSizeHint().height());
        }
        QApplication::processEvents();
        EXPECT_EQ(grid->horizontalScrollBar()->isVisible(), c.scroll_bar);
        // Four whole rows show, and not a fifth: the least height is exact.
        EXPECT_EQ(grid->viewport()->height() / c.row_height, 4);
        EXPECT_FALSE(grid->geometry().intersects(below->geometry()));
    }
}

namespace {

// A row locked whole takes no typing in any cell, with no handle made for
// its cells; the lock moves with the row when the rows are put in another
// order, holds for a handle asked for later, and lets go when freed.
TEST_F(platform_ui_grid_test, a_locked_row_takes_no_typing_and_keeps_its_lock_through_a_reorder) {
    for (const char* name : {"a", "b", "c"})
        grid->append_row({QString::fromLatin1(name), QStringLiteral("1")});
    grid->set_row_read_only(1, true);
    const auto editable = [&](int row, int column) {
        return grid->model()->flags(grid->model()->index(row, column)).testFlag(Qt::ItemIsEditable);
    };
    EXPECT_EQ(grid->held_item(1, 0), nullptr);
    EXPECT_FALSE(editable(1, 0));
    EXPECT_FALSE(editable(1, 1));
    EXPECT_TRUE(editable(0, 0));
    type_into(1, 0, QStringLiteral("x"));
    type_into(0, 0, QStringLiteral("y"));
    EXPECT_EQ(grid->cell(1, 0), QStringLiteral("b"));
    EXPECT_EQ(grid->cell(0, 0), QStringLiteral("y"));
    grid->reorder_rows({2, 1, 0});  // row 1 stays; then move it first
    grid->reorder_rows({1, 0, 2});
    EXPECT_EQ(grid->cell(0, 0), QStringLiteral("b"));
    EXPECT_FALSE(editable(0, 0));
    EXPECT_TRUE(editable(1, 0));
    EXPECT_FALSE(grid->item(0, 1)->flags().testFlag(Qt::ItemIsEditable));
    grid->set_row_read_only(0, false);
    EXPECT_TRUE(editable(0, 0));
    EXPECT_TRUE(grid->item(0, 1)->flags().testFlag(Qt::ItemIsEditable));
    type_into(0, 0, QStringLiteral("z"));
    EXPECT_EQ(grid->cell(0, 0), QStringLiteral("z"));
}

// The stored table is the grid's own: a typed cell is measured against the
// stored column its field names, or against the column of its own name.
TEST_F(platform_ui_grid_test, a_typed_cell_is_refused_past_the_size_of_the_stored_column_its_field_names) {
    const QString table = QStringLiteral("grid_fit_lines");
    db::remember_column_type(table, QStringLiteral("name"), db::types::varchar(4));
    db::remember_column_type(table, QStringLiteral("code"), db::types::numeric(5, 2));
    QStringList notices;
    grid->set_notice([&notices](const QString& t) { notices << t; });
    grid->append_row({QString(), QString()});
    const struct {
        const char* name;
        int column;
        QString stored;  // the stored column checked
        QString typed;
        bool taken;
    } rows[] = {
        {"a text that fits its column", 0, QStringLiteral("name"), QStringLiteral("abcd"), true},
        {"one character too many", 0, QStringLiteral("name"), QStringLiteral("abcde"), false},
        {"a figure within the renamed column's largest", 1, QStringLiteral("code"), QStringLiteral("999"), true},
        {"past it, within the cell's own length", 1, QStringLiteral("code"), QStringLiteral("1000"), false},
    };
    for (const bool stored : {false, true}) {
        if (stored)
            set_stored_table(*grid, table, {{QStringLiteral("number"), QStringLiteral("code")}});
        for (const auto& r : rows) {
            SCOPED_TRACE(std::string(r.name) + (stored ? " (stored)" : " (no table)"));
            grid->close_editor();
            grid->set_cell(0, r.column, QString());
            notices.clear();
            type_into(0, r.column, r.typed);
            const bool taken = !stored || r.taken;
            EXPECT_EQ(grid->cell(0, r.column), taken ? r.typed : QString());
            EXPECT_EQ(notices, taken ? QStringList() : QStringList{db::typed_value_refusal(table, r.stored, r.typed)});
            if (!taken) {
                EXPECT_FALSE(notices.front().isEmpty());
            }
        }
    }
    grid->close_editor();
}

}  // namespace
