#!/usr/bin/env python3
"""Lists the file-local names that two sources of one folder share.

The test builds compile a folder's sources eight to a batch (cmake/Batches.cmake),
so a helper in one source's anonymous namespace, or a static one, is seen by the
sources after it in its batch. Two sources of one folder that both define such a
name compile only while they fall into different batches: a new source shifts
the batches and the folder stops building. This lists those names per folder
(the folders a batch never leaves: src/engine, tests/office, bench, ...).

Usage: tools/file_local_clashes.py [--ci] [FOLDER ...]   (default: src tests bench)
Exits 1 when it finds a shared name. Sources listed in cmake/unity-separate.txt
compile alone and are left out. With --ci the folders still to be cleaned
(STILL_TO_CLEAN) are left out too, so that the test run checks the clean ones.

The scan reads the text, not the compiler's view: it knows namespaces, classes,
functions, variables and aliases declared directly in an anonymous namespace
or with `static` at namespace scope, which is how this project writes its
file-local helpers.
"""
import os
import re
import sys
from collections import defaultdict

# The test framework finds a value's printer by this name: each file has its
# own for its own type, and overloads for different types do not clash.
FRAMEWORK_HOOKS = {"PrintTo"}
# Folders whose shared names are yet to be renamed. A folder leaves the list
# once the scan of it comes out clean, and from then on CI keeps it so.
STILL_TO_CLEAN = {
    "src/engine",
    "tests/engine",
}
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
IDENT = r"[A-Za-z_]\w*"
KEYWORDS = {
    "const", "constexpr", "consteval", "constinit", "inline", "static", "extern", "thread_local", "mutable",
    "volatile", "unsigned", "signed", "long", "short", "int", "char", "bool", "double", "float", "void", "auto",
    "struct", "class", "enum", "union", "typename", "template", "using", "namespace", "operator", "noexcept",
    "return", "decltype", "std", "final", "override", "explicit", "friend", "virtual", "typedef",
}


