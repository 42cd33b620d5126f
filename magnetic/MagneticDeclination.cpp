/*
 * Parses and prints ISO calendar dates, turns a day into the decimal year the magnetic model
 * counts in, and evaluates the model for a declination and its yearly change. The model loads on
 * the first call, through a function-local static that C++ initializes once even when threads
 * race. A load failure is kept as text and comes back as a NoModel refusal on every later call.
 * Years outside the model's range are refused before the model is evaluated.
 */
#include "MagneticDeclination.h"

#include <GeographicLib/Constants.hpp>
#include <GeographicLib/MagneticModel.hpp>
#include <charconv>
#include <memory>

#include "ModelFolder.h"

namespace {

// The model's files in the data folder: wmm2025.wmm and wmm2025.wmm.cof.
constexpr const char* kModelFile = "wmm2025";

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Callers must pass a month from 1 to 12: ReadIsoDate checks the range before calling, and
    // DecimalYear loops only from 1.
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool ReadDigits(std::string_view text, int& value) {
    // from_chars alone would accept a leading minus sign, so every character is checked to be a
    // digit first.
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc();
}

// The model, read on first use; or why it could not be.
struct TLoadedModel {
    std::unique_ptr<GeographicLib::MagneticModel> model;
    TMagneticModelInfo info;
    std::string error;
};

const TLoadedModel& LoadedModel() {
    static const TLoadedModel loaded = [] {
        TLoadedModel made;
        const std::string folder = MagneticModelFolder();
        try {
            if (folder.empty())
                throw GeographicLib::GeographicErr("the program's folder is unknown");
            made.model = std::make_unique<GeographicLib::MagneticModel>(kModelFile, folder);
            made.info = {made.model->MagneticModelName(), made.model->MinTime(),
                         made.model->MaxTime()};
        } catch (const std::exception& error) {
            // Cleared so that a failure after construction, while reading the name or years, never
            // leaves a model without its info.
            made.model.reset();
            made.error = folder + ": " + error.what();
        }
        return made;
    }();
    return loaded;
}

std::string Year(double year) {
    char text[32];
    // One fixed decimal, so the bounds print as "2025.0" and "2030.0".
    const auto end = std::to_chars(text, text + sizeof text, year, std::chars_format::fixed, 1);
    return std::string(text, end.ptr);
}

}  // namespace

bool ReadIsoDate(std::string_view text, TCalendarDate& date) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    TCalendarDate read;
    if (!ReadDigits(text.substr(0, 4), read.year) || !ReadDigits(text.substr(5, 2), read.month) ||
        !ReadDigits(text.substr(8, 2), read.day))
        return false;
    // DaysInMonth refuses days that do not exist: "2027-02-29" fails, since 2027 is no leap year
    // and February has 28 days.
    if (read.month < 1 || read.month > 12 || read.day < 1 ||
        read.day > DaysInMonth(read.year, read.month))
        return false;
    date = read;
    return true;
}

std::string IsoDate(TCalendarDate date) {
    char text[16];
    // Writes the lowest width digits from right to left, padding with zeros: month 3 at width 2
    // gives "03".
    auto put = [&text](char* at, int value, int width) {
        for (int i = width - 1; i >= 0; --i, value /= 10)
            at[i] = static_cast<char>('0' + value % 10);
    };
    put(text, date.year, 4);
    text[4] = text[7] = '-';
    put(text + 5, date.month, 2);
    put(text + 8, date.day, 2);
    return std::string(text, 10);
}

double DecimalYear(TCalendarDate date) {
    int dayOfYear = date.day - 1;
    // For 2026-12-17, January to November give 334 days, plus 16, which is 350; 350/365 gives
    // about 2026.959.
    for (int month = 1; month < date.month; ++month) dayOfYear += DaysInMonth(date.year, month);
    return date.year + static_cast<double>(dayOfYear) / (IsLeapYear(date.year) ? 366 : 365);
}

TDeclinationResult MagneticDeclination(double latitude, double longitude, double height,
                                       double year) {
    const TLoadedModel& loaded = LoadedModel();
    TDeclinationResult result;
    if (!loaded.model) {
        result.refusal = TDeclinationRefusal::NoModel;
        result.detail = loaded.error;
        return result;
    }
    result.model = loaded.info;
    // The negated test also refuses a NaN year, for which both comparisons are false.
    if (!(year >= loaded.info.firstYear && year <= loaded.info.lastYear)) {
        result.refusal = TDeclinationRefusal::OutsideModelYears;
        return result;
    }
    double bx, by, bz, bxt, byt, bzt, h, f, inclination, ht, ft, it;
    (*loaded.model)(year, latitude, longitude, height, bx, by, bz, bxt, byt, bzt);
    // FieldComponents derives the declination and its yearly rate from the field and its time
    // derivatives computed by the model call above.
    GeographicLib::MagneticModel::FieldComponents(bx, by, bz, bxt, byt, bzt, h, f,
                                                  result.value.declination, inclination, ht, ft,
                                                  result.value.yearlyChange, it);
    return result;
}

TDeclinationResult MagneticDeclination(double latitude, double longitude, TCalendarDate date) {
    return MagneticDeclination(latitude, longitude, 0, DecimalYear(date));
}

std::string DeclinationRefusalText(const TDeclinationResult& result, TCalendarDate date) {
    switch (result.refusal) {
        case TDeclinationRefusal::OutsideModelYears:
            return IsoDate(date) + " is outside the years of the magnetic model " +
                   result.model.name + " (" + Year(result.model.firstYear) + " to " +
                   Year(result.model.lastYear) + ")";
        case TDeclinationRefusal::NoModel:
            return "The magnetic model could not be read: " + result.detail;
        case TDeclinationRefusal::None:
            break;
    }
    // Reached only for None, which gives an empty text.
    return {};
}
