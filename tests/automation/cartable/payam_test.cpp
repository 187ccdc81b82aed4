/*
 * Checks the personal cartable at three depths: the whole window opened from the main window's
 * toolbar, the readers that fetch its lists in parts, and the packed rows in which list records
 * are kept. Window tests insert inbox rows, open the cartable, then compare its grids, the tables
 * and the list of forms shown. Long lists come in while the event loop runs, so those tests wait
 * until filling() or searching() turns false before they count the full list. The reader and
 * packer tests need no window and compare with rows worked out by hand or through the unpacked
 * record.
 */
#include "automation/attachments/stored_attachments.h"
#include "automation/cartable/cartable_area.h"
#include "automation/cartable/core/cartable_tables.h"
#include "automation/cartable/core/current_item.h"
#include "automation/cartable/core/item_registry.h"
#include "automation/cartable/message_view.h"
#include "automation/cartable/payam.h"
#include "automation/cartable/payam_logic.h"
#include "cartable_fixture.h"
#include "request_fixture.h"
#include "main_window/main_window_fixture.h"
#include "platform/ui/application.h"
#include "platform/ui/data_combo.h"
#include "platform/ui/date_box.h"
#include "platform/ui/escape_close.h"
#include "platform/ui/grid/item_grid.h"
#include "platform/db/lock_wait.h"
#include "platform/db/transaction.h"
#include "schema/catalogue.h"
#include "schema/ensure_schema.h"
#include "startup/error_report.h"
#include "startup/forms/dialogs.h"
#include "startup/forms/show_form.h"
#include "startup/login_state.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace {

using namespace cartable;

// Year, month and day are zero-padded, so dates kept as text sort and compare in calendar order;
// the tests lean on this for their date ranges.
const QString the_login_date = QStringLiteral("1403/05/20");

// A logged-in main window whose user is B, on a database with the
// cartable's tables; the cartable is opened by its toolbar button.
class cartable_window : public main_window_test {
protected:
    void SetUp() override {
        main_window_test::SetUp();
        // The form registry outlives a single test, so a second registration is skipped.
        if (!startup::is_registered(QStringLiteral("payam")))
            register_cartable_forms();
        register_standard_kinds();
        open_window();
        using namespace db::types;
        schema::catalogue c;
        declare_cartable_area_tables(c);
        cartable_test::declare_request_tables(c);
        automation::attachments::declare_attachment_tables(c);
        // Stays empty: the store-receipt test needs the table to be there and the receipt to be
        // missing from it.
        c.add(schema::table(QStringLiteral("stock_book"))
                  .col(QStringLiteral("serial"), bigint())
                  .col(QStringLiteral("no_sanad"), numeric(1), 0)
                  .col(QStringLiteral("company"), tinyint()));
        schema::ensure_schema(db::shared(), c);
        // The user, serial and date are in place before a test presses the cartable button, since
        // the window lists what belongs to this user and stamps an answer's return_date with
        // login_date.
        auto& s = startup::login_state_mut();
        s.active_user_name = QStringLiteral("B");
        s.user_serial = 12;
        s.login_date = the_login_date;
        // Questions are answered yes; the message view's text is kept.
        answer = [this](QWidget* form) {
            if (auto* q = dynamic_cast<startup::msg_yesno*>(form))
                q->m_ok->click();
            if (auto* v = dynamic_cast<dabir_auto_sanad_payam*>(form))
                message_texts << v->label->text();
        };
    }
    void TearDown() override {
        unload_all_forms();
        register_standard_kinds();
        main_window_test::TearDown();
    }

    db::connection& db() { return db::shared(); }
    qint64 count(const QString& sql) { return db().scalar(sql).toLongLong(); }

    // An empty pasokh makes a pending item, a filled one an answered item. The arguments are
    // positional, so a test that wants an answer has to give the recipient, sender, date and
    // company before it.
    void add(qint64 serial, const QString& no, qint64 sanad, const QString& girandeh = QStringLiteral("B"),
             const QString& faras = QStringLiteral("A"), const QString& date = the_login_date, int company = 1,
             const QString& pasokh = {}, const QString& aghdam = QStringLiteral("ارسال جهت اطلاع"),
             const QString& pasokh2 = {}) {
        // The sending time is made from the date with a fixed 10:00:00, so the first ten
        // characters of that text are the item's date.
        db().exec(QStringLiteral("INSERT INTO dabir_inbox (serial, sanad, radif, date, girandeh, faras, company, no, "
                                 "pasokh, pasokh2, mozoh, olaviat, zaman_arja, aghdam) "
                                 "VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?, ?, 'موضوع', 'عادي', ?, ?)"),
                  {serial, sanad, date, girandeh, faras, company, no, pasokh, pasokh2,
                   date + QStringLiteral("  10:00:00"), aghdam});
    }

    // `items` items the user answered, sent by A over twenty days of the year.
    void add_answered(int items) {
        // One transaction around the inserts spares a commit for each of the many rows.
        db::transaction t(db());
        // The day is 1 + i % 20: item 1 falls on day 02, item 19 on day 20 (the login date) and
        // item 20 on day 01. Neighbouring serials thus lie on different dates, and 700 items put
        // 35 on each date.
        for (int i = 1; i <= items; ++i)
            add(i, QStringLiteral("5"), 1000 + i, QStringLiteral("B"), QStringLiteral("A"),
                QStringLiteral("1403/05/%1").arg(1 + i % 20, 2, 10, QLatin1Char('0')), 1, QStringLiteral("بله"));
        t.commit();
    }
    // The toolbar's cartable button, pressed.
    payam* open_cartable() {
        // The click is handled before it returns, so the form can be looked up at once; null means
        // that it is not loaded.
        qobject_cast<QAbstractButton*>(window->toolbar_control(QStringLiteral("SOUND")))->click();
        return startup::loaded_form_as<payam>(QStringLiteral("payam"));
    }
    // The cartable opened and its answered tab searched from the year's
    // first day; none when it did not open.
    payam* search_answered_of_the_year() {
        payam* w = open_cartable();
        if (!w)
            return nullptr;
        // Index 1 is the answered tab. The lower date is moved to the start of the year because
        // add_answered spreads its items over days before the login date.
        w->SSTab1->setCurrentIndex(1);
        w->mdate1->set_date_text(QStringLiteral("1403/01/01"));
        QTest::mouseClick(w->m_calc1, Qt::LeftButton);
        return w;
    }
    static QStringList column(const ui::item_grid* grid, int col) {
        QStringList out;
        for (int r = 0; r < grid->data_row_count(); ++r)
            out << grid->cell(r, col);
        return out;
    }
    // A click on the "رويت فايل" cell of a row.
    static void press_run(ui::item_grid* grid, int row) {
        // The click goes to viewport coordinates, so the cell has to be scrolled into view before
        // its button has a place to press. A failed assertion here returns from this helper, not
        // from the test that called it.
        grid->scrollTo(grid->view_index(row, pending_run));
        const QRect r = grid->button_rect(row, pending_run);
        ASSERT_FALSE(r.isEmpty());
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
    }
    QStringList message_texts;
};

