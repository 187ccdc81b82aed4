#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

namespace db {

class connection;

// Writes and reads the binary columns (pictures, files, voice notes) through
// bound statements: the bytes are bound as one parameter, never as text.
class blob_writer {
public:
    explicit blob_writer(connection& conn) : conn_(conn) {}

    // Runs `statement`, whose first placeholder takes the bytes and the rest
    // take `params`; returns the number of rows it changed.
    int write(const QString& statement, const QByteArray& bytes, const QVariantList& params = {});
    int write_file(const QString& statement, const QString& path, const QVariantList& params = {});
    // The first column of the first row as bytes (empty when no row).
    QByteArray read(const QString& statement, const QVariantList& params = {});

private:
    connection& conn_;
};

}  // namespace db
