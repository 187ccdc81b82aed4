/*
 * Builds the export and import windows that move production documents as XML sets, and the specs
 * that tell one window from another. A spec names the set, the grid columns and a few switches,
 * and the shared base class shows the header rows by it. In both kinds list() fills listing_ and
 * the grid, and write() works from that listing, so a listing has to come first. Reading, checking
 * and storing are left to the transfer functions, while the windows add the questions, the
 * notices, the busy state and the progress bar. The import also ties its writing to the user's
 * update right.
 */
#include "production/settings/transfer_windows.h"

#include "platform/db/connection.h"
#include "platform/report/print_progress.h"
#include "platform/ui/activation.h"
#include "platform/ui/busy.h"
#include "platform/ui/escape_close.h"
#include "platform/ui/key_filter.h"
#include "schema/catalogue.h"
#include "startup/forms/show_form.h"
#include "startup/login_state.h"
#include "tools/dialogs/pickers.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace production {
namespace {

// Read from the login state at each call and never cached, so a change of the active company takes
// effect at the next listing, check or write.
int company() { return startup::login_state().active_company; }

const QString reading_caption = QStringLiteral("در حال خواندن فايل ...");

QPushButton* tool_button(const QString& name, const QString& caption, const QString& tip, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setToolTip(tip);
    return b;
}

// The pairs give the caption first and the field second, the reverse of the order in grid_column.
// Captions are decoded as UTF-8 because they are Persian; field names are plain Latin-1. Each
// column starts 1200 twips wide.
std::vector<ui::grid_column> columns(std::initializer_list<std::pair<const char*, const char*>> list) {
    std::vector<ui::grid_column> out;
    for (const auto& [caption, field] : list)
        out.push_back({QString::fromLatin1(field), QString::fromUtf8(caption), 1200});
    return out;
}

// The fields are column names of the header file. show_rows looks them up by name, so a misspelt
// one gives an empty column and no error.
std::vector<ui::grid_column> card_columns() {
    return columns({{"قرارداد", "gharar"},
                    {"ماشين", "machine"},
                    {"سري ساخت", "lot_number"},
                    {"مركز", "center"},
                    {"پروژه", "projeh"},
                    {"انبار محصول", "stock"},
                    {"كد محصول", "part"},
                    {"تاريخ", "date"},
                    {"ميزان توليد", "quantity"},
                    {"برگه", "tolid"}});
}

std::vector<ui::grid_column> daily_columns() {
    return columns({{"برنامه", "program"},
                    {"كد محصول", "part"},
                    {"مرحله", "doreh"},
                    {"ماشين", "machine"},
                    {"شيفت", "shift"},
                    {"دوره", "tolid"},
                    {"تاريخ", "date"},
                    {"برگه", "serial"}});
}

// The first column depends on both flags. A set with stages starts with `doreh`; an import without
// stages starts with a narrow column with no caption; an export without stages starts directly
// with the part's name. The product export thus has three columns and the product import four.
std::vector<ui::grid_column> formula_columns(bool with_stage, bool import) {
    std::vector<ui::grid_column> out;
    if (with_stage)
        out.push_back({QStringLiteral("doreh"), QStringLiteral("مرحله"), 1200});
    else if (import)
        out.push_back({QStringLiteral("blank"), QString(), 400});
    for (ui::grid_column c : columns({{"نام محصول", "part_name"}, {"كد محصول", "part"}, {"سريال", "serial"}}))
        out.push_back(c);
    out.front().width_twips = with_stage || !import ? 1200 : 400;
    return out;
}

// Only the address of `set` is kept, so it must outlive the windows; the callers pass the
// references that the set functions return. With the prefix given here the range boxes are named
// mserial1 and mserial2.
transfer_window_spec formula_spec(const char* name, const char* caption, const transfer::set_spec& set,
                                  bool with_stage, bool import) {
    transfer_window_spec s{QString::fromLatin1(name), QString::fromUtf8(caption), &set,
                           formula_columns(with_stage, import)};
    s.range_prefix = QStringLiteral("mserial");
    s.range_label = QStringLiteral("از سريال");
    s.part_names = true;
    return s;
}

// A file or folder that would not open shows its notice and leaves the form as it was.
bool run_guarded(const browse::prompts& ask, const std::function<void()>& action) {
    // Only true means that the action ran to its end. A db::xml_rowset_error that gets past
    // run_reported becomes a notice with its own text, and by then the action's locals, such as
    // its busy_spell, have been destroyed.
    try {
        return browse::run_reported(ask, action);
    } catch (const db::xml_rowset_error& e) {
        ui::end_busy();
        ask.notice(e.text());
        return false;
    }
}

}  // namespace

