/*
 * Tests the attachment rows of a person's card from the grid down to the stored bytes: saving,
 * deleting, copying out, opening and choosing a file. The fixture makes files in a temporary
 * folder, puts them on the card through store, and reads the table back with stored. Hooks answer
 * the file and folder dialogs and the request to open a file, and keep what they were asked. Those
 * hooks and the last used folders are global, so they are set up and put back around each test.
 */
#include "partners/person/person_attachments.h"
#include "person_card_fixture.h"
#include "platform/attachments/stored_files.h"
#include "platform/db/blob_writer.h"
#include "startup/forms/file_dialogs.h"

#include <QScopeGuard>
#include <QTemporaryDir>
#include <QUrl>

namespace partners_testing {
namespace {

using rows = std::vector<QStringList>;

// A file that cannot be opened gives an empty array, the same as an empty file.
QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The legal person 00007 on its card, files on disk to attach, and the file
// and folder dialogs and the desktop answered by the test.
class partners_person_attachments : public partners_person_card {
protected:
    void SetUp() override {
        partners_person_card::SetUp();
        files_folder = disk.filePath(QStringLiteral("files"));
        QDir().mkpath(files_folder);
        // The remembered folders outlive a card, so one test's choice would otherwise be the
        // starting folder of the next.
        startup::last_file_folder().clear();
        startup::last_folder().clear();
        // The bytes are read during the call, because the opened file may be a work copy that
        // disappears when its card closes. Returning true reports the opening as done.
        old_open_ = attachments::set_open_hook([this](const QUrl& url) {
            opened << url.toLocalFile();
            opened_bytes << contents(url.toLocalFile());
            return true;
        });
        // The answer is read at the time of the call, so a test may change it between two presses.
        // An empty answer stands for a cancelled dialog.
        old_folder_ = startup::set_folder_dialog_hook([this](QWidget*, const QString&, const QString& title) {
            folder_titles << title;
            return folder_answer;
        });
        old_file_ = startup::set_file_dialog_hook([this](const startup::file_dialog_request& r) {
            file_titles << r.title;
            return file_answer;
        });
        startup::login_state_mut().export_place_folder = disk.filePath(QStringLiteral("export"));
    }
    // The hooks hold this fixture's address, so the former ones must be back before it is
    // destroyed.
    void TearDown() override {
        attachments::set_open_hook(old_open_);
        startup::set_folder_dialog_hook(old_folder_);
        startup::set_file_dialog_hook(old_file_);
        startup::last_file_folder().clear();
        startup::last_folder().clear();
        partners_person_card::TearDown();
    }
    // Writes a file and returns its path. The local QFile closes as the function ends, so the
    // bytes are on disk before the caller uses the path.
    QString file(const QString& name, const QByteArray& bytes) {
        const QString path = QDir(files_folder).filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
    // Inserts person 00007 as well as opening the card, so a test calls it once and uses open() to
    // load the same person again.
    std::unique_ptr<FILE_unreal> card() {
        add_person(QStringLiteral("00007"));
        auto f = open();
        activate(f.get());
        return f;
    }
    // Puts a path and a description into a row and presses its save button.
    void store(person_card& f, int row, const QString& path, const QString& description = {}) {
        ui::item_grid& g = *f.SSDBGrid10;
        g.set_cell(row, g.column_of(QStringLiteral("path")), path);
        g.set_cell(row, g.column_of(QStringLiteral("desc")), description);
        f.attachments->store(row);
    }
    // Gives one list per stored file, in row order: row number, description, file name, contents
    // and person's number. The path is cut to its name because the temporary folder changes from
    // run to run.
    rows stored(int kind = 12) {
        rows r;
        for (const QVariantList& v : conn().query(QStringLiteral("SELECT radif, attach, path, data, sanad FROM data_public "
                                                                 "WHERE no_sanad = ? ORDER BY radif"),
                                                  {kind})
                                         .rows())
            r.push_back({v.value(0).toString(), v.value(1).toString(), QFileInfo(v.value(2).toString()).fileName(),
                         QString::fromUtf8(v.value(3).toByteArray()), v.value(4).toString()});
        return r;
    }
    // One name for each grid row, with an empty string where a row has no path.
    static QStringList paths(const person_card& f) {
        QStringList p;
        for (const QStringList& r : f.SSDBGrid10->data_rows())
            p << QFileInfo(r.value(1)).fileName();
        return p;
    }

    QTemporaryDir disk;
    QString files_folder;
    QStringList opened, folder_titles, file_titles;
    QList<QByteArray> opened_bytes;
    QString folder_answer, file_answer;

private:
    attachments::open_hook old_open_;
    startup::folder_dialog_hook old_folder_;
    startup::file_dialog_hook old_file_;
};

TEST_F(partners_person_attachments, storing_a_row_twice_keeps_one_file_holding_the_second) {
    auto f = card();
    const QString first = file(QStringLiteral("a.txt"), "first");
    const QString second = file(QStringLiteral("b.txt"), "second");
    // Blanks around the path must not keep the file from being found.
    store(*f, 2, QStringLiteral("  ") + first + QStringLiteral(" "), QStringLiteral(" قرارداد "));
    EXPECT_EQ(said.short_notices, (QStringList{saved_notice}));
    store(*f, 2, second, QStringLiteral("نامه"));
    // The second save replaces the first in row 2, bytes included, instead of adding a record. The
    // person 00007 is stored as the number 7.
    EXPECT_EQ(stored(), (rows{{QStringLiteral("2"), QStringLiteral("نامه"), QStringLiteral("b.txt"),
                               QStringLiteral("second"), QStringLiteral("7")}}));
    EXPECT_TRUE(said.notices.isEmpty());

    // The next load shows it in its row with the others empty.
    auto again = open();
    EXPECT_EQ(again->SSDBGrid10->data_row_count(), attachment_rows);
    EXPECT_EQ(paths(*again).value(0), QStringLiteral("b.txt"));
    // The grid shows its full set of rows, but just row 2 is backed by a stored file.
    EXPECT_EQ(again->attachment_radif(), (std::vector<int>{2}));
}

TEST_F(partners_person_attachments, a_path_that_names_no_file_is_refused_and_stores_nothing) {
    auto f = card();
    file(QStringLiteral("in_folder.txt"), "x");
    const QString empty_folder = disk.filePath(QStringLiteral("empty"));
    QDir().mkpath(empty_folder);
    // A folder whose single file has a name starting with a dot. It must be treated like an empty
    // folder, so it gets a different notice from the one with a visible file.
    QFile::copy(QDir(files_folder).filePath(QStringLiteral("in_folder.txt")), QDir(empty_folder).filePath(QStringLiteral(".hidden")));
    // The notice depends on the form of the path. A folder ending in a slash or backslash asks for
    // a file to be chosen if it has a visible one; the same folder without the separator is a
    // wrong path, as is a missing file.
    const struct {
        QString path;
        QString notice;
    } cases[] = {
        {QStringLiteral("   "), no_path_notice},
        {files_folder + QLatin1Char('\\'), choose_a_file_notice},
        {files_folder + QLatin1Char('/'), choose_a_file_notice},
        {files_folder, wrong_path_notice},
        {empty_folder + QLatin1Char('\\'), wrong_path_notice},
        {QDir(files_folder).filePath(QStringLiteral("missing.txt")), wrong_path_notice},
    };
    for (const auto& c : cases) {
        said.clear();
        store(*f, 0, c.path);
        // One notice and no more, so a path refused by one check is not reported again by another.
        EXPECT_EQ(said.notices, (QStringList{c.notice})) << c.path.toStdString();
        EXPECT_TRUE(said.short_notices.isEmpty());
    }
    EXPECT_TRUE(stored().empty());
    // An empty text means the path is accepted.
    EXPECT_EQ(stored_path_refusal(QDir(files_folder).filePath(QStringLiteral("in_folder.txt"))), QString());
}

TEST_F(partners_person_attachments, a_delete_moves_the_later_files_down_and_shows_only_the_files) {
    auto f = card();
    for (int i = 0; i < 3; ++i)
        store(*f, i, file(QStringLiteral("f%1.txt").arg(i), QByteArray::number(i)));
    // Declined, nothing goes.
    said.answers = {false};
    f->attachments->remove(1);
    EXPECT_EQ(stored().size(), 3u);

    f->attachments->remove(1);
    EXPECT_EQ(said.questions.last(), delete_file_question);
    const rows left = stored();
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].mid(0, 4), (QStringList{QStringLiteral("0"), QString(), QStringLiteral("f0.txt"), QStringLiteral("0")}));
    // The third file, formerly in row 2, now has number 1, so the numbers run on without a gap.
    EXPECT_EQ(left[1].mid(0, 4), (QStringList{QStringLiteral("1"), QString(), QStringLiteral("f2.txt"), QStringLiteral("2")}));
    EXPECT_EQ(paths(*f), (QStringList{QStringLiteral("f0.txt"), QStringLiteral("f2.txt")}));

