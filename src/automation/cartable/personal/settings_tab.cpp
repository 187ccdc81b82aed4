#include "automation/cartable/personal/settings_tab.h"

#include "automation/cartable/personal/personal_texts.h"
#include "automation/cartable/personal/settings_record.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/ui/data_combo.h"
#include "platform/ui/entry_check.h"
#include "platform/ui/key_filter.h"
#include "startup/login_state.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cartable::personal {

namespace {

QLineEdit* shown_box(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    return box;
}

}  // namespace

settings_tab::settings_tab(db::connection* conn, browse::prompts ask, QWidget* parent)
    : QWidget(parent), conn_(conn), ask_(std::move(ask)) {
    setObjectName(QStringLiteral("settings_tab"));
    mvahead = shown_box(this, "mvahead");
    mlogin_name = shown_box(this, "mlogin_name");
    memail = shown_box(this, "memail");
    mmobile = shown_box(this, "mmobile");
    mperson = shown_box(this, "mperson");
    mattach11 = new QPlainTextEdit(this);
    mattach11->setObjectName(QStringLiteral("mattach11"));
    mattach11->setReadOnly(true);
    mattach11->setMaximumHeight(60);
    malarm_all = new QCheckBox(QStringLiteral("ارسال آْلارم بعد از دريافت كليه پيامها"), this);
    malarm_all->setObjectName(QStringLiteral("malarm_all"));
    malarm_fori = new QCheckBox(QStringLiteral("ارسال آْلارم بعد از دريافت فقط پيامهاي فوري"), this);
    malarm_fori->setObjectName(QStringLiteral("malarm_fori"));
    malarm_time = new QLineEdit(this);
    malarm_time->setObjectName(QStringLiteral("malarm_time"));
    malarm_time->setMaxLength(2);
    malarm_time->setMaximumWidth(50);
    ui::install_number_keys(malarm_time);
    mperson_add = new ui::data_combo(QStringLiteral("mperson_add"), {QStringLiteral("نام کاربر"), QStringLiteral("کد کاربر")},
                                     0, this);
    mperson_add->setEditable(true);
    mperson_add->set_rule(ui::entry_rule::picked);
    mperson_add->set_positioning(ui::list_position::prefix);
    mperson_add->notice = [this](const QString& t) {
        if (ask_.notice)
            ask_.notice(t);
    };
    static const char* const flag_names[] = {"MARJA_NAMEH_IN", "MARJA_NAMEH_OUT", "MARJA_NAMEH_INT", "MARJA_BAYGAN",
                                             "MARJA_CAR",      "MARJA_FAX",       "MARJA_EMAIL",     "MARJA_nameh"};
    static const char* const flag_captions[] = {"نامه هاي وارده", "نامه هاي صادره", "نامه هاي داخلي", "بايگاني و آرشيو",
                                                "مديريت گردش کار", "مديريت Fax",    "مديريت Email",   "مديريت تحرير نامه"};
    auto* flags = new QGroupBox(QStringLiteral("امکان رويت ساير ارجاعات وجود داشته باشد"), this);
    auto* flag_grid = new QGridLayout(flags);
    for (std::size_t i = 0; i < referral_flags.size(); ++i) {
        referral_flags[i] = new QCheckBox(QString::fromUtf8(flag_captions[i]), flags);
        referral_flags[i]->setObjectName(QString::fromLatin1(flag_names[i]));
        // Kept elsewhere: shown, never changed here.
        referral_flags[i]->setEnabled(false);
        flag_grid->addWidget(referral_flags[i], static_cast<int>(i) / 2, static_cast<int>(i) % 2);
    }
    list_vahead = new QListWidget(this);
    list_vahead->setObjectName(QStringLiteral("list_vahead"));
    list_sanad = new QListWidget(this);
    list_sanad->setObjectName(QStringLiteral("list_sanad"));
    m_update3 = new QPushButton(save_tip, this);
    m_update3->setObjectName(QStringLiteral("m_update3"));
    m_update3->setToolTip(settings_save_tip);

    auto* record = new QFormLayout;
    record->addRow(QStringLiteral("واحد سازماني"), mvahead);
    record->addRow(QStringLiteral("نام كامپيوتر"), mlogin_name);
    record->addRow(QStringLiteral("آدرس ايميل"), memail);
    record->addRow(QStringLiteral("شماره موبايل"), mmobile);
    record->addRow(QStringLiteral("شماره پرسنلي"), mperson);
    record->addRow(QString(), mattach11);
    auto* interval = new QHBoxLayout;
    interval->addWidget(new QLabel(QStringLiteral("فاصله زماني ارسال آلارم"), this));
    interval->addWidget(malarm_time);
    interval->addWidget(new QLabel(QStringLiteral("دقيقه"), this));
    interval->addStretch();
    auto* alarms = new QVBoxLayout;
    alarms->addWidget(malarm_all);
    alarms->addWidget(malarm_fori);
    alarms->addLayout(interval);
    auto* substitute = new QHBoxLayout;
    substitute->addWidget(new QLabel(QStringLiteral("شخص جايگزين"), this));
    substitute->addWidget(mperson_add, 1);
    alarms->addLayout(substitute);
    alarms->addWidget(flags);
    auto* lists = new QVBoxLayout;
    lists->addWidget(new QLabel(QStringLiteral("واحد سازماني - محدويت ارسال ارجاع"), this));
    lists->addWidget(list_vahead);
    lists->addWidget(new QLabel(QStringLiteral("محدوديت دريافت اسناد"), this));
    lists->addWidget(list_sanad);
    auto* columns = new QHBoxLayout;
    columns->addLayout(record, 2);
    columns->addLayout(alarms, 2);
    columns->addLayout(lists, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_update3);
    buttons->addStretch();
    layout->addLayout(buttons);

    connect(m_update3, &QPushButton::clicked, this, [this] { save(); });
}

