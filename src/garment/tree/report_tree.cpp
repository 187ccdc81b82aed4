/*
 * Builds the workshop's tree from a fixed node table and a process-wide list of hung openers, and
 * turns a click on a leaf into an opened form. The two sources are joined by the leaf's text, so
 * that text is the key throughout. The constructor reads both once, which is why openers have to
 * be hung before the widget is made for an extra leaf to appear. A click looks both up again, so
 * an opener or form added later to an existing leaf still takes effect, though its grey colour
 * stays.
 */
#include "garment/tree/report_tree.h"

#include "main_window/main_tolid.h"
#include "platform/db/db_error.h"
#include "platform/ui/escape_close.h"
#include "production_reports/hub/report_hub.h"
#include "startup/error_report.h"
#include "startup/forms/dialogs.h"
#include "startup/forms/show_form.h"

#include <QAction>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <map>

namespace garment {

namespace {

// The folder matters only for a leaf that the node table lacks.
struct hung_opener {
    std::function<void()> open;
    QString folder;
};
// A function-local static is built on its first use, so an opener can be hung even during static
// initialisation. The vector keeps the order of hanging, which is also the order in which extra
// leaves are added to the tree.
std::vector<std::pair<QString, hung_opener>>& openers() {
    static std::vector<std::pair<QString, hung_opener>> o;
    return o;
}
// The text must already be trimmed, as the stored keys are. The pointer goes into the vector, so
// it holds only until another leaf is added or the list is cleared.
const hung_opener* opener_of(const QString& leaf) {
    for (const auto& [text, o] : openers())
        if (text == leaf)
            return &o;
    return nullptr;
}

const tree_node* table_node(const QString& text) {
    for (const tree_node& n : tree_nodes())
        if (n.text == text)
            return &n;
    return nullptr;
}

// With no main window, or no menu item of that name, the answer is false, so a gated leaf then
// stays shut.
bool main_menu_enabled(const QString& name) {
    main_window::main_tolid* w = main_window::instance();
    const QAction* item = w ? w->menu_item(name) : nullptr;
    return item && item->isEnabled();
}

}  // namespace

// A parent must stand before its children, because the constructor looks it up with folders.at(),
// which throws for a folder not yet added. Folder texts must also be unique, since they are the
// keys of that lookup.
const std::vector<tree_node>& tree_nodes() {
    static const QString entry = QStringLiteral("ورود اطلاعات");
    static const QString reports = QStringLiteral("گزارشات");
    const auto leaf = [](const char* text, const QString& parent, const char* form, const char* gate = "") {
        return tree_node{QString::fromUtf8(text), parent, QString::fromLatin1(form), QString::fromLatin1(gate)};
    };
    const auto folder = [](const QString& text, const QString& parent) { return tree_node{text, parent, {}, {}}; };
    static const std::vector<tree_node> nodes = {
        folder(entry, {}),
        leaf("اطلاعات واحد طراحي", entry, "tolid_cloth_dokht_riz"),
        leaf("اطلاعات واحد برشكاري", entry, "tolid_cloth_boresh"),
        leaf("اطلاعات واحد دوخت", entry, "tolid_cloth_dokht"),
        leaf("اطلاعات واحد ملزومات", entry, "tolid_cloth_malzom"),
        leaf("اطلاعات واحد رنگ", entry, "tolid_cloth_color"),
        leaf("اطلاعات واحد شستشو", entry, "tolid_cloth_wash"),
        leaf("اطلاعات واحد كنترل كيفيت", entry, "tolid_cloth_Qc"),
        leaf("اطلاعات واحد اتو و بخار", entry, "tolid_cloth_oto"),
        leaf("اطلاعات واحد بسته بندي", entry, "tolid_cloth_box"),
        leaf("اطلاعات واحد تعميرات", entry, "tolid_cloth_tamir"),
        leaf("كارمزدي بيرون", entry, "tolid_cloth_mozd"),
        leaf("كسور و اضافات", entry, "tolid_cloth_menus"),
        leaf("غير قطعي نمودن", entry, "tolid_cloth_unfinal", "menu_tolid_unfinal"),
        leaf("تنظيمات", entry, "tolid_cloth_setup", "menu_tolid_setup"),
        folder(reports, {}),
        folder(QStringLiteral("واحد برش"), reports),
        leaf("گزارش واحد برشكاري", QStringLiteral("واحد برش"), "tolid_cloth_boresh_list"),
        folder(QStringLiteral("واحد دوخت"), reports),
        leaf("گزارش واحد دوخت", QStringLiteral("واحد دوخت"), "tolid_cloth_dokht_list"),
        leaf("گزارش مصرف ملزومات", reports, "tolid_cloth_malzom_list"),
        leaf("گزارش واحد رنگ", reports, "tolid_cloth_color_list"),
        leaf("گزارش واحد شستشو", reports, "tolid_cloth_wash_list"),
        leaf("گزارش واحد كنترل كيفيت", reports, "tolid_cloth_qc_list"),
        leaf("گزارش واحد اتو و بخار", reports, "tolid_cloth_oto_list"),
        leaf("گزارش واحد بسته بندي", reports, "tolid_cloth_box_list"),
        leaf("گزارش واحد تعميرات", reports, "tolid_cloth_tamir_list"),
        leaf("گزارش كارمزدي بيرون", reports, "tolid_cloth_mozd_list"),
        folder(QStringLiteral("محصول"), reports),
        leaf("قيمت تمام شده محصولات", QStringLiteral("محصول"), "tolid_cloth_product_list"),
        folder(QStringLiteral("پرسنل"), reports),
        leaf("گزارش دستمزد", QStringLiteral("پرسنل"), "tolid_cloth_person_list"),
        folder(QStringLiteral("برنامه توليد"), reports),
        leaf("گزارش كنترلي توليد", QStringLiteral("برنامه توليد"), "tolid_cloth_program_list"),
    };
    return nodes;
}

// Hanging a second opener on the same text replaces the first in place, so the leaf is never
// doubled and keeps its position among the extra leaves.
void hang_on_tree(const QString& leaf, std::function<void()> open, const QString& folder) {
    const QString text = leaf.trimmed();
    for (auto& [t, o] : openers())
        if (t == text) {
            o = {std::move(open), folder};
            return;
        }
    openers().emplace_back(text, hung_opener{std::move(open), folder});
}

void clear_tree_openers() { openers().clear(); }

tolid_report_kimbal::tolid_report_kimbal(std::function<bool(const QString&)> menu_enabled, QWidget* parent)
    : QWidget(parent), menu_enabled_(menu_enabled ? std::move(menu_enabled) : main_menu_enabled) {
    setObjectName(tree_form);
    setWindowTitle(tree_caption);
    setLayoutDirection(Qt::RightToLeft);
    // Closing deletes the widget, so it must be created with new and not used after it is closed.
    setAttribute(Qt::WA_DeleteOnClose);

    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setStyleSheet(QStringLiteral("QTreeView::item { height: 20px; }"));
    std::map<QString, QTreeWidgetItem*> folders;
    const auto add = [&](const QString& text, const QString& parent, bool is_folder) {
        QTreeWidgetItem* item = parent.isEmpty() ? new QTreeWidgetItem(TreeView1, {text})
                                                 : new QTreeWidgetItem(folders.at(parent), {text});
        // Only table folders are entered here, so a hung leaf cannot serve as the parent of
        // another.
        if (is_folder)
            folders[text] = item;
        return item;
    };
    for (const tree_node& n : tree_nodes())
        add(n.text, n.parent, n.form.isEmpty());
    // A leaf the table lacks goes last into its folder ("گزارشات" when the
    // folder is none of the tree's).
    for (const auto& [text, o] : openers())
        if (!node(text))
            add(text, folders.count(o.folder) ? o.folder : QStringLiteral("گزارشات"), false);
    // What cannot open yet is shown greyed.
    for (QTreeWidgetItemIterator it(TreeView1); *it; ++it)
        if ((*it)->childCount() == 0 && !available((*it)->text(0))) {
            (*it)->setForeground(0, Qt::gray);
            (*it)->setToolTip(0, not_available_notice.trimmed());
        }
    TreeView1->collapseAll();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(TreeView1);
    resize(231, 456);
    move(0, 0);

    connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n) { node_clicked(n); });
    // Enter on a node does what a click does.
    connect(TreeView1, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* n) { node_clicked(n); });
    ui::install_escape_close(this);
}

