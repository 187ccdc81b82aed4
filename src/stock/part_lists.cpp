/*
 * Defines the part lists kept by the store, four for code segments and two for units, together
 * with their repeat checks and fill-in buttons. The designs are built once and kept for the life
 * of the program; their callbacks read the store settings when called, so a changed width or
 * switch counts without rebuilding them. Loading and saving pass through to the base_data list
 * routines with the chosen design.
 */
#include "stock/part_lists.h"

#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/transaction.h"
#include "base_data/list_editor.h"
#include "startup/forms/dialogs.h"
#include "startup/login_state.h"
#include "stock/part_texts.h"

#include <algorithm>

namespace stock {

// Reading can write: a company without a settings row gets one here. The callbacks of the segment
// lists come through this function too, so merely asking for a code width may insert that row.
store_settings read_store_settings(db::connection& conn, int company) {
    const QString select = QStringLiteral("SELECT tabag, band, band1, band2, counter, separator, part_adam FROM stock_setup "
                                          "WHERE company = ?") +
                           conn.sql().top(1);
    db::row_set r = conn.query(select, {company});
    if (r.record_count() == 0) {
        // Only the company is given, so the other columns take whatever the table supplies; the
        // second query reads those values back.
        conn.exec(QStringLiteral("INSERT INTO stock_setup (company) VALUES (?)"), {company});
        r = conn.query(select, {company});
    }
    store_settings s;
    if (r.record_count() == 0)
        return s;
    // Fields are read by position, so a column added to the SELECT in the middle shifts the ones
    // after it.
    s.tabag = r.field(0).toInt();
    s.band = r.field(1).toInt();
    s.band1 = r.field(2).toInt();
    s.band2 = r.field(3).toInt();
    s.counter = r.field(4).toInt();
    s.separator = r.field(5).toString().trimmed();
    s.part_adam = r.field(6).toInt();
    return s;
}

namespace {

// The four segment lists: code before name, Enter as Tab, the code as radif.
base_data::list_design segment(const QString& form, int code, const QString& caption, const QString& name_caption,
                               int code_column_width, int window_width, int save_left, int close_left, int button_top,
                               int (*width)(const store_settings&)) {
    // The width argument picks one segment's width out of the settings. It is a plain function
    // pointer, so the lambdas passed for it must capture nothing, and the design keeps its own
    // copy for later calls.
    return base_data::numbered(form, code, caption, name_caption, code_caption, code_column_width, 5)
        .laid_out({QSize(window_width, 4785), QRect(120, 120, 3945, 3855), QRect(save_left, 4200, 990, 495),
                   QRect(close_left, 4200, 990, 495)})
        .name_width(2700)
        .code_before_name()
        .radif(base_data::radif_rule::code)
        .sorted(base_data::sort_rule::by_radif_text)
        .enter_as_tab()
        .code_width_from([width](db::connection& conn, int company) { return width(read_store_settings(conn, company)); })
        .checked_by([](db::connection& conn, int company, std::vector<list_line>& rows) {
            // The store settings can switch the repeat checks off.
            if (read_store_settings(conn, company).part_adam != 0)
                return QString();
            // This check also trims the codes in the rows it is given; with part_adam other than 0
            // it is skipped, and the trimming with it.
            return segment_repeat_notice(rows);
        })
        .with_button({QStringLiteral("calc_amount"), leading_zeros_tip, QRect(3885, button_top, 180, 180),
                      [](base_data::list_editor& e) {
                          // Any answer but yes leaves the grid untouched.
                          if (!startup::ask_yesno(leading_zeros_question))
                              return;
                          // The rows are worked on as a copy, so the grid shows the padded codes
                          // only after set_rows.
                          auto rows = e.grid_rows();
                          fill_leading_zeros(rows, e.code_width());
                          e.set_rows(rows);
                      }});
}

base_data::list_design unit(const QString& form, int code, const QString& caption, const QString& code_caption,
                            bool preset) {
    // Here code_caption is the parameter, which hides the shared constant that segment uses. The
    // button callback captures preset by value because it runs long after this function has
    // returned.
    return base_data::numbered(form, code, caption, unit_name_caption, code_caption, 1500, 10)
        .laid_out({QSize(4005, 4740), QRect(120, 120, 3780, 3855), QRect(2040, 4200, 990, 495),
                   QRect(960, 4200, 990, 495)})
        .name_width(1995)
        .sorted(base_data::sort_rule::by_name)
        .checked_by([](db::connection&, int, std::vector<list_line>& rows) { return unit_repeat_notice(rows); })
        .with_button({QStringLiteral("calc_amount"), preset_tip, QRect(3720, 4030, 180, 180),
                      [preset](base_data::list_editor& e) {
                          // The trade system's list has no preset.
                          if (preset)
                              e.set_rows(preset_units());
                      }});
}

}  // namespace

const std::vector<base_data::list_design>& part_lists() {
    // The numbers 15, 16, 37 and 38 are the list codes build_part_code looks up for tabag, band,
    // band1 and band2, so they have to change in both places together.
    static const std::vector<base_data::list_design> lists = {
        segment(QStringLiteral("list_tabag_part"), 15, list_tabag_part_caption, list_tabag_part_name_caption, 690, 4140,
                2040, 960, 4030, [](const store_settings& s) { return s.tabag; }),
        segment(QStringLiteral("list_group_part"), 16, list_group_part_caption, list_group_part_name_caption, 675, 4185,
                2160, 1080, 4035, [](const store_settings& s) { return s.band; }),
        segment(QStringLiteral("list_group1_part"), 37, list_group1_part_caption, list_group1_part_name_caption, 675,
                4170, 2160, 1080, 4020, [](const store_settings& s) { return s.band1; }),
        segment(QStringLiteral("list_group2_part"), 38, list_group2_part_caption, list_group2_part_name_caption, 675,
                4155, 2160, 1080, 4020, [](const store_settings& s) { return s.band2; }),
        unit(QStringLiteral("list_unit_part"), 19, unit19_caption, unit19_code_caption, true),
        unit(QStringLiteral("list_unit_part2"), 114, unit114_caption, unit114_code_caption, false),
    };
    return lists;
}

// The form name must match exactly, letter case included. The pointer leads into the static
// vector: it stays valid and is not the caller's to delete. An unknown form gives nullptr.
const base_data::list_design* find_part_list(const QString& form) {
    for (const base_data::list_design& l : part_lists())
        if (l.form == form)
            return &l;
    return nullptr;
}

// At width 3, " 7 " becomes "007" and "1234" stays whole; a width of 0 only trims. Padding can
// make two codes equal, such as "7" and "07", which segment_repeat_notice then reports.
void fill_leading_zeros(std::vector<list_line>& lines, int width) {
    for (list_line& l : lines) {
        QString c = l.code.trimmed();
        // An empty code is padded as well, to "000" at width 3. build_part_code leaves such a
        // segment out, since its value is 0.
        if (c.size() < width)
            c = QString(width - c.size(), QLatin1Char('0')) + c;
        l.code = c;
    }
}

QString segment_repeat_notice(std::vector<list_line>& lines) {
    // The caller's codes are changed in place, all of them before any comparison. Names are
    // compared as they stand.
    for (list_line& l : lines)
        l.code = l.code.trimmed();
    for (size_t i = 0; i < lines.size(); ++i) {
        // Each line is counted against itself and those above it, so the second occurrence gives
        // the notice: codes 1, 2, 1 stop at the third line. Codes compare as text, so "1" and "01"
        // differ. Empty codes and names may repeat.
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
        // The count runs over the whole list and includes the line itself, hence the 2. The first
        // line that has a double is therefore reported, its name tested before its code, and its
        // text closes the notice. Nothing is trimmed, so "kg" and "kg " count as different.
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
    // Each pair fills a list_line by position, name before code. fromUtf16 gets no length, so each
    // text must end with a zero unit.
    for (const auto& [name, code] : unit_presets)
        out.push_back({QString::fromUtf16(name), QString::fromUtf16(code)});
    return out;
}

std::vector<list_line> load_part_list(db::connection& conn, const base_data::list_design& list, int company) {
    return base_data::load_list(conn, list, company);
}

void save_part_list(db::connection& conn, const base_data::list_design& list, int company,
                    const std::vector<list_line>& lines) {
    // The lines pass through entries_to_write with the same design before the list is rewritten.
    // This function itself calls neither repeat check, so a caller that wants the notice asks for
    // it beforehand.
    base_data::rewrite_list(conn, list, company, base_data::entries_to_write(list, lines));
}

}  // namespace stock
