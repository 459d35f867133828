// Salon lice: the comb stroke, the lice panel, catching, closing and reviving,
// and the head lice of a new salon.
#include <vector>

#include "ParticleTestSupport.h"
#include "SalonPhase1Fixture.h"

namespace {

using C = Charcter_cat;
using engine::Vec2;

// Plays the salon's lice game through touches, from the comb stroke on the head to the sixth
// catch, and checks what a win, an early close and a new salon leave behind. The helpers build on
// each other: a stroke brings the panel up, the crawling lice are then pinned to known points, and
// taps on those points catch them. They all read the salon pointer, so a salon has to be built
// before they are used. Progress lives in two places: the global bugs_done, 1 until the win and 0
// after it, and the tags of the panel lice.
class Phase1LiceTest : public phase1::Test {
protected:
    // Picks the comb and strokes the head; with lice the panel is up 5.5 s later.
    void combStroke() {
        downOn(salon->combIcon);
        ASSERT_TRUE(salon->combInHand);
        move({416, 712});
        tick(2);
        up({416, 712});
        tick();
    }
    void openPanel() {
        combStroke();
        // The panel counts as open after about 1 s, but 5.5 s lets it finish sliding in and the
        // lice reach full scale, so taps land on settled sprites.
        advance(5.5);
        ASSERT_TRUE(salon->licePanelOpen);
    }
    // Stops the panel lice and sets them down where a test taps them.
    void setLiceAt(const std::vector<Vec2>& places) {
        // Places count from 0 and lice from 1, so places[0] goes to louse 1. A list shorter than
        // six leaves the remaining lice crawling.
        for (size_t i = 0; i < places.size(); ++i) {
            engine::Sprite* louse = salon->licePanelLice[i + 1];
            // The crawl has to stop first, or its running action would move the louse off the
            // point again on the next frame.
            louse->stopAllActions();
            louse->setPosition(places[i]);
        }
    }
    int caught() const {
        int n = 0;
        // A caught louse carries tag 0. The win gives the tags back, so this returns 0 again after
        // the sixth catch.
        for (int i = 1; i <= C::kPanelLice; ++i) n += salon->licePanelLice[i]->getTag() == 0 ? 1 : 0;
        return n;
    }

