/*
 * Exercises the list editor window from loading through editing to saving, against the stored
 * rows. A test usually inserts rows, opens a window with open_list or show_form, fills its grid
 * and saves, then compares the table, the notices and the window itself. Windows save over the
 * program's shared connection, while the tests read and write through conn(), which can therefore
 * act as a second workstation and outlives a killed shared connection. A saved window is deleted
 * later through the event loop, so tests flush deferred deletes before they open the same list
 * again.
 */
#include "support/error_log.h"
#include "base_data_fixture.h"

#include "base_data/list_logic.h"
#include "base_data/list_routines.h"
#include "base_data/list_texts.h"
#include "base_data/list_windows.h"
#include "platform/ui/browse/browse_controller.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <memory>
#include <string>

using namespace base_data;

namespace {

// The notices of a session lost and opened again, where the shared
// connection is.
QString renewed_notice(bool rolled_back) {
    // The notice names the server, so its label is taken from the shared connection's settings and
    // not written out here.
    const QString where = db::server_label(db::shared().settings());
    return rolled_back ? db::session_renewed_rolled_back_notice(where) : db::session_renewed_notice(where);
}

using base_data_list_editor = base_data_db_test;

// Gives each row as name|code. Lists without codes leave the part after the bar empty, as in "y|".
QStringList grid_names(list_editor* e) {
    QStringList names;
    for (const list_row& r : e->grid_rows())
        names << r.name + QLatin1Char('|') + r.code;
    return names;
}

// Saving replaces the rows of list 9 in company 1. The same list in company 2 and list 10 in
// company 1 act as controls and must keep their rows.
TEST_F(base_data_list_editor, city_list_stores_the_named_rows_and_leaves_other_lists_alone) {
    add_entry(9, 1, QStringLiteral("قديم"), QStringLiteral("0"), QStringLiteral("77"));
    add_entry(9, 2, QStringLiteral("other company"), QStringLiteral("0"), QStringLiteral("5"));
    add_entry(10, 1, QStringLiteral("other list"), QStringLiteral("0"), QStringLiteral("5"));

    // A QPointer turns null when the window is destroyed, which is how the test sees below that
    // saving closed it.
    QPointer<list_editor> editor = open_list(QStringLiteral("list_city_file"));
    ASSERT_TRUE(editor);
    EXPECT_EQ(grid_names(editor), QStringList{QStringLiteral("قديم|77")});
    fill(editor, {{QStringLiteral("A"), QStringLiteral("1")}, {QString(), QString()},
                  {QStringLiteral("B"), QStringLiteral("2")}});
    editor->Command1->click();

    // The row without a name is skipped but still uses up its position: A is stored with radif 0
    // and B with 2.
    EXPECT_EQ(stored(9, 1), (QStringList{QStringLiteral("A|0|1"), QStringLiteral("B|2|2")}));
    EXPECT_EQ(stored(9, 2), QStringList{QStringLiteral("other company|0|5")});
    EXPECT_EQ(stored(10, 1), QStringList{QStringLiteral("other list|0|5")});
    EXPECT_TRUE(notices.isEmpty());
    // The window is released by a deferred delete, which a plain test body never processes;
    // without this the pointer would still be set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(editor);
    EXPECT_EQ(startup::loaded_form(QStringLiteral("list_city_file")), nullptr);
}

// Codes compare as text, so "10" comes before "9". The two rows with code 10 are then ordered by
// name, a before b, and trailing blanks are gone from both columns.
TEST_F(base_data_list_editor, numbered_lists_load_sorted_by_code_as_text_then_name) {
    add_entry(9, 1, QStringLiteral("c"), QStringLiteral("0"), QStringLiteral("9"));
    add_entry(9, 1, QStringLiteral("b "), QStringLiteral("1"), QStringLiteral("10 "));
    add_entry(9, 1, QStringLiteral("a"), QStringLiteral("2"), QStringLiteral("10"));
    // The list without codes sorts by name and ignores radif: z is stored at 0 and y at 1, yet y
    // is shown first.
    add_entry(5, 1, QStringLiteral("z"), QStringLiteral("0"));
    add_entry(5, 1, QStringLiteral("y"), QStringLiteral("1"));
    EXPECT_EQ(grid_names(open_list(QStringLiteral("list_city_file"))),
              (QStringList{QStringLiteral("a|10"), QStringLiteral("b|10"), QStringLiteral("c|9")}));
    EXPECT_EQ(grid_names(open_list(QStringLiteral("list_onvan_file"))),
              (QStringList{QStringLiteral("y|"), QStringLiteral("z|")}));
}

// Sorted by name, the third stage would come first, so the expected order can come only from the
// stored positions.
TEST_F(base_data_list_editor, stages_keep_the_order_they_were_saved_in) {
    list_editor* editor = open_list(QStringLiteral("list_tolid_period"));
    fill(editor, {{QStringLiteral("برش")}, {QStringLiteral("دوخت")}, {QStringLiteral("اتو")}});
    ASSERT_TRUE(editor->save());
    // Lets the closed window go, so that the next open_list builds a new one and reads from the
    // database.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(grid_names(open_list(QStringLiteral("list_tolid_period"))),
              (QStringList{QStringLiteral("برش|"), QStringLiteral("دوخت|"), QStringLiteral("اتو|")}));
}

