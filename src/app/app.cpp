#include "app/app.h"

#include "engine/net/http.h"
#include "engine/net/http_listener.h"
#include "engine/storage/paths.h"

namespace littlesums {

App::App(const Options& options) : runtime_(options.seed) {
    engine::Paths::Configure({.content = options.content, .data = options.data});
    engine::Http::SetCaFile(options.ca);
    engine::HttpListener::UseFreePorts(options.free_ports);
    runtime_.Start(options.scene);
}

}  // namespace littlesums
