#pragma once

#include "platform/report/layout.h"
#include "platform/report/page_settings.h"
#include "platform/report/render.h"
#include "platform/report/row_table.h"

#include <QStringList>

// A small banded report: a page header with a title, a detail row with a row
// number, an amount and its running total, a page footer with the page's
// total, the running total and "page n of m", a report footer with the grand
// total. On fixture_page() nine detail rows fit on a page.
namespace fixture {

inline report::control make(report::control_kind kind, const QString& name, int left, int width,
                            const QString& text = {}) {
    report::control c;
    c.kind = kind;
    c.name = name;
    c.left = left;
    c.top = 0;
    c.width = width;
    c.height = 400;
    c.text = text;
    return c;
}

inline report::control summary(const QString& name, const QString& field, report::summary_scope scope,
                               report::summary_function function = report::summary_function::sum) {
    auto c = make(report::control_kind::summary, name, 0, 2000);
    c.data_field = field;
    c.scope = scope;
    c.function = function;
    c.format = QStringLiteral("###,###");
    return c;
}

inline report::layout banded_layout(const QString& title) {
    using report::control_kind;
    report::layout l;
    l.name = QStringLiteral("fixture_rep");
    l.page_header.height = 1000;
    l.page_header.controls.push_back(make(control_kind::label, QStringLiteral("Label11"), 2000, 8000, title));
    l.detail.height = 500;
    l.detail.controls.push_back(make(control_kind::field, QStringLiteral("radif"), 10000, 1000));
    auto amount = make(control_kind::field, QStringLiteral("amount"), 6000, 2000);
    amount.data_field = QStringLiteral("AMOUNT");  // the row's field is "amount": case does not matter
    amount.format = QStringLiteral("###,###");
    l.detail.controls.push_back(amount);
    l.detail.controls.push_back(summary(QStringLiteral("running_amount"), QStringLiteral("amount"),
                                        report::summary_scope::report));
    l.page_footer.height = 500;
    l.page_footer.controls.push_back(
        summary(QStringLiteral("page_amount"), QStringLiteral("amount"), report::summary_scope::page));
    auto carried = summary(QStringLiteral("total_so_far"), QStringLiteral("amount"), report::summary_scope::report);
    carried.left = 3000;
    l.page_footer.controls.push_back(carried);
    l.page_footer.controls.push_back(make(control_kind::page_number, QStringLiteral("pagenum"), 6000, 1000));
    l.page_footer.controls.push_back(make(control_kind::page_count, QStringLiteral("pagenum2"), 7000, 1000));
    l.report_footer.height = 500;
    l.report_footer.controls.push_back(
        summary(QStringLiteral("grand_amount"), QStringLiteral("amount"), report::summary_scope::report));
    l.report_footer.controls.push_back(summary(QStringLiteral("row_count"), QStringLiteral("amount"),
                                               report::summary_scope::report, report::summary_function::count));
    return l;
}

// 12000 x 6000 twips without margins: header 1000 + footer 500 leave 4500,
// nine rows of 500.
inline report::page_settings fixture_page() {
    report::page_settings p;
    p.paper_code = report::custom_paper_code;
    p.custom_width = 12000;
    p.custom_height = 6000;
    p.top_margin = p.bottom_margin = p.left_margin = p.right_margin = 0;
    return p;
}

// Rows numbered 1..count with amount = 100 x the number.
inline report::row_table amount_rows(int count) {
    std::vector<QVariantList> rows;
    for (int i = 1; i <= count; ++i) rows.push_back({i, i * 100, QStringLiteral("part %1").arg(i)});
    return report::row_table({QStringLiteral("serial"), QStringLiteral("amount"), QStringLiteral("name")},
                             std::move(rows));
}

// The row-number hook of a print: each detail row counts on from 1.
inline report::run_hooks numbering_hooks(int& counter) {
    report::run_hooks hooks;
    hooks.before_section = [&counter](report::section_event& e) {
        if (e.target.kind != report::section_kind::detail) return;
        if (auto* radif = e.target.find(QStringLiteral("radif"))) radif->text = QString::number(++counter);
    };
    return hooks;
}

// The texts the named control printed on a page, in order.
inline QStringList texts_of(const report::rendered_document& doc, int page, const QString& control) {
    QStringList out;
    for (const auto& item : doc.pages.at(static_cast<std::size_t>(page)).items)
        if (item.control_name == control) out << item.text;
    return out;
}

}  // namespace fixture
