/*
 * Checks a random source with static state that hands out scripted values first and then falls
 * back to a generator. Scripts and seeds outlive a single call, so the fixture resets the source
 * after each test.
 */
#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/services/Random.h"

using engine::Random;

namespace {

class RandomTest : public ::testing::Test {
protected:
    void TearDown() override { Random::reset(); }
};

TEST_F(RandomTest, ScriptedValuesComeFirstThenTheGenerator) {
    Random::scriptLrand48({5, 0, 7});
    Random::scriptLrand48({2, 1});  // replaces the earlier script
    Random::scriptArc4random({0xffffffffu});
    EXPECT_EQ(Random::lrand48(), 2);
    EXPECT_EQ(Random::lrand48(), 1);
    EXPECT_EQ(Random::arc4random(), 0xffffffffu);

    ::srand48(42);
    // Seeding with 42 twice rewinds the C library's sequence, so the wrapper must produce the same
    // a and b once its script is used up.
    long a = ::lrand48(), b = ::lrand48();
    ::srand48(42);
    EXPECT_EQ(Random::lrand48(), a);  // the C library's own generator
    EXPECT_EQ(Random::lrand48(), b);
}

TEST_F(RandomTest, SeedRepeatsBothSequences) {
    auto draw = [] {
        std::vector<uint64_t> v;
        for (int i = 0; i < 8; ++i) v.push_back(static_cast<uint64_t>(Random::lrand48()));
        for (int i = 0; i < 8; ++i) v.push_back(Random::arc4random());
        return v;
    };
    Random::seed(7);
    auto first = draw();
    Random::seed(7);
    EXPECT_EQ(draw(), first);
    Random::seed(8);
    EXPECT_NE(draw(), first);
    for (size_t i = 0; i < 8; ++i) EXPECT_LT(first[i], 1ull << 31);  // lrand48's range
}

TEST_F(RandomTest, ResetDropsScripts) {
    Random::scriptLrand48({-1});
    Random::scriptArc4random({3, 3, 3});
    Random::reset();
    EXPECT_GE(Random::lrand48(), 0);
    // One 3 could come up by chance, so the test fails only when three draws in a row match the
    // dropped script.
    EXPECT_FALSE(Random::arc4random() == 3 && Random::arc4random() == 3 && Random::arc4random() == 3);
}

}  // namespace
