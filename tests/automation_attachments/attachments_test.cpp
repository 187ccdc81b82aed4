#include "automation/attachments/attachment_texts.h"
#include "automation/attachments/stored_attachments.h"
#include "automation/attachments/view_attachments.h"
#include "platform/db/connection.h"
#include "platform/db/row_set.h"
#include "platform/db/transaction.h"
#include "platform/imaging/image_view.h"
#include "schema/ensure_schema.h"
#include "startup/forms/file_dialogs.h"
#include "startup/forms/show_form.h"
#include "startup/installation.h"
#include "startup/login/login_controller.h"
#include "startup/login_state.h"
#include "support/recorded_prompts.h"
#include "support/test_db.h"
#include "tools/dialogs/dialogs_area.h"
#include "tools/dialogs/sign_pad.h"
#include "tools/dialogs/voice_recorder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QUrl>

namespace {

using namespace automation::attachments;

QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString write_file(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return path;
}

QStringList files_in(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
}

// A stand-in for the sound card: remembers what it was given to play.
struct played_sound {
    QByteArray samples;
    int plays = 0;
};
class fake_player : public tools::sound_device {
public:
    explicit fake_player(played_sound* out) : out_(out) {}
    bool open() override { return true; }
    bool start_recording() override { return false; }
    QByteArray stop_recording() override { return {}; }
    bool play(const QByteArray& samples) override {
        out_->samples = samples;
        ++out_->plays;
        return true;
    }
    void close() override {}

private:
    played_sound* out_;
};

class attachments_test : public test_support::db_test {
protected:
    void SetUp() override {
        db_test::SetUp();
        schema::catalogue c;
        declare_attachment_tables(c);
        schema::ensure_schema(conn(), c);
        startup::reset_login_state();
        startup::login_state_mut().active_company = 1;
        startup::login_state_mut().export_place_folder = export_.path();
        old_home_ = startup::installation_folder();
        startup::installation_folder() = home_.path();
        old_open_ = ::attachments::set_open_hook([this](const QUrl& url) {
            opened_ << url.toLocalFile();
            opened_bytes_ << contents(url.toLocalFile());
            return true;
        });
        old_folder_ = startup::set_folder_dialog_hook([this](QWidget*, const QString&, const QString& title) {
            folder_titles_ << title;
            return chosen_folder_;
        });
        old_maker_ = tools::sound_device_maker();
        tools::sound_device_maker() = [this] { return std::make_unique<fake_player>(&sound_); };
    }
    void TearDown() override {
        ::attachments::set_open_hook(old_open_);
        startup::set_folder_dialog_hook(old_folder_);
        tools::sound_device_maker() = old_maker_;
        startup::installation_folder() = old_home_;
        startup::reset_login_state();
        db_test::TearDown();
    }
    std::unique_ptr<view_attachments> view() {
        return std::make_unique<view_attachments>([this]() -> db::connection& { return conn(); }, asked_.prompts(),
                                                  nullptr);
    }
    int rows(const QString& table) { return conn().scalar(QStringLiteral("SELECT count(*) FROM ") + table).toInt(); }

    QTemporaryDir export_, home_, source_, user_folder_;
    QString old_home_;
    QString chosen_folder_;
    QStringList folder_titles_, opened_;
    QList<QByteArray> opened_bytes_;
    test_support::recorded_prompts asked_;
    played_sound sound_;
    ::attachments::open_hook old_open_;
    startup::folder_dialog_hook old_folder_;
    tools::sound_device_factory old_maker_;
};

const file_key workflow_file{file_kind::workflow_item, 44, 0, 1, {}};

TEST_F(attachments_test, a_stored_workflow_file_opens_as_a_work_copy_with_its_own_ending) {
    const QString plan = write_file(source_.filePath(QStringLiteral("plan.docx")), "the plan");
    ASSERT_TRUE(store_file_from(conn(), workflow_file, QStringLiteral("  ") + plan + QStringLiteral(" "),
                                QStringLiteral("موضوع")));
    const db::row_set r = conn().query(QStringLiteral("SELECT path, attach, carbar FROM data_public"));
    ASSERT_EQ(r.record_count(), 1);
    EXPECT_EQ(r.field(0).toString(), plan);  // trimmed
    EXPECT_EQ(r.field(1).toString(), QStringLiteral("موضوع"));

    auto v = view();
    ASSERT_TRUE(v->open_file(workflow_file));
    ASSERT_EQ(opened_.size(), 1);
    EXPECT_TRUE(opened_[0].endsWith(QStringLiteral(".docx")));
    EXPECT_EQ(opened_bytes_[0], QByteArray("the plan"));
    const QString work = v->work_folder_path();
    EXPECT_TRUE(opened_[0].startsWith(work));
    EXPECT_EQ(QFileInfo(work).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeOther), 0);
    EXPECT_FALSE(QFileInfo(opened_[0]).isExecutable());
    // A file stored without an ending opens without one.
    const file_key readme{file_kind::workflow_item, 44, 1, 1, {}};
    store_file(conn(), readme, QStringLiteral("C:\\docs\\readme"), "text", {});
    ASSERT_TRUE(v->open_file(readme));
    EXPECT_EQ(QFileInfo(opened_.last()).suffix(), QString());
    v.reset();
    EXPECT_FALSE(QFileInfo::exists(work));
}

