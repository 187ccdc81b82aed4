#include "garment/stage/stage_window.h"

#include "base_data/list_routines.h"
#include "garment/sheet/sheet_sql.h"
#include "garment/sheet/sheet_widgets.h"
#include "platform/db/connection.h"
#include "platform/text/persian_date.h"
#include "platform/ui/data_combo.h"
#include "platform/ui/date_box.h"
#include "platform/ui/key_filter.h"
#include "platform/db/decimal_text.h"
#include "startup/login_state.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace garment {

namespace {


QString text_of(const QComboBox* box) { return box ? box->currentText() : QString(); }

}  // namespace

// The window's lists: the code lists read at its load, the products, the
// batches and the search tab's persons at their first use.
struct stage_window::lists {
    QStringList workshops, colours, sizes, types, machines;
    long_list products, batches, persons_once;
    // The window's own view of the main window's persons list: F9 narrows
    // this view, never the shared list.
    narrowable_list persons{{}, 0};
    narrowable_list search_persons{{}, 0};
};

stage_window::stage_window(const stage& st, db::connection* conn, browse::prompts ask, QWidget* parent)
    : screen_window(st.kind, conn, std::move(ask), parent), stage_(st), lists_(std::make_unique<lists>()),
      content_(stage_rules(st), *this) {
    build_header();
    build_grid();
    // A to-show value that names no sheet falls back to the last one.
    set_up_with_list({{QStringLiteral("money"), QStringLiteral("مبلغ"), 1300},
                      {QStringLiteral("fee"), QStringLiteral("في"), 1100},
                      {QStringLiteral("quantity"), QStringLiteral("تعداد"), 1000},
                      {QStringLiteral("size"), QStringLiteral("سايز"), 900},
                      {QStringLiteral("color"), QStringLiteral("رنگ"), 900},
                      {QStringLiteral("cargah"), QStringLiteral("نام کارگاه"), 1500},
                      {QStringLiteral("part_name"), QStringLiteral("نام محصول"), 2500},
                      {QStringLiteral("person_name"), st.person_caption, 2000},
                      {QStringLiteral("date"), QStringLiteral("تاريخ"), 1100},
                      {QStringLiteral("serial"), QStringLiteral("سريال"), 800}},
                     content_, money_sums(sum_amount, sum_fee, sum_quantity), qint64(startup::to_show().*(st.to_show)));
}

stage_window::~stage_window() = default;

void stage_window::build_header() {
    QGridLayout* h = header();
    QWidget* frame = mserial->parentWidget();
    auto label = [&](const QString& text, int row, int column) { h->addWidget(new QLabel(text, frame), row, column); };
    place(h, frame,
          {{"تاريخ ", mdate = date_box(frame, "mdate"), 0, 2},
           {"برنامه توليد", mserial_boresh = new ui::data_combo(QStringLiteral("mserial_boresh"), batch_captions(), 0, frame),
            0, 4}});
    m_serial_boresh = text_box(frame, "m_serial_boresh", 20);
    m_serial_boresh->hide();

    label(stage_.worker_label, 1, 0);
    list_person = new ui::data_combo(QStringLiteral("list_person"), worker_captions(), 0, frame);
    h->addWidget(list_person, 1, 1, 1, 3);
    mperson = text_box(frame, "mperson", 20);
    mperson_name = text_box(frame, "mperson_name", 50);
    mperson->hide();
    mperson_name->hide();
    place(h, frame, {{"نام کارگاه", mcargah = pick_box(frame, "mcargah"), 1, 4}});

    int column = 0;
    if (!stage_.type_column.isEmpty()) {
        label(stage_.type_label, 2, column);
        mtype = pick_box(frame, stage_.type_box().toLatin1().constData());
        // Some stages name their type of work freely.
        if (stage_.type_typed)
            ui::offer_only(mtype);
        if (QLineEdit* line = mtype->lineEdit())
            line->setMaxLength(20);
        h->addWidget(mtype, 2, column + 1);
        column += 2;
    }
    if (stage_.machine_list != 0) {
        label(QStringLiteral("نوع ماشين"), 2, column);
        mno_machine = pick_box(frame, "mno_machine");
        h->addWidget(mno_machine, 2, column + 1);
        column += 2;
    }
    if (stage_.kilo) {
        place(h, frame, {{"مقدار مصرف", mkilo = amount_box(frame, "mkilo", 10), 2, column}});
    }
    auto* remarks = new QLabel(QStringLiteral("ملاحظات"), frame);
    remarks->setObjectName(QStringLiteral("attach"));
    remarks->setToolTip(QStringLiteral("ملاحظات"));
    h->addWidget(remarks, 3, 0);
    MATTACH = text_box(frame, "MATTACH", 1000);
    h->addWidget(MATTACH, 3, 1, 1, 3);
    mbatel = check_box(frame, "mbatel", QStringLiteral("باطل"));
    h->addWidget(mbatel, 3, 5);

    for (ui::data_combo* c : {mserial_boresh, list_person})
        c->notice = [this](const QString& t) { notice(t); };
    // Only a choice from the list is remembered; leaving the box with a
    // typed entry's text is none.
    connect(mserial_boresh, qOverload<int>(&QComboBox::activated), this, [this](int r) {
        if (mserial_boresh->chosen_row() == r)
            m_serial_boresh->setText(mserial_boresh->cell(r, 0));
    });
    connect(mserial_boresh, &QComboBox::editTextChanged, this, [this](const QString& text) {
        if (text.trimmed().isEmpty())
            m_serial_boresh->clear();
    });
    // The persons list is read again when it has changed since it was last
    // read, each time the worker's list opens.
    install_f9_narrowing(list_person, &lists_->persons,
                         [this] { return current_persons(conn()); });
    connect(list_person, qOverload<int>(&QComboBox::activated), this, [this](int r) {
        if (list_person->chosen_row() != r)
            return;
        mperson->setText(list_person->cell(r, 1));
        mperson_name->setText(list_person->cell(r, 0));
    });
}

