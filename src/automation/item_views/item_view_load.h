#pragma once

#include "automation/cartable/core/current_item.h"
#include "automation/item_views/view_rows.h"
#include "platform/db/packed_row.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace db {
class connection;
}

// What an item view reads while it loads, without widgets: the item it was
// opened on, the seen-log row, the panel, the files, the rows of a fax or
// e-mail item, the referral history with its note marks, and the page
// series. Every value reaches the database bound; every query is limited to
// the company.
namespace automation::item_views {

// The item a view works on, as the cartable's current tab and row give it.
// Empty (and not answerable) when the cartable shows none of its lists.
struct opened_item {
    cartable::cartable_tab tab = cartable::cartable_tab::received;
    bool from_list = false;  // opened from one of the four lists
    QString sanad;    // the item's number
    QString serial;   // the user's inbox row
    QString radif;    // the user's referral row
    QString subject;  // trimmed
    QString sender;   // trimmed
    QString reply;    // the stored reply (answered and sent lists)

    qint64 number() const { return sanad.toLongLong(); }
    // The answered and sent lists lock the reply and the recording.
    bool reply_locked() const;
    // Opened from the pending or the substitute list: the reply may be saved.
    bool answerable() const;
};
opened_item read_opened_item(const cartable::current_item_service& cartable);

// The seen-log row's description: phrase, number, " ارجاع شده از ", sender.
QString seen_log_text(const view_row& row, const opened_item& item);
// Writes the seen-log row ("رويت") as one statement, outside any transaction.
void write_seen_log(db::connection& conn, const view_row& row, const opened_item& item);

// Whether the user may see the other referrals of this kind of item: none
// when the user has no dabir_adari row.
std::optional<bool> may_see_other_referrals(db::connection& conn, const view_row& row, int company,
                                            const QString& user_name);

// The cells of a history row: sender, referral date, priority, recipient,
// action, reply, reply date, voice mark, note mark, and the row's own radif,
// under which its answer's notes are stored.
// Packed as the history grid keeps them.
std::vector<db::packed_row> history_rows(db::connection& conn, const history_source& source, int notes_kind,
                                         qint64 item, qint64 mark_number, int company);

// An attached file of the item, in ascending radif.
struct item_file {
    QString path;
    QString attach;
    int radif = 0;
};
// Hands each file to `take` as it is read.
void each_item_file(db::connection& conn, int file_kind, qint64 item, int company,
                    const std::function<void(const item_file&)>& take);

// A row of a fax or e-mail item covered by the user's referral, with the
// user's answer for it.
struct item_line {
    int radif = 0;
    QString attach;
    QString answer;
};
std::vector<item_line> covered_lines(db::connection& conn, const view_row& row, qint64 item, qint64 inbox,
                                     int company);

// The panel's values by control name; empty when the document is missing.
// Check boxes take "0" or "1".
using panel_values = std::map<QString, QString>;
panel_values read_panel(db::connection& conn, const view_row& row, qint64 item, int company);
// The drafted letter's stored document, its bytes as they were stored;
// empty when there is none.
QByteArray drafted_document(db::connection& conn, qint64 item, int company);

// The item's scanned pages.
struct page_series {
    int kind = 0;
    qint64 item = 0;
    int company = 0;
};
int page_total(db::connection& conn, const page_series& pages);
// The page numbered `radif`; none when missing or empty.
std::optional<QByteArray> page_bytes(db::connection& conn, const page_series& pages, int radif);
// The first page after `current` (before it); none when there is none.
std::optional<int> page_following(db::connection& conn, const page_series& pages, int current);
std::optional<int> page_preceding(db::connection& conn, const page_series& pages, int current);
// Where page `radif` stands among the item's pages, from 1.
int page_position(db::connection& conn, const page_series& pages, int radif);

}  // namespace automation::item_views
