/*
 * Lays out the entry page for one project record and supplies the steps the inherited card runs to
 * show, save and delete it. A save is checked twice: check_save tests the screen and may question
 * the user, then chk_inside repeats on the saving connection what another workstation could have
 * upset. The two share in_use_checked_, so they must run in that order. A wider code found in the
 * second round waits in widened_to_ until saved or focus brings it to the card.
 */
#include "partners/projects/project_card.h"

#include "base_data/coded_card.h"
#include "base_data/list_routines.h"
#include "main_window/lookup_lists.h"
#include "partners/projects/project_texts.h"
#include "partners/projects/project_use.h"
#include "platform/db/connection.h"
#include "platform/text/text_input.h"
#include "platform/ui/data_combo.h"
#include "platform/ui/escape_close.h"
#include "platform/ui/grid/item_grid.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/zoom.h"
#include "startup/forms/show_form.h"
#include "startup/login_state.h"
#include "platform/pictures/pictures.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace projects {
namespace {

// The code box takes digits and backspace; "," and "." pass as the shared
// digit filter lets them, and the padding drops nothing.
bool code_key(QChar c) { return c.isDigit() || c == QChar(8) || c == QLatin1Char(',') || c == QLatin1Char('.'); }

}  // namespace

// The base receives the texts and database functions as one table. The edit boxes do not exist
// until build() has run, so open() must come after it.
project_card::project_card(db::connection* conn, browse::prompts ask, QWidget* parent)
    : coded_card(conn, ask, ask,
                 {QStringLiteral("projeh"),
                  card_caption,
                  QStringLiteral("list_projeh"),
                  delete_question,
                  {save_log_text, delete_log_text, widen_text_1, widen_text_2, widen_text_3, widen_text_4,
                   widen_text_5, widen_sure, widen_done},
                  &read_project,
                  &list_projects,
                  &project_in_use,
                  &write_project,
                  &erase_project,
                  [](db::connection& c, int company) { return base_data::code_width(c, project_codes(), company); },
                  [](db::connection& c, int company) { base_data::widen_codes(c, project_codes(), company); },
                  &project_read,
                  &project_of},
                 parent) {
    build();
    open(Mprojeh_code, Mprojeh_name, mprojeh_tabag, mprojeh_group);
}

project_card::~project_card() = default;

