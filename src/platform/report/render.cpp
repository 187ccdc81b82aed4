#include "platform/report/render.h"

#include "platform/report/number_format.h"
#include "platform/report/text_shape.h"

#include <algorithm>
#include <cmath>

#include <map>
#include <optional>
#include <tuple>
#include <unordered_map>

namespace report {

QStringList rendered_document::texts(int page) const {
    QStringList out;
    for (int p = 0; p < page_count(); ++p) {
        if (page >= 0 && p != page) continue;
        for (const auto& item : pages[static_cast<std::size_t>(p)].items)
            if (item.kind == item_kind::text) out << item.text;
    }
    return out;
}

namespace {

struct cancelled_run {};

// A one-line text wider than its box takes a smaller font until it fits:
// the figure prints whole, never cut by the box. A few steps suffice, as the
// width shrinks nearly in proportion to the size.
void shrink_to_width(page_item& item) {
    if (item.text.isEmpty() || item.rect.width() <= 0) return;
    constexpr double smallest = 4;  // points
    for (int step = 0; step < 4; ++step) {
        const auto shaped = shape_text(item.font, item.text, item.rect.width(), false, item.right_to_left, item.align,
                                        cache_use::keep);
        if (!shaped->too_wide || shaped->natural_width <= 0 || item.font.size <= smallest) return;
        const double size = item.font.size * (item.rect.width() - 10) / shaped->natural_width;
        // Quarter points, so that the shaped texts repeat and stay cached.
        item.font.size = std::max(smallest, std::floor(size * 4) / 4);
    }
}

struct accumulator {
    db::decimal sum;  // exact, as the figures it adds
    long long count = 0;
};

struct slot {
    accumulator value;
    int column = -1;
};

class renderer {
public:
    renderer(const layout& l, const row_table& rows, const page_settings& page, const run_hooks& hooks)
        : work_(fitted_to_width(l, page.printable_twips().width())), rows_(rows), hooks_(hooks) {
        doc_.name = l.name;
        doc_.page = page;
        doc_.page_twips = page.page_twips();
        doc_.printable_twips = page.printable_twips();
    }

    // A streamed run: each complete page goes to the sink, none is kept;
    // page counts print `page_count` (0: unknown, left empty).
    void stream_to(const page_sink* sink, int page_count) {
        keep_pages_ = false;
        sink_ = sink;
        known_page_count_ = page_count;
    }
    // A streamed run whose page counts are filled in later, by the one who
    // keeps the pages: each page goes to the sink with the items that print
    // the page count, and the rows are laid out once.
    void spool_to(const spool_sink* sink) {
        keep_pages_ = false;
        spool_sink_ = sink;
        known_page_count_ = 0;
    }
    // Progress over the rows: `done` rows before this run, of `total`.
    void report_progress(const progress_function* progress, int done, int total) {
        progress_ = progress;
        progress_done_ = done;
        progress_total_ = total;
    }
    int pages_printed() const { return page_no_; }

    rendered_document run() {
        if (hooks_.report_start) hooks_.report_start(work_, rows_);
        std::vector<int> group_columns;
        for (const auto& g : work_.groups) group_columns.push_back(rows_.column_index(g.field));
        const int levels = static_cast<int>(work_.groups.size());
        register_summaries();

        // The first page's headers show the first row, as the row is fetched before they print.
        row_ = rows_.row_count() > 0 ? 0 : -1;
        start_page();
        for (int r = 0; r < rows_.row_count(); ++r) {
            int changed = 0;  // the outermost level whose value changes at this row
            if (r > 0) {
                changed = levels;
                for (int k = 0; k < levels; ++k)
                    if (rows_.value(r, group_columns[k]) != rows_.value(r - 1, group_columns[k])) {
                        changed = k;
                        break;
                    }
                row_ = r - 1;
                for (int k = levels - 1; k >= changed; --k) place(work_.groups[k].footer);
            }
            row_ = r;
            for (int k = changed; k < levels; ++k) {
                auto& header = work_.groups[k].header;
                if (header.new_page_before && page_has_body()) break_page();
                reset_groups_from(k);
                place(header);
            }
            place(work_.detail, true);
            if (progress_ && (r + 1) % 32 == 0 && !(*progress_)(progress_done_ + r + 1, progress_total_))
                throw cancelled_run{};
        }
        if (rows_.row_count() > 0) {
            row_ = rows_.row_count() - 1;
            for (int k = levels - 1; k >= 0; --k) place(work_.groups[k].footer);
        }
        place(work_.report_footer);
        finish_page();

        for (const auto& [page, index, format] : page_count_items_)
            doc_.pages[page].items[index].text = format_value(doc_.page_count(), format);
        if (progress_) (*progress_)(progress_done_ + rows_.row_count(), progress_total_);
        return std::move(doc_);
    }

private:
    bool page_has_body() const { return y_ > body_top_; }

