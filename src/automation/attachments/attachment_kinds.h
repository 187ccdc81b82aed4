#pragma once

// The kinds under which the cartable's items keep their attachments. Each
// table numbers its kinds on its own; the codes are shared with the family's
// other programs, which write most of these rows.
namespace automation::attachments {

// Scanned pages in `pictures`, numbered from 1 in radif.
namespace page_kind {
constexpr int incoming_letter = 21;
constexpr int outgoing_letter = 22;
constexpr int fax_email_draft = 23;  // written by the other programs, browsed by no view here
constexpr int internal_letter = 24;  // both internal-letter views
constexpr int archive_item = 55;
constexpr int workflow_item = 56;
}  // namespace page_kind

// Attached files in `data_public`.
namespace file_kind {
constexpr int incoming_letter = 1;
constexpr int outgoing_letter = 2;
constexpr int internal_letter = 3;
constexpr int archive_item = 4;
constexpr int workflow_item = 5;   // messages, request sheets, reports sent into the cartable
constexpr int workflow_reply = 6;  // files added when answering a workflow item
constexpr int fax_item = 7;
constexpr int email_item = 10;
constexpr int drafted_letter = 11;  // the letter's document, one row at radif 0
constexpr int salary_slip = 14;     // the slip's image, under the slip's inbox sanad and radif
constexpr int own_document = 99;    // sanad 0, the owner in carbar
}  // namespace file_kind

// Voice notes in `Data_wav`, signature notes in `Data_sign`.
namespace note_kind {
constexpr int incoming_letter = 1;
constexpr int outgoing_letter = 2;
constexpr int internal_letter = 3;
constexpr int archive_item = 4;
constexpr int workflow_item = 5;
constexpr int fax_item = 6;
constexpr int email_item = 7;
constexpr int message = 8;  // items of kind 0
constexpr int drafted_letter = 11;
}  // namespace note_kind

// Whose note a note row is (its `no`).
namespace note_no {
constexpr int item = 1;        // came with the item itself, radif 0
constexpr int reply = 2;       // the reply to one referral, radif = the referral's row
constexpr int copy_reply = 3;  // the reply to one copy of an internal letter
}  // namespace note_no

}  // namespace automation::attachments
