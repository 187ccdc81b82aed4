/*
 * Works the own-documents tab through its grid's cell buttons, typed keys and whole-list buttons,
 * then compares the grid with the rows left in data_public. The user's choices (chosen_file,
 * chosen_folder, yes) are set before the press that asks for them, and questions and notices are
 * collected for checking afterwards. Files that the tab opens go to a hook that records their
 * bytes, so a test can tell whose content a row holds. Storing a row adds the empty row for the
 * next file, so rows are filled from the top down.
 */
#include "automation/cartable/personal/own_documents_tab.h"
#include "personal_fixture.h"
#include "platform/attachments/stored_files.h"
#include "platform/db/transaction.h"
#include "platform/ui/browse/record_order.h"
#include "support/progress_cancel.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

namespace {

using cartable::personal::own_documents_tab;
using col = own_documents_tab::column;

class own_documents_page : public cartable_test::personal_window {
protected:
    void SetUp() override {
        personal_window::SetUp();
        ASSERT_TRUE(dir.isValid());
        // The hook reads the file at the moment of opening, so that the comparison is by content
        // and not by path. A directory cannot be opened as a QFile, so it is recorded as "folder:"
        // and its path.
        old_open_ = attachments::set_open_hook([this](const QUrl& url) {
            QFile f(url.toLocalFile());
            opened << (f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("folder:") + url.toLocalFile().toUtf8());
            return true;
        });
    }
    void TearDown() override {
        // The hook holds a pointer to this fixture, so the earlier hook goes back before the
        // fixture is destroyed.
        attachments::set_open_hook(old_open_);
        personal_window::TearDown();
    }
    own_documents_tab* open_documents() {
        cartable::payam* w = open_cartable(7);
        return w ? w->own_documents : nullptr;
    }
    // A file chosen by the path cell's button and described by typing.
    void fill_row(own_documents_tab* t, int row, const QString& name, const QString& description) {
        // The content is made of the name, f2.txt holding "f2.txt bytes", so that a row which
        // moved can be told from its neighbours by its data. The file is set before the press
        // because the path button takes it as the user's choice.
        chosen_file = write_file(dir, name, name.toUtf8() + " bytes");
        press_cell_button(t->SSDBGrid4, row, col::path);
        if (!description.isEmpty())
            test_support::type_cell(t->SSDBGrid4, row, col::desc, description);
    }
    // Values come as 0 radif, 1 attach (the description), 2 data, and the radif order makes s[i]
    // the i-th stored row. The owner is matched because other users' rows can share the same
    // no_sanad and sanad.
    std::vector<QVariantList> stored(const QString& owner = QStringLiteral("B")) {
        return db().query(QStringLiteral("SELECT radif, attach, data FROM data_public WHERE no_sanad = 99 AND sanad = 0 "
                                         "AND carbar = ? ORDER BY radif"),
                          {owner})
            .rows();
    }
    // Row r + 1 exists after row r was saved, so filling and saving have to alternate.
    void store_three(own_documents_tab* t) {
        for (int r = 0; r < 3; ++r) {
            fill_row(t, r, QStringLiteral("f%1.txt").arg(r), QStringLiteral("d%1").arg(r));
            press_cell_button(t->SSDBGrid4, r, col::save);
        }
    }

