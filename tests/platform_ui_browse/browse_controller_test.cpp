/*
 * Drives browse_controller against a database table through a small document, doc_form, and
 * recorded prompts that answer its questions. A typical test stores rows, opens the controller on
 * a key or on nothing, presses actions, and compares what the document shows, which buttons are
 * on, what the user was told and what the tables doc and carbar_control hold. The document and the
 * controller's navigator are given the same connection. Work by another workstation is imitated by
 * statements run behind the controller's back, or by a second thread with a connection of its own.
 */
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/record_stamp.h"
#include "platform/ui/browse/browse_controller.h"
#include "platform/ui/browse/record_buttons.h"
#include "schema/catalogue.h"
#include "schema/ensure_schema.h"
#include "startup/login/login_tables.h"
#include "support/recorded_prompts.h"
#include "support/test_db.h"

#include <QApplication>
#include <QBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <atomic>
#include <set>
#include <thread>

using namespace browse;

namespace {

// A document over the table doc (serial, company, code, name): one row per
// record. The name to save and the checks' answers are set by the test.
class doc_form : public document {
public:
    // The flag picks the key column: serial when true, code when false. The record_order given to
    // the controller must name the same column, or the keys it hands to swap are looked up in the
    // wrong one.
    explicit doc_form(bool numbered = true) : numbered_(numbered) {}

    // A key without a row returns false and leaves shown and name as they were, so a failed
    // look-up does not wipe the screen by itself.
    bool swap(const QVariant& key) override {
        ++swaps;
        db::row_set rows = conn->query(QStringLiteral("SELECT name FROM doc WHERE ") +
                                           (numbered_ ? QStringLiteral("serial") : QStringLiteral("code")) +
                                           QStringLiteral(" = ?"),
                                       {key});
        if (rows.record_count() == 0)
            return false;
        rows.move_first();
        shown = key;
        name = rows.text(QStringLiteral("name"));
        return true;
    }
    void empty_file() override {
        ++empties;
        shown = numbered_ ? QVariant(0) : QVariant(QString());
        name.clear();
    }
    // Clears the same fields as empty_file but leaves empties alone, so that counter tells an
    // emptied screen from a started entry.
    void begin_new() override {
        shown = numbered_ ? QVariant(0) : QVariant(QString());
        name.clear();
    }
    QVariant shown_key() const override { return shown; }
    // The refusal pairs a message with the name of a control: the message reaches the user as a
    // notice and the name comes back through focus.
    std::optional<refusal> chk_sanad(const prompts&, bool) override {
        if (name.isEmpty())
            return refusal{QStringLiteral("no name"), QStringLiteral("mname")};
        return std::nullopt;
    }
    // Counts on the connection it is handed, so it sees the table as the running save sees it. A
    // changed record that kept its name would count itself, so unique_name is set only where a new
    // record is saved.
    std::optional<refusal> chk_inside(db::connection& c, const QVariant& key, bool) override {
        if (!unique_name)
            return std::nullopt;
        if (c.scalar(QStringLiteral("SELECT count(*) FROM doc WHERE name = ?"), {name}).toInt() > 0)
            return refusal{QStringLiteral("taken"), QStringLiteral("mname")};
        return std::nullopt;
    }
    // A text here blocks a delete and is shown as a notice; no value lets the delete go on to its
    // question.
    std::optional<QString> chk_exist() override { return activity; }
    // A changed record is deleted and inserted again, not updated. Its company therefore becomes 1
    // whatever it was, and the column that is not the key is reset to 0 or to an empty text.
    void write(db::connection& c, const QVariant& key, bool is_new) override {
        if (!is_new)
            erase(c, key);
        c.exec(QStringLiteral("INSERT INTO doc (serial, company, code, name) VALUES (?, 1, ?, ?)"),
               {numbered_ ? key : QVariant(0), numbered_ ? QVariant(QString()) : key, name});
        // Placed after the good INSERT, so when this one fails there is already a row that the
        // rollback has to undo.
        if (fail_write)
            c.exec(QStringLiteral("INSERT INTO no_such_table (x) VALUES (1)"));
    }
    void erase(db::connection& c, const QVariant& key) override {
        c.exec(QStringLiteral("DELETE FROM doc WHERE ") +
                   (numbered_ ? QStringLiteral("serial") : QStringLiteral("code")) + QStringLiteral(" = ?"),
               {key});
    }
    // Returns no reads unless the test sets stamped, so the tests about changes made elsewhere
    // have to switch it on before open. The read covers the record by the same key column as swap.
    std::vector<db::sent_statement> stamp_reads(const QVariant& key) const override {
        if (!stamped)
            return {};
        return {db::stamp_read(QStringLiteral("doc"), numbered_ ? QStringLiteral("serial = ?") : QStringLiteral("code = ?"),
                               {key})};
    }
    // The name is part of the logged text, so a test can tell log rows apart and sort by them.
    log_entry log(save_action) const override { return {QStringLiteral("carbar_control"), QStringLiteral("doc ") + name}; }
    // For a new numbered record this is where the document learns its number, since begin_new only
    // put 0 in shown.
    void saved(const QVariant& key, bool was_new) override {
        shown = key;
        last_saved_new = was_new;
    }
    // Only notes the control's name; there is no widget here to take the focus.
    void focus(const QString& control) override { focused = control; }
    bool numbered() const override { return numbered_; }

