/*
 * Runs the part editor: it builds the window, moves a part between the database and the boxes, and
 * answers the record controller's calls. A part is shown through swap() or take_loaded(), which
 * meet in show_loaded() and show_record(); the latter keeps the code and name as read in
 * loaded_code_ and loaded_name_. For a save, chk_sanad() checks the boxes and copies them to
 * saving_, then chk_inside() and write() work from that copy on the transaction's connection, and
 * saved() reads the result back. Checks and deletion go by the loaded code, as the code box may
 * have been edited since.
 */
#include "stock/stock_part.h"

#include "base_data/list_routines.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/ui/date_box.h"
#include "platform/ui/escape_close.h"
#include "platform/ui/key_filter.h"
#include "startup/error_report.h"
#include "startup/forms/dialogs.h"
#include "startup/forms/show_form.h"
#include "startup/login_state.h"
#include "platform/text/text_input.h"
#include "platform/imaging/code39_view.h"
#include "platform/ui/grid/item_grid.h"
#include "stock/part_code.h"
#include "stock/part_picture_tab.h"
#include "stock/part_search_tab.h"
#include "stock/part_tab_texts.h"
#include "stock/part_texts.h"
#include "stock/part_usage.h"
#include "stock/stock_rights.h"
#include "schema/catalogue.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace stock {
namespace {

// Read anew at each call, whereas parts_order() fixes the company for the navigator when the
// window is constructed.
int company() { return startup::login_state().active_company; }

// Looks up the caption by the box's object name, with regard to case. An unknown name gives an
// empty string, so the label is blank.
QString caption_of(const char* box) {
    for (const field_caption& f : field_captions)
        if (QString::fromLatin1(f.box) == QString::fromLatin1(box))
            return QString::fromUtf16(f.caption);
    return {};
}

// A place's texts show empty where they hold "0".
QString place_text(const QString& t) { return t == QStringLiteral("0") ? QString() : t; }

}  // namespace

// --- number_box ---------------------------------------------------------------

number_box::number_box(const QString& name, const QString& focused_format, const QString& shown_format,
                       int typed_length, int shown_length, QWidget* parent)
    : QLineEdit(parent), focused_(focused_format), shown_(shown_format), typed_length_(typed_length),
      shown_length_(shown_length) {
    // The box starts in its resting state: shown length, right-aligned. The focus events switch
    // between this and the typing state.
    setObjectName(name);
    setMaxLength(shown_length_);
    setAlignment(Qt::AlignRight);
    ui::install_number_keys(this);
}

// QLineEdit cuts text that exceeds its maximum length, so the limit is raised to the larger of the
// two before the text is set and then lowered to the one for the present state.
void number_box::set_value(double v) {
    setMaxLength(qMax(shown_length_, typed_length_));
    // With the focus in the box the plain typing format is used, so a value set meanwhile doesn't
    // put separators in the user's way.
    setText(format_number(v, hasFocus() ? focused_ : shown_));
    setMaxLength(hasFocus() ? typed_length_ : shown_length_);
}

// An empty format means "leave the text as it is", and a blank box stays blank instead of turning
// into a zero.
void number_box::reformat(const QString& format) {
    if (format.isEmpty() || text().trimmed().isEmpty())
        return;
    // Raised for the same reason as in set_value(); the focus events set the final limit after
    // this call.
    setMaxLength(qMax(shown_length_, typed_length_));
    setText(format_number(value(), format));
}

// The text is changed before the base class runs, because QLineEdit selects the whole text when
// the box is entered by Tab, and a later setText() would drop that selection.
void number_box::focusInEvent(QFocusEvent* event) {
    reformat(focused_);
    setMaxLength(typed_length_);
    setAlignment(Qt::AlignLeft);
    QLineEdit::focusInEvent(event);
}

// The base class comes last here too: it announces the end of editing, and whoever listens then
// finds the text in its shown form. The limit is lowered after reformat(), when the new text is
// already in place.
void number_box::focusOutEvent(QFocusEvent* event) {
    reformat(shown_);
    setMaxLength(shown_length_);
    setAlignment(Qt::AlignRight);
    QLineEdit::focusOutEvent(event);
}

// --- the opening ---------------------------------------------------------------

std::optional<QString> opening_part(db::connection& conn, const QString& part_to_show, int company) {
    // A wanted part that is blank or no longer exists isn't an error: the search falls through to
    // the company's largest code.
    const QString wanted = part_to_show.trimmed();
    if (!wanted.isEmpty()) {
        const db::row_set r = stock_list_part(conn, {part_condition::equal, wanted}, 0, 0, company);
        if (r.record_count() > 0)
            return r.text(QStringLiteral("number"));
    }
    // The second and last attempt. It comes back empty when the company has no part at all, and
    // the caller then opens the editor without a record.
    const db::row_set r = stock_list_part(conn, {part_condition::largest, {}}, 0, 0, company);
    if (r.record_count() == 0)
        return std::nullopt;
    return r.text(QStringLiteral("number"));
}

namespace {
// Tells the navigator how to step through the parts: by number, treated as a code, within the
// company active at this moment.
browse::record_order parts_order() {
    browse::record_order order;
    order.table = QStringLiteral("stock_part");
    order.key = QStringLiteral("number");
    order.code_key = true;
    order.condition = QStringLiteral("company = ?");
    order.condition_values = {startup::login_state().active_company};
    return order;
}
}  // namespace

// A null connection stands for the shared one. The boxes are built first, then lists and record
// are read in two separate try blocks, so that a failure of the lists doesn't keep the part from
// being shown.
stock_part::stock_part(db::connection* conn, browse::prompts ask, QWidget* parent)
    : QWidget(parent), conn_(conn), ask_(ask),
      controller_(*this, browse::record_navigator(conn ? *conn : db::shared(), parts_order()), ask) {
    setObjectName(QStringLiteral("stock_part"));
    setWindowTitle(part_caption);
    setLayoutDirection(Qt::RightToLeft);
    build();
    // The layout files are asked for under the window's object name with a number per grid, so
    // setObjectName() and build() have to come before.
    ui::use_grid_layout_file(*SSDBGrid1, objectName(), 1);
    ui::use_grid_layout_file(*SSDBGrid2, objectName(), 2);
    ui::install_escape_close(this);
    try {
        // The lists the first boxes offer at once; the others fill when opened.
        mtabag->fill(list_rows(15, true));
        mband->fill(list_rows(16, true));
        munit->fill(list_rows(19, false));
        mcountry->fill(list_rows(18, false));
        read_side_lists();
    } catch (const db::db_exception& e) {
        // Without its lists the part can still be shown.
        startup::report_error(e);
    }
    try {
        // The parameter conn hides the method of that name, hence this->conn(), which also covers
        // the case of a null parameter.
        const auto start = opening_part(this->conn(), startup::to_show().part_to_show, company());
        if (start)
            controller_.open(QVariant(*start));
        else
            controller_.open(std::nullopt);
    } catch (const db::db_exception& e) {
        startup::report_error(e);
    }
    SSTab1->setCurrentIndex(record_tab);
    search_tab->mnumber1->setText(QStringLiteral("%"));
    // Set last, so it stays false through the whole opening, including a tab change caused by
    // setCurrentIndex() above.
    opened_ = true;
}

