/*
 * Starts real shell processes to check the awaited exit code, the code for a killed child, and the
 * failure of a second wait.
 */
#include "services/await_extensions.h"

#include <spawn.h>
#include <sys/wait.h>

#include "services/testing/services_fixture.h"

namespace {

using ChildProcess = ServicesTest;

/// It has ended on return, but nobody has taken its exit code yet.
pid_t RunShell(std::string script) {
    std::string shell = "sh", option = "-c";
    char* const arguments[] = {shell.data(), option.data(), script.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, "sh", nullptr, nullptr, arguments, environ) != 0) throw engine::Error("cannot run sh");
    siginfo_t ending{};
    // WNOWAIT leaves the ended child to be collected, so the waitpid under test still finds its
    // status.
    waitid(P_PID, child, &ending, WEXITED | WNOWAIT);
    return child;
}

TEST_F(ChildProcess, IsAwaitedForItsExitCode) {
    const pid_t child = RunShell("exit 3");
    EXPECT_EQ(Await(AwaitExtensions::GetAwaiter(child)), 3);
    // The wait above has collected the child, so its id is no longer known to waitpid.
    EXPECT_THAT(FailureOf(AwaitExtensions::GetAwaiter(child)), testing::HasSubstr("not a child"));
    EXPECT_EQ(Await(AwaitExtensions::GetAwaiter(RunShell("kill -9 $$"))), 128 + 9);
}

}  // namespace
