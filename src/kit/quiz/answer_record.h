// What a quiz leaves behind: its answers, kept on the device for the review, and the unit's best stars, which follow
// the account.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "json/json_mapper.h"

namespace kit {

/// A question as the quiz showed it. Pictures go by their names, such as "SX050301T".
struct QuizQuestion {
    std::string text;
    std::string true_name, left_name, right_name;

    /// Side 0 is the left.
    const std::string& NameOn(int side) const { return side == 0 ? left_name : right_name; }
    bool IsRight(int side) const { return NameOn(side) == true_name; }
};

/// One run of a quiz: five parallel lists, in the order asked.
struct AnswerRecord {
    std::vector<std::string> tigan_str_list, true_name_list, left_sprite_name_list, right_sprite_name_list;
    std::vector<bool> answer_YesOrNo_list;
    JSON_MEMBERS(tigan_str_list, true_name_list, left_sprite_name_list, right_sprite_name_list, answer_YesOrNo_list)

    void Add(const QuizQuestion& question, bool answered_right);
    QuizQuestion Question(int index) const;
    int RightAnswers() const;
    /// The indices of the questions that were answered wrongly or not in time.
    std::vector<int> Mistakes() const;

    /// Stores it under `key`, with the count of right answers and the mark that the quiz is done.
    void Save(const std::string& key) const;
    /// Nothing when there is none, or it is damaged.
    static std::optional<AnswerRecord> Load(const std::string& key);
};

/// From one to three.
int StarsFor(int right_answers);

/// Raises the current unit's stars to `star_count`, in the background. A failure is logged and changes nothing.
void SaveBestStars(int star_count);

}  // namespace kit
