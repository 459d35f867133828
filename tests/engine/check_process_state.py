#!/usr/bin/env python3
"""Every mutable static or namespace-level variable of the engine is listed in
the process reset test (kStateVariables in tests/engine/ProcessStateTest.cpp):
reset, with the pieces of that test that dirty and check it, or kept on
purpose, with the reason. A variable missing from the list fails here, by file
and name, rather than making other tests flaky; so does a listed one that the
engine no longer has.

Looked at, in every source and header under engine/: variables at namespace
scope (in named and unnamed namespaces), static and thread_local locals, and
static data members. Mutable means neither const (for a pointer, the pointer
itself) nor constexpr. Parentheses after a name are read as a parameter list
unless they hold an expression: a literal, an operator, a braced value, or a
lone name that is no type (types being built-in, std::, C or JNI ones, or
capitalised). Code inside macros is not looked at.

Names as listed: `g_x` at namespace scope, `Class::x` for a static member (at
its definition when it has one outside the class), `function()::x` for a local
(`Class::function()::x` in a member function).

Usage: check_process_state.py SOURCE_DIR
"""
import pathlib
import re
import sys

LIST_FILE = "tests/engine/ProcessStateTest.cpp"
RESET_FILE = "engine/src/app/ProcessState.cpp"
LISTED = re.compile(r'\{\s*"([^"]+)",\s*"([^"]+)",\s*(resetBy|keptBecause)\(\s*"((?:[^"\\]|\\.)*)"\s*\)\s*\}')

TOKEN = re.compile(r"""
    (?P<skip> (?:^|(?<=\n))[ \t]*\#(?:\\\n|[^\n])*    # a preprocessor line
            | \s | //[^\n]* | /\*.*?\*/ )
  | (?P<literal> (?:u8|[uUL])?R"(?P<delim>[^(\s]*)\(.*?\)(?P=delim)"
               | (?:u8|[uUL])?"(?:\\.|[^"\\\n])*" | (?:u8|[uUL])?'(?:\\.|[^'\\\n])*'
               | \.?\d(?:[eEpP][+-]|[\w.'])* )
  | (?P<word> [A-Za-z_]\w* )
  | (?P<punct> ::|->|\.\.\.|. )
""", re.X | re.S)
WORD = re.compile(r"[A-Za-z_]\w*$")
MACRO = re.compile(r"[A-Z][A-Z0-9_]*$")
C_TYPE = re.compile(r"\w+_t$|j(?:boolean|byte|char|short|int|long|float|double|size|object|class|string|throwable"
                    r"|array|methodID|fieldID|value)(?:Array)?$")

CLASS_KEYS = {"class", "struct", "union"}
NOT_DECLARATIONS = {"using", "typedef", "static_assert", "friend", "namespace", "asm", "concept", "return"}
BUILTIN_TYPES = {"void", "bool", "char", "char8_t", "char16_t", "char32_t", "wchar_t", "short", "int", "long",
                 "float", "double", "signed", "unsigned", "auto"}
LITERAL_WORDS = {"true", "false", "nullptr", "this"}
NOT_DECLARATOR_PARENS = {"decltype", "alignas", "sizeof", "alignof", "noexcept", "__attribute__"}
OPERATORS = {".", "->", "+", "-", "/", "%", "!", "?", "|", "^", "~", "<", ">", "{}"}
# Markers standing for skipped groups: a class or enum body, a braced value,
# template arguments, array bounds.
CLASS_BODY, ENUM_BODY, BRACED, ANGLED, BOUNDS = "{class}", "{enum}", "{}", "<>", "[]"


def tokens(text):
    return [m.group() for m in TOKEN.finditer(text) if m.lastgroup != "skip"]


def is_word(t):
    return bool(WORD.match(t))


def is_literal(t):
    return bool(re.match(r"""(?:u8|[uUL])?R?["']|\.?\d""", t)) or t in LITERAL_WORDS


def closing(toks, i, opening, close):
    """Index of the token closing the group opened at i (the last token if none does)."""
    depth = 0
    for j in range(i, len(toks)):
        if toks[j] == opening:
            depth += 1
        elif toks[j] == close:
            depth -= 1
            if depth == 0:
                return j
    return len(toks) - 1


