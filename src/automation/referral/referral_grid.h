#pragma once

#include "automation/referral/recipients.h"

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

class QPushButton;
class QWidget;

namespace db {
class connection;
}
namespace ui {
class item_grid;
struct drop_down;
}  // namespace ui

// The re-referral grid of the item views, the request sheets and the report
// sender: one row per new recipient with the recipient's automation name
// (picked from the eligible users or typed and checked against them), a
// priority ("عادي" or "فوري") and the action asked (from the company's
// referral actions or typed freely). Rows are typed into the new-row line or
// appended from the recipient picker by the button L_carbar, and deleted
// without a question.
//
//     lists_ = automation::referral::load_referral_lists(conn, {kind_title::archive_item});
//     referral_ = new automation::referral::referral_grid(SSDBGrid1, lists_, true);
//     L_carbar = referral_->make_picker_button(this);
//     ... at the save: for (const referral_row& r : referral_->rows()) ...
namespace automation::referral {

// The lists a view holds from its load to its closing.
struct referral_lists {
    std::vector<recipient> recipients;
    QStringList actions;
    QStringList descriptions;  // only where a file-description column asks for it
};
// What the lists are read for: the item kind the recipients may receive
// (empty: no restriction by kind), and whether the file descriptions are
// wanted. The unit rule always applies, for the logged-in user.
struct list_request {
    QString kind_title;
    bool descriptions = false;
};
std::shared_ptr<const referral_lists> load_referral_lists(db::connection& conn, const list_request& request);

// The drop-downs of the pattern, over lists held by the window: positioned
// on the first entry that begins with the typed text, the chosen entry
// written into the cell, widened to the cell's column when `widen`.
// Recipients take only their entries (or nothing); actions and descriptions
// any text.
std::shared_ptr<ui::drop_down> recipient_drop_down(std::shared_ptr<const referral_lists> lists, bool widen);
std::shared_ptr<ui::drop_down> action_drop_down(std::shared_ptr<const referral_lists> lists, bool widen);
std::shared_ptr<ui::drop_down> description_drop_down(std::shared_ptr<const referral_lists> lists, bool widen);
// Any fixed list: a one-column drop-down of these entries.
std::shared_ptr<ui::drop_down> entries_drop_down(const QString& caption, std::function<QStringList()> entries,
                                                 bool picked_only, bool widen);

class referral_grid : public QObject {
public:
    // Gives `grid` the columns arja, olaviat, aghdam with their lists.
    // `widen`: the lists open as wide as their columns (all views but the
    // workflow item's).
    referral_grid(ui::item_grid* grid, std::shared_ptr<const referral_lists> lists, bool widen);
    // The report sender's grid: the columns in the order priority,
    // recipient, action, the recipient captioned `recipient_column`.
    struct sender_layout {
        QString recipient_column;
    };
    referral_grid(ui::item_grid* grid, std::shared_ptr<const referral_lists> lists, bool widen,
                  const sender_layout& layout);

    // Recaptions the recipient column (arja), wherever it stands.
    void set_recipient_caption(const QString& caption);

    ui::item_grid* grid() const { return grid_; }
    const referral_lists& lists() const { return *lists_; }

    // The button L_carbar beside the grid, which runs append_from_picker().
    QPushButton* make_picker_button(QWidget* parent);
    // Opens the recipient picker and appends a row for every name it hands
    // back that is an eligible recipient here, with the action "ارسال جهت
    // اطلاع"; the others are dropped without a word.
    void append_from_picker();
    // The same with the names given.
    void append_names(const QStringList& picked);
    // The report sender's way: every name handed back becomes a row, also
    // one that is no eligible recipient here (and twice when picked twice).
    void append_every_name(const QStringList& picked);

    // Every row, from the first to the last, as typed (trimmed).
    std::vector<referral_row> typed_rows() const;
    // The rows as the save sends them (blank priority and action filled in).
    std::vector<referral_row> rows() const;
    // The save's refusal of a row without recipient: "خطا در خط " with its
    // number from 1, a line break and " گيرنده بايد وارد گردد "; empty when
    // every row has one.
    QString missing_recipient_refusal() const;

private:
    ui::item_grid* grid_;
    std::shared_ptr<const referral_lists> lists_;
};

inline const QString picker_button_tip = QStringLiteral("انتقال ليست گيرندگان به رديف ارجاعات");

}  // namespace automation::referral
