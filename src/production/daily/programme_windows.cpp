/*
 * Builds the windows of the production programme and the monthly programme on sheet_window. Each
 * passes it a design with the sheet kind, the grid and the list, then adds its own header controls
 * and opens a record as the last step, when the controls that showing it fills exist. Header
 * values pass through sheet_screen under the sheet kind's column names: gather_header takes them
 * from the controls and show_header puts them back. The orderer is held in hidden boxes for name,
 * code and kind, and the code is what gets stored.
 */
#include "production/daily/programme_windows.h"

#include "main_window/lookup_lists.h"
#include "main_window/main_tolid.h"
#include "platform/text/persian_date.h"
#include "platform/ui/date_box.h"
#include "platform/ui/key_filter.h"
#include "production/daily/programme_record.h"
#include "startup/forms/show_form.h"
#include "startup/login_state.h"
#include "platform/ui/data_combo.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace production {

namespace {

// A drop-down that offers its rows but takes any typed text (the contract).
class free_text_combo : public ui::data_combo {
public:
    using ui::data_combo::data_combo;

protected:
    // Calls QComboBox directly and so passes over data_combo's own handling of a lost focus, which
    // would apply to a text that is not among the rows.
    void focusOutEvent(QFocusEvent* event) override { QComboBox::focusOutEvent(event); }
};

// Grid cells go to the sheet by position, so these columns must keep the order of product_lines():
// part, name, quantity.
std::vector<ui::grid_column> product_columns(const QString& code, const QString& name) {
    return {{QStringLiteral("part"), code, 1500, 20},
            {QStringLiteral("part_name"), name, 3500, 50},
            {QStringLiteral("quantity"), QStringLiteral("تعداد"), 1500, 20, true}};
}

// The products a programme line takes: the parts with a formula, read
// again as at load when the part table changes.
std::shared_ptr<const part_offer> programme_parts(db::connection& conn, bool) {
    pick_list l;
    const db::row_set parts = product_parts(conn, startup::login_state().active_company);
    // The three lists grow together, one entry per part, so the same index means the same part in
    // each.
    for (const QVariantList& r : parts.rows()) {
        l.rows.emplace_back(r[0].toString().trimmed(), r[1].toString().trimmed());
        l.details.push_back(part_details(parts, r));
        // Columns 5 and 6 are active and active_product. Both must be 1: a part with 1 and 0 is
        // not offered as active, and a null counts as 0.
        l.active_product.push_back(r[5].toInt() == 1 && r[6].toInt() == 1);
    }
    return std::make_shared<const part_offer>(std::move(l));
}

sheet_window::design program_design() {
    sheet_window::design d;
    d.form = QStringLiteral("tolid_program");
    d.caption = QStringLiteral("برنامه توليد & توليد");
    d.kind = &program_sheet();
    d.lines = product_columns(QStringLiteral("كد محصول"), QStringLiteral("نام محصول"));
    d.list = {{QStringLiteral("attach"), QStringLiteral("ملاحظات"), 3000},
              {QStringLiteral("person_name"), QStringLiteral("سفارش دهنده"), 3000},
              {QStringLiteral("date"), QStringLiteral("تاريخ"), 1200},
              {QStringLiteral("serial"), QStringLiteral("سريال"), 800}};
    // Counted from 0, this is the serial column of the list above; moving the columns means
    // changing it too.
    d.list_key_column = 3;
    d.find_box = true;
    d.parts = programme_parts;
    d.f9_narrows_names = true;
    return d;
}

sheet_window::design month_design() {
    sheet_window::design d;
    d.form = QStringLiteral("tolid_program_month");
    d.caption = QStringLiteral("برنامه توليد ماهيانه & توليد");
    d.kind = &program_month_sheet();
    d.lines = product_columns(QStringLiteral("كد كالا"), QStringLiteral("نام كالا"));
    d.list = {{QStringLiteral("attach"), QStringLiteral("ملاحظات"), 3000},
              {QStringLiteral("month"), QStringLiteral("ماه"), 1500},
              {QStringLiteral("serial"), QStringLiteral("سريال"), 800}};
    // Here serial is third, so the index is 2.
    d.list_key_column = 2;
    d.parts = programme_parts;
    return d;
}

// The parent owns the box and deletes it. It stays hidden but can still be found by its object
// name.
QLineEdit* hidden_box(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->hide();
    return box;
}

}  // namespace

// --- the production programme ---------------------------------------------

