// The person card: its construction, its boxes' lists and its loading.
#include "partners/person/person_card.h"
#include "platform/ui/activation.h"
#include "partners/person/card_parts.h"

#include "partners/person/person_handover.h"
#include "partners/person/person_phone_files.h"
#include "users/label_rights.h"

#include "partners/finder/finder_panel.h"
#include "partners/finder/form_boxes.h"
#include "partners/finder/person_search.h"
#include "partners/person/person_collection.h"
#include "partners/person/person_attachments.h"
#include "partners/person/person_pages.h"
#include "partners/person/person_phones.h"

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
#include "platform/ui/report/background_rows.h"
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

using namespace card_parts;

// The widgets come first, since hide_absent, use_fixed_titles and load all work on what build
// made. `kind` is kept as a reference, so the caller's object has to outlive the card; a temporary
// passed here would leave kind_ dangling.
person_card::person_card(const person_card_kind& kind, db::connection* conn, browse::prompts ask, QWidget* parent)
    : QWidget(parent), kind_(kind), conn_(conn), ask_(std::move(ask)) {
    setObjectName(kind_.form_name);
    setWindowTitle(kind_.caption);
    setLayoutDirection(Qt::RightToLeft);
    build();
    hide_absent();
    if (!kind_.fixed_titles.isEmpty())
        use_fixed_titles();
    // The callback reads the zoom when it runs, so a zoom changed since the card was built takes
    // effect at the next activation.
    ui::on_activation(this, [this] {
        // The enlarged card keeps its history rows readable.
        const int zoom = startup::login_state().zoom_percent;
        // At zoom 25 a history row is 250 twips high, at 50 and 75 it is 300. At any other zoom
        // the heights are left as they stand, which includes heights set by an earlier activation.
        if (zoom == 25 || zoom == 50 || zoom == 75) {
            QHeaderView* rows = history->verticalHeader();
            const int height = ui::twips_to_pixels(zoom == 25 ? 250 : 300);
            // The minimum is lowered before the default is set, so that it does not stand above
            // the new row height. It is only ever lowered here: a minimum already below `height`
            // stays.
            rows->setMinimumSectionSize(std::min(rows->minimumSectionSize(), height));
            rows->setDefaultSectionSize(height);
        }
        card_activated_ = true;
        apply_rights();
    });
    // Loading comes last and inside `reported`, because it queries the database and fills widgets
    // that have to exist by then.
    reported([this] { load(); });
}

// The list's reader stops before the widgets it fills go.
person_card::~person_card() {
    // The QWidget base deletes the child widgets after this body has run, so stopping here comes
    // before their deletion. The pointer is null while no reader has been started.
    if (list_fill_)
        list_fill_->stop();
}

// Resolved at each call and not stored. The list sources built below call it when they run, so
// with a null conn_ they ask for the shared connection at that moment.
db::connection& person_card::conn() const { return conn_ ? *conn_ : db::shared(); }

int person_card::company() const { return startup::login_state().active_company; }

// Hands back the result of run_reported, and callers that must not go on after a failure test it,
// as hand_over does before it opens the sender form.
bool person_card::reported(const std::function<void()>& action) { return browse::run_reported(ask_, action); }

// Builds a pick box together with its hidden twin, a line edit that receives the chosen text.
// `twin` is an output parameter: the member passed in is set here and must not be read earlier.
ui::data_combo* person_card::lookup_combo(const char* name, const QString& caption, int list_code, bool trimmed,
                                          QLineEdit*& twin, QWidget* parent) {
    auto* box = new ui::data_combo(QString::fromLatin1(name), {caption}, 0, parent);
    box->setToolTip(caption);
    // The closure keeps the list code but asks for the connection and the company when it runs, so
    // the entries belong to the company active at that time.
    box->set_source([this, list_code, trimmed] { return single_column(lookup_entries(conn(), list_code, company(), trimmed)); });
    box->notice = [this](const QString& t) {
        if (ask_.notice)
            ask_.notice(t);
    };
    // The twin's object name swaps the leading "m" for "mm_": "mlaghab" loses its first letter and
    // becomes "mm_laghab".
    twin = hidden_box((QByteArrayLiteral("mm_") + QByteArray(name).mid(1)).constData(), 30, parent);
    QLineEdit* kept = twin;
    // QComboBox emits activated for a user's choice and not when code changes the index. Code that
    // sets the box itself therefore has to set the twin as well.
    connect(box, qOverload<int>(&QComboBox::activated), this, [box, kept] { kept->setText(box->currentText()); });
    return box;
}

