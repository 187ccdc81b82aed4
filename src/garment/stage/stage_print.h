#pragma once

#include "platform/report/layout.h"

namespace garment {

struct stage;
class stage_window;

// The printed sheet of a finishing stage (washing, ironing and steam,
// quality control, packing; dyeing has none): the sheet's number, date,
// cut batch, worker, workshop and the stage's type and machine in the page
// header; its stored lines in grid order, numbered from 1 in each print,
// with the product's code and name, colour, size, rate and pieces; under
// the last line the pieces' total and the signatures.
report::layout stage_print_layout(const stage& st);

// The print of the window's stored sheet under the header as shown;
// nothing while a new sheet is entered, whose lines are not stored yet.
void print_stage_sheet(stage_window& window);

// The built-in layouts and the print button's builders.
void register_stage_prints();

}  // namespace garment
