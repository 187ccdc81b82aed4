/*
 * Shows and saves one note a day for the logged-in user. The calendar drives the page: its
 * day-chosen callback loads that day's text and reminder into the two controls, and save writes
 * them back under the date the calendar holds at that moment. The page keeps no date of its own,
 * and loading another day replaces whatever stands in the editor.
 */
#include "automation/cartable/personal/notebook_tab.h"

#include "automation/calendar/month_calendar.h"
#include "automation/cartable/personal/daily_notes.h"
#include "automation/cartable/personal/personal_texts.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "startup/login_state.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cartable::personal {

namespace {

constexpr int note_length = 1000;

}  // namespace

notebook_tab::notebook_tab(db::connection* conn, browse::prompts ask, QWidget* parent)
    : QWidget(parent), conn_(conn), ask_(std::move(ask)) {
    setObjectName(QStringLiteral("notebook_tab"));
    calendar = new automation::month_calendar(conn, this);
    calendar->set_day_chosen([this](const QString& date) { load_day(date); });
    mattach = new QPlainTextEdit(this);
    mattach->setObjectName(QStringLiteral("mattach"));
    // A note holds what its column holds.
    connect(mattach, &QPlainTextEdit::textChanged, this, [this] {
        // The setPlainText below fires this handler again; by then the text is exactly note_length
        // long, so the second run returns here and the recursion ends.
        const QString t = mattach->toPlainText();
        if (t.size() <= note_length)
            return;
        QTextCursor at = mattach->textCursor();
        // Read before the text is replaced, since that moves the cursor. With 995 characters and
        // ten pasted at the front, the last five of the 1005 are cut and the cursor stays at 10;
        // one typed at the end of a full note brings 1001 back to 1000.
        const int position = std::min(at.position(), note_length);
        mattach->setPlainText(t.left(note_length));
        at.setPosition(position);
        mattach->setTextCursor(at);
    });
    malarm = new QCheckBox(remind_caption, this);
    malarm->setObjectName(QStringLiteral("malarm"));
    m_update1 = new QPushButton(save_tip, this);
    m_update1->setObjectName(QStringLiteral("m_update1"));
    m_update1->setToolTip(save_tip);

    auto* box = new QGroupBox(notebook_caption, this);
    auto* note = new QVBoxLayout(box);
    note->addWidget(mattach, 1);
    auto* row = new QHBoxLayout;
    row->addWidget(malarm);
    row->addStretch();
    row->addWidget(m_update1);
    note->addLayout(row);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(calendar, 1);
    layout->addWidget(box, 1);
    connect(m_update1, &QPushButton::clicked, this, [this] { save(); });
}

db::connection& notebook_tab::conn() const {
    return conn_ ? *conn_ : db::shared();
}

void notebook_tab::shown() {
    calendar->show_today();
}

void notebook_tab::activated() {
    calendar->activated();
}

void notebook_tab::load_day(const QString& date) {
    const startup::login_state_values& s = startup::login_state();
    std::optional<day_note> note;
    try {
        note = read_note(conn(), s.active_company, s.active_user_name, date);
    } catch (const db::db_exception& e) {
        if (ask_.error)
            ask_.error(e.error());
    }
    // Runs for a day without a note and after a failed read too, so that the previous day's note
    // does not stay under the new date.
    mattach->setPlainText(note ? note->attach : QString());
    malarm->setChecked(note && note->alarm);
}

void notebook_tab::save() {
    // The column is checked before the day, and both before chosen_date is used; a day of 0 marks
    // a cell without a date.
    if (!calendar->has_current_column()) {
        if (ask_.notice)
            ask_.notice(no_date_chosen);
        return;
    }
    if (calendar->current_day() == 0) {
        if (ask_.notice)
            ask_.notice(no_valid_date);
        return;
    }
    const startup::login_state_values& s = startup::login_state();
    try {
        save_note(conn(), s.active_company, s.active_user_name, calendar->chosen_date(),
                  {mattach->toPlainText(), malarm->isChecked()});
    } catch (const db::db_exception& e) {
        if (ask_.error)
            ask_.error(e.error());
        return;
    }
    if (ask_.short_notice)
        ask_.short_notice(saved_notice);
}

}  // namespace cartable::personal
