// Salon nail popup: the nail bar's quarter steps, the clipper's picture, the
// popup nails back home, and closing the popup before a paw is done.
#include <initializer_list>

#include "Charcter_cat.h"
#include "SalonTouchKit.h"

using namespace engine;

namespace {

using C = Charcter_cat;

using salon::kParkPoint;

// Scales the pieces on the cat that were cut in a popup down to 0.
void hideCutPieces(Sprite* const* pieces, const bool* cut) {
    for (int i = 1; i <= C::kNails; ++i) {
        if (cut[i] && pieces[i]) pieces[i]->setScale(0);
    }
}

}  // namespace

void Charcter_cat::nail_timer(float) {
    if (nailProgressBar) {
        const float now = nailProgressBar->getPercentage();
        for (float from : {0.0f, 25.0f, 50.0f, 75.0f}) {
            if (now == from) {
                nailProgressBar->setPercentage(from + 25);
                break;
            }
        }
    }
    engine::log("progerssbar");
}

void Charcter_cat::nailchange(float) {
    if (nailClipper) nailClipper->setTexture("phase2_nailClipperuse.png");
}

void Charcter_cat::reset_nail(float) {
    for (int i = 1; i <= kNails; ++i) {
        salon::place(popupNailBottoms[i], popupNailBottomHomes[i]);
        salon::place(popupNailTops[i], popupNailTopHomes[i]);
    }
}

void Charcter_cat::closepanel(Ref*) {
    popupOpen = false;
    salon::viewPannel();
    salon::playEffect("tap button.mp3");
    toolTouchEnabled = true;
    nailPopupShown = false;
    Show_Panel();
    openPopupPaw = 0;
    for (bool& enabled : p2ToolEnabled) enabled = true;

    hideCutPieces(pawNailBottomsLeft, nailBottomCutLeft);
    hideCutPieces(pawNailTopsLeft, nailTopCutLeft);
    hideCutPieces(pawNailBottomsRight, nailBottomCutRight);
    hideCutPieces(pawNailTopsRight, nailTopCutRight);

    scheduleOnce(&Charcter_cat::reset_nail, 0.6f);

    for (Node* node : {static_cast<Node*>(popupClipperIcon), static_cast<Node*>(nailClipper),
                       static_cast<Node*>(nailPopup), static_cast<Node*>(nailPopupBackdrop)}) {
        salon::place(node, kParkPoint);
    }
}

void Charcter_cat::p2_clean(float) {
    if (p2ColorPanel) p2ColorPanel->setScale(0);
    closepanel(nullptr);
}