db::connection& settings_tab::conn() const {
    return conn_ ? *conn_ : db::shared();
}

void settings_tab::load() {
    const startup::login_state_values& s = startup::login_state();
    mperson_add->fill(substitute_users(conn(), s.active_company));
    list_vahead->clear();
    list_vahead->addItems(user_units(conn(), s.active_company, s.active_user_name));
    list_sanad->clear();
    list_sanad->addItems(user_kinds(conn(), s.active_company, s.active_user_name));
    const std::optional<settings_record> r = read_settings(conn(), s.active_company, s.active_user_name, &stamp_);
    const settings_record shown = r ? *r : settings_record{};
    mvahead->setText(shown.vahead);
    mlogin_name->setText(shown.login_name);
    memail->setText(shown.email);
    mmobile->setText(shown.mobile);
    mperson->setText(shown.person);
    mattach11->setPlainText(shown.attach);
    malarm_all->setChecked(shown.alarm_all);
    malarm_fori->setChecked(shown.alarm_fori);
    malarm_time->setText(QString::number(shown.alarm_time));
    // The stored substitute counts as picked.
    mperson_add->set_value(shown.person_add);
    for (std::size_t i = 0; i < referral_flags.size(); ++i)
        referral_flags[i]->setChecked(shown.referral_flags[i]);
}

void settings_tab::save() {
    // A substitute typed by hand is refused again here, as when it was left.
    if (!ui::entries_pass(*this))
        return;
    const startup::login_state_values& s = startup::login_state();
    settings_change change;
    change.alarm_all = malarm_all->isChecked();
    change.alarm_fori = malarm_fori->isChecked();
    change.interval = malarm_time->text();
    change.person_add = mperson_add->currentText();
    settings_saved saved = settings_saved::saved;
    db::record_stamp stamp = stamp_;
    try {
        saved = save_settings(conn(), s.active_company, s.active_user_name, change, &stamp);
    } catch (const db::db_exception& e) {
        if (ask_.error)
            ask_.error(e.error());
        return;
    }
    switch (saved) {
    case settings_saved::no_record:
        if (ask_.notice)
            ask_.notice(no_member_notice);
        return;
    case settings_saved::changed:
        // Another workstation changed the record since the page read it:
        // the boxes keep what was typed unless the user reads it again.
        if (browse::reread_wanted(ask_, browse::changed_save_notice))
            load();
        return;
    case settings_saved::saved:
        break;
    }
    stamp_ = stamp;
    if (ask_.short_notice)
        ask_.short_notice(saved_notice);
}

}  // namespace cartable::personal
