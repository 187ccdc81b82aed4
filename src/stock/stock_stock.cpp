/*
 * Edits the stores of the active company one at a time, with a second tab listing them all. The
 * browse controller drives the window through the overridden methods: a loaded store fills the
 * boxes, and a save passes chk_sanad(), then chk_inside() and write() on the connection handed to
 * them. chk_sanad() copies the checked boxes into `saving_`, and the later steps work from that
 * copy instead of the widgets. The code of the store last read comes from the controller's loaded
 * key, so it stays known while the code box is being changed. A store in use cannot be deleted,
 * and on a save it keeps its code and name.
 */
#include "stock/stock_stock.h"

#include "main_window/lookup_lists.h"
#include "platform/db/connection.h"
#include "platform/ui/escape_close.h"
#include "platform/ui/grid/item_grid.h"
#include "platform/ui/key_filter.h"
#include "startup/login_state.h"
#include "stock/stock_rights.h"
#include "stock/store_texts.h"
#include "schema/catalogue.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

namespace stock {
namespace {

// Read afresh at each call, whereas the order made by stores_order() keeps the company of the
// moment the window was constructed.
int company() { return startup::login_state().active_company; }

browse::record_order stores_order() {
    browse::record_order order;
    order.table = QStringLiteral("stock_stock");
    order.key = QStringLiteral("serial");
    order.code_key = true;
    // The placeholder here is filled from condition_values, so the two must agree in number and
    // order.
    order.condition = QStringLiteral("company = ?");
    order.condition_values = {company()};
    return order;
}

QLineEdit* text_box(QWidget* parent, const char* name, int limit) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setMaxLength(limit);
    return box;
}

QComboBox* method_box(QWidget* parent, const char* name, const QStringList& methods) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    // Not editable: a method can only be picked from the list.
    box->setEditable(false);
    box->addItems(methods);
    // Filling an empty combo box selects its first item; -1 undoes that, so no method appears
    // chosen before one is.
    box->setCurrentIndex(-1);
    return box;
}

// findText() gives -1 for a caption that is not in the list, which leaves the box without a
// choice.
void set_method(QComboBox* box, const QString& caption) { box->setCurrentIndex(box->findText(caption.trimmed())); }

// The rows of a cached account list for an account box.
std::vector<QStringList> account_rows(db::connection& conn, const QString& list, bool with_taf_ok) {
    std::vector<QStringList> rows;
    const db::packed_columns& accounts = main_window::current_list(conn, list);
    const int number = accounts.column_index(QStringLiteral("number"));
    const int name = accounts.column_index(QStringLiteral("name"));
    const int taf_ok = accounts.column_index(QStringLiteral("taf_ok"));
    for (const auto& r : accounts.rows()) {
        // The cell order must follow the captions given to the combo boxes in build(); the name at
        // index 1 is also what fills the label beside the box.
        QStringList row{r.value(number).toString().trimmed(), r.value(name).toString().trimmed()};
        // A missing taf_ok column, or a value other than 1, reads as no.
        if (with_taf_ok)
            row << (taf_ok >= 0 && r.value(taf_ok).toInt() == 1 ? yes_word : no_word);
        rows.push_back(row);
    }
    return rows;
}

}  // namespace

// The navigator is given its connection by the same rule as conn(): the one passed in, or the
// shared one. build() must come before the opening, since loading a store writes into the boxes.
stock_stock::stock_stock(db::connection* conn, browse::prompts ask, QWidget* parent)
    : QWidget(parent), conn_(conn), ask_(ask),
      controller_(*this, browse::record_navigator(conn ? *conn : db::shared(), stores_order()), ask) {
    setObjectName(QStringLiteral("stock_stock"));
    setWindowTitle(store_caption);
    setLayoutDirection(Qt::RightToLeft);
    build();
    ui::install_escape_close(this);
    browse::run_reported(ask_, [this] {
        refresh_list();
        // The window opens on the last store in the order of stores_order().
        controller_.open(controller_.navigator().last());
    });
    SSTab1->setCurrentIndex(0);
}

