/*
 * Describes the natural-person card as data and adds the few settings the data does not carry.
 * natural_card() gathers captions, absent fields, labels and switches into one person_card_kind,
 * which FILE_real hands to the shared person_card. The constructor then adjusts widgets the base
 * has made and gives the attachments seek_file() as their file picker.
 */
#include "partners/natural/natural_card.h"

#include "partners/natural/natural_persons.h"
#include "partners/person/person_attachments.h"
#include "startup/forms/show_form.h"
#include "tools/dialogs/pickers.h"

#include <QCheckBox>
#include <QLineEdit>

namespace partners::natural {

// Pairs of caption and field. The table is a function static, so the address natural_card() keeps
// in list_columns stays valid while the program runs.
const std::vector<person_list_column>& natural_list_columns() {
    static const std::vector<person_list_column> columns = {
        {"سايت", "internet"},      {"e_mail", "e_mail"},          {"آدرس", "address"},      {"كد پستي", "code_post"},
        {"ناحيه", "nahiyeh"},      {"منطقه", "mantageh"},         {"شهر", "city"},          {"استان", "ostan"},
        {"ارتباط", "artabat"},     {"شغل", "shoghol"},            {"طبقه", "tabag"},        {"نام خانوادگي", "family"},
        {"نام", "name"},           {"عنوان", "onvan"},            {"سريال", "serial"},      {"حساب تفصيلي", "hasab"},
        {"مبلغ اعتبار", "atabar"}, {"کد اقتصادي", "economy"},     {"تلفن", "tel"},          {"توضيحات", "attach"},
        {"موبايل", "mobile"},      {"فاکس", "fax"},               {"شناسه ملي", "shenaseh"}, {"تاريخ ايجاد", "date"},
        {"خارجي", "kharej"},       {"فعال", "active"},
    };
    return columns;
}

// Built at the first call and shared by the cards of this kind. The designated initialisers must
// follow the order in which person_card_kind declares its members, or the code does not compile.
const person_card_kind& natural_card() {
    static const person_card_kind natural{
        .family = &natural_persons(),
        .form_name = QStringLiteral("FILE_real"),
        .caption = natural_card_caption,
        .layout_name = QStringLiteral("file_real"),
        .other_form = QStringLiteral("FILE_unreal"),
        .other_tip = QStringLiteral("اشخاص حقوقي"),
        .absent = {QStringLiteral("mfaliat"), QStringLiteral("mbakhsh"), QStringLiteral("msabat"),
                   QStringLiteral("mdollat"), QStringLiteral("SSDBGrid1"), QStringLiteral("del"),
                   QStringLiteral("input_text"), QStringLiteral("xml"), QStringLiteral("win_fax"),
                   QStringLiteral("Text1")},
        .labels = {{QStringLiteral("mfamily"), QStringLiteral("فاميلي")},
                   {QStringLiteral("mshenaseh"), QStringLiteral("کد ملي")},
                   {QStringLiteral("hasab_list"), QStringLiteral(" تفصيلي")},
                   {QStringLiteral("person_sale_list"), QStringLiteral(" نماينده فروش")}},
        .fixed_titles = {QStringLiteral("مهندس"), QStringLiteral("دكتر"), QStringLiteral("دكتر مهندس")},
        .new_sex = QStringLiteral("آقاي"),
        .accounts_cached_order = true,
        .parts_code_by_name = true,
        .in_use_question = {natural_in_use_question, in_use_question_more},
        .entry_caption = QStringLiteral("ورود اطلاعات "),
        .list_caption = QStringLiteral("ليست اطلاعات "),
        .details_caption = QStringLiteral("مشخصات  "),
        .active_caption = QStringLiteral("فعال"),
        .history_last_caption = QStringLiteral(" "),
        .deleted_notice = QStringLiteral(" حذف شد "),
        .design_tab = 0,
        .list_columns = &natural_list_columns(),
    };
    return natural;
}

FILE_real::FILE_real(db::connection* conn, browse::prompts ask, QWidget* parent)
    : person_card(natural_card(), conn, std::move(ask), parent) {
    // The base constructor has already made these fields, so what is set here comes after its own
    // settings.
    mkharej->setText(QStringLiteral("شخص خارجي ميباشد"));
    MFAX2->setToolTip(QStringLiteral("شماره"));
    matabar->setToolTip(QString());
    mshenaseh->setMaxLength(20);
    attachments->set_seek(seek_file);
}

// Talks to the picker through its shared state: sets the pattern, clears the old choice, shows the
// form and reads the choice back. This relies on show_form() returning after the picker has
// closed.
QString seek_file() {
    tools::picker_values& picker = tools::picker_state();
    const QString kept = picker.picker_pattern;
    picker.picker_pattern = QStringLiteral("*.*");
    // A cancelled picker leaves no file: an earlier choice never comes back.
    picker.chosen_file.clear();
    startup::show_form(QStringLiteral("find_file"));
    // Put back so that the picker's next user finds the earlier pattern and not *.*.
    picker.picker_pattern = kept;
    return picker.chosen_file;
}

}  // namespace partners::natural
