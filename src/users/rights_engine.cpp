/*
 * Switches menu items, menus, toolbar controls and login flags to match the rights a user has
 * stored. An index of the named objects under the root is built, each catalogue identifier with a
 * target is switched off, and then the identifiers read from carbar switch their targets on.
 * Withdrawal has to come first, or rights of the previous user or company would remain.
 * Registration passes this to the login as a callback that works on the stored root.
 */
#include "users/rights_engine.h"

#include "platform/db/connection.h"
#include "startup/login/login_session.h"
#include "startup/login_state.h"
#include "users/rights_catalogue.h"

#include <QAction>
#include <QHash>
#include <QMenu>
#include <QPointer>
#include <QSet>
#include <QWidget>

namespace users {

namespace {

// The QPointer becomes null when the widget is destroyed, so rights_root() then gives nullptr, not
// a dangling pointer.
QPointer<QWidget>& root_slot() {
    static QPointer<QWidget> root;
    return root;
}

// Every named object of the tree by its upper-cased name. Actions are taken
// from the widgets they are added to as well, since an action need not be a
// child of the tree it shows in.
class named_objects {
public:
    explicit named_objects(QWidget* root) {
        // Without a root the index stays empty: targets found by name change nothing, while the
        // login flags are still switched.
        if (!root)
            return;
        add(root);
        for (QObject* o : root->findChildren<QObject*>())
            add(o);
    }

    QList<QObject*> find(const QString& name) const { return by_name_.values(name.toUpper()); }

private:
    void add(QObject* o) {
        // An action can be met both as a child and through several widgets; seen_ lists it once.
        // Different objects with the same name are all kept, and all are switched.
        if (!seen_.contains(o)) {
            seen_.insert(o);
            if (!o->objectName().isEmpty())
                by_name_.insert(o->objectName().toUpper(), o);
        }
        if (auto* w = qobject_cast<QWidget*>(o))
            for (QAction* a : w->actions())
                if (!seen_.contains(a))
                    add(a);
    }

    QSet<QObject*> seen_;
    QMultiHash<QString, QObject*> by_name_;
};

void set_enabled(QObject* o, bool on) {
    // QMenu is tested before QWidget because it is one: the last branch would act on the popup and
    // not on the entry that opens it.
    if (auto* menu = qobject_cast<QMenu*>(o))
        menu->menuAction()->setEnabled(on);
    else if (auto* action = qobject_cast<QAction*>(o))
        action->setEnabled(on);
    else if (auto* widget = qobject_cast<QWidget*>(o))
        widget->setEnabled(on);
}

void set_visible(QObject* o, bool on) {
    if (auto* menu = qobject_cast<QMenu*>(o))
        menu->menuAction()->setVisible(on);
    else if (auto* action = qobject_cast<QAction*>(o))
        action->setVisible(on);
    else if (auto* widget = qobject_cast<QWidget*>(o))
        widget->setVisible(on);
}

void put(const named_objects& objects, const right_target& target, bool granted) {
    switch (target.kind) {
    case target_kind::menu_item:
    case target_kind::toolbar:
        for (QObject* o : objects.find(target.object_name))
            set_enabled(o, granted);
        break;
    case target_kind::menu:
        for (QObject* o : objects.find(target.object_name))
            set_visible(o, granted);
        break;
    case target_kind::flag:
        // A target of kind flag must carry a member pointer, as it is dereferenced here without a
        // test.
        startup::login_state_mut().*(target.flag) = granted;
        break;
    case target_kind::none:
        break;
    }
}

void withdraw_all(const named_objects& objects) {
    // Slots without a target are passed over, and an identifier standing in two slots is merely
    // switched off twice.
    for (const QString& slot : rights_catalogue())
        if (const right_target* t = find_right_target(slot))
            put(objects, *t, false);
}

void grant(const named_objects& objects, const QString& identifier) {
    if (const right_target* t = find_right_target(identifier.trimmed()))
        put(objects, *t, true);
}

}  // namespace

void set_rights_root(QWidget* root) {
    root_slot() = root;
}

QWidget* rights_root() {
    return root_slot().data();
}

void withdraw_all_rights(QWidget* root) {
    withdraw_all(named_objects(root));
}

void grant_right(QWidget* root, const QString& identifier) {
    grant(named_objects(root), identifier);
}

void apply_user_rights(db::connection& conn, int company, int user_serial, QWidget* root) {
    // One index serves both passes, so the widget tree is walked once per call and not once per
    // right.
    const named_objects objects(root);
    withdraw_all(objects);
    const db::row_set rows = conn.query(
        QStringLiteral("SELECT menu_ability FROM carbar WHERE company = ? AND serial = ?"), {company, user_serial});
    for (const QVariantList& r : rows.rows())
        grant(objects, r.value(0).toString());
}

void apply_user_rights(db::connection& conn, int company, int user_serial) {
    apply_user_rights(conn, company, user_serial, rights_root());
}

void register_rights_engine() {
    fill_rights_catalogue();
    // The lambda picks the overload without a root, which looks the root up at each call, so the
    // main window may be set after registration.
    startup::set_apply_user_rights(
        [](db::connection& conn, int company, int user_serial) { apply_user_rights(conn, company, user_serial); });
}

}  // namespace users
