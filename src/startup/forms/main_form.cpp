#include "startup/forms/main_form.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "startup/forms/show_form.h"

#include <QApplication>
#include <QDir>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>

namespace startup {

namespace {

QHash<QString, QIcon>& own_icons() {
    static QHash<QString, QIcon> icons;
    return icons;
}

QString icon_key(const QString& list, int index) {
    return list + QLatin1Char('#') + QString::number(index);
}

QIcon standard(QStyle::StandardPixmap which) {
    return QApplication::style()->standardIcon(which);
}

QIcon padlock(bool locked) {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x50, 0x50, 0x50), 3));
    // The shackle: closed over the body, or swung open to one side.
    QPainterPath shackle;
    shackle.moveTo(10, 15);
    shackle.lineTo(10, 10);
    shackle.arcTo(10, 3, 12, 12, 180, -180);
    shackle.lineTo(22, locked ? 15 : 10);
    p.drawPath(locked ? shackle : shackle.translated(6, -2));
    p.setPen(Qt::NoPen);
    p.setBrush(locked ? QColor(0xC0, 0x90, 0x20) : QColor(0x40, 0xA0, 0x40));
    p.drawRoundedRect(6, 15, 20, 14, 3, 3);
    return QIcon(pixmap);
}

// A plain picture for a place no area has filled: a tile in the list's own
// colour with the picture's number.
QIcon numbered_tile(const QString& list, int index) {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const int hue = static_cast<int>(qHash(list) % 360);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromHsv(hue, 90, 210));
    p.drawRoundedRect(2, 2, 28, 28, 6, 6);
    p.setPen(Qt::black);
    QFont font = p.font();
    font.setPixelSize(14);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, QString::number(index));
    return QIcon(pixmap);
}

QIcon drawn_icon(const QString& list, int index) {
    if (list == QLatin1String("ok")) {
        if (index == 1)
            return standard(QStyle::SP_DialogOkButton);
        if (index == 2)
            return standard(QStyle::SP_DialogCancelButton);
    }
    if (list == QLatin1String("nagad")) {
        if (index == 5)
            return padlock(true);
        if (index == 6)
            return padlock(false);
    }
    if (list == QLatin1String("disk"))
        return standard(QStyle::SP_DialogSaveButton);
    // The main image list's next and previous pictures; the windows read
    // right to left, so next points to the left.
    if (list == QLatin1String("MAIN_IMAGELIST")) {
        if (index == 2)
            return standard(QStyle::SP_ArrowLeft);
        if (index == 3)
            return standard(QStyle::SP_ArrowRight);
    }
    return numbered_tile(list, index);
}

}  // namespace

QIcon list_icon(const QString& list, int index) {
    const QString key = icon_key(list, index);
    auto it = own_icons().constFind(key);
    if (it != own_icons().cend())
        return *it;
    QIcon icon = drawn_icon(list, index);
    own_icons().insert(key, icon);
    return icon;
}

void set_list_icon(const QString& list, int index, const QIcon& icon) {
    own_icons().insert(icon_key(list, index), icon);
}

void file_list::refresh() {
    files = path.isEmpty() ? QStringList() : QDir(path).entryList(QDir::Files, QDir::Name);
}

main_form::main_form(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("main_form"));
    setAttribute(Qt::WA_DontShowOnScreen);
    if (db::has_shared())
        set_connection(db::shared());
}

void main_form::set_connection(db::connection& conn) {
    conn_ = &conn;
    tmp.clear();
    tmp1.clear();
    tmp2.clear();
    tmp3.clear();
    empty_recordset.clear();
    pictures.emplace(conn);
}

db::connection& main_form::connection() {
    if (!conn_)
        db::raise(QStringLiteral("connection"), QStringLiteral("main_form"),
                  QStringLiteral("the data form has no connection"));
    return *conn_;
}

void main_form::open(db::row_set& query, const QString& statement, const QVariantList& params) {
    query.open(connection(), statement, params);
}

main_form& data_form() {
    return *load_form_as<main_form>(QStringLiteral("main_form"));
}

}  // namespace startup
