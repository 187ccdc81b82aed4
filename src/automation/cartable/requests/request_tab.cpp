/*
 * Builds and runs the tab on which a user fills in and sends one of eight kinds of request. The
 * constructor creates the widgets, and load() must follow to fill the lists, flags and recipient
 * grid from the database. The subject, attached files and recipients sit in one area below the
 * pages and serve whichever page is shown. send() closes open edits, reads the user's rights again
 * and hands over to the page's own sender. That sender copies the boxes into plain structs, has
 * them checked, asks for confirmation, writes, and clears the boxes after a successful write.
 */
#include "automation/cartable/requests/request_tab.h"

#include "automation/cartable/requests/request_texts.h"
#include "automation/referral/referral_grid.h"
#include "automation/referral/referral_texts.h"
#include "platform/attachments/attachment_texts.h"
#include "platform/attachments/stored_files.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/text/text_input.h"
#include "platform/ui/data_combo.h"
#include "platform/ui/date_box.h"
#include "platform/ui/entry_check.h"
#include "platform/ui/figure_box.h"
#include "platform/ui/grid/item_grid.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/report/own_connection_work.h"
#include "startup/error_report.h"
#include "startup/file_paths.h"
#include "startup/forms/dialogs.h"
#include "startup/forms/file_dialogs.h"
#include "startup/forms/show_form.h"
#include "startup/login_state.h"
#include "startup/table_helpers.h"
#include "tools/dialogs/pickers.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>

namespace cartable::requests {

namespace workflow = automation::workflow;

// Ties the prompts to the program's own dialogs. The tab speaks to the user through these
// functions and calls them without testing whether they are set, so a replacement set must fill
// all five.
request_prompts request_prompts::standard() {
    request_prompts p;
    p.notice = [](const QString& t) { startup::show_msg_box(t); };
    p.ask = [](const QString& t) { return startup::ask_yesno(t); };
    p.ask_big = [](const QString& t) { return startup::ask_yesno_big(t); };
    p.short_notice = [](const QString& t) { startup::show_notice(t); };
    p.error = [](const db::db_error& e) { startup::report_error(e); };
    return p;
}

namespace {

// The object name matters beyond styling: a refusal names the control to focus by it, and refuse()
// looks the widget up with findChild. Renaming a box here without the matching refusal loses the
// focus move.
QLineEdit* line_box(QWidget* parent, const char* name, int length, bool digits = false) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setMaxLength(length);
    if (digits)
        ui::install_number_keys(box);
    return box;
}

// Filled by load() from the user's own member row and not typed into. A QLineEdit cuts text set
// beyond its maximum length, so the 100 also bounds what is shown.
QLineEdit* shown_box(QWidget* parent, const char* name) {
    QLineEdit* box = line_box(parent, name, 100);
    box->setReadOnly(true);
    return box;
}

// A free-text box of several lines that takes at most `limit` characters.
QPlainTextEdit* lines_box(QWidget* parent, const char* name, int limit) {
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setMaximumHeight(90);
    // Remarks of a few lines: three of them show whole however many rows
    // the page above the box has.
    box->setMinimumHeight(std::min(90, 3 * box->fontMetrics().lineSpacing() +
                                           2 * (box->frameWidth() + static_cast<int>(box->document()->documentMargin()))));
    // Cutting the text with setPlainText raises textChanged again, from inside this handler. The
    // second pass ends it: with a limit of 300, a paste that makes 305 characters is cut to 300,
    // and 300 > 300 is false. The length counts UTF-16 units, as QString does.
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, limit] {
        const QString text = box->toPlainText();
        if (text.size() > limit)
            box->setPlainText(text.left(limit));
    });
    return box;
}

// A kind chosen from its list only: the box takes no typing.
QComboBox* chosen_box(QWidget* parent, const char* name, const QStringList& entries = {}) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(false);
    box->addItems(entries);
    // A combo box selects its first entry when items are added to an empty one. Going back to -1
    // leaves the kind open, so that a kind the user never picked is not sent.
    box->setCurrentIndex(-1);
    return box;
}

// Replaces the entries and settles the selection anew, because clear() and addItems() move the
// current index themselves. An empty list gives -1 whatever show_first says.
void fill_chosen(QComboBox* box, const QStringList& entries, bool show_first) {
    box->clear();
    box->addItems(entries);
    box->setCurrentIndex(show_first && !entries.isEmpty() ? 0 : -1);
}

// A money box: typed without grouping in at most `typed` characters, shown
// grouped in at most `shown` when left.
void money_box(QLineEdit* box, int typed, int shown) {
    ui::install_number_keys(box);
    // The order of text and limit differs by direction, because a QLineEdit cuts its text when the
    // limit drops below it. With 9 typed and 11 shown, entering first turns "123,456,789" into
    // "123456789" and then lowers the limit; the other way round it would be cut to "123,456,7".
    // Leaving raises the limit first, so the two commas find room.
    ui::align_figures(box, [typed, shown](QLineEdit* b, bool focused) {
        if (focused) {
            const db::decimal v = whole_amount(b->text());
            // whole_amount gives 0 for a blank box, so blank is tested apart; otherwise entering
            // an empty box would put a "0" in it.
            b->setText(b->text().trimmed().isEmpty() ? QString() : v.to_string());
            b->setMaxLength(typed);
        } else {
            b->setMaxLength(shown);
            b->setText(grouped_amount(b->text()));
        }
    });
}

// `shown` counts the captions from zero and picks the column whose text the box displays. That
// text is what currentText() later delivers to the senders: the contract list passes 3 and so
// yields the number, the mission list passes 1 and yields the name.
ui::data_combo* list_box(QWidget* parent, const char* name, const QStringList& captions, int shown) {
    auto* box = new ui::data_combo(QString::fromLatin1(name), captions, shown, parent);
    box->setEditable(true);
    box->set_rule(ui::entry_rule::picked);
    box->setMinimumWidth(160);
    return box;
}

// The layout takes the box over from the page to this small holder. It remains a descendant of the
// tab, so the lookup by object name in refuse() still reaches it.
QWidget* labelled(QWidget* parent, const QString& caption, QWidget* box) {
    auto* w = new QWidget(parent);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(new QLabel(caption, w));
    l->addWidget(box, 1);
    return w;
}

