#include "tests/backend/WindowedProgram.h"

#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "tests/support/ProgramRun.h"

namespace test {

bool WindowedProgram::Available() {
    return std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
}

std::string WindowedProgram::VirtualDisplay() {
    return "xvfb-run -a -n " + std::to_string(100 + getpid() % 800);
}

int WindowedProgram::Run(const std::string& arguments, const std::filesystem::path& root,
                         std::string& output) {
    const std::filesystem::path log = root / "output.txt";
    const std::filesystem::path script = root / "run-windowed.sh";
    const std::filesystem::path statusFile = root / "status.txt";
    // The program's own exit status goes to a file: xvfb-run ends with a status of its own when
    // it fails to clean up its temporary folder (seen under load), which would hide the program's.
    {
        std::ofstream run(script);
        run << ProgramRun::TIME_LIMIT << "'" STAIRCLASH_PROGRAM "' " << arguments << "\necho $? >'"
            << statusFile.string() << "'\n";
    }
    std::filesystem::remove(statusFile);
    // The program keeps its own data apart from this process's. Mesa and D-Bus keep a few
    // allocations to the end of the process that it cannot free; the leak check would report
    // them as its own.
    const std::string command =
        "XDG_DATA_HOME='" + (root / "program-data").string() + "' XDG_STATE_HOME='" +
        (root / "program-state").string() +
        "' LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 " + VirtualDisplay() +
        " -s '-screen 0 1280x1024x24' sh '" + script.string() + "' >'" + log.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream file(log);
    output.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    int programStatus = -1;
    if (std::ifstream recorded(statusFile); recorded >> programStatus)
        return programStatus;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace test
