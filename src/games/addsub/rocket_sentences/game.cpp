// Five true number sentences launch the rocket.
#include "sentences.h"

namespace OTT_FaSheHuoJian_1_0 {

class GameLogic : public Sentences {
public:
    GameLogic() : Sentences(4) {}

    Ref<Node> _helicopter;  // the rocket
    /// Carries the sentence, and rises with the rocket.
    Ref<Node> _platform;
    // Lit just before lift-off and put out after the climb, both in Finish.
    std::vector<Ref<Node>> flames;
    Ref<Node> celebration;
    ClipPtr _ae_kacha, _ae_fly;  // a number lands; lift-off

private:
    void SetUp() override { UsePhone(Together::FacadeDriven); }

    Task<> Fly(Ref<Node> card, Ref<Node> blank) override {
        _audio_source->PlayOneShot(_ae_ber);
        // Not awaited: the mark shrinks while the card is on its way.
        Play(ShrinkAway(blank->Child("mark"), 0.2f));
        co_await Sentences::Fly(card, blank);
        // The sparkles and the click wait for the base flight to end, so they mark the landing.
        blank->Child("sparkles")->Reshow();
        _audio_source->PlayOneShot(_ae_kacha);
    }

    Task<> RightFeedback(int) override {
        celebration->Reshow();
        co_await Sound(_ae_right, 1);
    }

    Task<> WrongFeedback(int) override {
        Sequence wobble;
        // Joined, so all the blanks shake at once and together with the sound.
        for (const auto& blank : _blanks) wobble.Join(Tools::DOShakeRotZ(blank, 0.5f, 5, 2));
        co_await wobble.Join(Sound(_ae_wrong, 1));
    }

    Task<> Finish() override {
        // The cards are cleared away before the flames light.
        co_await Sequence().Append(ShrinkAway(_options->Children(), 0.3f)).Pause(0.5f);
        for (const auto& flame : flames) flame->Show();
        _audio_source->PlayOneShot(_ae_fly);
        co_await Seconds(1);
        const auto rise = [](Ref<Node> node) {
            // Relative to where each node stands. Rocket and platform share distance, time and
            // easing, so the sentence keeps its place beside the rocket all the way up.
            return MoveYTo(node, node->WorldPosition().y + 10, 2).With(Ease::InSine);
        };
        co_await Sequence().Append(rise(_helicopter)).Join(rise(_platform)).Pause(1);
        for (const auto& flame : flames) flame->Hide();
    }
};

COMPONENT(GameLogic, Sentences) {
    FIELD(_helicopter);
    FIELD(_platform);
    FIELD(flames);
    FIELD(celebration);
    FIELD(_ae_kacha);
    FIELD(_ae_fly);
}

}  // namespace OTT_FaSheHuoJian_1_0