// Where a code typed into a line's centre or project cell must stand: empty
// or "0" pass; any other code must be one of the list's.
QString code_refusal(const std::vector<QStringList>& rows, const QString& typed) {
    // Compares the trimmed text with the first cell of the rows, as text and not as a number: " 12
    // " finds the code "12", but "012" does not. An empty result means the code is taken. With no
    // rows at all, a code other than "0" is refused.
    const QString t = typed.trimmed();
    if (t.isEmpty() || t == QLatin1String("0"))
        return {};
    for (const QStringList& r : rows)
        if (!r.isEmpty() && r[0] == t)
            return {};
    return text_input::invalid_entry_text;
}

}  // namespace

// Creates the widgets only; the people, lists and flags arrive with load(). The prompts are moved
// into ask_ before build() connects handlers that use them.
request_tab::request_tab(db::connection* conn, request_prompts prompts, QWidget* parent)
    : QWidget(parent), conn_(conn), ask_(std::move(prompts)) {
    setObjectName(QStringLiteral("request_tab"));
    build();
}

// Defined here, where referral_grid is a complete type, which the unique_ptr in referral_ needs in
// order to destroy it.
request_tab::~request_tab() = default;

// A tab made without a connection works on the shared one. It is looked up at each call, so
// handlers should go through here and not keep the reference.
db::connection& request_tab::conn() const {
    return conn_ ? *conn_ : db::shared();
}

void request_tab::build() {
    SSTab2 = new QTabWidget(this);
    SSTab2->setObjectName(QStringLiteral("SSTab2"));
    // The order must stay that of the enum `page`: shown_page() casts the tab index straight to
    // it, and the captions, the member's rights and the refusal texts are indexed by the same
    // number. The money page, for example, is index 5 in all of them.
    QWidget* pages[] = {build_leave(), build_advance(), build_loan(),  build_free(),
                        build_mission(), build_money(), build_goods(false), build_goods(true)};
    for (int i = 0; i < page_count; ++i)
        SSTab2->addTab(pages[i], page_captions[i]);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSTab2, 3);
    layout->addWidget(build_shared(), 2);
    // Connected after the tabs are in place, because adding the first tab to a QTabWidget already
    // signals a change of page. page_changed() may read the database, which has no place in
    // building the widgets.
    QObject::connect(SSTab2, &QTabWidget::currentChanged, this, [this](int) { page_changed(); });
}

// Leave takes its kinds from a fixed list, so this page's choices are complete before load() runs;
// the advance and loan kinds are read from the database.
QWidget* request_tab::build_leave() {
    auto* w = new QWidget(SSTab2);
    person_mor = shown_box(w, "person_mor");
    // Narrows the 100 of shown_box to 20, the width of the person column in the leave table.
    person_mor->setMaxLength(20);
    person_name_mor = shown_box(w, "person_name_mor");
    mmor = chosen_box(w, "mmor", leave_kinds);
    mday = line_box(w, "mday", 2, true);
    mclock = line_box(w, "mclock", 2, true);
    mdate1_mor = new ui::date_box(w);
    mdate1_mor->setObjectName(QStringLiteral("mdate1_mor"));
    mdate2_mor = new ui::date_box(w);
    mdate2_mor->setObjectName(QStringLiteral("mdate2_mor"));
    mattach_mor = lines_box(w, "mattach_mor", 300);
    auto* f = new QFormLayout(w);
    f->addRow(QStringLiteral("كد پرسنلي"), person_mor);
    f->addRow(QStringLiteral("نام"), person_name_mor);
    f->addRow(QStringLiteral("نوع مرخصي"), mmor);
    f->addRow(QStringLiteral("روز"), mday);
    f->addRow(QStringLiteral("ساعت"), mclock);
    f->addRow(QStringLiteral("از تاريخ"), mdate1_mor);
    f->addRow(QStringLiteral("تا تاريخ"), mdate2_mor);
    f->addRow(mattach_mor);
    return w;
}

QWidget* request_tab::build_advance() {
    auto* w = new QWidget(SSTab2);
    person_mos = shown_box(w, "person_mos");
    person_name_mos = shown_box(w, "person_name_mos");
    mmos = chosen_box(w, "mmos");
    mmoney_mos = line_box(w, "mmoney_mos", 11);
    // Nine digits typed become eleven characters once grouped: 999999999 is shown as 999,999,999.
    // The two limits must change together.
    money_box(mmoney_mos, 9, 11);
    mattach_mos = lines_box(w, "mattach_mos", 300);
    auto* f = new QFormLayout(w);
    f->addRow(QStringLiteral("كد پرسنلي"), person_mos);
    f->addRow(QStringLiteral("نام"), person_name_mos);
    f->addRow(QStringLiteral("نوع مساعده"), mmos);
    f->addRow(QStringLiteral("مبلغ"), mmoney_mos);
    f->addRow(mattach_mos);
    return w;
}

QWidget* request_tab::build_loan() {
    auto* w = new QWidget(SSTab2);
    person_vam = shown_box(w, "person_vam");
    person_name_vam = shown_box(w, "person_name_vam");
    // Left empty here; load() fills it with the company's loan kinds, with none selected.
    mvam = chosen_box(w, "mvam");
    mmoney_vam = line_box(w, "mmoney_vam", 11);
    money_box(mmoney_vam, 9, 11);
    magsat_vam = line_box(w, "magsat_vam", 3, true);
    mattach_vam = lines_box(w, "mattach_vam", 300);
    auto* f = new QFormLayout(w);
    f->addRow(QStringLiteral("كد پرسنلي"), person_vam);
    f->addRow(QStringLiteral("نام"), person_name_vam);
    f->addRow(QStringLiteral("نوع وام"), mvam);
    f->addRow(QStringLiteral("مبلغ"), mmoney_vam);
    f->addRow(QStringLiteral("تعداد اقساط"), magsat_vam);
    f->addRow(mattach_vam);
    return w;
}

