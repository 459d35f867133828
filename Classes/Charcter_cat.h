#pragma once
// The salon: one layer holding every node, flag, counter and position table of
// the three treatment phases. Nodes are built once and parked when unused.
//
// Slot arrays are indexed by slot number: arrays whose slots start at 1 have one
// entry more than their last slot (entry 0 stays empty); picker arrays hold the
// item with tag t in entry t - 1; check-mark arrays and p2ToolEnabled start at 0.
//
// Operations that run as timers or action call-backs take the frame time and
// ignore it (`float dt = 0`, so they can also be called directly); menu
// call-backs take the tapped item.
//
// Sources: Charcter_cat.cpp (create, scene, build frame, build kit),
// Charcter_cat_Build*.cpp (the build pieces), one Charcter_cat_<Topic>.cpp per
// topic (touch handlers, effects, voice, board, finale, ...).
#include "engine/engine.h"

class MenuTouchDown;

class Charcter_cat : public engine::Layer {
public:
    // Slot counts (the last slot number of each run).
    static constexpr int kHeadLice = 5;
    static constexpr int kFoamSlots = 50;
    static constexpr int kFoamPlacedLeft = 37;
    static constexpr int kFoamPlacedRight = 27;
    static constexpr int kFoamReactive = 37;    // spots that react to the bottle
    static constexpr int kDropSlots = 100;
    static constexpr int kDropsPlacedLeft = 34;
    static constexpr int kDropsPlacedRight = 37;
    static constexpr int kDryerDrops = 37;      // drops tested by the dryer
    static constexpr int kPanelLice = 6;
    static constexpr int kColorSamples = 16;
    static constexpr int kStripItems = 16;
    static constexpr int kPendants = 17;
    static constexpr int kFoods = 9;
    static constexpr int kLenses = 9;
    static constexpr int kNails = 4;
    static constexpr int kCutListCapacity = 50; // append only below this count
    static constexpr int kToolSlots = 8;
    static constexpr int kP2Tools = 5;
    static constexpr int kNecklaces = 4;
    static constexpr int kDiamondsPerNecklace = 5;
    static constexpr int kDiamonds = kNecklaces * kDiamondsPerNecklace;
    static constexpr int kBottles = 5;
    static constexpr int kUpperBottles = 3;
    static constexpr int kFormulaSigns = 2;
    static constexpr int kSteps = 15;           // treatment-board steps 0..14

    // Raw park position of unused nodes.
    static constexpr float kPark = 100000.0f;
    // The tint that leaves a picture's own colours.
    static constexpr engine::Color3B kWhite{255, 255, 255};

    static Charcter_cat* create();
    static engine::Scene* scene();

    ~Charcter_cat() override;
    bool init() override;
    void ccTouchesBegan(const engine::TouchSet& touches) override;
    void ccTouchesMoved(const engine::TouchSet& touches) override;
    void ccTouchesEnded(const engine::TouchSet& touches) override;
    void keyBackClicked() override;

    // Pager strips -------------------------------------------------------------
    void create_scrollview();
    void create_scrollview1();
    void create_scrollviewForRibbon();
    void Phase1_Prev_Action(engine::Ref* sender);
    void Phase1_Next_Action(engine::Ref* sender);
    void P1_Prev_Action(engine::Ref* sender);
    void P1_Next_Action(engine::Ref* sender);
    void Empty_Function(engine::Ref* sender);

    // Scroll pickers -----------------------------------------------------------
    void create_Lence_Scroll();
    void create_Food_Scroll();
    void create_Pendent_Scroll();

    // Phase cycle --------------------------------------------------------------
    void Phase1_Action(float dt = 0);
    void Phase2_Action(float dt = 0);
    void Phase3_Action(float dt = 0);
    void Phase_Choose_Timer(float dt = 0);
    void Hide_Phase1(float dt = 0);
    // Treats a null first strip menu as no strip.
    void Hide_Phase2(float dt = 0);
    void Hide_Phase3(float dt = 0);

    // Phase finale and hand-over -----------------------------------------------
    void Swap_ToLevel(float dt = 0);
    void ComplatePerticle(float dt = 0);
    void p1_level_bug(float dt = 0);

    // Cat expressions ----------------------------------------------------------
    void Ease_Happy(float dt = 0);
    void EyeBlink(float dt = 0);
    void Sad_Expression(float dt = 0);
    void eatingLipsExpression(float dt = 0);

    // Voice prompts, sounds and praise -----------------------------------------
    void set_issoundvar(float dt = 0);
    void sound_var_tap(float dt = 0);
    void Stop_Sound(float dt = 0);
    void Drop_Water_Sound(float dt = 0);
    void before_comb_sound(float dt = 0);
    void before_hair_drayer_sound(float dt = 0);
    void before_shower_sound(float dt = 0);
    void before_sampoo_sound(float dt = 0);
    void p2_curveSound(float dt = 0);
    void startFaceSound(float dt = 0);
    void Appriciation_sound(float dt = 0);
    void Phase_Starting_Sound(float dt = 0);
    void take_cessior_sound(float dt = 0);
    void before_spray_sound(float dt = 0);
    void before_color_sound(float dt = 0);
    void before_hair_comb_sound(float dt = 0);
    void General_Appresiation(float dt = 0);
    void Food_Appresiation(float dt = 0);

