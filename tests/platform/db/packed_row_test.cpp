#include "platform/db/decimal.h"
#include "platform/db/free_memory.h"
#include "platform/db/packed_columns.h"
#include "platform/db/packed_row.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QThread>
#include <gtest/gtest.h>
#include <cstring>
#include <limits>
#include <memory>

namespace {

// Whether two values are the same value of the same type, bit for bit where
// the type is a number, null for null.
::testing::AssertionResult same(const QVariant& got, const QVariant& want) {
    if (got.isValid() != want.isValid())
        return ::testing::AssertionFailure() << "validity differs";
    if (!want.isValid())
        return ::testing::AssertionSuccess();
    if (got.metaType() != want.metaType())
        return ::testing::AssertionFailure() << got.metaType().name() << " for " << want.metaType().name();
    if (want.metaType().id() == QMetaType::QString) {
        const QString a = got.toString(), b = want.toString();
        if (a != b || a.isNull() != b.isNull())
            return ::testing::AssertionFailure() << "text '" << a.toStdString() << "' null " << a.isNull();
        return ::testing::AssertionSuccess();
    }
    if (want.metaType().id() == QMetaType::QByteArray) {
        const QByteArray a = got.toByteArray(), b = want.toByteArray();
        if (a != b || a.isNull() != b.isNull())
            return ::testing::AssertionFailure() << "bytes differ";
        return ::testing::AssertionSuccess();
    }
    if (want.metaType().id() == QMetaType::Double) {
        const double a = got.toDouble(), b = want.toDouble();
        return std::memcmp(&a, &b, sizeof a) == 0 ? ::testing::AssertionSuccess()
                                                  : ::testing::AssertionFailure() << "double bits differ";
    }
    if (want.canConvert<db::decimal>() && want.metaType() == QMetaType::fromType<db::decimal>())
        return got.value<db::decimal>().to_string() == want.value<db::decimal>().to_string()
                   ? ::testing::AssertionSuccess()
                   : ::testing::AssertionFailure() << got.value<db::decimal>().to_string().toStdString();
    return got == want ? ::testing::AssertionSuccess()
                       : ::testing::AssertionFailure() << got.toString().toStdString() << " for "
                                                       << want.toString().toStdString();
}

const QVariantList kinds{
    QVariant(),                                            // a NULL of the database
    QVariant(QString()),                                   // a null text
    QVariant(QStringLiteral("")),                          // an empty text, not null
    QVariant(QStringLiteral("  كارت توليد  ")),            // blanks on both sides kept
    QVariant(QStringLiteral("ی ي ک ك")),                   // Persian and Arabic letter forms, as typed
    QVariant(QString(QChar(0)) + QStringLiteral("x")),     // a zero code unit inside a text
    QVariant(QStringLiteral("949,090.909100001")),         // figures as text, every digit
    QVariant(0),
    QVariant(-7),
    QVariant(std::numeric_limits<qlonglong>::max()),
    QVariant(std::numeric_limits<qulonglong>::max()),
    QVariant(2.675),
    QVariant(0.1 + 0.2),
    QVariant(true),
    QVariant(QByteArray()),
    QVariant(QByteArray("")),
    QVariant(QByteArray("a\0b", 3)),
    QVariant(QDate(1403, 2, 10)),
    QVariant(QDateTime(QDate(2024, 4, 29), QTime(23, 59, 59, 999))),
    db::decimal::from_text(u"949090.9091").to_variant(),
    db::decimal::from_text(u"-0.000000001").to_variant(),
    db::decimal::from_text(u"-1234567890123456789012345.67").to_variant(),  // units beyond a machine word
    db::decimal::from_text(u"-0.00000001").to_variant(),                     // the same units at another scale
};

TEST(packed_row, every_kind_of_value_comes_back_exactly_as_it_went_in) {
    const db::packed_row row(kinds);
    ASSERT_EQ(row.size(), kinds.size());
    for (int i = 0; i < kinds.size(); ++i)
        EXPECT_TRUE(same(row.value(i), kinds[i])) << "cell " << i;
    EXPECT_FALSE(row.value(kinds.size()).isValid());  // beyond the row
    // Each cell alone, too, so no cell borrows a neighbour's bytes.
    for (int i = 0; i < kinds.size(); ++i)
        EXPECT_TRUE(same(db::packed_row(QVariantList{kinds[i]}).value(0), kinds[i])) << "alone " << i;
}

TEST(packed_row, texts_keep_null_empty_and_blanks_apart) {
    struct {
        QString given;
        bool null;
    } cases[] = {
        {QString(), true},
        {QStringLiteral(""), false},
        {QStringLiteral(" "), false},
        {QStringLiteral("  ۱۲۳ "), false},
    };
    QStringList texts;
    for (const auto& c : cases)
        texts << c.given;
    const db::packed_row row(texts, texts.size() + 2);  // two cells more than given: null texts
    ASSERT_EQ(row.size(), texts.size() + 2);
    for (int i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(row.text(i), cases[i].given) << i;
        EXPECT_EQ(row.text(i).isNull(), cases[i].null) << i;
        EXPECT_EQ(row.is_null(i), cases[i].null) << i;
        EXPECT_TRUE(same(row.value(i), QVariant(cases[i].given))) << i;
    }
    EXPECT_TRUE(row.text(texts.size()).isNull());
    EXPECT_TRUE(row.text(texts.size() + 1).isNull());
    // Fewer cells than given: the rest are dropped.
    EXPECT_EQ(db::packed_row(texts, 2).texts(), texts.mid(0, 2));
    // A number's text is its own.
    EXPECT_EQ(db::packed_row(QVariantList{42, 2.5}).text(1), QStringLiteral("2.5"));
    EXPECT_TRUE(db::packed_row(QVariantList{QVariant()}).is_null(0));
}

TEST(packed_row, a_changed_row_is_a_new_block_that_copies_never_see) {
    const db::packed_row row(kinds);
    const db::packed_row copy = row;  // shared
    const db::packed_row changed = row.with(3, QStringLiteral("تازه"));
    EXPECT_EQ(changed.text(3), QStringLiteral("تازه"));
    for (int i = 0; i < kinds.size(); ++i) {
        EXPECT_TRUE(same(row.value(i), kinds[i])) << i;
        EXPECT_TRUE(same(copy.value(i), kinds[i])) << i;
        if (i != 3) {
            EXPECT_TRUE(same(changed.value(i), kinds[i])) << "kept " << i;
        }
    }
    // A cell beyond the row grows it with null texts between.
    const db::packed_row grown = db::packed_row(QStringList{QStringLiteral("a")}, 1).with_text(3, QStringLiteral(""));
    ASSERT_EQ(grown.size(), 4);
    EXPECT_EQ(grown.text(0), QStringLiteral("a"));
    EXPECT_TRUE(grown.is_null(1));
    EXPECT_TRUE(grown.is_null(2));
    EXPECT_FALSE(grown.is_null(3));
    // Boxed values (dates, decimals) copied into a new block live on their
    // own when the first block goes.
    db::packed_row later;
    {
        const db::packed_row first(kinds);
        later = first.with(0, 1);
    }
    EXPECT_TRUE(same(later.value(kinds.size() - 2), kinds[kinds.size() - 2]));
    EXPECT_TRUE(same(later.value(17), kinds[17]));
    // An empty row.
    EXPECT_EQ(db::packed_row().size(), 0);
    EXPECT_TRUE(db::packed_row().texts().isEmpty());
}

// Decimals of every size and scale: those whose units fit a machine
// integer are kept in the row itself, the rest as values of their own; on
// either side of that edge each comes back with every digit and its scale.
TEST(packed_row, decimals_of_every_size_and_scale_come_back_exactly) {
    const char16_t* const cases[] = {
        u"0",
        u"0.00",                                   // a zero keeps its places
        u"-7",
        u"12.50",                                  // a trailing zero kept
        u"-0.000000001",
        u"0.00000000000000000001",                 // a quotient's twenty places
        u"1e+14",
        u"922337203685477.5807",                   // the largest units inline
        u"-922337203685477.5808",                  // the smallest
        u"9223372036854775807",
        u"-9223372036854775808",
        u"9223372036854775808",                    // one past: boxed
        u"-9223372036854775809",
        u"123456789012345678901234567890.123456789",
        u"-0.12345678901234567890123456789",
    };
    QVariantList values;
    for (const char16_t* text : cases)
        values << db::decimal::from_text(text).to_variant();
    // Among other kinds, so no cell borrows a neighbour's bytes.
    values << QStringLiteral("پایان") << QVariant();
    const db::packed_row row(values);
    ASSERT_EQ(row.size(), values.size());
    for (int i = 0; i < values.size(); ++i)
        EXPECT_TRUE(same(row.value(i), values[i])) << "cell " << i;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const QVariant back = row.value(static_cast<int>(i));
        ASSERT_EQ(back.metaType(), QMetaType::fromType<db::decimal>()) << "cell " << i;
        EXPECT_EQ(back.value<db::decimal>(), db::decimal::from_text(cases[i])) << "cell " << i;
        EXPECT_EQ(row.text(static_cast<int>(i)), values[static_cast<qsizetype>(i)].toString()) << "cell " << i;
    }
    // A changed row takes the other cells as they are; a copy outlives its
    // first block.
    db::packed_row changed;
    {
        const db::packed_row first(values);
        changed = first.with(0, QStringLiteral("x"));
    }
    for (int i = 1; i < values.size(); ++i)
        EXPECT_TRUE(same(changed.value(i), values[i])) << "changed cell " << i;
    // A decimal written into a row of texts.
    const db::packed_row grown = db::packed_row(QStringList{QStringLiteral("a")}, 1).with(2, values[7]);
    EXPECT_TRUE(same(grown.value(2), values[7]));
    EXPECT_TRUE(grown.is_null(1));
}

