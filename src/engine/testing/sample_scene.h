// A small packed scene that uses most kinds of field.
#pragma once

#include <map>
#include <string>

#include "engine/render/bitmap.h"

namespace engine {

/// The entries of its archive. A click on "Stage/button" switches "Stage/lamp" on.
inline std::map<std::string, std::string> SampleScene() {
    return {{"dot.png", Bitmap(4, 2, {255, 0, 0, 255}).EncodePng()}, {"scene.json", R"({
"name": "Sample", "pictures": [{"file": "dot.png", "name": "dot"}], "sounds": [],
"nodes": [{"id": 1, "name": "Stage", "components": [{"type": "engine.Canvas"}], "children": [
  {"id": 2, "name": "button", "size": [80, 40], "position": [10, 20], "components": [
    {"type": "engine.Image", "fields": {"picture": 0, "color": [1, 1, 1, 0.5]}},
    {"type": "engine.Button", "fields": {"hover_look": 3,
      "on_click": [{"target": [4, 0], "method": "Set", "arguments": [true]}]}}],
   "children": [{"id": 3, "name": "ring", "active": false}]},
  {"id": 4, "name": "lamp", "components": [{"type": "engine.Toggle"}, {"type": "engine.Animator", "fields": {
    "states": {"idle": {"loop": true, "tracks": [{"property": 1, "keys": [[0, 0], [1, 9]]}]}}}}]}]}]})"}};
}

}  // namespace engine
