#!/usr/bin/env python3
"""Lists the file-local names that meet in one batch of a unity build: check-unity-batches.py <build-dir>.

A batch compiles its sources as one, so what one source keeps to itself reaches the sources after it.
Two sources with file-local names alike (in an unnamed namespace, static, namespace-scope constants,
an unscoped enum's values) make overloads of each other's functions, which may compile and call the
wrong one; a macro a source defines and leaves defined changes every later source that spells its
name. Each such meeting is printed with its batch; a source listed with zt_compile_alone leaves the
batches. What a source's using-directive or headers bring into a later one is left to the compiler,
which mostly finds it ambiguous.
"""
import pathlib
import re
import sys

TOKEN = re.compile(r"[A-Za-z_]\w*|::|->|\S")
KEYWORDS = {"if", "for", "while", "switch", "return", "sizeof", "decltype", "alignof", "noexcept",
            "static_assert", "operator", "template", "requires", "catch", "throw", "new", "delete"}


LEXEMES = re.compile(r"""(?P<directive>^[ \t]*\#[^\n]*)|//[^\n]*|/\*.*?\*/
    |(?P<raw>(?:u8|[uUL])?R"(?P<delim>[^(\s]*)\(.*?\)(?P=delim)")
    |(?P<literal>(?:u8|[uUL])?"(?:\\.|[^"\\\n])*"|'(?:\\.|[^'\\\n])+')""", re.M | re.S | re.X)


def strip_code(text):
    """Comments and literals become blanks; preprocessor lines are returned apart."""
    directives = []

    def blank(m):
        if m.group("directive"):
            directives.append(re.sub(r"//.*|/\*.*?\*/", " ", m.group("directive")))
            return ""
        return '""' if m.group("raw") or m.group("literal") else " "

    code = LEXEMES.sub(blank, re.sub(r"\\\n", " ", text))
    return code, directives


def without_template_head(tokens):
    """A template's declaration without its parameter list, whose names are the template's own."""
    if not tokens or tokens[0] != "template" or len(tokens) < 2 or tokens[1] != "<":
        return tokens
    angle = 0
    for k, t in enumerate(tokens[1:], 1):
        if t == "<":
            angle += 1
        elif t == ">":
            angle -= 1
            if angle == 0:
                return tokens[k + 1:]
    return tokens


def declared_name(tokens):
    """The name a namespace-scope declaration introduces, or None."""
    tokens = without_template_head(tokens)
    depth, angle = 0, 0
    for k, t in enumerate(tokens):
        if t in ("class", "struct", "union", "enum") and depth == 0:
            rest = [x for x in tokens[k + 1:] if x not in ("class", "struct")]
            if rest and re.match(r"[A-Za-z_]", rest[0]) and not (len(rest) > 1 and rest[1] == "::"):
                return rest[0]
            return None
        if t == "using" and k + 2 < len(tokens) and tokens[k + 2] == "=":
            return tokens[k + 1]
        if t == "<":
            angle += 1
        elif t == ">" and angle:
            angle -= 1
        elif t == "(" and angle == 0:
            if depth == 0 and k > 0:
                name = tokens[k - 1]
                if k > 1 and tokens[k - 2] in ("::", "operator", "~"):
                    return None
                # An upper-case name called at namespace scope is a macro: one that declares
                # (TEST, TEST_F), or one that follows the declared name (VLX_LOAD_STEP).
                if re.fullmatch(r"[A-Z][A-Z0-9_]*", name):
                    before = tokens[k - 2] if k > 1 else ""
                    if re.match(r"[A-Za-z_]", before) and before not in KEYWORDS and (k < 3 or tokens[k - 3] != "::"):
                        return before
                    return None
                return name if re.match(r"[A-Za-z_]", name) and name not in KEYWORDS else None
            depth += 1
        elif t == ")":
            depth -= 1
        elif t in ("=", "[", "{", ";") and depth == 0 and angle == 0 and k > 0:
            name = tokens[k - 1]
            if k > 1 and tokens[k - 2] == "::":
                return None
            return name if re.match(r"[A-Za-z_]", name) and name not in KEYWORDS else None
    return None


def declared_names(tokens):
    """Every name a namespace-scope declaration introduces: `constexpr int a = 1, b = 2;` has two."""
    first = declared_name(tokens)
    if not first:
        return []
    # A class head's commas part its bases, not declarators.
    if without_template_head(tokens)[:1] in (["class"], ["struct"], ["union"], ["enum"]):
        return [first]
    names, depth, angle, piece = [first], 0, 0, None
    for t in tokens:
        if t in "([{":
            depth += 1
        elif t in ")]}":
            depth -= 1
        elif t == "<":
            angle += 1
        elif t == ">" and angle:
            angle -= 1
        elif t == "," and depth == 0 and angle == 0:
            piece = []
            continue
        if piece is not None:
            if depth == 0 and t in ("=", ";") or depth == 1 and t in ("[", "{"):
                named = [x for x in piece if re.match(r"[A-Za-z_]", x)]
                if named:
                    names.append(named[-1])
                piece = None
            else:
                piece.append(t)
    return names


