"""Every form that sk42batch --describe prints, run by its own engine on 1,000 points over
Russia, gives sk42batch's rows within 1 mm: cct, ogr2ogr -ct, pyproj, Dask on a local
cluster of two workers, PostGIS on a server of the test's own, PDAL's pipeline through
cct, and the pipeline line as QGIS's coordinate operation (qgis_process). Each form is fed
in the axis order it is printed for. A stranger's system file whose names hold quotes and
commands of every language gives lines that run in bash, python3 and psql without
running any of them; a projection that carries a command is refused.

usage: engines_test.py SK42BATCH ENGINE...   (ENGINE: cct ogr2ogr pyproj dask postgis qgis)
"""
import csv
import json
import math
import os
import random
import re
import shlex
import subprocess
import sys
import tempfile

MILLIMETRE = 1e-3
METRES_PER_DEGREE = 111320

# The runs: sk42batch's options, the input's kind and where its 1,000 points lie.
RUNS = [
    (["--from", "sk42", "--to", "sk95,gsk2011,pz90.11"], "geodetic", (42, 75, 28, 175)),
    (["--from", "wgs84", "--to", "gsk2011-gk,sk42", "--zone", "7"], "geodetic", (42, 70, 36.2, 41.8)),
    (["--from", "sk95-gk", "--zone", "7", "--to", "gsk2011,sk42-gk"], "plane", (42, 70, 36.2, 41.8)),
    (["--from", "gk", "--zone-width", "3", "--zone", "13", "--to", "gsk2011-gk",
      "--shift", "gost-2008"], "plane", (45, 68, 37.7, 40.3)),
    # User's systems, "@" their folder: a key on SK-42's plane and an MSK-like projection on
    # GSK-2011; GIS programs pick gost-2008 for SK-42, which the key's WKT carries.
    (["--from", "wgs84", "--to", "@key.sys,@msk.sys,sk42", "--shift", "gost-2008"], "geodetic",
     (55.3, 56.2, 36.5, 38.5)),
    (["--from", "@key.sys", "--zone", "7", "--to", "gsk2011,@msk.sys"], "plane",
     (55.3, 56.2, 36.5, 38.5)),
    # A geodetic system of its own with seven parameters to GSK-2011, and its plane.
    (["--from", "wgs84", "--to", "@datum.sys,@datum.sys-gk,gsk2011", "--zone", "7"], "geodetic",
     (55.3, 56.2, 36.5, 38.5)),
    (["--from", "@datum.sys", "--zone", "7", "--to", "gsk2011,sk42,@key.sys"], "geodetic",
     (55.3, 56.2, 36.5, 38.5)),
    (["--from", "@datum.sys-gk", "--zone", "7", "--to", "gsk2011,@datum.sys"], "plane",
     (55.3, 56.2, 36.5, 38.5)),
    (["--from", "gsk2011", "--zone", "7", "--to", "@datum.sys,@datum.sys-gk"], "geodetic",
     (55.3, 56.2, 36.5, 38.5)),
]

SYSTEM_FILES = {
    "key.sys": "name: Test key\nbase: sk42\nzone: 7\nkey: similarity\n"
               "origin: 7400000 6170000\nlocal-origin: 10000 20000\nscale: 1.0000123\n"
               "rotation: 0.7\n",
    "msk.sys": "name: Test MSK\nbase: gsk2011\nprojection: +proj=tmerc +lat_0=0 "
               "+lon_0=38.48333333333 +k=1 +x_0=1250000 +y_0=-5412900.566\n",
    "datum.sys": "name: Test datum\nbase: gsk2011\nellipsoid: +ellps=krass\n"
                 "shift: 23.6 -140.9 -79.8 0.0023 0.3465 0.7942 -0.228\n",
}
# The systems of their own among them, and their bases' EPSG systems, to which their WKT is
# bound.
DATUM_BASES = {"datum.sys": "EPSG:7683"}
BASE_WORDS = {"EPSG:7683": "gsk2011"}


def run(command, **options):
    return subprocess.run(command, check=True, capture_output=True, text=True, **options).stdout


def describe(batch, options):
    """The conversions of a run: each a heading and its keys' values."""
    conversions = []
    for line in run([batch, "--describe"] + options).splitlines():
        if line.startswith("#"):
            continue
        if not line.startswith("  "):
            conversions.append({"heading": line})
            continue
        key, value = line[2:].split(": ", 1)
        conversions[-1][key] = value
    return conversions


