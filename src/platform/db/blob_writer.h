#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <functional>

namespace db {

class connection;

// Writes and reads the binary columns (pictures, files, voice notes) through
// bound statements: the bytes are bound as one parameter, never as text.
//
// The server's driver sends a bound value inside the statement's text, as a
// hex literal twice the size of the bytes, and the server cannot take in one
// statement much over a quarter of a gigabyte that way. So on the server a
// value longer than the piece size travels in pieces: they are staged in
// order in a temporary table within one transaction, each bound as bytes
// as they are (not as the driver's text), and the statement runs once with
// their concatenation, made on the server, in place of the bytes.
// Reading a long value takes it in pieces the same way, each piece sent by
// the server as bytes as they are.
class blob_writer {
public:
    // The server stages pieces of 8 MB about twice as fast as pieces of 32
    // MB or 64 MB, and reads them no slower.
    static constexpr qsizetype default_piece_size = 8 * 1024 * 1024;

    explicit blob_writer(connection& conn) : conn_(conn) {}

    // The piece size of every writer (tests make it small); 0 or less puts
    // the default back.
    static qsizetype piece_size();
    static void set_piece_size(qsizetype bytes);

    // Called on the writing thread after each piece of a long value is
    // staged, with the bytes staged so far and the whole length; tests hold
    // a store half-way there. Returns the hook set before.
    using piece_hook = std::function<void(qint64 staged, qint64 total)>;
    static piece_hook set_piece_hook(piece_hook hook);
    // The same after each piece of a long value is read, with the bytes read
    // so far; tests stop a read half-way there.
    static piece_hook set_read_hook(piece_hook hook);

    // Runs `statement`, whose first placeholder takes the bytes and the rest
    // take `params`; returns the number of rows it changed. A statement that
    // fails leaves nothing behind, staged pieces included.
    int write(const QString& statement, const QByteArray& bytes, const QVariantList& params = {});
    int write_file(const QString& statement, const QString& path, const QVariantList& params = {});
    // The first column of the first row as bytes: null when there is no row
    // or the value is NULL.
    QByteArray read(const QString& statement, const QVariantList& params = {});

    // Where the first placeholder of `statement` is (a `?` outside quoted
    // texts, quoted names and comments), or -1 when it has none.
    static qsizetype first_placeholder(const QString& statement);
    // `statement` with its placeholders numbered as the server's own, $`first`
    // onwards.
    static QString numbered(const QString& statement, int first);

private:
    // The bytes from `offset`, at most `length` of them.
    using piece_source = std::function<QByteArray(qint64 offset, qint64 length)>;
    int write_in_pieces(const QString& statement, qint64 size, const piece_source& piece, const QVariantList& params);
    bool in_pieces(qint64 size) const;

    connection& conn_;
};

}  // namespace db
