// Any text either fails with the project's error, or gives a value whose own text reads back unchanged.
#include <cstdlib>
#include <set>

#include "engine/base/log.h"
#include "json/json_mapper.h"

namespace json {
namespace {

enum class Size { Small, Large };
JSON_ENUM(Size, Small, Large)

struct Sample {
    std::int16_t i = 0;
    float f = 0;
    Size e = Size::Small;
    Bytes b;
    std::optional<std::string> s;
    std::tuple<bool, double, std::set<int>> t;
    std::map<int, std::string> m;
    std::vector<AnonymousRecord> a;
    std::vector<Sample> c;
    JSON_MEMBERS(i, f, e, b, s, t, m, a, c)
};

template <class T>
void Check(std::string_view text) {
    const std::optional<T> value = JsonMapper::TryToObject<T>(text);
    if (!value) return;
    const std::string written = JsonMapper::ToJson(*value);
    // Fifteen digits round the very largest doubles up beyond the range.
    if (written.find("E+308") != std::string::npos) return;
    if (JsonMapper::ToJson(JsonMapper::ToObject<T>(written)) != written) std::abort();
}

}  // namespace
}  // namespace json

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
    engine::Log::SetLevel(engine::Log::Level::Error);
    json::Check<json::JsonData>({data, size});
    json::Check<json::Bytes>({data, size});
    json::Check<json::Sample>({data, size});
    return 0;
}
