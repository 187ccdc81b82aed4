/*
 * Checks, words and sends the cartable's requests: leave, advance, loan, mission, money, free
 * text, goods and purchase. A request passes through a check that returns the first refusal with
 * the control concerned, a size check of the texts against their columns, and a send that stores
 * it and refers it to the recipients. The sends repeat none of the checks, so both must have
 * passed before. Personnel, money and free requests go through workflow::send_item, the first two
 * adding their own row by callback, while goods and purchase requests run their own transaction.
 * Small tables keyed by page supply table, column and control names to the shared code.
 */
#include "automation/cartable/requests/request_logic.h"

#include "automation/cartable/requests/request_texts.h"
#include "platform/db/column_fit.h"
#include "platform/db/connection.h"
#include "platform/db/transaction.h"
#include "platform/text/persian_date.h"
#include "platform/text/text_input.h"
#include "platform/ui/browse/record_order.h"
#include "startup/login_state.h"
#include "startup/table_helpers.h"

#include <QDir>
#include <QFileInfo>

namespace cartable::requests {

namespace workflow = automation::workflow;

namespace {

const QString subject_box = QStringLiteral("mmozoh_nameh");
const QString recipient_grid = QStringLiteral("SSDBGrid_nameh");
const QString file_grid = QStringLiteral("SSDBGrid6");

// The controls of a personnel page: personnel number, name, kind, the box
// a missing duration or amount goes to, the two dates, the free text.
struct page_controls {
    QString person, name, kind, amount, date1, date2, attach;
};
// Advance and loan leave both date names empty, since their checks never reach the dates. A page
// without an entry of its own gets the leave names, so the reference is valid for any page.
const page_controls& controls_of(page p) {
    static const page_controls leave{QStringLiteral("person_mor"), QStringLiteral("person_name_mor"),
                                     QStringLiteral("mmor"),       QStringLiteral("mday"),
                                     QStringLiteral("mdate1_mor"), QStringLiteral("mdate2_mor"),
                                     QStringLiteral("mattach_mor")};
    static const page_controls advance{QStringLiteral("person_mos"), QStringLiteral("person_name_mos"),
                                       QStringLiteral("mmos"),       QStringLiteral("mmoney_mos"),
                                       {},                           {},
                                       QStringLiteral("mattach_mos")};
    static const page_controls loan{QStringLiteral("person_vam"), QStringLiteral("person_name_vam"),
                                    QStringLiteral("mvam"),       QStringLiteral("mmoney_vam"),
                                    {},                           {},
                                    QStringLiteral("mattach_vam")};
    static const page_controls mission{QStringLiteral("person_mar"), QStringLiteral("person_name_mar"),
                                       QStringLiteral("mmar"),       QStringLiteral("mday_mar"),
                                       QStringLiteral("mdate1_mar"), QStringLiteral("mdate2_mar"),
                                       QStringLiteral("mattach_mar")};
    switch (p) {
    case page::advance: return advance;
    case page::loan: return loan;
    case page::mission: return mission;
    default: return leave;
    }
}

// An untouched date box may still hold its slashes, so they are removed before the test: "  /  /
// " counts as no date, "1403/01/05" leaves 14030105 and counts as one. It tells only whether
// something was entered.
bool no_date_in(const QString& date) {
    return QString(date).remove(QLatin1Char('/')).trimmed().isEmpty();
}

// A whole number without grouping commas, as the sentences and the size checks need it.
QString plain(const db::decimal& v) {
    return v.rounded(0).to_string();
}

// The subject, the recipient rows: the checks that end every page's list.
std::optional<refusal> check_tail(const shared_fields& s, const QString& no_subject_text,
                                  const QString& no_recipients_text) {
    if (s.subject.trimmed().isEmpty())
        return refusal{no_subject_text, subject_box};
    if (s.recipients.empty())
        return refusal{no_recipients_text, recipient_grid};
    // One blank recipient among filled ones refuses the whole request. This refusal names no
    // control.
    for (const workflow::recipient_row& r : s.recipients)
        if (r.arja.trimmed().isEmpty())
            return refusal{blank_recipient, {}};
    return std::nullopt;
}

// One text as it will be stored, with the table and column that take it and the control to return
// to when it does not fit.
struct sized {
    QString table, column, text, focus;
};
// Stops at the first text that does not fit, so the order in which callers add the values is the
// order in which the user meets the refusals. An empty answer from typed_value_refusal means the
// text fits.
std::optional<refusal> first_too_long(const std::vector<sized>& values) {
    for (const sized& v : values) {
        const QString refused = db::typed_value_refusal(v.table, v.column, v.text);
        if (!refused.isEmpty())
            return refusal{refused, v.focus};
    }
    return std::nullopt;
}

// The recipients' texts, the attached paths: what every workflow send stores.
void add_shared_sizes(std::vector<sized>& v, const shared_fields& s, const QString& subject_table,
                      const QString& subject_column) {
    // The caller names the subject's place because it differs: dabir_auto_car for items sent
    // through send_item, dabir_inbox for goods and purchase requests.
    v.push_back({subject_table, subject_column, s.subject.trimmed(), subject_box});
    for (const workflow::recipient_row& r : s.recipients) {
        v.push_back({QStringLiteral("dabir_auto_arja"), QStringLiteral("mahal"), r.arja.trimmed(), recipient_grid});
        v.push_back({QStringLiteral("dabir_auto_arja"), QStringLiteral("olaviat"), r.olaviat.trimmed(), recipient_grid});
        v.push_back({QStringLiteral("dabir_auto_arja"), QStringLiteral("aghdam"), r.aghdam.trimmed(), recipient_grid});
    }
}
void add_path_sizes(std::vector<sized>& v, const shared_fields& s) {
    for (const QString& path : s.paths)
        v.push_back({QStringLiteral("data_public"), QStringLiteral("path"), path.trimmed(), file_grid});
}

// Joins without a separator, so a blank or line break between the two has to come from the end of
// the sentence. The size checks and the sends both build the item text here, which keeps the
// measured text and the stored one the same.
QString item_text(const QString& sentence, const QString& attach) {
    return sentence + attach.trimmed();
}

// The personnel log row of a request.
void log_personnel(db::connection& conn, const QString& head, const QString& person, qint64 serial) {
    startup::write_action_row(conn, workflow::insert_word,
                              head + person.trimmed() + serial_word + QLatin1Char(' ') + QString::number(serial),
                              QStringLiteral("person_carbar_control"));
}

}  // namespace

// The subject and recipient checks, then the attached files, as every
// page that sends files makes them before its question.
static std::optional<refusal> tail_and_paths(const shared_fields& s, const QString& no_subject_text,
                                      const QString& no_recipients_text) {
    // The typed fields come first, so the disk is looked at only when subject and recipients are
    // in order.
    if (auto r = check_tail(s, no_subject_text, no_recipients_text))
        return r;
    return check_paths(s.paths);
}

// The entries stand in the order of the page enum and are picked by its number, so a new or moved
// page must be matched here. The empty entries at 3, 6 and 7 hold the places of pages without a
// personnel table; money, at 5, has a table but no kind column.
const personnel_kind& kind_of(page p) {
    static const personnel_kind kinds[] = {
        {QStringLiteral("person_mor_request"), QStringLiteral("mor"), QStringLiteral(" درخواست مرخصي "),
         QStringLiteral(" فرم ثبت درخواست مرخصي كد پرسنلي ")},
        {QStringLiteral("person_mos_request"), QStringLiteral("mos"), QStringLiteral(" درخواست مساعده "),
         QStringLiteral(" فرم ثبت درخواست مساعده كد پرسنلي ")},
        {QStringLiteral("person_vam_request"), QStringLiteral("vam"), QStringLiteral(" درخواست وام "),
         QStringLiteral(" فرم ثبت درخواست وام كد پرسنلي ")},
        {},
        {QStringLiteral("person_mar_request"), QStringLiteral("mar"), QStringLiteral(" درخواست ماموريت "),
         QStringLiteral(" فرم ثبت درخواست ماموريت كد پرسنلي ")},
        {QStringLiteral("person_money_request"), {}, money_word, money_log},
        {},
        {},
    };
    return kinds[static_cast<int>(p)];
}

// Reads the number at the start of a text and ignores what follows: " 12.5 kg" gives 12.5, "1.2.3"
// gives 1.2. A sign is not accepted, so "-5" stops before its first digit. Callers test the result
// with is_zero to find a missing entry.
db::decimal leading_number(const QString& typed) {
    const QString text = text_input::ungrouped(typed);
    int i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    QString digits;
    bool point = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
        else if (c == QLatin1Char('.') && !point)
            point = true, digits += c;
        else
            break;
    }
    // A lone point has no digits and is handed on as an empty text. What does not parse becomes
    // the default decimal, so the caller never has to deal with a failure.
    const std::optional<db::decimal> v = db::decimal::parse(digits == QLatin1String(".") ? QString() : digits);
    return v ? *v : db::decimal();
}

