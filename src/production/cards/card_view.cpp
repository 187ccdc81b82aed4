/*
 * Shows the header of one production card read-only. The constructor builds the widgets, takes the
 * wanted serial and number from the shared to_show record and calls load once. From there the path
 * splits: a card that was read is copied field by field into the boxes, and anything else ends in
 * show_empty. Nothing here writes to the database or loads a second card into the same window.
 */
#include "production/cards/card_view.h"

#include "platform/db/connection.h"
#include "platform/text/persian_date.h"
#include "platform/ui/date_box.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/shown_box.h"
#include "production/cards/card_record.h"
#include "production/cards/card_texts.h"
#include "startup/forms/main_form.h"
#include "startup/forms/show_form.h"
#include "startup/login_state.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

namespace production {


// The order of the steps counts: build makes every widget load writes into, so load comes last. A
// null conn is allowed and means the shared connection, which load looks up when it reads.
tolid_generate_view::tolid_generate_view(db::connection* conn, browse::prompts ask, QWidget* parent)
    : QWidget(parent), conn_(conn), ask_(std::move(ask)) {
    setObjectName(QStringLiteral("tolid_generate_view"));
    setWindowTitle(card_texts::caption);
    setLayoutDirection(Qt::RightToLeft);
    build();
    resize(900, 520);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const int zoom = startup::login_state().zoom_percent;
        // The left edge is the centred position less half of the width the zoom adds. With 1920
        // available, a width of 900 and a zoom of 20 it is (1920 - 900) / 2 - 900 * 20 / 200 = 510
        // - 90 = 420. A negative result becomes 0, and the window always sits at the top.
        move(std::max(0, (screen->availableGeometry().width() - width()) / 2 - width() * zoom / 200), 0);
    }
    startup::records_to_show& wanted = startup::to_show();
    const qint64 serial = qint64(wanted.tolid_serial_to_show);
    // The serial is copied out before it is cleared, and only the serial is cleared. The number
    // passed to load on the next line stays in the shared record as it was.
    wanted.tolid_serial_to_show = 0;  // the next opener may name a number
    load(serial, qint64(wanted.tolid_to_show));
}

// Lays out a grid of four columns, two pairs of label and box to a row. `row` is the next row to
// fill; widgets placed without the add helper have to move it on themselves, or the next pair
// lands on top of them.
void tolid_generate_view::build() {
    auto* top = new QVBoxLayout(this);
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    top->addWidget(SSTab1);
    auto* page = new QWidget(SSTab1);
    auto* page_layout = new QVBoxLayout(page);
    SSTab1->addTab(page, QStringLiteral(" ورود اطلاعات"));

    // The button's icon is set later by load or show_empty, together with card_final, so that the
    // two agree. No click is connected to it in this window.
    final = new QPushButton(page);
    final->setObjectName(QStringLiteral("final"));
    final->setToolTip(QStringLiteral("قطعي نمو دن"));
    final->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(final);
    buttons->addStretch(1);
    page_layout->addLayout(buttons);

    auto* grid = new QGridLayout;
    page_layout->addLayout(grid);
    int row = 0;
    // Pair 0 takes grid columns 0 and 1, pair 1 takes columns 2 and 3. Only pair 1 moves to the
    // next row, so the calls have to come in the order 0, then 1.
    auto add = [&](const QString& label, QWidget* w, int column) {
        grid->addWidget(new QLabel(label, page), row, column * 2);
        grid->addWidget(w, row, column * 2 + 1);
        if (column == 1)
            ++row;
    };
    // The serial box is hidden and stands in no layout; load still fills it, so the serial of the
    // card shown can be read from the window.
    mserial = ui::locked_box(page, "mserial");
    mserial->hide();
    mtolid = ui::locked_box(page, "mtolid", true);
    MDATE = ui::locked_date(page, "MDATE");
    add(QStringLiteral("برگه توليد"), mtolid, 0);
    add(QStringLiteral("تاريخ توليد"), MDATE, 1);
    part_list = ui::locked_box(page, "part_list");
    mquantity = ui::locked_box(page, "mquantity", true);
    add(QStringLiteral("نام محصول"), part_list, 0);
    add(QStringLiteral("ميزان توليد"), mquantity, 1);
    stock_list = ui::locked_box(page, "stock_list");
    mpert = ui::locked_box(page, "mpert", true);
    add(QStringLiteral("انبار محصول"), stock_list, 0);
    add(QStringLiteral("پرت توليد"), mpert, 1);
    stock_pert_list = ui::locked_box(page, "stock_pert_list");
    center_list = ui::locked_box(page, "center_list");
    add(QStringLiteral("انبار پرت توليد"), stock_pert_list, 0);
    add(QStringLiteral("مركز توليد"), center_list, 1);
    projeh_list = ui::locked_box(page, "projeh_list");
    machine_list = ui::locked_box(page, "machine_list");
    add(QStringLiteral("پروژه"), projeh_list, 0);
    add(QStringLiteral("نام دستگاه"), machine_list, 1);
    grid->addWidget(new QLabel(QStringLiteral("در صورت نياز به محاسبه قيمت تمام شده بتفكيك پروژه بهنگام ورود اطلاعات بايد "
                                              "پروژه مشخص گردد"),
                               page),
                    row++, 0, 1, 4);
    gharar_list = ui::locked_box(page, "gharar_list");
    mexpire_date = ui::locked_date(page, "mexpire_date");
    add(QStringLiteral(" قرارداد"), gharar_list, 0);
    add(QStringLiteral("تاريخ اعتبار"), mexpire_date, 1);
    mlot_number = ui::locked_box(page, "mlot_number");
    mdescription = ui::locked_box(page, "mdescription");
    add(QStringLiteral("سري ساخت"), mlot_number, 0);
    add(QStringLiteral("توضيحات "), mdescription, 1);

    mbatel = ui::passing_mark(page, "mbatel", QStringLiteral("باطل شده"));
    auto* wip = new QGroupBox(QStringLiteral(" در جريان ساخت "), page);
    auto* wip_row = new QHBoxLayout(wip);
    mdarsad = ui::locked_box(wip, "mdarsad");
    Check1 = ui::passing_mark(wip, "Check1", QStringLiteral("اول دوره"));
    Check2 = ui::passing_mark(wip, "Check2", QStringLiteral("پايان دوره"));
    wip_row->addWidget(new QLabel(QStringLiteral("در صد"), wip));
    wip_row->addWidget(mdarsad);
    wip_row->addWidget(Check1);
    wip_row->addWidget(Check2);
    // The group takes the left half of the row and leaves `row` unchanged, because the marks go
    // into columns 2 and 3 of the same row and move it on from there.
    grid->addWidget(wip, row, 0, 1, 2);
    auto* marks = new QHBoxLayout;
    mcontrol_red = ui::passing_mark(page, "mcontrol_red", QStringLiteral("كنترل شد"));
    mcontrol_green = ui::passing_mark(page, "mcontrol_green", QStringLiteral("كنترل شد"));
    marks->addWidget(mbatel);
    marks->addWidget(mcontrol_red);
    marks->addWidget(mcontrol_green);
    grid->addLayout(marks, row++, 2, 1, 2);
    mstandard = ui::locked_box(page, "mstandard");
    mtamam = ui::locked_box(page, "mtamam");
    add(QStringLiteral("قيمت تمام شده استاندارد"), mstandard, 0);
    add(QStringLiteral("قيمت تمام شده واقعي"), mtamam, 1);
    Mattach = new QPlainTextEdit(page);
    Mattach->setObjectName(QStringLiteral("Mattach"));
    Mattach->setReadOnly(true);
    Mattach->setMaximumHeight(60);
    grid->addWidget(Mattach, row++, 0, 1, 4);
    page_layout->addStretch(1);
}

