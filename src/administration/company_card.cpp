/*
 * Shows, edits, adds and deletes rows of the company table in a dialog of three pages. The
 * navigation, save and cancel buttons go to controller_, which works on this window through the
 * overrides: swap(), or loading_reads() with take_loaded(), fills the fields, chk_sanad() checks
 * the screen and takes a snapshot of it, and chk_inside() and write() use that snapshot instead of
 * the widgets. saved() then reloads the list and the card. Deleting takes its own path through
 * remove_company().
 */
#include "administration/company_card.h"
#include "platform/ui/browse/list_page.h"

#include "administration/company_texts.h"
#include "administration/company_use.h"
#include "platform/db/db_error.h"
#include "platform/ui/escape_close.h"
#include "platform/ui/grid/item_grid.h"
#include "platform/pictures/pictures.h"
#include "startup/forms/show_form.h"
#include "startup/login_state.h"

#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

namespace administration {

namespace {

browse::record_order companies_order() {
    // Every company of the year's database, by number.
    browse::record_order order;
    order.table = QStringLiteral("company");
    order.key = QStringLiteral("serial");
    return order;
}

// A refusal from chk_sanad() or chk_inside() names its control by this object name, so "Mname" has
// to stay the same in both places. The limit also cuts text set by code, since QLineEdit applies
// its maximum length in setText() too.
QLineEdit* text_box(QWidget* parent, const char* name, int limit) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setMaxLength(limit);
    return box;
}

// QPlainTextEdit has no maximum length of its own, so the text is cut after a change. With a limit
// of 100, a paste that brings the text to 130 characters leaves the first 100.
QPlainTextEdit* lines_box(QWidget* parent, const char* name, int limit) {
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setMaximumHeight(60);
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, limit] {
        const QString text = box->toPlainText();
        // setPlainText() emits textChanged again and runs this handler nested; the nested run
        // finds the size equal to the limit and stops, so the test must stay > and not become >=.
        if (text.size() > limit)
            box->setPlainText(text.left(limit));
    });
    return box;
}

}  // namespace

// controller_ receives *this as its document before the widgets exist, so no override that touches
// a field may run until build() is done. open_form() comes last because it fills those widgets.
company::company(db::connection* conn, browse::prompts ask, QWidget* parent)
    : QDialog(parent),
      conn_(conn),
      ask_(ask),
      controller_(*this, browse::record_navigator(conn ? *conn : db::shared(), companies_order()), ask) {
    setObjectName(QStringLiteral("company"));
    setWindowTitle(company_caption);
    setLayoutDirection(Qt::RightToLeft);
    build();
    ui::install_escape_close(this);
    open_form();
}

company::~company() = default;

// The shared connection is looked up on each call and not stored, so these reads use whichever
// connection is shared at that moment.
db::connection& company::conn() const { return conn_ ? *conn_ : db::shared(); }