QWidget* request_tab::build_free() {
    auto* w = new QWidget(SSTab2);
    mattach_nameh = lines_box(w, "mattach_nameh", 1000);
    // Lifts the height cap of 90 that lines_box sets for short remarks, so that the letter can
    // fill its page.
    mattach_nameh->setMaximumHeight(QWIDGETSIZE_MAX);
    SSCommand5 = new QPushButton(copy_tip, w);
    SSCommand5->setObjectName(QStringLiteral("SSCommand5"));
    SSCommand5->setToolTip(copy_tip);
    auto* l = new QVBoxLayout(w);
    l->addWidget(mattach_nameh, 1);
    l->addWidget(SSCommand5, 0, Qt::AlignLeft);
    // The login state is read at the click, so the text is saved for the company and user active
    // then. A database error is reported and the text stays in the box.
    QObject::connect(SSCommand5, &QPushButton::clicked, this, [this] {
        const startup::login_state_values& s = startup::login_state();
        try {
            save_form_text(conn(), s.active_company, s.active_user_name, mattach_nameh->toPlainText());
        } catch (const db::db_exception& e) {
            ask_.error(e.error());
        }
    });
    return w;
}

QWidget* request_tab::build_mission() {
    auto* w = new QWidget(SSTab2);
    person_mar = shown_box(w, "person_mar");
    person_name_mar = shown_box(w, "person_name_mar");
    // Lists code and name but shows the name, so the name is what personnel() picks up as the kind
    // of mission.
    mmar = list_box(w, "mmar", {QStringLiteral("كد"), QStringLiteral("نام")}, 1);
    mmar->notice = [this](const QString& t) { ask_.notice(t); };
    mday_mar = line_box(w, "mday_mar", 2, true);
    mclock_mar = line_box(w, "mclock_mar", 2, true);
    mminute_mar = line_box(w, "mminute_mar", 2, true);
    mdate1_mar = new ui::date_box(w);
    mdate1_mar->setObjectName(QStringLiteral("mdate1_mar"));
    mdate2_mar = new ui::date_box(w);
    mdate2_mar->setObjectName(QStringLiteral("mdate2_mar"));
    mattach_mar = lines_box(w, "mattach_mar", 300);
    auto* f = new QFormLayout(w);
    f->addRow(QStringLiteral("كد پرسنلي"), person_mar);
    f->addRow(QStringLiteral("نام"), person_name_mar);
    f->addRow(QStringLiteral("نوع ماموريت"), mmar);
    f->addRow(QStringLiteral("روز"), mday_mar);
    f->addRow(QStringLiteral("ساعت"), mclock_mar);
    f->addRow(QStringLiteral("دقيقه"), mminute_mar);
    f->addRow(QStringLiteral("از تاريخ"), mdate1_mar);
    f->addRow(QStringLiteral("تا تاريخ"), mdate2_mar);
    f->addRow(mattach_mar);
    return w;
}

QWidget* request_tab::build_money() {
    auto* w = new QWidget(SSTab2);
    mmoney = line_box(w, "mmoney", 15);
    // Twelve digits grouped take fifteen characters: 999,999,999,999. This is wider than on the
    // advance and loan pages, and the money request's bigint column has room for it.
    money_box(mmoney, 12, 15);
    mcenter = list_box(w, "mcenter", {QStringLiteral("مركز"), QStringLiteral("نام")}, 1);
    mprojeh = list_box(w, "mprojeh", {QStringLiteral("پروژه"), QStringLiteral("نام")}, 1);
    // Shows its fourth column, the contract number, so send_money_page can take the box's text as
    // the number without looking up a row, as it must for centre and project.
    mgharar = list_box(w, "mgharar",
                       {QStringLiteral("موضوع قرارداد"), QStringLiteral("طرف قرارداد"), QStringLiteral("تاريخ"),
                        QStringLiteral("شماره")},
                       3);
    for (ui::data_combo* box : {mcenter, mprojeh, mgharar})
        box->notice = [this](const QString& t) { ask_.notice(t); };
    mattach_money = lines_box(w, "mattach_money", 300);
    auto* f = new QFormLayout(w);
    f->addRow(QStringLiteral("مبلغ درخواستي"), mmoney);
    f->addRow(QStringLiteral("مرکز"), mcenter);
    f->addRow(QStringLiteral("پروژه"), mprojeh);
    f->addRow(QStringLiteral("قرارداد"), mgharar);
    f->addRow(mattach_money);
    return w;
}

