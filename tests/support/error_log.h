#pragma once

// What the error report last wrote to Error.txt (UTF-16 with its byte-order
// mark), as text: where the engine's and the program's own words go, never
// into a notice. Empty when there is no such file.

#include "startup/error_report.h"

#include <QByteArray>
#include <QFile>
#include <QString>

namespace test_support {

inline QString error_log_text() {
    QFile f(startup::error_file_path());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray b = f.readAll().mid(2);
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(b.constData()), b.size() / 2);
}

}  // namespace test_support