// Empty means accepted. Needed beside leading_number, which takes what it can read and stops
// silently, and so cannot report a badly grouped entry.
QString quantity_refusal(const QString& text) {
    return text_input::well_grouped(text) ? QString() : text_input::invalid_entry_text;
}

// Commas and blanks go first, because leading_number ends at a character it does not know: "12
// 500" is read as 12500, not 12. After rounding, an entry such as 0.4 is zero and counts as no
// amount.
db::decimal whole_amount(const QString& text) {
    return leading_number(QString(text).remove(QLatin1Char(',')).remove(QLatin1Char(' '))).rounded(0);
}

// Zero gives an empty text rather than "0".
QString grouped_amount(const QString& text) {
    const db::decimal v = whole_amount(text);
    if (v.is_zero())
        return {};
    const QString digits = v.abs().to_string();
    QString out;
    for (int i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the digits still to come are a multiple of three: for 1234567
        // before positions 1 and 4, giving 1,234,567. Without the i > 0 test a six-digit amount
        // would begin with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += QLatin1Char(',');
        out += digits[i];
    }
    return v.sign() < 0 ? QStringLiteral("-") + out : out;
}

// The order is person, name, kind, then the fields of the page, then subject, recipients and
// files; the first failure is returned. nullopt means the request may go on to the size check.
std::optional<refusal> check_personnel(page p, const personnel_fields& f, const shared_fields& s) {
    const page_controls& c = controls_of(p);
    if (f.person.trimmed().isEmpty())
        return refusal{no_person, c.person};
    // person_name returns an empty text for a number that names nobody, so a blank name beside a
    // filled number is treated as a wrong number.
    if (f.name.trimmed().isEmpty())
        return refusal{bad_person, c.name};
    if (f.kind.trimmed().isEmpty()) {
        const QString text = p == page::advance ? no_advance_kind
                             : p == page::loan  ? no_loan_kind
                             : p == page::mission ? no_mission_kind
                                                  : no_leave_kind;
        return refusal{text, c.kind};
    }
    // The two pages with dates are settled inside this block and return from it; the code below
    // deals with advance and loan.
    if (p == page::leave || p == page::mission) {
        // Minutes alone make no duration.
        if (leading_number(f.day).is_zero() && leading_number(f.clock).is_zero())
            return refusal{no_duration, c.amount};
        const QString missing = p == page::mission ? no_date_mission : no_date;
        if (no_date_in(f.date1))
            return refusal{missing, c.date1};
        if (no_date_in(f.date2))
            return refusal{missing, c.date2};
        // The dates are compared as texts. That follows the calendar as long as both are written
        // year first with leading zeros: "1403/02/01" sorts before "1403/10/01", while "1403/2/01"
        // would not. Equal dates pass, so a request may cover a single day.
        if (f.date2 < f.date1)
            return refusal{dates_reversed, c.date1};
        return tail_and_paths(s, no_subject, no_recipients);
    }
    // The amount is tested as it will be stored, so one that rounds to zero is refused like an
    // empty box.
    if (whole_amount(f.money).is_zero())
        return refusal{p == page::loan ? no_loan_amount : no_advance_amount, c.amount};
    if (p == page::loan) {
        if (f.agsat.trimmed().isEmpty())
            return refusal{no_instalments, QStringLiteral("magsat_vam")};
        return tail_and_paths(s, no_subject_loan, no_recipients_loan);
    }
    return tail_and_paths(s, no_subject, no_recipients);
}

