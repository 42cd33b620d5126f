// The classic PROJ.4 interface (as of PROJ 4.8), provided over PROJ 9 by
// libproj4classic.so (proj4classic.dll on Windows). Geographic coordinates are radians, projected
// ones metres. A projection object belongs to the thread that made it: use and free it there.
#pragma once

#include <cstdint>

#if defined(PROJ4CLASSIC_BUILD) && defined(_WIN32)
#define PROJ4CLASSIC_API __declspec(dllexport)
#elif defined(PROJ4CLASSIC_BUILD)
#define PROJ4CLASSIC_API __attribute__((visibility("default")))
#else
#define PROJ4CLASSIC_API
#endif

extern "C" {

typedef void* projPJ;
typedef struct {
    double u, v;
} projUV;
typedef projUV projXY;
typedef projUV projLP;

// The object for a definition text ("+proj=... +ellps=... [+datum=WGS84 | +towgs84=...]"),
// or null when the text is refused. "+datum=WGS84" is WGS84 with no shift, "+towgs84="
// three or seven position-vector parameters (metres, arc-seconds, parts per million);
// any other "+datum=" is refused.
PROJ4CLASSIC_API projPJ pj_init_plus(const char* definition);

// Carries point_count points, stored every point_offset doubles (0 means 1), from src
// to dst in place: inverse projection when src is projected, a datum shift when both
// datums are known and differ, forward projection when dst is projected. z is the height
// in metres and may be null. Returns 0, or a negative classic error code; a point that
// would come out non-finite is an error.
PROJ4CLASSIC_API int pj_transform(projPJ src, projPJ dst, int32_t point_count, int32_t point_offset,
                                  double* x, double* y, double* z);

// The projection of the definition alone, radians in or out; HUGE_VAL on failure.
PROJ4CLASSIC_API projXY pj_fwd(projLP lp, projPJ projection);
PROJ4CLASSIC_API projLP pj_inv(projXY xy, projPJ projection);

PROJ4CLASSIC_API void pj_free(projPJ projection);

// The text for an error code, owned by the library (valid until the next call on the
// same thread); null for 0.
PROJ4CLASSIC_API char* pj_strerrno(int code);

typedef projPJ (*pj_init_plus_fn)(const char*);
typedef int (*pj_transform_fn)(projPJ, projPJ, int32_t, int32_t, double*, double*, double*);
typedef projXY (*pj_fwd_fn)(projLP, projPJ);
typedef projLP (*pj_inv_fn)(projXY, projPJ);
typedef void (*pj_free_fn)(projPJ);
typedef char* (*pj_strerrno_fn)(int);
}
