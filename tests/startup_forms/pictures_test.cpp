// The table of pictures: every place names a known meaning, every meaning
// has an icon of its own in the program's theme, and opposite meanings never
// look alike, with the theme or without it.
#include "startup/forms/pictures.h"

#include "platform/ui/application.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// Finds a row of the table by its exact meaning and returns a pointer into the table, or null when
// no row has it.
const ui::picture_meaning* find_meaning(const QString& meaning) {
    for (const ui::picture_meaning& m : ui::picture_meanings())
        if (meaning == QLatin1String(m.meaning))
            return &m;
    return nullptr;
}

// True when one of Qt's theme search paths holds the theme's folder with its index.theme. Tests
// use it to skip when the theme isn't installed.
bool theme_installed() {
    for (const QString& path : QIcon::themeSearchPaths())
        if (QFileInfo::exists(QDir(path).filePath(QString::fromLatin1(ui::icon_theme) + QStringLiteral("/index.theme"))))
            return true;
    return false;
}

// Checks the two tables against each other: places must be unique and name a known meaning, and
// meanings must be unique and have a picture.
TEST(startup_forms_pictures, every_place_names_a_meaning_once_and_every_meaning_its_own_icon) {
    QSet<QString> places;
    for (const startup::list_picture& p : startup::list_pictures()) {
        // List and index together make the key, in the form "record#4", so the same index may
        // occur in different lists.
        const QString place = QString::fromLatin1(p.list) + QLatin1Char('#') + QString::number(p.index);
        EXPECT_FALSE(places.contains(place)) << place.toStdString() << " is mapped twice";
        places.insert(place);
        EXPECT_NE(find_meaning(QString::fromLatin1(p.meaning)), nullptr) << place.toStdString() << ": " << p.meaning;
    }
    QSet<QString> meanings, names;
    for (const ui::picture_meaning& m : ui::picture_meanings()) {
        EXPECT_FALSE(meanings.contains(QString::fromLatin1(m.meaning))) << m.meaning;
        meanings.insert(QString::fromLatin1(m.meaning));
        // Either source will do: a name in the theme or a picture of the program's own. Both
        // fields may be null, hence the test before theme_name is used.
        EXPECT_TRUE(m.theme_name || m.own_picture) << m.meaning << " has no picture";
        if (m.theme_name) {
            // Two meanings with the same theme name would show the same icon, so a repeated name
            // fails.
            EXPECT_FALSE(names.contains(QString::fromLatin1(m.theme_name))) << m.theme_name << " shows two meanings";
            names.insert(QString::fromLatin1(m.theme_name));
        }
        EXPECT_FALSE(ui::meaning_icon(m.meaning).isNull()) << m.meaning;
    }
    EXPECT_TRUE(ui::meaning_icon("no such meaning").isNull());
}

TEST(startup_forms_pictures, the_program_s_theme_has_every_icon_of_the_table) {
    ui::use_icon_theme();
    // Checked before the skip, because the theme's name is set whether or not its files are
    // installed.
    EXPECT_EQ(QIcon::themeName(), QString::fromLatin1(ui::icon_theme));
    if (!theme_installed())
        GTEST_SKIP() << "the icon theme is not installed (scripts/install-deps installs it)";
    for (const ui::picture_meaning& m : ui::picture_meanings())
        if (m.theme_name) {
            // Asks the theme itself. meaning_icon wouldn't do here, as it can fall back to another
            // picture and hide a missing name.
            EXPECT_TRUE(QIcon::hasThemeIcon(QString::fromLatin1(m.theme_name))) << m.meaning << ": " << m.theme_name;
        }
}

// What the theme has no picture for (a fax machine) the program draws in
// the theme's manner, and shows it, not a picture of another meaning.
TEST(startup_forms_pictures, a_meaning_without_a_theme_picture_shows_the_program_s_own) {
    ui::use_icon_theme();
    const ui::picture_meaning* fax = find_meaning(QStringLiteral("fax"));
    ASSERT_NE(fax, nullptr);
    ASSERT_NE(fax->own_picture, nullptr);
    QImageReader reader(QString::fromLatin1(fax->own_picture));
    const QImage drawn = reader.read();
    // Must come before the assertion on `drawn`: without SVG support the picture can't be read,
    // and the test would fail for a reason outside the program.
    if (!QImageReader::supportedImageFormats().contains("svg"))
        GTEST_SKIP() << "Qt's SVG engine is not installed (scripts/install-deps installs it)";
    ASSERT_FALSE(drawn.isNull()) << reader.errorString().toStdString();
    const auto image = [](const QIcon& icon) { return icon.pixmap(22).toImage(); };
    // Compares drawn pixels at one size: the icon must be the program's own file, and must differ
    // from the theme's outgoing call.
    EXPECT_EQ(image(ui::meaning_icon("fax")), image(QIcon(QString::fromLatin1(fax->own_picture))));
    EXPECT_NE(image(ui::meaning_icon("fax")), image(QIcon::fromTheme(QStringLiteral("call-outgoing"))));
}

// The column sum shows the sum sign of the theme, not a symbol of its own.
TEST(startup_forms_pictures, the_column_sum_shows_the_sum_sign) {
    const ui::picture_meaning* sum = find_meaning(QStringLiteral("column sum"));
    ASSERT_NE(sum, nullptr);
    // Compares the characters and not the addresses, and a null theme_name fails cleanly instead
    // of crashing.
    EXPECT_STREQ(sum->theme_name, "gnumeric-autosum");
}

TEST(startup_forms_pictures, opposite_meanings_never_look_alike) {
    // Pairs that a user could act on wrongly if they looked the same, such as receipt and payment.
    const std::pair<const char*, const char*> opposites[] = {
        {"next", "previous"},         {"ok", "cancel"},         {"print", "fax"},
        {"finalised", "not finalised"}, {"add row", "remove row"},
        {"record", "play"},           {"send", "receive"},
        {"stock receipt", "stock issue"}, {"cash receipt", "cash payment"},
        {"sort ascending", "sort descending"}, {"incoming letter", "outgoing letter"},
        {"write note", "show note"},
    };
    const auto image = [](const QIcon& icon) { return icon.pixmap(16).toImage(); };
    for (const auto& [one, other] : opposites) {
        const ui::picture_meaning* a = find_meaning(QString::fromLatin1(one));
        const ui::picture_meaning* b = find_meaning(QString::fromLatin1(other));
        // Stops the test when a name is missing from the table, because both pointers are used
        // below.
        ASSERT_TRUE(a && b) << one << " / " << other;
        // Compares what is shown now, with the theme if it is installed; the check on `fallback`
        // below holds in either case.
        EXPECT_NE(image(ui::meaning_icon(one)), image(ui::meaning_icon(other))) << one << " / " << other;
        // Without the theme the style's pictures stand in: they differ too.
        EXPECT_NE(a->fallback, b->fallback) << one << " / " << other;
    }
}

}  // namespace
