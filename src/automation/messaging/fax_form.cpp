/*
 * Builds the fax window on top of sender_window, keeps its settings, and turns the recipient grid
 * into one fax job. The constructor fills the settings and reports pages, loads the stored setup
 * of the active company, and then appends the recipients waiting in the hand-over. Sending works
 * from the boxes as they stand, so edits not yet stored take part; the boxes are written back when
 * the window closes. Each send also writes rows to the log table that the reports tab lists.
 */
#include "automation/messaging/fax_form.h"

#include "automation/messaging/sender_tables.h"
#include "platform/db/connection.h"
#include "platform/db/transaction.h"
#include "platform/messaging/fax_spool.h"
#include "platform/messaging/messaging_settings.h"
#include "platform/text/persian_date.h"
#include "platform/ui/busy.h"
#include "platform/ui/grid/item_grid.h"
#include "startup/installation.h"
#include "startup/login_state.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace automation {

namespace {

// The table send() writes to and the reports tab reads and clears. Both must use this one name, or
// sent faxes would not appear in the report.
const QString fax_log = QStringLiteral("fax_carbar_control");

}  // namespace

fax_form::fax_form(db::connection* conn, browse::prompts ask, QWidget* parent)
    : sender_window(conn, messaging::list_kind::fax, QStringLiteral("fax_form"), fax_form_caption, std::move(ask), parent) {
    auto* v = new QVBoxLayout(settings_page);
    auto* f = new QFormLayout;
    mdisplay_name = sender_box("mdisplay_name", 64, settings_page);
    mmail_address = sender_box("mmail_address", 64, settings_page);
    // Holds the code for an outside line on the telephone exchange, whatever its name suggests. It
    // is stored under mail_port, and send() passes it to dialled_number() with each recipient's
    // number.
    mssl = sender_box("mssl", 64, settings_page);
    mfile_attach1 = sender_box("mfile_attach1", 1000, settings_page);
    mfind1 = sender_button("mfind1", QStringLiteral("..."), QStringLiteral("انتخاب فايل"), settings_page);
    mview = sender_button("mview", QStringLiteral("نمايش"), QStringLiteral("نمايش تصوير"), settings_page);
    f->addRow(QStringLiteral("نام فرستنده"), mdisplay_name);
    f->addRow(QStringLiteral("نام فکس سرور"), mmail_address);
    f->addRow(QStringLiteral("کد داخلي خط آزاد در سانترال"), mssl);
    auto* file_row = new QHBoxLayout;
    file_row->addWidget(mfile_attach1);
    file_row->addWidget(mfind1);
    file_row->addWidget(mview);
    f->addRow(QStringLiteral("فايل ارسالي"), file_row);
    v->addLayout(f);
    auto* scroll = new QScrollArea(settings_page);
    ImgEdit1 = new QLabel(scroll);
    ImgEdit1->setObjectName(QStringLiteral("ImgEdit1"));
    scroll->setWidget(ImgEdit1);
    scroll->setWidgetResizable(true);
    v->addWidget(scroll, 1);

    // The tab takes a reference, so a null conn is resolved to the shared connection here.
    // objectName() was set by the base constructor and names the grid's layout file.
    log = send_log_tab::fill(reports_page, conn ? *conn : db::shared(), fax_log,
                             {{QStringLiteral("amal"), QStringLiteral("فايل ارسالي")}}, objectName(), ask_);

    connect(m_calc, &QPushButton::clicked, this, [this] { send(); });
    connect(mview, &QPushButton::clicked, this, [this] { view_file(); });
    connect(mfind1, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("لطفا فايل مورد نظرتان را انتخاب نماييد"),
                                                          QString(), QStringLiteral("all files(*.*)"));
        // A cancelled dialog returns an empty path; the box then keeps the file it had.
        if (!path.isEmpty())
            mfile_attach1->setText(QDir::toNativeSeparators(path));
    });
    place();

    // Inside the constructor the parameter conn hides the member function, hence this->conn(). A
    // column absent from the map gives an empty string, so its box is just blank.
    browse::run_reported(ask_, [this] {
        const QVariantMap s = read_setup(this->conn(), QStringLiteral("fax_setup"), startup::login_state().active_company);
        mdisplay_name->setText(s.value(QStringLiteral("display_name")).toString().trimmed());
        mmail_address->setText(s.value(QStringLiteral("mail_address")).toString().trimmed());
        mssl->setText(s.value(QStringLiteral("mail_port")).toString().trimmed());
        mfile_attach1->setText(s.value(QStringLiteral("file_attach1")).toString().trimmed());
    });
    fill_from_handover();
}

