/*
 * Runs a cutting sheet through the browse controller and the sheet document without a window, with
 * a plain struct as the screen. A test fills the screen, saves through save_new or the controller,
 * and reads the outcome from the screen, the focused control and the recorded prompts.
 */
#pragma once

#include "garment/cutting/cutting_sheet.h"
#include "garment/sheet/screen_content.h"
#include "support/recorded_prompts.h"

namespace garment {

// A cutting sheet window without widgets: the screen is a cutting_screen.
class cutting_screen_view : public screen_view<cutting_screen> {
public:
    cutting_screen screen;
    // The control last given the focus; clear and begin_new leave it as it is.
    QString focused;
    int clears = 0;

    cutting_screen gather() const override { return screen; }
    void show(const cutting_screen& s) override { screen = s; }
    void clear() override {
        ++clears;
        screen = {};
        screen.serial = QStringLiteral("0");
    }
    void begin_new() override {
        // A new sheet keeps the date and the cutters of the sheet shown before.
        cutting_screen kept;
        kept.date = screen.date;
        kept.cutters = screen.cutters;
        kept.serial = QStringLiteral("0");
        screen = kept;
    }
    QString shown_serial() const override { return screen.serial; }
    void show_serial(const QString& serial) override { screen.serial = serial; }
    void focus(const QString& control) override { focused = control; }
};

// The members are built in this order, each from those above it.
struct cutting_rig {
    cutting_screen_view view;
    test_support::recorded_prompts said;
    screen_content<cutting_screen> content;
    sheet_document doc;
    browse::browse_controller ctl;
    cutting_rig(db::connection& conn, int company)
        : content(cutting_rules(), view), doc(conn, cutting_kind(), content),
          ctl(doc, browse::record_navigator(conn, sheet_order(cutting_kind(), company)), said.prompts()) {
        ctl.open(ctl.navigator().last());
    }
    // The entries go in after append, because begin_new replaces the whole screen.
    bool save_new(const cutting_screen& s) {
        ctl.append();
        view.screen = s;
        view.screen.serial = QStringLiteral("0");
        return ctl.save();
    }
};

}  // namespace garment
