#include "automation/cartable/personal/messager.h"
#include "personal_fixture.h"
#include "support/progress_cancel.h"

#include "automation/workflow/workflow_send.h"
#include "platform/db/blob_writer.h"
#include "platform/db/transaction.h"
#include "platform/ui/report/own_connection_work.h"
#include "platform/db/hand_over.h"

#include <QDeadlineTimer>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QProgressDialog>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <atomic>

namespace {

using cartable::personal::messager;

class messager_window : public cartable_test::personal_window {
protected:
    messager* open_messager() {
        click_toolbar("MESSAGE_CARBAR");
        return startup::loaded_form_as<messager>(QStringLiteral("messager"));
    }
    // Picks a user into the recipient row `row` from the list, as the user
    // does: F2 on the cell, the name chosen, Tab.
    static void pick_user(messager* w, int row, const QString& name) {
        ui::item_grid* g = w->SSDBGrid1;
        g->setFocus();
        g->setCurrentCell(row, 0);
        QTest::keyClick(g, Qt::Key_F2);
        auto* box = dynamic_cast<ui::data_combo*>(g->cell_editor());
        ASSERT_NE(box, nullptr);
        test_support::pick(box, name);
        QTest::keyClick(box->lineEdit(), Qt::Key_Tab);
    }
    // The window open with a message to C whose file, chosen in `dir`,
    // holds `bytes`; null when it did not open.
    messager* ready_to_send(const QTemporaryDir& dir, const QByteArray& bytes) {
        chosen_file = write_file(dir, QStringLiteral("large.bin"), bytes);
        messager* w = open_messager();
        if (!w)
            return nullptr;
        w->mmessage->setFocus();
        QTest::keyClicks(w->mmessage, QStringLiteral("the large file"));
        click(w->SSCommand7);
        pick_user(w, 0, QStringLiteral("C"));
        return w;
    }
    // From the store's own thread: has the user press the bar's cancel (on
    // the window's thread) and waits until it was pressed.
    static void press_cancel_and_wait(messager* w, QObject& scope, bool& pressed, std::atomic<bool>& released) {
        db::hand_over(&scope, [w, &scope, &pressed, &released] {
            test_support::press_cancel_when_shown(w, &scope, QStringLiteral("در حال ذخيره فايل ..."), pressed,
                                                  [&released] { released = true; });
        });
        QDeadlineTimer guard(30000);  // a test that went wrong ends
        while (!released && !guard.hasExpired())
            QThread::msleep(1);
    }
    qint64 rows_written() {
        qint64 n = 0;
        for (const char* t : {"dabir_auto_car", "dabir_auto_arja", "dabir_inbox", "dabir_carbar_control", "data_public"})
            n += count(QStringLiteral("SELECT count(*) FROM ") + QString::fromLatin1(t));
        return n;
    }
};

TEST_F(messager_window, a_message_with_a_file_goes_to_two_users_as_a_workflow_item) {
    QTemporaryDir dir;
    chosen_file = write_file(dir, QStringLiteral("plan.txt"), "plan bytes");
    messager* w = open_messager();
    ASSERT_NE(w, nullptr);
    EXPECT_NE(qobject_cast<QMdiSubWindow*>(w->parentWidget()), nullptr);  // a child window of the main window
    EXPECT_EQ(w->windowTitle(), QStringLiteral("فرم ارسال پيام"));
    EXPECT_EQ(w->mactive_user_name->text(), QStringLiteral("B"));
    w->mmessage->setFocus();
    QTest::keyClicks(w->mmessage, QStringLiteral("see the plan"));
    click(w->SSCommand7);
    ASSERT_EQ(file_requests.size(), 1u);
    EXPECT_EQ(file_requests[0].title, QStringLiteral("لطفا يک فايل انتخاب کنيد"));
    EXPECT_EQ(w->mpath->text(), chosen_file);
    EXPECT_EQ(startup::last_file_folder(), startup::folder_part(chosen_file));
    pick_user(w, 0, QStringLiteral("C"));
    pick_user(w, 1, QStringLiteral("D"));
    // Typed keys bring no recipient.
    w->SSDBGrid1->setCurrentCell(2, 0);
    QTest::keyClicks(w->SSDBGrid1, QStringLiteral("xyz"));
    ASSERT_EQ(w->SSDBGrid1->data_rows(), (std::vector<QStringList>{{QStringLiteral("C")}, {QStringLiteral("D")}}));
    click(w->ok);

    EXPECT_EQ(short_notices(), QStringList{QStringLiteral(" پيام ارسال شد ")});
    EXPECT_EQ(text(QStringLiteral("SELECT mozoh FROM dabir_auto_car WHERE serial = 1 AND company = 1")),
              QStringLiteral("ارجاع کار"));
    EXPECT_EQ(text(QStringLiteral("SELECT attach FROM dabir_auto_car WHERE serial = 1")), QStringLiteral("see the plan"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_inbox WHERE sanad = 1 AND no = '5' AND olaviat = 'فوري' "
                                   "AND aghdam = 'لطفا ملاحظه نماييد' AND mozoh = 'ارجاع کار' AND zaman_arja = '' "
                                   "AND faras = 'B'")),
              2);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_auto_arja WHERE daftar_num = 1 AND no = 5 "
                                   "AND olaviat = 'فوري' AND zaman_arja <> '' AND status = 'ارجاع شده'")),
              2);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_inbox i JOIN dabir_auto_arja a ON a.inbox = i.serial "
                                   "AND a.radif = i.radif AND a.mahal = i.girandeh")),
              2);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM data_public WHERE no_sanad = 5 AND sanad = 1 AND radif = 0 "
                                   "AND attach = 'see the plan' AND path = ?"),
                    {chosen_file}),
              1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_carbar_control WHERE amal = 'ارجاع' AND attach = ?"),
                    {QStringLiteral(" مديريت گردش كار  از فرم ارسال پيام به شماره سند 1 ارجاع به C")}),
              1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_carbar_control WHERE amal = 'ارجاع'")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_carbar_control WHERE amal = 'درج' AND attach = ?"),
                    {QStringLiteral(" مديريت گردش كار از فرم ارسال پيام به شماره سند 1")}),
              1);
    // The window stays filled: the same message goes again as item 2.
    EXPECT_EQ(w->mmessage->text(), QStringLiteral("see the plan"));
    EXPECT_EQ(w->SSDBGrid1->data_row_count(), 2);
    click(w->ok);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_inbox WHERE sanad = 2")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM data_public WHERE no_sanad = 5 AND sanad = 2")), 1);
}

