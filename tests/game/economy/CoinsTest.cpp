// The coin wallet and its counter, coins flying to the icon, and the diamond counter.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/SaveStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/Coin.h"
#include "game/economy/CoinCollectAnim.h"
#include "game/economy/CoinController.h"
#include "game/economy/CoinManager.h"
#include "game/economy/CoinUi.h"
#include "game/foundation/CameraManager.h"
#include "game/foundation/GlobalReferences.h"
#include "game/foundation/Pool.h"
#include "game/foundation/PoolManager.h"
#include "tests/support/HeadlessTest.h"

namespace {

using game::CoinManager;

class CoinsTest : public test::HeadlessTest {
protected:
    // A level with a wallet and a coin counter.
    void BuildWallet() {
        // The wallet is created before the counter, and the tests depend on what that order does
        // to the first announcement. Calling this again loads a new scene with a new wallet and a
        // new label.
        LoadScene([this](eng::Scene& scene) {
            scene.CreateObject("CoinManager").AddComponent<CoinManager>();
            eng::SceneObject& counter = scene.CreateObject("CoinCounter");
            counter.AddComponent<eng::RectTransform>();
            _label = &counter.AddComponent<eng::Text>();
            // A placeholder that no amount would produce, so a test can tell whether the counter
            // has written to the label yet.
            _label->SetText("scene text");
            counter.AddComponent<game::CoinUi>().SetCoinCount(*_label);
        });
    }

    // Belongs to the current scene and is replaced by the next BuildWallet, so copies of it should
    // not be kept across a rebuild.
    eng::Text* _label = nullptr;
};

TEST_F(CoinsTest, AFreshInstallLoadsAndAnnouncesZero) {
    std::vector<float> announced;
    // Added before the scene is built because the wallet announces its total while loading; a
    // handler added later would miss it.
    const auto token = CoinManager::onCoinCountChanged.Add([&](float total) { announced.push_back(total); });
    BuildWallet();
    EXPECT_EQ(InfosContaining("TOTAL COIN COUNT LOADED: 0"), 1);
    EXPECT_EQ(announced, std::vector<float>{0.0f});
    EXPECT_EQ(_label->GetText(), "scene text");  // the counter began listening after that
    // The event is static and the handler refers to a local vector, so it is taken off before the
    // test returns.
    CoinManager::onCoinCountChanged.Remove(token);
}

TEST_F(CoinsTest, TheTotalIsAFloatShownShortAndKeptWhenTheWalletGoes) {
    // Written before the scene is built, since the wallet reads the stored total while it loads.
    eng::SaveStore::SetFloat("totalCoinCount", 10.0f);
    BuildWallet();
    CoinManager& wallet = CoinManager::Instance();
    EXPECT_EQ(InfosContaining("TOTAL COIN COUNT LOADED: 10"), 1);
    wallet.SpendCoin(2.5f);
    EXPECT_FLOAT_EQ(wallet.TotalCoins(), 7.5f);
    EXPECT_EQ(_label->GetText(), "7.5");
    // The comparison includes equality: with 7.5 in the wallet a price of exactly 7.5 can be paid,
    // and 7.6 cannot.
    EXPECT_TRUE(wallet.CheckIfYouHaveEnoughCoin(7.5f));
    EXPECT_FALSE(wallet.CheckIfYouHaveEnoughCoin(7.6f));
    wallet.AddCoin(1500.0f);
    // The exact total is 7.5 + 1500 = 1507.5. Only the label is shortened, as the reload below
    // gets the full value back.
    EXPECT_EQ(_label->GetText(), "1.5k");
    EXPECT_FLOAT_EQ(eng::SaveStore::GetFloat("totalCoinCount"), 10.0f);  // saved only when it goes

    BuildWallet();  // the next scene's wallet
    // Loading the second scene ended the first wallet, which saved 1507.5 for this one to load.
    // The instance is fetched anew because the reference above belongs to the wallet that has
    // gone.
    EXPECT_FLOAT_EQ(CoinManager::Instance().TotalCoins(), 1507.5f);
    EXPECT_EQ(InfosContaining("TOTAL COIN COUNT LOADED: 1507.5"), 1);
}

class FlyInTest : public test::HeadlessTest {
protected:
    // A camera at the origin looking along +Z, a canvas with the coin icon at (100, 1800) and
    // the diamond counter, and a coin pool holding one coin.
    void SetUp() override {
        HeadlessTest::SetUp();
        _coinTemplate = std::make_unique<eng::Prefab>("Coin", [](eng::SceneObject& root) {
            root.AddComponent<eng::RectTransform>();
            eng::Image& image = root.AddComponent<eng::Image>();
            game::Coin& coin = root.AddComponent<game::Coin>();
            coin.SetImage(image);
            coin.SetSprite("coin");
        });
        _diamondTemplate = std::make_unique<eng::Prefab>("Diamond", [](eng::SceneObject& root) {
            root.AddComponent<eng::RectTransform>();
            root.AddComponent<eng::Image>();
        });
        LoadScene([this](eng::Scene& scene) {
            eng::Camera& camera = scene.CreateObject("Camera").AddComponent<eng::Camera>();
            game::CameraManager::Instance().SetMainCamera(camera);
            eng::SceneObject& pools = scene.CreateObject("Pools");
            _coinPool = &pools.AddComponent<game::Pool>();
            _coinPool->SetObj(*_coinTemplate);
            _coinPool->SetItemCount(1);
            game::PoolManager& poolManager = pools.AddComponent<game::PoolManager>();
            poolManager.coinPool = *_coinPool;
            scene.CreateObject("GlobalReferences").AddComponent<game::GlobalReferences>().poolManager =
                poolManager;

            eng::SceneObject& canvas = scene.CreateObject("Canvas");
            canvas.AddComponent<eng::RectTransform>();
            _coins = &canvas.AddComponent<game::CoinCollectAnim>();
            eng::SceneObject& icon = scene.CreateObject("CoinIcon", &canvas.GetNode());
            icon.GetNode().SetPosition({100, 1800, 0});
            _coins->SetCoinIconOnScreen(icon.AddComponent<eng::RectTransform>());

            eng::SceneObject& counter = scene.CreateObject("Diamonds", &canvas.GetNode());
            counter.AddComponent<eng::RectTransform>();
            _diamonds = &counter.AddComponent<game::CoinController>();
            eng::SceneObject& diamondIcon = scene.CreateObject("DiamondIcon", &counter.GetNode());
            eng::RectTransform& iconRect = diamondIcon.AddComponent<eng::RectTransform>();
            iconRect.SetAnchoredPosition({300, 40});
            _diamonds->SetDiamondImage(diamondIcon.AddComponent<eng::Image>());
            eng::SceneObject& label = scene.CreateObject("DiamondCount", &counter.GetNode());
            label.AddComponent<eng::RectTransform>();
            _diamondText = &label.AddComponent<eng::Text>();
            _diamonds->SetDiamondNumText(*_diamondText);
            _diamonds->SetDiamond(*_diamondTemplate);
        });
    }