    void start_page() {
        ++page_no_;
        doc_.pages.emplace_back();
        // A streamed run fills each page into the storage of the page before.
        if (!keep_pages_) doc_.pages.back().items = std::move(spare_items_);
        for (auto& [key, acc] : accumulators_)
            if (key.scope == summary_scope::page) acc = {};
        y_ = doc_.printable_twips.top();
        body_bottom_ = doc_.printable_twips.top() + doc_.printable_twips.height();
        if (work_.page_footer.visible && !work_.page_footer.empty()) body_bottom_ -= work_.page_footer.height;
        if (page_no_ == 1) place_unchecked(work_.report_header);
        place_unchecked(work_.page_header);
        body_top_ = y_;
    }

    void end_page() {
        auto& footer = work_.page_footer;
        if (footer.empty()) return;
        section_event e{work_, footer, rows_, row_, page_no_};
        if (hooks_.before_section) hooks_.before_section(e);
        if (!footer.visible) return;
        auto pieces = build_section(footer);
        const int y = y_;
        y_ = doc_.printable_twips.top() + doc_.printable_twips.height() - footer.height;
        emit_slice(pieces, 0, pieces.height);
        y_ = y;
        if (hooks_.after_section) hooks_.after_section(e);
    }

    void break_page() {
        finish_page();
        start_page();
    }

    // The page is complete: a streamed run hands it over and keeps nothing.
    void finish_page() {
        end_page();
        if (keep_pages_) return;
        if (one_.pages.empty()) {
            one_.name = doc_.name;
            one_.page = doc_.page;
            one_.page_twips = doc_.page_twips;
            one_.printable_twips = doc_.printable_twips;
        }
        one_.pages.swap(doc_.pages);
        doc_.pages.clear();
        if (sink_ && !(*sink_)(one_, page_no_)) throw cancelled_run{};
        if (spool_sink_) {
            const bool go_on = (*spool_sink_)(one_, page_slots_);
            page_slots_.clear();
            if (!go_on) throw cancelled_run{};
        }
        spare_items_ = std::move(one_.pages.front().items);
        spare_items_.clear();
    }

    // The page header and report header: at the top of the page, no fitting.
    void place_unchecked(section& s) {
        if (s.empty()) return;
        section_event e{work_, s, rows_, row_, page_no_};
        if (hooks_.before_section) hooks_.before_section(e);
        if (!s.visible) return;
        auto pieces = build_section(s);
        flow(pieces, false);
        if (hooks_.after_section) hooks_.after_section(e);
    }

    void place(section& s, bool counts = false) {
        if (s.empty()) return;
        section_event e{work_, s, rows_, row_, page_no_};
        if (hooks_.before_section) hooks_.before_section(e);
        if (!s.visible) return;
        // The height decides the page before the row counts, as a new page
        // starts its page totals from zero; only growing texts need measuring.
        int height = s.height;
        bool grew = false;
        if (std::any_of(s.controls.begin(), s.controls.end(), [](const control& c) { return c.can_grow && c.visible; })) {
            const auto probe = build_section(s);
            height = probe.height;
            grew = probe.grew;
        }
        const int body = body_bottom_ - body_top_;
        // A section that does not fit starts the next page. One taller than a
        // whole page prints on a page of its own, cut at its foot, unless its
        // text grew: then it runs on over as many pages as its text needs.
        if (y_ + height > body_bottom_ && page_has_body() && (!grew || height <= body)) {
            break_page();
            e.page = page_no_;
        }
        if (counts) count_row();
        auto pieces = build_section(s);
        flow(pieces, pieces.grew);
        e.page = page_no_;
        if (hooks_.after_section) hooks_.after_section(e);
    }

    struct summary_key {
        summary_function function;
        summary_scope scope;
        int level;  // group scope: the group level; otherwise -1
        QString field;
        bool operator<(const summary_key& o) const {
            return std::tie(function, scope, level, field) < std::tie(o.function, o.scope, o.level, o.field);
        }
    };

