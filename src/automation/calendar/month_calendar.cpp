/*
 * Shows one month in a grid and turns a change of the current cell into a chosen date. set_month()
 * fills the grid from the cells worked out in month_cells, and cell_changed() builds the date and
 * tells the owner. Two flags hold cell_changed() back: filling_ while the rows are replaced, and
 * first_activation_done_ until the window has been activated once. Stepping to another month
 * changes only what is shown; the chosen date stays until a cell is picked.
 */
#include "automation/calendar/month_calendar.h"

#include "platform/db/connection.h"
#include "platform/ui/grid/item_grid.h"
#include "startup/forms/main_form.h"
#include "startup/login_state.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace automation {

using namespace month_calendar_rule;

namespace {

// The first six columns hold weeks, latest first, and the last holds the weekday's name. Only its
// key "day" gives that column the larger width in the constructor.
const QStringList column_names = {QStringLiteral("COL1"), QStringLiteral("col2"), QStringLiteral("col3"),
                                  QStringLiteral("col4"), QStringLiteral("col5"), QStringLiteral("col6"),
                                  QStringLiteral("day")};

}  // namespace

month_calendar::month_calendar(db::connection* conn, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("month_calendar"));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Command1 = new QPushButton(this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command1->setIcon(startup::data_form().MAIN_IMAGELIST.picture(3));
    Command2->setIcon(startup::data_form().MAIN_IMAGELIST.picture(2));
    // Pictures without captions: the tips say what they do.
    Command1->setToolTip(QStringLiteral("ماه قبل"));
    Command2->setToolTip(QStringLiteral("ماه بعد"));
    SSDBGrid1 = new ui::item_grid(this);
    SSDBGrid1->setObjectName(QStringLiteral("SSDBGrid1"));
    std::vector<ui::grid_column> columns;
    for (const QString& name : column_names) {
        ui::grid_column c{name, QString(), name == QLatin1String("day") ? 1100 : 600};
        c.read_only = true;
        columns.push_back(c);
    }
    SSDBGrid1->set_columns(columns);
    SSDBGrid1->set_allow_add(false);
    SSDBGrid1->set_allow_delete(false);
    SSDBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    SSDBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    SSDBGrid1->horizontalHeader()->hide();

    // Previous first, as the item views' page buttons stand: right to left,
    // the previous month at the right and the next at the left, each arrow
    // pointing its way.
    auto* top = new QHBoxLayout;
    top->addWidget(Command1);
    top->addWidget(Label1, 1);
    top->addWidget(Command2);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top);
    layout->addWidget(SSDBGrid1);

    connect(Command1, &QPushButton::clicked, this, [this] { step_month(-1); });
    connect(Command2, &QPushButton::clicked, this, [this] { step_month(1); });
    connect(SSDBGrid1, &ui::item_grid::currentCellChanged, this,
            [this](int row, int column, int, int) { cell_changed(row, column); });

    const startup::login_state_values& s = startup::login_state();
    first_day_year_ = read_first_day_year(conn ? *conn : db::shared());
    chosen_date_ = start_date(s.fiscal_year, s.login_date);
    // The date is cut by position: "1402/07/15" gives month 7 from offset 5 and day 15 from offset
    // 8. Text that is no number reads as 0 and is clamped to month 1, which keeps set_month()
    // within the twelve months.
    shown_month_ = std::clamp(chosen_date_.mid(5, 2).toInt(), 1, 12);
    today_day_ = chosen_date_.mid(8, 2).toInt();
    set_month();
}

// Rebuilds cells, title and grid from shown_month_ alone, so shown_month_ must be set first. The
// title returns to the bare month name, dropping a day number that cell_changed() put before it.
void month_calendar::set_month() {
    cells_ = cells_of(first_day_year_, shown_month_);
    month_title_ = month_name(shown_month_).trimmed();
    Label1->setText(month_title_);
    // Refilling leaves the grid without a current cell: a save then has no
    // day to write, whatever the list still shows.
    filling_ = true;
    std::vector<QStringList> rows;
    for (int r = 1; r <= 7; ++r) {
        QStringList row;
        for (int c = 1; c <= 6; ++c) {
            const int day = day_at(cells_, r, c);
            // A cell without a day gets empty text, not "0", and reads back as 0 through toInt().
            row << (day == 0 ? QString() : QString::number(day));
        }
        row << weekday_name(r);
        rows.push_back(row);
    }
    SSDBGrid1->set_rows(rows);
    SSDBGrid1->setCurrentIndex(QModelIndex());
    filling_ = false;
}