// One case repeats a name, the other repeats a code under two different names. Each must be
// refused before anything is written, so the row inserted beforehand is still the whole list.
TEST_F(base_data_list_editor, repeats_are_refused_with_their_notice_and_nothing_changes) {
    struct refusal_case {
        const char* form;
        int code;
        std::vector<QStringList> rows;
        QString notice;
    };
    const refusal_case cases[] = {
        {"list_onvan_file", 5, {{QStringLiteral("x")}, {QStringLiteral("x")}}, plain_duplicate_name_text},
        {"list_city_file", 9, {{QStringLiteral("x"), QStringLiteral("1")}, {QStringLiteral("y"), QStringLiteral("1")}},
         numbered_duplicate_code_text},
    };
    for (const refusal_case& c : cases) {
        notices.clear();
        // Inserted before the window opens, so the window has read it and the refusal concerns the
        // repeat alone.
        add_entry(c.code, 1, QStringLiteral("kept"), QStringLiteral("0"));
        list_editor* editor = open_list(QString::fromLatin1(c.form));
        fill(editor, c.rows);
        EXPECT_FALSE(editor->save()) << c.form;
        EXPECT_EQ(notices, QStringList{c.notice}) << c.form;
        EXPECT_EQ(stored(c.code, 1), QStringList{QStringLiteral("kept|0|")}) << c.form;
        // Still open, with the user's rows.
        EXPECT_EQ(startup::loaded_form(QString::fromLatin1(c.form)), editor);
        EXPECT_EQ(editor->grid_rows().size(), c.rows.size());
    }
}

