/*
 * Lists the production units whose sheets can be locked, proposes date ranges for them, and sets
 * or clears `final` over a range. A caller takes a row from one of the two lists, asks for the
 * proposal on its table, lets the user adjust the dates and passes them to finalise_sheets or
 * unfinalise_sheets. Dates stay text throughout, so the bounds must be written in the same form as
 * the date column. Table names are joined into the SQL because a placeholder cannot stand for one,
 * so they must come from these lists; the company and the dates are bound.
 */
#include "garment/sheet/finalise.h"

#include "garment/sheet/sheet_record.h"
#include "platform/db/connection.h"
#include "platform/db/transaction.h"
#include "platform/text/persian_date.h"
#include "platform/ui/browse/browse_controller.h"
#include "schema/catalogue.h"

namespace garment {

// Built at the first call and never changed afterwards, so pointers and references to its rows
// stay valid for the rest of the run; finalise_kind_of and the dialog rely on that. A row added
// here also gets its indexes through declare_finalise_indexes.
const std::vector<finalise_kind>& finalise_kinds() {
    static const std::vector<finalise_kind> kinds = {
        {QStringLiteral("tolid_cloth_boresh_final"), QStringLiteral("فرم قطعي نمودن برگه هاي واحد برش & توليد "),
         QStringLiteral("tolid_cloth_boresh"), QStringLiteral("برگه هاي توليد اطلاعات واحد برش از تاريخ ")},
        {QStringLiteral("tolid_cloth_dokht_final"),
         QStringLiteral("فرم قطعي نمودن برگه هاي توليد واحد دوخت & توليد "), QStringLiteral("tolid_cloth_dokht"),
         QStringLiteral("برگه هاي توليد اطلاعات واحد دوخت از تاريخ ")},
        {QStringLiteral("tolid_cloth_tamir_final"),
         QStringLiteral("فرم قطعي نمودن برگه هاي توليد واحد تعميرات & توليد "), QStringLiteral("tolid_cloth_tamir"),
         QStringLiteral("برگه هاي توليد اطلاعات واحد تعميرات از تاريخ ")},
        {QStringLiteral("tolid_cloth_dokht_riz_final"),
         QStringLiteral("فرم قطعي نمودن برگه هاي توليد واحد طراحي & توليد "), QStringLiteral("tolid_cloth_dokht_riz"),
         QStringLiteral("برگه هاي توليد اطلاعات واحد طراحي از تاريخ ")},
        {QStringLiteral("tolid_cloth_malzom_final"),
         QStringLiteral("فرم قطعي نمودن برگه هاي توليد واحد ملزومات & توليد "), QStringLiteral("tolid_cloth_malzom"),
         QStringLiteral("برگه هاي توليد اطلاعات ملزومات از تاريخ ")},
        {QStringLiteral("tolid_cloth_mozd_final"), QStringLiteral("فرم قطعي نمودن برگه هاي توليد كارمزدي & توليد "),
         QStringLiteral("tolid_cloth_mozd"), QStringLiteral("برگه هاي توليد اطلاعات كارمزدي بيرون از تاريخ ")},
        {QStringLiteral("tolid_cloth_menus_final"), QStringLiteral("فرم قطعي نمودن اطلاعات كسور و اضافات & توليد "),
         QStringLiteral("tolid_cloth_menus"), QStringLiteral("برگه هاي توليد اطلاعات کسور و اضافات از تاريخ ")},
        // The finishing stages; the washing and dyeing dialogs share their
        // caption, and the washing dialog logs as it always has.
        {QStringLiteral("tolid_cloth_wash_final"), QStringLiteral("فرم قطعي نمودن برگه هاي توليد & توليد "),
         QStringLiteral("tolid_cloth_wash"), QStringLiteral("برگه هاي توليد اطلاعات برشكاري از تاريخ ")},
        {QStringLiteral("tolid_cloth_color_final"), QStringLiteral("فرم قطعي نمودن برگه هاي توليد & توليد "),
         QStringLiteral("tolid_cloth_color"), QStringLiteral("برگه هاي توليد اطلاعات واحد رنگ از تاريخ ")},
        {QStringLiteral("tolid_cloth_oto_final"),
         QStringLiteral("فرم قطعي نمودن برگه هاي توليد واحد اتو و بخار & توليد "), QStringLiteral("tolid_cloth_oto"),
         QStringLiteral("برگه هاي توليد اطلاعات اتو و بخار از تاريخ ")},
        {QStringLiteral("tolid_cloth_qc_final"),
         QStringLiteral("فرم قطعي نمودن برگه هاي توليد واحد كنترل كيفيت & توليد "), QStringLiteral("tolid_cloth_qc"),
         QStringLiteral("برگه هاي توليد اطلاعات واحد کنترل کيفيت از تاريخ ")},
        {QStringLiteral("tolid_cloth_box_final"),
         QStringLiteral("فرم قطعي نمودن برگه هاي توليد واحد بسته بندي & توليد "), QStringLiteral("tolid_cloth_box"),
         QStringLiteral("برگه هاي توليد اطلاعات واحد بسته بندي از تاريخ ")},
    };
    return kinds;
}

// With company and final fixed by the leading columns, the smallest and largest date or serial sit
// at the ends of an index range. For company 3 and final 0, the first entry of company_final_date
// under (3, 0) gives min(date) and the last gives max(date).
void declare_finalise_indexes(schema::catalogue& cat) {
    const QString company = QStringLiteral("company"), final = QStringLiteral("final");
    for (const finalise_kind& kind : finalise_kinds())
        cat.add(schema::table(kind.table)
                    .idx(QStringLiteral("company_final_date"), {company, final, QStringLiteral("date")})
                    .idx(QStringLiteral("company_final_serial"), {company, final, QStringLiteral("serial")}));
}

// Compares without regard to case. The pointer goes into the static list, so the caller does not
// own it, but must check it for null.
const finalise_kind* finalise_kind_of(const QString& form) {
    for (const finalise_kind& k : finalise_kinds())
        if (k.form.compare(form, Qt::CaseInsensitive) == 0)
            return &k;
    return nullptr;
}

// Tells three cases apart: no sheets at all, only open sheets, and at least one final sheet. Only
// the last case fills last_serial and last_date.
finalise_range proposed_range(db::connection& conn, const QString& table, int company) {
    finalise_range r{QStringLiteral("0"), calendar::empty_date, calendar::empty_date, calendar::empty_date};
    // One aggregate a subquery, each answered from the unit's finalising
    // indexes (declare_finalise_indexes) without reading the sheets' rows.
    const auto of = [&](const char* aggregate, int final) {
        // The two-argument arg() fills %1 and %2 in one pass and the next call fills %3. Each
        // subquery leaves one placeholder for the company, which is why the company is bound twice
        // for the two final figures and three times for the three open ones.
        return QStringLiteral("(SELECT %1 FROM %2 WHERE company = ? AND final = %3)")
            .arg(QLatin1String(aggregate), table)
            .arg(final);
    };
    const db::row_set finals = conn.query(
        QStringLiteral("SELECT ") + of("max(serial)", 1) + QStringLiteral(", ") + of("max(date)", 1), {company, company});
    const db::row_set open = conn.query(QStringLiteral("SELECT ") + of("max(serial)", 0) + QStringLiteral(", ") +
                                            of("min(date)", 0) + QStringLiteral(", ") + of("max(date)", 0),
                                        {company, company, company});
    // A SELECT made only of scalar subqueries returns one row even for an empty table, so front()
    // is valid; missing figures arrive as NULL.
    const QVariantList& f = finals.rows().front();
    const QVariantList& o = open.rows().front();
    const bool any_final = !f[0].isNull();
    const bool any_open = !o[0].isNull();
    if (!any_final && !any_open)
        return r;
    // Nothing is final yet, so the range spans the open sheets. With open sheets from 1402/01/05
    // to 1402/02/20 it proposes exactly those two dates and leaves the last serial at "0".
    if (!any_final) {
        r.from = o[1].toString();
        r.to = o[2].toString();
        return r;
    }
    r.last_serial = QString::number(f[0].toLongLong());
    r.last_date = f[1].toString();
    // The last final day is included again, so a sheet entered for that day after it was finalised
    // is still caught. With a last final date of 1402/03/31 and a latest open date of 1402/04/15,
    // the range is 1402/03/31 to 1402/04/15; with no open sheets both ends are 1402/03/31.
    r.from = r.last_date;
    r.to = any_open ? o[2].toString() : r.last_date;
    return r;
}

void finalise_sheets(db::connection& conn, const finalise_kind& kind, const QString& from, const QString& to,
                     int company) {
    db::transaction t(conn);
    // Sheets in the range that are already final are simply set to 1 again, so the shared first
    // day of two successive ranges does no harm.
    conn.exec(QStringLiteral("UPDATE ") + kind.table +
                  QStringLiteral(" SET final = 1 WHERE company = ? AND date >= ? AND date <= ?"),
              {company, from, to});
    // Written on the same connection before the commit, so the lock and its log row are stored
    // together or not at all.
    browse::write_action_log(conn, {action_log_table, kind.log_text + from + finalise_to_text + to}, finalise_amal);
    t.commit();
}

// Holds the same twelve tables as finalise_kinds, in another order. A unit added to only one of
// the lists could be locked but not unlocked, or the reverse.
const std::vector<unfinalise_unit>& unfinalise_units() {
    // The dyeing unit too: without it a final dyeing sheet could never be corrected.
    static const std::vector<unfinalise_unit> units = {
        {QStringLiteral("اطلاعات واحد طراحي"), QStringLiteral("tolid_cloth_dokht_riz")},
        {QStringLiteral("اطلاعات واحد برشكاري"), QStringLiteral("tolid_cloth_boresh")},
        {QStringLiteral("اطلاعات واحد دوخت"), QStringLiteral("tolid_cloth_dokht")},
        {QStringLiteral("اطلاعات واحد ملزومات"), QStringLiteral("tolid_cloth_malzom")},
        {QStringLiteral("اطلاعات واحد شستشو"), QStringLiteral("tolid_cloth_wash")},
        {QStringLiteral("اطلاعات واحد رنگ"), QStringLiteral("tolid_cloth_color")},
        {QStringLiteral("اطلاعات واحد اتو و بخار"), QStringLiteral("tolid_cloth_oto")},
        {QStringLiteral("اطلاعات واحد كنترل كيفيت"), QStringLiteral("tolid_cloth_qc")},
        {QStringLiteral("اطلاعات واحد بسته بندي"), QStringLiteral("tolid_cloth_box")},
        {QStringLiteral("اطلاعات واحد تعميرات"), QStringLiteral("tolid_cloth_tamir")},
        {QStringLiteral("اطلاعات كسور و اضافات"), QStringLiteral("tolid_cloth_menus")},
        {QStringLiteral("اطلاعات كارمزدي بيرون"), QStringLiteral("tolid_cloth_mozd")},
    };
    return units;
}

// Looks at the final sheets first and at all sheets only when none is final.
finalise_range unfinalise_proposal(db::connection& conn, const QString& table, int company) {
    finalise_range r{QStringLiteral("0"), calendar::empty_date, calendar::empty_date, calendar::empty_date};
    const QString select = QStringLiteral("SELECT count(*), min(date), max(date), max(serial) FROM ") + table +
                           QStringLiteral(" WHERE company = ?");
    const db::row_set finals = conn.query(select + QStringLiteral(" AND final = 1"), {company});
    // An aggregate without GROUP BY yields one row even when nothing matches, so front() is valid
    // and the count tells whether the other figures mean anything.
    const QVariantList& f = finals.rows().front();
    if (f[0].toLongLong() > 0) {
        r.last_serial = QString::number(f[3].toLongLong());
        r.last_date = f[2].toString();
        // Both ends are the last final day, so an unchanged proposal reopens one day only: a last
        // final date of 1402/05/20 gives 1402/05/20 to 1402/05/20.
        r.from = r.last_date;
        r.to = r.last_date;
        return r;
    }
    const db::row_set all = conn.query(select, {company});
    const QVariantList& a = all.rows().front();
    if (a[0].toLongLong() > 0) {
        r.from = a[1].toString();
        r.to = a[2].toString();
    }
    return r;
}

void unfinalise_sheets(db::connection& conn, const unfinalise_unit& unit, const QString& from, const QString& to,
                       int company) {
    // The slashes are removed before the blank test because an unfilled date may still carry them:
    // "    /  /  " counts as empty, while 1402/01/01 passes on unchanged. The work is done on a
    // copy, as remove() edits in place and the log below still needs from as it was given.
    const QString start = QString(from).remove(QLatin1Char('/')).trimmed().isEmpty() ? QString() : from;
    db::transaction t(conn);
    conn.exec(QStringLiteral("UPDATE ") + unit.table +
                  QStringLiteral(" SET final = 0 WHERE company = ? AND date >= ? AND date <= ?"),
              {company, start, to});
    browse::write_action_log(
        conn, {action_log_table, unit.text + unfinalise_from_text + from + finalise_to_text + to}, unfinalise_amal);
    t.commit();
}

}  // namespace garment
