#include "partners/projects/project_rename_code.h"

#include "main_window/lookup_lists.h"
#include "partners/projects/project_logic.h"
#include "partners/projects/project_texts.h"
#include "platform/db/connection.h"
#include "platform/text/text_input.h"
#include "platform/ui/data_combo.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/zoom.h"
#include "startup/forms/show_form.h"
#include "startup/login_state.h"

#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace projects {
namespace {

int company() { return startup::login_state().active_company; }

// The new code box pads itself when the focus leaves it.
class code_box : public QLineEdit {
public:
    code_box(project_rename_code& form, QWidget* parent) : QLineEdit(parent), form_(form) {}

protected:
    void focusOutEvent(QFocusEvent* event) override {
        QLineEdit::focusOutEvent(event);
        form_.pad_code();
    }

private:
    project_rename_code& form_;
};

bool digit_key(QChar c) { return c.isDigit() || c == QChar(8) || c == QLatin1Char(',') || c == QLatin1Char('.'); }

}  // namespace

project_rename_code::project_rename_code(db::connection* conn, browse::prompts ask, QWidget* parent)
    : QDialog(parent), conn_(conn), ask_(std::move(ask)) {
    setObjectName(QStringLiteral("projeh_rename_code"));
    setWindowTitle(rename_caption);
    setLayoutDirection(Qt::RightToLeft);
    auto* g = new QGridLayout(this);
    int row = 0;
    code_projeh = new QCheckBox(rename_code_box, this);
    code_projeh->setObjectName(QStringLiteral("code_projeh"));
    name_projeh = new QCheckBox(rename_name_box, this);
    name_projeh->setObjectName(QStringLiteral("name_projeh"));
    g->addWidget(code_projeh, row, 0);
    g->addWidget(name_projeh, row++, 1);
    connect(code_projeh, &QCheckBox::clicked, this, [this] { name_projeh->setChecked(!code_projeh->isChecked()); });
    connect(name_projeh, &QCheckBox::clicked, this, [this] { code_projeh->setChecked(!name_projeh->isChecked()); });
    projeh_list = new ui::data_combo(QStringLiteral("projeh_list"), {rename_code_box, rename_name_box}, 1, this);
    // The list is read again before each drop-down, so it shows the projects
    // as they are now.
    projeh_list->set_source([this] {
        std::vector<QStringList> rows;
        const db::row_set& list = main_window::current_list(this->conn(), QStringLiteral("list_projeh"));
        for (const QVariantList& r : list.rows())
            rows.push_back({r.value(1).toString().trimmed(), r.value(0).toString().trimmed()});
        return rows;
    });
    projeh_list->notice = [this](const QString& t) { if (ask_.notice) ask_.notice(t); };
    connect(projeh_list, qOverload<int>(&QComboBox::activated), this, [this](int r) { picked(r); });
    g->addWidget(new QLabel(rename_old_name_label, this), row, 0);
    g->addWidget(projeh_list, row++, 1);
    projeh_old = new QLineEdit(this);
    projeh_old->setObjectName(QStringLiteral("projeh_old"));
    projeh_old->setReadOnly(true);
    g->addWidget(new QLabel(rename_old_code_label, this), row, 0);
    g->addWidget(projeh_old, row++, 1);
    mprojeh = new code_box(*this, this);
    mprojeh->setObjectName(QStringLiteral("mprojeh"));
    mprojeh->setMaxLength(5);
    ui::install_key_filter(mprojeh, &digit_key);
    g->addWidget(new QLabel(rename_new_code_label, this), row, 0);
    g->addWidget(mprojeh, row++, 1);
    connect(projeh_old, &QLineEdit::textChanged, this, [this](const QString& t) {
        mprojeh->setMaxLength(qMax(1, t.trimmed().size()));
    });
    mname = new QLineEdit(this);
    mname->setObjectName(QStringLiteral("mname"));
    mname->setMaxLength(30);
    mname->setAlignment(Qt::AlignRight);
    g->addWidget(new QLabel(rename_new_name_label, this), row, 0);
    g->addWidget(mname, row++, 1);
    label_mess = new QLabel(rename_mess_1 + QLatin1Char('\n') + rename_mess_2, this);
    label_mess->setObjectName(QStringLiteral("label_mess"));
    label_mess->setAutoFillBackground(true);
    g->addWidget(label_mess, row++, 0, 1, 2);
    Label6 = new QLabel(rename_label6, this);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->setWordWrap(true);
    Label6->setAutoFillBackground(true);
    g->addWidget(Label6, row++, 0, 1, 2);
    with_final = new QCheckBox(rename_with_final, this);
    with_final->setObjectName(QStringLiteral("with_final"));
    help = new QPushButton(this);
    help->setObjectName(QStringLiteral("help"));
    help->setToolTip(rename_help_tip);
    help->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    g->addWidget(with_final, row, 0);
    g->addWidget(help, row++, 1);
    Command1 = new QPushButton(this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    Command2 = new QPushButton(this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    for (QPushButton* b : {Command1, Command2, help})
        b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    g->addLayout(buttons, row++, 0, 1, 2);
    connect(Command1, &QPushButton::clicked, this, [this] { confirm(); });
    connect(Command2, &QPushButton::clicked, this, [this] { reject(); });
    connect(help, &QPushButton::clicked, this, [] {
        startup::help_caption() = rename_caption;
        startup::help_form_name() = QStringLiteral("projeh_rename_code");
        startup::show_form(QStringLiteral("help_system"));
    });

    with_final->setChecked(false);
    code_projeh->setChecked(true);
    name_projeh->setChecked(false);
    resize(460, 360);
    ui::place_form(this, startup::login_state().zoom_percent, -1);
}

db::connection& project_rename_code::conn() const { return conn_ ? *conn_ : db::shared(); }

bool project_rename_code::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate || e->type() == QEvent::Show) {
        QPalette p = label_mess->palette();
        p.setColor(QPalette::Window, QColor(255, 224, 192));
        label_mess->setPalette(p);
        p = Label6->palette();
        p.setColor(QPalette::Window, QColor(255, 255, 192));
        Label6->setPalette(p);
    }
    return QDialog::event(e);
}

