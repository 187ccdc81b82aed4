#include "viewers/kit/referral_context.h"

namespace viewers {

namespace {

// A number box's value as the viewers compare it: an empty text is 0.
qint64 number_of(const QString& text) { return text.trimmed().toLongLong(); }

}  // namespace

bool is_referred(const cartable_state& at_load, qint64 shown, const QString& kind_text) {
    return at_load.open && at_load.current.no == kind_text && shown == number_of(at_load.current.sanad);
}

bool reply_offered(const cartable_state& at_load, int tab_now, qint64 shown, const QString& kind_text) {
    return is_referred(at_load, shown, kind_text) && tab_now != 1 && tab_now != 2;
}

}  // namespace viewers
