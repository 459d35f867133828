#pragma once
// A running salon for one phase, with fresh program-wide state.
//
//   class MySalonTest : public salon_test::SalonTest {};
//   TEST_F(MySalonTest, Something) {
//       Charcter_cat* salon = open(2);   // built for phase 2 and run one frame
//       ...
//   }
#include <string>
#include <vector>

#include "Charcter_cat.h"
#include "GlobalState.h"
#include "harness/Harness.h"

namespace salon_test {

// Builds a salon for `phase` (the lice on its head when `bugs` is 1) and runs it.
inline Charcter_cat* openSalon(harness::Session& session, int phase, int bugs = 1) {
    Which_Phase = phase;
    bugs_done = bugs;
    engine::Scene* scene = Charcter_cat::scene();
    session.run(scene);
    return scene->getChildrenCount() == 1 ? dynamic_cast<Charcter_cat*>(scene->getChildren().front()) : nullptr;
}

// The salon's own layers on the salon layer (menus, scroll views) at z from..to.
inline std::vector<engine::Node*> childrenAtZ(const engine::Node* parent, int from, int to) {
    std::vector<engine::Node*> found;
    for (engine::Node* child : parent->getChildren()) {
        if (child->getZOrder() >= from && child->getZOrder() <= to) found.push_back(child);
    }
    return found;
}

inline void expectAt(const engine::Node* node, engine::Vec2 expected, const std::string& what, float eps = 1e-3f) {
    ASSERT_NE(node, nullptr) << what;
    EXPECT_NEAR(node->getPositionX(), expected.x, eps) << what;
    EXPECT_NEAR(node->getPositionY(), expected.y, eps) << what;
}

// A headless test (plain or parameterised) with a salon opened by `open`.
template <class Base>
class SalonFixture : public Base {
protected:
    Charcter_cat* open(int phase, int bugs = 1) {
        salon = openSalon(*this, phase, bugs);
        return salon;
    }
    Charcter_cat* salon = nullptr;
};

using SalonTest = SalonFixture<harness::HeadlessTest>;
template <class P>
using SalonParamTest = SalonFixture<harness::HeadlessParamTest<P>>;

}  // namespace salon_test
