/*
 * Reads a document's referrals and saves and shows them in two view-only grids. The two query
 * functions turn rows into lines of text, and history_grids puts them on tab pages. Pages are made
 * either at once by build, or later through build_when_shown; in the second case rows and zoom are
 * kept until the grid exists. The order of the SELECT columns, the cells and the grid columns must
 * agree, because values are matched by position.
 */
#include "viewers/kit/viewer_histories.h"

#include "platform/db/connection.h"
#include "platform/ui/grid/item_grid.h"
#include "viewers/kit/lazy_page.h"
#include "viewers/kit/viewer_texts.h"

#include <QHeaderView>

#include <algorithm>
#include <utility>
#include <QTabWidget>
#include <QVBoxLayout>

namespace viewers {

std::vector<referral_line> referral_history(db::connection& conn, int kind, qint64 document, int company) {
    std::vector<referral_line> out;
    const db::row_set rows = conn.query(
        QStringLiteral("SELECT faras, zaman_arja, mahal, pasokh, zaman_pasokh, person_pasokh, ok FROM dabir_auto_arja "
                       "WHERE ") +
            db::identifier(QStringLiteral("no")) +
            QStringLiteral(" = ? AND daftar_num = ? AND company = ? ORDER BY zaman_arja"),
        {kind, document, company});
    out.reserve(rows.rows().size());
    for (const QVariantList& r : rows.rows()) {
        referral_line line;
        // A reply of blanks counts as none, so the line gets neither tick, whatever ok holds. With
        // a reply, ok = 1 means approved and any other value refused; a NULL converts to 0 and so
        // counts as refused.
        const QString reply = r.value(3).toString().trimmed();
        line.cells = {r.value(0).toString(), r.value(1).toString(), r.value(2).toString().trimmed(), reply,
                      r.value(4).toString(), r.value(5).toString().trimmed()};
        const bool ok = r.value(6).toInt() == 1;
        line.approved = !reply.isEmpty() && ok;
        line.refused = !reply.isEmpty() && !ok;
        out.push_back(std::move(line));
    }
    return out;
}

std::vector<QStringList> save_history(db::connection& conn, const QString& table, int kind, qint64 document,
                                      int company) {
    std::vector<QStringList> out;
    const db::row_set rows =
        conn.query(QStringLiteral("SELECT carbar, amal, datetime FROM ") + db::identifier(table) +
                       QStringLiteral(" WHERE no_sanad = ? AND sanad = ? AND company = ? ORDER BY datetime"),
                   {kind, document, company});
    // The cells follow the order of save_columns: carbar, amal, datetime.
    for (const QVariantList& r : rows.rows())
        out.push_back({r.value(0).toString(), r.value(1).toString(), r.value(2).toString()});
    return out;
}

namespace {

// Makes a grid that can only be looked at. Given a layout, it adds the grid there; with none, it
// installs a new one on the page, so a page that already has a layout must pass it.
ui::item_grid* locked_grid(QWidget* page, const char* name, std::vector<ui::grid_column> columns,
                           QBoxLayout* layout = nullptr) {
    ui::item_grid* grid = ui::document_grid(page, name);
    for (ui::grid_column& c : columns)
        c.read_only = true;
    grid->set_columns(std::move(columns));
    grid->set_view_only();
    if (!layout)
        layout = new QVBoxLayout(page);
    layout->addWidget(grid);
    return grid;
}

// The first six columns take the cells of referral_line in order; ok and not_ok are columns 6 and
// 7, which fill_referrals addresses by number. Inserting or moving a column means changing all
// three places.
std::vector<ui::grid_column> referral_columns() {
    return {{QStringLiteral("faras"), QStringLiteral("فرستنده"), 3200},
            {QStringLiteral("zaman_arja"), QStringLiteral("تاريخ ارسال"), 1773},
            {QStringLiteral("mahal"), QStringLiteral("گيرنده"), 3519},
            {QStringLiteral("pasokh"), QStringLiteral("پاسخ گيرنده"), 5556},
            {QStringLiteral("zaman_pasokh"), QStringLiteral("تاريخ پاسخ"), 2117},
            {QStringLiteral("person_pasokh"), QStringLiteral("نام پاسخ دهنده"), 5292},
            {QStringLiteral("ok"), QStringLiteral("تاييد"), 1402},
            {QStringLiteral("not_ok"), QStringLiteral("عدم تاييد"), 1402}};
}

std::vector<ui::grid_column> save_columns() {
    return {{QStringLiteral("carbar"), QStringLiteral("نام کاربر"), 3200},
            {QStringLiteral("amal"), QStringLiteral("نوع عمل"), 1773},
            {QStringLiteral("datetime"), QStringLiteral("تاريخ / زمان"), 3519}};
}

void fill_referrals(ui::item_grid& grid, const std::vector<referral_line>& lines) {
    std::vector<QStringList> rows;
    rows.reserve(lines.size());
    for (const referral_line& l : lines)
        rows.push_back(l.cells + QStringList{QString(), QString()});
    grid.set_rows(rows);
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        const referral_line& l = lines[static_cast<std::size_t>(i)];
        for (auto [column, on] : {std::pair{6, l.approved}, std::pair{7, l.refused}}) {
            QTableWidgetItem* tick = grid.item(i, column);
            // Dropping ItemIsUserCheckable stops a click from changing the box, while the check
            // state set next is still drawn.
            tick->setFlags(tick->flags() & ~Qt::ItemIsEditable & ~Qt::ItemIsUserCheckable);
            tick->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        }
    }
}

}  // namespace

