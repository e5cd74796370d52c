/*
 * Collects trace records in one global outbox and posts them as a single JSON bundle. AddTrace and
 * Flush both go through SendIfDue, which starts Upload when records wait, no upload is running and
 * the interval has passed. Records leave the bundle only after a successful call, so a failed one
 * is repeated with whatever has been added since.
 */
#include "services/analytics/trace_bundle.h"

#include "engine/base/device.h"
#include "engine/base/global.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/scene/component.h"
#include "framework/app_config.h"
#include "json/json_mapper.h"
#include "services/account/calls.h"
#include "services/trace_helper.h"

namespace TraceHelper {

using namespace engine;

namespace {

constexpr double kSecondsBetweenUploads = 3;

std::string DeviceLines() {
    const DeviceInfo& device = Device();
    return fmt::format("DM:{}\nDN:{}\nCPU:{}\nMem:{}\nGDN:{}\nGMem:{}\nOS:{}", device.model, device.name,
                       device.processor, device.memory_megabytes, device.graphics_name, device.graphics_megabytes,
                       device.operating_system);
}

struct TraceBundle {
    std::string device_id = Device().unique_id;
    std::string device_info = DeviceLines();  ///< until the server has taken it once
    std::string app_info = AppInfo();
    std::vector<Record> traces;
    JSON_MEMBERS(device_id, device_info, app_info, traces)
};

struct Outbox {
    TraceBundle bundle;
    Routine upload;
    double last_send_time = 0;
};

Global<Outbox> outbox;

Task<> Upload() try {
    TraceBundle& bundle = outbox->bundle;
    // Counted before the wait, since AddTrace may append during it. With four records sent and one
    // added meanwhile, the first four are erased and the fifth stays.
    const auto sent = std::ssize(bundle.traces);
    co_await CacheHelper::Call("UploadTraceBundle", "/tracer/v1/upload2_h", json::JsonMapper::ToJson(bundle));
    bundle.device_info.clear();
    bundle.traces.erase(bundle.traces.begin(), bundle.traces.begin() + sent);
} catch (const std::exception& error) {
    Log::Warning("    Trace Error: {}", error.what());
}

void SendIfDue() {
    if (outbox->upload.Running() || outbox->bundle.traces.empty()) return;
    if (outbox->last_send_time + kSecondsBetweenUploads >= Time::Now()) return;
    // Set at the start, so a failed upload waits out the interval too. After a start at 10 s, a
    // record at 13 s still waits and one at 13.1 s goes.
    outbox->last_send_time = Time::Now();
    outbox->upload = AppOwner().Run(Upload());
}

}  // namespace

std::string ChannelName() { return NameOf(AppConfig::Get().targetPlatform); }

std::string AppInfo() {
    const AppConfig& config = AppConfig::Get();
    return fmt::format("{};{};{};{}", AppConfig::Tag, config.Version, ChannelName(), NameOf(config.target_duan));
}

void AddTrace(Record record) {
    outbox->bundle.traces.push_back(std::move(record));
    SendIfDue();
}

void Flush() {
    // Lifts only the interval; a running upload or an empty bundle still prevents a start.
    outbox->last_send_time = 0;
    SendIfDue();
}

}  // namespace TraceHelper