    db::connection* conn = nullptr;
    QVariant shown = 0;
    QString name;
    std::optional<QString> activity;
    bool fail_write = false;
    bool unique_name = false;
    bool stamped = false;
    bool last_saved_new = false;
    QString focused;
    int swaps = 0;
    int empties = 0;

private:
    bool numbered_;
};

// What the controller said to the user.
struct said : test_support::recorded_prompts {
    browse::prompts make() { return recorded_prompts::prompts(); }
};

class platform_ui_browse_test : public test_support::db_test {
protected:
    // The base class comes first because conn() is used right after it. The document gets its
    // connection last and must have it before a controller opens on it.
    void SetUp() override {
        db_test::SetUp();
        schema::catalogue c;
        startup::declare_login_tables(c);
        schema::ensure_schema(conn(), c);
        // The table has no primary key or unique index, so the database itself would accept a
        // number twice. The test with two threads depends on this: a shared number would show up
        // as a duplicate instead of being refused by an index.
        conn().exec_direct(
            QStringLiteral("CREATE TABLE doc (serial int, company int, code varchar(10), name varchar(50))"));
        // Fixed values, so a log row can be checked field by field: 7 returns as serial, the name
        // as name and 3 as company.
        set_log_identity_hook([] { return log_identity{7, QStringLiteral("مدير"), 3}; });
        doc.conn = &conn();
    }
    // The hooks outlive a single test. One test's position hook holds a reference to a local
    // variable, so leaving it set would let a later test write through a dangling reference.
    void TearDown() override {
        set_record_position_hook({});
        set_log_identity_hook({});
        db_test::TearDown();
    }
    // Writes straight to the table, past the controller: no checks, no log row and no effect on a
    // stamp already taken. Tests use it both to prepare rows and to play another workstation.
    void add(int serial, int company, const QString& name, const QString& code = {}) {
        conn().exec(QStringLiteral("INSERT INTO doc (serial, company, code, name) VALUES (?, ?, ?, ?)"),
                    {serial, company, code, name});
    }
    // Without a condition the order covers the rows of every company, both for walking and for the
    // next number.
    record_order numbered_order(const QString& condition = {}, const QVariantList& values = {}) {
        record_order o;
        o.table = QStringLiteral("doc");
        o.key = QStringLiteral("serial");
        o.condition = condition;
        o.condition_values = values;
        return o;
    }
    int count(const QString& sql) { return conn().scalar(sql).toInt(); }

