/*
 * Builds the register of recorded phone calls: the two tables it uses, the search over them, the
 * storing of a call's number under a partner, and the window and print layout that present it all.
 * The window's compute step copies the filter boxes into a caller_search and hands it to
 * caller_rows, whose field names then feed both the grid and the print columns. A button passes
 * the current grid row to number_panel, which comes back here for assignment_refusal and
 * assign_number. The company is fixed when the declaration is built, and each query is limited to
 * it.
 */
#include "automation/secretary/caller_id.h"

#include "automation/secretary/caller_id_panel.h"

#include "main_window/lookup_lists.h"
#include "platform/db/connection.h"
#include "platform/db/sql_literal.h"
#include "platform/report/layout.h"
#include "platform/report/layout_file.h"
#include "platform/ui/report/report_form.h"
#include "production/reporting/list_layout.h"
#include "production/reporting/report_print.h"
#include "schema/catalogue.h"
#include "startup/login_state.h"

#include <QHash>
#include <QStringList>

namespace automation {

// Keep these columns in step with the SQL below, which names them literally. The indexes follow
// its conditions: calls by company and date, partner numbers by company and number.
void declare_caller_id_tables(schema::catalogue &tables) {
  using namespace db::types;
  // The delay column is the duration in seconds that the search bounds and splits. The stored
  // delay_minute and delay_second are only passed through; the grid shows delay_minute1 and
  // delay_second1, which the query works out from delay.
  tables.add(schema::table(QStringLiteral("telephone"))
                 .col(QStringLiteral("khat"), varchar(20))
                 .col(QStringLiteral("date"), varchar(20))
                 .col(QStringLiteral("time"), varchar(20))
                 .col(QStringLiteral("tel"), varchar(20))
                 .col(QStringLiteral("situation"), varchar(10))
                 .col(QStringLiteral("delay"), int_())
                 .col(QStringLiteral("attach"), varchar(100))
                 .col(QStringLiteral("company"), tinyint())
                 .col(QStringLiteral("person"), varchar(20))
                 .col(QStringLiteral("delay_minute"), int_())
                 .col(QStringLiteral("delay_second"), int_())
                 .idx(QStringLiteral("date"),
                      {QStringLiteral("company"), QStringLiteral("date")}));
  // The same shape the partner cards give it.
  tables.add(schema::table(QStringLiteral("file_person_tel"))
                 .col(QStringLiteral("serial"), varchar(10))
                 .col(QStringLiteral("tel"), varchar(20))
                 .col(QStringLiteral("mahal"), varchar(40))
                 .col(QStringLiteral("company"), tinyint())
                 .col(QStringLiteral("radif"), bigint())
                 .idx(QStringLiteral("serial"),
                      {QStringLiteral("serial"), QStringLiteral("company")})
                 // Each listed call names the partner holding its number.
                 .idx(QStringLiteral("tel"),
                      {QStringLiteral("company"), QStringLiteral("tel")}));
}

// The positions carry meaning. caller_rows takes entry 0 as incoming and entry 1 as outgoing, and
// the window starts on the last entry, the empty one, which sets no condition. The list is built
// once, so the returned reference stays valid.
const QStringList &caller_directions() {
  static const QStringList d = {QStringLiteral("تماسهاي تلفني به شرکت"),
                                QStringLiteral("تماسهاي تلفني از شرکت"),
                                QString()};
  return d;
}

// Reading stops at the first character that is neither a digit nor the first point, so "90.7"
// gives 90, "12a5" gives 12, and "-5" gives 0.
qint64 leading_number(const QString &text) {
  // Digits with at most one decimal point; the whole seconds count.
  qint64 n = 0;
  bool point = false;
  for (const QChar c : text.trimmed()) {
    if (c == QLatin1Char('.') && !point) {
      point = true;
      continue;
    }
    if (c < QLatin1Char('0') || c > QLatin1Char('9'))
      break;
    // Digits after the point are passed over. The limit also keeps n from overflowing: once it
    // reaches 1000000000000 further digits are dropped, so a longer entry keeps its first 13
    // significant digits.
    if (!point && n < 1000000000000LL)
      n = n * 10 + (c.unicode() - '0');
  }
  return n;
}

db::row_set caller_rows(db::connection &conn, int company,
                        const caller_search &s) {
  // Conditions and parameters grow together, and the placeholders are positional, so each added
  // condition must append its values in the same order. Dates compare as text, which follows the
  // calendar only while they are written year first with padded parts, as in the blank date's
  // 4/2/2 shape.
  QString where =
      QStringLiteral("t.company = ? AND t.date >= ? AND t.date <= ?");
  QVariantList params = {company, s.from, s.to};
  // A call belongs to the partner when its number is among the partner's numbers; the call's own
  // person column plays no part. A partner without numbers therefore gets an empty result, and IN
  // keeps a call single even if the number is stored twice.
  if (!s.partner_code.trimmed().isEmpty()) {
    where += QStringLiteral(" AND t.tel IN (SELECT p.tel FROM file_person_tel "
                            "p WHERE p.company = ? AND p.serial = ?)");
    params << company << s.partner_code.trimmed();
  }
  const QStringList &dirs = caller_directions();
  // A text other than the first two entries, the empty one included, leaves calls of both
  // directions in.
  if (s.direction == dirs[0] || s.direction == dirs[1]) {
    where += QStringLiteral(" AND t.situation = ?");
    params << (s.direction == dirs[0] ? QStringLiteral("IN")
                                      : QStringLiteral("OUT"));
  }
  // The typed text is bound as a pattern, and the ESCAPE character here has to agree with the one
  // contains_pattern uses.
  if (!s.attach.trimmed().isEmpty()) {
    where += QStringLiteral(" AND t.attach LIKE ? ESCAPE '\\'");
    params << db::contains_pattern(s.attach.trimmed());
  }
  if (!s.line.trimmed().isEmpty()) {
    where += QStringLiteral(" AND t.khat = ?");
    params << s.line.trimmed();
  }
  // Zero means no bound, so "0.5" does not limit the search either. With 60 and 120 in the boxes,
  // calls of 60 to 120 seconds match, both ends included; a call with a null delay drops out as
  // soon as one bound is set.
  if (const qint64 lo = leading_number(s.shortest); lo != 0) {
    where += QStringLiteral(" AND t.delay >= ?");
    params << lo;
  }
  if (const qint64 hi = leading_number(s.longest); hi != 0) {
    where += QStringLiteral(" AND t.delay <= ?");
    params << hi;
  }
  const QString d = conn.sql().code(QStringLiteral("t.date"));
  const QString tm = conn.sql().code(QStringLiteral("t.time"));
  // Several partners may hold the same number. min picks the first name in text order, which keeps
  // one row per call and makes the choice repeatable. Missing name parts count as empty text.
  const QString name =
      QStringLiteral("min(trim(coalesce(f.family, '') || ' ' || "
                     "coalesce(f.name, '') || ' ' || coalesce(f.laghab, '')))");
  // The text ends at the company comparison so that each use can complete it: the lookup per call
  // adds t.company, the single read adds a placeholder.
  const QString holders =
      QStringLiteral(" FROM file_person_tel p JOIN file_person f ON f.serial = "
                     "p.serial AND f.company = p.company WHERE p.company = ");
  // A day's few hundred calls each look their number up by the index. Over
  // longer ranges a lookup per call costs the server more than reading the
  // calls (and on PostgreSQL its estimate sets the server compiling the
  // statement, longer still), so the partners' numbers are read once and
  // the names given here.
  const bool names_here = s.from != s.to;
  // Neither form holds a placeholder, so the parameters gathered for the conditions still line up
  // although this text comes before them in the statement. The empty text keeps person_name in its
  // place as the last column, to be filled in below.
  const QString person =
      names_here ? QStringLiteral("''")
                 : QStringLiteral("coalesce((SELECT ") + name + holders +
                       QStringLiteral("t.company AND p.tel = t.tel), '')");
  // The split uses whole-number division: a delay of 125 gives 125 / 60 = 2 minutes and 125 - 120
  // = 5 seconds.
  db::row_set calls = conn.query(
      QStringLiteral(
          "SELECT t.khat, t.date, t.time, t.tel, t.situation, t.delay, "
          "t.attach, t.company, t.person, t.delay_minute, t.delay_second, "
          "t.delay / 60 AS delay_minute1, "
          "t.delay - (t.delay / 60) * 60 AS delay_second1, ") +
          person +
          QStringLiteral(" AS person_name FROM telephone t WHERE ") + where +
          QStringLiteral(" ORDER BY ") + d + QStringLiteral(" DESC, ") + tm +
          QStringLiteral(" DESC"),
      params);
  // A single day already has its names from the statement, and with no calls found there is
  // nothing to name, so the partners are not read.
  if (!names_here || calls.record_count() == 0)
    return calls;
  QHash<QString, QString> names;
  for (const QVariantList &r :
       conn.query(QStringLiteral("SELECT p.tel, ") + name + holders +
                      QStringLiteral("? AND p.tel IS NOT NULL GROUP BY p.tel"),
                  {company})
           .rows())
    names.insert(r.value(0).toString(), r.value(1).toString());
  // The column names are taken before the rows are moved out, because calls is not to be used
  // after that; both are needed to put the result together again.
  const QStringList columns = calls.column_names();
  std::vector<QVariantList> rows = std::move(calls).rows();
  for (QVariantList &r : rows) {
    // Positions 3 and 13 are tel and person_name in the select list above, counted from 0. Adding
    // or moving a column there means changing these numbers too.
    const QVariant &tel = r[3];
    if (tel.isNull())
      continue;
    // A number that no partner holds keeps the empty name from the statement, the same result the
    // lookup per call gives.
    if (const auto n = names.constFind(tel.toString()); n != names.cend())
      r[13] = *n;
  }
  return db::row_set::of(columns, std::move(rows));
}

// The window uses this one date for both ends of its range, so it opens on a single day and takes
// the lookup per call in caller_rows. Without calls, max gives null and the blank date stands in
// for it.
QString latest_call_date(db::connection &conn, int company) {
  const QVariant v = conn.scalar(
      QStringLiteral("SELECT max(date) FROM telephone WHERE company = ?"),
      {company});
  return v.isNull() ? QStringLiteral("    /  /  ") : v.toString();
}

// The missing number is tested first, since a name says nothing without one. The name comes from
// the row as it was last searched. assign_number compares only with the chosen partner's own
// numbers, so the refusal for a number held by somebody else rests on this check.
QString assignment_refusal(const QString &tel, const QString &person_name) {
  if (tel.trimmed().isEmpty())
    return QStringLiteral(" در رديف انتخاب شده شماره تلفن وجود ندارد ");
  if (!person_name.isEmpty())
    return QStringLiteral(" شماره تلفن انتخاب شده متعلق به ") + person_name +
           QStringLiteral(
               " ميباشد امکان کپي شماره تلفن براي شخص ديگري وجود ندارد ");
  return {};
}

// Database errors are not caught here; they reach the caller, which reports them.
QString assign_number(db::connection &conn, int company, const QString &serial,
                      const QString &tel) {
  const QString code = serial.trimmed();
  const QString number = tel.trimmed();
  // max gives null when the partner has no numbers yet, and the new row then gets position 0. With
  // a highest position of 4 the new row gets 5, and gaps left lower down are not filled.
  const QVariant last = conn.scalar(
      QStringLiteral("SELECT max(radif) FROM file_person_tel WHERE company = ? "
                     "AND serial = ?"),
      {company, code});
  if (!conn.query(QStringLiteral("SELECT 1 FROM file_person_tel WHERE company "
                                 "= ? AND serial = ? AND tel = ?"),
                  {company, code, number})
           .rows()
           .empty())
    return QStringLiteral("تکراري ميباشد ذخيره نشد ");
  conn.exec(QStringLiteral("INSERT INTO file_person_tel (serial, mahal, tel, "
                           "company, radif) VALUES (?, '', ?, ?, ?)"),
            {code, number, company, last.isNull() ? 0 : last.toLongLong() + 1});
  return QStringLiteral(" ذخيره شد ");
}

} // namespace automation

