// What the metadata of a GPX, KML or GeoJSON output says of the run that made it: only
// what the run used, so that no file names a shift that no step ran or hides the zone
// width of its planes, which their eastings cannot tell.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

struct TOutputAbout {
    std::string creator;           // "sk42batch 0.1.0"
    std::string shift;             // "gost-2001"; empty where no step joined SK-42 and WGS 84
    std::optional<int> zoneWidth;  // degrees, 6 or 3; none where the run has no plane
    std::string layer = "points";  // the layer's name: the output file's, without extension
    // The user's systems of the run: each file's name and the lines that define it.
    std::vector<std::pair<std::string, std::string>> localSystems;
};

// "Points converted by sk42batch 0.1.0; SK-42 to WGS84 shift gost-2001; Gauss-Kruger
// zones 6 degrees wide; system msk.txt: name: MSK; base: gsk2011; projection: ...", each
// part only where the run has it.
std::string AboutText(const TOutputAbout& about);
