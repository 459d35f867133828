// Least bodies for salon operations that are built elsewhere. Each later source
// deletes the stubs of the operations it implements.
#include "Charcter_cat.h"

using namespace engine;

// Touch handlers and the return key.
void Charcter_cat::ccTouchesBegan(const TouchSet&) {}  // stub: finger-down
void Charcter_cat::ccTouchesMoved(const TouchSet&) {}  // stub: finger-move
void Charcter_cat::ccTouchesEnded(const TouchSet&) {}  // stub: finger-up
void Charcter_cat::keyBackClicked() {}  // stub: return key

// Pager strips.
void Charcter_cat::create_scrollview() {}  // stub
void Charcter_cat::create_scrollview1() {}  // stub
void Charcter_cat::create_scrollviewForRibbon() {}  // stub
void Charcter_cat::Phase1_Prev_Action(Ref*) {}  // stub
void Charcter_cat::Phase1_Next_Action(Ref*) {}  // stub
void Charcter_cat::P1_Prev_Action(Ref*) {}  // stub
void Charcter_cat::P1_Next_Action(Ref*) {}  // stub
void Charcter_cat::Empty_Function(Ref*) {}  // stub

// Scroll pickers.
void Charcter_cat::create_Lence_Scroll() {}  // stub
void Charcter_cat::create_Food_Scroll() {}  // stub
void Charcter_cat::create_Pendent_Scroll() {}  // stub

// Phase cycle.
void Charcter_cat::Phase1_Action(float) {}  // stub, called by the build: phase-1 set-up
void Charcter_cat::Phase2_Action(float) {}  // stub, called by the build: phase-2 set-up
void Charcter_cat::Phase3_Action(float) {}  // stub, called by the build: phase-3 set-up
void Charcter_cat::Phase_Choose_Timer(float) {}  // stub, called and scheduled every frame by the build: phase watcher
void Charcter_cat::Hide_Phase1(float) {}  // stub
void Charcter_cat::Hide_Phase2(float) {}  // stub
void Charcter_cat::Hide_Phase3(float) {}  // stub

// Phase finale and hand-over.
void Charcter_cat::Swap_ToLevel(float) {}  // stub
void Charcter_cat::ComplatePerticle(float) {}  // stub
void Charcter_cat::p1_level_bug(float) {}  // stub

// Cat expressions.
void Charcter_cat::Ease_Happy(float) {}  // stub
void Charcter_cat::EyeBlink(float) {}  // stub, scheduled by the build every 5 s: blink
void Charcter_cat::Sad_Expression(float) {}  // stub, scheduled by the build after 26 s: sad face
void Charcter_cat::eatingLipsExpression(float) {}  // stub

// Voice prompts, sounds and praise.
void Charcter_cat::set_issoundvar(float) {}  // stub
void Charcter_cat::sound_var_tap(float) {}  // stub
void Charcter_cat::Stop_Sound(float) {}  // stub
void Charcter_cat::Drop_Water_Sound(float) {}  // stub
void Charcter_cat::before_comb_sound(float) {}  // stub
void Charcter_cat::before_hair_drayer_sound(float) {}  // stub
void Charcter_cat::before_shower_sound(float) {}  // stub
void Charcter_cat::before_sampoo_sound(float) {}  // stub
void Charcter_cat::p2_curveSound(float) {}  // stub
void Charcter_cat::startFaceSound(float) {}  // stub
void Charcter_cat::Appriciation_sound(float) {}  // stub
void Charcter_cat::Phase_Starting_Sound(float) {}  // stub
void Charcter_cat::take_cessior_sound(float) {}  // stub
void Charcter_cat::before_spray_sound(float) {}  // stub
void Charcter_cat::before_color_sound(float) {}  // stub
void Charcter_cat::before_hair_comb_sound(float) {}  // stub
void Charcter_cat::General_Appresiation(float) {}  // stub
void Charcter_cat::Food_Appresiation(float) {}  // stub

