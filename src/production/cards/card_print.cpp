/*
 * Prints a production card from what its form shows. card_print_layout() builds a fixed page of
 * named controls, render_card_print() fills them by name from the login state and the form's
 * widgets, and register_card_print() ties both to the preview. The names are the link between the
 * parts: a value control, its entry in copied_boxes and the form's widget have to agree. The
 * connection serves the report set-up only, as no card row is queried here.
 */
#include "production/cards/card_print.h"

#include "main_window/print/print_dispatch.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/report/layout_file.h"
#include "startup/error_report.h"
#include "startup/login_state.h"
#include "tools/report_frame.h"
#include "tools/report_setup.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace production {

namespace {

// The key of this print: the builder is registered, the set-up read and a layout error reported
// under it. file_name below serves only to find and write the layout file.
const QString layout_name = QStringLiteral("tolid_barg_rep");
const QString file_name = QStringLiteral("TOLID_BARG_REP");

// Base of the other helpers: it sets place, size and the default font, and they add what their
// kind needs. Positions and sizes share one unit throughout the layout.
report::control placed(report::control_kind kind, const char* name, int left, int top, int width, int height) {
    report::control c;
    c.kind = kind;
    c.name = QString::fromLatin1(name);
    c.left = left;
    c.top = top;
    c.width = width;
    c.height = height;
    c.font = {QStringLiteral("Tahoma"), 8.5};
    return c;
}

// Captions are left-aligned by default; the two signature labels are centred afterwards in
// card_print_layout().
report::control label(const char* name, const QString& caption, int left, int top, int width, int height) {
    report::control c = placed(report::control_kind::label, name, left, top, width, height);
    c.text = caption;
    c.align = report::horizontal_alignment::left;
    c.back_colour = QColor(0xFF, 0xE0, 0xC0);  // 0xC0E0FF as blue-green-red
    return c;
}

// The control starts without text. render_card_print() finds it by this name, so a name changed
// here alone would print an empty field.
report::control value(const char* name, int left, int top, int width, int height) {
    report::control c = placed(report::control_kind::field, name, left, top, width, height);
    c.back_colour = Qt::white;
    return c;
}

// The line runs from 3120 to 3120 + 5415 = 8535 and so stays between the dividers at 3015 and
// 8610. Its height of 285 equals the step between the three lines (765, 1050, 1335), which
// therefore stack without a gap.
report::control company_line(const char* name, int top) {
    report::control c = value(name, 3120, top, 5415, 285);
    c.font = {QStringLiteral("MS Dialog"), 8};
    c.align = report::horizontal_alignment::center;
    c.back_colour = QColor(0xFF, 0xFF, 0xC0);  // 0xC0FFFF as blue-green-red
    return c;
}

report::control frame(const char* name, int left, int top, int width, int height) {
    report::control c = placed(report::control_kind::box, name, left, top, width, height);
    c.border = report::border_all;
    return c;
}

// A vertical line is a control of width 0 whose height is the distance between its ends: Line2
// from 645 to 2415 is 1770 high.
report::control divider(const char* name, int x, int top, int bottom) {
    return placed(report::control_kind::line, name, x, top, 0, bottom - top);
}

// The value fields and the card form's box each one copies.
const char* const copied_boxes[] = {"mserial",      "MDATE",        "part_list",   "mquantity",   "stock_list",
                                    "stock_pert_list", "center_list", "projeh_list", "gharar_list", "mexpire_date",
                                    "machine_list", "mlot_number",  "mdescription", "mstandard",  "mtamam",
                                    "mattach"};

// Searches the form's descendants at every depth, ignoring case, so "MDATE" also finds a widget
// named "mdate". A widget with the right name but of none of the three types read here is passed
// over and the search goes on.
QString box_text(const QWidget& form, const char* name) {
    const QString n = QString::fromLatin1(name);
    for (QWidget* w : form.findChildren<QWidget*>()) {
        if (w->objectName().compare(n, Qt::CaseInsensitive) != 0)
            continue;
        if (auto* line = qobject_cast<QLineEdit*>(w))
            return line->text();
        // A combo box gives the text it shows, so the card prints names as the user sees them.
        if (auto* combo = qobject_cast<QComboBox*>(w))
            return combo->currentText();
        if (auto* note = qobject_cast<QPlainTextEdit*>(w))
            return note->toPlainText();
    }
    // A form without such a box yields an empty text, and the print goes on with that field blank.
    return {};
}

}  // namespace

