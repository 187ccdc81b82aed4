/*
 * Builds the cost centre card and supplies the centre's own part of a save, while the coded_card
 * base works through the functions given to its constructor. build() creates the widgets before
 * open() receives them. Records reach the screen through show_record() and come back through
 * screen_record(). check_save() tests what is on the screen, and chk_inside() repeats the
 * uniqueness test on the record held for saving. The code and name last shown, kept in kit_, tell
 * both checks which stored centre is being edited.
 */
#include "base_data/centers/center_card.h"

#include "base_data/centers/center_texts.h"
#include "base_data/centers/center_usage.h"
#include "base_data/coded_card.h"
#include "base_data/list_routines.h"
#include "main_window/lookup_lists.h"
#include "platform/db/connection.h"
#include "platform/ui/escape_close.h"
#include "platform/ui/grid/item_grid.h"
#include "platform/ui/key_filter.h"
#include "startup/error_report.h"
#include "startup/forms/show_form.h"
#include "platform/ui/zoom.h"
#include "startup/login_state.h"
#include "platform/ui/data_combo.h"

#include <QCheckBox>
#include <QEvent>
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

namespace centers {
namespace {

// The card shows no notice after a delete.
browse::prompts card_prompts(browse::prompts ask) {
    // The given callback is copied out before its place is taken; without the copy the new one
    // would call itself. If none was given, the copy is empty and the text is dropped.
    auto shown = ask.short_notice;
    ask.short_notice = [shown](const QString& text) {
        if (text != browse::deleted_notice && shown)
            shown(text);
    };
    return ask;
}

// The code box takes digits and backspace only.
bool code_key(QChar c) { return c.isDigit() || c == QChar(8); }

}  // namespace

// The base takes the prompts twice: as given, and with the delete notice filtered out. center_read
// and center_of are the statement half and the row half of read_center, so the three must agree on
// the columns. The lambda around widen_codes() drops the list of changed tables it returns.
center_card::center_card(db::connection* conn, browse::prompts ask, QWidget* parent)
    : coded_card(conn, ask, card_prompts(ask),
                 {QStringLiteral("center"),
                  card_caption,
                  QStringLiteral("list_center"),
                  delete_question,
                  {save_log_text, delete_log_text, widen_text_1, widen_text_2, widen_text_3, widen_text_4,
                   widen_text_5, widen_sure, widen_done},
                  &read_center,
                  &list_centers,
                  &center_in_use,
                  &write_center,
                  &erase_center,
                  &centers::code_width,
                  [](db::connection& c, int company) { widen_codes(c, company); },
                  &center_read,
                  &center_of},
                 parent) {
    // build() has to come first, because open() is handed the pointers that build() assigns.
    build();
    open(Mcenter_code, Mcenter_name, mcenter_tabag, mcenter_group);
}

center_card::~center_card() = default;

void center_card::build() {
    auto* entry = base_data::coded_card_kit::add_entry_page(this, SSTab1);
    auto* g = new QGridLayout(entry);
    int row = 0;
    // Puts a caption in column c and its control in the next one. The caption takes the control's
    // own parent, so the same helper serves both the page and the ledger frames inside it.
    auto label = [&](const QString& text, QWidget* w, QGridLayout* into, int r, int c = 0) {
        into->addWidget(new QLabel(text, w->parentWidget()), r, c);
        into->addWidget(w, r, c + 1);
    };

    Mcenter_code = new QLineEdit(entry);
    Mcenter_code->setObjectName(QStringLiteral("Mcenter_code"));
    Mcenter_code->setMaxLength(3);
    ui::install_key_filter(Mcenter_code, &code_key);
    // editingFinished comes on Enter as well as on leaving the box, so both pad the code.
    // check_fields() relies on a padded code.
    connect(Mcenter_code, &QLineEdit::editingFinished, this, [this] { pad_code(); });
    label(code_label, Mcenter_code, g, row++);
    Mcenter_name = new QLineEdit(entry);
    Mcenter_name->setObjectName(QStringLiteral("Mcenter_name"));
    Mcenter_name->setMaxLength(30);
    label(name_label, Mcenter_name, g, row++);

    auto list_box = [&](const char* name, const QString& caption, int list_code) {
        return kit_.lookup_box(entry, name, caption, list_code);
    };
    mcenter_tabag = list_box("mcenter_tabag", tabag_label, 1);
    SSCommand1 = new QPushButton(QStringLiteral("..."), entry);
    SSCommand1->setObjectName(QStringLiteral("SSCommand1"));
    // The row number is raised only when the button is added, which keeps the box and its "..."
    // button on one grid row.
    label(tabag_label, mcenter_tabag, g, row);
    g->addWidget(SSCommand1, row++, 2);
    mcenter_group = list_box("mcenter_group", group_label, 2);
    SSCommand2 = new QPushButton(QStringLiteral("..."), entry);
    SSCommand2->setObjectName(QStringLiteral("SSCommand2"));
    label(group_label, mcenter_group, g, row);
    g->addWidget(SSCommand2, row++, 2);
    connect(SSCommand1, &QPushButton::clicked, this, [] { startup::show_form(QStringLiteral("list_tabag_center")); });
    connect(SSCommand2, &QPushButton::clicked, this, [] { startup::show_form(QStringLiteral("list_group_center")); });

    // Builds one frame with a moein box, a taf box and a name label for each. The pointer
    // parameters are references, so each call fills its own set of the card's members.
    auto ledger = [&](const QString& caption, const char* moein, const char* taf, QLabel*& moein_name,
                      QLabel*& taf_name, ui::data_combo*& moein_box, ui::data_combo*& taf_box) {
        auto* frame = new QGroupBox(caption, entry);
        auto* f = new QGridLayout(frame);
        moein_box = new ui::data_combo(QString::fromLatin1(moein), {moein_label, account_name_caption, taf_ok_caption},
                                          0, frame);
        taf_box = new ui::data_combo(QString::fromLatin1(taf), {taf_label, account_name_caption}, 0, frame);
        moein_name = new QLabel(frame);
        // The label borrows the last character of the box's name: "moein_list2" ends in "2", which
        // gives "moein_name2". A box name must therefore end in its one-digit number.
        moein_name->setObjectName(QStringLiteral("moein_name") + QString::fromLatin1(moein).right(1));
        taf_name = new QLabel(frame);
        taf_name->setObjectName(QStringLiteral("taf_name") + QString::fromLatin1(taf).right(1));
        label(moein_label, moein_box, f, 0);
        f->addWidget(moein_name, 0, 2);
        label(taf_label, taf_box, f, 1);
        f->addWidget(taf_name, 1, 2);
        // The cells follow the captions given to the box: number, name, then yes or no. The name
        // must stay in cell 1, because the handler below copies that cell to the label.
        moein_box->set_source([this] {
            std::vector<QStringList> rows;
            const db::packed_columns& list = main_window::current_list(conn(), QStringLiteral("list_hasab_moein"));
            const int number = list.column_index(QStringLiteral("number"));
            const int name = list.column_index(QStringLiteral("name"));
            // A negative index means the list has no taf_ok column; every account then shows
            // no_text, as does one whose value is null.
            const int ok = list.column_index(QStringLiteral("taf_ok"));
            for (const auto& r : list.rows())
                rows.push_back({r.value(number).toString().trimmed(), r.value(name).toString().trimmed(),
                                ok >= 0 && r.value(ok).toInt() == 1 ? yes_text : no_text});
            // The numbers are compared as text, not by value, so "110" comes before "12" and an
            // account is followed by the longer numbers that begin with it.
            std::sort(rows.begin(), rows.end(), [](const QStringList& a, const QStringList& b) { return a[0] < b[0]; });
            return rows;
        });
        // As for the moein box, but with two cells, matching the two captions of this box.
        taf_box->set_source([this] {
            std::vector<QStringList> rows;
            const db::packed_columns& list = main_window::current_list(conn(), QStringLiteral("list_hasab_taf"));
            const int number = list.column_index(QStringLiteral("number"));
            const int name = list.column_index(QStringLiteral("name"));
            for (const auto& r : list.rows())
                rows.push_back({r.value(number).toString().trimmed(), r.value(name).toString().trimmed()});
            std::sort(rows.begin(), rows.end(), [](const QStringList& a, const QStringList& b) { return a[0] < b[0]; });
            return rows;
        });
        for (auto [box, name_label] : {std::pair{moein_box, moein_name}, std::pair{taf_box, taf_name}}) {
            box->notice = [this](const QString& t) { if (ask_.notice) ask_.notice(t); };
            // The handler runs long after the loop has ended, so it takes plain copies of the two
            // pointers; references to the loop's variables would dangle.
            QLabel* l = name_label;
            ui::data_combo* b = box;
            // Qt sends activated only for a choice made by the user. When a record is loaded,
            // show_account() has to write the label itself.
            connect(box, qOverload<int>(&QComboBox::activated), this, [b, l](int r) { l->setText(b->cell(r, 1)); });
        }
        g->addWidget(frame, row++, 0, 1, 3);
    };
    // The digit ties a frame to the record: the sales frame holds moein1 and taf1, the return
    // frame moein2 and taf2.
    ledger(sales_frame, "moein_list1", "taf_list1", moein_name1, taf_name1, moein_list1, taf_list1);
    ledger(return_frame, "moein_list2", "taf_list2", moein_name2, taf_name2, moein_list2, taf_list2);

    mCENTER_attach = new QLineEdit(entry);
    mCENTER_attach->setObjectName(QStringLiteral("mCENTER_attach"));
    mCENTER_attach->setMaxLength(1000);
    g->addWidget(mCENTER_attach, row++, 0, 1, 3);
    mactive = new QCheckBox(active_label, entry);
    mactive->setObjectName(QStringLiteral("mactive"));
    // The card starts ticked, in line with the default of center_record::active.
    mactive->setChecked(true);
    g->addWidget(mactive, row, 0);
    SSCommand3 = new QPushButton(widen_caption, entry);
    SSCommand3->setObjectName(QStringLiteral("SSCommand3"));
    g->addWidget(SSCommand3, row++, 1);
    connect(SSCommand3, &QPushButton::clicked, this, [this] { widen(); });

    auto* buttons_row = new QHBoxLayout;
    g->addLayout(buttons_row, row++, 0, 1, 3);
    buttons_ = browse::record_buttons::make(entry, buttons_row);
    buttons_.give_to(*this);
    // The widening button is not one of the record buttons, so the callback switches it
    // separately: it is enabled only with the right to change records.
    buttons_.hold_to_rights(this, controller_, &base_data::coded_card_kit::update_rights,
                            [this](const browse::record_rights& r) { SSCommand3->setEnabled(r.change); });
    // Each call places its second widget right after its first, so the pairs form a chain and must
    // stay in this order. A new field has to be linked to both of its neighbours.
    setTabOrder(Mcenter_code, Mcenter_name);
    setTabOrder(Mcenter_name, mcenter_tabag);
    setTabOrder(mcenter_tabag, SSCommand1);
    setTabOrder(SSCommand1, mcenter_group);
    setTabOrder(mcenter_group, SSCommand2);
    setTabOrder(SSCommand2, moein_list1);
    setTabOrder(moein_list1, taf_list1);
    setTabOrder(taf_list1, moein_list2);
    setTabOrder(moein_list2, taf_list2);
    setTabOrder(taf_list2, mCENTER_attach);

    add_list_page(list_name_caption);

    resize(620, 520);
    ui::place_form(this, startup::login_state().zoom_percent, ui::twips_to_pixels(250));
}

// The base reads the fields common to coded cards; the ledger links and the attachment are added
// here. Trimming makes a box with nothing but spaces count as empty in check_fields().
center_record center_card::screen_record() const {
    center_record r;
    read_coded_fields(r);
    r.moein1 = moein_list1->currentText().trimmed();
    r.taf1 = taf_list1->currentText().trimmed();
    r.moein2 = moein_list2->currentText().trimmed();
    r.taf2 = taf_list2->currentText().trimmed();
    r.attach = mCENTER_attach->text().trimmed();
    return r;
}

// Puts the number in the box and looks up its name in the main window's list. A number that is not
// in the list still stays in the box, with an empty label beside it.
void center_card::show_account(ui::data_combo* box, QLabel* label, const QString& list, const QString& number) {
    box->set_value(number);
    // Clearing comes before the early returns, so the name of the previous record's account cannot
    // stay beside another number.
    label->clear();
    if (number.trimmed().isEmpty())
        return;
    const db::packed_columns& rows = main_window::current_list(conn(), list);
    const int n = rows.column_index(QStringLiteral("number"));
    const int name = rows.column_index(QStringLiteral("name"));
    if (n < 0 || name < 0)
        return;
    for (const auto& r : rows.rows())
        if (r.value(n).toString().trimmed() == number.trimmed()) {
            label->setText(r.value(name).toString().trimmed());
            return;
        }
}

// A default record carries empty account numbers, which clear the boxes and labels; empty_file()
// relies on this.
void center_card::show_record(const center_record& r) {
    show_coded_fields(r);
    mCENTER_attach->setText(r.attach);
    const QString taf = QStringLiteral("list_hasab_taf");
    const QString moein = QStringLiteral("list_hasab_moein");
    show_account(taf_list1, taf_name1, taf, r.taf1);
    show_account(moein_list1, moein_name1, moein, r.moein1);
    show_account(taf_list2, taf_name2, taf, r.taf2);
    show_account(moein_list2, moein_name2, moein, r.moein2);
}

// The active box and the command buttons are not in this list, so their state does not change
// here.
void center_card::set_fields_enabled(bool on) {
    browse::set_enabled({Mcenter_code, Mcenter_name, mCENTER_attach, mcenter_tabag, mcenter_group, moein_list1,
                         taf_list1, moein_list2, taf_list2},
                        on);
}

// --- the record buttons' side ---------------------------------------------------------

void center_card::empty_file() {
    // A blank record has active = true, so showing it could tick the box. The state is read before
    // show_record() and put back after it.
    const bool active = mactive->isChecked();  // the flag keeps its state
    show_record(center_record{});
    mactive->setChecked(active);
    // Both save checks take these as the identity of the stored centre, so they must not keep the
    // values of the centre shown before.
    kit_.shown_code.clear();
    kit_.shown_name.clear();
    browse::run_reported(ask_, [this] { refresh_list(); });
    set_fields_enabled(false);
}

// Runs the field checks, then the use check, then the uniqueness check, and stops at the first
// refusal. An empty result lets the save go on; a refusal without notice or focus stops it with
// nothing further to tell the user.
std::optional<browse::refusal> center_card::check_save(const browse::prompts& ask, bool is_new) {
    // A code typed without leaving its box is padded as leaving would.
    pad_code();
    const int c = company();
    try {
        if (auto r = check_fields(conn(), screen_record(), c))
            return browse::refusal{r->notice, r->focus};
        // Only an edit can touch a centre that documents already refer to. The search uses the
        // stored code: if "012" was shown and "015" is typed, it looks for uses of "012".
        if (!is_new) {
            auto used = center_in_use(conn(), kit_.shown_code, c);
            if (used && !kit_.keep_used(ask, *used, used_question_first + QStringLiteral("\r\r") + used_question_last,
                                        Mcenter_code, Mcenter_name))
                return browse::refusal{};
        }
        // The screen is read again rather than reusing the earlier record, because keep_used() was
        // handed the code and name boxes and the check must see what they hold now.
        if (auto r = check_unique(conn(), screen_record(), is_new, kit_.shown_code, kit_.shown_name, c))
            return browse::refusal{r->notice, r->focus};
    } catch (const db::db_exception& e) {
        // A database error counts as a refusal, so a check that could not be completed never lets
        // the save through.
        if (ask.error)
            ask.error(e.error());
        return browse::refusal{};
    }
    return std::nullopt;
}

// Works on saving_ and on the connection it is handed, not on the screen. A database error is not
// caught here and passes to the caller.
std::optional<browse::refusal> center_card::chk_inside(db::connection& c, const QVariant&, bool is_new) {
    // Another workstation may have taken the code or name meanwhile.
    if (auto r = check_unique(c, saving_, is_new, kit_.shown_code, kit_.shown_name, company()))
        return browse::refusal{r->notice, r->focus};
    return std::nullopt;
}

}  // namespace centers
