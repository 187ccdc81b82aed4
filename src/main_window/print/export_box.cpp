/*
 * Turns the export box's choice into a file, a dialog or a hand-over of the active child window.
 * export_active_window runs the gates in order (window, export folder, consent, destination) and
 * then picks one helper by the choice's text. Page and grid helpers write into the user's export
 * folder first and bring the result to the chosen folder afterwards; contact files stay in the
 * export folder and are built from Tmp_mail. Pages for the cartable take another way: they go into
 * one temporary folder, which the sending form reaches through the report_handover functions
 * together with report_caption.
 */
#include "main_window/print/export_box.h"

#include "main_window/commands.h"
#include "main_window/grid_tools.h"
#include "main_window/print/contact_files.h"
#include "main_window/print/grid_export.h"
#include "main_window/print/page_export.h"
#include "main_window/print/print_dispatch.h"
#include "platform/db/connection.h"
#include "platform/db/xml_rowset.h"
#include "platform/report/preview_window.h"
#include "platform/report/print_progress.h"
#include "platform/ui/busy.h"
#include "platform/ui/grid/item_grid.h"
#include "startup/forms/dialogs.h"
#include "startup/forms/file_dialogs.h"
#include "startup/forms/show_form.h"
#include "startup/installation.h"
#include "startup/login_state.h"
#include "tools/saved_reports.h"
#include "tools/texts.h"

#include <QCollator>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>
#include <vector>