namespace automation {

// Empty hooks are enough, because number_panel puts the standard ones in place of those not set.
ui::report_declaration caller_id_declaration() {
  return caller_id_declaration(caller_id_hooks{});
}

ui::report_declaration caller_id_declaration(const caller_id_hooks &hooks) {
  ui::report_declaration d;
  d.name = QStringLiteral("monshi_caller_id");
  d.caption = QStringLiteral("دفتر دستگاه Caller ID & منشي");
  // Read once and captured by value below, so a window keeps its company even if the login state
  // changes later.
  const int company = startup::login_state().active_company;
  ui::filter_spec persons =
      ui::list_filter(QStringLiteral("person_list"), QStringLiteral("شخص"),
                      [](db::connection &conn) {
                        return main_window::current_list(
                            conn, QStringLiteral("list_file_person"));
                      },
                      0, 1,
                      {QStringLiteral("سريال"), QStringLiteral("نام"),
                       QStringLiteral("no_person")});
  persons.read_at_drop = false;
  persons.f9_narrows = true;
  ui::filter_spec lines = ui::list_filter(
      QStringLiteral("mkhat"), QStringLiteral("شماره خط"),
      [company](db::connection &conn) {
        return conn.query(QStringLiteral("SELECT DISTINCT khat FROM telephone "
                                         "WHERE company = ? ORDER BY khat"),
                          {company});
      },
      0, 0);
  lines.read_at_drop = false;
  ui::filter_spec delays =
      ui::number_pair(QStringLiteral("delay"), QStringLiteral("از مدت"));
  delays.copy_button = QStringLiteral("SSCommand3");
  // Even 20 typed digits are harmless to the search, as leading_number stops adding them before
  // the value can overflow.
  delays.max_length = 20;
  ui::filter_spec directions =
      ui::choice_filter(QStringLiteral("msituation"), QStringLiteral("نوع عمل"),
                        caller_directions());
  // Three entries give index 2, the empty direction, so the first search covers calls both ways.
  directions.start_entry = int(caller_directions().size()) - 1;
  // compute and the print header find these boxes by name, so a renamed filter must be renamed
  // there as well.
  d.filters = {
      ui::date_range(),
      delays,
      persons,
      ui::text_filter(QStringLiteral("mattach"), QStringLiteral("توضيحات")),
      lines,
      directions};
  d.default_dates = [company](db::connection &conn) {
    const QString last = latest_call_date(conn, company);
    return std::pair<QString, QString>{last, last};
  };
  // The field names must be those caller_rows returns. The panel also looks up tel and person_name
  // in this grid, so those two columns have to stay.
  ui::grid_spec grid;
  grid.columns = {
      {QStringLiteral("attach"), QStringLiteral("توضيح"), 2500},
      {QStringLiteral("delay_minute1"), QStringLiteral("مدت دقيقه"), 900},
      {QStringLiteral("delay_second1"), QStringLiteral("مدت ثانيه"), 900},
      {QStringLiteral("delay"), QStringLiteral("مدت"), 800},
      {QStringLiteral("tel"), QStringLiteral("تلفن شرکت"), 1500},
      {QStringLiteral("person_name"), QStringLiteral("نام شرکت"), 2200},
      {QStringLiteral("situation"), QStringLiteral("نوع عمل"), 800},
      {QStringLiteral("time"), QStringLiteral("ساعت"), 800},
      {QStringLiteral("date"), QStringLiteral("تاريخ"), 1100},
      {QStringLiteral("khat"), QStringLiteral("شماره خط"), 1400}};
  d.grids = {grid};
  d.clear_button = true;
  // Each search takes the user's column layout from its file again.
  d.calculation_reloads_layout = true;
  // The panel is a child of the form, which therefore owns it, and it stays hidden until a number
  // is offered. The button below finds it by its object name.
  d.top = [company, hooks](ui::report_form &form) -> QWidget * {
    return new number_panel(form, company, hooks, &form);
  };
  d.buttons = {{QStringLiteral("m_update"),
                QStringLiteral("ذخيره شماره تلفن بر روي اطلاعات اشخاص"),
                [](ui::report_form &form) {
                  if (auto *panel = form.findChild<number_panel *>(
                          QStringLiteral("SSPanel3")))
                    panel->offer_current_call();
                }}};
  // The key is taken only while the partner box has text, so an emptied box means all partners
  // whatever key it still holds. The key must be the partner's serial, because caller_rows
  // compares it with that column.
  d.compute = [company](const ui::report_filters &f, db::connection &conn) {
    caller_search s;
    s.from = f.text(QStringLiteral("mdate1"));
    s.to = f.text(QStringLiteral("mdate2"));
    if (!f.text(QStringLiteral("person_list")).trimmed().isEmpty())
      s.partner_code =
          f.key(QStringLiteral("person_list")).toString().trimmed();
    s.direction = f.text(QStringLiteral("msituation"));
    s.attach = f.text(QStringLiteral("mattach"));
    s.line = f.text(QStringLiteral("mkhat"));
    s.shortest = f.text(QStringLiteral("mdelay1"));
    s.longest = f.text(QStringLiteral("mdelay2"));
    // Moved in: a braced list would copy every row.
    ui::report_results r;
    r.push_back(caller_rows(conn, company, s));
    return r;
  };
  return d;
}

} // namespace automation

