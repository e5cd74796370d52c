#include "engine/audio/testing/media.h"
#include "services/await_extensions.h"
#include "services/testing/services_fixture.h"
#include "services/voice/idle_prompt.h"
#include "services/voice/sound_queue.h"

namespace {

using namespace engine;
using namespace testing;

class VoiceTest : public ServicesTest {
protected:
    VoiceTest() {
        AudioSource::Spoke().Add(AppOwner(), [this](const std::string& words) { heard.push_back(words); });
    }

    /// Half a second long.
    static ClipPtr Line(const std::string& words) {
        return Clip::FromMp3(MakeMedia("-f lavfi -i sine=d=0.5 -metadata title=" + words, "line.mp3"), words);
    }

    /// A new T on a hidden node.
    template <class T>
    static T& AddHidden() {
        const auto node = Node::Create("hidden");
        node->Hide();
        return node->Add<T>();
    }

    AudioSource& source = Node::Create("voice")->Add<AudioSource>();
    std::vector<std::string> heard;
};

TEST_F(VoiceTest, AQueueSkipsGapsAndCallsBackOncePerPlay) {
    auto& queue = source.Self()->Add<SoundQueue>();
    queue.audioSource = source;
    queue.cb = {queue, [this] { heard.emplace_back("done"); }};
    EXPECT_THROW(queue.Play(0), Error);

    queue.audioClips = {nullptr, Line("one"), nullptr, Line("two")};
    queue.Play(-3);
    Pass(0.8);
    EXPECT_THAT(heard, ElementsAre("one", "two"));
    Pass(2);
    queue.Play(99);
    Pass(2);
    queue.audioClips = {nullptr};
    queue.Play(0);
    EXPECT_THAT(heard, ElementsAre("one", "two", "done", "two", "done", "done"));
}

TEST_F(VoiceTest, WaitPlayLastsWhileTheClipIsHeard) {
    source.clip = Line("one");
    Await(AwaitExtensions::WaitPlay(source));
    EXPECT_NEAR(Time::Now(), 0.5, 0.1);

    AppOwner().After(0.1, [this] { source.Self()->Destroy(); });
    Await(AwaitExtensions::WaitPlay(source));
    EXPECT_LT(Time::Now(), 0.9);
}

TEST_F(VoiceTest, ThePromptRepeatsUnlessACodeIsShown) {
    source.clip = Line("prompt");
    auto& prompt = AddHidden<AudioTiShi_Controller>();
    prompt._audio = source;
    auto& scan = AddHidden<Scan_TiShi_Controller>();
    scan._audio_tishi = prompt;

    prompt.Self()->Show();
    Pass(45);
    EXPECT_THAT(heard, SizeIs(2));
    scan.Self()->Show();
    Pass(45);
    scan.Self()->Hide();
    Pass(29);
    EXPECT_THAT(heard, SizeIs(2));
    Pass(2);
    EXPECT_THAT(heard, SizeIs(3));
}

}  // namespace
