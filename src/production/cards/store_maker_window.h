#pragma once

#include "platform/ui/browse/browse_controller.h"
#include "production/cards/card_store_documents.h"

#include <QDialog>
#include <optional>
#include <vector>

class QComboBox;
class QPushButton;
class QRadioButton;

namespace ui {
class date_box;
}

namespace production {

// The production journal's last computed result: the numbers of the cards
// it lists, or none while it has computed nothing. The store-document makers
// work on these cards; the journal sets them with each calculation.
std::optional<std::vector<qint64>>& journal_cards();

// The two modal makers the production journal opens: `tolid_sodor_haval`
// writes the issue notes of the journal's cards' raw materials,
// `tolid_sodor_resead` the receipts of their products and waste. The date
// the documents carry is chosen (the card's, a typed one, the last
// document's), the nature picked from the list (the waste nature may also be
// typed). A run asks first; a refusal leaves the dialog open with its
// choices, a successful run closes it. Running needs the production update
// right, held at load and at each activation.
class store_maker_window : public QDialog {
public:
    enum kind { issue_notes, receipts };
    explicit store_maker_window(kind k, db::connection* conn = nullptr,
                                browse::prompts ask = browse::prompts::standard(), QWidget* parent = nullptr);

    QRadioButton *Option1 = nullptr, *Option2 = nullptr, *Option3 = nullptr;  // card, typed, last document's date
    ui::date_box* MDATE = nullptr;
    QComboBox* min_out = nullptr;       // the documents' nature
    QComboBox* MIN_OUT_pert = nullptr;  // receipts: the waste receipts' nature
    QPushButton *ok = nullptr, *ansaraf = nullptr;

    // The ok button: true when the documents were written.
    bool run();

protected:

private:
    void build();
    void apply_rights();
    db::connection& conn() const;

    kind kind_;
    db::connection* conn_;
    browse::prompts ask_;
};

}  // namespace production
