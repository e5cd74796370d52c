#include "engine/testing/engine_fixture.h"
#include "framework/native/native.h"
#include "framework/native/testing/installed_native.h"
#include "framework/recognition/camera_trigger.h"
#include "framework/recognition/mic_trigger.h"
#include "framework/recognition/tangram_core.h"

namespace OrvaneEngine::Camera {
namespace {

using namespace engine;
using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;
using MicMode = MicTrigger::MicMode;

class Recognition : public EngineTest {
protected:
    Recognition() {
        camera->m_cameraResultTrigger.m_ResultEvent.Add(
            owner, [this](auto, const CameraResult& result) { Note(result.GetCard()->card)(); });
        mic->_MicEventHandler.Add(owner, [this](auto, const MicResult& result) { numbers = result.GetNumbers(); });
    }

    Log::Capture log;
    const Ref<CameraTrigger> camera = canvas->Add<CameraTrigger>();
    const Ref<MicTrigger> mic = canvas->Add<MicTrigger>();
    std::vector<float> numbers;
};

/// The library is there before the components are.
class NativeRecognition : protected InstalledNative, public Recognition {
protected:
    NativeRecognition() { TakeCalls(); }

    const InstalledNative& native = *this;
};

TEST_F(Recognition, OnlyLogsWithoutTheLibraryAndStillSimulates) {
    camera->NeedPreview = true;
    RunFor(1.1);
    CameraTrigger::SwitchNextCamera();
    EXPECT_FALSE(mic->SetMode(MicMode::Record, ""));
    EXPECT_EQ(canvas->Add<TangramCore>().SetTangramData(), "[[[],[],[],[],[],[],[]]]");

    EXPECT_TRUE(CameraTrigger::SimuResult(CardResult{"a3"}));
    EXPECT_FALSE(CameraTrigger::SimuResult(std::optional<CardResult>()));
    MicTrigger::SimuResult(std::vector{1, 2});
    RunFrames(3);
    EXPECT_EQ(TakeNotes(), "a3");
    EXPECT_THAT(numbers, ElementsAre(1, 2));

    canvas->DestroyNow();
    EXPECT_TRUE(log.Has("camera task CARD faild "));
    EXPECT_TRUE(log.Has("set Camera None faild:"));
}

TEST_F(NativeRecognition, ResultsGoToTheCameraOrToTheMicrophone) {
    native->inboxes[0] = {{"Mic:[4,2.5]"}, {R"({"card":"a3","x":1})"}};
    RunFrames(2);
    EXPECT_EQ(TakeNotes(), "a3");
    EXPECT_THAT(numbers, ElementsAre(4, 2.5));
}

TEST_F(NativeRecognition, TheLastTaskAskedForStartsAndTheCameraStopsWithItsComponent) {
    RunFor(0.5);
    CameraTrigger::ActiveTask(CameraMode::PAINT, "first");
    CameraTrigger::ActiveTask(CameraMode::FuncZone, "区", 0);
    RunFor(0.08);
    EXPECT_THAT(TakeCalls(), IsEmpty());
    RunFor(2);
    CameraTrigger::SwitchNextCamera();
    EXPECT_TRUE(log.Has("no entry Native_switchNextCamera"));
    camera->DestroyNow();
    EXPECT_THAT(TakeCalls(), ElementsAre("camera 0 FuncZone(区)", "camera 0 NONE()"));
}

TEST_F(NativeRecognition, ASecondComponentLeavesTheFirstAlone) {
    mic->_mode = MicMode::Numbers;
    mic->_param = "1-9";
    mic->SetEnabled(false), mic->SetEnabled(true);
    EXPECT_FALSE(Ref(canvas->Add<MicTrigger>()));
    EXPECT_FALSE(Ref(canvas->Add<CameraTrigger>()));
    RunFrames(2);
    EXPECT_THAT(TakeCalls(), ElementsAre("mic 0 None()", "mic 0 Numbers(1-9)"));
    EXPECT_EQ(CameraTrigger::Instance(), camera);
}

TEST_F(NativeRecognition, ThePreviewShowsEveryFormatInItsTrueColours) {
    camera->NeedPreview = true;
    camera->image = Square("view")->Add<Image>();
    camera->meshRenderer = Node::Create("wall")->Add<Sprite>();
    camera->material = canvas->Add<Material>();
    camera->SetMaterial();
    CameraTrigger::PreviewTrigger().Add(owner, Note("first frame"));
    ASSERT_TRUE(camera->ActiveCameraTask(CameraMode::CARD, ""));

    const std::pair<FakeNative::Frame, std::vector<Pixel>> cases[] = {
        {{1, 1, 0, "\1\2\3\4"}, {{1, 2, 3, 4}}},
        {{1, 1, 0, "\5\6\7\4"}, {{5, 6, 7, 4}}},
        {{2, 1, 1, "\1\2\3\4\5\6"}, {{1, 2, 3, 255}, {4, 5, 6, 255}}},
        {{1, 1, 2, "\1\2\3\4"}, {{3, 2, 1, 4}}},
        {{1, 1, 3, "\1\2\3"}, {{3, 2, 1, 255}}},
    };
    for (const auto& [frame, pixels] : cases) {
        native->frame = frame;
        RunFrames(2);
        EXPECT_EQ(camera->image->picture->Pixels().pixels, pixels) << "format " << frame.format;
    }
    EXPECT_EQ(camera->meshRenderer->picture, camera->image->picture);
    EXPECT_EQ(TakeNotes(), "first frame");
    EXPECT_EQ(log.Count("realloc buf"), 2);
    EXPECT_EQ(log.Count("recreate texture"), 4);

    native->frame = {100, 100, 0, "few"};
    RunFrames(1);
    EXPECT_EQ(TakeFaults().size(), 1);
}

TEST(CameraResults, AreReadAndCompared) {
    CardResult kept{"kept"};
    EXPECT_FALSE(CameraResult("not JSON").GetCameraResult(kept));
    EXPECT_EQ(kept.card, "kept");

    const auto now = CameraResult(R"({"cards":[{"card":"A","inst_id":1},{"card":"B","inst_id":2}]})").GetDeskCard();
    const auto before = CameraResult(R"({"cards":[{"card":"B","inst_id":3},{"card":"C","inst_id":1}]})").GetDeskCard();
    auto cards = [](auto... names) { return ElementsAre(Field(&DeskCardResult::CardCore::card, names)...); };
    EXPECT_THAT(ResultTools::DeskCardDiff(now, before), ElementsAre(cards("A"), cards("C")));
    EXPECT_THAT(ResultTools::DeskCardIDDiff(now, before), ElementsAre(cards("B"), cards("B")));
    EXPECT_THAT(ResultTools::DeskCardDiff(std::nullopt, before), ElementsAre(IsEmpty(), cards("B", "C")));
}

TEST_F(Recognition, DigitsCannotBeReadWithoutTheLibrary) {
    EXPECT_THROW(Tools::NativeTraj_recogDigits("42"), Native::LibraryNotFound);
}

TEST_F(NativeRecognition, DigitsAreWhatTheLibraryReads) { EXPECT_EQ(Tools::NativeTraj_recogDigits("42"), 42); }

}  // namespace
}  // namespace OrvaneEngine::Camera
