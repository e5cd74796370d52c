// Whatever a bundle holds, loading and running it gives a scene or an Error. Bytes made from nothing would never get
// past the checksums, so the input is read as edits: to a good bundle, or to one of its entries before it is packed.
#include <fuzzer/FuzzedDataProvider.h>

#include "engine/assets/archive.h"
#include "engine/assets/bundle.h"
#include "engine/base/error.h"
#include "engine/render/draw_list.h"
#include "engine/runtime.h"
#include "engine/scene/scenes.h"
#include "engine/testing/sample_scene.h"

namespace {

using namespace engine;

void Edit(std::string& bytes, FuzzedDataProvider& edits) {
    while (edits.remaining_bytes() > 0) {
        const auto at = edits.ConsumeIntegralInRange<size_t>(0, bytes.size());
        const auto length = edits.ConsumeIntegralInRange<size_t>(0, 8);
        bytes.replace(at, length, edits.ConsumeRandomLengthString(16));
    }
}

std::string DamagedBundle(FuzzedDataProvider edits) {
    auto entries = SampleScene();
    const bool after_packing = edits.ConsumeBool();
    if (!after_packing) Edit(entries[edits.ConsumeBool() ? "scene.json" : "dot.png"], edits);
    std::string bytes = MakeArchive(entries);
    Edit(bytes, edits);
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Runtime runtime;
    try {
        const auto bundle = Bundle::FromBytes(DamagedBundle({data, size}), "fuzz.ab");
        Scenes::Load(bundle->SceneName());
        runtime.Frame(0.5, [] {
            for (const Quad& quad : DrawWorld()) quad.picture->Pixels();
        });
    } catch (const Error&) {  // NOLINT(bugprone-empty-catch): the right answer to a damaged bundle
    }
    return 0;
}
