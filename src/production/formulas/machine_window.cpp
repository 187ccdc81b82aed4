/*
 * Shows the machine card: an entry page with boxes and a product grid, and a second page listing
 * the company's machines. The window is the view of its machine_document, which calls gather() to
 * read the card and display(), clear() or begin_new() to fill it, while the browse controller
 * drives the document from the record buttons. The constructor makes the document and controller
 * first, then the widgets that use them, and loads data last. Two values without a box, tabag_ and
 * band_, travel through the window so that saving an existing machine does not lose them.
 */
#include "production/formulas/machine_window.h"

#include "platform/db/connection.h"
#include "platform/ui/escape_close.h"
#include "platform/ui/figure_box.h"
#include "platform/ui/grid/item_grid.h"
#include "platform/ui/key_filter.h"
#include "platform/db/decimal_text.h"
#include "production/formulas/part_cells.h"
#include "startup/login_state.h"
#include "startup/table_helpers.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace production {

namespace {

// Read from the login state at each call, so nothing here holds a company number of its own.
int company() { return startup::login_state().active_company; }

constexpr int attach_limit = 1000;

// The object name has to match the control name used in refusals, such as the "Mname" that
// chk_sanad() returns for a missing name.
QLineEdit* box(QWidget* parent, const char* name, int max_length) {
    auto* b = new QLineEdit(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setMaxLength(max_length);
    return b;
}

}  // namespace

machine_window::machine_window(db::connection* conn, browse::prompts ask, QWidget* parent)
    : QWidget(parent), conn_(conn), ask_(std::move(ask)) {
    setObjectName(QStringLiteral("tolid_machine"));
    setWindowTitle(QStringLiteral("تعريف دستگاههاي توليدكننده & توليد"));
    setLayoutDirection(Qt::RightToLeft);
    // The constructor's parameter conn hides the method of the same name, hence this->conn(),
    // which falls back to the shared connection. The document only stores the view reference here,
    // so it does not matter that the boxes do not exist yet.
    document_ = std::make_unique<machine_document>(this->conn(), static_cast<machine_view&>(*this));
    controller_ = std::make_unique<browse::browse_controller>(
        *document_, browse::record_navigator(this->conn(), machine_order(company())), ask_);
    // Needs controller_ in place, because the record buttons are built on it, and has to come
    // before the loading below, which fills the grids and boxes.
    build();
    ui::install_escape_close(this);
    browse::run_reported(ask_, [this] {
        // The stamp is taken before the products are read: a change to the part master between the
        // two then shows up as a different stamp and causes a new read, instead of going
        // unnoticed.
        parts_stamp_ = startup::table_change_time(this->conn(), QStringLiteral("stock_part"), company());
        products_ = machine_products(this->conn(), company());
        refresh_list();
        controller_->open(controller_->navigator().last());
    });
    record.apply_rights();
}

machine_window::~machine_window() = default;

db::connection& machine_window::conn() const { return conn_ ? *conn_ : db::shared(); }

void machine_window::build() {
    auto* outer = new QVBoxLayout(this);
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    outer->addWidget(SSTab1);
    auto* entry = new QWidget(SSTab1);
    auto* el = new QVBoxLayout(entry);
    auto* form = new QFormLayout;
    el->addLayout(form);
    mserial = box(entry, "mserial", 10);
    mserial->setReadOnly(true);
    mserial->setAlignment(Qt::AlignCenter);
    Mname = box(entry, "Mname", 50);
    MNUMBER = box(entry, "MNUMBER", 50);
    mlatin = box(entry, "mlatin", 50);
    mlatin->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);  // Latin text, on the left of the screen
    mnafar = box(entry, "mnafar", 50);
    mtolid = box(entry, "mtolid", 11);
    mtamam = box(entry, "mtamam", 11);
    mamval = box(entry, "mamval", 20);
    mmoney = box(entry, "mmoney", 11);
    mmoney->setToolTip(QStringLiteral("هزينه توقف دقيقه"));
    // The number boxes show their plain digits while they are edited, and the
    // grouped number once left.
    for (QLineEdit* b : {mtolid, mtamam, mmoney}) {
        // These three boxes hold up to nine digits, and 123,456,789 with its separators takes
        // exactly 11 characters, which is where the two length limits below come from.
        ui::install_number_keys(b);
        ui::align_figures(b, [](QLineEdit* box, bool focused) {
            // The value is read before the limit changes, because setMaxLength(9) would cut
            // 123,456,789 down to 123,456,7. On leaving, the limit goes back to 11 before the
            // grouped text is set, so the separators fit.
            const db::decimal value = db::read_decimal(box->text());
            box->setMaxLength(focused ? 9 : 11);
            box->setText(db::formatted_text(value, focused ? QStringLiteral("######") : QStringLiteral("###,###")));
        });
    }
    mattach = new QPlainTextEdit(entry);
    mattach->setObjectName(QStringLiteral("mattach"));
    mattach->setToolTip(QStringLiteral("ملاحظات"));
    // QPlainTextEdit has no length limit of its own, so longer text is cut here, 1200 characters
    // to the first 1000. setPlainText() fires this signal again, but the second pass finds the
    // text within the limit and stops.
    connect(mattach, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = mattach->toPlainText();
        if (t.size() > attach_limit)
            mattach->setPlainText(t.left(attach_limit));
    });
    const std::pair<QString, QWidget*> rows[] = {
        {QStringLiteral("كد دستگاه"), mserial},     {QStringLiteral("نام دستگاه"), Mname},
        {QStringLiteral("شماره سريال"), MNUMBER},   {QStringLiteral("نام لاتين"), mlatin},
        {QStringLiteral("نام مسئول"), mnafar},      {QStringLiteral("حد ميزان توليد"), mtolid},
        {QStringLiteral("قيمت تمام شده"), mtamam}, {QStringLiteral("كد اموال"), mamval},
        {QStringLiteral("هزينه توقف"), mmoney},     {QStringLiteral("ملاحظات"), mattach}};
    for (const auto& [label, w] : rows)
        form->addRow(label, w);

    SSDBGrid1 = new ui::item_grid(entry);
    SSDBGrid1->setObjectName(QStringLiteral("SSDBGrid1"));
    // The products with a formula at the opening; once the part master has
    // changed, the active products.
    const part_drop_downs products = make_part_drop_downs(
        [this] {
            browse::run_reported(ask_, [this] {
                // The stamp is compared each time the drop-down asks for its products, so the part
                // lists are read again only after stock_part has changed; otherwise the list
                // already held is returned.
                const QString stamp = startup::table_change_time(conn(), QStringLiteral("stock_part"), company());
                if (stamp != parts_stamp_) {
                    parts_stamp_ = stamp;
                    products_ = read_part_lists(conn()).products;
                    sort_by_code(products_);
                }
            });
            return products_;
        },
        QStringLiteral("part"), QStringLiteral("part_name"));
    // gather() and show_boxes() go by this column order: code, name, quantity. The code and name
    // columns share one product list.
    SSDBGrid1->set_columns({{QStringLiteral("part"), QStringLiteral("کد محصول"), 1500, 20, false, products.code},
                            {QStringLiteral("part_name"), QStringLiteral("نام محصول"), 3000, 0, false, products.name},
                            {QStringLiteral("quantity"), QStringLiteral("تعداد"), 1200}});
    SSDBGrid1->set_notice([this](const QString& text) {
        if (ask_.notice)
            ask_.notice(text);
    });
    el->addWidget(SSDBGrid1);

    auto* buttons_row = new QHBoxLayout;
    el->addLayout(buttons_row);
    record.build(entry, buttons_row, *controller_);
    SSTab1->addTab(entry, QStringLiteral("ورود اطلاعات"));

    SSDBGrid2 = new ui::item_grid(SSTab1);
    SSDBGrid2->setObjectName(QStringLiteral("SSDBGrid2"));
    // Name comes before number here, while machine_list() returns the number first; refresh_list()
    // swaps them.
    SSDBGrid2->set_columns({{QStringLiteral("name"), QStringLiteral("نام دستگاه"), 3000},
                            {QStringLiteral("serial"), QStringLiteral("دستگاه"), 1000}});
    SSDBGrid2->set_allow_add(false);
    SSDBGrid2->set_allow_delete(false);
    SSDBGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SSDBGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    SSTab1->addTab(SSDBGrid2, QStringLiteral("ليست دستگاه ها"));
    // The shown key and the refresh are passed as functions, so they are evaluated when the page
    // handler calls them, not when the signal is connected.
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int index) {
        list_page_.tab_changed(index, SSTab1, SSDBGrid2, *controller_, [this] { return document_->shown_key(); },
                               [this] { refresh_list(); }, ask_);
    });
    // Both grids use the window's object name, so the numbers 1 and 2 are what keep their layouts
    // apart. The name must already be set, as the constructor does before build().
    ui::use_grid_layout_file(*SSDBGrid1, objectName(), 1);
    ui::use_grid_layout_file(*SSDBGrid2, objectName(), 2);
}

