#include "automation/cartable/personal/phone_book_tab.h"
#include "personal_fixture.h"

#include <QPushButton>

namespace {

using cartable::personal::phone_book_tab;

class phone_book_page : public cartable_test::personal_window {
protected:
    phone_book_tab* open_phone_book() {
        cartable::payam* w = open_cartable(5);
        return w ? w->phone_book : nullptr;
    }
    void add_contact(const QString& user, const QString& name, const QString& family, const QString& tel = {}) {
        db().exec(QStringLiteral("INSERT INTO dabir_auto_tel (company, name, family, tel, carbar) VALUES (1, ?, ?, ?, ?)"),
                  {name, family, tel, user});
    }
    std::vector<QVariantList> stored(const QString& user) {
        return db().query(QStringLiteral("SELECT name, family, tel, mobile, fax, attach FROM dabir_auto_tel "
                                         "WHERE carbar = ? ORDER BY name, family"),
                          {user})
            .rows();
    }
};

TEST_F(phone_book_page, the_grid_is_typed_with_enter_as_tab_and_saved_as_a_whole) {
    add_contact(QStringLiteral("B"), QStringLiteral("zed"), QStringLiteral("old"));
    add_contact(QStringLiteral("B"), QStringLiteral("amir"), QStringLiteral("x"));
    add_contact(QStringLiteral("C"), QStringLiteral("other"), QStringLiteral("user"), QStringLiteral("999"));
    phone_book_tab* t = open_phone_book();
    ASSERT_NE(t, nullptr);
    ui::item_grid* g = t->SSDBGrid2;
    // Only B's rows, by name.
    ASSERT_EQ(g->data_row_count(), 2);
    EXPECT_EQ(g->cell(0, 5), QStringLiteral("amir"));
    EXPECT_EQ(g->currentRow(), 0);
    // A new row typed in the new-row line, Enter moving from cell to cell.
    g->setFocus();
    g->setCurrentCell(2, 0);
    for (const char* cell : {"friend", "", "0912", "021", "karimi", "ali"}) {
        QTest::keyClick(g, Qt::Key_F2);
        if (QWidget* editor = g->cell_editor()) {
            QTest::keyClicks(editor, QString::fromLatin1(cell));
            QTest::keyClick(editor, Qt::Key_Return);
        }
    }
    ASSERT_EQ(g->data_row_count(), 3);
    EXPECT_EQ(g->data_rows()[2], (QStringList{QStringLiteral("friend"), QString(), QStringLiteral("0912"),
                                              QStringLiteral("021"), QStringLiteral("karimi"), QStringLiteral("ali")}));
    // A row with a telephone only is dropped at the save.
    g->append_row({QString(), QString(), QString(), QStringLiteral("555"), QString(), QString()});
    // A typed cell holds no more than its column.
    test_support::type_cell(g, 0, 3, QStringLiteral("123456789012345678901234"));
    EXPECT_EQ(g->cell(0, 3), QStringLiteral("12345678901234567890"));
    click(t->m_update);
    EXPECT_EQ(short_notices(), QStringList{QStringLiteral(" ذخيره شد ")});
    const std::vector<QVariantList> b = stored(QStringLiteral("B"));
    ASSERT_EQ(b.size(), 3u);
    EXPECT_EQ(b[0], (QVariantList{QStringLiteral("ali"), QStringLiteral("karimi"), QStringLiteral("021"),
                                  QStringLiteral("0912"), QString(), QStringLiteral("friend")}));
    EXPECT_EQ(b[1].value(2).toString(), QStringLiteral("12345678901234567890"));  // amir's
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dabir_auto_tel WHERE tel = '555'")), 0);
    EXPECT_EQ(stored(QStringLiteral("C")).size(), 1u);
}

TEST_F(phone_book_page, saving_an_empty_grid_deletes_nothing) {
    add_contact(QStringLiteral("B"), QStringLiteral("amir"), QStringLiteral("x"));
    phone_book_tab* t = open_phone_book();
    ASSERT_NE(t, nullptr);
    ui::item_grid* g = t->SSDBGrid2;
    test_support::click_row_header(g, 0);
    QTest::keyClick(g, Qt::Key_Delete);
    ASSERT_EQ(g->data_row_count(), 0);
    click(t->m_update);
    EXPECT_EQ(short_notices(), QStringList{QStringLiteral(" ذخيره شد ")});
    EXPECT_EQ(stored(QStringLiteral("B")).size(), 1u);
}

}  // namespace
