#pragma once

#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/UserDirectories.h"

namespace test {

// A clean engine per test: log captured (and not echoed), frames stepped at a fixed 1/60 s, and
// the data and state directories pointed at fresh temporary folders (removed afterwards), so the
// stores start empty and no test touches the user's files.
class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "stairclash-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _userRoot = pattern;
        eng::Engine::ResetEverything();
        eng::UserDirectories::SetDataDirectory(DataDir());
        eng::UserDirectories::SetStateDirectory(StateDir());
        eng::Log::SetEcho(false);
        eng::Log::StartCapture();
    }
    void TearDown() override {
        // Before the folders go, so that what the objects store on their way out lands in them.
        eng::Engine::ResetEverything();
        std::filesystem::remove_all(_userRoot);
    }

    // The temporary folder that holds this test's data and state folders.
    const std::filesystem::path& UserRoot() const { return _userRoot; }
    std::filesystem::path DataDir() const { return _userRoot / "data"; }
    std::filesystem::path StateDir() const { return _userRoot / "state"; }

    static void Frames(int count) { eng::Engine::RunFrames(count); }
    static void Seconds(double seconds) { eng::Engine::RunSeconds(seconds); }

    // Makes a build list of the given scene builders and loads the first one now.
    static eng::Scene& LoadScenes(std::vector<std::function<void(eng::Scene&)>> builders, int first = 0) {
        std::vector<eng::SceneBuilder> list;
        for (size_t i = 0; i < builders.size(); ++i)
            list.push_back({"Scene" + std::to_string(i), builders[i]});
        eng::SceneManager::SetBuildList(std::move(list));
        eng::SceneManager::LoadSceneImmediate(first);
        return eng::SceneManager::ActiveScene();
    }
    static eng::Scene& LoadScene(std::function<void(eng::Scene&)> builder) {
        return LoadScenes({std::move(builder)});
    }

    static int ErrorsContaining(std::string_view fragment) {
        return eng::Log::CountCaptured(eng::LogLevel::Error, fragment);
    }
    // Error lines other than `allowed`, which is compared whole.
    static int ErrorsBesides(std::string_view allowed) {
        int errors = 0;
        for (const eng::LogEntry& entry : eng::Log::Captured())
            errors += entry.level == eng::LogLevel::Error && entry.message != allowed ? 1 : 0;
        return errors;
    }
    static int WarningsContaining(std::string_view fragment) {
        return eng::Log::CountCaptured(eng::LogLevel::Warning, fragment);
    }
    static int InfosContaining(std::string_view fragment) {
        return eng::Log::CountCaptured(eng::LogLevel::Info, fragment);
    }
    static std::vector<std::string> CapturedLines() {
        std::vector<std::string> lines;
        for (const eng::LogEntry& entry : eng::Log::Captured())
            lines.push_back(entry.message);
        return lines;
    }

private:
    std::filesystem::path _userRoot;
};

}  // namespace test
