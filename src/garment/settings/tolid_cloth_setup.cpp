/*
 * Builds a two-tab settings window from two tables: unit_rows gives the read-only boxes of the
 * first tab, setup_buttons the buttons of the second. A click on one of those buttons passes its
 * form name to startup::show_form, so a new editor needs only another table entry. After the
 * layout is done, the constructor makes sure the active company has its tolid_setup row.
 */
#include "garment/settings/tolid_cloth_setup.h"

#include "platform/db/connection.h"
#include "platform/ui/escape_close.h"
#include "production/formulas/record_form.h"
#include "startup/forms/show_form.h"
#include "startup/login_state.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

namespace garment {

namespace {

const QString saved_notice = QStringLiteral(" ذخيره شد ");

// The settings tab's units: printed-form box and label, first-number box
// and label.
struct unit_row {
    // The pointers refer to string literals. Box names are read as Latin-1 and labels as UTF-8, so
    // a box name has to stay plain ASCII.
    const char *form_box, *form_label, *first_box, *first_label;
};
// One entry fills the same grid row in both group boxes, so the order here is the order on screen
// and also fixes the positions in unit_boxes. The box names follow no numeric order and can't be
// derived from the row.
const unit_row unit_rows[] = {
    {"form_factor", "فرم چاپي برگه طراحي", "Text12", "شماره اولين برگه طراحي"},
    {"form_pish", "فرم چاپي برگه برشكاري", "Text13", "شماره اولين برگه برشكاري"},
    {"Text1", "فرم چاپي برگه دوخت", "Text11", "شماره اولين برگه دوخت"},
    {"Text2", "فرم چاپي برگه شستشو", "Text10", "شماره اولين برگه شستشو"},
    {"Text6", "فرم چاپي برگه اتو و بخار", "Text7", "شماره اولين برگه اتو و بخار"},
    {"Text5", "فرم چاپي برگه كنترل", "Text8", "شماره اولين برگه كنترل"},
    {"Text4", "فرم چاپي برگه بسته بندي", "Text9", "شماره اولين برگه بسته بندي"},
};

}  // namespace

// Looks for the row before inserting, so a repeated call for the same company returns false and
// leaves its stored settings untouched. The insert names just the company column and leaves the
// others to the table.
bool ensure_setup_row(db::connection& conn, int company) {
    if (conn.query(QStringLiteral("SELECT company FROM tolid_setup WHERE company = ?"), {company}).record_count() > 0)
        return false;
    conn.exec(QStringLiteral("INSERT INTO tolid_setup (company) VALUES (?)"), {company});
    return true;
}

// The list is built on the first call and the same vector is returned afterwards, so references to
// it stay valid. Each entry's name becomes the object name that tolid_cloth_setup::button searches
// for, and must therefore be unique.
const std::vector<setup_button>& setup_buttons() {
    static const std::vector<setup_button> b = {
        {"SSCommand6", "نام كارگاه", "list_cargah"},
        {"SSCommand1", "نوع بسته بندي", "list_box"},
        {"SSCommand2", "نوع ماشين دوخت", "list_machine_dokht"},
        {"SSCommand3", "نوع رنگ", "list_color"},
        {"SSCommand4", "نوع سايز", "list_size"},
        {"SSCommand9", "انواع ملزومات", "list_malzom"},
        {"SSCommand8", "انواع كسر و اضافات", "list_menus"},
        {"SSCommand10", "انواع شستشو", "list_wash"},
        {"SSCommand7", "انواع ماشين شستشو", "list_wash_machine"},
        {"SSCommand5", "انواع ماشين اتو", "list_oto_machine"},
        {"SSCommand12", "نوع كنترل كيفيت", "list_qc"},
        {"SSCommand13", "نوع عمل كارمزدي", "list_no_amal"},
        {"SSCommand11", "گيرنده هاي كارمزدي بيرون", "list_girandeh"},
        {"SSCommand14", "انواع رنگرزي", "list_vahead_color"},
        {"SSCommand15", "انواع ماشينهاي رنگرزي", "list_vahead_color_machine"},
        {"SSCommand16", "تعريف پرسنل", "tolid_cloth_person"},
    };
    return b;
}

tolid_cloth_setup::tolid_cloth_setup(db::connection* conn, browse::prompts ask, QWidget* parent)
    : QWidget(parent), conn_(conn), ask_(std::move(ask)) {
    setObjectName(QStringLiteral("tolid_cloth_setup"));
    setWindowTitle(QStringLiteral("تنظيمات سيستم توليد"));
    setLayoutDirection(Qt::RightToLeft);
    setAttribute(Qt::WA_DeleteOnClose);
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));

    // The settings tab: shown at the defaults, since no table keeps them
    // and no sheet reads them.
    auto* settings = new QWidget(SSTab1);
    auto* sl = new QVBoxLayout(settings);
    control_date = new QCheckBox(QStringLiteral("كنترل ترتيب تاريخ برگه هاي توليد"), settings);
    control_date->setObjectName(QStringLiteral("control_date"));
    control_date->setEnabled(false);
    sl->addWidget(control_date);
    auto* forms = new QGroupBox(settings);
    auto* firsts = new QGroupBox(settings);
    auto* fl = new QGridLayout(forms);
    auto* nl = new QGridLayout(firsts);
    int row = 0;
    const auto box = [&](QWidget* frame, const char* name) {
        auto* b = new QLineEdit(QStringLiteral("1"), frame);
        b->setObjectName(QString::fromLatin1(name));
        b->setMaxLength(3);
        b->setAlignment(Qt::AlignCenter);
        b->setReadOnly(true);
        // Boxes are added in creation order, the form box and then the first-number box of each
        // unit: unit i has its form box at 2i and its first number at 2i + 1. The third unit, for
        // instance, has Text1 at index 4 and Text11 at index 5.
        unit_boxes.push_back(b);
        return b;
    };
    for (const unit_row& u : unit_rows) {
        fl->addWidget(new QLabel(QString::fromUtf8(u.form_label), forms), row, 0);
        fl->addWidget(box(forms, u.form_box), row, 1);
        nl->addWidget(new QLabel(QString::fromUtf8(u.first_label), firsts), row, 0);
        nl->addWidget(box(firsts, u.first_box), row, 1);
        ++row;
    }
    sl->addWidget(forms);
    sl->addWidget(firsts);
    SSTab1->addTab(settings, QStringLiteral("تنظيمات"));

    auto* base = new QWidget(SSTab1);
    auto* bl = new QGridLayout(base);
    // Rounds up, so an odd count puts the extra button in the first column: 16 buttons give 17 / 2
    // = 8 per column, 17 would give 9.
    const int per_column = int(setup_buttons().size() + 1) / 2;
    int n = 0;
    for (const setup_button& b : setup_buttons()) {
        auto* p = new QPushButton(QString::fromUtf8(b.caption), base);
        p->setObjectName(QString::fromLatin1(b.name));
        // Fills one column downwards before starting the next: with 8 per column, n = 7 lands in
        // row 7 of column 0 and n = 8 in row 0 of column 1. The right-to-left layout puts column 0
        // on the right.
        bl->addWidget(p, n % per_column, n / per_column);
        // The click handler captures this string by value, since it runs long after the loop
        // variables are gone.
        const QString form = QString::fromLatin1(b.form);
        connect(p, &QPushButton::clicked, this, [form] { startup::show_form(form); });
        buttons.push_back(p);
        ++n;
    }
    SSTab1->addTab(base, QStringLiteral("تعاريف پايه"));

    Command1 = production::picture_button(this, "Command1", 1);
    Command2 = production::picture_button(this, "Command2", 2);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Command1);
    bottom->addWidget(Command2);
    bottom->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSTab1, 1);
    layout->addLayout(bottom);
    resize(465, 511);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const int zoom = startup::login_state().zoom_percent;
        // Integer steps with 1920 available, a width of 465 and a zoom of 100: 1455 / 2 = 727,
        // less 46500 / 200 = 232, gives 495. The resize above has to come first, because width()
        // enters both terms.
        move((screen->availableGeometry().width() - width()) / 2 - width() * zoom / 200, 0);
    }
    connect(Command1, &QPushButton::clicked, this, [this] {
        if (ask_.short_notice)
            ask_.short_notice(saved_notice);
    });
    connect(Command2, &QPushButton::clicked, this, [this] { production::close_window(this); });
    ui::install_escape_close(this);
    // Neither the outcome of run_reported nor the result of ensure_setup_row is used, so the
    // window is built the same way whether the row was there, was added now or could not be added.
    browse::run_reported(ask_, [this] {
        ensure_setup_row(conn_ ? *conn_ : db::shared(), startup::login_state().active_company);
    });
}

// Compares object names exactly, case included, and gives nullptr when none matches. Only the
// base-definitions buttons are searched, so "SSCommand16" is found while "Command1" is not.
QPushButton* tolid_cloth_setup::button(const QString& name) const {
    for (QPushButton* b : buttons)
        if (b->objectName() == name)
            return b;
    return nullptr;
}

}  // namespace garment
