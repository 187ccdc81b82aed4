/*
 * Sends an open report preview to automation users through the sender dialog and checks the
 * database rows and the handover files that result. A test opens the preview, sets in_sender (and
 * in_picker where the recipient picker is used), then calls choose_send_to_auto(). The hooks run
 * while their windows are open, so they must be set before that call, and the tables are checked
 * after it returns. The exported pages wait in the handover folder while the dialog is open, and
 * the folder must be empty again whether the report was sent, cancelled or refused.
 */
#include "../item_views/item_view_fixture.h"
#include "../../main_window_print/one_field_report.h"
#include "automation/referral/recipient_picker.h"
#include "automation/referral/referral_area.h"
#include "automation/referral/referral_grid.h"
#include "automation/report_sender/report_send.h"
#include "automation/report_sender/report_sender.h"
#include "main_window/print/export_box.h"
#include "main_window/print/main_window_print.h"
#include "platform/report/preview_window.h"
#include "platform/ui/data_combo.h"
#include "platform/ui/date_box.h"
#include "support/grid_typing.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>

namespace item_views_test {
namespace {

using automation::report_sender::dabir_auto_car_report;
namespace sender = automation::report_sender;

// The preview's window title, which also begins the text stored with each page that is sent.
const QString caption = QStringLiteral("دفتر توليد");
const QString subject = QStringLiteral("گزارش توليد ماهانه");
const QString request_text = QStringLiteral("لطفا بررسي شود");

// B (the user) and C, D are automation members; the company's subjects; a
// report preview of three pages open in the main window. Choosing "Send To
// Auto" in the toolbar's export box shows the sender, which `in_sender`
// drives while it is open.
class report_sender_test : public item_view_window {
protected:
    void SetUp() override {
        item_view_window::SetUp();
        main_window::print::register_main_window_print();
        // Registrations outlast a single test, so the referral forms are registered only if an
        // earlier test has not done it.
        if (!startup::is_registered(QStringLiteral("dabir_auto_list_arja")))
            automation::referral::register_referral_forms();
        schema::catalogue c;
        automation::referral::declare_referral_tables(c);
        sender::register_report_sender(c);
        main_window::print::declare_export_tables(c);
        schema::ensure_schema(db(), c);
        auto& s = startup::login_state_mut();
        // Exports go below the test's own home folder, which keeps the files of a run together and
        // away from the user's.
        s.export_place_folder = QDir(home.path()).filePath(QStringLiteral("export"));
        QDir().mkpath(s.export_place_folder);
        for (const char* m : {"C", "D"})
            member(QString::fromLatin1(m));
        int radif = 0;
        // The dialog lists subjects in text order, not by radif. The 45 letters beh sort first, so
        // entry 0 is the overlong subject, entry 1 the monthly production report and entry 2 the
        // sales report.
        for (const QString& e : {subject, QStringLiteral("گزارش فروش"), QString(45, QChar(0x0628))})
            db().exec(QStringLiteral("INSERT INTO list_desc (code, explain, company, radif) VALUES (2, ?, 1, ?)"),
                      {e, ++radif});
        // Another program's earlier items and inbox rows: the numbers go on from theirs.
        db().exec(QStringLiteral("INSERT INTO dabir_auto_car (serial, company, mozoh) VALUES (6, 1, 'old')"));
        // With 6 as the last item and 30 as the last inbox row, the next numbers are 7 and 31.
        // written() relies on the same two limits.
        inbox(30, 0, 1, QStringLiteral("X"));
        // Files left by an earlier run would be counted in files_while_open.
        main_window::print::empty_report_handover_folder();
        // Called for the windows that open during a test; the casts pick out the two that matter
        // here. Both are made active first, because the hooks type keys and check the focus. The
        // picker opens from inside in_sender, so the two hooks can be nested.
        on_form = [this](QWidget* form) {
            if (auto* d = dynamic_cast<dabir_auto_car_report*>(form)) {
                ++senders_shown;
                d->activateWindow();
                EXPECT_TRUE(QTest::qWaitForWindowActive(d));
                // Counted before the hook runs, since sending or cancelling inside it empties the
                // folder.
                files_while_open = main_window::print::report_handover_files().size();
                if (in_sender)
                    in_sender(*d);
            }
            if (auto* p = dynamic_cast<automation::referral::dabir_auto_list_arja*>(form)) {
                p->activateWindow();
                EXPECT_TRUE(QTest::qWaitForWindowActive(p));
                if (in_picker)
                    in_picker(*p);
            }
        };
    }
    void TearDown() override {
        main_window::print::empty_report_handover_folder();
        item_view_window::TearDown();
    }

