#include "platform/text/text_input.h"
#include "platform/ui/data_combo.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using ui::data_combo;

namespace {

TEST(ui_data_combo, refills_from_its_source_when_opened_and_keeps_the_typed_text) {
    data_combo c(QStringLiteral("munit"), {QStringLiteral("name"), QStringLiteral("code")}, 0);
    int reads = 0;
    std::vector<QStringList> rows{{QStringLiteral(" kg "), QStringLiteral("1")}};
    c.set_source([&] {
        ++reads;
        return rows;
    });
    c.setEditText(QStringLiteral("typed"));
    c.refill();
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(c.row_count(), 1);
    EXPECT_EQ(c.cell(0, 0), QStringLiteral("kg"));
    EXPECT_EQ(c.currentText(), QStringLiteral("typed"));
    // An empty list leaves the rows as they were.
    rows.clear();
    c.refill();
    EXPECT_EQ(c.row_count(), 1);
}

TEST(ui_data_combo, a_text_that_is_not_the_chosen_entry_is_refused_when_left) {
    QWidget w;
    auto* c = new data_combo(QStringLiteral("munit"), {QStringLiteral("name")}, 0, &w);
    auto* other = new QLineEdit(&w);
    QStringList notices;
    c->notice = [&](const QString& t) { notices << t; };
    c->fill({{QStringLiteral("kg")}, {QStringLiteral("m")}});
    c->set_value(QStringLiteral("kg"));
    w.show();
    QApplication::setActiveWindow(&w);
    c->setFocus();
    c->setEditText(QStringLiteral("metre"));
    other->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(notices, QStringList{text_input::invalid_entry_text});
    EXPECT_FALSE(c->entry_valid());
    // Choosing from the list makes it the entry.
    c->activated(1);
    EXPECT_EQ(c->remembered(), QStringLiteral("m"));
    EXPECT_TRUE(c->entry_valid());
    c->setEditText(QString());
    EXPECT_TRUE(c->entry_valid());
}

// A text typed and left names an entry as picking it would: by its name, by
// its name with the other yeh and kaf, or by its code; the box then shows the
// entry and its companions hear the pick. A prefix or a text naming nothing
// is refused with the invalid-entry notice and stays as typed.
TEST(ui_data_combo, a_typed_entry_is_taken_as_the_entry_picked_and_a_text_naming_none_is_refused) {
    const std::vector<QStringList> rows{{QStringLiteral("محصول 5"), QStringLiteral("P5")},
                                        {QStringLiteral("كيف چرمي"), QStringLiteral("K1")},
                                        {QStringLiteral("کمربند"), QStringLiteral("B1")},
                                        {QStringLiteral("شلوار"), QStringLiteral("001")}};
    using ui::entry_rule;
    struct typed_case {
        const char* what;
        entry_rule rule;
        QString typed;
        QString shown;  // the box's text after leaving
        QString code;   // what the companion heard, empty: no pick
        bool refused;
    };
    const typed_case cases[] = {
        {"name", entry_rule::picked, QStringLiteral("محصول 5"), QStringLiteral("محصول 5"), QStringLiteral("P5"), false},
        {"name with blanks", entry_rule::picked, QStringLiteral(" محصول 5 "), QStringLiteral("محصول 5"),
         QStringLiteral("P5"), false},
        {"code", entry_rule::picked, QStringLiteral("P5"), QStringLiteral("محصول 5"), QStringLiteral("P5"), false},
        {"persian letters of an arabic-written name", entry_rule::picked, QStringLiteral("کیف چرمی"),
         QStringLiteral("كيف چرمي"), QStringLiteral("K1"), false},
        {"arabic letters of a persian-written name", entry_rule::picked, QStringLiteral("كمربند"),
         QStringLiteral("کمربند"), QStringLiteral("B1"), false},
        {"code of an exact-name box", entry_rule::exact_name, QStringLiteral("001"), QStringLiteral("شلوار"),
         QStringLiteral("001"), false},
        {"prefix", entry_rule::picked, QStringLiteral("محصول"), QStringLiteral("محصول"), QString(), true},
        {"nothing", entry_rule::exact_name, QStringLiteral("محصول 6"), QStringLiteral("محصول 6"), QString(), true},
        {"free text", entry_rule::free_text, QStringLiteral("P5"), QStringLiteral("P5"), QString(), false},
    };
    for (const typed_case& k : cases) {
        SCOPED_TRACE(k.what);
        QWidget w;
        auto* c = new data_combo(QStringLiteral("part_list"), {QStringLiteral("نام كالا"), QStringLiteral("كد كالا")}, 0, &w);
        auto* other = new QLineEdit(&w);
        c->set_rule(k.rule);
        QStringList notices;
        c->notice = [&](const QString& t) { notices << t; };
        QString heard;
        QObject::connect(c, qOverload<int>(&QComboBox::activated), c, [&](int r) { heard = c->cell(r, 1); });
        c->set_source([&] { return rows; });
        w.show();
        QApplication::setActiveWindow(&w);
        c->setFocus();
        c->setEditText(k.typed);
        other->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(notices, k.refused ? QStringList{text_input::invalid_entry_text} : QStringList());
        EXPECT_EQ(c->currentText(), k.shown);
        EXPECT_EQ(heard, k.code);
        if (!k.code.isEmpty()) {
            EXPECT_EQ(c->remembered(), k.shown);
            EXPECT_EQ(c->cell(c->chosen_row(), 1), k.code);
        }
    }
}

// A pick from the list stays as it was; Enter takes a typed entry as leaving does.
TEST(ui_data_combo, a_picked_entry_stands_and_enter_takes_a_typed_one) {
    QWidget w;
    auto* c = new data_combo(QStringLiteral("part_list"), {QStringLiteral("نام كالا"), QStringLiteral("كد كالا")}, 0, &w);
    auto* other = new QLineEdit(&w);
    QStringList notices;
    c->notice = [&](const QString& t) { notices << t; };
    int picks = 0;
    QObject::connect(c, qOverload<int>(&QComboBox::activated), c, [&] { ++picks; });
    c->fill({{QStringLiteral("محصول 5"), QStringLiteral("P5")}, {QStringLiteral("شلوار"), QStringLiteral("001")}});
    w.show();
    QApplication::setActiveWindow(&w);
    c->setFocus();
    c->activated(1);
    EXPECT_EQ(picks, 1);
    other->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(picks, 1);
    EXPECT_TRUE(notices.isEmpty());
    EXPECT_EQ(c->remembered(), QStringLiteral("شلوار"));

    c->setFocus();
    c->setEditText(QStringLiteral("P5"));
    QTest::keyClick(c, Qt::Key_Return);
    EXPECT_EQ(picks, 2);
    EXPECT_EQ(c->currentText(), QStringLiteral("محصول 5"));
    EXPECT_EQ(c->chosen_row(), 0);
}

}  // namespace

