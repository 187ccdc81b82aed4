/*
 * Drives the setup window and the personnel window through real widgets, then reads the tables
 * back with plain SQL to see what a click stored. The setup tests look at the company's row in
 * tolid_setup and at which windows the buttons open. The personnel tests share three known
 * workers, type into the grid, press Command1 and compare the whole worker table before and after.
 * Prompts are recorded instead of shown, so a question's answer must be queued before the click
 * that raises it.
 */
#include "garment/hub_fixture.h"

#include "garment/settings/tolid_cloth_person.h"
#include "platform/ui/browse/browse_controller.h"
#include "garment/settings/tolid_cloth_setup.h"
#include "garment/settings/workers.h"
#include "garment/sewing/sewing_sheet.h"
#include "platform/ui/grid/item_grid.h"
#include "support/grid_typing.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace garment;

namespace {

class settings_test : public garment_hub_test {
protected:
    qint64 setup_rows() { return count(QStringLiteral("SELECT count(*) FROM tolid_setup WHERE company = ?"), {company}); }
};

TEST_F(settings_test, opening_the_settings_makes_the_companys_row_once_and_shows_the_defaults_read_only) {
    // No row may exist beforehand, otherwise the count of 1 below would not show that opening the
    // window made it.
    ASSERT_EQ(setup_rows(), 0);
    {
        tolid_cloth_setup w(&conn());
        EXPECT_EQ(w.windowTitle(), QStringLiteral("تنظيمات سيستم توليد"));
        ASSERT_EQ(w.unit_boxes.size(), 14u);
        for (QLineEdit* b : w.unit_boxes) {
            EXPECT_EQ(b->text(), QStringLiteral("1"));
            EXPECT_TRUE(b->isReadOnly());
        }
        EXPECT_FALSE(w.control_date->isEnabled());
    }
    EXPECT_EQ(setup_rows(), 1);
    // The first window is gone by now, so this one meets an existing row and must leave it as the
    // single one. The count without a company filter also shows that no other company got a row.
    tolid_cloth_setup again(&conn());
    EXPECT_EQ(setup_rows(), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_setup")), 1);
}

TEST_F(settings_test, the_buttons_open_the_list_editors_and_the_personnel_editor_once) {
    // Opened by its registered name and then fetched from the loaded forms, so the test works on
    // the instance that startup holds and not on a second one.
    startup::show_form(QStringLiteral("tolid_cloth_setup"));
    auto* w = startup::loaded_form_as<tolid_cloth_setup>(QStringLiteral("tolid_cloth_setup"));
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->buttons.size(), 16u);
    w->SSTab1->setCurrentIndex(1);
    // Every list editor is a registered modal dialog, shown by its button.
    for (const setup_button& b : setup_buttons()) {
        const QString form = QString::fromLatin1(b.form);
        EXPECT_TRUE(startup::is_registered(form)) << b.form;
    }
    QTest::mouseClick(w->button(QStringLiteral("SSCommand9")), Qt::LeftButton);
    // An entry of shown begins with the form name, up to the first bar. value(0) gives an empty
    // text when nothing was shown, so a dead button fails the comparison instead of reading past
    // the list.
    EXPECT_EQ(shown.value(0).section(u'|', 0, 0), QStringLiteral("list_malzom"));
    QTest::mouseClick(w->button(QStringLiteral("SSCommand16")), Qt::LeftButton);
    // The second click must find the personnel window already open; the count of copies stays at
    // 1.
    QTest::mouseClick(w->button(QStringLiteral("SSCommand16")), Qt::LeftButton);
    EXPECT_EQ(copies(QStringLiteral("tolid_cloth_person")), 1);
    // The confirm button only says it saved.
    shown.clear();
    // The list was emptied first, so the comparison also fails if the button opens a form besides
    // giving its message.
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    EXPECT_EQ(shown, QStringList{QStringLiteral("wait|ذخيره شد")});
}

class personnel_test : public garment_hub_test {
protected:
    void SetUp() override {
        garment_hub_test::SetUp();
        // Workers of other companies go too, because people() reads the table without a company
        // filter. The code W1 is then given to two companies, which shows whether a save keeps to
        // its own; W1 and W2 differ in active, which shows whether a save overwrites that column.
        conn().exec(QStringLiteral("DELETE FROM person_person"));
        conn().exec(QStringLiteral("INSERT INTO person_person (company, name, family, person, active) VALUES "
                                   "(?, 'علي', 'رضايي', 'W1', 0), (?, 'حسن', 'كريمي', 'W2', 1), (2, 'ديگر', 'شركت', 'W1', 0)"),
                    {company, company});
    }
    // Gives one text per worker, company|person|name|family|active, for comparing the whole table
    // at once.
    QStringList people() {
        QStringList out;
        for (const QVariantList& r : conn().query(QStringLiteral("SELECT company, person, name, family, active FROM "
                                                                 "person_person ORDER BY company, person"))
                                         .rows()) {
            QStringList cells;
            for (const QVariant& v : r)
                cells << v.toString().trimmed();
            // The test's company as "co", the other one as its number.
            if (cells.front() == QString::number(company))
                cells.front() = QStringLiteral("co");
            out << cells.join(u'|');
        }
        // Sorted again as text because the company number was replaced after the query ordered the
        // rows. Digits come before letters, so "2|..." stands ahead of "co|...".
        out.sort();
        return out;
    }
    std::unique_ptr<tolid_cloth_person> open() {
        auto w = std::make_unique<tolid_cloth_person>(&conn(), said.prompts());
        // The unique_ptr owns the window. If closing deleted it, the later isVisible() would read
        // a freed object and the pointer would delete it a second time.
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->show();
        return w;
    }
    // Collects what the windows say and supplies their answers. As a fixture member it outlives
    // the windows, which are locals of the test bodies.
    test_support::recorded_prompts said;
};

TEST_F(personnel_test, a_rename_keeps_the_payroll_columns_a_new_row_is_added_and_the_list_is_stamped) {
    auto w = open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("نام پرسنل"));
    ASSERT_EQ(w->SSDBGrid1->data_row_count(), 2);
    test_support::type_cell(w->SSDBGrid1, 0, worker_cells::name, QStringLiteral("  محمد "));
    // Rows 0 and 1 hold the company's two workers, so index 2 is the empty row below them where a
    // new worker is typed.
    test_support::type_cell(w->SSDBGrid1, 2, worker_cells::person, QStringLiteral("W3"));
    test_support::type_cell(w->SSDBGrid1, 2, worker_cells::name, QStringLiteral("تازه"));
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    EXPECT_TRUE(said.notices.isEmpty()) << said.notices.join(u'\n').toStdString();
    // W1 has a new name but still its family and active 0, so the row was changed in place. The
    // new W3 gets active 1 and no family, and the other company's W1 is untouched.
    EXPECT_EQ(people(), (QStringList{QStringLiteral("2|W1|ديگر|شركت|0"), QStringLiteral("co|W1|محمد|رضايي|0"),
                                     QStringLiteral("co|W2|حسن|كريمي|1"), QStringLiteral("co|W3|تازه||1")}));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tables_status WHERE table_name = 'person' AND company = ?"),
                    {company}),
              1);
    EXPECT_FALSE(w->isVisible());
}

