/*
 * Loads a packed scene and turns its JSON descriptions into live nodes. SceneFile parses the
 * archive once into a SceneData, which it shares with every Template taken from it. For each build
 * a fresh SceneBuilder makes the node tree, then fills the components' listed fields through
 * reflection, with FieldValue converting each JSON value and asking the builder about ids.
 * Descriptions are passed around as raw pointers into SceneData's JSON, so that JSON must stay
 * unchanged after loading. Building the scene also records its nodes, so that later copies of
 * templates can refer to them.
 */
#include "engine/scene/scene_file.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <unordered_map>
#include <utility>

#include "engine/assets/archive.h"
#include "engine/audio/clip.h"
#include "engine/render/picture.h"
#include "engine/scene/reflection.h"
#include "engine/scene/world.h"

namespace engine {

using Json = nlohmann::json;

namespace {

// Index and Make call themselves for each level of children, so this also bounds the call stack. A
// child adds an array and an object, which leaves about 100 levels of nodes.
constexpr int kDeepestNesting = 200;

// What one id stands for in a build. The components keep the order of the file, since references
// name them by index.
struct Built {
    Ref<Node> node;
    std::vector<Ref<Component>> components;
};
using BuiltById = std::unordered_map<int, Built>;

/// The library would cast a number of another kind to T, which is undefined for one outside T's range (1e44 to an int).
template <class T>
T Whole(const Json& json) {
    std::optional<int64_t> whole;
    if (json.is_number_unsigned()) {
        // An unsigned number above the int64_t range leaves `whole` empty and is refused below.
        if (std::in_range<int64_t>(json.get<uint64_t>())) whole = static_cast<int64_t>(json.get<uint64_t>());
    } else if (json.is_number_integer()) {
        whole = json.get<int64_t>();
    } else if (json.is_number_float()) {
        const double number = json.get<double>();
        // 3.0 passes as 3, while 2.5 is refused. The bound is tested before the cast, which would
        // be undefined outside int64_t. NaN fails the first comparison and infinity the second.
        if (std::trunc(number) == number && std::abs(number) < 0x1p62) whole = static_cast<int64_t>(number);
    }
    // The second range check is for T itself: 3e9 is whole but exceeds a 32-bit int, and -1 is
    // refused as a size_t.
    if (!whole || !std::in_range<T>(*whole)) {
        throw Error("expected a whole number from {} to {}, not {}", std::numeric_limits<T>::min(),
                    std::numeric_limits<T>::max(), json.dump());
    }
    return static_cast<T>(*whole);
}

const Json& ListOf(const Json& object, const char* key) {
    // Static because callers keep its address: Make stores a pointer to it for a component without
    // "fields".
    static const Json kEmpty = Json::array();
    const auto found = object.find(key);
    return found == object.end() ? kEmpty : *found;
}

}  // namespace

struct SceneData {
    std::string file, name;
    Json json;
    std::vector<PicturePtr> pictures;
    std::vector<ClipPtr> sounds;
    // Every description in "nodes" and "templates", children included, by id. Both share this one
    // map, so an id must be unique across them.
    std::unordered_map<int, const Json*> described;
    /// The scene's own nodes, which copies of its templates may refer to.
    BuiltById built;

    void Index(const Json& nodes) {
        for (const Json& node : nodes) {
            described[Whole<int>(node.at("id"))] = &node;
            Index(ListOf(node, "children"));
        }
    }
};

// Sharing the scene keeps alive the JSON that `node` points into, so a Template can outlive its
// SceneFile.
struct Blueprint {
    std::shared_ptr<SceneData> scene;
    const Json* node;
};

/// Makes nodes from their descriptions: first the tree, then the fields, which may point anywhere in it.
class SceneBuilder {
public:
    explicit SceneBuilder(std::shared_ptr<SceneData> scene) : scene(std::move(scene)) {}

    std::vector<Ref<Node>> Build(const std::vector<const Json*>& descriptions, Ref<Node> parent, bool is_scene) {
        std::vector<Ref<Node>> tops;
        try {
            for (const Json* description : descriptions)
                Make(*description, tops.emplace_back(Node::Create("", parent)));
            // Starts only when every node and component exists, because a field may refer to one
            // that comes later in the file.
            for (size_t i = 0; i < components_.size(); ++i) Fill(*components_[i], *fields_[i]);
        } catch (const std::exception& e) {
            World::Get().Destroy(tops);
            throw Error("{}: {}", scene->file, e.what());
        }
        // Copies of a template are not recorded, so they never replace the scene's own nodes in
        // Lookup. Building the scene again does replace them.
        if (is_scene) scene->built = std::move(built_);
        // The world is given the components only once all of them have their fields.
        World::Get().Introduce(components_);
        return tops;
    }

