/*
 * Builds the search panel of a person card in its legal or natural shape and turns what its boxes
 * hold into a person_criteria. The constructor makes the boxes, wires the few that act on each
 * other and lays them out; boxes the kind lacks stay null, and the methods after it allow for
 * that. criteria() only reads the boxes, leaving a field empty where the search should set no
 * condition, and clear() brings the panel back to that state. The drop-downs get their rows
 * through the functions in panel_lists, so no database is touched here.
 */
#include "partners/finder/finder_panel.h"

#include "partners/finder/form_boxes.h"

#include "platform/text/persian_date.h"
#include "platform/ui/data_combo.h"
#include "platform/ui/date_box.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <type_traits>

namespace partners::finder {
namespace {

QPushButton* button(const char* name, const QString& caption, const QString& tip, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    if (!tip.isEmpty())
        b->setToolTip(tip);
    // Inside a dialog an auto-default button could be pressed by Enter typed in one of the
    // criteria boxes.
    b->setAutoDefault(false);
    return b;
}

// The chosen row's cell of `column`; the row named by the text when none
// was chosen; empty when the text names no row.
QString chosen_cell(const ui::data_combo* box, int column) {
    // A chosen row counts only while the text still equals its shown cell. If the text has been
    // changed since, the text decides, so the code of an earlier choice is not used for another
    // name. Trusting the row first matters when two rows show the same name: the text alone could
    // not tell them apart.
    int row = box->chosen_row();
    if (row < 0 || box->cell(row, box->property("shown").toInt()).trimmed() != box->currentText().trimmed())
        row = box->row_of(box->currentText());
    return row < 0 ? QString() : box->cell(row, column).trimmed();
}

}  // namespace

// Every box is created with the panel as its parent, so Qt deletes them with it. The order of the
// steps matters: the connections and the layout use the member pointers, which must be set by
// then.
finder_panel::finder_panel(panel_lists lists, std::function<void(const QString&)> notice, panel_kind kind,
                           QWidget* parent)
    : QWidget(parent), kind_(kind) {
    const bool natural = kind == panel_kind::natural;
    setObjectName(QStringLiteral("SSPanel5"));
    auto* g = new QGridLayout(this);
    auto combo = [&](const char* name, const QStringList& captions, int shown, std::function<std::vector<QStringList>()> rows) {
        auto* box = new ui::data_combo(QString::fromLatin1(name), captions, shown, this);
        // chosen_cell reads this property to know which column the text is compared with. Without
        // it the property would read as 0, and a list such as file_mix_list, which shows column 1,
        // would have its names compared with its codes.
        box->setProperty("shown", shown);
        box->set_source(std::move(rows));
        box->notice = notice;
        return box;
    };
    auto lookup = [&](const char* name, const char* caption, int code) {
        // The source runs long after the constructor has returned and its lists parameter is gone,
        // so the inner lambda holds its own copy of the function and the code. A lookup that was
        // not supplied gives an empty list.
        auto source = lists.lookup;
        return combo(name, {QString::fromUtf8(caption)}, 0, [source, code] {
            return source ? source(code) : std::vector<QStringList>{};
        });
    };
    m_laghab = lookup("m_laghab", "عنوان", 5);
    m_tabag = lookup("m_tabag", "طبقه بندي", 6);
    if (natural) {
        m_sex = combo("m_sex", {QStringLiteral("عنوان")}, 0, lists.sexes);
        m_shoghol = lookup("m_shoghol", "شغل", 14);
    } else {
        m_faliat = lookup("m_faliat", "فعاليت", 7);
        m_bakhsh = lookup("m_bakhsh", "بخش", 11);
    }
    m_artabat = lookup("m_artabat", "ارتباط", 8);
    m_city = lookup("m_city", "شهر", 9);
    m_ostan = lookup("m_ostan", "استان", 10);
    mmantageh1 = lookup("mmantageh1", "منطقه", 104);
    mnahiyeh1 = lookup("mnahiyeh1", "ناحيه", 105);
    file_mix_list = combo("file_mix_list", {QStringLiteral("كد"), QStringLiteral("نام")}, 1, lists.collections);
    // The name in column 2 is what the user sees; criteria() takes the code from column 0.
    person_sale_list1 = combo("person_sale_list1", {QStringLiteral("سريال"), QStringLiteral("no_person"), QStringLiteral("نام")},
                              2, lists.agents);
    part_list = combo("part_list", {QStringLiteral("كد كالا"), QStringLiteral("نام")}, 1, lists.parts);
    mshakhes1 = combo("mshakhes1", {QStringLiteral("شاخص")}, 0, lists.index_types);
    mshakhes2 = combo("mshakhes2", {QStringLiteral("شاخص")}, 0, lists.index_types);

    if (natural)
        m_name = text_box("m_name", 20, this);
    m_family = text_box("m_family", 100, this);
    m_economy = text_box("m_economy", 30, this);
    m_post_code = text_box("m_post_code", 30, this);
    m_e_mail = text_box("m_e_mail", 30, this);
    m_internet = text_box("m_internet", 30, this);
    m_tel = text_box("m_tel", 30, this);
    if (!natural)
        m_nafar = text_box("m_nafar", 30, this);
    m_mobile = text_box("m_mobile", 20, this);
    m_fax1 = text_box("m_fax1", 20, this);
    m_fax2 = text_box("m_fax2", 20, this);
    m_shenaseh = text_box("m_shenaseh", 20, this);
    if (!natural)
        m_sabat = text_box("m_sabat", 20, this);
    m_shakhes1 = text_box("m_shakhes1", 20, this);
    m_shakhes2 = text_box("m_shakhes2", 20, this);
    m_shakhes3 = text_box("m_shakhes3", 20, this);
    m_shakhes4 = text_box("m_shakhes4", 20, this);
    m_address = text_box("m_address", 100, this);
    m_attach = text_box("m_attach", 100, this);
    mpart_code = text_box("mpart_code", 1000, this);
    mpart_name = text_box("mpart_name", 1000, this);
    comment = text_box("comment", 1000, this);
    // These three are never put in the layout, and if left visible they would lie over the panel's
    // top left corner. The first two keep the code and name of the chosen product.
    for (QLineEdit* hidden : {mpart_code, mpart_name, comment})
        hidden->hide();
    // Qt sends activated for a choice made by the user, not for a text set by the program, so
    // emptying part_list in clear() does not touch the stored code and name.
    connect(part_list, qOverload<int>(&QComboBox::activated), this, [this](int row) {
        mpart_code->setText(part_list->cell(row, 0));
        mpart_name->setText(part_list->cell(row, 1));
    });
    mdate1 = new ui::date_box(this);
    mdate1->setObjectName(QStringLiteral("mdate1"));
    mdate2 = new ui::date_box(this);
    mdate2->setObjectName(QStringLiteral("mdate2"));
    SSCommand12 = button("SSCommand12", QStringLiteral("تا"), {}, this);
    SSCommand11 = button(natural ? "SSCommand7" : "SSCommand11", QStringLiteral("تا"), {}, this);
    SSCommand10 = button(natural ? "SSCommand8" : "SSCommand10", QStringLiteral("تا"), {}, this);
    connect(SSCommand12, &QPushButton::clicked, this, [this] { mdate2->set_date_text(mdate1->date_text()); });
    // Equal bounds have a meaning of their own in the search: 5 and 5 ask for an index value equal
    // to 5, while 5 and 9 ask for one value of at least 5 and one of at most 9.
    connect(SSCommand11, &QPushButton::clicked, this, [this] { m_shakhes2->setText(m_shakhes1->text()); });
    connect(SSCommand10, &QPushButton::clicked, this, [this] { m_shakhes4->setText(m_shakhes3->text()); });

    only_fax = check_box("only_fax", QStringLiteral("فاكس دارد "), this);
    notonly_fax = check_box("notonly_fax", QStringLiteral("فاكس ندارند"), this);
    only_mail = check_box("only_mail", QStringLiteral("ايميل دارد"), this);
    notonly_mail = check_box("notonly_mail", QStringLiteral(" ايميل ندارند"), this);
    ONLY_MOBILE = check_box("ONLY_MOBILE", QStringLiteral("موبايل دارد"), this);
    notONLY_MOBILE = check_box("notONLY_MOBILE", QStringLiteral("موبايل ندارند"), this);
    m_active = check_box("m_active", QStringLiteral("اشخاص غير فعال"), this);
    m_unactive = check_box("m_unactive", QStringLiteral("اشخاص فعال"), this);
    // The order here is also the order of the columns in which the pairs are laid out below.
    const std::pair<QCheckBox*, QCheckBox*> pairs[] = {
        {only_fax, notonly_fax}, {only_mail, notonly_mail}, {ONLY_MOBILE, notONLY_MOBILE}, {m_active, m_unactive}};
    // The handlers listen to clicked, which setChecked does not send, so unchecking the partner
    // sets off nothing further. The exclusion matters because the search joins its conditions with
    // AND: has_fax and no_fax together would match nobody.
    for (const auto& [a, b] : pairs) {
        // Checking one of a pair unchecks the other; unchecking leaves it.
        connect(a, &QCheckBox::clicked, b, [b](bool on) { if (on) b->setChecked(false); });
        connect(b, &QCheckBox::clicked, a, [a](bool on) { if (on) a->setChecked(false); });
    }

    m_calc = button("m_calc", QStringLiteral("محاسبه"), QStringLiteral("محاسبه"), this);
    m_undo = button("m_undo", QStringLiteral("پاك كن"), QStringLiteral("پاك كن"), this);
    sendto = button("sendto", QStringLiteral("انتقال به مجموع اشخاص"), QStringLiteral("انتقال به مجموع اشخاص"), this);

    // Two columns of labelled boxes, then the ranges, the pairs and the buttons.
    std::vector<labelled> boxes;
    // Only boxes that exist for the kind may enter this list, since lay_out puts each one into the
    // grid. The order is the reading order, two boxes to a row, so an insertion moves all that
    // follow.
    if (natural)
        boxes = {
            {"لقب", m_laghab},           {"", m_sex},
            {"نام", m_name},             {"فاميلي", m_family},
            {"طبقه بندي", m_tabag},      {"شغل", m_shoghol},
        };
    else
        boxes = {
            {"عنوان", m_laghab},    {"نام", m_family},     {"طبقه بندي", m_tabag},
            {"فعاليت", m_faliat},   {"بخش", m_bakhsh},
        };
    const std::vector<labelled> shared = {
        {"ارتباط", m_artabat},         {"شهر", m_city},
        {"استان", m_ostan},            {"كد اقتصادي", m_economy},
        {"كد پستي", m_post_code},      {"ايميل", m_e_mail},
        {"سايت", m_internet},          {"شماره تلفن", m_tel},
    };
    boxes.insert(boxes.end(), shared.begin(), shared.end());
    if (!natural)
        boxes.push_back({"نام كاركنان", m_nafar});
    const std::vector<labelled> rest = {
        {"موبايل م", m_mobile},           {"مجموع اشخاص", file_mix_list},
        {natural ? "کد ملي" : "شناسه ملي", m_shenaseh}, {"نماينده فروش", person_sale_list1},
        {"منطقه", mmantageh1},            {"ناحيه", mnahiyeh1},
    };
    boxes.insert(boxes.end(), rest.begin(), rest.end());
    if (!natural)
        boxes.push_back({"شماره ثبت", m_sabat});
    boxes.insert(boxes.end(), {{"محصول", part_list}, {"آدرس", m_address}, {"توضيحات", m_attach}});
    // The legal panel has 24 boxes, which fill rows 0 to 11; the natural one has 23, which leave
    // row 11 half full. Both return 12 as the next free row.
    int row = lay_out(g, boxes, 2);
    // Puts one range on a row of its own across all four grid columns, two label-and-box pairs
    // wide, and moves row on. The lead is a label for the dates and the index drop-down for the
    // index ranges.
    auto range_row = [&](QWidget* lead, QWidget* from, QPushButton* to_button, QWidget* to) {
        auto* h = new QHBoxLayout;
        h->addWidget(lead);
        h->addWidget(from);
        h->addWidget(to_button);
        h->addWidget(to);
        g->addLayout(h, row++, 0, 1, 4);
    };
    auto* fax_row = new QHBoxLayout;
    fax_row->addWidget(new QLabel(natural ? QStringLiteral("فاكس مستقيم") : QStringLiteral("فاكس م"), this));
    fax_row->addWidget(m_fax1);
    fax_row->addWidget(m_fax2);
    g->addLayout(fax_row, row++, 0, 1, 4);
    range_row(new QLabel(QStringLiteral("از تاريخ ايجاد"), this), mdate1, SSCommand12, mdate2);
    range_row(mshakhes1, m_shakhes1, SSCommand11, m_shakhes2);
    range_row(mshakhes2, m_shakhes3, SSCommand10, m_shakhes4);
    auto* checks = new QGridLayout;
    int pair_column = 0;
    for (const auto& [a, b] : pairs) {
        checks->addWidget(a, 0, pair_column);
        checks->addWidget(b, 1, pair_column++);
    }
    g->addLayout(checks, row++, 0, 1, 4);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {m_calc, m_undo, sendto})
        buttons->addWidget(b);
    buttons->addStretch(1);
    g->addLayout(buttons, row++, 0, 1, 4);
    // By now row is one past the buttons. This empty row takes the spare height, so the boxes stay
    // together at the top.
    g->setRowStretch(row, 1);
}

