// The grid's rows as a table model: texts, cell handles, the filter.
#include "platform/ui/grid/grid_model.h"

#include "platform/db/free_memory.h"
#include "platform/db/hand_over.h"

#include <QSignalBlocker>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <new>

namespace ui {

// Holds a grid's rows as packed cells and serves them to Qt views, translating between data rows
// and the view rows a filter leaves. Cell handles, kept values and read-only marks are made for a
// row on first need and travel with it when rows move. A long list is shown from its texts at once
// while a pool worker packs it; changes to rows first call settle_packing, which brings the packed
// rows in. Structural changes run between Qt's begin and end calls, and the row, extras and filter
// arrays have to agree again before the end call.
grid_item::grid_item(grid_model* model, row_extras* owner, int column)
    : model_(model), owner_(owner), column_(column) {}

int grid_item::grid_row() const { return owner_->row; }

// A handle stores no text of its own: display and edit roles read the model's cell, so the handle
// cannot disagree with the row. The remaining roles, such as colours or check state, live in the
// base item.
QVariant grid_item::data(int role) const {
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return model_->cell(owner_->row, column_);
    return QTableWidgetItem::data(role);
}

void grid_item::setData(int role, const QVariant& value) {
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        model_->set_cell(owner_->row, column_, value.toString());
        return;
    }
    // This item belongs to no QTableWidget, so the base class has no table to tell of the change;
    // the model is told by hand afterwards, once the new value can be read back.
    QTableWidgetItem::setData(role, value);
    model_->item_changed(*this);
}

namespace {

// A shown row after the last, and what the rows beside it keep for it.
template <class extras_list>
void push_row(db::packed_row cells, std::vector<db::packed_row>& rows, extras_list& extras, std::vector<bool>& hidden,
              bool filtered, std::vector<int>& view_of, std::vector<int>& shown) {
    rows.push_back(std::move(cells));
    // The extras and hidden lists are either empty, meaning no row has needed them, or hold one
    // entry a row. An empty list therefore stays empty here, and a filled one grows with the rows.
    if (!extras.empty())
        extras.emplace_back();
    if (!hidden.empty())
        hidden.push_back(false);
    // The new row is shown, so the two maps get matching entries. With 5 rows of which 3 are
    // shown, the sixth is data row 5: view_of[5] becomes 3 and shown[3] becomes 5. The view number
    // has to be read before shown grows.
    if (filtered) {
        view_of.push_back(static_cast<int>(shown.size()));
        shown.push_back(static_cast<int>(rows.size()) - 1);
    }
}

// Rows a piece of a long list's copy holds: one helper's share at a time.
constexpr std::size_t copy_piece_rows = 16384;
// From this many rows the texts are copied by the thread pool's helpers
// beside the window thread.
constexpr std::size_t copied_by_helpers_from = 4 * copy_piece_rows;
constexpr int copy_helpers = 3;

}  // namespace

// A long list's texts as the grid was given them: moved in, or copied (a
// pointer a row) when the caller keeps its own.
class grid_model::text_rows {
public:
    explicit text_rows(std::vector<QStringList>&& moved) : owned_(std::move(moved)) {
        rows_ = owned_.data();
        size_ = owned_.size();
    }
    explicit text_rows(const std::vector<QStringList>& given) : size_(given.size()) {
        // Raw memory, with no lists constructed in it yet: the copies are built straight into
        // their places, and several threads can each fill their own stretch. The destructor has to
        // destroy and release it by hand.
        copied_ = std::allocator<QStringList>().allocate(size_);
        rows_ = copied_;
        QThreadPool* pool = QThreadPool::globalInstance();
        if (size_ < copied_by_helpers_from || !pool) {
            copy_texts(given.data(), copied_, 0, size_);
            return;
        }
        // A million lists cost a block fetched each: the pool's helpers
        // share the copy with the window thread.
        auto job = std::make_shared<shared_copy>();
        job->source = given.data();
        job->into = copied_;
        job->count = size_;
        // Rounded up, so that a part piece at the end counts. 100000 rows make 7 pieces: six of
        // 16384 and a last one of 1696.
        job->pieces = (size_ + copy_piece_rows - 1) / copy_piece_rows;
        for (int h = 0; h < copy_helpers; ++h)
            db::start_beside([job] { job->take_pieces(); });
        job->take_pieces();
        std::unique_lock<std::mutex> held(job->lock);
        // The source is the caller's list, which need not outlive this constructor, so nothing may
        // still be reading it on return. Pieces finished are counted, not pieces taken, since a
        // helper may still be in the middle of its last one.
        job->finished.wait(held, [&] { return job->copied.load() == job->pieces; });
    }
    text_rows(const text_rows&) = delete;
    text_rows& operator=(const text_rows&) = delete;
    ~text_rows() {
        // Moved-in texts are freed by the vector that owns them; only the copied block needs
        // releasing here.
        if (!copied_)
            return;
        std::destroy_n(copied_, size_);
        std::allocator<QStringList>().deallocate(copied_, size_);
    }
    std::size_t size() const { return size_; }
    const QStringList& operator[](std::size_t row) const { return rows_[row]; }

private:
    // Copies rows [from, to): each copy counts one more user in its list's
    // block, so the blocks a few rows ahead (their header just before the
    // texts) are fetched while the row in hand is copied.
    static void copy_texts(const QStringList* source, QStringList* into, std::size_t from, std::size_t to) {
        constexpr std::size_t ahead = 32;
        for (std::size_t i = from; i < to; ++i) {
#if defined(__GNUC__)
            // The last rows of a piece have nothing 32 rows ahead within it, so the look-ahead
            // stops there and does not read past the range.
            if (i + ahead < to)
                __builtin_prefetch(reinterpret_cast<const char*>(source[i + ahead].constData()) - 16, 1, 0);
#endif
            new (into + i) QStringList(source[i]);
        }
    }

