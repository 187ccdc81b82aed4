/*
 * Plays two workstations on partner 00007 and checks that a card refuses to store or delete when
 * the partner's data changed after it was read. A opens a card and reads the pictures, the change
 * comes in through B's connection, and A's next action must ask whether to read again and leave
 * the table as B left it. Once A has read again, the same action has to pass. Solid colours
 * identify the pictures, and A and B record their prompts separately, in said and said_b.
 */
#include "partners/person/person_pages.h"
#include "person_card_fixture.h"
#include "platform/imaging/image_pane.h"
#include "platform/imaging/image_tools.h"
#include "support/fake_scanner.h"

#include <functional>

using namespace partners;
using namespace partners_testing;

namespace pictures_elsewhere {

using test_support::fake_scanner;
using test_support::filled_image;

// These colours are fully opaque, which is what colour_of returns for a real picture, so the
// values can be compared directly.
const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255), green = qRgb(0, 255, 0), yellow = qRgb(255, 255, 0);

// Every page the card stores is an 8-bit bitmap, so every one of one pixel
// size has the same length.
QByteArray page_of(QRgb colour) { return imaging::page_bytes(filled_image(4, 4, colour)); }

// An empty box gives 0, which no opaque colour equals. The alpha bits are forced on so that the
// comparison rests on the colour alone, and one pixel is enough because the pictures are filled
// evenly.
QRgb colour_of(const QImage& image) { return image.isNull() ? 0 : image.pixel(0, 0) | 0xff000000u; }

// Workstations A (the fixture's connection) and B (a connection of its own)
// on the partner 00007: its signatures and scanned pages are part of what
// each window read, held against what another stored, by their bytes.
class person_pictures_elsewhere : public partners_person_card {
protected:
    // The base class goes first because it prepares the database that the second connection and
    // add_person use.
    void SetUp() override {
        partners_person_card::SetUp();
        startup::login_state_mut().login_date = QStringLiteral("1405/01/02");
        other_ = second_connection();
        add_person(QStringLiteral("00007"));
    }
    void TearDown() override {
        // B's connection must be gone before the base class takes its fixture down.
        other_.reset();
        partners_person_card::TearDown();
    }
    // Each card gets its own connection and its own prompts, so a question raised at A can never
    // be answered from B's queue.
    std::unique_ptr<FILE_unreal> open_on(db::connection& c, test_support::recorded_prompts& p) {
        auto f = std::make_unique<FILE_unreal>(&c, p.prompts());
        activate(f.get());
        return f;
    }
    // The stored pictures of a kind, by their colour, in page order.
    std::vector<QRgb> stored(int kind) {
        // Reads through A's connection, so it also shows that what B stored is visible there.
        std::vector<QRgb> colours;
        for (const QVariantList& r :
             conn().query(QStringLiteral("SELECT picture FROM pictures WHERE no_sanad = ? AND sanad = 7 ORDER BY radif"), {kind})
                 .rows()) {
            QImage image;
            image.loadFromData(r.value(0).toByteArray());
            colours.push_back(colour_of(image));
        }
        return colours;
    }
    QString fax() {
        return conn().scalar(QStringLiteral("SELECT fax1 FROM file_person WHERE serial = '00007'")).toString().trimmed();
    }

    std::unique_ptr<db::connection> other_;
    test_support::recorded_prompts said_b;
};

// A refusal and the offer to read again come as one two-line question, so a refused action adds
// exactly one entry to the recorded questions.
const QString refused_store_question = browse::two_lines(browse::changed_save_notice, browse::reread_question);
const QString refused_delete_question = browse::two_lines(browse::changed_delete_notice, browse::reread_question);

