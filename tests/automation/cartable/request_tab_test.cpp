/*
 * Drives the cartable's request tab in a real main window by keys, clicks and direct grid calls,
 * then judges the outcome by the database rows, the widgets and the dialogs that came up. The
 * fixture creates the tables, logs in user B and installs the handler that answers yes/no
 * questions. A test then goes through open_requests, fills a page and calls send. The dialog texts
 * gather in the inherited list shown and in questions, which grow over a whole test, so a test
 * that checks several sends or entries clears them in between. Rows that the tab reads at its
 * opening must be inserted before open_requests.
 */
#include "automation/attachments/stored_attachments.h"
#include "automation/cartable/cartable_area.h"
#include "automation/cartable/core/cartable_tables.h"
#include "automation/cartable/core/item_registry.h"
#include "automation/cartable/payam.h"
#include "automation/cartable/requests/request_tab.h"
#include "automation/referral/referral_grid.h"
#include "automation/workflow/workflow_send.h"
#include "main_window/main_window_fixture.h"
#include "platform/db/transaction.h"
#include "platform/text/text_input.h"
#include "platform/ui/data_combo.h"
#include "platform/ui/date_box.h"
#include "platform/ui/grid/item_grid.h"
#include "request_fixture.h"
#include "schema/ensure_schema.h"
#include "startup/forms/dialogs.h"
#include "startup/forms/show_form.h"
#include "startup/login_state.h"
#include "support/grid_room.h"
#include "support/grid_typing.h"
#include "support/progress_cancel.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>

namespace {

using namespace cartable;
using requests::request_tab;

// The leave tests ask for 1403/02/10, a day before this login date, and the leave is still
// accepted.
const QString request_login_date = QStringLiteral("1403/05/20");

// A logged-in main window whose user B (personnel number P7) is an
// automation member; the cartable opened by its toolbar button shows the
// request sheets on its tab 4.
class request_window : public main_window_test {
protected:
    // The steps build on each other: the tables must exist before the member rows go in, and those
    // before a test opens the cartable as user B. The forms are registered only when payam is not
    // yet known, so several tests can run in one process.
    void SetUp() override {
        main_window_test::SetUp();
        if (!startup::is_registered(QStringLiteral("payam")))
            register_cartable_forms();
        register_standard_kinds();
        open_window();
        // Gathers the tables of several areas in one catalogue, so that a single ensure_schema
        // call creates what the inserts below and the request pages need.
        schema::catalogue c;
        declare_cartable_area_tables(c);
        cartable_test::declare_request_tables(c);
        automation::attachments::declare_attachment_tables(c);
        schema::ensure_schema(db::shared(), c);
        // The login state is global to the process. Its name B must match the member row added
        // below, since the tab finds the personnel number and the rights through it.
        auto& s = startup::login_state_mut();
        s.active_user_name = QStringLiteral("B");
        s.user_serial = 12;
        s.login_date = request_login_date;
        // Only B gets a personnel number. C, D and E are plain members without one, there to be
        // recipients.
        for (const char* m : {"B", "C", "D", "E"})
            cartable_test::add_member(db(), QString::fromLatin1(m), m[0] == 'B' ? QStringLiteral("P7") : QString());
        // P7 links the member row to this person row. The leave page shows the two names joined
        // with a space, and its sentence uses them.
        cartable_test::add_person(db(), QStringLiteral("P7"), QStringLiteral("علي"), QStringLiteral("رضايي"));
        db().exec(QStringLiteral("INSERT INTO list_desc (code, explain, company, radif) VALUES (2, 'مرخصي', 1, 1)"));
        // Handles yes/no boxes and leaves other forms alone. The text is noted before the click,
        // and yes is read at the moment of the question, so a test can change its answer between
        // two sends.
        answer = [this](QWidget* form) {
            if (auto* q = dynamic_cast<startup::msg_yesno*>(form)) {
                questions << startup::with_line_breaks(q->label->text());
                (yes ? q->m_ok : q->m_cancel)->click();
            }
        };
    }
    // The forms go first, while the base fixture still stands. Pointers that a test got from
    // open_requests are dead after this.
    void TearDown() override {
        unload_all_forms();
        register_standard_kinds();
        main_window_test::TearDown();
    }

    // Has the same name as the namespace. Both can be used side by side, because a name before ::
    // is looked up among namespaces and types and skips functions.
    db::connection& db() { return db::shared(); }
    // A null result converts to 0, so the query should be a count, where 0 really means no rows.
    qint64 count(const QString& sql) { return db().scalar(sql).toLongLong(); }

