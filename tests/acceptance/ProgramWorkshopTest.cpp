// The economy's loop through the program, run twice on one data folder as a user would: the
// autopilot wins a level that pays well, the reward's coins fly in, it shops in the workshop
// before the next match until upgrades are at their maximum and the merge grid is full, and
// comes back to play on; the next run opens with the coins, levels and grid that the first left.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "AssetsDir.h"
#include "engine/storage/SaveStore.h"
#include "game/economy/CoinManager.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/ProgramRun.h"

namespace {

using nlohmann::json;

// Far beyond what every upgrade costs together, so one win buys all there is.
constexpr double GENEROUS_REWARD = 100000.0;
const char* const KINDS[] = {"add", "merge", "speed", "income"};

class ProgramWorkshopTest : public test::HeadlessTest {
protected:
    // A levels folder holding the first shipped level with a win paying GENEROUS_REWARD.
    std::filesystem::path GenerousLevels() const {
        const std::filesystem::path folder = UserRoot() / "levels";
        std::filesystem::create_directories(folder);
        json level = json::parse(std::ifstream(STAIRCLASH_ASSETS_DIR "/levels/01-first-steps.json"));
        level["winReward"] = {{"coins", GENEROUS_REWARD}, {"coinsPerBrick", 0}};
        std::ofstream(folder / "01-first-steps.json") << level.dump(2);
        return folder;
    }

