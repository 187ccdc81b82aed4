/*
 * Picks the picture for the main window's background from the logged-in user's setting.
 * choose_background reads that setting from carbar and loads a file, paints the built-in picture
 * or hands over to rotating_picture, which opens the help database for one call, stores the user's
 * new position in carbar_control and reads that picture's bytes. A missing setting row or a help
 * database without a picture column leads to the built-in picture, while a chosen picture that
 * cannot be loaded gives a null pixmap. The login state must already hold the company and user, as
 * both serve as keys.
 */
#include "main_window/background.h"

#include "platform/db/blob_writer.h"
#include "platform/db/db_error.h"
#include "startup/login_state.h"

#include <QDir>
#include <QFile>
#include <QLinearGradient>
#include <QPainter>

namespace main_window {

// The name is handed out by reference, so assigning to it redirects the later lookups and openings
// for the rest of the process.
QString& help_database_name() {
    static QString name = QStringLiteral("help_account");
    return name;
}

std::unique_ptr<db::connection> open_help_database(const db::connection_settings& settings) {
    db::connection_settings s = settings;
    s.search_path.clear();  // a schema of the year database means nothing there
    try {
        auto conn = std::make_unique<db::connection>(s, QStringLiteral("help_account"));
        if (!conn->database_exists(help_database_name()))
            return nullptr;
        conn->open_database(help_database_name(), false);
        return conn;
    } catch (const db::db_exception&) {
        // A database error while connecting or opening gives the same nullptr as a missing
        // database, so callers have one case to test.
        return nullptr;
    }
}

QPixmap built_in_background() {
    QPixmap picture(800, 500);
    QPainter p(&picture);
    QLinearGradient shade(0, 0, 0, picture.height());
    shade.setColorAt(0, QColor(0xE8, 0xEC, 0xF2));
    shade.setColorAt(1, QColor(0xB8, 0xC4, 0xD4));
    p.fillRect(picture.rect(), shade);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x8A, 0x9B, 0xB2), 6));
    // Three cogs: the work of a production floor.
    for (const auto& [x, y, r] : {std::tuple{330, 230, 70}, std::tuple{460, 200, 45}, std::tuple{450, 320, 35}}) {
        p.drawEllipse(QPoint(x, y), r, r);
        for (int tooth = 0; tooth < 12; ++tooth) {
            // A tooth is one line outward from the rim, turned into place; 12 steps of 30 degrees
            // close the circle. Without save and restore the shifts and turns would add up from
            // tooth to tooth.
            p.save();
            p.translate(x, y);
            p.rotate(tooth * 30);
            p.drawLine(0, r, 0, r + 12);
            p.restore();
        }
    }
    return picture;
}

namespace {

QPixmap rotating_picture(db::connection& conn, int company, int user) {
    // Asked on the open connection first: without a help database no
    // connection is made for it.
    auto help = conn.database_exists(help_database_name()) ? open_help_database(conn.settings()) : nullptr;
    if (!help || !help->sql().columns_of(*help, QStringLiteral("background")).contains(QStringLiteral("picture"),
                                                                                      Qt::CaseInsensitive))
        return built_in_background();
    // The aggregate returns a row even when nothing matches, so a user without a stored position
    // starts at 1.
    int n = conn.scalar(QStringLiteral("SELECT coalesce(max(background), 0) + 1 FROM carbar_control "
                                       "WHERE company = ? AND serial = ?"),
                        {company, user})
                .toInt();
    const int count = help->scalar(QStringLiteral("SELECT count(*) FROM background")).toInt();
    if (count == 0)
        return {};
    // Wraps round: with 5 pictures a stored 5 gives 6, which becomes 1. This also covers pictures
    // having been removed since.
    if (n > count)
        n = 1;
    // The position is stored before the picture is read, so an unreadable picture is passed over
    // at the next call instead of holding up the rotation.
    conn.exec(QStringLiteral("UPDATE carbar_control SET background = ? WHERE company = ? AND serial = ?"),
              {n, company, user});
    const QByteArray bytes =
        db::blob_writer(*help).read(QStringLiteral("SELECT picture FROM background WHERE radif = ?"), {n});
    QPixmap picture;
    // Read from memory: no scratch file in the installation folder.
    if (bytes.isEmpty() || !picture.loadFromData(bytes))
        return {};
    return picture;
}

}  // namespace

QPixmap choose_background(db::connection& conn, const QString& installation_folder) {
    const auto& s = startup::login_state();
    const db::row_set row = conn.query(QStringLiteral("SELECT background FROM carbar WHERE company = ? AND serial = ?"),
                                       {s.active_company, s.user_serial});
    if (row.record_count() == 0)
        return built_in_background();
    const int choice = row.field(0).toInt();
    if (choice == 1) {
        const QString file = QDir(installation_folder).filePath(QStringLiteral("tarvo.bmp"));
        QPixmap own;
        if (!QFile::exists(file) || !own.load(file))
            return {};
        return own;
    }
    if (choice == 2)
        return built_in_background();
    return rotating_picture(conn, s.active_company, s.user_serial);
}

}  // namespace main_window