// Runs twice, for goods and for purchase, and builds the same page under different object names.
// The widgets are held in locals until the end, where they are stored in the members of the page
// being built.
QWidget* request_tab::build_goods(bool purchase) {
    auto* w = new QWidget(SSTab2);
    QComboBox* unit = chosen_box(w, purchase ? "vahead_kharid" : "vahead_REQUEST");
    QComboBox* person = chosen_box(w, purchase ? "person_list_kharid" : "person_list_vahead");
    unit->setToolTip(QStringLiteral("نام واحد"));
    person->setToolTip(QStringLiteral("نام شخص"));
    auto* grid = new ui::item_grid(w);
    grid->setObjectName(purchase ? QStringLiteral("SSDBGrid_list_kharid") : QStringLiteral("SSDBGrid_list_request"));
    QPlainTextEdit* attach = lines_box(w, purchase ? "mattach_kharid" : "mattach_request", 300);

    // One list of each kind serves the same column of both grids.
    static const QStringList part_captions = {QStringLiteral("كد كالا"),   QStringLiteral("نام كالا"),
                                              QStringLiteral("tabag"),     QStringLiteral("band"),
                                              QStringLiteral("واحد کالا"), QStringLiteral("موجودي"),
                                              QStringLiteral("موجودي قطعي")};
    // Each grid gets two of these, one searching by code and one by name, and each fills the
    // other's column: a code picked in column 0 sets the name in column 1, and the reverse. All of
    // them are also kept in part_lists_, so that parts() can prepare their indexes when new rows
    // arrive.
    auto parts_list = [this](int shown, int other, const QString& other_field) {
        auto d = std::make_shared<ui::drop_down>();
        d->captions = part_captions;
        d->shown = shown;
        // Asked for on use and not copied here, since the page is built before load() starts the
        // read of the parts.
        d->rows = [this] { return parts(); };
        d->fills = {{other, other_field}};
        d->rule = ui::entry_rule::exact_name;
        d->positioning = ui::list_position::prefix;
        d->unknown = ui::drop_down::unknown_entry::emptied;
        part_lists_.push_back(d);
        return d;
    };
    // Shows the code as the cell's text and the name beside it in the list. The rows come through
    // a function, so a list opened after a new load() shows the new rows.
    auto code_list = [](const QString& name_caption, std::function<std::vector<QStringList>()> rows) {
        auto d = std::make_shared<ui::drop_down>();
        d->captions = {QStringLiteral("كد"), name_caption};
        d->shown = 0;
        d->rows = std::move(rows);
        d->rule = ui::entry_rule::free_text;  // checked by the grid's cell check
        d->positioning = ui::list_position::contains;
        return d;
    };
    auto centres = code_list(QStringLiteral("نام مركز"), [this] { return centers_; });
    auto projects = code_list(QStringLiteral("نام پروژه"), [this] {
        // Read again when the projects changed since they were last read.
        // The tab keeps its own stamp: the main window's cached project list
        // must still see the change.
        const int company = startup::login_state().active_company;
        try {
            const QString stamp = startup::table_change_time(conn(), QStringLiteral("projeh"), company);
            if (stamp != project_stamp_) {
                project_stamp_ = stamp;
                projects_ = projeh_rows(conn(), company);
            }
        } catch (const db::db_exception&) {
            // The list read before stays.
        }
        return projects_;
    });
    // Contracts have no test in the cell check below, so any text may stand in the cell while the
    // line is edited; check_goods compares it with the company's contracts at the send.
    auto contracts = std::make_shared<ui::drop_down>();
    contracts->captions = {QStringLiteral("موضوع قرارداد"), QStringLiteral("طرف قرارداد"), QStringLiteral("تاريخ"),
                           QStringLiteral("شماره")};
    contracts->shown = 3;
    contracts->rows = [this] { return contracts_; };
    contracts->rule = ui::entry_rule::free_text;
    // The column order is a contract with the rest of the class: goods() and the cell check
    // address the cells through the line_ constants, and the two part lists name each other's
    // column as 1 and 0. Moving a column means changing all of these.
    grid->set_columns({{QStringLiteral("part"), QStringLiteral("كد كالا"), 1500, 20, false, parts_list(0, 1, QStringLiteral("part_name"))},
                       {QStringLiteral("part_name"), QStringLiteral("نام كالا"), 2500, 100, false, parts_list(1, 0, QStringLiteral("part"))},
                       {QStringLiteral("quantity"), QStringLiteral("تعداد"), 1000, 15, true},
                       {QStringLiteral("center"), QStringLiteral("مرکز"), 900, 5, false, centres},
                       {QStringLiteral("projeh"), QStringLiteral("پروژه"), 900, 5, false, projects},
                       {QStringLiteral("gharar"), QStringLiteral("قرارداد"), 1200, 20, false, contracts},
                       {QStringLiteral("description"), QStringLiteral("توضيحات"), 2500, 100}});
    grid->set_notice([this](const QString& t) { ask_.notice(t); });
    // An empty answer accepts the cell, and any other text is the notice for refusing it. The row
    // plays no part, so a cell is judged alone; rules that span a line or the whole request belong
    // to check_goods.
    grid->set_cell_check([this](int, int column, const QString& text) {
        if (column == line_center)
            return code_refusal(centers_, text);
        // Tested against the projects as last read, by load() or by the drop-down list; the check
        // itself does not go to the database.
        if (column == line_projeh)
            return code_refusal(projects_, text);
        if (column == line_quantity)
            return quantity_refusal(text);
        return QString();
    });

    auto* top = new QHBoxLayout;
    top->addWidget(labelled(w, QStringLiteral("واحد درخواست کننده"), unit));
    top->addWidget(labelled(w, QStringLiteral("شخص درخواست کننده"), person));
    auto* l = new QVBoxLayout(w);
    l->addLayout(top);
    l->addWidget(grid, 1);
    ui::show_at_least_rows(*grid, 4);
    l->addWidget(attach);
    // Exactly one set of members is assigned in each run, so both runs must have taken place
    // before goods() or send() may use the grids.
    if (purchase)
        vahead_kharid = unit, person_list_kharid = person, SSDBGrid_list_kharid = grid, mattach_kharid = attach;
    else
        vahead_REQUEST = unit, person_list_vahead = person, SSDBGrid_list_request = grid, mattach_request = attach;
    return w;
}

