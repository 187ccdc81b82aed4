/*
 * Two tests of the replication window, split between its data and its own wording. The first fills
 * a replication_status by hand, passes it through describe_replication and compares chosen cells
 * of the resulting replication_view, so it needs neither a server nor a widget. The second builds
 * the real form and scans the captions it sets itself for Latin letters.
 */
#include "administration/schema_forms/replication_form.h"
#include "administration/schema_forms/replication_texts.h"
#include "schema/ensure_schema.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

TEST(replication_view, says_what_the_server_reports_in_persian) {
    administration::replication_status none;
    EXPECT_EQ(administration::describe_replication(none).publications, administration::no_publication);

    administration::replication_status s;
    s.publications = {QStringLiteral("year_pub"), QStringLiteral("stock_pub")};
    s.notes = {schema::foreign_publication_note.arg(QStringLiteral("stock_pub"), QStringLiteral("admin"))};
    // The third value of a slot arrives as the text "true" or "false": branch1 must come out as
    // slot_in_use, branch2 as slot_idle.
    s.slots = {{QStringLiteral("branch1"), QStringLiteral("pgoutput"), QStringLiteral("true"), QStringLiteral("0/16B3748")},
               {QStringLiteral("branch2"), QStringLiteral("pgoutput"), QStringLiteral("false"), QString()}};
    // One row per case: a known state with an address, an empty address that must read as
    // local_address, and an unknown state.
    s.subscribers = {
        {QStringLiteral("branch1"), QStringLiteral("10.0.0.7"), QStringLiteral("streaming"), QStringLiteral("0/16B3748"),
         QStringLiteral("0/16B3700")},
        {QStringLiteral("branch2"), QString(), QStringLiteral("catchup"), QString(), QString()},
        {QStringLiteral("branch3"), QString(), QStringLiteral("some_new_state"), QString(), QString()},
    };
    const administration::replication_view v = administration::describe_replication(s);
    // The names are joined in their given order by a spaced Persian comma, and the note follows on
    // its own line.
    EXPECT_EQ(v.publications, administration::publications_label + QStringLiteral("year_pub ، stock_pub\n") + s.notes.front());

    // rows points into v, so v has to outlive the table of cases.
    struct cell_case {
        const std::vector<QStringList>* rows;
        int row, column;
        QString shown;
    };
    const cell_case cells[] = {
        {&v.slots, 0, 0, QStringLiteral("branch1")},
        {&v.slots, 0, 2, administration::slot_in_use},
        {&v.slots, 1, 2, administration::slot_idle},
        {&v.slots, 0, 3, QStringLiteral("0/16B3748")},
        {&v.subscribers, 0, 1, QStringLiteral("10.0.0.7")},
        {&v.subscribers, 0, 2, QStringLiteral("در حال دريافت تغييرات")},
        {&v.subscribers, 1, 1, administration::local_address},
        {&v.subscribers, 1, 2, QStringLiteral("در حال رسيدن به سرور")},
        {&v.subscribers, 2, 2, QStringLiteral("some_new_state")},  // a word this program does not know stays
        {&v.subscribers, 0, 4, QStringLiteral("0/16B3700")},
    };
    for (const cell_case& c : cells) {
        // A missing row ends the test here with both numbers shown, where at() would throw.
        ASSERT_LT(c.row, static_cast<int>(c.rows->size()));
        EXPECT_EQ(c.rows->at(static_cast<size_t>(c.row)).at(c.column), c.shown) << c.row << "," << c.column;
    }
}

TEST(replication_form, every_text_it_shows_of_its_own_is_persian) {
    administration::replication_form form;
    QStringList texts;
    for (const QLabel* label : form.findChildren<QLabel*>())
        if (label != form.publications)  // the server's names
            texts << label->text();
    texts << form.m_calc->text() << form.windowTitle();
    for (const QTableWidget* grid : {form.slots_grid, form.subscribers_grid}) {
        // Without columns the loop below would check nothing and still pass.
        ASSERT_GT(grid->columnCount(), 0);
        for (int c = 0; c < grid->columnCount(); ++c)
            texts << grid->horizontalHeaderItem(c)->text();
    }
    static const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    for (const QString& text : texts) {
        // Empty text holds no Latin letter, so it would slip through the next check.
        EXPECT_FALSE(text.trimmed().isEmpty());
        EXPECT_FALSE(latin.match(text).hasMatch()) << text.toStdString();
    }
}

}  // namespace
