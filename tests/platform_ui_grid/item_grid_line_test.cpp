#include "platform/ui/data_combo.h"
#include "platform/ui/grid/item_grid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace ui;

namespace {

// Each character as the keyboard sends it (Persian letters included).
void type_keys(QWidget* target, const QString& text) {
    for (QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(target, &release);
    }
}

// --- the editable line grid of the document forms ---------------------------

class platform_ui_line_grid_test : public ::testing::Test {
protected:
    void SetUp() override {
        stores = std::make_shared<drop_down>();
        stores->captions = {QStringLiteral("نام انبار"), QStringLiteral("كد")};
        stores->rows = [this] {
            ++reads;
            return store_rows;
        };
        stores->fills = {{1, QStringLiteral("stock_code")}};
        grid = std::make_unique<item_grid>();
        grid->set_columns({{QStringLiteral("stock"), QStringLiteral("انبار"), 2000, 0, false, stores},
                           {QStringLiteral("room"), QStringLiteral("قفسه"), 1200, 5},
                           {QStringLiteral("stock_code"), QStringLiteral("كد"), 900, 0, false, {}, false, true},
                           {QStringLiteral("serial"), {}, 0, 0, false, {}, true}});
        grid->set_notice([this](const QString& text) { notices << text; });
        grid->set_enter_rule(enter_rule::as_tab);
        grid->resize(600, 300);
        grid->show();
        grid->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(grid.get()));
        grid->setFocus();
    }

    // Opens the cell's editor as a click or a key would and returns it.
    QWidget* open(int row, int column) {
        grid->setCurrentCell(row, column);
        grid->edit(grid->model()->index(row, column));
        QApplication::processEvents();
        return grid->cell_editor();
    }
    data_combo* open_list(int row, int column) { return dynamic_cast<data_combo*>(open(row, column)); }
    QLineEdit* open_box(int row, int column) { return qobject_cast<QLineEdit*>(open(row, column)); }
    // Leaves the open editor by Tab, as the user moves on.
    void leave() {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : grid.get(), Qt::Key_Tab);
        QTest::qWait(20);
    }

    std::shared_ptr<drop_down> stores;
    std::vector<QStringList> store_rows{{QStringLiteral("انبار مركزي"), QStringLiteral("1")},
                                        {QStringLiteral("انبار قطعات"), QStringLiteral("2")}};
    int reads = 0;
    QStringList notices;
    std::unique_ptr<item_grid> grid;
};

TEST_F(platform_ui_line_grid_test, a_row_typed_into_the_new_row_line_with_a_store_picked_by_keyboard) {
    data_combo* list = open_list(0, 0);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(reads, 1);  // the rows are read when the cell opens
    list->showPopup();
    QTest::qWait(20);
    QAbstractItemView* view = list->view();
    ASSERT_TRUE(view->isVisible());
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(list->currentText(), QStringLiteral("انبار قطعات"));
    leave();
    EXPECT_EQ(grid->cell(0, 0), QStringLiteral("انبار قطعات"));
    EXPECT_EQ(grid->cell(0, 2), QStringLiteral("2"));  // filled from the entry
    EXPECT_EQ(grid->data_row_count(), 1);
    EXPECT_EQ(grid->rowCount(), 2);  // a new line below
    // Tab took the focus on to the next cell; type the room there.
    QLineEdit* box = open_box(0, 1);
    ASSERT_NE(box, nullptr);
    type_keys(box, QStringLiteral("A12345"));
    EXPECT_EQ(box->text(), QStringLiteral("A1234"));  // the column's length
    QTest::keyClick(box, Qt::Key_Return);  // Enter as Tab commits and moves on
    EXPECT_EQ(grid->cell(0, 1), QStringLiteral("A1234"));
    EXPECT_TRUE(notices.isEmpty());
}

