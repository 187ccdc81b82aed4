#pragma once

#include "garment/sheet/header_table.h"
#include "garment/sheet/screen_content.h"
#include "garment/sheet/sheet_window.h"

class QComboBox;

namespace ui {
class date_box;
}

// A unit's sheet window over its screen value (see screen_content.h): what
// every such window does with the number box and a refusal, unless the unit
// says otherwise. The number shown is the number box's; after a save the
// box shows the number taken and the add button takes the focus; a
// refusal's control takes the focus on the sheet tab. The screen is
// gathered, shown and emptied from the unit's table of its boxes
// (describe_screen). Once the unit has
// built its header and grids, one call builds its filters, sets the list
// grid's columns, takes its sum labels, attaches its content, reads its
// lists and opens:
//
//     class my_window : public screen_window<my_screen, my_filters> { ... };
//     my_window::my_window(...) : screen_window(my_kind(), conn, ask, parent), content_(my_rules(), *this) {
//         build_header();
//         set_up_with_list({...}, content_, {{QStringLiteral("sum_amount"), &sum_amount, {}}}, start);
//     }
namespace garment {

template <class Screen, class Filters = sheet_filters>
class screen_window : public sheet_window, protected screen_view<Screen> {
protected:
    using sheet_window::sheet_window;

    // The search tab's boxes of the unit's own filters (null ones passed
    // over) and the filter each fills; the frame's shared ones are read
    // and cleared beside them.
    void own_filters(ui::filter_table<Filters> own) { own_ = std::move(own); }
    Filters searched() const { return sheet_window::searched(own_); }
    void clear_filters() override { clear_searched(own_); }

    // The unit's sheet boxes (see header_table.h) and the box New puts the
    // focus on; before set_up_with_list.
    void describe_screen(header_table<Screen> fields, QWidget* first_on_new) {
        fields_ = std::move(fields);
        first_on_new_ = first_on_new;
    }
    const header_table<Screen>& fields() const { return fields_; }

    // What the unit's table says of every box; a unit adds what is its own.
    Screen gather() const override {
        Screen s;
        s.serial = mserial->text();
        // A screen that says whether it is a new sheet learns it here.
        if constexpr (requires { s.new_sheet = true; })
            s.new_sheet = new_sheet();
        fields_.gather(s);
        return s;
    }
    void show(const Screen& s) override {
        show_number(s.serial);
        show_final_picture(document().final_flag());
        fields_.show(s);
    }
    void clear() override {
        show_number(QStringLiteral("0"));
        show_final_picture(false);
        fields_.clear(false);
        fields_.set_enabled(false);
    }
    void begin_new() override {
        show_number(QStringLiteral("0"));
        show_final_picture(false);
        fields_.clear(true);
        fields_.set_enabled(true);
        if (first_on_new_)
            first_on_new_->setFocus();
    }

    QString shown_serial() const override { return shown_number(); }
    void show_serial(const QString& serial) override { show_saved_number(serial); }
    void focus(const QString& control) override { focus_on_sheet(control); }

    // The search tab's filters, into filters() from row 1.
    virtual void build_filters() = 0;
    // The lists the window's boxes offer: the short code lists read once at
    // the load, the long ones (parts, batches, people) given their readers
    // (long_list), each read at its first use and not at the opening.
    virtual void read_lists() = 0;

    // The rest of the unit's setup, in this order: its filters, the list
    // grid's columns (as set_list_columns), its sum labels, the document over
    // `content`, its lists (a fault is reported and the window still opens)
    // and the load as open() does it on `start`.
    void set_up_with_list(std::vector<ui::grid_column> columns, sheet_content& content,
                          const std::vector<sum_place>& sums, std::optional<qint64> start) {
        build_filters();
        set_list_columns(std::move(columns));
        take_sums(sums);
        attach(content);
        browse::run_reported(prompts(), [this] { read_lists(); });
        open(start);
    }

private:
    ui::filter_table<Filters> own_;
    header_table<Screen> fields_;
    QWidget* first_on_new_ = nullptr;
};

}  // namespace garment