    summary_key key_of(const control& c, const section& owner) const {
        summary_key key{c.function, c.scope, -1, c.data_field.toLower()};
        if (c.scope != summary_scope::group) return key;
        const int levels = static_cast<int>(work_.groups.size());
        int level = levels - 1;
        for (int k = 0; k < levels; ++k) {
            const auto& g = work_.groups[k];
            if (c.group.isEmpty() ? (&owner == &g.header || &owner == &g.footer)
                                  : g.name.compare(c.group, Qt::CaseInsensitive) == 0)
                level = k;
        }
        if (level < 0) key.scope = summary_scope::report;  // a report without groups
        else key.level = level;
        return key;
    }

    accumulator& accumulator_of(const summary_key& key) { return accumulators_[key].value; }

    void count_row() {
        for (auto& [key, slot] : accumulators_) {
            if (slot.column == -1 && !key.field.isEmpty()) slot.column = rows_.column_index(key.field);
            if (key.field.isEmpty()) {
                ++slot.value.count;
                continue;
            }
            const QVariant v = rows_.value(row_, slot.column);
            if (v.isNull()) continue;
            ++slot.value.count;
            if (const auto d = exact_number(v)) slot.value.sum += *d;
        }
    }

    void reset_groups_from(int level) {
        for (auto& [key, slot] : accumulators_)
            if (key.scope == summary_scope::group && key.level >= level) slot.value = {};
    }

    // Summaries must be known before the first row counts; a control that a
    // hook adds later starts counting from then on.
    void register_summaries() {
        for (auto* s : work_.sections())
            for (const auto& c : s->controls)
                if (c.kind == control_kind::summary) accumulator_of(key_of(c, *s));
    }

    QString summary_text(const control& c, const section& owner) {
        const auto& acc = accumulator_of(key_of(c, owner));
        if (c.function == summary_function::count) return format_value(acc.count, c.format);
        return format_value(acc.sum.to_variant(), c.format);
    }

    const QImage& picture(const QString& path) {
        auto it = pictures_.find(path);
        if (it == pictures_.end()) it = pictures_.emplace(path, QImage(path)).first;
        return it->second;
    }

    // One item of a section before it is placed: its top from the section's
    // top; a growing text keeps its lines to break between pages.
    struct piece {
        page_item item;
        int top = 0;
        int height = 0;
        bool page_count = false;
        QString format;  // of a page count
        std::shared_ptr<const shaped_text> lines;  // a text that grew
    };

    struct section_pieces {
        std::vector<piece> items;
        QColor band;  // the section's back colour
        QString name;
        int height = 0;
        bool grew = false;
    };

    section_pieces build_section(const section& s) {
        section_pieces out;
        out.band = s.back_colour;
        out.name = s.name;
        out.height = s.height;
        const QRect& printable = doc_.printable_twips;
        const int clip_right = printable.left() + printable.width();
        struct growth {
            int bottom;  // where the control ended before it grew
            int by;
        };
        std::vector<growth> growths;
        out.items.reserve(s.controls.size());  // made once a row, not grown item by item
        for (const auto& c : s.controls) {
            if (!c.visible) continue;
            const QRect rect(printable.left() + c.left, 0, c.width, c.height);
            // Past the printable width nothing prints; what straddles it is cut when painted.
            if (rect.left() >= clip_right) continue;
            piece p;
            page_item& item = p.item;
            item.rect = rect;
            item.control_name = c.name;
            item.font = c.font;
            if (item.font.family.isEmpty()) item.font.family = work_.font_family;
            if (item.font.size <= 0) item.font.size = work_.font_size;
            item.align = c.align;
            item.valign = c.valign;
            item.right_to_left = c.right_to_left;
            item.wrap = c.wrap || c.can_grow;
            item.fore_colour = c.fore_colour;
            item.back_colour = c.back_colour;
            item.border = c.border;
            item.border_width = c.border_width;
            item.border_colour = c.border_colour;
            switch (c.kind) {
            case control_kind::label: item.text = c.text; break;
            case control_kind::field:
                item.text = c.data_field.isEmpty() ? format_value(c.text, c.format)
                                                   : format_value(rows_.value(row_, column_of(c)), c.format);
                break;
            case control_kind::summary: item.text = summary_text(c, s); break;
            case control_kind::page_number: item.text = format_value(page_no_, c.format); break;
            case control_kind::page_count:
                p.page_count = true;
                p.format = c.format;
                if (known_page_count_ > 0) item.text = format_value(known_page_count_, c.format);
                break;
            case control_kind::image:
                item.kind = item_kind::image;
                if (!c.picture.isEmpty()) item.image = picture(c.picture);
                break;
            case control_kind::box: item.kind = item_kind::box; break;
            case control_kind::line: item.kind = item_kind::line; break;
            }
            p.top = c.top;
            p.height = c.height;
            if (c.shrink_to_fit && !c.can_grow && item.kind == item_kind::text) shrink_to_width(item);
            if (c.can_grow && item.kind == item_kind::text && !item.text.isEmpty() && c.width > 0) {
                auto shaped = shape_text(item.font, item.text, c.width, true, item.right_to_left, item.align, cache_use::keep);
                const int needed = static_cast<int>(std::ceil(shaped->height));
                if (needed > c.height) {
                    growths.push_back({c.top + c.height, needed - c.height});
                    p.height = needed;
                    p.item.valign = vertical_alignment::top;
                    p.lines = std::move(shaped);
                }
            }
            out.items.push_back(std::move(p));
        }
        if (growths.empty()) return out;
        // What lies wholly below a control that grew moves down by its growth.
        int most = 0;
        for (auto& p : out.items) {
            int by = 0;
            for (const auto& g : growths)
                if (p.top >= g.bottom) by = std::max(by, g.by);
            p.top += by;
        }
        for (const auto& p : out.items) most = std::max(most, p.top + p.height - s.height);
        for (const auto& g : growths) most = std::max(most, g.by);
        out.height = s.height + std::max(0, most);
        out.grew = true;
        return out;
    }

