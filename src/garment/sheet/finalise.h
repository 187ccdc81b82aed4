#pragma once

#include <QString>
#include <vector>

namespace db {
class connection;
}
namespace schema {
class catalogue;
}

// Finalising locks a unit's garment sheets over a range of dates: every
// sheet of the company dated in the range gets `final` = 1, in one
// transaction with one action-log row. Each unit's dialog is one row of
// finalise_kind; the range starts where the last finalising ended.
namespace garment {

inline const QString finalise_question = QStringLiteral(" آيا مطمئن هستيد ..... ادامه ");
inline const QString finalised_notice = QStringLiteral(" قطعي نمودن انجام گرديد ");
inline const QString finalise_amal = QStringLiteral("قطعي نمودن");
inline const QString finalise_to_text = QStringLiteral(" تا تاريخ ");

struct finalise_kind {
    QString form;      // the dialog's name
    QString caption;
    QString table;     // the unit's header table
    QString log_text;  // the log description before the from date
};

// The dialogs of the cutting, sewing, repair and design units and of the
// accessories, outside piecework and deductions and additions sheets and of
// the five finishing stages.
const std::vector<finalise_kind>& finalise_kinds();
// The row of a dialog; null for another name.
const finalise_kind* finalise_kind_of(const QString& form);
// The indexes behind the proposed range of each unit's dialog, on the
// units' tables (declared before).
void declare_finalise_indexes(schema::catalogue& cat);

// What the dialog proposes: the last finalised sheet's number and date
// (two separate maxima, shown only) and the range from the last final date
// (or the first open one) to the last open date; "0" and the empty date
// where there is nothing.
struct finalise_range {
    QString last_serial;  // Text1
    QString last_date;    // Text2
    QString from;         // text3
    QString to;           // text4
};
finalise_range proposed_range(db::connection& conn, const QString& table, int company);

// Finalises the sheets of the company dated from `from` to `to`, both
// included and compared as date text (final, void and any number alike),
// and writes the log row, in one transaction; a database error raises
// with nothing changed. A range without sheets still logs the run.
void finalise_sheets(db::connection& conn, const finalise_kind& kind, const QString& from, const QString& to,
                     int company);

// Un-finalising is the reverse: the user picks a unit, moves the start of
// the range back from the unit's last final day, and every sheet of the
// unit dated in the range gets `final` = 0, again in one logged transaction.
inline const QString unfinalise_question = QStringLiteral(" آيا شما مطمئن هستيد ..... ادامه ");
inline const QString unfinalised_notice = QStringLiteral(" غير قطعي نمودن انجام گرديد ");
inline const QString unfinalise_amal = QStringLiteral("غير قطعي نمودن");
inline const QString unfinalise_from_text = QStringLiteral(" از تاريخ ");

struct unfinalise_unit {
    QString text;   // the list entry, also the log's first words
    QString table;  // the unit's sheet table
};
// The units in the order of the list.
const std::vector<unfinalise_unit>& unfinalise_units();

// The last final sheet's number and date, and the range proposed: the last
// final day twice, or, where nothing is final, the unit's first and last
// sheet dates ("0" and empty dates where there is no sheet).
finalise_range unfinalise_proposal(db::connection& conn, const QString& table, int company);

// Makes the sheets of the company dated from `from` to `to` editable again
// and logs the run, in one transaction; an empty from date reaches back to
// the first sheet. A database error raises with nothing changed.
void unfinalise_sheets(db::connection& conn, const unfinalise_unit& unit, const QString& from, const QString& to,
                       int company);

}  // namespace garment
