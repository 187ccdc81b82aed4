/*
 * Asks for the partner who is to receive a call's phone number and stores it once the user
 * confirms. offer_current_call checks the grid's current row and the user's rights, then open
 * shows the panel with empty boxes. Choosing a partner records the code and name in two hidden
 * boxes, and moving the focus elsewhere leads through eventFilter to left, which hides the panel
 * and decides what happens. The number is held in tel_ from opening to storing, so later moves in
 * the grid do not change it.
 */
#include "automation/secretary/caller_id_panel.h"

#include "automation/secretary/caller_id.h"
#include "main_window/lookup_lists.h"
#include "main_window/main_tolid.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/ui/data_combo.h"
#include "platform/ui/entry_check.h"
#include "platform/ui/program_hooks.h"
#include "platform/ui/report/report_form.h"

#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QShortcut>
#include <QTimer>

namespace automation {

namespace {
const QString no_card_right = QStringLiteral(" دسترسي به فرم اشخاص نداريد ");
const QString not_a_partner = QStringLiteral(" پارامتر وارد شده صحيح نميباشد ");
}  // namespace

number_panel::number_panel(ui::report_form& form, int company, caller_id_hooks hooks, QWidget* parent)
    : QFrame(parent), form_(form), company_(company), hooks_(std::move(hooks)) {
    setObjectName(QStringLiteral("SSPanel3"));
    setFrameShape(QFrame::StyledPanel);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    const browse::prompts standard = browse::prompts::standard();
    // Each hook is filled in separately, so a caller may set just the ones it wants to replace.
    if (!hooks_.ask.notice)
        hooks_.ask.notice = standard.notice;
    if (!hooks_.ask.ask)
        hooks_.ask.ask = standard.ask;
    if (!hooks_.ask.short_notice)
        hooks_.ask.short_notice = standard.short_notice;
    if (!hooks_.menu_enabled)
        hooks_.menu_enabled = [](const QString& name) { return main_window::menu_enabled(name); };

    auto* row = new QHBoxLayout(this);
    row->addWidget(new QLabel(QStringLiteral("شخص"), this));
    // The column order is that of partner_rows: 0 is the serial, 1 no_person and 2 the name. The
    // code below reads cells by these numbers.
    person_list1 = new ui::data_combo(QStringLiteral("person_list1"),
                                      {QStringLiteral("سريال"), QStringLiteral("no_person"), QStringLiteral("نام")}, 2,
                                      this);
    person_list1->setMinimumWidth(300);
    // Leaving the box decides here; the combo's own check would refuse first.
    person_list1->set_check_on_leave(false);
    // Every drop-down reads the partners again: one added meanwhile appears.
    person_list1->set_source([this] { return partner_rows(); });
    row->addWidget(person_list1);
    row->addStretch(1);
    mperson_code1 = new QLineEdit(this);
    mperson_code1->setObjectName(QStringLiteral("mperson_code1"));
    mperson_code1->hide();
    mperson_name1 = new QLineEdit(this);
    mperson_name1->setObjectName(QStringLiteral("mperson_name1"));
    mperson_name1->hide();

    // Qt sends activated only for a choice made by the user, so resetting or refilling the box
    // does not record a partner. The name is kept to compare with the box's text later, the code
    // to store under. Clearing the narrowing brings the whole list back at the next drop-down.
    connect(person_list1, qOverload<int>(&QComboBox::activated), this, [this](int r) {
        if (r < 0 || r >= person_list1->row_count())
            return;
        mperson_name1->setText(person_list1->cell(r, 2).trimmed());
        mperson_code1->setText(person_list1->cell(r, 0).trimmed());
        narrowing_ = {};
    });
    auto* f9 = new QShortcut(QKeySequence(Qt::Key_F9), person_list1);
    // F9 works while the box or its edit line has the focus and stays free for the rest of the
    // window.
    f9->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f9, &QShortcut::activated, this, [this] { narrow(); });
    // The focus events may arrive at the box or at its edit line, so both are watched.
    person_list1->installEventFilter(this);
    if (person_list1->lineEdit())
        person_list1->lineEdit()->installEventFilter(this);
    hide();
}

