#include "stock_fixture.h"

#include "administration/company_card.h"
#include "administration/company_card_logic.h"
#include "administration/company_groups.h"
#include "administration/company_use.h"
#include "main_window/lookup_lists.h"
#include "platform/db/transaction.h"
#include "platform/imaging/image_tools.h"
#include "stock/part_picture_tab.h"
#include "stock/part_pictures.h"
#include "stock/part_tab_texts.h"
#include "support/fake_scanner.h"
#include "stock/stock_part.h"
#include "stock/stock_stock.h"
#include "support/recorded_prompts.h"

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <deque>
#include <functional>
#include <memory>

#include <atomic>
#include <dlfcn.h>
#include <sqlite3.h>
#include <sys/socket.h>

// What the program takes from its databases, counted where it is handed
// over: the bytes the server's client library receives, and the stored
// blobs the embedded database gives out.
namespace {
std::atomic<qint64> taken_bytes{0};
qint64 bytes_taken() { return taken_bytes.load(); }
template <class F>
F real_function(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}
}  // namespace

extern "C" ssize_t recv(int fd, void* buffer, size_t size, int flags) {
    static const auto real = real_function<ssize_t (*)(int, void*, size_t, int)>("recv");
    const ssize_t got = real(fd, buffer, size, flags);
    if (got > 0)
        taken_bytes += got;
    return got;
}

extern "C" const void* sqlite3_column_blob(sqlite3_stmt* statement, int column) {
    static const auto real = real_function<const void* (*)(sqlite3_stmt*, int)>("sqlite3_column_blob");
    const void* blob = real(statement, column);
    taken_bytes += sqlite3_column_bytes(statement, column);
    return blob;
}

using namespace stock;

namespace {

// Workstation A has a card open on a record; B (a sibling program, with a
// plain statement on its own connection) changes that record; A then saves.
class record_race_test : public stock_db_test {
protected:
    void SetUp() override {
        stock_db_test::SetUp();
        schema::catalogue c;
        main_window::declare_main_window_tables(c);
        administration::declare_company_use_tables(c);
        administration::declare_company_card_tables(c);
        stock::declare_stock_tables(c);
        schema::ensure_schema(conn(), c);
        main_window::forget_cached_lists();
        startup::login_state_mut().right_amkan_updateable = true;
    }
    void put_store(const QString& code, const QString& name) {
        conn().exec(QStringLiteral("INSERT INTO stock_stock (serial, name, calculate, company) VALUES (?, ?, 'FIFO', ?)"),
                    {code, name, company});
    }
    QString text(const QString& sql, const QVariantList& values = {}) {
        return conn().scalar(sql, values).toString().trimmed();
    }
    qint64 logs() {
        return count(QStringLiteral("SELECT count(*) FROM stock_carbar_control")) +
               count(QStringLiteral("SELECT count(*) FROM carbar_control"));
    }