TEST_F(cartable_window, the_button_opens_the_users_pending_items_by_date_and_number_and_the_substitute_list) {
    // By date, then serial: 2 (the 18th), then 1 and 3 (both the 19th), whatever the order of
    // insertion. Items 4 (company 2), 5 (answered), 6 and 7 (for C) have to stay out of B's list.
    add(3, QStringLiteral("30"), 9, QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("1403/05/19"));
    add(2, QStringLiteral("18"), 125, QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("1403/05/18"));
    add(1, QStringLiteral("5"), 7, QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("1403/05/19"));
    add(4, QStringLiteral("5"), 8, QStringLiteral("B"), QStringLiteral("A"), the_login_date, 2);
    add(5, QStringLiteral("5"), 8, QStringLiteral("B"), QStringLiteral("A"), the_login_date, 1, QStringLiteral("بله"));
    add(6, QStringLiteral("30"), 9, QStringLiteral("C"));
    // Kind 11 is put among C's items to be left out of the substitute list, where item 6 alone
    // appears.
    add(7, QStringLiteral("11"), 9, QStringLiteral("C"));
    // Of two members naming B as their substitute, the first by name.
    db().exec(QStringLiteral("INSERT INTO dabir_adari (name, company, active, person_add) VALUES "
                             "('E', 1, 0, 'B'), ('C', 1, 0, 'B'), ('B', 1, 0, '')"));
    payam* w = open_cartable();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(qobject_cast<QMdiSubWindow*>(w->parentWidget()));
    EXPECT_EQ(w->windowTitle(), QStringLiteral(" كارتابل شخصي ") + QStringLiteral(" - ") + QStringLiteral("B") +
                                    QStringLiteral(" &  اتوماسيون اداري "));
    EXPECT_EQ(column(w->SSDBGrid10, pending_serial), (QStringList{QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("3")}));
    // Codes 18, 5 and 30 are shown by name here, while the substitute list below shows 30 as its
    // number.
    EXPECT_EQ(column(w->SSDBGrid10, pending_no),
              (QStringList{QStringLiteral("رسيد انبار"), QStringLiteral("گردش كار"), QStringLiteral("قراردادها")}));
    EXPECT_EQ(w->substituted(), QStringLiteral("C"));
    EXPECT_EQ(column(w->SSDBGrid11, pending_no), QStringList{QStringLiteral("30")});
    EXPECT_EQ(w->SSTab1->count(), 9);
    EXPECT_EQ(w->SSTab1->toolTip(), QStringLiteral("پيامهاي رسيده"));
    EXPECT_EQ(w->SSTab1->tabToolTip(3), QStringLiteral(" شخص جايگزين"));
    // Hidden columns are filled all the same: the serials compared above were read from one of
    // them.
    for (int c : {pending_serial, pending_radif, pending_sanad, pending_pasokh, pending_status, pending_pasokh2})
        EXPECT_TRUE(w->SSDBGrid10->isColumnHidden(c)) << c;
    // Reopening a window already open reloads nothing.
    add(8, QStringLiteral("5"), 10);
    // Item 8 is in the table by now, yet the count stays 3 until the strip is double-clicked.
    EXPECT_EQ(open_cartable(), w);
    EXPECT_EQ(w->SSDBGrid10->data_row_count(), 3);
    // The double click on the strip reads the received list again.
    w->SSTab1->setCurrentIndex(0);
    QTabBar* bar = w->SSTab1->tabBar();
    QTest::mouseDClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    EXPECT_EQ(w->SSDBGrid10->data_row_count(), 4);
    EXPECT_TRUE(shown.isEmpty()) << shown.join(QLatin1Char('\n')).toStdString();
}

// Each of the nine tabs shows a picture of its own meaning in the program's
// icon theme: no two tabs look alike.
TEST_F(cartable_window, every_tab_shows_a_picture_of_its_own) {
    ui::use_icon_theme();
    payam* w = open_cartable();
    ASSERT_NE(w, nullptr);
    QTabBar* bar = w->SSTab1->tabBar();
    ASSERT_EQ(bar->count(), 9);
    QList<QImage> seen;
    for (int tab = 0; tab < bar->count(); ++tab) {
        const QIcon icon = bar->tabIcon(tab);
        ASSERT_FALSE(icon.isNull()) << tab;
        // QIcon has no comparison of its own, so the icons are drawn at the strip's size and
        // compared as images, each with those before it: 36 pairs for nine tabs.
        const QImage image = icon.pixmap(bar->iconSize()).toImage();
        for (int other = 0; other < seen.size(); ++other)
            EXPECT_NE(image, seen[other]) << "tabs " << other << " and " << tab;
        seen << image;
    }
}

TEST_F(cartable_window, a_long_list_shows_its_first_rows_at_once_and_the_rest_while_the_window_stays_usable) {
    {
        db::transaction t(db());
        for (int i = 1; i <= 5450; ++i)
            add(i, QStringLiteral("5"), i);
        t.commit();
    }
    payam* w = open_cartable();
    ASSERT_NE(w, nullptr);
    EXPECT_LT(w->SSDBGrid10->data_row_count(), 5450);
    EXPECT_TRUE(w->filling());
    EXPECT_TRUE(QTest::qWaitFor([w] { return !w->filling(); }, 60000));
    EXPECT_FALSE(w->filling());
    ASSERT_EQ(w->SSDBGrid10->data_row_count(), 5450);
    EXPECT_EQ(w->SSDBGrid10->cell(5449, pending_serial), QStringLiteral("5450"));
    // A reload in the middle of a fill starts the list afresh.
    w->reload_current_tab();
    // The second call follows with no wait in between, so the first fill is dropped with rows
    // perhaps on their way. Had both delivered, the count would go beyond 5450.
    w->reload_current_tab();
    EXPECT_TRUE(QTest::qWaitFor([w] { return !w->filling(); }, 60000));
    EXPECT_EQ(w->SSDBGrid10->data_row_count(), 5450);
}