stock_stock::~stock_stock() = default;

db::connection& stock_stock::conn() const { return conn_ ? *conn_ : db::shared(); }

// Creates both tabs and wires them. The public button pointers are copies of those in `buttons_`.
void stock_stock::build() {
    auto* top = new QVBoxLayout(this);
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    top->addWidget(SSTab1);

    auto* entry = new QWidget(SSTab1);
    auto* entry_layout = new QVBoxLayout(entry);
    auto* record_row = new QHBoxLayout;
    buttons_ = browse::record_buttons::make(entry, record_row);
    entry_layout->addLayout(record_row);
    m_first = buttons_.m_first;
    m_pre = buttons_.m_pre;
    m_next = buttons_.m_next;
    m_last = buttons_.m_last;
    m_append = buttons_.m_append;
    m_update = buttons_.m_update;
    m_cancel = buttons_.m_cancel;
    m_delete = buttons_.m_delete;

    auto* form = new QFormLayout;
    entry_layout->addLayout(form);
    Mserial = text_box(entry, "Mserial", 3);
    ui::install_number_keys(Mserial);
    // The code is put into its stored form when the box is left; chk_sanad() does it again,
    // because a save can come without that.
    connect(Mserial, &QLineEdit::editingFinished, this, [this] { Mserial->setText(store_code(Mserial->text())); });
    Mname = text_box(entry, "Mname", 30);
    // Never shown: it keeps the name as loaded, for the test whether the name was changed and for
    // putting it back.
    OLD_NAME = text_box(entry, "OLD_NAME", 30);
    OLD_NAME->hide();
    mcalculate = method_box(entry, "mcalculate", actual_issue_methods());
    mcalculate_sec = method_box(entry, "mcalculate_sec", estimated_issue_methods());
    // The estimated method is optional: Delete or Backspace clears it.
    mcalculate_sec->installEventFilter(this);

    moein_list = new ui::data_combo(QStringLiteral("moein_list"),
                                {account_moein_caption, account_name_caption, account_taf_ok_caption}, 0, entry);
    taf_list = new ui::data_combo(QStringLiteral("taf_list"), {account_taf_caption, account_name_caption}, 0, entry);
    moein_name = new QLabel(entry);
    moein_name->setObjectName(QStringLiteral("moein_name"));
    taf_name = new QLabel(entry);
    taf_name->setObjectName(QStringLiteral("taf_name"));
    moein_list->set_source([this] { return account_rows(conn(), QStringLiteral("list_hasab_moein"), true); });
    taf_list->set_source([this] { return account_rows(conn(), QStringLiteral("list_hasab_taf"), false); });
    for (auto [box, label] : {std::pair{moein_list, moein_name}, std::pair{taf_list, taf_name}}) {
        box->notice = [this](const QString& t) {
            if (ask_.notice)
                ask_.notice(t);
        };
        // `activated` fires on a user's choice only, so values set by show_values() leave the
        // label empty. The two pointers are captured by value because the loop variables end with
        // each turn.
        connect(box, qOverload<int>(&QComboBox::activated), this,
                [box, label](int row) { label->setText(box->cell(row, 1).trimmed()); });
    }
    mattach = text_box(entry, "mattach", 500);

    form->addRow(store_code_label, Mserial);
    form->addRow(store_name_label, Mname);
    auto account_row = [&](ui::data_combo* box, QLabel* label) {
        auto* row = new QHBoxLayout;
        row->addWidget(box);
        row->addWidget(label, 1);
        return row;
    };
    form->addRow(store_moein_label, account_row(moein_list, moein_name));
    form->addRow(store_taf_label, account_row(taf_list, taf_name));
    form->addRow(store_calculate_label, mcalculate);
    form->addRow(store_calculate_sec_label, mcalculate_sec);
    form->addRow(store_attach_label, mattach);
    SSTab1->addTab(entry, store_entry_tab);

    auto* list = new QWidget(SSTab1);
    auto* list_layout = new QVBoxLayout(list);
    SSDBGrid1 = new ui::item_grid(list);
    SSDBGrid1->setObjectName(QStringLiteral("SSDBGrid1"));
    // refresh_list() appends its cells in this same order, so a column moved here has to move
    // there too.
    SSDBGrid1->set_columns({{QStringLiteral("calculate_sec"), store_list_calculate_sec},
                            {QStringLiteral("calculate"), store_list_calculate},
                            {QStringLiteral("name"), store_name_label},
                            {QStringLiteral("serial"), store_code_label, 600}});
    SSDBGrid1->set_view_only();
    SSDBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    ui::use_grid_layout_file(*SSDBGrid1, objectName(), 1);
    list_layout->addWidget(SSDBGrid1);
    SSTab1->addTab(list, store_list_tab);

    buttons_.hold_to_rights(this, controller_, [] { return stock_rights(); });
    // Delete does nothing while the code box holds no store code.
    QObject::disconnect(m_delete, &QPushButton::clicked, nullptr, nullptr);
    connect(m_delete, &QPushButton::clicked, this, [this] {
        // toInt() gives 0 for an empty or non-numeric text, and for "000" as well.
        if (Mserial->text().trimmed().toInt() != 0)
            controller_.remove();
    });
    // Connected after both tabs are added, so the index change caused by adding the first one is
    // not handled.
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int index) {
        pages_.tab_changed(
            index, SSTab1, SSDBGrid1, controller_, [this] { return shown_key(); }, [this] { refresh_list(); }, ask_);
    });

    resize(560, 360);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        // At the top, centred once show_form has enlarged it for the zoom.
        const int zoom = startup::login_state().zoom_percent;
        // The zoom is the growth in percent, and half of it is taken off the left edge. On a
        // screen 1920 wide, with a width of 560 and a zoom of 50, this is 680 - 140 = 540, which
        // centres the enlarged width of 840. The lower bound of 0 keeps a wide window from
        // starting left of the screen.
        move(std::max(0, (screen->availableGeometry().width() - width()) / 2 - width() * zoom / 200), 0);
    }
}

