/*
 * Expands a scene one level at a time. ExpandChildren gathers the children as sites, still
 * unresolved, lays the parent's `set` over each, and only then takes the filled-in node, so a
 * change can still reach a template's parameters. What `set` says about deeper nodes is handed
 * down as a `set` on the child, to be carried out when that child is expanded in turn. MergeNodes
 * is the one rule for laying keys over keys, shared by templates, includes and `set`.
 */
#include "pack/scene/expand.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "pack/picture/values.h"
#include "pack/scene/variables.h"

namespace pack {
namespace {

// Up to 32 templates and includes may be applied in a row for one node; a further one fails, which
// ends a cycle.
constexpr int kLongestChain = 32;

// Goes path by path. A null change replaces what was there instead of merging, since null at the
// end of a path means removal.
Source MergeChanges(Source set, const Source& more) {
    for (const auto& [path, changes] : more.Entries()) {
        set = set.With(path, set[path] && changes ? MergeNodes(set[path], changes) : changes);
    }
    return set;
}

Source MergeMember(const std::string& key, const Source& old, const Source& change) {
    // Nesting the two lists is enough to append, as AddSites walks lists within lists.
    if (key == "children") return change.MakeList({old, change});
    if (key == "set") return MergeChanges(old, change);
    const bool merges = IsComponentKey(key) || key == "animator" || key == "row" || key == "column" || key == "grid";
    // A scalar such as `false`, or a list, replaces the component whole; otherwise fields merge
    // and the change's win.
    if (!merges || !old.IsMap() || change.IsScalar() || change.IsList()) return change;
    std::vector<Source::Entry> entries = change.Entries();
    for (const auto& entry : old.Entries()) {
        if (!std::ranges::count(entries, entry.first, &Source::Entry::first)) entries.push_back(entry);
    }
    return change.MakeMap(std::move(entries));
}

Source LoadIncluded(const Source& name) {
    const auto file = (std::filesystem::path(name.Folder()) / name.Text()).lexically_normal();
    if (!is_regular_file(file)) name.Fail("there is no file {}", file.string());
    return Source::Load(file);
}

/// A template's body, with the parameters and the other keys that `site` gives.
Source Apply(const Source& body, Source site) {
    Variables arguments;
    for (const auto& [name, fallback] : body["params"].Entries()) {
        // Asks for the key, not its value, so that a parameter given as null does not fall back to
        // its default.
        const bool given = std::ranges::count(site.Entries(), name, &Source::Entry::first);
        // A fallback may use the parameters listed before it, as `arguments` is filled in that
        // order.
        arguments[name] = given ? site[name] : Substitute(fallback, arguments);
        // Taken out so that the parameter is not laid over the body as a key of the node.
        site = site.Without(name);
    }
    return MergeNodes(Substitute(body.Without("params"), arguments), site);
}

/// The node with its templates filled in.
Source Resolve(const Source& site, const Theme& theme) {
    Source node = site;
    for (int depth = 0; node["use"] || node["include"]; ++depth) {
        if (depth == kLongestChain) site.Fail("this template uses itself");
        node = node["use"] ? Apply(theme.Template(node["use"]), node.Without("use"))
                           : Apply(LoadIncluded(node["include"]), node.Without("include"));
        // An unnamed node is named after the template that the site itself uses, not one further
        // down the chain.
        if (!node["name"] && site["use"]) node = node.With("name", site["use"]);
    }
    return node;
}

/// One child, before its templates are filled in, so that `set` can still change their parameters.
struct Site {
    Source written;
    /// Of the `repeat` that made it: its template may use them too.
    Variables variables;
    Point offset{};

