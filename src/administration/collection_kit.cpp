/*
 * Keeps named collections of members, each stored as rows of one table that share a serial, a name
 * and notes, and gives them an editing form. The free functions build every statement from a
 * collection_def, which supplies the table, the columns, the scope and the captions;
 * collection_form shows one collection at a time and acts as the document of its record
 * controller. A record reaches the screen through swap or take_loaded, which both end in
 * show_collection. On a save chk_sanad has to run first, because chk_inside and write work from
 * the copy of the screen it leaves in saving_. Serials are kept without gaps: erasing one moves
 * the later ones down.
 */
#include "administration/collection_kit.h"
#include "platform/ui/browse/list_page.h"

#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/record_stamp.h"
#include "platform/db/row_set.h"
#include "platform/ui/escape_close.h"
#include "platform/ui/grid/item_grid.h"
#include "platform/pictures/pictures.h"
#include "startup/error_report.h"
#include "platform/ui/zoom.h"
#include "startup/login_state.h"
#include "platform/text/text_input.h"

#include <algorithm>

#include <QHash>

#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace collection {

namespace {

// Every name that enters a statement comes from the form's declaration, never
// from typed text; a wrong one is a programming error, refused here.
const QString& plain(const QString& name) {
    if (!db::is_plain_name(name))
        db::raise(QStringLiteral("collection"), QStringLiteral("collection_kit"),
                  QStringLiteral("not a declared name: ") + name);
    // The argument itself is handed back, so the check can stand inside the concatenation that
    // builds a statement.
    return name;
}

// " AND scope = ?" with its value, when the collections are scoped.
QString scope_sql(const collection_def& def, QVariantList& values, const QString& joiner = QStringLiteral(" AND ")) {
    if (def.scope_column.isEmpty())
        return {};
    // The value goes to the end of the list, so the scope's mark has to follow the marks already
    // bound and precede those bound later. Without a scope_value function a null is bound, and a
    // comparison with null matches no row.
    values.push_back(def.scope_value ? def.scope_value() : QVariant());
    return joiner + plain(def.scope_column) + QStringLiteral(" = ?");
}

// A typed code as the value the member column holds; none when a number
// column is given something that is not a number.
std::optional<QVariant> code_value(const collection_def& def, const QString& code) {
    const QString c = code.trimmed();
    // Codes held as text keep their leading zeros: "007" and "7" stay two codes here, while in a
    // number column both become 7.
    if (def.member_is_code)
        return QVariant(c);
    // Only a whole number passes: "12" gives 12, while "12a", "1.5" and an empty text give none.
    bool ok = false;
    const qint64 n = c.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return QVariant(n);
}

}  // namespace

// Tells the record navigator which table and key to walk, within the same scope as the statements
// below.
browse::record_order order_of(const collection_def& def) {
    browse::record_order order;
    order.table = def.table;
    order.key = QStringLiteral("serial");
    if (!def.scope_column.isEmpty()) {
        order.condition = def.scope_column + QStringLiteral(" = ?");
        // The value is taken once, when the order is made; the statements built by scope_sql ask
        // scope_value again each time.
        order.condition_values = {def.scope_value ? def.scope_value() : QVariant()};
    }
    return order;
}

// Goes through the same statement and the same reader as loading_reads and take_loaded, so a
// collection looks alike whichever way it is fetched.
std::optional<stored_collection> read_collection(db::connection& conn, const collection_def& def, int serial) {
    const db::sent_statement read = collection_read(def, serial);
    return collection_of(conn, def, conn.query(read.sql, read.params));
}

// collection_of reads these columns by position (0 serial, 1 name, 2 attach, 3 member code), so
// their order must change in both places together. Sorting by radif returns the members in the
// order they were entered.
db::sent_statement collection_read(const collection_def& def, int serial) {
    QVariantList values{serial};
    const QString scope = scope_sql(def, values);
    return {QStringLiteral("SELECT serial, name, attach, ") + plain(def.member_column) + QStringLiteral(" FROM ") +
                plain(def.table) + QStringLiteral(" WHERE serial = ?") + scope + QStringLiteral(" ORDER BY radif"),
            values};
}

// The condition is that of collection_read, so the stamp is taken over exactly the rows that are
// shown.
db::sent_statement collection_stamp_read(const collection_def& def, int serial) {
    QVariantList values{serial};
    const QString scope = scope_sql(def, values);
    return db::stamp_read(plain(def.table), QStringLiteral("serial = ?") + scope, values);
}

