/*
 * Turns a run's TOutputAbout into the one-line metadata text, joining its parts with "; " and
 * adding each part only where its field is set.
 */
#include "OutputAbout.h"

std::string AboutText(const TOutputAbout& about) {
    std::string text = "Points converted by " + about.creator;
    if (!about.shift.empty()) text += "; SK-42 to WGS84 shift " + about.shift;
    if (about.zoneWidth)
        text += "; Gauss-Kruger zones " + std::to_string(*about.zoneWidth) + " degrees wide";
    if (!about.heights.empty()) text += "; " + HeightsText(about.heights, about.geoidGrid);
    for (const auto& [file, definition] : about.localSystems) {
        text += "; system " + file + ":";
        std::string line;
        for (char c : definition) {
            if (c != '\n') {
                line += c;
                continue;
            }
            // Each '\n' closes a line of the definition: the first follows the colon after a
            // space, and later ones follow a "; ". So "name: MSK\nbase: gsk2011\n" gives ": name:
            // MSK; base: gsk2011".
            text += (text.back() == ':' ? " " : "; ") + line;
            line.clear();
        }
    }
    return text;
}

std::string HeightsText(const std::string& heights, const std::string& geoidGrid) {
    if (heights != "egm96") return "heights above each system's ellipsoid";
    const std::string geoid = "the EGM96 geoid of the grid " + geoidGrid;
    return "heights above each system's ellipsoid, and normal heights approximated by " + geoid +
           " (EGM96, not the state quasigeoid: Baltic 1977 heights differ by decimetres to "
           "about a metre)";
}