// The members not listed keep their defaults, so the range boxes are named mtolid1 and mtolid2 and
// no part names are looked up.
transfer_window_spec card_export_spec() {
    return {QStringLiteral("tolid_barg_export"), QStringLiteral("انتقال اطلاعات برگه هاي توليد & توليد"),
            &transfer::card_set(), card_columns()};
}
// Takes the same set and columns as the export, so both windows show the same header fields. The
// range members stay unused, as the import window has no range boxes.
transfer_window_spec card_import_spec() {
    return {QStringLiteral("tolid_barg_import"), QStringLiteral("دريافت اطلاعات برگه هاي توليد & توليد"),
            &transfer::card_set(), card_columns()};
}
transfer_window_spec daily_export_spec() {
    return {QStringLiteral("tolid_gelvar_export"), QStringLiteral("انتقال اطلاعات برگه هاي روزانه توليد & توليد"),
            &transfer::daily_set(), daily_columns()};
}
transfer_window_spec daily_import_spec() {
    return {QStringLiteral("tolid_gelvar_import"), QStringLiteral("دريافت اطلاعات برگه هاي روزانه توليد & توليد"),
            &transfer::daily_set(), daily_columns()};
}

transfer_window_spec product_export_spec() {
    // The two flags are with_stage and then import; here and in the functions below they change
    // nothing but the leading grid column.
    return formula_spec("tolid_product_export", "انتقال اطلاعات برگه هاي محصول & توليد", transfer::product_set(),
                        false, false);
}
transfer_window_spec product_import_spec() {
    return formula_spec("tolid_product_import", "دريافت اطلاعات برگه هاي محصول & توليد", transfer::product_set(),
                        false, true);
}
transfer_window_spec semi_finished_export_spec() {
    // With stages the export and the import get the same four columns, since `doreh` takes the
    // first place in both.
    return formula_spec("tolid_product_doreh_export", "انتقال اطلاعات برگه هاي محصولات نيمه ساخته & توليد",
                        transfer::semi_finished_set(), true, false);
}
transfer_window_spec semi_finished_import_spec() {
    return formula_spec("tolid_product_doreh_import", "دريافت اطلاعات برگه هاي محصولات نيمه ساخته & توليد",
                        transfer::semi_finished_set(), true, true);
}
transfer_window_spec quality_export_spec() {
    return formula_spec("tolid_product_kayf_export", "انتقال اطلاعات برگه هاي محصولات كيفي & توليد",
                        transfer::quality_set(), false, false);
}
transfer_window_spec quality_import_spec() {
    return formula_spec("tolid_product_kayf_import", "دريافت اطلاعات برگه هاي محصولات كيفي & توليد",
                        transfer::quality_set(), false, true);
}

transfer_window_spec stock_import_spec() {
    transfer_window_spec s{QStringLiteral("tolid_product_stock_import"),
                           QStringLiteral("دريافت اطلاعات محصولات انبارداري & توليد"), &transfer::stock_product_set(),
                           columns({{"سريال", "serial"},
                                    {"محصول", "product"},
                                    {"كالا", "part"},
                                    {"انبار", "stock"},
                                    {"تعداد", "quantity"}})};
    // Sends write() to write_new_products and names the writing button m_save. part_names stays
    // false, so show_rows makes no name lookup for these rows.
    s.warehouse = true;
    return s;
}

