"""sk42batch's office and GIS files, opened by the programs users have: GDAL's ogrinfo and
ogr2ogr for the layers and drawings, openpyxl and LibreOffice Calc (headless) for the
workbooks. Every file holds the numbers of the CSV file of the same run.

It also reads them: workbooks written by openpyxl and LibreOffice (DMS and decimal-comma
text cells, empty cells, a second sheet), layers with and without a coordinate system of
their own, and a drawing of lines and points.

usage: formats_test.py SK42BATCH CASE
       (CASE: layers epsg fields workbooks sheets dxf refusals reading)
"""
import csv
import glob
import json
import math
import os
import random
import re
import shutil
import stat
import subprocess
import sys
import tempfile
import zipfile

METRES_PER_DEGREE = 111320


def run(command, check=True, **options):
    result = subprocess.run(command, capture_output=True, text=True, **options)
    if check and result.returncode not in (0, 1):
        sys.exit(f"{command} failed: {result.stderr}")
    return result


def write_points(path, count=300, seed=7):
    """Named points over zones 7 and 8, a Cyrillic name among them, and one that fails."""
    rng = random.Random(seed)
    with open(path, "w", encoding="utf-8") as out:
        out.write("name;lat;lon\n")
        for i in range(count):
            name = "Пункт %d" % i if i % 50 == 0 else "P%d" % i
            out.write(f"{name};{rng.uniform(42, 70):.6f};{rng.uniform(36.5, 47.5):.6f}\n")
        out.write("broken;north;east\n")


def csv_rows(batch, options, source, folder):
    """The CSV run's rows of the same job, by line number, and its column names."""
    path = os.path.join(folder, "reference.csv")
    run([batch] + options + [source, "-o", path])
    with open(path, encoding="utf-8") as file:
        reader = csv.reader(file, delimiter=";")
        names = next(reader)
        return names, {int(row[0]): row for row in reader}


def same_value(expected, actual):
    """A cell as the CSV file writes it against the value a program read from a file."""
    if expected == "":
        return actual in (None, "")
    if isinstance(actual, (int, float)) and not isinstance(actual, bool):
        return math.isclose(float(expected), float(actual), rel_tol=0, abs_tol=1e-9)
    try:
        return math.isclose(float(expected), float(actual), rel_tol=0, abs_tol=1e-9)
    except (TypeError, ValueError):
        return str(actual) == expected


def check_row(where, names, expected, actual_values):
    for name, want, got in zip(names, expected, actual_values):
        if not same_value(want, got):
            sys.exit(f"{where}: {name} is {got!r}, the CSV file's {want!r}")


def layer_files(path, fmt):
    """Every file or layer name of a layer output, for ogr2ogr."""
    if fmt in ("shp", "tab", "mif"):
        stem = path[: -len(fmt) - 1]
        return [(p, os.path.basename(p)[: -len(fmt) - 1])
                for p in sorted(glob.glob(stem + "*." + fmt))]
    info = run(["ogrinfo", "-ro", "-q", path]).stdout
    return [(path, line.split(": ", 1)[1].split(" (")[0]) for line in info.splitlines() if ": " in line]


