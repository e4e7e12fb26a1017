/*
 * Checks where the data and state directories are placed: under the XDG variables when these hold
 * an absolute path, otherwise under HOME, unless an override is set. The tests change the
 * process's real environment, so guard objects put each variable back when their scope ends.
 */
#include "engine/platform/UserDirectories.h"

#include <stdlib.h>

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace {

using eng::UserDirectories;

// Sets an environment variable for the test's length, putting back what was there.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : _name(name) {
        // The value is copied, since the pointer from getenv may no longer be valid once the
        // variable is changed.
        if (const char* old = getenv(name))
            _old = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedVariable() { _old ? setenv(_name, _old->c_str(), 1) : unsetenv(_name); }
    // A copy would restore the variable a second time, possibly after other code had changed it.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    // Not copied, so the name must outlive this object; the tests pass string literals.
    const char* _name;
    // Without a value the variable was unset before, which is not the same as being set to an
    // empty text.
    std::optional<std::string> _old;
};

// Each case starts from a fresh engine, with neither directory overridden.
class UserDirectoriesTest : public ::testing::Test {
protected:
    void SetUp() override { eng::Engine::ResetEverything(); }
    void TearDown() override { eng::Engine::ResetEverything(); }
};

struct XdgCase {
    const char* xdg;  // null: unset
    const char* dataExpected;
    const char* stateExpected;
};

TEST_F(UserDirectoriesTest, FollowTheXdgVariablesThenHome) {
    const ScopedVariable home("HOME", "/home/player");
    const XdgCase cases[] = {
        {"/xdg", "/xdg/stairclash", "/xdg/stairclash"},
        {nullptr, "/home/player/.local/share/stairclash", "/home/player/.local/state/stairclash"},
        {"", "/home/player/.local/share/stairclash", "/home/player/.local/state/stairclash"},
        {"relative/dir", "/home/player/.local/share/stairclash", "/home/player/.local/state/stairclash"},
    };
    for (const XdgCase& row : cases) {
        // Declared inside the loop, so both variables are restored before the next row sets its
        // own.
        const ScopedVariable data("XDG_DATA_HOME", row.xdg);
        const ScopedVariable state("XDG_STATE_HOME", row.xdg);
        EXPECT_EQ(UserDirectories::DataDirectory(), row.dataExpected) << (row.xdg ? row.xdg : "unset");
        EXPECT_EQ(UserDirectories::StateDirectory(), row.stateExpected) << (row.xdg ? row.xdg : "unset");
    }
}

TEST_F(UserDirectoriesTest, AnOverrideWinsUntilCleared) {
    const ScopedVariable data("XDG_DATA_HOME", "/xdg");
    UserDirectories::SetDataDirectory("/tmp/saves");
    EXPECT_EQ(UserDirectories::DataDirectory(), "/tmp/saves");
    UserDirectories::SetDataDirectory({});
    EXPECT_EQ(UserDirectories::DataDirectory(), "/xdg/stairclash");
}

}  // namespace