// Names are compared with case, so Manager and manager are no repeat. The apostrophe must reach
// the table unchanged.
TEST_F(base_data_list_editor, names_differing_in_case_and_an_apostrophe_are_saved_as_typed) {
    list_editor* editor = open_list(QStringLiteral("list_onvan_file"));
    fill(editor, {{QStringLiteral("Manager")}, {QStringLiteral("manager")}, {QStringLiteral("O'Neil's")}});
    ASSERT_TRUE(editor->save());
    // Ordered by character code, capitals before small letters, which puts manager last although
    // it was typed second and has radif 1.
    EXPECT_EQ(stored(5, 1), (QStringList{QStringLiteral("Manager|0|"), QStringLiteral("O'Neil's|2|"),
                                         QStringLiteral("manager|1|")}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(grid_names(open_list(QStringLiteral("list_onvan_file"))),
              (QStringList{QStringLiteral("Manager|"), QStringLiteral("O'Neil's|"), QStringLiteral("manager|")}));
}

// Saving no rows is a valid save that deletes the list. Company 3 has the same list number, and
// its row must remain.
TEST_F(base_data_list_editor, an_empty_grid_empties_only_its_own_list) {
    add_entry(8, 1, QStringLiteral("a"), QStringLiteral("0"));
    add_entry(8, 3, QStringLiteral("b"), QStringLiteral("0"));
    list_editor* editor = open_list(QStringLiteral("list_artabat_file"));
    editor->ssdbgrid1->clear_rows();
    ASSERT_TRUE(editor->save());
    EXPECT_TRUE(stored(8, 1).isEmpty());
    EXPECT_EQ(stored(8, 3), QStringList{QStringLiteral("b|0|")});
}

TEST_F(base_data_list_editor, a_failing_save_keeps_the_stored_list_reports_and_stays_open) {
    // The sewing machines: a fee of 1e10 is eleven digits, more than the column holds.
    add_entry(88, 1, QStringLiteral("old"), QStringLiteral("0"), QStringLiteral("5"));
    QPointer<list_editor> kept;
    // This window is modal, so show_form does not return until the runner has finished with it.
    // Filling, saving and checking therefore happen inside the callback, while the window is open.
    on_modal_list = [&](QWidget* form) {
        auto* editor = dynamic_cast<list_editor*>(form);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->objectName(), QStringLiteral("list_machine_dokht"));
        EXPECT_EQ(grid_names(editor), QStringList{QStringLiteral("old|5")});
        fill(editor, {{QStringLiteral(" چرخ "), QStringLiteral("12.50")}, {QStringLiteral("اورلوک"), QStringLiteral("1e10")}});
        EXPECT_FALSE(editor->save());
        EXPECT_TRUE(editor->isVisible());
        // The grid shows the fees as numbers, 12.50 as 12.5 and 1e10 written out in full, while
        // the blanks around the name stay. The failed save leaves both rows in place.
        EXPECT_EQ(grid_names(editor),
                  (QStringList{QStringLiteral(" چرخ |12.5"), QStringLiteral("اورلوک|10000000000")}));
        kept = editor;
    };
    startup::show_form(QStringLiteral("list_machine_dokht"));
    EXPECT_TRUE(kept.isNull() || !kept->isVisible());
    // The old row is still there, and the first new row, whose fee would fit, was not kept: the
    // save succeeds or fails as a whole.
    EXPECT_EQ(stored(88, 1), QStringList{QStringLiteral("old|0|5")});
    EXPECT_TRUE(QFile::exists(startup::error_file_path()));
    ASSERT_EQ(notices.size(), 1);
    // The fee goes into a text column of ten characters: the notice names it
    // and its limit, alike on both back ends.
    EXPECT_EQ(notices[0], QStringLiteral(" مقدار ستون number از اندازه مجاز بيشتر است ..... حداكثر 10 كاراكتر "))
        << notices[0].toStdString();
}

// The connection dies in the middle of the save: on PostgreSQL the server
// process ends itself while the rows are written (after the old list was
// deleted), on the embedded database the handle is closed before the save.
TEST_F(base_data_list_editor, a_connection_lost_during_the_save_writes_nothing_and_the_next_save_works) {
    // This row must survive: the save deletes the old list before it writes the new one, and a
    // lost connection must undo that deletion.
    add_entry(9, 1, QStringLiteral("قديم"), QStringLiteral("0"), QStringLiteral("77"));
    QPointer<list_editor> editor = open_list(QStringLiteral("list_city_file"));
    ASSERT_TRUE(editor);
    fill(editor, {{QStringLiteral("A"), QStringLiteral("1")}, {QStringLiteral("قطع"), QStringLiteral("2")}});
    if (conn().kind() == db::backend::postgres) {
        // The function ends the server process that runs it, which is the one serving the save.
        conn().exec_direct(QStringLiteral(
            "CREATE FUNCTION end_session() RETURNS trigger LANGUAGE plpgsql AS "
            "$$ BEGIN PERFORM pg_terminate_backend(pg_backend_pid()); RETURN NEW; END $$"));
        // The condition limits the trigger to one name, so the later save of A and B passes
        // although the trigger is still in place.
        conn().exec_direct(QStringLiteral("CREATE TRIGGER end_session BEFORE INSERT ON list_group FOR EACH ROW "
                                          "WHEN (NEW.explain = 'قطع') EXECUTE FUNCTION end_session()"));
    } else {
        test_support::kill_connection(db::shared());
    }
    editor->Command1->click();
    // A save that failed must not close the window. The pointer is checked before it is used,
    // since a closed window could be gone.
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->isVisible());
    ASSERT_EQ(notices.size(), 1);
    // Lost inside the save's transaction it is reported rolled back (the
    // embedded handle was gone before the transaction began); the server's
    // own text stays out of the notice, in Error.txt.
    if (conn().kind() == db::backend::postgres)
        EXPECT_EQ(notices[0], renewed_notice(true));
    else
        EXPECT_TRUE(notices[0] == renewed_notice(true) || notices[0] == renewed_notice(false)) << notices[0].toStdString();
    EXPECT_FALSE(test_support::error_log_text().isEmpty());
    // The window keeps what was typed, for the save to be done again.
    EXPECT_EQ(grid_names(editor), (QStringList{QStringLiteral("A|1"), QStringLiteral("قطع|2")}));
    // Read through conn(), which was not cut off, so this shows what is really stored and not what
    // the window believes.
    EXPECT_EQ(stored(9, 1), QStringList{QStringLiteral("قديم|0|77")});

    // The same window saves again without being reopened, so the shared connection must have been
    // renewed after the loss. The second name is changed to one the trigger ignores.
    fill(editor, {{QStringLiteral("A"), QStringLiteral("1")}, {QStringLiteral("B"), QStringLiteral("2")}});
    editor->Command1->click();
    EXPECT_EQ(stored(9, 1), (QStringList{QStringLiteral("A|0|1"), QStringLiteral("B|1|2")}));
    // Still the single notice of the first attempt; the repeated save adds none.
    EXPECT_EQ(notices.size(), 1);
}

