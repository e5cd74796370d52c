// A piece of a YAML source that knows where it was written, so that every complaint can name file and line.
#pragma once

#include <fmt/core.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pack {

/// An immutable value: nothing, a scalar, a list or a map. Cheap to copy and safe to share between threads.
/// Reading it as the wrong kind throws an engine::Error of the form "file:line: message".
class Source {
public:
    using Entry = std::pair<std::string, Source>;

    Source() = default;
    static Source Load(const std::string& file);
    static Source Parse(const std::string& yaml, const std::string& file = "<text>");

    /// New values that count as written where this one was.
    Source MakeScalar(std::string text) const;
    Source MakeList(std::vector<Source> items) const;
    Source MakeMap(std::vector<Entry> entries) const;
    /// This map with one member set, or without one.
    Source With(const std::string& key, Source value) const;
    Source Without(std::string_view key) const;

    /// False for a member that is missing or null.
    explicit operator bool() const { return Kind() != Type::Nothing; }
    bool IsScalar() const { return Kind() == Type::Scalar; }
    bool IsList() const { return Kind() == Type::List; }
    bool IsMap() const { return Kind() == Type::Map; }

    const std::string& Text() const;
    int Int() const;
    float Number() const;
    bool Bool() const;
    std::string Text(std::string_view fallback) const { return *this ? Text() : std::string(fallback); }
    int Int(int fallback) const { return *this ? Int() : fallback; }
    float Number(float fallback) const { return *this ? Number() : fallback; }
    bool Bool(bool fallback) const { return *this ? Bool() : fallback; }

    /// A list's items and a map's members, in written order; none for nothing.
    const std::vector<Source>& Items() const;
    const std::vector<Entry>& Entries() const;
    /// A map's member; nothing when it is missing or this is not a map.
    Source operator[](std::string_view key) const;
    Source Required(std::string_view key) const;
    /// Fails on a member that is not among `keys`.
    void Allow(std::initializer_list<std::string_view> keys) const;

    const std::string& File() const;
    /// The folder of File(), where its own drawings and recordings lie.
    std::string Folder() const;
    int Line() const;
    /// The value on one line, in flow style: "{group: banana, count: 3}".
    std::string Flow() const;

    template <class... Args>
    [[noreturn]] void Fail(fmt::format_string<Args...> format, Args&&... args) const {
        Throw(fmt::vformat(format, fmt::make_format_args(args...)));
    }

private:
    enum class Type { Nothing, Scalar, List, Map };
    struct Data;
    struct Reader;

    explicit Source(Data data);
    Type Kind() const;
    Data Here(Type type) const;
    [[noreturn]] void Throw(const std::string& message) const;

    std::shared_ptr<const Data> data_;
};

}  // namespace pack