// --- the grid -------------------------------------------------------------------

transfer_window_base::transfer_window_base(transfer_window_spec spec, db::connection* conn, browse::prompts ask,
                                           QWidget* parent)
    : QWidget(parent), spec_(std::move(spec)), conn_(conn), ask_(std::move(ask)) {
    // The spec's name serves twice, as the window's object name and as the key of the grid's
    // layout file, so renaming a window also changes which layout it uses.
    setObjectName(spec_.name);
    setWindowTitle(spec_.caption);
    setLayoutDirection(Qt::RightToLeft);
    // The grid is only created and set up here; the derived constructors put it into their layouts
    // below their own controls.
    SSDBGrid1 = new ui::item_grid(this);
    SSDBGrid1->setObjectName(QStringLiteral("SSDBGrid1"));
    SSDBGrid1->set_columns(spec_.columns);
    SSDBGrid1->set_allow_add(false);
    SSDBGrid1->set_allow_delete(false);
    SSDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui::use_grid_layout_file(*SSDBGrid1, spec_.name, 1);
    // Grid rows count from 0 and the record position from 1, so row 0 of 25 is reported as 1 of
    // 25. A row of -1 means there is no current cell and is passed over.
    connect(SSDBGrid1, &ui::item_grid::currentCellChanged, this, [this](int row, int, int, int) {
        if (row >= 0)
            browse::report_record_position(row + 1, SSDBGrid1->data_row_count());
    });
}

// A window made without a connection uses the shared one, fetched at each call and not at
// construction.
db::connection& transfer_window_base::conn() const { return conn_ ? *conn_ : db::shared(); }

// The cells are first collected in memory and reach the grid in a single set_rows call. As the
// grid is cleared at the start, a cancel at any point leaves it empty and not half filled.
bool transfer_window_base::show_rows(const db::xml_rowset& rows, bool known_parts_only,
                                     const std::function<bool(int done, int total)>& progress) {
    SSDBGrid1->clear_rows();
    ui::use_grid_layout_file(*SSDBGrid1, spec_.name, 1);
    // One name per row, in row order, so names.value(r) belongs to row r. For a set without part
    // names the list stays empty and value() gives an empty string.
    const QStringList names = spec_.part_names ? transfer::part_names(conn(), company(), rows) : QStringList();
    std::vector<int> fields;  // the file's column of each grid column; -1: the part's name or none
    // The column positions are looked up once here and not again for each row.
    for (const ui::grid_column& c : spec_.columns)
        fields.push_back(c.field == QLatin1String("part_name") ? -1 : rows.column_index(c.field));
    const int count = static_cast<int>(rows.rows.size());
    std::vector<QStringList> lines;
    lines.reserve(rows.rows.size());
    for (int r = 0; r < count; ++r) {
        // Progress is told before every thousandth row and once more after the loop: 2500 rows
        // give calls at 0, 1000, 2000 and 2500.
        if (progress && r % 1000 == 0 && !progress(r, count))
            return false;
        const QString name = names.value(r);
        // Skipped rows make the grid shorter than the file, so a grid row number is not an index
        // into rows.rows.
        if (known_parts_only && spec_.part_names && name.isEmpty())
            continue;
        const QVariantList& row = rows.rows[static_cast<std::size_t>(r)];
        QStringList cells;
        cells.reserve(static_cast<qsizetype>(fields.size()));
        // A column the file lacks gives an empty cell, and so does a row with too few values,
        // because value() answers an invalid QVariant past the end.
        for (std::size_t k = 0; k < fields.size(); ++k)
            cells << (spec_.columns[k].field == QLatin1String("part_name") ? name
                      : fields[k] < 0                                       ? QString()
                                                                            : row.value(fields[k]).toString().trimmed());
        lines.push_back(std::move(cells));
    }
    // The bar reaches its end, and a cancel pressed since its last slice is
    // still answered, however quick the listing was.
    if (progress && !progress(count, count))
        return false;
    SSDBGrid1->set_rows(lines);
    // Making the first row current lets the handler connected in the constructor report the record
    // position; an empty grid has no cell to select.
    if (SSDBGrid1->data_row_count() > 0)
        SSDBGrid1->setCurrentCell(0, 0);
    return true;
}