// Here the loss is met while reading, outside a transaction, so the notice is the one without the
// rollback.
TEST_F(base_data_list_editor, a_connection_lost_before_the_list_loads_is_reported_and_the_next_open_loads_it) {
    add_entry(9, 1, QStringLiteral("قديم"), QStringLiteral("0"), QStringLiteral("77"));
    test_support::kill_connection(db::shared());
    QPointer<list_editor> editor = open_list(QStringLiteral("list_city_file"));
    ASSERT_EQ(notices.size(), 1);
    // The sentence alone; the number and the server's text are in Error.txt.
    EXPECT_EQ(notices[0], renewed_notice(false));
    ASSERT_TRUE(QFile::exists(startup::error_file_path()));
    const QString logged = test_support::error_log_text();
    // The log's first line must be the error number alone, made of digits and capital letters; the
    // third line, index 2 after the split, must hold some text.
    EXPECT_TRUE(logged.section(QStringLiteral("\r\n"), 0, 0).contains(QRegularExpression(QStringLiteral("^[0-9A-Z]+$"))))
        << logged.toStdString();
    EXPECT_GT(logged.split(QStringLiteral("\r\n")).value(2).trimmed().size(), 0) << logged.toStdString();
    // Either outcome is accepted, a window left open or none. An open one must be empty and is
    // unloaded, because otherwise the next open could bring it back without reading the list.
    if (editor) {
        EXPECT_TRUE(grid_names(editor).isEmpty());
        startup::unload_form(editor);
    }
    editor = open_list(QStringLiteral("list_city_file"));
    ASSERT_TRUE(editor);
    EXPECT_EQ(grid_names(editor), QStringList{QStringLiteral("قديم|77")});
    EXPECT_EQ(notices.size(), 1);
}

