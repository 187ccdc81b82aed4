/*
 * Turns a report declaration into a working window and ends whatever it still has running when the
 * window goes. The constructor creates the controls first and loads them afterwards, since the
 * load, the rights hook and a calculation at load work on controls that must already exist. From
 * then on control arrives through button signals, the activation hook and eventFilter, which
 * passes list checks to check_list and grid movements to place_totals. The background listing is
 * shared by several paths: the form's own buttons wait for it, while the close and the destructor
 * stop it.
 */
#include "platform/ui/report/report_form.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/free_memory.h"
#include "platform/ui/activation.h"
#include "platform/ui/date_box.h"
#include "platform/ui/entry_check.h"
#include "platform/ui/escape_close.h"
#include "platform/ui/program_hooks.h"
#include "platform/ui/report/background_work.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

// The window: the panel, the buttons and the pages laid out, the load, its
// rights at every activation, and the events it watches on its lists and
// grids.

namespace ui {

report_form::report_form(report_declaration declaration, db::connection* conn, QWidget* parent)
    : QWidget(parent), decl_(std::move(declaration)), conn_(conn) {
    setObjectName(decl_.name);
    setWindowTitle(decl_.caption);
    setLayoutDirection(Qt::RightToLeft);
    // An accepted close deletes the form, so it has to live on the heap and no plain pointer to it
    // may be used after the close.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* panel = new QGridLayout;
    int row = 0;
    for (const filter_spec& f : decl_.filters)
        build_filter(f, panel, row++);

    auto* buttons = new QHBoxLayout;
    m_calc = new QPushButton(QStringLiteral("محاسبه"), this);
    m_calc->setObjectName(QStringLiteral("m_calc"));
    m_calc->setToolTip(QStringLiteral("محاسبه"));
    buttons->addWidget(m_calc);
    if (decl_.clear_button) {
        m_undo = new QPushButton(QStringLiteral("پاک"), this);
        m_undo->setObjectName(QStringLiteral("m_undo"));
        m_undo->setToolTip(QStringLiteral("پاك كن"));
        buttons->addWidget(m_undo);
        QObject::connect(m_undo, &QPushButton::clicked, this, [this] { clear(); });
    }
    for (const auto& b : decl_.buttons) {
        auto* button = new QPushButton(b.tip, this);
        button->setObjectName(b.name);
        button->setToolTip(b.tip);
        buttons->addWidget(button);
        QObject::connect(button, &QPushButton::clicked, this, [this, action = b.action] {
            if (!action)
                return;
            // The form's own buttons act on the whole list.
            wait_for_listing();
            // Qt does not support exceptions leaving a slot, so a database error ends here as a
            // report.
            try {
                action(*this);
            } catch (const db::db_exception& e) {
                ui::report_error(e.error());
            }
        });
    }
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(panel);
    layout->addLayout(buttons);
    if (decl_.top)
        layout->addWidget(decl_.top(*this), 1);
    std::vector<QVBoxLayout*> pages;
    if (!decl_.tabs.isEmpty()) {
        tabs_ = new QTabWidget(this);
        tabs_->setObjectName(QStringLiteral("SSTab1"));
        for (const QString& caption : decl_.tabs) {
            auto* page = new QWidget(tabs_);
            // Pages are stored in the order of the tabs, so a grid's tab number indexes both pages
            // and tabs_.
            pages.push_back(new QVBoxLayout(page));
            tabs_->addTab(page, caption);
        }
        layout->addWidget(tabs_, 1);
        QObject::connect(tabs_, &QTabWidget::currentChanged, this, [this] { place_totals(); });
    }
    for (std::size_t g = 0; g < decl_.grids.size(); ++g) {
        const grid_spec& spec = decl_.grids[g];
        QVBoxLayout* home = layout;
        QWidget* owner = this;
        // With three tabs, 0 to 2 pick a page; -1, 3 or a form without tabs puts the grid straight
        // into the window's layout.
        if (spec.tab >= 0 && spec.tab < static_cast<int>(pages.size())) {
            home = pages[static_cast<std::size_t>(spec.tab)];
            owner = tabs_->widget(spec.tab);
        }
        // add_grid appends to grids_ and results_, so the grids must be added in declaration order
        // for one index to fit all three lists.
        add_grid(static_cast<int>(g), home, owner);
    }
    resize(900, 550);

    // Top of the screen, centred for the width the zoom will give it.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const int zoom = ui::zoom_percent();
        // The zoom counts as percent added to the width: on a screen 1920 wide, 900 at zoom 20
        // becomes 1080, and 510 - 90 gives 420, the left edge that centres 1080.
        move((screen->availableGeometry().width() - width()) / 2 - width() * zoom / 200, 0);
    }