void month_calendar::activated() {
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    const int twips = startup::login_state().zoom_percent == 25 ? 370 : 330;
    SSDBGrid1->verticalHeader()->setDefaultSectionSize(ui::twips_to_pixels(twips));
}

// Runs once. The flag is set last, so the cell change made by setCurrentCell() is ignored by
// cell_changed(): today is marked, but no date is chosen and the owner is not told.
void month_calendar::first_activation() {
    if (first_activation_done_)
        return;
    for (int r = 1; r <= 7 && !first_activation_done_; ++r)
        for (int c = 1; c <= 7; ++c)
            if (SSDBGrid1->cell(r - 1, c - 1).toInt() == today_day_) {
                SSDBGrid1->setCurrentCell(r - 1, c - 1);
                break;
            }
    SSDBGrid1->setFocus();
    first_activation_done_ = true;
}

void month_calendar::show_today() {
    if (!first_activation_done_) {
        // The first activation puts the grid on today quietly; here that
        // cell is chosen as a pick chooses it.
        first_activation();
        // The change was swallowed while the flag was still unset, so the cell is passed on by
        // hand. Without a current cell there is nothing to choose.
        if (has_current_column())
            cell_changed(SSDBGrid1->currentRow(), SSDBGrid1->currentColumn());
        return;
    }
    // The search compares day numbers in the month now shown, which need not be the month the
    // calendar opened on. With today on 31 and a month of 30 days no cell matches, and the grid
    // only takes the focus.
    for (int r = 1; r <= 7; ++r)
        for (int c = 1; c <= 7; ++c)
            if (SSDBGrid1->cell(r - 1, c - 1).toInt() == today_day_) {
                SSDBGrid1->setCurrentCell(r - 1, c - 1);
                SSDBGrid1->setFocus();
                return;
            }
    SSDBGrid1->setFocus();
}

bool month_calendar::has_current_column() const { return SSDBGrid1->currentColumn() >= 0 && SSDBGrid1->currentRow() >= 0; }

// The weekday name column and blank cells also give 0, because their text is no number.
int month_calendar::current_day() const {
    if (!has_current_column())
        return 0;
    return SSDBGrid1->cell(SSDBGrid1->currentRow(), SSDBGrid1->currentColumn()).trimmed().toInt();
}

void month_calendar::choose_cell(int row, int column) { SSDBGrid1->setCurrentCell(row - 1, column - 1); }

void month_calendar::cell_changed(int row, int column) {
    if (filling_ || !first_activation_done_ || row < 0 || column < 0)
        return;
    const QString text = SSDBGrid1->cell(row, column);
    const int day = text.trimmed().toInt();
    // The year comes from the earlier chosen date, the month from the grid. With 1402/01/10 chosen
    // and month 3 shown, cell "7" gives 1402/03/07. A blank cell or a weekday name is passed as
    // "0" and gives 1402/03/0, a date without a day, which the owner is told of as well.
    chosen_date_ = month_calendar_rule::chosen_date(chosen_date_, shown_month_, day > 0 ? text : QStringLiteral("0"));
    Label1->setText(day > 0 ? QString::number(day) + QStringLiteral(" ") + month_title_ : month_title_);
    if (day_chosen_)
        day_chosen_(chosen_date_);
}

// The owner is told before the range check and before the refill, so it can still read the current
// day of the month being left. At month 1 or 12 a step outward changes nothing, and the year never
// turns.
void month_calendar::step_month(int by) {
    if (stepping_)
        stepping_();
    const int to = shown_month_ + by;
    if (to < 1 || to > 12)
        return;
    shown_month_ = to;
    set_month();
}

}  // namespace automation
