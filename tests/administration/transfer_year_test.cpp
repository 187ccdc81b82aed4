/*
 * Runs the transfer of base data to another year or another company, mostly through the forms and
 * once through tr::run directly, and then reads the databases back. The usual path is to open a
 * form, pick the target, put label and table rows into SSDBGrid1 and call press_ok. What the user
 * was told is then checked in ask_ and big_, and what was written through parts() and log_rows().
 * ask_ gathers messages across presses, so a test that presses again and checks a whole list
 * empties it first or reads it before. The outcomes differ in reach: a failed group is undone
 * alone, while a cancelled or locked-out run leaves the whole target as it was.
 */
#include "transfer_fixture.h"

namespace {

TEST_F(transfer_fixture, year_form_lists_the_year_databases_and_refuses_before_writing) {
    auto form = open<new_year>();
    // The test server may hold other tests' years as well: these two are
    // listed, the later first.
    QStringList years;
    for (int i = 0; i < form->mnew_year->count(); ++i)
        if (form->mnew_year->itemText(i).toInt() == year_ || form->mnew_year->itemText(i).toInt() == year_ + 1)
            years << form->mnew_year->itemText(i);
    EXPECT_EQ(years, (QStringList{QString::number(year_ + 1), QString::number(year_)}));

    struct refusal {
        QString year;
        bool rows;
        QString notice;
    };
    // The first two cases put a valid row in the grid, so the year alone can cause the refusal.
    // The third turns this round: the year is good and the grid is empty.
    const refusal cases[] = {
        {{}, true, no_year_notice},
        {QString::number(year_), true, current_year_notice},
        {QString::number(year_ + 1), false, nothing_chosen_notice},
    };
    for (const refusal& c : cases) {
        ask_.clear();
        // The form is shared by all cases, so a row from the case before would otherwise still be
        // there and the empty-grid case could not arise.
        form->SSDBGrid1->clear_rows();
        if (c.rows)
            form->SSDBGrid1->append_row({part_label, QStringLiteral("stock_part")});
        form->mnew_year->setCurrentIndex(form->mnew_year->findText(c.year));
        form->press_ok();
        // The whole list is compared, so a second notice after the right one fails the case too.
        EXPECT_EQ(ask_.notices, QStringList{c.notice}) << c.year.toStdString();
        EXPECT_TRUE(ask_.questions.isEmpty());
    }
    // A no to either question writes nothing.
    form->SSDBGrid1->append_row({part_label, QStringLiteral("stock_part")});
    // The year chosen by the last case is still selected, so the row just added makes the input
    // valid and the questions are reached.
    for (const std::deque<bool>& answers : {std::deque<bool>{false}, std::deque<bool>{true, false}}) {
        ask_.clear();
        ask_.answers = answers;
        form->press_ok();
        // There is one answer for each question expected: {false} must stop after the first
        // question, {true, false} after the second.
        EXPECT_EQ(ask_.questions.size(), static_cast<qsizetype>(answers.size()));
        EXPECT_EQ(log_rows(transfer_log_amal), 0);
        EXPECT_TRUE(parts(*other_year(), 1).isEmpty());
    }
}

TEST_F(transfer_fixture, year_transfer_copies_the_active_company_or_every_company_with_counters_at_zero) {
    {
        // Both companies get a row the source does not have. In the first run "stale" must go
        // because company 1 is replaced, and "kept" must stay because company 2 is not part of
        // that run.
        auto target = other_year();
        add_part(*target, 1, QStringLiteral("stale"), QStringLiteral("1"), 1);
        add_part(*target, 2, QStringLiteral("kept"), QStringLiteral("1"), 1);
    }
    auto form = open<new_year>();
    form->mnew_year->setCurrentIndex(form->mnew_year->findText(QString::number(year_ + 1)));
    form->SSDBGrid1->append_row({part_label, QStringLiteral("stock_part")});
    form->press_ok();
    EXPECT_EQ(ask_.short_notices, QStringList{tr::done_notice});
    {
        auto target = other_year();
        // A row reads as the part number followed by four values. Source p1 is "5 1200 1200 50"
        // and arrives as "0 0 0 50": the first three are reset and the fourth is carried over.
        EXPECT_EQ(parts(*target, 1), (QStringList{QStringLiteral("p1 0 0 0 50"), QStringLiteral("p2 0 0 0 50")}));
        EXPECT_EQ(parts(*target, 2), QStringList{QStringLiteral("kept 1 1 1 50")});
    }
    // The reset applies to the copy; the active year's own rows must keep their figures.
    EXPECT_EQ(parts(db::shared(), 1), (QStringList{QStringLiteral("p1 5 1200 1200 50"), QStringLiteral("p2 7 1200 1200 50")}));
    // Read before the second press, while one run has gone through, so the row found is the one
    // that run logged.
    EXPECT_EQ(db::shared()
                  .scalar(QStringLiteral("SELECT attach FROM carbar_control WHERE amal = ?"), {transfer_log_amal})
                  .toString(),
              QStringLiteral(" انتقال اطلاعات كد شركت و سال فعال از 1 - %1 به كد شركت و سال 1 - %2")
                  .arg(year_)
                  .arg(year_ + 1));

    // The same form is pressed again with its year and grid row still in place. Now company 2
    // loses "kept" and takes its own q rows, and company 3 is filled as well.
    form->mall_company->setChecked(true);
    form->press_ok();
    auto target = other_year();
    EXPECT_EQ(parts(*target, 2), (QStringList{QStringLiteral("q1 0 0 0 50"), QStringLiteral("q2 0 0 0 50"),
                                              QStringLiteral("q3 0 0 0 50")}));
    EXPECT_EQ(parts(*target, 3), QStringList{QStringLiteral("r1 0 0 0 50")});
}

// A second workstation's transfer into the same year, or a save of a table
// the transfer copies, holds the target: the run waits briefly, is told the
// data is in use, writes nothing and logs nothing; once the other is done,
// the same run goes through.
TEST_F(transfer_fixture, a_year_transfer_while_another_workstation_holds_its_target_is_told_in_use) {
    {
        auto target = other_year();
        add_part(*target, 1, QStringLiteral("stale"), QStringLiteral("1"), 1);
    }
    auto form = open<new_year>();
    form->mnew_year->setCurrentIndex(form->mnew_year->findText(QString::number(year_ + 1)));
    form->SSDBGrid1->append_row({part_label, QStringLiteral("stock_part")});
    // Each lock is held in its own pass, so either one must be enough to keep the run out.
    const qint64 holders[] = {tr::transfer_lock_key(), browse::numbering_lock_key(QStringLiteral("stock_part"))};
    for (const qint64 key : holders) {
        SCOPED_TRACE(key);
        ask_.clear();
        auto other = other_year();
        // The lock is taken on a separate connection, as another workstation would have it, and is
        // held for the whole of press_ok.
        db::transaction holding(*other, db::transaction::write_lock, key);
        form->press_ok();
        // Released before the checks, so the next pass meets its own key alone, and a failed
        // ASSERT does not leave with the lock still held.
        holding.rollback();
        // An ASSERT, because front() on an empty list in the next line would be undefined.
        ASSERT_EQ(ask_.raised.size(), 1u);
        EXPECT_TRUE(ask_.raised.front().description.contains(db::in_use_sentence));
        EXPECT_TRUE(ask_.short_notices.isEmpty());
        EXPECT_EQ(parts(*other, 1), QStringList{QStringLiteral("stale 1 1 1 50")});
        EXPECT_EQ(log_rows(transfer_log_amal), 0);
    }
    // Neither the form nor its grid is touched after the refusals, which shows that a refused run
    // can simply be repeated.
    ask_.clear();
    form->press_ok();
    EXPECT_EQ(ask_.short_notices, QStringList{tr::done_notice});
    EXPECT_EQ(parts(*other_year(), 1), (QStringList{QStringLiteral("p1 0 0 0 50"), QStringLiteral("p2 0 0 0 50")}));
}

// Holds a run once it copied its `at`-th table, until released; the hook
// goes with the test.
struct held_run {
    // Counts the hook's calls over the object's whole life, not per run, so a second run under the
    // same object would go on from the earlier count and not be held.
    std::atomic<int> copied{0};
    // Atomic because the copy and the test's event handlers use them from different threads.
    std::atomic<bool> held{false}, released{false};
    tr::table_hook before;
    explicit held_run(int at) {
        // The hook captures this, so the object must stay in place and outlive every run it holds.
        // The call hands back the hook that was set before.
        before = tr::set_table_hook([this, at] {
            if (++copied != at)
                return;
            held = true;
            QDeadlineTimer guard(30000);  // a test that went wrong ends
            while (!released && !guard.hasExpired())
                QThread::msleep(1);
        });
    }
    ~held_run() { tr::set_table_hook(std::move(before)); }
};

TEST_F(transfer_fixture, a_year_transfer_goes_on_beside_the_window_which_handles_a_key_meanwhile) {
    auto form = open<new_year>();
    form->show();
    form->mnew_year->setCurrentIndex(form->mnew_year->findText(QString::number(year_ + 1)));
    form->SSDBGrid1->append_row({part_label, QStringLiteral("stock_part")});
    // Stops after the very first table, so the copy is surely unfinished when the key is sent.
    held_run run(1);
    QLineEdit typed;
    bool typed_while_held = false;
    // Declared after run, typed and typed_while_held, so it is destroyed before them and a pending
    // timer can't touch variables that are gone.
    QObject test_scope;  // the timers go with the test
    // Queued now but run by the event loop that turns during press_ok. If no table is copied
    // within five seconds it gives up, typed_while_held stays false and the test fails.
    QTimer::singleShot(0, &test_scope, [&] {
        if (!QTest::qWaitFor([&] { return run.held.load(); }, 5000))
            return;
        QTest::keyClick(&typed, Qt::Key_A);
        // The text alone would not prove enough: the key must have been handled while the copy was
        // still held and not yet released.
        typed_while_held = typed.text() == QStringLiteral("a") && run.held && !run.released;
        run.released = true;
    });
    form->press_ok();
    EXPECT_TRUE(typed_while_held);
    EXPECT_EQ(ask_.short_notices, QStringList{tr::done_notice});
    EXPECT_TRUE(ask_.raised.empty());
    EXPECT_EQ(parts(*other_year(), 1), (QStringList{QStringLiteral("p1 0 0 0 50"), QStringLiteral("p2 0 0 0 50")}));
    EXPECT_EQ(log_rows(transfer_log_amal), 1);
}

// The bar's cancel pressed inside the second group, once the first was
// copied whole: the other year is as it was and nothing is logged; the
// same run then goes through.
TEST_F(transfer_fixture, a_year_transfer_cancelled_from_its_bar_half_way_leaves_the_target_as_it_was) {
    db::shared().exec(QStringLiteral("INSERT INTO file_person (company, number) VALUES (1, 'f1')"));
    {
        auto target = other_year();
        add_part(*target, 1, QStringLiteral("earlier"), QStringLiteral("4"), 4);
        target->exec(QStringLiteral("INSERT INTO file_person (company, number) VALUES (1, 'kept')"));
    }
    auto form = open<new_year>();
    form->show();
    form->mnew_year->setCurrentIndex(form->mnew_year->findText(QString::number(year_ + 1)));
    form->SSDBGrid1->append_row({part_label, QStringLiteral("stock_part")});
    form->SSDBGrid1->append_row({person_label, QStringLiteral("file_person")});
    bool pressed = false, held_at_cancel = false;
    {
        // Counts 1 to 4 are the part group's tables, so 5 is file_person, the first table of the
        // second group. A table added to the part group would move this point and the number must
        // follow.
        held_run run(5);  // the part group has four tables
        QObject test_scope;
        test_support::press_cancel_when_shown(form.get(), &test_scope, QStringLiteral("در حال انتقال اطلاعات پايه ..."),
                                              pressed, [&] {
                                                  // Noted before the release; read afterwards it would
                                                  // no longer show that the cancel fell inside the
                                                  // held copy.
                                                  held_at_cancel = run.held;
                                                  run.released = true;
                                              });
        form->press_ok();
        run.released = true;
    }
    EXPECT_TRUE(pressed);
    EXPECT_TRUE(held_at_cancel);
    // Told that nothing was copied.
    EXPECT_EQ(ask_.short_notices, QStringList{administration::transfer::cancelled_notice});
    // The block above has ended and put the old hook back, so the next press runs without a pause.
    // Its notice must then stand alone in the list.
    ask_.short_notices.clear();
    EXPECT_TRUE(ask_.raised.empty());
    // A cancel is not reported as a failed group, so the long message stays unused.
    EXPECT_TRUE(big_.isEmpty());
    const auto persons = [](db::connection& on) {
        QStringList out;
        for (const auto& r :
             on.query(QStringLiteral("SELECT number FROM file_person WHERE company = 1 ORDER BY number")).rows())
            out << r.at(0).toString();
        return out;
    };
    {
        auto target = other_year();
        EXPECT_EQ(parts(*target, 1), QStringList{QStringLiteral("earlier 4 4 4 50")});
        EXPECT_EQ(persons(*target), QStringList{QStringLiteral("kept")});
    }
    EXPECT_EQ(log_rows(transfer_log_amal), 0);

    form->press_ok();
    EXPECT_EQ(ask_.short_notices, QStringList{tr::done_notice});
    auto target = other_year();
    EXPECT_EQ(parts(*target, 1), (QStringList{QStringLiteral("p1 0 0 0 50"), QStringLiteral("p2 0 0 0 50")}));
    EXPECT_EQ(persons(*target), QStringList{QStringLiteral("f1")});
    EXPECT_EQ(log_rows(transfer_log_amal), 1);
}

TEST_F(transfer_fixture, a_failed_group_keeps_the_target_rows_and_is_listed_while_the_others_go_on) {
    // The source has a table the target's schema lacks: the insert of the
    // part group's last table fails in the other year.
    db::shared().exec_direct(QStringLiteral("DROP TABLE stock_part_shakhes"));
    // As this is the group's last table, its other tables are already copied when the insert
    // fails. The check for "earlier" therefore proves an undo, not just a copy that never began.
    db::shared().exec_direct(QStringLiteral("CREATE TABLE stock_part_shakhes (company smallint, number varchar(20), extra int)"));
    {
        auto target = other_year();
        add_part(*target, 1, QStringLiteral("earlier"), QStringLiteral("4"), 4);
    }
    auto form = open<new_year>();
    form->mnew_year->setCurrentIndex(form->mnew_year->findText(QString::number(year_ + 1)));
    form->SSDBGrid1->append_row({part_label, QStringLiteral("stock_part")});
    form->SSDBGrid1->append_row({person_label, QStringLiteral("file_person")});
    db::shared().exec(QStringLiteral("INSERT INTO file_person (company, number) VALUES (1, 'f1')"));
    form->press_ok();
    // Each failed group adds its label after the notice. The person group is not named, as it went
    // through.
    EXPECT_EQ(big_, QStringList{tr::failed_notice + QStringLiteral("\r\r / ") + part_label});
    auto target = other_year();
    EXPECT_EQ(parts(*target, 1), QStringList{QStringLiteral("earlier 4 4 4 50")});
    EXPECT_EQ(target->scalar(QStringLiteral("SELECT count(*) FROM file_person WHERE company = 1")).toInt(), 1);
    // A run with a failed group is still logged, unlike a cancelled one.
    EXPECT_EQ(log_rows(transfer_log_amal), 1);
}

TEST_F(transfer_fixture, company_transfer_replaces_the_target_company_parts_only) {
    auto form = open<new_year_company>();
    form->list_company->setCurrentIndex(form->list_company->findData(2));
    form->SSDBGrid1->append_row({part_label, QStringLiteral("stock_part")});
    form->press_ok();
    // No answers were set, so both questions count as answered yes and the run goes ahead.
    EXPECT_EQ(ask_.questions, (QStringList{transfer_first_question, transfer_second_question}));
    EXPECT_EQ(ask_.short_notices, QStringList{tr::done_notice});
    db::connection& c = db::shared();
    EXPECT_EQ(parts(c, 2), (QStringList{QStringLiteral("p1 0 0 0 50"), QStringLiteral("p2 0 0 0 50")}));
    EXPECT_EQ(parts(c, 1), (QStringList{QStringLiteral("p1 5 1200 1200 50"), QStringLiteral("p2 7 1200 1200 50")}));
    EXPECT_EQ(parts(c, 3), QStringList{QStringLiteral("r1 9 900 900 50")});
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT count(*) FROM stock_part_place WHERE company = 2 AND number = 'p1'")).toInt(), 1);
    // Searched over all companies: the old place must be gone, not moved to another company.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT count(*) FROM stock_part_place WHERE number = 'old'")).toInt(), 0);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT attach FROM carbar_control WHERE amal = ?"), {transfer_log_amal})
                  .toString(),
              QStringLiteral(" انتقال اطلاعات پايه كد شركت و سال فعال از 1 - %1 به شركت ب").arg(year_));
}

