/*
 * Checks how a user's rights are found by identifier and by label text in the carbar and
 * carbar_report tables. Label normalisation is tested alone first; the other tests start from
 * empty tables, grant the rows they need and query them. The holds_ functions take company and
 * user as arguments, while the user_holds_ ones read them from the global login state, which SetUp
 * resets.
 */
#include "schema/catalogue.h"
#include "schema/ensure_schema.h"
#include "startup/login/login_tables.h"
#include "startup/login_state.h"
#include "support/test_db.h"
#include "users/label_rights.h"

using namespace users;

namespace {

// Folding deletes the letter and does not map one form to the other. Both spellings of a label
// therefore end in the same key, as the second and third cases show.
TEST(users_label_key, folding_removes_both_kafs_and_exact_only_trims) {
    struct key_case {
        QString label;
        label_match match;
        QString key;
    };
    // The last case keeps its trailing blank: trimming comes before the kaf is removed, so a blank
    // that stood before a final kaf stays in the key.
    const key_case cases[] = {
        {QStringLiteral(" واحد کالا "), label_match::exact, QStringLiteral("واحد کالا")},
        {QStringLiteral(" واحد کالا "), label_match::kaf_folded, QStringLiteral("واحد الا")},
        {QStringLiteral("واحد كالا"), label_match::kaf_folded, QStringLiteral("واحد الا")},
        {QStringLiteral("كنترل حد توليد"), label_match::kaf_folded, QStringLiteral("نترل حد توليد")},
        {QStringLiteral("مراکز ك"), label_match::kaf_folded, QStringLiteral("مراز ")},
    };
    for (const key_case& c : cases)
        EXPECT_EQ(label_key(c.label, c.match), c.key) << c.label.toStdString();
}

class users_label_rights_test : public test_support::db_test {
protected:
    void SetUp() override {
        db_test::SetUp();
        schema::catalogue c;
        startup::declare_login_tables(c);
        schema::ensure_schema(conn(), c);
        startup::reset_login_state();
    }
    // Parameters run company first, but the INSERT lists serial first, so the bound values are
    // swapped on purpose. The label is stored as given, with its padding and its form of kaf.
    void grant(int company, int serial, const QString& identifier, const QString& label) {
        conn().exec(QStringLiteral("INSERT INTO carbar (serial, company, name, pass_word, radif, attach, menu_ability, "
                                   "name_ability) VALUES (?, ?, 'u', 'p', 1, '', ?, ?)"),
                    {serial, company, identifier, label});
    }
    // The area word goes to name_latin and the label to name_report, so here too the binding order
    // differs from the parameter order.
    void grant_report(int company, int serial, const QString& area, const QString& label) {
        conn().exec(QStringLiteral("INSERT INTO carbar_report (serial, company, name_report, pass_word, name_latin, "
                                   "radif) VALUES (?, ?, ?, 'p', ?, 1)"),
                    {serial, company, label, area});
    }
};

TEST_F(users_label_rights_test, a_base_data_right_is_found_by_its_label_with_either_kaf) {
    // Stored with the Persian kaf; the launcher's node spells it with the Arabic one.
    grant(1, 4, QStringLiteral("menu_tolid11"), QStringLiteral("اطلاعات پايه - ليست مراکز توليدي"));
    // The node carries only the list's name, while the stored label begins with the base-data
    // heading and a dash. The lookup has to bridge that difference as well as the kaf. The
    // identifier menu_tolid11 is reached through its prefix menu_tolid.
    const QString node = QStringLiteral("ليست مراكز توليدي");
    EXPECT_TRUE(holds_base_data_right(conn(), 1, 4, QStringLiteral("menu_tolid"), node, label_match::kaf_folded));
    EXPECT_TRUE(holds_base_data_right(conn(), 1, 4, QStringLiteral("menu_tolid"), QStringLiteral(" ليست مراکز توليدي "),
                                      label_match::exact));
    // The part master compares exactly: the other kaf does not match there.
    EXPECT_FALSE(holds_base_data_right(conn(), 1, 4, QStringLiteral("menu_tolid"), node, label_match::exact));
    // Another area's launcher, company or user.
    EXPECT_FALSE(holds_base_data_right(conn(), 1, 4, QStringLiteral("menu_file"), node, label_match::kaf_folded));
    // This call and the next change one value each, first the company and then the user, so each
    // is shown to be part of the lookup.
    EXPECT_FALSE(holds_base_data_right(conn(), 2, 4, QStringLiteral("menu_tolid"), node, label_match::kaf_folded));
    EXPECT_FALSE(holds_base_data_right(conn(), 1, 5, QStringLiteral("menu_tolid"), node, label_match::kaf_folded));
    // A different list.
    EXPECT_FALSE(holds_base_data_right(conn(), 1, 4, QStringLiteral("menu_tolid"), QStringLiteral("توقفات"),
                                       label_match::kaf_folded));
}

TEST_F(users_label_rights_test, the_prefix_is_an_identifier_prefix_not_a_pattern) {
    // "_" must not act as a wildcard: menu_tolidX is not a menu_tolid_ right.
    grant(1, 4, QStringLiteral("MENU_TOLID4"), QStringLiteral("اطلاعات پايه - تعريف دستگاه هاي توليد"));
    // The identifier is stored in capitals and asked for in small letters, so the prefix
    // comparison ignores case.
    EXPECT_TRUE(holds_base_data_right(conn(), 1, 4, QStringLiteral("menu_tolid"),
                                      QStringLiteral("تعريف دستگاه هاي توليد"), label_match::kaf_folded));
    // In an SQL LIKE pattern the underscore would match the 4 and find this row. The full stored
    // label is passed, so the prefix alone decides the result.
    EXPECT_FALSE(holds_label_right(conn(), 1, 4, QStringLiteral("menu_tolid_"),
                                   QStringLiteral("اطلاعات پايه - تعريف دستگاه هاي توليد"), label_match::exact));
}

TEST_F(users_label_rights_test, a_report_right_is_found_by_area_word_and_folded_label) {
    grant_report(1, 3, QStringLiteral("tolid"), QStringLiteral("كنترل حد توليد"));
    grant_report(1, 3, QStringLiteral("stock"), QStringLiteral("کاردکس کالا"));
    EXPECT_TRUE(holds_report_right(conn(), 1, 3, QStringLiteral("tolid"), QStringLiteral(" کنترل حد توليد "),
                                   label_match::kaf_folded));
    // The label differs from the stored one only in its kaf, so the exact comparison alone makes
    // this fail.
    EXPECT_FALSE(holds_report_right(conn(), 1, 3, QStringLiteral("tolid"), QStringLiteral("کنترل حد توليد"),
                                    label_match::exact));
    // This label is granted to the same user, but under stock; a report right counts only within
    // its own area.
    EXPECT_FALSE(holds_report_right(conn(), 1, 3, QStringLiteral("tolid"), QStringLiteral("کاردکس کالا"),
                                    label_match::kaf_folded));
    EXPECT_FALSE(holds_report_right(conn(), 2, 3, QStringLiteral("tolid"), QStringLiteral("كنترل حد توليد"),
                                    label_match::kaf_folded));
}

TEST_F(users_label_rights_test, the_logged_in_users_checks_read_the_active_company_and_user) {
    grant(2, 9, QStringLiteral("menu_stock_base"), QStringLiteral(" انبارداري - اطلاعات پايه انبارداري "));
    grant(2, 9, QStringLiteral("menu_file8"), QStringLiteral("اطلاعات پايه - تعريف استانها"));
    grant_report(2, 9, QStringLiteral("tolid"), QStringLiteral("توليد محصولات"));
    // A reference to the global state: the change of company further down reaches the next calls
    // without being passed to them.
    auto& s = startup::login_state_mut();
    s.active_company = 2;
    s.user_serial = 9;
    // Looked up by identifier alone, ignoring case; the label plays no part.
    EXPECT_TRUE(user_holds_right(conn(), QStringLiteral("MENU_STOCK_BASE")));
    EXPECT_FALSE(user_holds_right(conn(), QStringLiteral("menu_dabir_auto2")));
    EXPECT_TRUE(user_holds_base_data_right(conn(), QStringLiteral("menu_file"), QStringLiteral("تعريف استانها"),
                                           label_match::kaf_folded));
    EXPECT_TRUE(user_holds_report_right(conn(), QStringLiteral("tolid"), QStringLiteral("توليد محصولات"),
                                        label_match::exact));
    // User 9 has rows only in company 2. The same questions now get a no, so an answer must not be
    // carried over when the active company changes.
    s.active_company = 1;
    EXPECT_FALSE(user_holds_right(conn(), QStringLiteral("menu_stock_base")));
    EXPECT_FALSE(user_holds_report_right(conn(), QStringLiteral("tolid"), QStringLiteral("توليد محصولات"),
                                         label_match::exact));
}

}  // namespace