// Only the amount is required here. Centre, project and contract may stay empty, and
// money_sentence then leaves out their lines.
std::optional<refusal> check_money(const money_fields& f, const shared_fields& s) {
    if (whole_amount(f.money).is_zero())
        return refusal{no_money, QStringLiteral("mmoney")};
    return tail_and_paths(s, no_subject, no_recipients);
}

std::optional<refusal> check_paths(const QStringList& paths) {
    for (const QString& raw : paths) {
        const QString path = raw.trimmed();
        // A blank row of the file grid is no attachment and is passed over.
        if (path.isEmpty())
            continue;
        // A path ending in a separator names a folder: refused as one when
        // the folder holds something, as naming nothing otherwise. Any other
        // path must name a file.
        if (path.endsWith(QLatin1Char('\\')) || path.endsWith(QLatin1Char('/'))) {
            const QDir folder(path);
            if (folder.exists() && !folder.isEmpty())
                return refusal{folder_path, file_grid};
            return refusal{bad_path, file_grid};
        }
        // isFile is false for a missing path and also for a folder typed without its closing
        // separator, so both get the same refusal.
        if (!QFileInfo(path).isFile())
            return refusal{bad_path, file_grid};
    }
    return std::nullopt;
}

std::optional<refusal> check_free(const free_fields& f, const shared_fields& s) {
    if (f.text.isEmpty())
        return refusal{no_request_text, QStringLiteral("mattach_nameh")};
    return tail_and_paths(s, no_subject, no_recipients);
}

