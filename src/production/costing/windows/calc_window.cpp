/*
 * Asks for a period and runs the monthly or the periodic cost calculation over it, one window
 * class serving both kinds. The constructor builds the widgets, then load makes the work table,
 * reads the settings and fills in what is known; in the monthly kind the last costed card arrives
 * later from background work. A press of ok goes through run, which checks the input, asks for
 * confirmation and hands the calculation to run_costing_aside. Choosing a month fills the two
 * dates, while the periodic kind lets the user enter them.
 */
#include "production/costing/windows/calc_window.h"

#include "platform/db/connection.h"
#include "platform/ui/activation.h"
#include "platform/ui/date_box.h"
#include "platform/ui/escape_close.h"
#include "platform/ui/report/background_work.h"
#include "platform/ui/zoom.h"
#include "production/costing/costing_texts.h"
#include "production/costing/windows/costing_run.h"
#include "production/formulas/form_parts.h"
#include "production/daily/programme_record.h"
#include "production/reporting/report_frame_data.h"
#include "platform/pictures/pictures.h"
#include "startup/forms/main_form.h"
#include "startup/forms/show_form.h"
#include "startup/login_state.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace production {

calc_window::calc_window(kind k, db::connection* conn, browse::prompts ask, QWidget* parent)
    : QDialog(parent), kind_(k), conn_(conn), ask_(std::move(ask)) {
    setObjectName(k == monthly ? QStringLiteral("tolid_calc") : QStringLiteral("tolid_calc_doreh"));
    setWindowTitle(k == monthly ? texts::calc_caption : texts::calc_doreh_caption);
    setLayoutDirection(Qt::RightToLeft);
    // The widgets must exist before load and apply_rights, which use them without a null test.
    build();
    ui::install_escape_close(this);
    resize(520, 260);
    ui::place_form(this, startup::login_state().zoom_percent, -1);
    load();
    apply_rights();
    // The rights are read again at activation, so a change made while another window was in front
    // reaches the ok button.
    ui::on_activation(this, [this] { apply_rights(); });
}

void calc_window::build() {
    auto* top = new QVBoxLayout(this);
    auto* modes = new QGroupBox(this);
    auto* modes_layout = new QVBoxLayout(modes);
    tafkik1 = new QCheckBox(texts::calc_all_products, modes);
    tafkik1->setObjectName(QStringLiteral("tafkik1"));
    tafkik3 = new QCheckBox(texts::calc_by_project, modes);
    tafkik3->setObjectName(QStringLiteral("tafkik3"));
    modes_layout->addWidget(tafkik1);
    modes_layout->addWidget(tafkik3);
    top->addWidget(modes);
    // Exactly one of the two is ticked: ticking one clears the other, and
    // clearing the ticked one ticks it again.
    connect(tafkik1, &QCheckBox::clicked, this, [this](bool on) {
        // With tafkik1 ticked, a click on it arrives as false; tafkik3 is clear, so the tick is
        // put back. setChecked does not emit clicked, so the two handlers do not set each other
        // off.
        tafkik1->setChecked(on || !tafkik3->isChecked());
        if (on)
            tafkik3->setChecked(false);
    });
    connect(tafkik3, &QCheckBox::clicked, this, [this](bool on) {
        tafkik3->setChecked(on || !tafkik1->isChecked());
        if (on)
            tafkik1->setChecked(false);
    });
    // The periodic run has no by-project calculation: the box stays, unusable.
    tafkik3->setEnabled(kind_ == monthly);

    // mah, Text1 and Text2 are made only for the monthly kind; code that uses them must test kind_
    // first or be reached only from that kind.
    if (kind_ == monthly) {
        auto* month_row = new QHBoxLayout;
        mah = new QComboBox(this);
        mah->setObjectName(QStringLiteral("mah"));
        mah->addItems(month_names());
        // No month is chosen at first, so run refuses until the user picks one.
        mah->setCurrentIndex(-1);
        month_row->addWidget(mah);
        Text1 = new QLineEdit(this);
        Text1->setObjectName(QStringLiteral("Text1"));
        Text2 = new QLineEdit(this);
        Text2->setObjectName(QStringLiteral("Text2"));
        for (QLineEdit* t : {Text1, Text2})
            t->setReadOnly(true);
        month_row->addWidget(new QLabel(texts::calc_last_card, this));
        month_row->addWidget(Text1);
        month_row->addWidget(Text2);
        top->addLayout(month_row);
        // activated comes only from a choice by the user, not from setCurrentIndex, so filling the
        // list does not touch the dates.
        connect(mah, &QComboBox::activated, this, [this] { choose_month(); });
    }

    auto* dates = new QGroupBox(this);
    auto* dates_row = new QHBoxLayout(dates);
    mdate1 = new ui::date_box(dates);
    mdate1->setObjectName(QStringLiteral("mdate1"));
    mdate2 = new ui::date_box(dates);
    mdate2->setObjectName(QStringLiteral("mdate2"));
    dates_row->addWidget(new QLabel(texts::calc_from_date, dates));
    dates_row->addWidget(mdate1);
    dates_row->addWidget(new QLabel(texts::calc_to_date, dates));
    dates_row->addWidget(mdate2);
    dates_row->addWidget(new QLabel(texts::calc_done_by, dates));
    // The monthly dates come from the chosen month, so typing into them is refused.
    if (kind_ == monthly)
        for (ui::date_box* d : {mdate1, mdate2}) {
            refuse_typed_keys(d);
            d->set_date_rule([](const QString&) { return QString(); });
        }
    top->addWidget(dates);

    auto* buttons = new QHBoxLayout;
    ok = picture_button(QStringLiteral("ok"), 1, this);
    anseraf = picture_button(QStringLiteral("anseraf"), 2, this);
    help = new QPushButton(this);
    help->setObjectName(QStringLiteral("help"));
    help->setIcon(ui::meaning_icon("help"));
    help->setToolTip(QStringLiteral("راهنماي نرم افزار"));
    buttons->addWidget(ok);
    buttons->addWidget(anseraf);
    buttons->addWidget(help);
    buttons->addStretch();
    top->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] { run(); });
    // Hands the Escape key to the closing helper, so the button closes the form by that route
    // instead of calling close itself.
    connect(anseraf, &QPushButton::clicked, this, [this] { ui::escape_closes_form(this, Qt::Key_Escape); });
    connect(help, &QPushButton::clicked, this, [this] {
        // The object name set in the constructor is passed along, so the two kinds open help under
        // different names.
        startup::open_help(kind_ == monthly ? texts::calc_help_caption : texts::calc_doreh_help_caption,
                           objectName());
    });
}

