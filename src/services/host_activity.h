// What the app needs of the program that hosts it. CommunicationAppToAndroid is the only caller.
#pragma once

#include <string>
#include <vector>

/// A component implements it and is given to `CommunicationAppToAndroid::SetHost`.
class HostActivity {
public:
    virtual ~HostActivity() = default;

    /// When the video has ended, the host calls the method "VideoComplete" of the video part.
    virtual void PlayVideo(const std::string& url) = 0;
    virtual void PauseVideo(const std::string& text) = 0;
    virtual void ContinueVideo(const std::string& text) = 0;
    virtual void HideView() = 0;

    /// Every call that only informs the host, by name: logins, levels ("StartLevel"), analytics events, adverts.
    virtual void Notify(const std::string& method, const std::vector<std::string>& arguments) = 0;

    /// The unit card, from 0, that the app should open at launch; -1 for none.
    int index = -1;
};
