#!/usr/bin/env python3
"""Fails when a file includes another library's private header, when a library's public header
includes one of its own private headers, when a file includes a header of a higher folder of its
library, when an element folder of ZTChart includes the whole chart instead of what its elements
ask of it (IElementChart.h), or when a library or fuzz target includes a test stand-in. A
library's private headers are those outside its include/. The project snapshot in
testsupport/snapshot/ is no stand-in: it is a checking tool that reads a project through its
interfaces, and fuzz targets compare projects with it.

It fails, too, for a public header that no file outside its library reaches (a library's test
modules, which stand for plug-ins, count as outside), directly or through the library's other
public headers, and it reports the public headers that outside files reach
only through other public headers (listed one by one with --unused)."""
import re
import subprocess
import sys
from pathlib import Path


class FolderOrder:
    """The folders of a library, bottom to top: a file may include the headers of its own folder or
    of a lower one, never of a higher one; its tests and test modules may include any of them.
    A file in a folder the order does not name fails. Files at the top of the library
    stand below every folder. Where the public headers mirror the folders, a public header in
    include/<Library>/<folder>/ belongs to <folder>, with the code it declares, and one at the top of
    include/<Library>/ to the top. Where they do not, a public header belongs to the folder of the
    library's source file of its name (CPropCopier.h to the folder of CPropCopier.cpp); one without
    such a file (an interface, a template, constants) is its own code and stands as high as the
    highest of the library's headers it includes, at the top when it includes none."""

    def __init__(self, ordered, public_headers_mirror_folders=False):
        self.mirrored = public_headers_mirror_folders
        self.rank = {folder: place for place, folder in enumerate([""] + ordered)}

    def folder_of(self, lib, path):
        """The folder of a file of lib: "" at the top."""
        inside = path[len(lib) + 1:]
        if inside.startswith("include/"):
            if not self.mirrored:
                return self.folder_of_code(lib, path)
            inside = inside[len("include/"):].split("/", 1)[1]
        return inside.split("/", 1)[0] if "/" in inside else ""

    def folder_of_code(self, lib, path, seen=()):
        """The folder of the code of lib's public header path."""
        found = code_files.get((lib, Path(path).stem))
        if found:
            return self.folder_of(lib, found[0])
        included = [self.folder_of_code(lib, target, seen + (path,)) for target in headers_included(lib, path)
                    if target not in seen and target.startswith(lib + "/include/")]
        return max(included, key=lambda folder: self.rank.get(folder, 0), default="")

    def failure(self, f, lib, name, target):
        """The failure when f, a file of lib, includes the file target of lib by name."""
        own, theirs = self.folder_of(lib, f), self.folder_of(lib, target)
        if own not in self.rank:
            return f"{f} lies in {lib}/{own}, which the folder order of {lib} does not name"
        if theirs in self.rank and self.rank[theirs] > self.rank[own]:
            return f"{f} includes {name}, from {lib}/{theirs} above {lib}/{own or 'its top'}"
        return None


FOLDER_ORDERS = {
    "VLZtxx": FolderOrder(["objects", "orgdata", "charts", "project", "copy", "files"]),
    "VLZtml": FolderOrder(["values", "document", "styles", "sections", "drivers", "module"]),
    "ZT5Wizard": FolderOrder(["import", "publish", "sheets", "wizard"]),
    "ZTChart": FolderOrder(["richtext", "text", "layout", "boxlayout", "elements", "editors", "view", "host"],
                           public_headers_mirror_folders=True),
}

# The elements outside elements/chart reach their chart through IElementChart.h, so that the chart
# and the element folders it includes do not include each other. What stays is the chart's own
# code in those folders, and the titles, whose sizing widens the chart.
WHOLE_CHART = "ZTChart/elements/chart/CZTChart.h"
WHOLE_CHART_USERS = {
    "ZTChart/elements/page/ChartCoordinates.cpp",
    "ZTChart/elements/page/ChartMasterPage.cpp",
    "ZTChart/elements/page/ChartTitles.cpp",
    "ZTChart/elements/page/PrintPageTransform.cpp",
    "ZTChart/elements/page/CZTTitle.cpp",
}


def whole_chart_failure(f, name):
    """The failure when f, a file of an element folder other than elements/chart, includes the whole chart."""
    inside = f.removeprefix("ZTChart/include/")
    if name != WHOLE_CHART or f in WHOLE_CHART_USERS or not inside.startswith("ZTChart/elements/"):
        return None
    if inside.startswith("ZTChart/elements/chart/"):
        return None
    return f"{f} includes {name}; an element reaches its chart through IElementChart.h"


arguments = [a for a in sys.argv[1:] if not a.startswith("--")]
top = Path(arguments[0] if arguments else Path(__file__).resolve().parent.parent)
files = subprocess.run(["git", "-C", str(top), "ls-files", "*.h", "*.hpp", "*.cpp", "*.cc", "*CMakeLists.txt"],
                       capture_output=True, text=True, check=True).stdout.split()