    // One long copy shared out in pieces: whoever takes a piece copies it,
    // the window thread included, so the copy never waits for a helper that
    // has not begun; a helper that begins after the last piece was taken
    // reads nothing.
    struct shared_copy {
        const QStringList* source = nullptr;
        QStringList* into = nullptr;
        std::size_t count = 0;
        std::size_t pieces = 0;
        std::atomic<std::size_t> next{0};
        std::atomic<std::size_t> copied{0};
        std::mutex lock;
        std::condition_variable finished;

        void take_pieces() {
            for (;;) {
                // The counter hands each piece to exactly one thread. It runs on past the number
                // of pieces, as each thread leaves by drawing one number too many.
                const std::size_t piece = next.fetch_add(1);
                if (piece >= pieces)
                    return;
                const std::size_t from = piece * copy_piece_rows;
                // The final piece is cut at the row count: of 100000 rows, piece 6 covers 98304 up
                // to 100000 and not up to 114688.
                copy_texts(source, into, from, std::min(count, from + copy_piece_rows));
                if (copied.fetch_add(1) + 1 == pieces) {
                    // Notifying under the lock keeps the signal from falling between the waiting
                    // thread's check of the count and its going to sleep, which would leave it
                    // waiting for good.
                    std::lock_guard<std::mutex> held(lock);
                    finished.notify_all();
                }
            }
        }
    };

    std::vector<QStringList> owned_;
    QStringList* copied_ = nullptr;
    const QStringList* rows_ = nullptr;
    std::size_t size_ = 0;
};

// A long list's rows packed by a worker of the thread pool while the view
// already shows them from their texts: the window thread only reads `texts`
// meanwhile, and `packed` is the worker's until the stage is done. Whoever
// comes first packs: the worker, or the window thread when it needs the rows
// before the worker began.
struct grid_model::packing {
    enum class stage { waiting, running, done };

    std::unique_ptr<text_rows> texts;
    qsizetype columns = 0;
    std::vector<db::packed_row> packed;
    grid_model* model = nullptr;  // told when the worker is done, unless given up
    std::mutex lock;
    std::condition_variable finished;
    stage state = stage::waiting;
    bool given_up = false;
    std::atomic<bool> stop{false};

    // Runs on whichever thread moved the stage to running, without the lock, as it can take long.
    // A stop leaves the packed rows incomplete, which is allowed only because a stopped job has
    // been given up and its rows are not taken in.
    void pack() {
        const std::size_t count = texts->size();
        packed.reserve(count);
        for (std::size_t r = 0; r < count; ++r) {
            if (stop.load(std::memory_order_relaxed))
                return;
            packed.push_back(db::packed_row((*texts)[r], columns));
        }
    }

    // The worker's part.
    static void run(const std::shared_ptr<packing>& job) {
        {
            std::lock_guard<std::mutex> held(job->lock);
            // The window thread may have packed the rows itself, or dropped them, before the pool
            // got to this job; either way there is nothing left to do.
            if (job->state != stage::waiting || job->given_up)
                return;
            job->state = stage::running;
        }
        job->pack();
        std::lock_guard<std::mutex> held(job->lock);
        job->state = stage::done;
        job->finished.notify_all();
        // The check is made under the same lock that drop_packing takes to set given_up, so a
        // model being destroyed or refilled is not reported to after it let go of the job.
        if (!job->given_up)
            db::hand_over(job->model, [model = job->model] { model->take_packed(); });
    }
};

