#include "administration/switch_forms.h"

#include "administration/company_card.h"
#include "administration/company_groups.h"
#include "administration/company_switch.h"
#include "administration/transfer_forms.h"
#include "platform/db/db_error.h"
#include "platform/ui/escape_close.h"
#include "startup/error_report.h"
#include "startup/forms/dialogs.h"
#include "startup/forms/show_form.h"
#include "startup/login_state.h"
#include "platform/text/text_input.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace administration {
namespace {

QComboBox* company_list(QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QStringLiteral("list_company"));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

QLineEdit* password_box(QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QStringLiteral("mpassword"));
    box->setEchoMode(QLineEdit::Password);
    box->setMaxLength(20);
    return box;
}

QLineEdit* shown_value(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    box->setMaxLength(50);
    return box;
}

void fill(QComboBox* box, const std::vector<std::pair<int, QString>>& rows) {
    box->clear();
    for (const auto& [serial, name] : rows)
        box->addItem(name, serial);
}

void show_result(QDialog* form, const switch_result& r) {
    if (r.ok) {
        close_forms_but_main();
        startup::show_notice(r.notice);
        return;
    }
    if (!r.notice.isEmpty()) {
        if (r.in_msg_box)
            startup::show_msg_box(r.notice);
        else
            startup::show_notice(r.notice);
    }
    if (!r.focus.isEmpty())
        if (auto* w = form->findChild<QWidget*>(r.focus))
            w->setFocus();
}

void buttons_row(QVBoxLayout* all, QPushButton* ok, QPushButton* anseraf) {
    auto* row = new QHBoxLayout;
    row->addWidget(ok);
    row->addWidget(anseraf);
    all->addLayout(row);
}

}  // namespace

QString current_company_name() {
    if (!db::has_shared())
        return {};
    return db::shared()
        .scalar(QStringLiteral("SELECT name FROM company WHERE serial = ?"), {startup::login_state().active_company})
        .toString()
        .trimmed();
}

bool list_text_is_entry(QComboBox* box) {
    const QString text = box->currentText().trimmed();
    if (text.isEmpty())
        return true;
    const int at = box->findText(text);
    if (at >= 0) {
        box->setCurrentIndex(at);
        return true;
    }
    startup::show_msg_box(text_input::invalid_entry_text);
    box->setFocus();
    return false;
}

company_change::company_change(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("company_change"));
    setWindowTitle(company_change_caption);
    setLayoutDirection(Qt::RightToLeft);
    list_company = company_list(this);
    mpassword = password_box(this);
    ok = new QPushButton(QStringLiteral("تاييد"), this);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setAutoDefault(false);
    anseraf = new QPushButton(QStringLiteral("انصراف"), this);
    anseraf->setObjectName(QStringLiteral("anseraf"));
    anseraf->setAutoDefault(false);
    mcompany_old = shown_value(this, "mcompany_old");
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("شركت مورد نظر"), list_company);
    form->addRow(QStringLiteral("رمز عبور"), mpassword);
    form->addRow(QStringLiteral("شركت جاري"), mcompany_old);
    auto* all = new QVBoxLayout(this);
    all->addLayout(form);
    buttons_row(all, ok, anseraf);
    connect(ok, &QPushButton::clicked, this, [this] { press_ok(); });
    connect(anseraf, &QPushButton::clicked, this, &QDialog::reject);
    ui::install_escape_close(this);
    list_company->installEventFilter(this);
    mpassword->installEventFilter(this);

    try {
        mcompany_old->setText(current_company_name());
        if (db::has_shared())
            fill(list_company, companies(db::shared()));
    } catch (const db::db_exception& e) {
        startup::report_error(e.error());
    }
    list_company->setCurrentIndex(-1);
}

bool company_change::check_company() {
    return list_text_is_entry(list_company);
}

void company_change::press_ok() {
    if (!check_company())
        return;
    const int target = list_company->currentIndex() >= 0 ? list_company->currentData().toInt() : 0;
    const QString text = list_company->currentIndex() >= 0 ? list_company->currentText() : QString();
    show_result(this, change_company(db::shared(), target, text, mcompany_old->text(), mpassword->text()));
}

bool company_change::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && watched == list_company)
        check_company();
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Enter moves on; it never presses the button.
            (watched == list_company ? static_cast<QWidget*>(mpassword) : static_cast<QWidget*>(ok))->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

