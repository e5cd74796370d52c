// Build what the bear has in mind: two blocks are missing. Playing together, the parent fills the first gap.
#include "input/navigation/frame_focus.h"
#include "kit/kit.h"
#include "question.h"

namespace OTT_YiQiPinDa_1_0 {

using namespace kit;

// Ask() draws the question and builds the picture, and Feedback() then sorts each choice into
// used, wrong, first gap or last gap. The size of _answers is the progress: it decides which gap
// Gap() returns and whether the parent or the child is to answer.
class GameLogic : public QuestionMachine {
public:
    /// The pictures; the children of each are blocks of `_sprite_blocks`.
    std::vector<Template> _template_quests;
    // The index in this list is the kind of a block, as used in question_.cands and returned by
    // KindOf(). _path_blocks has to keep the same order.
    std::vector<PicturePtr> _sprite_blocks;
    std::vector<std::string> _path_blocks;  // the same blocks on the phone
    /// Where the picture is built with its gaps, and where it stands whole in `_ask_bubble`.
    Ref<Node> _blanks, model;
    Ref<Node> _ask_bubble;
    Ref<input::FrameFocus> _focus_frame;
    Ref<Node> _tips;  // asks the parent to answer, without hiding the picture
    Ref<Node> _particles;
    Ref<Animator> builder;
    ClipPtr _ae_win;

private:
    void SetUp() override { UsePhone(Together::FacadeDriven); }
    bool ParentPosesQuestions() const override { return false; }

    PhonePage Choices() override {
        std::vector<std::string> urls;
        // Same order as the options on screen, because Wait() hands the index chosen on the phone
        // to Feedback() as an option index.
        for (int kind : question_.cands) urls.push_back("jimu/" + _path_blocks.at(kind));
        return PhonePage::Pictures("", urls);
    }

    void DoStart() override { _next_quest = Dice().Shuffled(_template_quests); }

    Task<> Ask() override {
        const Template quest = Cycle(_next_quest);
        for (const auto& place : {_blanks, model}) {
            // The old picture has to be gone at once, since Child(0) is taken to be the new one
            // just below.
            place->DestroyChildrenNow();
            quest.Instantiate(place);
        }
        std::vector<int> pieces;
        // Collected in child order, so a number in question_.gaps is both an index into pieces and
        // the index of the child to hide.
        for (const auto& block : _blanks->Child(0)->Children()) pieces.push_back(KindOf(block));
        question_ = DrawQuestion(Dice(), pieces, std::ssize(_sprite_blocks));
        // With two answers left from the last question, Gap() would ask for gaps.at(2) and throw.
        _answers.clear();
        PushButtons();
        // Hidden rather than destroyed, so the other blocks keep their child indices and Fill()
        // can show these again.
        for (int gap : question_.gaps) _blanks->Child(0)->Child(gap)->Hide();

        Sequence build;
        build.Append(PopIn(_blanks, 0.4f)).Append(PopIn(_ask_bubble, 0.4f));
        for (const auto& option : MakeOptions(question_.cands.size())) {
            const PicturePtr block = _sprite_blocks.at(question_.cands[option->Index()]);
            // Both parts show the same block: Fill() moves "piece" into the gap and hides it,
            // while "picture" is left on the option.
            for (const char* part : {"picture", "piece"}) option->Child(part)->Get<Image>().ShowAtNativeSize(block);
            build.Append(PopIn(option, 0.2f));
        }
        co_await build;
    }

    Task<> Wait(bool move_cursor) override {
        // Once the first gap is filled, or when nobody plays along, the usual wait applies.
        if (!ShouldUsePhone()) co_return co_await QuestionMachine::Wait(move_cursor);
        Enter(State::Wait);
        const PhoneChoice choice = co_await AskParent(Hint::None);
        Begin(Feedback(choice.index));
    }

    void SyncViews() override {
        const bool waiting = _state == State::Wait;
        _tips->SetActive(waiting && ShouldUsePhone());
        _focus_frame->Show(waiting);
        if (!waiting) return;
        _focus_frame->Self()->SetWorldPosition(Gap()->WorldPosition());
        _focus_frame->Self()->size = Gap()->size;
    }

    Task<> Feedback(int index) override {
        if (IndexOf(_answers, index) >= 0) return Wait(false);  // that block has been used
        // The hidden block still carries its picture, so its kind can be compared. Kinds are
        // compared, not positions.
        if (question_.cands.at(index) != KindOf(Gap())) return Miss(index);
        return _answers.empty() ? FillFirstGap(index) : Solve(index);
    }

    Task<> FillFirstGap(int index) {
        Enter(State::Feedback);
        co_await Fill(index);
        // Playing together, the turn now passes from parent to child, so the cursor is moved to
        // the options. A child playing alone keeps it where it was.
        co_await Wait(PlayingTogether());
    }

    Task<> RightFeedback(int index) override {
        co_await Fill(index);
        _audio_source->PlayOneShot(_ae_win);
        _particles->Reshow();
        builder->Trigger("true");
        co_await Seconds(2);
    }

    Task<> Fill(int index) {
        const Ref<Node> piece = _options->Child(index)->Child("piece");
        _audio_source->PlayOneShot(_ae_right);
        co_await MoveTo(piece, Gap(), 0.5f);
        piece->Hide();
        Gap()->Show();
        co_await Tools::DOShakeScale(Gap(), 0.4f, 0.1f, 0, 0.5f);
        co_await Seconds(1);
        // Must come last: Gap() depends on the size of _answers, so an earlier push would move,
        // show and shake the wrong block, and on the second fill it would throw.
        _answers.push_back(index);
    }

    bool ShouldUsePhone() const { return PlayingTogether() && _answers.empty(); }
    // With gaps {3, 5} this is child 3 while _answers is empty and child 5 after one answer. It
    // must not be called after the second.
    Ref<Node> Gap() const { return _blanks->Child(0)->Child(question_.gaps.at(_answers.size())); }
    int KindOf(Ref<Node> block) const { return IndexOf(_sprite_blocks, block->Get<Image>().picture); }

    std::vector<Template> _next_quest;
    Question question_;
    std::vector<int> _answers;  // the options that have filled a gap
};

COMPONENT(GameLogic, QuestionMachine) {
    FIELD(_template_quests);
    FIELD(_sprite_blocks);
    FIELD(_path_blocks);
    FIELD(_blanks);
    FIELD(model);
    FIELD(_ask_bubble);
    FIELD(_focus_frame);
    FIELD(_tips);
    FIELD(_particles);
    FIELD(builder);
    FIELD(_ae_win);
}

}  // namespace OTT_YiQiPinDa_1_0
