/*
 * Checks the two lookups that find references to a project code: project_in_use, which reports the
 * first place that refers to it, and project_in_final_document, which counts just those documents
 * marked final. Both return a ready notice, or an empty optional when nothing is found. The tests
 * write straight into the referring tables and never insert the project itself, so the answers
 * rest on the references alone. The SQL spells the company out as 3, the one the lookups are asked
 * about, and uses 4 for a foreign one.
 */
#include "project_fixture.h"

#include "partners/projects/project_use.h"
#include "platform/db/connection.h"

using namespace projects;

namespace {

class project_use_test : public project_db_test {
protected:
    // An empty result means that no reference was found for this code in company 3.
    std::optional<QString> used(const QString& code = QStringLiteral("001")) {
        return project_in_use(conn(), code, company);
    }
};

TEST_F(project_use_test, each_kind_of_use_names_its_document) {
    // Each case inserts a single reference and expects the full notice. The two nagad_sanad cases
    // differ by no_sanad: 3 has a wording of its own, while 7 falls back to a notice made of the
    // table name and the serial, 9.
    struct row {
        const char* what;
        const char* insert;
        QString notice;
    } rows[] = {
        {"a member of a project collection", "INSERT INTO projeh_collection (serial, name, projeh, company) VALUES (4, 'c', '001', 3)",
         QStringLiteral(" كد پروژه در مجموع پروژه داراي گردش ميباشد ... كد مجموعه 4")},
        {"a line of a voucher that is not final", "INSERT INTO hasab_sanad_radif (serial, projeh, company) VALUES (12, '001', 3)",
         QStringLiteral(" كد پروژه در حسابداري مالي داراي گردش ميباشد ... سند شماره 12")},
        {"a cheque received", "INSERT INTO nagad_sanad (serial, no_sanad, projeh, company) VALUES (8, 3, '001', 3)",
         QStringLiteral(" كد پروژه در اسناد نقدينگي .. دريافت چک  داراي گردش ميباشد ... سند شماره 8")},
        {"a cash kind without a notice", "INSERT INTO nagad_sanad (serial, no_sanad, projeh, company) VALUES (9, 7, '001', 3)",
         QStringLiteral(" كد پروژه در جدول nagad_sanad داراي گردش ميباشد 9")},
        {"a budget allocation", "INSERT INTO bojeh_takhsis (projeh, company) VALUES ('001', 3)",
         QStringLiteral(" كد پروژه در تخصيصات بودجه داراي گردش ميباشد ")},
        {"a purchase forecast", "INSERT INTO bojeh_stock (no_sanad, projeh, company) VALUES (2, '001', 3)",
         QStringLiteral(" كد پروژه در اسناد پيش بيني خريد در بودجه داراي گردش ميباشد ... ")},
        {"a personnel card", "INSERT INTO person_person (person, projeh, company) VALUES ('p12', '001', 3)",
         QStringLiteral(" كد پروژه در اطلاعات پرسنلي داراي گردش ميباشد ... شماره پرسنل p12")},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        // The lookup gives one notice, so a reference left by an earlier case could hide the one
        // under test. These deletes must cover every table the cases insert into; a new case with
        // another table needs it added here.
        conn().exec(QStringLiteral("DELETE FROM projeh_collection"));
        for (const char* t : {"hasab_sanad_radif", "nagad_sanad", "bojeh_takhsis", "bojeh_stock", "person_person"})
            conn().exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
        // Proves that the cleared tables give no notice, so the one expected next can come just
        // from the row inserted after this.
        EXPECT_FALSE(used());
        conn().exec(QString::fromLatin1(r.insert));
        EXPECT_EQ(used().value_or(QString()), r.notice);
        // The same rows must not count for another code.
        EXPECT_FALSE(used(QStringLiteral("002")));
    }
}

TEST_F(project_use_test, a_sales_invoice_line_names_the_header_factor_and_the_first_place_wins) {
    // The header and its line are tied by serial 5 and no_sanad 1. The line has no invoice number
    // of its own, so the notice must fetch F-77 from the header instead of showing the serial.
    conn().exec(QStringLiteral("INSERT INTO sale_book (serial, no_sanad, factor, company) VALUES (5, 1, 'F-77', 3)"));
    conn().exec(QStringLiteral("INSERT INTO sale_book_radif (serial, no_sanad, projeh, company) VALUES (5, 1, '001', 3)"));
    EXPECT_EQ(used().value_or(QString()),
              QStringLiteral(" كد پروژه در اسناد فروش داراي گردش ميباشد ... فاكتور فروش شماره F-77"));
    // The invoice line is still there, but the request is now reported: the places are searched in
    // a fixed order, and neither the age of a row nor its insertion decides.
    conn().exec(QStringLiteral("INSERT INTO sale_request_radif (serial, projeh, company) VALUES (31, '001', 3)"));
    EXPECT_EQ(used().value_or(QString()),
              QStringLiteral(" كد پروژه در فرم در خواست خريد در سيستم فروش داراي گردش ميباشد ... سند شماره 31"));
}

TEST_F(project_use_test, a_forecast_of_another_kind_and_another_company_are_no_use) {
    // A forecast counts with no_sanad 2, as in the cases above; kind 4 refers to the same project
    // and is passed over.
    conn().exec(QStringLiteral("INSERT INTO bojeh_stock (no_sanad, projeh, company) VALUES (4, '001', 3)"));
    conn().exec(QStringLiteral("INSERT INTO hasab_sanad_radif (serial, projeh, company) VALUES (1, '001', 4)"));
    EXPECT_FALSE(used());
}

TEST_F(project_use_test, only_final_documents_count_before_a_code_change) {
    // A voucher line has no final mark in this insert; the header with the same serial, 6,
    // decides. While that is '0', the line does not count.
    conn().exec(QStringLiteral("INSERT INTO hasab_sanad (serial, final, company) VALUES (6, '0', 3)"));
    conn().exec(QStringLiteral("INSERT INTO hasab_sanad_radif (serial, projeh, company) VALUES (6, '001', 3)"));
    EXPECT_FALSE(project_in_final_document(conn(), QStringLiteral("001"), company));
    // Here the mark stands on the row that holds the project, so no header is needed.
    conn().exec(QStringLiteral("INSERT INTO tolid_generate (serial, final, projeh, company) VALUES (2, 1, '001', 3)"));
    EXPECT_EQ(project_in_final_document(conn(), QStringLiteral("001"), company).value_or(QString()),
              QStringLiteral(" كد پروژه در اسناد اعلام توليد در سيستم توليد داراي گردش بوده و قطعي شده است "));
    // Now both documents are final. The voucher is the one reported, which shows that accounting
    // is searched before production.
    conn().exec(QStringLiteral("UPDATE hasab_sanad SET final = '1'"));
    EXPECT_EQ(project_in_final_document(conn(), QStringLiteral("001"), company).value_or(QString()),
              QStringLiteral(" كد پروژه در حسابداري مالي داراي گردش بوده و قطعي شده است .... سند شماره 6"));
}

}  // namespace