// Creates the whole widget tree. The order of the addTab calls is a contract, because tabs are
// addressed by number elsewhere: outside 0 is entry, 1 search, 2 the list and 3 the picture;
// inside 0 is details, 1 the supplement and 2 the signatures.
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
    // The navigation and record buttons reach the card's own members through this call, so it has
    // to precede the connects below that use m_first to m_delete.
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
    // QLineEdit emits editingFinished on Enter and also when the focus leaves, so find_typed can
    // run without a new code having been typed.
    connect(find_serial, &QLineEdit::editingFinished, this, [this] { find_typed(); });

    auto* Frame1 = new QGroupBox(entry);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* h = new QGridLayout(Frame1);
    mserial = new ui::data_combo(QStringLiteral("mserial"), {QStringLiteral("نام حساب"), QStringLiteral("تفصيلي")}, 1,
                                 Frame1);
    // The code is typed freely; the list only offers the accounts to take.
    mserial->set_check_on_leave(false);
    mserial->set_source([this] { return account_rows(conn(), false, kind_.accounts_cached_order); });
    // The box is emptied before the key is judged, so the key typed becomes the first character of
    // a new code. The width is read at each key press, since load replaces the initial 5 only
    // after this filter is installed.
    ui::install_key_filter(mserial, [this](QChar c) {
        if (code_starts_again(mserial->currentText(), card_serial_width_))
            mserial->setEditText(QString());
        return text_input::number_keypress(c);
    });
    connect(mserial, qOverload<int>(&QComboBox::activated), this, [this](int row) { pick_account(row); });
    // In an editable combo box the child line edit receives the mouse events over the text, and
    // the combo those over the rest. The double click is therefore watched on both; a box that is
    // not editable has no line edit.
    if (mserial->lineEdit())
        mserial->lineEdit()->installEventFilter(new double_click(mserial, [this] { start_find(); }));
    mserial->installEventFilter(new double_click(mserial, [this] { start_find(); }));
    mfamily = text_box("mfamily", 100, Frame1);
    mlaghab = lookup_combo("mlaghab", QStringLiteral("عنوان"), 5, true, mm_laghab, Frame1);
    mname = text_box("mname", 20, Frame1);
    msex = new ui::data_combo(QStringLiteral("msex"), {QStringLiteral("عنوان")}, 0, Frame1);
    const std::vector<QStringList> sexes = sex_entries();
    msex->fill(sexes);
    // The closure owns a copy of the entries, so the source stays valid after build returns and
    // needs no query.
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
    // Each pane calls its own image view ImgEdit1. The card's ImgEdit2 is thus the view inside the
    // second pane, not a second view of the first.
    ImgEdit1 = signature1->ImgEdit1;
    ImgEdit2 = signature2->ImgEdit1;
    s->addWidget(signature1);
    s->addWidget(signature2);
    SSTab2->addTab(signatures, QStringLiteral("امضاهاي مجاز"));
    // Tab 2 holds the signatures. They are asked for when that tab comes to the front, and only
    // with a partner loaded, as an empty loaded_serial_ names nobody to read them for.
    connect(SSTab2, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 2 && !loaded_serial_.isEmpty())
            show_signatures();
    });
    e->addWidget(SSTab2);
    SSTab1->addTab(entry, kind_.entry_caption);

    // --- search -------------------------------------------------------------
    finder::panel_lists lists;
    lists.lookup = [this](int code) { return single_column(lookup_entries(conn(), code, company(), true)); };
    lists.index_types = [this] { return single_column(lookup_entries(conn(), 72, company(), true)); };
    lists.agents = [this] { return sales_agents(conn(), company()); };
    lists.parts = [this] { return active_parts(conn(), company(), false); };
    lists.collections = [this] { return finder::person_collections(conn(), company()); };
    lists.sexes = [] { return sex_entries(); };
    // Every family other than natural_person gets the legal panel.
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

    // The reference return type is written out because a deduced one would drop the reference and
    // return the connection by value.
    pages = new person_pages(kind_.family->page_kind, [this]() -> db::connection& { return conn(); }, ask_, SSTab1);
    ImgEdit3 = pages->ImgEdit3;
    pages->record = held_record();
    SSTab1->addTab(pages, QStringLiteral("تصوير "));

    // The design leaves the outer tabs on the card's design tab and the inner
    // on the supplement; a loaded partner brings both to their first.
    SSTab1->setCurrentIndex(kind_.design_tab);
    SSTab2->setCurrentIndex(1);
    // Connected after the starting tab is set, so that placing the tabs during construction does
    // not run tab_chosen before load has read anything. The setCurrentIndex in load does reach it
    // when it changes the tab.
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int index) { tab_chosen(index); });

    // Design sizes are in twips, 1440 to the inch: at 96 dots per inch 10455 by 7170 comes to 697
    // by 478 pixels. The size is set before place_form applies the zoom.
    resize(ui::twips_to_pixels(10455), ui::twips_to_pixels(7170));
    ui::place_form(this, startup::login_state().zoom_percent, 0);
}

