#pragma once

#include "base_data/activity/activity_summary.h"

#include <initializer_list>
#include <vector>

// The document columns the activity summaries share. Each kind of document
// keeps the same columns at its two ends in every summary; a summary names
// only what it shows between them.
namespace activity {

// Voucher lines: credit, debit and description, then `between` (the
// accounts and the other codes), then date and voucher number.
std::vector<column_def> voucher_columns(std::initializer_list<column_def> between);

// Receipts or payments: the amount column `amount` under `caption`, then
// `between`, then the cheque's dates, the date, the kind and the document.
std::vector<column_def> cash_columns(const char* amount, const char16_t* caption,
                                     std::initializer_list<column_def> between);

// Store documents: amount, price and quantity, then `between`, then the
// store, the part, the date and the document.
std::vector<column_def> store_columns(std::initializer_list<column_def> between);

// Letters: the subject, then `between` (senders and receivers), then the
// attachment, the letter's date and number and the book's row.
std::vector<column_def> letter_columns(std::initializer_list<column_def> between);

}  // namespace activity