    QTemporaryDir dir;
    QList<QByteArray> opened;

private:
    attachments::open_hook old_open_;
};

TEST_F(own_documents_page, rows_are_stored_in_place_and_deleted_with_the_later_ones_moving_up) {
    // C's row has the same no_sanad, sanad and radif 0 as B's first one; carbar has to keep the
    // two apart.
    db().exec(QStringLiteral("INSERT INTO data_public (no_sanad, sanad, radif, company, carbar, path, attach, extension, "
                             "datetime) VALUES (99, 0, 0, 1, 'C', 'x', 'not yours', '', '')"));
    own_documents_tab* t = open_documents();
    ASSERT_NE(t, nullptr);
    ui::item_grid* g = t->SSDBGrid4;
    ASSERT_EQ(g->data_row_count(), 1);  // C's document is not B's
    store_three(t);
    EXPECT_EQ(file_requests.back().title, QStringLiteral("لطفا يک فايل انتخاب کنيد"));
    // Each store adds the empty row for the next file.
    EXPECT_EQ(g->data_row_count(), 4);
    EXPECT_EQ(short_notices().size(), 3);
    // Row 2 stored again stays one row, with its new description.
    test_support::type_cell(g, 2, col::desc, QStringLiteral("d2 again"));
    press_cell_button(g, 2, col::save);
    std::vector<QVariantList> s = stored();
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[2].value(1).toString(), QStringLiteral("d2 again"));
    EXPECT_EQ(s[2].value(2).toByteArray(), QByteArray("f2.txt bytes"));
    // Declined: nothing deleted.
    yes = false;
    press_cell_button(g, 1, col::remove);
    EXPECT_EQ(questions.value(0), QStringLiteral(" آيا شما مطمئن هستيد ..... ادامه"));
    EXPECT_EQ(stored().size(), 3u);
    yes = true;
    // Rows 0, 1, 2 hold f0, f1, f2. Removing row 1 has to pull f2 from radif 2 to 1 with its data
    // and description, leaving no gap in the numbers.
    press_cell_button(g, 1, col::remove);
    s = stored();
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].value(0).toInt(), 0);
    EXPECT_EQ(s[1].value(0).toInt(), 1);
    EXPECT_EQ(s[1].value(2).toByteArray(), QByteArray("f2.txt bytes"));
    EXPECT_EQ(g->data_row_count(), 3);
    EXPECT_EQ(g->cell(1, col::desc), QStringLiteral("d2 again"));
    EXPECT_EQ(stored(QStringLiteral("C")).size(), 1u);
    // The run button opens the row's own stored file.
    press_cell_button(g, 1, col::run);
    EXPECT_EQ(opened, QList<QByteArray>{QByteArray("f2.txt bytes")});
}

TEST_F(own_documents_page, a_store_cancelled_from_its_progress_bar_while_its_large_file_waits_leaves_no_row) {
    own_documents_tab* t = open_documents();
    ASSERT_NE(t, nullptr);
    ui::item_grid* g = t->SSDBGrid4;
    const QByteArray bytes(8 * 1024 * 1024, 'x');
    chosen_file = write_file(dir, QStringLiteral("large.bin"), bytes);
    press_cell_button(g, 0, col::path);
    test_support::type_cell(g, 0, col::desc, QStringLiteral("large"));
    // Another workstation is storing a file: this store has read its file
    // and waits for it, half-way.
    std::unique_ptr<db::connection> other = second_connection();
    // The lock is the numbering lock of data_public, taken on a second connection, so the store
    // below has to wait for it.
    auto held = std::make_unique<db::transaction>(*other, db::transaction::write_lock,
                                                  browse::numbering_lock_key(QStringLiteral("data_public")));
    // While it waits the window answers: its bar shows and a key pressed on
    // its cancel button is heard.
    bool pressed = false;
    QObject test_scope;  // the timers go with the test
    // The press on save returns once the store has ended, so the cancel press has to be arranged
    // beforehand. The lock is released 100 ms after the callback, while the store is still in its
    // wait.
    test_support::press_cancel_when_shown(t, &test_scope, QStringLiteral("در حال ذخيره فايل ..."), pressed, [&] {
        QTimer::singleShot(100, &test_scope, [&] { held.reset(); });  // the embedded database's wait ends with it
    });
    press_cell_button(g, 0, col::save);
    EXPECT_TRUE(pressed);
    // Does nothing when the timer has already released it; otherwise frees the lock for the second
    // store.
    held.reset();
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM data_public")), 0);
    EXPECT_TRUE(g->cell(0, col::radif).isEmpty());
    EXPECT_TRUE(short_notices().isEmpty());
    EXPECT_TRUE(notices().isEmpty()) << notices().join(u'\n').toStdString();
    // Stored again, the row keeps its whole file.
    press_cell_button(g, 0, col::save);
    const std::vector<QVariantList> s = stored();
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].value(2).toByteArray(), bytes);
}

