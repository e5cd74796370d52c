/*
 * Translates a plain node's keys into two things: the components to put on it, and its placement
 * as JSON. ComponentList goes over the node twice, first noting the component types that are
 * written out, then reading each key into fields, so a shorthand finds its component whatever the
 * order of the keys. Several keys can feed one component. PlacementOf reads the placement keys by
 * itself and does not look for unknown ones; ComponentsOf is what rejects those.
 */
#include "pack/scene/node_keys.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "pack/build/problems.h"
#include "pack/picture/values.h"
#include "pack/scene/expand.h"
#include "pack/scene/types.h"
#include "pack/scene/variables.h"

namespace pack {
namespace {

using engine::TypeInfo;
using Json = nlohmann::json;

// A key outside this list that does not name a component is an error, so a new key has to be added
// here as well as where it is read.
const std::vector<std::string> kNodeKeys = {
    "name", "at",  "size", "anchor", "pivot", "scale", "rotation", "flip",   "alpha", "tag",      "hidden",  "children",
    "set",  "art", "text", "font",   "color", "align", "row",      "column", "grid",  "on_click", "animator"};

/// The shorthands that set one field of one component.
const std::map<std::string, std::pair<std::string, std::string>> kShorthands = {
    {"art", {"engine.Image", "picture"}},        {"text", {"engine.Text", "text"}},
    {"font", {"engine.Text", "font_size"}},      {"on_click", {"engine.Button", "on_click"}},
    {"animator", {"engine.Animator", "states"}},
};

// Collects the components of one node. Read moves the result out, so an object serves for one
// call.
class ComponentList {
public:
    explicit ComponentList(const Source& node) : node_(node) {
        for (const auto& [key, fields] : node.Entries()) {
            // `false` in place of fields switches a component off: such a key adds nothing and
            // does not count as written.
            if (!IsComponentKey(key) || fields.Flow() == "false") continue;
            const TypeInfo& type = *written_.emplace_back(&TypeNamed(key, fields));
            if (!type.create) fields.Fail("{} cannot be put on a node: it is abstract or a record", type.name);
        }
    }

    std::vector<SceneComponent> Read() {
        for (const auto& [key, value] : node_.Entries()) ReadKey(key, value);
        return std::move(components_);
    }

private:
    void ReadKey(const std::string& key, const Source& value) {
        if (IsComponentKey(key)) {
            if (value.Flow() != "false") Set(TypeNamed(key, value), value);
        } else if (!std::ranges::count(kNodeKeys, key)) {
            // The three extra keys are only for the suggestion: they belong in nodes as written
            // and are still an error in a plain one.
            std::vector<std::string> known = kNodeKeys;
            known.insert(known.end(), {"use", "include", "repeat"});
            if (key == "step" || key == "as") value.Fail("'{}' goes with 'repeat'", key);
            value.Fail("unknown key '{}' on the node '{}'{}", key, node_["name"].Flow(), Suggest(key, known));
        } else if (key == "row" || key == "column" || key == "grid") {
            // `row: 8` is short for `row: {gap: 8}`; both become a layout whose `kind` is `row`.
            const Source fields = value.IsScalar() ? value.MakeMap({{"gap", value}}) : value;
            Set(Kind("engine.Layout"), fields.With("kind", value.MakeScalar(key)));
        } else if (value) {
            // Keys that are no shorthand, such as `name`, pass through there without effect. A
            // null value is skipped, so it creates no component.
            ReadShorthand(key, value);
        }
    }

    void ReadShorthand(const std::string& key, const Source& value) {
        const auto set = [&](const std::string& type, const std::string& field) {
            Set(Kind(type), value.MakeMap({{field, value}}));
        };
        // Text takes precedence: on a node with both `text` and `art`, `color` goes to the text
        // and not to the image.
        const bool has_text = node_["text"] || Written("engine.Text");
        // A font size alone does not create a text component.
        if (key == "font" && !has_text) return;
        if (const auto found = kShorthands.find(key); found != kShorthands.end()) {
            set(found->second.first, found->second.second);
        } else if (key == "align") {
            set(has_text ? "engine.Text" : "engine.Layout", key);
        } else if (key == "color" && (has_text || node_["art"] || Written("engine.Graphic"))) {
            set(has_text ? "engine.Text" : node_["art"] ? "engine.Image" : "engine.Graphic", key);
        } else if (key == "color") {
            // With nothing else on the node to tint, the colour makes an image of its own, with
            // `stretch` on.
            Set(Kind("engine.Image"), value.MakeMap({{key, value}, {"stretch", value.MakeScalar("true")}}));
        }
    }

