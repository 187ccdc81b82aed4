/*
 * Keeps a company's report titles in the table tittle_report and lets the user edit them in a grid
 * window. load_titles reads the rows with a stamp, the window holds that stamp while the user
 * types, and save_titles compares it with the stored rows before it replaces them. Edits live only
 * in the grid until save, so a default fill or a reread discards them. The free functions let
 * database errors through; the window's load and save catch and report them.
 */
#include "tools/report_titles.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/transaction.h"
#include "platform/ui/browse/browse_controller.h"
#include "platform/ui/browse/record_order.h"
#include "platform/ui/escape_close.h"
#include "platform/ui/grid/item_grid.h"
#include "startup/error_report.h"
#include "startup/forms/dialogs.h"
#include "startup/login_state.h"
#include "tools/default_titles.h"
#include "tools/texts.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tools {
namespace {

// The cell order of the grid. set_columns, show_rows and grid_rows all have to follow it, or a
// save would write texts into the wrong table columns.
enum column { own_column, title_column, category_column, id_column };

// The company's rows whole, every column: what a save holds against the
// window's reading.
std::vector<db::sent_statement> titles_stamp_reads(int company) {
    // Reading, checking and committing build their stamps from this one statement, so the stamps
    // cover the same rows and can be compared.
    return {db::stamp_read(QStringLiteral("tittle_report"), QStringLiteral("company = ?"), {company})};
}

}  // namespace

std::vector<title_row> load_titles(db::connection& conn, int company, db::record_stamp* stamp) {
    const db::sent_statement read{
        QStringLiteral("SELECT name3, name2, category, name1 FROM tittle_report WHERE company = ? ORDER BY radif"),
        {company}};
    // The stamp goes in the same trip as the rows.
    const db::row_set rows = stamp ? std::move(db::query_stamped(conn, titles_stamp_reads(company), {read}, *stamp).front())
                                   : conn.query(read.sql, read.params);
    // The positions follow the SELECT: name3 is the own title, name2 the default title, then
    // category, then name1 as the identifier.
    std::vector<title_row> out;
    for (const QVariantList& r : rows.rows())
        out.push_back({r.at(0).toString().trimmed(), r.at(1).toString(), r.at(2).toString(), r.at(3).toString()});
    return out;
}

std::vector<title_row> default_title_rows() {
    std::vector<title_row> out;
    for (const default_title& d : default_titles())
        out.push_back({QString(), d.title, d.category, d.id});
    return out;
}

// Counts rows, not own titles: a default list saved with the own titles left blank already counts
// as having titles.
bool company_has_titles(db::connection& conn, int company) {
    return conn.scalar(QStringLiteral("SELECT COUNT(*) FROM tittle_report WHERE company = ?"), {company}).toInt() > 0;
}

db::stamp_check save_titles(db::connection& conn, int company, const std::vector<title_row>& rows,
                            db::record_stamp* stamp) {
    // With no stamp, or one not yet taken, the save runs without the write lock and without the
    // comparison. A given stamp is still filled in after the commit.
    const bool stamped = stamp && stamp->taken();
    // The rows as they stand go with the lock, in the trip that takes it.
    db::transaction t(conn, stamped ? db::transaction::write_lock : db::transaction::normal,
                      stamped ? browse::numbering_lock_key(QStringLiteral("tittle_report")) : 0,
                      stamped ? titles_stamp_reads(company) : std::vector<db::sent_statement>{});
    // Has to come before the DELETE: returning here skips the commit, so the other workstation's
    // rows stay.
    if (stamped)
        if (const db::stamp_check stored = db::check_stamp(*stamp, t.first_row_sets()); stored != db::stamp_check::same)
            return stored;
    // The list is replaced whole, so a row missing from `rows` disappears, and empty `rows` leave
    // the company without titles.
    conn.exec(QStringLiteral("DELETE FROM tittle_report WHERE company = ?"), {company});
    // Three rows get 0, 1 and 2. load_titles sorts by this number, which brings the order of
    // `rows` back.
    int radif = 0;
    // The default title is trimmed before it is cut: two leading blanks and 50 letters keep all 50
    // letters. The own title is not cut here; its limit is set on the grid column.
    for (const title_row& r : rows)
        conn.exec(QStringLiteral("INSERT INTO tittle_report (name1, name2, name3, company, category, radif) "
                                 "VALUES (?, ?, ?, ?, ?, ?)"),
                  {r.id.trimmed(), r.title.trimmed().left(50), r.own.trimmed(), company, r.category.trimmed(),
                   radif++});
    // Takes the stamp of the rows just written, so the next save from the same window does not
    // mistake them for a foreign change.
    if (stamp)
        *stamp = db::commit_stamped(t, conn, titles_stamp_reads(company));
    else
        t.commit();
    return db::stamp_check::same;
}

