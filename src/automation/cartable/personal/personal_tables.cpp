#include "automation/cartable/personal/personal_tables.h"

#include "automation/attachments/stored_attachments.h"
#include "schema/catalogue.h"

namespace cartable::personal {

using namespace db::types;

void declare_personal_tables(schema::catalogue& tables) {
    // The files of messages and own documents, read as the cartable opens.
    automation::attachments::declare_attachment_tables(tables);
    // No key of its own: a user's rows are always replaced as a whole.
    tables.add(schema::table(QStringLiteral("dabir_auto_tel"))
                   .col(QStringLiteral("company"), tinyint())
                   .col(QStringLiteral("name"), varchar(20), QString())
                   .col(QStringLiteral("family"), varchar(20), QString())
                   .col(QStringLiteral("tel"), varchar(20), QString())
                   .col(QStringLiteral("mobile"), varchar(20), QString())
                   .col(QStringLiteral("fax"), varchar(20), QString())
                   .col(QStringLiteral("attach"), varchar(1000), QString())
                   .col(QStringLiteral("carbar"), varchar(100), QString())
                   .idx(QStringLiteral("carbar"), {QStringLiteral("company"), QStringLiteral("carbar")}));
}

}  // namespace cartable::personal
