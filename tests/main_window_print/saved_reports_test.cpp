/*
 * Takes rendered reports through the toolbar's "report_export" command into .RDF files and back
 * into the viewer. The fixture points the export folder of the shared login state at a subfolder
 * of the test's own folder, and saving, listing and loading work on that folder. Dialogs are
 * driven by the `answer` handler, which receives each form as it appears and clicks its buttons,
 * so it must be set before the command runs. The tests cover the full round trip, damaged and
 * foreign files, and the conditions under which nothing is saved.
 */
#include "main_window/commands.h"
#include "main_window/print/main_window_print.h"
#include "platform/report/document_file.h"
#include "platform/report/preview_window.h"
#include "one_field_report.h"
#include "tools/report_frame.h"
#include "tools/saved_reports.h"
#include "tools/texts.h"
#include "tools/tools_fixture.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

namespace {

// Twelve rows of 3000 twips make 36000 twips, or 25 inches at 1440 twips to the inch. That is more
// than two A4 pages can hold, so page breaks are part of what is saved and compared.
report::rendered_document three_pages(const QString& name) {
    QStringList rows;
    for (int i = 1; i <= 12; ++i)
        rows << QStringLiteral("رديف %1").arg(i);
    return one_field_report(name, rows, 3000, 4000);
}

class main_window_print_saved_reports : public tools_test {
protected:
    void SetUp() override {
        tools_test::SetUp();
        register_main_window_print_once();
        // Set after the base SetUp and created at once, so the folder exists before a test writes
        // files into it directly.
        startup::login_state_mut().export_place_folder = QDir(folder()).filePath("export");
        QDir().mkpath(startup::login_state().export_place_folder);
    }
    static void register_main_window_print_once() { main_window::print::register_main_window_print(); }
    QString export_file(const QString& name) const {
        return QDir(startup::login_state().export_place_folder).filePath(name);
    }
    // Answers yes to the question and types `name` into the save dialog
    // (empty: cancels it).
    void answer_save(const QString& name) {
        // One handler serves both forms of a save, first the yes/no question and then the name
        // dialog; the casts tell which one has come. `name` is captured by value because the
        // handler runs after this method has returned.
        answer = [name](QWidget* form) {
            if (auto* q = dynamic_cast<startup::msg_yesno*>(form))
                q->m_ok->click();
            if (auto* s = dynamic_cast<tools::save_report*>(form)) {
                if (name.isEmpty()) {
                    s->anseraf->click();
                    return;
                }
                // The blanks around the name are deliberate: "  x " must end up as the file
                // "x.RDF", so the dialog has to trim what is typed.
                s->Text1->setText(QStringLiteral("  ") + name + QStringLiteral(" "));
                s->ok->click();
            }
        };
    }
};

}  // namespace

