/*
 * Builds and runs the card on which a partner is shown, searched for, entered, saved and deleted.
 * The constructor makes the controls, hides those the kind lacks and loads an opening partner.
 * From there copy_to_mem() carries a stored record into the controls, and draft() carries the
 * controls back out for save(). Three pieces of state tie the methods together: loaded_serial_ is
 * the partner last read, is_new_ tells that a new one is being typed, and states_ holds the button
 * states before the user's rights narrow them. Saving, deleting and searching do their database
 * work inside reported().
 */
#include "partners/person_card.h"

#include "partners/person_handover.h"
#include "partners/person_phone_files.h"
#include "users/label_rights.h"

#include "partners/finder/finder_panel.h"
#include "partners/finder/form_boxes.h"
#include "partners/finder/person_search.h"
#include "partners/person_collection.h"
#include "partners/person_attachments.h"
#include "partners/person_pages.h"
#include "partners/person_phones.h"

#include "base_data/list_routines.h"
#include "main_window/lookup_lists.h"
#include "platform/db/connection.h"
#include "platform/imaging/image_pane.h"
#include "platform/imaging/image_view.h"
#include "platform/text/persian_date.h"
#include "platform/text/text_input.h"
#include "platform/ui/data_combo.h"
#include "platform/ui/date_box.h"
#include "platform/ui/grid/item_grid.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/zoom.h"
#include "startup/forms/show_form.h"
#include "startup/installation.h"
#include "startup/login_state.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace partners {
namespace {

// Calls `told` when the watched box is double-clicked.
class double_click : public QObject {
public:
    // The filter is a child of `parent`, so it is destroyed together with the widget that owns it.
    double_click(QObject* parent, std::function<void()> told) : QObject(parent), told_(std::move(told)) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonDblClick)
            told_();
        // False lets the double-click go on to the box itself, so its usual handling, such as
        // selecting a word, still happens.
        return false;
    }

private:
    std::function<void()> told_;
};

// Calls `entered` and `left` as the watched box gains and loses the focus.
class focus_watch : public QObject {
public:
    focus_watch(QObject* parent, std::function<void()> entered, std::function<void()> left)
        : QObject(parent), entered_(std::move(entered)), left_(std::move(left)) {}
    // The filter sees the event before the box does, so both callbacks run while the box has yet
    // to handle the focus change itself.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusIn)
            entered_();
        else if (event->type() == QEvent::FocusOut)
            left_();
        return false;
    }

private:
    std::function<void()> entered_, left_;
};

// Calls `told` when `key` is pressed in the watched widget.
class key_watch : public QObject {
public:
    key_watch(QObject* parent, int key, std::function<void()> told) : QObject(parent), key_(key), told_(std::move(told)) {}
    bool eventFilter(QObject*, QEvent* event) override {
        // A key held down repeats its KeyPress, so the callback can run more than once for one
        // long press.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == key_)
            told_();
        // The key is passed on after the callback: F9 first sets the filter and then reaches the
        // grid.
        return false;
    }

private:
    int key_;
    std::function<void()> told_;
};

// The parts whose name holds `part` (all when it is empty).
std::vector<QStringList> parts_named(std::vector<QStringList> parts, const QString& part) {
    if (part.isEmpty())
        return parts;
    // Column 1 is the part's name. The comparison is case-sensitive, and a row without a second
    // column counts as having an empty name and is dropped.
    std::erase_if(parts, [&part](const QStringList& p) { return !p.value(1).contains(part); });
    return parts;
}

using finder::check_box;
using finder::text_box;

// Makes a text box that starts out of sight: either a holder for a value that has no visible
// control, or a box that is shown on demand.
QLineEdit* hidden_box(const char* name, int max_length, QWidget* parent) {
    QLineEdit* box = text_box(name, max_length, parent);
    box->hide();
    return box;
}


// The company's detail accounts as the card lists them: its own copy of the
// main window's cached list, sorted by number unless `cached_order`; the
// cached list itself keeps its order for every other window.
std::vector<QStringList> account_rows(db::connection& conn, bool number_first, bool cached_order) {
    const db::row_set& list = main_window::current_list(conn, QStringLiteral("list_hasab_taf"));
    const int number = list.column_index(QStringLiteral("number"));
    const int name = list.column_index(QStringLiteral("name"));
    std::vector<QStringList> rows;
    // A list lacking either column gives no rows at all, since index -1 would read blank cells for
    // each account.
    if (number < 0 || name < 0)
        return rows;
    rows.reserve(list.rows().size());
    for (const QVariantList& r : list.rows()) {
        const QString n = r.value(number).toString().trimmed(), a = r.value(name).toString().trimmed();
        // With number_first a row is {number, name}, otherwise {name, number}; the order has to
        // match the captions of the combo that shows it.
        rows.push_back(number_first ? QStringList{n, a} : QStringList{a, n});
    }
    if (cached_order)
        return rows;
    // The sort key is the number in either layout, column 0 or column 1. Numbers are compared as
    // text, so "10" comes before "9", and equal ones keep the cached order.
    const int key = number_first ? 0 : 1;
    std::stable_sort(rows.begin(), rows.end(), [key](const QStringList& a, const QStringList& b) { return a[key] < b[key]; });
    return rows;
}

// Turns a plain list into rows of one cell, the shape the combos and drop-downs take: {a, b}
// becomes {{a}, {b}}.
std::vector<QStringList> single_column(const QStringList& entries) {
    std::vector<QStringList> rows;
    rows.reserve(entries.size());
    for (const QString& e : entries)
        rows.push_back({e});
    return rows;
}

// A label naming `box`, so that the box's card may re-caption or hide it.
QLabel* label_of(const QString& caption, QWidget* box, QWidget* parent) {
    auto* l = new QLabel(caption, parent);
    l->setBuddy(box);
    return l;
}

// A tab of `tabs` holding one grid, which it returns.
ui::item_grid* grid_page(QTabWidget* tabs, const char* name, const QString& caption) {
    auto* page = new QWidget(tabs);
    auto* layout = new QVBoxLayout(page);
    // The grid's parent is the tab page itself. hide_absent() relies on this when it takes
    // grid->parentWidget() as the tab to remove.
    auto* grid = new ui::item_grid(page);
    grid->setObjectName(QString::fromLatin1(name));
    layout->addWidget(grid);
    tabs->addTab(page, caption);
    return grid;
}

constexpr int index_columns = finder::index_columns;
// The sex box's entries, on the card and in its search.
std::vector<QStringList> sex_entries() { return {{QStringLiteral("آقاي")}, {QStringLiteral("خانم")}}; }

// The list rows read and shown before the rest of a search.
constexpr int first_list_page = 100;

}  // namespace

// The pairs are caption and column name, in the order the list grid shows them. Other methods find
// columns by these names: "serial" to read codes back from the list, and "city", "ostan",
// "address", "code_post", "e_mail" and "internet" when load() hides them. Renaming one here breaks
// those lookups.
const std::vector<person_list_column>& legal_list_columns() {
    static const std::vector<person_list_column> columns = {
        {"سايت", "internet"},        {"e_mail", "e_mail"},        {"آدرس", "address"},     {"كد پستي", "code_post"},
        {"ناحيه", "nahiyeh"},        {"منطقه", "mantageh"},       {"شهر", "city"},         {"استان", "ostan"},
        {"ارتباط", "artabat"},       {"بخش", "name"},             {"فعاليت", "shoghol"},   {"طبقه", "tabag"},
        {"نام", "family"},           {"عنوان", "onvan"},          {"سريال", "serial"},     {"حساب تفصيلي", "hasab"},
        {"مبلغ اعتبار", "atabar"},   {"کد اقتصادي", "economy"},   {"توضيحات", "attach"},   {"تلفن", "tel"},
        {"موبايل", "mobile"},        {"فاکس", "fax"},             {"شناسه ملي", "shenaseh"}, {"تاريخ ايجاد", "date"},
        {"شرکت خارجي", "kharej"},    {"فعال", "active"},
    };
    return columns;
}

// The values that turn the shared card into the one for legal persons. `absent` lists object
// names, which hide_absent() looks up in the finished card, so a name has to equal the control's
// objectName to have an effect. The static object is built on the first call and lives until the
// program ends, as does the column list it points to.
const person_card_kind& legal_card() {
    static const person_card_kind legal{
        .family = &legal_persons(),
        .form_name = QStringLiteral("FILE_unreal"),
        .caption = legal_card_caption,
        .layout_name = QStringLiteral("file_unreal"),
        .other_form = QStringLiteral("FILE_real"),
        .other_tip = QStringLiteral("اشخاص حقيقي"),
        .absent = {QStringLiteral("msex"), QStringLiteral("mname"), QStringLiteral("mshoghol"), QStringLiteral("mperson")},
        .list_columns = &legal_list_columns(),
    };
    return legal;
}

// The order matters: build() creates the controls, hide_absent() and use_fixed_titles() change
// them, and load() fills them last, through reported() because it reads the database. The rights
// are applied again on activation, so a login state changed meanwhile reaches the buttons.
person_card::person_card(const person_card_kind& kind, db::connection* conn, browse::prompts ask, QWidget* parent)
    : QWidget(parent), kind_(kind), conn_(conn), ask_(std::move(ask)) {
    setObjectName(kind_.form_name);
    setWindowTitle(kind_.caption);
    setLayoutDirection(Qt::RightToLeft);
    build();
    hide_absent();
    if (!kind_.fixed_titles.isEmpty())
        use_fixed_titles();
    browse::on_activation(this, [this] {
        // The enlarged card keeps its history rows readable.
        const int zoom = startup::login_state().zoom_percent;
        if (zoom == 25 || zoom == 50 || zoom == 75) {
            QHeaderView* rows = history->verticalHeader();
            const int height = ui::twips_to_pixels(zoom == 25 ? 250 : 300);
            // The minimum is lowered where needed and never raised: for a height of 20, a minimum
            // of 30 becomes 20 and one of 10 stays 10.
            rows->setMinimumSectionSize(std::min(rows->minimumSectionSize(), height));
            rows->setDefaultSectionSize(height);
        }
        // From here on tab_chosen() reacts to tab changes; those load() makes inside the
        // constructor come earlier and are ignored.
        card_activated_ = true;
        apply_rights();
    });
    reported([this] { load(); });
}

person_card::~person_card() = default;

// The connection is looked up at each use: the one given to the constructor, or the shared one
// when that was null.
db::connection& person_card::conn() const { return conn_ ? *conn_ : db::shared(); }

// Read from the login state each time, so the next query follows a change of the active company.
int person_card::company() const { return startup::login_state().active_company; }

// Runs the action with the card's prompts at hand. The result tells whether it went through;
// hand_over() opens no form when it did not.
bool person_card::reported(const std::function<void()>& action) { return browse::run_reported(ask_, action); }

