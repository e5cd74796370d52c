/*
 * Turns the numbered unit files of the course into outputs and two tables. AddCourse counts the
 * files and has the workers build a Unit from each, which adds its voices, pictures and video and
 * then gives its rows for the tables. The rows are stored by index, and the tables are added once
 * the workers have finished. Mistakes are caught for a unit, a part, a game or a question on its
 * own, so that one run reports as many as it can.
 */
#include "pack/course/course.h"

#include <filesystem>

#include "kit/quiz/unit_files.h"
#include "pack/course/quiz.h"
#include "pack/project.h"
#include "pack/video/lesson.h"
#include "shell/navigator/lesson_table.h"

namespace pack {
namespace {

constexpr char kLessonTableFile[] = "Json/lessioninfo.json";

/// The boxes that the scenes keep for a unit's pictures.
constexpr char kCardBox[] = "[480, 360]", kAnswerBox[] = "[1260, 510]", kSummaryBox[] = "[440, 440]",
               kExtensionBox[] = "[960, 480]", kPreviewBox[] = "[1100, 540]";

// Returns the items only if their number is within the limits. With limits 1 and 4, five items
// give "expected 1 to 4 items, found 5"; equal limits print one number.
std::vector<Source> Counted(const Source& list, size_t least, size_t most) {
    const size_t count = list.Items().size();
    if (count < least || count > most) {
        list.Fail("expected {} items, found {}",
                  least == most ? std::to_string(most) : fmt::format("{} to {}", least, most), count);
    }
    return list.Items();
}

// One unit file and what is made from it. If the constructor throws, the unit adds no outputs and
// the worker notes why.
class Unit {
public:
    Unit(Project& project, int number)
        : project_(project), files_{number}, source_(Source::Load(UnitFile(project.options.root, number))) {
        source_.Allow({"card", "games", "video", "quiz", "summary", "extension", "preview"});
        source_.Required("card").Allow({"title", "intro", "label", "say", "art"});
    }

    // A missing text or game throws before anything is returned, so the unit's row in the table
    // stays blank.
    RootScene::UnitInfo Info() const {
        const Source card = source_["card"];
        const auto text = [&](const Source& holder, const char* key) {
            return project_.media.Writable(holder.Required(key));
        };
        const std::string prefix = files_.Prefix();
        // The menu shows the introduction from its second character on.
        RootScene::UnitInfo info{
            prefix, text(card, "title"), " " + text(card, "intro"), prefix, text(card, "label"), prefix, {}};
        for (const auto& [id, lesson] : Games()) {
            const std::string dialog = WordsOf(lesson.Required("dialog")), title = WordsOf(lesson.Required("title"));
            info.playingGames.push_back({files_.number, 2, id, dialog, title, id, id, id, id, id});
        }
        return info;
    }

    kit::QuizTexts Texts() const {
        kit::QuizTexts texts;
        for (const Source& question : source_["quiz"].Items()) {
            texts.list.push_back(project_.media.Writable(ReadQuestion(question, project_.media.pictures).text));
        }
        return texts;
    }

    /// Each part on its own, so that one mistake does not hide the next.
    void AddOutputs() const {
        // Takes a pointer to a member function, hence the this->* call, and lets Try turn its
        // exception into a problem.
        const auto attempt = [&](auto step) { project_.problems.Try([&] { (this->*step)(); }); };
        if (project_.Wants(kCommonBundle)) attempt(&Unit::AddCard);
        if (source_["video"] && project_.Wants(VideoPath())) attempt(&Unit::AddVideo);
        // The card goes into the common bundle and the video is a file of its own. What follows
        // belongs to the unit's bundle, and is skipped when that is not wanted.
        if (!project_.Wants(BundleOf(files_.Prefix() + "/"))) return;
        for (const auto step :
             {&Unit::AddGames, &Unit::AddQuiz, &Unit::AddSummary, &Unit::AddExtension, &Unit::AddPreview}) {
            attempt(step);
        }
    }

private:
    /// The `lesson` of each listed game, by its scene id.
    std::vector<Source::Entry> Games() const {
        // The result keeps the order of the unit's list, not that of the project's lessons.
        std::vector<Source::Entry> games;
        for (const Source& id : source_["games"].Items()) {
            const auto found = project_.Lessons().find(id.Text());
            if (found == project_.Lessons().end()) id.Fail("there is no game {}", id.Text());
            if (!found->second) id.Fail("the scene of {} needs a `lesson`", id.Text());
            games.emplace_back(*found);
        }
        return games;
    }

    std::string VideoPath() const { return fmt::format("OTTVideo/M{}.mp4", files_.number); }

    void AddVoice(const std::string& path, const Source& line) const {
        // Mp3 is given a map, so the bare line is wrapped under the key `say`.
        project_.AddResource(path, project_.media.Mp3(line.MakeMap({{"say", line}})));
    }

    void AddPicture(const std::string& path, const Source& picture, const char* box) const {
        // `box` is text such as "[480, 360]", which is parsed to serve as the size.
        project_.AddResource(path,
                             project_.media.Png(picture.MakeMap({{"art", picture}, {"size", Source::Parse(box)}})));
    }

    void AddNarrated(const Source& narrated, const std::string& voice, const std::string& picture,
                     const char* box) const {
        narrated.Allow({"say", "art"});
        AddVoice(voice, narrated.Required("say"));
        AddPicture(picture, narrated.Required("art"), box);
    }