    // Returns null when the click has not loaded a payam form, so callers assert on the result
    // before using it. The tab belongs to that form and dies with it; after an unload it must be
    // fetched again. It may be called while the cartable is already open.
    request_tab* open_requests() {
        qobject_cast<QAbstractButton*>(window->toolbar_control(QStringLiteral("SOUND")))->click();
        auto* w = startup::loaded_form_as<payam>(QStringLiteral("payam"));
        if (!w)
            return nullptr;
        w->SSTab1->setCurrentIndex(4);
        return w->request_sheets;
    }
    // Picks an entry of a box by the keyboard, as the user does.
    static void pick(QComboBox* box, int entry) {
        // Starting from no entry, entry + 1 presses of Down are needed: one press for entry 0,
        // three for entry 2. The keys go through the box's own key handling, which setCurrentIndex
        // alone would skip.
        box->setFocus();
        box->setCurrentIndex(-1);
        for (int i = 0; i <= entry; ++i)
            QTest::keyClick(box, Qt::Key_Down);
    }
    // Types at the cursor and does not clear the box first, so it is meant for boxes that are
    // still empty.
    static void type(QWidget* box, const QString& text) {
        box->setFocus();
        QTest::keyClicks(box, text);
    }
    // Fills a leave that passes the checks: three hours within a single day, a subject and three
    // recipients. Both dates are equal, so moving the first one a day later is enough to make the
    // page invalid. Nothing is sent here.
    void fill_leave(request_tab* t) {
        t->SSTab2->setCurrentIndex(0);
        pick(t->mmor, 0);
        type(t->mclock, QStringLiteral("3"));
        t->mdate1_mor->set_date_text(QStringLiteral("1403/02/10"));
        t->mdate2_mor->set_date_text(QStringLiteral("1403/02/10"));
        pick(t->mmozoh_nameh, 0);
        t->referrals()->append_names({QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("E")});
    }
    // The click is handled before this returns, with its question answered by the handler from
    // SetUp, so callers can check rows and notices on the next line.
    void send(request_tab* t) { QTest::mouseClick(t->arja, Qt::LeftButton); }
    // Returns void because ASSERT_TRUE needs it. A failed assert leaves this helper but not the
    // calling test, which runs on. An existing file is replaced, and the bytes are on disk once
    // the QFile is destroyed at the end.
    static void write_bytes(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The free request page filled for C, the file at `path` attached.
    request_tab* open_free_request(const QString& path) {
        request_tab* t = open_requests();
        if (!t)
            return nullptr;
        // The text box belongs to page 3, while the subject, the recipients and the files are
        // shared by the pages, so this choice decides what kind of request is sent.
        t->SSTab2->setCurrentIndex(3);
        t->mattach_nameh->setPlainText(QStringLiteral("لطفا بررسي شود"));
        pick(t->mmozoh_nameh, 0);
        t->referrals()->append_names({QStringLiteral("C")});
        // The path stands in the second cell. The grid holds the path alone, and the file itself
        // is read at the send.
        t->SSDBGrid6->append_row({QString(), path});
        return t;
    }
    // Picks the message boxes out of shown, in their order, and drops the prefix "msg_box|", which
    // is 8 characters long. Other entries, such as those starting with "wait|", are left out. The
    // result covers everything since shown was last cleared.
    QStringList notices() const {
        QStringList out;
        for (const QString& s : shown)
            if (s.startsWith(QStringLiteral("msg_box|")))
                out << startup::with_line_breaks(s.mid(8));
        return out;
    }

    // The answer to the next question; false clicks the cancel button instead.
    bool yes = true;
    // The texts of the questions asked so far. An empty list after a send means that it was
    // refused before it came to asking.
    QStringList questions;
};

// Sends the same filled page twice, declined and then confirmed. The second send fills nothing in
// again, so it also proves that declining kept the whole page.
TEST_F(request_window, a_leave_is_asked_with_its_sentence_and_sent_to_the_recipients_cartables) {
    request_tab* t = open_requests();
    ASSERT_NE(t, nullptr);
    // The tests choose pages by index, so the order matters: 0 is the leave, 3 the free request, 5
    // the money, 6 the goods and 7 the purchase. The space at the end of the caption belongs to
    // it.
    EXPECT_EQ(t->SSTab2->count(), 8);
    EXPECT_EQ(t->SSTab2->tabText(7), QStringLiteral("درخواست خريد "));
    // Nobody typed these: they follow from the login, B to P7 by the member row and P7 to the name
    // by the person row.
    EXPECT_EQ(t->person_mor->text(), QStringLiteral("P7"));
    EXPECT_EQ(t->person_name_mor->text(), QStringLiteral("علي رضايي"));
    fill_leave(t);
    EXPECT_EQ(t->mmor->currentText(), QStringLiteral("استحقاقي"));
    EXPECT_EQ(t->SSDBGrid_nameh->data_row_count(), 3);
    // Declined: nothing written, the page as it was.
    yes = false;
    send(t);
    ASSERT_EQ(questions.size(), 1);
    // Built from the page's entries: the person's name, the kind of leave, the 3 hours and both
    // dates. The same text is expected in the question and, further down, as the stored text of
    // the letter, so the spaces must match exactly.
    const QString sentence = QStringLiteral("اينجانب علي رضايي درخواست مرخصي استحقاقي بمدت 3 ساعت  از تاريخ "
                                            "1403/02/10 تا تاريخ 1403/02/10 را از حضرتعالي دارم ");
    // Both sides go through with_line_breaks, since the handler noted the question in that form.
    EXPECT_EQ(questions[0], startup::with_line_breaks(QStringLiteral("متن ارسالي بصورت زير ميباشد \r\r") + sentence +
                                                      QStringLiteral("\r\r آيا شما مطمئن هستيد ..... ادامه ")));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_auto_car")), 0);
    EXPECT_EQ(t->mclock->text(), QStringLiteral("3"));
    yes = true;
    send(t);
    // Serial 1 also shows that the declined send used up no number.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM person_mor_request WHERE serial = 1 AND auto_arja = 1")), 1);
    // One request, but a row for each recipient: C, D and E make three inbox rows and three
    // entries in the action log.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_inbox WHERE no = '5' AND sanad = 1")), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_carbar_control WHERE amal = 'ارجاع'")), 3);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT attach FROM dabir_auto_car")).toString(), sentence);
    // Searches the whole list, because other messages may stand before or after the one that tells
    // of the sending.
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](const QString& s) {
        return s.startsWith(QStringLiteral("wait|")) && s.endsWith(QStringLiteral(" ارسال شد "));
    }));
    // Cleared but for the personnel number and name.
    EXPECT_TRUE(t->mclock->text().isEmpty());
    // Index -1 means that no kind of leave is chosen, which differs from the first entry, index 0.
    EXPECT_EQ(t->mmor->currentIndex(), -1);
    EXPECT_EQ(t->mdate1_mor->date_text(), calendar::empty_date);
    EXPECT_TRUE(t->mmozoh_nameh->currentText().isEmpty());
    EXPECT_EQ(t->SSDBGrid_nameh->data_row_count(), 0);
    EXPECT_EQ(t->person_mor->text(), QStringLiteral("P7"));
}

