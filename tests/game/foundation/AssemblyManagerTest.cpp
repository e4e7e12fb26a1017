#include "game/foundation/AssemblyManager.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/flow/GameState.h"
#include "game/foundation/FindClasses.h"
#include "game/types/GameTypes.h"
#include "tests/support/HeadlessTest.h"

namespace {

// A small hierarchy of the tests' own module: an abstract class in the middle of a chain, and
// an interface that extends another.
class IMarker {
public:
    virtual ~IMarker() = default;
};
class IExtendedMarker : public IMarker {};
class Root {
public:
    virtual ~Root() = default;
};
class AbstractMiddle : public Root, public IMarker {
public:
    virtual void Required() = 0;
};
class Leaf : public AbstractMiddle {
public:
    void Required() override {}
};
class Other : public IExtendedMarker {};
class Unregistered {};

constexpr const char* MODULE = "assemblytest";

// The template arguments are the type, its base class and then its interfaces. Leaf names only
// AbstractMiddle, so its link to IMarker has to be found through the chain.
void RegisterTestTypes() {
    eng::TypeRegistry& registry = eng::TypeRegistry::Global();
    registry.AddInterface<IMarker>(MODULE, MODULE);
    registry.AddInterface<IExtendedMarker, IMarker>(MODULE, MODULE);
    registry.AddClass<Root>(MODULE, MODULE);
    registry.AddClass<AbstractMiddle, Root, IMarker>(MODULE, MODULE);
    registry.AddClass<Leaf, AbstractMiddle>(MODULE, MODULE);
    // void stands for having no base class; IMarker is reached only through IExtendedMarker.
    registry.AddClass<Other, void, IExtendedMarker>(MODULE, MODULE);
}

std::vector<std::string> Names(const std::vector<const eng::TypeInfo*>& types) {
    std::vector<std::string> names;
    for (const eng::TypeInfo* type : types)
        names.push_back(type->name);
    return names;
}

using AssemblyManagerTest = test::HeadlessTest;

TEST_F(AssemblyManagerTest, TheGameStatesComeInDeclarationOrder) {
    game::RegisterGameTypes(eng::TypeRegistry::Global());
    EXPECT_EQ(Names(game::AssemblyManager::GetSubClassesOfType<game::GameState>()),
              (std::vector<std::string>{"GameState01_0Start", "GameState02_0Playing", "GameState03_0Lose",
                                        "GameState03_1Win"}));
}

TEST_F(AssemblyManagerTest, SubClassesIncludeAbstractOnesAndALeafHasNone) {
    RegisterTestTypes();
    // Leaf is two levels below Root, so the search covers indirect subclasses too. Root itself is
    // not in the result.
    EXPECT_EQ(Names(game::AssemblyManager::GetSubClassesOfType<Root>()),
              (std::vector<std::string>{"AbstractMiddle", "Leaf"}));
    EXPECT_TRUE(game::AssemblyManager::GetSubClassesOfType<Leaf>().empty());
    // A known class without subclasses gives an empty list silently; only an unknown class logs
    // this error.
    EXPECT_EQ(ErrorsContaining("THERE IS NO SUBCLASS OF"), 0);
}

TEST_F(AssemblyManagerTest, ImplementersLeaveOutAbstractClassesAndExtendingInterfaces) {
    RegisterTestTypes();
    EXPECT_EQ(Names(game::AssemblyManager::GetClassesImplementedInterface<IMarker>()),
              (std::vector<std::string>{"Leaf", "Other"}));
}

TEST_F(AssemblyManagerTest, AClassTheRegistryDoesNotKnowIsReportedAndGivesNothing) {
    EXPECT_TRUE(game::AssemblyManager::GetSubClassesOfType<Unregistered>().empty());
    EXPECT_EQ(ErrorsContaining("THERE IS NO SUBCLASS OF Unregistered TYPE"), 1);
}

TEST_F(AssemblyManagerTest, FindClassesImplementSkipsInactiveObjectsAndKeepsTheEngineOrder) {
    // This local class is never registered, so it can be found only by looking at the components
    // themselves.
    class Marked : public eng::Component, public IMarker {};
    eng::Ref<Marked> first;
    eng::Ref<Marked> underInactive;
    eng::Ref<Marked> second;
    LoadScene([&](eng::Scene& scene) {
        first = scene.CreateObject("First").AddComponent<Marked>();
        eng::SceneObject& hidden = scene.CreateObject("Hidden");
        // The child stays active itself; its inactive parent alone is what hides it from the
        // search.
        underInactive = scene.CreateObject("UnderHidden", &hidden.GetNode()).AddComponent<Marked>();
        hidden.SetActive(false);
        second = scene.CreateObject("Second").AddComponent<Marked>();
    });
    EXPECT_EQ(game::FindClasses::FindClassesImplement<IMarker>(),
              (std::vector<IMarker*>{first.Get(), second.Get()}));
    // Activating the parent is enough to bring the child back, which makes three.
    underInactive->GetNode().Parent()->Owner().SetActive(true);
    EXPECT_EQ(game::FindClasses::FindClassesImplement<IMarker>().size(), 3u);
}

}  // namespace
