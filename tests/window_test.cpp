// The real program in a real window, on a display of its own, against what the driver draws.
#include <gmock/gmock.h>
#include <httplib.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <ranges>
#include <thread>

#include "drive/driver.h"
#include "engine/assets/downloads.h"
#include "engine/base/digest.h"
#include "engine/storage/database.h"
#include "engine/ui/canvas.h"
#include "server/server.h"

namespace {

using namespace engine;
using namespace std::chrono_literals;
namespace fs = std::filesystem;
using nlohmann::json;

/// A shell command that runs until it ends, or until this object goes.
class Process {
public:
    explicit Process(const std::string& command) {
        const std::string line = "exec " + command;
        const char* arguments[] = {"sh", "-c", line.c_str(), nullptr};
        if (posix_spawnp(&id_, "sh", nullptr, nullptr, const_cast<char**>(arguments), environ) != 0) {
            throw Error("cannot start {}", command);
        }
    }
    Process(const Process&) = delete;
    ~Process() {
        if (id_) Stop();
    }

    /// Both say whether it ended well.
    bool Wait() {
        int status = -1;
        waitpid(std::exchange(id_, 0), &status, 0);
        return status == 0;
    }
    bool Stop() {
        kill(id_, SIGTERM);
        return Wait();
    }

private:
    pid_t id_ = 0;
};

bool Soon(const std::function<bool()>& condition) {
    for (const auto end = std::chrono::steady_clock::now() + 30s; !condition(); std::this_thread::sleep_for(50ms)) {
        if (std::chrono::steady_clock::now() > end) return false;
    }
    return true;
}

/// Whether every patch has nearly the same average colour in both: renderers may differ along an edge, no more.
bool LookAlike(const Bitmap& a, const Bitmap& b, int top_rows) {
    constexpr int kPatch = 40, kTolerance = 16;
    for (int top = 0; top < top_rows; top += kPatch) {
        for (int left = 0; left < a.width; left += kPatch) {
            int red = 0, green = 0, blue = 0;
            for (int i = 0; i < kPatch * kPatch; ++i) {
                const int x = left + i % kPatch, y = top + i / kPatch;
                const Pixel p = a.At(x, y), q = b.At(x, y);
                red += p.r - q.r, green += p.g - q.g, blue += p.b - q.b;
            }
            if (std::max({abs(red), abs(green), abs(blue)}) > kTolerance * kPatch * kPatch) return false;
        }
    }
    return true;
}

bool IsOneColour(const Bitmap& screen, const Rect& area) {
    auto at = [&](glm::ivec2 point) { return screen.At(point.x, screen.height - 1 - point.y); };
    for (int y = static_cast<int>(area.min.y); y < area.max.y; ++y) {
        for (int x = static_cast<int>(area.min.x); x < area.max.x; ++x) {
            if (at({x, y}) != at(area.Center())) return false;
        }
    }
    return true;
}

class RealWindow : public testing::TestWithParam<std::string> {
protected:
    RealWindow() {
        WriteFile(folder / "display", "");
        display_.emplace("Xvfb -displayfd 1 -screen 0 1920x1080x24 -nolisten tcp -noreset > " + folder / "display");
        if (!Soon([&] { return ReadFile(folder / "display").ends_with('\n'); })) throw Error("Xvfb did not start");
    }

    Process Start(const std::string& command) const {
        return Process(fmt::format("env DISPLAY=:{} {}", std::stoi(ReadFile(folder / "display")), command));
    }
    Bitmap Shot() const {
        const std::string file = folder / "screen.png";
        if (!Start("import -silent -window root -quality 10 png24:" + file).Wait()) throw Error("no screenshot");
        return Bitmap::Decode(ReadFile(file), file);
    }

