/*
 * Resolves paths such as `Panel/Title` to nodes. Search splits the path and goes by its first
 * step: `.`, `..`, `*` and indices start at the given node, while a name is sought below that node
 * and then below its ancestors in turn. Follow walks the remaining steps and notes where it got
 * stuck, which FailDangling uses for its suggestions. A path that leads nowhere fails, so callers
 * of FindNodes need not expect an empty list.
 */
#include "pack/scene/tree.h"

#include <algorithm>
#include <ranges>
#include <span>

#include "pack/build/problems.h"
#include "pack/scene/variables.h"

namespace pack {
namespace {

using Nodes = std::vector<const SceneNode*>;
using Steps = std::span<const std::string>;

bool IsIndex(const std::string& step) { return !step.empty() && step.find_first_not_of("0123456789") == step.npos; }

const SceneNode& RootOf(const SceneNode& node) { return node.parent ? RootOf(*node.parent) : node; }

// Serves one lookup. It holds references to the node and the path, which must outlive it.
class Search {
public:
    Search(const SceneNode& from, const Source& path) : from_(from), path_(path) {
        for (const auto step : std::views::split(FinalText(path), '/')) steps_.emplace_back(step.begin(), step.end());
        if (steps_.empty()) path.Fail("expected a node's name");
    }

    Nodes Run() {
        const std::string& first = steps_.front();
        Nodes found;
        if (first == "." || first == ".." || first == "*" || IsIndex(first)) {
            found = Follow(from_, steps_);
        } else {
            // Stops at the innermost scope with a match, so the closest node of that name wins.
            for (auto* scope = &from_; scope && found.empty(); scope = scope->parent) found = NearestUnder(*scope);
        }
        if (found.empty()) FailDangling();
        // Several nodes are an answer only if the path has a `*`.
        if (found.size() > 1 && !std::ranges::count(steps_, "*")) FailAmbiguous(*found[0], *found[1]);
        return found;
    }

private:
    Nodes ChildrenOf(const Nodes& parents) const {
        Nodes children;
        for (const SceneNode* parent : parents) {
            for (const SceneNode& child : parent->children) {
                // A node with an owner is visible only to a search that starts from a node with
                // the same owner.
                if (!child.owner || child.owner == from_.owner) children.push_back(&child);
            }
        }
        return children;
    }

    Nodes Follow(const SceneNode& node, Steps steps) {
        if (steps.empty()) return {&node};
        const std::string& step = steps.front();
        if (step == ".") return Follow(node, steps.subspan(1));
        // `..` leads nowhere from a child of the root, and from a node that is its own owner, so a
        // path cannot climb out of either.
        if (step == "..")
            return node.parent->parent && node.owner != &node ? Follow(*node.parent, steps.subspan(1)) : Nodes();
        Nodes found;
        int index = 0;
        for (const SceneNode* child : ChildrenOf({&node})) {
            // Indices start at 0 and count visible children only. They are compared as text, so
            // `1` is the second child and `01` fits none.
            const bool fits = step == "*" || step == (IsIndex(step) ? std::to_string(index++) : child->name);
            if (fits) std::ranges::copy(Follow(*child, steps.subspan(1)), std::back_inserter(found));
        }
        // Inner calls get here before outer ones, so what is kept is the furthest point of the
        // first branch that failed.
        if (found.empty() && !dead_end_) dead_end_ = &node, dead_step_ = step;
        return found;
    }

    /// Level by level, so that a child wins over a grandchild.
    Nodes NearestUnder(const SceneNode& scope) {
        for (Nodes level = ChildrenOf({&scope}); !level.empty(); level = ChildrenOf(level)) {
            Nodes found;
            for (const SceneNode* start : level) {
                if (start->name != steps_.front()) continue;
                // A start from which the rest of the path fails does not end the search; another
                // on this level or deeper may still fit.
                const Nodes ends = Follow(*start, Steps(steps_).subspan(1));
                // Two starts on the same level are ambiguous even if the path has a `*` further
                // on.
                if (!found.empty() && !ends.empty()) FailAmbiguous(*found[0], *ends[0]);
                if (!ends.empty()) found = ends;
            }
            if (!found.empty()) return found;
        }
        return {};
    }

    [[noreturn]] void FailDangling() const {
        std::vector<std::string> names;
        // After a dead end only the children at that point are suggested; without one, the visible
        // nodes on all levels below the root are.
        const Nodes top{dead_end_ ? dead_end_ : &RootOf(from_)};
        for (Nodes level = ChildrenOf(top); !level.empty(); level = dead_end_ ? Nodes() : ChildrenOf(level)) {
            for (const SceneNode* node : level) names.push_back(node->name);
        }
        path_.Fail("there is no node '{}'{}", path_.Text(), Suggest(dead_end_ ? dead_step_ : steps_.front(), names));
    }

    [[noreturn]] void FailAmbiguous(const SceneNode& one, const SceneNode& other) const {
        // Siblings may share a name and so a path, and printing it twice would not tell them
        // apart.
        const std::string second = one.Path() == other.Path() ? "its namesake" : other.Path();
        path_.Fail("'{}' is ambiguous: it fits {} and {}; give a longer path or an index", path_.Text(), one.Path(),
                   second);
    }

    const SceneNode& from_;
    const Source& path_;
    std::vector<std::string> steps_;
    /// Where a path that began well broke off.
    const SceneNode* dead_end_ = nullptr;
    std::string dead_step_;
};

}  // namespace

// Leaves the root out: `Title` in `Canvas` under the root gives `Canvas/Title`.
std::string SceneNode::Path() const { return parent && parent->parent ? parent->Path() + "/" + name : name; }

Nodes FindNodes(const SceneNode& from, const Source& path) { return Search(from, path).Run(); }

const SceneNode& FindNode(const SceneNode& from, const Source& path) {
    const Nodes found = FindNodes(from, path);
    if (found.size() > 1) path.Fail("'{}' is {} nodes, where one is wanted", path.Text(), found.size());
    return *found.front();
}

// Children of the root that have an owner come first, matched by the whole path text, so they win
// over a nearer node of the same name.
const SceneNode& FindTemplate(const SceneNode& from, const Source& path) {
    for (const SceneNode& top : RootOf(from).children) {
        if (top.owner && top.name == path.Text()) return top;
    }
    return FindNode(from, path);
}

}  // namespace pack