// The rest of a long received list is read beside the window: a key typed
// meanwhile is handled while the list still comes in, and the list comes
// whole and in order.
TEST_F(cartable_window, a_key_is_handled_while_a_long_received_list_fills) {
    constexpr int items = 20000;
    {
        db::transaction t(db());
        for (int i = 1; i <= items; ++i)
            add(i, QStringLiteral("5"), i);
        t.commit();
    }
    payam* w = open_cartable();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->filling());
    QLineEdit* typed = w->list_carbar->lineEdit();
    ASSERT_NE(typed, nullptr);
    // A posted event waits in the queue until the loop handles it, unlike a key sent directly, so
    // this measures whether the fill lets the loop turn. The queue owns the event and deletes it.
    QCoreApplication::postEvent(typed, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")));
    bool answered_while_filling = false;
    // Ends as soon as the letter is in or the fill is over. The flag is judged anew on each turn
    // and ends up true just when the letter arrived with the fill still going; a letter that comes
    // after the last row leaves it false.
    while (typed->text().isEmpty() && w->filling()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        answered_while_filling = !typed->text().isEmpty() && w->filling();
    }
    EXPECT_TRUE(answered_while_filling);
    EXPECT_TRUE(QTest::qWaitFor([w] { return !w->filling(); }, 120000));
    ASSERT_EQ(w->SSDBGrid10->data_row_count(), items);
    EXPECT_EQ(w->SSDBGrid10->cell(items - 1, pending_serial), QString::number(items));
}

TEST_F(cartable_window, an_alarmed_note_adds_one_reminder_that_its_run_cell_marks_seen) {
    // C's note has the same date and alarm but belongs to another user, so a single reminder is
    // expected.
    db().exec(QStringLiteral("INSERT INTO dabir_auto_daily (date, carbar, company, alarm, attach) VALUES "
                             "(?, 'B', 1, 1, 'x'), (?, 'C', 1, 1, 'y')"),
              {the_login_date, the_login_date});
    payam* w = open_cartable();
    ASSERT_NE(w, nullptr);
    // Closing and opening again runs the note check a second time, which must not add a second
    // reminder. The form is destroyed through a deferred deletion, sent here by hand so that the
    // next press makes a new window.
    ui::close_form(w);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w = open_cartable();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_inbox")), 1);
    const db::row_set r = db().query(QStringLiteral("SELECT no, mozoh, aghdam, faras, girandeh, date FROM dabir_inbox"));
    EXPECT_EQ(r.text(QStringLiteral("no")), QStringLiteral("9"));
    EXPECT_EQ(r.text(QStringLiteral("mozoh")), QStringLiteral("دفتر يادداشت"));
    EXPECT_EQ(r.text(QStringLiteral("aghdam")), QStringLiteral("لطفا دفتر يادداشت بررسي گردد"));
    // The reminder goes from the user to themselves: sender and recipient are both B.
    EXPECT_EQ(r.text(QStringLiteral("faras")), QStringLiteral("B"));
    EXPECT_EQ(r.text(QStringLiteral("girandeh")), QStringLiteral("B"));
    ASSERT_EQ(w->SSDBGrid10->data_row_count(), 1);
    EXPECT_EQ(w->SSDBGrid10->cell(0, pending_no), QStringLiteral("دفتر يادداشت"));
    press_run(w->SSDBGrid10, 0);
    EXPECT_EQ(shown, QStringList{QStringLiteral("wait|\r") + QStringLiteral(" رويت شد ")});
    // The press has to show in three places: the answer cell, the red text of the row, and the
    // pasokh column in the table.
    EXPECT_EQ(w->SSDBGrid10->cell(0, pending_pasokh), QStringLiteral("رويت شد"));
    EXPECT_EQ(w->SSDBGrid10->item(0, pending_faras)->foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT pasokh FROM dabir_inbox")).toString(), QStringLiteral("رويت شد"));
}

TEST_F(cartable_window, a_reply_notice_opens_the_message_view_once_and_is_marked_seen) {
    // Kind 0 with a pasokh2 is the notice of a reply. The view's text is a line break, aghdam
    // without its trailing blank, an empty line and pasokh2.
    add(1, QStringLiteral("0"), 44, QStringLiteral("B"), QStringLiteral("A"), the_login_date, 1, {},
        QStringLiteral("گردش كار پاسخ داده شد "), QStringLiteral("موافقم"));
    payam* w = open_cartable();
    ASSERT_NE(w, nullptr);
    press_run(w->SSDBGrid10, 0);
    ASSERT_EQ(message_texts.size(), 1);
    EXPECT_EQ(message_texts[0], QStringLiteral("\nگردش كار پاسخ داده شد\n\nموافقم"));
    EXPECT_TRUE(shown.contains(QStringLiteral("dabir_auto_sanad_payam|")));
    const db::row_set r = db().query(QStringLiteral("SELECT pasokh, return_date, person_pasokh, zaman_pasokh FROM dabir_inbox"));
    EXPECT_EQ(r.text(QStringLiteral("pasokh")), QStringLiteral("رويت شد"));
    EXPECT_EQ(r.text(QStringLiteral("return_date")), the_login_date);
    EXPECT_EQ(r.text(QStringLiteral("person_pasokh")), QStringLiteral("B"));
    // The answering time is checked just for being there; return_date has a known value, the login
    // date.
    EXPECT_FALSE(r.text(QStringLiteral("zaman_pasokh")).isEmpty());
    // The item now has an answer, and an answered row opens nothing, so the count of views stays
    // 1.
    press_run(w->SSDBGrid10, 0);
    EXPECT_EQ(message_texts.size(), 1);
}

TEST_F(cartable_window, a_missing_store_receipt_is_named_and_sanad_zero_does_nothing) {
    // The two items have the same date, so serial order puts sanad 125 at row 0 and sanad 0 at row
    // 1.
    add(1, QStringLiteral("18"), 125);
    add(2, QStringLiteral("18"), 0);
    payam* w = open_cartable();
    ASSERT_NE(w, nullptr);
    press_run(w->SSDBGrid10, 0);
    EXPECT_EQ(shown, QStringList{QStringLiteral("msg_box|") + QStringLiteral(" اين شماره سريال رسيد انبار وجود ندارد ") +
                                 QStringLiteral("\r\r") + QStringLiteral(" شماره سريال ") + QStringLiteral(" 125")});
    shown.clear();
    press_run(w->SSDBGrid10, 1);
    EXPECT_TRUE(shown.isEmpty());
    // Neither press may mark its item as seen: the first found no receipt and the second had no
    // number to look for.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_inbox WHERE pasokh <> ''")), 0);
}

TEST_F(cartable_window, the_current_item_follows_the_row_and_an_answer_comes_back_into_it) {
    add(1, QStringLiteral("5"), 7);
    add(2, QStringLiteral("18"), 8);
    payam* w = open_cartable();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(current().cartable_open());
    w->SSDBGrid10->setFocus();
    // A real mouse click, since the current item is expected to follow the row that the user
    // chooses; it lands on row 1, serial 2.
    QTest::mouseClick(w->SSDBGrid10->viewport(), Qt::LeftButton, {},
                      w->SSDBGrid10->visualRect(w->SSDBGrid10->view_index(1, pending_mozoh)).center());
    ASSERT_TRUE(current().item().has_value());
    EXPECT_EQ(current().tab(), cartable_tab::received);
    EXPECT_EQ(current().item()->serial, 2);
    EXPECT_EQ(current().item()->sanad, 8);
    EXPECT_EQ(current().item()->kind_name, QStringLiteral("رسيد انبار"));
    EXPECT_EQ(current().item()->faras, QStringLiteral("A"));
    EXPECT_TRUE(current().can_answer());
    // The answer is addressed by serial and its outer blanks are dropped. It reaches the grid's
    // row without a reload, and the row then counts as answered, as the next press checks.
    current().write_answer(2, QStringLiteral(" تاييد "));
    EXPECT_EQ(w->SSDBGrid10->cell(1, pending_pasokh), QStringLiteral("تاييد"));
    EXPECT_EQ(w->SSDBGrid10->item(1, pending_no)->foreground().color(), QColor(255, 0, 0));
    EXPECT_NE(w->SSDBGrid10->item(0, pending_no)->foreground().color(), QColor(255, 0, 0));
    // An answered row opens nothing more.
    press_run(w->SSDBGrid10, 1);
    EXPECT_TRUE(shown.isEmpty());
    w->SSTab1->setCurrentIndex(1);
    EXPECT_EQ(current().tab(), cartable_tab::answered);
    EXPECT_FALSE(current().can_answer());
    // The form is gone once its deferred deletion is sent, so the shared current-item state must
    // no longer report an open cartable.
    ui::close_form(w);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(current().cartable_open());
}

TEST_F(cartable_window, the_sent_list_recalls_an_unanswered_item_and_refuses_a_seen_one) {
    add(1, QStringLiteral("5"), 50, QStringLiteral("C"), QStringLiteral("B"));
    add(2, QStringLiteral("5"), 51, QStringLiteral("D"), QStringLiteral("B"), the_login_date, 1, QStringLiteral("رويت شد"));
    // daftar_num repeats the item's sanad and inbox its serial: these tie a forwarding row to its
    // inbox row, and a recall has to remove both.
    db().exec(QStringLiteral("INSERT INTO dabir_auto_arja (daftar_num, radif, mahal, company, faras, inbox, no) VALUES "
                             "(50, 1, 'C', 1, 'B', 1, 5), (51, 1, 'D', 1, 'B', 2, 5)"));
    payam* w = open_cartable();
    ASSERT_NE(w, nullptr);
    w->SSTab1->setCurrentIndex(2);
    EXPECT_EQ(w->SSDBGrid3->data_row_count(), 0);
    w->m_calc2->click();
    ASSERT_EQ(w->SSDBGrid3->data_row_count(), 2);
    EXPECT_EQ(w->SSDBGrid3->cell(0, lookback_other), QStringLiteral("C"));
    EXPECT_EQ(w->SSDBGrid3->cell(0, lookback_no), QStringLiteral("گردش كار"));
    EXPECT_TRUE(w->SSDBGrid3->isColumnHidden(lookback_sound));
    w->SSDBGrid3->setCurrentCell(1, 0);
    w->m_delete->click();
    // The question comes first, and the refusal follows although it was answered yes: item 2
    // already has a pasokh.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("msg_yesno|") + QStringLiteral(" آيا شما مطمئن هستيد ..... ادامه "),
                                  QStringLiteral("msg_box|") +
                                      QStringLiteral(" ارجاع داراي پاسخ ميباشد .... حذف امكان پذير نيست ")}));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_inbox")), 2);
    shown.clear();
    w->SSDBGrid3->setCurrentCell(0, 0);
    w->m_delete->click();
    // Entry 0 is the yes/no question again, so the deletion notice is entry 1.
    EXPECT_EQ(shown.value(1), QStringLiteral("wait|\r") + QStringLiteral(" حذف شد "));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_inbox")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_auto_arja")), 1);
    EXPECT_EQ(w->SSDBGrid3->data_row_count(), 1);
}

