/*
 * Turns the rows of the main window's cached lists into pick lists of code and name, and those
 * into the rows that drop-down cells show. A part list takes the path through part_lists_of, which
 * sorts active parts into materials and products, into a part_offer, which makes each form of its
 * rows on first request and keeps it. offered_part_lists holds one such pair for all callers until
 * the cached list is read again. The make functions at the end connect a source of rows to the
 * cells and say which field a pick fills.
 */
#include "production/formulas/part_cells.h"

#include "main_window/lookup_lists.h"
#include "platform/db/dialect.h"
#include "platform/text/text_input.h"
#include "platform/ui/grid/item_grid.h"

#include <QStringList>
#include <algorithm>

namespace production {

namespace {

// The order here is the order of the cells after code and name: a drop-down row holds code at 0,
// name at 1, then these at 2, 3 and 4.
const char* const detail_columns[] = {"tabag", "band", "unit"};

}  // namespace

QStringList part_details(const db::row_set& parts, const QVariantList& row) {
    QStringList more;
    for (const char* c : detail_columns)
        more << row.value(parts.column_index(QString::fromLatin1(c))).toString().trimmed();
    return more;
}

QStringList part_details(const db::packed_columns& parts, int row) {
    QStringList more;
    for (const char* c : detail_columns)
        more << parts.text(row, parts.column_index(QString::fromLatin1(c))).trimmed();
    return more;
}

void sort_by_code(pick_list& l) {
    // Sorts positions instead of the rows, so details and marks can follow the same order. Codes
    // 30, 10, 20 give the order 1, 2, 0.
    std::vector<std::size_t> order(l.rows.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Codes compare as text, so "10" comes before "9"; equal codes go by name.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return l.rows[a] < l.rows[b]; });
    pick_list sorted;
    for (std::size_t i : order) {
        sorted.rows.push_back(l.rows[i]);
        if (i < l.details.size())
            sorted.details.push_back(l.details[i]);
        if (i < l.active_product.size())
            sorted.active_product.push_back(l.active_product[i]);
    }
    l = std::move(sorted);
}

// Only the argument is trimmed, so the rows must hold trimmed codes. The first match wins, and the
// pointer is into rows: it is good only until rows changes.
const std::pair<QString, QString>* pick_list::by_code(const QString& code) const {
    for (const auto& r : rows)
        if (r.first == code.trimmed())
            return &r;
    return nullptr;
}

const std::pair<QString, QString>* pick_list::by_name(const QString& name) const {
    for (const auto& r : rows)
        if (r.second == name.trimmed())
            return &r;
    return nullptr;
}

std::vector<QStringList> pick_list::drop_down_rows(const std::vector<int>* only) const {
    std::vector<QStringList> out;
    auto add = [&](std::size_t i) {
        QStringList row{rows[i].first, rows[i].second};
        if (i < details.size())
            row << details[i];
        out.push_back(row);
    };
    // A null `only` means all rows, while an empty vector gives none. Positions outside the list
    // are skipped.
    if (only) {
        for (int i : *only)
            if (i >= 0 && static_cast<std::size_t>(i) < rows.size())
                add(static_cast<std::size_t>(i));
    } else {
        for (std::size_t i = 0; i < rows.size(); ++i)
            add(i);
    }
    return out;
}

std::optional<std::vector<int>> narrowed_products(const pick_list& parts, const QString& text, name_match match) {
    // No value means the list cannot be narrowed, which differs from an empty result, where no
    // product matched. Lists with rows but no marks, such as the materials, end here.
    if (parts.active_product.size() != parts.rows.size())
        return std::nullopt;
    const QString wanted = text.trimmed();
    std::function<bool(const QString&)> matches = [&wanted](const QString& name) { return name.contains(wanted); };
    if (match == name_match::each_word) {
        // The words are matched in memory: the dialect only shapes the
        // statement form, which is not used here.
        static const std::unique_ptr<db::dialect> any = db::make_dialect(db::backend::sqlite);
        matches = [filter = text_input::like_filter(*any, QStringLiteral("name"), text)](const QString& name) {
            return filter.matches(name);
        };
    }
    std::vector<int> kept;
    // Keeps positions in parts.rows, the form drop_down_rows takes as `only`. Marks true, false,
    // true with a blank text give 0 and 2.
    for (std::size_t i = 0; i < parts.rows.size(); ++i)
        if (parts.active_product[i] && (wanted.isEmpty() || matches(parts.rows[i].second)))
            kept.push_back(static_cast<int>(i));
    return kept;
}

namespace {

part_lists part_lists_of(const db::packed_columns& parts) {
    part_lists l;
    const int number = parts.column_index(QStringLiteral("number"));
    const int name = parts.column_index(QStringLiteral("name"));
    const int active = parts.column_index(QStringLiteral("active"));
    const int mavad = parts.column_index(QStringLiteral("active_mavad"));
    const int product = parts.column_index(QStringLiteral("active_product"));
    for (const auto& p : parts.rows()) {
        if (p.value(active).toInt() != 1)
            continue;
        const std::pair<QString, QString> entry{p.value(number).toString().trimmed(), p.value(name).toString().trimmed()};
        const QStringList more = part_details(parts, p.index());
        // The two tests are independent, so a part marked as both lands in both lists. Products
        // stay in the cached order; only the materials are sorted afterwards.
        if (p.value(mavad).toInt() == 1) {
            l.materials.rows.push_back(entry);
            l.materials.details.push_back(more);
        }
        if (p.value(product).toInt() == 1) {
            l.products.rows.push_back(entry);
            l.products.details.push_back(more);
            // One mark per product keeps the marks as long as the rows, which narrowed_products
            // requires.
            l.products.active_product.push_back(true);
        }
    }
    sort_by_code(l.materials);
    return l;
}

}  // namespace