    // The former third file answers in its new row.
    folder_answer = disk.filePath(QStringLiteral("out"));
    QDir().mkpath(folder_answer);
    f->attachments->copy_out(1);
    const QStringList copies = QDir(folder_answer).entryList(QDir::Files);
    ASSERT_EQ(copies.size(), 1);
    // The content is the digit 2, which proves that row 1 now reads the moved file and not the
    // deleted one.
    EXPECT_EQ(contents(QDir(folder_answer).filePath(copies[0])), QByteArray("2"));

    // The last file gone, ten empty rows are offered.
    f->attachments->remove(0);
    // Row 0 again: after the first delete the remaining file has moved down into it.
    f->attachments->remove(0);
    EXPECT_TRUE(stored().empty());
    EXPECT_EQ(f->SSDBGrid10->data_row_count(), rows_after_last_delete);
}

TEST_F(partners_person_attachments, a_file_another_workstation_deleted_is_not_taken_for_the_one_moved_into_its_row) {
    auto f = card();
    for (int i = 0; i < 3; ++i)
        store(*f, i, file(QStringLiteral("f%1.txt").arg(i), QByteArray::number(i)));
    // B deletes the first file: the others move down a row.
    auto other = second_connection();
    // The card still shows f0, f1 and f2, while the table now holds f1 as 0 and f2 as 1. A delete
    // by row number alone would remove f1 in place of f0.
    other->exec(QStringLiteral("DELETE FROM data_public WHERE radif = 0"));
    other->exec(QStringLiteral("UPDATE data_public SET radif = radif - 1"));
    const rows before = stored();
    // In the first round the offer to read again is declined, so the card stays out of date and
    // the second round meets the same conflict. The second round accepts.
    for (const bool reread : {false, true}) {
        said.clear();
        // The first answer confirms the delete, the second replies to the question about reading
        // again.
        said.answers = {true, reread};
        f->attachments->remove(0);
        EXPECT_EQ(said.questions,
                  (QStringList{delete_file_question,
                               browse::two_lines(browse::changed_delete_notice, browse::reread_question)}));
        // Whatever the reply, the refused delete leaves the table as the other workstation made
        // it.
        EXPECT_EQ(stored(), before);
    }
    // Read again, the card shows B's files and deletes the one it now shows.
    EXPECT_EQ(paths(*f).mid(0, 3), (QStringList{QStringLiteral("f1.txt"), QStringLiteral("f2.txt"), QString()}));
    said.clear();
    said.answers = {true};
    f->attachments->remove(0);
    // With f1 deleted, f2 moves down and is the one file left on the card.
    EXPECT_EQ(paths(*f), QStringList{QStringLiteral("f2.txt")});
    ASSERT_EQ(stored().size(), 1u);
    EXPECT_EQ(stored()[0].value(2), QStringLiteral("f2.txt"));
}

TEST_F(partners_person_attachments, a_copy_takes_a_free_name_with_the_stored_ending) {
    auto f = card();
    store(*f, 0, file(QStringLiteral("plan.docx"), "docx bytes"));
    // The row's path cell changed since does not change the ending.
    f->SSDBGrid10->set_cell(0, 1, QStringLiteral("other.pdf"));
    folder_answer = disk.filePath(QStringLiteral("out"));
    QDir().mkpath(folder_answer);
    // Takes the even names from 0.docx to 998.docx, so a copy that lands on one of them would
    // overwrite a file.
    for (int n = 0; n < 1000; n += 2)
        QFile(QDir(folder_answer).filePath(QString::number(n) + QStringLiteral(".docx"))).open(QIODevice::WriteOnly);
    said.clear();
    f->attachments->copy_out(0);
    EXPECT_EQ(folder_titles, (QStringList{copy_folder_title}));
    EXPECT_EQ(startup::last_folder(), folder_answer);
    ASSERT_EQ(said.short_notices.size(), 1);
    ASSERT_TRUE(said.short_notices[0].startsWith(copied_notice));
    // The notice is a fixed text followed by the path of the copy, so cutting the text off leaves
    // the path.
    const QString made = said.short_notices[0].mid(copied_notice.size());
    EXPECT_EQ(QFileInfo(made).absolutePath(), QFileInfo(folder_answer).absoluteFilePath());
    EXPECT_TRUE(made.endsWith(QStringLiteral(".docx")));
    // An odd number proves that a free name was found. A name that is not a number would convert
    // to 0 and fail too.
    EXPECT_EQ(QFileInfo(made).baseName().toInt() % 2, 1);
    EXPECT_EQ(contents(made), QByteArray("docx bytes"));

    // A row never stored, a cancelled folder.
    said.clear();
    // Row 3 shows the path of an existing file but was never saved, so there is nothing to copy.
    f->SSDBGrid10->set_cell(3, 1, file(QStringLiteral("x.txt"), "x"));
    f->attachments->copy_out(3);
    EXPECT_EQ(said.short_notices, (QStringList{nothing_stored_notice}));
    said.clear();
    folder_answer.clear();
    // A cancelled folder dialog ends the copy silently, without even a short notice.
    f->attachments->copy_out(0);
    EXPECT_TRUE(said.short_notices.isEmpty());
}

// A file of several of the blob reader's pieces comes back whole, byte for
// byte, to the copy and to the opening (PostgreSQL reads it in pieces).
TEST_F(partners_person_attachments, a_file_longer_than_a_piece_is_copied_and_opened_whole) {
    db::blob_writer::set_piece_size(1024);
    // Sets the size back to 0 however the test ends, since a failed ASSERT returns early and the
    // setting would reach later tests.
    const auto whole_size = qScopeGuard([] { db::blob_writer::set_piece_size(0); });
    // The 4 bytes here and the 5137 added below make 5141, that is five pieces of 1024 and a last
    // one of 21. The added values run through the whole range of a byte, zero included, so the
    // data cannot pass as text.
    QByteArray bytes("%PDF");
    for (int i = 0; i < 5 * 1024 + 17; ++i)
        bytes.append(static_cast<char>(i * 7 % 256));
    auto f = card();
    store(*f, 0, file(QStringLiteral("long.pdf"), bytes));
    folder_answer = disk.filePath(QStringLiteral("out"));
    QDir().mkpath(folder_answer);
    said.clear();
    f->attachments->copy_out(0);
    ASSERT_EQ(said.short_notices.size(), 1);
    ASSERT_TRUE(said.short_notices[0].startsWith(copied_notice));
    const QString made = said.short_notices[0].mid(copied_notice.size());
    EXPECT_TRUE(made.endsWith(QStringLiteral(".pdf")));
    EXPECT_EQ(contents(made), bytes);
    f->attachments->run(0);
    ASSERT_EQ(opened_bytes.size(), 1);
    EXPECT_EQ(opened_bytes[0], bytes);
}

TEST_F(partners_person_attachments, run_opens_the_stored_copy_or_else_the_file_on_disk) {
    QString work;
    {
        // The block ends the card's life early, so the check after it can see whether the work
        // folder is gone.
        auto f = card();
        store(*f, 0, file(QStringLiteral("plan.pdf"), "%PDF stored"));
        f->attachments->run(0);
        ASSERT_EQ(opened.size(), 1);
        EXPECT_TRUE(opened[0].endsWith(QStringLiteral(".pdf")));
        EXPECT_EQ(opened_bytes[0], QByteArray("%PDF stored"));
        work = QFileInfo(opened[0]).absolutePath();
        // The file opened is a copy in a folder of its own, not the file that was attached.
        EXPECT_NE(work, QFileInfo(files_folder).absoluteFilePath());

        // Never stored: the path itself.
        const QString disk_file = file(QStringLiteral("on_disk.txt"), "disk");
        f->SSDBGrid10->set_cell(1, 1, disk_file);
        f->attachments->run(1);
        // value(1) gives an empty string if nothing was opened, so a failure shows as a mismatch
        // and not as a crash.
        EXPECT_EQ(opened.value(1), disk_file);
        f->attachments->run(2);  // nothing stored, no path
        EXPECT_EQ(opened.size(), 2);

        // A program asks first.
        said.answers = {false};
        // The question depends on the kind of file: the .pdf and .txt above opened without one.
        // Declined, the script is not opened and the count stays at 2.
        store(*f, 3, file(QStringLiteral("tool.sh"), "#!/bin/sh"));
        f->attachments->run(3);
        EXPECT_EQ(said.questions.last(), attachments::program_file_question);
        EXPECT_EQ(opened.size(), 2);

        // A folder name of blanks counts as none. The stored copy then has nowhere to be written,
        // so row 0 that opened before is now refused with a notice.
        startup::login_state_mut().export_place_folder = QStringLiteral("  ");
        said.clear();
        f->attachments->run(0);
        EXPECT_EQ(said.short_notices, (QStringList{no_export_folder_notice}));
        EXPECT_EQ(opened.size(), 2);
    }
    // Closed, the card takes its work files with it.
    EXPECT_FALSE(QFileInfo::exists(work));
}

TEST_F(partners_person_attachments, the_path_buttons_choose_a_file_and_a_cancel_keeps_the_row) {
    auto f = card();
    ui::item_grid& g = *f->SSDBGrid10;
    file_answer = file(QStringLiteral("chosen.txt"), "c");
    // An empty rectangle would mean the button is not on view, and the click would land somewhere
    // else.
    const QRect button = g.button_rect(4, g.column_of(QStringLiteral("path")));
    ASSERT_FALSE(button.isEmpty());
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, button.center());
    EXPECT_EQ(file_titles, (QStringList{file_dialog_title}));
    EXPECT_EQ(g.cell(4, 1), file_answer);
    // Both paths are cleaned before the comparison, so a closing separator makes no difference.
    EXPECT_EQ(QDir::cleanPath(startup::last_file_folder()), QDir::cleanPath(files_folder));

    // A cancel answers with the start folder; the row keeps its file.
    file_answer = startup::last_file_folder();
    f->attachments->choose_file(4);
    EXPECT_EQ(g.cell(4, 1), QDir(files_folder).filePath(QStringLiteral("chosen.txt")));

    // The row's save button, by the keyboard.
    g.setFocus();
    // The space key acts on the current cell, so the focus and the cell are set first.
    g.setCurrentCell(4, g.column_of(QStringLiteral("save")));
    QTest::keyClick(&g, Qt::Key_Space);
    EXPECT_EQ(stored().size(), 1u);
    // "جستجو" does nothing on this card.
    f->attachments->seek(4);
    EXPECT_EQ(g.cell(4, 1), QDir(files_folder).filePath(QStringLiteral("chosen.txt")));
}

}  // namespace
}  // namespace partners_testing
