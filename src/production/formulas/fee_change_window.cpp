/*
 * Builds a window with a grid of materials and a grid of products, and turns their rows into one
 * bulk fee change. The constructor wires the drop-down lists, grids and buttons; the first button
 * runs apply(), which reads both grids, has the rows checked, asks the user and only then calls
 * apply_fee_changes. A refusal, a declined question or a database error makes apply() return false
 * and leaves the window open with its rows.
 */
#include "production/formulas/fee_change_window.h"

#include "platform/db/connection.h"
#include "platform/ui/grid/item_grid.h"
#include "production/formulas/fee_change.h"
#include "production/formulas/form_parts.h"
#include "production/formulas/part_cells.h"
#include "production/formulas/record_form.h"
#include "startup/login_state.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace production {

namespace {

// Positions in an SSDBGrid1 row. They must follow the order of that grid's set_columns call,
// because apply() picks the cells by index.
enum material_column { c_part, c_part_name, c_add, c_quantity };

}  // namespace

fee_change_window::fee_change_window(db::connection* conn, browse::prompts ask, QWidget* parent)
    : QWidget(parent), conn_(conn), ask_(std::move(ask)) {
    setObjectName(QStringLiteral("tolid_product_fee"));
    setWindowTitle(QStringLiteral("تغيير في مواد اوليه & توليد"));
    setLayoutDirection(Qt::RightToLeft);
    auto* outer = new QVBoxLayout(this);
    // The part lists are read again each time a list opens.
    const auto parts = [this] {
        part_lists l;
        // The constructor's parameter hides the method, hence this->conn(): the bare name is a
        // pointer that may be null. When the read fails, run_reported deals with the error and `l`
        // stays as it was, so the list opens empty.
        browse::run_reported(ask_, [&] { l = read_part_lists(this->conn()); });
        sort_by_code(l.products);
        return l;
    };
    const part_drop_downs materials = make_part_drop_downs([parts] { return parts().materials; },
                                                           QStringLiteral("part"), QStringLiteral("part_name"));
    const part_drop_downs products = make_part_drop_downs([parts] { return parts().products; },
                                                          QStringLiteral("part"), QStringLiteral("part_name"));
    auto choices = std::make_shared<ui::drop_down>();
    choices->captions = {QStringLiteral("افزايش / كاهش")};
    // The rows offer the same constants that fee_change.h declares, so the text in the add cell
    // can be compared with them directly.
    choices->rows = [] { return std::vector<QStringList>{{fee_lower}, {fee_raise}, {fee_set}}; };
    choices->positioning = ui::list_position::prefix;
    SSDBGrid1 = framed_grid(this, outer, "SSDBGrid1", QStringLiteral("امكان كاهش و افزايش في مواد اوليه در ساختار محصول"));
    SSDBGrid1->set_columns({{QStringLiteral("part"), QStringLiteral("كد مواد اوليه"), 1500, 20, false, materials.code},
                            {QStringLiteral("part_name"), QStringLiteral("نام مواد اوليه"), 3000, 0, false, materials.name},
                            {QStringLiteral("add"), QStringLiteral("افزايش / كاهش"), 1500, 0, false, choices},
                            {QStringLiteral("quantity"), QStringLiteral("مبلغ"), 1500}});
    SSDBGrid2 = framed_grid(this, outer, "SSDBGrid2", QStringLiteral("ليست محصولات"));
    SSDBGrid2->set_columns({{QStringLiteral("part"), QStringLiteral("كد محصول"), 1500, 20, false, products.code},
                            {QStringLiteral("part_name"), QStringLiteral("نام محصول"), 3000, 0, false, products.name}});
    for (ui::item_grid* grid : {SSDBGrid1, SSDBGrid2})
        grid->set_notice([this](const QString& text) {
            if (ask_.notice)
                ask_.notice(text + QStringLiteral(" 1 "));
        });
    auto* buttons = new QHBoxLayout;
    outer->addLayout(buttons);
    Command1 = new QPushButton(QStringLiteral("تاييد"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("انصراف"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    connect(Command1, &QPushButton::clicked, this, [this] { apply(); });
    connect(Command2, &QPushButton::clicked, this, [this] { close_window(this); });

    // Both grids share the window's object name as key, and the numbers 1 and 2 keep their layouts
    // apart. The columns are already set at this point.
    ui::use_grid_layout_file(*SSDBGrid1, objectName(), 1);
    ui::use_grid_layout_file(*SSDBGrid2, objectName(), 2);
}

fee_change_window::~fee_change_window() = default;

// The shared connection is looked up at each call, so a window built without a connection does not
// touch it until a list opens or a change is applied.
db::connection& fee_change_window::conn() const { return conn_ ? *conn_ : db::shared(); }

bool fee_change_window::apply() {
    // Editing is ended in both grids before any row is read, so that a value still being typed
    // counts in the check and in the change.
    SSDBGrid1->finish_editing();
    SSDBGrid2->finish_editing();
    std::vector<fee_change_row> rows;
    // QStringList::value gives an empty string for a missing cell, so a short row reads as blank
    // fields and does not fail.
    for (const QStringList& r : SSDBGrid1->data_rows())
        rows.push_back({r.value(c_part), r.value(c_part_name), r.value(c_add), r.value(c_quantity)});
    if (const auto refusal = check_fee_changes(rows)) {
        if (ask_.notice)
            ask_.notice(refusal->notice);
        SSDBGrid1->setFocus();
        SSDBGrid1->setCurrentCell(refusal->line, c_add);
        return false;
    }
    // Without a question handler there is no consent, so nothing is changed.
    if (!ask_.ask || !ask_.ask(fee_change_question))
        return false;
    QStringList products;
    // Rows with a blank code are skipped. If no code is left, the list is empty, and for
    // apply_fee_changes that means every product formula of the company, not none.
    for (const QStringList& r : SSDBGrid2->data_rows())
        if (!r.value(0).trimmed().isEmpty())
            products << r.value(0).trimmed();
    const bool done = browse::run_reported(
        ask_, [&] { apply_fee_changes(conn(), rows, products, startup::login_state().active_company); });
    if (done && ask_.short_notice)
        ask_.short_notice(fee_change_done);
    return done;
}

}  // namespace production