part_lists read_part_lists(db::connection& conn) {
    return part_lists_of(main_window::current_list(conn, QStringLiteral("list_part")));
}

namespace {

std::vector<QStringList> code_name_rows(const pick_list& list) {
    std::vector<QStringList> rows;
    rows.reserve(list.rows.size());
    for (const auto& [code, name] : list.rows)
        rows.push_back({code, name});
    return rows;
}

std::function<std::vector<QStringList>()> rows_of(std::function<pick_list()> list) {
    // The list is asked for at each call, not when the cell is made, so an opened drop-down sees
    // the rows of that moment.
    return [list = std::move(list)] { return code_name_rows(list()); };
}

int offers_made = 0;

}  // namespace

const ui::row_list& part_offer::codes_and_names() const {
    // Made once and kept. No method changes list_, so the kept rows cannot fall behind it, and the
    // reference lasts as long as the offer.
    if (!codes_and_names_)
        codes_and_names_ = ui::row_list(code_name_rows(list_));
    return *codes_and_names_;
}

const ui::row_list& part_offer::detailed_rows() const {
    if (!detailed_)
        detailed_ = ui::row_list(list_.drop_down_rows());
    return *detailed_;
}

const ui::row_list& part_offer::detailed_by_name() const {
    if (!by_name_) {
        std::vector<QStringList> rows = detailed_rows().rows();
        // Cell 1 is the name. The sort works on this function's own vector, leaving detailed_rows
        // in list order, and being stable it keeps equal names in that order.
        std::stable_sort(rows.begin(), rows.end(), [](const QStringList& a, const QStringList& b) { return a[1] < b[1]; });
        by_name_ = ui::row_list(std::move(rows));
    }
    return *by_name_;
}

const QStringList& part_offer::names() const {
    if (!names_) {
        QStringList names;
        names.reserve(static_cast<qsizetype>(list_.rows.size()));
        for (const auto& r : list_.rows)
            names << r.second;
        names_ = std::move(names);
    }
    return *names_;
}

const db::packed_columns& current_part_list(db::connection& conn, int& reading) {
    const db::packed_columns& parts = main_window::current_list(conn, QStringLiteral("list_part"));
    // Asked after current_list, which may itself read the list again; the other way round, new
    // rows could go out under the old number and part_list_share would make its offer twice.
    reading = main_window::times_read(QStringLiteral("list_part"));
    return parts;
}

void note_part_offer_made() { ++offers_made; }

int part_offers_made() { return offers_made; }

std::shared_ptr<const part_offers> offered_part_lists(db::connection& conn) {
    // One share for the whole program. Callers hold a shared pointer, so an offer already handed
    // out stays alive after a newer one replaces it.
    static part_list_share<part_offers> shared{[](const db::packed_columns& parts) {
        part_lists l = part_lists_of(parts);
        return part_offers{part_offer(std::move(l.materials)), part_offer(std::move(l.products))};
    }};
    return shared.current(conn);
}

part_drop_downs make_part_drop_downs(std::function<pick_list()> list, const QString& code_field,
                                     const QString& name_field) {
    return make_part_drop_downs(
        [rows = rows_of(std::move(list))]() -> ui::row_list { return rows(); }, code_field, name_field);
}

part_drop_downs make_part_drop_downs(std::function<ui::row_list()> rows, const QString& code_field,
                                     const QString& name_field) {
    const QStringList captions{QStringLiteral("كد كالا"), QStringLiteral("نام كالا")};
    part_drop_downs d{std::make_shared<ui::drop_down>(), std::make_shared<ui::drop_down>()};
    d.code->captions = captions;
    d.code->shown = 0;
    // Copied here and moved into the name cell below; moving at this point would leave the name
    // cell without a source.
    d.code->rows = rows;
    // Each pair is a list column and the field it goes to: a pick in the code cell writes column
    // 1, the name, and the name cell writes column 0, the code.
    d.code->fills = {{1, name_field}};
    d.name->captions = captions;
    d.name->shown = 1;
    d.name->rows = std::move(rows);
    d.name->fills = {{0, code_field}};
    // Code and name both in view, each as wide as its grid column.
    d.code->widen_to_fills = true;
    d.name->widen_to_fills = true;
    return d;
}

std::shared_ptr<ui::drop_down> make_code_name_drop_down(std::function<pick_list()> list, const QStringList& captions,
                                                        int shown, const QString& code_field) {
    auto d = std::make_shared<ui::drop_down>();
    d->captions = captions;
    d->shown = shown;
    d->rows = rows_of(std::move(list));
    if (!code_field.isEmpty())
        d->fills = {{0, code_field}};
    d->widen_to_fills = true;
    return d;
}

pick_list cached_pick_list(db::connection& conn, const QString& list, const QString& code_column,
                           const QString& name_column) {
    const db::packed_columns& rows = main_window::current_list(conn, list);
    const int code = rows.column_index(code_column);
    const int name = rows.column_index(name_column);
    pick_list l;
    for (const auto& r : rows.rows())
        l.rows.push_back({r.value(code).toString().trimmed(), r.value(name).toString().trimmed()});
    // Ordered by code, then name. Repeated rows are kept, and with no marks set a list that has
    // rows cannot be narrowed.
    std::sort(l.rows.begin(), l.rows.end());
    return l;
}

}  // namespace production
