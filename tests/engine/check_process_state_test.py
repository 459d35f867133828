#!/usr/bin/env python3
"""The process-state check's reading of C++: which variables it names as
mutable process-wide state, and what it says about the list.

Usage: check_process_state_test.py
"""
import pathlib
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # leaves no cache in the source tree
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import check_process_state as check  # noqa: E402


def mutable_in(source):
    return sorted(name for name, const, _ in check.Scanner(check.tokens(source)).run() if not const)


# (what, source, the mutable variables it holds)
CASES = [
    # Mutable state, wherever it hides.
    ("int at namespace scope", "int g_count = 0;", ["g_count"]),
    ("pointer in an unnamed namespace", "namespace engine { namespace { Foo* g_foo = nullptr; } }", ["g_foo"]),
    ("no initialiser", "std::string g_name;", ["g_name"]),
    ("braced initialiser", "std::atomic<JavaVM*> g_vm{nullptr};", ["g_vm"]),
    ("parentheses holding literals", 'Foo g_foo(1, "a");', ["g_foo"]),
    ("parentheses holding a name", "Foo g_foo(bar);\nFoo g_other(ns::kDefault);", ["g_foo", "g_other"]),
    ("parentheses holding a braced value", "Foo g_foo(Bar{1});", ["g_foo"]),
    ("pointer to a function", "Size (*g_source)() = nullptr;", ["g_source"]),
    ("pointer to a member function", "void (Node::*g_fn)(float) = nullptr;", ["g_fn"]),
    ("pointer to const", 'const char* g_text = "x";', ["g_text"]),
    ("array of pointers to const", 'const char* g_names[] = {"a", "b"};', ["g_names"]),
    ("template type with a function type", "std::function<void(const Call&)> g_observer;", ["g_observer"]),
    ("thread_local", "thread_local Attachment t_attachment;", ["t_attachment"]),
    ("two declarators", "int g_a = 0, g_b = 1;", ["g_a", "g_b"]),
    ("second declarator no const pointer", "int* const g_fixed = nullptr, g_loose = 0;", ["g_loose"]),
    ("reference", "Foo& g_ref = make();", ["g_ref"]),
    ("struct defined with a variable", "struct State { int n; } g_state;", ["g_state"]),
    ("elaborated type", "struct stat g_info;", ["g_info"]),
    ("inside extern C", 'extern "C" { int g_c = 0; }', ["g_c"]),
    ("after a macro's use", "DECLARE_THING(Foo)\nint g_after = 0;", ["g_after"]),
    ("after an operator", "bool operator<(const A& a, const A& b) { return a.x < b.x; }\nint g_after = 0;",
     ["g_after"]),
    ("after a function with a member initialiser", "Foo::Foo() : a_{1}, b_(2) {}\nint g_after = 0;", ["g_after"]),
    ("one-line function with a local static", "int bump() { static int calls = 0; return ++calls; }",
     ["bump()::calls"]),
    ("local static of a member function", "Foo& Foo::instance() { static Foo* f = new Foo; return *f; }",
     ["Foo::instance()::f"]),
    ("local static of a member function in its class",
     "class Foo {\npublic:\n    static Foo& instance() { static Foo f; return f; }\n};", ["Foo::instance()::f"]),
    ("local static in a lambda", "void f() { auto g = [] { static int n = 0; return ++n; }; g(); }", ["f()::n"]),
    ("local static after a block", "void f() { if (x) { y(); } static int n; }", ["f()::n"]),
    ("local static after a for loop", "void f() { for (int i = 0; i < 3; ++i) {} static int n; }", ["f()::n"]),
    ("local static of a constructor", "Foo::Foo() : a_{1}, b_(2) { static int n; }", ["Foo::Foo()::n"]),
    ("local static struct", "void f() { static struct { int n; } s_state; }", ["f()::s_state"]),
    ("two local statics", "void f() { static int a = 0, b = 0; }", ["f()::a", "f()::b"]),
    ("static thread_local local", "void f() { static thread_local int n; }", ["f()::n"]),
    ("static data member", "class Foo { static int s_count; };", ["Foo::s_count"]),
    ("static inline data member", "struct Foo { static inline int n = 0; };", ["Foo::n"]),
    ("static pointer-to-function member", "struct Foo { static void (*hook)(); };", ["Foo::hook"]),
    ("static member of a nested class", "struct A { struct B { static int n; }; };", ["A::B::n"]),
    ("static member after an access label", "class Foo {\nprivate:\n    static Foo* s_instance;\n};",
     ["Foo::s_instance"]),
    ("static member defined outside its class", "int Foo::s_count = 0;", ["Foo::s_count"]),
    # Constants, functions and the rest: nothing.
    ("constexpr", "constexpr int kMax = 3;", []),
    ("const", "const int kMax = 3;\nconst std::string kName = \"n\";", []),
    ("const array", 'static const char kHex[] = "0123";', []),
    ("const pointers to const", 'const char* const kNames[] = {"a"};', []),
    ("constexpr string view", 'constexpr std::string_view kText = "x";', []),
    ("two constants", "const int kA = 1, kB = 2;", []),
    ("static function", "static int helper(int x) { return x; }", []),
    ("function declarations", "static void reset();\nvoid log(Foo& f);\nint count(int);\nvoid put(Foo);\n"
     "Foo make(Bar);\nFoo read(std::string);\nFoo last(const ns::Bar);\nint size(size_t);\n"
     "jint JNI_OnLoad(JavaVM* vm, void*);\nstatic jstring text(jobject);\nvoid put(value);", []),
    ("default argument", "static Foo* create(const Size& size, Node* container = nullptr, float s = 1.0f);", []),
    ("attribute", 'std::string format(const char* f, ...) __attribute__((format(printf, 1, 2)));', []),
    ("function-pointer parameter", "void setSource(Size (*source)());\nvoid add(void (*hook)());", []),
    ("member-function-pointer parameter",
     "struct C { template <class T> static C* create(T* target, void (T::*fn)()) { return nullptr; } };", []),
    ("variadic parameters", "struct S { template <class... A> static S* create(F* first, A*... rest); };", []),
    ("const static members", "struct Foo { static constexpr size_t kMax = 16; static const int kMin; };", []),
    ("const static member defined outside its class", "const int Foo::kMin = 1;", []),
    ("non-static members", "struct Foo { int count_ = 0; std::vector<int> v_{1, 2}; Foo* next_; };", []),
    ("forward declarations", "class Node;\nstruct Foo;\nenum class Kind : int;\nenum Mode : std::uint8_t;", []),
    ("enum", "enum class Kind { A, B };\nenum Flags { kOne = 1 };", []),
    ("aliases", "using Callback = void (*)();\ntypedef int Id;\nnamespace fs = std::filesystem;", []),
    ("locals", "void f() { int n = 0; std::string s; auto g = [] { return 1; }; }", []),
    ("const local static", "void f() { static const std::vector<std::string> none; }", []),
    ("const local static table", "void f() { static const struct { int a; } kTable[] = {{1}, {2}}; }", []),
    ("extern declaration", "extern int g_elsewhere;", []),
    ("static_assert", "static_assert(sizeof(int) == 4);", []),
    ("comments and strings",
     '// int g_line = 0;\n/* int g_block = 0; */\nconst char* const kText = "int g_s = 0;";', []),
    ("preprocessor lines", "#define STATE int g_macro = 0;\n#if defined(X) || \\\n  defined(Y)\n#endif", []),
    ("constant table of lambdas", "const Piece kPieces[] = {{\"a\", [] { return 1; }}};", []),
]


