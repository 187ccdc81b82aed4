/*
 * Tests the rules for saving and deleting a natural person without a card: check_person,
 * oversized_value, save_person and delete_person are called directly with typed values. A
 * person_state says whether the person is new and holds the values it was loaded with, so that an
 * unchanged value is not held against the person's own row. Each call takes natural_persons(),
 * which makes the shared code work for this kind, and a legal person is added beside the natural
 * one to show which checks reach across kinds.
 */
#include "natural_fixture.h"

#include "partners/person/person_save.h"

using namespace natural_testing;

namespace {

class natural_person_save : public natural_card_test {
protected:
    person_state new_person() const { return person_state{true, {}, {}, {}, 5}; }
    // The sex and person values carry blanks on both sides on purpose: the save is expected to
    // store them trimmed.
    person_draft draft_of(const QString& name, const QString& family) {
        person_draft d;
        d.typed = {{QStringLiteral("name"), name},
                   {QStringLiteral("family"), family},
                   {QStringLiteral("sex"), QStringLiteral(" خانم ")},
                   {QStringLiteral("shoghol"), QStringLiteral("معلم")},
                   {QStringLiteral("person"), QStringLiteral(" 77 ")},
                   {QStringLiteral("laghab"), QStringLiteral("دكتر")},
                   {QStringLiteral("shenaseh"), QStringLiteral("0012345678")},
                   {QStringLiteral("date"), calendar::empty_date}};
        d.active = true;
        return d;
    }
};

TEST_F(natural_person_save, the_checks_refuse_in_their_order_with_the_holders_code) {
    add_natural(QStringLiteral("00001"), QStringLiteral("علي"), QStringLiteral("احمدي"), QStringLiteral("111"),
                QStringLiteral("E1"));
    add_legal(QStringLiteral("00002"), QStringLiteral("شركت"), QStringLiteral("222"), QStringLiteral("E2"));
    // Builds the refusal that names the holder: the notice, the line with the holder's code, then
    // the request to correct. A clash of names has no holder line, so that case joins its text
    // itself.
    auto refusal = [](const QString& notice, const QString& holder) {
        return joined_notice({notice, mobile_serial_label + holder, correct_please});
    };
    struct check_case {
        const char* what;
        person_typed typed;
        QString notice, focus;
    };
    // Names are compared joined: the split case moves one letter from the first name to the family
    // name, yet both pairs join to the same text. National ids are compared among natural persons
    // alone, so the legal 222 passes, while economic codes are compared across both kinds, so E2
    // is refused with 00002. A name of a single blank counts as empty, but either name alone is
    // enough.
    const check_case cases[] = {
        {"both names empty", {QStringLiteral("3"), QStringLiteral(" "), QStringLiteral(" ")}, names_empty_notice,
         QStringLiteral("mfamily")},
        {"a first name alone", {QStringLiteral("3"), QStringLiteral("رضا"), QString()}, {}, {}},
        {"a family name alone", {QStringLiteral("3"), QString(), QStringLiteral("رضايي")}, {}, {}},
        {"the same name split differently",
         {QStringLiteral("3"), QStringLiteral("عل"), QStringLiteral("ياحمدي")},
         joined_notice({name_taken_notice, correct_please}),
         QStringLiteral("mfamily")},
        {"a national id of another person",
         {QStringLiteral("3"), QStringLiteral("رضا"), QString(), QString(), QStringLiteral(" 111 ")},
         refusal(national_id_taken_notice, QStringLiteral("00001")),
         QStringLiteral("mshenaseh")},
        {"a legal person's national id",
         {QStringLiteral("3"), QStringLiteral("رضا"), QString(), QString(), QStringLiteral("222")}, {}, {}},
        {"a legal person's economic code",
         {QStringLiteral("3"), QStringLiteral("رضا"), QString(), QString(), QString(), QStringLiteral("E2")},
         refusal(economy_taken_notice, QStringLiteral("00002")),
         QStringLiteral("meconomy")},
        {"a person's economic code",
         {QStringLiteral("3"), QStringLiteral("رضا"), QString(), QString(), QString(), QStringLiteral("E1")},
         refusal(economy_taken_notice, QStringLiteral("00001")),
         QStringLiteral("meconomy")},
    };
    for (const check_case& c : cases) {
        SCOPED_TRACE(c.what);
        const person_check r = check_person(conn(), natural_persons(), new_person(), c.typed, 1);
        // An accepted person has no refusal, which is read as two empty texts to match the empty
        // pair in the table.
        EXPECT_EQ(r.refused ? r.refused->notice : QString(), c.notice);
        EXPECT_EQ(r.refused ? r.refused->focus : QString(), c.focus);
    }
}

TEST_F(natural_person_save, an_unchanged_person_is_not_checked_against_itself) {
    add_natural(QStringLiteral("00001"), QStringLiteral("علي"), QStringLiteral("احمدي"), QStringLiteral("111"),
                QStringLiteral("E1"));
    // The loaded values equal the typed ones. Without regard to them, the name, the national id
    // and the economic code would each be found in the person's own row and refused.
    person_state loaded{false, QStringLiteral("00001"), QStringLiteral("احمدي"), {}, 5};
    loaded.loaded_name = QStringLiteral("علي");
    loaded.loaded_shenaseh = QStringLiteral("111");
    loaded.loaded_economy = QStringLiteral("E1");
    const person_typed same{QStringLiteral("00001"), QStringLiteral("علي"), QStringLiteral("احمدي"), {},
                            QStringLiteral("111"), QStringLiteral("E1")};
    EXPECT_FALSE(check_person(conn(), natural_persons(), loaded, same, 1).refused);
}

TEST_F(natural_person_save, a_save_writes_the_persons_columns_and_blanks_the_organisations) {
    add_natural(QStringLiteral("00001"), QStringLiteral("علي"), QStringLiteral("احمدي"));
    // The organisation columns are filled first, so the blanks read back must come from the save.
    conn().exec(QStringLiteral("UPDATE file_person SET faliat = 'x', bakhsh = 'y', sabat = 'z' WHERE serial = '00001'"));
    person_state loaded{false, QStringLiteral("00001"), QStringLiteral("احمدي"), {}, 5};
    loaded.loaded_name = QStringLiteral("علي");
    const person_saved s = save_person(conn(), natural_persons(), draft_of(QStringLiteral(" مريم "), QString()),
                                       loaded, QStringLiteral("00001"), 1);
    ASSERT_EQ(s.result, save_result::saved);
    const db::row_set row = conn().query(
        QStringLiteral("SELECT no_person, name, family, char_name, sex, shoghol, person, laghab, shenaseh, faliat, "
                       "bakhsh, sabat, active FROM file_person WHERE serial = '00001' AND company = 1"));
    ASSERT_EQ(row.record_count(), 1);
    const QVariantList& r = row.rows().front();
    // The columns faliat and bakhsh come back as twenty blanks but sabat as an empty text, so they
    // need different expected values.
    const QString blanks(20, QLatin1Char(' '));
    // Follows the order of the SELECT above. The loop compares by position, so a column added to
    // one must go into the other at the same place.
    const QStringList expected = {QStringLiteral("1"),     QStringLiteral("مريم"),       QString(),
                                  QString(),               QStringLiteral("خانم"),       QStringLiteral("معلم"),
                                  QStringLiteral("77"),    QStringLiteral("دكتر"),       QStringLiteral("0012345678"),
                                  blanks,                  blanks,                       QString(),
                                  QStringLiteral("1")};
    for (int i = 0; i < expected.size(); ++i) {
        // char_name is char(1): PostgreSQL pads the empty letter to a blank.
        const QString stored = i == 3 ? r.value(i).toString().trimmed() : r.value(i).toString();
        EXPECT_EQ(stored, expected[i]) << "column " << i;
    }
    // Besides the person's row, the save leaves a record under kind 13 and number 1, and a line in
    // carbar_control that carries the person's code.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM file_sanad_save WHERE no_sanad = 13 AND sanad = 1")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM carbar_control WHERE attach = ?"),
                    {QStringLiteral(" اشخاص حقيقي به شماره 00001")}),
              1);
}