// Makes a drop-down whose rows are queried when its `rows` function is called. That function holds
// the card's pointer, so the list must not be asked for rows once the card is gone.
std::shared_ptr<ui::drop_down> person_card::lookup_list(int list_code, const QString& caption, bool limited,
                                                       bool keep) {
    auto list = std::make_shared<ui::drop_down>();
    list->captions = {caption};
    // Held by shared pointer so that every copy of the `rows` function sees the same remembered
    // entries and they last from one call to the next.
    auto last = std::make_shared<std::vector<QStringList>>();
    list->rows = [this, list_code, keep, last] {
        std::vector<QStringList> rows = single_column(lookup_entries(conn(), list_code, company(), true));
        if (!keep)
            return rows;
        // With `keep`, an empty reading does not replace the remembered rows: after a reading of
        // three entries, one of none still returns those three. If no reading has found any, the
        // result is empty.
        if (!rows.empty())
            *last = rows;
        return *last;
    };
    list->rule = limited ? ui::entry_rule::exact_name : ui::entry_rule::free_text;
    return list;
}


// Brings the card to its first state: optional buttons, lists, grid layouts, then the partner. The
// lists go in before copy_to_mem so that the boxes and the code width are ready when a partner is
// shown.
void person_card::load() {
    const QString home = startup::installation_folder();
    // An empty folder name is ruled out first, because QDir takes an empty path as the current
    // directory and the marker would be looked for there.
    const bool marker = !home.isEmpty() && QFileInfo::exists(QDir(home).filePath(QStringLiteral("korvanet.txt")));
    // hide_absent has already run, so a button the kind lacks is excluded again here; the marker
    // alone would bring it back.
    for (QPushButton* b : {win_fax, xml, input_text, del})
        b->setVisible(marker && !kind_.absent.contains(b->objectName()));
    input_text->setToolTip(QDir::toNativeSeparators(QDir(home).filePath(QStringLiteral("tel.txt"))));
    is_new_ = false;

    const card_lists lists = read_card_lists(conn(), company());
    apply_lists(lists);
    // The list grid's layout file is written once from the design; the
    // search panel's clear button is what reads it back.
    const QString list_layout = ui::grid_layout_path(kind_.layout_name, 3);
    // An existing layout file is left alone, which keeps whatever it holds. An empty path means
    // there is nowhere to write, and the step is skipped.
    if (!list_layout.isEmpty() && !QFileInfo::exists(list_layout))
        ui::write_design_layout(*SSDBGrid3, list_layout);
    ui::use_grid_layout_file(*ssdbgrid2, kind_.layout_name, 2);

    const std::optional<QString> code =
        person_to_open(conn(), *kind_.family, startup::to_show().person_to_show, company());
    // The left test guards the dereference: without a code copy_to_mem is not called. A code the
    // family does not have ends the same way, with the empty card, and the early return leaves the
    // tabs where build put them.
    if (!code || !copy_to_mem(*code)) {
        empty_file();
        return;
    }
    browsing_buttons();
    SSTab1->setCurrentIndex(0);
    SSTab2->setCurrentIndex(0);
    tabag->setChecked(true);
    // QCheckBox emits toggled only when its state changes, so clearing a box that is already clear
    // signals nothing. The columns below are therefore hidden directly.
    for (QCheckBox* b : {city, post, memail, label})
        b->setChecked(false);
    for (const char* hidden : {"city", "ostan", "address", "code_post", "e_mail", "internet"})
        SSDBGrid3->setColumnHidden(SSDBGrid3->column_of(QString::fromLatin1(hidden)), true);
}

