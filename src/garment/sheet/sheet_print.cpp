/*
 * Builds the report layout of a printed garment sheet and hooks its printing to the main window's
 * print dispatch. product_lines_layout describes the columns and captions, sheet_list_layout turns
 * that description into a report layout with its title, and sheet_footer supplies the group that
 * carries the totals and signatures. Positions are plain numbers repeated between the columns and
 * the footer, so a total stands under its column only while both are given the same left and
 * width. Registration puts the layout and its print action under one name.
 */
#include "garment/sheet/sheet_print.h"

#include "main_window/print/print_dispatch.h"
#include "platform/db/db_error.h"
#include "platform/report/layout_file.h"
#include "startup/error_report.h"

namespace garment {

report::layout sheet_list_layout(const production_reports::list_print& m, const QString& title) {
    report::layout l = production_reports::without_page_number(production_reports::list_print_layout(m));
    l.page_footer.height = 90;
    // Looked up by name: a list layout without a Label11 comes back without the title and without
    // an error.
    if (report::control* t = l.find_control(QStringLiteral("Label11"))) {
        t->name = QStringLiteral("Label1");
        t->text = title;
    }
    return l;
}

report::layout product_lines_layout(const QString& name, const QString& title,
                                    const std::vector<production_reports::list_print::caption_box>& captions) {
    using production_reports::column;
    production_reports::list_print m = production_reports::portrait_list(name, 9885);
    m.with_dates = false;
    m.header_height = 3720;
    m.detail_height = 405;
    m.radif_x = 9155;
    // The fiscal year and the print date stand under the logo, above the
    // sheet's framed rows, which reach the left edge.
    m.daftar_y = 1305;
    m.date_time_y = 1605;
    const QString whole = QStringLiteral("###,###");
    // Listed from right to left, each box ending where the one before it begins: 200 + 986 = 1186,
    // 1186 + 1208 = 2394, and so on up to 7655 + 1500 = 9155, which is radif_x. Widening one
    // column means moving every box to its right.
    m.columns = {column(QStringLiteral("part"), QStringLiteral("كد محصول"), 7655, 1500),
                 column(QStringLiteral("part_name"), QStringLiteral("نام محصول"), 4255, 3400),
                 centred(column(QStringLiteral("color"), QStringLiteral("رنگ"), 3128, 1127)),
                 centred(column(QStringLiteral("size"), QStringLiteral("سايز"), 2394, 734)),
                 centred(column(QStringLiteral("fee"), QStringLiteral("في"), 1186, 1208, whole)),
                 centred(column(QStringLiteral("quantity"), QStringLiteral("تعداد"), 200, 986, whole))};
    using box = production_reports::list_print::caption_box;
    m.captions = {box{QStringLiteral("MSERIAL"), QStringLiteral(": شماره سريال"), 7460, 2121, 865, 8382, 990},
                  box{QStringLiteral("MDATE"), QStringLiteral(": تاريخ"), 3735, 2121, 1152, 5007, 708},
                  box{QStringLiteral("mserial_boresh"), QStringLiteral(": برنامه توليد"), 575, 2121, 865, 1497, 990}};
    m.captions.insert(m.captions.end(), captions.begin(), captions.end());
    report::layout l = sheet_list_layout(m, title);
    // The caption takes the place of the fee column (1186, 1208) and the total that of the
    // quantity column (200, 986). A change to either column has to be repeated here.
    l.groups.push_back(sheet_footer(825, {1186, 1208}, {{"quantity", 200, 986, whole}}, 540,
                                    {{"sign1", "نام  و امضا مسئول", 7815}, {"sign2", "نام و امضا مدير", 3645}}));
    return l;
}

production_reports::list_column centred(production_reports::list_column c) {
    c.centred = true;
    return c;
}

// Every box is 359 high. Totals stand at top 0, so a second row keeps clear of them only from 359
// down; the 540 passed by product_lines_layout leaves a gap of 181.
report::control footer_box(report::control_kind kind, const QString& name, int left, int top, int width,
                           const QString& text) {
    report::control c = report::make_control(kind, name, left, top, width, 359, text);
    c.border = report::border_all;
    c.align = report::horizontal_alignment::center;
    c.font.size = 8.5;
    // A total prints whole, whatever its width.
    c.shrink_to_fit = kind == report::control_kind::summary;
    return c;
}

report::group_level sheet_footer(int height, std::pair<int, int> caption_place, const std::vector<sheet_total>& totals,
                                 int sign_top, const std::vector<sheet_signature>& signatures) {
    report::group_level sheet;
    sheet.name = QStringLiteral("sheet");
    sheet.field = QStringLiteral("serial");
    sheet.footer.name = QStringLiteral("GroupFooter1");
    sheet.footer.height = height;
    auto& f = sheet.footer.controls;
    f.push_back(footer_box(report::control_kind::label, QStringLiteral("sum_caption"), caption_place.first, 0,
                           caption_place.second, QStringLiteral("جمع ")));
    for (const sheet_total& t : totals) {
        report::control c = footer_box(report::control_kind::summary, QStringLiteral("sum_") + QString::fromLatin1(t.field),
                                       t.left, 0, t.width);
        c.data_field = QString::fromLatin1(t.field);
        // Summed over the group, so the total covers the lines of one serial.
        c.scope = report::summary_scope::group;
        c.format = t.format;
        f.push_back(c);
    }
    for (const sheet_signature& s : signatures) {
        // The name is plain ASCII, but the text is Persian and has to be decoded as UTF-8; Latin-1
        // would garble it.
        report::control c = footer_box(report::control_kind::label, QString::fromLatin1(s.name), s.left, sign_top, 1272,
                                       QString::fromUtf8(s.text));
        // footer_box frames whatever it makes, so the frame is taken off again here.
        c.border = report::border_none;
        f.push_back(c);
    }
    return sheet;
}

void register_sheet_print(const QString& layout_name, std::function<report::layout()> layout,
                          std::function<void(QWidget&)> print) {
    report::register_built_in_layout(layout_name, std::move(layout));
    // The action runs long after this call returns, so it owns its copies of the name and the
    // print function.
    main_window::print::register_layout_builder(layout_name, [layout_name, print = std::move(print)](QWidget& w) {
        try {
            print(w);
        } catch (const db::db_exception& e) {
            startup::report_error(e);
        } catch (const report::layout_error& e) {
            // Wrapped as a db_error so that a broken layout reaches the same report, with the
            // layout's name in it. Other exception types pass through to the dispatcher.
            startup::report_error(db::db_error{QStringLiteral("layout"), layout_name, QString::fromUtf8(e.what())});
        }
    });
}

}  // namespace garment
