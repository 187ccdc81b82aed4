/*
 * Shows the entries of one day in an editable grid under a month calendar and writes them back as
 * a whole. Choosing a day runs load_day, which fills the grid and keeps the day's date and stamp
 * in loaded_; save then passes that same loaded_ to save_day, so the two must stay in step with
 * the grid. Edits go through check_cell before a change and cell_changed after it, and these two
 * hand the old partner code over in code_before_ and kind_before_. The drop-down lists are read
 * through callbacks, with partner_filter_ deciding how much of the partner list they return.
 */
#include "automation/secretary/day_sheet.h"

#include "platform/ui/activation.h"
#include "automation/calendar/month_calendar.h"
#include "base_data/list_routines.h"
#include "main_window/lookup_lists.h"
#include "main_window/main_tolid.h"
#include "platform/db/connection.h"
#include "platform/db/row_set.h"
#include "platform/text/text_input.h"
#include "platform/ui/browse/record_buttons.h"
#include "platform/ui/data_combo.h"
#include "platform/ui/grid/item_grid.h"
#include "startup/forms/main_form.h"
#include "startup/forms/show_form.h"
#include "startup/login_state.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

namespace automation {

namespace {

QPushButton* tool_button(QWidget* parent, const char* name, const QString& tip, const QIcon& icon) {
    auto* b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(tip);
    b->setIcon(icon);
    return b;
}

}  // namespace

// The sheet keeps a reference to `kind`, so the kind must outlive it; the entries of day_kinds()
// do, being static. A null `conn` is allowed and resolved later by conn().
day_sheet::day_sheet(const day_kind& kind, db::connection* conn, browse::prompts ask, QWidget* parent)
    : QWidget(parent), kind_(kind), conn_(conn), ask_(std::move(ask)) {
    setObjectName(kind.form);
    setWindowTitle(kind.caption);
    setLayoutDirection(Qt::RightToLeft);

    startup::main_form& data = startup::data_form();
    m_update = tool_button(this, "m_update", QStringLiteral("ذخيره"), data.MAIN_IMAGELIST.picture(6));
    mperson = tool_button(this, "mperson", QStringLiteral("اشخاص"), data.MAIN_IMAGELIST.picture(20));
    SSCommand1 = tool_button(this, "SSCommand1", QStringLiteral("ليست موضوع"), data.MAIN_IMAGELIST.picture(21));
    SSCommand1->setVisible(kind.subject_button);

    SSDBGrid2 = new ui::item_grid(this);
    SSDBGrid2->setObjectName(QStringLiteral("SSDBGrid2"));

    // The captions follow the order in which partner_rows returns its texts. The fills carry a
    // chosen row's second and third text, the code and the kind, into the hidden work columns
    // `person` and `no_person`.
    auto partners = std::make_shared<ui::drop_down>();
    partners->captions = {QStringLiteral("name"), QStringLiteral("serial"), QStringLiteral("no_person")};
    partners->rows = [this] { return partner_rows(); };
    partners->fills = {{1, QStringLiteral("person")}, {2, QStringLiteral("no_person")}};
    partners->rule = ui::entry_rule::free_text;
    partners->positioning = ui::list_position::prefix;
    auto projects = std::make_shared<ui::drop_down>();
    projects->captions = {QStringLiteral("projeh_code"), QStringLiteral("projeh_name")};
    projects->rows = [this] { return project_rows(); };
    projects->rule = ui::entry_rule::free_text;
    projects->positioning = ui::list_position::contains;
    auto subjects = std::make_shared<ui::drop_down>();
    subjects->captions = {QStringLiteral("موضوع")};
    // Reads subjects_ when the list is asked for, so it may be set up here although subjects_ is
    // filled further down.
    subjects->rows = [this] {
        std::vector<QStringList> rows;
        for (const QString& s : subjects_)
            rows.push_back({s});
        return rows;
    };
    subjects->rule = ui::entry_rule::free_text;
    subjects->positioning = ui::list_position::prefix;

    // The order must be that of the day_column enum: check_cell, cell_changed, load_day and
    // save_day all address cells by those indexes, not by field name.
    SSDBGrid2->set_columns({{QStringLiteral("person_name"), kind.first_caption, 3500, 150, false, partners},
                            {QStringLiteral("time"), QStringLiteral("ساعت"), 800, 5},
                            {QStringLiteral("result"), QStringLiteral("موضوع"), 2000, 20, false, subjects},
                            {kind.project_field, QStringLiteral("پروژه"), 1000, 5, false, projects},
                            {QStringLiteral("attach"), QStringLiteral("توضيحات"), 4000, 200},
                            {QStringLiteral("person"), QStringLiteral("كد ÷رسنل"), 1000, 10, false, {}, false, true},
                            {QStringLiteral("no_person"), QStringLiteral("no_person"), 0, 0, false, {}, true}});
    SSDBGrid2->set_enter_rule(ui::enter_rule::as_tab);
    SSDBGrid2->set_reports_position(true);
    SSDBGrid2->set_notice(ask_.notice);
    SSDBGrid2->set_cell_check([this](int row, int column, const QString& text) { return check_cell(row, column, text); });
    SSDBGrid2->set_cell_changed([this](int row, int column) { cell_changed(row, column); });
    auto* f9 = new QShortcut(QKeySequence(Qt::Key_F9), SSDBGrid2);
    // This context lets F9 work while a cell's editor, a child of the grid, has the focus, and
    // leaves the key alone elsewhere in the window.
    f9->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f9, &QShortcut::activated, this, [this] { narrow_partners(); });

