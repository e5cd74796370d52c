/*
 * Keeps a quiz run in five parallel lists and stores it on the device as JSON. Mistakes are
 * derived from the list of results, and their indices lead back to the questions through Question.
 * Apart from that, the unit's best star count is merged into a record shared by all units and
 * saved in a background task.
 */
#include "kit/quiz/answer_record.h"

#include <algorithm>

#include "engine/storage/prefs.h"
#include "services/account/key_data.h"
#include "shell/navigator/navigator.h"

namespace kit {

using namespace engine;
using json::JsonMapper;

namespace {

// Reads the whole record, raises one unit's entry and writes everything back, so the other units'
// stars survive. Any exception on the way ends in the log.
Task<> RaiseStars(int unit, int star_count) try {
    using Stars = json::OrderedMap<int>;
    // A sick server must not cost the child this star: the device's own record serves then.
    std::string stored = co_await CacheHelper::LoadDataOrLocal("stars", CacheHelper::Freshness::FetchIfMissing);
    // An unreadable record is replaced. One garbled reply must not cost the account its stars that way, so ask again.
    if (!stored.empty() && !JsonMapper::TryToObject<Stars>(stored)) {
        stored = co_await CacheHelper::LoadDataOrLocal("stars", CacheHelper::Freshness::Fetch);
    }
    Stars stars = JsonMapper::TryToObject<Stars>(stored).value_or(Stars());
    int& best = stars[std::to_string(unit)];
    // A worse run does not lower the result: a stored 3 stays 3 after a run worth 2.
    best = std::max(best, star_count);
    co_await CacheHelper::SaveData("stars", JsonMapper::ToJson(stars));
} catch (const std::exception& error) {
    Log::Warning("the stars wait on this device for the server: {}", error.what());
}

}  // namespace

// Each call extends all five lists, which keeps one index valid across them.
void AnswerRecord::Add(const QuizQuestion& question, bool answered_right) {
    tigan_str_list.push_back(question.text);
    true_name_list.push_back(question.true_name);
    left_sprite_name_list.push_back(question.left_name);
    right_sprite_name_list.push_back(question.right_name);
    answer_YesOrNo_list.push_back(answered_right);
}

// An index beyond any of the lists throws std::out_of_range.
QuizQuestion AnswerRecord::Question(int index) const {
    return {tigan_str_list.at(index), true_name_list.at(index), left_sprite_name_list.at(index),
            right_sprite_name_list.at(index)};
}

int AnswerRecord::RightAnswers() const { return static_cast<int>(answer_YesOrNo_list.size() - Mistakes().size()); }

std::vector<int> AnswerRecord::Mistakes() const {
    std::vector<int> mistakes;
    for (int i = 0; i < std::ssize(answer_YesOrNo_list); ++i) {
        if (!answer_YesOrNo_list[i]) mistakes.push_back(i);
    }
    return mistakes;
}

void AnswerRecord::Save(const std::string& key) const {
    const std::string text = JsonMapper::ToJson(*this);
    Prefs::SetInt(key + "_CommonGame_Done", 1);
    Prefs::SetString(key, text);
    Prefs::SetInt(key + "_True", RightAnswers());
    Log::Debug("{}___json", text);
}

std::optional<AnswerRecord> AnswerRecord::Load(const std::string& key) {
    const std::string text = Prefs::GetString(key);
    Log::Debug("{}数据", text);
    const auto record = JsonMapper::TryToObject<AnswerRecord>(text);
    if (!record) return std::nullopt;
    const size_t answers = record->answer_YesOrNo_list.size();
    Log::Debug("{}数量", answers);
    // Indices from Mistakes are later passed to Question, so every list must reach as far as the
    // answers. Eight answers with only seven texts are rejected; longer lists do no harm.
    const bool whole =
        std::min({record->tigan_str_list.size(), record->true_name_list.size(), record->left_sprite_name_list.size(),
                  record->right_sprite_name_list.size()}) >= answers;
    return whole ? record : std::nullopt;
}

// Three right answers or fewer, even none, give 1 star; 4 to 6 give 2; 7 or more give 3.
int StarsFor(int right_answers) { return right_answers <= 3 ? 1 : right_answers <= 6 ? 2 : 3; }

// Does nothing when the navigator has no location, as its first element is the unit's number.
void SaveBestStars(int star_count) {
    // The unit is taken now: by the time the server answers, the child may be in another.
    if (!Navigator::Location().empty()) AppOwner().Run(RaiseStars(Navigator::Location()[0], star_count));
}

}  // namespace kit
