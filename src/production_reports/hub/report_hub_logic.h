#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace db {
class connection;
}

// The production report hub without its window: the tree of reports, the
// report right, the form a report opens and the user's favourites.
namespace production_reports {

// A report of the tree: its folder, its caption (its identity in the rights,
// the favourites and the dispatch) and its form; an empty form opens nothing.
struct hub_report {
    QString folder;
    QString caption;
    QString form;
};
const std::vector<hub_report>& hub_reports();
// What the favourites can hold: the reports of the tree, the absorption
// rate (absorption_rate_caption, which has no node in the tree), then the six
// daily production reports of the wire-and-cable line (folder daily_folder);
// the hub opens those last seven from the favourites only (the tree lists
// the daily reports under the daily production hub).
const std::vector<hub_report>& favourite_reports();
inline const QString daily_folder = QStringLiteral("سيم و كابل");
inline const QString absorption_rate_caption = QStringLiteral("گزارش ضريب جذب");
// The report of a caption among the favourites' reports (trimmed, compared
// exactly); nullptr for a folder or a text that is no such report.
const hub_report* find_hub_report(const QString& caption);

// The report right: a carbar_report row of the user in the company for the
// area "tolid" whose report name equals the caption with both kaf letters
// removed from both.
bool holds_hub_right(db::connection& conn, int company, int user_serial, const QString& caption);

// The user's favourites (software "TOLID") in their order.
QStringList read_favourites(db::connection& conn, int company, int user_serial);
// Replaces the user's favourites by these captions, each once, numbered in
// the order first added; in one transaction.
void save_favourites(db::connection& conn, int company, int user_serial, const QStringList& captions);
void delete_favourites(db::connection& conn, int company, int user_serial);

// The texts of the hub.
inline const QString hub_caption = QStringLiteral("ليست گزارشات توليد");
inline const QString favourites_root = QStringLiteral("گزارشات انتخابي");
inline const QString all_reports_tab = QStringLiteral("کليه گزارشات");
inline const QString hub_saved_notice = QStringLiteral("ذخيره شد ");
inline const QString hub_deleted_notice = QStringLiteral("حذف شد ");
inline const QString hub_delete_question = QStringLiteral(" آيا شما مطمئن هستيد ..... ادامه ");

}  // namespace production_reports
