/*
 * Turns the active grid into a bar chart: the toolbar press copies the grid's captions and the
 * window title into one shared state, the modal box lets the user pick two columns, a row limit
 * and a title, the visible rows become labels and numbers, and a chart window draws them. The box
 * and the tool exchange their values through that shared state and the global dialog answer, so
 * the state must be filled before the box is built. An answer of 0 ends the run without a chart,
 * and two equal columns end it with a notice.
 */
#include "tools/dialogs/chart.h"

#include "platform/db/row_match.h"
#include "platform/ui/escape_close.h"
#include "platform/ui/grid/active_grid.h"
#include "platform/ui/grid/item_grid.h"
#include "startup/forms/dialogs.h"
#include "startup/forms/show_form.h"
#include "startup/login_state.h"
#include "tools/dialogs/notes.h"
#include "tools/dialogs/search_boxes.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QGridLayout>
#include <QHash>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QValueAxis>
#include <QVBoxLayout>

namespace tools {

namespace {

// The model has two columns: the caption, which the closed box shows, and the grid column's
// number, which chosen_number reads back. The table view lets the open list show both, selected as
// whole rows.
QComboBox* column_list(QWidget* owner, const QString& name, const QString& heading) {
    auto* box = new QComboBox(owner);
    box->setObjectName(name);
    auto* model = new QStandardItemModel(0, 2, box);
    model->setHorizontalHeaderLabels({heading, QStringLiteral("number")});
    box->setModel(model);
    auto* view = new QTableView(box);
    view->verticalHeader()->hide();
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    box->setView(view);
    return box;
}

// The number of the chosen entry; an empty choice reads as 0.
int chosen_number(const QComboBox* box) {
    const int i = box->currentIndex();
    return i < 0 ? 0 : box->model()->index(i, 1).data().toInt();
}

int data_rows(const ui::item_grid& grid) { return grid_data_rows(grid); }
QString cell(const ui::item_grid& grid, int row, int column) { return grid_cell(grid, row, column); }

// The value at the start of a cell: its leading number, decimals included.
double leading_value(const QString& text) {
    // Takes an optional sign, digits with grouping commas and a decimal part. "1,250.5 kg" matches
    // as "1,250.5" and gives 1250.5, "12/5" stops at the slash and gives 12, and a text that
    // starts with a letter gives 0.
    static const QRegularExpression number(QStringLiteral("^\\s*[-+]?[0-9,]*\\.?[0-9]+"));
    const QRegularExpressionMatch m = number.match(text);
    return m.hasMatch() ? m.captured(0).remove(QLatin1Char(',')).trimmed().toDouble() : 0.0;
}

// The bar axis keeps one category per distinct text and drops repeats, which
// would leave rows without their bar and shift the values under the wrong
// labels. Each repeat of a label gets a different count of invisible word
// joiners after it, so every row keeps its own category and reads the same.
QStringList distinct_categories(const QStringList& labels) {
    QStringList categories;
    categories.reserve(labels.size());
    QHash<QString, int> repeats;
    for (const QString& label : labels) {
        // A label met for the first time enters the hash with 0, so it stays unchanged. The labels
        // A, B, A, A get 0, 0, 1 and 2 joiners.
        const int n = repeats[label]++;
        categories << label + QString(n, QChar(0x2060));
    }
    return categories;
}

}  // namespace

// One instance for the whole program, made on first use. The box writes its choices here and the
// chart tool reads them after the box closes.
chart_values_t& chart_state() {
    static chart_values_t v;
    return v;
}

namodar::namodar(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("namodar"));
    setWindowTitle(QStringLiteral("انتخاب سطر و ستون نمودار"));
    setLayoutDirection(Qt::RightToLeft);
    // Starts as a cancel, so closing the box by Esc or its close button reads the same as the
    // cancel button; press_ok alone turns it to 1.
    startup::dialog_answer() = 0;
    const QString crlf = QStringLiteral("\r\n");
    label = new QLabel(crlf + QStringLiteral("براي رسم نمودار حتما بايد دو مشخه سطر و ستون مشخص گردد") + crlf +
                           QStringLiteral("در ذيل امكان انتخاب سطر و ستون نمودار وجود دارد") + crlf + crlf +
                           QStringLiteral("امكان تغيير عنوان پيش فرض نمودار وجود دارد") + crlf + crlf +
                           QStringLiteral("اولين 10 رديف گزارش براي رسم نمودار انتخاب ميگردد امكان تغيير") + crlf +
                           QStringLiteral("تعداد آن نيز وجود دارد"),
                       this);
    label->setObjectName(QStringLiteral("label"));
    rows = column_list(this, QStringLiteral("rows"), QStringLiteral("انتخاب سطر"));
    cols = column_list(this, QStringLiteral("cols"), QStringLiteral("انتخاب ستون"));
    mreport_namodar = new QLineEdit(QStringLiteral("10"), this);
    mreport_namodar->setObjectName(QStringLiteral("mreport_namodar"));
    mreport_namodar->setToolTip(QStringLiteral("تعداد ستونها"));
    mtitle_chart = new QLineEdit(chart_state().chart_title, this);
    mtitle_chart->setObjectName(QStringLiteral("mtitle_chart"));
    ok = new QPushButton(QStringLiteral("تاييد"), this);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setToolTip(QStringLiteral("تاييد / قبول"));
    anseraf = new QPushButton(QStringLiteral("انصراف"), this);
    anseraf->setObjectName(QStringLiteral("anseraf"));
    anseraf->setToolTip(QStringLiteral("انصراف / خروج"));
    auto* form = new QGridLayout;
    form->addWidget(new QLabel(QStringLiteral("انتخاب سطر"), this), 0, 0);
    form->addWidget(rows, 0, 1);
    form->addWidget(new QLabel(QStringLiteral("انتخاب ستون"), this), 1, 0);
    form->addWidget(cols, 1, 1);
    form->addWidget(new QLabel(QStringLiteral("تعداد ستونها"), this), 2, 0);
    form->addWidget(mreport_namodar, 2, 1);
    form->addWidget(new QLabel(QStringLiteral("عنوان نمودار"), this), 3, 0);
    form->addWidget(mtitle_chart, 3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(anseraf);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addLayout(form);
    layout->addLayout(buttons);

    // Columns with a blank caption are skipped, so an entry's place in the list can differ from
    // its column. The captions "A", "", "C" give the entries A with number 0 and C with number 2;
    // choosing C is list index 1 but column 2.
    for (int i = 0; i <= 50; ++i) {
        const QString caption = chart_state().chart_values[static_cast<std::size_t>(i)];
        if (caption.trimmed().isEmpty())
            continue;
        // Each box gets items of its own, because a QStandardItem belongs to a single model.
        for (QComboBox* box : {rows, cols})
            static_cast<QStandardItemModel*>(box->model())
                ->appendRow({new QStandardItem(caption), new QStandardItem(QString::number(i))});
    }
    // A combo box selects its first entry by itself when it is filled; -1 takes that back, so the
    // user starts with no choice made.
    rows->setCurrentIndex(-1);
    cols->setCurrentIndex(-1);
    QObject::connect(ok, &QPushButton::clicked, this, [this] { press_ok(); });
    QObject::connect(anseraf, &QPushButton::clicked, this, [this] {
        startup::dialog_answer() = 0;
        close();
    });
    ui::install_escape_close(this);
    // The size must be settled first, because the placing below works from the window's width and
    // height.
    adjustSize();
    place_note_window(this, 4);
}

// Checks the row count before it writes anything, so a refused press leaves the shared state and
// the answer as they were. An empty text, "12.5" and 40000 are refused; 0 and negative numbers
// pass and mean no limit.
bool namodar::press_ok() {
    bool whole = false;
    const int limit = mreport_namodar->text().trimmed().toInt(&whole);
    if (!whole || limit < -32768 || limit > 32767) {
        startup::show_notice(QStringLiteral(" لطفا تعداد را صحيح وارد نماييد "));
        mreport_namodar->setFocus();
        return false;
    }
    chart_values_t& v = chart_state();
    v.chart_row_limit = limit;
    v.chart_title = mtitle_chart->text();
    v.chart_rows = chosen_number(rows);
    v.chart_column = chosen_number(cols);
    v.chart_column_name = cols->currentIndex() < 0 ? QString() : cols->currentText();
    startup::dialog_answer() = 1;
    close();
    return true;
}

// Labels and values grow together, one of each per kept row, so the same index in both belongs to
// the same row; show_chart relies on this pairing.
chart_data chart_of_grid(const ui::item_grid& grid, const chart_values_t& v) {
    chart_data d;
    d.title = v.chart_title;
    d.series = v.chart_column_name;
    // The rows as the grid shows them: a filter's hidden rows are left out.
    const int count = data_rows(grid);
    for (int r = 0; r < count; ++r) {
        if (grid.isRowHidden(r))
            continue;
        // The limit counts kept rows, not grid rows: with a limit of 10 and 3 hidden rows among
        // the first 13, the chart takes the 10 visible ones. The test comes before the append, so
        // the limit is not overrun.
        if (v.chart_row_limit > 0 && d.labels.size() >= v.chart_row_limit)
            break;
        d.labels << cell(grid, r, v.chart_rows).trimmed();
        d.values.push_back(leading_value(cell(grid, r, v.chart_column)));
    }
    return d;
}

// The view takes ownership of the chart, and the chart owns its series and axes, so closing the
// window frees them all. The returned pointer is valid only until then.
QWidget* show_chart(const chart_data& data) {
    auto* set = new QBarSet(data.series);
    for (double value : data.values)
        *set << value;
    auto* series = new QBarSeries;
    series->append(set);
    auto* chart = new QChart;
    chart->addSeries(series);
    chart->setTitle(data.title);
    auto* categories = new QBarCategoryAxis;
    categories->append(distinct_categories(data.labels));
    // An axis has to belong to the chart before a series can be attached to it, hence the order
    // here and for the value axis below.
    chart->addAxis(categories, Qt::AlignBottom);
    series->attachAxis(categories);
    auto* values = new QValueAxis;
    chart->addAxis(values, Qt::AlignLeft);
    series->attachAxis(values);
    auto* view = new QChartView(chart);
    view->setObjectName(QStringLiteral("chart_view"));
    view->setWindowTitle(data.title);
    view->setAttribute(Qt::WA_DeleteOnClose);
    if (QMdiArea* area = startup::mdi_area()) {
        QMdiSubWindow* sub = area->addSubWindow(view);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->setWindowTitle(data.title);
        // Large enough to read the bars and their labels, and whole inside
        // the main window's area.
        const QSize room = area->viewport()->size();
        // An area of 1600 by 900 gives a window of 1200 by 675 placed at 200, 112. An area of 700
        // by 400 first gives the minimum of 800 by 500, which is then cut to 700 by 400.
        const QSize wanted(std::max(800, room.width() * 3 / 4), std::max(500, room.height() * 3 / 4));
        // An area without a size yet cannot bound anything, so the wanted size stands and the
        // position below falls to 0, 0.
        const QSize size = room.isEmpty() ? wanted : wanted.boundedTo(room);
        sub->resize(size);
        sub->move(std::max(0, (room.width() - size.width()) / 2), std::max(0, (room.height() - size.height()) / 2));
        sub->show();
        area->setActiveSubWindow(sub);
    } else {
        view->resize(800, 500);
        view->show();
    }
    return view;
}

void press_chart_tool() {
    ui::item_grid* grid = ui::active_grid();
    if (!grid)
        return;
    // A reference, not a copy: the choices the box makes during show_form are seen through it
    // afterwards.
    chart_values_t& v = chart_state();
    // Clears the captions of the grid charted before, which could have had more columns. The loop
    // stops at 101 columns, the size of the array, and a column without a header item keeps an
    // empty caption.
    v.chart_values.fill(QString());
    for (int c = 0; c < std::min(grid->columnCount(), 101); ++c)
        if (const QTableWidgetItem* h = grid->horizontalHeaderItem(c))
            v.chart_values[static_cast<std::size_t>(c)] = h->text();
    v.chart_title = ui::active_window()->windowTitle();
    startup::show_form(QStringLiteral("namodar"));
    if (startup::dialog_answer() == 0)
        return;
    // Two empty choices both read as 0, so they are caught here as well.
    if (v.chart_rows == v.chart_column) {
        startup::show_msg_box(chart_same_column_notice);
        return;
    }
    chart_data data;
    data.title = v.chart_title;
    data.series = v.chart_column_name;
    // Only the numbered grids of a window are charted; another draws the
    // caption alone.
    const int number = ui::grid_number_of(grid->objectName());
    if (number >= 1 && number <= 6 && data_rows(*grid) > 0) {
        data = chart_of_grid(*grid, v);
        // Moves the grid to its first row and keeps the current column, or takes column 0 when
        // there is none. The row exists because the count was tested above.
        grid->setCurrentCell(0, grid->currentColumn() < 0 ? 0 : grid->currentColumn());
    }
    show_chart(data);
}

}  // namespace tools
