/*
 * Checks the card locking and document making functions directly on the database, without a
 * window. Cards and material lines are stored through card_rig. change_card_locks then sets or
 * clears their flags over a date range and logs the change, while the makers turn cards into
 * stock_book heads with stock_book_radif lines, move the stock_part quantities and mark the cards
 * as done. Two tests run such a function in a second thread while another connection holds the
 * card table's lock, to show that it waits and then works on what the other save left.
 */
#include "production/card_rig.h"
#include "production/production_fixture.h"

#include "production/cards/card_locking.h"
#include "production/cards/card_store_documents.h"

#include "platform/db/lock_wait.h"
#include "platform/db/transaction.h"
#include "platform/ui/browse/record_order.h"
#include "production/cards/card_record.h"

#include <atomic>
#include <chrono>
#include <thread>
#include <tuple>

using namespace production;

namespace {

class card_locking_test : public production_db_test {
protected:
    void put_card(qint64 serial, const char* date, const char* stock, const char* quantity, const char* pert = "0",
                  const char* tamam = "0", const char* stock_pert = "003") {
        card_rig::put_card(conn(), company, serial, date, stock, quantity, pert, tamam, stock_pert);
    }
    void put_line(qint64 serial, const char* part, const char* stock, const char* quantity, int radif) {
        card_rig::put_line(conn(), company, serial, part, stock, quantity, radif);
    }
    // Compares stock as decimal text, so an expected "96.25" has to match exactly, with no
    // floating point rounding in between.
    QString on_hand(const char* part) {
        return db::plain_text(db::decimal::from_variant(conn().scalar(
            QStringLiteral("SELECT quantity FROM stock_part WHERE company = ? AND number = ?"), {company, QString::fromLatin1(part)})));
    }
    // Builds choices that pass the makers' checks. A test of a refusal spoils one field of them.
    // The nature is Persian text and so has to be read as UTF-8, not Latin-1.
    maker_choices nature(const char* n = "مصرف") {
        maker_choices c;
        c.nature = QString::fromUtf8(n);
        c.waste_nature = QStringLiteral("پرت");
        return c;
    }
};

TEST_F(card_locking_test, finalising_a_range_sets_the_lock_and_the_user_and_logs_its_texts) {
    for (int i = 1; i <= 4; ++i)
        put_card(i, QStringLiteral("1402/05/0%1").arg(i).toLatin1().constData(), "002", "8");
    // card_rig stores cards as already final, so the flag has to be cleared before finalising can
    // be tested.
    conn().exec(QStringLiteral("UPDATE tolid_generate SET final = 0"));
    // Card 2 carries the batel flag and is finalised with the others all the same.
    conn().exec(QStringLiteral("UPDATE tolid_generate SET batel = 1 WHERE serial = 2"));

    lock_boxes b = read_lock_boxes(conn(), lock_kind::finalise, company);
    EXPECT_EQ(b.text1, QStringLiteral("0"));
    EXPECT_EQ(b.text2, calendar::empty_date);
    EXPECT_EQ(b.text3, QStringLiteral("1402/05/01"));
    EXPECT_EQ(b.text4, QStringLiteral("1402/05/04"));

    // Both ends of the range count: cards 2 and 3 lie exactly on them and are locked, while 1 and
    // 4 stay open.
    change_card_locks(conn(), lock_kind::finalise, QStringLiteral("1402/05/02"), QStringLiteral("1402/05/03"), company,
                      QStringLiteral("u7"));
    db::row_set r = conn().query(QStringLiteral("SELECT serial, final, person_ok FROM tolid_generate ORDER BY serial"));
    const int finals[] = {0, 1, 1, 0};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(r.rows()[i][1].toInt(), finals[i]) << i;
    EXPECT_EQ(r.rows()[1][2].toString(), QStringLiteral("u7"));
    db::row_set log = conn().query(QStringLiteral("SELECT amal, attach FROM tolid_carbar_control"));
    ASSERT_EQ(log.record_count(), 1);
    EXPECT_EQ(log.field(0).toString(), QStringLiteral("قطعي نمودن"));
    EXPECT_EQ(log.field(1).toString(), QStringLiteral("برگه هاي توليد از تاريخ 1402/05/02 تا تاريخ 1402/05/03"));

    // The boxes follow the last final card, number 3, and the next range starts from its date.
    b = read_lock_boxes(conn(), lock_kind::finalise, company);
    EXPECT_EQ(b.text1, QStringLiteral("3"));
    EXPECT_EQ(b.text2, QStringLiteral("1402/05/03"));
    EXPECT_EQ(b.text3, QStringLiteral("1402/05/03"));
}

TEST_F(card_locking_test, definitive_finalising_takes_final_cards_only_and_unfinalising_spares_them) {
    for (int i = 1; i <= 3; ++i)
        put_card(i, QStringLiteral("1402/05/0%1").arg(i).toLatin1().constData(), "002", "8");
    // With card 3 open, the definitive range ends at card 2, the newest final one.
    conn().exec(QStringLiteral("UPDATE tolid_generate SET final = 0 WHERE serial = 3"));
    EXPECT_EQ(read_lock_boxes(conn(), lock_kind::finalise_definitively, company).text4, QStringLiteral("1402/05/02"));

    change_card_locks(conn(), lock_kind::finalise_definitively, QStringLiteral("1402/05/01"),
                      QStringLiteral("1402/05/03"), company, QStringLiteral("u7"));
    // The range given reaches to 1402/05/03, yet two cards are taken: card 3 is skipped because it
    // is not final.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_generate WHERE final_final = 1")), 2);
    // Puts card 2 back to plain final, which gives the unfinalising one card to release and one,
    // card 1, to spare.
    conn().exec(QStringLiteral("UPDATE tolid_generate SET final_final = 0 WHERE serial = 2"));
    change_card_locks(conn(), lock_kind::unfinalise, QStringLiteral("1402/05/01"), QStringLiteral("1402/05/03"), company,
                      QStringLiteral("u7"));
    db::row_set r = conn().query(QStringLiteral("SELECT final FROM tolid_generate ORDER BY serial"));
    EXPECT_EQ(r.rows()[0][0].toInt(), 1);
    EXPECT_EQ(r.rows()[1][0].toInt(), 0);
    // The log holds a row for the definitive run too, so the row is looked up by its amal.
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT attach FROM tolid_carbar_control WHERE amal = ?"),
                            {QStringLiteral("غير قطعي نمودن")})
                  .toString(),
              QStringLiteral(" برگه توليد  از تاريخ 1402/05/01 تا تاريخ 1402/05/03"));
    EXPECT_EQ(lock_form_of(lock_kind::unfinalise).closes, false);

    // Nothing stored: every box empty.
    conn().exec(QStringLiteral("DELETE FROM tolid_generate"));
    const lock_boxes b = read_lock_boxes(conn(), lock_kind::finalise, company);
    EXPECT_EQ(b.text1, QStringLiteral("0"));
    EXPECT_EQ(b.text3, calendar::empty_date);
    EXPECT_EQ(b.text4, calendar::empty_date);
}