tolid_program::tolid_program(db::connection* conn, browse::prompts ask, QWidget* parent)
    : sheet_window(program_design(), conn, std::move(ask), parent) {
    // mserial was made by the base constructor, so its parent already exists and the new controls
    // join it in the same frame.
    QWidget* frame = mserial->parentWidget();
    // The cells are read by number further down: 0 is the code, 1 no_person and 2 the name.
    person_list = new ui::data_combo(QStringLiteral("person_list"),
                                        {QStringLiteral("سريال"), QStringLiteral("no_person"), QStringLiteral("نام")}, 2,
                                        frame);
    person_list->notice = [this](const QString& t) { notice(t); };
    // Read when the list first opens or a typed partner is checked, and again
    // when the partners' stamp has moved; a failed read keeps the rows.
    person_list->set_source([this] {
        browse::run_reported(prompts(), [&] {
            const QString list = QStringLiteral("list_file_person");
            // Written with this-> because the constructor's parameter hides the conn() method.
            const db::packed_columns& rows = main_window::current_list(this->conn(), list);
            // An unchanged count means persons_ was built from these very rows, so the conversion
            // to texts is skipped.
            if (persons_read_ == main_window::times_read(list))
                return;
            persons_ = ui::row_list(main_window::list_texts(
                rows, {QStringLiteral("serial"), QStringLiteral("no_person"), QStringLiteral("name")}));
            // Set last, so if the conversion throws the old count stays and the next opening tries
            // again.
            persons_read_ = main_window::times_read(list);
        });
        return persons_;
    });
    // An event filter sees the focus-out before the combo does, so person_left() runs ahead of the
    // combo's own check.
    person_list->installEventFilter(this);
    mperson = hidden_box(frame, "mperson");
    mperson_code = hidden_box(frame, "mperson_code");
    mno_person = hidden_box(frame, "mno_person");
    // activated comes from a choice by the user and not from setting the value in code, so showing
    // a record does not overwrite the hidden boxes through here.
    connect(person_list, qOverload<int>(&QComboBox::activated), this, [this](int row) {
        mperson->setText(person_list->cell(row, 2));
        mperson_code->setText(person_list->cell(row, 0));
        mno_person->setText(person_list->cell(row, 1));
    });
    SSCommand5 = new QPushButton(QStringLiteral("..."), frame);
    SSCommand5->setObjectName(QStringLiteral("SSCommand5"));
    SSCommand5->setToolTip(QStringLiteral("اطلاعات اشخاص"));
    connect(SSCommand5, &QPushButton::clicked, this, [this] { show_partner_card(); });
    auto* person_row = new QHBoxLayout;
    person_row->addWidget(person_list, 1);
    person_row->addWidget(SSCommand5);
    // The casts give the list one element type. Hidden widgets take no room in the layout.
    for (QWidget* w : {static_cast<QWidget*>(mperson), static_cast<QWidget*>(mperson_code),
                       static_cast<QWidget*>(mno_person)})
        person_row->addWidget(w);
    header()->addRow(QStringLiteral("سفارش دهنده"), person_row);

    mdate = new ui::date_box(frame);
    mdate->setObjectName(QStringLiteral("mdate"));
    mdate_expire = new ui::date_box(frame);
    mdate_expire->setObjectName(QStringLiteral("mdate_expire"));
    header()->addRow(QStringLiteral("تاريخ"), mdate);
    header()->addRow(QStringLiteral("تاريخ اعتبار"), mdate_expire);

    mgharar = new free_text_combo(QStringLiteral("mgharar"),
                                  {QStringLiteral("موضوع"), QStringLiteral("نام طرف قرارداد"), QStringLiteral("تاريخ"),
                                   QStringLiteral("شماره قرارداد")},
                                  3, frame);
    mgharar->lineEdit()->setMaxLength(20);
    // The list offers the final contracts, but any number may be typed.
    mgharar->set_rule(ui::entry_rule::free_text);
    header()->addRow(QStringLiteral("شماره قرارداد"), mgharar);
    mfactory = new QLineEdit(frame);
    mfactory->setObjectName(QStringLiteral("mfactory"));
    mfactory->setMaxLength(10);
    ui::install_number_keys(mfactory);
    header()->addRow(QStringLiteral("سفارش كارخانه"), mfactory);

    browse::run_reported(prompts(), [this] {
        // Filled once while the window is built; the number is column 3, the index passed to the
        // combo above.
        mgharar->fill(main_window::list_texts(contract_list(this->conn(), company()),
                              {QStringLiteral("mozoh"), QStringLiteral("person_name"), QStringLiteral("date"),
                               QStringLiteral("number")}));
    });
    // The deviation report names the programme to open; it stays set.
    const qint64 wanted = qint64(startup::to_show().program_to_show);
    // 0 means that no programme was asked for, and open() then gets no number.
    open(wanted != 0 ? std::optional<QVariant>(wanted) : std::nullopt);
}

// The keys must match the fields in program_sheet(). A missing or misspelt one raises no error:
// value() gives an empty text, and that is what would be stored.
void tolid_program::gather_header(sheet_screen& s) const {
    s.header[QStringLiteral("date")] = mdate->date_text();
    s.header[QStringLiteral("date_expire")] = mdate_expire->date_text();
    s.header[QStringLiteral("person")] = mperson_code->text();
    s.header[QStringLiteral("gharar")] = mgharar->currentText();
    s.header[QStringLiteral("factory")] = mfactory->text();
}

