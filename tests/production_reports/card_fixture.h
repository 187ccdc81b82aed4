/*
 * Seeds the test database for reports over production cards and gives tests short ways to add
 * cards and fill a report form. SetUp runs the base fixture, creates the production tables and
 * then inserts the master rows, all through exec(). A test adds its cards with card() on top of
 * these rows, whose codes the cards refer to. Filter cases are built from set(), pick() and
 * date(), which only return a function; nothing happens to a form until that function is called
 * with it. layouts() then shows which print layouts the form's state leads to.
 */
#pragma once

#include "production_reports/fixture.h"

#include "main_window/print/print_dispatch.h"
#include "platform/ui/date_box.h"

#include <QComboBox>
#include <QLineEdit>
#include <functional>
#include <vector>

// The base data of the reports over production cards: two products and two
// stores in both companies, three raw materials, two production centres, a
// project, two machines and a sales contract; card() adds a card with its
// material lines.
class card_reports_test : public production_reports_test {
protected:
    void SetUp() override {
        production_reports_test::SetUp();
        add_production_tables();
        for (int co : {1, 2}) {
            // The name is stored with a space on both sides, while the centre tests expect it in
            // the grid and the product box without them. Both companies hold the same part numbers
            // and store serials, so a lookup by number alone finds two rows and must also match
            // the company.
            exec("INSERT INTO stock_part (company, number, name) VALUES (?, 'P1', ' كابل ')", {co});
            exec("INSERT INTO stock_part (company, number, name) VALUES (?, 'P2', 'سيم')", {co});
            exec("INSERT INTO stock_stock (company, serial, name) VALUES (?, '001', 'انبار يك')", {co});
            exec("INSERT INTO stock_stock (company, serial, name) VALUES (?, '002', 'انبار دو')", {co});
            for (const char* material : {"M0", "M1", "M2"})
                exec("INSERT INTO stock_part (company, number, name) VALUES (?, ?, ?)",
                     {co, QString::fromLatin1(material), QStringLiteral("ماده ") + QString::fromLatin1(material)});
        }
        exec("INSERT INTO tolid_product (company, serial, part) VALUES (1, 1, 'P1')");
        exec("INSERT INTO tolid_product (company, serial, part) VALUES (1, 2, 'P2')");
        for (const char* material : {"M0", "M1", "M2"})
            exec("INSERT INTO tolid_product_mavad (company, serial, part, stock, quantity, fee, amount) "
                 "VALUES (1, 1, ?, '001', 1, 1, 1)",
                 {QString::fromLatin1(material)});
        for (const char* c : {"C1", "C2"}) {
            exec("INSERT INTO center (company, center_code, center_name) VALUES (1, ?, ?)",
                 {QString::fromLatin1(c), QStringLiteral("مركز ") + QString::fromLatin1(c)});
            exec("INSERT INTO center_list_tolid (company, center, no) VALUES (1, ?, 3)", {QString::fromLatin1(c)});
        }
        exec("INSERT INTO projeh (company, projeh_code, projeh_name) VALUES (1, 'J1', 'پروژه يك')");
        exec("INSERT INTO tolid_machine (company, serial, name, number) VALUES (1, 1, 'پرس', 'N-1')");
        exec("INSERT INTO tolid_machine (company, serial, name, number) VALUES (1, 2, 'برش', 'N-2')");
        exec("INSERT INTO file_person (company, serial, name, family, laghab, no_person) VALUES (1, '10', 'علي', 'رضايي', '', 1)");
        exec("INSERT INTO gharar_sanad (company, number, person, mozoh, date, no) VALUES (1, 'G1', '10', 'فروش كابل', "
             "'1403/01/01', 'فروش')");
    }
    // The SQL holds Persian literals, hence fromUtf8; the values bind to the question marks in
    // order.
    void exec(const char* sql, const QVariantList& values = {}) { conn().exec(QString::fromUtf8(sql), values); }

    // A material line: its part, quantity, unit price and amount.
    struct line {
        // Only the pointers are kept, so the texts must outlive the card() call, as literals do.
        // line("M1", "10") is 10 of M1 with price and amount 0.
        line(const char* p, const char* q = "2", const char* f = "0", const char* a = "0")
            : part(p), quantity(q), fee(f), amount(a) {}
        const char* part;
        const char* quantity;
        const char* fee;
        const char* amount;
    };
    // Numbers are given as text and parsed as decimals, so "120.5" does not pass through a double.
    static QVariant number(const char* t) { return db::decimal::from_text(QString::fromLatin1(t)).to_variant(); }
    // A card whose number and serial are `tolid`.
    void card(int tolid, const char* date, const char* part, const char* stock, const char* stock_pert,
              const char* quantity, const char* pert, const char* tamam, const char* centre, const char* projeh,
              int machine, const char* gharar, const char* expire, const char* lot, std::vector<line> lines,
              int final = 1, int batel = 0, int company = 1) {
        // `tolid` is bound twice, as serial and as card number, and the material lines below carry
        // it too, so a number should be used for one card only. The amount column is not filled
        // here; tests that need an average fee set it with an UPDATE. The codes go through
        // fromLatin1, so Persian text does not fit in them.
        exec("INSERT INTO tolid_generate (serial, tolid, company, date, part, stock, stock_pert, quantity, pert, tamam, "
             "center, projeh, machine, gharar, expire_date, lot_number, final, batel, person_save) "
             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'ali')",
             {tolid, tolid, company, QString::fromLatin1(date), QString::fromLatin1(part), QString::fromLatin1(stock),
              QString::fromLatin1(stock_pert), number(quantity), number(pert), number(tamam),
              QString::fromLatin1(centre), QString::fromLatin1(projeh), machine, QString::fromLatin1(gharar),
              QString::fromLatin1(expire), QString::fromLatin1(lot), final, batel});
        int radif = 0;
        // Lines are numbered from 1 in the order given. Their store is '001' whatever the card's
        // own store is, which matters to reports that filter by the store of the material.
        for (const line& l : lines)
            exec("INSERT INTO tolid_generate_mavad (serial, company, part, stock, quantity, fee, amount, radif) "
                 "VALUES (?, ?, ?, '001', ?, ?, ?, ?)",
                 {tolid, company, QString::fromLatin1(l.part), number(l.quantity), number(l.fee), number(l.amount),
                  ++radif});
    }

    // The text must match an entry exactly. A failed ASSERT leaves only this function, so the
    // calling test runs on with the box unchanged.
    static void choose(ui::report_form& form, const QString& list, const QString& text) {
        QComboBox* box = form.list(list);
        const int row = box->findText(text);
        ASSERT_GE(row, 0) << text.toStdString();
        box->setCurrentIndex(row);
    }
    // What a case of a filter table fills in: a box's text, a list's row by
    // its text, a date box's date.
    using fill = std::function<void(ui::report_form&)>;
    // The returned function captures the two pointers, not the texts, so pass literals.
    static fill set(const char* box, const char* text) {
        return [box, text](ui::report_form& f) { f.box(QString::fromLatin1(box))->setText(QString::fromUtf8(text)); };
    }
    static fill pick(const char* list, const char* text) {
        return [list, text](ui::report_form& f) { choose(f, QString::fromLatin1(list), QString::fromUtf8(text)); };
    }
    static fill date(const char* box, const char* text) {
        return [box, text](ui::report_form& f) { f.date(QString::fromLatin1(box))->set_date_text(QString::fromLatin1(text)); };
    }
    // The print layouts the print button picks for the form as it stands.
    static QStringList layouts(ui::report_form& form) {
        return main_window::print::choose_layouts(form.objectName(), main_window::print::state_of(form));
    }
};
