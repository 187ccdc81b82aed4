/*
 * Keeps the partner base lists in one table that feeds both the tree of the window and the lookup
 * from a node's text to its list window. A leaf added to the table therefore appears in both,
 * while the right to open it is checked separately by its label.
 */
#include "base_data/file_base.h"

namespace base_data {

const std::vector<base_list_leaf>& partner_base_lists() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<base_list_leaf> leaves = {
        {QStringLiteral("تعريف عنوانهاي شغلي"), QStringLiteral("menu_file1"), QStringLiteral("list_onvan_file"), 5},
        {QStringLiteral("تعريف سمت کارکنان"), QStringLiteral("menu_file2"), QStringLiteral("list_samat_file"), 13},
        {QStringLiteral("تعريف مکانهاي سازمان"), QStringLiteral("menu_file3"), QStringLiteral("list_mahal_file"), 12},
        {QStringLiteral("تعريف طبقه بندي"), QStringLiteral("menu_file4"), QStringLiteral("list_tabag_file"), 6},
        {QStringLiteral("تعريف نوع فعاليت"), QStringLiteral("menu_file5"), QStringLiteral("list_faliat_file"), 7},
        {QStringLiteral("تعريف بخش"), QStringLiteral("menu_file6"), QStringLiteral("list_bakhsh_file"), 11},
        {QStringLiteral("تعريف نوع ارتباط"), QStringLiteral("menu_file7"), QStringLiteral("list_artabat_file"), 8},
        {QStringLiteral("تعريف استانها"), QStringLiteral("menu_file8"), QStringLiteral("list_ostan_file"), 10},
        {QStringLiteral("تعريف شهرها"), QStringLiteral("menu_file9"), QStringLiteral("list_city_file"), 9},
        {QStringLiteral("تعريف مناطق شهري"), QStringLiteral("menu_file10"), QStringLiteral("list_mantageh_file"), 104},
        {QStringLiteral("تعريف ناحيه هاي شهري"), QStringLiteral("menu_file11"), QStringLiteral("list_nahiyeh_file"), 105},
        {QStringLiteral("شاخص اشخاص"), QStringLiteral("menu_file12"), QStringLiteral("list_shakhes_file"), 72},
        {QStringLiteral("تعريف شغلهاي کاري"), QStringLiteral("menu_file13"), QStringLiteral("list_shogl_file"), 14},
    };
    return leaves;
}

QString base_list_form_for(const QString& node_text) {
    // After trimming, the match is letter for letter: a Persian kaf typed as an Arabic one finds
    // no leaf and gives an empty form name.
    const QString text = node_text.trimmed();
    for (const base_list_leaf& leaf : partner_base_lists())
        if (leaf.text == text)
            return leaf.form;
    return {};
}

// label_right_check returns a check for the given prefix, which is called at once with the text.
bool user_may_open_leaf(const QString& leaf_text) { return label_right_check(QStringLiteral("menu_file"))(leaf_text); }

namespace {

launcher_design partner_design() {
    launcher_design d;
    d.name = QStringLiteral("file_base");
    d.caption = file_base_caption;
    d.root = file_base_root;
    d.right_prefix = QStringLiteral("menu_file");
    // Copies text and form in table order; a leaf's own right and code stay behind, and rights go
    // by the prefix set above.
    for (const base_list_leaf& leaf : partner_base_lists())
        d.leaves.push_back({leaf.text, leaf.form});
    return d;
}

}  // namespace

// partner_design() is a free function because its result is needed before the base class exists.
file_base::file_base(leaf_right_check check, QWidget* parent) : base_launcher(partner_design(), std::move(check), parent) {}

}  // namespace base_data
