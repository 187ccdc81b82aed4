/*
 * Checks the attachments and the scanned pages of a natural person's card against the database.
 * The fixture replaces the modal runner, so a file picker never waits for a user: the runner notes
 * the pattern the picker shows and puts the test's choice into the shared picker state, where the
 * card finds it. The tests then read data_public and pictures directly, since rows there are told
 * apart by kind (no_sanad) and person number (sanad).
 */
#include "natural_fixture.h"

#include "partners/person/person_attachments.h"
#include "partners/person/person_pages.h"
#include "startup/forms/show_form.h"
#include "support/fake_scanner.h"
#include "tools/dialogs/dialogs_area.h"
#include "tools/dialogs/pickers.h"

#include <QComboBox>
#include <QTemporaryDir>

using namespace natural_testing;

namespace {

// The width doubles as the picture's identity: page 3 is three pixels wide, so a test can tell
// which page is shown from its image width.
QByteArray bitmap(int width) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    test_support::filled_image(width, 2, qRgb(0, 0, 255)).save(&buffer, "BMP");
    return bytes;
}

// The natural person 00002 on its card; the program's picker answered by
// the test.
class natural_files : public natural_card_test {
protected:
    void SetUp() override {
        natural_card_test::SetUp();
        tools::register_dialog_forms();
        // Picker state is shared by the whole program, so it is cleared here and again in TearDown
        // to keep a choice from reaching another test.
        tools::picker_state() = {};
        old_runner_ = startup::set_modal_runner([this](QWidget* form) {
            auto* picker = dynamic_cast<tools::file_picker*>(form);
            ASSERT_NE(picker, nullptr);
            shown_pattern = picker->Combo1->currentText();
            // An empty pick leaves chosen_file untouched, which stands for a cancelled picker.
            if (!pick.isEmpty())
                tools::picker_state().chosen_file = pick;
        });
        add_natural(QStringLiteral("00002"), QStringLiteral("علي"), QStringLiteral("رضايي"));
    }
    void TearDown() override {
        // The runner's lambda captures this fixture, so the former runner goes back before the
        // fixture is destroyed.
        startup::set_modal_runner(old_runner_);
        tools::picker_state() = {};
        natural_card_test::TearDown();
    }
    std::unique_ptr<FILE_real> card() {
        auto f = open_natural();
        activate(f.get());
        return f;
    }
    QString pick, shown_pattern;
    QTemporaryDir disk;

private:
    startup::modal_runner old_runner_;
};

TEST_F(natural_files, the_seek_button_takes_any_file_from_the_picker_and_stores_it_as_kind_13) {
    const QString path = disk.filePath(QStringLiteral("contract.pdf"));
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("%PDF natural");
    out.close();

    auto f = card();
    ui::item_grid& g = *f->SSDBGrid10;
    // A pattern set beforehand shows that seek lets the picker offer every file and still leaves
    // the shared pattern as it was.
    tools::picker_state().picker_pattern = QStringLiteral("*.JPG");
    pick = path;
    const QRect seek = g.button_rect(0, g.column_of(QStringLiteral("seek")));
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, seek.center());
    EXPECT_EQ(shown_pattern, QStringLiteral("*.*"));
    EXPECT_EQ(tools::picker_state().picker_pattern, QStringLiteral("*.JPG"));
    EXPECT_EQ(g.cell(0, g.column_of(QStringLiteral("path"))), path);

    f->attachments->store(0);
    const db::row_set r = conn().query(QStringLiteral("SELECT no_sanad, sanad, radif, path, data FROM data_public"));
    ASSERT_EQ(r.record_count(), 1);
    EXPECT_EQ(r.field(0).toInt(), 13);
    // Code 00002 is stored as the number 2 in sanad.
    EXPECT_EQ(r.field(1).toLongLong(), 2);
    EXPECT_EQ(r.field(2).toInt(), 0);
    EXPECT_EQ(r.field(3).toString(), path);
    EXPECT_EQ(r.field(4).toByteArray(), QByteArray("%PDF natural"));

    // A cancelled picker empties the row's path; the earlier choice stays away.
    pick.clear();
    f->attachments->seek(0);
    EXPECT_EQ(g.cell(0, g.column_of(QStringLiteral("path"))), QString());
    EXPECT_EQ(tools::picker_state().picker_pattern, QStringLiteral("*.JPG"));

    // The natural card reads its own kind back.
    auto again = card();
    EXPECT_EQ(again->attachment_radif(), (std::vector<int>{0}));
}

TEST_F(natural_files, deleting_picture_2_of_3_shows_the_former_picture_3_as_2_of_2) {
    for (int i = 1; i <= 3; ++i)
        conn().exec(QStringLiteral("INSERT INTO pictures (sanad, no_sanad, radif, picture, company) VALUES (2, 70, ?, ?, 1)"),
                    {i, bitmap(i)});
    // A legal person's pages under the same number are not the natural person's.
    conn().exec(QStringLiteral("INSERT INTO pictures (sanad, no_sanad, radif, picture, company) VALUES (2, 71, 1, ?, 1)"),
                {bitmap(9)});
    auto f = card();
    person_pages& p = *f->pages;
    f->SSTab1->setCurrentWidget(f->pages);
    EXPECT_EQ(p.picture_situation->text(), QStringLiteral("1 از 3"));
    p.picture_next->click();
    ASSERT_EQ(p.shown_page(), 2);
    // Deleting the middle page tells a shift from a step back: the image must be the one of width
    // 3, now at position 2 of 2.
    p.picture_delete->click();
    EXPECT_EQ(said.questions, (QStringList{delete_page_question}));
    EXPECT_EQ(f->ImgEdit3->image().width(), 3);
    EXPECT_EQ(p.picture_situation->text(), QStringLiteral("2 از 2"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM pictures WHERE no_sanad = 70")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM pictures WHERE no_sanad = 71")), 1);

    // A new page from the scanner is stored under the natural kind.
    p.pane->services.scan_source = [] {
        return std::make_unique<test_support::fake_scanner>(true, test_support::filled_image(5, 2, qRgb(1, 2, 3)));
    };
    p.pane->mscanner->click();
    said.answers = {true};
    p.picture_save->click();
    // With two pages left the new one is number 3; had the delete left the numbers 1 and 3,
    // counting on from the highest would give 4.
    EXPECT_EQ(count(QStringLiteral("SELECT max(radif) FROM pictures WHERE no_sanad = 70 AND sanad = 2")), 3);
    EXPECT_EQ(p.picture_situation->text(), QStringLiteral("3 از 3"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM pictures WHERE no_sanad = 71")), 1);
}

}  // namespace