// A run stopped half-way, inside its second group, once the first group
// was copied whole: the target is as it was, on the same database and in
// another year, and no log row is written.
TEST_F(transfer_fixture, a_run_cancelled_half_way_leaves_the_target_as_it_was) {
    db::connection& c = db::shared();
    c.exec(QStringLiteral("INSERT INTO file_person (company, number) VALUES (1, 'f1'), (2, 'old')"));
    {
        auto target = other_year();
        add_part(*target, 1, QStringLiteral("earlier"), QStringLiteral("4"), 4);
        target->exec(QStringLiteral("INSERT INTO file_person (company, number) VALUES (1, 'kept')"));
    }
    const std::vector<tr::chosen_row> rows{{part_label, QStringLiteral("stock_part")},
                                           {person_label, QStringLiteral("file_person")}};
    const auto person_numbers = [](db::connection& on, int company) {
        QStringList out;
        for (const auto& r : on.query(QStringLiteral("SELECT number FROM file_person WHERE company = ? ORDER BY number"),
                                      {company})
                                 .rows())
            out << r.at(0).toString();
        return out;
    };
    // Stands in for the progress bar and cancels by count, which needs no window, thread or
    // timing. The callback from step() points back to the object, so it must outlive the run.
    struct stop_at {
        int done = 0, total = 0, calls = 0;
        tr::progress step() {
            return [this](int d, int t) {
                ++calls;
                done = d;
                total = t;
                // True goes on and false cancels. With d running 1, 2, 3, 4 the part group passes,
                // and at 5 the run is told to stop.
                return d < 5;  // the part group has four tables
            };
        }
    };
    // Taken before the run, so the comparison below is with the real earlier rows and not with a
    // list written by hand.
    const QStringList company2 = parts(c, 2);
    {
        tr::copy_target to;
        // Source and target are the same connection here, so the company numbers alone keep the
        // two sides apart.
        to.source = to.target = &c;
        to.source_company = 1;
        to.target_company = 2;
        stop_at stop;
        const tr::run_result r = tr::run(tr::destination::other_company, to, rows, transfer_log_amal,
                                         QStringLiteral("x"), stop.step());
        EXPECT_TRUE(r.cancelled);
        EXPECT_EQ(stop.done, 5);
        EXPECT_GE(stop.total, 5);
        // Five calls with the last at 5 means one report for each step and none after the answer
        // was false.
        EXPECT_EQ(stop.calls, 5);
        EXPECT_EQ(parts(c, 2), company2);
        EXPECT_EQ(person_numbers(c, 2), QStringList{QStringLiteral("old")});
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT count(*) FROM stock_part_place WHERE company = 2")).toInt(), 1);
    }
    {
        // The same stop at the fifth table, now with the target in a second database.
        auto target = tr::target_database::year_of_installation(c, year_ + 1);
        stop_at stop;
        const tr::run_result r = tr::run(tr::destination::other_year, target->target(false, 1, 1), rows,
                                         transfer_log_amal, QStringLiteral("x"), stop.step());
        EXPECT_TRUE(r.cancelled);
        EXPECT_EQ(stop.done, 5);
    }
    auto target = other_year();
    EXPECT_EQ(parts(*target, 1), QStringList{QStringLiteral("earlier 4 4 4 50")});
    EXPECT_EQ(person_numbers(*target, 1), QStringList{QStringLiteral("kept")});
    EXPECT_EQ(log_rows(transfer_log_amal), 0);
    // Not stopped, the same run copies both groups.
    {
        tr::copy_target to;
        to.source = to.target = &c;
        to.source_company = 1;
        to.target_company = 2;
        const tr::run_result r = tr::run(tr::destination::other_company, to, rows, transfer_log_amal,
                                         QStringLiteral("x"), [](int, int) { return true; });
        EXPECT_FALSE(r.cancelled);
        EXPECT_TRUE(r.ok());
    }
    EXPECT_EQ(parts(c, 2), (QStringList{QStringLiteral("p1 0 0 0 50"), QStringLiteral("p2 0 0 0 50")}));
    EXPECT_EQ(person_numbers(c, 2), QStringList{QStringLiteral("f1")});
    EXPECT_EQ(log_rows(transfer_log_amal), 1);
}

