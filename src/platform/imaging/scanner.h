#pragma once

#include <QImage>
#include <QString>
#include <memory>

namespace imaging {

// A source of scanned pages.
class scanner {
public:
    virtual ~scanner() = default;
    // Whether a scanner can be reached now.
    virtual bool available() = 0;
    // Scans one page with the scanner's current settings; a null image when
    // the scan failed or was cancelled.
    virtual QImage scan() = 0;
};

// The workstation's first scanner through SANE (the backends its SANE
// configuration names).
std::unique_ptr<scanner> sane_scanner();

}  // namespace imaging
