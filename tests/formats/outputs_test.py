"""sk42batch's output files never lose data: a run never writes over one of its inputs (a
layer's whole file set included), a full disk or a failed move leaves the earlier files
whole, the output's ending names its format, a killed run's leftovers go with the next run
while a live run's stay, and every text enters each format in a form its readers open
(LibreOffice Calc, xmllint, python's json).

usage: outputs_test.py SK42BATCH CASE [RENAME_FAULTS_LIBRARY]
       (CASE: inputs fulldisk moves endings leftovers interrupt texts)
A case that needs a mount the system does not permit exits 77 (skipped) with the reason.
"""
import glob
import hashlib
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIPPED = 77


def run(command, **options):
    return subprocess.run(command, capture_output=True, **options)


def write_points(path, count, name="P"):
    with open(path, "w", encoding="utf-8") as out:
        out.write("name;lat;lon\n")
        for i in range(count):
            out.write(f"{name}{i};{55 + (i % 1000) * 0.001:.6f};{37 + (i // 1000) * 0.001:.6f}\n")


def digests(paths):
    """Each file's bytes, by name, to see that a refused run left them as they were."""
    return {path: hashlib.sha256(open(path, "rb").read()).hexdigest() for path in sorted(paths)}


def features(path):
    """What ogrinfo reads of every layer of a file or a folder of layers."""
    result = run(["ogrinfo", "-ro", "-al", "-q", path])
    return result.returncode, result.stdout.decode("utf-8", "replace")


def expect(condition, message):
    if not condition:
        sys.exit(message)


def inputs(batch, folder):
    """Outputs never replace an input: not its file, nor a member of its layer set."""
    source = os.path.join(folder, "points.csv")
    write_points(source, 3)
    base = ["--from", "wgs84", "--header", "--columns", "lat,lon", "--keep"]
    for fmt in ("shp", "tab"):
        target = os.path.join(folder, "survey." + fmt)
        expect(run([batch] + base + ["--format", fmt, "-o", target, source]).returncode == 0,
               f"{fmt}: the survey is not written")
        layer = os.path.join(folder, "survey_sk42." + fmt)
        members = glob.glob(os.path.join(folder, "survey*"))
        before = digests(members)
        # The run's SK-42 layer has the input's name; its WGS84 layer another member's stem.
        for arguments in (["--from", "sk42", "--format", fmt, "-o", target, layer],
                          ["--from", "sk42", "-o", target, layer]):
            result = run([batch] + arguments)
            expect(result.returncode == 2 and b"is input file " + layer.encode() in result.stderr,
                   f"{fmt} {arguments}: exit {result.returncode}, {result.stderr!r}")
            expect(digests(members) == before, f"{fmt}: the input's set changed")
        print(f"{fmt}: a run whose layers are its input's set is refused, the set untouched")
    # A file beside a CSV output that is a hard link of the input.
    os.link(source, os.path.join(folder, "out.csvt"))
    result = run([batch] + base + ["--sidecars", "-o", os.path.join(folder, "out.csv"), source])
    expect(result.returncode == 2 and b"out.csvt is input file" in result.stderr,
           f"sidecar: exit {result.returncode}, {result.stderr!r}")
    expect(open(source).read().startswith("name;lat;lon\nP0;"), "sidecar: the input changed")
    print("sidecars: one that is the input (a hard link) is refused")


def mounted_tmpfs(folder, size):
    """A small file system of its own for the case, or None where mounting is refused."""
    disk = os.path.join(folder, "disk")
    os.mkdir(disk)
    result = run(["mount", "-t", "tmpfs", "-o", f"size={size}", "tmpfs", disk])
    if result.returncode != 0:
        print(f"SKIP: cannot mount a tmpfs here: {result.stderr.decode().strip()}")
        return None
    return disk