// Gives the wording that is shown in the question, measured by the size check and stored in the
// item, so a change here reaches all three. Amounts appear as whole numbers without commas.
QString personnel_sentence(page p, const personnel_fields& f) {
    const personnel_kind& k = kind_of(p);
    QString s = i_am + f.name.trimmed() + k.word + f.kind.trimmed();
    if (p == page::advance)
        return s + of_amount + QLatin1Char(' ') + plain(whole_amount(f.money)) + rials_from_you;
    if (p == page::loan)
        return s + of_amount + QLatin1Char(' ') + plain(whole_amount(f.money)) + rials_in_instalments +
               QLatin1Char(' ') + plain(leading_number(f.agsat)) + from_you;
    s += for_duration;
    // Parts that read as zero are left out: day "2" with an empty clock names only the days. The
    // text appears as typed, while the table row stores the number read from it.
    if (!leading_number(f.day).is_zero())
        s += f.day + days_word;
    if (!leading_number(f.clock).is_zero())
        s += f.clock + hours_word;
    // Minutes belong to missions alone; send_personnel likewise stores 0 for the minutes of a
    // leave.
    if (p == page::mission && !leading_number(f.minute).is_zero())
        s += f.minute + minutes_word;
    return s + from_date + f.date1 + to_date + f.date2 + from_you;
}

QString personnel_confirmation(page p, const personnel_fields& f) {
    const QString sentence = personnel_sentence(p, f);
    // The mission shows its free text apart; the item joins them alike.
    const QString shown = p == page::mission ? sentence + cr + cr + f.attach.trimmed() : item_text(sentence, f.attach);
    return sent_text_head + cr + cr + shown + cr + cr + are_you_sure;
}

// The optional lines name centre and project by their names, whereas the table row stores their
// codes. The sentence ends with a line break, so the free text that item_text adds starts on a
// line of its own.
QString money_sentence(const money_fields& f, const QString& user) {
    QString s = i_am + user.trimmed() + money_word + grouped_amount(f.money) + from_you + cr;
    if (!f.center_name.trimmed().isEmpty())
        s += centre_line + f.center_name.trimmed() + cr;
    if (!f.projeh_name.trimmed().isEmpty())
        s += project_line + f.projeh_name.trimmed() + cr;
    if (!f.gharar_number.trimmed().isEmpty())
        s += contract_line + f.gharar_number.trimmed() + cr;
    return s;
}

QString money_confirmation(const money_fields& f, const QString& user) {
    return sent_text_head + cr + item_text(money_sentence(f, user), f.attach) + cr + are_you_sure;
}

std::optional<refusal> personnel_too_long(page p, const personnel_fields& f, const shared_fields& s) {
    const personnel_kind& k = kind_of(p);
    const page_controls& c = controls_of(p);
    // These are the values send_personnel binds, in the same trimmed form. When a stored column
    // changes there, its entry here has to change too, or the size check measures the wrong text.
    std::vector<sized> v = {{k.table, QStringLiteral("person"), f.person.trimmed(), c.person},
                            {k.table, k.kind_column, f.kind.trimmed(), c.kind},
                            {k.table, QStringLiteral("attach"), f.attach.trimmed(), c.attach}};
    // Only the advance and loan tables receive an amount; the leave and mission insert has no
    // money column.
    if (p == page::advance || p == page::loan)
        v.push_back({k.table, QStringLiteral("money"), plain(whole_amount(f.money)), c.amount});
    add_shared_sizes(v, s, QStringLiteral("dabir_auto_car"), QStringLiteral("mozoh"));
    // Sentence and free text share one column of the item, so their joined length is measured. A
    // free text that fits the request table can still be too long here.
    v.push_back({QStringLiteral("dabir_auto_car"), QStringLiteral("attach"),
                 item_text(personnel_sentence(p, f), f.attach), c.attach});
    add_path_sizes(v, s);
    return first_too_long(v);
}