namespace {

// From this many rows a fill is packed beside the window; fewer are packed
// at once.
constexpr std::size_t packed_beside_from = 4096;

// A long list's texts and packed rows are freed by the thread pool: a
// million rows' blocks would hold the window for a while.
template <class T>
void free_beside(std::shared_ptr<T> held) {
    if (held)
        db::free_beside(std::move(held));
}

}  // namespace

grid_model::grid_model(QObject* parent) : QAbstractTableModel(parent) {}

grid_model::~grid_model() {
    // Comes first so that the worker stops early and no longer reports to this model.
    drop_packing();
    if (rows_.size() >= packed_beside_from)
        db::free_beside(std::move(rows_));
}

// While a packing is pending the packed rows are still empty, so the count has to come from the
// texts.
int grid_model::data_rows() const {
    return static_cast<int>(packing_ ? packing_->texts->size() : rows_.size());
}

// Only to be called while a packing is pending, with a row in range. A list shorter than the
// grid's columns reads as null text in the cells it lacks.
QString grid_model::pending_text(int row, int column) const {
    const QStringList& texts = (*packing_->texts)[static_cast<std::size_t>(row)];
    return column < texts.size() ? texts.at(column) : QString();
}

QStringList grid_model::row_cells(int row) const {
    if (!packing_)
        return rows_[static_cast<std::size_t>(row)].texts();
    QStringList cells;
    cells.reserve(columns());
    for (int c = 0; c < columns(); ++c)
        cells << pending_text(row, c);
    return cells;
}

// The caller gets a reference into the rows, so a pending packing has to be finished first,
// waiting if need be. The row is not checked against the range, and the reference holds only until
// the rows next change.
const db::packed_row& grid_model::packed_cells(int row) const {
    settle_packing();
    return rows_[static_cast<std::size_t>(row)];
}

bool grid_model::rows_packed() const { return !packing_; }

// Afterwards the rows are packed and no job is pending, whichever thread did the work. It is const
// because reading calls need it too: only the form in which the rows are held changes, not what
// they say. With no job pending it costs one test.
void grid_model::settle_packing() const {
    if (!packing_)
        return;
    packing& job = *packing_;
    {
        std::unique_lock<std::mutex> held(job.lock);
        if (job.state == packing::stage::waiting) {
            job.state = packing::stage::running;
            // The stage already says running, so a worker that starts now sees it and leaves at
            // once. Packing under the lock would make that worker wait for the whole list instead.
            held.unlock();
            job.pack();
            held.lock();
            job.state = packing::stage::done;
        } else {
            job.finished.wait(held, [&] { return job.state == packing::stage::done; });
        }
    }
    rows_ = std::move(job.packed);
    // Has to follow the block above: the lock is part of the job, and must be let go before the
    // job can be freed.
    free_beside(std::move(packing_));
}

void grid_model::take_packed() {
    // The report can come late, after settle_packing already took the rows in or they were
    // dropped, and then there is nothing to take.
    if (!packing_)
        return;
    {
        std::lock_guard<std::mutex> held(packing_->lock);
        if (packing_->state != packing::stage::done)
            return;  // a report of rows given up since
    }
    settle_packing();
}

// The rows of the pending job are abandoned, not waited for. The worker holds its own share of the
// job, so it can run on to its next look at the stop flag after this model has let go.
void grid_model::drop_packing() {
    if (!packing_)
        return;
    {
        std::lock_guard<std::mutex> held(packing_->lock);
        packing_->given_up = true;
        packing_->stop.store(true, std::memory_order_relaxed);
    }
    free_beside(std::move(packing_));
}

void grid_model::set_read_only(int column, bool on) {
    if (column >= 0 && column < columns())
        read_only_[static_cast<std::size_t>(column)] = on;
}

void grid_model::set_columns(const QStringList& captions, const std::vector<bool>& read_only) {
    // A pending job packs to the column count it was started with, so it is finished before that
    // count changes; the loop below then refits its rows with the others.
    settle_packing();
    beginResetModel();
    read_only_ = read_only;
    // Columns without a flag given count as editable, and flags beyond the captions are dropped.
    read_only_.resize(static_cast<std::size_t>(captions.size()), false);
    headers_.clear();
    for (const QString& caption : captions)
        headers_.push_back(std::make_unique<QTableWidgetItem>(caption));
    for (db::packed_row& r : rows_)
        if (r.size() != columns())
            r = fitted(r.texts());
    endResetModel();
}

QTableWidgetItem* grid_model::header_item(int column) const {
    if (column < 0 || column >= static_cast<int>(headers_.size()))
        return nullptr;
    return headers_[static_cast<std::size_t>(column)].get();
}

