#pragma once

#include "viewer_fixture.h"

#include "automation/cartable/core/current_item.h"
#include "automation/cartable/core/open_item.h"
#include "startup/forms/dialogs.h"
#include "startup/forms/show_form.h"
#include "viewers/cash/cash_viewer.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QStyle>
#include <QStyleOptionButton>
#include <QEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

// The cash viewers as the user meets them: a referral of a cash document
// pending in B's cartable (inbox row 41, from A), opened by the cartable's
// "رويت فايل" into the main window's area, or a document opened by number
// as the cartable's document buttons do; the reply's question agreed to.
class cash_view_test : public viewer_test {
protected:
    void SetUp() override {
        viewer_test::SetUp();
        db().exec(QStringLiteral("INSERT INTO file_person (serial, family, name, no_person, company) "
                                 "VALUES ('P1', 'رضايي', 'علي', 1, 1)"));
        answer = [](QWidget* form) {
            if (auto* q = dynamic_cast<startup::msg_yesno*>(form))
                q->m_ok->click();
        };
    }
    template <class View>
    View* open_from_cartable(const QString& form) {
        cartable_on(0, 41);
        cartable::current_item item = *cartable::current().item();
        cartable::open_cartable_item(db(), cartable::cartable_tab::received, item, {});
        return startup::loaded_form_as<View>(form);
    }
    template <class View>
    View* open_number(const QString& form, double startup::records_to_show::*entry, qint64 number) {
        startup::to_show().*entry = double(number);
        startup::show_form(form);
        return startup::loaded_form_as<View>(form);
    }
    bool is_open(const QString& form) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return startup::loaded_form(form) != nullptr;
    }
    // The user answers the referral on the last page: approves or rejects
    // and saves. The sender's notice is inbox row 42.
    void answer_referral(viewers::cash::cash_viewer* v, bool approve) {
        activate(v);
        click_tab(v->SSTab2, v->SSTab2->count() - 1);
        QTest::mouseClick(approve ? v->reply.ok : v->reply.not_ok, Qt::LeftButton);
        QTest::mouseClick(v->reply.m_save, Qt::LeftButton);
    }
    QString sent_notice() {
        return db().scalar(QStringLiteral("SELECT aghdam FROM dabir_inbox WHERE serial = 42")).toString();
    }
    // The user clicks the box of a check box.
    static void click_check(QCheckBox* box) {
        QStyleOptionButton option;
        option.initFrom(box);
        const QRect mark = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
        QTest::mouseClick(box, Qt::LeftButton, {}, mark.center());
    }
    // The same click as the screen delivers it: to the window, which hands it
    // to the widget under the mouse (a mark the mouse goes through never
    // hears of it).
    static void click_on_screen(QCheckBox* box) {
        QStyleOptionButton option;
        option.initFrom(box);
        const QRect mark = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
        QWidget* top = box->window();
        QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, box->mapTo(top, mark.center()));
    }
    // The texts of the rows of an action log, in the order written.
    QStringList log_rows(const char* table, const QString& amal) {
        QStringList out;
        const db::row_set r = db().query(QStringLiteral("SELECT attach FROM ") + QString::fromLatin1(table) +
                                             QStringLiteral(" WHERE amal = ?"),
                                         {amal});
        for (const QVariantList& row : r.rows())
            out << row.value(0).toString();
        return out;
    }
};
