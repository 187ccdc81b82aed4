/*
 * Builds a two-folder tree and opens the form that a clicked leaf names. Each item shows its text
 * and keeps a key under Qt::UserRole: a folder its own text, a leaf the form name that goes to
 * show_form. The report leaves take both from the daily_reports() table, so the tree, the windows
 * and the right check share one source. A click and an activation end in the same handler, which
 * stops at folders and checks the report right before it opens anything.
 */
#include "production_reports/hub/daily_hub.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/ui/escape_close.h"
#include "production_reports/hub/daily_reports.h"
#include "production_reports/hub/report_hub.h"
#include "startup/error_report.h"
#include "startup/forms/dialogs.h"
#include "startup/forms/show_form.h"
#include "users/label_rights.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace production_reports {

namespace {

const QString entry_folder = QStringLiteral("ورود اطلاعات");
const QString entry_leaf = QStringLiteral("اطلاعات روزانه توليد");
const QString reports_folder = QStringLiteral("گزارشات");
const QString sheet_form = QStringLiteral("tolid_gelvar_daily");

// The report leaves in the tree's order.
const char* const report_order[] = {"tolid_gelvar",         "tolid_gelvar_zayeh",        "tolid_gelvar_zayeh_prog",
                                    "tolid_gelvar_tavagof", "tolid_gelvar_tavagof_prog", "tolid_gelvar_tavagof_money"};

}  // namespace

tolid_report_gelvar::tolid_report_gelvar(db::connection* conn, QWidget* parent) : QWidget(parent), conn_(conn) {
    setObjectName(QStringLiteral("tolid_report_gelvar"));
    setWindowTitle(daily_hub_caption);
    setLayoutDirection(Qt::RightToLeft);
    // Closing the window deletes the object, so it must be created with new, and a pointer to it
    // is dead after the close.
    setAttribute(Qt::WA_DeleteOnClose);

    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setStyleSheet(QStringLiteral("QTreeView::item { height: 20px; }"));
    auto* entry = new QTreeWidgetItem(TreeView1, {entry_folder});
    entry->setData(0, Qt::UserRole, entry_folder);
    auto* sheet = new QTreeWidgetItem(entry, {entry_leaf});
    sheet->setData(0, Qt::UserRole, sheet_form);
    auto* reports = new QTreeWidgetItem(TreeView1, {reports_folder});
    reports->setData(0, Qt::UserRole, reports_folder);
    // Every name in report_order must have a member in daily_reports(), because r is dereferenced
    // directly. The leaf shows r->node and stores r->name; node_clicked reads the first back as
    // the right's label and the second as the form to open.
    for (const char* name : report_order) {
        const daily_report* r = find_daily_report(QString::fromLatin1(name));
        auto* leaf = new QTreeWidgetItem(reports, {r->node});
        leaf->setData(0, Qt::UserRole, r->name);
    }
    TreeView1->expandAll();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TreeView1);
    resize(420, 360);
    move(0, 0);

    QObject::connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n) { node_clicked(n); });
    // Enter on a node does what a click does.
    QObject::connect(TreeView1, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* n) { node_clicked(n); });
    ui::install_escape_close(this);
}

db::connection& tolid_report_gelvar::conn() const { return conn_ ? *conn_ : db::shared(); }

QTreeWidgetItem* tolid_report_gelvar::node(const QString& text) const {
    // Visits the whole tree and returns the first item whose text matches exactly, so of two nodes
    // with equal text only the earlier one can be found.
    for (QTreeWidgetItemIterator it(TreeView1); *it; ++it)
        if ((*it)->text(0) == text)
            return *it;
    return nullptr;
}

void tolid_report_gelvar::node_clicked(QTreeWidgetItem* n) {
    if (!n)
        return;
    // Runs before the folder test and the right check, so a leaf whose form is then refused has
    // been passed to it as well.
    mark_visited(n);
    if (n->childCount() > 0)
        return;
    const QString form = n->data(0, Qt::UserRole).toString();
    // Covers the right lookup as well as the opening of the form. Only database exceptions are
    // reported here; others pass on to the caller.
    try {
        // The data-entry leaf needs no report right; its buttons follow the
        // production update right.
        if (form != sheet_form &&
            !users::user_holds_report_right(conn(), QStringLiteral("tolid"), n->text(0), users::label_match::exact)) {
            startup::show_notice(users::no_form_access_text);
            return;
        }
        startup::show_form(form);
    } catch (const db::db_exception& e) {
        startup::report_error(e);
    }
}

}  // namespace production_reports
