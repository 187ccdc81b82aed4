#pragma once

#include "garment/sheet/sheet_record.h"

#include <functional>
#include <optional>

// A unit's sheet_content over a plain value of what its window shows (the
// boxes' texts and the grids' rows): the unit states how that value is
// read, checked and written; its window only shows and gathers it. Tests
// drive the same content with a view that keeps the value.
//
//     const screen_rules<cutting_screen> rules{read_cutting_sheet, check_cutting_sheet, write_cutting_sheet};
//     screen_content<cutting_screen> content(rules, window);   // window: a screen_view<cutting_screen>
//     sheet_document doc(conn, cutting_kind(), content);
namespace garment {

template <class Screen>
struct screen_rules {
    std::function<std::optional<Screen>(db::connection&, qint64 serial, int company)> read;
    std::function<std::optional<browse::refusal>(const Screen&)> check;
    std::function<void(db::connection&, const Screen&, qint64 serial, int company)> write;
};

// What a unit's window does with its screen value.
template <class Screen>
class screen_view {
public:
    virtual ~screen_view() = default;
    virtual Screen gather() const = 0;
    virtual void show(const Screen& s) = 0;
    virtual void clear() = 0;      // the empty screen
    virtual void begin_new() = 0;  // what New empties and enables
    virtual QString shown_serial() const = 0;
    // After a save: the number box shows the number taken; the rest of the
    // screen stays as typed.
    virtual void show_serial(const QString& serial) = 0;
    virtual void focus(const QString& control) {}
};

template <class Screen>
class screen_content : public sheet_content {
public:
    screen_content(screen_rules<Screen> rules, screen_view<Screen>& view) : rules_(std::move(rules)), view_(view) {}

    bool load(db::connection& conn, qint64 serial, int company) override {
        std::optional<Screen> s = rules_.read(conn, serial, company);
        if (!s)
            return false;
        view_.show(*s);
        return true;
    }
    void clear() override { view_.clear(); }
    void begin_new() override { view_.begin_new(); }
    QString shown_serial() const override { return view_.shown_serial(); }
    void show_serial(qint64 serial) override { view_.show_serial(QString::number(serial)); }
    std::optional<browse::refusal> check() override {
        // The value checked is the value written: gathered once per save.
        saving_ = view_.gather();
        return rules_.check(saving_);
    }
    void write(db::connection& conn, qint64 serial, int company) override { rules_.write(conn, saving_, serial, company); }
    void focus(const QString& control) override { view_.focus(control); }

private:
    screen_rules<Screen> rules_;
    screen_view<Screen>& view_;
    Screen saving_;
};

}  // namespace garment