// --- export ---------------------------------------------------------------------

transfer_export_window::transfer_export_window(transfer_window_spec spec, db::connection* conn, browse::prompts ask,
                                               QWidget* parent)
    : transfer_window_base(std::move(spec), conn, std::move(ask), parent) {
    auto* top = new QVBoxLayout(this);
    auto* range = new QHBoxLayout;
    from_box = new QLineEdit(this);
    // The parameters spec and ask have been moved into the base class by now, so the body must use
    // spec_ and ask_.
    from_box->setObjectName(spec_.range_prefix + QLatin1Char('1'));
    to_box = new QLineEdit(this);
    to_box->setObjectName(spec_.range_prefix + QLatin1Char('2'));
    for (QLineEdit* b : {from_box, to_box}) {
        // At most ten characters fit. The texts are passed on as typed; nothing in this class
        // turns them into numbers.
        b->setMaxLength(10);
        ui::install_number_keys(b);
    }
    SSCommand1 = tool_button(QStringLiteral("SSCommand1"), QStringLiteral("تا"), QString(), this);
    m_calc = tool_button(QStringLiteral("m_calc"), QStringLiteral("محاسبه"), QStringLiteral("محاسبه"), this);
    update = tool_button(QStringLiteral("update"), QStringLiteral("ذخيره"), QStringLiteral("ذخيره بصورت XML"), this);
    range->addWidget(new QLabel(spec_.range_label, this));
    range->addWidget(from_box);
    range->addWidget(SSCommand1);
    range->addWidget(to_box);
    range->addWidget(m_calc);
    range->addWidget(update);
    range->addStretch();
    top->addLayout(range);
    top->addWidget(SSDBGrid1);

    // Copies the lower bound into the upper one, a short way to select a single number.
    connect(SSCommand1, &QPushButton::clicked, this, [this] { to_box->setText(from_box->text()); });
    connect(m_calc, &QPushButton::clicked, this, [this] { list(); });
    connect(update, &QPushButton::clicked, this, [this] { write(); });
    ui::install_escape_close(this);
    browse::run_reported(ask_, [this] {
        // Inside this lambda a plain `conn` would mean the constructor's pointer parameter, hence
        // this->conn(). The boxes are filled only after serial_range has returned, and both stay
        // empty when the company has no rows.
        const auto [lower, upper] = transfer::serial_range(this->conn(), *spec_.set, company());
        from_box->setText(lower);
        to_box->setText(upper);
    });
}

void transfer_export_window::list() {
    // If list_export throws, nothing has been assigned yet, so the earlier listing and its grid
    // stay as they were. front() is the header file, which a set names first.
    run_guarded(ask_, [this] {
        ui::busy_spell busy;
        listing_ = transfer::list_export(conn(), schema::global_catalogue(), *spec_.set, company(), from_box->text(),
                                         to_box->text());
        show_rows(listing_.front(), true);
    });
}

bool transfer_export_window::write() {
    // Both tests are needed: before the first listing listing_ is empty, and after one that found
    // no rows it still holds the set's rowsets while the grid has none.
    if (SSDBGrid1->data_row_count() == 0 || listing_.empty()) {
        ask_.short_notice(transfer::texts::nothing_to_write);
        return false;
    }
    if (!ask_.ask(transfer::texts::overwrite_question))
        return false;
    // Kept outside the action so that the closing notice appears after busy_spell has ended, and
    // only when the writing succeeded.
    QString notice;
    const bool done = run_guarded(ask_, [&] {
        ui::busy_spell busy;
        // Writes the rows as they were listed; range boxes changed since then have no effect until
        // the next listing.
        notice = transfer::write_export(*spec_.set, listing_, startup::login_state().export_place_folder);
    });
    if (done)
        ask_.short_notice(notice);
    return done;
}

