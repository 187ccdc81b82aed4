/*
 * Describes the production base-data launcher as plain data and hands that description, with the
 * caller's rights check, to the shared base_launcher; tolid_base adds no behaviour of its own.
 */
#include "production/formulas/tolid_base.h"

namespace production {

const std::vector<base_data::launcher_leaf>& tolid_base_leaves() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The user's right is looked up by the label, so rewording a label also changes the
    // right that its entry needs.
    static const std::vector<base_data::launcher_leaf> leaves = {
        {QStringLiteral("تعريف محصول"), QStringLiteral("tolid_product")},
        {QStringLiteral("تعريف محصول كيفي"), QStringLiteral("tolid_product_kayf")},
        {QStringLiteral("تعريف دستگاه هاي توليد"), QStringLiteral("tolid_machine")},
        {QStringLiteral("تشخيص حساب"), QStringLiteral("tolid_finding")},
        {QStringLiteral("ثبت زمان سنجي و مواد بري"), QStringLiteral("tolid_product_period")},
        {QStringLiteral("برنامه توليد ماهيانه"), QStringLiteral("tolid_program_month")},
        {QStringLiteral("تعريف محصول نيمه ساخته"), QStringLiteral("tolid_product_doreh")},
        {QStringLiteral("توقفات"), QStringLiteral("list_tolid_tavagof")},
        {QStringLiteral("مراحل توليد"), QStringLiteral("list_tolid_period")},
        {QStringLiteral("ليست مراکز توليدي"), QStringLiteral("tolid_center_list")},
        {QStringLiteral("ليست مراکز مالي و اداري"), QStringLiteral("tolid_center_list1")},
    };
    return leaves;
}

namespace {

// A free function, because the design is needed to construct the base class, before tolid_base
// itself exists.
base_data::launcher_design tolid_base_design() {
    base_data::launcher_design d;
    d.name = QStringLiteral("tolid_base");
    d.caption = tolid_base_caption;
    d.right_prefix = QStringLiteral("menu_tolid");
    d.leaves = tolid_base_leaves();
    d.width_twips = 3600;
    d.height_twips = 5400;
    return d;
}

}  // namespace

tolid_base::tolid_base(base_data::leaf_right_check check, QWidget* parent)
    : base_data::base_launcher(tolid_base_design(), std::move(check), parent) {}

}  // namespace production
