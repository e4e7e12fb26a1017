#include "game/types/GameTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/actors/AllPlayerData.h"
#include "game/actors/CharacterBase.h"
#include "game/actors/PlayerDataSo.h"
#include "game/actors/RagDoll.h"
#include "game/bricks/BaseBrickCreator.h"
#include "game/bricks/BaseBrickCreatorWithTimer.h"
#include "game/bricks/BaseBrickCreatorWithTimerOnAnArea.h"
#include "game/bricks/Brick.h"
#include "game/bricks/BrickActionManager.h"
#include "game/bricks/BrickData.h"
#include "game/bricks/BrickDataSo.h"
#include "game/bricks/BrickDestroyEffect.h"
#include "game/bricks/BrickLineHead.h"
#include "game/bricks/BrickManager.h"
#include "game/bricks/LeaderBoardManager.h"
#include "game/bricks/LeaderBoardMember.h"
#include "game/bricks/LocalPositionCalculator.h"
#include "game/bricks/PlatformBorderCalculator.h"
#include "game/bricks/PlayerBrickCountUi.h"
#include "game/bricks/RandomBrickCreator.h"
#include "game/bricks/RandomPointGeneratorOnRectangularArea.h"
#include "game/bricks/ReformationCalculator.h"
#include "game/bricks/WinLoseManager.h"
#include "game/camera/CameraController.h"
#include "game/camera/DepthTexture.h"
#include "game/camera/EnvironmentManager.h"
#include "game/camera/FollowCamera.h"
#include "game/characters/AiLogic.h"
#include "game/characters/AiManager.h"
#include "game/characters/AnimatorManager.h"
#include "game/characters/AnimatorParameter.h"
#include "game/characters/AnimatorParameterController.h"
#include "game/characters/Bezier.h"
#include "game/characters/BezierPoints.h"
#include "game/characters/FindTarget.h"
#include "game/characters/GroundData.h"
#include "game/characters/Mover.h"
#include "game/characters/PlayerLogic.h"
#include "game/characters/PlayerManager.h"
#include "game/characters/Point.h"
#include "game/characters/Process.h"
#include "game/characters/RotateToGivenPos.h"
#include "game/characters/Route.h"
#include "game/characters/SoundManager.h"
#include "game/characters/WayPointCalculator.h"
#include "game/characters/WayPointFollower.h"
#include "game/characters/legacy/PlayerManager.h"
#include "game/controls/BaseControl.h"
#include "game/controls/ControlManager.h"
#include "game/controls/ControlMoveWithSlide.h"
#include "game/controls/ControlMoveWithSwipe.h"
#include "game/controls/ControlRotateWithSwipe.h"
#include "game/controls/ControlWithDeltaMouse.h"
#include "game/controls/ControlWithSwipeWay.h"
#include "game/controls/IControl.h"
#include "game/controls/Input.h"
#include "game/controls/InputHandler.h"
#include "game/controls/RotateWithJoyStick.h"
#include "game/economy/AddButton.h"
#include "game/economy/AddData.h"
#include "game/economy/BaseUpgradeButton.h"
#include "game/economy/Coin.h"
#include "game/economy/CoinCollectAnim.h"
#include "game/economy/CoinController.h"
#include "game/economy/CoinManager.h"
#include "game/economy/CoinUi.h"
#include "game/economy/ColorContainer.h"
#include "game/economy/Ease.h"
#include "game/economy/GridElement.h"
#include "game/economy/GridManager.h"
#include "game/economy/IncomeData.h"
#include "game/economy/MergeButton.h"
#include "game/economy/MergeData.h"
#include "game/economy/SpeedData.h"
#include "game/economy/TapManager.h"
#include "game/economy/UpgradableData.h"
#include "game/economy/UpgradeData.h"
#include "game/economy/UpgradeDataSo.h"
#include "game/flow/AnalyticsReporter.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameState.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/GameStates.h"
#include "game/flow/IGameState.h"
#include "game/flow/ISaveAndLoad.h"
#include "game/flow/LevelManager.h"
#include "game/flow/LevelNumberText.h"
#include "game/flow/LevelSliderBarController.h"
#include "game/flow/NextButton.h"
#include "game/flow/References.h"
#include "game/flow/RetryButton.h"
#include "game/flow/SaveAndLoadManager.h"
#include "game/flow/SceneLoader.h"
#include "game/flow/SocialSdkStarter.h"
#include "game/flow/StartButton.h"
#include "game/flow/StartPanel.h"
#include "game/flow/StaticReferencesSo.h"
#include "game/flow/SwervePanel.h"
#include "game/flow/Timer.h"
#include "game/flow/TimerManager.h"
#include "game/flow/TimerText.h"
#include "game/flow/TimerVariables.h"
#include "game/flow/UiButton.h"
#include "game/flow/UiItem.h"
#include "game/flow/UiManager.h"
#include "game/foundation/AssemblyManager.h"
#include "game/foundation/BaseComponent.h"
#include "game/foundation/CameraManager.h"
#include "game/foundation/DebugHelper.h"
#include "game/foundation/Defs.h"
#include "game/foundation/EventHelper.h"
#include "game/foundation/EventSubscriber.h"
#include "game/foundation/FindClasses.h"
#include "game/foundation/GlobalReferences.h"
#include "game/foundation/IEventSubscriber.h"
#include "game/foundation/IPhysicObj.h"
#include "game/foundation/IPoolObj.h"
#include "game/foundation/IUiObj.h"
#include "game/foundation/Mediator.h"
#include "game/foundation/MinMaxValue.h"
#include "game/foundation/MoneyConverter.h"
#include "game/foundation/Pool.h"
#include "game/foundation/PoolManager.h"
#include "game/foundation/PoolPattern.h"
#include "game/foundation/ShortCutData.h"
#include "game/foundation/ShortCutManager.h"
#include "game/foundation/TimeManager.h"