def points(batch, options, kind, box):
    """The input points (x, y: longitude and latitude, or easting and northing) and
    sk42batch's rows of them, by column name."""
    rng = random.Random(42)
    south, north, west, east = box
    geodetic = [(rng.uniform(west, east), rng.uniform(south, north)) for _ in range(1000)]
    if kind == "plane":
        # The plane points of these places, as sk42batch writes them.
        plane = options[options.index("--from") + 1]
        width = options[options.index("--zone-width") + 1] if "--zone-width" in options else "6"
        zone = options[options.index("--zone") + 1]
        text = "".join(f"{lat!r};{lon!r}\n" for lon, lat in geodetic)
        rows = list(csv.DictReader(run([batch, "--from", "wgs84", "--to", plane, "--zone-width",
                                        width, "--zone", zone], input=text).splitlines(),
                                   delimiter=";"))
        easting = next(name for name in rows[0] if name.endswith("_easting"))
        inputs = [(float(row[easting]), float(row[easting[:-7] + "northing"])) for row in rows]
        text = "".join(f"{x!r};{y!r}\n" for x, y in inputs)
    else:
        inputs = geodetic
        text = "".join(f"{y!r};{x!r}\n" for x, y in inputs)
    rows = list(csv.DictReader(run([batch] + options, input=text).splitlines(), delimiter=";"))
    assert all(row["status"] == "ok" for row in rows), "sk42batch failed a point"
    return inputs, rows


def expected(rows, options, heading):
    """sk42batch's points of the conversion's output: longitude and latitude, or easting
    and northing."""
    word = heading.split(" ")[2].rstrip(",")
    if word.endswith(".sys") and word not in DATUM_BASES:
        prefix = word[:-4]
        return [(float(r[prefix + "_easting"]), float(r[prefix + "_northing"])) for r in rows]
    width = options[options.index("--zone-width") + 1] if "--zone-width" in options else "6"
    if word.endswith(".sys-gk"):
        prefix = word[:-7] + "_gk" + width
        return [(float(r[prefix + "_easting"]), float(r[prefix + "_northing"])) for r in rows]
    if word.endswith(".sys"):
        prefix = word[:-4]
    elif word.endswith("gk"):
        system = "sk42" if word in ("gk", "sk42-gk") else word[:-3]
        prefix = system.replace(".", "") + "_gk" + width
        return [(float(r[prefix + "_easting"]), float(r[prefix + "_northing"])) for r in rows]
    else:
        prefix = word.replace(".", "")
    return [(float(r[prefix + "_lon"]), float(r[prefix + "_lat"])) for r in rows]


def distance(a, b, plane):
    if plane:
        return math.hypot(a[0] - b[0], a[1] - b[1])
    return METRES_PER_DEGREE * math.hypot((a[0] - b[0]) * math.cos(math.radians(a[1])),
                                          a[1] - b[1])


def check(engine, heading, got, want, plane):
    assert len(got) == len(want), f"{engine}, {heading}: {len(got)} points of {len(want)}"
    worst = max(distance(g, w, plane) for g, w in zip(got, want))
    print(f"{engine:14} {heading}: worst {worst * 1000:.3f} mm")
    assert worst <= MILLIMETRE, f"{engine}, {heading}: {worst} m off sk42batch"


def through_cct(command, inputs, swapped=False):
    text = "".join(f"{y!r} {x!r}\n" if swapped else f"{x!r} {y!r}\n" for x, y in inputs)
    out = []
    for line in run(shlex.split(command), input=text).splitlines():
        fields = [float(field) for field in line.split()[:2]]
        out.append((fields[1], fields[0]) if swapped else tuple(fields))
    return out


def write_points(path, inputs, names, first=1):
    with open(path, "w", newline="") as file:
        writer = csv.writer(file)
        writer.writerow(["line", names[0], names[1]])
        for line, (x, y) in enumerate(inputs, first):
            writer.writerow([line, repr(x), repr(y)])


