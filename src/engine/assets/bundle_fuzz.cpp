// Whatever a bundle holds, loading and running it gives a scene or an Error. Bytes made from nothing would never get
// past the checksums, so the input is read as edits: to a good bundle, or to one of its entries before it is packed.
// The good bundle is the sample scene, with its picture as a PNG or as a JPEG file that claims sides of the input's
// choice, or with numbers of the input's choice at and past the bounds of what the scene reader takes: edits alone
// would take long to make either.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>

#include "engine/assets/archive.h"
#include "engine/assets/bundle.h"
#include "engine/base/error.h"
#include "engine/render/draw_list.h"
#include "engine/runtime.h"
#include "engine/scene/scenes.h"
#include "engine/testing/jpeg.h"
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

/// Negative, fractional, too large for an int, for 64 bits, for any integer, and no number at all.
constexpr std::string_view kOddNumbers[] = {
    "-1",  "-2147483648",         "2147483647", "2147483648",          "-2147483649",          "0.5",   "1e44", "-1e44",
    "4.0", "9223372036854775807", "-0",         "9223372036854775808", "18446744073709551616", "\"1\"", "null",
};

/// Each number in the text, outside its strings, stays or gives way to one of those.
std::string WithOddNumbers(std::string_view text, FuzzedDataProvider& edits) {
    std::string out;
    bool in_string = false;
    for (size_t at = 0; at < text.size();) {
        const size_t length = in_string ? 0 : std::min(text.find_first_not_of("-.0123456789", at), text.size()) - at;
        if (length == 0) {
            in_string ^= text[at] == '"';
            out += text[at++];
            continue;
        }
        const auto choice = edits.ConsumeIntegralInRange<size_t>(0, std::size(kOddNumbers));
        out += choice == 0 ? text.substr(at, length) : kOddNumbers[choice - 1];
        at += length;
    }
    return out;
}

/// Sides for the JPEG's frame header to claim: its own, none, and past the most that a picture may have.
constexpr uint16_t kJpegSides[] = {8, 0, 8193, 12000, 65500, 65535};

std::map<std::string, std::string> GoodEntries(FuzzedDataProvider& edits) {
    auto entries = SampleScene();
    std::string& scene = entries.at("scene.json");
    switch (edits.ConsumeIntegralInRange(0, 2)) {
        case 0: break;
        case 1: {
            static const std::string kJpeg = EncodeJpeg(Bitmap(8, 8, {40, 160, 250, 255}), 50);
            entries.erase("dot.png");
            const uint16_t width = edits.PickValueInArray(kJpegSides), height = edits.PickValueInArray(kJpegSides);
            entries["dot.jpg"] = ClaimingSides(kJpeg, width, height);
            scene.replace(scene.find("dot.png"), 7, "dot.jpg");
            break;
        }
        default: scene = WithOddNumbers(scene, edits);
    }
    return entries;
}

std::string DamagedBundle(FuzzedDataProvider edits) {
    auto entries = GoodEntries(edits);
    const bool after_packing = edits.ConsumeBool();
    if (!after_packing) {
        const bool picture = edits.ConsumeBool();
        Edit(entries[picture ? (entries.contains("dot.png") ? "dot.png" : "dot.jpg") : "scene.json"], edits);
    }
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
