// What an editor of scenes would need to know. Nothing here acts while the app runs.
#pragma once

#include <string>

#include "engine/base/math.h"

namespace OrvaneEngine {

/// Places in the project that is the working directory.
namespace PathUtil {

std::string GameInfoPath();
std::string BuildSceneInfoPath();
std::string ResourcesPath();
std::string StreamingAssetsPath();

/// Whether the folder was there before the call.
bool EditorResourcesExists(bool createDirectory);
bool EditorStreamingAssetsExists(bool createDirectory);

}  // namespace PathUtil

namespace EditorExtension {

/// A note beside a field.
struct InformationAttribute {
    enum class InformationType { Error, Info, None, Warning };

    std::string message;
    InformationType type = InformationType::None;
    bool message_after_property = false;
};

/// A field that is shown, tinted, but cannot be changed.
struct ReadOnlyAttributes {
    engine::Color color{0.5f, 0.5f, 0.5f};
};

/// A field that is changed through a property.
struct SetPropertyAttribute {
    std::string propertyName;
    bool dirty = false;
};

}  // namespace EditorExtension
}  // namespace OrvaneEngine
