/*
 * Builds the database for the request viewer tests, writes requests with their referrals and inbox
 * items, and drives the cartable as a user would. The usual path is request, pending_item,
 * open_cartable, run_pending_row and then viewer, in that order, because each step relies on the
 * rows or the window left by the one before. The remaining helpers tell whether a viewer is still
 * open and how much a reply has written.
 */
#include "request_fixture.h"

#include "support/name_tables.h"
#include "base_data/list_tables.h"
#include "automation/cartable/cartable_area.h"
#include "automation/cartable/payam.h"
#include "automation/cartable/payam_logic.h"
#include "platform/db/connection.h"
#include "platform/ui/grid/item_grid.h"
#include "schema/catalogue.h"
#include "schema/ensure_schema.h"
#include "startup/forms/dialogs.h"
#include "startup/forms/show_form.h"
#include "startup/login_state.h"
#include "viewers/requests/request_viewer.h"
#include "viewers/requests/request_viewers_area.h"

#include <QAbstractButton>
#include <QTest>

using namespace db::types;

void request_test::SetUp() {
    viewer_test::SetUp();
    // Registers the cartable's forms only while payam is unknown, so that another set-up does not
    // register them again.
    if (!startup::is_registered(QStringLiteral("payam")))
        cartable::register_cartable_forms();
    // The catalogue only collects declarations; the tables are brought about by ensure_schema
    // below, so every table has to be declared before that call.
    schema::catalogue c;
    // The cartable's own tables, its request sheets' among them: it reads them when it opens.
    cartable::declare_cartable_area_tables(c);
    test_support::declare_contract_table(c);
    base_data::declare_base_data_tables(c);
    viewers::requests::register_request_viewers(c);
    // The store's action log as the store area declares it.
    c.add(schema::table(QStringLiteral("stock_carbar_control"))
              .col(QStringLiteral("datetime"), varchar(30))
              .col(QStringLiteral("serial"), int_())
              .col(QStringLiteral("name"), varchar(50))
              .col(QStringLiteral("amal"), varchar(20))
              .col(QStringLiteral("attach"), varchar(500))
              .col(QStringLiteral("company"), tinyint()));
    schema::ensure_schema(db(), c);
    // These numbers are reached through startup rather than held by the fixture, so they are
    // cleared to keep one test's request from being shown in the next.
    startup::to_show().stock_request_to_show = 0;
    startup::to_show().kharid_request_to_show = 0;
    // Answers yes/no dialogs by pressing their own buttons. The agree flag is read when a dialog
    // appears, so a test can change it midway; other forms are left alone here.
    answer = [this](QWidget* form) {
        if (auto* q = dynamic_cast<startup::msg_yesno*>(form))
            (agree ? q->m_ok : q->m_cancel)->click();
    };
}

void request_test::TearDown() { viewer_test::TearDown(); }

void request_test::request(bool goods, qint64 serial, const std::vector<line>& lines, int company) {
    // The kind picks the head table, and the line table is the same name with "_radif" added, so
    // goods lines go to stock_request_radif. Only these fixed names are joined into the SQL; the
    // values are bound.
    const QString head = goods ? QStringLiteral("stock_request") : QStringLiteral("kharid_request");
    db().exec(QStringLiteral("INSERT INTO ") + head +
                  QStringLiteral(" (serial, date, name_person, vahead, attach, tayid, company) "
                                 "VALUES (?, '1403/01/20', ' رضا ', 'توليد', ' براي خط دو ', 0, ?)"),
              {serial, company});
    // The lines carry the head's serial and company, and quantity_ok is stored as given, so a line
    // can start with an approved quantity although the head's tayid is 0.
    for (const line& l : lines)
        db().exec(QStringLiteral("INSERT INTO ") + head +
                      QStringLiteral("_radif (serial, radif, part, quantity, quantity_ok, center, projeh, gharar, "
                                     "description, dish, dish_serial, company) "
                                     "VALUES (?, ?, ?, ?, ?, 'C1', 'P1', 'G1', ' شرح ', ?, ?, ?)"),
                  {serial, l.radif, l.part, l.quantity, l.quantity_ok, l.dish, l.dish_serial, company});
}