// The recipient's workstation in the middle of a write of the item.
class held_recall : public with_held_rows<cartable_window> {};

TEST_F(held_recall, the_recall_leaves_the_window_answering_gives_the_in_use_notice_and_removes_the_item_later) {
    add(1, QStringLiteral("5"), 50, QStringLiteral("C"), QStringLiteral("B"));
    db().exec(QStringLiteral("INSERT INTO dabir_auto_arja (daftar_num, radif, mahal, company, faras, inbox, no) VALUES "
                             "(50, 1, 'C', 1, 'B', 1, 5)"));
    payam* w = open_cartable();
    ASSERT_NE(w, nullptr);
    w->SSTab1->setCurrentIndex(2);
    w->m_calc2->click();
    ASSERT_EQ(w->SSDBGrid3->data_row_count(), 1);
    w->SSDBGrid3->setCurrentCell(0, 0);
    shown.clear();
    // While the recall waits the window goes on answering: a timer runs and
    // a date typed into the list's from box is taken, no notice yet.
    QString typed_meanwhile;
    // The update sets pasokh to itself: it changes no value but holds the row, so the recall has
    // to wait. The two lambdas are the press that waits and what the user does meanwhile; the
    // result counts the message boxes seen along the way.
    const std::vector<qsizetype> boxes = press_while_held(
        QStringLiteral("UPDATE dabir_inbox SET pasokh = pasokh WHERE company = 1 AND serial = 1"), w,
        [&] { w->m_delete->click(); },
        [&] {
            w->mdate3->setFocus();
            w->mdate3->selectAll();
            QTest::keyClicks(w->mdate3, QStringLiteral("14030101"));
            typed_meanwhile = w->mdate3->date_text();
        });
    EXPECT_EQ(boxes, (std::vector<qsizetype>{0, 0}));
    EXPECT_EQ(typed_meanwhile, QStringLiteral("1403/01/01"));
    ASSERT_EQ(message_boxes(), 1) << shown.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(shown.back().contains(db::in_use_sentence)) << shown.back().toStdString();
    // A recall that gives up leaves both tables and the list as they were, so it can be tried
    // again.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_inbox")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_auto_arja")), 1);
    EXPECT_EQ(w->SSDBGrid3->data_row_count(), 1);

    // Once the other write ended the same recall goes through.
    shown.clear();
    w->SSDBGrid3->setCurrentCell(0, 0);
    w->m_delete->click();
    EXPECT_EQ(shown.value(1), QStringLiteral("wait|\r") + QStringLiteral(" حذف شد "));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_inbox")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_auto_arja")), 0);
}

