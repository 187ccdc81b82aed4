#pragma once

#include <QString>

namespace db {

// The declared types the schema uses; each back end maps them in its dialect.
enum class type_kind {
    int_,
    smallint,
    tinyint,
    bigint,
    numeric,   // size = precision, scale = scale
    float_,
    money,     // numeric(19,4)
    char_,     // size = length
    varchar,   // size = length
    text,
    datetime,
    binary,
};

struct column_type {
    type_kind kind = type_kind::int_;
    int size = 0;
    int scale = 0;

    bool is_text() const { return kind == type_kind::char_ || kind == type_kind::varchar || kind == type_kind::text; }
    bool is_numeric() const { return kind == type_kind::numeric || kind == type_kind::money; }
    // The scale that must hold on write (money keeps four decimals).
    int effective_scale() const { return kind == type_kind::money ? 4 : scale; }
    bool operator==(const column_type&) const = default;
    // The type as it is declared, e.g. "varchar(5)"; for messages.
    QString declared() const;
};

namespace types {
inline column_type int_() { return {type_kind::int_}; }
inline column_type smallint() { return {type_kind::smallint}; }
inline column_type tinyint() { return {type_kind::tinyint}; }
inline column_type bigint() { return {type_kind::bigint}; }
inline column_type numeric(int precision, int scale = 0) { return {type_kind::numeric, precision, scale}; }
inline column_type float_() { return {type_kind::float_}; }
inline column_type money() { return {type_kind::money}; }
inline column_type char_(int n) { return {type_kind::char_, n}; }
inline column_type varchar(int n) { return {type_kind::varchar, n}; }
inline column_type text() { return {type_kind::text}; }
inline column_type datetime() { return {type_kind::datetime}; }
inline column_type binary() { return {type_kind::binary}; }
}  // namespace types

}  // namespace db