    const Built& Lookup(const Json& id) const {
        // The build's own nodes come first, so a reference inside a template leads to the same
        // copy, not to another one. An id from outside it falls back to the scene's nodes, and
        // at() throws if it is not there either.
        const auto own = built_.find(Whole<int>(id));
        return own != built_.end() ? own->second : scene->built.at(Whole<int>(id));
    }

    const std::shared_ptr<SceneData> scene;

private:
    void Make(const Json& description, Ref<Node> node) {
        auto read = [&](const char* key, auto& member) {
            // A key that is left out keeps the node's default.
            if (auto found = description.find(key); found != description.end()) FieldValue(&*found, *this).Read(member);
        };
        read("name", node->name);
        read("tag", node->tag);
        read("position", node->position);
        read("size", node->size);
        read("anchor_min", node->anchor_min);
        read("anchor_max", node->anchor_max);
        read("pivot", node->pivot);
        read("scale", node->scale);
        read("rotation", node->rotation);
        read("flip", node->flip);
        read("alpha", node->alpha);
        node->SetActive(description.value("active", true));
        node->blueprint_ = std::make_shared<Blueprint>(scene, &description);

        Built& built = built_[Whole<int>(description.at("id"))] = {node};
        for (const Json& component : ListOf(description, "components")) {
            const auto name = component.at("type").get<std::string>();
            const TypeInfo* type = TypeInfo::Named(name);
            // `create` is null for records and abstract components, which are listed but cannot be
            // attached.
            if (!type || !type->create) throw Error("{}: unknown component {}", node->Path(), name);
            built.components.emplace_back(node->Attach(type->create(), component.value("enabled", true)));
            components_.push_back(built.components.back());
            // Kept parallel to components_: Build fills components_[i] from fields_[i].
            fields_.push_back(&ListOf(component, "fields"));
        }
        for (const Json& child : ListOf(description, "children")) Make(child, Node::Create("", node));
    }

    void Fill(Component& component, const Json& fields) {
        try {
            // Of() cannot return null here, as Make created the component from its listed type.
            // The cast gives the complete object's address, which ReadRecord expects.
            FieldValue(&fields, *this).ReadRecord(*TypeInfo::Of(typeid(component)), dynamic_cast<void*>(&component));
        } catch (const std::exception& e) {
            // The message gains context on its way out: the node's path and the type here, the
            // file's name in Build.
            throw Error("{}: {}: {}", component.Self()->Path(), NameOf(typeid(component)), e.what());
        }
    }

