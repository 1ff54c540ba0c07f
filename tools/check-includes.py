#!/usr/bin/env python3
"""Checks the direction of #include lines between the code's folders.

The engine modules' directions come from their sw_engine_module(... DEPS ...) lines in CMake, the
game folders from sw_game_library(...);
the game folders' from the direction table in docs/architecture.md. A header may include its
own folder and what its row allows; a source file may also include the headers of the peers its
row names. The top of app/ (everything there outside app/base/) is included from app/ alone.

Usage: check-includes.py [ROOT]   (ROOT defaults to the checkout this script is in)
Prints "file:line: reason" for each include against the direction and exits 1 if there is any.
"""
import pathlib
import re
import sys

SOURCE_SUFFIXES = {".cpp", ".cc", ".c"}
CHECKED_SUFFIXES = SOURCE_SUFFIXES | {".h", ".hpp", ".inl"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
MODULE = re.compile(r"sw_engine_module\(\s*(\w+)\s+DEPS\b(.*?)\bLIBS\b", re.S)
GAME_LIBRARY = re.compile(r"sw_game_library\(([^)]*)\)")
TABLE_HEADING = "### Allowed direction"


class RuleError(Exception):
    pass


def cmake_texts(root):
    return [p.read_text() for p in [root / "CMakeLists.txt", root / "engine" / "CMakeLists.txt"] if p.is_file()]


def game_folders(root):
    """The folders of the game library, as CMake lists them."""
    folders = set()
    for text in cmake_texts(root):
        for listed in GAME_LIBRARY.findall(text):
            folders.update(listed.split())
    return folders


def engine_modules(root):
    deps = {}
    for text in cmake_texts(root):
        for name, listed in MODULE.findall(text):
            deps[name] = listed.split()
    if not deps:
        raise RuleError("no sw_engine_module lines found in CMakeLists.txt or engine/CMakeLists.txt")
    closure = {}
    for name in deps:
        seen, todo = set(), list(deps[name])
        while todo:
            m = todo.pop()
            if m not in seen:
                seen.add(m)
                todo.extend(deps.get(m, []))
        closure[name] = seen
    return closure


def names_in(cell):
    return [n.strip("`/ ") for n in re.findall(r"`([^`]+)`", cell)]


def game_rules(docs):
    """{folder: (may include, sources may also call)} from the direction table."""
    if not docs.is_file():
        raise RuleError(f"{docs}: missing")
    lines = docs.read_text().splitlines()
    try:
        start = lines.index(TABLE_HEADING)
    except ValueError:
        raise RuleError(f"{docs}: no '{TABLE_HEADING}' table") from None
    rules = {}
    for line in lines[start + 1:]:
        if line.startswith("#"):
            break
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if len(cells) != 3 or not cells[0].startswith("`"):
            continue
        folder = names_in(cells[0])
        if len(folder) != 1:
            raise RuleError(f"{docs}: a row must name one folder: {line}")
        rules[folder[0]] = (set(names_in(cells[1])), set(names_in(cells[2])))
    if not rules:
        raise RuleError(f"{docs}: the '{TABLE_HEADING}' table has no rows")
    return rules


def unit_of(path, modules):
    """The folder an include path or a file path belongs to, or None outside the checked code."""
    parts = pathlib.PurePosixPath(path).parts
    if len(parts) < 2:
        return None
    if parts[0] == "engine":
        return f"engine/{parts[1]}" if parts[1] in modules else None
    if parts[0] == "app":
        return "app/base" if parts[1] == "base" else "app"
    return parts[0]


def allowed(source_unit, target_unit, is_source, modules, rules):
    if source_unit == target_unit:
        return None
    if target_unit == "app":
        return "includes the top of app/ (only app/ itself may)"
    if source_unit.startswith("engine/"):
        module = source_unit.split("/", 1)[1]
        if target_unit.startswith("engine/") and target_unit.split("/", 1)[1] in modules[module]:
            return None
        return f"engine module {module} does not depend on {target_unit}"
    if source_unit == "app":
        return None
    includes, calls = rules[source_unit]
    ok = set(includes) | (set(calls) if is_source else set())
    if target_unit in ok or (target_unit.startswith("engine/") and "engine" in ok):
        return None
    if is_source:
        return f"{source_unit}/ may not reach {target_unit}/"
    if target_unit in calls:
        return f"a header of {source_unit}/ includes its peer {target_unit}/ (only its sources may call it)"
    return f"{source_unit}/ may not include {target_unit}/"


def check(root):
    modules = engine_modules(root)
    rules = game_rules(root / "docs" / "architecture.md")
    problems, checked = [], 0
    # The game library's folders must all have a row; a new folder cannot slip past.
    named = {f for f in rules if f not in ("app", "app/base")} | game_folders(root)
    folders = ["engine", "app"] + sorted(named - {"app", "engine"})
    for folder in folders:
        base = root / folder
        if not base.is_dir():
            problems.append(f"{folder}/: named in the direction table but missing")
            continue
        for path in sorted(base.rglob("*")):
            if path.suffix not in CHECKED_SUFFIXES or not path.is_file():
                continue
            rel = path.relative_to(root).as_posix()
            source_unit = unit_of(rel, modules)
            if source_unit is None:
                continue
            if source_unit not in rules and not source_unit.startswith("engine/"):
                problems.append(f"{rel}:1: {source_unit}/ is not in the direction table")
                continue
            checked += 1
            is_source = path.suffix in SOURCE_SUFFIXES
            for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target_unit = unit_of(match.group(1), modules)
                if target_unit is None:
                    continue
                if target_unit not in rules and not target_unit.startswith("engine/"):
                    continue
                reason = allowed(source_unit, target_unit, is_source, modules, rules)
                if reason:
                    problems.append(f"{rel}:{number}: #include \"{match.group(1)}\": {reason}")
    return problems, checked


def main(argv):
    root = pathlib.Path(argv[1] if len(argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    try:
        problems, checked = check(root.resolve())
    except RuleError as error:
        print(f"check-includes: {error}", file=sys.stderr)
        return 2
    for problem in problems:
        print(problem)
    if problems:
        print(f"check-includes: {len(problems)} include(s) against the direction (docs/architecture.md)")
        return 1
    print(f"check-includes: {checked} files follow the direction")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