def file_local_clashes_strip(text):
    """Blanks comments, string and character literals and preprocessor lines."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            i = n if j < 0 else j + 2
            out.append(" ")
        elif c == "R" and text.startswith('R"', i):
            m = re.match(r'R"([^(\s]*)\(', text[i:])
            if m:
                end = text.find(")" + m.group(1) + '"', i)
                i = n if end < 0 else end + len(m.group(1)) + 2
                out.append('""')
            else:
                out.append(c)
                i += 1
        elif c in "\"'":
            # A digit separator is no character literal.
            if c == "'" and i > 0 and text[i - 1].isalnum():
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            i = j + 1
            out.append(c + c)
        elif c == "#" and (not out or "".join(out[-1:]).endswith("\n") or _line_start(text, i)):
            j = i
            while True:
                k = text.find("\n", j)
                if k < 0:
                    k = n
                    break
                if text[k - 1] != "\\":
                    break
                j = k + 1
            i = k
        else:
            out.append(c)
            i += 1
    return "".join(out)


def _line_start(text, i):
    j = text.rfind("\n", 0, i)
    return text[j + 1:i].strip() == ""


def file_local_clashes_declared(statement):
    """The name a namespace-scope statement declares, or None: a namespace
    alias may be repeated, and a class member defined outside its class is
    no name of the namespace."""
    s = " ".join(statement.split())
    if re.match(r"^namespace\s+" + IDENT + r"\s*=", s):
        return None
    name = file_local_clashes_declared_name(s)
    if name and re.search(r"::\s*~?" + name + r"\s*(\(|=|\[|\{|$)", s):
        return None
    return name


def file_local_clashes_declared_name(s):
    if not s or s.startswith(("template <", "template<")) and not re.search(r">\s*(struct|class|using|\w)", s):
        return None
    s = re.sub(r"^template\s*<.*?>\s*(?=(struct|class|union|using|[A-Za-z_]))", "", s)
    m = re.match(r"^(?:enum\s+(?:class\s+|struct\s+)?|struct\s+|class\s+|union\s+)(" + IDENT + ")", s)
    if m:
        return m.group(1)
    m = re.match(r"^using\s+(" + IDENT + r")\s*=", s)
    if m:
        return m.group(1)
    if s.startswith(("using ", "friend ", "typedef ", "static_assert", "extern \"")):
        return None
    # A function: the name right before the first parenthesis at depth zero.
    depth = 0
    for idx, ch in enumerate(s):
        if ch in "<[":
            depth += 1
        elif ch in ">]":
            depth = max(0, depth - 1)
        elif ch == "=" and depth == 0:
            head = s[:idx]
            names = re.findall(IDENT, head)
            names = [x for x in names if x not in KEYWORDS]
            return names[-1] if names else None
        elif ch == "(" and depth == 0:
            head = s[:idx].rstrip()
            if re.search(r"operator\s*\S*$", head):
                return None
            m = re.search("(" + IDENT + r")$", head)
            if not m or m.group(1) in KEYWORDS:
                return None
            return m.group(1)
    names = [x for x in re.findall(IDENT, s) if x not in KEYWORDS]
    return names[-1] if names else None


def file_local_clashes_names(path):
    """The file-local names one source declares."""
    with open(path, encoding="utf-8", errors="replace") as f:
        text = file_local_clashes_strip(f.read())
    names = set()
    # The namespaces open at this point, each (kind, name): a name is file-local
    # to its own named namespace, and two such namespaces never clash.
    stack = []
    statement = []
    i, n = 0, len(text)

    def at_namespace_scope():
        return all(kind != "other" for kind, _ in stack)

    def in_anonymous():
        return any(kind == "anon" for kind, _ in stack)

    def qualified(name):
        return "::".join([ns for kind, ns in stack if kind == "named" and ns] + [name])

    while i < n:
        c = text[i]
        if c == "{":
            head = "".join(statement).strip()
            if at_namespace_scope():
                m = re.match(r"^(?:inline\s+)?namespace\s*(" + IDENT + r"(?:::" + IDENT + r")*)?\s*$", head)
                if m:
                    stack.append(("named", m.group(1)) if m.group(1) else ("anon", None))
                    statement = []
                    i += 1
                    continue
                if re.match(r'^extern\s*"C"\s*$', head) or head == 'extern ""':
                    stack.append(("named", None))
                    statement = []
                    i += 1
                    continue
                local = in_anonymous() or re.match(r"^(?:template\s*<.*?>\s*)?static\b", head)
                is_type = re.match(r"^(?:template\s*<.*?>\s*)?(?:enum|struct|class|union)\b", head)
                # A brace after "=" or inside a declaration's initialiser is not a scope of names.
                if local and (in_anonymous() or not is_type):
                    name = file_local_clashes_declared(re.sub(r"^static\s+", "", head))
                    if name:
                        names.add(qualified(name))
            # Skip the whole braced body when it is not a namespace.
            depth = 1
            j = i + 1
            while j < n and depth:
                if text[j] == "{":
                    depth += 1
                elif text[j] == "}":
                    depth -= 1
                j += 1
            i = j
            # A type or variable definition goes on to its ";"; a function body ends here.
            head_flat = " ".join(head.split())
            if re.search(r"(=|\b(struct|class|enum|union)\b[^()]*)$", head_flat) or re.match(
                    r"^(?:template\s*<.*?>\s*)?(?:static\s+)?(?:enum|struct|class|union)\b", head_flat):
                statement = ["\x00"]
            else:
                statement = []
            continue
        if c == "}":
            if stack:
                stack.pop()
            statement = []
            i += 1
            continue
        if c == ";":
            head = "".join(statement).strip()
            if head.startswith("\x00"):
                statement = []
                i += 1
                continue
            if at_namespace_scope() and head:
                local = in_anonymous() or re.match(r"^(?:template\s*<.*?>\s*)?static\b", head)
                if local:
                    name = file_local_clashes_declared(re.sub(r"^static\s+", "", head))
                    # A declaration of a function defined further down names it twice.
                    if name:
                        names.add(qualified(name))
            statement = []
            i += 1
            continue
        statement.append(c)
        i += 1
    return names


def file_local_clashes_folder(rel):
    """The folder a batch never leaves (the first two parts of the path), and
    the windows' sources apart, as they belong to another program."""
    parts = os.path.dirname(rel).split("/")
    folder = "/".join(parts[:2])
    return folder + " (windows)" if "ui" in parts[1:] else folder


def main(argv):
    ci = "--ci" in argv[1:]
    roots = [a for a in argv[1:] if a != "--ci"] or ["src", "tests", "bench"]
    separate = set()
    sep_path = os.path.join(ROOT, "cmake", "unity-separate.txt")
    if os.path.exists(sep_path):
        with open(sep_path, encoding="utf-8") as f:
            separate = {line.strip() for line in f if line.strip()}
    by_folder = defaultdict(lambda: defaultdict(set))
    for top in roots:
        for dirpath, dirnames, filenames in os.walk(os.path.join(ROOT, top)):
            dirnames.sort()
            for name in sorted(filenames):
                if not name.endswith(".cpp"):
                    continue
                rel = os.path.relpath(os.path.join(dirpath, name), ROOT)
                if rel in separate:
                    continue
                for local in file_local_clashes_names(os.path.join(ROOT, rel)):
                    bare = local.rsplit("::", 1)[-1]
                    if bare.isupper() or bare in FRAMEWORK_HOOKS:
                        continue  # a macro's call, such as a benchmark's registration
                    by_folder[file_local_clashes_folder(rel)][local].add(rel)
    found = False
    for folder in sorted(by_folder):
        if ci and folder.split(" ")[0] in STILL_TO_CLEAN:
            continue
        shared = {k: v for k, v in by_folder[folder].items() if len(v) > 1}
        if not shared:
            continue
        found = True
        print(f"{folder}:")
        for local in sorted(shared):
            print(f"  {local}: " + ", ".join(sorted(shared[local])))
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
