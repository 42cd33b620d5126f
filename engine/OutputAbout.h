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
    // What the heights are: "ellipsoidal" (above each system's ellipsoid) or "egm96"
    // (normal heights approximated by the EGM96 geoid); empty where the points have none.
    std::string heights;
    std::string geoidGrid;  // with "egm96": the path of the grid file that gave them
    // The user's systems of the run: each file's name and the lines that define it.
    std::vector<std::pair<std::string, std::string>> localSystems;
};

// What the heights of a kind are, as the metadata says it: "heights above each system's
// ellipsoid", or the approximation of the normal heights ("EGM96, not the state
// quasigeoid") with the grid file that gave them.
std::string HeightsText(const std::string& heights, const std::string& geoidGrid);

// "Points converted by sk42batch 0.1.0; SK-42 to WGS84 shift gost-2001; Gauss-Kruger
// zones 6 degrees wide; heights ...; system msk.txt: name: MSK; base: gsk2011; projection:
// ...", each part only where the run has it.
std::string AboutText(const TOutputAbout& about);