class ScannerTest(unittest.TestCase):
    def test_each_case_names_exactly_its_mutable_variables(self):
        for what, source, expected in CASES:
            with self.subTest(what):
                self.assertEqual(mutable_in(source), sorted(expected), source)

    def test_unbalanced_braces_are_refused(self):
        for source in ("void f() {", "int g = 0; }"):
            with self.subTest(source):
                with self.assertRaises(ValueError):
                    check.Scanner(check.tokens(source)).run()


class EngineVariablesTest(unittest.TestCase):
    """A static member declared in its class and defined in a source file is named once, where it is defined."""

    def variables(self, files):
        with tempfile.TemporaryDirectory() as d:
            root = pathlib.Path(d)
            for rel, text in files.items():
                (root / rel).parent.mkdir(parents=True, exist_ok=True)
                (root / rel).write_text(text)
            return check.engine_variables(root)

    def test_a_static_member_is_named_where_it_is_defined(self):
        found = self.variables({"engine/include/engine/Foo.h": "class Foo { static int s_count; };",
                                "engine/src/Foo.cpp": "int Foo::s_count = 0;"})
        self.assertEqual(found, {("engine/src/Foo.cpp", "Foo::s_count"): False})

    def test_a_const_static_member_stays_const_where_it_is_defined(self):
        found = self.variables({"engine/include/engine/Foo.h": "class Foo { static const std::string kName; };",
                                "engine/src/Foo.cpp": 'std::string const Foo::kName = "n";'})
        self.assertEqual(found, {("engine/src/Foo.cpp", "Foo::kName"): True})


class ProblemsTest(unittest.TestCase):
    LIST = '''
    {"engine/src/a/A.cpp", "g_a", resetBy("A")},
    {"engine/src/a/A.cpp", "A::instance()::a",
     keptBecause("a reason, \\"quoted\\"")},
    '''

    def test_the_list_is_read_with_wrapped_entries(self):
        self.assertEqual(check.listed_variables(self.LIST), {
            ("engine/src/a/A.cpp", "g_a"): ("resetBy", "A"),
            ("engine/src/a/A.cpp", "A::instance()::a"): ("keptBecause", 'a reason, \\"quoted\\"'),
        })

    def test_a_missing_variable_is_named_with_the_lines_that_list_it(self):
        found = {("engine/src/a/A.cpp", "g_a"): False, ("engine/src/a/A.cpp", "A::instance()::a"): False,
                 ("engine/src/b/B.cpp", "g_new"): False, ("engine/src/b/B.cpp", "kConst"): True}
        out = check.problems(found, check.listed_variables(self.LIST))
        self.assertEqual(len(out), 1)
        self.assertTrue(out[0].startswith("engine/src/b/B.cpp: `g_new` is mutable"), out[0])
        self.assertIn('{"engine/src/b/B.cpp", "g_new", resetBy("PieceName")},', out[0])
        self.assertIn('{"engine/src/b/B.cpp", "g_new", keptBecause("why a reset keeps it")},', out[0])

    def test_a_listed_variable_that_is_gone_or_const_is_named(self):
        found = {("engine/src/a/A.cpp", "g_a"): True}
        out = check.problems(found, check.listed_variables(self.LIST))
        self.assertEqual(len(out), 2)
        self.assertIn('lists {"engine/src/a/A.cpp", "A::instance()::a"}, which is no mutable variable', out[0])
        self.assertIn('lists {"engine/src/a/A.cpp", "g_a"}, which is no mutable variable', out[1])


if __name__ == "__main__":
    unittest.main()
