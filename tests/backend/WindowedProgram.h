#pragma once

#include <filesystem>
#include <string>

namespace test {

// Runs the stairclash program under a virtual X server on Mesa's software renderer, with its
// data and state kept under a folder of the caller's, silent audio, and its output captured.
class WindowedProgram {
public:
    // True when xvfb-run is installed (scripts/install-deps installs it).
    static bool Available();
    // The xvfb-run command line, its first display number picked by this process so that tests
    // run side by side do not race for the same free number.
    static std::string VirtualDisplay();
    // Runs the program with `arguments` (already quoted for the shell), keeping its stores
    // under `root`; returns its exit status and its output in `output`.
    static int Run(const std::string& arguments, const std::filesystem::path& root, std::string& output);
};

}  // namespace test