void stage_window::build_grid() {
    ssdbgrid2 = product_line_grid(
        sheet_tab(), stage_.table, [this] { return lists_->products.rows(); }, &lists_->sizes, &lists_->colours,
        [this](const QString& t) { notice(t); }, false);
    ui::use_grid_layout_file(*ssdbgrid2, stage_.kind.layout_name(), 2);
    body()->addWidget(ssdbgrid2, 1);
}

void stage_window::build_filters() {
    QGridLayout* f = filters();
    QWidget* tab = search_tab();
    auto label = [&](const QString& text, int row) { f->addWidget(new QLabel(text, tab), row, 0); };
    const auto say = [this](const QString& t) { notice(t); };
    add_date_filter(1);
    add_product_filter(2);
    place(f, tab,
          {{"نام کارگاه", mcargah1 = pick_box(tab, "mcargah1"), 3, 0, 3},
           {"ملاحظات", mattach1 = text_box(tab, "mattach1", 50), 4, 0, 3}});
    label(stage_.worker_label, 5);
    list_person1 = new ui::data_combo(QStringLiteral("list_person1"), worker_captions(), 0, tab);
    list_person1->notice = say;
    install_f9_narrowing(list_person1, &lists_->search_persons);
    f->addWidget(list_person1, 5, 1, 1, 3);
    // A filter box taking any text of its column's size, offering its list.
    const auto typed = [tab](const char* name) { return typed_box(tab, name, 20); };
    int row = 6;
    if (!stage_.type_column.isEmpty()) {
        label(stage_.type_label, row);
        mtype1 = typed((stage_.type_box() + u'1').toLatin1().constData());
        f->addWidget(mtype1, row++, 1);
    }
    if (stage_.machine_list != 0) {
        label(QStringLiteral("نوع ماشين"), row);
        mno_machine1 = typed("mno_machine1");
        f->addWidget(mno_machine1, row++, 1);
    }
    label(QStringLiteral("برنامه توليد"), row);
    mserial_boresh1 = new ui::data_combo(QStringLiteral("mserial_boresh1"), batch_captions(), 0, tab);
    mserial_boresh1->notice = say;
    // The stage's batch filter checks nothing: any text, its numeric value searched.
    mserial_boresh1->set_rule(ui::entry_rule::free_text);
    f->addWidget(mserial_boresh1, row++, 1);
    label(QStringLiteral("رنگ"), row);
    mcolor1 = stage_.picked_filters ? pick_box(tab, "mcolor1") : typed("mcolor1");
    f->addWidget(mcolor1, row++, 1);
    label(QStringLiteral("سايز"), row);
    msize1 = stage_.picked_filters ? pick_box(tab, "msize1") : typed("msize1");
    f->addWidget(msize1, row++, 1);
    add_void_filters(row);
    using F = stage_filters;
    // A stage without a type or a machine list has no box for it: its
    // filter stays empty.
    searched_ = {{mtype1, &F::type}, {mno_machine1, &F::machine}, {mserial_boresh1, &F::serial_boresh}};
    clear_filters();
}