    doc_form doc;
    said user;
};

TEST_F(platform_ui_browse_test, buttons_walk_in_key_order_and_stop_at_the_ends) {
    add(5, 1, QStringLiteral("e"));
    add(2, 2, QStringLiteral("b"));  // another company: still browsed without a condition
    add(9, 1, QStringLiteral("i"));
    browse_controller c(doc, record_navigator(conn(), numbered_order()), user.make());
    // The middle one of 2, 5 and 9, so there is a neighbour on either side.
    c.open(QVariant(5));
    EXPECT_EQ(doc.shown.toInt(), 5);
    EXPECT_EQ(c.buttons(), button_states{});  // the design state: everything enabled

    struct step {
        void (browse_controller::*press)();
        int shown;
    };
    // Each step starts from the record the one before left. Next on 9 and previous on 2 are
    // pressed once more to show that the ends hold: the record stays and does not wrap round.
    const step steps[] = {{&browse_controller::next, 9},     {&browse_controller::next, 9},
                          {&browse_controller::previous, 5}, {&browse_controller::previous, 2},
                          {&browse_controller::previous, 2}, {&browse_controller::last, 9},
                          {&browse_controller::first, 2}};
    for (const auto& s : steps) {
        (c.*s.press)();
        EXPECT_EQ(doc.shown.toInt(), s.shown);
    }
}

TEST_F(platform_ui_browse_test, a_condition_restricts_browsing_and_numbering) {
    add(1, 1, QStringLiteral("a"));
    add(2, 2, QStringLiteral("b"));
    add(3, 1, QStringLiteral("c"));
    add(8, 2, QStringLiteral("d"));
    // Company 1 owns 1 and 3. Position counts from 1 within those two, so 3 is second, and 8,
    // which belongs to company 2, gets 0 for not being among them.
    record_navigator nav(conn(), numbered_order(QStringLiteral("company = ?"), {1}));
    EXPECT_EQ(nav.next_after(1)->toInt(), 3);
    EXPECT_FALSE(nav.next_after(3));
    EXPECT_EQ(nav.count(), 2);
    EXPECT_EQ(nav.position(3), 2);
    EXPECT_EQ(nav.position(8), 0);
    EXPECT_EQ(nav.next_number(), 4);
    // The same table without the condition has 8 as its largest number, so 9 follows; under the
    // condition it was 3 and then 4.
    EXPECT_EQ(record_navigator(conn(), numbered_order()).next_number(), 9);
}

// The columns of the record of the largest number come with it from one
// look-up, NULL while there is none, and a read beside the number follows
// them with its own values.
TEST_F(platform_ui_browse_test, the_last_record_s_columns_come_with_its_number_and_a_read_beside_follows_them) {
    record_navigator nav(conn(), numbered_order(QStringLiteral("company = ?"), {1}));
    // Asks about company 2 while the navigator is bound to company 1, so values bound in the wrong
    // order would give a wrong count or a wrong number.
    const std::vector<db::sent_statement> beside{{QStringLiteral("SELECT count(*) FROM doc WHERE company = ?"), {2}}};
    const auto read = [&] {
        const db::sent_statement s = nav.next_number_statement(beside, {QStringLiteral("name"), QStringLiteral("code")});
        return conn().query(s.sql, s.params);
    };
    db::row_set r = read();
    EXPECT_EQ(record_navigator::number_of(r), 1);
    // Three values: the two columns asked for, then the one read beside. The caller has to pass
    // this total.
    std::vector<db::row_set> values = record_navigator::values_beside(r, 3);
    ASSERT_EQ(values.size(), 3u);
    EXPECT_TRUE(values[0].field(0).isNull());
    EXPECT_TRUE(values[1].field(0).isNull());
    // A count over no rows is 0, not NULL, unlike the two columns before it.
    EXPECT_EQ(values[2].field(0).toInt(), 0);

    add(1, 1, QStringLiteral("a"), QStringLiteral("x"));
    add(3, 1, QStringLiteral("c"), QStringLiteral("z"));
    add(8, 2, QStringLiteral("d"), QStringLiteral("w"));
    r = read();
    // Within company 1 the largest number is 3, so the next is 4 and the columns are those of row
    // 3, c and z. Row 8 has a larger number but only feeds the count beside.
    EXPECT_EQ(record_navigator::number_of(r), 4);
    values = record_navigator::values_beside(r, 3);
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(values[0].field(0).toString(), QStringLiteral("c"));
    EXPECT_EQ(values[1].field(0).toString(), QStringLiteral("z"));
    EXPECT_EQ(values[2].field(0).toInt(), 1);
}

TEST_F(platform_ui_browse_test, codes_follow_binary_order_on_every_back_end) {
    // Stored out of order and all with serial 0, so nothing but the code can produce the order
    // walked below. Codes compare as text: 10 comes before 9 because 1 comes before 9.
    for (const QString& code : {QStringLiteral("b"), QStringLiteral("10"), QStringLiteral("B"), QStringLiteral("9"),
                                QStringLiteral("ک"), QStringLiteral("ك")})
        add(0, 1, code, code);
    record_order o;
    o.table = QStringLiteral("doc");
    o.key = QStringLiteral("code");
    // Marks the key as text. A database's own collation may put b next to B or treat the two kafs
    // as equal, and a walk that compares with the last key could then skip or repeat records.
    o.code_key = true;
    record_navigator nav(conn(), o);
    QStringList walked;
    // next_after gives no value past the last key, which ends the loop; an empty table would end
    // it at first().
    for (auto k = nav.first(); k; k = nav.next_after(*k))
        walked << k->toString();
    // Code points: digits, capitals, small letters, Arabic kaf U+0643, Persian kaf U+06A9.
    EXPECT_EQ(walked, (QStringList{QStringLiteral("10"), QStringLiteral("9"), QStringLiteral("B"), QStringLiteral("b"),
                                   QStringLiteral("ك"), QStringLiteral("ک")}));
    EXPECT_EQ(nav.last()->toString(), QStringLiteral("ک"));
}

TEST_F(platform_ui_browse_test, nothing_stored_opens_empty_with_only_new_enabled) {
    browse_controller c(doc, record_navigator(conn(), numbered_order()), user.make());
    // The fifth flag is New, as the button test further down shows. With no record there is
    // nothing to walk, save, cancel or delete.
    button_states only_new{false, false, false, false, true, false, false, false};
    c.open(std::nullopt);
    EXPECT_EQ(c.mode(), browse_mode::empty);
    EXPECT_EQ(c.buttons(), only_new);
    // A start key without rows ends the same way.
    doc_form other;
    other.conn = &conn();
    browse_controller d(other, record_navigator(conn(), numbered_order()), user.make());
    // No row has key 4, so swap returns false and the controller falls back to empty_file, once.
    d.open(QVariant(4));
    EXPECT_EQ(d.buttons(), only_new);
    EXPECT_EQ(other.empties, 1);
}

TEST_F(platform_ui_browse_test, a_new_record_takes_the_largest_number_plus_one_and_is_logged) {
    browse_controller c(doc, record_navigator(conn(), numbered_order()), user.make());
    c.open(std::nullopt);
    c.append();
    // While an entry is open New itself is off, and so are the four buttons that walk, so what is
    // typed cannot be left by moving to another record.
    EXPECT_EQ(c.buttons(), (button_states{false, false, false, false, false, true, true, false}));
    doc.name = QStringLiteral("first");
    ASSERT_TRUE(c.save());
    EXPECT_EQ(doc.shown.toInt(), 1);
    // The number follows the largest in the whole table, not the last one this controller gave: 41
    // was stored past it, so the next is 42, not 2. Company 9 counts because the order has no
    // condition.
    add(41, 9, QStringLiteral("elsewhere"));
    c.append();
    doc.name = QStringLiteral("second");
    ASSERT_TRUE(c.save());
    EXPECT_EQ(doc.shown.toInt(), 42);
    EXPECT_TRUE(doc.last_saved_new);
    EXPECT_EQ(c.mode(), browse_mode::browsing);
    EXPECT_FALSE(c.buttons().cancel);
    EXPECT_TRUE(c.buttons().update && c.buttons().append && c.buttons().remove);
    EXPECT_EQ(user.short_notices, (QStringList{saved_notice, saved_notice}));

    // Sorting by attach puts "doc first" ahead of "doc second", so the first row is the first
    // save.
    db::row_set log = conn().query(QStringLiteral("SELECT serial, name, amal, attach, company, datetime FROM "
                                                  "carbar_control ORDER BY attach"));
    ASSERT_EQ(log.record_count(), 2);
    log.move_first();
    EXPECT_EQ(log.field(QStringLiteral("serial")).toInt(), 7);
    EXPECT_EQ(log.text(QStringLiteral("name")), QStringLiteral("مدير"));
    EXPECT_EQ(log.text(QStringLiteral("amal")), amal_insert);
    EXPECT_EQ(log.text(QStringLiteral("attach")), QStringLiteral("doc first"));
    EXPECT_EQ(log.field(QStringLiteral("company")).toInt(), 3);
    EXPECT_EQ(log.text(QStringLiteral("datetime")).size(), 21);
}

TEST_F(platform_ui_browse_test, a_refused_entry_writes_nothing_and_moves_the_focus) {
    browse_controller c(doc, record_navigator(conn(), numbered_order()), user.make());
    c.open(std::nullopt);
    c.append();
    // append left the name empty, so chk_sanad refuses. The mode stays new_entry, which lets the
    // user complete the entry and save again.
    EXPECT_FALSE(c.save());
    EXPECT_EQ(user.notices, QStringList{QStringLiteral("no name")});
    EXPECT_EQ(doc.focused, QStringLiteral("mname"));
    EXPECT_EQ(c.mode(), browse_mode::new_entry);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM doc")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM carbar_control")), 0);
}

