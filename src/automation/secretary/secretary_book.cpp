/*
 * Searches the secretary's daily entries and declares the window and the printed list that show
 * them. The window's compute step turns the filter boxes into a book_search, book_rows builds one
 * statement from it, and the kind's text and the partner's mobile number are then written into the
 * rows in memory. Window, print and query are tied together by column and filter names given as
 * texts, so a renamed column or filter has to be changed in each of them.
 */
#include "automation/secretary/secretary_book.h"

#include "base_data/list_routines.h"
#include "main_window/lookup_lists.h"
#include "platform/db/connection.h"
#include "platform/db/sql_literal.h"
#include "platform/report/layout.h"
#include "platform/report/layout_file.h"
#include "platform/ui/report/report_form.h"
#include "production/reporting/list_layout.h"
#include "production/reporting/report_print.h"
#include "startup/login_state.h"
#include "tools/report_frame.h"

#include <QHash>
#include <algorithm>

namespace automation {

namespace {

// Ten characters, the width of a 'yyyy/mm/dd' text with its digits blank.
const QString empty_date = QStringLiteral("    /  /  ");

// Turns the box's text into the number stored in no_sanad. The positions do not simply count up:
// entry 2 gives 4 and entry 3 gives 3. The empty entry, and a text that is none of the entries,
// give 0, which book_rows takes as no condition on the kind.
int kind_of_text(const QString &text) {
  const QStringList &kinds = book_kinds();
  // The box lists the visits before the appointments.
  if (text == kinds[0])
    return 1;
  if (text == kinds[1])
    return 2;
  if (text == kinds[3])
    return 3;
  if (text == kinds[2])
    return 4;
  return 0;
}

// Whether the chosen partner still names what the box shows: the box's text
// is the partner's listed name.
QString chosen_code(db::connection &conn, const QVariant &key,
                    const QString &text) {
  if (key.isNull() || key.toString().trimmed().isEmpty())
    return {};
  // The row whose serial equals the key decides. If the user picked a partner and then typed over
  // the name, the key is still the old one but the names differ, so the result is empty and
  // book_rows searches by the typed text instead.
  for (const QStringList &p : main_window::list_texts(
           main_window::current_list(conn, QStringLiteral("list_file_person")),
           {QStringLiteral("serial"), QStringLiteral("name")}))
    if (p[0] == key.toString().trimmed())
      return p[1] == text.trimmed() ? p[0] : QString();
  return {};
}

ui::list_rows partner_list(db::connection &conn) {
  return main_window::current_list(conn, QStringLiteral("list_file_person"));
}

// Cuts the list down to one trimmed column, which serves the subject filter as both key and text.
// The trimming matters because book_rows compares a subject whole, not as a fragment.
db::row_set subject_list(db::connection &conn) {
  const db::row_set rows = base_data::file_list_group(
      conn, 71, startup::login_state().active_company);
  std::vector<QVariantList> texts;
  for (const QVariantList &r : rows.rows())
    texts.push_back({r.value(0).toString().trimmed()});
  return db::row_set::of({QStringLiteral("explain")}, std::move(texts));
}

ui::list_rows project_list(db::connection &conn) {
  return main_window::current_list(conn, QStringLiteral("list_projeh"));
}

} // namespace

// kind_of_text goes by position here and the window opens on the last entry, so an entry that is
// added or moved has to be followed in kind_of_text, and the empty one has to stay last.
const QStringList &book_kinds() {
  static const QStringList kinds = {
      QStringLiteral("تماسهاي تلفني به شرکت"),
      QStringLiteral("تماسهاي تلفني از شرکت"), QStringLiteral("مراجعات حضوري"),
      QStringLiteral("قرارهاي ملاقات"), QString()};
  return kinds;
}

// Goes by the stored number, not by the box's order: 3 is an appointment and 4 a visit. The
// wording differs from the box's entries, so these texts cannot be given to kind_of_text.
QString situation_text(int no_sanad) {
  switch (no_sanad) {
  case 1:
    return QStringLiteral("تلفن به شرکت");
  case 2:
    return QStringLiteral("تلفن از شرکت");
  case 3:
    return QStringLiteral("قرار ملاقات");
  case 4:
    return QStringLiteral("مراجعات حضوري");
  default:
    return {};
  }
}

db::row_set book_rows(db::connection &conn, int company, const book_search &s) {
  // Dates are compared as texts, which gives calendar order because year, month and day stand in
  // that order at fixed width. Entries of kind 5 are left out whatever the search, and so are rows
  // whose no_sanad is null, since a comparison with null is not true.
  QString where = QStringLiteral(
      "m.company = ? AND m.no_sanad <> 5 AND m.date >= ? AND m.date <= ?");
  // The placeholders are positional, so each condition below adds its text and its value in the
  // same step. With only a kind and a project filled, the values are company, from, to, kind,
  // project.
  QVariantList params = {company, s.from, s.to};
  // A partner code finds the entries of exactly that partner; without one the text is looked for
  // anywhere in the stored name. The code counts only while the partner text is filled.
  if (!s.partner.trimmed().isEmpty()) {
    if (!s.partner_code.trimmed().isEmpty()) {
      where += QStringLiteral(" AND m.person = ?");
      params << s.partner_code.trimmed();
    } else {
      where += QStringLiteral(" AND m.person_name LIKE ? ESCAPE '\\'");
      params << db::contains_pattern(s.partner.trimmed());
    }
  }
  if (const int kind = kind_of_text(s.kind); kind != 0) {
    where += QStringLiteral(" AND m.no_sanad = ?");
    params << kind;
  }
  if (!s.attach.trimmed().isEmpty()) {
    where += QStringLiteral(" AND m.attach LIKE ? ESCAPE '\\'");
    params << db::contains_pattern(s.attach.trimmed());
  }
  // Subject and project have to match whole, unlike the description above, which matches on a
  // part.
  if (!s.subject.trimmed().isEmpty()) {
    where += QStringLiteral(" AND m.result = ?");
    params << s.subject.trimmed();
  }
  if (!s.project.trimmed().isEmpty()) {
    where += QStringLiteral(" AND m.projeh = ?");
    params << s.project.trimmed();
  }
  // The kind and the partner's code are each selected twice. The second copies, named situation
  // and mobile, hold the place of the texts that overwrite them below, while no_sanad and person
  // keep their stored values.
  db::row_set found = conn.query(
      QStringLiteral("SELECT m.date, m.time, m.company, m.attach, m.person, "
                     "m.person_name, m.no_sanad, m.result, m.date_next, "
                     "m.projeh, m.center, m.no_sanad AS situation, "
                     "m.person AS mobile FROM monshi_rozaneh m WHERE ") +
          where + QStringLiteral(" ORDER BY ") +
          conn.sql().code(QStringLiteral("m.date")) + QStringLiteral(", ") +
          conn.sql().code(QStringLiteral("m.time")),
      params);
  // Names and positions are taken before the next step moves the rows out of the result.
  QStringList columns = found.column_names();
  const int situation = found.column_index(QStringLiteral("situation"));
  const int mobile = found.column_index(QStringLiteral("mobile"));
  std::vector<QVariantList> rows = std::move(found).rows();
  // The kind's text and the partner's mobile number are filled in here
  // rather than by the statement: the partners' numbers are read once, where
  // a join lets a server without statistics scan every partner for each
  // entry.
  QHash<QString, QString> mobiles;
  // At this point the mobile column still holds the partner's code, so a filled one means there is
  // a number to look up. When no entry names a partner, the partners are not read at all.
  const bool any_partner =
      std::any_of(rows.begin(), rows.end(), [&](const QVariantList &r) {
        return !r[mobile].toString().isEmpty();
      });
  if (any_partner)
    for (const QVariantList &p :
         conn.query(QStringLiteral("SELECT serial, mobile FROM file_person "
                                   "WHERE company = ? AND serial <> ''"),
                    {company})
             .rows())
      mobiles.insert(p[0].toString(), p[1].toString());
  // The two columns come with the kind and the partner's code, which they
  // are worked out from in place: the rows keep the width they were read
  // with, where growing them would reallocate every one.
  const QString none = QStringLiteral("");
  // The code has to be read before its cell is overwritten. An entry with kind 2 and code 15 ends
  // up with the text for a call from the company and the number stored for partner 15; a code that
  // has no partner gets an empty text.
  for (QVariantList &r : rows) {
    const QString code = r[mobile].toString();
    r[situation] = situation_text(r[situation].toInt());
    r[mobile] = code.isEmpty() ? none : mobiles.value(code, none);
  }
  return db::row_set::of(std::move(columns), std::move(rows));
}

std::pair<QString, QString> book_dates(db::connection &conn, int company) {
  const db::row_set r = conn.query(
      QStringLiteral(
          "SELECT min(date), max(date) FROM monshi_rozaneh WHERE company = ?"),
      {company});
  // min and max over no entries still return one row, holding nulls, so the null check is what
  // catches a company without entries.
  if (r.rows().empty() || r.rows()[0][0].isNull())
    return {empty_date, empty_date};
  return {r.rows()[0][0].toString(), r.rows()[0][1].toString()};
}

ui::report_declaration book_declaration() {
  ui::report_declaration d;
  d.name = QStringLiteral("monshi_rozaneh_book");
  d.caption = QStringLiteral("دفتر منشي & منشي");
  ui::filter_spec persons = ui::list_filter(
      QStringLiteral("person_list"), QStringLiteral("شخص"), partner_list, 0, 1,
      {QStringLiteral("سريال"), QStringLiteral("نام"),
       QStringLiteral("no_person")});
  persons.read_at_drop = false;
  persons.f9_narrows = true;
  // A typed fragment of a name is searched as "contains": no pick needed.
  persons.rule = ui::entry_rule::free_text;
  ui::filter_spec subjects =
      ui::list_filter(QStringLiteral("result_list"), QStringLiteral("موضوع"),
                      subject_list, 0, 0);
  // Here the name is column 0 and the code column 1, so the key and text positions are the reverse
  // of the partner list's. The search uses the key, the project's code.
  ui::filter_spec projects = ui::list_filter(
      QStringLiteral("projeh_list"), QStringLiteral("پروژه"), project_list, 1,
      0, {QStringLiteral("نام"), QStringLiteral("پروژه")});
  // The kind box opens on its empty entry: every kind.
  ui::filter_spec kinds = ui::choice_filter(
      QStringLiteral("msituation"), QStringLiteral("نوع عمل"), book_kinds());
  kinds.start_entry = int(book_kinds().size()) - 1;
  d.filters = {
      ui::date_range(),
      kinds,
      persons,
      ui::text_filter(QStringLiteral("mattach"), QStringLiteral("توضيحات")),
      subjects,
      projects};
  // The opening range runs from the company's first entry to its last, so the unchanged window
  // covers the whole book.
  d.default_dates = [](db::connection &conn) {
    return book_dates(conn, startup::login_state().active_company);
  };
  ui::grid_spec grid;
  // The first text of each column is a column name in the result of book_rows; situation and
  // mobile exist there only through the aliases in its statement.
  grid.columns = {
      {QStringLiteral("attach"), QStringLiteral("توضيح"), 3500},
      {QStringLiteral("result"), QStringLiteral("موضوع"), 1500},
      {QStringLiteral("person_name"), QStringLiteral("نام شخص"), 2500},
      {QStringLiteral("situation"), QStringLiteral("نوع عمل"), 1300},
      {QStringLiteral("time"), QStringLiteral("ساعت"), 800},
      {QStringLiteral("date"), QStringLiteral("تاريخ"), 1100},
      {QStringLiteral("mobile"), QStringLiteral("موبايل مستقيم"), 1500}};
  grid.trimmed = {QStringLiteral("attach"), QStringLiteral("result"),
                  QStringLiteral("person_name")};
  d.grids = {grid};
  // Fixed when the declaration is built, which the form's factory does anew for each window, and
  // copied into compute. The window thus keeps searching the same company.
  const int company = startup::login_state().active_company;
  d.compute = [company](const ui::report_filters &f, db::connection &conn) {
    book_search s;
    s.from = f.text(QStringLiteral("mdate1"));
    s.to = f.text(QStringLiteral("mdate2"));
    s.kind = f.text(QStringLiteral("msituation"));
    s.partner = f.text(QStringLiteral("person_list"));
    // The key alone is not enough, as it can outlast the text it was picked with; chosen_code
    // drops it when the two no longer agree.
    s.partner_code =
        chosen_code(conn, f.key(QStringLiteral("person_list")), s.partner);
    s.attach = f.text(QStringLiteral("mattach"));
    // A box that is not filled passes an empty text, which book_rows reads as no condition. The
    // subject is searched by its text, the project below by its key.
    s.subject = f.filled(QStringLiteral("result_list"))
                    ? f.text(QStringLiteral("result_list"))
                    : QString();
    s.project = f.filled(QStringLiteral("projeh_list"))
                    ? f.key(QStringLiteral("projeh_list")).toString()
                    : QString();
    // Moved in: a braced list would copy every row.
    ui::report_results r;
    r.push_back(book_rows(conn, company, s));
    return r;
  };
  return d;
}

void register_book_print() {
  using production_reports::column;
  production_reports::list_print list = production_reports::portrait_list(
      QStringLiteral("monshi_rozaneh_book_rep"), 13455);
  list.title_text = QStringLiteral("دفتر منشي ");
  list.radif_x = 12837;
  list.columns = {
      column(QStringLiteral("date"), QStringLiteral("تاريخ"), 11827, 1000),
      column(QStringLiteral("time"), QStringLiteral("ساعت"), 11022, 777),
      column(QStringLiteral("situation"), QStringLiteral("نوع عمل"), 9680,
             1371),
      column(QStringLiteral("result"), QStringLiteral("موضوع"), 8325, 1340),
      column(QStringLiteral("person_name"), QStringLiteral("نام شخص"), 6108,
             2204),
      column(QStringLiteral("mobile"), QStringLiteral("موبايل مستقيم"), 4350,
             1740),
      column(QStringLiteral("attach"), QStringLiteral("توضيح"), 185, 4150)};
  // Columns 4 and 6, the person's name and the description, stay uncentred. They are picked by
  // position, so a column inserted before them shifts these numbers.
  for (std::size_t i = 0; i < list.columns.size(); ++i)
    if (i != 4 && i != 6)
      list.columns[i].centred = true;
  list.report_totals = false;
  list.page_total_caption.clear();
  // The first text of each caption is the name under which the extra step below hands over the
  // filter's value.
  list.captions = {{QStringLiteral("mmozoh"), QStringLiteral(": موضوع"), 9925,
                    1440, 2500, 12455, 840},
                   {QStringLiteral("mattach"), QStringLiteral(": توضيحات"),
                    3450, 1830, 4380, 7845, 981},
                   {QStringLiteral("list_carbar"), QStringLiteral(": نام شخص"),
                    3450, 2100, 4380, 7845, 981}};
  // The lambda takes its own copy of the list, so every setting has to be made before this point;
  // a later change to list would not reach the layout.
  report::register_built_in_layout(list.layout, [list] {
    return production_reports::list_print_layout(list);
  });
  production_reports::report_print print;
  print.layout = list.layout;
  print.report_id = QStringLiteral("monshi_rozaneh_book");
  print.header = {{QStringLiteral("MDATE1"), QStringLiteral("mdate1")},
                  {QStringLiteral("MDATE2"), QStringLiteral("mdate2")}};
  // The frame's names are not the window's: list_carbar gets the text of person_list and mmozoh
  // that of result_list. The texts are read from the form when the step runs, so they are what its
  // boxes hold then.
  print.extra = [](tools::report_frame &frame, const ui::report_form &form) {
    const ui::report_filters f = form.filters();
    frame.set_filter(QStringLiteral("list_carbar"),
                     f.text(QStringLiteral("person_list")).trimmed());
    frame.set_filter(QStringLiteral("mattach"),
                     f.text(QStringLiteral("mattach")).trimmed());
    frame.set_filter(QStringLiteral("mmozoh"),
                     f.text(QStringLiteral("result_list")).trimmed());
  };
  print.built_in_title = true;
  production_reports::register_report_print(std::move(print));
}

} // namespace automation
