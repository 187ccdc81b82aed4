/*
 * Keeps the month names in one list and numbers a name by its place there.
 */
#include "production/costing/month_names.h"

namespace production {

const QStringList& month_names() {
    static const QStringList names{
        QStringLiteral("فروردين"), QStringLiteral("ارديبهشت"), QStringLiteral("خرداد"), QStringLiteral("تير"),
        QStringLiteral("مرداد"),   QStringLiteral("شهريور"),   QStringLiteral("مهر"),   QStringLiteral("آبان"),
        QStringLiteral("آذر"),     QStringLiteral("دي"),       QStringLiteral("بهمن"),  QStringLiteral("اسفند")};
    return names;
}

// indexOf gives -1 for an unknown name, which the added 1 turns into 0; خرداد at index 2 gives 3.
int month_number(const QString& name) { return int(month_names().indexOf(name.trimmed())) + 1; }

}  // namespace production
