/*
 * Builds the slot table of right identifiers from the grid rows and the catalogue-only entries,
 * and indexes the right targets by upper-cased identifier. Both are built once, at first use, and
 * then shared by later calls.
 */
#include "users/rights_catalogue.h"

#include <QHash>

namespace users {

namespace {

rights_catalogue_slots build_catalogue() {
    rights_catalogue_slots slots;
    // Slot 0, the mark of a row without a slot, falls outside the range and is dropped; slot 1
    // goes to index 0 and slot 370 to index 369.
    auto put = [&slots](int slot, const QString& identifier) {
        if (slot >= 1 && slot <= rights_catalogue_size)
            slots[static_cast<std::size_t>(slot - 1)] = identifier;
    };
    for (const rights_area& area : rights_areas())
        for (const right_row& r : area.rows) {
            put(r.slot, r.identifier);
            put(r.second_slot, r.identifier);
        }
    for (const catalogue_only_entry& e : catalogue_only_identifiers())
        put(e.slot, e.identifier);
    return slots;
}

const QHash<QString, const right_target*>& targets_by_upper_identifier() {
    // The index holds pointers into right_targets(), so that vector must not move or change after
    // the first lookup.
    static const QHash<QString, const right_target*> index = [] {
        QHash<QString, const right_target*> h;
        for (const right_target& t : right_targets())
            h.insert(t.identifier.toUpper(), &t);
        return h;
    }();
    return index;
}

}  // namespace

const rights_catalogue_slots& rights_catalogue() {
    static const rights_catalogue_slots slots = build_catalogue();
    return slots;
}

void fill_rights_catalogue() {
    rights_catalogue();
}

const right_target* find_right_target(const QString& identifier) {
    const auto& index = targets_by_upper_identifier();
    const auto it = index.constFind(identifier.toUpper());
    return it == index.constEnd() ? nullptr : it.value();
}

}  // namespace users
