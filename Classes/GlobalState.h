#pragma once
// Program-wide state shared by the scenes: one instance each, for the life of the
// process. None of it is saved; the persistent keys live in the settings store.
#include "engine/core/Types.h"

class SettingPannel;
namespace engine {
class ScrollView;
}

// The state and its values in a new process.
struct GlobalState {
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
};

extern GlobalState globalState;

// The names the game uses, one per field.
inline int& LanguageID = globalState.LanguageID;
inline int& sound_flag = globalState.sound_flag;
inline int& Touch_Off = globalState.Touch_Off;
inline int& levelTemp = globalState.levelTemp;
inline bool& comeFromHome = globalState.comeFromHome;
inline int& bugs_done = globalState.bugs_done;
inline int& Which_Phase = globalState.Which_Phase;
inline bool& isPop = globalState.isPop;
inline int& Timer_Value = globalState.Timer_Value;
inline SettingPannel*& settingPannelPhase = globalState.settingPannelPhase;
inline bool& settingPanelFlag = globalState.settingPanelFlag;
inline bool& fromPaintView = globalState.fromPaintView;
inline engine::Vec2& touchPoint = globalState.touchPoint;
inline bool& foodEatTouchFlag = globalState.foodEatTouchFlag;
inline float& ScaleingRatio = globalState.ScaleingRatio;
inline int& ScalePixels = globalState.ScalePixels;
inline int& toyFlag = globalState.toyFlag;
inline engine::ScrollView*& pencilScroll = globalState.pencilScroll;
inline engine::ScrollView*& stickerScroll = globalState.stickerScroll;

// Layout factors of the current window (1 under the fixed design resolution).
float POSX();
float POSY();
// Uniform design scale: (POSX + POSY) / 2.
float DesignScale();
// Design point (x, y) under the layout factors.
inline engine::Vec2 P(float x, float y) { return engine::Vec2(x * POSX(), y * POSY()); }
inline engine::Vec2 P(const engine::Vec2& design) { return P(design.x, design.y); }

// Back to the values of a new process (tests).
void resetGlobalState();
