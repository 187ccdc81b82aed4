#include "base_data/centers/center_rename_code.h"

#include "base_data/centers/center_texts_more.h"
#include "base_data/centers/center_usage.h"
#include "main_window/lookup_lists.h"
#include "platform/db/connection.h"
#include "startup/forms/show_form.h"
#include "platform/ui/zoom.h"
#include "startup/login_state.h"
#include "platform/text/text_input.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/data_combo.h"

#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace centers {
namespace {

int company() { return startup::login_state().active_company; }

// The new code box pads itself when the focus leaves it.
class code_box : public QLineEdit {
public:
    code_box(center_rename_code& form, QWidget* parent) : QLineEdit(parent), form_(form) {}

protected:
    void focusOutEvent(QFocusEvent* event) override {
        QLineEdit::focusOutEvent(event);
        form_.pad_code();
    }

private:
    center_rename_code& form_;
};

bool digit_key(QChar c) { return c.isDigit() || c == QChar(8); }

}  // namespace

center_rename_code::center_rename_code(db::connection* conn, browse::prompts ask, QWidget* parent)
    : QDialog(parent), conn_(conn), ask_(std::move(ask)) {
    setObjectName(QStringLiteral("center_rename_code"));
    setWindowTitle(rename_caption);
    setLayoutDirection(Qt::RightToLeft);
    auto* g = new QGridLayout(this);
    int row = 0;
    center_list = new ui::data_combo(QStringLiteral("center_list"), {rename_code_box, rename_name_box}, 1, this);
    center_list->set_source([this] {
        std::vector<QStringList> rows;
        const db::row_set& list = main_window::current_list(this->conn(), QStringLiteral("list_center"));
        for (const QVariantList& r : list.rows())
            rows.push_back({r.value(1).toString().trimmed(), r.value(0).toString().trimmed()});
        return rows;
    });
    center_list->notice = [this](const QString& t) { if (ask_.notice) ask_.notice(t); };
    connect(center_list, qOverload<int>(&QComboBox::activated), this, [this](int r) { picked(r); });
    g->addWidget(new QLabel(rename_old_name_label, this), row, 0);
    g->addWidget(center_list, row++, 1);
    center_old = new QLineEdit(this);
    center_old->setObjectName(QStringLiteral("center_old"));
    center_old->setReadOnly(true);
    center_old->setMaxLength(50);
    g->addWidget(new QLabel(rename_old_code_label, this), row, 0);
    g->addWidget(center_old, row++, 1);
    code_center = new QCheckBox(rename_code_box, this);
    code_center->setObjectName(QStringLiteral("code_center"));
    name_center = new QCheckBox(rename_name_box, this);
    name_center->setObjectName(QStringLiteral("name_center"));
    g->addWidget(code_center, row, 0);
    g->addWidget(name_center, row++, 1);
    connect(code_center, &QCheckBox::clicked, this, [this] { name_center->setChecked(!code_center->isChecked()); });
    connect(name_center, &QCheckBox::clicked, this, [this] { code_center->setChecked(!name_center->isChecked()); });
    mcenter = new code_box(*this, this);
    mcenter->setObjectName(QStringLiteral("mcenter"));
    mcenter->setMaxLength(3);
    ui::install_key_filter(mcenter, &digit_key);
    g->addWidget(new QLabel(rename_new_code_label, this), row, 0);
    g->addWidget(mcenter, row++, 1);
    connect(center_old, &QLineEdit::textChanged, this, [this](const QString& t) {
        mcenter->setMaxLength(qMax(1, t.trimmed().size()));
    });
    mname = new QLineEdit(this);
    mname->setObjectName(QStringLiteral("mname"));
    mname->setMaxLength(30);
    g->addWidget(new QLabel(rename_new_name_label, this), row, 0);
    g->addWidget(mname, row++, 1);
    with_final = new QCheckBox(rename_with_final, this);
    with_final->setObjectName(QStringLiteral("with_final"));
    g->addWidget(with_final, row++, 0, 1, 2);
    label_mess = new QLabel(rename_mess_1 + QLatin1Char('\n') + rename_mess_2, this);
    label_mess->setObjectName(QStringLiteral("label_mess"));
    label_mess->setAutoFillBackground(true);
    g->addWidget(label_mess, row++, 0, 1, 2);
    Label6 = new QLabel(rename_label6, this);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->setWordWrap(true);
    Label6->setAutoFillBackground(true);
    g->addWidget(Label6, row++, 0, 1, 2);
    Command1 = new QPushButton(this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    Command2 = new QPushButton(this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    help = new QPushButton(this);
    help->setObjectName(QStringLiteral("help"));
    help->setToolTip(rename_help_tip);
    help->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    for (QPushButton* b : {Command1, Command2, help})
        b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    buttons->addWidget(help);
    g->addLayout(buttons, row++, 0, 1, 2);
    connect(Command1, &QPushButton::clicked, this, [this] { confirm(); });
    connect(Command2, &QPushButton::clicked, this, [this] { reject(); });
    connect(help, &QPushButton::clicked, this, [] {
        startup::help_caption() = rename_caption;
        startup::help_form_name() = QStringLiteral("center_rename_code");
        startup::show_form(QStringLiteral("help_system"));
    });

    with_final->setChecked(false);
    code_center->setChecked(true);
    name_center->setChecked(false);
    resize(460, 360);
    ui::place_form(this, startup::login_state().zoom_percent, -1);
}

db::connection& center_rename_code::conn() const { return conn_ ? *conn_ : db::shared(); }

bool center_rename_code::event(QEvent* e) {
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

void center_rename_code::picked(int row) {
    old_code_ = center_list->cell(row, 0);
    old_name_ = center_list->cell(row, 1);
    center_old->setText(old_code_);
    mname->clear();
    mcenter->clear();
}

bool center_rename_code::pick(const QString& code) {
    center_list->refill();
    for (int r = 0; r < center_list->row_count(); ++r)
        if (center_list->cell(r, 0) == code.trimmed()) {
            center_list->set_value(center_list->cell(r, 1));
            picked(r);
            return true;
        }
    return false;
}

void center_rename_code::pad_code() {
    // Padded to the picked centre's code, so a five-digit company gets five.
    const int width = qMax(3, center_old->text().trimmed().size());
    mcenter->setMaxLength(qMax(width, mcenter->text().size()));
    mcenter->setText(text_input::zero_pad(mcenter->text().trimmed(), width));
}

bool center_rename_code::chk_exist() {
    if (auto notice = center_in_final_document(conn(), old_code_, company())) {
        if (ask_.notice)
            ask_.notice(*notice);
        return true;
    }
    return false;
}

void center_rename_code::confirm() {
    if (mcenter->hasFocus() || !mcenter->text().isEmpty())
        pad_code();
    rename_request r;
    r.old_code = center_list->currentText().trimmed().isEmpty() ? QString() : old_code_;
    r.old_name = center_list->currentText().trimmed().isEmpty() ? QString() : old_name_;
    r.code_change = code_center->isChecked();
    r.new_code = mcenter->text();
    r.new_name = mname->text();
    try {
        if (auto refusal = check_rename(conn(), r, company())) {
            if (ask_.notice)
                ask_.notice(refusal->notice);
            if (auto* w = findChild<QWidget*>(refusal->focus))
                w->setFocus();
            return;
        }
        if (!with_final->isChecked() && chk_exist())
            return;
        if (!ask_.ask || !ask_.ask(rename_question_first + QStringLiteral("\r\r") + rename_question_last))
            return;
        apply_rename(conn(), r, company());
    } catch (const db::db_exception& e) {
        if (ask_.error)
            ask_.error(e.error());
        return;
    }
    if (ask_.short_notice)
        ask_.short_notice(rename_done);
}

}  // namespace centers
