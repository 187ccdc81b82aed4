/*
 * Records a sound, plays it back and saves it as a WAV file. wav drives a sound_device:
 * press_record starts it, press_stop fetches the raw samples into samples_, and press_play and
 * press_save work from those. wave_file puts the header before the samples, and wave_length_ms
 * reads the playing time from such bytes. Device format and header come from the same constants
 * and must stay in step. The result goes out through the static wav_path, set by Save and emptied
 * by Cancel.
 */
#include "tools/dialogs/voice_recorder.h"

#include "startup/forms/dialogs.h"
#include "startup/login_state.h"
#include "tools/dialogs/notes.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QAudioSource>
#include <QBuffer>
#include <QEvent>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMediaDevices>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QtEndian>

namespace tools {

namespace {

constexpr int sample_rate = 44100;
constexpr int channels = 2;
constexpr int bytes_per_sample = 2;
constexpr int bytes_per_second = sample_rate * channels * bytes_per_sample;  // 176 400

QAudioFormat recording_format() {
    QAudioFormat f;
    f.setSampleRate(sample_rate);
    f.setChannelCount(channels);
    f.setSampleFormat(QAudioFormat::Int16);
    return f;
}

// The sound devices of the machine.
class system_device : public sound_device {
public:
    bool open() override { return !QMediaDevices::defaultAudioInput().isNull(); }
    bool start_recording() override {
        const QAudioDevice input = QMediaDevices::defaultAudioInput();
        // The exact format is required because the samples are later played and saved as being in
        // it.
        if (input.isNull() || !input.isFormatSupported(recording_format()))
            return false;
        // QBuffer::setData does nothing on an open buffer, hence the close first. The empty array
        // drops an earlier recording.
        recorded_.close();
        recorded_.setData(QByteArray());
        recorded_.open(QIODevice::WriteOnly);
        source_ = std::make_unique<QAudioSource>(input, recording_format());
        // Returns at once; the source goes on writing into recorded_ until it is stopped, so the
        // buffer has to be a member.
        source_->start(&recorded_);
        return source_->error() == QAudio::NoError;
    }
    // Stops the source before reading the buffer, so nothing is still being written to it. Without
    // a source it returns what recorded_ holds, which is empty at first.
    QByteArray stop_recording() override {
        if (source_)
            source_->stop();
        source_.reset();
        recorded_.close();
        return recorded_.data();
    }
    bool play(const QByteArray& samples) override {
        const QAudioDevice output = QMediaDevices::defaultAudioOutput();
        if (output.isNull() || !output.isFormatSupported(recording_format()))
            return false;
        played_.close();
        played_.setData(samples);
        played_.open(QIODevice::ReadOnly);
        sink_ = std::make_unique<QAudioSink>(output, recording_format());
        sink_->start(&played_);  // does not wait for the end of the sound
        return sink_->error() == QAudio::NoError;
    }
    // Works at any stage, as source_ and sink_ are null unless a recording or playback has set
    // them.
    void close() override {
        if (source_)
            source_->stop();
        if (sink_)
            sink_->stop();
        source_.reset();
        sink_.reset();
    }

private:
    // Declared before the source and sink that use them, so the buffers are destroyed last.
    QBuffer recorded_, played_;
    std::unique_ptr<QAudioSource> source_;
    std::unique_ptr<QAudioSink> sink_;
};

// WAV numbers are little-endian on every machine: 176400 is written as the bytes 10 B1 02 00.
void put32(QByteArray& b, quint32 v) {
    char c[4];
    qToLittleEndian(v, c);
    b.append(c, 4);
}
void put16(QByteArray& b, quint16 v) {
    char c[2];
    qToLittleEndian(v, c);
    b.append(c, 2);
}

}  // namespace

QString& wav_path() {
    static QString path;
    return path;
}

std::unique_ptr<sound_device> system_sound_device() { return std::make_unique<system_device>(); }

// Returned by reference so that the factory can be replaced. The wav constructor calls it once, so
// a replacement counts for windows built afterwards.
sound_device_factory& sound_device_maker() {
    static sound_device_factory make = [] { return system_sound_device(); };
    return make;
}

QByteArray wave_file(const QByteArray& samples) {
    QByteArray b;
    b.append("RIFF");
    // 36 is the 44-byte header less "RIFF" and this size field. One second of sound, 176400 bytes,
    // gives 176436 here and a file of 176444 bytes.
    put32(b, static_cast<quint32>(36 + samples.size()));
    b.append("WAVEfmt ");
    // The length of the six values that follow: 2 + 2 + 4 + 4 + 2 + 2 bytes.
    put32(b, 16);
    put16(b, 1);  // PCM
    put16(b, channels);
    put32(b, sample_rate);
    put32(b, bytes_per_second);
    put16(b, channels * bytes_per_sample);  // block alignment 4
    put16(b, bytes_per_sample * 8);
    b.append("data");
    put32(b, static_cast<quint32>(samples.size()));
    b.append(samples);
    return b;
}

// Walks the chunks from byte 12, after "RIFF", the size and "WAVE". In the output of wave_file,
// "fmt " stands at 12 and "data" at 12 + 8 + 16 = 36. The result is 0 for bytes without this
// opening, without a data chunk, or with data ahead of the format.
qint64 wave_length_ms(const QByteArray& wave) {
    if (wave.size() < 12 || !wave.startsWith("RIFF") || wave.mid(8, 4) != "WAVE")
        return 0;
    quint32 rate = 0;
    int pos = 12;
    while (pos + 8 <= wave.size()) {
        const QByteArray id = wave.mid(pos, 4);
        const quint32 size = qFromLittleEndian<quint32>(wave.constData() + pos + 4);
        // This is the field for bytes per second, not the sample rate, so the division below needs
        // neither channels nor sample width.
        if (id == "fmt " && pos + 16 <= wave.size())
            rate = qFromLittleEndian<quint32>(wave.constData() + pos + 16);
        // 88200 bytes at 176400 a second give 500 ms. The product is taken in 64 bits because 32
        // would overflow after about 24 seconds of sound.
        if (id == "data")
            return rate == 0 ? 0 : static_cast<qint64>(size) * 1000 / rate;
        pos += 8 + static_cast<int>(size);
    }
    return 0;
}

wav::wav(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("wav"));
    setWindowTitle(QStringLiteral("فرم ذخيره صدا"));
    setLayoutDirection(Qt::RightToLeft);
    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("SSFrame1"));
    auto* picture = new QWidget(frame);
    picture->setObjectName(QStringLiteral("picSignature"));
    Text1 = new QLineEdit(picture);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    auto named = [](QWidget* owner, const char* name, const QString& text) {
        auto* b = new QPushButton(text, owner);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    record = named(picture, "record", QStringLiteral("Record"));
    stopp = named(picture, "stopp", QStringLiteral("Stop"));
    play = named(picture, "play", QStringLiteral("Play"));
    auto* controls = new QHBoxLayout(picture);
    controls->addWidget(Text1);
    controls->addWidget(record);
    controls->addWidget(stopp);
    controls->addWidget(play);
    (new QVBoxLayout(frame))->addWidget(picture);
    save = named(this, "save", QStringLiteral("ذخيره و خروج"));
    cancel = named(this, "cancel", QStringLiteral("خروج"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);

    // Until something is recorded only Record can be pressed.
    stopp->setEnabled(false);
    play->setEnabled(false);
    save->setEnabled(false);

    QObject::connect(record, &QPushButton::clicked, this, [this] { press_record(); });
    QObject::connect(stopp, &QPushButton::clicked, this, [this] { press_stop(); });
    QObject::connect(play, &QPushButton::clicked, this, [this] { press_play(); });
    QObject::connect(save, &QPushButton::clicked, this, [this] { press_save(); });
    QObject::connect(cancel, &QPushButton::clicked, this, [this] { press_cancel(); });

    adjustSize();
    place_note_window(this, 5);
    device_ = sound_device_maker()();
    // Without a usable device the window still opens, after a notice. opened_ is true only with
    // device_ set, and press_record relies on that when it tests opened_ alone.
    opened_ = device_ && device_->open();
    if (!opened_)
        startup::show_notice(wav_open_failed);
}

wav::~wav() {
    // Every close releases the device.
    if (device_)
        device_->close();
}

// Clears the other two in the same loop, so at most one button is coloured.
void wav::mark(QPushButton* highlighted) {
    for (QPushButton* b : {record, stopp, play})
        b->setStyleSheet(b == highlighted ? QStringLiteral("background-color: rgb(255, 192, 192);") : QString());
}

void wav::press_record() {
    stopp->setEnabled(true);
    mark(record);
    Text1->setText(QStringLiteral(" Recording "));
    if (!opened_ || !device_->start_recording())
        startup::show_notice(wav_record_failed);
}

// Record is not enabled again, so a window takes one recording. Play and Save open up here because
// samples_ is filled at this point.
void wav::press_stop() {
    stopp->setEnabled(false);
    record->setEnabled(false);
    play->setEnabled(true);
    save->setEnabled(true);
    mark(stopp);
    Text1->setText(QStringLiteral(" Stoping "));
    if (device_)
        samples_ = device_->stop_recording();
}

void wav::press_play() {
    mark(play);
    Text1->setText(QStringLiteral(" Playing "));
    if (!device_ || !device_->play(samples_))
        startup::show_notice(wav_play_failed);
}

void wav::press_save() {
    const QString path = new_note_path(QStringLiteral(".wav"));
    QFile file(path);
    const QByteArray bytes = wave_file(samples_);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        startup::show_notice(wav_save_failed);
    file.close();
    // Has to be read before wav_path takes the new path; the comparison below spares the new file
    // if the two are equal.
    const QString previous = wav_path().trimmed();
    if (!previous.isEmpty() && previous != path)
        QFile::remove(previous);
    wav_path() = path;
    close();
}

// Empties just the shared path; a file it named stays on disk. The device is released by the
// destructor, even in the middle of a recording.
void wav::press_cancel() {
    wav_path().clear();
    close();
}

void wav::changeEvent(QEvent* event) {
    // The event also comes when the window loses activation; isActiveWindow rules that out.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        paint_note_window_active(this);
    QDialog::changeEvent(event);
}

// Esc does nothing here.
void wav::keyPressEvent(QKeyEvent* event) {
    // QDialog would reject the window on Esc, losing an unsaved recording and bypassing
    // press_cancel.
    if (event->key() != Qt::Key_Escape)
        QDialog::keyPressEvent(event);
}

}  // namespace tools