// Builds a combo fed from one lookup list, together with a hidden twin that takes the text of a
// picked entry. The twin's name swaps the first letter for "mm_": "mcity" gets "mm_city". The list
// is read anew whenever the combo asks its source, so it follows changes in the table and in the
// active company.
ui::data_combo* person_card::lookup_combo(const char* name, const QString& caption, int list_code, bool trimmed,
                                          QLineEdit*& twin, QWidget* parent) {
    auto* box = new ui::data_combo(QString::fromLatin1(name), {caption}, 0, parent);
    box->setToolTip(caption);
    box->set_source([this, list_code, trimmed] { return single_column(lookup_entries(conn(), list_code, company(), trimmed)); });
    // A card may be built without a notice function; the text is then dropped.
    box->notice = [this](const QString& t) {
        if (ask_.notice)
            ask_.notice(t);
    };
    twin = hidden_box((QByteArrayLiteral("mm_") + QByteArray(name).mid(1)).constData(), 30, parent);
    QLineEdit* kept = twin;
    // Qt sends activated() for a choice by the user and not for a value set by code, so
    // copy_to_mem() fills the twins itself. The pointer is copied first because `twin` is a
    // reference parameter and the handler runs long after this call.
    connect(box, qOverload<int>(&QComboBox::activated), this, [box, kept] { kept->setText(box->currentText()); });
    return box;
}

// Creates the tabs in an order that other methods count on by number: 0 entry, 1 search, 2 list
// and 3 pages in SSTab1, and 0 details, 1 supplement and 2 signatures in SSTab2. A tab inserted in
// between shifts the numbers that tab_chosen() and copy_to_mem() test.
void person_card::build() {
    auto* top = new QVBoxLayout(this);
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    top->addWidget(SSTab1);

    // --- data entry -------------------------------------------------------
    auto* entry = new QWidget(SSTab1);
    auto* e = new QVBoxLayout(entry);
    auto* tools = new QHBoxLayout;
    e->addLayout(tools);
    buttons_ = browse::record_buttons::make(entry, tools);
    // Sets the card's own button pointers, which the connections below use, so it has to come
    // before them.
    buttons_.give_to(*this);
    m_person = new QPushButton(kind_.other_tip, entry);
    m_person->setObjectName(QStringLiteral("m_person"));
    m_person->setToolTip(kind_.other_tip);
    m_exit = new QPushButton(QStringLiteral("خروج"), entry);
    m_exit->setObjectName(QStringLiteral("m_exit"));
    m_exit->setToolTip(QStringLiteral("خروج"));
    tools->addWidget(m_person);
    tools->addWidget(m_exit);
    find_serial = hidden_box("find_serial", 10, entry);
    tools->addWidget(find_serial);

    connect(m_first, &QPushButton::clicked, this, [this] { move(person_move::first); });
    connect(m_pre, &QPushButton::clicked, this, [this] { move(person_move::previous); });
    connect(m_next, &QPushButton::clicked, this, [this] { move(person_move::next); });
    connect(m_last, &QPushButton::clicked, this, [this] { move(person_move::last); });
    connect(m_append, &QPushButton::clicked, this, [this] { begin_new(); });
    connect(m_update, &QPushButton::clicked, this, [this] { save(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { cancel(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { remove(); });
    connect(m_person, &QPushButton::clicked, this, [this] { startup::show_form(kind_.other_form); });
    connect(m_exit, &QPushButton::clicked, this, [this] {
        // Inside the main window the frame around the card is what closes.
        if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
            frame->close();
        else
            close();
    });
    // editingFinished comes on Enter and also when the box loses the focus, so leaving the box
    // starts the lookup too.
    connect(find_serial, &QLineEdit::editingFinished, this, [this] { find_typed(); });

    auto* Frame1 = new QGroupBox(entry);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* h = new QGridLayout(Frame1);
    // The columns are account name and account number, with column 1, the number, as the text of
    // the box. pick_account() reads the cells by the same positions.
    mserial = new ui::data_combo(QStringLiteral("mserial"), {QStringLiteral("نام حساب"), QStringLiteral("تفصيلي")}, 1,
                                 Frame1);
    // The code is typed freely; the list only offers the accounts to take.
    mserial->set_check_on_leave(false);
    mserial->set_source([this] { return account_rows(conn(), false, kind_.accounts_cached_order); });
    // Runs for each typed character. When code_starts_again() says so for the present text, the
    // box is emptied first and the character begins a new code. The width is read at the key
    // press, because load() sets it only after this filter is installed.
    ui::install_key_filter(mserial, [this](QChar c) {
        if (code_starts_again(mserial->currentText(), card_serial_width_))
            mserial->setEditText(QString());
        return text_input::number_keypress(c);
    });
    connect(mserial, qOverload<int>(&QComboBox::activated), this, [this](int row) { pick_account(row); });
    // The line edit covers the text part of the combo and receives its own mouse events, so the
    // double-click is watched on both.
    if (mserial->lineEdit())
        mserial->lineEdit()->installEventFilter(new double_click(mserial, [this] { start_find(); }));
    mserial->installEventFilter(new double_click(mserial, [this] { start_find(); }));
    mfamily = text_box("mfamily", 100, Frame1);
    mlaghab = lookup_combo("mlaghab", QStringLiteral("عنوان"), 5, true, mm_laghab, Frame1);
    mname = text_box("mname", 20, Frame1);
    msex = new ui::data_combo(QStringLiteral("msex"), {QStringLiteral("عنوان")}, 0, Frame1);
    const std::vector<QStringList> sexes = sex_entries();
    msex->fill(sexes);
    // The entries are fixed, so the source returns the captured rows and reads no table.
    msex->set_source([sexes] { return sexes; });
    msex->notice = [this](const QString& t) {
        if (ask_.notice)
            ask_.notice(t);
    };
    mm_sex = hidden_box("mm_sex", 30, Frame1);
    connect(msex, qOverload<int>(&QComboBox::activated), this, [this] { mm_sex->setText(msex->currentText()); });
    h->addWidget(label_of(QStringLiteral("كد"), mserial, Frame1), 0, 0);
    h->addWidget(mserial, 0, 1);
    h->addWidget(msex, 0, 2);
    h->addWidget(mlaghab, 0, 3);
    h->addWidget(label_of(QStringLiteral("نام"), mname, Frame1), 0, 4);
    h->addWidget(mname, 0, 5);
    h->addWidget(label_of(QStringLiteral("نام"), mfamily, Frame1), 0, 6);
    h->addWidget(mfamily, 0, 7);
    e->addWidget(Frame1);

    auto* Frame5 = new QGroupBox(entry);
    Frame5->setObjectName(QStringLiteral("Frame5"));
    auto* f5 = new QHBoxLayout(Frame5);
    mactive = check_box("mactive", kind_.active_caption, Frame5);
    f5->addWidget(mactive);
    e->addWidget(Frame5);

    SSTab2 = new QTabWidget(entry);
    SSTab2->setObjectName(QStringLiteral("SSTab2"));
    SSTab2->addTab(build_details(SSTab2), kind_.details_caption);
    SSTab2->addTab(build_supplement(SSTab2), QStringLiteral("تکميلي"));
    auto* signatures = new QWidget(SSTab2);
    auto* s = new QHBoxLayout(signatures);
    const imaging::image_pane::talk talk{ask_.short_notice, ask_.ask,
                                         [this](const std::function<void()>& action) { reported(action); }};
    signature1 = new imaging::image_pane(QStringLiteral("ImgEdit1"), QString(), talk, signatures);
    signature2 = new imaging::image_pane(QStringLiteral("ImgEdit2"), QStringLiteral("1"), talk, signatures);
    // Each pane calls its view ImgEdit1; the card keeps the second pane's view as ImgEdit2.
    ImgEdit1 = signature1->ImgEdit1;
    ImgEdit2 = signature2->ImgEdit1;
    s->addWidget(signature1);
    s->addWidget(signature2);
    SSTab2->addTab(signatures, QStringLiteral("امضاهاي مجاز"));
    // The signatures are read when their page is opened and not with the record, so browsing on
    // the other inner pages fetches no pictures. With no partner loaded there is nothing to read.
    connect(SSTab2, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 2 && !loaded_serial_.isEmpty())
            show_signatures();
    });
    e->addWidget(SSTab2);
    SSTab1->addTab(entry, kind_.entry_caption);

    // --- search -------------------------------------------------------------
    finder::panel_lists lists;
    // The panel gets functions instead of ready lists, so it can read the entries when it needs
    // them, for the company active at that moment.
    lists.lookup = [this](int code) { return single_column(lookup_entries(conn(), code, company(), true)); };
    lists.index_types = [this] { return single_column(lookup_entries(conn(), 72, company(), true)); };
    lists.agents = [this] { return sales_agents(conn(), company()); };
    lists.parts = [this] { return active_parts(conn(), company(), false); };
    lists.collections = [this] { return finder::person_collections(conn(), company()); };
    lists.sexes = [] { return sex_entries(); };
    SSPanel5 = new finder::finder_panel(
        std::move(lists),
        [this](const QString& t) {
            if (ask_.notice)
                ask_.notice(t);
        },
        kind_.family->no_person == finder::natural_person ? finder::panel_kind::natural : finder::panel_kind::legal,
        SSTab1);
    connect(SSPanel5->m_calc, &QPushButton::clicked, this, [this] { search(); });
    connect(SSPanel5->m_undo, &QPushButton::clicked, this, [this] { clear_search(); });
    connect(SSPanel5->sendto, &QPushButton::clicked, this, [this] { list_to_collection(); });
    SSTab1->addTab(SSPanel5, QStringLiteral(" جستجو "));

    SSTab1->addTab(build_list_tab(SSTab1), kind_.list_caption);

    // The page viewer receives a function for the connection, so it too follows conn() and its
    // fallback to the shared one.
    pages = new person_pages(kind_.family->page_kind, [this]() -> db::connection& { return conn(); }, ask_, SSTab1);
    ImgEdit3 = pages->ImgEdit3;
    SSTab1->addTab(pages, QStringLiteral("تصوير "));

    // The design leaves the outer tabs on the card's design tab and the inner
    // on the supplement; a loaded partner brings both to their first.
    SSTab1->setCurrentIndex(kind_.design_tab);
    SSTab2->setCurrentIndex(1);
    // Connected only after the starting tab is set, so that setCurrentIndex() above does not call
    // tab_chosen() while the card is still being built.
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int index) { tab_chosen(index); });

    resize(ui::twips_to_pixels(10455), ui::twips_to_pixels(7170));
    ui::place_form(this, startup::login_state().zoom_percent, 0);
}

// Describes a drop-down for a grid column, whose rows are read from the lookup list each time they
// are asked for. With `keep`, the last non-empty result stands in when a read brings nothing:
// three entries read first and none later still show the three.
std::shared_ptr<ui::drop_down> person_card::lookup_list(int list_code, const QString& caption, bool limited,
                                                       bool keep) {
    auto list = std::make_shared<ui::drop_down>();
    list->captions = {caption};
    // Held by a shared pointer, so copies of the rows function work on one remembered result,
    // which outlives this call.
    auto last = std::make_shared<std::vector<QStringList>>();
    list->rows = [this, list_code, keep, last] {
        std::vector<QStringList> rows = single_column(lookup_entries(conn(), list_code, company(), true));
        if (!keep)
            return rows;
        if (!rows.empty())
            *last = rows;
        return *last;
    };
    list->limit_to_list = limited;
    return list;
}

