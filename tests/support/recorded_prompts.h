#pragma once

#include "platform/ui/browse/browse_controller.h"

#include <QStringList>
#include <deque>
#include <vector>

namespace test_support {

// The answers a test gives to the forms' questions, and what they showed.
struct recorded_prompts {
    QStringList notices, questions, short_notices, errors;
    std::vector<db::db_error> raised;  // the errors whole, as the shared report receives them
    std::deque<bool> answers;  // answered in turn; when empty, `answer`
    bool answer = true;

    browse::prompts prompts() {
        browse::prompts p;
        p.notice = [this](const QString& t) { notices << t; };
        p.ask = [this](const QString& t) {
            questions << t;
            if (answers.empty())
                return answer;
            const bool a = answers.front();
            answers.pop_front();
            return a;
        };
        p.short_notice = [this](const QString& t) { short_notices << t; };
        p.error = [this](const db::db_error& e) {
            errors << e.description;
            raised.push_back(e);
        };
        return p;
    }
    void clear() {
        notices.clear();
        questions.clear();
        short_notices.clear();
        errors.clear();
        raised.clear();
    }
};

}  // namespace test_support
