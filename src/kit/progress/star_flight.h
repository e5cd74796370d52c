#pragma once

#include "engine/engine.h"

namespace kit {

/// A star bar of any length whose stars fly into one big star at the end. Scenes bind its operations.
class JindutiaoController : public engine::Component {
public:
    int StarCount = 3;
    /// The first star; its parent holds them all. Child 0 of a star is its lit face.
    engine::Ref<engine::Node> StarObj;
    engine::Ref<engine::Node> Bar, EndBar, BigStar;
    engine::Ref<engine::AudioSource> m_audio;
    engine::ClipPtr m_Audio_ShowStartClip, m_Audio_WinStarFly;
    /// A flying star, and where those are made.
    engine::Template WinStart;
    engine::Ref<engine::Node> WinStartParent;
    /// Its children are hidden while the stars fly.
    engine::Ref<engine::Node> AllStartParent;
    float StartJianju = 50;   // from one star to the next
    float StartSpeed = 0.5f;  // how high a flying star jumps

    void DoSetStartCount(int count);
    void DoClearAll();
    /// Lights stars 0 to `Num`; the last one brings DoWin.
    void DoShowStar(int Num);
    void DoWin();

protected:
    void OnCreated() override { DoSetStartCount(StarCount); }

private:
    void Light(int count);
    void Fly();
    void Land();
    void ShowBar(bool shown);
    std::vector<engine::Ref<engine::Node>> StarList() const { return StarObj->Parent()->Children(); }
};

}  // namespace kit
