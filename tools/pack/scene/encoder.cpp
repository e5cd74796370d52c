/*
 * Turns the nodes of a scene into the entries of its archive: scene.json and the picture and sound
 * files it names. Run makes two passes, because a reference may point to a node further down. Grow
 * first builds the whole tree with its ids and component types; EncodeNode then writes it as JSON
 * and looks up references in the finished tree. Pictures, sounds and inline templates met on the
 * way go into lists in scene_. Mistakes are gathered in the shared Problems, so that one does not
 * hide the next.
 */
#include "pack/scene/encoder.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/base/error.h"
#include "pack/picture/values.h"
#include "pack/scene/expand.h"
#include "pack/scene/node_keys.h"
#include "pack/scene/references.h"
#include "pack/scene/types.h"
#include "pack/scene/variables.h"

namespace pack {
namespace {

using engine::FieldInfo;
using engine::Shape;
using engine::TypeInfo;
using Json = nlohmann::json;

constexpr int kDeepestNesting = 40;

// A list counts if its elements do, however deeply nested. Encode uses this to let a blank value
// through as null, and AddDefault to forgive a default whose node is missing.
bool IsReference(const Shape& shape) {
    return shape.kind == Shape::NodeRef || shape.kind == Shape::ComponentRef || shape.kind == Shape::Copyable ||
           shape.kind == Shape::Handlers || (shape.kind == Shape::List && IsReference(shape.inner[0]));
}

const TypeInfo& RecordOf(const Shape& shape, const Source& where) {
    const TypeInfo* type = TypeInfo::Of(*shape.type);
    if (!type) where.Fail("a scene cannot give a {}: list it with RECORD", engine::NameOf(*shape.type));
    return *type;
}

class Encoder {
public:
    Encoder(const Theme& theme, const Media& media, Problems& problems)
        : theme_(theme), media_(media), problems_(problems) {}

    // Mistakes found while encoding do not empty the result, so the caller has to look at the
    // problems before using the entries. They are moved out at the end, so an Encoder serves for
    // one run.
    Entries Run(const std::string& name, const Source& nodes, const Source& templates) {
        for (const Source& top : ExpandChildren(nodes, theme_, problems_)) Grow(root_.children, root_, top, false);
        for (const Source& top : ExpandChildren(templates, theme_, problems_)) Grow(root_.children, root_, top, true);
        // With a part of the tree missing, sound references would be reported as dangling.
        if (problems_.Any()) return {};

        scene_["name"] = name;
        for (const SceneNode& top : root_.children) {
            Json json = EncodeNode(top);
            scene_[top.owner ? "templates" : "nodes"].push_back(std::move(json));
        }
        entries_.emplace("scene.json", Asset::Bytes(scene_.dump()));
        return std::move(entries_);
    }

private:
    // Adds a node and all below it, numbered depth first from 1. The siblings are in a std::list
    // because parent and owner point at nodes, which must stay put while others are added.
    SceneNode& Grow(std::list<SceneNode>& siblings, const SceneNode& parent, const Source& source, bool is_template,
                    int depth = 0) {
        if (depth == kDeepestNesting) source.Fail("this node contains itself");
        SceneNode& node = siblings.emplace_back(++last_id_, source["name"].Text(), source);
        node.parent = &parent;
        // A template owns itself and its descendants inherit that owner. Run later tells templates
        // from ordinary top nodes by it.
        node.owner = is_template ? &node : parent.owner;
        problems_.Try([&] { node.components = ComponentsOf(source); });
        for (const Source& child : ExpandChildren(source, theme_, problems_))
            Grow(node.children, node, child, false, depth + 1);
        return node;
    }

    Json EncodeNode(const SceneNode& node) {
        Json json;
        // This assignment replaces the whole object, so it has to come before the id and the
        // components are put in.
        problems_.Try([&] { json = PlacementOf(node.source); });
        json["id"] = node.id;
        for (const auto& [type, written] : node.components) {
            problems_.Try([&] {
                Source fields = written.Without("enabled");
                Json component = {{"type", type->name}, {"enabled", written["enabled"].Bool(true)}};
                // A written picture is blanked for EncodeFields and encoded apart, because
                // EncodeArt needs the node's size and may add one to the node's JSON. A picture
                // from the theme's defaults goes through EncodeDrawing and keeps its own size.
                const bool shows_art = fields["picture"] && type->IsA(*TypeNamed("engine.Image", written).type);
                component["fields"] = EncodeFields(*type, shows_art ? fields.With("picture", {}) : fields, node);
                if (shows_art) component["fields"]["picture"] = EncodeArt(fields, node.source, json);
                json["components"].push_back(std::move(component));
            });
        }
        for (const SceneNode& child : node.children) json["children"].push_back(EncodeNode(child));
        return json;
    }

