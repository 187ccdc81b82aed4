#include "main_window/print/export_box.h"

#include "main_window/commands.h"
#include "main_window/print/print_dispatch.h"
#include "platform/report/preview_window.h"
#include "startup/forms/dialogs.h"
#include "startup/forms/show_form.h"
#include "startup/login_state.h"
#include "tools/saved_reports.h"
#include "tools/texts.h"

#include <QDir>

namespace main_window::print {

namespace {

const QString no_export_folder =
    QStringLiteral(" محلي براي انتقال فايلها در نظر گرفته نشده است لطفا به فرم تعريف كاربر مراجعه نماييد ");
const QString ask_go_on = QStringLiteral(" آيا شما مطمئن هستيد ..... ادامه ");

void save_shown_report(QWidget& child) {
    auto* preview = dynamic_cast<report::preview_window*>(&child);
    if (!preview || !is_preview_name(child.objectName()))
        return;
    tools::report_form_name() = child.objectName();
    startup::show_form(QStringLiteral("save_report"));
    // Saved whichever button closed the dialog, under the name it left.
    const QString folder = startup::login_state().export_place_folder.trimmed();
    QDir().mkpath(folder);
    const QString path = tools::saved_report_path(folder, tools::report_form_name());
    if (tools::save_report_file(preview->document(), path))
        startup::show_notice(tools::file_word + path + QStringLiteral(" ") + tools::file_made);
}

}  // namespace

void export_active_window(const QString& text) {
    if (text == QLatin1String("Load Report")) {
        startup::show_form(QStringLiteral("load_report"));
        return;
    }
    if (text != QLatin1String("Save Report"))
        return;
    QWidget* child = main_window::active_child();
    if (!child)
        return;
    if (startup::login_state().export_place_folder.trimmed().isEmpty()) {
        startup::show_notice(no_export_folder);
        return;
    }
    if (!startup::ask_yesno(ask_go_on))
        return;
    save_shown_report(*child);
}

}  // namespace main_window::print