// --- import ---------------------------------------------------------------------

std::function<std::optional<QString>()>& transfer_import_window::folder_picker() {
    // One function object shared by all import windows and handed out by reference, so an
    // assignment through folder_picker() replaces the picker for every one of them.
    static std::function<std::optional<QString>()> picker = []() -> std::optional<QString> {
        startup::show_form(QStringLiteral("find_dir"));
        // Read as soon as show_form returns, so this relies on the choice being finished by then.
        // An empty folder counts as cancelled.
        const QString folder = tools::picker_state().picker_folder;
        if (folder.isEmpty())
            return std::nullopt;
        return folder;
    };
    return picker;
}

transfer_import_window::transfer_import_window(transfer_window_spec spec, db::connection* conn, browse::prompts ask,
                                               QWidget* parent)
    : transfer_window_base(std::move(spec), conn, std::move(ask), parent) {
    auto* top = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    file_path = new QLineEdit(this);
    file_path->setObjectName(QStringLiteral("file_path"));
    mfind = tool_button(QStringLiteral("mfind"), QStringLiteral("..."), QStringLiteral("انتخاب"), this);
    m_calc = tool_button(QStringLiteral("m_calc"), QStringLiteral("محاسبه"), QStringLiteral("محاسبه"), this);
    // The member `update` points to the writing button under either object name, so the rest of
    // the class need not tell the two apart.
    update = spec_.warehouse ? tool_button(QStringLiteral("m_save"), QStringLiteral("ذخيره"),
                                           QStringLiteral("ذخيره بصورت اطلاعات"), this)
                             : tool_button(QStringLiteral("update"), QStringLiteral("ذخيره"),
                                           QStringLiteral("ذخيره بصورت سند"), this);
    row->addWidget(file_path, 1);
    row->addWidget(mfind);
    row->addWidget(m_calc);
    row->addWidget(update);
    top->addLayout(row);
    // Only sets with a replacement get the box. For the others `repeat` stays null, which write()
    // tests before asking for its state.
    if (spec_.set->replacement) {
        repeat = new QCheckBox(QStringLiteral("مورد تكراري جايگزين گردد"), this);
        repeat->setObjectName(QStringLiteral("repeat"));
        top->addWidget(repeat);
    }
    top->addWidget(SSDBGrid1);

    connect(mfind, &QPushButton::clicked, this, [this] { choose_folder(); });
    connect(m_calc, &QPushButton::clicked, this, [this] { list(); });
    connect(update, &QPushButton::clicked, this, [this] { write(); });
    ui::install_escape_close(this);
    // Must come after `update` is created. It runs again at each activation, so a right that
    // changed while the window was open shows on the button.
    apply_rights();
    ui::on_activation(this, [this] { apply_rights(); });
}

void transfer_import_window::choose_folder() {
    // A cancelled choice leaves the typed path unchanged.
    if (const std::optional<QString> folder = folder_picker()())
        file_path->setText(*folder);
}