    // Treatment board, progress bar and touch gates ------------------------------
    void MUltiTouchON(float dt = 0);
    void scisor_on(float dt = 0);
    void start_touch(float dt = 0);
    void Touch_Enable_False(float dt = 0);
    void Touch_Enable_True(float dt = 0);
    void p1_touch_on_off_aftr_exp(float dt = 0);
    void progress_move(float dt = 0);
    void timer_setPercentage(float dt = 0);
    void setCheckMark(float dt = 0);
    void menuAction(engine::Ref* sender);
    void back_Touch_off(float dt = 0);
    // Settings panel buttons hidden (or shown) and the board button dimmed (or restored).
    void Hide_Panel(float dt = 0);
    void Show_Panel(float dt = 0);

    // Phase-1 hair effects -----------------------------------------------------
    void Phase1_change_hair(engine::Ref* sender);
    void Phase1_Set_color_to_Hair(float dt = 0);
    void Reser_ShopBubble(float dt = 0);
    void hair_cut_frist(float dt = 0);
    void hair_cut_second(float dt = 0);
    void Phase1_move_brush(float dt = 0);
    void Scissor_action(float dt = 0);
    void tool_completion_plast(float dt = 0);
    void spry_hair_frist(float dt = 0);
    void spry_hair_second(float dt = 0);
    void hair_brush_action_Left(float dt = 0);
    void hair_brush_action_right(float dt = 0);
    void brush_tool_complete(float dt = 0);
    void Hair_up_Left(float dt = 0);
    void Hair_up_right(float dt = 0);
    void shower_off(float dt = 0);

    // Lice mini-game -----------------------------------------------------------
    void show_comb_icon(float dt = 0);
    void comb_movement(float dt = 0);
    void lice_movement(float dt = 0);
    void lice_movement_panal(float dt = 0);
    void lice_movement_stop(float dt = 0);
    void lice_panal_open(float dt = 0);
    void lice_panal_close(float dt = 0);

    // Phase-2 effects ----------------------------------------------------------
    void SEtbrushposition(float dt = 0);
    void move_brush(float dt = 0);
    void move_brushright(float dt = 0);
    void animation_forstraighterner(float dt = 0);
    void change_Ribin(engine::Ref* sender);
    void Set_color_to_Hair(float dt = 0);
    void Set_color_to_Hairright(float dt = 0);
    void change_hair(engine::Ref* sender);
    void Hair_LeftCurly(float dt = 0);
    void Hair_RightCurly(float dt = 0);
    void Hair_Left_Stright(float dt = 0);
    void Hair_Right_Stright(float dt = 0);

    // Phase-2 nails and nail popup ---------------------------------------------
    void reset_nail(float dt = 0);
    void nail_timer(float dt = 0);
    void nailchange(float dt = 0);
    void closepanel(engine::Ref* sender);
    void p2_clean(float dt = 0);

    // Phase-3 accessories and pickers ------------------------------------------
    void lenseSelect(engine::Ref* sender);
    void pendalSelect(engine::Ref* sender);
    void foodSelect(engine::Ref* sender);
    void setFoodPosition(float dt = 0);
    void OutClick(float dt = 0);
    void panelClose(engine::Ref* sender);

    // Phase-3 necklace and colour mixing ---------------------------------------
    void Set_Upper_Bottle_Color(float dt = 0);
    void Touch_Visible_True(float dt = 0);
    void Neckless_Outofscreen_Alltools(float dt = 0);
    void Neckless_Competion_Effect(float dt = 0);

    // ==========================================================================
    // Members, in groups.

    // --- pager-strip nodes (made each time a strip opens).
    engine::MenuItemImage* leftPnlItem = nullptr;
    engine::MenuItemImage* rightPnlItem = nullptr;
    engine::Menu* leftPnlMenu = nullptr;
    engine::Menu* rightPnlMenu = nullptr;
    engine::MenuItemImage* p2NextItem = nullptr;
    engine::MenuItemImage* p2PrevItem = nullptr;
    engine::MenuItemImage* p1NextItem = nullptr;
    engine::MenuItemImage* p1PrevItem = nullptr;
    engine::Menu* p2NextMenu = nullptr;
    engine::Menu* p2PrevMenu = nullptr;
    engine::Menu* p1NextMenu = nullptr;
    engine::Menu* p1PrevMenu = nullptr;

    // --- room and phase-1 bar mode.
    engine::Sprite* background = nullptr;
    engine::ParticleSystem* fullScreenParticle = nullptr;
    int progressBarMode = 0;