void project_rename_code::picked(int row) {
    old_code_ = projeh_list->cell(row, 0);
    old_name_ = projeh_list->cell(row, 1);
    projeh_old->setText(old_code_);
    mname->clear();
    mprojeh->clear();
}

bool project_rename_code::pick(const QString& code) {
    projeh_list->refill();
    for (int r = 0; r < projeh_list->row_count(); ++r)
        if (projeh_list->cell(r, 0) == code.trimmed()) {
            projeh_list->set_value(projeh_list->cell(r, 1));
            picked(r);
            return true;
        }
    return false;
}

void project_rename_code::pad_code() {
    // Padded as the card pads: to the company's width, so that a widened
    // company's codes are found.
    int width = 3;
    try {
        width = base_data::code_width(conn(), project_codes(), company());
    } catch (const db::db_exception& e) {
        if (ask_.error)
            ask_.error(e.error());
    }
    mprojeh->setMaxLength(qMax(width, mprojeh->text().size()));
    mprojeh->setText(text_input::zero_pad(mprojeh->text().trimmed(), width));
}

bool project_rename_code::chk_exist() {
    if (auto notice = project_in_final_document(conn(), old_code_, company())) {
        if (ask_.notice)
            ask_.notice(*notice);
        return true;
    }
    return false;
}

void project_rename_code::confirm() {
    if (mprojeh->hasFocus() || !mprojeh->text().isEmpty())
        pad_code();
    rename_request r;
    const bool none = projeh_list->currentText().trimmed().isEmpty();
    r.old_code = none ? QString() : old_code_;
    r.old_name = none ? QString() : old_name_;
    r.code_change = code_projeh->isChecked();
    r.new_code = mprojeh->text();
    r.new_name = mname->text();
    auto refuse = [this](const rename_refusal& refusal) {
        if (ask_.notice)
            ask_.notice(refusal.notice);
        if (auto* w = findChild<QWidget*>(refusal.focus))
            w->setFocus();
    };
    try {
        if (auto refusal = check_rename(conn(), r, company()))
            return refuse(*refusal);
        if (!with_final->isChecked() && chk_exist())
            return;
        if (!ask_.ask || !ask_.ask(rename_question_first + QStringLiteral("\r\r") + rename_question_last))
            return;
        if (auto refusal = apply_rename(conn(), r, company()))
            return refuse(*refusal);
    } catch (const db::db_exception& e) {
        if (ask_.error)
            ask_.error(e.error());
        return;
    }
    if (ask_.short_notice)
        ask_.short_notice(rename_done);
}

}  // namespace projects