// At the cartable's own size the request sheet shows four whole rows of its
// files and of its recipients, whichever of its pages is shown.
TEST_F(request_window, the_sheet_s_grids_show_four_rows_at_the_cartable_s_size) {
    request_tab* t = open_requests();
    ASSERT_NE(t, nullptr);
    QApplication::processEvents();
    // The top window ends the climb below. The geometry of a widget is given in its parent's
    // coordinates, so it can be compared with the parent's own rect at every step.
    QWidget* cartable = t->window();
    for (int page = 0; page < t->SSTab2->count(); ++page) {
        // The two grids lie outside the pages, but a page could still press on the room left for
        // them, so the sizes are measured again after each change.
        t->SSTab2->setCurrentIndex(page);
        QApplication::processEvents();
        for (ui::item_grid* g : {t->SSDBGrid6, t->SSDBGrid_nameh}) {
            ASSERT_TRUE(g->isVisible()) << g->objectName().toStdString();
            // The viewport leaves out the header and the frame, so this is room for rows alone:
            // with rows 24 pixels high it must be at least 96.
            EXPECT_GE(g->viewport()->height(), 4 * g->verticalHeader()->defaultSectionSize()) << g->objectName().toStdString();
            // The whole grid, its bottom frame included, lies inside each of the
            // panels that hold it up to the cartable: none cuts it off.
            for (QWidget* w = g; w != cartable; w = w->parentWidget())
                EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry()))
                    << g->objectName().toStdString() << " in " << w->parentWidget()->objectName().toStdString() << " page " << page;
        }
    }
}

// The goods and the purchase request pages, clicked in the cartable at its
// own size, show four whole rows of their line grids with the part, its name
// and the quantity, nothing cut off or lying over the grids.
TEST_F(request_window, the_goods_and_purchase_pages_show_four_rows_of_their_lines_at_the_cartable_s_size) {
    request_tab* t = open_requests();
    ASSERT_NE(t, nullptr);
    QApplication::processEvents();
    QWidget* top = window.get();
    for (ui::item_grid* g : {t->SSDBGrid_list_request, t->SSDBGrid_list_kharid}) {
        SCOPED_TRACE(g->objectName().toStdString());
        // Finds the page from the grid instead of a fixed number. This needs the grid to be a
        // direct child of its page, as indexOf gives -1 otherwise.
        const int page = t->SSTab2->indexOf(g->parentWidget());
        // A real click on the middle of the tab, so the tab must also be within reach at this
        // size; setCurrentIndex would work even on a hidden one.
        QTest::mouseClick(t->SSTab2->tabBar(), Qt::LeftButton, {}, t->SSTab2->tabBar()->tabRect(page).center());
        QApplication::processEvents();
        ASSERT_TRUE(g->isVisible());
        // Measures the part of the grid that can be seen in the main window, not its full size.
        // The division drops the remainder: with rows of 24 pixels, 95 pixels count as 3 rows and
        // fail, 96 as 4.
        EXPECT_GE(test_support::shown_rect(g->viewport(), top).height() / g->verticalHeader()->defaultSectionSize(), 4);
        for (const char* c : {"part", "part_name", "quantity"})
            EXPECT_TRUE(test_support::column_shown(*g, g->column_of(QString::fromLatin1(c)), top)) << c;
        // The files and the recipients are checked along with the lines, so one grid may not gain
        // its room by covering another. On failure the joined text names the widgets at fault.
        const std::vector<const QWidget*> grids{g, t->SSDBGrid6, t->SSDBGrid_nameh};
        EXPECT_EQ(test_support::cut_or_over(t, grids, top).join(QStringLiteral(", ")).toStdString(), "");
    }
}

