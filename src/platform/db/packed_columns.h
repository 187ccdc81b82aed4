#pragma once

#include "platform/db/row_set.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace db {

class connection;

// A long list's rows read once and then only read, kept by column rather
// than one value a cell: a column whose values repeat (a unit, a flag, a
// zero balance) holds each value once and a small number a row; a column of
// texts holds them as one UTF-8 block with an offset a row; a column of
// whole numbers holds them as machine integers. A value is made only when it
// is asked for, and comes back exactly as the row set held it: a NULL stays
// an invalid QVariant, an empty text stays empty (not null), blanks are
// kept, a number keeps its type and every digit (a decimal stays a decimal).
//
//     const db::packed_columns parts = db::packed_columns::read(conn, sql, {company});
//     const int name = parts.column_index(QStringLiteral("name"));
//     for (const auto& r : parts.rows())
//         names << r.value(name).toString();
//
// Copies share the rows; a list may be made on one thread and read on
// others.
class packed_columns {
public:
    packed_columns() = default;
    // The rows of a statement, packed as they are read: the list is never
    // held as a row set beside its packed form.
    static packed_columns read(connection& conn, const QString& statement, const QVariantList& params = {});
    // The rows of a row set, packed.
    static packed_columns of(const row_set& rows);

    int record_count() const;
    int column_count() const { return static_cast<int>(column_names().size()); }
    const QStringList& column_names() const;
    int column_index(const QString& name) const;  // -1 when absent, names matched without regard to case

    // The value as the row set held it; QVariant() for a row or column
    // beyond the list.
    QVariant value(int row, int column) const;
    // value(row, column).toString(), made without the value for a text.
    QString text(int row, int column) const;

    // One row, its values made as they are asked for.
    class row_ref {
    public:
        row_ref(const packed_columns& list, int row) : list_(&list), row_(row) {}
        QVariant value(int column) const { return list_->value(row_, column); }
        QVariant at(int column) const { return value(column); }
        QString text(int column) const { return list_->text(row_, column); }
        int size() const { return list_->column_count(); }
        int index() const { return row_; }
        QVariantList values() const;

    private:
        const packed_columns* list_;
        int row_;
    };
    class row_iterator {
    public:
        row_iterator(const packed_columns& list, int row) : list_(&list), row_(row) {}
        row_ref operator*() const { return {*list_, row_}; }
        row_iterator& operator++() {
            ++row_;
            return *this;
        }
        bool operator==(const row_iterator& o) const { return row_ == o.row_; }

    private:
        const packed_columns* list_;
        int row_;
    };
    // The rows in their order, for a range-for.
    class row_range {
    public:
        explicit row_range(const packed_columns& list) : list_(&list) {}
        row_iterator begin() const { return {*list_, 0}; }
        row_iterator end() const { return {*list_, list_->record_count()}; }
        std::size_t size() const { return static_cast<std::size_t>(list_->record_count()); }
        bool empty() const { return size() == 0; }
        row_ref operator[](std::size_t row) const { return {*list_, static_cast<int>(row)}; }

    private:
        const packed_columns* list_;
    };
    row_range rows() const { return row_range(*this); }

    // The same rows as a row set, a value a cell: for a routine that takes
    // a row set (a short list, or one read once).
    row_set to_row_set() const;

    // Bytes the packed rows take (for the tests of its size).
    std::size_t bytes() const;

    // Packs rows handed one at a time.
    class packer {
    public:
        packer();
        ~packer();
        packer(packer&&) noexcept;
        packer& operator=(packer&&) noexcept;
        void add(const QVariantList& row);
        packed_columns finish(QStringList columns);

    private:
        struct state;
        std::unique_ptr<state> s_;
    };

private:
    struct column;
    struct data;
    std::shared_ptr<const data> d_;
};

}  // namespace db