// Workers added or changed on another workstation (or by the personnel
// cards' statements) since the window read the list are not written over
// nor dropped: the save asks whether to read the list again.
TEST_F(personnel_test, a_save_over_workers_changed_elsewhere_is_refused_until_read_again) {
    const char* const elsewhere[] = {
        "INSERT INTO person_person (person, name, family, company) VALUES ('W9', 'جديد', 'ديگري', %1)",
        "UPDATE person_person SET family = 'B-edit' WHERE person = 'W2' AND company = %1",
    };
    for (const char* change : elsewhere) {
        SCOPED_TRACE(change);
        auto w = open();
        // Must come after open(): the window has then read its list, and this write makes that
        // list out of date.
        second_connection()->exec(QString::fromLatin1(change).arg(company));
        // Taken after the other connection's write, so equality later means that the refused save
        // kept that change as well as adding nothing.
        const QStringList before = people();
        test_support::type_cell(w->SSDBGrid1, 0, worker_cells::name, QStringLiteral("A-edit"));
        said.clear();
        // The answer "no" leaves the window open with the typed name still in the grid.
        said.answers = {false};
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        EXPECT_EQ(said.questions, QStringList{browse::two_lines(browse::changed_save_notice, browse::reread_question)});
        EXPECT_EQ(people(), before);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->SSDBGrid1->cell(0, worker_cells::name), QStringLiteral("A-edit"));
        // Read again: the other's worker is in the list, and the save keeps it.
        said.answers = {true};
        // With "yes" this click reads the list again and does not finish the save, so the name is
        // typed once more and a further click stores it.
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        test_support::type_cell(w->SSDBGrid1, 0, worker_cells::name, QStringLiteral("A-edit"));
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM person_person WHERE name = 'A-edit' AND company = ?"), {company}),
                  1);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM person_person WHERE person = 'W9' AND company = ?"), {company}),
                  QString::fromLatin1(change).startsWith(QStringLiteral("INSERT")) ? 1 : 0);
        // Takes the added worker out again so that the second pass starts with the same two codes.
        conn().exec(QStringLiteral("DELETE FROM person_person WHERE person = 'W9'"));
    }
}

