#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/layout/layout_document.hpp"
#include "platform/scene/node.hpp"
#include "platform/layout/path_scope.hpp"

namespace chitayka {

class Behaviour;

// The nodes that the builders of one load have made, against layout_limits::kMaxNodes.
struct NodeCount {
    size_t made = 0;
    bool overReported = false;
};

// Builds node trees from the nodes of one layout document, in two passes: first
// every node and component, then every component's fields, so that a field may
// name a node that the layout declares further down.
//
// Each problem becomes one line in `errors`: "FILE: PREFIX NODE-PATH: message".
// Nodes nested deeper than layout_limits::kMaxNodeDepth, and more nodes than
// layout_limits::kMaxNodes in all (template copies counted), are errors found
// before they are built. A node's path is spelled out only for an error line.
class LayoutBuilder {
public:
    // Builders of one load share `count`; without one, this builder counts alone.
    LayoutBuilder(std::shared_ptr<const LayoutDocument> document, std::vector<std::string>& errors,
                  std::string prefix = {}, NodeCount* count = nullptr);

    // A root of the screen; paths of its fields start with the name of any root built so.
    // `source` starts its error lines after the file's name: where a piece's root came from.
    std::unique_ptr<Node> buildRoot(const nlohmann::json& node, const std::string& source = {});
    // A copy of a template; paths inside start with the template root's own name.
    std::unique_ptr<Node> buildTemplateCopy(const std::string& name);
    // The second pass, over every component built so far.
    void bindFields();

    // The first behaviour of the registered class `type` in the trees, in tree order.
    Behaviour* firstBehaviourOfType(const std::vector<std::unique_ptr<Node>>& roots, std::string_view type) const;

private:
    struct BuiltComponent {
        Component* component;
        std::string type;
        const nlohmann::json* fields;
        size_t scope;
        std::string prefix;
    };
    // Components of a template copy's root that the copying node may set fields of, by class.
    using Overridable = std::vector<std::pair<std::string, Component*>>;

    // `depth`: how many nodes lie above the one being built, in this tree.
    std::unique_ptr<Node> buildNode(const nlohmann::json& json, int depth, size_t scope);
    std::unique_ptr<Node> buildCopy(const std::string& templateName, const std::string& nameOverride, int depth);
    // False, with an error line (once), when a node at `depth` is one too deep or too many.
    bool roomForNode(int depth, std::string_view name);

    // Applies a node's properties, components and children to `node` (a template
    // copy gets its template's first, then the copying node's).
    void fill(const nlohmann::json& json, Node& node, int depth, size_t scope, Overridable* overridable = nullptr);
    void applyTransform(const nlohmann::json& json, Node& node);
    void applyRect(const nlohmann::json& rect, Node& node);
    // A node's "upright" key: the rectangle and scale it takes while the window stands upright.
    void applyUpright(const nlohmann::json& upright, Node& node);
    // Lays the keys of a "rect" object (`what`, for errors) over `r`.
    void readRect(const nlohmann::json& rect, const char* what, RectTransform& r);
    void addComponents(const nlohmann::json& list, Node& node, size_t scope, Overridable* overridable);
    void addChildren(const nlohmann::json& list, Node& node, int depth, size_t scope);
    void checkKeys(const nlohmann::json& object, std::initializer_list<const char*> allowed, const char* what);

    // An error at the node being built; `below` names a node under it that could not be made.
    void error(const std::string& message, std::string_view below = {});
    std::string pathHere(std::string_view below) const;
    std::string otherSource(const std::string& prefix) const;

    std::shared_ptr<const LayoutDocument> document_;
    std::vector<std::string>& errors_;
    const std::string basePrefix_;
    std::string prefix_;  // of the error lines of what is being built now
    NodeCount ownCount_;
    NodeCount& count_;
    bool tooDeepReported_ = false;
    std::vector<std::string_view> path_;  // names of the nodes being built, root first
    std::vector<std::string> rootPrefixes_;  // beside scopes_[0].roots
    std::deque<PathScope> scopes_;  // [0]: the screen's roots; one more per template copy
    std::vector<BuiltComponent> built_;
    std::vector<std::string> templateStack_;  // templates being copied, to catch one that contains itself
};

}  // namespace chitayka
