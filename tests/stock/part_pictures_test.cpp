/*
 * Exercises the picture pages of a part: rows of the pictures table with no_sanad 40, keyed by
 * part code and company and numbered by radif from 1. Tests add pages through the code under test,
 * then change or step through them and compare numbers together with contents. To check that a
 * failed change leaves no trace, a trigger is installed that refuses one chosen page number. It
 * has to be installed after the pages are added, as it would refuse those too.
 */
#include "stock_fixture.h"

#include "platform/db/db_error.h"
#include "stock/part_pictures.h"

using namespace stock;

namespace {

class part_pictures_test : public stock_db_test {
protected:
    // The contents differ from page to page, so a page can still be recognised after it has been
    // renumbered.
    QByteArray bytes(int i) { return QByteArray("page-") + QByteArray::number(i); }
    // Leaves the numbering to add_picture_page; on a part without pages this gives 1 to n.
    void add(int n) {
        for (int i = 1; i <= n; ++i)
            add_picture_page(conn(), code, bytes(i), company);
    }
    // The pages in order: radif and bytes.
    std::vector<std::pair<int, QByteArray>> pages() {
        std::vector<std::pair<int, QByteArray>> out;
        for (const QVariantList& r :
             conn().query(QStringLiteral("SELECT radif, picture FROM pictures WHERE no_sanad = 40 AND number = ? AND "
                                         "company = ? ORDER BY radif"),
                          {code, company})
                 .rows())
            out.emplace_back(r.value(0).toInt(), r.value(1).toByteArray());
        return out;
    }
    // Any change to a page numbered `radif` fails, as a full disk would.
    void fail_on_radif(int radif) {
        // PostgreSQL needs a trigger function and takes both events in one trigger. The other back
        // end has the action in the trigger itself and gets one trigger for each event, named
        // refuse_INSERT and refuse_UPDATE.
        if (conn().kind() == db::backend::postgres) {
            conn().exec_direct(QStringLiteral("CREATE FUNCTION refuse_page() RETURNS trigger AS $$ BEGIN "
                                              "RAISE EXCEPTION 'refused'; END $$ LANGUAGE plpgsql"));
            conn().exec_direct(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT OR UPDATE ON pictures FOR EACH ROW "
                                              "WHEN (NEW.radif = %1) EXECUTE FUNCTION refuse_page()")
                                   .arg(radif));
        } else {
            for (const char* when : {"INSERT", "UPDATE"})
                conn().exec_direct(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE %1 ON pictures WHEN NEW.radif = %2 "
                                                  "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                                       .arg(QString::fromLatin1(when))
                                       .arg(radif));
        }
    }
    const QString code = QStringLiteral("P1");
};

TEST_F(part_pictures_test, pages_are_added_after_the_last_and_read_by_number) {
    add(3);
    EXPECT_EQ(last_picture_page(conn(), code, company), 3);
    EXPECT_EQ(picture_page_count(conn(), code, company), 3);
    // The result is an optional: page 2 is dereferenced, while page 4, past the end, gives an
    // empty one.
    EXPECT_EQ(read_picture_page(conn(), code, 2, company)->bytes, bytes(2));
    EXPECT_FALSE(read_picture_page(conn(), code, 4, company));
    // Another company's part of the same code has no pages.
    EXPECT_EQ(picture_page_count(conn(), code, company + 1), 0);
    // A part without pages reports 0 as its last page.
    EXPECT_EQ(last_picture_page(conn(), QStringLiteral("P2"), company), 0);
}

TEST_F(part_pictures_test, next_stops_on_the_last_page_and_previous_on_the_first) {
    add(3);
    EXPECT_EQ(next_picture_page(conn(), code, 1, company)->radif, 2);
    // The two directions end differently. Next on page 3 of 3 returns page 3 again, while previous
    // on page 1 returns nothing.
    EXPECT_EQ(next_picture_page(conn(), code, 3, company)->radif, 3);
    EXPECT_EQ(previous_picture_page(conn(), code, 2, company)->radif, 1);
    EXPECT_FALSE(previous_picture_page(conn(), code, 1, company));
    EXPECT_FALSE(next_picture_page(conn(), QStringLiteral("none"), 0, company));
    // A page without an image is skipped by both.
    conn().exec(QStringLiteral("UPDATE pictures SET picture = NULL WHERE radif = 2"));
    // The result is empty although page 3 still has its image: the step does not go on beyond the
    // neighbour without one.
    EXPECT_FALSE(next_picture_page(conn(), code, 1, company));
    EXPECT_FALSE(previous_picture_page(conn(), code, 3, company));
}

TEST_F(part_pictures_test, deleting_and_replacing_keep_the_pages_numbered_without_gaps) {
    add(3);
    // Pages 1, 2, 3 become 1, 2, and the new page 2 holds what was page 3. Replacing it below
    // changes the bytes but neither the number nor the count.
    EXPECT_TRUE(delete_picture_page(conn(), code, 2, company));
    auto p = pages();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0], std::make_pair(1, bytes(1)));
    EXPECT_EQ(p[1], std::make_pair(2, bytes(3)));
    replace_picture_page(conn(), code, 2, QByteArray("new"), company);
    p = pages();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[1], std::make_pair(2, QByteArray("new")));
    // No page 0: nothing is deleted and nothing shifts.
    EXPECT_FALSE(delete_picture_page(conn(), code, 0, company));
    EXPECT_EQ(pages().size(), 2u);
    // The last page goes first, so no page has to move up; page 1 keeps its number for the next
    // call.
    EXPECT_TRUE(delete_picture_page(conn(), code, 2, company));
    EXPECT_TRUE(delete_picture_page(conn(), code, 1, company));
    EXPECT_TRUE(pages().empty());
}

TEST_F(part_pictures_test, a_failure_in_the_middle_leaves_the_pages_as_they_were) {
    add(4);
    // Taken before the trigger exists, as the state that both failing calls must leave behind.
    const auto before = pages();
    // Deleting page 2 renumbers 3 to 2 and fails on it.
    fail_on_radif(2);
    // With four pages, deleting page 1 moves page 3 to number 2, which the trigger refuses. Page 1
    // is then expected back, so the deletion and the renumbering succeed or fail together.
    EXPECT_THROW(delete_picture_page(conn(), code, 1, company), db::db_exception);
    EXPECT_EQ(pages(), before);
    // Here the refused number belongs to the page being replaced, and its old bytes must remain.
    EXPECT_THROW(replace_picture_page(conn(), code, 2, QByteArray("x"), company), db::db_exception);
    EXPECT_EQ(pages(), before);
}

TEST_F(part_pictures_test, an_added_page_that_fails_takes_no_number) {
    add(1);
    // One page is stored, so the next one would get number 2 and hit the trigger.
    fail_on_radif(2);
    EXPECT_THROW(add_picture_page(conn(), code, QByteArray("x"), company), db::db_exception);
    EXPECT_EQ(pages().size(), 1u);
}

}  // namespace
