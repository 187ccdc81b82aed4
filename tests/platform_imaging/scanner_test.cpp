#include "platform/imaging/scanner.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QFile>
#include <QTemporaryDir>

using namespace imaging;

namespace {
// SANE reads the folder of its configuration once a process, and its files
// at every start: one folder for the whole run, its files written by each
// test.
class sane_config {
public:
    explicit sane_config(const QByteArray& backends, const QByteArray& test_settings = {}) {
        static QTemporaryDir dir;
        static const bool pointed = [] {
            qputenv("SANE_CONFIG_DIR", QFile::encodeName(dir.path()));
            return true;
        }();
        (void)pointed;
        write(dir.filePath(QStringLiteral("dll.conf")), backends);
        write(dir.filePath(QStringLiteral("test.conf")), test_settings);
    }

private:
    static void write(const QString& path, const QByteArray& text) {
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(text);
    }
};

bool test_backend_installed() {
    return QDir(QStringLiteral(SANE_BACKEND_DIR)).entryList({QStringLiteral("libsane-test.so*")}).size() > 0;
}
}  // namespace

TEST(scanner, no_backend_means_no_scanner_and_no_image) {
    sane_config config("");
    auto s = sane_scanner();
    EXPECT_FALSE(s->available());
    EXPECT_TRUE(s->scan().isNull());
}

TEST(scanner, the_test_backend_scans_a_page) {
    if (!test_backend_installed())
        GTEST_SKIP() << "SANE's test backend is not installed";
    // A colour page of 80 x 100 mm at 50 dots an inch: 157 x 196 pixels.
    sane_config config("test\n", "mode Color\nresolution 50.0\ntest-picture \"Color pattern\"\nbr_x 80.0\nbr_y 100.0\n");
    auto s = sane_scanner();
    ASSERT_TRUE(s->available());
    const QImage page = s->scan();
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(page.size(), QSize(157, 196));
    // The colour pattern is not one grey.
    bool colour = false;
    for (int x = 0; x < page.width() && !colour; ++x) {
        const QRgb p = page.pixel(x, page.height() / 2);
        colour = qRed(p) != qGreen(p) || qGreen(p) != qBlue(p);
    }
    EXPECT_TRUE(colour);
}