// Folders are found as well as leaves. The comparison is exact and does not trim, unlike
// available().
QTreeWidgetItem* tolid_report_kimbal::node(const QString& text) const {
    for (QTreeWidgetItemIterator it(TreeView1); *it; ++it)
        if ((*it)->text(0) == text)
            return *it;
    return nullptr;
}

// A hung opener is enough, even if the table's form is not registered. The gate is not looked at,
// so a leaf whose menu item is off is not greyed for that.
bool tolid_report_kimbal::available(const QString& leaf) const {
    const QString text = leaf.trimmed();
    if (opener_of(text))
        return true;
    const tree_node* n = table_node(text);
    return n && !n->form.isEmpty() && startup::is_registered(n->form);
}

void tolid_report_kimbal::node_clicked(QTreeWidgetItem* item) {
    if (!item || item->childCount() > 0)
        return;  // a folder changes nothing
    // Marking comes before the gate and the registration test, so a leaf that then opens nothing
    // is marked too.
    production_reports::mark_visited(item);
    const QString text = item->text(0).trimmed();
    const tree_node* n = table_node(text);
    // A gated leaf opens nothing, silently, while its menu item is off.
    if (n && !n->gate.isEmpty() && !menu_enabled_(n->gate))
        return;
    // The gate has been passed by now, so it also holds back a hung opener: with
    // menu_tolid_unfinal off, "غير قطعي نمودن" opens nothing whatever is hung on it. Past the
    // gate, the hung opener wins over the table's form. Database errors from either way of opening
    // are reported here; other exceptions pass through.
    try {
        if (const hung_opener* o = opener_of(text)) {
            o->open();
            return;
        }
        if (!n || n->form.isEmpty())
            return;
        if (!startup::is_registered(n->form)) {
            startup::show_notice(not_available_notice);
            return;
        }
        startup::show_form(n->form);
    } catch (const db::db_exception& e) {
        startup::report_error(e);
    }
}

}  // namespace garment