namespace game {

namespace {
constexpr const char* NAMESPACE = "game";
constexpr const char* TIMER_NAMESPACE = "game::Scripts::BaseGameSystemRelatedScripts::Timer";
constexpr const char* PLAYER_NAMESPACE = "game::Scripts::GameScripts::Player";
constexpr const char* LEGACY_PLAYER_NAMESPACE = "game::Scripts::Player";
}  // namespace

void RegisterGameTypes(eng::TypeRegistry& registry) {
    using Timer = Scripts::BaseGameSystemRelatedScripts::Timer::Timer;
    const char* const module = GAME_MODULE;

    // Interfaces.
    registry.AddInterface<IEventSubscriber>(module, NAMESPACE);
    registry.AddInterface<IPhysicObj>(module, NAMESPACE);
    registry.AddInterface<IUiObj>(module, NAMESPACE);
    registry.AddInterface<IPoolObj>(module, NAMESPACE);
    registry.AddInterface<IGameState>(module, NAMESPACE);
    registry.AddInterface<ISaveAndLoad>(module, NAMESPACE);
    registry.AddInterface<IControl>(module, NAMESPACE);

    // Foundation.
    registry.AddClass<EventSubscriber, void, IEventSubscriber>(module, NAMESPACE);
    registry.AddClass<BaseComponent, EventSubscriber>(module, NAMESPACE);
    registry.AddClass<GlobalReferences, SingletonMono<GlobalReferences>>(module, NAMESPACE);
    registry.AddClass<Defs>(module, NAMESPACE);
    registry.AddClass<CameraManager, SingletonMono<CameraManager>>(module, NAMESPACE);
    registry.AddClass<References>(module, NAMESPACE);
    registry.AddClass<StaticReferencesSo>(module, NAMESPACE);
    registry.AddClass<AssemblyManager>(module, NAMESPACE);
    registry.AddClass<FindClasses>(module, NAMESPACE);
    registry.AddClass<PoolPattern>(module, NAMESPACE);
    registry.AddClass<Pool>(module, NAMESPACE);
    registry.AddClass<PoolManager, SingletonMono<PoolManager>>(module, NAMESPACE);
    registry.AddClass<DebugHelper>(module, NAMESPACE);
    registry.AddClass<MinMaxValue>(module, NAMESPACE);
    registry.AddClass<MoneyConverter>(module, NAMESPACE);
    registry.AddClass<TimeManager>(module, NAMESPACE);
    registry.AddClass<ShortCutData>(module, NAMESPACE);
    registry.AddClass<ShortCutManager>(module, NAMESPACE);
    registry.AddClass<Mediator, SingletonMono<Mediator>>(module, NAMESPACE);
    registry.AddClass<EventHelper>(module, NAMESPACE);

    // Flow. The state machine numbers its states by this order.
    registry.AddClass<GameState, BaseComponent, IGameState>(module, NAMESPACE);
    registry.AddClass<GameState01_0Start, GameState>(module, NAMESPACE);
    registry.AddClass<GameState02_0Playing, GameState>(module, NAMESPACE);
    registry.AddClass<GameState03_0Lose, GameState>(module, NAMESPACE);
    registry.AddClass<GameState03_1Win, GameState>(module, NAMESPACE);
    registry.AddClass<GameStateManager>(module, NAMESPACE);
    registry.AddClass<UiManager>(module, NAMESPACE);
    registry.AddClass<UiItem, BaseComponent>(module, NAMESPACE);
    registry.AddClass<UiButton, UiItem>(module, NAMESPACE);
    registry.AddClass<StartButton, UiButton>(module, NAMESPACE);
    registry.AddClass<StartPanel, UiButton>(module, NAMESPACE);
    registry.AddClass<TimerVariables>(module, NAMESPACE);
    registry.AddClass<Timer>(module, TIMER_NAMESPACE);
    registry.AddClass<TimerManager, SingletonMono<TimerManager>>(module, NAMESPACE);
    registry.AddClass<TimerText>(module, NAMESPACE);
    registry.AddClass<GameManager, SingletonMono<GameManager>, IEventSubscriber>(module, NAMESPACE);
    registry.AddClass<LevelSliderBarController, BaseComponent>(module, NAMESPACE);
    registry.AddClass<SwervePanel, BaseComponent>(module, NAMESPACE);
    // ISaveAndLoad lookups list the upgrade records before LevelManager, and CoinManager after it.
    registry.AddClass<UpgradableData, void, ISaveAndLoad>(module, NAMESPACE);
    registry.AddClass<SpeedData, UpgradableData>(module, NAMESPACE);
    registry.AddClass<IncomeData, UpgradableData>(module, NAMESPACE);
    registry.AddClass<MergeData, UpgradableData>(module, NAMESPACE);
    registry.AddClass<AddData, UpgradableData>(module, NAMESPACE);
    registry.AddClass<UpgradeData>(module, NAMESPACE);
    registry.AddClass<UpgradeDataSo>(module, NAMESPACE);
    registry.AddClass<Ease>(module, NAMESPACE);
    registry.AddClass<LevelManager, void, ISaveAndLoad>(module, NAMESPACE);
    registry.AddClass<CoinManager, SingletonMono<CoinManager>, ISaveAndLoad>(module, NAMESPACE);
    registry.AddClass<CoinUi, UiItem>(module, NAMESPACE);
    registry.AddClass<Coin, BaseComponent>(module, NAMESPACE);
    registry.AddClass<CoinCollectAnim>(module, NAMESPACE);
    registry.AddClass<CoinController>(module, NAMESPACE);
    registry.AddClass<BaseUpgradeButton, UiButton>(module, NAMESPACE);
    registry.AddClass<AddButton, BaseUpgradeButton>(module, NAMESPACE);
    registry.AddClass<MergeButton, BaseUpgradeButton>(module, NAMESPACE);
    registry.AddClass<TapManager>(module, NAMESPACE);
    registry.AddClass<SceneLoader>(module, NAMESPACE);
    registry.AddClass<SaveAndLoadManager>(module, NAMESPACE);
    registry.AddClass<NextButton, UiButton>(module, NAMESPACE);
    registry.AddClass<RetryButton, UiButton>(module, NAMESPACE);
    registry.AddClass<AnalyticsReporter>(module, NAMESPACE);
    registry.AddClass<SocialSdkStarter>(module, NAMESPACE);
    registry.AddClass<WinLoseManager, BaseComponent>(module, NAMESPACE);

    // Bricks.
    registry.AddClass<BrickManager, BaseComponent>(module, NAMESPACE);
    registry.AddClass<BrickLineHead, BaseComponent>(module, NAMESPACE);
    registry.AddClass<Brick, BaseComponent>(module, NAMESPACE);
    registry.AddClass<BrickActionManager>(module, NAMESPACE);
    registry.AddClass<BrickData>(module, NAMESPACE);
    registry.AddClass<BrickDataSo>(module, NAMESPACE);
    registry.AddClass<BrickDestroyEffect, BaseComponent>(module, NAMESPACE);
    registry.AddClass<LocalPositionCalculator, SingletonMono<LocalPositionCalculator>>(module, NAMESPACE);
    registry.AddClass<ReformationCalculator, BaseComponent>(module, NAMESPACE);
    registry.AddClass<BaseBrickCreator, BaseComponent>(module, NAMESPACE);
    registry.AddClass<BaseBrickCreatorWithTimer, BaseBrickCreator>(module, NAMESPACE);
    registry.AddClass<BaseBrickCreatorWithTimerOnAnArea, BaseBrickCreatorWithTimer>(module, NAMESPACE);
    registry.AddClass<RandomBrickCreator, BaseBrickCreatorWithTimerOnAnArea>(module, NAMESPACE);
    registry.AddClass<RandomPointGeneratorOnRectangularArea, BaseComponent>(module, NAMESPACE);
    registry.AddClass<PlatformBorderCalculator>(module, NAMESPACE);

    // Characters.
    registry.AddClass<PlayerDataSo>(module, NAMESPACE);
    registry.AddClass<AllPlayerData>(module, NAMESPACE);
    registry.AddClass<CharacterBase, BaseComponent>(module, NAMESPACE);
    registry.AddClass<Scripts::GameScripts::Player::PlayerManager, CharacterBase>(module, PLAYER_NAMESPACE);
    registry.AddClass<Scripts::Player::PlayerManager>(module, LEGACY_PLAYER_NAMESPACE);
    registry.AddClass<GroundData, BaseComponent>(module, NAMESPACE);
    registry.AddClass<Process>(module, NAMESPACE);
    registry.AddClass<RagDoll, BaseComponent>(module, NAMESPACE);
    registry.AddClass<AnimatorManager, BaseComponent>(module, NAMESPACE);
    registry.AddClass<AnimatorParameterController>(module, NAMESPACE);
    registry.AddClass<AnimatorParameter>(module, NAMESPACE);
    registry.AddClass<LeaderBoardManager, BaseComponent>(module, NAMESPACE);
    registry.AddClass<LeaderBoardMember, BaseComponent>(module, NAMESPACE);
    registry.AddClass<PlayerBrickCountUi, BaseComponent>(module, NAMESPACE);
    registry.AddClass<Bezier>(module, NAMESPACE);
    registry.AddClass<BezierPoints>(module, NAMESPACE);
    registry.AddClass<Route>(module, NAMESPACE);

    // Economy: the merge grid.
    registry.AddClass<GridManager, EventSubscriber>(module, NAMESPACE);
    registry.AddClass<GridElement, BaseComponent>(module, NAMESPACE);
    registry.AddClass<ColorContainer>(module, NAMESPACE);
    registry.AddClass<Mover, BaseComponent>(module, NAMESPACE);
    registry.AddClass<RotateToGivenPos, BaseComponent>(module, NAMESPACE);
    registry.AddClass<Point, BaseComponent>(module, NAMESPACE);
    registry.AddClass<WayPointCalculator, BaseComponent>(module, NAMESPACE);
    registry.AddClass<WayPointFollower, BaseComponent>(module, NAMESPACE);
    registry.AddClass<FindTarget, BaseComponent>(module, NAMESPACE);
    registry.AddClass<PlayerLogic, BaseComponent>(module, NAMESPACE);
    registry.AddClass<SoundManager, BaseComponent>(module, NAMESPACE);
    registry.AddClass<AiManager, CharacterBase>(module, NAMESPACE);
    registry.AddClass<AiLogic, BaseComponent>(module, NAMESPACE);

    // Controls.
    registry.AddClass<Input, BaseComponent>(module, NAMESPACE);
    registry.AddClass<InputHandler, Input>(module, NAMESPACE);
    registry.AddClass<BaseControl, InputHandler, IControl>(module, NAMESPACE);
    registry.AddClass<ControlManager>(module, NAMESPACE);
    registry.AddClass<ControlMoveWithSlide, BaseControl>(module, NAMESPACE);
    registry.AddClass<ControlMoveWithSwipe, BaseControl>(module, NAMESPACE);
    registry.AddClass<ControlRotateWithSwipe, BaseControl>(module, NAMESPACE);
    registry.AddClass<ControlWithDeltaMouse, BaseControl>(module, NAMESPACE);
    registry.AddClass<ControlWithSwipeWay, BaseControl>(module, NAMESPACE);
    registry.AddClass<RotateWithJoyStick, BaseControl>(module, NAMESPACE);

    // Camera, environment and the level's interface.
    registry.AddClass<CameraController, BaseComponent>(module, NAMESPACE);
    registry.AddClass<FollowCamera>(module, NAMESPACE);
    registry.AddClass<DepthTexture>(module, NAMESPACE);
    registry.AddClass<EnvironmentManager>(module, NAMESPACE);
    registry.AddClass<LevelNumberText>(module, NAMESPACE);
}

}  // namespace game
