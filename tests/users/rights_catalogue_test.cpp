/*
 * Checks the fixed tables behind user rights: the rows shown on the rights grids, the numbered
 * slot catalogue, the few identifiers found only in the slots, and the targets that a right
 * switches. The expectations are literal counts, positions and label texts, so a change to the
 * tables has to be matched here. Two helpers gather the grid side, one as a set of identifiers and
 * one as a lookup, and the tests compare it with the slots and the targets. Nothing here alters
 * the tables, so the tests do not depend on their order.
 */
#include "users/rights_catalogue.h"

#include <QSet>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>

using namespace users;

namespace {

// Returns a set, so an identifier that stands on two rows counts once: the 443 rows give 442
// entries.
QSet<QString> grid_identifiers() {
    QSet<QString> ids;
    for (const rights_area& a : rights_areas())
        for (const right_row& r : a.rows)
            ids.insert(r.identifier);
    return ids;
}

// Compares with exact letter case and returns the first match in tab order, so the repeated
// menu_anbar_setup yields the earlier of its two rows. The result points into the table behind
// rights_areas(), which must therefore outlive the call. An identifier on no row gives nullptr.
const right_row* grid_row(const QString& identifier) {
    for (const rights_area& a : rights_areas())
        for (const right_row& r : a.rows)
            if (r.identifier == identifier)
                return &r;
    return nullptr;
}

TEST(users_rights_catalogue, areas_in_tab_order_with_their_grids_and_row_counts) {
    struct expected_area {
        const char* caption;
        const char* grid;
        int rows;
    };
    // Position matters as well as content: the last test takes rights_areas()[5] to be the
    // SSDBGrid_anbar area.
    const expected_area expected[] = {
        {"حسابداري مالي", "SSDBGrid_hasab", 27},  {"كنترلهاي مالي", "SSDBGrid_bojeh", 13},
        {"كنترل نقدينگي", "SSDBGrid_nagad", 32},  {"داشبورد مديريت", "SSDBGrid_sorat", 1},
        {"انبارداري", "SSDBGrid_stock", 45},      {"حسابداري انبار", "SSDBGrid_anbar", 15},
        {"خريد و تداركات", "SSDBGrid_kharid", 26}, {"فروش", "SSDBGrid_sale", 45},
        {"ساخت و توليد", "SSDBGrid_tolid", 28},    {"اموال و دارايي ثابت", "SSDBGrid_amval", 28},
        {"دبيرخانه", "SSDBGrid_dabir", 18},        {"اتوماسيون اداري", "SSDBGrid_auto", 35},
        {"كنترل قراردادها", "SSDBGrid_gharar", 10}, {"پرسنلي و حقوق", "SSDBGrid_person", 58},
        {"اشخاص تجاري", "SSDBGrid_file", 22},      {"منشي", "SSDBGrid_monshi", 9},
        {"امكانات", "SSDBGrid_amkan", 31},
    };
    const auto& areas = rights_areas();
    // Asserted because the loop indexes expected by area number and would read past its end if an
    // area were added.
    ASSERT_EQ(areas.size(), std::size(expected));
    int total = 0;
    for (std::size_t i = 0; i < areas.size(); ++i) {
        EXPECT_EQ(areas[i].caption, QString::fromUtf8(expected[i].caption)) << i;
        EXPECT_EQ(areas[i].grid, QString::fromUtf8(expected[i].grid)) << i;
        EXPECT_EQ(static_cast<int>(areas[i].rows.size()), expected[i].rows) << i;
        total += static_cast<int>(areas[i].rows.size());
        // Base-data rows come last within an area.
        bool base_seen = false;
        for (const right_row& r : areas[i].rows) {
            if (base_seen) {
                EXPECT_TRUE(r.base_data) << r.identifier.toStdString();
            }
            // Updated after the check, so the first base-data row is let through and each row
            // after it must be base data too. A run of false, true, false fails at its third row;
            // an area without base-data rows passes.
            base_seen = base_seen || r.base_data;
        }
    }
    // Counts rows, not identifiers: menu_anbar_setup adds two here and one to the set.
    EXPECT_EQ(total, 443);
}

TEST(users_rights_catalogue, identifiers_fit_their_columns_and_only_menu_anbar_setup_repeats) {
    std::map<QString, int> uses;
    for (const rights_area& a : rights_areas())
        for (const right_row& r : a.rows) {
            // The map starts a new identifier at zero, so the count after the loops is the number
            // of rows that carry it.
            ++uses[r.identifier];
            EXPECT_TRUE(r.identifier.startsWith(QStringLiteral("menu_"))) << r.identifier.toStdString();
            // grid_row compares exactly, so an identifier stored with a capital would not be found
            // by its lower-case name.
            EXPECT_EQ(r.identifier, r.identifier.toLower()) << r.identifier.toStdString();
            EXPECT_LE(r.identifier.size(), 50);
            // QString sizes count UTF-16 units, not bytes, so a label of 100 Persian letters
            // passes although its UTF-8 form is longer.
            EXPECT_LE(r.label.size(), 100) << r.identifier.toStdString();
            // The labels are written with the Arabic yeh throughout.
            EXPECT_FALSE(r.label.contains(QChar(0x06CC))) << r.identifier.toStdString();
        }
    // 441 identifiers of the grids, plus the one chosen for the row of the
    // fixed-assets list that came without one.
    EXPECT_EQ(uses.size(), 442u);
    // 441 identifiers used once and one used twice make up the 443 rows.
    for (const auto& [id, n] : uses)
        EXPECT_EQ(n, id == QStringLiteral("menu_anbar_setup") ? 2 : 1) << id.toStdString();
    // Asserted first because the next line dereferences what grid_row returns.
    ASSERT_TRUE(uses.count(amval_edareh_identifier));
    EXPECT_EQ(grid_row(amval_edareh_identifier)->label, QStringLiteral("اطلاعات پايه - تعريف اداره كل"));
}

TEST(users_rights_catalogue, slots_hold_310_identifiers_and_end_empty) {
    const auto& slots = rights_catalogue();
    ASSERT_EQ(slots.size(), 370u);
    QSet<QString> distinct;
    for (int slot = 1; slot <= 370; ++slot) {
        // Slots are numbered from 1 and the container from 0, so slot 100 is slots[99].
        const QString& id = slots[static_cast<std::size_t>(slot - 1)];
        if (slot <= 311) {
            EXPECT_FALSE(id.isEmpty()) << slot;
            // Filled only from slots 1 to 311, which keeps the empty string out of this set and
            // out of the union below.
            distinct.insert(id);
        } else {
            EXPECT_TRUE(id.isEmpty()) << slot;
        }
    }
    // 311 filled slots less one repeat, as slots 100 and 102 hold the same identifier.
    EXPECT_EQ(distinct.size(), 310);
    EXPECT_EQ(slots[99], QStringLiteral("menu_anbar_setup"));
    EXPECT_EQ(slots[101], QStringLiteral("menu_anbar_setup"));
    EXPECT_EQ(slots[0], QStringLiteral("menu_hasab_tabag"));
    EXPECT_EQ(slots[310], QStringLiteral("menu_amkan_dashbord"));
    // Slot numbers as the family's programs use them, including rows shown
    // out of slot order.
    EXPECT_EQ(slots[12], QStringLiteral("menu_hasab_sanad"));
    EXPECT_EQ(slots[11], QStringLiteral("menu_hasab_sanad_move"));
    EXPECT_EQ(slots[159], QStringLiteral("menu_tolid_tamam"));
    EXPECT_EQ(slots[305], QStringLiteral("menu_amkan_fax"));
    // Together with the grids: 445 distinct identifiers, plus the chosen one.
    QSet<QString> all = grid_identifiers();
    // The 442 grid identifiers and the 310 from the slots share 306, so the union has 442 + 310 -
    // 306 = 446. The four extra ones are those the next test names.
    all.unite(distinct);
    EXPECT_EQ(all.size(), 446);
}

TEST(users_rights_catalogue, four_catalogue_identifiers_cannot_be_granted) {
    const auto& slots = rights_catalogue();
    const QSet<QString> grid = grid_identifiers();
    ASSERT_EQ(catalogue_only_identifiers().size(), 4u);
    for (const catalogue_only_entry& e : catalogue_only_identifiers()) {
        // The slot number must be at least 1: zero would become a huge index after the cast.
        EXPECT_EQ(slots[static_cast<std::size_t>(e.slot - 1)], e.identifier);
        EXPECT_FALSE(grid.contains(e.identifier)) << e.identifier.toStdString();
    }
    int catalogue_without_row = 0;
    // Looks from the slots' side, because the list above could be right in its four entries and
    // still omit a fifth. Empty slots are skipped, and the two menu_anbar_setup slots do not count
    // since that identifier has grid rows.
    for (const QString& id : slots)
        if (!id.isEmpty() && !grid.contains(id))
            ++catalogue_without_row;
    EXPECT_EQ(catalogue_without_row, 4);
}

TEST(users_rights_catalogue, targets_by_kind_all_reached_by_the_withdrawal) {
    std::map<target_kind, int> kinds;
    QSet<QString> catalogue;
    // Folded to upper case here and in the lookup below, so a difference in capitals between a
    // target and its slot does not matter.
    for (const QString& id : rights_catalogue())
        catalogue.insert(id.toUpper());
    // Pointers to members can be compared for equality but have no order, so the flags already
    // seen go into a vector searched with std::find instead of a set.
    std::vector<bool startup::login_state_values::*> flags;
    for (const right_target& t : right_targets()) {
        ++kinds[t.kind];
        // A target of this kind switches nothing and must have no grid row, so the checks on slot,
        // flag and object name do not apply to it.
        if (t.kind == target_kind::none) {
            EXPECT_EQ(grid_row(t.identifier), nullptr) << t.identifier.toStdString();
            continue;
        }
        EXPECT_TRUE(catalogue.contains(t.identifier.toUpper())) << t.identifier.toStdString();
        // This lookup is exact, so a target that switches something must be spelled as on its
        // grid, in lower case.
        ASSERT_NE(grid_row(t.identifier), nullptr) << t.identifier.toStdString();
        if (t.kind == target_kind::flag) {
            ASSERT_NE(t.flag, nullptr);
            // Each flag belongs to one right; if two rights shared a flag, either of them would
            // turn it on.
            EXPECT_EQ(std::find(flags.begin(), flags.end(), t.flag), flags.end()) << t.identifier.toStdString();
            flags.push_back(t.flag);
        } else {
            EXPECT_FALSE(t.object_name.isEmpty());
        }
    }
    // A kind that did not occur reads as 0 from the map and fails its count. The five kinds add up
    // to 41 + 3 + 5 + 16 + 10 = 75 targets.
    EXPECT_EQ(kinds[target_kind::menu_item], 41);
    EXPECT_EQ(kinds[target_kind::menu], 3);
    EXPECT_EQ(kinds[target_kind::toolbar], 5);
    EXPECT_EQ(kinds[target_kind::flag], 16);
    EXPECT_EQ(kinds[target_kind::none], 10);
    EXPECT_EQ(flags.size(), 16u);
}

TEST(users_rights_catalogue, targets_are_found_in_any_letter_case) {
    struct target_case {
        const char* stored;
        target_kind kind;
        const char* object;
    };
    // The stored spelling may vary, but the object name comes back with its own capitals, because
    // Qt's findChild matches object names exactly.
    const target_case cases[] = {
        {"menu_file_real", target_kind::menu_item, "menu_file_real"},
        {"MENU_FILE_REAL", target_kind::menu_item, "menu_file_real"},
        {"menu_amkan_center_setup", target_kind::menu_item, "MENU_amkan_CENTER_SETUP"},
        {"Menu_Amkan", target_kind::menu, "menu_amkan"},
        {"menu_amkan_message_carbar", target_kind::toolbar, "MESSAGE_CARBAR"},
        {"MENU_TOLID_PRODUCT_EXPENSE", target_kind::none, ""},
    };
    for (const target_case& c : cases) {
        const right_target* t = find_right_target(QString::fromLatin1(c.stored));
        ASSERT_NE(t, nullptr) << c.stored;
        EXPECT_EQ(t->kind, c.kind) << c.stored;
        EXPECT_EQ(t->object_name, QString::fromLatin1(c.object)) << c.stored;
    }
    // menu_tolid1 has a grid row but no target entry, so the lookup gives nullptr. That differs
    // from the none kind above, which gives an entry with an empty object name.
    EXPECT_EQ(find_right_target(QStringLiteral("menu_tolid1")), nullptr);
    EXPECT_EQ(find_right_target(QString()), nullptr);
    EXPECT_EQ(find_right_target(QStringLiteral("menu_amkan_dashbord"))->flag,
              &startup::login_state_values::right_amkan_dashbord);
}

// The labels other subsystems look up; they must stay exactly as stored.
TEST(users_rights_catalogue, labels_matched_by_other_subsystems_are_exact) {
    const std::pair<const char*, const char*> labels[] = {
        {"menu_tolid1", "اطلاعات پايه - تعريف محصول"},
        {"menu_tolid2", "اطلاعات پايه - تعريف محصول كيفي"},
        {"menu_tolid4", "اطلاعات پايه - تعريف دستگاه هاي توليد"},
        {"menu_tolid5", "اطلاعات پايه - تشخيص حساب"},
        {"menu_tolid6", "اطلاعات پايه - ثبت زمان سنجي و مواد بري"},
        {"menu_tolid7", "اطلاعات پايه - برنامه توليد ماهيانه"},
        {"menu_tolid8", "اطلاعات پايه - تعريف محصول نيمه ساخته"},
        {"menu_tolid9", "اطلاعات پايه - توقفات"},
        {"menu_tolid10", "اطلاعات پايه - مراحل توليد"},
        {"menu_tolid11", "اطلاعات پايه - ليست مراکز توليدي"},
        {"menu_tolid12", "اطلاعات پايه - ليست مراکز مالي و اداري"},
        {"menu_file1", "اطلاعات پايه - تعريف عنوانهاي شغلي"},
        {"menu_file2", "اطلاعات پايه - تعريف سمت کارکنان"},
        {"menu_file3", "اطلاعات پايه - تعريف مکانهاي سازمان"},
        {"menu_file4", "اطلاعات پايه - تعريف طبقه بندي"},
        {"menu_file5", "اطلاعات پايه - تعريف نوع فعاليت"},
        {"menu_file6", "اطلاعات پايه - تعريف بخش"},
        {"menu_file7", "اطلاعات پايه - تعريف نوع ارتباط"},
        {"menu_file8", "اطلاعات پايه - تعريف استانها"},
        {"menu_file9", "اطلاعات پايه - تعريف شهرها"},
        {"menu_file10", "اطلاعات پايه - تعريف مناطق شهري"},
        {"menu_file11", "اطلاعات پايه - تعريف ناحيه هاي شهري"},
        {"menu_file12", "اطلاعات پايه - شاخص اشخاص"},
        {"menu_file13", "اطلاعات پايه - تعريف شغلهاي کاري"},
        {"menu_stock12", "اطلاعات پايه - طبقه اصلي"},
        {"menu_stock13", "اطلاعات پايه - گروه اصلي"},
        {"menu_stock14", "اطلاعات پايه - گروه فرعي 1"},
        {"menu_stock15", "اطلاعات پايه - گروه فرعي 2"},
        {"menu_stock16", "اطلاعات پايه - کشور سازنده"},
        {"menu_stock17", "اطلاعات پايه - واحد کالا"},
    };
    for (const auto& [id, label] : labels) {
        const right_row* r = grid_row(QString::fromLatin1(id));
        ASSERT_NE(r, nullptr) << id;
        EXPECT_TRUE(r->base_data) << id;
        // Compared as UTF-8 bytes, so exchanging look-alike Arabic and Persian letters fails even
        // where the text looks the same on screen. The labels mix both kafs, and bringing the
        // table to one form would break the match.
        EXPECT_EQ(r->label.toUtf8(), QByteArray(label)) << id;
    }
    // The letter forms that tell the two kafs apart.
    EXPECT_TRUE(grid_row(QStringLiteral("menu_tolid2"))->label.contains(QChar(0x0643)));
    EXPECT_TRUE(grid_row(QStringLiteral("menu_stock17"))->label.contains(QChar(0x06A9)));
    // The two rights other subsystems test by identifier.
    EXPECT_NE(grid_row(QStringLiteral("menu_stock_base")), nullptr);
    EXPECT_NE(grid_row(QStringLiteral("menu_dabir_auto2")), nullptr);
    // The two rows that share one right.
    int anbar_setup_rows = 0;
    for (const right_row& r : rights_areas()[5].rows)
        if (r.identifier == QStringLiteral("menu_anbar_setup"))
            ++anbar_setup_rows;
    EXPECT_EQ(anbar_setup_rows, 2);
}

}  // namespace