def without_groups(toks):
    """The tokens with template arguments, array bounds and attributes each
    made one marker (attributes dropped), and `operator X` one token."""
    out, i = [], 0
    while i < len(toks):
        t = toks[i]
        if t == "operator":
            j = i + 2 if toks[i + 1:i + 3] == ["(", ")"] else i + 1
            while j < len(toks) and toks[j] != "(":
                j += 1
            out.append("operator" + "".join(toks[i + 1:j]))
            i = j
            continue
        if t == "<" and out and (is_word(out[-1]) or out[-1] == ANGLED):
            i = closing(toks, i, "<", ">")
            out.append(ANGLED)
        elif t == "[" and toks[i + 1:i + 2] == ["["]:
            i = closing(toks, i, "[", "]")
        elif t == "__attribute__" and toks[i + 1:i + 2] == ["("]:
            i = closing(toks, i + 1, "(", ")")
        elif t == "[":
            i = closing(toks, i, "[", "]")
            out.append(BOUNDS)
        else:
            out.append(t)
        i += 1
    return out


def declaration_head(stmt):
    head = without_groups(stmt)
    if head[:1] == ["template"]:
        head = head[2:] if head[1:2] == [ANGLED] else head[1:]
    return head


def split_top(toks, separator):
    parts, part, depth = [], [], 0
    for t in toks:
        depth += (t == "(") - (t == ")")
        if t == separator and depth == 0:
            parts.append(part)
            part = []
        else:
            part.append(t)
    parts.append(part)
    return parts


def qualified_before(toks, end):
    """The name ending just before index `end`, with its `A::` qualifiers, and
    where it starts; (None, end) when no name ends there."""
    j = end - 1
    if j < 0 or not (is_word(toks[j]) or toks[j].startswith("operator")):
        return None, end
    start = j
    while start >= 2 and toks[start - 1] == "::":
        k = start - 2
        if toks[k] == ANGLED and k >= 1:
            k -= 1
        if not is_word(toks[k]):
            break
        start = k
    name = "".join(t for t in toks[start:j + 1] if t != ANGLED)
    if start >= 1 and toks[start - 1] == "~":
        start -= 1
        name = "~" + name
    return name, start


def declarator_paren(toks, i):
    """True when the `(` at i opens a declarator such as `(*name)` or `(T::*name)`."""
    j = i + 1
    while toks[j:j + 2] and is_word(toks[j]) and toks[j + 1:j + 2] == ["::"]:
        j += 2
    return toks[j:j + 1] in (["*"], ["&"], ["^"])


def looks_like_parameters(inner):
    """True when the tokens between parentheses read as parameters, not as
    the arguments of a direct initialisation."""
    if not inner or inner == ["void"]:
        return True
    for param in split_top(inner, ","):
        if "=" in param:
            param = param[:param.index("=")]  # a default argument
        if param == ["..."] or any(declarator_paren(param, i) for i, t in enumerate(param) if t == "("):
            continue
        if any(is_literal(t) or t in OPERATORS or t == "(" for t in param):
            return False
        names = qualified_names(param)
        if len(names) == 1 and param[-1] not in ("*", "&", "...") and not is_type(names[0]):
            return False
    return True


def qualified_names(toks):
    """The names among `toks`, `A::b` as one, leaving out const and volatile."""
    text = re.sub(r"\s*::\s*", "::", " ".join(t for t in toks if t != ANGLED))
    return [n for n in re.findall(r"[\w:]+", text) if n not in ("const", "volatile")]


def is_type(name):
    """A lone name in parentheses: a type when it is a built-in one, one of the
    standard library's, a C or JNI one (`size_t`, `jint`) or, as the engine
    writes its types, capitalised."""
    last = name.split("::")[-1]
    return name in BUILTIN_TYPES or name.startswith("std::") or last[:1].isupper() or bool(C_TYPE.match(last))


def parameter_list(head):
    """Index of the `(` opening the parameter list of a function declarator in
    `head` (tokens without groups), or None when it declares no function."""
    for i, t in enumerate(head):
        if t in ("=", BRACED):
            return None
        if t != "(" or i == 0 or head[i - 1] in NOT_DECLARATOR_PARENS:
            continue
        if declarator_paren(head, i):
            return None  # `T (*name)(...)`: a pointer to a function
        if head[i - 1].startswith("operator"):
            return i
        if is_word(head[i - 1]) or head[i - 1] == ANGLED:
            return i if looks_like_parameters(head[i + 1:closing(head, i, "(", ")")]) else None
    return None


def function_name(head):
    i = parameter_list(head)
    return None if i is None else qualified_before(head, i)[0]