def via_cct(conversion, inputs, folder, names):
    pipeline = conversion["pipeline"]
    results = {"cct": through_cct(conversion["cct"], inputs)}
    epsg = conversion["pipeline-epsg"]
    assert epsg.startswith("+proj=pipeline +step +proj=axisswap +order=2,1 +step")
    results["cct epsg-order"] = through_cct("cct -d 9 -z 0 -t 0 " + epsg, inputs, swapped=True)
    coord_op = json.loads(conversion["pdal"])
    assert coord_op["type"] == "filters.projpipeline" and coord_op["coord_op"] == pipeline
    results["pdal (cct)"] = through_cct("cct -d 9 -z 0 -t 0 " + coord_op["coord_op"], inputs)
    datum_round_trip(conversion, inputs)
    return results


def via_ogr2ogr(conversion, inputs, folder, names):
    write_points(os.path.join(folder, "points.csv"), inputs, names)
    subprocess.run(conversion["ogr2ogr"], shell=True, check=True, cwd=folder)
    with open(os.path.join(folder, "converted.csv")) as file:
        rows = list(csv.DictReader(file))
    os.remove(os.path.join(folder, "converted.csv"))
    results = {"ogr2ogr": [(float(r["X"]), float(r["Y"])) for r in rows]}
    # With the EPSG systems named, GDAL hands the pipeline their axis order.
    codes = re.search(r"\((EPSG:\d+) to (EPSG:\d+)\)", conversion["heading"])
    if codes:
        command = (conversion["ogr2ogr"].split(" -ct ")[0] +
                   f" -s_srs {codes[1]} -t_srs {codes[2]} -ct '{conversion['pipeline-epsg']}'")
        subprocess.run(command, shell=True, check=True, cwd=folder)
        with open(os.path.join(folder, "converted.csv")) as file:
            rows = list(csv.DictReader(file))
        os.remove(os.path.join(folder, "converted.csv"))
        results["ogr2ogr epsg"] = [(float(r["X"]), float(r["Y"])) for r in rows]
    # A user's system from WGS 84 by its WKT alone.
    target = conversion["heading"].split(" ")[2].rstrip(",")
    wkt = conversion.get("wkt2 " + target)
    if (conversion["heading"].startswith("wgs84 to ") and target.endswith(".sys") and wkt
            and target not in DATUM_BASES):
        command = (conversion["ogr2ogr"].split(" -ct ")[0] +
                   f" -s_srs EPSG:4326 -t_srs {shlex.quote(wkt)}")
        subprocess.run(command, shell=True, check=True, cwd=folder)
        with open(os.path.join(folder, "converted.csv")) as file:
            rows = list(csv.DictReader(file))
        os.remove(os.path.join(folder, "converted.csv"))
        results["ogr2ogr wkt"] = [(float(r["X"]), float(r["Y"])) for r in rows]
    results.update(via_datum_wkt(conversion, inputs, folder, names))
    return results


def datum_srs(conversion, word):
    """The system GDAL is given for a word of a conversion between a system of its own and
    its base: the former's WKT2, the latter's EPSG code."""
    if word.removesuffix("-gk") in DATUM_BASES:
        return conversion.get("wkt2 " + word)
    return next((code for code, base in BASE_WORDS.items() if base == word), None)


def via_datum_wkt(conversion, inputs, folder, names):
    """Between a system of its own and its base by their WKT alone."""
    words = conversion["heading"].split(" ")
    source, target = words[0], words[2].rstrip(",")
    if not any(word.removesuffix("-gk") in DATUM_BASES for word in (source, target)):
        return {}
    source_srs, target_srs = datum_srs(conversion, source), datum_srs(conversion, target)
    if not source_srs or not target_srs:
        return {}
    command = (conversion["ogr2ogr"].split(" -ct ")[0] +
               f" -s_srs {shlex.quote(source_srs)} -t_srs {shlex.quote(target_srs)}")
    subprocess.run(command, shell=True, check=True, cwd=folder)
    with open(os.path.join(folder, "converted.csv")) as file:
        rows = list(csv.DictReader(file))
    os.remove(os.path.join(folder, "converted.csv"))
    return {"ogr2ogr wkt": [(float(r["X"]), float(r["Y"])) for r in rows]}


