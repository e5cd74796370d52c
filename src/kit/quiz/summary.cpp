// The summary page, a developer scene: goes over a quiz record category by category, and shows what was missed.
#include <algorithm>
#include <sstream>

#include "engine/ui/scroll_view.h"
#include "kit/quiz/picture_pair.h"
#include "kit/quiz/unit_content.h"
#include "kit/templates/options.h"
#include "shell/navigator/navigator.h"

namespace kit {

using namespace engine;

class ZJYFS_Controller : public Component {
public:
    // For each category: its summary, its questions ("1,2,3") and its explanation.
    std::vector<std::string> fenlei_zongjie_list, fenlei_str_list;
    std::vector<ClipPtr> fenlei_clip_list;

    Ref<Node> zongjie_Parent;                 // the summary; its first child holds a row for each category
    Ref<Node> zhanshi_Panel, zhanshi_Parent;  // the panel of missed questions, and its rows
    Vec2 zhanshi_start_pos{0}, zhanshi_end_pos{0};
    Ref<ScrollView> scrollbar;
    Ref<AudioSource> _audio;
    ClipPtr _clip_fansi, _clip_dui, _clip_cuo;  // the opening, right, wrong

private:
    static constexpr size_t kMostScrolledRows = 3;
    static constexpr float kSlide = 0.5f;

    void OnStart() override {
        auto record = AnswerRecord::Load("shuxue_1_1");
        if (!record) record = AnswerRecord::Load(CurrentUnit().RecordKey());
        if (!record) return Navigator::Next();
        answer_Record = *record;
        // The shell opens every scene that is not one of its own with the intro dialog.
        Navigator::Set("dialog_title", std::string("想一想"));
        Navigator::Set("dialog_text", std::string("看看刚才的闯关，哪些题答对了？"));
        Navigator::Set("dialog_ok", Callback<>{this, [this] { Run(GoOver()); }});
    }

    void OnUpdate() override {
        if (false_index_list.size() > kMostScrolledRows) return;
        if (Input::KeyDown(Key::Up)) scrollbar->SetPosition(0);
        if (Input::KeyDown(Key::Down)) scrollbar->SetPosition(1);
    }

    std::vector<int> MistakesIn(size_t category) const {
        const std::vector<int> all = answer_Record.Mistakes();
        std::vector<int> mistakes;
        std::istringstream numbers(fenlei_str_list.at(category));
        for (std::string number; std::getline(numbers, number, ',');) {
            if (const int index = std::stoi(number) - 1; std::ranges::count(all, index)) mistakes.push_back(index);
        }
        return mistakes;
    }

    Task<> GoOver() {
        _audio->Play(_clip_fansi);
        co_await Seconds(2);
        for (size_t lei_index = 0; lei_index < fenlei_zongjie_list.size(); ++lei_index) {
            co_await Seconds(1);
            false_index_list = MistakesIn(lei_index);
            const bool right = false_index_list.empty();
            const Ref<Node> row = zongjie_Parent->Child(0)->Child(static_cast<int>(lei_index));
            LabelOf(row).Set(fenlei_zongjie_list[lei_index]);
            ShowMark(row, right);
            row->Show();
            co_await NextFrame();
            _audio->Play(right ? _clip_dui : _clip_cuo);
            co_await Seconds(right ? 1 : 3);
            if (!right) co_await Explain(fenlei_clip_list.at(lei_index));
        }
        co_await Seconds(false_index_list.empty() ? 5 : 7.5);
        Navigator::Next();
    }

    void ListMistakes() {
        ShowFirst(zhanshi_Parent, static_cast<int>(false_index_list.size()));
        for (int i = 0; i < std::ssize(false_index_list); ++i) {
            const QuizQuestion question = answer_Record.Question(false_index_list[i]);
            const Ref<Node> row = zhanshi_Parent->Child(i), sides = row->Child("sides");
            LabelOf(row).Set(question.text);
            ShowPictures(sides, question);
            for (const auto& side : sides->Children()) ShowMark(side, question.IsRight(side->Index()));
        }
    }

    /// Slides the missed questions in, until the child sends them away.
    Task<> Explain(ClipPtr explanation) {
        ListMistakes();
        zhanshi_Panel->Show();
        zongjie_Parent->Hide();
        co_await MoveLocalTo(zhanshi_Panel, zhanshi_end_pos, kSlide).With(Ease::InQuad);
        scrollbar->SetPosition(0);
        _audio->Play(explanation);
        co_await Until([] { return Input::KeyDown(Key::Right); });
        co_await MoveLocalTo(zhanshi_Panel, zhanshi_start_pos, kSlide);
        _audio->Stop();
        zhanshi_Panel->Hide();
        zongjie_Parent->Show();
    }

    AnswerRecord answer_Record;
    std::vector<int> false_index_list;  // the missed questions of the category on show
};

COMPONENT(ZJYFS_Controller, Component) {
    FIELD(fenlei_zongjie_list);
    FIELD(fenlei_str_list);
    FIELD(fenlei_clip_list);
    FIELD(zongjie_Parent);
    FIELD(zhanshi_Panel);
    FIELD(zhanshi_Parent);
    FIELD(zhanshi_start_pos);
    FIELD(zhanshi_end_pos);
    FIELD(scrollbar);
    FIELD(_audio);
    FIELD(_clip_fansi);
    FIELD(_clip_dui);
    FIELD(_clip_cuo);
}

}  // namespace kit
