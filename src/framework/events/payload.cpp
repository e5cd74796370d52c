// After the mark come, for the payload and each one inside it, its type's name and its bytes, each behind its length.
#include "framework/events/payload.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/base/log.h"
#include "engine/scene/reflection.h"

namespace OrvaneEngine::Tools {

using namespace engine;

namespace {

/// No UTF-8 text begins like this.
constexpr std::string_view kMark = "\xFF\x01";
constexpr int kMaxDepth = 32;

struct PayloadType {
    std::string name;
    const std::type_info* type;
    PayloadParts (*split)(const std::any&);
    std::any (*build)(PayloadParts);
};

template <class Number>
std::string BytesOf(Number number) {
    return {reinterpret_cast<const char*>(&number), sizeof number};
}

template <class Number>
Number NumberIn(std::string_view bytes) {
    Number number;
    if (bytes.size() != sizeof number) throw Error("a number of {} bytes, not {}", bytes.size(), sizeof number);
    std::memcpy(&number, bytes.data(), sizeof number);
    return number;
}

template <class Number>
PayloadType NumberType(const char* name) {
    return {name, &typeid(Number), [](const std::any& n) { return PayloadParts{BytesOf(std::any_cast<Number>(n))}; },
            [](PayloadParts parts) { return std::any(NumberIn<Number>(parts.bytes)); }};
}

template <class Text>
PayloadType TextType() {
    return {"text", &typeid(Text), [](const std::any& text) { return PayloadParts{std::any_cast<Text>(text)}; },
            [](PayloadParts parts) { return std::any(std::move(parts.bytes)); }};
}

/// Filled before main and constant from then on.
std::vector<PayloadType>& Types() {
    static std::vector<PayloadType> types = {TextType<std::string>(),    TextType<const char*>(),
                                             NumberType<int32_t>("int"), NumberType<int64_t>("long"),
                                             NumberType<float>("float"), NumberType<double>("double")};
    return types;
}

[[maybe_unused]] const bool kBoolRegistered = RegisterPayload<bool>();

std::string Counted(const std::string& bytes) { return BytesOf(static_cast<uint32_t>(bytes.size())) + bytes; }

std::string_view Take(std::string_view& input, size_t count) {
    if (count > input.size()) throw Error("{} bytes are announced but {} are left", count, input.size());
    return std::exchange(input, input.substr(count)).substr(0, count);
}

std::string_view TakeCounted(std::string_view& input) {
    return Take(input, NumberIn<uint32_t>(Take(input, sizeof(uint32_t))));
}

void CheckDepth(int depth) {
    if (depth >= kMaxDepth) throw Error("payloads are nested more than {} deep", kMaxDepth);
}

std::string Write(const std::any& value, int depth) {
    CheckDepth(depth);
    const auto type = std::ranges::find_if(Types(), [&](const auto& known) { return *known.type == value.type(); });
    if (type == Types().end()) throw Error("{} is no payload type: see RegisterPayload", NameOf(value.type()));
    const PayloadParts parts = type->split(value);
    return Counted(type->name) + Counted(parts.bytes) + (parts.inner.has_value() ? Write(parts.inner, depth + 1) : "");
}

std::any Read(std::string_view input, int depth) {
    CheckDepth(depth);
    const auto type = std::ranges::find(Types(), TakeCounted(input), &PayloadType::name);
    if (type == Types().end()) throw Error("the type is not registered");
    PayloadParts parts{std::string(TakeCounted(input))};
    if (!input.empty()) parts.inner = Read(input, depth + 1);
    return type->build(std::move(parts));
}

}  // namespace

bool RegisterPayload(const std::type_info& type, PayloadParts (*split)(const std::any&),
                     std::any (*build)(PayloadParts)) {
    Types().push_back({NameOf(type), &type, split, build});
    return true;
}

std::string Serialize(const std::any& obj) {
    try {
        return std::string(kMark) + Write(obj, 0);
    } catch (const std::exception& e) {
        throw Error("serilize faild:{}", e.what());
    }
}

std::any Deserialize(std::string_view buffer) {
    try {
        if (!buffer.starts_with(kMark)) throw Error("the bytes are no serialized object");
        return Read(buffer.substr(kMark.size()), 0);
    } catch (const std::exception& e) {
        Log::Info("object deserilize falid ,{}", e.what());
        return {};
    }
}

}  // namespace OrvaneEngine::Tools
