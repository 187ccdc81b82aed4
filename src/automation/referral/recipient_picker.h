#pragma once

#include <QDialog>
#include <QSet>
#include <QStringList>

class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace ui {
class item_grid;
}

// The recipient picker dabir_auto_list_arja: the organisation chart as a
// tree (user nodes added under a unit when it is clicked), a grid of units
// whose users fill the recipient grid when it is left, the recipient grid,
// a button that copies every eligible recipient into it, OK and Cancel.
//
// Openers call pick_recipients(): the names of the recipient grid in its
// order, up to its first blank row, after OK; nothing after Cancel, Esc or
// the close box.
namespace automation::referral {

// The hand-over: emptied by pick_recipients() before the picker opens,
// filled by its OK.
QStringList& picked_recipients();
// Opens the picker modally and returns what it handed back.
QStringList pick_recipients();

class dabir_auto_list_arja : public QDialog {
public:
    explicit dabir_auto_list_arja(QWidget* parent = nullptr);
    ~dabir_auto_list_arja() override;

    QTreeWidget* TreeView1;
    ui::item_grid* SSDBGrid1;  // units
    ui::item_grid* SSDBGrid2;  // recipients
    QToolButton* copyto;
    QPushButton* Command1;  // OK
    QPushButton* Command2;  // Cancel

    // A click on a tree node: a node without children gets the active
    // users of its unit; either way it is shown in bold.
    void open_node(QTreeWidgetItem* node);
    // Leaving the unit grid with rows: the recipient grid becomes the users
    // of the units named there.
    void units_left();
    // The copy button: every eligible recipient.
    void copy_all();
    // OK: the recipient names handed back, the picker closed.
    void confirm();

    const QStringList& unit_entries() const { return units_; }
    const QStringList& eligible_entries() const { return eligible_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build_tree();
    QStringList units_;
    QStringList eligible_;
    QSet<QString> keys_;  // the tree's node keys, unique
    QMetaObject::Connection focus_watch_;
};

}  // namespace automation::referral
