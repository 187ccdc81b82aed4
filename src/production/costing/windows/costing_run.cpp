#include "production/costing/windows/costing_run.h"

#include "platform/ui/report/own_connection_work.h"
#include "production/costing/costing_texts.h"

namespace production {

std::optional<costing::run_result> run_costing_aside(QWidget* parent, const browse::prompts& ask,
                                                     const db::connection& like,
                                                     const std::function<costing::run_result(db::connection&)>& run) {
    costing::run_result result;
    bool finished = false;
    const bool ran = browse::run_reported(ask, [&] {
        finished = ui::run_with_progress(parent, texts::calc_running, like,
                                         [&result, &run](db::connection& own) { result = run(own); });
    });
    if (!ran || !finished)
        return std::nullopt;
    return result;
}

}  // namespace production
