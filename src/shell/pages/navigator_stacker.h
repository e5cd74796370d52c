// The sub-pages of one scene, as a stack. The top page has the focus; closing it gives the focus back to the one below.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "input/navigation/multi_input_helper.h"

namespace RootScene {

/// What a page may say about itself.
class NavigatorGroup : public engine::Component {
public:
    /// Focused when the page opens, if its navigator is a RowMajorNavi.
    engine::Ref<engine::Node> FirstSelect;
    /// Everything on the page that might take the focus.
    std::vector<engine::Ref<engine::Node>> targets;
    engine::ClipPtr pangbai;  // narration, spoken when the page opens
};

/// One open page.
struct NavigatorParam {
    /// Hides it.
    engine::Callback<> cb;
    engine::Ref<input::CursorNaviBase> cursor_navi;
};

/// Its node also carries the AudioSource that narrates. Every navigator runs on the overlay's input hub.
class NavigatorStacker : public engine::Component {
public:
    static constexpr char kQrLoginPage[] = "扫码登录";

    /// The pages are its children. They are only ever shown and hidden.
    engine::Ref<engine::Node> content;
    /// What the next NavigateBackAndNext goes on with. Opening or closing any page forgets it.
    engine::Callback<> _next_cb;

    /// Opens the page of that name on top. A name with a "/" is no page, and opens nothing.
    void NavigateTo(const std::string& subview);
    /// Stacks something that is open already and is no page, such as a dropdown's list.
    void Push(NavigatorParam entry);
    /// Closes the top page, if there is one.
    void NavigateBack();
    void NavigateBackAndNext();

    int Depth() const { return static_cast<int>(_cursor_navis.size()); }
    /// The node of the top page; empty when none is open.
    engine::Ref<engine::Node> Top() const;
    /// By a path under `content`. Each throws when there is none.
    NavigatorGroup& GetGroup(std::string_view name) const { return content->Child(name)->Get<NavigatorGroup>(); }
    template <class T>
    T& GetNavi(std::string_view name) const {
        return content->Child(name)->Get<T>();
    }

    /// Cuts off whatever was being narrated.
    void Narrate(engine::ClipPtr clip) { Self()->Get<engine::AudioSource>().Play(std::move(clip)); }
    /// Records, once each time it has been armed, that Back has left the QR login page.
    void BackInfo_Data();

protected:
    void OnStart() override;

private:
    std::vector<NavigatorParam> _cursor_navis;
};

/// The overlay's input hub; empty without an overlay.
engine::Ref<input::MultiInputHelper> OverlayHub();

}  // namespace RootScene
