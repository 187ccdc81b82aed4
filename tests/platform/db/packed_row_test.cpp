#include "platform/db/decimal.h"
#include "platform/db/packed_row.h"

#include <QDateTime>
#include <gtest/gtest.h>
#include <cstring>
#include <limits>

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

}  // namespace
