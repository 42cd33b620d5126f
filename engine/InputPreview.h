// A look at the start of an input before it is converted, as a window shows it: how its
// text is written (encoding, delimiter, decimal comma, a header row), its first rows, and
// which fields seem to hold the coordinates and the points' names. Every guess says what
// it rests on, so that a face can show it as a guess; the run itself reads only the job.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ByteSource.h"
#include "Job.h"

// How the text of lines is written. Ascii: no byte above 127, which every reader takes.
enum class TTextEncoding { Ascii, Utf8, Utf16LE, Utf16BE, Cp1251 };

// What a guess of the coordinate fields rests on.
enum class TGuessBasis {
    None,       // no two fields hold numbers: nothing was guessed
    Names,      // the header row's names (lat and lon, northing and easting)
    Values,     // the values of the first rows (the header, if any, names neither)
    Positions,  // the first two fields that hold numbers, in the order a job reads them
};

// The fields a job would read: two coordinates (positions from 1, in the job's order:
// latitude then longitude, or easting then northing, or with northingFirst northing
// then easting) and a name field (0 for none).
struct TFieldGuess {
    TGuessBasis basis = TGuessBasis::None;
    bool plane = false;          // the values are plane metres, not angles
    bool northingFirst = false;  // the northing's field stands before the easting's
    // The order of a plane pair could not be told: both orders convert the first rows
    // (a header of X and Y, which people write either way round). Ask before a run.
    bool orderUnknown = false;
    TFieldPositions coordinates = {0, 0};
    int name = 0;
};

struct TInputPreview {
    TInputFormat format = TInputFormat::Lines;
    TTextEncoding encoding = TTextEncoding::Ascii;
    char delimiter = ';';
    bool decimalComma = false;       // numbers in the fields are written with a decimal comma
    bool header = false;             // the first row names the fields
    std::vector<std::string> names;  // the header row's fields, UTF-8
    std::vector<std::vector<std::string>> rows;  // the first point rows' fields, UTF-8
    TFieldGuess guess;
};

// The first bytes of a named file, and whether they are all of it; false with the message
// "cannot read NAME: reason".
bool ReadInputHead(const std::string& name, std::size_t bytes, std::string& head, bool& whole,
                   std::string& message);

// The preview of an input from its first bytes (a few kilobytes hold many rows): a GPX
// document's first points (name, latitude, longitude) or the first rows of lines.
TInputPreview PreviewInput(const std::string& head, bool wholeInput, std::size_t maxRows);

// The same rows read with a delimiter and header row of the user's choice: the guesses
// made anew for them.
TInputPreview PreviewLines(const std::string& head, bool wholeInput, std::size_t maxRows,
                           char delimiter, bool header);

// Which order of a plane pair converts the preview's rows in the job's conversion: the
// guess's own order or the other; orderUnknown when both do (or neither).
void SettlePlaneOrder(const TJob& job, TInputPreview& preview);
