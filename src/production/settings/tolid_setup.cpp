/*
 * Moves the company's settings row between the database and the boxes of a three-page window, and
 * runs the two bulk tools behind a question and a progress bar. load() keeps what it read in
 * stored_ and the row's stamp in stamp_; save() merges the box texts from screen() with stored_
 * and writes under that stamp, so a row changed elsewhere is noticed instead of overwritten. The
 * per-element arrays are indexed by the cost_element value throughout, and materials has neither
 * base nor rate. build() has to run before anything else touches a box.
 */
#include "production/settings/tolid_setup.h"

#include "platform/db/connection.h"
#include "platform/ui/activation.h"
#include "platform/ui/busy.h"
#include "platform/ui/escape_close.h"
#include "platform/ui/entry_check.h"
#include "platform/ui/figure_box.h"
#include "platform/ui/grid/typed_fit.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/zoom.h"
#include "platform/db/decimal_text.h"
#include "production/costing/month_names.h"
#include "production/costing/setup_texts.h"
#include "production/settings/setup_tools.h"
#include "startup/forms/main_form.h"
#include "startup/forms/show_form.h"
#include "startup/login_state.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <optional>

namespace production {

namespace {

// Drop-downs of a fixed list: every typed key is dropped, so a value can only
// be chosen from the list.
class no_typing : public QObject {
public:
    using QObject::QObject;
    // Returning true swallows the key. Keys without text, such as the arrows, pass and still move
    // through the list. Tab, Escape, Return and Enter do carry text, so they are let through by
    // name to keep leaving the box and closing the window possible. Backspace and Delete carry
    // text too and are dropped, so the shown value can't be erased.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress)
            return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        return !k->text().isEmpty() && k->key() != Qt::Key_Tab && k->key() != Qt::Key_Escape &&
               k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter;
    }
};

// The box is editable although nothing can be typed, because setEditText works on an editable box
// only: a stored text that is not among the items can still be shown. The index is set to -1
// because adding items to an empty box selects the first one, which would look like a stored
// choice.
QComboBox* fixed_list(const QString& name, const QStringList& items, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(items);
    box->setCurrentIndex(-1);
    // The inner line edit and the box itself can each receive key presses, so both get a filter.
    // The filters are children of the box and go with it.
    box->lineEdit()->installEventFilter(new no_typing(box));
    box->installEventFilter(new no_typing(box));
    return box;
}

// A total box drops its grouping while it has the focus and shows "###,###"
// again when left.
void group_when_left(QLineEdit* box, bool focused) {
    // With the focus, "1,234,567" becomes "1234567", so digits can be put in anywhere without
    // minding separators; an empty box is left empty. On leaving, the text is read back, rounded
    // to a whole number and grouped again.
    if (focused) {
        if (!box->text().trimmed().isEmpty())
            box->setText(db::formatted_text(db::read_decimal(box->text()), QStringLiteral("######")));
    } else {
        box->setText(total_box_text(db::read_decimal(box->text()).rounded(0)));
    }
}

QLineEdit* line_box(const QString& name, int length, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaxLength(length);
    return box;
}

QPushButton* button(const QString& name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

// One button that opens another window: its object name, its caption as UTF-8 text and the form
// name handed to startup::show_form.
struct opener {
    const char* button;
    const char* caption;
    const char* form;
};

// The tools of other windows that only this page reaches.
const opener first_page_openers[] = {
    {"SSCommand7", "تغيير في مواد اوليه", "tolid_product_fee"},
    {"SSCommand6", "قطعي نهايي", "tolid_final_final"},
    {"SSCommand20", "ريالي نمودن رسيد انبارها", "tolid_set_rial"},
};
// The order here is the order on page two, filled row by row in two columns: the first entry goes
// to row 0 column 0, the second to row 0 column 1, and the eleventh stands alone in row 5.
const opener transfer_openers[] = {
    {"SSCommand10", "انتقال اسناد برگه هاي توليد", "tolid_barg_export"},
    {"SSCommand11", "دريافت اسناد برگه هاي توليد ", "tolid_barg_import"},
    {"SSCommand5", "انتقال اطلاعات محصول", "tolid_product_export"},
    {"SSCommand4", "دريافت اطلاعات محصول ", "tolid_product_import"},
    {"SSCommand12", "انتقال اطلاعات روزانه توليد كابل", "tolid_gelvar_export"},
    {"SSCommand9", "دريافت اطلاعات روزانه توليد كابل", "tolid_gelvar_import"},
    {"SSCommand13", "انتقال اطلاعات محصول نيمه ساخته", "tolid_product_doreh_export"},
    {"SSCommand14", "دريافت اطلاعات محصول نيمه ساخته ", "tolid_product_doreh_import"},
    {"SSCommand15", "انتقال اطلاعات محصول كيفي", "tolid_product_kayf_export"},
    {"SSCommand16", "دريافت اطلاعات محصول كيفي ", "tolid_product_kayf_import"},
    {"SSCommand21", "دريافت اطلاعات محصول از انبارداري", "tolid_product_stock_import"},
};

// The form name is copied into the handler as a QString. The parent is also the connection's
// context, so callers pass the window and move the button to its page afterwards.
QPushButton* opener_button(const opener& o, QWidget* parent) {
    QPushButton* b = button(QString::fromLatin1(o.button), QString::fromUtf8(o.caption), parent);
    const QString form = QString::fromLatin1(o.form);
    QObject::connect(b, &QPushButton::clicked, parent, [form] { startup::show_form(form); });
    return b;
}

}  // namespace

// The order matters: build() creates the boxes that sizeHint() measures and load() fills, and the
// window has its size before place_form works on it. The rights are applied once here and again
// whenever the window is activated, as the login state can change while it is open.
tolid_setup::tolid_setup(db::connection* conn, browse::prompts ask, QWidget* parent)
    : QWidget(parent), conn_(conn), ask_(std::move(ask)) {
    setObjectName(QStringLiteral("tolid_setup"));
    setWindowTitle(texts::setup_caption);
    setLayoutDirection(Qt::RightToLeft);
    build();
    ui::install_escape_close(this);
    // Tall enough for the first page's totals, ticks and buttons: a shorter
    // window squeezes the total boxes below the height of their figures.
    resize(QSize(620, 460).expandedTo(sizeHint()));
    ui::place_form(this, startup::login_state().zoom_percent, 0);
    load();
    apply_rights();
    ui::on_activation(this, [this] { apply_rights(); });
}

void tolid_setup::build() {
    auto* top = new QVBoxLayout(this);
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    top->addWidget(SSTab1);

    // --- page one ---------------------------------------------------------
    auto* first = new QWidget;
    auto* first_layout = new QVBoxLayout(first);
    auto* costs = new QGroupBox(QStringLiteral("هزينه هاي توليد"), first);
    auto* costs_form = new QFormLayout(costs);
    const std::array<QString, 6> total_labels = {QStringLiteral("مواد"),    QStringLiteral("عملياتي"),
                                                 QStringLiteral("سربار"),   QStringLiteral("استهلاك"),
                                                 QStringLiteral("ساير"),    QStringLiteral("مالي و اداري")};
    // A figure box of a settings column takes the column's largest value and
    // cuts nothing: a total is a numeric(15) column shown grouped (19
    // characters), a rate a bigint column shown plain (20 with its sign).
    const auto take_figures = [this](QLineEdit* box, const QString& column) {
        ui::take_column_figures(box, QStringLiteral("tolid_setup"), column, [this](const QString& text) {
            if (ask_.notice)
                ask_.notice(text);
        });
    };
    // The enum value is the index into totals and total_labels, so the labels have to stand in
    // cost_element order.
    for (cost_element e : all_cost_elements) {
        const int i = static_cast<int>(e);
        totals[i] = line_box(setup_stem(e), 15, costs);
        take_figures(totals[i], setup_stem(e));
        ui::align_figures(totals[i], group_when_left);
        if (e != cost_element::sayar)  // the other-costs box takes every key
            ui::install_number_keys(totals[i]);
        costs_form->addRow(total_labels[i], totals[i]);
    }
    // The named pointers are second names for the same boxes, not boxes of their own; their order
    // is that of totals.
    mavad = totals[0], amal = totals[1], sarbar = totals[2], astah = totals[3], sayer = totals[4], mali = totals[5];
    first_layout->addWidget(costs);
    date_report1 = new QCheckBox(QStringLiteral("در گزارشات تاريخ اولين و آخرين سند آورده شود"), first);
    date_report1->setObjectName(QStringLiteral("date_report1"));
    date_report2 = new QCheckBox(QStringLiteral("در گزارشات تاريخ  آخرين سند آورده شود"), first);
    date_report2->setObjectName(QStringLiteral("date_report2"));
    control_date = new QCheckBox(QStringLiteral("كنترل ترتيب تاريخ برگه هاي توليد"), first);
    control_date->setObjectName(QStringLiteral("control_date"));
    for (QCheckBox* c : {date_report1, date_report2, control_date})
        first_layout->addWidget(c);
    // The two report-date boxes are a pair: exactly one is ticked.
    connect(date_report1, &QCheckBox::clicked, this, [this](bool on) { date_report2->setChecked(!on); });
    // clicked comes from a click and not from setChecked, so the two handlers don't set each other
    // off. Unticking one box ticks the other, which means a click on either always swaps the pair.
    connect(date_report2, &QCheckBox::clicked, this, [this](bool on) { date_report1->setChecked(!on); });
    SSCommand1 = button(QStringLiteral("SSCommand1"), texts::recompute_caption, first);
    SSCommand3 = button(QStringLiteral("SSCommand3"), texts::rebuild_caption, first);
    first_layout->addWidget(SSCommand1);
    first_layout->addWidget(SSCommand3);
    std::array<QPushButton*, 3> first_openers{};
    for (int i = 0; i < 3; ++i) {
        first_openers[i] = opener_button(first_page_openers[i], this);
        first_openers[i]->setParent(first);
        first_layout->addWidget(first_openers[i]);
    }
    // These names go by position, so reordering first_page_openers would tie them to the wrong
    // buttons.
    SSCommand7 = first_openers[0], SSCommand6 = first_openers[1], SSCommand20 = first_openers[2];
    progress_bar = new QProgressBar(first);
    progress_bar->setObjectName(QStringLiteral("progress_bar"));
    progress_bar->hide();
    first_layout->addWidget(progress_bar);
    first_layout->addStretch();
    SSTab1->addTab(first, QStringLiteral("صفحه اول"));

    // --- page two ---------------------------------------------------------
    auto* second = new QWidget;
    auto* second_layout = new QGridLayout(second);
    int row = 0;
    for (const opener& o : transfer_openers) {
        QPushButton* b = opener_button(o, this);
        b->setParent(second);
        second_layout->addWidget(b, row / 2, row % 2);
        ++row;
    }
    auto* month_frame = new QGroupBox(QStringLiteral("اولين ماه سال مالي جديد"), second);
    auto* month_layout = new QVBoxLayout(month_frame);
    mah = fixed_list(QStringLiteral("mah"), month_names(), month_frame);
    month_layout->addWidget(mah);
    // row counts the transfer buttons by now: with 11 of them the last is in grid row 5, the month
    // frame goes to row 6 across both columns and the tick box below it to row 7.
    second_layout->addWidget(month_frame, row / 2 + 1, 0, 1, 2);
    mbom = new QCheckBox(QStringLiteral("جايگزيني BOM محصولات کيفي به جاي BOM محصولات اصلي "), second);
    mbom->setObjectName(QStringLiteral("mbom"));
    second_layout->addWidget(mbom, row / 2 + 2, 0, 1, 2);
    SSTab1->addTab(second, QStringLiteral("صفحه دوم"));

    // --- page three -------------------------------------------------------
    auto* third = new QWidget;
    auto* third_layout = new QVBoxLayout(third);
    auto* spread = new QGroupBox(QStringLiteral("روش تسهيم هزينه ها "), third);
    auto* spread_grid = new QGridLayout(spread);
    const std::array<QString, 6> base_labels = {QString(),               QStringLiteral(" عملياتي"),
                                                QStringLiteral("سربار"), QStringLiteral("استهلاك"),
                                                QStringLiteral("ساير"),  QStringLiteral("مالي و اداري")};
    // Materials is skipped, so bases[0] and rates[0] stay null. Code that walks all elements has
    // to test bases[i] before using either, as show_settings and screen do.
    for (cost_element e : all_cost_elements) {
        if (e == cost_element::mavad)
            continue;
        const int i = static_cast<int>(e);
        bases[i] = fixed_list(setup_stem(e) + QStringLiteral("_list"), allocation_bases(), spread);
        rates[i] = line_box(setup_stem(e) + QStringLiteral("_number"), 9, spread);
        take_figures(rates[i], setup_stem(e) + QStringLiteral("_number"));
        ui::align_figures(rates[i]);
        ui::install_number_keys(rates[i]);
        spread_grid->addWidget(new QLabel(base_labels[i], spread), i, 0);
        spread_grid->addWidget(bases[i], i, 1);
        spread_grid->addWidget(rates[i], i, 2);
        // activated reports a choice made by the user and not a text set by code, so show_settings
        // has to call show_rate_box itself after filling a base.
        connect(bases[i], &QComboBox::activated, this, [this, e] { show_rate_box(e); });
    }
    amal_list = bases[1], sarbar_list = bases[2], astah_list = bases[3], sayer_list = bases[4], mali_list = bases[5];
    amal_number = rates[1], sarbar_number = rates[2], astah_number = rates[3], sayer_number = rates[4],
    mali_number = rates[5];
    auto* expense_label = new QLabel(QStringLiteral("هزينه ثابت"), spread);
    expense_label->setToolTip(QStringLiteral("هزينه ثابت سربار توليد براي هر دوره"));
    spread_grid->addWidget(expense_label, 6, 0);
    // Kept but not shown: no user action reaches it.
    mexpense = line_box(QStringLiteral("mexpense"), 18, spread);
    mexpense->hide();
    third_layout->addWidget(spread);
    auto* marks = new QGroupBox(QStringLiteral("عنوان کنترلهاي سبز و قرمز"), third);
    auto* marks_form = new QFormLayout(marks);
    mtitle_red = line_box(QStringLiteral("mtitle_red"), 20, marks);
    mtitle_green = line_box(QStringLiteral("mtitle_green"), 20, marks);
    marks_form->addRow(QStringLiteral("کنترل قرمز"), mtitle_red);
    marks_form->addRow(QStringLiteral("کنترل سبز"), mtitle_green);
    third_layout->addWidget(marks);
    third_layout->addStretch();
    SSTab1->addTab(third, QStringLiteral("صفحه سوم"));

    // --- save and close ---------------------------------------------------
    auto* buttons = new QHBoxLayout;
    Command1 = button(QStringLiteral("Command1"), QString(), this);
    Command1->setIcon(startup::data_form().ok.picture(1));
    Command2 = button(QStringLiteral("Command2"), QString(), this);
    Command2->setIcon(startup::data_form().ok.picture(2));
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    buttons->addStretch();
    top->addLayout(buttons);

    connect(Command1, &QPushButton::clicked, this, [this] { save(); });
    // Cancel takes the same path as the Escape key, so both ways of closing behave alike.
    connect(Command2, &QPushButton::clicked, this, [this] { ui::escape_closes_form(this, Qt::Key_Escape); });
    connect(SSCommand1, &QPushButton::clicked, this, [this] { recompute(); });
    connect(SSCommand3, &QPushButton::clicked, this, [this] { rebuild(); });
}

void tolid_setup::load() {
    browse::run_reported(ask_, [this] {
        // The stamp is read together with the settings, so it describes exactly the row that the
        // boxes show. If the read throws, stored_ and the boxes keep their former contents.
        stored_ = read_production_settings(conn(), startup::login_state().active_company, &stamp_);
        show_settings(stored_);
    });
}

void tolid_setup::show_settings(const production_settings& s) {
    for (cost_element e : all_cost_elements) {
        const int i = static_cast<int>(e);
        totals[i]->setText(total_box_text(s.of(e).fixed_total));
        if (!bases[i])
            continue;
        bases[i]->setEditText(s.of(e).base);
        rates[i]->setText(QString::number(s.of(e).rate));
        // The base text has to be in place by now, since it decides whether the rate box is
        // visible.
        show_rate_box(e);
    }
    mexpense->setText(total_box_text(db::decimal(s.expense)));
    mah->setEditText(s.mah);
    mtitle_red->setText(s.title_red);
    mtitle_green->setText(s.title_green);
    // A stored 1 ticks the first box and any other value the second, so exactly one is ticked
    // whatever the row holds.
    date_report1->setChecked(s.date_report == 1);
    date_report2->setChecked(s.date_report != 1);
    control_date->setChecked(s.control_date);
    mbom->setChecked(s.bom);
}

// Hiding a rate box does not clear it: its figure comes back when a fixed-rate base is chosen
// again, and screen() hands it over either way.
void tolid_setup::show_rate_box(cost_element e) {
    const int i = static_cast<int>(e);
    rates[i]->setVisible(is_fixed_rate_base(bases[i]->currentText()));
}

// Takes the texts as they stand, without reading them as numbers; settings_from_screen does that.
// The base and rate of materials stay empty because there are no boxes for them.
settings_screen tolid_setup::screen() const {
    settings_screen s;
    for (cost_element e : all_cost_elements) {
        const int i = static_cast<int>(e);
        s.totals[i] = totals[i]->text();
        if (bases[i]) {
            s.bases[i] = bases[i]->currentText();
            s.rates[i] = rates[i]->text();
        }
    }
    s.mah = mah->currentText();
    s.title_red = mtitle_red->text();
    s.title_green = mtitle_green->text();
    s.date_report_first = date_report1->isChecked();
    s.control_date = control_date->isChecked();
    s.bom = mbom->isChecked();
    return s;
}

void tolid_setup::save() {
    // The right is tested here too, since the button's state dates from the last activation.
    if (!startup::login_state().right_tolid_updateable)
        return;
    if (!ui::entries_pass(*this))
        return;
    // stored_ goes in beside the screen because the screen does not carry every setting: the
    // hidden mexpense box, for one, is not read by screen().
    const production_settings s = settings_from_screen(screen(), stored_);
    // The write works on a copy of the stamp. A save that fails or is refused leaves stamp_ as it
    // was, so the next attempt is still compared with the row this window read.
    db::record_stamp stamp = stamp_;
    db::stamp_check stored = db::stamp_check::same;
    if (!browse::run_reported(ask_, [&] {
            stored = save_production_settings(conn(), startup::login_state().active_company, s, &stamp);
        }))
        return;
    if (stored == db::stamp_check::gone) {
        if (ask_.notice)
            ask_.notice(browse::gone_save_notice);
        return;
    }
    if (stored == db::stamp_check::changed) {
        // Another workstation saved the settings since this window read
        // them: the boxes keep what was typed unless the user reads them again.
        if (browse::reread_wanted(ask_, browse::changed_save_notice))
            load();
        return;
    }
    // Settings and stamp are taken over together and only after a completed write; the next save
    // then compares with this window's own row and does not take it for someone else's change.
    stored_ = s;
    stamp_ = stamp;
    if (ask_.short_notice)
        ask_.short_notice(texts::saved);
}

void tolid_setup::recompute() {
    run_tool([this](const tool_progress& step) { recompute_products(conn(), startup::login_state().active_company, step); },
             texts::products_recomputed, true);
}

void tolid_setup::rebuild() {
    run_tool([this](const tool_progress& step) { rebuild_expense_codes(conn(), startup::login_state().active_company, step); },
             texts::expenses_rebuilt, false);
}

// The right is tested before the question, so a user without it is not asked. Prompts without an
// ask function count as a refusal and the tool does not run.
void tolid_setup::run_tool(const std::function<void(const tool_progress&)>& tool, const QString& notice, bool hourglass) {
    if (!startup::login_state().right_tolid_updateable || !ask_.ask || !ask_.ask(texts::tools_question))
        return;
    // The spell is held until the function returns, so it also ends after a failed tool.
    std::optional<ui::busy_spell> busy;
    if (hourglass)
        busy.emplace();
    progress_bar->setValue(0);
    progress_bar->show();
    const bool done = browse::run_reported(ask_, [&] {
        tool([this](int step, int total) {
            // The maximum is set before the value because a progress bar ignores a value outside
            // its range. It is kept at 1 or more: with 0 as both ends the bar would turn into the
            // moving busy display.
            progress_bar->setMaximum(qMax(total, 1));
            progress_bar->setValue(step);
            // The tool runs on the window's own thread and no events are handled meanwhile, so the
            // bar has to be painted at once to be seen moving.
            progress_bar->repaint();
        });
    });
    // The bar goes away after a failure as well; only the notice depends on done.
    progress_bar->hide();
    if (done && ask_.short_notice)
        ask_.short_notice(notice);
}

// Saving and the two bulk tools follow the right. The buttons that open other windows and the
// closing button are left alone.
void tolid_setup::apply_rights() {
    const bool updateable = startup::login_state().right_tolid_updateable;
    for (QPushButton* b : {Command1, SSCommand1, SSCommand3})
        b->setEnabled(updateable);
}

db::connection& tolid_setup::conn() const { return conn_ ? *conn_ : db::shared(); }

}  // namespace production
