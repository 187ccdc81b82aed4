#pragma once

#include <QString>

namespace db {
class connection;
}

namespace users {

// Shown by a button whose ability flag is false (replication, certificate,
// dashboard, SMS, e-mail, fax).
inline const QString no_access_text = QStringLiteral(" امکان دسترسي نداريد ");
// Shown by a base-data launcher or a report hub whose right check fails.
inline const QString no_form_access_text =
    QStringLiteral(" براي اجراي اين فرم دسترسي نداريد ... لطفا به فرم تعريف کاربر مراجعه نماييد ");
// Shown by the cartable's subject-list button without its right.
inline const QString no_access_short_text = QStringLiteral(" دسترسي نداريد ");
// Shown by the linked-document buttons of the document views without their
// right: the heading and the line under it.
inline const QString no_document_view_text = QStringLiteral(" رويت سند امكان پذير نيست ");
inline const QString no_document_view_detail = QStringLiteral("براي انجام اين عمل دسترسي لازم را نداريد");

// How a label that serves as a key is compared: trimmed, and with every
// Persian kaf "ک" (U+06A9) and Arabic kaf "ك" (U+0643) removed when folded.
enum class label_match { exact, kaf_folded };
QString label_key(const QString& label, label_match match);

// Whether the user holds the right `identifier` in the company (compared
// without regard to case and surrounding blanks).
bool holds_right(db::connection& conn, int company, int user_serial, const QString& identifier);

// A right held by label: a carbar row of the user in the company whose
// identifier begins with `identifier_prefix` (without regard to case) and
// whose label equals `label` under `match`.
bool holds_label_right(db::connection& conn, int company, int user_serial, const QString& identifier_prefix,
                       const QString& label, label_match match);

// A base-data launcher's check for the list or form named `name` (the node's
// or button's text): the label "اطلاعات پايه - " followed by the name. The
// production launcher passes "menu_tolid" and folds the kafs, the partner
// launcher "menu_file" and folds them, the part master "menu_stock" exactly.
bool holds_base_data_right(db::connection& conn, int company, int user_serial, const QString& identifier_prefix,
                           const QString& name, label_match match);

// A report hub's check: a carbar_report row of the user in the company with
// the area word `area` (e.g. "tolid") and the report label `report` under
// `match`.
bool holds_report_right(db::connection& conn, int company, int user_serial, const QString& area,
                        const QString& report, label_match match);

// The same checks for the logged-in user in the active company.
bool user_holds_right(db::connection& conn, const QString& identifier);
bool user_holds_base_data_right(db::connection& conn, const QString& identifier_prefix, const QString& name,
                                label_match match);
bool user_holds_report_right(db::connection& conn, const QString& area, const QString& report, label_match match);

}  // namespace users
