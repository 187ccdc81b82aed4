/*
 * Connects the production area to the rest of the program: its tables go into the caller's
 * catalogue, its windows into the startup form registry under fixed names, and its three print
 * registrations are run. The windows are held as one table of name, opening kind and factory,
 * which the registering function walks once, handing each row to the registry. No window is built
 * on that pass; a factory creates its window only when it is called later. A new window therefore
 * needs its header included here and one row in the table, with no change to the loop.
 */
#include "production/area/production_area.h"

#include "production/cards/card_lock_window.h"
#include "production/cards/card_print.h"
#include "production/cards/card_view.h"
#include "production/costing/windows/center_list_window.h"
#include "production/cards/card_window.h"
#include "production/formulas/fee_change_window.h"
#include "production/formulas/formula_final.h"
#include "production/formulas/formula_window.h"
#include "production/formulas/machine_window.h"
#include "production/costing/production_tables.h"
#include "production/costing/windows/calc_window.h"
#include "production/daily/daily_sheet_window.h"
#include "production/costing/windows/estimate_window.h"
#include "production/formulas/product_book.h"
#include "production/formulas/product_book_print.h"
#include "production/formulas/product_card_print.h"
#include "production/daily/programme_windows.h"
#include "production/costing/windows/set_rial_window.h"
#include "production/formulas/stage_time_window.h"
#include "production/cards/store_maker_window.h"
#include "production/formulas/tolid_base.h"
#include "production/settings/tolid_finding.h"
#include "production/settings/tolid_setup.h"
#include "production/settings/transfer_windows.h"
#include "startup/forms/show_form.h"