def fulldisk(batch, folder):
    """On a full disk every format's run fails and the earlier file stays as it was."""
    disk = mounted_tmpfs(folder, "320k")
    if disk is None:
        sys.exit(SKIPPED)
    try:
        small, large = os.path.join(folder, "small.csv"), os.path.join(folder, "large.csv")
        write_points(small, 3)
        write_points(large, 20000, "Пункт ")
        base = ["--from", "wgs84", "--header", "--columns", "lat,lon", "--keep"]
        for fmt in ("csv", "gpx", "kml", "geojson", "xlsx", "ods", "gpkg", "shp", "tab", "mif"):
            target = os.path.join(disk, "out." + fmt)
            expect(run([batch] + base + ["--format", fmt, "-o", target, small]).returncode == 0,
                   f"{fmt}: the earlier file is not written")
            earlier = glob.glob(os.path.join(disk, "out*"))
            before, (_, read) = digests(earlier), features(target)
            result = run([batch] + base + ["--format", fmt, "-o", target, large])
            expect(result.returncode == 2 and b"cannot write" in result.stderr,
                   f"{fmt}: exit {result.returncode} on a full disk, {result.stderr!r}")
            expect(digests(glob.glob(os.path.join(disk, "out*"))) == before,
                   f"{fmt}: the earlier file changed")
            expect(features(target) == (0, read), f"{fmt}: the earlier file reads otherwise")
            left = [name for name in os.listdir(disk)
                    if name.startswith((".", "sk42batch-partial-"))]
            expect(not left, f"{fmt}: left behind {left}")
            for name in earlier:
                os.remove(name)
            print(f"{fmt}: a full disk fails the run ({result.stderr.decode().strip()})")
    finally:
        run(["umount", disk])


def moves(batch, folder, library):
    """A move that fails midway through a layer's file set leaves the earlier set whole."""
    source, more = os.path.join(folder, "three.csv"), os.path.join(folder, "five.csv")
    write_points(source, 3, "Old")
    write_points(more, 5, "New")
    base = ["--from", "wgs84", "--header", "--columns", "lat,lon", "--keep"]
    for fmt in ("shp", "tab"):
        target = os.path.join(folder, "survey." + fmt)
        expect(run([batch] + base + ["--format", fmt, "-o", target, source]).returncode == 0,
               f"{fmt}: the earlier set is not written")
        status, earlier = features(target)
        expect(status == 0 and earlier.count("OGRFeature") == 3, f"{fmt}: {earlier}")
        members = glob.glob(os.path.join(folder, "survey*"))
        before = digests(members)
        for failing in (2, 5):
            faulty = dict(os.environ, LD_PRELOAD=library, SK42_RENAME_FAULT=f"fail:{failing}")
            result = run([batch] + base + ["--format", fmt, "-o", target, more], env=faulty)
            expect(result.returncode == 2 and b"Input/output error" in result.stderr,
                   f"{fmt}: exit {result.returncode}, {result.stderr!r}")
            expect(digests(glob.glob(os.path.join(folder, "survey*"))) == before,
                   f"{fmt}: the earlier set changed when move {failing} failed")
            expect(features(target) == (0, earlier), f"{fmt}: the earlier set reads otherwise")
            expect(not glob.glob(os.path.join(folder, "sk42batch-partial-*")),
                   f"{fmt}: the run's folder is left behind")
        for name in glob.glob(os.path.join(folder, "survey*")):
            os.remove(name)
        print(f"{fmt}: a move failed midway leaves the earlier set whole")


