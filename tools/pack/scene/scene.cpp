/*
 * Loads a scene file, lays it over the scene that it is `like`, and packs the result. Load works
 * from the furthest scene in that chain upwards, merging section by section. PackScene then lays
 * the scene's own definitions over the shared theme; this must come before Tops, which expands
 * nodes that may use them. Tops arranges everything under two roots, one for canvas and world and
 * one for templates, and EncodeScene takes both.
 */
#include "pack/scene/scene.h"

#include <algorithm>
#include <filesystem>

#include "pack/scene/encoder.h"
#include "pack/scene/expand.h"
#include "pack/scene/variables.h"

namespace pack {
namespace {

// Eight steps of `like` are allowed, so a chain may span nine files.
constexpr int kLongestChain = 8;

/// `templates` as a list of nodes; it may be written as a map by name.
Source TemplatesOf(const Source& scene) {
    const Source written = scene["templates"];
    if (!written.IsMap()) return written;
    std::vector<Source> nodes;
    // The key in the map wins over a `name` inside the node.
    for (const auto& [name, node] : ExpandMap(written)) nodes.push_back(node.With("name", node.MakeScalar(name)));
    return written.MakeList(std::move(nodes));
}

Source MergeSection(const std::string& key, const Source& old, const Source& change) {
    if (key == "nodes" || key == "world" || key == "templates") return change.MakeList({old, change});
    if (key == "canvas") return MergeNodes(old, change);
    // Wrapping both as nodes brings in the rule by which MergeNodes joins two `set`s, path by
    // path.
    if (key == "set") return MergeNodes(old.MakeMap({{key, old}}), change.MakeMap({{key, change}}))[key];
    if (key == "backdrop") return change;
    // Other sections go by name: a new clip replaces the old one whole, while `defaults` keep the
    // fields that only the old scene gives.
    Source merged = change.MakeMap(old.Entries());
    for (const auto& [name, value] : change.Entries()) {
        merged = merged.With(name, key == "defaults" ? MergeNodes(old[name], value) : value);
    }
    return merged;
}

Source Load(const std::string& file, int depth) {
    Source scene = Source::Load(file);
    scene.Allow({"backdrop", "nodes", "canvas", "world", "templates", "define", "clips", "defaults", "like", "set",
                 "lesson", "www", "template"});
    // Has to come before merging, which joins templates as lists.
    scene = scene.With("templates", TemplatesOf(scene));
    const Source like = scene["like"];
    if (!like) return scene;

    const auto other = (std::filesystem::path(like.Folder()) / like.Text()).lexically_normal();
    if (!is_regular_file(other)) like.Fail("there is no file {}", other.string());
    if (depth == kLongestChain) like.Fail("this scene is like itself");
    // `template` and `www` describe one file and are not taken over from the other scene.
    Source merged = scene.MakeMap(Load(other, depth + 1).Without("template").Without("www").Entries());
    for (const auto& [key, change] : scene.Entries()) {
        // A section left empty does not clear the other scene's.
        if (change && key != "like")
            merged = merged.With(key, merged[key] ? MergeSection(key, merged[key], change) : change);
    }
    return merged;
}

/// A node of our own, which counts as written where `place` was.
Source Implied(const Source& place, const std::string& yaml) {
    return Source::Parse(std::string(std::max(place.Line(), 1) - 1, '\n') + yaml, place.File());
}

Source CanvasOf(const Source& scene) {
    // A scene with only a world gets no canvas.
    if (!scene["nodes"] && !scene["backdrop"] && !scene["canvas"]) return {};
    Source backdrop = scene["backdrop"];
    if (backdrop) {
        backdrop = Implied(backdrop, "{name: backdrop, size: [1920, 1080], engine.Image: {stretch: true}}")
                       .With("art", backdrop);
    }
    const Source canvas = Implied(scene, "{name: Canvas, size: [1920, 1080], engine.Canvas: {}}");
    // The backdrop comes before the nodes. `canvas` is laid on last, so it can change the size or
    // add children.
    return MergeNodes(canvas.With("children", scene.MakeList({backdrop, scene["nodes"]})), scene["canvas"]);
}

/// Sorts the scene's `set` by where each path begins: at a node of the world, at a template, or else in the canvas.
struct Tops {
    // The canvas, if there is one, is listed first in `nodes`, which the `0/` below relies on.
    Source nodes, templates;

    Tops(const Source& scene, const Theme& theme, Problems& problems)
        : nodes(scene.MakeMap({{"children", scene.MakeList({CanvasOf(scene), scene["world"]})}})),
          templates(scene.MakeMap({{"children", scene["templates"]}})) {
        const Source set = scene["set"];
        for (const auto& [path, changes] : set.Entries()) {
            const auto begins_in = [&](const Source& group) {
                // Expands without the paths sorted so far, so that those cannot rename or remove a
                // top node while others are still being placed.
                return std::ranges::any_of(
                    ExpandChildren(group.Without("set"), theme, problems),
                    [&](const Source& top) { return top["name"].Text() == path.substr(0, path.find('/')); });
            };
            Source& group = begins_in(templates) ? templates : nodes;
            // If the canvas holds `Title`, the path `Title` becomes `0/Title`, while
            // `Canvas/Title` stays as it is.
            group = group.With("set", group["set"].With(begins_in(group) ? path : "0/" + path, changes));
        }
    }
};

}  // namespace

Source LoadScene(const std::string& file) { return Load(file, 0); }

std::optional<Entries> PackScene(const std::string& name, const Source& scene, const Theme& theme, const Media& media,
                                 Problems& problems) {
    // Kept apart so that mistakes already in `problems` do not make this scene fail.
    Problems own;
    Entries entries;
    own.Try([&] {
        Theme local(&theme);
        local.Add(scene);
        const Tops tops(scene, local, own);
        entries = EncodeScene(name, tops.nodes, tops.templates, local, media, own);
    });
    for (const std::string& message : own.Messages()) {
        // A mistake that shows in the theme is usually the scene's.
        problems.Add(message.starts_with(scene.File()) ? message : fmt::format("{} (in {})", message, scene.File()));
    }
    if (own.Any()) return std::nullopt;
    return entries;
}

}  // namespace pack
