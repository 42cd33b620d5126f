// Prints the milliseconds from the start of main to the end of the first WGS84 to SK-42
// transform: the library load, PROJ's first object and the transform itself.
#include <chrono>
#include <cstdio>

#include "Proj4.h"

int main() {
    auto start = std::chrono::steady_clock::now();
    double lon = 37.62, lat = 55.75;
    bool ok = WGS84ToSK42(lon, lat);
    std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    std::printf("%.3f\n", elapsed.count());
    return ok ? 0 : 1;
}
