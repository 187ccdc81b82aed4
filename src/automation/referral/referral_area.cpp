#include "automation/referral/referral_area.h"

#include "automation/referral/recipient_picker.h"
#include "automation/referral/recipients.h"
#include "startup/forms/show_form.h"

namespace automation::referral {

void declare_referral_tables(schema::catalogue& tables) { declare_chart_table(tables); }

void register_referral_forms() {
    startup::register_form(QStringLiteral("dabir_auto_list_arja"), startup::form_kind::modal,
                           [] { return static_cast<QWidget*>(new dabir_auto_list_arja); });
}

}  // namespace automation::referral
