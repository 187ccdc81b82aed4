/*
 * Lists the mean costs of the products made on selected cards and writes one of the four means to
 * selected warehouse receipts. calculate() fills the grid from the card panel, and
 * update_receipts() later reads its figures back from the grid instead of asking the database
 * again, so a listing has to come first. The receipt panel's filters and the valuation basis are
 * read only at the moment of writing. The order of the four bases ties together the combo box, the
 * grid columns and the means of each product_average.
 */
#include "production/costing/windows/set_rial_window.h"

#include "main_window/lookup_lists.h"
#include "platform/db/connection.h"
#include "platform/text/persian_date.h"
#include "platform/text/text_input.h"
#include "platform/ui/activation.h"
#include "platform/ui/busy.h"
#include "platform/ui/date_box.h"
#include "platform/ui/escape_close.h"
#include "platform/ui/grid/item_grid.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/zoom.h"
#include "production/cards/card_window.h"
#include "platform/db/decimal_text.h"
#include "production/costing/receipt_valuing.h"
#include "production/reporting/report_frame_data.h"
#include "startup/forms/main_form.h"
#include "startup/login_state.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace production {

namespace {

const QString no_product_notice = QStringLiteral(" محصولي مشخص نشده است .... ادامه امكان پذير نيست ");
const QString no_basis_notice = QStringLiteral(" معيار ريالي مشخص نشده است .... ريالي نمودن امكان پذير نيست ");
const QString undo_question = QStringLiteral(
    " توجه داشته باشيد عمل فوق غير قابل بازگشت ميباشد در صورت لزوم حتما قبل از تاييد يك فايل پشتيبان از اطلاعات تهيه "
    "نماييد ..... ادامه ");
const QString sure_question = QStringLiteral(" آيا شما مطمئن هستيد ..... ادامه ");

// The grid's columns from left to right; the means are in basis order from
// the right.
enum column_index { c_doreh_mali, c_doreh, c_mali, c_tamam, c_part_name, c_part };
// Turns a basis number into its grid column: basis 0 is column 3, 1 is 2, 2 is 1 and 3 is 0.
// calculate() fills the cells through this table and update_receipts() reads them through it, so a
// changed column order has to be followed here or the means would change places.
constexpr int basis_column[4] = {c_tamam, c_mali, c_doreh, c_doreh_mali};
const QString amount_pattern = QStringLiteral("###,###.##");

std::vector<QStringList> list_rows(db::connection& conn, const QString& list, const QString& code,
                                   const QString& name) {
    std::vector<QStringList> rows;
    const db::packed_columns& r = main_window::current_list(conn, list);
    // Each row holds the code first and the name second, the order of the pickers' captions. The
    // caller names the two fields because stores and centres use different ones.
    for (const auto& row : r.rows())
        rows.push_back({row.value(r.column_index(code)).toString().trimmed(),
                        row.value(r.column_index(name)).toString().trimmed()});
    return rows;
}

}  // namespace

tolid_set_rial::tolid_set_rial(db::connection* conn, browse::prompts ask, QWidget* parent)
    : QWidget(parent), conn_(conn), ask_(std::move(ask)) {
    setObjectName(QStringLiteral("tolid_set_rial"));
    setWindowTitle(QStringLiteral("ريالي نمودن رسيد انبارها  & توليد"));
    setLayoutDirection(Qt::RightToLeft);
    build();
    ui::install_escape_close(this);
    resize(760, 520);
    ui::place_form(this, startup::login_state().zoom_percent, 0);
    // Needs the widgets and the grid columns of build(). Apart from the grid layout and the
    // starting values, it reads the dates and the picker lists from the database.
    load();
    apply_rights();
    ui::on_activation(this, [this] { apply_rights(); });
}

