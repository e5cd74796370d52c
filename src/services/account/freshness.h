// When a value from the server is fetched again.
#pragma once

#include <optional>

#include "engine/async/task.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/scene/component.h"

namespace CacheHelper {

enum class Freshness {
    Cached,          ///< never waits: what is in memory, refreshed in the background when missing or stale
    FetchIfMissing,  ///< the same, but waits for the server when nothing is in memory
    Fetch,           ///< always waits for the server
};

inline constexpr double kStaleAfterSeconds = 600;

template <class T>
engine::Task<> RefreshQuietly(engine::Task<T> fetch) try {
    co_await fetch;
} catch (const std::exception& error) {
    engine::Log::Warning("a refresh in the background failed: {}", error.what());
}

/// `cached`, which was stored at `stored_at`, or the result of `fetch`, as `freshness` asks.
template <class T>
engine::Task<std::optional<T>> CachedOrFetched(Freshness freshness, std::optional<T> cached, double stored_at,
                                               engine::Task<T> fetch) {
    if (freshness == Freshness::Fetch || (freshness == Freshness::FetchIfMissing && !cached)) co_return co_await fetch;
    if (!cached || stored_at + kStaleAfterSeconds < engine::Time::Now()) {
        engine::AppOwner().Run(RefreshQuietly(std::move(fetch)));
    }
    co_return cached;
}

}  // namespace CacheHelper
