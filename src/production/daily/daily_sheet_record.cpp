/*
 * Describes the daily production sheet as data and small functions, and reads the lists its window
 * offers. One sheet_kind names the table, the header and line fields, the check on machine and
 * date, and the step that adds the machine's texts to a screen. A screen holds its header as named
 * texts, so the keys used here must match those the window gathers and shows.
 */
#include "production/daily/daily_sheet_record.h"

#include "base_data/list_routines.h"
#include "platform/text/persian_date.h"
#include "platform/db/connection.h"
#include "production/daily/programme_record.h"
#include "startup/login_state.h"

#include <algorithm>

namespace production {

// Built on the first call and kept until the program ends, so a caller may hold its address, as
// the window's design does.
const sheet_kind& daily_sheet() {
    static const sheet_kind k = [] {
        using c = cell_kind;
        sheet_kind k;
        k.table = QStringLiteral("tolid_daily_gelvar");
        k.header = {{QStringLiteral("date"), c::date},
                    {QStringLiteral("attach"), c::text},
                    {QStringLiteral("tolid"), c::whole_blank},
                    {QStringLiteral("machine"), c::whole_blank},
                    {QStringLiteral("shift"), c::whole_blank}};
        k.lines = {{QStringLiteral("part"), c::text},           {QStringLiteral("part_name"), c::shown},
                   {QStringLiteral("program"), c::whole_blank}, {QStringLiteral("doreh"), c::text},
                   {QStringLiteral("palet1"), c::text},         {QStringLiteral("quantity1"), c::quantity},
                   {QStringLiteral("time1"), c::whole_blank},   {QStringLiteral("palet2"), c::text},
                   {QStringLiteral("quantity2"), c::quantity},  {QStringLiteral("time2"), c::whole_blank},
                   {QStringLiteral("tavagof"), c::text},        {QStringLiteral("time3"), c::whole_blank},
                   {QStringLiteral("palet_first"), c::text},    {QStringLiteral("quantity_first"), c::whole},
                   {QStringLiteral("palet_input"), c::text},    {QStringLiteral("quantity_input"), c::whole},
                   {QStringLiteral("palet_end"), c::text},      {QStringLiteral("quantity_end"), c::whole}};
        k.radif_base = 0;
        k.log_text = daily_log_text;
        k.no_rows_notice = daily_no_rows;
        k.no_rows_focus = k.grid;
        k.check_header = [](db::connection&, const sheet_screen& s, int) -> std::optional<sheet_refusal> {
            const QString machine = s.value(QStringLiteral("machine")).trimmed();
            // Both the hidden serial and the combo's text must be filled, and a serial of "0"
            // counts as none. The machine is tested before the date, so a sheet lacking both is
            // refused for its machine.
            if (machine.isEmpty() || machine == QLatin1String("0") ||
                s.value(QStringLiteral("machine_list")).trimmed().isEmpty())
                return sheet_refusal{daily_no_machine, QStringLiteral("machine_list")};
            const QString date = s.value(QStringLiteral("date"));
            if (date.isEmpty() || date == calendar::empty_date)
                return sheet_refusal{daily_no_date, QStringLiteral("mdate")};
            return std::nullopt;
        };
        k.complete = [](db::connection& conn, sheet_screen& s, int company) {
            const QString machine = s.value(QStringLiteral("machine"));
            // These three texts are not among the header fields above; they are derived from the
            // serial for show_header. When no machine is found, name and number become empty
            // rather than keeping those of another machine.
            s.header[QStringLiteral("machine_list")] = machine;
            const db::row_set m = conn.query(
                QStringLiteral("SELECT name, number FROM tolid_machine WHERE company = ? AND serial = ?"),
                {company, machine.toLongLong()});
            s.header[QStringLiteral("machine_name")] = m.record_count() ? m.field(0).toString().trimmed() : QString();
            s.header[QStringLiteral("machine_number")] = m.record_count() ? m.field(1).toString().trimmed() : QString();
        };
        return k;
    }();
    return k;
}

db::row_set daily_machines(db::connection& conn, int company) {
    // The window reads these columns by position, so a change of their order must be followed
    // there.
    return conn.query(QStringLiteral("SELECT serial, name, number FROM tolid_machine WHERE company = ? ORDER BY serial"),
                      {company});
}

db::row_set daily_programmes(db::connection& conn, int company) { return program_list(conn, company, true); }

db::row_set daily_sheet_list(db::connection& conn, int company) {
    // Header values stand on each line's row, so DISTINCT folds a sheet of three lines into one
    // entry, provided the lines agree in all five columns.
    return conn.query(QStringLiteral("SELECT DISTINCT serial, date, tolid, machine, shift FROM tolid_daily_gelvar"
                                     " WHERE company = ? ORDER BY serial"),
                      {company});
}

QStringList daily_value_list(db::connection& conn, int code, int company) {
    const db::row_set entries = base_data::file_list_group(conn, code, company);
    const int explain = entries.column_index(QStringLiteral("explain"));
    const int radif = entries.column_index(QStringLiteral("radif"));
    std::vector<QVariantList> rows = entries.rows();
    // Stages are ordered by radif as a number, so 9 comes before 10, and equal numbers keep the
    // order they were read in.
    if (code != stoppage_list_code)
        std::stable_sort(rows.begin(), rows.end(), [radif](const QVariantList& a, const QVariantList& b) {
            return a[radif].toLongLong() < b[radif].toLongLong();
        });
    QStringList texts;
    for (const QVariantList& r : rows)
        texts << (code == stoppage_list_code ? r[explain].toString() : r[explain].toString().trimmed());
    return texts;
}

}  // namespace production
