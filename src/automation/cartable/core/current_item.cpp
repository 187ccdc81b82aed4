/*
 * Keeps the current tab and item in memory and carries answers to the open window. opened()
 * installs the sink, publish() refreshes tab and item, and closed() restores the starting state.
 */
#include "automation/cartable/core/current_item.h"

namespace cartable {

bool current_item_service::can_answer() const {
    return open_ && item_ && (tab_ == cartable_tab::received || tab_ == cartable_tab::substitute);
}

void current_item_service::write_answer(qint64 serial, const QString& answer) {
    if (!open_)
        return;
    const QString trimmed = answer.trimmed();
    // Only a matching serial changes the cached item; the sink is called for any serial, so a row
    // that is no longer current gets its answer too.
    if (item_ && item_->serial == serial)
        item_->pasokh = trimmed;
    if (sink_)
        sink_(serial, trimmed);
}

void current_item_service::opened(answer_sink sink) {
    open_ = true;
    sink_ = std::move(sink);
    tab_ = cartable_tab::received;
    item_.reset();
}

void current_item_service::closed() {
    open_ = false;
    sink_ = {};
    item_.reset();
    tab_ = cartable_tab::received;
}

void current_item_service::publish(cartable_tab tab, std::optional<current_item> item) {
    tab_ = tab;
    item_ = std::move(item);
}

current_item_service& current() {
    static current_item_service service;
    return service;
}

}  // namespace cartable
