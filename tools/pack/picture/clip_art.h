// The clip-art collection: one JSON file of drawings, read when the first is asked for.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace pack {

class ClipArt {
public:
    explicit ClipArt(std::string file) : file_(std::move(file)) {}

    /// The drawing as an SVG document, 200 pixels a side.
    std::optional<std::string> Find(const std::string& name) const;
    std::vector<std::string> Names() const;

private:
    const std::map<std::string, std::string>& Bodies() const;

    std::string file_;
    mutable std::mutex mutex_;
    mutable std::map<std::string, std::string> bodies_;
};

}  // namespace pack