    // --- the cat rig and the shelf.
    engine::LayerColor* headHolder = nullptr;
    engine::LayerColor* catRoot = nullptr;
    engine::LayerColor* bodyHolder = nullptr;
    engine::Sprite* catBody = nullptr;
    engine::Sprite* catChest = nullptr;
    engine::Sprite* catTail = nullptr;
    engine::Sprite* catPaw = nullptr;
    engine::Sprite* catFace = nullptr;
    engine::Sprite* eyeWhiteLeft = nullptr;
    engine::Sprite* eyeWhiteRight = nullptr;
    engine::Sprite* eyeballLeft = nullptr;
    engine::Sprite* eyeballRight = nullptr;
    engine::Sprite* eyelidLeft = nullptr;
    engine::Sprite* eyelidRight = nullptr;
    engine::Sprite* earLeft = nullptr;
    engine::Sprite* earRight = nullptr;
    engine::Sprite* eyebrowLeft = nullptr;
    engine::Sprite* eyebrowRight = nullptr;
    engine::Sprite* lips = nullptr;
    engine::Sprite* hairLeft = nullptr;
    engine::Sprite* hairRight = nullptr;
    engine::Sprite* bodyHairLeft = nullptr;
    engine::Sprite* bodyHairRight = nullptr;
    engine::Sprite* faceDirtLeft = nullptr;
    engine::Sprite* faceDirtRight = nullptr;
    engine::Sprite* bodyDirtLeft = nullptr;
    engine::Sprite* bodyDirtRight = nullptr;
    engine::Sprite* shelf = nullptr;

    // --- head lice (slots 1..5; empty unless bugs_done was 1 at the build).
    engine::Sprite* headLice[kHeadLice + 1] = {};
    // Stored by the build: (351,897), (454,935), (420,864), (395,929), (501,920).
    engine::Vec2 headLicePositions[kHeadLice + 1] = {};

    // --- eye follow (rest points stored by the build: (266,603), (461,603)).
    engine::Vec2 eyeballHomeLeft;
    engine::Vec2 eyeballHomeRight;
    float eyeFollowFactor = 0.02f;

    // --- phase-1 state and counters.
    bool hairUpLeft = true;
    bool hairUpRight = true;
    bool hairBrushInHand = false;
    bool p1ColorPanelOpen = false;
    bool applierInHand = false;
    bool dryerInHand = false;
    bool combInHand = false;
    bool colorChosenLeft = false;
    bool colorChosenRight = false;
    bool cutSideLeft = false;
    bool cutSideRight = false;
    bool scissorsInHand = false;
    bool sprayInHand = false;
    // Tool k may be picked up while entry k holds k (1 shampoo, 2 shower,
    // 3 dryer, 4 brush, 5 spray, 6 scissors, 7 colour, 8 comb and lice).
    int toolSlots[kToolSlots + 1] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    int hairCutStage = 1;
    int colorTargetLeft = 0;
    int colorTargetRight = 0;
    int sprayTargetLeft = 0;
    int sprayTargetRight = 0;
    float touchBeganX = 0;
    float touchBeganY = 0;
    bool toolBusy = false;
    int dryerSoundId = 0;
    int cutPendingLeft = 0;
    int cutPendingRight = 0;
    float foamAmountLeft = 0;
    float foamAmountRight = 0;
    int bubblePopCountLeft = 0;
    int bubblePopCountRight = 0;
    int snipCountLeft = 0;
    int snipCountRight = 0;
    int sprayAmountLeft = 0;
    int sprayAmountRight = 0;
    bool brushDone = false;
    int cutStageLeft = 0;
    int cutStageRight = 0;
    int growStageLeft = 0;
    int growStageRight = 0;
    bool sprayDoneLeft = false;
    bool sprayDoneRight = false;
    bool shampooInHand = false;
    bool licePanelOpen = false;
    int sprayEnabled = 0;
    int showerState = 0;
    bool bubblesOut = false;
    int dryingEnabled = 0;
    int dryCountLeft = 0;
    int dryCountRight = 0;
    int brushCountLeft = 0;
    int brushCountRight = 0;
    int brushDoneLeft = 0;
    int brushDoneRight = 0;

    // --- phase-1 tools and hints.
    engine::Sprite* shower = nullptr;
    engine::Sprite* hairBrushIcon = nullptr;
    engine::Sprite* sprayTool = nullptr;
    engine::Sprite* scissorsIcon = nullptr;
    engine::Sprite* scissors = nullptr;
    engine::Sprite* colorBox = nullptr;
    engine::Sprite* combIcon = nullptr;
    engine::Sprite* comb = nullptr;
    engine::Sprite* shampooBottle = nullptr;
    engine::Sprite* dryer = nullptr;
    engine::Sprite* combIndication = nullptr;
    engine::Sprite* brushIndicationLeft = nullptr;
    engine::Sprite* brushIndicationRight = nullptr;
    engine::Sprite* scissorsIndicationLeft = nullptr;
    engine::Sprite* scissorsIndicationRight = nullptr;
    engine::Sprite* sprayIndicationLeft = nullptr;
    engine::Sprite* sprayIndicationRight = nullptr;
    engine::Sprite* colorIndicationLeft = nullptr;
    engine::Sprite* colorIndicationRight = nullptr;

    // --- dryer flags (slots 1..37).
    bool bubblePoppedLeft[kDryerDrops + 1] = {};
    bool bubblePoppedRight[kDryerDrops + 1] = {};

    // --- dryer probes and hint bubble.
    engine::Sprite* dryerHitArea = nullptr;
    engine::Sprite* dryerProbe = nullptr;
    engine::Sprite* scissorsBubble = nullptr;

