#include "engine/audio/AudioClip.h"

#include <cmath>
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/audio/detail/WavDecoder.h"
#include "engine/core/Resources.h"
#include "tests/engine/audio/WavBytes.h"
#include "tests/engine/storage/UserFilesTest.h"

namespace {

using eng::AudioClip;
using test::WavBytes;

// One WAV file in memory and what it must decode to. The samples are interleaved by channel, so a
// stereo row lists left, right, left, right.
struct DecodeCase {
    const char* label;
    std::string bytes;
    int channels;
    std::vector<float> samples;
};

class WavDecodeTest : public ::testing::TestWithParam<DecodeCase> {};

// The floats are compared exactly, which works because the expected values are fractions over
// powers of two and have exact float forms. No row sets a sample rate, so 8000 holds for the whole
// table.
TEST_P(WavDecodeTest, SamplesComeOutInTheUnitRange) {
    const DecodeCase& row = GetParam();
    const eng::DecodedSound sound = eng::WavDecoder::Decode(row.bytes);
    EXPECT_EQ(sound.sampleRate, 8000);
    EXPECT_EQ(sound.channels, row.channels);
    EXPECT_EQ(sound.samples, row.samples);
}

// The explicit length is needed because the first byte is zero and would end a C string. 8-bit WAV
// samples are unsigned with 128 as silence: (0 - 128) / 128 = -1, 128 gives 0 and 255 gives
// 127/128.
std::string Pcm8() {
    return std::string("\x00\x80\xFF", 3);
}
// Two little-endian samples of three bytes: 0x800000 is the lowest signed 24-bit value and gives
// -1, and 0x400000 is half of full scale and gives 0.5. Decoding the first one correctly depends
// on sign extension from bit 23.
std::string Pcm24() {
    return std::string("\x00\x00\x80\x00\x00\x40", 6);
}
// The same two levels in four bytes each: 0x80000000 gives -1 and 0x40000000 gives 0.5.
std::string Pcm32() {
    return std::string("\x00\x00\x00\x80\x00\x00\x00\x40", 8);
}

// Integer samples are divided by the magnitude of their lowest value, so 16384 / 32768 = 0.5. The
// last row puts a three-byte chunk before the data: RIFF pads chunks to an even length, so the
// decoder must step over the pad byte as well as the unknown chunk. Labels become test names,
// which must be unique and limited to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Formats, WavDecodeTest,
    ::testing::Values(
        DecodeCase{"Pcm8",
                   WavBytes::Riff(WavBytes::Fmt({.bits = 8}) + WavBytes::Chunk("data", Pcm8())),
                   1,
                   {-1.0f, 0.0f, 127.0f / 128.0f}},
        DecodeCase{
            "Pcm16",
            WavBytes::Riff(WavBytes::Fmt({}) + WavBytes::Chunk("data", WavBytes::Int16s({-32768, 0, 16384}))),
            1,
            {-1.0f, 0.0f, 0.5f}},
        DecodeCase{"Pcm24",
                   WavBytes::Riff(WavBytes::Fmt({.bits = 24}) + WavBytes::Chunk("data", Pcm24())),
                   1,
                   {-1.0f, 0.5f}},
        DecodeCase{"Pcm32",
                   WavBytes::Riff(WavBytes::Fmt({.bits = 32}) + WavBytes::Chunk("data", Pcm32())),
                   1,
                   {-1.0f, 0.5f}},
        DecodeCase{"Float32",
                   WavBytes::Riff(WavBytes::Fmt({.tag = 3, .bits = 32}) +
                                  WavBytes::Chunk("data", WavBytes::Floats({-1.0f, 0.25f}))),
                   1,
                   {-1.0f, 0.25f}},
        DecodeCase{"Extensible",
                   WavBytes::Riff(WavBytes::Fmt({.extensible = true}) +
                                  WavBytes::Chunk("data", WavBytes::Int16s({16384}))),
                   1,
                   {0.5f}},
        DecodeCase{"StereoAfterAnOddChunk",
                   WavBytes::Riff(WavBytes::Fmt({.channels = 2}) + WavBytes::Chunk("LIST", "odd") +
                                  WavBytes::Chunk("data", WavBytes::Int16s({16384, -16384, 0, -32768}))),
                   2,
                   {0.5f, -0.5f, 0.0f, -1.0f}}),
    [](const ::testing::TestParamInfo<DecodeCase>& test) { return test.param.label; });

// A WAV file that must be refused, with a fragment of the warning it must cause.
struct BadFileCase {
    const char* label;
    std::string bytes;
    std::string problem;
};

