/*
 * Covers the report titles from the built-in list through the editing window to what a report
 * prints. The window is opened by its form name, filled from the company's rows or from the
 * defaults, and saved back as a whole list whose order becomes radif. Results are read from the
 * database with plain SQL as well as through load_titles and report_title, so that a mistake
 * shared by saving and loading would still show. The later tests cover a save that fails midway
 * and one that meets rows changed since the window read them.
 */
#include "tools/report_titles.h"

#include "tools/default_titles.h"
#include "tools/texts.h"
#include "platform/ui/browse/browse_controller.h"
#include "startup/forms/dialogs.h"
#include "tools_fixture.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>
#include <set>

namespace {

// Where tolid_book stands in the built-in list.
int book_position() {
    const auto& list = tools::default_titles();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].id == QStringLiteral("tolid_book"))
            return static_cast<int>(i);
    // The saved numbers start at 0, so -1 cannot pass for a real position.
    return -1;
}

class tools_report_titles : public tools_test {
protected:
    // The form is created and kept by the form registry, not by the test. The result is only
    // looked up there by name and type, which is why callers check it for null before using it.
    tools::tittle_report* open_window() {
        startup::show_form(QStringLiteral("tittle_report"));
        return startup::loaded_form_as<tools::tittle_report>(QStringLiteral("tittle_report"));
    }
    int rows_of(int company) {
        return conn().scalar(QStringLiteral("SELECT COUNT(*) FROM tittle_report WHERE company = ?"), {company}).toInt();
    }
};

TEST(tools_default_titles, the_built_in_list_has_every_report_once_with_short_titles) {
    const auto& list = tools::default_titles();
    // The window tests below count on the same 514 rows.
    ASSERT_EQ(list.size(), 514u);
    std::set<QString> ids;
    for (const auto& d : list) {
        // insert().second is false for an id already in the set. Ids are lowered first because
        // titles are looked up without regard to case, so two spellings of one id would clash.
        EXPECT_TRUE(ids.insert(d.id.toLower()).second) << d.id.toStdString();
        EXPECT_FALSE(d.title.isEmpty()) << d.id.toStdString();
        // Saving trims a title and cuts it to 50 characters. A longer or padded default would come
        // back changed and no longer equal the built-in list.
        EXPECT_LE(d.title.size(), 50) << d.id.toStdString();
        EXPECT_EQ(d.title, d.title.trimmed()) << d.id.toStdString();
    }
    // The position in the list becomes the saved radif, so the order matters and both ends are
    // pinned.
    EXPECT_EQ(list.front().id, QStringLiteral("hasab_list_hasab"));
    EXPECT_EQ(list.back().id, QStringLiteral("person_calc_virtual"));
}

TEST_F(tools_report_titles, a_company_without_titles_gets_the_default_list_and_the_save_writes_it) {
    // A title of company 2 must neither appear in the window of company 1 nor be lost when that
    // one saves.
    title_row(2, QStringLiteral("tolid_book"), QStringLiteral("x"), QStringLiteral("kept"));
    tools::tittle_report* w = open_window();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->SSDBGrid1->rowCount(), 0);
    // Column 3 holds the report id, which a row needs for saving but the user does not see.
    EXPECT_TRUE(w->SSDBGrid1->isColumnHidden(3));
    w->Command1->click();
    ASSERT_EQ(w->SSDBGrid1->rowCount(), 514);
    w->ok->click();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(shown, QStringList{QStringLiteral("wait|") + tools::saved_notice.trimmed()});

    EXPECT_EQ(rows_of(1), 514);
    EXPECT_EQ(rows_of(2), 1);  // another company's titles stay
    const auto saved = tools::load_titles(conn(), 1);
    EXPECT_EQ(saved, tools::default_title_rows());
    // radif counts from 0, so 514 rows end at 513.
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT MAX(radif) FROM tittle_report WHERE company = 1")).toInt(), 513);
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT radif FROM tittle_report WHERE company = 1 AND name1 = ?"),
                            {QStringLiteral("tolid_book")})
                  .toInt(),
              book_position());
    // The default rows carry no own title, so the report prints the default one.
    EXPECT_EQ(startup::report_title(conn(), 1, QStringLiteral("tolid_book")),
              tools::default_title_rows().at(static_cast<std::size_t>(book_position())).title);
}

