#include "main_window/print/page_export.h"

#include "platform/report/paint.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QSaveFile>
#include <algorithm>
#include <map>

namespace main_window::print {

namespace {

bool write_whole(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(bytes);
    return file.commit();
}

QString escaped(const QString& text) { return text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")); }

// Twips as CSS pixels (96 an inch).
QString px(int twips) { return QString::number(twips / 15.0, 'f', 1) + QStringLiteral("px"); }

QString colour(const QColor& c) { return c.name(QColor::HexRgb); }

QString border_css(const report::page_item& it) {
    if (it.border == report::border_none)
        return {};
    const QString line = px(std::max(it.border_width, 15)) + QStringLiteral(" solid ") + colour(it.border_colour);
    QString css;
    const std::pair<unsigned, const char*> sides[] = {{report::border_left, "left"},
                                                      {report::border_top, "top"},
                                                      {report::border_right, "right"},
                                                      {report::border_bottom, "bottom"}};
    for (const auto& [flag, side] : sides)
        if (it.border & flag)
            css += QStringLiteral("border-%1:%2;").arg(QString::fromLatin1(side), line);
    return css;
}

}  // namespace

QString document_text(const report::rendered_document& doc) {
    QStringList pages;
    for (const report::rendered_page& page : doc.pages) {
        // Lines by the texts' tops; within a line, right to left.
        std::map<int, std::vector<const report::page_item*>> lines;
        for (const report::page_item& it : page.items)
            if (it.kind == report::item_kind::text && !it.text.trimmed().isEmpty())
                lines[it.rect.top()].push_back(&it);
        QStringList out;
        for (auto& [top, items] : lines) {
            std::stable_sort(items.begin(), items.end(), [](const report::page_item* a, const report::page_item* b) {
                return a->rect.right() > b->rect.right();
            });
            QStringList cells;
            for (const report::page_item* it : items)
                cells << QString(it->text).replace(QLatin1Char('\n'), QLatin1Char(' ')).trimmed();
            out << cells.join(QLatin1Char('\t'));
        }
        pages << out.join(QLatin1Char('\n')) + QLatin1Char('\n');
    }
    return pages.join(QLatin1Char('\f'));
}

bool write_text_file(const report::rendered_document& doc, const QString& path) {
    return write_whole(path, document_text(doc).toUtf8());
}

QByteArray document_html(const report::rendered_document& doc) {
    QString html = QStringLiteral("<!DOCTYPE html>\n<html dir=\"rtl\" lang=\"fa\">\n<head>\n<meta charset=\"utf-8\">\n<title>") +
                   escaped(doc.name) +
                   QStringLiteral("</title>\n<style>\n.page{position:relative;margin:12px auto;background:#fff;"
                                  "box-shadow:0 0 4px #888;overflow:hidden}\n.page div,.page img{position:absolute;"
                                  "box-sizing:border-box;overflow:hidden}\nbody{background:#ddd}\n</style>\n</head>\n<body>\n");
    for (const report::rendered_page& page : doc.pages) {
        html += QStringLiteral("<div class=\"page\" style=\"width:%1;height:%2\">\n")
                    .arg(px(doc.page_twips.width()), px(doc.page_twips.height()));
        for (const report::page_item& it : page.items) {
            const QString place = QStringLiteral("left:%1;top:%2;width:%3;height:%4;")
                                      .arg(px(it.rect.left()), px(it.rect.top()), px(it.rect.width()),
                                           px(it.rect.height()));
            switch (it.kind) {
            case report::item_kind::text: {
                QString css = place + border_css(it);
                if (!it.font.family.isEmpty())
                    css += QStringLiteral("font-family:'%1';").arg(QString(it.font.family).remove(QLatin1Char('\'')));
                if (it.font.size > 0)
                    css += QStringLiteral("font-size:%1pt;").arg(it.font.size);
                if (it.font.bold)
                    css += QStringLiteral("font-weight:bold;");
                if (it.font.italic)
                    css += QStringLiteral("font-style:italic;");
                if (it.font.underline)
                    css += QStringLiteral("text-decoration:underline;");
                css += QStringLiteral("color:%1;").arg(colour(it.fore_colour));
                if (it.back_colour.isValid() && it.back_colour.alpha() > 0)
                    css += QStringLiteral("background:%1;").arg(colour(it.back_colour));
                const char* align = it.align == report::horizontal_alignment::left     ? "left"
                                    : it.align == report::horizontal_alignment::center ? "center"
                                                                                       : "right";
                css += QStringLiteral("text-align:%1;").arg(QString::fromLatin1(align));
                css += QStringLiteral("direction:%1;").arg(it.right_to_left ? QStringLiteral("rtl") : QStringLiteral("ltr"));
                if (!it.wrap)
                    css += QStringLiteral("white-space:nowrap;");
                html += QStringLiteral("<div style=\"%1\">%2</div>\n").arg(css, escaped(it.text));
                break;
            }
            case report::item_kind::box: {
                QString css = place + border_css(it);
                if (it.back_colour.isValid() && it.back_colour.alpha() > 0)
                    css += QStringLiteral("background:%1;").arg(colour(it.back_colour));
                html += QStringLiteral("<div style=\"%1\"></div>\n").arg(css);
                break;
            }
            case report::item_kind::line: {
                // A line from the top left to the bottom right corner: drawn as
                // an edge of its box when it is level or upright.
                const QString stroke = px(std::max(it.border_width, 15)) + QStringLiteral(" solid ") + colour(it.border_colour);
                const QString edge = it.rect.height() <= it.rect.width() ? QStringLiteral("border-top:") : QStringLiteral("border-left:");
                html += QStringLiteral("<div style=\"%1%2%3\"></div>\n").arg(place, edge, stroke);
                break;
            }
            case report::item_kind::image: {
                if (it.image.isNull())
                    break;
                QByteArray png;
                QBuffer buffer(&png);
                buffer.open(QIODevice::WriteOnly);
                it.image.save(&buffer, "PNG");
                html += QStringLiteral("<img style=\"%1object-fit:contain\" alt=\"\" src=\"data:image/png;base64,%2\">\n")
                            .arg(place, QString::fromLatin1(png.toBase64()));
                break;
            }
            }
        }
        html += QStringLiteral("</div>\n");
    }
    html += QStringLiteral("</body>\n</html>\n");
    return html.toUtf8();
}

bool write_html_file(const report::rendered_document& doc, const QString& path) {
    return write_whole(path, document_html(doc));
}

QStringList write_tiff_pages(const report::rendered_document& doc, const QString& folder, const QString& base) {
    QStringList written;
    const QDir dir(folder);
    for (int p = 0; p < doc.page_count(); ++p) {
        const QString name = doc.page_count() == 1 ? base + QStringLiteral(".Tiff")
                                                   : base + QStringLiteral("_%1.Tiff").arg(p + 1);
        const QString path = dir.filePath(name);
        QSaveFile file(path);
        bool ok = file.open(QIODevice::WriteOnly);
        if (ok) {
            QImageWriter writer(&file, "tiff");
            writer.setCompression(1);  // LZW
            ok = writer.write(report::page_image(doc, p, 150).convertToFormat(QImage::Format_Grayscale8)) && file.commit();
        }
        if (!ok) {
            for (const QString& done : written)
                QFile::remove(done);
            return {};
        }
        written << path;
    }
    return written;
}

}  // namespace main_window::print