stock_part::~stock_part() = default;

// The one place that chooses between the connection given at construction and the shared one. The
// methods that take a connection as a parameter use that one instead, as they belong to a
// transaction.
db::connection& stock_part::conn() const { return conn_ ? *conn_ : db::shared(); }

// Each row holds the name and, with with_code, the code behind it, both trimmed. The list is read
// from the database at every call.
std::vector<QStringList> stock_part::list_rows(int list_code, bool with_code) const {
    std::vector<QStringList> rows;
    for (const auto& r : base_data::file_list_group(conn(), list_code, company()).rows()) {
        // file_list_group's columns: explain, radif, number.
        QStringList row{r.value(0).toString().trimmed()};
        if (with_code)
            row << r.value(1).toString().trimmed();
        rows.push_back(row);
    }
    return rows;
}

// The order matters in several places: the grids must exist before they are laid out, the standard
// buttons must be connected before their connections are replaced, and the pages must be added in
// the order their indexes stand for.
void stock_part::build() {
    auto* top = new QVBoxLayout(this);
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    top->addWidget(SSTab1);
    auto* entry = new QWidget(SSTab1);
    SSTab1->addTab(entry, tab_text_1);
    auto* g = new QGridLayout(entry);
    int row = 0, col = 0;
    // Puts a label and its box side by side. Three pairs use columns 0 to 5, after which the next
    // pair starts a new row. The buttons placed between pairs advance col themselves and don't
    // wrap, so the lines with buttons begin with row++ and col = 0.
    auto place = [&](const QString& caption, QWidget* w) {
        g->addWidget(new QLabel(caption, entry), row, col);
        g->addWidget(w, row, col + 1);
        col += 2;
        if (col >= 6) {
            col = 0;
            ++row;
        }
    };
    auto line = [&](const char* name, int length) {
        auto* e = new QLineEdit(entry);
        // The object name is more than a label: focus() finds boxes by it, and caption_of() uses
        // the same names as keys.
        e->setObjectName(QString::fromLatin1(name));
        e->setMaxLength(length);
        return e;
    };
    // Makes a combo that fetches its rows through a function, so the list can be read when it is
    // opened. The lambda copies list_code and with_code, as build() has long returned by then.
    auto combo = [&](const char* name, bool with_code, int list_code) {
        QStringList captions{caption_of(name)};
        if (with_code)
            captions << code_caption;
        auto* c = new ui::data_combo(QString::fromLatin1(name), captions, 0, entry);
        c->set_source([this, list_code, with_code] { return list_rows(list_code, with_code); });
        c->notice = [this](const QString& t) { if (ask_.notice) ask_.notice(t); };
        return c;
    };
    // The caption belongs to the check box itself, so ticks are added to the grid directly and not
    // through place().
    auto tick = [&](const char* name) {
        auto* b = new QCheckBox(caption_of(name), entry);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    auto button = [&](const char* name, const QString& text = {}) {
        auto* b = new QPushButton(text.isEmpty() ? QStringLiteral("...") : text, entry);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    mnumber = line("mnumber", 20);
    mname = line("mname", 100);
    place(caption_of("mnumber"), mnumber);
    place(caption_of("mname"), mname);
    SSCommand13 = button("SSCommand13", QStringLiteral("Make"));
    g->addWidget(SSCommand13, row, col++);
    // Shows the same "Make" as the button before it; that one composes the name, this one the
    // code, and the tooltip tells them apart.
    build_button = button("build", QStringLiteral("Make"));
    build_button->setToolTip(build_code_tip);
    g->addWidget(build_button, row, col++);
    mtabag = combo("mtabag", true, 15);
    mband = combo("mband", true, 16);
    mband1 = combo("mband1", true, 37);
    mband2 = combo("mband2", true, 38);
    // These four combos make up the code: build_code() takes what they remember, not the text they
    // show.
    for (ui::data_combo* c : {mtabag, mband, mband1, mband2})
        c->remember_on_leave(true);
    munit = combo("munit", false, 19);
    munit1 = combo("munit1", false, 19);
    munit2 = combo("munit2", false, 19);
    mcountry = combo("mcountry", false, 18);
    row++, col = 0;
    place(caption_of("mtabag"), mtabag);
    SSCommand2 = button("SSCommand2");
    g->addWidget(SSCommand2, row, col++);
    place(caption_of("mband"), mband);
    SSCommand3 = button("SSCommand3");
    g->addWidget(SSCommand3, row, col++);
    row++, col = 0;
    place(caption_of("mband1"), mband1);
    SSCommand4 = button("SSCommand4");
    g->addWidget(SSCommand4, row, col++);
    place(caption_of("mband2"), mband2);
    SSCommand11 = button("SSCommand11");
    g->addWidget(SSCommand11, row, col++);
    row++, col = 0;
    place(caption_of("munit"), munit);
    SSCommand1 = button("SSCommand1");
    SSCommand1->setToolTip(SSCommand1_tip);
    SSCommand15 = button("SSCommand15");
    SSCommand15->setToolTip(SSCommand15_tip);
    g->addWidget(SSCommand1, row, col++);
    g->addWidget(SSCommand15, row, col++);
    row++, col = 0;
    // The empty focused format leaves a factor as it stands when the box is entered. Seven
    // characters are the full length of "####.##", so both states share one limit.
    mzarib1 = new number_box(QStringLiteral("mzarib1"), {}, QStringLiteral("####.##"), 7, 7, entry);
    mzarib2 = new number_box(QStringLiteral("mzarib2"), {}, QStringLiteral("####.##"), 7, 7, entry);
    place(caption_of("munit1"), munit1);
    place(caption_of("mzarib1"), mzarib1);
    row++, col = 0;
    place(caption_of("munit2"), munit2);
    place(caption_of("mzarib2"), mzarib2);
    row++, col = 0;
    place(caption_of("mcountry"), mcountry);
    SSCommand12 = button("SSCommand12");
    g->addWidget(SSCommand12, row, col++);
    row++, col = 0;
    // For whole amounts. Typing allows 12 digits, and the shown limit of 15 leaves room for the
    // separators: 123456789012 becomes 123,456,789,012, which is 12 digits and 3 commas.
    auto money = [&](const char* name) {
        return new number_box(QString::fromLatin1(name), QStringLiteral("######"), QStringLiteral("###,###"), 12, 15,
                              entry);
    };
    mprice = money("mprice");
    // Keeps decimals, unlike the price beside it. screen_record() therefore reads it with value(),
    // while the price goes through box_whole().
    mstandard = new number_box(QStringLiteral("mstandard"), QStringLiteral("#########0.0#"),
                               QStringLiteral("###,##0.0#"), 12, 15, entry);
    // Two characters limit the rate to 99.
    marzesh_number = new number_box(QStringLiteral("marzesh_number"), QStringLiteral("##"), QStringLiteral("##"), 2, 2,
                                    entry);
    // Both formats are empty, so entering and leaving the box don't touch its text.
    mgardesh = new number_box(QStringLiteral("mgardesh"), {}, {}, 2, 2, entry);
    place(caption_of("mstandard"), mstandard);
    place(caption_of("mprice"), mprice);
    place(caption_of("marzesh_number"), marzesh_number);
    row++, col = 0;
    place(caption_of("mgardesh"), mgardesh);
    mdate = new ui::date_box(entry);
    mdate->setObjectName(QStringLiteral("mdate"));
    place(caption_of("mdate"), mdate);
    mbarcode = line("mbarcode", 20);
    place(caption_of("mbarcode"), mbarcode);
    row++, col = 0;
    miran_code = line("miran_code", 20);
    place(caption_of("miran_code"), miran_code);
    marzesh = tick("marzesh");
    mactive = tick("mactive");
    mkhadamat = tick("mkhadamat");
    g->addWidget(marzesh, row, col++);
    g->addWidget(mactive, row, col++);
    g->addWidget(mkhadamat, row, col++);
    row++, col = 0;
    mactive_PRODUCT = tick("mactive_PRODUCT");
    mACTIVE_STOCK = tick("mACTIVE_STOCK");
    mACTIVE_AMVAL = tick("mACTIVE_AMVAL");
    mACTIVE_KHARID = tick("mACTIVE_KHARID");
    mACTIVE_SALE = tick("mACTIVE_SALE");
    mACTIVE_MAVAD = tick("mACTIVE_MAVAD");
    for (QCheckBox* b : {mactive_PRODUCT, mACTIVE_STOCK, mACTIVE_AMVAL, mACTIVE_KHARID, mACTIVE_SALE, mACTIVE_MAVAD})
        g->addWidget(b, row, col++);
    row++, col = 0;
    mstandard_ezo = line("mstandard_ezo", 10);
    mstructure = line("mstructure", 20);
    mstandard_ezo->hide();
    mstructure->hide();

    // Makes all three grids at once, although the indicator grid is laid out further down, on a
    // page of the side tabs.
    build_side_grids(entry);
    g->addWidget(SSDBGrid1, row, 0, 1, 3);
    g->addWidget(SSDBGrid2, row++, 3, 1, 3);

    // The side pages share their row with the barcode's bars, and lay their
    // boxes three pairs to a row: the card fits a laptop's screen.
    constexpr int pairs = 3;
    auto* side = new QTabWidget(entry);
    side->setObjectName(QStringLiteral("SSTab2"));
    g->addWidget(side, row, 0, 1, 4);
    // The new layout belongs to its page, so the pointer returned needs no deleting.
    auto page = [&](const QString& caption) {
        auto* w = new QWidget(side);
        side->addTab(w, caption);
        return new QGridLayout(w);
    };
    // Created with the entry page as parent like the other boxes; the side page takes it over when
    // its layout receives it.
    mattach = line("mattach", 500);
    page(tab_text_5)->addWidget(mattach, 0, 0);
    {
        auto* l = page(tab_text_6);
        int r = 0;
        // Makes a read-only box for figures the store documents keep; show_loaded() fills it. The
        // box r goes to row r / 3 and column r % 3 * 2: the fifth box, r = 4, has its label in row
        // 1, column 2 and itself in column 3.
        auto locked = [&](const char* name, const QString& caption) {
            auto* e = line(name, 20);
            e->setReadOnly(true);
            l->addWidget(new QLabel(caption, e->parentWidget()), r / pairs, r % pairs * 2);
            l->addWidget(e, r / pairs, r % pairs * 2 + 1);
            ++r;
            return e;
        };
        mquantity = locked("mquantity", caption_of("mquantity"));
        mf_quantity = locked("mf_quantity", caption_of("mf_quantity"));
        mmax_kharid = locked("mmax_kharid", QString());
        mlast_kharid = locked("mlast_kharid", QString());
        mmax_sale = locked("mmax_sale", QString());
        mlast_sale = locked("mlast_sale", QString());
    }
    {
        auto* l = page(tab_text_7);
        mmin_inv = money("mmin_inv");
        mmax_inv = money("mmax_inv");
        mlimit_inv = money("mlimit_inv");
        morder_inv = money("morder_inv");
        int r = 0;
        for (number_box* b : {mmin_inv, mmax_inv, morder_inv, mlimit_inv}) {
            // The bytes behind constData() live until the end of this statement, long enough for
            // caption_of() to compare them.
            l->addWidget(new QLabel(caption_of(b->objectName().toLatin1().constData()), b->parentWidget()),
                         r / pairs, r % pairs * 2);
            l->addWidget(b, r / pairs, r % pairs * 2 + 1);
            ++r;
        }
    }
    {
        auto* l = page(tab_text_8);
        mfanni = line("mfanni", 100);
        mnumber_latin = line("mnumber_latin", 40);
        mname_latin = line("mname_latin", 40);
        l->addWidget(mfanni, 0, 0, 1, 4);
        l->addWidget(new QLabel(caption_of("mnumber_latin"), entry), 1, 0);
        l->addWidget(mnumber_latin, 1, 1);
        l->addWidget(new QLabel(caption_of("mname_latin"), entry), 1, 2);
        l->addWidget(mname_latin, 1, 3);
    }
    page(tab_text_9)->addWidget(SSDBGrid_shakhes, 0, 0);

    // The barcode as Code 39 bars, drawn here: no barcode font is needed.
    mbarcode_view = new imaging::code39_view(entry);
    mbarcode_view->setObjectName(QStringLiteral("mbarcode_view"));
    g->addWidget(mbarcode_view, row++, 4, 1, 2);
    // textChanged is also sent when a program sets the text, so the bars follow a newly shown part
    // as well as typing.
    connect(mbarcode, &QLineEdit::textChanged, this, [this](const QString& t) { mbarcode_view->set_text(t.trimmed()); });
    install_free_text_check(mfanni, ask_.notice);
    install_free_text_check(mattach, ask_.notice);

    auto* buttons_row = new QHBoxLayout;
    g->addLayout(buttons_row, row++, 0, 1, 6);
    buttons_ = browse::record_buttons::make(entry, buttons_row);
    // Short names for the buttons that record_buttons::make() created; both sets of pointers mean
    // the same widgets.
    m_first = buttons_.m_first;
    m_pre = buttons_.m_pre;
    m_next = buttons_.m_next;
    m_last = buttons_.m_last;
    m_append = buttons_.m_append;
    m_update = buttons_.m_update;
    m_cancel = buttons_.m_cancel;
    m_delete = buttons_.m_delete;
    // Has to run before the clicked connections of Delete and of the four browse buttons are
    // removed below. Called later, it could connect them to the controller again beside this
    // window's own handlers.
    buttons_.hold_to_rights(this, controller_, [] { return stock_rights(); });
    // Delete does nothing while the code box is empty.
    QObject::disconnect(m_delete, &QPushButton::clicked, nullptr, nullptr);
    connect(m_delete, &QPushButton::clicked, this, [this] {
        if (!mnumber->text().trimmed().isEmpty())
            controller_.remove();
    });

    connect(SSCommand13, &QPushButton::clicked, this, [this] { build_name(); });
    connect(build_button, &QPushButton::clicked, this, [this] { build_code(); });
    // Pairs each side button with the right it needs and the form it opens. The right texts are
    // compared with stored rights, so they are keys as well as words.
    const std::pair<QPushButton*, std::pair<QString, const char*>> list_buttons[] = {
        {SSCommand2, {SSCommand2_right, "list_tabag_part"}},  {SSCommand3, {SSCommand3_right, "list_group_part"}},
        {SSCommand4, {SSCommand4_right, "list_group1_part"}}, {SSCommand11, {SSCommand11_right, "list_group2_part"}},
        {SSCommand12, {SSCommand12_right, "list_country"}},   {SSCommand1, {SSCommand1_right, "list_unit_part"}},
        {SSCommand15, {SSCommand15_right, "list_unit_part2"}},
    };
    for (const auto& [b, what] : list_buttons) {
        // Copied out of the table, which is local to build(), while the click handlers live as
        // long as the window.
        const QString right = what.first;
        const QString form = QString::fromLatin1(what.second);
        connect(b, &QPushButton::clicked, this, [this, right, form] { open_list(right, form); });
    }
    // The browse buttons follow the list while it holds a result.
    for (QPushButton* b : {m_first, m_pre, m_next, m_last})
        QObject::disconnect(b, &QPushButton::clicked, nullptr, nullptr);
    const std::pair<QPushButton*, void (stock_part::*)()> browsing[] = {
        {m_first, &stock_part::browse_first},
        {m_pre, &stock_part::browse_previous},
        {m_next, &stock_part::browse_next},
        {m_last, &stock_part::browse_last},
    };
    // The step runs inside run_reported(), with the window's prompts for what it has to report.
    for (const auto& [b, step] : browsing)
        connect(b, &QPushButton::clicked, this, [this, step] { browse::run_reported(ask_, [&] { (this->*step)(); }); });

    build_finders();
    // The page gets its lists through a function and so needs no connection of its own; it is
    // handed names without codes.
    search_tab = new part_search_tab([this](int list_code) { return list_rows(list_code, false); }, ask_.notice,
                                     SSTab1);
    // A page's index is its place in the order of addTab() calls. record_tab and tab_changed()
    // work with such indexes, so a page put in between shifts those after it.
    SSTab1->addTab(search_tab, tab_text_2);
    connect(search_tab->m_calc, &QPushButton::clicked, this, [this] { browse::run_reported(ask_, [this] { run_search(); }); });
    connect(search_tab->m_undo, &QPushButton::clicked, this, [this] { clear_search(); });
    connect(search_tab->sendto, &QPushButton::clicked, this,
            [this] { browse::run_reported(ask_, [this] { make_part_set(); }); });
    build_list_tab();
    picture_tab = new part_picture_tab([this]() -> db::connection& { return conn(); }, ask_, SSTab1);
    // A page stored or deleted at once changes the part shown: it is held
    // against the part as this window read it, and the stamp read in that
    // write's transaction is the part's stamp now, so that the next save is
    // not taken for another's.
    const auto shown = [this](const QString& code) {
        // True just for the stored part on screen. The mode has to be asked as well, because
        // begin_new() leaves loaded_code_ at the part shown before.
        return controller_.mode() != browse::browse_mode::new_entry && !loaded_code_.trimmed().isEmpty() &&
               code.trimmed() == loaded_code_.trimmed();
    };
    // Goes straight to part_stamp_reads(), not through this window's stamp_reads(), which would
    // use up a code set aside in stamp_code_ for a save.
    picture_tab->record.stamp_reads = [this](const QString& code) { return part_stamp_reads(code, company()); };
    picture_tab->record.stamp_held = [this, shown](const QString& code) -> std::optional<db::record_stamp> {
        if (!shown(code))
            return std::nullopt;
        return controller_.stamp();
    };
    picture_tab->record.restamp = [this, shown](const QString& code, const db::record_stamp& written) {
        if (shown(code))
            controller_.restamp(written);
    };
    // Cancelling makes the controller go back to the stored record, which serves here as reading
    // it again.
    picture_tab->record.reread = [this] { controller_.cancel(); };
    SSTab1->addTab(picture_tab, tab_text_4);
    // Connected after the pages are in place: the first page added becomes the current one, and
    // that change should not reach tab_changed() during the building.
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int index) { tab_changed(index); });
}