QWidget* person_card::build_details(QWidget* parent) {
    auto* page = new QWidget(parent);
    auto* v = new QVBoxLayout(page);

    auto* Frame2 = new QGroupBox(page);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto* g = new QGridLayout(Frame2);
    maddress = text_box("maddress", 1000, Frame2);
    mostan = lookup_combo("mostan", QStringLiteral("استان"), 10, false, mm_ostan, Frame2);
    mcity = lookup_combo("mcity", QStringLiteral("شهر"), 9, true, mm_city, Frame2);
    mmantageh = lookup_combo("mmantageh", QStringLiteral("منطقه"), 104, false, mm_mantageh, Frame2);
    mnahiyeh = lookup_combo("mnahiyeh", QStringLiteral("ناحيه"), 105, false, mm_nahiyeh, Frame2);
    int row = 0;
    g->addWidget(label_of(QStringLiteral("آدرس"), maddress, Frame2), row, 0);
    g->addWidget(maddress, row++, 1, 1, 3);
    g->addWidget(label_of(QStringLiteral("استان"), mostan, Frame2), row, 0);
    g->addWidget(mostan, row, 1);
    g->addWidget(label_of(QStringLiteral("شهر"), mcity, Frame2), row, 2);
    g->addWidget(mcity, row++, 3);
    g->addWidget(label_of(QStringLiteral("منطقه"), mmantageh, Frame2), row, 0);
    g->addWidget(mmantageh, row, 1);
    g->addWidget(label_of(QStringLiteral("ناحيه"), mnahiyeh, Frame2), row, 2);
    g->addWidget(mnahiyeh, row++, 3);

    ssdbgrid2 = new ui::item_grid(Frame2);
    ssdbgrid2->setObjectName(QStringLiteral("ssdbgrid2"));
    ssdbgrid2->set_columns({{QStringLiteral("col1"), QStringLiteral("شماره"), 1500, 20},
                            {QStringLiteral("col2"), QStringLiteral("محل"), 1500, 40, false,
                             lookup_list(12, QStringLiteral("محل"), false, true)}});
    ssdbgrid2->set_enter_rule(ui::enter_rule::discard);
    ssdbgrid2->set_reports_position(true);
    g->addWidget(ssdbgrid2, row++, 0, 1, 4);
    auto* marker_row = new QHBoxLayout;
    // load() decides by the marker file whether these four buttons are visible. Their object names
    // are what the kind's `absent` list can refer to.
    del = new QPushButton(QStringLiteral("حذف"), Frame2);
    del->setObjectName(QStringLiteral("del"));
    input_text = new QPushButton(QStringLiteral("tel.txt"), Frame2);
    input_text->setObjectName(QStringLiteral("input_text"));
    input_text->setToolTip(QStringLiteral("tel.txt"));
    xml = new QPushButton(QStringLiteral("XML"), Frame2);
    xml->setObjectName(QStringLiteral("xml"));
    xml->setToolTip(QStringLiteral("خروجي XML"));
    win_fax = new QPushButton(QStringLiteral("winfax"), Frame2);
    win_fax->setObjectName(QStringLiteral("win_fax"));
    win_fax->setToolTip(QStringLiteral("خروجي winfax"));
    for (QPushButton* b : {del, input_text, xml, win_fax})
        marker_row->addWidget(b);
    Text1 = hidden_box("Text1", 20, Frame2);
    marker_row->addWidget(Text1);
    connect(input_text, &QPushButton::clicked, this, [this] { import_phones(); });
    connect(win_fax, &QPushButton::clicked, this, [this] {
        reported([this] { ask_.notice(write_phone_book(conn(), company(), *ssdbgrid2, startup::installation_folder())); });
    });
    connect(xml, &QPushButton::clicked, this, [this] {
        // One reading of the clock supplies both hour and minute, so the two cannot fall on
        // different sides of a full hour.
        const QTime now = QTime::currentTime();
        reported([&] {
            ask_.notice(write_fax_list(conn(), *ssdbgrid2, startup::login_state().export_place_folder, now.hour(),
                                       now.minute()));
        });
    });
    // The button only opens the box. The removal itself starts when the box loses the focus,
    // through the watch installed below.
    connect(del, &QPushButton::clicked, this, [this] {
        Text1->show();
        Text1->setFocus();
    });
    Text1->installEventFilter(new focus_watch(Text1, [] {}, [this] { remove_phone(); }));
    g->addLayout(marker_row, row++, 0, 1, 4);
    v->addWidget(Frame2);

    auto* Frame3 = new QGroupBox(page);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    auto* k = new QGridLayout(Frame3);
    mtabag = lookup_combo("mtabag", QStringLiteral("طبقه بندي"), 6, false, mm_tabag, Frame3);
    mfaliat = lookup_combo("mfaliat", QStringLiteral("نوع فعاليت"), 7, true, mm_faliat, Frame3);
    mbakhsh = lookup_combo("mbakhsh", QStringLiteral("بخش"), 11, true, mm_bakhsh, Frame3);
    mshoghol = lookup_combo("mshoghol", QStringLiteral("شغل"), 14, true, mm_shoghol, Frame3);
    martabat = lookup_combo("martabat", QStringLiteral("ارتباط"), 8, false, mm_artabat, Frame3);
    meconomy = text_box("meconomy", 100, Frame3);
    mpost_code = text_box("mpost_code", 100, Frame3);
    me_mail = text_box("me_mail", 100, Frame3);
    minternet = text_box("minternet", 100, Frame3);
    hasab_list = new ui::data_combo(QStringLiteral("hasab_list"), {QStringLiteral("تفصيلي"), QStringLiteral("نام حساب")}, 0,
                                    Frame3);
    // Here the number comes first and is the text of the box, the reverse of mserial, so
    // account_rows() is asked for {number, name}.
    hasab_list->set_source([this] { return account_rows(conn(), true, kind_.accounts_cached_order); });
    hasab_list->notice = [this](const QString& t) {
        if (ask_.notice)
            ask_.notice(t);
    };
    mhasab = hidden_box("mhasab", 30, Frame3);
    connect(hasab_list, qOverload<int>(&QComboBox::activated), this,
            [this] { mhasab->setText(hasab_list->currentText()); });
    // The two length limits below belong together: twelve digits in groups of three need three
    // separators, hence 15 characters for the grouped form and 12 for the plain one.
    matabar = text_box("matabar", 30, Frame3, QStringLiteral("مبلغ اعتبار"));
    // The credit limit is edited as a plain number and shown grouped.
    matabar->setMaxLength(15);
    matabar->setAlignment(Qt::AlignRight);
    ui::install_key_filter(matabar, text_input::number_keypress);
    matabar->installEventFilter(new focus_watch(
        matabar,
        [this] {
            // The amount is read before the limit drops to 12, because setMaxLength() cuts the
            // present text and a grouped one of 15 characters would lose its last digits. An
            // amount of 0 becomes an empty box, ready for typing.
            const qint64 n = whole_amount(matabar->text());
            matabar->setMaxLength(12);
            matabar->setText(n == 0 ? QString() : QString::number(n));
            matabar->setAlignment(Qt::AlignLeft);
        },
        [this] {
            // The limit goes back to 15 first, or a grouped amount of twelve digits would be cut
            // when it is set.
            matabar->setMaxLength(15);
            matabar->setText(credit_text(QString::number(whole_amount(matabar->text()))));
            matabar->setAlignment(Qt::AlignRight);
        }));
    // These five have no visible control. copy_to_mem() puts the stored values in and draft()
    // hands them on, so a save carries them along as they were read.
    matabar2 = hidden_box("matabar2", 30, Frame3);
    matabar3 = hidden_box("matabar3", 30, Frame3);
    matabar4 = hidden_box("matabar4", 30, Frame3);
    matabar5 = hidden_box("matabar5", 30, Frame3);
    matabar_date = hidden_box("matabar_date", 30, Frame3);
    finder::lay_out(k, {{"طبقه بندي", mtabag},  {"شغل", mshoghol},       {"نوع فعاليت", mfaliat}, {"بخش", mbakhsh},
                              {"ارتباط", martabat},   {"كد اقتصادي", meconomy}, {"كد پستي", mpost_code},
                              {"ايميل", me_mail},     {"سايت", minternet},     {"تفصيلي", hasab_list},
                              {"حد اعتبار", matabar}}, 2);
    v->addWidget(Frame3);
    return page;
}

