/*
 * Shows one help text at a time, lets an authoring workstation change it, and prints a chosen set.
 * The browser opens its own help connection when constructed and keeps it; the chooser borrows the
 * browser and that connection, so it must not outlive the browser. Printing goes from the browser
 * to the chooser, which hands the report's name to the print dispatch, while show_help_report
 * turns a list of texts into pages and a preview. The hidden name box carries the key of the shown
 * text, which both the save and the print choice read.
 */
#include "main_window/print/help_window.h"

#include "main_window/background.h"
#include "main_window/print/print_dispatch.h"
#include "main_window/print/texts.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/report/layout_file.h"
#include "platform/report/preview_window.h"
#include "platform/report/print_progress.h"
#include "platform/report/render.h"
#include "platform/report/row_table.h"
#include "startup/error_report.h"
#include "startup/forms/dialogs.h"
#include "startup/installation.h"
#include "startup/login_state.h"
#include "tools/report_setup.h"
#include "tools/texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextStream>
#include <QVBoxLayout>

namespace main_window::print {

namespace {
// Serves as the layout file's base name and as the name given to the print dispatch. The built-in
// layout text spells it out again, so the two have to change together.
const QString report_name = QStringLiteral("help_system_rep");
}

bool is_authoring_workstation() {
    // An empty folder is ruled out first because QDir takes an empty path as the current
    // directory, where a file of that name would wrongly turn authoring on.
    const QString folder = startup::installation_folder();
    return !folder.isEmpty() && QFile::exists(QDir(folder).filePath(QStringLiteral("help_system.txt")));
}

help_system::help_system(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("help_system"));
    setWindowTitle(help_caption_text);
    setLayoutDirection(Qt::RightToLeft);
    caption1 = new QLineEdit(this);
    caption1->setObjectName(QStringLiteral("caption1"));
    caption1->setReadOnly(true);
    attach = new QPlainTextEdit(this);
    attach->setObjectName(QStringLiteral("attach"));
    attach->setReadOnly(true);
    help_list = new QComboBox(this);
    help_list->setObjectName(QStringLiteral("help_list"));
    help_list->setToolTip(help_list_header);
    printer = new QPushButton(this);
    printer->setObjectName(QStringLiteral("printer"));
    printer->setToolTip(printer_tooltip);
    printer->setText(printer_tooltip);
    name1 = new QLineEdit(this);
    name1->setObjectName(QStringLiteral("name1"));
    name1->hide();
    radif = new QLineEdit(this);
    radif->setObjectName(QStringLiteral("radif"));
    radif->hide();
    Command1 = new QPushButton(QStringLiteral("save"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->hide();
    Command2 = new QPushButton(this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->hide();

    auto* grid = new QGridLayout(this);
    grid->addWidget(help_list, 0, 0, 1, 3);
    grid->addWidget(printer, 0, 3);
    grid->addWidget(caption1, 1, 0, 1, 4);
    grid->addWidget(attach, 2, 0, 1, 4);
    grid->addWidget(radif, 3, 0);
    grid->addWidget(Command1, 3, 1);
    grid->addWidget(Command2, 3, 2);
    resize(700, 500);

    // Authoring unlocks the text and shows the save controls. The caption box stays read-only: its
    // content comes from show_text or from Command2.
    authoring_ = is_authoring_workstation();
    if (authoring_) {
        Command1->show();
        Command2->show();
        radif->show();
        attach->setReadOnly(false);
    }

    // A help database missing (or empty) is made with the texts the program
    // ships, on any workstation: the help button then shows them at once.
    try {
        // Without a shared connection there are no server settings to use, so help_ stays null and
        // the same notice appears as after a failure.
        if (db::has_shared()) {
            help_ = open_help_connection(db::shared().settings(), help_database_name(), true);
            install_shipped_help(*help_);
        }
    } catch (const db::db_exception&) {
        help_.reset();  // told below: the help is not installed
    }
    if (!help_) {
        startup::show_notice(help_not_installed);
        printer->setEnabled(false);
        help_list->setEnabled(false);
    } else {
        // The list is filled first so that show_text can find and select the shown text's entry.
        refill_list();
        show_text(startup::help_form_name(), startup::help_caption());
    }

    // QComboBox emits activated only when the user picks an entry, so the setCurrentIndex in
    // show_text does not come back here and load the text a second time.
    connect(help_list, &QComboBox::activated, this, [this](int index) {
        show_text(help_list->itemData(index).toString(), QString());
    });
    connect(printer, &QPushButton::clicked, this, [this] { print(); });
    connect(Command1, &QPushButton::clicked, this, [this] { save(); });
    // This only fills the box with the calling form's caption; nothing is stored until save runs.
    connect(Command2, &QPushButton::clicked, this, [this] { caption1->setText(startup::help_caption()); });
}

help_system::~help_system() = default;

void help_system::refill_list() {
    help_list->clear();
    if (!help_)
        return;
    // The name is qualified because the combo box member help_list hides the free function inside
    // this class. Each entry shows the caption and carries the name as its data, which is the key
    // for the lookup.
    for (const help_text& t : main_window::print::help_list(*help_))
        help_list->addItem(t.caption, t.name);
}

void help_system::show_text(const QString& name, const QString& fallback_caption) {
    std::optional<help_text> found;
    if (help_) {
        try {
            // A failed lookup is reported and then treated like a text that does not exist, so the
            // boxes never keep the previous form's text under the new request.
            found = find_help(*help_, name);
        } catch (const db::db_exception& e) {
            startup::report_error(e);
        }
    }
    if (found) {
        name1->setText(found->name);
        caption1->setText(found->caption);
        attach->setPlainText(found->attach);
        radif->setText(QString::number(found->radif));
        // The result is -1 when the list lacks the name; the combo box then keeps its current
        // entry.
        const int i = help_list->findData(found->name);
        if (i >= 0)
            help_list->setCurrentIndex(i);
    } else {
        // The requested name is kept even without a text, so that an author can write one and save
        // it under this form's name.
        name1->setText(name.trimmed());
        caption1->setText(fallback_caption);
        attach->clear();
        radif->setText(QStringLiteral("0"));
    }
}

bool help_system::save() {
    if (!authoring_ || !help_)
        return false;
    // The 20 is only a filler, since save_help computes the section from the name and caption. An
    // order number that does not parse becomes 0.
    help_text t{name1->text(), caption1->text(), attach->toPlainText(), 20, radif->text().trimmed().toInt()};
    try {
        if (const help_refusal refused = save_help(*help_, t); !refused.notice.isEmpty()) {
            startup::show_notice(refused.notice);
            // Same order as the field numbers of help_refusal: 0 the name, 1 the caption, 2 the
            // text.
            QWidget* const boxes[] = {name1, caption1, attach};
            boxes[refused.field]->setFocus();
            return false;
        }
    } catch (const db::db_exception& e) {
        startup::report_error(e);
        return false;
    }
    // The saved text may be new or carry another caption, so the list is read again.
    refill_list();
    startup::show_notice(help_saved);
    return true;
}

void help_system::print() {
    if (!help_)
        return;
    // A local object is enough because exec returns only after the chooser is closed; the browser
    // it refers to is alive all that time.
    help_system_detail chooser(*this, this);
    chooser.exec();
}

help_system_detail::help_system_detail(help_system& browser, QWidget* parent) : QDialog(parent), browser_(browser) {
    setObjectName(QStringLiteral("help_system_detail"));
    setWindowTitle(help_chooser_caption);
    setLayoutDirection(Qt::RightToLeft);
    auto* column = new QVBoxLayout(this);
    // One check box per table entry, in table order. selection pairs box i with entry i, so a box
    // added elsewhere or in another order would select the wrong section.
    for (const help_section_box& b : help_section_boxes) {
        auto* box = new QCheckBox(b.caption, this);
        box->setObjectName(b.name);
        boxes.push_back(box);
        column->addWidget(box);
    }
    ok = new QPushButton(this);
    ok->setObjectName(QStringLiteral("ok"));
    ansaraf = new QPushButton(this);
    ansaraf->setObjectName(QStringLiteral("ansaraf"));
    column->addWidget(ok);
    column->addWidget(ansaraf);
    connect(ok, &QPushButton::clicked, this, [this] { print_selection(); });
    connect(ansaraf, &QPushButton::clicked, this, &QDialog::reject);
}

QCheckBox* help_system_detail::box(const QString& name) const {
    // Looks the box up by object name, which is the name in help_section_boxes; null when none
    // matches.
    for (QCheckBox* b : boxes)
        if (b->objectName() == name)
            return b;
    return nullptr;
}

std::vector<help_text> help_system_detail::selection() const {
    db::connection* help = browser_.help_connection();
    if (!help)
        return {};
    std::vector<int> sections;
    bool only_shown = false;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (!boxes[i]->isChecked())
            continue;
        // A negative section marks the box for the shown text. When it is ticked, help_for_print
        // ignores the sections: ticking it together with section 14 gives just the shown text.
        if (help_section_boxes[i].section < 0)
            only_shown = true;
        else
            sections.push_back(help_section_boxes[i].section);
    }
    // The key comes from the browser's name box at the moment of the call, so the choice follows
    // the text on display.
    return help_for_print(*help, sections, only_shown, browser_.name1->text());
}

void help_system_detail::print_selection() {
    show_layout(report_name, *this);
}

QString help_report_layout_text() {
    // The captions go into quoted XML attributes, so quotes, ampersands and angle brackets have to
    // be escaped or the layout would not parse.
    auto e = [](const QString& s) { return s.toHtmlEscaped(); };
    QString x;
    QTextStream out(&x);
    // The footer parts join edge to edge and read from right to left: the page label starts at
    // 6200, the page number spans 5600 to 6200, the "of" label 5100 to 5600 and the page count
    // 4500 to 5100. The data-field names must equal the column names that show_help_report gives
    // its rows.
    out << "<report version=\"1\" name=\"help_system_rep\" font-family=\"Noto Sans Arabic\" font-size=\"10\" "
           "width=\"10800\">\n"
        << "  <page-header name=\"page_header\" height=\"900\">\n"
        << "    <label name=\"Label1\" left=\"0\" top=\"0\" width=\"10800\" height=\"400\" align=\"center\" "
           "bold=\"true\" text=\""
        << e(help_report_line1) << "\"/>\n"
        << "    <label name=\"Label2\" left=\"0\" top=\"420\" width=\"10800\" height=\"400\" align=\"center\" text=\""
        << e(help_report_line2) << "\"/>\n"
        << "  </page-header>\n"
        << "  <detail name=\"detail\" height=\"950\">\n"
        << "    <field name=\"caption\" data-field=\"caption\" left=\"0\" top=\"0\" width=\"10800\" height=\"400\" "
           "back-colour=\"#ffc0c0\" bold=\"true\" can-grow=\"true\"/>\n"
        << "    <field name=\"attach\" data-field=\"attach\" left=\"0\" top=\"450\" width=\"10800\" height=\"400\" "
           "valign=\"top\" wrap=\"true\" can-grow=\"true\"/>\n"
        << "  </detail>\n"
        << "  <page-footer name=\"page_footer\" height=\"400\">\n"
        << "    <label name=\"Label3\" left=\"6200\" top=\"0\" width=\"800\" height=\"350\" text=\"" << e(help_page)
        << "\"/>\n"
        << "    <page-number name=\"pagenum\" left=\"5600\" top=\"0\" width=\"600\" height=\"350\" align=\"center\"/>\n"
        << "    <label name=\"Label4\" left=\"5100\" top=\"0\" width=\"500\" height=\"350\" align=\"center\" text=\""
        << e(help_of) << "\"/>\n"
        << "    <page-count name=\"page_count\" left=\"4500\" top=\"0\" width=\"600\" height=\"350\" align=\"center\"/>\n"
        << "  </page-footer>\n"
        << "</report>\n";
    return x;
}

report::preview_window* show_help_report(const std::vector<help_text>& texts) {
    const QString folder = startup::login_state().layout_print_folder;
    // An existing file is left alone, so a layout the user has edited survives later prints.
    if (report::find_layout_file(folder, report_name).isEmpty()) {
        QDir().mkpath(folder);
        report::write_layout_file(report::layout_from_text(help_report_layout_text(), report_name),
                                  QDir(folder).filePath(report_name + QStringLiteral(".rpx")));
    }
    report::layout l;
    // The file may have been edited by hand, so a layout error is told to the user and does not
    // stop the print.
    try {
        l = report::open_layout(folder, report_name);
    } catch (const report::layout_error& e) {
        // The layout is built in here: it prints in place of a faulty file.
        startup::show_notice(tools::faulty_layout_notice + QLatin1Char('\n') + QString::fromStdString(e.what()));
        l = report::layout_from_text(help_report_layout_text(), report_name);
        l.name = report_name;
    }
    report::page_settings page = tools::current_page_settings();
    // The page settings are read again after setup_report, and the top margin it returns is put in
    // last so that the reading does not overwrite it. Without a shared connection the first
    // reading stands.
    if (db::has_shared()) {
        const int top = tools::setup_report(db::shared(), report_name, l);
        page = tools::current_page_settings();
        page.top_margin = top;
    }
    std::vector<QVariantList> rows;
    // The values follow the order of the column names given to row_table below: caption, then
    // text.
    for (const help_text& t : texts)
        rows.push_back({t.caption, t.attach.trimmed()});
    report::print_progress progress;
    auto pages = report::spool_report(
        l, report::row_table({QStringLiteral("caption"), QStringLiteral("attach")}, rows), page, {},
        progress.function());
    // No pages means the user cancelled the layout, so no preview is opened.
    if (!pages)
        return nullptr;
    // The window deletes itself when closed, so the caller must neither delete it nor use the
    // pointer after that. show returns at once; the modality blocks the other windows, not this
    // call.
    auto* preview = new report::preview_window(std::move(*pages));
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->setWindowModality(Qt::ApplicationModal);
    preview->show();
    return preview;
}

}  // namespace main_window::print
