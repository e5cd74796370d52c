#include "engine/scene/ref.h"

#include <deque>
#include <utility>
#include <vector>

#include "engine/base/error.h"

namespace engine {
namespace {

// Cells are reused but never freed, not even by a reset: a Ref may be asked about its target at any later time.
struct Cells {
    std::deque<uint32_t> all;
    std::vector<uint32_t*> spare;
};

Cells& Generations() {
    static auto* cells = new Cells;
    return *cells;
}

}  // namespace

Object::Object() {
    Cells& cells = Generations();
    if (cells.spare.empty()) cells.spare.push_back(&cells.all.emplace_back());
    generation_ = cells.spare.back();
    cells.spare.pop_back();
}

Object::~Object() { Expire(); }

void Object::Expire() {
    if (!generation_) return;
    ++*generation_;
    Generations().spare.push_back(std::exchange(generation_, nullptr));
}

void detail::ThrowEmptyRef(bool destroyed) {
    throw Error(destroyed ? "used a Ref whose target has been destroyed" : "used a Ref that was never set");
}

}  // namespace engine
