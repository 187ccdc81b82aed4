#pragma once

#include "garment/sheet/screen_content.h"
#include "support/recorded_prompts.h"

namespace garment {

// A sheet window without widgets over a unit's screen value (one with a
// `serial` text): what the window shows is kept as the value.
template <class Screen>
class kept_screen : public screen_view<Screen> {
public:
    Screen screen;
    Screen gather() const override { return screen; }
    void show(const Screen& s) override { screen = s; }
    void clear() override {
        screen = {};
        screen.serial = QStringLiteral("0");
    }
    void begin_new() override {
        screen = {};
        screen.serial = QStringLiteral("0");
    }
    QString shown_serial() const override { return screen.serial; }
    void show_serial(const QString& serial) override { screen.serial = serial; }
};

// The unit's rules, document and record actions over a kept screen, opened
// on the company's last sheet.
template <class Screen>
struct sheet_rig {
    kept_screen<Screen> view;
    test_support::recorded_prompts said;
    screen_content<Screen> content;
    sheet_document doc;
    browse::browse_controller ctl;
    sheet_rig(db::connection& conn, int company, const sheet_kind& kind, screen_rules<Screen> rules)
        : content(std::move(rules), view), doc(conn, kind, content),
          ctl(doc, browse::record_navigator(conn, sheet_order(kind, company)), said.prompts()) {
        ctl.open(ctl.navigator().last());
    }
    bool save_new(const Screen& s) {
        ctl.append();
        view.screen = s;
        view.screen.serial = QStringLiteral("0");
        return ctl.save();
    }
};

}  // namespace garment
