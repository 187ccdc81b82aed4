/*
 * Implements a window in which a user picks a report by its caption, from a full tree or from a
 * personal tree of favourites. Both trees share one click handler, which marks the node, looks the
 * report up by its caption, checks the user's right and opens the form. The favourites tree is the
 * working copy: adding an entry changes only the tree, and saving writes the captions found under
 * its root. Work that reaches the database runs inside a guard that turns a database error into an
 * error report.
 */
#include "production_reports/hub/report_hub.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/ui/escape_close.h"
#include "production_reports/hub/report_hub_logic.h"
#include "startup/error_report.h"
#include "startup/forms/dialogs.h"
#include "startup/forms/show_form.h"
#include "startup/login_state.h"
#include "users/label_rights.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace production_reports {

void mark_visited(QTreeWidgetItem* node) {
    if (!node || node->childCount() > 0)
        return;
    // Works on a copy of the node's own font, so only the weight changes.
    QFont bold = node->font(0);
    bold.setBold(true);
    node->setFont(0, bold);
    // A leaf at the top level has no parent to mark.
    if (QTreeWidgetItem* parent = node->parent()) {
        parent->setFont(0, bold);
        parent->setForeground(0, Qt::blue);
    }
}

namespace {

// Runs a handler's work; a database error goes to the error report.
template <class F>
void guarded(F&& work) {
    // Only database errors stop here; any other exception passes on to the caller.
    try {
        work();
    } catch (const db::db_exception& e) {
        startup::report_error(e);
    }
}

}  // namespace

tolid_report::tolid_report(db::connection* conn, QWidget* parent) : QWidget(parent), conn_(conn) {
    setObjectName(QStringLiteral("tolid_report"));
    setWindowTitle(hub_caption);
    setLayoutDirection(Qt::RightToLeft);
    // Closing the window deletes it, so it has to be created with new, and pointers to it end with
    // the close.
    setAttribute(Qt::WA_DeleteOnClose);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    TreeView1 = new QTreeWidget;
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    SSTab1->addTab(TreeView1, all_reports_tab);

    auto* favourites = new QWidget;
    TreeView2 = new QTreeWidget(favourites);
    TreeView2->setObjectName(QStringLiteral("TreeView2"));
    TreeView2->setHeaderHidden(true);
    list_report = new QComboBox(favourites);
    list_report->setObjectName(QStringLiteral("list_report"));
    // Column 0 holds the caption, which the box displays, and column 1 the folder. add_favourite
    // reads column 0, so the order matters.
    auto* list_model = new QStandardItemModel(0, 2, list_report);
    list_model->setHorizontalHeaderLabels({QStringLiteral("نام گزارش"), QStringLiteral("سر فصل")});
    list_report->setModel(list_model);
    auto* list_view = new QTableView(list_report);
    list_view->verticalHeader()->hide();
    // Whole rows are selected, so a click on the folder column picks the same report as one on its
    // caption.
    list_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_view->horizontalHeader()->setStretchLastSection(true);
    list_report->setView(list_view);
    list_report->setMinimumWidth(320);
    m_update = new QPushButton(QStringLiteral("ذخيره"), favourites);
    m_update->setObjectName(QStringLiteral("m_update"));
    m_update->setToolTip(QStringLiteral("ذخيره گزارشات انتخابي"));
    m_delete = new QPushButton(QStringLiteral("حذف"), favourites);
    m_delete->setObjectName(QStringLiteral("m_delete"));
    m_delete->setToolTip(QStringLiteral("حذف گزارشات انتخابي"));
    auto* tools = new QHBoxLayout;
    tools->addWidget(list_report, 1);
    tools->addWidget(m_update);
    tools->addWidget(m_delete);
    auto* favourites_layout = new QVBoxLayout(favourites);
    favourites_layout->addLayout(tools);
    favourites_layout->addWidget(TreeView2, 1);
    SSTab1->addTab(favourites, favourites_root);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSTab1);
    resize(520, 600);
    move(0, 0);

    for (QTreeWidget* tree : {TreeView1, TreeView2}) {
        QObject::connect(tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* node) { node_clicked(node); });
        // Enter on a node does what a click does.
        QObject::connect(tree, &QTreeWidget::itemActivated, this,
                         [this](QTreeWidgetItem* node) { node_clicked(node); });
    }
    // The activated signal comes only from a user's choice, so filling the list or clearing its
    // selection adds no favourite.
    QObject::connect(list_report, &QComboBox::activated, this, [this](int entry) { add_favourite(entry); });
    QObject::connect(m_update, &QPushButton::clicked, this, [this] { guarded([this] { save_favourites(); }); });
    QObject::connect(m_delete, &QPushButton::clicked, this, [this] { guarded([this] { delete_favourites(); }); });
    ui::install_escape_close(this);

    fill_tree();
    // Guarded apart from fill_tree, which needs no database: when the favourites cannot be read,
    // the full tree is still usable.
    guarded([this] { fill_favourites(); });
}

