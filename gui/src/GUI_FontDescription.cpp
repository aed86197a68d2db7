// GUI_FontDescription: the upgrade of older font descriptions.
#include "GUI_FontDescription.h"

#include <algorithm>

std::string GUI_FontDescription::upgrade(const std::string& description) {
    const auto fields = std::count(description.begin(), description.end(), ',') + 1;
    // An empty family names no font: such a text is no description of any format.
    if (fields != 9 || description.empty() || description.front() == ',')
        return description;
    return description + ",0";
}
