#include "partners/person/person_handover.h"

#include "platform/db/connection.h"
#include "platform/db/row_set.h"

#include <QHash>

namespace partners {

std::vector<messaging::handover_row> handover_rows(db::connection& conn, int company, const QStringList& codes,
                                                   messaging::list_kind kind) {
    QHash<QString, messaging::handover_row> partners;
    const db::row_set found = conn.query(
        QStringLiteral("SELECT serial, laghab, name, family, mobile, e_mail, fax1, fax2, fax3 FROM file_person "
                       "WHERE company = ?"),
        {company});
    for (const QVariantList& r : found.rows()) {
        auto t = [&r](int i) { return r.value(i).toString().trimmed(); };
        // Every part keeps its blank, so an empty title leaves the name
        // starting with a blank and an empty first name leaves two.
        const QString name = t(1) + QLatin1Char(' ') + t(2) + QLatin1Char(' ') + t(3);
        QString address;
        switch (kind) {
        case messaging::list_kind::sms: address = t(4); break;
        case messaging::list_kind::mail: address = t(5); break;
        case messaging::list_kind::fax:
            if (!t(7).isEmpty())
                address = t(6) + t(7) + QLatin1Char(',') + t(8);
            break;
        }
        partners.insert(t(0), {t(0), name, address});
    }
    std::vector<messaging::handover_row> out;
    for (const QString& code : codes) {
        const auto it = partners.constFind(code.trimmed());
        if (it != partners.constEnd() && !it->address.isEmpty())
            out.push_back(*it);
    }
    return out;
}

QString sender_form(messaging::list_kind kind) {
    switch (kind) {
    case messaging::list_kind::sms: return QStringLiteral("sms_form");
    case messaging::list_kind::mail: return QStringLiteral("email_form");
    case messaging::list_kind::fax: return QStringLiteral("fax_form");
    }
    return {};
}

}  // namespace partners
