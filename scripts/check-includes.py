#!/usr/bin/env python3
"""Fails when a file includes another library's private header, when a library's public header
includes one of its own private headers, when a file includes a private header of a higher folder
of its library, or when a library or fuzz target includes a test stand-in. A library's private
headers are those outside its include/. The project snapshot in testsupport/snapshot/ is no
stand-in: it is a checking tool that reads a project through its interfaces, and fuzz targets
compare projects with it.

It also reports, without failing, the public headers of each library that nothing outside the
library includes (listed one by one with --unused): they are candidates to move beside their code."""
import re
import subprocess
import sys
from pathlib import Path

# The private folders of a library, bottom to top: a file may include the private headers of its
# own folder or of a lower one, never of a higher one. Its tests may include any of them.
FOLDER_ORDER = {
    "VLZtxx": ["objects", "orgdata", "charts", "project", "copy", "files"],
    "VLZtml": ["values", "document", "styles", "sections", "drivers", "module"],
}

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
public = {f.split("/include/", 1)[1] for f in sources if "/include/" in f}
stand_ins = {f[len("testsupport/"):] for f in sources
             if f.startswith("testsupport/") and not f.startswith("testsupport/snapshot/")}
include = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def library_of(path):
    return next((lib for lib in libraries if path.startswith(lib + "/")), None)


def folder_failure(f, lib, name):
    """The failure when f, a private file of lib, includes lib's private header name from above."""
    order = FOLDER_ORDER.get(lib)
    if not order:
        return None
    own, target = f[len(lib) + 1:].split("/", 1)[0], name.split("/", 1)[0]
    if own not in order:
        return f"{f} lies in {lib}/{own}, which the folder order of {lib} does not name"
    if target in order and order.index(target) > order.index(own):
        return f"{f} includes {name}, from {lib}/{target} above {lib}/{own}"
    return None


failures = []
for f in sources:
    text = (top / f).read_text(errors="replace")
    home = library_of(f)
    in_public = home is not None and f.startswith(home + "/include/")
    for name in include.findall(text):
        lib = private.get(name)
        if lib and name not in public:
            if not f.startswith(lib + "/"):
                failures.append(f"{f} includes {name}, private to {lib}")
            elif in_public:
                failures.append(f"the public header {f} includes {name}, private to {lib}")
            elif "/tests/" not in f:
                failures.append(folder_failure(f, lib, name))
        if name in stand_ins and "/tests/" not in f and not f.startswith(("testsupport/", "bench/")):
            failures.append(f"{f} includes the test stand-in {name}")
failures = [failure for failure in failures if failure]


public_of = {lib: [f for f in sources if f.startswith(lib + "/include/")] for lib in libraries}


def unused_public_headers():
    """Per library, its public headers (as included) that no file outside the library includes."""
    includers = {}  # include text -> the libraries (None: no library) of the files that include it
    for f in sources:
        for name in include.findall((top / f).read_text(errors="replace")):
            includers.setdefault(name, set()).add(library_of(f))
    unused = {}
    for lib in libraries:
        for f in public_of[lib]:
            name = f.split("/include/", 1)[1]
            if not includers.get(name, set()) - {lib}:
                unused.setdefault(lib, []).append(name)
    return unused


for lib, names in sorted(unused_public_headers().items()):
    print(f"{lib}: {len(names)} of {len(public_of[lib])} public headers are included by nothing outside it")
    if "--unused" in sys.argv:
        print("".join(f"  {name}\n" for name in sorted(names)), end="")
print("\n".join(failures) or f"{len(sources)} files include only what they may")
sys.exit(1 if failures else 0)
