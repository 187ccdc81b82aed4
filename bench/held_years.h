#pragma once

// Year numbers held by this process for its life, each by a lock on a file
// of its own in a folder every test and benchmark on the machine shares:
// two runs at once never take the same year, whatever their process
// numbers (near ones, as runs started together have, included), so none
// makes, opens or drops a year database another run is using.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

namespace held_years {

// The years' locks, kept open to the end of the process.
inline std::vector<int>& locks() {
    static std::vector<int> held;
    return held;
}

inline bool hold(int year) {
    const QString folder = QDir::tempPath() + QStringLiteral("/tolid-test-years");
    QDir().mkpath(folder);
    const QByteArray path = QFile::encodeName(folder + QStringLiteral("/%1.lock").arg(year));
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    locks().push_back(fd);
    return true;
}

// The locks taken since `count` of them were held given back.
inline void let_go_after(std::size_t count) {
    while (locks().size() > count) {
        ::close(locks().back());
        locks().pop_back();
    }
}

// The first of `count` consecutive years held, from 5000 to 8899: the
// search starts at a place of this process's own, so that few tries are
// made. `usable`, when given, may still refuse the years (then they are
// given back and the search goes on). 0 when none are free.
inline int hold_consecutive(int count, const std::function<bool(int first)>& usable = {}) {
    constexpr int lowest = 5000;
    constexpr int span = 3900;
    const int start = static_cast<int>(QCoreApplication::applicationPid() * 7 % span);
    for (int i = 0; i < span; ++i) {
        const int first = lowest + (start + i) % span;
        if (first + count > lowest + span)
            continue;
        const std::size_t before = locks().size();
        bool all = true;
        for (int y = first; all && y < first + count; ++y)
            all = hold(y);
        if (all && (!usable || usable(first)))
            return first;
        let_go_after(before);
    }
    return 0;
}

}  // namespace held_years