    // The row is stored with active 0, and C and D are still accepted as recipients like this.
    void member(const QString& name) {
        db().exec(QStringLiteral("INSERT INTO dabir_adari (name, company, active, person_add) VALUES (?, 1, 0, '')"),
                  {name});
    }
    // The report on screen, in the main window's area as the print opens it.
    report::preview_window* open_report(int pages = 3) {
        QStringList rows;
        // Three rows fill one page at the size given below, so 3 pages take 9 rows; the page count
        // is checked at the end.
        for (int i = 0; i < pages * 3; ++i)
            rows << QStringLiteral("سطر %1").arg(i + 1);
        auto* p = new report::preview_window(one_field_report(QStringLiteral("tolid_book_rep"), rows, 4000, 5000));
        // The object name is also the key the form is registered under, and the exported files are
        // named after it, as in tolid_book_rep_1.Tiff.
        p->setObjectName(QStringLiteral("tolid_book_rep"));
        p->setWindowTitle(caption);
        if (!startup::is_registered(p->objectName()))
            startup::register_form(p->objectName(), startup::form_kind::child, {});
        startup::show_form(p);
        EXPECT_EQ(p->document().page_count(), pages);
        return p;
    }
    // The user opens the export box and clicks "Send To Auto".
    void choose_send_to_auto() {
        // The ASSERT macros leave only this helper, not the test that called it, so tests also
        // check senders_shown or what the dialog recorded.
        auto* box = qobject_cast<QComboBox*>(window->toolbar_control(QStringLiteral("report_export")));
        ASSERT_NE(box, nullptr);
        const int entry = box->findText(QStringLiteral("Send To Auto"));
        ASSERT_GE(entry, 0);
        // The popup has to be open before the entry's rectangle is asked for, because the click
        // goes to that position in the list.
        box->showPopup();
        QAbstractItemView* list = box->view();
        const QRect r = list->visualRect(list->model()->index(entry, box->modelColumn()));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
        QApplication::processEvents();
    }
    // Picks a subject by the keyboard: the list's `entry`.
    static void pick_subject(dabir_auto_car_report& d, int entry) {
        // Starts from no selection, so the list's entry is reached with entry + 1 presses: for
        // entry 1 the index goes from -1 to 0 to 1.
        d.mmozoh->setFocus();
        d.mmozoh->setCurrentIndex(-1);
        for (int i = 0; i <= entry; ++i)
            QTest::keyClick(d.mmozoh, Qt::Key_Down);
    }
    static void type_request(dabir_auto_car_report& d, const QString& text) {
        d.mattach->setFocus();
        test_support::type_keys(d.mattach, text);
    }
    static void type_recipient(dabir_auto_car_report& d, int row, const QString& name) {
        ASSERT_TRUE(test_support::type_cell_keys(d.SSDBGrid1, row, 1, name));
    }
    // Counts new rows in all the tables a send writes to. Items up to 6 and inbox rows up to 30
    // are the set-up's own and are left out. The other three tables are counted whole, so set-up
    // must leave them empty for 0 to mean that nothing was written.
    qint64 written() {
        return count(QStringLiteral("SELECT count(*) FROM dabir_auto_car WHERE serial > 6")) +
               count(QStringLiteral("SELECT count(*) FROM dabir_auto_arja")) +
               count(QStringLiteral("SELECT count(*) FROM dabir_inbox WHERE serial > 30")) +
               count(QStringLiteral("SELECT count(*) FROM data_public")) +
               count(QStringLiteral("SELECT count(*) FROM dabir_carbar_control"));
    }