void calc_window::load() {
    tafkik1->setChecked(true);
    tafkik3->setChecked(false);
    mdate1->set_date_text(calendar::empty_date);
    mdate2->set_date_text(calendar::empty_date);
    // A failure in any step skips the ones after it: without the work table neither the settings
    // nor the dates are read.
    browse::run_reported(ask_, [this] {
        const int company = startup::login_state().active_company;
        costing::make_work_table(conn(), kind_ == monthly ? costing::monthly_work_table : costing::periodic_work_table);
        // choose_month and run work with this copy, taken once when the window opens.
        settings_ = read_production_settings(conn(), company);
        if (kind_ == monthly) {
            read_last_card(company);
        } else {
            const production_reports::card_range range = production_reports::tolid_max_min_date(conn(), company);
            // min_date answers for both ends: tolid_max_min_date must give max_date whenever it
            // gives min_date. Without a range the boxes stay empty, and run stops until they are
            // filled.
            if (range.min_date) {
                mdate1->set_date_text(*range.min_date);
                mdate2->set_date_text(*range.max_date);
            }
        }
    });
}

// Over a year whose cards are not costed yet the read passes every card (no
// cost column is indexed): it goes beside the window, which shows at once.
void calc_window::read_last_card(int company) {
    last_card_ = std::make_unique<ui::background_work>();
    // Set before start, so that the end of even a very short read finds its handler. The failure
    // is thrown again inside run_reported to reach the user in the same way as the errors of load.
    last_card_->on_end = [this](bool, std::exception_ptr failure) {
        if (failure)
            browse::run_reported(ask_, [&] { std::rethrow_exception(failure); });
    };
    last_card_->start(conn(), [this, company](db::connection& own, const ui::background_work::step_sink& give) {
        const costing::last_card last = costing::last_costed_card(own, company);
        // Widgets may be touched only on the window's thread, so the work hands over a step that
        // sets the texts. It captures last by value because the local is gone once the work
        // returns.
        give([this, last] {
            Text1->setText(QString::number(last.tolid));
            Text2->setText(last.date);
        });
    });
}

void calc_window::wait_for_last_card() {
    // Stays null in the periodic kind, where there is nothing to wait for.
    if (last_card_)
        last_card_->wait_done();
}

// Deleting last_card_ needs the complete type of background_work, which is included here.
calc_window::~calc_window() = default;

