/*
 * One dialog that either finalises or un-finalises the formulas of the active company, depending
 * on the kind given to the constructor. The kind decides the name, the texts, the extra note and
 * the help button; the confirm button calls run(), which asks, does the work and reports. Both
 * directions share run(), and its result decides whether the dialog may close.
 */
#include "production/formulas/formula_final.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/ui/busy.h"
#include "platform/ui/escape_close.h"
#include "production/formulas/formula_record.h"
#include "production/formulas/formula_texts.h"
#include "startup/forms/show_form.h"
#include "production/formulas/record_form.h"
#include "startup/login_state.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace production {

formula_lock_window::formula_lock_window(kind k, db::connection* conn, browse::prompts ask, QWidget* parent)
    : QDialog(parent), kind_(k), conn_(conn), ask_(std::move(ask)) {
    // Each kind has its own object name, so code that finds windows by name sees two different
    // ones.
    const bool lock = k == finalise;
    setObjectName(lock ? QStringLiteral("TOLID_product_final") : QStringLiteral("tolid_product_unfinal"));
    setWindowTitle(lock ? QStringLiteral("فرم قطعي نمودن محصولات & توليد ")
                        : QStringLiteral(" فرم غير قطعي نمودن محصولات & توليد "));
    setLayoutDirection(Qt::RightToLeft);
    auto* l = new QVBoxLayout(this);
    auto* panel = new QLabel(lock ? QStringLiteral("كليه اطلاعات محصولات قطعي ميگردند")
                                  : QStringLiteral("كليه اطلاعات محصولات غير قطعي ميگردند"),
                             this);
    panel->setObjectName(QStringLiteral("SSDBCommand1"));
    l->addWidget(panel);
    // Only un-finalising carries this note, which tells the user that sheets finally locked are
    // left out.
    if (!lock) {
        auto* note = new QLabel(QStringLiteral("توجه داشته باشيد فقط برگه هايي كه قطعي نهايي نشده اند غير قطعي ميگردند"), this);
        note->setObjectName(QStringLiteral("Text5"));
        l->addWidget(note);
    }
    auto* row = new QHBoxLayout;
    l->addLayout(row);
    ok = new QPushButton(QStringLiteral("تاييد"), this);
    ok->setObjectName(QStringLiteral("ok"));
    anseraf = new QPushButton(QStringLiteral("انصراف"), this);
    anseraf->setObjectName(QStringLiteral("anseraf"));
    row->addWidget(ok);
    row->addWidget(anseraf);
    if (lock) {
        help = new QPushButton(QStringLiteral("راهنماي نرم افزار"), this);
        help->setObjectName(QStringLiteral("help"));
        help->setToolTip(QStringLiteral("راهنماي نرم افزار"));
        row->addWidget(help);
        connect(help, &QPushButton::clicked, this, [] {
            // Both help texts are shared state and must be set before show_form opens the help
            // window.
            startup::help_caption() = QStringLiteral(" فرم قطعي نمودن محصولات & توليد ");
            startup::help_form_name() = QStringLiteral("tolid_product_final");
            startup::show_form(QStringLiteral("help_system"));
        });
    }
    // run() comes first in the test, so both kinds do their work. A false result, from a declined
    // question or a database error, keeps the dialog open for another try.
    connect(ok, &QPushButton::clicked, this, [this] {
        // Finalising closes the dialog; un-finalising stays open.
        if (run() && kind_ == finalise)
            accept();
    });
    connect(anseraf, &QPushButton::clicked, this, [this] { close_window(this); });
    ui::install_escape_close(this);
}

// True only when the change went through without a database error. A missing question handler
// counts as a refusal, while missing error and notice handlers are just skipped.
bool formula_lock_window::run() {
    const bool lock = kind_ == finalise;
    if (!ask_.ask || !ask_.ask(lock ? texts::finalise_question : texts::unfinalise_question))
        return false;
    // The connection is chosen only after the user agrees, so a dialog that is cancelled never
    // asks for the shared one.
    db::connection& conn = conn_ ? *conn_ : db::shared();
    const auto& state = startup::login_state();
    try {
        // Its scope is the try block, so it has already ended when the error or the closing notice
        // is shown, whether the work succeeded or threw.
        ui::busy_spell busy;
        if (lock)
            finalise_formulas(conn, state.active_company, state.active_user_name);
        else
            unfinalise_formulas(conn, state.active_company);
    } catch (const db::db_exception& e) {
        if (ask_.error)
            ask_.error(e.error());
        return false;
    }
    if (ask_.short_notice)
        ask_.short_notice(lock ? texts::finalised : texts::unfinalised);
    return true;
}

}  // namespace production
