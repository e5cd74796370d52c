// Two things the overlay watches for as long as the app runs.
#pragma once

#include "input/navigation/cursor_navi.h"

namespace RootScene {

/// Asks the child to rest their eyes after `tr` minutes spent in lessons.
class RestReminder : public engine::Component {
public:
    /// The panel; it carries a navigator.
    engine::Ref<engine::Node> timelimit;

    /// The persistent rest interval in minutes. A new one counts from the next dismissal.
    static int tr();
    static void Set_tr(int minutes);

    /// Hides the panel and counts afresh.
    void ResetTimeLimit();

protected:
    void OnStart() override;

private:
    void Tick();
    engine::Task<> Remind();

    int tr_count = 0;  // minutes still to go; -1 while the panel shows
};

/// Quits the app at the end of any three seconds that held more than three presses of Back.
class QuitWatcher : public engine::Component {
protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    int presses_ = 0;
};

}  // namespace RootScene