    BuiltById built_;
    std::vector<Ref<Component>> components_;
    std::vector<const Json*> fields_;
};

SceneFile::SceneFile(Archive& archive) : data_(std::make_shared<SceneData>(archive.Name())) {
    try {
        data_->json = Json::parse(archive.Read("scene.json"), [](int depth, Json::parse_event_t, Json&) {
            // Throwing from the callback stops the parser at once; returning true keeps the value.
            return depth < kDeepestNesting ? true : throw Error("nested too deeply");
        });
        const Json& json = data_->json;
        data_->name = json.at("name");
        // Stores pointers into data_->json, so it can only run once the parsed JSON is in place.
        data_->Index(json.at("nodes"));
        data_->Index(ListOf(json, "templates"));
        // Fields refer to pictures and sounds by position, so both lists must keep the file's
        // order.
        for (const Json& picture : ListOf(json, "pictures")) {
            data_->pictures.push_back(Picture::FromFile(archive.Read(picture.at("file").get<std::string>()),
                                                        picture.at("name"), picture.value("border", 0.f)));
        }
        for (const Json& sound : ListOf(json, "sounds")) {
            data_->sounds.push_back(Clip::FromMp3(archive.Read(sound.get<std::string>()), sound));
        }
    } catch (const std::exception& e) {
        throw Error("{}: {}", archive.Name(), e.what());
    }
}

const std::string& SceneFile::Name() const { return data_->name; }

void SceneFile::Build() const {
    std::vector<const Json*> descriptions;
    // The constructor has already required "nodes", so this operator[] finds the key and does not
    // insert one.
    for (const Json& node : data_->json["nodes"]) descriptions.push_back(&node);
    SceneBuilder(data_).Build(descriptions, nullptr, true);
}

Template SceneFile::FirstNode() const {
    const Json& nodes = data_->json["nodes"];
    if (nodes.empty()) throw Error("{} has no nodes", data_->file);
    return Template(std::make_shared<Blueprint>(data_, &nodes.front()));
}

Ref<Node> Template::Instantiate(Ref<Node> parent) const {
    if (!blueprint_) throw Error("used a Template that was never set");
    // One description yields one top node, so front() exists. Each call has its own builder and
    // thus its own map of ids, which keeps copies apart.
    return SceneBuilder(blueprint_->scene).Build({blueprint_->node}, parent, false).front();
}

namespace {
// FieldValue holds a void* so that reflection.h need not include the JSON library; this restores
// the type.
const Json& JsonOf(const void* data) { return *static_cast<const Json*>(data); }
}  // namespace

void FieldValue::Read(bool& value) const { JsonOf(data_).get_to(value); }
void FieldValue::Read(int& value) const { value = Whole<int>(JsonOf(data_)); }
void FieldValue::Read(float& value) const { JsonOf(data_).get_to(value); }
void FieldValue::Read(std::string& value) const { JsonOf(data_).get_to(value); }

void FieldValue::Read(Vec2& value) const {
    // Throws if the value is not an array or has fewer than two numbers.
    const auto [x, y] = JsonOf(data_).get<std::array<float, 2>>();
    value = {x, y};
}

void FieldValue::Read(Color& value) const {
    const auto [r, g, b, a] = JsonOf(data_).get<std::array<float, 4>>();
    value = {r, g, b, a};
}

void FieldValue::Read(Ref<Node>& value) const {
    const Json& json = JsonOf(data_);
    value = json.is_null() ? nullptr : builder_->Lookup(json).node;
}

void FieldValue::Read(Ref<Component>& value) const {
    const Json& json = JsonOf(data_);
    // [7, 1] is the second component of node 7. Whole refuses a negative index and at() one past
    // the end.
    value = json.is_null() ? nullptr : builder_->Lookup(json.at(0)).components.at(Whole<size_t>(json.at(1)));
}

void FieldValue::Read(PicturePtr& value) const {
    const Json& json = JsonOf(data_);
    value = json.is_null() ? nullptr : builder_->scene->pictures.at(Whole<size_t>(json));
}

void FieldValue::Read(ClipPtr& value) const {
    const Json& json = JsonOf(data_);
    value = json.is_null() ? nullptr : builder_->scene->sounds.at(Whole<size_t>(json));
}

void FieldValue::Read(Template& value) const {
    const Json& json = JsonOf(data_);
    // Leaves the Template as it was; one that was never set throws in Instantiate.
    if (json.is_null()) return;
    value = Template(std::make_shared<Blueprint>(builder_->scene, builder_->scene->described.at(Whole<int>(json))));
}

void FieldValue::ReadRecord(const TypeInfo& type, void* record) const {
    for (const auto& [name, value] : Members()) {
        // Starts afresh for each name, because FindField moves it to the base that lists the
        // field.
        void* holder = record;
        const FieldInfo* field = type.FindField(name, &holder);
        if (!field) throw Error("unknown field {}", name);
        field->read(holder, value);
    }
}

Callback<Arguments> FieldValue::Handler() const {
    const Json& json = JsonOf(data_);
    Ref<Component> target;
    FieldValue(&json.at("target"), *builder_).Read(target);
    const auto name = json.at("method").get<std::string>();
    Component& component = *target;
    // Looked up while the scene is built, so a wrong method name fails the build instead of the
    // event that would call it.
    const MethodInfo* method = TypeInfo::Of(typeid(component))->FindMethod(name);
    if (!method) throw Error("unknown method {}", name);

    std::optional<Arguments> fixed;
    // Fixed arguments are converted once, here, to the method's parameter types. They then replace
    // whatever the event passes.
    if (json.contains("arguments")) fixed = method->read_arguments(FieldValue(&json["arguments"], *builder_).Items());
    // Captures copies, as the locals are gone when the event fires. CallByName compares the number
    // of arguments at each call.
    return {target, [=](const Arguments& raised) { CallByName(*target, name, fixed.value_or(raised)); }};
}

std::vector<FieldValue> FieldValue::Items() const {
    std::vector<FieldValue> items;
    // get_ref throws for anything but an array, whereas looping over the JSON value directly would
    // treat a lone number as a list of one.
    for (const Json& item : JsonOf(data_).get_ref<const Json::array_t&>()) items.emplace_back(&item, *builder_);
    return items;
}

std::vector<std::pair<std::string, FieldValue>> FieldValue::Members() const {
    std::vector<std::pair<std::string, FieldValue>> members;
    // `value` refers to the element inside the scene's JSON, so its address stays valid after the
    // loop. The empty array that stands for missing "fields" gives no members.
    for (const auto& [key, value] : JsonOf(data_).items()) members.emplace_back(key, FieldValue(&value, *builder_));
    return members;
}

}  // namespace engine
