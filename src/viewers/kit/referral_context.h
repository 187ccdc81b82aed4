#pragma once

// What a viewer knows of the referral it may answer: the cartable's item
// that was current when the viewer loaded, whatever opened the viewer. All
// empty when the cartable was not open or showed none of its item lists.

#include <QString>
#include <functional>

class QWidget;

namespace viewers {

struct referral_context {
    QString sanad;   // the referred document's number
    QString serial;  // the user's inbox row
    QString mozoh;   // subject, trimmed
    QString faras;   // sender, trimmed
    QString no;      // the item's kind text, trimmed
    QString reply;   // the earlier reply (answered and sent lists only)
};

// The cartable as a viewer sees it.
struct cartable_state {
    bool open = false;
    int tab = -1;  // its current list: 0 pending, 1 answered, 2 sent, 3 substitute; -1 none
    referral_context current;
};

// The cartable now (its current item), read through the cartable's service.
cartable_state read_cartable();

// Whether the viewer showing `shown` answers the context's referral: the
// cartable is open, the number and the kind text match (an empty number
// counts as 0).
bool is_referred(const cartable_state& at_load, qint64 shown, const QString& kind_text);
// Whether the reply may be offered: referred and opened from the pending or
// the substitute list.
bool reply_offered(const cartable_state& at_load, int tab_now, qint64 shown, const QString& kind_text);

// Puts an answer's reply into the cartable's row of the inbox item
// `inbox_serial`, whichever row is current; nothing when the cartable is
// closed or does not list it.
void show_reply_in_cartable(qint64 inbox_serial, const QString& reply);

// Makes the cartable open the items of referral kind `kind` in the viewer
// `make` builds (its row of the cartable's registry, with the form
// registered as a child window).
void register_viewer_kind(int kind, std::function<QWidget*()> make);

}  // namespace viewers