// labelled() fills columns 0 and 1 without advancing row, so a button can still join the line in
// column 2; whoever places the last widget moves row on. The record buttons take row 0, the code
// row 1, the name row 2, and the voice button ends up in row 6.
void project_card::build() {
    auto* entry = base_data::coded_card_kit::add_entry_page(this, SSTab1);
    auto* g = new QGridLayout(entry);
    int row = 0;
    auto labelled = [&](const QString& text, QWidget* w) {
        g->addWidget(new QLabel(text, entry), row, 0);
        g->addWidget(w, row, 1);
    };

    auto* buttons_row = new QHBoxLayout;
    g->addLayout(buttons_row, row++, 0, 1, 3);
    buttons_ = browse::record_buttons::make(entry, buttons_row);
    buttons_.give_to(*this);

    Mprojeh_code = new QLineEdit(entry);
    Mprojeh_code->setObjectName(QStringLiteral("Mprojeh_code"));
    Mprojeh_code->setMaxLength(3);
    ui::install_key_filter(Mprojeh_code, &code_key);
    connect(Mprojeh_code, &QLineEdit::editingFinished, this, [this] { pad_code(); });
    labelled(code_label, Mprojeh_code);
    SSCommand3 = new QPushButton(widen_caption, entry);
    SSCommand3->setObjectName(QStringLiteral("SSCommand3"));
    g->addWidget(SSCommand3, row++, 2);
    connect(SSCommand3, &QPushButton::clicked, this, [this] { widen(); });
    Mprojeh_name = new QLineEdit(entry);
    Mprojeh_name->setObjectName(QStringLiteral("Mprojeh_name"));
    Mprojeh_name->setMaxLength(30);
    labelled(name_label, Mprojeh_name);
    ++row;

    auto list_box = [&](const char* name, const QString& caption, int list_code) {
        return kit_.lookup_box(entry, name, caption, list_code);
    };
    mprojeh_tabag = list_box("mprojeh_tabag", tabag_label, 3);
    SSCommand1 = new QPushButton(QStringLiteral("..."), entry);
    SSCommand1->setObjectName(QStringLiteral("SSCommand1"));
    labelled(tabag_label, mprojeh_tabag);
    g->addWidget(SSCommand1, row++, 2);
    mprojeh_group = list_box("mprojeh_group", group_label, 4);
    SSCommand2 = new QPushButton(QStringLiteral("..."), entry);
    SSCommand2->setObjectName(QStringLiteral("SSCommand2"));
    labelled(group_label, mprojeh_group);
    g->addWidget(SSCommand2, row++, 2);
    connect(SSCommand1, &QPushButton::clicked, this, [] { startup::show_form(QStringLiteral("list_tabag_projeh")); });
    connect(SSCommand2, &QPushButton::clicked, this, [] { startup::show_form(QStringLiteral("list_group_projeh")); });

    mprojeh_attach = new QPlainTextEdit(entry);
    mprojeh_attach->setObjectName(QStringLiteral("mprojeh_attach"));
    mprojeh_attach->setToolTip(notes_tip);
    // Tab leaves the notes box instead of typing a tab character, which keeps the tab chain below
    // unbroken.
    mprojeh_attach->setTabChangesFocus(true);
    labelled(notes_tip, mprojeh_attach);
    ++row;
    image_nameh = new QPushButton(entry);
    image_nameh->setObjectName(QStringLiteral("image_nameh"));
    image_nameh->setToolTip(voice_tip);
    image_nameh->setIcon(ui::meaning_icon("voice"));
    g->addWidget(image_nameh, row, 1);
    auto* frame = new QGroupBox(entry);
    auto* f = new QHBoxLayout(frame);
    mactive = new QCheckBox(active_label, frame);
    mactive->setObjectName(QStringLiteral("mactive"));
    mactive->setChecked(true);
    f->addWidget(mactive);
    g->addWidget(frame, row++, 0);

    // The widening button is not one of the record buttons, so the callback ties it to the right
    // to change records.
    buttons_.hold_to_rights(this, controller_, &base_data::coded_card_kit::update_rights,
                            [this](const browse::record_rights& r) { SSCommand3->setEnabled(r.change); });
    // Each call starts from the widget the previous one ended with. A new field needs the pair
    // around it split in two, or the chain skips it.
    setTabOrder(Mprojeh_code, Mprojeh_name);
    setTabOrder(Mprojeh_name, mprojeh_tabag);
    setTabOrder(mprojeh_tabag, SSCommand1);
    setTabOrder(SSCommand1, mprojeh_group);
    setTabOrder(mprojeh_group, mprojeh_attach);
    setTabOrder(mprojeh_attach, SSCommand2);
    setTabOrder(SSCommand2, m_update);
    setTabOrder(m_update, m_append);
    setTabOrder(m_append, m_cancel);
    setTabOrder(m_cancel, m_delete);
    setTabOrder(m_delete, m_last);
    setTabOrder(m_last, m_next);
    setTabOrder(m_next, m_pre);
    setTabOrder(m_pre, m_first);

    add_list_page(name_label);

    // Sizes are in twips, 1440 to the inch: 6480 by 6060 is 4.5 by about 4.2 inches.
    resize(ui::twips_to_pixels(6480), ui::twips_to_pixels(6060));
    ui::place_form(this, startup::login_state().zoom_percent, ui::twips_to_pixels(250));
}

project_record project_card::screen_record() const {
    project_record r;
    read_coded_fields(r);
    // Notes holding nothing but blanks are read as empty.
    r.attach = mprojeh_attach->toPlainText().trimmed();
    return r;
}

void project_card::show_record(const project_record& r) {
    show_coded_fields(r);
    mprojeh_attach->setPlainText(r.attach);
}

void project_card::set_fields_enabled(bool on) {
    browse::set_enabled({Mprojeh_code, Mprojeh_name, mprojeh_attach, mprojeh_tabag, mprojeh_group, mactive}, on);
}

// --- the record buttons' side ---------------------------------------------------------

void project_card::empty_file() {
    show_record(project_record{});
    // These two hold the code and name as last shown, which the save checks compare with the
    // screen; clearing them keeps a previous project out of those checks.
    kit_.shown_code.clear();
    kit_.shown_name.clear();
    browse::run_reported(ask_, [this] { refresh_list(); });
    set_fields_enabled(false);
    // Comes after show_record so that an empty card ends up ticked, whatever the blank record put
    // there.
    mactive->setChecked(true);
}

// Each entry gives table, column, text and the object name of its control; that last string has to
// match the name given in build().
std::vector<browse::typed_value> project_card::typed_values() const {
    const QString t = QStringLiteral("projeh");
    return {{t, QStringLiteral("projeh_name"), Mprojeh_name->text().trimmed(), QStringLiteral("Mprojeh_name")},
            {t, QStringLiteral("projeh_tabag"), mprojeh_tabag->currentText().trimmed(), QStringLiteral("mprojeh_tabag")},
            {t, QStringLiteral("projeh_group"), mprojeh_group->currentText().trimmed(), QStringLiteral("mprojeh_group")},
            {t, QStringLiteral("projeh_attach"), mprojeh_attach->toPlainText().trimmed(),
             QStringLiteral("mprojeh_attach")}};
}

