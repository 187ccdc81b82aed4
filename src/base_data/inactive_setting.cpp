/*
 * Stores one on/off setting per company and shows it as a check box in a small window. The form
 * name of the design doubles as the name of the setup table. Opening the window reads the row
 * together with its stamp; saving compares that stamp with the stored one inside a transaction and
 * writes if they agree. Database errors end in the error prompt instead of leaving the window.
 */
#include "base_data/inactive_setting.h"

#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/record_stamp.h"
#include "platform/db/transaction.h"
#include "platform/ui/browse/record_order.h"
#include "platform/ui/escape_close.h"
#include "platform/ui/grid/item_grid.h"
#include "platform/pictures/pictures.h"
#include "platform/ui/zoom.h"
#include "startup/forms/show_form.h"
#include "startup/login_state.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace base_data {

// Not a pure read: a company without a row gets one, with the other columns left to the table's
// defaults. The answer is true for exactly 1; null, 0 or 2 give false.
bool inactive_left_out(db::connection& conn, const QString& setup_table, int company) {
    const QString table = db::identifier(setup_table);
    if (conn.scalar(QStringLiteral("SELECT count(*) FROM ") + table + QStringLiteral(" WHERE company = ?"), {company})
            .toLongLong() == 0)
        conn.exec(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (company) VALUES (?)"), {company});
    return conn.scalar(QStringLiteral("SELECT active FROM ") + table + QStringLiteral(" WHERE company = ?") +
                           conn.sql().top(1),
                       {company})
               .toInt() == 1;
}

// Updates without inserting, so the company's row must exist already, as it does once
// inactive_left_out() has run.
void set_inactive_left_out(db::connection& conn, const QString& setup_table, int company, bool on) {
    conn.exec(QStringLiteral("UPDATE ") + db::identifier(setup_table) + QStringLiteral(" SET active = ? WHERE company = ?"),
              {on ? 1 : 0, company});
}

// `conn` is not owned and must outlive the window; null means the shared connection. `design` and
// `ask` are moved from, so the body uses the members.
inactive_setting_window::inactive_setting_window(inactive_setting_design design, db::connection* conn,
                                                 browse::prompts ask, QWidget* parent)
    : QWidget(parent), design_(std::move(design)), conn_(conn), ask_(std::move(ask)) {
    setObjectName(design_.form_name);
    setWindowTitle(design_.caption);
    setLayoutDirection(Qt::RightToLeft);
    auto* g = grid_ = new QGridLayout(this);
    auto* frame2 = rename_frame_ = new QGroupBox(this);
    frame2->setObjectName(QStringLiteral("SSFrame2"));
    auto* f2 = new QVBoxLayout(frame2);
    SSCommand1 = new QPushButton(design_.rename_caption, frame2);
    SSCommand1->setObjectName(QStringLiteral("SSCommand1"));
    f2->addWidget(SSCommand1);
    g->addWidget(frame2, 0, 0, 1, 2);
    auto* frame1 = new QGroupBox(this);
    frame1->setObjectName(QStringLiteral("SSFrame1"));
    auto* f1 = new QVBoxLayout(frame1);
    mactive = new QCheckBox(design_.active_caption, frame1);
    mactive->setObjectName(QStringLiteral("mactive"));
    f1->addWidget(mactive);
    g->addWidget(frame1, 2, 0, 1, 2);
    ok = new QPushButton(this);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setIcon(ui::meaning_icon("ok"));
    anseraf = new QPushButton(this);
    anseraf->setObjectName(QStringLiteral("anseraf"));
    anseraf->setIcon(ui::meaning_icon("close"));
    g->addWidget(ok, 4, 0);
    g->addWidget(anseraf, 4, 1);
    // A chain: each call starts from the button the previous one ended on, giving ok, anseraf,
    // SSCommand1, mactive.
    setTabOrder(ok, anseraf);
    setTabOrder(anseraf, SSCommand1);
    setTabOrder(SSCommand1, mactive);
    ui::install_escape_close(this);
    connect(ok, &QPushButton::clicked, this, [this] { save(); });
    // Takes the same way out as the Escape key, so both close the window alike.
    connect(anseraf, &QPushButton::clicked, this, [this] { ui::escape_closes_form(this, Qt::Key_Escape); });
    connect(SSCommand1, &QPushButton::clicked, this, [this] { startup::show_form(design_.rename_form); });
    // At 1440 twips to the inch, this is 3.75 by about 2.67 inches.
    resize(ui::twips_to_pixels(5400), ui::twips_to_pixels(3840));
    ui::place_form(this, startup::login_state().zoom_percent, 0);
    try {
        // Must follow the creation of mactive, which it sets. `this->` is needed because the
        // parameter `conn` hides the method.
        read_row(this->conn(), startup::login_state().active_company);
    } catch (const db::db_exception& e) {
        // The prompt may be unset; the window then opens without a word, its box unticked.
        if (ask_.error)
            ask_.error(e.error());
    }
}

namespace {

// Shared by reading and saving, since two stamps can be compared only when they come from the same
// read.
std::vector<db::sent_statement> row_stamp_reads(const QString& table, int company) {
    return {db::stamp_read(table, QStringLiteral("company = ?"), {company})};
}

}  // namespace

void inactive_setting_window::read_row(db::connection& conn, int company) {
    // The row made when missing, then its stamp and what is shown of it in
    // one trip, the stamp first.
    inactive_left_out(conn, design_.form_name, company);
    std::vector<db::sent_statement> reads = row_stamp_reads(design_.form_name, company);
    const std::vector<db::row_set> rows = conn.query_together(reads);
    stamp_ = db::record_stamp::of(rows);
    // The box is filled from the same row set as the stamp, so what is shown and what is later
    // compared belong together.
    const db::row_set& row = rows.front();
    const int active = row.column_index(QStringLiteral("active"));
    // The first two tests guard front() and at(): with no row or no such column the box is
    // unticked.
    mactive->setChecked(row.record_count() > 0 && active >= 0 && row.rows().front().at(active).toInt() == 1);
}

void inactive_setting_window::save() {
    const int company = startup::login_state().active_company;
    db::connection& c = conn();
    // Declared outside the try because the outcome is handled after the transaction has gone out
    // of scope.
    db::stamp_check stored = db::stamp_check::same;
    try {
        const std::vector<db::sent_statement> reads = row_stamp_reads(design_.form_name, company);
        // The stamp reads travel with the opening of the transaction, and first_row_sets() hands
        // back their rows for the comparison.
        db::transaction t(c, db::transaction::write_lock, browse::numbering_lock_key(design_.form_name), reads);
        stored = db::check_stamp(stamp_, t.first_row_sets());
        if (stored == db::stamp_check::same) {
            store(c, company);
            // Keeps the stamp of this window's own write; with the old one, a second save would
            // look like a change made elsewhere.
            stamp_ = db::commit_stamped(t, c, reads);
        }
    } catch (const db::db_exception& e) {
        if (ask_.error)
            ask_.error(e.error());
        // The tick and the old stamp stay, so the user can press ok again.
        return;
    }
    // The question comes after the transaction has ended, so no lock is held while the user
    // decides.
    if (stored != db::stamp_check::same) {
        // Another workstation stored the settings since this window read
        // them: nothing is written, and the window shows them again only
        // when the user wants it.
        if (browse::reread_wanted(ask_, stored)) {
            try {
                read_row(c, company);
                show_again(c, company);
            } catch (const db::db_exception& e) {
                if (ask_.error)
                    ask_.error(e.error());
            }
        }
        return;
    }
    if (ask_.short_notice)
        ask_.short_notice(design_.saved_notice);
}

// Runs between the stamp check and the commit, on the connection of that transaction; read_row()
// has already made sure of the row.
void inactive_setting_window::store(db::connection& conn, int company) {
    set_inactive_left_out(conn, design_.form_name, company, mactive->isChecked());
}

db::connection& inactive_setting_window::conn() const { return conn_ ? *conn_ : db::shared(); }

}  // namespace base_data