// Serves as the box's source and applies the current narrowing to the name. A database error is
// reported here and gives an empty list instead of passing into the box.
std::vector<QStringList> number_panel::partner_rows() {
    std::vector<QStringList> rows;
    try {
        rows = main_window::list_texts(main_window::current_list(form_.connection(), QStringLiteral("list_file_person")),
                                       {QStringLiteral("serial"), QStringLiteral("no_person"), QStringLiteral("name")});
    } catch (const db::db_exception& e) {
        ui::report_error(e.error());
        return {};
    }
    if (narrowing_.words.isEmpty())
        return rows;
    std::vector<QStringList> kept;
    for (QStringList& r : rows)
        if (narrowing_.matches(r.value(2)))
            kept.push_back(std::move(r));
    return kept;
}

void number_panel::narrow() {
    // The narrowing is set before the refill, because partner_rows reads it while the list is
    // being filled. A text that yields no words brings back the full list without opening it.
    narrowing_ = text_input::like_filter(form_.connection().sql(), QStringLiteral("name"), person_list1->currentText());
    person_list1->refill();
    if (!narrowing_.words.isEmpty())
        person_list1->showPopup();
}

void number_panel::offer_current_call() {
    ui::item_grid* grid = form_.grid();
    if (grid->data_row_count() == 0)
        return;
    // With no current row the grid gives -1, which becomes the first row. A row past the data rows
    // is ignored.
    const int row = std::max(0, grid->currentRow());
    if (row >= grid->data_row_count())
        return;
    // The columns are found by field name, so the lookup does not depend on where they stand in
    // the grid.
    const QString tel = grid->cell(row, grid->column_of(QStringLiteral("tel")));
    const QString refusal =
        assignment_refusal(tel, grid->cell(row, grid->column_of(QStringLiteral("person_name"))).trimmed());
    if (!refusal.isEmpty()) {
        hooks_.ask.notice(refusal);
        return;
    }
    // Both menu entries must be enabled; lacking either one is enough to refuse.
    if (!hooks_.menu_enabled(QStringLiteral("menu_file_real")) ||
        !hooks_.menu_enabled(QStringLiteral("menu_file_unreal"))) {
        hooks_.ask.short_notice(no_card_right);
        return;
    }
    open(tel);
}

void number_panel::open(const QString& tel) {
    // Everything left from the previous number is cleared first. Otherwise the old name could
    // match a typed text and the number would go to the partner chosen last time.
    tel_ = tel;
    narrowing_ = {};
    person_list1->set_value(QString());
    mperson_code1->clear();
    mperson_name1->clear();
    // A hidden widget cannot take the focus, so the panel is shown first.
    show();
    person_list1->setFocus(Qt::OtherFocusReason);
}

void number_panel::left() {
    // Hiding the panel and showing messages move the focus themselves and can lead back here. The
    // flag and the hidden state keep one leave from being handled twice.
    if (leaving_ || isHidden())
        return;
    leaving_ = true;
    const QString typed = person_list1->currentText().trimmed();
    hide();
    // The text must equal the name of the partner chosen from the list. A name typed in full
    // without choosing it is refused too, since no code was recorded for it. An empty box just
    // closes the panel.
    if (!typed.isEmpty() && typed != mperson_name1->text().trimmed()) {
        hooks_.ask.short_notice(not_a_partner);
    } else if (!typed.isEmpty()) {
        const QString breaks = QStringLiteral("\r\r");
        if (hooks_.ask.ask(QStringLiteral(" شماره تلفن ") + tel_ + breaks + QStringLiteral(" بر روي اطلاعات ") + typed +
                           QStringLiteral(" ذخيره ميگردد ") + breaks + QStringLiteral(" آيا شما مطمئن هستيد "))) {
            try {
                hooks_.ask.short_notice(assign_number(form_.connection(), company_,
                                                      mperson_code1->text(), tel_));
            } catch (const db::db_exception& e) {
                ui::report_error(e.error());
            }
        }
    }
    // Reached after a refusal, a "no" and a database error alike, so the panel can be opened
    // again.
    leaving_ = false;
}

bool number_panel::eventFilter(QObject* watched, QEvent* event) {
    // The event is only observed and still goes on to the box.
    if (event->type() == QEvent::FocusOut && (watched == person_list1 || watched == person_list1->lineEdit()) &&
        ui::leaves_for_another_control(static_cast<QFocusEvent*>(event))) {
        // Decided once the focus has settled, never inside the focus change.
        QPointer<number_panel> self(this);
        QTimer::singleShot(0, this, [self] {
            // By now the focus may have come back, or the drop-down list may be open; in both
            // cases the user is still choosing and the panel stays.
            if (self && !self->person_list1->hasFocus() && !self->person_list1->view()->isVisible())
                self->left();
        });
    }
    return QFrame::eventFilter(watched, event);
}

}  // namespace automation