std::optional<refusal> money_too_long(const money_fields& f, const shared_fields& s) {
    const QString t = QStringLiteral("person_money_request");
    const QString user = startup::login_state().active_user_name;
    // The person column takes the name of the logged-in user, which is not typed on the page, so
    // its entry has no control to return to. The subject is listed for this table and again for
    // the item, because it is stored in both.
    std::vector<sized> v = {{t, QStringLiteral("person"), user.trimmed(), {}},
                            {t, QStringLiteral("money"), plain(whole_amount(f.money)), QStringLiteral("mmoney")},
                            {t, QStringLiteral("center"), f.center_code.trimmed(), QStringLiteral("mcenter")},
                            {t, QStringLiteral("projeh"), f.projeh_code.trimmed(), QStringLiteral("mprojeh")},
                            {t, QStringLiteral("gharar"), f.gharar_number.trimmed(), QStringLiteral("mgharar")},
                            {t, QStringLiteral("attach"), f.attach.trimmed(), QStringLiteral("mattach_money")},
                            {t, QStringLiteral("mozoh"), s.subject.trimmed(), subject_box}};
    add_shared_sizes(v, s, QStringLiteral("dabir_auto_car"), QStringLiteral("mozoh"));
    v.push_back({QStringLiteral("dabir_auto_car"), QStringLiteral("attach"),
                 item_text(money_sentence(f, user), f.attach), QStringLiteral("mattach_money")});
    add_path_sizes(v, s);
    return first_too_long(v);
}

// A free request has no table of its own, so only the columns of the item, its recipients and its
// files are measured.
std::optional<refusal> free_too_long(const free_fields& f, const shared_fields& s) {
    std::vector<sized> v;
    add_shared_sizes(v, s, QStringLiteral("dabir_auto_car"), QStringLiteral("mozoh"));
    v.push_back({QStringLiteral("dabir_auto_car"), QStringLiteral("attach"), f.text.trimmed(),
                 QStringLiteral("mattach_nameh")});
    add_path_sizes(v, s);
    return first_too_long(v);
}

// The request row is written by the before callback, which receives the auto_arja number that ties
// the row to its item; the after callback writes the log. Both capture local variables by
// reference, so they must not be kept beyond this call.
workflow::sent_item send_personnel(db::connection& conn, page p, const personnel_fields& f, const shared_fields& s,
                                   std::vector<workflow::attached_file> files) {
    const startup::login_state_values& state = startup::login_state();
    const personnel_kind& k = kind_of(p);
    workflow::item it;
    it.mozoh = s.subject;
    it.attach = item_text(personnel_sentence(p, f), f.attach);
    it.recipients = s.recipients;
    it.files = std::move(files);
    // Shared by the two callbacks: before draws the number and after puts it in the log, so after
    // depends on before having run.
    qint64 serial = 0;
    it.before = [&](db::connection& c, qint64 auto_arja) {
        serial = workflow::next_serial(c, k.table, state.active_company);
        // time_request takes this moment, read through the connection, while date_request takes
        // the login date. The two can therefore name different days.
        const QString moment = calendar::server_date_time(c);
        // Leave and mission share one insert, differing in table and kind column. Durations are
        // stored as whole numbers, an empty one as 0, and the minutes of a leave are 0 whatever
        // the field holds.
        if (p == page::leave || p == page::mission)
            c.exec(QStringLiteral("INSERT INTO ") + k.table + QStringLiteral(" (serial, person, ") + k.kind_column +
                       QStringLiteral(", date1, date2, day, clock, minute, company, attach, time_request, "
                                      "date_request, auto_arja) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {serial, f.person.trimmed(), f.kind.trimmed(), f.date1, f.date2,
                    leading_number(f.day).to_int64(), leading_number(f.clock).to_int64(),
                    p == page::mission ? leading_number(f.minute).to_int64() : qint64(0), state.active_company,
                    f.attach.trimmed(), moment, state.login_date, auto_arja});
        else if (p == page::advance)
            c.exec(QStringLiteral("INSERT INTO person_mos_request (serial, person, mos, date, money, company, "
                                  "attach, time_request, date_request, mah, auto_arja) "
                                  "VALUES (?, ?, ?, '', ?, ?, ?, ?, ?, '', ?)"),
                   {serial, f.person.trimmed(), f.kind.trimmed(), whole_amount(f.money).to_variant(),
                    state.active_company, f.attach.trimmed(), moment, state.login_date, auto_arja});
        else
            c.exec(QStringLiteral("INSERT INTO person_vam_request (serial, person, vam, date, money, company, "
                                  "attach, time_request, date_request, agsat, auto_arja) "
                                  "VALUES (?, ?, ?, '', ?, ?, ?, ?, ?, ?, ?)"),
                   {serial, f.person.trimmed(), f.kind.trimmed(), whole_amount(f.money).to_variant(),
                    state.active_company, f.attach.trimmed(), moment, state.login_date,
                    leading_number(f.agsat).to_int64(), auto_arja});
    };
    it.after = [&](db::connection& c, qint64) { log_personnel(c, k.log, f.person, serial); };
    return workflow::send_item(conn, it);
}

