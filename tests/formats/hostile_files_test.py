"""sk42batch on files made to make it do more than read points: each is refused with its
reason and gives nothing but that. A file opens only as the format its ending says, never
reaches a database, the network or another file, and is read to its end or not at all.

usage: hostile_files_test.py SK42BATCH CASE
       (CASE: database files network geopackage drawings damaged folders systems)
"""
import http.server
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "engines"))
from engines_test import PostGis  # noqa: E402

# Moscow, as latitude and longitude and as SK-42's 6-degree zone 7 plane.
MOSCOW = (55.75, 37.62)
MOSCOW_GK7 = (7413462.158, 6181692.689)


def batch(sk42batch, arguments, **options):
    result = subprocess.run([sk42batch] + arguments, capture_output=True, text=True,
                            timeout=120, **options)
    return result.returncode, result.stdout, result.stderr


def refusal_fault(sk42batch, arguments, reason, **options):
    """What is wrong with a run that should stop with exit 2, its standard error naming the
    reason, and no row; empty when nothing is."""
    status, out, err = batch(sk42batch, arguments, **options)
    rows = out.splitlines()[1:]
    if status != 2 or reason not in err or rows:
        return f"{arguments}: exit {status}, {err!r}, rows {rows}, not refused for {reason!r}"
    return ""


def refused(sk42batch, arguments, reason, **options):
    fault = refusal_fault(sk42batch, arguments, reason, **options)
    if fault:
        sys.exit(fault)


def vrt(source, layer=None, sql=None):
    """A GDAL VRT of one layer of points from lat and lon columns."""
    inner = f"<SrcDataSource>{source}</SrcDataSource>"
    inner += f"<SrcLayer>{layer}</SrcLayer>" if layer else ""
    inner += f"<SrcSQL>{sql}</SrcSQL>" if sql else ""
    return ("<OGRVRTDataSource><OGRVRTLayer name=\"points\">" + inner +
            "<GeometryType>wkbPoint</GeometryType>"
            "<GeometryField encoding=\"PointFromColumns\" x=\"lon\" y=\"lat\"/>"
            "</OGRVRTLayer></OGRVRTDataSource>\n")


def write(path, text):
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)
    return path


def database(sk42batch, folder):
    server = PostGis(folder)
    try:
        server.sql("CREATE TABLE parcels (id integer); INSERT INTO parcels VALUES (1), (2);")
        source = f"PG:host={folder} user=sk42 dbname=postgres"
        kml = write(os.path.join(folder, "parcels.kml"),
                    vrt(source, sql="DELETE FROM parcels RETURNING 55.75 AS lat, 37.62 AS lon"))
        refused(sk42batch, ["--from", "wgs84", kml], "not a KML file")
        # A file whose name GDAL would take for a connection, the server found through
        # the environment as libpq finds it.
        name = "PG:dbname=postgres user=sk42 tables=parcels.kml"
        write(os.path.join(folder, name), "")
        refused(sk42batch, ["--from", "wgs84", name], "not a file name GDAL may open",
                cwd=folder, env=dict(os.environ, PGHOST=folder))
        left = server.sql("SELECT count(*) FROM parcels;", csv_out=True).split()[-1]
        if left != "2":
            sys.exit(f"the parcels table has {left} rows, not 2")
    finally:
        server.stop()
    print("database: a KML file that is a VRT of a PostgreSQL query is refused, no row deleted")


def files(sk42batch, folder):
    secret = write(os.path.join(folder, "secret.csv"), "lat,lon,secret\n55.75,37.62,password\n")
    kml = write(os.path.join(folder, "points.kml"), vrt(secret, layer="secret"))
    geojson = write(os.path.join(folder, "points.geojson"), vrt(secret, layer="secret"))
    for path, reason in ((kml, "not a KML file"), (geojson, "not a GeoJSON file")):
        refused(sk42batch, ["--from", "wgs84", "--keep", path], reason)
    # A plain file of another format under the ending is no more its ending's format.
    shutil.copy(secret, os.path.join(folder, "secret.xlsx"))
    refused(sk42batch, ["--from", "wgs84", os.path.join(folder, "secret.xlsx")], "not an XLSX workbook")
    print("files: VRTs of another file, and a file of another format, are refused")


