#pragma once

#include "platform/report/render.h"

#include <QByteArray>
#include <QString>
#include <stdexcept>

// Saved reports: the rendered pages of a report kept as a file (".RDF"), so
// that it opens again later page for page without its data. The file starts
// with its own mark, the format's version and a SHA-256 of its contents: a
// file of another kind, a newer version or a damaged copy is refused whole.
namespace report {

// A report document that cannot be written or read; what() says which file
// and why.
class document_error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

QByteArray document_to_bytes(const rendered_document& doc);
// Throws document_error; source_name only names the bytes in the message.
rendered_document document_from_bytes(const QByteArray& bytes, const QString& source_name = {});

// Writes the whole file or nothing: a failed write leaves an earlier file of
// that name as it was. Throws document_error.
void write_document_file(const rendered_document& doc, const QString& path);
// Throws document_error.
rendered_document read_document_file(const QString& path);

}  // namespace report
