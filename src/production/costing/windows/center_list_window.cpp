#include "production/costing/windows/center_list_window.h"

#include "platform/db/connection.h"
#include "platform/ui/escape_close.h"
#include "platform/ui/grid/item_grid.h"
#include "platform/ui/zoom.h"
#include "production/formulas/part_cells.h"
#include "production/formulas/record_form.h"
#include "startup/forms/main_form.h"
#include "startup/login_state.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

namespace production {

namespace {

int company() { return startup::login_state().active_company; }

enum column { c_code, c_name };

}  // namespace

center_list_window::center_list_window(const center_list_design& design, db::connection* conn, browse::prompts ask,
                                       QWidget* parent)
    : QWidget(parent), design_(design), conn_(conn), ask_(std::move(ask)) {
    setObjectName(design_.form);
    setWindowTitle(design_.caption);
    setLayoutDirection(Qt::RightToLeft);
    // Every opening starts afresh from the stored list.
    setAttribute(Qt::WA_DeleteOnClose);
    build();
    ui::install_escape_close(this);
    resize(480, 420);
    ui::place_form(this, startup::login_state().zoom_percent, 0);
    load();
}

db::connection& center_list_window::conn() const { return conn_ ? *conn_ : db::shared(); }

void center_list_window::build() {
    auto* outer = new QVBoxLayout(this);
    SSDBGrid1 = new ui::item_grid(this);
    SSDBGrid1->setObjectName(QStringLiteral("SSDBGrid1"));
    // The cached centre list, brought up to date whenever the centres have
    // changed since it was read, by code.
    auto centres = std::make_shared<ui::drop_down>();
    centres->captions = {QStringLiteral("كد"), QStringLiteral("نام مركز")};
    centres->shown = c_code;
    centres->rows = [this] {
        pick_list list;
        browse::run_reported(ask_, [&] {
            list = cached_pick_list(conn(), QStringLiteral("list_center"), QStringLiteral("center_code"),
                                    QStringLiteral("center_name"));
        });
        return list.drop_down_rows();
    };
    centres->fills = {{1, QStringLiteral("center_name")}};
    centres->positioning = ui::list_position::contains;
    centres->unknown = ui::drop_down::unknown_entry::emptied;
    // Code and name both in view: the list is as wide as its two columns.
    centres->widen = true;
    SSDBGrid1->set_columns({{QStringLiteral("center"), QStringLiteral("كد مركز"), 1500, 5, false, centres},
                            {QStringLiteral("center_name"), QStringLiteral("نام مركز"), 3500, 0, false, nullptr,
                             false, true},
                            // A column of the design nothing fills.
                            {QStringLiteral("level_hasab"), {}, 1000, 0, false, nullptr, true, true}});
    SSDBGrid1->set_enter_rule(ui::enter_rule::as_tab);
    SSDBGrid1->set_reports_position(true);
    SSDBGrid1->horizontalHeader()->setStretchLastSection(true);
    SSDBGrid1->set_notice([this](const QString& text) {
        if (ask_.notice)
            ask_.notice(text);
    });
    outer->addWidget(SSDBGrid1);

    auto* buttons = new QHBoxLayout;
    ok = picture_button(this, "ok", 1);
    anseraf = picture_button(this, "anseraf", 2);
    insert_row = new QPushButton(this);
    insert_row->setObjectName(QStringLiteral("insert_row"));
    insert_row->setToolTip(QStringLiteral("درج رديف"));
    insert_row->setIcon(startup::data_form().ImageList1.picture(5));
    del_row = new QPushButton(this);
    del_row->setObjectName(QStringLiteral("del_row"));
    del_row->setToolTip(QStringLiteral("حذف رديف"));
    del_row->setIcon(startup::data_form().ImageList1.picture(4));
    for (QPushButton* b : {ok, anseraf, insert_row, del_row}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    outer->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, [this] { save(); });
    connect(anseraf, &QPushButton::clicked, this, [this] { close_window(this); });
    connect(insert_row, &QPushButton::clicked, this, [this] { insert_at_current(); });
    connect(del_row, &QPushButton::clicked, this, [this] { delete_chosen(); });
}

void center_list_window::load() {
    ui::use_grid_layout_file(*SSDBGrid1, objectName(), 1);
    browse::run_reported(ask_, [this] {
        std::vector<QStringList> rows;
        for (const center_row& r : read_center_list(conn(), design_.kind, company()))
            rows.push_back({r.code, r.name, QString()});
        SSDBGrid1->set_rows(rows);
    });
    SSDBGrid1->setCurrentCell(0, c_code);
}

std::vector<center_row> center_list_window::grid_rows() const {
    std::vector<center_row> rows;
    for (const QStringList& r : SSDBGrid1->data_rows())
        rows.push_back({r.value(c_code), r.value(c_name)});
    return rows;
}

bool center_list_window::save() {
    if (SSDBGrid1->refusal_pending() || !SSDBGrid1->finish_editing())
        return false;
    const std::vector<center_row> rows = grid_rows();
    if (const std::optional<QString> refusal = center_list_refusal(rows)) {
        if (ask_.notice)
            ask_.notice(*refusal);
        return false;
    }
    if (!browse::run_reported(ask_, [&] { write_center_list(conn(), design_.kind, company(), rows); }))
        return false;
    if (ask_.short_notice)
        ask_.short_notice(browse::saved_notice);
    return true;
}

void center_list_window::insert_at_current() {
    SSDBGrid1->finish_editing();
    const int current = SSDBGrid1->currentRow();
    const int at = current < 0 ? SSDBGrid1->data_row_count() : std::min(current, SSDBGrid1->data_row_count());
    SSDBGrid1->insert_empty_row(at);
    SSDBGrid1->setCurrentCell(at, c_code);
    SSDBGrid1->setFocus();
}

void center_list_window::delete_chosen() {
    SSDBGrid1->finish_editing();
    const std::vector<int> rows = SSDBGrid1->chosen_rows();
    if (rows.empty() || !ask_.ask || !ask_.ask(center_rows_delete_question))
        return;
    SSDBGrid1->delete_rows(rows);
}

}  // namespace production
