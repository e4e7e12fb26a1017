#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/audio/detail/WavDecoder.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/math/PortableMath.h"
#include "engine/storage/JsonValues.h"

namespace eng {
namespace {

// Runs before any arithmetic on the two values: Generate divides by the rate, and the constructor
// takes a remainder by the channel count, so a zero must be refused first.
void CheckFormat(int sampleRate, int channels) {
    if (sampleRate <= 0 || sampleRate > AudioClip::MAX_SAMPLE_RATE) {
        throw std::invalid_argument("sample rate " + std::to_string(sampleRate) + " is not in 1-" +
                                    std::to_string(AudioClip::MAX_SAMPLE_RATE));
    }
    if (channels <= 0 || channels > AudioClip::MAX_CHANNELS) {
        throw std::invalid_argument("channel count " + std::to_string(channels) + " is not in 1-" +
                                    std::to_string(AudioClip::MAX_CHANNELS));
    }
}

constexpr double MAX_FREQUENCY_HZ = 100000.0;

ToneSettings ReadTone(const nlohmann::json& data) {
    if (!data.is_object())
        throw std::invalid_argument("\"tone\" is not an object");
    ToneSettings tone;
    const auto number = [&data](const char* field, float& target, double min, double max) {
        if (data.contains(field))
            target = JsonValues::ReadFloat(data[field], "tone." + std::string(field), min, max);
    };
    // Durations are bounded by the clip's size limit, checked once the sample rate is known.
    number("startFrequencyHz", tone.startFrequencyHz, 0.0, MAX_FREQUENCY_HZ);
    number("endFrequencyHz", tone.endFrequencyHz, 0.0, MAX_FREQUENCY_HZ);
    number("durationSeconds", tone.durationSeconds, 0.0, FLT_MAX);
    number("volume", tone.volume, 0.0, 1.0);
    number("fadeSeconds", tone.fadeSeconds, 0.0, FLT_MAX);
    if (data.contains("sampleRate")) {
        tone.sampleRate =
            JsonValues::ReadInt(data["sampleRate"], "tone.sampleRate", 1, AudioClip::MAX_SAMPLE_RATE);
    }
    return tone;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate, int channels)
    : _samples(std::move(samples)), _sampleRate(sampleRate), _channels(channels) {
    CheckFormat(sampleRate, channels);
    if (_samples.size() > MAX_SAMPLES) {
        throw std::invalid_argument(std::to_string(_samples.size()) + " samples are more than the " +
                                    std::to_string(MAX_SAMPLES) + " a clip may hold");
    }
    // Five samples in 2 channels would leave a frame half filled and are refused; no samples at
    // all pass, as a clip of length 0.
    if (_samples.size() % static_cast<size_t>(channels) != 0) {
        throw std::invalid_argument(std::to_string(_samples.size()) +
                                    " samples do not make whole frames of " + std::to_string(channels) +
                                    " channels");
    }
    SetName(std::move(name));
}

std::unique_ptr<AudioClip> AudioClip::LoadWav(const std::filesystem::path& path) {
    try {
        DecodedSound sound = WavDecoder::DecodeFile(path);
        // The constructor runs inside the try as well, so a file that decodes but breaks a clip
        // limit, such as one with 9 channels, also ends as a warning and null.
        return std::make_unique<AudioClip>(path.stem().string(), std::move(sound.samples), sound.sampleRate,
                                           sound.channels);
    } catch (const std::invalid_argument& error) {
        Log::Warning("Could not load the sound " + path.string() + ": " + error.what());
        return nullptr;
    }
}

std::unique_ptr<AudioClip> AudioClip::Generate(
    std::string name, double durationSeconds, int sampleRate, int channels,
    const std::function<float(double seconds, int channel)>& sample) {
    CheckFormat(sampleRate, channels);
    // Written as a negated comparison because NaN fails every ordered comparison and would slip
    // past durationSeconds < 0; isfinite then refuses infinity.
    if (!(durationSeconds >= 0) || !std::isfinite(durationSeconds)) {
        throw std::invalid_argument("duration " + std::to_string(durationSeconds) +
                                    " is not a length of time");
    }
    // Checked in double before any conversion: a huge duration must neither overflow the frame
    // count nor start a synthesis of gigabytes.
    const double wanted = std::round(durationSeconds * sampleRate) * channels;
    // With 2 channels at 44100 Hz, 380 s needs 33516000 samples and fits under 33554432, while 381
    // s needs 33604200 and throws.
    if (wanted > static_cast<double>(MAX_SAMPLES)) {
        throw std::invalid_argument("a duration of " + std::to_string(durationSeconds) + " s at " +
                                    std::to_string(sampleRate) + " Hz would need more than the " +
                                    std::to_string(MAX_SAMPLES) + " samples a clip may hold");
    }
    // Rounded, not cut off: 0.12f is stored slightly below 0.12, so at 44100 Hz the product is
    // just under 5292 and truncation would lose a frame.
    const auto frames = static_cast<size_t>(std::round(durationSeconds * sampleRate));
    std::vector<float> samples;
    samples.reserve(frames * static_cast<size_t>(channels));
    for (size_t frame = 0; frame < frames; ++frame) {
        const double seconds = static_cast<double>(frame) / sampleRate;
        for (int channel = 0; channel < channels; ++channel) {
            samples.push_back(std::clamp(sample(seconds, channel), -1.0f, 1.0f));
        }
    }
    return std::make_unique<AudioClip>(std::move(name), std::move(samples), sampleRate, channels);
}

std::unique_ptr<AudioClip> AudioClip::Tone(std::string name, const ToneSettings& settings) {
    const double duration = settings.durationSeconds;
    const double sweep = settings.endFrequencyHz - settings.startFrequencyHz;
    // The phase is the integral of the swept frequency, so the pitch glides without jumps.
    return Generate(
        std::move(name), duration, settings.sampleRate, 1, [&settings, duration, sweep](double t, int) {
            const double phase =
                2.0 * std::numbers::pi *
                (settings.startFrequencyHz * t + (duration > 0 ? 0.5 * sweep * t * t / duration : 0.0));
            const double fade = settings.fadeSeconds > 0
                                    ? std::clamp(std::min(t, duration - t) / settings.fadeSeconds, 0.0, 1.0)
                                    : 1.0;
            return static_cast<float>(settings.volume * fade * PortableMath::Sin(phase));
        });
}

void AudioClip::LoadFromJson(const nlohmann::json& data) {
    const bool hasWav = data.is_object() && data.contains("wav");
    const bool hasTone = data.is_object() && data.contains("tone");
    // Equal flags mean both keys or neither; data that is not an object has both false and is
    // refused here too.
    if (hasWav == hasTone)
        throw std::invalid_argument("a sound has either \"wav\" or \"tone\"");
    const std::string name = Name();
    std::unique_ptr<AudioClip> loaded;
    if (hasWav) {
        if (!data["wav"].is_string())
            throw std::invalid_argument("\"wav\" is not a file name");
        // The check below goes by whole path components: "sfx/../hit.wav" is refused, but
        // "hit..wav" passes, since its dots are part of a name.
        const std::filesystem::path relative(data["wav"].get<std::string>());
        // A sound asset names a file beside it; it never reaches outside the resources folder.
        if (relative.empty() || relative.has_root_path() ||
            std::find(relative.begin(), relative.end(), "..") != relative.end())
            throw std::invalid_argument("\"wav\" is \"" + relative.string() +
                                        "\", not a file name inside the resources folder");
        const std::filesystem::path path = Resources::Root() / relative;
        try {
            DecodedSound sound = WavDecoder::DecodeFile(path);
            loaded =
                std::make_unique<AudioClip>(name, std::move(sound.samples), sound.sampleRate, sound.channels);
        } catch (const std::invalid_argument& error) {
            throw std::invalid_argument("wav " + path.string() + ": " + error.what());
        }
    } else {
        loaded = Tone(name, ReadTone(data["tone"]));
    }
    // Reached only once loading has succeeded. The three fields change together, as samples paired
    // with another clip's channel count could break the whole-frame rule.
    _samples = std::move(loaded->_samples);
    _sampleRate = loaded->_sampleRate;
    _channels = loaded->_channels;
}

}  // namespace eng
