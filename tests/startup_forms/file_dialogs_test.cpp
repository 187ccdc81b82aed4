/*
 * Checks the folder and file choosers without opening a dialog. Hooks take the place of the real
 * dialogs: they record what was asked and return the path a user would have chosen, with an empty
 * string for a cancel. The tests then compare both the request built from the caller's arguments
 * and the value handed back.
 */
#include "startup/forms/file_dialogs.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

class startup_forms_file_dialogs_test : public ::testing::Test {
protected:
    // The hooks outlive a test, and some capture its local variables by reference, so they must be
    // taken out before the next test runs.
    void TearDown() override {
        startup::set_folder_dialog_hook({});
        startup::set_file_dialog_hook({});
    }
};

TEST_F(startup_forms_file_dialogs_test, browse_folder_gives_the_choice_or_empty_on_cancel) {
    QString seen_start;
    QString seen_title;
    startup::set_folder_dialog_hook([&](QWidget*, const QString& start, const QString& title) {
        seen_start = start;
        seen_title = title;
        return QStringLiteral("/data/export");
    });
    EXPECT_EQ(startup::browse_folder(nullptr, QStringLiteral("/data"), QStringLiteral("t")),
              QStringLiteral("/data/export"));
    EXPECT_EQ(seen_start, QStringLiteral("/data"));
    EXPECT_EQ(seen_title, QStringLiteral("t"));
    // An empty result from the hook stands for a cancel; browse_folder passes it on and doesn't
    // fall back to the start folder.
    startup::set_folder_dialog_hook([](QWidget*, const QString&, const QString&) { return QString(); });
    EXPECT_EQ(startup::browse_folder(nullptr, QStringLiteral("/data"), QStringLiteral("t")), QString());
}

// Unlike browse_folder, a cancel here returns the start path, so a caller can't tell it from
// choosing the same file again. With an empty start the result is empty.
TEST_F(startup_forms_file_dialogs_test, open_file_dialog_gives_the_start_back_on_cancel) {
    startup::set_file_dialog_hook([](const startup::file_dialog_request&) { return QString(); });
    const QString start = QStringLiteral("/data/notes/a.txt");
    EXPECT_EQ(startup::open_file_dialog(nullptr, true, QStringLiteral("t"), start, QString(), 1, QStringLiteral(".txt")),
              start);
    EXPECT_EQ(startup::open_file_dialog(nullptr, true, QStringLiteral("t"), QString(), QString(), 1, QString()),
              QString());
}

TEST_F(startup_forms_file_dialogs_test, open_file_dialog_asks_from_the_start_file_with_the_filter) {
    startup::file_dialog_request seen;
    startup::set_file_dialog_hook([&](const startup::file_dialog_request& r) {
        // Copies the request, because the reference is only good for the length of the call.
        seen = r;
        return QStringLiteral("/data/notes/b.txt");
    });
    // Filters are built up by passing the earlier result in as the first argument. The pattern *.*
    // comes out as *, and a pattern already in the description isn't repeated.
    const QString filter = startup::file_filter(
        startup::file_filter(QString(), QStringLiteral("Text"), QStringLiteral("*.txt")),
        QStringLiteral("All files (*.*)"), QStringLiteral("*.*"));
    const QString chosen = startup::open_file_dialog(nullptr, false, QStringLiteral("لطفا يک فايل انتخاب کنيد"),
                                                     QStringLiteral("/data/notes/a.txt"), filter, 2,
                                                     QStringLiteral(".txt"));
    EXPECT_EQ(chosen, QStringLiteral("/data/notes/b.txt"));
    EXPECT_FALSE(seen.open_mode);
    EXPECT_EQ(seen.title, QStringLiteral("لطفا يک فايل انتخاب کنيد"));
    // The start path is cut after its last slash: the folder keeps the slash and the rest becomes
    // the name.
    EXPECT_EQ(seen.start_folder, QStringLiteral("/data/notes/"));
    EXPECT_EQ(seen.start_name, QStringLiteral("a.txt"));
    EXPECT_EQ(seen.filter, QStringLiteral("Text (*.txt);;All files (*)"));
    // The filter number counts from 1, so 2 selects the second entry.
    EXPECT_EQ(seen.selected_filter, QStringLiteral("All files (*)"));
    // The leading dot of ".txt" is dropped.
    EXPECT_EQ(seen.default_suffix, QStringLiteral("txt"));
}

TEST_F(startup_forms_file_dialogs_test, a_start_without_a_folder_starts_in_the_current_folder) {
    startup::file_dialog_request seen;
    startup::set_file_dialog_hook([&](const startup::file_dialog_request& r) {
        seen = r;
        return QString();
    });
    startup::open_file_dialog(nullptr, true, QString(), QStringLiteral("a.txt"), QString(), 1, QString());
    // With no folder in the start, the whole text is the name and the folder is the process's
    // current one.
    EXPECT_EQ(seen.start_folder, QDir::currentPath());
    EXPECT_EQ(seen.start_name, QStringLiteral("a.txt"));
}

}  // namespace