// UserFilesTest already supplies the test fixture base, so only the parameter interface is added;
// TestWithParam would bring in a second one.
class BadWavTest : public test::UserFilesTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(BadWavTest, LoadingGivesNoClipAndAWarningNamingFileAndProblem) {
    const BadFileCase& row = GetParam();
    const std::filesystem::path path = UserRoot() / "sound.wav";
    WriteFile(path, row.bytes);
    EXPECT_EQ(AudioClip::LoadWav(path), nullptr);
    // Exactly one message is allowed, so a fault may not be reported twice. The assertion also
    // guards the [0] accesses that follow.
    ASSERT_EQ(eng::Log::Captured().size(), 1u);
    EXPECT_EQ(eng::Log::Captured()[0].level, eng::LogLevel::Warning);
    EXPECT_NE(eng::Log::Captured()[0].message.find(path.string() + ": "), std::string::npos);
    EXPECT_NE(eng::Log::Captured()[0].message.find(row.problem), std::string::npos)
        << eng::Log::Captured()[0].message;
}

// Valid data, two 16-bit samples in 4 bytes, for rows whose fault lies in the fmt chunk or its
// absence.
const std::string DATA16 = WavBytes::Chunk("data", WavBytes::Int16s({1, 2}));

// The explicit blockAlign values keep a row to its intended fault or create it: mono 16-bit needs
// blocks of 2 bytes, so 3 is refused. CutShort passes 100 as the declared size over 4 real bytes.
// PartialFrame holds 6 bytes where a stereo 16-bit frame takes 4, which is one and a half frames.
INSTANTIATE_TEST_SUITE_P(
    Files, BadWavTest,
    ::testing::Values(
        BadFileCase{"Empty", "", "not a RIFF WAVE file"},
        BadFileCase{"NotRiff", "this is a text file, not a sound", "not a RIFF WAVE file"},
        BadFileCase{"NoFmt", WavBytes::Riff(DATA16), "no fmt chunk"},
        BadFileCase{"NoData", WavBytes::Riff(WavBytes::Fmt({})), "no data chunk"},
        BadFileCase{"Compressed",
                    WavBytes::Riff(WavBytes::Fmt({.tag = 2, .bits = 4, .blockAlign = 1}) + DATA16),
                    "sample format 2 is not supported"},
        BadFileCase{"TwelveBit", WavBytes::Riff(WavBytes::Fmt({.bits = 12, .blockAlign = 2}) + DATA16),
                    "12-bit PCM samples are not supported"},
        BadFileCase{"Float64", WavBytes::Riff(WavBytes::Fmt({.tag = 3, .bits = 64}) + DATA16),
                    "64-bit float samples are not supported"},
        BadFileCase{"NoChannels", WavBytes::Riff(WavBytes::Fmt({.channels = 0}) + DATA16),
                    "channel count is 0"},
        BadFileCase{"BlockSize", WavBytes::Riff(WavBytes::Fmt({.blockAlign = 3}) + DATA16), "block size 3"},
        BadFileCase{
            "CutShort",
            WavBytes::Riff(WavBytes::Fmt({}) + WavBytes::Chunk("data", WavBytes::Int16s({1, 2}), 100)),
            "\"data\" chunk is cut short: it declares 100 bytes and the file holds 4"},
        BadFileCase{"PartialFrame",
                    WavBytes::Riff(WavBytes::Fmt({.channels = 2}) +
                                   WavBytes::Chunk("data", WavBytes::Int16s({1, 2, 3}))),
                    "data chunk of 6 bytes does not hold whole frames"}),
    [](const ::testing::TestParamInfo<BadFileCase>& test) { return test.param.label; });

using AudioClipTest = test::UserFilesTest;

TEST_F(AudioClipTest, AMissingFileIsNamed) {
    EXPECT_EQ(AudioClip::LoadWav(UserRoot() / "missing.wav"), nullptr);
    EXPECT_EQ(
        WarningsContaining((UserRoot() / "missing.wav").string() + ": it could not be read: No such file"),
        1);
}

TEST_F(AudioClipTest, AWavFileBecomesAClipNamedAfterIt) {
    WriteFile(UserRoot() / "collect.wav",
              WavBytes::Riff(WavBytes::Fmt({.channels = 2}) +
                             WavBytes::Chunk("data", WavBytes::Int16s({0, 0, 0, 0}))));
    const std::unique_ptr<AudioClip> clip = AudioClip::LoadWav(UserRoot() / "collect.wav");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), "collect");
    EXPECT_EQ(clip->Frames(), 2u);
    EXPECT_DOUBLE_EQ(clip->LengthSeconds(), 2.0 / 8000.0);
}

