/*
 * These tests send values through Serialize and Deserialize, as if to another device, and compare
 * what arrives. They cover the built-in types, records nested in each other, a type that was never
 * registered, and damaged bytes, which must give an empty value and one log line each.
 */
#include "framework/events/payload.h"

#include <gmock/gmock.h>

#include "framework/events/event_dispatcher.h"
#include "framework/events/scene_switcher.h"

namespace OrvaneEngine::Tools {
namespace {

using namespace std::string_literals;
using Event = EventDispatcher::Event;
using testing::StartsWith;
using testing::ThrowsMessage;

struct Score {
    std::vector<int> stars;
    JSON_MEMBERS(stars)
};
[[maybe_unused]] const bool kRegistered = RegisterPayload<Score>();

template <class T>
T Travelled(const T& value) {
    return std::any_cast<T>(Deserialize(Serialize(value)));
}

TEST(Payload, ArrivesWithItsTypeAndValue) {
    // The suffix keeps the zero byte inside the text, and \xFF is not valid UTF-8: texts must
    // travel as plain bytes.
    EXPECT_EQ(Travelled("三\0\xFF"s), "三\0\xFF"s);
    EXPECT_EQ(Travelled(-7), -7);
    // A third has no exact decimal form, so this fails if digits are lost on the way.
    EXPECT_EQ(Travelled(1 / 3.0), 1 / 3.0);
    EXPECT_TRUE(Travelled(true));
    EXPECT_FALSE(Travelled(Event{"bare"}).arg.has_value());

    const Event event = Travelled(Event{"outer", SceneSwitcher::SceneEvent{"inner", Score{{1, 2}}}});
    const auto inner = std::any_cast<SceneSwitcher::SceneEvent>(event.arg);
    EXPECT_EQ(event.name + inner.name, "outerinner");
    EXPECT_THAT(std::any_cast<Score>(inner.arg).stars, testing::ElementsAre(1, 2));
}

TEST(Payload, OnlyRegisteredTypesAreWritten) {
    // Event itself is registered; the failure comes from the argument inside it.
    EXPECT_THAT([] { Serialize(Event{"name", std::vector<char>()}); },
                ThrowsMessage<engine::Error>(StartsWith("serilize faild:")));
}

TEST(Payload, HostileBytesGiveNothing) {
    const std::string number = Serialize(5), level = Serialize(Event{"a"}).substr(2);
    std::string deep = Serialize(Event{"a"});
    for (int i = 0; i < 100'000; ++i) deep += level;
    std::vector<std::string> cases = {"plain text", deep, "\xFF\x01\xFF\xFF\xFF\xFFint",
                                      "\xFF\x01\x04\0\0\0bomb\0\0\0\0"s, "\xFF\x01\x03\0\0\0int\x01\0\0\0x"s};
    // Each cut-off beginning of a good payload, from the empty text to one byte short.
    for (size_t size = 0; size < number.size(); ++size) cases.push_back(number.substr(0, size));

    const engine::Log::Capture log;
    for (const std::string& bytes : cases) EXPECT_FALSE(Deserialize(bytes).has_value()) << bytes.substr(0, 20);
    EXPECT_EQ(log.Count("object deserilize falid ,"), cases.size());
}

}  // namespace
}  // namespace OrvaneEngine::Tools
