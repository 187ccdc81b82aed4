/*
 * Holds the parts of a coded master's card that do not depend on the record type: building its
 * pages, opening it, padding codes, starting a new record, probing use before a delete, logging
 * and widening. The card passes in its widgets and its own routines as functions, while the kit
 * keeps the code width and the code and name last shown. Opening sets the width that later padding
 * relies on. Database errors caught here go to the error prompt.
 */
#include "base_data/coded_card.h"

#include "base_data/coded_texts.h"
#include "base_data/list_routines.h"
#include "main_window/lookup_lists.h"
#include "platform/db/connection.h"
#include "platform/text/text_input.h"
#include "platform/ui/busy.h"
#include "platform/ui/data_combo.h"
#include "platform/ui/escape_close.h"
#include "platform/ui/grid/item_grid.h"
#include "startup/login_state.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace base_data {

coded_card_kit::coded_card_kit(db::connection* conn, browse::prompts ask, QString main_list, coded_card_texts texts)
    : conn_(conn), ask_(std::move(ask)), main_list_(std::move(main_list)), texts_(std::move(texts)) {}

db::connection& coded_card_kit::conn() const { return conn_ ? *conn_ : db::shared(); }

void coded_card_kit::report(const db::db_exception& e) const {
    if (ask_.error)
        ask_.error(e.error());
}

browse::record_rights coded_card_kit::update_rights() {
    const bool may = startup::login_state().right_amkan_updateable;
    return {may, may};
}

// The entry page must be the first one added, because the other methods return to it as index 0.
// The tab widget comes back through the reference, and Qt's parent ownership deletes both.
QWidget* coded_card_kit::add_entry_page(QWidget* card, QTabWidget*& pages) {
    auto* top = new QVBoxLayout(card);
    pages = new QTabWidget(card);
    pages->setObjectName(QStringLiteral("SSTab1"));
    top->addWidget(pages);
    auto* entry = new QWidget(pages);
    pages->addTab(entry, coded_texts::entry_page_caption);
    return entry;
}

void coded_card_kit::open(QWidget* card, QTabWidget* pages, ui::item_grid* grid, QLineEdit* code_box,
                          browse::browse_controller& controller, const std::function<void()>& refresh_list,
                          const std::function<int()>& width) {
    try {
        ui::use_grid_layout_file(*grid, card->objectName(), 1);
        refresh_list();
        // Has to be known before the first record is shown, since the card uses it for the code
        // box's length limit. An error in any step skips the remaining ones.
        code_width = width();
        code_box->setMaxLength(code_width);
        controller.open(controller.navigator().last());
    } catch (const db::db_exception& e) {
        report(e);
    }
    // Stands outside the try block, so the entry page comes up even after a failed read.
    pages->setCurrentIndex(0);
}

ui::data_combo* coded_card_kit::lookup_box(QWidget* parent, const char* name, const QString& caption,
                                           int list_code) const {
    auto* box = new ui::data_combo(QString::fromLatin1(name), {caption}, 0, parent);
    // The company and connection are looked up at each call, not when the box is built. The
    // captured kit must therefore still exist whenever the box reads its rows.
    box->set_source([this, list_code] {
        std::vector<QStringList> rows;
        for (const QVariantList& r :
             file_list_group(conn(), list_code, startup::login_state().active_company).rows())
            rows.push_back({r.value(0).toString().trimmed()});
        return rows;
    });
    box->notice = [this](const QString& t) {
        if (ask_.notice)
            ask_.notice(t);
    };
    return box;
}

ui::item_grid* coded_card_kit::add_list_page(QWidget* card, QTabWidget* pages, const QString& master,
                                             const QString& name_caption, browse::browse_controller& controller,
                                             std::function<QVariant()> shown_key, std::function<void()> refresh) {
    auto* list = new QWidget(pages);
    auto* list_layout = new QVBoxLayout(list);
    auto* grid = new ui::item_grid(list);
    grid->setObjectName(QStringLiteral("SSDBGrid1"));
    // The order class, group, name, code must match the cells show_list() appends to each row.
    grid->set_columns({{master + QStringLiteral("_tabag"), coded_texts::tabag_label, 1500},
                       {master + QStringLiteral("_group"), coded_texts::group_label, 1500},
                       {master + QStringLiteral("_name"), name_caption, 2500},
                       {master + QStringLiteral("_code"), coded_texts::list_code_caption, 900}});
    grid->set_view_only();
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    list_layout->addWidget(grid);
    pages->addTab(list, coded_texts::list_page_caption);
    // The card is the connection's context object, so Qt drops the handler when the card is
    // destroyed. The controller is held by reference and must live as long as the connection.
    QObject::connect(pages, &QTabWidget::currentChanged, card,
                     [this, card, pages, grid, &controller, shown_key = std::move(shown_key),
                      refresh = std::move(refresh)](int index) {
                         pages_.tab_changed(index, pages, grid, controller, shown_key,
                                            [&] {
                                                refresh();
                                                ui::use_grid_layout_file(*grid, card->objectName(), 1);
                                            },
                                            ask_);
                     });
    return grid;
}