TEST_F(natural_person_save, a_first_name_too_long_for_its_column_is_refused_before_the_database) {
    person_draft d = draft_of(QString(21, QLatin1Char('a')), QString());
    // No connection is passed, so the length is judged from the draft and natural_persons() alone.
    const std::optional<person_refusal> r = oversized_value(d, natural_persons());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->focus, QStringLiteral("mname"));
}

TEST_F(natural_person_save, a_delete_removes_the_persons_rows_of_its_own_kinds_only) {
    add_natural(QStringLiteral("00001"), QStringLiteral("علي"), QStringLiteral("احمدي"));
    conn().exec(QStringLiteral("INSERT INTO file_person_tel (serial, tel, company, radif) VALUES ('00001', '1', 1, 0)"));
    conn().exec(QStringLiteral("INSERT INTO file_shakhes (person, shakhes, company) VALUES ('00001', 'a', 1)"));
    conn().exec(QStringLiteral("INSERT INTO file_person_part (serial, part, company) VALUES ('00001', 'p', 1)"));
    // The rows all carry number 1, so the kind alone separates this person's pictures, 6 and 70,
    // from those of kinds 7 and 71, which must survive the delete.
    for (int kind : {6, 70, 7, 71})
        conn().exec(QStringLiteral("INSERT INTO pictures (sanad, no_sanad, radif, company) VALUES (1, ?, 1, 1)"), {kind});
    for (int kind : {13, 14})
        conn().exec(QStringLiteral("INSERT INTO file_sanad_save (sanad, no_sanad, company) VALUES (1, ?, 1)"), {kind});
    for (int kind : {13, 12})
        conn().exec(QStringLiteral("INSERT INTO data_public (sanad, no_sanad, radif, company) VALUES (1, ?, 0, 1)"),
                    {kind});
    EXPECT_FALSE(delete_person(conn(), natural_persons(), QStringLiteral("00001"), 1));
    for (const char* table : {"file_person", "file_person_tel", "file_shakhes", "file_person_part"})
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ") + QString::fromLatin1(table)), 0) << table;
    // The two counts together say that 7 and 71 are still there and that nothing else is;
    // data_public is checked the same way with kind 12.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM pictures WHERE no_sanad IN (7, 71)")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM pictures")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM file_sanad_save")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM data_public WHERE no_sanad = 12")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM data_public")), 1);
}

}  // namespace