def declarator(part):
    """The name one declarator declares and the tokens before that name."""
    head = part
    for stop in ("=", BRACED):
        if stop in head:
            head = head[:head.index(stop)]
    at = head.index("(") if "(" in head else None
    if at is not None and declarator_paren(head, at):
        inner = head[at + 1:closing(head, at, "(", ")")]
        name, start = qualified_before(inner, len(inner))
        return name, head[:at] + inner[:start]
    if at is not None:
        head = head[:at]
    while head and head[-1] == BOUNDS:
        head = head[:-1]
    name, start = qualified_before(head, len(head))
    return name, head[:start]


def is_const(before):
    if "constexpr" in before:
        return True
    pointers = [i for i, t in enumerate(before) if t in ("*", "&")]
    if pointers and before[pointers[-1]] == "*":
        return "const" in before[pointers[-1] + 1:]
    return "const" in before


def declarators(stmt):
    """(name, const) of each variable the declaration `stmt` defines."""
    toks = without_groups(stmt)
    specifiers = []
    bodies = [i for i, t in enumerate(toks) if t in (CLASS_BODY, ENUM_BODY)]
    if bodies:
        specifiers, toks = toks[:bodies[-1] + 1], toks[bodies[-1] + 1:]
    elif toks and toks[0] in CLASS_KEYS | {"enum"}:
        # `struct S name;`, or only `class S;`, which declares no variable.
        end = 2 if toks[1:2] in (["class"], ["struct"]) else 1
        end += 1  # the type's name, then its `::B` parts
        while toks[end:end + 1] in ([ANGLED], ["::"]):
            end += 2 if toks[end] == "::" else 1
        specifiers, toks = toks[:end], toks[end:]
        if toks[:1] == [":"]:
            return []  # an enum's underlying type
    if not toks or parameter_list(toks) is not None or any(t.startswith("operator") for t in toks):
        return []
    found = []
    parts = split_top(toks, ",")
    _, first = declarator(parts[0])
    pointers = [i for i, t in enumerate(first) if t in ("*", "&")]
    shared = first[:pointers[0]] if pointers else first
    for n, part in enumerate(parts):
        name, before = declarator(part)
        if "void" in before and not ({"*", "&"} & set(before)):
            continue  # `void f(Foo);`: no variable is void
        if name and name not in BUILTIN_TYPES:
            found.append((name, is_const(specifiers + (shared if n else []) + before)))
    return found


class Scanner:
    """Walks one file's tokens scope by scope and collects its variables of
    static storage: (name, const, where), where "namespace", "member" or "local"."""

    def __init__(self, toks):
        self.toks = toks
        self.i = 0
        self.depth = 0
        self.found = []

    def run(self):
        self.scope("namespace", [], None)
        return self.found

    def enter(self, kind, classes, function):
        self.depth += 1
        self.scope(kind, classes, function)
        self.depth -= 1

    def scope(self, kind, classes, function):
        """Reads statements up to the `}` that closes this scope."""
        stmt = []
        while self.i < len(self.toks):
            t = self.toks[self.i]
            self.i += 1
            if not stmt and MACRO.match(t) and self.toks[self.i:self.i + 1] == ["("]:
                self.i = closing(self.toks, self.i, "(", ")") + 1  # a macro's use, as `NAME(args)`
                continue
            if t == "}":
                if self.depth == 0:
                    raise ValueError("a `}` closes more than was opened")
                return
            if t == ";":
                self.statement(stmt, kind, classes, function)
                stmt = []
            elif t == ":" and self.label(stmt, kind):
                stmt = []
            elif t == "{":
                stmt = self.brace(stmt, kind, classes, function)
            else:
                stmt.append(t)
        if self.depth:
            raise ValueError("a `{` is never closed")

    @staticmethod
    def label(stmt, kind):
        if kind == "class":
            return stmt in (["public"], ["private"], ["protected"])
        return kind == "block" and (stmt[:1] in (["case"], ["default"]) or len(stmt) == 1 and is_word(stmt[0]))

    def brace(self, stmt, kind, classes, function):
        """Reads the group a `{` in `stmt` opens; returns what is left of the statement."""
        if kind == "block":
            self.enter("block", [], function)
            if stmt[:1] not in (["static"], ["thread_local"]):
                return []  # a block, or braces in a statement that declares nothing static
            if "=" in stmt:
                return stmt + [BRACED]
            if "enum" in stmt:
                return stmt + [ENUM_BODY]
            return stmt + [CLASS_BODY] if CLASS_KEYS & set(stmt) else stmt + [BRACED]
        head = declaration_head(stmt)
        if head[:1] == ["namespace"] or head[:2] == ["inline", "namespace"] or \
                (head[:1] == ["extern"] and len(head) == 2 and is_literal(head[1])):
            self.enter("namespace", classes, None)
            return []
        if "=" in head or stmt.count("(") > stmt.count(")"):
            self.enter("block", [], function)
            return stmt + [BRACED]
        if "enum" in head:
            self.enter("block", [], None)
            return stmt + [ENUM_BODY]
        keys = [i for i, t in enumerate(head) if t in CLASS_KEYS]
        if keys and "(" not in head:
            name = next((t for t in head[keys[0] + 1:] if is_word(t) and t != "final"), None)
            self.enter("class", classes + [name] if name else classes, None)
            return stmt + [CLASS_BODY]
        params = parameter_list(head)
        member_initialiser = params is not None and ":" in head[closing(head, params, "(", ")") + 1:] and \
            (is_word(stmt[-1]) or stmt[-1] == ">")
        if params is not None and not member_initialiser:
            self.enter("block", [], "::".join(classes + [function_name(head)]))
            return []
        self.enter("block", [], function)
        return stmt + [BRACED]

    def statement(self, stmt, kind, classes, function):
        if kind == "block":
            if stmt[:1] in (["static"], ["thread_local"]):
                for name, const in declarators(stmt):
                    self.found.append((f"{function}()::{name}" if function else name, const, "local"))
            return
        head = declaration_head(stmt)
        if not head or head[0] in NOT_DECLARATIONS or head[0] == "extern" and "=" not in head:
            return
        if kind == "class" and "static" not in head and "thread_local" not in head:
            return
        for name, const in declarators(stmt):
            self.found.append(("::".join(classes + [name]), const, "member" if kind == "class" else "namespace"))