    const TempFolder folder;

private:
    std::optional<Process> display_;
};

TEST_P(RealWindow, ShowsWhatTheDriverDrawsBeforeAndAfterAKey) {
    const auto run = [&](const std::string& scene) {
        return Start(
            fmt::format("LSAN_OPTIONS=suppressions=tests/window_leaks.txt "
                        "SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=none SDL_RENDER_DRIVER={} '{}' --fullscreen "
                        "--scene {} --data {}",
                        GetParam(), LITTLESUMS_PROGRAM, scene, folder / "data"));
    };
    {
        drive::Driver driver({.scene = "StarFlight"});
        driver.Step(2);
        const Bitmap before = driver.Shot();
        driver.Key("ok");
        driver.Step(2);
        const Bitmap lit = driver.Shot();
        ASSERT_FALSE(LookAlike(before, lit, lit.height));

        Process app = run("StarFlight");
        ASSERT_TRUE(Soon([&] { return LookAlike(Shot(), before, before.height); }));
        ASSERT_TRUE(Start("xdotool key Return").Wait());
        EXPECT_TRUE(Soon([&] { return LookAlike(Shot(), lit, lit.height); }));
        EXPECT_TRUE(app.Stop());
    }

    drive::Driver driver({.scene = "TestCard"});
    driver.Step(2);
    const Bitmap card = driver.Shot();
    Process app = run("TestCard");
    ASSERT_TRUE(Soon([&] { return LookAlike(Shot(), card, card.height); }));
    const Rect sliced = ScreenRect(*driver.Node("Canvas/shapes/sliced"));
    EXPECT_TRUE(IsOneColour(Shot(), {sliced.min + 30.f, sliced.max - 30.f})) << "there are seams between the slices";
    EXPECT_TRUE(app.Stop());
}

INSTANTIATE_TEST_SUITE_P(, RealWindow, testing::Values("opengl", "software"), [](auto info) { return info.param; });

using Quitting = RealWindow;

/// However it is asked to quit, the program ends well and says so once, not as an error.
TEST_F(Quitting, IsNoError) {
    const struct {
        const char* way;
        std::string scene;
        std::function<bool(Process&)> quit;
    } kWays[] = {
        {"SIGTERM", "SceneLauncher", [](Process& app) { return app.Stop(); }},
        // Eight, so that one of the three-second windows in which they are counted holds more than three.
        {"Back pressed again and again", "Logo",
         [this](Process& app) {
             return Start("xdotool key --delay 60 Escape Escape Escape Escape Escape Escape Escape Escape").Wait() &&
                    app.Wait();
         }},
    };
    for (const auto& [way, scene, quit] : kWays) {
        SCOPED_TRACE(way);
        drive::Driver driver({.scene = scene});
        if (scene == "Logo") driver.ReachMenu();
        driver.Step(2);
        const Bitmap first = driver.Shot();

        const std::string log = folder / "log";
        Process app = Start(
            fmt::format("LSAN_OPTIONS=suppressions=tests/window_leaks.txt SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=none "
                        "SDL_RENDER_DRIVER=software '{}' --fullscreen --scene {} --data {} 2> {}",
                        LITTLESUMS_PROGRAM, scene, folder / "data", log));
        ASSERT_TRUE(Soon([&] { return LookAlike(Shot(), first, first.height); }));
        EXPECT_TRUE(quit(app));
        std::vector<std::string> quits, errors;
        for (const auto& line : std::views::split(ReadFile(log), '\n')) {
            const std::string_view text(line.begin(), line.end());
            if (text.ends_with(" app quit")) quits.emplace_back(text);
            if (text.find(" error ") != std::string_view::npos) errors.emplace_back(text);
        }
        EXPECT_THAT(quits, testing::ElementsAre(testing::HasSubstr("info    app quit")));
        EXPECT_THAT(errors, testing::IsEmpty());
    }
}

/// Installed as the README says, into ~/.local, for a user of its own: there the app's data folder is
/// ~/.local/share/littlesums, under the same prefix as what is installed.
class InstalledApp : public RealWindow {
protected:
    InstalledApp() { fs::create_directories(home); }

