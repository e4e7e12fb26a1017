#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"

namespace eng {

// A short code-made tone: a sine sweep from the start to the end frequency with a fade at
// both ends, so that it does not click. The defaults make a bright rising blip.
struct ToneSettings {
    float startFrequencyHz = 880.0f;
    float endFrequencyHz = 1320.0f;
    float durationSeconds = 0.12f;
    float volume = 0.5f;        // peak amplitude, 0 to 1
    float fadeSeconds = 0.01f;  // at each end
    int sampleRate = 44100;     // samples per second
};

// Sound data: interleaved samples in [-1, 1], a sample rate and a channel count. Clips are
// shared by the sources that play them; the owner (Resources, or whoever loaded or made the
// clip) keeps it alive, and a source whose clip is destroyed falls silent.
class AudioClip : public Asset {
public:
    // Bounds on every clip, loaded or made: a few bytes of asset must not ask for gigabytes.
    static constexpr int MAX_SAMPLE_RATE = 384000;
    static constexpr int MAX_CHANNELS = 8;
    static constexpr size_t MAX_SAMPLES = size_t{1}
                                          << 25;  // 128 MiB of floats; 12 minutes of mono at 44.1 kHz

    AudioClip() = default;
    // Throws std::invalid_argument unless sampleRate is in 1-MAX_SAMPLE_RATE, channels in
    // 1-MAX_CHANNELS, and the samples hold whole frames, MAX_SAMPLES at most.
    AudioClip(std::string name, std::vector<float> samples, int sampleRate, int channels);

    // Reads a RIFF WAVE file (PCM of 8, 16, 24 or 32 bits, or 32-bit float). Absent, with a
    // warning naming the file and what is wrong with it, when it cannot be read.
    static std::unique_ptr<AudioClip> LoadWav(const std::filesystem::path& path);
    // Fills `durationSeconds` of sound by asking `sample` for each frame's value per channel,
    // at the frame's time in seconds. Throws std::invalid_argument on a bad format or a length
    // beyond MAX_SAMPLES, before any sample is made.
    static std::unique_ptr<AudioClip> Generate(
        std::string name, double durationSeconds, int sampleRate, int channels,
        const std::function<float(double seconds, int channel)>& sample);
    // A mono tone as the settings describe.
    static std::unique_ptr<AudioClip> Tone(std::string name, const ToneSettings& settings = {});

    // As a data asset: {"wav": "<file, relative to the resources folder>"} or
    // {"tone": {"startFrequencyHz", "endFrequencyHz", "durationSeconds", "volume", "fadeSeconds",
    // "sampleRate"}} (each optional; frequencies 0-100000 Hz, volume 0-1, times in seconds 0 or
    // more, the sample rate a whole number). Throws std::invalid_argument naming the field and
    // the value that is wrong.
    void LoadFromJson(const nlohmann::json& data) override;

    const std::vector<float>& Samples() const { return _samples; }
    int SampleRate() const { return _sampleRate; }
    int Channels() const { return _channels; }
    // Samples per channel.
    size_t Frames() const { return _samples.size() / static_cast<size_t>(_channels); }
    double LengthSeconds() const { return static_cast<double>(Frames()) / _sampleRate; }

private:
    std::vector<float> _samples;
    int _sampleRate = 44100;
    int _channels = 1;
};

}  // namespace eng
