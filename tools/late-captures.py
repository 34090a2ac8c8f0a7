#!/usr/bin/env python3
"""late-captures.py [ROOT]: fails on a lambda that captures by reference and is handed on to be called later.

A Callback, an event's listener, a posted or delayed call or a kept handler may run long after the function that made
it has returned, and a reference capture then reads or writes a dead stack frame. This finds, in src/, a lambda whose
capture list holds a reference (`[&]`, `[&name]`, `[this, &y]`) that is, written in place or kept in a local
(`const auto name = [&x] ...`) and then named:

- put into a callback's braces or an event's Add or Set: `{owner, [&] ...}`, `.Add(owner, [&x] ...)`;
- handed to a function that keeps it: one that takes a `std::function` (or a name for one) by value, such as
  `Threads::Post`, `RunInBackground`, `CallAfter`, a timer or a debug page's `Button`. Such a function is found by its
  declaration in src/; one that only calls what it is given takes it as `const std::function<...>&`, and passes;
- assigned to a member or another variable declared elsewhere: `onDone = [&] ...`, `hooks.relink = [&x] ...`;
- returned: `return [&x] ...`.

Capture by value, or through a shared_ptr that the lambda holds, instead. A reference to the owner itself
(`Add(&net, [&net] ...)`) passes, since the callback lapses with it. A reference to something else that certainly
outlives the callback, such as the event that holds the listener, passes with `// late-capture: WHY` on the lambda's
line or the line above it. Tests are not read: their fixtures outlive what they listen to. The forms refused and let
through are in tests/tools/late-captures/src/Forms.cpp, which the test beside it checks.
"""
import re
import sys
from pathlib import Path

CAPTURES = r"\[([^\[\]]*)\]"
LAMBDA_END = r"\s*(?:\(|\{|mutable)"
# A local that holds a lambda: `auto name = [&x] ...`, or one of a function type, `std::function<void()> name = ...`.
NAMED = re.compile(r"(?:\bauto|>)\s+(\w+)\s*=\s*" + CAPTURES + LAMBDA_END)
ANY = re.compile(r"(?<![\w\]\)>])" + CAPTURES + LAMBDA_END)
# A statement that assigns to something declared elsewhere: `name = `, `a.b = `, `a->b = `, `*a = `.
ASSIGNED = re.compile(r"(?:^|[;{}]|\belse\b|\))\s*(\*?\w+(?:(?:\.|->)\w+)*(?:\[[^\]]*\])?)\s*=\s*" + CAPTURES +
                      LAMBDA_END, re.MULTILINE)
FUNCTION_ALIAS = re.compile(r"\busing\s+(\w+)\s*=\s*std::function<")
COMMENT = re.compile(r"//[^\n]*|/\*.*?\*/", re.DOTALL)
STRING = re.compile(r'"(?:\\.|[^"\\\n])*"')
ALLOWED = "late-capture:"
# Words before a brace or a parenthesis that do not name what is called.
NOT_CALLS = {"if", "for", "while", "switch", "return", "catch", "sizeof", "decltype", "co_await", "co_return"}
# Words before a name that do not make it a variable of that type: `else Post(`, `throw Error(`.
NOT_TYPES = NOT_CALLS | {"const", "else", "new", "throw", "delete", "case", "goto"}
# Types whose parenthesis, as their braces, takes an owner and then the function: `Callback<int>(owner, ...)`.
OWNED = {"Callback"}


def blank(match: re.Match) -> str:
    """Keeps the offsets and lines of a comment or a string, but none of its brackets."""
    return re.sub(r"[^\n]", " ", match.group(0))


def code_of(text: str) -> str:
    return COMMENT.sub(blank, STRING.sub(blank, text))


def by_reference(captures: str, owner: str = "") -> bool:
    """Whether a capture is a reference, other than one to the owner itself (`Add(&net, [&net] ...)`), with whom the
    callback lapses."""
    owner = owner.strip()
    return any(part.strip().startswith("&") and part.strip() != owner for part in captures.split(","))


def closing(text: str, start: int, opening: str, close: str) -> int:
    """The offset just past the bracket that closes the one at `start`."""
    depth = 0
    for at in range(start, len(text)):
        if text[at] == opening:
            depth += 1
        elif text[at] == close:
            depth -= 1
            if depth == 0:
                return at + 1
    return len(text)


def keepers(codes) -> set:
    """The names of the functions in src/ that take a function by value, and so may keep it past the call."""
    aliases = {"std::function"}
    for code in codes:
        aliases.update(FUNCTION_ALIAS.findall(code))
    kind = re.compile(r"(?<![\w:])(?:" + "|".join(re.escape(alias) for alias in sorted(aliases)) + r")\b\s*(<)?")
    names = set()
    for code in codes:
        for match in kind.finditer(code):
            end = closing(code, match.start(1), "<", ">") if match.group(1) else match.end()
            # By value: the parameter's name, then the next parameter or the end of the list.
            if not re.match(r"\s*\w+\s*(?:=[^,;{}]*)?[,)]", code[end:end + 200]):
                continue
            # A template's own parameter that happens to share the name of a function type elsewhere is not one.
            name = code[match.start():match.end()].split("<")[0].strip()
            if re.search(r"\b(?:class|typename)\s+" + re.escape(name) + r"\b", code[max(0, match.start() - 400):
                                                                                     match.start()]):
                continue
            called = enclosing_call(code, match.start(), declared=True)
            if called:
                names.add(called)
    return names


