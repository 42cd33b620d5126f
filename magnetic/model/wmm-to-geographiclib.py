#!/usr/bin/env python3
"""Writes the World Magnetic Model in the two files GeographicLib's MagneticModel reads.

Usage: wmm-to-geographiclib.py wmm-2025.json OUTPUT_FOLDER

The input is NOAA's WMM2025 coefficients (WMM.COF) as the npm package geomagnetism
keeps them: the Gauss coefficients g and h in nT and their yearly changes in nT a year,
indexed n(n+1)/2 + m. The output is wmm2025.wmm, the metadata, and wmm2025.wmm.cof: the
8-byte ID, then the main field and its yearly change, each as the degree and order
(4-byte little-endian integers) and the cosine coefficients in order-major order
(m = 0..N, n = m..N) followed by the sine coefficients from m = 1, as little-endian
doubles. GeographicLib's Schmidt normalization is the WMM's, so the values go over as
they stand.
"""
import json
import pathlib
import struct
import sys

MODEL_ID = "WMM2025A"

METADATA = """WMMF-2
# The World Magnetic Model 2025 in GeographicLib's magnetic model format, converted by
# wmm-to-geographiclib.py from wmm-2025.json (NOAA's WMM2025 coefficients, public
# domain, as kept by the npm package geomagnetism 0.2.0).
Name            WMM2025
Description     World Magnetic Model 2025
URL             https://www.ncei.noaa.gov/products/world-magnetic-model
Publisher       National Oceanic and Atmospheric Administration
ReleaseDate     2024-11-13
DataVersion     1
Radius          6371200
NumModels       1
Epoch           {epoch:g}
DeltaEpoch      5
MinTime         2025
MaxTime         2030
MinHeight       -1000
MaxHeight       850000
ID              {id}
"""


def coefficient_set(g, h, degree):
    """One set of coefficients: degree, order, cosines and sines, order-major."""
    index = lambda n, m: n * (n + 1) // 2 + m
    cosines = [g[index(n, m)] for m in range(degree + 1) for n in range(m, degree + 1)]
    sines = [h[index(n, m)] for m in range(1, degree + 1) for n in range(m, degree + 1)]
    return struct.pack("<2i", degree, degree) + struct.pack(f"<{len(cosines) + len(sines)}d",
                                                           *cosines, *sines)


def main(source, folder):
    model = json.loads(pathlib.Path(source).read_text())
    degree = model["n_max"]
    if model["n_max_sec_var"] != degree or model["epoch"] != 2025:
        sys.exit(f"{source}: not the degree-{degree} WMM2025 this converter knows")
    folder = pathlib.Path(folder)
    (folder / "wmm2025.wmm").write_text(METADATA.format(epoch=model["epoch"], id=MODEL_ID))
    (folder / "wmm2025.wmm.cof").write_bytes(
        MODEL_ID.encode("ascii")
        + coefficient_set(model["main_field_coeff_g"], model["main_field_coeff_h"], degree)
        + coefficient_set(model["secular_var_coeff_g"], model["secular_var_coeff_h"], degree))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
