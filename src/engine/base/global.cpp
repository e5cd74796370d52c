#include "engine/base/global.h"

#include <vector>

namespace engine {
namespace {

struct Entry {
    void* global;
    void (*reset)(void*);
};

std::vector<Entry>& Made() {
    static auto* made = new std::vector<Entry>;
    return *made;
}

}  // namespace

void detail::ResetLater(void* global, void (*reset)(void*)) { Made().push_back({global, reset}); }

void ResetGlobals() {
    // A destructor may use, and so make again, a Global that is already gone; the loop takes that one too.
    while (!Made().empty()) {
        Entry entry = Made().back();
        Made().pop_back();
        entry.reset(entry.global);
    }
}

}  // namespace engine
