#include "platform/ui/beep.h"
#include "platform/ui/grid/item_grid.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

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

}  // namespace
