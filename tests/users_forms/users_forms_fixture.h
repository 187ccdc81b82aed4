/*
 * Gives the users form tests a database with the needed tables, a known login state and dialogs
 * that answer themselves. The forms put up their message boxes through the modal runner; SetUp
 * replaces it with one that records the text and presses a button, so no test waits for a person.
 */
#pragma once

#include "platform/db/connection.h"
#include "schema/catalogue.h"
#include "schema/ensure_schema.h"
#include "startup/forms/dialogs.h"
#include "startup/forms/show_form.h"
#include "startup/login/login_tables.h"
#include "startup/login_state.h"
#include "support/test_db.h"
#include "users/forms/carbar_logic.h"

#include <QLabel>
#include <QPushButton>
#include <QStringList>

// A database with the users tables, two companies, and the dialogs answered
// by the test: notices and questions are recorded, questions get `yes`.
class users_forms_db_test : public test_support::db_test {
protected:
    void SetUp() override {
        db_test::SetUp();
        schema::catalogue c;
        startup::declare_login_tables(c);
        users_forms::declare_users_forms_tables(c);
        schema::ensure_schema(conn(), c);
        conn().exec(QStringLiteral("INSERT INTO company (serial, name) VALUES (1, ?), (2, ?)"),
                    {QStringLiteral("توليدي البرز"), QStringLiteral("بازرگاني")});
        // Clears what an earlier test left in the login state, which is shared by the whole
        // process, before setting user 1 of company 1.
        startup::reset_login_state();
        startup::login_state_mut().active_company = 1;
        startup::login_state_mut().user_serial = 1;
        startup::login_state_mut().active_user_name = QStringLiteral("مدير");
        startup::login_state_mut().zoom_percent = 0;
        // The runner captures this fixture, so the former one is kept and TearDown puts it back
        // before the fixture goes away. Other kinds of window pass through unanswered.
        old_runner_ = startup::set_modal_runner([this](QWidget* w) {
            if (auto* q = dynamic_cast<startup::msg_yesno*>(w)) {
                questions << cr(q->label->text());
                (yes ? q->m_ok : q->m_cancel)->click();
            } else if (auto* box = dynamic_cast<startup::msg_box*>(w)) {
                notices << cr(box->label->text());
            } else if (auto* wait = dynamic_cast<startup::wait*>(w)) {
                short_notices << cr(wait->label->text());
            }
        });
    }
    void TearDown() override {
        startup::set_modal_runner(old_runner_);
        db_test::TearDown();
    }

    // One carbar row of a user.
    void add_right(int serial, int company, const QString& name, const QString& password, const QString& identifier,
                   int radif = 0) {
        // The identifier is stored as the label too. The fixed background 2 and mail subject are
        // what tests later look for to see that a save kept them.
        conn().exec(QStringLiteral("INSERT INTO carbar (serial, company, name, pass_word, radif, attach, "
                                   "menu_ability, name_ability, background, mail_subject) VALUES (?, ?, ?, ?, ?, '', ?, ?, 2, ?)"),
                    {serial, company, name, password, radif, identifier, identifier, QStringLiteral("subject")});
    }
    // The notice boxes show a carriage return as a line break; back to the system's form.
    static QString cr(QString text) { return text.replace(QLatin1Char('\n'), QLatin1Char('\r')); }
    int count(const QString& sql, const QVariantList& values = {}) { return conn().scalar(sql, values).toInt(); }

    QStringList notices, questions, short_notices;
    // Set it to false before a click to have the questions that follow answered with m_cancel.
    bool yes = true;

private:
    startup::modal_runner old_runner_;
};