    // Where a page that begins at `start` of the section (twips from its
    // top) must end, at most `limit`: never through a line of a grown text.
    int cut_at(const section_pieces& pieces, int start, int limit) const {
        int cut = limit;
        for (bool moved = true; moved;) {
            moved = false;
            for (const auto& p : pieces.items) {
                if (!p.lines || p.top >= cut || p.top + p.height <= cut) continue;
                int edge = p.top;
                for (const auto& line : p.lines->lines) {
                    const int bottom = p.top + static_cast<int>(std::ceil(line.top + line.height));
                    if (bottom > cut) break;
                    edge = bottom;
                }
                if (edge < cut) {
                    cut = edge;
                    moved = true;
                }
            }
        }
        return cut > start ? cut : limit;  // a line taller than the page: cut through it
    }

    // Places a section at the page's current height; a section that may
    // break runs on over the following pages.
    void flow(section_pieces& pieces, bool may_break) {
        if (body_bottom_ - body_top_ < twips_per_inch / 4) may_break = false;  // headers leave no room to run on
        int start = 0;
        for (;;) {
            int end = pieces.height;
            if (may_break && y_ + (end - start) > body_bottom_) {
                end = cut_at(pieces, start, start + std::max(0, body_bottom_ - y_));
                if (end <= start && page_has_body()) {  // not one line fits here
                    break_page();
                    continue;
                }
                if (end <= start) end = std::min(pieces.height, start + std::max(1, body_bottom_ - body_top_));
            }
            emit_slice(pieces, start, end);
            y_ += end - start;
            if (end >= pieces.height) return;
            start = end;
            break_page();
        }
    }

    // The part [start, end) of a section, at the page's current height. A
    // whole item goes onto one page only, so it is moved there.
    void emit_slice(section_pieces& pieces, int start, int end) {
        auto& items = doc_.pages.back().items;
        const QRect& printable = doc_.printable_twips;
        const int shift = y_ - start;
        if (pieces.band.isValid()) {
            page_item band;
            band.kind = item_kind::box;
            band.rect = QRect(printable.left(), y_, printable.width(), end - start);
            band.back_colour = pieces.band;
            band.control_name = pieces.name;
            items.push_back(std::move(band));
        }
        for (auto& p : pieces.items) {
            if (!p.lines) {
                // Whole, on the page where its top falls.
                if ((p.top < start && start > 0) || (p.top >= end && end < pieces.height)) continue;
                if (p.page_count && known_page_count_ <= 0 && keep_pages_)
                    page_count_items_.push_back({doc_.page_count() - 1, items.size(), p.format});
                if (p.page_count && spool_sink_) page_slots_.push_back({static_cast<int>(items.size()), p.format});
                page_item item = std::move(p.item);
                item.rect.moveTop(p.top + shift);
                item.rect.setHeight(p.height);
                items.push_back(std::move(item));
                continue;
            }
            // A grown text: the lines that lie on this page.
            int first = -1;
            int last = -1;
            for (int i = 0; i < static_cast<int>(p.lines->lines.size()); ++i) {
                const auto& line = p.lines->lines[static_cast<std::size_t>(i)];
                const int top = p.top + static_cast<int>(std::floor(line.top));
                if (top < start) continue;
                if (top >= end) break;
                if (first < 0) first = i;
                last = i;
            }
            if (first < 0) continue;
            const auto& a = p.lines->lines[static_cast<std::size_t>(first)];
            const auto& b = p.lines->lines[static_cast<std::size_t>(last)];
            page_item item = p.item;
            const bool whole = first == 0 && last + 1 == static_cast<int>(p.lines->lines.size());
            if (!whole) item.text = p.item.text.mid(a.start, b.start + b.length - a.start);
            const int top = p.top + static_cast<int>(std::floor(a.top));
            const int bottom = p.top + static_cast<int>(std::ceil(b.top + b.height));
            item.rect.moveTop((first == 0 ? p.top : top) + shift);
            item.rect.setHeight(bottom - (first == 0 ? p.top : top));
            items.push_back(std::move(item));
        }
    }