// clear() reaches the drop-downs only through this list, so a new one must be added here. Those
// the kind lacks are null and are removed, which spares the caller a test.
std::vector<ui::data_combo*> finder_panel::combos() const {
    std::vector<ui::data_combo*> all = {m_laghab,    m_tabag,     m_faliat,    m_bakhsh,    m_artabat,
                                        m_city,      m_ostan,     file_mix_list, person_sale_list1,
                                        mmantageh1,  mnahiyeh1,   part_list,   mshakhes1,   mshakhes2,
                                        m_sex,       m_shoghol};
    std::erase(all, nullptr);
    return all;
}

// The hidden boxes mpart_code, mpart_name and comment are left out on purpose of clear(), which
// empties what is listed here.
std::vector<QLineEdit*> finder_panel::texts() const {
    std::vector<QLineEdit*> all = {m_family,   m_economy,  m_post_code, m_e_mail,   m_internet, m_tel,
                                   m_nafar,    m_mobile,   m_fax1,      m_fax2,     m_shenaseh, m_sabat,
                                   m_shakhes1, m_shakhes2, m_shakhes3,  m_shakhes4, m_address,  m_attach,
                                   m_name};
    std::erase(all, nullptr);
    return all;
}

person_criteria finder_panel::criteria() const {
    person_criteria c;
    c.laghab = m_laghab->currentText();
    c.tabag = m_tabag->currentText();
    // Reads a box that may be missing in this kind; a null one gives an empty text, which sets no
    // condition. The branch is chosen at compile time because a line edit has text() and a
    // drop-down currentText().
    const auto text_of = [](const auto* box) {
        if constexpr (std::is_same_v<std::decay_t<decltype(*box)>, QLineEdit>)
            return box ? box->text() : QString();
        else
            return box ? box->currentText() : QString();
    };
    c.bakhsh = text_of(m_bakhsh);
    c.sex = text_of(m_sex);
    c.name = text_of(m_name);
    c.shoghol = text_of(m_shoghol);
    c.family = m_family->text();
    c.nafar = text_of(m_nafar);
    c.artabat = m_artabat->currentText();
    c.economy = m_economy->text();
    c.post_code = m_post_code->text();
    c.e_mail = m_e_mail->text();
    c.internet = m_internet->text();
    c.city = m_city->currentText();
    c.ostan = m_ostan->currentText();
    c.address = m_address->text();
    c.attach = m_attach->text();
    // Go by the captions here: m_active is the check box for inactive persons and m_unactive the
    // one for active persons.
    c.only_inactive = m_active->isChecked();
    c.only_active = m_unactive->isChecked();
    // Name, lower bound, upper bound. The search ignores the bounds when the name is empty.
    c.index1 = {mshakhes1->currentText(), m_shakhes1->text(), m_shakhes2->text()};
    c.index2 = {mshakhes2->currentText(), m_shakhes3->text(), m_shakhes4->text()};
    c.has_fax = only_fax->isChecked();
    c.has_mail = only_mail->isChecked();
    c.faliat = text_of(m_faliat);
    c.has_mobile = ONLY_MOBILE->isChecked();
    c.no_fax = notonly_fax->isChecked();
    c.no_mail = notonly_mail->isChecked();
    c.no_mobile = notONLY_MOBILE->isChecked();
    c.mobile = m_mobile->text();
    c.fax1 = m_fax1->text();
    c.fax2 = m_fax2->text();
    c.sabat = text_of(m_sabat);
    c.tel = m_tel->text();
    // The stored product code survives clear(), so it counts only while the product box shows a
    // text.
    if (!part_list->currentText().trimmed().isEmpty())
        c.part = mpart_code->text();
    c.mantageh = mmantageh1->currentText();
    c.nahiyeh = mnahiyeh1->currentText();
    if (!person_sale_list1->currentText().trimmed().isEmpty()) {
        // An agent the list does not name matches nobody.
        const QString code = chosen_cell(person_sale_list1, 0);
        // An empty code would drop the condition and list the persons of every agent. The
        // character \x01 is not a blank, so it survives the trimming in the search and is compared
        // like a real code.
        c.sale_agent = code.isEmpty() ? QStringLiteral("\x01") : code;
    }
    c.shenaseh = m_shenaseh->text();
    // An empty date box holds calendar::empty_date, not an empty text. Passed on, it would be
    // taken for a real bound, so the field is left empty instead.
    if (mdate1->date_text() != calendar::empty_date)
        c.date_from = mdate1->date_text();
    if (mdate2->date_text() != calendar::empty_date)
        c.date_to = mdate2->date_text();
    if (!file_mix_list->currentText().trimmed().isEmpty()) {
        const QString number = chosen_cell(file_mix_list, 0);
        // As with the agent, an empty number would lift the condition. With "0" it stays, and the
        // search looks for the members of collection 0.
        c.collection = number.isEmpty() ? QStringLiteral("0") : number;
    }
    return c;
}

void finder_panel::clear() {
    for (ui::data_combo* box : combos())
        box->set_value(QString());
    for (QLineEdit* box : texts())
        box->clear();
    // This is the value criteria() recognises as no date, so both bounds drop out of the next
    // search.
    mdate1->set_date_text(calendar::empty_date);
    mdate2->set_date_text(calendar::empty_date);
    for (QCheckBox* box : {only_fax, notonly_fax, only_mail, notonly_mail, ONLY_MOBILE, notONLY_MOBILE, m_active, m_unactive})
        box->setChecked(false);
}

}  // namespace partners::finder