    // --- shampoo foam (sprites and homes slots 1..50, flags 1..37).
    engine::Sprite* shampooFoamLeft[kFoamSlots + 1] = {};
    bool foamAppliedLeft[kFoamReactive + 1] = {};
    bool foamAppliedRight[kFoamReactive + 1] = {};
    engine::Sprite* shampooFoamRight[kFoamSlots + 1] = {};
    engine::Vec2 shampooFoamPositionsLeft[kFoamSlots + 1] = {};
    engine::Vec2 shampooFoamPositionsRight[kFoamSlots + 1] = {};

    // --- brush, colour panel and hair-colour strip.
    engine::Sprite* hairBrush = nullptr;
    engine::Sprite* colorPanel = nullptr;
    engine::Sprite* colorPanelClose = nullptr;
    engine::Sprite* applier = nullptr;
    engine::Sprite* colorPanelCloseArea = nullptr;
    engine::MenuItemImage* colorSampleItems[kColorSamples + 1] = {};  // slots 1..16
    engine::Menu* colorSampleMenus[kColorSamples + 1] = {};

    // --- snip animation and lice panel.
    engine::Animation* scissorsAnimation = nullptr;
    engine::Sprite* licePanel = nullptr;
    engine::Sprite* licePanelBackdrop = nullptr;
    engine::Sprite* licePanelFrameCurly = nullptr;
    engine::Sprite* licePanelFrameLeft = nullptr;
    engine::Sprite* licePanelFrameRight = nullptr;
    engine::Sprite* licePanelClose = nullptr;
    engine::Sprite* licePanelLice[kPanelLice + 1] = {};  // slots 1..6
    // Stored by the build: (200,550), (300,450), (400,500), (500,300), (600,400), (650,600).
    engine::Vec2 licePanelLicePositions[kPanelLice + 1] = {};

    // --- water drops (slots 1..100).
    engine::Vec2 bubblePositionsLeft[kDropSlots + 1] = {};
    engine::Vec2 bubblePositionsRight[kDropSlots + 1] = {};
    engine::Sprite* bubblesLeft[kDropSlots + 1] = {};
    engine::Sprite* bubblesRight[kDropSlots + 1] = {};

    // --- phase-1 bar, particles and gates.
    engine::Sprite* p1ProgressBarBack = nullptr;
    engine::ProgressTimer* p1ProgressBar = nullptr;
    engine::ParticleSystem* showerParticle = nullptr;
    engine::ParticleSystem* sprayParticle = nullptr;
    engine::ParticleSystem* dryerParticle = nullptr;
    engine::ParticleSystem* hairCutParticle = nullptr;
    // The newest burst of a kind; bursts leave the layer by themselves when done,
    // so these hold a counted reference (the burst they hold may have left).
    engine::RefPtr<engine::ParticleSystem> toolCompletionParticle;
    engine::RefPtr<engine::ParticleSystem> liceStarParticle;
    engine::ParticleSystem* soapParticle = nullptr;
    engine::Sprite* dryerIndication = nullptr;
    bool pickupReady = true;
    bool scissorsBusy = false;
    bool shampooDone = false;

