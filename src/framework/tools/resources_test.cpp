/*
 * Runs the resource functions against real files in a temporary folder, and against a local web
 * server for remote bundles. The fixture points Paths at that folder and writes the built-in
 * bundle. The tests add files with Download or Ship where they need them, and read many of them
 * back as text through TextAt.
 */
#include "framework/tools/resources.h"

#include "engine/assets/archive.h"
#include "engine/base/files.h"
#include "engine/net/testing/web_server.h"
#include "engine/storage/paths.h"
#include "engine/testing/engine_fixture.h"
#include "framework/app_config.h"

namespace OrvaneEngine::Tools {
namespace {

using namespace engine;

class ResourceLoading : public EngineTest {
protected:
    ResourceLoading() {
        Paths::Configure({.content = folder / "content", .data = folder / "data"});
        WriteFile(Paths::Builtin() + "/resources.ab", MakeArchive({{"common/both.txt", "built in"}}));
    }

    static std::string TextAt(const std::string& path) {
        const auto asset = LoadResourceByPath<TextAsset>(path);
        return asset ? asset->text : "none";
    }
    static void Download(const std::string& name, const std::map<std::string, std::string>& entries) {
        WriteFile(Paths::Cache() + "/ott/v2/" + name, MakeArchive(entries));
    }
    static void Ship(const std::string& name, const std::string& bytes) {
        WriteFile(Paths::StreamingAssets() + "/" + name, bytes);
    }

    TempFolder folder;
    Log::Capture log;
};

TEST_F(ResourceLoading, BuiltInOnesComeFirstThenTheBundleOfTheFirstFolder) {
    Download("common.ab", {{"both.txt", "downloaded"}});
    EXPECT_EQ(TextAt("common/both.txt"), "built in");
    EXPECT_EQ(TextAt("common/lost.txt"), "none");
    // The error names the bundle, so the downloaded one was opened, and "built in" above was a
    // choice between two.
    EXPECT_TRUE(log.Has(R"(Resource "common/lost.txt" not found in bundle "common/")"));

    // No such bundle is there yet. The failed attempt must not be remembered, or "first" would not
    // show up below.
    EXPECT_EQ(TextAt("SX21/Quiz/a.txt"), "none");
    Download("sx21.ab", {{"Quiz/a.txt", "first"}});
    EXPECT_EQ(TextAt("SX21/Quiz/a.txt"), "first");
    Download("sx21.ab", {{"Quiz/a.txt", "second"}});
    EXPECT_EQ(TextAt("sx21/Quiz/a.txt"), "first");
    UnloadAssetBundles();
    EXPECT_EQ(TextAt("sx21/Quiz/a.txt"), "second");
}

TEST_F(ResourceLoading, AFilterFileServesTheLongestPrefixFirstAndIdsNamePaths) {
    // ReadFilters turns to the shipped table only when AppConfig gives no filters.
    AppConfig::Get().UnitBundles = 0;
    // "Toys" has a capital, lacks its slash and stands before the longer prefix, which puts the
    // lowering, the closing slash and the sorting to use.
    Ship("bundle_filters.json", R"([{"prefix":"Toys","store_type":"StreamingAsset","url":"all.ab"},
                                    {"prefix":"toys/soft/","store_type":"StreamingAsset","url":"/soft.ab"}])");
    Ship("all.ab", MakeArchive({{"soft/bear.txt", "general"}, {"soft/cat.txt", "cat"}}));
    Ship("soft.ab", MakeArchive({{"bear.txt", "special"}}));
    Ship("assets.json", R"({"7":"toys/soft/cat.txt"})");
    EXPECT_EQ(TextAt("toys/soft/bear.txt"), "special");
    // soft.ab has no cat, so the search goes on to all.ab and asks it for "soft/cat.txt".
    EXPECT_EQ(LoadResourceById<TextAsset>("7")->text, "cat");
    EXPECT_FALSE(LoadResourceById<TextAsset>("8"));
}

TEST_F(ResourceLoading, ARemoteBundleIsTriedUntilItComesAndThenKept) {
    // Atomic because the server answers on a thread of its own.
    std::atomic<int> requests = 0;
    const TestWebServer host([&](const httplib::Request&, httplib::Response& response) {
        response.status = ++requests == 1 ? 503 : 200;
        response.body = MakeArchive({{"a.txt", "remote"}});
    });
    const BundleFilter filter{"far/", StoreType::RemoteFile, host.Url() + "/far.ab"};
    EXPECT_FALSE(LoadAssetBundle(filter));
    EXPECT_TRUE(log.Has("load remote file failed: 503"));
    for (int i = 0; i < 2; ++i) EXPECT_EQ(LoadAssetBundle(filter)->Load<TextAsset>("a.txt")->text, "remote");
    // One request was refused and one succeeded; the last load came from the cache.
    EXPECT_EQ(requests, 2);
}

TEST_F(ResourceLoading, TheOldWayPrefersAShippedBundleToTheBuiltInFolder) {
    EXPECT_EQ(LoadResource_old<TextAsset>("common", "deep/both.txt")->text, "built in");
    Ship("bundles/common.ab", MakeArchive({{"deep/both.txt", "shipped"}}));
    // The capital is lowered to find common.ab, and the failed opening from before it was shipped
    // does not stand in the way.
    EXPECT_EQ(LoadResource_old<TextAsset>("Common", "deep/both.txt")->text, "shipped");
}

}  // namespace
}  // namespace OrvaneEngine::Tools
