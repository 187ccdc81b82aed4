#include "users/forms/carbar_logic.h"

#include "platform/db/column_type.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/dialect.h"
#include "platform/db/record_stamp.h"
#include "schema/catalogue.h"
#include "users/forms/carbar_texts.h"
#include "users/forms/report_rights_catalogue.h"
#include "users/label_rights.h"
#include "users/rights_catalogue.h"

#include <map>

namespace users_forms {

namespace {

QString trimmed_text(const db::row_set& rows, const QString& field) { return rows.text(field).trimmed(); }

// Which rights grid an identifier is looked for in, by how it starts.
const std::vector<std::pair<QString, QString>>& prefix_grids() {
    static const std::vector<std::pair<QString, QString>> prefixes = {
        {QStringLiteral("menu_hasab"), QStringLiteral("SSDBGrid_hasab")},
        {QStringLiteral("menu_nagad"), QStringLiteral("SSDBGrid_nagad")},
        {QStringLiteral("menu_bojeh"), QStringLiteral("SSDBGrid_bojeh")},
        {QStringLiteral("menu_hasab_sorat"), QStringLiteral("SSDBGrid_sorat")},
        {QStringLiteral("menu_stock"), QStringLiteral("SSDBGrid_stock")},
        {QStringLiteral("menu_anbar"), QStringLiteral("SSDBGrid_anbar")},
        {QStringLiteral("menu_sale"), QStringLiteral("SSDBGrid_sale")},
        {QStringLiteral("menu_kharid"), QStringLiteral("SSDBGrid_kharid")},
        {QStringLiteral("menu_amval"), QStringLiteral("SSDBGrid_amval")},
        {QStringLiteral("menu_dabir"), QStringLiteral("SSDBGrid_dabir")},
        {QStringLiteral("menu_dabir_auto"), QStringLiteral("SSDBGrid_auto")},
        {QStringLiteral("menu_gharar"), QStringLiteral("SSDBGrid_gharar")},
        {QStringLiteral("menu_tolid"), QStringLiteral("SSDBGrid_tolid")},
        {QStringLiteral("menu_person"), QStringLiteral("SSDBGrid_person")},
        {QStringLiteral("menu_file"), QStringLiteral("SSDBGrid_file")},
        {QStringLiteral("menu_monshi"), QStringLiteral("SSDBGrid_monshi")},
        {QStringLiteral("menu_amkan"), QStringLiteral("SSDBGrid_amkan")},
    };
    return prefixes;
}

// The order the save walks the grids in, each report grid right after the
// rights grid of its area; the sibling programs read radif in this order.
const QStringList& rights_save_order() {
    static const QStringList grids = {
        QStringLiteral("SSDBGrid_hasab"),  QStringLiteral("SSDBGrid_nagad"),  QStringLiteral("SSDBGrid_sorat"),
        QStringLiteral("SSDBGrid_bojeh"),  QStringLiteral("SSDBGrid_stock"),  QStringLiteral("SSDBGrid_anbar"),
        QStringLiteral("SSDBGrid_sale"),   QStringLiteral("SSDBGrid_kharid"), QStringLiteral("SSDBGrid_amval"),
        QStringLiteral("SSDBGrid_dabir"),  QStringLiteral("SSDBGrid_auto"),   QStringLiteral("SSDBGrid_gharar"),
        QStringLiteral("SSDBGrid_file"),   QStringLiteral("SSDBGrid_monshi"), QStringLiteral("SSDBGrid_amkan"),
        QStringLiteral("SSDBGrid_person"), QStringLiteral("SSDBGrid_tolid")};
    return grids;
}
const QStringList& reports_save_order() {
    static const QStringList words = {QStringLiteral("hasab"), QStringLiteral("nagad"), QStringLiteral("bojeh"),
                                      QStringLiteral("stock"), QStringLiteral("anbar"), QStringLiteral("sale"),
                                      QStringLiteral("kharid"), QStringLiteral("amval"), QStringLiteral("dabir"),
                                      QStringLiteral("auto"),  QStringLiteral("gharar"), QStringLiteral("person"),
                                      QStringLiteral("tolid")};
    return words;
}

int report_area_of_word(const QString& word) {
    const auto& areas = report_areas();
    for (int i = 0; i < static_cast<int>(areas.size()); ++i)
        if (areas[i].area_word == word)
            return i;
    return -1;
}

}  // namespace

std::optional<stored_user> read_user(db::connection& conn, int serial) {
    const std::vector<db::sent_statement> reads = user_reads(serial);
    // The report rights only once the user is found, as they were always read.
    const db::row_set first = conn.query(reads[0].sql, reads[0].params);
    if (first.record_count() == 0)
        return std::nullopt;
    const db::row_set both[] = {first, conn.query(reads[1].sql, reads[1].params)};
    return user_of(both);
}

std::vector<db::sent_statement> user_reads(int serial) {
    return {{QStringLiteral("SELECT * FROM carbar WHERE serial = ? ORDER BY radif"), {serial}},
            {QStringLiteral("SELECT name_latin, name_report FROM carbar_report WHERE serial = ?"), {serial}}};
}

std::vector<db::sent_statement> user_stamp_reads(int serial) {
    return {db::stamp_read(QStringLiteral("carbar"), QStringLiteral("serial = ?"), {serial}),
            db::stamp_read(QStringLiteral("carbar_report"), QStringLiteral("serial = ?"), {serial})};
}

std::optional<stored_user> user_of(std::span<const db::row_set> read) {
    if (read.size() < 2 || read[0].record_count() == 0)
        return std::nullopt;
    db::row_set rows = read[0];
    rows.move_first();
    stored_user u;
    rows.move_first();
    user_values& v = u.values;
    v.serial = rows.field(QStringLiteral("serial")).toInt();
    v.name = trimmed_text(rows, QStringLiteral("name"));
    v.pass_word = trimmed_text(rows, QStringLiteral("pass_word"));
    v.company = rows.field(QStringLiteral("company")).toInt();
    v.attach = trimmed_text(rows, QStringLiteral("attach"));
    v.active = rows.field(QStringLiteral("active")).toInt();
    v.message = rows.field(QStringLiteral("message")).toInt();
    v.zarib_resize = rows.field(QStringLiteral("zarib_resize")).toInt();
    v.computer_name = trimmed_text(rows, QStringLiteral("computer_name"));
    v.backup_place = trimmed_text(rows, QStringLiteral("backup_place"));
    v.background = rows.field(QStringLiteral("background")).toInt();
    v.background_set = rows.field(QStringLiteral("background_set")).toInt();
    v.mail_display_name = trimmed_text(rows, QStringLiteral("mail_display_name"));
    v.mail_user_name = trimmed_text(rows, QStringLiteral("mail_user_name"));
    v.mail_pass_word = trimmed_text(rows, QStringLiteral("mail_pass_word"));
    v.mail_server = trimmed_text(rows, QStringLiteral("mail_server"));
    v.mail_address = trimmed_text(rows, QStringLiteral("mail_address"));
    v.mail_port = trimmed_text(rows, QStringLiteral("mail_port"));
    v.mail_ssl = rows.field(QStringLiteral("mail_ssl")).toLongLong();
    v.mail_file_attach1 = trimmed_text(rows, QStringLiteral("mail_file_attach1"));
    v.mail_file_attach2 = trimmed_text(rows, QStringLiteral("mail_file_attach2"));
    v.mail_file_attach3 = trimmed_text(rows, QStringLiteral("mail_file_attach3"));
    v.mail_subject = trimmed_text(rows, QStringLiteral("mail_subject"));
    v.mail_body = trimmed_text(rows, QStringLiteral("mail_body"));
    for (rows.move_first(); !rows.eof(); rows.move_next())
        u.rights << trimmed_text(rows, QStringLiteral("menu_ability"));

    db::row_set reports = read[1];
    for (reports.move_first(); !reports.eof(); reports.move_next())
        u.reports.push_back({trimmed_text(reports, QStringLiteral("name_latin")),
                             trimmed_text(reports, QStringLiteral("name_report"))});
    return u;
}

std::vector<user_entry> read_user_list(db::connection& conn) {
    const auto& sql = conn.sql();
    db::row_set rows = conn.query(
        QStringLiteral("SELECT carbar.name AS name, carbar.serial AS serial, carbar.company AS company, "
                       "company.name AS company_name FROM carbar JOIN company ON company.serial = carbar.company "
                       "GROUP BY carbar.name, carbar.serial, carbar.company, company.name ORDER BY ") +
        sql.code(QStringLiteral("carbar.name")) + QStringLiteral(", carbar.serial"));
    std::vector<user_entry> list;
    for (rows.move_first(); !rows.eof(); rows.move_next())
        list.push_back({trimmed_text(rows, QStringLiteral("name")), trimmed_text(rows, QStringLiteral("company_name")),
                        rows.field(QStringLiteral("serial")).toInt(), rows.field(QStringLiteral("company")).toInt()});
    return list;
}

std::vector<std::pair<int, QString>> read_companies(db::connection& conn) {
    db::row_set rows = conn.query(QStringLiteral("SELECT serial, name FROM company ORDER BY serial"));
    std::vector<std::pair<int, QString>> list;
    for (rows.move_first(); !rows.eof(); rows.move_next())
        list.emplace_back(rows.field(QStringLiteral("serial")).toInt(), trimmed_text(rows, QStringLiteral("name")));
    return list;
}

std::optional<QString> company_name(db::connection& conn, int company) {
    db::row_set rows = conn.query(QStringLiteral("SELECT name FROM company WHERE serial = ?"), {company});
    if (rows.record_count() == 0)
        return std::nullopt;
    rows.move_first();
    return trimmed_text(rows, QStringLiteral("name"));
}

tick_sheet tick_sheet::blank() {
    tick_sheet t;
    for (const auto& area : users::rights_areas())
        t.rights.emplace_back(area.rows.size(), false);
    for (const auto& area : report_areas())
        t.reports.emplace_back(area.labels.size(), false);
    return t;
}

int rights_area_of_grid(const QString& grid) {
    const auto& areas = users::rights_areas();
    for (int i = 0; i < static_cast<int>(areas.size()); ++i)
        if (areas[i].grid == grid)
            return i;
    return -1;
}

void tick_rights(tick_sheet& ticks, const QStringList& identifiers) {
    const auto& areas = users::rights_areas();
    for (const QString& stored : identifiers) {
        const QString id = stored.trimmed();
        if (id.isEmpty())
            continue;
        for (const auto& [prefix, grid] : prefix_grids()) {
            if (!id.startsWith(prefix))
                continue;
            const int a = rights_area_of_grid(grid);
            if (a < 0)
                continue;
            const auto& rows = areas[a].rows;
            for (size_t r = 0; r < rows.size(); ++r)
                if (rows[r].identifier.trimmed() == id)
                    ticks.rights[a][r] = true;
        }
    }
}

void tick_reports(tick_sheet& ticks, const std::vector<report_right>& stored) {
    const auto& areas = report_areas();
    for (const auto& s : stored) {
        const int a = report_area_of_word(s.area_word.trimmed());
        if (a < 0)
            continue;
        const QString key = users::label_key(s.label, users::label_match::kaf_folded);
        const auto& labels = areas[a].labels;
        for (size_t r = 0; r < labels.size(); ++r)
            if (users::label_key(labels[r], users::label_match::kaf_folded) == key)
                ticks.reports[a][r] = true;
    }
}

void grant_everything(tick_sheet& ticks) {
    for (auto& grid : ticks.rights)
        std::fill(grid.begin(), grid.end(), true);
    for (auto& grid : ticks.reports)
        std::fill(grid.begin(), grid.end(), true);
}

std::vector<chosen_right> chosen_rights(const tick_sheet& ticks) {
    const auto& areas = users::rights_areas();
    std::vector<chosen_right> chosen;
    for (const QString& grid : rights_save_order()) {
        const int a = rights_area_of_grid(grid);
        if (a < 0)
            continue;
        for (size_t r = 0; r < areas[a].rows.size(); ++r)
            if (ticks.rights[a][r])
                chosen.push_back({areas[a].rows[r].label, areas[a].rows[r].identifier});
    }
    return chosen;
}

std::vector<report_right> chosen_reports(const tick_sheet& ticks) {
    const auto& areas = report_areas();
    std::vector<report_right> chosen;
    for (const QString& word : reports_save_order()) {
        const int a = report_area_of_word(word);
        for (size_t r = 0; r < areas[a].labels.size(); ++r)
            if (ticks.reports[a][r])
                chosen.push_back({word, areas[a].labels[r]});
    }
    return chosen;
}

const std::vector<activity_log>& activity_logs() {
    static const std::vector<activity_log> logs = {
        {QStringLiteral("hasab_carbar_control"), activity_hasab},
        {QStringLiteral("nagad_carbar_control"), activity_nagad},
        {QStringLiteral("bojeh_carbar_control"), activity_bojeh},
        {QStringLiteral("stock_carbar_control"), activity_stock},
        {QStringLiteral("anbar_carbar_control"), activity_anbar},
        {QStringLiteral("sale_carbar_control"), activity_sale},
        {QStringLiteral("kharid_carbar_control"), activity_kharid},
        {QStringLiteral("amval_carbar_control"), activity_amval},
        {QStringLiteral("dabir_carbar_control"), activity_dabir},
        {QStringLiteral("tolid_carbar_control"), activity_tolid},
        {QStringLiteral("person_carbar_control"), activity_person},
        {QStringLiteral("gharar_carbar_control"), activity_gharar},
    };
    return logs;
}

std::optional<QString> activity_notice(db::connection& conn, int serial) {
    for (const auto& log : activity_logs())
        if (conn.scalar(QStringLiteral("SELECT count(*) FROM ") + log.table + QStringLiteral(" WHERE serial = ?"),
                        {serial})
                .toLongLong() > 0)
            return log.notice;
    return std::nullopt;
}

bool name_taken(db::connection& conn, int company, const QString& name, int serial) {
    return conn.scalar(QStringLiteral("SELECT count(*) FROM carbar WHERE company = ? AND name = ? AND serial <> ?"),
                       {company, name.trimmed(), serial})
               .toLongLong() > 0;
}

bool password_taken(db::connection& conn, int company, const QString& password, int serial) {
    return conn.scalar(
                   QStringLiteral("SELECT count(*) FROM carbar WHERE company = ? AND pass_word = ? AND serial <> ?"),
                   {company, password.trimmed(), serial})
               .toLongLong() > 0;
}

std::optional<browse::refusal> check_new_password_length(const QString& password) {
    if (password.trimmed().size() < 5)
        return browse::refusal{browse::two_lines(short_password_first, short_password_last), {}};
    return std::nullopt;
}

std::optional<browse::refusal> check_name_unique(db::connection& conn, int company, const QString& name,
                                                 int serial) {
    if (name_taken(conn, company, name, serial))
        return browse::refusal{browse::two_lines(name_taken_first, name_taken_last), {}};
    return std::nullopt;
}

std::optional<browse::refusal> check_entry(db::connection& conn, const entry_check& e) {
    if (e.name.trimmed().isEmpty())
        return browse::refusal{no_name_notice, QStringLiteral("mname")};
    if (e.password.trimmed().isEmpty())
        return browse::refusal{no_password_notice, QStringLiteral("Mpass_word")};
    if (e.company_text.trimmed().isEmpty())
        return browse::refusal{no_company_notice, QStringLiteral("list_company")};
    if (!e.any_right)
        return browse::refusal{no_right_notice, QStringLiteral("Mpass_word")};
    if (password_taken(conn, e.company, e.password, e.is_new ? 0 : e.serial))
        return browse::refusal{password_taken_notice, QStringLiteral("Mpass_word")};
    return std::nullopt;
}

void write_user(db::connection& conn, int serial, bool replace, const user_save& u) {
    const user_values& v = u.values;
    const QString password = v.pass_word.trimmed();
    // An empty password logs in with an empty box: never stored.
    if (password.isEmpty())
        db::raise(QStringLiteral("0"), QStringLiteral("users"), QStringLiteral("a user without a password is never stored"));
    if (replace)
        delete_user(conn, serial);
    int radif = 0;
    for (const auto& right : u.rights) {
        const int position = radif++;
        if (right.label.trimmed().isEmpty())
            continue;
        conn.exec(QStringLiteral(
                      "INSERT INTO carbar (serial, name, pass_word, company, supervisor, attach, radif, name_ability, "
                      "menu_ability, layout_report, layout_print, export_place, backup_place, active, message, "
                      "zarib_resize, computer_name, background, background_set, mail_display_name, mail_user_name, "
                      "mail_pass_word, mail_server, mail_address, mail_port, mail_ssl, mail_file_attach1, "
                      "mail_file_attach2, mail_file_attach3, mail_subject, mail_body, dashbord) VALUES "
                      "(?, ?, ?, ?, 0, ?, ?, ?, ?, '', '', '', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                      "?, 1)"),
                  {serial, v.name.trimmed(), password, v.company, v.attach.trimmed(), position,
                   right.label.trimmed(), right.identifier.trimmed(), v.backup_place.trimmed(), v.active, v.message,
                   v.zarib_resize, v.computer_name.trimmed(), v.background, v.background_set,
                   v.mail_display_name.trimmed(), v.mail_user_name.trimmed(), v.mail_pass_word.trimmed(),
                   v.mail_server.trimmed(), v.mail_address.trimmed(), v.mail_port.trimmed(), v.mail_ssl,
                   v.mail_file_attach1.trimmed(), v.mail_file_attach2.trimmed(), v.mail_file_attach3.trimmed(),
                   v.mail_subject.trimmed(), v.mail_body.trimmed()});
    }
    for (const auto& report : u.reports) {
        if (report.label.trimmed().isEmpty())
            continue;
        conn.exec(QStringLiteral("INSERT INTO carbar_report (serial, company, name_report, pass_word, name_latin) "
                                 "VALUES (?, ?, ?, ?, ?)"),
                  {serial, v.company, report.label.trimmed(), password, report.area_word.trimmed()});
    }
}

void delete_user(db::connection& conn, int serial) {
    conn.exec(QStringLiteral("DELETE FROM carbar WHERE serial = ?"), {serial});
    conn.exec(QStringLiteral("DELETE FROM carbar_report WHERE serial = ?"), {serial});
}

void declare_users_forms_tables(schema::catalogue& c) {
    using namespace db::types;
    for (const auto& log : activity_logs())
        c.add(schema::table(log.table)
                  .col(QStringLiteral("amal"), varchar(20))
                  .col(QStringLiteral("attach"), varchar(500))
                  .col(QStringLiteral("company"), tinyint())
                  .col(QStringLiteral("datetime"), varchar(30))
                  .col(QStringLiteral("name"), varchar(50))
                  .col(QStringLiteral("serial"), int_()));
}

}  // namespace users_forms
