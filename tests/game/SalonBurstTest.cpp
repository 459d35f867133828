// Every salon event that bursts particles makes a burst of its own, which leaves
// the layer once it is over: played a thousand times, quickly (the bursts
// overlap) or slowly, each leaves the salon's node count where it started.
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "SalonPhase2Fixture.h"
#include "harness/CaseName.h"

using engine::Vec2;

namespace {

using harness::PrintTo;

using C = Charcter_cat;

// Drives a live salon through one kind of event a thousand times and compares its node count
// before and after. Each case picks an event, a phase and a pace: the fixture opens the phase,
// prepare() brings the salon to where the event can repeat, and fire() sets the guards back and
// triggers it again. The baseline is taken only after prepare() has settled, so whatever the
// preparation adds belongs to the starting count.
enum class Event {
    LiceStar,
    ToolCompletion,
    BoardParticle,
    EarTint,
    SecondLeftCurl,
    Ribbon,
    NailCut,
    PawDone,
    Lens,
    Pendant,
    Eating,
    Diamond,
    NecklaceWorn,
    Paste,
    Tail,
};

struct BurstCase {
    const char* name;
    Event event;
    int phase;
    double pace;  // seconds from one event to the next
};

constexpr int kEvents = 1000;
// One frame at 60 per second. A thousand events then span about 16.7 simulated seconds, against
// 1000 at the slow pace.
constexpr double kQuick = 1.0 / 60;
constexpr double kSlow = 1.0;
// fire() puts louse 1 here and taps it. prepare() parks the lice at x 600, so the others stay 300
// to the side of the tap.
const Vec2 kLouse(300, 400);

class SalonBurstTest : public salon_test::Phase2Steps<salon_test::SalonParamTest<BurstCase>> {
protected:
    void SetUp() override {
        // Set before open(), so the sizes are in place when the phase 2 salon is built.
        if (GetParam().phase == 2) salon_test::setPhase2PictureSizes(*this);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so prepare() and fire()
        // can use salon without a null check.
        ASSERT_NE(open(GetParam().phase), nullptr);
        advance(3.1);  // the phase start's touch pause
    }

    // What an event needs open before it can happen again and again.
    void prepare(Event event) {
        C& c = *salon;
        switch (event) {
            case Event::LiceStar:
                down(c.combIcon->getPosition());
                tick();
                move({416, 712});
                tick();
                up({416, 712});
                advance(5.5);
                ASSERT_TRUE(c.licePanelOpen);
                // Lice count from 1. Their actions are stopped first, or they would wander from
                // where they are parked: louse 1 at (600, 280), louse 2 at (600, 360).
                for (int i = 1; i <= C::kPanelLice; ++i) {
                    c.licePanelLice[i]->stopAllActions();
                    c.licePanelLice[i]->setPosition(600, 200 + 80.0f * static_cast<float>(i));
                }
                break;
            case Event::Ribbon: c.create_scrollviewForRibbon(); break;
            case Event::NailCut:
            case Event::PawDone:
                clipperOntoPaw(1);
                ASSERT_EQ(c.openPopupPaw, 1);
                holdPopupClipper();
                ASSERT_TRUE(c.popupClipperHeld);
                break;
            case Event::Lens: c.create_Lence_Scroll(); break;
            case Event::Pendant: c.create_Pendent_Scroll(); break;
            case Event::Eating:
            case Event::Diamond:
            case Event::Tail:
                if (event == Event::Eating) c.create_Food_Scroll();  // it holds the food in hand
                down({384, 760});  // a finger on the salon, moved by each event
                tick();
                break;
            // The remaining events call the salon directly in fire() and need nothing open.
            default: break;
        }
    }

    // The event once more, with what its guards need set again.
    void fire(Event event, int n) {
        C& c = *salon;
        // Even events aim at the plain point and odd ones half a unit to the right: Eating goes to
        // x 393, 393.5, then 393 again.
        const Vec2 jitter(n % 2 ? 0.5f : 0.0f, 0);  // each finger-move is a move
        switch (event) {
            case Event::LiceStar: {
                engine::Sprite* louse = c.licePanelLice[1];
                // Actions left from the last tap must stop first, or they could go on changing the
                // scale and opacity set below.
                louse->stopAllActions();
                louse->setScale(DesignScale());
                louse->setOpacity(255);
                louse->setTag(1);
                louse->setPosition(kLouse);
                tapAt(kLouse);
                break;
            }
            case Event::ToolCompletion: c.tool_completion_plast(); break;
            case Event::BoardParticle:
                // With the mark cleared, step 0 counts as not yet done and can be completed again.
                c.checkMarkDone[0] = false;
                c.markStepDone(0);
                break;
            case Event::EarTint: c.Set_color_to_Hair(); break;
            case Event::SecondLeftCurl:
                // One half is styled and the bar stands at 50, so this curl is the second one.
                // Stopping the bar's actions keeps an earlier fill from overwriting the 50.
                c.styleHalfDone = 1;
                c.p2ProgressBar->stopAllActions();
                c.p2ProgressBar->setPercentage(50);
                c.Hair_LeftCurly();
                break;
            case Event::Ribbon: c.change_Ribin(c.p2StripItems[0]); break;
            case Event::NailCut:
                armLeftPaw(0);
                moveBladeTo(c.popupNailBottomHomes[1] + jitter, 1);
                break;
            case Event::PawDone:
                // Three tops are cut and nail 1's bottom is already hit, so the blade on nail 1's
                // top makes the cut that finishes the paw.
                armLeftPaw(3);
                c.popupBottomHitLeft[1] = true;
                moveBladeTo(c.popupNailTopHomes[1] + jitter, 1);
                break;
            case Event::Lens: c.lenseSelect(c.lensItems[0]); break;
            case Event::Pendant: c.pendalSelect(c.pendantItems[0]); break;
            case Event::Eating:
                c.foodDragging = true;
                move(Vec2(393, 515) + jitter);
                break;
            case Event::Diamond:
                c.diamondStates[1] = 1;
                move(Vec2(204, 438) + jitter);
                break;
            case Event::NecklaceWorn:
                for (int d = 1; d <= C::kDiamondsPerNecklace; ++d) c.diamondStates[d] = 2;
                c.Neckless_Competion_Effect();
                break;
            case Event::Paste:
                c.bottleStates[1] = 2;
                c.Touch_Visible_True();
                break;
            case Event::Tail:
                c.tailPaintState = 1;
                move(Vec2(114, 364) + jitter);
                break;
        }
    }

