/*
 * Holds the table of reports and the storage of favourites behind the hub, with no widget code.
 * The table is written folder by folder and flattened once into a list for the tree; a second,
 * longer list adds reports that the tree does not show and serves the favourites choice and the
 * lookup. Favourites are stored as captions per company, user and software, so the caption links
 * the tree, the stored rows and the right check. Changing a caption here cuts off the favourites
 * saved under the old one.
 */
#include "production_reports/hub/report_hub_logic.h"

#include "platform/db/connection.h"
#include "platform/db/transaction.h"
#include "production_reports/hub/daily_reports.h"
#include "users/label_rights.h"

namespace production_reports {

namespace {
// Part of the key in each favourites statement, so rows stored for other software in the same
// table are neither read nor deleted.
const QString software = QStringLiteral("TOLID");
}

const std::vector<hub_report>& hub_reports() {
    // Built once on first use and not changed afterwards, so callers may keep references and
    // pointers to its entries.
    static const std::vector<hub_report> reports = [] {
        // Each pair is the caption and the name of the form it opens. An empty form name gives a
        // node that can be clicked but opens nothing.
        struct folder {
            const char* caption;
            std::vector<std::pair<const char*, const char*>> reports;
        };
        // The order here is the order in the tree, for folders and for the reports within them.
        const folder folders[] = {
            {"دفاتر",
             {{"دفتر توليد", "tolid_book"},
              {"دفتر محصول", "tolid_product_book"},
              {"كنترل حد توليد ماشينهاي توليد", "tolid_machine_limit"},
              {"دفتر توليد بريز مواد اوليه", "tolid_book_mavad"},
              {"ليست توليدات ماهيانه", "tolid_Part_real"},
              {"ساختار درختي محصولات", ""},
              {"ليست محصولات با زمان سنجي", "tolid_without_period"},
              {"ضايعات استاندارد", "tolid_product_pert"},
              {"انحراف از برنامه توليد", "tolid_anheraf_program"}}},
            {"مراكز",
             {{"ريز توليد مراكز", "tolid_center_gardesh"},
              {"تحليلي مصرف مراكز", "tolid_center_tahlil"},
              {"مقايسه ميزان مصرف در مراكز", "tolid_center_scale"},
              {"مقايسه ميزان توليد در مراكز", "tolid_center_scale_generate"},
              {"محصولات توليد شده در مراكز", "tolid_center_tolid"}}},
            {"پروژه ها",
             {{"ريز توليد براي پروژه ها", "tolid_projeh_gardesh"},
              {"محصولات توليد شده براي پروژه ها", "tolid_projeh_tolid"},
              {"محصولات توليد شده براي پروژه ها به تفكيك مراكز توليد", "tolid_projeh_center"},
              {"محصولات توليد شده براي پروژه ها به تفكيك ماشينهاي توليد", "tolid_projeh_machine"}}},
            {"دوره اي", {{"دوره اي مصرف مواد اوليه", "tolid_turn_part"}, {"دوره اي توليد", "tolid_turn_tolid"}}},
            {"مقايسه",
             {{"مقايسه ماهيانه ميزان توليد", "tolid_scale_tolid"},
              {"مقايسه ماهيانه ميزان مصرف مواد اوليه", "tolid_scale_product"},
              {"مقايسه ماهيانه ميزان توليد مراكز", "tolid_scale_center"},
              {"مقايسه ماهيانه ميزان توليد دستگاه هاي توليد", "tolid_scale_machine"},
              {"مقايسه مصرف انبار و مصرف استاندارد و كيفي", "tolid_turn_part_kayf"},
              {"مقايسه مصرف انبار و مصرف استاندارد", "tolid_turn_part_real"},
              {"مقايسه قيمت تمام شده ماهيانه و دوره اي", "tolid_scale_tamam"}}},
            {"قراردادها", {{"ميزان توليد بر اساس قراردادها", "tolid_gharar_tahlil"}}},
            {"تاريخ اعتبار", {{"ميزان توليد بر اساس تاريخ اعتبار", "tolid_part_expire"}}},
            {"هزينه هاي توليد",
             {{"تحليلي هزينه هاي توليد در مراكز بريز مجموع هزينه ها", "tolid_center_expense"},
              {"مقايسه ماهيانه جذب هزينه هاي توليد بريز مجموع هزينه ها", "tolid_scale_expense"},
              {"مقايسه ماهيانه جذب هزينه هاي توليد بريز حسابها", "tolid_scale_expense_riz"},
              {"تحليلي هزينه هاي توليد در مراكز بريز حسابها", "tolid_center_tahlil_expense"}}},
            {"استاندارد",
             {{"انحراف از استاندارد توليدات", "tolid_standard"},
              {"انحراف از استاندارد توليدات مراكز", "tolid_standard_center"}}},
            {"فروش", {{"مقايسه فروش ماهيانه", "tolid_sood_scale"}, {"گزارش ريز فروش ماهيانه", "tolid_sood_Part"}}},
            {"تسهيم ثانويه",
             {{"ليست مراكز خدماتي", ""},
              {"ليست مراكز توليدي", ""},
              {"اطلاعات پايه تسهيم ثانويه", ""},
              {"گزارش تسهيم ثانويه", ""}}},
            {"مراحل توليد",
             {{"تسهيم قيمت تمام شده", "tolid_tashim_tamam"},
              {"ميزان جذب هزينه ها", "tolid_tashim_expense"},
              {"تسهيم هزينه ها", "tolid_tashim_doreh"}}},
            {"جذب نشده",
             {{"انحراف از برنامه ماهيانه", "tolid_anheraf_month"}, {"هزينه هاي جذب نشده", "tolid_anheraf_expense"}}},
            {"برآورد توليد",
             {{"برآورد توليد بر اساس موجودي مواد اوليه", "tolid_quantity_tolid"},
              {"برآورد موجودي بر اساس ميزان توليد", "tolid_quantity_part"}}},
            {"تسهيم", {{"گزارش تسهيم", "tolid_sahim"}, {"كنترل تسهيم", "tolid_sahim_control"}}},
        };
        std::vector<hub_report> all;
        // The folder's caption is repeated on each of its reports, and the reports of a folder
        // stay side by side, which the hub needs to build one node per folder.
        for (const folder& f : folders)
            for (const auto& [caption, form] : f.reports)
                all.push_back({QString::fromUtf8(f.caption), QString::fromUtf8(caption), QString::fromUtf8(form)});
        return all;
    }();
    return reports;
}

const std::vector<hub_report>& favourite_reports() {
    static const std::vector<hub_report> reports = [] {
        // Works on a copy, so the reports added below do not appear in the full tree.
        std::vector<hub_report> all = hub_reports();
        // The absorption rate has no node of its own in the tree: the
        // favourites are the way to it.
        all.push_back({QStringLiteral("مراحل توليد"), absorption_rate_caption, QStringLiteral("tolid_zarib")});
        // The daily reports share one folder name, and their node text becomes the caption they
        // are found by.
        for (const daily_report& d : daily_reports())
            all.push_back({daily_folder, d.node, d.name});
        return all;
    }();
    return reports;
}

const hub_report* find_hub_report(const QString& caption) {
    // Only the wanted text is trimmed, so a caption in the table must carry no blanks at its ends
    // or it would never match.
    const QString wanted = caption.trimmed();
    // Searches the longer list, so a favourite without a node in the tree is found as well. The
    // first match wins: a caption used in two folders would always lead to the earlier one.
    for (const hub_report& r : favourite_reports())
        if (r.caption == wanted)
            return &r;
    return nullptr;
}

bool holds_hub_right(db::connection& conn, int company, int user_serial, const QString& caption) {
    // The right is looked up by the report's caption and not by its form name, so a new caption
    // needs a right under the new text. The lower-case name passed here is separate from
    // `software`, which keys the favourites.
    return users::holds_report_right(conn, company, user_serial, QStringLiteral("tolid"), caption,
                                     users::label_match::kaf_folded);
}

QStringList read_favourites(db::connection& conn, int company, int user_serial) {
    QStringList captions;
    for (const QVariantList& r :
         conn.query(QStringLiteral("SELECT name_report FROM carbar_report_select WHERE company = ? AND serial = ? "
                                   "AND software = ? ORDER BY radif"),
                    {company, user_serial, software})
             .rows())
        captions << r.value(0).toString();
    return captions;
}

void save_favourites(db::connection& conn, int company, int user_serial, const QStringList& captions) {
    // The old rows are deleted and the new ones inserted in one transaction, so a failing insert
    // does not cost the user the previous list. An empty list of captions simply leaves no rows.
    db::transaction t(conn);
    conn.exec(QStringLiteral("DELETE FROM carbar_report_select WHERE company = ? AND serial = ? AND software = ?"),
              {company, user_serial, software});
    QStringList seen;
    for (const QString& c : captions) {
        // Trimmed before the comparison, so captions that differ only in outer blanks count as
        // one.
        const QString caption = c.trimmed();
        if (caption.isEmpty() || seen.contains(caption))
            continue;
        seen << caption;
        // The caption has already joined `seen`, so numbering starts at 1 and skipped entries
        // leave no gap: " A ", "B", "A" and an empty text are stored as 1 A and 2 B.
        conn.exec(QStringLiteral("INSERT INTO carbar_report_select (serial, company, software, radif, name_report) "
                                 "VALUES (?, ?, ?, ?, ?)"),
                  {user_serial, company, software, static_cast<qlonglong>(seen.size()), caption});
    }
    // Reached only when each statement above has succeeded.
    t.commit();
}

void delete_favourites(db::connection& conn, int company, int user_serial) {
    db::transaction t(conn);
    // Uses the same three keys as the save, so other users, companies and software keep their
    // rows; when nothing is stored it deletes nothing.
    conn.exec(QStringLiteral("DELETE FROM carbar_report_select WHERE company = ? AND serial = ? AND software = ?"),
              {company, user_serial, software});
    t.commit();
}

}  // namespace production_reports
