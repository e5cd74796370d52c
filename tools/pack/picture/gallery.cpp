/*
 * Turns a picture's name into a figure, searching folders of SVG files before the clip art and
 * splicing in the art that an SVG refers to. Find and Read call each other: Find gets the text of
 * a picture, and Read replaces each use element whose href starts with art: by what Find returns
 * for that name. The asker is passed down unchanged, so nested names are looked up from the place
 * where the outermost one was written.
 */
#include "pack/picture/gallery.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>

#include "engine/base/files.h"
#include "pack/build/problems.h"
#include "pack/picture/svg_text.h"

namespace pack {
namespace {

constexpr std::string_view kScheme = "art:";
constexpr size_t kMatchesShown = 6;

}  // namespace

// theme_ must stay declared above aliases_, because members are initialised in order of
// declaration and aliases_ reads it. The palette is held by reference and has to outlive the
// gallery.
Gallery::Gallery(const std::string& root, const Palette& palette)
    : theme_(root + "/content/theme"),
      palette_(palette),
      aliases_(Source::Load(theme_ + "/aliases.yaml")),
      clip_art_(root + "/node_modules/@iconify-json/fluent-emoji-flat/icons.json") {}

Figure Gallery::Find(const Source& name) const { return Find(name.Text(), name, {}); }

std::vector<std::string> Gallery::Folders(const Source& asker) const {
    return {asker.Folder(), asker.Folder() + "/art", theme_ + "/art", theme_ + "/backdrops"};
}

Figure Gallery::Find(const std::string& name, const Source& asker, const std::vector<std::string>& open) const {
    for (const std::string& folder : Folders(asker)) {
        const std::string file = fmt::format("{}/{}.svg", folder, name);
        if (!std::filesystem::exists(file) || std::ranges::count(open, file)) continue;
        std::vector<std::string> deeper = open;
        deeper.push_back(file);
        return Read(engine::ReadFile(file), asker, deeper);
    }
    // An alias gives the name to look for in the clip art; without one, the name itself is tried.
    // `open` does not grow here, since no file was opened.
    if (auto document = clip_art_.Find(aliases_[name].Text(name))) return Read(std::move(*document), asker, open);
    asker.Fail("no picture named {}{}; the nearest are{}", name, open.empty() ? "" : " (used in " + open.back() + ")",
               NearMatches(name, asker));
}

Figure Gallery::Read(std::string document, const Source& asker, const std::vector<std::string>& open) const {
    RemoveComments(document);
    MakeIdsUnique(document);

    for (size_t at = 0; auto use = SvgTag::Find(document, "use", at);) {
        at = use->end;
        const std::string target = use->Take("href") + use->Take("xlink:href");
        if (!target.starts_with(kScheme)) continue;
        Figure art = Find(target.substr(kScheme.size()), asker, open);
        if (const auto color = palette_.Find(use->Take("color"))) art = art.Colored(*color);
        const Point corner{use->TakeNumber("x", 0), use->TakeNumber("y", 0)};
        const Point box{use->TakeNumber("width", art.width), use->TakeNumber("height", art.height)};
        Figure placed;
        // A figure is placed by its centre: x = 10 with width = 40 puts it at 30.
        placed.Add(art.Fitted(box), corner + box * 0.5f);
        // Attributes that were not taken above, such as a transform, go on the group.
        const std::string group = placed.Grouped(use->Rest()).body;
        if (document[use->end - 2] != '/') use->end = document.find('>', use->end) + 1;
        document.replace(use->begin, use->end - use->begin, group);
        // Goes on after the inserted group, whose own references were resolved by the nested Read.
        at = use->begin + group.size();
    }

    auto root = SvgTag::Find(document, "svg").value_or(SvgTag{});
    Point origin, view;
    std::string view_box = root.attributes.contains("viewBox") ? root.attributes["viewBox"] : "";
    std::ranges::replace(view_box, ',', ' ');
    std::istringstream(view_box) >> origin.x >> origin.y >> view.x >> view.y;
    Figure figure{root.TakeNumber("width", view.x), root.TakeNumber("height", view.y)};
    if (figure.width <= 0 || figure.height <= 0) asker.Fail("{} needs an <svg> with a viewBox", open.back());
    figure.body = fmt::format(R"(<svg x="{:g}" y="{:g}" width="{:g}" height="{:g}"{}>{})", -figure.width / 2,
                              -figure.height / 2, figure.width, figure.height, root.Rest(), document.substr(root.end));
    return figure;
}

std::string Gallery::NearMatches(const std::string& name, const Source& asker) const {
    std::vector<std::string> names = clip_art_.Names();
    for (const auto& alias : aliases_.Entries()) names.push_back(alias.first);
    for (const std::string& folder : Folders(asker)) {
        // With an error code, a folder that does not exist gives an empty range instead of an
        // exception.
        std::error_code absent;
        for (const auto& file : std::filesystem::directory_iterator(folder, absent)) {
            if (file.path().extension() == ".svg") names.push_back(file.path().stem());
        }
    }
    // A name that holds the wanted word ranks with a slip of one or two letters.
    std::set<std::tuple<size_t, size_t, std::string>> ranked;
    for (const std::string& other : names) {
        const size_t distance = EditDistance(name, other);
        // One wrong letter scores 2, a name that holds the word 3 and two wrong letters 4; equal
        // scores go by distance, then by name. The set also drops a name that is found in two
        // places.
        ranked.emplace(other.find(name) == std::string::npos ? 2 * distance : 3, distance, other);
    }
    std::string text;
    auto match = ranked.begin();
    for (size_t i = 0; i < kMatchesShown; ++i) text += " " + std::get<std::string>(*match++);
    return text;
}

}  // namespace pack