void tolid_set_rial::build() {
    auto* top = new QVBoxLayout(this);
    const QStringList store_captions = {QStringLiteral("كد"), QStringLiteral("نام")};
    const QStringList center_captions = {QStringLiteral("مركز"), QStringLiteral("نام")};
    // A captioned box of a panel's row, across the date pair's columns.
    auto labelled = [](QGridLayout* grid, int row, const QString& caption, QWidget* box) {
        grid->addWidget(new QLabel(caption, box->parentWidget()), row, 0);
        grid->addWidget(box, row, 1, 1, 3);
    };
    auto picker = [&](const char* name, const QStringList& captions, QGridLayout* grid, int row,
                      const QString& caption, QWidget* parent) {
        auto* p = new card_picker(QString::fromLatin1(name), captions, 1, 0, parent);
        // The prompt is looked up when a notice comes, so a window without one simply stays
        // silent.
        p->notice = [this](const QString& t) {
            if (ask_.notice)
                ask_.notice(t);
        };
        labelled(grid, row, caption, p);
        return p;
    };
    auto date_pair = [&](QGridLayout* grid, int row, const QString& caption, ui::date_box*& from, ui::date_box*& to,
                         QPushButton*& copy, const char* from_name, const char* to_name, const char* copy_name,
                         QWidget* parent) {
        from = new ui::date_box(parent);
        from->setObjectName(QString::fromLatin1(from_name));
        to = new ui::date_box(parent);
        to->setObjectName(QString::fromLatin1(to_name));
        copy = new QPushButton(QStringLiteral("تا"), parent);
        copy->setObjectName(QString::fromLatin1(copy_name));
        copy->setAutoDefault(false);
        grid->addWidget(new QLabel(caption, parent), row, 0);
        grid->addWidget(from, row, 1);
        grid->addWidget(copy, row, 2);
        grid->addWidget(to, row, 3);
        // The parameters refer to the window's own pointer members. The capture copies the
        // pointers themselves, so the slot does not depend on parameters that end with this call.
        // The copy makes the range one day long.
        connect(copy, &QPushButton::clicked, this, [from, to] { to->set_date_text(from->date_text()); });
    };
    auto tool = [&](const char* name, const QString& tip, int picture, QWidget* parent) {
        auto* b = new QPushButton(parent);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(tip);
        b->setIcon(startup::data_form().ok.picture(picture));
        b->setAutoDefault(false);
        return b;
    };

    auto* panels = new QHBoxLayout;
    auto* cards = new QGroupBox(this);
    auto* cards_grid = new QGridLayout(cards);
    date_pair(cards_grid, 0, QStringLiteral("تاريخ توليد"), MDATE1, MDATE2, SSCommand6, "MDATE1", "MDATE2",
              "SSCommand6", cards);
    mnum_part = new QLineEdit(cards);
    mnum_part->setObjectName(QStringLiteral("mnum_part"));
    mnum_part->setMaxLength(1000);
    labelled(cards_grid, 1, QStringLiteral("كد كالا"), mnum_part);
    stock_list_tolid = picker("stock_list_tolid", store_captions, cards_grid, 2, QStringLiteral("انبار توليد"), cards);
    center_list_tolid =
        picker("center_list_tolid", center_captions, cards_grid, 3, QStringLiteral("مركز توليد"), cards);
    m_calc = tool("m_calc", QStringLiteral("محاسبه"), 6, cards);
    cards_grid->addWidget(m_calc, 4, 3);
    panels->addWidget(cards);

    auto* receipts = new QGroupBox(this);
    auto* receipts_grid = new QGridLayout(receipts);
    date_pair(receipts_grid, 0, QStringLiteral("تاريخ رسيد"), MDATE3, MDATE4, SSCommand1, "MDATE3", "MDATE4",
              "SSCommand1", receipts);
    stock_list = picker("stock_list", store_captions, receipts_grid, 1, QStringLiteral("انبار رسيد"), receipts);
    center_list = picker("center_list", center_captions, receipts_grid, 2, QStringLiteral("مركز رسيد"), receipts);
    list_rial = new QComboBox(receipts);
    list_rial->setObjectName(QStringLiteral("list_rial"));
    // The texts go in basis order; update_receipts() turns the chosen text back into its position
    // in the same list.
    list_rial->addItems(valuation_basis_texts());
    // A basis is only picked from the list.
    ui::install_key_filter(list_rial, [](QChar) { return false; });
    labelled(receipts_grid, 3, QStringLiteral("معيار ريالي"), list_rial);
    m_update = tool("m_update", QStringLiteral("ذخيره"), 21, receipts);
    receipts_grid->addWidget(m_update, 4, 3);
    panels->addWidget(receipts);
    top->addLayout(panels);

    SSDBGrid1 = new ui::item_grid(this);
    SSDBGrid1->setObjectName(QStringLiteral("SSDBGrid1"));
    const QStringList& bases = valuation_basis_texts();
    // The positions have to equal column_index: the four means in reverse basis order at 0 to 3,
    // the name at 4 and the code at 5. The headings come from the basis texts, so a column and its
    // entry in the combo box read alike.
    SSDBGrid1->set_columns({{QStringLiteral("tamam_doreh_mali"), bases[3], 2200, 0, false, {}, false, true},
                            {QStringLiteral("tamam_doreh"), bases[2], 2200, 0, false, {}, false, true},
                            {QStringLiteral("tamam_mali"), bases[1], 2200, 0, false, {}, false, true},
                            {QStringLiteral("tamam"), bases[0], 2200, 0, false, {}, false, true},
                            {QStringLiteral("part_name"), QStringLiteral("نام محصول"), 3000, 0, false, {}, false, true},
                            {QStringLiteral("part"), QStringLiteral("كد محصول"), 1500, 0, false, {}, false, true}});
    // Rows come from calculate() alone, so the user cannot add or delete products before the
    // receipts are valued.
    SSDBGrid1->set_allow_add(false);
    SSDBGrid1->set_allow_delete(false);
    SSDBGrid1->set_reports_position(true);
    SSDBGrid1->set_notice([this](const QString& t) {
        if (ask_.notice)
            ask_.notice(t);
    });
    top->addWidget(SSDBGrid1, 1);

    connect(m_calc, &QPushButton::clicked, this, [this] { calculate(); });
    connect(m_update, &QPushButton::clicked, this, [this] { update_receipts(); });
}

