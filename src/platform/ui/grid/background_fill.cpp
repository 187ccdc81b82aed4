// The grid's rows and lists that come from beside the window's own calls.
#include "platform/ui/grid/background_fill.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>

namespace ui {

// Runs the pending read at most once for each set_lists_to_come; with none pending it returns at
// once.
void background_fill::wait_for_lists() const {
    if (!lists_to_come_)
        return;
    const std::function<void()> read = std::move(lists_to_come_);
    // Cleared before the read runs, so that a read which comes back here finds nothing pending and
    // does not start again.
    lists_to_come_ = nullptr;
    read();
}

// 1200 rows go in as [0, 500), [500, 1000) and [1000, 1200); a count of 0 adds nothing.
void background_fill::in_parts(std::size_t count, const std::function<void(std::size_t, std::size_t)>& add_part) {
    constexpr std::size_t part_rows = 500;
    constexpr int answer_after_ms = 20;
    QElapsedTimer held;
    held.start();
    for (std::size_t from = 0; from < count; from += part_rows) {
        // Checked between parts only, so a quick fill never enters the event loop. User input
        // stays queued meanwhile.
        if (held.elapsed() >= answer_after_ms) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            held.restart();
        }
        add_part(from, std::min(count, from + part_rows));
    }
}

void background_fill::set_source(db::xml_rowset rows) {
    make_source_ = nullptr;
    source_ = std::move(rows);
}

// Either setter clears what the other left, so source() cannot return older rows.
void background_fill::set_source(std::function<db::xml_rowset()> make) {
    source_.reset();
    make_source_ = std::move(make);
}

// The pointer is into source_: it holds only until the rows are next set or dropped.
const db::xml_rowset* background_fill::source() const {
    if (!source_ && make_source_) {
        source_ = make_source_();
        make_source_ = nullptr;
    }
    return source_ ? &*source_ : nullptr;
}

void background_fill::drop_source() {
    source_.reset();
    make_source_ = nullptr;
}

std::optional<db::column_type> background_fill::source_type(const QString& field) const {
    const db::xml_rowset* rows = source();
    if (!rows)
        return std::nullopt;
    const int i = rows->column_index(field);
    if (i < 0)
        return std::nullopt;
    return rows->columns[static_cast<std::size_t>(i)].type;
}

}  // namespace ui