void grid_model::set_header_item(int column, QTableWidgetItem* item) {
    // Ownership passes to the model on every path: for a column out of range the item is deleted
    // on return, so the caller must not use it again.
    std::unique_ptr<QTableWidgetItem> owned(item);
    if (column < 0 || column >= static_cast<int>(headers_.size()))
        return;
    headers_[static_cast<std::size_t>(column)] = std::move(owned);
    Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
}

void grid_model::set_new_row_line(bool on) {
    if (on == line_)
        return;
    // The new-row line sits just below the last shown row and has no data row behind it. The flag
    // changes between the begin and end calls because rowCount reads it.
    const int at = shown_rows();
    if (on) {
        beginInsertRows({}, at, at);
        line_ = true;
        endInsertRows();
    } else {
        beginRemoveRows({}, at, at);
        line_ = false;
        endRemoveRows();
    }
}

db::packed_row grid_model::fitted(const QStringList& cells) const { return db::packed_row(cells, columns()); }

QString grid_model::cell(int row, int column) const {
    if (row < 0 || row >= data_rows() || column < 0 || column >= columns())
        return {};
    if (packing_)
        return pending_text(row, column);
    return rows_[static_cast<std::size_t>(row)].text(column);
}

bool grid_model::set_cell(int row, int column, const QString& text) {
    if (column < 0 || column >= columns())
        return false;
    settle_packing();
    // A row number equal to the count means the new-row line. Empty text there adds nothing, so
    // leaving its editor blank makes no row.
    if (row == data_rows() && line_) {
        if (text.isEmpty())
            return false;
        // The line becomes a row where it stands; a new line opens below.
        const int line_at = shown_rows();
        // Views are told of a row inserted below the line, not at it, so that a current cell or
        // open editor stays on the row being typed in. With 3 shown rows the line is view row 3;
        // it becomes the data row and the new line is row 4.
        beginInsertRows({}, line_at + 1, line_at + 1);
        push_row(fitted({}).with_text(column, text), rows_, extras_, hidden_, filtered_, view_of_, shown_);
        endInsertRows();
        const QModelIndex changed = index(line_at, column);
        Q_EMIT dataChanged(changed, changed);
        return true;
    }
    if (row < 0 || row >= data_rows())
        return false;
    db::packed_row& cells = rows_[static_cast<std::size_t>(row)];
    const QString held = cells.text(column);
    // Equal text is no change, with one exception: QString compares null and empty as equal, yet
    // putting empty text over a null cell is stored and reported. Putting null over empty text is
    // not.
    if (held == text && !(held.isNull() && !text.isNull()))
        return false;
    cells = cells.with_text(column, text);
    // A hidden row has no view row, so its text changes without a signal.
    if (const int v = view_row(row); v >= 0) {
        const QModelIndex changed = index(v, column);
        Q_EMIT dataChanged(changed, changed);
    }
    return true;
}

void grid_model::append_row(QStringList cells) {
    settle_packing();
    const int at = shown_rows();
    beginInsertRows({}, at, at);
    push_row(fitted(cells), rows_, extras_, hidden_, filtered_, view_of_, shown_);
    endInsertRows();
}

void grid_model::append_rows(std::vector<QStringList> rows) {
    append_fitted(rows.size(), [&](std::size_t i) {
        db::packed_row packed = fitted(rows[i]);
        rows[i] = QStringList();  // the page's texts go as their packed copies come
        return packed;
    });
}

void grid_model::append_packed_rows(std::vector<db::packed_row> rows) {
    append_fitted(rows.size(), [&](std::size_t i) {
        db::packed_row& r = rows[i];
        return r.size() == columns() ? std::move(r) : fitted(r.texts());
    });
}

// The given function is called once for each index, in ascending order, which lets callers move
// each source row out as they go. It runs between the begin and end calls, so it must not change
// the model itself.
void grid_model::append_fitted(std::size_t count, const std::function<db::packed_row(std::size_t)>& row) {
    if (count == 0)
        return;
    settle_packing();
    const int at = shown_rows();
    beginInsertRows({}, at, at + static_cast<int>(count) - 1);
    // Room grows by halves at least: a list taken part by part is not
    // moved whole at every part.
    if (rows_.capacity() < rows_.size() + count)
        rows_.reserve(std::max(rows_.size() + count, rows_.capacity() + rows_.capacity() / 2));
    for (std::size_t i = 0; i < count; ++i)
        push_row(row(i), rows_, extras_, hidden_, filtered_, view_of_, shown_);
    endInsertRows();
}