def check_layers(batch, fmt, options, folder, tolerance):
    source = os.path.join(folder, "points.csv")
    names, rows = csv_rows(batch, options + ["--header", "--columns", "lat,lon", "--keep"],
                           source, folder)
    target = os.path.join(folder, "out." + fmt)
    run([batch] + options + ["--header", "--columns", "lat,lon", "--keep", source, "-o", target,
                             "--format", fmt])
    layers = layer_files(target, fmt)
    if len(layers) < 3:
        sys.exit(f"{fmt} {options}: layers {layers}")
    lat, lon = names.index("wgs84_lat"), names.index("wgs84_lon")
    for path, layer in layers:
        args = [path, layer]
        info = run(["ogrinfo", "-ro", "-so"] + args).stdout
        if "SRS WKT" not in info:
            sys.exit(f"{args}: no coordinate system")
        # A plane layer's points are the plane columns' metres, unrounded in degrees.
        plane = "PROJCRS[" in info or "PROJCS[" in info
        # GDAL reads a GeoPackage's EPSG system without the run's shift (the epsg case
        # holds those layers to their EPSG systems): only the others' points go to WGS84
        # as the rows.
        shifted = not (fmt == "gpkg" and layer_epsg(layer, names) is not None and
                       not ("gost-2008" in options and re.search("_sk(42|95)", layer)))
        features = json.loads(run(["ogr2ogr", "-f", "GeoJSON", "/vsistdout/"] + args +
                                  ["-t_srs", "EPSG:4326"]).stdout)["features"]
        if not features:
            sys.exit(f"{args}: no points")
        for feature in features:
            values = list(feature["properties"].values())
            expected = rows[int(values[0])]
            check_row(f"{args} line {values[0]}", names, expected, values)
            if not shifted:
                continue
            x, y = feature["geometry"]["coordinates"][:2]
            wlat, wlon = float(expected[lat]), float(expected[lon])
            cos = math.cos(math.radians(y))
            metres = METRES_PER_DEGREE * math.hypot(y - wlat, (x - wlon) * cos)
            # A geodetic layer's point, as the WGS84 columns, has eight decimals of a degree:
            # each may be half a unit of the last decimal off in each coordinate.
            rounding = 0 if plane else 2 * METRES_PER_DEGREE * 0.5e-8 * math.hypot(1, cos)
            if metres > tolerance + rounding:
                sys.exit(f"{args} line {values[0]}: {metres:.4f} m from the WGS84 columns")
        print(f"{fmt} {' '.join(options)} {layer}: "
              f"{len(features)} points")


# A transverse Mercator of a system file, on GSK-2011, whose plane is a layer of its own.
MSK = """name: Test MSK
base: gsk2011
projection: +proj=tmerc +lat_0=0 +lon_0=41.48333333333 +k=1 +x_0=1250000 +y_0=-5412900.566
"""


# A geodetic system of a system file: its own ellipsoid and seven parameters to GSK-2011.
DATUM = """name: SK-42 like datum
base: gsk2011
ellipsoid: +ellps=krass
shift: 23.557 -140.844 -79.778 0.0023 0.3465 0.7942 -0.228
"""


def layers(batch, folder):
    write_points(os.path.join(folder, "points.csv"))
    msk = os.path.join(folder, "msk.sys")
    with open(msk, "w", encoding="utf-8") as file:
        file.write(MSK)
    runs = [["--from", "wgs84"], ["--from", "wgs84", "--shift", "gost-2008"],
            ["--from", "sk42", "--to", "sk95,sk95-gk,gsk2011"],
            ["--from", "wgs84", "--to", "sk42," + msk]]
    # A TAB file keeps points on an integer grid of 2^32 steps over the layer's bounds; a MIF
    # file keeps them as text.
    for fmt, tolerance in (("gpkg", 1e-3), ("shp", 1e-3), ("tab", 0.02), ("mif", 1e-3)):
        for options in runs:
            for old in glob.glob(os.path.join(folder, "out*")):
                os.remove(old)
            check_layers(batch, fmt, options, folder, tolerance)


# The EPSG systems of the layers, by the names EPSG gives them, and those of their geodetic
# systems: the codes are looked up in PROJ's database by these names, apart from the way
# the program finds them.
EPSG_PLANES = {
    ("sk42", 6): "Pulkovo 1942 / Gauss-Kruger zone {}",
    ("sk42", 3): "Pulkovo 1942 / 3-degree Gauss-Kruger zone {}",
    ("sk95", 6): "Pulkovo 1995 / Gauss-Kruger zone {}",
    ("sk95", 3): "Pulkovo 1995 / 3-degree Gauss-Kruger zone {}",
    ("gsk2011", 6): "GSK-2011 / Gauss-Kruger zone {}",
    ("gsk2011", 3): "GSK-2011 / GSK 3GK zone {}",
}
EPSG_GEODETIC = {"sk42": "Pulkovo 1942", "sk95": "Pulkovo 1995", "gsk2011": "GSK-2011",
                 "pz9011": "PZ-90.11"}
MILLIMETRE = 1e-3