void company::build() {
    auto* top = new QVBoxLayout(this);
    auto* record_row = new QHBoxLayout;
    buttons_ = browse::record_buttons::make(this, record_row);
    top->addLayout(record_row);
    m_first = buttons_.m_first;
    m_pre = buttons_.m_pre;
    m_next = buttons_.m_next;
    m_last = buttons_.m_last;
    m_append = buttons_.m_append;
    m_update = buttons_.m_update;
    m_cancel = buttons_.m_cancel;
    m_delete = buttons_.m_delete;

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    top->addWidget(SSTab1);

    auto* entry = new QWidget(SSTab1);
    auto* entry_form = new QFormLayout(entry);
    mserial = text_box(entry, "mserial", 10);
    // The number is never typed: it stays blank for a new company until saved() shows the stored
    // row.
    mserial->setReadOnly(true);
    Mname = text_box(entry, "Mname", 50);
    mdescription1 = text_box(entry, "mdescription1", 50);
    mdescription2 = text_box(entry, "mdescription2", 50);
    mdescription3 = text_box(entry, "mdescription3", 50);
    marm = text_box(entry, "marm", 50);
    mattach = lines_box(entry, "mattach", 500);
    OLD_NAME = text_box(entry, "OLD_NAME", 50);
    // Holds the name as loaded, out of sight, so that a save can tell whether the name changed and
    // can put it back. It has the same limit of 50 as Mname, so a longer stored name is cut alike
    // in both and does not look edited.
    OLD_NAME->hide();
    entry_form->addRow(company_serial_label, mserial);
    entry_form->addRow(company_name_label, Mname);
    entry_form->addRow(description1_label, mdescription1);
    entry_form->addRow(description2_label, mdescription2);
    entry_form->addRow(description3_label, mdescription3);
    entry_form->addRow(arm_label, marm);
    auto* attach = new QLabel(entry);
    attach->setObjectName(QStringLiteral("attach"));
    attach->setToolTip(notes_tip);
    attach->setPixmap(ui::meaning_icon("notes").pixmap(16, 16));
    entry_form->addRow(attach, mattach);
    image_nameh = new QPushButton(entry);
    image_nameh->setObjectName(QStringLiteral("image_nameh"));
    image_nameh->setIcon(ui::meaning_icon("voice"));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a text field
    // could then press this one.
    image_nameh->setAutoDefault(false);
    help = new QPushButton(QStringLiteral("?"), entry);
    help->setObjectName(QStringLiteral("help"));
    help->setAutoDefault(false);
    auto* tools = new QHBoxLayout;
    tools->addWidget(image_nameh);
    tools->addStretch();
    tools->addWidget(help);
    entry_form->addRow(tools);
    SSTab1->addTab(entry, entry_page_caption);

    auto* list_page = new QWidget(SSTab1);
    auto* list_layout = new QVBoxLayout(list_page);
    SSDBGrid1 = browse::list_page::make_list(list_page, company_name_label, company_serial_label);
    list_layout->addWidget(SSDBGrid1);
    SSTab1->addTab(list_page, companies_page_caption);

    auto* more = new QWidget(SSTab1);
    auto* more_form = new QFormLayout(more);
    MECONOMY = text_box(more, "MECONOMY", 50);
    mshenaseh = text_box(more, "mshenaseh", 50);
    MACTIVITY = text_box(more, "MACTIVITY", 50);
    MADDRESS = lines_box(more, "MADDRESS", 100);
    MSABAT = text_box(more, "MSABAT", 50);
    MTEL = text_box(more, "MTEL", 50);
    mfax = text_box(more, "mfax", 50);
    mpost = text_box(more, "mpost", 50);
    mostan = text_box(more, "mostan", 50);
    mnagash = text_box(more, "mnagash", 20);
    mcity = text_box(more, "mcity", 50);
    mcityastan = text_box(more, "mcityastan", 50);
    more_form->addRow(economy_label, MECONOMY);
    more_form->addRow(shenaseh_label, mshenaseh);
    more_form->addRow(activity_label, MACTIVITY);
    more_form->addRow(address_label, MADDRESS);
    more_form->addRow(sabat_label, MSABAT);
    more_form->addRow(tel_label, MTEL);
    more_form->addRow(fax_label, mfax);
    more_form->addRow(post_label, mpost);
    more_form->addRow(ostan_label, mostan);
    more_form->addRow(nagash_label, mnagash);
    more_form->addRow(city_label, mcity);
    more_form->addRow(cityastan_label, mcityastan);
    SSTab1->addTab(more, more_page_caption);

    // The delete goes through the company's own delete, which keeps its own
    // transaction and log row; the other buttons are the controller's.
    auto& c = controller_;
    // The lambdas bind to controller_ itself, a member of the window, and not to a local that ends
    // with build().
    connect(m_first, &QPushButton::clicked, this, [&c] { c.first(); });
    connect(m_pre, &QPushButton::clicked, this, [&c] { c.previous(); });
    connect(m_next, &QPushButton::clicked, this, [&c] { c.next(); });
    connect(m_last, &QPushButton::clicked, this, [&c] { c.last(); });
    connect(m_append, &QPushButton::clicked, this, [&c] { c.append(); });
    connect(m_update, &QPushButton::clicked, this, [&c] { c.save(); });
    connect(m_cancel, &QPushButton::clicked, this, [&c] { c.cancel(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { remove_company(); });
    // The sink keeps its own copy of the button set, so it does not depend on this local after
    // build() returns.
    const browse::record_buttons b = buttons_;
    controller_.set_button_sink([b](const browse::button_states& s) { b.apply(s); });
    // Connected only after the pages are added: adding the first tab already emits currentChanged,
    // which would call tab_changed() while the window is half built.
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int index) { tab_changed(index); });
    connect(help, &QPushButton::clicked, this, [] { startup::open_help(company_caption, QStringLiteral("company")); });

    resize(600, 520);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        // Near the middle once show_form has enlarged it for the zoom.
        const int zoom = startup::login_state().zoom_percent;
        const QRect s = screen->availableGeometry();
        // Half of the expected growth is taken off the centred position. On a screen 1920 wide
        // with a zoom of 20, (1920 - 600) / 2 is 660, less 600 * 20 / 200 = 60 gives 600, which
        // centres the enlarged width of 720. The lower bound of 0 keeps the left and top edges
        // from going negative.
        move(std::max(0, (s.width() - width()) / 2 - width() * zoom / 200),
             std::max(0, (s.height() - height()) / 2 - height() * zoom / 200));
    }
}