TEST_F(personnel_test, a_worker_named_on_a_sheet_an_empty_or_a_repeated_code_is_refused_and_nothing_changes) {
    // Sheet 4 names W1, which is what makes leaving W1 out of the list a refusal.
    conn().exec(QStringLiteral("INSERT INTO tolid_cloth_dokht (serial, company, part, person, riz, date) "
                               "VALUES (4, ?, 'P1', 'W1', '1', '1402/02/01')"),
                {company});
    const QStringList before = people();
    const std::vector<QStringList> w2{{QStringLiteral("W2"), QStringLiteral("حسن"), QStringLiteral("كريمي")}};
    // save_workers returns a text when it refuses and no value when it has saved. The empty
    // fallback makes an unexpected success fail the check below.
    const QString named = save_workers(conn(), w2, company).value_or(QString());
    EXPECT_TRUE(named.contains(QStringLiteral("W1")) && named.contains(sewing_kind(sewing_unit::sewing).caption.trimmed()) &&
                named.contains(QStringLiteral("4")))
        << named.toStdString();
    // W1 and W2 are kept in both lists so that the rule about workers in use stays out of the way.
    // A code of one blank counts as none even with a name beside it, and " W2 " repeats "W2" once
    // trimmed.
    const struct {
        std::vector<QStringList> rows;
        QString said;
    } cases[] = {{{{QStringLiteral("W1")}, {QStringLiteral(" "), QStringLiteral("بي كد")}, {QStringLiteral("W2")}},
                  worker_notice::no_code},
                 {{{QStringLiteral("W1")}, {QStringLiteral("W2")}, {QStringLiteral(" W2 ")}},
                  worker_notice::repeated_code + QStringLiteral("W2")}};
    for (const auto& c : cases)
        EXPECT_EQ(save_workers(conn(), c.rows, company), std::optional<QString>(c.said));
    EXPECT_EQ(people(), before);

    // Through the window: the row deleted with the Delete key is refused, the window stays open.
    auto w = open();
    test_support::click_row_header(w->SSDBGrid1, 0);
    // Delete takes the row out of the grid; the table changes no earlier than the save, which is
    // refused here.
    QTest::keyClick(w->SSDBGrid1, Qt::Key_Delete);
    ASSERT_EQ(w->SSDBGrid1->data_row_count(), 1);
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    EXPECT_EQ(said.notices.size(), 1);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(people(), before);
    // Unused, it goes.
    conn().exec(QStringLiteral("DELETE FROM tolid_cloth_dokht"));
    said.clear();
    // The grid still lacks W1, so the same list is sent again and now passes because no sheet
    // names the worker.
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    EXPECT_TRUE(said.notices.isEmpty());
    EXPECT_EQ(people(), (QStringList{QStringLiteral("2|W1|ديگر|شركت|0"), QStringLiteral("co|W2|حسن|كريمي|1")}));
}

}  // namespace