def epsg_code(name, table):
    import sqlite3
    kind = " AND type = 'geographic 2D'" if table == "geodetic_crs" else ""
    with sqlite3.connect("file:/usr/share/proj/proj.db?mode=ro", uri=True) as database:
        row = database.execute(f"SELECT code FROM {table} WHERE auth_name = 'EPSG' AND name = ? "
                               f"AND deprecated = 0{kind}", (name,)).fetchone()
    if not row:
        sys.exit(f"EPSG has no {name}")
    return int(row[0])


def layer_epsg(layer, names):
    """The EPSG code and name of a layer's system, from the layer's name (points_sk95_gk3_zone13
    is Pulkovo 1995 / 3-degree Gauss-Kruger zone 13), and the columns of its points in it
    with whether they are degrees; None for WGS84's layer."""
    found = re.search(r"_(sk42|sk95|gsk2011|pz9011)(?:_gk(\d)_zone(\d+))?$", layer)
    if not found:
        return None
    system, width, zone = found.groups()
    if not width:
        name = EPSG_GEODETIC[system]
        return epsg_code(name, "geodetic_crs"), name, system + "_lon", system + "_lat", True
    # SK-42's 6-degree plane alone is gk_easting, gk_northing.
    prefix = f"{system}_gk{width}_" if f"{system}_gk{width}_easting" in names else "gk_"
    name = EPSG_PLANES[(system, int(width))].format(zone)
    return (epsg_code(name, "projected_crs"), name, prefix + "easting", prefix + "northing",
            False)


# Debian's qgis_process script passes the window's --noversioncheck from /etc/default/qgis,
# which QGIS 3.22's qgis_process refuses; the program itself is qgis_process.bin.
QGIS_PROCESS = shutil.which("qgis_process.bin") or "qgis_process"


