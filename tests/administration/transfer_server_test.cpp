/*
 * Runs the transfer forms and the transfer engine on live databases and checks what arrives, what
 * is logged and what the user is told. Most tests prepare rows in the current year, and in the
 * next year when it is the target, fill a form's server, year, company and group grid, call
 * press_ok and then query the databases. In the server form the company list has to be filled
 * after the server and year are set and before a company is chosen. The last test needs no
 * database and checks the group labels and table plans directly.
 */
#include "transfer_fixture.h"

namespace {

TEST_F(transfer_fixture, server_form_copies_partners_into_another_company_of_another_database) {
    {
        auto target = other_year();
        target->exec(QStringLiteral("INSERT INTO company (serial, name) VALUES (1, 'a'), (4, 'd')"));
        // Company 4 is the target and company 1 a bystander: 'gone' has to be replaced by the
        // copied partners while 'stays' must survive. In the source, 'x' of company 2 must not
        // travel.
        target->exec(QStringLiteral("INSERT INTO file_person (company, number) VALUES (4, 'gone'), (1, 'stays')"));
    }
    db::shared().exec(QStringLiteral("INSERT INTO file_person (company, number) VALUES (1, 'f1'), (1, 'f2'), (2, 'x')"));
    QFile file(QDir(home_.path()).filePath(QStringLiteral("SERVER.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QString host = other_server();
    // The first line lists the servers, separated by semicolons. The file has to exist before the
    // form is opened, because the form already shows the host from it, and not the blank entry or
    // "local", right after open().
    file.write((QStringLiteral(" ;local;") + host + QStringLiteral("\n1403\n30\n")).toUtf8());
    file.close();

    auto form = open<new_server>();
    EXPECT_EQ(form->mnew_server->currentText(), host);
    form->mnew_year->setText(QString::number(year_ + 1));
    ASSERT_TRUE(form->fill_companies());
    // Company 4 exists only in the target database, so finding it proves that the list was read
    // from there and not from the logged-in year.
    form->list_company->setCurrentIndex(form->list_company->findData(4));
    EXPECT_EQ(form->new_active_company->text(), QStringLiteral("4"));
    // A login typed for the target server (the test cluster trusts it).
    form->muser->setText(settings_.user.isEmpty() ? QStringLiteral("someone") : settings_.user);
    form->mpassword->setText(QStringLiteral("typed-secret"));
    // A grid row is the label followed by the group's code.
    form->SSDBGrid1->append_row({person_label, QStringLiteral("file_person")});
    form->SSDBGrid1->append_row({QStringLiteral(" كاربر - ليست كاربران "), QStringLiteral("carbar")});
    form->press_ok();
    EXPECT_TRUE(ask_.notices.isEmpty()) << ask_.notices.join(QLatin1Char('|')).toStdString();
    // The users group copies nothing here and says so.
    EXPECT_EQ(big_, QStringList{tr::failed_notice + QStringLiteral("\r\r /  كاربر - ليست كاربران ")});
    auto target = other_year();
    QStringList rows;
    for (const auto& r : target->query(QStringLiteral("SELECT company, number FROM file_person ORDER BY company, number")).rows())
        rows << r.at(0).toString() + QLatin1Char(' ') + r.at(1).toString();
    EXPECT_EQ(rows, (QStringList{QStringLiteral("1 stays"), QStringLiteral("4 f1"), QStringLiteral("4 f2")}));
    EXPECT_EQ(db::shared()
                  .scalar(QStringLiteral("SELECT attach FROM carbar_control WHERE amal = ?"), {server_log_amal})
                  .toString(),
              QStringLiteral(" انتقال اطلاعات از سرور فعال local به سرور ") + db::server_label(settings_));
    // Looks through the whole log, not only the transfer's own record, for the password typed
    // above.
    EXPECT_EQ(db::shared()
                  .scalar(QStringLiteral("SELECT count(*) FROM carbar_control WHERE attach LIKE '%typed-secret%'"))
                  .toInt(),
              0);
}

// A server transfer of many partners, its bar cancelled soon after it
// began: the statement running on either database is stopped there, so the
// run ends within moments of the press instead of writing the rest of the
// table; the target keeps only what it had, nothing is logged, and the user
// is told that nothing was copied. The size makes the whole copy, by the
// engines' bulk paths, last seconds past the bar's showing on each back end.
TEST_F(transfer_fixture, a_server_transfer_cancelled_while_it_copies_ends_at_once_with_nothing_copied) {
    const int partners = settings_.kind == db::backend::postgres ? 3000000 : 800000;
    {
        auto target = other_year();
        target->exec(QStringLiteral("INSERT INTO company (serial, name) VALUES (1, 'a')"));
        target->exec(QStringLiteral("INSERT INTO file_person (company, number) VALUES (1, 'kept')"));
    }
    // One statement generates all the rows with a recursive counter, numbered f1, f2 and so on up
    // to the bound count. born is left out and stays NULL.
    db::shared().exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                     "INSERT INTO file_person (company, number, note, code, amount) "
                                     "SELECT 1, 'f' || i, 'note', 'c', i FROM n"),
                      {partners});
    QFile file(QDir(home_.path()).filePath(QStringLiteral("SERVER.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write((QStringLiteral(" ;local;") + other_server() + QStringLiteral("\n1403\n30\n")).toUtf8());
    file.close();

    auto form = open<new_server>();
    form->show();
    form->mnew_year->setText(QString::number(year_ + 1));
    ASSERT_TRUE(form->fill_companies());
    form->list_company->setCurrentIndex(form->list_company->findData(1));
    form->SSDBGrid1->append_row({person_label, QStringLiteral("file_person")});
    bool pressed = false;
    // Started only by the cancel callback, so an invalid timer means that the bar was never
    // cancelled.
    QElapsedTimer since_press;
    QElapsedTimer since_start;
    qint64 pressed_at = 0;
    {
        QObject test_scope;
        // press_ok returns only when the run is over, so the press has to be arranged before it is
        // called. The callback notes the moment on both clocks.
        test_support::press_cancel_when_shown(form.get(), &test_scope, QStringLiteral("در حال انتقال اطلاعات پايه ..."),
                                              pressed, [&] {
                                                  since_press.start();
                                                  pressed_at = since_start.elapsed();
                                              });
        since_start.start();
        form->press_ok();
    }
    // Read before anything else, so that the checks and queries below do not count towards the
    // time. A press 1500 ms after the start with a return at 1900 ms gives 400, well under the
    // limit; -1 stands for no press.
    const qint64 after_press = since_press.isValid() ? since_press.elapsed() : -1;
    ASSERT_TRUE(pressed);
    EXPECT_GE(after_press, 0);
    EXPECT_LT(after_press, 2000) << "pressed " << pressed_at << " ms after the start";
    // A cancel is not a failure: one short notice, and nothing in the ordinary notices, the raised
    // errors or the big notice.
    EXPECT_EQ(ask_.short_notices, QStringList{tr::cancelled_notice});
    EXPECT_TRUE(ask_.notices.isEmpty()) << ask_.notices.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(ask_.raised.empty());
    EXPECT_TRUE(big_.isEmpty());
    auto target = other_year();
    QStringList rows;
    for (const auto& r : target->query(QStringLiteral("SELECT number FROM file_person ORDER BY number")).rows())
        rows << r.at(0).toString();
    // A finished transfer replaces the target company's partners, so 'kept' still being there
    // alone shows that neither a clearing nor a part of the copy outlived the cancel.
    EXPECT_EQ(rows, QStringList{QStringLiteral("kept")});
    EXPECT_EQ(log_rows(server_log_amal), 0);
}

// A server transfer whose copy of the partners lasts longer than the
// connections' statement time-out (a second here; on the server some
// thirty thousand partners take two or more): the source's read, written
// as it goes, runs as long as the writes do, and every partner arrives.
TEST_F(transfer_fixture, a_server_copy_longer_than_the_statement_time_out_copies_every_partner) {
    const int partners = 30000;
    db::shared().exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                     "INSERT INTO file_person (company, number, note, code, amount) "
                                     "SELECT 1, 'f' || i, 'note', 'c', i FROM n"),
                      {partners});
    // Source and target both get the one-second limit. The source needs its own connection,
    // because the shared one was opened with the ordinary settings.
    db::connection_settings brief = settings_;
    brief.timeout_seconds = 1;
    db::connection source(brief, QStringLiteral("brief_source"));
    source.open_year(year_, false);
    auto target = tr::target_database::elsewhere(source, brief, year_ + 1);
    QElapsedTimer copying;
    copying.start();
    // The engine is called directly, without a form, since the forms offer no way to pass in these
    // brief connections.
    const tr::run_result r = tr::run(tr::destination::other_server, target->target(false, 1, 1),
                                     {{person_label, QStringLiteral("file_person")}}, server_log_amal,
                                     QStringLiteral("brief"));
    // The elapsed time only explains a failure. The test itself rests on the result and on the
    // count of partners.
    EXPECT_TRUE(r.ok()) << r.failures.toStdString() << " after " << copying.elapsed() << " ms";
    EXPECT_EQ(other_year()->scalar(QStringLiteral("SELECT count(*) FROM file_person WHERE company = 1")).toInt(),
              partners);
}

// Partners of company 1 whose text, char(5), number and date are NULL,
// empty or set; the copies of all three forms hold them row for row, NULL
// for NULL, and the source is as it was.
TEST_F(transfer_fixture, every_transfer_writes_what_it_read_nulls_as_nulls) {
    db::connection& source = db::shared();
    const QString add = QStringLiteral("INSERT INTO file_person (company, number, note, code, amount, born) "
                                       "VALUES (1, ?, ?, ?, ?, ?)");
    // n1 is NULL throughout. n2 holds the values most easily mistaken for NULL, empty text and
    // zero, together with a date. n3 has blanks around its text that must not be trimmed, a
    // fraction, and a NULL date beside set values.
    source.exec(add, {QStringLiteral("n1"), QVariant(), QVariant(), QVariant(), QVariant()});
    source.exec(add, {QStringLiteral("n2"), QStringLiteral(""), QStringLiteral(""), QStringLiteral("0"),
                      QDateTime(QDate(2024, 3, 1), QTime(10, 0))});
    source.exec(add, {QStringLiteral("n3"), QStringLiteral(" x "), QStringLiteral("ab"), QStringLiteral("12.5"),
                      QVariant()});
    // Each value with its NULL shown, in number order, without the company.
    const auto dump = [](db::connection& c, const QString& where) {
        QStringList out;
        for (const auto& r : c.query(QStringLiteral("SELECT number, note, code, amount, born FROM file_person ") +
                                     where + QStringLiteral(" ORDER BY number"))
                                 .rows()) {
            QStringList cells;
            for (const QVariant& v : r)
                cells << (v.isValid() ? QLatin1Char('[') + v.toString() + QLatin1Char(']') : QStringLiteral("NULL"));
            out << cells.join(QLatin1Char(' '));
        }
        return out;
    };
    const QString company1 = QStringLiteral("WHERE company = 1");
    // The expected rows are read back from the database instead of being spelled out, so the way
    // an engine returns a char(5) or a numeric cannot upset the comparison.
    const QStringList before = dump(source, company1);
    ASSERT_EQ(before.size(), 3);
    EXPECT_EQ(before.front(), QStringLiteral("[n1] NULL NULL NULL NULL"));
    const QStringList whole_before = dump(source, {});
    {
        auto target = other_year();
        target->exec(QStringLiteral("INSERT INTO company (serial, name) VALUES (1, 'a')"));
    }

    {
        auto year = open<new_year>();
        year->mnew_year->setCurrentIndex(year->mnew_year->findText(QString::number(year_ + 1)));
        year->SSDBGrid1->append_row({person_label, QStringLiteral("file_person")});
        year->press_ok();
        EXPECT_EQ(ask_.short_notices, QStringList{tr::done_notice});
        auto target = other_year();
        EXPECT_EQ(dump(*target, company1), before) << "year";
        // The server form copies into this same database further down. Emptying the table makes
        // sure that the rows found then were written by that form.
        target->exec(QStringLiteral("DELETE FROM file_person"));
    }
    {
        // Recorded notices add up, so they are cleared before each further form; otherwise the
        // list would hold two done notices.
        ask_.clear();
        auto company = open<new_year_company>();
        company->list_company->setCurrentIndex(company->list_company->findData(2));
        company->SSDBGrid1->append_row({person_label, QStringLiteral("file_person")});
        company->press_ok();
        EXPECT_EQ(ask_.short_notices, QStringList{tr::done_notice});
        EXPECT_EQ(dump(source, QStringLiteral("WHERE company = 2")), before) << "company";
        // This form writes into the source database itself, so its copies are removed again; the
        // closing comparison of the whole table would otherwise find three rows too many.
        source.exec(QStringLiteral("DELETE FROM file_person WHERE company = 2"));
    }
    {
        ask_.clear();
        auto server = open<new_server>();
        // This test writes no SERVER.txt, so the server is typed in.
        server->mnew_server->setEditText(other_server());
        server->mnew_year->setText(QString::number(year_ + 1));
        ASSERT_TRUE(server->fill_companies());
        server->list_company->setCurrentIndex(server->list_company->findData(1));
        server->SSDBGrid1->append_row({person_label, QStringLiteral("file_person")});
        server->press_ok();
        EXPECT_EQ(ask_.short_notices, QStringList{tr::done_notice});
        auto target = other_year();
        EXPECT_EQ(dump(*target, company1), before) << "server";
    }
    EXPECT_EQ(dump(source, {}), whole_before);
}

// The server form's target is the source itself: on the embedded database
// any entry with the current year (every entry names the one data folder),
// on PostgreSQL the login's own server by another of its names. Nothing is
// asked or written.
TEST_F(transfer_fixture, server_form_refuses_the_source_database_as_its_target) {
    db::shared().exec(QStringLiteral("INSERT INTO file_person (company, number, note) VALUES (1, 'f1', NULL)"));
    const QString another_name = settings_.kind == db::backend::sqlite ? QStringLiteral("other") : settings_.host;
    // The two names must differ, or the refusal could come from a plain comparison of names and
    // would not show that the database itself was recognised.
    ASSERT_NE(another_name, startup::login_state().login_server);
    auto form = open<new_server>();
    form->mnew_server->setEditText(another_name);
    form->mnew_year->setText(QString::number(year_));
    EXPECT_FALSE(form->fill_companies());
    EXPECT_EQ(ask_.notices, QStringList{current_server_notice});
    ask_.clear();
    form->SSDBGrid1->append_row({person_label, QStringLiteral("file_person")});
    // press_ok has to make the check itself, since it can be reached without a successful
    // fill_companies.
    form->press_ok();
    EXPECT_EQ(ask_.notices, QStringList{current_server_notice});
    EXPECT_TRUE(ask_.questions.isEmpty());
    EXPECT_EQ(db::shared().scalar(QStringLiteral("SELECT count(*) FROM carbar_control")).toInt(), 0);
    // Exactly one f1, its note still NULL: the row was neither copied onto itself nor rewritten.
    EXPECT_EQ(db::shared()
                  .scalar(QStringLiteral("SELECT count(*) FROM file_person WHERE number = 'f1' AND note IS NULL"))
                  .toInt(),
              1);
    // Another year of the same place is another database.
    ask_.clear();
    form->mnew_year->setText(QString::number(year_ + 1));
    EXPECT_TRUE(form->fill_companies());
    EXPECT_TRUE(ask_.notices.isEmpty());
}

TEST_F(transfer_fixture, server_form_refusals) {
    auto form = open<new_server>();
    struct refusal {
        QString server, year;
        QString notice;
    };
    // The second case is refused for its name alone: "local" is the login's server, and even the
    // next year does not make it a valid target. The last two years, 12 and year_ + 2, are given
    // but have no database to open.
    const refusal cases[] = {
        {{}, QString::number(year_ + 1), no_server_notice},
        {QStringLiteral("local"), QString::number(year_ + 1), current_server_notice},
        {other_server(), {}, no_year_notice},
        {other_server(), QStringLiteral("12"), year_not_on_server_notice},
        {other_server(), QString::number(year_ + 2), year_not_on_server_notice},
    };
    for (const refusal& c : cases) {
        ask_.clear();
        form->mnew_server->setEditText(c.server);
        form->mnew_year->setText(c.year);
        EXPECT_FALSE(form->fill_companies());
        EXPECT_EQ(ask_.notices, QStringList{c.notice}) << c.server.toStdString() << ' ' << c.year.toStdString();
    }
    // A year missing at OK has its own wording, and no company is no transfer.
    ask_.clear();
    // The form still holds the last case, a server that can be reached with the missing year year_
    // + 2. The same entry that gave the not-on-server notice above gets a different one here.
    form->press_ok();
    EXPECT_EQ(ask_.notices, QStringList{missing_year_notice});
    ask_.clear();
    // Now the year exists, but fill_companies never succeeded in this form and no company was
    // chosen, so the check after the year's is the one that stops the run.
    form->mnew_year->setText(QString::number(year_ + 1));
    form->SSDBGrid1->append_row({person_label, QStringLiteral("file_person")});
    form->press_ok();
    EXPECT_EQ(ask_.notices, QStringList{no_target_company_notice});
    EXPECT_TRUE(ask_.questions.isEmpty());
}

TEST_F(transfer_fixture, without_the_update_right_nothing_is_asked_or_written) {
    // Taken away before the forms are opened, so that they start without it. SetUp resets the
    // login state for the next test.
    startup::login_state_mut().right_amkan_updateable = false;
    auto year = open<new_year>();
    auto company = open<new_year_company>();
    auto server = open<new_server>();
    for (transfer_form* f : {static_cast<transfer_form*>(year.get()), static_cast<transfer_form*>(company.get()),
                             static_cast<transfer_form*>(server.get())}) {
        ask_.clear();
        // With every group in the grid, the refusal cannot be put down to there being nothing to
        // transfer.
        f->put_all_groups();
        f->show();
        EXPECT_FALSE(f->ok->isEnabled()) << f->objectName().toStdString();
        // Called directly although the button is disabled, because press_ok must refuse by itself
        // and not rely on the button.
        f->press_ok();
        EXPECT_EQ(ask_.notices, QStringList{transfer_no_access_notice});
        EXPECT_TRUE(ask_.questions.isEmpty());
    }
    EXPECT_EQ(db::shared().scalar(QStringLiteral("SELECT count(*) FROM carbar_control")).toInt(), 0);
}

TEST_F(transfer_fixture, a_group_is_chosen_from_the_drop_down_and_rows_deleted_after_the_question) {
    auto form = open<new_year_company>();
    form->show();
    form->activateWindow();
    // Editing and key presses depend on the keyboard focus, which a window gets only once it is
    // active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    ui::item_grid* grid = form->SSDBGrid1;
    grid->setCurrentCell(0, 0);
    grid->edit(grid->model()->index(0, 0));
    QApplication::processEvents();
    auto* list = dynamic_cast<ui::data_combo*>(grid->cell_editor());
    ASSERT_NE(list, nullptr);
    list->showPopup();
    QTest::qWait(20);
    QAbstractItemView* view = list->view();
    ASSERT_TRUE(view->isVisible());
    // Return takes the entry the list stands on when it opens, which is why the first offered
    // group is expected below.
    QTest::keyClick(view, Qt::Key_Return);
    ASSERT_TRUE(grid->finish_editing());
    const tr::group first = tr::offered_groups(tr::destination::other_company).front();
    // Picked, the group keeps the catalogue's label, blanks included.
    EXPECT_EQ(grid->cell(0, 0), first.label);
    // Only the label was picked; the code in the second column is filled in from the same entry.
    EXPECT_EQ(grid->cell(0, 1), first.code);

    grid->append_row({part_label, QStringLiteral("stock_part")});
    // Answered no, both rows stay; answered yes, the count falls to 1. The order matters, as after
    // a yes there would be no second row left to ask about.
    for (const bool yes : {false, true}) {
        ask_.clear();
        ask_.answers = {yes};
        grid->setCurrentCell(1, 0);
        form->delete_chosen_rows();
        EXPECT_EQ(ask_.questions, QStringList{transfer_del_row_question});
        EXPECT_EQ(grid->data_row_count(), yes ? 1 : 2);
    }
    // The current row was the second one, so the group picked first has to be what remains.
    EXPECT_EQ(grid->cell(0, 1), first.code);
}

// The part group picked from the cell's list, its label with its leading
// blank, fails: the failure notice names it by that label, byte for byte.
TEST_F(transfer_fixture, a_group_picked_from_the_list_that_fails_is_named_by_its_catalogue_label) {
    // The index covers the number alone. The fixture's two places, p1 of company 1 and old of
    // company 2, satisfy it, but copying p1 into company 2 would store p1 twice, so the group
    // fails at its place table.
    db::shared().exec_direct(QStringLiteral("CREATE UNIQUE INDEX place_once ON stock_part_place (number)"));
    auto form = open<new_year_company>();
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->list_company->setCurrentIndex(form->list_company->findData(2));
    ui::item_grid* grid = form->SSDBGrid1;
    grid->setFocus();
    grid->setCurrentCell(0, 0);
    QTest::keyClick(grid, Qt::Key_F2);
    auto* list = dynamic_cast<ui::data_combo*>(grid->cell_editor());
    ASSERT_NE(list, nullptr);
    list->showPopup();
    QTest::qWait(20);
    QAbstractItemView* view = list->view();
    ASSERT_TRUE(view->isVisible());
    int row = -1;
    // The entry is looked up by its label, so the test does not depend on the order of the list;
    // -1 means that it is not offered.
    for (int r = 0; r < list->row_count(); ++r)
        if (list->cell(r, 0) == part_label)
            row = r;
    ASSERT_GE(row, 0);
    view->setCurrentIndex(view->model()->index(row, list->modelColumn()));
    QTest::keyClick(view, Qt::Key_Return);
    ASSERT_TRUE(grid->finish_editing());
    ASSERT_EQ(grid->cell(0, 0), part_label);
    ask_.clear();
    form->press_ok();
    ASSERT_EQ(big_.size(), 1);
    // Compared as bytes, so that a lost blank or a replaced letter shows.
    EXPECT_EQ(big_.front().toUtf8(), (tr::failed_notice + QStringLiteral("\r\r / ") + part_label).toUtf8());
    EXPECT_TRUE(big_.front().endsWith(QStringLiteral(" /  انبارداري - تعريف كالا")));
    // Company 2 still has q1, q2 and q3. Had the part table's copy been kept when the place table
    // failed, there would be p1 and p2, two rows.
    EXPECT_EQ(parts(db::shared(), 2).size(), 3);
}

TEST_F(transfer_fixture, a_label_typed_into_the_grid_is_refused_unless_it_names_a_group) {
    auto form = open<new_year_company>();
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    ui::item_grid* grid = form->SSDBGrid1;
    QStringList notices;
    grid->set_notice([&notices](const QString& t) { notices << t; });
    notices.clear();
    test_support::type_cell(grid, 0, 0, QStringLiteral("no group"));
    // The event loop gets a turn before the notices are read, here and in the accepted case below,
    // so one that arrives late is counted as well.
    QTest::qWait(1);
    EXPECT_EQ(notices, QStringList{text_input::invalid_entry_text});
    EXPECT_EQ(grid->data_row_count(), 0);
    ASSERT_NE(grid->cell_editor(), nullptr);  // the focus kept in the cell
    // Leaves the refused edit, so that the next text is typed into a fresh one.
    QTest::keyClick(grid->cell_editor(), Qt::Key_Escape);
    // The group's label typed whole is the group picked.
    notices.clear();
    test_support::type_cell(grid, 0, 0, part_label);
    QTest::qWait(1);
    EXPECT_TRUE(notices.isEmpty());
    ASSERT_EQ(grid->data_row_count(), 1);
    EXPECT_EQ(grid->cell(0, 0), part_label);
}

// The refusal shown in its notice box, the box closed by the user: the
// window is the active one again and the focus is in the refused cell, its
// editor holding what was typed.
TEST_F(transfer_fixture, after_the_refusal_notice_the_focus_is_back_in_the_refused_cell) {
    QStringList shown;
    // Stands in for showing a dialog and waiting for the user: it records the box's text and
    // clicks its OK button, so the test does not hang on a modal window.
    const startup::modal_runner old = startup::set_modal_runner([&shown](QWidget* w) {
        if (auto* box = dynamic_cast<startup::msg_box*>(w)) {
            shown << box->label->text();
            QTest::mouseClick(box->m_ok, Qt::LeftButton);
        }
    });
    const ui::notice_function old_notice = std::exchange(ui::refusal_notice(), startup::show_msg_box);
    auto form = open<new_year_company>();
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    ui::item_grid* grid = form->SSDBGrid1;
    test_support::type_cell(grid, 0, 0, QStringLiteral("no group"));
    QTest::qWait(20);
    // Both hooks are global, and the runner refers to the local list shown. They are put back
    // before the checks below, since a failing ASSERT leaves the test at once.
    startup::set_modal_runner(old);
    ui::refusal_notice() = old_notice;
    EXPECT_EQ(shown, QStringList{text_input::invalid_entry_text});
    EXPECT_EQ(QApplication::activeWindow(), form.get());
    ASSERT_NE(grid->cell_editor(), nullptr);
    QWidget* focus = QApplication::focusWidget();
    // The focus may sit in the line edit inside the combo box, so a child of the editor counts
    // too.
    EXPECT_TRUE(focus && (focus == grid->cell_editor() || grid->cell_editor()->isAncestorOf(focus)));
    auto* box = qobject_cast<QComboBox*>(grid->cell_editor());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->currentText(), QStringLiteral("no group"));
    // The next key goes on the refused text.
    QTest::keyClick(focus, Qt::Key_9);
    // A picture of the form is saved only when the variable names a folder; no check depends on
    // it.
    if (const QString out = qEnvironmentVariable("TOLID_TEST_OUTPUT"); !out.isEmpty())
        form->grab().save(out + QStringLiteral("/transfer_refused_group.png"));
    EXPECT_EQ(box->currentText(), QStringLiteral("no group9"));
    QTest::keyClick(grid->cell_editor(), Qt::Key_Escape);
}

TEST_F(transfer_fixture, a_part_without_a_name_arrives_with_an_empty_one_and_the_source_keeps_its_null) {
    // p2 gets a name1 and p1 keeps the NULL that add_part left, so one run covers both cases. In
    // company 2 the NULL arrives as [], unlike a partner's NULL, which stays NULL.
    db::shared().exec(QStringLiteral("UPDATE stock_part SET name1 = 'n' WHERE company = 1 AND number = 'p2'"));
    auto form = open<new_year_company>();
    form->list_company->setCurrentIndex(form->list_company->findData(2));
    form->SSDBGrid1->append_row({part_label, QStringLiteral("stock_part")});
    form->press_ok();
    QStringList names;
    for (const auto& r : db::shared()
                             .query(QStringLiteral("SELECT company, number, name1 FROM stock_part WHERE company IN "
                                                   "(1, 2) ORDER BY company, number"))
                             .rows())
        names << r.at(0).toString() + QLatin1Char(' ') + r.at(1).toString() + QLatin1Char(' ') +
                     (r.at(2).isNull() ? QStringLiteral("null") : QLatin1Char('[') + r.at(2).toString() + QLatin1Char(']'));
    // q1, q2 and q3 are missing from the list because the transfer replaces the target company's
    // parts.
    EXPECT_EQ(names, (QStringList{QStringLiteral("1 p1 null"), QStringLiteral("1 p2 [n]"), QStringLiteral("2 p1 []"),
                                  QStringLiteral("2 p2 [n]")}));
}

TEST(transfer_catalogue, labels_keep_their_blanks_and_each_form_its_own) {
    struct label_case {
        tr::destination where;
        const char* code;
        QString label;
    };
    // sale_porsant appears twice because its wording depends on the form. The blanks at either end
    // differ as well and are compared as they stand, so these texts must not be tidied.
    const label_case cases[] = {
        {tr::destination::other_year, "sale_porsant", QStringLiteral(" فروش - نحوه محاسبه پورسانت فروش  ")},
        {tr::destination::other_server, "sale_porsant", QStringLiteral(" فروش - تعريف نحوه پورسانت فروش ")},
        {tr::destination::other_company, "dabir_person", QStringLiteral("دبيرخانه - طرف مكاتبات داخلي و تجاري ")},
        {tr::destination::other_company, "person_vam", QStringLiteral(" پرسنلي - پرونده دريافت وام ")},
    };
    for (const label_case& c : cases) {
        // Stays empty when the form does not offer the code, so a missing group fails the
        // comparison too.
        QString found;
        for (const tr::group& g : tr::offered_groups(c.where))
            if (g.code == QLatin1String(c.code))
                found = g.label;
        EXPECT_EQ(found, c.label) << c.code;
    }
    const auto company = tr::offered_groups(tr::destination::other_company);
    const auto vam = std::find_if(company.begin(), company.end(), [](const tr::group& g) { return g.code == QLatin1String("person_vam"); });
    // std::prev must not be applied to the first element, so that case is ruled out before the
    // neighbour is read.
    ASSERT_NE(vam, company.begin());
    EXPECT_EQ(std::prev(vam)->code, QStringLiteral("person_base"));

    struct plan_case {
        tr::destination where;
        const char* code;
        QStringList tables;
    };
    // The tables are compared in order and with repeats: person_person lists pictures twice. The
    // same code can give a shorter plan on another form, as stock_part does for the server,
    // without stock_part_shakhes.
    const plan_case plans[] = {
        {tr::destination::other_year, "stock_part",
         {"stock_part", "stock_part_similar", "stock_part_place", "stock_part_shakhes"}},
        {tr::destination::other_server, "stock_part", {"stock_part", "stock_part_similar", "stock_part_place"}},
        {tr::destination::other_server, "person_person",
         {"person_person", "person_person_adding", "person_person_menus", "person_person_shakhes", "pictures",
          "pictures"}},
        {tr::destination::other_company, "base",
         {"list_desc", "list_group", "printer_driver", "tittle_report", "mail_setup", "sms_setup", "fax_setup"}},
        {tr::destination::other_server, "hasab_setup", {"hasab_setup"}},
        {tr::destination::other_company, "hasab_setup", {"hasab_setup", "hasab_finding"}},
    };
    for (const plan_case& c : plans) {
        QStringList tables;
        for (const tr::table_copy& t : tr::plan_of(c.where, QString::fromLatin1(c.code)).tables)
            tables << t.table;
        EXPECT_EQ(tables, c.tables) << c.code;
    }
    const auto part = tr::plan_of(tr::destination::other_server, QStringLiteral("stock_part")).tables;
    EXPECT_EQ(part.front().resets.size(), 6);
    // For another company carbar is as unknown as an invented code. For a server it is a known
    // group whose plan copies nothing, which is what leads to the failure notice in the first
    // server test.
    EXPECT_FALSE(tr::plan_of(tr::destination::other_company, QStringLiteral("carbar")).known);
    EXPECT_FALSE(tr::plan_of(tr::destination::other_year, QStringLiteral("no_such_group")).known);
    EXPECT_TRUE(tr::plan_of(tr::destination::other_server, QStringLiteral("carbar")).copies_nothing);
}

}  // namespace