def engine_variables(root):
    """{(file, name): const} of every engine variable of static storage."""
    raw = []
    for path in sorted((root / "engine").rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        rel = path.relative_to(root).as_posix()
        try:
            raw += [(rel, name, const, where) for name, const, where in Scanner(tokens(path.read_text())).run()]
        except ValueError as e:
            raise SystemExit(f"{rel}: {e}; the process-state check cannot read this file")
    defined = {name for _, name, _, where in raw if where == "namespace"}
    const_members = {name for _, name, const, where in raw if where == "member" and const}
    found = {}
    for rel, name, const, where in raw:
        if where == "member" and name in defined:
            continue  # named where it is defined
        found[(rel, name)] = const or name in const_members
    return found


def listed_variables(text):
    """{(file, name): (kind, text)} of the list in the reset test."""
    return {(m.group(1), m.group(2)): (m.group(3), m.group(4)) for m in LISTED.finditer(text)}


def problems(found, listed):
    out = []
    mutable = sorted(k for k, const in found.items() if not const)
    for file, name in mutable:
        if (file, name) in listed:
            continue
        out.append(
            f"{file}: `{name}` is mutable process-wide state that the process reset does not list.\n"
            f"  Reset it in resetProcessState() ({RESET_FILE}), add a piece to kPieces in {LIST_FILE}\n"
            f"  that dirties and checks it, and list it in kStateVariables there:\n"
            f'      {{"{file}", "{name}", resetBy("PieceName")}},\n'
            f"  or, when a new process may find it as the last one left it, list it with the reason:\n"
            f'      {{"{file}", "{name}", keptBecause("why a reset keeps it")}},')
    for file, name in sorted(set(listed) - set(mutable)):
        out.append(f'{LIST_FILE} lists {{"{file}", "{name}"}}, which is no mutable variable of the engine '
                   f"(gone, renamed, moved or now const): remove it from kStateVariables")
    return out


def main():
    root = pathlib.Path(sys.argv[1])
    found = engine_variables(root)
    listed = listed_variables((root / LIST_FILE).read_text())
    out = problems(found, listed)
    for line in out:
        print(line)
    kept = sum(1 for kind, _ in listed.values() if kind == "keptBecause")
    print(f"{sum(not c for c in found.values())} mutable static or namespace-level variables in the engine; "
          f"{len(listed) - kept} listed as reset, {kept} as kept; {len(out)} problems")
    return 1 if out else 0


if __name__ == "__main__":
    sys.exit(main())