TEST_F(cartable_window, the_answered_list_filters_by_sender_and_kind_and_its_button_shows_a_message) {
    add(1, QStringLiteral("0"), 44, QStringLiteral("B"), QStringLiteral("A"), the_login_date, 1, QStringLiteral("رويت شد"),
        QStringLiteral("x"), QStringLiteral("پاسخ"));
    add(2, QStringLiteral("5"), 45, QStringLiteral("B"), QStringLiteral("D"), the_login_date, 1, QStringLiteral("بله"));
    add(3, QStringLiteral("30"), 46, QStringLiteral("B"), QStringLiteral("D"), the_login_date, 1, QStringLiteral("بله"));
    // Dated 1403/05/01, outside the range that the window sets by itself, so the first search
    // finds three items and not four.
    add(4, QStringLiteral("5"), 47, QStringLiteral("B"), QStringLiteral("D"), QStringLiteral("1403/05/01"), 1,
        QStringLiteral("بله"));
    db().exec(QStringLiteral("INSERT INTO dabir_adari (name, company, active) VALUES ('A', 1, 0), ('D', 1, 1)"));
    payam* w = open_cartable();
    ASSERT_NE(w, nullptr);
    w->SSTab1->setCurrentIndex(1);
    EXPECT_EQ(w->no_payam->count(), 30);  // the empty choice and the twenty-nine kinds
    w->m_calc1->click();
    // Ordered by serial on one date. Kind 30 has no name in this list and shows its number.
    EXPECT_EQ(column(w->SSDBGrid5, lookback_no),
              (QStringList{QStringLiteral("پيام"), QStringLiteral("گردش كار"), QStringLiteral("30")}));
    // Kind and sender are applied together: items 2 and 3 come from D, and of these just item 2
    // has kind 5.
    w->no_payam->setCurrentIndex(w->no_payam->findText(QStringLiteral("گردش كار")));
    w->list_carbar->setEditText(QStringLiteral("D"));
    w->m_calc1->click();
    EXPECT_EQ(column(w->SSDBGrid5, lookback_other), QStringList{QStringLiteral("D")});
    w->no_payam->setCurrentIndex(0);
    w->list_carbar->setEditText(QString());
    w->m_calc1->click();
    // With both filters cleared, row 0 is item 1 again, the message whose text the button shows.
    w->SSDBGrid5->setCurrentCell(0, 0);
    w->msanad->click();
    EXPECT_EQ(message_texts, QStringList{QStringLiteral("پاسخ داده شده\n\nپاسخ")});
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_carbar_control")), 0);
}

TEST_F(cartable_window, a_long_answered_search_shows_its_first_rows_at_once_and_answers_keys_while_the_rest_comes) {
    constexpr int items = 700;
    add_answered(items);
    payam* w = search_answered_of_the_year();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->searching());
    // The first part must hold some rows but not all 700; its size is kept to tell below whether
    // another part has come in.
    const int first = w->SSDBGrid5->data_row_count();
    EXPECT_GT(first, 0);
    EXPECT_LT(first, items);
    // A key of the user's is handled before the rest is in.
    w->SSDBGrid5->setFocus();
    w->SSDBGrid5->setCurrentCell(0, lookback_mozoh);
    // keyClick delivers the key without waiting for the search. Row 1 being current with the row
    // count unchanged proves that the key was handled before the next part.
    QTest::keyClick(w->SSDBGrid5, Qt::Key_Down);
    EXPECT_EQ(w->SSDBGrid5->currentRow(), 1);
    EXPECT_TRUE(w->searching());
    EXPECT_EQ(w->SSDBGrid5->data_row_count(), first);

    // qWait turns the event loop, by which the remaining parts arrive; the guard ends the wait
    // after 10000 turns, so that a stuck search fails at the assertion instead of hanging.
    for (int guard = 0; w->searching() && guard < 10000; ++guard)
        QTest::qWait(1);
    ASSERT_FALSE(w->searching());
    ASSERT_EQ(w->SSDBGrid5->data_row_count(), items);
    ASSERT_EQ(w->answered_records().size(), std::size_t(items));
    // In date and number order, each item once, the records beside their rows.
    QString last;
    for (int r = 0; r < items; ++r) {
        // The serial is padded to six digits so that text order is number order: 1403/05/01|000020
        // comes before 1403/05/01|000040. The strict comparison also catches an item listed twice.
        const QString key = w->SSDBGrid5->cell(r, lookback_date).left(10) + QStringLiteral("|") +
                            QStringLiteral("%1").arg(w->answered_records()[std::size_t(r)].item.serial, 6, 10, QLatin1Char('0'));
        EXPECT_LT(last, key) << r;
        last = key;
    }
    EXPECT_TRUE(shown.isEmpty());

    // A new search while one still reads drops the old one's rows.
    QTest::mouseClick(w->m_calc1, Qt::LeftButton);
    // The whole-year search is still reading when the date is moved and the button pressed again.
    // Its late rows would raise the count above 35 and bring in other dates.
    ASSERT_TRUE(w->searching());
    w->mdate1->set_date_text(the_login_date);
    QTest::mouseClick(w->m_calc1, Qt::LeftButton);
    for (int guard = 0; w->searching() && guard < 10000; ++guard)
        QTest::qWait(1);
    // The items of the login date alone: every twentieth.
    ASSERT_EQ(w->SSDBGrid5->data_row_count(), items / 20);
    ASSERT_EQ(w->answered_records().size(), std::size_t(items / 20));
    for (int r = 0; r < items / 20; ++r)
        EXPECT_TRUE(w->SSDBGrid5->cell(r, lookback_date).startsWith(the_login_date)) << r;
}

// The rows a long search adds while the user works in the list: each row
// reads as the record beside it (the empty sound cell a null text, as the
// first rows have it), and the row the user clicked stays current and
// chosen while the rest comes in.
TEST_F(cartable_window, the_later_answered_rows_read_as_their_records_and_keep_the_users_row) {
    constexpr int items = 3000;
    add_answered(items);
    payam* w = search_answered_of_the_year();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->searching());
    ui::item_grid* grid = w->SSDBGrid5;
    // Row 2 is clicked with the mouse, as the user would, so that both the current cell and the
    // selection are set before further rows come in.
    const QRect cell = grid->visualRect(grid->view_index(2, lookback_mozoh));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_EQ(grid->currentRow(), 2);
    const QModelIndexList chosen = grid->selectionModel()->selectedIndexes();
    for (int guard = 0; w->searching() && guard < 10000; ++guard)
        QTest::qWait(1);
    ASSERT_FALSE(w->searching());
    ASSERT_EQ(grid->data_row_count(), items);
    ASSERT_EQ(w->answered_records().size(), std::size_t(items));
    EXPECT_EQ(grid->currentRow(), 2);
    EXPECT_EQ(grid->selectionModel()->selectedIndexes(), chosen);
    for (int r = 0; r < items; ++r) {
        // The wanted texts are made from the record at the same index, so a row that slipped
        // against its record shows up here.
        const QStringList want = lookback_cells(w->answered_records()[std::size_t(r)], lookback::answered);
        const QStringList got = grid->rows_model()->row_cells(r);
        ASSERT_EQ(got, want) << r;
        // QString treats a null text and an empty one as equal, so the comparison above cannot see
        // the difference and it is asked for separately.
        ASSERT_TRUE(got[lookback_sound].isNull()) << r;
    }
}

