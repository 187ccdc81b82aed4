/*
 * Holds the scratch queries, the blob writer and the icon cache that the other windows share.
 * Setting a connection clears the old rows and rebuilds the blob writer; opening a statement
 * without one raises a database error. Icons are looked up once per list and index, then served
 * from the cache.
 */
#include "startup/forms/main_form.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "startup/forms/pictures.h"
#include "startup/forms/show_form.h"

#include <QDir>
#include <QHash>

namespace startup {

namespace {

QHash<QString, QIcon>& own_icons() {
    static QHash<QString, QIcon> icons;
    return icons;
}

QString icon_key(const QString& list, int index) {
    return list + QLatin1Char('#') + QString::number(index);
}

}  // namespace

QIcon list_icon(const QString& list, int index) {
    const QString key = icon_key(list, index);
    auto it = own_icons().constFind(key);
    if (it != own_icons().cend())
        return *it;
    // A null icon is cached too, so set_list_icon is what can still change this place later.
    QIcon icon = mapped_list_icon(list, index);
    own_icons().insert(key, icon);
    return icon;
}

void set_list_icon(const QString& list, int index, const QIcon& icon) {
    own_icons().insert(icon_key(list, index), icon);
}

// Without the empty check, QDir would list the current folder.
void file_list::refresh() {
    files = path.isEmpty() ? QStringList() : QDir(path).entryList(QDir::Files, QDir::Name);
}

main_form::main_form(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("main_form"));
    setAttribute(Qt::WA_DontShowOnScreen);
    if (db::has_shared())
        set_connection(db::shared());
}

// Only the address is kept: the connection must outlive its use here.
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