// The checks run from the user's right, through the completeness of the list, to the writing of
// the rows; the form opens only after all have passed.
void person_card::hand_over(int kind_number) {
    const auto kind = static_cast<messaging::list_kind>(kind_number);
    const auto& s = startup::login_state();
    // Any kind that is neither sms nor mail is judged by the fax right.
    const bool allowed = kind == messaging::list_kind::sms    ? s.right_amkan_sms
                         : kind == messaging::list_kind::mail ? s.right_amkan_email
                                                              : s.right_amkan_fax;
    if (!allowed) {
        ask_.notice(users::no_access_text);
        return;
    }
    if (!list_whole())
        return;
    // With an empty list nothing is written to the hand-over, yet the sender form still opens.
    if (SSDBGrid3->data_row_count() > 0) {
        const int column = SSDBGrid3->column_of(QStringLiteral("serial"));
        QStringList codes;
        for (int r = 0; r < SSDBGrid3->data_row_count(); ++r)
            codes << SSDBGrid3->cell(r, column);
        // Collecting the rows and writing them share one reported action, so a failure in either
        // keeps the form closed.
        if (!reported([&] { messaging::write_handover(conn(), kind, handover_rows(conn(), company(), codes, kind)); }))
            return;
    }
    startup::show_form(sender_form(kind));
}

void person_card::show_index_columns() {
    // The index columns are named from 1, "shakhes1" up to the value of index_columns, and are
    // found by name, so their position in the grid does not matter.
    for (int i = 1; i <= index_columns; ++i)
        SSDBGrid3->setColumnHidden(SSDBGrid3->column_of(QStringLiteral("shakhes") + QString::number(i)),
                                   !shakhes->isChecked());
}

// Spreads one reading of the lists over the boxes. The table below points into `lists` and is used
// only within this call.
void person_card::apply_lists(const card_lists& lists) {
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
    // The list counts from 0 and the columns from 1, so index_types[0] becomes the header of
    // "shakhes1". The shorter of the two ends the loop: with 4 types the columns from "shakhes5"
    // on keep their headers, and types beyond index_columns are dropped.
    for (int i = 0; i < lists.index_types.size() && i < index_columns; ++i) {
        const int column = SSDBGrid3->column_of(QStringLiteral("shakhes") + QString::number(i + 1));
        // The table takes ownership of the header item and deletes the one it replaces, so nothing
        // has to be freed here.
        SSDBGrid3->setHorizontalHeaderItem(column, new QTableWidgetItem(lists.index_types[i]));
    }
    // The agent box of the card and the one for the whole list offer the same agents, from the
    // same reading.
    person_sale_list->fill(lists.sales_agents);
    person_sale_list2->fill(lists.sales_agents);
    mmatrix->fill(lists.commission);
}

}  // namespace partners
