#include "platform/ui/report/filter_table.h"

#include "platform/text/persian_date.h"
#include "platform/ui/date_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

struct searched {
    QString from, name, kind, missing;
};

// A panel of a date box, a line box, a pick-only list and a box the form
// does not have: each fills its field as it stands, the clear empties all.
TEST(filter_table, reads_each_box_into_its_field_and_the_clear_empties_every_box) {
    QWidget panel;
    auto* date = new ui::date_box(&panel);
    auto* line = new QLineEdit(&panel);
    auto* list = new QComboBox(&panel);
    list->addItems({QString(), QStringLiteral("الف"), QStringLiteral("ب")});
    auto* tick = new QCheckBox(&panel);
    date->set_date_text(QStringLiteral("1402/05/01"));
    line->setText(QStringLiteral(" نام "));
    list->setCurrentIndex(2);
    tick->setChecked(true);

    const ui::filter_table<searched> table{
        {date, &searched::from}, {line, &searched::name}, {list, &searched::kind}, {nullptr, &searched::missing}};
    searched before;
    before.missing = QStringLiteral("x");
    const searched f = table.read(before);
    EXPECT_EQ(f.from, QStringLiteral("1402/05/01"));
    EXPECT_EQ(f.name, QStringLiteral(" نام "));  // as it stands, untrimmed
    EXPECT_EQ(f.kind, QStringLiteral("ب"));
    EXPECT_EQ(f.missing, QString());  // a box the form lacks leaves its filter empty

    table.clear();
    EXPECT_EQ(date->date_text(), calendar::empty_date);
    EXPECT_TRUE(line->text().isEmpty());
    EXPECT_EQ(list->currentIndex(), 0);  // a pick-only list shows its empty entry
    ui::empty_boxes({tick, nullptr});
    EXPECT_FALSE(tick->isChecked());
}

}  // namespace
