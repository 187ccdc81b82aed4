#pragma once

#include "base_data_centers/center_fixture.h"
#include "partners/projects/project_tables.h"
#include "schema/listing_tables.h"

// A year database with the project tables and the other programs' tables
// that refer to projects, logged in to company 3 as user 7 with the update
// right of the tools area.
class project_db_test : public center_db_test {
protected:
    void declare_more(schema::catalogue& c) override {
        projects::declare_project_tables(c);
        schema::declare_listing_tables(c);
    }

    void put_project(const QString& code, const QString& name, int in_company = company, int active = 1) {
        conn().exec(QStringLiteral("INSERT INTO projeh (projeh_code, projeh_name, active, company) VALUES (?, ?, ?, ?)"),
                    {code, name, active, in_company});
    }
    qint64 projects_of_company() {
        return count(QStringLiteral("SELECT count(*) FROM projeh WHERE company = ?"), {company});
    }
};