TEST_F(person_pictures_elsewhere, a_signature_stored_elsewhere_refuses_the_save_of_a_card_that_read_the_signatures_before) {
    struct row {
        const char* name;
        std::function<void()> elsewhere;
    };
    // The second way writes the picture row alone and leaves file_person untouched, so the change
    // can be noticed only from the pictures themselves.
    const row rows[] = {
        {"B's card stores the first signature",
         [&] {
             auto b = open_on(*other_, said_b);
             b->SSTab2->setCurrentIndex(2);
             b->ImgEdit1->show_image(filled_image(4, 4, blue));
             b->m_update->click();
             // A failed ASSERT leaves the lambda, not the test. B's card is destroyed when the
             // lambda ends, before A acts.
             ASSERT_EQ(said_b.short_notices, QStringList{saved_notice}) << said_b.notices.join(u'|').toStdString();
         }},
        {"a sibling program inserts it",
         [&] {
             other_->exec(QStringLiteral("INSERT INTO pictures (sanad, no_sanad, radif, picture, company) VALUES (7, 7, 1, ?, 1)"),
                          {page_of(blue)});
         }},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        // Both rows of the table share one database, so signatures and fax are reset to let the
        // second start from the same state.
        conn().exec(QStringLiteral("DELETE FROM pictures"));
        conn().exec(QStringLiteral("UPDATE file_person SET fax1 = ''"));
        said.clear();
        auto a = open_on(conn(), said);
        a->SSTab2->setCurrentIndex(2);  // A has read the signatures
        r.elsewhere();
        // The digest catches what a colour check would miss: a signature decoded and written again
        // with the same look but different bytes.
        const QVariant b_digest = conn().scalar(QStringLiteral("SELECT md5(picture) FROM pictures WHERE no_sanad = 7 AND radif = 1"));
        ASSERT_FALSE(b_digest.isNull());

        // A's fax and second signature go nowhere; B's signature stays, and
        // A's stays in its box.
        a->MFAX1->setText(QStringLiteral("0219"));
        a->ImgEdit2->show_image(filled_image(4, 4, red));
        // No means do not read again, so A keeps its unsaved work on the screen while nothing of
        // it reaches the table.
        said.answers = {false};
        a->m_update->click();
        EXPECT_EQ(said.questions, QStringList{refused_store_question});
        EXPECT_TRUE(said.short_notices.isEmpty());
        EXPECT_EQ(stored(7), std::vector<QRgb>{blue});
        EXPECT_EQ(fax(), QString());
        EXPECT_EQ(colour_of(a->ImgEdit2->image()), red);

        // Read again, A's save of the fax alone passes and leaves B's
        // signature as B stored it; then A's own signature is stored.
        said.clear();
        // Yes reads the card again but does not repeat the save. ImgEdit1 turns blue, and A has to
        // enter the fax a second time.
        said.answers = {true};
        a->m_update->click();
        ASSERT_EQ(said.questions, QStringList{refused_store_question});
        EXPECT_EQ(colour_of(a->ImgEdit1->image()), blue);
        said.clear();
        a->MFAX1->setText(QStringLiteral("0219"));
        a->m_update->click();
        EXPECT_TRUE(said.questions.isEmpty()) << said.questions.join(u'|').toStdString();
        EXPECT_EQ(said.short_notices, QStringList{saved_notice});
        EXPECT_EQ(fax(), QStringLiteral("0219"));
        // A saved while B's signature stood in its own box, and the stored bytes must still be
        // exactly B's.
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT md5(picture) FROM pictures WHERE no_sanad = 7 AND radif = 1")), b_digest);
        a->SSTab2->setCurrentIndex(2);
        // This time the signatures were read after B's change, so the red one is stored as the
        // second beside the blue one, with no refusal.
        a->ImgEdit2->show_image(filled_image(4, 4, red));
        said.clear();
        a->m_update->click();
        EXPECT_EQ(said.short_notices, QStringList{saved_notice}) << said.questions.join(u'|').toStdString();
        EXPECT_EQ(stored(7), (std::vector<QRgb>{blue, red}));
    }
}