TEST_F(attachments_test, an_empty_or_missing_file_gives_its_notice_and_no_file) {
    store_file(conn(), workflow_file, QStringLiteral("plan.docx"), QByteArray(), {});
    auto v = view();
    EXPECT_FALSE(v->open_file(workflow_file));
    EXPECT_FALSE(v->open_file({file_kind::workflow_item, 45, 0, 1, {}}));
    EXPECT_EQ(asked_.short_notices, QStringList(2, nothing_stored_notice));
    EXPECT_TRUE(opened_.isEmpty());
    // The copy asks nothing of the folder when nothing is stored.
    chosen_folder_ = user_folder_.path();
    EXPECT_TRUE(v->copy_file(workflow_file).isEmpty());
    EXPECT_TRUE(folder_titles_.isEmpty());
    EXPECT_TRUE(files_in(user_folder_.path()).isEmpty());
}

TEST_F(attachments_test, a_copy_never_replaces_a_file_of_the_users_folder) {
    store_file(conn(), workflow_file, QStringLiteral("C:\\docs\\plan.docx"), "stored", {});
    // Every work number is taken in the folder: whatever is drawn is there.
    for (int n = 0; n < 1000; ++n)
        write_file(user_folder_.filePath(QString::number(n) + QStringLiteral(".docx")), "user's");
    chosen_folder_ = user_folder_.path();
    auto v = view();
    const QString made = v->copy_file(workflow_file);
    EXPECT_EQ(QFileInfo(made).fileName(), QStringLiteral("1000.docx"));
    EXPECT_EQ(contents(made), QByteArray("stored"));
    EXPECT_EQ(folder_titles_, QStringList{copy_folder_title});
    EXPECT_EQ(asked_.short_notices, QStringList{copied_notice + QDir::toNativeSeparators(made)});
    EXPECT_EQ(contents(user_folder_.filePath(QStringLiteral("7.docx"))), QByteArray("user's"));
    EXPECT_EQ(startup::last_folder(), user_folder_.path());
}

TEST_F(attachments_test, cancelling_the_folder_browser_does_nothing) {
    store_file(conn(), workflow_file, QStringLiteral("plan.docx"), "stored", {});
    chosen_folder_.clear();
    auto v = view();
    EXPECT_TRUE(v->copy_file(workflow_file).isEmpty());
    EXPECT_TRUE(v->copy_page(QImage(4, 4, QImage::Format_RGB32)).isEmpty());
    EXPECT_TRUE(asked_.short_notices.isEmpty());
    EXPECT_EQ(folder_titles_.size(), 2);
}

TEST_F(attachments_test, a_page_is_copied_as_a_bitmap_and_no_page_fails_after_the_folder) {
    chosen_folder_ = user_folder_.path();
    auto v = view();
    QImage page(8, 6, QImage::Format_RGB32);
    page.fill(Qt::red);
    const QString made = v->copy_page(page);
    EXPECT_TRUE(made.endsWith(QStringLiteral(".bmp")));
    EXPECT_EQ(QImage(made).size(), page.size());
    // A slip view with no image shown: the failure notice once the folder is chosen.
    asked_.clear();
    EXPECT_TRUE(v->copy_bytes(QByteArray(), QStringLiteral(".tif")).isEmpty());
    EXPECT_EQ(asked_.short_notices, QStringList{copy_failed_notice});
}

