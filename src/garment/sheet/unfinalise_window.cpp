/*
 * Builds a window that picks a unit, proposes a date range for it and hands that range to
 * unfinalise_sheets. Filling the unit list or choosing another unit leads to unit_changed, which
 * asks the database for a proposal and writes it into the boxes; run later reads the two dates
 * back from those boxes, not from the proposal. Database work goes through browse::run_reported
 * with the window's own prompts. Combo1 and units_ are parallel lists, so chosen can turn the
 * box's index straight into a unit.
 */
#include "garment/sheet/unfinalise_window.h"

#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/ui/date_box.h"
#include "platform/ui/escape_close.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/shown_box.h"
#include "production/formulas/record_form.h"
#include "startup/login_state.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace garment {

tolid_cloth_unfinal::tolid_cloth_unfinal(db::connection* connection, browse::prompts ask, QWidget* parent)
    : QWidget(parent), conn_(connection), ask_(std::move(ask)) {
    setObjectName(QStringLiteral("tolid_cloth_unfinal"));
    setWindowTitle(QStringLiteral("غير قطعي نمودن"));
    setLayoutDirection(Qt::RightToLeft);
    auto* grid = new QGridLayout(this);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(false);  // a unit is only picked from the list
    grid->addWidget(Combo1, 0, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("آخرين برگه قطعي شده "), this), 1, 0);
    Text1 = ui::shown_box(this, "Text1");
    Text2 = ui::shown_box(this, "Text2");
    grid->addWidget(Text1, 1, 1);
    grid->addWidget(Text2, 1, 2);
    Label2 = new QLabel(QStringLiteral("برگه هاي واحد طراحي از تاريخ"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    grid->addWidget(Label2, 2, 0);
    text3 = new ui::date_box(this);
    text3->setObjectName(QStringLiteral("text3"));
    // An empty from date reaches back to the first sheet.
    text3->set_date_rule([](const QString& d) {
        // A date box without digits still holds its slashes, so "    /  /  " is stripped to
        // nothing before the test. The empty result means no refusal; it is also given when no
        // default rule is set, because calling an empty rule would throw.
        const ui::date_rule& rule = ui::default_date_rule();
        return QString(d).remove(QLatin1Char('/')).trimmed().isEmpty() || !rule ? QString() : rule(d);
    });
    text4 = new ui::date_box(this);
    text4->setObjectName(QStringLiteral("text4"));
    grid->addWidget(text3, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("تا تاريخ"), this), 2, 2);
    grid->addWidget(text4, 2, 3);
    grid->addWidget(new QLabel(QStringLiteral("غير قطعي ميگردند"), this), 2, 4);
    // The range always ends on the unit's last final day: the keyboard passes over it.
    ui::install_focus_pass(text4);
    text4->setReadOnly(true);
    // This date is filled by unit_changed and cannot be typed, so its rule refuses nothing.
    text4->set_date_rule([](const QString&) { return QString(); });
    ok = production::picture_button(this, "ok", 1);
    anseraf = production::picture_button(this, "anseraf", 2);
    grid->addWidget(ok, 3, 1);
    grid->addWidget(anseraf, 3, 2);
    setTabOrder(ok, anseraf);
    setTabOrder(anseraf, Combo1);
    setTabOrder(Combo1, Text1);
    setTabOrder(Text1, Text2);
    setTabOrder(Text2, text3);
    setTabOrder(text3, text4);
    connect(ok, &QPushButton::clicked, this, [this] { run(); });
    connect(anseraf, &QPushButton::clicked, this, [this] { production::close_window(this); });
    ui::install_escape_close(this);

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // The percentage over 200 takes half of the zoomed width off the centred position: with an
        // area of 1000, a width of 400 and a zoom of 100 the window goes to 300 - 200 = 100.
        const int zoom = startup::login_state().zoom_percent;
        move((area.width() - width()) / 2 - width() * zoom / 200, 0);
    }
    browse::run_reported(ask_, [this] {
        // A unit whose sheets this database does not hold yet is not offered.
        for (const unfinalise_unit& u : unfinalise_units())
            if (conn().sql().table_exists(conn(), u.table)) {
                // The pointer and the list entry are added together to keep both indexes equal.
                // Only the address is kept, so the list behind unfinalise_units() has to outlive
                // the window.
                units_.push_back(&u);
                Combo1->addItem(u.text);
            }
    });
    // Connected only after the filling, since adding the first entry already changes the current
    // index and would start a query in the middle of the loop. The direct call below then loads
    // the first unit once.
    connect(Combo1, &QComboBox::currentIndexChanged, this, [this] { unit_changed(); });
    unit_changed();
    ok->setFocus();
}

db::connection& tolid_cloth_unfinal::conn() const { return conn_ ? *conn_ : db::shared(); }

// An empty list has the index -1, which gives null here; both callers test for it before they
// touch the unit.
const unfinalise_unit* tolid_cloth_unfinal::chosen() const {
    const int i = Combo1->currentIndex();
    return i >= 0 && i < int(units_.size()) ? units_[size_t(i)] : nullptr;
}

void tolid_cloth_unfinal::unit_changed() {
    const unfinalise_unit* unit = chosen();
    if (!unit)
        return;
    Label2->setText(unit->text + unfinalise_from_text);
    browse::run_reported(ask_, [&] {
        const finalise_range r = unfinalise_proposal(conn(), unit->table, startup::login_state().active_company);
        Text1->setText(r.last_serial);
        Text2->setText(r.last_date);
        text3->set_date_text(r.from);
        text4->set_date_text(r.to);
    });
}

// The order matters: the from date is checked before the question is put, and nothing is written
// until the question is accepted.
bool tolid_cloth_unfinal::run() {
    const unfinalise_unit* unit = chosen();
    if (!unit)
        return false;
    // The from date again: a click on ok may come before its box was left.
    if (!text3->refusal().isEmpty()) {
        if (ask_.notice)
            ask_.notice(text3->refusal());
        text3->setFocus();
        return false;
    }
    // Without an ask callback nobody can agree, so that counts as declined.
    if (!ask_.ask || !ask_.ask(unfinalise_question))
        return false;
    const bool done = browse::run_reported(ask_, [&] {
        unfinalise_sheets(conn(), *unit, text3->date_text(), text4->date_text(),
                          startup::login_state().active_company);
    });
    if (done && ask_.short_notice)
        ask_.short_notice(unfinalised_notice);
    return done;
}

}  // namespace garment