TEST_F(card_locking_test, every_windows_boxes_come_from_the_companys_own_cards_only) {
    // Another company's cards lie before, after and above the company's own,
    // final and definitively final.
    for (const auto& [serial, date] : {std::pair{90, "1401/01/01"}, std::pair{91, "1403/12/29"}})
        card_rig::put_card(conn(), company + 1, serial, date, "002", "8");
    // Has no company condition and so must run before the company's own cards are stored, or those
    // would become definitively final as well.
    conn().exec(QStringLiteral("UPDATE tolid_generate SET final_final = 1"));
    for (int i = 1; i <= 3; ++i)
        put_card(i, QStringLiteral("1402/05/0%1").arg(i).toLatin1().constData(), "002", "8");
    // The company's cards now stand one in each state: 1 definitively final, 2 final, 3 open.
    conn().exec(QStringLiteral("UPDATE tolid_generate SET final = 0 WHERE company = ? AND serial = 3"), {company});
    conn().exec(QStringLiteral("UPDATE tolid_generate SET final_final = 1 WHERE company = ? AND serial = 1"), {company});
    // Finalising runs from the last final card, 2, to the newest, 3. Definitive finalising runs
    // from the last definitive card, 1, to the last final one, 2. Unfinalising has card 2 at both
    // ends. A box that counted the other company would show serial 91 or a date of 1401 or 1403.
    const struct {
        lock_kind kind;
        lock_boxes boxes;
    } cases[] = {
        {lock_kind::finalise, {"2", "1402/05/02", "1402/05/02", "1402/05/03"}},
        {lock_kind::finalise_definitively, {"1", "1402/05/01", "1402/05/01", "1402/05/02"}},
        {lock_kind::unfinalise, {"1402/05/02", {}, "1402/05/02", "1402/05/02"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.kind));
        const lock_boxes b = read_lock_boxes(conn(), c.kind, company);
        EXPECT_EQ(b.text1, c.boxes.text1);
        EXPECT_EQ(b.text2, c.boxes.text2);
        EXPECT_EQ(b.text3, c.boxes.text3);
        EXPECT_EQ(b.text4, c.boxes.text4);
    }
}