namespace {

TEST_F(main_window_print_saved_reports, a_saved_report_opens_again_in_the_viewer_page_for_page) {
    auto* preview = tools::show_preview(three_pages(QStringLiteral("tolid_book_rep")));
    settle();
    ASSERT_EQ(main_window::active_child(), preview);
    ASSERT_GE(preview->document().page_count(), 3);
    // A copy by value, because the preview is closed before the loaded document is compared with
    // it.
    const report::rendered_document original = preview->document();

    answer_save(QStringLiteral("دفتر توليد"));
    main_window::run_toolbar_command("report_export", "Save Report");
    const QString typed = export_file(QStringLiteral("دفتر توليد.RDF"));
    ASSERT_TRUE(QFile::exists(typed));
    EXPECT_EQ(tools::report_form_name(), QStringLiteral("دفتر توليد"));
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(shown.last().endsWith((tools::file_word + typed + QStringLiteral(" ") + tools::file_made).trimmed()));

    // Cancel still saves, under the window's name.
    answer_save({});
    // The name falls back to that of the previewed report, tolid_book_rep, so the folder now holds
    // two saved files.
    main_window::run_toolbar_command("report_export", "Save Report");
    EXPECT_TRUE(QFile::exists(export_file(QStringLiteral("tolid_book_rep.RDF"))));

    // Only .rdf files of the folder itself are listed.
    QFile(export_file("note.txt")).open(QIODevice::WriteOnly);
    // A matching file one level down shows that the listing does not descend into subfolders, just
    // as note.txt shows that it filters by extension.
    QDir().mkpath(export_file("old"));
    QFile(export_file("old/x.rdf")).open(QIODevice::WriteOnly);
    // The preview widget sits inside an MDI subwindow, so it is the parent that has to be closed.
    preview->parentWidget()->close();
    settle();
    main_window::run_toolbar_command("report_export", "Load Report");
    settle();
    auto* list = dynamic_cast<tools::load_report*>(main_window::active_child());
    ASSERT_NE(list, nullptr);
    QStringList listed;
    for (int i = 0; i < list->list_File->count(); ++i)
        listed << list->list_File->item(i)->text();
    // The Persian name was saved first but is listed second, so the order is not that of saving.
    // The extension is matched in upper case here.
    EXPECT_EQ(listed, (QStringList{"tolid_book_rep.RDF", "دفتر توليد.RDF"}));

    // No selection: nothing opens.
    list->ok->click();
    EXPECT_EQ(startup::loaded_form("viewer"), nullptr);

    list->list_File->setCurrentRow(listed.indexOf("دفتر توليد.RDF"));
    list->ok->click();
    settle();
    // This local hides the fixture's `shown` list for the rest of the test.
    auto* shown = startup::loaded_form_as<tools::viewer>("viewer");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(main_window::active_child(), shown);
    // Compares the whole documents, so a difference in content fails even when the page counts
    // agree.
    EXPECT_EQ(shown->ARViewer21->document(), original);
    EXPECT_NE(startup::loaded_form("load_report"), nullptr);  // the list stays open
}

TEST_F(main_window_print_saved_reports, a_damaged_file_is_refused_and_the_viewer_keeps_its_report) {
    const auto doc = three_pages(QStringLiteral("tolid_book_rep"));
    report::write_document_file(doc, export_file("good.RDF"));
    QByteArray bytes = report::document_to_bytes(doc);
    // Flips the lowest bit of one byte near the end. The length and the beginning stay intact, so
    // the damage can only be noticed from the content.
    bytes[bytes.size() - 5] = char(bytes[bytes.size() - 5] ^ 1);
    QFile bad(export_file("bad.rdf"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write(bytes);
    bad.close();
    QFile foreign(export_file("foreign.RDF"));
    ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
    foreign.write("Hello");
    foreign.close();

    QStringList boxed;
    // Collects the text of each message box, so the size of `boxed` counts the refusals: one after
    // the foreign file, two after the damaged one.
    answer = [&boxed](QWidget* form) {
        if (auto* m = dynamic_cast<startup::msg_box*>(form))
            boxed << m->label->text();
    };
    // Refused before anything shows: no viewer is opened for it.
    EXPECT_FALSE(tools::open_saved_report(export_file("foreign.RDF")));
    EXPECT_EQ(startup::loaded_form("viewer"), nullptr);
    ASSERT_EQ(boxed.size(), 1);
    EXPECT_TRUE(boxed.last().startsWith(tools::saved_report_refused));

    // The good file goes first so that a viewer with a report exists. The refused file must then
    // change neither its document nor its `file` path.
    ASSERT_TRUE(tools::open_saved_report(export_file("good.RDF")));
    auto* shown = startup::loaded_form_as<tools::viewer>("viewer");
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(tools::open_saved_report(export_file("bad.rdf")));
    EXPECT_EQ(boxed.size(), 2);
    EXPECT_EQ(shown->ARViewer21->document(), doc);
    EXPECT_EQ(shown->file, export_file("good.RDF"));
}

TEST_F(main_window_print_saved_reports, save_needs_a_report_an_export_folder_and_a_safe_name) {
    // Not a report window: asked, then nothing.
    auto* form = new QWidget;
    // The name does not end in "rep", so this window does not count as a report. The handler would
    // save "x" if the name dialog came, and the empty folder shows that nothing was written.
    form->setObjectName("tolid_book");
    area->addSubWindow(form)->show();
    settle();
    answer_save(QStringLiteral("x"));
    main_window::run_toolbar_command("report_export", "Save Report");
    EXPECT_TRUE(tools::saved_report_files(startup::login_state().export_place_folder).isEmpty());

    // A report whose name ends in lower-case "rep" counts as one.
    tools::show_preview(three_pages(QStringLiteral("tolid_part_real_rep")));
    settle();
    // A name that would leave the export folder is refused; the dialog stays, then cancel.
    answer = [this](QWidget* w) {
        if (auto* q = dynamic_cast<startup::msg_yesno*>(w))
            q->m_ok->click();
        if (auto* s = dynamic_cast<tools::save_report*>(w)) {
            // From the export folder this path leads one level up into the test's folder, which is
            // where the check after the command looks for outside.RDF.
            s->Text1->setText(QStringLiteral("../outside"));
            s->ok->click();
            EXPECT_TRUE(s->isVisible());
            ASSERT_FALSE(shown.isEmpty());
            EXPECT_TRUE(shown.last().endsWith(tools::report_name_refused.trimmed()));
            s->anseraf->click();
        }
    };
    main_window::run_toolbar_command("report_export", "Save Report");
    EXPECT_FALSE(QFile::exists(QDir(folder()).filePath("outside.RDF")));
    // The one file comes from the cancel click after the refusal, since a cancelled dialog saves
    // under the report's own name.
    EXPECT_EQ(tools::saved_report_files(startup::login_state().export_place_folder),
              QStringList{"tolid_part_real_rep.RDF"});

    // No export folder: the notice, no question.
    startup::login_state_mut().export_place_folder.clear();
    // Cleared so that the count covers this last press alone.
    shown.clear();
    main_window::run_toolbar_command("report_export", "Save Report");
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.last().endsWith(
        QStringLiteral("محلي براي انتقال فايلها در نظر گرفته نشده است لطفا به فرم تعريف كاربر مراجعه نماييد")));
}
}  // namespace
