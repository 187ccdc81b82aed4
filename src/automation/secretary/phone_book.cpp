/*
 * Lists a company's partners beside a column of letters and shows the address, telephones and
 * members of the current one. The list is read by background work: start_list launches it, the
 * finished vectors reach the window through fill_list, and code that needs the result calls
 * wait_for_list first. Grid row i always stands for partners_[i], because the letter filter hides
 * rows instead of removing them; details and the partner card rely on that index. Changing a class
 * or relation filter reads a new list, while choosing a letter works on the one in memory.
 */
#include "automation/secretary/phone_book.h"

#include "base_data/list_routines.h"
#include "main_window/main_tolid.h"
#include "platform/db/connection.h"
#include "platform/db/free_memory.h"
#include "platform/db/row_set.h"
#include "platform/ui/grid/item_grid.h"
#include "platform/ui/report/background_work.h"
#include "startup/forms/main_form.h"
#include "startup/login_state.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <utility>

namespace automation {

namespace {

const QString all_letters = QStringLiteral("همه");

// A column missing from the result gives an empty text. The row must exist, so the caller checks
// the record count first.
QString field(const db::row_set& rows, int row, const char* name) {
    const int c = rows.column_index(QString::fromLatin1(name));
    return c < 0 ? QString() : rows.rows()[row].value(c).toString();
}

}  // namespace

const QStringList& phone_book_letters() {
    // The first entry is the one for all letters; the constructor selects it by its row number 0.
    // Kaf and yeh are written as code points because their Arabic and Persian forms look alike in
    // the source.
    static const QStringList letters = {all_letters,
                                        QStringLiteral("آ"), QStringLiteral("ا"), QStringLiteral("ب"),
                                        QStringLiteral("پ"), QStringLiteral("ت"), QStringLiteral("ث"),
                                        QStringLiteral("ج"), QStringLiteral("چ"), QStringLiteral("ح"),
                                        QStringLiteral("خ"), QStringLiteral("د"), QStringLiteral("ذ"),
                                        QStringLiteral("ر"), QStringLiteral("ز"), QStringLiteral("ژ"),
                                        QStringLiteral("س"), QStringLiteral("ش"), QStringLiteral("ص"),
                                        QStringLiteral("ض"), QStringLiteral("ط"), QStringLiteral("ظ"),
                                        QStringLiteral("ع"), QStringLiteral("غ"), QStringLiteral("ف"),
                                        QStringLiteral("ق"), QStringLiteral("\u0643"), QStringLiteral("گ"),
                                        QStringLiteral("ل"), QStringLiteral("م"), QStringLiteral("ن"),
                                        QStringLiteral("و"), QStringLiteral("ه"), QStringLiteral("\u064A")};
    return letters;
}

// Kaf and yeh each have an Arabic and a Persian code point, and stored names may carry either.
// Letter U+0643 therefore accepts a char_name of U+06A9 too, and U+064A accepts U+06CC.
bool letter_matches(const QString& letter, const QString& char_name) {
    if (letter == all_letters)
        return true;
    if (letter == QStringLiteral("\u0643"))
        return char_name == QStringLiteral("\u0643") || char_name == QStringLiteral("\u06A9");
    if (letter == QStringLiteral("\u064A"))
        return char_name == QStringLiteral("\u064A") || char_name == QStringLiteral("\u06CC");
    // The other letters need an exact match, so a partner with an empty char_name shows up only
    // under the entry for all.
    return char_name == letter;
}

// Takes its connection as a parameter and touches no widget, which lets start_list run it in the
// background. Blank filters add no condition.
std::vector<phone_partner> read_phone_partners(db::connection& conn, int company, bool active_only,
                                               const QString& tabag, const QString& artabat) {
    QString sql = QStringLiteral(
        "SELECT serial, family, name, laghab, no_person, char_name FROM file_person WHERE company = ?");
    // Each condition added below must append its value in the same order as its question mark.
    // With tabag " A " and a blank artabat the values are the company and "A".
    QVariantList params{company};
    if (active_only)
        sql += QStringLiteral(" AND active = 1");
    if (!tabag.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND tabag = ?");
        params << tabag.trimmed();
    }
    if (!artabat.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND artabat = ?");
        params << artabat.trimmed();
    }
    const db::row_set rows = conn.query(sql, params);
    std::vector<phone_partner> partners;
    partners.reserve(rows.record_count());
    for (const QVariantList& r : rows.rows()) {
        phone_partner p;
        p.serial = r.value(0).toString().trimmed();
        // Family, name and laghab, trimmed singly and then as a whole, so a missing first or last
        // part leaves no blank at the ends. A missing middle part leaves two blanks: "A", "" and
        // "C" give "A  C". The sort below goes by this text.
        p.name = (r.value(1).toString().trimmed() + QLatin1Char(' ') + r.value(2).toString().trimmed() +
                  QLatin1Char(' ') + r.value(3).toString().trimmed())
                     .trimmed();
        p.no_person = r.value(4).toInt();
        p.char_name = r.value(5).toString().trimmed();
        partners.push_back(std::move(p));
    }
    // The joined name is sorted here, so that both back ends give one order.
    std::stable_sort(partners.begin(), partners.end(),
                     [](const phone_partner& a, const phone_partner& b) { return a.name < b.name; });
    // Partners with the same joined name keep the order in which the query returned them.
    return partners;
}

// Builds the widgets, fills the two filter boxes and starts the first reading; the signals are
// connected last, so that the presets made here do not set off a filter or another reading.
phone_book::phone_book(db::connection* conn, browse::prompts ask, QWidget* parent)
    : QWidget(parent), conn_(conn), ask_(std::move(ask)) {
    setObjectName(QStringLiteral("monshi_tel"));
    setWindowTitle(QStringLiteral("دفترچه تلفن & منشي"));
    setLayoutDirection(Qt::RightToLeft);

    SSDBGrid1 = new ui::item_grid(this);
    SSDBGrid1->setObjectName(QStringLiteral("SSDBGrid1"));
    // Name, then serial: the order in which start_list builds the cells.
    SSDBGrid1->set_columns({{QStringLiteral("name"), QStringLiteral("نام "), 3500, 0, false, {}, false, true},
                            {QStringLiteral("serial"), QStringLiteral("سريال"), 1000, 0, false, {}, false, true}});
    SSDBGrid1->set_view_only();
    SSDBGrid1->set_reports_position(true);

    SSDBGrid4 = new QListWidget(this);
    SSDBGrid4->setObjectName(QStringLiteral("SSDBGrid4"));
    SSDBGrid4->addItems(phone_book_letters());
    SSDBGrid4->setMaximumWidth(60);

    ssdbgrid2 = new ui::item_grid(this);
    ssdbgrid2->setObjectName(QStringLiteral("ssdbgrid2"));
    ssdbgrid2->set_columns({{QStringLiteral("tel"), QStringLiteral("شماره"), 1500, 0, false, {}, false, true},
                            {QStringLiteral("mahal"), QStringLiteral("محل"), 1500, 0, false, {}, false, true}});
    ssdbgrid2->set_view_only();
    SSDBGrid3 = new ui::item_grid(this);
    SSDBGrid3->setObjectName(QStringLiteral("SSDBGrid3"));
    std::vector<ui::grid_column> members;
    // The order must match the member SELECT in show_partner, which fills the cells by position;
    // the captions below run parallel to it.
    const char* member_fields[] = {"tel", "inner_tel", "samat", "family", "name", "laghab", "sex"};
    const QStringList member_captions = {QStringLiteral("شماره"), QStringLiteral("داخلي"), QStringLiteral("سمت"),
                                         QStringLiteral("نام خانوادگي"), QStringLiteral("نام"),
                                         QStringLiteral("لقب"), QStringLiteral("عنوان")};
    for (int i = 0; i < 7; ++i)
        members.push_back({QString::fromLatin1(member_fields[i]), member_captions[i], 1200, 0, false, {}, false, true});
    SSDBGrid3->set_columns(members);
    SSDBGrid3->set_view_only();

    auto box = [this](const char* name, int length) {
        auto* b = new QLineEdit(this);
        b->setObjectName(QString::fromLatin1(name));
        // Qt also cuts a text set by the program to this length, so a longer stored value is shown
        // shortened. The boxes are read-only and nothing is written back from them.
        b->setMaxLength(length);
        b->setReadOnly(true);
        return b;
    };
    maddress = box("maddress", 1000);
    mcity = box("mcity", 30);
    mpost_code = box("mpost_code", 30);
    minternet = box("minternet", 30);
    me_mail = box("me_mail", 30);
    mattach = box("mattach", 500);
    mtabag = new QComboBox(this);
    mtabag->setObjectName(QStringLiteral("mtabag"));
    // Both filter boxes must be editable: the connections at the end of the constructor use
    // lineEdit(), which is null for a box that is not.
    mtabag->setEditable(true);
    martabat = new QComboBox(this);
    martabat->setObjectName(QStringLiteral("martabat"));
    martabat->setEditable(true);
    m_person = new QPushButton(this);
    m_person->setObjectName(QStringLiteral("m_person"));
    m_person->setToolTip(QStringLiteral("اشخاص"));
    m_person->setIcon(startup::data_form().MAIN_IMAGELIST.picture(20));

    auto* filters = new QFormLayout;
    filters->addRow(QStringLiteral("طبقه بندي"), mtabag);
    filters->addRow(QStringLiteral("ارتباط"), martabat);
    auto* details = new QFormLayout;
    details->addRow(QStringLiteral("آدرس"), maddress);
    details->addRow(QStringLiteral("شهر"), mcity);
    details->addRow(QStringLiteral("كدپستي"), mpost_code);
    details->addRow(QStringLiteral("سايت"), minternet);
    details->addRow(QStringLiteral("E_mail"), me_mail);
    details->addRow(QString(), mattach);
    auto* right = new QVBoxLayout;
    right->addLayout(filters);
    right->addWidget(SSDBGrid1, 1);
    right->addWidget(m_person);
    auto* left = new QVBoxLayout;
    left->addLayout(details);
    left->addWidget(ssdbgrid2, 1);
    left->addWidget(SSDBGrid3, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(SSDBGrid4);
    layout->addLayout(right, 1);
    layout->addLayout(left, 1);

    ui::use_grid_layout_file(*SSDBGrid1, objectName(), 1);
    resize(900, 600);
    const int zoom = startup::login_state().zoom_percent;
    // Uses the width set just above. With a screen 1920 wide, the window at 900 and a zoom of 50,
    // x is 510 - 225 = 285.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move((screen->geometry().width() - width()) / 2 - width() * zoom / 200, 0);

    const int company = startup::login_state().active_company;
    // Both lists are read in one guarded step: if the first fails, the error is shown and the
    // second is not read. The window opens in either case.
    browse::run_reported(ask_, [&] {
        for (const QVariantList& r : base_data::file_list_group(this->conn(), 6, company).rows())
            mtabag->addItem(r.value(0).toString().trimmed());
        for (const QVariantList& r : base_data::file_list_group(this->conn(), 8, company).rows())
            martabat->addItem(r.value(0).toString().trimmed());
    });
    // The filters start blank: the whole list until a class or relation is chosen.
    mtabag->setCurrentIndex(-1);
    // An empty combo box selects the first item added to it, so without this reset the boxes would
    // show a filter that the first list does not apply.
    martabat->setCurrentIndex(-1);
    // Done before the signal is connected; otherwise apply_letter would run and wait for the list,
    // holding up the window.
    SSDBGrid4->setCurrentRow(0);
    // At a real company's size the list takes a second to read: the window
    // shows at once and the list comes in beside it.
    start_list(company, false, {}, {});

    connect(SSDBGrid4, &QListWidget::currentTextChanged, this, [this](const QString&) { apply_letter(); });
    connect(SSDBGrid1, &ui::item_grid::currentCellChanged, this,
            [this](int row, int, int previous, int) {
                // Moving to another column of the same row changes no partner, so the queries are
                // spared.
                if (row != previous)
                    show_partner(row);
            });
    connect(m_person, &QPushButton::clicked, this, [this] { show_partner_card(); });
    for (QComboBox* combo : {mtabag, martabat})
        connect(combo->lineEdit(), &QLineEdit::editingFinished, this, [this] { reread(); });
}

phone_book::~phone_book() {
    // 400,000 partners' texts would hold the window a while as they go.
    db::free_beside(std::move(partners_));
}

// The given connection, or the shared one if the window was built without.
db::connection& phone_book::conn() const { return conn_ ? *conn_ : db::shared(); }

void phone_book::start_list(int company, bool active_only, const QString& tabag, const QString& artabat) {
    // One worker object is made on first use and serves the later readings too; its end handler is
    // set once.
    if (!listing_) {
        listing_ = std::make_unique<ui::background_work>();
        // Withdraws the wait callback from the grid, then rethrows a failure inside run_reported,
        // which shows it to the user as it does an error of a direct query. After a failed reading
        // partners_ and the rows keep their former content.
        listing_->on_end = [this](bool, std::exception_ptr failure) {
            SSDBGrid1->set_rows_to_come({});
            if (failure)
                browse::run_reported(ask_, [&] { std::rethrow_exception(failure); });
        };
    }
    // Set before the work starts: until the end handler withdraws it, a grid that needs its rows
    // can wait for them through this callback.
    SSDBGrid1->set_rows_to_come([this] { wait_for_list(); });
    // The filters are captured by value because the work outlives this call. It queries through
    // `own`, the connection handed to it, not through the window's.
    listing_->start(conn(), [this, company, active_only, tabag, artabat](db::connection& own,
                                                                         const ui::background_work::step_sink& give) {
        // Sorted and made into cells here: the window only takes them in.
        auto partners = std::make_shared<std::vector<phone_partner>>(
            read_phone_partners(own, company, active_only, tabag, artabat));
        // Held by shared pointers so that the closure given to the window can be copied without
        // copying the lists.
        auto cells = std::make_shared<std::vector<QStringList>>();
        cells->reserve(partners->size());
        for (const phone_partner& p : *partners)
            cells->push_back({p.name, p.serial});
        // The members and widgets are changed by this closure alone, never by the reading itself.
        // Partners and cells were built in the same order, which is what ties grid row i to
        // partners_[i].
        give([this, partners, cells] { fill_list(std::move(*partners), std::move(*cells)); });
    });
}

// Returns at once when no reading was ever started. Whoever uses partners_ from outside the
// loading steps calls this first, or could meet the list of an earlier filter.
void phone_book::wait_for_list() const {
    if (listing_)
        listing_->wait_done();
}

void phone_book::fill_list(std::vector<phone_partner> rows, std::vector<QStringList> cells) {
    // The new list goes in before the grid gets its rows, so that a current-cell signal raised by
    // set_rows already finds it in show_partner. The old one is released aside, as in the
    // destructor.
    db::free_beside(std::exchange(partners_, std::move(rows)));
    SSDBGrid1->set_rows(std::move(cells));
    // A new list is shown whole: the letter filter belonged to the old one.
    SSDBGrid1->set_hidden_rows(std::vector<bool>(partners_.size(), false));
    // Needed for an empty list, where no partner follows to replace the old details.
    clear_details();
    if (!partners_.empty())
        show_partner(0);
}

// Selects the letter in the list widget, whose signal then runs apply_letter. A text that is not
// among the letters is ignored.
void phone_book::choose_letter(const QString& letter) {
    const int row = phone_book_letters().indexOf(letter);
    if (row >= 0)
        SSDBGrid4->setCurrentRow(row);
}

// Makes one hide flag for each partner and moves to the first one left visible.
void phone_book::apply_letter() {
    wait_for_list();
    // With no letter selected all partners are shown.
    const QString letter = SSDBGrid4->currentItem() ? SSDBGrid4->currentItem()->text() : all_letters;
    std::vector<bool> hide(partners_.size());
    int first = -1;
    for (std::size_t i = 0; i < partners_.size(); ++i) {
        // Example: for partners with the letters ب, پ, ب and the choice پ the flags become true,
        // false, true, and `first` is 1.
        hide[i] = !letter_matches(letter, partners_[i].char_name);
        if (!hide[i] && first < 0)
            first = static_cast<int>(i);
    }
    SSDBGrid1->set_hidden_rows(hide);
    clear_details();
    // Moving the current cell loads that partner through the currentCellChanged connection. With
    // no match `first` is still -1 and the details stay empty.
    if (first >= 0)
        SSDBGrid1->setCurrentCell(first, 0);
}

void phone_book::reread() {
    // Takes the texts of the boxes as they stand, typed or chosen, and asks for active partners.
    // Blank boxes do not narrow the list.
    start_list(startup::login_state().active_company, true, mtabag->currentText(), martabat->currentText());
    // Unlike the constructor, this waits, so the new list is in place when the method returns.
    wait_for_list();
}

// Returns copies in list order, leaving out the rows hidden by the letter filter.
std::vector<phone_partner> phone_book::shown_partners() const {
    wait_for_list();
    std::vector<phone_partner> shown;
    for (std::size_t i = 0; i < partners_.size(); ++i)
        if (!SSDBGrid1->isRowHidden(static_cast<int>(i)))
            shown.push_back(partners_[i]);
    return shown;
}

void phone_book::clear_details() {
    for (QLineEdit* b : {maddress, mcity, mpost_code, minternet, me_mail, mattach})
        b->clear();
    ssdbgrid2->clear_rows();
    SSDBGrid3->clear_rows();
}

// Reads the details anew on each call, so changes stored since the list was loaded are seen.
// Everything is cleared first: if one of the three queries fails, the parts after it stay empty
// instead of showing the previous partner.
void phone_book::show_partner(int row) {
    clear_details();
    // The row is -1 when the grid has no current cell, and the list may be empty.
    if (row < 0 || row >= static_cast<int>(partners_.size()))
        return;
    const QString serial = partners_[row].serial;
    const int company = startup::login_state().active_company;
    browse::run_reported(ask_, [&] {
        const db::row_set person = conn().query(
            QStringLiteral("SELECT city, address, post_code, internet, e_mail, attach FROM file_person "
                           "WHERE serial = ? AND company = ?"),
            {serial, company});
        // A partner deleted since the list was read shows empty details.
        if (person.record_count() > 0) {
            mcity->setText(field(person, 0, "city"));
            maddress->setText(field(person, 0, "address").trimmed());
            mpost_code->setText(field(person, 0, "post_code").trimmed());
            minternet->setText(field(person, 0, "internet").trimmed());
            me_mail->setText(field(person, 0, "e_mail").trimmed());
            mattach->setText(field(person, 0, "attach").trimmed());
        }
        // The telephones come in the order of radif; their cells are tel and mahal, matching the
        // two grid columns.
        std::vector<QStringList> phones;
        for (const QVariantList& r :
             conn().query(QStringLiteral("SELECT tel, mahal FROM file_person_tel WHERE serial = ? AND company = ? "
                                         "ORDER BY radif"),
                          {serial, company})
                 .rows())
            phones.push_back({r.value(0).toString().trimmed(), r.value(1).toString().trimmed()});
        ssdbgrid2->set_rows(phones);
        std::vector<QStringList> members;
        for (const QVariantList& r :
             conn().query(QStringLiteral("SELECT tel, inner_tel, samat, family, name, laghab, sex "
                                         "FROM file_person_member WHERE serial = ? AND company = ? ORDER BY radif"),
                          {serial, company})
                 .rows()) {
            // Only the telephone is trimmed; the other six cells show the text as stored.
            QStringList cells{r.value(0).toString().trimmed()};
            for (int c = 1; c < 7; ++c)
                cells << r.value(c).toString();
            members.push_back(cells);
        }
        SSDBGrid3->set_rows(members);
    });
}

void phone_book::show_partner_card() {
    // The row number and partners_ must belong to the same list, so a running reading is finished
    // before the row is taken.
    wait_for_list();
    const int row = SSDBGrid1->currentRow();
    // Without a current partner the button does nothing.
    if (partners_.empty() || row < 0 || row >= static_cast<int>(partners_.size()))
        return;
    main_window::show_partner_card(partners_[row].serial, partners_[row].no_person);
}

}  // namespace automation
