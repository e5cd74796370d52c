/*
 * Each coroutine polls its source once a frame and gives control back through NextFrame in
 * between, so a wait never blocks the thread.
 */
#include "services/await_extensions.h"

#include <sys/wait.h>

namespace AwaitExtensions {

using namespace engine;

Task<> WaitPlay(Ref<AudioSource> audio, Progress progress) {
    if (const ClipPtr clip = audio->clip) {
        audio->Play();
        // The source can go away during a frame, so the reference is tested again before each use.
        while (audio && audio->Playing()) {
            if (progress) progress(audio->Position() / clip->Length());
            co_await NextFrame();
        }
    } else {
        co_await NextFrame();
    }
    if (audio) audio->Stop();
}

Task<> ToObservable(SceneLoad operation, Progress progress) {
    while (!operation.Done()) {
        progress(operation.Progress());
        co_await NextFrame();
    }
    progress(operation.Progress());
}

Task<int> GetAwaiter(pid_t process) {
    int status = 0;
    pid_t ended = 0;
    while ((ended = waitpid(process, &status, WNOHANG)) == 0) co_await NextFrame();
    // A child whose status was already collected also ends here, so a process can be awaited once.
    if (ended < 0) throw Error("process {} is not a child of this one", process);
    co_return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace AwaitExtensions