    // Both hooks may stay unset; they are tested before the call, since calling an empty
    // std::function throws.
    std::function<void(dabir_auto_car_report&)> in_sender;
    std::function<void(automation::referral::dabir_auto_list_arja&)> in_picker;
    int senders_shown = 0;
    qsizetype files_while_open = 0;
};

TEST_F(report_sender_test, a_user_outside_the_automation_is_refused_and_nothing_is_written) {
    // Makes sure the user is no member, whatever set-up left in the table.
    db().exec(QStringLiteral("DELETE FROM dabir_adari WHERE name = 'B'"));
    open_report();
    choose_send_to_auto();
    EXPECT_TRUE(notice_shown(QStringLiteral(" امکان انتقال وجود ندارد ... کاربر ") + QStringLiteral("B") +
                             QStringLiteral(" عضو اتوماسيون اداري نميباشد ")));
    // The refusal comes before the dialog, so there is no sender to drive and in_sender is not
    // set.
    EXPECT_EQ(senders_shown, 0);
    EXPECT_EQ(written(), 0);
    EXPECT_TRUE(main_window::print::report_handover_files().isEmpty());
}

TEST_F(report_sender_test, a_report_sent_to_two_users_reaches_their_cartables_with_its_three_pages) {
    member(QStringLiteral("B"));
    open_report();
    in_sender = [&](dabir_auto_car_report& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral(" ارسال گزارش به اتوماسيون & اتوماسيون اداري"));
        EXPECT_EQ(d.mdate->date_text(), the_login_date);
        // Asserted because item(0) returns null on an empty list.
        ASSERT_EQ(d.File1->count(), 3);
        EXPECT_EQ(d.File1->item(0)->text(), QStringLiteral("tolid_book_rep_1.Tiff"));
        // The columns: priority, recipient, action.
        EXPECT_EQ(d.SSDBGrid1->grid_columns()[0].field, QStringLiteral("olaviat"));
        EXPECT_EQ(d.SSDBGrid1->grid_columns()[1].caption, QStringLiteral("گيرنده"));
        EXPECT_EQ(d.SSDBGrid1->grid_columns()[2].field, QStringLiteral("aghdam"));
        pick_subject(d, 1);  // sorted: "گزارش توليد ماهانه" before "گزارش فروش"
        EXPECT_EQ(d.mmozoh->currentText(), subject);
        EXPECT_EQ(d.mm_mozoh->text(), subject);
        type_request(d, request_text);
        // The priority and action of this row are left untouched, to see which defaults are
        // stored. Only the second row gets a priority of its own.
        type_recipient(d, 0, QStringLiteral("C"));
        type_recipient(d, 1, QStringLiteral("D"));
        ASSERT_TRUE(test_support::type_cell_keys(d.SSDBGrid1, 1, 0, QStringLiteral("فوري")));
        QTest::mouseClick(d.ok, Qt::LeftButton);
        // The dialog object is still there after sending and shows the new item's number, one
        // above the earlier 6.
        EXPECT_EQ(d.mserial->text(), QStringLiteral("7"));
    };
    choose_send_to_auto();
    ASSERT_EQ(senders_shown, 1);
    EXPECT_EQ(files_while_open, 3);
    EXPECT_TRUE(notice_shown(QStringLiteral(" ارسال شد ")));
    EXPECT_TRUE(main_window::print::report_handover_files().isEmpty());

