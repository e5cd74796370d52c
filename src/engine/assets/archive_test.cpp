/*
 * Packs entries with MakeArchive and reads them back, from a file and from memory, then repeats
 * the reading with damage at each byte. Both tests share kEntries and expect errors to name the
 * archive.
 */
#include "engine/assets/archive.h"

#include <gmock/gmock.h>

#include "engine/base/error.h"
#include "engine/base/files.h"

namespace engine {
namespace {

using namespace testing;

// One entry that is stored, with a name beyond ASCII, one with no bytes, and one that deflates
// well.
const std::map<std::string, std::string> kEntries = {
    {"art/苹果.png", "stored as it is"}, {"empty", ""}, {"scene.json", std::string(5000, 'x')}};

TEST(Archive, GivesBackWhatWasPacked) {
    const TempFolder folder;
    const std::string bytes = MakeArchive(kEntries);
    // The 5000 equal characters must have been deflated to fit in this.
    EXPECT_LT(bytes.size(), 1000);
    WriteFile(folder / "a.ab", bytes);

    for (const auto& archive : {Archive::Open(folder / "a.ab"), Archive::FromBytes(bytes, "a.ab")}) {
        EXPECT_THAT(archive->Entries(), ElementsAre("art/苹果.png", "empty", "scene.json"));
        for (const auto& [entry, content] : kEntries) EXPECT_EQ(archive->Read(entry), content);
        EXPECT_FALSE(archive->Has("other"));
        EXPECT_THAT([&] { archive->Read("other"); }, ThrowsMessage<Error>(HasSubstr("a.ab")));
    }
    // MakeArchive gives a bare end record here, which must still open.
    EXPECT_THAT(Archive::FromBytes(MakeArchive({}), "none.ab")->Entries(), IsEmpty());
}

// Damage may fall where no content depends on it, so a read may succeed, but then only with the
// right bytes.
TEST(Archive, DamageAnywhereIsNamedOrHarmless) {
    const std::string whole = MakeArchive(kEntries);
    for (size_t at = 0; at < whole.size(); ++at) {
        std::string flipped = whole;
        flipped[at] ^= 0x55;
        // Each position is tried twice: with four of its byte's bits flipped, and with the archive
        // cut off just before it, which at 0 leaves nothing.
        for (const std::string& bytes : {flipped, whole.substr(0, at)}) {
            try {
                const auto archive = Archive::FromBytes(bytes, "bad.ab");
                for (const auto& [entry, content] : kEntries) EXPECT_EQ(archive->Read(entry), content) << at;
            } catch (const Error& error) {
                EXPECT_THAT(error.what(), HasSubstr("bad.ab"));
            }
        }
    }
    EXPECT_THAT([] { Archive::Open("missing.ab"); }, ThrowsMessage<Error>(HasSubstr("missing.ab")));
}

}  // namespace
}  // namespace engine
