#pragma once

#include "platform/db/db_error.h"

#include <QString>
#include <functional>

namespace startup {

// The sentence every unexpected error is announced with; the error's number,
// source and description follow it.
inline const QString error_sentence = QStringLiteral(" اشكالي بوجود آمده است لطفا دوباره سعي نماييد در صورت بروز مجدد اشكال فوق با شركت نرم افزاري کروانت تماس بگيريد  شماره خطا ");

// The notice text of an error: the sentence, the number, a carriage return,
// the source, a carriage return and the description. A lost connection's is
// the sentence and the number, then, when a transaction was open, a carriage
// return and the sentence saying nothing of it was saved.
QString error_notice_text(const db::db_error& error);

// Reports an error the caller has already rolled back: overwrites Error.txt in
// the installation folder with three lines (number, source, description;
// UTF-16 text), hands the notice text to the notice hook and returns it. It
// never raises and retries nothing; a file that cannot be written is skipped.
QString report_error(const db::db_error& error);
QString report_error(const db::db_exception& error);

// Where report_error shows its notice (the windows put the notice box here;
// the default shows nothing). An empty function restores the default.
void set_notice_hook(std::function<void(const QString&)> hook);

// The file report_error writes.
QString error_file_path();

}  // namespace startup
