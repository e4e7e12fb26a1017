#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace test {

// The program itself, run headless as a user would run it, with its output kept in files.
struct ProgramRun {
    int status;
    std::string out;
    std::string err;

    // A run still going after this long is stopped and fails its test instead of holding up the
    // suite (a program that blocks, say on the open of a FIFO).
    static constexpr const char* TIME_LIMIT = "timeout -k 10 600 ";

    // Runs `stairclash --headless --data-dir DATA ARGUMENTS`, its output kept under `scratch`.
    static ProgramRun Headless(const std::filesystem::path& scratch, const std::filesystem::path& data,
                               const std::string& arguments) {
        const std::filesystem::path out = scratch / "out.txt";
        const std::filesystem::path err = scratch / "err.txt";
        const std::string command = std::string("STAIRCLASH_QUIET=1 ") + TIME_LIMIT +
                                    "'" STAIRCLASH_PROGRAM "' --headless --data-dir '" + data.string() +
                                    "' " + arguments + " >'" + out.string() + "' 2>'" + err.string() + "'";
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Read(out), Read(err)};
    }

    static std::string Read(const std::filesystem::path& path) {
        std::ifstream file(path);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }
};

}  // namespace test