namespace {

TEST(ui_data_combo, typing_positions_the_list_by_prefix_or_exact_text_and_the_open_list_follows) {
    QWidget w;
    auto* c = new data_combo(QStringLiteral("part"), {QStringLiteral("code"), QStringLiteral("name")}, 0, &w);
    c->fill({{QStringLiteral("A10")}, {QStringLiteral("B12")}, {QStringLiteral("B120")}, {QStringLiteral("[*]")}});
    struct {
        ui::list_position rule;
        QString typed;
        int row;  // -1: left where it was
    } cases[] = {
        {ui::list_position::prefix, QStringLiteral("B1"), 1},
        {ui::list_position::prefix, QStringLiteral("B120"), 2},
        {ui::list_position::prefix, QStringLiteral("zz"), 0},      // nothing begins so: the first row
        {ui::list_position::prefix, QStringLiteral("[*"), 3},      // taken literally
        {ui::list_position::exact, QStringLiteral("B12"), 1},
        {ui::list_position::exact, QStringLiteral("B1"), 0},
        {ui::list_position::none, QStringLiteral("B12"), -1},
    };
    for (const auto& k : cases) {
        data_combo fresh(QStringLiteral("part"), {QStringLiteral("code")}, 0);
        fresh.fill({{QStringLiteral("A10")}, {QStringLiteral("B12")}, {QStringLiteral("B120")}, {QStringLiteral("[*]")}});
        fresh.set_positioning(k.rule);
        fresh.setEditText(k.typed);
        EXPECT_EQ(fresh.positioned_row(), k.row) << k.typed.toStdString();
    }
    // Blanks leave the list where it was; the open list shows the row.
    c->set_positioning(ui::list_position::prefix);
    w.show();
    c->setEditText(QStringLiteral("B"));
    c->setEditText(QStringLiteral("   "));
    EXPECT_EQ(c->positioned_row(), 1);
    c->showPopup();
    QApplication::processEvents();
    ASSERT_TRUE(c->view()->isVisible());
    EXPECT_EQ(c->view()->currentIndex().row(), 1);
    c->lineEdit()->setText(QStringLiteral("B120"));
    EXPECT_EQ(c->view()->currentIndex().row(), 2);
    c->hidePopup();
}

}  // namespace