// --- grids and side buttons ------------------------------------------------------

void stock_part::build_side_grids(QWidget* entry) {
    // Asks for the prompt when a notice is due, so a window without one simply stays silent. The
    // three grids share it.
    auto notice = [this](const QString& t) {
        if (ask_.notice)
            ask_.notice(t);
    };
    // The stores as they were when the editor opened.
    auto stores = std::make_shared<ui::drop_down>();
    stores->captions = store_list_captions;
    // Column 1, the store's name, is what the cell shows; choosing a row also copies column 0, the
    // code, into the grid's stock_code cell through the fills below.
    stores->shown = 1;
    stores->rows = [this] { return stores_; };
    stores->fills = {{0, QStringLiteral("stock_code")}};
    stores->widen_to_fills = true;
    SSDBGrid1 = new ui::item_grid(entry);
    SSDBGrid1->setObjectName(QStringLiteral("SSDBGrid1"));
    // screen_children() and show_record() address these columns by number: the name at 0, the four
    // places at 1 to 4, the code at 5. It is the code that gets saved, so a new column before it
    // means changing both methods.
    SSDBGrid1->set_columns({{QStringLiteral("stock"), place_captions.at(0), 2000, 0, false, stores},
                            {QStringLiteral("vorood"), place_captions.at(1), 900},
                            {QStringLiteral("room"), place_captions.at(2), 900},
                            {QStringLiteral("ghafas"), place_captions.at(3), 900},
                            {QStringLiteral("radif"), place_captions.at(4), 900},
                            {QStringLiteral("stock_code"), QStringLiteral("stock_code"), 900, 0, false, nullptr, true}});
    SSDBGrid1->set_enter_rule(ui::enter_rule::as_tab);
    SSDBGrid1->set_notice(notice);

    // Every part of the company, read again each time the list opens.
    auto parts = std::make_shared<ui::drop_down>();
    // The captions must keep the order of the columns selected in part_rows(): number, name,
    // tabag, band, unit.
    parts->captions = similar_captions + QStringList{QStringLiteral("tabag"), QStringLiteral("band"), QStringLiteral("unit")};
    parts->shown = 1;
    parts->rows = [this] { return part_rows(); };
    parts->fills = {{0, QStringLiteral("NUMBER")}};
    parts->widen_to_fills = true;
    SSDBGrid2 = new ui::item_grid(entry);
    SSDBGrid2->setObjectName(QStringLiteral("SSDBGrid2"));
    // The user picks by name, and the list fills the code in column 0, which is the cell that is
    // saved.
    SSDBGrid2->set_columns({{QStringLiteral("NUMBER"), similar_captions.at(0), 1500, 0, false, nullptr, false, true},
                            {QStringLiteral("NAME"), similar_captions.at(1), 3000, 0, false, parts}});
    SSDBGrid2->set_notice(notice);

    auto indicators = std::make_shared<ui::drop_down>();
    indicators->captions = {shakhes_captions.at(0)};
    indicators->rows = [this] { return indicators_; };
    // Text that isn't in the list is accepted for an indicator; the list just offers suggestions.
    indicators->rule = ui::entry_rule::free_text;
    SSDBGrid_shakhes = new ui::item_grid(entry);
    SSDBGrid_shakhes->setObjectName(QStringLiteral("SSDBGrid_shakhes"));
    SSDBGrid_shakhes->set_columns({{QStringLiteral("shakhes"), shakhes_captions.at(0), 2500, 0, false, indicators},
                                   {QStringLiteral("desc"), shakhes_captions.at(1), 4000}});
    SSDBGrid_shakhes->set_enter_rule(ui::enter_rule::as_tab);
    SSDBGrid_shakhes->set_notice(notice);
}

