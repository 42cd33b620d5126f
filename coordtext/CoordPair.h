// Pasted pairs: a text that holds the two values of a group (latitude and longitude, or
// northing and easting) in one line, as map sites, spreadsheets and documents give them.
// Texts are code page 1251 bytes, as the readers of u_CoordFromStr take them.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

enum class TPairKind {
    Geodetic,  // latitude, then longitude, each read by CoordFromStr
    Plane,     // northing, then easting, each read by TryReadPlaneCoordinate
};

// Where the two values stand in the text: [firstBegin, firstEnd) and [secondBegin,
// secondEnd), byte positions.
struct TPairSplit {
    std::size_t firstBegin, firstEnd, secondBegin, secondEnd;
};

// The split of a text into exactly two values of the kind, or none:
//   - a text that reads as one value of the first kind ("55,37", "55 45") is no pair, nor
//     is one longer than kLongestPair bytes (every rule reads both sides once, so the
//     work grows with the square of the length; a pair with words and marks is some 40);
//   - where the text holds a tab, a line break or ";", only such a rule splits it
//     ("55,75; 37,62", cells of a spreadsheet row);
//   - else any run of blanks and commas may ("55.755831, 37.617673", "55°45′21″N 37°37′04″E");
//   - the pair is taken only when exactly one rule gives two values that read:
//     "55,75, 37,62" reads as 55.75 and 37.62 or as 55 and 75°37.62′, and is not split.
inline constexpr std::size_t kLongestPair = 200;
std::optional<TPairSplit> SplitCoordPair(std::string_view text, TPairKind kind);
