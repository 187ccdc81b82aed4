/*
 * Moves a company's settings between its tolid_setup row, the production_settings struct and the
 * typed boxes of the window. The read and the save both derive the element columns from
 * setup_stem, so a column added to one has to be added to the other. An edit runs in order: read
 * with a stamp, lay the boxes over the result with settings_from_screen, save with the same stamp.
 * Making a missing row and saving with a stamp take the same lock key, so they wait for each
 * other.
 */
#include "production/costing/production_settings.h"

#include "platform/db/connection.h"
#include "platform/db/transaction.h"
#include "platform/ui/browse/record_order.h"
#include "platform/db/decimal_text.h"
#include "production/costing/setup_texts.h"
#include "startup/table_helpers.h"

namespace production {

namespace {

const QString log_table = QStringLiteral("tolid_carbar_control");

// Guards the _name and _number columns in the read and the save alike, as materials has only its
// total.
bool has_base(cost_element e) { return e != cost_element::mavad; }

// The number a rate box's text begins with; grouping ends it, as it ends
// any number read from the left.
qint64 leading_whole(const QString& text) {
    // "1,250" is cut at the comma and gives 1, unlike a total, whose whole text is read.
    return db::read_decimal(text.section(QLatin1Char(','), 0, 0)).to_string(0).toLongLong();
}

}  // namespace

const QStringList& allocation_bases() {
    // Built on the first call. The labels the code compares against come from the shared texts, so
    // the list and the comparisons cannot drift apart.
    static const QStringList all = {texts::base_labour_hours,
                                    QStringLiteral("مقدار محصول توليد شده"),
                                    QStringLiteral("هزينه مواد مستقيم"),
                                    QStringLiteral("هزينه عملياتي مستقيم"),
                                    QStringLiteral("هزينه سربار مستقيم"),
                                    QStringLiteral("هزينه استهلاك مستقيم"),
                                    QStringLiteral("هزينه ساير مستقيم"),
                                    QStringLiteral("هزينه مالي و اداري مستقيم"),
                                    texts::base_fixed_rate,
                                    texts::base_fixed_rate_hours};
    return all;
}

bool is_fixed_rate_base(const QString& base) {
    const QString b = base.trimmed();
    return b == texts::base_fixed_rate || b == texts::base_fixed_rate_hours;
}

std::vector<db::sent_statement> settings_stamp_reads(int company) {
    // The read, the check before a save and the stamp after it all use this one statement; stamps
    // taken from different statements could not be compared.
    return {db::stamp_read(QStringLiteral("tolid_setup"), QStringLiteral("company = ?"), {company})};
}

production_settings read_production_settings(db::connection& conn, int company, db::record_stamp* stamp) {
    QStringList columns;
    for (cost_element e : all_cost_elements) {
        columns << setup_stem(e);
        if (has_base(e))
            columns << setup_stem(e) + QStringLiteral("_name") << setup_stem(e) + QStringLiteral("_number");
    }
    columns << QStringLiteral("expense") << QStringLiteral("mah") << QStringLiteral("title_red")
            << QStringLiteral("title_green") << QStringLiteral("date_report") << QStringLiteral("control_date")
            << QStringLiteral("bom");
    const QString read = QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
                         QStringLiteral(" FROM tolid_setup WHERE company = ?") + conn.sql().top(1);
    // The stamp goes first, in the same trip as the row.
    const auto read_row = [&] {
        // Without a stamp to fill, the row is the only thing asked for.
        if (!stamp)
            return conn.query(read, {company});
        // With the stamp read before the row, a change landing between the two leaves the stamp
        // older than the row. A later save then reports a change instead of writing over it.
        std::vector<db::sent_statement> reads = settings_stamp_reads(company);
        reads.push_back({read, {company}});
        // The last set is the settings row and those before it belong to the stamp, so the row's
        // statement has to stay at the end.
        std::vector<db::row_set> rows = conn.query_together(reads);
        *stamp = db::record_stamp::of(std::span<const db::row_set>(rows).first(rows.size() - 1));
        return std::move(rows.back());
    };
    db::row_set r = read_row();
    if (r.record_count() == 0) {
        // Under the write lock, so two workstations opening at once make one row.
        db::transaction t(conn, db::transaction::write_lock, browse::numbering_lock_key(QStringLiteral("tolid_setup")));
        // Counted again under the lock, because another workstation may have made the row since
        // the first read; inserting without looking would give the company two.
        if (conn.scalar(QStringLiteral("SELECT count(*) FROM tolid_setup WHERE company = ?"), {company}).toLongLong() == 0)
            conn.exec(QStringLiteral("INSERT INTO tolid_setup (company) VALUES (?)"), {company});
        t.commit();
        // Brings in the column defaults the database filled, and replaces the stamp of the absent
        // row with that of the new one.
        r = read_row();
    }
    production_settings s;
    // With still no row, the caller gets the defaults of the struct itself.
    if (r.record_count() == 0)
        return s;
    for (cost_element e : all_cost_elements) {
        element_setting& el = s.of(e);
        const QString stem = setup_stem(e);
        el.fixed_total = db::decimal::from_variant(r.field(stem));
        if (has_base(e)) {
            el.base = r.field(stem + QStringLiteral("_name")).toString();
            el.rate = r.field(stem + QStringLiteral("_number")).toLongLong();
        }
    }
    s.expense = r.field(QStringLiteral("expense")).toLongLong();
    s.mah = r.field(QStringLiteral("mah")).toString();
    s.title_red = r.field(QStringLiteral("title_red")).toString();
    s.title_green = r.field(QStringLiteral("title_green")).toString();
    // Kept as stored; the save writes anything other than 1 as 0.
    s.date_report = r.field(QStringLiteral("date_report")).toInt();
    // Only a stored 1 switches this on; a null or another number reads as off, and the same goes
    // for bom.
    s.control_date = r.field(QStringLiteral("control_date")).toInt() == 1;
    s.bom = r.field(QStringLiteral("bom")).toLongLong() == 1;
    return s;
}

db::stamp_check save_production_settings(db::connection& conn, int company, const production_settings& s,
                                         db::record_stamp* stamp) {
    QStringList sets;
    QVariantList values;
    // Adds a column and its value together, so the placeholders and the bound values stay in the
    // same order.
    auto set = [&](const QString& column, const QVariant& value) {
        sets << column + QStringLiteral(" = ?");
        values << value;
    };
    for (cost_element e : all_cost_elements) {
        const element_setting& el = s.of(e);
        const QString stem = setup_stem(e);
        set(stem, el.fixed_total.to_string(0));
        if (has_base(e)) {
            set(stem + QStringLiteral("_name"), el.base.trimmed());
            set(stem + QStringLiteral("_number"), el.rate);
        }
    }
    set(QStringLiteral("expense"), s.expense);
    set(QStringLiteral("mah"), s.mah.trimmed());
    set(QStringLiteral("title_red"), s.title_red.trimmed());
    set(QStringLiteral("title_green"), s.title_green.trimmed());
    set(QStringLiteral("date_report"), s.date_report == 1 ? 1 : 0);
    set(QStringLiteral("control_date"), s.control_date ? 1 : 0);
    set(QStringLiteral("bom"), s.bom ? 1 : 0);
    // Goes last, since the placeholder in the WHERE clause follows those of the SET list.
    values << company;

    // A stamp that is absent or was never taken gives a save without comparison: no settings lock,
    // and the last writer wins.
    const bool stamped = stamp && stamp->taken();
    // The row as it stands goes with the lock, in the trip that takes it.
    db::transaction t(conn, stamped ? db::transaction::write_lock : db::transaction::normal,
                      stamped ? browse::numbering_lock_key(QStringLiteral("tolid_setup")) : 0,
                      stamped ? settings_stamp_reads(company) : std::vector<db::sent_statement>{});
    // Leaves before the first write and without a commit, so neither the settings nor the log
    // changes.
    if (stamped)
        if (const db::stamp_check stored = db::check_stamp(*stamp, t.first_row_sets()); stored != db::stamp_check::same)
            return stored;
    // An UPDATE makes no row, so the company's settings must have been read once before, which
    // creates it.
    conn.exec(QStringLiteral("UPDATE tolid_setup SET ") + sets.join(QStringLiteral(", ")) +
                  QStringLiteral(" WHERE company = ?"),
              values);
    startup::write_action_row(conn, texts::setup_log_amal, texts::setup_log_attach, log_table);
    if (stamp)
        *stamp = db::commit_stamped(t, conn, settings_stamp_reads(company));
    else
        t.commit();
    // A save without a stamp has compared nothing and gives this answer too.
    return db::stamp_check::same;
}

production_settings settings_from_screen(const settings_screen& screen, const production_settings& stored) {
    // Starting from the stored settings carries expense through, which has no box and would
    // otherwise be saved as 0.
    production_settings s = stored;
    for (cost_element e : all_cost_elements) {
        // The box arrays are indexed by the enum's value, so their order must follow cost_element.
        const int i = static_cast<int>(e);
        element_setting& el = s.of(e);
        // "1,250.6" becomes 1251.
        el.fixed_total = db::read_decimal(screen.totals[i]).rounded(0);
        if (has_base(e)) {
            el.base = screen.bases[i].trimmed();
            el.rate = leading_whole(screen.rates[i]);
        }
    }
    s.mah = screen.mah.trimmed();
    s.title_red = screen.title_red.trimmed();
    s.title_green = screen.title_green.trimmed();
    s.date_report = screen.date_report_first ? 1 : 0;
    s.control_date = screen.control_date;
    s.bom = screen.bom;
    return s;
}

// 1250000 shows as "1,250,000". A zero shows as an empty box, which settings_from_screen reads
// back as 0.
QString total_box_text(const db::decimal& total) { return db::formatted_text(total, QStringLiteral("###,###")); }

}  // namespace production