// A request is sent to its recipients, not re-referred: the recipient column
// is captioned plainly.
TEST_F(request_window, the_recipient_grid_is_captioned_recipient_priority_action) {
    request_tab* t = open_requests();
    ASSERT_NE(t, nullptr);
    QStringList captions;
    for (int c = 0; c < t->SSDBGrid_nameh->model()->columnCount(); ++c)
        captions << t->SSDBGrid_nameh->model()->headerData(c, Qt::Horizontal).toString();
    // Compares the whole list, so a further column or another order fails as well as a changed
    // caption.
    EXPECT_EQ(captions, (QStringList{QStringLiteral("گيرنده"), QStringLiteral("الويت"), QStringLiteral("اقدام")}));
}

// The check runs before the question: the notice is the sole message, nothing is asked, and the
// recipients and hours stay for correction.
TEST_F(request_window, a_refused_leave_shows_its_notice_and_changes_nothing) {
    request_tab* t = open_requests();
    ASSERT_NE(t, nullptr);
    fill_leave(t);
    // The leave now begins on the 11th and ends on the 10th.
    t->mdate1_mor->set_date_text(QStringLiteral("1403/02/11"));
    send(t);
    EXPECT_EQ(notices(), QStringList{QStringLiteral(" تاريخ ابتدا از تاريخ انتها بزرگتر است . ")});
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_inbox")), 0);
    EXPECT_EQ(t->SSDBGrid_nameh->data_row_count(), 3);
    EXPECT_EQ(t->mclock->text(), QStringLiteral("3"));
}

TEST_F(request_window, the_send_button_tests_the_pages_right_and_the_membership) {
    request_tab* t = open_requests();
    ASSERT_NE(t, nullptr);
    // The right is taken away after the tab was opened, so the send must read it from the database
    // at the click. The same goes for the membership deleted below.
    db().exec(QStringLiteral("UPDATE dabir_adari SET request_money = 0 WHERE name = 'B'"));
    t->SSTab2->setCurrentIndex(5);
    type(t->mmoney, QStringLiteral("1000"));
    send(t);
    // The page lacks a subject and recipients, yet the missing right is the one thing reported: it
    // is tested before the entries.
    EXPECT_EQ(notices(), QStringList{QStringLiteral(" دسترسي به فرم درخواست وجه نداريد ")});
    // Without this the first notice would still be in the list compared below.
    shown.clear();
    db().exec(QStringLiteral("DELETE FROM dabir_adari WHERE name = 'B'"));
    // The leave page is empty too, so the single notice shows that the membership is tested ahead
    // of the entries.
    t->SSTab2->setCurrentIndex(0);
    send(t);
    EXPECT_EQ(notices(), QStringList{startup::with_line_breaks(QStringLiteral(" دسترسي به فرمهاي درخواست نداريد \r\r"
                                                                              "شما کاربر اتوماسيون نيستيد  "))});
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_auto_car")), 0);
}

TEST_F(request_window, an_attached_file_deleted_after_it_was_chosen_cancels_the_send) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plan.txt"));
    write_bytes(path, "x");
    request_tab* t = open_free_request(path);
    ASSERT_NE(t, nullptr);
    // The grid still lists the path, so the missing file comes to light at the send.
    QFile::remove(path);
    send(t);
    EXPECT_EQ(notices(), QStringList{QStringLiteral(" مسير بطور صحيح مشخص نشده است ")});
    // The letter, its referrals, the inbox, the log and the stored files are checked together, so
    // that no part of a cancelled send stays behind.
    for (const char* table : {"dabir_auto_car", "dabir_auto_arja", "dabir_inbox", "dabir_carbar_control", "data_public"})
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ") + QString::fromLatin1(table)), 0) << table;
    // With the file back the free request goes, its file with it.
    write_bytes(path, "x");
    send(t);
    // value(0) gives an empty string when nothing was asked, so the test fails here instead of
    // reading beyond the list. The free request is asked about without quoting its text.
    EXPECT_EQ(questions.value(0), startup::with_line_breaks(QStringLiteral(" آيا شما مطمئن هستيد ..... ادامه ")));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT attach FROM dabir_auto_car")).toString(), QStringLiteral("لطفا بررسي شود"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM data_public WHERE no_sanad = 5 AND sanad = 1")), 1);
    EXPECT_TRUE(t->mattach_nameh->toPlainText().isEmpty());
    EXPECT_EQ(t->SSDBGrid6->data_row_count(), 0);
}

