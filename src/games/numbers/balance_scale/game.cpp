// Which group of fruit balances the one on the left tray?
#include <cmath>
#include <numbers>

#include "custom_layout_group.h"
#include "kit/kit.h"
#include "question.h"

namespace OTT_CeLiangZhongLiang_1_0 {

using namespace kit;

/// The scale and its questions, which both forms of the game share.
class BalanceGame : public QuestionMachine {
public:
    Template _prefab_image;
    Ref<Node> _lever;
    Ref<Animator> grocer;
    /// Left and right. Each, like each option, keeps its fruit in the child "group".
    std::vector<Ref<Node>> _tray;
    std::vector<PicturePtr> _sprite_objects;  // lightest first
    /// By kind, the size of one against a cell of its pile. A heavier kind is drawn larger, so that it looks heavier.
    std::vector<Vec2> _object_sizes;

protected:
    /// Piles up the container's children, each of `size` against a cell.
    virtual void Arrange(Ref<Node> container, Vec2 size) = 0;
    /// What follows when the beam has come to rest level.
    virtual Task<> Celebrate() = 0;

    void DoStart() override { _next_quest = DrawPool(Dice(), std::ssize(_sprite_objects)); }

    Task<> Ask() override {
        _quest = DrawWeighing(Dice(), Cycle(_next_quest));
        _right_index = IndexOf(_quest.counts, _quest.balancing_count);
        std::vector<Ref<Node>> groups;
        for (int i = 0; int count : _quest.counts) {
            groups.push_back(SetContainer(_options->Child(i++), _quest.kinds.answer, count));
        }
        EmptyRightTray();
        const Ref<Node> given = SetContainer(_tray[0], _quest.kinds.given, _quest.given_count);
        co_await Sequence().Append(PopIn(given, 0.3f)).Append(PopIn(groups, 0.3f));
    }

    Task<> Wait(bool first_wait) override {
        EmptyRightTray();
        return QuestionMachine::Wait(first_wait);
    }

    Task<> RightFeedback(int index) override {
        co_await Place(index);
        co_await ValueTween(0, 3 * std::numbers::pi_v<float>, 2.5f, [this](float u) { Tilt(5 * std::sin(u)); });
        grocer->Trigger("true");
        co_await Celebrate();
    }

    Task<> WrongFeedback(int index) override {
        CloseInput();  // the cursor goes too, so that the child watches the beam
        co_await Place(index);
        const float degrees = _quest.counts[index] < _quest.balancing_count ? 15 : -15;
        co_await ValueTween(0, degrees, 1.5f, [this](float now) { Tilt(now); }).With(Ease::OutBounce);
        grocer->Trigger("false");
        co_await Sequence().Append(Sound(_ae_wrong, 1)).Pause(0.1f);
    }

private:
    Ref<Node> SetContainer(Ref<Node> holder, int kind, int count) {
        const Ref<Node> container = holder->Child("group");
        container->DestroyChildrenNow();
        const Vec2 size = _object_sizes.at(kind);
        while (count-- > 0) {
            const Ref<Node> image = _prefab_image.Instantiate(container);
            image->Get<Image>().picture = _sprite_objects.at(kind);
            image->size *= size;
        }
        Arrange(container, size);
        return container;
    }

    Tween Place(int index) {
        _audio_source->PlayOneShot(_ae_ber);
        return PopIn(SetContainer(_tray[1], _quest.kinds.answer, _quest.counts[index]), 0.3f);
    }

    void Tilt(float degrees) {
        _lever->rotation = degrees;
        for (const auto& tray : _tray) tray->rotation = -degrees;
    }

    void EmptyRightTray() {
        Tilt(0);
        _tray[1]->Child("group")->scale = Vec2(0);
    }

    std::vector<KindPair> _next_quest;
    Weighing _quest;
};

COMPONENT(BalanceGame, QuestionMachine) {
    FIELD(_prefab_image);
    FIELD(_lever);
    FIELD(grocer);
    FIELD(_tray);
    FIELD(_sprite_objects);
    FIELD(_object_sizes);
}

class GameLogic : public BalanceGame {
public:
    Ref<Node> _particle;

private:
    void Arrange(Ref<Node> container, Vec2 size) override {
        auto& pile = container->Get<CustomLayoutGroup>();
        pile.item_scale = size;
        pile.Arrange();
    }

    Task<> Celebrate() override {
        _audio_source->PlayOneShot(_ae_right);
        _particle->Reshow();
        co_await Seconds(3);
    }
};

COMPONENT(GameLogic, BalanceGame) { FIELD(_particle); }

/// The older form, for a developer scene: grids, its own star bar, a spoken hint for the help, and no ending.
class GameLogic_bak : public BalanceGame {
public:
    ClipPtr _audio_wrong, _audio_finish;

private:
    void JoinShell(Callback<> start) override { MiniGame::JoinShell(start); }

    void Arrange(Ref<Node> container, Vec2) override {
        const int count = container->ChildCount();
        container->Get<Layout>().columns = count == 4 ? 2 : std::min(count, 3);
    }

    Task<> Celebrate() override { co_await Sequence().Append(Sound(_ae_right, 1)).Pause(0.1f); }

    int TriesBeforeHelp() const override { return 3; }
    Task<> Help() override { return Speak(_audio_wrong); }
    Task<> Finish() override { return Speak(_audio_finish); }
    void Leave() override {}
};

COMPONENT(GameLogic_bak, BalanceGame) {
    FIELD(_audio_wrong);
    FIELD(_audio_finish);
}

}  // namespace OTT_CeLiangZhongLiang_1_0