    // Plays headless with the autopilot on the generous level; the transcript's lines, parsed.
    std::vector<json> Play(const std::string& name, const std::string& arguments) const {
        const std::filesystem::path transcript = UserRoot() / (name + ".jsonl");
        const test::ProgramRun run =
            test::ProgramRun::Headless(UserRoot(), DataDir(),
                                       "--autopilot --levels-dir '" + GenerousLevels().string() +
                                           "' --transcript '" + transcript.string() + "' " + arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        std::vector<json> lines;
        std::istringstream text(test::ProgramRun::Read(transcript));
        for (std::string line; std::getline(text, line);)
            lines.push_back(json::parse(line));
        return lines;
    }

    static std::vector<json> Events(const std::vector<json>& lines, const std::string& event) {
        std::vector<json> found;
        for (const json& line : lines) {
            if (line.at("event") == event)
                found.push_back(line);
        }
        return found;
    }
    // Where the first line of `event` from line `from` on stands (with `field` equal to `value`,
    // when given); -1 if none.
    static int IndexOf(const std::vector<json>& lines, int from, const std::string& event,
                       const std::string& field = "", const json& value = nullptr) {
        for (size_t i = static_cast<size_t>(std::max(from, 0)); i < lines.size(); ++i) {
            if (lines[i].at("event") == event && (field.empty() || lines[i].value(field, json()) == value))
                return static_cast<int>(i);
        }
        return -1;
    }
    static json Maxima() {
        const json records =
            json::parse(std::ifstream(STAIRCLASH_ASSETS_DIR "/resources/UpgradeData.json")).at("upgradeData");
        json maxima;
        for (const char* kind : KINDS)
            maxima[kind] = records.at(std::string(kind) + "Data").at("maxUpgradeCount");
        return maxima;
    }
};

TEST_F(ProgramWorkshopTest, AWinIsSpentInTheWorkshopAndTheNextRunOpensWithWhatItLeft) {
    // Up to three matches, so that one of them is won whatever the steering makes of a seed.
    const std::vector<json> first = Play("first", "--seed 4 --matches 3");
    int outcome = IndexOf(first, 0, "outcome");
    while (outcome >= 0 && first[outcome].at("won") != true)
        outcome = IndexOf(first, outcome + 1, "outcome");
    ASSERT_GE(outcome, 0) << "the test needs a won match";
    EXPECT_EQ(IndexOf(first, 0, "scene", "index", 1), IndexOf(first, outcome, "scene", "index", 1))
        << "no visit before the first win: nothing to spend";

    // The reward is credited at the win and its coins land on the counter, all before the
    // autopilot leaves the level.
    const int paid = IndexOf(first, outcome, "coins", "change", GENEROUS_REWARD);
    ASSERT_GT(paid, outcome);
    const int workshop = IndexOf(first, paid, "scene", "index", 1);
    ASSERT_GT(workshop, paid);
    std::vector<int> flying;
    for (int i = paid; i < workshop; ++i) {
        if (first[i].at("event") == "coin_landed")
            flying.push_back(first[i].at("flying"));
    }
    ASSERT_FALSE(flying.empty());
    EXPECT_EQ(flying.back(), 0);
    // The visit ends back on the level's start screen.
    const int back = IndexOf(first, workshop + 1, "scene");
    ASSERT_GT(back, workshop);
    EXPECT_EQ(first[back].at("index"), 2);

    // Shopping: the workshop opens at level 0 everywhere; each purchase is charged just before
    // it; every record but add reaches its maximum, and add stops with the full grid. Later
    // visits find nothing to buy.
    const json maxima = Maxima();
    const int opening = IndexOf(first, workshop, "upgrades");
    ASSERT_GT(opening, workshop);
    for (const char* kind : KINDS)
        EXPECT_EQ(first[opening].at(kind), 0) << kind;
    json levels = {{"add", 0}, {"merge", 0}, {"speed", 0}, {"income", 0}};
    int purchases = 0;
    std::vector<int> items;
    int cells = 0;
    for (int i = 0; i < static_cast<int>(first.size()); ++i) {
        const json& line = first[i];
        if (line.at("event") == "grid" && i > workshop && i < back) {
            if (line.at("what") == "placed")
                items.push_back(line.at("items"));
            else if (line.at("what") == "full")
                cells = line.at("cells");
        }
        if (line.at("event") != "purchase")
            continue;
        ++purchases;
        ASSERT_TRUE(i > workshop && i < back) << line;
        const std::string kind = line.at("kind");
        EXPECT_EQ(line.at("level"), levels.at(kind).get<int>() + 1) << line;
        levels[kind] = line.at("level");
        EXPECT_EQ(line.at("maxed"), line.at("level") == maxima.at(kind)) << line;
        EXPECT_EQ(first[i - 1].at("event"), "coins");
        EXPECT_NEAR(first[i - 1].at("change").get<double>(), -line.at("cost").get<double>(), 0.01) << line;
    }
    ASSERT_GT(cells, 0) << "the grid never filled";
    EXPECT_EQ(static_cast<int>(items.size()), cells);
    EXPECT_EQ(items.back(), cells);
    EXPECT_LT(cells, maxima.at("add").get<int>());
    EXPECT_EQ(levels.at("add"), cells);
    for (const char* kind : {"merge", "speed", "income"})
        EXPECT_EQ(levels.at(kind), maxima.at(kind)) << kind;
    EXPECT_EQ(purchases, cells + maxima.at("merge").get<int>() + maxima.at("speed").get<int>() +
                             maxima.at("income").get<int>());
    const double left = Events(first, "coins").back().at("total");

    // The second run opens with the wallet, the levels and the grid as the first one left them
    // and buys nothing.
    const std::vector<json> second = Play("second", "--seconds 3");
    const std::vector<json> loaded = Events(second, "coins");
    ASSERT_FALSE(loaded.empty());
    EXPECT_DOUBLE_EQ(loaded.front().at("total").get<double>(), left);
    EXPECT_EQ(loaded.front().at("change"), 0.0);
    const int opened = IndexOf(second, 0, "upgrades");
    ASSERT_GE(opened, 0) << "the second run never opened the workshop";
    for (const char* kind : KINDS)
        EXPECT_EQ(second[opened].at(kind), levels.at(kind)) << kind;
    EXPECT_GE(IndexOf(second, 0, "grid", "what", "full"), 0);
    EXPECT_EQ(static_cast<int>(Events(second, "grid").size()), cells + 1);
    EXPECT_TRUE(Events(second, "purchase").empty());

    // And the store itself holds them.
    eng::SaveStore::Close();
    EXPECT_FLOAT_EQ(eng::SaveStore::GetFloat(game::CoinManager::SAVE_KEY_TOTAL_COIN_COUNT),
                    static_cast<float>(left));
    for (const char* kind : KINDS)
        EXPECT_EQ(eng::SaveStore::GetInt(std::string(kind) + "Data.upgradeCount"), levels.at(kind)) << kind;
}

}  // namespace