// Stores the boxes on each close without asking. It runs before the base handler because the
// window is deleted after closing, and a refusal by write_setup is shown without keeping the
// window open.
void fax_form::closeEvent(QCloseEvent* event) {
    save_settings();
    QWidget::closeEvent(event);
}

// The keys must stay the same as those the constructor reads, or a stored value would not return
// to its box at the next opening.
void fax_form::save_settings() {
    const QVariantMap values{{QStringLiteral("display_name"), mdisplay_name->text().trimmed()},
                             {QStringLiteral("mail_address"), mmail_address->text().trimmed()},
                             {QStringLiteral("mail_port"), mssl->text().trimmed()},
                             {QStringLiteral("file_attach1"), mfile_attach1->text().trimmed()}};
    browse::run_reported(ask_, [&] {
        const QString refusal =
            write_setup(conn(), QStringLiteral("fax_setup"), startup::login_state().active_company, values);
        // write_setup gives its refusal as text to show; an empty string means there was none.
        if (!refusal.isEmpty())
            ask_.notice(refusal);
    });
}

// Shows the first image of the chosen file, so of a TIFF with several pages only page one appears.
// A file that cannot be read gives a null image, and the picture shown before stays in place.
void fax_form::view_file() {
    QImageReader reader(mfile_attach1->text().trimmed());
    const QImage image = reader.read();
    if (image.isNull()) {
        ask_.short_notice(fax_view_failed_notice);
        return;
    }
    ImgEdit1->setPixmap(QPixmap::fromImage(image));
}

// Sends one job that carries all the recipients, but logs one row for each of them. The rows are
// read once, so the job and the log describe the same list even though a question is asked in
// between.
void fax_form::send() {
    // A cell still being edited has to reach the grid first, because recipients() reads the grid's
    // rows.
    SSDBGrid1->finish_editing();
    const std::vector<messaging::recipient> rows = recipients();
    if (rows.empty()) {
        ask_.notice(fax_empty_list_notice);
        return;
    }
    if (!ask_.ask(sure_question))
        return;
    ui::busy_spell busy;
    const QString document = mfile_attach1->text().trimmed();
    messaging::fax_job job;
    job.document = document;
    job.sender = mdisplay_name->text().trimmed();
    job.server = mmail_address->text().trimmed();
    // The outside-line code goes into the job only; the log text below keeps the number as
    // entered.
    for (const messaging::recipient& r : rows)
        job.recipients.push_back({messaging::dialled_number(mssl->text(), r.address), r.name.trimmed()});
    const messaging::settings_file settings(startup::installation_folder());
    // The log rows and the hand-over stand or fall together: a job the fax
    // service did not take leaves no row.
    try {
        db::transaction t(conn());
        // Taken once, so all rows of this send carry the same server time.
        const QString stamp = calendar::server_date_time(conn());
        for (const messaging::recipient& r : rows) {
            const QString attach =
                QStringLiteral(" ارسال بشماره : ") + r.address.trimmed() + QStringLiteral(" به شرکت : ") + r.name.trimmed();
            // The file box accepts 1000 characters, so a path of 250 can be typed but is refused
            // here, before the fax service gets anything. The throw skips the commit, which also
            // drops the rows written for earlier recipients.
            if (attach.size() > 500 || document.size() > 200)
                throw messaging::fax_failure("the log cannot hold the row");
            write_send_log(conn(), fax_log, stamp, document, attach);
        }
        if (settings.fax_command().isEmpty())
            messaging::spool_fax_job(settings.fax_spool_folder(), job);
        else
            messaging::run_fax_command(settings.fax_command(), job);
        t.commit();
    } catch (const std::exception&) {
        // Every standard exception ends in this one notice, including a path too long for the log;
        // the exception's own text is not shown.
        ask_.short_notice(fax_failed_notice);
        return;
    }
    if (SSDBGrid1->data_row_count() > 0)
        SSDBGrid1->setCurrentCell(0, 0);
    ask_.short_notice(fax_done_notice);
}

}  // namespace automation
