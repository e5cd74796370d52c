#include "framework/screens/init.h"

#include <filesystem>
#include <sstream>

#include "engine/base/files.h"
#include "engine/net/addresses.h"
#include "engine/scene/scenes.h"
#include "engine/storage/paths.h"
#include "framework/events/event_core.h"
#include "framework/orv_global.h"
#include "json/json_mapper.h"

namespace OrvaneEngine {

using namespace engine;

COMPONENT(INIT, Component) {
    FIELD(_role);
    FIELD(_selfIP);
    FIELD(_hostIP);
    FIELD(_hostPort);
    FIELD(_btnOK);
    FIELD(next_scene);
}

namespace {

constexpr int kDefaultPort = 6745;

std::string FilePath() { return Paths::Cache() + "/init.json"; }

std::optional<InitParams> ReadStored() {
    try {
        if (!std::filesystem::exists(FilePath())) return std::nullopt;
        const auto stored = json::JsonMapper::ToObject<InitParams>(ReadFile(FilePath()));
        if (stored.role < 0 || stored.role > static_cast<int>(Role::PAD)) throw Error("{} is no role", stored.role);
        return stored;
    } catch (const std::exception& e) {
        Log::Warning("{} cannot be read, so the defaults are used: {}", FilePath(), e.what());
        return std::nullopt;
    }
}

std::optional<int> WholeNumberIn(const std::string& text) {
    std::istringstream input(text);
    int number = 0;
    return input >> number && (input >> std::ws).eof() ? std::optional(number) : std::nullopt;
}

}  // namespace

void INIT::OnStart() {
    const auto addresses = OwnAddresses();
    const std::string own = addresses.empty() ? "127.0.0.1" : addresses.front();
    const InitParams params = ReadStored().value_or(InitParams{0, own, kDefaultPort});

    _role->value = params.role;
    ShowRows(params.role);
    _selfIP->Set(own);
    _hostIP->text = params.host_ip;
    _hostPort->text = std::to_string(params.host_port);

    _role->on_changed.Add(this, [this](int role) { ShowRows(role); });
    _btnOK->on_click.Add(this, [this] { Accept(); });
}

void INIT::ShowRows(int role) {
    const bool serves = role == static_cast<int>(Role::NONE);
    _selfIP->Self()->Parent()->SetActive(serves);
    _hostIP->Self()->Parent()->SetActive(!serves);
}

void INIT::Accept() {
    const std::optional<int> port = WholeNumberIn(_hostPort->text);
    if (!port) return Log::Error("the port \"{}\" is not a whole number", _hostPort->text);
    const InitParams params{_role->value, _hostIP->text, *port};
    OrvGlobal::setInstance(std::make_shared<InitParams>(params));
    WriteFile(FilePath(), json::JsonMapper::ToJson(params));
    Scenes::Load(next_scene);
}

}  // namespace OrvaneEngine
