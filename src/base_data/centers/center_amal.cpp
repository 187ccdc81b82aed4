#include "base_data/centers/center_amal.h"

#include "base_data/centers/center_texts.h"
#include "main_window/lookup_lists.h"
#include "platform/db/connection.h"
#include "platform/ui/busy.h"
#include "platform/ui/date_box.h"
#include "platform/ui/escape_close.h"
#include "platform/ui/grid/item_grid.h"
#include "platform/ui/zoom.h"
#include "startup/login_state.h"
#include "platform/ui/data_combo.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

namespace centers {
namespace {

int company() { return startup::login_state().active_company; }

struct column_def {
    const char* name;   // the column's name (and its name in the layout file)
    const char* bound;  // the result column it shows
    const char16_t* caption;
};

struct tab_def {
    const char16_t* caption;
    const char* grid;
    std::vector<column_def> columns;
    std::vector<const char*> totals;
};

std::vector<column_def> cash_columns(const char* amount, const char16_t* caption) {
    return {{amount, amount, caption},
            {"projeh", "projeh", u"پروژه"},
            {"center", "center", u"مركز"},
            {"bank_name", "bank_name", u"حساب"},
            {"situation_name", "situation_name", u"وضعيت چك"},
            {"babat", "babat", u"بابت"},
            {"person_name", "person_name", u"شخص"},
            {"vosol_date", "vosol_date", u"وصول"},
            {"resead_date", "resead_date", u"سررسيد"},
            {"date", "date", u"تاريخ"},
            {"no", "no", u"نوع"},
            {"serial", "serial", u"سند"}};
}

const std::vector<column_def>& store_columns() {
    static const std::vector<column_def> c = {
        {"amount", "amount", u"مبلغ"},         {"fee", "fee", u"في"},
        {"quantity", "quantity", u"تعداد"},    {"projeh_name", "projeh_name", u"نام پروژه"},
        {"projeh", "projeh", u"پروژه"},        {"center_name", "center_name", u"نام مركز"},
        {"center", "center", u"مركز"},         {"in_out", "in_out", u"ماهيت"},
        {"person_name", "person_name", u"نام شخص"}, {"person_code", "person", u"شخص"},
        {"stock_name", "stock_name", u"انبار"}, {"part_name", "part_name", u"نام كالا"},
        {"part", "part", u"كد كالا"},          {"date", "date", u"تاريخ"},
        {"serial", "serial", u"سند"}};
    return c;
}

std::vector<column_def> invoice_columns(const char16_t* person_name, const char16_t* person) {
    return {{"amount", "amount", u"مبلغ"},
            {"takhfif", "takhfif", u"تخفيف"},
            {"fee", "fee", u"في"},
            {"quantity", "quantity", u"تعداد"},
            {"carton", "carton", u"كارتن"},
            {"center_name", "center_name", u"نام مركز"},
            {"center", "center", u"مركز"},
            {"person_name_sale", "person_name_sale", u"نماينده فروش"},
            {"person_name", "person_name", person_name},
            {"person", "person", person},
            {"station", "station", u"ايستگاه"},
            {"stock_name", "stock_name", u"انبار"},
            {"part_name", "part_name", u"نام كالا"},
            {"part", "part", u"كد كالا"},
            {"date", "date", u"تاريخ"},
            {"factor", "factor", u"فاكتور"},
            {"serial", "serial", u"serial_number"}};
}

const std::vector<tab_def>& tabs() {
    static const std::vector<tab_def> all = {
        {u"اسناد حسابداري ", "SSDBGrid1",
         {{"credit", "credit", u"بستانكار"},
          {"debit", "debit", u"بدهكار"},
          {"explain", "explain", u"شرح"},
          {"projeh", "projeh", u"پروژه"},
          {"taf_name", "taf_name", u"نام تفصيلي"},
          {"hasab_name", "hasab_name", u"نام حساب"},
          {"date", "date", u"تاريخ"},
          {"serial", "serial", u"سند"}},
         {"sum_debit", "sum_credit"}},
        {u"اسناد دريافت ", "SSDBGrid2", cash_columns("money_res", u"مبلغ دريافت"), {"sum_sum_res"}},
        {u"اسناد پرداخت ", "SSDBGrid3", cash_columns("money_pay", u"مبلغ پرداخت"), {"sum_sum_pay"}},
        {u"اسناد وارده انبار ", "SSDBGrid4", store_columns(), {"sum_i_quantity", "sum_i_fee", "sum_i_amount"}},
        {u"اسناد صادره انبار ", "ssdbgrid5", store_columns(), {"sum_0_quantity", "sum_o_fee", "sum_o_amount"}},
        {u"فاكتورهاي خريد ", "SSDBGrid6", invoice_columns(u"نام فروشنده", u"كد فروشنده"),
         {"sum_quantity", "sum_fee", "sum_amount"}},
        {u"فاكتورهاي فروش ", "SSDBGrid7", invoice_columns(u"نام خريدار", u"كد خريدار"),
         {"sum_quantity1", "sum_fee1", "sum_amount1"}},
        {u"نامه هاي وارده ", "SSDBGrid8",
         {{"mozoh", "mozoh", u"موضوع نامه"},
          {"vahead_gir", "vahead_gir", u"واحد گيرنده"},
          {"gir_name", "gir_name", u"گيرنده"},
          {"vahead_faras", "vahead_faras", u"واحد فرستنده"},
          {"faras_name", "faras_name", u"فرستنده"},
          {"peavast", "peavast", u"پيوست"},
          {"nameh_date", "nameh_date", u"تاريخ نامه"},
          {"nameh_num", "nameh_num", u"شماره نامه"},
          {"daftar_num", "daftar_num", u"رديف دفتر"}},
         {}},
        {u"نامه هاي صادره ", "SSDBGrid9",
         {{"mozoh", "mozoh", u"موضوع نامه"},
          {"vahead_faras", "vahead_faras", u"واحد فرستنده"},
          {"faras_name", "faras_name", u"فرستنده"},
          {"gir_name", "gir_name", u"گيرنده"},
          {"peavast", "peavast", u"پيوست"},
          {"nameh_date", "nameh_date", u"تاريخ نامه"},
          {"nameh_num", "nameh_num", u"شماره نامه"},
          {"daftar_num", "daftar_num", u"رديف دفتر"}},
         {}},
        {u"ليست پرسنل", "SSDBGrid10",
         {{"number_id", "number_id", u"شماره شناسنامه"},
          {"father", "father", u"نام پدر"},
          {"cart", "cart", u"شماره كارت"},
          {"family", "family", u"نام خانوادگي"},
          {"name", "name", u"نام "},
          {"person", "person", u"شماره پرسنلي"}},
         {}},
        {u"اموال و دارايي", "SSDBGrid11",
         {{"tamam", "tamam", u"قيمت تمام شده"},
          {"kharid", "kharid", u"قيمت خريد"},
          {"fee", "fee", u"في متوسط"},
          {"quantity", "quantity", u"تعداد"},
          {"unit", "unit", u"واحد"},
          {"name", "name", u"نام كالا"},
          {"part", "part", u"كد كالا"}},
         {"sum_quantity_amval", "sum_kharid_amval", "sum_tamam_amval"}},
    };
    return all;
}

QString text_of(const char16_t* t) { return QString::fromUtf16(t); }

// The accounting tab's account columns: names, or codes after SSCommand2.
std::array<QString, 2> account_binding(bool codes) {
    return codes ? std::array<QString, 2>{QStringLiteral("number5"), QStringLiteral("hasab")}
                 : std::array<QString, 2>{QStringLiteral("taf_name"), QStringLiteral("hasab_name")};
}

}  // namespace

center_amal::center_amal(db::connection* conn, browse::prompts ask, QWidget* parent)
    : QWidget(parent), conn_(conn), ask_(std::move(ask)) {
    setObjectName(QStringLiteral("center_amal"));
    setWindowTitle(amal_caption);
    setLayoutDirection(Qt::RightToLeft);
    build();
    ui::install_escape_close(this);
    in_out->setChecked(true);
    in_out1->setChecked(true);
    for (int t = 0; t < amal_tab_count; ++t)
        ui::use_grid_layout_file(*grids[t], objectName(), t + 1);
    try {
        const auto [from, to] = default_period(this->conn(), company());
        mdate1->set_date_text(from);
        mdate2->set_date_text(to);
    } catch (const db::db_exception& e) {
        if (ask_.error)
            ask_.error(e.error());
    }
}

db::connection& center_amal::conn() const { return conn_ ? *conn_ : db::shared(); }

void center_amal::build() {
    auto* top = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    top->addLayout(head);
    center_list = new ui::data_combo(QStringLiteral("center_list"), {amal_center_caption, amal_name_caption}, 1, this);
    center_list->set_source([this] {
        std::vector<QStringList> rows;
        // Opened: read again when the centre table's stamp has moved.
        const db::row_set& list = main_window::current_list(conn(), QStringLiteral("list_center"));
        for (const QVariantList& r : list.rows())
            rows.push_back({r.value(1).toString().trimmed(), r.value(0).toString().trimmed()});
        return rows;
    });
    center_list->notice = [this](const QString& t) { if (ask_.notice) ask_.notice(t); };
    connect(center_list, qOverload<int>(&QComboBox::activated), this,
            [this](int row) { code_ = center_list->cell(row, 0); });
    head->addWidget(center_list);
    head->addWidget(new QLabel(amal_from_label, this));
    mdate1 = new ui::date_box(this);
    mdate1->setObjectName(QStringLiteral("mdate1"));
    head->addWidget(mdate1);
    SSCommand1 = new QPushButton(amal_to_button, this);
    SSCommand1->setObjectName(QStringLiteral("SSCommand1"));
    head->addWidget(SSCommand1);
    mdate2 = new ui::date_box(this);
    mdate2->setObjectName(QStringLiteral("mdate2"));
    head->addWidget(mdate2);
    m_calc = new QPushButton(this);
    m_calc->setObjectName(QStringLiteral("m_calc"));
    m_calc->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    head->addWidget(m_calc);
    connect(SSCommand1, &QPushButton::clicked, this, [this] { mdate2->set_date_text(mdate1->date_text()); });
    connect(m_calc, &QPushButton::clicked, this, [this] { calc(); });

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    top->addWidget(SSTab1);
    for (int t = 0; t < amal_tab_count; ++t) {
        const tab_def& def = tabs()[t];
        auto* page = new QWidget(SSTab1);
        auto* l = new QVBoxLayout(page);
        auto* g = new ui::item_grid(page);
        g->setObjectName(QString::fromLatin1(def.grid));
        std::vector<ui::grid_column> columns;
        for (const column_def& c : def.columns)
            columns.push_back({QString::fromLatin1(c.name), text_of(c.caption), 1200});
        g->set_columns(columns);
        g->set_view_only();
        l->addWidget(g);
        grids[t] = g;
        auto* sums = new QHBoxLayout;
        for (const char* name : def.totals) {
            auto* label = new QLabel(t == static_cast<int>(amal_tab::assets) ? QString() : QStringLiteral("0"), page);
            label->setObjectName(QString::fromLatin1(name));
            sums->addWidget(label);
            totals[t].push_back(label);
        }
        l->addLayout(sums);
        if (t == static_cast<int>(amal_tab::vouchers)) {
            SSCommand2 = new QPushButton(amal_codes_button, page);
            SSCommand2->setObjectName(QStringLiteral("SSCommand2"));
            sums->addWidget(SSCommand2);
            connect(SSCommand2, &QPushButton::clicked, this, [this] { toggle_accounts(); });
        }
        if (t == static_cast<int>(amal_tab::store_in) || t == static_cast<int>(amal_tab::store_out)) {
            const QString suffix = t == static_cast<int>(amal_tab::store_in) ? QString() : QStringLiteral("1");
            auto box = [&](const char* name, const QString& caption) {
                auto* b = new QCheckBox(caption, page);
                b->setObjectName(QString::fromLatin1(name) + suffix);
                sums->addWidget(b);
                return b;
            };
            QCheckBox* a = box("in_out", amal_in_out);
            QCheckBox* p = box("part", amal_part);
            QCheckBox* c = box("code_person", amal_code_person);
            if (suffix.isEmpty())
                in_out = a, part = p, code_person = c;
            else
                in_out1 = a, part1 = p, code_person1 = c;
            column_box(a, t, QStringLiteral("in_out"), 0);
            column_box(p, t, QStringLiteral("part"), 1500);
            column_box(c, t, QStringLiteral("person_code"), 700);
        }
        SSTab1->addTab(page, text_of(def.caption));
    }
    resize(900, 560);
    ui::place_form(this, startup::login_state().zoom_percent, 0);
}

void center_amal::column_box(QCheckBox* box, int tab, const QString& field, int width_twips) {
    connect(box, &QCheckBox::toggled, this, [this, tab, field, width_twips](bool on) {
        ui::item_grid* g = grids[tab];
        const int c = g->column_of(field);
        if (c < 0)
            return;
        g->setColumnHidden(c, !on);
        if (on && width_twips > 0)
            g->setColumnWidth(c, ui::twips_to_pixels(width_twips));
    });
    // The boxes start as the design has them: only the nature column shown.
    grids[tab]->setColumnHidden(grids[tab]->column_of(field), field != QLatin1String("in_out"));
}

QString center_amal::chosen_code() const {
    const QString typed = center_list->currentText().trimmed();
    if (typed.isEmpty())
        return {};
    if (!code_.isEmpty())
        return code_;
    for (int r = 0; r < center_list->row_count(); ++r)
        if (center_list->cell(r, 1) == typed)
            return center_list->cell(r, 0);
    return {};
}

bool center_amal::choose(const QString& code) {
    center_list->refill();
    for (int r = 0; r < center_list->row_count(); ++r)
        if (center_list->cell(r, 0) == code.trimmed()) {
            center_list->set_value(center_list->cell(r, 1));
            code_ = center_list->cell(r, 0);
            return true;
        }
    return false;
}

void center_amal::fill(int tab, const db::row_set& rows) {
    ui::item_grid* g = grids[tab];
    const tab_def& def = tabs()[tab];
    std::vector<int> source;
    for (size_t c = 0; c < def.columns.size(); ++c) {
        QString bound = QString::fromLatin1(def.columns[c].bound);
        if (tab == static_cast<int>(amal_tab::vouchers) && (c == 4 || c == 5))
            bound = account_binding(codes_)[c - 4];
        source.push_back(rows.column_index(bound));
    }
    for (const QVariantList& r : rows.rows()) {
        QStringList cells;
        for (int s : source)
            cells << (s >= 0 ? r.value(s).toString() : QString());
        g->append_row(cells);
    }
}

void center_amal::tint(int tab) {
    // Lines of even-numbered documents stand out, so consecutive documents
    // show as alternating bands.
    ui::item_grid* g = grids[tab];
    const int last = g->columnCount() - 1;
    const QColor sample(240, 240, 224);
    for (int r = 0; r < g->data_row_count(); ++r) {
        const QString text = g->cell(r, last).trimmed();
        int digits = 0;
        while (digits < text.size() && text[digits].isDigit())
            ++digits;
        const qint64 number = text.left(digits).toLongLong();
        if (number % 2 == 0)
            for (int c = 0; c <= last; ++c)
                if (QTableWidgetItem* item = g->item(r, c))
                    item->setBackground(sample);
    }
}

void center_amal::calc() {
    if (center_list->currentText().trimmed().isEmpty()) {
        if (ask_.notice)
            ask_.notice(amal_no_center);
        center_list->setFocus();
        return;
    }
    const int tab = SSTab1->currentIndex();
    try {
        ui::busy_spell busy;
        const amal_result r =
            query_tab(conn(), static_cast<amal_tab>(tab), chosen_code(), mdate1->date_text(), mdate2->date_text(), company());
        grids[tab]->clear_rows();
        ui::use_grid_layout_file(*grids[tab], objectName(), tab + 1);
        if (tab == static_cast<int>(amal_tab::vouchers))
            voucher_rows_ = r.attached ? r.rows : db::row_set();
        if (r.attached) {
            fill(tab, r.rows);
            if (tab <= static_cast<int>(amal_tab::sales))
                tint(tab);
        }
        for (size_t i = 0; i < totals[tab].size(); ++i)
            totals[tab][i]->setText(r.totals.value(static_cast<int>(i)));
    } catch (const db::db_exception& e) {
        if (ask_.error)
            ask_.error(e.error());
    }
}

void center_amal::toggle_accounts() {
    codes_ = !codes_;
    ui::item_grid* g = grids[0];
    g->setHorizontalHeaderItem(4, new QTableWidgetItem(codes_ ? amal_taf_code : amal_taf_name));
    g->setHorizontalHeaderItem(5, new QTableWidgetItem(codes_ ? amal_codes_button : amal_names_button));
    SSCommand2->setText(codes_ ? amal_names_button : amal_codes_button);
    g->clear_rows();
    fill(0, voucher_rows_);
    tint(0);
}

}  // namespace centers
