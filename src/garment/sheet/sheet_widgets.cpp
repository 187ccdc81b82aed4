#include "garment/sheet/sheet_widgets.h"

#include "main_window/lookup_lists.h"

#include "base_data/list_routines.h"
#include "platform/ui/data_combo.h"
#include "platform/ui/grid/item_grid.h"
#include "platform/ui/date_box.h"

#include <QComboBox>
#include <QLineEdit>

namespace garment {

QLineEdit* text_box(QWidget* parent, const char* name, int limit) {
    auto* b = new QLineEdit(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setMaxLength(limit);
    return b;
}

ui::date_box* date_box(QWidget* parent, const char* name) {
    auto* b = new ui::date_box(parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QComboBox* pick_box(QWidget* parent, const char* name) {
    auto* b = new QComboBox(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setEditable(false);
    return b;
}

void fill_pick_box(QComboBox* b, const QStringList& entries) {
    b->clear();
    b->addItem(QString());
    b->addItems(entries);
}

QStringList list_texts(db::connection& conn, int code, int company) {
    QStringList out;
    for (const QVariantList& r : base_data::file_list_group(conn, code, company).rows())
        out << r.value(0).toString().trimmed();
    return out;
}

std::shared_ptr<ui::drop_down> value_list(const QStringList* entries, bool limited) {
    auto d = std::make_shared<ui::drop_down>();
    d->captions = {QStringLiteral("نام")};
    d->rows = [entries] {
        std::vector<QStringList> r;
        for (const QString& e : *entries)
            r.push_back({e});
        return r;
    };
    d->limit_to_list = limited;
    return d;
}

std::vector<QStringList> rows_of(const db::row_set& rows) {
    std::vector<QStringList> out;
    out.reserve(std::size_t(rows.record_count()));
    for (const QVariantList& r : rows.rows()) {
        QStringList cells;
        for (const QVariant& v : r)
            cells << v.toString().trimmed();
        out.push_back(cells);
    }
    return out;
}

QString chosen_code(const ui::data_combo* combo) {
    const QString text = combo->currentText().trimmed();
    if (text.isEmpty())
        return {};
    const int row = combo->chosen_row() >= 0 ? combo->chosen_row() : combo->row_of(text);
    return row >= 0 && combo->cell(row, 0) == text ? combo->cell(row, 1) : QString();
}

std::vector<QStringList> current_persons(db::connection& conn) {
    return rows_of(main_window::current_list(conn, QStringLiteral("list_person")));
}

}  // namespace garment