    calendar = new month_calendar(conn, this);
    calendar->set_day_chosen([this](const QString& date) { load_day(date); });
    // For a kind without this flag the list stays up while the month is stepped, and loaded_ goes
    // on naming the day it shows.
    if (kind.step_empties_list)
        calendar->set_month_stepping([this] { empty_list(); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_update);
    buttons->addWidget(mperson);
    buttons->addWidget(SSCommand1);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(calendar);
    layout->addLayout(buttons);
    layout->addWidget(SSDBGrid2, 1);

    connect(m_update, &QPushButton::clicked, this, [this] { save(); });
    connect(mperson, &QPushButton::clicked, this, [this] { show_partner_card(); });
    connect(SSCommand1, &QPushButton::clicked, this, [this] { show_subject_list(); });

    ui::use_grid_layout_file(*SSDBGrid2, kind.form, 2);
    resize(760, 620);
    const int zoom = startup::login_state().zoom_percent;
    // The size must be set before this, as width() enters twice. With a screen 1920 wide, a sheet
    // of 760 and a zoom of 100, x is (1920 - 760) / 2 - 760 * 100 / 200 = 580 - 380 = 200.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move((screen->geometry().width() - width()) / 2 - width() * zoom / 200, 0);
    // A failed reading is reported and the sheet still opens, with the subjects missing from the
    // drop-down. `this->` is needed because the parameter `conn` hides the method of that name.
    browse::run_reported(ask_, [this] {
        for (const QVariantList& r : base_data::file_list_group(this->conn(), 71, startup::login_state().active_company).rows())
            subjects_ << r.value(0).toString().trimmed();
    });
    ui::on_activation(this, [this] {
        calendar->activated();
        calendar->first_activation();
        apply_rights();
    });
}

// The given connection, or the program's shared one when the sheet was built without.
db::connection& day_sheet::conn() const { return conn_ ? *conn_ : db::shared(); }

void day_sheet::apply_rights() {
    // The right can take the save button away but never gives it back: nothing here enables the
    // button again.
    if (!startup::login_state().right_monshi_updateable)
        m_update->setEnabled(false);
}

// Reads the list anew on each call and then applies partner_filter_ to the name. After a reported
// failure the result is empty.
std::vector<QStringList> day_sheet::partner_rows() {
    std::vector<QStringList> rows;
    browse::run_reported(ask_, [&] {
        rows = main_window::list_texts(main_window::current_list(conn(), QStringLiteral("list_file_person")),
                         {QStringLiteral("name"), QStringLiteral("serial"), QStringLiteral("no_person")});
    });
    if (partner_filter_.isEmpty())
        return rows;
    // The filter matches anywhere in the name and minds the case: "ar" keeps "Mary" and "Karim"
    // but not "Arman". The rows can be moved out because the full list is dropped on return.
    std::vector<QStringList> narrowed;
    for (QStringList& r : rows)
        if (r[0].contains(partner_filter_))
            narrowed.push_back(std::move(r));
    return narrowed;
}

std::vector<QStringList> day_sheet::project_rows() {
    std::vector<QStringList> rows;
    browse::run_reported(ask_, [&] {
        rows = main_window::list_texts(main_window::current_list(conn(), QStringLiteral("list_projeh")),
                         {QStringLiteral("projeh_code"), QStringLiteral("projeh_name")});
    });
    return rows;
}

// Only sets the filter; the narrowed list appears when the drop-down next calls partner_rows.
void day_sheet::narrow_partners() {
    const int row = SSDBGrid2->acting_row();
    QString text = row >= 0 ? SSDBGrid2->cell(row, c_person_name) : QString();
    // While the name is being edited the cell still holds the old text, so the open editor's text
    // goes first. The editor is a combo box or a plain line edit, hence the two casts.
    if (QWidget* editor = SSDBGrid2->cell_editor(); editor && SSDBGrid2->currentColumn() == c_person_name) {
        if (auto* combo = qobject_cast<QComboBox*>(editor))
            text = combo->currentText();
        else if (auto* box = qobject_cast<QLineEdit*>(editor))
            text = box->text();
    }
    // Without a row or a text this is empty, which partner_rows takes as no filter.
    partner_filter_ = text.trimmed();
}

// Returns an empty string to accept the text and a message to refuse it. For the name column it
// refuses nothing, but notes the row's code and kind while they are still the old ones, for
// cell_changed.
QString day_sheet::check_cell(int row, int column, const QString& text) {
    if (column == c_person_name) {
        code_before_ = SSDBGrid2->cell(row, c_person);
        kind_before_ = SSDBGrid2->cell(row, c_no_person);
        return {};
    }
    if (column != c_projeh)
        return {};
    const QString code = text.trimmed();
    // No project may be entered as an empty cell or as 0; neither is looked up.
    if (code.isEmpty() || code == QLatin1String("0"))
        return {};
    // The code must equal a listed one exactly after trimming. The project list is read again for
    // this check, so a project added meanwhile is accepted.
    for (const QStringList& p : project_rows())
        if (p[0] == code)
            return {};
    return text_input::invalid_entry_text;
}

void day_sheet::cell_changed(int row, int column) {
    if (column != c_person_name)
        return;
    // The search ends with the edit: the next partner list is whole again.
    partner_filter_.clear();
    // A typed change of a chosen partner's name keeps the partner; only an
    // emptied name lets it go.
    if (!SSDBGrid2->cell(row, c_person_name).trimmed().isEmpty() && SSDBGrid2->cell(row, c_person).isEmpty() &&
        !code_before_.isEmpty()) {
        // Example: the row has code 105 and its name is retyped, which leaves the code empty; 105
        // and its kind are put back. A partner picked from the list brings a code of its own, so
        // the condition fails and the new code stands.
        SSDBGrid2->set_cell(row, c_person, code_before_);
        SSDBGrid2->set_cell(row, c_no_person, kind_before_);
    }
    // Cleared so that a later change cannot receive the code of this row.
    code_before_.clear();
    kind_before_.clear();
}

void day_sheet::empty_list() {
    SSDBGrid2->clear_rows();
    // With the date gone from loaded_, save refuses with the no-date notice instead of replacing a
    // day by an empty list.
    loaded_ = {};
}

void day_sheet::load_day(const QString& date) {
    browse::run_reported(ask_, [&] {
        // The qualified name is needed, since the member load_day hides the function of the
        // namespace.
        loaded_day day = automation::load_day(conn(), startup::login_state().active_company, kind_.no_sanad, date);
        SSDBGrid2->set_rows(day.rows);
        // Moved last, after the grid has copied the rows. If the reading throws, neither step is
        // reached, and the old list keeps its own date and stamp.
        loaded_ = std::move(day);
    });
}

// Goes from the cheap refusals to the database: open edit, date, cell lengths, then the stamp
// comparison inside save_day. The typed rows stay in the grid on each refusal.
void day_sheet::save() {
    // The text in an open editor must reach its cell first, or data_rows would miss it.
    if (!SSDBGrid2->finish_editing())
        return;
    if (!calendar->has_current_column() || loaded_.date.isEmpty()) {
        ask_.notice(no_date_notice);
        return;
    }
    if (calendar->current_day() == 0) {
        ask_.notice(invalid_date_notice);
        return;
    }
    const std::vector<QStringList> rows = SSDBGrid2->data_rows();
    // Checked before the transaction starts, so that a refusal can name the cell and put the
    // cursor on it.
    if (const auto refused = check_rows(rows)) {
        ask_.notice(refused->notice);
        SSDBGrid2->setCurrentCell(refused->row, refused->column);
        return;
    }
    save_result result = save_result::saved;
    // False means the save threw and the error has been shown; `result` then says nothing and must
    // not be read. On success save_day renews the stamp in loaded_, so the user can save again
    // without reading the day.
    if (!browse::run_reported(
            ask_, [&] { result = save_day(conn(), startup::login_state().active_company, kind_, loaded_, rows); }))
        return;
    if (result == save_result::saved) {
        ask_.short_notice(saved_notice);
        return;
    }
    // Another workstation changed the day since the sheet read it: the list
    // keeps what was typed unless the user reads the day again.
    if (browse::reread_wanted(ask_, result == save_result::gone ? browse::gone_save_notice
                                                                : browse::changed_save_notice))
        load_day(loaded_.date);
}

void day_sheet::show_partner_card() {
    const int row = SSDBGrid2->acting_row();
    // A name typed without a partner behind it has no code, and so no card to show.
    if (row < 0 || SSDBGrid2->cell(row, c_person).trimmed().isEmpty())
        return;
    // The kind cell is empty for a code that matched no partner when the day was loaded; toInt
    // makes that 0.
    main_window::show_partner_card(SSDBGrid2->cell(row, c_person).trimmed(),
                                   SSDBGrid2->cell(row, c_no_person).trimmed().toInt());
}

void day_sheet::show_subject_list() { startup::show_form(QStringLiteral("list_result_monshi")); }

}  // namespace automation
