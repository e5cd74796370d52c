// Project: finds the content's sources and packs them. docs/content.md says which files those are.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "pack/build/outputs.h"
#include "pack/media.h"
#include "pack/scene/theme.h"

namespace pack {

inline constexpr char kCommonBundle[] = "ott/v2/common.ab";
inline constexpr char kResources[] = "builtin/resources.ab";

/// The bundle in which the app looks for a resource: "common/..." and "SX05/..." have their own.
std::string BundleOf(std::string_view resource);

struct PackOptions {
    /// The folder that holds src/ and content/.
    std::string root = ".";
    std::string out = "build/content";
    std::string cache = "build/pack-cache";
    int jobs = 1;
    /// If there are any, only the outputs with one of these as their path, a folder of it, their name or their stem.
    std::vector<std::string> only;
};

class Project {
public:
    explicit Project(PackOptions options);

    /// Writes all that is sound. What is not is in `problems` afterwards.
    Outputs::Tally Pack();

    // For the steps that add outputs.

    /// The files under a folder of the root whose paths end in `suffix`, sorted.
    std::vector<std::string> Find(const std::string& folder, std::string_view suffix) const;
    /// Whether this run is to make that output. A step skips the sources of the others, and so their mistakes.
    bool Wants(const std::string& output);
    /// Puts an asset where the app finds it by that path.
    void AddResource(const std::string& path, const Asset& asset, const std::string& from = "");
    /// Each downloadable scene's `lesson`, by scene id; nothing for a scene without one.
    const std::map<std::string, Source>& Lessons() const { return lessons_; }

    const PackOptions options;
    Problems problems;
    const Workers workers{options.jobs, problems};
    const Cache cache{options.cache};
    const Media media{options.root};
    Outputs outputs;

private:
    std::vector<std::string> FindSources(std::string_view suffix) const;
    /// The games' scene.yaml files, but for those of folders that share their name, which are problems.
    std::vector<std::string> FindGames();
    void AddTheme(const std::string& file);
    void AddScene(const std::string& file);
    void AddAssets(const std::string& file);
    void AddCopies();

    Theme theme_;
    std::mutex mutex_;
    std::map<std::string, Source> lessons_;
    /// The names of `only` that some output has.
    std::set<std::string> matched_;
};

}  // namespace pack