void company::open_form() {
    // The layout is kept under the object name, which the constructor has set before this call.
    ui::use_grid_layout_file(*SSDBGrid1, objectName(), 1);
    // A database error is reported and goes no further, so the constructor still completes and the
    // window opens on its first page.
    try {
        refresh_list();
        controller_.open(controller_.navigator().last());
    } catch (const db::db_exception& e) {
        if (ask_.error)
            ask_.error(e.error());
    }
    SSTab1->setCurrentIndex(0);
}

void company::refresh_list() {
    const auto list = list_companies(conn());
    browse::list_page::fill_list(SSDBGrid1, list);
}

void company::set_fields_enabled(bool on) {
    // The header lines and the logo path stay enabled in every state.
    for (QWidget* w : std::initializer_list<QWidget*>{mserial, Mname, mattach, MECONOMY, mshenaseh, MACTIVITY, MADDRESS,
                                                      MSABAT, MTEL, mfax, mpost, mostan, mnagash, mcity, mcityastan})
        w->setEnabled(on);
}

// When the row no longer exists the result is false and the fields keep what they showed.
bool company::swap(const QVariant& key) {
    const std::optional<company_values> v = read_company(conn(), key.toInt());
    if (!v)
        return false;
    show_company(key.toInt(), *v);
    return true;
}

std::vector<db::sent_statement> company::stamp_reads(const QVariant& key) const {
    // A save rewrites the company's one row; a delete goes its own way.
    return {db::stamp_read(QStringLiteral("company"), QStringLiteral("serial = ?"), {key.toInt()})};
}

// The statement is the one read_company() sends, so its columns come back in the order
// company_of() expects in take_loaded().
std::vector<db::sent_statement> company::loading_reads(const QVariant& key) const {
    return {company_read(conn(), key.toInt())};
}

// Only the first row set counts, as loading_reads() sends a single statement. No row set at all is
// treated like a company that was not found.
bool company::take_loaded(const QVariant& key, std::span<const db::row_set> rows) {
    const std::optional<company_values> v = rows.empty() ? std::nullopt : company_of(rows.front());
    if (!v)
        return false;
    show_company(key.toInt(), *v);
    return true;
}

void company::show_company(int serial, const company_values& value) {
    const company_values* v = &value;
    set_fields_enabled(true);
    mserial->setText(QString::number(serial));
    Mname->setText(v->name);
    // Both boxes start equal, so a name left untouched needs no duplicate check on saving.
    OLD_NAME->setText(v->name);
    mattach->setPlainText(v->attach);
    mdescription1->setText(v->description1);
    mdescription2->setText(v->description2);
    mdescription3->setText(v->description3);
    marm->setText(v->arm);
    MECONOMY->setText(v->economy);
    mshenaseh->setText(v->shenaseh);
    MACTIVITY->setText(v->activity);
    MADDRESS->setPlainText(v->address);
    MSABAT->setText(v->sabat);
    MTEL->setText(v->tel);
    mfax->setText(v->fax);
    mpost->setText(v->post);
    mostan->setText(v->ostan);
    mnagash->setText(v->nagash);
    mcity->setText(v->city);
    mcityastan->setText(v->cityastan);
}

