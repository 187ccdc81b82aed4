/*
 * Checks the link buttons of the viewers: the tips they show, the order in which the steps of a
 * link refuse, and what a press changes. The tip tests open real viewers through show_form and
 * send them a tooltip event. The rule tests write rows into sale_book and build link_rule values
 * by hand; follow_link is asked for the outcome alone, press_link for its effects on the notices,
 * on the entry value in to_show() and on the loaded forms.
 */
#include "viewer_fixture.h"

#include "platform/db/connection.h"
#include "startup/forms/show_form.h"
#include "viewers/kit/link_buttons.h"
#include "viewers/kit/viewer_texts.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolTip>
#include <gtest/gtest.h>

using namespace viewers;

namespace {

class link_buttons_test : public viewer_test {
protected:
    // The tip the user reads with the mouse resting on the button.
    static QString hovered_tip(QWidget* w) {
        const QPoint at = w->rect().center();
        // The event is sent directly, so no hover delay has to pass. QToolTip::text() gives the
        // text of the tip on show, which is why it is read before hideText().
        QHelpEvent hover(QEvent::ToolTip, at, w->mapToGlobal(at));
        QApplication::sendEvent(w, &hover);
        const QString shown = QToolTip::text();
        QToolTip::hideText();
        return shown;
    }
};

TEST_F(link_buttons_test, every_link_button_of_the_viewers_names_what_it_opens) {
    struct row {
        const char* form;
        const char* button;
        const char* tip;
    };
    const row rows[] = {
        {"stock_resid_view", "SSCommand8", "سند عطف"},
        {"stock_resid_view", "SSCommand4", "کارت توليد"},
        {"stock_resid_view", "SSCommand1", "سريال خريد"},
        {"stock_haval_view", "SSCommand8", "سند عطف"},
        {"stock_haval_view", "SSCommand1", "سريال فروش"},
        {"kharid_sanad_view", "SSCommand1", "رسيد انبار"},
        {"kharid_sanad_view", "SSCommand4", "سند حسابداري"},
        {"kharid_return_view", "SSCommand1", "حواله انبار"},
        {"kharid_return_view", "SSCommand4", "سند حسابداري"},
        {"sale_sanad_view", "SSCommand1", "حواله انبار"},
        {"sale_sanad_view", "SSCommand4", "سند حسابداري"},
        {"hasab_sanad_view", "SSCommand9", "خريد"},
        {"hasab_sanad_view", "SSCommand3", "فروش"},
        {"hasab_sanad_view", "SSCommand12", "حواله انبار"},
        {"hasab_sanad_view", "SSCommand10", "نقدينگي"},
        {"hasab_sanad_view", "SSCommand11", "قرارداد"},
        {"hasab_sanad_view", "SSCommand2", "دفتر حسابداري"},
    };
    for (const row& r : rows) {
        // All rows run in one loop, so the trace is what tells which form and button failed. A
        // failed ASSERT ends the whole test, and the rows after it are not tried.
        SCOPED_TRACE(std::string(r.form) + " " + r.button);
        const QString form = QString::fromLatin1(r.form);
        startup::show_form(form);
        QWidget* view = startup::loaded_form(form);
        ASSERT_NE(view, nullptr);
        activate(view);
        auto* b = view->findChild<QPushButton*>(QString::fromLatin1(r.button));
        ASSERT_NE(b, nullptr);
        // The property and the tip on show are checked apart: a handler of the tooltip event could
        // show a text other than toolTip().
        EXPECT_EQ(b->toolTip(), QString::fromUtf8(r.tip));
        EXPECT_EQ(hovered_tip(b), QString::fromUtf8(r.tip));
    }
}

TEST_F(link_buttons_test, a_link_buttons_tip_reads_as_the_label_beside_its_box_reads_for_the_document) {
    store_document(1, 5, {QStringLiteral("1")});
    // With this reference the tip of SSCommand1 must be the label's text, not the one the same
    // button has in the table of the test above, where no document was chosen.
    db().exec(QStringLiteral("UPDATE stock_book SET kharid_forosh = 9, no_kharid_forosh = 1 WHERE serial = 5"));
    // Set before show_form, so that the view opens on document 5.
    startup::to_show().resid_to_show = 5;
    startup::show_form(QStringLiteral("stock_resid_view"));
    QWidget* view = startup::loaded_form(QStringLiteral("stock_resid_view"));
    ASSERT_NE(view, nullptr);
    activate(view);
    auto* label = view->findChild<QLabel*>(QStringLiteral("Label_kharid_forosh"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("مرجوعي فروش"));
    EXPECT_EQ(hovered_tip(view->findChild<QPushButton*>(QStringLiteral("SSCommand1"))), QStringLiteral("مرجوعي فروش"));
}

TEST_F(link_buttons_test, each_step_refuses_in_its_order_and_a_viewer_not_built_is_said_so) {
    register_child(QStringLiteral("link_target_view"));
    // Asked as company 1 for kind 2, only 7 matches: 8 fails on the company and 9 on the kind.
    db().exec(QStringLiteral("INSERT INTO sale_book (serial, no_sanad, company) VALUES (7, 2, 1), (8, 2, 2), (9, 5, 1)"));
    // The order of the steps decides which refusal is told. For number 0 without the right, this
    // rule lets 0 through must_exist, though no row 0 was written, and then refuses at needs_right
    // with a notice.
    const link_rule invoice{{link_step::must_exist, link_step::needs_right, link_step::zero_stops},
                            QStringLiteral("sale_book"), {2}, texts::no_such_document,
                            QStringLiteral("link_target_view"), &startup::records_to_show::kharid_sanad_to_show};
    link_rule card = invoice;
    // With the zero first, number 0 ends silently even without the right: no notice and no form.
    card.steps = {link_step::zero_stops, link_step::must_exist, link_step::needs_right};
    card.missing = texts::no_such_card;
    link_rule missing_viewer = invoice;
    // This name is not registered here, unlike link_target_view, so number 7 passes all three
    // steps and is stopped only when the form is looked for.
    missing_viewer.form = QStringLiteral("never_built_view");
    struct row {
        const link_rule* rule;
        qint64 number;
        bool right;
        QString notice, open;
    };
    const row rows[] = {
        {&invoice, 7, true, {}, QStringLiteral("link_target_view")},
        {&invoice, 8, true, texts::no_such_document, {}},   // another company's
        {&invoice, 9, true, texts::no_such_document, {}},   // another kind's
        {&invoice, 7, false, texts::no_viewing_right, {}},
        {&invoice, 0, false, texts::no_viewing_right, {}},  // the right before the zero
        {&invoice, 0, true, {}, {}},
        {&card, 0, false, {}, {}},                          // the zero before the right
        {&card, 8, false, texts::no_such_card, {}},         // existence before the right
        {&missing_viewer, 7, true, texts::not_available, {}},
    };
    int i = 0;
    for (const row& r : rows) {
        const link_outcome o = follow_link(db(), *r.rule, r.number, 1, r.right);
        EXPECT_EQ(o.notice, r.notice) << "row " << i;
        EXPECT_EQ(o.open, r.open) << "row " << i;
        ++i;
    }
}

TEST_F(link_buttons_test, pressing_sets_the_entry_value_and_shows_the_viewer_only_when_it_opens) {
    register_child(QStringLiteral("link_target_view"));
    db().exec(QStringLiteral("INSERT INTO sale_book (serial, no_sanad, company) VALUES (7, 2, 1)"));
    const link_rule invoice{{link_step::must_exist, link_step::needs_right, link_step::zero_stops},
                            QStringLiteral("sale_book"), {2}, texts::no_such_document,
                            QStringLiteral("link_target_view"), &startup::records_to_show::kharid_sanad_to_show};
    QStringList notices;
    auto notice = [&](const QString& t) { notices << t; };
    // to_show() is shared by the viewers, so the value is set to 0 here; otherwise the check after
    // the refused press could meet a number left from before.
    startup::to_show().kharid_sanad_to_show = 0;
    press_link(db(), invoice, 6, notice);
    // Comparing the whole list also proves that the refused press gave one notice and no more.
    EXPECT_EQ(notices, QStringList{texts::no_such_document});
    EXPECT_EQ(startup::to_show().kharid_sanad_to_show, 0);
    EXPECT_EQ(startup::loaded_form(QStringLiteral("link_target_view")), nullptr);
    press_link(db(), invoice, 7, notice);
    EXPECT_EQ(startup::to_show().kharid_sanad_to_show, 7);
    EXPECT_NE(startup::loaded_form(QStringLiteral("link_target_view")), nullptr);
}

}  // namespace