TEST(packed_row, a_row_of_texts_costs_little_beside_its_characters) {
    const QStringList cells{QStringLiteral(" كارت توليد شماره 123 "), QStringLiteral("درج"), QStringLiteral("1"),
                            QStringLiteral("مدير"), QStringLiteral("1402/01/01  08:00:00 ")};
    qsizetype characters = 0;
    for (const QString& c : cells)
        characters += c.size();
    const db::packed_row row(cells, cells.size());
    // Two bytes a character, five a cell, a small header.
    EXPECT_LE(row.bytes(), characters * 2 + cells.size() * 5 + 16);
}

// Packed by column, the values a long list's rows held.
TEST(packed_columns, every_value_comes_back_exactly_whatever_way_its_column_is_kept) {
    // More rows than a column keeps repeated values for, so that the
    // columns of many values are packed both ways in turn, the first rows
    // again when a column turns plain.
    constexpr int count = 70000;
    const QString long_text = QString(QStringLiteral("نام بسيار بلند ")).repeated(400);
    const QStringList columns{QStringLiteral("Mixed"),   QStringLiteral("name"),    QStringLiteral("debit"),
                              QStringLiteral("kind"),    QStringLiteral("unit"),    QStringLiteral("company"),
                              QStringLiteral("balance"), QStringLiteral("zero"),    QStringLiteral("huge"),
                              QStringLiteral("both"),    QStringLiteral("person")};
    std::vector<QVariantList> rows;
    for (int r = 0; r < count; ++r) {
        QVariant name;
        switch (r % 7) {
        case 0: name = QVariant(); break;                                         // NULL
        case 1: name = QStringLiteral(""); break;                                 // empty, not NULL
        case 2: name = QStringLiteral("  شركت %1  ").arg(r); break;               // blanks kept
        case 3: name = long_text + QString::number(r); break;                    // a long text
        case 4: name = QStringLiteral("ی ي ک ك 😀 %1").arg(r); break;           // letters of both forms, a pair of code units
        default: name = QStringLiteral("account %1").arg(r); break;
        }
        const QVariant debit = r % 11 == 0 ? QVariant() : r == 5 ? QVariant(std::numeric_limits<qlonglong>::max())
                                                                  : QVariant(qlonglong(r) * 1000);
        const QVariant kind = r % 3 == 0 ? QVariant() : QVariant(r % 3);  // few values, of type int
        const QVariant unit = r % 4 == 0   ? db::decimal::from_text(u"0").to_variant()
                              : r % 4 == 1 ? db::decimal::from_text(u"0.00").to_variant()
                              : r % 4 == 2 ? QVariant(QStringLiteral("عدد"))
                                           : QVariant();
        // The server's bigints: unsigned when not negative, signed below
        // zero; a few values, or one beyond the signed range, or a signed
        // one not below zero among unsigned ones (each must keep its type).
        const QVariant balance = r % 13 == 0  ? QVariant()
                                 : r % 5 == 0 ? QVariant(qlonglong(-r) * 100)
                                              : QVariant(qulonglong(r) * 100);
        const QVariant zero = r % 9 == 0 ? QVariant(qlonglong(-1)) : QVariant(qulonglong(0));
        const QVariant huge = r == 66000 ? QVariant(std::numeric_limits<qulonglong>::max()) : QVariant(qulonglong(r));
        const QVariant both = r == 69000 ? QVariant(qlonglong(r)) : r % 2 ? QVariant(qlonglong(-r)) : QVariant(qulonglong(r));
        // Many texts, each on a row or two: fewer than a column keeps once
        // each, yet plainer kept as texts.
        const QVariant person = r % 17 == 0 ? QVariant() : QVariant(QString::number(r % 40000));
        rows.push_back({kinds[r % kinds.size()], name, debit, kind, unit, QVariant(1), balance, zero, huge, both, person});
    }
    const db::row_set given(columns, rows);
    const db::packed_columns packed = db::packed_columns::of(given);
    ASSERT_EQ(packed.record_count(), count);
    EXPECT_EQ(packed.column_names(), columns);
    EXPECT_EQ(packed.column_index(QStringLiteral("mixed")), 0);
    EXPECT_EQ(packed.column_index(QStringLiteral("none")), -1);
    for (int r = 0; r < count; ++r)
        for (int c = 0; c < columns.size(); ++c) {
            const QVariant& want = rows[std::size_t(r)][c];
            ASSERT_TRUE(same(packed.value(r, c), want)) << "row " << r << " column " << c;
            const QString text = packed.text(r, c);
            ASSERT_EQ(text, want.toString()) << "row " << r << " column " << c;
            ASSERT_EQ(text.isNull(), want.toString().isNull()) << "row " << r << " column " << c;
        }
    // Beyond the list, NULL.
    EXPECT_FALSE(packed.value(count, 1).isValid());
    EXPECT_FALSE(packed.value(0, columns.size()).isValid());
    // A row set made again holds the same values.
    const db::row_set again = packed.to_row_set();
    ASSERT_EQ(again.record_count(), count);
    for (int r = 0; r < count; r += 997)
        for (int c = 0; c < columns.size(); ++c)
            EXPECT_TRUE(same(again.rows()[std::size_t(r)][c], rows[std::size_t(r)][c])) << r << " " << c;
    // No rows: the columns are still named.
    const db::packed_columns none = db::packed_columns::of(db::row_set(columns, {}));
    EXPECT_EQ(none.record_count(), 0);
    EXPECT_EQ(none.column_index(QStringLiteral("unit")), 4);
    EXPECT_TRUE(none.rows().empty());
}