TEST_F(platform_ui_browse_test, a_check_inside_the_lock_refuses_and_rolls_back) {
    add(1, 1, QStringLiteral("dup"));
    browse_controller c(doc, record_navigator(conn(), numbered_order()), user.make());
    c.open(std::nullopt);
    c.append();
    doc.name = QStringLiteral("dup");
    // The name is filled in, so chk_sanad passes and the refusal can only come from chk_inside,
    // after the save has begun its transaction.
    doc.unique_name = true;
    EXPECT_FALSE(c.save());
    EXPECT_EQ(user.notices, QStringList{QStringLiteral("taken")});
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM doc")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM carbar_control")), 0);
    // A refusal has to close the transaction as well; one left open would keep its locks and
    // swallow the next save.
    EXPECT_EQ(conn().transaction_depth(), 0);
}

TEST_F(platform_ui_browse_test, a_changed_record_keeps_its_number_and_is_replaced) {
    add(3, 1, QStringLiteral("old"));
    add(6, 1, QStringLiteral("later"));
    browse_controller c(doc, record_navigator(conn(), numbered_order()), user.make());
    c.open(QVariant(3));
    doc.name = QStringLiteral("new");
    // Record 6 has a larger number, yet 3 is kept: only new records are numbered. The count of 2
    // shows that the old row was replaced, not joined by a second one.
    ASSERT_TRUE(c.save());
    EXPECT_EQ(doc.shown.toInt(), 3);
    EXPECT_FALSE(doc.last_saved_new);
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT name FROM doc WHERE serial = 3")).toString(), QStringLiteral("new"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM doc")), 2);
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT amal FROM carbar_control")).toString(), amal_update);
    EXPECT_TRUE(user.questions.isEmpty());
}

TEST_F(platform_ui_browse_test, a_number_deleted_elsewhere_asks_before_saving_as_new) {
    add(2, 1, QStringLiteral("two"));
    add(5, 1, QStringLiteral("five"));
    // The answer no comes first and must leave nothing behind, so row 5 is put back afterwards for
    // the round that answers yes.
    for (bool yes : {false, true}) {
        browse_controller c(doc, record_navigator(conn(), numbered_order()), user.make());
        c.open(QVariant(5));
        conn().exec(QStringLiteral("DELETE FROM doc WHERE serial = 5"));  // another workstation
        // The document is not stamped here, so it is the missing row, not a changed stamp, that
        // makes the save ask.
        user.answer = yes;
        user.questions.clear();
        EXPECT_EQ(c.save(), yes);
        EXPECT_EQ(user.questions, QStringList{QStringLiteral(" سند فوق توسط كاربران ديگر حذف شده است . آيا مايليد اطلاعات روي صفحه به عنوان سند جديد ذخيره گردد ..... ادامه ")});
        if (!yes) {
            EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM carbar_control")), 0);
            EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM doc")), 1);
            conn().exec(QStringLiteral("INSERT INTO doc (serial, company, name) VALUES (5, 1, 'five')"));
        } else {
            EXPECT_EQ(doc.shown.toInt(), 3);  // the largest left is 2
            EXPECT_TRUE(doc.last_saved_new);
            EXPECT_EQ(conn().scalar(QStringLiteral("SELECT amal FROM carbar_control")).toString(), amal_insert);
        }
    }
}