TEST_F(platform_ui_line_grid_test, a_store_picked_by_mouse_and_one_typed_exactly) {
    data_combo* list = open_list(0, 0);
    ASSERT_NE(list, nullptr);
    list->showPopup();
    QTest::qWait(20);
    QAbstractItemView* view = list->view();
    ASSERT_TRUE(view->isVisible());
    const QRect first = view->visualRect(view->model()->index(0, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, first.center());
    QTest::qWait(20);
    EXPECT_EQ(list->currentText(), QStringLiteral("انبار مركزي"));
    ASSERT_TRUE(grid->finish_editing());
    EXPECT_EQ(grid->cell(0, 0), QStringLiteral("انبار مركزي"));
    EXPECT_EQ(grid->cell(0, 2), QStringLiteral("1"));

    // A name typed exactly is the entry of that name, its code filled; the
    // list is read again at the opening, so a store added meanwhile is there.
    store_rows.push_back({QStringLiteral("انبار جديد"), QStringLiteral("3")});
    list = open_list(1, 0);
    ASSERT_NE(list, nullptr);
    list->lineEdit()->clear();
    type_keys(list->lineEdit(), QStringLiteral("انبار جديد"));
    ASSERT_TRUE(grid->finish_editing());
    EXPECT_EQ(grid->cell(1, 0), QStringLiteral("انبار جديد"));
    EXPECT_EQ(grid->cell(1, 2), QStringLiteral("3"));
}

TEST_F(platform_ui_line_grid_test, a_typed_prefix_is_never_completed_and_each_rule_takes_its_texts) {
    store_rows = {{QStringLiteral("Pants"), QStringLiteral("1")},
                  {QStringLiteral("001"), QStringLiteral("2")},
                  {QStringLiteral("انبار كالا"), QStringLiteral("K7")}};
    struct rule_case {
        entry_rule rule;
        QString typed;
        QString stored;  // the cell and its code after leaving; empty: refused
        QString code;
    };
    // A prefix of an entry is no entry; a free cell keeps "0" as typed while
    // an entry "001" exists; a typed name, the name in the other letter forms,
    // or a code names its entry in a picked list as in an exact-name one.
    const rule_case cases[] = {
        {entry_rule::exact_name, QStringLiteral("Pa"), QString(), QString()},
        {entry_rule::exact_name, QStringLiteral("Pants"), QStringLiteral("Pants"), QStringLiteral("1")},
        {entry_rule::free_text, QStringLiteral("0"), QStringLiteral("0"), QString()},
        {entry_rule::picked, QStringLiteral("Pants"), QStringLiteral("Pants"), QStringLiteral("1")},
        {entry_rule::picked, QStringLiteral("K7"), QStringLiteral("انبار كالا"), QStringLiteral("K7")},
        {entry_rule::picked, QStringLiteral("انبار کالا"), QStringLiteral("انبار كالا"), QStringLiteral("K7")},
        {entry_rule::picked, QStringLiteral("انبار"), QString(), QString()},
    };
    for (const rule_case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        stores->rule = c.rule;
        grid->clear_rows();
        notices.clear();
        data_combo* list = open_list(0, 0);
        ASSERT_NE(list, nullptr);
        list->lineEdit()->clear();
        type_keys(list->lineEdit(), c.typed);
        EXPECT_EQ(list->currentText(), c.typed);
        leave();
        QTest::qWait(20);
        EXPECT_EQ(notices, c.stored.isEmpty() ? QStringList{text_input::invalid_entry_text} : QStringList());
        if (c.stored.isEmpty()) {
            EXPECT_TRUE(grid->data_row_count() == 0 || grid->cell(0, 0).isEmpty());
        } else {
            ASSERT_EQ(grid->data_row_count(), 1);
            EXPECT_EQ(grid->cell(0, 0), c.stored);
            EXPECT_EQ(grid->cell(0, 2), c.code);
        }
        grid->finish_editing();
    }
    stores->rule = entry_rule::exact_name;
}

// The notice runs its own event loop: the window (here the grid itself)
// can be closed and destroyed while it is open, or closed before the
// refusal's turn comes. Nothing of the grid runs after it is gone (the
// sanitized run reads freed memory otherwise), and a closed window shows
// no notice.
TEST_F(platform_ui_line_grid_test, a_grid_closed_around_its_refusal_notice_is_never_touched_after) {
    for (const bool close_first : {false, true}) {
        SCOPED_TRACE(close_first ? "closed before the notice" : "destroyed while the notice is open");
        if (!grid)
            SetUp();
        notices.clear();
        grid->append_row({QStringLiteral("انبار مركزي"), QStringLiteral("A1"), QStringLiteral("1"), QStringLiteral("7")});
        grid->set_notice([this](const QString& text) {
            notices << text;
            grid.reset();
        });
        data_combo* list = open_list(0, 0);
        ASSERT_NE(list, nullptr);
        list->lineEdit()->clear();
        type_keys(list->lineEdit(), QStringLiteral("انبار ناشناس"));
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(list->lineEdit(), &tab);
        if (close_first)
            grid->close();
        QTest::qWait(50);
        EXPECT_EQ(notices, close_first ? QStringList{} : QStringList{text_input::invalid_entry_text});
        EXPECT_EQ(grid == nullptr, !close_first);
        grid.reset();
    }
}

// A child window closed (Ctrl+F4) while its cell holds a refused text, in a
// drop-down cell and in a text cell: the closing commits the cell after the
// window is hidden, and the window goes without a notice for it.
TEST_F(platform_ui_line_grid_test, a_window_closed_over_a_refused_cell_goes_without_a_notice) {
    const struct {
        int column;
        const char* what;
        QString typed;
    } cases[] = {
        {0, "drop-down cell", QStringLiteral("x9")},
        {1, "text cell", QStringLiteral("B7")},  // refused by the form's check
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QMdiArea area;
        area.resize(800, 600);
        area.show();
        auto* form = new QWidget;
        auto* own = grid.release();
        own->setParent(form);
        QMdiSubWindow* sub = area.addSubWindow(form);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->show();
        area.setActiveSubWindow(sub);
        grid.reset(own);
        notices.clear();
        grid->set_cell_check([](int, int column, const QString&) {
            return column == 1 ? QStringLiteral(" قفسه معتبر نيست ") : QString();
        });
        grid->append_row({QStringLiteral("انبار مركزي"), QStringLiteral("A1"), QStringLiteral("1"), QStringLiteral("7")});
        grid->setFocus();
        QWidget* editor = open(0, c.column);
        ASSERT_NE(editor, nullptr);
        auto* line = qobject_cast<QLineEdit*>(editor);
        if (auto* list = dynamic_cast<data_combo*>(editor))
            line = list->lineEdit();
        ASSERT_NE(line, nullptr);
        line->clear();
        type_keys(line, c.typed);
        (void)grid.release();  // the window owns it, and takes it as it closes
        QPointer<QMdiSubWindow> watched(sub);
        sub->close();
        QTest::qWait(50);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTest::qWait(20);
        EXPECT_TRUE(watched.isNull());
        EXPECT_TRUE(notices.isEmpty()) << notices.join(QLatin1Char('|')).toStdString();
        SetUp();
    }
}

TEST_F(platform_ui_line_grid_test, a_refused_cell_shows_its_notice_keeps_its_text_and_the_focus) {
    grid->append_row({QStringLiteral("انبار مركزي"), QStringLiteral("A1"), QStringLiteral("1"), QStringLiteral("7")});
    // Not an entry of the list: refused, the old store and its code stay.
    data_combo* list = open_list(0, 0);
    ASSERT_NE(list, nullptr);
    list->lineEdit()->clear();
    type_keys(list->lineEdit(), QStringLiteral("انبار ناشناس"));
    leave();
    QTest::qWait(50);
    EXPECT_EQ(notices, QStringList{text_input::invalid_entry_text});
    EXPECT_EQ(grid->cell(0, 0), QStringLiteral("انبار مركزي"));
    EXPECT_EQ(grid->cell(0, 2), QStringLiteral("1"));
    EXPECT_TRUE(grid->editing());
    EXPECT_EQ(grid->currentColumn(), 0);
    ASSERT_NE(dynamic_cast<data_combo*>(grid->cell_editor()), nullptr);
    // The editor keeps what was typed, for the user to mend.
    EXPECT_EQ(dynamic_cast<data_combo*>(grid->cell_editor())->currentText(), QStringLiteral("انبار ناشناس"));
    // A save now refuses it again; Escape gives it up, the cell unchanged.
    EXPECT_FALSE(grid->finish_editing());
    QTest::keyClick(grid->cell_editor(), Qt::Key_Escape);
    EXPECT_FALSE(grid->editing());
    EXPECT_EQ(grid->cell(0, 0), QStringLiteral("انبار مركزي"));
    notices.clear();

    // The form's own check; a save's finish_editing says the text was refused.
    notices.clear();
    grid->set_cell_check([](int, int column, const QString& text) {
        return column == 1 && text.startsWith(QLatin1Char('X')) ? QStringLiteral("قفسه نادرست") : QString();
    });
    QLineEdit* box = open_box(0, 1);
    ASSERT_NE(box, nullptr);
    box->clear();
    type_keys(box, QStringLiteral("X9"));
    EXPECT_FALSE(grid->finish_editing());
    EXPECT_EQ(notices, QStringList{QStringLiteral("قفسه نادرست")});
    EXPECT_EQ(grid->cell(0, 1), QStringLiteral("A1"));
    EXPECT_TRUE(grid->editing());
    EXPECT_EQ(box->text(), QStringLiteral("X9"));
    // Left by Tab: the same notice, the editor open again on the typed text.
    notices.clear();
    QTest::keyClick(box, Qt::Key_Tab);
    QTest::qWait(50);
    EXPECT_EQ(notices, QStringList{QStringLiteral("قفسه نادرست")});
    EXPECT_EQ(grid->cell(0, 1), QStringLiteral("A1"));
    ASSERT_TRUE(grid->editing());
    EXPECT_EQ(grid->currentColumn(), 1);
    box = qobject_cast<QLineEdit*>(grid->cell_editor());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QStringLiteral("X9"));
    box->clear();
    type_keys(box, QStringLiteral("B2"));
    EXPECT_TRUE(grid->finish_editing());
    EXPECT_EQ(grid->cell(0, 1), QStringLiteral("B2"));
}

