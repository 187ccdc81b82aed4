#pragma once

#include "automation/cartable/core/current_item.h"
#include "automation/cartable/core/item_kinds.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace db {
class connection;
}

namespace cartable {

// What the cartable window reads and writes, without its widgets.

// The cells of the received and substitute lists, in their order.
enum pending_column {
    pending_serial,
    pending_no,
    pending_date,
    pending_olaviat,
    pending_faras,
    pending_aghdam,
    pending_mozoh,
    pending_run,
    pending_radif,
    pending_sanad,
    pending_pasokh,
    pending_status,
    pending_pasokh2,
    pending_columns
};

// The pending items addressed to `recipient` (trimmed) in the company, in
// date and number order, one row of cells each: `no` shown as the kind's
// name for `list`, the texts trimmed. The substitute list leaves out salary
// slips (kind 11).
std::vector<QStringList> pending_rows(db::connection& conn, int company, const QString& recipient, shown_in list);
// The item of a row of these lists.
current_item pending_item(const QStringList& cells, cartable_tab list);

// The member the user stands in for: the first automation member of the
// company whose person_add names the user; none when nobody does.
std::optional<QString> substituted_member(db::connection& conn, int company, const QString& user);

// The notebook reminder of the load: when the user's own note of the login
// date raises an alarm and no reminder of that date is addressed to the
// user yet, one kind-9 item from the user to the user. Checked and written
// in one transaction under the inbox lock, so two windows opened at once add
// one reminder. True when it was added.
bool add_notebook_reminder(db::connection& conn, int company, const QString& user, const QString& login_date,
                           const QString& server_date_time);

// The names of the sender and recipient filters: every member of the company.
QStringList member_names(db::connection& conn, int company);
// The notice board's text, empty without a dabir_setup row.
QString notice_board(db::connection& conn, int company);

// --- the answered and sent lists -----------------------------------------

enum class lookback { answered, sent };

// The search of tab 1 or 2: the date range (texts, both included), the
// other party (sender on tab 1, recipient on tab 2; empty: anyone) and the
// kind's name (empty: every kind).
struct lookback_filter {
    QString from, to;
    QString other;
    QString kind;
};

// One record of these lists: the item with the columns only they show.
struct lookback_record {
    current_item item;
    QString olaviat;
    QString zaman_arja;
    QString zaman_pasokh;
    QString person_pasokh;
};

std::vector<lookback_record> lookback_records(db::connection& conn, int company, const QString& user, lookback list,
                                              const lookback_filter& filter);

// The cells of tabs 1 and 2, in their order.
enum lookback_column {
    lookback_olaviat,
    lookback_other,  // faras on tab 1, girandeh on tab 2
    lookback_mozoh,
    lookback_aghdam,
    lookback_no,
    lookback_date,
    lookback_pasokh,
    lookback_return_date,
    lookback_sound,
    lookback_person_pasokh,
    lookback_columns
};
QStringList lookback_cells(const lookback_record& record, lookback list);

}  // namespace cartable