TEST_F(own_documents_page, a_row_is_refused_without_a_path_a_file_or_a_description) {
    own_documents_tab* t = open_documents();
    ASSERT_NE(t, nullptr);
    ui::item_grid* g = t->SSDBGrid4;
    press_cell_button(g, 0, col::save);
    fill_row(t, 0, QStringLiteral("a.txt"), {});
    press_cell_button(g, 0, col::save);
    // The description is still empty here, yet the notice is about the path: the file's existence
    // is checked before the description. The order is path given, file found, description given.
    g->set_cell(0, col::path, dir.filePath(QStringLiteral("gone.txt")));
    press_cell_button(g, 0, col::save);
    EXPECT_EQ(notices(), (QStringList{QStringLiteral(" مسير مشخص نشده است .... "),
                                      QStringLiteral(" لطفا توضيحات فايل را وارد نماييد .... "),
                                      QStringLiteral(" مسير بطور صحيح مشخص نشده است .... ")}));
    EXPECT_TRUE(stored().empty());
    // The whole-list save refuses the row without a description too.
    shown.clear();
    g->set_cell(0, col::path, dir.filePath(QStringLiteral("a.txt")));
    click(t->m_update2);
    EXPECT_EQ(notices(), QStringList{QStringLiteral(" لطفا توضيحات فايل را وارد نماييد .... ")});
    EXPECT_TRUE(stored().empty());
    // Copying out a row with nothing stored asks nothing and says nothing.
    shown.clear();
    press_cell_button(g, 0, col::antaghal);
    EXPECT_TRUE(folder_titles.isEmpty());
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(own_documents_page, a_folder_import_adds_its_files_unstored_and_the_whole_list_save_stores_them_in_order) {
    QTemporaryDir folder;
    for (const char* name : {"k1.txt", "k2.txt", "k3.txt"})
        write_file(folder, QString::fromLatin1(name), QByteArray(name));
    // The subfolder has to stay out of the count: the question further down speaks of 3 items.
    QDir(folder.path()).mkdir(QStringLiteral("sub"));
    own_documents_tab* t = open_documents();
    ASSERT_NE(t, nullptr);
    ui::item_grid* g = t->SSDBGrid4;
    fill_row(t, 0, QStringLiteral("first.txt"), QStringLiteral("first"));
    press_cell_button(g, 0, col::save);
    ASSERT_EQ(g->data_row_count(), 2);
    chosen_folder = folder.path();
    click(t->mfind_folder);
    EXPECT_EQ(folder_titles, QStringList{QStringLiteral("لطفا محل را مشخص نماييد")});
    EXPECT_EQ(t->FolderBrowser1->text(), folder.path());
    EXPECT_EQ(startup::last_folder(), folder.path());
    click(t->SSDBCommand3);
    EXPECT_EQ(questions, QStringList{QStringLiteral("تغداد 3 مورد به ليست اضافه ميگردد \r\r آيا شما مطمئن هستيد ..... ادامه ")});
    // After the empty row that ended the list, nothing stored yet.
    ASSERT_EQ(g->data_row_count(), 5);
    // Row 0 is the stored file and row 1 the blank one, so k1, k2 and k3 take rows 2, 3 and 4.
    EXPECT_EQ(g->cell(4, col::path), QDir(folder.path()).filePath(QStringLiteral("k3.txt")));
    EXPECT_TRUE(g->cell(2, col::desc).isEmpty());
    EXPECT_EQ(stored().size(), 1u);
    // One row stored between the blank one and the others keeps its own file.
    test_support::type_cell(g, 3, col::desc, QStringLiteral("k2"));
    press_cell_button(g, 3, col::save);
    press_cell_button(g, 3, col::run);
    EXPECT_EQ(opened.value(0), QByteArray("k2.txt"));
    // The description copied to every row, then the whole list saved.
    questions.clear();
    // The current cell picks the text to copy: row 3's description, "k2", replaces "first" in row
    // 0.
    g->setCurrentCell(3, col::desc);
    click(t->SSDBCommand1);
    EXPECT_EQ(questions, QStringList{QStringLiteral(" آيا شما مطمئن هستيد ..... ادامه ")});
    EXPECT_EQ(g->cell(0, col::desc), QStringLiteral("k2"));
    click(t->m_update2);
    EXPECT_EQ(questions.value(1), QStringLiteral(" آيا شما مطمئن هستيد ؟ "));
    const std::vector<QVariantList> s = stored();
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s[0].value(2).toByteArray(), QByteArray("first.txt bytes"));
    EXPECT_EQ(s[3].value(2).toByteArray(), QByteArray("k3.txt"));
    // The blank row 1 takes no number, so grid row 4 is stored as radif 3. A file looked up by its
    // grid position would therefore be the wrong one or none.
    EXPECT_EQ(s[3].value(0).toInt(), 3);
    // The blank row stores nothing and every row keeps to its own file.
    opened.clear();
    press_cell_button(g, 4, col::run);
    EXPECT_EQ(opened.value(0), QByteArray("k3.txt"));
    EXPECT_EQ(g->data_row_count(), 6);
}

