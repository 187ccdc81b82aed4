/*
 * Each test fills the database with one item, assigns its checks to `in_view` and then opens the
 * item with `open_pending` or `open_answered`; the callback receives the open view, and its
 * contents, files and log are compared there or after the call returns. Checks inside the callback
 * count for nothing if no view opens, so the tests also compare `views_shown`, or a counter of
 * their own, afterwards. An ASSERT in the callback leaves just the callback, so the lines after
 * the opening still run. The fixtures `incoming_letter` and `held_pages` hold shared rows, while
 * `other_views` tests insert their own. User B is the reader throughout.
 */
#include "automation/attachments/attachment_texts.h"
#include "automation/item_views/item_view_texts.h"
#include "item_view_fixture.h"
#include "platform/attachments/stored_files.h"
#include "startup/forms/file_dialogs.h"
#include "support/progress_cancel.h"
#include "platform/imaging/image_view.h"
#include "tools/dialogs/sign_pad.h"
#include "tools/dialogs/voice_recorder.h"
#include "platform/db/hand_over.h"

#include <QCheckBox>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <atomic>
#include <QCoreApplication>
#include <QImage>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

namespace item_views_test {
namespace {

using namespace automation::item_views;

// Takes one value without an ordering, so it suits tests that have logged a single opening; a test
// that opens two views should count or filter the rows instead.
QString seen_log() {
    return db::shared()
        .scalar(QStringLiteral("SELECT attach FROM dabir_carbar_control WHERE amal = ?"), {seen_action})
        .toString();
}

// Letter 12 as kind 1, referred to B. The referral and the inbox row carry the same number, 40,
// which ties them together; tests change the item through that serial.
class incoming_letter : public item_view_window {
protected:
    void SetUp() override {
        item_view_window::SetUp();
        db().exec(QStringLiteral("INSERT INTO file_person (serial, company, family, name, laghab) "
                                 "VALUES (7, 1, 'احمدي', 'علي', 'آقاي')"));
        db().exec(QStringLiteral("INSERT INTO center (center_code, center_name, company) VALUES ('15', 'توليد', 1)"));
        // The sender is stored as a code and the receiver as a plain name with an empty code, so
        // both ways of filling a name box are covered: '7' must come out as the family, name and
        // laghab of person 7, and the empty gir must fall back to name_gir. Center '15' resolves
        // to its name, and projeh '0' must give an empty box.
        db().exec(QStringLiteral("INSERT INTO dabir_sanad (daftar_num, no_sanad, company, daftar_date, nameh_num, "
                                 "faras, gir, name_gir, mozoh, center, projeh, batel) "
                                 "VALUES (12, 1, 1, '1403/05/01', 'ن-5', '7', '', 'مدير فروش', 'سفارش', '15', '0', 1)"));
        referral(QStringLiteral("dabir_arja"), 12, 0, QStringLiteral("B"), -1, {}, 40);
        // The sender is padded with blanks on purpose: the log text is expected to end in a bare
        // "X", so the view has to trim it.
        inbox(40, 1, 12, QStringLiteral(" X "));
    }
};

TEST_F(incoming_letter, opened_from_the_pending_list_it_shows_the_letter_logs_the_opening_and_offers_the_reply) {
    in_view = [&](item_view& v) {
        EXPECT_EQ(v.windowTitle(), QStringLiteral("جزئيات فايل نامه وارده & اتوماسيون اداري"));
        EXPECT_EQ(v.objectName(), QStringLiteral("dabir_auto_sanad_nameh_in"));
        EXPECT_EQ(v.panel_box(QStringLiteral("mdaftar_num"))->text(), QStringLiteral("12"));
        EXPECT_EQ(v.panel_box(QStringLiteral("mdaftar_date"))->text(), QStringLiteral("1403/05/01"));
        EXPECT_EQ(v.panel_box(QStringLiteral("faras_list"))->text(), QStringLiteral("احمدي علي آقاي"));
        EXPECT_EQ(v.panel_box(QStringLiteral("gir_list"))->text(), QStringLiteral("مدير فروش"));
        EXPECT_EQ(v.panel_box(QStringLiteral("center_list"))->text(), QStringLiteral("توليد"));
        EXPECT_EQ(v.panel_box(QStringLiteral("projeh_list"))->text(), QString());
        // The letter has batel = 1, so the box must hold the stored value even though the user is
        // not shown it.
        EXPECT_TRUE(v.mbatel->isChecked());
        EXPECT_FALSE(v.mbatel->isVisible());
        EXPECT_TRUE(v.m_update->isEnabled());
        EXPECT_TRUE(v.record->isEnabled());
        EXPECT_TRUE(v.mpasokh->text().isEmpty());
        EXPECT_NE(v.SSDBGrid1, nullptr);
        EXPECT_NE(v.L_carbar, nullptr);
        ASSERT_EQ(v.SSDBGrid2()->data_row_count(), 1);
        EXPECT_EQ(v.SSDBGrid2()->cell(0, 3), QStringLiteral("B"));
        EXPECT_EQ(v.SSDBGrid2()->cell(0, 4), QStringLiteral("ارسال جهت اطلاع"));
        EXPECT_EQ(v.palette().color(QPalette::Window), QColor(228, 238, 211));
    };
    open_pending();
    EXPECT_EQ(views_shown, 1);
    // The whole list is compared, not just its first entry, so a message box or any further form
    // appearing during the opening fails the test.
    EXPECT_EQ(shown, QStringList{QStringLiteral("dabir_auto_sanad_nameh_in|")});  // no notice, no error
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_carbar_control WHERE amal = ?"), {seen_action}), 1);
    EXPECT_EQ(seen_log(), QStringLiteral(" نامه وارده به شماره رديف دفتر ") + QStringLiteral("12") +
                              QStringLiteral(" ارجاع شده از ") + QStringLiteral("X"));
    // The layout file is named after the view with the grid's number behind it; the history grid's
    // file has the same name ending in 2.
    EXPECT_TRUE(QFile::exists(QDir(home.path()).filePath(QStringLiteral("dabir_auto_sanad_nameh_in1.grd"))));
    // Opening changes nothing of the item.
    EXPECT_EQ(text(QStringLiteral("SELECT pasokh FROM dabir_inbox WHERE serial = 40")), QString());
}

// A stored reply moves the item to the answered list and locks saving and voice recording. The
// lock is partial: the signature and both quick replies stay enabled, and the opening is logged
// just as from the pending list.
TEST_F(incoming_letter, opened_from_the_answered_list_it_shows_the_reply_locked_and_still_logs_the_opening) {
    db().exec(QStringLiteral("UPDATE dabir_inbox SET pasokh = 'انجام شد' WHERE serial = 40"));
    in_view = [&](item_view& v) {
        EXPECT_EQ(v.mpasokh->text(), QStringLiteral("انجام شد"));
        EXPECT_FALSE(v.m_update->isEnabled());
        EXPECT_FALSE(v.record->isEnabled());
        EXPECT_TRUE(v.signature->isEnabled());
        EXPECT_TRUE(v.roat->isEnabled());
        EXPECT_TRUE(v.bayan->isEnabled());
    };
    open_answered();
    EXPECT_EQ(views_shown, 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_carbar_control WHERE amal = ?"), {seen_action}), 1);
}

TEST_F(incoming_letter, a_user_not_allowed_the_other_referrals_sees_the_notice_in_place_of_the_history) {
    // The membership row exists but holds 0 for incoming letters, which is what withholds the
    // history here; compare the next test, where B has no row at all.
    db().exec(QStringLiteral("INSERT INTO dabir_adari (name, company, active, arja_nameh_in) VALUES ('B', 1, 0, 0)"));
    in_view = [&](item_view& v) {
        // The history's tab has to be current first. A widget on a tab that is not shown reports
        // isVisible() as false, so without the switch the grid would seem hidden whatever the
        // permission, and the notice would seem missing.
        v.SSTab1->setCurrentIndex(v.SSTab1->indexOf(v.SSDBGrid2()->parentWidget()));
        EXPECT_TRUE(v.Text2()->isVisible());
        EXPECT_EQ(v.Text2()->text(), QStringLiteral("دسترسي لازم براي ديدن ساير ارجاعات را نداريد"));
        EXPECT_FALSE(v.SSDBGrid2()->isVisible());
        // Filled all the same.
        EXPECT_EQ(v.SSDBGrid2()->data_row_count(), 1);
    };
    open_pending();
    EXPECT_EQ(views_shown, 1);
}

// No row in dabir_adari counts as permission: the history is withheld by a stored 0, not by a
// missing row.
TEST_F(incoming_letter, a_user_without_a_membership_row_sees_the_history_and_no_notice) {
    in_view = [&](item_view& v) {
        v.SSTab1->setCurrentIndex(v.SSTab1->indexOf(v.SSDBGrid2()->parentWidget()));
        EXPECT_FALSE(v.Text2()->isVisible());
        EXPECT_TRUE(v.SSDBGrid2()->isVisible());
    };
    open_pending();
    EXPECT_EQ(views_shown, 1);
}

TEST_F(incoming_letter, the_history_marks_the_rows_whose_answer_notes_have_a_body) {
    referral(QStringLiteral("dabir_arja"), 12, 1, QStringLiteral("C"));
    referral(QStringLiteral("dabir_arja"), 12, 2, QStringLiteral("D"));
    // This is the one note that may leave a mark: a voice note of kind 1, item 12, stored as an
    // answer (2) to referral row 1, with a body.
    note(QStringLiteral("Data_wav"), 1, 12, 2, 1, QByteArrayLiteral("RIFF"));
    note(QStringLiteral("Data_sign"), 1, 12, 2, 2, QByteArray());    // an empty body marks nothing
    note(QStringLiteral("Data_sign"), 1, 12, 1, 0, QByteArrayLiteral("BM"));  // the item's own note
    note(QStringLiteral("Data_sign"), 2, 12, 2, 0, QByteArrayLiteral("BM"));  // another kind's
    in_view = [&](item_view& v) {
        ASSERT_EQ(v.SSDBGrid2()->data_row_count(), 3);
        const QString mark = QStringLiteral("دارد");
        // Just row 1 is marked, in column 7 for the voice note. Each other note would wrongly mark
        // column 8 if its condition were dropped: the empty body in row 2, the item's own note and
        // the other kind's note in row 0.
        const std::vector<std::pair<QString, QString>> expected{{{}, {}}, {mark, {}}, {{}, {}}};
        for (int r = 0; r < 3; ++r) {
            SCOPED_TRACE(r);
            EXPECT_EQ(v.SSDBGrid2()->cell(r, 7), expected[r].first);
            EXPECT_EQ(v.SSDBGrid2()->cell(r, 8), expected[r].second);
        }
    };
    open_pending();
    EXPECT_EQ(views_shown, 1);
}

TEST_F(incoming_letter, the_quick_replies_exclude_each_other_and_never_replace_a_typed_reply) {
    in_view = [&](item_view& v) {
        QTest::mouseClick(v.roat, Qt::LeftButton);
        EXPECT_EQ(v.mpasokh->text(), QStringLiteral("رويت شد"));
        // Choosing the second reply has to untick the first and swap the text, since the text
        // present came from a quick reply and not from the user.
        QTest::mouseClick(v.bayan, Qt::LeftButton);
        EXPECT_FALSE(v.roat->isChecked());
        EXPECT_TRUE(v.bayan->isChecked());
        EXPECT_EQ(v.mpasokh->text(), QStringLiteral("بيان شد"));
        // Clicking the ticked button again unticks it and takes its own text away, which leaves
        // the reply empty for the typing below.
        QTest::mouseClick(v.bayan, Qt::LeftButton);
        EXPECT_EQ(v.mpasokh->text(), QString());
        v.mpasokh->setFocus();
        QTest::keyClicks(v.mpasokh, QStringLiteral("ok"));
        // With "ok" typed, both the ticking and the unticking must leave the text alone; clearing
        // on untick without looking at who wrote the text would lose the user's reply.
        QTest::mouseClick(v.roat, Qt::LeftButton);
        EXPECT_EQ(v.mpasokh->text(), QStringLiteral("ok"));
        QTest::mouseClick(v.roat, Qt::LeftButton);
        EXPECT_EQ(v.mpasokh->text(), QStringLiteral("ok"));
        // The date boxes take no typing.
        QLineEdit* date = v.panel_box(QStringLiteral("mdaftar_date"));
        date->setFocus();
        // Typing and Backspace are tried separately, as a box could refuse new characters and
        // still let existing ones be deleted.
        QTest::keyClicks(date, QStringLiteral("99"));
        QTest::keyClick(date, Qt::Key_Backspace);
        EXPECT_EQ(date->text(), QStringLiteral("1403/05/01"));
    };
    open_pending();
    EXPECT_EQ(views_shown, 1);
}

TEST_F(incoming_letter, pages_one_two_and_five_browse_by_their_place_and_the_next_stops_at_the_last) {
    // Each picture has its own width, 3, 5 or 7, so the width of the shown image tells which page
    // was loaded. The stored numbers 1, 2 and 5 leave a gap, which separates a page's number from
    // its place.
    page(21, 12, 1, png(Qt::red, 3));
    page(21, 12, 2, png(Qt::green, 5));
    page(21, 12, 5, png(Qt::blue, 7));
    // Same item number but filed under 22 instead of 21: if the kind were ignored, the count would
    // be 4 and page 3 would turn up between 2 and 5.
    page(22, 12, 3, png(Qt::black, 9));  // another kind's page
    in_view = [&](item_view& v) {
        v.SSTab1->setCurrentIndex(v.SSTab1->indexOf(v.ImgEdit1->parentWidget()));
        EXPECT_EQ(v.scan_page_count(), 3);
        EXPECT_EQ(v.scan_page_shown(), 1);
        EXPECT_EQ(v.picture_situation->text(), QStringLiteral("1 از ") + QStringLiteral("3"));
        EXPECT_EQ(v.ImgEdit1->image().width(), 3);
        EXPECT_EQ(v.ImgEdit1->current_fit(), imaging::fit::actual_size);
        // The zoom applies to the page on show; moving on brings the next page back to actual
        // size, as checked after the click on next.
        QTest::mouseClick(v.mzoom, Qt::LeftButton);
        EXPECT_EQ(v.ImgEdit1->current_fit(), imaging::fit::best_fit);
        QTest::mouseClick(v.picture_next, Qt::LeftButton);
        EXPECT_EQ(v.scan_page_shown(), 2);
        EXPECT_EQ(v.ImgEdit1->image().width(), 5);
        EXPECT_EQ(v.ImgEdit1->current_fit(), imaging::fit::actual_size);
        EXPECT_EQ(v.picture_situation->text(), QStringLiteral("2 از 3"));
        QTest::mouseClick(v.picture_next, Qt::LeftButton);
        // scan_page_shown gives the stored number and picture_situation the place: page 5 is the
        // third of three, so the label reads 3 and not 5.
        EXPECT_EQ(v.scan_page_shown(), 5);
        EXPECT_EQ(v.ImgEdit1->image().width(), 7);
        EXPECT_EQ(v.picture_situation->text(), QStringLiteral("3") + QStringLiteral(" از ") + QStringLiteral("3"));
        // At the last page the button must neither wrap round to page 1 nor count on to a page 6.
        QTest::mouseClick(v.picture_next, Qt::LeftButton);
        EXPECT_EQ(v.scan_page_shown(), 5);
        EXPECT_EQ(v.picture_situation->text(), QStringLiteral("3 از 3"));
        // Back over the gap, to the page before.
        QTest::mouseClick(v.picture_pre, Qt::LeftButton);
        EXPECT_EQ(v.scan_page_shown(), 2);
        EXPECT_EQ(v.picture_situation->text(), QStringLiteral("2 از 3"));
        // The first click goes from page 2 to page 1 and the second has nowhere to go, so the
        // shown page stays 1 and does not drop to 0, the value that means no page.
        QTest::mouseClick(v.picture_pre, Qt::LeftButton);
        QTest::mouseClick(v.picture_pre, Qt::LeftButton);
        EXPECT_EQ(v.scan_page_shown(), 1);
    };
    open_pending();
    EXPECT_EQ(views_shown, 1);
}

TEST_F(incoming_letter, an_item_without_pages_shows_none_and_every_page_button_does_nothing) {
    in_view = [&](item_view& v) {
        v.SSTab1->setCurrentIndex(v.SSTab1->indexOf(v.ImgEdit1->parentWidget()));
        EXPECT_FALSE(v.ImgEdit1->has_image());
        EXPECT_EQ(v.scan_page_shown(), 0);
        // Every button is clicked with nothing loaded, printing and saving included. The state
        // must stay as it was, with page 0 and an empty label, and the list of shown forms is
        // searched afterwards for a question.
        for (QPushButton* b : {v.picture_next, v.picture_pre, v.mzoom, v.mprint, v.picture_save})
            QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_FALSE(v.ImgEdit1->has_image());
        EXPECT_EQ(v.scan_page_shown(), 0);
        EXPECT_EQ(v.picture_situation->text(), QString());
    };
    open_pending();
    EXPECT_EQ(views_shown, 1);
    // No question was asked and no notice shown.
    EXPECT_EQ(shown.filter(QStringLiteral("msg_yesno")).size(), 0);
}

TEST_F(incoming_letter, the_letters_files_are_listed_in_their_order) {
    // Stored in reverse, row 1 before row 0, so a list that merely follows the order of insertion
    // fails. The third file has the same item number but kind 2, and must not be listed.
    file(1, 12, 1, QStringLiteral("b.pdf"), QStringLiteral("دوم"));
    file(1, 12, 0, QStringLiteral("a.pdf"), QStringLiteral("اول"));
    file(2, 12, 0, QStringLiteral("c.pdf"), QStringLiteral("صادره"));
    in_view = [&](item_view& v) {
        ASSERT_EQ(v.SSDBGrid10()->data_row_count(), 2);
        EXPECT_EQ(v.SSDBGrid10()->cell(0, 0), QStringLiteral("اول"));
        EXPECT_EQ(v.SSDBGrid10()->cell(1, 0), QStringLiteral("دوم"));
    };
    open_pending();
    EXPECT_EQ(views_shown, 1);
}

// A large stored file's copy and opening write it behind the progress bar;
// cancelled half-way through the write they leave no file and open nothing,
// and the next try goes whole.
TEST_F(incoming_letter, a_large_files_copy_or_opening_cancelled_half_way_leaves_no_file_and_opens_nothing) {
    const QByteArray bytes(12 * 1024 * 1024, 'x');
    file(1, 12, 0, QStringLiteral("C:\\docs\\big.pdf"), QStringLiteral("اول"), bytes);
    QTemporaryDir chosen;
    // The folder question is answered by the hook with the temporary folder, and the opening is
    // caught by the next hook, which records the path instead of starting a program. Both replace
    // process-wide behaviour, so the old hooks are kept and put back at the end.
    const auto old_folder = startup::set_folder_dialog_hook(
        [&](QWidget*, const QString&, const QString&) { return chosen.path(); });
    QStringList opened;
    const auto old_open = ::attachments::set_open_hook([&](const QUrl& url) {
        opened << url.toLocalFile();
        return true;
    });
    // The same cancel and retry is run for both buttons: antaghal copies the file into the chosen
    // folder, while run writes a work file and passes it to the open hook.
    for (const char* button : {"antaghal", "run"}) {
        SCOPED_TRACE(button);
        opened.clear();
        in_view = [&](item_view& v) {
            ui::item_grid* g = v.SSDBGrid10();
            const int column = g->column_of(QString::fromLatin1(button));
            // The write stops after its first step until the user cancelled:
            // meanwhile the window answers, its bar shows and a key pressed
            // on its cancel button is heard.
            QObject test_scope;
            bool pressed = false;
            std::atomic<bool> armed{false}, released{false};
            // The hook refers to local variables of this callback, so it has to be taken off
            // before they go out of scope. It is removed straight after the first click, which
            // also lets the second try write without being held.
            const auto old_step = ::attachments::set_write_step_hook([&](qint64, qint64) {
                // exchange returns false to the first caller alone, so the first step goes on to
                // wait below and every later step returns at once.
                if (armed.exchange(true))
                    return;
                // The cancel button belongs to the window, and Qt widgets may be touched only from
                // the GUI thread, so the pressing is handed over while the writer waits here. The
                // release comes from the callback, after which the write goes on and can find
                // itself cancelled.
                db::hand_over(&test_scope, [&] {
                    test_support::press_cancel_when_shown(&v, &test_scope, QStringLiteral("در حال ذخيره فايل ..."),
                                                          pressed, [&] { released = true; });
                });
                QDeadlineTimer guard(30000);  // a test that went wrong ends
                while (!released && !guard.hasExpired())
                    QThread::msleep(1);
            });
            click_cell_button(g, 0, column);
            ::attachments::set_write_step_hook(old_step);
            // Tells a real cancel from a wait that merely ran out: if the bar had not appeared,
            // the 30 seconds would pass and `pressed` would still be false.
            EXPECT_TRUE(pressed);
            // For run this folder is not the target; its leftovers are looked for after the second
            // try, in the folder of the opened file.
            EXPECT_TRUE(QDir(chosen.path()).entryList(QDir::Files).isEmpty());
            EXPECT_TRUE(opened.isEmpty());
            // Tried again, the file goes whole.
            click_cell_button(g, 0, column);
            QString made;
            // The written file is found in a different way for each button: run reports its path
            // through the open hook, and antaghal leaves exactly one file in the chosen folder.
            if (QLatin1String(button) == QLatin1String("run")) {
                ASSERT_EQ(opened.size(), 1);
                made = opened[0];
                // The cancelled opening left no work file beside it.
                EXPECT_EQ(QFileInfo(made).dir().entryList(QDir::Files), QStringList{QFileInfo(made).fileName()});
            } else {
                const QStringList files = QDir(chosen.path()).entryList(QDir::Files);
                ASSERT_EQ(files.size(), 1);
                made = QDir(chosen.path()).filePath(files[0]);
            }
            EXPECT_TRUE(made.endsWith(QStringLiteral(".pdf")));
            QFile f(made);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            // Comparing all 12 MiB also catches a retry that picked up a truncated file or
            // appended to one left by the cancelled write.
            EXPECT_EQ(f.readAll(), bytes);
            // Closed before the removal, as Windows refuses to delete a file that is still open.
            f.close();
            // Both rounds share the chosen folder: a copy left by antaghal would make the check
            // for an empty folder fail in the round for run.
            QFile::remove(made);
            QTest::keyClick(&v, Qt::Key_Escape);
        };
        open_pending();
        EXPECT_EQ(views_shown, 1);
        // The counter adds up over openings, so it is set back for the next round to expect 1
        // again.
        views_shown = 0;
    }
    ::attachments::set_open_hook(old_open);
    startup::set_folder_dialog_hook(old_folder);
}

TEST_F(incoming_letter, closing_the_view_removes_the_recorded_notes_and_a_recording_abandoned_goes_at_once) {
    const QString first = QDir(home.path()).filePath(QStringLiteral("1.wav"));
    const QString drawn = QDir(home.path()).filePath(QStringLiteral("2.bmp"));
    for (const QString& f : {first, drawn}) {
        QFile out(f);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("x");
    }
    int recordings = 0;
    // The recorder and the signature pad are answered by object name: the hook leaves a path where
    // the dialog would leave its result, and the view copies it into mPath_wav or mPath_sign. Real
    // files are made beforehand so that their removal can be seen.
    on_form = [&](QWidget* form) {
        if (form->objectName() == QLatin1String("wav"))
            tools::wav_path() = recordings++ == 0 ? first : QString();
        if (form->objectName() == QLatin1String("sign"))
            tools::sign_path() = drawn;
    };
    in_view = [&](item_view& v) {
        QTest::mouseClick(v.record, Qt::LeftButton);
        EXPECT_EQ(v.mPath_wav->text(), first);
        QTest::mouseClick(v.signature, Qt::LeftButton);
        EXPECT_EQ(v.mPath_sign->text(), drawn);
        // The note must outlast the recording, since the user can still save it with the reply; it
        // goes when Escape closes the view.
        EXPECT_TRUE(QFile::exists(first));
        QTest::keyClick(&v, Qt::Key_Escape);
    };
    open_pending();
    EXPECT_EQ(views_shown, 1);
    EXPECT_FALSE(QFile::exists(first));
    EXPECT_FALSE(QFile::exists(drawn));
}

// --- the other views ---------------------------------------------------------

class other_views : public item_view_window {};

TEST_F(other_views, a_fax_item_lists_only_the_rows_of_the_users_referral_with_their_own_answers) {
    db().exec(QStringLiteral("INSERT INTO dabir_auto_fax (serial, date, mozoh, attach, batel, company) "
                             "VALUES (7, '1403/05/02', 'فکس مشتري', 'شرح', 0, 1)"));
    // Five files, rows 0 to 4, belong to the fax, but the referral hands over just some of them
    // through the rows inserted below.
    for (int r = 0; r < 5; ++r)
        file(7, 7, r, QStringLiteral("f%1.tif").arg(r), QStringLiteral("فکس %1").arg(r));
    referral(QStringLiteral("dabir_auto_arja"), 7, 0, QStringLiteral("B"), 6, {}, 50);
    auto per_row = [&](qint64 inbox_serial, int radif, const QString& answer) {
        db().exec(QStringLiteral("INSERT INTO dabir_auto_arja_radif (") + db::identifier(QStringLiteral("no")) +
                      QStringLiteral(", company, daftar_num, inbox, radif, mahal, pasokh) VALUES (6, 1, 7, ?, ?, 'B', ?)"),
                  {inbox_serial, radif, answer});
    };
    // Rows 1 and 3 are tied to B's inbox serial 50 and row 2 to serial 51. The list must therefore
    // hold exactly rows 1 and 3, the first with its answer and the second with an empty one; rows
    // 0 and 4 were referred to nobody.
    per_row(50, 1, QStringLiteral("پاسخ يک"));
    per_row(50, 3, QString());
    per_row(51, 2, QStringLiteral("ديگري"));  // someone else's referral
    inbox(50, 6, 7);
    in_view = [&](item_view& v) {
        EXPECT_EQ(v.windowTitle(), QStringLiteral("جزئيات فايل مديريت فكس & اتوماسيون اداري"));
        EXPECT_EQ(v.panel_box(QStringLiteral("mserial"))->text(), QStringLiteral("7"));
        EXPECT_EQ(v.panel_box(QStringLiteral("mmozoh"))->text(), QStringLiteral("فکس مشتري"));
        ASSERT_EQ(v.SSDBGrid10()->data_row_count(), 2);
        EXPECT_EQ(v.SSDBGrid10()->cell(0, 0), QStringLiteral("1"));
        EXPECT_EQ(v.SSDBGrid10()->cell(0, 1), QStringLiteral("فکس 1"));
        EXPECT_EQ(v.SSDBGrid10()->cell(0, 4), QStringLiteral("پاسخ يک"));
        EXPECT_EQ(v.SSDBGrid10()->cell(1, 0), QStringLiteral("3"));
        EXPECT_EQ(v.SSDBGrid10()->cell(1, 4), QString());
        EXPECT_EQ(v.ImgEdit1, nullptr);
        EXPECT_NE(v.play, nullptr);
    };
    open_pending();
    EXPECT_EQ(views_shown, 1);
    // The log text writes the kaf of the fax word as U+06A9, while the window title above has
    // U+0643. Strings are compared by code point, so the two spellings cannot be swapped.
    EXPECT_EQ(seen_log(), QStringLiteral("مديريت فکس به شماره سند ") + QStringLiteral("7") +
                              QStringLiteral(" ارجاع شده از ") + QStringLiteral("X"));
    EXPECT_TRUE(seen_log().startsWith(QStringLiteral("مديريت فکس به شماره سند ")));
}

TEST_F(other_views, the_items_own_notes_need_the_export_folder_and_a_stored_note) {
    db().exec(QStringLiteral("INSERT INTO dabir_sanad (daftar_num, no_sanad, company, mozoh) VALUES (9, 4, 1, 'آرشيو')"));
    referral(QStringLiteral("dabir_auto_arja"), 9, 0, QStringLiteral("B"), 4, {}, 60);
    inbox(60, 4, 9);
    // The row exists but its body is empty, which has to count the same as no stored note.
    note(QStringLiteral("Data_wav"), 4, 9, 1, 0, QByteArray());  // a voice row without a body
    in_view = [&](item_view& v) {
        EXPECT_EQ(v.windowTitle(), QStringLiteral("جزئيات فايل بايگاني و آرشيو & اتوماسيون اداري"));
        EXPECT_EQ(v.panel_box(QStringLiteral("mmozoh"))->text(), QStringLiteral("آرشيو"));
        // A folder of blanks counts as none. The note is missing as well, so getting the folder
        // notice here also fixes the order of the checks: the folder comes first.
        startup::login_state_mut().export_place_folder = QStringLiteral("  ");
        QTest::mouseClick(v.play, Qt::LeftButton);
        EXPECT_TRUE(notice_shown(automation::attachments::no_export_folder_notice));
        startup::login_state_mut().export_place_folder = home.path();
        QTest::mouseClick(v.play, Qt::LeftButton);
        EXPECT_TRUE(notice_shown(QStringLiteral(" فايل صوت ذخيره نشده است ")));
        // Here there is no Data_sign row at all, unlike the voice note, whose row is there without
        // a body; both cases end in a notice.
        QTest::mouseClick(v.signature_view, Qt::LeftButton);
        EXPECT_TRUE(notice_shown(QStringLiteral(" فايل يادداشت ذخيره نشده است ")));
    };
    open_pending();
    EXPECT_EQ(views_shown, 1);
    // The check in the view compares the notice with this same constant, so it would not see a
    // change in the wording; this line pins the text itself.
    EXPECT_EQ(automation::attachments::no_export_folder_notice,
              QStringLiteral(" محلي براي انتقال فايلها در نظر گرفته نشده است لطفا به فرم تعريف كاربر مراجعه نماييد "));
}

TEST_F(other_views, a_workflow_item_lists_its_answer_files_only_when_not_opened_from_the_pending_list) {
    db().exec(QStringLiteral("INSERT INTO dabir_auto_car (serial, attach, batel, company) VALUES (30, 'درخواست مرخصي', 0, 1)"));
    // The two files differ in kind: 5 is a file of the request, listed in SSDBGrid11 from either
    // list, and 6 is a file of the answer, listed in SSDBGrid10.
    file(5, 30, 0, QStringLiteral("plan.docx"), QStringLiteral("طرح"));
    file(6, 30, 0, QStringLiteral("reply.docx"), QStringLiteral("پاسخ"));
    referral(QStringLiteral("dabir_auto_arja"), 30, 0, QStringLiteral("B"), 5, {}, 70);
    inbox(70, 5, 30);
    int opened = 0;
    in_view = [&](item_view& v) {
        ++opened;
        EXPECT_EQ(v.mattach->text(), QStringLiteral("درخواست مرخصي"));
        ASSERT_EQ(v.SSDBGrid11->data_row_count(), 1);
        EXPECT_EQ(v.SSDBGrid11->cell(0, 0), QStringLiteral("plan.docx"));
        EXPECT_EQ(v.SSDBGrid11->cell(0, 1), QStringLiteral("طرح"));
        // The first opening is from the pending list, where the answer file is already stored and
        // must still not be listed; the second is from the answered list, where it must be.
        if (opened == 1) {
            EXPECT_EQ(v.SSDBGrid10()->data_row_count(), 0);
        } else {
            ASSERT_EQ(v.SSDBGrid10()->data_row_count(), 1);
            EXPECT_EQ(v.SSDBGrid10()->cell(0, 1), QStringLiteral("reply.docx"));
            EXPECT_EQ(v.SSDBGrid10()->cell(0, 2), QStringLiteral("پاسخ"));
        }
    };
    open_pending();
    // The reply is what moves the item to the answered list, so it has to be stored before
    // open_answered is called.
    db().exec(QStringLiteral("UPDATE dabir_inbox SET pasokh = 'ok' WHERE serial = 70"));
    unload_all_forms();
    open_answered();
    // Makes sure the branch for the answered list ran too, as a second opening that failed would
    // skip its checks silently.
    EXPECT_EQ(opened, 2);
}

TEST_F(other_views, an_internal_copy_shows_both_histories_and_hides_both_for_a_user_not_allowed) {
    db().exec(QStringLiteral("INSERT INTO dabir_sanad (daftar_num, no_sanad, company, name_faras, name_gir) "
                             "VALUES (20, 3, 1, 'واحد مالي', 'واحد فني')"));
    referral(QStringLiteral("dabir_arja_int"), 20, 0, QStringLiteral("C"));
    referral(QStringLiteral("dabir_copy_int"), 20, 0, QStringLiteral("B"), -1, {}, 80);
    // The status "2" makes this the view for a copy rather than the one for the internal letter
    // itself; the kind is 3 all the same.
    inbox(80, 3, 20, QStringLiteral("X"), QStringLiteral("2"));
    db().exec(QStringLiteral("INSERT INTO dabir_adari (name, company, active, arja_nameh_int) VALUES ('B', 1, 0, 0)"));
    in_view = [&](item_view& v) {
        EXPECT_EQ(v.objectName(), QStringLiteral("dabir_auto_sanad_nameh_int_copy"));
        EXPECT_EQ(v.panel_box(QStringLiteral("faras_list"))->text(), QStringLiteral("واحد مالي"));
        EXPECT_EQ(v.SSDBGrid1, nullptr);  // a copy is not referred on
        ASSERT_NE(v.SSDBGrid3(), nullptr);
        // The rows are loaded although the user may not see them; the permission decides what is
        // shown, not what is read.
        EXPECT_EQ(v.SSDBGrid2()->data_row_count(), 1);
        EXPECT_EQ(v.SSDBGrid3()->data_row_count(), 1);
        // isHidden() reports whether the widget itself was hidden, whichever tab is current, so no
        // tab has to be chosen first as isVisible() would need.
        EXPECT_TRUE(v.SSDBGrid2()->isHidden());
        EXPECT_TRUE(v.SSDBGrid3()->isHidden());
        EXPECT_FALSE(v.Text2()->isHidden());
        EXPECT_FALSE(v.Text3()->isHidden());
        EXPECT_EQ(v.Text3()->text(), QStringLiteral("دسترسي لازم براي ديدن ساير رونوشتها را نداريد"));
    };
    open_pending();
    EXPECT_EQ(views_shown, 1);
}

TEST_F(other_views, the_drafted_letter_keeps_its_stored_document_as_it_is) {
    const QByteArray stored = QByteArrayLiteral("\xd0\xcf\x11\xe0 stored letter");
    db().exec(QStringLiteral("INSERT INTO dabir_sanad (daftar_num, no_sanad, company, nameh_num) VALUES (33, 5, 1, '88')"));
    file(11, 33, 0, QStringLiteral("33.ole"), QString(), stored);
    referral(QStringLiteral("dabir_auto_arja"), 33, 0, QStringLiteral("B"), 11, {}, 90);
    // The inbox row has kind 12 while the file and the referral of the same letter are stored
    // under 11, so the view has to look them up under a different kind than its own.
    inbox(90, 12, 33);
    in_view = [&](item_view& v) {
        EXPECT_EQ(v.windowTitle(), QStringLiteral("جزئيات فايل تحرير نامه & اتوماسيون اداري"));
        EXPECT_EQ(v.panel_box(QStringLiteral("mnameh_num"))->text(), QStringLiteral("88"));
        EXPECT_EQ(v.drafted_letter(), stored);
        EXPECT_NE(v.m_open, nullptr);
    };
    open_pending();
    EXPECT_EQ(views_shown, 1);
    // Opening the view must not write the document out as a work file; it stays in memory until
    // the user asks for it.
    EXPECT_TRUE(QDir(home.path()).entryList({QStringLiteral("*.ole")}, QDir::Files).isEmpty());
}

// A workflow item with two referral rows and an answer file, opened from the
// answered list: its history and answer-file pages are hidden at opening.
class held_pages : public item_view_window {
protected:
    void SetUp() override {
        item_view_window::SetUp();
        db().exec(QStringLiteral("INSERT INTO dabir_auto_car (serial, attach, batel, company) VALUES (30, 'درخواست', 0, 1)"));
        file(5, 30, 0, QStringLiteral("plan.docx"), QStringLiteral("طرح"));
        file(6, 30, 0, QStringLiteral("reply.docx"), QStringLiteral("پاسخ"));
        referral(QStringLiteral("dabir_auto_arja"), 30, 0, QStringLiteral("B"), 5, {}, 70);
        referral(QStringLiteral("dabir_auto_arja"), 30, 1, QStringLiteral("C"), 5, QStringLiteral("ديدم"));
        // Stored with its reply from the start, so the item is in the answered list without an
        // update.
        inbox(70, 5, 30, QStringLiteral("X"), {}, QStringLiteral("ok"));
    }
};

TEST_F(held_pages, the_first_screen_is_the_same_before_and_after_the_hidden_pages_are_made) {
    in_view = [&](item_view& v) {
        // Delivers the queued events first, so that a page made by a posted call would already be
        // there. The grids are then looked up by name with findChild, because calling SSDBGrid2()
        // or SSDBGrid10() would itself make the page and spoil the check.
        QCoreApplication::sendPostedEvents();
        // Not made by the opening.
        EXPECT_EQ(v.findChild<ui::item_grid*>(QStringLiteral("SSDBGrid2")), nullptr);
        EXPECT_EQ(v.findChild<ui::item_grid*>(QStringLiteral("SSDBGrid10")), nullptr);
        // The picture is taken before the first accessor call below, which is what makes the
        // pages.
        const QImage held = v.grab().toImage();
        ASSERT_EQ(v.SSDBGrid2()->data_row_count(), 2);
        EXPECT_EQ(v.SSDBGrid2()->cell(1, 3), QStringLiteral("C"));
        EXPECT_EQ(v.SSDBGrid2()->cell(1, 5), QStringLiteral("ديدم"));
        ASSERT_EQ(v.SSDBGrid10()->data_row_count(), 1);
        EXPECT_EQ(v.SSDBGrid10()->cell(0, 1), QStringLiteral("reply.docx"));
        // Lets layout and repaint work posted by the new pages take effect before the second
        // picture, so a shift they cause cannot go unnoticed.
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(v.SSTab1->currentIndex(), 0);
        EXPECT_TRUE(v.grab().toImage() == held);
        // The made pages are the window's tabs, shown when chosen.
        for (ui::item_grid* grid : {v.SSDBGrid2(), v.SSDBGrid10()}) {
            v.SSTab1->setCurrentIndex(v.SSTab1->indexOf(grid->parentWidget()));
            EXPECT_TRUE(grid->isVisible());
        }
    };
    open_answered();
    EXPECT_EQ(views_shown, 1);
}

TEST_F(held_pages, a_hidden_page_made_by_its_tab_takes_the_focus_and_its_place_in_the_tab_order) {
    in_view = [&](item_view& v) {
        // Puts the focus on a known grid, so that finding it on the history afterwards can be put
        // down to the change of tab.
        v.SSDBGrid11->setFocus();
        ASSERT_EQ(v.focusWidget(), v.SSDBGrid11);
        v.SSTab1->setCurrentIndex(v.SSTab1->count() - 1);  // the history's
        ASSERT_NE(v.findChild<ui::item_grid*>(QStringLiteral("SSDBGrid2")), nullptr);
        EXPECT_EQ(v.focusWidget(), v.SSDBGrid2());
        // The order Tab follows, as if every page had been made with the window.
        std::vector<QWidget*> wanted{v.SSDBGrid11, v.SSDBGrid10(), v.SSDBGrid2(), v.mpasokh, v.SSDBGrid1};
        // The call to SSDBGrid10() in the list above makes its page after the history's, yet it is
        // expected before it: the order must follow the tabs, not the time of making. If the view
        // has page buttons, picture_next goes in at index 2, between SSDBGrid10 and SSDBGrid2.
        if (v.picture_next)
            wanted.insert(wanted.begin() + 2, v.picture_next);
        std::vector<QWidget*> order;
        QWidget* w = v.SSDBGrid11;
        // The focus chain is a ring that also holds labels, containers and other widgets of no
        // interest here, so just the wanted ones are collected. The test comes at the end of the
        // loop because the walk starts on the widget that also ends it.
        do {
            if (std::find(wanted.begin(), wanted.end(), w) != wanted.end())
                order.push_back(w);
            w = w->nextInFocusChain();
        } while (w != v.SSDBGrid11);
        EXPECT_EQ(order, wanted);
    };
    open_answered();
    EXPECT_EQ(views_shown, 1);
}

TEST_F(incoming_letter, the_history_whose_layout_file_is_missing_writes_it_at_opening_and_later_reads_it) {
    const QString layout = QDir(home.path()).filePath(QStringLiteral("dabir_auto_sanad_nameh_in2.grd"));
    int width = 0;
    in_view = [&](item_view& v) {
        if (!width) {
            // Widened and stored as the user's own layout.
            v.SSDBGrid2()->setColumnWidth(0, 150);
            ASSERT_TRUE(v.SSDBGrid2()->save_layout(layout));
        }
        width = v.SSDBGrid2()->columnWidth(0);
    };
    open_pending();
    EXPECT_TRUE(QFile::exists(layout));
    unload_all_forms();
    width = 0;
    open_pending();
    EXPECT_EQ(views_shown, 2);
    EXPECT_EQ(width, 150);
}

}  // namespace
}  // namespace item_views_test
