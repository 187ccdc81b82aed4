#pragma once

#include <QDateTime>

namespace ui {

// The arrow with hourglass while a long operation runs, and back to the
// arrow. A second begin_busy without end_busy changes nothing, and end_busy
// without begin_busy does nothing: the pointer is never left busy by a
// mismatched pair.
void begin_busy();
void end_busy();
bool is_busy();

// The hourglass for as long as the guard lives, also when an error leaves
// the operation early.
class busy_spell {
public:
    busy_spell() { begin_busy(); }
    ~busy_spell() { end_busy(); }
    busy_spell(const busy_spell&) = delete;
    busy_spell& operator=(const busy_spell&) = delete;
};

// When the last busy spell began and ended.
QDateTime busy_start();
QDateTime busy_end();

}  // namespace ui
