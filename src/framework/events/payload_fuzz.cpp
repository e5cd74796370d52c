// Any bytes give either nothing, or a payload whose own bytes read back unchanged.
#include <cstdlib>

#include "engine/base/log.h"
#include "framework/events/event_dispatcher.h"
#include "framework/events/payload.h"

using namespace OrvaneEngine;

namespace {

void Check(const std::string& bytes) {
    const std::any payload = Tools::Deserialize(bytes);
    if (!payload.has_value()) return;
    const std::string written = Tools::Serialize(payload);
    if (Tools::Serialize(Tools::Deserialize(written)) != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
    engine::Log::SetLevel(engine::Log::Level::Error);
    Check({data, size});
    // As an event's argument too: the fuzzer would take long to guess that type's name.
    static const std::string kEvent = Tools::Serialize(EventDispatcher::Event{"name", {}});
    Check(kEvent + std::string(data, size));
    return 0;
}
