#include "garment/sheet/sheet_record.h"

#include "platform/db/column_fit.h"
#include "platform/db/connection.h"
#include "startup/login_state.h"

#include <algorithm>

namespace garment {

namespace {

const QString pictures_table = QStringLiteral("pictures");

QString of_sheet(const sheet_table& t) {
    return QStringLiteral(" FROM ") + t.name + QStringLiteral(" WHERE company = ? AND serial = ?");
}

}  // namespace

browse::record_order sheet_order(const sheet_kind& kind, int company) {
    return {kind.header(), QStringLiteral("serial"), false, QStringLiteral("company = ?"), {company}};
}

QString stored_rows(db::connection& conn, const sheet_kind& kind, qint64 serial, int company) {
    QStringList tables;
    for (const sheet_table& t : kind.tables) {
        const db::row_set rows =
            conn.query(QStringLiteral("SELECT *") + of_sheet(t) +
                           (t.order.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + t.order),
                       {company, serial});
        const int lock = rows.column_index(QStringLiteral("final"));
        QStringList lines;
        for (const QVariantList& r : rows.rows()) {
            QStringList values;
            for (int c = 0; c < int(r.size()); ++c)
                if (c != lock)
                    values << (r[c].isNull() ? QStringLiteral("\x01") : r[c].toString());
            lines << values.join(QChar(0x1f));
        }
        tables << lines.join(QChar(0x1e));
    }
    return tables.join(QChar(0x1d));
}

bool stored_final(db::connection& conn, const sheet_kind& kind, qint64 serial, int company) {
    return conn.scalar(QStringLiteral("SELECT count(*)") + of_sheet(kind.tables.front()) +
                           QStringLiteral(" AND final = 1"),
                       {company, serial})
               .toLongLong() > 0;
}

void clear_sheet_rows(db::connection& conn, const sheet_kind& kind, qint64 serial, int company) {
    for (const sheet_table& t : kind.tables)
        conn.exec(QStringLiteral("DELETE") + of_sheet(t), {company, serial});
}

void erase_sheet(db::connection& conn, const sheet_kind& kind, qint64 serial, int company) {
    clear_sheet_rows(conn, kind, serial, company);
    for (const sheet_table& t : kind.tables)
        conn.exec(QStringLiteral("UPDATE ") + t.name +
                      QStringLiteral(" SET serial = serial - 1 WHERE company = ? AND serial > ?"),
                  {company, serial});
    if (kind.picture_kind == 0)
        return;
    conn.exec(QStringLiteral("DELETE FROM ") + pictures_table +
                  QStringLiteral(" WHERE company = ? AND no_sanad = ? AND sanad = ?"),
              {company, kind.picture_kind, serial});
    conn.exec(QStringLiteral("UPDATE ") + pictures_table +
                  QStringLiteral(" SET sanad = sanad - 1 WHERE company = ? AND no_sanad = ? AND sanad > ?"),
              {company, kind.picture_kind, serial});
}

bool fits_column(const db::decimal& value, const db::column_type& type) {
    if (!type.is_numeric())
        return true;
    const int scale = type.effective_scale();
    const int whole_digits = (type.kind == db::type_kind::money ? 19 : type.size) - scale;
    // The whole part of the rounded value; "0" counts as no digit.
    QString whole = value.rounded(scale).abs().to_string();
    whole = whole.left(whole.indexOf(u'.') < 0 ? whole.size() : whole.indexOf(u'.'));
    return whole == QStringLiteral("0") || whole.size() <= whole_digits;
}

std::optional<browse::refusal> overlong_text(const QString& caption, const QString& text, const db::column_type& type,
                                             const QString& focus) {
    const QString refusal = db::size_refusal(type, text.trimmed());
    if (refusal.isEmpty())
        return std::nullopt;
    return browse::refusal{caption.trimmed() + QStringLiteral(" :") + refusal, focus};
}

int list_step(const std::vector<qint64>& serials, int current, qint64 shown, list_move move) {
    const int n = int(serials.size());
    if (n == 0)
        return -1;
    current = std::clamp(current, 0, n - 1);
    switch (move) {
    case list_move::first:
        return 0;
    case list_move::last:
        return n - 1;
    case list_move::next:
        // Forward from the current row to the first number above the shown
        // one; past the end the list stays on its last row.
        for (int i = current; i < n; ++i)
            if (serials[i] > shown)
                return i;
        return n - 1;
    case list_move::previous:
        for (int i = current; i >= 0; --i)
            if (serials[i] < shown)
                return i;
        return 0;
    }
    return current;
}

// --- the document -------------------------------------------------------

sheet_document::sheet_document(db::connection& conn, const sheet_kind& kind, sheet_content& content)
    : conn_(conn), kind_(kind), content_(content) {}

int sheet_document::company() const { return startup::login_state().active_company; }

bool sheet_document::swap(const QVariant& key) {
    const qint64 serial = key.toLongLong();
    // The lock first: the content shows it with the sheet.
    final_ = stored_final(conn_, kind_, serial, company());
    if (!content_.load(conn_, serial, company())) {
        final_ = false;
        return false;
    }
    loaded_ = serial;
    loaded_rows_ = stored_rows(conn_, kind_, serial, company());
    return true;
}

void sheet_document::empty_file() {
    loaded_ = 0;
    loaded_rows_.clear();
    final_ = false;
    content_.clear();
}

void sheet_document::begin_new() {
    final_ = false;
    content_.begin_new();
}

QVariant sheet_document::shown_key() const { return content_.shown_serial().trimmed().toLongLong(); }

std::optional<browse::refusal> sheet_document::chk_sanad(const browse::prompts&, bool) {
    if (final_)
        return browse::refusal{final_save_notice, {}};
    return content_.check();
}

std::optional<browse::refusal> sheet_document::chk_inside(db::connection& conn, const QVariant& key, bool is_new) {
    if (!is_new && stored_final(conn, kind_, key.toLongLong(), company()))
        return browse::refusal{final_save_notice, {}};
    return std::nullopt;
}

bool sheet_document::stored_changed(db::connection& conn, const QVariant& key) {
    if (key.toLongLong() != loaded_)
        return false;
    return stored_rows(conn, kind_, loaded_, company()) != loaded_rows_;
}

std::optional<QString> sheet_document::chk_exist() {
    if (final_)
        return final_delete_notice;
    return chk_exist_inside(conn_, shown_key());
}

std::optional<QString> sheet_document::chk_exist_inside(db::connection& conn, const QVariant& key) {
    if (stored_final(conn, kind_, key.toLongLong(), company()))
        return final_delete_notice;
    // Its number now names another sheet: that one is not deleted in its place.
    if (stored_changed(conn, key))
        return browse::moved_question_first;
    return std::nullopt;
}

void sheet_document::write(db::connection& conn, const QVariant& key, bool is_new) {
    logged_ = key.toLongLong();
    if (!is_new)
        clear_sheet_rows(conn, kind_, logged_, company());
    content_.write(conn, logged_, company());
}

void sheet_document::erase(db::connection& conn, const QVariant& key) {
    logged_ = key.toLongLong();
    erase_sheet(conn, kind_, logged_, company());
}

browse::log_entry sheet_document::log(browse::save_action action) const {
    const QString& text =
        action == browse::save_action::remove && !kind_.delete_log_text.isEmpty() ? kind_.delete_log_text : kind_.log_text;
    return {action_log_table, text + QString::number(logged_)};
}

void sheet_document::saved(const QVariant& key, bool) {
    loaded_ = key.toLongLong();
    loaded_rows_ = stored_rows(conn_, kind_, loaded_, company());
    final_ = false;
    content_.show_serial(loaded_);
}

}  // namespace garment
