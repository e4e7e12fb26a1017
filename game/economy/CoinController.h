#pragma once

#include <utility>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Image;
class Prefab;
class Text;
}  // namespace eng

namespace game {

// The diamond counter, kept in the preference store under "Diamond", with a fly-in for level
// code: a diamond made from the `diamond` template flies from a world point to the counter's
// icon and adds one diamond when it lands, where it stays under the counter, deactivated.
class CoinController : public eng::Component {
public:
    static constexpr const char* PREF_KEY_DIAMOND = "Diamond";

    // Shows the stored count and takes the icon's place as the fly-in's target.
    void DiamondFirstSet();
    // Flies a diamond from where the main camera sees `diamondPos` to the icon in half a second.
    void DiamondCollectAnim(glm::vec3 diamondPos);
    // One diamond more, stored, and the stored count shown.
    void UpdateDiamondText();

    // Scene data. The template is what flies: one copy per fly-in, made under this node.
    void SetDiamond(eng::Ref<eng::Prefab> diamondTemplate) { _diamond = std::move(diamondTemplate); }
    void SetDiamondImage(eng::Ref<eng::Image> image) { _diamondImage = std::move(image); }
    void SetDiamondNumText(eng::Ref<eng::Text> label) { _diamondNumText = std::move(label); }

    int diamondNum = 0;

protected:
    void OnStart() override;

private:
    glm::vec2 _anchoredDiamondPos{0.0f};
    eng::Ref<eng::Prefab> _diamond;
    eng::Ref<eng::Image> _diamondImage;
    eng::Ref<eng::Text> _diamondNumText;
};

}  // namespace game
