// Logo: the splash. While its chime plays it fetches what the app cannot do without, then opens the course menu.
#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"

namespace RootScene {

class Logo : public engine::Component {
public:
    /// What shows for as long as the clip of `au` lasts.
    engine::Ref<engine::Node> anim;
    engine::Ref<engine::AudioSource> au;
    /// The progress bar; its parent is its frame.
    engine::Ref<engine::Image> _slider;
    /// The mark of the sales channel Quorril.
    engine::Ref<engine::Node> quorril_image;

    // The loading view, which follows the logo while downloads go on.

    std::vector<std::string> text_loading, text_loading1;
    engine::Ref<engine::Text> jiazai_text, jiazai_text1;  // "loading": each cycles through its list above
    engine::Ref<engine::Node> bg_blue;
    engine::Ref<engine::Node> loading_gushi;  // "story": one child is shown, at random

    // The notice of a newer version (gengxin: update).

    engine::Ref<engine::Node> gengxin_panel;
    engine::Ref<engine::Text> genxin_tishi_text;
    engine::ClipPtr _clip_gengxin;

protected:
    void OnEnabled() override { Run(CheckForUpdate()); }
    void OnStart() override;

private:
    engine::Task<> CheckForUpdate();
    engine::Task<> StartUp();
    engine::Task<> Download(size_t bundle);
    engine::Task<> OpenLoadingViewAfterLogo();
    void Cycle(engine::Ref<engine::Text> label, const std::vector<std::string>& texts, double seconds);
    engine::Task<> HandOver();

    /// How much of each essential bundle has come.
    std::vector<float> progress_;
    bool is_gengxin = false;
};

/// Leaves its scene for the course menu after five seconds.
class GoScene : public engine::Component {
protected:
    void OnStart() override;
};

}  // namespace RootScene