void tolid_set_rial::load() {
    // Comes after build(), once the columns the layout applies to exist.
    ui::use_grid_layout_file(*SSDBGrid1, objectName(), 1);
    mnum_part->setText(QStringLiteral("%"));
    list_rial->setCurrentIndex(0);
    // All four dates start empty, so a box has a defined value even when a read below fails or
    // there are no store documents to take a range from.
    for (ui::date_box* d : {MDATE1, MDATE2, MDATE3, MDATE4})
        d->set_date_text(calendar::empty_date);
    browse::run_reported(ask_, [this] {
        const int company = startup::login_state().active_company;
        const auto [from, to] = production_reports::card_dates(conn());
        MDATE1->set_date_text(from);
        MDATE2->set_date_text(to);
        if (const std::optional<costing::date_range> r = store_document_dates(conn(), company)) {
            // With the setting at 1 the boxes get the whole range; with any other value both get
            // the last day. For documents from day 1 to day 30 that is 1 to 30 or 30 to 30.
            const bool from_first = production_reports::date_report_setting(conn(), company) == 1;
            MDATE3->set_date_text(from_first ? r->first : r->last);
            MDATE4->set_date_text(r->last);
        }
        // The pickers keep this function, so it holds only the window and none of load()'s local
        // values.
        auto stores = [this] { return list_rows(conn(), QStringLiteral("list_stock"), QStringLiteral("serial"), QStringLiteral("name")); };
        auto centers = [this] {
            return list_rows(conn(), QStringLiteral("list_center"), QStringLiteral("center_code"),
                             QStringLiteral("center_name"));
        };
        for (card_picker* p : {stock_list_tolid, stock_list}) {
            // The source has to be set before refill(), which fills the picker from it. The
            // production and the receipt picker share a source but keep separate choices.
            p->set_source(stores);
            p->refill();
        }
        for (card_picker* p : {center_list_tolid, center_list}) {
            p->set_source(centers);
            p->refill();
        }
    });
}

