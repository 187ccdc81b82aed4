#include "stock/part_lists.h"

#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/transaction.h"
#include "platform/ui/escape_close.h"
#include "platform/ui/grid/item_grid.h"
#include "startup/error_report.h"
#include "startup/forms/dialogs.h"
#include "startup/login_state.h"
#include "stock/part_texts.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace stock {

store_settings read_store_settings(db::connection& conn, int company) {
    const QString select = QStringLiteral("SELECT tabag, band, band1, band2, counter, separator, part_adam FROM stock_setup "
                                          "WHERE company = ?") +
                           conn.sql().top(1);
    db::row_set r = conn.query(select, {company});
    if (r.record_count() == 0) {
        conn.exec(QStringLiteral("INSERT INTO stock_setup (company) VALUES (?)"), {company});
        r = conn.query(select, {company});
    }
    store_settings s;
    if (r.record_count() == 0)
        return s;
    s.tabag = r.field(0).toInt();
    s.band = r.field(1).toInt();
    s.band1 = r.field(2).toInt();
    s.band2 = r.field(3).toInt();
    s.counter = r.field(4).toInt();
    s.separator = r.field(5).toString().trimmed();
    s.part_adam = r.field(6).toInt();
    return s;
}

const std::vector<part_list>& part_lists() {
    static const std::vector<part_list> lists = {
        {QStringLiteral("list_tabag_part"), 15, part_list_kind::segment, list_tabag_part_caption,
         list_tabag_part_name_caption, code_caption, [](const store_settings& s) { return s.tabag; }},
        {QStringLiteral("list_group_part"), 16, part_list_kind::segment, list_group_part_caption,
         list_group_part_name_caption, code_caption, [](const store_settings& s) { return s.band; }},
        {QStringLiteral("list_group1_part"), 37, part_list_kind::segment, list_group1_part_caption,
         list_group1_part_name_caption, code_caption, [](const store_settings& s) { return s.band1; }},
        {QStringLiteral("list_group2_part"), 38, part_list_kind::segment, list_group2_part_caption,
         list_group2_part_name_caption, code_caption, [](const store_settings& s) { return s.band2; }},
        {QStringLiteral("list_unit_part"), 19, part_list_kind::unit, unit19_caption, unit_name_caption,
         unit19_code_caption, nullptr, true},
        {QStringLiteral("list_unit_part2"), 114, part_list_kind::unit, unit114_caption, unit_name_caption,
         unit114_code_caption, nullptr, false},
    };
    return lists;
}

const part_list* find_part_list(const QString& form) {
    for (const part_list& l : part_lists())
        if (l.form == form)
            return &l;
    return nullptr;
}

void fill_leading_zeros(std::vector<list_line>& lines, int width) {
    for (list_line& l : lines) {
        QString c = l.code.trimmed();
        if (c.size() < width)
            c = QString(width - c.size(), QLatin1Char('0')) + c;
        l.code = c;
    }
}

QString segment_repeat_notice(std::vector<list_line>& lines) {
    for (list_line& l : lines)
        l.code = l.code.trimmed();
    for (size_t i = 0; i < lines.size(); ++i) {
        int codes = 0, names = 0;
        for (size_t j = 0; j <= i; ++j) {
            if (!lines[i].code.isEmpty() && lines[j].code == lines[i].code && ++codes == 2)
                return class_code_repeat_notice;
            if (!lines[i].name.isEmpty() && lines[j].name == lines[i].name && ++names == 2)
                return class_name_repeat_notice;
        }
    }
    return {};
}

QString unit_repeat_notice(const std::vector<list_line>& lines) {
    const QString breaks = QStringLiteral("\r\r");
    for (const list_line& l : lines) {
        if (!l.name.isEmpty() &&
            std::count_if(lines.begin(), lines.end(), [&](const list_line& o) { return o.name == l.name; }) >= 2)
            return unit_name_repeat_first + breaks + unit_repeat_last + breaks + l.name;
        if (!l.code.isEmpty() &&
            std::count_if(lines.begin(), lines.end(), [&](const list_line& o) { return o.code == l.code; }) >= 2)
            return unit_code_repeat_first + breaks + unit_repeat_last + breaks + l.code;
    }
    return {};
}

std::vector<list_line> preset_units() {
    std::vector<list_line> out;
    for (const auto& [name, code] : unit_presets)
        out.push_back({QString::fromUtf16(name), QString::fromUtf16(code)});
    return out;
}

std::vector<list_line> load_part_list(db::connection& conn, const part_list& list, int company) {
    const bool segment = list.kind == part_list_kind::segment;
    std::vector<list_line> out;
    for (const auto& r : conn.query(QStringLiteral("SELECT explain, radif, number FROM list_group WHERE code = ? AND "
                                                   "company = ? ORDER BY ") +
                                        (segment ? conn.sql().code(QStringLiteral("radif"))
                                                 : conn.sql().code(QStringLiteral("explain"))),
                                    {list.code, company})
                             .rows())
        out.push_back({r[0].toString().trimmed(), (segment ? r[1] : r[2]).toString().trimmed()});
    return out;
}

