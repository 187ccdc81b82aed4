/*
 * Shows the activity of one subject on a set of tabs laid out from a summary_def. The user chooses
 * a subject and a period, and calc queries the visible tab only, fills its grid and writes its
 * total labels. The lists grids, totals, bars_ and rows_ run parallel to def_.tabs, so one tab
 * index addresses them all. rows_ keeps each tab's last result, which lets toggle_accounts redraw
 * without the database. load is a separate step after construction that applies the saved layouts
 * and sets the default period.
 */
#include "base_data/activity/activity_summary.h"

#include "main_window/lookup_lists.h"
#include "platform/db/connection.h"
#include "platform/ui/busy.h"
#include "platform/ui/data_combo.h"
#include "platform/ui/date_box.h"
#include "platform/ui/escape_close.h"
#include "platform/ui/grid/item_grid.h"
#include "platform/pictures/pictures.h"
#include "platform/ui/zoom.h"
#include "startup/login_state.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace activity {
namespace {

QString text_of(const char16_t* t) { return QString::fromUtf16(t); }

const QString from_label = QStringLiteral("از تاريخ");
const QString to_button = QStringLiteral("تا");
const QString codes_caption = QStringLiteral("كد حساب");
const QString names_caption = QStringLiteral("نام حساب");

}  // namespace

activity_summary::activity_summary(summary_def def, db::connection* conn, browse::prompts ask, QWidget* parent)
    : QWidget(parent), ask_(std::move(ask)), def_(std::move(def)), conn_(conn) {
    // Read from def_, because `def` has already been moved from.
    setObjectName(def_.form);
    setWindowTitle(def_.caption);
    setLayoutDirection(Qt::RightToLeft);
    rows_.resize(def_.tabs.size());
    build();
    ui::install_escape_close(this);
}

db::connection& activity_summary::conn() const { return conn_ ? *conn_ : db::shared(); }

int activity_summary::company() { return startup::login_state().active_company; }

void activity_summary::report_error(const db::db_error& error) const {
    if (ask_.error)
        ask_.error(error);
}

void activity_summary::load() {
    for (size_t t = 0; t < grids.size(); ++t)
        ui::use_grid_layout_file(*grids[t], def_.form, ui::grid_number_of(grids[t]->objectName()));
    try {
        const auto [from, to] = default_period(conn(), company());
        mdate1->set_date_text(from);
        mdate2->set_date_text(to);
    } catch (const db::db_exception& e) {
        report_error(e.error());
    }
}

void activity_summary::build() {
    auto* top = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    top->addLayout(head);
    const subject_def& subject = def_.subject;
    subject_list = new ui::data_combo(subject.name, subject.captions, 1, this);
    subject_list->set_source([this] {
        std::vector<QStringList> rows;
        // Opened: read again when the list's table stamp has moved.
        const db::packed_columns& list = main_window::current_list(conn(), def_.subject.list);
        rows.reserve(list.rows().size());
        for (const auto& r : list.rows()) {
            QStringList cells;
            // The order of list_columns is a contract: cell 0 has to be the code and cell 1 the
            // name, as choose and chosen_code read them. Trimming lets both compare with trimmed
            // text.
            for (int c : def_.subject.list_columns)
                cells << r.value(c).toString().trimmed();
            rows.push_back(cells);
        }
        return rows;
    });
    subject_list->notice = [this](const QString& t) {
        if (ask_.notice)
            ask_.notice(t);
    };
    // Qt emits activated for the user's choice, not for a change made by code, so choose has to do
    // the same steps itself. chosen_ is set first so that subject_changed sees the new row.
    connect(subject_list, qOverload<int>(&QComboBox::activated), this, [this](int row) {
        const bool other = row != chosen_;
        chosen_ = row;
        if (other)
            subject_changed();
    });
    head->addWidget(subject_list);
    head->addWidget(new QLabel(from_label, this));
    mdate1 = new ui::date_box(this);
    mdate1->setObjectName(QStringLiteral("mdate1"));
    head->addWidget(mdate1);
    SSCommand1 = new QPushButton(to_button, this);
    SSCommand1->setObjectName(QStringLiteral("SSCommand1"));
    head->addWidget(SSCommand1);
    mdate2 = new ui::date_box(this);
    mdate2->setObjectName(QStringLiteral("mdate2"));
    head->addWidget(mdate2);
    m_calc = new QPushButton(this);
    m_calc->setObjectName(QStringLiteral("m_calc"));
    m_calc->setIcon(ui::meaning_icon("calculate"));
    head->addWidget(m_calc);
    connect(SSCommand1, &QPushButton::clicked, this, [this] { mdate2->set_date_text(mdate1->date_text()); });
    connect(m_calc, &QPushButton::clicked, this, [this] { calc(); });

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    top->addWidget(SSTab1);
    totals.resize(def_.tabs.size());
    for (size_t t = 0; t < def_.tabs.size(); ++t) {
        const tab_def& tab = def_.tabs[t];
        auto* page = new QWidget(SSTab1);
        auto* l = new QVBoxLayout(page);
        auto* g = new ui::item_grid(page);
        g->setObjectName(QString::fromLatin1(tab.grid));
        std::vector<ui::grid_column> columns;
        for (const column_def& c : tab.columns)
            columns.push_back({QString::fromLatin1(c.name), text_of(c.caption), 1200, 0, false, nullptr, c.hidden});
        g->set_columns(columns);
        g->set_view_only();
        l->addWidget(g);
        grids.push_back(g);
        auto* sums = new QHBoxLayout;
        for (const char* name : tab.totals) {
            auto* label = new QLabel(tab.totals_blank ? QString() : QStringLiteral("0"), page);
            label->setObjectName(QString::fromLatin1(name));
            sums->addWidget(label);
            totals[t].push_back(label);
        }
        l->addLayout(sums);
        bars_.push_back(sums);
        // The switch button exists only on the tab that def_.accounts names; if the index matches
        // no tab, there is no button to reach toggle_accounts.
        if (static_cast<int>(t) == def_.accounts.tab) {
            SSCommand2 = new QPushButton(codes_caption, page);
            SSCommand2->setObjectName(QStringLiteral("SSCommand2"));
            sums->addWidget(SSCommand2);
            connect(SSCommand2, &QPushButton::clicked, this, [this] { toggle_accounts(); });
        }
        SSTab1->addTab(page, text_of(tab.caption));
    }
    resize(900, 560);
    ui::place_form(this, startup::login_state().zoom_percent, 0);
}

