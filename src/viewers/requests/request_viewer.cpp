/*
 * Builds and fills the one screen that serves both goods and purchase requests, the difference
 * lying in the row from viewer_row_of and in kind_. The constructor makes the widgets and then
 * loads: the request is read into request_, swap puts it on the screen, and the referral history
 * follows for the number then shown. When a reply is given, also_in_reply pairs grid rows with
 * request_.lines by position and hands back a function that stores them through record_reply. The
 * grid must therefore keep its rows in the order of request_.lines.
 */
#include "viewers/requests/request_viewer.h"

#include "automation/referral_answer/referral_answer.h"
#include "automation/referral_answer/referral_answer_texts.h"
#include "platform/db/connection.h"
#include "platform/text/persian_date.h"
#include "platform/ui/date_box.h"
#include "platform/ui/grid/item_grid.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/shown_box.h"
#include "startup/forms/main_form.h"
#include "viewers/kit/document_view_parts.h"
#include "viewers/kit/page_tab.h"
#include "viewers/requests/request_viewer_texts.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace viewers::requests {

using startup::records_to_show;

// Everything that depends on the kind of request is settled here from one flag, so a new
// difference between the two viewers belongs in this row or in request_kind.
viewer_row viewer_row_of(request_document which) {
    const bool goods = which == request_document::goods;
    viewer_row r;
    r.form = goods ? QStringLiteral("stock_request_view") : QStringLiteral("kharid_request_view");
    r.caption = goods ? texts::goods_caption : texts::purchase_caption;
    // The address of the member is kept, not the number it holds at this moment.
    r.entry = goods ? &records_to_show::stock_request_to_show : &records_to_show::kharid_request_to_show;
    // The same number selects the referral history in load and goes into the referral that
    // also_in_reply builds its log text from, so the two stay in step.
    r.referral_kind = goods ? 20 : 23;
    r.kind_text = goods ? texts::goods_kind : texts::purchase_kind;
    r.log_head = goods ? texts::goods_log : texts::purchase_log;
    r.notice_head = goods ? texts::goods_notice : texts::purchase_notice;
    r.picture_kind = goods ? 10 : 15;
    r.page_caption = texts::page_page;
    // The request viewers log no viewing and offer the reply whatever list
    // opened them (the cartable opens them from its pending lists only).
    r.logs_viewing = false;
    r.always_answers = true;
    r.log_tail = referral_answer::texts::answered_tail;
    return r;
}

namespace {

// The line grid: the approved quantity is the one column that takes typing.
std::vector<ui::grid_column> line_columns() {
    // The order of the columns is the order of the cells read_request fills. The approved quantity
    // has to stay fourth, because also_in_reply reads it at approved_cell, which is 3 counted from
    // zero.
    std::vector<ui::grid_column> c;
    // Adds a column that can be read but not typed into; the width is the last argument.
    auto locked = [&c](const char* field, const QString& caption, int width) {
        ui::grid_column g{QString::fromLatin1(field), caption, width};
        g.read_only = true;
        c.push_back(g);
    };
    locked("part", texts::part_column, 1500);
    locked("part_name", texts::part_name_column, 3000);
    locked("quantity", texts::quantity_column, 1300);
    ui::grid_column approved{QStringLiteral("quantity_ok"), texts::approved_column, 1300};
    // Limits the typed text to nine characters; approved_quantity turns that text into a number
    // only when the reply is recorded.
    approved.max_length = 9;
    approved.digits_only = true;
    c.push_back(approved);
    locked("center", texts::center_column, 1000);
    locked("projeh", texts::projeh_column, 1000);
    locked("gharar", texts::gharar_column, 1300);
    locked("description", texts::description_column, 2500);
    return c;
}

}  // namespace

request_viewer::request_viewer(request_document which, db::connection* conn, browse::prompts ask, QWidget* parent)
    : viewer_frame(conn, viewer_row_of(which), std::move(ask), parent),
      kind_(which == request_document::goods ? goods_kind() : purchase_kind()) {
    // The widgets must exist before load, which writes into them at once.
    build();
    load();
}

// Reads the number back from the box, so it is meaningful only after swap has run. A text that is
// not a number gives 0, as does the 0 that empty_file writes for a missing request.
qint64 request_viewer::shown_number() const { return mserial->text().trimmed().toLongLong(); }

