#pragma once

#include <QString>
#include <vector>

namespace tools {

// One entry of the built-in list of report titles: the report's identifier,
// its default title and the heading it is listed under.
struct default_title {
    QString id;
    QString title;
    QString category;
};

// The 514 reports of the program family, in list order.
const std::vector<default_title>& default_titles();

}  // namespace tools