void calc_window::choose_month() {
    const costing::date_range r = costing::month_range(mah->currentText(), settings_.mah,
                                                       startup::login_state().fiscal_year.toInt());
    // An empty first date means no range was found for the month; the boxes keep what they held.
    if (r.first.isEmpty())
        return;
    mdate1->set_date_text(r.first);
    mdate2->set_date_text(r.last);
}

void calc_window::run() {
    // Checked here as well as on the button, whose state is refreshed only at construction and
    // activation.
    if (!startup::login_state().right_tolid_updateable)
        return;
    const int company = startup::login_state().active_company;
    const QString table = kind_ == monthly ? costing::monthly_work_table : costing::periodic_work_table;
    if (kind_ == monthly) {
        if (mah->currentText().trimmed().isEmpty()) {
            if (ask_.notice)
                ask_.notice(texts::calc_no_month);
            mah->setFocus();
            return;
        }
    } else {
        // The periodic work table is emptied at every press, before any check.
        if (!browse::run_reported(ask_, [&] { costing::empty_work_table(conn(), table); }))
            return;
        if (mdate1->date_text() == calendar::empty_date || mdate2->date_text() == calendar::empty_date) {
            if (ask_.notice)
                ask_.notice(texts::calc_no_date);
            mdate1->setFocus();
            return;
        }
    }
    // Without an ask callback the answer counts as no. In the periodic kind the work table has
    // already been emptied by then, so declining leaves it empty.
    if (!ask_.ask || !ask_.ask(texts::calc_question))
        return;
    const costing::date_range range{mdate1->date_text(), mdate2->date_text()};
    const costing::mode m = tafkik3->isChecked() ? costing::mode::by_project : costing::mode::all_products;
    const QString month = kind_ == monthly ? mah->currentText() : QString();
    // Both passes differ only in check. The inner lambda captures its inputs by value and works on
    // the connection it is given, so it touches neither the window nor its settings_.
    const auto run_with = [&](costing::expense_check check) {
        return run_costing_aside(
            this, ask_, conn(), [k = kind_, company, range, month, m, settings = settings_, check](db::connection& own) {
                return k == monthly ? costing::run_monthly(own, company, range, month, m, settings, check)
                                    : costing::run_periodic(own, company, range, settings, check);
            });
    };
    // The first pass stops at expense gaps; only a yes to the question below starts a second,
    // complete run with go_on.
    std::optional<costing::run_result> result = run_with(costing::expense_check::stop_on_gaps);
    if (!result)
        return;
    // Nothing was written: the user decides whether the month goes on
    // without those expenses.
    if (result->status == costing::run_status::expense_gaps) {
        if (!ask_.ask(expense_gaps_question(result->gaps)))
            return;
        result = run_with(costing::expense_check::go_on);
        if (!result)
            return;
    }
    // Every status other than done is told as calc_no_data.
    if (ask_.short_notice)
        ask_.short_notice(result->status == costing::run_status::done ? texts::calc_done : texts::calc_no_data);
}

// Builds one question from all gaps. For two gaps, the first with accounts A and B and the second
// with none, it reads: head, first name, calc_gaps_accounts, A ، B, the joining و, second name,
// calc_gaps_no_accounts, tail.
QString expense_gaps_question(const std::vector<costing::expense_gap>& gaps) {
    QStringList parts;
    for (const costing::expense_gap& g : gaps) {
        QString name;
        // There is no default, so a new cost_element needs its case here; without one its name
        // would stay empty in the question.
        switch (g.element) {
        case cost_element::mavad: name = texts::element_mavad; break;
        case cost_element::amal: name = texts::element_amal; break;
        case cost_element::sarbar: name = texts::element_sarbar; break;
        case cost_element::astah: name = texts::element_astah; break;
        case cost_element::sayar: name = texts::element_sayar; break;
        case cost_element::mali: name = texts::element_mali; break;
        }
        parts << name + (g.accounts.isEmpty() ? texts::calc_gaps_no_accounts
                                              : texts::calc_gaps_accounts + g.accounts.join(QStringLiteral(" ، ")));
    }
    return texts::calc_gaps_head + parts.join(QStringLiteral(" و ")) + texts::calc_gaps_tail;
}

void calc_window::apply_rights() { ok->setEnabled(startup::login_state().right_tolid_updateable); }

// A null conn_ means the shared connection, looked up at each call. A connection passed in is not
// owned and must outlive the window.
db::connection& calc_window::conn() const { return conn_ ? *conn_ : db::shared(); }

}  // namespace production