namespace {

// A box whose table comes when its list is first wanted: none is built
// before; opened, it is the table of every column, positioned on what was
// typed before it existed; asked for through the box, it is there too.
TEST(ui_data_combo, a_table_made_at_the_first_opening_shows_every_column_where_the_typing_put_it) {
    QWidget w;
    auto* c = new data_combo(QStringLiteral("part"), {QStringLiteral("code"), QStringLiteral("name")}, 0, &w);
    c->fill({{QStringLiteral("A10"), QStringLiteral("پيچ")}, {QStringLiteral("B12"), QStringLiteral("مهره")},
             {QStringLiteral("B120"), QStringLiteral("واشر")}});
    c->set_positioning(ui::list_position::prefix);
    w.show();
    c->setEditText(QStringLiteral("B12"));
    EXPECT_EQ(c->positioned_row(), 1);
    EXPECT_EQ(c->findChild<QTableView*>(), nullptr);
    c->showPopup();
    QApplication::processEvents();
    auto* table = qobject_cast<QTableView*>(c->view());
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(table->isVisible());
    EXPECT_EQ(table->model()->columnCount(), 2);
    EXPECT_EQ(table->model()->index(2, 1).data().toString(), QStringLiteral("واشر"));
    EXPECT_EQ(table->currentIndex().row(), 1);
    c->hidePopup();

    data_combo asked(QStringLiteral("part"), {QStringLiteral("code"), QStringLiteral("name")}, 0);
    EXPECT_NE(qobject_cast<QTableView*>(asked.view()), nullptr);
}

}  // namespace