    // --- phase-3 shelf, pickers, necklace designer and colour-mixing set.
    engine::ScrollView* pendantScroll = nullptr;
    engine::ScrollView* foodScroll = nullptr;
    engine::ScrollView* lensScroll = nullptr;
    engine::Sprite* necklaceTool = nullptr;
    engine::Sprite* pendantIcon = nullptr;
    engine::Sprite* lensesBox = nullptr;
    engine::Sprite* lensIcon = nullptr;
    engine::Sprite* paintTube = nullptr;
    engine::Sprite* treatsIcon = nullptr;
    engine::MenuItemImage* pendantItems[kPendants] = {};  // tag t in entry t - 1
    engine::Menu* pendantMenus[kPendants] = {};
    engine::MenuItemImage* foodItems[kFoods] = {};
    MenuTouchDown* foodMenus[kFoods] = {};
    engine::Sprite* foodInHand = nullptr;
    engine::Rect mouthTarget;  // stored by the build: (388, 610, 10, 10)
    bool foodDragging = false;
    bool foodPickerOpen = false;
    int foodIndex = 0;
    engine::Sprite* pickerPanel = nullptr;
    engine::Vec2 pickerPanelPos;  // stored by the build: (380, 223)
    engine::MenuItemImage* lensItems[kLenses] = {};
    engine::Menu* lensMenus[kLenses] = {};
    bool lensPickerOpen = false;
    bool toolTouchEnabled = true;
    engine::Sprite* catPendant = nullptr;
    bool pendantPickerOpen = false;
    engine::MenuItemImage* pickerPanelCloseItem = nullptr;
    engine::Menu* pickerPanelCloseMenu = nullptr;
    // Entry 5(n-1)+d (1..20) for diamond d of necklace n: 0 free, 1 in hand, 2 placed.
    int diamondStates[kDiamonds + 1] = {};
    engine::Sprite* wornNecklaces[kNecklaces + 1] = {};  // 1..4
    engine::RefPtr<engine::ParticleSystem> effectParticle;  // newest burst, counted as above
    engine::RefPtr<engine::ParticleSystem> effectParticle2;
    engine::Sprite* necklacePopup = nullptr;
    engine::Sprite* p3PopupClose = nullptr;
    engine::Sprite* necklacePopupPanel = nullptr;
    engine::Sprite* necklaceBases[kNecklaces + 1] = {};   // 1..4
    engine::Sprite* necklaceChains[kNecklaces + 1] = {};  // 1..4
    engine::Sprite* necklaceDiamonds[kDiamonds + 1] = {}; // 1..20, as diamondStates
    int bottleStates[kBottles + 1] = {};  // bottle 1..5: 0 on the shelf, 1 in hand, 2 just poured
    int mixState = 0;
    int tailPaintState = 3;
    engine::Sprite* mixingPanel = nullptr;
    engine::Sprite* formulaPanel = nullptr;
    engine::Sprite* formulaSigns[kFormulaSigns + 1] = {};  // 1..2
    engine::Sprite* upperBottles[kUpperBottles + 1] = {};  // 1..3
    engine::Sprite* upperBottleColorMiddle = nullptr;
    engine::Sprite* upperBottleColorLeft = nullptr;
    engine::Sprite* upperBottleColorRight = nullptr;
    engine::Sprite* paintBottles[kBottles + 1] = {};  // 1..5
    engine::Sprite* bottleFillGreen = nullptr;
    engine::Sprite* bottleFillRed = nullptr;
    engine::Sprite* bottleFillLightBlue = nullptr;
    engine::Sprite* bottleFillOrange = nullptr;
    engine::Sprite* bottleFillPurple = nullptr;
    engine::Sprite* bottleCorks[kBottles + 1] = {};  // 1..5
    engine::Sprite* colorPaste = nullptr;
    engine::Sprite* mixingBowl = nullptr;
    engine::Sprite* mixingBowlUp = nullptr;
    engine::Sprite* mixingStand = nullptr;
    engine::Sprite* paintDrop = nullptr;
    engine::Sprite* paintBrush = nullptr;
    engine::Sprite* mixedSwatch = nullptr;
    engine::Sprite* pendantTool = nullptr;
    engine::Sprite* foodTool = nullptr;
    engine::Sprite* dropIndicator = nullptr;
    engine::Sprite* pickerDummy = nullptr;
    engine::Vec2 pickerDummyPos;  // stored by the build: (743, 213)
    int pendantToolState = 0;
    int necklaceToolState = 0;
    int foodToolState = 0;
    int pourCount = 0;
    int pourColor = 0;
    int upperBottleIndex = 0;
    bool pourPending = false;
    int lensToolState = 0;
    engine::Sprite* lensTool = nullptr;

    // --- treatment board (steps 0..14: 0..4 phase 1, 5..9 phase 2, 10..14 phase 3).
    bool checkMarkDone[kSteps] = {};
    engine::Layer* treatmentBoard = nullptr;
    engine::Sprite* checkBoard = nullptr;
    engine::Sprite* treatmentPanel = nullptr;
    engine::Sprite* checkMarks[kSteps] = {};
    engine::Vec2 checkMarkPositions[kSteps] = {};  // board space, stored by the build
    engine::MenuItemImage* treatmentCloseItem = nullptr;
    engine::Menu* treatmentCloseMenu = nullptr;
    int praiseAllowed = 1;

    // --- paw nails on the cat (slots 1..4; paw A left, paw B right).
    engine::Vec2 pawNailTopPositionsLeft[kNails + 1] = {};
    engine::Vec2 pawNailTopPositionsRight[kNails + 1] = {};
    engine::Vec2 pawNailBottomPositionsLeft[kNails + 1] = {};
    engine::Vec2 pawNailBottomPositionsRight[kNails + 1] = {};
    engine::Sprite* pawNailTopsLeft[kNails + 1] = {};
    engine::Sprite* pawNailBottomsLeft[kNails + 1] = {};
    engine::Sprite* pawNailTopsRight[kNails + 1] = {};
    engine::Sprite* pawNailBottomsRight[kNails + 1] = {};

    // --- phase-2 gates, colour indices and the phase-2 strip.
    engine::Sprite* earIndicationLeft = nullptr;
    engine::Sprite* earIndicationRight = nullptr;
    bool eyesHeld = false;
    // Entries 0..4: ear tint brush, straightener, curler, nail clipper, ribbon box.
    bool p2ToolEnabled[kP2Tools] = {true, true, true, true, true};
    int earBrushState = 0;
    int chosenItemTag = 0;
    int hairColorLeft = 1;
    int hairColorRight = 1;
    int earChosenRight = 0;
    int earChosenLeft = 0;
    int leftPawBottomsCut = 0;
    int leftPawTopsCut = 0;
    int earBrushBusy = 0;
    engine::MenuItemImage* p2StripItems[kStripItems] = {};  // tag t in entry t - 1
    engine::Menu* p2StripMenus[kStripItems] = {};