void request_viewer::build() {
    // Both pointers are null until entry_tabs fills them in; everything below is placed on that
    // page.
    QWidget* page = nullptr;
    QVBoxLayout* page_layout = nullptr;
    SSTab1 = entry_tabs(this, texts::entry_page, page, page_layout);
    auto caption = [](QWidget* parent, const QString& text) { return new QLabel(text, parent); };

    // The number, the date and the void mark on the right; the requester on the left.
    auto* head = new QGridLayout;
    page_layout->addLayout(head);
    mserial = ui::locked_box(page, "mserial");
    mserial->setAlignment(Qt::AlignCenter);
    MDATE = ui::locked_date(page, "MDATE", true);
    mbatel = ui::passing_mark(page, "mbatel", texts::void_box);
    mname_person = ui::locked_box(page, "mname_person");
    Mvahead = ui::locked_box(page, "Mvahead");
    head->addWidget(caption(page, texts::number_label), 0, 0);
    head->addWidget(mserial, 0, 1);
    head->addWidget(caption(page, texts::date_label), 1, 0);
    head->addWidget(MDATE, 1, 1);
    head->addWidget(mbatel, 2, 1);
    head->addWidget(caption(page, texts::person_label), 0, 2);
    head->addWidget(mname_person, 0, 3);
    head->addWidget(caption(page, texts::unit_label), 1, 2);
    head->addWidget(Mvahead, 1, 3);
    head->setColumnStretch(3, 1);

    SSDBGRID1 = ui::document_grid(page, "SSDBGRID1");
    SSDBGRID1->set_columns(line_columns());
    // Deleting a row would move the later ones up, and also_in_reply would then store their
    // quantities under the wrong radif.
    SSDBGRID1->set_allow_delete(false);
    // The stretch of 1 gives the grid the page's spare height.
    page_layout->addWidget(SSDBGRID1, 1);
    ui::show_at_least_rows(*SSDBGRID1, 4);

    auto* sums = new QHBoxLayout;
    sum_quantity = new QLabel(QStringLiteral("0"), page);
    sum_quantity->setObjectName(QStringLiteral("sum_quantity"));
    sum_quantity_ok = new QLabel(QStringLiteral("0"), page);
    sum_quantity_ok->setObjectName(QStringLiteral("sum_quantity_ok"));
    sums->addStretch(1);
    sums->addWidget(sum_quantity);
    sums->addSpacing(ui::twips_to_pixels(1300));
    sums->addWidget(sum_quantity_ok);
    sums->addStretch(2);
    page_layout->addLayout(sums);

    // The approval frame on the right beside the lower tabs.
    auto* bottom = new QHBoxLayout;
    page_layout->addLayout(bottom);
    Frame1 = new QGroupBox(page);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* frame = new QGridLayout(Frame1);
    mtayid = ui::passing_mark(Frame1, "mtayid", texts::approved_box);
    mtayid_date = ui::locked_date(Frame1, "mtayid_date", true);
    mname_person_ok = ui::locked_box(Frame1, "mname_person_ok");
    ui::install_focus_pass(mname_person_ok);
    frame->addWidget(mtayid, 0, 1);
    frame->addWidget(caption(Frame1, texts::approval_date_label), 1, 0);
    frame->addWidget(mtayid_date, 1, 1);
    frame->addWidget(caption(Frame1, texts::approver_label), 2, 0);
    frame->addWidget(mname_person_ok, 2, 1);
    frame->setRowStretch(3, 1);
    bottom->addWidget(Frame1);

    SSTab2 = lower_tabs(page);
    SSTab2->setObjectName(QStringLiteral("SSTab2"));
    bottom->addWidget(SSTab2, 1);
    auto* requester = new QWidget(SSTab2);
    SSTab2->addTab(requester, texts::requester_page);
    auto* requester_layout = new QHBoxLayout(requester);
    auto* panel = new QFrame(requester);
    panel->setObjectName(QStringLiteral("Picture1"));
    Picture1 = panel;
    auto* panel_layout = new QHBoxLayout(panel);
    mattach = new QPlainTextEdit(panel);
    mattach->setObjectName(QStringLiteral("mattach"));
    mattach->setReadOnly(true);
    image_nameh = new QLabel(panel);
    image_nameh->setObjectName(QStringLiteral("image_nameh"));
    image_nameh->setPixmap(startup::data_form().tasvir.picture(59).pixmap(32, 32));
    panel_layout->addWidget(mattach, 1);
    panel_layout->addWidget(image_nameh);
    requester_layout->addWidget(panel);
    history.build(SSTab2, false);
    reply.build(SSTab2, *this);
    // On an approval the reply is also stored in the request's head as attach_ok; typing stops at
    // 250 characters.
    reply.mpasokh->setMaxLength(250);

    add_page_tab(SSTab1);
    pages->set_opens_lowest_page(true);
    resize(900, 600);
}

