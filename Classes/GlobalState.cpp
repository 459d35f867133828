#include "GlobalState.h"

#include "engine/core/Director.h"

int LanguageID = 13;
int sound_flag = 1;
int Touch_Off = 1;
int levelTemp = 0;
bool comeFromHome = false;
int bugs_done = 1;
int Which_Phase = 0;
bool isPop = false;
int Timer_Value = 0;
SettingPannel* settingPannelPhase = nullptr;
bool settingPanelFlag = false;
bool fromPaintView = false;
engine::Vec2 touchPoint{0, 0};
bool foodEatTouchFlag = false;
float ScaleingRatio = 0.0f;
int ScalePixels = 0;
int toyFlag = 1;
engine::ScrollView* pencilScroll = nullptr;
engine::ScrollView* stickerScroll = nullptr;

float POSX() {
    engine::Size win = engine::Director::getInstance()->getWinSize();
    return win.width < win.height ? win.width / 768.0f : win.width / 1024.0f;
}

float POSY() {
    engine::Size win = engine::Director::getInstance()->getWinSize();
    return win.width > win.height ? win.height / 768.0f : win.height / 1024.0f;
}

float DesignScale() { return (POSX() + POSY()) / 2.0f; }

void resetGlobalState() {
    LanguageID = 13;
    sound_flag = 1;
    Touch_Off = 1;
    levelTemp = 0;
    comeFromHome = false;
    bugs_done = 1;
    Which_Phase = 0;
    isPop = false;
    Timer_Value = 0;
    settingPannelPhase = nullptr;
    settingPanelFlag = false;
    fromPaintView = false;
    touchPoint = {0, 0};
    foodEatTouchFlag = false;
    ScaleingRatio = 0.0f;
    ScalePixels = 0;
    toyFlag = 1;
    pencilScroll = nullptr;
    stickerScroll = nullptr;
}
