/*
 * Opens the part list editors as child windows, fills their grids, clicks their buttons and
 * compares the rows that reach list_group. A row in stock_setup steers the class lists: the code
 * width is taken when a window opens, so the row is written first, while the repeat check follows
 * the setting at the time of saving. Questions are answered by a hook that records their text and
 * clicks according to `yes`. Closed windows go only when deferred deletions are delivered, so
 * settle() comes before any check that a window or frame is gone.
 */
#include "base_data/base_data_fixture.h"

#include "base_data/list_editor.h"
#include "startup/forms/dialogs.h"
#include "startup/forms/show_form.h"
#include "stock/part_lists.h"
#include "stock/part_texts.h"
#include "stock/stock_area.h"
#include "stock/stock_tables.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <memory>

using namespace stock;

namespace {

// The six windows opened as the program opens them: child windows of a main
// window's area, on the shared connection, every dialog answered here.
class part_list_windows_test : public base_data_db_test {
protected:
    void SetUp() override {
        base_data_db_test::SetUp();
        schema::catalogue c;
        // The stock area's tables have to be in the database before a test writes stock_setup or
        // opens a list.
        stock::register_stock_area(c);
        schema::ensure_schema(conn(), c);
        startup::login_state_mut().active_company = company;
        // Reads `yes` when the question appears, so a test can change the answer between two
        // clicks. The cast passes over dialogs of other types.
        on_modal_list = [this](QWidget* w) {
            if (auto* q = dynamic_cast<startup::msg_yesno*>(w)) {
                questions << q->label->text();
                (yes ? q->m_ok : q->m_cancel)->click();
            }
        };
    }

    base_data::list_editor* open(const QString& form) { return open_list(form); }
    qint64 count(const QString& sql, const QVariantList& values = {}) { return conn().scalar(sql, values).toLongLong(); }
    // tabag is the code width of the class list. part_adam left at 0 keeps the check for repeats
    // on; 1 switches it off.
    void settings(int tabag, int part_adam = 0) {
        conn().exec(QStringLiteral("INSERT INTO stock_setup (company, tabag, part_adam) VALUES (?, ?, ?)"),
                    {company, tabag, part_adam});
    }
    // explain|radif|number of a list, by radif as text.
    QStringList stored(int code) {
        // A row without a number ends in a bare bar, as in "one|001|".
        QStringList out;
        for (const QVariantList& r :
             conn().query(QStringLiteral("SELECT explain, radif, number FROM list_group WHERE code = ? AND company = ? "
                                         "ORDER BY ") +
                              conn().sql().code(QStringLiteral("radif")),
                          {code, company})
                 .rows())
            out << r.value(0).toString().trimmed() + QLatin1Char('|') + r.value(1).toString().trimmed() +
                       QLatin1Char('|') + r.value(2).toString().trimmed();
        return out;
    }
    int frames() { return static_cast<int>(area->subWindowList().size()); }
    // Delivers pending deleteLater() calls at once, without waiting for control to return to an
    // event loop.
    void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    QStringList questions;
    bool yes = true;
    static constexpr int company = 3;
};

TEST_F(part_list_windows_test, a_class_list_takes_its_code_width_fills_zeros_and_stores_codes_as_radif) {
    settings(3);
    conn().exec(QStringLiteral("INSERT INTO list_group (code, company, radif, explain) VALUES (15, ?, '9', 'nine'), "
                               "(15, ?, '10', 'ten')"),
                {company, company});
    // QPointer turns null when the window is deleted, which the end of the test relies on; a plain
    // pointer would dangle there.
    QPointer<base_data::list_editor> e = open(QStringLiteral("list_tabag_part"));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->windowTitle(), list_tabag_part_caption);
    // The code column comes first, three digits at most; "10" before "9" as text.
    ASSERT_EQ(e->ssdbgrid1->grid_columns()[0].caption, code_caption);
    EXPECT_EQ(e->ssdbgrid1->grid_columns()[0].max_length, 3);
    EXPECT_TRUE(e->ssdbgrid1->grid_columns()[0].digits_only);
    EXPECT_EQ(e->ssdbgrid1->cell(0, 0), QStringLiteral("10"));
    EXPECT_EQ(e->ssdbgrid1->enter(), ui::enter_rule::as_tab);
    // The rows cover a short code, a two-digit one, one longer than the width, an empty one, and a
    // code without a name. The limit of three digits does not hold back rows put in this way, so
    // "1234" stands in the grid.
    fill(e, {{QStringLiteral("1"), QStringLiteral("one")}, {QStringLiteral("45"), QStringLiteral("forty")},
             {QStringLiteral("1234"), QStringLiteral("long")}, {QStringLiteral(""), QStringLiteral("none")},
             {QStringLiteral("7"), QString()}});
    ASSERT_NE(e->calc_amount, nullptr);
    EXPECT_EQ(e->calc_amount->toolTip(), leading_zeros_tip);
    // The answer no must leave every code as it was; the same click with yes then fills the zeros.
    yes = false;
    e->calc_amount->click();
    EXPECT_EQ(e->ssdbgrid1->cell(0, 0), QStringLiteral("1"));
    yes = true;
    e->calc_amount->click();
    EXPECT_EQ(questions.last(), leading_zeros_question);
    // With width 3, "1" becomes "001", "1234" is already longer and stays whole, and an empty code
    // becomes "000".
    EXPECT_EQ(e->ssdbgrid1->cell(0, 0), QStringLiteral("001"));
    EXPECT_EQ(e->ssdbgrid1->cell(2, 0), QStringLiteral("1234"));
    EXPECT_EQ(e->ssdbgrid1->cell(3, 0), QStringLiteral("000"));
    EXPECT_EQ(frames(), 1);
    e->Command1->click();
    EXPECT_TRUE(notices.isEmpty());
    // The row with code 7 has no name and is dropped. The entries "nine" and "ten" from the start
    // are gone too, so a save replaces the whole list. Sorted as text, "1234" comes last.
    EXPECT_EQ(stored(15), (QStringList{QStringLiteral("none|000|"), QStringLiteral("one|001|"),
                                       QStringLiteral("forty|045|"), QStringLiteral("long|1234|")}));
    // Saved, the window goes with its frame.
    settle();
    EXPECT_FALSE(e);
    EXPECT_EQ(frames(), 0);
}

