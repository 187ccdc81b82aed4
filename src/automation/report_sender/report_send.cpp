/*
 * Checks the report's fields, reads its page files and sends everything as one workflow item,
 * without touching a widget. The functions are used in that order: check_fields returns the first
 * refusal it meets, read_pages brings the files into memory before anything is written, and
 * send_report passes the whole item to workflow::send_item.
 */
#include "automation/report_sender/report_send.h"

#include "automation/attachments/attachment_kinds.h"
#include "platform/attachments/stored_files.h"
#include "platform/db/column_fit.h"
#include "platform/db/connection.h"
#include "platform/text/persian_date.h"
#include "startup/login_state.h"

#include <QFileInfo>

namespace automation::report_sender {

std::optional<refusal> check_fields(const fields& f) {
    if (f.date == calendar::empty_date || f.date.trimmed().isEmpty())
        return refusal{no_date, QStringLiteral("mdate")};
    if (f.subject.isEmpty())
        return refusal{no_subject, QStringLiteral("mmozoh")};
    if (f.text.isEmpty())
        return refusal{no_text, QStringLiteral("mattach")};
    if (f.rows.empty())
        return refusal{no_rows, QStringLiteral("SSDBGrid1")};
    // The row is counted from 0 and no control is named, so the dialog selects the row instead of
    // moving the focus.
    for (std::size_t i = 0; i < f.rows.size(); ++i)
        if (f.rows[i].arja.trimmed().isEmpty())
            return refusal{no_recipient, {}, static_cast<int>(i)};
    // What the send stores must fit its columns, on both back ends alike.
    struct sized {
        const char* table;
        const char* column;
        QString text;
        const char* focus;
    };
    // Values are measured trimmed, so blanks around them do not cause a refusal. Two rows give 2 +
    // 2 * 3 = 8 values, tested in this order. A cell that is too long names the grid but leaves
    // `row` at -1.
    std::vector<sized> values{{"dabir_auto_car", "mozoh", f.subject.trimmed(), "mmozoh"},
                              {"dabir_auto_car", "attach", f.text.trimmed(), "mattach"}};
    for (const workflow::recipient_row& r : f.rows) {
        values.push_back({"dabir_auto_arja", "mahal", r.arja.trimmed(), "SSDBGrid1"});
        values.push_back({"dabir_auto_arja", "olaviat", r.olaviat.trimmed(), "SSDBGrid1"});
        values.push_back({"dabir_auto_arja", "aghdam", r.aghdam.trimmed(), "SSDBGrid1"});
    }
    for (const sized& v : values) {
        const QString refused =
            db::typed_value_refusal(QString::fromLatin1(v.table), QString::fromLatin1(v.column), v.text);
        if (!refused.isEmpty())
            return refusal{refused, QString::fromLatin1(v.focus)};
    }
    return std::nullopt;
}

std::optional<std::vector<workflow::attached_file>> read_pages(const QStringList& paths, const QString& caption,
                                                               int* failed) {
    std::vector<workflow::attached_file> pages;
    for (int i = 0; i < paths.size(); ++i) {
        std::optional<QByteArray> bytes = ::attachments::read_source_file(paths[i]);
        // All or nothing: if the second of three files cannot be read, `failed` becomes 1 and the
        // page already read is dropped. On success `failed` is not written, so callers must go by
        // the returned value.
        if (!bytes) {
            if (failed)
                *failed = i;
            return std::nullopt;
        }
        // The name alone: the folder is the sending program's own and private.
        pages.push_back({QFileInfo(paths[i]).fileName(), std::move(*bytes),
                         caption + page_word + QStringLiteral(" ") + QString::number(i + 1)});
    }
    return pages;
}

workflow::sent_item send_report(db::connection& conn, const fields& f, const std::vector<workflow::attached_file>& pages) {
    workflow::item it;
    it.mozoh = f.subject;
    it.attach = f.text.trimmed();
    it.recipients = f.rows;
    it.files = pages;
    it.insert_logged_last = true;
    // Files another program stored under the new number are not the report's.
    it.after = [](db::connection& c, qint64 workflow) {
        // Kind, number and company are matched together, so files of other items and companies
        // stay. The number exists only once the item is stored, which is why this is a callback.
        c.exec(QStringLiteral("DELETE FROM data_public WHERE no_sanad = ? AND sanad = ? AND company = ?"),
               {attachments::file_kind::workflow_item, workflow, startup::login_state().active_company});
    };
    return workflow::send_item(conn, it);
}

}  // namespace automation::report_sender
