#include "partners/legal/person_transfer_windows.h"

#include "platform/db/connection.h"
#include "platform/ui/busy.h"
#include "platform/ui/escape_close.h"
#include "platform/ui/key_filter.h"
#include "schema/catalogue.h"
#include "startup/forms/file_dialogs.h"
#include "startup/login_state.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace partners {
namespace {

int company() { return startup::login_state().active_company; }

std::vector<ui::grid_column> columns(std::initializer_list<std::pair<const char*, const char*>> list) {
    std::vector<ui::grid_column> out;
    for (const auto& [caption, field] : list)
        out.push_back({QString::fromLatin1(field), QString::fromUtf8(caption), 1200});
    return out;
}

production::transfer_window_spec export_spec() {
    return {QStringLiteral("file_person_export"), QStringLiteral("انتقال اطلاعات اشخاص تجاري"), nullptr,
            columns({{"اينترنت", "internet"},
                     {"e_mail", "e_mail"},
                     {"آدرس", "address"},
                     {"كد پستي", "post_code"},
                     {"استان", "ostan"},
                     {"شهر", "city"},
                     {"ارتباط", "artabat"},
                     {"بخش", "bakhsh"},
                     {"فعاليت", "faliat"},
                     {"طبقه", "tabag"},
                     {"فاميلي", "family"},
                     {"نام ", "name"},
                     {"عنوان", "laghab"},
                     {"سريال", "serial"}})};
}

production::transfer_window_spec import_spec() {
    return {QStringLiteral("file_person_import"), QStringLiteral("دريافت اطلاعات اشخاص تجاري"), nullptr,
            columns({{"ارتباط", "artabat"},
                     {"بخش", "bakhsh"},
                     {"فعاليت", "faliat"},
                     {"طبقه", "tabag"},
                     {"فاميلي", "family"},
                     {"نام", "name"},
                     {"عنوان", "laghab"},
                     {"سريال", "serial"}})};
}

QPushButton* tool_button(const QString& name, const QString& caption, const QString& tip, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setToolTip(tip);
    return b;
}

// A set that cannot be read or written shows its notice; a database error
// goes to the error report. Either way the window stays as it was.
bool guarded(const browse::prompts& ask, const std::function<void()>& action) {
    try {
        return browse::run_reported(ask, action);
    } catch (const db::xml_rowset_error& e) {
        ui::end_busy();
        if (ask.notice)
            ask.notice(e.text());
        return false;
    }
}

// The shared folder browser, from the last folder chosen; the choice
// becomes the last folder. Empty when cancelled.
QString chosen_folder(QWidget* owner) {
    const QString folder =
        startup::browse_folder(owner, startup::last_folder(), transfer::texts::folder_title).trimmed();
    if (!folder.isEmpty())
        startup::last_folder() = folder;
    return folder;
}

}  // namespace

file_person_export::file_person_export(db::connection* conn, browse::prompts ask, QWidget* parent)
    : transfer_window_base(export_spec(), conn, std::move(ask), parent) {
    auto* top = new QVBoxLayout(this);
    auto* range = new QHBoxLayout;
    mserial1 = new QLineEdit(this);
    mserial1->setObjectName(QStringLiteral("mserial1"));
    mserial2 = new QLineEdit(this);
    mserial2->setObjectName(QStringLiteral("mserial2"));
    for (QLineEdit* b : {mserial1, mserial2}) {
        b->setMaxLength(10);
        ui::install_number_keys(b);
    }
    SSCommand1 = tool_button(QStringLiteral("SSCommand1"), QStringLiteral("تا"), QString(), this);
    m_calc = tool_button(QStringLiteral("m_calc"), QStringLiteral("محاسبه"), QStringLiteral("محاسبه"), this);
    update = tool_button(QStringLiteral("update"), QStringLiteral("ذخيره"), QStringLiteral("ذخيره بصورت XML"), this);
    auto* label = new QLabel(QStringLiteral("از سريال"), this);
    label->setBuddy(mserial1);
    range->addWidget(label);
    range->addWidget(mserial1);
    range->addWidget(SSCommand1);
    range->addWidget(mserial2);
    range->addWidget(m_calc);
    range->addWidget(update);
    range->addStretch();
    top->addLayout(range);
    top->addWidget(SSDBGrid1);
    connect(SSCommand1, &QPushButton::clicked, this, [this] { mserial2->setText(mserial1->text()); });
    connect(m_calc, &QPushButton::clicked, this, [this] { preview(); });
    connect(update, &QPushButton::clicked, this, [this] { write(); });
    ui::install_escape_close(this);
    browse::run_reported(ask_, [this] {
        const auto [lower, upper] = transfer::code_range(this->conn(), company());
        mserial1->setText(lower);
        mserial2->setText(upper);
    });
}