// Builds the area below the pages. It lies outside the tab widget, so its contents stay when the
// user changes the page, until a send succeeds and clear_shared() empties them.
QWidget* request_tab::build_shared() {
    auto* w = new QWidget(this);
    w->setObjectName(QStringLiteral("request_shared"));
    mmozoh_nameh = list_box(w, "mmozoh_nameh", {QStringLiteral("explain")}, 0);
    mmozoh_nameh->notice = [this](const QString& t) { ask_.notice(t); };
    // Routes the box's key presses through eventFilter(), which answers F9.
    mmozoh_nameh->installEventFilter(this);
    SSCommand = new QPushButton(QStringLiteral("..."), w);
    SSCommand->setObjectName(QStringLiteral("SSCommand"));
    QObject::connect(SSCommand, &QPushButton::clicked, this, [this] { open_subject_editor(); });

    SSDBGrid6 = new ui::item_grid(w);
    SSDBGrid6->setObjectName(QStringLiteral("SSDBGrid6"));
    // The two columns offer two ways to a path: the first is a button opening the program's own
    // file search, the second can be typed into and has a button for the file dialog.
    // file_button() tells them apart by column number, so their order counts.
    ui::grid_column seek{QStringLiteral("seek"), QStringLiteral("جستجو"), 700};
    seek.button = ui::cell_button::whole;
    ui::grid_column path{QStringLiteral("path"), QStringLiteral("مسير"), 4500, 1000};
    path.button = ui::cell_button::ellipsis;
    SSDBGrid6->set_columns({seek, path});
    SSDBGrid6->set_button_click([this](int row, int column) { file_button(row, column); });
    SSCommand3 = new QPushButton(QStringLiteral("..."), w);
    SSCommand3->setObjectName(QStringLiteral("SSCommand3"));
    SSCommand3->setToolTip(show_file_tip);
    QObject::connect(SSCommand3, &QPushButton::clicked, this, [this] { show_file(); });

    SSDBGrid_nameh = new ui::item_grid(w);
    SSDBGrid_nameh->setObjectName(QStringLiteral("SSDBGrid_nameh"));
    // The picker button needs the referral grid, which load() creates. Null marks it as not made
    // yet.
    L_carbar = nullptr;
    arja = new QPushButton(QStringLiteral("ارسال"), w);
    arja->setObjectName(QStringLiteral("arja"));
    arja->setToolTip(send_tip);
    QObject::connect(arja, &QPushButton::clicked, this, [this] { send(); });

    auto* subject_row = new QHBoxLayout;
    subject_row->addWidget(new QLabel(subject_caption, w));
    subject_row->addWidget(mmozoh_nameh, 1);
    subject_row->addWidget(SSCommand);
    // The files and the recipients stand side by side: under the tallest
    // request page the cartable's own size leaves room for four rows of each
    // only so, and both grow with the window.
    // The files' two columns share the grid's width, so it needs no
    // scroll bar across.
    ui::fit_columns_to_width(*SSDBGrid6);
    SSDBGrid6->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui::show_at_least_rows(*SSDBGrid6, 4);
    ui::show_at_least_rows(*SSDBGrid_nameh, 4);
    auto* files = new QHBoxLayout;
    files->addWidget(SSDBGrid6, 1);
    files->addWidget(SSCommand3, 0, Qt::AlignTop);
    // Kept as a member because load() comes back to add the picker button. It expects the grid as
    // item 0 and the button column as item 1.
    recipients_row_ = new QHBoxLayout;
    recipients_row_->addWidget(SSDBGrid_nameh, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(arja);
    buttons->addStretch();
    recipients_row_->addLayout(buttons);
    auto* grids = new QHBoxLayout;
    grids->addLayout(files, 2);
    grids->addLayout(recipients_row_, 3);
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->addLayout(subject_row);
    l->addLayout(grids, 1);
    shared_box_ = w;
    return w;
}

// Reads everything the pages depend on for the active company and user. It catches no database
// error, except in the subject list's own source, so the caller has to handle a failed load.
void request_tab::load() {
    const startup::login_state_values& s = startup::login_state();
    db::connection& c = conn();
    const int company = s.active_company;
    // A user without a member row leaves the person and name boxes blank here; the refusal comes
    // in send(), which looks the row up again.
    member_ = member_of(c, company, s.active_user_name);
    const QString person = member_ ? member_->person : QString();
    const QString name = person.isEmpty() ? QString() : person_name(c, company, person);
    for (QLineEdit* box : {person_mor, person_mos, person_vam, person_mar})
        box->setText(person);
    for (QLineEdit* box : {person_name_mor, person_name_mos, person_name_vam, person_name_mar})
        box->setText(name);
    // These reads can also write: a company without a settings row gets one, with the default
    // flags.
    goods_flags_ = read_line_flags(c, company, page::goods);
    purchase_flags_ = read_line_flags(c, company, page::purchase);
    // Read beside the window and taken at the first use of a part cell.
    part_read_.start(c, company);
    // Drops the rows of an earlier load. parts() takes the new ones when their stamp differs from
    // this empty list's.
    parts_ = ui::row_list();
    centers_ = center_rows(c, company);
    // The stamp is taken before the rows on purpose. A project added between the two reads then
    // leaves an older stamp behind, and the list is read once more when next opened; in the
    // opposite order that project would stay missing until another change.
    project_stamp_ = startup::table_change_time(c, QStringLiteral("projeh"), company);
    projects_ = projeh_rows(c, company);
    contracts_ = contract_rows(c, company);
    fill_chosen(mmos, list_entries(c, advance_kinds_list, company), false);
    fill_chosen(mvam, list_entries(c, loan_kinds_list, company), false);
    mmar->fill(mission_kinds(c, company));
    mcenter->fill(centers_);
    mprojeh->fill(projects_);
    mgharar->fill(contracts_);
    // Filling must not leave a row chosen: these boxes are sent as they stand, so a preselected
    // centre or contract would go out unnoticed.
    for (ui::data_combo* box : {mmar, mcenter, mprojeh, mgharar}) {
        box->setCurrentIndex(-1);
        box->setEditText(QString());
    }
    // When the requester is fixed, the first person and unit are selected at once; otherwise both
    // are left for the user to choose.
    for (page p : {page::goods, page::purchase}) {
        const requester_choice who = requesters(c, company, s.active_user_name, p);
        fill_chosen(p == page::goods ? person_list_vahead : person_list_kharid, who.persons, who.fixed);
        fill_chosen(p == page::goods ? vahead_REQUEST : vahead_kharid, who.units, who.fixed);
    }
    // The subjects are read again whenever their list opens: one added in
    // the subject editor meanwhile is there.
    mmozoh_nameh->set_source([this] {
        std::vector<QStringList> rows;
        // The filter serves a single opening. It is copied and cleared before the read, so after
        // F9 has listed the matching subjects, opening the list normally shows all of them again,
        // even if the read in between failed.
        const QString filter = subject_filter_;
        subject_filter_.clear();
        try {
            for (const QString& e : subject_entries(conn(), startup::login_state().active_company))
                if (filter.isEmpty() || e.contains(filter))
                    rows.push_back({e});
        } catch (const db::db_exception&) {
        }
        return rows;
    });
    std::vector<QStringList> subjects;
    for (const QString& e : subject_entries(c, company))
        subjects.push_back({e});
    mmozoh_nameh->fill(subjects);
    mmozoh_nameh->setCurrentIndex(-1);
    mmozoh_nameh->setEditText(QString());

    // The lists come first because the referral grid is built on them. From here on shared() can
    // deliver recipients; before the first load it returns none.
    lists_ = automation::referral::load_referral_lists(c, {});
    referral_ = std::make_unique<automation::referral::referral_grid>(SSDBGrid_nameh, lists_, true);
    // A request is sent, not re-referred: its recipient column says just that.
    referral_->set_recipient_caption(automation::referral::plain_recipient_caption);
    // Made with the first load and kept by later ones, so repeated loading does not stack up
    // buttons. Item 1 of the row is the button column, and position 0 puts the picker above the
    // send button.
    if (!L_carbar) {
        L_carbar = referral_->make_picker_button(shared_box_);
        qobject_cast<QVBoxLayout*>(recipients_row_->itemAt(1)->layout())->insertWidget(0, L_carbar);
    }
}

// Hands out the part rows, taking over the result of the read that load() started. The stamps
// decide whether anything is new: while they agree, the call costs one comparison, which matters
// because the cells ask through here repeatedly. The reference is to the member, whose contents
// change with the next read.
const ui::row_list& request_tab::parts() {
    const ui::row_list& now = part_read_.rows();
    if (now.stamp() != parts_.stamp()) {
        parts_ = now;
        // Indexed beside the window, each column its cells search: the
        // first code typed need not wait for a sort of the whole list.
        for (const auto& list : part_lists_)
            list->prepare_index(parts_);
    }
    return parts_;
}

// The cast is valid because build() adds the pages in the order of the enum.
page request_tab::shown_page() const {
    return static_cast<page>(SSTab2->currentIndex());
}

// Offers the member's stored text on the free request page, but only into a blank box, so changing
// pages back and forth does not overwrite a letter being written. A box holding just spaces counts
// as blank. Without a member row it stays as it is.
void request_tab::page_changed() {
    if (shown_page() != page::free_request || !mattach_nameh->toPlainText().trimmed().isEmpty())
        return;
    const startup::login_state_values& s = startup::login_state();
    try {
        if (const std::optional<member_row> m = member_of(conn(), s.active_company, s.active_user_name))
            mattach_nameh->setPlainText(m->nameh_form);
    } catch (const db::db_exception& e) {
        ask_.error(e.error());
    }
}

void request_tab::open_subject_editor() {
    const startup::login_state_values& s = startup::login_state();
    bool allowed = false;
    try {
        // The right is a row in carbar that names the company, the user and this menu entry. One
        // is enough, and duplicates do no harm as the count is only compared with 0.
        allowed = conn().scalar(QStringLiteral("SELECT count(*) FROM carbar WHERE company = ? AND name = ? "
                                               "AND menu_ability = ?"),
                                {s.active_company, s.active_user_name.trimmed(), QStringLiteral("menu_dabir_auto2")})
                      .toLongLong() > 0;
    } catch (const db::db_exception& e) {
        // A failed query ends here with its error, so that it is not mistaken for a missing right
        // and answered with that notice.
        ask_.error(e.error());
        return;
    }
    if (!allowed) {
        ask_.notice(no_right);
        return;
    }
    startup::show_form(QStringLiteral("list_mozoh_nameh"));
}

void request_tab::file_button(int row, int column) {
    const int path_column = 1;
    if (row < 0)
        return;
    // The click may fall on the blank row below the data, whose index equals the row count. That
    // row has to exist before a path can be set in it.
    if (row >= SSDBGrid6->data_row_count())
        SSDBGrid6->append_row({QString(), QString()});
    if (column == 0) {
        // The picker's state is shared with the rest of the program, so the file pattern is saved
        // here and put back after the form. The chosen file is cleared beforehand, or a path
        // picked earlier elsewhere could end up in this row.
        tools::picker_values& picker = tools::picker_state();
        const QString pattern = picker.picker_pattern;
        picker.picker_pattern = QStringLiteral("*.*");
        picker.chosen_file.clear();
        startup::show_form(QStringLiteral("find_file"));
        SSDBGrid6->set_cell(row, path_column, picker.chosen_file);
        picker.picker_pattern = pattern;
        return;
    }
    // A reference to the program-wide folder: the dialog opens there, and the assignment at the
    // end moves it to the folder of the new file for the next dialog.
    QString& folder = startup::last_file_folder();
    const QString chosen = startup::open_file_dialog(
        this, true, pick_file_title, folder, startup::file_filter({}, QStringLiteral("All files"), QStringLiteral("*.*")),
        1, QStringLiteral(".txt"));
    // A blank answer, or one that merely repeats the starting folder, counts as no choice; the
    // cell and the remembered folder then stay as they were.
    if (chosen.trimmed().isEmpty() || chosen == folder)
        return;
    SSDBGrid6->set_cell(row, path_column, chosen);
    startup::fix_path_letters(chosen);
    startup::fix_file_name_letters(chosen);
    folder = startup::folder_part(chosen);
}

void request_tab::show_file() {
    // Works on the row the user is acting on; without one, or with a blank path, the button does
    // nothing.
    const int row = SSDBGrid6->acting_row();
    if (row < 0)
        return;
    const QString path = SSDBGrid6->cell(row, 1).trimmed();
    if (!path.isEmpty())
        ::attachments::open_with_program(path);
}

bool request_tab::eventFilter(QObject* watched, QEvent* event) {
    // F9 in the subject box: the list of the subjects that hold the text.
    if (watched == mmozoh_nameh && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F9) {
        // The filter must be set before the popup opens, because the list's source consumes it
        // while filling. With an empty box the filter is empty too and the whole list appears.
        // Returning true keeps the key from the box itself.
        subject_filter_ = mmozoh_nameh->currentText().trimmed();
        mmozoh_nameh->showPopup();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// The notice comes first and the focus second, so the control receives the focus after the message
// has been shown. A name that matches no widget below the tab leaves the focus alone.
void request_tab::refuse(const refusal& r) {
    ask_.notice(r.text);
    if (r.focus.isEmpty())
        return;
    if (auto* target = findChild<QWidget*>(r.focus))
        target->setFocus(Qt::OtherFocusReason);
}

// Takes a copy of the shared area as typed, without trimming. The checks, the question and the
// write all work from that copy.
shared_fields request_tab::shared() const {
    shared_fields s;
    s.subject = mmozoh_nameh->currentText();
    if (referral_)
        for (const automation::referral::referral_row& r : referral_->typed_rows())
            s.recipients.push_back({r.arja, r.olaviat, r.aghdam});
    // QStringList::value gives an empty string for a missing cell, so a short row adds a blank
    // path and no out-of-range access.
    for (const QStringList& row : SSDBGrid6->data_rows())
        s.paths << row.value(1);
    return s;
}

personnel_fields request_tab::personnel(page p) const {
    personnel_fields f;
    // The braces fill personnel_fields by position: person, name, kind, day, clock, minute, date1,
    // date2, money, agsat, attach. The empty pairs hold the places of boxes a page lacks; the
    // advance, for one, skips five between kind and money. A field added to the struct in the
    // middle would shift them all.
    switch (p) {
    case page::leave:
        f = {person_mor->text(), person_name_mor->text(), mmor->currentText(), mday->text(), mclock->text(), {},
             mdate1_mor->date_text(), mdate2_mor->date_text(), {}, {}, mattach_mor->toPlainText()};
        break;
    case page::advance:
        f = {person_mos->text(), person_name_mos->text(), mmos->currentText(), {}, {}, {}, {}, {},
             mmoney_mos->text(), {}, mattach_mos->toPlainText()};
        break;
    case page::loan:
        f = {person_vam->text(), person_name_vam->text(), mvam->currentText(), {}, {}, {}, {}, {},
             mmoney_vam->text(), magsat_vam->text(), mattach_vam->toPlainText()};
        break;
    // Stands for the mission page. The free, money, goods and purchase pages have structs of their
    // own, and send() does not bring them here.
    default:
        f = {person_mar->text(), person_name_mar->text(), mmar->currentText(), mday_mar->text(), mclock_mar->text(),
             mminute_mar->text(), mdate1_mar->date_text(), mdate2_mar->date_text(), {}, {}, mattach_mar->toPlainText()};
        break;
    }
    return f;
}

// Reads one of the two twin pages, chosen by `p`. Cells go over as typed, and a missing one
// becomes empty text.
goods_fields request_tab::goods(page p) const {
    const bool purchase = p == page::purchase;
    goods_fields f;
    f.unit = (purchase ? vahead_kharid : vahead_REQUEST)->currentText();
    f.person = (purchase ? person_list_kharid : person_list_vahead)->currentText();
    f.attach = (purchase ? mattach_kharid : mattach_request)->toPlainText();
    for (const QStringList& r : (purchase ? SSDBGrid_list_kharid : SSDBGrid_list_request)->data_rows())
        f.lines.push_back({r.value(line_part), r.value(line_part_name), r.value(line_quantity), r.value(line_center),
                           r.value(line_projeh), r.value(line_gharar), r.value(line_description)});
    return f;
}

// The single way to a write, as a series of gates: open cells, box rules, membership, the right to
// the page, then the page's own checks. Each gate that fails returns before anything is stored.
void request_tab::send() {
    // An open cell and every box checked when left are checked again first.
    for (ui::item_grid* grid : {SSDBGrid6, SSDBGrid_nameh, SSDBGrid_list_request, SSDBGrid_list_kharid})
        if (!grid->finish_editing())
            return;
    // Of the pages only the one shown is examined, together with the shared area, so a half-filled
    // box on another page does not hold up this request.
    if (!ui::entries_pass(*SSTab2->currentWidget()) || !ui::entries_pass(*shared_box_))
        return;
    const startup::login_state_values& s = startup::login_state();
    const page p = shown_page();
    std::optional<member_row> m;
    try {
        // Read again at each send, so that a right granted or withdrawn since load() takes effect.
        m = member_of(conn(), s.active_company, s.active_user_name);
    } catch (const db::db_exception& e) {
        ask_.error(e.error());
        return;
    }
    if (!m) {
        ask_.notice(no_member);
        return;
    }
    // The rights are held in page order, and exactly 1 permits sending; the refusal text is taken
    // from the same position.
    if (m->rights[static_cast<std::size_t>(p)] != 1) {
        ask_.notice(page_refusals[static_cast<int>(p)]);
        return;
    }
    // Stored before the page senders run, because send_money_page takes the personnel number for
    // the log from member_.
    member_ = m;
    bool sent = false;
    switch (p) {
    case page::free_request: sent = send_free_page(); break;
    case page::money: sent = send_money_page(); break;
    case page::goods:
    case page::purchase: sent = send_goods_page(p); break;
    default: sent = send_personnel_page(p); break;
    }
    // A sender returns false for a refusal, an error or a question answered no. Reasons have been
    // shown by then, so nothing is added here.
    if (sent)
        ask_.short_notice(sent_notice);
}

// Runs a send on a connection of its own, with the attached files read first. It returns true only
// when the work ran to its end with all files readable; a cancel, a database error and an
// unreadable file all give false, and the callers then keep what was typed.
bool request_tab::send_with_files(const file_send& send) {
    QStringList paths;
    for (const QStringList& row : SSDBGrid6->data_rows())
        paths << row.value(1);
    // A large file is read and stored behind the progress bar; a cancel
    // rolls the whole send back.
    bool unreadable = false;
    try {
        if (!ui::run_with_progress(this, ::attachments::storing_caption, conn(),
                                   [&paths, &unreadable, &send](db::connection& own) {
                                       // The files are read before `send` is called, so an
                                       // unreadable one ends the work with nothing written.
                                       auto files = workflow::read_files(paths);
                                       if (!files) {
                                           unreadable = true;
                                           return;
                                       }
                                       send(own, std::move(*files));
                                   }))
            return false;
    } catch (const db::db_exception& e) {
        ask_.error(e.error());
        return false;
    }
    if (unreadable) {
        refuse({bad_path, QStringLiteral("SSDBGrid6")});
        return false;
    }
    return true;
}

// Empties the files and recipients, and with `subject` the subject too. Its selected row, stored
// value and typed text are reset one by one, so that none of them is carried into the next
// request.
void request_tab::clear_shared(bool subject) {
    SSDBGrid6->clear_rows();
    SSDBGrid_nameh->clear_rows();
    if (subject) {
        mmozoh_nameh->setCurrentIndex(-1);
        mmozoh_nameh->set_value(QString());
        mmozoh_nameh->setEditText(QString());
    }
}

// Handles leave, advance, loan and mission. The boxes are read once at the top, and the same
// copies are checked, put into the question and written, so what the user confirmed is what is
// sent.
bool request_tab::send_personnel_page(page p) {
    const personnel_fields f = personnel(p);
    const shared_fields s = shared();
    if (auto r = check_personnel(p, f, s)) {
        refuse(*r);
        return false;
    }
    if (auto r = personnel_too_long(p, f, s)) {
        refuse(*r);
        return false;
    }
    // Asked after the checks, so the user confirms a sentence built from fields that have passed
    // them.
    if (!ask_.ask_big(personnel_confirmation(p, f)))
        return false;
    if (!send_with_files([p, &f, &s](db::connection& own, std::vector<workflow::attached_file> files) {
            send_personnel(own, p, f, s, std::move(files));
        }))
        return false;
    // Reached after a successful write alone; until then the boxes keep their contents for another
    // try. The person and name boxes are left filled, as they belong to the user and not to the
    // request.
    switch (p) {
    case page::leave:
        mmor->setCurrentIndex(-1);
        mdate1_mor->set_date_text(calendar::empty_date);
        mdate2_mor->set_date_text(calendar::empty_date);
        mday->clear(), mclock->clear(), mattach_mor->clear();
        break;
    case page::advance:
        mmos->setCurrentIndex(-1);
        mmoney_mos->clear(), mattach_mos->clear();
        break;
    case page::loan:
        mvam->setCurrentIndex(-1);
        mmoney_vam->clear(), mattach_vam->clear(), magsat_vam->clear();
        break;
    default:
        mmar->setCurrentIndex(-1);
        mmar->set_value(QString());
        mmar->setEditText(QString());
        mdate1_mar->set_date_text(calendar::empty_date);
        mdate2_mar->set_date_text(calendar::empty_date);
        mday_mar->clear(), mclock_mar->clear(), mminute_mar->clear(), mattach_mar->clear();
        break;
    }
    clear_shared(true);
    return true;
}

// Sends the money request, which stores codes for centre and project although the boxes show
// names. Both names and codes are therefore collected: the names as typed, the codes from the list
// rows they match.
bool request_tab::send_money_page() {
    money_fields f;
    f.money = mmoney->text();
    f.center_name = mcenter->currentText();
    f.projeh_name = mprojeh->currentText();
    f.gharar_number = mgharar->currentText();
    // The codes of the rows the boxes name; an emptied box stores none.
    if (const int r = mcenter->row_of(f.center_name); r >= 0 && !f.center_name.trimmed().isEmpty())
        f.center_code = mcenter->cell(r, 0);
    // The blank test stands beside the row test so that an emptied box yields no code even if
    // row_of finds a row for blank text.
    if (const int r = mprojeh->row_of(f.projeh_name); r >= 0 && !f.projeh_name.trimmed().isEmpty())
        f.projeh_code = mprojeh->cell(r, 0);
    f.attach = mattach_money->toPlainText();
    const shared_fields s = shared();
    if (auto r = check_money(f, s)) {
        refuse(*r);
        return false;
    }
    if (auto r = money_too_long(f, s)) {
        refuse(*r);
        return false;
    }
    const QString user = startup::login_state().active_user_name;
    if (!ask_.ask_big(money_confirmation(f, user)))
        return false;
    // member_ was set by send() just before; the empty alternative only covers a call without it.
    const QString person = member_ ? member_->person : QString();
    if (!send_with_files([&f, &s, &person](db::connection& own, std::vector<workflow::attached_file> files) {
            send_money(own, f, s, person, std::move(files));
        }))
        return false;
    mmoney->clear();
    mattach_money->clear();
    for (ui::data_combo* box : {mcenter, mprojeh, mgharar}) {
        box->setCurrentIndex(-1);
        box->set_value(QString());
        box->setEditText(QString());
    }
    clear_shared(true);
    return true;
}

// The text itself is the request, so there is no composed sentence to show and the question is the
// plain one.
bool request_tab::send_free_page() {
    const free_fields f{mattach_nameh->toPlainText()};
    const shared_fields s = shared();
    if (auto r = check_free(f, s)) {
        refuse(*r);
        return false;
    }
    if (auto r = free_too_long(f, s)) {
        refuse(*r);
        return false;
    }
    if (!ask_.ask_big(are_you_sure))
        return false;
    if (!send_with_files([&f, &s](db::connection& own, std::vector<workflow::attached_file> files) {
            send_free(own, f, s, std::move(files));
        }))
        return false;
    // A blank box also lets page_changed() offer the stored text again when the user next comes
    // back to this page.
    mattach_nameh->clear();
    clear_shared(true);
    return true;
}

// Sends a goods or a purchase request. Unlike the other senders it needs the database for its
// checks too, since parts and contracts are looked up, so both the check and the write are guarded
// against database errors.
bool request_tab::send_goods_page(page p) {
    const goods_fields f = goods(p);
    const shared_fields s = shared();
    const startup::login_state_values& state = startup::login_state();
    try {
        if (auto r = check_goods(conn(), state.active_company, p, f, flags(p), s)) {
            refuse(*r);
            return false;
        }
    } catch (const db::db_exception& e) {
        ask_.error(e.error());
        return false;
    }
    if (auto r = goods_too_long(p, f, s)) {
        refuse(*r);
        return false;
    }
    if (!ask_.ask(are_you_sure))
        return false;
    try {
        // Runs directly on the tab's connection and without the progress bar, as no files are read
        // or stored. After an error the lines stay in the grid, so the user can send them again.
        send_goods(conn(), p, f, s);
    } catch (const db::db_exception& e) {
        ask_.error(e.error());
        return false;
    }
    // The attached files are not sent with these requests: the list is
    // emptied with the others.
    (p == page::purchase ? SSDBGrid_list_kharid : SSDBGrid_list_request)->clear_rows();
    (p == page::purchase ? mattach_kharid : mattach_request)->clear();
    // The unit and the person stay selected, ready for a further request by the same requester.
    clear_shared(true);
    return true;
}

}  // namespace cartable::requests
