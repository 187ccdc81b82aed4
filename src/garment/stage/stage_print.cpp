/*
 * Describes the printed page of a stage sheet and fills it from an open stage window.
 * register_stage_prints ties both halves to the stage's print_layout name: one callback builds the
 * layout, the other prints the window. The header values travel as filters whose names must equal
 * the caption boxes' names in the layout, while the lines come as a row table from the window.
 */
#include "garment/stage/stage_print.h"

#include "garment/sheet/sheet_print.h"
#include "garment/stage/stage_window.h"
#include "platform/db/connection.h"
#include "platform/ui/data_combo.h"
#include "platform/ui/date_box.h"
#include "production/reporting/list_layout.h"
#include "tools/report_frame.h"

#include <QComboBox>
#include <QLineEdit>

namespace garment {

namespace {

// Washing's no_wash becomes Mno_wash. The layout and the print both take the name from here, so
// the caption and its value cannot drift apart.
QString type_field(const stage& st) { return u'M' + st.type_column; }

}  // namespace

report::layout stage_print_layout(const stage& st) {
    using box = production_reports::list_print::caption_box;
    // The right-hand boxes leave room for the left-hand captions beside them
    // (": نوع بسته بندي" is the longest), so that no caption runs into a value.
    std::vector<box> captions{box{QStringLiteral("mperson_name"), st.print_worker, 6150, 2511, 2163, 8382, 990},
                              box{QStringLiteral("Mcargah"), QStringLiteral(": نام كارگاه"), 6150, 2916, 2163, 8382, 990}};
    // Washing shows its machine beside the worker and its type under it;
    // ironing has a machine only, the others a type only.
    const bool both = !st.type_column.isEmpty() && st.machine_list != 0;
    // The machine takes the worker's row at 2511 only when a type needs the row at 2916; alone it
    // moves down to 2916.
    if (st.machine_list != 0)
        captions.push_back(box{QStringLiteral("Mno_machine"), QStringLiteral(": نوع ماشين"), 2520, both ? 2511 : 2916,
                               2416, 5007, 1100});
    if (!st.type_column.isEmpty())
        captions.push_back(box{type_field(st), QStringLiteral(": ") + st.type_label, 2520, 2916, 2416, 5007, 1100});
    return product_lines_layout(st.print_layout, st.print_title, captions);
}

void print_stage_sheet(stage_window& window) {
    const stage& st = window.row();
    // An empty print_layout marks a stage without a printed sheet.
    if (st.print_layout.isEmpty() || window.new_sheet())
        return;
    const report::row_table rows = report::row_table::from(window.printed_rows());
    tools::framed_report r = tools::open_framed_report(db::shared(), st.print_layout, st.print_layout);
    r.frame.set_filter(QStringLiteral("MSERIAL"), window.mserial->text().trimmed());
    r.frame.set_filter(QStringLiteral("MDATE"), window.mdate->date_text());
    r.frame.set_filter(QStringLiteral("mserial_boresh"), window.mserial_boresh->currentText().trimmed());
    r.frame.set_filter(QStringLiteral("mperson_name"), window.list_person->currentText().trimmed());
    r.frame.set_filter(QStringLiteral("Mcargah"), window.mcargah->currentText().trimmed());
    // The machine and type boxes may be null, so each is tested before its text is read.
    if (window.mno_machine)
        r.frame.set_filter(QStringLiteral("Mno_machine"), window.mno_machine->currentText().trimmed());
    if (window.mtype)
        r.frame.set_filter(type_field(st), window.mtype->currentText().trimmed());
    tools::show_report(r, rows, {}, &window);
}

void register_stage_prints() {
    for (const stage& st : stages()) {
        if (st.print_layout.isEmpty())
            continue;
        // The callbacks keep a reference to the stage, which stays valid because stages() returns
        // a static list. The cast lets a window of another type pass without printing.
        register_sheet_print(
            st.print_layout, [&st] { return stage_print_layout(st); },
            [](QWidget& w) {
                if (auto* window = dynamic_cast<stage_window*>(&w))
                    print_stage_sheet(*window);
            });
    }
}

}  // namespace garment