    test_support::recorded_prompts said;
};

// One card under test: how it is opened on its record, the box A types in,
// B's statement, and the stored value of that box's column.
struct card_case {
    const char* name;
    std::function<void(db::connection&)> seed;
    std::function<std::unique_ptr<QWidget>(db::connection&, browse::prompts)> open;
    std::function<void(QWidget&, const QString&)> type;
    std::function<QString(QWidget&)> typed;
    const char* elsewhere;
    const char* stored;
};

template <class Card>
Card& as(QWidget& w) {
    return static_cast<Card&>(w);
}

TEST_F(record_race_test, a_card_saved_over_a_record_a_sibling_program_changed_meanwhile_is_refused_with_nothing_written) {
    const card_case cases[] = {
        {"store card",
         [](db::connection& c) {
             c.exec(QStringLiteral("INSERT INTO stock_stock (serial, name, calculate, company) VALUES ('001', 'main', 'FIFO', 3)"));
         },
         [](db::connection& c, browse::prompts p) { return std::make_unique<stock_stock>(&c, p); },
         [](QWidget& w, const QString& v) { as<stock_stock>(w).Mname->setText(v); },
         [](QWidget& w) { return as<stock_stock>(w).Mname->text(); },
         "UPDATE stock_stock SET attach = 'B' WHERE serial = '001'",
         "SELECT name FROM stock_stock WHERE serial = '001'"},
        {"part card, a line of the part changed",
         [](db::connection& c) {
             c.exec(QStringLiteral("INSERT INTO stock_part (number, name, unit, company) VALUES ('P1', 'plate', 'u', 3)"));
             c.exec(QStringLiteral("INSERT INTO stock_part_shakhes (part, shakhes, description, company) VALUES ('P1', 'S', 'd', 3)"));
         },
         [](db::connection& c, browse::prompts p) {
             startup::to_show().part_to_show = QStringLiteral("P1");
             return std::make_unique<stock_part>(&c, p);
         },
         [](QWidget& w, const QString& v) { as<stock_part>(w).mname->setText(v); },
         [](QWidget& w) { return as<stock_part>(w).mname->text(); },
         "UPDATE stock_part_shakhes SET description = 'B' WHERE part = 'P1'",
         "SELECT name FROM stock_part WHERE number = 'P1'"},
        {"part card, a picture page added",
         [](db::connection& c) {
             c.exec(QStringLiteral("INSERT INTO stock_part (number, name, unit, company) VALUES ('P1', 'plate', 'u', 3)"));
         },
         [](db::connection& c, browse::prompts p) {
             startup::to_show().part_to_show = QStringLiteral("P1");
             return std::make_unique<stock_part>(&c, p);
         },
         [](QWidget& w, const QString& v) { as<stock_part>(w).mname->setText(v); },
         [](QWidget& w) { return as<stock_part>(w).mname->text(); },
         "INSERT INTO pictures (no_sanad, number, radif, company) VALUES (40, 'P1', 1, 3)",
         "SELECT name FROM stock_part WHERE number = 'P1'"},
        {"company card",
         [](db::connection& c) { c.exec(QStringLiteral("INSERT INTO company (serial, name) VALUES (1, 'one')")); },
         [](db::connection& c, browse::prompts p) { return std::make_unique<administration::company>(&c, p); },
         [](QWidget& w, const QString& v) { as<administration::company>(w).MTEL->setText(v); },
         [](QWidget& w) { return as<administration::company>(w).MTEL->text(); },
         "UPDATE company SET fax = 'B' WHERE serial = 1",
         "SELECT tel FROM company WHERE serial = 1"},
        {"a named collection (company groups), a member row changed",
         [](db::connection& c) {
             c.exec(QStringLiteral("INSERT INTO company (serial, name) VALUES (1, 'one'), (2, 'two')"));
             for (int m : {1, 2})
                 c.exec(QStringLiteral("INSERT INTO company_collection (serial, radif, company, name, attach) "
                                              "VALUES (1, ?, ?, 'g', '')"),
                        {m - 1, m});
         },
         [](db::connection& c, browse::prompts p) {
             return std::make_unique<administration::company_collection>(&c, p);
         },
         [](QWidget& w, const QString& v) { as<collection::collection_form>(w).mattach->setPlainText(v); },
         [](QWidget& w) { return as<collection::collection_form>(w).mattach->toPlainText(); },
         "UPDATE company_collection SET radif = 5 WHERE company = 2",
         "SELECT DISTINCT attach FROM company_collection WHERE serial = 1"},
    };
    for (const card_case& k : cases) {
        SCOPED_TRACE(k.name);
        for (const char* t : {"stock_stock", "stock_part", "stock_part_shakhes", "pictures", "company",
                              "company_collection", "stock_carbar_control", "carbar_control"})
            conn().exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
        said.clear();
        k.seed(conn());
        auto a = k.open(conn(), said.prompts());
        ASSERT_TRUE(said.errors.isEmpty()) << said.errors.join(u'|').toStdString();
        const QString before = text(QString::fromLatin1(k.stored));
        second_connection()->exec(QString::fromLatin1(k.elsewhere));

        k.type(*a, QStringLiteral("A-typed"));
        said.answer = false;  // not read again: the screen keeps what A typed
        a->findChild<QPushButton*>(QStringLiteral("m_update"))->click();

        ASSERT_FALSE(said.questions.isEmpty()) << said.notices.join(u'|').toStdString();
        EXPECT_EQ(said.questions.back(), browse::two_lines(browse::changed_save_notice, browse::reread_question));
        EXPECT_TRUE(said.errors.isEmpty()) << said.errors.join(u'|').toStdString();
        EXPECT_EQ(k.typed(*a), QStringLiteral("A-typed"));
        EXPECT_EQ(text(QString::fromLatin1(k.stored)), before);
        EXPECT_EQ(logs(), 0);
        EXPECT_TRUE(said.short_notices.isEmpty());
    }
}

// The store card through two windows, as two workstations have it.
TEST_F(record_race_test, the_store_card_reads_again_after_a_refusal_saves_twice_and_never_deletes_a_changed_store) {
    put_store(QStringLiteral("001"), QStringLiteral("main"));
    put_store(QStringLiteral("002"), QStringLiteral("side"));
    auto b_conn = second_connection();
    test_support::recorded_prompts b_said;
    auto a = std::make_unique<stock_stock>(&conn(), said.prompts());
    auto b = std::make_unique<stock_stock>(b_conn.get(), b_said.prompts());
    a->m_first->click();
    b->m_first->click();
    ASSERT_EQ(a->Mname->text(), QStringLiteral("main"));

    // B saves first; A's save over the store as A read it is refused, and A
    // asks to read it again.
    b->mattach->setText(QStringLiteral("by B"));
    b->m_update->click();
    ASSERT_EQ(b_said.short_notices, QStringList{browse::saved_notice}) << b_said.notices.join(u'|').toStdString();
    a->Mname->setText(QStringLiteral("A-name"));
    said.answer = true;
    a->m_update->click();
    EXPECT_EQ(said.questions, QStringList{browse::two_lines(browse::changed_save_notice, browse::reread_question)});
    EXPECT_EQ(a->Mname->text(), QStringLiteral("main"));
    EXPECT_EQ(a->mattach->text(), QStringLiteral("by B"));
    EXPECT_EQ(text(QStringLiteral("SELECT name FROM stock_stock WHERE serial = '001'")), QStringLiteral("main"));

    // Read again, A's save passes, and so does A's next one over its own;
    // a new code typed in the box renames the store read, and passes too.
    said.clear();
    for (const char* name : {"A-name", "A-again"}) {
        a->Mname->setText(QString::fromLatin1(name));
        a->m_update->click();
        EXPECT_EQ(said.short_notices.last(), browse::saved_notice) << said.notices.join(u'|').toStdString();
        EXPECT_EQ(text(QStringLiteral("SELECT name FROM stock_stock WHERE serial = '001'")), QString::fromLatin1(name));
    }
    a->Mserial->setText(QStringLiteral("005"));
    a->m_update->click();
    EXPECT_TRUE(said.questions.isEmpty()) << said.questions.join(u'|').toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT name FROM stock_stock WHERE serial = '005'")), QStringLiteral("A-again"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM stock_stock WHERE serial = '001'")), 0);
    a->mattach->setText(QStringLiteral("after the rename"));
    a->m_update->click();
    EXPECT_TRUE(said.questions.isEmpty()) << said.questions.join(u'|').toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT attach FROM stock_stock WHERE serial = '005'")),
              QStringLiteral("after the rename"));

    // B deletes the store it read (002) after A changed it: refused, kept.
    b->m_first->click();
    ASSERT_EQ(b->Mserial->text(), QStringLiteral("002"));
    a->m_first->click();
    ASSERT_EQ(a->Mserial->text(), QStringLiteral("002"));
    a->mattach->setText(QStringLiteral("by A"));
    a->m_update->click();
    b_said.clear();
    b_said.answers = {true, false};  // yes to the delete, no to reading again
    b->m_delete->click();
    EXPECT_EQ(b_said.questions.value(1), browse::two_lines(browse::changed_delete_notice, browse::reread_question));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM stock_stock WHERE serial = '002'")), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT attach FROM stock_stock WHERE serial = '002'")), QStringLiteral("by A"));
    // Read again, B's delete goes.
    b_said.clear();
    b_said.answers = {true};
    b->m_first->click();
    ASSERT_EQ(b->Mserial->text(), QStringLiteral("002"));
    b->m_delete->click();
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM stock_stock WHERE serial = '002'")), 0);
}