class Recorder(http.server.BaseHTTPRequestHandler):
    requests = []

    def do_GET(self):
        Recorder.requests.append(self.path)
        body = b"lat,lon\n55.75,37.62\n"
        self.send_response(200)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    do_HEAD = do_GET

    def log_message(self, *arguments):
        pass


def network(sk42batch, folder):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Recorder)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = f"http://127.0.0.1:{server.server_address[1]}"
    try:
        cases = [
            (write(os.path.join(folder, "curl.kml"), vrt(f"/vsicurl/{url}/points.csv",
                                                         layer="points")), "not a KML file"),
            (write(os.path.join(folder, "http.kml"), vrt(f"{url}/points.csv")), "not a KML file"),
            (f"/vsicurl/{url}/points.geojson", "cannot read"),
            (f"{url}/points.geojson", "cannot read"),
        ]
        # GDAL's own settings from the environment open no way out either.
        environment = dict(os.environ, GDAL_HTTP_PROXY="", CPL_VSIL_CURL_ALLOWED_EXTENSIONS="")
        faults = [refusal_fault(sk42batch, ["--from", "wgs84", path], reason, env=environment)
                  for path, reason in cases]
    finally:
        server.shutdown()
    if Recorder.requests:
        faults.append(f"the server was asked for {Recorder.requests}")
    if any(faults):
        sys.exit("\n".join(fault for fault in faults if fault))
    print("network: no request reaches a server on this machine")


def geopackage(sk42batch, folder):
    source = write(os.path.join(folder, "points.csv"), "lat,lon\n55.75,37.62\n")
    write(os.path.join(folder, "secret.csv"), "lat,lon,secret\n55.75,37.62,password\n")
    path = os.path.join(folder, "points.gpkg")
    subprocess.run(["ogr2ogr", "-f", "GPKG", path, source, "-oo", "X_POSSIBLE_NAMES=lon",
                    "-oo", "Y_POSSIBLE_NAMES=lat", "-a_srs", "EPSG:4326", "-nln", "points"],
                   check=True)
    status, out, err = batch(sk42batch, ["--from", "wgs84", path])
    if status != 0 or ";ok" not in out:
        sys.exit(f"the plain GeoPackage: exit {status} {err}")
    import sqlite3
    with sqlite3.connect(path) as database:
        # A table of another data source's reader: written into the schema directly, as
        # SQLite itself would refuse to create it without the module.
        database.execute("PRAGMA writable_schema = ON")
        database.execute("INSERT INTO sqlite_master VALUES ('table', 'secret', 'secret', 0, "
                         "'CREATE VIRTUAL TABLE secret USING VirtualOGR(''secret.csv'')')")
    with sqlite3.connect(path) as database:
        database.execute("INSERT INTO gpkg_contents (table_name, data_type, identifier) "
                         "VALUES ('secret', 'attributes', 'secret')")
    refused(sk42batch, ["--from", "wgs84", "--layer", "points", path],
            "it has the virtual table secret")
    print("geopackage: its tables are read; a virtual table of another reader is refused")


def dxf(entities, blocks=()):
    """A drawing of the group codes and values given, one pair a line."""
    lines = ["0", "SECTION", "2", "HEADER", "0", "ENDSEC", "0", "SECTION", "2", "BLOCKS"]
    for block in blocks:
        lines += block
    lines += ["0", "ENDSEC", "0", "SECTION", "2", "ENTITIES"] + entities
    return "\n".join(lines + ["0", "ENDSEC", "0", "EOF"]) + "\n"


