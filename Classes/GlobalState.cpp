/*
 * Derives layout factors from the window's shape: 768 by 1024 and 1024 by 768 both give 1, and a
 * square divides by 1024 on both axes.
 */
#include "GlobalState.h"

#include "engine/app/Director.h"

constinit GlobalState globalState;

float POSX() {
    engine::Size win = engine::Director::getInstance()->getWinSize();
    return win.width < win.height ? win.width / 768.0f : win.width / 1024.0f;
}

float POSY() {
    engine::Size win = engine::Director::getInstance()->getWinSize();
    return win.width > win.height ? win.height / 768.0f : win.height / 1024.0f;
}

float DesignScale() { return (POSX() + POSY()) / 2.0f; }

void resetGlobalState() { globalState = GlobalState(); }
