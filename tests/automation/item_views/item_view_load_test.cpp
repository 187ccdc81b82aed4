/*
 * Tests how the contents of an item view are gathered, without opening the view: the table of
 * views, a letter's party and centre names, the referral history and the item handed over by the
 * cartable. The fixture creates the tables, then a test inserts its rows with plain SQL, calls a
 * loading function and compares the returned values. The panel and history loaders are driven by a
 * view's own entry in that table, so the same letter can read differently under different views.
 */
#include "automation/cartable/core/cartable_tables.h"
#include "automation/item_views/item_view_load.h"
#include "automation/item_views/item_views_area.h"
#include "automation/attachments/stored_attachments.h"
#include "platform/db/connection.h"
#include "schema/catalogue.h"
#include "schema/ensure_schema.h"
#include "schema/listing_tables.h"
#include "support/name_tables.h"
#include "support/test_db.h"

#include <gtest/gtest.h>

namespace {

using namespace automation::item_views;

class item_view_load : public test_support::db_test {
protected:
    void SetUp() override {
        db_test::SetUp();
        using namespace db::types;
        schema::catalogue c;
        cartable::declare_cartable_tables(c);
        automation::attachments::declare_attachment_tables(c);
        declare_item_view_tables(c);
        schema::declare_listing_tables(c);
        // letter() writes a centre code, so the column is added here to the register's table,
        // whose other columns come from the declarations above.
        c.add(schema::table(QStringLiteral("dabir_sanad")).col(QStringLiteral("center"), varchar(5), QString()));
        c.add(schema::table(QStringLiteral("file_person"))
                  .col(QStringLiteral("serial"), int_())
                  .col(QStringLiteral("family"), varchar(100))
                  .col(QStringLiteral("name"), varchar(50))
                  .col(QStringLiteral("laghab"), varchar(20))
                  .col(QStringLiteral("company"), tinyint()));
        test_support::declare_project_centre_name_tables(c);
        schema::ensure_schema(conn(), c);
    }
    // The form name must be one that view_rows() holds, because the result is dereferenced at
    // once.
    const view_row& row(const char* form) { return *find_view_row(QString::fromLatin1(form)); }
    // The number is fixed at 12, so 13 can stand for a letter that does not exist. A test that
    // calls this repeatedly empties the table in between.
    void letter(int kind, const QString& faras, const QString& gir, const QString& name_faras, const QString& name_gir,
                const QString& center = QString(), int company = 1) {
        conn().exec(QStringLiteral("INSERT INTO dabir_sanad (daftar_num, no_sanad, company, faras, gir, name_faras, "
                                   "name_gir, center) VALUES (12, ?, ?, ?, ?, ?, ?, ?)"),
                    {kind, company, faras, gir, name_faras, name_gir, center});
    }
};

TEST_F(item_view_load, the_ten_rows_name_each_view_once_and_every_referred_kind_has_one) {
    QStringList forms;
    for (const view_row& r : view_rows())
        forms << r.form;
    EXPECT_EQ(forms.size(), 10);
    // removeDuplicates() returns how many entries it dropped, so 0 means that the ten names
    // differ. It changes the list, hence the size is checked first.
    EXPECT_EQ(forms.removeDuplicates(), 0);
    // Eight kinds with one view each account for eight of the ten rows; the other two carry kind
    // codes outside this list.
    for (int kind : {1, 2, 4, 5, 6, 10, 11, 12}) {
        int rows = 0;
        for (const view_row& r : view_rows())
            rows += r.kind_code == kind;
        EXPECT_EQ(rows, 1) << kind;
    }
}

TEST_F(item_view_load, the_parties_of_a_letter_are_named_by_the_view_of_its_kind) {
    conn().exec(QStringLiteral("INSERT INTO file_person (serial, family, name, laghab, company) VALUES "
                               "(7, 'احمدي', 'علي', 'آقاي', 1), (8, 'ديگر', 'شرکت', '', 2)"));
    struct case_row {
        const char* form;
        int kind;
        QString faras, gir, sender, recipient;
    };
    // An incoming letter names its sender by code alone, while its recipient falls back to the
    // typed name when the code is empty. An outgoing letter does the reverse: code 8 is not empty,
    // so the sender stays blank instead of becoming "typed from". The internal view shows the
    // typed names even when both codes are 7. The code " 7 " is found despite its blanks.
    const std::vector<case_row> cases{
        {"dabir_auto_sanad_nameh_in", 1, QStringLiteral("7"), QString(), QStringLiteral("احمدي علي آقاي"),
         QStringLiteral("typed to")},
        {"dabir_auto_sanad_nameh_in", 1, QString(), QStringLiteral("7"), QString(), QStringLiteral("احمدي علي آقاي")},
        {"dabir_auto_sanad_nameh_out", 2, QString(), QString(), QStringLiteral("typed from"), QString()},
        {"dabir_auto_sanad_nameh_out", 2, QStringLiteral("8"), QStringLiteral(" 7 "), QString(),
         QStringLiteral("احمدي علي آقاي")},  // a partner of another company has no name here
        {"dabir_auto_sanad_nameh_int_arja", 3, QStringLiteral("7"), QStringLiteral("7"), QStringLiteral("typed from"),
         QStringLiteral("typed to")},
    };
    for (const case_row& c : cases) {
        SCOPED_TRACE(std::string(c.form) + " " + c.faras.toStdString() + "/" + c.gir.toStdString());
        conn().exec(QStringLiteral("DELETE FROM dabir_sanad"));
        letter(c.kind, c.faras, c.gir, QStringLiteral("typed from"), QStringLiteral("typed to"));
        const panel_values p = read_panel(conn(), row(c.form), 12, 1);
        EXPECT_EQ(p.at(QStringLiteral("faras_list")), c.sender);
        EXPECT_EQ(p.at(QStringLiteral("gir_list")), c.recipient);
    }
}

TEST_F(item_view_load, a_centre_of_zero_or_blanks_has_no_name_and_a_missing_letter_leaves_the_panel_empty) {
    // A centre with code 0 really exists here, so an empty name shows that zero is taken as no
    // centre, not that the lookup failed.
    conn().exec(QStringLiteral("INSERT INTO center (center_code, center_name, company) VALUES ('0', 'صفر', 1)"));
    for (const QString& code : {QStringLiteral("0"), QStringLiteral("  "), QString()}) {
        conn().exec(QStringLiteral("DELETE FROM dabir_sanad"));
        letter(1, {}, {}, {}, {}, code);
        EXPECT_EQ(read_panel(conn(), row("dabir_auto_sanad_nameh_in"), 12, 1).at(QStringLiteral("center_list")),
                  QString());
    }
    EXPECT_TRUE(read_panel(conn(), row("dabir_auto_sanad_nameh_in"), 13, 1).empty());
    // Another company's letter of the same number is not this one.
    conn().exec(QStringLiteral("DELETE FROM dabir_sanad"));
    letter(1, {}, {}, {}, {}, {}, 2);
    EXPECT_TRUE(read_panel(conn(), row("dabir_auto_sanad_nameh_in"), 12, 1).empty());
}

TEST_F(item_view_load, the_history_lists_the_items_rows_of_its_kind_in_row_order) {
    auto add = [&](int radif, int kind, const QString& mahal, int company = 1) {
        conn().exec(QStringLiteral("INSERT INTO dabir_auto_arja (daftar_num, radif, mahal, company, no, zaman_arja, "
                                   "zaman_pasokh, pasokh) VALUES (5, ?, ?, ?, ?, 'sent', 'answered', ' بله ')"),
                    {radif, mahal, company, kind});
    };
    // The rows go in out of order, 2 before 0 before 1, and must come back as A, B, C. The kind 4
    // row and the row of company 2 share item number 5; if either slipped in, the count would be
    // 4.
    add(2, 5, QStringLiteral(" C "));
    add(0, 5, QStringLiteral("A"));
    add(1, 4, QStringLiteral("archive"));
    add(1, 5, QStringLiteral("B"), 2);
    add(1, 5, QStringLiteral("B"));
    const auto rows = history_rows(conn(), row("dabir_auto_sanad_car").referrals, 5, 5, 5, 1);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].text(3), QStringLiteral("A"));
    EXPECT_EQ(rows[1].text(3), QStringLiteral("B"));
    EXPECT_EQ(rows[2].text(3), QStringLiteral("C"));
    EXPECT_EQ(rows[0].text(1), QStringLiteral("sent"));
    EXPECT_EQ(rows[0].text(5), QStringLiteral("بله"));
    EXPECT_EQ(rows[0].text(6), QStringLiteral("answered"));
}

