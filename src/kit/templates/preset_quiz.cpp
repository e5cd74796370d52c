/*
 * Draws a shuffled order of the scene's stems, shows the one at `ti_index` and reveals its answer
 * once it is picked. `daan_index` holds the answer's number itself, not the place of an option.
 */
#include "kit/templates/preset_quiz.h"

#include <sstream>

#include "kit/templates/options.h"
#include "kit/templates/questions.h"

namespace kit {

using namespace engine;

COMPONENT(PresetQuiz, TimedQuiz) {
    FIELD(tigan_str_list);
    FIELD(daan_index_list);
    FIELD(tigan_parts);
    FIELD(daan_Text);
}

void PresetQuiz::InitData() { random_index_list_Now = Dice().Shuffled(Numbers(0, kQuestions - 1)); }

void PresetQuiz::InitView() {
    const int stem = random_index_list_Now.at(ti_index);
    std::istringstream parts(tigan_str_list.at(stem));
    // Give every stem a part for each text: once the stream has run out, getline leaves its string
    // as it was, so the previous question's part would stay.
    for (const auto& part : tigan_parts) std::getline(parts, part->text, ',');
    daan_index = daan_index_list.at(stem);
    daan_Text->Self()->Hide();
    // Label reads one value per option with at(), which throws if the scene has more options than
    // values.
    Label(Options(), OptionsWith(Dice(), daan_index, Numbers(0, 20), 3));
    LightOnly(Options(), nullptr);
    for (const auto& option : Options()) option->Reshow();
}

Task<> PresetQuiz::DelayQiPao() {
    Reveal(daan_Text, "?");
    co_await PlayFor(_clip_ber, 0.5f);
}

Task<> PresetQuiz::DoTrue(Ref<Node> option) {
    option->Get<Animator>().Trigger("right");
    co_await PlayFor(_clip_good, 1);
    Reveal(daan_Text, daan_index);
    co_await PlayFor(_clip_ber, 1);
    LightOnly(Options(), option);
    co_await Seconds(1);
}

}  // namespace kit
