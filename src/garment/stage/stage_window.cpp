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

// The window's lists: the code lists read at its load, the products, the
// batches and the search tab's persons at their first use.
struct stage_window::lists {
    QStringList types, machines;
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
    using S = stage_screen;
    // The batch is only shown: the accepted one is gathered. The empty
    // screen keeps the batch and the lines until a sheet is shown or a new
    // one begun; New keeps the date and starts on batch 0.
    constexpr unsigned batch = hidden | kept_by_clear | zero_on_new;
    describe_screen({{mserial_boresh, &S::serial_boresh, shown_only | batch},
                     {m_serial_boresh, &S::serial_boresh, batch},
                     {mdate, &S::date, kept_by_new},
                     {mbatel, &S::batel},
                     {MATTACH, &S::attach},
                     {mcargah, &S::cargah},
                     {mtype, &S::type},
                     {mno_machine, &S::machine},
                     {mkilo, &S::kilo},
                     {mperson, &S::person},
                     // A code that names no worker keeps the code and shows no name.
                     {list_person, &S::person_text, gathered_only},
                     {list_person, &S::person_name, shown_only},
                     {mperson_name, &S::person_name, hidden},
                     {ssdbgrid2, &S::lines, hidden | kept_by_clear}},
                    mdate);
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
    add_date_box();
    place(h, frame,
          {{"برنامه توليد", mserial_boresh = new ui::data_combo(QStringLiteral("mserial_boresh"), batch_captions(), 0, frame),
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
    add_workshop_box(1, 4);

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
    MATTACH = add_remark_boxes(3, 1000);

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
        sheet_tab(), stage_.table, [this] { return lists_->products.rows(); }, &shared_lists().sizes,
        &shared_lists().colours,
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
    own_filters({{mtype1, &F::type}, {mno_machine1, &F::machine}, {mserial_boresh1, &F::serial_boresh}});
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
    read_code_lists();
    lists_->types = entries(stage_.type_list);
    lists_->machines = entries(stage_.machine_list);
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

// --- the screen_view side ---------------------------------------------------

void stage_window::show(const stage_screen& s) {
    show_number(s.serial);
    fields().show(s);
}

void stage_window::clear() {
    show_number(QStringLiteral("0"));
    fields().clear(false);
    fields().set_enabled(false);
}

void stage_window::focus(const QString& control) { focus_on_refusal(control, *ssdbgrid2); }

db::row_set stage_window::printed_rows() {
    return printed_stage_lines(conn(), stage_, whole(mserial->text()), company());
}

// --- the search tab ----------------------------------------------------------

db::row_set stage_window::search_rows() {
    return search_stage_sheets(conn(), stage_, searched(), company());
}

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
