/*
 * Works the export combo box with simulated keys and checks what comes of it: a PDF on disk for
 * the active preview, and one command call for each word typed. The fixture opens the window,
 * answers the folder dialog through a hook and clicks OK on yes/no questions, so that an export
 * runs with nobody at the screen. TearDown puts the old hook back and registers an empty toolbar
 * command.
 */
#include "main_window/commands.h"
#include "main_window/print/main_window_print.h"
#include "main_window_fixture.h"
#include "../main_window_print/one_field_report.h"
#include "platform/report/preview_window.h"
#include "startup/forms/dialogs.h"
#include "startup/forms/file_dialogs.h"
#include "startup/login_state.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

namespace {

// The export box as a user works it: the keys go to the box itself (its
// line takes them from the box), never straight to the inner line.
class export_box_keys : public main_window_test {
protected:
    void SetUp() override {
        main_window_test::SetUp();
        open_window();
        main_window::print::register_main_window_print();
        window->report_export->setEnabled(true);
        auto& s = startup::login_state_mut();
        s.export_place_folder = QDir(home.path()).filePath(QStringLiteral("export"));
        chosen = QDir(home.path()).filePath(QStringLiteral("chosen"));
        QDir().mkpath(s.export_place_folder);
        QDir().mkpath(chosen);
        // The lambda reads chosen at each call, so a test may still change the folder after SetUp.
        old_hook_ = startup::set_folder_dialog_hook(
            [this](QWidget*, const QString&, const QString&) { return chosen; });
        answer = [](QWidget* form) {
            if (auto* q = dynamic_cast<startup::msg_yesno*>(form))
                q->m_ok->click();
        };
    }
    void TearDown() override {
        startup::set_folder_dialog_hook(old_hook_);
        // The second test's handler refers to a list local to its body, gone by now, so it must
        // not stay registered.
        main_window::register_toolbar_command(QStringLiteral("report_export"), {});
        main_window_test::TearDown();
    }
    void type_into_box(const QString& word) {
        QComboBox* box = window->report_export;
        box->setFocus();
        // Text still in the line would run into the next word, as in PDFWinfax.
        box->lineEdit()->clear();
        QTest::keyClicks(box, word);
        QTest::keyClick(box, Qt::Key_Return);
    }
    QString chosen;

private:
    startup::folder_dialog_hook old_hook_;
};

TEST_F(export_box_keys, typing_pdf_and_enter_writes_the_pdf_of_the_active_preview) {
    auto* preview = new report::preview_window(
        one_field_report(QStringLiteral("tolid_book_rep"), {QStringLiteral("پيچ"), QStringLiteral("مهره")}, 4000, 5000));
    preview->setObjectName(QStringLiteral("tolid_book_rep"));
    QMdiSubWindow* sub = window->mdi->addSubWindow(preview);
    sub->show();
    window->mdi->setActiveSubWindow(sub);
    type_into_box(QStringLiteral("PDF"));
    // The file is expected in the folder the hook answers, not in export_place_folder.
    QFile pdf(QDir(chosen).filePath(QStringLiteral("tolid_book_rep.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF-"));
}

TEST_F(export_box_keys, each_typed_word_is_taken_once_and_a_listed_entry_once) {
    QStringList choices;
    main_window::register_toolbar_command(QStringLiteral("report_export"),
                                          [&](const QString& text) { choices << text; });
    const QStringList words = {QStringLiteral("PDF"), QStringLiteral("Winfax"), QStringLiteral("SMS"),
                               QStringLiteral("Outlook"), QStringLiteral("Excel"), QStringLiteral("TIFF"),
                               QStringLiteral("pdf")};
    for (const QString& w : words)
        type_into_box(w);
    // Comparing whole lists checks count, order and spelling at once: a word taken twice would
    // give an eighth entry, and pdf must not come back as PDF.
    EXPECT_EQ(choices, words);
}

}  // namespace
