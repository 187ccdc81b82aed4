/*
 * Builds the common ground for the viewer tests: a main window, a database with the cartable and
 * viewer tables, a logged-in user B and no document number waiting to be shown. The helpers write
 * documents, pages and referrals straight into the tables, and cartable_on then publishes a
 * referral as the current item, so refer has to run before it. The remaining helpers count rows
 * and work the widgets as a user would.
 */
#include "viewer_fixture.h"

#include "automation/cartable/core/cartable_tables.h"
#include "automation/cartable/core/current_item.h"
#include "automation/cartable/core/item_kinds.h"
#include "automation/cartable/core/item_registry.h"
#include "platform/db/connection.h"
#include "platform/ui/grid/item_grid.h"
#include "schema/catalogue.h"
#include "schema/ensure_schema.h"
#include "startup/login_state.h"
#include "support/name_tables.h"
#include "viewers/purchase/purchase_viewers_area.h"
#include "viewers/sales/sales_viewers_area.h"
#include "viewers/cash/cash_viewers_area.h"
#include "viewers/accounting/accounting_viewers_area.h"
#include "viewers/stock/stock_viewers_area.h"

#include <QApplication>
#include <QBuffer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QImage>

using namespace db::types;

void viewer_test::SetUp() {
    main_window_test::SetUp();
    open_window();
    // All declarations are gathered in one catalogue first, because ensure_schema creates what the
    // catalogue holds at the time of the call.
    schema::catalogue c;
    cartable::declare_cartable_tables(c);
    viewers::stock::register_stock_viewers(c);
    viewers::purchase::register_purchase_viewers(c);
    viewers::sales::register_sales_viewers(c);
    viewers::cash::register_cash_viewers(c);
    viewers::accounting::register_accounting_viewers(c);
    test_support::declare_name_tables(c);
    // A received cheque's transferee; in the program the partners' code change declares it.
    c.add(schema::table(QStringLiteral("nagad_sanad")).col(QStringLiteral("person_trans"), varchar(10), QString()));
    schema::ensure_schema(db(), c);
    auto& s = startup::login_state_mut();
    // The name B matches the recipient that refer writes, which makes its referrals this user's
    // own.
    s.user_serial = 2;
    s.active_user_name = QStringLiteral("B");
    s.login_date = QStringLiteral("1403/02/01");
    // Grid layouts are written below the test's home folder and read back from there.
    s.layout_report_folder = home.path();
    s.right_amkan_royat = true;
    // These numbers are shared state that a form reads when it opens, so one left by an earlier
    // test could bring up the wrong document.
    startup::to_show().resid_to_show = 0;
    startup::to_show().haval_to_show = 0;
    startup::to_show().kharid_sanad_to_show = 0;
    startup::to_show().sale_sanad_to_show = 0;
    startup::to_show().hasab_sanad_to_show = 0;
    startup::to_show().res_nagad_to_show = 0;
    startup::to_show().res_check_to_show = 0;
}

void viewer_test::TearDown() {
    // The forms go first, while the cartable and everything the base class set up are still there.
    unload_all_forms();
    cartable::current().closed();
    main_window_test::TearDown();
}

int viewer_test::count(const QString& sql, const QVariantList& params) { return db().scalar(sql, params).toInt(); }

// The kind goes into no_sanad; the tests use 1 for a receipt and 2 for an issue. The same number
// may exist under both kinds.
void viewer_test::store_document(int kind, qint64 serial, const QStringList& quantities, int company,
                                 const QString& in_out) {
    db().exec(QStringLiteral("INSERT INTO stock_book (serial, no_sanad, company, date, person, stock, in_out, attach) "
                             "VALUES (?, ?, ?, '1403/01/05', 'P1', 'S1', ?, ' شرح ')"),
              {serial, kind, company, in_out});
    // Lines are numbered from 1 and their parts are L1, L2 and so on. Each quantity is stored as
    // both incoming and outgoing, so one helper serves receipts and issues. An empty list gives a
    // document without lines.
    for (int i = 0; i < quantities.size(); ++i)
        db().exec(QStringLiteral("INSERT INTO stock_book_radif (serial, no_sanad, company, radif, part, center, "
                                 "i_quantity, o_quantity) VALUES (?, ?, ?, ?, ?, '', ?, ?)"),
                  {serial, kind, company, i + 1, QStringLiteral("L") + QString::number(i + 1), quantities[i],
                   quantities[i]});
}

// The line number goes into radif_sanad and the entry's own place into radif. The incoming serial
// is made from the entry, such as i2 for entry 2.
void viewer_test::serial_entry(int kind, qint64 serial, const QString& part, int line, int entry,
                               const QString& serial_out) {
    db().exec(QStringLiteral("INSERT INTO stock_book_serial (company, no_sanad, serial, part, radif_sanad, radif, "
                             "serial_in, serial_out) VALUES (1, ?, ?, ?, ?, ?, ?, ?)"),
              {kind, serial, part, line, entry, QStringLiteral("i") + QString::number(entry), serial_out});
}

