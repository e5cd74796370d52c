#include "json/self_check.h"

#include <set>

#include "engine/base/log.h"
#include "engine/scene/reflection.h"
#include "json/json_mapper.h"

namespace json {
namespace {

using engine::Vec2;
using std::optional;
using std::string;
using std::vector;

struct StructTest {
    int i = 0;
    float f = 0;
    optional<string> s;
    JSON_MEMBERS(i, f, s)
};
using ClassTest = optional<StructTest>;

struct Inner {
    vector<vector<string>> ss;
    std::map<int, Vec2> dv;
    JSON_MEMBERS(ss, dv)
};

struct Outer {
    optional<vector<Inner>> inners;
    optional<std::set<int>> st;
    JSON_MEMBERS(inners, st)
};

struct MyClass123 {
    struct Vec {
        string str;
        float x = 0;
        double y = 0;
        JSON_MEMBERS(str, x, y)
    };
    Vec2 fv2{}, pv2{};
    Vec my_v;
    JSON_MEMBERS(fv2, pv2, my_v)
};

template <class T>
void Show(std::initializer_list<std::string_view> texts) {
    for (std::string_view text : texts) engine::Log::Info("{}", JsonMapper::ToJson(JsonMapper::ToObject<T>(text)));
}

/// Registers a mapper that writes a T as an array of the given fields.
template <class T, class... Fields>
void RegisterAsArray(Fields T::*... fields) {
    JsonMapper::RegisterCustomMapper([](const Type& type) { return type.Is<T>(); }, 1,
                                     [=](JsonWriter& writer, Value value, JsonMapper& cont) {
                                         cont.WriteValue(writer, Value::Of(std::tuple(value.As<T>().*fields...)));
                                     },
                                     [=](JsonReader& reader, Value value, JsonMapper& cont) {
                                         std::tuple<Fields...> array;
                                         const bool present = cont.ReadValue(reader, Value::Of(array));
                                         std::tie(value.As<T>().*fields...) = array;
                                         return present;
                                     });
}

/// Ten of them, the first two with something in: the others show how unset members are written.
void ShowOuters() {
    vector<Outer> outers(10);
    outers[0].inners = {Inner{.ss = {{"abc", "def"}}, .dv = {{1, Vec2(0)}, {2, Vec2(1)}}}};
    outers[1].st = {1, 2, 3};
    const string text = JsonMapper::ToJson(outers);
    engine::Log::Info("{}", text);
    Show<vector<Outer>>({text});
}

void ShowBuiltIns() {
    Show<bool>({"true"});
    Show<int>({"0"});
    Show<std::int64_t>({"1"});
    Show<float>({"2", "3.0"});
    Show<double>({"4", "5.0"});
    Show<optional<string>>({R"("abc")", "null"});
    Show<optional<Bytes>>({R"("!abc")", R"("!UTF-8测试")", R"("QUJD")", R"("QUJD/w==")", R"("AAECA/8=")", "null"});
    Show<optional<vector<int>>>({"[1,2,3]", "[1,2,3,4]", "null"});
    Show<optional<std::set<int>>>({"[5,4,1,3,2,5]", "null"});
    Show<vector<vector<int>>>({"[[1,11],[2,22],[3,33]]"});
    Show<std::map<int, int>>({"[[1,11],[2,22],[3,33]]"});
    Show<OrderedMap<int>>({R"({"a":1, "b":2, "c":3})"});
    Show<OrderedMap<vector<int>>>({R"({"a":[1], "b":[2,3], "c":[4,5,6]})"});
    Show<optional<std::tuple<string, float, vector<int>>>>({"null", R"(["abc",1,[2,3]])"});
    Show<JsonData>({"null", R"([null,true,false,1,2.3,"str",[1,2,3.4],{"a":[1],"b":[2,3],"c":[4,5,6]}])"});
    Show<ClassTest>({R"({"i":1,"f":2.3,"s":"ClassTest"})", R"({"i":1})", "null"});
    Show<StructTest>({R"({"i":1,"f":2.3,"s":"StructTest"})", R"({"f":2.3})"});
    Show<Vec2>({R"({"x":1,"y":2.3})"});
    ShowOuters();
    const AnonymousRecord nested{{"a", "a"}, {"b", "b"}};
    const AnonymousRecord record{{"str", "str"}, {"num", 123}, {"arr", vector{1, 2, 3}}, {"obj", nested}};
    engine::Log::Info("{}", JsonMapper::ToJson(record));
}

}  // namespace

void Test::OnStart() {
    ShowBuiltIns();
    RegisterAsArray<Vec2, float, float>(&Vec2::y, &Vec2::x);
    Show<Vec2>({"[2.3, 1]"});
    RegisterAsArray(&MyClass123::fv2, &MyClass123::pv2, &MyClass123::my_v);
    Show<MyClass123>({R"([[1.0,0.0],[-1.0,0.0],{"str":"ss","x":1.5,"y":2.5}])"});
}

COMPONENT(Test, engine::Component) {}

}  // namespace json
