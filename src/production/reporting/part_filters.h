#pragma once

#include "platform/ui/report/report_form.h"

// The part filters of the report forms that list parts rather than cards:
// the class and group lists (mtabag, mgroup), the part code pattern
// (mnum_part, "%" at load) and the named part collection (part_mix_list).
//
//     d.filters = part_filter_panel();
//     ui::condition c;
//     add_part_conditions(c, f, QStringLiteral("p"), QStringLiteral("w.part"), company);
namespace tools {
class report_frame;
}

namespace production_reports {

std::vector<ui::filter_spec> part_filter_panel();

// The company's named part collections (serial, name), by number.
db::row_set part_mix_list(db::connection& conn);

// Each filled part filter as a clause: the class and group on the part
// master `part_alias`, the code pattern (LIKE, unless empty or "%") and the
// collection on `code_column`.
void add_part_conditions(ui::condition& c, const ui::report_filters& f, const QString& part_alias,
                         const QString& code_column, int company);

// " FROM tolid_generate s JOIN stock_part p ... WHERE ...": the company's
// final cards dated from mdate1 to mdate2 (void cards count), each with its
// product, under the part filters; `values` takes the parameters.
QString final_cards_from(const ui::report_filters& f, int company, QVariantList& values);

// " FROM (grouped) s JOIN stock_part p ...": the rows of `grouped_cards`, a
// grouping of the cards of final_cards_from by their own columns (the
// product among them, named `part`), each with its product again for the
// name and unit; `values` takes the company. The cards are grouped before
// the product is joined because the planner of the server counts a group
// for every distinct product name in the part master, not in the cards:
// with as many products as cards it takes the groups for as many as the
// cards, sorts them all by every grouped column on disk, and grows far past
// the cards' count.
QString grouped_cards_named(const QString& grouped_cards, int company, QVariantList& values);

// The print's captions of the part filters: the class, group and collection
// texts, or their "بدون ..." texts when blank.
std::vector<std::pair<QString, QString>> part_filter_captions(const ui::report_filters& f);
// Those captions in their fields of the print's page header.
void print_part_captions(tools::report_frame& frame, const ui::report_form& form);

// The print's part filter fields MTABAG, MGROUP and mpart_mix (their
// captions) and mnum_part (the pattern as typed).
void print_part_filters(tools::report_frame& frame, const ui::report_filters& f);

// m_product: the product definition of the grid's current row (its "part"
// column) through show_form, its serial in product_to_show. A product without
// a definition opens nothing, or, `without_definition`, the product form with
// product_to_show 0.
void open_product_of_row(ui::report_form& form, bool without_definition);

}  // namespace production_reports