// A page stored at once on the picture tab changes the part shown: the
// part's next save is not taken for another workstation's change.
TEST_F(record_race_test, a_picture_page_stored_on_the_part_card_does_not_refuse_its_next_save) {
    put_part(QStringLiteral("P1"), QStringLiteral("plate"));
    startup::to_show().part_to_show = QStringLiteral("P1");
    auto a = std::make_unique<stock_part>(&conn(), said.prompts());
    ASSERT_EQ(a->mnumber->text(), QStringLiteral("P1"));
    a->picture_tab->open_for(QStringLiteral("P1"));
    QImage page(8, 8, QImage::Format_RGB32);
    page.fill(Qt::red);
    a->picture_tab->ImgEdit1->show_image(page);
    said.answer = true;  // a new page
    a->picture_tab->store();
    ASSERT_EQ(count(QStringLiteral("SELECT count(*) FROM pictures WHERE number = 'P1'")), 1);
    said.clear();
    a->mname->setText(QStringLiteral("plate 2"));
    a->m_update->click();
    EXPECT_TRUE(said.questions.isEmpty()) << said.questions.join(u'|').toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT name FROM stock_part WHERE number = 'P1'")), QStringLiteral("plate 2"));
}

// Two workstations on part P1 with pages red, blue and green, all of one
// size: a page store, replace or delete of A's over what B (another card,
// or a sibling program's plain statement) changed since A read the part is
// refused with nothing of A's written and A's picture kept in the view; once
// read again, A's action passes and B's change stays.
TEST_F(record_race_test, a_picture_change_over_a_part_or_page_changed_elsewhere_is_refused_until_read_again) {
    using test_support::filled_image;
    const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255), green = qRgb(0, 255, 0), yellow = qRgb(255, 255, 0);
    const auto colour = [](const QImage& image) { return image.isNull() ? QRgb(0) : image.pixel(0, 0) | 0xff000000u; };
    const auto pages = [&] {
        std::vector<QRgb> colours;
        for (const QVariantList& r :
             conn().query(QStringLiteral("SELECT picture FROM pictures WHERE number = 'P1' ORDER BY radif")).rows())
            colours.push_back(colour(QImage::fromData(r.value(0).toByteArray())));
        return colours;
    };
    auto b_conn = second_connection();
    test_support::recorded_prompts b_said;
    const auto b_card = [&] {
        startup::to_show().part_to_show = QStringLiteral("P1");
        return std::make_unique<stock_part>(b_conn.get(), b_said.prompts());
    };
    enum class action { add, replace, remove };
    struct row {
        const char* name;
        std::function<void()> elsewhere;
        action a;
        QString refusal;
        std::vector<QRgb> after;  // the pages once A's action passed
    };
    const auto b_saves_the_barcode = [&] {
        auto b = b_card();
        b->mbarcode->setText(QStringLiteral("B-bar"));
        b->m_update->click();
        ASSERT_EQ(b_said.short_notices.last(), browse::saved_notice) << b_said.notices.join(u'|').toStdString();
    };
    const auto b_deletes_page_1 = [&] {
        auto b = b_card();
        b->picture_tab->open_for(QStringLiteral("P1"));
        b_said.answer = true;
        b->picture_tab->remove();
        ASSERT_EQ(b_said.short_notices.last(), browse::deleted_notice);
    };
    const auto plain_same_size = [&] {
        b_conn->exec(QStringLiteral("UPDATE pictures SET picture = ? WHERE number = 'P1' AND radif = 1"),
                     {imaging::stored_bytes(filled_image(4, 4, green))});
    };
    const QString refused_store = browse::two_lines(browse::changed_save_notice, browse::reread_question);
    const QString refused_delete = browse::two_lines(browse::changed_delete_notice, browse::reread_question);
    const row rows[] = {
        {"B saved the barcode, A stores a new page", b_saves_the_barcode, action::add, refused_store,
         {red, blue, green, yellow}},
        {"B's card deleted page 1, A deletes it", b_deletes_page_1, action::remove, refused_delete, {green}},
        {"B's card deleted page 1, A replaces it", b_deletes_page_1, action::replace, refused_store, {yellow, green}},
        {"a sibling program put a page of the same size as page 1, A deletes it", plain_same_size, action::remove,
         refused_delete, {blue, green}},
        {"a sibling program put a page of the same size as page 1, A replaces it", plain_same_size, action::replace,
         refused_store, {yellow, blue, green}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        for (const char* t : {"stock_part", "pictures", "stock_carbar_control", "carbar_control"})
            conn().exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
        put_part(QStringLiteral("P1"), QStringLiteral("plate"));
        for (QRgb c : {red, blue, green})
            add_picture_page(conn(), QStringLiteral("P1"), imaging::stored_bytes(filled_image(4, 4, c)), company);
        said.clear();
        b_said.clear();
        startup::to_show().part_to_show = QStringLiteral("P1");
        auto a = std::make_unique<stock_part>(&conn(), said.prompts());
        part_picture_tab& tab = *a->picture_tab;
        tab.open_for(QStringLiteral("P1"));
        ASSERT_EQ(colour(tab.ImgEdit1->image()), red);
        if (r.a != action::remove)
            tab.ImgEdit1->show_image(filled_image(4, 4, yellow));
        r.elsewhere();
        const std::vector<QRgb> elsewhere = pages();
        const QString barcode = text(QStringLiteral("SELECT barcode FROM stock_part WHERE number = 'P1'"));

        const auto act = [&](std::deque<bool> answers) {
            said.clear();
            said.answers = std::move(answers);
            if (r.a == action::remove)
                tab.remove();
            else
                tab.store();
        };
        // The first question: a new page (yes) or over the one shown (no);
        // or whether to delete.
        const bool first = r.a != action::replace;
        for (const bool reread : {false, true}) {
            SCOPED_TRACE(reread ? "read again" : "kept");
            act({first, reread});
            EXPECT_EQ(said.questions,
                      (QStringList{r.a == action::remove ? picture_delete_question : picture_store_question, r.refusal}));
            EXPECT_TRUE(said.short_notices.isEmpty());
            EXPECT_EQ(pages(), elsewhere);
            EXPECT_EQ(text(QStringLiteral("SELECT barcode FROM stock_part WHERE number = 'P1'")), barcode);
            if (!reread) {
                EXPECT_EQ(colour(tab.ImgEdit1->image()), r.a == action::remove ? red : yellow);
            }
        }
        // Read again: a delete shows the page it would now remove, a store
        // keeps A's picture; the card shows B's barcode.
        EXPECT_EQ(colour(tab.ImgEdit1->image()), r.a == action::remove ? elsewhere.front() : yellow);
        EXPECT_EQ(a->mbarcode->text(), barcode);
        act({first});
        EXPECT_EQ(said.short_notices,
                  QStringList{r.a == action::remove ? browse::deleted_notice : browse::saved_notice})
            << said.questions.join(u'|').toStdString();
        EXPECT_EQ(pages(), r.after);
        // The card's own save follows its own page, and keeps B's barcode.
        said.clear();
        a->mname->setText(QStringLiteral("A-name"));
        a->m_update->click();
        EXPECT_TRUE(said.questions.isEmpty()) << said.questions.join(u'|').toStdString();
        EXPECT_EQ(text(QStringLiteral("SELECT name FROM stock_part WHERE number = 'P1'")), QStringLiteral("A-name"));
        EXPECT_EQ(text(QStringLiteral("SELECT barcode FROM stock_part WHERE number = 'P1'")), barcode);
    }
}

