/*
 * Checks the two questions asked of a centre's code: whether it is used at all (center_in_use) and
 * whether a final or approved document holds it (center_in_final_document). Both go through the
 * same table-driven run(), which empties the document tables, inserts the rows of one case and
 * compares the answer with the expected notice. No centre is stored for these tests, so the
 * answers rest on the codes in the documents alone.
 */
#include "center_fixture.h"

#include "base_data/centers/center_texts.h"
#include "base_data/centers/center_usage.h"

using namespace centers;

namespace {

// One situation and its answer. An empty notice means that nothing stands in the way; otherwise
// the full text must match, including the document number where one is shown.
struct use_case {
    const char* what;
    std::vector<const char*> rows;  // statements; "?" is the company
    std::optional<QString> notice;
};

class center_usage_test : public center_db_test {
protected:
    // Takes the check as a parameter because both functions have the same signature, so their
    // cases share one loop.
    void run(const std::vector<use_case>& cases,
             const std::function<std::optional<QString>(db::connection&, const QString&, int)>& check) {
        for (const use_case& c : cases) {
            // Emptied before each case, since a row left from the previous one could be found
            // first and change the answer. A new case that writes to another table needs that
            // table added here.
            for (const char* t : {"sale_book", "sale_book_radif", "tolid_generate", "center_collection", "bojeh_stock",
                                  "nagad_sanad", "hasab_sanad", "hasab_sanad_radif", "stock_book", "stock_book_radif",
                                  "stock_request", "stock_request_radif", "gharar_sanad", "person_person"})
                conn().exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
            for (const char* sql : c.rows) {
                const QString statement = QString::fromUtf8(sql);
                // Makes as many copies of the company as the statement has question marks: one
                // gives a list holding 3, none gives an empty list. The round brackets matter, as
                // braces would make a list of two values, the count and the company. A question
                // mark inside a quoted text would be counted too.
                conn().exec(statement, QVariantList(statement.count(QLatin1Char('?')), company));
            }
            // The code is passed with blanks around it in each case, so a check that compared it
            // untrimmed would miss the stored 010.
            EXPECT_EQ(check(conn(), QStringLiteral(" 010 "), company), c.notice) << c.what;
        }
    }
};

// Where several documents hold the code, only the first in the order of the check is named: with a
// sales line and a production card both present, the answer is the sale. The number shown depends
// on the kind. For no_sanad 1 it is the factor F77, while for no_sanad 3 it is the serial 6,
// although a factor F1 is stored as well.
TEST_F(center_usage_test, a_used_centre_is_named_by_its_first_use_in_the_fixed_order) {
    // Unknown kinds are treated differently by table: a bojeh_stock row with no_sanad 5 is no use,
    // but a nagad_sanad row with no_sanad 9 still counts and gets the general text. The row of
    // company 9 shows that the search stays within the company asked for.
    run({
            {"used nowhere", {}, std::nullopt},
            {"another company only", {"INSERT INTO center_collection (serial, name, center, company) VALUES (4, 'c', '010', 9)"},
             std::nullopt},
            {"only in a collection",
             {"INSERT INTO center_collection (serial, name, center, company) VALUES (4, 'c', '010', ?)"},
             use_collection + QStringLiteral("4")},
            {"sales line before production card",
             {"INSERT INTO tolid_generate (serial, center, company) VALUES (8, '010', ?)",
              "INSERT INTO sale_book (serial, no_sanad, factor, company) VALUES (5, 1, 'F77', ?)",
              "INSERT INTO sale_book_radif (serial, no_sanad, center, company) VALUES (5, 1, '010', ?)"},
             use_sale_1 + QStringLiteral("F77")},
            {"pro-forma shows its serial",
             {"INSERT INTO sale_book (serial, no_sanad, factor, company) VALUES (6, 3, 'F1', ?)",
              "INSERT INTO sale_book_radif (serial, no_sanad, center, company) VALUES (6, 3, '010', ?)"},
             use_sale_3 + QStringLiteral("6")},
            {"a forecast of another kind is no use",
             {"INSERT INTO bojeh_stock (no_sanad, center, company) VALUES (5, '010', ?)"}, std::nullopt},
            {"a purchase forecast",
             {"INSERT INTO bojeh_stock (no_sanad, center, company) VALUES (2, '010', ?)"}, use_bojeh_stock_2},
            {"a cash payment",
             {"INSERT INTO nagad_sanad (serial, no_sanad, center, company, no) VALUES (31, 2, '010', ?, 'x')"},
             use_nagad_2 + QStringLiteral("31")},
            {"a cash document of an unknown kind still counts",
             {"INSERT INTO nagad_sanad (serial, no_sanad, center, company, no) VALUES (32, 9, '010', ?, 'x')"},
             use_nagad_other + QStringLiteral("32")},
            {"a production card",
             {"INSERT INTO tolid_generate (serial, center, company) VALUES (8, '010', ?)"}, use_tolid},
        },
        &center_in_use);
}

TEST_F(center_usage_test, only_final_or_approved_documents_stop_a_code_change) {
    // The voucher is named before the card when both are final. Goods requests go by tayid instead
    // of final, and sale_book, gharar_sanad and person_person are found by the code in the
    // document's own row, without a line table.
    run({
            {"documents not final", {"INSERT INTO hasab_sanad (serial, final, company) VALUES (1, '0', ?)",
                                     "INSERT INTO hasab_sanad_radif (serial, center, company) VALUES (1, '010', ?)",
                                     "INSERT INTO tolid_generate (serial, final, center, company) VALUES (8, 0, '010', ?)"},
             std::nullopt},
            {"a final voucher before a final card",
             {"INSERT INTO hasab_sanad (serial, final, company) VALUES (12, '1', ?)",
              "INSERT INTO hasab_sanad_radif (serial, center, company) VALUES (12, '010', ?)",
              "INSERT INTO tolid_generate (serial, final, center, company) VALUES (8, 1, '010', ?)"},
             final_hasab + QStringLiteral(" 12")},
            {"a receipt line does not count for a final issue of the same number",
             {"INSERT INTO stock_book (serial, no_sanad, final, company) VALUES (3, 1, 0, ?)",
              "INSERT INTO stock_book (serial, no_sanad, final, company) VALUES (3, 2, 1, ?)",
              "INSERT INTO stock_book_radif (serial, no_sanad, center, company) VALUES (3, 1, '010', ?)"},
             std::nullopt},
            {"a final issue", {"INSERT INTO stock_book (serial, no_sanad, final, company) VALUES (3, 2, 1, ?)",
                               "INSERT INTO stock_book_radif (serial, no_sanad, center, company) VALUES (3, 2, '010', ?)"},
             final_stock_out + QStringLiteral(" 3")},
            {"a goods request only when approved",
             {"INSERT INTO stock_request (serial, tayid, company) VALUES (4, 0, ?)",
              "INSERT INTO stock_request_radif (serial, center, company) VALUES (4, '010', ?)"},
             std::nullopt},
            {"an approved goods request",
             {"INSERT INTO stock_request (serial, tayid, company) VALUES (4, 1, ?)",
              "INSERT INTO stock_request_radif (serial, center, company) VALUES (4, '010', ?)"},
             final_stock_request + QStringLiteral(" 4")},
            {"an invoice header with the code",
             {"INSERT INTO sale_book (serial, no_sanad, factor, final, center, company) VALUES (9, 2, 'F', 1, '010', ?)"},
             final_sale_1 + QStringLiteral(" 9")},
            {"a contract number as stored",
             {"INSERT INTO gharar_sanad (number, final, center, company) VALUES ('G-1', '1', '010', ?)"},
             final_gharar + QStringLiteral("G-1")},
            {"a final personnel record",
             {"INSERT INTO person_person (person, final, center, company) VALUES ('P9', 1, '010', ?)"},
             final_person + QStringLiteral("P9")},
        },
        &center_in_final_document);
}

}  // namespace
