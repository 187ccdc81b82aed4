/*
 * Flattens a rendered document into one run of bytes and builds it again from them, in memory or
 * by way of a file. The bytes are a fixed header, then a payload of document settings, pages and
 * items. Reading checks the header and the hash first and parses the payload only afterwards; a
 * failure at any step ends in one helper that throws, so a caller gets a complete document or
 * none. The stream carries no field names, so writer and reader must keep the same fields in the
 * same order and widths.
 */
#include "platform/report/document_file.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QFile>
#include <QSaveFile>

namespace report {

namespace {

const QByteArray file_mark = QByteArrayLiteral("TOLIDRDF");
constexpr quint32 format_version = 1;
constexpr int hash_size = 32;
// Mark, version, payload length and hash: 8 + 4 + 8 + 32 = 52 bytes, with the payload starting at
// offset 52. A mark of another length would shift everything after it.
constexpr int header_size = 8 + 4 + 8 + hash_size;
// Pins how Qt encodes strings, colours, rectangles and pictures; without it the bytes would depend
// on the Qt the program is built with.
constexpr auto stream_version = QDataStream::Qt_6_0;
// Far beyond any report, small enough that a crafted count cannot exhaust memory.
constexpr quint32 max_pages = 1'000'000;
constexpr quint32 max_items = 1'000'000;
// The cast comes first so that the product, 2147483648, is worked out in 64 bits; it does not fit
// an int.
constexpr qint64 max_file_size = qint64(2) * 1024 * 1024 * 1024;

// Both texts go into one arg() call, so a "%1" inside a file name is not taken for a placeholder.
[[noreturn]] void refuse(const QString& source, const QString& why) {
    throw document_error(QStringLiteral("%1: %2").arg(source, why).toStdString());
}

void write_item(QDataStream& out, const page_item& item) {
    out << qint32(item.kind) << item.rect << item.text << item.control_name;
    out << item.font.family << item.font.size << item.font.bold << item.font.italic << item.font.underline;
    out << qint32(item.align) << qint32(item.valign) << item.right_to_left << item.wrap;
    out << item.fore_colour << item.back_colour << quint32(item.border) << qint32(item.border_width)
        << item.border_colour;
    // The flag tells the reader whether a format and a picture follow. The format is written apart
    // from the picture because Qt streams images as PNG, which does not keep each pixel format.
    out << !item.image.isNull();
    if (!item.image.isNull())
        out << qint32(item.image.format()) << item.image;
}

template <typename E>
E enum_in(qint32 value, qint32 last, const QString& source, const char* what) {
    // `last` is itself allowed. The range is checked before the cast, so no value outside the
    // enumeration's range reaches the document.
    if (value < 0 || value > last)
        refuse(source, QStringLiteral("a %1 of %2 is not known").arg(QLatin1String(what)).arg(value));
    return static_cast<E>(value);
}

page_item read_item(QDataStream& in, const QString& source) {
    page_item item;
    qint32 kind = 0, align = 0, valign = 0, border_width = 0;
    quint32 border = 0;
    in >> kind >> item.rect >> item.text >> item.control_name;
    in >> item.font.family >> item.font.size >> item.font.bold >> item.font.italic >> item.font.underline;
    in >> align >> valign >> item.right_to_left >> item.wrap;
    in >> item.fore_colour >> item.back_colour >> border >> border_width >> item.border_colour;
    bool has_image = false;
    in >> has_image;
    // One check covers all the reads above, because the stream keeps its first error. It comes
    // before the values are judged, so a short payload is reported as cut off and not as an
    // unknown kind.
    if (in.status() != QDataStream::Ok)
        refuse(source, QStringLiteral("the file is cut off"));
    item.kind = enum_in<item_kind>(kind, qint32(item_kind::image), source, "kind");
    item.align = enum_in<horizontal_alignment>(align, qint32(horizontal_alignment::right), source, "alignment");
    item.valign = enum_in<vertical_alignment>(valign, qint32(vertical_alignment::bottom), source, "alignment");
    if (border > border_all)
        refuse(source, QStringLiteral("a border of %1 is not known").arg(border));
    item.border = border;
    item.border_width = border_width;
    if (has_image) {
        qint32 format = 0;
        in >> format;
        const auto f = enum_in<QImage::Format>(format, qint32(QImage::NImageFormats) - 1, source, "picture format");
        in >> item.image;
        if (in.status() != QDataStream::Ok || item.image.isNull())
            refuse(source, QStringLiteral("a picture cannot be read"));
        // Decoding may give another pixel format than the one saved; this brings the saved one
        // back.
        if (item.image.format() != f)
            item.image = item.image.convertToFormat(f);
    }
    return item;
}

}  // namespace

QByteArray document_to_bytes(const rendered_document& doc) {
    QByteArray payload;
    {
        QDataStream out(&payload, QIODevice::WriteOnly);
        out.setVersion(stream_version);
        const page_settings& p = doc.page;
        out << doc.name;
        out << qint32(p.orientation) << qint32(p.paper_code) << qint32(p.top_margin) << qint32(p.bottom_margin)
            << qint32(p.left_margin) << qint32(p.right_margin) << qint32(p.custom_height) << qint32(p.custom_width);
        out << doc.page_twips << doc.printable_twips;
        out << quint32(doc.pages.size());
        for (const rendered_page& page : doc.pages) {
            out << quint32(page.items.size());
            for (const page_item& item : page.items)
                write_item(out, item);
        }
    }
    // The payload is complete by now, as the header needs its length and hash. Append mode puts
    // the header fields behind the mark instead of over it.
    QByteArray bytes = file_mark;
    QDataStream header(&bytes, QIODevice::Append);
    header.setVersion(stream_version);
    header << format_version << quint64(payload.size());
    bytes += QCryptographicHash::hash(payload, QCryptographicHash::Sha256);
    bytes += payload;
    return bytes;
}

rendered_document document_from_bytes(const QByteArray& bytes, const QString& source_name) {
    const QString source = source_name.isEmpty() ? QStringLiteral("report document") : source_name;
    // The size test also guards the fixed offsets and the subtraction below: from here on at least
    // 52 bytes exist.
    if (bytes.size() < header_size || !bytes.startsWith(file_mark))
        refuse(source, QStringLiteral("not a saved report"));
    quint32 version = 0;
    quint64 length = 0;
    {
        QDataStream header(bytes.mid(file_mark.size(), 12));
        header.setVersion(stream_version);
        header >> version >> length;
    }
    if (version == 0 || version > format_version)
        refuse(source, QStringLiteral("saved by a newer version of the program (format %1)").arg(version));
    // A file of 152 bytes must state a length of 100; one byte more or less is refused before any
    // hashing.
    if (length != quint64(bytes.size() - header_size))
        refuse(source, QStringLiteral("the file is cut off or has bytes added"));
    const QByteArray payload = bytes.mid(header_size);
    // The hash lies at offsets 20 to 51, the last 32 bytes of the header. It covers the payload
    // alone.
    if (QCryptographicHash::hash(payload, QCryptographicHash::Sha256) != bytes.mid(header_size - hash_size, hash_size))
        refuse(source, QStringLiteral("the file is damaged (its check sum differs)"));

    QDataStream in(payload);
    in.setVersion(stream_version);
    rendered_document doc;
    page_settings& p = doc.page;
    // The eight page settings in the order document_to_bytes writes them; a change to one list
    // needs the same change in the other.
    qint32 v[8] = {};
    in >> doc.name;
    for (qint32& x : v)
        in >> x;
    p.orientation = v[0];
    p.paper_code = v[1];
    p.top_margin = v[2];
    p.bottom_margin = v[3];
    p.left_margin = v[4];
    p.right_margin = v[5];
    p.custom_height = v[6];
    p.custom_width = v[7];
    in >> doc.page_twips >> doc.printable_twips;
    quint32 pages = 0;
    in >> pages;
    if (in.status() != QDataStream::Ok)
        refuse(source, QStringLiteral("the file is cut off"));
    if (pages > max_pages || doc.page_twips.width() <= 0 || doc.page_twips.height() <= 0)
        refuse(source, QStringLiteral("the page set-up or the page count is out of range"));
    doc.pages.resize(pages);
    for (rendered_page& page : doc.pages) {
        quint32 items = 0;
        in >> items;
        if (in.status() != QDataStream::Ok)
            refuse(source, QStringLiteral("the file is cut off"));
        if (items > max_items)
            refuse(source, QStringLiteral("a page holds too many items"));
        page.items.reserve(items);
        for (quint32 i = 0; i < items; ++i)
            page.items.push_back(read_item(in, source));
    }
    // Length and hash can agree while the counts inside describe less than the payload holds, so
    // what is left over is refused too.
    if (!in.atEnd())
        refuse(source, QStringLiteral("the file has bytes after its last page"));
    return doc;
}

void write_document_file(const rendered_document& doc, const QString& path) {
    QSaveFile f(path);
    const QByteArray bytes = document_to_bytes(doc);
    // The order matters: commit() replaces the old file only after a full write. If an earlier
    // step fails, it is not reached, and QSaveFile discards its temporary file.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        refuse(path, f.errorString());
}

rendered_document read_document_file(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        refuse(path, f.errorString());
    // Asked before readAll(), so that an oversized file is never loaded into memory.
    if (f.size() > max_file_size)
        refuse(path, QStringLiteral("the file is too large for a saved report"));
    return document_from_bytes(f.readAll(), path);
}

}  // namespace report