// Treatment board, progress bar and touch gates.
void Charcter_cat::MUltiTouchON(float) {}  // stub
void Charcter_cat::scisor_on(float) {}  // stub
void Charcter_cat::start_touch(float) {}  // stub
void Charcter_cat::Touch_Enable_False(float) {}  // stub
void Charcter_cat::Touch_Enable_True(float) {}  // stub
void Charcter_cat::p1_touch_on_off_aftr_exp(float) {}  // stub
void Charcter_cat::progress_move(float) {}  // stub
void Charcter_cat::timer_setPercentage(float) {}  // stub
void Charcter_cat::setCheckMark(float) {}  // stub
void Charcter_cat::menuAction(Ref*) {}  // stub
void Charcter_cat::back_Touch_off(float) {}  // stub
void Charcter_cat::Hide_Panel(float) {}  // stub
void Charcter_cat::Show_Panel(float) {}  // stub

// Phase-1 hair effects.
void Charcter_cat::Phase1_change_hair(Ref*) {}  // stub
void Charcter_cat::Phase1_Set_color_to_Hair(float) {}  // stub
void Charcter_cat::Reser_ShopBubble(float) {}  // stub
void Charcter_cat::hair_cut_frist(float) {}  // stub
void Charcter_cat::hair_cut_second(float) {}  // stub
void Charcter_cat::Phase1_move_brush(float) {}  // stub
void Charcter_cat::Scissor_action(float) {}  // stub
void Charcter_cat::tool_completion_plast(float) {}  // stub
void Charcter_cat::spry_hair_frist(float) {}  // stub
void Charcter_cat::spry_hair_second(float) {}  // stub
void Charcter_cat::hair_brush_action_Left(float) {}  // stub
void Charcter_cat::hair_brush_action_right(float) {}  // stub
void Charcter_cat::brush_tool_complete(float) {}  // stub
void Charcter_cat::Hair_up_Left(float) {}  // stub
void Charcter_cat::Hair_up_right(float) {}  // stub
void Charcter_cat::shower_off(float) {}  // stub

// Lice mini-game.
void Charcter_cat::show_comb_icon(float) {}  // stub
void Charcter_cat::comb_movement(float) {}  // stub
void Charcter_cat::lice_movement(float) {}  // stub, called by the build when the head lice exist: head lice crawl
void Charcter_cat::lice_movement_panal(float) {}  // stub
void Charcter_cat::lice_movement_stop(float) {}  // stub
void Charcter_cat::lice_panal_open(float) {}  // stub
void Charcter_cat::lice_panal_close(float) {}  // stub

// Phase-2 effects.
void Charcter_cat::SEtbrushposition(float) {}  // stub
void Charcter_cat::move_brush(float) {}  // stub
void Charcter_cat::move_brushright(float) {}  // stub
void Charcter_cat::animation_forstraighterner(float) {}  // stub
void Charcter_cat::change_Ribin(Ref*) {}  // stub
void Charcter_cat::Set_color_to_Hair(float) {}  // stub
void Charcter_cat::Set_color_to_Hairright(float) {}  // stub
void Charcter_cat::change_hair(Ref*) {}  // stub
void Charcter_cat::Hair_LeftCurly(float) {}  // stub
void Charcter_cat::Hair_RightCurly(float) {}  // stub
void Charcter_cat::Hair_Left_Stright(float) {}  // stub
void Charcter_cat::Hair_Right_Stright(float) {}  // stub

// Phase-2 nails and nail popup.
void Charcter_cat::reset_nail(float) {}  // stub
void Charcter_cat::nail_timer(float) {}  // stub
void Charcter_cat::nailchange(float) {}  // stub
void Charcter_cat::closepanel(Ref*) {}  // stub
void Charcter_cat::p2_clean(float) {}  // stub

// Phase-3 accessories and pickers.
void Charcter_cat::lenseSelect(Ref*) {}  // stub
void Charcter_cat::pendalSelect(Ref*) {}  // stub
void Charcter_cat::foodSelect(Ref*) {}  // stub
void Charcter_cat::setFoodPosition(float) {}  // stub
void Charcter_cat::OutClick(float) {}  // stub
void Charcter_cat::panelClose(Ref*) {}  // stub

// Phase-3 necklace and colour mixing.
void Charcter_cat::Set_Upper_Bottle_Color(float) {}  // stub
void Charcter_cat::Touch_Visible_True(float) {}  // stub
void Charcter_cat::Neckless_Outofscreen_Alltools(float) {}  // stub
void Charcter_cat::Neckless_Competion_Effect(float) {}  // stub
