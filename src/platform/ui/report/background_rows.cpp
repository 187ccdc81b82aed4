#include "platform/ui/report/background_rows.h"

namespace ui {

background_rows::background_rows(QObject* parent) : QObject(parent) {
    work_.on_end = [this](bool complete, std::exception_ptr failure) {
        if (on_end)
            on_end(complete, failure);
    };
}

background_rows::~background_rows() { stop(); }

void background_rows::start(const db::connection& like, reader read) {
    stop();
    done_ = 0;
    total_ = 0;
    work_.start(like, [this, read = std::move(read)](db::connection& own, const background_work::step_sink& give) {
        const page_sink pages = [this, &give](std::vector<QStringList>&& rows, int total) {
            return give([this, rows = std::move(rows), total]() mutable { deliver(std::move(rows), total); });
        };
        read(own, pages);
    });
}

void background_rows::stop() { work_.stop(); }

void background_rows::deliver(std::vector<QStringList> rows, int total) {
    done_ += static_cast<int>(rows.size());
    total_ = total;
    if (on_rows)
        on_rows(std::move(rows), done_, total_);
}

}  // namespace ui
