#include "game/bricks/StackLayers.h"

#include <cstdint>
#include <string>

#include <gmock/gmock.h>

#include "game/actors/PlayerDataSo.h"

namespace {

TEST(StackLayersTest, LayerNumbersOutside0To31AreNamedWithTheirValue) {
    game::PlayerDataSo identity;
    identity.SetName("Red");
    struct Row {
        int64_t value;
        bool isLayer;
    };
    for (const Row row : {Row{-1, false}, Row{0, true}, Row{31, true}, Row{32, false}, Row{4096, false}}) {
        SCOPED_TRACE(row.value);
        EXPECT_EQ(game::StackLayers::IsLayer(row.value), row.isLayer);
        identity.layerOfPlayer = static_cast<int>(row.value);
        const std::string identityProblem = game::StackLayers::IdentityLayerProblem(identity);
        const std::string ignoreProblem =
            game::StackLayers::IgnoreLayerProblem({static_cast<uint32_t>(row.value)});
        if (row.isLayer) {
            EXPECT_EQ(identityProblem, "");
            EXPECT_EQ(ignoreProblem, "");
        } else {
            EXPECT_EQ(identityProblem, "identity \"Red\": layerOfPlayer " + std::to_string(row.value) +
                                           " is not a layer (0-31)");
            EXPECT_THAT(ignoreProblem,
                        ::testing::StartsWith("interactionIgnoreLayer " +
                                              std::to_string(static_cast<uint32_t>(row.value)) +
                                              " is not a layer (0-31)"));
        }
    }
}

}  // namespace
