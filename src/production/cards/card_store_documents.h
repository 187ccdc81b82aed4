#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace db {
class connection;
}

namespace production {

// The store documents made from final production cards for the warehouse
// program: issue notes for the cards' raw materials (one per card and
// material store) and receipts for their products (one per product store)
// and waste (one per waste store). Each run is one transaction under the
// store documents' write lock: headers, lines, the cards' marks, the parts'
// on-hand quantities and the stamp of the part table together. A card
// already marked by an earlier run is skipped, so running a maker twice
// writes nothing the second time.

// Which date the documents carry.
enum class document_date { card, typed, last_document };

struct maker_choices {
    document_date date = document_date::card;
    QString typed_date;    // with document_date::typed
    QString nature;        // the documents' nature (in_out)
    QString waste_nature;  // receipts: the waste receipts' nature
};

// One material line of a card, as the production journal lists them (by
// card number, then store).
struct issue_row {
    qint64 card = 0;
    QString stock, part, quantity, center, projeh, date, person_save;
};
// One card, as the production journal lists them (by card number).
struct receipt_row {
    qint64 card = 0;
    QString part, stock, stock_pert, quantity, pert, tamam, center, projeh, date, expire_date, lot_number, gharar,
        description, person_save;
    bool batel = false;
};

// The store document natures of a kind (1 receipt, 2 issue) of the
// company: those the store settings keep (`stock_in_out`) and those its
// documents of that kind already carry, trimmed, each once, in name order.
QStringList stock_list_in_out(db::connection& conn, int kind, int company);

// The journal's rows for these cards: the final, non-void ones among them.
std::vector<issue_row> issue_rows_of(db::connection& conn, const std::vector<qint64>& cards, int company);
std::vector<receipt_row> receipt_rows_of(db::connection& conn, const std::vector<qint64>& cards, int company);

// Makes the documents; the refusal's notice (nature missing, nothing to
// transfer) or nullopt when they were written. A database error raises with
// nothing written.
std::optional<QString> make_issue_notes(db::connection& conn, const std::vector<issue_row>& rows,
                                        const maker_choices& choices, int company);
std::optional<QString> make_receipts(db::connection& conn, const std::vector<receipt_row>& rows,
                                     const maker_choices& choices, int company);

// The same for these cards as they stand: their journal rows are read under
// the card range lock, inside the documents' transaction, so a card saved
// or un-finalised on another workstation meanwhile is taken as it was left
// (another range write under way: the in-use notice after a short wait).
std::optional<QString> make_issue_notes_of_cards(db::connection& conn, const std::vector<qint64>& cards,
                                                 const maker_choices& choices, int company);
std::optional<QString> make_receipts_of_cards(db::connection& conn, const std::vector<qint64>& cards,
                                              const maker_choices& choices, int company);

// A whole amount with a half going to the even neighbour (3751.5 -> 3752,
// 2.5 -> 2), as the receipts' amounts are rounded.
QString whole_to_even(const QString& value);

namespace maker_texts {
inline const QString question = QStringLiteral(" آيا مطمئن هستيد ..... ");
inline const QString no_nature = QStringLiteral(" نوع و ماهيت سند بايد مشخص گردد ........");
inline const QString no_waste_nature = QStringLiteral(" نوع و ماهيت پرت توليد بايد مشخص گردد ........");
inline const QString nothing = QStringLiteral(" سندي براي انتقال وجود ندارد ........");
inline const QString issued = QStringLiteral(" اسناد حواله انبار ايجاد و منتقل گرديد ");
inline const QString received = QStringLiteral(" اسناد رسيد انبار ايجاد و منتقل گرديد ");
inline const QString card_attach = QStringLiteral(" برگه توليد شماره ");
inline const QString waste_attach = QStringLiteral(" برگه پرت توليد شماره ");
}  // namespace maker_texts

}  // namespace production
