/*
 * Gives each test of the legal person's card its own year tables and a login to company 1, then
 * hands out helpers that insert persons, open the card and drive it. The login state, the
 * requested person, the cached lists and the installation folder live outside the fixture, so they
 * are set before a test and cleared after it. Whatever the card tells or asks the user lands in
 * `said`, where tests read it back.
 */
#pragma once

#include "support/main_area.h"
#include "base_data/list_tables.h"
#include "main_window/lookup_lists.h"
#include "partners/partners_area.h"
#include "partners/legal/legal_card.h"
#include "platform/imaging/image_view.h"
#include "platform/text/persian_date.h"
#include "platform/ui/data_combo.h"
#include "platform/ui/date_box.h"
#include "platform/ui/grid/item_grid.h"
#include "schema/ensure_schema.h"
#include "startup/forms/show_form.h"
#include "startup/installation.h"
#include "startup/login/login_tables.h"
#include "startup/login_state.h"
#include "startup/startup_tables.h"
#include "support/recorded_prompts.h"
#include "support/test_db.h"
#include "support/year_tables.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QFocusEvent>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <memory>

namespace partners_testing {

using namespace partners;

inline const QString cr2 = QStringLiteral("\r\r");

// A year database with the card's tables, logged in to company 1 with both
// partner rights.
class partners_person_card : public test_support::db_test {
protected:
    void SetUp() override {
        db_test::SetUp();
        schema::catalogue c;
        test_support::declare_year_tables(c, main_window::declare_main_window_tables, register_partners_area);
        schema::ensure_schema(conn(), c);
        startup::reset_login_state();
        startup::to_show().person_to_show.clear();
        main_window::forget_cached_lists();
        // Filled in after the reset above, which would otherwise undo it. Tests that need fewer
        // rights lower them here once the card is open.
        auto& s = startup::login_state_mut();
        s.active_company = 1;
        s.right_file_updateable = true;
        s.right_file_deleteable = true;
        startup::installation_folder() = folder();
    }
    void TearDown() override {
        startup::reset_login_state();
        startup::to_show().person_to_show.clear();
        main_window::forget_cached_lists();
        startup::installation_folder().clear();
        db_test::TearDown();
    }

    // `no_person` is 2 for a legal person and 1 for a natural one. The code is bound as text,
    // which keeps its leading zeros.
    void add_person(const QString& code, int no_person = 2, const QString& family = QStringLiteral("شركت")) {
        conn().exec(QStringLiteral("INSERT INTO file_person (serial, no_person, company, family, active) "
                                   "VALUES (?, ?, 1, ?, 1)"),
                    {code, no_person, family});
    }
    std::unique_ptr<FILE_unreal> open() { return std::make_unique<FILE_unreal>(&conn(), said.prompts()); }
    qint64 count(const QString& sql, const QVariantList& values = {}) { return conn().scalar(sql, values).toLongLong(); }
    // The card opened, or made the active window again.
    static void activate(QWidget* w) { test_support::activate_again(w); }
    // The tests fill this by position, so the order of the members must match the list in
    // buttons().
    struct enabled {
        bool first, previous, next, last, append, update, cancel, remove;
        bool operator==(const enabled&) const = default;
    };
    static enabled buttons(const person_card& f) {
        return {f.m_first->isEnabled(),  f.m_pre->isEnabled(),    f.m_next->isEnabled(),   f.m_last->isEnabled(),
                f.m_append->isEnabled(), f.m_update->isEnabled(), f.m_cancel->isEnabled(), f.m_delete->isEnabled()};
    }
    // The focus leaves `box`; a refusal gives it back once its notice has
    // closed.
    static void leave(QWidget* box) {
        // sendEvent delivers at once; the short wait runs the event loop for work the box has
        // queued in reply.
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(box, &out);
        QTest::qWait(1);
    }
    // setText does not emit editingFinished, so it is emitted by hand. The ASSERT leaves this
    // helper alone: the calling test runs on after a failure here.
    void type_code(person_card& f, const QString& code) {
        QTest::mouseDClick(f.mserial->lineEdit(), Qt::LeftButton);
        ASSERT_FALSE(f.find_serial->isHidden());
        f.find_serial->setText(code);
        Q_EMIT f.find_serial->editingFinished();
    }

    test_support::recorded_prompts said;
};

}  // namespace partners_testing
