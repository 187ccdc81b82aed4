#pragma once

#include <QList>
#include <atomic>
#include <QSerialPort>
#include <QSslCertificate>
#include <QString>
#include <memory>
#include <stdexcept>
#include <vector>

class QThread;

// The ways an SMS leaves the program: a GSM modem driven by AT commands on
// a serial line, a contact file for an outside modem program, a web SMS
// gateway. A message that does not go out raises sms_failure; what() is for
// the log only, the window shows its own notice.
namespace messaging {

class sms_failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The port a settings text names: a whole number N is the N-th serial port
// (COMN on Windows, ttyS(N-1) elsewhere), a text beginning with "/" a device
// path; anything else, and 0, names none (empty).
QString serial_port_name(const QString& text);

// The longest waits of one message: the modem answers the text-mode and
// character-set commands within text_mode_ms, shows its prompt within
// prompt_ms and its final answer within answer_ms. They are upper bounds:
// the run goes on as soon as the modem has answered. An installation with a
// slow modem lengthens them in its messaging settings.
struct modem_waits {
    int text_mode_ms = 500;
    int prompt_ms = 1000;
    int answer_ms = 2000;
};

// A GSM modem on a serial line: 9600 baud, no parity, 8 data bits, 1 stop
// bit, RTS/CTS handshaking, RTS and DTR raised. Texts go as UCS-2 in
// hexadecimal, so Persian letters reach the handset as typed.
//
// The port is used by one thread at a time, the one it was opened on. A run
// on another thread goes between a lend() on the port's thread, held for the
// run's whole length, and a borrow() on the thread that runs it:
//
//   const auto lent = modem.lend();
//   ui::run_with_progress(..., [&](const std::atomic<bool>& cancelled) {
//       const auto here = modem.borrow();
//       modem.begin_run(&cancelled);
//       ...
//   });
//
// A send given `cancelled` hears it within a few hundredths of a second in
// any wait and raises; a message cancelled after its number went is
// abandoned with ESC, so the modem leaves its text prompt.
class at_modem {
public:
    at_modem();
    ~at_modem();

    // Where the port is for the life of a hold: lend() takes it off this
    // thread (no thread has it until a borrow() takes it) and brings it back
    // at the end; borrow(), within a lend, has it on this thread until the end.
    class port_hold {
    public:
        ~port_hold();
        port_hold(const port_hold&) = delete;
        port_hold& operator=(const port_hold&) = delete;

    private:
        friend class at_modem;
        port_hold(QSerialPort& port, QThread* during, QThread* after);
        QSerialPort& port_;
        QThread* after_;
    };
    [[nodiscard]] port_hold lend();
    [[nodiscard]] port_hold borrow();

    // False when the port cannot be opened, or one is open already (it
    // stays in use).
    bool open(const QString& port_name);
    bool is_open() const;
    void close();
    void set_waits(modem_waits waits) { waits_ = waits; }

    // Puts the modem into text mode with the UCS-2 character set: once per run.
    void begin_run(const std::atomic<bool>* cancelled = nullptr);
    // One message; a closed port, an ERROR, no answer in time or a cancel
    // raises.
    void send(const QString& number, const QString& text, const std::atomic<bool>* cancelled = nullptr);

    // The hexadecimal UCS-2 form of a text.
    static QByteArray ucs2_hex(const QString& text);

private:
    void command(const QByteArray& line, int wait_ms, const std::atomic<bool>* cancelled);
    QByteArray wait_for(const QByteArray& wanted, int wait_ms, const std::atomic<bool>* cancelled);

    QSerialPort port_;
    modem_waits waits_;
};

// The contact file of an outside modem program: UTF-16 little-endian with a
// byte-order mark, lines ended by CR LF, the header "Name","Mobile", then
// per row the name, the number behind an apostrophe and an empty field,
// each in double quotes. Replaces a file of that name whole; raises on a
// write error.
struct modem_file_row {
    QString name;
    QString number;
};
void write_modem_file(const QString& path, const std::vector<modem_file_row>& rows);

// A web SMS gateway: one form POST per message to "/API/SendSMS.aspx" of
// the gateway's address, fields username, password, to and text. An answer
// that is not a 2xx status, or none within the time-out, raises; so does a
// send stopped through `cancelled`, at once. A send may run on any thread:
// its network access lives on the thread that sends.
class web_gateway {
public:
    explicit web_gateway(const QString& address, int timeout_ms = 30000);
    ~web_gateway();
    // Whether the address sends in the clear (http): the window asks first.
    bool plain() const;
    // Certificates trusted beside the system's (an installation's own CA).
    void add_trusted(const QList<QSslCertificate>& certificates) { trusted_ += certificates; }
    void send(const QString& user, const QString& password, const QString& number, const QString& text,
              const std::atomic<bool>* cancelled = nullptr);

    static QByteArray form_body(const QString& user, const QString& password, const QString& number,
                                const QString& text);

private:
    QString address_;
    int timeout_ms_;
    QList<QSslCertificate> trusted_;
};

}  // namespace messaging