// Another workstation saving card 40100, dated inside the range and not
// final, as the card window's save does it: under the card table's lock the
// card's row goes and comes back anew. The save stays open until commit.
struct held_card_save {
    std::unique_ptr<db::connection> conn;
    std::unique_ptr<db::transaction> save;

    held_card_save(std::unique_ptr<db::connection> other, int company) : conn(std::move(other)) {
        // Takes the write lock under the key made from the card table's name. A run that takes the
        // same lock has to wait until this save ends.
        save = std::make_unique<db::transaction>(*conn, db::transaction::write_lock,
                                                 browse::numbering_lock_key(card_order(company).table));
        conn->exec(QStringLiteral("DELETE FROM tolid_generate WHERE company = ? AND serial = 40100"), {company});
        card_rig::put_card(*conn, company, 40100, "1405/03/10", "002", "9");
        // card_rig inserts the card as final, so the flag is cleared to leave it open, as the case
        // needs.
        conn->exec(QStringLiteral("UPDATE tolid_generate SET final = 0 WHERE company = ? AND serial = 40100"),
                   {company});
    }
    void commit() { save->commit(); }
};

TEST_F(card_locking_test, a_finalising_while_a_card_of_its_range_is_saved_finalises_it_or_refuses) {
    struct case_row {
        const char* name;
        bool save_ends_meanwhile;  // else it outlasts the finalising's short wait
    };
    for (const case_row& row : {case_row{"the save ends while the finalising waits", true},
                                case_row{"the save outlasts the finalising's wait", false}}) {
        SCOPED_TRACE(row.name);
        // Both cases share one database, so cards and log are emptied first. The counts below
        // would otherwise include the previous case.
        conn().exec(QStringLiteral("DELETE FROM tolid_generate"));
        conn().exec(QStringLiteral("DELETE FROM tolid_carbar_control"));
        put_card(40099, "1405/03/01", "002", "8");
        put_card(40100, "1405/03/10", "002", "8");
        conn().exec(QStringLiteral("UPDATE tolid_generate SET final = 0"));
        // Opened before the thread starts, so the save is sure to hold the lock first.
        held_card_save saving(second_connection(), company);

        std::atomic<bool> starting{false};
        // Plain bools are enough, since the main thread reads them only after join().
        bool refused = false, in_use = false;
        // The finalising has a connection of its own, as a second workstation would. On the save's
        // own connection there would be nothing to wait for.
        std::thread finalising([&] {
            db::connection c(settings_, QStringLiteral("finalising"));
            c.open_database(database_);
            // Set once the connection is open, so the pause that follows is spent on the
            // finalising and not on connecting.
            starting = true;
            // An exception that left the thread's function would end the whole test program, so
            // the refusal is caught here and checked after the join.
            try {
                change_card_locks(c, lock_kind::finalise, QStringLiteral("1405/02/28"), QStringLiteral("1405/03/31"),
                                  company, QStringLiteral("u7"));
            } catch (const db::db_exception& e) {
                refused = true;
                in_use = db::is_lock_wait(e.error()) && e.error().description.startsWith(db::in_use_sentence);
            }
        });
        while (!starting)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (row.save_ends_meanwhile) {
            // Gives the finalising time to reach the lock and wait there. The commit has to come
            // before the join, or the wait would run out as in the other case.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            saving.commit();
            finalising.join();
        } else {
            // Joining first keeps the save open for the whole attempt, so the finalising can end
            // only by giving up its wait.
            finalising.join();
            saving.commit();
        }
        const qint64 log_rows = count(QStringLiteral("SELECT count(*) FROM tolid_carbar_control"));
        const qint64 left_unfinal =
            count(QStringLiteral("SELECT count(*) FROM tolid_generate WHERE final = 0 AND date BETWEEN ? AND ?"),
                  {QStringLiteral("1405/02/28"), QStringLiteral("1405/03/31")});
        if (row.save_ends_meanwhile) {
            EXPECT_FALSE(refused);
            // The save deleted card 40100's row and inserted a new one. A finalising that worked
            // from the rows as they stood before the commit would leave the new row open, and this
            // count would be 1.
            EXPECT_EQ(left_unfinal, 0);
            EXPECT_EQ(log_rows, 1);
        } else {
            EXPECT_TRUE(refused);
            EXPECT_TRUE(in_use);
            // Card 40099 was never touched by the save, but it stays open too: the refusal covers
            // the whole range and not just the card being saved.
            EXPECT_EQ(left_unfinal, 2);  // nothing of the range changed
            EXPECT_EQ(log_rows, 0);
        }
    }
}