// Workstation B (its own connection, or a sibling program's plain
// statement) changes or deletes the record between A's reading and A's
// save or delete: nothing of A's is written, A is told, and what A typed
// stays until A asks for the stored record.
TEST_F(platform_ui_browse_test, a_record_changed_elsewhere_since_it_was_read_is_never_overwritten) {
    // One row per case: B's statement, the kind of key, whether A saves or deletes, and the words
    // A must be told. A numbered record that is deleted and then saved is left to a test of its
    // own, because it leads to a different question.
    struct race {
        const char* name;
        const char* elsewhere;  // what B does to record 5
        bool numbered;
        bool remove;  // A deletes instead of saving
        QString told;  // the notice or the question's first line
    };
    const race races[] = {
        {"changed, then saved", "UPDATE doc SET name = 'B-edit' WHERE serial = 5", true, false, changed_save_notice},
        {"changed by a column only a sibling writes", "UPDATE doc SET company = 9 WHERE serial = 5", true, false,
         changed_save_notice},
        {"changed, then deleted", "UPDATE doc SET name = 'B-edit' WHERE serial = 5", true, true, changed_delete_notice},
        {"deleted, then deleted", "DELETE FROM doc WHERE serial = 5", true, true, gone_delete_notice},
        {"coded, changed, then saved", "UPDATE doc SET name = 'B-edit' WHERE code = 'k5'", false, false,
         changed_save_notice},
        {"coded, deleted, then saved", "DELETE FROM doc WHERE code = 'k5'", false, false, gone_save_notice},
    };
    for (const race& r : races) {
        SCOPED_TRACE(r.name);
        // Both tables are emptied so that the counts at the end of each round speak of that round
        // alone.
        conn().exec_direct(QStringLiteral("DELETE FROM doc"));
        conn().exec_direct(QStringLiteral("DELETE FROM carbar_control"));
        // The same record can be reached as serial 5 or as code k5, so numbered and coded cases
        // share their rows. The second record must come through untouched.
        add(5, 1, QStringLiteral("m3"), QStringLiteral("k5"));
        add(8, 1, QStringLiteral("later"), QStringLiteral("k8"));
        doc_form a(r.numbered);
        a.conn = &conn();
        // Has to be set before open, since the stamp is taken from what was read there.
        a.stamped = true;
        record_order o = numbered_order();
        if (!r.numbered) {
            o.key = QStringLiteral("code");
            o.code_key = true;
        }
        said told;
        told.answer = false;  // A keeps what was typed
        // A delete asks its own question first, and without a yes to it the refusal would never be
        // reached. Any later question gets the no set above.
        if (r.remove)
            told.answers = {true};  // yes to the delete's own question
        browse_controller c(a, record_navigator(conn(), o), told.make());
        c.open(r.numbered ? QVariant(5) : QVariant(QStringLiteral("k5")));
        ASSERT_EQ(a.name, QStringLiteral("m3"));
        {
            const auto b = second_connection();
            b->exec(QString::fromLatin1(r.elsewhere));
        }
        // Taken after B's change, since the point is that A alters nothing from here on. For an
        // unchanged count it reads 1 followed by the name; if B deleted the row, both readings are
        // equally empty.
        const QString stored_before =
            conn().scalar(QStringLiteral("SELECT count(*) || name FROM doc WHERE serial = 5 GROUP BY name")).toString();
        a.name = QStringLiteral("A-edit");
        EXPECT_FALSE(r.remove ? c.remove() : c.save());
        // Some refusals are plain notices and others are questions. Questions are put last, so
        // back() gives the refusal and not the question of the delete. Only the start is compared,
        // because a question may add a second line.
        const QStringList said_now = told.notices + told.questions;
        ASSERT_FALSE(said_now.isEmpty());
        EXPECT_TRUE(said_now.back().startsWith(r.told)) << said_now.back().toStdString();
        EXPECT_EQ(a.name, QStringLiteral("A-edit"));  // as typed
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT count(*) || name FROM doc WHERE serial = 5 GROUP BY name")).toString(),
                  stored_before);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM doc WHERE name = 'A-edit'")), 0);
        // B's statements begin with D for DELETE or U for UPDATE: after a delete only record 8 is
        // left, otherwise both are.
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM doc")), r.elsewhere[0] == 'D' ? 1 : 2);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM carbar_control")), 0);
    }
}

