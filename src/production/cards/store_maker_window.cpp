/*
 * Builds a dialog that makes stock documents, issue notes or receipts depending on its kind, from
 * the cards listed in journal_cards(). The constructor lays out the date options and the nature
 * boxes, and ok stays enabled only while the login state grants the update right. Pressing ok
 * starts run(), which gathers the choices, asks for confirmation and hands everything to the maker
 * function of that kind. The dialog closes after a run that succeeds; a refusal, an error or a
 * declined question leaves it open with the choices intact.
 */
#include "production/cards/store_maker_window.h"

#include "platform/db/connection.h"
#include "platform/ui/activation.h"
#include "platform/ui/busy.h"
#include "platform/ui/date_box.h"
#include "platform/ui/escape_close.h"
#include "platform/ui/zoom.h"
#include "production/formulas/record_form.h"
#include "startup/forms/main_form.h"
#include "startup/login_state.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace production {

// One list shared by the whole program, handed out by reference so that a caller can set or reset
// it in place. An unset list and an empty one both reach the maker functions as no cards.
std::optional<std::vector<qint64>>& journal_cards() {
    static std::optional<std::vector<qint64>> cards;
    return cards;
}

namespace {

// The wording that differs between the two kinds; name becomes the window's object name.
struct maker_face {
    const char* name;
    QString caption, last_date, notice;
};

// The kind is used directly as the index, so the rows must stand in the enum's order: issue notes
// first, then receipts.
const maker_face& face_of(store_maker_window::kind k) {
    static const maker_face faces[] = {
        {"tolid_sodor_haval", QStringLiteral("صدور حواله انبار مواد اوليه & توليد"),
         QStringLiteral("تاريخ آخرين سند حواله انبار"),
         QStringLiteral(" براي برگه هاي باطل شده حواله انبار صادر نميگردد / ")},
        {"tolid_sodor_resead", QStringLiteral("صدور رسيد انبار محصولات & توليد"),
         QStringLiteral("تاريخ آخرين سند رسيد انبار"),
         QStringLiteral(" براي برگه هاي باطل شده رسيد انبار صادر نميگردد / ")},
    };
    return faces[k];
}

// A nature is picked from the list; where the company has no nature of the
// kind yet (a new company), it is typed, so the first documents can be made
// and name the nature for the next run.
QComboBox* nature_box(QWidget* parent, const char* name, bool typed, const QStringList& natures) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(typed || natures.isEmpty());
    box->addItems(natures);
    // Qt selects the first item as soon as a box is filled; -1 undoes that, so the text stays
    // empty until the user picks or types a nature.
    box->setCurrentIndex(-1);
    return box;
}

}  // namespace

store_maker_window::store_maker_window(kind k, db::connection* conn, browse::prompts ask, QWidget* parent)
    : QDialog(parent), kind_(k), conn_(conn), ask_(std::move(ask)) {
    setObjectName(QString::fromLatin1(face_of(k).name));
    setWindowTitle(face_of(k).caption);
    setLayoutDirection(Qt::RightToLeft);
    // Must come before apply_rights(), which uses the ok button made here, and before the size
    // hint is read for the height.
    build();
    ui::install_escape_close(this);
    resize(520, sizeHint().height());
    ui::place_form(this, startup::login_state().zoom_percent, -1);
    apply_rights();
    ui::on_activation(this, [this] { apply_rights(); });
}

