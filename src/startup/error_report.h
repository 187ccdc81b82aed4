#pragma once

#include "platform/db/db_error.h"

#include <QString>
#include <functional>

namespace startup {

// The sentence every unexpected error is announced with; the error's number
// follows it.
inline const QString error_sentence = QStringLiteral(" اشكالي بوجود آمده است لطفا دوباره سعي نماييد در صورت بروز مجدد اشكال فوق با شركت نرم افزاري کروانت تماس بگيريد  شماره خطا ");

// The notice text of an error, a Persian sentence the same on both back ends:
// for a failure the database layer knows (a full disk, a damaged database, a
// value too long or too large, data in use, a folder that cannot be
// written, a server not reached, a login refused, a database missing, a
// lost session renewed and whether anything of the cut work was saved) its
// own sentence of what happened and what to do; for any other the sentence
// and the number. The source and the engine's own words go to Error.txt
// only.
QString error_notice_text(const db::db_error& error);

// Reports an error the caller has already rolled back: overwrites Error.txt in
// the installation folder with three lines (number, source, description;
// UTF-16 text), hands the notice text to the notice hook and returns it. It
// never raises; a file that cannot be written gets the lines later (see
// write_pending_error), the standard error at once.
QString report_error(const db::db_error& error);
QString report_error(const db::db_exception& error);
// The same for a window that shows the notice in a box of its own: writes
// Error.txt and returns the notice text, the notice hook left alone.
QString log_error(const db::db_error& error);

// Where report_error shows its notice (the windows put the notice box here;
// the default shows nothing). An empty function restores the default.
void set_notice_hook(std::function<void(const QString&)> hook);

// An error whose file could not be written (a full disk) went to the
// standard error and waits: this writes it into the file once there is room
// (the main window tries each minute). True when nothing waits any more.
bool write_pending_error();

// The file report_error writes.
QString error_file_path();

}  // namespace startup