TEST_F(transfer_fixture, company_form_refusals) {
    struct refusal {
        int company;  // 0: none chosen
        QString notice;
    };
    // The order matters: the last case deletes company 3 from the shared database, which would
    // change what later cases see.
    const refusal cases[] = {{0, no_target_company_notice}, {1, current_company_notice}, {3, undefined_company_notice}};
    for (const refusal& c : cases) {
        // A fresh form for each case, so that in case 0 no company is left selected from the case
        // before.
        auto form = open<new_year_company>();
        form->SSDBGrid1->append_row({part_label, QStringLiteral("stock_part")});
        if (c.company)
            form->list_company->setCurrentIndex(form->list_company->findData(c.company));
        // The list still offers company 3, so the refusal has to come from a look at the database
        // when OK is pressed.
        if (c.company == 3)  // deleted after the form was loaded
            db::shared().exec(QStringLiteral("DELETE FROM company WHERE serial = 3"));
        ask_.clear();
        form->press_ok();
        EXPECT_EQ(ask_.notices, QStringList{c.notice});
        EXPECT_TRUE(ask_.questions.isEmpty());
    }
    // An empty grid is refused after the first question.
    auto form = open<new_year_company>();
    // Unlike the year form, which refuses an empty grid before it asks anything, this form asks
    // its first question and then refuses.
    form->list_company->setCurrentIndex(form->list_company->findData(2));
    ask_.clear();
    form->press_ok();
    EXPECT_EQ(ask_.questions, QStringList{transfer_first_question});
    EXPECT_EQ(ask_.notices, QStringList{nothing_chosen_notice});
    EXPECT_EQ(parts(db::shared(), 2).size(), 3);
    EXPECT_EQ(log_rows(transfer_log_amal), 0);
}

