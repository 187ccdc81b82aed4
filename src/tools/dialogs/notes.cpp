/*
 * Keeps signatures and voice notes as files in a working folder and as rows in two database tables
 * of the same shape. A caller takes a new path, writes the file there and passes it to store_note,
 * which copies its bytes into the table; read_note brings them back by the same three keys. Two
 * helpers give the note windows their colour and place.
 */
#include "tools/dialogs/notes.h"

#include "platform/db/blob_writer.h"
#include "platform/db/connection.h"
#include "platform/db/transaction.h"
#include "schema/catalogue.h"
#include "startup/installation.h"
#include "startup/login_state.h"
#include "platform/text/persian_date.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace tools {

// Both tables get identical columns, so one set of statements serves either. The index on sanad
// and no_sanad covers the first two keys that store_note and read_note search by.
void declare_note_tables(schema::catalogue& c) {
    using namespace db::types;
    for (const char* name : {"Data_sign", "Data_wav"}) {
        const QString table = QString::fromLatin1(name);
        c.add(schema::table(table)
                  .col(QStringLiteral("sanad"), bigint())
                  .col(QStringLiteral("no_sanad"), int_())
                  .col(QStringLiteral("no"), int_())
                  .col(QStringLiteral("radif"), int_())
                  .col(QStringLiteral("company"), tinyint(), 0)
                  .req(QStringLiteral("attach"), varchar(1000), QString())
                  .req(QStringLiteral("carbar"), varchar(100), QString())
                  .req(QStringLiteral("datetime"), varchar(100), QString())
                  .req(QStringLiteral("extension"), varchar(20), QString())
                  .req(QStringLiteral("path"), varchar(1000), QString())
                  .col(QStringLiteral("data"), binary())
                  .idx(QStringLiteral("sanad"), {QStringLiteral("sanad"), QStringLiteral("no_sanad")})
                  .idx(QStringLiteral("radif"), {QStringLiteral("radif")}));
    }
}

void paint_note_window_active(QWidget* window) {
    QPalette p = window->palette();
    p.setColor(QPalette::Window, QColor(228, 238, 211));
    window->setPalette(p);
    window->setAutoFillBackground(true);
}

// Needs the window's final size, so callers adjust it first. With 800 pixels of height left free,
// a top_part of 4 puts the window at 200; the value is a divisor and must not be 0.
void place_note_window(QWidget* window, int top_part) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->availableGeometry();
        const int zoom = startup::login_state().zoom_percent;
        window->move((s.width() - window->width()) / 2 - window->width() * zoom / 200,
                     (s.height() - window->height()) / top_part);
    }
}

QString automation_folder() {
    const QString folder = QDir(startup::installation_folder()).filePath(QStringLiteral("automation"));
    QDir().mkpath(folder);
    return folder;
}

QString new_note_path(const QString& extension) {
    const int n = static_cast<int>(QRandomGenerator::global()->bounded(1000));
    // The extension has to bring its own dot: 42 and ".wav" make "42.wav".
    return QDir(automation_folder()).filePath(QString::number(n) + extension);
}

namespace {
// Only the two note tables enter the statements.
bool note_table(const QString& table) {
    // A placeholder can bind a value but not a table name, so the name is joined into the SQL text
    // and has to be one of these two, letter case included.
    return table == QLatin1String("Data_sign") || table == QLatin1String("Data_wav");
}
}  // namespace

bool store_note(db::connection& conn, const QString& table, qint64 sanad, int no_sanad, int no, const QString& path) {
    if (!note_table(table))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The file is read in full before the transaction starts, so a file that cannot be opened
    // leaves the stored note alone.
    const QByteArray bytes = file.readAll();
    const auto& s = startup::login_state();
    db::transaction t(conn);
    conn.exec(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE sanad = ? AND no_sanad = ? AND no = ?"),
              {sanad, no_sanad, no});
    // The bytes fill the first placeholder, which is why data leads the column list; the seven
    // values after them follow the order of the remaining placeholders. The suffix is stored
    // without its dot, "wav" for "42.wav".
    db::blob_writer(conn).write(
        QStringLiteral("INSERT INTO ") + table +
            QStringLiteral(" (data, sanad, no_sanad, no, radif, company, attach, carbar, datetime, extension, path) "
                           "VALUES (?, ?, ?, ?, 0, ?, '', ?, '', ?, ?)"),
        bytes, {sanad, no_sanad, no, s.active_company, s.active_user_name, QFileInfo(path).suffix(), path});
    t.commit();
    return true;
}

QByteArray read_note(db::connection& conn, const QString& table, qint64 sanad, int no_sanad, int no) {
    // An unknown table gives the same empty result as a note that is not stored.
    if (!note_table(table))
        return {};
    return db::blob_writer(conn).read(
        QStringLiteral("SELECT data FROM ") + table + QStringLiteral(" WHERE sanad = ? AND no_sanad = ? AND no = ?"),
        {sanad, no_sanad, no});
}

}  // namespace tools