TEST_F(card_locking_test, issue_notes_made_while_a_card_is_saved_take_the_card_as_the_save_left_it) {
    put_store(QStringLiteral("002"), QStringLiteral("B"));
    put_card(1, "1402/05/01", "002", "8");
    put_line(1, "M1", "001", "2.5", 0);
    // A round stock of 100 lets the quantity taken be read straight from what is left.
    conn().exec(QStringLiteral("UPDATE stock_part SET quantity = 100 WHERE company = ?"), {company});
    // Another workstation's save of card 1 is under way: its line becomes 3.
    std::unique_ptr<db::connection> other = second_connection();
    // The same lock key as the card window's save, so the maker has to wait although the save
    // changes a material line and not the card's row.
    auto save = std::make_unique<db::transaction>(*other, db::transaction::write_lock,
                                                  browse::numbering_lock_key(card_order(company).table));
    other->exec(QStringLiteral("UPDATE tolid_generate_mavad SET quantity = 3 WHERE company = ? AND serial = 1"),
                {company});

    std::atomic<bool> starting{false};
    // Success is an empty optional, so the variable starts with a text. A maker that never ran
    // cannot pass for one that succeeded.
    std::optional<QString> refusal = QStringLiteral("not run");
    std::thread making([&] {
        db::connection c(settings_, QStringLiteral("maker"));
        c.open_database(database_);
        starting = true;
        // Takes card numbers instead of rows read beforehand, so the lines can be read after the
        // wait for the save.
        refusal = make_issue_notes_of_cards(c, {1}, nature(), company);
    });
    while (!starting)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    save->commit();
    making.join();
    EXPECT_EQ(refusal, std::nullopt);
    // The note carries 3, the quantity the save left, and not the 2.5 stored before it. Stock
    // falls by the same figure, 100 - 3 = 97.
    EXPECT_EQ(db::plain_text(db::decimal::from_variant(conn().scalar(QStringLiteral("SELECT o_quantity FROM stock_book_radif")))),
              QStringLiteral("3"));
    EXPECT_EQ(on_hand("M1"), QStringLiteral("97"));
}