// The row's person column holds the user's name here, unlike the personnel tables, which hold the
// number. The personnel number, member_person, goes only into the log.
workflow::sent_item send_money(db::connection& conn, const money_fields& f, const shared_fields& s,
                               const QString& member_person, std::vector<workflow::attached_file> files) {
    const startup::login_state_values& state = startup::login_state();
    workflow::item it;
    it.mozoh = s.subject;
    it.attach = item_text(money_sentence(f, state.active_user_name), f.attach);
    it.recipients = s.recipients;
    it.files = std::move(files);
    qint64 serial = 0;
    // Number and row are made as in send_personnel, with the serial again handed to the log
    // callback. Empty centre, project and contract are stored as empty texts.
    it.before = [&](db::connection& c, qint64 auto_arja) {
        serial = workflow::next_serial(c, QStringLiteral("person_money_request"), state.active_company);
        c.exec(QStringLiteral("INSERT INTO person_money_request (serial, person, money, center, projeh, gharar, "
                              "company, attach, time_request, date_request, auto_arja, mozoh) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {serial, state.active_user_name.trimmed(), whole_amount(f.money).to_variant(), f.center_code.trimmed(),
                f.projeh_code.trimmed(), f.gharar_number.trimmed(), state.active_company, f.attach.trimmed(),
                calendar::server_date_time(c), state.login_date, auto_arja, s.subject.trimmed()});
    };
    it.after = [&](db::connection& c, qint64) { log_personnel(c, money_log, member_person, serial); };
    return workflow::send_item(conn, it);
}

// The item itself is the whole request, so no callback is set: there is no further row to insert
// and no personnel log entry.
workflow::sent_item send_free(db::connection& conn, const free_fields& f, const shared_fields& s,
                              std::vector<workflow::attached_file> files) {
    workflow::item it;
    it.mozoh = s.subject;
    it.attach = f.text.trimmed();
    it.recipients = s.recipients;
    it.files = std::move(files);
    return workflow::send_item(conn, it);
}

// --- goods and purchase requests -------------------------------------------

namespace {

// kind goes with the referral and history with the document snapshot. They are separate numbers
// for the same page, 20 and 9 for goods, 23 and 17 for purchase, and must not be swapped.
struct goods_kind {
    QString settings, head, lines, log_table, refer_head, log_head;
    int kind, history;
    QString unit_box, person_box, attach_box;
};
// The values are matched to the fields by position, so a field added to the struct needs its value
// at the same place in both entries. Pages other than purchase get the goods entry.
const goods_kind& goods_of(page p) {
    static const goods_kind goods{QStringLiteral("stock_setup"),
                                  QStringLiteral("stock_request"),
                                  QStringLiteral("stock_request_radif"),
                                  QStringLiteral("stock_carbar_control"),
                                  QStringLiteral(" درخواست کالا به شماره سند "),
                                  QStringLiteral(" فرم ثبت درخواست کالا "),
                                  20,
                                  9,
                                  QStringLiteral("vahead_REQUEST"),
                                  QStringLiteral("person_list_vahead"),
                                  QStringLiteral("mattach_request")};
    static const goods_kind purchase{QStringLiteral("kharid_setup"),
                                     QStringLiteral("kharid_request"),
                                     QStringLiteral("kharid_request_radif"),
                                     QStringLiteral("kharid_carbar_control"),
                                     QStringLiteral(" درخواست خريد به شماره سند "),
                                     QStringLiteral(" فرم ثبت درخواست خريد "),
                                     23,
                                     17,
                                     QStringLiteral("vahead_kharid"),
                                     QStringLiteral("person_list_kharid"),
                                     QStringLiteral("mattach_kharid")};
    return p == page::purchase ? purchase : goods;
}

QString line_grid_of(page p) {
    return p == page::purchase ? QStringLiteral("SSDBGrid_list_kharid") : QStringLiteral("SSDBGrid_list_request");
}

}  // namespace

