/*
 * Opens the native library once and looks up its entries by name, keeping each address found.
 */
#include "framework/native/native.h"

#include <dlfcn.h>

#include <map>
#include <memory>
#include <string_view>

#include "engine/base/global.h"

namespace OrvaneEngine::Native {
namespace {

/// Looked for once: the event core asks in every frame.
struct Library {
    std::unique_ptr<void, int (*)(void*)> handle{dlopen("libNative.so", RTLD_NOW), dlclose};
    // Reads `handle`, so it must be declared after it.
    std::string problem = handle ? "" : dlerror();
    std::map<std::string_view, void*> entries;
};
engine::Global<Library> library;

}  // namespace

void* FindEntry(const char* name) {
    if (!library->handle) throw LibraryNotFound("the library Native was not found: {}", library->problem);
    // The map holds a view, not a copy, so `name` must outlive it, as a literal does.
    void*& entry = library->entries[name];
    if (!entry) entry = dlsym(library->handle.get(), name);
    if (!entry) throw EntryNotFound("the library Native has no entry {}", name);
    return entry;
}

}  // namespace OrvaneEngine::Native
