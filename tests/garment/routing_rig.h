/*
 * Drives the load, edit, save and delete path of a routing sheet with no widgets. A plain screen
 * struct takes the window's place: the controller acts through the document, whose content reads
 * and writes that struct, and messages to the user are recorded. Tests build their input with the
 * cell and sheet makers, save it through the rig, then look at the view and the recorded notices.
 */
#pragma once

#include "garment/routing/routing_sheet.h"
#include "garment/sheet/screen_content.h"
#include "support/recorded_prompts.h"

namespace garment {

// A routing line's cells: number, operation, machine, normal line,
// balanced line, time, rate, remarks.
inline QStringList routing_cells_of(const QString& radif, const QString& dokht, const QString& second = QStringLiteral("30"),
                                    const QString& money = QStringLiteral("100"), const QString& line2 = QStringLiteral("1")) {
    return {radif, dokht, QStringLiteral("راسته"), QStringLiteral("1"), line2, second, money, QString()};
}

// A routing sheet of product P1 with lines numbered `radifs`.
inline routing_screen routing_sheet_of(std::initializer_list<int> radifs, const QString& product = QStringLiteral("P1")) {
    routing_screen s;
    s.date = QStringLiteral("1402/02/01");
    s.part_code = product;
    s.part_text = s.part_name = QStringLiteral("نام ") + product;
    for (int r : radifs)
        s.lines.push_back(routing_cells_of(QString::number(r), QStringLiteral("عمليات %1").arg(r)));
    return s;
}

// A routing window without widgets: the screen is a routing_screen.
class routing_screen_view : public screen_view<routing_screen> {
public:
    routing_screen screen;
    QString focused;

    routing_screen gather() const override { return screen; }
    void show(const routing_screen& s) override { screen = s; }
    void clear() override {
        screen = {};
        screen.serial = QStringLiteral("0");
    }
    void begin_new() override {
        // The date alone carries over to a new sheet; product, lines and the rest go back to their
        // defaults.
        routing_screen kept;
        kept.date = screen.date;
        kept.serial = QStringLiteral("0");
        screen = kept;
    }
    QString shown_serial() const override { return screen.serial; }
    void show_serial(const QString& serial) override { screen.serial = serial; }
    void focus(const QString& control) override { focused = control; }
};

struct routing_rig {
    // Members are built in declaration order: content takes view, doc takes content, ctl takes doc
    // and the prompts. Reordering them would hand out members not yet built.
    routing_screen_view view;
    test_support::recorded_prompts said;
    screen_content<routing_screen> content;
    sheet_document doc;
    browse::browse_controller ctl;
    routing_rig(db::connection& conn, int company)
        : content(routing_rules(), view), doc(conn, routing_kind(), content),
          ctl(doc, browse::record_navigator(conn, sheet_order(routing_kind(), company)), said.prompts()) {
        ctl.open(ctl.navigator().last());
    }
    bool save_new(const routing_screen& s) {
        ctl.append();
        // The whole screen is replaced after append(), so what that call left there, the date too,
        // gives way to the test's values. Serial 0 marks the sheet as not yet stored.
        view.screen = s;
        view.screen.serial = QStringLiteral("0");
        return ctl.save();
    }
};

}  // namespace garment