void file_person_export::preview() {
    guarded(ask_, [this] {
        ui::busy_spell busy;
        SSDBGrid1->clear_rows();
        listing_ = transfer::read_for_export(conn(), schema::global_catalogue(), company(), mserial1->text(),
                                             mserial2->text());
        show_rows(listing_.front(), false);
    });
}

bool file_person_export::write() {
    if (SSDBGrid1->data_row_count() == 0 || listing_.empty()) {
        ask_.short_notice(transfer::texts::nothing_to_write);
        return false;
    }
    const QString folder = chosen_folder(this);
    if (folder.isEmpty())
        return false;
    if (!ask_.ask(transfer::texts::overwrite_question))
        return false;
    try {
        ui::busy_spell busy;
        transfer::write_set(listing_, folder);
    } catch (const db::xml_rowset_error&) {
        ask_.short_notice(transfer::texts::copy_failed);
        return false;
    }
    QString destination = QDir::toNativeSeparators(folder);
    if (!destination.endsWith(QDir::separator()))
        destination += QDir::separator();
    ask_.short_notice(QStringLiteral(" فايلهاي ") + destination + QStringLiteral("file_person*.xml ") +
                      QStringLiteral(" ذخيره شدند "));
    return true;
}

file_person_import::file_person_import(db::connection* conn, browse::prompts ask, QWidget* parent)
    : transfer_window_base(import_spec(), conn, std::move(ask), parent) {
    auto* top = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    file_path = new QLineEdit(this);
    file_path->setObjectName(QStringLiteral("file_path"));
    mfind12 = tool_button(QStringLiteral("mfind12"), QStringLiteral("..."), QStringLiteral("انتخاب"), this);
    m_calc = tool_button(QStringLiteral("m_calc"), QStringLiteral("محاسبه"), QStringLiteral("محاسبه"), this);
    update = tool_button(QStringLiteral("update"), QStringLiteral("ذخيره"), QStringLiteral("ذخيره بصورت سند"), this);
    row->addWidget(file_path, 1);
    row->addWidget(mfind12);
    row->addWidget(m_calc);
    row->addWidget(update);
    top->addLayout(row);
    auto* options = new QHBoxLayout;
    SSOption1 = new QRadioButton(transfer::texts::only_new_caption, this);
    SSOption1->setObjectName(QStringLiteral("SSOption1"));
    SSOption2 = new QRadioButton(transfer::texts::replace_all_caption, this);
    SSOption2->setObjectName(QStringLiteral("SSOption2"));
    options->addWidget(SSOption1);
    options->addWidget(SSOption2);
    options->addStretch();
    top->addLayout(options);
    top->addWidget(SSDBGrid1);
    connect(mfind12, &QPushButton::clicked, this, [this] { choose_folder(); });
    connect(m_calc, &QPushButton::clicked, this, [this] { preview(); });
    connect(update, &QPushButton::clicked, this, [this] { write(); });
    ui::install_escape_close(this);
}

void file_person_import::choose_folder() {
    const QString folder = chosen_folder(this);
    if (!folder.isEmpty())
        file_path->setText(folder);
}

void file_person_import::preview() {
    const QString folder = file_path->text().trimmed();
    auto refuse = [this](const QString& notice) {
        ask_.notice(notice);
        file_path->setFocus();
    };
    if (folder.isEmpty())
        return refuse(transfer::texts::no_path);
    if (auto missing = transfer::missing_file(folder))
        return refuse(*missing);
    guarded(ask_, [&] {
        ui::busy_spell busy;
        transfer::set_rows rows = transfer::read_set(folder);
        if (auto refusal = transfer::check_set(schema::global_catalogue(), rows))
            throw db::xml_rowset_error(*refusal);
        listing_ = std::move(rows);
        show_rows(listing_.front(), false);
    });
}

bool file_person_import::write() {
    if (!SSOption1->isChecked() && !SSOption2->isChecked()) {
        ask_.notice(transfer::texts::choose_option);
        SSOption1->setFocus();
        return false;
    }
    if (SSDBGrid1->data_row_count() == 0 || listing_.empty()) {
        ask_.notice(transfer::texts::nothing_listed);
        return false;
    }
    const bool replace = SSOption2->isChecked();
    if (!ask_.ask(replace ? transfer::texts::replace_question : transfer::texts::only_new_question))
        return false;
    std::optional<QString> part;
    if (!browse::run_reported(ask_, [&] { part = transfer::unknown_part(conn(), company(), listing_); }))
        return false;
    if (part) {
        ask_.notice(*part);
        return false;
    }
    if (!ask_.ask(transfer::texts::append_question))
        return false;
    const QString caption = (replace ? SSOption2 : SSOption1)->text();
    const bool done = guarded(ask_, [&] {
        ui::busy_spell busy;
        transfer::import_set(conn(), schema::global_catalogue(), company(), listing_,
                             replace ? transfer::mode::replace_all : transfer::mode::only_new, caption);
    });
    if (done)
        ask_.short_notice(transfer::texts::imported);
    return done;
}

}  // namespace partners
