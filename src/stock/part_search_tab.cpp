/*
 * Builds the search form of the part editor in code and translates its boxes into a part_criteria.
 * The constructor lays the widgets out row by row with small local helpers and wires the range
 * copy buttons and the two identifier ticks; criteria() then reads the boxes as they stand,
 * leaving trimming and number conversion to search_condition(). The form runs no query itself. A
 * separate event filter guards free-text boxes, and the tab acts as the filter of its own barcode
 * box.
 */
#include "stock/part_search_tab.h"

#include "platform/text/persian_date.h"
#include "platform/ui/date_box.h"
#include "platform/ui/entry_check.h"
#include "startup/login_state.h"
#include "platform/text/text_input.h"
#include "platform/ui/data_combo.h"
#include "stock/part_tab_texts.h"
#include "stock/part_texts.h"
#include "stock/stock_part.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace stock {
namespace {

// Watches one line edit, which is also its QObject parent. A refused text does not stop the focus
// from leaving: the notice is shown at once and the focus is brought back from the event loop.
class free_text_check : public QObject {
public:
    free_text_check(QLineEdit* box, std::function<void(const QString&)> notice)
        : QObject(box), box_(box), notice_(std::move(notice)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // While a refusal is pending, further focus losses, such as one caused by the notice
        // itself, are let through, so one bad text does not give a chain of notices. A read-only
        // box is not checked, as the user could not correct its text.
        if (event->type() != QEvent::FocusOut || refusing_ || box_->isReadOnly())
            return false;
        if (!ui::leaves_for_another_control(static_cast<QFocusEvent*>(event)))
            return false;
        const QString refusal = text_input::check_free_text(box_->text());
        if (refusal.isEmpty())
            return false;
        // Set before the notice runs, because the notice may move the focus and re-enter this
        // filter.
        refusing_ = true;
        if (notice_)
            notice_(refusal);
        // The zero delay lets the current focus change finish first; setting the focus inside the
        // FocusOut event would compete with it. Having box_ as context cancels the call if the box
        // is destroyed meanwhile.
        QTimer::singleShot(0, box_, [this] {
            box_->setFocus();
            refusing_ = false;
        });
        // The line edit must still receive its FocusOut to update its own state, so the event is
        // not swallowed even after a refusal.
        return false;
    }

private:
    QLineEdit* box_;
    std::function<void(const QString&)> notice_;
    bool refusing_ = false;
};

// One recipe for the twelve number boxes of the ranges. Their text may carry grouping, since
// box_whole() drops it when the condition is built: "12,500" and "12500" give the same bound.
number_box* range_box(const char* name, QWidget* parent) {
    return new number_box(QString::fromLatin1(name), QStringLiteral("######"), QStringLiteral("###,###"), 12, 15,
                          parent);
}

}  // namespace

void install_free_text_check(QLineEdit* box, std::function<void(const QString&)> notice) {
    // The filter is a child of the box, so it is deleted with it and needs no other owner.
    box->installEventFilter(new free_text_check(box, std::move(notice)));
}

