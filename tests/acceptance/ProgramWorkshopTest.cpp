// The economy's loop through the program, run twice on one data folder as a user would: the
// autopilot wins a level that pays well, the reward's coins fly in, it shops in the workshop
// before the next match until upgrades are at their maximum and the merge grid is full, and
// comes back to play it; the next run opens with the coins, levels and grid that the first left.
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
        const test::ProgramRun run = test::ProgramRun::Headless(
            UserRoot(), DataDir(),
            "--autopilot --levels-dir '" + GenerousLevels().string() + "' --transcript '" + transcript.string() +
                "' " + arguments);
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
    // Where the first line of `event` (with `field` equal to `value`, when given) stands; -1 if none.
    static int IndexOf(const std::vector<json>& lines, const std::string& event, const std::string& field = "",
                       const json& value = nullptr) {
        for (size_t i = 0; i < lines.size(); ++i) {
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
    const std::vector<json> first = Play("first", "--seed 4 --matches 2");
    const int outcome = IndexOf(first, "outcome");
    ASSERT_GE(outcome, 0);
    ASSERT_EQ(first[outcome].at("won"), true) << "the test needs a won match: " << first[outcome];

    // The reward is credited at the win and its coins land on the counter, all before the
    // autopilot leaves the level.
    const int paid = IndexOf(first, "coins", "change", GENEROUS_REWARD);
    EXPECT_GT(paid, outcome);
    const int workshop = IndexOf(first, "scene", "index", 1);
    ASSERT_GT(workshop, paid);
    std::vector<int> flying;
    for (int i = paid; i < workshop; ++i) {
        if (first[i].at("event") == "coin_landed")
            flying.push_back(first[i].at("flying"));
    }
    ASSERT_FALSE(flying.empty());
    EXPECT_EQ(flying.back(), 0);

    // Shopping: the workshop opens at level 0 everywhere; each purchase is charged just before
    // it; every record but add reaches its maximum, and add stops with the full grid.
    const json maxima = Maxima();
    const int opening = IndexOf(first, "upgrades");
    ASSERT_GT(opening, workshop);
    for (const char* kind : KINDS)
        EXPECT_EQ(first[opening].at(kind), 0) << kind;
    json levels = {{"add", 0}, {"merge", 0}, {"speed", 0}, {"income", 0}};
    int purchases = 0;
    for (size_t i = 0; i < first.size(); ++i) {
        if (first[i].at("event") != "purchase")
            continue;
        ++purchases;
        const json& purchase = first[i];
        const std::string kind = purchase.at("kind");
        EXPECT_EQ(purchase.at("level"), levels.at(kind).get<int>() + 1) << purchase;
        levels[kind] = purchase.at("level");
        EXPECT_EQ(purchase.at("maxed"), purchase.at("level") == maxima.at(kind)) << purchase;
        ASSERT_GT(i, 0u);
        EXPECT_EQ(first[i - 1].at("event"), "coins");
        EXPECT_NEAR(first[i - 1].at("change").get<double>(), -purchase.at("cost").get<double>(), 0.01) << purchase;
    }
    std::vector<int> items;
    int cells = 0;
    for (const json& grid : Events(first, "grid")) {
        if (grid.at("what") == "placed")
            items.push_back(grid.at("items"));
        else if (grid.at("what") == "full")
            cells = grid.at("cells");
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

    // Back on the level's start screen, where the second match starts, with nothing more to buy.
    int back = -1;
    for (size_t i = static_cast<size_t>(workshop) + 1; back < 0 && i < first.size(); ++i) {
        if (first[i].at("event") == "scene")
            back = static_cast<int>(i);
    }
    ASSERT_GT(back, workshop);
    EXPECT_EQ(first[back].at("index"), 2);
    EXPECT_EQ(IndexOf(first, "scene", "index", 1), workshop) << "one visit";
    EXPECT_EQ(Events(first, "outcome").size(), 2u);
    const double left = Events(first, "coins").back().at("total");

    // The second run opens with the wallet, the levels and the grid as the first one left them
    // and buys nothing.
    const std::vector<json> second = Play("second", "--seconds 3");
    const std::vector<json> loaded = Events(second, "coins");
    ASSERT_FALSE(loaded.empty());
    EXPECT_DOUBLE_EQ(loaded.front().at("total").get<double>(), left);
    EXPECT_EQ(loaded.front().at("change"), 0.0);
    const int opened = IndexOf(second, "upgrades");
    ASSERT_GE(opened, 0) << "the second run never opened the workshop";
    for (const char* kind : KINDS)
        EXPECT_EQ(second[opened].at(kind), levels.at(kind)) << kind;
    EXPECT_GE(IndexOf(second, "grid", "what", "full"), 0);
    EXPECT_EQ(static_cast<int>(Events(second, "grid").size()), cells + 1);
    EXPECT_TRUE(Events(second, "purchase").empty());

    // And the store itself holds them.
    eng::SaveStore::Close();
    EXPECT_FLOAT_EQ(eng::SaveStore::GetFloat(game::CoinManager::SAVE_KEY_TOTAL_COIN_COUNT), static_cast<float>(left));
    for (const char* kind : KINDS)
        EXPECT_EQ(eng::SaveStore::GetInt(std::string(kind) + "Data.upgradeCount"), levels.at(kind)) << kind;
}

}  // namespace