// "1,500" is stored as 1500 and an empty fee as 0. The nameless row is dropped in spite of its
// fee, and the repeated name is accepted, unlike in the city list.
TEST_F(base_data_list_editor, sewing_machines_store_fees_as_numbers_and_allow_repeats) {
    add_entry(85, 1, QStringLiteral("colour"), QStringLiteral("0"));
    on_modal_list = [&](QWidget* form) {
        auto* editor = dynamic_cast<list_editor*>(form);
        ASSERT_NE(editor, nullptr);
        fill(editor, {{QStringLiteral("چرخ"), QStringLiteral("1,500")},
                      {QString(), QStringLiteral("7,7")},
                      {QStringLiteral("چرخ"), QString()}});
        EXPECT_TRUE(editor->save());
    };
    startup::show_form(QStringLiteral("list_machine_dokht"));
    // Both rows have radif 0, so this window does not number its rows. That leaves the number
    // column to decide the order, and as text "0" precedes "1500".
    EXPECT_EQ(stored(88, 1), (QStringList{QStringLiteral("چرخ|0|0"), QStringLiteral("چرخ|0|1500")}));
    // List 85 lies in the same table and must not be touched by a save of list 88.
    EXPECT_EQ(stored(85, 1), QStringList{QStringLiteral("colour|0|")});
}

// Compares two ways of ordering. The sewing lines come back as they were typed, repeats included;
// the letter subjects come back sorted by name.
TEST_F(base_data_list_editor, sewing_lines_keep_their_order_and_letter_subjects_sort_by_text) {
    on_modal_list = [&](QWidget* form) {
        auto* editor = dynamic_cast<list_editor*>(form);
        ASSERT_NE(editor, nullptr);
        fill(editor, {{QStringLiteral("B")}, {QString()}, {QStringLiteral("A")}, {QStringLiteral("A")}});
        EXPECT_TRUE(editor->save());
    };
    startup::show_form(QStringLiteral("list_dokht"));
    const db::row_set lines = list_desc_sp(conn(), 10, 1);
    QStringList saved;
    for (const QVariantList& r : lines.rows())
        saved << r.value(0).toString() + QLatin1Char('|') + r.value(1).toString();
    // The nameless second row leaves a gap, so the positions are 0, 2 and 3. They still rise in
    // the typed order, which is all the reload needs.
    EXPECT_EQ(saved, (QStringList{QStringLiteral("B|0"), QStringLiteral("A|2"), QStringLiteral("A|3")}));
    // Replaces the callback before the window is shown again, so this opening only reads and does
    // not save a second time.
    on_modal_list = [&](QWidget* form) {
        EXPECT_EQ(grid_names(dynamic_cast<list_editor*>(form)),
                  (QStringList{QStringLiteral("B|"), QStringLiteral("A|"), QStringLiteral("A|")}));
    };
    startup::show_form(QStringLiteral("list_dokht"));

    list_editor* subjects = open_list(QStringLiteral("list_mozoh_nameh"));
    EXPECT_FALSE(subjects->ssdbgrid1->allow_delete());
    fill(subjects, {{QStringLiteral("ب")}, {QStringLiteral("الف")}});
    ASSERT_TRUE(subjects->save());
    // This window confirms a successful save with a notice, whereas the city list saves silently.
    EXPECT_EQ(notices, QStringList{saved_text});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(grid_names(open_list(QStringLiteral("list_mozoh_nameh"))),
              (QStringList{QStringLiteral("الف|"), QStringLiteral("ب|")}));
    // The sewing lines take no part in list_group.
    EXPECT_TRUE(stored(10, 1).isEmpty());
}