// Returns a fresh layout at each call, so the caller may write one card's texts into it without
// affecting the next print.
report::layout card_print_layout() {
    using report::control_kind;
    report::layout l;
    l.name = layout_name;
    l.font_family = QStringLiteral("Tahoma");
    l.font_size = 8.5;
    l.width = 11370;
    // The header has to be tall enough for every control, since all of them stand in it: the
    // lowest, sign2, ends at 8085 + 350 = 8435. The detail band holds none and is kept to a
    // sliver.
    l.page_header.height = 9165;
    l.detail.height = 15;
    report::control logo = placed(control_kind::image, "Image1", 9060, 810, 1692, 1479);
    report::control title = placed(control_kind::label, "Label11", 4410, 1890, 2835, 330);
    title.text = QStringLiteral("کارت توليد");
    title.font = {QStringLiteral("Arial"), 9};
    title.align = report::horizontal_alignment::center;
    title.border = report::border_all;
    // The one field that wraps: it is 890 high where the other card values have 350, and its text
    // starts at the top.
    report::control notes = value("mattach", 540, 5955, 5134, 890);
    notes.wrap = true;
    notes.valign = report::vertical_alignment::top;
    report::control quantity = value("mquantity", 540, 2625, 3889, 350);
    quantity.format = QStringLiteral("###,###");
    report::control sign1 = label("Label69", QStringLiteral("امضا"), 8010, 8010, 1263, 350);
    report::control sign2 = label("Label70", QStringLiteral("امضا"), 3150, 8085, 1263, 350);
    // The loop goes through pointers so that the two labels themselves change. It has to run
    // before the list below, which takes copies of them.
    for (report::control* s : {&sign1, &sign2})
        s->align = report::horizontal_alignment::center;
    // Each name in copied_boxes occurs once in this list, mquantity and mattach through the
    // variables prepared above. A new value needs an entry in both places.
    l.page_header.controls = {
        frame("Shape1", 275, 645, 10740, 1788),
        frame("Shape2", 275, 2395, 10740, 4726),
        divider("Line2", 3015, 645, 2415),
        divider("Line3", 8610, 660, 2415),
        logo,
        company_line("company_name1", 765),
        company_line("company_name2", 1050),
        company_line("company_name3", 1335),
        title,
        label("Label41", QStringLiteral(": برگه"), 1935, 1080, 840, 350),
        value("mserial", 575, 1080, 1300, 350),
        label("Label17", QStringLiteral(": تاريخ"), 1941, 1725, 840, 350),
        value("MDATE", 575, 1725, 1300, 350),
        label("Label47", QStringLiteral(": نام محصول"), 9580, 2595, 1263, 350),
        value("part_list", 5839, 2595, 3658, 350),
        label("Label57", QStringLiteral(": ميزان توليد"), 4500, 2595, 1263, 350),
        quantity,
        label("Label48", QStringLiteral(":انبار محصول"), 9585, 3140, 1263, 350),
        value("stock_list", 5839, 3140, 3658, 350),
        label("Label51", QStringLiteral(":انبار پرت"), 4500, 3140, 1263, 350),
        value("stock_pert_list", 540, 3140, 3889, 350),
        label("Label58", QStringLiteral(": مرکز توليد"), 9580, 3675, 1263, 350),
        value("center_list", 5839, 3675, 3658, 350),
        label("Label61", QStringLiteral(": پروِژه"), 4500, 3675, 1263, 350),
        value("projeh_list", 540, 3705, 3889, 350),
        label("Label59", QStringLiteral(":قرارداد"), 9585, 4220, 1263, 350),
        value("gharar_list", 5839, 4220, 3658, 350),
        label("Label60", QStringLiteral(": تاريخ اعتبار"), 4500, 4220, 1263, 350),
        value("mexpire_date", 540, 4220, 3889, 350),
        label("Label62", QStringLiteral(": نام دستگاه"), 9580, 4755, 1263, 350),
        value("machine_list", 5839, 4755, 3658, 350),
        label("Label65", QStringLiteral(": سري ساخت"), 4500, 4755, 1263, 350),
        value("mlot_number", 540, 4785, 3889, 350),
        label("Label63", QStringLiteral(":توضيحات"), 9585, 5300, 1263, 350),
        value("mdescription", 529, 5300, 8914, 350),
        label("Label67", QStringLiteral(":استاندارد "), 9585, 6020, 1263, 350),
        value("mstandard", 5839, 6020, 3604, 350),
        label("Label68", QStringLiteral(": واقعي"), 9540, 6470, 1263, 350),
        value("mtamam", 5850, 6470, 3619, 350),
        notes,
        sign1,
        sign2,
    };
    return l;
}

