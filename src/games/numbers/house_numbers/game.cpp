// Three houses in a row, of which only the middle one has its number. Which two numbers are its neighbours?
// A parent who joins fills the left plate.
#include "kit/kit.h"
#include "question.h"

namespace OTT_Menpai_1_0 {

using namespace kit;

// Takes two cards for one answer. The size of _results tells which plate is next, and the verdict
// waits until both are filled. A miss clears the plates and keeps the question.
class Menpai_Controller : public QuestionMachine {
public:
    /// Left, middle and right.
    std::vector<Ref<Node>> _houses;
    std::vector<PicturePtr> house_pictures;
    ClipPtr _ae_kacha;  // a number lands on its plate
    Ref<Node> effect;

private:
    void SetUp() override { UsePhone(Together::FacadeDriven); }
    bool ParentPosesQuestions() const override { return false; }
    // Only the first card of a try may come from the phone.
    bool CanUsePhone() const override { return _results.empty(); }
    PhonePage Choices() override { return PhonePage::Numbers(_quest.cards); }

    std::vector<Ref<Node>> Targets() override {
        std::vector<Ref<Node>> cards = _options->Children();
        // A card that already hangs on a house is no longer a target, so three of the four remain
        // for the second plate.
        std::erase_if(cards, [](const Ref<Node>& card) { return !card->Get<Button>().interactable; });
        return cards;
    }

    Ref<Node> HouseToFill() const { return _results.empty() ? _houses.front() : _houses.back(); }
    void SyncViews() override { FrameOnly(_houses, _state == State::Wait ? HouseToFill() : nullptr); }

    // Starts a try, for a new question as well as after a miss. Emptying _results makes the left
    // house the next one again, and the cards used before become usable.
    void ClearPlates() {
        _results.clear();
        Label(_houses, std::vector<std::string>{"", std::to_string(_quest.middle), ""});
        Label(_options->Children(), _quest.cards);
        for (const auto& card : _options->Children()) card->Get<Button>().interactable = true;
    }

    Task<> Ask() override {
        _quest = DrawQuestion(Dice(), _prev_quests);
        PushButtons();
        // The cards must exist before ClearPlates labels and enables them.
        const auto cards = MakeOptions(_quest.cards.size());
        ClearPlates();

        const auto pictures = Dice().Sample(house_pictures, _houses.size());
        Sequence build;
        for (size_t i = 0; i < _houses.size(); ++i) {
            PictureOf(_houses[i]).picture = pictures[i];
            // Houses start at 0, 0.15 and 0.3 seconds.
            build.Insert(i * 0.15f, PopIn(_houses[i], 0.5f)).Insert(i * 0.15f, Sound(_ae_ber));
        }
        // Insert takes absolute times, so the cards grow along with the houses rather than after
        // them; the fourth starts at 0.45.
        for (size_t i = 0; i < cards.size(); ++i) build.Insert(i * 0.15f, PopIn(cards[i], 0.5f));
        co_await build;
    }

    Task<> Feedback(int index) override {
        // The house is picked before the number is stored: once _results has an entry, HouseToFill
        // answers with the right house.
        const Ref<Node> card = _options->Child(index), house = HouseToFill();
        _results.push_back(_quest.cards[index]);
        _audio_source->PlayOneShot(_ae_ber);
        co_await FlyLabel(card, house, 0.5f);
        card->Get<Button>().interactable = false;
        _audio_source->PlayOneShot(_ae_kacha);
        co_await Tools::DOShakeScale(house->Child("plate"), 0.5f, 0.1f, 0, 0.5f);
        // The first card gets no verdict, even if it is no neighbour at all.
        if (_results.size() == 1) co_return co_await Wait(PlayingTogether());

        co_await Seconds(1);
        // With 5 in the middle, 6 then 4 is solved just like 4 then 6, while 4 and 7 is a miss.
        co_await (_quest.Accepts(_results[0], _results[1]) ? Solve(index) : Miss(index));
    }

    Task<> RightFeedback(int) override {
        effect->Show();
        co_await Sound(_ae_right, 1);
        effect->Hide();
    }

    Task<> WrongFeedback(int) override {
        // Both outer plates shake, since the pair is judged as a whole.
        const auto wobble = [](Ref<Node> house) { return Tools::DOShakeRotZ(house->Child("plate"), 0.5f, 10, 2); };
        co_await Sequence().Append(Sound(_ae_wrong, 1)).Join(wobble(_houses.front())).Join(wobble(_houses.back()));
    }

    Task<> ReAsk() override {
        ClearPlates();
        return Wait(true);
    }

    Question _quest{};
    std::vector<int> _prev_quests;
    std::vector<int> _results;  // the numbers placed in this try
};

COMPONENT(Menpai_Controller, QuestionMachine) {
    FIELD(_houses);
    FIELD(house_pictures);
    FIELD(_ae_kacha);
    FIELD(effect);
}

}  // namespace OTT_Menpai_1_0
