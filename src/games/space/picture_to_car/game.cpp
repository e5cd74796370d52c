// The truck fetches one kind of thing. The box that holds it is loaded, and the truck drives off.
#include "kit/kit.h"
#include "question.h"

namespace OTT_JuYuanTongXingZheng_1_0 {

using namespace kit;

class GameLogic : public QuestionMachine {
public:
    std::vector<PicturePtr> _sprite_objects;  // three groups of three
    /// In the order of QUESTS; the texts are for the phone.
    std::vector<ClipPtr> _audio_quests;
    std::vector<std::string> _text_quests;
    /// `_blank` is the place on the truck where the right box goes.
    Ref<Node> _car, _blank;
    ClipPtr _ae_car;

private:
    static constexpr float kOffScreen = 2000;

    void SetUp() override {
        UseAskAgain();
        UsePhone(Together::FacadeDriven);
    }

    PhonePage Choices() override { return PhonePage::Captions("b9x2", _text_quests); }

    void DoStart() override {
        _next_quest = Dice().Shuffled(Numbers(0, static_cast<int>(_audio_quests.size()) - 1));
        _car_pos_bak = _car->LocalPosition();
    }

    void ClearForParent() override {
        QuestionMachine::ClearForParent();
        _options->DestroyChildrenNow();
    }

    Task<> Ask() override {
        _quest = TakeQuest(_next_quest, parent_choice ? std::optional(parent_choice->index) : std::nullopt);
        const std::vector<int> cands = DrawCandidates(Dice(), QUESTS[_quest]);
        _right_index = IndexOf(cands, QUESTS[_quest].Picture());

        Sequence build;
        const auto options = MakeOptions(cands.size());
        for (size_t i = 0; i < cands.size(); ++i) {
            const Ref<Node> box = options[i]->Child("box");
            PictureOf(box).picture = _sprite_objects.at(cands[i]);
            build.Append(PopIn(box, 0.3f)).Join(Sound(_ae_ber));
        }
        co_await build.Insert(0, MoveLocalTo(_car, _car_pos_bak, build.Duration()));
        co_await AskAgain();
    }

    Task<> AskAgain() override { co_await Sound(_audio_quests.at(_quest), 1); }

    Task<> RightFeedback(int index) override {
        _audio_source->PlayOneShot(_ae_ber);
        const Ref<Node> box = _options->Child(index)->Child("box");
        box->SetParent(_blank, true);
        co_await Sequence()
            .Append(MoveLocalTo(box, {0, box->size.y / 2}, 1))
            .Append(Sound(_ae_right, 1))
            .Pause(0.1f)
            .Append(Sound(_ae_car))
            .Join(ShrinkAway(_options->Children(), 0.5f))
            .Append(MoveLocalXTo(_car, _car_pos_bak.x - kOffScreen, 2).With(Ease::InQuad));
        // The next truck comes from the other side, empty.
        box->DestroyNow();
        _car->SetLocalPosition(_car_pos_bak + Vec2(kOffScreen, 0));
    }

    std::vector<int> _next_quest;
    int _quest = 0;
    Vec2 _car_pos_bak{0};
};

COMPONENT(GameLogic, QuestionMachine) {
    FIELD(_sprite_objects);
    FIELD(_audio_quests);
    FIELD(_text_quests);
    FIELD(_car);
    FIELD(_blank);
    FIELD(_ae_car);
}

}  // namespace OTT_JuYuanTongXingZheng_1_0