TEST_F(attachments_test, own_documents_are_kept_apart_by_their_owner) {
    const file_key a{file_kind::own_document, 0, 0, 1, QStringLiteral("ali")};
    const file_key b{file_kind::own_document, 0, 0, 1, QStringLiteral("reza ")};
    store_file(conn(), a, QStringLiteral("a.txt"), "a", {});
    store_file(conn(), b, QStringLiteral("b.txt"), "b", {});
    store_file(conn(), a, QStringLiteral("a2.txt"), "a2", {});
    EXPECT_EQ(rows(QStringLiteral("data_public")), 2);
    EXPECT_EQ(fetch_file(conn(), a)->bytes, QByteArray("a2"));
    EXPECT_EQ(fetch_file(conn(), b)->bytes, QByteArray("b"));
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT carbar FROM data_public WHERE path = 'b.txt'")).toString(),
              QStringLiteral("reza"));
    // Another kind's rows at the same position are not the owner's.
    EXPECT_FALSE(fetch_file(conn(), {file_kind::workflow_item, 0, 0, 1, {}}));
}

TEST_F(attachments_test, a_note_path_that_names_no_file_stores_nothing) {
    const QString existing = write_file(source_.filePath(QStringLiteral("1.wav")), "wave");
    const struct {
        QString path;
        bool stored;
    } cases[] = {
        {QString(), false},
        {QStringLiteral("   "), false},
        {source_.path() + QStringLiteral("\\"), false},
        {source_.path() + QStringLiteral("/"), false},
        {source_.filePath(QStringLiteral("gone.wav")), false},
        {source_.path(), false},  // a folder
        {QStringLiteral(" ") + existing + QStringLiteral(" "), true},
    };
    const note_key key{note_sort::voice, note_kind::workflow_item, 44, note_no::reply, 2, 1};
    for (const auto& c : cases) {
        EXPECT_EQ(store_note(conn(), key, c.path), c.stored) << c.path.toStdString();
        EXPECT_EQ(rows(QStringLiteral("Data_wav")), c.stored ? 1 : 0) << c.path.toStdString();
    }
    EXPECT_EQ(rows(QStringLiteral("Data_sign")), 0);
    // The file stays until the caller has committed.
    EXPECT_TRUE(QFileInfo::exists(existing));
    remove_note_file(existing);
    EXPECT_FALSE(QFileInfo::exists(existing));
}

TEST_F(attachments_test, storing_a_note_again_leaves_one_row_with_the_second_bytes) {
    const note_key key{note_sort::signature, note_kind::archive_item, 7, note_no::reply, 1, 1};
    const note_key other{note_sort::signature, note_kind::archive_item, 7, note_no::reply, 2, 1};
    ASSERT_TRUE(store_note(conn(), other, write_file(source_.filePath(QStringLiteral("o.bmp")), "other")));
    ASSERT_TRUE(store_note(conn(), key, write_file(source_.filePath(QStringLiteral("1.bmp")), "first")));
    ASSERT_TRUE(store_note(conn(), key, write_file(source_.filePath(QStringLiteral("2.bmp")), "second")));
    EXPECT_EQ(rows(QStringLiteral("Data_sign")), 2);
    EXPECT_EQ(fetch_note(conn(), key), QByteArray("second"));
    EXPECT_EQ(fetch_note(conn(), other), QByteArray("other"));
    const db::row_set r = conn().query(
        QStringLiteral("SELECT no, radif, path, attach FROM Data_sign WHERE radif = 1 AND company = 1"));
    EXPECT_EQ(r.field(0).toInt(), note_no::reply);
    EXPECT_EQ(r.field(2).toString(), source_.filePath(QStringLiteral("2.bmp")));
    EXPECT_EQ(r.field(3).toString(), QString());
}

TEST_F(attachments_test, a_note_stored_in_a_reply_rolled_back_is_gone_and_its_file_kept) {
    const QString path = write_file(source_.filePath(QStringLiteral("3.wav")), "wave");
    const note_key key{note_sort::voice, note_kind::fax_item, 9, note_no::reply, 0, 1};
    {
        db::transaction t(conn());
        ASSERT_TRUE(store_note(conn(), key, path));
    }
    EXPECT_EQ(rows(QStringLiteral("Data_wav")), 0);
    EXPECT_TRUE(QFileInfo::exists(path));
}

