#include "engine/tween/EaseNames.h"

#include <algorithm>
#include <array>
#include <utility>

namespace eng {

namespace {

constexpr std::array<std::pair<EaseType, std::string_view>, 32> NAMES{{
    {EaseType::Unset, "Unset"},           {EaseType::Linear, "Linear"},
    {EaseType::InSine, "InSine"},         {EaseType::OutSine, "OutSine"},
    {EaseType::InOutSine, "InOutSine"},   {EaseType::InQuad, "InQuad"},
    {EaseType::OutQuad, "OutQuad"},       {EaseType::InOutQuad, "InOutQuad"},
    {EaseType::InCubic, "InCubic"},       {EaseType::OutCubic, "OutCubic"},
    {EaseType::InOutCubic, "InOutCubic"}, {EaseType::InQuart, "InQuart"},
    {EaseType::OutQuart, "OutQuart"},     {EaseType::InOutQuart, "InOutQuart"},
    {EaseType::InQuint, "InQuint"},       {EaseType::OutQuint, "OutQuint"},
    {EaseType::InOutQuint, "InOutQuint"}, {EaseType::InExpo, "InExpo"},
    {EaseType::OutExpo, "OutExpo"},       {EaseType::InOutExpo, "InOutExpo"},
    {EaseType::InCirc, "InCirc"},         {EaseType::OutCirc, "OutCirc"},
    {EaseType::InOutCirc, "InOutCirc"},   {EaseType::InElastic, "InElastic"},
    {EaseType::OutElastic, "OutElastic"}, {EaseType::InOutElastic, "InOutElastic"},
    {EaseType::InBack, "InBack"},         {EaseType::OutBack, "OutBack"},
    {EaseType::InOutBack, "InOutBack"},   {EaseType::InBounce, "InBounce"},
    {EaseType::OutBounce, "OutBounce"},   {EaseType::InOutBounce, "InOutBounce"},
}};

}  // namespace

std::string_view EaseNames::Name(EaseType type) {
    const auto it =
        std::find_if(NAMES.begin(), NAMES.end(), [type](const auto& entry) { return entry.first == type; });
    return it == NAMES.end() ? std::string_view() : it->second;
}

std::optional<EaseType> EaseNames::Parse(std::string_view name) {
    const auto it =
        std::find_if(NAMES.begin(), NAMES.end(), [name](const auto& entry) { return entry.second == name; });
    if (it == NAMES.end())
        return std::nullopt;
    return it->first;
}

}  // namespace eng
