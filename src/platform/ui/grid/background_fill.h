// The grid's background fill: rows and lists still to come, long documents in parts, the source rows.
#pragma once

#include "platform/db/xml_rowset.h"

#include <QString>
#include <cstddef>
#include <functional>
#include <optional>

namespace ui {

class background_fill {
public:
    // A list whose rest is still coming: `wait` brings it in; none once whole.
    void set_rows_to_come(std::function<void()> wait) { rows_to_come_ = std::move(wait); }
    void wait_for_rows() const {
        if (rows_to_come_)
            rows_to_come_();
    }
    // Drop-down lists still to be read: `read` brings them in, once, before
    // the first cell editor opens.
    void set_lists_to_come(std::function<void()> read) { lists_to_come_ = std::move(read); }
    void wait_for_lists() const;

    // Puts `count` rows in by parts, `add_part` adding rows [from, to): once
    // the parts have held the window a while, its windows are drawn and its
    // timers run before the next part.
    static void in_parts(std::size_t count, const std::function<void(std::size_t from, std::size_t to)>& add_part);

    // The typed rows the grid was filled from, given as they are or made
    // when first asked for; dropped with any change of the rows.
    void set_source(db::xml_rowset rows);
    void set_source(std::function<db::xml_rowset()> make);
    const db::xml_rowset* source() const;  // null when none
    void drop_source();
    // The declared type of a field in the source; none without one.
    std::optional<db::column_type> source_type(const QString& field) const;

private:
    std::function<void()> rows_to_come_;
    mutable std::function<void()> lists_to_come_;
    mutable std::optional<db::xml_rowset> source_;
    mutable std::function<db::xml_rowset()> make_source_;
};

}  // namespace ui