// Folds the rows of one serial into a collection. Serial, name and notes are repeated on each row,
// so the first row supplies them; no rows means no collection, since nothing else records that it
// exists.
std::optional<stored_collection> collection_of(db::connection& conn, const collection_def& def,
                                               const db::row_set& read) {
    if (read.record_count() == 0)
        return std::nullopt;
    // A copy of its own to step through, since the caller's rows are const.
    db::row_set rows = read;
    stored_collection c;
    // The offered members of the collection's codes, by code (the first of
    // a code wins): only its own codes are looked up, not every one of the
    // 400,000 partners a company may offer hashed for a collection of ten.
    QHash<QString, std::optional<member_row>> offered;
    if (def.shown_from_choices) {
        // A first pass enters each stored code without a member; a code still without one after
        // the search is no longer offered.
        for (rows.move_first(); !rows.eof(); rows.move_next())
            offered.insert(rows.field(3).toString().trimmed(), std::nullopt);
        for (member_row& m : member_choices(conn, def)) {
            const auto found = offered.find(m.code);
            // With stored codes 5 and 7 and the offers 5 A, 5 B and 9 C, code 5 takes A, B finds
            // the place filled, 9 is not looked for, and 7 stays without a member.
            if (found != offered.end() && !found->has_value())
                *found = std::move(m);
        }
    }
    // Back to the first row: the pass over the codes may have left the rows at their end, and an
    // end position here would give no name and no members.
    rows.move_first();
    c.serial = rows.field(0).toInt();
    c.name = rows.field(1).toString();
    c.attach = rows.field(2).toString();
    for (; !rows.eof(); rows.move_next()) {
        member_row m;
        m.code = rows.field(3).toString().trimmed();
        if (def.shown_from_choices) {
            // The value comes back as a temporary; binding it to a const reference keeps it alive
            // to the end of the block.
            const std::optional<member_row>& found = offered.value(m.code);
            m.name = found ? found->name : QString();
            m.kind = found ? found->kind : QStringLiteral("0");
        } else {
            // One statement for each member; a code that is not found keeps its row with an empty
            // name.
            m.name = member_name(conn, def, m.code).value_or(QString());
        }
        c.members.push_back(m);
    }
    return c;
}

// The table holds a row for each member, so DISTINCT is what brings a collection of ten members
// down to one entry.
std::vector<std::pair<int, QString>> list_collections(db::connection& conn, const collection_def& def) {
    QVariantList values;
    // The scope is the only condition here, so it is joined by WHERE instead of AND.
    const QString scope = scope_sql(def, values, QStringLiteral(" WHERE "));
    db::row_set rows = conn.query(QStringLiteral("SELECT DISTINCT serial, name FROM ") + plain(def.table) + scope +
                                      QStringLiteral(" ORDER BY serial"),
                                  values);
    std::vector<std::pair<int, QString>> out;
    for (rows.move_first(); !rows.eof(); rows.move_next())
        out.emplace_back(rows.field(0).toInt(), rows.field(1).toString());
    return out;
}

// Tells whether a collection in the scope already bears the name, compared without its outer
// blanks. The serial in except is left out of the search; 0 or less leaves out none.
bool name_taken(db::connection& conn, const collection_def& def, const QString& name, int except) {
    QVariantList values{name.trimmed()};
    const QString scope = scope_sql(def, values);
    QString other;
    if (except > 0) {
        other = QStringLiteral(" AND serial <> ?");
        // Bound last because its mark is put after the scope's in the statement.
        values.push_back(except);
    }
    // The count is of member rows, not of collections: one collection with ten members gives 10,
    // so only zero or more than zero has a meaning.
    return conn.scalar(QStringLiteral("SELECT count(*) FROM ") + plain(def.table) + QStringLiteral(" WHERE name = ?") +
                           scope + other,
                       values)
               .toInt() > 0;
}

std::vector<member_row> member_choices(db::connection& conn, const collection_def& def) {
    // A source of the declaration's own replaces the table read altogether, and the member scope
    // is then not applied here.
    if (def.choices_source)
        return def.choices_source(conn);
    QVariantList values;
    QString scope;
    if (!def.member_scope_column.isEmpty()) {
        values.push_back(def.scope_value ? def.scope_value() : QVariant());
        scope = QStringLiteral(" WHERE ") + plain(def.member_scope_column) + QStringLiteral(" = ?");
    }
    db::row_set rows = conn.query(QStringLiteral("SELECT ") + plain(def.member_key) + QStringLiteral(", ") +
                                      plain(def.member_name) + QStringLiteral(" FROM ") + plain(def.member_table) + scope +
                                      QStringLiteral(" ORDER BY ") + def.member_key,
                                  values);
    std::vector<member_row> out;
    // Code and name are trimmed so that they compare equal to typed codes, which lookup_member
    // trims too. The kind is left unset: only a choices_source can supply one.
    for (rows.move_first(); !rows.eof(); rows.move_next())
        out.push_back({rows.field(0).toString().trimmed(), rows.field(1).toString().trimmed()});
    return out;
}

// None means that no such member exists; an empty string means that it exists with a blank name.
std::optional<QString> member_name(db::connection& conn, const collection_def& def, const QString& code) {
    const auto value = code_value(def, code);
    // A text such as "abc" for a number column is answered here, without asking the database.
    if (!value)
        return std::nullopt;
    QVariantList values{*value};
    QString scope;
    if (!def.member_scope_column.isEmpty()) {
        values.push_back(def.scope_value ? def.scope_value() : QVariant());
        scope = QStringLiteral(" AND ") + plain(def.member_scope_column) + QStringLiteral(" = ?");
    }
    db::row_set rows = conn.query(QStringLiteral("SELECT ") + plain(def.member_name) + QStringLiteral(" FROM ") +
                                      plain(def.member_table) + QStringLiteral(" WHERE ") + plain(def.member_key) +
                                      QStringLiteral(" = ?") + scope + conn.sql().top(1),
                                  values);
    if (rows.record_count() == 0)
        return std::nullopt;
    rows.move_first();
    return rows.field(0).toString().trimmed();
}