QCheckBox* activity_summary::column_box(int tab, const QString& name, const QString& caption, const QString& field,
                                        int width_twips, bool ticked) {
    auto* box = new QCheckBox(caption, SSTab1->widget(tab));
    box->setObjectName(name);
    bars_[tab]->addWidget(box);
    auto apply = [this, tab, field, width_twips](bool on) {
        ui::item_grid* g = grids[tab];
        // A field the grid lacks gives a negative index, and the box then changes nothing. A width
        // of 0 leaves the column's width as it is.
        const int c = g->column_of(field);
        if (c < 0)
            return;
        g->setColumnHidden(c, !on);
        if (on && width_twips > 0)
            g->setColumnWidth(c, ui::twips_to_pixels(width_twips));
    };
    connect(box, &QCheckBox::toggled, this, apply);
    // A new box is unticked, so setChecked(false) emits no toggled signal, and the direct call to
    // apply is what hides the column. With true, apply runs twice to the same effect.
    box->setChecked(ticked);
    apply(ticked);
    return box;
}

// The row is checked against the present count because a refill can shorten the list after the
// choice; without a valid row the text is empty.
QString activity_summary::chosen_cell(int column) const {
    return chosen_ >= 0 && chosen_ < subject_list->row_count() ? subject_list->cell(chosen_, column) : QString();
}

QString activity_summary::chosen_code() const {
    const QString typed = subject_list->currentText().trimmed();
    if (typed.isEmpty())
        return {};
    if (chosen_ >= 0)
        return chosen_cell(0);
    // The typed text has to equal a name exactly, case included; among equal names the first row
    // wins.
    for (int r = 0; r < subject_list->row_count(); ++r)
        if (subject_list->cell(r, 1) == typed)
            return subject_list->cell(r, 0);
    return {};
}

// Refilling first makes the search use the current list. An unknown code returns false and leaves
// chosen_ alone; subject_changed runs only when the row differs from the one chosen before.
bool activity_summary::choose(const QString& code) {
    subject_list->refill();
    for (int r = 0; r < subject_list->row_count(); ++r)
        if (subject_list->cell(r, 0) == code.trimmed()) {
            subject_list->set_value(subject_list->cell(r, 1));
            const bool other = r != chosen_;
            chosen_ = r;
            if (other)
                subject_changed();
            return true;
        }
    return false;
}