TEST_F(own_documents_page, the_whole_list_saved_with_only_the_empty_row_deletes_the_users_files) {
    own_documents_tab* t = open_documents();
    ASSERT_NE(t, nullptr);
    store_three(t);
    ui::item_grid* g = t->SSDBGrid4;
    g->setFocus();
    for (int r = 0; r < 3; ++r) {
        // The later rows move up after a deletion, so the next one to delete is at row 0 again.
        test_support::click_row_header(g, 0);
        QTest::keyClick(g, Qt::Key_Delete);
    }
    ASSERT_EQ(g->data_row_count(), 1);
    click(t->m_update2);
    EXPECT_TRUE(stored().empty());
    // store_three left three short notices, so index 3 is the save's own.
    EXPECT_EQ(short_notices().value(3), QStringLiteral(" ذخيره شد "));
}

TEST_F(own_documents_page, a_button_column_takes_no_typed_text_and_space_presses_its_button) {
    own_documents_tab* t = open_documents();
    ASSERT_NE(t, nullptr);
    ui::item_grid* g = t->SSDBGrid4;
    for (const int c : {col::save, col::remove, col::antaghal, col::run}) {
        SCOPED_TRACE(c);
        g->setFocus();
        g->setCurrentCell(0, c);
        QTest::keyClicks(g, QStringLiteral("ab"));
        // The Persian letter comes as text with an unknown key code, so refusing Latin key codes
        // would not be enough to keep it out.
        QTest::sendKeyEvent(QTest::Click, g, Qt::Key_unknown, QStringLiteral("س"), Qt::NoModifier);
        QTest::keyClick(g, Qt::Key_F2);
        EXPECT_FALSE(g->editing());
        // Tab would commit an editor that had been opened, which makes the empty cell a real proof
        // that nothing was taken.
        QTest::keyClick(g, Qt::Key_Tab);
        EXPECT_EQ(g->cell(0, c), QString());
    }
    // Typing pressed no button; Space on the save cell does.
    EXPECT_TRUE(notices().isEmpty());
    EXPECT_TRUE(questions.isEmpty());
    g->setCurrentCell(0, col::save);
    // The row has no path, so the refusal notice shows that Space reached the save button.
    QTest::keyClick(g, Qt::Key_Space);
    EXPECT_EQ(notices(), QStringList{QStringLiteral(" مسير مشخص نشده است .... ")});
}

}  // namespace
