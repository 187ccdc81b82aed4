/*
 * Writes the pages of rendered reports to .RDF files and brings them back in a viewer window. The
 * save dialog leaves the chosen name in report_form_name(), and saved_report_path turns a name
 * into a path. The list window shows the files of the export folder and hands the selected one to
 * open_saved_report, which reads it before it loads the viewer. Document errors end in a message
 * box and a false result.
 */
#include "tools/saved_reports.h"

#include "platform/report/document_file.h"
#include "platform/report/preview_window.h"
#include "platform/ui/activation.h"
#include "platform/ui/escape_close.h"
#include "platform/ui/zoom.h"
#include "startup/forms/dialogs.h"
#include "startup/forms/show_form.h"
#include "startup/login_state.h"
#include "tools/texts.h"

#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace tools {

namespace {

// Limits the name without its extension: 50 characters plus ".RDF" make a file name of at most 54.
constexpr int report_name_length = 50;

// A twip is 1/1440 inch, so at 96 dpi 200 twips are 13.3, rounded to 13 pixels, and 400 twips are
// 27. The horizontal resolution serves for heights too.
int twips_to_pixels(const QWidget* w, int twips) {
    return static_cast<int>(std::lround(twips * w->logicalDpiX() / double(report::twips_per_inch)));
}

// The OK and cancel buttons of the two dialogs, side by side.
QHBoxLayout* ok_cancel_row(QWidget* owner, QPushButton*& ok, QPushButton*& anseraf) {
    // Both buttons are handed back through the reference parameters, into the members of the
    // calling window.
    ok = new QPushButton(ok_caption, owner);
    ok->setObjectName(QStringLiteral("ok"));
    anseraf = new QPushButton(cancel_caption, owner);
    anseraf->setObjectName(QStringLiteral("anseraf"));
    // In a QDialog, Enter presses an auto-default button. Cancel opts out, so Enter goes to OK.
    anseraf->setAutoDefault(false);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(anseraf);
    return row;
}

}  // namespace

QString& report_form_name() {
    static QString name;
    return name;
}

// Joins without checking, so the name should have passed report_name_problem first: a separator in
// it would lead to another folder.
QString saved_report_path(const QString& export_folder, const QString& name) {
    return QDir(export_folder).filePath(name + QStringLiteral(".RDF"));
}

QString report_name_problem(const QString& name) {
    const QString n = name.trimmed();
    // Only the whole name counts here; "..a" passes.
    if (n == u"." || n == u"..")
        return report_name_refused;
    for (QChar c : n)
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control)
            return report_name_refused;
    return {};
}

QStringList saved_report_files(const QString& folder) {
    // QDir takes an empty path as the working directory, whose files would otherwise be listed.
    if (folder.trimmed().isEmpty())
        return {};
    QStringList out;
    // The entries are bare file names with their extension; whoever opens one has to put the
    // folder in front.
    for (const QString& entry : QDir(folder).entryList(QDir::Files, QDir::Name))
        if (entry.endsWith(QStringLiteral(".rdf"), Qt::CaseInsensitive))
            out << entry;
    return out;
}

// Catches document_error only; any other exception reaches the caller.
bool save_report_file(const report::rendered_document& doc, const QString& path) {
    try {
        report::write_document_file(doc, path);
        return true;
    } catch (const report::document_error& e) {
        startup::show_msg_box(report_not_saved + QLatin1Char('\n') + QString::fromStdString(e.what()));
        return false;
    }
}

bool open_saved_report(const QString& path) {
    report::rendered_document doc;
    try {
        // Reading comes before the viewer is loaded, which is why a refused file leaves an open
        // viewer untouched.
        doc = report::read_document_file(path);
    } catch (const report::document_error& e) {
        startup::show_msg_box(saved_report_refused + QLatin1Char('\n') + QString::fromStdString(e.what()));
        return false;
    }
    auto* shown = startup::load_form_as<viewer>(QStringLiteral("viewer"));
    if (!shown)
        return false;
    // The document is moved into the viewer and must not be used here afterwards. It is set before
    // the window is shown.
    shown->show_document(std::move(doc), path);
    startup::show_form(shown);
    return true;
}

// --- save_report -------------------------------------------------------------

