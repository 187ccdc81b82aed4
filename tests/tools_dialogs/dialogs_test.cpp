/*
 * Drives the tool dialogs through their own widgets: search and filter boxes, signature pad, voice
 * recorder, file and folder pickers, and the chart with its option box. Most of them take their
 * input from shared values and leave their answer there, so the fixtures reset those values before
 * each test. Message boxes and other modal forms go to a replacement runner that records or
 * answers them, because a real one would wait for a user. The last part presses toolbar commands
 * over grids in a real main window.
 */
#include "platform/ui/grid/item_grid.h"
#include "schema/catalogue.h"
#include "schema/ensure_schema.h"
#include "startup/forms/show_form.h"
#include "startup/installation.h"
#include "startup/login_state.h"
#include "support/main_window_rig.h"
#include "support/test_db.h"
#include "tools/dialogs/dialogs_area.h"
#include "tools/dialogs/notes.h"
#include "tools/dialogs/search_boxes.h"
#include "tools/dialogs/sign_pad.h"
#include "tools/dialogs/voice_recorder.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <cmath>

using namespace tools;

namespace {

// Filtering hides rows and does not remove them, so the hidden ones have to be skipped here.
QStringList shown_rows(const ui::item_grid& grid) {
    QStringList rows;
    for (int r = 0; r < grid.data_row_count(); ++r)
        if (!grid.isRowHidden(r))
            rows << grid.cell(r, 0);
    return rows;
}

// Works on four rows with a name in column 0 and a number in column 1. "5" and "5.000" differ as
// text but are equal as numbers, which tells the two ways of matching apart.
class search_test : public ::testing::Test {
protected:
    void SetUp() override {
        search_state() = {};
        grid.set_allow_add(false);
        grid.set_columns({{QStringLiteral("name"), QStringLiteral("نام"), 2000}, {QStringLiteral("q"), QStringLiteral("q"), 900}});
        for (const auto& [name, q] : std::vector<std::pair<QString, QString>>{
                 {QStringLiteral("پيچ سر تخت فولادي"), QStringLiteral("5")},
                 {QStringLiteral("پيچ فولادي"), QStringLiteral("12")},
                 {QStringLiteral("مهره سر تخت"), QStringLiteral("5.000")},
                 {QStringLiteral("O'Neil سر"), QStringLiteral("7")}})
            grid.append_row({name, q});
    }
    // Builds a match on text. search_combine makes the words count separately, and search_and
    // decides whether a row needs all of them or just one.
    db::row_match words(const QString& text, bool all) {
        search_values v;
        v.search_text = rewrite_search_text(text);
        v.search_combine = 1;
        v.search_and = all ? 1 : 0;
        return search_match(v, false);
    }
    ui::item_grid grid;
};

TEST_F(search_test, three_words_with_and_or_or_narrow_to_exactly_the_matching_rows_and_clearing_restores) {
    // The second row has two of the three words but lacks the middle one, so it is hidden.
    filter_grid(grid, 0, words(QStringLiteral("پيچ سر فولادي"), true));
    EXPECT_EQ(shown_rows(grid), QStringList{QStringLiteral("پيچ سر تخت فولادي")});
    // One matching word is enough here, and the last word is in no row. The rows hidden by the
    // filter before come back, so each call judges all rows afresh. The uneven blanks must not
    // count as words.
    filter_grid(grid, 0, words(QStringLiteral("مهره  فولادي   چرخ"), false));
    EXPECT_EQ(shown_rows(grid), (QStringList{QStringLiteral("پيچ سر تخت فولادي"), QStringLiteral("پيچ فولادي"),
                                             QStringLiteral("مهره سر تخت")}));
    // Only the first three words take part.
    filter_grid(grid, 0, words(QStringLiteral("پيچ سر فولادي نيست"), true));
    EXPECT_EQ(shown_rows(grid).size(), 1);
    // An empty match hides nothing, which is how a filter is taken off.
    filter_grid(grid, 0, db::row_match{});
    EXPECT_EQ(shown_rows(grid).size(), 4);
}

TEST_F(search_test, an_apostrophe_is_matched_as_text_and_a_number_by_value) {
    filter_grid(grid, 0, words(QStringLiteral("O'Neil"), true));
    EXPECT_EQ(shown_rows(grid), QStringList{QStringLiteral("O'Neil سر")});
    search_values v;
    // The blank after the digit must not matter, and both "5" and "5.000" are found.
    v.search_text = QStringLiteral("5 ");
    filter_grid(grid, 1, search_match(v, true));
    EXPECT_EQ(shown_rows(grid), (QStringList{QStringLiteral("پيچ سر تخت فولادي"), QStringLiteral("مهره سر تخت")}));
    // Blanks inside a number are dropped, giving 12. Text that is no number searches for 0.
    v.search_text = QStringLiteral("1 2");
    EXPECT_EQ(search_match(v, true).number, QStringLiteral("12"));
    v.search_text = QStringLiteral("abc");
    EXPECT_EQ(search_match(v, true).number, QStringLiteral("0"));
}

TEST_F(search_test, the_text_is_rewritten_with_single_blanks_and_one_after) {
    // The leading blanks go, the three in the middle become one, and exactly one stays at the end.
    // The apostrophe is not doubled.
    EXPECT_EQ(rewrite_search_text(QStringLiteral("  a'b   c ")), QStringLiteral("a'b c "));
}

TEST_F(search_test, the_search_moves_from_match_to_match) {
    // Rows 0, 2 and 3 match. With true the search starts at the top; with false it goes on after
    // the row found last, so the order of these calls matters.
    const db::row_match m = words(QStringLiteral("سر"), true);
    EXPECT_EQ(find_in_grid(grid, 0, m, true), 0);
    EXPECT_EQ(find_in_grid(grid, 0, m, false), 2);
    EXPECT_EQ(find_in_grid(grid, 0, m, false), 3);
    EXPECT_EQ(find_in_grid(grid, 0, m, false), 3);  // from the last row it tests the last row again
    // A search without a match gives -1 and also leaves nothing selected, so the earlier hit does
    // not look like the result.
    EXPECT_EQ(find_in_grid(grid, 0, words(QStringLiteral("چرخ"), true), true), -1);
    EXPECT_TRUE(grid.selectedItems().isEmpty());
}

TEST_F(search_test, the_box_opens_from_the_shared_values_and_ok_and_cancel_answer_in_them) {
    search_box first(true);
    EXPECT_TRUE(first.Text1->text().isEmpty());
    EXPECT_TRUE(first.SSCheck2->isChecked());
    EXPECT_FALSE(first.TARKIB->isChecked());
    EXPECT_TRUE(first.OR1->isChecked());
    EXPECT_FALSE(first.AND1->isEnabled());
    EXPECT_EQ(first.Text1->maxLength(), 100);
    first.Text1->setText(QStringLiteral("پيچ سر"));
    // Ticking TARKIB selects AND1, though OR1 was the choice before. The two exclude each other,
    // so the click on OR1 below releases AND1.
    first.TARKIB->click();
    EXPECT_TRUE(first.AND1->isChecked());
    EXPECT_FALSE(first.OR1->isChecked());
    first.OR1->click();
    EXPECT_FALSE(first.AND1->isChecked());
    first.move(150, 90);
    // Only now do the entries reach the shared values. The scope of 2 goes with the ticked
    // SSCheck2, and the window's position is remembered as well.
    first.press_ok();
    const search_values& v = search_state();
    EXPECT_EQ(v.search_confirmed, 1);
    EXPECT_EQ(v.search_text, QStringLiteral("پيچ سر"));
    EXPECT_EQ(v.search_scope, 2);
    EXPECT_EQ(v.search_combine, 1);
    EXPECT_EQ(v.search_and, 0);

    // A box of the other kind starts from the same values, including text, combination and
    // position.
    search_box filter(false);
    EXPECT_EQ(filter.Text1->text(), QStringLiteral("پيچ سر"));
    EXPECT_TRUE(filter.TARKIB->isChecked());
    EXPECT_EQ(filter.pos(), QPoint(150, 90));
    filter.Text1->setText(QStringLiteral("other"));
    // Cancel resets only the confirmation and drops "other". A caller therefore has to look at
    // search_confirmed, since the text alone may be from an earlier search.
    filter.press_cancel();
    EXPECT_EQ(search_state().search_confirmed, 0);
    EXPECT_EQ(search_state().search_text, QStringLiteral("پيچ سر"));
}

// The note tables on a database, the installation folder in a temporary one.
class notes_test : public test_support::db_test {
protected:
    void SetUp() override {
        db_test::SetUp();
        schema::catalogue c;
        declare_dialog_tables(c);
        schema::ensure_schema(conn(), c);
        // The folder is shared by the whole program, so it is kept here and put back in TearDown.
        old_folder_ = startup::installation_folder();
        startup::installation_folder() = folder();
        // Saving deletes the file that the path names and opening shows it, so a path left by an
        // earlier test would disturb this one.
        sign_path().clear();
        wav_path().clear();
    }
    void TearDown() override {
        startup::installation_folder() = old_folder_;
        db_test::TearDown();
    }
    QString old_folder_;
};

TEST_F(notes_test, a_signature_drawn_and_saved_is_one_data_sign_row_and_shown_again_by_the_viewer) {
    auto pad = std::make_unique<sign>();
    pad->show();
    QTest::mouseClick(pad->SSCommand4, Qt::LeftButton);  // III: width 6
    QTest::mouseClick(pad->SSCommand1, Qt::LeftButton);  // red
    // The stroke runs from (20, 20) to (120, 60). Its middle is (70, 40), the pixel checked for
    // red below.
    QTest::mousePress(pad->picSignature, Qt::LeftButton, {}, QPoint(20, 20));
    // The event is built by hand so that it carries the left button as held down during the move,
    // which is what makes it a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(120, 60), QPointF(120, 60), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pad->picSignature, &move);
    QTest::mouseRelease(pad->picSignature, Qt::LeftButton, {}, QPoint(120, 60));
    EXPECT_EQ(pad->picSignature->picture().pixelColor(70, 40), QColor(Qt::red));
    ASSERT_TRUE(pad->save());
    // save() put the name of the new file here; that path is what store_note gets.
    const QString saved = sign_path();
    EXPECT_TRUE(saved.startsWith(folder() + QStringLiteral("/automation/")));
    EXPECT_TRUE(saved.endsWith(QStringLiteral(".bmp")));
    ASSERT_TRUE(QFile::exists(saved));

    ASSERT_TRUE(store_note(conn(), QStringLiteral("Data_sign"), 41, 3, 2, saved));
    // The same three numbers again replace the row, so the count stays at 1.
    ASSERT_TRUE(store_note(conn(), QStringLiteral("Data_sign"), 41, 3, 2, saved));  // replaces
    EXPECT_EQ(conn().query(QStringLiteral("SELECT COUNT(*) FROM Data_sign")).field(0).toInt(), 1);
    // A name that is not one of the note tables is refused with false.
    EXPECT_FALSE(store_note(conn(), QStringLiteral("carbar; DROP"), 41, 3, 2, saved));

    // The viewer shows the stored note written back to a file.
    const QByteArray stored = read_note(conn(), QStringLiteral("Data_sign"), 41, 3, 2);
    const QString shown = QDir(folder()).filePath(QStringLiteral("shown.bmp"));
    QFile out(shown);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(stored);
    // Closing flushes the buffered bytes; the viewer would otherwise read an incomplete file.
    out.close();
    // Set before the viewer is made, which loads the picture from this path when it is
    // constructed.
    sign_path() = shown;
    sign_view viewer;
    EXPECT_EQ(viewer.picSignature->picture().pixelColor(70, 40), QColor(Qt::red));
    // This point is far from the stroke and must still show the background.
    EXPECT_EQ(viewer.picSignature->picture().pixelColor(300, 150), QColor(Qt::white));
}

TEST_F(notes_test, saving_over_a_note_deletes_the_old_file_and_closing_keeps_the_path) {
    const QString old = QDir(folder()).filePath(QStringLiteral("old.bmp"));
    QImage image(400, 200, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(old, "BMP"));
    sign_path() = old;
    {
        sign pad;
        EXPECT_EQ(pad.picSignature->picture().pixelColor(10, 10), QColor(Qt::blue));
        // Command2 closes the pad without saving, so both the path and the file stay.
        QTest::mouseClick(pad.Command2, Qt::LeftButton);
        EXPECT_EQ(sign_path(), old);
        EXPECT_TRUE(QFile::exists(old));
    }
    sign pad;
    QTest::mouseClick(pad.SSCommand7, Qt::LeftButton);  // cleared
    ASSERT_TRUE(pad.save());
    // After the save the old file is gone and the shared path names the new one, which the viewer
    // below shows as blank.
    EXPECT_FALSE(QFile::exists(old));
    sign_view viewer;
    EXPECT_EQ(viewer.picSignature->picture().pixelColor(10, 10), QColor(Qt::white));
}

// A generated wave source: one second of a tone, as a test sound device.
class tone_device : public sound_device {
public:
    // With present false every step fails and the recording is empty, as on a machine without
    // sound hardware.
    explicit tone_device(bool present) : present_(present) {}
    bool open() override { return present_; }
    bool start_recording() override { return present_; }
    QByteArray stop_recording() override {
        QByteArray samples;
        // One pass makes one stereo frame: the same 16-bit value is appended twice, for left and
        // right. 44100 frames of 4 bytes are 176400 bytes, which is one second at 44100 frames a
        // second. Wave data is little-endian, hence the conversion.
        for (int i = 0; i < 44100; ++i) {
            const qint16 v = static_cast<qint16>(8000 * std::sin(i * 0.06));
            char c[2];
            qToLittleEndian(v, c);
            samples.append(c, 2).append(c, 2);
        }
        return present_ ? samples : QByteArray();
    }
    bool play(const QByteArray&) override { return present_; }
    void close() override {}

private:
    bool present_;
};

TEST_F(notes_test, a_voice_note_from_a_generated_source_is_stored_in_data_wav_with_its_length) {
    // The maker has to be replaced before the recorder is created and used, and is set back at the
    // end because later tests share it.
    sound_device_maker() = [] { return std::make_unique<tone_device>(true); };
    wav_path() = QDir(folder()).filePath(QStringLiteral("previous.wav"));
    QFile previous(wav_path());
    ASSERT_TRUE(previous.open(QIODevice::WriteOnly));
    // An empty file is enough, as only its removal by the save is checked.
    previous.close();
    wav w;
    EXPECT_FALSE(w.save->isEnabled());
    QTest::mouseClick(w.record, Qt::LeftButton);
    EXPECT_EQ(w.Text1->text(), QStringLiteral(" Recording "));
    QTest::mouseClick(w.stopp, Qt::LeftButton);
    // After the stop there is a recording to save, and a second one cannot be started over it.
    EXPECT_FALSE(w.record->isEnabled());
    EXPECT_TRUE(w.save->isEnabled());
    QTest::mouseClick(w.save, Qt::LeftButton);
    const QString saved = wav_path();
    EXPECT_TRUE(saved.endsWith(QStringLiteral(".wav")));
    EXPECT_FALSE(QFile::exists(QDir(folder()).filePath(QStringLiteral("previous.wav"))));
    ASSERT_TRUE(store_note(conn(), QStringLiteral("Data_wav"), 9, 1, 2, saved));
    const QByteArray stored = read_note(conn(), QStringLiteral("Data_wav"), 9, 1, 2);
    // Bytes 22 and 23 of a wave header hold the channel count, low byte first. The length 2 must
    // be given because the second byte is zero and would end a plain string.
    EXPECT_EQ(stored.mid(22, 2), QByteArray("\x02\x00", 2));  // two channels
    // 176400 bytes at 176400 bytes a second make 1000 ms.
    EXPECT_EQ(wave_length_ms(stored), 1000);
    sound_device_maker() = [] { return system_sound_device(); };
}

TEST_F(notes_test, without_a_sound_device_the_recorder_says_so_and_cancel_empties_the_path) {
    sound_device_maker() = [] { return std::make_unique<tone_device>(false); };
    QStringList notices;
    auto old = startup::set_modal_runner([&](QWidget* w) { notices << w->objectName(); });
    // Unlike closing the signature pad, cancelling the recorder empties the path, so the caller
    // sees that there is no note.
    wav_path() = QStringLiteral("kept");
    {
        wav w;
        QTest::mouseClick(w.record, Qt::LeftButton);
        // The count covers opening the recorder as well as pressing record.
        EXPECT_EQ(notices.size(), 2);
        QTest::mouseClick(w.cancel, Qt::LeftButton);
    }
    EXPECT_TRUE(wav_path().isEmpty());
    // The runner refers to the local list, so it must not outlive this test.
    startup::set_modal_runner(old);
    sound_device_maker() = [] { return system_sound_device(); };
}

}  // namespace

