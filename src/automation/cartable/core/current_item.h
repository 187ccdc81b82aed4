#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>

namespace cartable {

// The cartable's tabs (the tab strip SSTab1 of payam).
enum class cartable_tab : int {
    received = 0,    // pending items addressed to the user
    answered = 1,    // items the user answered or opened as notices
    sent = 2,        // items the user sent
    substitute = 3,  // pending items of the member the user stands in for
    request = 4,
    phone_book = 5,
    notebook = 6,
    documents = 7,
    settings = 8,
};

// The item a view or viewer opened from the cartable works on: the current
// row of the received or substitute list (tabs 0 and 3) or the current
// record of the answered or sent list (tabs 1 and 2).
struct current_item {
    qint64 serial = 0;   // the inbox row's serial
    qint64 sanad = 0;    // the referred document's number
    int radif = 0;       // the referral's line in the document
    QString mozoh;       // subject
    QString faras;       // sender
    QString kind_name;   // the `no` cell as the list shows it: the kind's name
    QString no;          // the stored kind code, trimmed
    QString pasokh;      // the answer shown (empty while pending)
    QString status;      // "1" / "2" for internal letters
    QString girandeh;    // recipient
    QString aghdam;
    QString pasokh2;
};

// What the cartable publishes for the forms it opens, instead of its widgets:
// the current tab and the current item there, and one call that writes an
// answer into the list row of an inbox serial. It has no widgets; the
// cartable window publishes into it, and a test may publish an item of its
// own to open a view without the window:
//
//     auto& now = cartable::current();
//     now.publish(cartable::cartable_tab::received, item);  // what the cartable does
//     ...
//     if (now.can_answer()) { ... write the answer ...; now.write_answer(item.serial, reply); }
class current_item_service {
public:
    // Whether a cartable window is open (the viewers' "payam is open").
    bool cartable_open() const { return open_; }
    cartable_tab tab() const { return tab_; }
    // The current item of the current tab, when the tab has one.
    const std::optional<current_item>& item() const { return item_; }
    // Answers are recorded only from the received and substitute lists.
    bool can_answer() const;

    // Writes the trimmed answer into the `pasokh` cell of the list row of
    // the inbox `serial` (received or substitute list), so the row is drawn
    // as answered and opens nothing more. No cartable open: nothing happens.
    void write_answer(qint64 serial, const QString& answer);

    // --- the cartable's side ------------------------------------------------
    // The window opened (with the sink that reaches its lists) and closed.
    using answer_sink = std::function<void(qint64 serial, const QString& answer)>;
    void opened(answer_sink sink);
    void closed();
    // The current tab and item, on every change of tab or row.
    void publish(cartable_tab tab, std::optional<current_item> item);

private:
    bool open_ = false;
    cartable_tab tab_ = cartable_tab::received;
    std::optional<current_item> item_;
    answer_sink sink_;
};

// The program's one service.
current_item_service& current();

}  // namespace cartable
