// What a script can do with things: one method for each of its verbs (docs/videos.md).
#pragma once

#include "pack/video/beat.h"
#include "pack/video/props.h"
#include "pack/video/stage.h"

namespace pack {

class Actions {
public:
    Actions(Stage& stage, const Props& props, Soundtrack& sound) : stage_(stage), props_(props), sound_(sound) {}

    void Show(const Source& action, Beat& beat);
    void Move(const Source& action, Beat& beat);
    void Hide(const Source& action, Beat& beat);
    void Swap(const Source& action, Beat& beat);
    void Pulse(const Source& action, Beat& beat);
    void PointAt(const Source& action, Beat& beat);
    void Ring(const Source& action, Beat& beat);
    void Play(const Source& action, Beat& beat);

    /// Lights a thing up and pins a number on it, until DropMarks or until anything moves or goes.
    void Mark(Stage::Id thing, int number, float time, const Source& where);
    void DropMarks(float time);
    void Clear(float time);

private:
    std::vector<Stage::Id> LayOut(const Source& action);
    void Pop(const Source& where, float time);

    Stage& stage_;
    const Props& props_;
    Soundtrack& sound_;
    std::vector<Stage::Id> marks_;
};

}  // namespace pack