// Appends only, so the caller clears the grid first. The bound names are resolved to result
// indexes once, ahead of the rows, and a column the result lacks gets blank cells.
void activity_summary::fill(int tab, const db::row_set& rows, bool by_mode) {
    ui::item_grid* g = grids[tab];
    const tab_def& def = def_.tabs[tab];
    std::vector<int> source;
    const account_switch_def& acc = def_.accounts;
    for (size_t c = 0; c < def.columns.size(); ++c) {
        QString bound = QString::fromLatin1(def.columns[c].bound);
        // With first_column 3, columns 3 and 4 give k 0 and 1 and take the field of the current
        // mode; columns 2 and 5 give -1 and 2 and keep their own.
        const int k = static_cast<int>(c) - acc.first_column;
        if (by_mode && tab == acc.tab && k >= 0 && k < 2)
            bound = QString::fromLatin1(codes_ ? acc.codes[k].bound : acc.names[k].bound);
        source.push_back(rows.column_index(bound));
    }
    for (const QVariantList& r : rows.rows()) {
        QStringList cells;
        cells.reserve(static_cast<int>(source.size()));
        for (int s : source)
            cells << (s >= 0 ? r.value(s).toString() : QString());
        g->append_row(cells);
    }
}

void activity_summary::tint(int tab) {
    // Lines of even-numbered documents stand out, so consecutive documents
    // show as alternating bands.
    ui::item_grid* g = grids[tab];
    const int last = g->columnCount() - 1;
    const QColor sample(240, 240, 224);
    for (int r = 0; r < g->data_row_count(); ++r) {
        // Only the leading digits count: "124/2" gives 124 and is tinted, "125" is not. A text
        // that starts with no digit gives 0, which is even, so its row is tinted too.
        const QString text = g->cell(r, last).trimmed();
        int digits = 0;
        while (digits < text.size() && text[digits].isDigit())
            ++digits;
        const qint64 number = text.left(digits).toLongLong();
        if (number % 2 == 0)
            for (int c = 0; c <= last; ++c)
                if (QTableWidgetItem* item = g->item(r, c))
                    item->setBackground(sample);
    }
}

void activity_summary::calc() {
    if (subject_list->currentText().trimmed().isEmpty()) {
        if (ask_.notice)
            ask_.notice(def_.subject.no_subject);
        subject_list->setFocus();
        return;
    }
    const int tab = SSTab1->currentIndex();
    if (!calculable(tab)) {
        ui::busy_spell busy;
        return;
    }
    try {
        ui::busy_spell busy;
        // The query runs before the grid is touched, so an error raised by it leaves the earlier
        // rows and totals on screen.
        tab_result r = query(tab, chosen_code());
        ui::item_grid* g = grids[tab];
        g->setUpdatesEnabled(false);
        g->clear_rows();
        // The layout file puts the columns back as saved, over the design.
        if (tab == def_.accounts.tab)
            for (int k = 0; k < 2; ++k) {
                // toggle_accounts may have replaced these two captions, and fill below uses the
                // design's fields, so the design's captions have to return with them. The table
                // takes ownership of the new header item.
                const column_def& c = def_.tabs[tab].columns[def_.accounts.first_column + k];
                g->setHorizontalHeaderItem(def_.accounts.first_column + k, new QTableWidgetItem(text_of(c.caption)));
            }
        ui::use_grid_layout_file(*g, def_.form, ui::grid_number_of(g->objectName()));
        // Kept for toggle_accounts; an unattached result stores an empty set, so the switch cannot
        // bring back the rows of an earlier press.
        rows_[tab] = r.attached ? r.rows : db::row_set();
        if (r.attached) {
            fill(tab, r.rows, false);
            if (def_.tabs[tab].banded)
                tint(tab);
        }
        g->setUpdatesEnabled(true);
        // Past the end of the list value gives an empty text, so the labels of a tab without
        // totals go blank.
        for (size_t i = 0; i < totals[tab].size(); ++i)
            totals[tab][i]->setText(r.totals.value(static_cast<int>(i)));
        calculated(tab, r);
    } catch (const db::db_exception& e) {
        // Without this an error after updates were switched off would leave the grid unpainted; if
        // the query itself failed, the call changes nothing.
        grids[tab]->setUpdatesEnabled(true);
        report_error(e.error());
    }
}

// Redraws from the kept rows, so the tab's result has to carry the code fields and the name fields
// together. Before the first calculation rows_ is empty, and so is the grid.
void activity_summary::toggle_accounts() {
    codes_ = !codes_;
    const account_switch_def& acc = def_.accounts;
    ui::item_grid* g = grids[acc.tab];
    for (int k = 0; k < 2; ++k)
        g->setHorizontalHeaderItem(acc.first_column + k,
                                   new QTableWidgetItem(text_of(codes_ ? acc.codes[k].caption : acc.names[k].caption)));
    // The button names the view the next press brings, not the one now shown.
    SSCommand2->setText(codes_ ? names_caption : codes_caption);
    g->clear_rows();
    fill(acc.tab, rows_[acc.tab], true);
    if (def_.tabs[acc.tab].banded)
        tint(acc.tab);
}

}  // namespace activity
