// The game's component classes, registered in one explicit list. Add one line per class, under
// the folder it lives in:
//     eng::Registry::Register<DragController>();   // the class names itself with ENG_CLASS
// Classes whose Bind names a base (Base<IGame>()) need that base registered first.
#include "game/registry.h"

#include "engine/data/Registry.h"
#include "game/core/BaseLevel.h"
#include "game/core/Controller.h"
#include "game/core/GameController.h"
#include "game/core/GameLoader.h"
#include "game/core/GameTypes.h"
#include "game/core/IGame.h"
#include "game/core/LevelManager.h"
#include "game/core/LevelMap.h"
#include "game/core/ReverOrozLevelMap.h"
#include "game/economy/ChallengePanels.h"
#include "game/economy/CoinManager.h"
#include "game/economy/CoinShopPanel.h"
#include "game/economy/EconomyListeners.h"
#include "game/economy/HeartPanel.h"
#include "game/economy/Hint.h"
#include "game/economy/HintPanel.h"
#include "game/economy/RewardEffect.h"
#include "game/economy/ShopPanel.h"
#include "game/economy/UIDailyGiftPanel.h"
#include "game/effects/CameraShake.h"
#include "game/effects/EffectListeners.h"
#include "game/effects/EffectManager.h"
#include "game/effects/Effects.h"
#include "game/mechanics/CheckPoint131.h"
#include "game/mechanics/CheckPointInf.h"
#include "game/mechanics/ContactSlots.h"
#include "game/mechanics/DragController.h"
#include "game/mechanics/DragController131.h"
#include "game/mechanics/DragToCombine.h"
#include "game/mechanics/DropSpots.h"
#include "game/mechanics/LevelTexts.h"
#include "game/mechanics/Lv17Drag.h"
#include "game/mechanics/Lv37Drag.h"
#include "game/mechanics/MergeGroups.h"
#include "game/mechanics/PlaceInside.h"
#include "game/mechanics/SelfDrag.h"
#include "game/mechanics/TapToMove.h"
#include "game/mechanics/TapToMoveAll.h"
#include "game/mechanics/TapToMoveToPoint.h"
#include "game/mechanics/animation/Tutorial.h"
#include "game/mechanics/animation/TweenObj.h"
#include "game/mechanics/collect/Catching.h"
#include "game/mechanics/connect/Connect.h"
#include "game/mechanics/find/Finding.h"
#include "game/mechanics/gestures/Pinch.h"
#include "game/mechanics/gestures/Rotation.h"
#include "game/mechanics/gestures/ShakeDetection.h"
#include "game/mechanics/gestures/Stretch.h"
#include "game/mechanics/pour/Drops.h"
#include "game/mechanics/stamps/Stamps.h"
#include "game/mechanics/tap/Grabber.h"
#include "game/mechanics/tap/MovingButton.h"
#include "game/mechanics/tap/TapTriggers.h"
#include "game/minigames/BallPool.h"
#include "game/minigames/CheckOverLapObj.h"
#include "game/minigames/Cutting.h"
#include "game/minigames/DrawingManager.h"
#include "game/minigames/FoundObjects.h"
#include "game/minigames/ItemAction.h"
#include "game/minigames/LineBetween.h"
#include "game/minigames/Overlap.h"
#include "game/minigames/PatternPoints.h"
#include "game/minigames/PointCheck.h"
#include "game/minigames/Triggers.h"
#include "game/minigames/WeighIn.h"
#include "game/modes/ChoiceButton.h"
#include "game/modes/EmojiGroups.h"
#include "game/modes/EmojiRows.h"
#include "game/modes/Matching.h"
#include "game/modes/MemoryAndDolls.h"
#include "game/modes/PickTheMatch.h"
#include "game/panels/BackButtonController.h"
#include "game/panels/Panel.h"
#include "game/panels/PanelManager.h"
#include "game/services/AdConsentPanel.h"
#include "game/services/AdInterPanel.h"
#include "game/services/AdPanel.h"
#include "game/services/AdsSdkController.h"
#include "game/services/FeedBackPanel.h"
#include "game/services/LanguagePanel.h"
#include "game/services/LocalNotificationManager.h"
#include "game/services/MasterAdsController.h"
#include "game/services/MasterControl.h"
#include "game/services/MessagePanel.h"
#include "game/services/QuitPanel.h"
#include "game/services/RatePanel.h"
#include "game/services/ServiceListeners.h"
#include "game/services/SettingPanel.h"
#include "game/sound/SoundComponents.h"
#include "game/sound/SoundListeners.h"
#include "game/sound/SoundManager.h"
#include "game/sound/SoundSet.h"
#include "game/ui/ContinuePanel.h"
#include "game/ui/CountPanel.h"
#include "game/ui/CountdownTimer.h"
#include "game/ui/FinishEndlessPanel.h"
#include "game/ui/GameUI.h"
#include "game/ui/Home.h"
#include "game/ui/HomeDecoration.h"
#include "game/ui/IQPackPanel.h"
#include "game/ui/MenuController.h"
#include "game/ui/ModeButton.h"
#include "game/ui/PausePanel.h"
#include "game/ui/PlayRandomLevelPanel.h"
#include "game/ui/ResultPanel.h"
#include "game/ui/ResultPanelFail.h"
#include "game/ui/ScreenListeners.h"
#include "game/ui/ScrollBackPanel.h"
#include "game/ui/SelectLevelPanel.h"