    QObject::connect(m_calc, &QPushButton::clicked, this, [this] {
        if (!decl_.calculate_button_idle)
            calculate();
    });
    install_escape_close(this);

    // The load: lists, default dates, presets, rights. A failing read is
    // reported and leaves the form usable with what it could fill.
    try {
        // The reset comes before the default dates so that it cannot wipe them, and the rights
        // come last to act on filled controls.
        reset_filters();
        fill_lists();
        set_default_dates();
        if (decl_.rights)
            decl_.rights(*this);
    } catch (const db::db_exception& e) {
        ui::report_error(e.error());
    }
    // The rights again at every activation.
    ui::on_activation(this, [this] {
        if (!decl_.rights)
            return;
        try {
            decl_.rights(*this);
        } catch (const db::db_exception& error) {
            ui::report_error(error.error());
        }
    });
    if (decl_.calculate_at_load)
        calculate();
}

// Steps of the listing capture this and write to grids_ and results_, so they must end before the
// members are destroyed. A result of 4095 rows is simply freed with results_; from 4096 it is
// handed to free_beside.
report_form::~report_form() {
    // Whatever is still coming is given up before the grids go.
    if (listing_)
        listing_->stop();
    // A long result's blocks go beside the window.
    for (report::row_table& kept : results_)
        if (kept.row_count() >= 4096)
            db::free_beside(std::move(kept));
}

void report_form::closeEvent(QCloseEvent* event) {
    // progress_ is a QPointer and reads as null once its dialog is gone.
    if (progress_)
        progress_->cancel();
    if (listing_)
        listing_->stop();
    QWidget::closeEvent(event);
}

int report_form::front_tab() const { return tabs_ ? tabs_->currentIndex() : -1; }

db::connection& report_form::conn() const {
    // The shared connection is asked for at each call and not stored; a given one is borrowed,
    // never deleted here.
    return conn_ ? *conn_ : db::shared();
}

bool report_form::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && !refusing_) {
        for (const filter_spec& f : decl_.filters) {
            if (f.kind != filter_kind::list || f.rule == entry_rule::free_text)
                continue;
            // list_box is used instead of list, so that merely leaving a list does not read its
            // rows.
            QComboBox* b = list_box(f.name);
            if ((watched == b || watched == b->lineEdit()) &&
                leaves_for_another_control(static_cast<QFocusEvent*>(event))) {
                // Checked once the focus has settled, never inside the focus change.
                QPointer<report_form> self(this);
                const QString name = f.name;
                // The name is copied for the delayed call, and the check is dropped if the form is
                // gone or the focus has returned to the list by then.
                QTimer::singleShot(0, this, [self, name] {
                    if (self && !self->list_box(name)->hasFocus())
                        self->check_list(name);
                });
            }
        }
    }
    // The total labels belong to no layout, so they are moved by hand whenever their grid changes;
    // the cast passes over the other watched controls.
    if (event->type() == QEvent::Resize || event->type() == QEvent::Move || event->type() == QEvent::MouseButtonRelease)
        if (dynamic_cast<item_grid*>(watched))
            place_totals();
    return QWidget::eventFilter(watched, event);
}

}  // namespace ui