// Replaces the whole collection: its old rows are deleted and the given members inserted, whether
// it is new or changed. No transaction is begun here, so delete and inserts stand or fall together
// only inside one that the caller holds.
void write_collection(db::connection& conn, const collection_def& def, int serial, const QString& name,
                      const QString& attach, const std::vector<member_row>& members) {
    QVariantList values{serial};
    const QString scope = scope_sql(def, values);
    conn.exec(QStringLiteral("DELETE FROM ") + plain(def.table) + QStringLiteral(" WHERE serial = ?") + scope, values);
    std::vector<std::pair<qint64, member_row>> rows;
    // The index in the list becomes the stored radif: for the codes 5, blank and 7, rows are
    // written with radif 0 and 2.
    for (size_t radif = 0; radif < members.size(); ++radif) {
        const member_row& m = members[radif];
        if (m.code.trimmed().isEmpty() || m.name.trimmed().isEmpty())
            continue;  // skipped, but its position still counts
        rows.emplace_back(static_cast<qint64>(radif), m);
    }
    insert_members(conn, def, serial, name, attach, rows);
}

// Inserts one row for each member under the radif given with it. The column names, the marks and
// the values of each row are built by the same two tests in the same order; a column added in one
// place has to be added in all three.
void insert_members(db::connection& conn, const collection_def& def, int serial, const QString& name,
                    const QString& attach, const std::vector<std::pair<qint64, member_row>>& members) {
    QString columns = QStringLiteral("serial, radif, ") + plain(def.member_column) + QStringLiteral(", name, attach");
    QString marks = QStringLiteral("?, ?, ?, ?, ?");
    if (!def.scope_column.isEmpty()) {
        columns += QStringLiteral(", ") + plain(def.scope_column);
        marks += QStringLiteral(", ?");
    }
    if (!def.kind_column.isEmpty()) {
        columns += QStringLiteral(", ") + plain(def.kind_column);
        marks += QStringLiteral(", ?");
    }
    const QString insert =
        QStringLiteral("INSERT INTO ") + def.table + QStringLiteral(" (") + columns + QStringLiteral(") VALUES (") + marks + QStringLiteral(")");
    for (const auto& [radif, m] : members) {
        const auto code = code_value(def, m.code);
        // A code that does not fit a number column is passed over without a message, and the
        // remaining members are still written.
        if (!code)
            continue;
        QVariantList row{serial, radif, *code, name.trimmed(), attach.trimmed()};
        if (!def.scope_column.isEmpty())
            row.push_back(def.scope_value ? def.scope_value() : QVariant());
        if (!def.kind_column.isEmpty())
            row.push_back(m.kind.trimmed().toInt());  // no kind: 0
        conn.exec(insert, row);
    }
}

// Deletes the collection and closes the gap it leaves: with serials 1, 2, 3 and 4, erasing 2 turns
// 3 into 2 and 4 into 3. Both statements have the serial first and the scope after it, so one list
// of values serves both.
void erase_collection(db::connection& conn, const collection_def& def, int serial) {
    QVariantList values{serial};
    const QString scope = scope_sql(def, values);
    conn.exec(QStringLiteral("DELETE FROM ") + plain(def.table) + QStringLiteral(" WHERE serial = ?") + scope, values);
    // This has to follow the delete: moved down earlier, the rows of serial 3 would join those of
    // serial 2 and be deleted with them.
    conn.exec(QStringLiteral("UPDATE ") + def.table + QStringLiteral(" SET serial = serial - 1 WHERE serial > ?") + scope,
              values);
    // Tables that refer to collections by serial have to shift in the same way; the hook gets the
    // same connection, so its changes belong to the same transaction if one is open.
    if (def.after_erase)
        def.after_erase(conn, serial);
}

// Fills in what company-scoped collections share. It overwrites these fields, so a declaration
// sets its own differing values after this call, as use_coded_members does.
void use_company_defaults(collection_def& d) {
    d.scope_column = QStringLiteral("company");
    // Asked anew for each statement, so the statements follow the company that is active at that
    // moment.
    d.scope_value = [] { return QVariant(startup::login_state().active_company); };
    d.member_scope_column = QStringLiteral("company");
    d.entry_page_caption = entry_page_text;
    d.list_page_caption = list_page_text;
    d.serial_label = serial_label_text;
    d.name_label = name_label_text;
    d.notes_tip = notes_tip_text;
    d.choice_code_caption = choice_code_text;
    d.del_row_tip = del_row_tip_text;
    d.del_row_question = del_row_question_text;
    d.no_name_notice = no_name_text;
    d.name_taken_first = name_taken_first_text;
    d.name_taken_last = name_taken_last_text;
    d.moved_question = browse::moved_question;
    d.invalid_member_notice = text_input::invalid_entry_text;
    d.name_limit = 30;
    d.notes_limit = 1000;
}