// Covers the case where a send is stopped midway: it must leave no rows, give no notice and
// release what it holds, so that the same page can be sent again at once.
TEST_F(request_window, a_send_cancelled_from_its_progress_bar_while_its_large_file_is_stored_leaves_nothing) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.bin"));
    // 8 * 1024 * 1024 is 8,388,608 bytes.
    const QByteArray bytes(8 * 1024 * 1024, 'x');
    write_bytes(path, bytes);
    request_tab* t = open_free_request(path);
    ASSERT_NE(t, nullptr);
    // Another workstation is sending: this send has read its file and waits
    // for it, half-way.
    std::unique_ptr<db::connection> other = second_connection();
    // Takes the lock that a send needs, on a second connection, so the send below has to wait. It
    // is declared after the connection and so is destroyed before it.
    auto held = std::make_unique<db::transaction>(*other, db::transaction::write_lock,
                                                  automation::workflow::send_lock_key());
    // While it waits the window answers: its bar shows and a key pressed on
    // its cancel button is heard.
    bool pressed = false;
    QObject test_scope;  // the timers go with the test
    // Must be set up before send, which does not return while it waits. The lambdas hold
    // references to locals; test_scope is declared after them and is destroyed first, taking its
    // timers along before those references end.
    test_support::press_cancel_when_shown(t, &test_scope, QStringLiteral("در حال ذخيره فايل ..."), pressed, [&] {
        QTimer::singleShot(100, &test_scope, [&] { held.reset(); });  // the embedded database's wait ends with it
    });
    send(t);
    EXPECT_TRUE(pressed);
    // Does nothing if the timer has already let the lock go. If it has not fired yet, the second
    // send would otherwise wait for this lock.
    held.reset();
    for (const char* table : {"dabir_auto_car", "dabir_auto_arja", "dabir_inbox", "dabir_carbar_control", "data_public"})
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ") + QString::fromLatin1(table)), 0) << table;
    // The user chose to cancel, so no message box may follow.
    EXPECT_TRUE(notices().isEmpty()) << notices().join(u'\n').toStdString();
    // The page stays filled: sent again, the request goes with its whole file.
    EXPECT_EQ(t->SSDBGrid6->data_row_count(), 1);
    send(t);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_auto_car")), 1);
    // Compares the stored bytes with the full content, so a file cut short by the cancelled
    // attempt would not be counted.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM data_public WHERE no_sanad = 5 AND sanad = 1 AND data = ?"),
                          {bytes})
                  .toLongLong(),
              1);
}

TEST_F(request_window, a_goods_request_is_typed_line_by_line_and_sent_as_a_store_document) {
    cartable_test::add_part(db(), QStringLiteral("10"), QStringLiteral("پيچ"));
    // Gives B one person and one department for goods requests. With a single row the page fills
    // in the department by itself, as checked below.
    db().exec(QStringLiteral("INSERT INTO stock_control_request (carbar, person, vahead, active, company) "
                             "VALUES ('B', 'رضا', 'توليد', 0, 1)"));
    // Makes the centre compulsory on goods lines. It is set before the cartable opens and shows up
    // as the page's center flag.
    db().exec(QStringLiteral("INSERT INTO stock_setup (company, alzam_center_request) VALUES (1, 1)"));
    request_tab* t = open_requests();
    ASSERT_NE(t, nullptr);
    t->SSTab2->setCurrentIndex(6);
    EXPECT_EQ(t->person_list_vahead->count(), 1);
    EXPECT_EQ(t->vahead_REQUEST->currentText(), QStringLiteral("توليد"));
    EXPECT_TRUE(t->flags(requests::page::goods).center);
    ui::item_grid* g = t->SSDBGrid_list_request;
    // Quantity 4 and no centre, so this line breaks that one rule alone.
    g->append_row({QStringLiteral("10"), QStringLiteral("پيچ"), QStringLiteral("4"), {}, {}, {}, {}});
    pick(t->mmozoh_nameh, 0);
    t->referrals()->append_names({QStringLiteral("C")});
    send(t);
    EXPECT_EQ(notices(), QStringList{startup::with_line_breaks(
                             QStringLiteral("خطا در خط 1\r\r مركز وارد نشده است مشخص نمودن مركز الزامي ميباشد "))});
    // Set directly, not typed, so the cell's own check of the code does not run. The test adds no
    // centre of code 0, and the send still takes the value as an entry.
    g->set_cell(0, request_tab::line_center, QStringLiteral("0"));
    send(t);
    // Comparing the whole list shows that the refused send asked nothing: there is one question
    // from two sends.
    EXPECT_EQ(questions, QStringList{startup::with_line_breaks(QStringLiteral(" آيا شما مطمئن هستيد ..... ادامه "))});
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM stock_request_radif WHERE serial = 1 AND radif = 1")), 1);
    // A goods request reaches the inbox with no 20, where the leave above had 5.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_inbox WHERE no = '20' AND girandeh = 'C'")), 1);
    EXPECT_EQ(g->data_row_count(), 0);
    // The lines are cleared, but the department stays ready for the next request.
    EXPECT_EQ(t->vahead_REQUEST->currentText(), QStringLiteral("توليد"));
}

