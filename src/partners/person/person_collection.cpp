#include "partners/person/person_collection.h"

#include "main_window/lookup_lists.h"
#include "main_window/main_tolid.h"
#include "partners/finder/person_search.h"
#include "platform/db/connection.h"
#include "platform/db/row_set.h"
#include "platform/db/transaction.h"
#include "platform/ui/browse/record_order.h"
#include "startup/login_state.h"
#include "startup/table_helpers.h"

namespace partners {

collection::collection_def person_collection_def() {
    collection::collection_def d;
    collection::use_company_defaults(d);
    d.table = QStringLiteral("file_collection");
    d.member_column = QStringLiteral("person");
    d.member_is_code = true;
    d.member_table = QStringLiteral("file_person");
    d.member_key = QStringLiteral("serial");
    d.member_name = QStringLiteral("family");
    // The partners offered are the main window's list: both kinds, by name,
    // without the inactive ones when the partner settings say so.
    d.choices_source = [](db::connection& conn) {
        const db::packed_columns& list = main_window::current_list(conn, QStringLiteral("list_file_person"));
        const int serial = list.column_index(QStringLiteral("serial")), name = list.column_index(QStringLiteral("name")),
                  kind = list.column_index(QStringLiteral("no_person"));
        std::vector<collection::member_row> out;
        out.reserve(list.rows().size());
        for (const auto& r : list.rows())
            out.push_back({r.value(serial).toString().trimmed(), r.value(name).toString().trimmed(),
                           QString::number(r.value(kind).toInt())});
        return out;
    };
    d.shown_from_choices = true;
    d.kind_column = QStringLiteral("no_person");
    d.kind_caption = QStringLiteral("no_person");
    d.save_log_prefix = person_collection_log_text;
    d.delete_log_prefix = person_collection_log_text;
    d.may_update = [] { return startup::login_state().right_file_updateable; };
    d.may_delete = [] { return startup::login_state().right_file_deleteable; };
    d.open_member = [](const collection::member_row& m) {
        main_window::show_partner_card(m.code.trimmed(), m.kind.trimmed().toInt());
    };
    d.object_name = QStringLiteral("file_collection");
    d.caption = person_collection_caption;
    d.choice_code_caption = QStringLiteral("سريال");
    d.member_code_caption = QStringLiteral("سريال");
    d.member_name_caption = QStringLiteral("نام شخص");
    d.no_member_notice = person_collection_no_member;
    return d;
}

int make_collection(db::connection& conn, const QStringList& codes, int no_person, int company) {
    collection::collection_def def = person_collection_def();
    def.scope_value = [company] { return QVariant(company); };
    db::transaction t(conn, db::transaction::write_lock, browse::numbering_lock_key(def.table));
    const int number =
        conn.scalar(QStringLiteral("SELECT max(serial) FROM file_collection WHERE company = ?"), {company}).toInt() + 1;
    std::vector<std::pair<qint64, collection::member_row>> members;
    members.reserve(static_cast<std::size_t>(codes.size()));
    qint64 radif = 0;
    for (const QString& code : codes)
        members.emplace_back(++radif, collection::member_row{code.trimmed(), QString(), QString::number(no_person)});
    collection::insert_members(conn, def, number, finder::collection_name, QString(), members);
    startup::write_action_row(conn, QStringLiteral("درج"), QStringLiteral(" مجموعه اشخاص به شماره ") + QString::number(number));
    t.commit();
    return number;
}

file_collection::file_collection(db::connection* conn, browse::prompts ask, QWidget* parent)
    : collection::collection_form(person_collection_def(), conn, std::move(ask), parent) {}

}  // namespace partners