part_search_tab::part_search_tab(list_source lists, std::function<void(const QString&)> notice, QWidget* parent)
    : QWidget(parent), notice_(std::move(notice)) {
    setObjectName(QStringLiteral("search_tab"));
    auto* g = new QGridLayout(this);
    // The next free grid row. The helpers below read it by reference, so each group of widgets
    // must be placed before the row is advanced.
    int row = 0;
    auto line = [&](const char* name, int length) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setMaxLength(length);
        return e;
    };
    auto combo = [&](const char* name, const QString& caption, int list_code) {
        auto* c = new ui::data_combo(QString::fromLatin1(name), {caption}, 0, this);
        // `lists` is captured by value because the source outlives this constructor, whose
        // parameter would be gone by the time the combo asks for its entries.
        c->set_source([lists, list_code] { return lists(list_code); });
        c->notice = notice_;
        return c;
    };
    auto tick = [&](const char* name, const QString& caption) {
        auto* b = new QCheckBox(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    // A caption takes the given column and its widget the one after it: column 0 fills 0 and 1,
    // column 2 fills 2 and 3, which puts two pairs on a row.
    auto labelled = [&](const QString& caption, QWidget* w, int column = 0) {
        g->addWidget(new QLabel(caption, this), row, column);
        g->addWidget(w, row, column + 1);
    };

    mnumber1 = line("mnumber1", 20);
    // A lone "%" counts as no code criterion, so the untouched box does not narrow the search.
    mnumber1->setText(QStringLiteral("%"));
    mname1 = line("mname1", 100);
    labelled(search_number_caption, mnumber1);
    labelled(search_name_caption, mname1, 2);
    ++row;
    mtabag1 = combo("mtabag1", search_tabag_caption, 15);
    mband_1 = combo("mband_1", search_band_caption, 16);
    labelled(search_tabag_caption, mtabag1);
    labelled(search_band_caption, mband_1, 2);
    ++row;
    mband_2 = combo("mband_2", search_band1_caption, 37);
    mband_3 = combo("mband_3", search_band2_caption, 38);
    labelled(search_band1_caption, mband_2);
    labelled(search_band2_caption, mband_3, 2);
    ++row;
    munit_1 = combo("munit_1", search_unit_caption, 19);
    mcountry1 = combo("mcountry1", search_country_caption, 18);
    labelled(search_unit_caption, munit_1);
    labelled(search_country_caption, mcountry1, 2);
    ++row;
    mfanni1 = line("mfanni1", 100);
    install_free_text_check(mfanni1, notice_);
    mbarcode1 = line("mbarcode1", 20);
    mbarcode1->setAlignment(Qt::AlignRight);
    // Sends the box's events through eventFilter() of this tab, which switches its alignment.
    mbarcode1->installEventFilter(this);
    labelled(search_fanni_caption, mfanni1);
    labelled(search_barcode_caption, mbarcode1, 2);
    ++row;

    // The ranges: from box, "to" button, to box.
    struct range {
        // A reference is enough, as the captions are namespace-scope constants that outlive this
        // table.
        const QString& caption;
        QWidget *from, *to;
    };
    mstandard1 = range_box("mstandard1", this);
    mstandard2 = range_box("mstandard2", this);
    mprice1 = range_box("mprice1", this);
    mprice2 = range_box("mprice2", this);
    mmin_inv1 = range_box("mmin_inv1", this);
    mmin_inv2 = range_box("mmin_inv2", this);
    mmax_inv1 = range_box("mmax_inv1", this);
    mmax_inv2 = range_box("mmax_inv2", this);
    mlimit_inv1 = range_box("mlimit_inv1", this);
    mlimit_inv2 = range_box("mlimit_inv2", this);
    morder_inv1 = range_box("morder_inv1", this);
    morder_inv2 = range_box("morder_inv2", this);
    mdate1 = new ui::date_box(this);
    mdate1->setObjectName(QStringLiteral("mdate1"));
    mdate2 = new ui::date_box(this);
    mdate2->setObjectName(QStringLiteral("mdate2"));
    // The position decides the grid row, the index in to_buttons and the object name: the price
    // range at index 1 gets the button "to_2". Reordering the entries changes all three.
    const range ranges[7] = {
        {search_standard_caption, mstandard1, mstandard2}, {search_price_caption, mprice1, mprice2},
        {search_min_inv_caption, mmin_inv1, mmin_inv2},     {search_max_inv_caption, mmax_inv1, mmax_inv2},
        {search_limit_inv_caption, mlimit_inv1, mlimit_inv2}, {search_order_inv_caption, morder_inv1, morder_inv2},
        {search_date_caption, mdate1, mdate2},
    };
    for (int i = 0; i < 7; ++i) {
        labelled(ranges[i].caption, ranges[i].from);
        auto* to = new QPushButton(search_to_caption, this);
        to->setObjectName(QStringLiteral("to_%1").arg(i + 1));
        to_buttons[i] = to;
        g->addWidget(to, row, 2);
        g->addWidget(ranges[i].to, row, 3);
        QWidget* from = ranges[i].from;
        QWidget* end = ranges[i].to;
        // The two pointers are copied into the handler, because the loop's variables are gone when
        // a click arrives.
        connect(to, &QPushButton::clicked, this, [from, end] {
            // The start box's type picks the branch, and the end box is cast without a check. Both
            // boxes of a range must therefore be of the same kind, either date boxes or line
            // edits.
            if (auto* d = dynamic_cast<ui::date_box*>(from))
                static_cast<ui::date_box*>(end)->set_date_text(d->date_text());
            else
                static_cast<QLineEdit*>(end)->setText(static_cast<QLineEdit*>(from)->text());
        });
        ++row;
    }

    mnumber_latin1 = line("mnumber_latin1", 40);
    mname_latin1 = line("mname_latin1", 40);
    labelled(search_number_latin_caption, mnumber_latin1);
    labelled(search_name_latin_caption, mname_latin1, 2);
    ++row;
    mshakhes1 = combo("mshakhes1", QString(), 69);
    mtarif = line("mtarif", 100);
    labelled(shakhes_captions[0], mshakhes1);
    labelled(shakhes_captions[1], mtarif, 2);
    ++row;
    miran_code1 = line("miran_code1", 20);
    labelled(search_iran_code_caption, miran_code1);
    with_shenaseh = tick("with_shenaseh", search_with_shenaseh_caption);
    without_shenaseh = tick("without_shenaseh", search_without_shenaseh_caption);
    g->addWidget(with_shenaseh, row, 2);
    g->addWidget(without_shenaseh, row, 3);
    ++row;
    // Ticking one identifier box unticks the other.
    connect(with_shenaseh, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            without_shenaseh->setChecked(false);
    });
    connect(without_shenaseh, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            with_shenaseh->setChecked(false);
    });

    // This order is shared with search_usage_captions and with the indexes read in criteria(); a
    // change in one place must be made in all three.
    const char* usage_names[6] = {"mactive_mavad1", "mactive_sale1",  "mactive_kharid1",
                                  "mactive_amval1", "mactive_stock1", "mactive_product1"};
    for (int i = 0; i < 6; ++i) {
        usage[i] = tick(usage_names[i], search_usage_captions[i]);
        // Ticked boxes are joined by "and", so a fresh form asks for parts that have all six usage
        // flags set.
        usage[i]->setChecked(true);
        // Four boxes to a row: box 3 lands in column 3 of the first row, box 5 in column 1 of the
        // second. The row counter then moves on by two.
        g->addWidget(usage[i], row + i / 4, i % 4);
    }
    row += 2;
    mactive1 = tick("mactive1", search_active_caption);
    mun_active1 = tick("mun_active1", search_un_active_caption);
    mkhadamat1 = tick("mkhadamat1", search_khadamat_caption);
    marzesh1 = tick("marzesh1", search_arzesh_caption);
    int column = 0;
    for (QCheckBox* b : {mactive1, mun_active1, mkhadamat1, marzesh1})
        g->addWidget(b, row, column++);
    ++row;

    auto button = [&](const char* name, const QString& tip) {
        auto* b = new QPushButton(tip, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(tip);
        return b;
    };
    m_calc = button("m_calc", search_tip);
    m_undo = button("m_undo", search_clear_tip);
    sendto = button("sendto", part_set_tip);
    g->addWidget(m_calc, row, 0);
    g->addWidget(m_undo, row, 1);
    g->addWidget(sendto, row, 2);
    // The empty row under the buttons takes the spare height, so the rows above stay together at
    // the top.
    g->setRowStretch(row + 1, 1);
    // The indicator box offers list 69 at once, as the indicators grid does.
    mshakhes1->fill(lists(69));
}

