#pragma once

#include "support/name_tables.h"
#include "automation/cartable/cartable_area.h"
#include "automation/cartable/core/item_registry.h"
#include "automation/cartable/payam.h"
#include "automation/cartable/payam_logic.h"
#include "automation/item_views/item_view.h"
#include "automation/item_views/item_views_area.h"
#include "base_data/list_tables.h"
#include "main_window/main_window_fixture.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/ui/grid/item_grid.h"
#include "schema/catalogue.h"
#include "schema/ensure_schema.h"
#include "schema/listing_tables.h"
#include "startup/forms/dialogs.h"
#include "startup/forms/show_form.h"
#include "startup/login_state.h"
#include "tools/dialogs/dialogs_area.h"
#include "tools/dialogs/voice_recorder.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QImage>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace item_views_test {

using automation::item_views::item_view;

inline const QString the_login_date = QStringLiteral("1403/05/20");

// A page image of one colour and width, as PNG bytes.
inline QByteArray png(Qt::GlobalColor colour, int width = 8) {
    QImage image(width, 4, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Clicks the button of a grid cell as the user does.
inline void click_cell_button(ui::item_grid* grid, int row, int column) {
    grid->scrollTo(grid->view_index(row, column));
    const QRect r = grid->button_rect(row, column);
    ASSERT_FALSE(r.isEmpty());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
}

// A logged-in main window whose user is B (serial 12), the cartable's and
// the item views' tables, and the cartable opened from the toolbar. An item
// view the cartable shows is handed to `in_view` while it is open;
// questions are answered yes.
class item_view_window : public main_window_test {
protected:
    void SetUp() override {
        main_window_test::SetUp();
        if (!startup::is_registered(QStringLiteral("payam")))
            cartable::register_cartable_forms();
        if (!startup::is_registered(QStringLiteral("wav")))
            tools::register_dialog_forms();
        cartable::register_standard_kinds();
        // No sound device of the machine: the recorder opens without one.
        old_sound_ = tools::sound_device_maker();
        tools::sound_device_maker() = [] { return std::unique_ptr<tools::sound_device>(); };
        open_window();
        using namespace db::types;
        schema::catalogue c;
        // The cartable's own tables, its request sheets' among them: it reads them when it opens.
        cartable::declare_cartable_area_tables(c);
        test_support::declare_contract_table(c);
        automation::item_views::register_item_views(c);
        // The register's columns the listings and the centres' area declare.
        schema::declare_listing_tables(c);
        base_data::declare_base_data_tables(c);
        c.add(schema::table(QStringLiteral("dabir_sanad")).col(QStringLiteral("center"), varchar(5), QString()));
        test_support::declare_project_centre_name_tables(c);
        schema::ensure_schema(db(), c);
        auto& s = startup::login_state_mut();
        s.active_user_name = QStringLiteral("B");
        s.user_serial = 12;
        s.login_date = the_login_date;
        s.layout_report_folder = home.path();
        answer = [this](QWidget* form) {
            if (auto* q = dynamic_cast<startup::msg_yesno*>(form))
                q->m_ok->click();
            if (auto* v = dynamic_cast<item_view*>(form)) {
                ++views_shown;
                if (in_view)
                    in_view(*v);
            }
            if (on_form)
                on_form(form);
        };
    }
    void TearDown() override {
        unload_all_forms();
        cartable::register_standard_kinds();
        tools::sound_device_maker() = old_sound_;
        main_window_test::TearDown();
    }

    db::connection& db() { return db::shared(); }
    qint64 count(const QString& sql, const QVariantList& p = {}) { return db().scalar(sql, p).toLongLong(); }
    QString text(const QString& sql, const QVariantList& p = {}) { return db().scalar(sql, p).toString(); }

    // B's inbox row of an item referred by `faras`.
    void inbox(qint64 serial, int kind, qint64 sanad, const QString& faras = QStringLiteral("X"),
               const QString& status = {}, const QString& pasokh = {}, int radif = 0) {
        db().exec(QStringLiteral("INSERT INTO dabir_inbox (serial, sanad, radif, date, girandeh, faras, company, ") +
                      db::identifier(QStringLiteral("no")) +
                      QStringLiteral(", pasokh, mozoh, olaviat, status, zaman_arja, aghdam) "
                                     "VALUES (?, ?, ?, ?, 'B', ?, 1, ?, ?, 'موضوع', 'عادي', ?, ?, 'ارسال جهت اطلاع')"),
                  {serial, sanad, radif, the_login_date, faras, QString::number(kind), pasokh, status,
                   the_login_date + QStringLiteral("  10:00:00")});
    }
    // A referral row of an item (`kind` -1: a letter table without kinds).
    void referral(const QString& table, qint64 item, int radif, const QString& mahal, int kind = -1,
                  const QString& pasokh = {}, qint64 inbox_serial = 0) {
        const bool kinded = kind >= 0;
        db().exec(QStringLiteral("INSERT INTO ") + table +
                      QStringLiteral(" (daftar_num, radif, mahal, company, faras, inbox, pasokh, zaman_arja, "
                                     "arja_date, olaviat, aghdam") +
                      (kinded ? QStringLiteral(", ") + db::identifier(QStringLiteral("no")) : QString()) +
                      QStringLiteral(") VALUES (?, ?, ?, 1, 'X', ?, ?, '1403/05/20  10:00:00', '1403/05/20', "
                                     "'عادي', ' ارسال جهت اطلاع '") +
                      (kinded ? QStringLiteral(", ?") : QString()) + QStringLiteral(")"),
                  kinded ? QVariantList{item, radif, mahal, inbox_serial, pasokh, kind}
                         : QVariantList{item, radif, mahal, inbox_serial, pasokh});
    }
    void note(const QString& table, int kind, qint64 sanad, int no, int radif, const QByteArray& bytes) {
        db().exec(QStringLiteral("INSERT INTO ") + table +
                      QStringLiteral(" (company, no_sanad, sanad, ") + db::identifier(QStringLiteral("no")) +
                      QStringLiteral(", radif, data) VALUES (1, ?, ?, ?, ?, ?)"),
                  {kind, sanad, no, radif, bytes});
    }
    void page(int kind, qint64 sanad, int radif, const QByteArray& bytes) {
        db().exec(QStringLiteral("INSERT INTO pictures (company, no_sanad, sanad, radif, picture) VALUES (1, ?, ?, ?, ?)"),
                  {kind, sanad, radif, bytes});
    }
    void file(int kind, qint64 sanad, int radif, const QString& path, const QString& attach,
              const QByteArray& bytes = QByteArrayLiteral("x")) {
        db().exec(QStringLiteral("INSERT INTO data_public (company, no_sanad, sanad, radif, path, attach, data) "
                                 "VALUES (1, ?, ?, ?, ?, ?, ?)"),
                  {kind, sanad, radif, path, attach, bytes});
    }

    // The toolbar's cartable button, pressed.
    cartable::payam* open_cartable() {
        qobject_cast<QAbstractButton*>(window->toolbar_control(QStringLiteral("SOUND")))->click();
        return startup::loaded_form_as<cartable::payam>(QStringLiteral("payam"));
    }
    // A click on the "رويت فايل" cell of a row of the pending list.
    static void press_run(ui::item_grid* grid, int row) {
        grid->scrollTo(grid->view_index(row, cartable::pending_run));
        const QRect r = grid->button_rect(row, cartable::pending_run);
        ASSERT_FALSE(r.isEmpty());
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
    }
    // Opens row `row` of the pending list through the cartable.
    void open_pending(int row = 0) {
        cartable::payam* w = open_cartable();
        ASSERT_NE(w, nullptr);
        press_run(w->SSDBGrid10, row);
    }
    // Opens row `row` of the answered list through its document button.
    void open_answered(int row = 0) {
        cartable::payam* w = open_cartable();
        ASSERT_NE(w, nullptr);
        w->SSTab1->setCurrentIndex(1);
        QTest::mouseClick(w->m_calc1, Qt::LeftButton);
        ASSERT_GT(w->SSDBGrid5->data_row_count(), row);
        w->SSDBGrid5->setCurrentIndex(w->SSDBGrid5->model()->index(row, 0));
        QTest::mouseClick(w->msanad, Qt::LeftButton);
    }
    // The short notices and messages shown, by their text.
    bool notice_shown(const QString& text) const {
        for (const QString& s : shown)
            if (s.endsWith(text))
                return true;
        return false;
    }

    std::function<void(item_view&)> in_view;
    std::function<void(QWidget*)> on_form;
    int views_shown = 0;

private:
    tools::sound_device_factory old_sound_;
};

}  // namespace item_views_test