TEST_F(tools_report_titles, an_own_title_typed_and_saved_is_what_the_reports_print_and_clearing_it_restores_the_default) {
    // Stored before the window opens, so the grid has its 514 rows without a press of Command1.
    tools::save_titles(conn(), 1, tools::default_title_rows());
    tools::tittle_report* w = open_window();
    ASSERT_EQ(w->SSDBGrid1->rowCount(), 514);
    const int book = book_position();
    const QString book_default = w->SSDBGrid1->item(book, 1)->text();
    ASSERT_EQ(w->SSDBGrid1->item(book, 3)->text(), QStringLiteral("tolid_book"));
    // The default and the heading are not the user's to change.
    EXPECT_FALSE(w->SSDBGrid1->item(book, 1)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(w->SSDBGrid1->item(book, 0)->flags() & Qt::ItemIsEditable);
    w->SSDBGrid1->item(book, 0)->setText(QStringLiteral("  my book  "));
    ASSERT_TRUE(w->save());
    // The own title lost its outer blanks in the save, and the id is found despite its blanks and
    // capitals.
    EXPECT_EQ(startup::report_title(conn(), 1, QStringLiteral(" TOLID_Book ")), QStringLiteral("my book"));

    // Blanks alone are trimmed to nothing, which counts as no own title. That is how a user gets
    // the default back.
    w->SSDBGrid1->item(book, 0)->setText(QStringLiteral("   "));
    ASSERT_TRUE(w->save());
    EXPECT_EQ(startup::report_title(conn(), 1, QStringLiteral("tolid_book")), book_default);
    // An empty and a null QString compare equal, so this accepts either form in the column.
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT name3 FROM tittle_report WHERE company = 1 AND name1 = ?"),
                            {QStringLiteral("tolid_book")})
                  .toString(),
              QString());
}

TEST_F(tools_report_titles, the_save_trims_cuts_and_numbers_the_rows_in_grid_order) {
    // A row lists own title, default title, category and id, while the table keeps them as name3,
    // name2, category and name1. The title is two blanks and 60 letters: trimmed first and then
    // cut it gives 50 letters, cut first it would give only 48.
    tools::save_titles(conn(), 1,
                       {{QStringLiteral(" own "), QStringLiteral("  ") + QString(60, QLatin1Char('t')), QStringLiteral(" cat "),
                         QStringLiteral(" b_id ")},
                        {QString(), QStringLiteral("second"), QStringLiteral("cat"), QStringLiteral("a_id")}});
    const auto rows = conn().query(QStringLiteral("SELECT name1, name2, name3, category, radif FROM tittle_report "
                                                  "WHERE company = 1 ORDER BY radif"))
                          .rows();
    ASSERT_EQ(rows.size(), 2u);
    // b_id stays ahead of a_id, so the numbers follow the list and not the ids.
    EXPECT_EQ(rows[0].at(0).toString(), QStringLiteral("b_id"));
    EXPECT_EQ(rows[0].at(1).toString(), QString(50, QLatin1Char('t')));
    EXPECT_EQ(rows[0].at(2).toString(), QStringLiteral("own"));
    EXPECT_EQ(rows[0].at(3).toString(), QStringLiteral("cat"));
    EXPECT_EQ(rows[1].at(0).toString(), QStringLiteral("a_id"));
    EXPECT_EQ(rows[1].at(4).toInt(), 1);
    // Saving an empty list leaves the company without titles.
    tools::save_titles(conn(), 1, {});
    EXPECT_FALSE(tools::company_has_titles(conn(), 1));
}

TEST_F(tools_report_titles, a_failed_save_keeps_the_previous_rows_and_reports_the_error) {
    title_row(1, QStringLiteral("tolid_book"), QStringLiteral("old"), QString());
    tools::tittle_report* w = open_window();
    // The grid now holds 514 rows against the single stored one, so the two counts at the end
    // cannot be confused.
    w->fill_defaults();
    refuse_inserts(QStringLiteral("tittle_report"));
    EXPECT_FALSE(w->save());
    EXPECT_EQ(errors.size(), 1);
    refuse_inserts(QStringLiteral("tittle_report"), false);
    // The old row is still there although no insert got through, so a failed save must leave the
    // table as it was. The grid keeps its rows too, and the user can try again.
    EXPECT_EQ(rows_of(1), 1);
    EXPECT_EQ(w->SSDBGrid1->rowCount(), 514);
}