// A quantity typed with its grouping is read whole in both line grids: the
// line is stored with 1250, not with the 1 before the first ",".
TEST_F(request_window, a_quantity_typed_with_grouping_is_stored_whole) {
    cartable_test::add_part(db(), QStringLiteral("10"), QStringLiteral("پيچ"));
    struct page_case {
        int tab;
        const char* control;
        const char* lines;
    };
    // The goods and the purchase page keep their rows in separate tables with the same column
    // names, so one INSERT and one SELECT serve both by way of %1.
    const page_case pages[] = {{6, "stock_control_request", "stock_request_radif"},
                               {7, "kharid_control_request", "kharid_request_radif"}};
    for (const page_case& c : pages)
        db().exec(QStringLiteral("INSERT INTO %1 (carbar, person, vahead, active, company) "
                                 "VALUES ('B', 'رضا', 'توليد', 0, 1)").arg(QString::fromLatin1(c.control)));
    for (const page_case& c : pages) {
        SCOPED_TRACE(c.lines);
        // On the second round the cartable is still open, and the button leads back to the same
        // tab.
        request_tab* t = open_requests();
        ASSERT_NE(t, nullptr);
        t->SSTab2->setCurrentIndex(c.tab);
        ui::item_grid* g = c.tab == 6 ? t->SSDBGrid_list_request : t->SSDBGrid_list_kharid;
        g->append_row({QStringLiteral("10"), QStringLiteral("پيچ"), {}, {}, {}, {}, {}});
        ASSERT_TRUE(test_support::type_cell_keys(g, 0, request_tab::line_quantity, QStringLiteral("1,250")));
        // The cell keeps the text as typed, comma included; the grouping must therefore be read
        // away when the line is stored.
        EXPECT_EQ(g->cell(0, request_tab::line_quantity), QStringLiteral("1,250"));
        pick(t->mmozoh_nameh, 0);
        t->referrals()->append_names({QStringLiteral("C")});
        send(t);
        // If the send was refused, no question came up, and the notices printed here tell why.
        EXPECT_EQ(questions.size(), 1) << notices().join(QLatin1Char('|')).toStdString();
        questions.clear();
        // Compared as decimals, so the check does not hang on how the database writes the number.
        // Each table holds a single document here, so radif = 1 finds exactly one line.
        const db::decimal stored = db::decimal::from_variant(
            db().scalar(QStringLiteral("SELECT quantity FROM %1 WHERE radif = 1").arg(QString::fromLatin1(c.lines))));
        EXPECT_TRUE(stored == db::decimal(qint64(1250))) << stored.to_string().toStdString();
    }
}

// A quantity whose "," is no grouping of three is refused in the cell with
// the invalid-entry notice, kept in its editor; a well grouped one is taken.
TEST_F(request_window, a_quantity_with_a_comma_that_is_no_grouping_is_refused_in_its_cell) {
    cartable_test::add_part(db(), QStringLiteral("10"), QStringLiteral("پيچ"));
    struct quantity_case {
        const char* typed;
        const char* cell;  // the cell's text after it
        bool refused;
    };
    // A comma must have exactly three digits after it up to the next comma, the point or the end.
    // "12,50" has two and "0,5" one; "1.250,5" has its comma after the decimal point.
    // "1,250,000.5" has two full groups and a fraction, so it is taken.
    const quantity_case cases[] = {{"1,250", "1,250", false},
                                   {"12,50", "", true},
                                   {"0,5", "", true},
                                   {"1,2,3", "", true},
                                   {"1.250,5", "", true},
                                   {"1,250,000.5", "1,250,000.5", false}};
    request_tab* t = open_requests();
    ASSERT_NE(t, nullptr);
    t->SSTab2->setCurrentIndex(6);
    ui::item_grid* g = t->SSDBGrid_list_request;
    for (const quantity_case& c : cases) {
        SCOPED_TRACE(c.typed);
        // A fresh line for each case, so an empty cell after a refusal cannot be confused with a
        // value left from the case before.
        g->clear_rows();
        g->append_row({QStringLiteral("10"), QStringLiteral("پيچ"), {}, {}, {}, {}, {}});
        shown.clear();
        ASSERT_TRUE(test_support::type_cell_keys(g, 0, request_tab::line_quantity, QString::fromLatin1(c.typed)));
        QApplication::processEvents();
        EXPECT_EQ(g->cell(0, request_tab::line_quantity), QString::fromLatin1(c.cell));
        EXPECT_EQ(notices(), c.refused ? QStringList{text_input::invalid_entry_text} : QStringList{});
        // The cell's value stays empty while the editor still holds the typed text for correction.
        // Escape then closes the editor, so the next case starts without it.
        if (c.refused) {
            auto* box = qobject_cast<QLineEdit*>(g->cell_editor());
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->text(), QString::fromLatin1(c.typed));
            QTest::keyClick(box, Qt::Key_Escape);
        }
    }
}

}  // namespace