TEST_F(person_pictures_elsewhere, a_stale_page_is_neither_deleted_nor_replaced_and_the_action_passes_once_read_again) {
    enum class action { add, replace, remove };  // A's yellow page as a new one or over page 1; page 1 deleted
    struct row {
        const char* name;
        std::function<void()> elsewhere;  // on pages red, blue, green
        action a;
        std::vector<QRgb> after;  // the pages once A's action passed after reading again
    };
    // Leaves blue and green as pages 1 and 2, while A still shows the old red page 1 of 3.
    const auto b_deletes_page_1 = [&] {
        auto b = open_on(*other_, said_b);
        b->SSTab1->setCurrentIndex(3);
        said_b.answers = {true};
        b->pages->picture_delete->click();
        ASSERT_EQ(said_b.short_notices, QStringList{page_deleted_notice});
    };
    // Neither the number of pages nor the byte length changes, so the difference shows only when
    // the content is compared.
    const auto plain_same_size = [&] {
        other_->exec(QStringLiteral("UPDATE pictures SET picture = ? WHERE no_sanad = 71 AND radif = 1"), {page_of(green)});
    };
    // No page is touched here, yet A's new page must be refused too, because the partner's own
    // record is part of what A read.
    const auto b_saves_the_address = [&] {
        auto b = open_on(*other_, said_b);
        b->maddress->setText(QStringLiteral("نشاني ب"));
        b->m_update->click();
        ASSERT_EQ(said_b.short_notices, QStringList{saved_notice});
    };
    // The result follows from B's change and then A's action. After B's delete the pages are blue,
    // green: A's delete takes blue and leaves green, and A's replace gives yellow, green. After
    // the swap they are green, blue, green: a delete leaves blue, green, and a replace gives
    // yellow, blue, green.
    const row rows[] = {
        {"B's card saved the partner, A stores a new page", b_saves_the_address, action::add,
         {red, blue, green, yellow}},
        {"B's card deleted page 1, A deletes it", b_deletes_page_1, action::remove, {green}},
        {"B's card deleted page 1, A replaces it", b_deletes_page_1, action::replace, {yellow, green}},
        {"a sibling program put a page of the same size in its place, A deletes it", plain_same_size, action::remove,
         {blue, green}},
        {"a sibling program put a page of the same size in its place, A replaces it", plain_same_size,
         action::replace, {yellow, blue, green}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        conn().exec(QStringLiteral("DELETE FROM pictures"));
        conn().exec(QStringLiteral("UPDATE file_person SET fax1 = ''"));
        int radif = 0;
        for (QRgb c : {red, blue, green})
            conn().exec(QStringLiteral("INSERT INTO pictures (sanad, no_sanad, radif, picture, company) VALUES (7, 71, ?, ?, 1)"),
                        {++radif, page_of(c)});
        said.clear();
        said_b.clear();
        auto a = open_on(conn(), said);
        a->pages->pane->services.scan_source = [] { return std::make_unique<fake_scanner>(true, filled_image(4, 4, yellow)); };
        a->SSTab1->setCurrentIndex(3);
        ASSERT_EQ(a->pages->picture_situation->text(), QStringLiteral("1 از 3"));
        const bool deleting = r.a == action::remove;
        if (!deleting)
            a->pages->pane->mscanner->click();
        // Red when deleting, since the stored page 1 is shown, and yellow otherwise, since the
        // scan has replaced it in the box.
        const QRgb in_view = colour_of(a->ImgEdit3->image());
        r.elsewhere();
        // Taken after B's change and before A acts, this is the state that each refusal must leave
        // untouched.
        const std::vector<QRgb> elsewhere = stored(71);

        // Refused, kept as it was, whatever the answer to reading again.
        for (const bool reread : {false, true}) {
            // No comes first and yes second on purpose: after a no the card must still be stale
            // and refuse again, while a yes brings it up to date.
            said.clear();
            if (deleting) {
                // Answers are used in the order of the questions: yes to the delete itself, then
                // the reply to the offer to read again.
                said.answers = {true, reread};
                a->pages->picture_delete->click();
                EXPECT_EQ(said.questions, (QStringList{delete_page_question, refused_delete_question}));
            } else if (r.a == action::add) {
                said.answers = {true, reread};
                a->pages->picture_save->click();
                EXPECT_EQ(said.questions, (QStringList{new_page_question, refused_store_question}));
            } else {
                // The no declines a new page and the yes agrees to replace the shown one; the
                // refusal comes only after both.
                said.answers = {false, true, reread};
                a->pages->picture_save->click();
                EXPECT_EQ(said.questions, (QStringList{new_page_question, replace_page_question, refused_store_question}));
            }
            EXPECT_TRUE(said.short_notices.isEmpty());
            EXPECT_EQ(stored(71), elsewhere);
            if (!reread) {
                // Checked only after a no, because a yes may change the view: a refused delete
                // then shows the new page 1.
                EXPECT_EQ(colour_of(a->ImgEdit3->image()), in_view);
            }
        }
        // A delete shows what it would now remove; a store keeps A's page.
        EXPECT_EQ(colour_of(a->ImgEdit3->image()), deleting ? elsewhere.front() : yellow);
        said.clear();
        if (deleting) {
            said.answers = {true};
            a->pages->picture_delete->click();
            EXPECT_EQ(said.short_notices, QStringList{page_deleted_notice}) << said.questions.join(u'|').toStdString();
        } else {
            // For a new page the first yes settles it and the second answer stays unused; for a
            // replacement this is no, then yes.
            said.answers = {r.a == action::add, true};
            a->pages->picture_save->click();
            EXPECT_EQ(said.short_notices, QStringList{saved_notice}) << said.questions.join(u'|').toStdString();
        }
        EXPECT_EQ(stored(71), r.after);
        // The card's own save follows its own page, and keeps what B saved.
        said.clear();
        // Storing or deleting a page also changes what the card must compare with. If it did not
        // take its own change into account, this plain save would be refused as if someone else
        // had made it.
        a->MFAX1->setText(QStringLiteral("0219"));
        a->m_update->click();
        EXPECT_TRUE(said.questions.isEmpty()) << said.questions.join(u'|').toStdString();
        EXPECT_EQ(fax(), QStringLiteral("0219"));
        EXPECT_EQ(stored(71), r.after);
    }
}

}  // namespace pictures_elsewhere
