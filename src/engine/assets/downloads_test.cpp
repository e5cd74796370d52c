/*
 * Checks IsDownload against paths it must accept and near misses it must refuse, each printed when
 * it fails.
 */
#include "engine/assets/downloads.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// The accepted paths cover all three kinds, and "a b.ab" shows that a space in a name is allowed.
TEST(Downloads, AreTheTvsFilesRightInsideTheirFolders) {
    for (const char* path :
         {"ott/v2/common.ab", "ott/v2/sx05.ab", "ott/v1.1.2/picture_sums.scene", "OTTVideo/M5.mp4", "ott/v2/a b.ab"}) {
        EXPECT_TRUE(Downloads::IsDownload(path)) << path;
    }
    // Most of the refused paths differ from a good one in one respect: a folder with no name after
    // it, a longer extension, another kind's extension, or a further slash. "ott/v2/../v2/sx05.ab"
    // is refused although it would resolve to an accepted path, because nothing is resolved. These
    // are std::string so that the last can hold a null character: its length of 12 takes in the
    // ".ab" after it, where a plain literal would end at "ott/v2/a".
    const std::string paths[] = {"",
                                 "protected.db",
                                 "prefs.db",
                                 "server/server.db",
                                 "server/outbox.txt",
                                 ".packed",
                                 "builtin/resources.ab",
                                 "builtin/scenes/Logo.scene",
                                 "streaming/www/index.html",
                                 "ott/v2",
                                 "ott/v2/",
                                 "ott/v2/.ab",
                                 "ott/v2/.hidden.ab",
                                 "ott/v2/../../protected.db",
                                 "ott/v2/../v2/sx05.ab",
                                 "ott/v2/x/sx05.ab",
                                 "ott/v2/sx05.ab/",
                                 "ott/v2/sx05.abc",
                                 "ott/v2/sx05.scene",
                                 "ott/v2x/sx05.ab",
                                 "ott/v1.1.2/picture_sums.ab",
                                 "OTTVideo/M5.mp4.db",
                                 "./ott/v2/sx05.ab",
                                 "/ott/v2/sx05.ab",
                                 "cache/ott/v2/sx05.ab",
                                 "OTTVideo\\M5.mp4",
                                 {"ott/v2/a\0.ab", 12}};
    for (const std::string& path : paths) EXPECT_FALSE(Downloads::IsDownload(path)) << path;
}

}  // namespace
}  // namespace engine
