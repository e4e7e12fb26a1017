#include "game/economy/Ease.h"

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/JsonValues.h"
#include "engine/tween/EaseNames.h"
#include "engine/tween/Tween.h"

namespace game {

float Ease::ApplyValue(float val) const {
    return ApplyValue(val, *this);
}

float Ease::ApplyValue(float val, const Ease& easeData) {
    if (easeData.UseCustom)
        return easeData.customEase.Evaluate(val);
    eng::Log::Error("Apply value for Tween eases is not functional. Use custom instead.");
    return -1.0f;
}

eng::Tween& Ease::ApplyEase(eng::Tween& t) const {
    return ApplyEase(t, *this);
}

eng::Tween& Ease::ApplyEase(eng::Tween& t, const Ease& easeData) {
    return easeData.UseCustom ? t.SetEase(easeData.customEase) : t.SetEase(easeData.baseEase);
}

Ease Ease::FromJson(const nlohmann::json& data) {
    if (!data.is_object())
        throw std::invalid_argument("an ease must be an object");
    Ease ease;
    if (const auto it = data.find("baseEase"); it != data.end()) {
        const std::optional<eng::EaseType> kind =
            it->is_string() ? eng::EaseNames::Parse(it->get<std::string>()) : std::nullopt;
        if (!kind)
            throw std::invalid_argument("baseEase: " + eng::JsonValues::Describe(*it) +
                                        " is not an ease kind");
        ease.baseEase = *kind;
    }
    if (const auto it = data.find("customEase"); it != data.end())
        ease.customEase = eng::AnimationCurve::FromJson(*it);
    if (const auto it = data.find("UseCustom"); it != data.end()) {
        if (!it->is_boolean())
            throw std::invalid_argument("UseCustom: " + eng::JsonValues::Describe(*it) +
                                        " is not true or false");
        ease.UseCustom = it->get<bool>();
    }
    return ease;
}

}  // namespace game