TEST_F(messager_window, a_send_cancelled_from_its_progress_bar_while_its_large_file_waits_to_be_stored_leaves_nothing) {
    QTemporaryDir dir;
    const QByteArray bytes(4 * 1024 * 1024, 'x');
    messager* w = ready_to_send(dir, bytes);
    ASSERT_NE(w, nullptr);
    // Another workstation is sending: this send has read its file and waits
    // for it, half-way.
    std::unique_ptr<db::connection> other = second_connection();
    auto held = std::make_unique<db::transaction>(*other, db::transaction::write_lock,
                                                  automation::workflow::send_lock_key());
    // While it waits the window answers: its bar shows and a key pressed on
    // its cancel button is heard and ends the wait at once, the other
    // workstation still sending.
    bool pressed = false;
    QObject test_scope;  // the timers go with the test
    test_support::press_cancel_when_shown(w, &test_scope, QStringLiteral("در حال ذخيره فايل ..."), pressed);
    click(w->ok);
    EXPECT_TRUE(pressed);
    held.reset();
    EXPECT_EQ(rows_written(), 0);
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
    EXPECT_TRUE(short_notices().isEmpty());

    // Once the other send is done, the same message goes with its whole file.
    click(w->ok);
    EXPECT_EQ(short_notices(), QStringList{QStringLiteral(" پيام ارسال شد ")});
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM data_public WHERE no_sanad = 5 AND sanad = 1 AND data = ?"),
                    {bytes}),
              1);
}

// On the server a file longer than a piece goes in pieces: a send cancelled
// once the first of them is staged leaves nothing, and the next send
// stores the whole file.
TEST_F(messager_window, a_send_cancelled_half_way_through_its_files_pieces_leaves_nothing) {
    if (db().kind() != db::backend::postgres)
        GTEST_SKIP() << "the embedded file takes a file in one bound value";
    constexpr qsizetype piece = 64 * 1024;
    struct small_pieces {
        small_pieces() { db::blob_writer::set_piece_size(piece); }
        ~small_pieces() {
            db::blob_writer::set_piece_size(0);
            db::blob_writer::set_piece_hook({});
        }
    } pieces;
    QByteArray bytes(4 * piece + 5, Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7 + i / 251);
    QTemporaryDir dir;
    messager* w = ready_to_send(dir, bytes);
    ASSERT_NE(w, nullptr);
    // The store stops after its first piece until the user cancelled:
    // meanwhile the window answers, its bar shows and a key pressed on its
    // cancel button is heard; the next piece goes no further.
    QObject test_scope;  // the timers go with the test
    bool pressed = false;
    std::atomic<bool> released{false};
    std::atomic<int> calls{0};
    std::atomic<qint64> first_staged{0};
    db::blob_writer::set_piece_hook([&](qint64 staged, qint64) {
        if (calls++ > 0)
            return;
        first_staged = staged;
        press_cancel_and_wait(w, test_scope, pressed, released);
    });
    click(w->ok);
    EXPECT_TRUE(pressed);
    EXPECT_EQ(first_staged.load(), piece);
    EXPECT_EQ(calls.load(), 1);
    EXPECT_EQ(rows_written(), 0);
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
    EXPECT_TRUE(short_notices().isEmpty());

    click(w->ok);
    EXPECT_EQ(calls.load(), 1 + 5);
    EXPECT_EQ(short_notices(), QStringList{QStringLiteral(" پيام ارسال شد ")});
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM data_public WHERE no_sanad = 5 AND sanad = 1 AND data = ?"),
                    {bytes}),
              1);
}

