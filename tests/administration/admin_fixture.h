#pragma once

#include "administration/company_use.h"
#include "platform/ui/browse/browse_controller.h"
#include "schema/ensure_schema.h"
#include "startup/login/login_tables.h"
#include "startup/login_state.h"
#include "startup/startup_tables.h"
#include "support/test_db.h"

#include <QStringList>
#include <deque>

namespace admin_test {

// The answers a test gives to the forms' questions, and what they showed.
struct recorded_prompts {
    QStringList notices, questions, short_notices, errors;
    std::deque<bool> answers;  // empty: "yes"

    browse::prompts prompts() {
        browse::prompts p;
        p.notice = [this](const QString& t) { notices << t; };
        p.ask = [this](const QString& t) {
            questions << t;
            if (answers.empty())
                return true;
            const bool a = answers.front();
            answers.pop_front();
            return a;
        };
        p.short_notice = [this](const QString& t) { short_notices << t; };
        p.error = [this](const db::db_error& e) { errors << e.description; };
        return p;
    }
};

// A year database with the company card's tables.
class company_db : public test_support::db_test {
protected:
    void SetUp() override {
        db_test::SetUp();
        schema::catalogue c;
        startup::declare_startup_tables(c);
        startup::declare_login_tables(c);
        administration::declare_company_use_tables(c);
        schema::ensure_schema(conn(), c);
        startup::reset_login_state();
    }
    int count(const QString& sql, const QVariantList& values = {}) { return conn().scalar(sql, values).toInt(); }
    void add_company(int serial, const QString& name) {
        conn().exec(QStringLiteral("INSERT INTO company (serial, name) VALUES (?, ?)"), {serial, name});
    }
};

}  // namespace admin_test
