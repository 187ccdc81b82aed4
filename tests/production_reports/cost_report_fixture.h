#pragma once

#include "production_reports/fixture.h"

#include "main_window/print/print_dispatch.h"
#include "platform/db/decimal.h"
#include "platform/db/decimal_text.h"
#include "platform/report/preview_window.h"
#include "platform/report/text_shape.h"
#include "platform/ui/date_box.h"
#include "tools/report_titles.h"
#include "tools/texts.h"
#include "users/label_rights.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

// The cost reports' common ground: the production and part tables, the
// products P1 to P3 in both companies, and the form, print and ledger steps
// their tests take.
class cost_reports_test : public production_reports_test {
protected:
    void SetUp() override {
        production_reports_test::SetUp();
        add_part_tables();
        startup::login_state_mut().fiscal_year = QStringLiteral("1403");
        for (int co : {1, 2}) {
            part(co, "P1", "كابل", "T1", "B1");
            part(co, "P2", "سيم", "T2", "B1");
            part(co, "P3", "لوله", "T1", "B2");
        }
        for (const char* p : {"P2", "P3"})
            conn().exec(QStringLiteral("INSERT INTO stock_part_mix (serial, company, part, name) VALUES (4, 1, ?, 'منتخب')"),
                        {QString::fromLatin1(p)});
    }
    static QVariant number(const char* t) { return db::decimal::from_text(QString::fromLatin1(t)).to_variant(); }