TEST_F(platform_ui_browse_test, a_record_read_again_after_the_refusal_saves_and_its_own_saves_pass) {
    add(5, 1, QStringLiteral("m3"));
    doc.stamped = true;
    browse_controller c(doc, record_navigator(conn(), numbered_order()), user.make());
    c.open(QVariant(5));
    second_connection()->exec(QStringLiteral("UPDATE doc SET name = 'B-edit' WHERE serial = 5"));
    doc.name = QStringLiteral("A-edit");
    user.answer = true;  // read the record again
    // The save fails even though the answer is yes: yes reads the record again and replaces what
    // was typed, it does not store it. The new reading also renews the stamp, so the saves below
    // can pass.
    EXPECT_FALSE(c.save());
    EXPECT_EQ(user.questions, QStringList{two_lines(changed_save_notice, reread_question)});
    EXPECT_EQ(doc.name, QStringLiteral("B-edit"));
    EXPECT_EQ(c.mode(), browse_mode::browsing);
    // Now A's save goes over what A read; and again, over A's own save.
    for (const QString& name : {QStringLiteral("A-edit"), QStringLiteral("A-again")}) {
        doc.name = name;
        ASSERT_TRUE(c.save()) << name.toStdString();
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT name FROM doc WHERE serial = 5")).toString(), name);
    }
    // A delete over A's own save passes too.
    user.answer = true;
    EXPECT_TRUE(c.remove());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM doc")), 0);
}

// A new record is stamped by the reads after its COMMIT: saved again it
// passes, and a change made elsewhere after it was stored is still seen.
TEST_F(platform_ui_browse_test, a_new_record_saved_again_passes_and_a_later_change_elsewhere_is_seen) {
    doc.stamped = true;
    browse_controller c(doc, record_navigator(conn(), numbered_order()), user.make());
    c.open(std::nullopt);
    c.append();
    doc.name = QStringLiteral("first");
    ASSERT_TRUE(c.save());
    // The record was never opened by key, so this stamp can only come from the save itself.
    ASSERT_TRUE(c.stamp().taken());
    doc.name = QStringLiteral("again");
    ASSERT_TRUE(c.save());
    second_connection()->exec(QStringLiteral("UPDATE doc SET name = 'B-edit' WHERE serial = 1"));
    user.answer = false;
    doc.name = QStringLiteral("A-edit");
    // The two saves before this one passed, so the refusal is caused by B's edit alone, and B's
    // text stays in the table.
    EXPECT_FALSE(c.save());
    EXPECT_EQ(user.questions, QStringList{two_lines(changed_save_notice, reread_question)});
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT name FROM doc WHERE serial = 1")).toString(), QStringLiteral("B-edit"));
}

TEST_F(platform_ui_browse_test, a_numbered_record_deleted_elsewhere_is_saved_again_only_as_a_new_one_when_asked) {
    add(5, 1, QStringLiteral("five"));
    add(8, 1, QStringLiteral("eight"));
    doc.stamped = true;
    // Unlike the earlier test of a deleted number, the document is stamped here. The outcome must
    // be the same: a question, and storing only on yes.
    for (bool yes : {false, true}) {
        browse_controller c(doc, record_navigator(conn(), numbered_order()), user.make());
        c.open(QVariant(5));
        second_connection()->exec(QStringLiteral("DELETE FROM doc WHERE serial = 5"));
        user.questions.clear();
        user.answer = yes;
        doc.name = QStringLiteral("A-edit");
        EXPECT_EQ(c.save(), yes);
        EXPECT_EQ(user.questions, QStringList{doc.moved_question()});
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM doc WHERE serial = 5")), 0);
        // Record 8 is the largest left, so a yes stores the text as 9. The old number 5 is not
        // taken up again.
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM doc WHERE name = 'A-edit' AND serial = 9")), yes ? 1 : 0);
        if (!yes)
            add(5, 1, QStringLiteral("five"));
    }
}

TEST_F(platform_ui_browse_test, a_database_error_rolls_everything_back_and_is_reported) {
    add(1, 1, QStringLiteral("one"));
    browse_controller c(doc, record_navigator(conn(), numbered_order()), user.make());
    c.open(QVariant(1));
    c.append();
    doc.name = QStringLiteral("broken");
    doc.fail_write = true;
    // The state after the failure must equal this one, so the user can correct the entry and save
    // again without starting over.
    const button_states before = c.buttons();
    EXPECT_FALSE(c.save());
    EXPECT_EQ(user.errors.size(), 1);
    EXPECT_TRUE(user.short_notices.isEmpty());
    // doc_form had already inserted its row when the second statement failed. A count of 1 means
    // that row was rolled back with the rest, leaving the one stored at the start.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM doc")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM carbar_control")), 0);
    EXPECT_EQ(c.mode(), browse_mode::new_entry);
    EXPECT_EQ(c.buttons(), before);
    EXPECT_EQ(conn().transaction_depth(), 0);
}

