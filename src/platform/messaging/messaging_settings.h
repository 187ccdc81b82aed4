#pragma once

#include "platform/messaging/sms_transports.h"

#include <QString>

// The installation's messaging settings and secrets. The SMTP, gateway and
// fax passwords never go into the shared database: they live in an
// owner-only settings file of the installation, one entry per company, and
// nothing logs or shows them (their boxes only say that one is set).
namespace messaging {

class settings_file {
public:
    // The file messaging.ini in `folder` (the installation folder).
    explicit settings_file(const QString& folder);

    QString path() const { return path_; }

    // A secret by name ("smtp", "gateway", "fax") and company; empty when none.
    QString secret(const QString& name, int company) const;
    // Stores the secret (an empty one removes it) and keeps the file 0600.
    // False when the file cannot be written.
    bool set_secret(const QString& name, int company, const QString& value);
    bool has_secret(const QString& name, int company) const { return !secret(name, company).isEmpty(); }

    // The web SMS gateway's address (scheme and host, with a port when
    // needed); https://localhost when not set. The fax spool folder (the
    // installation's fax/spool when not set) and the fax command (empty:
    // the spool folder is used).
    QString gateway_address() const;
    void set_gateway_address(const QString& address);
    // A PEM file of certificate authorities the gateway's certificate may
    // chain to beside the system's (an installation's own CA); empty: none.
    QString gateway_ca_file() const;
    void set_gateway_ca_file(const QString& path);
    // The same for the company's mail server (an installation's own CA that
    // signed the SMTP server's certificate), a path of the installation
    // folder when relative; empty: none.
    QString smtp_ca_file() const;
    void set_smtp_ca_file(const QString& path);
    // The GSM modem's longest waits, in milliseconds, each the program's own
    // (modem_waits) unless the file names a whole number above zero for it.
    messaging::modem_waits modem_waits() const;
    // The GSM modem's port when its text is longer than the shared settings
    // row holds (a device path of this workstation); empty when none.
    QString modem_port() const;
    void set_modem_port(const QString& port);
    void set_modem_waits(const messaging::modem_waits& waits);
    QString fax_spool_folder() const;
    void set_fax_spool_folder(const QString& folder);
    QString fax_command() const;
    void set_fax_command(const QString& command);

private:
    QString value(const QString& key) const;
    bool set_value(const QString& key, const QString& value);

    QString folder_;
    QString path_;
};

// The text a secret's box shows: that one is set, never the secret itself.
inline const QString secret_set_text = QStringLiteral("********");

}  // namespace messaging
