#pragma once

#include "partners/person/person_use.h"
#include "platform/db/record_stamp.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace db {
class connection;
}

namespace partners {

// What a card knows of the partner it shows before a save.
struct person_state {
    bool is_new = true;
    QString loaded_serial, loaded_family, loaded_mobile;
    int width = 5;
    // A natural person's first name, national id and economic code as loaded.
    QString loaded_name = {}, loaded_shenaseh = {}, loaded_economy = {};
    // The stamp of the partner's stored rows as the card read them (none:
    // not checked so).
    db::record_stamp stamp = {};
};

// The card's typed values as they stand, by the file_person column each one
// is written to (the texts untrimmed; the save trims them), and its grids.
struct person_draft {
    QMap<QString, QString> typed;
    bool active = false, dollat = false, kharej = false;
    std::vector<QStringList> phones;    // number, place
    std::vector<QStringList> members;   // onvan, laghab, name, family, samat, inner, number
    std::vector<QStringList> indices;   // shakhes, desc
    std::vector<QStringList> products;  // part, part name, fee, desc
    // The two authorised signatures as bitmap bytes (empty: none). Unset
    // when the card never read the stored one: that picture is kept.
    std::optional<QByteArray> signature1, signature2;
};

// A refused save: the notice, the card control to focus, and the code box's
// new text when the refusal replaces it.
struct person_refusal {
    QString notice;
    QString focus;
    std::optional<QString> code;
};

// The code box's text after the checks (padded when it was checked), and
// the first refusal of the checks in their order: empty code, empty name,
// taken code (with the next free code), taken name, taken mobile, width.
struct person_check {
    QString code;
    std::optional<person_refusal> refused;
};
person_check check_person(db::connection& conn, const person_state& state, const QString& code,
                          const QString& family, const QString& mobile, int company);

// The boxes the checks read, as typed.
struct person_typed {
    QString code = {}, name = {}, family = {}, mobile = {}, shenaseh = {}, economy = {};
};
// The checks for a partner of `family`. For people the name is the first
// and the family name (either is enough, compared joined); after the mobile
// come the national id (among people) and the economic code (among all).
person_check check_person(db::connection& conn, const person_family& family, const person_state& state,
                          const person_typed& typed, int company);

// The name the name check compares: the family name, for people preceded
// directly by the first name (both trimmed).
QString compared_name(const person_family& family, const QString& name, const QString& family_name);

// The first typed value or grid cell too large for its column, with the
// control to focus; none when all fit.
std::optional<person_refusal> oversized_value(const person_draft& draft,
                                              const person_family& family = legal_persons());

// A credit limit or an amount as typed ("1,234,567", blanks) as the whole
// number it is stored as; 0 when empty or not a number. Never through a
// double.
qint64 whole_amount(const QString& typed);

enum class save_result { saved, code_taken, name_taken, in_use, gone, changed };
struct person_saved {
    save_result result = save_result::saved;
    QString code;  // the stored code; after code_taken, the next free one
    std::optional<use_found> use;
};

// Replaces the partner stored under the loaded code (none for a new one)
// with the draft under `code`, with its phones, members, index values,
// products, the signatures the draft carries, its save history and action
// log row, in one transaction under the partners' write lock. A changed code
// takes the pictures, attachments and save history with it. Under the lock
// the code and the name are checked again, a partner that is used elsewhere
// keeps its code and name, and one deleted or moved meanwhile is not stored
// again; with the state's stamp, a partner whose stored rows are no longer
// the ones the card read (another workstation or a sibling program changed
// them) is not written over: then nothing is written and the result says
// why. A database error rolls everything back and is raised.
person_saved save_person(db::connection& conn, const person_family& family, const person_draft& draft,
                         const person_state& state, const QString& code, int company);

inline const QString code_empty_notice = QStringLiteral(" كد شخص وارد نشده است .");
inline const QString name_empty_notice = QStringLiteral(" نام شخص وارد نشده است .");
inline const QString code_taken_notice = QStringLiteral(" كد شخص قبلا ثبت شده است ");
inline const QString code_increment_notice = QStringLiteral(" كد شخص يک شماره اضافه ميگردد ");
inline const QString name_taken_notice = QStringLiteral(" نام شخص قبلا ثبت شده است ");
inline const QString correct_please = QStringLiteral(" لطفا تصحيح بفرماييد ");
inline const QString mobile_taken_notice =
    QStringLiteral(" شماره موبايل قبلا ثبت شده است امکان ثبت براي شخصي ديگري و جود ندارد");
inline const QString mobile_serial_label = QStringLiteral(" شماره سريال ");
inline const QString names_empty_notice = QStringLiteral(" نام و  يا فاميلي شخص بايد وارد شود .");
inline const QString national_id_taken_notice =
    QStringLiteral(" شماره کد ملي قبلا ثبت شده است امکان ثبت براي شخصي ديگري و جود ندارد");
inline const QString economy_taken_notice =
    QStringLiteral(" شماره کد اقتصادي قبلا ثبت شده است امکان ثبت براي شخصي ديگري و جود ندارد");
inline const QString width_notice = QStringLiteral(" طول شماره سريال با طول مشخص شده در تنظيمات برابر نيست ");
inline const QString in_use_question =
    QStringLiteral(" كد شخص داراي سابقه ثبت ميباشد امكان تغيير كد شخص و نام  وجود ندارد. ");
inline const QString in_use_question_more =
    QStringLiteral(" در صورت تمايل به ثبت ساير مشخصات كليد تاييد را كليك نماييد ");
inline const QString saved_notice = QStringLiteral(" ذخيره شد ");

// Parts of one notice, joined as the message box shows them.
QString joined_notice(const QStringList& parts);

}  // namespace partners
