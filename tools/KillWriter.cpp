// The writer that scripts/kill-saves kills at random moments, and the check it runs after each
// kill. `write DIR FROM` counts up from FROM + 1 forever: each step stores the count under three
// save keys and, as a purchase would, a price of half the count as a float, in one change; then
// the count under two preference keys in one change; it prints "save N" and "pref N" once the
// stores report each change on disk. `check DIR SAVE PREF` reopens the stores and prints
// "ok S P" (the values read, which the next writer resumes from) when each is the one last
// reported written or the one being written, the keys of each change agree, no temporary or
// damaged file is left and nothing was logged as a warning or an error; otherwise it prints
// what is wrong and exits 1.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/UserDirectories.h"
#include "engine/storage/PreferenceError.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/SaveStore.h"

namespace {

const char* const SAVE_KEYS[] = {"kill.first", "kill.second", "kill.third"};
const char* const PRICE_KEY = "kill.price";
const char* const PREF_KEYS[] = {"kill.preference", "kill.page"};

float Price(int count) {
    return 0.5f * static_cast<float>(count);  // exact for every count the script reaches
}

// Unbuffered, so a line printed is a line the script sees even when the kill comes next.
void Report(const std::string& line) {
    const std::string text = line + "\n";
    if (write(STDOUT_FILENO, text.data(), text.size()) < 0)
        std::exit(3);
}

int Fail(const std::string& problem) {
    Report("fail " + problem);
    return 1;
}

int WriteForever(int from) {
    for (int count = from + 1;; ++count) {
        eng::SaveStore::SetIntsAndFloats(
            {{SAVE_KEYS[0], count}, {SAVE_KEYS[1], count}, {SAVE_KEYS[2], count}},
            {{PRICE_KEY, Price(count)}});
        if (!eng::SaveStore::Save())
            return Fail("the save store could not write " + std::to_string(count));
        Report("save " + std::to_string(count));
        try {
            eng::PreferenceStore::SetInts({{PREF_KEYS[0], count}, {PREF_KEYS[1], count}});
        } catch (const eng::PreferenceError& error) {
            return Fail(error.what());
        }
        Report("pref " + std::to_string(count));
    }
}

int Check(int committedSave, int committedPref) {
    eng::Log::StartCapture();
    const int save = eng::SaveStore::GetInt(SAVE_KEYS[0], 0);
    for (const char* key : SAVE_KEYS) {
        const int value = eng::SaveStore::GetInt(key, 0);
        if (value != save)
            return Fail(std::string(key) + " is " + std::to_string(value) + " beside " +
                        std::to_string(save));
    }
    const float price = eng::SaveStore::GetFloat(PRICE_KEY, 0.0f);
    if (price != Price(save))
        return Fail(std::string(PRICE_KEY) + " is " + std::to_string(price) + " beside " +
                    std::to_string(save));
    // The save being written when the kill came is the next count.
    if (save != committedSave && save != committedSave + 1)
        return Fail("save holds " + std::to_string(save) + " after " + std::to_string(committedSave) +
                    " was written");
    const int pref = eng::PreferenceStore::GetInt(PREF_KEYS[0], 0);
    if (const int page = eng::PreferenceStore::GetInt(PREF_KEYS[1], 0); page != pref)
        return Fail(std::string(PREF_KEYS[1]) + " is " + std::to_string(page) + " beside " +
                    std::to_string(pref));
    // The preference being written is always the count whose save was reported last.
    if (pref != committedPref && pref != committedSave)
        return Fail("preferences hold " + std::to_string(pref) + " after " + std::to_string(committedPref) +
                    " was written");
    // A writer killed before its first write has not made the directory yet.
    std::error_code missing;
    for (const auto& entry :
         std::filesystem::directory_iterator(eng::UserDirectories::DataDirectory(), missing)) {
        const std::string name = entry.path().filename().string();
        if (name != "save.json" && name != "preferences.json")
            return Fail("left in the data directory: " + name);
    }
    if (eng::Log::CountCaptured(eng::LogLevel::Error, "") +
            eng::Log::CountCaptured(eng::LogLevel::Warning, "") >
        0)
        return Fail("logged: " + eng::Log::Captured().front().message);
    Report("ok " + std::to_string(save) + " " + std::to_string(pref));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 2 ? argv[1] : "";
    if (mode == "write" && argc == 4) {
        eng::UserDirectories::SetDataDirectory(argv[2]);
        return WriteForever(std::atoi(argv[3]));
    }
    if (mode == "check" && argc == 5) {
        eng::UserDirectories::SetDataDirectory(argv[2]);
        return Check(std::atoi(argv[3]), std::atoi(argv[4]));
    }
    std::fprintf(stderr, "usage: %s write DIR FROM | check DIR SAVE PREF\n", argv[0]);
    return 2;
}
