/*
 * Checks the request-head parsers against tables of input and expected result, one table for each
 * function. Each loop streams its input into the expectation, so a failure names the row that
 * caused it. Range results are first turned into short words, which lets a single table tell
 * malformed headers, whole-file answers and real ranges apart.
 */
#include "server/target_and_range.h"

#include <gtest/gtest.h>

namespace littlesums::server {
namespace {

TEST(PathOf, DecodesWholeEscapesAndDropsTheQuery) {
    // The row with %00 gives its length, 4, because a view made from the bare literal would end at
    // the NUL. In "%%41" the first percent sign has no two hex digits after it and stays, while
    // the second starts a real escape.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"/content/a%20b.png?x=%41", "/content/a b.png"},
        {"/a+b", "/a+b"},
        {"/%2e%2E/%2Fx", "/..//x"},
        {"%41%42", "AB"},
        {"%%41", "%A"},
        {"/x%00y", std::string_view("/x\0y", 4)},
        {"/%", "/%"},
        {"/%4", "/%4"},
        {"/%4g", "/%4g"},
        {"/%-1", "/%-1"},
        {"/%+1", "/%+1"},
        {"/% 1", "/% 1"},
        {"?only=query", ""},
        {"", ""},
    };
    for (const auto& [target, path] : cases) EXPECT_EQ(PathOf(target), path) << target;
}

// A missing bound shows as nothing, so an open end reads "5-" and a suffix reads "-9", just as in
// the header.
std::string Shown(const std::optional<std::optional<ByteRange>>& range) {
    if (!range) return "malformed";
    if (!*range) return "whole";
    const auto number = [](std::optional<int64_t> value) { return value ? std::to_string(*value) : ""; };
    return number((*range)->first) + "-" + number((*range)->last);
}

TEST(ParseRange, TakesOneRangeGivesTheWholeFileForSeveralOrAnotherUnitAndRefusesTheRest) {
    // 9223372036854775807 is the largest `int64_t`; the row one above it checks that overflow is
    // refused rather than wrapped or clamped. "bytes=1-2," fails because the comma promises
    // another part, and the empty one has no dash.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"bytes=5-9", "5-9"},
        {"Bytes=5-9", "5-9"},
        {"BYTES=-9", "-9"},
        {"bytes=5-", "5-"},
        {"bytes=-9", "-9"},
        {"bytes=0-0", "0-0"},
        {"bytes=9223372036854775807-", "9223372036854775807-"},
        {"bytes=1-2, 4-5", "whole"},
        {"bytes=1-2,\t4-", "whole"},
        {"items=1-2", "whole"},
        {"bytesx=1-2", "whole"},
        {"", "whole"},
        {"bytes", "malformed"},
        {"bytes=", "malformed"},
        {"Bytes=9-5", "malformed"},
        {"bytes=-", "malformed"},
        {"bytes=5", "malformed"},
        {"bytes=9-5", "malformed"},
        {"bytes=a-9", "malformed"},
        {"bytes=5-9x", "malformed"},
        {"bytes=--5", "malformed"},
        {"bytes=-5-", "malformed"},
        {"bytes=+5-9", "malformed"},
        {"bytes= 5-9", "malformed"},
        {"bytes=9223372036854775808-", "malformed"},
        {"bytes=1-2,", "malformed"},
        {"bytes=1-2,x", "malformed"},
    };
    for (const auto& [header, range] : cases) EXPECT_EQ(Shown(ParseRange(header)), range) << header;
}

TEST(IsMediaType, ComparesTheTypeWhateverItsCaseAndParameters) {
    const std::pair<std::string_view, bool> cases[] = {
        {"multipart/form-data", true},
        {"Multipart/Form-Data; boundary=b", true},
        {" MULTIPART/FORM-DATA\t;boundary=b", true},
        {"multipart/form-data;", true},
        {"multipart/form-datax", false},
        {"multipart/mixed; boundary=b", false},
        {"application/json", false},
        {"", false},
    };
    for (const auto& [content_type, is] : cases)
        EXPECT_EQ(IsMediaType(content_type, "multipart/form-data"), is) << content_type;
}

TEST(CodingsOf, ListsEachCodingInLowerCaseWithoutIdentity) {
    // A repeated coding must stay listed twice, since each entry stands for one layer to undo.
    // Empty elements between commas vanish, so ", ," gives an empty list.
    const std::pair<std::string_view, std::vector<std::string>> cases[] = {
        {"gzip", {"gzip"}},
        {"GZip", {"gzip"}},
        {"gzip, br", {"gzip", "br"}},
        {" deflate ,\tgzip", {"deflate", "gzip"}},
        {"gzip, gzip", {"gzip", "gzip"}},
        {"identity, br", {"br"}},
        {"Identity", {}},
        {", ,", {}},
        {"", {}},
    };
    for (const auto& [content_encoding, codings] : cases)
        EXPECT_EQ(CodingsOf(content_encoding), codings) << content_encoding;
}

}  // namespace
}  // namespace littlesums::server