void request_test::referral_row(int kind, qint64 serial, qint64 inbox, const QString& sent, const QString& from,
                                const QString& to, const QString& pasokh, int ok) {
    // The time and person of the answer are filled only when pasokh is not empty: the time repeats
    // the sending time and the person is the receiver. An unanswered referral keeps both empty.
    db().exec(QStringLiteral("INSERT INTO dabir_auto_arja (") + db::identifier(QStringLiteral("no")) +
                  QStringLiteral(", company, daftar_num, inbox, faras, mahal, zaman_arja, pasokh, zaman_pasokh, "
                                 "person_pasokh, ok) VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {kind, serial, inbox, from, to, sent, pasokh, pasokh.isEmpty() ? QString() : sent, pasokh.isEmpty() ? QString() : to, ok});
}

void request_test::pending_item(int kind, qint64 serial, qint64 inbox, const QString& from) {
    // The referral and the inbox row below share the inbox number, the sender, the receiver B and
    // the sending time, two spaces included. Change them together.
    referral_row(kind, serial, inbox, QStringLiteral("1403/01/21  09:00:00"), from, QStringLiteral("B"));
    // The kind is stored as text here, whereas the referral row takes it as a number.
    db().exec(QStringLiteral("INSERT INTO dabir_inbox (serial, sanad, radif, date, girandeh, faras, company, ") +
                  db::identifier(QStringLiteral("no")) +
                  QStringLiteral(", pasokh, mozoh, olaviat, zaman_arja, aghdam) "
                                 "VALUES (?, ?, 1, '1403/01/21', 'B', ?, 1, ?, '', 'درخواست', 'عادي', "
                                 "'1403/01/21  09:00:00', 'جهت تاييد')"),
              {inbox, serial, from, QString::number(kind)});
}

void request_test::open_cartable() {
    qobject_cast<QAbstractButton*>(window->toolbar_control(QStringLiteral("SOUND")))->click();
    auto* w = startup::loaded_form_as<cartable::payam>(QStringLiteral("payam"));
    // Looks the window up after the click, so a cartable that did not open is reported here and
    // not as a missing row later.
    ASSERT_NE(w, nullptr);
}

void request_test::run_pending_row(int row) {
    auto* w = startup::loaded_form_as<cartable::payam>(QStringLiteral("payam"));
    ASSERT_NE(w, nullptr);
    ui::item_grid* grid = w->SSDBGrid10;
    ASSERT_GT(grid->data_row_count(), row);
    // The button's rectangle is in viewport coordinates, so the cell is scrolled into view before
    // it is measured and clicked.
    grid->scrollTo(grid->view_index(row, cartable::pending_run));
    const QRect r = grid->button_rect(row, cartable::pending_run);
    // An empty rectangle would send the click to a meaningless point, and the test would fail
    // later for no visible reason.
    ASSERT_FALSE(r.isEmpty());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
}

viewers::requests::request_viewer* request_test::viewer(bool goods) {
    return startup::loaded_form_as<viewers::requests::request_viewer>(goods ? QStringLiteral("stock_request_view")
                                                                            : QStringLiteral("kharid_request_view"));
}

bool request_test::viewer_open(bool goods) {
    // A form closed with deferred deletion exists until that event is handled, and no event loop
    // is running between test steps. Handling it here keeps a closed viewer from still being
    // found.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return viewer(goods) != nullptr;
}

int request_test::written_rows() {
    // Meaningful only as a comparison with an earlier call: a pending item already counts one, and
    // an answered inbox row counts twice, once as a row and once for its pasokh.
    return count(QStringLiteral("SELECT count(*) FROM dabir_inbox")) +
           count(QStringLiteral("SELECT count(*) FROM dabir_carbar_control")) +
           count(QStringLiteral("SELECT count(*) FROM stock_carbar_control")) +
           count(QStringLiteral("SELECT count(*) FROM kharid_carbar_control")) +
           count(QStringLiteral("SELECT count(*) FROM stock_sanad_save")) +
           count(QStringLiteral("SELECT count(*) FROM dabir_auto_arja WHERE pasokh <> ''")) +
           count(QStringLiteral("SELECT count(*) FROM dabir_inbox WHERE pasokh <> ''")) +
           count(QStringLiteral("SELECT count(*) FROM stock_request WHERE tayid = 1")) +
           count(QStringLiteral("SELECT count(*) FROM kharid_request WHERE tayid = 1")) +
           count(QStringLiteral("SELECT count(*) FROM stock_request_radif WHERE quantity_ok <> 0")) +
           count(QStringLiteral("SELECT count(*) FROM kharid_request_radif WHERE quantity_ok <> 0"));
}