save_report::save_report(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("save_report"));
    setLayoutDirection(Qt::RightToLeft);
    startup::dialog_answer() = 0;
    label = new QLabel(save_report_label, this);
    label->setObjectName(QStringLiteral("Label1"));
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    // Set before the text, so a proposed name longer than 50 characters is cut as well.
    Text1->setMaxLength(report_name_length);
    Text1->setText(report_form_name());
    auto* column = new QVBoxLayout(this);
    column->addWidget(label);
    column->addWidget(Text1);
    column->addLayout(ok_cancel_row(this, ok, anseraf));
    resize(480, 130);
    ui::place_form(this, startup::login_state().zoom_percent, -1);
    connect(ok, &QPushButton::clicked, this, [this] { take_name(); });
    connect(anseraf, &QPushButton::clicked, this, &QDialog::reject);
}

// A blank field is accepted and keeps the proposed name in report_form_name(); cancelling leaves
// it unchanged too.
void save_report::take_name() {
    const QString name = Text1->text().trimmed();
    if (!name.isEmpty()) {
        if (const QString problem = report_name_problem(name); !problem.isEmpty()) {
            startup::show_notice(problem);
            Text1->setFocus();
            return;
        }
        report_form_name() = name;
    }
    accept();
}

// --- load_report -------------------------------------------------------------

load_report::load_report(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("load_report"));
    setWindowTitle(load_report_caption);
    setLayoutDirection(Qt::RightToLeft);
    startup::dialog_answer() = 0;
    list_File = new QListWidget(this);
    list_File->setObjectName(QStringLiteral("list_File"));
    // File names read left to right, although the window itself runs right to left.
    list_File->setLayoutDirection(Qt::LeftToRight);
    auto* column = new QVBoxLayout(this);
    column->addWidget(list_File);
    column->addLayout(ok_cancel_row(this, ok, anseraf));
    resize(420, 420);
    ui::place_form(this, startup::login_state().zoom_percent, 0);
    connect(ok, &QPushButton::clicked, this, [this] { open_selected(); });
    connect(list_File, &QListWidget::itemActivated, this, [this] { open_selected(); });
    connect(anseraf, &QPushButton::clicked, this, [this] {
        // Inside an MDI area the parent is the frame around this list, and closing the frame takes
        // the list with it.
        if (auto* sub = parentWidget(); sub && sub->inherits("QMdiSubWindow"))
            sub->close();
        else
            close();
    });
    ui::install_escape_close(this);
    refresh();
    // A report saved while the list stood open shows at its next activation.
    ui::on_activation(this, [this] { refresh(); });
}

void load_report::refresh() {
    // The text is copied first because clear() deletes the items. It finds the selection again by
    // name; if that file is gone, nothing is selected.
    const QString current = list_File->currentItem() ? list_File->currentItem()->text() : QString();
    list_File->clear();
    list_File->addItems(saved_report_files(startup::login_state().export_place_folder));
    const auto again = list_File->findItems(current, Qt::MatchExactly);
    if (!again.isEmpty())
        list_File->setCurrentItem(again.first());
}

void load_report::open_selected() {
    QListWidgetItem* item = list_File->currentItem();
    // A list can have a current item that is not selected, so both are tested.
    if (!item || !item->isSelected() || item->text().trimmed().isEmpty())
        return;
    // The entry already ends in its extension, so saved_report_path, which would append another,
    // is not used.
    open_saved_report(QDir(startup::login_state().export_place_folder).filePath(item->text().trimmed()));
}

// --- viewer --------------------------------------------------------------------

viewer::viewer(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("viewer"));
    setWindowTitle(viewer_caption);
    setLayoutDirection(Qt::RightToLeft);
    // An empty document with the default page's sizes gives the preview a page before the first
    // show_document.
    report::rendered_document empty;
    empty.page_twips = empty.page.page_twips();
    empty.printable_twips = empty.page.printable_twips();
    // Has to exist before fit_viewer or resizeEvent runs, as both use it.
    ARViewer21 = new report::preview_window(std::move(empty), this);
    ARViewer21->setObjectName(QStringLiteral("ARViewer21"));
    resize(900, 650);
    ui::place_form(this, startup::login_state().zoom_percent, 0);
    ui::install_escape_close(this);
    fit_viewer();
    ui::on_activation(this, [this] { fit_viewer(); });
}

void viewer::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    fit_viewer();
}

void viewer::show_document(report::rendered_document doc, const QString& path) {
    ARViewer21->set_document(std::move(doc));
    file = path;
}

// Leaves 200 twips free in width and 400 in height: at 96 dpi a window of 900 by 650 pixels gives
// a preview of 887 by 623. The lower bound of 1 keeps the size positive in a tiny window.
void viewer::fit_viewer() {
    ARViewer21->setGeometry(0, 0, std::max(1, width() - twips_to_pixels(this, 200)),
                            std::max(1, height() - twips_to_pixels(this, 400)));
}

}  // namespace tools