// Walks the design table itself, so a window added there without being registered under its kind
// fails here. The tree window is not part of that table and is checked separately.
TEST_F(base_data_list_editor, every_window_is_registered_with_its_kind) {
    for (const list_design& s : list_windows())
        EXPECT_EQ(startup::kind_of(s.form), s.kind) << s.form.toStdString();
    EXPECT_EQ(startup::kind_of(QStringLiteral("file_base")), startup::form_kind::child);
}


// A list whose design reads a right: without it the rows are only shown and
// Save is off, at the opening and again at each activation.
TEST_F(base_data_list_editor, a_list_held_to_a_right_is_only_shown_without_it) {
    add_entry(9, 1, QStringLiteral("قديم"), QStringLiteral("0"), QStringLiteral("77"));
    // A copy of the design, so the right added below does not leak into the shared table that
    // other tests read.
    list_design design = *find_list_window(QStringLiteral("list_city_file"));
    bool may = false;
    // Captures by reference: changing may later changes the answer the open window gets the next
    // time it asks.
    design.may_update = [&] { return may; };
    auto* editor = new list_editor(design, conn());
    QMdiSubWindow* sub = area->addSubWindow(editor);
    // A second window is needed so that activation can move away from the list and come back.
    QMdiSubWindow* other = area->addSubWindow(new QWidget);
    sub->show();
    other->show();
    area->setActiveSubWindow(sub);
    // Activation is partly delivered through events, so they are processed before the state is
    // checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(editor->Command1->isEnabled());
    EXPECT_FALSE(editor->ssdbgrid1->allow_add());
    EXPECT_EQ(editor->ssdbgrid1->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(grid_names(editor), QStringList{QStringLiteral("قديم|77")});
    may = true;
    // Changing the right alone does nothing to the window; leaving it and activating it again
    // makes it ask once more and unlock.
    area->setActiveSubWindow(other);
    area->setActiveSubWindow(sub);
    QCoreApplication::processEvents();
    EXPECT_TRUE(editor->Command1->isEnabled());
    EXPECT_TRUE(editor->ssdbgrid1->allow_add());
    EXPECT_NE(editor->ssdbgrid1->editTriggers(), QAbstractItemView::NoEditTriggers);
    sub->close();
    other->close();
}

// Two workstations on one list, of each of the kit's tables: a save over a
// list changed since the window read it is refused with nothing written,
// the grid keeps what was typed, and once read again the window saves.
TEST_F(base_data_list_editor, a_save_over_a_list_changed_elsewhere_is_refused_until_read_again) {
    // The tables are listed by window so that the same steps run against list_group and list_desc.
    struct list_case {
        const char* form;
        const char* table;
        int code;
        const char* hidden_update;  // a column the window does not show
    };
    const list_case lists[] = {
        {"list_city_file", "list_group", 9, "UPDATE list_group SET radif = '7' WHERE code = ?"},
        {"list_mozoh_nameh", "list_desc", 2, "UPDATE list_desc SET radif = 7 WHERE code = ?"},
    };
    // The ways the stored list changes behind the window's back: a save from another window, an
    // update of a column not shown, and a deletion. With two tables this makes six runs.
    enum change { its_window, plain_update, deleted };
    for (const list_case& l : lists)
        for (change c : {its_window, plain_update, deleted}) {
            // Adds the window and the kind of change to each failure message, as the six runs
            // share the same checks.
            SCOPED_TRACE(std::string(l.form) + " change " + std::to_string(int(c)));
            const QString table = QString::fromLatin1(l.table);
            // explain|radif of the list as stored, in a fixed order.
            const auto stored_list = [&] {
                // Sorting is done here and not in SQL, so the order does not depend on the back
                // end's collation.
                QStringList lines;
                for (const QVariantList& r : conn()
                                                 .query(QStringLiteral("SELECT explain, radif FROM ") + table +
                                                            QStringLiteral(" WHERE code = ? AND company = 1"),
                                                        {l.code})
                                                 .rows())
                    lines << r.value(0).toString() + QLatin1Char('|') + r.value(1).toString();
                lines.sort();
                return lines;
            };
            // Each run starts from exactly one row, so nothing stored by the run before can count
            // as a change.
            conn().exec(QStringLiteral("DELETE FROM ") + table);
            conn().exec(QStringLiteral("INSERT INTO ") + table +
                            QStringLiteral(" (code, company, radif, explain) VALUES (?, 1, 0, ?)"),
                        {l.code, QStringLiteral("اول")});
            notices.clear();
            questions.clear();
            QPointer<list_editor> editor = open_list(QString::fromLatin1(l.form));
            ASSERT_TRUE(editor);
            ASSERT_EQ(editor->grid_rows().size(), 1u);

            QString notice = browse::changed_save_notice;
            switch (c) {
            case its_window: {
                // The other workstation's own window of the list, on its connection.
                auto other = std::make_unique<list_editor>(*find_list_window(QString::fromLatin1(l.form)), conn());
                fill(other.get(), {{QStringLiteral("از ب"), QStringLiteral("1")}});
                ASSERT_TRUE(other->save());
                break;
            }
            case plain_update:
                // Only radif changes, so the names and codes on screen still match the table.
                // Comparing just the visible columns would miss this change.
                conn().exec(QString::fromLatin1(l.hidden_update), {l.code});
                break;
            case deleted:
                conn().exec(QStringLiteral("DELETE FROM ") + table);
                // A list that has vanished is announced with its own notice; the question after it
                // is the same.
                notice = browse::gone_save_notice;
                break;
            }
            // Taken after the other side's change and before the save, so it is the state that
            // both refused saves must leave untouched.
            const QStringList changed = stored_list();
            const QString question = startup::with_line_breaks(browse::two_lines(notice, browse::reread_question));

            fill(editor, {{QStringLiteral("از الف"), QStringLiteral("2")}});
            // Answering no refuses the save and keeps the typed row in the grid, so the user's
            // work is not lost.
            answers = {false};
            EXPECT_FALSE(editor->save());
            EXPECT_EQ(questions, QStringList{question});
            EXPECT_EQ(stored_list(), changed);
            ASSERT_TRUE(editor);
            EXPECT_EQ(startup::loaded_form(QString::fromLatin1(l.form)), editor);
            ASSERT_EQ(editor->grid_rows().size(), 1u);
            EXPECT_EQ(editor->grid_rows()[0].name, QStringLiteral("از الف"));

            // Read again on the user's word: the list as the other left it
            // shows, and the window's saves go through over it; the stamp
            // it wrote is its own, so a second save passes as well.
            questions.clear();
            answers = {true};
            // Answering yes still returns false: it only reads the list again, and the typed row
            // gives way to what is stored. After a deletion the grid is then empty, with 0 rows.
            EXPECT_FALSE(editor->save());
            EXPECT_EQ(questions, QStringList{question});
            EXPECT_EQ(stored_list(), changed);
            EXPECT_EQ(editor->grid_rows().size(), std::size_t(changed.size()));
            questions.clear();
            fill(editor, {{QStringLiteral("سوم"), QStringLiteral("3")}});
            EXPECT_TRUE(editor->save());
            // The window still exists after the first save, because its deletion waits for the
            // event loop, so it can save once more. A stamp left from the reading would make this
            // second save ask the question.
            EXPECT_TRUE(editor->save());
            EXPECT_TRUE(questions.isEmpty());
            EXPECT_EQ(stored_list(), QStringList{QStringLiteral("سوم|0")});
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // The next run opens the same form, so a window that is still alive is unloaded here.
            if (editor)
                startup::unload_form(editor);
        }
}

}  // namespace