// Ties a collection to the accounts that hold its serial in account_column: in_use finds an
// account that still refers to it, and after_erase keeps the other accounts' references right when
// the serials shift.
void link_to_accounts(collection_def& d, const QString& account_column, const QString& used_first) {
    // Checked once, here; both functions below keep a copy of the accepted name and put it into
    // their statements.
    const QString column = plain(account_column);
    d.in_use = [column, used_first](db::connection& conn, int serial) -> std::optional<QString> {
        const QVariant account = conn.scalar(QStringLiteral("SELECT number FROM hasab_hasab WHERE company = ? AND ") + column +
                                                 QStringLiteral(" = ?") + conn.sql().top(1),
                                             {startup::login_state().active_company, serial});
        // No account refers to the serial. Otherwise the message names one account, the first the
        // statement returns, even when several refer to it.
        if (account.isNull())
            return std::nullopt;
        return used_first + account.toString().trimmed() + used_middle_text + QStringLiteral("\r\r") + used_last_text;
    };
    // Repeats the shift of erase_collection: after serial 2 is erased, an account that held 5
    // holds 4. Accounts on the erased serial itself are left as they are, which is why in_use is
    // asked before a deletion.
    d.after_erase = [column](db::connection& conn, int serial) {
        conn.exec(QStringLiteral("UPDATE hasab_hasab SET ") + column + QStringLiteral(" = ") + column +
                      QStringLiteral(" - 1 WHERE company = ? AND ") + column + QStringLiteral(" > ?"),
                  {startup::login_state().active_company, serial});
    };
}

// Declares a collection of members with text codes by a naming rule: for a member_table named abc,
// the member column is abc, the key abc_code and the name column abc_name. The collection table's
// name serves also as the accounts' column and as the form's object name.
void use_coded_members(collection_def& d, const QString& table, const QString& member_table,
                       std::function<std::vector<QStringList>(db::connection&)> codes_and_names,
                       const QString& used_first) {
    // First, because the assignments below add to and complete these defaults.
    use_company_defaults(d);
    d.table = table;
    d.member_column = member_table;
    d.member_is_code = true;
    d.member_table = member_table;
    d.member_key = member_table + QStringLiteral("_code");
    d.member_name = member_table + QStringLiteral("_name");
    d.choices_source = [codes_and_names = std::move(codes_and_names)](db::connection& conn) {
        std::vector<member_row> out;
        // value() gives an empty string where a list is too short, so a row without a name does
        // not break the reading.
        for (const QStringList& r : codes_and_names(conn))
            out.push_back({r.value(0), r.value(1)});
        return out;
    };
    link_to_accounts(d, table, used_first);
    d.may_update = [] { return startup::login_state().right_amkan_updateable; };
    d.object_name = table;
}

// --- collection_form ----------------------------------------------------------

namespace {
// Gives the controller prompts that drop the notice of a deletion when the declaration does not
// want it; other short notices pass through. The notice is recognised by its text, so it has to be
// browse::deleted_notice unchanged.
browse::prompts form_prompts(const collection_def& def, browse::prompts ask) {
    if (!def.notice_after_delete) {
        // The earlier function is copied before it is replaced; calling ask.short_notice from
        // inside the new one would call itself.
        auto shown = ask.short_notice;
        ask.short_notice = [shown](const QString& text) {
            if (text != browse::deleted_notice && shown)
                shown(text);
        };
    }
    return ask;
}
}  // namespace

// The other initialisers read def_, because def has been moved from, so def_ has to be declared
// before controller_ in the class. ask_ keeps the prompts as given, while the controller gets the
// filtered ones. build has to come before open_form, which fills the grids made there.
collection_form::collection_form(collection_def def, db::connection* conn, browse::prompts ask, QWidget* parent)
    : QWidget(parent),
      def_(std::move(def)),
      conn_(conn),
      ask_(ask),
      controller_(*this, browse::record_navigator(conn ? *conn : db::shared(), order_of(def_)), form_prompts(def_, ask)) {
    setObjectName(def_.object_name);
    setWindowTitle(def_.caption);
    setLayoutDirection(Qt::RightToLeft);
    build();
    ui::install_escape_close(this);
    open_form();
}

collection_form::~collection_form() = default;

// A form given no connection works on the shared one, asked for again at each call.
db::connection& collection_form::conn() const { return conn_ ? *conn_ : db::shared(); }

