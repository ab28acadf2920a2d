#pragma once

#include <optional>
#include <string>

namespace chitayka {

class Component;

// A field whose value has the right form but asks for what cannot work.
struct FieldProblem {
    std::string field;  // "referenceSize", "animations"
    std::string problem;
};

// Checks the values of a built-in component once its fields are bound: what would
// divide by nothing, hang or eat memory when the screen runs (a canvas of no size,
// a grid that cannot count its columns, an animation that repeats without end at
// no duration). Nothing for other classes.
std::optional<FieldProblem> checkValues(const Component& component);

}  // namespace chitayka