def endings(batch, folder):
    """Without --format the ending names the format; a --format against it is refused."""
    source = os.path.join(folder, "points.csv")
    write_points(source, 3)
    base = [batch, "--from", "wgs84", "--header", "--columns", "lat,lon", "--keep", source]
    for fmt, driver in (("xlsx", "XLSX"), ("ods", "ODS"), ("gpkg", "GPKG"),
                        ("shp", "ESRI Shapefile"), ("tab", "MapInfo File"),
                        ("mif", "MapInfo File"), ("geojson", "GeoJSON"), ("kml", "LIBKML"),
                        ("gpx", "GPX")):
        # In any letter case; a layer set's files take GDAL's own (out.shp for out.SHP).
        target = os.path.join(folder, "out." + (fmt.upper() if fmt in ("xlsx", "gpkg") else fmt))
        result = run(base + ["-o", target])
        expect(result.returncode == 0, f"{fmt}: exit {result.returncode}, {result.stderr!r}")
        info = run(["ogrinfo", "-ro", "-so", target])
        expect(f"using driver `{driver}' successful".encode() in info.stdout,
               f"{fmt}: {driver} does not open it: {info.stdout!r} {info.stderr!r}")
        refused = run(base + ["--format", "csv", "-o", target])
        expect(refused.returncode == 2 and f"-o {target}, a {fmt} name".encode() in refused.stderr,
               f"{fmt}: --format csv is not refused: {refused.stderr!r}")
        print(f"{fmt}: -o {os.path.basename(target)} writes {driver}; --format csv is refused")
    for name in ("out.txt", "out"):
        result = run(base + ["-o", os.path.join(folder, name)])
        expect(result.returncode == 0 and
               open(os.path.join(folder, name)).read().startswith("line;name;"),
               f"{name}: not CSV text")
    result = run([batch, "--sheet-bounds", "N-37-1", "-o", os.path.join(folder, "b.xlsx")])
    expect(result.returncode == 2, f"--sheet-bounds into .xlsx: exit {result.returncode}")
    print("other endings stay CSV text; --sheet-bounds writes no CSV into a workbook's name")


def start_held(batch, folder, arguments):
    """A run that waits on a pipe that is its input, its output written aside meanwhile."""
    pipe = os.path.join(folder, "pipe-" + str(len(os.listdir(folder))))
    os.mkfifo(pipe)
    process = subprocess.Popen([batch] + arguments + [pipe], stderr=subprocess.PIPE)
    writer = open(pipe, "w")
    writer.write("55.75;37.62\n")
    writer.flush()
    return process, writer


def wait_for(pattern, besides=()):
    """The files that match pattern, once one that is not among besides is there."""
    for _ in range(200):
        found = set(glob.glob(pattern)) - set(besides)
        if found:
            return found
        time.sleep(0.05)
    sys.exit(f"nothing new matches {pattern}")


def leftovers(batch, folder):
    """A killed run's hidden file and folder go with the next run; a live run's stay."""
    source = os.path.join(folder, "points.txt")
    with open(source, "w") as out:
        out.write("55.75;37.62\n")
    for fmt, pattern in (("csv", ".out.csv.*"), ("gpkg", "sk42batch-partial-*")):
        target = os.path.join(folder, "out." + fmt)
        arguments = ["--from", "wgs84", "-o", target]
        killed, writer = start_held(batch, folder, arguments)
        stale = wait_for(os.path.join(folder, pattern))
        killed.send_signal(signal.SIGKILL)
        killed.wait()
        writer.close()
        live, writer = start_held(batch, folder, arguments)
        held = wait_for(os.path.join(folder, pattern), stale)
        expect(not stale & set(glob.glob(os.path.join(folder, pattern))),
               f"{fmt}: the killed run's {stale} is still there")
        result = run([batch] + arguments + [source])
        expect(result.returncode == 0, f"{fmt}: exit {result.returncode}, {result.stderr!r}")
        expect(held <= set(glob.glob(os.path.join(folder, pattern))),
               f"{fmt}: the live run's {held} was removed")
        writer.close()
        expect(live.wait() == 0, f"{fmt}: the live run failed: {live.stderr.read()!r}")
        expect(not glob.glob(os.path.join(folder, pattern)), f"{fmt}: leftovers stay")
        print(f"{fmt}: the killed run's {os.path.basename(stale.pop())} removed, the live one's kept")


def interrupt(batch, folder, library):
    """An interrupt once the output is put in place ends nothing: the exit says 'written'."""
    source = os.path.join(folder, "points.txt")
    with open(source, "w") as out:
        out.write("55.75;37.62\n")
    environment = dict(os.environ, LD_PRELOAD=library, SK42_RENAME_FAULT="interrupt")
    for fmt in ("csv", "shp"):
        target = os.path.join(folder, "out." + fmt)
        result = run([batch, "--from", "wgs84", "-o", target, source], env=environment)
        expect(result.returncode == 0, f"{fmt}: exit {result.returncode} with the file written")
        status, read = features(target)
        expect(status == 0 and read.count("OGRFeature") == 1, f"{fmt}: {read}")
        print(f"{fmt}: SIGINT after the move: exit 0, the file whole")