// Makes the widgets and their links without reading the offered members; the functions given to
// the grid read them later. The object names matter beyond display: focus finds a control by the
// name that a refusal carries.
void collection_form::build() {
    auto* top = new QVBoxLayout(this);
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    top->addWidget(SSTab1);

    auto* entry = new QWidget(SSTab1);
    auto* grid = new QGridLayout(entry);
    int row = 0;
    mserial = new QLineEdit(entry);
    mserial->setObjectName(QStringLiteral("mserial"));
    mserial->setReadOnly(true);
    grid->addWidget(new QLabel(def_.serial_label, entry), row, 0);
    grid->addWidget(mserial, row++, 1);
    mname = new QLineEdit(entry);
    mname->setObjectName(QStringLiteral("mname"));
    mname->setMaxLength(def_.name_limit);
    grid->addWidget(new QLabel(def_.name_label, entry), row, 0);
    grid->addWidget(mname, row++, 1);
    // Never shown: it holds the name as stored, against which name_refusal sees whether the typed
    // name was changed.
    OLD_NAME = new QLineEdit(entry);
    OLD_NAME->setObjectName(QStringLiteral("OLD_NAME"));
    OLD_NAME->hide();
    auto* attach = new QLabel(entry);
    attach->setObjectName(QStringLiteral("attach"));
    attach->setToolTip(def_.notes_tip);
    attach->setPixmap(ui::meaning_icon("notes").pixmap(16, 16));
    mattach = new QPlainTextEdit(entry);
    mattach->setObjectName(QStringLiteral("mattach"));
    mattach->setMaximumHeight(70);
    grid->addWidget(attach, row, 0);
    grid->addWidget(mattach, row++, 1);
    const int limit = def_.notes_limit;
    // The editor has no length limit of its own, so an overlong text is cut after the fact.
    // Setting the text emits the signal again, but the second call finds the text at the limit and
    // ends: with a limit of 1000, 1200 pasted characters become 1000 in one extra round.
    connect(mattach, &QPlainTextEdit::textChanged, this, [this, limit] {
        const QString text = mattach->toPlainText();
        if (text.size() > limit)
            mattach->setPlainText(text.left(limit));
    });

    SSDBGrid1 = new ui::item_grid(entry);
    SSDBGrid1->setObjectName(QStringLiteral("SSDBGrid1"));
    auto members_list = std::make_shared<ui::drop_down>();
    members_list->captions = {def_.choice_code_caption, def_.member_name_caption};
    const bool kinds = !def_.kind_column.isEmpty();
    if (kinds) {
        // A chosen entry gives its row all three cells, so that two members
        // offered under one code keep their own kinds.
        members_list->captions << def_.kind_caption;
        members_list->fills = {{1, QStringLiteral("name")}, {2, def_.kind_column}};
    }
    members_list->rule = ui::entry_rule::free_text;  // an unknown code gets the collection's own notice
    // Members from a choices_source are read afresh whenever the list asks for its rows, those
    // from a table only once. If a read fails, the error is shown and the members read earlier are
    // offered.
    members_list->rows = [this, kinds] {
        try {
            if (def_.choices_source)
                refresh_choices();
            else
                read_choices_once();
        } catch (const db::db_exception& e) {
            if (ask_.error)
                ask_.error(e.error());
        }
        std::vector<QStringList> rows;
        for (const member_row& m : choices_)
            rows.push_back(kinds ? QStringList{m.code, m.name, m.kind} : QStringList{m.code, m.name});
        return rows;
    };
    std::vector<ui::grid_column> columns{
        {QStringLiteral("code"), def_.member_code_caption, 1500, 0, false, members_list},
        {QStringLiteral("name"), def_.member_name_caption, 4000, 0, false, nullptr, false, true}};
    if (!def_.unused_column_caption.isEmpty())  // nothing fills or reads it
        columns.push_back({QStringLiteral("unused"), def_.unused_column_caption, 1200, 0, false, nullptr, true, true});
    // The kind comes after the optional unused column, so its index is 2 or 3; the rest of the
    // form asks column_of for it, while code and name are taken to be columns 0 and 1.
    if (kinds)
        columns.push_back({def_.kind_column, def_.kind_caption, 1200, 0, false, nullptr, true, true});
    SSDBGrid1->set_columns(std::move(columns));
    SSDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    SSDBGrid1->horizontalHeader()->setStretchLastSection(true);
    SSDBGrid1->set_notice([this](const QString& text) {
        if (ask_.notice)
            ask_.notice(text);
    });
    SSDBGrid1->set_cell_check([this](int, int column, const QString& text) {
        if (column != 0 || text.trimmed().isEmpty())
            return QString();
        bool failed = false;
        // An empty text accepts the cell. A lookup that failed is accepted as well, since its
        // error has been shown and the code is not known to be wrong. The call has to stand left
        // of the || because it is what sets failed.
        return lookup_member(text, failed) || failed ? QString() : def_.invalid_member_notice;
    });
    SSDBGrid1->set_cell_changed([this](int row, int column) {
        if (column != 0)
            return;
        bool failed = false;
        const int kind_at = def_.kind_column.isEmpty() ? -1 : SSDBGrid1->column_of(def_.kind_column);
        // The kind already in the row is passed along, so a member chosen from the list is found
        // again by code and kind. An emptied or unknown code clears the name and the kind.
        const std::optional<member_row> m =
            lookup_member(SSDBGrid1->cell(row, 0), failed, kind_at < 0 ? QString() : SSDBGrid1->cell(row, kind_at));
        SSDBGrid1->set_cell(row, 1, m ? m->name : QString());
        if (kind_at >= 0)
            SSDBGrid1->set_cell(row, kind_at, m ? m->kind : QString());
    });
    // Without a prompt to ask with, the answer is no and the rows stay.
    SSDBGrid1->set_delete_question([this](const std::vector<int>&) { return ask_.ask && ask_.ask(def_.del_row_question); });
    grid->addWidget(SSDBGrid1, row++, 0, 1, 2);
    del_row = new QPushButton(entry);
    del_row->setObjectName(QStringLiteral("del_row"));
    del_row->setToolTip(def_.del_row_tip);
    del_row->setIcon(ui::meaning_icon("remove row"));
    del_row->setAutoDefault(false);
    grid->addWidget(del_row, row, 0);
    if (def_.open_member) {
        m_person = new QPushButton(entry);
        m_person->setObjectName(QStringLiteral("m_person"));
        m_person->setToolTip(def_.open_member_tip);
        m_person->setIcon(ui::meaning_icon("persons"));
        m_person->setAutoDefault(false);
        grid->addWidget(m_person, row, 1, Qt::AlignRight);
        connect(m_person, &QPushButton::clicked, this, [this] { open_member_card(); });
    }
    if (!def_.all_members_tip.isEmpty()) {
        calc_amount = new QPushButton(entry);
        calc_amount->setObjectName(QStringLiteral("calc_amount"));
        calc_amount->setToolTip(def_.all_members_tip);
        calc_amount->setIcon(ui::meaning_icon("calculate"));
        calc_amount->setAutoDefault(false);
        grid->addWidget(calc_amount, row, 1, Qt::AlignLeft);
        connect(calc_amount, &QPushButton::clicked, this, [this] { add_all_members(); });
    }
    // The two optional buttons share the row of del_row, at opposite ends of column 1, so the row
    // advances only now.
    ++row;

    auto* record_row = new QHBoxLayout;
    buttons_ = browse::record_buttons::make(entry, record_row);
    grid->addLayout(record_row, row++, 0, 1, 2);
    m_first = buttons_.m_first;
    m_pre = buttons_.m_pre;
    m_next = buttons_.m_next;
    m_last = buttons_.m_last;
    m_append = buttons_.m_append;
    m_update = buttons_.m_update;
    m_cancel = buttons_.m_cancel;
    m_delete = buttons_.m_delete;
    SSTab1->addTab(entry, def_.entry_page_caption);

    auto* list_page = new QWidget(SSTab1);
    auto* list_layout = new QVBoxLayout(list_page);
    SSDBGrid2 = browse::list_page::make_list(list_page, def_.name_label, def_.serial_label, QStringLiteral("SSDBGrid2"));
    list_layout->addWidget(SSDBGrid2);
    SSTab1->addTab(list_page, def_.list_page_caption);

    // Without a may_update function changes are allowed, and without a may_delete function the
    // right to delete follows the right to update.
    buttons_.hold_to_rights(this, controller_, [this] {
        const bool may = !def_.may_update || def_.may_update();
        return browse::record_rights{may, def_.may_delete ? def_.may_delete() : may};
    });
    connect(del_row, &QPushButton::clicked, this, [this] { delete_selected_rows(); });
    // Connected only now that both pages are in: adding the first page already changes the current
    // index, at a time when SSDBGrid2 did not exist yet.
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int index) { tab_changed(index); });

    resize(560, 480);
    ui::place_form(this, startup::login_state().zoom_percent, 0);
}

