// Number reading on any bytes: no crash, a value only for a number, the same value from
// both readers, and an eight-decimal text of a plain-sized value that is the literal
// rounding's and reads back to itself.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "FloatFormat.h"
#include "LiteralFixed8.h"
#include "u_CoordFromStr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    double value = 1;
    bool number;
    try {
        number = TryStrToFloatAuto(text, value);
    } catch (const EOverflow&) {
        return 0;
    }
    if (!number && value != 0) std::abort();
    if (!std::isfinite(value)) std::abort();
    if (StrToFloatAuto(text) != value) std::abort();
    if (number && std::fabs(value) < 1e9) {
        const std::string written = FormatFixed8(value, '.');
        if (written != LiteralFixed8(value, '.')) std::abort();
        double back;
        if (!TryStrToFloatAuto(written, back) || FormatFixed8(back, '.') != written) std::abort();
    }
    return 0;
}
