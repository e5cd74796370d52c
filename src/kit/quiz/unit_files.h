// Where the closing sections of a unit find their pictures and voices. The pack tool puts them there by the same calls.
#pragma once

#include <fmt/core.h>

#include <string>
#include <vector>

#include "json/json_mapper.h"

namespace kit {

inline constexpr int kQuizQuestions = 8, kSummaryPictures = 3, kMostExtensionPictures = 5;

/// The built-in file of the questions' texts: a list of these, one for each unit.
inline constexpr char kQuizTextsFile[] = "Json/chuangguan.json";
struct QuizTexts {
    std::vector<std::string> list;
    JSON_MEMBERS(list)
};

/// Resource paths. `i` counts from 0.
struct UnitFiles {
    int number = 1;

    std::string Prefix() const { return fmt::format("SX{:02}", number); }

    /// Where the quiz keeps its answer record: "M5".
    std::string RecordKey() const { return fmt::format("M{}", number); }

    std::string QuizVoice(int i) const { return Path("chuangguan/chuangguanAudio/sx{0:02}030{1}.mp3", i); }
    /// The name by which an answer record knows a question's right or wrong picture: "SX050301T".
    std::string QuizPictureName(int i, bool right) const {
        return fmt::format("{}030{}{}", Prefix(), i + 1, right ? 'T' : 'F');
    }
    /// A picture's name begins with its unit's prefix.
    static std::string QuizPicture(const std::string& name) {
        return fmt::format("{:.4}/chuangguan/chuangguanPic/{}.png", name, name);
    }
    std::string SummaryPicture(int i) const { return Path("zongjiefansiPic/SX{0:02}040{1}.png", i); }
    std::string ExtensionPicture(int i) const { return Path("tuozhan/tuozhanPic/{0:02}/SX{0:02}050{1}.png", i); }
    std::string ExtensionVoice(int i) const { return Path("tuozhan/tuozhanAudio/{0:02}/SX{0:02}050{1}.mp3", i); }
    std::string PreviewPicture() const { return Path("yugao/yugaoPic/SX{0:02}060{1}.png", 0); }
    std::string PreviewVoice() const { return Path("yugao/yugaoAudio/SX{0:02}060{1}.mp3", 0); }

private:
    std::string Path(fmt::format_string<const int&, int> pattern, int i) const {
        return Prefix() + "/" + fmt::format(pattern, number, i + 1);
    }
};

}  // namespace kit