void stage_window::read_lists() {
    db::connection& c = conn();
    const int co = company();
    const auto entries = [&](int code) {
        QStringList out;
        if (code == 0)
            return out;
        for (const QVariantList& r : base_data::file_list_group(c, code, co).rows())
            out << r.value(0).toString().trimmed();
        return out;
    };
    lists_->workshops = entries(workshop_list);
    lists_->colours = entries(colour_list);
    lists_->sizes = entries(size_list);
    lists_->types = entries(stage_.type_list);
    lists_->machines = entries(stage_.machine_list);
    fill_pick_box(mcargah, lists_->workshops);
    fill_pick_box(mcargah1, lists_->workshops);
    fill_pick_box(mcolor1, lists_->colours);
    fill_pick_box(msize1, lists_->sizes);
    if (mtype)
        fill_pick_box(mtype, lists_->types);
    if (mtype1)
        fill_pick_box(mtype1, lists_->types);
    if (mno_machine)
        fill_pick_box(mno_machine, lists_->machines);
    if (mno_machine1)
        fill_pick_box(mno_machine1, lists_->machines);
    offer_batches(lists_->batches, {mserial_boresh, mserial_boresh1});
    offer_products(lists_->products, {part_list1});
    // The search tab's persons as they stand at the first opening of its box.
    lists_->persons_once.read_with([this] { return current_persons(conn()); });
    lists_->search_persons.follow([this] { return lists_->persons_once.rows(); });
}

std::vector<QWidget*> stage_window::header_fields() const {
    std::vector<QWidget*> out{mdate, list_person, mperson, mcargah, MATTACH, mbatel};
    for (QWidget* w : std::initializer_list<QWidget*>{mtype, mno_machine, mkilo})
        if (w)
            out.push_back(w);
    return out;
}

// --- the screen_view side ---------------------------------------------------

stage_screen stage_window::gather() const {
    ssdbgrid2->finish_editing();
    stage_screen s;
    s.serial = mserial->text();
    s.date = mdate->date_text();
    s.serial_boresh = m_serial_boresh->text();
    s.person = mperson->text();
    s.person_name = mperson_name->text();
    s.person_text = list_person->currentText();
    s.cargah = mcargah->currentText();
    s.type = text_of(mtype);
    s.machine = text_of(mno_machine);
    s.kilo = mkilo ? mkilo->text() : QString();
    s.attach = MATTACH->text();
    s.batel = mbatel->isChecked();
    s.lines = ssdbgrid2->data_rows();
    return s;
}

void stage_window::show(const stage_screen& s) {
    show_number(s.serial);
    show_final_picture(document().final_flag());
    mserial_boresh->set_value(s.serial_boresh);
    m_serial_boresh->setText(s.serial_boresh);
    mdate->set_date_text(s.date);
    mbatel->setChecked(s.batel);
    MATTACH->setText(s.attach);
    show_entry(mcargah, s.cargah);
    show_entry(mtype, s.type);
    show_entry(mno_machine, s.machine);
    if (mkilo)
        mkilo->setText(s.kilo);
    mperson->setText(s.person);
    // A code that names no worker keeps the code and shows no name.
    list_person->set_value(s.person_name);
    mperson_name->setText(s.person_name);
    ssdbgrid2->set_rows(s.lines);
}

void stage_window::clear() {
    // The lines stay in the grid until a sheet is shown or a new one begun.
    show_number(QStringLiteral("0"));
    empty_boxes({mdate, mperson, mperson_name, MATTACH, mkilo, list_person, mcargah, mtype, mno_machine, mbatel});
    for (QWidget* w : header_fields())
        w->setEnabled(false);
}

void stage_window::begin_new() {
    // The date of the sheet shown before stays.
    ssdbgrid2->clear_rows();
    show_number(QStringLiteral("0"));
    show_final_picture(false);
    mserial_boresh->set_value(QStringLiteral("0"));
    m_serial_boresh->setText(QStringLiteral("0"));
    empty_boxes({list_person, mperson, mperson_name, MATTACH, mkilo, mcargah, mtype, mno_machine, mbatel});
    for (QWidget* w : header_fields())
        w->setEnabled(true);
    mdate->setFocus();
}

void stage_window::focus(const QString& control) { focus_on_refusal(control, *ssdbgrid2); }

db::row_set stage_window::printed_rows() {
    return printed_stage_lines(conn(), stage_, whole(mserial->text()), company());
}

// --- the search tab ----------------------------------------------------------

db::row_set stage_window::search_rows() {
    return search_stage_sheets(conn(), stage_, searched(searched_), company());
}

void stage_window::show_sums(const db::row_set& rows) {
    const list_sums t = sums_of(rows);
    show_money_sums(t.money, t.quantity);
}

void stage_window::clear_filters() { clear_searched(searched_); }

// --- events ------------------------------------------------------------------

void stage_window::on_deactivated() {
    // Leaving the window drops the worker list's narrowing; a list never
    // opened holds no rows and is left unread (the main window's list may
    // still be coming in beside the window).
    lists_->persons.narrow(QString());
    if (list_person->row_count() > 0)
        list_person->refill();
}

}  // namespace garment
