/*
 * Runs a line-sheet document and its browse controller against a plain in-memory screen, so a test
 * can set input and read results without widgets. The document works through the view, and the
 * controller drives the document and sends its questions to the recorded prompts.
 */
#pragma once

#include "platform/ui/browse/browse_controller.h"
#include "production/daily/line_sheet.h"
#include "support/recorded_prompts.h"

namespace production {

// A line-sheet window without widgets: the screen is a sheet_screen.
class sheet_screen_view : public sheet_view {
public:
    sheet_screen screen;
    int clears = 0;
    QString focused;
    int focused_line = -1;

    sheet_screen gather() const override { return screen; }
    QString shown_serial() const override { return screen.serial; }
    void show(const sheet_screen& s) override { screen = s; }
    void show_serial(const QString& serial) override { screen.serial = serial; }
    void clear() override {
        ++clears;
        screen = {};
    }
    // Blanks the screen like clear() but leaves the clears count alone, so a test can tell the two
    // apart.
    void begin_new() override { screen = {}; }
    void focus(const QString& control, int line) override {
        focused = control;
        focused_line = line;
    }
};

// Member order matters: doc is built on view, and ctl on doc and said, so each must be declared
// after what it uses.
struct sheet_rig {
    sheet_screen_view view;
    test_support::recorded_prompts said;
    sheet_document doc;
    browse::browse_controller ctl;
    sheet_rig(db::connection& conn, const sheet_kind& kind, int company)
        : doc(conn, kind, view), ctl(doc, browse::record_navigator(conn, sheet_order(kind, company)), said.prompts()) {
        ctl.open(ctl.navigator().last());
    }
    // The screen is filled after append(), so a begin_new() or clear() during that step cannot
    // wipe the values to be saved.
    bool save_new(const sheet_screen& s) {
        ctl.append();
        view.screen = s;
        return ctl.save();
    }
};

}  // namespace production