void request_viewer::load() {
    const startup::login_state_values& login = startup::login_state();
    ui::use_grid_layout_file(*SSDBGRID1, row().form, 1);
    place_for_zoom();
    sum_quantity->setText(QStringLiteral("0"));
    SSTab1->setCurrentIndex(0);
    SSTab2->setCurrentIndex(0);
    const qint64 number = entry_number();
    // If the read throws, the assignment is not reached and request_ keeps what it held. On the
    // first load that is a default screen with found false, which swap shows as an empty request.
    browse::run_reported(ask(), [&] { request_ = read_request(conn(), kind_, number, login.active_company); });
    swap(0);
    // Taken after swap and from the screen, not from the number asked for: if request 57 does not
    // exist, the history is read for 0 and finish_load gets 0 too.
    const qint64 shown = shown_number();
    // Reported apart from the reading of the request, so an error in the history leaves the
    // request already on the screen.
    browse::run_reported(ask(), [&] {
        history.show_referrals(referral_history(conn(), row().referral_kind, shown, login.active_company));
    });
    finish_load(shown);
}

void request_viewer::swap(int) {
    // Cleared before the test, so a missing request leaves no lines of an earlier one behind.
    SSDBGRID1->clear_rows();
    if (!request_.found) {
        empty_file();
    } else {
        const request_header& h = request_.head;
        mserial->setText(h.serial);
        MDATE->set_date_text(h.date);
        mattach->setPlainText(h.attach);
        mname_person->setText(h.name_person);
        mname_person_ok->setText(h.name_person_ok);
        mtayid_date->set_date_text(h.tayid_date);
        mtayid->setChecked(h.tayid);
        mbatel->setChecked(h.batel);
        Mvahead->setText(h.vahead);
        std::vector<QStringList> rows;
        rows.reserve(request_.lines.size());
        // Row i of the grid is line i of request_; the radif stays behind in request_ because the
        // grid has no column for it.
        for (const request_line& l : request_.lines)
            rows.push_back(l.cells);
        SSDBGRID1->set_rows(rows);
    }
    // Set for a missing request as well, whose totals are the default 0.0.
    sum_quantity->setText(request_.total);
    sum_quantity_ok->setText(request_.total_ok);
}

void request_viewer::empty_file() {
    MDATE->set_date_text(calendar::empty_date);
    // This zero is what shown_number returns afterwards; disabling the box does not stop its text
    // from being read.
    mserial->setText(QStringLiteral("0"));
    mattach->clear();
    for (QWidget* w : std::initializer_list<QWidget*>{MDATE, mserial, mtayid, mtayid_date, mattach})
        w->setEnabled(false);
    SSDBGRID1->setEnabled(true);
}

void request_viewer::on_activated() {
    // The cast gives null if Picture1 is not a QFrame, and the border is then left alone.
    if (auto* panel = qobject_cast<QFrame*>(Picture1))
        panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // A light blue grid with black text and rows of 250 twips, whatever the zoom.
    ui::item_grid* grid = history.SSDBGrid_auto;
    // Changes a copy of the grid's own palette, so the colours not named here stay as they were.
    QPalette colours = grid->palette();
    colours.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xFF));
    colours.setColor(QPalette::Text, Qt::black);
    grid->setPalette(colours);
    grid->verticalHeader()->setDefaultSectionSize(ui::twips_to_pixels(250));
}

viewer_frame::reply_statements request_viewer::also_in_reply(const referral_answer::answer& a) {
    // Ends an edit still open in a cell, so that a quantity just typed is in the grid before the
    // rows are read.
    SSDBGRID1->finish_editing();
    std::vector<approved_line> lines;
    // Takes the smaller count, since a grid row beyond the lines read has no radif to be stored
    // under: five rows against four lines give four.
    const int shown_lines = std::min<int>(SSDBGRID1->data_row_count(), static_cast<int>(request_.lines.size()));
    lines.reserve(static_cast<std::size_t>(shown_lines));
    for (int i = 0; i < shown_lines; ++i)
        lines.push_back({request_.lines[static_cast<std::size_t>(i)].radif, SSDBGRID1->cell(i, approved_cell)});
    const referral_answer::referral r{row().referral_kind, row().notice_head, row().log_head, row().log_tail, {}};
    // The number, the decision, the quantities and the log text are copied now, so later changes
    // on the screen do not reach the database. The kind is held by reference and must still exist
    // when the function runs.
    return [&kind = kind_, number = shown_number(), approved = a.confirmed, lines = std::move(lines),
            log = referral_answer::answered_log(r, a)](db::connection& c, const cartable::answer_stamp& stamp) {
        // Writes through the connection handed in with the reply, not the view's own conn(), to
        // stay within the reply's transaction. On a refusal the lines are passed along but not
        // stored.
        record_reply(c, kind, number, approved, lines, stamp, log);
    };
}

}  // namespace viewers::requests