TEST_F(attachments_test, without_an_export_folder_the_notes_give_their_notice) {
    startup::login_state_mut().export_place_folder = QStringLiteral("  ");
    auto v = view();
    const note_key voice{note_sort::voice, note_kind::workflow_item, 44, note_no::item, 0, 1};
    EXPECT_FALSE(v->play_voice(voice));
    EXPECT_FALSE(v->show_signature({note_sort::signature, note_kind::workflow_item, 44, note_no::item, 0, 1}));
    EXPECT_EQ(asked_.short_notices, QStringList(2, no_export_folder_notice));
    startup::login_state_mut().export_place_folder = export_.path();
    asked_.clear();
    EXPECT_FALSE(v->play_voice(voice));
    EXPECT_FALSE(v->show_signature({note_sort::signature, note_kind::workflow_item, 44, note_no::item, 0, 1}));
    EXPECT_EQ(asked_.short_notices, (QStringList{no_voice_note_notice, no_signature_note_notice}));
}

TEST_F(attachments_test, a_recorded_voice_note_plays_from_memory_and_another_wave_goes_to_the_desktop) {
    const QByteArray samples("\x01\x02\x03\x04\x05\x06\x07\x08", 8);
    const QString recorded = write_file(source_.filePath(QStringLiteral("r.wav")), tools::wave_file(samples));
    const note_key key{note_sort::voice, note_kind::email_item, 3, note_no::item, 0, 1};
    ASSERT_TRUE(store_note(conn(), key, recorded));
    auto v = view();
    EXPECT_TRUE(v->play_voice(key));
    EXPECT_EQ(sound_.samples, samples);
    EXPECT_TRUE(opened_.isEmpty());

    // Mono, 8000 a second: not the recorder's format.
    QByteArray other = tools::wave_file(samples);
    other[22] = 1;
    other[24] = char(0x40);
    other[25] = char(0x1f);
    ASSERT_TRUE(store_note(conn(), key, write_file(source_.filePath(QStringLiteral("o.wav")), other)));
    EXPECT_TRUE(v->play_voice(key));
    EXPECT_EQ(sound_.plays, 1);
    ASSERT_EQ(opened_.size(), 1);
    EXPECT_TRUE(opened_[0].endsWith(QStringLiteral(".wav")));
    EXPECT_TRUE(files_in(export_.path()).isEmpty());
}

TEST_F(attachments_test, a_signature_note_is_shown_and_its_file_removed_when_the_viewer_closes) {
    tools::register_dialog_forms();
    QString shown_path;
    bool existed = false;
    const auto old_runner = startup::set_modal_runner([&](QWidget*) {
        shown_path = tools::sign_path();
        existed = QFileInfo::exists(shown_path);
    });
    QImage drawn(5, 5, QImage::Format_RGB32);
    drawn.fill(Qt::white);
    const note_key key{note_sort::signature, note_kind::drafted_letter, 12, note_no::item, 0, 1};
    ASSERT_TRUE(store_note(conn(), key, [&] {
        const QString p = source_.filePath(QStringLiteral("s.bmp"));
        drawn.save(p, "BMP");
        return p;
    }()));
    auto v = view();
    EXPECT_TRUE(v->show_signature(key));
    startup::set_modal_runner(old_runner);
    EXPECT_TRUE(existed);
    EXPECT_TRUE(shown_path.endsWith(QStringLiteral(".bmp")));
    EXPECT_FALSE(QFileInfo::exists(shown_path));
    EXPECT_TRUE(files_in(export_.path()).isEmpty());
}

TEST_F(attachments_test, a_page_is_shown_from_its_bytes_and_a_missing_one_leaves_the_view) {
    QImage page(10, 20, QImage::Format_RGB32);
    page.fill(Qt::blue);
    const page_key first{page_kind::workflow_item, 44, 1, 1};
    store_page(conn(), first, page);
    store_page(conn(), first, page);  // in place of the first, not beside it
    EXPECT_EQ(rows(QStringLiteral("pictures")), 1);
    imaging::image_view shown;
    auto v = view();
    ASSERT_TRUE(v->show_page(shown, first));
    EXPECT_EQ(shown.image().size(), page.size());
    EXPECT_EQ(shown.current_fit(), imaging::fit::best_fit);
    // Another company's page, a missing page and one holding no image.
    conn().exec(QStringLiteral("INSERT INTO pictures (company, sanad, no_sanad, radif, picture) VALUES (1, 44, 56, 2, ?)"),
                {QByteArray("no image")});
    EXPECT_FALSE(v->show_page(shown, {page_kind::workflow_item, 44, 1, 2}));
    EXPECT_FALSE(v->show_page(shown, {page_kind::workflow_item, 44, 3, 1}));
    EXPECT_FALSE(v->show_page(shown, {page_kind::workflow_item, 44, 2, 1}));
    EXPECT_TRUE(shown.has_image());
}

