// Runs the tasks that components own. Games use Component::Run and never this.
#pragma once

#include "engine/async/task.h"

namespace engine {

class Component;

/// The component that owns the task now running. Throws outside a task.
Component& CurrentOwner();

namespace Scheduler {

/// Runs the task up to its first wait.
Routine Start(Component& owner, Task<> task);
/// Resumes every task whose wait in this phase is over, oldest first.
void Resume(Wait::Phase phase);
int Count();

}  // namespace Scheduler
}  // namespace engine