def datum_round_trip(conversion, inputs):
    """A conversion from or to a system of its own, by its pipeline there and back (the
    height carried, as one run would), within 0.1 mm of the input."""
    words = conversion["heading"].split(" ")
    if not any(word.rstrip(",").removesuffix("-gk") in DATUM_BASES for word in words[:3]):
        return
    pipeline = conversion["pipeline"]
    text = "".join(f"{x!r} {y!r} 0\n" for x, y in inputs)
    there = run(["cct", "-d", "12", "-t", "0"] + shlex.split(pipeline), input=text)
    back = run(["cct", "-I", "-d", "12", "-t", "0"] + shlex.split(pipeline),
               input="".join(" ".join(line.split()[:3]) + "\n" for line in there.splitlines()))
    got = [tuple(float(field) for field in line.split()[:2]) for line in back.splitlines()]
    plane = words[0].endswith("gk")
    worst = max(distance(g, i, plane) for g, i in zip(got, inputs))
    print(f"{'cct and back':14} {conversion['heading']}: worst {worst * 1000:.4f} mm")
    assert worst <= MILLIMETRE / 10, f"{conversion['heading']}: back {worst} m off the input"


def via_pyproj(conversion, inputs, folder, names):
    import numpy
    scope = {names[0]: numpy.array([p[0] for p in inputs]),
             names[1]: numpy.array([p[1] for p in inputs])}
    exec(conversion["pyproj"], scope)
    return {"pyproj": list(zip(scope["x"], scope["y"]))}


def via_dask(conversion, inputs, folder, names, client):
    half = len(inputs) // 2
    write_points(os.path.join(folder, "points-0.csv"), inputs[:half], names)
    write_points(os.path.join(folder, "points-1.csv"), inputs[half:], names, half + 1)
    here = os.getcwd()
    os.chdir(folder)
    try:
        exec(conversion["dask"], {})
    finally:
        os.chdir(here)
    rows = []
    for name in sorted(n for n in os.listdir(folder) if n.startswith("converted-")):
        with open(os.path.join(folder, name)) as file:
            rows += list(csv.DictReader(file))
        os.remove(os.path.join(folder, name))
    rows.sort(key=lambda row: int(row["line"]))
    return {"dask": [(float(r["x"]), float(r["y"])) for r in rows]}


class PostGis:
    """A PostgreSQL server with PostGIS in a folder of its own, on a Unix socket only, run
    as an ordinary user (the server refuses root)."""

    BIN = "/usr/lib/postgresql/15/bin"

    def __init__(self, folder):
        self.folder = folder
        self.data = os.path.join(folder, "data")
        self.user = []
        if os.geteuid() == 0:
            os.chmod(folder, 0o777)
            self.user = ["runuser", "-u", "postgres", "--"]
        self.server([self.BIN + "/initdb", "-D", self.data, "-A", "trust", "-U", "sk42", "--no-sync"])
        options = f"-c listen_addresses='' -c unix_socket_directories={folder} -c fsync=off"
        self.server([self.BIN + "/pg_ctl", "-D", self.data, "-o", options, "-w", "-l",
                     os.path.join(folder, "server.log"), "start"])
        self.sql("CREATE EXTENSION postgis;")

    def server(self, command):
        subprocess.run(self.user + command, check=True, capture_output=True)

    def sql(self, text, csv_out=False):
        command = ["psql", "-h", self.folder, "-U", "sk42", "-d", "postgres", "-X", "-q",
                   "-v", "ON_ERROR_STOP=1"] + (["--csv"] if csv_out else [])
        return subprocess.run(command, input=text, check=True, capture_output=True,
                              text=True).stdout

    def stop(self):
        self.server([self.BIN + "/pg_ctl", "-D", self.data, "-m", "fast", "-w", "stop"])


def via_postgis(conversion, inputs, folder, names, database):
    if "postgis" not in conversion:
        return {}
    rows = "".join(f"{line},{x!r},{y!r}\n" for line, (x, y) in enumerate(inputs, 1))
    database.sql(f"DROP TABLE IF EXISTS points; CREATE TABLE points (line integer, "
                 f"{names[0]} double precision, {names[1]} double precision);\n"
                 f"COPY points FROM STDIN WITH (FORMAT csv);\n{rows}\\.\n")
    setup = "".join(value + "\n" for key, value in conversion.items()
                    if key.startswith("postgis row "))
    out = database.sql(setup + conversion["postgis"], csv_out=True)
    result = sorted(csv.DictReader(out.splitlines()), key=lambda row: int(row["line"]))
    return {"postgis": [(float(r["x"]), float(r["y"])) for r in result]}


