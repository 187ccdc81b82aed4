#pragma once

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <variant>
#include <vector>

class QWidget;

// A unit's sheet boxes as a table: which box fills which field of the
// unit's screen value, and what New and the inputs' lock do with it. How a
// box is read, shown and emptied follows from its kind (a date box, a
// picker, a drop-down, a line box, a tick, a grid), so the frame gathers,
// shows and clears every unit's screen from its table:
//
//     using S = cutting_screen;
//     describe_screen({{mdate, &S::date, kept_by_new}, {mquantity, &S::quantity},
//                      {mpart, &S::part_name, hidden}, {SSDBGrid_size, &S::sizes}}, mserial_boresh);
namespace garment {

// What a header box is beside its field, as flags.
enum header_use : unsigned {
    gathered_and_shown = 0,
    gathered_only = 1u << 0,  // shown from another field (a picker's typed text)
    shown_only = 1u << 1,     // gathered into another field
    kept_by_new = 1u << 2,    // New leaves it as the sheet shown had it
    hidden = 1u << 3,         // never locked nor opened with the inputs
    kept_by_clear = 1u << 4,  // the empty screen leaves it as it stands
    zero_on_new = 1u << 5,    // New shows 0 in it (a new sheet's batch)
};

namespace header_box {
// Reading and showing a box by its kind; a null box is passed over.
QString text(const QWidget* box);
void show_text(QWidget* box, const QString& text);
bool ticked(const QWidget* box);
void show_ticked(QWidget* box, bool on);
void finish_editing(QWidget* box);  // a grid's open editor; nothing for another box
std::vector<QStringList> rows(QWidget* box);
void show_rows(QWidget* box, const std::vector<QStringList>& rows);
}  // namespace header_box

template <class Screen>
class header_table {
public:
    // std::monostate: a box of no field of its own, only emptied and locked
    // with the others (what the unit shows in it is its own).
    using field =
        std::variant<std::monostate, QString Screen::*, bool Screen::*, std::vector<QStringList> Screen::*>;
    struct entry {
        QWidget* box;
        field to;
        unsigned use = gathered_and_shown;
    };

    header_table() = default;
    header_table(std::initializer_list<entry> entries) : entries_(entries) {}

    void gather(Screen& s) const {
        // The grids' open editors first: the value gathered is what they show.
        for (const entry& e : entries_)
            header_box::finish_editing(e.box);
        for (const entry& e : entries_)
            if (!(e.use & shown_only))
                std::visit([&](auto to) { read(e.box, s, to); }, e.to);
    }
    void show(const Screen& s) const {
        for (const entry& e : entries_)
            if (!(e.use & gathered_only))
                std::visit([&](auto to) { put(e.box, s, to); }, e.to);
    }
    // The empty screen, or (`for_new`) what New empties.
    void clear(bool for_new) const;
    // Every box the inputs' lock reaches.
    void set_enabled(bool on) const;

private:
    static void read(QWidget*, Screen&, std::monostate) {}
    static void read(QWidget* box, Screen& s, QString Screen::*to) { s.*to = header_box::text(box); }
    static void read(QWidget* box, Screen& s, bool Screen::*to) { s.*to = header_box::ticked(box); }
    static void read(QWidget* box, Screen& s, std::vector<QStringList> Screen::*to) { s.*to = header_box::rows(box); }
    static void put(QWidget*, const Screen&, std::monostate) {}
    static void put(QWidget* box, const Screen& s, QString Screen::*to) { header_box::show_text(box, s.*to); }
    static void put(QWidget* box, const Screen& s, bool Screen::*to) { header_box::show_ticked(box, s.*to); }
    static void put(QWidget* box, const Screen& s, std::vector<QStringList> Screen::*to) {
        header_box::show_rows(box, s.*to);
    }

    std::vector<entry> entries_;
};

namespace header_box {
void empty(QWidget* box);
void enable(QWidget* box, bool on);
}  // namespace header_box

template <class Screen>
void header_table<Screen>::clear(bool for_new) const {
    for (const entry& e : entries_)
        if (for_new && e.use & zero_on_new)
            header_box::show_text(e.box, QStringLiteral("0"));
        else if (!(e.use & (for_new ? kept_by_new : kept_by_clear)))
            header_box::empty(e.box);
}

template <class Screen>
void header_table<Screen>::set_enabled(bool on) const {
    for (const entry& e : entries_)
        if (!(e.use & hidden))
            header_box::enable(e.box, on);
}

}  // namespace garment
