/*
 * Checks the help texts of the main window from storage to print: the rules for filing and
 * refusing a text, the help window and its chooser, the printed report, the shipped texts and the
 * new features window. The fixture points the global help database name and installation folder at
 * places of its own, so windows and direct calls work on the same private data. Tests set the form
 * name and caption in startup before they build a help window, because the window takes its
 * subject from there. Messages land in the inherited list of shown texts, where the tests read
 * them back. The plain tests at either side of the fixture need no database.
 */
#include "main_window/commands.h"
#include "main_window/menu_table.h"
#include "main_window/background.h"
#include "main_window/print/help_store.h"
#include "main_window/print/help_window.h"
#include "main_window/print/main_window_print.h"
#include "main_window/print/new_features.h"
#include "main_window/print/texts.h"
#include "platform/db/column_fit.h"
#include "platform/report/preview_window.h"
#include "production/cards/card_texts.h"
#include "stock/store_texts.h"
#include "startup/installation.h"
#include "tools/tools_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>

using namespace main_window::print;

namespace {

// The help database of a test: its own name, dropped at the end.
class main_window_print_help : public tools_test {
protected:
    // The base fixture goes first, since the folder used here comes from it. The old global values
    // are kept before they are overwritten, because TearDown has to put them back for the tests
    // that follow in the same process.
    void SetUp() override {
        tools_test::SetUp();
        register_main_window_print();
        old_name_ = main_window::help_database_name();
        main_window::help_database_name() = test_support::own_database_name(QStringLiteral("help_t"));
        old_folder_ = startup::installation_folder();
        startup::installation_folder() = QDir(folder()).filePath("install");
        QDir().mkpath(startup::installation_folder());
    }
    void TearDown() override {
        // The connection is closed before the drop, as a database still in use by it could refuse
        // to go. The drop runs on a second connection and its errors are swallowed, so the two
        // globals and the base fixture are restored even when the server fails.
        help.reset();
        try {
            db::connection c(settings(), QStringLiteral("help_drop"));
            if (c.database_exists(main_window::help_database_name()))
                c.drop_database(main_window::help_database_name());
        } catch (...) {
        }
        main_window::help_database_name() = old_name_;
        startup::installation_folder() = old_folder_;
        tools_test::TearDown();
    }
    // Opens the connection on first use and keeps it for the rest of the test. Opening also makes
    // a missing database, but puts no shipped texts in it: a test that saves one text through it
    // finds exactly one in the list. A test about the missing database must therefore not call
    // this before its window is built.
    db::connection& help_db() {
        if (!help)
            help = open_help_connection(settings(), main_window::help_database_name());
        return *help;
    }
    // An empty file of this name is enough to turn authoring on; its content plays no part. The
    // helper returns void because ASSERT_TRUE leaves the function with a bare return.
    void make_authoring() {
        QFile f(QDir(startup::installation_folder()).filePath("help_system.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Null until help_db() is called, and reset at the start of TearDown.
    std::unique_ptr<db::connection> help;

private:
    // Global values as they were before SetUp, written back by TearDown.
    QString old_name_;
    QString old_folder_;
};

}  // namespace

// The name is compared without regard to case or outer spaces, so " MAIN " is section 0 like
// "main". A known caption ending outranks the name: "stock_part" alone gives 4, but with the tolid
// ending it gives 15.
TEST(main_window_print_help_sections, section_follows_name_then_caption) {
    struct section_case {
        QString name;
        QString caption;
        int section;
    };
    // The last pair shows the caption winning, and the two spaces after the amkan ending show that
    // trailing blanks are ignored there too: "payam" moves from 20 to 14.
    const std::vector<section_case> cases = {
        {"main", "", 0},          {" MAIN ", "x", 0},      {"stock_part", "", 4},   {"hasab_sanad", "", 1},
        {"person_list", "", 16},  {"file_real", "", 12},   {"payam", "", 20},       {"list_x", "", 13},
        {"stock_part", help_caption_ends_tolid, 15},       {"payam", help_caption_ends_amkan + "  ", 14},
    };
    for (const section_case& c : cases)
        EXPECT_EQ(help_section(c.name, c.caption), c.section) << c.name.toStdString();
}

namespace {

// The trimmed name is the key, so " stock_part " and "stock_part" are one record and the second
// save replaces caption, text and last number together.
TEST_F(main_window_print_help, saving_replaces_the_text_and_keeps_any_character) {
    save_help(help_db(), {" stock_part ", " Title ", "it's \"quoted\" ; --", 0, 3});
    save_help(help_db(), {"stock_part", "Title 2", " it's second ", 0, 4});
    auto found = find_help(help_db(), "stock_part");
    ASSERT_TRUE(found);
    // The section was passed in as 0 and comes back as 4, because saving works it out from the
    // name. The last number, also 4 here, is the one the second save passed.
    EXPECT_EQ(*found, (help_text{"stock_part", "Title 2", "it's second", 4, 4}));
    EXPECT_EQ(help_list(help_db()).size(), 1u);
    EXPECT_FALSE(find_help(help_db(), "payam"));
}

// A refusal reports the index of the first offending field, 0 for the name, 1 for the caption and
// 2 for the text, and leaves the stored record untouched.
TEST_F(main_window_print_help, a_text_longer_than_its_column_is_refused_whole_and_never_cut) {
    save_help(help_db(), {"stock_part", "Title", "earlier", 0, 1});
    struct case_ {
        help_text text;
        int field;  // -1: saved
    };
    // Exactly 8000 letters outside Latin fit, so the limit counts characters and not the bytes of
    // an encoding such as UTF-8.
    const QString full(8000, u'ک');
    // The accepted case has to stay last, since the refused ones expect "earlier" still in the
    // record. It is 8004 characters long as passed and is saved because the text is trimmed to
    // 8000 before it is measured.
    const std::vector<case_> cases{
        {{"stock_part", "Title", full + QStringLiteral("x"), 0, 1}, 2},
        {{"stock_part", QString(256, u'a'), "t", 0, 1}, 1},
        {{QString(101, u'a'), "Title", "t", 0, 1}, 0},
        {{"stock_part", "Title", QStringLiteral("  ") + full + QStringLiteral("  "), 0, 1}, -1},
    };
    for (const case_& c : cases) {
        SCOPED_TRACE(c.field);
        const help_refusal r = save_help(help_db(), c.text);
        EXPECT_EQ(r.field, c.field);
        EXPECT_EQ(r.notice.startsWith(db::too_large_notice), c.field >= 0) << r.notice.toStdString();
        const auto stored = find_help(help_db(), "stock_part");
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->attach, c.field >= 0 ? QStringLiteral("earlier") : full);
    }
    // Still one record: the refused name of 101 letters was not added, not even in a shortened
    // form.
    EXPECT_EQ(help_list(help_db()).size(), 1u);
}

// With the flag off the sections choose the texts; with it on the sections are ignored and the one
// named text is taken.
TEST_F(main_window_print_help, print_selection_by_sections_or_the_shown_text) {
    save_help(help_db(), {"stock_b", "b", "t", 0, 2});
    save_help(help_db(), {"stock_a", "a", "t", 0, 1});
    save_help(help_db(), {"main", "m", "t", 0, 0});
    save_help(help_db(), {"payam", "p", "t", 0, 0});
    auto names = [](const std::vector<help_text>& v) {
        QStringList n;
        for (const auto& t : v)
            n << t.name;
        return n;
    };
    // Neither the order of saving nor that of the asked sections shows in the result: stock_b was
    // saved before stock_a, and 4 stands before 0, yet "main" of section 0 comes first.
    EXPECT_EQ(names(help_for_print(help_db(), {4, 0}, false, {})), (QStringList{"main", "stock_a", "stock_b"}));
    EXPECT_TRUE(help_for_print(help_db(), {}, false, {}).empty());
    // Section 4 would give the two stock texts, but the flag makes the name decide, and its outer
    // spaces are dropped.
    EXPECT_EQ(names(help_for_print(help_db(), {4}, true, " payam ")), QStringList{"payam"});
}

// Authoring depends on a file in the installation folder, which this test leaves out. The button
// is hidden and the box read-only, and save() itself also refuses, so calling it directly stores
// nothing.
TEST_F(main_window_print_help, without_the_authoring_file_the_text_cannot_be_edited) {
    help_db();
    startup::help_form_name() = "tolid_book";
    startup::help_caption() = "caption of book";
    help_system w;
    EXPECT_FALSE(w.authoring());
    EXPECT_TRUE(w.Command1->isHidden());
    EXPECT_TRUE(w.attach->isReadOnly());
    // No text is stored for this form, so the caption is the one handed over by the caller.
    EXPECT_EQ(w.caption1->text(), "caption of book");
    EXPECT_FALSE(w.save());
    EXPECT_FALSE(find_help(help_db(), "tolid_book"));
}

// Goes through a refused save, a good save and a reopening without the authoring file. The inner
// block destroys the first window, so the second can only show what it reads from the database.
TEST_F(main_window_print_help, an_authored_text_is_stored_whole_and_shown_from_then_on) {
    make_authoring();
    startup::help_form_name() = "tolid_book";
    startup::help_caption() = "book";
    {
        help_system w;
        ASSERT_TRUE(w.authoring());
        EXPECT_FALSE(w.Command1->isHidden());
        EXPECT_FALSE(w.attach->isReadOnly());
        // A text too long for its column is told of and stays in the box, uncut.
        const QString typed(8001, u'a');
        w.attach->setPlainText(typed);
        EXPECT_FALSE(w.save());
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_TRUE(shown.last().startsWith(QStringLiteral("wait|") + db::too_large_notice.trimmed()))
            << shown.last().toStdString();
        EXPECT_EQ(w.attach->toPlainText(), typed);
        EXPECT_FALSE(find_help(help_db(), "tolid_book"));
        w.attach->setPlainText("how the book works");
        ASSERT_TRUE(w.save());
        EXPECT_TRUE(shown.contains("wait|" + help_saved));
    }
    // With the file gone the second window is an ordinary reader's, which must still show the
    // authored text.
    QFile::remove(QDir(startup::installation_folder()).filePath("help_system.txt"));
    startup::help_caption() = "other caption";
    help_system again;
    EXPECT_EQ(again.attach->toPlainText(), "how the book works");
    // The stored caption wins over "other caption", which startup holds when this window is built.
    EXPECT_EQ(again.caption1->text(), "book");
    // The window filled in the shipped texts as well, and "tolid_book" is not one of them, hence
    // the one extra.
    EXPECT_EQ(again.help_list->count(), static_cast<int>(shipped_help_texts().size()) + 1);
    auto found = find_help(help_db(), "tolid_book");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->no, 20);
}

// Both texts are saved before the window opens, so the database is not empty and keeps just these
// two. Ticking one box must give a selection of one section.
TEST_F(main_window_print_help, the_chooser_prints_the_help_report_through_the_registry) {
    save_help(help_db(), {"main", "general", "text one", 0, 0});
    save_help(help_db(), {"payam", "p", "text two", 0, 0});
    startup::help_form_name() = "payam";
    help_system w;
    help_system_detail chooser(w);
    chooser.box("OMOM")->setChecked(true);
    ASSERT_EQ(chooser.selection().size(), 1u);
    chooser.ok->click();
    report::preview_window* preview = nullptr;
    // The click hands back no pointer, so the preview is looked up among the application's
    // top-level windows.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* p = dynamic_cast<report::preview_window*>(top))
            preview = p;
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->objectName(), "help_system_rep");
    EXPECT_GE(preview->document().pages.size(), 1u);
    // Printing also leaves the report's layout as a file in the print folder, where it can be
    // changed later.
    EXPECT_TRUE(QFile::exists(QDir(startup::login_state().layout_print_folder).filePath("help_system_rep.rpx")));
    preview->close();
    settle();
}

// The text is given straight to the report, because at about 20000 characters it would be refused
// by save_help, whose limit is 8000.
TEST_F(main_window_print_help, a_long_help_text_prints_whole_and_every_footer_reads_n_of_m) {
    QString text;
    // Each word carries its own number, so a piece lost, repeated or swapped at a page break shows
    // up in the comparison.
    for (int word = 0; text.size() < 20000; ++word)
        text += QStringLiteral("راهنما%1 ").arg(word);
    // The cut can fall just after a space, and the trim keeps the expected text free of a trailing
    // blank.
    text = text.left(20000).trimmed();
    report::preview_window* preview = show_help_report({{"main", "general", text, 0, 0}});
    ASSERT_NE(preview, nullptr);
    const auto& doc = preview->document();
    ASSERT_GT(doc.page_count(), 2);
    QString printed;
    // Gathers the pieces of the text over the pages and checks each footer on its own. Pages count
    // from 0 here and from 1 in print, so page 0 of a document of five must read "1" and "5".
    for (int page = 0; page < doc.page_count(); ++page) {
        QStringList footer;
        for (const auto& item : doc.pages[static_cast<std::size_t>(page)].items) {
            if (item.control_name == "attach")
                printed += item.text;
            if (item.control_name == "pagenum" || item.control_name == "page_count")
                footer << item.text;
        }
        EXPECT_EQ(footer, (QStringList{QString::number(page + 1), QString::number(doc.page_count())})) << page;
    }
    // The pieces are joined with nothing between them, so spaces at the page breaks must be
    // printed too.
    EXPECT_EQ(printed, text);
    preview->close();
    settle();
}

// The program ships its help: a missing help database is made with the
// shipped texts on any workstation, and the window shows the text of the
// form it was opened for; a database with texts of its own keeps them.
TEST_F(main_window_print_help, a_missing_help_database_is_made_with_the_shipped_texts) {
    // A separate connection looks for the database by name, because help_db() would create it and
    // spoil the starting state.
    db::connection server(settings(), QStringLiteral("help_probe"));
    ASSERT_FALSE(server.database_exists(main_window::help_database_name()));
    startup::help_form_name() = "tolid_finding";
    startup::help_caption() = "finding";
    {
        help_system w;
        ASSERT_NE(w.help_connection(), nullptr);
        EXPECT_FALSE(shown.contains("wait|" + help_not_installed.trimmed())) << shown.join(" / ").toStdString();
        EXPECT_TRUE(w.attach->toPlainText().contains(QStringLiteral("تاييد همان صفحه")))
            << w.attach->toPlainText().toStdString();
        // The caption comes from the shipped record, not from the "finding" set above.
        EXPECT_EQ(w.caption1->text(), QStringLiteral("تشخيص حساب & توليد"));
        EXPECT_EQ(w.help_list->count(), static_cast<int>(shipped_help_texts().size()));
    }
    EXPECT_TRUE(server.database_exists(main_window::help_database_name()));
    const std::vector<help_text> stored = help_list(help_db());
    ASSERT_EQ(stored.size(), shipped_help_texts().size());
    EXPECT_EQ(stored.front().name, QStringLiteral("main"));
    EXPECT_EQ(stored.front().no, 0);

    // Authored texts stay as they are: nothing shipped is added over them.
    help_db().exec(QStringLiteral("DELETE FROM help_system"));
    // Saved under a shipped name into the emptied table, so that an overwrite would be noticed.
    ASSERT_TRUE(save_help(help_db(), {QStringLiteral("main"), QStringLiteral("own"), QStringLiteral("own text")})
                    .notice.isEmpty());
    // One text of any name is enough to stop the installation: the other shipped names are absent
    // from the table, yet none is added.
    EXPECT_EQ(install_shipped_help(help_db()), 0);
    EXPECT_EQ(help_list(help_db()).size(), 1u);
}

// The data file's records: name and caption on the head line, the text its
// following lines, trimmed, in file order; notes before the first record and
// a head without a caption.
TEST(main_window_print_help_texts, the_data_file_gives_one_text_per_record_in_order) {
    const QString file = QStringLiteral("# a note\n# another\n== main | general\nline one\n\nline two\n"
                                        "== tolid_setup|settings\r\nsettings text\r\n== bare\n");
    const std::vector<help_text> texts = parse_help_texts(file);
    ASSERT_EQ(texts.size(), 3u);
    // The last two numbers are the section, worked out as on saving, and the record's place in the
    // file counted from 1.
    EXPECT_EQ(texts[0], (help_text{"main", "general", "line one\n\nline two", 0, 1}));
    EXPECT_EQ(texts[1].name, "tolid_setup");
    EXPECT_EQ(texts[1].caption, "settings");
    EXPECT_EQ(texts[1].attach, "settings text");
    EXPECT_EQ(texts[1].radif, 2);
    EXPECT_EQ(texts[2], (help_text{"bare", "", "", help_section("bare", ""), 3}));
    // The shipped file: every text fits its columns, and the general help
    // and the cost price's windows are there.
    const std::vector<help_text> shipped = shipped_help_texts();
    QStringList names;
    for (const help_text& t : shipped) {
        // refuse_help() applies the limits without a database, so a text too long for installation
        // is already caught here.
        EXPECT_TRUE(refuse_help(t).notice.isEmpty()) << t.name.toStdString();
        EXPECT_FALSE(t.attach.isEmpty()) << t.name.toStdString();
        names << t.name;
    }
    for (const char* name : {"main", "stock_part", "tolid_product", "tolid_finding", "tolid_setup", "tolid_generate",
                             "tolid_calc", "tolid_report", "tolid_sahim"})
        EXPECT_TRUE(names.contains(QString::fromLatin1(name))) << name;
    // removeDuplicates() returns how many names it took out. Names must be unique because saving
    // replaces by name, and a repeated one would leave fewer stored texts than shipped ones.
    EXPECT_EQ(names.removeDuplicates(), 0);
}

// A newcomer's month meets these refusals on its way: the shipped help of
// the window that gives each names it as the window shows it, with the
// fields it is about.
TEST(main_window_print_help_texts, the_store_and_card_texts_name_the_refusals_met_on_the_way) {
    const struct {
        const char* window;
        QStringList named;
    } cases[] = {
        {"stock_stock",
         {stock::no_method_notice.trimmed(), stock::store_calculate_label, QStringLiteral("ميانگين"),
          QStringLiteral("FIFO"), QStringLiteral("LIFO"), QStringLiteral("في استاندارد"),
          QStringLiteral("في آخرين خريد"), QStringLiteral("في با مشخصه"), QStringLiteral("ميانگين بدون اماني")}},
        {"tolid_generate",
         {production::card_texts::percent_without_period.trimmed(), QStringLiteral("\"در صد\""),
          QStringLiteral("\"اول دوره\""), QStringLiteral("\"پايان دوره\""), QStringLiteral("در جريان ساخت")}},
    };
    const std::vector<help_text> shipped = shipped_help_texts();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        const auto text = std::find_if(shipped.begin(), shipped.end(),
                                       [&](const help_text& t) { return t.name == QString::fromLatin1(c.window); });
        ASSERT_NE(text, shipped.end());
        for (const QString& n : c.named)
            EXPECT_TRUE(text->attach.contains(n)) << n.toStdString();
    }
}