    ui::report_form* open(const QString& name) {
        startup::show_form(name);
        return startup::loaded_form_as<ui::report_form>(name);
    }
    static void range(ui::report_form& form, const char* from, const char* to) {
        form.date(QStringLiteral("mdate1"))->set_date_text(QString::fromLatin1(from));
        form.date(QStringLiteral("mdate2"))->set_date_text(QString::fromLatin1(to));
    }
    // Opens the form, sets the range when given and calculates; no notice.
    ui::report_form* calculated(const QString& name, const char* from = nullptr, const char* to = nullptr) {
        ui::report_form* form = open(name);
        if (!form)
            return nullptr;
        if (from)
            range(*form, from, to);
        QTest::mouseClick(form->m_calc, Qt::LeftButton);
        EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
        return form;
    }
    // A grid's rows, each its fields' cells joined by "|"; with `plain`, the
    // numbers without their grouping and trailing zeros.
    static QStringList grid_rows(const ui::report_form& form, const QStringList& fields, int grid = 0,
                                 bool plain = false) {
        QStringList out;
        ui::item_grid* g = form.grid(grid);
        for (int r = 0; r < g->data_row_count(); ++r) {
            QStringList cells;
            for (const QString& f : fields) {
                QString text = g->cell(r, g->column_of(f));
                if (plain) {
                    const auto d = db::decimal::parse(QString(text).remove(QLatin1Char(',')));
                    if (d)
                        text = d->to_string();
                }
                cells << text;
            }
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    // The hub's node `caption` (in the tree, or among the favourites) refuses
    // the report with the hub's notice, then opens `form` once the user holds
    // its right.
    void expect_hub_right(const QString& caption, const QString& form, bool favourite = false) {
        SCOPED_TRACE(form.toStdString());
        startup::show_form(QStringLiteral("tolid_report"));
        auto* hub = startup::loaded_form_as<production_reports::tolid_report>(QStringLiteral("tolid_report"));
        ASSERT_NE(hub, nullptr);
        const auto found = (favourite ? hub->TreeView2 : hub->TreeView1)
                               ->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(found.isEmpty());
        shown.clear();
        hub->node_clicked(found.first());
        EXPECT_EQ(startup::loaded_form(form), nullptr);
        EXPECT_TRUE(shown.value(0).endsWith(users::no_form_access_text.trimmed())) << shown.value(0).toStdString();
        grant(startup::login_state().user_serial, caption);
        hub->node_clicked(found.first());
        EXPECT_NE(startup::loaded_form_as<ui::report_form>(form), nullptr);
    }
    // Picks a month of `mah` as the user does.
    static void pick_month(ui::report_form& form, const QString& month) {
        QComboBox* mah = form.list(QStringLiteral("mah"));
        mah->setCurrentIndex(mah->findText(month));
        Q_EMIT mah->activated(mah->currentIndex());
    }
    static QStringList layouts(ui::report_form& form) {
        return main_window::print::choose_layouts(form.objectName(), main_window::print::state_of(form));
    }
    // Prints the form with `layout` and returns the preview's pages.
    const report::rendered_document* print_form(ui::report_form& form, const QString& layout) {
        if (layouts(form) != QStringList{layout}) {
            ADD_FAILURE() << "layouts " << layouts(form).join(QLatin1Char(',')).toStdString();
            return nullptr;
        }
        if (!main_window::print::show_layout(layout, form)) {
            ADD_FAILURE() << "not shown";
            return nullptr;
        }
        EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(QFile::exists(startup::login_state().layout_print_folder + QLatin1Char('/') + layout +
                                  QStringLiteral(".rpx")));
        report::preview_window* preview = last_preview();
        return preview ? &preview->document() : nullptr;
    }
    // The same texts without trailing zeros, for the printed or shown figures.
    static QStringList figures(const QStringList& texts) {
        QStringList out;
        for (const QString& t : texts) {
            const auto d = db::decimal::parse(QString(t).remove(QLatin1Char(',')));
            out << (d && !t.isEmpty() ? db::plain_text(*d) : t);
        }
        return out;
    }

    // --- the page header ----------------------------------------------------
    // The company's row with its three report header lines, which the login
    // did not read (they are written in the company card after it).
    void company_lines(const QStringList& lines) {
        conn().exec(QStringLiteral("DELETE FROM company WHERE serial = 1"));
        conn().exec(QStringLiteral("INSERT INTO company (serial, name, description1, description2, description3) "
                                   "VALUES (1, 'co', ?, ?, ?)"),
                    {lines.value(0), lines.value(1), lines.value(2)});
        startup::login_state_mut().report_header1.clear();
    }
    // The company's titles as the default fill saves them; `own` the title
    // the company gives `report` of its own, when not empty.
    void titles(const QString& report, const QString& own) {
        tools::save_titles(conn(), 1, tools::default_title_rows());
        conn().exec(QStringLiteral("UPDATE tittle_report SET name3 = ? WHERE company = 1 AND name1 = ?"), {own, report});
    }
    // The page header prints the company's lines and, in its title box, the
    // whole `title` after the word for report: every line of it inside the box.
    static void expect_page_header(const report::rendered_page& page, const QStringList& lines, const QString& title) {
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(printed(page, QStringLiteral("company_name%1").arg(i + 1)), QStringList{lines.value(i)});
        const report::page_item* box = nullptr;
        for (const report::page_item& item : page.items)
            if (item.control_name == QLatin1String("Label11"))
                box = &item;
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text, tools::title_prefix + title);
        const auto shaped =
            report::shape_text(box->font, box->text, box->rect.width(), box->wrap, box->right_to_left, box->align);
        EXPECT_FALSE(shaped->too_wide);
        EXPECT_LE(shaped->height, box->rect.height() + 0.5);
    }

    // --- the ledger ---------------------------------------------------------
    void finding(int no_sanad, const char* moein, int company = 1) {
        conn().exec(QStringLiteral("INSERT INTO hasab_finding (no_sanad, moein, company) VALUES (?, ?, ?)"),
                    {no_sanad, QString::fromLatin1(moein), company});
    }
    void account(const char* number, const char* name, int company = 1) {
        conn().exec(QStringLiteral("INSERT INTO hasab_hasab (company, number, name, level_hasab) VALUES (?, ?, ?, 4)"),
                    {company, QString::fromLatin1(number), QString::fromUtf8(name)});
    }
    // A voucher of one line on `account` ("number3/number4").
    void voucher(int serial, const char* date, const char* account, qint64 debit, qint64 credit, bool final = true,
                 const char* centre = "", int company = 1) {
        const QStringList parts = QString::fromLatin1(account).split(QLatin1Char('/'));
        conn().exec(QStringLiteral("INSERT INTO hasab_sanad (serial, date, final, company) VALUES (?, ?, ?, ?)"),
                    {serial, QString::fromLatin1(date), final ? QStringLiteral("1") : QStringLiteral("0"), company});
        conn().exec(QStringLiteral("INSERT INTO hasab_sanad_radif (serial, number3, number4, debit, credit, center, "
                                   "projeh, company) VALUES (?, ?, ?, ?, ?, ?, '', ?)"),
                    {serial, parts.value(0), parts.value(1), debit, credit, QString::fromLatin1(centre), company});
    }
};