void viewer_test::page(int picture_kind, qint64 document, int radif, const QByteArray& bytes, int company) {
    db().exec(QStringLiteral("INSERT INTO pictures (company, no_sanad, sanad, radif, picture) VALUES (?, ?, ?, ?, ?)"),
              {company, picture_kind, document, radif, bytes});
}

// A referral takes two rows, joined by the inbox number: the referral record, which holds the kind
// as a number, and the inbox row, which holds it as text. The answer starts empty in the inbox.
void viewer_test::refer(int kind, qint64 document, qint64 inbox, const QString& from) {
    db().exec(QStringLiteral("INSERT INTO dabir_auto_arja (") + db::identifier(QStringLiteral("no")) +
                  QStringLiteral(", company, daftar_num, inbox, faras, mahal, zaman_arja) "
                                 "VALUES (?, 1, ?, ?, ?, 'B', '1403/01/06  10:00:00')"),
              {kind, document, inbox, from});
    db().exec(QStringLiteral("INSERT INTO dabir_inbox (serial, sanad, company, ") + db::identifier(QStringLiteral("no")) +
                  QStringLiteral(", girandeh, faras, mozoh, pasokh) VALUES (?, ?, 1, ?, 'B', ?, 'موضوع', '')"),
              {inbox, document, QString::number(kind), from});
}

void viewer_test::cartable_on(int tab, qint64 inbox) {
    const db::row_set r = db().query(QStringLiteral("SELECT serial, sanad, mozoh, faras, ") +
                                         db::identifier(QStringLiteral("no")) +
                                         QStringLiteral(", pasokh FROM dabir_inbox WHERE company = 1 AND serial = ?"),
                                     {inbox});
    // The cartable is opened before anything is published to it.
    cartable::current().opened({});
    // An unknown inbox number leaves the cartable open on the tab without a current item, which is
    // a different state from a closed one.
    if (r.record_count() == 0) {
        cartable::current().publish(static_cast<cartable::cartable_tab>(tab), std::nullopt);
        return;
    }
    // The positions follow the column order of the SELECT above, so the two have to change
    // together.
    const QVariantList& v = r.rows().front();
    cartable::current_item item;
    item.serial = v.value(0).toLongLong();
    item.sanad = v.value(1).toLongLong();
    item.mozoh = v.value(2).toString();
    item.faras = v.value(3).toString();
    // The kind is text in the inbox; it is trimmed here and turned into a number on the next line
    // to find its name.
    item.no = v.value(4).toString().trimmed();
    item.kind_name = cartable::kind_name(item.no.toInt(), cartable::shown_in::received);
    item.pasokh = v.value(5).toString();
    cartable::current().publish(static_cast<cartable::cartable_tab>(tab), item);
}

// Adds up the traces an answer can leave. A referral alone already adds 1 through its inbox row,
// and an inbox row with an answer counts twice, so the sum is of use when compared before and
// after an action.
int viewer_test::answer_rows() {
    return count(QStringLiteral("SELECT count(*) FROM dabir_inbox")) +
           count(QStringLiteral("SELECT count(*) FROM dabir_carbar_control WHERE amal = ?"), {QStringLiteral("پاسخ")}) +
           count(QStringLiteral("SELECT count(*) FROM dabir_auto_arja WHERE pasokh <> ''")) +
           count(QStringLiteral("SELECT count(*) FROM dabir_inbox WHERE pasokh <> ''"));
}

void viewer_test::activate(QWidget* viewer) {
    QApplication::setActiveWindow(window.get());
    // A viewer outside an MDI sub window gets no more than the activation of the main window.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(viewer->parentWidget()))
        sub->mdiArea()->setActiveSubWindow(sub);
    // Activation reaches the widgets through events, so they are delivered before the caller goes
    // on.
    QCoreApplication::processEvents();
}

int viewer_test::column(ui::item_grid* g, const char* field) { return g->column_of(QString::fromLatin1(field)); }

QString viewer_test::cell(ui::item_grid* g, int row, const char* field) { return g->cell(row, column(g, field)); }

void viewer_test::click_tab(QTabWidget* tabs, int index) {
    QTabBar* bar = tabs->tabBar();
    // tabRect gives coordinates of the tab bar, so the click is sent to the bar and not to the tab
    // widget.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

// The picture is 4 pixels high and as wide as asked, so a test can recognise a page by its width
// after it has been stored and loaded.
QByteArray png_bytes(Qt::GlobalColor colour, int width) {
    QImage image(width, 4, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer writes into bytes and has to be open before the image is saved to it.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}