// Restores the grids' layouts, fills the list page and shows the last collection. A failed read is
// reported and leaves the form open on its entry page.
void collection_form::open_form() {
    ui::use_grid_layout_file(*SSDBGrid1, objectName(), 1);
    ui::use_grid_layout_file(*SSDBGrid2, objectName(), 2);
    // The members offered are read when the drop-down first opens or a code
    // is first typed: at a real company's size they are a long list.
    try {
        refresh_list();
        controller_.open(controller_.navigator().last());
    } catch (const db::db_exception& e) {
        if (ask_.error)
            ask_.error(e.error());
    }
    SSTab1->setCurrentIndex(0);
}

void collection_form::refresh_choices() {
    choices_ = member_choices(conn(), def_);
    // Reached only when the read succeeded, so after a failure the next use tries again. An empty
    // result counts as read.
    choices_read_ = true;
}

void collection_form::read_choices_once() {
    if (!choices_read_)
        refresh_choices();
}

void collection_form::add_all_members() {
    // The members as offered now, or as last offered without reading them again.
    try {
        if (def_.all_members_read_now && def_.choices_source)
            refresh_choices();
        else
            read_choices_once();
    } catch (const db::db_exception& e) {
        if (ask_.error)
            ask_.error(e.error());
        return;
    }
    // With nothing offered the rows already in the grid stay; otherwise the offered members
    // replace them all.
    if (choices_.empty())
        return;
    SSDBGrid1->clear_rows();
    for (const member_row& m : choices_)
        add_member_row(m.code.trimmed(), m.name, m.kind);
}

void collection_form::refresh_list() {
    const auto list = list_collections(conn(), def_);
    browse::list_page::fill_list(SSDBGrid2, list);
}

// Gives one entry for each row of the grid, blank ones included, in order. The index has to stay
// that of the row: open_member_card looks a member up by it, and write_collection stores it as
// radif.
std::vector<member_row> collection_form::members() const {
    std::vector<member_row> out;
    const int kind_at = def_.kind_column.isEmpty() ? -1 : SSDBGrid1->column_of(def_.kind_column);
    for (const QStringList& cells : SSDBGrid1->data_rows())
        out.push_back({cells.value(0), cells.value(1), kind_at < 0 ? QString() : cells.value(kind_at)});
    return out;
}

void collection_form::add_member_row(const QString& code, const QString& name, const QString& kind) {
    QStringList cells{code, name};
    if (!def_.kind_column.isEmpty()) {
        // Fills the cells between name and kind. With the unused column the kind is at 3 and one
        // empty cell is added; without it the kind is at 2 and none is needed.
        while (cells.size() < SSDBGrid1->column_of(def_.kind_column))
            cells << QString();
        cells << kind;
    }
    SSDBGrid1->append_row(cells);
}

void collection_form::open_member_card() {
    // Without a row the card is opened without a member to show.
    const int row = SSDBGrid1->acting_row();
    if (def_.open_member)
        def_.open_member(row < 0 ? member_row{} : members().at(static_cast<std::size_t>(row)));
}

