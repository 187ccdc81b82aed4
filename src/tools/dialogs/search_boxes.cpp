/*
 * Runs the filter and search tools over the active grid. run_tool opens a search_box by its form
 * name, the box leaves its answer in the shared search_values, search_match turns that into a
 * db::row_match, and filter_grid or find_in_grid applies it. The box is filled from the same
 * values, so it opens with the last confirmed text and at its last place. Both tools use the one
 * set, so a text confirmed in one appears in the other.
 */
#include "tools/dialogs/search_boxes.h"

#include "platform/ui/escape_close.h"
#include "platform/ui/grid/active_grid.h"
#include "platform/ui/grid/item_grid.h"
#include "startup/forms/dialogs.h"
#include "startup/forms/show_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <QVBoxLayout>

namespace tools {

namespace {

// The place is kept in twips while Qt works in pixels: store_place saves x = 100 as 1500, and the
// constructor divides it back to 100.
constexpr int twips_per_pixel = 15;

int data_rows(const ui::item_grid& grid) { return grid_data_rows(grid); }
QString cell_text(const ui::item_grid& grid, int row, int column) { return grid_cell(grid, row, column); }

// The whole cell has to parse once outer blanks and commas are gone: "1,250" passes, "12 kg" and
// an empty cell do not.
bool reads_as_number(const QString& text) {
    bool ok = false;
    QString(text).trimmed().remove(QLatin1Char(',')).toDouble(&ok);
    return ok;
}

}  // namespace

int grid_data_rows(const ui::item_grid& grid) { return grid.data_row_count(); }

QString grid_cell(const ui::item_grid& grid, int row, int column) { return grid.cell(row, column); }

search_values& search_state() {
    static search_values v;
    return v;
}

// Builds either box. With find false, SSCheck1, SSCheck2 and Label1 stay null, so shared code must
// test find_ or the pointer before using them.
search_box::search_box(bool find, QWidget* parent) : QDialog(parent), find_(find) {
    setObjectName(find ? QStringLiteral("find_string") : QStringLiteral("filter_string"));
    setWindowTitle(find ? QStringLiteral("جستجوي عبارت") : QStringLiteral("فيلتر نمودن گزارش"));
    setLayoutDirection(Qt::RightToLeft);
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setMaxLength(100);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Text1);
    if (find) {
        auto* picture1 = new QGroupBox(this);
        picture1->setObjectName(QStringLiteral("picture1"));
        auto* p = new QHBoxLayout(picture1);
        SSCheck1 = new QCheckBox(QStringLiteral("از محل جاري"), picture1);
        SSCheck1->setObjectName(QStringLiteral("SSCheck1"));
        SSCheck2 = new QCheckBox(QStringLiteral("از ابتدا"), picture1);
        SSCheck2->setObjectName(QStringLiteral("SSCheck2"));
        p->addWidget(SSCheck1);
        p->addWidget(SSCheck2);
        layout->addWidget(picture1);
        // clicked comes from a user's click and not from setChecked, so the two boxes can set each
        // other without a loop. Clicking the ticked one moves the tick to the other.
        QObject::connect(SSCheck1, &QCheckBox::clicked, this, [this](bool on) { SSCheck2->setChecked(!on); });
        QObject::connect(SSCheck2, &QCheckBox::clicked, this, [this](bool on) { SSCheck1->setChecked(!on); });
    }
    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("SSFrame1"));
    auto* f = new QHBoxLayout(frame);
    AND1 = new QCheckBox(QStringLiteral("AND"), frame);
    AND1->setObjectName(QStringLiteral("AND1"));
    OR1 = new QCheckBox(QStringLiteral("OR"), frame);
    OR1->setObjectName(QStringLiteral("OR1"));
    TARKIB = new QCheckBox(QStringLiteral("ترکيبي"), frame);
    TARKIB->setObjectName(QStringLiteral("TARKIB"));
    f->addWidget(TARKIB);
    f->addWidget(AND1);
    f->addWidget(OR1);
    layout->addWidget(frame);
    if (find) {
        Label1 = new QLabel(QStringLiteral("جستجو در اين حالت ممکن است وقتگير باشد"), this);
        Label1->setObjectName(QStringLiteral("Label1"));
        layout->addWidget(Label1);
    }
    auto* buttons = new QHBoxLayout;
    ok = new QPushButton(QStringLiteral("تاييد"), this);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    anseraf = new QPushButton(QStringLiteral("انصراف"), this);
    anseraf->setObjectName(QStringLiteral("anseraf"));
    buttons->addWidget(ok);
    buttons->addWidget(anseraf);
    layout->addLayout(buttons);

    QObject::connect(AND1, &QCheckBox::clicked, this, [this](bool on) { OR1->setChecked(!on); });
    QObject::connect(OR1, &QCheckBox::clicked, this, [this](bool on) { AND1->setChecked(!on); });
    QObject::connect(TARKIB, &QCheckBox::clicked, this, [this](bool on) { combine_changed(on); });
    QObject::connect(ok, &QPushButton::clicked, this, [this] { press_ok(); });
    QObject::connect(anseraf, &QPushButton::clicked, this, [this] { press_cancel(); });
    ui::install_escape_close(this);

    // The opening fills the box from the shared values.
    const search_values& v = search_state();
    // Setting TARKIB here does not run combine_changed, which is tied to clicked, so AND1, OR1 and
    // Label1 are set one by one.
    TARKIB->setChecked(v.search_combine != 0);
    AND1->setEnabled(v.search_combine != 0);
    OR1->setEnabled(v.search_combine != 0);
    AND1->setChecked(v.search_and != 0);
    OR1->setChecked(v.search_and == 0);
    move(static_cast<int>(v.search_left) / twips_per_pixel, static_cast<int>(v.search_top) / twips_per_pixel);
    Text1->setText(v.search_text);
    if (find) {
        SSCheck1->setChecked(v.search_scope == 1);
        // Scope 0, the value before the first search, ticks SSCheck2 just as 2 does.
        SSCheck2->setChecked(v.search_scope != 1);
        Label1->setVisible(v.search_combine != 0);
    }
}