// Builds the second inner page: the notes, and below them SSTab3 with the index values, members,
// products, attachments and save history. The grids made by grid_page() each sit alone on a tab,
// so hide_absent() can drop the whole tab for a kind that has no use for it.
QWidget* person_card::build_supplement(QWidget* parent) {
    auto* page = new QWidget(parent);
    auto* Frame4 = new QVBoxLayout(page);
    mattach = text_box("mattach", 1000, page, QStringLiteral("ملاحظات"));
    Frame4->addWidget(mattach);
    SSTab3 = new QTabWidget(page);
    SSTab3->setObjectName(QStringLiteral("SSTab3"));
    Frame4->addWidget(SSTab3);

    // Person indices and further identity fields.
    auto* indices = new QWidget(SSTab3);
    auto* g = new QGridLayout(indices);
    SSDBGrid_shakhes = new ui::item_grid(indices);
    SSDBGrid_shakhes->setObjectName(QStringLiteral("SSDBGrid_shakhes"));
    // The rows are the partner's stored indices: their type is locked, only
    // the value is edited.
    SSDBGrid_shakhes->set_columns({{QStringLiteral("shakhes"), QStringLiteral("شاخص اشخاص"), 2000, 20, false,
                                    lookup_list(72, QStringLiteral("شاخص اشخاص"), true), false, true},
                                   {QStringLiteral("desc"), QStringLiteral("تعريف"), 2500, 50}});
    SSDBGrid_shakhes->set_enter_rule(ui::enter_rule::as_tab);
    g->addWidget(SSDBGrid_shakhes, 0, 0, 6, 1);
    MMOBILE = text_box("MMOBILE", 20, indices);
    MFAX1 = text_box("MFAX1", 20, indices, QStringLiteral("پيش شماره"));
    MFAX2 = text_box("MFAX2", 20, indices, QStringLiteral("شماره فکس"));
    mfax3 = text_box("mfax3", 20, indices, QStringLiteral("شماره داخلي فکس"));
    msabat = text_box("msabat", 20, indices);
    mshenaseh = text_box("mshenaseh", 50, indices);
    mnagsh = text_box("mnagsh", 20, indices);
    mperson = text_box("mperson", 20, indices, QStringLiteral("کد پرسنلي"));
    mkharej = check_box("mkharej", QStringLiteral("شرکت خارجي ميباشد"), indices);
    mdollat = check_box("mdollat", QStringLiteral("شرکت دولتي ميباشد"), indices);
    // Both boxes start disabled; set_fields_enabled() switches them together with the other
    // fields.
    mkharej->setEnabled(false);
    mdollat->setEnabled(false);
    // A company is either state-owned or foreign, never both.
    connect(mkharej, &QCheckBox::clicked, this, [this](bool on) {
        // clicked() answers the user and not setChecked(). Clearing the other box by code
        // therefore triggers nothing in return, and copy_to_mem() can set both as they are stored.
        if (on)
            mdollat->setChecked(false);
    });
    connect(mdollat, &QCheckBox::clicked, this, [this](bool on) {
        if (on)
            mkharej->setChecked(false);
    });
    mtob = new ui::data_combo(QStringLiteral("mtob"), {QStringLiteral("نوع شخص")}, 0, indices);
    mtob->fill({{QStringLiteral("مشارکت مدني")}, {QStringLiteral("اتباع غير ايراني")}});
    // The columns are the agent's code, no_person and the name, with the name as the text. No
    // source is set for this combo; its rows come from apply_lists().
    person_sale_list = new ui::data_combo(QStringLiteral("person_sale_list"),
                                          {QStringLiteral("سريال"), QStringLiteral("no_person"), QStringLiteral("نام")}, 2,
                                          indices);
    person_sale_list->setToolTip(QStringLiteral(" نماينده فروش"));
    mperson_code_sale = hidden_box("mperson_code_sale", 1000, indices);
    mperson_sale = hidden_box("mperson_sale", 1000, indices);
    // A pick leaves two traces: the code, which draft() hands on as person_sale, and the name,
    // which agent_left compares with the text found later.
    connect(person_sale_list, qOverload<int>(&QComboBox::activated), this, [this](int r) {
        mperson_code_sale->setText(person_sale_list->cell(r, 0));
        mperson_sale->setText(person_sale_list->currentText());
    });
    mdate = new ui::date_box(indices);
    mdate->setObjectName(QStringLiteral("mdate"));
    mdate->setToolTip(QStringLiteral("تاريخ ايجاد"));
    mmatrix = new ui::data_combo(QStringLiteral("mmatrix"), {QStringLiteral("serial"), QStringLiteral("name")}, 0,
                                 indices);
    mmatrix->setToolTip(QStringLiteral("جدول پورسانت"));
    // The combo is hidden, yet copy_to_mem() still fills it and draft() still reads it, so the
    // stored value passes through a save.
    mmatrix->hide();
    for (ui::data_combo* box : {mtob, person_sale_list, mmatrix})
        box->notice = [this](const QString& t) {
            if (ask_.notice)
                ask_.notice(t);
        };
    // The person type and the commission table are only picked, never typed.
    for (ui::data_combo* box : {mtob, mmatrix})
        ui::install_key_filter(box, [](QChar) { return false; });
    // An agent emptied on leaving is the code "0"; an agent typed as the
    // list's current row names takes that row's code.
    auto agent_left = [this] {
        const QString name = person_sale_list->currentText().trimmed();
        if (name.isEmpty()) {
            mperson_code_sale->setText(QStringLiteral("0"));
            return;
        }
        if (name != mperson_sale->text().trimmed())
            return;
        // A current row alone is not enough. It counts only if its own name equals the text, so a
        // row left over from an earlier choice cannot lend its code to another name.
        const int row = person_sale_list->currentIndex();
        if (row >= 0 && person_sale_list->cell(row, 2).trimmed() == name)
            mperson_code_sale->setText(person_sale_list->cell(row, 0));
    };
    person_sale_list->installEventFilter(new focus_watch(person_sale_list, [] {}, agent_left));
    auto* fax_row = new QHBoxLayout;
    fax_row->addWidget(MFAX1);
    fax_row->addWidget(MFAX2);
    fax_row->addWidget(mfax3);
    int row = 0;
    // Each call takes one grid row and moves `row` on. The label is tied to its control through
    // label_of(), which lets hide_absent() hide or re-caption it with the control.
    auto put = [&](const QString& caption, QWidget* w) {
        g->addWidget(label_of(caption, w, indices), row, 1);
        g->addWidget(w, row++, 2);
    };
    put(QStringLiteral("موبايل مستقيم"), MMOBILE);
    g->addWidget(new QLabel(QStringLiteral("فاكس مستقيم"), indices), row, 1);
    g->addLayout(fax_row, row++, 2);
    put(QStringLiteral("شماره ثبت"), msabat);
    put(QStringLiteral("شناسه ملي"), mshenaseh);
    put(QStringLiteral("نوع شخص"), mtob);
    put(QStringLiteral("نماينده فروش"), person_sale_list);
    put(QStringLiteral("تاريخ ايجاد"), mdate);
    put(QStringLiteral("کد نقش"), mnagsh);
    put(QStringLiteral("کد پرسنلي"), mperson);
    g->addWidget(new QLabel(QStringLiteral("جدول پورسانت"), indices), row, 1);
    g->addWidget(mmatrix, row++, 2);
    g->addWidget(mkharej, row, 1);
    g->addWidget(mdollat, row++, 2);
    SSTab3->addTab(indices, QStringLiteral("شاخص اشخاص"));

    SSDBGrid1 = grid_page(SSTab3, "SSDBGrid1", QStringLiteral("مشخصات كاركنان"));
    // The entries are captured by value because the drop-down outlives this call. They are
    // suggestions, as limit_to_list is off.
    auto fixed = [](QStringList entries, const QString& caption) {
        auto list = std::make_shared<ui::drop_down>();
        list->captions = {caption};
        list->rows = [entries] { return single_column(entries); };
        list->limit_to_list = false;
        return list;
    };
    SSDBGrid1->set_columns({{QStringLiteral("onvan"), QStringLiteral("عنوان"), 900, 5, false,
                             fixed({QStringLiteral("آقاي"), QStringLiteral("خانم")}, QStringLiteral("عنوان"))},
                            {QStringLiteral("laghab"), QStringLiteral("لقب"), 900, 20, false,
                             fixed({QStringLiteral("مهندس"), QStringLiteral("دكتر")}, QStringLiteral("لقب"))},
                            {QStringLiteral("name"), QStringLiteral("نام"), 1200, 20},
                            {QStringLiteral("family"), QStringLiteral("نام خانوادگي"), 1500, 20},
                            {QStringLiteral("samat"), QStringLiteral("سمت"), 1200, 20, false,
                             lookup_list(13, QStringLiteral("سمت"), false, true)},
                            {QStringLiteral("inner"), QStringLiteral("داخلي"), 700, 5, true},
                            {QStringLiteral("number"), QStringLiteral("شماره"), 1300, 50}});
    SSDBGrid1->set_enter_rule(ui::enter_rule::as_tab);

    SSDBGrid_part = grid_page(SSTab3, "SSDBGrid_part", QStringLiteral("محصولات"));
    const QStringList part_captions = {QStringLiteral("كد كالا"), QStringLiteral("نام كالا"), QStringLiteral("واحد کالا")};
    // The two product columns fill each other. A pick by code writes the list's column 1 into
    // "part_name", and a pick by name writes column 0 into "part", so code and name stay a pair.
    auto by_number = std::make_shared<ui::drop_down>();
    by_number->captions = part_captions;
    by_number->rows = [this] { return active_parts(conn(), company(), kind_.parts_code_by_name); };
    by_number->fills = {{1, QStringLiteral("part_name")}};
    by_number->positioning = ui::list_position::prefix;
    auto by_name = std::make_shared<ui::drop_down>();
    by_name->captions = part_captions;
    by_name->shown = 1;
    // The filter is applied when the rows are read, so the value that F9 set last counts. An empty
    // filter gives the full list.
    by_name->rows = [this] { return parts_named(active_parts(conn(), company(), true), part_filter_); };
    by_name->fills = {{0, QStringLiteral("part")}};
    by_name->positioning = ui::list_position::prefix;
    SSDBGrid_part->set_columns({{QStringLiteral("part"), QStringLiteral("كد كالا"), 1400, 20, false, by_number},
                                {QStringLiteral("part_name"), QStringLiteral("نام كالا"), 2500, 100, false, by_name},
                                {QStringLiteral("fee"), QStringLiteral("في"), 1200, 15, true},
                                {QStringLiteral("desc"), QStringLiteral("توضيحات"), 2500, 100}});
    SSDBGrid_part->set_enter_rule(ui::enter_rule::as_tab);
    for (ui::item_grid* grid : {SSDBGrid_part, SSDBGrid_shakhes, SSDBGrid1, ssdbgrid2})
        grid->set_notice([this](const QString& t) {
            if (ask_.notice)
                ask_.notice(t);
        });
    // F9 narrows the name list to the parts whose name holds the row's name.
    auto narrow = [this] {
        // Without an acting row the filter is emptied, and the name list offers the parts
        // unfiltered again.
        const int row = SSDBGrid_part->acting_row();
        part_filter_ = row < 0 ? QString()
                               : SSDBGrid_part->cell(row, SSDBGrid_part->column_of(QStringLiteral("part_name"))).trimmed();
    };
    // The key may arrive at the grid or at its viewport, so both are watched.
    SSDBGrid_part->installEventFilter(new key_watch(SSDBGrid_part, Qt::Key_F9, narrow));
    SSDBGrid_part->viewport()->installEventFilter(new key_watch(SSDBGrid_part, Qt::Key_F9, narrow));

    SSDBGrid10 = grid_page(SSTab3, "SSDBGrid10", QStringLiteral("ضمائم"));
    // This helper works on SSDBGrid10: copy_to_mem() gives it the stored attachments through
    // show(), and begin_new() empties it through clear().
    attachments = new person_attachments(SSDBGrid10, kind_.family->attachment_kind,
                                         [this]() -> db::connection& { return conn(); }, ask_, this);

    history = grid_page(SSTab3, "history", QStringLiteral("اطلاعات ثبت"));
    // copy_to_mem() sets rows of three stored values and an empty fourth cell, in this order.
    history->set_columns({{QStringLiteral("carbar"), QStringLiteral("نام کاربر"), 1800},
                          {QStringLiteral("amal"), QStringLiteral("نوع عمل"), 1200},
                          {QStringLiteral("zaman"), QStringLiteral("تاريخ / زمان"), 2200},
                          {QStringLiteral("aa"), kind_.history_last_caption, 300}});
    history->set_view_only();
    return page;
}

