#include "engine/testing/engine_fixture.h"
#include "framework/ghost_component.h"
#include "framework/orv_global.h"
#include "framework/singleton_component.h"
#include "framework/widgets/aspect_keeper.h"

namespace OrvaneEngine {

struct Clock : SingletonComponent<Clock> {};
struct Banner : UpdateBehaviour<Banner> {};

namespace {

using namespace engine;
using Registry = EngineTest;

TEST_F(Registry, KeepsOneObjectOfATypeUntilTheFirstOrvGlobalIsGone) {
    EXPECT_FALSE(OrvGlobal::getInstance<InitParams>([] { return nullptr; }));
    OrvGlobal::getInstance<InitParams>()->host_port = 80;
    const Ref<OrvGlobal> second = canvas->Add<OrvGlobal>();
    RunFrames(1);
    EXPECT_FALSE(second);
    World::Get().ClearScene();
    EXPECT_EQ(OrvGlobal::getInstance<InitParams>()->host_port, 80);

    OrvGlobal::setInstance<InitParams>(nullptr);
    EXPECT_EQ(OrvGlobal::getInstance<InitParams>()->host_port, 0);
    OrvGlobal::getInstance()->DestroyNow();
    EXPECT_FALSE(OrvGlobal::getInstance<InitParams>());
}

TEST_F(Registry, ASingletonOutlivesScenesAndRivalsAndComesBackWhenDestroyed) {
    const Ref<Clock> clock = Clock::Instance();
    EXPECT_EQ(clock->Self()->name, "_Singleton_OrvaneEngine.Clock");
    const Ref<Node> rival = Node::Create("rival");
    rival->Add<Clock>();
    EXPECT_FALSE(rival);
    World::Get().ClearScene();
    EXPECT_EQ(Clock::Instance(), clock);
    clock->Self()->DestroyNow();
    EXPECT_TRUE(Clock::Instance());
}

TEST_F(Registry, ANewUpdateBehaviourReplacesTheOld) {
    canvas->Add<Banner>();
    const Ref<Banner> newer = canvas->Add<Banner>();
    RunFrames(1);
    EXPECT_THAT(FindAll<Banner>(), testing::ElementsAre(newer));
}

TEST_F(Registry, AGhostCallsItsNeighbourByName) {
    const Ref<Node> node = Square("picture");
    auto& ghost = node->Add<GhostComponent>();
    ghost.ComponentType = "OTTUtils_1_0.AspectKeeper";
    ghost.Do("NothingHappensWithoutOne");
    node->Add<OTTUtils_1_0::AspectKeeper>();
    ghost.Do("SetBound", {40.f, 30.f});
    EXPECT_THAT(node->size, IsAt(30, 30));
    EXPECT_THROW(ghost.Do("Unlisted"), Error);
    ghost.ComponentType = "Unknown";
    EXPECT_THROW(ghost.Do("SetBound"), Error);
}

}  // namespace
}  // namespace OrvaneEngine
