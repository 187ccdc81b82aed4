/*
 * Fills one grid per tab with a company's account-finding rows and writes each tab back on its
 * own. The constructor loads the shared account lists first, because the cell drop-downs read
 * them, then builds the pages and last of all reads the rows. A save goes the other way: it ends
 * the open cell edit, collects the grid's rows and hands them over under the purpose worked out
 * from the tab number. Reading and saving both run inside browse::run_reported and use the company
 * active at that moment.
 */
#include "production/settings/tolid_finding.h"

#include "platform/db/connection.h"
#include "platform/ui/activation.h"
#include "platform/ui/escape_close.h"
#include "platform/ui/grid/item_grid.h"
#include "platform/ui/zoom.h"
#include "production/costing/setup_texts.h"
#include "startup/forms/main_form.h"
#include "startup/login_state.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace production {

namespace {

// The position is the tab index and so, through purpose_of, the stored purpose: moving a caption
// would put it over another purpose's grid.
const std::array<QString, tolid_finding::tab_count> tab_captions = {
    QStringLiteral("مواد"),  QStringLiteral("عملياتي"), QStringLiteral("سربار"),   QStringLiteral("مالي و اداري"),
    QStringLiteral("استهلاك"), QStringLiteral("ساير "),  QStringLiteral("جذب نشده")};

constexpr int code_column = 0;
constexpr int name_column = 1;
// The grids of the first four tabs take Enter as Tab; the unabsorbed costs'
// names come from the code alone.
constexpr int enter_as_tab_tabs = 4;
constexpr int unabsorbed_tab = 6;

QString grid_name(int tab) {
    return tab == 0 ? QStringLiteral("ssdbgrid1") : QStringLiteral("SSDBGrid%1").arg(tab + 1);
}

}  // namespace

tolid_finding::tolid_finding(db::connection* conn, browse::prompts ask, QWidget* parent)
    : QWidget(parent), conn_(conn), ask_(std::move(ask)) {
    setObjectName(QStringLiteral("tolid_finding"));
    setWindowTitle(texts::finding_caption);
    setLayoutDirection(Qt::RightToLeft);
    auto* top = new QVBoxLayout(this);
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    top->addWidget(SSTab1);
    // A failed read leaves lists_ null; the window still opens, with grids that have no
    // drop-downs.
    browse::run_reported(ask_, [this] { lists_ = std::make_unique<account_lists>(this->conn()); });
    const auto notice = [this](const QString& text) {
        if (ask_.notice)
            ask_.notice(text);
    };
    for (int tab = 0; tab < tab_count; ++tab) {
        auto* page = new QWidget;
        auto* layout = new QVBoxLayout(page);
        auto* grid = new ui::item_grid(page);
        grid->setObjectName(grid_name(tab));
        grid->set_columns({{QStringLiteral("moein"), texts::account_code, 1800, 20},
                           {QStringLiteral("name"), texts::account_name, 4200}});
        grid->set_enter_rule(tab < enter_as_tab_tabs ? ui::enter_rule::as_tab : ui::enter_rule::discard);
        if (lists_) {
            grid->setItemDelegateForColumn(
                code_column, new account_dropdown(grid, lookup_field::code, *lists_, code_column, name_column, notice));
            if (tab != unabsorbed_tab)
                grid->setItemDelegateForColumn(
                    name_column, new account_dropdown(grid, lookup_field::name, *lists_, code_column, name_column, notice));
        }
        // The tab number tells the grids' layouts apart, since they share the window's object
        // name.
        ui::use_grid_layout_file(*grid, objectName(), tab + 1);
        layout->addWidget(grid);
        auto* buttons = new QHBoxLayout;
        oks[tab] = new QPushButton(page);
        oks[tab]->setObjectName(QStringLiteral("ok%1").arg(tab + 1));
        oks[tab]->setIcon(startup::data_form().ok.picture(1));
        cancels[tab] = new QPushButton(page);
        cancels[tab]->setObjectName(QStringLiteral("ansaraf%1").arg(tab + 1));
        cancels[tab]->setIcon(startup::data_form().ok.picture(2));
        buttons->addWidget(oks[tab]);
        buttons->addWidget(cancels[tab]);
        buttons->addStretch();
        layout->addLayout(buttons);
        // tab is captured by value, as the loop variable is gone by the time the button is
        // clicked.
        connect(oks[tab], &QPushButton::clicked, this, [this, tab] { save(tab); });
        connect(cancels[tab], &QPushButton::clicked, this, [this] { ui::escape_closes_form(this, Qt::Key_Escape); });
        grids[tab] = grid;
        SSTab1->addTab(page, tab_captions[tab]);
    }
    ui::install_escape_close(this);
    resize(640, 420);
    ui::place_form(this, startup::login_state().zoom_percent, 0);
    load();
    apply_rights();
    ui::on_activation(this, [this] { apply_rights(); });
}

// The account cells' drop-downs read the lists: an editor still open goes
// before them.
tolid_finding::~tolid_finding() { ui::close_cell_editors(*this); }

void tolid_finding::load() {
    browse::run_reported(ask_, [this] {
        // The read comes before the first clear_rows, so a database error here leaves the grids as
        // they were.
        const auto all = load_finding(conn(), startup::login_state().active_company);
        for (int tab = 0; tab < tab_count; ++tab) {
            grids[tab]->clear_rows();
            for (const finding_row& r : all.at(purpose_of(tab)))
                grids[tab]->append_row({r.code, r.name});
        }
    });
}

std::vector<finding_row> tolid_finding::grid_rows(int tab) const {
    std::vector<finding_row> rows;
    for (const QStringList& r : grids[tab]->data_rows())
        rows.push_back({r.value(code_column), r.value(name_column)});
    return rows;
}

void tolid_finding::save(int tab) {
    if (!startup::login_state().right_tolid_updateable)
        return;
    // Text still in an open cell editor must reach the grid first, or grid_rows would collect the
    // cell's old value.
    grids[tab]->finish_editing();
    const std::vector<finding_row> rows = grid_rows(tab);
    // The rows stay in the grid when the write fails, so the user can try again; the notice
    // follows a completed save only.
    if (!browse::run_reported(ask_, [&] { save_finding(conn(), startup::login_state().active_company, purpose_of(tab), rows); }))
        return;
    if (ask_.short_notice)
        ask_.short_notice(texts::finding_saved);
}

// The OK buttons alone follow the right, which is read again at each activation; the cancel
// buttons stay enabled.
void tolid_finding::apply_rights() {
    for (QPushButton* ok : oks)
        ok->setEnabled(startup::login_state().right_tolid_updateable);
}

// Without a connection given at construction the window uses the shared one, looked up anew on
// each call.
db::connection& tolid_finding::conn() const { return conn_ ? *conn_ : db::shared(); }

}  // namespace production