QWidget* person_card::build_list_tab(QWidget* parent) {
    auto* page = new QWidget(parent);
    auto* v = new QVBoxLayout(page);
    SSDBGrid3 = new ui::item_grid(page);
    SSDBGrid3->setObjectName(QStringLiteral("SSDBGrid3"));
    std::vector<ui::grid_column> columns;
    std::vector<std::pair<QString, QString>> listed;
    // One pass serves two readers: the grid gets its columns, and the same pairs become
    // list_fields_, which search() passes on to the finder. A column added to the kind's list thus
    // reaches both.
    for (const person_list_column& c : *kind_.list_columns) {
        columns.push_back({QString::fromLatin1(c.column), QString::fromUtf8(c.caption), 1200});
        listed.emplace_back(QString::fromUtf8(c.caption), QString::fromLatin1(c.column));
    }
    list_fields_ = finder::list_fields(listed);
    for (int i = 1; i <= index_columns; ++i) {
        // These columns are named shakhes1, shakhes2 and so on, and start hidden and without a
        // caption. apply_lists() sets the captions, and show_index_columns() shows or hides the
        // columns as the check box says.
        ui::grid_column c{QStringLiteral("shakhes") + QString::number(i), QString(), 1200};
        c.hidden = true;
        columns.push_back(c);
    }
    SSDBGrid3->set_columns(std::move(columns));
    SSDBGrid3->set_view_only();
    SSDBGrid3->set_reports_position(true);
    v->addWidget(SSDBGrid3);
    auto* boxes = new QHBoxLayout;
    shakhes = check_box("shakhes", QStringLiteral("اطلاعات شاخص"), page);
    post = check_box("post", QStringLiteral("آدرس / كد پستي"), page);
    memail = check_box("memail", QStringLiteral("ايميل / سايت"), page);
    tabag = check_box("tabag", QStringLiteral("طبقه بندي"), page);
    city = check_box("city", QStringLiteral("استان ..."), page);
    label = check_box("label", QStringLiteral("ليبل "), page);
    tel = check_box("tel", QStringLiteral("تلفن"), page);
    desc = check_box("desc", QStringLiteral("توضيحات"), page);
    address = check_box("address", QStringLiteral("آدرس / کد اقتصادي"), page);
    for (QCheckBox* b : {shakhes, post, memail, tabag, city, label, tel, desc, address})
        boxes->addWidget(b);
    connect(shakhes, &QCheckBox::clicked, this, [this] { show_index_columns(); });
    v->addLayout(boxes);
    auto* senders = new QHBoxLayout;
    // Each entry carries the address of the member to fill, so that one loop can create the
    // buttons and still leave them reachable as sms, outlook and winfax.
    const struct {
        QPushButton** button;
        const char* name;
        const char* tip;
        messaging::list_kind kind;
    } handovers[] = {{&sms, "sms", "ارسال پيام کوتاه", messaging::list_kind::sms},
                     {&outlook, "outlook", "ارسال ايميل", messaging::list_kind::mail},
                     {&winfax, "winfax", "ارسال فکس", messaging::list_kind::fax}};
    for (const auto& h : handovers) {
        *h.button = new QPushButton(QString::fromUtf8(h.tip), page);
        (*h.button)->setObjectName(QString::fromLatin1(h.name));
        (*h.button)->setToolTip(QString::fromUtf8(h.tip));
        senders->addWidget(*h.button);
        // The kind travels as a plain int because hand_over() takes one; it is cast back there.
        const int kind = static_cast<int>(h.kind);
        connect(*h.button, &QPushButton::clicked, this, [this, kind] { hand_over(kind); });
    }
    senders->addStretch();
    v->addLayout(senders);

    auto* SSFrame1 = new QGroupBox(page);
    SSFrame1->setObjectName(QStringLiteral("SSFrame1"));
    auto* f = new QHBoxLayout(SSFrame1);
    // This second agent combo serves the list as a whole and is read by agent_to_list(), whereas
    // person_sale_list belongs to the partner on the card.
    person_sale_list2 = new ui::data_combo(QStringLiteral("person_sale_list2"),
                                           {QStringLiteral("سريال"), QStringLiteral("no_person"), QStringLiteral("نام")}, 2,
                                           SSFrame1);
    person_sale_list2->set_source([this] { return sales_agents(conn(), company()); });
    person_sale_list2->notice = [this](const QString& t) {
        if (ask_.notice)
            ask_.notice(t);
    };
    m_update1 = new QPushButton(QStringLiteral("ثبت نماينده فروش"), SSFrame1);
    m_update1->setObjectName(QStringLiteral("m_update1"));
    m_update1->setToolTip(QStringLiteral("ثبت نماينده فروش بر روي اطلاعات اشخاص"));
    m_update1->setAutoDefault(false);
    connect(m_update1, &QPushButton::clicked, this, [this] { agent_to_list(); });
    f->addWidget(new QLabel(QStringLiteral("نماينده فروش"), SSFrame1));
    f->addWidget(person_sale_list2, 1);
    f->addWidget(m_update1);
    v->addWidget(SSFrame1);
    return page;
}

// Fills the lists first, as they bring the code width and the captions of the index columns, then
// sees to the grid layouts, then shows the partner that person_to_open() picks. Without such a
// partner the card is emptied and the tabs stay where build() left them.
void person_card::load() {
    const QString home = startup::installation_folder();
    // Without an installation folder there is no marker; QDir would take an empty path for the
    // working directory and look there.
    const bool marker = !home.isEmpty() && QFileInfo::exists(QDir(home).filePath(QStringLiteral("korvanet.txt")));
    // hide_absent() has already run, and setVisible(true) would bring back a button it hid, so the
    // kind's `absent` list is asked once more.
    for (QPushButton* b : {win_fax, xml, input_text, del})
        b->setVisible(marker && !kind_.absent.contains(b->objectName()));
    input_text->setToolTip(QDir::toNativeSeparators(QDir(home).filePath(QStringLiteral("tel.txt"))));
    is_new_ = false;

    const card_lists lists = read_card_lists(conn(), company());
    apply_lists(lists);
    // The list grid's layout file is written once from the design; the
    // search panel's clear button is what reads it back.
    const QString list_layout = ui::grid_layout_path(kind_.layout_name, 3);
    // With an empty path there is no file to write. An existing file is left alone, so a layout
    // saved earlier is not overwritten.
    if (!list_layout.isEmpty() && !QFileInfo::exists(list_layout))
        SSDBGrid3->save_layout(list_layout);
    ui::use_grid_layout_file(*ssdbgrid2, kind_.layout_name, 2);

    const std::optional<QString> code =
        person_to_open(conn(), *kind_.family, startup::to_show().person_to_show, company());
    // copy_to_mem() can fail even with a code in hand, if the partner is deleted between the two
    // reads; the card is then emptied as well.
    if (!code || !copy_to_mem(*code)) {
        empty_file();
        return;
    }
    browsing_buttons();
    SSTab1->setCurrentIndex(0);
    SSTab2->setCurrentIndex(0);
    tabag->setChecked(true);
    for (QCheckBox* b : {city, post, memail, label})
        b->setChecked(false);
    // The hidden columns match the boxes cleared above: city and province, address and postal
    // code, e-mail and site.
    for (const char* hidden : {"city", "ostan", "address", "code_post", "e_mail", "internet"})
        SSDBGrid3->setColumnHidden(SSDBGrid3->column_of(QString::fromLatin1(hidden)), true);
}

// Prepares the listed partners for a sending form and opens that form. The right for the kind is
// checked first. With an empty list nothing is written and the form still opens; when the writing
// fails, the form stays closed.
void person_card::hand_over(int kind_number) {
    const auto kind = static_cast<messaging::list_kind>(kind_number);
    const auto& s = startup::login_state();
    // Whatever is neither SMS nor mail falls under the fax right.
    const bool allowed = kind == messaging::list_kind::sms    ? s.right_amkan_sms
                         : kind == messaging::list_kind::mail ? s.right_amkan_email
                                                              : s.right_amkan_fax;
    if (!allowed) {
        ask_.notice(users::no_access_text);
        return;
    }
    if (SSDBGrid3->data_row_count() > 0) {
        const int column = SSDBGrid3->column_of(QStringLiteral("serial"));
        QStringList codes;
        for (int r = 0; r < SSDBGrid3->data_row_count(); ++r)
            codes << SSDBGrid3->cell(r, column);
        if (!reported([&] { messaging::write_handover(conn(), kind, handover_rows(conn(), company(), codes, kind)); }))
            return;
    }
    startup::show_form(sender_form(kind));
}

void person_card::show_index_columns() {
    // The names are put together from the number just as in build_list_tab(), so both loops have
    // to run over the same range, 1 to index_columns.
    for (int i = 1; i <= index_columns; ++i)
        SSDBGrid3->setColumnHidden(SSDBGrid3->column_of(QStringLiteral("shakhes") + QString::number(i)),
                                   !shakhes->isChecked());
}

void person_card::apply_lists(const card_lists& lists) {
    // The key filter on mserial, begin_new() and state() use this width, so it is set before a
    // code can be typed or proposed.
    card_serial_width_ = lists.serial_width;
    const std::pair<ui::data_combo*, const QStringList*> filled[] = {
        {mmantageh, &lists.mantageh}, {mnahiyeh, &lists.nahiyeh}, {mtabag, &lists.tabag},
        {mfaliat, &lists.faliat},     {martabat, &lists.artabat}, {mbakhsh, &lists.bakhsh},
        {mostan, &lists.ostan},       {mcity, &lists.city},       {mshoghol, &lists.shoghol},
    };
    for (const auto& [box, entries] : filled)
        box->fill(single_column(*entries));
    // Fixed titles are the whole title list.
    if (kind_.fixed_titles.isEmpty())
        mlaghab->fill(single_column(lists.laghab));
    // Captions go by position: with three index types, shakhes1 to shakhes3 get one and the
    // columns after them are left alone. Types beyond index_columns have no column and are passed
    // over. search() reads the captions back to tell which type a column stands for.
    for (int i = 0; i < lists.index_types.size() && i < index_columns; ++i) {
        const int column = SSDBGrid3->column_of(QStringLiteral("shakhes") + QString::number(i + 1));
        // The table takes ownership of the new header item and deletes the one it replaces.
        SSDBGrid3->setHorizontalHeaderItem(column, new QTableWidgetItem(lists.index_types[i]));
    }
    person_sale_list->fill(lists.sales_agents);
    person_sale_list2->fill(lists.sales_agents);
    mmatrix->fill(lists.commission);
}

// Reads the partner and shows it in place of what was on the card. False means that no such
// partner was found; the card is untouched then, so the caller decides between emptying it and
// leaving it. The buttons and the enabled state of the fields are not changed here, which is why
// callers set them afterwards.
bool person_card::copy_to_mem(const QString& code) {
    const std::optional<person_record> found = read_person(conn(), *kind_.family, code, company());
    if (!found)
        return false;
    const person_record& p = *found;
    part_filter_.clear();
    // Two readers for a column: f gives the text as stored, blanks included, and t gives it
    // trimmed. The code is taken through f, so loaded_serial_ keeps its stored form.
    auto f = [&p](const char* column) { return p.field(QString::fromLatin1(column)); };
    auto t = [&p](const char* column) { return p.field(QString::fromLatin1(column)).trimmed(); };

    mserial->set_value(f("serial"));
    loaded_serial_ = f("serial");
    mdate->set_date_text(shown_date(f("date")));
    // The boxes and the column names below are matched by position, so an entry added or moved in
    // one array has to be added or moved in the other too.
    const std::pair<ui::data_combo*, QLineEdit*> looked[] = {
        {mlaghab, mm_laghab},   {mcity, mm_city},     {mostan, mm_ostan},     {mmantageh, mm_mantageh},
        {mnahiyeh, mm_nahiyeh}, {mtabag, mm_tabag},   {mfaliat, mm_faliat},   {mbakhsh, mm_bakhsh},
        {martabat, mm_artabat}, {mshoghol, mm_shoghol},
    };
    const char* looked_columns[] = {"laghab", "city",   "ostan",  "mantageh", "nahiyeh",
                                    "tabag",  "faliat", "bakhsh", "artabat",  "shoghol"};
    for (std::size_t i = 0; i < std::size(looked); ++i) {
        looked[i].first->set_value(f(looked_columns[i]));
        looked[i].second->setText(f(looked_columns[i]));
    }
    hasab_list->set_value(f("hasab"));
    mhasab->setText(f("hasab"));
    const std::pair<QLineEdit*, const char*> trimmed[] = {
        {mfamily, "family"},   {maddress, "address"}, {mattach, "attach"},     {mpost_code, "post_code"},
        {meconomy, "economy"}, {mshenaseh, "shenaseh"}, {mnagsh, "nagsh"},     {MFAX1, "fax1"},
        {MFAX2, "fax2"},       {mfax3, "fax3"},       {MMOBILE, "mobile"},     {msabat, "sabat"},
        {minternet, "internet"}, {me_mail, "e_mail"}, {mname, "name"},        {mperson, "person"},
    };
    // The limit only grows here. A name of 26 characters raises a limit of 20 to 26, and a
    // following one of 10 leaves it at 26.
    for (const auto& [box, column] : trimmed) {
        // A stored text longer than its box is shown whole, never cut.
        box->setMaxLength(std::max(box->maxLength(), static_cast<int>(t(column).size())));
        box->setText(t(column));
    }
    msex->set_value(t("sex"));
    mm_sex->setText(t("sex"));
    mtob->set_value(t("tob"));
    mmatrix->set_value(t("matrix"));
    // A number other than 0 ticks the box; an empty or non-numeric value reads as 0 and leaves it
    // clear.
    mdollat->setChecked(t("dollat").toInt() != 0);
    mkharej->setChecked(t("kharej").toInt() != 0);
    mactive->setChecked(t("active").toInt() != 0);
    matabar->setText(credit_text(f("atabar")));
    const std::pair<QLineEdit*, const char*> credits[] = {{matabar2, "atabar2"}, {matabar3, "atabar3"},
                                                          {matabar4, "atabar4"}, {matabar5, "atabar5"},
                                                          {matabar_date, "atabar_date"}};
    for (const auto& [box, column] : credits)
        box->setText(f(column));
    // The identity as it was read. state() gives these values to check_person() and save_person()
    // beside the typed ones, and save() puts the names back from them when a partner in use has to
    // keep its own.
    loaded_family_ = t("family");
    loaded_mobile_ = f("mobile");
    loaded_name_ = t("name");
    loaded_shenaseh_ = f("shenaseh");
    loaded_economy_ = f("economy");

    ssdbgrid2->set_rows(p.phones);
    SSDBGrid1->set_rows(p.members);
    SSDBGrid_part->set_rows(p.products);
    SSDBGrid_shakhes->set_rows(p.indices);
    // Needs the loaded_serial_ set above, so the attachments belong to the partner now shown.
    attachments->show(loaded_serial_, p.attachment_radif, p.attachments);
    // A grid without rows has no cell to make current and is skipped.
    for (ui::item_grid* g : {SSDBGrid_shakhes, SSDBGrid_part, SSDBGrid1, ssdbgrid2, SSDBGrid10})
        if (g->data_row_count() > 0)
            g->setCurrentCell(0, 0);

    // The boxes still show the partner shown before until the page is opened.
    signatures_read_ = false;
    // While signatures_read_ is false, draft() leaves both pictures out, so those of the partner
    // shown before are not saved with this one. If the signature page is the open one, they are
    // read right away, because no tab change will follow to do it.
    if (SSTab2->currentIndex() == 2)
        show_signatures();

    // The activated() handler does not run for values set by code, so the agent's code, the
    // visible text and the name it is later compared with are each written here.
    mperson_code_sale->setText(p.sale_agent_code);
    person_sale_list->set_value(p.sale_agent_name);
    mperson_sale->setText(p.sale_agent_name);

    std::vector<QStringList> saves;
    saves.reserve(p.history.size());
    for (const QStringList& h : p.history)
        saves.push_back({h.value(0), h.value(1), h.value(2), QString()});
    history->set_rows(saves);
    return true;
}