// A company without a settings row gets one on first use, so this read can also write. Should
// there still be no row, the default flags are returned.
line_flags read_line_flags(db::connection& conn, int company, page p) {
    const QString table = goods_of(p).settings;
    const QString select = QStringLiteral("SELECT alzam_center_request, alzam_projeh_request, alzam_gharar_request "
                                          "FROM ") + table + QStringLiteral(" WHERE company = ?");
    db::row_set rows = conn.query(select, {company});
    if (rows.record_count() == 0) {
        // Under the table's lock, so two windows opened at once make one row.
        db::transaction tx(conn, db::transaction::write_lock, browse::numbering_lock_key(table));
        // Asked again under the lock, because another window may have added the row between the
        // first read and the lock.
        if (conn.query(select, {company}).record_count() == 0)
            conn.exec(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (company) VALUES (?)"), {company});
        tx.commit();
        // Read back rather than assumed, so the flags show what the table put into the new row.
        rows = conn.query(select, {company});
    }
    line_flags f;
    if (rows.record_count() > 0) {
        rows.move_first();
        // Only a stored 1 makes the field compulsory; null or another number leaves it optional.
        f.center = rows.field(0).toLongLong() == 1;
        f.projeh = rows.field(1).toLongLong() == 1;
        f.gharar = rows.field(2).toLongLong() == 1;
    }
    return f;
}

// The unit and requester come first, then the lines from top to bottom, then subject and
// recipients. The connection is needed because part and contract numbers are looked up in their
// tables.
std::optional<refusal> check_goods(db::connection& conn, int company, page p, const goods_fields& f,
                                   const line_flags& flags, const shared_fields& s) {
    const goods_kind& g = goods_of(p);
    const bool purchase = p == page::purchase;
    if (f.unit.trimmed().isEmpty())
        return refusal{no_unit, g.unit_box};
    if (f.person.trimmed().isEmpty())
        return refusal{no_requester, g.person_box};
    bool any = false;
    for (std::size_t i = 0; i < f.lines.size(); ++i) {
        const request_line& l = f.lines[i];
        const QString part = l.part.trimmed();
        // A row without a part is no line, even when its other cells are filled. goods_too_long
        // and send_goods skip the same rows, and the three have to agree.
        if (part.isEmpty())
            continue;
        any = true;
        const QString head = line_error + QString::number(i + 1);
        if (conn.scalar(QStringLiteral("SELECT count(*) FROM stock_part WHERE company = ? AND number = ?"),
                        {company, part})
                .toLongLong() == 0)
            return refusal{head + cr + line_bad_part, {}};
        if (flags.center && l.center.trimmed().isEmpty())
            return refusal{head + cr + cr + line_no_center, {}};
        if (flags.projeh && l.projeh.trimmed().isEmpty())
            return refusal{head + cr + cr + line_no_projeh, {}};
        if (flags.gharar && l.gharar.trimmed().isEmpty())
            return refusal{head + cr + cr + line_no_gharar, {}};
        // A contract number that was entered has to exist in the company, even where the settings
        // do not demand one.
        if (!l.gharar.trimmed().isEmpty() &&
            conn.scalar(QStringLiteral("SELECT count(*) FROM gharar_sanad WHERE company = ? AND number = ?"),
                        {company, l.gharar.trimmed()})
                    .toLongLong() == 0)
            return refusal{head + cr + line_bad_gharar, {}};
        // Two tests are needed: the first catches an empty or zero quantity, the second one whose
        // grouping is wrong although a number can be read from it.
        if (leading_number(l.quantity).is_zero() || !quantity_refusal(l.quantity).isEmpty())
            return refusal{head + cr + line_no_quantity, {}};
    }
    if (!any)
        return refusal{purchase ? no_parts_purchase : no_parts, {}};
    // Goods and purchase requests carry no files, so the list ends with the recipients and no
    // paths are checked.
    return check_tail(s, purchase ? no_subject_purchase : no_subject,
                      purchase ? no_recipients_purchase : no_recipients);
}

std::optional<refusal> goods_too_long(page p, const goods_fields& f, const shared_fields& s) {
    const goods_kind& g = goods_of(p);
    const QString grid = line_grid_of(p);
    std::vector<sized> v = {{g.head, QStringLiteral("vahead"), f.unit.trimmed(), g.unit_box},
                            {g.head, QStringLiteral("name_person"), f.person.trimmed(), g.person_box},
                            {g.head, QStringLiteral("attach"), f.attach.trimmed(), g.attach_box}};
    for (const request_line& l : f.lines) {
        if (l.part.trimmed().isEmpty())
            continue;
        // Part, centre, project and contract are measured untrimmed because send_goods binds them
        // as they stand; only the description is trimmed in both places.
        v.push_back({g.lines, QStringLiteral("part"), l.part, grid});
        v.push_back({g.lines, QStringLiteral("quantity"), leading_number(l.quantity).to_string(), grid});
        v.push_back({g.lines, QStringLiteral("center"), l.center, grid});
        v.push_back({g.lines, QStringLiteral("projeh"), l.projeh, grid});
        v.push_back({g.lines, QStringLiteral("gharar"), l.gharar, grid});
        v.push_back({g.lines, QStringLiteral("description"), l.description.trimmed(), grid});
    }
    add_shared_sizes(v, s, QStringLiteral("dabir_inbox"), QStringLiteral("mozoh"));
    return first_too_long(v);
}

// Head, lines, snapshot, referral and log entry are written in one transaction, so a request is
// never stored without its lines or its recipients. The result carries the new serial and what the
// referral returned.
sent_request send_goods(db::connection& conn, page p, const goods_fields& f, const shared_fields& s) {
    const startup::login_state_values& state = startup::login_state();
    const goods_kind& g = goods_of(p);
    // The lock has to be held before next_serial reads, or two sends at the same moment could draw
    // the same number.
    db::transaction tx(conn, db::transaction::write_lock, workflow::send_lock_key());
    sent_request sent;
    sent.serial = workflow::next_serial(conn, g.head, state.active_company);
    // The order must follow the seven question marks in head_values, not the column list, which
    // also names columns filled with constants. The chosen requester goes into name_person, while
    // person stays empty.
    const QVariantList head{sent.serial,
                            state.login_date,
                            f.attach.trimmed(),
                            f.person.trimmed(),
                            calendar::empty_date,
                            state.active_company,
                            f.unit.trimmed()};
    const QString head_columns = QStringLiteral("serial, date, attach, attach_ok, person, person_ok, name_person, "
                                                "name_person_ok, batel, tayid, tayid_date, company, vahead");
    const QString head_values = QStringLiteral("?, ?, ?, '', '', '', ?, '', 0, 0, ?, ?, ?");
    // Only stock_request has the column serial_pish, which starts at 0; otherwise the two heads
    // are written alike.
    if (p == page::goods)
        conn.exec(QStringLiteral("INSERT INTO stock_request (") + head_columns + QStringLiteral(", serial_pish) VALUES (") +
                      head_values + QStringLiteral(", 0)"),
                  head);
    else
        conn.exec(QStringLiteral("INSERT INTO kharid_request (") + head_columns + QStringLiteral(") VALUES (") +
                      head_values + QStringLiteral(")"),
                  head);
    for (std::size_t i = 0; i < f.lines.size(); ++i) {
        const request_line& l = f.lines[i];
        if (l.part.trimmed().isEmpty())
            continue;
        // radif keeps the grid position, so skipped rows leave gaps: parts in rows 1 and 3 are
        // stored as 1 and 3. The quantity is rounded to two decimals, and quantity_ok starts at 0.
        conn.exec(QStringLiteral("INSERT INTO ") + g.lines +
                      QStringLiteral(" (serial, radif, part, quantity, quantity_ok, company, center, projeh, gharar, "
                                     "description) VALUES (?, ?, ?, ?, 0, ?, ?, ?, ?, ?)"),
                  {sent.serial, static_cast<int>(i + 1), l.part, leading_number(l.quantity).rounded(2).to_variant(),
                   state.active_company, l.center, l.projeh, l.gharar, l.description.trimmed()});
    }
    // Comes after the head and all lines, since the snapshot is asked for by serial and can only
    // find what has been written by then.
    startup::save_document_snapshot(conn, sent.serial, g.history, workflow::insert_word);
    sent.inbox = workflow::refer(conn, {g.kind, sent.serial, s.subject.trimmed(), g.refer_head}, s.recipients);
    startup::write_action_row(conn, workflow::insert_word,
                              g.log_head + f.person.trimmed() + serial_word + QLatin1Char(' ') +
                                  QString::number(sent.serial) + from_cartable,
                              g.log_table);
    // Nothing before this point is final: an exception in the snapshot, the referral or the log
    // leaves the function without a commit.
    tx.commit();
    return sent;
}

}  // namespace cartable::requests
