#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "game/levels/LevelFile.h"

namespace game {

// Reads level files and checks them whole before anything is built: a file that loads here
// builds a playable scene. Every fault throws LevelFileError with the file, the field's JSON
// path and the problem.
class LevelLoader {
public:
    // Walls may stand this far beyond the platform's edges (room for a border), world units.
    static constexpr float WALL_MARGIN = 2.0f;

    // `file` names the text in messages.
    static LevelFile Parse(const std::string& file, const std::string& text);
    static LevelFile Load(const std::filesystem::path& path);
    // Every *.json in `folder`, in file-name order; a folder without one is an error too.
    static std::vector<LevelFile> LoadFolder(const std::filesystem::path& folder);
    // The shipped levels: assets/levels.
    static std::filesystem::path DefaultFolder();
};

}  // namespace game