namespace {

// The part cells of both line grids search the one list of parts the
// cartable read at its opening, by key: a code typed fills the line's part
// name, a name its code, a code of no part empties the part and its name
// without a word. A part added later is found once the cartable is opened
// again.
TEST_F(request_window, the_part_cells_search_the_parts_read_when_the_cartable_opened) {
    cartable_test::add_part(db(), QStringLiteral("10"), QStringLiteral("پيچ"));
    cartable_test::add_part(db(), QStringLiteral("20"), QStringLiteral("مهره"));
    db().exec(QStringLiteral("INSERT INTO center (center_code, center_name, company) VALUES ('5', 'توليد', 1)"));
    const QString screw = QStringLiteral("پيچ"), nut = QStringLiteral("مهره");
    struct typed {
        int row;
        int column;
        QString text;
        int result_column;
        QString result;
    };
    // The cases run in order on the same two lines. Row 0 first gets part 10, row 1 gets part 20
    // through its name, then row 0 is overtyped with 20 and its name must change along. The last
    // one types a centre, which simply stays in its cell.
    const typed cases[] = {
        {0, request_tab::line_part, QStringLiteral("10"), request_tab::line_part_name, screw},
        {1, request_tab::line_part_name, nut, request_tab::line_part, QStringLiteral("20")},
        {0, request_tab::line_part, QStringLiteral("20"), request_tab::line_part_name, nut},
        {0, request_tab::line_center, QStringLiteral("5"), request_tab::line_center, QStringLiteral("5")},
    };
    request_tab* t = open_requests();
    ASSERT_NE(t, nullptr);
    for (int tab : {6, 7}) {
        SCOPED_TRACE(tab);
        t->SSTab2->setCurrentIndex(tab);
        ui::item_grid* g = tab == 6 ? t->SSDBGrid_list_request : t->SSDBGrid_list_kharid;
        for (const typed& c : cases) {
            SCOPED_TRACE(c.text.toStdString());
            ASSERT_TRUE(test_support::type_cell_keys(g, c.row, c.column, c.text));
            EXPECT_EQ(g->cell(c.row, c.result_column), c.result);
        }
        EXPECT_EQ(g->cell(0, request_tab::line_part), QStringLiteral("20"));
        EXPECT_TRUE(notices().isEmpty()) << notices().join(QLatin1Char('|')).toStdString();
        // "2" is the beginning of code 20 but no code itself. The search wants the whole key, so
        // row 1 loses both its part and its name.
        ASSERT_TRUE(test_support::type_cell_keys(g, 1, request_tab::line_part, QStringLiteral("2")));
        EXPECT_EQ(g->cell(1, request_tab::line_part), QString());
        EXPECT_EQ(g->cell(1, request_tab::line_part_name), QString());
        EXPECT_TRUE(notices().isEmpty()) << notices().join(QLatin1Char('|')).toStdString();
        // Closes the open editor before the next page. With no editor open, the key goes to the
        // grid.
        QTest::keyClick(g->cell_editor() ? g->cell_editor() : g, Qt::Key_Escape);
        shown.clear();
    }

    cartable_test::add_part(db(), QStringLiteral("30"), QStringLiteral("واشر"));
    // The database has part 30 by now, but the open cartable still searches its earlier list.
    ASSERT_TRUE(test_support::type_cell_keys(t->SSDBGrid_list_kharid, 0, request_tab::line_part, QStringLiteral("30")));
    EXPECT_NE(t->SSDBGrid_list_kharid->cell(0, request_tab::line_part_name), QStringLiteral("واشر"));
    startup::unload_form(startup::loaded_form(QStringLiteral("payam")));
    // Unloading may leave the form's deletion to a posted event. This carries it out at once, so
    // the next opening builds a new form; the old t must not be used from here on.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    t = open_requests();
    ASSERT_NE(t, nullptr);
    t->SSTab2->setCurrentIndex(7);
    ASSERT_TRUE(test_support::type_cell_keys(t->SSDBGrid_list_kharid, 0, request_tab::line_part, QStringLiteral("30")));
    EXPECT_EQ(t->SSDBGrid_list_kharid->cell(0, request_tab::line_part_name), QStringLiteral("واشر"));
    // The parts known before are still found, so the list was read anew as a whole.
    ASSERT_TRUE(test_support::type_cell_keys(t->SSDBGrid_list_kharid, 0, request_tab::line_part, QStringLiteral("10")));
    EXPECT_EQ(t->SSDBGrid_list_kharid->cell(0, request_tab::line_part_name), screw);
}

}  // namespace