void grid_model::set_rows(const std::vector<QStringList>& rows) {
    if (rows.size() < packed_beside_from)
        return set_rows_at_once(rows);
    set_long_rows(std::make_unique<text_rows>(rows));
}

void grid_model::set_rows(std::vector<QStringList>&& rows) {
    if (rows.size() < packed_beside_from)
        return set_rows_at_once(rows);
    set_long_rows(std::make_unique<text_rows>(std::move(rows)));
}

void grid_model::set_rows_at_once(const std::vector<QStringList>& rows) {
    reset_rows(rows.size(), [&](std::vector<db::packed_row>& into) {
        for (const QStringList& r : rows)
            into.push_back(fitted(r));
    });
}

void grid_model::set_long_rows(std::unique_ptr<text_rows> texts) {
    // The texts are shared (a pointer a row) and shown as they are; the
    // worker packs them, and they go once the packed rows are taken in.
    auto job = std::make_shared<packing>();
    job->texts = std::move(texts);
    job->columns = columns();
    job->model = this;
    // The job is set inside the fill step because reset_rows first drops whatever packing is
    // pending; set any earlier, the new job would itself be given up.
    reset_rows(0, [&](std::vector<db::packed_row>&) { packing_ = job; });
    // When the pool takes no job, the stage is still waiting and the rows are packed here on the
    // window thread.
    if (!db::start_beside([job] { packing::run(job); }))
        settle_packing();
}

void grid_model::set_packed_rows(const std::vector<db::packed_row>& rows) {
    reset_rows(rows.size(), [&](std::vector<db::packed_row>& into) {
        for (const db::packed_row& r : rows)
            into.push_back(r.size() == columns() ? r : fitted(r.texts()));
    });
}

// The count is only room to reserve; what the fill step adds decides the rows. Handles, kept
// values and the filter go with the old rows, so pointers got from item() end here, while columns,
// headers and the new-row line stay.
void grid_model::reset_rows(std::size_t count, const std::function<void(std::vector<db::packed_row>&)>& fill) {
    beginResetModel();
    // The old rows go before the new are made: a long list is never held
    // twice, and its blocks are freed beside the window.
    drop_packing();
    if (rows_.size() >= packed_beside_from)
        db::free_beside(std::exchange(rows_, {}));
    rows_.clear();
    rows_.shrink_to_fit();
    rows_.reserve(count);
    fill(rows_);
    extras_.clear();
    hidden_.clear();
    filtered_ = false;
    shown_.clear();
    view_of_.clear();
    endResetModel();
}

void grid_model::clear_rows() { set_rows({}); }

// The rows must come in ascending order without repeats, as neighbours are joined by looking at
// the last run only: 2, 3, 4, 9 become the runs 2..4 and 9..9. Numbers out of range are passed
// over.
void grid_model::remove_rows(const std::vector<int>& rows) {
    std::vector<std::pair<int, int>> runs;  // first..last, ascending
    for (int r : rows) {
        if (r < 0 || r >= data_rows())
            continue;
        if (!runs.empty() && runs.back().second + 1 == r)
            runs.back().second = r;
        else
            runs.push_back({r, r});
    }
    if (runs.empty())
        return;
    settle_packing();
    const auto erase = [this](int first, int last) {
        rows_.erase(rows_.begin() + first, rows_.begin() + last + 1);
        if (!extras_.empty())
            extras_.erase(extras_.begin() + first, extras_.begin() + last + 1);
        if (!hidden_.empty())
            hidden_.erase(hidden_.begin() + first, hidden_.begin() + last + 1);
    };
    // A few runs leave the view one by one, from the last, so that the view
    // keeps its current cell and selection on the rows that stay; many runs
    // (or a filtered grid) are compacted in one pass.
    if (filtered_ || runs.size() > 64) {
        beginResetModel();
        std::vector<int> kept;
        kept.reserve(rows_.size());
        std::size_t run = 0;
        for (int r = 0; r < data_rows(); ++r) {
            // Runs and rows both ascend, so one pass over each is enough: a run is left behind
            // once its last row is below the row in hand.
            while (run < runs.size() && runs[run].second < r)
                ++run;
            if (run < runs.size() && runs[run].first <= r)
                continue;
            kept.push_back(r);
        }
        permute(kept);
        rebuild_filter();
        endResetModel();
        return;
    }
    // Going from the last run up keeps the numbers of the earlier runs true, since erasing moves
    // only the rows after it. This path has no filter, so data rows and view rows are the same
    // numbers.
    for (auto it = runs.rbegin(); it != runs.rend(); ++it) {
        beginRemoveRows({}, it->first, it->second);
        erase(it->first, it->second);
        endRemoveRows();
    }
    // Rows before the first run kept their places; only the handles from there on need new row
    // numbers.
    renumber(runs.front().first);
}