// Only the alignment is touched here. The event goes on to the base class, which does not consume
// it, so the barcode box still handles its own focus change.
bool part_search_tab::eventFilter(QObject* watched, QEvent* event) {
    // The barcode box reads from the left while typed in.
    if (watched == mbarcode1) {
        if (event->type() == QEvent::FocusIn)
            mbarcode1->setAlignment(Qt::AlignLeft);
        else if (event->type() == QEvent::FocusOut)
            mbarcode1->setAlignment(Qt::AlignRight);
    }
    return QWidget::eventFilter(watched, event);
}

// Texts are passed on raw, blanks and grouping included. An unfilled box therefore gives an empty
// or neutral value, which search_condition() skips.
part_criteria part_search_tab::criteria() const {
    part_criteria c;
    c.number = mnumber1->text();
    c.name = mname1->text();
    c.tabag = mtabag1->currentText();
    c.band = mband_1->currentText();
    c.band1 = mband_2->currentText();
    c.band2 = mband_3->currentText();
    c.unit = munit_1->currentText();
    c.fanni = mfanni1->text();
    c.country = mcountry1->currentText();
    c.barcode = mbarcode1->text();
    c.standard_from = mstandard1->text();
    c.standard_to = mstandard2->text();
    c.price_from = mprice1->text();
    c.price_to = mprice2->text();
    c.min_inv_from = mmin_inv1->text();
    c.min_inv_to = mmin_inv2->text();
    c.max_inv_from = mmax_inv1->text();
    c.max_inv_to = mmax_inv2->text();
    c.limit_inv_from = mlimit_inv1->text();
    c.limit_inv_to = mlimit_inv2->text();
    c.order_inv_from = morder_inv1->text();
    c.order_inv_to = morder_inv2->text();
    // The indexes follow usage_names in the constructor.
    c.mavad = usage[0]->isChecked();
    c.sale = usage[1]->isChecked();
    c.kharid = usage[2]->isChecked();
    c.amval = usage[3]->isChecked();
    c.stock = usage[4]->isChecked();
    c.product = usage[5]->isChecked();
    c.active = mactive1->isChecked();
    c.un_active = mun_active1->isChecked();
    c.khadamat = mkhadamat1->isChecked();
    c.arzesh = marzesh1->isChecked();
    c.number_latin = mnumber_latin1->text();
    c.name_latin = mname_latin1->text();
    c.date_from = mdate1->date_text();
    c.date_to = mdate2->date_text();
    c.shakhes = mshakhes1->currentText();
    c.tarif = mtarif->text();
    c.with_shenaseh = with_shenaseh->isChecked();
    c.without_shenaseh = without_shenaseh->isChecked();
    c.iran_code = miran_code1->text();
    return c;
}

// This does not bring back the starting state: the usage boxes begin ticked and end up unticked
// here, so a search after clearing is no longer limited by usage.
void part_search_tab::clear() {
    // The code box is left empty instead of "%"; search_condition() treats both as no criterion.
    for (QLineEdit* e : {mnumber1, mname1, mfanni1, mbarcode1, mnumber_latin1, mname_latin1, mtarif, miran_code1})
        e->clear();
    for (ui::data_combo* c : {mtabag1, mband_1, mband_2, mband_3, munit_1, mcountry1, mshakhes1})
        c->set_value(QString());
    for (number_box* b : {mstandard1, mstandard2, mprice1, mprice2, mmin_inv1, mmin_inv2, mmax_inv1, mmax_inv2,
                          mlimit_inv1, mlimit_inv2, morder_inv1, morder_inv2})
        b->clear();
    // The empty date is the value that search_condition() recognises as an unfilled end.
    mdate1->set_date_text(calendar::empty_date);
    mdate2->set_date_text(calendar::empty_date);
    for (QCheckBox* b : usage)
        b->setChecked(false);
    mactive1->setChecked(false);
    marzesh1->setChecked(false);
}

}  // namespace stock
