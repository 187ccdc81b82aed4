#pragma once

#include "platform/report/layout.h"
#include "platform/report/render.h"

#include <QStringList>
#include <vector>

// A rendered report of one text field per row: `detail_height` twips a row
// decides how many rows stand on a page.
inline report::rendered_document one_field_report(const QString& name, const QStringList& rows, int detail_height,
                                                  int width) {
    report::layout l;
    l.name = name;
    l.detail.height = detail_height;
    report::control c;
    c.kind = report::control_kind::field;
    c.name = QStringLiteral("name");
    c.data_field = QStringLiteral("name");
    c.width = width;
    c.height = 400;
    l.detail.controls.push_back(c);
    std::vector<QVariantList> data;
    for (const QString& r : rows)
        data.push_back({r});
    return report::render_report(l, report::row_table({QStringLiteral("name")}, data), report::page_settings{});
}
