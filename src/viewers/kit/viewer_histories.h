#pragma once

// The two history pages of a viewer: the referral chain of the shown
// document (every referral of it under the viewer's kind, with who answered
// and how) and its save history (who saved or changed it, when). Both are
// read once, when the document is shown, and never written.

#include <QString>
#include <QStringList>
#include <vector>

class QBoxLayout;
class QTabWidget;
class QWidget;

namespace db {
class connection;
}
namespace ui {
class item_grid;
}

namespace viewers {

// The row height of a viewer's small grid for the user's zoom, as an
// activation sets it: 250 twips at 25, 300 at 50 and 75, else as designed.
void fit_rows_to_zoom(ui::item_grid& grid, int zoom_percent);

// A referral row as the grid shows it: sender, time sent, recipient, reply,
// time of reply, replier; then whether it was approved (answered and `ok`
// 1) and refused (answered and `ok` not 1). An unanswered one is neither.
struct referral_line {
    QStringList cells;  // the six texts
    bool approved = false;
    bool refused = false;
};

// The referrals of `document` under the referral kind `kind` (the `no` of
// dabir_auto_arja), in the order they were sent.
std::vector<referral_line> referral_history(db::connection& conn, int kind, qint64 document, int company);
// The save-history rows (user, action, time) of `document` under the save
// kind `kind` in the area's save-history table, in time order.
std::vector<QStringList> save_history(db::connection& conn, const QString& table, int kind, qint64 document,
                                      int company);

// The grids `history` and `SSDBGrid_auto` on their pages of `tabs`, locked
// in every column; the referral grid's two last columns are tick cells. A
// viewer without a save history has the referral grid alone.
struct history_grids {
    ui::item_grid* history = nullptr;
    ui::item_grid* SSDBGrid_auto = nullptr;

    // Only the referral grid, on a page of the viewer's own, added to
    // `layout` (the save history stays unmade).
    void build_referrals(QWidget* page, QBoxLayout* layout);
    // The referral grid made later by build_referrals, on a page made when
    // first shown: what the calls below give before then is kept for it.
    void build_referrals_later() { when_shown_ = true; }
    // `saves_caption` names the save history's page (empty: "اطلاعات ثبت").
    void build(QTabWidget* tabs, bool with_saves = true, const QString& saves_caption = {});
    // Both pages as build() makes them, their grids made at the pages'
    // first showing: what the calls below give before then is kept for them.
    void build_when_shown(QTabWidget* tabs);
    void show_referrals(const std::vector<referral_line>& lines);
    void show_saves(const std::vector<QStringList>& rows);
    // The row height of both grids for the user's zoom, as an activation sets it.
    void fit_rows_to_zoom(int zoom_percent);

private:
    bool when_shown_ = false;
    std::vector<referral_line> kept_referrals_;
    std::vector<QStringList> kept_saves_;
    int kept_zoom_ = 0;
};

}  // namespace viewers
