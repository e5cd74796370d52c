/*
 * Encodes links to components as a node's id and the component's index on that node. EncodeHandler
 * splits its text into path, method and arguments, finds the node through FindNode and on it the
 * first component with that method, then settles the arguments; the caller's `encode` turns each
 * of them into JSON.
 */
#include "pack/scene/references.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "pack/build/problems.h"
#include "pack/scene/types.h"
#include "pack/scene/variables.h"

namespace pack {
namespace {

using engine::Shape;
using Json = nlohmann::json;

// An Int may go where a Float is wanted, not the other way round, and a shape without a type fits
// any type. Inner shapes must match in number and follow the same rule.
bool Fits(const Shape& given, const Shape& wanted) {
    if (given.kind == Shape::Int && wanted.kind == Shape::Float) return true;
    const bool same_type = !given.type || !wanted.type || *given.type == *wanted.type;
    return given.kind == wanted.kind && same_type && std::ranges::equal(given.inner, wanted.inner, Fits);
}

/// What is between a handler's parentheses, which is YAML.
std::vector<Source> ArgumentsOf(const Source& handler, size_t open) {
    const std::string& text = handler.Text();
    if (!text.ends_with(')')) handler.Fail("'{}' lacks its ')'; put a handler with a comma in quotes", text);
    const std::string blank_lines(handler.Line() - 1, '\n');
    // In `Pick(2)` the parenthesis is at 4 and the size is 7, so 1 character is taken; `Pick()`
    // gives an empty list.
    return Source::Parse(blank_lines + "[" + text.substr(open + 1, text.size() - open - 2) + "]", handler.File())
        .Items();
}

}  // namespace

Json EncodeComponent(const SceneNode& node, const std::type_info& type, const Source& where) {
    for (size_t i = 0; i < node.components.size(); ++i) {
        if (Derives(*node.components[i].type->type, type)) return {node.id, i};
    }
    where.Fail("the node {} has no {}", node.Path(), engine::NameOf(type));
}

Json EncodeHandler(const Source& handler, const SceneNode& node, const std::vector<Shape>& raised,
                   const ArgumentEncoder& encode) {
    const std::string& text = FinalText(handler);
    // Searching back from the parenthesis skips dots inside arguments, as in `Pick(1.5)`.
    const size_t open = text.find('('), dot = text.rfind('.', open);
    // Without a dot, `npos + 1` wraps to 0 and the whole text is the name.
    const std::string name = text.substr(0, open).substr(dot + 1);
    const SceneNode& target =
        dot == text.npos || dot == 0 ? node : FindNode(node, handler.MakeScalar(text.substr(0, dot)));

    const auto owner =
        std::ranges::find_if(target.components, [&](const auto& one) { return one.type->FindMethod(name); });
    if (owner == target.components.end()) {
        std::vector<std::string> known;
        for (const SceneComponent& one : target.components)
            std::ranges::copy(MethodNamesOf(*one.type), std::back_inserter(known));
        handler.Fail("no component of {} lists a method '{}'{}", target.Path(), name, Suggest(name, known));
    }
    const std::vector<Shape>& parameters = owner->type->FindMethod(name)->parameters;
    Json json = {{"target", {target.id, owner - target.components.begin()}}, {"method", name}};

    std::vector<Source> arguments;
    if (open != text.npos) {
        arguments = ArgumentsOf(handler, open);
    } else if (std::ranges::equal(raised, parameters, Fits)) {
        // There is no `arguments` key when the event's own values fit as they are.
        return json;
    } else if (parameters.size() == 1 &&
               (parameters[0].kind == Shape::NodeRef || parameters[0].kind == Shape::ComponentRef)) {
        arguments = {handler.MakeScalar(".")};
    }
    // Without parentheses `arguments` may still be empty here, so a method without parameters can
    // also answer an event that passes values.
    if (arguments.size() != parameters.size()) {
        handler.Fail("{}.{} takes {} argument(s), not {}", owner->type->name, name, parameters.size(),
                     arguments.size());
    }
    json["arguments"] = Json::array();
    for (size_t i = 0; i < arguments.size(); ++i) json["arguments"].push_back(encode(arguments[i], parameters[i]));
    return json;
}

}  // namespace pack