namespace {

// A long list is searched through an index of its texts, never in its own
// order: the row found is still the first of the list that matches, and a
// new fill is searched as filled.
TEST(ui_data_combo, a_list_out_of_text_order_positions_on_its_first_matching_row) {
    data_combo c(QStringLiteral("part"), {QStringLiteral("code"), QStringLiteral("name")}, 0);
    c.fill({{QStringLiteral("C5")}, {QStringLiteral("B2")}, {QStringLiteral("A1")}, {QStringLiteral("B1")},
            {QStringLiteral("B2")}, {QStringLiteral("B")}});
    struct {
        ui::list_position rule;
        QString typed;
        int row;
    } cases[] = {
        {ui::list_position::prefix, QStringLiteral("B"), 1}, {ui::list_position::prefix, QStringLiteral("B1"), 3},
        {ui::list_position::prefix, QStringLiteral("A"), 2}, {ui::list_position::prefix, QStringLiteral("D"), 0},
        {ui::list_position::exact, QStringLiteral("B2"), 1}, {ui::list_position::exact, QStringLiteral("B"), 5},
        {ui::list_position::exact, QStringLiteral("B3"), 0}, {ui::list_position::contains, QStringLiteral("1"), 2},
    };
    for (const auto& k : cases) {
        c.set_positioning(k.rule);
        c.setEditText(QString());
        c.setEditText(k.typed);
        EXPECT_EQ(c.positioned_row(), k.row) << k.typed.toStdString();
    }
    EXPECT_EQ(c.row_of(QStringLiteral("B2")), 1);
    EXPECT_EQ(c.row_of(QStringLiteral(" B1 ")), 3);
    EXPECT_EQ(c.row_of(QStringLiteral("B3")), -1);
    c.fill({{QStringLiteral("B3")}, {QStringLiteral("B2")}});
    EXPECT_EQ(c.row_of(QStringLiteral("B3")), 0);
    EXPECT_EQ(c.row_of(QStringLiteral("C5")), -1);
    c.set_positioning(ui::list_position::prefix);
    c.setEditText(QStringLiteral("B2"));
    EXPECT_EQ(c.positioned_row(), 1);
}

}  // namespace

namespace {

// A cell's drop-down is made anew for each edit and filled from the same
// long list: a box filled from the list as it stands finds its rows; a list
// changed in between, as long as it was (texts replaced, blanks around a
// code), is searched as it is now, never by the index of the list before.
TEST(ui_data_combo, a_long_list_filled_again_is_searched_as_it_stands_now) {
    std::vector<QStringList> parts;
    for (int i = 0; i < 3000; ++i)
        parts.push_back({QStringLiteral("%1").arg(3000 - i, 5, 10, QLatin1Char('0')), QStringLiteral("part")});
    auto opened = [](const std::vector<QStringList>& rows) {
        auto c = std::make_unique<data_combo>(QStringLiteral("part"), QStringList{QStringLiteral("code"),
                                                                                   QStringLiteral("name")}, 0);
        c->set_positioning(ui::list_position::prefix);
        c->set_source([rows] { return rows; });
        c->refill();
        return c;
    };
    EXPECT_EQ(opened(parts)->row_of(QStringLiteral("00001")), 2999);
    EXPECT_EQ(opened(parts)->row_of(QStringLiteral("03000")), 0);

    std::vector<QStringList> changed = parts;
    changed[0] = {QStringLiteral("00000"), QStringLiteral("part")};  // 03000 became 00000
    changed.back() = {QStringLiteral("00002"), QStringLiteral("part")};  // 00001 is gone
    changed[5] = {QStringLiteral(" 09999 "), QStringLiteral("part")};
    for (const std::vector<QStringList>* rows : {&changed, &parts, &changed}) {
        const bool now = rows == &changed;
        auto c = opened(*rows);
        SCOPED_TRACE(now ? "changed" : "as first");
        EXPECT_EQ(c->row_of(QStringLiteral("03000")), now ? -1 : 0);
        EXPECT_EQ(c->row_of(QStringLiteral("00000")), now ? 0 : -1);
        EXPECT_EQ(c->row_of(QStringLiteral("00001")), now ? -1 : 2999);
        EXPECT_EQ(c->row_of(QStringLiteral("09999")), now ? 5 : -1);
        EXPECT_EQ(c->cell(5, 0), now ? QStringLiteral("09999") : QStringLiteral("02995"));
        c->setEditText(QStringLiteral("0999"));
        EXPECT_EQ(c->positioned_row(), now ? 5 : 0);
    }
}

}  // namespace