// The codes are sorted by the dialect's expression for codes, not by the bare column. If the query
// fails, the error goes through run_reported() and the drop-down gets an empty list.
std::vector<QStringList> stock_part::part_rows() const {
    std::vector<QStringList> rows;
    browse::run_reported(ask_, [&] {
        for (const QVariantList& r :
             conn().query(QStringLiteral("SELECT number, name, tabag, band, unit FROM stock_part WHERE company = ? "
                                         "ORDER BY ") + conn().sql().code(QStringLiteral("number")),
                          {company()})
                 .rows()) {
            QStringList row;
            for (const QVariant& v : r)
                row << v.toString().trimmed();
            rows.push_back(row);
        }
    });
    return rows;
}

// Read once when the window opens and kept, as the grids ask for these rows each time a list drops
// down. A store added afterwards appears when the editor is opened again.
void stock_part::read_side_lists() {
    stores_.clear();
    for (const QVariantList& r :
         conn().query(QStringLiteral("SELECT serial, name FROM stock_stock WHERE company = ? ORDER BY serial"), {company()})
             .rows())
        stores_.push_back({r.value(0).toString().trimmed(), r.value(1).toString().trimmed()});
    indicators_ = list_rows(69, false);
}

// Typed into a row of a grid as its drop-down cell would take it.
static bool put_typed(ui::item_grid* grid, int row, const QString& field, const QString& text) {
    // Shared by choose_store() and choose_similar(). A name not in the list returns false before
    // the grid is touched; blank text is accepted and empties the cell along with those it fills.
    // The field must be a column that has a drop-down, since its list is used without a test.
    const int column = grid->column_of(field);
    const ui::drop_down& list = *grid->grid_columns().at(static_cast<std::size_t>(column)).list;
    const QString t = text.trimmed();
    const QStringList* entry = nullptr;
    // Held in a variable because entry points into it; a temporary would be gone before the fills
    // are read. Where two rows show the same name, the first one counts.
    const auto rows = list.rows();
    for (const QStringList& r : rows)
        if (!t.isEmpty() && r.value(list.shown) == t) {
            entry = &r;
            break;
        }
    if (!t.isEmpty() && !entry)
        return false;
    // Adds rows until the wanted one exists: row 2 in an empty grid appends three.
    while (grid->data_row_count() <= row)
        grid->append_row({});
    grid->set_cell(row, column, t);
    // Keeps the hidden code in step with the visible name. For blank text the filled cells are
    // emptied too, or the old code would be saved under no name.
    for (const auto& [from, to] : list.fills)
        grid->set_cell(row, grid->column_of(to), entry ? entry->value(from) : QString());
    return true;
}