report::rendered_document render_card_print(db::connection& conn, const QWidget& card_form) {
    const auto& state = startup::login_state();
    // The file is for the layout designer only: an existing one is kept as
    // it is, and not read back.
    const QString folder = state.layout_print_folder;
    report::layout l = card_print_layout();
    // With no folder set, no file is written. The writing comes before the set-up and the card's
    // texts are applied, so the file holds the bare layout and no card's data.
    if (!folder.isEmpty() && report::find_layout_file(folder, file_name).isEmpty()) {
        // mkpath also creates missing parent folders and accepts a folder that already exists.
        QDir().mkpath(folder);
        report::write_layout_file(l, QDir(folder).filePath(file_name + QStringLiteral(".rpx")));
    }
    // The set-up supplies the top margin, which replaces the one in the current page settings;
    // their other values stay as they are.
    const int top = tools::setup_report(conn, layout_name, l);
    report::page_settings page = tools::current_page_settings();
    page.top_margin = top;

    // A name the layout lacks is skipped without an error.
    auto set = [&l](const QString& name, const QString& text) {
        if (report::control* c = l.find_control(name))
            c->text = text;
    };
    set(QStringLiteral("company_name1"), state.report_header1);
    set(QStringLiteral("company_name2"), state.report_header2);
    set(QStringLiteral("company_name3"), state.report_header3);
    // The stored logo is taken as the path of a picture file in UTF-8, not as the picture itself.
    const QString logo = QString::fromUtf8(state.company_logo).trimmed();
    // The path is used only when it names an existing file; otherwise the picture is left empty
    // and the card prints without a logo.
    if (report::control* image = l.find_control(QStringLiteral("Image1")))
        image->picture = !logo.isEmpty() && QFileInfo(logo).isFile() ? logo : QString();
    for (const char* box : copied_boxes)
        set(QString::fromLatin1(box), box_text(card_form, box));
    // No data source: one empty row carries the page.
    return report::render_report(l, report::row_table({QStringLiteral("serial")}, {QVariantList{QVariant()}}), page);
}

// Has to run before the print is asked for. The builder keeps nothing from registration: it takes
// the shared connection and reads the window it is given at each print, so the preview shows the
// boxes as they are then.
void register_card_print() {
    main_window::print::register_layout_builder(layout_name, [](QWidget& window) {
        try {
            tools::show_preview(render_card_print(db::shared(), window));
        } catch (const db::db_exception& e) {
            startup::report_error(e);
        } catch (const report::layout_error& e) {
            // The layout error is wrapped as a database error, with its message and the layout's
            // name, because that is the form in which it is handed to the error report.
            startup::report_error(db::db_error{QStringLiteral("layout"), layout_name, QString::fromUtf8(e.what())});
        }
    });
}

}  // namespace production
