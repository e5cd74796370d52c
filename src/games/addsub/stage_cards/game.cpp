// Five performers wait in the dark, each behind an addition. Its answer card brings one into the light.
// A parent may choose whose turn it is.
#include "kit/kit.h"
#include "question.h"

namespace OTT_DaWuTai_1_0 {

using namespace kit;

// A set of five cards stays on show while its slots are solved one by one. Ask settles which slot
// is lit, from the parent's choice or else the first unsolved one, and RightFeedback marks it
// finished, which takes it off the parent's list.
class GameLogic : public QuestionMachine {
public:
    /// The five slots.
    std::vector<Ref<Node>> _blanks;
    std::vector<PicturePtr> _sprite_stages;
    Ref<Node> _tips;
    /// One for each slot, then the finale's.
    std::vector<Ref<Node>> _particles;
    ClipPtr _ae_win;

private:
    static std::string Caption(Addends pair) { return fmt::format("{} + {} = ", pair.a, pair.b); }

    void SetUp() override { UsePhone(Together::FacadeDriven); }
    void DoStart() override { _next_quest = DrawPool(Dice()); }
    bool ParentPosesQuestions() const override { return false; }

    // Each caption travels with its slot number, not its place in the list, since solved slots are
    // left out. With slot 3 solved, the numbers are 0, 1, 2 and 4.
    PhonePage Choices() override {
        std::vector<std::string> captions, slots;
        for (size_t slot = 0; slot < set_.size(); ++slot) {
            if (set_[slot].finished) continue;
            captions.push_back(Caption(set_[slot].pair));
            slots.push_back(std::to_string(slot));
        }
        return PhonePage::Captions("b4x2", captions, slots);
    }

    bool ParentChoosesMeanwhile() const override { return true; }

    // The choice has to be stored before the question is posed, because Ask reads it to pick the
    // slot and to keep the cards on show.
    void OnPhoneChoice(const PhoneChoice& choice) override {
        CloseInput();
        parent_choice = choice;
        Begin(PoseQuestion());
    }

    void Deal() {
        // DealSet also turns _next_quest, so the next deal brings other cards.
        set_ = DealSet(Dice(), _next_quest);
        for (int slot = 0; slot < kSlots; ++slot) {
            LabelOf(_blanks[slot]).Set(Caption(set_[slot].pair));
            PictureOf(_blanks[slot]).picture = Dice().Pick(_sprite_stages);
            _blanks[slot]->Child("picture")->alpha = 0.4f;
            _blanks[slot]->Child("star")->Hide();
        }
    }

    // With every card finished this would be kSlots, which is no slot, so Ask needs at least one
    // unsolved card.
    int FirstUnsolved() const { return std::ranges::find(set_, false, &StageCard::finished) - set_.begin(); }

    Task<> Ask() override {
        // The parent's choice is among the cards on show, so it must not deal new ones.
        if (_progress == 0 && !parent_choice) Deal();
        // The number is one of the slot numbers sent by Choices, so it can index set_ directly.
        _quest = parent_choice ? parent_choice->Number() : FirstUnsolved();
        PushButtons();

        const StageCard& card = set_[_quest];
        // Found by its addends and not by its sum: for 3 + 4, a card with 2 + 5 also shows 7 but
        // is wrong.
        _right_index = IndexOf(card.cands, card.pair);
        const auto options = MakeOptions(card.cands.size());
        for (size_t i = 0; i < options.size(); ++i) {
            const auto [a, b] = card.cands[i];
            Label({options[i]->Child("a"), options[i]->Child("b"), options[i]->Child("sum")}, std::vector{a, b, a + b});
        }
        co_await PopIn(options, 0.3f);
    }

    void SyncViews() override {
        // The state is tested first, which also keeps _quest from being used as an index while it
        // is still -1.
        FrameOnly(_blanks, _state == State::Wait ? _blanks[_quest] : nullptr);
        _tips->SetActive(_state == State::Wait && PlayingTogether());
    }

    // index is the picked card among the options, while _quest is the slot on the stage that it
    // solves.
    Task<> RightFeedback(int index) override {
        const Ref<Node> slot = _blanks[_quest];
        _audio_source->PlayOneShot(_ae_right);
        LightOnly(_options->Children(), _options->Child(index));
        LabelOf(slot).Set("");
        slot->Child("star")->Show();
        _particles[_quest]->Reshow();
        co_await Sequence()
            .Append(FadeTo(slot->Child("picture"), 1, 0.4f))
            .Join(Tools::DOShakeScale(slot, 0.4f, 0.1f, 0.5f, 1))
            .Pause(1);
        // From here on FirstUnsolved and Choices pass over this slot.
        set_[_quest].finished = true;
    }

    Task<> Finish() override {
        co_await Seconds(1);
        _particles.back()->Reshow();
        for (const auto& slot : _blanks) slot->GetBelow<Animator>().Trigger("true");
        co_await Sound(_ae_win, 1);
    }

    // The whole pool of additions, kept from one deal to the next.
    std::vector<Addends> _next_quest;
    std::vector<StageCard> set_;
    int _quest = -1;  // the slot being solved
};

COMPONENT(GameLogic, QuestionMachine) {
    FIELD(_blanks);
    FIELD(_sprite_stages);
    FIELD(_tips);
    FIELD(_particles);
    FIELD(_ae_win);
}

}  // namespace OTT_DaWuTai_1_0