// 0.004 s at 1000 Hz is 4 frames, so 8 interleaved samples. Channel 0 returns 0, 1, 2, 3, which is
// clamped to 0, 1, 1, 1; channel 1 returns -2, clamped to -1.
TEST_F(AudioClipTest, GeneratedClipsAskForEveryFrameAndChannelAndStayInRange) {
    const auto clip = AudioClip::Generate("ramp", 0.004, 1000, 2, [](double t, int channel) {
        return channel == 0 ? static_cast<float>(t * 1000.0) : -2.0f;
    });
    EXPECT_EQ(clip->Samples(), (std::vector<float>{0, -1, 1, -1, 1, -1, 1, -1}));
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_DOUBLE_EQ(clip->LengthSeconds(), 0.004);

    const auto silent = [](double, int) { return 0.0f; };
    EXPECT_THROW(AudioClip::Generate("x", 1.0, 0, 1, silent), std::invalid_argument);
    EXPECT_THROW(AudioClip::Generate("x", 1.0, 1000, 0, silent), std::invalid_argument);
    EXPECT_THROW(AudioClip::Generate("x", -1.0, 1000, 1, silent), std::invalid_argument);
    // Three samples cannot be split into whole frames of two channels.
    EXPECT_THROW(AudioClip("x", {0.0f, 0.0f, 0.0f}, 1000, 2), std::invalid_argument);
}

TEST_F(AudioClipTest, TheToneSweepsBetweenItsFrequenciesAndFadesAtBothEnds) {
    const eng::ToneSettings settings{
        .startFrequencyHz = 500, .endFrequencyHz = 1500, .durationSeconds = 0.1f};
    const auto clip = AudioClip::Tone("blip", settings);
    const std::vector<float>& samples = clip->Samples();
    // No sample rate is set, so this pins the default too: 4410 samples in 0.1 s is 44100 Hz.
    ASSERT_EQ(samples.size(), 4410u);
    float peak = 0;
    int crossings = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        peak = std::max(peak, std::fabs(samples[i]));
        // A crossing is a change of sign between neighbours. Zero counts as non-negative, so the
        // silent first sample followed by a rising wave adds none.
        if (i > 0 && (samples[i - 1] < 0) != (samples[i] < 0))
            ++crossings;
    }
    EXPECT_NEAR(peak, settings.volume, 0.01f);
    // A sweep from 500 to 1500 Hz averages 1000 Hz: two crossings per cycle, 100 cycles.
    EXPECT_NEAR(crossings, 200, 2);
    EXPECT_EQ(samples.front(), 0.0f);
    EXPECT_NEAR(samples.back(), 0.0f, 0.01f);
}

// Covers both kinds of clip asset, a tone description and a reference to a WAV file, and the ways
// each can be refused. The "wav" path is taken relative to the resources folder.
TEST_F(AudioClipTest, ClipsLoadAsDataAssets) {
    const std::filesystem::path resources = UserRoot() / "resources";
    WriteFile(resources / "Blip.json", R"({"tone": {"durationSeconds": 0.05, "sampleRate": 8000}})");
    WriteFile(resources / "Hit.json", R"({"wav": "sounds/hit.wav"})");
    WriteFile(resources / "sounds" / "hit.wav",
              WavBytes::Riff(WavBytes::Fmt({}) + WavBytes::Chunk("data", WavBytes::Int16s({1, 2, 3}))));
    WriteFile(resources / "Loud.json", R"({"tone": {"volume": "very"}})");
    WriteFile(resources / "Neither.json", R"({})");
    WriteFile(resources / "Broken.json", R"({"wav": "sounds/missing.wav"})");
    // This file is a valid WAV, so the two assets that point to it, by ".." and by absolute path,
    // can be refused only for where it lies.
    WriteFile(UserRoot() / "outside.wav",
              WavBytes::Riff(WavBytes::Fmt({}) + WavBytes::Chunk("data", WavBytes::Int16s({1, 2, 3}))));
    WriteFile(resources / "Up.json", R"({"wav": "../outside.wav"})");
    WriteFile(resources / "Absolute.json", R"({"wav": ")" + (UserRoot() / "outside.wav").string() + R"("})");
    eng::Resources::SetRoot(resources);

    // Loads are finished before the first check, so the warning counts below cover the whole set;
    // that is why the last one expects 2, for Up and Absolute together.
    const eng::Ref<AudioClip> blip = eng::Resources::Load<AudioClip>("Blip");
    const eng::Ref<AudioClip> hit = eng::Resources::Load<AudioClip>("Hit");
    const bool loud = static_cast<bool>(eng::Resources::Load<AudioClip>("Loud"));
    const bool neither = static_cast<bool>(eng::Resources::Load<AudioClip>("Neither"));
    const bool broken = static_cast<bool>(eng::Resources::Load<AudioClip>("Broken"));
    const bool up = static_cast<bool>(eng::Resources::Load<AudioClip>("Up"));
    const bool absolute = static_cast<bool>(eng::Resources::Load<AudioClip>("Absolute"));

    ASSERT_TRUE(blip);
    EXPECT_EQ(blip->Name(), "Blip");
    // 0.05 s at 8000 Hz is 400 frames.
    EXPECT_EQ(blip->Frames(), 400u);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Samples().size(), 3u);
    EXPECT_FALSE(loud);
    EXPECT_EQ(WarningsContaining("tone.volume is \"very\", not a number from 0.0 to 1.0"), 1);
    EXPECT_FALSE(neither);
    EXPECT_EQ(WarningsContaining("either \"wav\" or \"tone\""), 1);
    EXPECT_FALSE(broken);
    EXPECT_EQ(WarningsContaining("missing.wav: it could not be read"), 1);
    EXPECT_FALSE(up);
    EXPECT_FALSE(absolute);
    EXPECT_EQ(WarningsContaining("not a file name inside the resources folder"), 2);
}

