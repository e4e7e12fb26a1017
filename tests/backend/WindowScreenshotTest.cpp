// Runs the program in a window on Mesa's software renderer under a virtual X server and checks
// the screenshot it writes. Skipped where xvfb-run is missing; scripts/install-deps installs it.
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>
#include <stb_image.h>

#include "game/levels/ArenaPreview.h"

namespace {

struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;

    glm::vec3 At(int x, int y) const {  // y from the top
        const size_t i = (static_cast<size_t>(y) * width + x) * 3;
        return glm::vec3(rgb[i], rgb[i + 1], rgb[i + 2]) / 255.0f;
    }
};

struct Hsv {
    float hueDegrees;
    float saturation;
    float value;
};

Hsv ToHsv(glm::vec3 c) {
    const float high = std::max({c.x, c.y, c.z});
    const float low = std::min({c.x, c.y, c.z});
    const float range = high - low;
    float hue = 0.0f;
    if (range > 0.0f) {
        if (high == c.x)
            hue = std::fmod((c.y - c.z) / range + 6.0f, 6.0f);
        else if (high == c.y)
            hue = (c.z - c.x) / range + 2.0f;
        else
            hue = (c.x - c.y) / range + 4.0f;
    }
    return {hue * 60.0f, high > 0.0f ? range / high : 0.0f, high};
}

float HueDistance(float a, float b) {
    const float d = std::fmod(std::abs(a - b), 360.0f);
    return std::min(d, 360.0f - d);
}

class WindowScreenshotTest : public ::testing::TestWithParam<glm::ivec2> {
protected:
    void SetUp() override {
        if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "xvfb-run is not installed (scripts/install-deps installs it)";
        std::string pattern = (std::filesystem::temp_directory_path() / "stairclash-window-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _dir = pattern;
    }
    void TearDown() override {
        if (!_dir.empty())
            std::filesystem::remove_all(_dir);
    }

    // Runs the program windowed with `arguments`; returns its exit status, its output in `output`.
    int Run(const std::string& arguments, std::string& output) const {
        const std::filesystem::path log = _dir / "output.txt";
        // Mesa and D-Bus keep a few allocations to the end of the process that the program cannot
        // free; the leak check would report them as ours.
        const std::string command = "XDG_DATA_HOME='" + (_dir / "data").string() + "' XDG_STATE_HOME='" +
                                    (_dir / "state").string() +
                                    "' LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 "
                                    "xvfb-run -a -s '-screen 0 1280x1024x24' '" STAIRCLASH_PROGRAM "' " +
                                    arguments + " >'" + log.string() + "' 2>&1";
        const int status = std::system(command.c_str());
        std::ifstream file(log);
        output.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    static Pixels Load(const std::filesystem::path& file) {
        Pixels pixels;
        int channels = 0;
        std::unique_ptr<unsigned char, void (*)(void*)> data(
            stbi_load(file.string().c_str(), &pixels.width, &pixels.height, &channels, 3), stbi_image_free);
        if (data)
            pixels.rgb.assign(data.get(), data.get() + static_cast<size_t>(pixels.width) * pixels.height * 3);
        return pixels;
    }

    std::filesystem::path _dir;
};

TEST_P(WindowScreenshotTest, ShowsEveryIdentityAndTheUiText) {
    const glm::ivec2 size = GetParam();
    const std::filesystem::path shot = _dir / "shot.png";
    std::string output;
    ASSERT_EQ(Run("--frames 150 --screenshot '" + shot.string() + "' --size " + std::to_string(size.x) + "x" +
                      std::to_string(size.y),
                  output),
              0)
        << output;
    const Pixels pixels = Load(shot);
    ASSERT_EQ(pixels.width, size.x) << output;
    ASSERT_EQ(pixels.height, size.y);

    // Each character's colour, lit and gamma-encoded, keeps its hue and stays saturated.
    for (const glm::vec4& identity : game::ArenaPreview::IdentityColors()) {
        const Hsv wanted = ToHsv(glm::pow(glm::vec3(identity), glm::vec3(1.0f / 2.2f)));
        int matching = 0;
        for (int y = 0; y < pixels.height; ++y) {
            for (int x = 0; x < pixels.width; ++x) {
                const Hsv seen = ToHsv(pixels.At(x, y));
                matching += seen.saturation > 0.3f && seen.value > 0.25f &&
                            HueDistance(seen.hueDegrees, wanted.hueDegrees) < 10.0f;
            }
        }
        EXPECT_GT(matching, pixels.width * pixels.height / 400)
            << "hue " << wanted.hueDegrees << " covers " << matching << " pixels";
    }

    // The leaderboard panel (top left) holds white text on a dark ground.
    const float scale = static_cast<float>(size.x) / 540.0f;
    int textPixels = 0;
    for (int y = static_cast<int>(40 * scale); y < static_cast<int>(150 * scale); ++y) {
        for (int x = static_cast<int>(25 * scale); x < static_cast<int>(165 * scale); ++x)
            textPixels += glm::all(glm::greaterThan(pixels.At(x, y), glm::vec3(0.9f)));
    }
    EXPECT_GT(textPixels, static_cast<int>(150 * scale * scale));

    // Not a blank or flat frame: many distinct colours.
    std::vector<int> colours;
    for (size_t i = 0; i < pixels.rgb.size(); i += 3)
        colours.push_back(pixels.rgb[i] << 16 | pixels.rgb[i + 1] << 8 | pixels.rgb[i + 2]);
    std::sort(colours.begin(), colours.end());
    EXPECT_GT(std::unique(colours.begin(), colours.end()) - colours.begin(), 1000);
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowScreenshotTest, ::testing::Values(glm::ivec2(540, 960), glm::ivec2(360, 640)),
                         [](const auto& param) {
                             return std::to_string(param.param.x) + "x" + std::to_string(param.param.y);
                         });

TEST(WindowCommandLineTest, NamesABadSize) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed (scripts/install-deps installs it)";
    const std::string command =
        "LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 xvfb-run -a '" STAIRCLASH_PROGRAM
        "' --size 540 --frames 1 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    ASSERT_TRUE(pipe);
    std::string output;
    char buffer[256];
    while (fgets(buffer, sizeof(buffer), pipe.get()))
        output += buffer;
    const int status = pclose(pipe.release());
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_NE(output.find("--size wants WIDTHxHEIGHT"), std::string::npos) << output;
}

}  // namespace