void stock_stock::refresh_list() {
    SSDBGrid1->clear_rows();
    const db::row_set r = stock_list_stock(conn(), {store_condition::all, {}}, company());
    for (int i = 0; i < r.record_count(); ++i) {
        const QVariantList& row = r.rows()[static_cast<std::size_t>(i)];
        // A field missing from the result gives an empty cell, since value() returns an invalid
        // QVariant for an index out of range.
        auto at = [&](const char* c) { return row.value(r.column_index(QString::fromLatin1(c))).toString().trimmed(); };
        SSDBGrid1->append_row({at("calculate_sec"), at("calculate"), at("name"), at("serial")});
    }
    // Every field of the stores behind the four columns, for the exports.
    SSDBGrid1->set_source_rows(db::typed_rowset(r, schema::declared_types(schema::global_catalogue(), QStringLiteral("stock_stock"))));
}


bool stock_stock::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mcalculate_sec && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Delete || key == Qt::Key_Backspace) {
            mcalculate_sec->setCurrentIndex(-1);
            // Consumed, so the combo box does not act on the key itself.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}



void stock_stock::set_fields_enabled(bool on) {
    browse::set_enabled({Mserial, Mname, mcalculate, mcalculate_sec, moein_list, taf_list, mattach},
                        on);
}

// Mname and OLD_NAME are set together, so a store just shown counts as having an unchanged name.
// An empty store_values clears the form.
void stock_stock::show_values(const store_values& v) {
    Mserial->setText(v.serial);
    Mname->setText(v.name);
    OLD_NAME->setText(v.name);
    mattach->setText(v.attach);
    set_method(mcalculate, v.calculate);
    set_method(mcalculate_sec, v.calculate_sec);
    moein_list->set_value(v.moein);
    taf_list->set_value(v.taf);
    // The names show only once an account is chosen from its list.
    moein_name->clear();
    taf_name->clear();
}

store_values stock_stock::screen() const {
    // Filled by position: the order must match the members of store_values, which differs from the
    // order of the boxes on the form.
    return {Mserial->text(),         Mname->text(),       moein_list->currentText(),   taf_list->currentText(),
            mattach->text(),         mcalculate->currentText(), mcalculate_sec->currentText()};
}

// The code as read, whatever the box holds now; empty when no store is loaded.
QString stock_stock::loaded_code() const {
    return controller_.loaded_key().isNull() ? QString() : controller_.loaded_key().toString().trimmed();
}

// --- the record buttons' side ---------------------------------------------------

bool stock_stock::swap(const QVariant& key) {
    // When the store is not found the boxes stay untouched and the caller gets false.
    const std::optional<store_values> v = read_store(conn(), key.toString(), company());
    if (!v)
        return false;
    show_values(*v);
    set_fields_enabled(true);
    return true;
}

std::vector<db::sent_statement> stock_stock::stamp_reads(const QVariant& key) const {
    QString code = key.toString().trimmed();
    // A waiting code replaces the key once and is then dropped. If store 12 is being saved as 34,
    // chk_sanad() leaves 12 for the read before the write, and write() leaves 34 for the one after
    // it.
    if (stamp_code_) {
        code = *stamp_code_;
        stamp_code_.reset();
    }
    return {db::stamp_read(QStringLiteral("stock_stock"), QStringLiteral("company = ? AND serial = ?"),
                           {company(), code})};
}

std::vector<db::sent_statement> stock_stock::loading_reads(const QVariant& key) const {
    // Every column of the store, read by name: the stamp's own statement.
    return {db::stamp_read(QStringLiteral("stock_stock"), QStringLiteral("company = ? AND serial = ?"),
                           {company(), key.toString()})};
}

bool stock_stock::take_loaded(const QVariant&, std::span<const db::row_set> rows) {
    if (rows.empty() || rows.front().record_count() == 0)
        return false;
    // Copied because move_first() changes the row set's position, and the span gives read-only
    // access.
    db::row_set store = rows.front();
    store.move_first();
    show_values(store_of(store));
    set_fields_enabled(true);
    return true;
}

void stock_stock::empty_file() {
    show_values({});
    set_fields_enabled(false);
}

void stock_stock::begin_new() {
    show_values({});
    set_fields_enabled(true);
    SSTab1->setCurrentIndex(0);
    Mserial->setFocus();
}

// The typed code, which differs from loaded_code() while a store is being renumbered.
QVariant stock_stock::shown_key() const { return Mserial->text().trimmed(); }

// The short forms judge the boxes, for chk_sanad(); the long ones take the values as arguments, so
// chk_inside() can judge the saved copy.
bool stock_stock::name_check_needed(bool is_new) const { return name_check_needed(is_new, screen(), OLD_NAME->text()); }

bool stock_stock::code_check_needed(bool is_new) const { return code_check_needed(is_new, screen()); }

bool stock_stock::name_check_needed(bool is_new, const store_values& v, const QString& old_name) const {
    // Compared untrimmed: a blank added at the end counts as a new name and triggers the check.
    return is_new || v.name != old_name;
}

bool stock_stock::code_check_needed(bool is_new, const store_values& v) const {
    // An unchanged code must skip the check, or the store would be found as the owner of its own
    // code.
    return is_new || v.serial.trimmed() != loaded_code();
}

// The checks run from the boxes alone to those needing the database, and the first failure ends
// the save. Several steps change the boxes, so the order matters.
std::optional<browse::refusal> stock_stock::chk_sanad(const browse::prompts& ask, bool is_new) {
    if (auto r = check_store_boxes(screen()))
        return browse::refusal{r->notice, r->focus};
    // Done before the code is compared or looked up, so that both work on the stored form.
    Mserial->setText(store_code(Mserial->text()));
    try {
        if (name_check_needed(is_new) && store_name_taken(conn(), Mname->text(), company()))
            return browse::refusal{browse::two_lines(store_name_taken_first, store_name_taken_last),
                                   QStringLiteral("Mname")};
        if (auto r = check_store_accounts(conn(), moein_list->currentText(), taf_list->currentText(), company()))
            return browse::refusal{r->notice, r->focus};
        if (!is_new) {
            if (auto used = store_in_use(conn(), loaded_code(), company())) {
                // An empty text still means the store is in use; there is just no detail to show.
                if (!used->isEmpty() && ask.notice)
                    ask.notice(*used);
                // A missing `ask` callback counts as a no. The empty refusal stops the save
                // without a further notice.
                if (!ask.ask || !ask.ask(browse::two_lines(store_used_question_first, store_used_question_last)))
                    return browse::refusal{};
                // A used store keeps its code and name; the rest is saved.
                Mname->setText(OLD_NAME->text());
                Mserial->setText(loaded_code());
            }
        }
        // Placed after the restoring above: a used store has its loaded code back by then, so no
        // check is needed for it.
        if (code_check_needed(is_new) && store_code_taken(conn(), Mserial->text(), company()))
            return browse::refusal{store_code_taken_notice, QStringLiteral("Mserial")};
    } catch (const db::db_exception& e) {
        if (ask.error)
            ask.error(e.error());
        // The error has been reported already, so the refusal carries no text.
        return browse::refusal{};
    }
    // Taken last, so the copy holds the normalised code and any restored code and name.
    saving_ = screen();
    saving_old_name_ = OLD_NAME->text();
    // The store the save is held against is the one read, whatever code
    // the box holds now.
    if (!is_new)
        stamp_code_ = loaded_code();
    return std::nullopt;
}

std::optional<browse::refusal> stock_stock::chk_inside(db::connection& c, const QVariant&, bool is_new) {
    // Another workstation may have saved the same code or name meanwhile.
    if (code_check_needed(is_new, saving_) && store_code_taken(c, saving_.serial, company()))
        return browse::refusal{store_code_taken_notice, QStringLiteral("Mserial")};
    if (name_check_needed(is_new, saving_, saving_old_name_) && store_name_taken(c, saving_.name, company()))
        return browse::refusal{browse::two_lines(store_name_taken_first, store_name_taken_last), QStringLiteral("Mname")};
    return std::nullopt;
}

// Says whether the delete must be stopped, after showing where the store is used. A failed query
// also answers true: a store whose use could not be determined is not deleted.
bool stock_stock::chk_exist_notice() {
    try {
        if (auto used = store_in_use(conn(), loaded_code(), company())) {
            if (!used->isEmpty() && ask_.notice)
                ask_.notice(*used);
            return true;
        }
    } catch (const db::db_exception& e) {
        if (ask_.error)
            ask_.error(e.error());
        return true;
    }
    return false;
}

std::optional<QString> stock_stock::chk_exist() {
    // What the delete's log names.
    saving_ = screen();
    if (chk_exist_notice())
        return store_cannot_delete_notice;
    return std::nullopt;
}

void stock_stock::write(db::connection& c, const QVariant&, bool is_new) {
    // loaded_code() goes along beside the new values because the code itself may have been
    // changed.
    write_store(c, saving_, is_new, loaded_code(), company());
    // Its stamp is read next, under the code written.
    stamp_code_ = store_code(saving_.serial);
}

// Goes by the code read, so a code typed into the box afterwards cannot redirect the delete.
void stock_stock::erase(db::connection& c, const QVariant&) { erase_store(c, loaded_code(), company()); }

// Relies on `saving_`, which chk_sanad() fills for a save and chk_exist() for a delete; one of
// them must have run before.
browse::log_entry stock_stock::log(browse::save_action) const {
    return browse::log_entry{QStringLiteral("stock_carbar_control"),
                             store_log_first + saving_.serial.trimmed() + store_log_middle + saving_.name.trimmed()};
}

void stock_stock::saved(const QVariant& key, bool) {
    browse::run_reported(ask_, [&] {
        refresh_list();
        // Reading the store back also renews OLD_NAME; otherwise the next save would compare
        // against the name before this one.
        swap(key);
    });
    m_append->setFocus();
}

QString stock_stock::delete_question_text() const { return store_delete_question; }

void stock_stock::focus(const QString& control) { browse::focus_on_entry_page(this, SSTab1, control); }

}  // namespace stock
