/*
 * Decides what a link button does and then does it. The follow_link functions run the rule's tests
 * and return an outcome without touching the window, and carry_out turns that outcome into a
 * notice or an opened viewer. The press_link functions join the two, taking the company and the
 * viewing right from the login state at the moment of the press. The rest makes the buttons and
 * the rules most views start from.
 */
#include "viewers/kit/link_buttons.h"

#include "platform/db/connection.h"
#include "platform/db/row_match.h"
#include "platform/ui/browse/browse_controller.h"
#include "platform/ui/grid/item_grid.h"
#include "startup/forms/main_form.h"
#include "startup/forms/show_form.h"
#include "viewers/kit/viewer_texts.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStringList>

namespace viewers {

namespace {

// " FROM table WHERE company = ? AND key = ? [AND no_sanad IN (...)]" with
// its parameters.
QString company_rows(const QString& table, const QString& key, const std::vector<int>& kinds, int company,
                     const QVariant& value, QVariantList& params) {
    // Table and column names cannot be bound as parameters, so they go through db::identifier; the
    // values are bound.
    QString statement = QStringLiteral(" FROM ") + db::identifier(table) + QStringLiteral(" WHERE company = ? AND ") +
                        db::identifier(key) + QStringLiteral(" = ?");
    // This assignment replaces whatever `params` held, and its order must match the question
    // marks. Kinds {3, 5} add "IN (?, ?)" and leave the parameters as company, value, 3, 5.
    params = {company, value};
    if (!kinds.empty()) {
        QStringList marks;
        for (int k : kinds) {
            marks << QStringLiteral("?");
            params << k;
        }
        statement += QStringLiteral(" AND no_sanad IN (") + marks.join(QStringLiteral(", ")) + QStringLiteral(")");
    }
    return statement;
}

bool exists(db::connection& conn, const link_rule& rule, qint64 number, int company) {
    QVariantList params;
    const QString rows = company_rows(rule.table, rule.key, rule.kinds, company, number, params);
    return conn.scalar(QStringLiteral("SELECT count(*)") + rows, params).toLongLong() > 0;
}

// The viewer to open with `value`, or the notice that it is not in the program.
link_outcome opening(const QString& form, qint64 value) {
    // Registration is tested last, after the rule's own tests, so a refused right or missing
    // document is reported before an absent viewer.
    if (!startup::is_registered(form))
        return {texts::not_available, {}};
    return {{}, form, value};
}

// Shows the outcome: its notice, or the viewer after its entry value.
void carry_out(const link_outcome& o, double startup::records_to_show::*entry,
               const std::function<void(const QString&)>& notice) {
    if (!o.notice.isEmpty()) {
        notice(o.notice);
        return;
    }
    // Neither a notice nor a viewer means the press quietly does nothing.
    if (o.open.isEmpty())
        return;
    // The entry value has to be in place before the viewer is shown, which is how the viewer
    // learns what to open; a rule without `entry` opens it with no value set.
    if (entry)
        startup::to_show().*entry = double(o.value);
    startup::show_form(o.open);
}

}  // namespace

// The steps run in the order the rule lists them and the first one that fails settles the outcome,
// so reordering them changes which notice a user sees.
link_outcome follow_link(db::connection& conn, const link_rule& rule, qint64 number, int company, bool may_view) {
    for (link_step step : rule.steps) {
        switch (step) {
        case link_step::zero_stops:
            if (number == 0)
                return {};
            break;
        case link_step::must_exist:
            // 0 passes this test without a query; what it comes to is left to the other steps and
            // the check after the loop.
            if (number != 0 && !exists(conn, rule, number, company))
                return {rule.missing, {}};
            break;
        case link_step::needs_right:
            if (!may_view)
                return {texts::no_viewing_right, {}};
            break;
        case link_step::quiet_right:
            if (!may_view)
                return {};
            break;
        }
    }
    // Even a rule without zero_stops never opens a viewer for 0, though its other tests may
    // already have given a notice.
    if (number == 0)
        return {};
    return opening(rule.form, number);
}

void press_link(db::connection& conn, const link_rule& rule, qint64 number,
                const std::function<void(const QString&)>& notice) {
    const startup::login_state_values& login = startup::login_state();
    carry_out(follow_link(conn, rule, number, login.active_company, login.right_amkan_royat), rule.entry, notice);
}

void press_link(db::connection& conn, const link_rule& rule, const QLineEdit* box, const browse::prompts& ask) {
    // The box is read and the query run inside run_reported, so that a failure in either is
    // reported through `ask`.
    browse::run_reported(ask, [&] { press_link(conn, rule, db::leading_number(box->text()).toLongLong(), ask.notice); });
}

link_outcome follow_link(db::connection& conn, const text_link& rule, const QString& text, int company,
                         bool may_view) {
    if (!may_view)
        return {texts::no_viewing_right, {}};
    const QString wanted = text.trimmed();
    if (wanted.isEmpty())
        return {};
    QVariantList params;
    const QString rows = company_rows(rule.table, rule.key, rule.kinds, company, wanted, params);
    const QVariant serial = conn.scalar(QStringLiteral("SELECT serial") + rows, params);
    // A null serial means that no row carries the text; unlike must_exist, this gives no notice.
    if (serial.isNull())
        return {};
    return opening(rule.form, serial.toLongLong());
}

void press_link(db::connection& conn, const text_link& rule, const QLineEdit* box, const browse::prompts& ask) {
    browse::run_reported(ask, [&] {
        const startup::login_state_values& login = startup::login_state();
        carry_out(follow_link(conn, rule, box->text(), login.active_company, login.right_amkan_royat), rule.entry,
                  ask.notice);
    });
}

QPushButton* link_button(QWidget* parent, const char* name, const QString& tip) {
    auto* b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    b->setFixedSize(ui::twips_to_pixels(300), ui::twips_to_pixels(330));
    b->setIcon(startup::data_form().ImageList3.picture(2));
    b->setToolTip(tip);
    return b;
}

namespace {

// Takes the label's caption into the button's tool tip each time the tip
// is asked for, before the button shows it.
class caption_tip : public QObject {
public:
    // The button is the parent, so the filter lives exactly as long as the button it watches and
    // needs no other owner.
    caption_tip(QPushButton* button, const QLabel* caption) : QObject(button), caption_(caption) {
        button->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // `caption_` becomes null when the label is destroyed; the button then keeps the last tip
        // it was given.
        if (event->type() == QEvent::ToolTip && caption_)
            static_cast<QWidget*>(watched)->setToolTip(caption_->text());
        // The event is passed on, so the button itself shows the tip just set.
        return false;
    }

private:
    QPointer<const QLabel> caption_;
};

}  // namespace

// `caption` must not be null, as its text is read at once for the first tip; the filter refreshes
// that tip later.
QPushButton* link_button(QWidget* parent, const char* name, const QLabel* caption) {
    QPushButton* b = link_button(parent, name, caption->text());
    new caption_tip(b, caption);
    return b;
}

link_rule existing_link(const QString& table, std::vector<int> kinds, const QString& form,
                        double startup::records_to_show::*entry) {
    // With number 0, must_exist lets it through, a user without the right is refused, and one with
    // the right reaches zero_stops, where nothing happens.
    return {{link_step::must_exist, link_step::needs_right, link_step::zero_stops},
            table, std::move(kinds), texts::no_such_document, form, entry};
}

link_rule voucher_link() {
    link_rule r = existing_link(QStringLiteral("hasab_sanad"), {}, QStringLiteral("hasab_sanad_view"),
                                &startup::records_to_show::hasab_sanad_to_show);
    // The number is looked for in `paygir` instead of the default `serial`, and that same number,
    // not the row's serial, becomes the entry value.
    r.key = QStringLiteral("paygir");
    return r;
}

}  // namespace viewers