void transfer_import_window::list() {
    const QString folder = file_path->text().trimmed();
    if (folder.isEmpty()) {
        ask_.notice(transfer::texts::no_path);
        file_path->setFocus();
        return;
    }
    // read_import expects all files of the set to be there, so this test has to come before it.
    if (const auto missing = transfer::missing_file(*spec_.set, folder)) {
        ask_.notice(*missing);
        file_path->setFocus();
        return;
    }
    // Cleared before reading, unlike in the export: after a failure or a cancel there is nothing
    // left that write() would accept.
    listing_.clear();
    SSDBGrid1->clear_rows();
    run_guarded(ask_, [&] {
        ui::busy_spell busy;
        // Reading and listing a large file take a while: a bar with its
        // cancel button, and the window answers between slices.
        report::print_progress progress(this, reading_caption);
        const report::progress_function step = progress.function();
        // The cancel is caught inside the action, so run_guarded sees a normal end and no notice
        // appears.
        try {
            // Bytes are passed on as whole kilobytes because the bar counts in int, which byte
            // counts above 2 GB would overflow. 5,000,000 bytes become 4882. In show_rows the same
            // bar then counts rows.
            auto files = transfer::read_import(*spec_.set, folder, [&](qint64 done, qint64 total) {
                return step(static_cast<int>(done / 1024), static_cast<int>(total / 1024));
            });
            // listing_ is filled only when the grid is complete, so a cancel during the listing
            // cannot leave rows to write behind an empty grid. The move comes last because
            // show_rows still reads files.front().
            if (show_rows(files.front(), false, step))
                listing_ = std::move(files);
            else
                SSDBGrid1->clear_rows();
        } catch (const db::read_cancelled&) {
            // Cancelled: nothing is listed.
        }
    });
}

bool transfer_import_window::write() {
    // The button is disabled without the right, but write() is public and can be called directly,
    // so the right is tested here too.
    if (!startup::login_state().right_tolid_updateable)
        return false;
    if (spec_.warehouse)
        return write_new_products();
    // The checks come before the question, so the user is not asked to confirm a set that would
    // then be refused.
    if (!checked(transfer::texts::nothing_listed))
        return false;
    if (!ask_.ask(transfer::texts::append_question))
        return false;
    const bool done = run_guarded(ask_, [this] {
        ui::busy_spell busy;
        transfer::write_import(conn(), schema::global_catalogue(), *spec_.set, company(), listing_,
                               repeat && repeat->isChecked());
    });
    if (done)
        ask_.short_notice(transfer::texts::imported);
    return done;
}

// A listing to write, its codes known to the company: else the notice.
bool transfer_import_window::checked(const QString& nothing_listed) {
    if (SSDBGrid1->data_row_count() == 0 || listing_.empty()) {
        ask_.notice(nothing_listed);
        return false;
    }
    // There are three outcomes: the check could not run, which ends in false below; it gave a
    // text, which is shown as the refusal; or it gave nothing and the listing may be written.
    std::optional<QString> refusal;
    if (!browse::run_reported(ask_, [&] { refusal = transfer::check_import(conn(), *spec_.set, company(), listing_); }))
        return false;
    if (refusal)
        ask_.notice(*refusal);
    return !refusal;
}

bool transfer_import_window::write_new_products() {
    if (!checked(transfer::texts::no_stock_rows))
        return false;
    // The second question is asked only after a yes to the first, and a no to either ends here
    // before the database is searched for new products.
    if (!ask_.ask(transfer::texts::stock_new_only_question) || !ask_.ask(transfer::texts::sure_question))
        return false;
    // Row numbers within listing_.front(), so write_stock_products must be given that same rowset.
    std::vector<int> lines;
    if (!browse::run_reported(ask_, [&] { lines = transfer::new_product_lines(conn(), company(), listing_.front()); }))
        return false;
    // Counts rows of the file, not formulas: one new formula with three materials adds 3. The
    // number is shown before anything is written.
    ask_.notice(QString::number(lines.size()) + transfer::texts::stock_count);
    const bool done = run_guarded(ask_, [&] {
        ui::busy_spell busy;
        transfer::write_stock_products(conn(), company(), listing_.front(), lines);
    });
    if (done)
        ask_.short_notice(transfer::texts::stock_imported);
    return done;
}

// Appending documents needs the production update right.
void transfer_import_window::apply_rights() {
    // Listing stays possible without the right; only the writing button is disabled.
    update->setEnabled(startup::login_state().right_tolid_updateable);
}

}  // namespace production
