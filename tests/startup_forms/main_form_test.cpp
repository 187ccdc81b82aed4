/*
 * Checks main_form as the holder of shared scratch queries, a picture store for database columns
 * and the image lists. The database tests hand the form a connection over a small table and run
 * statements through open(), which fills the record set it is given. The other tests build a form
 * without that step and look at its error and at its icons.
 */
#include "startup/forms/main_form.h"
#include "startup/forms/pictures.h"

#include "platform/db/column_type.h"
#include "platform/db/db_error.h"
#include "support/test_db.h"

#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

#include <QApplication>
#include <QStyle>

namespace {

class startup_forms_main_form_test : public test_support::db_test {
protected:
    void SetUp() override {
        db_test::SetUp();
        conn().exec_direct(QStringLiteral("create table scratch_rows (serial integer, name varchar(20))"));
        // Makes the rows (1, n1), (2, n2) and (3, n3), which the counts below rely on.
        for (int i = 1; i <= 3; ++i)
            conn().exec(QStringLiteral("insert into scratch_rows (serial, name) values (?, ?)"),
                        {i, QStringLiteral("n%1").arg(i)});
        form.set_connection(conn());
    }
    startup::main_form form;
};

TEST_F(startup_forms_main_form_test, a_new_statement_replaces_the_rows) {
    form.open(form.tmp, QStringLiteral("select serial, name from scratch_rows order by serial"));
    ASSERT_EQ(form.tmp.record_count(), 3);
    // Moves off the first row, so that position 0 after the next open shows that the cursor was
    // reset.
    form.tmp.move_last();
    form.open(form.tmp, QStringLiteral("select name from scratch_rows where serial = ?"), {2});
    EXPECT_EQ(form.tmp.record_count(), 1);
    EXPECT_EQ(form.tmp.position(), 0);
    // Column names are matched without regard to case: the column was selected as "name".
    EXPECT_EQ(form.tmp.text(QStringLiteral("NAME")), QStringLiteral("n2"));
    // The columns of the first statement are gone as well, not only its rows.
    EXPECT_EQ(form.tmp.column_names(), QStringList{QStringLiteral("name")});
}

TEST_F(startup_forms_main_form_test, a_failing_statement_raises_and_leaves_no_old_rows) {
    // Fills the record set first, so that the 0 after the failure shows the old rows were dropped
    // and not left to be mistaken for a result.
    form.open(form.tmp1, QStringLiteral("select serial from scratch_rows"));
    EXPECT_THROW(form.open(form.tmp1, QStringLiteral("select serial from no_such_table")), db::db_exception);
    EXPECT_EQ(form.tmp1.record_count(), 0);
}

TEST_F(startup_forms_main_form_test, the_scratch_queries_are_separate) {
    form.open(form.tmp2, QStringLiteral("select serial from scratch_rows"));
    // Opening tmp3 must not disturb tmp2: serial > 1 leaves rows 2 and 3 here, while tmp2 keeps
    // its three.
    form.open(form.tmp3, QStringLiteral("select serial from scratch_rows where serial > ?"), {1});
    EXPECT_EQ(form.tmp2.record_count(), 3);
    EXPECT_EQ(form.tmp3.record_count(), 2);
    EXPECT_EQ(form.empty_recordset.record_count(), 0);
}

// The column type is asked from the connection's own SQL dialect, so the same test fits either
// database.
TEST_F(startup_forms_main_form_test, pictures_writes_bytes_into_the_row) {
    conn().exec_direct(
        QStringLiteral("create table attach_rows (serial integer, picture %1)").arg(conn().sql().type_sql(db::types::binary())));
    conn().exec(QStringLiteral("insert into attach_rows (serial) values (?)"), {7});
    // The explicit length keeps the zero byte at the front, which would otherwise end the text at
    // once. 12 also takes in the literal's closing zero: 3 bytes, 8 characters and that one.
    const QByteArray bytes("\x00\x01\xFF picture", 12);
    ASSERT_TRUE(form.pictures.has_value());
    // The bytes are bound to the first placeholder and the listed values to those after it; the
    // result 1 is the number of rows changed.
    EXPECT_EQ(form.pictures->write(QStringLiteral("update attach_rows set picture = ? where serial = ?"), bytes, {7}), 1);
    EXPECT_EQ(form.pictures->read(QStringLiteral("select picture from attach_rows where serial = ?"), {7}), bytes);
}

TEST(startup_forms_main_form, without_a_connection_a_statement_raises) {
    startup::main_form form;
    // A form not given a connection can still have one through the shared connection, and then the
    // error expected below wouldn't come.
    if (form.has_connection())
        GTEST_SKIP() << "a shared connection is installed";
    EXPECT_THROW(form.open(form.tmp, QStringLiteral("select 1")), db::db_exception);
}

TEST(startup_forms_main_form, the_image_lists_give_the_pictures_of_their_meanings_and_take_an_area_s_own) {
    startup::main_form form;
    EXPECT_EQ(form.objectName(), QStringLiteral("main_form"));
    // Icons can't be compared directly, so both are drawn at the same size and their pixels
    // compared.
    const auto image = [](const QIcon& icon) { return icon.pixmap(16).toImage(); };
    // A mapped place shows its meaning's icon; two opposite ones differ.
    EXPECT_EQ(image(form.MAIN_IMAGELIST.picture(2)), image(ui::meaning_icon("next")));
    EXPECT_EQ(image(form.MAIN_IMAGELIST.picture(3)), image(ui::meaning_icon("previous")));
    EXPECT_NE(image(form.MAIN_IMAGELIST.picture(2)), image(form.MAIN_IMAGELIST.picture(3)));
    EXPECT_NE(image(form.nagad.picture(5)), image(form.nagad.picture(6)));
    EXPECT_NE(image(form.ok.picture(1)), image(form.ok.picture(2)));
    // A place the table does not name is no picture, and is noted.
    EXPECT_TRUE(form.tasvir.picture(1).isNull());
    // The lookup of an unmapped place is recorded as the list's name, # and the index.
    EXPECT_TRUE(startup::unmapped_pictures().contains(QStringLiteral("tasvir#1")));
    QPixmap own(16, 16);
    own.fill(Qt::green);
    // Set after the form was built and still returned by it, so the picture isn't fixed when the
    // form is made.
    startup::set_list_icon(QStringLiteral("record"), 4, QIcon(own));
    EXPECT_EQ(form.record.picture(4).pixmap(16).toImage().pixelColor(8, 8), QColor(Qt::green));
}

}  // namespace
