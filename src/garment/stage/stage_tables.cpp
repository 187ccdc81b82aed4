/*
 * Holds the fixed list of the five finishing stages and declares one database table for each.
 * make_stages fills the rows once, stages() hands out that single list, and stage_of finds a row
 * by its form name. The fields type_column, machine_list and kilo decide which optional columns a
 * table has, and the code that reads, writes and searches the sheets tests the same fields, so the
 * tables and the SQL agree as long as both follow them.
 */
#include "garment/stage/stage_tables.h"

#include "platform/text/persian_date.h"
#include "schema/catalogue.h"

using namespace db::types;
using schema::table;

namespace garment {

namespace {

const QString worker = QStringLiteral("نام مسئول");
const QString washing_log = QStringLiteral(" فرم ثبت اطلاعات واحد شستشو شماره سريال");

// One table name serves several members, among them the name ending in "_final", such as
// tolid_cloth_wash_final. The form name is passed separately because its letter case can differ
// from the table's, as with tolid_cloth_Qc and tolid_cloth_qc.
sheet_kind kind_of(const char* form, const char* table, const char* caption, int picture, const QString& log) {
    const QString t = QString::fromLatin1(table);
    return sheet_kind{QString::fromLatin1(form),
                      QString::fromUtf8(caption),
                      {{t}},
                      picture,
                      t + QStringLiteral("_final"),
                      // The number follows the text after one blank.
                      log + u' ',
                      {},
                      {QStringLiteral("sum_amount"), QStringLiteral("sum_fee"), QStringLiteral("sum_quantity")},
                      t};
}

// The rows are filled by position, so a member added to stage in the middle would shift every
// value behind it. The places in the list matter too: the lines after the table address ironing as
// s[2] and packing as s[4].
std::vector<stage> make_stages() {
    using L = startup::records_to_show;
    std::vector<stage> s(5);
    s[0] = {QStringLiteral("tolid_cloth_wash"), QStringLiteral("tolid_cloth_wash"), {}, &L::wash_to_show, worker, worker,
            QStringLiteral("no_wash"), QStringLiteral("نوع شستشو"), 96, false, 97, false,
            kind_of("tolid_cloth_wash", "tolid_cloth_wash", "پرونده اطلاعات شستشو & توليد", 45, washing_log)};
    // The dyeing sheets log as the washing sheets do.
    s[1] = {QStringLiteral("tolid_cloth_color"), QStringLiteral("tolid_cloth_color"), {}, &L::color_to_show, worker, worker,
            QStringLiteral("no_color"), QStringLiteral("نوع رنگرزي"), 102, false, 103, true,
            kind_of("tolid_cloth_color", "tolid_cloth_color", "پرونده اطلاعات واحد رنگ & توليد", 53, washing_log)};
    // Ironing leaves the type column and its label empty and has only a machine list. Quality
    // control and packing are the other way round, with a machine list of 0.
    s[2] = {QStringLiteral("tolid_cloth_oto"), QStringLiteral("tolid_cloth_oto"), {}, &L::oto_to_show,
            QStringLiteral("نام اتو کار"), QStringLiteral("نام اتوکار"), {}, {}, 0, false, 98, false,
            kind_of("tolid_cloth_oto", "tolid_cloth_oto", "پرونده اطلاعات اتو و بخار & توليد", 46,
                    QStringLiteral(" فرم ثبت اطلاعات واحد اتو و بخار شماره سريال"))};
    s[3] = {QStringLiteral("tolid_cloth_Qc"), QStringLiteral("tolid_cloth_qc"), {}, &L::qc_to_show, worker, worker,
            QStringLiteral("no_qc"), QStringLiteral("نوع كنترل"), 99, true, 0, false,
            kind_of("tolid_cloth_Qc", "tolid_cloth_qc", "پرونده اطلاعات كنترل كيفيت & توليد", 47,
                    QStringLiteral(" فرم ثبت اطلاعات واحد كنترل كيفيت شماره سريال"))};
    s[4] = {QStringLiteral("tolid_cloth_box"), QStringLiteral("tolid_cloth_box"), {}, &L::box_to_show, worker, worker,
            QStringLiteral("no_box"), QStringLiteral("نوع بسته بندي"), 95, true, 0, false,
            kind_of("tolid_cloth_box", "tolid_cloth_box", "پرونده اطلاعات واحد بسته بندي & توليد", 48,
                    QStringLiteral(" فرم ثبت اطلاعات واحد بسته بندي به سريال "))};
    // Runs after all five rows are filled, since it copies each caption out of the row's kind. The
    // worker notice set here is a default, so ironing's own text has to be assigned after the
    // loop.
    for (stage& row : s) {
        row.caption = row.kind.caption;
        row.no_worker_notice = QStringLiteral(" نام مسئول وارد نشده است . ");
    }
    s[2].no_worker_notice = QStringLiteral(" نام دوزنده وارد نشده است . ");
    s[2].picked_filters = s[4].picked_filters = true;
    // Dyeing prints no sheet.
    const auto printed = [&s](std::size_t i, const char* title, const char* worker) {
        s[i].print_layout = s[i].table + QStringLiteral("_barg1_rep");
        s[i].print_title = QString::fromUtf8(title);
        s[i].print_worker = QString::fromUtf8(worker);
    };
    printed(0, "برگه واحد شستشو", ": نام مسئول");
    printed(2, "برگه واحد اتو و بخار", ": نام اتوكار");
    printed(3, "برگه واحد كنترل كيفيت", ": نام مسئول");
    printed(4, "برگه واحد بسته بندي", ": نام مسئول");
    return s;
}

}  // namespace

// Built on the first call and never changed or moved afterwards, so references and pointers to its
// rows can be kept for the rest of the run. The first call should come after static
// initialisation, because make_stages reads the text constants of this file.
const std::vector<stage>& stages() {
    static const std::vector<stage> rows = make_stages();
    return rows;
}

// Letter case is ignored, so "tolid_cloth_QC" finds quality control. An unknown form gives null,
// which the caller must test.
const stage* stage_of(const QString& form) {
    for (const stage& s : stages())
        if (s.form.compare(form, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

void declare_stage_tables(schema::catalogue& cat) {
    for (const stage& s : stages()) {
        // No key: a sheet is the rows of one company and serial, and a
        // delete renumbers the later sheets.
        table t(s.table);
        // Columns given a third argument have a default, so an insert may leave them out; the
        // others here name none. The text sizes are the limits that check_stage_sheet enforces
        // before a save.
        t.col(QStringLiteral("serial"), bigint())
            .col(QStringLiteral("date"), char_(10), calendar::empty_date)
            .col(QStringLiteral("company"), tinyint())
            .col(QStringLiteral("attach"), varchar(1000), QString())
            .col(QStringLiteral("part"), varchar(20))
            .col(QStringLiteral("person"), varchar(20))
            .col(QStringLiteral("cargah"), varchar(20));
        if (s.machine_list != 0)
            t.col(QStringLiteral("no_machine"), varchar(20));
        if (!s.type_column.isEmpty())
            t.col(s.type_column, varchar(20));
        // Ironing has an empty type_column, so the test above adds nothing for it and no_oto is
        // named here directly.
        if (s.table == QStringLiteral("tolid_cloth_oto"))
            t.col(QStringLiteral("no_oto"), varchar(20));
        if (s.kilo)
            t.col(QStringLiteral("kilo"), numeric(15, 2), 0);
        // The money column holds 12 whole digits, the limit named in the too_many_digits notice.
        // Both final columns start at 0, which write_stage_sheet relies on because it does not
        // name them.
        t.col(QStringLiteral("color"), varchar(20), QString())
            .col(QStringLiteral("size"), varchar(20), QString())
            .col(QStringLiteral("quantity"), numeric(15, 2), 0)
            .col(QStringLiteral("fee"), numeric(15, 2), 0)
            .col(QStringLiteral("money"), numeric(12, 0), 0)
            .col(QStringLiteral("batel"), int_(), 0)
            .col(QStringLiteral("minute"), bigint(), 0)
            .col(QStringLiteral("second"), bigint(), 0)
            .col(QStringLiteral("final"), int_(), 0)
            .col(QStringLiteral("final_final"), int_(), 0)
            .col(QStringLiteral("radif"), int_(), 0)
            .col(QStringLiteral("serial_boresh"), bigint(), 0)
            .idx(QStringLiteral("serial"), {QStringLiteral("serial")})
            .idx(QStringLiteral("date"), {QStringLiteral("date")})
            // The unit's report reads a company's lines of a date range.
            .idx(QStringLiteral("company_date"), {QStringLiteral("company"), QStringLiteral("date")});
        cat.add(std::move(t));
    }
}

}  // namespace garment