// A list in the order of its names: each row's text shares its beginning
// with the first row of its block, by any number of bytes, a letter's bytes
// cut in two among them.
TEST(packed_columns, texts_that_begin_alike_come_back_whole) {
    const QString long_head = QString(QStringLiteral("خانواده ")).repeated(60);  // beyond what a row can share
    const QString huge = QString(QStringLiteral("یادداشت بلند ")).repeated(3000);  // a block beyond two bytes' count
    const std::vector<QVariant> texts{
        QStringLiteral("كريمي"),           // U+0643: its first byte is that of U+064A below
        QStringLiteral("يزدي"),            // shares one byte of a letter with the row above's first
        QStringLiteral(""),                // empty, not null
        QVariant(),                         // NULL
        QStringLiteral("ك"),               // the first row's first letter alone
        QStringLiteral("كريمي"),           // the first row again
        QStringLiteral("كريمي زاده"),      // the first row and more
        long_head + QStringLiteral("الف"),
        long_head + QStringLiteral("ب"),
        long_head,
        huge + QStringLiteral("1"),
        huge + QStringLiteral("2"),
        QStringLiteral(" كريمي "),
    };
    std::vector<QVariantList> rows;
    for (int r = 0; r < 4000; ++r) {
        // Blocks whose first row is each of the texts in turn.
        const QVariant& t = texts[std::size_t((r + r / 31) % int(texts.size()))];
        rows.push_back({t, r % 3 == 0 ? QVariant(QStringLiteral("كريمي %1").arg(r)) : QVariant(QStringLiteral(""))});
    }
    const db::packed_columns packed =
        db::packed_columns::of(db::row_set({QStringLiteral("name"), QStringLiteral("code")}, rows));
    ASSERT_EQ(packed.record_count(), int(rows.size()));
    for (int r = 0; r < packed.record_count(); ++r)
        for (int c = 0; c < 2; ++c) {
            const QVariant& want = rows[std::size_t(r)][c];
            ASSERT_TRUE(same(packed.value(r, c), want)) << "row " << r << " column " << c;
            ASSERT_EQ(packed.text(r, c).isNull(), want.toString().isNull()) << "row " << r << " column " << c;
        }
}