    // Neighbouring points are at least 100 units apart and a picture is 64 x 64 here, so a tap on
    // one point reaches a single louse.
    const std::vector<Vec2> spread = {{150, 400}, {250, 400}, {350, 400}, {450, 400}, {550, 400}, {450, 600}};
};

TEST_F(Phase1LiceTest, CombStrokeOpensThePanelWithSixCrawlingLice) {
    open();
    combStroke();
    EXPECT_TRUE(salon->popupOpen);
    EXPECT_EQ(salon->checkBoard->getOpacity(), 150);
    advance(1.0);
    EXPECT_TRUE(salon->licePanelOpen);
    EXPECT_EQ(countEffect("we need to kill the bugs .mp3"), 1);
    // An open slot holds its own number and a closed one holds 0, so of the first eight only slot
    // 8 is still open under the panel.
    for (int k = 1; k <= 7; ++k) EXPECT_EQ(salon->toolSlots[k], 0) << "slot " << k;
    EXPECT_EQ(salon->toolSlots[8], 8);
    advance(4.5);
    EXPECT_NEAR(salon->licePanel->getPositionY(), 512, 1e-3);
    EXPECT_NEAR(salon->licePanelClose->getPositionY(), 845, 1e-3);
    for (int i = 1; i <= C::kPanelLice; ++i) {
        EXPECT_NEAR(salon->licePanelLice[i]->getScaleX(), 1, 1e-3) << "louse " << i;
        EXPECT_GT(salon->licePanelLice[i]->getNumberOfRunningActions(), 0) << "louse " << i << " does not crawl";
    }
}

TEST_F(Phase1LiceTest, OnlyCatchableLiceAreCaughtAndOneTouchCanCatchSeveral) {
    open();
    openPanel();
    // Lice 1 and 2 share a point, so a single tap there must catch both, while louse 3 stands
    // apart for the opacity check.
    setLiceAt({{300, 400}, {300, 400}, {500, 400}, {600, 300}, {600, 500}, {200, 500}});
    salon->licePanelLice[3]->setOpacity(200);

    tapAt({300, 400});
    EXPECT_EQ(caught(), 2);
    // 254 looks opaque but is below the full 255 a catch needs, so the later tap on the same point
    // finds nothing to catch.
    EXPECT_EQ(salon->licePanelLice[1]->getOpacity(), 254);
    EXPECT_EQ(countEffect("insect kill.mp3"), 2);
    EXPECT_EQ(countLog("+++++++0++++"), 2);
    ASSERT_NE(salon->liceStarParticle.get(), nullptr);
    EXPECT_EQ(salon->liceStarParticle->getZOrder(), 100000);

    tapAt({500, 400});
    EXPECT_EQ(caught(), 2) << "a louse below full opacity was caught";
    tapAt({300, 400});
    EXPECT_EQ(countEffect("insect kill.mp3"), 2) << "a caught louse was caught again";
    advance(1.1);
    EXPECT_FLOAT_EQ(salon->licePanelLice[1]->getScaleX(), 0);
}

TEST_F(Phase1LiceTest, SixthCatchClosesThePanelAndCountsTheLiceOnce) {
    open();
    openPanel();
    setLiceAt(spread);
    // The bound stops one short of the end: five taps, with the sixth place left for the winning
    // one.
    for (size_t i = 0; i + 1 < spread.size(); ++i) tapAt(spread[i]);
    EXPECT_EQ(caught(), 5);
    EXPECT_EQ(bugs_done, 1);

    tapAt(spread.back());
    // The win comes in stages. The global, the check mark and the head lice change with the catch
    // itself, the panel closes within about 0.5 s, and the step is counted shortly after that.
    EXPECT_EQ(bugs_done, 0);
    EXPECT_EQ(caught(), 0) << "tags are given back so the win runs once";
    EXPECT_TRUE(salon->checkMarkDone[4]);
    EXPECT_FLOAT_EQ(salon->headLice[1]->getScaleX(), 0);
    EXPECT_TRUE(salon->licePanelOpen);
    advance(0.5);
    EXPECT_FALSE(salon->licePanelOpen);
    EXPECT_FALSE(salon->popupOpen);
    for (int k = 1; k <= C::kToolSlots; ++k) EXPECT_EQ(salon->toolSlots[k], k);
    EXPECT_EQ(salon->p1StepCount, 0);
    advance(0.2);
    EXPECT_EQ(salon->p1StepCount, 1);
    // After a win the lice keep their caught opacity; only an early close puts them back to 255.
    for (int i = 1; i <= C::kPanelLice; ++i) EXPECT_EQ(salon->licePanelLice[i]->getOpacity(), 254);

    // Without lice the comb only comes back.
    clearAudio();
    combStroke();
    advance(1.1);
    EXPECT_FALSE(salon->popupOpen);
    EXPECT_TRUE(salon->combIcon->isVisible());
    advance(5);
    EXPECT_FALSE(salon->licePanelOpen);
    EXPECT_EQ(countEffect("we need to kill the bugs .mp3"), 0);
    // A stroke on a head without lice must not count the lice step a second time.
    EXPECT_EQ(salon->p1StepCount, 1);
}

TEST_F(Phase1LiceTest, ClosingEarlyRevivesTheLiceButKeepsTheirCatches) {
    open();
    openPanel();
    setLiceAt(spread);
    for (int i = 0; i < 3; ++i) tapAt(spread[static_cast<size_t>(i)]);
    tapAt(salon->licePanelClose->getPosition());
    EXPECT_EQ(countEffect("other button.mp3"), 1);
    EXPECT_FALSE(salon->licePanelOpen);
    EXPECT_EQ(bugs_done, 1);
    tick();
    EXPECT_NEAR(salon->licePanel->getPositionY(), 2000, 1e-3);
    for (int i = 1; i <= C::kPanelLice; ++i) {
        // Reviving restores the opacity but not the tag: lice 1 to 3 can be touched again, yet
        // still count as caught.
        EXPECT_EQ(salon->licePanelLice[i]->getOpacity(), 255) << "louse " << i;
        EXPECT_FLOAT_EQ(salon->licePanelLice[i]->getScaleX(), 0);
    }
    EXPECT_EQ(caught(), 3);
    EXPECT_TRUE(salon->combIcon->isVisible());

    advance(0.3);
    openPanel();
    setLiceAt(spread);
    // Places 3 to 5 hold lice 4 to 6. Three kept tags and three new ones make the six needed to
    // win.
    for (int i = 3; i < 6; ++i) tapAt(spread[static_cast<size_t>(i)]);
    EXPECT_EQ(bugs_done, 0) << "the three lice caught before the close still count";
    advance(0.8);
    EXPECT_EQ(salon->p1StepCount, 1);
}

// Each catch bursts a star of its own: two lice caught 0.1 s apart both sparkle,
// and each star leaves once it is over; the kept one never dangles.
TEST_F(Phase1LiceTest, LiceCaughtATenthApartSparkleTogetherAndTheirStarsLeave) {
    open();
    openPanel();
    setLiceAt(spread);
    const auto stars = [this] { return salon_test::particlesOf(salon, "Golden2_Star_Explosion_Particle.plist"); };
    down(spread[0]);
    // The reference keeps the first star alive after it leaves the salon, so its parent can still
    // be checked at the end.
    engine::RefPtr<engine::ParticleSystem> first(salon->liceStarParticle);
    // No frame has run since the finger-down, so the catch happens on the touch itself, not on the
    // release.
    ASSERT_TRUE(first);
    tick(6);  // 0.1 s
    up(spread[0]);
    down(spread[1]);
    engine::ParticleSystem* second = salon->liceStarParticle.get();
    ASSERT_NE(second, first.get()) << "the member points at the newest star";
    EXPECT_NEAR(second->getPositionX(), spread[1].x, 1e-3);
    EXPECT_NEAR(second->getPositionY(), spread[1].y, 1e-3);
    EXPECT_FLOAT_EQ(second->getScaleX(), DesignScale());
    tick(12);  // 0.2 s later
    up(spread[1]);
    // By now the first star is 18 frames (0.3 s) old and the second 12 (0.2 s), and both must
    // still show particles.
    EXPECT_GT(first->getParticleCount(), 0);
    EXPECT_GT(second->getParticleCount(), 0);
    EXPECT_EQ(stars(), 2);

    advance(2.0);
    EXPECT_EQ(stars(), 0);
    EXPECT_EQ(first->getParent(), nullptr);
    // This check comes before second is used again: it is a plain pointer, and the salon's own
    // reference is what keeps it valid.
    ASSERT_EQ(salon->liceStarParticle.get(), second) << "still held, not dangling";
    EXPECT_EQ(second->getParent(), nullptr);
    EXPECT_EQ(second->getParticleCount(), 0);
}

TEST_F(Phase1LiceTest, PanelClosedWhileSlidingInStaysClosed) {
    open();
    combStroke();
    advance(1.2);  // the panel is on its way in
    ASSERT_TRUE(salon->licePanelOpen);
    salon->lice_panal_close();
    advance(1.0);
    // A slide-in left running would carry the panel on to y 512, so its resting at 2000 shows that
    // the close stopped it.
    EXPECT_NEAR(salon->licePanel->getPositionY(), 2000, 1e-3);
    EXPECT_NEAR(salon->licePanelClose->getPositionY(), 2000, 1e-3);
    EXPECT_NEAR(salon->licePanelBackdrop->getPositionX(), C::kPark, 1e-3);
}

TEST_F(Phase1LiceTest, EveryNewSalonHasItsLice) {
    // The scene is built by hand instead of with open(), because the lice are checked during the
    // start pause that open() waits out.
    Which_Phase = 1;
    bugs_done = 0;  // won in an earlier salon
    engine::Scene* scene = Charcter_cat::scene();
    run(scene);
    salon = dynamic_cast<Charcter_cat*>(scene->getChildren().front());
    EXPECT_EQ(bugs_done, 1);
    for (int i = 1; i <= C::kHeadLice; ++i) ASSERT_NE(salon->headLice[i], nullptr) << "louse " << i;
    advance(2.0);
    EXPECT_NEAR(salon->headLice[1]->getPositionX(), 472, 1);
    EXPECT_NEAR(salon->headLice[1]->getPositionY(), 871, 1);
    // With the 2.0 s above this makes 3.1 s, the wait open() uses, so touches work from here.
    advance(1.1);
    openPanel();
}

}  // namespace