    /// An Image's picture is rendered as large as it will be shown; a node without a size takes the picture's.
    Json EncodeArt(const Source& image, const Source& node, Json& placement) {
        const Drawing drawing = media_.pictures.Compose(image["picture"]);
        Point size{drawing.width, drawing.height};
        if (node["anchor"].Flow() == "stretch") return AddPicture(drawing, size);
        if (!node["size"]) placement["size"] = {size.x, size.y};
        const Point box = ReadPoint(node["size"], size);
        if (drawing.border > 0 || box.x <= 0 || box.y <= 0) return AddPicture(drawing, size);
        // A drawing of 100 by 200 in a box of 300 by 400 could grow 3 or 2 times; the smaller
        // factor keeps its proportions and gives 200 by 400. With stretch it is rendered as 300 by
        // 400.
        return AddPicture(drawing,
                          image["stretch"].Bool(false) ? box : size * std::min(box.x / size.x, box.y / size.y));
    }

    // A field written as null is not the same as one left out: it counts as given, so the theme's
    // default is not used. An optional field then stays out of the JSON, and a required one is a
    // mistake.
    Json EncodeFields(const TypeInfo& type, const Source& given, const SceneNode& node) {
        Json json = Json::object();
        for (const auto& [name, value] : given.Entries()) {
            problems_.Try([&] {
                const FieldInfo& field = FieldNamed(type, name, value);
                if (value) json[name] = Encode(value, field.shape, node);
                if (!value && field.required) value.Fail("{} needs its field '{}'", type.name, name);
            });
        }
        for (const FieldInfo* field : FieldsOf(type)) {
            if (std::ranges::count(given.Entries(), field->name, &Source::Entry::first)) continue;
            problems_.Try([&] { AddDefault(type, *field, given, node, json); });
        }
        return json;
    }

    void AddDefault(const TypeInfo& type, const FieldInfo& field, const Source& given, const SceneNode& node,
                    Json& json) {
        const Source value = theme_.Default(type, field.name);
        if (!value && field.required) given.Fail("{} needs its field '{}'", type.name, field.name);
        try {
            if (value) json[field.name] = Encode(value, field.shape, node);
        } catch (const engine::Error& error) {
            // An optional field's default may name a node that this scene does without.
            if (!field.required && IsReference(field.shape)) return;
            given.Fail("{} needs its field '{}', as the default does not fit: {}", type.name, field.name, error.what());
        }
    }

    Json Encode(const Source& value, const Shape& shape, const SceneNode& node) {
        // A list of references passes IsReference too, but it has an inner shape, so a blank one
        // goes on to EncodeList instead of becoming null.
        if (!value && (IsReference(shape) || shape.kind == Shape::Drawing || shape.kind == Shape::Sound) &&
            shape.inner.empty()) {
            return nullptr;
        }
        switch (shape.kind) {
            case Shape::Bool: return value.Bool();
            case Shape::Int: return value.Int();
            case Shape::Float: return value.Number();
            case Shape::Text: FinalText(value); return media_.Writable(value);
            case Shape::Point: return EncodePoint(value);
            case Shape::Colour: return EncodeColor(value);
            case Shape::Enum: return EncodeEnum(value, shape.names);
            case Shape::NodeRef:
            case Shape::ComponentRef: return EncodeReference(FindNode(node, value), shape, value);
            case Shape::Drawing: return EncodeDrawing(value);
            case Shape::Sound: return AddSound(value);
            case Shape::Copyable: return value.IsMap() ? AddTemplate(value, node) : FindTemplate(node, value).id;
            case Shape::Handlers: return EncodeHandlers(value, shape.inner, node);
            case Shape::List: return EncodeList(value, shape.inner[0], node);
            case Shape::Map: return EncodeMap(value, shape.inner[0], node);
            case Shape::Record: return EncodeRecord(value, RecordOf(shape, value), node);
            case Shape::Opaque: break;
        }
        value.Fail("only code can give this value");
    }

    Json EncodeColor(const Source& value) const {
        const Color color = media_.pictures.ParseColor(value);
        return {color.r / 255.f, color.g / 255.f, color.b / 255.f, color.a / 255.f};
    }

    // The choice is stored as its position: with the names left, center and right, center becomes
    // 1. Reordering the names changes the numbers written.
    static Json EncodeEnum(const Source& value, const std::vector<std::string>& names) {
        const auto found = std::ranges::find(names, value.Text());
        if (found == names.end()) value.Fail("unknown choice '{}'{}", value.Text(), Suggest(value.Text(), names));
        return found - names.begin();
    }

    static Json EncodeReference(const SceneNode& target, const Shape& shape, const Source& where) {
        return shape.kind == Shape::NodeRef ? Json(target.id) : EncodeComponent(target, *shape.type, where);
    }

    Json EncodeDrawing(const Source& value) {
        const Drawing drawing = media_.pictures.Compose(value);
        return AddPicture(drawing, {drawing.width, drawing.height});
    }

    Json EncodeHandlers(const Source& value, const std::vector<Shape>& raised, const SceneNode& node) {
        Json json = Json::array();
        const auto encode = [&](const Source& argument, const Shape& shape) { return Encode(argument, shape, node); };
        for (const Source& handler : ExpandList(value)) json.push_back(EncodeHandler(handler, node, raised, encode));
        return json;
    }

