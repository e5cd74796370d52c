#include "framework/recognition/tangram_core.h"

#include "engine/base/log.h"
#include "framework/native/native.h"

namespace OrvaneEngine::Camera {

using namespace engine;

COMPONENT(TangramCore, Component) {
    OPTIONAL_FIELD(data);
    OPTIONAL_FIELD(animator);
    METHOD(SetTangramData);
}

std::string TangramCore::SetTangramData() {
    std::string pieces;
    for (const std::string& piece : data) pieces += (pieces.empty() ? "[" : ",[") + piece + "]";
    const std::string figure = "[[" + pieces + "]]";
    try {
        Native_setTangram(figure.c_str());
    } catch (const Native::NotFound& e) {
        Log::Debug("{}", e.what());
    }
    return figure;
}

}  // namespace OrvaneEngine::Camera