class Source:
    def __init__(self, path):
        code, directives = strip_code(pathlib.Path(path).read_text(errors="replace"))
        self.path = path
        self.tokens = TOKEN.findall(code)
        self.identifiers = set(t for t in self.tokens if re.match(r"[A-Za-z_]", t))
        self.macros = self._macros(directives)
        self.identifiers |= set(re.findall(r"[A-Za-z_]\w*", " ".join(directives)))
        self.local_names = self._scan()

    @staticmethod
    def _macros(directives):
        defined = {}
        for d in directives:
            m = re.match(r"#\s*(define|undef)\s+([A-Za-z_]\w*)", d)
            if m and m.group(1) == "define":
                defined[m.group(2)] = True
            elif m:
                defined.pop(m.group(2), None)
        return set(defined)

    def _scan(self):
        """File-local names as (namespace, name)."""
        local = set()
        stack = []  # ("ns", name) for a named namespace, ("anon",), ("link",), ("other",)
        statement = []
        toks = self.tokens
        for k, t in enumerate(toks):
            at_namespace_scope = all(s[0] in ("ns", "anon", "link") for s in stack)
            if t == "{":
                if "namespace" in statement:
                    after = statement[statement.index("namespace") + 1:]
                    names = [x for x in after if x not in ("::", "inline")]
                    stack.append(("ns", "::".join(names)) if names else ("anon",))
                elif statement[-2:-1] == ["extern"] or statement == ["extern", '""']:
                    stack.append(("link",))
                else:
                    if at_namespace_scope:
                        self._note(statement + ["{"], stack, local)
                        if "enum" in statement and "class" not in statement and "struct" not in statement:
                            self._note_enumerators(k + 1, stack, local)
                    stack.append(("other",))
                statement = []
            elif t == "}":
                if stack:
                    stack.pop()
                statement = []
            elif t == ";":
                if at_namespace_scope and statement[:2] != ["using", "namespace"]:
                    self._note(statement + [";"], stack, local)
                statement = []
            else:
                statement.append(t)
        return local

    def _note_enumerators(self, start, stack, local):
        """The enumerators of an unscoped enum belong to the scope around it."""
        scope = "::".join(s[1] for s in stack if s[0] == "ns")
        depth, expect_name = 0, True
        for t in self.tokens[start:]:
            if t in "({[":
                depth += 1
            elif t in ")}]":
                if depth == 0:
                    return
                depth -= 1
            elif depth == 0 and t == ",":
                expect_name = True
            elif expect_name and re.match(r"[A-Za-z_]", t):
                local.add((scope, t))
                expect_name = False
            else:
                expect_name = False

    @staticmethod
    def _note(statement, stack, local):
        if not statement or statement[0] in ("template",) and ">" not in statement:
            return
        # A namespace alias may be declared again for the same namespace; for another, the
        # compiler refuses it.
        if statement[0] == "namespace":
            return
        in_anon = any(s[0] == "anon" for s in stack)
        internal = in_anon or "static" in statement or (
            ("const" in statement[:3] or "constexpr" in statement[:3])
            and "extern" not in statement and "inline" not in statement and "(" not in statement)
        if not internal or statement[0] in ("friend",):
            return
        scope = "::".join(s[1] for s in stack if s[0] == "ns")
        for name in declared_names(statement):
            local.add((scope, name))


def batches(build_dir):
    """The batches the build compiles (a folder may keep batch files an older configuration made)."""
    build_dir = pathlib.Path(build_dir)
    names = r"\S+/Unity/unity_\d+_(?:cxx\.cxx|c\.c)"
    rules = build_dir / "build.ninja"
    if rules.exists():
        found = set(re.findall(names + r"(?=\s)", rules.read_text()))
    else:
        found = set(str(p) for p in build_dir.rglob("Unity/*") if re.fullmatch(names, str(p)))
    for unity in sorted(pathlib.Path(p) for p in found):
        sources = re.findall(r'#include\s+"([^"]+)"', unity.read_text())
        if len(sources) > 1:
            yield unity, sources


def meetings(sources):
    seen = {}
    found = []
    for path in sources:
        src = Source(path)
        for earlier in seen.values():
            for scope, name in sorted(src.local_names & earlier.local_names):
                found.append(f"{name} ({scope or 'global'}) is file-local in {earlier.path} and {path}")
            for macro in sorted(earlier.macros & src.identifiers):
                found.append(f"macro {macro} of {earlier.path} reaches {path}")
        seen[path] = src
    return found


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: check-unity-batches.py <build-dir>")
    all_batches = list(batches(sys.argv[1]))
    problems = []
    for unity, sources in all_batches:
        for line in meetings(sources):
            problems.append(f"{unity.parent.parent.name[:-4]}: {line}")
    for line in problems:
        print(line)
    if problems:
        print(f"{len(problems)} file-local names meet in a batch: rename them, or list the source "
              "with zt_compile_alone in the top CMakeLists.txt", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