def texts(batch, folder):
    """Every text enters each format in the form its readers open."""
    source = os.path.join(folder, "kept.csv")
    with open(source, "wb") as out:
        out.write("name;note;lat;lon\n".encode())
        out.write("A\uFFFEB;x\x01y;55.75;37.62\n".encode())
        # Not UTF-8: read as code page 1251, as the window reads such a line.
        out.write(b"C\xff\xfeD;\xc3(;55.76;37.63\n")
    # A file name as bytes: "МСК" in code page 1251 (a control character in a system
    # file's name is refused where the file is read).
    system = os.path.join(folder.encode(), b"msk\xcc\xd1\xca.sys")
    with open(system, "w") as out:
        out.write("name: Test key\nbase: sk42\nzone: 7\nkey: similarity\n"
                  "origin: 7400000 6170000\nlocal-origin: 10000 20000\nscale: 1.0000123\n"
                  "rotation: 0.7\n")
    base = [batch, "--from", "wgs84", "--header", "--columns", "lat,lon", "--keep", source]
    profile = "file://" + os.path.join(folder, "profile")
    for fmt in ("xlsx", "ods"):
        target = os.path.join(folder, "kept." + fmt)
        expect(run(base + ["-o", target]).returncode == 0, f"{fmt}: not written")
        calc = os.path.join(folder, "calc")
        run(["soffice", "-env:UserInstallation=" + profile, "--headless", "--convert-to",
             "csv:Text - txt - csv (StarCalc):59,34,76,1", "--outdir", calc, target], timeout=300)
        rows = open(os.path.join(calc, "kept.csv"), encoding="utf-8").read().splitlines()
        expect(len(rows) == 3 and "A\uFFFDB" in rows[1] and "x\uFFFDy" in rows[1] and
               "CяюD" in rows[2], f"{fmt}: Calc reads {rows}")
        os.remove(os.path.join(calc, "kept.csv"))
        print(f"{fmt}: Calc opens it, U+FFFD where the text had what XML cannot carry")
    named = os.path.join(folder.encode(), b"out\x02\xf2\xee\xf7\xea\xe8")
    for fmt in ("gpx", "kml"):
        target = named + b"." + fmt.encode()
        result = run(base + ["--to", system + b",sk42", "--zone", "7", "-o", target])
        expect(result.returncode == 0, f"{fmt}: exit {result.returncode}, {result.stderr!r}")
        lint = run(["xmllint", "--noout", target])
        expect(lint.returncode == 0, f"{fmt}: xmllint: {lint.stderr!r}")
        text = open(target, encoding="utf-8").read()
        expect("mskМСК.sys" in text, f"{fmt}: the system file's name is not read")
        if fmt == "kml":
            expect("<name>out\uFFFDточки</name>" in text, f"kml: the document's name")
        print(f"{fmt}: xmllint reads it; names read as code page 1251, controls replaced")
    target = os.path.join(folder, "kept.geojson")
    result = run(base + ["--to", system + b",sk42", "--zone", "7", "-o", target])
    expect(result.returncode == 0, f"geojson: exit {result.returncode}, {result.stderr!r}")
    with open(target, encoding="utf-8", errors="strict") as file:
        document = json.load(file)
    names = [feature["properties"]["name"] for feature in document["features"]]
    expect(names == ["A\uFFFEB", "CяюD"], f"geojson: names {names}")
    expect(any(key.startswith("mskМСК") for key in document["sk42batch"]["systems"]),
           f"geojson: systems {document['sk42batch']['systems']}")
    print("geojson: python's json reads it, valid UTF-8 throughout")


def main():
    batch, case = sys.argv[1], sys.argv[2]
    folder = tempfile.mkdtemp()
    try:
        if case in ("interrupt", "moves"):
            {"interrupt": interrupt, "moves": moves}[case](batch, folder, sys.argv[3])
            return
        {"inputs": inputs, "fulldisk": fulldisk, "endings": endings,
         "leftovers": leftovers, "texts": texts}[case](batch, folder)
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