std::vector<int> person_card::attachment_radif() const { return attachments->stored_radif(); }

// Reads both pictures for loaded_serial_ and shows them. A database error is caught here and not
// reported; signatures_read_ then stays false, and draft() leaves the pictures out.
void person_card::show_signatures() {
    // A picture that cannot be read or decoded leaves its view empty; the
    // card goes on.
    signature_pictures s;
    // Reset first, so that a failed read does not keep the flag of an earlier one.
    signatures_read_ = false;
    try {
        s = read_signatures(conn(), *kind_.family, loaded_serial_, company());
        signatures_read_ = true;
    } catch (const db::db_exception&) {
    }
    // An empty picture is not decoded at all. Where there is none, or decoding fails, the view is
    // cleared, so that no earlier image stays visible under this partner.
    if (s.first.isEmpty() || !ImgEdit1->show_bytes(s.first))
        ImgEdit1->clear();
    if (s.second.isEmpty() || !ImgEdit2->show_bytes(s.second))
        ImgEdit2->clear();
}

// mserial is not in this list, so a code can be looked up even while the card is empty. Controls
// that the kind hides pass through here as well, since enabling a hidden control does not show it.
void person_card::set_fields_enabled(bool on) {
    browse::set_enabled({msex, mname, mshoghol, mperson, person_sale_list, mperson_code_sale, mperson_sale, mfamily,
                         maddress, mlaghab, mcity, mostan,
                         mmantageh, mnahiyeh, mtabag, mfaliat, mbakhsh, martabat, mattach, mpost_code, meconomy,
                         mshenaseh, mnagsh, mtob, mdate, mmatrix, MFAX1, MFAX2, mfax3, MMOBILE, msabat, mdollat,
                         mkharej, minternet, me_mail, mactive},
                        on);
}

// Shows that there is no partner. With loaded_serial_ empty, remove() does nothing, the signature
// page reads nothing and cancel() has nobody to return to.
void person_card::empty_file() {
    mserial->set_value(QString());
    loaded_serial_.clear();
    loaded_name_.clear();
    mfamily->clear();
    // The sex box keeps its text, disabled with the rest.
    mname->clear();
    mperson->clear();
    // The lookup combos keep their lists (they read them again when opened)
    // and show no entry.
    for (ui::data_combo* box :
         {mlaghab, mcity, mostan, mmantageh, mnahiyeh, mtabag, mfaliat, mbakhsh, martabat, mshoghol})
        box->set_value(QString());
    for (QLineEdit* box : {maddress, mattach, mpost_code, meconomy, mshenaseh, mnagsh, MFAX1, MFAX2, mfax3, MMOBILE,
                           msabat, minternet, me_mail, mperson_code_sale, mperson_sale})
        box->clear();
    mtob->set_value(QString());
    mmatrix->set_value(QString());
    person_sale_list->set_value(QString());
    mdate->set_date_text(calendar::empty_date);
    for (QCheckBox* box : {mdollat, mkharej, mactive})
        box->setChecked(false);
    set_fields_enabled(false);
    // A single state stays on, which leaves the user a way to begin a new partner.
    set_buttons({false, false, false, false, true, false, false, false});
}

browse::record_rights person_card::rights() const {
    const auto& s = startup::login_state();
    return {s.right_file_updateable, s.right_file_deleteable};
}

// Keeps the wanted states before they are narrowed, so apply_rights() can run again under other
// rights and still start from the full set.
void person_card::set_buttons(const browse::button_states& states) {
    states_ = states;
    apply_rights();
}

// Cuts the wanted states down to what the user may do. A partner not yet saved has no row to
// delete, so the delete button is off while is_new_ is set; callers that leave the entry of a new
// partner have to clear is_new_ before they set the buttons.
void person_card::apply_rights() {
    browse::button_states shown = browse::within(states_, rights());
    if (is_new_)
        shown.remove = false;
    buttons_.apply(shown);
}

void person_card::browsing_buttons() { set_buttons({}); }

// Steps to another partner in one of two ways. When the list grid has rows, the step is taken
// within that list and in its order; otherwise it goes through the stored codes, starting from
// loaded_serial_. The resulting code is read through copy_to_mem(), and the card is emptied when
// there is none.
void person_card::move(person_move how) {
    reported([this, how] {
        const person_family& family = *kind_.family;
        std::optional<QString> code;
        const int rows = SSDBGrid3->data_row_count();
        if (rows > 0) {
            const int column = SSDBGrid3->column_of(QStringLiteral("serial"));
            QStringList codes;
            codes.reserve(rows);
            for (int i = 0; i < rows; ++i)
                codes << SSDBGrid3->cell(i, column);
            // currentRow() is -1 when no row is current, hence the lower bound of 0. `codes` has
            // at least one entry here, which codes[row] below needs.
            const int row = list_step(codes, std::max(0, SSDBGrid3->currentRow()), how, loaded_serial_);
            SSDBGrid3->setCurrentCell(row, column);
            // The listed code is looked up again, because the list is a copy and may be older than
            // the table.
            code = find_person(conn(), family, codes[row], company());
            // A listed partner deleted meanwhile: next and previous go to the
            // greatest or smallest code; first and last find nobody.
            if (!code && how == person_move::next)
                code = person_step(conn(), family, person_move::last, {}, company());
            if (!code && how == person_move::previous)
                code = person_step(conn(), family, person_move::first, {}, company());
        } else {
            code = person_step(conn(), family, how, loaded_serial_, company());
        }
        if (!code || !copy_to_mem(*code))
            empty_file();
    });
}

void person_card::start_find() {
    // While a new partner is typed, the box belongs to its new code, so no lookup starts.
    if (is_new_ || !mserial->isEnabled())
        return;
    find_serial->clear();
    find_serial->show();
    find_serial->setFocus();
}

void person_card::find_typed() {
    // hide() takes the focus from the box, and that can send editingFinished a second time. The
    // finding_ flag and the test for a hidden box end such a nested call here.
    if (finding_ || find_serial->isHidden())
        return;
    finding_ = true;
    find_serial->hide();
    const QString typed = find_serial->text();
    // Nothing typed, or the code already shown, leaves the card as it is, including changes not
    // yet saved.
    if (!typed.trimmed().isEmpty() && typed != mserial->currentText()) {
        reported([this, &typed] {
            const std::optional<QString> code = find_person(conn(), *kind_.family, typed, company());
            if (!code || !copy_to_mem(*code)) {
                if (ask_.notice)
                    ask_.notice(code_missing_notice);
            }
        });
    }
    finding_ = false;
}

// The account's number becomes both the partner's code and its detail account: picking the row
// {name, 1205} sets the code box and hasab_list to 1205. The hidden mhasab is written too, as its
// own handler follows only a pick made in hasab_list.
void person_card::pick_account(int row) {
    const QString number = mserial->cell(row, 1), name = mserial->cell(row, 0);
    mserial->setEditText(number);
    hasab_list->set_value(number);
    mhasab->setText(number);
    // The account's name is a person's first name, an organisation's name.
    (kind_.family->first_names ? mname : mfamily)->setText(name);
}

void person_card::begin_new() {
    reported([this] {
        // Asked for first: if this read fails, the card still shows the former partner and is_new_
        // has not been set.
        const QString code = proposed_code(conn(), card_serial_width_, company());
        // Set before the tab is switched below, so that tab_chosen() leaves the card alone.
        // Otherwise going to tab 0 would call list_to_card(), which could copy a listed partner
        // over the new entry.
        is_new_ = true;
        mactive->setChecked(true);
        for (ui::item_grid* g : {ssdbgrid2, SSDBGrid1, SSDBGrid_shakhes, SSDBGrid_part, SSDBGrid10})
            g->clear_rows();
        attachments->clear();
        part_filter_.clear();
        // The attachment grid is off while the partner has no stored row; reload_saved() and
        // cancel() enable it when they show a stored partner.
        SSDBGrid10->setEnabled(false);
        ImgEdit1->clear();
        ImgEdit2->clear();
        // The emptied views count as read, so draft() takes them as having no picture.
        signatures_read_ = true;
        // The hidden boxes are emptied with the visible ones. Left alone, the former partner's
        // further credit values and agent code would stay behind in the boxes that draft() reads.
        for (QLineEdit* box : {mfamily, mperson_code_sale, mperson_sale, maddress, mattach, mpost_code, meconomy,
                               mshenaseh, mnagsh, MFAX1, MFAX2, mfax3, MMOBILE, msabat, minternet, me_mail, mhasab,
                               matabar, matabar2, matabar3, matabar4, matabar5, matabar_date, mm_laghab, mm_city,
                               mm_ostan, mm_mantageh, mm_nahiyeh, mm_tabag, mm_faliat, mm_bakhsh, mm_artabat,
                               mname, mperson, mm_shoghol})
            box->clear();
        for (ui::data_combo* box : {person_sale_list, mlaghab, mcity, mostan, mmantageh, mnahiyeh, mtabag, mfaliat,
                                    mbakhsh, martabat, mtob, mmatrix, hasab_list, mshoghol})
            box->set_value(QString());
        msex->set_value(kind_.new_sex);
        mm_sex->setText(kind_.new_sex);
        history->clear_rows();
        mdate->set_date_text(calendar::empty_date);
        // Only the box takes the proposed code. loaded_serial_ keeps the former partner, so that
        // cancel() can show it again.
        mserial->set_value(code);
        // Needed when the card was empty before, as empty_file() disables these fields.
        set_fields_enabled(true);
        SSTab1->setCurrentIndex(0);
        mserial->setFocus();
        set_buttons({false, false, false, false, false, true, true, false});
    });
}

