#include "automation/referral/recipient_picker.h"

#include "automation/referral/org_chart.h"
#include "automation/referral/recipients.h"
#include "automation/referral/referral_grid.h"
#include "automation/referral/referral_texts.h"
#include "platform/db/connection.h"
#include "platform/db/row_set.h"
#include "platform/ui/grid/item_grid.h"
#include "platform/ui/zoom.h"
#include "startup/forms/main_form.h"
#include "startup/forms/show_form.h"
#include "startup/login_state.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHash>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace automation::referral {

namespace {

const QString form_name = QStringLiteral("dabir_auto_list_arja");
constexpr int tree_row_height = 25;

bool within(const QWidget* widget, const QWidget* ancestor) {
    for (; widget; widget = widget->parentWidget())
        if (widget == ancestor)
            return true;
    return false;
}

void set_bold(QTreeWidgetItem* item) {
    QFont f = item->font(0);
    f.setBold(true);
    item->setFont(0, f);
}

QTreeWidgetItem* make_node(const QString& key) {
    auto* item = new QTreeWidgetItem(QStringList{key});
    item->setData(0, Qt::UserRole, key);
    return item;
}

// Every row of the chart the same height.
class chart_rows : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), tree_row_height};
    }
};

}  // namespace

QStringList& picked_recipients() {
    static QStringList names;
    return names;
}

QStringList pick_recipients() {
    picked_recipients().clear();
    startup::show_form(form_name);
    return picked_recipients();
}

dabir_auto_list_arja::dabir_auto_list_arja(QWidget* parent) : QDialog(parent) {
    setObjectName(form_name);
    setWindowTitle(picker_caption);
    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setItemDelegate(new chart_rows(TreeView1));
    TreeView1->installEventFilter(this);
    SSDBGrid1 = new ui::item_grid(this);
    SSDBGrid1->setObjectName(QStringLiteral("SSDBGrid1"));
    SSDBGrid2 = new ui::item_grid(this);
    SSDBGrid2->setObjectName(QStringLiteral("SSDBGrid2"));
    copyto = new QToolButton(this);
    copyto->setObjectName(QStringLiteral("copyto"));
    copyto->setToolTip(copy_all_tip);
    copyto->setText(QStringLiteral("..."));
    Command1 = new QPushButton(this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setIcon(startup::data_form().ok.picture(1));
    Command1->setDefault(false);
    Command1->setAutoDefault(false);
    Command2 = new QPushButton(this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setIcon(startup::data_form().ok.picture(2));
    Command2->setAutoDefault(false);

    auto* grids = new QHBoxLayout;
    grids->addWidget(TreeView1, 2);
    grids->addWidget(SSDBGrid1, 1);
    auto* recipients = new QVBoxLayout;
    recipients->addWidget(copyto, 0, Qt::AlignLeft);
    recipients->addWidget(SSDBGrid2);
    grids->addLayout(recipients, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto* all = new QVBoxLayout(this);
    all->addLayout(grids);
    all->addLayout(buttons);
    resize(900, 520);

    const auto& s = startup::login_state();
    db::connection& conn = db::shared();
    units_ = unit_list(conn, s.active_company, s.active_user_name);
    for (const recipient& r : eligible_recipients(conn, s.active_company, s.active_user_name))
        eligible_ << r.name;
    SSDBGrid1->set_columns({{QStringLiteral("vahead"), units_caption, 2500, 50, false,
                             entries_drop_down(unit_list_caption, [this] { return units_; }, true, true)}});
    SSDBGrid2->set_columns({{QStringLiteral("arja"), recipients_caption, 2500, 50, false,
                             entries_drop_down(recipient_list_caption, [this] { return eligible_; }, true, true)}});
    for (ui::item_grid* grid : {SSDBGrid1, SSDBGrid2})
        grid->set_delete_question({});
    // Each grid its own layout file by the naming rule.
    ui::use_grid_layout_file(*SSDBGrid1, form_name, 1);
    ui::use_grid_layout_file(*SSDBGrid2, form_name, 2);
    build_tree();

    connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) { open_node(item); });
    connect(copyto, &QToolButton::clicked, this, [this] { copy_all(); });
    connect(Command1, &QPushButton::clicked, this, [this] { confirm(); });
    connect(Command2, &QPushButton::clicked, this, [this] { reject(); });
    // The user leaves the unit grid for another control of the picker. The
    // focus going to another window (a refusal's notice box) or to none is
    // no leaving: the refused unit stays in its editor for the user to mend.
    focus_watch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (within(old, SSDBGrid1) && now && now->window() == this && !within(now, SSDBGrid1) &&
            !SSDBGrid1->refusal_pending())
            units_left();
    });
    ui::place_form(this, s.zoom_percent, -1);
}

// The grids go before the QObject's own disconnection: a focus change
// while they are destroyed must not reach them.
dabir_auto_list_arja::~dabir_auto_list_arja() { disconnect(focus_watch_); }

void dabir_auto_list_arja::build_tree() {
    QHash<QString, QTreeWidgetItem*> nodes;
    for (const chart_row& row : placement_order(read_chart(db::shared(), startup::login_state().active_company))) {
        QTreeWidgetItem* item = make_node(row.node);
        if (row.parent.isEmpty())
            TreeView1->addTopLevelItem(item);
        else
            nodes.value(row.parent)->addChild(item);
        nodes.insert(row.node, item);
        keys_.insert(row.node);
    }
    TreeView1->expandAll();
}

void dabir_auto_list_arja::open_node(QTreeWidgetItem* node) {
    if (!node || node->childCount() > 0)
        return;
    const auto& s = startup::login_state();
    for (const QString& name : unit_members(db::shared(), s.active_company, {node->text(0).trimmed()})) {
        // Keys stay unique: a user named like a node already there is left out.
        if (keys_.contains(name))
            continue;
        keys_.insert(name);
        node->addChild(make_node(name));
    }
    node->setExpanded(true);
    set_bold(node);
}

void dabir_auto_list_arja::units_left() {
    SSDBGrid1->finish_editing();
    if (SSDBGrid1->data_row_count() == 0)
        return;
    QStringList units;
    for (const QStringList& row : SSDBGrid1->data_rows())
        units << row.value(0);
    std::vector<QStringList> rows;
    for (const QString& name : unit_members(db::shared(), startup::login_state().active_company, units))
        rows.push_back({name});
    SSDBGrid2->set_rows(rows);
}

void dabir_auto_list_arja::copy_all() {
    std::vector<QStringList> rows;
    for (const QString& name : eligible_)
        rows.push_back({name});
    SSDBGrid2->set_rows(rows);
}

void dabir_auto_list_arja::confirm() {
    SSDBGrid2->finish_editing();
    QStringList names;
    for (const QStringList& row : SSDBGrid2->data_rows()) {
        const QString name = row.value(0).trimmed();
        if (name.isEmpty())
            break;
        names << name;
    }
    picked_recipients() = names;
    accept();
}

bool dabir_auto_list_arja::eventFilter(QObject* watched, QEvent* event) {
    if (watched == TreeView1 && event->type() == QEvent::FocusIn && TreeView1->topLevelItemCount() > 0)
        TreeView1->setCurrentItem(TreeView1->topLevelItem(0));
    return QDialog::eventFilter(watched, event);
}

}  // namespace automation::referral
