/*
 * Builds a small window around a worker grid and carries its rows to and from the database through
 * the functions of workers.h. The constructor lays out the grid and its two buttons, then calls
 * read_list, which keeps a stamp of the stored rows in stamp_ beside the rows it puts in the grid.
 * save sends the edited rows back with that stamp, so a list changed elsewhere in the meantime is
 * detected instead of overwritten. The window closes from Command1 only after save has returned
 * true.
 */
#include "garment/settings/tolid_cloth_person.h"

#include "garment/settings/workers.h"
#include "platform/db/connection.h"
#include "platform/ui/escape_close.h"
#include "platform/ui/grid/item_grid.h"
#include "production/formulas/record_form.h"
#include "startup/login_state.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace garment {

tolid_cloth_person::tolid_cloth_person(db::connection* conn, browse::prompts ask, QWidget* parent)
    : QWidget(parent), conn_(conn), ask_(std::move(ask)) {
    setObjectName(QStringLiteral("tolid_cloth_person"));
    setWindowTitle(QStringLiteral("نام پرسنل"));
    setLayoutDirection(Qt::RightToLeft);
    setAttribute(Qt::WA_DeleteOnClose);
    SSDBGrid1 = new ui::item_grid(this);
    SSDBGrid1->setObjectName(QStringLiteral("SSDBGrid1"));
    SSDBGrid1->set_columns({{QStringLiteral("person"), QStringLiteral("کد پرسنلي"), 1500, 20},
                            {QStringLiteral("name"), QStringLiteral("نام پرسنل"), 2000, 20},
                            {QStringLiteral("family"), QStringLiteral("نام خانوادگي"), 2500, 30}});
    SSDBGrid1->set_enter_rule(ui::enter_rule::as_tab);
    SSDBGrid1->set_notice([this](const QString& t) {
        if (ask_.notice)
            ask_.notice(t);
    });
    Command1 = production::picture_button(this, "Command1", 1);
    Command2 = production::picture_button(this, "Command2", 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSDBGrid1, 1);
    layout->addLayout(buttons);
    resize(460, 420);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const int zoom = startup::login_state().zoom_percent;
        // Needs the size set by resize just above. With 1920 available, a width of 460 and a zoom
        // of 100 this gives 730 - 230 = 500, at the top edge.
        move((screen->availableGeometry().width() - width()) / 2 - width() * zoom / 100 / 2, 0);
    }
    connect(Command1, &QPushButton::clicked, this, [this] {
        if (save())
            production::close_window(this);
    });
    connect(Command2, &QPushButton::clicked, this, [this] { production::close_window(this); });
    ui::install_escape_close(this);
    read_list();
}

void tolid_cloth_person::read_list() {
    browse::run_reported(ask_, [this] {
        const int company = startup::login_state().active_company;
        // The stamp has to come before the rows: a change landing between the two reads then
        // leaves an older stamp, and the next save reports it. In the other order the grid could
        // hold old rows under a fresh stamp and overwrite that change.
        stamp_ = db::record_stamp::of(this->conn().query_together(workers_stamp_reads(company)));
        SSDBGrid1->set_rows(read_workers(this->conn(), company));
    });
}

db::connection& tolid_cloth_person::conn() const { return conn_ ? *conn_ : db::shared(); }

bool tolid_cloth_person::save() {
    // A cell still being edited must be settled first, or data_rows could miss its text; when the
    // grid can't finish the edit, nothing is sent.
    if (!SSDBGrid1->finish_editing())
        return false;
    const std::vector<QStringList> rows = SSDBGrid1->data_rows();
    std::optional<QString> refused;
    db::stamp_check stored = db::stamp_check::same;
    const bool done = browse::run_reported(
        ask_, [&] { refused = save_workers(conn(), rows, startup::login_state().active_company, stamp_, stored); });
    if (!done)
        return false;
    // This test must precede the one on refused: for a changed list save_workers returns no
    // refusal, which would otherwise pass for a successful save.
    if (stored != db::stamp_check::same) {
        // Workers added, changed or removed elsewhere since the list was
        // read: nothing is written over them; the grid keeps what was typed
        // unless the user reads the list again.
        if (browse::reread_wanted(ask_, browse::changed_save_notice))
            read_list();
        return false;
    }
    if (refused) {
        if (ask_.notice)
            ask_.notice(*refused);
        SSDBGrid1->setFocus();
        return false;
    }
    return true;
}

}  // namespace garment
