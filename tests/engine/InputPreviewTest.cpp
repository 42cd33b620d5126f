// The look at an input's first rows: how its text is written and which fields hold the
// coordinates, guessed from names in both languages or from the values, and a plane pair
// whose order the values settle or leave to be asked.
#include <gtest/gtest.h>

#include <string>

#include "InputPreview.h"
#include "TestSystems.h"

namespace {

// One case: what the preview must find in the text, from its encoding, delimiter, decimal comma
// and header to the guess of which fields hold what.
struct TPreviewCase {
    const char* what;
    std::string text;
    TTextEncoding encoding;
    char delimiter;
    bool decimalComma, header;
    // How the guess was reached: from the header's names, from the ranges of the values, or from
    // the fields' positions alone.
    TGuessBasis basis;
    bool plane;
    // Field positions count from 1, and a geodetic pair gives the latitude's field first:
    // "id;Name;Lon;Lat" gives {4, 3}.
    TFieldPositions coordinates;
    // The 1-based field of the point's name, or 0 where no field holds one, as in the bare number
    // pairs.
    int name;
};

// "Название;Широта;Долгота" in code page 1251.
const std::string kCp1251Header =
    "\xCD\xE0\xE7\xE2\xE0\xED\xE8\xE5;\xD8\xE8\xF0\xEE\xF2\xE0;\xC4\xEE\xEB\xE3\xEE\xF2\xE0";

TEST(InputPreview, FindsHowTheTextIsWrittenAndGuessesTheColumns) {
    const TPreviewCase cases[] = {
        {"map-site pairs",
         "55.7558, 37.6173\n59.9386, 30.3141\n",
         TTextEncoding::Ascii,
         ',',
         false,
         false,
         TGuessBasis::Positions,
         false,
         {1, 2},
         0},
        {"spreadsheet cells",
         "55,7558\t37,6173\n59,9386\t30,3141\n",
         TTextEncoding::Ascii,
         '\t',
         true,
         false,
         TGuessBasis::Positions,
         false,
         {1, 2},
         0},
        {"longitude first by its range",
         "137.5;55.1\n",
         TTextEncoding::Ascii,
         ';',
         false,
         false,
         TGuessBasis::Values,
         false,
         {2, 1},
         0},
        {"English names",
         "id;Name;Lon;Lat\n1;A;37.6;55.7\n",
         TTextEncoding::Ascii,
         ';',
         false,
         true,
         TGuessBasis::Names,
         false,
         {4, 3},
         2},
        {"Russian names in UTF-8",
         "\xEF\xBB\xBFПункт;Широта (B);Долгота (L)\nA;55 45 20;37 37 03\n",
         TTextEncoding::Utf8,
         ';',
         false,
         true,
         TGuessBasis::Names,
         false,
         {2, 3},
         1},
        {"Russian names in code page 1251",
         kCp1251Header + "\r\nA;55,75;37,62\r\n",
         TTextEncoding::Cp1251,
         ';',
         true,
         true,
         TGuessBasis::Names,
         false,
         {2, 3},
         1},
        {"northing and easting",
         "easting;northing\n7413462.16;6181692.69\n",
         TTextEncoding::Ascii,
         ';',
         false,
         true,
         TGuessBasis::Names,
         true,
         {1, 2},
         0},
        {"a quoted name with the delimiter",
         "name;lat;lon\n\"A; B\";55;37\n",
         TTextEncoding::Ascii,
         ';',
         false,
         true,
         TGuessBasis::Names,
         false,
         {2, 3},
         1},
    };
    for (const TPreviewCase& c : cases) {
        SCOPED_TRACE(c.what);
        // True says the text is the whole input, so a last line without a newline still counts; 20
        // caps the rows read.
        const TInputPreview preview = PreviewInput(c.text, true, 20);
        // Every case here is delimited lines; GPX is checked in its own test below.
        EXPECT_EQ(preview.format, TInputFormat::Lines);
        EXPECT_EQ(preview.encoding, c.encoding);
        EXPECT_EQ(preview.delimiter, c.delimiter);
        EXPECT_EQ(preview.decimalComma, c.decimalComma);
        EXPECT_EQ(preview.header, c.header);
        EXPECT_EQ(preview.guess.basis, c.basis);
        EXPECT_EQ(preview.guess.plane, c.plane);
        EXPECT_EQ(preview.guess.coordinates, c.coordinates);
        EXPECT_EQ(preview.guess.name, c.name);
    }
}

TEST(InputPreview, ShowsTheFirstRowsAsUtf8AndDropsALineTheHeadCuts) {
    // A header, a comment, a blank line, two full rows and a last line cut short, "В;5".
    const std::string head = "Пункт;lat;lon\n# a comment\n\nА;55;37\nБ;56;38\nВ;5";
    // With false the text is only the input's head, so its last line, which may be cut, is dropped
    // and rows А and Б remain.
    const TInputPreview cut = PreviewInput(head, false, 20);
    ASSERT_EQ(cut.rows.size(), 2u);
    // The header's fields go to names, not rows, and both keep their Cyrillic as UTF-8.
    EXPECT_EQ(cut.names[0], "Пункт");
    EXPECT_EQ(cut.rows[1][0], "Б");
    // Read as the whole input, the last line counts: 3 rows, and the comment and blank line are
    // never rows.
    EXPECT_EQ(PreviewInput(head, true, 20).rows.size(), 3u);
    // The third argument caps the rows, here at 1.
    EXPECT_EQ(PreviewInput(head, true, 1).rows.size(), 1u);
}

TEST(InputPreview, ReadsUtf16AndGpx) {
    std::string utf16 = "\xFF\xFE";
    // Each ASCII byte followed by a zero byte is its UTF-16 little-endian form, after the FF FE
    // byte order mark.
    for (char c : std::string("lat;lon\n55;37\n")) utf16 += std::string{c, '\0'};
    const TInputPreview text = PreviewInput(utf16, true, 20);
    EXPECT_EQ(text.encoding, TTextEncoding::Utf16LE);
    EXPECT_EQ(text.guess.coordinates, (TFieldPositions{1, 2}));

    const TInputPreview gpx = PreviewInput(
        "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"t\" "
        "xmlns=\"http://www.topografix.com/GPX/1/1\"><wpt lat=\"55.75\" lon=\"37.62\">"
        "<name>Kremlin</name></wpt></gpx>",
        true, 20);
    EXPECT_EQ(gpx.format, TInputFormat::Gpx);
    ASSERT_EQ(gpx.rows.size(), 1u);
    // A waypoint becomes a row of its name, latitude and longitude, in that order.
    EXPECT_EQ(gpx.rows[0], (std::vector<std::string>{"Kremlin", "55.75", "37.62"}));
}

TEST(InputPreview, ThePlaneValuesSettleTheOrderOfXAndYOrLeaveItToBeAsked) {
    TJob job;
    // The input is SK-42's plane; SettlePlaneOrder tests the values against this system of the
    // job.
    job.conversion.from = {Sys("sk42"), true};
    // X;Y in a surveyor's order, northing first: only that order is a point of the zone.
    TInputPreview surveyor =
        PreviewInput("X;Y\n6181692.69;7413462.16\n6200000;7420000\n", true, 20);
    // The names X and Y leave the order open, so the preview alone cannot settle it.
    EXPECT_TRUE(surveyor.guess.orderUnknown);
    SettlePlaneOrder(job, surveyor);
    EXPECT_FALSE(surveyor.guess.orderUnknown);
    EXPECT_TRUE(surveyor.guess.northingFirst);
    // Northing first keeps the fields as they stand, 1 and 2.
    EXPECT_EQ(surveyor.guess.coordinates, (TFieldPositions{1, 2}));

    // The same with the easting first, as GIS programs write X and Y.
    TInputPreview gis = PreviewInput("X;Y\n7413462.16;6181692.69\n", true, 20);
    SettlePlaneOrder(job, gis);
    EXPECT_FALSE(gis.guess.orderUnknown);
    EXPECT_FALSE(gis.guess.northingFirst);
    // Once settled, the basis is the values, not the names X and Y.
    EXPECT_EQ(gis.guess.basis, TGuessBasis::Values);

    // Two values near zone 6's meridian are a point of the zone either way round: ask.
    TInputPreview both = PreviewInput("X;Y\n6550000;6480000\n", true, 20);
    SettlePlaneOrder(job, both);
    // Neither order is ruled out, so the flag stays set and the order is left to be asked.
    EXPECT_TRUE(both.guess.orderUnknown);
}

}  // namespace