void tolid_program::show_header(const sheet_screen& s) {
    mdate->set_date_text(s.value(QStringLiteral("date")));
    mdate_expire->set_date_text(s.value(QStringLiteral("date_expire")));
    // The index is reset before the text is set, because a change of index also rewrites the edit
    // line; the other way round the contract number would be lost.
    mgharar->setCurrentIndex(-1);
    mgharar->setEditText(s.value(QStringLiteral("gharar")));
    mfactory->setText(s.value(QStringLiteral("factory")));
    mperson->setText(s.value(QStringLiteral("person_name")));
    mperson_code->setText(s.value(QStringLiteral("person")));
    mno_person->setText(s.value(QStringLiteral("no_person")));
    // The list gets the same text as mperson, which person_left() compares to tell an untouched
    // name from a newly typed one.
    person_list->set_value(mperson->text());
}

void tolid_program::clear_header(bool for_new) {
    mdate->set_date_text(calendar::empty_date);
    mdate_expire->set_date_text(calendar::empty_date);
    mgharar->setCurrentIndex(-1);
    mgharar->setEditText(QString());
    mfactory->clear();
    person_list->set_value(QString());
    // New keeps the hidden orderer boxes until an orderer is chosen.
    if (!for_new) {
        mperson->clear();
        mperson_code->clear();
        // The kind starts as 1, a natural person, and not as an empty text, which would read as 0.
        mno_person->setText(QStringLiteral("1"));
    }
}

QList<QWidget*> tolid_program::header_inputs() const { return {mdate, mdate_expire, mgharar, mfactory, person_list}; }

QWidget* tolid_program::first_input() const { return person_list; }

db::row_set tolid_program::list_rows() { return program_list(conn(), company()); }

bool tolid_program::eventFilter(QObject* watched, QEvent* event) {
    if (watched == person_list && event->type() == QEvent::FocusOut)
        person_left();
    // The event is passed on after person_left(), so the combo still handles its own loss of
    // focus.
    return sheet_window::eventFilter(watched, event);
}

// Brings the hidden code and kind into line with the visible name. A chosen row has already set
// mperson, so its name passes the first test; a name only typed differs from it and leaves the
// boxes alone.
void tolid_program::person_left() {
    const QString typed = person_list->currentText().trimmed();
    if (!typed.isEmpty() && typed != mperson->text().trimmed())
        return;  // the combo refuses it and keeps the focus
    if (typed.isEmpty()) {
        // An emptied name means no orderer: the code and the kind both become 0, and a save then
        // stores 0 as the person.
        mperson_code->setText(QStringLiteral("0"));
        mno_person->setText(QStringLiteral("0"));
        return;
    }
    const int row = person_list->currentIndex();
    // The current row must also carry the shown name. If it does not, the code from the loaded
    // record or the last choice is kept.
    if (row >= 0 && person_list->cell(row, 2).trimmed() == typed) {
        mperson_code->setText(person_list->cell(row, 0));
        mno_person->setText(person_list->cell(row, 1));
    }
}

void tolid_program::show_partner_card() {
    // The qualified name reaches the function outside the class; the bare one would find this
    // method itself.
    main_window::show_partner_card(mperson_code->text(), mno_person->text().trimmed().toInt());
}

// --- the monthly programme ------------------------------------------------

tolid_program_month::tolid_program_month(db::connection* conn, browse::prompts ask, QWidget* parent)
    : sheet_window(month_design(), conn, std::move(ask), parent) {
    QWidget* frame = mserial->parentWidget();
    mmonth = new QComboBox(frame);
    mmonth->setObjectName(QStringLiteral("mmonth"));
    // Chosen from the list only.
    mmonth->setEditable(false);
    mmonth->addItems(month_names());
    // Filling an empty combo selects its first entry, so it is reset here. Otherwise a new
    // programme would start with the first month chosen and the check for a missing month would
    // not catch it.
    mmonth->setCurrentIndex(-1);
    header()->addRow(QStringLiteral("ماه "), mmonth);
    mscreen = new QCheckBox(QStringLiteral("صفحه پاک نگردد"), frame);
    mscreen->setObjectName(QStringLiteral("mscreen"));
    header()->addRow(QString(), mscreen);
    open();
}

void tolid_program_month::gather_header(sheet_screen& s) const { s.header[QStringLiteral("month")] = mmonth->currentText(); }

void tolid_program_month::show_header(const sheet_screen& s) {
    // A stored text that is no month's name gives index -1 and shows no month; a save is then
    // refused until one is chosen.
    mmonth->setCurrentIndex(int(month_names().indexOf(s.value(QStringLiteral("month")).trimmed())));
}

// The month is cleared for New as well, whatever mscreen says; that box concerns the lines.
void tolid_program_month::clear_header(bool) { mmonth->setCurrentIndex(-1); }

// mscreen is left out, as it holds no value of the sheet.
QList<QWidget*> tolid_program_month::header_inputs() const { return {mmonth}; }

QWidget* tolid_program_month::first_input() const { return mmonth; }

// Read from the box when asked, so a tick made just before New already counts.
bool tolid_program_month::keep_lines_on_new() const { return mscreen->isChecked(); }

db::row_set tolid_program_month::list_rows() { return program_month_list(conn(), company()); }

}  // namespace production
