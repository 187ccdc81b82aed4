#pragma once

#include <QByteArray>
#include <QDialog>
#include <QString>
#include <memory>

class QLineEdit;
class QPushButton;

// The voice recorder `wav`: records a spoken note, plays it back and saves it
// as a wave file (16-bit, 44 100 samples a second, two channels) in the
// automation folder, its path handed back in wav_path.
namespace tools {

// The last saved recording; empty after Cancel.
QString& wav_path();

// Where the recorder's sound comes from and goes to: the machine's sound
// devices, or a stand-in (a generated wave source in the tests).
class sound_device {
public:
    virtual ~sound_device() = default;
    // False when there is no device to record from.
    virtual bool open() = 0;
    virtual bool start_recording() = 0;
    // The samples recorded since the start, in the recording format.
    virtual QByteArray stop_recording() = 0;
    virtual bool play(const QByteArray& samples) = 0;
    virtual void close() = 0;
};
// The machine's default input and output.
std::unique_ptr<sound_device> system_sound_device();
// Who makes the recorder's device; tests put a stand-in here.
using sound_device_factory = std::function<std::unique_ptr<sound_device>()>;
sound_device_factory& sound_device_maker();

// The wave file of samples in the recording format, and the length in
// milliseconds of a wave file's bytes (0 for bytes that are no wave file).
QByteArray wave_file(const QByteArray& samples);
qint64 wave_length_ms(const QByteArray& wave);

class wav : public QDialog {
public:
    explicit wav(QWidget* parent = nullptr);
    ~wav() override;

    QLineEdit* Text1;
    QPushButton* record;
    QPushButton* stopp;
    QPushButton* play;
    QPushButton* save;
    QPushButton* cancel;

    void press_record();
    void press_stop();
    void press_play();
    void press_save();
    void press_cancel();

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void mark(QPushButton* highlighted);
    std::unique_ptr<sound_device> device_;
    bool opened_ = false;
    QByteArray samples_;
};

inline const QString wav_open_failed = QStringLiteral(" Opening new wave failed! ");
inline const QString wav_record_failed = QStringLiteral(" Recording not possible, please restart your computer... ");
inline const QString wav_play_failed = QStringLiteral(" Playing from indicated position failed! ");
inline const QString wav_save_failed = QStringLiteral(" امكان ذخيره وجود ندارد ... مشكلي وجود دارد ");

}  // namespace tools