// Has three outcomes: the member; none with failed false, for an empty or unknown code; none with
// failed true, when the database could not be asked and the error has been shown. Callers have to
// look at failed before calling a code invalid.
std::optional<member_row> collection_form::lookup_member(const QString& typed, bool& failed, const QString& kind) {
    failed = false;
    const QString code = typed.trimmed();
    if (code.isEmpty())
        return std::nullopt;
    if (def_.choices_source) {
        try {
            read_choices_once();
        } catch (const db::db_exception& e) {
            failed = true;
            if (ask_.error)
                ask_.error(e.error());
            return std::nullopt;
        }
        // Only a member offered is accepted.
        const member_row* first = nullptr;
        // With code 5 offered under kinds 1 and 2, kind 2 returns the second entry at once, an
        // empty kind returns the first, and kind 3, which matches neither, falls back to the
        // first.
        for (const member_row& m : choices_)
            if (m.code == code) {
                if (kind.isEmpty() || m.kind == kind)
                    return m;
                if (!first)
                    first = &m;
            }
        return first ? std::optional<member_row>(*first) : std::nullopt;
    }
    try {
        const std::optional<QString> name = member_name(conn(), def_, code);
        if (!name)
            return std::nullopt;
        // The member table supplies no kind, so it stays empty.
        return member_row{code, *name};
    } catch (const db::db_exception& e) {
        failed = true;
        if (ask_.error)
            ask_.error(e.error());
        return std::nullopt;
    }
}

// Puts a member into a row by its code, as if it had been typed. The lookup comes before any
// change, so false (a negative row, a failed read or an unknown code) leaves the grid as it was.
// An empty code is allowed and blanks the row.
bool collection_form::set_member(int row, const QString& typed) {
    if (row < 0)
        return false;
    const QString code = typed.trimmed();
    bool failed = false;
    const std::optional<member_row> found = lookup_member(code, failed);
    if (failed)
        return false;
    if (!code.isEmpty() && !found) {
        // Shown once the grid has finished committing the cell.
        auto notice = ask_.notice;
        const QString text = def_.invalid_member_notice;
        // The function and the text are captured by value because this method has returned by the
        // time they are used. Naming the form as context drops the call if the form is destroyed
        // first.
        QTimer::singleShot(0, this, [notice, text] {
            if (notice)
                notice(text);
        });
        return false;
    }
    // Rows before the wanted one are added empty: with 2 rows and row 4 asked for, two are added,
    // the count then equals row, and the member is appended as the fifth.
    while (SSDBGrid1->data_row_count() < row)
        SSDBGrid1->append_row({});
    const QString name = found ? found->name : QString(), kind = found ? found->kind : QString();
    if (row == SSDBGrid1->data_row_count())
        add_member_row(code, name, kind);
    else {
        SSDBGrid1->set_cell(row, 0, code);
        SSDBGrid1->set_cell(row, 1, name);
        if (!def_.kind_column.isEmpty())
            SSDBGrid1->set_cell(row, SSDBGrid1->column_of(def_.kind_column), kind);
    }
    return true;
}

void collection_form::delete_selected_rows() {
    const std::vector<int> rows = SSDBGrid1->chosen_rows();
    if (rows.empty())
        return;
    if (!ask_.ask || !ask_.ask(def_.del_row_question))
        return;
    SSDBGrid1->delete_rows(rows);
}

// Reads and shows the collection of a key at once; false means that no row is stored under it.
bool collection_form::swap(const QVariant& key) {
    // show_collection only appends, so without this the former members would stay above the new
    // ones.
    SSDBGrid1->clear_rows();
    const std::optional<stored_collection> c = read_collection(conn(), def_, key.toInt());
    if (!c)
        return false;
    show_collection(*c);
    return true;
}

std::vector<db::sent_statement> collection_form::stamp_reads(const QVariant& key) const {
    return {collection_stamp_read(def_, key.toInt())};
}

// The one statement whose rows take_loaded expects as the first of its span.
std::vector<db::sent_statement> collection_form::loading_reads(const QVariant& key) const {
    return {collection_read(def_, key.toInt())};
}

// Does the work of swap with rows that were read beforehand. The form's connection is still used,
// because collection_of looks up the members' names.
bool collection_form::take_loaded(const QVariant&, std::span<const db::row_set> rows) {
    SSDBGrid1->clear_rows();
    const std::optional<stored_collection> c = rows.empty() ? std::nullopt : collection_of(conn(), def_, rows.front());
    if (!c)
        return false;
    show_collection(*c);
    return true;
}

// Expects an emptied grid. The three fields are enabled again because empty_file may have disabled
// them, and OLD_NAME gets the same text as mname, so an untouched name counts as unchanged.
void collection_form::show_collection(const stored_collection& stored) {
    const stored_collection* c = &stored;
    for (QWidget* w : {static_cast<QWidget*>(mserial), static_cast<QWidget*>(mname), static_cast<QWidget*>(mattach)})
        w->setEnabled(true);
    mserial->setText(QString::number(c->serial));
    mname->setText(c->name);
    OLD_NAME->setText(c->name);
    mattach->setPlainText(c->attach);
    for (const member_row& m : c->members)
        add_member_row(m.code, m.name, m.kind);
}

// The state with no collection to show: serial 0 and the fields disabled, so that nothing is typed
// into a record that does not exist.
void collection_form::empty_file() {
    mserial->setText(QStringLiteral("0"));
    mname->clear();
    OLD_NAME->clear();
    mattach->clear();
    for (QWidget* w : {static_cast<QWidget*>(mserial), static_cast<QWidget*>(mname), static_cast<QWidget*>(mattach)})
        w->setEnabled(false);
    SSDBGrid1->clear_rows();
    SSDBGrid1->setEnabled(true);
}

