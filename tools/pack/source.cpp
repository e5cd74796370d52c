/*
 * Turns YAML text into a tree of immutable values that remember their file and line, and reads
 * them strictly. Parse lets Reader walk the parsed nodes once; afterwards nothing refers to the
 * YAML library. Copies share their data through a pointer, so With and Without build a new map and
 * leave the old one as it was. Wrong input ends in Fail, which puts the position of the value it
 * is called on before the message.
 */
#include "pack/source.h"

#include <fmt/format.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <charconv>

#include "engine/base/error.h"
#include "engine/base/files.h"

namespace pack {

struct Source::Data {
    Type type = Type::Nothing;
    // One string shared by the whole tree; null when the value stems from a default-constructed
    // Source.
    std::shared_ptr<const std::string> file;
    int line = 0;
    std::string text;
    std::vector<Source> items;
    std::vector<Entry> entries;
};

struct Source::Reader {
    std::shared_ptr<const std::string> file;

    // The caller passes the line because a map member counts as written where its key stands, even
    // if its value begins further down. Marks count from 0, hence the added 1. A null node matches
    // no branch and stays Nothing, but keeps its line.
    Source Read(const YAML::Node& node, int line) const {
        Data data{.file = file, .line = line};
        if (node.IsScalar()) {
            data.type = Type::Scalar;
            data.text = node.Scalar();
        } else if (node.IsSequence()) {
            data.type = Type::List;
            for (const auto& item : node) data.items.push_back(Read(item, item.Mark().line + 1));
        } else if (node.IsMap()) {
            data.type = Type::Map;
            for (const auto& member : node) {
                const std::string& key = member.first.Scalar();
                Source value = Read(member.second, member.first.Mark().line + 1);
                // Failing on the new value makes the message name the line of the second key, not
                // the first.
                if (std::ranges::count(data.entries, key, &Entry::first)) value.Fail("'{}' is given twice", key);
                data.entries.emplace_back(key, std::move(value));
            }
        }
        return Source(std::move(data));
    }
};

namespace {

template <class T>
bool ParseWhole(std::string_view text, T& value) {
    // from_chars stops quietly at the first character it can't use, so the end is compared as
    // well: "12px" would otherwise pass as 12. Empty text, a leading space or plus sign, and a
    // value out of range fail too.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

Source::Source(Data data) : data_(std::make_shared<const Data>(std::move(data))) {}

Source Source::Load(const std::string& file) { return Parse(engine::ReadFile(file), file); }

Source Source::Parse(const std::string& yaml, const std::string& file) {
    try {
        return Reader{std::make_shared<const std::string>(file)}.Read(YAML::Load(yaml), 1);
    } catch (const YAML::Exception& e) {
        throw engine::Error("{}:{}: {}", file, e.mark.line + 1, e.msg);
    }
}

Source::Type Source::Kind() const { return data_ ? data_->type : Type::Nothing; }

// Gives derived values the position of this one, so that complaints about them still lead to a
// place in the source.
Source::Data Source::Here(Type type) const {
    return {.type = type, .file = data_ ? data_->file : nullptr, .line = Line()};
}

Source Source::MakeScalar(std::string text) const {
    Data data = Here(Type::Scalar);
    data.text = std::move(text);
    return Source(std::move(data));
}

Source Source::MakeList(std::vector<Source> items) const {
    Data data = Here(Type::List);
    data.items = std::move(items);
    return Source(std::move(data));
}

Source Source::MakeMap(std::vector<Entry> entries) const {
    Data data = Here(Type::Map);
    data.entries = std::move(entries);
    return Source(std::move(data));
}

// A replaced member keeps its place in the order, a new one goes last. Called on nothing, this
// makes a map of one member; on a scalar or a list it fails.
Source Source::With(const std::string& key, Source value) const {
    std::vector<Entry> entries = Entries();
    auto found = std::ranges::find(entries, key, &Entry::first);
    if (found == entries.end()) {
        entries.emplace_back(key, std::move(value));
    } else {
        found->second = std::move(value);
    }
    return MakeMap(std::move(entries));
}

// A key that isn't there is no error. The result is a map even when called on nothing, and an
// empty map counts as true.
Source Source::Without(std::string_view key) const {
    std::vector<Entry> entries = Entries();
    std::erase_if(entries, [&](const Entry& entry) { return entry.first == key; });
    return MakeMap(std::move(entries));
}

const std::string& Source::Text() const {
    if (!IsScalar()) Fail("expected a single value, found {}", Flow());
    return data_->text;
}

int Source::Int() const {
    int value = 0;
    if (!ParseWhole(Text(), value)) Fail("expected a whole number, found {}", Flow());
    return value;
}

float Source::Number() const {
    float value = 0;
    if (!ParseWhole(Text(), value)) Fail("expected a number, found {}", Flow());
    return value;
}

bool Source::Bool() const {
    // Spelling is exact: "yes" and "True" are refused.
    if (Text() != "true" && Text() != "false") Fail("expected true or false, found {}", Flow());
    return Text() == "true";
}

// A missing member is a temporary, so the empty results of these two must not lie inside it.
const std::vector<Source>& Source::Items() const {
    static const std::vector<Source> kNone;
    // Nothing passes as an empty list, so optional lists need no check by the caller.
    if (*this && !IsList()) Fail("expected a list, found {}", Flow());
    return IsList() ? data_->items : kNone;
}

const std::vector<Source::Entry>& Source::Entries() const {
    static const std::vector<Entry> kNone;
    if (*this && !IsMap()) Fail("expected a map, found {}", Flow());
    return IsMap() ? data_->entries : kNone;
}

Source Source::operator[](std::string_view key) const {
    if (IsMap()) {
        auto found = std::ranges::find(data_->entries, key, &Entry::first);
        if (found != data_->entries.end()) return found->second;
    }
    // The empty result carries this value's line, so a later complaint about the missing member
    // points at the map that lacks it.
    return Source(Here(Type::Nothing));
}

Source Source::Required(std::string_view key) const {
    Source member = (*this)[key];
    // A member that is present but null also counts as missing.
    if (!member) Fail("'{}' is missing", key);
    return member;
}

void Source::Allow(std::initializer_list<std::string_view> keys) const {
    for (const auto& [key, value] : Entries()) {
        if (!std::ranges::count(keys, key)) value.Fail("unknown key '{}'; use one of: {}", key, fmt::join(keys, ", "));
    }
}

const std::string& Source::File() const {
    static const std::string kUnknown = "<unknown>";
    return data_ && data_->file ? *data_->file : kUnknown;
}

std::string Source::Folder() const {
    const size_t slash = File().rfind('/');
    // "videos/a.yaml" gives "videos", and a bare "a.yaml" gives ".".
    return slash == std::string::npos ? "." : File().substr(0, slash);
}

int Source::Line() const { return data_ ? data_->line : 0; }

std::string Source::Flow() const {
    std::vector<std::string> parts;
    switch (Kind()) {
        case Type::Nothing: return "nothing";
        case Type::Scalar: return data_->text;
        case Type::List:
            for (const Source& item : data_->items) parts.push_back(item.Flow());
            return fmt::format("[{}]", fmt::join(parts, ", "));
        case Type::Map:
            for (const auto& [key, value] : data_->entries) parts.push_back(key + ": " + value.Flow());
            // Doubled braces print as one; the pair inside them is the placeholder.
            return fmt::format("{{{}}}", fmt::join(parts, ", "));
    }
    return {};
}

void Source::Throw(const std::string& message) const { throw engine::Error("{}:{}: {}", File(), Line(), message); }

}  // namespace pack