void grid_model::insert_empty_row(int row) {
    settle_packing();
    const int at = std::clamp(row, 0, data_rows());
    int view_at = at;
    // Under a filter the new row appears where the next shown row stood, or after the last shown
    // one if there is none. With row 1 of four hidden, inserting at 1 gives view row 1, where data
    // row 2 was.
    if (filtered_) {
        view_at = static_cast<int>(shown_.size());
        for (int r = at; r < data_rows(); ++r)
            if (view_of_[static_cast<std::size_t>(r)] >= 0) {
                view_at = view_of_[static_cast<std::size_t>(r)];
                break;
            }
    }
    beginInsertRows({}, view_at, view_at);
    rows_.insert(rows_.begin() + at, fitted({}));
    if (!extras_.empty())
        extras_.insert(extras_.begin() + at, extras_ptr());
    if (!hidden_.empty())
        hidden_.insert(hidden_.begin() + at, false);
    // The extras after the new row have moved down by one and must learn their new numbers, and
    // the filter maps are built afresh from the hidden list.
    renumber(at);
    rebuild_filter();
    endInsertRows();
}

// Entry i of the order names the old row that goes to place i. Each may appear once, as rows are
// moved out, but some may be missing: remove_rows passes only the rows it keeps. The filter maps
// are left stale, so callers follow with rebuild_filter.
void grid_model::permute(const std::vector<int>& order) {
    settle_packing();
    std::vector<db::packed_row> rows(order.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        rows[i] = std::move(rows_[static_cast<std::size_t>(order[i])]);
    rows_ = std::move(rows);
    if (!extras_.empty()) {
        std::vector<extras_ptr> extras(order.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            extras[i] = std::move(extras_[static_cast<std::size_t>(order[i])]);
        extras_ = std::move(extras);
    }
    if (!hidden_.empty()) {
        std::vector<bool> hidden(order.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            hidden[i] = hidden_[static_cast<std::size_t>(order[i])];
        hidden_ = std::move(hidden);
    }
    renumber(0);
}

void grid_model::reorder(const std::vector<int>& order) {
    settle_packing();
    // The order has to name each data row exactly once; only its length is checked here.
    if (order.size() != rows_.size())
        return;
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Where each view row goes: through the data rows, old and new.
    std::vector<int> new_of_old(rows_.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        new_of_old[static_cast<std::size_t>(order[i])] = static_cast<int>(i);
    // Persistent indexes still carry the old view rows after the rows have moved, so the old map
    // is saved before it is rebuilt.
    const std::vector<int> old_shown = shown_;
    const bool was_filtered = filtered_;
    const int old_count = shown_rows();
    permute(order);
    rebuild_filter();
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& i : before) {
        if (i.row() >= old_count) {  // the new-row line stays last
            after << index(shown_rows(), i.column());
            continue;
        }
        // An index is traced from old view row to old data row, to new data row, to new view row.
        // With order 2, 0, 1 and no filter, an index on row 2 moves to row 0.
        const int old_data = was_filtered ? old_shown[static_cast<std::size_t>(i.row())] : i.row();
        const int v = view_row(new_of_old[static_cast<std::size_t>(old_data)]);
        after << (v >= 0 ? index(v, i.column()) : QModelIndex());
    }
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// Makes the handle on first request and keeps owning it; callers must not delete it. It stays with
// its row through sorting and inserting, and ends when the row is removed or the rows are reset.
// The new-row line has no handles.
grid_item* grid_model::item(int row, int column) {
    if (row < 0 || row >= data_rows() || column < 0 || column >= columns())
        return nullptr;
    grid_item::row_extras& extras = extras_of(row);
    auto& items = extras.items;
    if (items.size() < static_cast<std::size_t>(columns()))
        items.resize(static_cast<std::size_t>(columns()));
    auto& held = items[static_cast<std::size_t>(column)];
    if (!held) {
        held.reset(new grid_item(this, &extras, column));
        // A handle made after its row was locked has to start out locked, as set_row_read_only
        // changes only the handles that exist when it is called.
        held->setFlags(extras.read_only ? plain_flags(column) & ~Qt::ItemIsEditable : plain_flags(column));
    }
    return held.get();
}

void grid_model::set_row_read_only(int row, bool on) {
    if (row < 0 || row >= data_rows())
        return;
    // Unlocking a row that has no extras changes nothing, so none are made for it.
    if (!on && !held_extras(row))
        return;
    grid_item::row_extras& extras = extras_of(row);
    if (extras.read_only == on)
        return;
    extras.read_only = on;
    for (std::size_t c = 0; c < extras.items.size(); ++c)
        if (grid_item* held = extras.items[c].get())
            held->setFlags(on ? held->flags() & ~Qt::ItemIsEditable : held->flags() | (plain_flags(int(c)) & Qt::ItemIsEditable));
    if (const int v = view_row(row); v >= 0)
        Q_EMIT dataChanged(index(v, 0), index(v, columns() - 1), {});
}

// The row must be in range. The list is sized for the whole grid on first use, but each row's own
// block waits until that row needs it. Handles point to this block for their row number, so it has
// to stay at one address while the list around it moves.
grid_item::row_extras& grid_model::extras_of(int row) {
    if (extras_.empty())
        extras_.resize(static_cast<std::size_t>(data_rows()));
    extras_ptr& extras = extras_[static_cast<std::size_t>(row)];
    if (!extras) {
        extras = std::make_unique<grid_item::row_extras>();
        extras->row = row;
    }
    return *extras;
}

const grid_item::row_extras* grid_model::held_extras(int row) const {
    if (row < 0 || row >= static_cast<int>(extras_.size()))
        return nullptr;
    return extras_[static_cast<std::size_t>(row)].get();
}

// Unlike item(), this makes nothing, so painting a large grid does not fill it with handles.
const grid_item* grid_model::held_item(int row, int column) const {
    const grid_item::row_extras* extras = held_extras(row);
    if (!extras || column < 0 || static_cast<std::size_t>(column) >= extras->items.size())
        return nullptr;
    return extras->items[static_cast<std::size_t>(column)].get();
}

// One value is held for each column and key of a row, and a second call replaces the first. These
// values are apart from the item roles: views are not told of them and data() does not return
// them.
void grid_model::keep_value(int row, int column, int key, QVariant value) {
    if (row < 0 || row >= data_rows() || column < 0 || column >= columns())
        return;
    std::vector<grid_item::row_extras::kept>& values = extras_of(row).values;
    for (grid_item::row_extras::kept& k : values) {
        if (k.column == column && k.key == key) {
            k.value = std::move(value);
            return;
        }
    }
    values.push_back({column, key, std::move(value)});
}

QVariant grid_model::kept_value(int row, int column, int key) const {
    if (const grid_item::row_extras* extras = held_extras(row)) {
        for (const grid_item::row_extras::kept& k : extras->values)
            if (k.column == column && k.key == key)
                return k.value;
    }
    return {};
}

QVariant grid_model::held_data(int row, int column, int role) const {
    const grid_item* held = held_item(row, column);
    return held ? held->data(role) : QVariant();
}

bool grid_model::has_handles(int row) const {
    return row >= 0 && row < static_cast<int>(extras_.size()) && extras_[static_cast<std::size_t>(row)];
}

void grid_model::item_changed(const grid_item& item) {
    if (const int v = view_row(item.grid_row()); v >= 0) {
        const QModelIndex changed = index(v, item.grid_column());
        Q_EMIT dataChanged(changed, changed);
    }
}

// Called after rows move, with the first place that changed. One number a row is enough, since its
// handles read the row through their shared extras.
void grid_model::renumber(int from) {
    for (std::size_t r = static_cast<std::size_t>(std::max(0, from)); r < extras_.size(); ++r)
        if (extras_[r])
            extras_[r]->row = static_cast<int>(r);
}

bool grid_model::row_hidden(int row) const {
    return row >= 0 && row < static_cast<int>(hidden_.size()) && hidden_[static_cast<std::size_t>(row)];
}

void grid_model::set_row_hidden(int row, bool hidden) {
    if (row < 0 || row >= data_rows() || row_hidden(row) == hidden)
        return;
    std::vector<bool> hide = hidden_;
    // The hidden list is empty while no row is hidden, so it is brought to full length before one
    // entry is set.
    hide.resize(static_cast<std::size_t>(data_rows()), false);
    hide[static_cast<std::size_t>(row)] = hidden;
    set_hidden_rows(hide);
}

void grid_model::set_hidden_rows(const std::vector<bool>& hide) {
    beginResetModel();
    hidden_ = hide;
    hidden_.resize(static_cast<std::size_t>(data_rows()), false);
    rebuild_filter();
    endResetModel();
}

void grid_model::rebuild_filter() {
    // The hidden list is kept only while it hides something; otherwise it and both maps are
    // emptied and view rows equal data rows. With row 1 of four hidden, view_of is 0, -1, 1, 2 and
    // shown is 0, 2, 3.
    filtered_ = std::find(hidden_.begin(), hidden_.end(), true) != hidden_.end();
    shown_.clear();
    view_of_.clear();
    if (!filtered_) {
        hidden_.clear();
        return;
    }
    view_of_.assign(static_cast<std::size_t>(data_rows()), -1);
    for (std::size_t r = 0; r < view_of_.size(); ++r)
        if (!hidden_[r]) {
            view_of_[r] = static_cast<int>(shown_.size());
            shown_.push_back(static_cast<int>(r));
        }
}

// The row just past the data maps to the place of the new-row line, whether or not the line is on.
// A hidden row and a row out of range both give -1.
int grid_model::view_row(int row) const {
    if (row == data_rows())
        return shown_rows();
    if (row < 0 || row > data_rows())
        return -1;
    return filtered_ ? view_of_[static_cast<std::size_t>(row)] : row;
}

int grid_model::data_row(int view) const {
    if (view == shown_rows())
        return data_rows();
    if (view < 0 || view > shown_rows())
        return -1;
    return filtered_ ? shown_[static_cast<std::size_t>(view)] : view;
}

int grid_model::rowCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    // A table has no children, so only the root has rows, and the new-row line counts as one more
    // than the data.
    return shown_rows() + (line_ ? 1 : 0);
}

int grid_model::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns(); }

Qt::ItemFlags grid_model::plain_flags(int column) const {
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (column >= 0 && column < columns() && !read_only_[static_cast<std::size_t>(column)])
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant grid_model::data(const QModelIndex& index, int role) const {
    const int row = data_row(index.row());
    // The new-row line maps to the data row count, so it reads as blank in all roles.
    if (row < 0 || row >= data_rows())
        return {};
    // Text is answered without looking for a handle, straight from the pending texts or the packed
    // row, so showing a long list does not wait for its packing.
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return packing_ ? pending_text(row, index.column()) : rows_[static_cast<std::size_t>(row)].text(index.column());
    if (const grid_item* held = held_item(row, index.column()))
        return held->data(role);
    return {};
}

bool grid_model::setData(const QModelIndex& index, const QVariant& value, int role) {
    const int row = data_row(index.row());
    if (row < 0)
        return false;
    // Text set on the new-row line goes through set_cell, which turns the line into a row. Other
    // roles fail there, as item() gives no handle for it.
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return set_cell(row, index.column(), value.toString());
    grid_item* it = item(row, index.column());
    if (!it)
        return false;
    it->setData(role, value);
    return true;
}

Qt::ItemFlags grid_model::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    const int row = data_row(index.row());
    // A handle's own flags win, then the row's lock, then the column's setting. The new-row line
    // has neither handle nor extras and follows its column, so it can be typed in.
    if (const grid_item* held = held_item(row, index.column()))
        return held->flags();
    if (const grid_item::row_extras* extras = held_extras(row); extras && extras->read_only)
        return plain_flags(index.column()) & ~Qt::ItemIsEditable;
    return plain_flags(index.column());
}

QVariant grid_model::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal) {
        const QTableWidgetItem* head = header_item(section);
        return head ? head->data(role) : QVariant();
    }
    // Row headers are record selectors: blank, and "*" on the new-row line.
    if (role != Qt::DisplayRole)
        return {};
    return line_ && section == shown_rows() ? QStringLiteral("*") : QString();
}