// A part's stamp covers its pages by the digest the database takes of their
// bytes: browsing a thousand parts with a picture of 64 KB each brings none
// of them to the program (they would be 64 MB): counted as the bytes the
// server sends, or the stored blobs the embedded database hands over.
TEST_F(record_race_test, browsing_a_thousand_parts_with_pictures_brings_none_of_their_bytes) {
    constexpr int parts = 1000;
    constexpr qint64 picture_size = 64 * 1024;
    {
        db::transaction t(conn());
        for (int i = 0; i < parts; ++i)
            put_part(QStringLiteral("P%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("part %1").arg(i));
        t.commit();
    }
    QByteArray picture(picture_size, '\0');
    for (qint64 i = 0; i < picture_size; ++i)
        picture[i] = char((i * 7919) % 251);
    add_picture_page(conn(), QStringLiteral("P0000"), picture, company);
    conn().exec(QStringLiteral("INSERT INTO pictures (no_sanad, number, radif, company, picture) "
                               "SELECT 40, p.number, 1, p.company, (SELECT picture FROM pictures WHERE number = 'P0000') "
                               "FROM stock_part p WHERE p.number <> 'P0000'"));
    ASSERT_EQ(count(QStringLiteral("SELECT count(*) FROM pictures")), parts);
    auto a = std::make_unique<stock_part>(&conn(), said.prompts());
    a->m_first->click();
    ASSERT_EQ(a->mnumber->text(), QStringLiteral("P0000"));
    const qint64 before = bytes_taken();
    for (int i = 1; i < parts; ++i)
        a->m_next->click();
    const qint64 read = bytes_taken() - before;
    RecordProperty("bytes_taken", std::to_string(read));
    EXPECT_EQ(a->mnumber->text(), QStringLiteral("P0999"));
    EXPECT_TRUE(said.errors.isEmpty()) << said.errors.join(u'|').toStdString();
    // Each step's rows are a few hundred bytes; a tenth of the pictures'
    // bytes would be far more than all of them.
    EXPECT_LT(read, parts * picture_size / 10) << read;
    // The next save still holds every page against the stamp: a page of the
    // same size put by a sibling program refuses it.
    QByteArray other = picture;
    other[0] = char(other[0] + 1);
    second_connection()->exec(QStringLiteral("UPDATE pictures SET picture = ? WHERE number = 'P0999'"), {other});
    said.answer = false;
    a->mname->setText(QStringLiteral("A-name"));
    a->m_update->click();
    EXPECT_EQ(said.questions, QStringList{browse::two_lines(browse::changed_save_notice, browse::reread_question)});
}

}  // namespace
