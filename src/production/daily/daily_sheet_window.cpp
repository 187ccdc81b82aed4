/*
 * Builds the entry window for daily production sheets on top of sheet_window. A design gives the
 * base its grid columns, list tab and part source; the constructor then adds the header boxes,
 * reads the lookup lists and opens the window. The drop-downs and the window share one daily_lists
 * object, which is still empty when the columns are made and is filled before open(). Header
 * values travel as named texts: gather_header writes them from the boxes and show_header puts them
 * back. The machine is kept in a hidden box apart from the combo's text, and machine_left brings
 * the two together when the combo loses focus.
 */
#include "production/daily/daily_sheet_window.h"

#include "platform/text/persian_date.h"
#include "platform/ui/date_box.h"
#include "platform/ui/figure_box.h"
#include "platform/ui/key_filter.h"
#include "production/daily/daily_sheet_record.h"
#include "startup/login_state.h"
#include "platform/ui/data_combo.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <algorithm>

namespace production {

// What the line grid's value lists and programme list offer, read at load.
struct daily_lists {
    // The drop-downs hold this object through a shared pointer, so it lives as long as the last of
    // them, and they see whatever it contains at the moment they ask for rows.
    QStringList stages, stoppages;
    std::vector<QStringList> programmes;  // serial, date, orderer, factory order, notes
};

namespace {

std::vector<ui::grid_column> daily_columns(const std::shared_ptr<daily_lists>& lists) {
    const QString reel = QStringLiteral("قرقره");
    const QString quantity = QStringLiteral("تعداد");
    const QString time = QStringLiteral("زمان");
    auto text = [](const char* field, const QString& caption, int width) {
        return ui::grid_column{QString::fromLatin1(field), caption, width, 20};
    };
    auto number = [](const char* field, const QString& caption) {
        return ui::grid_column{QString::fromLatin1(field), caption, 900, 15, true};
    };
    // The value lists of the stage and stoppage cells offer the lookup
    // lists' texts; like any value list they also take a typed text.
    auto values = [](QString caption, std::function<const QStringList&()> texts) {
        auto list = std::make_shared<ui::drop_down>();
        list->captions = {std::move(caption)};
        // Rows are made anew on each call instead of being copied now, because the texts have not
        // been read yet when the columns are built.
        list->rows = [texts = std::move(texts)] {
            std::vector<QStringList> rows;
            for (const QString& t : texts())
                rows.push_back({t});
            return rows;
        };
        list->rule = ui::entry_rule::free_text;
        return list;
    };
    auto valued = [](ui::grid_column c, std::shared_ptr<const ui::drop_down> list) {
        c.list = std::move(list);
        return c;
    };
    // The programme cell offers the programmes and keeps the chosen one's
    // factory order; it takes any typed order.
    auto programmes = std::make_shared<ui::drop_down>();
    programmes->captions = {QStringLiteral("سريال"), QStringLiteral("تاريخ"), QStringLiteral("نام سفارش دهنده"),
                            QStringLiteral("كارخانه"), QStringLiteral("توضيحات")};
    // Counted from 0, column 3 is the factory order: the constructor fills each row as serial,
    // date, person_name, factory, attach. Changing that order means changing this index and the
    // captions too.
    programmes->shown = 3;
    programmes->rows = [lists] { return lists->programmes; };
    programmes->rule = ui::entry_rule::free_text;
    programmes->positioning = ui::list_position::exact;
    // The stage and stoppage lambdas state a reference as their return type. Without it they would
    // return a copy, and the reference passed on through std::function would point to a list
    // already destroyed.
    return {text("part", QStringLiteral("كد كالا"), 1300),
            {QStringLiteral("part_name"), QStringLiteral("نام كالا"), 2500, 50},
            valued(number("program", QStringLiteral("برنامه")), programmes),
            valued(text("doreh", QStringLiteral("مرحله"), 1200),
                   values(QStringLiteral("مرحله"), [lists]() -> const QStringList& { return lists->stages; })),
            text("palet1", reel, 900), number("quantity1", quantity), number("time1", time),
            text("palet2", reel, 900), number("quantity2", quantity), number("time2", time),
            valued(text("tavagof", QStringLiteral("نوع توقف"), 1300),
                   values(QStringLiteral("نوع توقف"), [lists]() -> const QStringList& { return lists->stoppages; })),
            number("time3", time),
            text("palet_first", reel, 900), number("quantity_first", quantity),
            text("palet_input", reel, 900), number("quantity_input", quantity),
            text("palet_end", reel, 900), number("quantity_end", quantity)};
}

// The parts a sheet line takes from the cached part list: the active ones,
// and once the part table has changed, the active raw materials; each
// shared with every other window over the same reading of the list.
std::shared_ptr<const part_offer> daily_parts(db::connection& conn, bool refreshed) {
    if (refreshed) {
        std::shared_ptr<const part_offers> offers = offered_part_lists(conn);
        // The returned pointer leads to the materials alone but shares ownership of the whole
        // offers object, which therefore stays alive while a window uses it.
        return {offers, &offers->materials};
    }
    static part_list_share<part_offer> active_parts{[](const db::packed_columns& parts) {
        pick_list l;
        const int number = parts.column_index(QStringLiteral("number"));
        const int name = parts.column_index(QStringLiteral("name"));
        const int active = parts.column_index(QStringLiteral("active"));
        for (const auto& p : parts.rows())
            if (p.value(active).toInt() == 1) {
                l.rows.emplace_back(p.value(number).toString().trimmed(), p.value(name).toString().trimmed());
                // Details are taken by the row's index in the full list, not by its place among
                // the active ones. If row 0 is inactive and row 1 active, the first entry of l
                // gets the details of row 1. One detail is added per row, so the two lists stay in
                // step until the sort.
                l.details.push_back(part_details(parts, p.index()));
            }
        sort_by_code(l);
        return part_offer(std::move(l));
    }};
    return active_parts.current(conn);
}

sheet_window::design daily_design(const std::shared_ptr<daily_lists>& lists) {
    sheet_window::design d;
    d.form = QStringLiteral("tolid_gelvar_daily");
    d.caption = QStringLiteral("اطلاعات روزانه توليد & توليد");
    d.kind = &daily_sheet();
    d.lines = daily_columns(lists);
    d.list = {{QStringLiteral("serial"), QStringLiteral("سريال"), 800},
              {QStringLiteral("date"), QStringLiteral("تاريخ"), 1200},
              {QStringLiteral("tolid"), QStringLiteral("توليد"), 900},
              {QStringLiteral("machine"), QStringLiteral("ماشين"), 900},
              {QStringLiteral("shift"), QStringLiteral("شيفت"), 900}};
    d.list_key_column = 0;
    d.find_box = true;
    d.attach_name = QStringLiteral("Mattach");
    d.parts = daily_parts;
    return d;
}

QLineEdit* number_box(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setMaxLength(5);
    ui::install_number_keys(box);
    ui::align_figures(box);
    return box;
}

QLineEdit* shown_box(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    return box;
}

}  // namespace

// Makes the lists before the base is constructed, since the base's design already needs them; the
// private constructor then stores the same object in lists_.
tolid_gelvar_daily::tolid_gelvar_daily(db::connection* conn, browse::prompts ask, QWidget* parent)
    : tolid_gelvar_daily(std::make_shared<daily_lists>(), conn, std::move(ask), parent) {}

tolid_gelvar_daily::tolid_gelvar_daily(std::shared_ptr<daily_lists> lists, db::connection* conn, browse::prompts ask,
                                       QWidget* parent)
    : sheet_window(daily_design(lists), conn, std::move(ask), parent), lists_(std::move(lists)) {
    QWidget* frame = mserial->parentWidget();
    mdate = new ui::date_box(frame);
    mdate->setObjectName(QStringLiteral("mdate"));
    header()->addRow(QStringLiteral("تاريخ"), mdate);
    mtolid = number_box(frame, "mtolid");
    header()->addRow(QStringLiteral("دوره توليد"), mtolid);

    machine_list = new ui::data_combo(QStringLiteral("machine_list"),
                                         {QStringLiteral("نام"), QStringLiteral("سريال"), QStringLiteral("كد")}, 2,
                                         frame);
    machine_list->notice = [this](const QString& t) { notice(t); };
    machine_list->installEventFilter(this);
    // Holds the serial that is gathered as "machine". It is separate from the combo, whose text
    // may be something typed that matches no machine.
    mmachine = new QLineEdit(frame);
    mmachine->setObjectName(QStringLiteral("mmachine"));
    mmachine->hide();
    mnumber = shown_box(frame, "mnumber");
    mname = shown_box(frame, "mname");
    // activated is emitted when the user picks a row, not when code sets the value, so show_header
    // can fill these boxes itself without this handler running.
    connect(machine_list, qOverload<int>(&QComboBox::activated), this, [this](int row) {
        mmachine->setText(machine_list->cell(row, 2));
        mnumber->setText(machine_list->cell(row, 1));
        mname->setText(machine_list->cell(row, 0));
    });
    auto* machine_row = new QHBoxLayout;
    machine_row->addWidget(machine_list);
    machine_row->addWidget(mmachine);
    machine_row->addWidget(mnumber);
    machine_row->addWidget(mname, 1);
    header()->addRow(QStringLiteral("كد ماشين"), machine_row);
    mshift = number_box(frame, "mshift");
    header()->addRow(QStringLiteral("شيفت"), mshift);
    // The column holds 500 characters.
    mattach->setMaxLength(500);

    browse::run_reported(prompts(), [this] {
        std::vector<QStringList> machines;
        const db::row_set rows = daily_machines(this->conn(), company());
        // Query columns serial, name, number become name, number, serial. Serial 7, name A, number
        // 12 gives {A, 12, 7}, so cell 2 is the serial, cell 1 the number and cell 0 the name
        // wherever the combo is read.
        for (const QVariantList& r : rows.rows())
            machines.push_back({r[1].toString(), r[2].toString(), r[0].toString()});
        machine_list->fill(machines);
        // The parameter conn hides the accessor of that name, hence this->.
        lists_->stages = daily_value_list(this->conn(), stage_list_code, company());
        lists_->stoppages = daily_value_list(this->conn(), stoppage_list_code, company());
        const db::row_set programmes = daily_programmes(this->conn(), company());
        for (const QVariantList& r : programmes.rows()) {
            QStringList row;
            for (const char* c : {"serial", "date", "person_name", "factory", "attach"})
                row << r.value(programmes.column_index(QString::fromLatin1(c))).toString().trimmed();
            lists_->programmes.push_back(row);
        }
    });
    // Comes last because the boxes must exist and the lists be filled before a sheet is shown.
    // Called from this constructor and not the base's, its virtual calls reach the overrides
    // below.
    open();
}

const QStringList& tolid_gelvar_daily::stages() const { return lists_->stages; }
const QStringList& tolid_gelvar_daily::stoppages() const { return lists_->stoppages; }

void tolid_gelvar_daily::gather_header(sheet_screen& s) const {
    s.header[QStringLiteral("date")] = mdate->date_text();
    s.header[QStringLiteral("tolid")] = mtolid->text();
    s.header[QStringLiteral("machine")] = mmachine->text();
    // The combo's text goes along with the serial because check_header refuses a sheet when either
    // is blank.
    s.header[QStringLiteral("machine_list")] = machine_list->currentText();
    s.header[QStringLiteral("shift")] = mshift->text();
}

void tolid_gelvar_daily::show_header(const sheet_screen& s) {
    mdate->set_date_text(s.value(QStringLiteral("date")));
    mtolid->setText(s.value(QStringLiteral("tolid")));
    mmachine->setText(s.value(QStringLiteral("machine")));
    machine_list->set_value(s.value(QStringLiteral("machine_list")));
    mname->setText(s.value(QStringLiteral("machine_name")));
    mnumber->setText(s.value(QStringLiteral("machine_number")));
    mshift->setText(s.value(QStringLiteral("shift")));
}

void tolid_gelvar_daily::clear_header(bool) {
    // The same empty date is refused by check_header, so a cleared sheet cannot be stored until a
    // date is entered.
    mdate->set_date_text(calendar::empty_date);
    for (QLineEdit* box : {mtolid, mmachine, mnumber, mname, mshift})
        box->clear();
    machine_list->set_value(QString());
}

// The number and name boxes are left out: they are read-only and follow from the machine.
QList<QWidget*> tolid_gelvar_daily::header_inputs() const { return {mdate, mtolid, mmachine, machine_list, mshift}; }

QWidget* tolid_gelvar_daily::first_input() const { return mdate; }

db::row_set tolid_gelvar_daily::list_rows() { return daily_sheet_list(conn(), company()); }

bool tolid_gelvar_daily::eventFilter(QObject* watched, QEvent* event) {
    if (watched == machine_list && event->type() == QEvent::FocusOut)
        machine_left();
    // The event is passed on in either case, so the base still handles the loss of focus.
    return sheet_window::eventFilter(watched, event);
}

void tolid_gelvar_daily::machine_left() {
    const QString typed = machine_list->currentText().trimmed();
    if (typed.isEmpty()) {
        // Emptying the combo must also drop the hidden serial, or the sheet would still carry the
        // former machine.
        for (QLineEdit* box : {mmachine, mnumber, mname})
            box->clear();
        return;
    }
    // A code not chosen from the list: the combo refuses it and keeps the focus.
    if (typed != mmachine->text().trimmed())
        return;
    const int row = machine_list->currentIndex();
    // The current row may be none (-1) or belong to another machine than the text, so its cells
    // are used just when its serial equals the typed one. With 7 typed and a current row of serial
    // 9, the boxes keep what they show.
    if (row >= 0 && machine_list->cell(row, 2).trimmed() == typed) {
        mmachine->setText(machine_list->cell(row, 2));
        mnumber->setText(machine_list->cell(row, 1));
        mname->setText(machine_list->cell(row, 0));
    }
}

}  // namespace production
