#pragma once

#include <QString>
#include <optional>

namespace db {
class connection;
}

namespace stock {

// The store settings that shape part codes: the widths of the four segments
// (class, group, sub-group 1, sub-group 2; they only tell whether codes have
// segments at all), the digits of the running number and the character
// written after each segment.
struct code_settings {
    int tabag = 0, band = 0, band1 = 0, band2 = 0;
    int counter = 0;
    QString separator = QStringLiteral("_");
    bool segmented() const { return tabag + band + band1 + band2 != 0; }
};

// The company's settings row; the column defaults when it has none.
code_settings read_code_settings(db::connection& conn, int company);

// The texts the four segment drop-downs remember (an entry's name).
struct code_segments {
    QString tabag, band, band1, band2;
};

inline const QString build_code_tip = QStringLiteral("ساختن کد کالا بر اساس طبقه و گروه هاي اصلي و فرعي");
// The notice when no code can be proposed.
inline const QString code_not_built_notice =
    QStringLiteral(" امكان ايجاد كد كالا وجود ندارد ... كدهاي قبلي نامرتب وارد شده است ");

// A proposed part code. With segments: the code (radif) of each chosen list
// entry whose code is a number other than 0, each followed by the separator,
// then the running number: one more than the last `counter` characters of
// the largest code (in text order) among the parts of the same class and
// groups, padded with "0" to `counter` digits ("1" padded when there is no
// such part). Without segments: one more than the largest code of the
// company. nullopt when the running number cannot be read (the notice above).
std::optional<QString> build_part_code(db::connection& conn, const code_settings& settings,
                                       const code_segments& segments, int company);

// The value of the leading digits of `text` plus one, padded with "0" on the
// left to `width`; never cut. nullopt when the digits are too many to count.
std::optional<QString> next_running_number(const QString& text, int width);

}  // namespace stock