// A tone description that must be refused; the tone text is spliced into the asset's JSON as it
// stands, so it has to be a complete object.
struct BadToneCase {
    const char* label;
    const char* tone;     // the asset's "tone" object
    const char* problem;  // what the warning says after the asset's name and path
};

class BadToneTest : public AudioClipTest, public ::testing::WithParamInterface<BadToneCase> {};

// Each of these once made undefined conversions or an unbounded synthesis (96 bytes of asset
// took minutes and gigabytes); each is now refused before a sample is made.
TEST_P(BadToneTest, IsRefusedWithTheAssetAndFieldNamed) {
    const std::filesystem::path resources = UserRoot() / "resources";
    WriteFile(resources / "Beep.json", std::string(R"({"tone": )") + GetParam().tone + "}");
    eng::Resources::SetRoot(resources);
    // Only success is kept from the load. Each row must then give a single warning that names the
    // asset and one that states the problem.
    const bool loaded = static_cast<bool>(eng::Resources::Load<AudioClip>("Beep"));
    EXPECT_FALSE(loaded);
    EXPECT_EQ(WarningsContaining("asset \"Beep\""), 1);
    EXPECT_EQ(WarningsContaining(GetParam().problem), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Tones, BadToneTest,
    ::testing::Values(BadToneCase{"HugeDuration", R"({"durationSeconds": 3e38, "sampleRate": 384000})",
                                  "would need more than the 33554432 samples a clip may hold"},
                      BadToneCase{"LongDuration", R"({"durationSeconds": 1000})", "would need more than"},
                      BadToneCase{"HugeSampleRate", R"({"sampleRate": 1e20})",
                                  "tone.sampleRate is 1e+20, not a whole number from 1 to 384000"},
                      BadToneCase{"FractionalSampleRate", R"({"sampleRate": 2.5})", "tone.sampleRate is 2.5"},
                      BadToneCase{"NegativeSampleRate", R"({"sampleRate": -44100})",
                                  "tone.sampleRate is -44100"},
                      BadToneCase{"FrequencyBeyondFloat", R"({"startFrequencyHz": 1e39})",
                                  "tone.startFrequencyHz is 1e+39"},
                      BadToneCase{"NegativeFade", R"({"fadeSeconds": -1})", "tone.fadeSeconds is -1"},
                      BadToneCase{"DurationBeyondFloat", R"({"durationSeconds": 1e300})",
                                  "tone.durationSeconds is 1e+300"}),
    [](const auto& row) { return std::string(row.param.label); });

TEST_F(AudioClipTest, FormatsBeyondTheBoundsAreRefused) {
    const auto silent = [](double, int) { return 0.0f; };
    EXPECT_THROW(AudioClip::Generate("x", 1.0, AudioClip::MAX_SAMPLE_RATE + 1, 1, silent),
                 std::invalid_argument);
    EXPECT_THROW(AudioClip::Generate("x", 1.0, 1000, AudioClip::MAX_CHANNELS + 1, silent),
                 std::invalid_argument);
    EXPECT_THROW(AudioClip::Generate("x", 1e30, 1000, 1, silent), std::invalid_argument);
}

}  // namespace