bool stock_part::choose_store(int row, const QString& name) {
    return put_typed(SSDBGrid1, row, QStringLiteral("stock"), name);
}

bool stock_part::choose_similar(int row, const QString& name) {
    return put_typed(SSDBGrid2, row, QStringLiteral("NAME"), name);
}

// Joins class, groups and country with single blanks and replaces whatever name was there. Empty
// boxes still leave their blank: with the class alone the result is its text and four blanks.
// screen_record() passes the name through clean_name() before a save.
void stock_part::build_name() {
    const QString blank = QStringLiteral(" ");
    mname->setText(mtabag->currentText().trimmed() + blank + mband->currentText().trimmed() + blank +
                   mband1->currentText().trimmed() + blank + mband2->currentText() + blank +
                   mcountry->currentText().trimmed());
    mname->setFocus();
}

// Composes a code from the four remembered segments and the company's code settings. It just fills
// the box; whether the code is free is checked by check_unique() on saving.
void stock_part::build_code() {
    std::optional<QString> code;
    try {
        code = build_part_code(conn(), read_code_settings(conn(), company()),
                               {mtabag->remembered(), mband->remembered(), mband1->remembered(), mband2->remembered()},
                               company());
    } catch (const db::db_exception&) {
        // Any failure of the count is the same refusal; the box keeps its text.
    }
    // Reached both when the code can't be built and when the database fails, as the exception
    // leaves `code` empty.
    if (!code) {
        if (ask_.short_notice)
            ask_.short_notice(code_not_built_notice);
        return;
    }
    mnumber->setText(*code);
    mnumber->setFocus();
}

