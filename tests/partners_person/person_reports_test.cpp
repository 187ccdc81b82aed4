/*
 * Checks which lists a partner card prints and what ends up on the paper. Column boxes are turned
 * into a list number, the number into a layout, and the layout is filled from the card's grid rows
 * and shown in a preview. Some tests stop at the number, the layout or the row table; the others
 * go through print(), which opens the preview, takes its document and closes it again. Printing is
 * started after the base fixture is set up and stopped before that is torn down.
 */
#include "person_card_fixture.h"
#include "person_print_fixture.h"

#include "platform/ui/report/own_connection_work.h"
#include "support/typed_meanwhile.h"

#include <QCheckBox>
#include <QDeadlineTimer>
#include <QThread>
#include <atomic>
#include <set>

namespace partners_testing {

namespace {

using test_support::printed;

class partners_person_reports : public partners_person_card {
protected:
    void SetUp() override {
        partners_person_card::SetUp();
        start_person_printing(second_connection(), folder());
    }
    void TearDown() override {
        stop_person_printing();
        partners_person_card::TearDown();
    }
    // Prints a layout for the card; the preview's document.
    report::rendered_document print(person_card& f, const QString& layout) {
        // These are expectations rather than assertions, so a failed print still returns. Without
        // a preview the caller gets an empty document, and its own comparisons then fail instead
        // of reading a null window.
        EXPECT_TRUE(main_window::print::show_layout(layout, f));
        report::preview_window* p = test_support::open_preview();
        if (!p)
            return {};
        // The document is taken into a local before the previews close, because p must not be used
        // after that.
        report::rendered_document doc = p->document();
        test_support::close_previews();
        return doc;
    }
    static QStringList headings(const report::layout& l) { return partners_testing::page_headings(l); }
};

TEST(partners_person_report_groups, every_combination_of_the_four_boxes_has_its_own_list) {
    std::set<int> numbers;
    for (int bits = 0; bits < 16; ++bits) {
        // Each bit sets one box, in field order: 5 is binary 0101 and gives {true, false, true,
        // false}.
        const column_groups g{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0};
        const int n = list_number(g);
        EXPECT_EQ(groups_of_list(n), g) << bits;
        numbers.insert(n);
    }
    // A set drops duplicates, so sixteen entries mean no two combinations share a number.
    EXPECT_EQ(numbers.size(), 16u);
    // The numbers do not follow the bit pattern: no box gives 1, the fourth alone (bits 8) gives 6
    // and all four (bits 15) give 2. The mapping must therefore be looked up, not computed from
    // the bits.
    EXPECT_EQ(list_number({}), 1);
    EXPECT_EQ(list_number({false, false, false, true}), 6);
    EXPECT_EQ(list_number({true, true, true, true}), 2);
    EXPECT_EQ(list_number({true, false, true, true}), 16);
}

TEST_F(partners_person_reports, each_list_prints_the_groups_of_its_number_after_the_fixed_columns) {
    // Headings are compared letter by letter, and the same column is not spelled alike in all
    // lists: the name heading ends in a blank in lists 1 and 16 but not in 3, 6 and 9.
    const struct {
        int number;
        QStringList headings;
    } cases[] = {
        {1, {"رديف", "سريال", "عنوان", "نام "}},
        {6, {"رديف", "سريال", "عنوان", "نام", "طبقه", "فعاليت", "بخش", "ارتباط"}},
        {3, {"رديف", "سريال", "عنوان", "نام", "e_mail", "اينترنت"}},
        {16, {"رديف", "سريال", "عنوان", "نام ", "طبقه", "فعاليت", "بخش", "ارتباط", "شهر", "استان", "e_mial", "اينترنت"}},
        {9, {"رديف", "سريال", "عنوان", "نام", "شهر", "استان", "كد پستي", "آدرس"}},
    };
    for (const auto& c : cases) {
        const report::layout l = person_list_layout(legal_reports(), c.number);
        EXPECT_EQ(headings(l), c.headings) << c.number;
        EXPECT_EQ(l.name, list_layout_name(legal_reports(), c.number));
        // Right to left: each column stands left of the one before.
        int x = l.width;
        for (const report::control& d : l.detail.controls) {
            // Comparing with x + 1 lets neighbours touch: with x at 1000, a column at 900 that is
            // 100 wide ends at 1000 and passes.
            EXPECT_LT(d.left + d.width, x + 1) << c.number << " " << d.name.toStdString();
            x = d.left;
        }
    }
    EXPECT_EQ(person_list_layout(legal_reports(), 2).width, 22290);
    EXPECT_EQ(list_layout_name(legal_reports(), 7), QStringLiteral("file_unreal7_REP"));
}

TEST_F(partners_person_reports, the_card_prints_the_list_its_boxes_choose) {
    add_person("00001");
    auto f = open();
    list_codes(*f, {"00001"});
    // As the card opens: only the classes.
    EXPECT_TRUE(f->tabag->isChecked());
    // The class box alone is the fourth group, hence list 6; clearing it below leaves just the
    // fixed columns, list 1.
    EXPECT_EQ(chosen(*f), QStringList{"file_unreal6_REP"});
    f->tabag->setChecked(false);
    EXPECT_EQ(chosen(*f), QStringList{"file_unreal1_REP"});
    f->label->setChecked(true);
    f->memail->setChecked(true);
    // Labels displace the numbered list: the e-mail box is checked as well, yet no list for it is
    // chosen.
    EXPECT_EQ(chosen(*f), QStringList{"file_unreal_label_REP"});
    f->label->setChecked(false);
    f->tel->setChecked(true);
    f->desc->setChecked(true);
    // The e-mail box is still checked here, so the phone and description lists also take the place
    // of the numbered one. Several such lists can be chosen together, and they come in this order.
    EXPECT_EQ(chosen(*f), (QStringList{"file_unreal_tel_REP", "file_unreal_desc_REP"}));
    // With no partner in the grid nothing is chosen, whatever the boxes say.
    f->SSDBGrid3->clear_rows();
    EXPECT_TRUE(chosen(*f).isEmpty());
}

TEST_F(partners_person_reports, a_list_prints_the_grid_rows_in_order_numbered_from_one_with_the_comment) {
    add_person("00001", 2, QStringLiteral("الف"));
    add_person("00002", 2, QStringLiteral("ب"));
    add_person("00003", 2, QStringLiteral("ج"));
    conn().exec("UPDATE file_person SET tabag = 'عمده', faliat = 'پخش' WHERE serial = '00002'");
    auto f = open();
    list_codes(*f, {"00002", "00003", "00001"});
    // Row 1 holds 00003. Hidden rows are left out and do not use up a number, so the two remaining
    // partners print as 1 and 2.
    f->SSDBGrid3->setRowHidden(1, true);
    f->SSPanel5->comment->setText(QStringLiteral("فروردين"));
    // The second run must print the same as the first, although the layout file exists by then.
    for (int run = 0; run < 2; ++run) {
        const report::rendered_document doc = print(*f, "file_unreal6_REP");
        EXPECT_EQ(printed(doc, "radif"), (QStringList{"1", "2"}));
        EXPECT_EQ(printed(doc, "serial"), (QStringList{"00002", "00001"}));
        EXPECT_EQ(printed(doc, "family"), (QStringList{"ب", "الف"}));
        EXPECT_EQ(printed(doc, "tabag").value(0), QStringLiteral("عمده"));
        EXPECT_EQ(printed(doc, "Text1"), QStringList{"فروردين"});
        EXPECT_EQ(printed(doc, "Label11"), QStringList{"ليست اشخاص حقوقي"});
    }
    // The layout file is written once under the list's own name.
    EXPECT_TRUE(QFileInfo::exists(startup::login_state().layout_print_folder + "/file_unreal6_rep.rpx"));
}

// The partners a list prints are read beside the card: a key typed into
// another window as the print starts is handled while that read runs (the
// read's end waits for it), and the list then prints the rows shown.
TEST_F(partners_person_reports, a_key_is_handled_while_the_list_reads_its_partners_for_the_print) {
    add_person("00001", 2, QStringLiteral("الف"));
    add_person("00002", 2, QStringLiteral("ب"));
    auto f = open();
    list_codes(*f, {"00002", "00001"});
    // Both flags are atomic because the key handler and the end of the read may run on different
    // threads.
    std::atomic<bool> typed{false};
    std::atomic<bool> typed_during_the_read{false};
    test_support::typed_meanwhile key([&] {
        typed = true;
        return 0;
    });
    const ui::work_ended_hook former = ui::set_work_ended_hook([&] {
        // Ten seconds bound the wait. If the read blocked the thread that handles the key, typed
        // could never turn true here, and the test would fail instead of hanging.
        const QDeadlineTimer limit(10000);
        while (!typed && !limit.hasExpired())
            QThread::msleep(1);
        typed_during_the_read = typed.load();
    });
    key.press();
    const report::rendered_document doc = print(*f, "file_unreal6_REP");
    // The hook captures locals of this test by reference, so the former one goes back before they
    // leave scope.
    ui::set_work_ended_hook(former);
    EXPECT_TRUE(key.handled());
    EXPECT_TRUE(typed_during_the_read) << "the key waited for the partners' read";
    EXPECT_EQ(printed(doc, "serial"), (QStringList{"00002", "00001"}));
}

TEST_F(partners_person_reports, the_comment_typed_at_ok_prints_and_a_cancelled_one_does_not) {
    add_person("00001");
    auto f = open();
    list_codes(*f, {"00001"});
    answer_comment(*f, QStringLiteral("نسخه اول"), true);
    EXPECT_EQ(f->SSPanel5->comment->text(), QStringLiteral("نسخه اول"));
    EXPECT_EQ(printed(print(*f, "file_unreal1_REP"), "Text1"), QStringList{"نسخه اول"});
    // Cancelling must leave the card's comment alone, so the first text is still there and still
    // prints.
    answer_comment(*f, QStringLiteral("نسخه دوم"), false);
    EXPECT_EQ(f->SSPanel5->comment->text(), QStringLiteral("نسخه اول"));
    EXPECT_EQ(printed(print(*f, "file_unreal1_REP"), "Text1"), QStringList{"نسخه اول"});
    answer_comment(*f, QString(), true);
    // An empty comment may print as no Text1 at all or as one empty text; both are accepted.
    const QStringList none = printed(print(*f, "file_unreal1_REP"), "Text1");
    EXPECT_TRUE(none.isEmpty() || none == QStringList{""}) << none.join('|').toStdString();
}

TEST_F(partners_person_reports, the_dialog_shows_the_card_comment_with_its_own_name) {
    report_comment_dialog d(legal_reports(), QStringLiteral("قبلي"));
    EXPECT_EQ(d.objectName(), QStringLiteral("file_unreal_comment"));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("فرم توضيحات گزارش اشخاص حقوقي"));
    EXPECT_EQ(d.Text1->toPlainText(), QStringLiteral("قبلي"));
    // The box now differs from the text the dialog was opened with, so Escape must discard the
    // typing and comment() must return the opening text.
    d.Text1->setPlainText(QStringLiteral("تازه"));
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_EQ(d.comment(), QStringLiteral("قبلي"));
}

TEST_F(partners_person_reports, the_phone_list_joins_the_fax_parts_and_every_phone_row) {
    add_person("00001", 2, QStringLiteral("الف"));
    add_person("00002", 2, QStringLiteral("ب"));
    conn().exec("UPDATE file_person SET fax1 = '021', fax2 = '', fax3 = '', mobile = '0912' WHERE serial = '00001'");
    // The third phone belongs to company 2 and must not show up in the rows read for company 1.
    conn().exec("INSERT INTO file_person_tel (serial, mahal, tel, radif, company) VALUES "
                "('00001', 'دفتر', '111', 1, 1), ('00001', 'انبار', '222', 2, 1), ('00001', 'x', '9', 1, 2)");
    // Rows come back in the order asked for, and the unknown 00009 is skipped without leaving an
    // empty row.
    const report::row_table rows = person_report_rows(conn(), 1, {"00002", "00001", "00009"});
    ASSERT_EQ(rows.row_count(), 2);
    // The fax separators stay even when the parts are empty: nothing, " - ", nothing, " , ",
    // nothing. Phones are joined as place=number with nothing between the rows, so a partner
    // without phones gets an empty text.
    EXPECT_EQ(rows.value(0, "fax").toString(), QStringLiteral(" -  , "));
    EXPECT_EQ(rows.value(0, "tel").toString(), QString());
    EXPECT_EQ(rows.value(1, "fax").toString(), QStringLiteral("021 -  , "));
    EXPECT_EQ(rows.value(1, "tel").toString(), QStringLiteral("دفتر=111انبار=222"));

    auto f = open();
    list_codes(*f, {"00001"});
    const report::rendered_document doc = print(*f, "file_unreal_tel_REP");
    EXPECT_EQ(printed(doc, "tel"), QStringList{"دفتر=111انبار=222"});
    EXPECT_EQ(printed(doc, "mobile"), QStringList{"0912"});
    EXPECT_EQ(printed(doc, "radif"), QStringList{"1"});
}

TEST_F(partners_person_reports, labels_print_title_name_and_address_without_a_page_header) {
    add_person("00001", 2, QStringLiteral("الف"));
    conn().exec("UPDATE file_person SET laghab = 'شرکت', address = 'تهران'");
    auto f = open();
    // The same partner listed twice gives two labels; repeated codes are not merged.
    list_codes(*f, {"00001", "00001"});
    // This comment is set to prove that labels have no place for it.
    f->SSPanel5->comment->setText(QStringLiteral("نبايد"));
    const report::rendered_document doc = print(*f, "file_unreal_label_REP");
    EXPECT_EQ(printed(doc, "Field329"), (QStringList{"شرکت", "شرکت"}));
    EXPECT_EQ(printed(doc, "Field261"), (QStringList{"الف", "الف"}));
    EXPECT_EQ(printed(doc, "Field330"), (QStringList{"تهران", "تهران"}));
    EXPECT_TRUE(printed(doc, "Text1").isEmpty());
    EXPECT_TRUE(printed(doc, "radif").isEmpty());
    const report::rendered_document notes = print(*f, "file_unreal_desc_REP");
    // Numbering follows the rows, not the partners, so the repeated partner gets both 1 and 2.
    EXPECT_EQ(printed(notes, "radif"), (QStringList{"1", "2"}));
}

}  // namespace

}  // namespace partners_testing
