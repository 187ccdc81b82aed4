/*
 * Builds and runs a dialog that changes the code or the name of one record of a coded master. A
 * design supplies the control names, texts, record source, code width and final-document check, so
 * one class can serve different masters. Picking a row remembers its code and name and clears the
 * new entries, and leaving the new code box pads its text. OK pads again if needed, gathers the
 * screen into a request, has it checked, asks the user and only then applies it.
 */
#include "base_data/code_rename_dialog.h"

#include "base_data/coded_texts.h"
#include "main_window/lookup_lists.h"
#include "platform/db/connection.h"
#include "platform/text/text_input.h"
#include "platform/ui/data_combo.h"
#include "platform/ui/key_filter.h"
#include "platform/pictures/pictures.h"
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

namespace base_data {
namespace {

// Read at each call, so a check and the change after it use the company active at that moment.
int company() { return startup::login_state().active_company; }

// The new code box pads itself when the focus leaves it.
class code_box : public QLineEdit {
public:
    code_box(code_rename_dialog& form, QWidget* parent) : QLineEdit(parent), form_(form) {}

protected:
    // The base class finishes its own focus handling first; only then does the form rewrite the
    // text and the length limit.
    void focusOutEvent(QFocusEvent* event) override {
        QLineEdit::focusOutEvent(event);
        form_.pad_code();
    }

private:
    code_rename_dialog& form_;
};

// Digits and backspace; "," and "." pass as the shared digit filter lets them.
bool digit_key(QChar c) { return c.isDigit() || c == QChar(8) || c == QLatin1Char(',') || c == QLatin1Char('.'); }

}  // namespace

// Leaves code_width and final_use unset. The caller has to supply them before the dialog uses
// them, because pad_code() and chk_exist() call them without testing for an empty function.
code_rename_design coded_rename_design(const code_rename_kind& kind, const QString& master, const QString& main_list,
                                       const QString& caption, const QString& code_box, const QString& name_box,
                                       const QString& old_name_label) {
    using namespace coded_texts;
    code_rename_design d;
    // Only the address is kept, so the kind must outlive the design and each dialog made from it.
    d.kind = &kind;
    d.form_name = master + QStringLiteral("_rename_code");
    d.caption = caption;
    d.list_name = master + QStringLiteral("_list");
    d.old_code_name = master + QStringLiteral("_old");
    d.code_mode_name = QStringLiteral("code_") + master;
    d.name_mode_name = QStringLiteral("name_") + master;
    // Filled by position, in the order the members of texts are declared. They are all strings, so
    // two swapped entries would still compile and show up only as wrong captions.
    d.text = {code_box,          name_box,        old_name_label,        rename_old_code_label,
              rename_new_code_label, rename_new_name_label, rename_mess_1,  rename_mess_2,
              rename_label6,     rename_with_final, rename_help_tip,       rename_question_first,
              rename_question_last,  rename_done};
    // The list name is captured by value because the function is called long after this one has
    // returned.
    d.rows = [main_list](db::connection& conn) { return main_window::codes_and_names(conn, main_list); };
    return d;
}

code_rename_dialog::code_rename_dialog(code_rename_design design, db::connection* conn, browse::prompts ask,
                                       QWidget* parent)
    : QDialog(parent), design_(std::move(design)), conn_(conn), ask_(std::move(ask)) {
    // The constructor's arguments have been moved from by now, so the rest reads the members. The
    // kind is dereferenced at once and must not be null.
    const code_rename_design::texts& t = design_.text;
    const code_rename_kind& k = *design_.kind;
    setObjectName(design_.form_name);
    setWindowTitle(design_.caption);
    setLayoutDirection(Qt::RightToLeft);
    auto* g = new QGridLayout(this);
    int row = 0;
    code_mode = new QCheckBox(t.code_box, this);
    code_mode->setObjectName(design_.code_mode_name);
    name_mode = new QCheckBox(t.name_box, this);
    name_mode->setObjectName(design_.name_mode_name);
    g->addWidget(code_mode, row, 0);
    g->addWidget(name_mode, row++, 1);
    // Exactly one of the two modes is ticked at any time.
    connect(code_mode, &QCheckBox::clicked, this, [this] { name_mode->setChecked(!code_mode->isChecked()); });
    connect(name_mode, &QCheckBox::clicked, this, [this] { code_mode->setChecked(!name_mode->isChecked()); });
    list = new ui::data_combo(design_.list_name,
                              design_.list_captions.isEmpty() ? QStringList{t.code_box, t.name_box}
                                                              : design_.list_captions,
                              1, this);
    // The constructor's parameter hides the method conn(), hence this->. Going through the method
    // also covers a null connection.
    list->set_source([this] { return design_.rows(this->conn()); });
    list->notice = [this](const QString& text) { if (ask_.notice) ask_.notice(text); };
    connect(list, qOverload<int>(&QComboBox::activated), this, [this](int r) { picked(r); });
    g->addWidget(new QLabel(t.old_name_label, this), row, 0);
    g->addWidget(list, row++, 1);
    old_code = new QLineEdit(this);
    old_code->setObjectName(design_.old_code_name);
    old_code->setReadOnly(true);
    old_code->setMaxLength(50);
    g->addWidget(new QLabel(t.old_code_label, this), row, 0);
    g->addWidget(old_code, row++, 1);
    new_code = new code_box(*this, this);
    // The kind supplies this name and that of the name box below. confirm() looks up a refusal's
    // focus control by object name, so the names must agree with those the refusals carry.
    new_code->setObjectName(k.code_focus);
    new_code->setMaxLength(5);
    ui::install_key_filter(new_code, &digit_key);
    g->addWidget(new QLabel(t.new_code_label, this), row, 0);
    g->addWidget(new_code, row++, 1);
    // The new code may be as long as the picked one: "012" allows three characters, "00012" five.
    // The minimum of 1 keeps the box usable when the old code is blank, as a limit of 0 would
    // block typing.
    if (!design_.width_at_load)
        connect(old_code, &QLineEdit::textChanged, this, [this](const QString& text) {
            new_code->setMaxLength(qMax(1, text.trimmed().size()));
        });
    mname = new QLineEdit(this);
    mname->setObjectName(k.name_focus);
    mname->setMaxLength(30);
    mname->setAlignment(Qt::AlignRight);
    g->addWidget(new QLabel(t.new_name_label, this), row, 0);
    g->addWidget(mname, row++, 1);
    // Without a family caption mfamily stays null, and picked() and confirm() test for that before
    // using it.
    if (!design_.family_label.isEmpty()) {
        mfamily = new QLineEdit(this);
        mfamily->setObjectName(QStringLiteral("mfamily"));
        mfamily->setMaxLength(100);
        mfamily->setAlignment(Qt::AlignRight);
        family_caption = new QLabel(design_.family_label, this);
        family_caption->setObjectName(QStringLiteral("Label5"));
        family_caption->setBuddy(mfamily);
        g->addWidget(family_caption, row, 0);
        g->addWidget(mfamily, row++, 1);
    }
    label_mess = new QLabel(t.mess_1 + QLatin1Char('\n') + t.mess_2, this);
    label_mess->setObjectName(QStringLiteral("label_mess"));
    // A label does not paint its own background by default; without this the colour set in event()
    // would not show.
    label_mess->setAutoFillBackground(true);
    g->addWidget(label_mess, row++, 0, 1, 2);
    Label6 = new QLabel(t.label6, this);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->setWordWrap(true);
    Label6->setAutoFillBackground(true);
    g->addWidget(Label6, row++, 0, 1, 2);
    with_final = new QCheckBox(t.with_final, this);
    with_final->setObjectName(QStringLiteral("with_final"));
    help = new QPushButton(this);
    help->setObjectName(QStringLiteral("help"));
    help->setToolTip(t.help_tip);
    help->setIcon(ui::meaning_icon("help"));
    // When the design does not offer the choice, the box is hidden but still exists and stays
    // unticked, so the user cannot skip the final-document check.
    with_final->setVisible(design_.offers_with_final);
    g->addWidget(with_final, row, 0);
    g->addWidget(help, row++, 1);
    Command1 = new QPushButton(this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setIcon(ui::meaning_icon("ok"));
    Command2 = new QPushButton(this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setIcon(ui::meaning_icon("close"));
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter in a text box would
    // then press one of them.
    for (QPushButton* b : {Command1, Command2, help})
        b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    g->addLayout(buttons, row++, 0, 1, 2);
    connect(Command1, &QPushButton::clicked, this, [this] { confirm(); });
    connect(Command2, &QPushButton::clicked, this, [this] { reject(); });
    connect(help, &QPushButton::clicked, this, [this] {
        startup::help_caption() = design_.caption;
        startup::help_form_name() = design_.form_name;
        startup::show_form(QStringLiteral("help_system"));
    });

    with_final->setChecked(false);
    code_mode->setChecked(true);
    name_mode->setChecked(false);
    // No record is picked yet, so the width is asked for with an empty code. If the query fails,
    // the error is reported and the limit of 5 set above stays.
    if (design_.width_at_load) {
        try {
            new_code->setMaxLength(qMax(1, design_.code_width(this->conn(), QString())));
        } catch (const db::db_exception& e) {
            if (ask_.error)
                ask_.error(e.error());
        }
    }
    resize(460, 360);
    ui::place_form(this, startup::login_state().zoom_percent, -1);
}

db::connection& code_rename_dialog::conn() const { return conn_ ? *conn_ : db::shared(); }

// Sets the two label colours again at each show and activation, then lets QDialog handle the event
// as usual.
bool code_rename_dialog::event(QEvent* e) {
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

// Cells 0 and 1 hold code and name. Both are remembered apart from the controls, since confirm()
// and chk_exist() work from these copies. Setting the old code may change the new code's length
// limit, and the new entries are emptied so that nothing typed for another record is carried over.
void code_rename_dialog::picked(int row) {
    old_code_ = list->cell(row, 0);
    old_name_ = list->cell(row, 1);
    old_code->setText(old_code_);
    mname->clear();
    new_code->clear();
    if (!mfamily)
        return;
    // A person has a first name beside the family name; an organisation's
    // one name is longer.
    first_names_ = list->cell(row, 2) == QLatin1String("1");
    mfamily->clear();
    // A record without a first name hides the family box and its caption, and gets 40 characters
    // for its one name instead of 20.
    mfamily->setVisible(first_names_);
    family_caption->setVisible(first_names_);
    mname->setMaxLength(first_names_ ? 20 : 40);
    mfamily->setMaxLength(40);
}

// Reads the list afresh and takes the first row whose code equals the trimmed argument. False
// means no row matched, and the earlier pick then stays in force.
bool code_rename_dialog::pick(const QString& code) {
    list->refill();
    for (int r = 0; r < list->row_count(); ++r)
        if (list->cell(r, 0) == code.trimmed()) {
            list->set_value(list->cell(r, 1));
            // Called directly because a combo box emits activated for a user's choice, not for a
            // value set by code.
            picked(r);
            return true;
        }
    return false;
}

void code_rename_dialog::pad_code() {
    // The fallback if the width query fails: the error is shown and padding goes on with three
    // digits.
    int width = 3;
    try {
        width = design_.code_width(conn(), old_code->text().trimmed());
    } catch (const db::db_exception& e) {
        if (ask_.error)
            ask_.error(e.error());
    }
    // The limit is raised before the text is set, because a line edit cuts text to its limit. With
    // a width of 5 and "7" typed under a limit of 3, the limit becomes 5 and "00007" fits.
    new_code->setMaxLength(qMax(width, new_code->text().size()));
    new_code->setText(text_input::zero_pad(new_code->text().trimmed(), width));
}

bool code_rename_dialog::chk_exist() {
    // Three outcomes: no value means the code is free, an empty notice refuses silently, and a
    // text refuses with that message.
    if (auto notice = design_.final_use(conn(), old_code_, company())) {
        if (ask_.notice && !notice->isEmpty())
            ask_.notice(*notice);
        return true;
    }
    return false;
}

// Runs in a fixed order: pad, build the request, check it, probe final documents, ask, apply. Each
// step can end the run, and nothing is handed to apply_rename() before the user has said yes.
void code_rename_dialog::confirm() {
    // OK can be reached while the code box still has the focus, when its leave handler has not yet
    // padded the text.
    if (new_code->hasFocus() || !new_code->text().isEmpty())
        pad_code();
    rename_request r;
    // The remembered code and name survive when the list's text is emptied, so a blank list has to
    // blank them in the request too.
    const bool none = list->currentText().trimmed().isEmpty();
    r.old_code = none ? QString() : old_code_;
    r.old_name = none ? QString() : old_name_;
    r.code_change = code_mode->isChecked();
    r.new_code = new_code->text();
    r.new_name = mname->text();
    r.first_names = mfamily && first_names_;
    if (r.first_names)
        r.new_family = mfamily->text();
    // The focus moves to the named control even when the refusal has no message; a name that
    // matches no child is ignored.
    auto refuse = [this](const rename_refusal& refusal) {
        if (ask_.notice && !refusal.notice.isEmpty())
            ask_.notice(refusal.notice);
        if (auto* w = findChild<QWidget*>(refusal.focus))
            w->setFocus();
    };
    const code_rename_design::texts& t = design_.text;
    try {
        if (auto refusal = check_rename(conn(), *design_.kind, r, company()))
            return refuse(*refusal);
        if (!with_final->isChecked() && chk_exist())
            return;
        // A missing question prompt counts as a no.
        if (!ask_.ask || !ask_.ask(t.question_first + QStringLiteral("\r\r") + t.question_last))
            return;
        // The probe is passed on as well, so that apply_rename() can repeat it for a final
        // document that appeared while the question was open. With the box ticked an empty guard
        // is passed instead.
        const bool guarded = !with_final->isChecked();
        if (auto refusal = apply_rename(conn(), *design_.kind, r, company(), guarded ? design_.final_use : final_guard()))
            return refuse(*refusal);
    } catch (const db::db_exception& e) {
        if (ask_.error)
            ask_.error(e.error());
        // Leaves before the done notice, which must appear only after a change that went through.
        return;
    }
    if (ask_.short_notice)
        ask_.short_notice(t.done);
}

}  // namespace base_data
