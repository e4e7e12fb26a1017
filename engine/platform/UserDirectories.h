#pragma once

#include <filesystem>

namespace eng {

// Where the program keeps the user's files: the data directory (the save and preference stores)
// and the state directory (the analytics log). Each follows the XDG base directories unless
// overridden, which the command line's --data-dir and every test that touches files do.
class UserDirectories {
public:
    // $XDG_DATA_HOME/stairclash when that is an absolute path, else ~/.local/share/stairclash,
    // or the override. Not created here; writers create it when they first write.
    static std::filesystem::path DataDirectory();
    // Replaces the data directory for the rest of the run; an empty path restores the default.
    // The stores reopen from the new directory on their next use.
    static void SetDataDirectory(std::filesystem::path directory);

    // $XDG_STATE_HOME/stairclash when that is an absolute path, else ~/.local/state/stairclash,
    // or the override.
    static std::filesystem::path StateDirectory();
    // Replaces the state directory for the rest of the run; an empty path restores the default.
    static void SetStateDirectory(std::filesystem::path directory);
};

}  // namespace eng