// The form's name is taken from the toolbar table, so the test covers the link from the button to
// the registered form as well as the window.
TEST_F(main_window_print_help, new_features_open_from_their_toolbar_button_and_close_on_escape) {
    QString form;
    for (const main_window::toolbar_entry& e : main_window::toolbar_entries())
        if (QString::fromUtf8(e.name) == QLatin1String("menu_dialer"))
            form = QString::fromUtf8(e.form);
    ASSERT_EQ(form, QStringLiteral("help_system_new"));
    ASSERT_TRUE(startup::is_registered(form));

    startup::show_form(form);
    settle();
    auto* w = dynamic_cast<help_system_new*>(main_window::active_child());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("امكانات جديد"));
    EXPECT_TRUE(w->attach->isReadOnly());

    // An empty line, then thirty notes each followed by an empty line, but
    // the three on remote offices stand together.
    const QString text = w->attach->toPlainText();
    EXPECT_LE(text.size(), 10000);
    const QStringList lines = text.split(QLatin1Char('\n'));
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.first().isEmpty());
    QStringList notes;
    for (const QString& line : lines)
        if (!line.isEmpty())
            notes << line;
    ASSERT_EQ(notes.size(), 30);
    EXPECT_EQ(notes, release_notes());
    const int remote = lines.indexOf(release_notes()[5]);
    ASSERT_GT(remote, 0);
    EXPECT_EQ(lines[remote + 1], release_notes()[6]);
    EXPECT_EQ(lines[remote + 2], release_notes()[7]);
    EXPECT_TRUE(lines[remote + 3].isEmpty());
    EXPECT_TRUE(lines[remote - 1].isEmpty());
    for (const QString& note : notes)
        EXPECT_TRUE(note.contains(QStringLiteral(" : "))) << note.toStdString();

    // A second press only brings the open window to the front.
    startup::show_form(form);
    settle();
    EXPECT_EQ(main_window::active_child(), w);

    // The key goes to the read-only text box and not to the window, since Escape must work while
    // the box has the focus.
    QTest::keyClick(w->attach, Qt::Key_Escape);
    settle();
    EXPECT_EQ(startup::loaded_form(form), nullptr);
    EXPECT_EQ(main_window::active_child(), nullptr);
}
}  // namespace