// Returns nullopt to let the save go on. A refusal with a notice names the field to correct; an
// empty one stops the save when the user has already answered or seen the error.
std::optional<browse::refusal> project_card::check_save(const browse::prompts& ask, bool is_new) {
    // A code typed without leaving its box is padded as leaving would.
    pad_code();
    // Cleared before any early return, so an earlier save's result cannot reach chk_inside.
    in_use_checked_ = false;
    if (auto r = check_fields(screen_record()))
        return browse::refusal{r->notice, r->focus};
    const int c = company();
    try {
        if (!is_new) {
            // Looks up the code as shown, not as typed: if 007 was retyped as 012, the uses are
            // still those of 007.
            std::optional<QString> used = project_in_use(conn(), kit_.shown_code, c);
            if (used && !kit_.keep_used(ask, *used, used_question_first + QStringLiteral("\r") + used_question_last,
                                        Mprojeh_code, Mprojeh_name))
                return browse::refusal{};
            // True only for a project found unused. If the user went ahead with a used one it
            // stays false, and chk_inside does not refuse that choice.
            in_use_checked_ = !used;
        }
        // Reads the screen again because keep_used was handed the code and name boxes and may have
        // altered them.
        if (auto r = check_unique(conn(), screen_record(), is_new, kit_.shown_code, kit_.shown_name, c))
            return browse::refusal{r->notice, r->focus};
    } catch (const db::db_exception& e) {
        if (ask.error)
            ask.error(e.error());
        return browse::refusal{};
    }
    return std::nullopt;
}

// Works on saving_ and on the connection passed in, not on the screen and conn(). Database
// exceptions are not caught here and go to the caller.
std::optional<browse::refusal> project_card::chk_inside(db::connection& c, const QVariant&, bool is_new) {
    const int co = company();
    // A widening on another workstation since the card was opened: the
    // code takes the width the company has now (the card shows it once the
    // transaction is done).
    const int width = base_data::code_width(c, project_codes(), co);
    // Done before the uniqueness check, which must see the code at its final width: with the width
    // gone from 3 to 5, 042 becomes 00042. The card's own code_width is left alone until
    // show_widening.
    if (width > kit_.code_width) {
        widened_to_ = width;
        saving_.code = text_input::zero_pad(saving_.code, width);
    }
    if (!is_new) {
        // The project may have been deleted since it was shown.
        if (!read_project(c, kit_.shown_code, co))
            return browse::refusal{gone_notice, QStringLiteral("Mprojeh_code")};
        // Used meanwhile: its code and name may no longer change.
        const project_record& s = saving_;
        // A change to the class, group or notes alone skips this lookup, so it is accepted even if
        // the project has come into use.
        if (in_use_checked_ && (s.code != kit_.shown_code.trimmed() || s.name != kit_.shown_name.trimmed()))
            if (auto used = project_in_use(c, kit_.shown_code, co))
                return browse::refusal{*used, QStringLiteral("Mprojeh_code")};
    }
    // Another workstation may have taken the code or name meanwhile.
    if (auto r = check_unique(c, saving_, is_new, kit_.shown_code, kit_.shown_name, co))
        return browse::refusal{r->notice, r->focus};
    return std::nullopt;
}

// Raises the width before padding the box to it. Repeated calls are harmless: once code_width is
// 5, a widened_to_ of 5 is no longer greater.
void project_card::show_widening() {
    if (widened_to_ > kit_.code_width) {
        kit_.code_width = widened_to_;
        pad_code();
    }
}

// The width is brought up to date first, so the inherited step already works with the new one.
void project_card::saved(const QVariant& key, bool was_new) {
    show_widening();
    coded_card::saved(key, was_new);
}

// Covers a refused save, where saved() does not run but the card still has to show the new width.
void project_card::focus(const QString& control) {
    show_widening();
    coded_card::focus(control);
}

bool project_card::chk_exist_shown() {
    if (auto notice = chk_exist()) {
        // An empty notice shows nothing yet still counts as a use, so the result is true either
        // way.
        if (ask_.notice && !notice->isEmpty())
            ask_.notice(*notice);
        return true;
    }
    return false;
}

// Asks again on the deleting connection, by the shown code, so unsaved typing in the code box has
// no effect. nullopt lets the deletion proceed.
std::optional<QString> project_card::chk_exist_inside(db::connection& c, const QVariant&) {
    return project_in_use(c, kit_.shown_code, company());
}

}  // namespace projects