// A text with half of a surrogate pair has no UTF-8 of its own: it comes
// back as it went in all the same, wherever it falls in a column of many
// texts, and so do the texts around it.
TEST(packed_columns, a_text_with_half_a_pair_comes_back_as_it_went_in) {
    const QString half = QStringLiteral("نيمه ") + QChar(0xD83D) + QStringLiteral(" جفت");
    for (const int at : {0, 31, 32, 499}) {
        std::vector<QVariantList> rows;
        for (int r = 0; r < 500; ++r)
            rows.push_back({r == at ? QVariant(half) : QVariant(QStringLiteral("نيمه %1").arg(r))});
        const db::packed_columns packed = db::packed_columns::of(db::row_set({QStringLiteral("name")}, rows));
        ASSERT_EQ(packed.record_count(), int(rows.size()));
        for (int r = 0; r < packed.record_count(); ++r)
            ASSERT_TRUE(same(packed.value(r, 0), rows[std::size_t(r)][0])) << "row " << r << " half at " << at;
    }
}

// A partner's account list as the server gives it: balances of bigint,
// unsigned when not negative and signed below zero.
TEST(packed_columns, balances_of_the_server_cost_a_few_bytes_a_row) {
    constexpr int count = 100000;
    std::vector<QVariantList> rows;
    for (int r = 0; r < count; ++r)
        rows.push_back({r % 10 == 1 ? QVariant(qlonglong(-r)) : QVariant(qulonglong(r) * 1000), QVariant(qulonglong(0)),
                        QVariant(qulonglong(r))});
    const db::packed_columns packed = db::packed_columns::of(db::row_set(
        {QStringLiteral("debit"), QStringLiteral("credit"), QStringLiteral("mandeh")}, std::move(rows)));
    // Eight bytes a number at most, nothing for the column of zeros.
    EXPECT_LE(packed.bytes(), std::size_t(count) * 2 * 8 + 4096);
    EXPECT_EQ(packed.value(11, 0).metaType().id(), QMetaType::LongLong);
    EXPECT_EQ(packed.value(12, 0).metaType().id(), QMetaType::ULongLong);
}

