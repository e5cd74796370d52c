// The melon that shows the sum is picked and loaded, and the truck takes it to market.
#include "kit/kit.h"

namespace OTT_Zhaixigua_1_0 {

using namespace kit;

class ZXG_Controller : public TimedQuiz {
public:
    Ref<Node> tigan_parent;  // the question's board
    Ref<Text> question, daan_Text;
    Ref<Node> xigua, xigua_start_pos, xigua_end_pos;         // the big melon: above the truck, then on its bed
    // kache_start_pos is where the truck stops to be loaded, not where it drives in from.
    Ref<Node> kache_Parent, kache_start_pos, kache_end_pos;  // the truck
    ClipPtr _clip_kache;

private:
    void InitView() override {
        // Draws the sum first, from 2 to 20 as Range leaves out its upper end, and then splits it
        // into a question, so the answer needs no working out.
        daan_index = Dice().Range(2, 21);
        question->Set(SplitWithoutCarrying(Dice(), daan_index).Text() + "=");
        daan_Text->Set("?");
        LabelOf(xigua).Set(daan_index);
        xigua->Hide();
        // DoTrue moves the picked melon away and hides it, so they all go back to their places
        // before they are labelled anew.
        for (const auto& melon : Options()) {
            melon->position = Vec2(0);
            melon->Show();
        }
        Label(Options(), OptionsWith(Dice(), daan_index, Numbers(1, 20), 4));
    }

    Task<> DelayQiPao() override {
        tigan_parent->Reshow();
        // Enters from the mirror image of its exit: if it leaves at x = 9, it comes in from -9,
        // level with its stop.
        kache_Parent->position = {-kache_end_pos->position.x, kache_start_pos->position.y};
        // Not awaited, so that the truck drives in during the half second of the sound.
        Play(MoveTo(kache_Parent, kache_start_pos, 0.5f));
        co_await PlayFor(_clip_ber, 0.5f);
    }

    Task<> DoTrue(Ref<Node> melon) override {
        Reveal(daan_Text, daan_index);
        _audio->Play(_clip_good);
        co_await MoveTo(melon, xigua_start_pos, 0.5f).With(Ease::InQuad);
        melon->Hide();
        // The big melon takes over at the very spot where the picked one vanished, so the two look
        // like one. InitView has already given it the same number.
        xigua->position = xigua_start_pos->position;
        xigua->Show();
        co_await MoveTo(xigua, xigua_end_pos, 0.5f).With(Ease::InQuad);
        _audio->Play(_clip_kache);
        co_await MoveTo(kache_Parent, kache_end_pos, 1).With(Ease::InQuad);
        co_await Praise();
    }

    Task<> DoFalse(Ref<Node> melon) override {
        co_await Seconds(0.4);
        co_await TimedQuiz::DoFalse(melon);
    }
};

COMPONENT(ZXG_Controller, TimedQuiz) {
    FIELD(tigan_parent);
    FIELD(question);
    FIELD(daan_Text);
    FIELD(xigua);
    FIELD(xigua_start_pos);
    FIELD(xigua_end_pos);
    FIELD(kache_Parent);
    FIELD(kache_start_pos);
    FIELD(kache_end_pos);
    FIELD(_clip_kache);
}

}  // namespace OTT_Zhaixigua_1_0