    // The left paw's popup open for cutting, `topsCut` tops already cut, its
    // nails back home.
    void armLeftPaw(int topsCut) {
        C& c = *salon;
        c.openPopupPaw = 1;
        c.popupJustOpened = false;
        c.popupClipperHeld = true;
        c.leftPawTopsCut = topsCut;
        // Actions stop before positions are set, here and for the nails. One still running would
        // carry its sprite off again, and a blade aimed at a home position would miss.
        c.nailPopup->stopAllActions();
        c.nailPopup->setPosition(387, 528);
        for (int i = 1; i <= C::kNails; ++i) {
            c.popupBottomHitLeft[i] = false;
            for (engine::Sprite* nail : {c.popupNailBottoms[i], c.popupNailTops[i]}) nail->stopAllActions();
            c.popupNailBottoms[i]->setPosition(c.popupNailBottomHomes[i]);
            c.popupNailTops[i]->setPosition(c.popupNailTopHomes[i]);
        }
    }

    int bursts() const {
        int n = 0;
        // A true comparison adds 1, so n counts the salon's direct children that are particle
        // systems.
        for (engine::Node* child : salon->getChildren()) n += dynamic_cast<engine::ParticleSystem*>(child) != nullptr;
        return n;
    }
};

TEST_P(SalonBurstTest, AThousandEventsLeaveTheNodeCountWhereItStarted) {
    const BurstCase& row = GetParam();
    prepare(row.event);
    advance(3.0);  // what the preparation burst is over
    const int nodes = salon->countNodes();
    // Emitters already on the layer are not this event's, so the checks compare with this number
    // and not with zero.
    const int emitters = bursts();

    int most = emitters;
    for (int n = 0; n < kEvents; ++n) {
        fire(row.event, n);
        // Counted before time moves on, while the new burst is still on the layer.
        ASSERT_GT(bursts(), emitters) << "event " << n << " made no burst";
        most = std::max(most, bursts());
        advance(row.pace);
    }
    // The exact comparison holds because pace is a copy of the constant.
    if (row.pace == kQuick) {
        EXPECT_GE(most, emitters + 2) << "quick bursts overlap";
    }

    // Gives the last bursts up to 40 steps of 0.25 s, ten seconds in all, and stops as soon as the
    // count is back.
    for (int wait = 0; wait < 40 && salon->countNodes() != nodes; ++wait) advance(0.25);
    EXPECT_EQ(salon->countNodes(), nodes);
    EXPECT_EQ(bursts(), emitters);
}

std::vector<BurstCase> burstCases() {
    const struct {
        const char* name;
        Event event;
        int phase;
    } events[] = {
        {"LiceStar", Event::LiceStar, 1},       {"ToolCompletion", Event::ToolCompletion, 1},
        {"BoardParticle", Event::BoardParticle, 1}, {"EarTint", Event::EarTint, 2},
        {"SecondLeftCurl", Event::SecondLeftCurl, 2}, {"Ribbon", Event::Ribbon, 2},
        {"NailCut", Event::NailCut, 2},         {"PawDone", Event::PawDone, 2},
        {"Lens", Event::Lens, 3},               {"Pendant", Event::Pendant, 3},
        {"Eating", Event::Eating, 3},           {"Diamond", Event::Diamond, 3},
        {"NecklaceWorn", Event::NecklaceWorn, 3}, {"Paste", Event::Paste, 3},
        {"Tail", Event::Tail, 3},
    };
    std::vector<BurstCase> cases;
    // Fifteen events at two paces make 30 cases.
    for (const auto& e : events) {
        cases.push_back({e.name, e.event, e.phase, kQuick});
        cases.push_back({e.name, e.event, e.phase, kSlow});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryBurst, SalonBurstTest, testing::ValuesIn(burstCases()),
                         [](const testing::TestParamInfo<BurstCase>& c) {
                             // Gives names such as LiceStarQuickly. GoogleTest needs them unique
                             // and free of spaces, so the table's names must be too.
                             return std::string(c.param.name) + (c.param.pace == kQuick ? "Quickly" : "Slowly");
                         });

}  // namespace
