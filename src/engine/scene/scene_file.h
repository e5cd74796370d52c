// SceneFile: a packed scene, read and ready to be built. The pack tool writes these.
//
// It is a zip of pictures, sounds and "scene.json":
//     {"name": text, "nodes": [node], "templates": [node],
//      "pictures": [{"file": entry, "name": text, "border": pixels}], "sounds": [entry]}
//     node:      {"id": number, unique in the file, "name", "tag", "active", "position", "size", "anchor_min",
//                 "anchor_max", "pivot", "scale", "rotation", "flip", "alpha", "components": [component],
//                 "children": [node]}; all but "id" may be left out
//     component: {"type": "Namespace.Class", "enabled": bool, "fields": {name: value}}
// A value, by the field's Shape: Point [x, y]; Colour [r, g, b, a] from 0 to 1; Enum its number; NodeRef and Copyable a
// node's id; ComponentRef [id, index among that node's components]; Drawing and Sound an index into "pictures" and
// "sounds"; any of these last five null for none; List an array; Map and Record an object; Handlers an array of
// {"target": ComponentRef, "method": name, "arguments": [value]}, where without "arguments" the event's own are passed.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/template.h"

namespace engine {

class Archive;
struct SceneData;

class SceneFile {
public:
    /// A damaged file throws an Error that names it.
    explicit SceneFile(Archive& archive);

    const std::string& Name() const;

    /// Makes its nodes at the top of the world. On a failure none of them stays.
    void Build() const;
    /// Its first node, for a file that holds one object rather than a scene.
    Template FirstNode() const;

private:
    std::shared_ptr<SceneData> data_;
};

}  // namespace engine