void person_card::cancel() {
    // Cleared before the buttons are set, because apply_rights() withholds the delete button while
    // it is true.
    is_new_ = false;
    for (ui::item_grid* g : {SSDBGrid1, ssdbgrid2, SSDBGrid_shakhes, SSDBGrid_part})
        if (g->data_row_count() > 0)
            g->setCurrentCell(0, 0);
    reported([this] {
        // Reading the partner again throws away what was typed. If there was none, or it is gone
        // by now, the card is emptied.
        if (!loaded_serial_.trimmed().isEmpty() && copy_to_mem(loaded_serial_)) {
            SSDBGrid10->setEnabled(true);
            set_buttons({true, true, true, true, true, true, false, true});
            return;
        }
        empty_file();
    });
}

void person_card::remove() {
    // Nothing happens for a code without a numeric value: an empty one, one with a letter in it
    // and "000" give 0, while "00012" gives 12 and goes on. What is deleted below is
    // loaded_serial_, the partner that was read, and not the text now in the box.
    if (person_code_value(mserial->currentText()) == 0 || loaded_serial_.trimmed().isEmpty())
        return;
    const QString code = loaded_serial_.trimmed();
    reported([this, &code] {
        const person_family& family = *kind_.family;
        auto refuse = [this](const use_found& use) {
            if (ask_.notice && !use.notice.isEmpty())
                ask_.notice(use.notice);
        };
        // Comes before the question, so the user is not asked to confirm a deletion that is then
        // refused.
        if (const std::optional<use_found> use = person_in_use(conn(), family, code, company())) {
            refuse(*use);
            return;
        }
        if (!ask_.ask || !ask_.ask(delete_question))
            return;
        if (const std::optional<use_found> use = delete_person(conn(), family, code, company())) {
            refuse(*use);
            return;
        }
        // Asked once the deletion has gone through, so the answer is a partner that was still
        // stored after it.
        const std::optional<QString> after = person_after_delete(conn(), family, code, company());
        if (!after) {
            empty_file();
            return;
        }
        const int rows = SSDBGrid3->data_row_count();
        if (rows > 0) {
            // The deleted partner leaves the finder's list; the list's next
            // partner after its code is shown.
            const int column = SSDBGrid3->column_of(QStringLiteral("serial"));
            // Goes from the last row up, so that removing a row does not shift those still to be
            // looked at.
            for (int i = rows - 1; i >= 0; --i)
                if (SSDBGrid3->cell(i, column).trimmed() == code)
                    SSDBGrid3->delete_rows({i});
            if (SSDBGrid3->data_row_count() > 0) {
                // move() passes loaded_serial_ to list_step(), so the step goes on from the
                // deleted code although its row is gone.
                loaded_serial_ = code;
                move(person_move::next);
                deleted();
                return;
            }
        }
        // The chosen partner may itself be deleted before it is read; the card is then emptied.
        if (!copy_to_mem(*after)) {
            empty_file();
            return;
        }
        deleted();
    });
}

// A kind without a text for this gives no notice after a deletion.
void person_card::deleted() {
    if (!kind_.deleted_notice.isEmpty() && ask_.short_notice)
        ask_.short_notice(kind_.deleted_notice);
}

void person_card::import_phones() {
    if (!ask_.ask || !ask_.ask(phone_import_question))
        return;
    const phone_list list = read_phone_list(startup::installation_folder());
    // A list that cannot be used carries the reason in `refusal`; the grid then keeps its rows.
    if (!list.refusal.isEmpty()) {
        if (ask_.notice)
            ask_.notice(list.refusal);
        return;
    }
    // The numbers read replace the rows of the grid and are not added to them. They reach the
    // database with the next save, through draft().
    ssdbgrid2->set_rows(list.rows);
    if (ssdbgrid2->data_row_count() > 0)
        ssdbgrid2->setCurrentCell(0, 0);
}

void person_card::remove_phone() {
    // Runs whenever Text1 loses the focus. The box is hidden before a notice or question opens,
    // since hide() and those windows can bring further focus losses; with the box hidden, they end
    // at this test.
    if (Text1->isHidden())
        return;
    Text1->hide();
    const QString number = Text1->text().trimmed();
    Text1->clear();
    // An empty box would match every phone stored without a number.
    if (number.isEmpty()) {
        if (ask_.notice)
            ask_.notice(phone_number_missing);
        return;
    }
    if (!ask_.ask || !ask_.ask(phone_remove_question + number + phone_remove_question_end))
        return;
    reported([this, &number] { remove_phone_everywhere(conn(), number, company()); });
}

// Gathers what is on the card, each text under its column name; nothing is trimmed or checked
// here. The code is not part of the draft: save() passes the text of mserial separately.
person_draft person_card::draft() const {
    person_draft d;
    auto put = [&d](const char* column, const QString& text) { d.typed.insert(QString::fromLatin1(column), text); };
    put("date", mdate->date_text());
    put("family", mfamily->text());
    put("name", mname->text());
    put("person", mperson->text());
    const std::pair<const char*, ui::data_combo*> combos[] = {
        {"laghab", mlaghab},   {"city", mcity},         {"ostan", mostan},     {"tabag", mtabag},
        {"faliat", mfaliat},   {"bakhsh", mbakhsh},     {"artabat", martabat}, {"tob", mtob},
        {"matrix", mmatrix},   {"hasab", hasab_list},   {"mantageh", mmantageh}, {"nahiyeh", mnahiyeh},
        {"sex", msex},         {"shoghol", mshoghol},
    };
    for (const auto& [column, box] : combos)
        put(column, box->currentText());
    const std::pair<const char*, QLineEdit*> boxes[] = {
        {"address", maddress},   {"attach", mattach},     {"post_code", mpost_code}, {"economy", meconomy},
        {"shenaseh", mshenaseh}, {"nagsh", mnagsh},       {"fax1", MFAX1},           {"fax2", MFAX2},
        {"fax3", mfax3},         {"mobile", MMOBILE},     {"sabat", msabat},         {"internet", minternet},
        {"e_mail", me_mail},     {"atabar", matabar},     {"atabar2", matabar2},     {"atabar3", matabar3},
        {"atabar4", matabar4},   {"atabar5", matabar5},   {"atabar_date", matabar_date},
    };
    for (const auto& [column, box] : boxes)
        put(column, box->text());
    // The agent's code is the one its pick left behind, kept only while the
    // combo names someone.
    put("person_sale", person_sale_list->currentText().trimmed().isEmpty() ? QString() : mperson_code_sale->text());
    d.active = mactive->isChecked();
    d.dollat = mdollat->isChecked();
    d.kharej = mkharej->isChecked();
    d.phones = ssdbgrid2->data_rows();
    // Kinds that keep no contact members leave the grid out, whatever rows it holds.
    if (kind_.family->members)
        d.members = SSDBGrid1->data_rows();
    d.indices = SSDBGrid_shakhes->data_rows();
    d.products = SSDBGrid_part->data_rows();
    // When the signatures have not been read for this partner, the views may still hold those of
    // another, so both stay unset.
    if (signatures_read_) {
        // A view without a picture gives an empty byte array. Otherwise the picture is reduced to
        // a palette of at most 256 colours and written as a BMP into memory.
        auto bitmap = [](const imaging::image_view* box) {
            QByteArray bytes;
            if (!box->has_image())
                return bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            box->image().convertToFormat(QImage::Format_Indexed8).save(&buffer, "BMP");
            return bytes;
        };
        d.signature1 = bitmap(ImgEdit1);
        d.signature2 = bitmap(ImgEdit2);
    }
    return d;
}

// Shows why a save was turned down. A code sent along replaces the one in the box before the
// notice appears. The focus moves to the control with the given object name after it, as the
// notice window takes the focus while it is open.
void person_card::refuse(const person_refusal& r) {
    if (r.code)
        mserial->setEditText(*r.code);
    if (ask_.notice)
        ask_.notice(r.notice);
    if (QWidget* box = findChild<QWidget*>(r.focus))
        box->setFocus();
}

// Describes the partner as it was loaded, not as the card stands now; the typed values travel
// beside it.
person_state person_card::state() const {
    person_state s{is_new_, loaded_serial_, loaded_family_, loaded_mobile_, card_serial_width_};
    s.loaded_name = loaded_name_;
    s.loaded_shenaseh = loaded_shenaseh_;
    s.loaded_economy = loaded_economy_;
    return s;
}

bool person_card::chk_sanad() {
    // The texts are passed by position: code, first name, family name, mobile, national id and
    // economic code. Two of them swapped would still compile.
    const person_check c = check_person(conn(), *kind_.family, state(),
                                        {mserial->currentText(), mname->text(), mfamily->text(), MMOBILE->text(),
                                         mshenaseh->text(), meconomy->text()},
                                        company());
    // The check may hand back another code than the one typed. It goes into the box even when the
    // partner is then refused, so the user sees the code that was checked.
    if (c.code != mserial->currentText())
        mserial->setEditText(c.code);
    if (c.refused) {
        refuse(*c.refused);
        return false;
    }
    return true;
}

// Works in stages, and each can end it: check the typed values, collect the draft, look for
// oversized values, ask about a partner in use, then save. After a refusal the typed values stay
// on the card for correction.
void person_card::save() {
    reported([this] {
        if (!chk_sanad())
            return;
        person_draft d = draft();
        if (const std::optional<person_refusal> r = oversized_value(d, *kind_.family)) {
            refuse(*r);
            return;
        }
        const person_family& family = *kind_.family;
        // A partner used elsewhere keeps its code and name; the user may still
        // save the rest.
        auto keep_identity = [&](const std::optional<use_found>& use) {
            // The use is named first and the question follows. A no, or the lack of a way to ask,
            // returns false and ends the save.
            if (use && ask_.notice && !use->notice.isEmpty())
                ask_.notice(use->notice);
            // A kind may bring its own question; an empty one stands for the common text.
            const QStringList question = kind_.in_use_question.isEmpty()
                                             ? QStringList{in_use_question, in_use_question_more}
                                             : kind_.in_use_question;
            if (!ask_.ask || !ask_.ask(joined_notice(question)))
                return false;
            // The draft was taken before this point, so the loaded names go into `d` as well as
            // into the boxes. The code needs no entry in `d`, because save_person() is given the
            // text of the box.
            mserial->setEditText(loaded_serial_);
            mfamily->setText(loaded_family_);
            d.typed.insert(QStringLiteral("family"), loaded_family_);
            if (kind_.family->first_names) {
                mname->setText(loaded_name_);
                d.typed.insert(QStringLiteral("name"), loaded_name_);
            }
            return true;
        };
        // A new partner has no loaded code of its own to check, so this step is for stored
        // partners.
        if (!is_new_)
            if (std::optional<use_found> use = person_in_use(conn(), family, loaded_serial_, company()))
                if (!keep_identity(use))
                    return;
        // Taken once, so that a repeated attempt is measured against the same loaded values.
        const person_state before = state();
        // Goes round again only after in_use, with the code and names put back by keep_identity.
        // The other results return from inside the switch.
        for (;;) {
            // The box is read in each round, because keep_identity may just have changed it.
            const person_saved s = save_person(conn(), family, d, before, mserial->currentText(), company());
            switch (s.result) {
            case save_result::saved:
                reload_saved(s.code);
                return;
            // The code handed back in s.code replaces the taken one in the box. Nothing is saved
            // under it until the user saves again.
            case save_result::code_taken:
                refuse({joined_notice({code_taken_notice, code_increment_notice}), QStringLiteral("mserial"), s.code});
                return;
            case save_result::name_taken:
                refuse({joined_notice({name_taken_notice, correct_please}), QStringLiteral("mfamily"), {}});
                return;
            case save_result::gone:
                if (ask_.notice)
                    ask_.notice(code_missing_notice);
                return;
            case save_result::in_use:
                if (!keep_identity(s.use))
                    return;
                break;
            }
        }
    });
}

