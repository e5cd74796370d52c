/*
 * Fills the shelf and the wallet for a question, and clears them again. Offer settles which place
 * is right, then shows the goods one after another and the money last.
 */
#include "games/numbers/shop/shop_game.h"

#include "kit/kit.h"

namespace shop {

using namespace kit;

COMPONENT(ShopGame, QuestionMachine) {
    FIELD(_sprite_cashes);
    FIELD(_value_cashes);
    FIELD(_wallet);
}

Task<> ShopGame::Offer(PicturePtr wanted, std::vector<PicturePtr> others, Money money) {
    const std::vector<int> prices = DrawPrices(Dice(), money, others.size() + 1);
    _right_index = IndexOf(prices, Total(money));
    std::vector<PicturePtr> goods = Dice().Shuffled(std::move(others));
    // The wanted goods go in at the place of the matching price. If the money is 30 and the prices
    // are 12, 30, 7 and 45, they become goods[1].
    goods.insert(goods.begin() + _right_index, wanted);

    Sequence stock;
    for (const auto& option : MakeOptions(goods.size())) {
        PictureOf(option).picture = goods[option->Index()];
        LabelOf(option).Set(fmt::format("{}元", prices[option->Index()]));
        stock.Append(PopIn(option, 0.3f)).Join(Sound(_ae_ber));
    }
    for (const auto& cash : _wallet->Children()) {
        // The two cash lists run in parallel: the place of a value is the place of its picture.
        cash->Get<Image>().picture = _sprite_cashes.at(IndexOf(_value_cashes, money.at(cash->Index())));
    }
    co_await stock.Append(PopIn(_wallet->Children(), 0.3f)).Join(Sound(_ae_ber));
}

Task<> ShopGame::Buy(int index) {
    _audio_source->PlayOneShot(_ae_ber);
    co_await ShrinkAway(_options->Child(index), 0.3f);
}

void ShopGame::EmptyShop() {
    _options->DestroyChildrenNow();
    // The goods are destroyed, but the wallet's children are kept for Offer to repaint, so they
    // are only shrunk out of sight.
    for (const auto& cash : _wallet->Children()) cash->scale = Vec2(0);
}

}  // namespace shop