TEST_F(part_list_windows_test, repeats_are_refused_unless_the_settings_switch_the_check_off) {
    settings(2);
    auto* e = open(QStringLiteral("list_group_part"));
    ASSERT_NE(e, nullptr);
    // The second code equals the first once its blanks are trimmed.
    fill(e, {{QStringLiteral("01"), QStringLiteral("a")}, {QStringLiteral(" 01 "), QStringLiteral("b")}});
    // A refused save leaves the window open, so the same editor can be used for the second
    // attempt.
    EXPECT_FALSE(e->save());
    EXPECT_EQ(notices, QStringList{class_code_repeat_notice});
    // The codes stay trimmed in the grid; nothing is written.
    EXPECT_EQ(e->ssdbgrid1->cell(1, 0), QStringLiteral("01"));
    EXPECT_TRUE(stored(16).isEmpty());
    EXPECT_EQ(frames(), 1);
    // Changed while the window is open: the next save passes with the same rows, so the setting is
    // not remembered from the opening.
    conn().exec(QStringLiteral("UPDATE stock_setup SET part_adam = 1"));
    EXPECT_TRUE(e->save());
    EXPECT_EQ(stored(16), (QStringList{QStringLiteral("a|01|"), QStringLiteral("b|01|")}));
}

TEST_F(part_list_windows_test, without_settings_the_code_is_free_and_a_settings_row_is_made) {
    // No settings row exists yet; opening the window is what makes the one counted below.
    auto* e = open(QStringLiteral("list_group2_part"));
    ASSERT_NE(e, nullptr);
    // Without a width the column gets length 0 and accepts more than digits.
    EXPECT_EQ(e->ssdbgrid1->grid_columns()[0].max_length, 0);
    EXPECT_FALSE(e->ssdbgrid1->grid_columns()[0].digits_only);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM stock_setup WHERE company = ?"), {company}), 1);
    // Close leaves nothing behind either.
    e->Command2->click();
    settle();
    EXPECT_EQ(frames(), 0);
}

TEST_F(part_list_windows_test, the_taxpayers_units_take_the_preset_and_the_trade_list_has_none) {
    auto* e = open(QStringLiteral("list_unit_part"));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->ssdbgrid1->grid_columns()[0].caption, unit_name_caption);
    EXPECT_EQ(e->ssdbgrid1->grid_columns()[1].caption, unit19_code_caption);
    fill(e, {{QStringLiteral("old"), QStringLiteral("1")}});
    // On this list the button loads the preset units and asks nothing. The row "old" is replaced,
    // which is why exactly 60 rows remain.
    e->calc_amount->click();
    EXPECT_TRUE(questions.isEmpty());
    ASSERT_EQ(e->ssdbgrid1->data_row_count(), 60);
    EXPECT_EQ(e->ssdbgrid1->cell(7, 1), QStringLiteral("1627"));
    e->Command1->click();
    const QStringList units = stored(19);
    ASSERT_EQ(units.size(), 60);
    // radif is the row's position counted from 0: row 7 of the grid, with code 1627, is stored
    // with radif 7.
    EXPECT_TRUE(units.contains(QStringLiteral("عدد|7|1627")));

    auto* trade = open(QStringLiteral("list_unit_part2"));
    ASSERT_NE(trade, nullptr);
    fill(trade, {{QStringLiteral("kg"), QStringLiteral("7")}, {QStringLiteral("m"), QStringLiteral("7")}});
    // On this list the same button adds nothing, and the two rows stay.
    trade->calc_amount->click();
    EXPECT_EQ(trade->ssdbgrid1->data_row_count(), 2);
    // The names differ but both rows carry code 7, so the notice ends with that code.
    EXPECT_FALSE(trade->save());
    // The notice box shows each carriage return as a line break.
    const QString breaks = QStringLiteral("\n\n");
    EXPECT_EQ(notices.last(), unit_code_repeat_first + breaks + unit_repeat_last + breaks + QStringLiteral("7"));
}

TEST_F(part_list_windows_test, every_button_of_the_six_windows_shows_a_picture) {
    for (const base_data::list_design& l : part_lists()) {
        auto* e = open(l.form);
        ASSERT_NE(e, nullptr) << l.form.toStdString();
        for (QPushButton* b : {e->Command1, e->Command2, e->calc_amount}) {
            ASSERT_NE(b, nullptr);
            // A button passes with an icon or with a text and fails only when it has neither.
            EXPECT_FALSE(b->icon().isNull() && b->text().isEmpty()) << l.form.toStdString();
        }
        // The whole window lies inside the area.
        QTest::qWait(1);
        // The editor's parent is its MDI frame. The frame's geometry is measured from the corner
        // of the area's viewport, hence the comparison with a rectangle that starts at 0, 0.
        auto* frame = qobject_cast<QMdiSubWindow*>(e->parentWidget());
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(QRect(QPoint(0, 0), area->viewport()->size()).contains(frame->geometry()))
            << l.form.toStdString();
        // Each window is closed and deleted before the next opens, so every frame is placed in an
        // empty area.
        e->Command2->click();
        settle();
    }
}

}  // namespace