new_daftar::new_daftar(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("new_daftar"));
    setWindowTitle(new_daftar_caption);
    setLayoutDirection(Qt::RightToLeft);
    mnew_year = new QComboBox(this);
    mnew_year->setObjectName(QStringLiteral("mnew_year"));
    mnew_year->setEditable(false);  // only a listed year can be chosen
    mpassword = password_box(this);
    list_company = company_list(this);
    ok = new QPushButton(QStringLiteral("تاييد"), this);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setAutoDefault(false);
    anseraf = new QPushButton(QStringLiteral("انصراف"), this);
    anseraf->setObjectName(QStringLiteral("anseraf"));
    anseraf->setAutoDefault(false);
    mactive_company_name = shown_value(this, "mactive_company_name");
    mactive_year = shown_value(this, "mactive_year");
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("سال مورد نظر"), mnew_year);
    form->addRow(QStringLiteral("رمز عبور"), mpassword);
    form->addRow(QStringLiteral("شركت مورد نظر"), list_company);
    form->addRow(QStringLiteral("شركت جاري"), mactive_company_name);
    form->addRow(QStringLiteral("سال مالي جاري"), mactive_year);
    auto* all = new QVBoxLayout(this);
    all->addLayout(form);
    buttons_row(all, ok, anseraf);
    connect(ok, &QPushButton::clicked, this, [this] { press_ok(); });
    connect(anseraf, &QPushButton::clicked, this, &QDialog::reject);
    connect(mnew_year, &QComboBox::activated, this, [this] { fill_companies_of_year(); });
    ui::install_escape_close(this);
    for (QWidget* w : {static_cast<QWidget*>(mnew_year), static_cast<QWidget*>(mpassword),
                       static_cast<QWidget*>(list_company)})
        w->installEventFilter(this);

    mactive_year->setText(startup::login_state().fiscal_year);
    try {
        mactive_company_name->setText(current_company_name());
        if (db::has_shared()) {
            mnew_year->addItems(listed_years(db::shared().settings()));
            fill(list_company, companies(db::shared()));
        }
    } catch (const db::db_exception& e) {
        startup::report_error(e.error());
    }
    mnew_year->setCurrentIndex(-1);
    list_company->setCurrentIndex(-1);
}

void new_daftar::fill_companies_of_year() {
    const QString year = mnew_year->currentText().trimmed();
    // Leaving the year box again without another year keeps the list, and
    // the company chosen in it.
    if (year.isEmpty() || year == companies_year_ || !db::has_shared())
        return;
    // A company of the same number and name in the new year stays chosen.
    const QVariant chosen = list_company->currentIndex() >= 0 ? list_company->currentData() : QVariant();
    const QString chosen_name = list_company->currentIndex() >= 0 ? list_company->currentText() : QString();
    try {
        fill(list_company, companies_of_year(db::shared().settings(), year));
        companies_year_ = year;
    } catch (const db::db_exception& e) {
        startup::report_error(e.error());
    }
    const int again = chosen.isValid() ? list_company->findData(chosen) : -1;
    list_company->setCurrentIndex(again >= 0 && list_company->itemText(again) == chosen_name ? again : -1);
}

bool new_daftar::check_company() {
    return list_text_is_entry(list_company);
}

void new_daftar::press_ok() {
    if (!check_company())
        return;
    const QString year = mnew_year->currentText().trimmed();
    const int target = list_company->currentIndex() >= 0 ? list_company->currentData().toInt() : 0;
    const QString text = list_company->currentIndex() >= 0 ? list_company->currentText() : QString();
    if (!year.isEmpty() && db::has_shared()) {
        // The year is looked up first and said to exist before anything else.
        try {
            if (listed_years(db::shared().settings()).contains(year))
                startup::show_notice(year_exists_notice);
        } catch (const db::db_exception&) {
        }
    }
    show_result(this, change_year(year, target, text, mactive_company_name->text(), mactive_year->text(),
                                  mpassword->text()));
}

bool new_daftar::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        if (watched == list_company)
            check_company();
        else if (watched == mnew_year)
            fill_companies_of_year();
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            QWidget* next = watched == mnew_year ? static_cast<QWidget*>(mpassword)
                            : watched == mpassword ? static_cast<QWidget*>(list_company)
                                                   : static_cast<QWidget*>(ok);
            next->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void register_administration_forms() {
    startup::register_form(QStringLiteral("company_change"), startup::form_kind::modal, [] { return new company_change; });
    startup::register_form(QStringLiteral("new_daftar"), startup::form_kind::modal, [] { return new new_daftar; });
    startup::register_form(QStringLiteral("company"), startup::form_kind::modal, [] { return new company; });
    startup::register_form(QStringLiteral("company_collection"), startup::form_kind::child,
                           [] { return new company_collection; });
    register_transfer_forms();
}

}  // namespace administration
