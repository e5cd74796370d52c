// A data folder that is full or read-only, and cached content that has been damaged.
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "engine/runtime.h"
#include "shell/navigator/navigator.h"
#include "tests/endurance/household.h"
#include "tests/endurance/soak.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

/// While it lives, no file of this process can grow.
class FullDisk {
public:
    // Only the soft limit drops to 0. The hard limit stays as it was, since an unprivileged
    // process could not raise it again afterwards.
    FullDisk() {
        getrlimit(RLIMIT_FSIZE, &before_);
        const rlimit none{0, before_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &none);
    }
    // The limit goes back before the signal handler does. In the other order, a write in between
    // could end the process.
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, handler_);
    }

private:
    rlimit before_{};
    // This initializer runs before the constructor's body, so the signal is already ignored when
    // the limit drops. A write past the limit then fails with an error, where the default action
    // of SIGXFSZ would end the process.
    sighandler_t handler_ = std::signal(SIGXFSZ, SIG_IGN);
};

/// While it lives nothing in the folder can be written, even by root.
class ReadOnly {
public:
    explicit ReadOnly(std::string folder) : folder_(std::move(folder)) { AllowWriting(false); }
    ~ReadOnly() { AllowWriting(true); }

private:
    void AllowWriting(bool allow) const {
        const auto change = allow ? fs::perm_options::add : fs::perm_options::remove;
        // The iterator below does not yield the folder itself, so it is changed here.
        fs::permissions(folder_, fs::perms::owner_write, change);
        for (const auto& entry : fs::recursive_directory_iterator(folder_)) {
            fs::permissions(entry, fs::perms::owner_write, change);
        }
        // Root passes over permission bits through CAP_DAC_OVERRIDE, so that right has to go as
        // well. It is taken from the effective set only: the permitted set keeps it, and the
        // destructor's call can bring it back from there. Version 3 of the interface fills two
        // structs, and this capability is in the first. The change holds for the calling thread
        // and for threads it starts later.
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3};
        __user_cap_data_struct rights[2];
        syscall(SYS_capget, &header, rights);
        rights[0].effective = rights[0].permitted & ~(allow ? 0 : CAP_TO_MASK(CAP_DAC_OVERRIDE));
        syscall(SYS_capset, &header, rights);
    }

    std::string folder_;
};

// The constructor plays on a healthy disk: it caches one unit, wins two stars there and shuts the
// app down. Each test then harms the storage and uses ExpectAllAsItWas to show that a new start
// still finds those stars and that game.
class BadDisk : public HouseholdTest {
protected:
    BadDisk() {
        StartInMenu();
        app->Open(kUnit, kGame);
        WinStars(2);
        app.reset();
    }

    void ExpectAllAsItWas() {
        StartInMenu();
        EXPECT_EQ(StoredStars(), (Stars{{"4", 2}}));
        // Progress is the part last opened, here kGame, which is 1.
        EXPECT_EQ(Navigator::Progress(kUnit), 1);
        app->Open(kUnit, kGame);
        EXPECT_EQ(app->Scene(), kGameScene);
        EXPECT_THAT(TakeFaults(), testing::IsEmpty());
    }

    // Call this while a guard holds the disk. The third star counts for the running app but cannot
    // reach the disk, so after the guard has gone ExpectAllAsItWas finds two stars again.
    void PlayWithoutWriting() {
        ExpectAllAsItWas();
        WinStars(3);
        EXPECT_EQ(StoredStars(), (Stars{{"4", 3}}));
        EXPECT_TRUE(log.Has("changes may last for this run only"));

        // Unit 0 was never opened, so it has to be downloaded, and its file cannot be stored.
        app->Open(0, kGame);
        EXPECT_TRUE(Shows(kFailPanel));
        EXPECT_TRUE(log.Has("cannot write " + tv / "cache/ott/v2/sx01.ab"));
        EXPECT_TRUE(app->StepUntil([&] { return app->Scene() == "RootScene"; }));
        // The app ends while the guard is still in force, so nothing can be saved on the way out
        // either.
        app.reset();
        soak::Tally("runs on a full or read-only disk");
    }
};

TEST_F(BadDisk, WhenFullWhatIsCachedCanBePlayedAndNothingIsLost) {
    {
        const FullDisk full;
        PlayWithoutWriting();
    }
    ExpectAllAsItWas();
}

TEST_F(BadDisk, WhenReadOnlyWhatIsCachedCanBePlayedAndNothingIsLost) {
    {
        const ReadOnly locked(tv.Path());
        PlayWithoutWriting();
    }
    ExpectAllAsItWas();
}

TEST_F(BadDisk, WithNoRoomForTheCourseTheAppSaysSoAndQuits) {
    // Without the cache the app needs the course file before it can show a menu, so here the fail
    // panel leads to quitting. The stars survive the removal, as the last check shows.
    fs::remove_all(tv / "cache");
    {
        const FullDisk full;
        SwitchOn();
        EXPECT_TRUE(app->StepUntil([&] { return Shows(kFailPanel); }));
        EXPECT_TRUE(app->StepUntil(QuitRequested));
        EXPECT_TRUE(log.Has("cannot write " + tv / "cache/ott/v2/common.ab"));
    }
    ExpectAllAsItWas();
}

TEST_F(BadDisk, DamagedContentIsFetchedAgain) {
    Random random(soak::Seed());
    // The round picks the kind of damage, modulo 3, so the three rounds of the short form cover
    // overwriting, cutting off and inserting once each.
    for (int round = 0; round < (soak::IsLong() ? 30 : 3); ++round) {
        app.reset();
        std::map<std::string, std::string> sound;
        for (const auto& entry : fs::recursive_directory_iterator(tv / "cache")) {
            if (entry.is_regular_file()) sound[entry.path()] = ReadFile(entry.path());
        }
        ASSERT_EQ(sound.size(), 3);
        for (const auto& [file, bytes] : sound) {
            // The position is below the file's size. Overwriting near the end also lengthens the
            // file: at 97 of 100 bytes, three are replaced by six, giving 103. Cutting at 0 leaves
            // an empty file.
            const size_t at = random.Range(0, std::ssize(bytes));
            const std::string damaged[] = {std::string(bytes).replace(at, 6, "damage"), bytes.substr(0, at),
                                           std::string(bytes).insert(at, "damage")};
            WriteFile(file, damaged[round % std::size(damaged)]);
        }
        ExpectAllAsItWas();
        // Equal bytes show that the damaged file was replaced on disk, not merely passed over.
        for (const auto& [file, bytes] : sound) EXPECT_TRUE(ReadFile(file) == bytes) << file;
        soak::Tally("damaged cached files", std::ssize(sound));
    }
    EXPECT_TRUE(log.Has("md5 mismatch"));
}

}  // namespace
