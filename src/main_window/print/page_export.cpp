/*
 * Turns the pages of a spool into text, HTML or TIFF files. The text and HTML exports share
 * write_pages, which asks a callback for the bytes of one page at a time and commits the file only
 * when every write succeeded. The TIFF export hands a callback to db::write_file_set instead, as
 * it makes one file per page. Measures in the page items are twips, and px() turns them into CSS
 * pixels.
 */
#include "main_window/print/page_export.h"

#include "platform/db/xml_rowset.h"
#include "platform/report/paint.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QSaveFile>
#include <algorithm>
#include <functional>
#include <map>

namespace main_window::print {

namespace {

// Writes `head`, each page's piece as it is read back from the spool, and
// `tail` into `path`, under a temporary name until the whole file is there:
// the memory of one page, and no half file left by a failure.
bool write_pages(const QString& path, const report::page_spool& pages, const QByteArray& head,
                 const std::function<QByteArray(int, const report::rendered_document&)>& piece,
                 const QByteArray& tail) {
    // If the function returns without commit(), QSaveFile throws its temporary file away, so a
    // file already at this path keeps its old content.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // write() gives the number of bytes taken or -1, so one comparison catches both a short write
    // and an error. An empty head or tail compares 0 with 0 and passes, which the text export
    // relies on.
    bool ok = file.write(head) == head.size();
    // `ok` is part of the condition so that no further page is read from the spool once a write
    // has failed.
    for (int p = 0; ok && p < pages.page_count(); ++p) {
        const QByteArray bytes = piece(p, pages.page_document(p));
        ok = file.write(bytes) == bytes.size();
    }
    ok = ok && file.write(tail) == tail.size();
    return ok && file.commit();
}

// The order matters: escaping after the replacement would turn the inserted tag into visible text.
// "a<b", a line break and "c" become "a&lt;b<br>c".
QString escaped(const QString& text) { return text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")); }

// Twips as CSS pixels (96 an inch).
QString px(int twips) { return QString::number(twips / 15.0, 'f', 1) + QStringLiteral("px"); }

// HexRgb leaves out the alpha channel, so a fully transparent colour would come out solid; the
// background rules test alpha before they call this.
QString colour(const QColor& c) { return c.name(QColor::HexRgb); }

// Gives one CSS rule for each side whose flag is set, all with the same width and colour, and
// nothing for an item without a border.
QString border_css(const report::page_item& it) {
    if (it.border == report::border_none)
        return {};
    // 15 twips are one pixel, the thinnest border written: a width of 0 or 5 gives 1.0px, a width
    // of 30 gives 2.0px.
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

// The texts of a page line by line: texts standing at one height make a
// line, read from right to left and separated by a tab.
QString page_text(const report::rendered_page& page) {
    // Lines by the texts' tops; within a line, right to left.
    std::map<int, std::vector<const report::page_item*>> lines;
    // Blank texts are left out, so they open no line and add no empty cell. The key is the exact
    // top: texts at 1200 and 1201 land on two lines. The map keeps its keys in order, which gives
    // the lines from top to bottom.
    for (const report::page_item& it : page.items)
        if (it.kind == report::item_kind::text && !it.text.trimmed().isEmpty())
            lines[it.rect.top()].push_back(&it);
    QStringList out;
    for (auto& [top, items] : lines) {
        // The larger right edge comes first: edges 4000, 9000 and 6000 are read as 9000, 6000,
        // 4000. The stable sort leaves texts with the same right edge in the page's order.
        std::stable_sort(items.begin(), items.end(), [](const report::page_item* a, const report::page_item* b) {
            return a->rect.right() > b->rect.right();
        });
        QStringList cells;
        // A line break inside a text becomes a space, otherwise one cell would split its line in
        // two. The copy leaves the page item unchanged.
        for (const report::page_item* it : items)
            cells << QString(it->text).replace(QLatin1Char('\n'), QLatin1Char(' ')).trimmed();
        out << cells.join(QLatin1Char('\t'));
    }
    // A page without any text still gives one line break.
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// The page block is positioned so that the absolutely placed items inside it are measured from its
// own corner, not from the document's. The border-box sizing keeps a border within the item's
// width and height instead of adding to them.
QByteArray html_head(const QString& name) {
    const QString html =
        QStringLiteral("<!DOCTYPE html>\n<html dir=\"rtl\" lang=\"fa\">\n<head>\n<meta charset=\"utf-8\">\n<title>") +
        escaped(name) +
        QStringLiteral("</title>\n<style>\n.page{position:relative;margin:12px auto;background:#fff;"
                       "box-shadow:0 0 4px #888;overflow:hidden}\n.page div,.page img{position:absolute;"
                       "box-sizing:border-box;overflow:hidden}\nbody{background:#ddd}\n</style>\n</head>\n<body>\n");
    return html.toUtf8();
}

// One page as its block of the HTML document.
QByteArray page_html(const report::rendered_page& page, const QSize& page_twips) {
    // A page 12240 twips wide becomes 12240 / 15 = 816.0px.
    QString html = QStringLiteral("<div class=\"page\" style=\"width:%1;height:%2\">\n")
                       .arg(px(page_twips.width()), px(page_twips.height()));
    // Items are written in the page's order; as none has a z-index, a later item is painted over
    // an earlier one.
    for (const report::page_item& it : page.items) {
        const QString place = QStringLiteral("left:%1;top:%2;width:%3;height:%4;")
                                  .arg(px(it.rect.left()), px(it.rect.top()), px(it.rect.width()),
                                       px(it.rect.height()));
        switch (it.kind) {
        case report::item_kind::text: {
            QString css = place + border_css(it);
            if (!it.font.family.isEmpty())
                css += QStringLiteral("font-family:'%1';").arg(QString(it.font.family).remove(QLatin1Char('\'')));
            // A size of zero or less writes no rule, and the browser's own size applies.
            if (it.font.size > 0)
                css += QStringLiteral("font-size:%1pt;").arg(it.font.size);
            if (it.font.bold)
                css += QStringLiteral("font-weight:bold;");
            if (it.font.italic)
                css += QStringLiteral("font-style:italic;");
            if (it.font.underline)
                css += QStringLiteral("text-decoration:underline;");
            css += QStringLiteral("color:%1;").arg(colour(it.fore_colour));
            // An unset or fully transparent background writes no rule, so whatever lies under the
            // text stays visible.
            if (it.back_colour.isValid() && it.back_colour.alpha() > 0)
                css += QStringLiteral("background:%1;").arg(colour(it.back_colour));
            // Every alignment other than left and center ends up as right.
            const char* align = it.align == report::horizontal_alignment::left     ? "left"
                                : it.align == report::horizontal_alignment::center ? "center"
                                                                                   : "right";
            css += QStringLiteral("text-align:%1;").arg(QString::fromLatin1(align));
            css += QStringLiteral("direction:%1;").arg(it.right_to_left ? QStringLiteral("rtl") : QStringLiteral("ltr"));
            if (!it.wrap)
                css += QStringLiteral("white-space:nowrap;");
            // Style and text go in through a single arg() call, so a "%1" or "%2" that occurs
            // inside either of them is not taken for a place to fill.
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
            // The longer side decides: 3000 wide and 0 high is drawn as a top edge, 0 wide and
            // 3000 high as a left edge. A border has its own thickness, so it shows even though
            // the box has no height or width.
            const QString edge = it.rect.height() <= it.rect.width() ? QStringLiteral("border-top:") : QStringLiteral("border-left:");
            html += QStringLiteral("<div style=\"%1%2%3\"></div>\n").arg(place, edge, stroke);
            break;
        }
        case report::item_kind::image: {
            // Leaves the switch only; the loop goes on with the next item.
            if (it.image.isNull())
                break;
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            it.image.save(&buffer, "PNG");
            // The contain rule fits the picture into the item's rectangle without changing its
            // proportions.
            html += QStringLiteral("<img style=\"%1object-fit:contain\" alt=\"\" src=\"data:image/png;base64,%2\">\n")
                        .arg(place, QString::fromLatin1(png.toBase64()));
            break;
        }
        }
    }
    html += QStringLiteral("</div>\n");
    return html.toUtf8();
}

}  // namespace

bool write_text_file(const report::page_spool& pages, const QString& path) {
    return write_pages(
        path, pages, {},
        [](int p, const report::rendered_document& doc) {
            // Putting the form feed in front of each page after the first leaves none behind the
            // last page. front() needs the spool to give a document that holds at least one page.
            return ((p > 0 ? QStringLiteral("\f") : QString()) + page_text(doc.pages.front())).toUtf8();
        },
        {});
}

bool write_html_file(const report::page_spool& pages, const QString& path) {
    return write_pages(
        path, pages, html_head(pages.name()),
        [](int, const report::rendered_document& doc) { return page_html(doc.pages.front(), doc.page_twips); },
        QByteArrayLiteral("</body>\n</html>\n"));
}

QStringList write_tiff_pages(const report::page_spool& pages, const QString& folder, const QString& base) {
    const QDir dir(folder);
    const int count = pages.page_count();
    QStringList names;
    // The list order is the page order, and the callback below relies on it: index p stands for
    // both names[p] and spool page p. A spool without pages gives no names, and the result is then
    // an empty list, just as after a failure.
    for (int p = 0; p < count; ++p)
        names << (count == 1 ? base + QStringLiteral(".Tiff") : base + QStringLiteral("_%1.Tiff").arg(p + 1));
    // The pages of an earlier print-out of the same name stay until every
    // new page is written.
    try {
        db::write_file_set(folder, names, [&](qsizetype p) {
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            QImageWriter writer(&buffer, "tiff");
            writer.setCompression(1);  // LZW
            // Page p arrives as a document of its own, so the page to draw in it is number 0
            // whatever p is.
            const QImage image = report::page_image(pages.page_document(int(p)), 0, 150);
            // Colour is reduced to 8-bit grey. A failed write is thrown as the same error type the
            // catch below handles, so one bad page ends the whole set.
            if (!writer.write(image.convertToFormat(QImage::Format_Grayscale8)))
                throw db::xml_rowset_error(writer.errorString());
            return bytes;
        });
    } catch (const db::xml_rowset_error&) {
        // Only this error type becomes an empty list; any other exception passes on to the caller.
        return {};
    }
    QStringList written;
    for (const QString& name : names)
        written << dir.filePath(name);
    return written;
}

}  // namespace main_window::print
