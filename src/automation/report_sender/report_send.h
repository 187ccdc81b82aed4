#pragma once

#include "automation/workflow/workflow_send.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace db {
class connection;
}

// What the report sender decides, without widgets: the check of its fields
// in their order, and the send of the report's pages as one workflow item.
//
//     if (const auto r = automation::report_sender::check_fields(f)) { notice(r->text); focus(r->focus); ... }
//     const auto pages = automation::report_sender::read_pages(paths, caption);
//     const auto sent = automation::report_sender::send_report(conn, f, *pages);  // raises db errors
namespace automation::report_sender {

struct fields {
    QString date;     // as the date box shows it
    QString subject;  // as typed or chosen
    QString text;     // the request text
    std::vector<workflow::recipient_row> rows;  // the referral grid's rows, as typed
};

// A refusal: its notice, the control to focus (empty: the focus stays) and,
// for a row without recipient, that row.
struct refusal {
    QString text;
    QString focus;
    int row = -1;
};

// The checks in their order: the date, the subject and the text (compared
// untrimmed: blanks pass), the grid's rows, a row without recipient; then
// the subject, the text and the rows against their columns' sizes.
std::optional<refusal> check_fields(const fields& f);

// The report's pages as attachments, in the order given: each titled
// `caption` + " صفحه " + " " + its position from 1, stored under its file
// name. None when one cannot be read (its position in `failed`).
std::optional<std::vector<workflow::attached_file>> read_pages(const QStringList& paths, const QString& caption,
                                                               int* failed = nullptr);

// One transaction: the workflow item (subject and text trimmed), a referral,
// inbox and "ارجاع" row per recipient, the pages (kind 5, radif from 0, any
// file stored before under the new number removed first) and the closing
// "درج" row. Raises the database's error after rolling everything back.
workflow::sent_item send_report(db::connection& conn, const fields& f, const std::vector<workflow::attached_file>& pages);

inline const QString sender_caption = QStringLiteral(" ارسال گزارش به اتوماسيون & اتوماسيون اداري");
inline const QString no_date = QStringLiteral(" تاريخ وارد نشده است ....  ثبت امكان پذير نيست");
inline const QString no_subject = QStringLiteral(" موضوع وارد نشده است ....  ثبت امكان پذير نيست ");
inline const QString no_text = QStringLiteral(" متن درخواست وارد نشده است ....  ثبت امكان پذير نيست ");
inline const QString no_rows = QStringLiteral(" رديفهاي ارجاع وارد نشده است ....  ثبت امكان پذير نيست ");
inline const QString no_recipient = QStringLiteral(" گيرنده مشخص نشده است ");
inline const QString page_word = QStringLiteral(" صفحه ");
inline const QString sent_notice = QStringLiteral(" ارسال شد ");
inline const QString recipient_column = QStringLiteral("گيرنده");
inline const QString page_unreadable = QStringLiteral(" مسير و يا فايل قابل دسترس نميباشد ");

}  // namespace automation::report_sender