TEST_F(platform_ui_line_grid_test, hidden_and_read_only_columns_and_the_row_position) {
    EXPECT_TRUE(grid->isColumnHidden(3));
    EXPECT_FALSE(grid->isColumnHidden(2));
    grid->append_row({QStringLiteral("انبار مركزي"), QStringLiteral("A1"), QStringLiteral("1"), QStringLiteral("7")});
    grid->append_row({QStringLiteral("انبار قطعات"), QStringLiteral("B1"), QStringLiteral("2"), QStringLiteral("8")});
    EXPECT_EQ(open(0, 2), nullptr);  // read-only: no editor
    EXPECT_EQ(grid->data_rows()[1][3], QStringLiteral("8"));  // hidden cells kept

    std::pair<int, int> position;
    set_row_position_hook([&](int no, int count) { position = {no, count}; });
    grid->set_reports_position(true);
    grid->setCurrentCell(1, 1);
    EXPECT_EQ(position, std::make_pair(2, 2));
    grid->setCurrentCell(0, 1);
    EXPECT_EQ(position, std::make_pair(1, 2));
    set_row_position_hook({});
}

TEST_F(platform_ui_line_grid_test, delete_asks_when_a_question_is_set_and_tells_the_form) {
    for (const char* room : {"A", "B", "C"})
        grid->append_row({QStringLiteral("انبار مركزي"), QString::fromLatin1(room), QStringLiteral("1"), {}});
    int asked = 0;
    int told = 0;
    bool answer = false;
    grid->set_delete_question([&](const std::vector<int>& rows) {
        ++asked;
        EXPECT_EQ(rows, std::vector<int>{1});
        return answer;
    });
    grid->set_rows_deleted([&] { ++told; });
    auto select_row = [this](int row) {
        QHeaderView* header = grid->verticalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->width() / 2, header->sectionViewportPosition(row) + header->sectionSize(row) / 2));
    };
    select_row(1);
    QTest::keyClick(grid.get(), Qt::Key_Delete);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(grid->data_row_count(), 3);  // "no" keeps the row
    EXPECT_EQ(told, 0);
    answer = true;
    select_row(1);
    QTest::keyClick(grid.get(), Qt::Key_Delete);
    EXPECT_EQ(grid->data_row_count(), 2);
    EXPECT_EQ(grid->cell(1, 1), QStringLiteral("C"));
    EXPECT_EQ(told, 1);
    // Without a question the row goes at once.
    grid->set_delete_question({});
    select_row(0);
    QTest::keyClick(grid.get(), Qt::Key_Delete);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(grid->data_row_count(), 1);
    EXPECT_EQ(told, 2);
}

}  // namespace