TEST_F(platform_ui_browse_test, cancel_shows_the_loaded_record_again_or_the_empty_screen) {
    add(4, 1, QStringLiteral("four"));
    browse_controller c(doc, record_navigator(conn(), numbered_order()), user.make());
    c.open(QVariant(4));
    c.append();
    doc.name = QStringLiteral("typed");
    // Cancel reads record 4 from the table again, so the typed name gives way to the stored one.
    c.cancel();
    EXPECT_EQ(doc.shown.toInt(), 4);
    EXPECT_EQ(doc.name, QStringLiteral("four"));
    EXPECT_FALSE(c.buttons().cancel);
    EXPECT_TRUE(c.buttons().next);

    doc_form fresh;
    fresh.conn = &conn();
    conn().exec(QStringLiteral("DELETE FROM doc"));
    browse_controller d(fresh, record_navigator(conn(), numbered_order()), user.make());
    d.open(std::nullopt);
    d.append();
    d.cancel();
    EXPECT_EQ(d.mode(), browse_mode::empty);
    // One from open, which found nothing, and one from cancel, which had no record to go back to.
    EXPECT_EQ(fresh.empties, 2);
}

TEST_F(platform_ui_browse_test, delete_shows_what_follows_then_the_last_then_nothing) {
    add(1, 1, QStringLiteral("a"));
    add(2, 1, QStringLiteral("b"));
    add(3, 1, QStringLiteral("c"));
    browse_controller c(doc, record_navigator(conn(), numbered_order()), user.make());
    // Starting in the middle covers the three outcomes in turn: 2 is followed by 3; after 3
    // nothing follows, so the last one left, 1, is shown; after 1 the screen is empty.
    c.open(QVariant(2));
    ASSERT_TRUE(c.remove());
    EXPECT_EQ(user.questions, QStringList{delete_question});
    EXPECT_EQ(doc.shown.toInt(), 3);
    ASSERT_TRUE(c.remove());
    EXPECT_EQ(doc.shown.toInt(), 1);
    EXPECT_EQ(user.short_notices, (QStringList{deleted_notice, deleted_notice}));
    ASSERT_TRUE(c.remove());
    EXPECT_EQ(c.mode(), browse_mode::empty);
    EXPECT_EQ(user.short_notices.size(), 2);  // no notice once nothing is left
    // The third delete gives no notice but is logged like the others.
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT count(*) FROM carbar_control WHERE amal = ?"), {amal_delete}).toInt(),
              3);
}

TEST_F(platform_ui_browse_test, delete_is_refused_by_activity_or_a_no) {
    add(1, 1, QStringLiteral("a"));
    browse_controller c(doc, record_navigator(conn(), numbered_order()), user.make());
    c.open(QVariant(1));
    doc.activity = QStringLiteral("busy");
    // Activity is checked before the question, so the user is not asked about a delete that cannot
    // happen.
    EXPECT_FALSE(c.remove());
    EXPECT_EQ(user.notices, QStringList{QStringLiteral("busy")});
    EXPECT_TRUE(user.questions.isEmpty());
    doc.activity.reset();
    user.answer = false;
    EXPECT_FALSE(c.remove());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM doc")), 1);
}

TEST_F(platform_ui_browse_test, the_position_boxes_follow_the_shown_record) {
    add(10, 1, QStringLiteral("a"));
    add(20, 1, QStringLiteral("b"));
    add(30, 1, QStringLiteral("c"));
    // Starts at a pair that no record position gives, so a hook that was never called cannot pass
    // for one that reported 0.
    std::pair<int, int> boxes{-1, -1};
    set_record_position_hook([&](int no, int count) { boxes = {no, count}; });
    browse_controller c(doc, record_navigator(conn(), numbered_order()), user.make());
    c.open(QVariant(20));
    EXPECT_EQ(boxes, std::make_pair(2, 3));
    c.last();
    EXPECT_EQ(boxes, std::make_pair(3, 3));
    conn().exec(QStringLiteral("DELETE FROM doc"));
    // The rows vanished behind the controller. Moving to the first then finds none, and the boxes
    // must go to 0 of 0 and not keep 3 of 3.
    c.first();
    EXPECT_EQ(boxes, std::make_pair(0, 0));
}

TEST_F(platform_ui_browse_test, coded_records_keep_the_typed_code) {
    doc_form coded(false);
    coded.conn = &conn();
    record_order o;
    o.table = QStringLiteral("doc");
    o.key = QStringLiteral("code");
    o.code_key = true;
    browse_controller c(coded, record_navigator(conn(), o), user.make());
    c.open(std::nullopt);
    c.append();
    // Typed after append because begin_new clears the key. A coded record gets no number; the code
    // in shown is the key it is stored under.
    coded.shown = QStringLiteral("A7");
    coded.name = QStringLiteral("x");
    ASSERT_TRUE(c.save());
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT code FROM doc")).toString(), QStringLiteral("A7"));
}

