/*
 * Shows the stage times and material shares of one product at a time and writes them back. The
 * constructor loads stages and products once; after that, selecting a product only rewrites the
 * time and material cells of the fixed stage rows. Position ties the parts together: a grid row,
 * its entry in stages_ and its entry in the list of cells share one index, both in showing and in
 * saving. Database work runs inside run_reported with the window's prompts.
 */
#include "production/formulas/stage_time_window.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/ui/activation.h"
#include "platform/ui/escape_close.h"
#include "platform/ui/grid/item_grid.h"
#include "platform/db/decimal_text.h"
#include "production/formulas/record_form.h"
#include "production/formulas/stage_times.h"
#include "startup/forms/show_form.h"
#include "startup/login_state.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace production {

namespace {

int company() { return startup::login_state().active_company; }

const QString totals_pattern = QStringLiteral("###,##0.0#");
// These are the column positions of SSDBGrid2 and must follow the order given to its set_columns
// call.
enum stage_column { c_name, c_time, c_mavad };

QLineEdit* total_box(QWidget* parent, const char* name) {
    auto* b = new QLineEdit(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setReadOnly(true);
    return b;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(text);
    return b;
}

}  // namespace

tolid_product_period::tolid_product_period(db::connection* conn, browse::prompts ask, QWidget* parent)
    : QWidget(parent), conn_(conn), ask_(std::move(ask)) {
    setObjectName(QStringLiteral("tolid_product_period"));
    setWindowTitle(QStringLiteral("ثبت زمان سنجي و مواد بري مراحل توليد & توليد "));
    setLayoutDirection(Qt::RightToLeft);
    // Closing destroys the window, so it must be created with new, and a pointer to it is no
    // longer valid after the close.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* g = new QGridLayout(this);
    SSDBGrid1 = new ui::item_grid(this);
    SSDBGrid1->setObjectName(QStringLiteral("SSDBGrid1"));
    SSDBGrid1->set_columns({{QStringLiteral("number"), QStringLiteral("كد محصول"), 1500, 0, false, {}, false, true},
                            {QStringLiteral("name"), QStringLiteral("نام محصول"), 3000, 0, false, {}, false, true},
                            {QStringLiteral("unit"), QStringLiteral("واحد"), 900, 0, false, {}, false, true}});
    SSDBGrid2 = new ui::item_grid(this);
    SSDBGrid2->setObjectName(QStringLiteral("SSDBGrid2"));
    SSDBGrid2->set_columns({{QStringLiteral("name"), QStringLiteral("نام مرحله"), 2500, 0, false, {}, false, true},
                            {QStringLiteral("time"), QStringLiteral("زمان"), 1200, 12},
                            {QStringLiteral("mavad"), QStringLiteral("مواد"), 1200, 12}});
    // Adding and deleting are off in both grids. For the stages this keeps one row per stage,
    // which save relies on when it pairs rows with stages by position.
    for (ui::item_grid* grid : {SSDBGrid1, SSDBGrid2}) {
        grid->set_allow_add(false);
        grid->set_allow_delete(false);
        grid->set_reports_position(true);
    }
    SSDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SSDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    SSDBGrid2->set_enter_rule(ui::enter_rule::as_tab);
    g->addWidget(SSDBGrid1, 0, 0, 2, 1);
    g->addWidget(SSDBGrid2, 0, 1, 1, 2);

    auto* totals = new QHBoxLayout;
    sum_period = total_box(this, "sum_period");
    sum_mavad = total_box(this, "sum_mavad");
    mavad_s = total_box(this, "mavad_s");
    totals->addWidget(sum_period);
    totals->addWidget(sum_mavad);
    totals->addWidget(new QLabel(QStringLiteral("مواد استاندارد"), this));
    totals->addWidget(mavad_s);
    g->addLayout(totals, 1, 1, 1, 2);

    auto* buttons = new QHBoxLayout;
    Command1 = button(this, "Command1", QStringLiteral("ذخيره"));
    Command2 = button(this, "Command2", QStringLiteral("خروج"));
    m_product = button(this, "m_product", QStringLiteral("اطلاعات محصول"));
    for (QPushButton* b : {Command1, Command2, m_product})
        buttons->addWidget(b);
    buttons->addStretch();
    g->addLayout(buttons, 2, 0, 1, 3);

    connect(Command1, &QPushButton::clicked, this, [this] { save(); });
    connect(Command2, &QPushButton::clicked, this, [this] { close_window(this); });
    connect(m_product, &QPushButton::clicked, this, [this] { open_formula(); });
    // Every change of the product row, the first one of a single-row grid
    // included, shows that product's stages.
    connect(SSDBGrid1, &ui::item_grid::currentCellChanged, this, [this](int row, int, int previous, int) {
        // The signal also comes when only the column changes. Reading the same product again would
        // overwrite times that were typed but not yet saved, so those moves are ignored. The first
        // selection goes from row -1 to row 0 and passes the test.
        if (row != previous)
            show_product();
    });
    ui::install_escape_close(this);

    browse::run_reported(ask_, [this] {
        ui::use_grid_layout_file(*SSDBGrid1, objectName(), 1);
        ui::use_grid_layout_file(*SSDBGrid2, objectName(), 2);
        // The stage rows must exist before a product is selected, because show_product fills rows
        // but never adds any.
        stages_ = production_stages(this->conn(), company());
        for (const QString& s : stages_)
            SSDBGrid2->append_row({s, QString(), QString()});
        products_ = timed_products(this->conn(), company());
        for (const QVariantList& r : products_.rows())
            SSDBGrid1->append_row({r.value(0).toString().trimmed(), r.value(1).toString().trimmed(),
                                   r.value(2).toString().trimmed()});
        // Selecting the first cell raises the row change connected above, which shows the product.
        // An empty grid raises none, so the blank state is shown directly.
        if (SSDBGrid1->data_row_count() > 0)
            SSDBGrid1->setCurrentCell(0, 0);
        else
            show_product();
    });
    apply_rights();
    ui::on_activation(this, [this] { apply_rights(); });
}

// A null conn_ stands for the shared connection, which is looked up at each call and not stored.
db::connection& tolid_product_period::conn() const { return conn_ ? *conn_ : db::shared(); }

// Gives an empty string when no row is current (-1) or the current row lies past the data rows;
// the callers take that as no product selected.
QString tolid_product_period::current_part() const {
    const int row = SSDBGrid1->currentRow();
    if (row < 0 || row >= SSDBGrid1->data_row_count())
        return {};
    return SSDBGrid1->cell(row, 0).trimmed();
}

void tolid_product_period::show_product() {
    const QString part = current_part();
    browse::run_reported(ask_, [&] {
        shown_stage_times shown;
        // Without a product, one blank entry per stage is still needed: the loop below then clears
        // every stage row, where an empty list would leave the previous product's times standing.
        if (part.isEmpty())
            shown.cells.resize(static_cast<std::size_t>(stages_.size()));
        else
            shown = read_stage_times(conn(), part, stages_, company());
        SSDBGrid2->setUpdatesEnabled(false);
        // Bounded by both the grid and the result, so neither is read past its end if their
        // lengths differ. Painting is held back meanwhile, and the grid repaints once for all
        // rows.
        for (int s = 0; s < SSDBGrid2->data_row_count() && s < int(shown.cells.size()); ++s) {
            SSDBGrid2->set_cell(s, c_time, shown.cells[static_cast<std::size_t>(s)].time);
            SSDBGrid2->set_cell(s, c_mavad, shown.cells[static_cast<std::size_t>(s)].mavad);
        }
        SSDBGrid2->setUpdatesEnabled(true);
        sum_period->setText(db::formatted_text(shown.sum_period, totals_pattern));
        sum_mavad->setText(db::formatted_text(shown.sum_mavad, totals_pattern));
        mavad_s->setText(db::plain_text(shown.mavad_s));
    });
}

void tolid_product_period::save() {
    // With no product there is nothing to save.
    const QString part = current_part();
    // save() is public and can be called without a click, so the update right is tested again here
    // through the button's enabled state.
    if (part.isEmpty() || !Command1->isEnabled())
        return;
    // A value still in an open cell editor has to be taken into the grid first, or data_rows()
    // below would miss the last entry typed.
    SSDBGrid2->finish_editing();
    std::vector<stage_cells> cells;
    // Row order is kept, so cells[2] holds the time and material of stages_[2]. The texts are
    // passed on as typed, without conversion here.
    for (const QStringList& r : SSDBGrid2->data_rows())
        cells.push_back({r.value(c_time), r.value(c_mavad)});
    // The notice appears only when the save succeeded and the prompts supply one; short_notice may
    // be empty, and calling an empty function would throw.
    if (browse::run_reported(ask_, [&] { save_stage_times(conn(), part, stages_, cells, company()); }) &&
        ask_.short_notice)
        ask_.short_notice(browse::saved_notice);
}

void tolid_product_period::open_formula() {
    const QString part = current_part();
    if (part.isEmpty())
        return;
    browse::run_reported(ask_, [&] {
        // The serial is left in the shared to_show() state before the form is opened. If the
        // lookup throws, show_form is not reached.
        startup::to_show().product_to_show = product_formula_serial(conn(), part, company());
        startup::show_form(QStringLiteral("tolid_product"));
    });
}

// Reads the login state anew, at the end of construction and at each activation, so a changed
// right takes effect when the user returns to the window.
void tolid_product_period::apply_rights() {
    // A save is held to the production update right, like every production save.
    Command1->setEnabled(startup::login_state().right_tolid_updateable);
}

}  // namespace production