TEST(packed_columns, a_long_list_of_codes_and_names_costs_a_few_bytes_a_cell_beside_its_characters) {
    // A partner list's shape: a code and a name each its own, a mark and a
    // zero balance the same on every row.
    constexpr int count = 100000;
    std::vector<QVariantList> rows;
    std::size_t characters = 0;
    for (int r = 0; r < count; ++r) {
        const QString code = QString::number(100000 + r), name = QStringLiteral("family %1 name").arg(r);
        characters += std::size_t(code.size() + name.size());
        rows.push_back({code, name, QStringLiteral("h"), QVariant(qlonglong(0))});
    }
    const db::packed_columns packed = db::packed_columns::of(
        db::row_set({QStringLiteral("serial"), QStringLiteral("name"), QStringLiteral("char_name"),
                     QStringLiteral("mandeh")},
                    std::move(rows)));
    // One byte a character of these, four a text for where it ends, little
    // for the columns that repeat.
    EXPECT_LE(packed.bytes(), characters + std::size_t(count) * 2 * 4 + 4096);
    EXPECT_EQ(packed.text(count - 1, 1), QStringLiteral("family %1 name").arg(count - 1));
}

}  // namespace

// What free_beside is handed while a gatherer lives on the thread goes with
// what take() hands over, where the holder lets it go; what is gathered
// but not taken goes beside at the gatherer's end, as it would without one.
TEST(gathered_frees, rows_handed_over_go_with_the_taken_holder_and_the_rest_beside) {
    auto taken_rows = std::make_shared<int>(1);
    auto left_rows = std::make_shared<int>(2);
    const std::weak_ptr<int> taken_seen = taken_rows, left_seen = left_rows;
    std::shared_ptr<void> holder;
    {
        db::gathered_frees gathering;
        ASSERT_EQ(db::gathered_frees::on_this_thread(), &gathering);
        db::free_beside(std::move(taken_rows));
        holder = gathering.take();
        db::free_beside(std::move(left_rows));
        EXPECT_FALSE(left_seen.expired());
    }
    EXPECT_EQ(db::gathered_frees::on_this_thread(), nullptr);
    EXPECT_FALSE(taken_seen.expired());
    holder.reset();
    EXPECT_TRUE(taken_seen.expired());
    // The pool frees the rest in its own time: waited for, a while at most.
    QDeadlineTimer patience(10000);
    while (!left_seen.expired() && !patience.hasExpired())
        QThread::msleep(1);
    EXPECT_TRUE(left_seen.expired());
}
