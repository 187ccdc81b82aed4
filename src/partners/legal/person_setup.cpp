/*
 * Builds the partner settings window on top of a shared base window and adds a one-digit code
 * width box and two transfer buttons. show_again loads the stored width into both the box and
 * loaded_width_, which is the value lock_width falls back to. Leaving the box runs lock_width
 * through the event filter, and store runs it again before it writes. The width therefore has to
 * be loaded before either of them can restore it. The tool buttons open other windows by their
 * registered form names and are disabled when no such form is registered.
 */
#include "partners/legal/person_setup.h"

#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/ui/key_filter.h"
#include "startup/forms/show_form.h"
#include "startup/login_state.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace partners {

namespace {

const QString setup_caption = QStringLiteral("تنظيمات اشخاص تجاري");
const QString width_caption = QStringLiteral("طول رشته سريال اشخاص");
const QString rename_caption = QStringLiteral("تغيير كد و نام اشخاص تجاري");
const QString import_caption = QStringLiteral("دريافت اطلاعات اشخاص");
const QString export_caption = QStringLiteral("انتقال اطلاعات اشخاص");
const QString active_caption = QStringLiteral("اشخاص غير فعال از ليست انتخاب در کليه اسناد حذف گردند");
const QString width_note = QStringLiteral(
    "در صورتي كه قبلا شخص تجاري تعريف شده باشد تغيير در طول رشته سريال انجام نميگيرد و مقادير قبلي جايگزين ميگردد");
const QString saved_notice = QStringLiteral(" ذخيره شد ");

}  // namespace

// The size test comes before front(), so an empty text never reaches it. digitValue reads the
// digits of other scripts as well: " 7 " gives 7 and "۵" gives 5, while "12" gives 0 because it is
// longer than one character.
int typed_code_width(const QString& text) {
    const QString t = text.trimmed();
    return t.size() == 1 && t.front().isDigit() ? t.front().digitValue() : 0;
}

// The captions and form names go to the base window, which provides the frame, the grid and the
// shared controls that the body below extends. They are positional, so their order has to match
// the base's settings structure.
person_setup::person_setup(db::connection* conn, browse::prompts ask, QWidget* parent)
    : inactive_setting_window({QStringLiteral("file_setup"), setup_caption, active_caption, rename_caption,
                               QStringLiteral("file_unreal_rename_code"), saved_notice},
                              conn, ask, parent) {
    auto* widthRow = new QHBoxLayout;
    mserial_width = new QLineEdit(rename_frame());
    mserial_width->setObjectName(QStringLiteral("mserial_width"));
    mserial_width->setMaxLength(1);
    ui::install_number_keys(mserial_width);
    // Without this filter the box's FocusOut would not reach eventFilter, and a changed width
    // would stay on screen until the save.
    mserial_width->installEventFilter(this);
    auto* label = new QLabel(width_caption, rename_frame());
    label->setBuddy(mserial_width);
    widthRow->addWidget(label);
    widthRow->addWidget(mserial_width);
    // The cast is unchecked and relies on the rename frame having a vertical box layout. Position
    // 0 puts the width above what the base has already placed there.
    static_cast<QVBoxLayout*>(rename_frame()->layout())->insertLayout(0, widthRow);

    auto* transfer = new QGroupBox(this);
    transfer->setObjectName(QStringLiteral("SSFrame3"));
    auto* t = new QHBoxLayout(transfer);
    SSCommand11 = new QPushButton(import_caption, transfer);
    SSCommand11->setObjectName(QStringLiteral("SSCommand11"));
    SSCommand10 = new QPushButton(export_caption, transfer);
    SSCommand10->setObjectName(QStringLiteral("SSCommand10"));
    t->addWidget(SSCommand11);
    t->addWidget(SSCommand10);
    grid()->addWidget(transfer, tools_row, 0, 1, 2);
    Label9 = new QLabel(width_note, this);
    Label9->setObjectName(QStringLiteral("Label9"));
    Label9->setWordWrap(true);
    grid()->addWidget(Label9, note_row, 0, 1, 2);

    // Each call links one pair, so the calls have to follow the chain from start to end for Tab to
    // visit the controls in this order.
    setTabOrder(anseraf, mserial_width);
    setTabOrder(mserial_width, SSCommand1);
    setTabOrder(SSCommand1, SSCommand11);
    setTabOrder(SSCommand11, SSCommand10);
    setTabOrder(SSCommand10, mactive);
    connect(SSCommand11, &QPushButton::clicked, this, [] { startup::show_form(QStringLiteral("file_person_import")); });
    connect(SSCommand10, &QPushButton::clicked, this, [] { startup::show_form(QStringLiteral("file_person_export")); });
    // A tool not in this build has no window to show.
    for (auto [button, form] : {std::pair{SSCommand1, "file_unreal_rename_code"},
                                std::pair{SSCommand11, "file_person_import"},
                                std::pair{SSCommand10, "file_person_export"}})
        button->setEnabled(startup::is_registered(QString::fromLatin1(form)));

    // The kit has made the company's row; read its width.
    try {
        // Called here because a virtual call made while the base is being constructed cannot reach
        // this class's override.
        show_again(this->conn(), startup::login_state().active_company);
    } catch (const db::db_exception&) {
        // already reported by the kit's load
    }
}

void person_setup::show_again(db::connection& conn, int company) {
    // A null width or a missing row becomes an empty text, which is then also what lock_width
    // restores.
    loaded_width_ = conn.scalar(QStringLiteral("SELECT serial_width FROM file_setup WHERE company = ?") + conn.sql().top(1),
                                {company})
                        .toString();
    mserial_width->setText(loaded_width_);
}

bool person_setup::eventFilter(QObject* watched, QEvent* event) {
    // The event is only observed, not consumed: the base filter below still gets it and decides
    // the result.
    if (watched == mserial_width && event->type() == QEvent::FocusOut)
        lock_width();
    return inactive_setting_window::eventFilter(watched, event);
}

void person_setup::lock_width() {
    // An unchanged width needs no query, so merely tabbing through the box costs nothing.
    if (mserial_width->text() == loaded_width_)
        return;
    try {
        // One row is enough to answer the question, hence the limit. With a loaded width of 5,
        // typing 6 stays 6 for a company without partners and returns to 5 for one that has any.
        const bool has_partner =
            this->conn()
                .query(QStringLiteral("SELECT serial FROM file_person WHERE company = ?") + this->conn().sql().top(1),
                       {startup::login_state().active_company})
                .record_count() > 0;
        if (has_partner)
            mserial_width->setText(loaded_width_);
    } catch (const db::db_exception&) {
        // Unsure whether partners exist: keep the width that is safe.
        mserial_width->setText(loaded_width_);
    }
}

void person_setup::store(db::connection& conn, int company) {
    // A save can start while the box still has the focus, and a partner may have been added since
    // it was left, so the lock is applied again right before the write.
    lock_width();
    // The update changes an existing row and creates none, so the company's row must already be
    // there.
    conn.exec(QStringLiteral("UPDATE file_setup SET serial_width = ?, active = ? WHERE company = ?"),
              {typed_code_width(mserial_width->text()), mactive->isChecked() ? 1 : 0, company});
}

}  // namespace partners