void coded_card_kit::pad_code(QLineEdit* code_box) const {
    // Raising the limit first keeps a longer code from being cut: at width 3, "00012" gets a limit
    // of 5 and stays whole, while "7" becomes "007".
    code_box->setMaxLength(qMax(code_width, code_box->text().size()));
    code_box->setText(text_input::zero_pad(code_box->text().trimmed(), code_width));
}

// Handles its own error, so the steps that follow it in saved() and widen() still run.
void coded_card_kit::read_main_list() const {
    try {
        main_window::current_list(conn(), main_list_);
    } catch (const db::db_exception& e) {
        report(e);
    }
}

void coded_card_kit::begin_new(const std::function<void()>& empty, QCheckBox* active,
                               const std::function<void(bool)>& enable, QTabWidget* pages, QLineEdit* code_box) {
    // Emptying the screen may show a blank record, which overwrites the shown code and name; they
    // are saved first and put back after.
    const QString code = shown_code, name = shown_name;
    empty();
    shown_code = code;
    shown_name = name;
    // Must follow the emptying, which can clear the flag.
    active->setChecked(true);
    enable(true);
    pages->setCurrentIndex(0);
    code_box->setFocus();
}

bool coded_card_kit::keep_used(const browse::prompts& ask, const QString& used, const QString& question,
                               QLineEdit* code_box, QLineEdit* name_box) const {
    if (ask.notice)
        ask.notice(used);
    // A missing question prompt counts as a no, and the boxes then keep what the user typed.
    if (!ask.ask || !ask.ask(question))
        return false;
    code_box->setText(shown_code);
    name_box->setText(shown_name);
    return true;
}

std::optional<QString> coded_card_kit::shown_in_use(
    const std::function<std::optional<QString>(db::connection&, const QString&, int)>& in_use) const {
    // An empty notice, not an absent one, is returned here and after an error, so that a failed
    // probe cannot be taken for a record that is not in use.
    if (shown_code.trimmed().isEmpty())
        return QString();
    try {
        return in_use(conn(), shown_code, startup::login_state().active_company);
    } catch (const db::db_exception& e) {
        report(e);
        return QString();
    }
}

browse::log_entry coded_card_kit::log(browse::save_action action, const QString& saved_code) const {
    browse::log_entry e;
    // A delete is logged from erased_code, which the card has to set when it erases, since the
    // screen may show another record by then.
    e.attach = action == browse::save_action::remove ? texts_.delete_log + erased_code : texts_.save_log + saved_code;
    return e;
}

void coded_card_kit::focus_widget(QWidget* w) { w->setFocus(); }

void coded_card_kit::focus(QWidget* card, QTabWidget* pages, const QString& control) {
    // When the card has no control of that name, neither the page nor the focus changes.
    if (auto* w = card->findChild<QWidget*>(control)) {
        pages->setCurrentIndex(0);
        w->setFocus();
    }
}

void coded_card_kit::widen(QWidget* card, const std::function<void()>& run) {
    const QString question = texts_.widen_1 + QStringLiteral("\r\r") + texts_.widen_2 + QStringLiteral("\r\r") +
                             texts_.widen_3 + QStringLiteral("\r\r") + texts_.widen_4 + QStringLiteral("\r") +
                             texts_.widen_5;
    // Both questions need a yes, and the second is asked only after the first was accepted.
    if (!ask_.ask || !ask_.ask(question))
        return;
    if (!ask_.ask(texts_.widen_sure))
        return;
    try {
        // Lives only inside the try block, so it is gone before the error or done notice appears.
        ui::busy_spell busy;
        run();
    } catch (const db::db_exception& e) {
        report(e);
        // After a failure the card stays open and the main window's list is not read again.
        return;
    }
    if (ask_.short_notice)
        ask_.short_notice(texts_.widen_done);
    read_main_list();
    // The width is read only at opening, so this card still holds the old one; closing it makes
    // the next opening read the new width.
    ui::escape_closes_form(card, Qt::Key_Escape);
}

}  // namespace base_data