    void AddCard() const {
        const Source card = source_["card"];
        AddPicture(fmt::format("common/unitPic/{}.png", files_.Prefix()), card.Required("art"), kCardBox);
        // Without a `say` of its own, the card speaks its title.
        AddVoice(fmt::format("common/unitAudio/{}.mp3", files_.Prefix()),
                 card["say"] ? card["say"] : card.Required("title"));
    }

    void AddVideo() const {
        const Lesson lesson(source_["video"], project_.media.pictures, project_.media.voice);
        // The recipe holds the versions of four code folders and the lesson's fingerprint, so a
        // change in any of them gives a new key and a new video.
        const std::string recipe = fmt::format("video {} {} {} {} {}", CodeVersion("video"), CodeVersion("picture"),
                                               CodeVersion("sound"), CodeVersion("voice"), lesson.Fingerprint());
        // The lesson is captured by value, because the encoding runs after this method has
        // returned, and only if the cache lacks the video.
        project_.outputs.AddFile(VideoPath(), Asset(recipe, [lesson] { return lesson.EncodeMp4(); }));
    }

    void AddGames() const {
        // Games() goes through the whole list first, so an unknown id stops this part before a
        // game is added. After that each game fails alone.
        for (const auto& [id, lesson] : Games()) project_.problems.Try([&] { AddGame(id, lesson); });
    }

    void AddGame(const std::string& id, const Source& lesson) const {
        const auto voice = [&](const char* folder) {
            return fmt::format("{}/Audios/{}/{}.mp3", files_.Prefix(), folder, id);
        };
        lesson.Allow({"title", "dialog", "help", "answer"});
        AddVoice(voice("titleAudio"), lesson.Required("title"));
        AddVoice(voice("dialogAudio"), lesson.Required("dialog"));
        // A practice page has neither of these.
        if (lesson["help"]) AddVoice(voice("errorAudio"), lesson["help"]);
        if (!lesson["answer"]) return;
        const std::string picture = fmt::format("{}/Textures/answerPic/{}.png", files_.Prefix(), id);
        AddNarrated(lesson["answer"], voice("answerAudio"), picture, kAnswerBox);
    }

    void AddQuiz() const {
        int i = 0;
        for (const Source& written : Counted(source_.Required("quiz"), kit::kQuizQuestions, kit::kQuizQuestions)) {
            project_.problems.Try([&] { AddQuestion(i++, ReadQuestion(written, project_.media.pictures)); });
        }
    }

    void AddQuestion(int i, const Question& question) const {
        AddVoice(files_.QuizVoice(i), question.say);
        // Both pictures carry the question's number; the name from QuizPictureName also depends on
        // which of the two it is.
        for (const bool right : {true, false}) {
            const Drawing& drawing = right ? question.right : question.wrong;
            project_.AddResource(files_.QuizPicture(files_.QuizPictureName(i, right)), project_.media.Png(drawing));
        }
    }

    void AddSummary() const {
        int i = 0;
        for (const Source& picture :
             Counted(source_.Required("summary"), kit::kSummaryPictures, kit::kSummaryPictures)) {
            AddPicture(files_.SummaryPicture(i++), picture, kSummaryBox);
        }
    }

    void AddExtension() const {
        int i = 0;
        for (const Source& narrated : Counted(source_.Required("extension"), 1, kit::kMostExtensionPictures)) {
            AddNarrated(narrated, files_.ExtensionVoice(i), files_.ExtensionPicture(i), kExtensionBox);
            // Raised only after both uses, so that the voice and the picture of an item share a
            // number.
            ++i;
        }
    }

    void AddPreview() const {
        AddNarrated(source_.Required("preview"), files_.PreviewVoice(), files_.PreviewPicture(), kPreviewBox);
    }

    Project& project_;
    const kit::UnitFiles files_;
    const Source source_;
};

}  // namespace

std::string UnitFile(const std::string& root, int number) {
    // Unit 7 under the root "." gives content/course/07.yaml, since normalising drops the leading
    // dot.
    return (std::filesystem::path(root) / fmt::format("content/course/{:02}.yaml", number)).lexically_normal();
}

void AddCourse(Project& project) {
    // Units are counted up to the first gap: with 01, 02 and 04 the count is 2, and 04 is not
    // read.
    size_t count = 0;
    while (std::filesystem::exists(UnitFile(project.options.root, count + 1))) ++count;
    const bool wants_tables = count > 0 && project.Wants(kResources);

    // A unit with a mistake keeps its place, so that the others keep their numbers.
    std::vector<RootScene::UnitInfo> table(count);
    std::vector<kit::QuizTexts> texts(count);
    // Each call writes only its own slot and the vectors do not grow, so the rows need no lock.
    // Index 0 is unit 1.
    project.workers.Run("Reading units", count, [&](size_t i) {
        const Unit unit(project, i + 1);
        unit.AddOutputs();
        if (!wants_tables) return;
        table[i] = unit.Info();
        texts[i] = unit.Texts();
    });
    if (!wants_tables) return;
    // Run has waited for the units, so the rows are final here.
    json::JsonMapper mapper;
    project.AddResource(kLessonTableFile, Asset::Bytes(mapper.Write(table)));
    project.AddResource(kit::kQuizTextsFile, Asset::Bytes(mapper.Write(texts)));
}

}  // namespace pack
