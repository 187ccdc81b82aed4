#include "platform/report/render.h"

#include "platform/report/number_format.h"

#include <map>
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

struct accumulator {
    double sum = 0;
    long long count = 0;
};

struct slot {
    accumulator value;
    int column = -1;
};

class renderer {
public:
    renderer(const layout& l, const row_table& rows, const page_settings& page, const run_hooks& hooks)
        : work_(l), rows_(rows), hooks_(hooks) {
        doc_.name = l.name;
        doc_.page = page;
        doc_.page_twips = page.page_twips();
        doc_.printable_twips = page.printable_twips();
    }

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
        }
        if (rows_.row_count() > 0) {
            row_ = rows_.row_count() - 1;
            for (int k = levels - 1; k >= 0; --k) place(work_.groups[k].footer);
        }
        place(work_.report_footer);
        end_page();

        for (const auto& [page, index, format] : page_count_items_)
            doc_.pages[page].items[index].text = format_value(doc_.page_count(), format);
        return std::move(doc_);
    }

private:
    bool page_has_body() const { return y_ > body_top_; }

    void start_page() {
        ++page_no_;
        doc_.pages.emplace_back();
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
        emit_section(footer, doc_.printable_twips.top() + doc_.printable_twips.height() - footer.height);
        if (hooks_.after_section) hooks_.after_section(e);
    }

    void break_page() {
        end_page();
        start_page();
    }

    // The page header and report header: at the top of the page, no fitting.
    void place_unchecked(section& s) {
        if (s.empty()) return;
        section_event e{work_, s, rows_, row_, page_no_};
        if (hooks_.before_section) hooks_.before_section(e);
        if (!s.visible) return;
        emit_section(s, y_);
        y_ += s.height;
        if (hooks_.after_section) hooks_.after_section(e);
    }

    void place(section& s, bool counts = false) {
        if (s.empty()) return;
        section_event e{work_, s, rows_, row_, page_no_};
        if (hooks_.before_section) hooks_.before_section(e);
        if (!s.visible) return;
        // A section taller than a whole page prints on a page of its own, cut at its foot.
        if (y_ + s.height > body_bottom_ && page_has_body()) {
            break_page();
            e.page = page_no_;
        }
        if (counts) count_row();
        emit_section(s, y_);
        y_ += s.height;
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
            bool ok = false;
            const double d = v.toDouble(&ok);
            if (ok) slot.value.sum += d;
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
        return format_value(acc.sum, c.format);
    }

    const QImage& picture(const QString& path) {
        auto it = pictures_.find(path);
        if (it == pictures_.end()) it = pictures_.emplace(path, QImage(path)).first;
        return it->second;
    }

    void emit_section(const section& s, int top) {
        auto& items = doc_.pages.back().items;
        const QRect& printable = doc_.printable_twips;
        const int clip_right = printable.left() + printable.width();
        if (s.back_colour.isValid()) {
            page_item band;
            band.kind = item_kind::box;
            band.rect = QRect(printable.left(), top, printable.width(), s.height);
            band.back_colour = s.back_colour;
            band.control_name = s.name;
            items.push_back(std::move(band));
        }
        for (const auto& c : s.controls) {
            if (!c.visible) continue;
            const QRect rect(printable.left() + c.left, top + c.top, c.width, c.height);
            // Past the printable width nothing prints; what straddles it is cut when painted.
            if (rect.left() >= clip_right) continue;
            page_item item;
            item.rect = rect;
            item.control_name = c.name;
            item.font = c.font;
            if (item.font.family.isEmpty()) item.font.family = work_.font_family;
            if (item.font.size <= 0) item.font.size = work_.font_size;
            item.align = c.align;
            item.valign = c.valign;
            item.right_to_left = c.right_to_left;
            item.wrap = c.wrap;
            item.fore_colour = c.fore_colour;
            item.back_colour = c.back_colour;
            item.border = c.border;
            item.border_width = c.border_width;
            item.border_colour = c.border_colour;
            switch (c.kind) {
            case control_kind::label: item.text = c.text; break;
            case control_kind::field:
                item.text = c.data_field.isEmpty() ? format_value(c.text, c.format)
                                                   : format_value(rows_.value(row_, c.data_field), c.format);
                break;
            case control_kind::summary: item.text = summary_text(c, s); break;
            case control_kind::page_number: item.text = format_value(page_no_, c.format); break;
            case control_kind::page_count:
                page_count_items_.push_back({doc_.page_count() - 1, items.size(), c.format});
                break;
            case control_kind::image:
                item.kind = item_kind::image;
                if (!c.picture.isEmpty()) item.image = picture(c.picture);
                break;
            case control_kind::box: item.kind = item_kind::box; break;
            case control_kind::line: item.kind = item_kind::line; break;
            }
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
    const run_hooks& hooks_;
    rendered_document doc_;
    std::map<summary_key, slot> accumulators_;
    std::unordered_map<QString, QImage> pictures_;
    std::vector<page_count_item> page_count_items_;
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

}  // namespace report
