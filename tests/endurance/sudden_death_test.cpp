// kill -9 while the app starts, downloads and saves.
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <thread>

#include "engine/base/descriptor.h"
#include "engine/storage/paths.h"
#include "shell/navigator/navigator.h"
#include "tests/endurance/household.h"
#include "tests/endurance/soak.h"

namespace {

using namespace engine;

// Forks a process that plays, downloads and saves without end, kills it at a random moment and
// then starts the app again on the same data. The child reports through a pipe, and only after a
// save is done, so whatever the parent has read must be found after the restart. The parameter
// runs it all with and without an account. The parent's own app has to be gone before each fork.
class SuddenDeath : public HouseholdTest, public testing::WithParamInterface<bool> {
protected:
    /// What the doomed process tells its parent once it has stored it.
    struct Stored {
        // Sent through the pipe as raw bytes, so it must stay free of pointers and strings. It is
        // small enough for a pipe to write it in one piece, so a kill leaves no half report.
        int unit = 0, stars = 0, progress = 0;
    };

    void SwitchOnAndLogIn() {
        SwitchOn();
        app->ReachMenu();
        // In the child this exception meets a noexcept function and aborts the process, which
        // RunAndKill then reports as a death of its own.
        if (signed_in && !app->StepUntil(CacheHelper::IsLoggedIn)) throw Error("the login is lost");
    }

    /// The stars rise beyond three, so that each save differs from the last.
    [[noreturn]] void DownloadAndSaveForEver(const Descriptor& parent, int stars) noexcept {
        SwitchOnAndLogIn();
        const auto course = app->Course();
        for (;;) {
            const int unit = random.Range(0, std::ssize(course));
            // Without the cached files, opening the unit has to download them again, so the kill
            // can also fall into a download. For unit 4 the second file is sx05.ab.
            std::filesystem::remove_all(Paths::Cache() + "/ott/v1.1.2");
            std::filesystem::remove(fmt::format("{}/ott/v2/sx{:02}.ab", Paths::Cache(), unit + 1));
            app->Open(unit, random.Range(1, std::ssize(course[unit])));
            WinStars(++stars);
            const Stored stored{unit, stars, Navigator::Progress(unit)};
            if (write(*parent, &stored, sizeof stored) < 0) _exit(1);
        }
    }

    /// Lets a process get through up to two saves, and kills it within about the time of one more.
    void RunAndKill(int first_stars) {
        int ends[2];
        ASSERT_EQ(pipe(ends), 0);
        const Descriptor reports(ends[0]);
        const pid_t process = fork();
        ASSERT_GE(process, 0);
        // The parent's copy of the writing end closes with this statement. If it stayed open, the
        // loop that drains the pipe would never see its end and would hang. The child does not get
        // past this line.
        if (const Descriptor writing(ends[1]); process == 0) DownloadAndSaveForEver(writing, first_stars);

        const auto take_report = [&] {
            Stored stored;
            const bool taken = read(*reports, &stored, sizeof stored) == sizeof stored;
            if (taken) promised[stored.unit] = stored;
            return taken;
        };
        // Zero to two reports are awaited. With zero, the kill can come while the app is still
        // starting.
        for (int saves = random.Range(0, 3); saves > 0; --saves) take_report();
        std::this_thread::sleep_for(std::chrono::duration<float>(random.Real(0, 0.15f)));
        // Reports already in the pipe outlive the process. They are read to the end, because they
        // count as promises too.
        kill(process, SIGKILL);
        while (take_report()) continue;

        int status = 0;
        waitpid(process, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "it died by itself";
    }

    const bool signed_in = GetParam();
    Random random{static_cast<uint64_t>(soak::Seed())};
    std::map<int, Stored> promised;
};

TEST_P(SuddenDeath, CostsNothingThatWasStored) {
    SwitchOn();
    if (signed_in) SignIn(tv / "server");

    for (int round = 0; round < (soak::IsLong() ? 50 : 4); ++round) {
        app.reset();  // and its threads with it, before the fork
        // Each round starts 1000 stars higher, so its saves exceed those of the rounds before.
        ASSERT_NO_FATAL_FAILURE(RunAndKill(1000 * round));

        SwitchOnAndLogIn();
        Stars stars = StoredStars();
        for (const auto& [unit, stored] : promised) {
            // More than was promised is fine: a save may have been finished just before its report
            // could be sent. A unit missing from the record reads as 0 and fails.
            ASSERT_GE(stars[std::to_string(unit)], stored.stars) << "round " << round;
            ASSERT_GE(Navigator::Progress(unit), stored.progress) << "round " << round;
        }
        app->Open(kUnit, kGame);
        ASSERT_EQ(app->Scene(), kGameScene);
        ASSERT_THAT(TakeFaults(), testing::IsEmpty());
        soak::Tally("kills");
    }
    // If no report ever came, the loops above would have checked nothing.
    EXPECT_FALSE(promised.empty());
}

INSTANTIATE_TEST_SUITE_P(Endurance, SuddenDeath, testing::Bool(),
                         [](const auto& signed_in) { return signed_in.param ? "SignedIn" : "SignedOut"; });

}  // namespace
