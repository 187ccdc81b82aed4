#pragma once

#include "base_data/base_data_area.h"
#include "base_data/list_editor.h"
#include "base_data/list_windows.h"
#include "platform/db/connection.h"
#include "schema/catalogue.h"
#include "schema/ensure_schema.h"
#include "startup/error_report.h"
#include "startup/forms/dialogs.h"
#include "startup/forms/show_form.h"
#include "startup/installation.h"
#include "startup/login/login_tables.h"
#include "startup/login_state.h"
#include "support/main_window_rig.h"
#include "support/test_db.h"

#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QPushButton>
#include <QTemporaryDir>
#include <deque>
#include <memory>

// A database with the list tables (and the users' rights rows), a main window
// whose area show_form uses, a second connection to the same database as the
// program's shared one, and every notice shown recorded instead of waited on.
class base_data_db_test : public test_support::db_test, protected test_support::main_window_rig {
protected:
    void SetUp() override {
        db_test::SetUp();
        schema::catalogue c;
        startup::declare_login_tables(c);
        base_data::declare_base_data_tables(c);
        schema::ensure_schema(conn(), c);
        startup::reset_login_state();
        startup::login_state_mut().zoom_percent = 0;
        db::install_shared(second_connection());
        base_data::register_base_data_forms();

        ASSERT_TRUE(home_.isValid());
        startup::installation_folder() = home_.path();
        open_main_window({1400, 900});
        old_runner_ = startup::set_modal_runner([this](QWidget* form) { answer(form); });
    }
    void TearDown() override {
        startup::set_modal_runner(old_runner_);
        close_main_window();
        startup::installation_folder().clear();
        db::install_shared(nullptr);
        startup::reset_login_state();
        db_test::TearDown();
    }

    // The notice boxes record their text (a short notice without its leading
    // line break), the question boxes their question; a list window shown modally is
    // handed to `on_modal_list` while it is open, and so is a question when
    // the test answers its questions there.
    void answer(QWidget* form) {
        if (auto* question = dynamic_cast<startup::msg_yesno*>(form); question && !on_modal_list) {
            questions << question->label->text();
            const bool yes = answers.empty() || answers.front();
            if (!answers.empty())
                answers.pop_front();
            (yes ? question->m_ok : question->m_cancel)->click();
        } else if (auto* box = dynamic_cast<startup::msg_box*>(form))
            notices << box->label->text();
        else if (auto* box = dynamic_cast<startup::wait*>(form))
            notices << box->label->text().mid(1);  // after the line break the short notice starts with
        else if (on_modal_list)
            on_modal_list(form);
    }

    void add_entry(int code, int company, const QString& explain, const QString& radif, const QString& number = {}) {
        conn().exec(QStringLiteral("INSERT INTO list_group (code, company, radif, explain, number) "
                                   "VALUES (?, ?, ?, ?, ?)"),
                    {code, company, radif, explain, number});
    }
    // explain|radif|number of a list, in a fixed order.
    QStringList stored(int code, int company) {
        QStringList result;
        const db::row_set rows = conn().query(
            QStringLiteral("SELECT explain, radif, number FROM list_group WHERE code = ? AND company = ? ORDER BY ") +
                conn().sql().code(QStringLiteral("explain")) + QStringLiteral(", ") +
                conn().sql().code(QStringLiteral("radif")) + QStringLiteral(", ") +
                conn().sql().code(QStringLiteral("number")),
            {code, company});
        for (const QVariantList& r : rows.rows())
            result << r.value(0).toString() + QLatin1Char('|') + r.value(1).toString() + QLatin1Char('|') +
                          r.value(2).toString();
        return result;
    }
    // Opens a child list window through show_form.
    base_data::list_editor* open_list(const QString& form) {
        startup::show_form(form);
        return startup::loaded_form_as<base_data::list_editor>(form);
    }
    void fill(base_data::list_editor* editor, const std::vector<QStringList>& rows) {
        editor->ssdbgrid1->clear_rows();
        for (const QStringList& r : rows)
            editor->ssdbgrid1->append_row(r);
    }

    QStringList notices;
    // The questions asked (as their box shows them) and the answers given in
    // turn; yes once they run out.
    QStringList questions;
    std::deque<bool> answers;
    std::function<void(QWidget*)> on_modal_list;
    QTemporaryDir home_;

private:
    startup::modal_runner old_runner_;
};