TEST_F(card_locking_test, issue_notes_go_one_per_card_and_store_with_the_lines_quantities) {
    put_store(QStringLiteral("002"), QStringLiteral("B"));
    put_card(1, "1402/05/01", "002", "8");
    put_card(2, "1402/05/02", "002", "8");
    // Card 1 draws from two stores and so needs two notes. Card 2 draws from one.
    put_line(1, "M1", "001", "2.5", 0);
    put_line(1, "M2", "002", "4", 1);
    put_line(2, "M1", "001", "1.25", 0);
    conn().exec(QStringLiteral("UPDATE stock_part SET quantity = 100 WHERE company = ?"), {company});
    // An earlier document with serial 40 and form number 6 of the same nature. The new notes have
    // to go on from it with 41 and 7.
    conn().exec(QStringLiteral("INSERT INTO stock_book (serial, company, no_sanad, date, in_out, barg)"
                               " VALUES (40, ?, 2, '1402/04/30', ?, 6)"),
                {company, QStringLiteral("مصرف")});

    const std::vector<issue_row> rows = issue_rows_of(conn(), {1, 2, 9}, company);
    // There is one row per material line: two for card 1 and one for card 2. Card 9 does not exist
    // and adds none, without an error.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(make_issue_notes(conn(), rows, nature(), company), std::nullopt);

    db::row_set heads = conn().query(QStringLiteral("SELECT serial, tolid, stock, barg, attach, date, no_sanad, final"
                                                    " FROM stock_book WHERE serial > 40 ORDER BY serial"));
    ASSERT_EQ(heads.record_count(), 3);
    // Notes are ordered by card and then by store: 41 is card 1 from store 001, 42 is card 1 from
    // 002, and 43 is card 2 from 001. Their form numbers are 7, 8 and 9.
    const qint64 cards[] = {1, 1, 2};
    const char* stores[] = {"001", "002", "001"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(heads.rows()[i][0].toLongLong(), 41 + i);
        EXPECT_EQ(heads.rows()[i][1].toLongLong(), cards[i]);
        EXPECT_EQ(heads.rows()[i][2].toString().trimmed(), QString::fromLatin1(stores[i]));
        EXPECT_EQ(heads.rows()[i][3].toLongLong(), 7 + i);
        EXPECT_EQ(heads.rows()[i][6].toInt(), 2);
    }
    EXPECT_EQ(heads.rows()[0][4].toString(), QStringLiteral(" برگه توليد شماره 1"));
    EXPECT_EQ(heads.rows()[2][5].toString(), QStringLiteral("1402/05/02"));
    db::row_set lines = conn().query(
        QStringLiteral("SELECT serial, part, quantity, o_quantity, fee FROM stock_book_radif ORDER BY serial, radif"));
    ASSERT_EQ(lines.record_count(), 3);
    EXPECT_EQ(db::plain_text(db::decimal::from_variant(lines.rows()[0][2])), QStringLiteral("2.5"));
    EXPECT_EQ(db::plain_text(db::decimal::from_variant(lines.rows()[2][3])), QStringLiteral("1.25"));
    // Both cards use M1: 100 - 2.5 - 1.25 = 96.25.
    EXPECT_EQ(on_hand("M1"), QStringLiteral("96.25"));
    EXPECT_EQ(on_hand("M2"), QStringLiteral("96"));
    // Card 1 has notes 41 and 42, and its single stock_haval field keeps the later one.
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT stock_haval FROM tolid_generate WHERE serial = 1")).toLongLong(), 42);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tables_status WHERE table_name = 'stock_part'")), 1);

    // A second run over the same cards writes nothing.
    EXPECT_EQ(make_issue_notes(conn(), issue_rows_of(conn(), {1, 2}, company), nature(), company),
              std::optional<QString>(maker_texts::nothing));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM stock_book")), 4);
    EXPECT_EQ(on_hand("M1"), QStringLiteral("96.25"));
}

TEST_F(card_locking_test, the_makers_refuse_without_a_nature_or_rows) {
    // The rows are empty here as well, so the answer shows that the nature is checked first.
    EXPECT_EQ(make_issue_notes(conn(), {}, nature(""), company), std::optional<QString>(maker_texts::no_nature));
    EXPECT_EQ(make_issue_notes(conn(), {}, nature(), company), std::optional<QString>(maker_texts::nothing));
    maker_choices c = nature();
    // A waste nature made of spaces counts as none, and this too is reported ahead of the empty
    // rows.
    c.waste_nature = QStringLiteral("  ");
    EXPECT_EQ(make_receipts(conn(), {}, c, company), std::optional<QString>(maker_texts::no_waste_nature));
    EXPECT_EQ(make_receipts(conn(), {}, nature(), company), std::optional<QString>(maker_texts::nothing));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM stock_book")), 0);
}

