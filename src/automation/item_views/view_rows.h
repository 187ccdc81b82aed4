#pragma once

#include <QString>
#include <optional>
#include <vector>

// What tells one item view from another: a row each. The cartable opens an
// item of a kind in the view of its row; the view builds and loads itself
// from the row alone, so no view copies another.
//
//     const view_row* row = find_view_row(QStringLiteral("dabir_auto_sanad_fax"));
//     auto* view = new item_view(*row);   // the load runs here
namespace automation::item_views {

// The shape of the document panel.
enum class panel_shape {
    letter,       // the four letter views: the register row with names
    archive,      // the archive item: the smaller register panel
    draft,        // the letter to be drafted: the smaller panel, and its document
    workflow,     // dabir_auto_car: the request text, own and answer files
    fax_email,    // dabir_auto_fax / dabir_auto_email: the item and its rows
    salary_slip,  // the slip's image; its view is not built here
};

// Which number the history's note marks are looked up under: the number the
// panel shows (an empty box giving 0), or the item's number.
enum class mark_source { panel_number, item_number };

// A history grid: the referral (or copy) rows of the item.
struct history_source {
    QString table;             // dabir_arja, dabir_copy, dabir_arja_int, dabir_copy_int, dabir_auto_arja
    int kind = -1;             // `no` of the rows of dabir_auto_arja; -1 for the letter tables
    int note_no = 2;           // whose notes: 2 the answer to a referral, 3 to a copy
    bool letter_dates = false; // the dates shown: arja_date / return_date, else zaman_arja / zaman_pasokh
    mark_source mark = mark_source::panel_number;
    int layout_grid = 0;       // its layout file's grid number (0: none)
};

struct view_row {
    QString form;     // the form's name and objectName
    QString caption;
    int kind_code = 0;    // the cartable's kind code (`no` of Dabir_inbox)
    QString status;       // internal letters: the row's status, "1" referral, "2" copy
    panel_shape shape = panel_shape::letter;
    int register_kind = 0;  // `no_sanad` of dabir_sanad (register panels)
    QString item_table;     // the workflow, fax and e-mail item tables
    int page_kind = 0;      // `no_sanad` of pictures; 0: no page tab
    int file_kind = 0;      // `no_sanad` of data_public for the item's files; 0: none
    int answer_file_kind = 0;  // the workflow item's answer files
    int row_kind = 0;       // fax and e-mail: `no` of dabir_auto_arja_radif
    history_source referrals;
    std::optional<history_source> copies;
    int notes_kind = 0;     // `no_sanad` of Data_wav and Data_sign
    QString adari_column;   // the dabir_adari column that lets the user see the other referrals
    QString recipient_kind; // the kind title recipients must be allowed; empty: no re-referral strip
    int referral_layout_grid = 0;  // the re-referral grid's layout file (0: none)
    QString log_phrase;     // the seen-log row's description starts with it
    QString hidden_notice;  // shown in place of the referral history
    int picture = 0;        // the large picture, from the image list `automation`
    bool own_notes = false; // play and show the item's own notes
};

// The ten rows: the nine views of referred items and the salary slip.
const std::vector<view_row>& view_rows();
const view_row* find_view_row(const QString& form);

}  // namespace automation::item_views
