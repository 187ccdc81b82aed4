#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace ui {

// The rows a drop-down offers, made once and then only read: every box and
// cell offering the list holds the same rows, so handing the list on costs a
// pointer whatever its length. Each list made has a stamp of its own, so a
// box given the list it holds already knows it at once.
//
// The sorted index of a column, that typing and the check of a typed text
// search, is kept with the list and made once for it: by the first search,
// or beforehand on the thread pool when the window that reads the list asks
// for it (prepare_index), so that the first opening of a cell after the list
// changed does not wait for a sort; a search meanwhile reads the list in its
// order instead of waiting. A long list the window drops is freed by the
// thread pool.
//
//     parts_ = ui::row_list(part_rows(conn, company));   // a new list, a new stamp
//     parts_.prepare_index(0, true);                    // the code column, trimmed
//     list->rows = [this] { return parts_; };           // shared, not copied
//
// A source that returns rows by value still works (the rows become a list at
// each call); a box then knows the list by its texts (see data_combo::fill).
class row_list {
public:
    row_list() = default;  // no rows, stamp 0
    row_list(std::vector<QStringList> rows);  // NOLINT: a list made anew from rows

    std::size_t size() const { return d_ ? d_->rows.size() : 0; }
    bool empty() const { return size() == 0; }
    const std::vector<QStringList>& rows() const;
    // NOLINTNEXTLINE: read as the rows it holds, where rows by value were read
    operator const std::vector<QStringList>&() const { return rows(); }
    const QStringList& operator[](std::size_t row) const { return d_->rows[row]; }
    std::vector<QStringList>::const_iterator begin() const { return rows().begin(); }
    std::vector<QStringList>::const_iterator end() const { return rows().end(); }
    // The same rows, text for text.
    friend bool operator==(const row_list& a, const std::vector<QStringList>& b) { return a.rows() == b; }
    // The same for every copy of one list, another for each list made.
    std::uint64_t stamp() const { return d_ ? d_->stamp : 0; }
    // Whether both lists hold the same texts row for row, copies of one
    // another's rows (their texts shared), as rows read again by value are.
    bool same_texts(const row_list& other) const;

    // The first row (in list order) whose text in `column` (trimmed when
    // `trims`) begins with `key`, or equals it (`whole`); -1 when none. Found
    // by the column's index, made now when nobody made it yet; while the
    // thread pool is still making it, by reading the list in its order, so
    // that a key typed meanwhile does not wait for the index.
    int first_match(int column, bool trims, const QString& key, bool whole) const;
    // Has the thread pool make the index of `column` (texts trimmed when
    // `trims`) now, unless it is made or being made; without a pool the
    // first search makes it.
    void prepare_index(int column, bool trims) const;

private:
    // The sorted index of one column: the rows by their text in the column
    // (trimmed, when the index trims and some text has blanks), equal texts
    // in the list's order.
    class index {
    public:
        int first_match(const QString& key, bool whole) const;
        void make(const std::vector<QStringList>& rows, int column, bool trims);

    private:
        const std::vector<QStringList>* rows_ = nullptr;
        int column_ = 0;
        std::vector<int> order_;
        std::vector<QString> keys_;  // the texts trimmed, when some needed it
        const QString& text(int row) const;
    };
    struct slot;
    struct data {
        std::vector<QStringList> rows;
        std::uint64_t stamp = 0;
        // The indexes made or being made, one a column and trimming.
        mutable std::mutex lock;
        mutable std::vector<std::shared_ptr<slot>> indexes;
    };
    std::shared_ptr<const data> d_;
    std::shared_ptr<slot> slot_of(int column, bool trims) const;
    // The slot's index, made here unless another thread is making it:
    // then waits for it (`wait`) or gives none.
    static const index* made(slot& s, const std::vector<QStringList>& rows, bool wait);
};

}  // namespace ui