// The company's titles changed or deleted by another workstation since the
// window read them: the save is refused with nothing written and the grid
// keeps what was typed; once read again the window saves, twice over.
TEST_F(tools_report_titles, a_save_over_titles_changed_elsewhere_is_refused_until_read_again) {
    struct change_case {
        const char* what;
        const char* statement;  // on the test's own connection, another workstation's
        QString notice;
    };
    // Changed and deleted rows give different notices. The radif case matters because that column
    // is not in the grid: comparing only the visible cells would miss the change.
    const change_case cases[] = {
        {"a title", "UPDATE tittle_report SET name3 = 'از ب' WHERE company = 1", browse::changed_save_notice},
        {"a column the window does not show", "UPDATE tittle_report SET radif = 9 WHERE company = 1",
         browse::changed_save_notice},
        {"deleted", "DELETE FROM tittle_report WHERE company = 1", browse::gone_save_notice},
    };
    for (const change_case& c : cases) {
        SCOPED_TRACE(c.what);
        conn().exec(QStringLiteral("DELETE FROM tittle_report"));
        title_row(1, QStringLiteral("tolid_book"), QStringLiteral("old"), QStringLiteral("اول"));
        tools::tittle_report* w = open_window();
        ASSERT_NE(w, nullptr);
        // Must come after open_window, since the save compares the table with what the window has
        // read.
        conn().exec(QString::fromUtf8(c.statement));
        const auto stored = [&] {
            QStringList lines;
            for (const QVariantList& r :
                 conn().query(QStringLiteral("SELECT name3, radif FROM tittle_report WHERE company = 1")).rows())
                lines << r.value(0).toString() + QLatin1Char('|') + r.value(1).toString();
            return lines;
        };
        const QStringList changed = stored();
        const QString question = QStringLiteral("msg_yesno|") +
                                 startup::with_line_breaks(browse::two_lines(c.notice, browse::reread_question)).trimmed();
        w->SSDBGrid1->set_cell(0, 0, QStringLiteral("از الف"));
        shown.clear();
        // First round: the question is cancelled, so neither the table nor the typed cell may
        // change.
        answer = [](QWidget* form) {
            if (auto* q = dynamic_cast<startup::msg_yesno*>(form))
                q->m_cancel->click();
        };
        EXPECT_FALSE(w->save());
        EXPECT_EQ(shown, QStringList{question});
        EXPECT_EQ(stored(), changed);
        EXPECT_EQ(w->SSDBGrid1->cell(0, 0), QStringLiteral("از الف"));

        shown.clear();
        answer = [](QWidget* form) {
            if (auto* q = dynamic_cast<startup::msg_yesno*>(form))
                q->m_ok->click();
        };
        // Accepting the question reads the rows again but does not save, so the result is still
        // false. The grid then has as many rows as the table: one, or none in the deleted case.
        EXPECT_FALSE(w->save());
        EXPECT_EQ(shown, QStringList{question});
        EXPECT_EQ(w->SSDBGrid1->rowCount(), int(changed.size()));
        // Gives every case the same row to save, also the deleted one, whose grid is empty by now.
        w->show_rows({{QStringLiteral("سوم"), QStringLiteral("old"), QString(), QStringLiteral("tolid_book")}});
        EXPECT_TRUE(w->save());
        // The second save would be refused if the first had not renewed what the window compares
        // against.
        EXPECT_TRUE(w->save());
        EXPECT_EQ(stored(), QStringList{QStringLiteral("سوم|0")});
        EXPECT_TRUE(errors.isEmpty());
        answer = {};
        // The window must be gone before the next round, or open_window could find this one with
        // its old rows. settle carries out the deferred deletion.
        startup::unload_form(w);
        settle();
    }
}

TEST_F(tools_report_titles, the_window_has_its_caption_and_the_own_title_takes_thirty_characters) {
    tools::tittle_report* w = open_window();
    EXPECT_EQ(w->windowTitle(), tools::tittle_report_caption);
    EXPECT_EQ(w->Text1->toPlainText(), tools::titles_help_line1 + QStringLiteral("\n") + tools::titles_help_line2);
    w->fill_defaults();
    w->SSDBGrid1->setCurrentCell(0, 0);
    // The line editor exists only while a cell is being edited, so editing has to start before
    // findChild can find it.
    w->SSDBGrid1->editItem(w->SSDBGrid1->item(0, 0));
    auto* editor = w->SSDBGrid1->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->maxLength(), tools::tittle_report::own_title_limit);
}

}  // namespace
