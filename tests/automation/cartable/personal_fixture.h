#pragma once

#include "automation/attachments/stored_attachments.h"
#include "automation/cartable/cartable_area.h"
#include "automation/cartable/core/item_registry.h"
#include "automation/cartable/payam.h"
#include "main_window/main_window_fixture.h"
#include "platform/ui/data_combo.h"
#include "platform/ui/grid/item_grid.h"
#include "request_fixture.h"
#include "schema/ensure_schema.h"
#include "startup/forms/dialogs.h"
#include "startup/forms/file_dialogs.h"
#include "startup/forms/show_form.h"
#include "startup/login_state.h"
#include "support/grid_typing.h"

#include <QAbstractButton>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace cartable_test {

// A logged-in main window whose user B of company 1 is an automation member,
// with the users C and D beside him; the cartable and the send-message
// window open through the toolbar. Questions are answered by `yes`; the
// file and folder dialogs hand back `chosen_file` and `chosen_folder`.
class personal_window : public main_window_test {
protected:
    void SetUp() override {
        main_window_test::SetUp();
        if (!startup::is_registered(QStringLiteral("payam")))
            cartable::register_cartable_forms();
        cartable::register_standard_kinds();
        open_window();
        // In front, as the user works in it: the focus moves as it does then.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        schema::catalogue c;
        cartable::declare_cartable_area_tables(c);
        declare_request_tables(c);
        automation::attachments::declare_attachment_tables(c);
        schema::ensure_schema(db::shared(), c);
        auto& s = startup::login_state_mut();
        s.active_user_name = QStringLiteral("B");
        s.user_serial = 12;
        s.login_date = QStringLiteral("1403/05/20");
        add_member(db(), QStringLiteral("B"));
        for (const char* u : {"B", "C", "D"})
            db().exec(QStringLiteral("INSERT INTO carbar (serial, company, name, pass_word, radif, computer_name, active) "
                                     "VALUES (?, 1, ?, '1', 1, ?, 0)"),
                      {20 + u[0], QString::fromLatin1(u), QStringLiteral("pc-") + QString::fromLatin1(u)});
        answer = [this](QWidget* form) {
            if (auto* q = dynamic_cast<startup::msg_yesno*>(form)) {
                questions << q->label->text().replace(QLatin1Char('\n'), QLatin1Char('\r'));
                (yes ? q->m_ok : q->m_cancel)->click();
            }
        };
        old_file_hook_ = startup::set_file_dialog_hook([this](const startup::file_dialog_request& r) {
            file_requests.push_back(r);
            return chosen_file;
        });
        old_folder_hook_ = startup::set_folder_dialog_hook(
            [this](QWidget*, const QString&, const QString& title) {
                folder_titles << title;
                return chosen_folder;
            });
    }
    void TearDown() override {
        startup::set_file_dialog_hook(old_file_hook_);
        startup::set_folder_dialog_hook(old_folder_hook_);
        unload_all_forms();
        cartable::register_standard_kinds();
        main_window_test::TearDown();
    }

    db::connection& db() { return db::shared(); }
    qint64 count(const QString& sql, const QVariantList& values = {}) {
        return db().scalar(sql, values).toLongLong();
    }
    QString text(const QString& sql, const QVariantList& values = {}) { return db().scalar(sql, values).toString(); }

    void click(QWidget* button) { QTest::mouseClick(button, Qt::LeftButton); }
    void click_toolbar(const char* name) {
        auto* b = qobject_cast<QAbstractButton*>(window->toolbar_control(QString::fromLatin1(name)));
        ASSERT_NE(b, nullptr) << name;
        b->click();
    }
    // The cartable opened by its toolbar button, on tab `tab`.
    cartable::payam* open_cartable(int tab) {
        click_toolbar("SOUND");
        auto* w = startup::loaded_form_as<cartable::payam>(QStringLiteral("payam"));
        if (w) {
            w->SSTab1->tabBar()->setFocus();
            QTest::mouseClick(w->SSTab1->tabBar(), Qt::LeftButton, {},
                              w->SSTab1->tabBar()->tabRect(tab).center());
        }
        return w;
    }
    // A cell button pressed by the mouse.
    static void press_cell_button(ui::item_grid* grid, int row, int column) {
        grid->scrollTo(grid->view_index(row, column));
        const QRect r = grid->button_rect(row, column);
        ASSERT_FALSE(r.isEmpty()) << row << "," << column;
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
    }
    static QString write_file(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
    // The texts of the notice boxes shown, and of the short notices.
    QStringList notices() const { return shown_as(QStringLiteral("msg_box|")); }
    // The short notice's box opens its text with a line break of its own.
    QStringList short_notices() const {
        QStringList out = shown_as(QStringLiteral("wait|"));
        for (QString& t : out)
            if (t.startsWith(QLatin1Char('\r')))
                t.remove(0, 1);
        return out;
    }
    QStringList shown_as(const QString& head) const {
        QStringList out;
        for (const QString& s : shown)
            if (s.startsWith(head))
                out << s.mid(head.size());
        return out;
    }

    bool yes = true;
    QStringList questions;
    QString chosen_file;
    QString chosen_folder;
    std::vector<startup::file_dialog_request> file_requests;
    QStringList folder_titles;

private:
    startup::file_dialog_hook old_file_hook_;
    startup::folder_dialog_hook old_folder_hook_;
};

}  // namespace cartable_test
