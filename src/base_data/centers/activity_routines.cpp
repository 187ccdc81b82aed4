#include "base_data/centers/activity_routines.h"

#include "platform/db/connection.h"

namespace centers {
namespace {

// The name of a row of another table, by its key; '' when there is none.
QString name_of(const QString& table, const QString& name, const QString& key, const QString& value,
                const QString& company) {
    return QStringLiteral("coalesce((SELECT max(x.") + name + QStringLiteral(") FROM ") + table +
           QStringLiteral(" x WHERE x.") + key + QStringLiteral(" = ") + value + QStringLiteral(" AND x.company = ") +
           company + QStringLiteral("), '')");
}

QString person_name(const QString& value, const QString& company, const db::dialect& sql) {
    return QStringLiteral("coalesce((SELECT max(") +
           sql.concat({QStringLiteral("trim(coalesce(x.family, ''))"), QStringLiteral("' '"),
                       QStringLiteral("trim(coalesce(x.name, ''))")}) +
           QStringLiteral(") FROM file_person x WHERE x.serial = ") + value + QStringLiteral(" AND x.company = ") +
           company + QStringLiteral("), '')");
}

// A total as exact text, whatever the back end makes of the sum.
QString total(const QString& expression) {
    return QStringLiteral("CAST(sum(") + expression + QStringLiteral(") AS varchar(40))");
}

listing run(db::connection& conn, const QString& columns, const QString& from, const QString& condition,
            const QString& order, const QStringList& totals, int company) {
    const QString where = QStringLiteral(" WHERE s.company = ? AND (") + condition + QStringLiteral(")");
    listing out;
    out.rows = conn.query(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + from + where +
                              QStringLiteral(" ORDER BY ") + order,
                          {company});
    QStringList sums;
    for (const QString& t : totals)
        sums << total(t);
    const db::row_set t = conn.query(QStringLiteral("SELECT ") + sums.join(QStringLiteral(", ")) +
                                         QStringLiteral(" FROM ") + from + where,
                                     {company});
    for (int i = 0; i < totals.size(); ++i)
        out.totals << (t.record_count() ? t.rows().front().value(i).toString() : QString());
    return out;
}

}  // namespace

db::row_set hasab_max_min_date(db::connection& conn, int, int company) {
    return conn.query(QStringLiteral("SELECT min(date) AS min_date, max(date) AS max_date FROM hasab_sanad "
                                     "WHERE company = ?"),
                      {company});
}

listing hasab_list_sanad(db::connection& conn, const QString& condition, int, int company) {
    const QString c = QStringLiteral("s.company");
    return run(conn,
               QStringLiteral("sr.credit, sr.debit, sr.explain, sr.projeh, ") +
                   name_of(QStringLiteral("hasab_hasab"), QStringLiteral("name"), QStringLiteral("number"),
                           QStringLiteral("sr.number5"), c) +
                   QStringLiteral(" AS taf_name, ") +
                   name_of(QStringLiteral("hasab_hasab"), QStringLiteral("name"), QStringLiteral("number"),
                           QStringLiteral("sr.number4"), c) +
                   QStringLiteral(" AS hasab_name, sr.number5, sr.number4 AS hasab, s.date, s.serial"),
               QStringLiteral("hasab_sanad s JOIN hasab_sanad_radif sr ON sr.serial = s.serial AND sr.company = s.company"),
               condition, QStringLiteral("s.date, s.serial"), {QStringLiteral("sr.debit"), QStringLiteral("sr.credit")},
               company);
}

listing nagad_sanad_list(db::connection& conn, const QString& condition, int, int, int company) {
    // The condition uses the plain column names, so the table keeps its own.
    const QString c = QStringLiteral("nagad_sanad.company");
    QString from = QStringLiteral("nagad_sanad");
    QString cols = QStringLiteral("money_res, money_pay, projeh, center, ") +
                   name_of(QStringLiteral("hasab_hasab"), QStringLiteral("name"), QStringLiteral("number"),
                           QStringLiteral("nagad_sanad.bank_hasab"), c) +
                   QStringLiteral(" AS bank_name, '' AS situation_name, babat, ") +
                   person_name(QStringLiteral("nagad_sanad.person"), c, conn.sql()) +
                   QStringLiteral(" AS person_name, vosol_date, resead_date, date, nagad_sanad.") +
                   db::identifier(QStringLiteral("no")) + QStringLiteral(" AS no, serial");
    const QString where = QStringLiteral(" WHERE nagad_sanad.company = ? AND (") + condition + QStringLiteral(")");
    listing out;
    out.rows = conn.query(QStringLiteral("SELECT ") + cols + QStringLiteral(" FROM ") + from + where +
                              QStringLiteral(" ORDER BY date, serial"),
                          {company});
    const db::row_set t = conn.query(QStringLiteral("SELECT ") + total(QStringLiteral("money_res")) +
                                         QStringLiteral(", ") + total(QStringLiteral("money_pay")) +
                                         QStringLiteral(" FROM ") + from + where,
                                     {company});
    out.totals << t.rows().front().value(0).toString() << t.rows().front().value(1).toString();
    return out;
}

listing anbar_book_acc(db::connection& conn, const QString& condition, int company, int) {
    const QString c = QStringLiteral("s.company");
    return run(conn,
               QStringLiteral("sr.amount, sr.fee, sr.quantity, ") +
                   name_of(QStringLiteral("projeh"), QStringLiteral("projeh_name"), QStringLiteral("projeh_code"),
                           QStringLiteral("sr.projeh"), c) +
                   QStringLiteral(" AS projeh_name, sr.projeh, ") +
                   name_of(QStringLiteral("center"), QStringLiteral("center_name"), QStringLiteral("center_code"),
                           QStringLiteral("sr.center"), c) +
                   QStringLiteral(" AS center_name, sr.center, s.in_out, ") + person_name(QStringLiteral("s.person"), c, conn.sql()) +
                   QStringLiteral(" AS person_name, s.person, ") +
                   name_of(QStringLiteral("stock_stock"), QStringLiteral("name"), QStringLiteral("serial"),
                           QStringLiteral("s.stock"), c) +
                   QStringLiteral(" AS stock_name, ") +
                   name_of(QStringLiteral("stock_part"), QStringLiteral("name"), QStringLiteral("number"),
                           QStringLiteral("sr.part"), c) +
                   QStringLiteral(" AS part_name, sr.part, s.date, s.serial"),
               QStringLiteral("stock_book s JOIN stock_book_radif sr ON sr.serial = s.serial AND sr.no_sanad = s.no_sanad "
                              "AND sr.company = s.company"),
               condition, QStringLiteral("s.date, s.serial"),
               {QStringLiteral("sr.quantity"), QStringLiteral("sr.fee"), QStringLiteral("sr.amount")}, company);
}

listing sale_list_book(db::connection& conn, const QString& condition, int company, int) {
    const QString c = QStringLiteral("s.company");
    return run(conn,
               QStringLiteral("sr.amount, sr.takhfif, sr.fee, sr.quantity, sr.carton, ") +
                   name_of(QStringLiteral("center"), QStringLiteral("center_name"), QStringLiteral("center_code"),
                           QStringLiteral("sr.center"), c) +
                   QStringLiteral(" AS center_name, sr.center, ") +
                   person_name(QStringLiteral("s.person_sale"), c, conn.sql()) + QStringLiteral(" AS person_name_sale, ") +
                   person_name(QStringLiteral("s.person"), c, conn.sql()) +
                   QStringLiteral(" AS person_name, s.person, '' AS station, ") +
                   name_of(QStringLiteral("stock_stock"), QStringLiteral("name"), QStringLiteral("serial"),
                           QStringLiteral("s.stock"), c) +
                   QStringLiteral(" AS stock_name, ") +
                   name_of(QStringLiteral("stock_part"), QStringLiteral("name"), QStringLiteral("number"),
                           QStringLiteral("sr.part"), c) +
                   QStringLiteral(" AS part_name, sr.part, s.date, s.factor, s.serial"),
               QStringLiteral("sale_book s JOIN sale_book_radif sr ON sr.serial = s.serial AND sr.no_sanad = s.no_sanad "
                              "AND sr.company = s.company"),
               condition, QStringLiteral("s.date, s.serial"), {QStringLiteral("sr.quantity"), QStringLiteral("sr.amount")},
               company);
}

db::row_set Dabir_sanad_list(db::connection& conn, const QString& condition, int company) {
    const QString c = QStringLiteral("s.company");
    return conn.query(QStringLiteral("SELECT s.mozoh, s.vahead_gir, ") + person_name(QStringLiteral("s.gir"), c, conn.sql()) +
                          QStringLiteral(" AS gir_name, s.vahead_faras, ") +
                          person_name(QStringLiteral("s.faras"), c, conn.sql()) +
                          QStringLiteral(" AS faras_name, s.peavast, s.nameh_date, s.nameh_num, s.daftar_num "
                                         "FROM dabir_sanad s WHERE s.company = ? AND (") +
                          condition + QStringLiteral(") ORDER BY s.daftar_num"),
                      {company});
}

}  // namespace centers