    // --- phase-2 tools, ear tint, stylers and nail popup.
    engine::Sprite* eyeBrowDyeBox = nullptr;
    engine::Sprite* straightenerIcon = nullptr;
    engine::Sprite* curlerIcon = nullptr;
    engine::Sprite* nailClipperIcon = nullptr;
    engine::Sprite* decorationBox = nullptr;
    engine::Sprite* p2ColorPanel = nullptr;
    engine::Sprite* earTintBrush = nullptr;
    engine::Sprite* p2ColorPanelClose = nullptr;
    engine::Sprite* p2ColorPanelDoneArea = nullptr;
    int curlerState = 0;
    int stylePendingRight = 0;
    int stylePendingLeft = 0;
    int straightenerState = 0;
    int curlStateRight = 0;
    int curlStateLeft = 0;
    engine::ProgressTimer* p2ProgressBar = nullptr;
    engine::Sprite* earTintLeft = nullptr;
    engine::Sprite* earTintRight = nullptr;
    engine::Sprite* p2ProgressBarBack = nullptr;
    engine::Sprite* straightener = nullptr;
    engine::Sprite* hairAreaLeft = nullptr;
    engine::Sprite* hairAreaRight = nullptr;
    engine::Sprite* curler = nullptr;
    int hairStyleLeft = 1;
    int hairStyleRight = 1;
    engine::Sprite* nailPopupBackdrop = nullptr;
    engine::MenuItemImage* nailPopupCloseItem = nullptr;
    engine::Menu* nailPopupCloseMenu = nullptr;
    int openPopupPaw = 0;
    engine::Sprite* stylerBubble = nullptr;
    engine::Sprite* nailPopup = nullptr;
    engine::Sprite* zoomedPaw = nullptr;
    engine::Sprite* popupNailBottoms[kNails + 1] = {};  // slots 1..4
    engine::Sprite* popupNailTops[kNails + 1] = {};
    engine::Sprite* popupClipperIcon = nullptr;
    engine::Sprite* nailClipper = nullptr;
    engine::Vec2 popupNailTopHomes[kNails + 1] = {};
    engine::Vec2 popupNailBottomHomes[kNails + 1] = {};
    int ribbonPanelOpen = 0;
    int clipperState = 0;
    int rightPawBottomsCut = 0;
    int rightPawTopsCut = 0;
    engine::Sprite* nailProgressBarBack = nullptr;
    engine::ProgressTimer* nailProgressBar = nullptr;
    engine::Sprite* clipperBladeProbe = nullptr;
    engine::Sprite* ribbonHint = nullptr;
    engine::Sprite* ribbonOnCat = nullptr;
    bool popupBottomHitLeft[kNails + 1] = {};  // nail 1..4
    bool popupBottomHitRight[kNails + 1] = {};
    bool stylerLock = false;
    bool nailPopupShown = false;
    bool nailTopCutLeft[kNails + 1] = {};
    bool nailBottomCutLeft[kNails + 1] = {};
    bool nailTopCutRight[kNails + 1] = {};
    bool nailBottomCutRight[kNails + 1] = {};

    // --- phase-2 hand, voice and nail lists (lists are 0-based with counts).
    bool p2ToolInHand = false;
    int voiceGate = 1;
    int voiceSoundId = 0;
    engine::RefPtr<engine::ParticleSystem> earTintParticle;  // newest burst, counted as above
    int leftPawTopsCutList[kCutListCapacity] = {};
    int leftPawTopsCutCount = 0;
    int rightPawTopsCutList[kCutListCapacity] = {};
    int rightPawTopsCutCount = 0;
    int leftPawBottomsCutList[kCutListCapacity] = {};
    int leftPawBottomsCutCount = 0;
    int rightPawBottomsCutList[kCutListCapacity] = {};
    int rightPawBottomsCutCount = 0;
    int styleHalfDone = 0;
    bool curledRight = false;
    bool curledLeft = false;
    bool clipperFinished = false;
    int pawsDone = 0;
    bool popupJustOpened = false;
    engine::Rect straightenerRect;
    engine::Rect curlerRect;
    engine::Rect clipperHitRect;
    int p2ColorPanelOpen = 0;

