// ShopGame: goods with price tags on a shelf, three notes or coins in a wallet. Which price do they pay exactly?
// A game says what is for sale and what becomes of a purchase. shop.theme.yaml has the wallet and the goods.
#pragma once

#include "games/numbers/shop/prices.h"
#include "kit/templates/question_machine.h"

namespace shop {

class ShopGame : public kit::QuestionMachine {
public:
    std::vector<engine::PicturePtr> _sprite_cashes;
    std::vector<int> _value_cashes;  // of each of those
    /// Its children show the money.
    engine::Ref<engine::Node> _wallet;

protected:
    /// Stocks the shelf, then fills the wallet. `money` pays for `wanted`, which stands anywhere among the `others`.
    engine::Task<> Offer(engine::PicturePtr wanted, std::vector<engine::PicturePtr> others, Money money);
    /// Takes the goods at that place off the shelf.
    engine::Task<> Buy(int index);
    void EmptyShop();
};

}  // namespace shop
