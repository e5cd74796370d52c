// HttpDownLoad: one content file, fetched on a thread of its own, going on from what an earlier try has left.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/net/http.h"

class HttpDownLoad {
public:
    /// Takes 0 to 1, on the download's thread. Its last call comes when `isDone` is set and the file closed.
    using Progress = std::function<void(float)>;

    /// Stops the download and waits for its thread.
    ~HttpDownLoad();

    /// Asks the account server where `url` is to be had, then fetches it. A failure is logged, and what has come
    /// stays in the file. Ignored while a download runs.
    void DownLoad(const std::string& url, const std::string& savePath, const std::string& fileName, Progress pg);
    /// Stops the download.
    void Close();

    /// Whether any download runs; the driver holds its clock back meanwhile.
    static bool AnyRunning();
    bool Running() const { return running_; }
    float progress() const { return progress_; }
    bool isDone() const { return done_; }

private:
    void Fetch(engine::HttpOptions question, const std::string& file, const Progress& pg);
    void FetchRest(const std::string& url, int64_t size, const std::string& file, const Progress& pg);

    std::unique_ptr<engine::BlockingHttp> http_;
    std::atomic<float> progress_ = 0;
    std::atomic<bool> running_ = false, done_ = false, isStop = false;
    std::thread thread_;
};
