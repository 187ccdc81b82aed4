#include "platform/ui/row_list.h"

#include "platform/db/free_memory.h"

#include <QCoreApplication>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <condition_variable>

namespace ui {

namespace {

std::atomic<std::uint64_t> last_stamp{0};

// From this many rows a list dropped by the window is freed by the thread
// pool: a long list's texts would hold the window for a while.
constexpr std::size_t freed_beside_from = 4096;

bool has_blanks(const QString& t) { return !t.isEmpty() && (t.front().isSpace() || t.back().isSpace()); }

}  // namespace

// One index of a list: whoever claims it first (a pool thread or the
// window) makes it, the others wait until it is made.
struct row_list::slot {
    int column = 0;
    bool trims = true;
    std::mutex lock;
    std::condition_variable done;
    bool claimed = false;
    bool ready = false;
    index made;
};

row_list::row_list(std::vector<QStringList> rows) {
    auto d = std::make_unique<data>();
    d->rows = std::move(rows);
    d->stamp = ++last_stamp;
    d_ = std::shared_ptr<const data>(d.release(), [](const data* gone) {
        const QCoreApplication* app = QCoreApplication::instance();
        QThreadPool* pool = QThreadPool::globalInstance();
        if (gone->rows.size() >= freed_beside_from && app && pool && QThread::currentThread() == app->thread())
            db::start_beside([gone] { delete gone; });
        else
            delete gone;
    });
}

const std::vector<QStringList>& row_list::rows() const {
    static const std::vector<QStringList> none;
    return d_ ? d_->rows : none;
}

bool row_list::same_texts(const row_list& other) const {
    if (stamp() == other.stamp())
        return true;
    const std::vector<QStringList>& a = rows();
    const std::vector<QStringList>& b = other.rows();
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].constData() != b[i].constData() || a[i].size() != b[i].size())
            return false;
    return true;
}

std::shared_ptr<row_list::slot> row_list::slot_of(int column, bool trims) const {
    std::lock_guard<std::mutex> held(d_->lock);
    for (const std::shared_ptr<slot>& s : d_->indexes)
        if (s->column == column && s->trims == trims)
            return s;
    auto s = std::make_shared<slot>();
    s->column = column;
    s->trims = trims;
    d_->indexes.push_back(s);
    return s;
}

const row_list::index* row_list::made(slot& s, const std::vector<QStringList>& rows, bool wait) {
    std::unique_lock<std::mutex> held(s.lock);
    for (;;) {
        if (s.ready)
            return &s.made;
        if (!s.claimed)
            break;
        if (!wait)
            return nullptr;
        s.done.wait(held);
    }
    s.claimed = true;
    held.unlock();
    try {
        s.made.make(rows, s.column, s.trims);
    } catch (...) {
        // Another caller may make it instead.
        held.lock();
        s.claimed = false;
        s.done.notify_all();
        throw;
    }
    held.lock();
    s.ready = true;
    s.done.notify_all();
    return &s.made;
}

int row_list::first_match(int column, bool trims, const QString& key, bool whole) const {
    if (!d_)
        return -1;
    if (const index* i = made(*slot_of(column, trims), d_->rows, false))
        return i->first_match(key, whole);
    const auto matches = [&](const QString& t) { return whole ? t == key : t.startsWith(key); };
    for (std::size_t r = 0; r < d_->rows.size(); ++r) {
        const QStringList& row = d_->rows[r];
        if (column >= row.size())
            continue;
        const QString& t = row[column];
        if (trims && has_blanks(t) ? matches(t.trimmed()) : matches(t))
            return static_cast<int>(r);
    }
    return -1;
}

void row_list::prepare_index(int column, bool trims) const {
    QThreadPool* pool = QThreadPool::globalInstance();
    if (!d_ || !pool)
        return;
    std::shared_ptr<slot> s = slot_of(column, trims);
    {
        std::lock_guard<std::mutex> held(s->lock);
        if (s->claimed || s->ready)
            return;
    }
    // The task holds the list: a list dropped meanwhile goes when its index
    // is made.
    db::start_beside([d = d_, s = std::move(s)] {
        try {
            made(*s, d->rows, true);
        } catch (...) {
            // Made at the first search instead.
        }
    });
}

const QString& row_list::index::text(int row) const {
    static const QString none;
    if (!keys_.empty())
        return keys_[std::size_t(row)];
    const QStringList& r = (*rows_)[std::size_t(row)];
    return column_ < r.size() ? r[column_] : none;
}

void row_list::index::make(const std::vector<QStringList>& rows, int column, bool trims) {
    rows_ = &rows;
    column_ = column;
    order_.clear();
    keys_.clear();
    // One reading of the list tells whether it has texts with blanks to trim
    // and whether it stands in the order of its texts already (a list read
    // in the order of its codes): then it is its own index.
    static const QString none;
    bool blanks = false, in_order = true;
    const QString* before = nullptr;
    for (const QStringList& r : rows) {
        const QString& t = column < r.size() ? r[column] : none;
        blanks = blanks || (trims && has_blanks(t));
        if (blanks)
            break;
        in_order = in_order && (!before || !(t < *before));
        before = &t;
    }
    if (!blanks && in_order)
        return;
    if (blanks) {
        // Texts with blanks to trim are searched as trimmed copies.
        keys_.reserve(rows.size());
        for (const QStringList& r : rows)
            keys_.push_back(column < r.size() ? r[column].trimmed() : QString());
    }
    order_.resize(rows.size());
    for (std::size_t i = 0; i < order_.size(); ++i)
        order_[i] = static_cast<int>(i);
    // Equal texts keep the list's order, so the first of them comes first.
    const auto earlier = [this](int a, int b) { return text(a) < text(b); };
    if (!std::is_sorted(order_.begin(), order_.end(), earlier))
        std::stable_sort(order_.begin(), order_.end(), earlier);
}

int row_list::index::first_match(const QString& key, bool whole) const {
    // A list in the order of its texts is searched by its own row numbers.
    const bool own = order_.empty();
    const int count = static_cast<int>(rows_ ? rows_->size() : 0);
    const auto row_at = [&](int i) { return own ? i : order_[std::size_t(i)]; };
    int from = 0, to = count;
    while (from < to) {
        const int mid = from + (to - from) / 2;
        if (text(row_at(mid)) < key)
            from = mid + 1;
        else
            to = mid;
    }
    const auto hit = [&](int i) {
        const QString& t = text(row_at(i));
        return whole ? t == key : t.startsWith(key);
    };
    if (from >= count || !hit(from))
        return -1;
    if (own)
        return from;
    // The matching rows stand together in the index; the first in list order.
    int lo = from, hi = count;
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (hit(mid))
            lo = mid + 1;
        else
            hi = mid;
    }
    return *std::min_element(order_.begin() + from, order_.begin() + lo);
}

}  // namespace ui