void store_maker_window::build() {
    const maker_face& face = face_of(kind_);
    auto* top = new QVBoxLayout(this);

    auto* dates = new QGroupBox(QStringLiteral(" تنظيم تاريخ اسناد  "), this);
    // The three radio buttons exclude one another because they share this group box as parent;
    // placing Option2 in a nested row does not change that.
    auto* dates_layout = new QVBoxLayout(dates);
    Option1 = new QRadioButton(QStringLiteral("تاريخ برگه"), dates);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("تاريخ دلخواه"), dates);
    Option2->setObjectName(QStringLiteral("Option2"));
    Option3 = new QRadioButton(face.last_date, dates);
    Option3->setObjectName(QStringLiteral("Option3"));
    MDATE = new ui::date_box(dates);
    MDATE->setObjectName(QStringLiteral("MDATE"));
    auto* typed = new QHBoxLayout;
    typed->addWidget(Option2);
    typed->addWidget(new QLabel(QStringLiteral("تاريخ"), dates));
    typed->addWidget(MDATE);
    typed->addStretch(1);
    dates_layout->addWidget(Option1);
    dates_layout->addLayout(typed);
    dates_layout->addWidget(Option3);
    Option1->setChecked(true);
    top->addWidget(dates);

    // The stock list tells the two directions apart by number: 2 for issue notes, 1 for receipts.
    const int doc_kind = kind_ == issue_notes ? 2 : 1;
    QStringList natures;
    browse::run_reported(ask_, [&] {
        natures = stock_list_in_out(conn(), doc_kind, startup::login_state().active_company);
    });
    auto* nature_row = new QHBoxLayout;
    nature_row->addWidget(new QLabel(QStringLiteral("ماهيت سند"), this));
    min_out = nature_box(this, "min_out", false, natures);
    nature_row->addWidget(min_out, 1);
    top->addLayout(nature_row);
    // Only receipts have a waste nature. For issue notes MIN_OUT_pert is never created, and run()
    // tests the pointer before reading it.
    if (kind_ == receipts) {
        auto* waste_row = new QHBoxLayout;
        waste_row->addWidget(new QLabel(QStringLiteral("ماهيت پرت"), this));
        MIN_OUT_pert = nature_box(this, "MIN_OUT_pert", true, natures);
        waste_row->addWidget(MIN_OUT_pert, 1);
        top->addLayout(waste_row);
    }

    top->addWidget(new QLabel(face.notice, this));
    if (kind_ == receipts)
        top->addWidget(new QLabel(QStringLiteral("توجه داشته باشيد رسيد انبار پرت توليد نيز صادر ميگردد / "), this));

    auto* buttons = new QHBoxLayout;
    ok = picture_button(this, "ok", 1);
    ansaraf = picture_button(this, "ansaraf", 2);
    buttons->addWidget(ok);
    buttons->addWidget(ansaraf);
    buttons->addStretch(1);
    top->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] {
        if (run())
            close_window(this);
    });
    connect(ansaraf, &QPushButton::clicked, this, [this] { close_window(this); });
}

// Returns true only when the documents were made, which is what lets the ok handler close the
// window.
bool store_maker_window::run() {
    // Checked again here because the button's state is only refreshed when the window is
    // activated, and the right may have changed since.
    if (!startup::login_state().right_tolid_updateable)
        return false;
    maker_choices choices;
    choices.date = Option2->isChecked()   ? document_date::typed
                   : Option3->isChecked() ? document_date::last_document
                                          : document_date::card;
    if (choices.date == document_date::typed) {
        // A click on ok may come before the box's own check.
        const QString refusal = MDATE->refusal();
        if (!refusal.isEmpty()) {
            if (ask_.notice)
                ask_.notice(refusal);
            MDATE->setFocus();
            return false;
        }
    }
    // Without an ask callback nothing can be confirmed, so that counts as a no.
    if (!ask_.ask || !ask_.ask(maker_texts::question))
        return false;
    choices.typed_date = MDATE->date_text();
    choices.nature = min_out->currentText();
    if (MIN_OUT_pert)
        choices.waste_nature = MIN_OUT_pert->currentText();
    const std::vector<qint64> cards = journal_cards().value_or(std::vector<qint64>{});
    const int company = startup::login_state().active_company;
    std::optional<QString> refusal;
    {
        // Lives until the end of this block, so the busy state is over before the refusal or
        // success notice below appears.
        ui::busy_spell busy;
        const bool ran = browse::run_reported(ask_, [&] {
            refusal = kind_ == issue_notes ? make_issue_notes_of_cards(conn(), cards, choices, company)
                                           : make_receipts_of_cards(conn(), cards, choices, company);
        });
        // False means the work failed and run_reported has dealt with the error; a refusal is a
        // separate outcome, in which the maker ran but returned a reason.
        if (!ran)
            return false;
    }
    if (refusal) {
        if (ask_.notice)
            ask_.notice(*refusal);
        return false;
    }
    if (ask_.short_notice)
        ask_.short_notice(kind_ == issue_notes ? maker_texts::issued : maker_texts::received);
    return true;
}

void store_maker_window::apply_rights() { ok->setEnabled(startup::login_state().right_tolid_updateable); }

db::connection& store_maker_window::conn() const { return conn_ ? *conn_ : db::shared(); }

}  // namespace production
