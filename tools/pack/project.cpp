/*
 * Packs a project's sources into the app's output files. Pack adds the themes first, then runs
 * games, scenes and assets through the workers, and after them the course and the plain copies,
 * all collected in outputs and written in one go at the end. Wants decides whether an output was
 * asked for with --only and remembers which names matched, so Pack can report those that never
 * did. Mistakes are gathered in problems, so that one bad source does not hide the others. State
 * that the workers change here, matched_ and lessons_, is guarded by mutex_.
 */
#include "pack/project.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>

#include "engine/assets/downloads.h"
#include "engine/base/error.h"
#include "pack/course/course.h"
#include "pack/picture/typeface.h"
#include "pack/scene/scene.h"
#include "pack/scene/variables.h"

namespace pack {
namespace {

namespace fs = std::filesystem;

constexpr char kWww[] = "streaming/www/";
constexpr char kGames[] = "ott/v1.1.2";

/// "file:line".
std::string Where(const Source& source) { return fmt::format("{}:{}", source.File(), source.Line()); }

/// Blames a failure of `step` on a place in the sources.
template <class F>
void Blame(const Source& where, F&& step) {
    // Only engine::Error is caught; any other exception passes through without a place.
    try {
        step();
    } catch (const engine::Error& error) {
        where.Fail("{}", error.what());
    }
}

}  // namespace

std::string BundleOf(std::string_view resource) {
    if (resource.starts_with("common/")) return kCommonBundle;
    // The slash must come right after two characters: "SX05/a.png" goes to ott/v2/sx05.ab, while
    // "SX5/a.png" falls through to the general resources.
    if (resource.starts_with("SX") && resource.find('/') == 4)
        return fmt::format("ott/v2/sx{}.ab", resource.substr(2, 2));
    return kResources;
}

Project::Project(PackOptions options) : options(std::move(options)) {}

Outputs::Tally Project::Pack() {
    const auto for_each = [&](std::string_view label, const std::vector<std::string>& files, auto add) {
        workers.Run(label, files.size(), [&](size_t i) { (this->*add)(files[i]); });
    };
    // Themes are added one at a time and before any scene, because AddScene reads theme_ without a
    // lock.
    for (const std::string& file : FindSources(".theme.yaml")) problems.Try([&] { AddTheme(file); });
    for_each("Reading games", FindGames(), &Project::AddScene);
    for_each("Reading scenes", FindSources(".scene.yaml"), &Project::AddScene);
    for_each("Reading assets", FindSources(".assets.yaml"), &Project::AddAssets);
    AddCourse(*this);
    problems.Try([&] { AddCopies(); });
    // The server offers the downloads alone, whatever else shares the content folder.
    for (const std::string& path : outputs.Paths()) {
        if (path.starts_with("builtin/") || path.starts_with("streaming/") || engine::Downloads::IsDownload(path))
            continue;
        problems.Add(
            fmt::format("{}: the app would neither find it nor download it, and the server would not offer it; "
                        "give it a place in builtin/ or streaming/, or of a kind in engine/assets/downloads.h",
                        path));
    }

    // Has to wait until every source has been through Wants, which fills matched_.
    for (const std::string& name : options.only) {
        if (!matched_.contains(name)) problems.Add(fmt::format("--only {}: no scene or output has that name", name));
    }
    // A source with a mistake has not said what its outputs are.
    return outputs.Write(options.out, cache, workers, options.only.empty() && !problems.Any());
}

std::vector<std::string> Project::Find(const std::string& folder, std::string_view suffix) const {
    std::vector<std::string> files;
    // Normalized so that AddCopies can take paths relative to a folder normalized the same way.
    const fs::path top = (fs::path(options.root) / folder).lexically_normal();
    if (!is_directory(top)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(top)) {
        if (entry.is_regular_file() && entry.path().native().ends_with(suffix)) files.push_back(entry.path());
    }
    // Directory order is unspecified; sorting makes runs over the same files go in the same order.
    std::ranges::sort(files);
    return files;
}

std::vector<std::string> Project::FindGames() {
    // The slash makes this match the whole file name, so "intro.scene.yaml" is left to
    // FindSources, whose ".scene.yaml" in turn does not match a plain "scene.yaml".
    std::vector<std::string> files = Find("src", "/scene.yaml");
    std::map<std::string, std::vector<std::string>> by_id;
    for (const std::string& file : files) by_id[fs::path(file).parent_path().filename()].push_back(file);
    // They would make one output, so neither is packed.
    std::erase_if(files, [&](const std::string& file) {
        const std::string id = fs::path(file).parent_path().filename();
        // A copy, because the file itself is taken out of it for the message and the other files
        // still need the full list.
        std::vector<std::string> others = by_id[id];
        if (others.size() == 1) return false;
        std::erase(others, file);
        // Clashing games are dropped in any case, but the complaint is made only when that game
        // was asked for. Each file of the clash reports the others.
        if (Wants(fmt::format("{}/{}.scene", kGames, id))) {
            problems.Add(
                fmt::format("{}: {} is a game's folder of the same name: give each game a folder name of its "
                            "own, which is its scene id",
                            file, fmt::join(others, " and ")));
        }
        return true;
    });
    return files;
}

std::vector<std::string> Project::FindSources(std::string_view suffix) const {
    std::vector<std::string> files = Find("content", suffix);
    std::ranges::copy(Find("src", suffix), std::back_inserter(files));
    return files;
}

bool Project::Wants(const std::string& output) {
    bool wanted = options.only.empty();
    for (const std::string& name : options.only) {
        if (fs::path(output).stem() != name && ("/" + output + "/").find("/" + name + "/") == std::string::npos)
            continue;
        const std::lock_guard lock(mutex_);
        matched_.insert(name);
        wanted = true;
    }
    return wanted;
}

void Project::AddResource(const std::string& path, const Asset& asset, const std::string& from) {
    // The first folder chooses a downloaded bundle, and is not repeated inside it.
    const std::string bundle = BundleOf(path);
    // "common/a.png" is stored as "a.png" in its bundle, while the general resources keep the full
    // path. BundleOf picks another bundle only for a path with a slash, so there is one to cut at.
    outputs.AddToZip(bundle, {{bundle == kResources ? path : path.substr(path.find('/') + 1), asset}}, from);
}

void Project::AddTheme(const std::string& file) {
    const Source source = Source::Load(file);
    source.Allow({"define", "clips", "defaults"});
    theme_.Add(source);
}

void Project::AddScene(const std::string& file) {
    const fs::path path = file;
    const bool is_game = path.filename() == "scene.yaml";
    // A game is named after its folder. Any other scene loses two extensions, so
    // "intro.scene.yaml" becomes "intro".
    const std::string name = is_game ? path.parent_path().filename() : path.stem().stem();
    std::string output = fmt::format("{}/{}.scene", is_game ? kGames : "builtin/scenes", name);

    Source scene;
    try {
        scene = LoadScene(file);
    } catch (const engine::Error&) {
        // A scene that does not load cannot name its template, so only the output derived from its
        // file name decides whether the error matters.
        if (Wants(output)) throw;
        return;
    }
    // Recorded before the --only check, so games that are not packed in this run have their lesson
    // noted too.
    if (is_game) {
        const std::lock_guard lock(mutex_);
        lessons_[name] = scene["lesson"];
    }
    // Asked before a template changes the output, so a template scene can be selected by its own
    // name or by its template's.
    const bool named = Wants(output);
    if (scene["template"]) output = fmt::format("builtin/templates/{}.scene", scene["template"].Text());
    // Wants goes first so that it runs, and records its matches, even when the scene was already
    // named.
    if (!Wants(output) && !named) return;

    if (const auto entries = PackScene(name, scene, theme_, media, problems)) {
        Blame(scene, [&] { outputs.AddToZip(output, *entries, Where(scene)); });
    }
    // These files are added even if PackScene returned no entries.
    for (const auto& [address, picture] : ExpandMap(scene["www"])) {
        const Asset asset = media.ByExtension(address, picture);
        Blame(picture, [&] { outputs.AddFile(fmt::format("{}static/{}", kWww, address), asset, Where(picture)); });
    }
}

void Project::AddAssets(const std::string& file) {
    for (const auto& [path, value] : ExpandMap(Source::Load(file))) {
        const bool loose = path.starts_with("streaming/");
        // A loose file is chosen by its own path, but a bundled one by its bundle, so --only takes
        // in every asset of a bundle rather than a part of it.
        if (!Wants(loose ? path : BundleOf(path))) continue;
        // Each entry is tried by itself, so a bad one does not stop the rest of the file.
        problems.Try([&] {
            const Asset asset = media.ByExtension(path, value);
            Blame(value,
                  [&] { loose ? outputs.AddFile(path, asset, Where(value)) : AddResource(path, asset, Where(value)); });
        });
    }
}

// The result of the first Wants is ignored on purpose: the call only marks a name such as "font"
// as matched, so that Pack does not report it as unknown.
void Project::AddCopies() {
    // Nothing can be shown without the font, so every run has it.
    Wants("builtin/font.ttc");
    outputs.AddFile("builtin/font.ttc", Asset::Copy(kFontFile));
    const fs::path pages = (fs::path(options.root) / "content/www").lexically_normal();
    for (const std::string& file : Find("content/www", "")) {
        // Keeps the layout below the folder: content/www/js/a.js becomes streaming/www/js/a.js.
        const std::string output = kWww + fs::path(file).lexically_relative(pages).string();
        if (Wants(output)) outputs.AddFile(output, Asset::Copy(file));
    }
}

}  // namespace pack
