/*
 * Plays videos on a node that is kept across scenes and reports back to the app by method name.
 * The end of a video and a failure both send the same message, which goes by reflection to a
 * component that has a method of that name.
 */
#include "host/desktop_host.h"

#include <fmt/format.h>

#include "engine/base/log.h"
#include "engine/scene/reflection.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"

namespace littlesums {

using namespace engine;

namespace {

constexpr int kUnderTheMenu = -1;

/// A host knows the app only by names.
void SendMessage(std::string_view method) {
    for (const auto& listener : FindAll<Component>()) {
        Component& component = *listener;
        const TypeInfo* type = TypeInfo::Of(typeid(component));
        // The first match alone gets the call. Components without type information are passed
        // over, and with no match the message is dropped.
        if (type && type->FindMethod(method)) return CallByName(component, method);
    }
}

}  // namespace

Ref<DesktopHost> DesktopHost::Create() {
    const Ref<Node> node = Node::Create("Host");
    node->KeepAcrossScenes();
    // The lesson's video waits with the scene.
    node->FollowSceneTime();
    node->Add<Canvas>(true, kUnderTheMenu);
    return node->Add<DesktopHost>();
}

void DesktopHost::OnCreated() {
    player_ = Self()->Add<VideoPlayer>();
    player_->on_ended.Add(this, [] { SendMessage("VideoComplete"); });
    player_->on_failed.Add(this, [](const std::string& reason) {
        Log::Error("cannot play the video: {}", reason);
        // A failure is logged but still counts as completion, so a lesson that waits for the video
        // goes on.
        SendMessage("VideoComplete");
    });
}

void DesktopHost::PlayVideo(const std::string& url) {
    player_->Prepare(url);
    player_->Play();
}

void DesktopHost::Notify(const std::string& method, const std::vector<std::string>& arguments) {
    Log::Debug("host: {}({})", method, fmt::format("{}", fmt::join(arguments, ", ")));
}

}  // namespace littlesums