void search_box::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Text1->setFocus();
}

// Ticking TARKIB starts from AND. Unticking clears both choices, and press_ok then stores
// search_and as 1 because OR1 is not ticked.
void search_box::combine_changed(bool on) {
    AND1->setEnabled(on);
    OR1->setEnabled(on);
    AND1->setChecked(on);
    OR1->setChecked(false);
    if (Label1)
        Label1->setVisible(on);
}

void search_box::store_place() {
    search_values& v = search_state();
    v.search_left = static_cast<float>(x() * twips_per_pixel);
    v.search_top = static_cast<float>(y() * twips_per_pixel);
}

void search_box::press_ok() {
    search_values& v = search_state();
    v.search_confirmed = 1;
    v.search_text = Text1->text();
    // The filter box has no SSCheck1 and leaves the scope of the last search as it was.
    if (find_)
        v.search_scope = SSCheck1->isChecked() ? 1 : 2;
    store_place();
    v.search_combine = TARKIB->isChecked() ? 1 : 0;
    v.search_and = OR1->isChecked() ? 0 : 1;
    close();
}

// Keeps the earlier text and options and stores only the place; the 0 ends the loop in run_tool.
void search_box::press_cancel() {
    search_state().search_confirmed = 0;
    store_place();
    close();
}

QString rewrite_search_text(const QString& text) {
    QString t = text.trimmed() + QLatin1Char(' ');
    // One pass turns four blanks into two, so it repeats until no pair is left. A blank text ends
    // as a single blank.
    while (t.contains(QStringLiteral("  ")))
        t.replace(QStringLiteral("  "), QStringLiteral(" "));
    return t;
}

// The order of the cases matters: a blank text gives a default row_match, and a numeric column
// takes the number and ignores the combined option. Trimming drops the blank that
// rewrite_search_text puts at the end.
db::row_match search_match(const search_values& v, bool numeric_column) {
    db::row_match m;
    const QString text = v.search_text.trimmed();
    if (text.isEmpty())
        return m;
    if (numeric_column) {
        m.numeric = true;
        m.number = db::leading_number(text);
        return m;
    }
    if (v.search_combine == 0) {
        m.words = {text};
        return m;
    }
    const QStringList words = rewrite_search_text(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // "ab cd ef gh" gives ab, cd and ef; gh is dropped.
    m.words = words.mid(0, 3);
    m.all_words = v.search_and != 0;
    return m;
}

void filter_grid(ui::item_grid& grid, int column, const db::row_match& match) {
    const int rows = data_rows(grid);
    // The mask starts all false, so an empty criterion hides nothing. Earlier hiding is not
    // consulted: a second filter tests all data rows, not just those still visible.
    std::vector<bool> hide(static_cast<std::size_t>(rows), false);
    if (!match.empty())
        for (int r = 0; r < rows; ++r)
            hide[static_cast<std::size_t>(r)] = !match.matches(cell_text(grid, r, column));
    grid.set_hidden_rows(hide);
}

int find_in_grid(ui::item_grid& grid, int column, const db::row_match& match, bool from_start) {
    const int rows = data_rows(grid);
    if (rows == 0)
        return -1;
    // With 10 rows and current row 4 the search begins at 5; from row 9 the start of 10 is pulled
    // back to 9. It does not wrap to the top.
    int start = from_start ? 0 : grid.currentRow() + 1;
    if (start >= rows)
        start = rows - 1;
    for (int r = std::max(start, 0); r < rows; ++r) {
        // Rows hidden by the filter tool are passed over, so a hit is a visible row.
        if (grid.isRowHidden(r) || !match.matches(cell_text(grid, r, column)))
            continue;
        // Rows found before stay highlighted beside this one.
        grid.set_current_cell(r, column, true);
        return r;
    }
    grid.set_current_cell(rows - 1, column, false);
    return -1;
}

namespace {

// The tools' loop: the box again after each answer until Cancel.
void run_tool(bool find) {
    ui::item_grid* grid = ui::active_grid();
    if (!grid)
        return;
    // Grid and column are settled before the first box opens and serve all its rounds.
    const int column = ui::selected_column(*grid);
    if (column < 0) {
        startup::show_msg_box(ui::choose_column_notice);
        return;
    }
    search_values& v = search_state();
    v.search_confirmed = 1;
    for (;;) {
        startup::show_form(find ? QStringLiteral("find_string") : QStringLiteral("filter_string"));
        if (v.search_confirmed != 1)
            return;
        v.search_text = rewrite_search_text(v.search_text);
        const int current = std::max(grid->currentRow(), 0);
        // One cell decides whether the column is numeric: the one in the current row, or in row 0
        // without a current row. It is judged anew each round because a hit moves the current row.
        // With no data rows the first test fails and no cell is read.
        const bool numeric = current < data_rows(*grid) && reads_as_number(cell_text(*grid, current, column));
        const db::row_match match = search_match(v, numeric);
        // The filter gets an empty criterion too, as that brings the hidden rows back; the search
        // skips it and the box reopens.
        if (!find) {
            filter_grid(*grid, column, match);
        } else if (!match.empty()) {
            find_in_grid(*grid, column, match, v.search_scope == 2);
        }
    }
}

}  // namespace

void press_filter_tool() { run_tool(false); }
void press_search_tool() { run_tool(true); }

}  // namespace tools