TEST_F(card_locking_test, receipts_go_per_product_store_then_per_waste_store_and_mark_every_card) {
    // The figures after the date are store, quantity, pert, tamam and waste store. Cards 1 and 3
    // share product store 002, while cards 2 and 3 have waste, 1 into store 003 and 2 into store
    // 004.
    put_card(1, "1402/05/01", "002", "3", "0", "1250.5");
    put_card(2, "1402/05/02", "005", "2", "1", "100", "003");
    put_card(3, "1402/05/03", "002", "4", "2", "10", "004");
    maker_choices c = nature("توليد");
    // stock_book is still empty, so there is no last document to take a date from and the receipts
    // get calendar::empty_date.
    c.date = document_date::last_document;
    const std::vector<receipt_row> rows = receipt_rows_of(conn(), {1, 2, 3}, company);
    ASSERT_EQ(make_receipts(conn(), rows, c, company), std::nullopt);

    db::row_set heads = conn().query(
        QStringLiteral("SELECT serial, stock, tolid, in_out, barg, attach, date FROM stock_book ORDER BY serial"));
    ASSERT_EQ(heads.record_count(), 4);
    // Product stores come first and waste stores after them. Each head names the first card of its
    // group, so the receipt for store 002, which covers cards 1 and 3, carries card 1.
    const char* stores[] = {"002", "005", "003", "004"};
    const qint64 firsts[] = {1, 2, 2, 3};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(heads.rows()[i][0].toLongLong(), i + 1);
        EXPECT_EQ(heads.rows()[i][1].toString().trimmed(), QString::fromLatin1(stores[i]));
        EXPECT_EQ(heads.rows()[i][2].toLongLong(), firsts[i]);
        EXPECT_EQ(heads.rows()[i][4].toLongLong(), i + 1);
        EXPECT_EQ(heads.rows()[i][6].toString(), calendar::empty_date);
    }
    EXPECT_EQ(heads.rows()[2][3].toString(), QStringLiteral("پرت"));
    EXPECT_EQ(heads.rows()[2][5].toString(), QStringLiteral(" برگه پرت توليد شماره 2"));
    db::row_set first = conn().query(
        QStringLiteral("SELECT radif, quantity, fee, amount, i_amount FROM stock_book_radif WHERE serial = 1 ORDER BY radif"));
    ASSERT_EQ(first.record_count(), 2);
    // 3 x 1250.5 = 3751.5, and the half goes to the even whole number, 3752.
    EXPECT_EQ(db::plain_text(db::decimal::from_variant(first.rows()[0][3])), QStringLiteral("3752"));
    EXPECT_EQ(first.rows()[1][0].toInt(), 1);
    db::row_set marks = conn().query(QStringLiteral("SELECT stock_rasead FROM tolid_generate ORDER BY serial"));
    // A card is marked with its product receipt, not its waste receipt. Card 3 shares receipt 1
    // with card 1, and its waste receipt 4 does not appear here.
    EXPECT_EQ(marks.rows()[0][0].toLongLong(), 1);
    EXPECT_EQ(marks.rows()[1][0].toLongLong(), 2);
    EXPECT_EQ(marks.rows()[2][0].toLongLong(), 1);
    // The product part gets the produced and the waste quantities.
    EXPECT_EQ(db::plain_text(db::decimal::from_variant(conn().scalar(QStringLiteral("SELECT quantity FROM stock_part WHERE number = 'P1'")))),
              QStringLiteral("12"));

    // These are the rows read before the first run, so they do not show the new marks. The maker
    // has to look at the stored cards again to find that nothing is left to do.
    EXPECT_EQ(make_receipts(conn(), rows, c, company), std::optional<QString>(maker_texts::nothing));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM stock_book")), 4);
}

TEST_F(card_locking_test, receipt_form_numbers_go_on_from_the_product_natures_counter_for_the_waste_too) {
    // Card 1 has waste and card 2 has none, which makes two product receipts and one waste
    // receipt.
    put_card(1, "1402/05/01", "002", "3", "1");
    put_card(2, "1402/05/02", "005", "2");
    // The two natures start from counters far apart, 10 and 50, so a form number tells which one
    // it was taken from.
    for (const auto& [serial, nature, barg] : {std::tuple{1, "توليد", 10}, std::tuple{2, "پرت", 50}})
        conn().exec(QStringLiteral("INSERT INTO stock_book (serial, company, no_sanad, date, in_out, barg)"
                                   " VALUES (?, ?, 1, '1402/04/30', ?, ?)"),
                    {serial, company, QString::fromUtf8(nature), barg});
    ASSERT_EQ(make_receipts(conn(), receipt_rows_of(conn(), {1, 2}, company), nature("توليد"), company), std::nullopt);
    db::row_set heads = conn().query(
        QStringLiteral("SELECT serial, in_out, barg FROM stock_book WHERE serial > 2 ORDER BY serial"));
    ASSERT_EQ(heads.record_count(), 3);
    // Serials go on with 3, 4 and 5, and form numbers with 11, 12 and 13. The waste receipt gets
    // 13, following the product nature, and not 51 from its own.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(heads.rows()[i][0].toLongLong(), 3 + i);
        EXPECT_EQ(heads.rows()[i][2].toLongLong(), 11 + i);
    }
    EXPECT_EQ(heads.rows()[2][1].toString(), QStringLiteral("پرت"));
}

TEST(card_store_documents, halves_go_to_the_even_whole_amount) {
    // Only an exact half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4, but 2.51 lies
    // past the half and gives 3. A negative half follows the same rule, and a whole value comes
    // back unchanged.
    struct row {
        const char* value;
        const char* whole;
    } rows[] = {{"3751.5", "3752"}, {"2.5", "2"}, {"3.5", "4"}, {"2.51", "3"}, {"-2.5", "-2"}, {"7", "7"}};
    for (const row& r : rows)
        EXPECT_EQ(whole_to_even(QString::fromLatin1(r.value)), QString::fromLatin1(r.whole)) << r.value;
}

}  // namespace