namespace main_window::print {

namespace {

const QString no_export_folder =
    QStringLiteral(" محلي براي انتقال فايلها در نظر گرفته نشده است لطفا به فرم تعريف كاربر مراجعه نماييد ");
const QString ask_go_on = QStringLiteral(" آيا شما مطمئن هستيد ..... ادامه ");
const QString choose_place = QStringLiteral("لطفا محل را مشخص نماييد");
const QString no_place = QStringLiteral(" محل فايل مشخص نشده است ");
const QString failed_k = QStringLiteral(" مشکلي وجود دارد ");   // with the Persian kaf
const QString failed_a = QStringLiteral(" مشكلي وجود دارد ");   // with the Arabic kaf
const QString tiff_made = QStringLiteral(" فايل هاي tiff ايجاد گرديدند ");
const QString file_exists = QStringLiteral(" وجود دارد ");
const QString error_file = QStringLiteral(" خطا : فايل ");
const QString open_in_sheet = QStringLiteral(
    " آيا مايليد فايل ايجاد شده در محيط اکسل باز گردد در صورت تمايل کليد تاييد را کليک نماييد ");
const QString not_a_member_1 = QStringLiteral(" امکان انتقال وجود ندارد ... کاربر ");
const QString not_a_member_2 = QStringLiteral(" عضو اتوماسيون اداري نميباشد ");

// Gives 0 to 999, as bounded() leaves out its upper limit. A pointer rather than a function, so
// that set_name_number_source can swap it.
int (*name_number)() = [] { return static_cast<int>(QRandomGenerator::global()->bounded(1000)); };

// Read afresh on each call. A folder of blanks counts as unset; the helpers rely on
// export_active_window having refused that, because QDir takes an empty path for the working
// directory.
QString export_folder() { return startup::login_state().export_place_folder.trimmed(); }

// Copies a file of the export folder into the chosen folder under its name,
// replacing one there. True only when the chosen folder now holds this copy:
// a file left there before never passes for the export.
bool copy_to_chosen_folder(const QString& name, const QString& chosen) {
    const QString from = QDir(export_folder()).filePath(name);
    const QString to = QDir(chosen).filePath(name);
    // When the user chose the export folder itself, the file is already in place, and going on
    // would delete it as the "older" one. Canonical paths also see through links and differing
    // spellings of one folder.
    if (QFileInfo(from).canonicalFilePath() == QFileInfo(to).canonicalFilePath())
        return true;
    // QFile::copy never overwrites, so an older file has to go first. If it cannot be removed, the
    // copy fails and the caller hears false.
    QFile::remove(to);
    return QFile::copy(from, to);
}

// The same, the export folder's file removed after the copy.
bool move_to_chosen_folder(const QString& name, const QString& chosen) {
    if (!copy_to_chosen_folder(name, chosen))
        return false;
    // With both folders the same, source and result are one file, which must stay. A source that
    // cannot be removed still counts as moved, since the chosen folder has its copy.
    if (QFileInfo(QDir(export_folder()).filePath(name)).canonicalFilePath() !=
        QFileInfo(QDir(chosen).filePath(name)).canonicalFilePath())
        QFile::remove(QDir(export_folder()).filePath(name));
    return true;
}

QString made_notice(const QString& path) { return tools::file_word + path + tools::file_made; }

// The chosen folder with its final separator, as the notices name files.
QString with_separator(const QString& folder) {
    // A root such as "/" already ends in the separator and gets no second one.
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

report::preview_window* preview_of(QWidget& child) {
    // The name is tested before the type, and both must fit: a window named like a preview but of
    // another class gives nullptr too, so callers test the pointer.
    if (!is_preview_name(child.objectName()))
        return nullptr;
    return dynamic_cast<report::preview_window*>(&child);
}

const QString pick_a_grid = QStringLiteral(" لطفا ابتدا روي جدولي كه بايد منتقل شود كليك نماييد ");
const QString no_grid = QStringLiteral(" اين فرم جدولي براي انتقال ندارد ");

// The name the report kit gives a report's result grid.
const QString report_result_grid = QStringLiteral("SSDBGrid1");

std::vector<ui::item_grid*> shown_grids(QWidget& child) {
    std::vector<ui::item_grid*> grids;
    // The search goes through all levels of nested widgets. isVisibleTo asks whether the grid
    // would show once the child does, so a grid on a hidden tab page drops out while one in a
    // minimised window still counts.
    for (ui::item_grid* g : child.findChildren<ui::item_grid*>())
        if (g->isVisibleTo(&child))
            grids.push_back(g);
    return grids;
}

// The grid an export writes: the one the user is in; else, when no grid has
// the focus (the user pressed a filter's button last), the form's only
// grid shown, or the report's result grid among several; nullptr where the
// user has to pick one.
ui::item_grid* form_grid(QWidget& child) {
    if (is_preview_name(child.objectName()))
        return nullptr;
    if (ui::item_grid* focused = main_window::active_grid())
        return focused;
    const std::vector<ui::item_grid*> grids = shown_grids(child);
    if (grids.size() == 1)
        return grids.front();
    // Nothing shown and several without the result grid both end in nullptr; export_active_window
    // tells the two apart by calling shown_grids again.
    for (ui::item_grid* g : grids)
        if (g->objectName() == report_result_grid)
            return g;
    return nullptr;
}

// --- report previews -------------------------------------------------------

void export_pages(report::preview_window& preview, const QString& text, const QString& chosen) {
    // The window's object name is the file name, so a second export of the same report replaces
    // the first: a preview named "r1" gives r1.txt each time.
    const QString name = preview.objectName();
    QString extension;
    bool written = false;
    const QString folder = export_folder();
    QDir().mkpath(folder);
    if (text == QLatin1String("Text")) {
        extension = QStringLiteral(".txt");
        written = write_text_file(preview.pages(), QDir(folder).filePath(name + extension));
    } else if (text == QLatin1String("PDF")) {
        extension = QStringLiteral(".pdf");
        written = preview.write_pdf(QDir(folder).filePath(name + extension));
    } else {
        extension = QStringLiteral(".htm");
        written = write_html_file(preview.pages(), QDir(folder).filePath(name + extension));
    }
    // The move is tried only after a successful write; otherwise a file left in the export folder
    // by an earlier run could be delivered as this one.
    if (written && move_to_chosen_folder(name + extension, chosen))
        startup::show_notice(made_notice(with_separator(chosen) + name + extension));
    else
        startup::show_notice(text == QLatin1String("HTML") ? failed_a : failed_k);
}

void export_tiff(report::preview_window& preview, const QString& chosen) {
    const QString folder = export_folder();
    QDir().mkpath(folder);
    const QStringList files = write_tiff_pages(preview.pages(), folder, preview.objectName());
    // The pages stay in the export folder too.
    bool copied = !files.isEmpty();
    // The copy stands left of && so that every page is tried even after a failure. If page 2 of 3
    // fails, page 3 is still copied, and the notice reports the failure.
    for (const QString& file : files)
        copied = copy_to_chosen_folder(QFileInfo(file).fileName(), chosen) && copied;
    if (copied)
        startup::show_notice(tiff_made);
    else
        startup::show_notice(failed_k);
}

void save_shown_report(report::preview_window& preview) {
    // The name travels both ways through this shared reference: the window's name goes in before
    // the dialog opens, and whatever stands there afterwards names the file.
    tools::report_form_name() = preview.objectName();
    startup::show_form(QStringLiteral("save_report"));
    // Saved whichever button closed the dialog, under the name it left.
    const QString folder = export_folder();
    QDir().mkpath(folder);
    const QString path = tools::saved_report_path(folder, tools::report_form_name());
    if (tools::save_report_file(preview.document(), path))
        startup::show_notice(tools::file_word + path + QStringLiteral(" ") + tools::file_made);
}

void send_to_cartable(QWidget& child) {
    db::connection& conn = db::shared();
    const auto& s = startup::login_state();
    const QVariant member = conn.scalar(
        QStringLiteral("SELECT count(*) FROM dabir_adari WHERE company = ? AND name = ? AND active = 0"),
        {s.active_company, s.active_user_name});
    // A null or invalid answer converts to 0 as well and so refuses the hand-over.
    if (member.toInt() == 0) {
        startup::show_msg_box(not_a_member_1 + s.active_user_name + not_a_member_2);
        return;
    }
    report::preview_window* preview = preview_of(child);
    if (!preview)
        return;
    report_caption() = child.windowTitle();
    const QString folder = report_handover_folder();
    if (folder.isEmpty()) {
        startup::show_notice(failed_k);
        return;
    }
    // Has to come before the writing: report_handover_files lists whatever lies in the folder, so
    // after a report of five pages a new one of two could go out with the old pages 3 to 5.
    empty_report_handover_folder();
    if (write_tiff_pages(preview->pages(), folder, child.objectName()).isEmpty()) {
        startup::show_notice(failed_k);
        return;
    }
    // The sender files the pages and empties the folder when it closes.
    if (startup::is_registered(QStringLiteral("dabir_auto_car_report")))
        startup::show_form(QStringLiteral("dabir_auto_car_report"));
}

// --- form grids -------------------------------------------------------------

void export_workbook(QWidget& child, ui::item_grid& grid, const QString& chosen) {
    const QString folder = export_folder();
    QDir().mkpath(folder);
    // A name that stands neither in the export folder nor in the chosen one:
    // an export never replaces a workbook made before.
    QString name;
    // A draw of 42 for a window "f1" tries f142.xlsx; if either folder has it, another number is
    // drawn. This search is what protects older workbooks, because write_grid_workbook replaces
    // the file at its path. After 2000 misses the name stays empty and the export ends as failed.
    for (int tries = 0; tries < 2000 && name.isEmpty(); ++tries) {
        const QString candidate = child.objectName() + QString::number(name_number()) + QStringLiteral(".xlsx");
        if (!QFile::exists(QDir(folder).filePath(candidate)) && !QFile::exists(QDir(chosen).filePath(candidate)))
            name = candidate;
    }
    workbook_result written = workbook_result::failed;
    if (!name.isEmpty()) {
        // The block ends the life of the busy mark and the bar before the result is judged and a
        // box can open.
        ui::busy_spell busy;
        // A long grid takes a while: a bar with its cancel button.
        report::print_progress progress(&child);
        written = write_grid_workbook(grid, QDir(folder).filePath(name), progress.function());
    }
    // A cancel leaves no file and is no fault.
    if (written == workbook_result::cancelled)
        return;
    const QString made = QDir(chosen).filePath(name);
    // A workbook that was written but could not be moved is removed below, so a failure leaves
    // none behind in the export folder.
    if (written != workbook_result::written || !move_to_chosen_folder(name, chosen)) {
        QFile::remove(QDir(folder).filePath(name));
        startup::show_msg_box(failed_a);
        return;
    }
    if (startup::ask_yesno(made_notice(with_separator(chosen) + name) + QStringLiteral("\r\r") + open_in_sheet))
        QDesktopServices::openUrl(QUrl::fromLocalFile(made));
}

void export_rowset(QWidget& child, ui::item_grid* grid, const QString& chosen) {
    const QString folder = export_folder();
    const QString name = child.objectName() + QStringLiteral(".xml");
    const QString path = QDir(folder).filePath(name);
    // The notices name the file with the extension in capitals.
    const QString named = child.objectName() + QStringLiteral(".XML ");
    // The name is fixed here, so an existing file in the export folder stops the export instead of
    // being replaced. After an export into the export folder itself, the next one of the same form
    // therefore ends here.
    if (QFile::exists(path)) {
        startup::show_notice(error_file + QDir(folder).filePath(named) + file_exists);
        return;
    }
    if (!grid)
        return;
    // Source rows are taken with their own column types where the grid has them; otherwise the
    // cells become text columns, hidden rows included.
    const db::xml_rowset rows = grid_rowset(*grid);
    if (rows.rows.empty())
        return;
    try {
        QDir().mkpath(folder);
        report::print_progress progress(&child);
        const report::progress_function step = progress.function();
        // The writer counts in qint64, the bar in int. The bar's answer is handed back so that a
        // cancel reaches the writer.
        db::write_xml_rowset_file(path, rows, [&](qint64 done, qint64 total) {
            return step(static_cast<int>(done), static_cast<int>(total));
        });
    } catch (const db::xml_rowset_error&) {
        startup::show_msg_box(grid_tool_failed);
    } catch (const db::write_cancelled&) {
        // Cancelled: no file and no notice.
        return;
    }
    if (!QFile::exists(path))
        return;
    if (move_to_chosen_folder(name, chosen))
        startup::show_notice(made_notice(with_separator(chosen) + named));
    else
        startup::show_msg_box(failed_a);
    // After a failed move the file is still here and would block the next export at the existence
    // test above. After a good move there is nothing left to remove, and with both folders the
    // same the file is the result and stays.
    if (QFileInfo(path).canonicalFilePath() != QFileInfo(QDir(chosen).filePath(name)).canonicalFilePath())
        QFile::remove(path);
}

void export_contacts(ui::item_grid* grid, contact_kind kind) {
    db::connection& conn = db::shared();
    // Without a grid nothing is collected, and the file is written from the Tmp_mail this
    // connection still holds from an earlier collection.
    if (grid) {
        const int column = selected_column(*grid);
        if (column < 0) {
            startup::show_msg_box(choose_column_notice);
            return;
        }
        const auto& columns = grid->grid_columns();
        // The index is checked first, so the field is never read past the end. Only a partner name
        // column, in whatever letter case, can be collected from.
        if (column >= static_cast<int>(columns.size()) ||
            columns[static_cast<std::size_t>(column)].field.toUpper() != QLatin1String("PERSON_NAME"))
            return;
        try {
            collect_contacts(conn, *grid, column, startup::login_state().active_company);
        } catch (const db::db_exception&) {
            // No return here: the rows collected before the failure stay in Tmp_mail and still go
            // into the file.
            startup::show_msg_box(grid_tool_failed);
        }
    }
    const QString folder = export_folder();
    QDir().mkpath(folder);
    const QString name = contact_file_name(kind, startup::login_state().user_computer_name);
    // write_contact_file would also answer false without the table, but that would show the
    // failure notice; this test ends the export silently.
    if (!conn.sql().temp_table_exists(conn, contact_table))
        return;
    if (!write_contact_file(conn, kind, QDir(folder).filePath(name))) {
        startup::show_notice(failed_k);
        return;
    }
    // For SMS the sending form opens in place of the notice; where it is not registered, the
    // export ends without a word.
    if (kind == contact_kind::sms) {
        if (startup::is_registered(QStringLiteral("sms_form")))
            startup::show_form(QStringLiteral("sms_form"));
        return;
    }
    startup::show_notice(tools::file_word + QDir(folder).filePath(name) + tools::file_made);
}

// Compared with exact letter case. A new choice needs an entry here as well as a branch in
// export_active_window, or it is dropped after the questions. "Load Report" is absent because it
// is handled before this test.
bool known_choice(const QString& text) {
    static const QStringList all = {"Excel", "HTML", "Text", "TIFF", "XML", "PDF", "Save Report",
                                    "Send To Auto", "Winfax", "SMS", "Outlook"};
    return all.contains(text);
}

}  // namespace

QString& report_caption() {
    static QString caption;
    return caption;
}

// The folder is made on the first call and keeps its path until the program ends, when
// QTemporaryDir deletes it. Callers must test for the empty string before building a QDir from it.
QString report_handover_folder() {
    // Private to the running program (made 0700 with a name of its own):
    // two users of one installation never see, nor send, each other's pages.
    static QTemporaryDir folder(QDir::temp().filePath(QStringLiteral("tolid-report-XXXXXX")));
    return folder.isValid() ? folder.path() : QString();
}

QStringList report_handover_files() {
    const QString folder = report_handover_folder();
    if (folder.isEmpty())
        return {};
    // Hidden files are listed too, since empty_report_handover_folder removes just what is
    // returned here. Subfolders are left out.
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    // Page 10 after page 9: the names are compared with their numbers as numbers.
    QCollator order;
    order.setNumericMode(true);
    std::sort(names.begin(), names.end(), [&](const QString& a, const QString& b) { return order.compare(a, b) < 0; });
    QStringList paths;
    for (const QString& name : names)
        paths << QDir(folder).filePath(name);
    return paths;
}

void empty_report_handover_folder() {
    // Files that cannot be removed are left; the folder goes with the program.
    for (const QString& path : report_handover_files())
        QFile::remove(path);
}

void set_name_number_source(int (*source)()) {
    // Initialised on the first call, before the line below changes name_number, so it keeps the
    // built-in source for good; passing nullptr later brings the random numbers back.
    static int (*const drawn)() = name_number;
    name_number = source ? source : drawn;
}

void declare_export_tables(schema::catalogue& tables) { declare_contact_columns(tables); }

void export_active_window(const QString& text) {
    // Stands before the window test because opening the list of saved reports needs no active
    // child.
    if (text == QLatin1String("Load Report")) {
        startup::show_form(QStringLiteral("load_report"));
        return;
    }
    QWidget* child = main_window::active_child();
    if (!child)
        return;
    // A grid's export says before its questions which grid it lacks, rather
    // than asking and then writing nothing.
    if (text == QLatin1String("Excel") && !is_preview_name(child->objectName()) && !form_grid(*child)) {
        startup::show_notice(shown_grids(*child).empty() ? no_grid : pick_a_grid);
        return;
    }
    if (export_folder().isEmpty()) {
        startup::show_notice(no_export_folder);
        return;
    }
    if (!startup::ask_yesno(ask_go_on))
        return;
    QString chosen;
    if (text != QLatin1String("Send To Auto") && text != QLatin1String("Save Report")) {
        const QString answer = startup::browse_folder(child->window(), startup::last_folder(), choose_place).trimmed();
        if (answer.isEmpty()) {
            startup::show_msg_box(no_place);
            return;
        }
        startup::fix_path_letters(answer);
        // The next folder dialog starts from here, whatever becomes of this export.
        startup::last_folder() = answer;
        chosen = answer;
    }
    if (!known_choice(text))
        return;
    report::preview_window* preview = preview_of(*child);
    // Null for a preview or where the user has to pick a grid, so the branches below test it or
    // hand it to a helper that does.
    ui::item_grid* grid = form_grid(*child);
    // An export writes the whole list.
    if (grid)
        grid->wait_for_rows();
    // Filled by contact_kind_of and read only when that returned true.
    contact_kind kind;
    if (text == QLatin1String("Text") || text == QLatin1String("PDF") || text == QLatin1String("HTML")) {
        if (preview)
            export_pages(*preview, text, chosen);
    } else if (text == QLatin1String("TIFF")) {
        if (preview)
            export_tiff(*preview, chosen);
    } else if (text == QLatin1String("Save Report")) {
        if (preview)
            save_shown_report(*preview);
    } else if (text == QLatin1String("Send To Auto")) {
        send_to_cartable(*child);
    } else if (text == QLatin1String("Excel")) {
        if (grid)
            export_workbook(*child, *grid, chosen);
    } else if (text == QLatin1String("XML")) {
        // A null grid is passed on as well: export_rowset reports an existing file before it looks
        // at the grid.
        if (!is_preview_name(child->objectName()))
            export_rowset(*child, grid, chosen);
    } else if (contact_kind_of(text, kind)) {
        if (!is_preview_name(child->objectName()))
            export_contacts(grid, kind);
    }
    // Helpers that give up early return to the dispatch above, so this runs after them too; the
    // gates return before it.
    ui::end_busy();
}

}  // namespace main_window::print
