/*
 * Lets tests run the real rules, document and browse controller of a sewing or repair sheet
 * against a database while the screen is a plain struct. A test fills a sewing_screen, save_new()
 * puts it in the view, and the controller's save reads it back from there; refusals land in the
 * recorded prompts.
 */
#pragma once

#include "garment/sewing/sewing_sheet.h"
#include "garment/sheet/screen_content.h"
#include "support/recorded_prompts.h"

namespace garment {

// A sewing or repair window without widgets: the screen is a sewing_screen,
// its new-sheet flag kept as the window keeps it.
class sewing_screen_view : public screen_view<sewing_screen> {
public:
    sewing_screen screen;
    int clears = 0;

    // Hands out a copy, so later edits to screen do not reach a sheet already gathered.
    sewing_screen gather() const override { return screen; }
    void show(const sewing_screen& s) override {
        screen = s;
        screen.new_sheet = false;
    }
    void clear() override {
        ++clears;
        screen = {};
        screen.serial = QStringLiteral("0");
    }
    // Date, worker, product and workshop stay from the sheet before; lines, batch, note and void
    // mark start afresh.
    void begin_new() override {
        screen.lines.clear();
        screen.attach.clear();
        screen.serial_boresh.clear();
        screen.batel = false;
        screen.serial = QStringLiteral("0");
        screen.new_sheet = true;
    }
    QString shown_serial() const override { return screen.serial; }
    void show_serial(const QString& serial) override {
        screen.serial = serial;
        screen.new_sheet = false;
    }
};

// Members are built in this order, and each of content, doc and ctl takes earlier ones, so moving
// a declaration would hand over an unbuilt object.
struct sewing_rig {
    sewing_screen_view view;
    test_support::recorded_prompts said;
    screen_content<sewing_screen> content;
    sheet_document doc;
    browse::browse_controller ctl;
    sewing_rig(db::connection& conn, int company, sewing_unit unit = sewing_unit::sewing)
        : content(sewing_rules(conn, unit), view), doc(conn, sewing_kind(unit), content),
          ctl(doc, browse::record_navigator(conn, sheet_order(sewing_kind(unit), company)), said.prompts()) {
        ctl.open(ctl.navigator().last());
    }
    bool save_new(const sewing_screen& s) {
        ctl.append();
        // Replaces the whole screen that append() prepared, so the zero serial and the new-sheet
        // flag have to be set again.
        view.screen = s;
        view.screen.serial = QStringLiteral("0");
        view.screen.new_sheet = true;
        return ctl.save();
    }
};

// A complete sheet of worker W1 on product P1 of batch 12, one line per
// operation: {radif, quantity} with the operation's text.
inline sewing_screen sewing_sheet_of(std::initializer_list<std::pair<int, QString>> lines,
                                     const QString& batch = QStringLiteral("12")) {
    sewing_screen s;
    s.date = QStringLiteral("1402/02/01");
    s.part_text = s.part_name = QStringLiteral("نام P1");
    s.part_code = QStringLiteral("P1");
    s.person_text = s.person_name = QStringLiteral("دوزنده خانواده");
    s.person = QStringLiteral("W1");
    s.serial_boresh = batch;
    s.cargah = QStringLiteral("کارگاه 1");
    // {3, "60"} gives 3, "عمليات 3", 60, 0, 30, L, آبي. Tests change cells by line_cells index, so
    // the order must match it.
    for (const auto& [radif, quantity] : lines)
        s.lines.push_back({QString::number(radif), QStringLiteral("عمليات %1").arg(radif), quantity, QStringLiteral("0"),
                           QStringLiteral("30"), QStringLiteral("L"), QStringLiteral("آبي")});
    return s;
}

}  // namespace garment