// The serial wins over the number. With serial 0 the number is looked up first, and a number that
// names no card gives serial 0 again, which skips read_card. With both at 0 the database is not
// touched at all.
void tolid_generate_view::load(qint64 serial, qint64 number) {
    // Filled only by a read that ran to its end. No key, no such card and a read broken off by an
    // error all leave it empty, and the one test below sends them to the empty screen.
    std::optional<card_screen> card;
    if (serial != 0 || number != 0)
        browse::run_reported(ask_, [&] {
            db::connection& conn = conn_ ? *conn_ : db::shared();
            const int company = startup::login_state().active_company;
            if (serial == 0)
                serial = card_serial_of_number(conn, number, company).value_or(0);
            if (serial != 0)
                card = read_card(conn, serial, company);
        });
    if (!card) {
        show_empty();
        return;
    }
    const card_screen& c = *card;
    mserial->setText(c.serial);
    mtolid->setText(c.tolid);
    MDATE->set_date_text(c.date);
    mquantity->setText(c.quantity);
    mpert->setText(c.pert);
    part_list->setText(c.part_name.trimmed());
    stock_list->setText(c.stock_name.trimmed());
    stock_pert_list->setText(c.stock_pert_name.trimmed());
    center_list->setText(c.center_name.trimmed());
    projeh_list->setText(c.projeh_name.trimmed());
    machine_list->setText(c.machine_name.trimmed());
    gharar_list->setText(c.gharar);
    mexpire_date->set_date_text(c.expire_date);
    mlot_number->setText(c.lot_number);
    mdescription->setText(c.description.trimmed());
    Mattach->setPlainText(c.attach.trimmed());
    mstandard->setText(c.standard);
    mtamam->setText(c.tamam);
    mbatel->setChecked(c.batel);
    mcontrol_green->setChecked(c.control_green);
    mcontrol_red->setChecked(c.control_red);
    Check1->setChecked(c.period_start);
    Check2->setChecked(c.period_end);
    // The flag and the picture change together: picture 2 stands for a final card, picture 3 for
    // one that is not. show_empty sets the same pair for no card.
    card_final = c.final;
    final->setIcon(startup::data_form().ImageList1.picture(card_final ? 2 : 3));
    SSTab1->setCurrentIndex(0);
}

void tolid_generate_view::show_empty() {
    for (QLineEdit* box : {mserial, mtolid, mquantity, mpert, part_list, stock_list, stock_pert_list, center_list,
                           projeh_list, machine_list, gharar_list, mlot_number, mdescription, mstandard, mtamam})
        box->clear();
    Mattach->clear();
    // An empty date is the calendar's own empty_date value, not a cleared text, so the date boxes
    // are set here and left out of the loop that clears the line edits.
    MDATE->set_date_text(calendar::empty_date);
    mexpire_date->set_date_text(calendar::empty_date);
    for (QCheckBox* mark : {mbatel, mcontrol_green, mcontrol_red})
        mark->setChecked(false);
    // No code in this class enables these boxes again. That holds because load runs only from the
    // constructor; a second load into the same window would have to enable them first.
    for (QWidget* w : std::initializer_list<QWidget*>{mtolid, MDATE, mquantity, mpert, Mattach, mdescription, part_list,
                                                      stock_list, stock_pert_list, center_list, projeh_list,
                                                      machine_list, gharar_list, mbatel, mcontrol_green, mcontrol_red})
        w->setEnabled(false);
    card_final = false;
    final->setIcon(startup::data_form().ImageList1.picture(3));
}

}  // namespace production