def opener_of(code: str, offset: int):
    """The offset of the parenthesis or brace that holds `offset` inside the same statement, if any."""
    depth = 0
    for at in range(offset - 1, max(-1, offset - 4000), -1):
        char = code[at]
        if char in ")]}":
            depth += 1
        elif char in "([{":
            if not depth:
                return at if char != "[" else None
            depth -= 1
        elif char == ";" and not depth:
            return None
    return None


def called_at(code: str, at: int, declared: bool = False):
    """The name of the function or the type whose parenthesis or brace opens at `at`: `Post(`, `ZuvTimer timer{`,
    `std::make_unique<AdDelayter>(`."""
    before = code[max(0, at - 200):at].rstrip()
    if before.endswith(">"):
        depth = 0
        for back in range(len(before) - 1, -1, -1):
            depth += {">": 1, "<": -1}.get(before[back], 0)
            if depth == 0:
                inner = re.findall(r"\w+", before[back + 1:])
                outer = re.search(r"(\w+)\s*$", before[:back])
                if outer and outer.group(1) in ("make_unique", "make_shared"):
                    return inner[-1] if inner else None
                return outer.group(1) if outer else None
        return None
    words = re.search(r"(?:(\w+)\s+)?(\w+)\s*$", before)
    if not words or words.group(2) in NOT_CALLS:
        return None
    # A variable made with its type's constructor: `ZuvTimer timer{`, `Keeper keeper(`; but in a declaration, the
    # parenthesis is the function's own: `void Post(`.
    if words.group(1) and words.group(1) not in NOT_TYPES and (code[at] == "{" or not declared):
        return words.group(1)
    return words.group(2)


def enclosing_call(code: str, offset: int, declared: bool = False):
    """The name of the function or the type whose parentheses or braces hold `offset`, if any; with `declared`, of the
    function whose parameter list holds it."""
    at = opener_of(code, offset)
    if at is None or (declared and code[at] != "("):
        return None
    return called_at(code, at, declared)


def handed_owner(code: str, offset: int):
    """The owner when what starts at `offset` is the function of a callback's braces or of an event's Add or Set:
    `{owner, HERE`, `.Add(owner, HERE`."""
    at = opener_of(code, offset)
    if at is None:
        return None
    if code[at] == "(" and called_at(code, at) not in {"Add", "Set"} | OWNED:
        return None
    owner = code[at + 1:offset].strip()
    if not owner.endswith(","):
        return None
    owner, depth = owner[:-1], 0
    for char in owner:
        depth += {"(": 1, "[": 1, "{": 1, "<": 1, ")": -1, "]": -1, "}": -1, ">": -1}.get(char, 0)
        if char == "," and depth == 0:
            return None
    return owner


def findings(text: str, code: str, keeping: set):
    lines = text.splitlines()

    def line_of(offset: int) -> int:
        return text.count("\n", 0, offset) + 1

    def allowed(line: int) -> bool:
        return any(ALLOWED in lines[at] for at in (line - 2, line - 1) if 0 <= at < len(lines))

    def handed(offset: int, captures: str, what: str):
        """Why what starts at `offset` may be called after this function has returned, if it may."""
        if re.search(r"\breturn\s*$", code[max(0, offset - 20):offset]):
            return f"{what} is returned, and so outlives this function"
        called = enclosing_call(code, offset)
        if called in keeping and called not in ("Add", "Set"):
            return f"{what} is handed to `{called}`, which keeps it to call later"
        owner = handed_owner(code, offset)
        if owner is not None and by_reference(captures, owner):
            return f"{what} is handed on as a callback"
        return None

    for match in ANY.finditer(code):
        line = line_of(match.start())
        if not by_reference(match.group(1)) or allowed(line):
            continue
        why = handed(match.start(), match.group(1), "a lambda that captures by reference")
        if why:
            yield line, why
    for match in ASSIGNED.finditer(code):
        line = line_of(match.start(2))
        if by_reference(match.group(2)) and not allowed(line):
            yield line, f"a lambda that captures by reference is kept in `{match.group(1)}`, to be called after " \
                        "this function may have returned"
    for match in NAMED.finditer(code):
        line = line_of(match.start())
        if not by_reference(match.group(2)) or allowed(line):
            continue
        use = re.compile(r"[({,]\s*(?:std::move\(\s*)?" + re.escape(match.group(1)) + r"\b\s*\)?\s*[,)}]")
        for used in use.finditer(code, match.end()):
            start = used.start() + 1
            start += len(code[start:]) - len(code[start:].lstrip())
            why = handed(start, match.group(2), f"`{match.group(1)}` (line {line}) captures by reference and")
            if why:
                yield line_of(start), why


def main() -> int:
    root = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent)
    sources = []
    for path in sorted((root / "src").rglob("*")):
        if path.suffix in (".cpp", ".h"):
            text = path.read_text(encoding="utf-8", errors="replace")
            sources.append((path, text, code_of(text)))
    keeping = keepers([code for _, _, code in sources])
    found = 0
    for path, text, code in sources:
        for line, why in sorted(set(findings(text, code, keeping))):
            print(f"{path.relative_to(root)}:{line}: {why}", file=sys.stderr)
            found += 1
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
