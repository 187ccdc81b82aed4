#pragma once

#include <QString>
#include <QStringList>

namespace production {

// The twelve month names in order, as the month drop-downs of the
// programmes, the settings and the cost calculation offer them; a name's
// number from 1, 0 for any other text (trimmed).
const QStringList& month_names();
int month_number(const QString& name);

}  // namespace production