    /// Really by the install rules.
    void Install() const {
        const std::string line =
            fmt::format("cmake --install '{}' --prefix '{}' > {}", LITTLESUMS_BUILD, prefix, folder / "install.log");
        ASSERT_TRUE(Start(line).Wait()) << ReadFile(folder / "install.log");
    }
    /// An installed program, by its path, in HOME, with HOME as the user's and the XDG folders left to their default.
    Process Run(const std::string& program, const std::string& arguments, const std::string& log) const {
        return Start(
            fmt::format("env --chdir='{0}' -u XDG_DATA_HOME -u XDG_CACHE_HOME -u XDG_CONFIG_HOME HOME='{0}' "
                        "LSAN_OPTIONS=suppressions='{5}' SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=none "
                        "SDL_RENDER_DRIVER=software '{1}/bin/{2}' {3} 2> '{4}'",
                        home, prefix, program, arguments, log, fs::absolute("tests/window_leaks.txt").string()));
    }
    /// The address that a program's log gives after `words`, once it has.
    static std::string UrlInLog(const std::string& log, const std::string& words) {
        std::string url;
        Soon([&] {
            const std::string text = fs::exists(log) ? ReadFile(log) : "";
            const size_t found = text.find(words);
            const size_t start = text.find(" at http://", found);
            if (found == text.npos || start == text.npos) return false;
            url = text.substr(start + 4, text.find_first_of(" \n", start + 4) - start - 4);
            return true;
        });
        return url;
    }