void tolid_set_rial::calculate() {
    const card_selection s{{MDATE1->date_text(), MDATE2->date_text()}, mnum_part->text(), stock_list_tolid->code(),
                           center_list_tolid->code()};
    // Declared outside the inner block so that the rows outlive the busy spell, which ends before
    // the grid is filled.
    std::vector<product_average> rows;
    {
        ui::busy_spell busy;
        // After a failed read the grid is left as it was, so the rows of an earlier listing stay
        // and can still be written.
        if (!browse::run_reported(ask_, [&] { rows = product_averages(conn(), startup::login_state().active_company, s); }))
            return;
    }
    // Stops the repainting while the rows are replaced. There is no return before updates are
    // switched on again, and one added in between would leave the grid frozen.
    SSDBGrid1->setUpdatesEnabled(false);
    SSDBGrid1->clear_rows();
    for (const product_average& a : rows) {
        // Made with all six cells at once, because they are filled by index and not from left to
        // right.
        QStringList cells(6);
        for (int b = 0; b < 4; ++b)
            cells[basis_column[b]] = db::formatted_text(a.means[b], amount_pattern);
        // The monthly mean shows its 0; the other three show 0 as empty.
        if (a.means[0].is_zero())
            cells[c_tamam] = QStringLiteral("0");
        cells[c_part_name] = a.name;
        cells[c_part] = a.part;
        SSDBGrid1->append_row(cells);
    }
    SSDBGrid1->setUpdatesEnabled(true);
    // An empty result leaves no row to select; update_receipts() then refuses to run.
    if (SSDBGrid1->data_row_count() > 0)
        SSDBGrid1->setCurrentCell(0, c_part);
}

bool tolid_set_rial::update_receipts() {
    // Checked again apart from the button, whose state is only refreshed when the window is
    // activated.
    if (!startup::login_state().right_tolid_updateable)
        return false;
    if (SSDBGrid1->data_row_count() == 0) {
        if (ask_.notice)
            ask_.notice(no_product_notice);
        SSDBGrid1->setFocus();
        return false;
    }
    if (list_rial->currentText().trimmed().isEmpty()) {
        if (ask_.notice)
            ask_.notice(no_basis_notice);
        list_rial->setFocus();
        return false;
    }
    // Both questions need a yes, and the second is asked only after the first was accepted.
    // Without an ask prompt nothing is written.
    if (!ask_.ask || !ask_.ask(undo_question) || !ask_.ask(sure_question))
        return false;
    // The position of the text in the basis list is used as the valuation_basis value, so that
    // list and the enum have to keep the same order. A text that is not in the list gives -1 and
    // ends the call.
    const int basis = static_cast<int>(valuation_basis_texts().indexOf(list_rial->currentText().trimmed()));
    if (basis < 0)
        return false;
    // The write takes what the grid shows, as the user sees it.
    std::vector<product_average> rows;
    // All four means are read back for each product, whichever basis was chosen; the basis is
    // handed over separately and picks one of them later. The two decimal places match those of
    // amount_pattern.
    for (const QStringList& cells : SSDBGrid1->data_rows()) {
        product_average a;
        a.part = cells[c_part].trimmed();
        a.name = cells[c_part_name];
        for (int b = 0; b < 4; ++b)
            a.means[b] = db::read_decimal(cells[basis_column[b]]).rounded(2);
        rows.push_back(std::move(a));
    }
    // These filters belong to the receipts alone. The means still come from the cards of the last
    // listing, even if the card panel has been changed since.
    const receipt_selection s{{MDATE3->date_text(), MDATE4->date_text()}, stock_list->code(), center_list->code()};
    // Starts after the questions, so the window is not marked busy while it waits for an answer,
    // and lasts until the method returns.
    ui::busy_spell busy;
    // True means the write ended without a reported error; it does not tell how many receipts were
    // valued.
    return browse::run_reported(ask_, [&] {
        value_receipts(conn(), startup::login_state().active_company, s, rows, static_cast<valuation_basis>(basis));
    });
}

// Listing the means stays open to users without the right; only the button that writes is
// switched.
void tolid_set_rial::apply_rights() { m_update->setEnabled(startup::login_state().right_tolid_updateable); }

// Without a connection of its own the window works on the shared one, looked up at each call.
db::connection& tolid_set_rial::conn() const { return conn_ ? *conn_ : db::shared(); }

}  // namespace production