// Clears the screen for a new collection. OLD_NAME may keep its text, since name_refusal checks
// the name of a new collection whatever the old one was.
void collection_form::begin_new() {
    mserial->clear();
    mname->clear();
    mattach->clear();
    SSDBGrid1->clear_rows();
    mname->setEnabled(true);
    mattach->setEnabled(true);
    SSDBGrid1->setEnabled(true);
    SSTab1->setCurrentIndex(0);
    mname->setFocus();
}

// An empty serial, as begin_new leaves it, is read as 0, the same as the "0" of empty_file.
QVariant collection_form::shown_key() const { return QVariant(mserial->text().trimmed().toInt()); }

collection_form::taken_screen collection_form::taken() const {
    return {mname->text(), OLD_NAME->text(), mattach->toPlainText(), shown_key().toInt(), members()};
}

std::optional<browse::refusal> collection_form::name_refusal(db::connection& c, const taken_screen& s,
                                                             bool is_new) const {
    // Compared as typed: only a changed name is checked again.
    const bool needed = is_new || s.name != s.old_name;
    // name_taken trims the name, so changing "A" to "A " counts as a change and then finds the
    // collection's own rows; own_name_excluded avoids this by leaving out the shown serial. The 0
    // of the other cases leaves out none.
    const int own = def_.own_name_excluded && !is_new ? s.shown : 0;
    if (needed && name_taken(c, def_, s.name, own))
        return browse::refusal{browse::two_lines(def_.name_taken_first, def_.name_taken_last), QStringLiteral("mname")};
    return std::nullopt;
}

// The checks that need only the screen come first; the database is asked about the name last.
std::optional<browse::refusal> collection_form::chk_sanad(const browse::prompts&, bool is_new) {
    // The screen is read once. chk_inside and write use this copy, so what is stored is what was
    // checked, even if a field changes in between.
    saving_ = taken();
    if (saving_.name.trimmed().isEmpty())
        return browse::refusal{def_.no_name_notice, QStringLiteral("mname")};
    // Only a row with both a code and a name is written: blank rows alone
    // would save an empty collection, which has no rows and so vanishes.
    const std::vector<member_row>& rows = saving_.members;
    if (std::none_of(rows.begin(), rows.end(),
                     [](const member_row& m) { return !m.code.trimmed().isEmpty() && !m.name.trimmed().isEmpty(); }))
        return browse::refusal{def_.no_member_notice, QString()};
    return name_refusal(conn(), saving_, is_new);
}

std::optional<browse::refusal> collection_form::chk_inside(db::connection& c, const QVariant&, bool is_new) {
    // Another workstation may have taken the name since the check above.
    return name_refusal(c, saving_, is_new);
}

// None allows the deletion and a text refuses it with that reason. Without an in_use function
// there is nothing to ask.
std::optional<QString> collection_form::chk_exist() {
    if (!def_.in_use)
        return std::nullopt;
    try {
        return def_.in_use(conn(), shown_key().toInt());
    } catch (const db::db_exception& e) {
        // Not known to be unused: nothing is deleted.
        if (ask_.error)
            ask_.error(e.error());
        // An empty text still counts as a refusal, unlike none; it carries no message because the
        // error has been shown.
        return QString();
    }
}

void collection_form::write(db::connection& c, const QVariant& key, bool) {
    // Kept for log, which is given no key. The serial on the screen would not do: a new collection
    // has none there until saved runs.
    written_key_ = key;
    write_collection(c, def_, key.toInt(), saving_.name, saving_.attach, saving_.members);
}

void collection_form::erase(db::connection& c, const QVariant& key) {
    written_key_ = key;
    erase_collection(c, def_, key.toInt());
}

// Needs write or erase to have run before it, since written_key_ is set there; for key 7 the entry
// is the prefix followed by 7.
browse::log_entry collection_form::log(browse::save_action action) const {
    const QString prefix = action == browse::save_action::remove ? def_.delete_log_prefix : def_.save_log_prefix;
    return browse::log_entry{def_.log_table, prefix + QString::number(written_key_.toInt())};
}

void collection_form::saved(const QVariant& key, bool) {
    // The grid keeps its rows as typed.
    mserial->setText(QString::number(key.toInt()));
    // Trimmed because insert_members stores the name trimmed, so OLD_NAME again holds what the
    // table does.
    OLD_NAME->setText(mname->text().trimmed());
    m_append->setFocus();
}

QString collection_form::moved_question() const {
    // A declaration without a question of its own gets the general one of the base class.
    return def_.moved_question.isEmpty() ? browse::document::moved_question() : def_.moved_question;
}

void collection_form::focus(const QString& control) {
    if (auto* w = findChild<QWidget*>(control)) {
        // The named controls stand on the entry page, which has to be in front for the focus to be
        // seen.
        SSTab1->setCurrentIndex(0);
        w->setFocus();
    }
}

void collection_form::tab_changed(int index) {
    // The key and the refresh are passed as functions, so pages_ decides whether and when the list
    // is read again.
    pages_.tab_changed(index, SSTab1, SSDBGrid2, controller_, [this] { return shown_key(); }, [this] { refresh_list(); },
                       ask_);
}

}  // namespace collection