void save_part_list(db::connection& conn, const part_list& list, int company, const std::vector<list_line>& lines) {
    db::transaction t(conn);
    conn.exec(QStringLiteral("DELETE FROM list_group WHERE code = ? AND company = ?"), {list.code, company});
    for (size_t i = 0; i < lines.size(); ++i) {
        const QString name = lines[i].name.trimmed();
        if (name.isEmpty())
            continue;
        const bool segment = list.kind == part_list_kind::segment;
        conn.exec(QStringLiteral("INSERT INTO list_group (explain, code, radif, company, number) VALUES (?, ?, ?, ?, ?)"),
                  {name, list.code, segment ? lines[i].code.trimmed() : QString::number(i), company,
                   segment ? QString() : lines[i].code.trimmed()});
    }
    t.commit();
}

// --- the window -----------------------------------------------------------------

part_list_window::part_list_window(const part_list& list, db::connection* conn, QWidget* parent)
    : QWidget(parent), list_(list), conn_(conn) {
    setObjectName(list.form);
    setWindowTitle(list.caption);
    setLayoutDirection(Qt::RightToLeft);
    auto* top = new QVBoxLayout(this);
    ssdbgrid1 = new ui::item_grid(this);
    ssdbgrid1->setObjectName(QStringLiteral("ssdbgrid1"));
    top->addWidget(ssdbgrid1);
    auto* row = new QHBoxLayout;
    top->addLayout(row);
    Command1 = new QPushButton(this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(this);
    Command2->setObjectName(QStringLiteral("Command2"));
    calc_amount = new QPushButton(this);
    calc_amount->setObjectName(QStringLiteral("calc_amount"));
    row->addWidget(calc_amount);
    row->addWidget(Command1);
    row->addWidget(Command2);
    const int company = startup::login_state().active_company;
    try {
        const bool segment = list.kind == part_list_kind::segment;
        if (segment)
            width_ = list.width(read_store_settings(this->conn(), company));
        std::vector<ui::grid_column> columns;
        ui::grid_column name{QStringLiteral("name"), list.name_caption, segment ? 2700 : 1995, 20};
        ui::grid_column code{segment ? QStringLiteral("radif") : QStringLiteral("number"), list.code_caption,
                             segment ? 675 : 1500, segment ? width_ : 10, segment && width_ > 0};
        if (segment)
            columns = {code, name};
        else
            columns = {name, code};
        ssdbgrid1->set_columns(columns);
        if (segment)
            ssdbgrid1->set_enter_rule(ui::enter_rule::as_tab);
        calc_amount->setToolTip(segment ? leading_zeros_tip : preset_tip);
        set_lines(load_part_list(this->conn(), list, company));
    } catch (const db::db_exception& e) {
        startup::report_error(e);
    }
    connect(Command1, &QPushButton::clicked, this, [this] { save(); });
    connect(Command2, &QPushButton::clicked, this, [this] { close(); });
    connect(calc_amount, &QPushButton::clicked, this, [this] {
        if (list_.kind == part_list_kind::segment) {
            if (startup::ask_yesno(leading_zeros_question))
                leading_zeros();
        } else {
            preset();
        }
    });
    ui::install_escape_close(this);
}

db::connection& part_list_window::conn() const { return conn_ ? *conn_ : db::shared(); }

std::vector<list_line> part_list_window::lines() const {
    ssdbgrid1->finish_editing();
    const bool segment = list_.kind == part_list_kind::segment;
    std::vector<list_line> out;
    for (const QStringList& r : ssdbgrid1->data_rows())
        out.push_back(segment ? list_line{r.value(1), r.value(0)} : list_line{r.value(0), r.value(1)});
    return out;
}

void part_list_window::set_lines(const std::vector<list_line>& lines) {
    const bool segment = list_.kind == part_list_kind::segment;
    ssdbgrid1->clear_rows();
    for (const list_line& l : lines)
        ssdbgrid1->append_row(segment ? QStringList{l.code, l.name} : QStringList{l.name, l.code});
}

void part_list_window::leading_zeros() {
    auto l = lines();
    fill_leading_zeros(l, width_);
    set_lines(l);
}

void part_list_window::preset() {
    if (list_.preset)
        set_lines(preset_units());
}

bool part_list_window::save() {
    const int company = startup::login_state().active_company;
    auto l = lines();
    try {
        QString notice;
        if (list_.kind == part_list_kind::segment) {
            if (read_store_settings(conn(), company).part_adam == 0) {
                notice = segment_repeat_notice(l);
                set_lines(l);  // the codes stay trimmed
            }
        } else {
            notice = unit_repeat_notice(l);
        }
        if (!notice.isEmpty()) {
            startup::show_msg_box(notice);
            return false;
        }
        save_part_list(conn(), list_, company, l);
    } catch (const db::db_exception& e) {
        startup::report_error(e);
        return false;
    }
    close();
    return true;
}

}  // namespace stock
