// The child buys a vase and four flowers, one by one, and gives the bouquet to mum.
#include "games/numbers/shop/shop_game.h"
#include "kit/kit.h"
#include "question.h"

namespace OTT_SongGeiMaMaDeHua_1_0 {

using namespace kit;
using shop::ShopGame;

class GameLogic : public ShopGame {
public:
    /// The bouquets. Each has five children, the vase last, whose tags name their items.
    std::vector<Template> _prefab_models;
    /// The items, in the order of PRICES.
    std::vector<std::string> item_names;
    std::vector<PicturePtr> item_pictures;
    Ref<Node> _target, _center;  // holds the bouquet; where it is handed over
    Ref<Node> _cashes, _particle, mum;
    Ref<Node> vase_place;  // shows until the vase is bought
    Ref<Animator> florist;
    ClipPtr _audio_bonus;

private:
    void SetUp() override { UsePhone(Together::FacadeDriven); }

    bool ParentPosesQuestions() const override { return _progress == 0; }

    PhonePage Choices() override {
        std::vector<std::string> urls;
        for (size_t n = 1; n <= _prefab_models.size(); ++n) urls.push_back(fmt::format("maihua/model{}.png", n));
        return PhonePage::Pictures("b4x6", urls);
    }

    void ClearForParent() override {
        ShopGame::ClearForParent();
        EmptyShop();
        _target->DestroyChildrenNow();
        ShowStars(-1);
    }

    Task<> Ask() override {
        if (_progress == 0) StartBouquet();
        const int item = IndexOf(item_names, PartToBuy()->tag);
        std::vector<PicturePtr> others;
        for (int other : DrawOtherItems(Dice(), item)) others.push_back(item_pictures.at(other));
        return Offer(item_pictures.at(item), others, PRICES.at(item));
    }

    void StartBouquet() {
        _target->DestroyChildrenNow();
        const Template model = parent_choice ? _prefab_models.at(parent_choice->index) : Dice().Pick(_prefab_models);
        ShowFirst(model.Instantiate(_target), 0);
        vase_place->Show();
        ShowStars(0);
    }

    /// The vase comes first, but is drawn in front of the stems.
    Ref<Node> PartToBuy() const { return _target->Child(0)->Child((_progress + kFlowers) % kQuestions); }

    Task<> RightFeedback(int index) override {
        co_await Buy(index);
        florist->Trigger("true");
        vase_place->Hide();
        PartToBuy()->Show();
        co_await Tools::DOShakeScale(PartToBuy(), 0.4f, 0.1f, 0, 0.5f);
    }

    Task<> WrongFeedback(int index) override {
        florist->Trigger("false");
        co_await ShopGame::WrongFeedback(index);
        co_await Seconds(0.1);
    }

    Task<> Finish() override {
        co_await ShrinkAway(_options->Parent(), 0.3f);
        co_await ShrinkAway(_cashes, 0.3f);
        _particle->Reshow();
        mum->Show();
        co_await Sequence()
            .Join(MoveTo(_target, _center, 1).With(Ease::InOutSine))
            .Join(ScaleTo(_target, 1.4f, 1))
            .Join(Sound(_audio_bonus));
        mum->Get<Animator>().Trigger("true");
        co_await Seconds(2);
    }
};

COMPONENT(GameLogic, ShopGame) {
    FIELD(_prefab_models);
    FIELD(item_names);
    FIELD(item_pictures);
    FIELD(_target);
    FIELD(_center);
    FIELD(_cashes);
    FIELD(_particle);
    FIELD(mum);
    FIELD(vase_place);
    FIELD(florist);
    FIELD(_audio_bonus);
}

}  // namespace OTT_SongGeiMaMaDeHua_1_0
