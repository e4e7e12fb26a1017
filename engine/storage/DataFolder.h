#pragma once

#include <filesystem>

namespace eng {

// The data directory as the stores of this process share it. While a store has it open, the
// process holds an exclusive advisory lock on the folder (flock), so a second process on the
// same folder finds it taken: that one neither sweeps the first one's temporary files as left by
// a killed write nor writes over its changes. The lock goes with the last hold or the process.
class DataFolder {
public:
    DataFolder() = delete;

    // Takes one hold on `folder` for this process; the first takes the lock. A missing folder is
    // created when `create` is set; otherwise nothing is held and the result is false. Throws
    // std::system_error naming the folder and the reason when the folder is something else
    // ("the data folder ... is a FIFO"), cannot be reached, created, entered or written in, or
    // another process holds it.
    static bool Hold(const std::filesystem::path& folder, bool create);
    // Gives back a hold taken by Hold; the last one unlocks the folder.
    static void Release(const std::filesystem::path& folder);
};

}  // namespace eng