// The search for line edits reaches all pages and also clears mserial and the hidden OLD_NAME. The
// two multi-line boxes are not line edits and need their own clear().
void company::empty_file() {
    for (QLineEdit* e : findChildren<QLineEdit*>())
        e->clear();
    mattach->clear();
    MADDRESS->clear();
    set_fields_enabled(false);
}

void company::begin_new() {
    for (QLineEdit* e : findChildren<QLineEdit*>())
        e->clear();
    mattach->clear();
    MADDRESS->clear();
    // The fields may still be disabled from empty_file(), and a disabled Mname could not take the
    // focus below.
    set_fields_enabled(true);
    SSTab1->setCurrentIndex(0);
    Mname->setFocus();
}

// A blank number reads as 0, which is no company's number, since write_company() refuses anything
// below 1.
QVariant company::shown_key() const { return QVariant(mserial->text().trimmed().toInt()); }

company_values company::current_values() const {
    company_values v;
    v.name = Mname->text().trimmed();
    v.attach = mattach->toPlainText().trimmed();
    v.description1 = mdescription1->text().trimmed();
    v.description2 = mdescription2->text().trimmed();
    v.description3 = mdescription3->text().trimmed();
    v.arm = marm->text().trimmed();
    v.economy = MECONOMY->text().trimmed();
    v.shenaseh = mshenaseh->text().trimmed();
    v.activity = MACTIVITY->text().trimmed();
    v.address = MADDRESS->toPlainText().trimmed();
    v.sabat = MSABAT->text().trimmed();
    v.tel = MTEL->text().trimmed();
    v.fax = mfax->text().trimmed();
    v.post = mpost->text().trimmed();
    v.ostan = mostan->text().trimmed();
    v.nagash = mnagash->text().trimmed();
    v.city = mcity->text().trimmed();
    v.cityastan = mcityastan->text().trimmed();
    return v;
}

// Spaces count here although they are trimmed on writing. Changing "Alfa" to "Alfa " asks for a
// check, which compares the trimmed name and leaves out the company itself, so the save still
// passes.
bool company::name_check_needed(bool is_new) const {
    // Compared as typed: only a changed name is checked again.
    return is_new || saving_name_ != saving_old_name_;
}

// Runs before the saving transaction, and the order matters: the in-use question may put the old
// number and name back on the screen, so the snapshot can only be taken after it.
std::optional<browse::refusal> company::chk_sanad(const browse::prompts& ask, bool is_new) {
    if (Mname->text().trimmed().isEmpty())
        return browse::refusal{no_company_name_notice, QStringLiteral("Mname")};
    if (!is_new) {
        // The key comes from the controller and not from the screen, so the test concerns the
        // company that was loaded.
        const int loaded = controller_.loaded_key().toInt();
        if (auto notice = company_in_use(conn(), loaded)) {
            // A company in use keeps its number and name; the other fields may change.
            if (ask.notice)
                ask.notice(*notice);
            // A missing ask callback counts as no. The refusal is empty because the notice has
            // already been shown.
            if (!ask.ask || !ask.ask(in_use_question_first + QStringLiteral("\r") + in_use_question_last))
                return browse::refusal{};
            mserial->setText(QString::number(loaded));
            // With the old name back, saving_name_ equals saving_old_name_ below. If "Alfa" was
            // retyped as "Beta", the row is written as "Alfa" and the duplicate check is skipped,
            // while the other edits are kept.
            Mname->setText(OLD_NAME->text());
        }
    }
    // What the transaction checks and writes, beside the window.
    saving_ = current_values();
    saving_name_ = Mname->text();
    saving_old_name_ = OLD_NAME->text();
    // A new company excludes number 0, which matches no row, so every stored name counts. An
    // existing one excludes itself.
    if (name_check_needed(is_new) && company_name_taken(conn(), saving_name_, is_new ? 0 : shown_key().toInt()))
        return browse::refusal{browse::two_lines(company_name_taken_first, company_name_taken_last),
                               QStringLiteral("Mname")};
    return std::nullopt;
}

