/*
 * Exercises header_table, which ties the boxes of a sheet's header to fields of a screen struct:
 * show fills the boxes, gather reads them back, clear empties them and set_enabled locks them. The
 * rows differ in their flags, and both tests begin with show, so that what a later call keeps or
 * drops can be seen.
 */
#include "garment/sheet/header_table.h"

#include "platform/text/persian_date.h"
#include "platform/ui/date_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>

namespace garment {
namespace {

struct screen {
    QString date, cargah, typed, chosen, code, batch;
    bool batel = false;
};

// Member order matters: frame is built before the boxes it parents, and the boxes before the table
// that takes their pointers. The frame deletes its child boxes, so nothing else may.
struct boxes {
    QWidget frame;
    ui::date_box* date = new ui::date_box(&frame);
    QComboBox* cargah = new QComboBox(&frame);
    QComboBox* typed = new QComboBox(&frame);
    QLineEdit* code = new QLineEdit(&frame);
    QCheckBox* batel = new QCheckBox(&frame);
    QLineEdit* batch = new QLineEdit(&frame);
    // The typed combo has two rows: it is filled from chosen and read back into typed, so one box
    // serves two fields. Flags combine with |, as on the code row.
    header_table<screen> table{{batch, &screen::batch, zero_on_new},
                               {date, &screen::date, kept_by_new},
                               {cargah, &screen::cargah},
                               {typed, &screen::typed, gathered_only},
                               {typed, &screen::chosen, shown_only},
                               {code, &screen::code, hidden | kept_by_clear},
                               {batel, &screen::batel}};
    boxes() {
        // The blank entry must stay first, because clearing is checked as index 0.
        cargah->addItems({QString(), QStringLiteral("الف")});
        typed->setEditable(true);
    }
};

TEST(header_table, shows_and_gathers_each_box_by_its_kind_and_field) {
    boxes b;
    screen s;
    s.date = QStringLiteral("1402/05/01");
    s.cargah = QStringLiteral("كارگاه رفته");  // no longer listed: still shown
    s.typed = QStringLiteral("never shown");
    s.chosen = QStringLiteral("نام");
    s.code = QStringLiteral("12");
    s.batel = true;
    b.table.show(s);
    EXPECT_EQ(b.date->date_text(), s.date);
    EXPECT_EQ(b.cargah->currentText(), s.cargah);
    EXPECT_EQ(b.typed->currentText(), s.chosen);
    EXPECT_EQ(b.code->text(), s.code);
    EXPECT_TRUE(b.batel->isChecked());

    b.typed->setEditText(QStringLiteral("تايپ"));
    screen g;
    g.chosen = QStringLiteral("left");
    b.table.gather(g);
    EXPECT_EQ(g.date, s.date);
    EXPECT_EQ(g.cargah, s.cargah);
    EXPECT_EQ(g.typed, QStringLiteral("تايپ"));
    EXPECT_EQ(g.chosen, QStringLiteral("left"));  // shown only: never gathered
    EXPECT_EQ(g.code, s.code);
    EXPECT_TRUE(g.batel);
}

TEST(header_table, new_and_the_empty_screen_empty_what_they_do_not_keep_and_the_lock_skips_hidden_boxes) {
    boxes b;
    screen s;
    s.date = QStringLiteral("1402/05/01");
    s.cargah = QStringLiteral("الف");
    s.chosen = QStringLiteral("نام");
    s.code = QStringLiteral("12");
    s.batel = true;
    s.batch = QStringLiteral("12");
    b.table.show(s);

    // Each keep flag acts in one mode: New keeps the date but empties code, although code is
    // kept_by_clear.
    b.table.clear(true);  // New
    EXPECT_EQ(b.batch->text(), QStringLiteral("0"));  // a new sheet's batch
    EXPECT_EQ(b.date->date_text(), s.date);
    EXPECT_EQ(b.cargah->currentIndex(), 0);
    EXPECT_TRUE(b.typed->currentText().isEmpty());
    EXPECT_TRUE(b.code->text().isEmpty());
    EXPECT_FALSE(b.batel->isChecked());

    // Filled again, because New has emptied boxes whose fate under the empty screen is checked
    // next.
    b.table.show(s);
    b.table.clear(false);  // the empty screen
    EXPECT_EQ(b.date->date_text(), calendar::empty_date);
    EXPECT_TRUE(b.batch->text().isEmpty());
    EXPECT_EQ(b.code->text(), s.code);

    b.table.set_enabled(false);
    EXPECT_FALSE(b.date->isEnabled());
    EXPECT_FALSE(b.batel->isEnabled());
    // The code row is marked hidden, so the lock passes it by.
    EXPECT_TRUE(b.code->isEnabled());
}

}  // namespace
}  // namespace garment
