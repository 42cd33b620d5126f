// The engine's readers and writers of numbers under a decimal-comma locale, the one the
// window's process runs in on a Russian desktop (Qt sets it from the user's): each gives
// what it gives under the C locale, and that is the right answer.
#include <gtest/gtest.h>

#include <clocale>
#include <functional>
#include <string>
#include <variant>

#include "Describe.h"
#include "InputPreview.h"
#include "Proj4.h"
#include "SystemFile.h"

namespace {

// While it lives, the process runs in that locale, as setlocale(LC_ALL, "") in a Russian
// desktop leaves it; then in the C locale again.
class ScopedProcessLocale {
  public:
    explicit ScopedProcessLocale(const char* name)
        : set_(std::setlocale(LC_ALL, name) != nullptr) {}
    ~ScopedProcessLocale() { std::setlocale(LC_ALL, "C"); }
    ScopedProcessLocale(const ScopedProcessLocale&) = delete;
    ScopedProcessLocale& operator=(const ScopedProcessLocale&) = delete;
    bool Set() const { return set_; }

  private:
    bool set_;
};

// A Russian user's locale, whose decimal point is a comma, in each C library's naming.
#if defined(_WIN32)
constexpr const char* kCommaLocale = "Russian_Russia.1251";
#else
constexpr const char* kCommaLocale = "ru_RU.UTF-8";
#endif

std::string Guessed(const std::string& rows) {
    const TFieldGuess guess = PreviewInput(rows, true, 10).guess;
    return std::string(guess.plane ? "plane" : "geodetic") + " fields " +
           std::to_string(guess.coordinates[0]) + "," + std::to_string(guess.coordinates[1]) +
           (guess.northingFirst ? " northing first" : "");
}

std::variant<TSystemPtr, std::string> ReadText(const std::string& text) {
    return ReadSystemText(text, "test.sys");
}

std::string ReadOrRefusal(const std::string& text) {
    const auto read = ReadText(text);
    if (const auto* refused = std::get_if<std::string>(&read)) return *refused;
    return "read " + std::get<TSystemPtr>(read)->captions.name;
}

TConversion ToWgs84(const std::string& systemText) {
    TConversion conversion;
    conversion.from = {std::get<TSystemPtr>(ReadText(systemText)), false};
    conversion.to = {{BuiltInSystems().At(kWgs84Id), false}};
    return conversion;
}

constexpr const char* kUtmLikeScale =
    "name: Scaled\nbase: sk42\n"
    "projection: +proj=tmerc +lat_0=0 +lon_0=39 +k=0.9996 +x_0=500000 +y_0=0\n";

// A user's datum whose seven parameters all lie below 1: a reader that stops at the
// decimal point takes them all for 0, and the shift for none.
constexpr const char* kSmallShiftDatum =
    "name: Small shift\nbase: gsk2011\nellipsoid: +ellps=krass\n"
    "shift: 0.5 0.25 0.75 0.001 0.002 0.003 0.1\n";

constexpr const char* kKey =
    "name: Key\nbase: sk42\nzone: 7\nkey: similarity\norigin: 7400000 6170000\n"
    "local-origin: 10000.5 20000.25\nscale: 1.0000123\nrotation: 0.7\n";

struct LocaleCase {
    const char* name;  // of the test
    const char* what;
    std::function<std::string()> result;
    std::function<void(const std::string&)> check;  // of the C locale's result
};

const LocaleCase kCases[] = {
    {"PlaneRows", "plane rows with decimals are plane rows",
     [] { return Guessed("7400000.50;6200000.25\n7400100.75;6200200.50\n"); },
     [](const std::string& result) { EXPECT_EQ(result, "plane fields 1,2"); }},
    {"LongitudeFirstRows", "longitude-first rows are taken latitude first",
     [] { return Guessed("131.8854;43.1155\n104.2964;52.2978\n"); },
     [](const std::string& result) { EXPECT_EQ(result, "geodetic fields 2,1"); }},
    {"ProjectionScale", "a projection's scale +k below 1",
     [] { return ReadOrRefusal(kUtmLikeScale); },
     [](const std::string& result) { EXPECT_EQ(result, "read Scaled"); }},
    {"SmallShiftPipeline", "the pipeline of a datum whose shift is all below 1",
     [] { return ConversionPipelines(ToWgs84(kSmallShiftDatum)); },
     [](const std::string& result) {
         EXPECT_NE(result.find("+proj=helmert +x=0.5 +y=0.25 +z=0.75"), std::string::npos);
     }},
    {"KeyWkt", "the WKT of a key", [] { return LocalWkt(*std::get<TSystemPtr>(ReadText(kKey))); },
     [](const std::string& result) {
         EXPECT_NE(result.find("PARAMETER[\"A1\",0.9999"), std::string::npos) << result;
     }},
};

void PrintTo(const LocaleCase& c, std::ostream* out) { *out << c.what; }

class CommaLocale : public testing::TestWithParam<LocaleCase> {
  protected:
    void SetUp() override { ASSERT_TRUE(LoadProjLibrary(ProjLibFileName, true)); }
};

TEST_P(CommaLocale, GivesWhatTheCLocaleGives) {
    SCOPED_TRACE(GetParam().what);
    const std::string classic = GetParam().result();
    GetParam().check(classic);
    const ScopedProcessLocale comma(kCommaLocale);
    ASSERT_TRUE(comma.Set()) << "no " << kCommaLocale << " locale (scripts/bootstrap.sh)";
    ASSERT_EQ(std::localeconv()->decimal_point, std::string(","));
    EXPECT_EQ(GetParam().result(), classic);
}

INSTANTIATE_TEST_SUITE_P(ReadersAndWriters, CommaLocale, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
