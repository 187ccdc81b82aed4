/*
 * Makes the controls of a sheet's header, search filters and line grid, and supplies the rows
 * their lists offer. The small makers build on one another: an amount box is a text box with
 * number keys and a regrouping event filter, and a batch box is a picker with a hidden companion
 * that holds the accepted batch. Widgets are handed to a Qt parent, which owns them, and carry an
 * object name by which a window can find them again. Person and product rows are made from the
 * main window's cached lists and kept in statics shared by all windows, while batches are queried
 * on each call.
 */
#include "garment/sheet/sheet_widgets.h"

#include "main_window/lookup_lists.h"

#include "base_data/list_routines.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/text/persian_date.h"
#include "platform/ui/data_combo.h"
#include "platform/ui/date_box.h"
#include "platform/ui/grid/typed_fit.h"
#include "platform/ui/grid/item_grid.h"
#include "garment/sheet/sheet_lines.h"
#include "garment/sheet/sheet_sql.h"
#include "platform/ui/entry_check.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/whole.h"
#include "platform/db/decimal_text.h"

#include <QCheckBox>
#include <QChildEvent>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <map>

namespace garment {

// The object name matters beyond styling: sheet_window::focus_on_sheet finds a control by it, so
// renaming one breaks the focus on a refused entry.
QLineEdit* text_box(QWidget* parent, const char* name, int limit) {
    auto* b = new QLineEdit(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setMaxLength(limit);
    return b;
}

ui::date_box* date_box(QWidget* parent, const char* name) {
    auto* b = new ui::date_box(parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QLineEdit* number_box(QWidget* parent, const char* name, int limit) {
    QLineEdit* b = text_box(parent, name, limit);
    ui::install_number_keys(b);
    return b;
}

QLineEdit* amount_box(QWidget* parent, const char* name, int limit) {
    QLineEdit* b = text_box(parent, name, limit);
    install_amount_box(b);
    return b;
}

QComboBox* typed_box(QWidget* parent, const char* name, int limit) {
    auto* b = new QComboBox(parent);
    b->setObjectName(QString::fromLatin1(name));
    // QComboBox::lineEdit() is null until the box is editable, so offer_only has to come before
    // the length is set.
    ui::offer_only(b);
    if (limit > 0)
        b->lineEdit()->setMaxLength(limit);
    return b;
}

QCheckBox* check_box(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QCheckBox(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QComboBox* pick_box(QWidget* parent, const char* name) {
    auto* b = new QComboBox(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setEditable(false);
    return b;
}

// Clearing first lets the box be filled again without doubled entries, but it also drops the
// current choice: after a refill the blank entry at index 0 is the current one.
void fill_pick_box(QComboBox* b, const QStringList& entries) {
    b->clear();
    b->addItem(QString());
    b->addItems(entries);
}

QStringList list_texts(db::connection& conn, int code, int company) {
    QStringList out;
    for (const QVariantList& r : base_data::file_list_group(conn, code, company).rows())
        out << r.value(0).toString().trimmed();
    return out;
}

std::shared_ptr<ui::drop_down> value_list(const QStringList* entries, bool limited) {
    auto d = std::make_shared<ui::drop_down>();
    d->captions = {QStringLiteral("نام")};
    // The lambda keeps the pointer and not a copy, so a list refilled after the grid was built is
    // what the next reading gives. The list must therefore outlive the drop-down.
    d->rows = [entries] {
        std::vector<QStringList> r;
        for (const QString& e : *entries)
            r.push_back({e});
        return r;
    };
    d->rule = limited ? ui::entry_rule::exact_name : ui::entry_rule::free_text;
    return d;
}

std::vector<QStringList> rows_of(const db::row_set& rows) {
    std::vector<QStringList> out;
    out.reserve(std::size_t(rows.record_count()));
    for (const QVariantList& r : rows.rows()) {
        QStringList cells;
        for (const QVariant& v : r)
            cells << v.toString().trimmed();
        out.push_back(cells);
    }
    return out;
}

ui::row_list current_persons(db::connection& conn) {
    static const QString name = QStringLiteral("list_person");
    // This call comes before times_read because it may read the list again and so move the count;
    // taken the other way round, the count would belong to the older list.
    const db::packed_columns& cached = main_window::current_list(conn, name);
    // Each read of the cached list counts: while the count stands, the rows
    // made of it last time are that list still.
    static int made_of = -1;
    static ui::row_list made;
    const int reads = main_window::times_read(name);
    if (reads != made_of) {
        made = ui::row_list(main_window::list_texts(cached, cached.column_names()));
        made_of = reads;
    }
    return made;
}

ui::data_combo* picker(QWidget* parent, const char* name, const QStringList& captions,
                       std::function<void(const QString&)> notice) {
    auto* c = new ui::data_combo(QString::fromLatin1(name), captions, 0, parent);
    c->notice = std::move(notice);
    c->set_positioning(ui::list_position::prefix);
    return c;
}

ui::data_combo* batch_filter(QWidget* parent, std::function<void(const QString&)> notice) {
    auto* c = picker(parent, "mserial_boresh1", batch_captions(), std::move(notice));
    // The test goes through whole, which rounds, so "0" is taken and so is "0.2", while "12" must
    // be a batch of the list.
    c->set_also_taken([](const QString& text) { return whole(text) == 0; });
    return c;
}

// The captions stand in the column order of offered_batches. The serial has to stay first, as
// add_batch_box takes the accepted batch from cell 0.
const QStringList& batch_captions() {
    static const QStringList captions{QStringLiteral("سريال"), QStringLiteral("تاريخ"), QStringLiteral("محصول"),
                                      QStringLiteral("کارگاه")};
    return captions;
}

const QStringList& worker_captions() {
    static const QStringList captions{QStringLiteral("نام پرسنل"), QStringLiteral("كد پرسنل")};
    return captions;
}

// The inner join drops a cutting sheet whose product is no part of the company. DISTINCT works on
// all four columns, so batch 12 cut for two products gives two rows with the same serial.
std::vector<QStringList> offered_batches(db::connection& conn, int company) {
    return rows_of(conn.query(
        QStringLiteral("SELECT DISTINCT B.serial_boresh, B.date, P.name AS part_name, B.cargah FROM tolid_cloth_boresh B "
                       "JOIN stock_part P ON P.number = B.part AND P.company = B.company "
                       "WHERE B.company = ? AND B.serial_boresh <> 0 AND B.batel = 0 ORDER BY B.serial_boresh"),
        {company}));
}

ui::row_list offered_products(db::connection& conn, int company, const QString& active) {
    // The parts list the main window keeps, read beside it at the login:
    // a window's first drop-down then reads no table of a hundred thousand
    // parts. The rows made of one read of it, for one flag, are shared by
    // every window until the list is read again.
    static const QString name = QStringLiteral("list_part");
    const db::packed_columns& parts = main_window::current_list(conn, name);
    // The rows made for one flag column, with the read count and the company they were made for.
    // The starting count of -1 makes the first comparison fail, so that the rows are built.
    struct made_rows {
        int reads = -1;
        int company = 0;
        ui::row_list rows;
    };
    // Keyed by the flag column alone: one flag keeps the rows of one company at a time, and a call
    // for another company replaces them.
    static std::map<QString, made_rows> made;
    made_rows& m = made[active];
    // Taken after current_list, for the same reason as in current_persons.
    const int reads = main_window::times_read(name);
    if (m.reads == reads && m.company == company)
        return m.rows;
    const int flag = parts.column_index(active), part_name = parts.column_index(QStringLiteral("name")),
              number = parts.column_index(QStringLiteral("number"));
    std::vector<QStringList> rows;
    // When one of the three columns is missing the list stays empty, and that empty list is kept
    // like any other until the count or the company changes.
    if (flag >= 0 && part_name >= 0 && number >= 0)
        for (int r = 0; r < parts.record_count(); ++r)
            if (parts.text(r, flag).trimmed() == QLatin1String("1"))
                rows.push_back({parts.text(r, part_name).trimmed(), parts.text(r, number).trimmed()});
    // The new rows are stored together with their count and company, so an entry can't claim to be
    // current with older rows in it.
    m = {reads, company, ui::row_list(std::move(rows))};
    return m.rows;
}

date_range_boxes add_date_range(QGridLayout* filters, QWidget* tab, int row) {
    date_range_boxes b;
    filters->addWidget(new QLabel(QStringLiteral("از تاريخ"), tab), row, 0);
    b.from = date_box(tab, "mdate1");
    b.to = date_box(tab, "mdate2");
    b.copy = new QPushButton(QStringLiteral("تا"), tab);
    b.copy->setObjectName(QStringLiteral("SSCommand10"));
    filters->addWidget(b.from, row, 1);
    filters->addWidget(b.copy, row, 2);
    filters->addWidget(b.to, row, 3);
    // The struct is captured by value because it is a local that ends with this call; the widgets
    // it points to live on with their parent. The second date box as context ends the connection
    // when that box goes.
    QObject::connect(b.copy, &QPushButton::clicked, b.to, [b] { b.to->set_date_text(b.from->date_text()); });
    return b;
}

remark_boxes add_remarks(QGridLayout* header, QWidget* frame, int row, int size, bool named_label) {
    auto* label = new QLabel(QStringLiteral("ملاحظات"), frame);
    if (named_label)
        label->setObjectName(QStringLiteral("attach"));
    label->setToolTip(QStringLiteral("ملاحظات"));
    header->addWidget(label, row, 0);
    remark_boxes b;
    b.attach = text_box(frame, "MATTACH", size);
    header->addWidget(b.attach, row, 1, 1, 3);
    b.batel = check_box(frame, "mbatel", QStringLiteral("باطل"));
    header->addWidget(b.batel, row, 5);
    return b;
}

batch_boxes add_batch_box(QGridLayout* header, QWidget* frame, int row, int column,
                          std::function<void(const QString&)> notice, bool only_chosen) {
    header->addWidget(new QLabel(QStringLiteral("برنامه توليد"), frame), row, column);
    batch_boxes b;
    b.box = picker(frame, "mserial_boresh", batch_captions(), std::move(notice));
    header->addWidget(b.box, row, column + 1);
    // Holds the batch last accepted, apart from the text in the picker, which may be half typed.
    b.accepted = text_box(frame, "m_serial_boresh", 20);
    b.accepted->hide();
    // The activated signal comes from the user's choice and not from a text or index set by code,
    // so code that shows a batch must set the accepted box itself, as sheet_window::show_batch
    // does.
    QObject::connect(b.box, qOverload<int>(&QComboBox::activated), b.box, [b, only_chosen](int r) {
        if (!only_chosen || b.box->chosen_row() == r)
            b.accepted->setText(b.box->cell(r, 0));
    });
    // Only emptying the text clears the accepted batch. Any other edit leaves it as it was until a
    // row is activated.
    QObject::connect(b.box, &QComboBox::editTextChanged, b.box, [b](const QString& text) {
        if (text.trimmed().isEmpty())
            b.accepted->clear();
    });
    return b;
}

namespace {

// Regroups an amount box's text as its focus comes and goes. Neither form
// is cut to a length: the column's largest value, grouped, is longer than
// nine digits, and a value too large for the column is refused with its
// notice when the sheet is saved.
class amount_format : public QObject {
public:
    // The box is also the parent, so the filter is destroyed with it.
    explicit amount_format(QLineEdit* box) : QObject(box), box_(box) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        QLineEdit* box = ui::whole<QLineEdit>(watched);
        if (box && box == box_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
            const bool in = event->type() == QEvent::FocusIn;
            // The number is parsed from the text shown and then written back in the other form:
            // 1,234,567 becomes 1234567 when the focus comes and is grouped again when it leaves.
            const db::decimal value = db::read_decimal(box_->text());
            box_->setText(db::formatted_text(value, in ? QStringLiteral("######") : QStringLiteral("###,###")));
            box_->setAlignment(in ? Qt::AlignLeft : Qt::AlignRight);
        }
        // The event is passed on, since the line edit still needs it for its cursor and selection.
        return false;
    }

private:
    QLineEdit* box_;
};

// Drops the typing keys of a grid's pick-only columns, in the grid and in
// every cell editor it opens.
class pick_only_keys : public QObject {
public:
    pick_only_keys(ui::item_grid* grid, std::vector<int> columns)
        : QObject(grid), grid_(grid), viewport_(grid->viewport()), columns_(std::move(columns)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The grid, its viewport and its editors send their last events as
        // the grid is destroyed.
        ui::item_grid* grid = ui::whole<ui::item_grid>(grid_);
        if (!grid)
            return false;
        // Qt sends ChildPolished to the viewport once a new child is ready to be shown, which is
        // the moment an editor and its inner widgets exist. The inner ones need the filter too,
        // because in an editable combo box the keys arrive at its line edit.
        if (watched == viewport_ && event->type() == QEvent::ChildPolished) {
            // A cell editor: its keys pass here first.
            if (auto* editor = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child())) {
                editor->installEventFilter(this);
                for (QWidget* inner : editor->findChildren<QWidget*>())
                    inner->installEventFilter(this);
            }
            return false;
        }
        // Keys sent to the viewport itself are left alone here; the filter judges them at the grid
        // or at an editor.
        if (event->type() != QEvent::KeyPress || watched == viewport_)
            return false;
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || (w != grid && !grid->isAncestorOf(w)))
            return false;
        // The column is looked up at each key, so one filter serves the whole grid and follows the
        // current cell.
        if (std::find(columns_.begin(), columns_.end(), grid->currentColumn()) == columns_.end())
            return false;
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        // Keys without text, such as the arrows, pass, and so do Tab (9), Enter (13), Escape (27)
        // and Delete (0x7f). Printable characters from the blank (0x20) upwards are dropped, and
        // so is Backspace (8).
        return !typed.isEmpty() && (typed.front().unicode() >= 0x20 || typed.front().unicode() == 8) &&
               typed.front().unicode() != 0x7f;
    }

private:
    QObject* grid_;
    QObject* viewport_;
    std::vector<int> columns_;
};

}  // namespace

// The box starts right-aligned, as it looks without the focus; from then on amount_format switches
// the side.
void install_amount_box(QLineEdit* box) {
    ui::install_number_keys(box);
    // Qt's longest length, its default: nothing typed is cut.
    box->setMaxLength(32767);
    box->setAlignment(Qt::AlignRight);
    box->installEventFilter(new amount_format(box));
}

// Both objects need the filter: the grid receives the keys typed on a cell, and the viewport
// receives the news of each editor opened. The grid owns the filter.
void make_pick_only(ui::item_grid* grid, std::vector<int> columns) {
    auto* keys = new pick_only_keys(grid, std::move(columns));
    grid->installEventFilter(keys);
    grid->viewport()->installEventFilter(keys);
}

// The two lists are handed on as pointers and read later, so they must live as long as the grid.
ui::item_grid* product_line_grid(QWidget* parent, const QString& table, std::function<ui::row_list()> products,
                                 const QStringList* sizes, const QStringList* colours,
                                 std::function<void(const QString&)> notice, bool code_shown) {
    auto names = std::make_shared<ui::drop_down>();
    names->captions = {QStringLiteral("نام محصول"), QStringLiteral("كد محصول")};
    names->rows = std::move(products);
    // Cell 1 of the picked row, the code, is written into the column "part", so the rows from
    // products must hold the name first and the code second.
    names->fills = {{1, QStringLiteral("part")}};
    names->positioning = ui::list_position::prefix;
    names->unknown = ui::drop_down::unknown_entry::emptied;
    auto* grid = new ui::item_grid(parent);
    grid->setObjectName(line_grid);
    // The order of the columns is bound to product_cells, whose size and color indices are used
    // below; moving a column here without them would lock the wrong cells.
    grid->set_columns({{QStringLiteral("part_name"), QStringLiteral("نام محصول"), 3000, 100, false, names},
                       {QStringLiteral("quantity"), QStringLiteral("تعداد"), 1100, 18, true},
                       {QStringLiteral("fee"), QStringLiteral("في"), 1100, 18, true},
                       {QStringLiteral("part"), QStringLiteral("كد محصول"), 1200, 20, false, nullptr, !code_shown, code_shown},
                       {QStringLiteral("size"), QStringLiteral("سايز"), 1000, 20, false, value_list(sizes)},
                       {QStringLiteral("color"), QStringLiteral("رنگ"), 1000, 20, false, value_list(colours)}});
    ui::set_stored_table(*grid, table);
    grid->set_enter_rule(ui::enter_rule::as_tab);
    grid->set_reports_position(true);
    grid->set_notice(std::move(notice));
    make_pick_only(grid, {product_cells::size, product_cells::color});
    return grid;
}

void show_entry(QComboBox* box, const QString& text) {
    if (!box)
        return;
    if (box->isEditable()) {
        box->setEditText(text);
        return;
    }
    // Without the added entry findText would give -1, and a stored text dropped from the list
    // would show as no choice at all. An entry already there is not added twice.
    if (box->findText(text) < 0)
        box->addItem(text);
    box->setCurrentIndex(box->findText(text));
}

}  // namespace garment
