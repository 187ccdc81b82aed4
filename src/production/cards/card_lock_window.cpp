/*
 * Builds the window for the three kinds of card locking and carries a run from the click on ok to
 * the database. The kind given at construction picks one row of texts here and one from
 * lock_form_of; build() makes the widgets from both, load() fills them and apply_rights() opens or
 * closes the ok button. run() passes the user right, the movable date and the user's answer in
 * that order, and only then hands the range to change_card_locks. build() has to come first,
 * because the other methods use the widgets it creates.
 */
#include "production/cards/card_lock_window.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/ui/activation.h"
#include "platform/ui/busy.h"
#include "platform/ui/date_box.h"
#include "platform/ui/escape_close.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/report/own_connection_work.h"
#include "platform/ui/shown_box.h"
#include "platform/ui/zoom.h"
#include "production/formulas/record_form.h"
#include "startup/forms/main_form.h"
#include "startup/forms/show_form.h"
#include "startup/login_state.h"
#include "platform/pictures/pictures.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace production {

namespace {

// What the three forms show around the logic's own texts.
struct lock_face {
    QString from, to, done;  // the range labels
    QStringList warnings;
    QString help_caption, help_name;  // empty: no help button
    int lock_picture;                 // of the image list `nagad`; 0: none
    bool from_movable;                // the user moves the from date, else the to date
};

// The rows stand in the order of lock_kind, whose value is the index: unfinalise is 2 and takes
// the third row. A new kind needs its row at the same place here and in lock_form_of. The array is
// static, so the returned reference stays valid after the call.
const lock_face& face_of(lock_kind kind) {
    static const QString from = QStringLiteral("برگه هاي توليد از تاريخ");
    static const lock_face faces[] = {
        {from, QStringLiteral("تا تاريخ"), QStringLiteral("قطعي گردند"), {},
         QStringLiteral(" فرم قطعي نمودن برگه هاي توليد & توليد "), QStringLiteral("tolid_final"), 5, false},
        {from, QStringLiteral("تا تاريخ "), QStringLiteral(" قطعي نهايي ميگردند"),
         {QStringLiteral("توجه داشته باشيد فقط برگه هايي كه قطعي شده اند قطعي نهايي ميگردند "),
          QStringLiteral("توجه داشته باشيد بعد از قطعي نهايي شدن امكان تغيير و حذف برگه ها وجود نداشته و همچنين امكان غير "
                         "قطعي نمودن آن نيز وجود ندارد  ")},
         QStringLiteral(" فرم قطعي نهايي نمودن اسناد & توليد "), QStringLiteral("tolid_final_final"), 0, false},
        {from, QStringLiteral("تا تاريخ "), QStringLiteral("غير قطعي ميگردند"),
         {QStringLiteral("توجه داشته باشيد فقط برگه هايي كه قطعي نهايي نشده اند غير قطعي ميگردند")}, {}, {}, 6, true},
    };
    return faces[static_cast<int>(kind)];
}

ui::date_box* range_box(QWidget* parent, const char* name) {
    auto* box = new ui::date_box(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setMaxLength(10);
    return box;
}

}  // namespace

card_lock_window::card_lock_window(lock_kind kind, db::connection* conn, browse::prompts ask, QWidget* parent)
    : QDialog(parent), kind_(kind), conn_(conn), ask_(std::move(ask)) {
    const lock_form& form = lock_form_of(kind);
    setObjectName(form.name);
    setWindowTitle(form.caption);
    setLayoutDirection(Qt::RightToLeft);
    build();
    ui::install_escape_close(this);
    // The size is settled before the window is placed, as the finalise case below computes its top
    // from height().
    resize(560, sizeHint().height());
    const int zoom = startup::login_state().zoom_percent;
    switch (kind) {
    case lock_kind::finalise: {
        const QScreen* screen = QGuiApplication::primaryScreen();
        // A third of the free height goes above the window: with 1000 available and a window 400
        // high, the top is (1000 - 400) / 3 = 200. A window taller than the screen, or no screen
        // at all, gives 0.
        ui::place_form(this, zoom, screen ? std::max(0, (screen->availableGeometry().height() - height()) / 3) : 0);
        break;
    }
    case lock_kind::finalise_definitively:
        ui::place_form(this, zoom, -1);
        break;
    case lock_kind::unfinalise:
        ui::place_form(this, zoom, 0);
        break;
    }
    load();
    apply_rights();
    // The login state can change while the window is open, so the right is read again each time
    // the window becomes active. The white background is set here too, for two of the three kinds.
    ui::on_activation(this, [this] {
        apply_rights();
        if (kind_ != lock_kind::finalise_definitively) {
            QPalette p = palette();
            p.setColor(QPalette::Window, Qt::white);
            setPalette(p);
            setAutoFillBackground(true);
        }
    });
}

void card_lock_window::build() {
    const lock_form& form = lock_form_of(kind_);
    const lock_face& face = face_of(kind_);
    auto* top = new QVBoxLayout(this);

    auto* last = new QHBoxLayout;
    last->addWidget(new QLabel(form.last_label, this));
    Text1 = ui::shown_box(this, "Text1");
    last->addWidget(Text1);
    // Text2 stays null for un-finalising, which is why load() tests it before writing.
    if (kind_ != lock_kind::unfinalise) {
        Text2 = ui::shown_box(this, "Text2");
        last->addWidget(Text2);
    }
    if (face.lock_picture) {
        image_lock = new QLabel(this);
        image_lock->setObjectName(QStringLiteral("image_lock"));
        image_lock->setPixmap(startup::data_form().nagad.picture(face.lock_picture).pixmap(32, 32));
        last->addWidget(image_lock);
    }
    last->addStretch(1);
    top->addLayout(last);

    auto* range = new QHBoxLayout;
    text3 = range_box(this, "text3");
    text4 = range_box(this, "text4");
    // Labels and boxes alternate so that the row reads as one sentence: from, date, to, date, what
    // happens to the cards.
    range->addWidget(new QLabel(face.from, this));
    range->addWidget(text3);
    range->addWidget(new QLabel(face.to, this));
    range->addWidget(text4);
    range->addWidget(new QLabel(face.done, this));
    range->addStretch(1);
    top->addLayout(range);
    // One end of the range is the database's: the keyboard passes over it.
    ui::date_box* fixed = face.from_movable ? text4 : text3;
    ui::install_focus_pass(fixed);
    // An empty text means no objection, as run() reads it, so this rule accepts whatever date
    // load() puts into the fixed box.
    fixed->set_date_rule([](const QString&) { return QString(); });

    for (const QString& w : face.warnings) {
        auto* note = new QLabel(w, this);
        note->setWordWrap(true);
        top->addWidget(note);
    }

    auto* buttons = new QHBoxLayout;
    ok = picture_button(this, "ok", 1);
    anseraf = picture_button(this, "anseraf", 2);
    buttons->addWidget(ok);
    buttons->addWidget(anseraf);
    if (!face.help_name.isEmpty()) {
        help = new QPushButton(this);
        help->setObjectName(QStringLiteral("help"));
        help->setIcon(ui::meaning_icon("help"));
        help->setToolTip(QStringLiteral("راهنماي نرم افزار"));
        // In a dialog a push button is auto-default unless told otherwise; without this, Enter
        // could open the help.
        help->setAutoDefault(false);
        buttons->addWidget(help);
        connect(help, &QPushButton::clicked, this,
                [face = &face] { startup::open_help(face->help_caption, face->help_name); });
    }
    buttons->addStretch(1);
    top->addLayout(buttons);

    // A run that was refused or failed leaves the window open with its dates, so the user can
    // correct them and try again.
    connect(ok, &QPushButton::clicked, this, [this] {
        if (run() && lock_form_of(kind_).closes)
            close_window(this);
    });
    connect(anseraf, &QPushButton::clicked, this, [this] { close_window(this); });
}

void card_lock_window::load() {
    browse::run_reported(ask_, [this] {
        // All four texts are read before the first box is written, so a read that throws leaves
        // the boxes as they were.
        const lock_boxes b = read_lock_boxes(conn(), kind_, startup::login_state().active_company);
        Text1->setText(b.text1);
        if (Text2)
            Text2->setText(b.text2);
        text3->set_date_text(b.text3);
        text4->set_date_text(b.text4);
    });
}

// Each early return comes before the update is started, so a false from the right, the date or the
// question means no card was touched.
bool card_lock_window::run() {
    // The right is tested here as well as on the button: run() is public, and the state may have
    // changed since the last activation.
    if (!startup::login_state().right_tolid_updateable)
        return false;
    // The movable date again: a click on ok may come before its check.
    ui::date_box* movable = face_of(kind_).from_movable ? text3 : text4;
    const QString refusal = movable->refusal();
    if (!refusal.isEmpty()) {
        if (ask_.notice)
            ask_.notice(refusal);
        movable->setFocus();
        return false;
    }
    const lock_form& form = lock_form_of(kind_);
    // Without a prompt to ask with, the answer counts as no. A missing notice prompt, by contrast,
    // only leaves the message out.
    if (!ask_.ask || !ask_.ask(form.question))
        return false;
    const auto& state = startup::login_state();
    // Filled for un-finalising only; it lasts until run() returns, on success and on failure
    // alike.
    std::optional<ui::busy_spell> busy;
    if (kind_ == lock_kind::unfinalise)
        busy.emplace();
    // A card another workstation holds keeps the change waiting a moment: it
    // runs on a connection of its own with the dates read first, while the
    // window goes on drawing.
    const bool done = browse::run_reported(ask_, [&] {
        // The dates, company and user name are copied into the work here, so it touches no widget
        // and later edits to the boxes cannot alter the range being changed.
        ui::run_aside(conn(), [kind = kind_, from = text3->date_text(), to = text4->date_text(),
                               company = state.active_company, user = state.active_user_name](db::connection& own) {
            change_card_locks(own, kind, from, to, company, user);
        });
    });
    if (!done)
        return false;
    if (ask_.notice)
        ask_.notice(form.notice);
    return true;
}

// Only ok depends on the right; the dates, the help and the closing button stay usable without it.
void card_lock_window::apply_rights() { ok->setEnabled(startup::login_state().right_tolid_updateable); }

// A null pointer from the constructor means the shared connection. A connection that was passed in
// is not owned here and must outlive the window.
db::connection& card_lock_window::conn() const { return conn_ ? *conn_ : db::shared(); }

}  // namespace production