namespace game {

// Works in two stages: the Listen calls come first, then the enums and the component classes go
// into eng::Registry, grouped under folder headings. Order matters where one class builds on
// another: a Bind that names Base<Panel>() relies on Panel being registered already, and an alias
// line follows the line of its class. Classes that merely use one another at run time may stand in
// either order. The template arguments are types, so a misspelt class or a missing include stops
// the build, whereas a class left out of the list still compiles and is simply never registered
// here.
void RegisterGameClasses() {
    // What answers the core's events, layer by layer.
    ListenSound();
    ListenEffects();
    ListenServices();
    ListenEconomy();
    // Closes the group of listening calls. A new layer gets its call in this group, so that it is
    // made before the first class is registered, as it is for the others.
    ListenScreens();

    // game/core
    RegisterGameEnums();
    // The line passes nothing but the type. The registered name comes from ENG_CLASS inside the
    // class, so renaming a class there also changes the name it is known by, with no edit to a
    // string in this list.
    eng::Registry::Register<LevelMap>();
    eng::Registry::Register<ReverOrozLevelMap>();
    eng::Registry::Register<LevelManager>();
    eng::Registry::Register<GameController>();
    eng::Registry::Register<BaseLevel>();
    // A class whose Bind names Base<IGame>() has to be registered below this line. When adding a
    // game mode or level class with that base, check its place against this one, whichever folder
    // heading it falls under.
    eng::Registry::Register<IGame>();
    eng::Registry::Register<Controller>();
    // The header of this class is in game/ui, yet its line stands in the core block, after
    // Controller and ahead of Panel. If its Bind is ever given Panel as base, the line has to move
    // below Panel.
    eng::Registry::Register<MenuController>();
    eng::Registry::Register<GameLoader>();

    // game/ui
    eng::Registry::Register<Panel>();  // the base of every panel: first
    // The headers in game/panels have no heading of their own: Panel, PanelManager and
    // BackButtonController are registered here with the screens. A new class from that folder
    // belongs near them, and below Panel if it is itself a panel.
    eng::Registry::Register<PanelManager>();
    eng::Registry::Register<BackButtonController>();
    eng::Registry::Register<GameUI>();
    eng::Registry::Register<CountPanel>();
    // No included header carries this class's name; it arrives through one of the others. The
    // includes therefore can't be matched one to one with the lines below, so look for the class
    // itself when checking whether the list is complete.
    eng::Registry::Register<TopPanel>();
    eng::Registry::Register<ResultPanel>();
    eng::Registry::Register<ResultPanelFail>();
    eng::Registry::Register<CountdownTimer>();
    eng::Registry::Register<PausePanel>();
    eng::Registry::Register<ContinuePanel>();
    // ScrollBackPanel and ScrollBackground, at the end of this block, are two classes with similar
    // names. Each needs its own line, and removing one as a duplicate would leave that class
    // unregistered.
    eng::Registry::Register<ScrollBackPanel>();
    eng::Registry::Register<FinishEndlessPanel>();
    eng::Registry::Register<Home>();
    eng::Registry::Register<ModeButton>();
    eng::Registry::Register<ModeButtonManager>();
    eng::Registry::Register<SelectLevelPanel>();
    eng::Registry::Register<PageController>();
    eng::Registry::Register<LevelBtn>();
    eng::Registry::Register<LevelListSwipe>();
    // Gives LevelListSwipe a second name next to its own. The type argument is checked by the
    // compiler but the string is not, so a typing slip in the alias would build and only show when
    // something asks for the old spelling.
    eng::Registry::Alias<LevelListSwipe>("SwiftController");
    eng::Registry::Register<IQPackPanel>();
    eng::Registry::Register<IQPackButton>();
    eng::Registry::Register<IQPackBadge>();
    // Another second name, this time for IQPackBadge. Both names lead to one class, so a change to
    // IQPackBadge also reaches whatever refers to it as NoiHomeIQPack.
    eng::Registry::Alias<IQPackBadge>("NoiHomeIQPack");
    eng::Registry::Register<PlayRandomLevelPanel>();
    eng::Registry::Register<LevelButton>();
    eng::Registry::Register<ChangeAnimHome>();
    eng::Registry::Register<BackGroundManager>();
    eng::Registry::Register<ScrollBackground>();

    // game/economy
    eng::Registry::Register<CoinPanel>();
    // AdInterPanel reaches this class through CoinManager::Instance to hide the coin counters and
    // bring them back. That is a lookup at the moment of use, so it puts no demand on the order of
    // the two lines.
    eng::Registry::Register<CoinManager>();
    eng::Registry::Register<RewardEffect>();
    eng::Registry::Register<CoinShopPanel>();
    eng::Registry::Register<ShopCoinButton>();
    eng::Registry::Register<UINotEnoughCoins>();
    eng::Registry::Register<HintPanel>();
    eng::Registry::Register<OverHintPanel>();
    eng::Registry::Register<HintObj>();
    eng::Registry::Register<Hint>();
    eng::Registry::Register<HeartController>();
    eng::Registry::Register<HeartPanel>();
    eng::Registry::Register<UIDailyGiftPanel>();
    eng::Registry::Register<UIDailyBtnGroup>();
    eng::Registry::Register<DailyRewardManager>();
    eng::Registry::Register<NewChallengePanel>();
    eng::Registry::Register<FinishChallengePanel>();
    eng::Registry::Register<LevelChallengePanel>();
    // Short general names such as Item, and Index further down, are written without a qualifier
    // because the function sits inside namespace game; the engine's own names carry eng:: instead.
    eng::Registry::Register<Item>();
    eng::Registry::Register<ItemList>();
    eng::Registry::Register<ShopButton>();
    eng::Registry::Register<ShopPanel>();
    eng::Registry::Register<WornSkin>();

    // game/services
    eng::Registry::Register<MasterControl>();
    // The double n is part of the class name. Correcting the spelling means changing the class and
    // its registered name together, along with everything that refers to it by that name.
    eng::Registry::Register<MasterControlListenner>();
    eng::Registry::Register<FireBaseManager>();
    eng::Registry::Register<UINoInternetPanel>();
    eng::Registry::Register<MasterAdsController>();
    // The tie between this class and MasterAdsController isn't made by registration.
    // AdsSdkController::Init stores the controller it is given and enters itself there as the
    // current source for interstitials, rewarded videos and banners.
    eng::Registry::Register<AdsSdkController>();
    // Despite its name this class derives from eng::Component and not from Panel, so its line
    // doesn't depend on the Panel line above.
    eng::Registry::Register<AdPanel>();
    eng::Registry::Register<LocalNotificationManager>();
    eng::Registry::Register<SettingPanel>();
    eng::Registry::Register<LanguagePanel>();
    eng::Registry::Register<RatePanel>();
    eng::Registry::Register<FeedBackPanel>();
    eng::Registry::Register<QuitPanel>();
    // Its Bind names Base<Panel>(), which holds because Panel is registered at the head of the
    // game/ui block. The service panels would lose that if this block were moved above the
    // screens.
    eng::Registry::Register<AdConsentPanel>();
    // Also bound to Panel as its base. Its Bind exposes the packageId field and the Close and
    // OpenURL methods, so renaming one of those strings affects whatever refers to them by name.
    eng::Registry::Register<AdInterPanel>();
    eng::Registry::Register<MessagePanel>();  // built here: the screens need it

    // game/sound
    eng::Registry::Register<SoundSet>();
    // AdInterPanel, registered earlier, lowers the music through SoundManager::Instance. It tests
    // the pointer at the moment of use, an example of a class that may stand below its user.
    eng::Registry::Register<SoundManager>();
    eng::Registry::Register<PlaySound>();
    eng::Registry::Register<PlaySfxObj>();
    eng::Registry::Register<AudioEndClip>();

    // game/effects
    eng::Registry::Register<EffectManager>();
    eng::Registry::Register<EffectObjectInstance>();
    // Stands ahead of the concrete effects. An effect whose Bind names EffectAbstract as its base
    // has to stay below this line.
    eng::Registry::Register<EffectAbstract>();
    eng::Registry::Register<SmokeEffect>();
    eng::Registry::Register<SmokeEffect2>();
    eng::Registry::Register<ExplodeEffect>();
    eng::Registry::Register<FireEffect>();
    // The second name belongs to FireEffect alone; SmokeEffect and ExplodeEffect have no alias
    // here.
    eng::Registry::Alias<FireEffect>("FirePS");
    eng::Registry::Register<CameraShake>();

    // game/mechanics
    eng::Registry::Register<PickDragController>();
    eng::Registry::Register<ChildDragController>();
    eng::Registry::Register<DragController>();
    // DragableObj, DragObject and DragableObject are three separate classes in this block. Check
    // the full name before editing or removing a line, since a wrong pick among them still
    // compiles.
    eng::Registry::Register<DragableObj>();
    eng::Registry::Register<HideObject>();
    eng::Registry::Register<TapToMoveController>();
    eng::Registry::Register<TapToMoveDirection>();
    eng::Registry::Register<TapToMoveX>();
    eng::Registry::Register<TapToLv6IQPack>();
    eng::Registry::Register<Lv17Drag>();
    eng::Registry::Register<Lv17ObjDrag>();
    // The number is part of the type name, so this registers a class distinct from DragController
    // above. Changing one registration has no effect on the other.
    eng::Registry::Register<DragController131>();
    eng::Registry::Register<DragObj131>();
    eng::Registry::Register<TapToMoveLv31>();
    eng::Registry::Register<DragableObjLv31>();
    eng::Registry::Register<LocalizedText>();
    eng::Registry::Register<FalseMark>();
    eng::Registry::Register<AutoHide>();
    eng::Registry::Register<ReturnHome>();
    eng::Registry::Register<DragableInf>();
    eng::Registry::Register<Dragable107>();
    eng::Registry::Register<DragableLv216>();
    eng::Registry::Register<TapToMoveAll>();
    eng::Registry::Register<Lv37Obj>();
    eng::Registry::Register<Lv37Point>();
    eng::Registry::Register<Lv37Drag>();
    eng::Registry::Register<ShapeInside>();
    eng::Registry::Register<PlaceInsideController>();
    eng::Registry::Register<DragObject>();
    eng::Registry::Register<DragHandler>();
    eng::Registry::Register<MoveToCenter>();
    eng::Registry::Register<DragObjLv25>();
    eng::Registry::Register<DragLv25>();
    eng::Registry::Register<TapToMoveLv25>();
    eng::Registry::Register<DragableObject>();
    eng::Registry::Register<DragableObjectLv192>();
    eng::Registry::Register<CheckObjectLv192>();
    eng::Registry::Register<TapToMove>();
    eng::Registry::Register<TapObject>();
    eng::Registry::Register<TapToMoveToPoint>();
    eng::Registry::Register<FinishLineObj>();
    eng::Registry::Register<DragToCombineController>();
    eng::Registry::Register<PullInSpot>();
    // PoinCheckTT has to keep exactly this spelling, because the alias is a plain string and
    // serves only those who ask for it letter by letter.
    eng::Registry::Alias<PullInSpot>("PoinCheckTT");
    eng::Registry::Register<PointCheckCombine>();
    eng::Registry::Register<PointCheckOverlap>();
    eng::Registry::Register<PointCheckCorrect>();

    // game/mechanics/connect
    eng::Registry::Register<ConnectPointInf>();  // the base of the points: first
    // Point classes that build on ConnectPointInf belong from here down to ConnectCycle;
    // controllers that build on ConnectCycle go after that line.
    eng::Registry::Register<ConnectPoint>();
    eng::Registry::Register<ConnectPoint230>();
    eng::Registry::Register<ConnectMidPoint>();
    eng::Registry::Register<ConnectCycle>();  // the base of the controllers: first
    eng::Registry::Register<ConnectController>();
    eng::Registry::Register<ConnectMultiController>();

    // game/mechanics/collect
    eng::Registry::Register<CollectControl>();
    eng::Registry::Register<MoveCollect>();

    // game/mechanics/find
    eng::Registry::Register<FindObjectControl>();
    eng::Registry::Register<TriggerObjectFind>();
    eng::Registry::Register<FindDifferentControl>();
    eng::Registry::Register<DifferentObject>();
    eng::Registry::Register<AnimShowEvidence>();
    // EnvidenceControl and EnvidenceObj are spelt alike, while AnimShowEvidence above has the
    // usual spelling. A search for only one form misses part of this group.
    eng::Registry::Register<EnvidenceControl>();
    eng::Registry::Register<EnvidenceObj>();
    eng::Registry::Register<AnswerObj>();

    // game/mechanics/pour
    eng::Registry::Register<PoolingObj>();
    eng::Registry::Register<CountingController>();

    // game/mechanics/stamps
    eng::Registry::Register<DragStampObj>();
    eng::Registry::Register<StampController>();
    eng::Registry::Register<ActionStamp>();
    eng::Registry::Register<StampManager>();
    eng::Registry::Register<CountDownObj>();

    // game/mechanics/tap
    eng::Registry::Register<TapToAction>();
    // Registered beside TapToAction and not in its place: both names stay available, so each class
    // has to be kept working.
    eng::Registry::Register<TapToActionNew>();
    eng::Registry::Register<SpriteButton>();
    eng::Registry::Register<SelectionHandler>();
    eng::Registry::Register<MovableObj>();
    eng::Registry::Register<TapFallController>();
    eng::Registry::Register<TapButtonController>();
    eng::Registry::Register<ButtonTapObj>();

    // game/mechanics/gestures
    eng::Registry::Register<ShakeDetection>();
    eng::Registry::Register<DragToRotate>();
    eng::Registry::Register<Rotator>();
    eng::Registry::Register<ZoomHandler>();
    eng::Registry::Register<ZoomObjectControl>();
    eng::Registry::Register<DragToScaleObject>();

    // game/mechanics/animation
    eng::Registry::Register<TweenObj>();
    eng::Registry::Register<AnimFrameControl>();
    eng::Registry::Register<ChangeSprite>();
    eng::Registry::Register<ActionMove>();
    eng::Registry::Register<DisableActive>();
    eng::Registry::Register<AnimSp>();
    eng::Registry::Register<DestroyTimer>();
    eng::Registry::Register<HandMove>();
    eng::Registry::Register<HandTut>();
    eng::Registry::Register<TutController>();

    // game/minigames
    eng::Registry::Register<PointCheck>();
    // CheckPoint131.h and CheckPointInf.h are in game/mechanics, but their classes are registered
    // under this heading next to PointCheck. Search the whole list before adding a line for a
    // class that seems to be absent.
    eng::Registry::Register<CheckPoint131>();
    eng::Registry::Register<CheckPointLv31>();
    eng::Registry::Register<CheckPointInf>();
    eng::Registry::Register<CheckPointLv107>();
    eng::Registry::Register<TriggerAction>();
    eng::Registry::Register<TriggerActionAll>();
    eng::Registry::Register<TriggerActionOnce>();
    eng::Registry::Register<CollisionActionAll>();
    eng::Registry::Register<TriggerRotate>();
    eng::Registry::Register<ActionOnStart>();
    // Has to stay with the line above: the alias names ActionOnStart as its type, so dropping that
    // class means dropping both lines.
    eng::Registry::Alias<ActionOnStart>("StartActionSp");
    eng::Registry::Register<CounterAction>();
    eng::Registry::Register<CountingToAction>();
    eng::Registry::Register<PressCountdown>();  // the base of ActionOnLose and ActionOnWin: first
    eng::Registry::Register<ActionOnLose>();
    eng::Registry::Register<ActionOnWin>();
    eng::Registry::Register<BallPool>();  // waiting stand-ins, until the ball-shooter and cutting levels
    eng::Registry::Register<CarvableController>();
    eng::Registry::Register<CutToShare>();
    eng::Registry::Register<TriggerFinishBox>();
    eng::Registry::Register<ClaimObj>();
    eng::Registry::Register<LineBetween>();
    eng::Registry::Register<ItemActionObj>();
    eng::Registry::Register<Lv11Controller>();
    eng::Registry::Register<GroundObj>();
    eng::Registry::Register<OverlapSun>();
    eng::Registry::Register<CheckOverlapPoint>();
    // Written with a capital L, as in CheckOverLapObj, while OverlapSun and CheckOverlapPoint use
    // a small one. C++ names are case-sensitive, so copy them exactly.
    eng::Registry::Register<OverLapGame>();
    eng::Registry::Register<ObjectLv22>();
    eng::Registry::Register<BowlLv22>();
    eng::Registry::Register<ScaleLv22>();
    eng::Registry::Register<CheckTouchObj>();
    eng::Registry::Register<CheckInsideGlass>();
    eng::Registry::Register<ClaimController>();
    eng::Registry::Register<PointCheckTrigger>();
    eng::Registry::Register<CheckListPoint>();
    eng::Registry::Register<DrawingManager>();  // waiting stand-in, until the drawing levels
    eng::Registry::Register<PointCheckLv130>();
    eng::Registry::Register<CheckOverLapObj>();

    // game/modes
    eng::Registry::Register<DragToMoveEmoji>();
    eng::Registry::Register<EmojiObj>();
    eng::Registry::Register<EmojiRow>();
    eng::Registry::Register<EmojiHorizontal>();
    eng::Registry::Register<AutoCreateEmojiPuzzle>();
    eng::Registry::Register<Emotion>();
    eng::Registry::Register<EmojiGroupObj>();
    eng::Registry::Register<EmojiGroupCheck>();
    eng::Registry::Register<EmojiGroupDrag>();
    eng::Registry::Register<ChoiceButton>();
    eng::Registry::Register<MatchObj>();
    eng::Registry::Register<CheckMatch>();
    eng::Registry::Register<TapToMoveMatch>();
    // Level91, SubmitLevel91 and Level3 carry level numbers but are registered with the modes, so
    // look here as well when tracing what a single level uses.
    eng::Registry::Register<Level91>();
    eng::Registry::Register<SubmitLevel91>();
    eng::Registry::Register<MatchShadown>();
    eng::Registry::Register<Index>();
    eng::Registry::Register<Level3>();
    eng::Registry::Register<DollTap>();

    // game/levels
}

}  // namespace game
