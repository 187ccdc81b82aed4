#pragma once

#include "platform/db/blob_writer.h"
#include "platform/db/row_set.h"

#include <QIcon>
#include <QStringList>
#include <QWidget>
#include <optional>

namespace db {
class connection;
}

namespace startup {

// The pictures of the image lists, by list name and 1-based index: the icon
// of its meaning (startup/forms/pictures.h); a place the table does not name
// is null, and noted in unmapped_pictures(). An area may put in a picture of
// its own.
QIcon list_icon(const QString& list, int index);
void set_list_icon(const QString& list, int index, const QIcon& icon);

// One image list of the hidden data form.
class image_list {
public:
    explicit image_list(QString name) : name_(std::move(name)) {}
    const QString& name() const { return name_; }
    QIcon picture(int index) const { return list_icon(name_, index); }

private:
    QString name_;
};

// A folder's file names, as a file list box shows them.
struct file_list {
    QString path;
    QStringList files;  // names only, sorted by name
    void refresh();
};

// The hidden data form: the scratch queries every area runs its one-off
// statements through, the blob writer, the empty row set and the image lists.
// One caller at a time uses a scratch query; a new statement replaces its
// rows, and a failing statement raises the database error to the caller.
class main_form : public QWidget {
public:
    explicit main_form(QWidget* parent = nullptr);

    // Points the scratch queries and the blob writer at a connection (the
    // shared one unless told otherwise).
    void set_connection(db::connection& conn);
    bool has_connection() const { return conn_ != nullptr; }
    db::connection& connection();

    // Runs a statement into one of the scratch queries, replacing its rows.
    void open(db::row_set& query, const QString& statement, const QVariantList& params = {});

    db::row_set tmp;
    db::row_set tmp1;
    db::row_set tmp2;
    db::row_set tmp3;
    db::row_set empty_recordset;
    std::optional<db::blob_writer> pictures;
    file_list File1;

    image_list MAIN_IMAGELIST{QStringLiteral("MAIN_IMAGELIST")};
    image_list tasvir{QStringLiteral("tasvir")};
    image_list ImageList1{QStringLiteral("ImageList1")};
    image_list ImageList2{QStringLiteral("ImageList2")};
    image_list ImageList3{QStringLiteral("ImageList3")};
    image_list ok{QStringLiteral("ok")};
    image_list scanner{QStringLiteral("scanner")};
    image_list nagad{QStringLiteral("nagad")};
    image_list disk{QStringLiteral("disk")};
    image_list sms{QStringLiteral("sms")};
    image_list record{QStringLiteral("record")};
    image_list automation{QStringLiteral("automation")};

private:
    db::connection* conn_ = nullptr;
};

// The loaded hidden data form, loading it when needed.
main_form& data_form();

}  // namespace startup