#include "tools/dialogs/pickers.h"

#include <QFileSystemModel>
#include <QListView>
#include <QComboBox>

namespace {

class picker_test : public ::testing::Test {
protected:
    void SetUp() override {
        picker_state() = {};
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkpath(QStringLiteral("sub"));
        // The endings are in mixed case to show whether a pattern such as *.BMP also finds b.bmp.
        // The files can be empty, since only their names are listed.
        for (const char* name : {"a.BMP", "b.bmp", "c.xml", "d.JPG"}) {
            QFile f(QDir(dir.path()).filePath(QString::fromLatin1(name)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
    }
    // Reads the names as the list shows them. They are sorted so that a comparison does not depend
    // on the model's order, and callers repeat it because QFileSystemModel fills in the
    // background.
    QStringList listed(file_picker& p) {
        QStringList names;
        auto* model = p.File1->model();
        const QModelIndex root = p.File1->rootIndex();
        for (int r = 0; r < model->rowCount(root); ++r)
            names << model->index(r, 0, root).data().toString();
        names.sort(Qt::CaseInsensitive);
        return names;
    }
    // Finds the file by its full path, which needs the QFileSystemModel itself. The cast is
    // unchecked, so it holds only as long as the list uses that model directly.
    void choose(file_picker& p, const QString& name) {
        auto* model = static_cast<QFileSystemModel*>(p.File1->model());
        const QModelIndex i = model->index(QDir(p.current_folder()).filePath(name));
        p.File1->setCurrentIndex(i);
    }
    QTemporaryDir dir;
};

TEST_F(picker_test, a_picture_picker_lists_its_pattern_and_ok_answers_the_chosen_file) {
    picker_state().picker_folder = dir.path();
    file_picker p(picker_kind::picture);
    p.show();
    EXPECT_EQ(p.Combo1->currentText(), QStringLiteral("*.BMP"));
    EXPECT_EQ(p.Combo1->count(), 9);
    // Waits until the folder has been read; a plain comparison could see an empty list.
    QTRY_COMPARE(listed(p), (QStringList{QStringLiteral("a.BMP"), QStringLiteral("b.bmp")}));
    choose(p, QStringLiteral("a.BMP"));
    p.press_ok();
    // The answer is the full path, and the folder and pattern are remembered for the next picker.
    EXPECT_EQ(picker_state().chosen_file, dir.path() + QStringLiteral("/a.BMP"));
    EXPECT_EQ(picker_state().picker_folder, dir.path());
    EXPECT_EQ(picker_state().picker_pattern, QStringLiteral("*.BMP"));
}

TEST_F(picker_test, the_xml_picker_opens_where_the_last_left_off_and_cancel_keeps_the_answer) {
    picker_state().picker_folder = dir.path();
    picker_state().chosen_file = QStringLiteral("earlier");
    {
        file_picker p(picker_kind::xml);
        p.show();
        EXPECT_EQ(p.Combo1->currentText(), QStringLiteral("*.XML"));
        QTRY_COMPARE(listed(p), QStringList{QStringLiteral("c.xml")});
        p.ansaraf->click();
    }
    // Cancel keeps the earlier file, but the pattern has already moved to *.XML.
    EXPECT_EQ(picker_state().chosen_file, QStringLiteral("earlier"));
    EXPECT_EQ(picker_state().picker_pattern, QStringLiteral("*.XML"));
    // A picture picker begins with *.BMP when nothing is remembered; here the pattern left by the
    // XML picker wins.
    file_picker next(picker_kind::picture);
    EXPECT_EQ(next.Combo1->currentText(), QStringLiteral("*.XML"));
}

TEST_F(picker_test, the_folder_picker_answers_the_opened_folder_and_cancel_changes_nothing) {
    picker_state().picker_folder = dir.path();
    {
        file_picker p(picker_kind::folder);
        p.show();
        // Opening a folder inside the picker is not yet an answer: after cancel the shared folder
        // is unchanged, and only press_ok below takes over "sub".
        p.open_folder(dir.path() + QStringLiteral("/sub"));
        p.ansaraf->click();
    }
    EXPECT_EQ(picker_state().picker_folder, dir.path());
    file_picker p(picker_kind::folder);
    p.show();
    p.open_folder(dir.path() + QStringLiteral("/sub"));
    p.press_ok();
    EXPECT_EQ(picker_state().picker_folder, dir.path() + QStringLiteral("/sub"));
    // At the root the separator is already there and must not be doubled.
    EXPECT_EQ(path_in_folder(QStringLiteral("/"), QStringLiteral("x")), QStringLiteral("/x"));
}

TEST_F(picker_test, a_folder_that_is_gone_is_passed_over) {
    picker_state().picker_folder = dir.path() + QStringLiteral("/gone");
    file_picker p(picker_kind::picture);
    // The missing folder does not stop the picker, which falls back to the program's current
    // folder.
    EXPECT_EQ(p.current_folder(), QDir::currentPath());
}

}  // namespace

#include "tools/dialogs/chart.h"

namespace {

class chart_test : public ::testing::Test {
protected:
    void SetUp() override {
        chart_state() = {};
        // 7 is no answer the box gives in these tests, so the 0 expected later shows that opening
        // the box reset it.
        startup::dialog_answer() = 7;
    }
};

TEST_F(chart_test, the_box_offers_the_captioned_columns_with_their_numbers) {
    // The index is the column number. Index 1 holds only blanks and is left out, and the caption
    // at 55 is not offered either, so two entries remain.
    chart_state().chart_values[0] = QStringLiteral("نام");
    chart_state().chart_values[2] = QStringLiteral("مبلغ");
    chart_state().chart_values[1] = QStringLiteral("  ");
    chart_state().chart_values[55] = QStringLiteral("دور");
    chart_state().chart_title = QStringLiteral("دفتر توليد");
    namodar box;
    EXPECT_EQ(startup::dialog_answer(), 0);
    ASSERT_EQ(box.rows->count(), 2);
    // The second entry stands for column 2: its position in the list and its column number differ,
    // so the number is kept in a second model column.
    EXPECT_EQ(box.cols->model()->index(1, 1).data().toString(), QStringLiteral("2"));
    EXPECT_EQ(box.mreport_namodar->text(), QStringLiteral("10"));
    EXPECT_EQ(box.mtitle_chart->text(), QStringLiteral("دفتر توليد"));
    box.rows->setCurrentIndex(0);
    box.cols->setCurrentIndex(1);
    box.mtitle_chart->setText(QStringLiteral("عنوان"));
    // "x" is not a row count, so the press gives one notice and returns false, leaving the box
    // open to correction.
    box.mreport_namodar->setText(QStringLiteral("x"));
    QStringList notices;
    auto old = startup::set_modal_runner([&](QWidget* w) { notices << w->objectName(); });
    EXPECT_FALSE(box.press_ok());
    EXPECT_EQ(notices.size(), 1);
    startup::set_modal_runner(old);
    box.mreport_namodar->setText(QStringLiteral("3"));
    ASSERT_TRUE(box.press_ok());
    const chart_values_t& v = chart_state();
    EXPECT_EQ(startup::dialog_answer(), 1);
    EXPECT_EQ(v.chart_rows, 0);
    // The choice was list position 1, but the answer is the column number 2 that belongs to it.
    EXPECT_EQ(v.chart_column, 2);
    EXPECT_EQ(v.chart_column_name, QStringLiteral("مبلغ"));
    EXPECT_EQ(v.chart_row_limit, 3);
    EXPECT_EQ(v.chart_title, QStringLiteral("عنوان"));
}

TEST_F(chart_test, the_chart_takes_the_first_rows_up_to_the_limit) {
    ui::item_grid grid;
    grid.set_allow_add(false);
    grid.set_columns({{QStringLiteral("name"), QStringLiteral("نام"), 1000}, {QStringLiteral("a"), QStringLiteral("a"), 1000}});
    // Labels come with blanks and values with a unit: " p1 " must become "p1", and "2.5 kg" must
    // give 2.5.
    for (int i = 1; i <= 20; ++i)
        grid.append_row({QStringLiteral(" p%1 ").arg(i), QStringLiteral("%1.5 kg").arg(i)});
    chart_values_t v;
    v.chart_rows = 0;
    v.chart_column = 1;
    v.chart_column_name = QStringLiteral("a");
    // A limit of 0 or below means no limit, and one beyond the 20 rows gives just the rows there
    // are.
    struct { int limit; int bars; } cases[] = {{3, 3}, {0, 20}, {-1, 20}, {25, 20}};
    for (const auto& c : cases) {
        v.chart_row_limit = c.limit;
        const chart_data d = chart_of_grid(grid, v);
        ASSERT_EQ(static_cast<int>(d.values.size()), c.bars) << c.limit;
        EXPECT_EQ(d.labels.first(), QStringLiteral("p1"));
        EXPECT_DOUBLE_EQ(d.values[1], 2.5);
    }
    // This fixture opens no main window, so the chart must also be able to show by itself. The
    // test deletes it afterwards.
    QWidget* w = show_chart(chart_of_grid(grid, v));
    EXPECT_TRUE(w->isVisible());
    delete w;
}

}  // namespace

// --- the toolbar presses over the active window -------------------------

#include "main_window/commands.h"
#include "main_window/grid_tools.h"
#include "startup/forms/dialogs.h"

#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

class tool_press_test : public ::testing::Test, protected test_support::main_window_rig {
protected:
    void SetUp() override {
        search_state() = {};
        open_main_window({}, register_dialog_forms);
        // The main window tells the tools which grid is active at its start.
        main_window::install_grid_hooks();
        // Answers each modal form at once. A search box gets the next text from typed and is
        // confirmed, or is cancelled when none is left, which ends a tool that keeps asking.
        // Message boxes only have their text noted.
        old_ = startup::set_modal_runner([this](QWidget* form) {
            shown << form->objectName();
            if (auto* box = dynamic_cast<search_box*>(form)) {
                if (typed.isEmpty()) {
                    box->press_cancel();
                    return;
                }
                box->Text1->setText(typed.takeFirst());
                box->press_ok();
            }
            if (auto* box = dynamic_cast<startup::msg_box*>(form))
                notices << box->label->text();
        });
    }
    void TearDown() override {
        // The runner uses this fixture's members, so it is taken out before they go.
        startup::set_modal_runner(old_);
        close_main_window();
    }
    // Opens a window of the given name with a three-row grid and makes it the active one. The grid
    // belongs to the widget and the widget to its subwindow, so tests delete nothing. The focus is
    // set last because the tools work on the focused grid.
    ui::item_grid* grid_in(const QString& name) {
        auto* w = new QWidget;
        w->setObjectName(name);
        QMdiSubWindow* sub = area->addSubWindow(w);
        sub->show();
        area->setActiveSubWindow(sub);
        auto* grid = new ui::item_grid(w);
        grid->setObjectName(QStringLiteral("SSDBGrid1"));
        grid->set_columns({{QStringLiteral("name"), QStringLiteral("نام"), 2000}});
        for (const char* n : {"پيچ", "مهره", "پيچ سر"})
            grid->append_row({QString::fromUtf8(n)});
        grid->show();
        grid->setFocus();
        return grid;
    }
    // typed is the queue of answers still to give, shown the object names of the forms that came
    // up, and notices the texts of the message boxes.
    QStringList typed, shown, notices;

private:
    startup::modal_runner old_;
};

TEST_F(tool_press_test, the_filter_box_returns_until_cancel_over_the_focused_grid_s_selected_column) {
    ui::item_grid* grid = grid_in(QStringLiteral("tolid_list"));
    grid->selectColumn(0);
    // Two texts mean three boxes, the third being cancelled. The first leaves rows 0 and 2, the
    // second only the last row, which stays filtered after the cancel.
    typed = {QStringLiteral("پيچ"), QStringLiteral("سر")};
    main_window::run_toolbar_command(QStringLiteral("filter"));
    EXPECT_EQ(shown, QStringList(3, QStringLiteral("filter_string")));
    EXPECT_EQ(shown_rows(*grid), QStringList{QStringLiteral("پيچ سر")});
}

TEST_F(tool_press_test, without_a_selected_column_the_tools_ask_for_one_and_a_preview_gets_no_box) {
    ui::item_grid* grid = grid_in(QStringLiteral("tolid_list"));
    // A current cell is not a selected column, so each of the two tools asks for one and opens no
    // search box.
    grid->setCurrentCell(1, 0);
    main_window::run_toolbar_command(QStringLiteral("search"));
    main_window::run_toolbar_command(QStringLiteral("filter"));
    EXPECT_EQ(notices, QStringList(2, QStringLiteral(" لطفا يك ستون را انتخاب نماييد ... ")));
    shown.clear();
    notices.clear();
    ui::item_grid* report = grid_in(QStringLiteral("tolid_book_rep"));
    // With a column selected, a missing column cannot be the reason that nothing comes up; the
    // window's name marks it as a preview.
    report->selectColumn(0);
    for (const char* tool : {"search", "filter", "timer"})
        main_window::run_toolbar_command(QString::fromLatin1(tool));
    EXPECT_TRUE(shown.isEmpty());
}

}  // namespace

// --- the chart of a grid -------------------------------------------------

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>

namespace {

TEST_F(tool_press_test, a_chart_of_rows_with_repeated_labels_has_a_bar_per_row_inside_the_main_window) {
    // The window gets its size and the pending layout is done before the chart opens, as the chart
    // is later measured against the area's room.
    window->resize(1200, 800);
    QCoreApplication::processEvents();
    ui::item_grid grid;
    grid.set_allow_add(false);
    grid.set_columns({{QStringLiteral("name"), QStringLiteral("نام"), 1000}, {QStringLiteral("a"), QStringLiteral("a"), 1000}});
    // "admin" occurs three times, "ali" and "reza" twice. QBarCategoryAxis does not accept a
    // category twice, so passing the names on unchanged would leave fewer categories than bars.
    const QStringList names = {"admin", "ali", "admin", "reza", "admin", "ali", "sara", "mina", "reza", "omid"};
    for (int i = 0; i < names.size(); ++i)
        grid.append_row({names[i], QString::number(10 * (i + 1))});
    chart_values_t v;
    v.chart_rows = 0;
    v.chart_column = 1;
    v.chart_column_name = QStringLiteral("a");
    v.chart_title = QStringLiteral("نمودار");
    const chart_data d = chart_of_grid(grid, v);
    ASSERT_EQ(d.labels, names);

    auto* view = qobject_cast<QChartView*>(show_chart(d));
    ASSERT_NE(view, nullptr);
    const auto series = view->chart()->series();
    ASSERT_EQ(series.size(), 1);
    const QList<QBarSet*> sets = static_cast<QBarSeries*>(series[0])->barSets();
    // One set with ten values, so every row has its own bar even where labels repeat.
    ASSERT_EQ(sets.size(), 1);
    ASSERT_EQ(sets[0]->count(), 10);
    const auto axes = view->chart()->axes(Qt::Horizontal);
    ASSERT_EQ(axes.size(), 1);
    const QStringList categories = static_cast<QBarCategoryAxis*>(axes[0])->categories();
    ASSERT_EQ(categories.size(), 10);
    for (int i = 0; i < 10; ++i) {
        EXPECT_DOUBLE_EQ(sets[0]->at(i), 10.0 * (i + 1)) << i;
        // Each bar's label reads as its row's, the repeats included.
        QString shown = categories[i];
        // U+2060 has no width and cannot be seen. Labels may carry it to differ from each other,
        // and without it each must equal its row's name.
        shown.remove(QChar(0x2060));
        EXPECT_EQ(shown, names[i]) << i;
    }

    // A window of the main window's area, big enough to read and whole in it.
    auto* sub = qobject_cast<QMdiSubWindow*>(view->parentWidget());
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->mdiArea(), area);
    const QRect room = area->viewport()->rect();
    // At least 800 by 500, or the whole room where the area is smaller than that.
    EXPECT_GE(sub->width(), std::min(800, room.width()));
    EXPECT_GE(sub->height(), std::min(500, room.height()));
    EXPECT_TRUE(room.contains(sub->geometry())) << sub->geometry().width() << "x" << sub->geometry().height();
    // The chart view is a child of the subwindow and is deleted with it.
    delete sub;
}

}  // namespace