    Source Plain(const Theme& theme) const {
        // Variables go in after the templates, so that they reach a template's body as well.
        const Source node = Substitute(Resolve(written, theme), variables);
        if (offset.x == 0 && offset.y == 0) return node;
        const Point at = ReadPoint(node["at"]) + offset;
        const auto number = [&](float value) { return node.MakeScalar(fmt::format("{}", value)); };
        return node.With("at", node.MakeList({number(at.x), number(at.y)}));
    }
};

void AddSites(const Site& site, const Theme& theme, Problems& problems, std::vector<Site>& sites) {
    const Source& node = site.written;
    if (!node.IsMap()) {
        if (node.IsScalar()) node.Fail("expected a node such as {{use: {}}}", node.Text());
        // Each item is tried alone, so one mistake costs only that item.
        for (const Source& item : node.Items()) problems.Try([&] { AddSites({item}, theme, problems, sites); });
    } else if (node["each"]) {
        // A range in a node belongs to its fields.
        for (const Source& copy : ExpandList(node, [](std::string_view) { return true; })) {
            AddSites({copy, site.variables, site.offset}, theme, problems, sites);
        }
    } else if (node["repeat"]) {
        // `repeat` has to go before the recursion, or the body would repeat without end.
        const Source body = node.Without("repeat").Without("step").Without("as");
        Point offset = site.offset;
        for (const Variables& variables : Repetitions(node)) {
            AddSites({Substitute(body, variables), variables, offset}, theme, problems, sites);
            // With a step of [10, 0] the copies are moved by 0, 10, 20 and so on.
            offset = offset + ReadPoint(node["step"]);
        }
    } else if (const Source plain = site.Plain(theme); plain["repeat"]) {
        // Here the `repeat` came from a template. Variables and offset are already worked into
        // `plain`, so it starts as a fresh site.
        AddSites({plain}, theme, problems, sites);
    } else {
        sites.push_back(site);
    }
}

}  // namespace

// `Button` and `engine.Image` count; `row` and `on_click` do not.
bool IsComponentKey(std::string_view key) {
    return (!key.empty() && key[0] >= 'A' && key[0] <= 'Z') || key.find('.') != key.npos;
}

Source MergeNodes(const Source& node, const Source& changes) {
    Source merged = changes.MakeMap(node.Entries());
    for (const auto& [key, change] : changes.Entries()) {
        merged = merged.With(key, node[key] ? MergeMember(key, node[key], change) : change);
    }
    return merged;
}

std::vector<Source> ExpandChildren(const Source& parent, const Theme& theme, Problems& problems) {
    std::vector<Site> sites;
    AddSites({parent["children"]}, theme, problems, sites);

    std::vector<Source> children;
    std::vector<std::string> names;
    std::set<std::string> used;
    const Source set = parent["set"];
    for (Site& site : sites) {
        // Counts removed children too, so removing one does not renumber those after it.
        const std::string index = std::to_string(names.size());
        const std::string& name = names.emplace_back(site.Plain(theme)["name"].Text(index));
        bool removed = false;
        for (const auto& [path, changes] : set.Entries()) {
            const size_t slash = path.find('/');
            if (const std::string step = path.substr(0, slash); step != name && step != index && step != "*") continue;
            used.insert(path);
            removed |= slash == path.npos && !changes;
            // For the path `a/b/c` the child `a` gets `set: {b/c: changes}`. A null is passed down
            // likewise and removes `c` once its own parent is expanded.
            const auto deeper = [&] {
                return changes.MakeMap({{"set", changes.MakeMap({{path.substr(slash + 1), changes}})}});
            };
            site.written =
                site.written.MakeMap(MergeNodes(site.written, slash == path.npos ? changes : deeper()).Entries());
        }
        if (removed) continue;
        const Source child = site.Plain(theme);
        children.push_back(child["name"] ? child : child.With("name", child.MakeScalar(index)));
    }
    // A path whose first step met no child, by name, index or `*`, is reported rather than
    // ignored.
    for (const auto& [path, changes] : set.Entries()) {
        const std::string step = path.substr(0, path.find('/'));
        if (!used.contains(path))
            problems.Try([&] { changes.Fail("there is no child '{}' to set{}", step, Suggest(step, names)); });
    }
    return children;
}

}  // namespace pack
