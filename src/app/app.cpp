/*
 * Builds the app in an order that later steps rely on: the paths are set before the built-in
 * server reads them, and the server's address is known before the runtime starts the first scene.
 */
#include "app/app.h"

#include "engine/base/log.h"
#include "engine/net/http.h"
#include "engine/net/http_listener.h"
#include "engine/storage/paths.h"
#include "host/desktop_host.h"
#include "server/server.h"
#include "services/communication_app_to_android.h"
#include "services/net/server_address.h"
#include "services/trace_helper.h"
#include "shell/overlay/menu_manager.h"

namespace littlesums {

using namespace engine;

App::App(const Options& options) : runtime_(options.seed) {
    Paths::Configure({.content = options.content, .data = options.data});
    Http::SetCaFile(options.ca);
    HttpListener::UseFreePorts(options.free_ports);

    if (options.server.empty()) {
        server_ = std::make_unique<Server>(
            ServerOptions{.data_folder = Paths::Data() + "/server", .content_folder = Paths::Content()});
        Log::Info("The built-in server serves {} at {}", Paths::Content(), server_->Url());
    }
    // The built-in server is used only when no address was given.
    ServerAddress::Set(server_ ? server_->Url() : options.server);
    TraceHelper::SetLocationSource(Navigator::Location);
    CommunicationAppToAndroid::SetHost(DesktopHost::Create());

    runtime_.Start(options.scene, [&] { RootScene::NavigatorMenu::BeforeSceneLoad(options.scene); });
}

// Defaulted here because deleting the Server needs its full type, which the header only declares.
App::~App() = default;

}  // namespace littlesums
