#include "engine/testing/engine_fixture.h"
#include "framework/events/event_dispatcher.h"
#include "framework/events/scene_switcher.h"
#include "framework/native/testing/installed_native.h"
#include "framework/orv_global.h"

namespace OrvaneEngine {
namespace {

using namespace engine;
using testing::ElementsAre;
using Args = EventCore::EventCoreArgs;

/// Keeps the texts that it is offered.
struct Handler {
    Handler() { EventCore::Instance().UnShiftHandler(EventCore::HandlerOf(*this)); }
    ~Handler() { EventCore::Instance().ShiftHandler(EventCore::HandlerOf(*this)); }

    bool EventHandler(EventCore&, const Args& args) {
        last = args;
        texts += std::any_cast<std::string>(args.evt);
        return takes;
    }

    bool takes = false;
    std::string texts;
    Args last;
};

struct Loader : Component, SceneSwitcher::ISceneLoader {
    void LoadScene(const std::string& name, const std::any&, Callback<> cb) override {
        scenes += name;
        finish = cb;
    }

    std::string scenes;
    Callback<> finish;
};

class Events : public EngineTest {
protected:
    static void Send(std::any payload) { EventCore::Instance().SendEvent({.evt = std::move(payload)}); }
    void Listen(const std::string& note, EventDispatcher::Sender sender) {
        EventDispatcher::AddListener("ring", [call = Note(note)](auto, auto) { call(); }, sender);
    }
    Loader& NewLoader() {
        auto& loader = Node::Create("loader")->Add<Loader>();
        SceneSwitcher::Register(loader);
        return loader;
    }

    Log::Capture log;
};

TEST_F(Events, ComeOneAFrameAndWaitWhileTheNewestHandlerOwnsOne) {
    Handler older, newer;
    for (const char* text : {"a", "b", "c"}) Send(text);
    RunFrames(1);
    EXPECT_EQ(older.texts, "a");
    EXPECT_EQ(older.last.flag, 1);

    newer.takes = true;
    RunFrames(5);
    EXPECT_EQ(newer.texts + " " + older.texts, "ab a");
    EventCore::Instance().FinishEvent();
    RunFrames(1);
    EXPECT_EQ(newer.texts, "abc");
    EXPECT_EQ(newer.last.flag, 0);
}

TEST_F(Events, OneWhoseHandlerThrowsIsFinished) {
    Handler handler;
    Send(1), Send("next");
    RunFrames(2);
    EXPECT_EQ(TakeFaults().size(), 1);
    EXPECT_EQ(handler.texts, "next");
}

TEST_F(Events, TakingOutAnUnknownHandlerTakesOutTheFrontOne) {
    Handler older, newer;
    EventCore::Instance().ShiftHandler({});
    Send("a");
    RunFrames(1);
    EXPECT_EQ(older.texts + "|" + newer.texts, "a|");
}

TEST_F(Events, NamedOnesReachTheListenersOfLivingComponents) {
    const Ref<Component> other = canvas->Add<Component>(), gone = canvas->Add<Component>();
    Listen("first", owner), Listen("node", canvas), Listen("gone", gone), Listen("other", other),
        Listen("again", owner);
    gone->DestroyNow();
    EventDispatcher::Dispatch("ring", {}, true);
    EXPECT_EQ(TakeNotes(), "first other again");
    EXPECT_TRUE(log.Has("CustomEvent -2"));

    EventDispatcher::RemoveLisntener("ring", owner);
    EventDispatcher::Dispatch("ring", {}, false);
    EXPECT_EQ(TakeNotes(), "");
    RunFrames(1);
    EXPECT_EQ(TakeNotes(), "other");

    EventDispatcher::RemoveLisntener("ring", other);
    EXPECT_TRUE(EventDispatcher::HasListenr("ring"));
    EventDispatcher::RemoveLisntener("ring", nullptr);
    EXPECT_FALSE(EventDispatcher::HasListenr("ring"));
}

TEST_F(Events, ASceneSwitchIsFinishedByTheFirstLoaderOnly) {
    Loader &quick = NewLoader(), &slow = NewLoader();
    for (const char* scene : {"A", "B", "C"}) SceneSwitcher::TrySwitch(scene, std::string("for ") + scene);
    RunFrames(3);
    EXPECT_EQ(quick.scenes + slow.scenes, "AA");

    const Callback<> late = slow.finish;
    quick.finish();
    RunFrames(1);
    late();
    RunFrames(3);
    EXPECT_EQ(quick.scenes, "AB");
    EXPECT_EQ(std::any_cast<std::string>(SceneSwitcher::GetSceneArg()), "for B");
}

TEST_F(Events, ASceneSwitchWithNoLoaderHoldsNothingUp) {
    Loader& loader = NewLoader();
    SceneSwitcher::UnRegister(loader), SceneSwitcher::UnRegister(loader);
    EXPECT_EQ(log.Count("no given loader"), 1);
    NewLoader().DestroyNow();
    Listen("heard", owner);
    SceneSwitcher::TrySwitch("A", {});
    EventDispatcher::Dispatch("ring", {}, false);
    RunFrames(2);
    EXPECT_EQ(TakeNotes(), "heard");
}

TEST(EventService, DeliversPlainBytesAsTextThroughABufferThatGrowsToFit) {
    const InstalledNative native;
    Runtime runtime;
    Handler handler;
    EXPECT_THAT(native.TakeCalls(), ElementsAre("serve 6746", "join 127.0.0.1:6746 as 0"));

    native->inboxes[0] = {{"four", 1, 7}, {"seven.."}, {"ok"}};
    runtime.Frame(0.02);
    EXPECT_EQ(std::tuple(handler.texts, handler.last.isTemp, handler.last.level, handler.last.flag),
              std::tuple("four", true, 7, 2));
    runtime.Frame(0.02), runtime.Frame(0.02);
    EXPECT_EQ(handler.texts, "fourseven..ok");
    EXPECT_EQ(native->capacity, 7);
    EXPECT_THAT(native.TakeCalls(), ElementsAre("finish", "finish", "finish"));
}

TEST(EventService, CarriesANamedEventToTheSenderAndToAnotherClient) {
    const InstalledNative native;
    // Another client is there, with an event waiting that its core will fetch before it has any listener.
    native->inboxes[static_cast<int>(Role::PAD)] = {{"early"}};
    std::vector<int> heard;
    for (const Role role : {Role::BOARD, Role::PAD}) {
        Runtime runtime;
        OrvGlobal::setInstance(std::make_shared<InitParams>(InitParams{static_cast<int>(role), "10.0.0.5", 80}));
        EventDispatcher::AddListener(
            "stars", [&](auto, const std::any& count) { heard.push_back(std::any_cast<int>(count)); }, AppOwner());
        if (role == Role::BOARD) EventDispatcher::Dispatch("stars", 3, false);
        runtime.Frame(0.02);
    }
    EXPECT_THAT(heard, ElementsAre(3, 3));
    EXPECT_EQ(native->calls.front(), "join 10.0.0.5:80 as 1");
}

}  // namespace
}  // namespace OrvaneEngine