// A cancel that comes once the send has committed cannot take it back: the
// message is in its recipient's cartable, and the user is told so plainly.
TEST_F(messager_window, a_send_cancelled_after_its_commit_says_the_message_was_already_sent) {
    QTemporaryDir dir;
    messager* w = ready_to_send(dir, QByteArray(64 * 1024, 'y'));
    ASSERT_NE(w, nullptr);
    QObject test_scope;  // the timers go with the test
    bool pressed = false;
    std::atomic<bool> released{false};
    std::atomic<int> ended{0};
    struct hook_scope {
        ~hook_scope() { ui::set_work_ended_hook({}); }
    } hook;
    ui::set_work_ended_hook([&] {
        ++ended;
        press_cancel_and_wait(w, test_scope, pressed, released);
    });
    click(w->ok);
    EXPECT_EQ(ended.load(), 1);
    EXPECT_TRUE(pressed);
    EXPECT_EQ(notices(), QStringList{QStringLiteral(" پيام پيش از انصراف ارسال شده بود و ديگر لغو نميشود ")});
    EXPECT_TRUE(short_notices().isEmpty());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_inbox WHERE sanad = 1 AND girandeh = 'C'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM data_public WHERE no_sanad = 5 AND sanad = 1")), 1);
}

TEST_F(messager_window, a_refused_message_writes_nothing) {
    QTemporaryDir dir;
    write_file(dir, QStringLiteral("a.txt"), "a");
    messager* w = open_messager();
    ASSERT_NE(w, nullptr);
    struct {
        const char* what;
        QString text;
        bool recipient;
        QString path;
        QString notice;
        QWidget* focus;
    } cases[] = {
        {"no text", QStringLiteral("   "), true, {}, QStringLiteral(" متن پيام وارد نشده است .... "), w->mmessage},
        {"no recipient", QStringLiteral("hi"), false, {}, QStringLiteral(" كاربر مشخص نشده است .... "), w->SSDBGrid1},
        {"a folder with a file", QStringLiteral("hi"), true, dir.path() + QStringLiteral("/"),
         QStringLiteral(" لطفا فايلي را مشخص نماييد .... "), w->mpath},
        {"no such file", QStringLiteral("hi"), true, dir.filePath(QStringLiteral("gone.txt")),
         QStringLiteral(" مسير بطور صحيح مشخص نشده است .... "), w->mpath},
        {"a folder named without its separator", QStringLiteral("hi"), true, dir.path(),
         QStringLiteral(" مسير بطور صحيح مشخص نشده است .... "), w->mpath},
    };
    for (const auto& c : cases) {
        shown.clear();
        w->mmessage->setText(c.text);
        w->mpath->setText(c.path);
        w->SSDBGrid1->clear_rows();
        if (c.recipient)
            click(w->SSDBCommand1);
        click(w->ok);
        EXPECT_EQ(notices(), QStringList{c.notice}) << c.what;
        EXPECT_TRUE(c.focus->hasFocus()) << c.what;
        EXPECT_EQ(rows_written(), 0) << c.what;
    }
}

TEST_F(messager_window, the_all_users_button_lists_every_enabled_user_once) {
    db().exec(QStringLiteral("INSERT INTO carbar (serial, company, name, pass_word, radif, active) VALUES (40, 1, 'E', '1', 1, 1)"));
    db().exec(QStringLiteral("INSERT INTO carbar (serial, company, name, pass_word, radif, computer_name, active) "
                             "VALUES (41, 1, 'C', '1', 2, 'pc-C', 0)"));
    messager* w = open_messager();
    ASSERT_NE(w, nullptr);
    click(w->SSDBCommand1);
    std::vector<QStringList> expected;
    for (const QVariantList& r : db().query(QStringLiteral("SELECT DISTINCT name FROM carbar WHERE company = 1 AND "
                                                           "active = 0 ORDER BY name")).rows())
        expected.push_back({r.value(0).toString()});
    EXPECT_EQ(w->SSDBGrid1->data_rows(), expected);
    EXPECT_EQ(std::count(expected.begin(), expected.end(), QStringList{QStringLiteral("C")}), 1);
    EXPECT_EQ(std::count(expected.begin(), expected.end(), QStringList{QStringLiteral("E")}), 0);
    // A grid of blank rows only: the item and its closing log row, nobody's inbox.
    w->SSDBGrid1->set_rows({{QString()}});
    w->mmessage->setText(QStringLiteral("hi"));
    click(w->ok);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_auto_car")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_inbox")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_carbar_control WHERE amal = 'درج'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM data_public")), 0);
}

}  // namespace