TEST_F(transfer_fixture, a_group_chosen_twice_ends_as_once_and_all_groups_fill_each_form) {
    auto form = open<new_year_company>();
    form->list_company->setCurrentIndex(form->list_company->findData(2));
    form->SSDBGrid1->append_row({part_label, QStringLiteral("stock_part")});
    // The same group with spaces around its table name. It must be taken as the same name, and the
    // second copy must neither fail nor double the rows.
    form->SSDBGrid1->append_row({part_label, QStringLiteral(" stock_part ")});
    // A row with a label but no table name is passed over: the run still ends with the done
    // notice.
    form->SSDBGrid1->append_row({QStringLiteral("typed by hand"), QString()});
    form->press_ok();
    EXPECT_EQ(ask_.short_notices, QStringList{tr::done_notice});
    EXPECT_EQ(parts(db::shared(), 2), (QStringList{QStringLiteral("p1 0 0 0 50"), QStringLiteral("p2 0 0 0 50")}));
    EXPECT_EQ(db::shared().scalar(QStringLiteral("SELECT count(*) FROM stock_part_place WHERE company = 2")).toInt(), 1);

    auto year = open<new_year>();
    auto server = open<new_server>();
    struct filled {
        transfer_form* form;
        int rows;
    };
    // Each form offers its own number of groups. Filling twice must give the same count as filling
    // once, so the year form stays at 55 and does not reach 110.
    for (const filled& f : {filled{year.get(), 55}, filled{form.get(), 53}, filled{server.get(), 49}}) {
        f.form->put_all_groups();
        f.form->put_all_groups();
        EXPECT_EQ(f.form->SSDBGrid1->data_row_count(), f.rows) << f.form->objectName().toStdString();
    }
    // Rows count from 0, so this is the fourteenth. It holds the same label and table name the
    // other tests add by hand, which ties those rows to what the form itself offers.
    EXPECT_EQ(year->SSDBGrid1->cell(13, 0), part_label);
    EXPECT_EQ(year->SSDBGrid1->cell(13, 1), QStringLiteral("stock_part"));
}

TEST_F(transfer_fixture, a_failed_group_of_the_company_form_leaves_the_earlier_rows) {
    // Each place number may be held once: the copy of company 1's place to
    // company 2 breaks the index and the whole part group is undone.
    db::shared().exec_direct(QStringLiteral("CREATE UNIQUE INDEX place_once ON stock_part_place (number)"));
    auto form = open<new_year_company>();
    form->list_company->setCurrentIndex(form->list_company->findData(2));
    form->SSDBGrid1->append_row({part_label, QStringLiteral("stock_part")});
    form->press_ok();
    EXPECT_EQ(big_, QStringList{tr::failed_notice + QStringLiteral("\r\r / ") + part_label});
    EXPECT_EQ(parts(db::shared(), 2).size(), 3);
    // Company 2 still has its one place row and its three parts, so the undo covers each table of
    // the group and not just the one that failed.
    EXPECT_EQ(db::shared().scalar(QStringLiteral("SELECT count(*) FROM stock_part_place WHERE company = 2")).toInt(), 1);
}

}  // namespace