def nested_blocks(levels, fan):
    """Blocks of fan references to the block below: fan ** levels points from one."""
    blocks = [["0", "BLOCK", "2", "B0", "70", "0", "10", "0", "20", "0",
               "0", "POINT", "8", "0", "10", "1", "20", "1", "0", "ENDBLK"]]
    for level in range(1, levels + 1):
        block = ["0", "BLOCK", "2", f"B{level}", "70", "0", "10", "0", "20", "0"]
        for i in range(fan):
            block += ["0", "INSERT", "8", "0", "2", f"B{level - 1}", "10", str(i), "20", "0"]
        blocks.append(block + ["0", "ENDBLK"])
    return blocks


def insert(name, x, y, columns=1, rows=1):
    return ["0", "INSERT", "8", "0", "2", name, "10", repr(x), "20", repr(y),
            "70", str(columns), "71", str(rows), "44", "1", "45", "1"]


def drawings(sk42batch, folder):
    x, y = MOSCOW_GK7
    gk7 = ["--from", "gk", "--zone", "7"]
    # Ten levels of ten: 10^10 points inlined. A block reference is the point where it is
    # inserted, as a surveyor's point symbol is.
    nested = write(os.path.join(folder, "nested.dxf"),
                   dxf(insert("B10", x, y), nested_blocks(10, 10)))
    if os.path.getsize(nested) > 8000:
        sys.exit("the nested drawing is no small file")
    status, out, err = batch(sk42batch, gk7 + [nested])
    rows = out.splitlines()[1:]
    if status != 0 or len(rows) != 1 or ";55.75000" not in rows[0]:
        sys.exit(f"nested blocks: exit {status}, {err!r}, {rows}")
    # Each polyline's bulges are arcs of GDAL's points (45 to a half circle): 250 of them
    # give 11 million points from 4 MB, refused as they pass 10 million, before the end.
    polyline = "0\nLWPOLYLINE\n8\n0\n90\n1000\n70\n0\n" + "".join(
        f"10\n{i % 2}\n20\n0\n42\n1\n" for i in range(1000))
    many = write(os.path.join(folder, "many.dxf"),
                 dxf(["0", "POINT", "8", "0", "10", repr(x), "20", repr(y)]).replace(
                     "0\nENDSEC\n0\nEOF\n", polyline * 250 + "0\nENDSEC\n0\nEOF\n"))
    # Under a sanitizer, whose allocator takes every one of GDAL's allocations, the
    # eleven million points take minutes: the bound is held by the plain build's run.
    if not os.environ.get("SK42_SANITIZED"):
        status, out, err = batch(sk42batch, gk7 + [many])
        rows = len(out.splitlines()) - 1
        if status != 2 or "the drawing gives more than 10000000 points" not in err or rows >= 251:
            sys.exit(f"eleven million points: exit {status}, {rows} rows, {err[-300:]!r}")
    # A NUL byte within a line, which GDAL's reader would read again for ever.
    nul = write(os.path.join(folder, "nul-byte.dxf"),
                dxf(["0", "POINT", "8", "0", "10", repr(x), "20", repr(y),
                     "0", "INSERT", "8", "0", "2", "MARK\r\0", "10", repr(x), "20", repr(y)]))
    refused(sk42batch, gk7 + [nul], "a NUL byte in the drawing's text")
    print("drawings: block references are their points; past ten million points and a NUL "
          "byte refused")


def xlsx(path, rows):
    """A workbook of inline text cells, each row at the number given."""
    sheet = ['<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'
             "<sheetData>"]
    for number, cells in rows:
        sheet.append(f'<row r="{number}">' + "".join(
            f'<c r="{chr(65 + i)}{number}" t="inlineStr"><is><t>{text}</t></is></c>'
            for i, text in enumerate(cells)) + "</row>")
    sheet.append("</sheetData></worksheet>")
    main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
    relations = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as book:
        book.writestr("[Content_Types].xml",
                      '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
                      '<Default Extension="rels" ContentType="application/vnd.openxmlformats-'
                      'package.relationships+xml"/><Default Extension="xml" ContentType="'
                      'application/xml"/><Override PartName="/xl/workbook.xml" ContentType="'
                      'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>'
                      '<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/'
                      'vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/></Types>')
        book.writestr("_rels/.rels",
                      '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/'
                      'relationships"><Relationship Id="rId1" Type="' + relations +
                      '/officeDocument" Target="xl/workbook.xml"/></Relationships>')
        book.writestr("xl/workbook.xml",
                      f'<workbook xmlns="{main}" xmlns:r="{relations}"><sheets>'
                      '<sheet name="points" sheetId="1" r:id="rId1"/></sheets></workbook>')
        book.writestr("xl/_rels/workbook.xml.rels",
                      '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/'
                      'relationships"><Relationship Id="rId1" Type="' + relations +
                      '/worksheet" Target="worksheets/sheet1.xml"/></Relationships>')
        book.writestr("xl/worksheets/sheet1.xml", "".join(sheet))
    return path