// Makes the grids at once, the saves page before the referrals page. Without saves, history stays
// null, and show_saves then drops its rows because nothing will be built later.
void history_grids::build(QTabWidget* tabs, bool with_saves, const QString& saves_caption) {
    if (with_saves) {
        auto* saves = new QWidget(tabs);
        tabs->addTab(saves, saves_caption.isEmpty() ? texts::save_history_page : saves_caption);
        history = locked_grid(saves, "history", save_columns());
    }
    auto* referrals = new QWidget(tabs);
    tabs->addTab(referrals, texts::referral_history_page);
    SSDBGrid_auto = locked_grid(referrals, "SSDBGrid_auto", referral_columns());
    ui::fit_columns_to_width(*SSDBGrid_auto);
    ui::show_at_least_rows(*SSDBGrid_auto, 4);
}

// Serves a page of the viewer's own as well as the deferred page of build_when_shown. Only the
// deferred case has kept rows and zoom to apply, so the direct case returns early with an empty
// grid.
void history_grids::build_referrals(QWidget* page, QBoxLayout* layout) {
    SSDBGrid_auto = locked_grid(page, "SSDBGrid_auto", referral_columns(), layout);
    ui::fit_columns_to_width(*SSDBGrid_auto);
    ui::show_at_least_rows(*SSDBGrid_auto, 4);
    if (!when_shown_)
        return;
    viewers::fit_rows_to_zoom(*SSDBGrid_auto, kept_zoom_);
    // The exchange hands over the kept lines and empties the member; from here on show_referrals
    // fills the grid directly.
    fill_referrals(*SSDBGrid_auto, std::exchange(kept_referrals_, {}));
}

void history_grids::build_when_shown(QTabWidget* tabs) {
    // Must be set before any rows arrive: show_referrals and show_saves keep rows for a missing
    // grid only when this flag is on.
    when_shown_ = true;
    // Both callbacks hold this object's address, so it must stay in place and alive for as long as
    // a page may still be built.
    new lazy_page(tabs, texts::save_history_page, [this](QWidget* page, QVBoxLayout* layout) {
        history = locked_grid(page, "history", save_columns(), layout);
        viewers::fit_rows_to_zoom(*history, kept_zoom_);
        history->set_rows(std::exchange(kept_saves_, {}));
    });
    new lazy_page(tabs, texts::referral_history_page,
                  [this](QWidget* page, QVBoxLayout* layout) { build_referrals(page, layout); });
}

// There are three cases: an existing grid is filled, a grid still to come has its lines kept, and
// with neither the lines are dropped. A second call before the page is built replaces the kept
// lines.
void history_grids::show_referrals(const std::vector<referral_line>& lines) {
    if (SSDBGrid_auto)
        fill_referrals(*SSDBGrid_auto, lines);
    else if (when_shown_)
        kept_referrals_ = lines;
}

void history_grids::show_saves(const std::vector<QStringList>& rows) {
    if (history)
        history->set_rows(rows);
    else if (when_shown_)
        kept_saves_ = rows;
}

// Zoom 25 gives rows of 250 twips, 50 and 75 give 300. Other values change nothing, so they do not
// undo a height set earlier.
void fit_rows_to_zoom(ui::item_grid& grid, int zoom_percent) {
    int twips = 0;
    if (zoom_percent == 25)
        twips = 250;
    else if (zoom_percent == 50 || zoom_percent == 75)
        twips = 300;
    if (twips == 0)
        return;
    // Rows lower than the header's font-based minimum would stay at that
    // minimum: the minimum gives way.
    const int pixels = ui::twips_to_pixels(twips);
    QHeaderView* rows = grid.verticalHeader();
    // std::min can only lower the minimum: with a minimum of 24 pixels and rows of 17 it becomes
    // 17, while for rows of 30 it stays 24. It comes before the new default size so that size is
    // not held up by the old minimum.
    rows->setMinimumSectionSize(std::min(rows->minimumSectionSize(), pixels));
    rows->setDefaultSectionSize(pixels);
}

void history_grids::fit_rows_to_zoom(int zoom_percent) {
    // Kept even when both grids exist, since a grid built later by build_when_shown takes its row
    // height from here.
    kept_zoom_ = zoom_percent;
    for (ui::item_grid* g : {history, SSDBGrid_auto})
        if (g)
            viewers::fit_rows_to_zoom(*g, zoom_percent);
}

}  // namespace viewers
