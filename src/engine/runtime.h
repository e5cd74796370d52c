// Runtime: the engine while it runs. One exists at a time; when it goes, everything in the process is reset.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

class Runtime {
public:
    explicit Runtime(uint64_t seed = 0);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    /// Calls the hook, in which objects that outlive every scene are made, and loads the first scene.
    void Start(std::string first_scene, const std::function<void()>& before_first_scene = nullptr);
    /// Runs one frame that lasts `seconds`; `draw` is called at its place in the frame.
    void Frame(double seconds, const std::function<void()>& draw = nullptr);
};

/// Asks the program to end after this frame.
void Quit(int exit_code = 0);
bool QuitRequested();
int ExitCode();

}  // namespace engine