TEST_F(cartable_window, closing_the_window_while_the_answered_search_reads_ends_it_without_an_error) {
    constexpr int items = 3000;
    add_answered(items);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        payam* w = search_answered_of_the_year();
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->searching());
        QTest::qWait(round);  // stopped at another point of its reading each time
        // Escape closes the form as the user would; the deletion is then delivered at once, with
        // the search possibly still at work.
        QTest::keyClick(w->SSTab1, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(startup::loaded_form(QStringLiteral("payam")), nullptr);
        QTest::qWait(20);  // whatever the stopped search had on its way
        EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
    }
    // Opened again, the search lists every item.
    payam* w = search_answered_of_the_year();
    // A stopped search must leave nothing behind that cuts this one short: all 3000 rows and
    // records are expected.
    ASSERT_NE(w, nullptr);
    for (int guard = 0; w->searching() && guard < 10000; ++guard)
        QTest::qWait(1);
    EXPECT_EQ(w->SSDBGrid5->data_row_count(), items);
    EXPECT_EQ(w->answered_records().size(), std::size_t(items));
}

TEST_F(cartable_window, a_failing_load_reports_the_error_and_closes) {
    db().exec_direct(QStringLiteral("DROP TABLE dabir_inbox"));
    payam* w = open_cartable();
    EXPECT_TRUE(shown.value(0).startsWith(QStringLiteral("msg_box|") + startup::error_sentence)) << shown.value(0).toStdString();
    // The lookup may give null or a form not yet removed, and both are accepted; such a form must
    // not count as loaded.
    if (w) {
        EXPECT_FALSE(w->loaded());
    }
    // Pending events go first, so that a close asked for from within the load can run; then the
    // deletion that it leaves behind.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(startup::loaded_form(QStringLiteral("payam")), nullptr);
}

TEST_F(cartable_window, the_new_items_notice_opens_the_cartable_for_one_membership_row) {
    db().exec(QStringLiteral("INSERT INTO dabir_adari (name, company, active) VALUES ('B', 1, 0)"));
    startup::show_auto_notice(QStringLiteral(" پيام جديد "));
    auto* notice = startup::loaded_form_as<startup::wait_auto>(QStringLiteral("wait_auto"));
    ASSERT_NE(notice, nullptr);
    QTest::mouseClick(notice, Qt::LeftButton, {}, QPoint(5, 5));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_NE(startup::loaded_form(QStringLiteral("payam")), nullptr);
}

// Tests of the readers alone: the tables without a main window, with each part asked for by hand.
class reading_in_parts : public cartable_test::cartable_db {};

TEST_F(reading_in_parts, every_answered_or_sent_record_comes_once_in_date_and_number_order_whatever_the_part_size) {
    // Two items share a date and a number; one is out of the range, one
    // unanswered, one another user's.
    const QString dates[] = {QStringLiteral("1403/01/02"), QStringLiteral("1403/01/01"), QStringLiteral("1403/01/02"),
                             QStringLiteral("1403/01/02"), QStringLiteral("1403/01/03"), QStringLiteral("1403/01/01")};
    // Sorted by hand, 1403/01/01 has 2 and 9, 1403/01/02 has 4, 4 and 5, and 1403/01/03 has 1.
    // With parts of 1 or 3 the cut falls between the two 4s, so a reader going on from the last
    // date and serial with a plain "greater than" would lose the second.
    const qint64 serials[] = {5, 9, 4, 4, 1, 2};
    for (int i = 0; i < 6; ++i)
        add(inbox_item(serials[i], QStringLiteral("5"), 100 + i).dated(dates[i]).answered(QStringLiteral("بله")));
    add(inbox_item(7, QStringLiteral("5"), 200).dated(QStringLiteral("1403/02/01")).answered(QStringLiteral("بله")));
    add(inbox_item(8, QStringLiteral("5"), 201).dated(QStringLiteral("1403/01/02")));
    add(inbox_item(3, QStringLiteral("5"), 202, QStringLiteral("A"), QStringLiteral("C"))
            .dated(QStringLiteral("1403/01/02"))
            .answered(QStringLiteral("بله")));
    lookback_filter filter{QStringLiteral("1403/01/01"), QStringLiteral("1403/01/31"), {}, {}};
    const QStringList expected = {QStringLiteral("2"), QStringLiteral("9"), QStringLiteral("4"), QStringLiteral("4"),
                                  QStringLiteral("5"), QStringLiteral("1")};
    for (int part : {1, 2, 3, 100}) {
        SCOPED_TRACE(part);
        // The blanks around the name have to be ignored, as the rows are stored for plain B.
        lookback_reader reader(1, QStringLiteral(" B "), lookback::answered, filter);
        QStringList serials_read;
        // The guard stops a reader that fails to report done, for instance one that reads the same
        // part again; the serials read would then differ from the expected ones too.
        for (int guard = 0; !reader.done() && guard < 50; ++guard)
            for (const lookback_record& r : reader.next(conn(), part))
                serials_read << QString::number(r.item.serial);
        EXPECT_TRUE(reader.done());
        EXPECT_EQ(serials_read, expected);
    }
}

TEST_F(reading_in_parts, every_pending_item_comes_once_in_date_and_number_order_whatever_the_part_size) {
    // Two items share a date and a number (written by another program), one
    // has no date, one is answered, one is another user's.
    const QString dates[] = {QStringLiteral("1403/01/02"), QStringLiteral("1403/01/01"), QStringLiteral("1403/01/02"),
                             QStringLiteral("1403/01/02"), QStringLiteral("1403/01/03"), QStringLiteral("1403/01/01")};
    const qint64 serials[] = {5, 9, 4, 4, 1, 2};
    for (int i = 0; i < 6; ++i)
        add(inbox_item(serials[i], QStringLiteral("5"), 100 + i).dated(dates[i]));
    add(inbox_item(7, QStringLiteral("5"), 200));
    // A comparison with NULL is never true in SQL, so going on from the last date read would miss
    // this item; it has to come last, after the dated ones.
    conn().exec(QStringLiteral("UPDATE dabir_inbox SET date = NULL WHERE serial = 7"));
    add(inbox_item(8, QStringLiteral("5"), 201).answered(QStringLiteral("بله")));
    add(inbox_item(3, QStringLiteral("5"), 202, QStringLiteral("A"), QStringLiteral("C")));
    const QStringList expected = {QStringLiteral("2"), QStringLiteral("9"), QStringLiteral("4"), QStringLiteral("4"),
                                  QStringLiteral("5"), QStringLiteral("1"), QStringLiteral("7")};
    for (int part : {1, 2, 3, 100}) {
        SCOPED_TRACE(part);
        pending_reader reader(1, QStringLiteral(" B "), shown_in::received);
        QStringList serials_read;
        for (int guard = 0; !reader.done() && guard < 50; ++guard)
            for (const db::packed_row& row : reader.next(conn(), part))
                serials_read << row.text(pending_serial);
        EXPECT_TRUE(reader.done());
        EXPECT_EQ(serials_read, expected);
    }
}