TEST_F(attachments_test, a_view_that_showed_played_printed_and_copied_leaves_no_file) {
    const QDir current = QDir::current();
    const QStringList current_before = files_in(current.path());
    // A temporary folder of the test's own, so other programs' files do not count.
    QTemporaryDir temp;
    const QByteArray old_tmpdir = qgetenv("TMPDIR");
    qputenv("TMPDIR", temp.path().toLocal8Bit());
    ASSERT_EQ(QDir::tempPath(), temp.path());
    QImage page(6, 6, QImage::Format_RGB32);
    page.fill(Qt::green);
    store_page(conn(), {page_kind::archive_item, 5, 1, 1}, page);
    store_file(conn(), {file_kind::archive_item, 5, 0, 1, {}}, QStringLiteral("C:\\a\\letter.pdf"), "%PDF", {});
    const QString voice = write_file(source_.filePath(QStringLiteral("v.wav")), tools::wave_file("abcd"));
    ASSERT_TRUE(store_note(conn(), {note_sort::voice, note_kind::archive_item, 5, note_no::item, 0, 1}, voice));
    chosen_folder_ = user_folder_.path();
    QImage printed;
    {
        auto v = view();
        v->images.print = [&](const QImage& image, QWidget*) {
            printed = image;
            return imaging::print_outcome::printed;
        };
        imaging::image_view shown;
        ASSERT_TRUE(v->show_page(shown, {page_kind::archive_item, 5, 1, 1}));
        v->print_page(shown.image());
        ASSERT_FALSE(v->copy_page(shown.image()).isEmpty());
        ASSERT_FALSE(v->copy_file({file_kind::archive_item, 5, 0, 1, {}}).isEmpty());
        ASSERT_TRUE(v->open_file({file_kind::archive_item, 5, 0, 1, {}}));
        ASSERT_TRUE(v->play_voice({note_sort::voice, note_kind::archive_item, 5, note_no::item, 0, 1}));
    }
    EXPECT_EQ(printed.size(), page.size());
    EXPECT_TRUE(files_in(home_.path()).isEmpty());
    EXPECT_TRUE(files_in(export_.path()).isEmpty());
    EXPECT_EQ(files_in(current.path()), current_before);
    EXPECT_TRUE(files_in(temp.path()).isEmpty());
    qputenv("TMPDIR", old_tmpdir);
    EXPECT_EQ(files_in(user_folder_.path()).size(), 2);  // the two copies asked for
}

TEST_F(attachments_test, the_exit_removes_the_work_folders_of_open_views) {
    store_file(conn(), workflow_file, QStringLiteral("plan.txt"), "x", {});
    auto v = view();
    ASSERT_TRUE(v->open_file(workflow_file));
    const QString work = v->work_folder_path();
    ASSERT_TRUE(QFileInfo::exists(work));
    // The exit ends the process without closing the view: its folder goes first.
    int ended = -1;
    const auto old_ender = startup::set_process_ender([&](int status) { ended = status; });
    startup::end_process(0);
    startup::set_process_ender(old_ender);
    EXPECT_EQ(ended, 0);
    EXPECT_FALSE(QFileInfo::exists(work));
    // The view still works afterwards, in a new folder.
    ASSERT_TRUE(v->open_file(workflow_file));
    EXPECT_TRUE(QFileInfo::exists(v->work_folder_path()));
}

TEST_F(attachments_test, a_print_that_fails_gives_its_notice_and_a_cancel_nothing) {
    auto v = view();
    imaging::print_outcome outcome = imaging::print_outcome::failed;
    v->images.print = [&](const QImage&, QWidget*) { return outcome; };
    QImage page(2, 2, QImage::Format_RGB32);
    v->print_page(page);
    outcome = imaging::print_outcome::cancelled;
    v->print_page(page);
    v->print_page(QImage());
    EXPECT_EQ(asked_.short_notices, QStringList{print_failed_notice});
}

}  // namespace