    Json EncodeList(const Source& list, const Shape& element, const SceneNode& node) {
        // A range where a list belongs is that list, not several items.
        const auto keeps_range = [&](std::string_view key) {
            // In a list of records, {numbers: 1..3, answer: 3} stays one record if numbers is a
            // list, while a range in answer would make several. For elements such as pictures, a
            // range makes several items whatever its key.
            if (element.kind != Shape::Record) return element.kind == Shape::List || element.kind == Shape::Map;
            const FieldInfo* field = RecordOf(element, list).FindField(key);
            return field && !field->shape.inner.empty();
        };
        // In a list of points, [100, 0] looks like two items, so a pair of scalars is taken as one
        // point. [[0, 0], [100, 0]] still makes two.
        const bool one_point = element.kind == Shape::Point && list.IsList() && list.Items().size() == 2 &&
                               std::ranges::all_of(list.Items(), &Source::IsScalar);
        Json json = Json::array();
        for (const Source& item : one_point ? std::vector{list} : ExpandList(list, keeps_range)) {
            if (item && (element.kind == Shape::NodeRef || element.kind == Shape::ComponentRef)) {
                for (const SceneNode* target : FindNodes(node, item))
                    json.push_back(EncodeReference(*target, element, item));
            } else {
                json.push_back(Encode(item, element, node));
            }
        }
        return json;
    }

    Json EncodeMap(const Source& map, const Shape& element, const SceneNode& node) {
        Json json = Json::object();
        for (const auto& [key, value] : ExpandMap(map)) {
            if (value) json[FinalText(value.MakeScalar(key))] = Encode(value, element, node);
        }
        return json;
    }

    Json EncodeRecord(const Source& value, const TypeInfo& type, const SceneNode& node) {
        const bool names_clip = value.IsScalar() && type.name == "engine.AnimationClip";
        return EncodeFields(type, names_clip ? theme_.Clip(value) : value, node);
    }

    /// A node written in place. Its references are looked up from the node that holds it.
    int AddTemplate(const Source& written, const SceneNode& holder) {
        const std::vector<Source> nodes = ExpandChildren(written.MakeMap({{"children", written}}), theme_, problems_);
        if (nodes.size() != 1) written.Fail("a template is one node");
        // Encoding a template may lead to another inside it, through EncodeNode, Encode and back
        // here. The depth passed on counts these levels, so a template that holds itself reaches
        // the limit in Grow instead of recursing without end.
        const SceneNode& node = Grow(inline_templates_, holder, nodes.front(), true, ++inline_depth_);
        Json json = EncodeNode(node);
        scene_["templates"].push_back(std::move(json));
        --inline_depth_;
        return node.id;
    }

    size_t AddPicture(const Drawing& drawing, Point size) {
        const std::string file = AddFile(media_.Png(drawing, std::lround(size.x), std::lround(size.y)), ".png");
        return IndexIn("pictures", {{"file", file}, {"name", drawing.name}, {"border", drawing.border}});
    }

    size_t AddSound(const Source& value) { return IndexIn("sounds", AddFile(media_.Mp3(value), ".mp3")); }

    /// Files are numbered, not named by key, so that a scene's bytes change only when what it holds does.
    std::string AddFile(const Asset& asset, std::string_view extension) {
        // A known key keeps the name it got first, so equal assets are stored once. A new one is
        // numbered by the files so far, with pictures and sounds in one series: 0.png, then 1.mp3.
        const std::string& file =
            files_.emplace(asset.Key(), fmt::format("{}{}", files_.size(), extension)).first->second;
        entries_.emplace(file, asset);
        return file;
    }

    /// Its index in one of the scene's lists, where each stands once.
    size_t IndexIn(const char* list, const Json& description) {
        // The size is read before anything is added, so it is the index that a new description
        // will have. Both lists share indices_, which works because a picture is described by a
        // JSON object and a sound by a string, so their dumps never coincide.
        const auto [found, is_new] = indices_.emplace(description.dump(), scene_[list].size());
        if (is_new) scene_[list].push_back(description);
        return found->second;
    }

    const Theme& theme_;
    const Media& media_;
    Problems& problems_;

    SceneNode root_;
    std::list<SceneNode> inline_templates_;
    int last_id_ = 0, inline_depth_ = 0;

    // An empty scene still has its nodes list, while the other lists appear with their first
    // element.
    Json scene_ = {{"nodes", Json::array()}};
    std::map<std::string, size_t> indices_;
    std::map<std::string, std::string> files_;
    Entries entries_;
};

}  // namespace

Entries EncodeScene(const std::string& name, const Source& nodes, const Source& templates, const Theme& theme,
                    const Media& media, Problems& problems) {
    return Encoder(theme, media, problems).Run(name, nodes, templates);
}

}  // namespace pack