def qgis_points(path, layer, code, folder):
    """The layer's points as QGIS's own processing takes them to EPSG:code."""
    out = os.path.join(folder, "qgis.geojson")
    source = f"{path}|layername={layer}" if path.endswith((".gpkg", ".vrt")) else path
    result = run([QGIS_PROCESS, "run", "native:reprojectlayer", "--", f"INPUT={source}",
                  f"TARGET_CRS=EPSG:{code}", f"OUTPUT={out}"], check=False,
                 env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
    if result.returncode != 0 or not os.path.exists(out):
        sys.exit(f"qgis_process on {source}: {result.stdout} {result.stderr}")
    with open(out, encoding="utf-8") as file:
        features = json.load(file)["features"]
    os.remove(out)
    return [(f["properties"], f["geometry"]["coordinates"][:2]) for f in features]


def gdal_points(path, layer, code, folder):
    """The layer's points as ogr2ogr takes them to EPSG:code."""
    args = ["ogr2ogr", "-f", "GeoJSON", "/vsistdout/", path, layer, "-t_srs", f"EPSG:{code}",
            "-lco", "COORDINATE_PRECISION=12"]
    features = json.loads(run(args).stdout)["features"]
    return [(f["properties"], f["geometry"]["coordinates"][:2]) for f in features]


def off_by(points, names, rows, x_column, y_column, degrees):
    """The largest distance in metres of the points from their rows' columns."""
    x_index, y_index = names.index(x_column), names.index(y_column)
    largest = 0
    for properties, (x, y) in points:
        row = rows[int(properties["line"])]
        dx, dy = x - float(row[x_index]), y - float(row[y_index])
        if degrees:
            dx, dy = dx * METRES_PER_DEGREE * math.cos(math.radians(y)), dy * METRES_PER_DEGREE
        largest = max(largest, math.hypot(dx, dy))
    return largest


def check_epsg_layer(path, layer, names, rows, clients, folder, wgs84):
    """A layer of an EPSG system: to it within a millimetre of its own columns, and for the
    clients of wgs84 to WGS84 within a millimetre of its WGS84 columns."""
    expected = layer_epsg(layer, names)
    if expected is None:
        return
    code, name, x, y, degrees = expected
    info = run(["ogrinfo", "-ro", "-so", path, layer]).stdout
    if f'CRS["{name}",' not in info:
        sys.exit(f"{path} {layer}: its system is not {name}")
    targets = [(4326, "wgs84_lon", "wgs84_lat", True), (code, x, y, degrees)]
    for client in clients:
        points = qgis_points if client == "qgis" else gdal_points
        for target, x, y, degrees in targets:
            if target == 4326 and client not in wgs84:
                continue
            got = points(path, layer, target, folder)
            if not got:
                sys.exit(f"{client}: {path} {layer}: no points")
            # The WGS84 columns have eight decimals of a degree.
            allowed = MILLIMETRE + (2 * METRES_PER_DEGREE * 0.5e-8 if degrees else 0)
            metres = off_by(got, names, rows, x, y, degrees)
            if metres > allowed:
                sys.exit(f"{client}: {os.path.basename(path)} {layer} to EPSG:{target} is "
                         f"{metres:.4f} m off its {x}, {y}")
        also = " and EPSG:4326" if client in wgs84 else ""
        print(f"{client}: {os.path.basename(path)} {layer}: {len(got)} points on their columns "
              f"in EPSG:{code}{also}")


def epsg(batch, folder):
    """Each layer's system is the EPSG system it is, with the run's shift: GDAL and QGIS take
    its points to that EPSG system as they stand and to WGS84 as the rows' WGS84 columns."""
    source = os.path.join(folder, "points.csv")
    write_points(source, count=60)
    # GDAL and QGIS read a GeoPackage's EPSG system by its code, without the shift its
    # definition holds, and go to WGS84 by an EPSG operation of their choice: GDAL's is the
    # run's shift where EPSG's own is it (SK-42 by GOST R 51794-2008, SK-95), QGIS's not.
    Case = lambda to, width, shift, fmt, clients, wgs84=None: (
        to, width, shift, fmt, clients, clients if wgs84 is None else wgs84)
    cases = [
        Case("sk42,gk", 6, "gost-2008", "gpkg", ["gdal", "qgis"], wgs84=["gdal"]),
        Case("sk42,gk", 6, "gost-2001", "gpkg", ["gdal"], wgs84=[]),
        Case("sk42,gk", 6, "gost-2001", "shp", ["gdal", "qgis"]),
        Case("sk42,gk", 3, "gost-2008", "shp", ["gdal"]),
        Case("sk95,sk95-gk", 6, None, "shp", ["gdal", "qgis"]),
        Case("sk95,sk95-gk", 3, None, "gpkg", ["gdal"]),
        Case("gsk2011,gsk2011-gk", 6, None, "gpkg", ["gdal"], wgs84=[]),
        Case("gsk2011,gsk2011-gk", 3, None, "shp", ["gdal", "qgis"]),
        Case("pz90.11", 6, None, "shp", ["gdal"]),
    ]
    for to, width, shift, fmt, clients, wgs84 in cases:
        options = (["--from", "wgs84", "--to", to, "--zone-width", str(width)] +
                   (["--shift", shift] if shift else []) +
                   ["--header", "--columns", "lat,lon", "--keep"])
        names, rows = csv_rows(batch, options, source, folder)
        target = os.path.join(folder, f"epsg_{len(os.listdir(folder))}." + fmt)
        run([batch] + options + [source, "-o", target, "--format", fmt])
        for path, layer in layer_files(target, fmt):
            check_epsg_layer(path, layer, names, rows, clients, folder, wgs84)
    # The CSV file's sidecars: its virtual layers, of a kept column whose name has a comma,
    # which GDAL would take for the delimiter.
    with open(source, encoding="utf-8") as file:
        lines = file.read().splitlines()
    source = os.path.join(folder, "heights.csv")
    with open(source, "w", encoding="utf-8") as out:
        out.write("\n".join([lines[0] + ";Высота, м"] + [line + ";1" for line in lines[1:]]) + "\n")
    options = ["--from", "wgs84", "--zone", "7", "--header", "--columns", "lat,lon", "--keep"]
    names, rows = csv_rows(batch, options, source, folder)
    target = os.path.join(folder, "sidecars.csv")
    run([batch] + options + [source, "-o", target, "--sidecars"])
    vrt = target[:-4] + ".vrt"
    for _, layer in layer_files(vrt, "vrt"):
        check_epsg_layer(vrt, layer, names, rows, ["gdal", "qgis"], folder, ["gdal", "qgis"])


def soffice_csv(path, folder):
    """What LibreOffice Calc reads from a workbook, through its CSV export in UTF-8."""
    out = os.path.join(folder, "calc")
    profile = "file://" + os.path.join(folder, "profile")
    run(["soffice", "-env:UserInstallation=" + profile, "--headless", "--convert-to",
         "csv:Text - txt - csv (StarCalc):59,34,76,1", "--outdir", out, path], timeout=300)
    name = os.path.splitext(os.path.basename(path))[0] + ".csv"
    with open(os.path.join(out, name), encoding="utf-8") as file:
        return list(csv.reader(file, delimiter=";"))


def workbooks(batch, folder):
    import openpyxl
    source = os.path.join(folder, "points.csv")
    write_points(source, count=120)
    options = ["--from", "wgs84", "--header", "--columns", "lat,lon", "--keep", "--sheets",
               "100k", "--to", "sk42,sk42-gk"]
    names, rows = csv_rows(batch, options, source, folder)
    for fmt in ("xlsx", "ods"):
        target = os.path.join(folder, "points." + fmt)
        run([batch] + options + [source, "-o", target, "--format", fmt])
        calc = soffice_csv(target, folder)
        if calc[0] != names or len(calc) != len(rows) + 1:
            sys.exit(f"{fmt}: Calc reads {calc[0]} and {len(calc) - 1} rows")
        for row in calc[1:]:
            check_row(f"{fmt} in Calc line {row[0]}", names, rows[int(row[0])], row)
        print(f"{fmt}: Calc reads the CSV file's {len(rows)} rows")
    sheet = openpyxl.load_workbook(os.path.join(folder, "points.xlsx"), read_only=True)["points"]
    read = list(sheet.iter_rows(values_only=True))
    if list(read[0]) != names:
        sys.exit(f"xlsx: openpyxl reads the header {read[0]}")
    for values in read[1:]:
        expected = rows[values[0]]
        check_row(f"xlsx in openpyxl line {values[0]}", names, expected, values)
        for name, value in zip(names, values):
            kind = (int if name == "line" or name.endswith(("zone", "north")) else
                    float if name.endswith(("_lat", "_lon", "easting", "northing")) else str)
            if value is not None and not isinstance(value, kind):
                sys.exit(f"xlsx line {values[0]}: {name} is a {type(value).__name__}")
    print(f"xlsx: openpyxl reads {len(read) - 1} typed rows")


def sheets(batch, folder):
    """Past Excel's 1,048,576 rows a sheet, the rows go on in a second sheet."""
    source = os.path.join(folder, "many.txt")
    with open(source, "w") as out:
        out.write("55.75;37.62\n" * 1048576)
    target = os.path.join(folder, "many.xlsx")
    run([batch, "--from", "wgs84", source, "-o", target, "--format", "xlsx"])
    with zipfile.ZipFile(target) as book:
        workbook = book.read("xl/workbook.xml").decode()
        if re.findall(r'<sheet name="([^"]+)"', workbook) != ["points", "points 2"]:
            sys.exit(f"sheets: {workbook}")
        last_rows = [re.findall(r'<row r="(\d+)"', book.read(f"xl/worksheets/sheet{i}.xml")[-4000:].decode())
                     for i in (1, 2)]
        second = book.read("xl/worksheets/sheet2.xml").decode()
    if last_rows[0][-1] != "1048576" or re.findall(r'<row r="(\d+)"', second) != ["1", "2"]:
        sys.exit(f"sheets: rows end at {last_rows}")
    if ">1048576<" not in second and "1048576" not in second:
        sys.exit("sheets: the second sheet's row is not line 1048576")
    print("sheets: 1,048,575 rows in 'points', the last in 'points 2' under its header")


def dxf(batch, folder):
    source = os.path.join(folder, "points.csv")
    write_points(source, count=80)
    options = ["--from", "wgs84", "--zone", "7", "--header", "--columns", "lat,lon", "--keep"]
    names, rows = csv_rows(batch, options, source, folder)
    target = os.path.join(folder, "points.dxf")
    run([batch] + options + [source, "-o", target, "--format", "dxf"])
    features = json.loads(run(["ogr2ogr", "-f", "GeoJSON", "/vsistdout/", target]).stdout)["features"]
    east, north, name = names.index("gk_easting"), names.index("gk_northing"), names.index("name")
    expected = {(round(float(r[east]), 6), round(float(r[north]), 6)): r[name]
                for r in rows.values() if r[east]}
    points = [f for f in features if f["properties"]["SubClasses"].endswith("AcDbPoint")]
    labels = {tuple(round(c, 6) for c in f["geometry"]["coordinates"][:2]): f["properties"]["Text"]
              for f in features if "Text" in f["properties"] and f["properties"]["Text"]}
    got = {tuple(round(c, 6) for c in f["geometry"]["coordinates"][:2]) for f in points}
    if got != set(expected) or labels != expected:
        sys.exit(f"dxf: {len(got)} points and {len(labels)} labels for {len(expected)} rows")
    print(f"dxf: {len(got)} points of zone 7, each labelled with its name")
    # A Cyrillic name of the drawing's layer, in the code page that its header names.
    named = os.path.join(folder, "каталог.dxf")
    run([batch] + options + [source, "-o", named, "--format", "dxf"])
    with open(named, "rb") as file:
        header = file.read(2000)
    layers = {f["properties"]["Layer"] for f in json.loads(
        run(["ogr2ogr", "-f", "GeoJSON", "/vsistdout/", named]).stdout)["features"]}
    if b"$DWGCODEPAGE\n  3\nANSI_1251" not in header or layers != {"каталог_sk42_gk6_zone7"}:
        sys.exit(f"dxf: the layers {layers} under {header[:400]!r}")
    print("dxf: the layer каталог_sk42_gk6_zone7 in code page 1251, as its header says")
    # A system file's plane has no zones: every point of it is drawn, without --zone; a
    # datum of a system file has zones, as a state system.
    for text, word, extra, column, least in (
            (MSK, "msk.sys", [], "msk", 70),
            (DATUM, "datum.sys", ["--zone", "7"], "datum_gk6", 30)):
        path = os.path.join(folder, word)
        with open(path, "w", encoding="utf-8") as file:
            file.write(text)
        to = path if text is MSK else path + "-gk"
        options = ["--from", "wgs84", "--to", to] + extra + ["--header", "--columns", "lat,lon",
                                                              "--keep"]
        names, rows = csv_rows(batch, options, source, folder)
        run([batch] + options + [source, "-o", target, "--format", "dxf"])
        features = json.loads(run(["ogr2ogr", "-f", "GeoJSON", "/vsistdout/", target]).stdout)
        east, north = names.index(column + "_easting"), names.index(column + "_northing")
        expected = {(round(float(r[east]), 6), round(float(r[north]), 6))
                    for r in rows.values() if r[east]}
        got = {tuple(round(c, 6) for c in f["geometry"]["coordinates"][:2])
               for f in features["features"]
               if f["properties"]["SubClasses"].endswith("AcDbPoint")}
        if got != expected or len(expected) < least:
            sys.exit(f"dxf of {word}: {len(got)} points for {len(expected)} rows")
        print(f"dxf: {len(got)} points of {word}'s plane")

def fields(batch, folder):
    """A kept column of one of the program's short field names gives way to it."""
    source = os.path.join(folder, "kept.csv")
    with open(source, "w", encoding="utf-8") as out:
        out.write("gk_e;lat;lon\nmine;55.75;37.62\n")
    options = ["--from", "wgs84", "--zone", "7", "--header", "--columns", "lat,lon", "--keep"]
    names, rows = csv_rows(batch, options, source, folder)
    easting = float(rows[2][names.index("gk_easting")])
    for fmt in ("shp", "tab"):
        target = os.path.join(folder, "kept." + fmt)
        run([batch] + options + [source, "-o", target, "--format", fmt])
        layer = os.path.join(folder, "kept_sk42_gk6_zone7." + fmt)
        feature = json.loads(run(["ogr2ogr", "-f", "GeoJSON", "/vsistdout/", layer]).stdout)[
            "features"][0]["properties"]
        if feature.get("gk_e_2") != "mine" or not math.isclose(feature.get("gk_e", 0), easting,
                                                                abs_tol=1e-8):
            sys.exit(f"{fmt}: the fields {feature}")
        print(f"{fmt}: gk_e is the easting, the kept gk_e is gk_e_2")


def refusals(batch, folder):
    source = os.path.join(folder, "points.csv")
    write_points(source, count=5)
    base = [batch, "--from", "wgs84", "--header", "--columns", "lat,lon", source]
    cases = [
        (["--format", "gpkg"], "--format: needs -o FILE.gpkg"),
        (["--format", "xlsx", "-o", os.path.join(folder, "p.csv")], "--format: needs -o FILE.xlsx"),
        (["--format", "ods", "--decimal-comma", "-o", os.path.join(folder, "p.ods")],
         "--decimal-comma: not with --format ods, whose numbers are typed"),
        (["--format", "shp", "--dms", "-o", os.path.join(folder, "p.shp")],
         "--dms: not with --format shp, whose points are numbers"),
        (["--format", "dxf", "-o", os.path.join(folder, "p.dxf")],
         "--format: dxf needs --zone and a plane among the outputs"),
    ]
    for extra, message in cases:
        result = run(base + extra, check=False)
        if result.returncode != 2 or message not in result.stderr:
            sys.exit(f"{extra}: exit {result.returncode}, {result.stderr!r}")
    # A read-only target stays as it is; a failed run leaves the earlier file and no folder.
    target = os.path.join(folder, "kept.gpkg")
    with open(target, "w") as old:
        old.write("earlier")
    os.chmod(target, 0o444)
    result = run(base + ["--format", "gpkg", "-o", target], check=False)
    if result.returncode != 2 or "Permission denied" not in result.stderr:
        sys.exit(f"read-only target: exit {result.returncode}, {result.stderr!r}")
    os.chmod(target, 0o644)
    result = run(base + [os.path.join(folder, "missing.csv"), "--format", "gpkg", "-o", target],
                 check=False)
    if result.returncode != 2 or open(target).read() != "earlier":
        sys.exit(f"failed run: exit {result.returncode}, the target changed")
    if glob.glob(os.path.join(folder, "sk42batch-partial-*")):
        sys.exit("failed run: its folder is left behind")
    print("refusals: each with its reason; the earlier file kept")


def batch_output(batch, arguments):
    result = run([batch] + arguments, check=False)
    return result.returncode, result.stdout, result.stderr


def reading(batch, folder):
    import openpyxl
    # The same points as text and in workbooks: numbers, DMS and decimal-comma text cells,
    # an empty row's cells, and a second sheet that must not be read unless named.
    rows = [["name", "lat", "lon"], ["A", 55.75, 37.62], ["B", "56 06 00N", "38 12 00E"],
            ["C", "43,1", "131,9"], [None, None, None], ["D", 60.0, 30.3]]
    text = os.path.join(folder, "points.txt")
    with open(text, "w", encoding="utf-8") as out:
        for row in rows:
            out.write("\t".join("" if v is None else str(v) for v in row) + "\n")
    book = openpyxl.Workbook()
    book.active.title = "points"
    for row in rows:
        book.active.append(row)
    book.create_sheet("other").append([54.5, 36.25])
    workbook = os.path.join(folder, "openpyxl.xlsx")
    book.save(workbook)
    options = ["--from", "wgs84", "--header", "--columns", "lat,lon", "--keep"]
    status, expected, _ = batch_output(batch, options + ["--delimiter", "tab", text])
    status, got, errors = batch_output(batch, options + ["--delimiter", "tab", workbook])
    if got != expected:
        sys.exit(f"openpyxl's workbook: {errors}\n{got}\nnot\n{expected}")
    status, got, errors = batch_output(batch, ["--from", "wgs84", "--sheet", "other", workbook])
    if not got.splitlines()[1].startswith("1;54.50000000;36.25000000") or status != 0:
        sys.exit(f"the sheet named: {status} {errors} {got}")
    # LibreOffice's own workbook of a CSV file.
    csv_path = os.path.join(folder, "calc.csv")
    with open(csv_path, "w", encoding="utf-8") as out:
        out.write("name,lat,lon\nA,55.75,37.62\nD,60,30.3\n")
    profile = "file://" + os.path.join(folder, "profile")
    run(["soffice", "-env:UserInstallation=" + profile, "--headless", "--infilter=CSV:44,34,76,1",
         "--convert-to", "xlsx", "--outdir", folder, csv_path], timeout=300)
    status, got, errors = batch_output(batch, options + [os.path.join(folder, "calc.xlsx")])
    status, want, _ = batch_output(batch, options + ["--delimiter", ",", csv_path])
    if got != want.replace(",", ";"):
        sys.exit(f"LibreOffice's workbook: {errors}\n{got}\nnot\n{want}")
    print("reading: workbooks of openpyxl and LibreOffice give the text's rows")

    # A layer of our own read back, its system checked against --from and --zone.
    write_points(os.path.join(folder, "points.csv"), count=20)
    source = os.path.join(folder, "points.csv")
    layers_file = os.path.join(folder, "layers.gpkg")
    run([batch, "--from", "wgs84", "--zone", "7", "--header", "--columns", "lat,lon", source,
         "-o", layers_file, "--format", "gpkg"])
    zone7 = os.path.join(folder, "zone7.shp")
    run(["ogr2ogr", zone7, layers_file, "layers_sk42_gk6_zone7"])
    status, got, errors = batch_output(batch, ["--from", "gk", "--zone", "8", zone7])
    # The layer's system is named as EPSG names it (zone 7) or as ESRI's .prj did (zone_7).
    if status != 2 or not re.search(r"zone[ _]7\b", errors) or "zone 8" not in errors:
        sys.exit(f"zone 7 read as zone 8: {status} {errors}")
    status, got, errors = batch_output(batch, ["--from", "sk42", "--layer", "layers", layers_file])
    if status != 2 or "WGS 84" not in errors or "SK-42" not in errors:
        sys.exit(f"WGS84 read as SK-42: {status} {errors}")
    status, got, errors = batch_output(batch, ["--from", "gk", "--zone", "7", zone7])
    _, reference, _ = batch_output(batch, ["--from", "wgs84", "--zone", "7", "--header",
                                           "--columns", "lat,lon", source])
    gk = {tuple(line.split(";")[7:9]) for line in reference.splitlines()[1:] if ";ok" in line}
    back = {tuple(line.split(";")[7:9]) for line in got.splitlines()[1:]}
    if status != 0 or back != gk:
        sys.exit(f"zone 7 read back: {status} {errors}")
    # A drawing of lines and points: the points convert, the line fails with its reason.
    shapes = os.path.join(folder, "shapes.geojson")
    with open(shapes, "w") as out:
        json.dump({"type": "FeatureCollection", "features": [
            {"type": "Feature", "properties": {},
             "geometry": {"type": "Point", "coordinates": [7413462.158, 6181692.689]}},
            {"type": "Feature", "properties": {},
             "geometry": {"type": "LineString", "coordinates": [[7413462, 6181692],
                                                                [7413500, 6181700]]}}]}, out)
    drawing = os.path.join(folder, "shapes.dxf")
    run(["ogr2ogr", "-f", "DXF", drawing, shapes])
    status, got, errors = batch_output(batch, ["--from", "gk", "--zone", "7", drawing])
    if status != 1 or ";ok" not in got or "not a point: LINESTRING" not in errors:
        sys.exit(f"the drawing: {status} {errors} {got}")
    print("reading: layers checked against --from and --zone; a line fails, points convert")


def main():
    batch, case = sys.argv[1], sys.argv[2]
    folder = tempfile.mkdtemp()
    try:
        {"layers": layers, "epsg": epsg, "fields": fields, "workbooks": workbooks, "sheets": sheets, "dxf": dxf,
         "refusals": refusals, "reading": reading}[case](batch, folder)
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
