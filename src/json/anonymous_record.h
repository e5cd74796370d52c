// A record made on the spot, for a request body that is only ever written.
//
//     JsonMapper::ToJson(AnonymousRecord{{"key", "stars"}, {"ids", ids}, {"device", AnonymousRecord{{"tv", true}}}});
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "json/type.h"

namespace json {

/// Owns copies of its members. Reading one gives none.
class AnonymousRecord {
public:
    class Member {
    public:
        template <class T>
        Member(std::string name, T value) : name_(std::move(name)) {
            using Stored = std::conditional_t<std::is_convertible_v<T, std::string_view>, std::string, T>;
            value_ = std::shared_ptr<void>(new Stored(std::move(value)));
            type_ = &TypeOf<Stored>();
        }
        Part AsPart() const { return {{value_.get(), type_}, name_}; }

    private:
        std::string name_;
        std::shared_ptr<void> value_;
        const Type* type_;
    };

    AnonymousRecord() = default;
    AnonymousRecord(std::initializer_list<Member> members) : members_(members) {}

    /// Adds a member after the others.
    void Add(Member member) { members_.push_back(std::move(member)); }

    Parts JsonMembers() const {
        Parts parts;
        for (const Member& member : members_) parts.push_back(member.AsPart());
        return parts;
    }

private:
    std::vector<Member> members_;
};

}  // namespace json
