#!/usr/bin/env python3
"""late-captures.py [ROOT]: fails on a lambda that captures by reference and is handed on as a callback or listener.

A Callback, an event's listener or a queued answer may run long after the function that made it has returned, and a
reference capture then reads or writes a dead stack frame. This finds, in src/:

- a lambda whose capture list holds a reference (`[&]`, `[&name]`, `[x, &y]`) written straight into a callback's
  braces or an event's Add or Set: `{owner, [&] ...}`, `.Add(owner, [&x] ...)`;
- a lambda with such a capture that is kept in a local (`const auto name = [&x] ...`) and then handed on in the same
  way: `{owner, name}`, `{owner, std::move(name)}`, `.Add(owner, name)`.

Capture by value, or through a shared_ptr that the lambda holds, instead. A reference to the owner itself
(`Add(&net, [&net] ...)`) passes, since the callback lapses with it. A reference to something else that certainly
outlives the callback, such as the event that holds the listener, passes with `// late-capture: WHY` on the lambda's
line or the line above it. Tests are not read: their fixtures outlive what they listen to.
"""
import re
import sys
from pathlib import Path

CAPTURES = r"\[([^\[\]]*)\]"
# A callback's braces or an event's Add/Set, up to the function argument.
HANDED = r"(?:\{|\b(?:Add|Set)\()\s*([^,{}()\[\];]*(?:\([^()]*\))?[^,{}()\[\];]*),\s*"
INLINE = re.compile(HANDED + CAPTURES + r"\s*(?:\(|\{|mutable)")
NAMED = re.compile(r"\bauto\s+(\w+)\s*=\s*" + CAPTURES + r"\s*(?:\(|\{|mutable)")
ALLOWED = "late-capture:"


def by_reference(captures: str, owner: str = "") -> bool:
    """Whether a capture is a reference, other than one to the owner itself (`Add(&net, [&net] ...)`), with whom the
    callback lapses."""
    owner = owner.strip()
    return any(part.strip().startswith("&") and part.strip() != owner for part in captures.split(","))


def findings(path: Path):
    text = path.read_text(encoding="utf-8", errors="replace")
    lines = text.splitlines()

    def line_of(offset: int) -> int:
        return text.count("\n", 0, offset) + 1

    def allowed(line: int) -> bool:
        return any(ALLOWED in lines[at] for at in (line - 2, line - 1) if at >= 0)

    for match in INLINE.finditer(text):
        line = line_of(match.start(2))
        if by_reference(match.group(2), match.group(1)) and not allowed(line):
            yield line, "a lambda that captures by reference is handed on as a callback"
    for match in NAMED.finditer(text):
        if not by_reference(match.group(2)):
            continue
        line = line_of(match.start())
        if allowed(line):
            continue
        name = re.escape(match.group(1))
        use = re.compile(HANDED + r"(?:std::move\(\s*)?" + name + r"\b\s*\)?\s*[})]")
        for handed in use.finditer(text, match.end()):
            if not by_reference(match.group(2), handed.group(1)):
                continue
            yield line_of(handed.start()), f"`{match.group(1)}` (line {line}) captures by reference and is handed on " \
                                           "as a callback"


def main() -> int:
    root = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent)
    found = 0
    for path in sorted((root / "src").rglob("*")):
        if path.suffix not in (".cpp", ".h"):
            continue
        for line, why in findings(path):
            print(f"{path.relative_to(root)}:{line}: {why}", file=sys.stderr)
            found += 1
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
