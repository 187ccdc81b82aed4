#pragma once

#include "../main_window/main_window_fixture.h"

#include <QString>

class QTabWidget;
namespace ui {
class item_grid;
}

// A logged-in main window, shown, on a database with the cartable's, the store,
// purchase, cash and accounting viewers' and the names' tables, the viewers registered, user B (serial 2)
// logged in to company 1 on 1403/02/01, and helpers that write a store
// document, its serial entries, pages and a referral of it.
class viewer_test : public main_window_test {
protected:
    void SetUp() override;
    void TearDown() override;

    db::connection& db() { return db::shared(); }
    int count(const QString& sql, const QVariantList& params = {});
    // A store document of `kind` (1 receipt, 2 issue) with lines of these
    // quantities, in `radif` 1, 2, ... and parts L1, L2, ...
    void store_document(int kind, qint64 serial, const QStringList& quantities, int company = 1,
                        const QString& in_out = QStringLiteral("خريدهاي داخلي"));
    void serial_entry(int kind, qint64 serial, const QString& part, int line, int entry, const QString& serial_out);
    void page(int picture_kind, qint64 document, int radif, const QByteArray& bytes, int company = 1);
    // A pending referral of the document from `from` to B: its referral row
    // (kind `kind`) and B's inbox row `inbox`.
    void refer(int kind, qint64 document, qint64 inbox, const QString& from = QStringLiteral("A"));
    // The cartable open on `tab` with B's inbox row `inbox` current.
    void cartable_on(int tab, qint64 inbox);
    // The rows an answer writes or marks: inbox rows, answered log rows,
    // answered referrals and answered inbox rows together.
    int answer_rows();
    // The user makes the viewer's child window the active one.
    void activate(QWidget* viewer);
    // The user clicks the tab of `tabs` numbered `index`.
    static void click_tab(QTabWidget* tabs, int index);
    // A grid's column, and a cell's text, by the column's field name.
    static int column(ui::item_grid* g, const char* field);
    static QString cell(ui::item_grid* g, int row, const char* field);
};

// A page image of one colour, as PNG bytes.
QByteArray png_bytes(Qt::GlobalColor colour, int width = 8);