// One cell as a list row holds it: a null text (a NULL of the table) is
// told apart from an empty one.
struct cell_text {
    QString text;
    bool null = false;
};
// The flag is kept beside the text because comparing two QStrings does not tell null from empty.
cell_text null_cell() { return {QString(), true}; }

// The received and substitute lists' rows as they are read (the first part
// at once, then the rest to its end): each cell trimmed, a NULL a null text,
// the empty texts empty, the Persian texts as stored, the kind named for the
// list, the run cell null; the items without a date last.
TEST_F(reading_in_parts, the_pending_rows_hold_every_cell_as_stored_whether_read_in_parts_or_to_the_end) {
    // 9007199254740993 is 2^53 + 1; passed through a double it would end in 992. The kind is
    // stored with blanks around it and must still be recognised as 18.
    add(inbox_item(4, QStringLiteral(" 18 "), 9007199254740993LL)
            .dated(QStringLiteral("1403/02/01"))
            .with_status(QStringLiteral("  تاييد شده ")));
    add(inbox_item(2, QStringLiteral("30"), 7).dated(QStringLiteral("1403/01/05")));
    add(inbox_item(3, QStringLiteral("11"), 8).dated(QStringLiteral("1403/01/05")).notice(QStringLiteral(" اقدام "), QStringLiteral("پاسخ قبلي ")));
    // A code that is no number has no name, and the list shows it as stored.
    add(inbox_item(6, QStringLiteral("abc"), 10).dated(QStringLiteral("1403/01/05")));
    add(inbox_item(5, QStringLiteral("5"), 11));
    // Item 5 loses its date but keeps zaman_arja, so it sorts last and still shows a time. Item 6
    // below is the opposite case: it keeps its place by date while its time cell is null.
    conn().exec(QStringLiteral("UPDATE dabir_inbox SET mozoh = NULL, olaviat = NULL, status = NULL, pasokh = NULL, "
                               "aghdam = '', date = NULL WHERE serial = 5"));
    conn().exec(QStringLiteral("UPDATE dabir_inbox SET mozoh = ' نامه  ', zaman_arja = NULL, pasokh2 = NULL WHERE serial = 6"));
    // Another user's, and one answered.
    add(inbox_item(7, QStringLiteral("5"), 12, QStringLiteral("A"), QStringLiteral("C")));
    add(inbox_item(8, QStringLiteral("5"), 13).answered(QStringLiteral("بله")));

    // The sending time ends in the serial as its last digit: item 2 has 10:00:02.
    const QString z = QStringLiteral("  10:00:0");
    const auto row = [&](qint64 serial, cell_text kind, cell_text date, cell_text olaviat, cell_text aghdam,
                         cell_text mozoh, qint64 sanad, cell_text pasokh, cell_text status, cell_text pasokh2) {
        // The order is that of the pending columns; the sender, the null run cell and the radif of
        // 1 are the same for all rows.
        return std::vector<cell_text>{{QString::number(serial)}, kind, date, olaviat, {QStringLiteral("A")}, aghdam, mozoh,
                                      null_cell(), {QStringLiteral("1")}, {QString::number(sanad)}, pasokh, status, pasokh2};
    };
    const cell_text normal{QStringLiteral("عادي")}, sent{QStringLiteral("ارسال جهت اطلاع")}, subject{QStringLiteral("موضوع")},
        empty{QStringLiteral("")};
    const auto dated = [&](const QString& day, qint64 serial) { return cell_text{day + z + QString::number(serial)}; };
    const std::vector<std::vector<cell_text>> received = {
        row(2, {QStringLiteral("قراردادها")}, dated(QStringLiteral("1403/01/05"), 2), normal, sent, subject, 7, empty, empty, empty),
        row(3, {QStringLiteral("فيش حقوق")}, dated(QStringLiteral("1403/01/05"), 3), normal, {QStringLiteral("اقدام")}, subject, 8,
            empty, empty, {QStringLiteral("پاسخ قبلي")}),
        row(6, {QStringLiteral("abc")}, null_cell(), normal, sent, {QStringLiteral("نامه")}, 10, empty, empty, null_cell()),
        row(4, {QStringLiteral("رسيد انبار")}, dated(QStringLiteral("1403/02/01"), 4), normal, sent, subject, 9007199254740993LL,
            empty, {QStringLiteral("تاييد شده")}, empty),
        row(5, {QStringLiteral("گردش كار")}, dated(cartable_test::login_date, 5), null_cell(), empty, null_cell(), 11, null_cell(), null_cell(),
            empty),
    };
    // The substitute list leaves the salary slip out and names no kind 30.
    std::vector<std::vector<cell_text>> substitute = received;
    // Index 1 is item 3, of kind 11. After its removal index 0 is still item 2, of kind 30, which
    // this list shows as a number.
    substitute.erase(substitute.begin() + 1);
    substitute[0][pending_no] = {QStringLiteral("30")};

    const auto expect_rows = [](const std::vector<db::packed_row>& got, const std::vector<std::vector<cell_text>>& want) {
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t r = 0; r < want.size(); ++r) {
            // The sizes are asserted before indexing. A failed assertion leaves this lambda alone
            // and not the test, so the calls are wrapped in EXPECT_NO_FATAL_FAILURE to report it
            // with the list and part size.
            ASSERT_EQ(got[r].size(), int(pending_columns)) << r;
            for (int c = 0; c < pending_columns; ++c) {
                EXPECT_EQ(got[r].text(c), want[r][std::size_t(c)].text) << r << " " << c;
                EXPECT_EQ(got[r].is_null(c), want[r][std::size_t(c)].null) << r << " " << c;
            }
        }
    };
    for (const auto& [list, want] : {std::pair{shown_in::received, received}, std::pair{shown_in::other_lists, substitute}}) {
        SCOPED_TRACE(list == shown_in::received ? "received" : "substitute");
        EXPECT_NO_FATAL_FAILURE(expect_rows(pending_rows(conn(), 1, QStringLiteral("B"), list), want));
        for (int first : {1, 2, 3, 10}) {
            SCOPED_TRACE(first);
            // Two readers over the same rows: parts goes on part by part to the end, while rest
            // takes one part and then everything else in one go. Both have to meet the same
            // expected list, so the change of method in the middle must neither skip nor repeat a
            // row.
            pending_reader parts(1, QStringLiteral("B"), list);
            pending_reader rest(1, QStringLiteral("B"), list);
            std::vector<db::packed_row> in_parts, first_then_rest = rest.next(conn(), first);
            for (int guard = 0; !parts.done() && guard < 50; ++guard)
                for (db::packed_row& r : parts.next(conn(), first))
                    in_parts.push_back(std::move(r));
            // With a first part of 10 the rows (five received, four substitute) are already in,
            // and nothing may be added here.
            rest.read_rest(conn(), [&](db::packed_row&& r) { first_then_rest.push_back(std::move(r)); });
            EXPECT_TRUE(rest.done());
            EXPECT_NO_FATAL_FAILURE(expect_rows(in_parts, want));
            EXPECT_NO_FATAL_FAILURE(expect_rows(first_then_rest, want));
        }
    }
}