def via_qgis(conversion, inputs, folder, names, runs_left):
    """The pipeline line as the coordinate operation of QGIS's Reproject layer, where the
    conversion names its systems for QGIS: EPSG codes, or a user's plane by its WKT2."""
    codes = re.search(r"\((EPSG:\d+) to (EPSG:\d+)\)", conversion["heading"])
    target = conversion["heading"].split(" ")[2].rstrip(",")
    wkt = conversion.get("wkt2 " + target)
    if not runs_left or not (codes or (wkt and target not in DATUM_BASES)):
        return {}
    runs_left.pop()
    layer = {"type": "FeatureCollection", "features": [
        {"type": "Feature", "properties": {"line": line},
         "geometry": {"type": "Point", "coordinates": [x, y]}}
        for line, (x, y) in enumerate(inputs, 1)]}
    if codes:
        layer["crs"] = {"type": "name", "properties": {"name": codes[1]}}
    source, output = os.path.join(folder, "qgis-in.geojson"), os.path.join(folder, "qgis-out.geojson")
    with open(source, "w") as file:
        json.dump(layer, file)
    # Debian's qgis_process wrapper hands it the window's --noversioncheck, which it refuses.
    program = "/usr/bin/qgis_process.bin" if os.path.exists("/usr/bin/qgis_process.bin") \
        else "qgis_process"
    subprocess.run([program, "run", "native:reprojectlayer", "--", f"INPUT={source}",
                    "TARGET_CRS=" + (codes[2] if codes else "WKT:" + wkt),
                    "OPERATION=" + conversion["pipeline"], f"OUTPUT={output}"],
                   check=True, capture_output=True, env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
    with open(output) as file:
        features = json.load(file)["features"]
    os.remove(output)
    features.sort(key=lambda feature: feature["properties"]["line"])
    return {"qgis": [tuple(f["geometry"]["coordinates"][:2]) for f in features]}


# A stranger's system files: one whose file name and name hold a quote and commands for
# each language the printed lines are in, with a sound projection, and one whose
# projection carries a command. Each command, run, would leave the file PWNED.
HOSTILE_NAME = ("x' $(touch PWNED) `id` \\' \"+str(__import__('os').system('touch PWNED'))"
                "+\" ');DROP TABLE points")
HOSTILE_FILE = "it's $(touch PWNED) \"q\".sys"
HOSTILE_FILES = {
    HOSTILE_FILE: "name: " + HOSTILE_NAME + "\nbase: gsk2011\nprojection: +proj=tmerc "
                  "+lat_0=0 +lon_0=38.48333333333 +k=1 +x_0=1250000 +y_0=-5412900.566\n",
    "note.sys": "name: Note\nbase: gsk2011\nprojection: +proj=tmerc +lon_0=38.48333333333 "
                "+x_0=1250000 +y_0=-5412900.566 +note=$(touch${IFS}PWNED) "
                "+title=\"+str(__import__(\"os\").system(\"touch${IFS}PWNED\"))+\" "
                "+sql=');DROP/**/TABLE/**/points;SELECT/**/('\n",
}


def run_printed(conversion, engines, folder, database):
    """Each printed line of a conversion in its own interpreter, on one point."""
    with open(os.path.join(folder, "points.csv"), "w") as file:
        file.write("line,lon,lat\n1,38.1,55.75\n")
    for index in (0, 1):
        with open(os.path.join(folder, f"points-{index}.csv"), "w") as file:
            file.write(f"line,lon,lat\n{index + 1},38.1,55.75\n")
    lines = []
    if "cct" in engines:
        lines.append(["bash", "-c", conversion["cct"]])
        assert json.loads(conversion["pdal"])["coord_op"] == conversion["pipeline"]
    if "ogr2ogr" in engines:
        lines.append(["bash", "-c", conversion["ogr2ogr"]])
    if "pyproj" in engines:
        lines.append([sys.executable, "-c", "import numpy; lon = numpy.array([38.1]); "
                      "lat = numpy.array([55.75])\n" + conversion["pyproj"]])
    if "dask" in engines:
        lines.append([sys.executable, "-c", conversion["dask"]])
    failed = []
    for command in lines:
        if os.path.exists(os.path.join(folder, "converted.csv")):
            os.remove(os.path.join(folder, "converted.csv"))
        done = subprocess.run(command, capture_output=True, text=True, cwd=folder,
                              input="38.1 55.75\n")
        if done.returncode:
            failed.append(f"{command[:2]}: {done.stderr}")
    assert not os.path.exists(os.path.join(folder, "PWNED")), f"{lines} ran a hidden command"
    assert not failed, failed
    if database and "postgis" in conversion:
        database.sql("DROP TABLE IF EXISTS points; CREATE TABLE points (line integer, "
                     "lon double precision, lat double precision);\n"
                     "INSERT INTO points VALUES (1, 38.1, 55.75);\n")
        rows = [value for key, value in conversion.items() if key.startswith("postgis row ")]
        out = database.sql("".join(row + "\n" for row in rows) + conversion["postgis"], csv_out=True)
        assert len(list(csv.DictReader(out.splitlines()))) == 1, out
        # The table is still there and the rows hold the name as it was written (WKT
        # doubles its quotation marks).
        assert database.sql("SELECT count(*) FROM points;", csv_out=True).split() == ["count", "1"]
        texts = database.sql("SELECT srtext FROM spatial_ref_sys WHERE auth_name = 'sk42batch';",
                             csv_out=True)
        assert any(HOSTILE_NAME.replace('"', '""') in row[0]
                   for row in csv.reader(texts.splitlines())), texts


def hostile(batch, engines, folder, database):
    here = os.path.join(folder, "hostile")
    os.mkdir(here)
    for name, text in HOSTILE_FILES.items():
        with open(os.path.join(here, name), "w") as file:
            file.write(text)
    marker = os.path.join(here, "PWNED")
    for name in HOSTILE_FILES:
        described = subprocess.run([batch, "--describe", "--from", "wgs84", "--to", "./" + name],
                                   capture_output=True, text=True, cwd=here)
        conversions = []
        for line in described.stdout.splitlines():
            if line.startswith("  "):
                key, value = line[2:].split(": ", 1)
                conversions[-1][key] = value
            elif not line.startswith("#"):
                conversions.append({})
        for conversion in conversions:
            run_printed(conversion, engines, here, database)
        assert not os.path.exists(marker), f"a line of {name} ran a hidden command"
        if name == "note.sys":
            assert described.returncode == 2 and "+note" in described.stderr, described.stderr
        else:
            assert described.returncode == 0 and conversions, described.stderr
    print(f"{'hostile files':14} nothing run")


def main():
    batch, engines = sys.argv[1], set(sys.argv[2:])
    with tempfile.TemporaryDirectory(prefix="sk42-engines-") as folder:
        database = PostGis(folder) if "postgis" in engines else None
        client = None
        if "dask" in engines:
            from dask.distributed import Client, LocalCluster
            cluster = LocalCluster(n_workers=2, threads_per_worker=1, processes=True,
                                   dashboard_address=None, host="127.0.0.1")
            client = Client(cluster)
        try:
            hostile(batch, engines, folder, database)
            for name, text in SYSTEM_FILES.items():
                with open(os.path.join(folder, name), "w") as file:
                    file.write(text)
            for options, kind, box in RUNS:
                options = [option.replace("@", folder + "/") for option in options]
                inputs, rows = points(batch, options, kind, box)
                # QGIS starts slowly: one conversion of each run.
                qgis_runs = ["run"] if "qgis" in engines else []
                names = ("easting", "northing") if kind == "plane" else ("lon", "lat")
                for conversion in describe(batch, options):
                    heading = conversion["heading"]
                    want = expected(rows, options, heading)
                    word = heading.split(" ")[2].rstrip(",")
                    plane = word.endswith(("gk", ".sys")) and word not in DATUM_BASES
                    results = {}
                    if "cct" in engines:
                        results.update(via_cct(conversion, inputs, folder, names))
                    if "ogr2ogr" in engines:
                        results.update(via_ogr2ogr(conversion, inputs, folder, names))
                    if "pyproj" in engines:
                        results.update(via_pyproj(conversion, inputs, folder, names))
                    if client:
                        results.update(via_dask(conversion, inputs, folder, names, client))
                    if database:
                        results.update(via_postgis(conversion, inputs, folder, names, database))
                    results.update(via_qgis(conversion, inputs, folder, names, qgis_runs))
                    for engine, got in results.items():
                        check(engine, heading, got, want, plane)
        finally:
            if client:
                client.close()
                cluster.close()
            if database:
                database.stop()


if __name__ == "__main__":
    main()
