/*
 * Adds to the schema catalogue the project table, its settings, its collections and the `projeh`
 * column of the tables that refer to a project. The first tables are written out in full, and the
 * referring ones come from one loop over their names with a few exceptions by name. The codes
 * listed by move_list() in project_use.cpp live in these columns, so the two lists have to stay in
 * step.
 */
#include "partners/projects/project_tables.h"

#include "schema/catalogue.h"

#include <QVariant>

using namespace db::types;
using schema::table;

namespace projects {

void declare_project_tables(schema::catalogue& cat) {
    const QString company = QStringLiteral("company");
    const QString projeh = QStringLiteral("projeh");
    // The code column holds five characters, so a three-digit code widened with two zeros on the
    // left still fits: 007 becomes 00007. Code and name have no default and must be supplied by an
    // insert. `active` defaults to 1, as in project_record. The index called `number` is on the
    // name.
    cat.add(table(QStringLiteral("projeh"))
                .col(QStringLiteral("projeh_code"), varchar(5))
                .col(QStringLiteral("projeh_name"), varchar(30))
                .col(QStringLiteral("projeh_tabag"), varchar(20), QString())
                .col(QStringLiteral("projeh_group"), varchar(20), QString())
                .col(QStringLiteral("projeh_attach"), varchar(1000), QString())
                .col(QStringLiteral("projeh_debit"), bigint(), 0)
                .col(QStringLiteral("projeh_credit"), bigint(), 0)
                .col(QStringLiteral("projeh_atabar"), bigint(), 0)
                .col(QStringLiteral("projeh_dollar"), bigint(), 0)
                .col(QStringLiteral("projeh_no_dollar"), varchar(20), QString())
                .col(QStringLiteral("projeh_account"), varchar(20), QString())
                .col(QStringLiteral("active"), int_(), 1)
                .col(company, tinyint())
                .idx(QStringLiteral("code"), {QStringLiteral("projeh_code")})
                .idx(QStringLiteral("number"), {QStringLiteral("projeh_name")}));
    // A new row starts with `active` at 0, the opposite of the project table's own `active`, which
    // starts at 1.
    cat.add(table(QStringLiteral("projeh_setup"))
                .col(company, tinyint(), 1)
                .col(QStringLiteral("active"), tinyint(), 0)
                .col(QStringLiteral("serial_width"), bigint(), 3));
    // One row holds one member, so the serial repeats over the rows of a collection; `projeh` is
    // the member's code and follows a code change through move_list().
    cat.add(table(QStringLiteral("projeh_collection"))
                .col(QStringLiteral("serial"), int_())
                .col(QStringLiteral("name"), varchar(30))
                .col(QStringLiteral("attach"), varchar(1000), QString())
                .col(QStringLiteral("radif"), bigint(), 0)
                .col(projeh, varchar(5), QStringLiteral("0"))
                .col(company, tinyint())
                .idx(QStringLiteral("serial"), {QStringLiteral("serial")}));
    // The chart of accounts links an account to a project collection by number.
    cat.add(table(QStringLiteral("hasab_hasab")).req(QStringLiteral("projeh_collection"), int_(), 0));

    // The tables that refer to a project by its code. Two keep the column
    // without a default, as their owners declare it; the payroll's
    // insurance work rows keep a longer one. Where the company column is
    // declared by its owner with another type it is left to the owner.
    for (const char* name :
         {"tolid_cloth_boresh", "tolid_cloth_dokht", "tolid_cloth_tamir", "monshi_rozaneh", "hasab_sanad_radif",
          "hasab_sanad_daily_radif", "hasab_sanad_month_radif", "hasab_saham_projeh", "nagad_sanad", "nagad_tankhah",
          "nagad_sorat", "bojeh_takhsis", "bojeh_stock", "bojeh_takhsis_edit", "stock_book_radif",
          "stock_movagat_radif", "stock_to_stock_radif", "stock_request_radif", "stock_product_generate",
          "sale_book_radif", "sale_pas_barg", "sale_request_radif", "kharid_request_radif", "dabir_sanad",
          "gharar_sanad", "amval_sanad", "amval_situation", "amval_asset", "tolid_generate", "tolid_over",
          "person_person", "person_hogog", "person_work_add_work", "person_work_carcard", "person_adding_public",
          "person_menus_public", "person_aman_work", "person_bimeh_old"}) {
        const QString n = QString::fromLatin1(name);
        table t(n);
        // These names must match the list above letter for letter; a misspelt one would fall
        // through to the last branch and get an empty default.
        if (n == QLatin1String("hasab_sanad_radif") || n == QLatin1String("nagad_sanad"))
            t.col(projeh, varchar(5));
        else if (n == QLatin1String("person_aman_work"))
            t.col(projeh, varchar(10), QString());
        else
            t.col(projeh, varchar(5), QString());
        if (n != QLatin1String("nagad_sanad") && n != QLatin1String("person_person"))
            t.col(company, tinyint());
        // The use notices for cutting and sewing print the serial of the row they find, so the
        // column has to be declared along with the project code.
        if (n.startsWith(QLatin1String("tolid_cloth_")))
            t.col(QStringLiteral("serial"), bigint());
        cat.add(t);
    }
}

}  // namespace projects
