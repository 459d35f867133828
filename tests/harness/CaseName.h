#pragma once
// Parameterised tests print a case by its `name`, so test lists and failures
// show "bottle3" instead of the case's bytes. A test file brings it in beside
// its case structs:
//
//   namespace {
//   using harness::PrintTo;
//   struct FooCase { const char* name; ... };
//   ...
//   INSTANTIATE_TEST_SUITE_P(Foos, FooTest, ::testing::ValuesIn(kFoos), ::testing::PrintToStringParamName());
//
// GoogleTest finds it by argument-dependent lookup and prefers it to its own
// printer, being more constrained. A case without a `name` member gets a
// PrintTo of its own.
#include <ostream>

namespace harness {

template <class Case>
concept NamedCase = requires(const Case& c, std::ostream& os) { os << c.name; };

template <NamedCase Case>
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

}  // namespace harness
