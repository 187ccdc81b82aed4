#include "platform/ui/report/background_rows.h"

#include "platform/db/connection.h"

#include <QCoreApplication>
#include <QEvent>

namespace ui {

namespace {

// The event of a start waiting for the drawing, with the number of the wait.
const QEvent::Type drawn_event = static_cast<QEvent::Type>(QEvent::registerEventType());
struct drawn : QEvent {
    explicit drawn(unsigned number) : QEvent(drawn_event), number(number) {}
    unsigned number;
};

}  // namespace

background_rows::background_rows(QObject* parent) : QObject(parent) {
    work_.on_end = [this](bool complete, std::exception_ptr failure) {
        if (on_end)
            on_end(complete, failure);
    };
}

background_rows::~background_rows() { stop(); }

void background_rows::start(const db::connection& like, reader read) {
    start_on(like.settings(), like.database_name(), std::move(read));
}

void background_rows::start_on(db::connection_settings settings, QString database, reader read) {
    stop();
    done_ = 0;
    total_ = 0;
    if (on_start)
        on_start();
    work_.start(std::move(settings), std::move(database), [this, read = std::move(read)](db::connection& own, const background_work::step_sink& give) {
        const page_sink pages = [this, &give](std::vector<QStringList>&& rows, int total) {
            return give([this, rows = std::move(rows), total]() mutable { deliver(std::move(rows), total); });
        };
        read(own, pages);
    });
}

void background_rows::start_after_drawing(const db::connection& like, reader read) {
    stop();
    // What the connection names is kept, not the connection: the window's
    // may be closed or replaced (a year change) before the drawing is done.
    waiting_ = [this, settings = like.settings(), database = like.database_name(), read = std::move(read)]() mutable {
        start_on(std::move(settings), std::move(database), std::move(read));
    };
    // The window asks for its drawing at the low priority, and events of
    // one priority come in the order posted: this one comes after it.
    QCoreApplication::postEvent(this, new drawn(++waiting_number_), Qt::LowEventPriority);
}

void background_rows::customEvent(QEvent* e) {
    if (e->type() != drawn_event || static_cast<drawn*>(e)->number != waiting_number_ || !waiting_)
        return QObject::customEvent(e);
    std::function<void()> begin = std::move(waiting_);
    waiting_ = nullptr;
    begin();
}

void background_rows::stop() {
    waiting_ = nullptr;
    ++waiting_number_;
    work_.stop();
}

void background_rows::deliver(std::vector<QStringList> rows, int total) {
    done_ += static_cast<int>(rows.size());
    total_ = total;
    if (on_rows)
        on_rows(std::move(rows), done_, total_);
}

}  // namespace ui
