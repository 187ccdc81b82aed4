#include "platform/report/pdf_output.h"

#include "platform/report/paint.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>

namespace report {

bool write_pdf(const rendered_document& doc, const QString& path) {
    {
        QPdfWriter writer(path);
        writer.setCreator(QStringLiteral("tolid"));
        writer.setTitle(doc.name);
        // One device unit per twip: the pages' own unit.
        writer.setResolution(twips_per_inch);
        writer.setPageLayout(doc.page.page_layout());
        QPainter painter;
        if (!painter.begin(&writer)) return false;
        painter.setRenderHint(QPainter::Antialiasing);
        for (int page = 0; page < doc.page_count(); ++page) {
            if (page > 0 && !writer.newPage()) return false;
            paint_page(painter, doc, page);
        }
        if (!painter.end()) return false;
    }
    return QFile::exists(path);
}

}  // namespace report
