#include "platform/messaging/messaging_settings.h"

#include "platform/db/private_files.h"

#include <QDir>
#include <QSettings>

namespace messaging {

settings_file::settings_file(const QString& folder)
    : folder_(folder), path_(QDir(folder).filePath(QStringLiteral("messaging.ini"))) {}

QString settings_file::value(const QString& key) const {
    const QSettings ini(path_, QSettings::IniFormat);
    return ini.value(key).toString();
}

bool settings_file::set_value(const QString& key, const QString& value) {
    if (!db::make_private_folder(folder_))
        return false;
    {
        QSettings ini(path_, QSettings::IniFormat);
        if (value.isEmpty())
            ini.remove(key);
        else
            ini.setValue(key, value);
        ini.sync();
        if (ini.status() != QSettings::NoError)
            return false;
    }
    db::make_private_file(path_);
    return true;
}

QString settings_file::secret(const QString& name, int company) const {
    return value(QStringLiteral("secrets/%1_%2").arg(name).arg(company));
}

bool settings_file::set_secret(const QString& name, int company, const QString& value) {
    return set_value(QStringLiteral("secrets/%1_%2").arg(name).arg(company), value);
}

QString settings_file::gateway_address() const {
    const QString a = value(QStringLiteral("sms/gateway")).trimmed();
    return a.isEmpty() ? QStringLiteral("https://localhost") : a;
}

void settings_file::set_gateway_address(const QString& address) {
    set_value(QStringLiteral("sms/gateway"), address.trimmed());
}

QString settings_file::gateway_ca_file() const {
    return value(QStringLiteral("sms/gateway_ca")).trimmed();
}

void settings_file::set_gateway_ca_file(const QString& path) {
    set_value(QStringLiteral("sms/gateway_ca"), path.trimmed());
}

QString settings_file::smtp_ca_file() const {
    const QString f = value(QStringLiteral("mail/smtp_ca")).trimmed();
    // A name without a folder is a file of the installation folder.
    return f.isEmpty() ? f : QDir(folder_).absoluteFilePath(f);
}

void settings_file::set_smtp_ca_file(const QString& path) {
    set_value(QStringLiteral("mail/smtp_ca"), path.trimmed());
}

modem_waits settings_file::modem_waits() const {
    messaging::modem_waits w;
    const auto read = [this](const char* key, int& wait) {
        bool ok = false;
        const int ms = value(QStringLiteral("sms/") + QLatin1String(key)).trimmed().toInt(&ok);
        if (ok && ms > 0)
            wait = ms;
    };
    read("modem_mode_wait", w.text_mode_ms);
    read("modem_prompt_wait", w.prompt_ms);
    read("modem_answer_wait", w.answer_ms);
    return w;
}

QString settings_file::modem_port() const {
    return value(QStringLiteral("sms/modem_port")).trimmed();
}

void settings_file::set_modem_port(const QString& port) {
    if (port.trimmed() == modem_port())
        return;  // the file is written only for a change
    set_value(QStringLiteral("sms/modem_port"), port.trimmed());
}

void settings_file::set_modem_waits(const messaging::modem_waits& waits) {
    set_value(QStringLiteral("sms/modem_mode_wait"), QString::number(waits.text_mode_ms));
    set_value(QStringLiteral("sms/modem_prompt_wait"), QString::number(waits.prompt_ms));
    set_value(QStringLiteral("sms/modem_answer_wait"), QString::number(waits.answer_ms));
}

QString settings_file::fax_spool_folder() const {
    const QString f = value(QStringLiteral("fax/spool")).trimmed();
    return f.isEmpty() ? QDir(folder_).filePath(QStringLiteral("fax/spool")) : f;
}

void settings_file::set_fax_spool_folder(const QString& folder) {
    set_value(QStringLiteral("fax/spool"), folder.trimmed());
}

QString settings_file::fax_command() const {
    return value(QStringLiteral("fax/command")).trimmed();
}

void settings_file::set_fax_command(const QString& command) {
    set_value(QStringLiteral("fax/command"), command.trimmed());
}

}  // namespace messaging