void grid_model::set_ticks(int column, const std::vector<bool>& ticked) {
    if (column < 0 || column >= columns())
        return;
    // Ticks past the last row are ignored, and rows past the last tick keep what they had.
    const int rows = std::min(data_rows(), static_cast<int>(ticked.size()));
    if (rows == 0)
        return;
    {
        // A handle tells the views of each role it takes; the column is
        // told of once instead.
        const QSignalBlocker quiet(this);
        for (int row = 0; row < rows; ++row) {
            QTableWidgetItem* cell = item(row, column);
            // The user can neither type in a tick cell nor toggle it; its state changes through
            // code.
            cell->setFlags(cell->flags() & ~Qt::ItemIsEditable & ~Qt::ItemIsUserCheckable);
            cell->setCheckState(ticked[static_cast<std::size_t>(row)] ? Qt::Checked : Qt::Unchecked);
        }
    }
    // The view rows of the cells set: all of them but for a filter's hidden
    // ones, which the views do not show.
    int first = -1;
    int last = -1;
    // View rows ascend with data rows, so the first and last found bound the whole change. If the
    // filter hides each ticked row, no signal is sent.
    for (int row = 0; row < rows; ++row)
        if (const int v = view_row(row); v >= 0) {
            if (first < 0)
                first = v;
            last = v;
        }
    if (first >= 0)
        Q_EMIT dataChanged(index(first, column), index(last, column));
}

}  // namespace ui