    struct page_count_item {
        int page;
        std::size_t index;
        QString format;
    };

    layout work_;
    const row_table& rows_;
    // The column of each field control, found once by its name rather than
    // a cell at a time; found again when a hook names another field (the
    // column stands for the name alone, so a control made anew where
    // another stood finds the right one).
    struct field_column {
        QString field;
        int column = -1;
    };
    std::unordered_map<const control*, field_column> field_columns_;
    int column_of(const control& c) {
        if (field_columns_.size() > 4096) field_columns_.clear();  // hooks that make their controls anew
        field_column& known = field_columns_[&c];
        if (known.column < 0 || known.field != c.data_field) known = {c.data_field, rows_.column_index(c.data_field)};
        return known.column;
    }
    const run_hooks& hooks_;
    rendered_document doc_;
    rendered_document one_;  // a streamed run's page as it goes to the sink
    std::vector<page_item> spare_items_;  // the storage of the page before, for the next
    std::map<summary_key, slot> accumulators_;
    std::unordered_map<QString, QImage> pictures_;
    std::vector<page_count_item> page_count_items_;
    int known_page_count_ = 0;
    bool keep_pages_ = true;
    const page_sink* sink_ = nullptr;
    const spool_sink* spool_sink_ = nullptr;
    std::vector<page_count_slot> page_slots_;  // of the page being filled
    const progress_function* progress_ = nullptr;
    int progress_done_ = 0;
    int progress_total_ = 0;  // when known before the run: a streamed print counts its pages first
    int page_no_ = 0;
    int row_ = -1;
    int y_ = 0;
    int body_top_ = 0;
    int body_bottom_ = 0;
};

}  // namespace

rendered_document render_report(const layout& l, const row_table& rows, const page_settings& page,
                                const run_hooks& hooks) {
    renderer r(l, rows, page, hooks);
    return r.run();
}

std::optional<rendered_document> render_report_with_progress(const layout& l, const row_table& rows,
                                                             const page_settings& page, const run_hooks& hooks,
                                                             const progress_function& progress) {
    renderer r(l, rows, page, hooks);
    r.report_progress(progress ? &progress : nullptr, 0, rows.row_count());
    try {
        return r.run();
    } catch (const cancelled_run&) {
        return std::nullopt;
    }
}

namespace {

bool counts_pages(const layout& l) {
    for (const section* s : l.sections())
        for (const auto& c : s->controls)
            if (c.kind == control_kind::page_count && c.visible) return true;
    return false;
}

}  // namespace

run_result stream_report(const layout& l, const row_table& rows, const page_settings& page, const run_hooks& hooks,
                         const page_sink& sink, const progress_function& progress) {
    const progress_function* on_progress = progress ? &progress : nullptr;
    const int n = rows.row_count();
    try {
        int pages = 0;
        const bool count_first = counts_pages(l);
        if (count_first) {
            const page_sink discard = [](const rendered_document&, int) { return true; };
            renderer counting(l, rows, page, hooks);
            counting.stream_to(&discard, 0);
            counting.report_progress(on_progress, 0, 2 * n);
            counting.run();
            pages = counting.pages_printed();
        }
        renderer r(l, rows, page, hooks);
        r.stream_to(&sink, pages);
        r.report_progress(on_progress, count_first ? n : 0, count_first ? 2 * n : n);
        r.run();
    } catch (const cancelled_run&) {
        return run_result::cancelled;
    }
    return run_result::done;
}

run_result spool_report_pages(const layout& l, const row_table& rows, const page_settings& page,
                              const run_hooks& hooks, const spool_sink& sink, const progress_function& progress) {
    renderer r(l, rows, page, hooks);
    r.spool_to(&sink);
    r.report_progress(progress ? &progress : nullptr, 0, rows.row_count());
    try {
        r.run();
    } catch (const cancelled_run&) {
        return run_result::cancelled;
    }
    return run_result::done;
}

}  // namespace report