// Opens a list window if the user holds the right to it. The right is a row in carbar for this
// company and user whose name_ability equals the button's text exactly, so editing a `_right` text
// without the stored rows locks users out. The first ten characters of menu_ability must be
// "menu_stock", which is ten characters long, so longer names beginning that way count too.
void stock_part::open_list(const QString& right, const QString& form) {
    const auto& s = startup::login_state();
    const bool held = conn()
                          .scalar(QStringLiteral("SELECT count(*) FROM carbar WHERE company = ? AND serial = ? AND "
                                                 "name_ability = ? AND substr(menu_ability, 1, 10) = ?"),
                                  {s.active_company, s.user_serial, right, QStringLiteral("menu_stock")})
                          .toLongLong() > 0;
    if (!held) {
        if (ask_.short_notice)
            ask_.short_notice(no_access_notice);
        return;
    }
    startup::show_form(form);
}




// --- screen and record -------------------------------------------------------------

part_screen stock_part::screen() const {
    // The texts go over as typed, without trimming or conversion, so that the checks judge what
    // the user sees.
    return {mnumber->text(), mname->text(), munit->currentText(), mzarib1->text(), mzarib2->text()};
}

// Turns the boxes into a record, trimmed and converted. The read-only totals and last prices are
// not taken up, as they belong to the store documents and may have moved on since they were shown.
part_record stock_part::screen_record() const {
    part_record r;
    r.number = mnumber->text().trimmed();
    r.name = clean_name(mname->text());
    r.tabag = mtabag->currentText().trimmed();
    r.band = mband->currentText().trimmed();
    r.band1 = mband1->currentText().trimmed();
    r.band2 = mband2->currentText().trimmed();
    r.unit = munit->currentText().trimmed();
    r.unit1 = munit1->currentText().trimmed();
    r.unit2 = munit2->currentText().trimmed();
    r.zarib1 = mzarib1->value();
    r.zarib2 = mzarib2->value();
    r.country = mcountry->currentText().trimmed();
    r.fanni = mfanni->text().trimmed();
    r.number_latin = mnumber_latin->text().trimmed();
    r.name_latin = mname_latin->text().trimmed();
    r.iran_code = clean_name(miran_code->text());
    r.barcode = mbarcode->text().trimmed();
    r.date = mdate->date_text();
    r.standard = mstandard->value();
    // box_whole() reads a whole number from the text, separators included; the factors and the
    // standard price use value() because they may have decimals.
    r.price = box_whole(mprice->text());
    r.arzesh = marzesh->isChecked() ? 1 : 0;
    r.arzesh_number = static_cast<int>(box_whole(marzesh_number->text()));
    r.gardesh = static_cast<int>(box_whole(mgardesh->text()));
    r.min_inv = box_whole(mmin_inv->text());
    r.max_inv = box_whole(mmax_inv->text());
    r.limit_inv = box_whole(mlimit_inv->text());
    r.order_inv = box_whole(morder_inv->text());
    r.attach = mattach->text().trimmed();
    r.active = mactive->isChecked();
    r.khadamat = mkhadamat->isChecked();
    r.active_product = mactive_PRODUCT->isChecked();
    r.active_stock = mACTIVE_STOCK->isChecked();
    r.active_amval = mACTIVE_AMVAL->isChecked();
    r.active_kharid = mACTIVE_KHARID->isChecked();
    r.active_sale = mACTIVE_SALE->isChecked();
    r.active_mavad = mACTIVE_MAVAD->isChecked();
    return r;
}

// Reads the grids by column number. A place takes the store's code from column 5 and leaves out
// the name in column 0; a similar part is saved by its code alone. value() gives an empty string
// for a cell that a short row lacks.
part_children stock_part::screen_children() const {
    part_children c;
    for (const QStringList& r : SSDBGrid1->data_rows())
        c.places.push_back({r.value(5), r.value(1), r.value(2), r.value(3), r.value(4)});
    for (const QStringList& r : SSDBGrid2->data_rows())
        c.similar.push_back(r.value(0));
    for (const QStringList& r : SSDBGrid_shakhes->data_rows())
        c.indicators.push_back({r.value(0), r.value(1)});
    return c;
}