    // --- steps, once-guards, voice flags, mood and touch gating.
    int progressBackOff = 0;
    int p2StepCount = 0;
    bool earTintCounted = false;
    bool straightCounted = false;
    bool curlCounted = false;
    bool nailsCounted = false;
    bool ribbonFirstPick = false;
    int p3StepCount = 0;
    // Necklace and tail once-guards set when p3StepCount was last zeroed.
    int p3LastingAtZero = 0;
    bool necklaceCounted = false;
    bool pendantChosen = false;
    bool lensChosen = false;
    bool tailCounted = false;
    bool foodChosen = false;
    engine::Sprite* mixingBackdrop = nullptr;
    engine::MenuItemImage* blockingItem = nullptr;
    engine::Menu* blockingMenu = nullptr;
    int combVoicePlayed = 0;
    int scissorsVoicePlayed = 0;
    int dryerVoicePlayed = 0;
    int brushVoicePlayed = 0;
    int sprayVoicePlayed = 0;
    int colorVoicePlayed = 0;
    int shampooVoicePlayed = 0;
    int showerVoicePlayed = 0;
    bool nailsVoicePlayed = false;
    bool ribbonVoicePlayed = false;
    bool ribbonPickPending = false;
    int p1StepCount = 0;
    bool brushCounted = false;
    bool sprayCounted = false;
    bool scissorsCounted = false;
    bool colorCounted = false;
    bool liceCounted = false;
    int pendantVoicePlayed = 0;
    int lensVoicePlayed = 0;
    int foodVoicePlayed = 0;
    int mixVoicePlayed = 0;
    int tailVoicePlayed = 0;
    bool straightenerHeld = false;
    bool haircutDone = false;
    bool foodCounted = false;
    engine::Sprite* sprayBubble = nullptr;
    bool earTintVoicePlayed = false;
    bool p3Finished = false;
    int hairColoredLeft = 0;
    int hairColoredRight = 0;
    bool brushSoundOn = false;
    bool catMayReact = true;
    bool catReacted = true;
    bool catSad = false;
    int brushSoundId = 0;
    int earTintCount = 0;
    bool p2Finished = false;
    bool pickerOpen = false;
    bool earTintedLeft = false;
    bool earTintedRight = false;
    bool showerTapped = false;
    bool lensCounted = false;
    bool pendantCounted = false;
    bool dryerNearlyDone = false;
    bool popupClipperHeld = false;
    bool firstToolDone = false;
    int firstShower = 1;
    engine::Sprite* sprayPointIndicationLeft = nullptr;
    engine::Sprite* sprayPointIndicationRight = nullptr;
    bool p2ColorPanelTouched = false;
    bool colorMixMode = false;
    bool popupOpen = false;
    bool p1Finished = false;
    bool showerLock = false;

protected:
    Charcter_cat() = default;
    // Builds `salon` and hands it to the pool; deletes it and returns null when
    // its build fails.
    static Charcter_cat* finishCreate(Charcter_cat* salon);
    // The engine layer's own initialisation (replaceable where a failing one is needed).
    virtual bool initLayerBase();

private:
    // Build pieces, in build order.
    void buildSettingsPanel();
    void buildRoomAndRig();
    void buildHeadLice();
    void buildPawNails();
    void buildEarHintsPopupAndOverlays();
    void buildPhase1Hints();
    void buildPhase1Bar();
    void buildPhase1Tools();
    void buildHintBubbles();
    void buildShampooFoam();
    void buildWaterDrops();
    void buildLicePanel();
    void buildPhase1Particles();
    void buildPhase2Shelf();
    void buildPhase3Shelf();
    void buildNecklaceDesigner();
    void buildMixingSet();
    void buildStylingBar();
    void buildTreatmentBoard();
    void storeCheckMarkPlaces();
    void dispatchPhase();
    void buildCelebrationParticle();

public:
    // How a build row sets its node's scale: not at all, (sx * POSX, sy * POSY),
    // a uniform sx * design scale, or (sx, sy) as they stand.
    enum class ScaleKind { None, Pair, Uniform, Raw };
    enum SpriteFlags : unsigned {
        kNoFlags = 0,
        kInvisible = 1u << 0,
        kRawPosition = 1u << 1,  // position used as it stands
        kParked = 1u << 2,       // placed at the raw park position
        kFlipX = 1u << 3,        // mirrored at once
    };
    // A row of a build table: the sprite's member, picture, z, place and scale.
    struct SpriteRow {
        engine::Sprite* Charcter_cat::*member;
        const char* file;
        int z;
        float x, y;
        ScaleKind scale;
        float sx, sy;
        unsigned flags;
    };

private:
    // Creates one row's sprite, stores it, adds it to `parent`; null (logged) on failure.
    engine::Sprite* buildSprite(const SpriteRow& row, engine::Node* parent);
    void buildSprites(const SpriteRow* rows, int count, engine::Node* parent);
    // A node or picture of the build: created from `file`, placed and added.
    engine::Sprite* makeSprite(const std::string& file, engine::Node* parent, int z, engine::Vec2 position,
                               ScaleKind scale, float sx, float sy, unsigned flags);
    engine::ParticleSystem* makeParticle(const char* plist, engine::Node* parent, int z, engine::Vec2 position,
                                         ScaleKind scale, float sx, float sy, unsigned flags);
    // Bar progress timer filling from the left, at 0 %.
    engine::ProgressTimer* makeBar(const char* file, engine::Node* parent, int z, engine::Vec2 position,
                                   ScaleKind scale, bool rawPosition);
    // Adds `child` to `parent` at `z`; a null child or parent is logged and skipped.
    bool addNode(engine::Node* parent, engine::Node* child, int z, const char* what);
    void applyPlacement(engine::Node* node, engine::Vec2 position, ScaleKind scale, float sx, float sy,
                        unsigned flags);
    // Endless pulse: scale to 0.8 then 1 (times the design scale), 0.5 s each.
    static void runPulse(engine::Node* node);

    // ==========================================================================
    // Branches of the touch handlers for the phase being played. Points are in
    // the layer's space; `popup` is the finger-down point in the nail popup's.
    void phase1TouchBegan(const engine::Vec2& location);
    void phase2TouchBegan(const engine::Vec2& location, const engine::Vec2& popup);
    void phase3TouchBegan(const engine::Vec2& location);
    void phase1TouchMoved(const engine::Vec2& location);
    void phase2TouchMoved(const engine::Vec2& location);
    void phase3TouchMoved(const engine::Vec2& location);