void machine_window::refresh_list() {
    SSDBGrid2->clear_rows();
    for (const QVariantList& r : machine_list(conn(), company()).rows())
        SSDBGrid2->append_row({r.value(1).toString().trimmed(), r.value(0).toString().trimmed()});
}

// A cell still being edited is committed first, or its typed text would be missing from the lines.
// Texts are returned as they stand, with trimming and parsing left to the document; a figure may
// therefore arrive grouped or as plain digits, depending on whether its box has the focus.
machine_screen machine_window::gather() const {
    SSDBGrid1->finish_editing();
    machine_screen m;
    m.serial = mserial->text();
    m.name = Mname->text();
    m.number = MNUMBER->text();
    m.latin = mlatin->text();
    m.nafar = mnafar->text();
    m.tolid = mtolid->text();
    m.tamam = mtamam->text();
    m.money = mmoney->text();
    m.amval = mamval->text();
    m.attach = mattach->toPlainText();
    m.tabag = tabag_;
    m.band = band_;
    for (const QStringList& r : SSDBGrid1->data_rows())
        m.lines.push_back({r.value(0), r.value(1), r.value(2)});
    return m;
}

// Replaces everything on the card, the two boxless values and the grid lines included, so an empty
// machine_screen wipes it completely and nothing of the previous machine reaches the next save.
void machine_window::show_boxes(const machine_screen& m) {
    mserial->setText(m.serial);
    Mname->setText(m.name);
    MNUMBER->setText(m.number);
    mlatin->setText(m.latin);
    mnafar->setText(m.nafar);
    mtolid->setText(m.tolid);
    mtamam->setText(m.tamam);
    mmoney->setText(m.money);
    mamval->setText(m.amval);
    mattach->setPlainText(m.attach);
    tabag_ = m.tabag;
    band_ = m.band;
    SSDBGrid1->clear_rows();
    for (const machine_line& l : m.lines)
        SSDBGrid1->append_row({l.part, l.part_name, l.quantity});
}

void machine_window::set_boxes_enabled(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{Mname, MNUMBER, mlatin, mnafar, mtolid, mtamam, mamval, mmoney, mattach})
        w->setEnabled(on);
    // Enabling the number box does not make it editable, since build() sets it read-only.
    mserial->setEnabled(on);
}

void machine_window::display(const machine_screen& m) {
    show_boxes(m);
    set_boxes_enabled(true);
}

// The state for no record: the boxes are emptied and locked until display() or begin_new() opens
// them again.
void machine_window::clear() {
    show_boxes({});
    set_boxes_enabled(false);
}

// The number box is disabled after set_boxes_enabled(true), which would otherwise switch it back
// on. The entry page is brought forward before the focus is set, so that the cursor lands in a
// visible box even when the list page was open.
void machine_window::begin_new() {
    show_boxes({});
    set_boxes_enabled(true);
    // The save gives the number.
    mserial->setEnabled(false);
    SSTab1->setCurrentIndex(0);
    MNUMBER->setFocus();
}

void machine_window::focus(const QString& control) { browse::focus_on_entry_page(this, SSTab1, control); }

}  // namespace production