// A search's record kept packed reads back as it was: numbers beyond a
// double's exact range, null and empty texts, blanks and Persian texts.
TEST(lookback_records_kept, a_packed_record_reads_back_unchanged) {
    lookback_record r;
    r.item.serial = 9007199254740993LL;
    r.item.sanad = -9007199254740993LL;
    r.item.radif = -7;
    r.item.mozoh = QStringLiteral(" موضوع شماره ۱ ");
    r.item.faras = QStringLiteral("فرستنده");
    // Null and empty are spread over different fields: girandeh, status and zaman_pasokh are null,
    // pasokh and person_pasokh empty.
    r.item.girandeh = QString();
    r.item.no = QStringLiteral("18");
    r.item.kind_name = QStringLiteral("رسيد انبار");
    r.item.pasokh = QStringLiteral("");
    r.item.status = QString();
    r.item.aghdam = QStringLiteral("  ");
    r.item.pasokh2 = QStringLiteral("پاسخ\nدوم");
    r.olaviat = QStringLiteral("فوري");
    r.zaman_arja = QStringLiteral("1403/01/05  10:00:00");
    r.zaman_pasokh = QString();
    r.person_pasokh = QStringLiteral("");

    lookback_record_list kept;
    // The second record is left at its defaults, so a value leaking over from the first would be
    // seen.
    kept.append({packed_lookback(r), packed_lookback(lookback_record{})});
    ASSERT_EQ(kept.size(), 2u);
    for (const auto& [got, want] : {std::pair{kept[0], r}, std::pair{kept[1], lookback_record{}}}) {
        EXPECT_EQ(got.item.serial, want.item.serial);
        EXPECT_EQ(got.item.sanad, want.item.sanad);
        EXPECT_EQ(got.item.radif, want.item.radif);
        // The two arrays must name the same fields in the same order, since they are compared by
        // index.
        const QString* texts_got[] = {&got.item.mozoh,  &got.item.faras,   &got.item.girandeh, &got.item.no,
                                      &got.item.kind_name, &got.item.pasokh, &got.item.status,  &got.item.aghdam,
                                      &got.item.pasokh2, &got.olaviat,     &got.zaman_arja,     &got.zaman_pasokh,
                                      &got.person_pasokh};
        const QString* texts_want[] = {&want.item.mozoh,  &want.item.faras,   &want.item.girandeh, &want.item.no,
                                       &want.item.kind_name, &want.item.pasokh, &want.item.status,  &want.item.aghdam,
                                       &want.item.pasokh2, &want.olaviat,     &want.zaman_arja,     &want.zaman_pasokh,
                                       &want.person_pasokh};
        for (std::size_t i = 0; i < std::size(texts_got); ++i) {
            EXPECT_EQ(*texts_got[i], *texts_want[i]) << i;
            EXPECT_EQ(texts_got[i]->isNull(), texts_want[i]->isNull()) << i;
        }
    }
    EXPECT_EQ(kept.front().item.serial, r.item.serial);
    EXPECT_EQ(kept.take().size(), 2u);
    EXPECT_TRUE(kept.empty());
}


// A search's row packed straight from the statement's values holds what
// the record made of the row holds, and its list row the record's cells,
// cell by cell, a null text null and an empty one empty: numbers beyond a
// double's exact range and beyond an int, NULLs, blanks trimmed, a text of
// blanks alone, and kind codes repeated, changed and missing from row to
// row; on the answered list (the sender shown) and the sent one (the
// recipient).
TEST(lookback_records_kept, a_row_packed_straight_holds_what_its_record_holds) {
    // The kind code and one text vary from row to row. A NULL comes in two forms, an invalid
    // QVariant and a null one typed as QString, and both have to come out as the record has them.
    const auto row = [](const QVariant& no, const QVariant& text) {
        return QVariantList{QVariant(qint64(9007199254740993LL)), QVariant(qint64(-42)), QVariant(qint64(3)), text,
                            QStringLiteral(" فرستنده "), QVariant(), no, QStringLiteral(""), QVariant(QMetaType::fromType<QString>()),
                            QStringLiteral("  "), QStringLiteral("پاسخ\nدوم"), QStringLiteral("عادي"),
                            QStringLiteral("1403/01/05  10:00:00"), QVariant(), QStringLiteral("B")};
    };
    // The codes run 5, 5, 18 with a blank before it, empty, NULL, 99, 5. The return to 5 checks
    // that a name remembered from an earlier row is neither kept too long nor lost. One row has
    // the number 7 where a text is expected.
    const std::vector<QVariantList> rows = {
        row(QStringLiteral("5"), QStringLiteral(" موضوع ")),
        row(QStringLiteral("5"), QVariant()),
        row(QStringLiteral(" 18"), QStringLiteral("")),
        row(QStringLiteral(""), QVariant(qint64(7))),
        row(QVariant(), QStringLiteral("x")),
        row(QStringLiteral("99"), QStringLiteral("x")),
        row(QStringLiteral("5"), QStringLiteral("x")),
    };
    for (const lookback list : {lookback::answered, lookback::sent}) {
        const qsizetype columns = lookback_columns;
        // One packer serves all rows of a list, so what it keeps from one row can affect the next;
        // a packer made for each row would hide that.
        lookback_packer packer(list, columns);
        for (std::size_t n = 0; n < rows.size(); ++n) {
            SCOPED_TRACE(n);
            db::packed_row record, cells;
            packer.pack(rows[n], record, cells);
            // The expected values take the longer way: the row to a record, then the record to its
            // packed form and to its cells. Both ways must give the same.
            const lookback_record want = lookback_reader::record_of(rows[n]);
            const db::packed_row want_record = packed_lookback(want);
            const QStringList want_cells = lookback_cells(want, list);
            ASSERT_EQ(record.size(), want_record.size());
            for (int c = 0; c < record.size(); ++c) {
                EXPECT_EQ(record.text(c), want_record.text(c)) << c;
                EXPECT_EQ(record.is_null(c), want_record.is_null(c)) << c;
            }
            ASSERT_EQ(cells.size(), want_cells.size());
            for (int c = 0; c < cells.size(); ++c) {
                EXPECT_EQ(cells.text(c), want_cells[c]) << c;
                EXPECT_EQ(cells.text(c).isNull(), want_cells[c].isNull()) << c;
            }
        }
    }
}

}  // namespace