tittle_report::tittle_report(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("tittle_report"));
    setWindowTitle(tittle_report_caption);
    setLayoutDirection(Qt::RightToLeft);

    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setMaximumHeight(70);
    Text1->setPlainText(titles_help_line1 + QStringLiteral("\r\n") + titles_help_line2);

    SSDBGrid1 = new ui::item_grid(this);
    SSDBGrid1->setObjectName(QStringLiteral("SSDBGrid1"));
    // The own title is typed, at most own_title_limit characters; the rows are the catalogue's.
    SSDBGrid1->set_columns({{QStringLiteral("name3"), own_title_caption, 4000, tittle_report::own_title_limit},
                            {QStringLiteral("name2"), default_title_caption, 4000, 0, false, nullptr, false, true},
                            {QStringLiteral("category"), category_caption, 2500, 0, false, nullptr, false, true},
                            {QStringLiteral("name1"), QString(), 1200, 0, false, nullptr, true, true}});
    // Rows come only from a load or the default fill. A company without titles starts with an
    // empty grid until Command1 fills it.
    SSDBGrid1->set_allow_add(false);
    SSDBGrid1->set_allow_delete(false);
    SSDBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);

    ok = new QPushButton(QStringLiteral("تاييد"), this);
    ok->setObjectName(QStringLiteral("ok"));
    anseraf = new QPushButton(QStringLiteral("انصراف"), this);
    anseraf->setObjectName(QStringLiteral("anseraf"));
    Command1 = new QPushButton(QStringLiteral("..."), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setToolTip(default_fill_tip);
    for (QPushButton* b : {ok, anseraf, Command1})
        b->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(anseraf);
    buttons->addStretch();
    buttons->addWidget(Command1);
    auto* all = new QVBoxLayout(this);
    all->addWidget(Text1);
    all->addWidget(SSDBGrid1);
    all->addLayout(buttons);
    resize(900, 600);

    connect(ok, &QPushButton::clicked, this, [this] { save(); });
    connect(anseraf, &QPushButton::clicked, this, [this] { ui::escape_closes_form(this, Qt::Key_Escape); });
    connect(Command1, &QPushButton::clicked, this, [this] { fill_defaults(); });
    ui::install_escape_close(this);

    // Passes the object name set at the top of the constructor, so that call has to stay ahead of
    // this one.
    ui::use_grid_layout_file(*SSDBGrid1, objectName(), 1);
    load();
}

// Rows and stamp_ come from the same call and so belong together. Without a shared connection, or
// after an error, the grid stays as it was.
void tittle_report::load() {
    try {
        if (db::has_shared())
            show_rows(load_titles(db::shared(), startup::login_state().active_company, &stamp_));
    } catch (const db::db_exception& e) {
        startup::report_error(e);
    }
}

// Leaves stamp_ alone, so a default fill is still saved against the rows last read from the table.
void tittle_report::show_rows(const std::vector<title_row>& rows) {
    std::vector<QStringList> cells;
    for (const title_row& r : rows)
        cells.push_back({r.own, r.title, r.category, r.id});
    SSDBGrid1->set_rows(cells);
}

// value() gives an empty string for a cell that a short row lacks, where at() would fail.
std::vector<title_row> tittle_report::grid_rows() const {
    std::vector<title_row> out;
    for (const QStringList& r : SSDBGrid1->data_rows())
        out.push_back({r.value(own_column), r.value(title_column), r.value(category_column), r.value(id_column)});
    return out;
}

// The built-in rows carry blank own titles, so those typed so far are lost from the grid; the
// table changes only at the next save.
void tittle_report::fill_defaults() { show_rows(default_title_rows()); }

bool tittle_report::save() {
    // An edit still open is committed, so it is saved too.
    SSDBGrid1->finish_editing();
    SSDBGrid1->setUpdatesEnabled(false);
    // A copy goes to save_titles, so a refused or failed save leaves stamp_ at the last successful
    // read or write.
    db::record_stamp stamp = stamp_;
    db::stamp_check stored = db::stamp_check::same;
    try {
        stored = save_titles(db::shared(), startup::login_state().active_company, grid_rows(), &stamp);
    } catch (const db::db_exception& e) {
        SSDBGrid1->setUpdatesEnabled(true);
        startup::report_error(e);
        return false;
    }
    SSDBGrid1->setUpdatesEnabled(true);
    if (stored != db::stamp_check::same) {
        // Another workstation saved the titles since this window read them:
        // the grid keeps what was typed unless the user reads them again.
        if (browse::reread_wanted(browse::prompts::standard(), stored))
            load();
        // False even after a reread, since nothing from this window was written. Without a reread
        // the old stamp stays, and the next save is checked against it again.
        return false;
    }
    stamp_ = stamp;
    startup::show_notice(saved_notice);
    return true;
}

}  // namespace tools
