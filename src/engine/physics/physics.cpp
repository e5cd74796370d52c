#include "engine/physics/physics.h"

#include <algorithm>

#include "engine/physics/body.h"
#include "engine/physics/shapes.h"

namespace engine::Physics {
namespace {

/// After a long frame the rest is dropped, or catching up would make the next one long too.
constexpr double kMostOwed = 6 * kStep;
constexpr double kRounding = 1e-6;

/// The older collider first.
using Contact = std::pair<Ref<Collider>, Ref<Collider>>;

struct State {
    double owed = 0;
    std::vector<Contact> contacts;
};
Global<State> state;

std::vector<Contact> FindContacts() {
    const std::vector<Ref<Collider>> colliders = Collider::All();
    std::vector<Shapes> shapes;
    std::vector<Contact> contacts;
    for (size_t i = 0; i < colliders.size(); ++i) {
        shapes.emplace_back(colliders[i]->InWorld());
        for (size_t older = 0; older < i; ++older) {
            const Collider &a = *colliders[older], &b = *colliders[i];
            if ((a.trigger || b.trigger) && a.Self() != b.Self() && shapes[older].Overlap(shapes[i])) {
                contacts.emplace_back(colliders[older], colliders[i]);
            }
        }
    }
    return contacts;
}

/// Tells both sides of each contact that is not among `except`. A listener may disable or destroy either.
void Report(Event<Ref<Collider>> Collider::* event, const std::vector<Contact>& contacts,
            const std::vector<Contact>& except = {}) {
    for (const Contact& contact : contacts) {
        if (std::ranges::count(except, contact) > 0) continue;
        for (const auto& [told, other] : {contact, Contact(contact.second, contact.first)}) {
            if (!told || !other) continue;
            if (event == &Collider::on_trigger_exit || (told->Live() && other->Live())) (*told.*event).Raise(other);
        }
    }
}

void Step() {
    Body::StepAll(static_cast<float>(kStep));
    const std::vector<Contact> before = std::exchange(state->contacts, FindContacts());
    Report(&Collider::on_trigger_exit, before, state->contacts);
    Report(&Collider::on_trigger_enter, state->contacts, before);
    Report(&Collider::on_trigger_stay, state->contacts);
}

}  // namespace

void Advance(double seconds) {
    for (state->owed = std::min(state->owed + seconds, kMostOwed); state->owed >= kStep - kRounding;
         state->owed -= kStep) {
        Step();
    }
}

}  // namespace engine::Physics
