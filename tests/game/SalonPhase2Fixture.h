#pragma once
// A salon playing phase 2, touches open, with picture sizes that give the
// phase-2 hit tests clear shapes. Points are in the salon layer's space and are
// turned into the world points a finger would touch.
#include <string>
#include <vector>

#include "SalonFixture.h"

namespace salon_test {

// Picture sizes that give the phase-2 hit tests clear shapes (the nail popup
// 600 x 700, nails 40 x 30, the blade 20 x 20 before its 0.8 scale).
inline void setPhase2PictureSizes(harness::Session& session) {
    const struct {
        const char* file;
        float w, h;
    } sizes[] = {
        {"phase2_Nail_popUpBkg.png", 600, 700},
        {"phase2_nailTop1.png", 40, 30},
        {"phase2_nailBottom1.png", 40, 30},
        {"phase2_dumy2.png", 20, 20},  // the blade, at 0.8
        {"phase2_nailClipper_icon.png", 80, 60},
        {"character_nailTop1.png", 14, 14},
        {"character_nailBottom1.png", 14, 14},
        {"phase2_blush_on_tool.png", 60, 60},
        {"Phase3_Indication.png", 100, 100},
        {"phase2_fire.png", 100, 100},
        {"phase2_curver_use.png", 60, 60},
        {"phase2_panle_curver_icon.png", 80, 80},
        {"phase2_panel_straighter_icon.png", 80, 80},
        {"phase2_straightener_04.png", 60, 60},
        {"phase2_decorationBox.png", 80, 80},
        {"phase2_eyeBrowDyeBox1.png", 80, 80},
    };
    for (const auto& s : sizes) session.setPictureSize(s.file, {s.w, s.h});
}

// Finger steps in the salon layer's space for a salon fixture `Base` (a
// finger-move and a finger-up each run a frame), and the phase-2 drags.
template <class Base>
class Phase2Steps : public Base {
protected:
    engine::Vec2 world(engine::Vec2 layerPoint) const { return this->salon->convertToWorldSpace(layerPoint); }
    void down(engine::Vec2 p) { this->touchDown(world(p)); }
    void move(engine::Vec2 p) {
        this->touchMove(world(p));
        this->tick();
    }
    void up(engine::Vec2 p) {
        this->touchUp(world(p));
        this->tick();
    }
    // A finger down at the first point, through the others (`steps` moves a
    // segment, a frame each), held `hold` seconds at each corner, then up.
    void stroke(const std::vector<engine::Vec2>& path, int steps = 8, double hold = 0) {
        down(path.front());
        this->tick();
        for (size_t i = 1; i < path.size(); ++i) {
            for (int s = 1; s <= steps; ++s) {
                move(path[i - 1] + (path[i] - path[i - 1]) * (static_cast<float>(s) / static_cast<float>(steps)));
            }
            if (hold > 0) this->advance(hold);
        }
        up(path.back());
    }
    void tapAt(engine::Vec2 p) {
        down(p);
        this->tick();
        up(p);
    }
    // Taps a menu item (it fires at finger-up) at its world centre.
    void tapItem(const engine::Node* item) {
        ASSERT_NE(item, nullptr);
        this->tap(this->centreOf(item));
        this->tick();
    }

    // The world point whose finger-move puts the popup point at `q`: the move
    // converts its layer point into the popup as if it were a world point.
    engine::Vec2 worldForMovePopupPoint(engine::Vec2 q) const {
        return world(this->salon->nailPopup->convertToWorldSpace(q));
    }
    // A finger-move that puts the blade probe's centre at popup point `blade`.
    void moveBladeTo(engine::Vec2 blade, int paw) {
        const engine::Vec2 offset = paw == 1 ? engine::Vec2(-150, 50) : engine::Vec2(-150, 30);
        lastMove_ = worldForMovePopupPoint(blade - offset);
        this->touchMove(lastMove_);
        this->tick();
    }
    // Lifts the finger where the last blade move left it.
    void liftBlade() {
        this->touchUp(lastMove_);
        this->tick();
    }

    // Ear tint brush picked and dropped on the left (or right) ear.
    void dropEarBrush(bool right) {
        const engine::Vec2 finger = right ? engine::Vec2(691, 805) : engine::Vec2(294, 816);
        stroke({{90, 186}, finger});
    }
    // Shelf clipper dragged onto the left (1) or right (2) paw: the icon is lifted
    // above the shelf, then lowered onto a nail of that paw.
    void clipperOntoPaw(int paw) {
        const float x = paw == 1 ? 280 : 500;
        down({555, 141});
        this->tick();
        using engine::Vec2;
        for (Vec2 p : {Vec2(555, 300), Vec2(x, 300), Vec2(x, 90), Vec2(x, 90)}) move(p);
        up({x, 90});
    }
    // Finger down on the popup's clipper icon (the popup must be open).
    void holdPopupClipper() {
        this->touchDown(this->centreOf(this->salon->popupClipperIcon));
        this->tick();
    }
    // Cuts nail i's bottom, then its top, with the blade.
    void cutNail(int i, int paw) {
        moveBladeTo(this->salon->popupNailBottomHomes[i], paw);
        moveBladeTo(this->salon->popupNailTopHomes[i], paw);
    }
    void cutPaw(int paw) {
        clipperOntoPaw(paw);
        holdPopupClipper();
        for (int i = 1; i <= Charcter_cat::kNails; ++i) cutNail(i, paw);
        liftBlade();
    }

private:
    engine::Vec2 lastMove_;
};

// A salon playing phase 2, touches open, with the picture sizes above.
class Phase2Test : public Phase2Steps<SalonTest> {
protected:
    void SetUp() override {
        setPhase2PictureSizes(*this);
        open(2);
        advance(3.1);  // the phase start keeps touches off for 3 s
        clearAudio();
        clearLogs();
    }
};

}  // namespace salon_test
