/*
 * Prepares the database the production tests work on and gives them a formula view without
 * widgets. production_db_test adds tables, parts and one store to what the stock fixture set up,
 * and line() builds material lines that fit them. screen_view keeps one formula_screen: display()
 * writes it, gather() hands it back, and clears and focus calls are recorded for the test to look
 * at.
 */
#pragma once

#include "platform/db/connection.h"
#include "platform/ui/browse/browse_controller.h"
#include "production/formulas/formula_document.h"
#include "production/costing/production_tables.h"
#include "support/recorded_prompts.h"
#include "../stock/stock_fixture.h"

// A company with the part and store masters and the production tables;
// every part of the fixture is an active raw material and product.
class production_db_test : public stock_db_test {
protected:
    // The order counts: the tables must exist before the inserts, and the UPDATE has no condition,
    // so it marks just the parts present at that moment. A part added later by a test is not
    // marked.
    void SetUp() override {
        stock_db_test::SetUp();
        schema::catalogue c;
        stock::declare_stock_tables(c);
        production::declare_production_tables(c);
        schema::ensure_schema(conn(), c);
        for (const char* p : {"M1", "M2", "M3", "W1", "P1", "P2", "P3", "P4", "P5", "P6"})
            put_part(QString::fromLatin1(p), QStringLiteral("نام ") + QString::fromLatin1(p));
        conn().exec(QStringLiteral("UPDATE stock_part SET active = 1, active_mavad = 1, active_product = 1"));
        put_store(QStringLiteral("001"), QStringLiteral("انبار مواد"));
    }

    void put_store(const QString& serial, const QString& name) {
        conn().exec(QStringLiteral("INSERT INTO stock_stock (serial, name, company) VALUES (?, ?, ?)"),
                    {serial, name, company});
    }
    QString text(const QString& sql, const QVariantList& values = {}) { return conn().scalar(sql, values).toString(); }

    // The amount comes from the same line_amount the program uses, so it fits the other two
    // figures: 2 and 5 give 10. The store is the one SetUp adds.
    static production::material_line line(const char* part, const char* quantity, const char* fee) {
        production::material_line l;
        l.part = QString::fromLatin1(part);
        l.stock_name = QStringLiteral("انبار مواد");
        l.stock_code = QStringLiteral("001");
        l.quantity = QString::fromLatin1(quantity);
        l.fee = QString::fromLatin1(fee);
        l.amount = db::plain_text(production::line_amount(production::product_formula(), l.quantity, l.fee));
        return l;
    }
};

// A formula window without widgets: the screen is a formula_screen.
class screen_view : public production::formula_view {
public:
    production::formula_screen screen;
    production::formula_totals_text totals;
    int clears = 0;
    QString focused;
    int focused_line = -1;

    production::formula_screen gather() const override { return screen; }
    QString shown_serial() const override { return screen.serial; }
    // Replaces the whole screen, so changes a test made to it before are lost.
    void display(const production::formula_screen& f, const production::formula_totals_text& t) override {
        screen = f;
        totals = t;
    }
    // Leaves the serial at "0", whereas begin_new() leaves a default screen and is not counted.
    void clear() override {
        ++clears;
        screen = {};
        screen.serial = QStringLiteral("0");
    }
    void begin_new() override { screen = {}; }
    void focus(const QString& control, int line) override {
        focused = control;
        focused_line = line;
    }
};
