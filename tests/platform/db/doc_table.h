#pragma once

#include "support/test_db.h"

namespace test_support {

// A database with one small table of documents: a number, a short name (ten
// letters at most, so a longer one fails the statement) and a picture.
class doc_table_test : public db_test {
protected:
    void SetUp() override {
        db_test::SetUp();
        const db::dialect& d = conn().sql();
        conn().exec_direct(QStringLiteral("CREATE TABLE doc (") +
                           QStringList{d.column_sql(QStringLiteral("serial"), db::types::int_(), false, 0),
                                       d.column_sql(QStringLiteral("name"), db::types::varchar(10), true, {}),
                                       d.column_sql(QStringLiteral("picture"), db::types::binary(), true, {})}
                               .join(QStringLiteral(", ")) +
                           QStringLiteral(")"));
    }
    int count() { return conn().scalar(QStringLiteral("SELECT count(*) FROM doc")).toInt(); }
};

}  // namespace test_support
