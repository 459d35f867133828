#!/usr/bin/env python3
"""Every engine source that holds process-wide state (a static or namespace-scope
variable that is not const) is named in the process reset test, which dirties
and checks that state or lists it as kept on purpose. A new service that the
reset does not know of fails here rather than making other tests flaky.

Usage: check_process_state.py SOURCE_DIR
"""
import pathlib
import re
import sys

KEYWORDS = re.compile(r"(struct|class|enum|union|namespace|using|typedef|template|extern|constexpr|const|"
                      r"static_assert|friend|public|private|protected|return)\b")


def without_templates(text):
    out, depth = [], 0
    for ch in text:
        if ch == "<":
            depth += 1
        elif ch == ">" and depth:
            depth -= 1
        elif depth == 0:
            out.append(ch)
    return "".join(out)


def declares_variable(code):
    """True when a declaration reaches an initialiser or a semicolon before any
    parameter list, or declares a pointer to a function."""
    code = without_templates(code)
    if re.match(r"[\w:\s]+\(\s*\*\s*\w+\s*\)\s*\(", code):
        return True
    found = [i for i in (code.find(c) for c in "=({;") if i >= 0]
    return bool(found) and code[min(found)] != "("


def holds_state(text):
    for line in text.splitlines():
        code = line.split("//")[0].rstrip()
        local = re.match(r"\s+static\s+(.*)", code)
        if local:
            if not KEYWORDS.match(local.group(1)) and declares_variable(local.group(1)):
                return True
        elif re.match(r"[A-Za-z_]", code) and not KEYWORDS.match(code) and declares_variable(code):
            return True
    return False


def main():
    root = pathlib.Path(sys.argv[1])
    src = root / "engine" / "src"
    test = (root / "tests" / "engine" / "ProcessStateTest.cpp").read_text()
    named = set(re.findall(r'"([a-z]+/\w+\.cpp)"', test))
    stateful = [p.relative_to(src).as_posix() for p in sorted(src.rglob("*.cpp")) if holds_state(p.read_text())]
    missing = [f for f in stateful if f not in named]
    for f in missing:
        print(f"engine/src/{f} holds process-wide state that tests/engine/ProcessStateTest.cpp does not name: "
              "reset it in resetProcessState() and add it to the test's pieces, or list it there as kept")
    print(f"{len(stateful)} engine sources hold process-wide state; {len(missing)} not named")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