namespace production {

namespace {

struct form_entry {
    // Points at a string literal, which lives as long as the program, so entries can be copied
    // freely. The text is later read as Latin-1, so it has to stay within that character set. It
    // need not match the class built: "tolid_product" makes a formula_window.
    const char* name;
    // Chosen for each name, not for each class: card_lock_window is modal under "TOLID_final" but
    // a child under "tolid_unfinal".
    startup::form_kind kind;
    // Each call makes a new window with no parent passed to it, so the caller has to see to its
    // lifetime.
    startup::form_factory make;
};

// Every window of the area, by the name show_form opens it under.
std::vector<form_entry> production_forms() {
    using startup::form_kind;
    // One class may serve several names, told apart by the argument inside the lambda:
    // "tolid_calc" and "tolid_calc_doreh" both build a calc_window, the first with monthly, the
    // second with periodic. Arguments such as product_window() or card_export_spec() are evaluated
    // inside the lambda too, so they are made afresh at each opening and not while this list is
    // built. The cast to QWidget* fixes a lambda's return type; rows without it return the derived
    // pointer and leave the conversion to the factory type.
    return {
        {"tolid_program", form_kind::child, [] { return static_cast<QWidget*>(new tolid_program()); }},
        {"tolid_program_month", form_kind::child, [] { return static_cast<QWidget*>(new tolid_program_month()); }},
        {"tolid_product", form_kind::child, [] { return new formula_window(product_window()); }},
        {"tolid_product_kayf", form_kind::child, [] { return new formula_window(quality_window()); }},
        {"tolid_product_doreh", form_kind::child, [] { return new formula_window(stage_window()); }},
        {"TOLID_product_final", form_kind::modal,
         [] { return new formula_lock_window(formula_lock_window::finalise); }},
        {"tolid_product_unfinal", form_kind::child,
         [] { return new formula_lock_window(formula_lock_window::unfinalise); }},
        {"tolid_generate", form_kind::child, [] { return static_cast<QWidget*>(new tolid_generate()); }},
        {"TOLID_final", form_kind::modal, [] { return static_cast<QWidget*>(new card_lock_window(lock_kind::finalise)); }},
        {"tolid_final_final", form_kind::modal,
         [] { return static_cast<QWidget*>(new card_lock_window(lock_kind::finalise_definitively)); }},
        {"tolid_unfinal", form_kind::child,
         [] { return static_cast<QWidget*>(new card_lock_window(lock_kind::unfinalise)); }},
        {"tolid_sodor_haval", form_kind::modal,
         [] { return static_cast<QWidget*>(new store_maker_window(store_maker_window::issue_notes)); }},
        {"tolid_sodor_resead", form_kind::modal,
         [] { return static_cast<QWidget*>(new store_maker_window(store_maker_window::receipts)); }},
        {"tolid_generate_view", form_kind::child, [] { return static_cast<QWidget*>(new tolid_generate_view()); }},
        {"tolid_machine", form_kind::child, [] { return new machine_window(); }},
        {"tolid_product_fee", form_kind::child, [] { return new fee_change_window(); }},
        {"tolid_base", form_kind::child, [] { return static_cast<QWidget*>(new tolid_base()); }},
        {"tolid_center_list", form_kind::child,
         [] { return static_cast<QWidget*>(new center_list_window(production_centres())); }},
        {"tolid_center_list1", form_kind::child,
         [] { return static_cast<QWidget*>(new center_list_window(service_centres())); }},
        {"tolid_product_period", form_kind::child, [] { return static_cast<QWidget*>(new tolid_product_period()); }},
        {"tolid_product_book", form_kind::child, [] { return static_cast<QWidget*>(make_product_book()); }},
        {"tolid_setup", form_kind::child, [] { return static_cast<QWidget*>(new tolid_setup()); }},
        {"tolid_finding", form_kind::child, [] { return static_cast<QWidget*>(new tolid_finding()); }},
        {"tolid_calc", form_kind::modal, [] { return static_cast<QWidget*>(new calc_window(calc_window::monthly)); }},
        {"tolid_calc_doreh", form_kind::modal,
         [] { return static_cast<QWidget*>(new calc_window(calc_window::periodic)); }},
        {"tolid_set_rial", form_kind::child, [] { return static_cast<QWidget*>(new tolid_set_rial()); }},
        {"tolid_calc_virtual", form_kind::child, [] { return static_cast<QWidget*>(new estimate_window()); }},
        {"tolid_gelvar_daily", form_kind::child, [] { return static_cast<QWidget*>(new tolid_gelvar_daily()); }},
        {"tolid_barg_export", form_kind::child, [] { return static_cast<QWidget*>(new transfer_export_window(card_export_spec())); }},
        {"tolid_barg_import", form_kind::child, [] { return static_cast<QWidget*>(new transfer_import_window(card_import_spec())); }},
        {"tolid_gelvar_export", form_kind::child, [] { return static_cast<QWidget*>(new transfer_export_window(daily_export_spec())); }},
        {"tolid_gelvar_import", form_kind::child, [] { return static_cast<QWidget*>(new transfer_import_window(daily_import_spec())); }},
        {"tolid_product_export", form_kind::child, [] { return static_cast<QWidget*>(new transfer_export_window(product_export_spec())); }},
        {"tolid_product_import", form_kind::child, [] { return static_cast<QWidget*>(new transfer_import_window(product_import_spec())); }},
        {"tolid_product_doreh_export", form_kind::child, [] { return static_cast<QWidget*>(new transfer_export_window(semi_finished_export_spec())); }},
        {"tolid_product_doreh_import", form_kind::child, [] { return static_cast<QWidget*>(new transfer_import_window(semi_finished_import_spec())); }},
        {"tolid_product_kayf_export", form_kind::child, [] { return static_cast<QWidget*>(new transfer_export_window(quality_export_spec())); }},
        {"tolid_product_kayf_import", form_kind::child, [] { return static_cast<QWidget*>(new transfer_import_window(quality_import_spec())); }},
        {"tolid_product_stock_import", form_kind::child, [] { return static_cast<QWidget*>(new transfer_import_window(stock_import_spec())); }},
    };
}

}  // namespace

// Runs in three steps: tables, windows, prints. Only the first uses `cat`; the others take no
// catalogue and record their entries elsewhere, so calling this again with another catalogue would
// also repeat the window and print registrations.
void register_production_area(schema::catalogue& cat) {
    declare_production_tables(cat);
    // The list is a temporary that lives until the loop ends, so `f` must not be kept by reference
    // beyond it. Names are passed on in list order with no check for duplicates here, so a new row
    // needs a name not already in the list.
    for (const form_entry& f : production_forms())
        startup::register_form(QString::fromLatin1(f.name), f.kind, f.make);
    // Prints have no row in the window table; each registers itself through its own call, and a
    // further one would need its call added here.
    register_card_print();
    register_product_card_print();
    register_product_book_print();
}

}  // namespace production