namespace automation {

void register_caller_id_print() {
  using production_reports::column;
  production_reports::list_print list = production_reports::portrait_list(
      QStringLiteral("monshi_caller_id_rep"), 11250);
  list.title_text = QStringLiteral("CALLER ID ");
  list.radif_x = 10677;
  // The columns run from right to left, with positions falling from 9270 to 185. Position plus
  // width should stay short of the column to the right: tel ends at 3405 + 1470 = 4875, just
  // before person_name at 4893.
  list.columns = {
      column(QStringLiteral("khat"), QStringLiteral("شماره خط"), 9270, 1400),
      column(QStringLiteral("date"), QStringLiteral("تاريخ"), 8182, 1100),
      column(QStringLiteral("time"), QStringLiteral("ساعت"), 7377, 787),
      column(QStringLiteral("situation"), QStringLiteral("نوع عمل"), 6710, 655),
      column(QStringLiteral("person_name"), QStringLiteral("نام شرکت"), 4893,
             1800),
      column(QStringLiteral("tel"), QStringLiteral("تلفن شرکت"), 3405, 1470),
      column(QStringLiteral("delay_minute1"), QStringLiteral("مدت دقيقه"), 2730,
             659),
      column(QStringLiteral("delay_second1"), QStringLiteral("مدت ثانيه"), 2055,
             658),
      column(QStringLiteral("attach"), QStringLiteral("توضيح"), 185, 1855)};
  // Indexes 4 and 8 are person_name and attach, the free texts, which are not centred. Inserting
  // or moving a column above shifts these numbers.
  for (std::size_t i = 0; i < list.columns.size(); ++i)
    if (i != 4 && i != 8)
      list.columns[i].centred = true;
  list.report_totals = false;
  list.page_total_caption.clear();
  // The lambda keeps its own copy of list, which is local to this function. Changes to list after
  // this point would not reach the layout.
  report::register_built_in_layout(list.layout, [list] {
    return production_reports::list_print_layout(list);
  });
  production_reports::report_print print;
  // Taking the name from list ties the print to the layout registered just above. The report_id
  // likewise has to equal the name given in caller_id_declaration.
  print.layout = list.layout;
  print.report_id = QStringLiteral("monshi_caller_id");
  print.header = {{QStringLiteral("MDATE1"), QStringLiteral("mdate1")},
                  {QStringLiteral("MDATE2"), QStringLiteral("mdate2")}};
  print.built_in_title = true;
  production_reports::register_report_print(std::move(print));
}

} // namespace automation