// Fills every box from a record and its children, then marks that record as the loaded one. The
// names of stores and similar parts aren't in the children, so they are looked up here, one call
// per row, and may raise a database error.
void stock_part::show_record(const part_record& r, const part_children& c) {
    mnumber->setText(r.number);
    mname->setText(r.name);
    mtabag->set_value(r.tabag);
    mband->set_value(r.band);
    mband1->set_value(r.band1);
    mband2->set_value(r.band2);
    munit->set_value(r.unit);
    munit1->set_value(r.unit1);
    munit2->set_value(r.unit2);
    mcountry->set_value(r.country);
    mzarib1->set_value(r.zarib1);
    mzarib2->set_value(r.zarib2);
    mfanni->setText(r.fanni);
    mnumber_latin->setText(r.number_latin);
    mname_latin->setText(r.name_latin);
    miran_code->setText(r.iran_code);
    mbarcode->setText(r.barcode);
    // The date box needs its own empty pattern, as an empty string isn't what it shows for "no
    // date".
    mdate->set_date_text(r.date.isEmpty() ? calendar::empty_date : r.date);
    mstandard->set_value(r.standard);
    mprice->set_value(static_cast<double>(r.price));
    marzesh->setChecked(r.arzesh != 0);
    marzesh_number->set_value(r.arzesh_number);
    // Zero shows as an empty box; reading it back through box_whole() is the reverse step.
    mgardesh->setText(r.gardesh ? QString::number(r.gardesh) : QString());
    mmin_inv->set_value(static_cast<double>(r.min_inv));
    mmax_inv->set_value(static_cast<double>(r.max_inv));
    mlimit_inv->set_value(static_cast<double>(r.limit_inv));
    morder_inv->set_value(static_cast<double>(r.order_inv));
    mattach->setText(r.attach);
    mactive->setChecked(r.active);
    mkhadamat->setChecked(r.khadamat);
    mactive_PRODUCT->setChecked(r.active_product);
    mACTIVE_STOCK->setChecked(r.active_stock);
    mACTIVE_AMVAL->setChecked(r.active_amval);
    mACTIVE_KHARID->setChecked(r.active_kharid);
    mACTIVE_SALE->setChecked(r.active_sale);
    mACTIVE_MAVAD->setChecked(r.active_mavad);
    {
        std::vector<QStringList> places, similar, indicators;
        // Lays the row out in the grid's column order, with the code last in column 5, where
        // screen_children() looks for it.
        for (const part_place& p : c.places)
            places.push_back({store_name(conn(), p.stock, company()), place_text(p.vorood), place_text(p.room),
                              place_text(p.ghafas), place_text(p.radif), p.stock});
        for (const QString& s : c.similar)
            similar.push_back({s, part_name(conn(), s, company())});
        for (const part_indicator& i : c.indicators)
            indicators.push_back({i.shakhes, i.description});
        SSDBGrid1->set_rows(places);
        SSDBGrid2->set_rows(similar);
        SSDBGrid_shakhes->set_rows(indicators);
    }
    // The stored identity of what is on screen. The boxes can be edited from here on, while
    // uniqueness, use, writing and deletion go by these two values.
    loaded_code_ = r.number;
    loaded_name_ = r.name;
}

void stock_part::set_fields_enabled(bool on) {
    browse::set_enabled({mtabag, mband, munit, mcountry, mnumber, mname, mnumber_latin, mname_latin, miran_code,
                         mfanni, mbarcode, mstandard, mprice, mattach, mmin_inv, mmax_inv, mlimit_inv, morder_inv,
                         mdate, mactive, mactive_PRODUCT, mACTIVE_STOCK, mACTIVE_AMVAL, mACTIVE_KHARID, mACTIVE_SALE,
                         mACTIVE_MAVAD, build_button},
                        on);
}

// --- the record buttons' side ----------------------------------------------------------

bool stock_part::swap(const QVariant& key) {
    // Looks the part up by its exact code. If it is gone, false is returned and the window still
    // shows what it showed before.
    const db::row_set r = stock_list_part(conn(), {part_condition::equal, key.toString()}, QVariant(), 1, company());
    if (r.record_count() == 0)
        return false;
    // The children are read by the code in the row found, not by the key passed in, which might
    // differ from it in blanks.
    show_loaded(r, children_of(conn(), record_of(r).number, company()));
    return true;
}

// The common last step of swap() and take_loaded(), so both ways of loading leave the window in
// the same state.
void stock_part::show_loaded(const db::row_set& r, const part_children& c) {
    const part_record rec = record_of(r);
    show_record(rec, c);
    // The running totals and the last prices, kept by the store documents.
    const std::pair<QLineEdit*, const char*> kept[] = {{mquantity, "quantity"},   {mf_quantity, "f_quantity"},
                                                       {mmax_kharid, "max_kharid"}, {mlast_kharid, "last_kharid"},
                                                       {mmax_sale, "max_sale"},     {mlast_sale, "last_sale"}};
    for (const auto& [box, column] : kept) {
        // Quantities may have decimals and show up to two; the four prices are shown whole.
        const bool total = box == mquantity || box == mf_quantity;
        box->setText(format_number(r.field(QString::fromLatin1(column)).toDouble(),
                                   total ? QStringLiteral("###,###.##") : QStringLiteral("###,###")));
    }
    // Undoes the locking by empty_file(), which applies while no part is shown.
    set_fields_enabled(true);
}

// Names the reads for the stamp that reveals a change made by someone else. stamp_code_ replaces
// the key for one call and is then dropped. When part 100 is recoded to 200, chk_sanad() sets 100,
// so the check looks at the row as it was read, and write() sets 200, so the new stamp is taken
// from the row as written.
std::vector<db::sent_statement> stock_part::stamp_reads(const QVariant& key) const {
    QString code = key.toString();
    if (stamp_code_) {
        code = *stamp_code_;
        stamp_code_.reset();
    }
    return part_stamp_reads(code, company());
}

// The order is a contract with take_loaded(): the part's row first, then the children in the order
// children_reads() gives them.
std::vector<db::sent_statement> stock_part::loading_reads(const QVariant& key) const {
    // The part and its children, as swap() reads them, in the stamp's trip.
    std::vector<db::sent_statement> reads{
        db::stamp_read(QStringLiteral("stock_part"), QStringLiteral("number = ? AND company = ?"),
                       {key.toString(), company()})};
    for (db::sent_statement& r : children_reads(conn(), key.toString().trimmed(), company()))
        reads.push_back(std::move(r));
    return reads;
}

bool stock_part::take_loaded(const QVariant&, std::span<const db::row_set> rows) {
    // Needs the part and at least three sets for its children. With fewer, or with no row for the
    // part, nothing in the window has changed when false is returned.
    if (rows.size() < 4 || rows.front().record_count() == 0)
        return false;
    // Copied because the row sets arrive as constants, and move_first() changes the position
    // within the set.
    db::row_set part = rows.front();
    part.move_first();
    show_loaded(part, children_from(rows.subspan(1)));
    return true;
}

// The state without any part: boxes blank, identity forgotten and entry locked. With no children
// passed, show_record() has no names to look up.
void stock_part::empty_file() {
    show_record(part_record{}, {});
    // Cleared explicitly, so the ticks don't depend on the defaults of an empty part_record.
    for (QCheckBox* b : {mactive_PRODUCT, mACTIVE_STOCK, mACTIVE_AMVAL, mACTIVE_KHARID, mACTIVE_SALE, mACTIVE_MAVAD})
        b->setChecked(false);
    mdate->set_date_text(calendar::empty_date);
    loaded_code_.clear();
    loaded_name_.clear();
    set_fields_enabled(false);
}