// Shows the partner from the database after a save, so the card holds what was stored and not what
// was typed. If the partner is gone already, the last one of the family is shown, or an empty card
// when there is none.
void person_card::reload_saved(const QString& code) {
    const person_family& family = *kind_.family;
    std::optional<QString> shown = find_person(conn(), family, code, company());
    if (!shown)
        shown = person_step(conn(), family, person_move::last, {}, company());
    // Cleared before set_buttons(), or the delete button would stay off for the partner just
    // saved.
    is_new_ = false;
    if (!shown || !copy_to_mem(*shown)) {
        empty_file();
        return;
    }
    set_fields_enabled(true);
    SSDBGrid10->setEnabled(true);
    set_buttons({true, true, true, true, true, true, false, true});
    m_append->setFocus();
    if (ask_.short_notice)
        ask_.short_notice(saved_notice);
}

void person_card::hide_absent() {
    for (const QString& name : kind_.absent) {
        // Controls are found by objectName; a name that no control bears is passed over without a
        // message.
        auto* w = findChild<QWidget*>(name);
        if (!w)
            continue;
        // A grid alone on its tab leaves with the tab.
        if (auto* grid = dynamic_cast<ui::item_grid*>(w))
            if (const int tab = SSTab3->indexOf(grid->parentWidget()); tab >= 0)
                SSTab3->removeTab(tab);
        w->hide();
        // A label belongs to a control through its buddy, which label_of() sets. Labels created
        // without it, such as the one before the fax boxes, are not reached from here.
        for (QLabel* l : findChildren<QLabel*>())
            if (l->buddy() == w)
                l->hide();
    }
    // The same link gives labels new captions: the pair's first part names the control and the
    // second is the text for its label, so a kind can describe a shared field in its own words.
    for (const auto& [name, caption] : kind_.labels)
        if (auto* w = findChild<QWidget*>(name))
            for (QLabel* l : findChildren<QLabel*>())
                if (l->buddy() == w)
                    l->setText(caption);
}

void person_card::use_fixed_titles() {
    // The fixed titles are offered, but any title of at most ten characters
    // stands.
    const std::vector<QStringList> titles = single_column(kind_.fixed_titles);
    // The rows and the source are both replaced, so that reading the list again does not bring
    // back the lookup entries.
    mlaghab->fill(titles);
    mlaghab->set_source([titles] { return titles; });
    // The combo's own check against the list is off; the focus watch below tests only the length.
    mlaghab->set_check_on_leave(false);
    // True from a refusal until the focus is back, so that focus losses caused by the notice do
    // not open a second one. It is shared because both functions run after this method has
    // returned.
    auto refusing = std::make_shared<bool>(false);
    mlaghab->installEventFilter(new focus_watch(mlaghab, [] {}, [this, refusing] {
        // Blanks at either end do not count: ten characters and a trailing blank stand, eleven
        // characters are refused.
        if (*refusing || !mlaghab->isEnabled() || mlaghab->currentText().trimmed().size() <= title_length)
            return;
        *refusing = true;
        if (ask_.notice)
            ask_.notice(title_length_notice);
        // The focus comes back once the notice has closed.
        QTimer::singleShot(0, mlaghab, [this, refusing] {
            mlaghab->setFocus();
            *refusing = false;
        });
    }));
}

// Gives the codes in the order of the list grid, trimmed, so that they can be compared with other
// trimmed codes. The result is empty when nothing is listed, and callers stop there.
QStringList person_card::listed_codes() const {
    QStringList codes;
    const int rows = SSDBGrid3->data_row_count();
    const int column = SSDBGrid3->column_of(QStringLiteral("serial"));
    codes.reserve(rows);
    for (int i = 0; i < rows; ++i)
        codes << SSDBGrid3->cell(i, column).trimmed();
    return codes;
}

void person_card::search() {
    reported([this] {
        // The captions are collected by position: entry 0 belongs to shakhes1. A column without a
        // caption gives an empty text and is not left out, or the later ones would move up a
        // place.
        QStringList names;
        for (int i = 1; i <= index_columns; ++i) {
            const QTableWidgetItem* caption =
                SSDBGrid3->horizontalHeaderItem(SSDBGrid3->column_of(QStringLiteral("shakhes") + QString::number(i)));
            names << (caption ? caption->text().trimmed() : QString());
        }
        // A long list shows its first screenful at once, then fills up.
        const std::vector<QStringList> rows = finder::find_persons(
            conn(), SSPanel5->criteria(), kind_.family->no_person, names, company(), list_fields_, first_list_page,
            [this](const std::vector<QStringList>& first) {
                SSDBGrid3->set_rows(first);
                // repaint() draws at once. A plain update() would wait for the event loop, which
                // has no turn while the search is still running.
                SSDBGrid3->repaint();
            });
        // The full result replaces the first page: with 250 partners found, the callback shows 100
        // rows and this line puts all 250 in their place.
        SSDBGrid3->set_rows(rows);
        if (!rows.empty())
            SSDBGrid3->setCurrentCell(0, SSDBGrid3->column_of(QStringLiteral("serial")));
    });
}

void person_card::clear_search() {
    SSDBGrid3->clear_rows();
    const QString layout = ui::grid_layout_path(kind_.layout_name, 3);
    if (!layout.isEmpty() && QFileInfo::exists(layout))
        SSDBGrid3->load_layout(layout);
    // Comes after the layout, which may show or hide the index columns differently from what the
    // check box says.
    show_index_columns();
    SSPanel5->clear();
    tabag->setChecked(true);
    for (QCheckBox* b : {city, post, memail})
        b->setChecked(false);
}

void person_card::list_to_collection() {
    const QStringList codes = listed_codes();
    // With nothing listed there is no question and no collection.
    if (codes.isEmpty())
        return;
    if (!ask_.ask || !ask_.ask(joined_notice({collection_question, collection_question_more})))
        return;
    reported([this, &codes] {
        make_collection(conn(), codes, kind_.family->no_person, company());
        if (SSDBGrid3->data_row_count() > 0)
            SSDBGrid3->setCurrentCell(0, SSDBGrid3->column_of(QStringLiteral("serial")));
        if (ask_.short_notice)
            ask_.short_notice(saved_notice);
    });
}

// Gives one agent to the listed partners. Three things are settled before the two questions:
// partners are listed, the combo holds a name, and that name leads to a row and so to a code.
// Nothing is written until both questions have been answered with yes.
void person_card::agent_to_list() {
    const QStringList codes = listed_codes();
    if (codes.isEmpty()) {
        if (ask_.notice)
            ask_.notice(no_persons_listed);
        return;
    }
    const QString name = person_sale_list2->currentText().trimmed();
    if (name.isEmpty()) {
        if (ask_.notice)
            ask_.notice(no_agent_chosen);
        person_sale_list2->setFocus();
        return;
    }
    // Two agents may bear the same name, so the row the user picked counts first, as long as it
    // still has the text in the box. If the text was typed or changed since, the row is looked up
    // by the name.
    int row = person_sale_list2->chosen_row();
    if (row < 0 || person_sale_list2->cell(row, 2).trimmed() != name)
        row = person_sale_list2->row_of(name);
    // A name the list does not hold names no agent.
    if (row < 0) {
        if (ask_.notice)
            ask_.notice(no_agent_chosen);
        person_sale_list2->setFocus();
        return;
    }
    const QString agent = person_sale_list2->cell(row, 0).trimmed();
    if (!ask_.ask || !ask_.ask(joined_notice({agent_question, sure_question})))
        return;
    if (!ask_.ask(joined_notice({agent_question_again, sure_question})))
        return;
    reported([this, &codes, &agent] {
        finder::set_sales_agent(conn(), codes, agent, kind_.family->no_person, company());
        if (ask_.short_notice)
            ask_.short_notice(recorded_notice);
    });
}

void person_card::tab_chosen(int index) {
    // A partner being entered keeps the card on its first tab.
    if (is_new_) {
        // Going back to tab 0 calls this slot again with index 0, and that call simply returns.
        if (index != 0)
            SSTab1->setCurrentIndex(0);
        return;
    }
    // Until the card has been activated, the tab changes come from load(), which copies the
    // partner itself.
    if (!card_activated_)
        return;
    // Returning to the entry tab takes over the partner marked in the list.
    if (index == 0)
        list_to_card();
    else if (index == 2)
        reported([this] {
            const QStringList codes = listed_codes();
            if (codes.isEmpty())
                return;
            const QString code = mserial->currentText().trimmed();
            const int last = static_cast<int>(codes.size()) - 1;
            // The marked row walks to the partner on the card. The direction follows from
            // comparing the codes as text, which suits an ascending list: with 0010, 0020, 0030
            // and the first row marked, 0030 on the card leads down to the third. A code that is
            // not met on the way leaves the mark on the last or the first row.
            int row = std::clamp(SSDBGrid3->currentRow(), 0, last);
            if (codes[row] < code) {
                while (row < last && codes[row] != code)
                    ++row;
            } else {
                while (row > 0 && codes[row] != code)
                    --row;
            }
            SSDBGrid3->setCurrentCell(row, SSDBGrid3->column_of(QStringLiteral("serial")));
        });
    else if (index == 3)
        pages->open_for(loaded_serial_);
}

void person_card::list_to_card() {
    const int rows = SSDBGrid3->data_row_count();
    if (rows == 0)
        return;
    // No current row is -1 and becomes 0, so without a marked row the first listed partner is
    // taken.
    const int row = std::clamp(SSDBGrid3->currentRow(), 0, rows - 1);
    const QString code = SSDBGrid3->cell(row, SSDBGrid3->column_of(QStringLiteral("serial"))).trimmed();
    // The partner already on the card is not read again, which keeps typed but unsaved changes
    // when the user visits another tab and comes back.
    if (code == mserial->currentText().trimmed())
        return;
    reported([this, &code] {
        // A listed partner deleted meanwhile leaves the card as it was.
        if (copy_to_mem(code))
            browsing_buttons();
    });
}

// The constructor only chooses legal_card() as the kind; the behaviour comes from person_card.
FILE_unreal::FILE_unreal(db::connection* conn, browse::prompts ask, QWidget* parent)
    : person_card(legal_card(), conn, std::move(ask), parent) {}

}  // namespace partners