    const std::string home = folder / "home", prefix = home + "/.local", data = prefix + "/share/littlesums",
                      cache = home + "/.cache/littlesums", content = prefix + "/share/littlesums-content",
                      built_content = fs::path(LITTLESUMS_BUILD).parent_path() / "content";
};

/// A database as the app writes one, holding a value.
void WriteStore(const std::string& file, const std::string& key, const std::string& value) {
    Database store(file);
    store.Execute("PRAGMA journal_mode = WAL; CREATE TABLE entries (key TEXT PRIMARY KEY, value) WITHOUT ROWID");
    store.Run("INSERT INTO entries VALUES (?, ?)", {key, value});
}

/// Has a server write into its data folder: a trace, and a login code in its outbox.
void FillIn(const std::string& url) {
    httplib::Client client(url);
    const json trace = {{"device_id", "tv"}, {"device_info", "box"}, {"app_info", "1"}, {"traces", {{{"n", 1}}}}};
    const auto traced = client.Post("/tracer/v1/upload2_h", trace.dump(), "application/json");
    const auto asked = client.Post("/auth/demo1/send_verify_code", R"({"phone":"13800000000"})", "application/json");
    ASSERT_TRUE(traced && asked);
    ASSERT_EQ(traced->status, 200);
    ASSERT_EQ(asked->status, 202);
}

/// Every file under the folder, by path.
std::vector<std::string> FilesUnder(const std::string& top) {
    std::vector<std::string> files;
    if (!fs::exists(top)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(top)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    return files;
}

/// Every file under the folder, by path, with its digest.
std::map<std::string, std::string> FilesIn(const std::string& top) {
    std::map<std::string, std::string> files;
    for (const std::string& file : FilesUnder(top)) files[file] = Md5OfFile(file);
    return files;
}

TEST_F(InstalledApp, NeitherServerOffersTheFamilysOwnFiles) {
    // A family's login, progress and accounts, and what an earlier install left beside them: its content.
    WriteStore(data + "/protected.db", "credential.token", "the family's token");
    WriteStore(data + "/prefs.db", "progress_4", "2");
    {
        const littlesums::Server earlier({.data_folder = data + "/server", .content_folder = data});
        FillIn(earlier.Url());
    }
    const auto family = FilesIn(data);
    ASSERT_TRUE(family.contains(data + "/server/server.db"));
    fs::copy(built_content, data, fs::copy_options::recursive);
    ASSERT_TRUE(fs::exists(data + "/.packed"));

    Install();
    // Nothing of the family's is lost, and nothing of the earlier install's content is left with it.
    EXPECT_EQ(FilesIn(data), family);
    EXPECT_TRUE(fs::exists(content + "/ott/v2/common.ab"));
    EXPECT_EQ(Start(fmt::format("{}/bin/littlesums-server --version > {}", prefix, folder / "version")).Wait(), true);
    EXPECT_EQ(ReadFile(folder / "version"), "littlesums-server " LITTLESUMS_VERSION "\n");

    // The README's server, in a folder of the user's, and the app with its built-in server.
    Process server = Run("littlesums-server", "--port 0 --data server-data", folder / "server.log");
    Process app = Run("littlesums", "--fullscreen", folder / "app.log");
    const std::string servers[] = {UrlInLog(folder / "server.log", "Serving "),
                                   UrlInLog(folder / "app.log", "The built-in server serves ")};
    ASSERT_THAT(servers, testing::Each(testing::StartsWith("http://127.0.0.1:"))) << ReadFile(folder / "app.log");
    // The app has downloaded its first bundle, and both servers keep a trace and a login code.
    ASSERT_TRUE(Soon([&] { return fs::exists(cache + "/ott/v2/common.ab"); })) << ReadFile(folder / "app.log");
    for (const std::string& url : servers) FillIn(url);

    // What the app and the server keep for themselves: all that is in their folders, but for any content that the
    // earlier install might have left.
    std::map<std::string, std::string> kept = FilesIn(data);
    for (const std::string& file : FilesUnder(built_content)) {
        kept.erase((fs::path(data) / fs::path(file).lexically_relative(built_content)).string());
    }
    kept.merge(FilesIn(cache));
    kept.merge(FilesIn(home + "/server-data"));
    ASSERT_TRUE(kept.contains(data + "/protected.db"));
    for (const char* file :
         {"server-data/server.db", "server-data/outbox.txt", ".local/share/littlesums/server/outbox.txt"}) {
        ASSERT_TRUE(kept.contains(home + "/" + file)) << file;
    }
    for (const std::string& url : servers) {
        SCOPED_TRACE(url);
        httplib::Client client(url);
        for (const auto& [file, digest] : kept) {
            // By every way that a path could lead there from the content or the data, and by the file's own.
            for (const std::string& from :
                 {content, data, prefix + "/share", prefix, home, std::string("/"), std::string()}) {
                const std::string path = from.empty() ? file : fs::path(file).lexically_relative(from).string();
                const std::string body = json{{"asset_path", path}}.dump();
                for (const char* route : {"/ott/v2/get_asset_info2", "/ott/v1/get_asset_info"}) {
                    const auto described = client.Post(route, body, "application/json");
                    ASSERT_TRUE(described);
                    EXPECT_NE(described->status, 200) << route << " " << path;
                }
                const auto served = client.Get("/content/" + path);
                ASSERT_TRUE(served);
                EXPECT_NE(served->status, 200) << path;
            }
        }

        // What the TVs download is still there, with its record.
        int downloads = 0;
        for (const std::string& file : FilesUnder(content)) {
            const std::string path = fs::path(file).lexically_relative(content);
            if (!Downloads::IsDownload(path)) continue;
            ++downloads;
            const auto described =
                client.Post("/ott/v2/get_asset_info2", json{{"asset_path", path}}.dump(), "application/json");
            ASSERT_TRUE(described);
            ASSERT_EQ(described->status, 200) << path;
            const json record = json::parse(described->body);
            EXPECT_EQ(record["size"], fs::file_size(file)) << path;
            if (fs::file_size(file) > (4 << 20)) continue;
            EXPECT_EQ(record["md5"], Md5OfFile(file)) << path;
            const auto served = client.Get("/content/" + path);
            ASSERT_TRUE(served);
            EXPECT_EQ(served->status, 200) << path;
            EXPECT_TRUE(served->body == ReadFile(file)) << path;
        }
        EXPECT_GT(downloads, 100);
    }
    EXPECT_TRUE(server.Stop());
    EXPECT_TRUE(app.Stop());
}

/// Starting afresh as the README says deletes the data and the downloads, and leaves what is installed.
TEST_F(InstalledApp, ReachesTheCourseMenuAwayFromTheSourcesAndAfterAFreshStart) {
    drive::Driver driver;
    driver.ReachMenu();
    driver.Step(2);
    const Bitmap menu = driver.Shot();

    Install();
    for (const bool fresh : {false, true}) {
        SCOPED_TRACE(fresh ? "after a fresh start" : "first");
        if (fresh) {
            ASSERT_TRUE(fs::exists(data + "/server"));
            ASSERT_TRUE(fs::exists(cache + "/ott/v2/common.ab"));
            fs::remove_all(data);
            fs::remove_all(cache);
        }
        Process app = Run("littlesums", "--fullscreen", folder / "app.log");
        EXPECT_TRUE(Soon([&] { return LookAlike(Shot(), menu, menu.height); })) << ReadFile(folder / "app.log");
        EXPECT_TRUE(app.Stop());
    }
}

}  // namespace
