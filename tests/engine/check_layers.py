#!/usr/bin/env python3
"""Each engine module includes only itself and the modules below it, in the
order the README's Layout table gives, and nothing of the game, the host or
the native glue (Classes/, host/, jni/). The jni/ module, a library of its own,
comes last and alone includes <jni.h>, and engine/engine.h includes none of it:
the rest of the engine builds without a JDK.

Usage: check_layers.py SOURCE_DIR
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
JNI_MODULE = "jni"


def module_order(root):
    for line in (root / "README.md").read_text().splitlines():
        if line.startswith("| `engine/include/engine/`"):
            order = re.findall(r"`([a-z]+)/`", line)
            if order:
                return order
    sys.exit("README.md: the Layout table's engine row gives no module order")


def module_of(rel):
    # include/engine/<module>/X.h, src/<module>/X.cpp; include/engine/engine.h has none.
    parts = rel.parts
    inner = parts[2:] if parts[0] == "include" else parts[1:]
    return inner[0] if len(inner) > 1 else None


def included_module(engine, name):
    m = re.fullmatch(r"engine/([a-z]+)/.+", name)
    if m and (engine / "include" / name).is_file():
        return m.group(1)
    m = re.fullmatch(r"([a-z]+)/.+", name)
    if m and (engine / "src" / name).is_file():
        return m.group(1)
    return None


def main():
    root = pathlib.Path(sys.argv[1])
    engine = root / "engine"
    order = module_order(root)
    if order[-1] != JNI_MODULE:
        sys.exit(f"README.md: the Layout table's engine row must end with the {JNI_MODULE}/ module")
    rank = {m: i for i, m in enumerate(order)}
    problems = []
    files = sorted(p for p in engine.rglob("*") if p.suffix in (".h", ".cpp"))
    for path in files:
        rel = path.relative_to(engine)
        mod = module_of(rel)
        if mod is not None and mod not in rank:
            problems.append(f"engine/{rel}: module {mod}/ is not in the README's order")
            continue
        for kind, name in INCLUDE.findall(path.read_text()):
            if kind == "<":
                if name == "jni.h" and mod != JNI_MODULE:
                    problems.append(f"engine/{rel}: includes <jni.h> outside the {JNI_MODULE}/ module")
                    continue
                owner = next((d for d in ("Classes", "host", "jni") if (root / d / name).exists()), None)
                if owner:
                    problems.append(f"engine/{rel}: includes <{name}> of {owner}/")
                continue
            target = included_module(engine, name)
            if target is None:
                problems.append(f'engine/{rel}: includes "{name}", which is no engine module\'s header')
            elif mod is not None and rank.get(target, len(order)) > rank[mod]:
                problems.append(f'engine/{rel}: {mod}/ includes "{name}" of {target}/, a module above it')
            elif mod is None and target == JNI_MODULE:
                problems.append(f'engine/{rel}: includes "{name}" of {JNI_MODULE}/, which needs a JDK')
    for p in problems:
        print(p)
    print(f"modules, lowest first: {' '.join(order)}; {len(files)} files, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
