// A parent's phone, speaking the phone server's protocol over a real socket.
#pragma once

#include <string>
#include <vector>

#include "drive/driver.h"

namespace players {

class Phone {
public:
    explicit Phone(drive::Driver& app) : app_(app) {}

    /// Opens the page, or reloads it, which forgets what it showed.
    void Load();
    /// Polls, and gives the ops of the buttons that the page shows now.
    const std::vector<std::string>& Ops();
    /// The addresses of its pictures.
    const std::vector<std::string>& Pictures() const { return pictures_; }
    void Tap(const std::string& op);

    struct Reply {
        int status;
        std::string body;
    };
    /// Any request; `target` has no leading slash, and a body makes it a POST.
    Reply Request(const std::string& target, const std::string& body = "");

private:
    drive::Driver& app_;
    std::vector<std::string> ops_, pictures_;
};

}  // namespace players
