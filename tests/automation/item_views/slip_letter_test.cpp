/*
 * Drives two views over rows of the test database: a salary slip that is confirmed by a tick, and
 * a drafted letter that is edited in a hooked word processor and stored again with the answer.
 * Each fixture's SetUp puts one item in dabir_inbox, and the test adds the stored image or letter
 * to data_public. The checks on an open view live in a callback (in_slip or in_view), which must
 * be assigned before the list is opened because it runs while the form is shown. Database checks
 * follow once the opening call has returned. Loops unload all forms between passes so that each
 * pass opens the item anew.
 */
#include "automation/item_views/drafted_letter.h"
#include "automation/item_views/salary_slip_view.h"
#include "item_view_fixture.h"
#include "platform/attachments/stored_files.h"
#include "platform/imaging/image_view.h"
#include "startup/forms/file_dialogs.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

namespace item_views_test {
namespace {

using namespace automation::item_views;

// A slip of B's pending list: inbox 50, slip number 900, referral row 2,
// sent by X; its image stored under kind 14.
class salary_slip : public item_view_window {
protected:
    void SetUp() override {
        item_view_window::SetUp();
        inbox(50, 11, 900, QStringLiteral(" X "), {}, {}, 2);
        // Forms of other kinds pass through here too, so the cast picks out the slip. It is
        // counted even when a test has set no callback.
        on_form = [this](QWidget* form) {
            if (auto* v = dynamic_cast<salary_slip_view*>(form)) {
                ++slips_shown;
                if (in_slip)
                    in_slip(*v);
            }
        };
    }
    // 900 and 2 repeat the slip number and referral row of the inbox row set up above; a slip
    // stored under another row must not be the one shown.
    void store_slip(const QByteArray& bytes) {
        file(14, 900, 2, QStringLiteral("fish.tif"), QString(), bytes);
    }
    // The column name is joined into the statement as text, so pass only literal names.
    QString inbox_cell(const char* column) {
        return text(QStringLiteral("SELECT ") + QString::fromLatin1(column) + QStringLiteral(" FROM dabir_inbox WHERE serial = 50"));
    }
    // Tests capture their locals by reference here. In a loop it has to be assigned again before
    // the next opening, or it would use variables of the finished pass. A failed ASSERT inside
    // leaves only the callback, not the test.
    std::function<void(salary_slip_view&)> in_slip;
    int slips_shown = 0;
};

TEST_F(salary_slip, confirmed_from_the_pending_list_the_slip_answers_its_inbox_row_and_logs_the_sender) {
    store_slip(png(Qt::blue, 30));
    // The widths tell the two images apart: 30 is the slip of referral row 2, 10 the one of row 3.
    file(14, 900, 3, QStringLiteral("other.tif"), QString(), png(Qt::red, 10));  // another referral's slip
    in_slip = [&](salary_slip_view& v) {
        EXPECT_EQ(v.windowTitle(), QStringLiteral("جزئيات فايل فيش حقوق & اتوماسيون اداري"));
        ASSERT_TRUE(v.ImgEdit1->has_image());
        EXPECT_EQ(v.ImgEdit1->image().width(), 30);
        EXPECT_EQ(v.ImgEdit1->current_fit(), imaging::fit::actual_size);
        QTest::mouseClick(v.mzoom, Qt::LeftButton);
        EXPECT_EQ(v.ImgEdit1->current_fit(), imaging::fit::best_fit);
        EXPECT_FALSE(v.bayan->isChecked());
        // The button is enabled without the tick, so the refusal below comes from the save itself
        // and not from a disabled button.
        EXPECT_TRUE(v.m_update->isEnabled());
        // Saved without the tick: refused, nothing written.
        QTest::mouseClick(v.m_update, Qt::LeftButton);
        EXPECT_TRUE(notice_shown(QStringLiteral(" رويت نشده است ....  ثبت امكان پذير نيست")));
        EXPECT_EQ(inbox_cell("pasokh"), QString());
        // Ticked, unticked and ticked again.
        QTest::mouseClick(v.bayan, Qt::LeftButton);
        // The second click takes the tick away and must empty the answer text with it; the third
        // sets both again, which leaves the view ready to save.
        QTest::mouseClick(v.bayan, Qt::LeftButton);
        EXPECT_EQ(v.mpasokh->text(), QString());
        QTest::mouseClick(v.bayan, Qt::LeftButton);
        EXPECT_EQ(v.mpasokh->text(), QStringLiteral("رويت شد"));
        QTest::mouseClick(v.m_update, Qt::LeftButton);
        // A successful save closes the view, which is what later checks on isVisible() rely on.
        EXPECT_FALSE(v.isVisible());
    };
    open_pending();
    // Without this count the test could pass with none of the checks in the callback having run.
    ASSERT_EQ(slips_shown, 1);
    EXPECT_EQ(inbox_cell("pasokh"), QStringLiteral("رويت شد"));
    EXPECT_EQ(inbox_cell("return_date"), the_login_date);
    EXPECT_EQ(inbox_cell("person_pasokh"), QStringLiteral("B"));
    // The time of the answer varies from run to run, so only its shape is checked: date, two
    // spaces, then the time.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}/\\d{2}/\\d{2}  \\d{2}:\\d{2}:\\d{2}$"))
                    .match(inbox_cell("zaman_pasokh"))
                    .hasMatch())
        << inbox_cell("zaman_pasokh").toStdString();
    // The whole table is read, so the single row also shows that the refused save logged nothing.
    const db::row_set log = db().query(QStringLiteral("SELECT amal, attach, name FROM dabir_carbar_control"));
    ASSERT_EQ(log.record_count(), 1);  // the opening writes none
    EXPECT_EQ(log.rows()[0][0].toString(), QStringLiteral("رويت شد"));
    // The inbox row holds the sender as " X " with spaces around it, while the log is expected to
    // end in a bare X.
    EXPECT_EQ(log.rows()[0][1].toString(), QStringLiteral(" فيش حقوق ") + QStringLiteral(" فرستاده شده از ") + "X");
    EXPECT_EQ(log.rows()[0][2].toString(), QStringLiteral("B"));
    // The pending row now counts as answered: it opens nothing more.
    auto* cartable_window = startup::loaded_form_as<cartable::payam>(QStringLiteral("payam"));
    ASSERT_NE(cartable_window, nullptr);
    // Runs the first row of the pending grid once more; the count staying at 1 shows that no
    // second slip was opened.
    press_run(cartable_window->SSDBGrid10, 0);
    EXPECT_EQ(slips_shown, 1);
}

TEST_F(salary_slip, opened_from_the_answered_list_it_is_shown_ticked_and_cannot_be_saved) {
    store_slip(png(Qt::green));
    // The answer is written straight to the row before anything is opened, which places the item
    // in the answered list.
    db().exec(QStringLiteral("UPDATE dabir_inbox SET pasokh = 'رويت شد' WHERE serial = 50"));
    in_slip = [&](salary_slip_view& v) {
        EXPECT_TRUE(v.ImgEdit1->has_image());
        EXPECT_TRUE(v.bayan->isChecked());
        EXPECT_FALSE(v.m_update->isEnabled());
        // The click on the disabled button must have no effect: a save would have closed the view
        // and added a log row, and both are checked.
        QTest::mouseClick(v.m_update, Qt::LeftButton);
        EXPECT_TRUE(v.isVisible());
    };
    open_answered();
    EXPECT_EQ(slips_shown, 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_carbar_control")), 0);
}

TEST_F(salary_slip, a_missing_or_empty_image_is_said_and_the_slip_can_still_be_confirmed) {
    // The order matters, as nothing is deleted between passes: first there is no row at all, then
    // a row whose image has no bytes.
    for (const bool empty_row : {false, true}) {
        if (empty_row)
            store_slip(QByteArray());
        // Drops the messages of the first pass, so that the second has to produce the notice
        // itself.
        shown.clear();
        in_slip = [&](salary_slip_view& v) {
            EXPECT_FALSE(v.ImgEdit1->has_image());
            EXPECT_TRUE(v.m_update->isEnabled());
        };
        unload_all_forms();
        open_pending();
        EXPECT_TRUE(notice_shown(QStringLiteral(" اطلاعاتي در بانك اطلاعاتي ذخيره نگرديده است "))) << empty_row;
    }
    // One opening for each pass, which also proves that both callbacks ran.
    EXPECT_EQ(slips_shown, 2);
}

// The copy asks no question: the folder choice is the user's say. A slip
// that is not shown fails only after the choice.
TEST_F(salary_slip, the_slip_is_copied_as_stored_into_the_folder_chosen_without_a_question) {
    const QByteArray bytes = png(Qt::yellow);
    for (const bool stored : {true, false}) {
        SCOPED_TRACE(stored);
        // Removes the slip of the first pass, so that the second really has none stored.
        db().exec(QStringLiteral("DELETE FROM data_public"));
        if (stored)
            store_slip(bytes);
        // A new folder for each pass, so the files found in it can only come from this copy.
        QTemporaryDir chosen;
        int folder_choices = 0;
        const auto old_hook = startup::set_folder_dialog_hook([&](QWidget*, const QString&, const QString&) {
            ++folder_choices;
            return chosen.path();
        });
        QStringList during_copy;
        in_slip = [&](salary_slip_view& v) {
            // Opening a slip without an image already gives a notice of its own. Only the messages
            // added after this point belong to the copy.
            const auto before = shown.size();
            QTest::mouseClick(v.picture_save, Qt::LeftButton);
            during_copy = shown.mid(before);
        };
        unload_all_forms();
        open_pending();
        // The hook refers to locals of this pass, so it is put back before they go and before any
        // ASSERT that could leave the test early.
        startup::set_folder_dialog_hook(old_hook);
        EXPECT_EQ(folder_choices, 1);
        ASSERT_EQ(during_copy.size(), 1) << during_copy.join(QLatin1Char('|')).toStdString();
        // A question would be recorded with this prefix.
        EXPECT_FALSE(during_copy[0].startsWith(QStringLiteral("msg_yesno"))) << during_copy[0].toStdString();
        const QStringList made = QDir(chosen.path()).entryList(QDir::Files);
        // With nothing stored the folder is still asked for once, then the copy ends in an error
        // message and leaves no file behind.
        if (!stored) {
            EXPECT_TRUE(made.isEmpty());
            EXPECT_TRUE(during_copy[0].contains(QStringLiteral("اشکالي در انتخاب محل کپي وجود دارد")))
                << during_copy[0].toStdString();
            continue;
        }
        ASSERT_EQ(made.size(), 1);
        EXPECT_TRUE(made[0].endsWith(QStringLiteral(".tif")));
        QFile f(QDir(chosen.path()).filePath(made[0]));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The image comes from png() although the file is named .tif, so a copy that was converted
        // on the way would differ here.
        EXPECT_EQ(f.readAll(), bytes);
    }
}

// A letter to be drafted (item 33) referred to B, its document stored as the
// word processor's file; the desktop's word processor stands in as a hook
// that saves `edited` into the file it is given.
class drafted_letter : public item_view_window {
protected:
    void SetUp() override {
        item_view_window::SetUp();
        db().exec(QStringLiteral("INSERT INTO dabir_sanad (daftar_num, no_sanad, company, nameh_num) VALUES (33, 5, 1, '88')"));
        referral(QStringLiteral("dabir_auto_arja"), 33, 0, QStringLiteral("B"), 11, {}, 90);
        inbox(90, 12, 33);
        // The hook holds this fixture, so the previous one is kept and put back in TearDown.
        old_hook_ = ::attachments::set_open_hook([this](const QUrl& url) {
            // Noted before the outcome is decided, so a failed opening is counted as well.
            opened << url.toLocalFile();
            if (!word_processor)
                return false;
            // Opening for writing empties the file first, so it ends up holding exactly `edited`.
            // The file is closed when the hook returns, before the view can read it back.
            QFile f(url.toLocalFile());
            if (!f.open(QIODevice::WriteOnly))
                return false;
            f.write(edited);
            return true;
        });
    }
    void TearDown() override {
        ::attachments::set_open_hook(old_hook_);
        item_view_window::TearDown();
    }
    // The user's answer, saved with the view's own button.
    static void answer(item_view& v) {
        // The keys add to whatever text is there, so a stored answer of exactly "ok" also means
        // that the field was empty.
        v.mpasokh->setFocus();
        QTest::keyClicks(v.mpasokh, QStringLiteral("ok"));
        QTest::mouseClick(v.m_update, Qt::LeftButton);
    }
    // The row number is selected but not filtered on, so leftover rows of the same letter show up
    // in the count.
    db::row_set letter_rows() {
        return db().query(QStringLiteral("SELECT radif, data, path, attach FROM data_public WHERE no_sanad = 11 AND "
                                         "sanad = 33 AND company = 1 ORDER BY radif"));
    }
    // The letter stored as one row 0 with these bytes, path and description.
    void expect_one_letter(const QByteArray& data, const QString& path, const QString& attach) {
        const db::row_set rows = letter_rows();
        // Stops this helper before rows()[0] is read from an empty result; the calling test goes
        // on.
        ASSERT_EQ(rows.record_count(), 1);
        EXPECT_EQ(rows.rows()[0][0].toInt(), 0);
        EXPECT_EQ(rows.rows()[0][1].toByteArray(), data);
        EXPECT_EQ(rows.rows()[0][2].toString(), path);
        EXPECT_EQ(rows.rows()[0][3].toString(), attach);
    }
    QString answer_of_inbox() { return text(QStringLiteral("SELECT pasokh FROM dabir_inbox WHERE serial = 90")); }

    QStringList opened;
    bool word_processor = true;
    QByteArray edited = QByteArrayLiteral("PK\x03\x04 the letter as edited");
    ::attachments::open_hook old_hook_;
};

TEST_F(drafted_letter, opened_edited_and_answered_the_letter_is_stored_again_as_edited) {
    const QByteArray stored = QByteArrayLiteral("PK\x03\x04 the letter as drafted");
    file(11, 33, 0, QStringLiteral("C:\\letters\\33.docx"), QString(), stored);
    QString work_file;
    in_view = [&](item_view& v) {
        EXPECT_EQ(v.drafted_letter(), stored);
        EXPECT_FALSE(v.drafted_letter_edited());
        QTest::mouseClick(v.m_open, Qt::LeftButton);
        ASSERT_EQ(opened.size(), 1);
        work_file = opened[0];
        EXPECT_TRUE(work_file.endsWith(QStringLiteral(".docx")));
        // The copy is the user's own: nobody else may read it.
        const QFileInfo folder(QFileInfo(work_file).absolutePath());
        EXPECT_EQ(folder.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
        // The view now gives the contents of the work copy, although nothing has been stored yet.
        EXPECT_EQ(v.drafted_letter(), edited);
        EXPECT_TRUE(v.drafted_letter_edited());
        // Opened again, the same copy with the edits.
        QTest::mouseClick(v.m_open, Qt::LeftButton);
        ASSERT_EQ(opened.size(), 2);
        EXPECT_EQ(opened[1], work_file);
        answer(v);
        EXPECT_FALSE(v.isVisible());
    };
    open_pending();
    ASSERT_EQ(views_shown, 1);
    EXPECT_EQ(answer_of_inbox(), QStringLiteral("ok"));
    // The path stays the stored one and does not become that of the work copy.
    expect_one_letter(edited, QStringLiteral("C:\\letters\\33.docx"), QString());
    // The work copy went with the view.
    unload_all_forms();
    EXPECT_FALSE(QFile::exists(work_file));
}

TEST_F(drafted_letter, every_answer_stores_the_letter_again_also_one_not_opened_or_unchanged) {
    const QByteArray stored = QByteArrayLiteral("PK\x03\x04 unchanged");
    edited = stored;  // saved without a change
    for (const bool open_it : {false, true}) {
        SCOPED_TRACE(open_it);
        db().exec(QStringLiteral("DELETE FROM data_public"));
        // The first pass leaves the item answered, and an answered item would not open from the
        // pending list again.
        db().exec(QStringLiteral("UPDATE dabir_inbox SET pasokh = '' WHERE serial = 90"));
        file(11, 33, 0, QStringLiteral("33.docx"), QStringLiteral("kept"), stored);
        // Storing the letter has to replace all of its rows: with row 4 left over,
        // expect_one_letter would count 2.
        file(11, 33, 4, QStringLiteral("old.docx"), QString(), QByteArrayLiteral("a stray second row"));
        in_view = [&](item_view& v) {
            if (open_it)
                QTest::mouseClick(v.m_open, Qt::LeftButton);
            answer(v);
        };
        unload_all_forms();
        open_pending();
        EXPECT_EQ(answer_of_inbox(), QStringLiteral("ok"));
        // Data and path are the same as before, so the description tells that the letter was
        // written anew: "kept" has become empty.
        expect_one_letter(stored, QStringLiteral("33.docx"), QString());
    }
    EXPECT_EQ(views_shown, 2);
}

TEST_F(drafted_letter, an_edited_letter_is_stored_only_by_an_answer_that_is_saved) {
    const QByteArray stored = QByteArrayLiteral("PK\x03\x04 as drafted");
    file(11, 33, 0, QStringLiteral("33.docx"), QString(), stored);
    // Edited and closed without an answer; edited and answered after the
    // item was answered elsewhere meanwhile: the stored letter stays.
    for (const bool answered_meanwhile : {false, true}) {
        // The unanswered pass has to come first. It leaves the item pending for the second, which
        // ends with it answered.
        SCOPED_TRACE(answered_meanwhile);
        shown.clear();
        in_view = [&](item_view& v) {
            QTest::mouseClick(v.m_open, Qt::LeftButton);
            ASSERT_TRUE(v.drafted_letter_edited());
            if (!answered_meanwhile) {
                QTest::keyClick(&v, Qt::Key_Escape);
                return;
            }
            // Changes the row behind the open view, so the save can notice it only by looking at
            // the database again.
            db().exec(QStringLiteral("UPDATE dabir_inbox SET pasokh = 'elsewhere' WHERE serial = 90"));
            answer(v);
            EXPECT_TRUE(notice_shown(QStringLiteral(" به اين مورد قبلا پاسخ داده شده است ")
                                     + QStringLiteral("\r\r") + QStringLiteral("  ثبت امكان پذير نيست")));
            // The refused answer does not end the view here, so it is closed by hand.
            v.close();
        };
        unload_all_forms();
        open_pending();
        const db::row_set rows = letter_rows();
        ASSERT_EQ(rows.record_count(), 1);
        EXPECT_EQ(rows.rows()[0][1].toByteArray(), stored);
    }
    EXPECT_EQ(views_shown, 2);
    // The answer given meanwhile stands and is not overwritten by "ok".
    EXPECT_EQ(answer_of_inbox(), QStringLiteral("elsewhere"));
}

TEST_F(drafted_letter, the_old_container_s_form_and_a_missing_word_processor_are_said_and_change_nothing) {
    const QByteArray stored = QByteArrayLiteral("\xd0\xcf\x11\xe0 container form");
    file(11, 33, 0, QStringLiteral("33.ole"), QStringLiteral("kept"), stored);
    in_view = [&](item_view& v) {
        QTest::mouseClick(v.m_open, Qt::LeftButton);
        // The hook was never called: the view turns this letter down before trying to open it.
        EXPECT_TRUE(opened.isEmpty());
        EXPECT_TRUE(notice_shown(QStringLiteral(" در اين برنامه امکان استفاده از اين قابليت وجود ندارد ")));
        answer(v);
    };
    open_pending();
    // Answered, the letter left as it is stored.
    EXPECT_EQ(answer_of_inbox(), QStringLiteral("ok"));
    const db::row_set rows = letter_rows();
    ASSERT_EQ(rows.record_count(), 1);
    EXPECT_EQ(rows.rows()[0][1].toByteArray(), stored);
    // Unlike a .docx letter, whose description is emptied by an answer, this row keeps "kept", so
    // it was not written again.
    EXPECT_EQ(rows.rows()[0][3].toString(), QStringLiteral("kept"));

    // Only the path changes and the bytes stay as they were. The hook is reached this time, so the
    // ending of the path decides whether an opening is tried.
    db().exec(QStringLiteral("UPDATE data_public SET path = '33.docx' WHERE no_sanad = 11"));
    db().exec(QStringLiteral("UPDATE dabir_inbox SET pasokh = '' WHERE serial = 90"));
    word_processor = false;
    // Both halves expect the same notice, so the one from the first half must not be left to
    // satisfy the second.
    shown.clear();
    unload_all_forms();
    in_view = [&](item_view& v) {
        QTest::mouseClick(v.m_open, Qt::LeftButton);
        EXPECT_EQ(opened.size(), 1);
        EXPECT_TRUE(notice_shown(QStringLiteral(" در اين برنامه امکان استفاده از اين قابليت وجود ندارد ")));
        EXPECT_TRUE(v.isVisible());
    };
    open_pending();
    EXPECT_EQ(views_shown, 2);
}

}  // namespace
}  // namespace item_views_test