sources = [f for f in files if not f.endswith("CMakeLists.txt")]
shared = {"include", "testsupport", "fuzz", "bench", "examples"}
libraries = sorted({str(Path(f).parent) for f in files if f.endswith("CMakeLists.txt")
                    and "add_library(" in (top / f).read_text() and str(Path(f).parent) not in shared})
private = {}  # include text -> library whose private header it names
for lib in libraries:
    for f in sources:
        if f.startswith(lib + "/") and not f.startswith(lib + "/include/") and "/tests/" not in f:
            private.setdefault(f[len(lib) + 1:], lib)
public_files = {f.split("/include/", 1)[1]: f for f in sources if "/include/" in f}
public = set(public_files)
source_set = set(sources)
stand_ins = {f[len("testsupport/"):] for f in sources
             if f.startswith("testsupport/") and not f.startswith("testsupport/snapshot/")}
code_files = {}  # (library, name without extension) -> the library's source files of that name
for lib in libraries:
    for f in sources:
        if f.startswith(lib + "/") and f.endswith((".cpp", ".cc")) and "/include/" not in f and "/tests/" not in f:
            code_files.setdefault((lib, Path(f).stem), []).append(f)


def headers_included(lib, f):
    """The files of lib that its file f includes."""
    names = include.findall((top / f).read_text(errors="replace"))
    return [public_files.get(name) or f"{lib}/{name}" for name in names
            if public_files.get(name) or f"{lib}/{name}" in source_set]


include = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def library_of(path):
    return next((lib for lib in libraries if path.startswith(lib + "/")), None)


def folder_failure(f, lib, name):
    """The failure when f, a file of lib outside its tests, test modules and benchmarks, includes a
    header of lib from above."""
    order = FOLDER_ORDERS.get(lib)
    if not order or "/tests/" in f or "/testmodules/" in f or "/bench/" in f:
        return None
    target = public_files.get(name) or (f"{lib}/{name}" if f"{lib}/{name}" in source_set else None)
    if not target or library_of(target) != lib:
        return None
    return order.failure(f, lib, name, target)


failures = []
for f in sources:
    text = (top / f).read_text(errors="replace")
    home = library_of(f)
    in_public = home is not None and f.startswith(home + "/include/")
    for name in include.findall(text):
        lib = private.get(name)
        if lib and name not in public and not f.startswith(lib + "/"):
            failures.append(f"{f} includes {name}, private to {lib}")
        elif lib and name not in public and in_public:
            failures.append(f"the public header {f} includes {name}, private to {lib}")
        else:
            failures.append(folder_failure(f, home, name))
        failures.append(whole_chart_failure(f, name))
        # A benchmark inside a library (one that measures its private code) may use stand-ins too.
        if name in stand_ins and "/tests/" not in f and "/bench/" not in f and not f.startswith(("testsupport/", "bench/")):
            failures.append(f"{f} includes the test stand-in {name}")
failures = list(dict.fromkeys(failure for failure in failures if failure))


public_of = {lib: [f for f in sources if f.startswith(lib + "/include/")] for lib in libraries}


def public_header_use():
    """Per library, its public headers (as included) that outside files reach only through the
    library's other public headers, and those that they do not reach at all: no caller needs them."""
    includers = {}  # include text -> the libraries (None: no library) of the files that include it
    for f in sources:
        # A test module stands for a plug-in of its own: it reaches the library from outside.
        home = None if "/testmodules/" in f else library_of(f)
        for name in include.findall((top / f).read_text(errors="replace")):
            includers.setdefault(name, set()).add(home)
    indirect, unreached = {}, {}
    for lib in libraries:
        names = [f.split("/include/", 1)[1] for f in public_of[lib]]
        used = {name for name in names if includers.get(name, set()) - {lib}}
        reached, todo = set(used), list(used)
        while todo:
            for target in headers_included(lib, public_files[todo.pop()]):
                name = target.split("/include/", 1)[-1]
                if target.startswith(lib + "/include/") and name not in reached:
                    reached.add(name)
                    todo.append(name)
        indirect[lib] = sorted(reached - used)
        unreached[lib] = sorted(set(names) - reached)
    return indirect, unreached


indirect, unreached = public_header_use()
for lib in libraries:
    if indirect[lib]:
        print(f"{lib}: {len(indirect[lib])} of {len(public_of[lib])} public headers are reached from outside it "
              "only through its other public headers")
        if "--unused" in sys.argv:
            print("".join(f"  {name}\n" for name in indirect[lib]), end="")
    failures += [f"{lib}/include/{name} is a public header that nothing outside {lib} reaches; move it beside its code"
                 for name in unreached[lib]]
print("\n".join(failures) or f"{len(sources)} files include only what they may")
sys.exit(1 if failures else 0)
