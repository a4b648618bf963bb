#!/usr/bin/env python3
"""Checks that a shared library serves programs other than its tests.

check-shared-library.py <shared library> <static archive of the same objects> <public header folder>

- Every class and every function declared at namespace level in the public headers, whose code the
  library holds (a strong definition in the archive: functions, static data, vtables, type
  information), is exported, or a program other than the library's tests cannot link it. Inline
  code and templates are compiled by the caller and need no export.
- The library's own thread storage is reached through the dynamic model: storage in the static
  model (initial-exec) must be found room for when the library is loaded after the program has
  started (dlopen), and a host that has none left cannot load it. Thread storage of other modules
  (a sanitizer's) does not count.
Prints what is wrong and fails when anything is.
"""
import pathlib
import re
import subprocess
import sys

DECLARATION_SKIP = ("inline", "constexpr", "template", "using", "typedef", "enum", "namespace", "#",
                    "static", "extern", "}", "//", "friend", "return", "operator")


def public_names(folder):
    """Qualified names of the classes and free functions the headers declare at namespace level."""
    names = set()
    for header in pathlib.Path(folder).rglob("*.h"):
        namespaces = []
        for line in header.read_text().splitlines():
            opened = re.match(r"^namespace (\w+(?:::\w+)*) \{", line)
            if opened:
                namespaces.append(opened.group(1))
                continue
            if re.match(r"^\}\s*// namespace", line) and namespaces:
                namespaces.pop()
                continue
            prefix = "".join(n + "::" for n in namespaces)
            kind = re.match(r"^(?:class|struct)\s+(?:ZTCHART_API\s+)?(\w+)\b(.*)$", line)
            if kind and not kind.group(2).rstrip().endswith(";"):
                names.add(prefix + kind.group(1))
                continue
            if not line or line[0].isspace() or line.startswith(DECLARATION_SKIP):
                continue
            function = re.match(r"^(?:ZTCHART_API\s+)?[A-Za-z_][\w:<>,\s*&]*?[\s*&](\w+)\(", line)
            if function:
                names.add(prefix + function.group(1))
    return names


def owner_parts(symbol):
    """The qualified name of what a demangled symbol belongs to, split at '::'."""
    for lead in ("vtable for ", "typeinfo for ", "typeinfo name for ", "VTT for "):
        if symbol.startswith(lead):
            symbol = symbol[len(lead):]
    depth, name = 0, ""
    for ch in symbol:  # drop template arguments and the parameter list
        if ch in "<(":
            if ch == "(" and depth == 0:
                break
            depth += 1
        elif ch in ">)":
            depth -= 1
        elif depth == 0:
            name += ch
    return name.strip().split(" ")[-1].split("::")


def defined(arguments):
    out = subprocess.run(["nm", "--defined-only", "-C", *arguments], check=True, capture_output=True,
                         text=True).stdout
    symbols = set()
    for line in out.splitlines():
        fields = line.split(" ", 2)
        if len(fields) == 3 and fields[1] in "TDBR":
            symbols.add(fields[2])
    return symbols


def not_exported(shared, archive, folder):
    names = public_names(folder)
    exported = defined(["-D", shared])
    for symbol in sorted(defined([archive])):
        parts = owner_parts(symbol)
        public = any("::".join(parts[:n]) in names for n in range(1, len(parts) + 1))
        if public and symbol not in exported:
            yield f"not exported: {symbol}"


def static_thread_storage(shared):
    """Relocations that place the library's own thread storage in the static model."""
    undefined = set(subprocess.run(["nm", "-D", "--undefined-only", "--format=just-symbols", shared], check=True,
                                   capture_output=True, text=True).stdout.split())
    relocations = subprocess.run(["readelf", "-rW", shared], check=True, capture_output=True, text=True).stdout
    for line in relocations.splitlines():
        fields = line.split()
        if len(fields) < 3 or not re.fullmatch(r"R_X86_64_TPOFF(32|64)", fields[2]):
            continue
        symbol = int(fields[1], 16) >> 32
        name = fields[4] if len(fields) > 4 else ""
        if symbol == 0 or name not in undefined:
            yield f"thread storage in the static model: {line.strip()}"


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    shared, archive, folder = sys.argv[1:]
    faults = [*not_exported(shared, archive, folder), *static_thread_storage(shared)]
    for fault in faults:
        print(fault)
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
