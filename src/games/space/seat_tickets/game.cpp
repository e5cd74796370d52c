// The rabbit has come to the cinema: which seat do the row and the number on its ticket name?
#include "kit/kit.h"
#include "question.h"
#include "shell/navigator/navigator.h"

namespace OTT_ZhaoZuoWei_1_0 {

using namespace kit;

class GameLogic : public QuestionMachine {
public:
    Ref<Node> _actor1, _actor2;  // the rabbit standing, and seated
    Ref<Node> _ticket;
    std::vector<PicturePtr> _sprite_tables;  // a free seat, and the one taken

protected:
    /// Where a seat comes when they are counted row by row.
    virtual int Ordinal(int seat) const { return seat; }

    void SitDown(Ref<Node> seat) {
        _audio_source->PlayOneShot(_ae_right);
        _actor1->Hide();
        _actor2->SetParent(seat->Child("place"));
        _actor2->Show();
        _actor2->Get<Animator>().Trigger("sit");
    }

private:
    Task<> Ask() override {
        _right_index = DrawSeat(Dice(), _prev_quests);
        const int ordinal = Ordinal(_right_index);
        LabelOf(_ticket).Set(fmt::format("{} 排 {} 座", ordinal / kSeatsInARow + 1, ordinal % kSeatsInARow + 1));
        for (const auto& seat : _options->Children()) PictureOf(seat).picture = _sprite_tables.at(0);
        _actor2->Hide();
        _actor1->Show();
        _ticket->Show();
        co_await Sequence().Pause(0.5f).Append(PopIn(_actor1, 0.5f)).Append(PopIn(_ticket, 0.5f));
    }

    Task<> RightFeedback(int index) override {
        const Ref<Node> seat = _options->Child(index);
        SitDown(seat);
        _ticket->Hide();
        PictureOf(seat).picture = _sprite_tables.at(1);
        co_await Seconds(4);
    }

    std::vector<int> _prev_quests;
};

COMPONENT(GameLogic, QuestionMachine) {
    FIELD(_actor1);
    FIELD(_actor2);
    FIELD(_ticket);
    FIELD(_sprite_tables);
}

/// The game outside any lesson: it starts at once, has its own star bar and speaker, and leads nowhere.
/// Its seats are listed from the last to the first.
class GameLogic1 : public GameLogic {
public:
    ClipPtr _audio_wrong, _audio_finish;

private:
    void JoinShell(Callback<>) override { Navigator::Do("AttachCursorNavi", rowMajorNavi, nullptr); }
    void Prepare() override { StartOver(); }

    int Ordinal(int seat) const override { return kSeats - 1 - seat; }

    std::vector<Ref<Node>> Targets() override {
        const std::vector<Ref<Node>> seats = _options->Children();
        return {seats.rbegin(), seats.rend()};
    }

    Task<> RightFeedback(int index) override {
        const Ref<Node> seat = _options->Child(index);
        SitDown(seat);
        seat->Child("cushion")->Hide();
        co_await Seconds(0.3f);
        seat->Child("cushion")->Show();
        _ticket->Hide();
        co_await Seconds(3.7f);
    }

    int TriesBeforeHelp() const override { return 3; }
    Task<> Help() override { return Speak(_audio_wrong); }
    Task<> Finish() override { return Speak(_audio_finish); }
    void Leave() override {}
};

COMPONENT(GameLogic1, GameLogic) {
    FIELD(_audio_wrong);
    FIELD(_audio_finish);
}

}  // namespace OTT_ZhaoZuoWei_1_0
