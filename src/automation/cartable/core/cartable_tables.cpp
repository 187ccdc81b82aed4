#include "automation/cartable/core/cartable_tables.h"

#include "platform/text/persian_date.h"
#include "schema/catalogue.h"

namespace cartable {

namespace {

using namespace db::types;

// The referral line of a letter, archive, workflow or document item. The
// letter tables carry the same meanings under the same names; dabir_arja
// and dabir_copy have no kind and no approval flag, and keep 40 characters
// of recipient.
schema::table referral_table(const QString& name, bool with_kind, int recipient_width) {
    schema::table t(name);
    t.req(QStringLiteral("daftar_num"), int_(), 0)
        .req(QStringLiteral("radif"), int_(), 0)
        .col(QStringLiteral("arja_date"), varchar(10), calendar::empty_date)
        .col(QStringLiteral("return_date"), varchar(10), calendar::empty_date)
        .req(QStringLiteral("mahal"), varchar(recipient_width), QString())
        .req(QStringLiteral("company"), tinyint(), 0)
        .col(QStringLiteral("pasokh"), varchar(500), QString())
        .col(QStringLiteral("faras"), varchar(100), QString())
        .col(QStringLiteral("olaviat"), varchar(20), QString())
        .col(QStringLiteral("inbox"), bigint(), 0)
        .col(QStringLiteral("status"), varchar(20), QString())
        .col(QStringLiteral("zaman_arja"), varchar(50), QString())
        .col(QStringLiteral("zaman_pasokh"), varchar(50), QString())
        .col(QStringLiteral("aghdam"), varchar(100), QString())
        .req(QStringLiteral("person_pasokh"), varchar(100), QString());
    if (with_kind)
        t.req(QStringLiteral("no"), int_(), 0).req(QStringLiteral("ok"), int_(), 0);
    // Answers and recalls find the rows of one inbox item; the views list a
    // document's referrals.
    t.idx(QStringLiteral("daftar_num"), {QStringLiteral("daftar_num")})
        .idx(QStringLiteral("company_inbox"), {QStringLiteral("company"), QStringLiteral("inbox")});
    return t;
}

}  // namespace

void declare_cartable_tables(schema::catalogue& c) {
    c.add(schema::table(QStringLiteral("dabir_inbox"))
              .req(QStringLiteral("serial"), bigint(), 0)
              .req(QStringLiteral("sanad"), bigint(), 0)
              .req(QStringLiteral("radif"), int_(), 0)
              .col(QStringLiteral("date"), varchar(10), calendar::empty_date)
              .col(QStringLiteral("return_date"), varchar(10), calendar::empty_date)
              .req(QStringLiteral("girandeh"), varchar(100), QString())
              .req(QStringLiteral("faras"), varchar(100), QString())
              .req(QStringLiteral("person_pasokh"), varchar(100), QString())
              .req(QStringLiteral("company"), tinyint(), 0)
              .req(QStringLiteral("no"), varchar(20), QString())
              .col(QStringLiteral("pasokh"), varchar(500), QString())
              .col(QStringLiteral("pasokh2"), varchar(500), QString())
              .col(QStringLiteral("mozoh"), varchar(100), QString())
              .col(QStringLiteral("olaviat"), varchar(20), QString())
              .col(QStringLiteral("status"), varchar(100), QString())
              .col(QStringLiteral("zaman_arja"), varchar(50), QString())
              .col(QStringLiteral("zaman_pasokh"), varchar(50), QString())
              .col(QStringLiteral("aghdam"), varchar(1000), QString())
              // Not unique: the family's other programs write the table too
              // and older databases may hold repeats. This system's writers
              // take their numbers under one lock (inbox.h).
              .idx(QStringLiteral("serial"), {QStringLiteral("serial")})
              .idx(QStringLiteral("company_serial"), {QStringLiteral("company"), QStringLiteral("serial")})
              // The received list and the new-item check: one recipient's
              // items of a company, read in date and number order.
              .idx(QStringLiteral("recipient"), {QStringLiteral("company"), QStringLiteral("girandeh"),
                                                 QStringLiteral("date"), QStringLiteral("serial")})
              // The sent list: one sender's items.
              .idx(QStringLiteral("sender"), {QStringLiteral("company"), QStringLiteral("faras"),
                                              QStringLiteral("date"), QStringLiteral("serial")}));

    c.add(referral_table(QStringLiteral("dabir_arja"), false, 40));
    c.add(referral_table(QStringLiteral("dabir_copy"), false, 40));
    c.add(referral_table(QStringLiteral("dabir_arja_int"), true, 100));
    c.add(referral_table(QStringLiteral("dabir_copy_int"), true, 100));
    c.add(referral_table(QStringLiteral("dabir_auto_arja"), true, 100));
    // The further lines of fax and e-mail items: the same columns; a fax's
    // lines are answered one by one.
    c.add(referral_table(QStringLiteral("dabir_auto_arja_radif"), true, 100));

    // The members; the login declares the columns it reads, these are the
    // ones the cartable relies on.
    c.add(schema::table(QStringLiteral("dabir_adari"))
              .col(QStringLiteral("name"), varchar(50), QString())
              .col(QStringLiteral("company"), tinyint(), 0)
              .req(QStringLiteral("active"), tinyint(), 0)
              .req(QStringLiteral("person_add"), varchar(100), QString())
              .col(QStringLiteral("alarm_fori"), tinyint(), 0)
              .col(QStringLiteral("alarm_time"), bigint(), 0)
              .col(QStringLiteral("vahead"), varchar(50))
              .idx(QStringLiteral("company_name"), {QStringLiteral("company"), QStringLiteral("name")}));
    for (const char* units_or_kinds : {"dabir_adari_vahead", "dabir_adari_sanad"}) {
        const bool units = QLatin1StringView(units_or_kinds) == QLatin1StringView("dabir_adari_vahead");
        c.add(schema::table(QString::fromLatin1(units_or_kinds))
                  .col(QStringLiteral("serial"), bigint(), 0)
                  .col(QStringLiteral("radif"), bigint(), 0)
                  .col(QStringLiteral("name"), varchar(40), QString())
                  .col(units ? QStringLiteral("vahead") : QStringLiteral("sanad"), varchar(40), QString())
                  .col(QStringLiteral("company"), tinyint(), 0)
                  .idx(QStringLiteral("name"), {QStringLiteral("name")}));
    }

    c.add(schema::table(QStringLiteral("dabir_auto_payam"))
              .col(QStringLiteral("serial"), bigint(), 0)
              .col(QStringLiteral("attach"), varchar(500), QString())
              .col(QStringLiteral("company"), tinyint())
              .idx(QStringLiteral("serial"), {QStringLiteral("serial")}));

    c.add(schema::table(QStringLiteral("dabir_auto_daily"))
              .req(QStringLiteral("date"), char_(10), calendar::empty_date)
              .col(QStringLiteral("carbar"), varchar(100))
              .col(QStringLiteral("company"), tinyint())
              .req(QStringLiteral("alarm"), bigint(), 0)
              .col(QStringLiteral("attach"), varchar(1000))
              .idx(QStringLiteral("carbar"), {QStringLiteral("carbar")}));

    c.add(schema::table(QStringLiteral("dabir_carbar_control"))
              .col(QStringLiteral("datetime"), varchar(30))
              .col(QStringLiteral("serial"), int_())
              .col(QStringLiteral("name"), varchar(50))
              .col(QStringLiteral("amal"), varchar(20))
              .col(QStringLiteral("attach"), varchar(500))
              .col(QStringLiteral("company"), tinyint())
              .idx(QStringLiteral("datetime"), {QStringLiteral("datetime")}));

    // The keys the existence tests of the document kinds read, where no
    // other area declares them.
    c.add(schema::table(QStringLiteral("hasab_sanad")).col(QStringLiteral("paygir"), bigint(), 0));
    // The notice board above the tabs.
    c.add(schema::table(QStringLiteral("dabir_setup"))
              .col(QStringLiteral("company"), tinyint())
              .col(QStringLiteral("tablo"), varchar(100)));
}

}  // namespace cartable
