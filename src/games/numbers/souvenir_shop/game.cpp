// The panda buys the souvenir that costs exactly what is in the wallet.
#include "games/numbers/shop/shop_game.h"
#include "kit/kit.h"
#include "question.h"

namespace OTT_JiNianPin_1_0 {

using namespace kit;
using shop::ShopGame;

// The wallets are drawn once at the start, and each question takes one from them. The customer's
// and the target's reactions are added around what ShopGame does.
class GameLogic : public ShopGame {
public:
    std::vector<PicturePtr> _sprite_goods;
    Ref<Image> _target;  // the souvenir that has been bought
    Ref<Node> _particle;
    Ref<Animator> customer;

private:
    void DoStart() override { _next_quest = DrawWallets(Dice(), _value_cashes); }

    Task<> Ask() override {
        // One sample supplies both sides: the last picture is the souvenir to be bought, the other
        // three stay as the wrong goods.
        std::vector<PicturePtr> goods = Dice().Sample(_sprite_goods, 4);
        _target->picture = goods.back();
        // Shrunk to nothing so that the target does not give away the answer; RightFeedback pops
        // it in.
        _target->Self()->scale = Vec2(0);
        goods.pop_back();
        return Offer(_target->picture, goods, Cycle(_next_quest));
    }

    Task<> RightFeedback(int index) override {
        // The souvenir leaves the shelf before it appears as the target, so it is not seen in two
        // places.
        co_await Buy(index);
        co_await PopIn(_target->Self(), 0.3f);
        co_await Seconds(0.5);
        _particle->Reshow();
        customer->Trigger("true");
        co_await Sound(_ae_right, 1);
        co_await Seconds(1);
    }

    Task<> WrongFeedback(int index) override {
        customer->Trigger("false");
        co_await ShopGame::WrongFeedback(index);
        co_await Seconds(0.5);
    }

    std::vector<shop::Money> _next_quest;
};

COMPONENT(GameLogic, ShopGame) {
    FIELD(_sprite_goods);
    FIELD(_target);
    FIELD(_particle);
    FIELD(customer);
}

}  // namespace OTT_JiNianPin_1_0