namespace {

// Boxes given one shared list search it by the index made for the list,
// whether the thread pool made it beforehand or the first search did, each
// box by its own column and trimming; a list made anew by the source (a
// code changed, a part added) is what the next opening of a box searches,
// while a box not opened again keeps the list it showed.
TEST(ui_data_combo, boxes_sharing_a_list_search_it_as_it_stands_at_their_opening) {
    std::vector<QStringList> parts;
    for (int i = 0; i < 3000; ++i)
        parts.push_back({QStringLiteral("%1").arg(3000 - i, 5, 10, QLatin1Char('0')), QStringLiteral("name %1").arg(i)});
    parts[7][0] = QStringLiteral(" 09999 ");
    ui::row_list list(parts);
    list.prepare_index(0, true);
    auto opened = [&list](int shown, bool blanks) {
        auto c = std::make_unique<data_combo>(QStringLiteral("part"), QStringList{QStringLiteral("code"),
                                                                                   QStringLiteral("name")}, shown);
        c->set_keeps_blanks(blanks);
        c->set_positioning(ui::list_position::prefix);
        c->set_source([&list] { return list; });
        c->refill();
        return c;
    };
    auto code = opened(0, false);
    auto name = opened(1, false);
    auto kept = opened(0, true);
    struct {
        data_combo* box;
        QString text;
        int row;
    } cases[] = {
        {code.get(), QStringLiteral("00001"), 2999}, {code.get(), QStringLiteral("09999"), 7},
        {code.get(), QStringLiteral("02993"), -1},   {name.get(), QStringLiteral("name 12"), 12},
        {name.get(), QStringLiteral("00012"), -1},   {kept.get(), QStringLiteral(" 09999 "), 7},
        {kept.get(), QStringLiteral("09999"), -1},
    };
    for (const auto& k : cases)
        EXPECT_EQ(k.box->row_of(k.text), k.row) << k.text.toStdString();
    name->setEditText(QStringLiteral("name 29"));
    EXPECT_EQ(name->positioned_row(), 29);

    parts[0][0] = QStringLiteral("00000");
    parts.push_back({QStringLiteral("03001"), QStringLiteral("new part")});
    list = ui::row_list(parts);
    code->refill();
    EXPECT_EQ(code->row_count(), 3001);
    EXPECT_EQ(code->row_of(QStringLiteral("03001")), 3000);
    EXPECT_EQ(code->row_of(QStringLiteral("00000")), 0);
    EXPECT_EQ(code->row_of(QStringLiteral("03000")), -1);
    code->setEditText(QStringLiteral("0300"));
    EXPECT_EQ(code->positioned_row(), 3000);
    // A check that finds no entry in the rows the box holds reads its source
    // again: a part added since the box opened is taken when typed.
    EXPECT_EQ(name->row_count(), 3000);
    EXPECT_EQ(name->row_of(QStringLiteral("new part")), 3000);
    EXPECT_EQ(name->row_count(), 3001);
}

// A box given a source reads nothing until its list opens or a typed text
// is checked; then every row is there.
TEST(ui_data_combo, a_source_is_read_at_the_first_opening_or_check) {
    std::vector<QStringList> parts;
    for (int i = 0; i < 5000; ++i)
        parts.push_back({QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("name %1").arg(i)});
    const ui::row_list list(parts);
    for (const bool by_opening : {true, false}) {
        SCOPED_TRACE(by_opening ? "opened" : "typed");
        int reads = 0;
        data_combo c(QStringLiteral("part"), {QStringLiteral("code"), QStringLiteral("name")}, 0);
        c.set_rule(ui::entry_rule::exact_name);
        c.set_source([&] {
            ++reads;
            return list;
        });
        EXPECT_EQ(reads, 0);
        EXPECT_EQ(c.row_count(), 0);
        if (by_opening) {
            c.showPopup();
            EXPECT_EQ(c.row_count(), 5000);
            c.hidePopup();
        }
        c.setEditText(QStringLiteral("04999"));
        EXPECT_TRUE(c.entry_valid());
        EXPECT_EQ(c.currentText(), QStringLiteral("04999"));
        EXPECT_EQ(c.row_count(), 5000);
        EXPECT_EQ(reads, 1);
    }
}

}  // namespace
