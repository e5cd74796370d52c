/*
 * Checks the mapper mostly from outside, through tables of JSON texts that are read as a type and
 * written again, or that must fail with a given message. Further tests cover values built in code,
 * lookups in JsonData, changes to the registry and the writer's own checks. The fixture resets the
 * globals after each test, because registrations change the mapper that the whole process shares.
 */
#include "json/json_mapper.h"

#include <gmock/gmock.h>

#include <array>
#include <cmath>
#include <glm/vec2.hpp>
#include <set>

#include "engine/base/global.h"
#include "engine/base/log.h"
#include "json/json_reader.h"
#include "json/json_writer.h"

namespace json {
namespace {

using std::optional;
using std::string;
using std::vector;
using testing::HasSubstr;
using testing::ThrowsMessage;

// The gap between 0 and 5 leaves numbers without a name, such as the 3 that is cast to a Store
// further down.
enum class Store { Asset, LocalFile = 5 };
JSON_ENUM(Store, Asset, LocalFile)

struct Plain {
    int i = 0;
    float f = 0;
    optional<string> s;
    JSON_MEMBERS(i, f, s)
};

struct Inner {
    vector<vector<string>> ss;
    // An int key cannot be a JSON member name, so this map is written as an array of [key,value]
    // pairs.
    std::map<int, glm::vec2> dv;
    JSON_MEMBERS(ss, dv)
};

struct Outer {
    optional<vector<Inner>> inners;
    optional<std::set<int>> st;
    JSON_MEMBERS(inners, st)
};

// Holds itself through a vector, and its defaults are not empty, so a test can tell a missing
// member (default kept) from a null one (emptied). `class_` appears in JSON as "class", without
// the underscore.
struct Tree {
    string class_ = "oak";
    vector<int> rings = {1, 2};
    vector<Tree> branches;
    JSON_MEMBERS(class_, rings, branches)
};

using Triple = std::tuple<string, float, vector<int>>;

/// Reads the text as a T and writes it again.
template <class T>
string As(const string& text) {
    return JsonMapper::ToJson(JsonMapper::ToObject<T>(text));
}

// One row of a table. `convert` is an instance of As, which lets rows of different types share one
// array.
struct Example {
    string (*convert)(const string&);
    string text;
    // Rows without a third field must come back exactly as they went in. In the table of failures
    // this field holds a part of the error message instead.
    string expected = text;
};

// Nested(2) gives "[[]]". Depth 128 is the deepest that reads; 129 is refused.
string Nested(int depth) { return string(depth, '[') + string(depth, ']'); }

auto FailsWith(const string& message) { return ThrowsMessage<engine::Error>(HasSubstr(message)); }

class JsonMapperTest : public testing::Test {
    // Without this, ids would go on counting from an earlier test and the 13 and 14 expected below
    // would not hold.
    void TearDown() override { engine::ResetGlobals(); }
};

TEST_F(JsonMapperTest, ReadsAndWritesEveryKindOfType) {
    const string mixed = R"([null,true,false,1,2.3,"str",[1,2,3.4],{"b":[1],"a":[2,3]}])";
    // Where the expected text differs, the type explains it: a float holds 2.3 as 2.29999995231628
    // at fifteen digits, a set sorts and drops the second 5, and Bytes that are valid UTF-8 come
    // back as "!" and the plain text, so "QUJD" turns into "!ABC".
    const Example examples[] = {
        {As<bool>, "true"},
        {As<std::int64_t>, "-9223372036854775808"},
        {As<float>, "2", "2.0"},
        {As<double>, "5.0"},
        {As<vector<double>>, "[0.5,1e15,0.00001,123456789012345]", "[0.5,1E+15,1E-05,123456789012345.0]"},
        {As<Store>, R"("LocalFile")"},
        {As<string>, R"("测试😀\u007f\u0000\/")", R"("\u6D4B\u8BD5\uD83D\uDE00\u007F\u0000/")"},
        {As<string>, R"("\"\\\b\t\n\f\r")"},
        {As<string>, "null", R"("")"},
        {As<optional<string>>, "null"},
        {As<Bytes>, R"("!UTF-8测试")", R"("!UTF-8\u6D4B\u8BD5")"},
        {As<Bytes>, R"("QUJD")", R"("!ABC")"},
        {As<Bytes>, R"("")", R"("!")"},
        {As<vector<optional<Bytes>>>, R"(["QUJD/w==","AAECA/8=","7aCA","wIA=",null])"},
        {As<vector<bool>>, "[true,false]"},
        {As<optional<vector<int>>>, "null"},
        {As<std::set<int>>, "[5,4,1,3,2,5]", "[1,2,3,4,5]"},
        {As<vector<std::array<int, 2>>>, "[[1,11],[2,22],[3,33]]"},
        {As<std::map<int, int>>, "[[1,11],[2,22],[3,33]]"},
        {As<OrderedMap<int>>, R"({"c":1, "a":2, "b":3})", R"({"c":1,"a":2,"b":3})"},
        {As<std::map<string, vector<int>>>, R"({"a":[1],"b":[2,3],"c":[]})"},
        {As<Triple>, R"(["abc",1,[2,3]])", R"(["abc",1.0,[2,3]])"},
        {As<optional<Triple>>, "null"},
        {As<JsonData>, "null"},
        {As<JsonData>, mixed},
        {As<vector<JsonData>>, mixed},
        {As<JsonData>, Nested(128)},
        {As<Plain>, R"({"s":"x","f":2.3,"i":1})", R"({"i":1,"f":2.29999995231628,"s":"x"})"},
        {As<Plain>, R"({"i":1})", R"({"i":1,"f":0.0,"s":null})"},
        {As<optional<Plain>>, "null"},
        {As<glm::vec2>, R"({"x":1,"y":2.3})", R"({"x":1.0,"y":2.29999995231628})"},
        {As<vector<Outer>>, R"([{"inners":[{"ss":[["abc","def"]],"dv":[[1,{"x":0.0,"y":1.0}]]}],"st":null},)"
                            R"({"inners":null,"st":[1,2,3]}])"},
        {As<Tree>, R"({"rings":[3],"branches":[{"class":null}]})",
         R"({"class":"oak","rings":[3],"branches":[{"class":"","rings":[1,2],"branches":[]}]})"},
        {As<optional<AnonymousRecord>>, R"({"a":1})", "null"},
        {As<optional<AnonymousRecord>>, "", "null"},
    };
    for (const auto& [convert, text, expected] : examples) EXPECT_EQ(convert(text), expected) << text;
}

TEST_F(JsonMapperTest, RefusesTextThatDoesNotFit) {
    // Several rows sit one step past a limit: 32768 for 16 bits, 9223372036854775808 for 64. The
    // rows with surplus text begin with a complete value, so it is the check of the whole text
    // that must refuse them, even where the value itself reads as none.
    const Example examples[] = {
        {As<int>, "", "failed to parse int"},
        {As<string>, "", "failed to parse std::string"},
        {As<JsonData>, "", "failed to parse json::JsonData"},
        {As<int>, "1.0", "failed to parse int"},
        {As<int>, "null", "failed to parse int"},
        {As<unsigned>, "1", "failed to parse unsigned int"},
        {As<Plain>, "null", "failed to parse"},
        {As<Store>, "5", "failed to parse"},
        {As<Store>, R"("localfile")", "no member named"},
        {As<std::int16_t>, "32768", "overflow"},
        {As<float>, "1e39", "overflow"},
        {As<JsonData>, "9223372036854775808", "64 bits"},
        {As<JsonData>, "-99999999999999999999", "64 bits"},
        {As<Bytes>, R"("QQ=A")", "Base64"},
        {As<Bytes>, R"("=")", "Base64"},
        {As<Triple>, R"(["abc",1,[],4])", "failed to parse"},
        {As<std::pair<int, int>>, "null", "failed to parse"},
        {As<JsonData>, R"({"a":1,"a":2})", "duplicate key"},
        {As<std::map<int, int>>, "[[1,1],[1,2]]", "duplicate key"},
        {As<vector<int>>, "[1 2]", "malformed JSON"},
        {As<vector<int>>, "[1,2", "malformed JSON"},
        {As<string>, R"("abc)", "malformed JSON"},
        {As<JsonData>, Nested(129), "deeper than 128"},
        {As<vector<AnonymousRecord>>, "[{}]", "failed to parse"},
        // One value and then more: the app must not act on the first part.
        {As<vector<string>>, R"(["x"]])", "malformed JSON"},
        {As<vector<int>>, "[1]]", "malformed JSON"},
        {As<Plain>, "{}}", "malformed JSON"},
        {As<Plain>, R"({"i":1}])", "malformed JSON"},
        {As<Plain>, R"({"i":1},{})", "malformed JSON: more than one value"},
        {As<int>, "1,2", "malformed JSON: more than one value"},
        {As<JsonData>, "[1],[2]", "malformed JSON"},
        {As<optional<AnonymousRecord>>, R"({"a":1}])", "malformed JSON"},
    };
    for (const Example& example : examples) {
        // The matcher needs something to call, so the conversion is wrapped in a lambda and runs
        // inside the assertion.
        EXPECT_THAT([&] { example.convert(example.text); }, FailsWith(example.expected)) << example.text;
    }
    EXPECT_EQ(JsonMapper::TryToObject<int>("x"), std::nullopt);
}

TEST_F(JsonMapperTest, WritesValuesThatNoTextGives) {
    // Each member may have a type of its own, and nested vectors and records are written by the
    // same rules as declared ones.
    EXPECT_EQ(JsonMapper::ToJson(AnonymousRecord{
                  {"str", "s"}, {"num", 123}, {"arr", vector{1, 2}}, {"obj", AnonymousRecord{{"a", "b"}}}}),
              R"({"str":"s","num":123,"arr":[1,2],"obj":{"a":"b"}})");
    // No member of Store has the value 3, so there is no name to write.
    EXPECT_EQ(JsonMapper::ToJson(static_cast<Store>(3)), "null");
    // A char is none of the supported integers and falls through to the last built-in entry, which
    // finds no members.
    EXPECT_EQ(JsonMapper::ToJson('x'), "{}");
    // E6 announces two more bytes but only "z" follows. The bad byte alone is replaced, and the
    // "z" survives.
    EXPECT_EQ(JsonMapper::ToJson("a\xE6z"), R"("a\uFFFDz")");
    // JSON has no form for NaN.
    EXPECT_THROW(JsonMapper::ToJson(std::nan("")), engine::Error);
}

TEST_F(JsonMapperTest, SkipsUnknownMembersWithAWarning) {
    engine::Log::Capture log;
    // "I" differs from "i" in case only and must not match. Its whole value has to be skipped, or
    // the inner "i" with its array would be taken for the member.
    EXPECT_EQ(JsonMapper::ToObject<Plain>(R"({"I":{"i":[7]},"i":4})").i, 4);
    EXPECT_TRUE(log.Has("field \"I\" not found"));
}

TEST_F(JsonMapperTest, DataTellsIntegersFromFloatingNumbers) {
    const auto data = JsonMapper::ToObject<JsonData>(R"({"a":3,"b":3.0})");
    // The decimal point in the text decides, not the value: 3 and 3.0 are equal but keep different
    // types.
    EXPECT_TRUE(data["a"].IsInteger() && data["b"].IsFloating());
    EXPECT_EQ(data["a"].GetNumber(), 3.0);
    EXPECT_EQ(data["b"].GetNumber(), 3.0);
    // The first miss gives a Null value, and looking up a name in that gives Null again, so a
    // chain needs no checks between its steps.
    EXPECT_TRUE(data["missing"]["deeper"].IsNull());
    EXPECT_THROW(data.ObjectValue["missing"], engine::Error);
}

// Registers a mapper that writes a vec2 as [y,x], a form easily told from the built-in
// {"x":...,"y":...}. Returns the new id.
int RegisterVectorAsYX(int priority) {
    return JsonMapper::RegisterCustomMapper(
        [](const Type& type) { return type.Is<glm::vec2>(); }, priority,
        [](JsonWriter& writer, Value value, JsonMapper& cont) {
            cont.WriteValue(writer, Value::Of(vector{value.As<glm::vec2>().y, value.As<glm::vec2>().x}));
        },
        [](JsonReader& reader, Value value, JsonMapper& cont) {
            // A tuple rather than a vector, so that an array of any length but two is refused.
            auto yx = std::tuple(0.f, 0.f);
            const bool present = cont.ReadValue(reader, Value::Of(yx));
            // Undoes the swap made on writing: [2.5, 1] gives x = 1 and y = 2.5.
            value.As<glm::vec2>() = {std::get<1>(yx), std::get<0>(yx)};
            return present;
        });
}

TEST_F(JsonMapperTest, AnAddedMapperNeedsPriorityAndThenAppliesAtEveryDepth) {
    const Inner inner{.dv = {{7, {1, 2}}}};
    const string built_in = R"({"ss":[],"dv":[[7,{"x":1.0,"y":2.0}]]})";
    // The built-in entries hold ids 0 to 12. At priority 0 the new one stands behind entry 12,
    // which accepts every type, so it is never asked.
    EXPECT_EQ(RegisterVectorAsYX(0), 13);
    EXPECT_EQ(JsonMapper::ToJson(inner), built_in);

    EXPECT_EQ(RegisterVectorAsYX(1), 14);
    // The previous write cached the built-in mapper for vec2. This passes only because adding an
    // entry clears that cache.
    EXPECT_EQ(JsonMapper::ToJson(inner), R"({"ss":[],"dv":[[7,[2.0,1.0]]]})");
    EXPECT_EQ(JsonMapper::ToObject<glm::vec2>("[2.5, 1]"), glm::vec2(1, 2.5));
    vector<int> order;
    for (const CustomMapper& mapper : JsonMapper::Instance().Mappers()) order.push_back(mapper.id);
    // Entry 7 stays ahead of 14, so its priority is at least 1; 14 precedes the entries at
    // priority 0, and 13 comes last.
    EXPECT_THAT(order, testing::ElementsAre(7, 14, 0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13));

    EXPECT_TRUE(JsonMapper::UnregisterCustomMapper(14));
    EXPECT_FALSE(JsonMapper::UnregisterCustomMapper(14));
    // Removal must clear the cache too, or vec2 would still lead to the position that 14 held.
    EXPECT_EQ(JsonMapper::ToJson(inner), built_in);
}

TEST_F(JsonMapperTest, ATypeThatNoEntryAcceptsCanOnlyBeNull) {
    // Entry 12 is the one that takes records, so Plain is left without a mapper.
    JsonMapper::UnregisterCustomMapper(12);
    EXPECT_THAT([] { JsonMapper::ToJson(Plain()); }, FailsWith("ToJson: unsupported type"));
    EXPECT_THAT([] { JsonMapper::ToObject<Plain>("{}"); }, FailsWith("ToObject: unsupported type"));
    // The optional is settled before the registry is asked, so null needs no mapper for Plain.
    EXPECT_EQ(As<optional<Plain>>("null"), "null");
}

// Uses one writer throughout, so a refused call must also leave its state as it was: the name "a"
// is still accepted after two failures.
TEST(JsonWriterTest, RefusesTokensOutOfPlace) {
    JsonWriter writer;
    writer.BeginObject();
    // Inside an object a value needs a name first.
    EXPECT_THROW(writer.Integer(1), engine::Error);
    EXPECT_THROW(writer.EndArray(), engine::Error);
    writer.PropertyName("a");
    // "a" still waits for its value, so the object cannot end, nor can the text be taken.
    EXPECT_THROW(writer.EndObject(), engine::Error);
    EXPECT_THROW(writer.Text(), engine::Error);
}

}  // namespace
}  // namespace json