// Two workstations saving new records at the same moment: every record gets
// a number of its own.
TEST_F(platform_ui_browse_test, concurrent_saves_never_share_a_number) {
    constexpr int per_station = 15;
    std::atomic<int> failures{0};
    // Runs in a thread of its own, with its own connection, document and prompts; the fixture's
    // doc, user and conn() stay out of it. Only the counter is written by both threads, so it is
    // atomic.
    auto station = [&](int which) {
        db::connection c(settings(), QStringLiteral("station%1").arg(which));
        c.open_database(database_);
        doc_form d;
        d.conn = &c;
        said quiet;
        prompts p = quiet.make();
        browse_controller ctl(d, record_navigator(c, numbered_order()), p);
        ctl.open(std::nullopt);
        for (int i = 0; i < per_station; ++i) {
            ctl.append();
            d.name = QStringLiteral("s%1-%2").arg(which).arg(i);
            // Counted rather than asserted, so the loop goes on and the main thread judges after
            // both joins. A save that also reports an error counts twice, which does no harm as
            // the total must be 0.
            if (!ctl.save())
                ++failures;
        }
        failures += quiet.errors.size();
    };
    std::thread a(station, 1), b(station, 2);
    a.join();
    b.join();
    EXPECT_EQ(failures.load(), 0);
    db::row_set rows = conn().query(QStringLiteral("SELECT serial FROM doc"));
    std::set<int> numbers;
    for (rows.move_first(); !rows.eof(); rows.move_next())
        numbers.insert(rows.field(0).toInt());
    EXPECT_EQ(rows.record_count(), 2 * per_station);
    EXPECT_EQ(static_cast<int>(numbers.size()), 2 * per_station);
    // Thirty rows with thirty different numbers and a largest of 30: numbered from 1, this leaves
    // neither duplicates nor gaps.
    EXPECT_EQ(*numbers.rbegin(), 2 * per_station);
}

TEST(platform_ui_browse_buttons, names_tips_and_states_reach_the_buttons) {
    QWidget form;
    // The buttons are made as children of the form, which deletes them; record_buttons is only the
    // set of pointers to them.
    record_buttons b = record_buttons::make(&form);
    EXPECT_EQ(b.m_first->objectName(), QStringLiteral("m_first"));
    EXPECT_EQ(b.m_delete->toolTip(), delete_tip);
    b.apply(button_states{false, false, false, false, true, false, false, false});
    EXPECT_TRUE(b.m_append->isEnabled());
    for (QPushButton* off : {b.m_first, b.m_pre, b.m_next, b.m_last, b.m_update, b.m_cancel, b.m_delete})
        EXPECT_FALSE(off->isEnabled()) << off->objectName().toStdString();
}


// A form whose buttons stand on a page inside its child window: the rights
// hold at the opening, through every change of state and at each return to
// the child window, whatever a step of the form enabled meanwhile.
TEST_F(platform_ui_browse_test, rights_hold_at_every_state_and_every_activation_of_the_child_window) {
    add(1, 1, QStringLiteral("a"));
    add(2, 1, QStringLiteral("b"));
    QMdiArea area;
    area.resize(800, 600);
    // Handed to the area below, which then owns it together with the page and the buttons; hence
    // no delete here.
    auto* window = new QWidget;
    auto* page = new QWidget(window);
    new QVBoxLayout(window);
    window->layout()->addWidget(page);
    record_buttons b = record_buttons::make(page, new QHBoxLayout(page));
    browse_controller c(doc, record_navigator(conn(), numbered_order()), user.make());
    record_rights rights{false, true};
    int also = 0;
    // Bound before the window is put into the area, so the child window does not exist yet at this
    // point. The rights come through a function that reads the local variable, so a later change
    // to it is seen without binding again.
    b.hold_to_rights(page, c, [&] { return rights; }, [&](const record_rights&) { ++also; });
    QMdiSubWindow* mine = area.addSubWindow(window);
    QMdiSubWindow* other = area.addSubWindow(new QWidget);
    area.show();
    // Activation events need a window that is really on screen, so the test stops here if it never
    // appears.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    area.setActiveSubWindow(mine);
    c.open(QVariant(1));
    // The right to change covers New, save and cancel, the right to remove covers delete, and
    // walking needs neither. The same check is repeated after each kind of event.
    auto withheld = [&] {
        for (QPushButton* off : {b.m_append, b.m_update, b.m_cancel})
            EXPECT_FALSE(off->isEnabled()) << off->objectName().toStdString();
        EXPECT_TRUE(b.m_delete->isEnabled());
        EXPECT_TRUE(b.m_next->isEnabled());
    };
    withheld();
    // A move applies a new state to the buttons, which would switch New and save on again if the
    // rights were not laid over it.
    c.next();
    withheld();
    // A step of the form enables New; the next activation takes it back.
    b.m_append->setEnabled(true);
    area.setActiveSubWindow(other);
    area.setActiveSubWindow(mine);
    // Lets pending events be delivered before the buttons are looked at.
    QApplication::processEvents();
    withheld();
    EXPECT_GT(also, 0);
    // A right granted meanwhile is given at the next activation.
    rights.change = true;
    area.setActiveSubWindow(other);
    area.setActiveSubWindow(mine);
    QApplication::processEvents();
    EXPECT_TRUE(b.m_append->isEnabled());
}

}  // namespace