def shapefile(folder, name, points):
    """A Shapefile of named points in WGS84, written by ogr2ogr from a CSV file."""
    source = write(os.path.join(folder, name + ".csv"),
                   "name,lat,lon\n" + "".join(f"{n},{lat},{lon}\n" for n, lat, lon in points))
    path = os.path.join(folder, name + ".shp")
    subprocess.run(["ogr2ogr", path, source, "-oo", "X_POSSIBLE_NAMES=lon", "-oo",
                    "Y_POSSIBLE_NAMES=lat", "-a_srs", "EPSG:4326"], check=True)
    return path


def damaged(sk42batch, folder):
    points = [(f"P{i}", 55 + i / 1000, 37 + i / 1000) for i in range(1000)]
    truncated = shapefile(folder, "truncated", points)
    dbf = truncated[:-4] + ".dbf"
    with open(dbf, "r+b") as table:
        table.truncate(os.path.getsize(dbf) * 2 // 5)
    status, out, err = batch(sk42batch, ["--from", "wgs84", truncated])
    if status != 2 or "truncated.shp" not in err:
        sys.exit(f"a truncated .dbf: exit {status}, {len(out.splitlines()) - 1} rows, {err!r}")
    # Two records' places swapped in the index: each point would take the other's name.
    swapped = shapefile(folder, "swapped", points[:2])
    with open(swapped[:-4] + ".shx", "r+b") as index:
        index.seek(100)
        first, second = index.read(8), index.read(8)
        index.seek(100)
        index.write(second + first)
    refused(sk42batch, ["--from", "wgs84", "--keep", swapped],
            "its index (.shx) does not give record 1 in its place")
    # A row after more than GDAL's 10,000 empty rows.
    gap = xlsx(os.path.join(folder, "gap.xlsx"), [(1, ["55.75", "37.62"]), (20003, ["56", "38"])])
    refused(sk42batch, ["--from", "wgs84", gap], "gap")
    # A 100 MB cell in a small workbook: the row is refused as a text line that long is.
    big = xlsx(os.path.join(folder, "big.xlsx"), [(1, ["55.75", "37.62", "x" * 100_000_000]),
                                                  (2, ["55.75", "37.62"])])
    if os.path.getsize(big) > 200_000:
        sys.exit("the workbook of a big cell is no small file")
    status, out, err = batch(sk42batch, ["--from", "wgs84", big])
    rows = out.splitlines()[1:]
    if status != 1 or len(rows) != 2 or not rows[0].endswith("line too long") or ";ok" not in rows[1]:
        sys.exit(f"a 100 MB cell: exit {status}, {err!r}, {[row[:80] for row in rows]}")
    print("damaged: a truncated table, a lying index and a gap stop the run; a big cell its row")


def kml_folders(path, folders):
    """A KML document of folders (nested where a folder's list holds a list), each of
    named placemarks."""
    def body(items):
        text = ""
        for item in items:
            if isinstance(item, list):
                text += "<Folder><name>inner</name>" + body(item) + "</Folder>"
            else:
                name, lat, lon = item
                text += (f"<Placemark><name>{name}</name><Point><coordinates>{lon},{lat}"
                         "</coordinates></Point></Placemark>")
        return text
    text = ('<?xml version="1.0" encoding="UTF-8"?>\n<kml xmlns="http://www.opengis.net/kml/2.2">'
            "<Document>" + "".join(f"<Folder><name>{name}</name>{body(items)}</Folder>"
                                   for name, items in folders) + "</Document></kml>\n")
    return write(path, text)


def folders(sk42batch, folder):
    cases = [
        ("two folders", [("north", [("A", 60, 30)]), ("south", [("B", 45, 40)])], {"A", "B"}),
        ("Google Earth's nested folders",
         [("survey", [[("C", 55.75, 37.62), [("D", 56, 38)]]])], {"C", "D"}),
    ]
    for what, content, names in cases:
        path = kml_folders(os.path.join(folder, "folders.kml"), content)
        status, out, err = batch(sk42batch, ["--from", "wgs84", "--keep", path])
        header, *rows = out.splitlines()
        column = header.split(";").index("Name")
        got = {row.split(";")[column] for row in rows if row.endswith(";ok")}
        if status != 0 or got != names:
            sys.exit(f"{what}: exit {status}, {err!r}, points {got}, not {names}")
    # Layers of other fields or systems are not run together: the reader names them.
    layers = os.path.join(folder, "layers.gpkg")
    for name, srs in (("wgs", "EPSG:4326"), ("gk", "EPSG:28407")):
        source = write(os.path.join(folder, name + ".csv"), "lat,lon\n55.75,37.62\n")
        subprocess.run(["ogr2ogr", "-append", layers, source, "-oo", "X_POSSIBLE_NAMES=lon",
                        "-oo", "Y_POSSIBLE_NAMES=lat", "-a_srs", srs, "-nln", name], check=True)
    refused(sk42batch, ["--from", "wgs84", layers], "its layers wgs, gk have different fields or systems")
    print("folders: every point of every folder; layers that differ refused by name")


def prj_shapefile(folder, name, epsg, x, y):
    source = write(os.path.join(folder, name + ".csv"), f"x,y\n{x},{y}\n")
    path = os.path.join(folder, name + ".shp")
    subprocess.run(["ogr2ogr", path, source, "-oo", "X_POSSIBLE_NAMES=x", "-oo",
                    "Y_POSSIBLE_NAMES=y", "-a_srs", f"EPSG:{epsg}"], check=True)
    return path


def systems(sk42batch, folder):
    x, y = MOSCOW_GK7
    # Moscow in 3-degree zone 13 of SK-42 (EPSG:2541, central meridian 39) has the same
    # plane as 6-degree zone 7 but another false easting; zone 7 of 3 degrees (EPSG:2529)
    # is another central meridian (21).
    three = prj_shapefile(folder, "three", 2529, x, y)
    six = prj_shapefile(folder, "six", 28407, x, y)
    sk42_58 = prj_shapefile(folder, "pulkovo58", 4179, MOSCOW[1], MOSCOW[0])
    sk42_83 = prj_shapefile(folder, "pulkovo83", 4178, MOSCOW[1], MOSCOW[0])
    cases = [
        (["--from", "gk", three], "not SK-42 Gauss-Kruger"),
        (["--from", "gk", "--zone-width", "3", six], "3-degree"),
        (["--from", "gk", "--zone-width", "3", "--zone", "13", six], "3-degree zone 13"),
        (["--from", "sk42", sk42_58], "Pulkovo 1942(58)"),
        (["--from", "sk42", sk42_83], "Pulkovo 1942(83)"),
    ]
    for arguments, reason in cases:
        refused(sk42batch, arguments, reason)
    status, out, err = batch(sk42batch, ["--from", "gk", six])
    if status != 0 or ";55.75000000;37.62000000;" not in out:
        sys.exit(f"the 6-degree layer as 6-degree zones: exit {status}, {err!r}, {out}")
    print("systems: a layer's zone width, central meridian and Pulkovo datum checked")


def main():
    sk42batch, case = os.path.abspath(sys.argv[1]), sys.argv[2]
    folder = tempfile.mkdtemp()
    try:
        {"database": database, "files": files, "network": network, "geopackage": geopackage,
         "drawings": drawings, "damaged": damaged, "folders": folders,
         "systems": systems}[case](sk42batch, folder)
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