// Prepares the window for a new part. loaded_code_ keeps the part shown before, so code that
// relies on it has to ask whether a new entry is under way.
void stock_part::begin_new() {
    // Code, name, class, groups, units and factors stay as a starting point.
    for (ui::item_grid* t : {SSDBGrid1, SSDBGrid2, SSDBGrid_shakhes})
        t->clear_rows();
    mactive->setChecked(true);
    mkhadamat->setChecked(false);
    marzesh->setChecked(false);
    marzesh_number->setText(QStringLiteral("0"));
    for (QCheckBox* b : {mactive_PRODUCT, mACTIVE_STOCK, mACTIVE_AMVAL, mACTIVE_KHARID, mACTIVE_SALE, mACTIVE_MAVAD})
        b->setChecked(true);
    mcountry->set_value(QString());
    // The casts give the list one element type; number_box pointers and QLineEdit pointers side by
    // side would not compile.
    for (QLineEdit* e : {static_cast<QLineEdit*>(mname_latin), mnumber_latin, miran_code, mstandard_ezo, mstructure,
                         mfanni, mbarcode, static_cast<QLineEdit*>(mstandard), static_cast<QLineEdit*>(mprice),
                         mattach, static_cast<QLineEdit*>(mmin_inv), static_cast<QLineEdit*>(mmax_inv),
                         static_cast<QLineEdit*>(mlimit_inv), static_cast<QLineEdit*>(morder_inv), mquantity,
                         mf_quantity, static_cast<QLineEdit*>(mgardesh)})
        e->clear();
    mdate->set_date_text(calendar::empty_date);
    set_fields_enabled(true);
    mnumber->setFocus();
}

// Comes from the box, so for a new or recoded part it is the code typed, not the one loaded.
QVariant stock_part::shown_key() const { return mnumber->text().trimmed(); }

// Runs before the transaction, in order of cost: the boxes alone, then uniqueness, then the search
// for uses. The first failure ends the save. An empty refusal means that the user has already been
// told, or has said no.
std::optional<browse::refusal> stock_part::chk_sanad(const browse::prompts& ask, bool is_new) {
    const int c = company();
    if (auto r = check_boxes(screen()))
        return browse::refusal{r->notice, r->focus};
    try {
        if (auto r = check_unique(conn(), screen(), is_new, loaded_code_, loaded_name_, c))
            return browse::refusal{r->notice, r->focus};
        // A new part can't be referred to yet, so the search for uses is limited to changes.
        if (!is_new) {
            if (auto used = part_in_use(conn(), loaded_code_, c)) {
                if (ask.notice)
                    ask.notice(*used);
                // Without a way to ask, the answer counts as no. On a yes the loaded code and name
                // go back into the boxes before saving_ is filled below; in the other order the
                // edited code would still be written.
                if (!ask.ask || !ask.ask(used_question_first + QStringLiteral("\r") + used_question_last))
                    return browse::refusal{};
                // A used part keeps its code and name; the rest is saved.
                mnumber->setText(loaded_code_);
                mname->setText(loaded_name_);
            }
        }
    } catch (const db::db_exception& e) {
        if (ask.error)
            ask.error(e.error());
        return browse::refusal{};
    }
    // What the transaction checks and writes, beside the window.
    saving_ = {screen(), screen_record(), screen_children()};
    // The part the save is held against is the one read, whatever code the
    // box holds now.
    if (!is_new)
        stamp_code_ = loaded_code_;
    // From here the save works on the copy in saving_, so later changes to the boxes don't reach
    // the database.
    return std::nullopt;
}

// Repeats the uniqueness check on the transaction's connection, because someone else may have
// stored the same code or name since chk_sanad() looked. It judges the copied texts, not the
// boxes.
std::optional<browse::refusal> stock_part::chk_inside(db::connection& conn, const QVariant&, bool is_new) {
    if (auto r = check_unique(conn, saving_.boxes, is_new, loaded_code_, loaded_name_, company()))
        return browse::refusal{r->notice, r->focus};
    return std::nullopt;
}

// Refuses a deletion when the part is used, and also when the search fails: an unknown answer must
// not let a referenced part go. The particular use is shown first as a notice, then the general
// refusal is returned.
std::optional<QString> stock_part::chk_exist() {
    try {
        if (auto used = part_in_use(conn(), loaded_code_, company())) {
            if (ask_.notice)
                ask_.notice(*used);
            return cannot_delete_notice;
        }
    } catch (const db::db_exception& e) {
        if (ask_.error)
            ask_.error(e.error());
        return cannot_delete_notice;
    }
    return std::nullopt;
}

// Stores the record and its children from saving_. The loaded code goes along so that a changed
// part is found under its old code, even when the new record carries another.
void stock_part::write(db::connection& conn, const QVariant&, bool is_new) {
    write_part(conn, saving_.record, saving_.children, is_new, loaded_code_, company(),
               startup::login_state().login_date);
    saved_code_ = saving_.boxes.number.trimmed();
    // Its stamp is read next, under the code written.
    stamp_code_ = saving_.record.number.trimmed();
}

// Deletes by the loaded code and ignores the key passed in, so a code typed over in the box can't
// direct the deletion to another part.
void stock_part::erase(db::connection& conn, const QVariant&) {
    erase_part(conn, loaded_code_, company());
    saved_code_ = loaded_code_;
}

// A deletion is logged under the code that was loaded, a save under the code that was entered;
// after a recoding the entry thus names the new code.
browse::log_entry stock_part::log(browse::save_action action) const {
    browse::log_entry e;
    e.table = QStringLiteral("stock_carbar_control");
    e.attach = (action == browse::save_action::remove ? delete_log_text + loaded_code_.trimmed()
                                                      : save_log_text + saving_.boxes.number.trimmed());
    return e;
}

// Shows what is now stored. After a deletion the key finds nothing, so the part with the largest
// code is shown instead, or the empty state if none is left. An error in this reading is reported
// and goes no further.
void stock_part::saved(const QVariant& key, bool) {
    try {
        if (!swap(key)) {
            const auto last = opening_part(conn(), QString(), company());
            if (!last || !swap(*last))
                empty_file();
        }
    } catch (const db::db_exception& e) {
        startup::report_error(e);
    }
    m_append->setFocus();
}

// The namespace has to be written out: inside the class the bare name means this method, not the
// text.
QString stock_part::delete_question_text() const { return stock::delete_question_text; }

// Takes the object name carried by a refusal and puts the cursor there. A name that matches no box
// is ignored.
void stock_part::focus(const QString& control) {
    if (auto* w = findChild<QWidget*>(control))
        w->setFocus();
}

}  // namespace stock
