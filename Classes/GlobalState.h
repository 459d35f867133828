#pragma once
// Program-wide state shared by the scenes: one instance each, for the life of the
// process. None of it is saved; the persistent keys live in the settings store.
#include "engine/core/Types.h"

class SettingPannel;
namespace engine {
class ScrollView;
}

extern int LanguageID;
extern int sound_flag;
extern int Touch_Off;
extern int levelTemp;
extern bool comeFromHome;
extern int bugs_done;
extern int Which_Phase;
extern bool isPop;
extern int Timer_Value;
extern SettingPannel* settingPannelPhase;
extern bool settingPanelFlag;
extern bool fromPaintView;
extern engine::Vec2 touchPoint;
extern bool foodEatTouchFlag;
extern float ScaleingRatio;
extern int ScalePixels;
extern int toyFlag;
extern engine::ScrollView* pencilScroll;
extern engine::ScrollView* stickerScroll;

// Layout factors of the current window (1 under the fixed design resolution).
float POSX();
float POSY();
// Uniform design scale: (POSX + POSY) / 2.
float DesignScale();
// Design point (x, y) under the layout factors.
inline engine::Vec2 P(float x, float y) { return engine::Vec2(x * POSX(), y * POSY()); }

// Back to the values of a new process (tests).
void resetGlobalState();
