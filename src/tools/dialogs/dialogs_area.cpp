/*
 * Connects the shared dialogs to the rest of the program: it adds the note tables to the schema
 * catalogue, ties form names to the functions that build the dialogs, and ties toolbar names to
 * the tools that open them.
 */
#include "tools/dialogs/dialogs_area.h"

#include "platform/ui/toolbar_commands.h"
#include "startup/forms/show_form.h"
#include "tools/dialogs/chart.h"
#include "tools/dialogs/notes.h"
#include "tools/dialogs/pickers.h"
#include "tools/dialogs/search_boxes.h"
#include "tools/dialogs/sign_pad.h"
#include "tools/dialogs/voice_recorder.h"

namespace tools {

void declare_dialog_tables(schema::catalogue& c) { declare_note_tables(c); }

// Nothing is built here; each entry stores a function that makes the dialog. The names are the
// keys for opening them, so "namodar" must match the one press_chart_tool passes to show_form.
void register_dialog_forms() {
    using startup::form_kind;
    startup::register_form(QStringLiteral("find_string"), form_kind::modal, [] { return new search_box(true); });
    startup::register_form(QStringLiteral("filter_string"), form_kind::modal, [] { return new search_box(false); });
    startup::register_form(QStringLiteral("sign"), form_kind::modal, [] { return new sign; });
    startup::register_form(QStringLiteral("sign_view"), form_kind::modal, [] { return new sign_view; });
    startup::register_form(QStringLiteral("wav"), form_kind::modal, [] { return new wav; });
    startup::register_form(QStringLiteral("find_dir"), form_kind::modal, [] { return new file_picker(picker_kind::folder); });
    startup::register_form(QStringLiteral("find_file"), form_kind::modal, [] { return new file_picker(picker_kind::picture); });
    startup::register_form(QStringLiteral("find_file_xml"), form_kind::modal, [] { return new file_picker(picker_kind::xml); });
    startup::register_form(QStringLiteral("namodar"), form_kind::modal, [] { return new namodar; });
    // The chart tool answers to the toolbar name "timer". All three commands ignore the text they
    // are handed.
    ui::register_toolbar_command(QStringLiteral("timer"), [](const QString&) { press_chart_tool(); });
    ui::register_toolbar_command(QStringLiteral("search"), [](const QString&) { press_search_tool(); });
    ui::register_toolbar_command(QStringLiteral("filter"), [](const QString&) { press_filter_tool(); });
}

}  // namespace tools