    // The first written type that is `base` or derives from it, or null if there is none.
    const TypeInfo* Written(const std::string& base) const {
        const std::type_info& wanted = *TypeNamed(base, node_).type;
        const auto found = std::ranges::find_if(written_, [&](const TypeInfo* type) { return type->IsA(wanted); });
        return found == written_.end() ? nullptr : *found;
    }

    /// A shorthand speaks of the node's own kind of button, say, if it has one.
    const TypeInfo& Kind(const std::string& base) const {
        // If the node has a component derived from engine.Button, `on_click` goes to that one and
        // no second button is added.
        return Written(base) ? *Written(base) : TypeNamed(base, node_);
    }

    // Adds the component on its first mention, then lays the fields on one by one. Keys come in
    // the node's order, so for the same field the later key wins: `text: a` followed by
    // `engine.Text: {text: b}` gives b. Types are compared by address.
    void Set(const TypeInfo& type, const Source& fields) {
        auto found = std::ranges::find(components_, &type, &SceneComponent::type);
        if (found == components_.end()) found = components_.insert(found, {&type, fields.MakeMap({})});
        for (const auto& [name, value] : fields.Entries()) found->fields = found->fields.With(name, value);
    }

    // Held by reference: the node must outlive the list.
    const Source& node_;
    std::vector<const TypeInfo*> written_;
    std::vector<SceneComponent> components_;
};

/// A place in a rectangle, as fractions of it.
Json EncodePlace(const Source& place) {
    // A list gives the fractions directly. For the names, y counts from the bottom, so `top` is
    // [0.5, 1].
    if (place.IsList()) return EncodePoint(place);
    const Point point = Choose<Point>(place, {{"center", {0.5f, 0.5f}},
                                              {"top", {0.5f, 1}},
                                              {"bottom", {0.5f, 0}},
                                              {"left", {0, 0.5f}},
                                              {"right", {1, 0.5f}},
                                              {"top_left", {0, 1}},
                                              {"top_right", {1, 1}},
                                              {"bottom_left", {0, 0}},
                                              {"bottom_right", {1, 0}}});
    return {point.x, point.y};
}

}  // namespace

std::vector<SceneComponent> ComponentsOf(const Source& node) { return ComponentList(node).Read(); }

Json EncodePoint(const Source& point) {
    const Point read = ReadPoint(point);
    return {read.x, read.y};
}

// Apart from the name, a key reaches the JSON only if the node gives it, and `hidden` appears only
// as `active: false`.
Json PlacementOf(const Source& node) {
    Json json = {{"name", FinalText(node["name"])}};
    if (node["tag"]) json["tag"] = FinalText(node["tag"]);
    if (node["hidden"].Bool(false)) json["active"] = false;
    if (node["at"]) json["position"] = EncodePoint(node["at"]);
    if (node["pivot"]) json["pivot"] = EncodePlace(node["pivot"]);
    for (const char* key : {"size", "scale"}) {
        if (node[key]) json[key] = EncodePoint(node[key]);
    }
    for (const char* key : {"rotation", "flip", "alpha"}) {
        if (node[key]) json[key] = node[key].Number();
    }
    // `stretch` sets the two anchor corners apart, at [0, 0] and [1, 1]; another place puts both
    // on one point, such as [0.5, 1] for `top`.
    if (node["anchor"].Flow() == "stretch") {
        json["anchor_min"] = {0, 0};
        json["anchor_max"] = {1, 1};
    } else if (node["anchor"]) {
        json["anchor_min"] = json["anchor_max"] = EncodePlace(node["anchor"]);
    }
    return json;
}

}  // namespace pack