// Queries through the connection it is handed and uses the name chk_sanad() stored, so chk_sanad()
// must have run first.
std::optional<browse::refusal> company::chk_inside(db::connection& c, const QVariant& key, bool is_new) {
    // Another workstation may have saved the same name since the check above.
    if (name_check_needed(is_new) && company_name_taken(c, saving_name_, is_new ? 0 : key.toInt()))
        return browse::refusal{browse::two_lines(company_name_taken_first, company_name_taken_last),
                               QStringLiteral("Mname")};
    return std::nullopt;
}

std::optional<QString> company::chk_exist() { return company_in_use(conn(), shown_key().toInt()); }

// A failed check also returns true, so a delete is not carried on when it is unknown whether the
// company is in use.
bool company::chk_exist_notice() {
    try {
        if (auto notice = chk_exist()) {
            if (ask_.notice)
                ask_.notice(*notice);
            return true;
        }
    } catch (const db::db_exception& e) {
        if (ask_.error)
            ask_.error(e.error());
        return true;
    }
    return false;
}

// The number is remembered for log(), which gets no key of its own and so depends on write()
// having run before it.
void company::write(db::connection& c, const QVariant& key, bool is_new) {
    written_ = key.toInt();
    write_company(c, written_, saving_, is_new);
}

void company::erase(db::connection&, const QVariant&) {
    // The card deletes through remove_company(), whose delete keeps its own
    // transaction and log row; the controller's delete is never wired here.
    db::raise(QStringLiteral("company"), QStringLiteral("administration::company"),
              QStringLiteral("the company card deletes through remove_company"));
}

browse::log_entry company::log(browse::save_action) const {
    return browse::log_entry{QStringLiteral("carbar_control"), company_log_attach(written_)};
}

void company::saved(const QVariant& key, bool) {
    browse::run_reported(ask_, [&] {
        refresh_list();
        // Reloading shows the texts as stored, trimmed, and sets OLD_NAME to the saved name, so
        // the next save compares against that one.
        swap(key);
    });
    m_append->setFocus();
}

QString company::moved_question() const { return moved_record_question; }

void company::focus(const QString& control) { browse::focus_on_entry_page(this, SSTab1, control); }

// The steps go from cheap to final: mode, use, question, delete. A false result covers a refusal,
// a no, a row changed elsewhere and a database error.
bool company::remove_company() {
    // In any other mode the fields may hold unsaved input, and the number on the screen need not
    // be a stored company.
    if (controller_.mode() != browse::browse_mode::browsing)
        return false;
    const int shown = shown_key().toInt();
    if (chk_exist_notice())
        return false;
    if (!ask_.ask || !ask_.ask(delete_question))
        return false;
    std::optional<int> after;
    db::stamp_check stored = db::stamp_check::same;
    try {
        // With a stamp the delete is compared with the row as it was read; without one there is
        // nothing to compare, and stored keeps its initial value of same.
        if (controller_.stamp().taken())
            stored = delete_company(conn(), shown, stamp_reads(shown), controller_.stamp());
        else
            delete_company(conn(), shown);
        if (stored != db::stamp_check::same) {
            // Changed or deleted on another workstation since the card read
            // it: nothing is deleted unseen.
            if (browse::reread_wanted(ask_, stored, true))
                controller_.cancel();
            return false;
        }
        refresh_list();
        after = company_after_delete(conn(), shown);
    } catch (const db::db_exception& e) {
        if (ask_.error)
            ask_.error(e.error());
        return false;
    }
    // With no company left to go to, the controller is opened on no record and the short notice is
    // left out.
    if (!after) {
        controller_.open(std::nullopt);
        return true;
    }
    controller_.show(QVariant(*after));
    if (ask_.short_notice)
        ask_.short_notice(deleted_notice);
    return true;
}

// The key and the list refill are passed as callbacks, so they are evaluated when pages_ calls
// them and not at the moment of the tab change.
void company::tab_changed(int index) {
    pages_.tab_changed(index, SSTab1, SSDBGrid1, controller_, [this] { return shown_key(); }, [this] { refresh_list(); },
                       ask_);
}

}  // namespace administration