db::connection& tolid_report::conn() const {
    // The shared connection is looked up on each use and not stored.
    return conn_ ? *conn_ : db::shared();
}

void tolid_report::fill_tree() {
    auto* list = static_cast<QStandardItemModel*>(list_report->model());
    QTreeWidgetItem* folder = nullptr;
    for (const hub_report& r : hub_reports()) {
        // A new folder node starts whenever the folder name changes, so the reports of one folder
        // must stand together in the list; otherwise the folder would appear twice.
        if (!folder || folder->text(0) != r.folder) {
            folder = new QTreeWidgetItem(TreeView1, {r.folder});
            folder->setData(0, Qt::UserRole, r.folder);  // its key
        }
        new QTreeWidgetItem(folder, {r.caption});
    }
    // This list is longer than the tree, as it also offers reports that have no node there.
    for (const hub_report& r : favourite_reports())
        list->appendRow({new QStandardItem(r.caption), new QStandardItem(r.folder)});
    // Adding rows to an empty box selects the first one; this leaves nothing chosen.
    list_report->setCurrentIndex(-1);
    for (QTreeWidget* tree : {TreeView1, TreeView2})
        tree->setStyleSheet(QStringLiteral("QTreeView::item { height: 20px; }"));
}

void tolid_report::reset_favourites_root() {
    TreeView2->clear();
    auto* root = new QTreeWidgetItem(TreeView2, {favourites_root});
    root->setData(0, Qt::UserRole, favourites_root);
}

void tolid_report::fill_favourites() {
    // The root is put in place before the query runs, so it exists even when reading fails, and
    // add_favourite can rely on it.
    reset_favourites_root();
    const auto& s = startup::login_state();
    QTreeWidgetItem* root = TreeView2->topLevelItem(0);
    for (const QString& caption : read_favourites(conn(), s.active_company, s.user_serial))
        new QTreeWidgetItem(root, {caption});
    TreeView2->expandAll();
}

QStringList tolid_report::favourite_captions() const {
    QStringList captions;
    // The order of the nodes is kept, and saving turns it into the stored order.
    if (QTreeWidgetItem* root = TreeView2->topLevelItem(0))
        for (int i = 0; i < root->childCount(); ++i)
            captions << root->child(i)->text(0);
    return captions;
}

void tolid_report::node_clicked(QTreeWidgetItem* node) {
    if (!node)
        return;
    // Comes before the lookup and the right check, so a refused report is marked as visited too.
    mark_visited(node);
    if (node->childCount() > 0)
        return;  // a folder
    const hub_report* report = find_hub_report(node->text(0));
    if (!report)
        return;  // the favourites' root or a favourite that is no report any more
    // The pointer can be captured because it refers to an entry of a list that lives as long as
    // the program.
    guarded([this, report] {
        const auto& s = startup::login_state();
        // The right is checked on each click, for favourites as well, so a stored favourite does
        // not get round a withdrawn right.
        if (!holds_hub_right(conn(), s.active_company, s.user_serial, report->caption)) {
            startup::show_notice(users::no_form_access_text);
            return;
        }
        // A report listed without a form name passes the check but opens nothing.
        if (!report->form.isEmpty())
            startup::show_form(report->form);
    });
}

void tolid_report::add_favourite(int entry) {
    if (entry < 0)
        return;
    QTreeWidgetItem* root = TreeView2->topLevelItem(0);
    // The same report can be added twice; the repeat is dropped when the list is saved.
    new QTreeWidgetItem(root, {list_report->model()->index(entry, 0).data().toString()});
    root->setExpanded(true);
}

void tolid_report::save_favourites() {
    const auto& s = startup::login_state();
    // The member hides the free function of the same name, so the call needs its namespace. An
    // exception here skips the notice below, which therefore appears only after a completed save.
    production_reports::save_favourites(conn(), s.active_company, s.user_serial, favourite_captions());
    startup::show_notice(hub_saved_notice);
}

void tolid_report::delete_favourites() {
    if (!startup::ask_yesno(hub_delete_question))
        return;
    const auto& s = startup::login_state();
    production_reports::delete_favourites(conn(), s.active_company, s.user_serial);
    // The tree is emptied only after the rows are deleted, so a failed deletion leaves it as it
    // was.
    reset_favourites_root();
    startup::show_notice(hub_deleted_notice);
}

}  // namespace production_reports