    std::unique_ptr<eng::Prefab> _coinTemplate;
    std::unique_ptr<eng::Prefab> _diamondTemplate;
    game::Pool* _coinPool = nullptr;
    game::CoinCollectAnim* _coins = nullptr;
    game::CoinController* _diamonds = nullptr;
    eng::Text* _diamondText = nullptr;
};

TEST_F(FlyInTest, CoinsStartedTogetherAreDifferentCoinsThatFlyToTheIconAndGoBack) {
    _coins->Create({0, 0, 10});  // straight ahead: the middle of the screen, 10 units away
    _coins->Create({0, 0, 10});
    const std::vector<eng::Ref<game::Coin>> flying =
        _coins->GetSceneObject().GetComponentsInChildren<game::Coin>();
    ASSERT_EQ(flying.size(), 2u);
    EXPECT_NE(flying[0].Get(), flying[1].Get());
    EXPECT_EQ(flying[0]->GetComponent<eng::Image>()->Sprite(), "coin");
    const glm::vec3 start = flying[0]->GetNode().Position();
    EXPECT_NEAR(start.x, 540.0f, 1e-2f);
    EXPECT_NEAR(start.y, 960.0f, 1e-2f);
    EXPECT_NEAR(start.z, 10.0f, 1e-3f);

    Frames(30);
    const glm::vec3 halfway = flying[0]->GetNode().Position();
    EXPECT_LT(halfway.x, 540.0f);
    EXPECT_GT(halfway.y, 960.0f);
    Frames(31);  // past the second: both landed and went back to the pool
    for (const eng::Ref<game::Coin>& coin : flying)
        EXPECT_FALSE(coin->GetSceneObject().ActiveSelf());
    EXPECT_EQ(_coinPool->pool.Pull<game::Coin>().Get(), flying[1].Get());  // the last one back
}

TEST_F(FlyInTest, EachLandedDiamondAddsOneStoredAndShown) {
    eng::PreferenceStore::SetInt("Diamond", 4);
    Frames(1);
    EXPECT_EQ(_diamondText->GetText(), "4");
    _diamonds->DiamondCollectAnim({0, 0, 10});
    _diamonds->DiamondCollectAnim({0, 0, 10});
    Frames(29);
    EXPECT_EQ(_diamondText->GetText(), "4");
    Frames(2);
    EXPECT_EQ(_diamonds->diamondNum, 6);
    EXPECT_EQ(eng::PreferenceStore::GetInt("Diamond"), 6);
    EXPECT_EQ(_diamondText->GetText(), "6");
    // The icon, and each landed diamond resting under the counter, hidden.
    const std::vector<eng::Ref<eng::Image>> images =
        _diamonds->GetSceneObject().GetComponentsInChildren<eng::Image>(true);
    ASSERT_EQ(images.size(), 3u);
    EXPECT_EQ(_diamonds->GetSceneObject().GetComponentsInChildren<eng::Image>(false).size(), 1u);
    for (const eng::Ref<eng::Image>& image : images) {
        if (image->GetSceneObject().Name() != "DiamondIcon") {
            EXPECT_FALSE(image->GetSceneObject().ActiveSelf());
        }
    }
}

}  // namespace
