// A running engine with a data folder of its own, on a simulated clock, for the services' tests.
#pragma once

#include <gmock/gmock.h>

#include <optional>

#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/net/http.h"
#include "engine/runtime.h"
#include "engine/scene/node.h"
#include "engine/storage/paths.h"
#include "services/net/server_address.h"

class ServicesTest : public testing::Test {
protected:
    static constexpr double kFrame = 0.05;

    ServicesTest() { StartApp(); }
    ~ServicesTest() override { EXPECT_THAT(engine::TakeFaults(), testing::IsEmpty()); }

    /// Ends the app and starts it again, on the same TV or another.
    void StartApp(const std::string& tv = "tv", const std::string& server_url = "http://127.0.0.1:1") {
        runtime_.reset();
        runtime_.emplace();
        engine::Paths::Configure({.data = folder / tv});
        ServerAddress::Set(server_url);
    }

    /// One frame. The network takes no simulated time, unless a test wants to see an exchange under way.
    void Step() {
        do engine::Http::Poll(0.002);
        while (instant_network && engine::Http::Busy());
        runtime_->Frame(kFrame);
    }

    void Pass(double seconds) {
        for (const double end = engine::Time::Now() + seconds; engine::Time::Now() < end - kFrame / 2;) Step();
    }

    void Finish(const engine::ScopedRoutine& routine) {
        for (int frames = 0; routine.Running() && frames < 10'000; ++frames) Step();
        if (routine.Running()) throw engine::Error("the task never ended");
    }

    /// The task's result; its failure is thrown.
    template <class T>
    T Await(engine::Task<T> task) {
        std::exception_ptr error;
        std::conditional_t<std::is_void_v<T>, bool, T> result{};
        const engine::ScopedRoutine routine = engine::AppOwner().Run([&]() -> engine::Task<> {
            try {
                if constexpr (std::is_void_v<T>) {
                    co_await task;
                } else {
                    result = co_await task;
                }
            } catch (...) {
                error = std::current_exception();
            }
        });
        Finish(routine);
        if (error) std::rethrow_exception(error);
        return static_cast<T>(result);
    }

    /// The message of the task's failure; empty when it succeeds.
    template <class T>
    std::string FailureOf(engine::Task<T> task) try {
        Await(std::move(task));
        return "";
    } catch (const std::exception& error) {
        return error.what();
    }

    engine::TempFolder folder;
    engine::Log::Capture log;
    bool instant_network = true;

private:
    std::optional<engine::Runtime> runtime_;
};