TEST_F(item_view_load, the_opened_item_comes_from_the_list_the_cartable_shows) {
    cartable::current_item_service cartable;
    cartable::current_item now;
    now.serial = 41;
    now.sanad = 12;
    now.radif = 3;
    now.mozoh = QStringLiteral(" موضوع ");
    now.faras = QStringLiteral(" X ");
    now.pasokh = QStringLiteral("پاسخ");
    cartable.opened({});
    // One and the same item is published under three tabs, so what differs between the results
    // comes from the tab alone. From the sent list the reply is locked and shown, and blanks
    // around subject and sender are trimmed.
    cartable.publish(cartable::cartable_tab::sent, now);
    opened_item item = read_opened_item(cartable);
    EXPECT_TRUE(item.reply_locked());
    EXPECT_EQ(item.sanad, QStringLiteral("12"));
    EXPECT_EQ(item.serial, QStringLiteral("41"));
    EXPECT_EQ(item.radif, QStringLiteral("3"));
    EXPECT_EQ(item.subject, QStringLiteral("موضوع"));
    EXPECT_EQ(item.sender, QStringLiteral("X"));
    EXPECT_EQ(item.reply, QStringLiteral("پاسخ"));
    EXPECT_EQ(seen_log_text(row("dabir_auto_sanad_email"), item),
              QStringLiteral(" مديريت ايميل به شماره سند 12 ارجاع شده از X"));
    cartable.publish(cartable::cartable_tab::substitute, now);
    item = read_opened_item(cartable);
    EXPECT_FALSE(item.reply_locked());
    // The item still carries its old answer, but from the substitute list the reply starts out
    // empty and can be written.
    EXPECT_EQ(item.reply, QString());
    cartable.publish(cartable::cartable_tab::notebook, now);
    item = read_opened_item(cartable);
    EXPECT_TRUE(item.sanad.isEmpty());
    EXPECT_TRUE(item.serial.isEmpty());
}

}  // namespace
