// Tidy up: the tool that measures what the voice names goes into the box.
#include "kit/kit.h"
#include "question.h"

namespace OTT_OTT_ZhengLiCeLiangGongJu_1_0 {

using namespace kit;

// The pictures of one kind of tool; a drawn tool's picture number is an index into this list.
struct SpriteList {
    std::vector<PicturePtr> list;
};
RECORD(SpriteList) { FIELD(list); }

class GameLogic : public QuestionMachine {
public:
    // The kind is the index here, in _audio_quests and in the drawn tools, so both lists must
    // follow the same order.
    std::vector<SpriteList> _sprite_objects;  // by kind
    std::vector<ClipPtr> _audio_quests;       // by kind
    Ref<Node> _target;                        // the inside of the box
    Ref<Animator> _box, mascot;
    ClipPtr _ae_close;

private:
    void SetUp() override { UseAskAgain(); }

    void DoStart() override { _next_quest = Dice().Shuffled(Numbers(0, std::ssize(_sprite_objects) - 1)); }

    Task<> Ask() override {
        _quest = Cycle(_next_quest);
        std::vector<int> pictures;
        // DrawCandidates needs only the number of pictures per kind, such as 1, 2 and 3.
        for (const SpriteList& kind : _sprite_objects) pictures.push_back(std::ssize(kind.list));

        Sequence grow;
        for (int slot = 0; const Tool& tool : DrawCandidates(Dice(), pictures)) {
            // Compared before slot is advanced below, so _right_index is the place of the tool
            // whose kind was asked.
            if (tool.kind == _quest) _right_index = slot;
            Image& shown = PictureOf(_options->Child(slot++));
            shown.picture = _sprite_objects[tool.kind].list[tool.picture];
            // A tool that has been in the box may return off centre, so it is set back to the
            // middle of its slot.
            shown.Self()->position = Vec2(0);
            grow.Join(PopIn(shown.Self(), 0.3f));
        }
        _box->SetInteger("state", 0);
        co_await grow;
        co_await AskAgain();
    }

    Task<> AskAgain() override { co_await Sound(_audio_quests.at(_quest), 1); }

    Task<> RightFeedback(int index) override {
        const Ref<Node> slot = _options->Child(index), tool = PictureOf(slot).Self();
        _audio_source->PlayOneShot(_ae_ber);
        // The tool joins the box first, which makes the jump's goal of 0 the box's own origin
        // instead of the slot's.
        tool->SetParent(_target, true);
        co_await JumpLocalTo(tool, Vec2(0), 260, 1, 1).With(Ease::OutSine);
        _box->SetInteger("state", 1);
        co_await Seconds(0.6);
        mascot->Trigger("true");
        co_await Sound(_ae_close, 1);
        co_await Seconds(1);
        // Shrunk to nothing, the tool goes back unseen. It must be in its slot again before the
        // next Ask looks for the slot's picture, and PopIn then makes it grow.
        tool->scale = Vec2(0);
        tool->SetParent(slot, true);
    }

    Task<> WrongFeedback(int index) override {
        // The usual feedback, followed by a tenth of a second's rest.
        co_await QuestionMachine::WrongFeedback(index);
        co_await Seconds(0.1);
    }

    std::vector<int> _next_quest;
    int _quest = 0;
};

COMPONENT(GameLogic, QuestionMachine) {
    FIELD(_sprite_objects);
    FIELD(_audio_quests);
    FIELD(_target);
    FIELD(_box);
    FIELD(mascot);
    FIELD(_ae_close);
}

}  // namespace OTT_OTT_ZhengLiCeLiangGongJu_1_0
