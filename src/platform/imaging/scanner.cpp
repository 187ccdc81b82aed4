#include "platform/imaging/scanner.h"

#include <sane/sane.h>

#include <QByteArray>
#include <mutex>
#include <pthread.h>
#include <vector>

namespace imaging {
namespace {

// SANE's backends read in a thread of their own, which sane_cancel()
// cancels asynchronously, and the reader ends itself with pthread_exit().
// The first thread exit or cancellation of a process makes the C library
// load its unwinder under the dynamic loader's lock; a reader cancelled
// right then dies holding that lock, and the process hangs for good at its
// next dlclose() (sane_exit()). A thread that exits once before any reader
// starts has the unwinder loaded when the readers come.
void load_the_thread_unwinder() {
    static std::once_flag loaded;
    std::call_once(loaded, [] {
        pthread_t t;
        if (pthread_create(
                &t, nullptr, [](void*) -> void* { pthread_exit(nullptr); }, nullptr) == 0)
            pthread_join(t, nullptr);
    });
}

// One SANE session: initialised for as long as the object lives.
class sane_session {
public:
    sane_session() {
        load_the_thread_unwinder();
        ok_ = sane_init(nullptr, nullptr) == SANE_STATUS_GOOD;
    }
    ~sane_session() {
        if (handle_)
            sane_close(handle_);
        if (ok_)
            sane_exit();
    }
    sane_session(const sane_session&) = delete;
    sane_session& operator=(const sane_session&) = delete;

    // The name of the first device, empty when there is none.
    QByteArray first_device() const {
        if (!ok_)
            return {};
        const SANE_Device** devices = nullptr;
        if (sane_get_devices(&devices, SANE_FALSE) != SANE_STATUS_GOOD || !devices || !devices[0])
            return {};
        return QByteArray(devices[0]->name);
    }
    bool open(const QByteArray& device) { return sane_open(device.constData(), &handle_) == SANE_STATUS_GOOD; }
    SANE_Handle handle() const { return handle_; }

private:
    bool ok_ = false;
    SANE_Handle handle_ = nullptr;
};

// Reads one frame whole; false on a read error.
bool read_frame(SANE_Handle h, const SANE_Parameters& p, QByteArray& data) {
    data.clear();
    if (p.lines > 0)
        data.reserve(p.bytes_per_line * p.lines);
    std::vector<SANE_Byte> chunk(64 * 1024);
    for (;;) {
        SANE_Int length = 0;
        const SANE_Status s = sane_read(h, chunk.data(), static_cast<SANE_Int>(chunk.size()), &length);
        if (s == SANE_STATUS_EOF)
            return true;
        if (s != SANE_STATUS_GOOD)
            return false;
        data.append(reinterpret_cast<const char*>(chunk.data()), length);
    }
}

// The sample at pixel x of a line, scaled to 0..255.
int sample(const uchar* line, int x, int channel, int channels, int depth) {
    switch (depth) {
    case 1:  // line art: a set bit is black
        return (line[x / 8] & (0x80 >> (x % 8))) ? 0 : 255;
    case 16: {
        const auto* words = reinterpret_cast<const quint16*>(line);
        return words[x * channels + channel] >> 8;
    }
    default:
        return line[x * channels + channel];
    }
}

class sane_source : public scanner {
public:
    bool available() override {
        sane_session session;
        return !session.first_device().isEmpty();
    }

    QImage scan() override {
        sane_session session;
        const QByteArray device = session.first_device();
        if (device.isEmpty() || !session.open(device))
            return {};
        SANE_Handle h = session.handle();
        QImage image;
        for (;;) {
            if (sane_start(h) != SANE_STATUS_GOOD)
                return {};
            SANE_Parameters p{};
            if (sane_get_parameters(h, &p) != SANE_STATUS_GOOD)
                return {};
            QByteArray data;
            if (!read_frame(h, p, data) || p.bytes_per_line <= 0 || p.pixels_per_line <= 0) {
                sane_cancel(h);
                return {};
            }
            const int lines = static_cast<int>(data.size() / p.bytes_per_line);
            if (image.isNull())
                image = QImage(p.pixels_per_line, lines, QImage::Format_RGB32);
            const int channels = p.format == SANE_FRAME_RGB ? 3 : 1;
            for (int y = 0; y < qMin(lines, image.height()); ++y) {
                const auto* line = reinterpret_cast<const uchar*>(data.constData()) + y * p.bytes_per_line;
                auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
                for (int x = 0; x < qMin(p.pixels_per_line, image.width()); ++x) {
                    const int v0 = sample(line, x, 0, channels, p.depth);
                    switch (p.format) {
                    case SANE_FRAME_RGB:
                        out[x] = qRgb(v0, sample(line, x, 1, 3, p.depth), sample(line, x, 2, 3, p.depth));
                        break;
                    case SANE_FRAME_RED:
                        out[x] = qRgb(v0, qGreen(out[x]), qBlue(out[x]));
                        break;
                    case SANE_FRAME_GREEN:
                        out[x] = qRgb(qRed(out[x]), v0, qBlue(out[x]));
                        break;
                    case SANE_FRAME_BLUE:
                        out[x] = qRgb(qRed(out[x]), qGreen(out[x]), v0);
                        break;
                    default:
                        out[x] = qRgb(v0, v0, v0);
                    }
                }
            }
            if (p.last_frame)
                break;
        }
        sane_cancel(h);
        return image;
    }
};

}  // namespace

std::unique_ptr<scanner> sane_scanner() { return std::make_unique<sane_source>(); }

}  // namespace imaging