    EXPECT_EQ(text(QStringLiteral("SELECT mozoh FROM dabir_auto_car WHERE serial = 7")), subject);
    EXPECT_EQ(text(QStringLiteral("SELECT attach FROM dabir_auto_car WHERE serial = 7")), request_text);
    EXPECT_EQ(text(QStringLiteral("SELECT faras FROM dabir_auto_car WHERE serial = 7")), QStringLiteral("B"));
    const db::row_set arja = db().query(
        QStringLiteral("SELECT radif, mahal, inbox, olaviat, aghdam, status FROM dabir_auto_arja WHERE daftar_num = 7 "
                       "AND no = 5 ORDER BY radif"));
    ASSERT_EQ(arja.record_count(), 2);
    // C's row carries the default priority and action. The inbox value 31 is the serial of the
    // matching row in dabir_inbox, which is how the two tables are tied together.
    EXPECT_EQ(arja.rows()[0], (QVariantList{0, QStringLiteral("C"), 31, QStringLiteral("عادي"),
                                            QStringLiteral("ارسال جهت اطلاع"), QStringLiteral("ارجاع شده")}));
    EXPECT_EQ(arja.rows()[1][1].toString(), QStringLiteral("D"));
    EXPECT_EQ(arja.rows()[1][2].toLongLong(), 32);
    EXPECT_EQ(arja.rows()[1][3].toString(), QStringLiteral("فوري"));
    // Each recipient gets one inbox row, numbered on from 30, with its own radif and with sanad
    // pointing back to item 7.
    const db::row_set in = db().query(
        QStringLiteral("SELECT serial, radif, girandeh, ") + db::identifier(QStringLiteral("no")) +
        QStringLiteral(", sanad, pasokh FROM dabir_inbox WHERE serial > 30 ORDER BY serial"));
    ASSERT_EQ(in.record_count(), 2);
    EXPECT_EQ(in.rows()[0][0].toLongLong(), 31);
    EXPECT_EQ(in.rows()[0][1].toInt(), 0);
    EXPECT_EQ(in.rows()[0][2].toString(), QStringLiteral("C"));
    EXPECT_EQ(in.rows()[0][3].toString(), QStringLiteral("5"));
    EXPECT_EQ(in.rows()[0][4].toLongLong(), 7);
    EXPECT_EQ(in.rows()[1][0].toLongLong(), 32);
    EXPECT_EQ(in.rows()[1][1].toInt(), 1);
    // The pages belong to the item, not to the recipients: two users still give three rows, not
    // six.
    const db::row_set pages = db().query(QStringLiteral(
        "SELECT radif, attach, path FROM data_public WHERE no_sanad = 5 AND sanad = 7 AND company = 1 ORDER BY radif"));
    ASSERT_EQ(pages.record_count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pages.rows()[i][0].toInt(), i);
        // The radif counts from 0 but the page number in the text from 1. The two joined pieces
        // each bring a blank, so two blanks stand before the number.
        EXPECT_EQ(pages.rows()[i][1].toString(), caption + QStringLiteral(" صفحه ") + QStringLiteral(" %1").arg(i + 1));
        EXPECT_EQ(pages.rows()[i][2].toString(), QStringLiteral("tolid_book_rep_%1.Tiff").arg(i + 1));
    }
    QImage first;
    // Decoding the stored bytes shows that the page's picture itself was written, not just its
    // file name.
    EXPECT_TRUE(first.loadFromData(db().scalar(QStringLiteral(
        "SELECT data FROM data_public WHERE no_sanad = 5 AND sanad = 7 AND radif = 0")).toByteArray()));
    const db::row_set log = db().query(QStringLiteral("SELECT amal, attach FROM dabir_carbar_control ORDER BY datetime"));
    QStringList referred;
    // The log holds other actions too, so only the referrals are kept: one for each recipient, C
    // before D.
    for (const QVariantList& r : log.rows())
        if (r[0].toString() == QStringLiteral("ارجاع"))
            referred << r[1].toString();
    EXPECT_EQ(referred, (QStringList{QStringLiteral(" مديريت گردش كار به شماره سند ") + "7" + QStringLiteral(" ارجاع به ") + "C",
                                     QStringLiteral(" مديريت گردش كار به شماره سند ") + "7" + QStringLiteral(" ارجاع به ") + "D"}));
    // Storing the item is logged once, however many recipients it has.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_carbar_control WHERE amal = ? AND attach = ?"),
                    {QStringLiteral("درج"), QStringLiteral(" مديريت گردش كار به شماره سند ") + "7"}),
              1);

    // C opens the item from the pending list: its workflow view lists the pages.
    startup::login_state_mut().active_user_name = QStringLiteral("C");
    // Closes the windows opened for B, so that what opens next belongs to C, who is now the active
    // user.
    unload_all_forms();
    in_view = [&](item_view& v) {
        EXPECT_EQ(v.objectName(), QStringLiteral("dabir_auto_sanad_car"));
        ASSERT_EQ(v.SSDBGrid11->data_row_count(), 3);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(v.SSDBGrid11->cell(i, 1), caption + QStringLiteral(" صفحه ") + QStringLiteral(" %1").arg(i + 1));
    };
    open_pending();
    EXPECT_EQ(views_shown, 1);
}

