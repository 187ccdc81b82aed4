/*
 * Supplies what sets the legal-person card apart from the shared `person_card`: a table of list
 * columns and a description that points at that table. `FILE_unreal` adds no behaviour here; it
 * passes the description to its base constructor.
 */
#include "partners/legal/legal_card.h"

namespace partners {

const std::vector<person_list_column>& legal_list_columns() {
    // Caption first, database column second. The two need not agree: the caption نام reads
    // `family`, while `name` stands under بخش.
    static const std::vector<person_list_column> columns = {
        {"سايت", "internet"},        {"e_mail", "e_mail"},        {"آدرس", "address"},     {"كد پستي", "code_post"},
        {"ناحيه", "nahiyeh"},        {"منطقه", "mantageh"},       {"شهر", "city"},         {"استان", "ostan"},
        {"ارتباط", "artabat"},       {"بخش", "name"},             {"فعاليت", "shoghol"},   {"طبقه", "tabag"},
        {"نام", "family"},           {"عنوان", "onvan"},          {"سريال", "serial"},     {"حساب تفصيلي", "hasab"},
        {"مبلغ اعتبار", "atabar"},   {"کد اقتصادي", "economy"},   {"توضيحات", "attach"},   {"تلفن", "tel"},
        {"موبايل", "mobile"},        {"فاکس", "fax"},             {"شناسه ملي", "shenaseh"}, {"تاريخ ايجاد", "date"},
        {"شرکت خارجي", "kharej"},    {"فعال", "active"},
    };
    return columns;
}

const person_card_kind& legal_card() {
    // Built on the first call and kept until the program ends, as is the column table, so the
    // `list_columns` pointer stays valid for cards created later.
    static const person_card_kind legal{
        .family = &legal_persons(),
        .form_name = QStringLiteral("FILE_unreal"),
        .caption = legal_card_caption,
        .layout_name = QStringLiteral("file_unreal"),
        .other_form = QStringLiteral("FILE_real"),
        .other_tip = QStringLiteral("اشخاص حقيقي"),
        .absent = {QStringLiteral("msex"), QStringLiteral("mname"), QStringLiteral("mshoghol"), QStringLiteral("mperson")},
        .list_columns = &legal_list_columns(),
    };
    return legal;
}

FILE_unreal::FILE_unreal(db::connection* conn, browse::prompts ask, QWidget* parent)
    : person_card(legal_card(), conn, std::move(ask), parent) {}

}  // namespace partners