namespace {

// A refused code never swallows the typing that follows it: a part code of
// no part empties the line's part and name without a word (the code kept in
// the open cell), a centre code of
// no centre is refused with the invalid-entry notice and kept in the open
// cell; the code typed next, in the same cell, the next line's or the
// centre's, is taken. Between two typings the user waits for what the
// refusal shows.
TEST_F(request_window, a_code_typed_after_a_refused_one_is_taken) {
    cartable_test::add_part(db(), QStringLiteral("10"), QStringLiteral("پيچ"));
    cartable_test::add_part(db(), QStringLiteral("20"), QStringLiteral("مهره"));
    db().exec(QStringLiteral("INSERT INTO center (center_code, center_name, company) VALUES ('5', 'توليد', 1)"));
    const QString screw = QStringLiteral("پيچ"), nut = QStringLiteral("مهره");
    const QString invalid = text_input::invalid_entry_text;
    // One typing and the state expected after it. A null editor stands for a closed cell and is
    // tested with isNull; a null notice means that no message is expected.
    struct typed {
        int row;
        int column;
        QString text;
        QString part, name, centre;  // the row's cells after it
        QString editor;              // what the cell's editor still holds; none when closed
        QString notice;
    };
    const int part = request_tab::line_part, centre = request_tab::line_center;
    // The order matters, as the cases build on each other. Code 97 empties row 0 again, after
    // which 10 goes into row 1 in place of 20. The centre cases thus run on row 0 without a part
    // and on row 1 with part 10, and a refused centre must leave the part beside it as it is.
    const typed cases[] = {
        {0, part, QStringLiteral("99"), {}, {}, {}, QStringLiteral("99"), {}},
        {0, part, QStringLiteral("10"), QStringLiteral("10"), screw, {}, QString(), {}},
        {1, part, QStringLiteral("98"), {}, {}, {}, QStringLiteral("98"), {}},
        {1, part, QStringLiteral("20"), QStringLiteral("20"), nut, {}, QString(), {}},
        {0, part, QStringLiteral("97"), {}, {}, {}, QStringLiteral("97"), {}},
        {1, part, QStringLiteral("10"), QStringLiteral("10"), screw, {}, QString(), {}},
        {0, centre, QStringLiteral("9"), {}, {}, {}, QStringLiteral("9"), invalid},
        {0, centre, QStringLiteral("5"), {}, {}, QStringLiteral("5"), QString(), {}},
        {1, centre, QStringLiteral("8"), QStringLiteral("10"), screw, {}, QStringLiteral("8"), invalid},
        {1, centre, QStringLiteral("5"), QStringLiteral("10"), screw, QStringLiteral("5"), QString(), {}},
    };
    request_tab* t = open_requests();
    ASSERT_NE(t, nullptr);
    // The user waits for each refusal, or types on before it has shown.
    for (const bool waits : {true, false})
        for (int tab : {6, 7}) {
            SCOPED_TRACE(std::to_string(tab) + (waits ? " waiting" : " typing on"));
            t->SSTab2->setCurrentIndex(tab);
            ui::item_grid* g = tab == 6 ? t->SSDBGrid_list_request : t->SSDBGrid_list_kharid;
            g->clear_rows();
            // Gathers the notices expected so far on this page. notices() also returns the full
            // list since the last clear, so both grow together and their order is checked too.
            QStringList refusals;
            for (const typed& c : cases) {
                SCOPED_TRACE(std::to_string(c.row) + " " + g->grid_columns()[c.column].field.toStdString() + " " +
                             c.text.toStdString());
                ASSERT_TRUE(test_support::type_cell_keys(g, c.row, c.column, c.text));
                if (!c.notice.isEmpty())
                    refusals << c.notice;
                if (waits)
                    QApplication::processEvents();
                // The cells must be right at once in both modes. The notices and the editor are
                // looked at per case only when waiting, since a refusal may show later, from the
                // event loop.
                EXPECT_EQ(g->cell(c.row, part), c.part);
                EXPECT_EQ(g->cell(c.row, request_tab::line_part_name), c.name);
                EXPECT_EQ(g->cell(c.row, centre), c.centre);
                if (!waits)
                    continue;
                EXPECT_EQ(notices(), refusals);
                // After an accepted code the grid has moved on from the typed column; after a
                // refused one the cell is still current, with its editor open.
                if (c.editor.isNull()) {
                    EXPECT_NE(g->currentColumn(), c.column);
                } else {
                    ASSERT_NE(g->cell_editor(), nullptr);
                    EXPECT_EQ(g->currentRow(), c.row);
                    EXPECT_EQ(g->currentColumn(), c.column);
                    // The part and centre cells are edited in a combo box, unlike the quantity
                    // cell with its line edit.
                    auto* combo = qobject_cast<QComboBox*>(g->cell_editor());
                    ASSERT_NE(combo, nullptr);
                    EXPECT_EQ(combo->currentText(), c.editor);
                }
            }
            // When typing on, the refusals may still be pending here. Once they are handled, each
            // expected notice must be there once and in order.
            QApplication::processEvents();
            EXPECT_EQ(notices(), refusals);
            shown.clear();
            // Leaves no open editor behind for the next page or round.
            if (g->cell_editor())
                QTest::keyClick(g->cell_editor(), Qt::Key_Escape);
        }
}

}  // namespace