TEST_F(report_sender_test, the_check_refuses_in_its_order_and_writes_nothing) {
    member(QStringLiteral("B"));
    open_report();
    QStringList refusals;
    in_sender = [&](dabir_auto_car_report& d) {
        auto press = [&] {
            // Cleared before each click, so the last message is the one this click caused. Only
            // the text after the first bar is kept, and a click without any message records an
            // empty string.
            shown.clear();
            QTest::mouseClick(d.ok, Qt::LeftButton);
            refusals << (shown.isEmpty() ? QString() : shown.last().section(QLatin1Char('|'), 1));
        };
        press();
        // The focus goes to the field that was refused, here and for the request text below.
        EXPECT_TRUE(d.mmozoh->hasFocus());
        pick_subject(d, 1);
        press();
        EXPECT_TRUE(d.mattach->hasFocus());
        type_request(d, request_text);
        // Subject and text are now filled in, so this press reaches the check for referral rows.
        press();
        // A row with a priority and no recipient.
        ASSERT_TRUE(test_support::type_cell_keys(d.SSDBGrid1, 0, 0, QStringLiteral("فوري")));
        type_recipient(d, 1, QStringLiteral("C"));
        press();
        // Row 1 has a recipient, so the check must move back to row 0, the one without.
        EXPECT_EQ(d.SSDBGrid1->currentIndex().row(), 0);
        // A subject longer than its column holds, refused before anything is written.
        type_recipient(d, 0, QStringLiteral("D"));
        // Entry 0 is the subject of 45 letters. All the other fields are valid by now, so the
        // length alone can cause the refusal.
        pick_subject(d, 0);
        press();
        EXPECT_TRUE(d.isVisible());
        // A refusal leaves the dialog open, so the test has to close it itself.
        QTest::mouseClick(d.anseraf, Qt::LeftButton);
    };
    choose_send_to_auto();
    ASSERT_EQ(refusals.size(), 5);
    EXPECT_EQ(refusals[0], QStringLiteral(" موضوع وارد نشده است ....  ثبت امكان پذير نيست "));
    EXPECT_EQ(refusals[1], QStringLiteral(" متن درخواست وارد نشده است ....  ثبت امكان پذير نيست "));
    EXPECT_EQ(refusals[2], QStringLiteral(" رديفهاي ارجاع وارد نشده است ....  ثبت امكان پذير نيست "));
    EXPECT_EQ(refusals[3], QStringLiteral(" گيرنده مشخص نشده است "));
    // The wording is not fixed here; it only has to be some message other than the one for
    // success.
    EXPECT_FALSE(refusals[4].isEmpty());
    EXPECT_NE(refusals[4], QStringLiteral(" ارسال شد "));
    EXPECT_EQ(written(), 0);
    EXPECT_TRUE(main_window::print::report_handover_files().isEmpty());
}

TEST_F(report_sender_test, cancelling_writes_nothing_and_empties_the_handover_folder) {
    member(QStringLiteral("B"));
    open_report();
    in_sender = [&](dabir_auto_car_report& d) {
        // Filled in completely, so that nothing but the Escape key keeps the report from being
        // sent.
        pick_subject(d, 1);
        type_request(d, request_text);
        type_recipient(d, 0, QStringLiteral("C"));
        QTest::keyClick(&d, Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
    };
    choose_send_to_auto();
    ASSERT_EQ(senders_shown, 1);
    // The three files were there while the dialog was open, so the empty folder below shows that
    // cancelling removed them.
    EXPECT_EQ(files_while_open, 3);
    EXPECT_EQ(written(), 0);
    EXPECT_TRUE(main_window::print::report_handover_files().isEmpty());
}

TEST_F(report_sender_test, the_picker_s_names_are_appended_unchecked_and_f9_filters_the_subjects) {
    member(QStringLiteral("B"));
    open_report();
    // Runs each time the picker opens, so every click on L_carbar copies the names and confirms
    // again.
    in_picker = [](automation::referral::dabir_auto_list_arja& p) {
        QTest::mouseClick(p.copyto, Qt::LeftButton);
        QTest::mouseClick(p.Command1, Qt::LeftButton);
    };
    in_sender = [&](dabir_auto_car_report& d) {
        QTest::mouseClick(d.L_carbar, Qt::LeftButton);
        // The three members B, C and D. The picker leaves the priority blank and fills in the
        // default action.
        ASSERT_EQ(d.SSDBGrid1->data_row_count(), 3);
        EXPECT_EQ(d.SSDBGrid1->data_rows()[1],
                  (QStringList{QString(), QStringLiteral("C"), QStringLiteral("ارسال جهت اطلاع")}));
        // Pressed again, the names come again.
        QTest::mouseClick(d.L_carbar, Qt::LeftButton);
        // Names already in the grid are not looked for, so a second pick doubles the rows from 3
        // to 6.
        EXPECT_EQ(d.SSDBGrid1->data_row_count(), 6);

        d.mmozoh->setFocus();
        // Typed into the line edit, where F9 takes its filter from. Only one of the three subjects
        // contains this word.
        test_support::type_keys(d.mmozoh->lineEdit(), QStringLiteral("فروش"));
        QTest::keyClick(d.mmozoh, Qt::Key_F9);
        EXPECT_EQ(d.mmozoh->row_count(), 1);
        EXPECT_EQ(d.mmozoh->cell(0, 0), QStringLiteral("گزارش فروش"));
        // Closed first, so that showPopup() is a new opening and drops the filter.
        d.mmozoh->hidePopup();
        d.mmozoh->showPopup();  // the next opening reads the whole list
        EXPECT_EQ(d.mmozoh->row_count(), 3);
        d.mmozoh->hidePopup();
        QTest::mouseClick(d.anseraf, Qt::LeftButton);
    };
    choose_send_to_auto();
    EXPECT_EQ(senders_shown, 1);
    EXPECT_EQ(written(), 0);
}

}  // namespace
}  // namespace item_views_test