    // --- phase-flow helpers (board, expressions, voice, pagers, pickers, cycle, finale)
public:
    // The once-per-phase finale of `phase` (1..3): runs only while that phase's step
    // counter is above 4 and its finished guard is clear, and sets the guard. Every
    // place that can count a phase's fifth task calls it after counting. With
    // `spinBoardButton` the board button also turns once (the ribbon strip's close).
    // True when the finale ran.
    bool runPhaseFinale(int phase, bool spinBoardButton = false);
    // True while a finale's hand-over is still to come.
    bool finalePending() const;
    // Cancels what an earlier finale left pending (hand-over, check marks, the
    // celebration particle, which is parked at once, and the lice count, which is
    // counted at once without a finale), so nothing fires into the next phase.
    // A cancelled hand-over still restarts the counters as the hand-over does.
    void cancelPendingFinale();
    // Marks treatment-board step `index` (0..14) done; the first time it bursts the
    // board particle on the board button. Counts nothing.
    void markStepDone(int index);
    // A new burst of `plist` on the layer at `z`, placed and scaled as a build row
    // is; it removes itself once its emission has ended and its last particle died.
    engine::ParticleSystem* burst(const char* plist, int z, engine::Vec2 position, ScaleKind scale,
                                  unsigned flags = kNoFlags);
    // A new "Tool_Completion.plist" burst at design point `at` on the layer at `z`,
    // with "particle 2.mp3"; null (logged) when the particle can't be made.
    engine::ParticleSystem* completionParticle(engine::Vec2 at, int z);
    // A phase-2 line behind `voiceGate`: only while the gate is 1 it closes it, plays
    // `file` unless `onceFlag` is already set (then sets it) and re-opens the gate
    // after `reopenDelay`. The effect id, or 0 when nothing played.
    unsigned gatedVoicePrompt(const char* file, float reopenDelay, bool* onceFlag = nullptr);
    // Eyes towards a layer point (unless `eyesHeld`), and back home in 0.2 s.
    void eyesFollow(const engine::Vec2& touch);
    void eyesHome();
    // Remove a pager strip from the layer (with the side pieces and pager buttons it
    // owns) and clear its references; nothing when it is absent.
    void removePhase1Strip();
    void removePhase2Strip();
    // Removes the three scroll pickers, clears their views, items and menus and the
    // picker-open flags and foodEatTouchFlag; counts nothing.
    void removeScrollPickers();
    // Removes the pickers' nodes and clears the references, leaving the flags.
    void dropScrollPickers();

private:
    // Counts the lice task once (phase 1).
    void countLiceTask();
    // Cancels the one-shot `step`; true when it was pending (the caller runs
    // what it would have done, now).
    bool takePending(void (Charcter_cat::*step)(float));
    // --- phase-1 touch and effect helpers
public:
    // Holds `animation` in `scissorsAnimation` (one reference), dropping the last one.
    void keepScissorsAnimation(engine::Animation* animation);

private:
    // The applicator stroke sprite that every colour pick reuses.
    engine::Sprite* applierStroke = nullptr;
    // --- phase-2 touch and effect helpers
    // The blush brush's flight to one ear, and that ear's tint.
    void strokeEarBrush(bool right);
    void tintEar(bool right);
    // One styling method: 0 right curl, 1 left curl, 2 right straightening, 3 left straightening.
    void styleHair(int index);
    // Nail cutting in the open popup at a popup point, and the end of paw 1 (left) or 2 (right).
    void cutPopupNails(const engine::Vec2& point);
    void finishPaw(int paw);
    // A burst of `plist` on the layer at z 40, scaled by the layout factors, at design point `point`.
    engine::ParticleSystem* layerParticle(const char* plist, engine::Vec2 point);
    // --- phase-3 touch and effect helpers
public:
    // The food picker still holds the item of `foodIndex` (its references are
    // cleared when the pickers are removed); only then may the item be touched.
    bool foodPickerAlive() const;
    // Places and paint of paint bottle 1..5 in the mixing set (design points).
    struct BottleSpot {
        engine::Vec2 shelf, cork, liftedCork, pourPoint;
        float dropX;
    };
    static const BottleSpot& bottleSpot(int bottle);
    // Paint colour of big bottle 1..5 (the falling drop and the paste in the bowl),
    // and the colour an upper bottle's top takes from bottle 1..5.
    static engine::Color3B paintSlotColor(int bottle);
    static engine::Color3B bottleTopColor(int bottle);

private:
    // Counts a chosen accessory's step once, then runs the phase-3 finale when due.
    void countAccessoryStep(bool chosen, bool& counted);
    // Phase-3 finger-move halves: the accessory icons and the chosen food (true
    // when the event ends there), then the designer and mixing set items.
    bool dragAccessory(const engine::Vec2& location);
    void dragMixingItem(const engine::Vec2& location);
    // The mixing set's four drags, tried in this order; true when the item was
    // held (the event ends there).
    bool dragDiamond(const engine::Vec2& location);
    bool dragBottle(const engine::Vec2& location);
    bool dragMixingBrush(const engine::Vec2& location);
    void dragTailBrush(const engine::Vec2& location);
    // A burst of `plist` at design point `point`, z 100, design scale.
    engine::ParticleSystem* phase3Burst(const char* plist, engine::Vec2 point);
    // --- return-key helpers
    // The return key's closers of phases 1 and 3, with what they leave pending.
    void closePhase1ForReturn();
    void closePhase3ForReturn();
    // Blocker, celebration particle and treatment board parked (the board's slide stopped).
    void parkFinaleNodes();
};
