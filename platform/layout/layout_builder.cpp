/*
 * Turns JSON node objects into Node trees and then binds the fields of their components. buildRoot
 * and buildTemplateCopy lead through buildNode or buildCopy to fill, which applies one object's
 * keys and comes back to buildNode for its children. Along the way addComponents records each
 * component in built_, with its JSON and the scope its paths start from, and bindFields later
 * walks that list. The JSON and the nodes must therefore stay alive and in place until bindFields
 * has run. Problems are added to errors_ while building goes on, so one load can report many of
 * them.
 */
#include "platform/layout/layout_builder.hpp"

#include <algorithm>
#include <unordered_set>

#include "platform/layout/component_checks.hpp"
#include "platform/layout/json_field_binder.hpp"
#include "platform/layout/json_values.hpp"
#include "platform/layout/layout_limits.hpp"
#include "platform/scene/behaviour.hpp"
#include "platform/ui/upright_pose.hpp"

namespace chitayka {

using Json = nlohmann::json;

namespace {

// A string member, or "" when it is absent; `wrong` tells that it is there but not a string.
std::string stringMember(const Json& object, const char* key, bool& wrong)
{
    // An empty string and an absent member give the same result, with `wrong` false. A JSON null
    // is present but no string, so it sets `wrong`.
    auto found = object.find(key);
    wrong = found != object.end() && !found->is_string();
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string{};
}

// On a template copy, a component of a class the copy already has sets that one's
// fields (its template's values first, then these) instead of adding a second one.
Component* takeOverridable(std::vector<std::pair<std::string, Component*>>* overridable, const std::string& type)
{
    if (!overridable) return nullptr;
    for (auto it = overridable->begin(); it != overridable->end(); ++it)
        if (it->first == type) {
            Component* found = it->second;
            // Taken off the list, so each inherited component is matched once per copying node. If
            // the template has one component of a class and the copy lists two, the first sets the
            // inherited one and the second is attached as new.
            overridable->erase(it);
            return found;
        }
    return nullptr;
}

// The name of a node on the path being built, for as long as its node is filled.
class PathStep {
public:
    // The path holds a view of the name, not a copy, so the named string must outlive this step.
    // Steps must also end in the reverse order of their start, since the destructor removes
    // whatever is last.
    PathStep(std::vector<std::string_view>& path, std::string_view name) : path_(path) { path_.push_back(name); }
    ~PathStep() { path_.pop_back(); }
    PathStep(const PathStep&) = delete;
    PathStep& operator=(const PathStep&) = delete;

private:
    std::vector<std::string_view>& path_;
};

}  // namespace

// `errors` and a given `count` are kept by reference and must outlive the builder.
LayoutBuilder::LayoutBuilder(std::shared_ptr<const LayoutDocument> document, std::vector<std::string>& errors,
                             std::string prefix, NodeCount* count)
    : document_(std::move(document)),
      errors_(errors),
      basePrefix_(std::move(prefix)),
      prefix_(basePrefix_),
      count_(count ? *count : ownCount_)
{
    // Scope 0 has to exist before the first root, because buildRoot reads and extends it by index.
    scopes_.emplace_back();
}

std::string LayoutBuilder::pathHere(std::string_view below) const
{
    std::string path;
    // Each name brings its own slash: "Menu" and "Panel" with "Title" below give
    // "Menu/Panel/Title". With nothing below, the slash left at the end is removed.
    for (std::string_view name : path_) (path += name) += '/';
    if (!below.empty()) path += below;
    if (!path.empty() && path.back() == '/') path.pop_back();
    return path;
}

void LayoutBuilder::error(const std::string& message, std::string_view below)
{
    // Tested before the path is put together, so a load with a full error list no longer spends
    // time on paths.
    if (!layout_limits::roomForError(errors_)) return;
    std::string path = pathHere(below);
    errors_.push_back(document_->file + ": " + prefix_ + (path.empty() ? "" : path + ": ") + message);
}

void LayoutBuilder::checkKeys(const Json& object, std::initializer_list<const char*> allowed, const char* what)
{
    // Not a structured binding: clang 14 cannot capture one in a lambda.
    for (const auto& item : object.items()) {
        const std::string& key = item.key();
        // An unknown key is reported and otherwise ignored; the node or rect is still built from
        // the keys that are known. The comparison is of std::string with a C string, so it goes by
        // content.
        if (std::none_of(allowed.begin(), allowed.end(), [&key](const char* a) { return key == a; }))
            error(std::string("unknown ") + what + " key \"" + key + "\"");
    }
}

// Must be asked before a node is created, since a true answer also counts the node. Both builders
// of nodes, buildNode and buildCopy, stop on false before they reach fill, which is what ends the
// recursion through children.
bool LayoutBuilder::roomForNode(int depth, std::string_view name)
{
    // A root has depth 0, so depth 256 still passes and 257 is refused.
    if (depth > layout_limits::kMaxNodeDepth) {
        if (!tooDeepReported_)
            error("nodes nested deeper than " + std::to_string(layout_limits::kMaxNodeDepth) +
                      " levels, template copies included",
                  name);
        tooDeepReported_ = true;
        return false;
    }
    if (count_.made >= layout_limits::kMaxNodes) {
        // This flag lives in the shared count, so builders of one load give the line once between
        // them, while tooDeepReported_ belongs to a single builder.
        if (!count_.overReported)
            error("more than " + std::to_string(layout_limits::kMaxNodes) +
                      " nodes to build, every template and every copy of one counted", name);
        count_.overReported = true;
        return false;
    }
    ++count_.made;
    return true;
}

std::unique_ptr<Node> LayoutBuilder::buildRoot(const Json& json, const std::string& source)
{
    // Starts again from basePrefix_, so that the source of an earlier root does not pile up in
    // front of this one.
    prefix_ = basePrefix_ + source;
    std::unique_ptr<Node> root = buildNode(json, 0, 0);
    if (!root) return nullptr;
    // A root with a repeated name is reported but still kept. The check runs before the new root
    // joins the list, or it would match itself.
    for (size_t i = 0; i < scopes_[0].roots.size(); ++i)
        if (scopes_[0].roots[i].first == root->name()) {
            PathStep step(path_, root->name());
            error("two roots have this name" + (rootPrefixes_[i] == prefix_
                                                    ? std::string()
                                                    : " (the other from " + otherSource(rootPrefixes_[i]) + ")"));
        }
    scopes_[0].roots.emplace_back(root->name(), root.get());
    // Must grow together with scopes_[0].roots: the loop above uses one index for both.
    rootPrefixes_.push_back(prefix_);
    return root;
}

// A root's source as a phrase: "piece \"pieces/a.json\"", or the file itself.
std::string LayoutBuilder::otherSource(const std::string& prefix) const
{
    // A prefix that is not empty ends in two separator characters, which are cut off to make the
    // phrase.
    return prefix.empty() ? document_->file : prefix.substr(0, prefix.size() - 2);
}

// An empty override keeps the template's own name. The copy gets a scope of its own and is not
// added to the screen's roots.
std::unique_ptr<Node> LayoutBuilder::buildTemplateCopy(const std::string& name) { return buildCopy(name, "", 0); }

std::unique_ptr<Node> LayoutBuilder::buildNode(const Json& json, int depth, size_t scope)
{
    if (!json.is_object()) {
        error("a node must be an object, got " + quoteJson(json));
        return nullptr;
    }
    bool wrongName = false, wrongTemplate = false;
    std::string name = stringMember(json, "name", wrongName);
    std::string templateName = stringMember(json, "template", wrongTemplate);
    if (wrongName || wrongTemplate) {
        // A name of the wrong type reads as "", so the error line then names only the path above
        // this node.
        error(std::string("\"") + (wrongName ? "name" : "template") + "\" must be a string", name);
        return nullptr;
    }

    std::unique_ptr<Node> node;
    Overridable fromTemplate;
    if (!templateName.empty()) {
        // Entries added to built_ from this index on belong to the copy. They include components
        // of its descendants, so the loop keeps those that sit on the copy's root; the others
        // cannot be overridden from here.
        size_t builtBefore = built_.size();
        node = buildCopy(templateName, name, depth);
        for (size_t i = builtBefore; node && i < built_.size(); ++i)
            if (&built_[i].component->node() == node.get())
                fromTemplate.emplace_back(built_[i].type, built_[i].component);
    } else if (name.empty()) {
        error("a node without a \"name\"");
    } else if (roomForNode(depth, name)) {
        node = std::make_unique<Node>(name);
    }
    // The reason is already in the errors, or the limit it ran into was reported before, so
    // nothing is added here.
    if (!node) return nullptr;
    // buildCopy has removed its own step by now, so the name of a copy stands on the path once.
    PathStep step(path_, node->name());
    checkKeys(json,
              {"name", "active", "rect", "position", "scale", "rotation", "upright", "components", "children",
               "template"},
              "node");
    // Uses the caller's scope even for a copy: paths written on the copying node start from its
    // surroundings, while those written in the template start from the template's root.
    fill(json, *node, depth, scope, &fromTemplate);
    return node;
}

std::unique_ptr<Node> LayoutBuilder::buildCopy(const std::string& templateName, const std::string& nameOverride,
                                               int depth)
{
    // Names the node in errors raised before it exists and can join the path.
    std::string_view where = nameOverride.empty() ? templateName : nameOverride;
    const Json* source = document_->findTemplate(templateName);
    if (!source) {
        error("no template \"" + templateName + "\"", where);
        return nullptr;
    }
    // The stack holds the copies still being filled. If A has a child that copies B, and B has one
    // that copies A, the second request for A finds [A, B] and is refused. Two copies of A side by
    // side are fine, since the first has left the stack.
    if (std::find(templateStack_.begin(), templateStack_.end(), templateName) != templateStack_.end()) {
        error("the template \"" + templateName + "\" contains a copy of itself", where);
        return nullptr;
    }
    // Only the template's root is barred from being a copy; nodes among its children may copy
    // other templates.
    if (!source->is_object() || source->contains("template")) {
        error("the template \"" + templateName + "\" must be a node object that is no copy of a template", where);
        return nullptr;
    }
    bool wrongName = false;
    std::string ownName = stringMember(*source, "name", wrongName);
    // A missing name falls back to the template's name. So does one of the wrong type, which is
    // reported below, once the node is on the path, without giving up the copy.
    if (ownName.empty()) ownName = templateName;
    if (!roomForNode(depth, nameOverride.empty() ? ownName : nameOverride)) return nullptr;

    auto node = std::make_unique<Node>(nameOverride.empty() ? ownName : nameOverride);
    PathStep step(path_, node->name());
    if (wrongName) error("\"name\" must be a string");
    checkKeys(*source, {"name", "active", "rect", "position", "scale", "rotation", "upright", "components", "children"},
              "node");
    // The scope lists the root under the template's own name, whatever the copy is called. A
    // template "Row" copied as "FirstRow" can keep "Row/Icon" in its fields.
    scopes_.push_back(PathScope{{{ownName, node.get()}}});
    templateStack_.push_back(templateName);
    // The scope index is fixed here, before copies nested inside add scopes of their own. No
    // overridable list is passed, so each component in the template's list is created anew.
    fill(*source, *node, depth, scopes_.size() - 1);
    templateStack_.pop_back();
    return node;
}

// A key that is absent leaves the node as it was, which lets a copying node's values lie over the
// template's. The order matters: the rect comes first because applyTransform asks whether there is
// one, and the upright pose comes after both because it starts from their results.
void LayoutBuilder::fill(const Json& json, Node& node, int depth, size_t scope, Overridable* overridable)
{
    if (auto active = json.find("active"); active != json.end()) {
        if (active->is_boolean())
            node.setActive(active->get<bool>());
        else
            error("\"active\" must be true or false");
    }
    if (auto rect = json.find("rect"); rect != json.end()) applyRect(*rect, node);
    applyTransform(json, node);
    if (auto upright = json.find("upright"); upright != json.end()) applyUpright(*upright, node);
    if (auto components = json.find("components"); components != json.end())
        addComponents(*components, node, scope, overridable);
    if (auto children = json.find("children"); children != json.end()) addChildren(*children, node, depth, scope);
}

void LayoutBuilder::applyTransform(const Json& json, Node& node)
{
    if (auto position = json.find("position"); position != json.end()) {
        Vec3 p;
        // On a copy the rect may come from the template, so "position" on the copying node is
        // refused then too.
        if (node.hasRect())
            error("a node with a \"rect\" is placed by rect.pos, not \"position\"");
        else if (readVec3(*position, p))
            node.setLocalPosition(p);
        else
            error("\"position\" must be [x, y, z], got " + quoteJson(*position));
    }
    if (auto scale = json.find("scale"); scale != json.end()) {
        Vec3 s;
        float uniform = 1;
        // A single number scales the three axes alike: 2 becomes {2, 2, 2}. An array fails this
        // reader and goes on to readVec3.
        if (readNumber(*scale, uniform))
            node.setLocalScale({uniform, uniform, uniform});
        else if (readVec3(*scale, s))
            node.setLocalScale(s);
        else
            error("\"scale\" must be [x, y, z] or a number, got " + quoteJson(*scale));
    }
    if (auto rotation = json.find("rotation"); rotation != json.end()) {
        Vec3 r;
        if (readVec3(*rotation, r))
            node.setLocalEuler(r);
        else
            error("\"rotation\" must be [x, y, z] in degrees, got " + quoteJson(*rotation));
    }
}

void LayoutBuilder::applyRect(const Json& rect, Node& node)
{
    if (!rect.is_object()) return error("\"rect\" must be an object, got " + quoteJson(rect));
    checkKeys(rect, {"anchorMin", "anchorMax", "pivot", "pos", "size", "offsetMin", "offsetMax", "safeArea"}, "rect");
    // Comes before node.rect() is used, and takes effect even if a key inside turns out to be
    // malformed.
    node.enableRect();
    readRect(rect, "rect", node.rect());
    if (auto safeArea = rect.find("safeArea"); safeArea != rect.end()) {
        if (safeArea->is_boolean())
            node.rect().keepsInSafeArea = safeArea->get<bool>();
        else
            error("rect.safeArea must be true or false, got " + quoteJson(*safeArea));
    }
}

void LayoutBuilder::applyUpright(const Json& upright, Node& node)
{
    if (!upright.is_object()) return error("\"upright\" must be an object, got " + quoteJson(upright));
    checkKeys(upright, {"rect", "scale"}, "upright");
    if (!node.hasRect()) return error("\"upright\" is for a node with a \"rect\"");
    // The upright pose starts from the lying one: it names only what differs.
    RectTransform rect = node.rect();
    // Local copies take the changes, so the node itself keeps its lying rectangle and scale.
    Vec3 scale = node.localScale();
    if (auto r = upright.find("rect"); r != upright.end()) {
        if (r->is_object()) {
            checkKeys(*r, {"anchorMin", "anchorMax", "pivot", "pos", "size", "offsetMin", "offsetMax"}, "upright.rect");
            readRect(*r, "upright.rect", rect);
        } else {
            error("upright.rect must be an object, got " + quoteJson(*r));
        }
    }
    if (auto s = upright.find("scale"); s != upright.end()) {
        float uniform = 1;
        if (readNumber(*s, uniform))
            scale = {uniform, uniform, uniform};
        else if (!readVec3(*s, scale))
            error("upright.scale must be [x, y, z] or a number, got " + quoteJson(*s));
    }
    // Attached directly, without an entry in built_, so bindFields passes it by.
    node.attach(std::make_unique<UprightPose>(rect, scale));
}

void LayoutBuilder::readRect(const Json& rect, const char* what, RectTransform& r)
{
    // A key that is absent or malformed leaves its part of `r` unchanged, so an upright rect
    // naming only "pos" keeps the lying size and anchors.
    auto read = [&](const char* key, auto apply) {
        auto value = rect.find(key);
        if (value == rect.end()) return;
        Vec2 v;
        if (readVec2(*value, v))
            apply(v);
        else
            error(std::string(what) + "." + key + " must be [x, y], got " + quoteJson(*value));
    };
    read("anchorMin", [&r](Vec2 v) { r.anchorMin = v; });
    read("anchorMax", [&r](Vec2 v) { r.anchorMax = v; });
    read("pivot", [&r](Vec2 v) { r.pivot = v; });
    read("pos", [&r](Vec2 v) { r.anchoredPosition = v; });
    read("size", [&r](Vec2 v) { r.sizeDelta = v; });
    // After the pivot, position and size, because the offsets are derived from them.
    read("offsetMin", [&r](Vec2 v) { r.setOffsetMin(v); });
    read("offsetMax", [&r](Vec2 v) { r.setOffsetMax(v); });
}

void LayoutBuilder::addComponents(const Json& list, Node& node, size_t scope, Overridable* overridable)
{
    if (!list.is_array()) return error("\"components\" must be an array");
    for (const Json& fields : list) {
        bool wrongType = false;
        std::string type = fields.is_object() ? stringMember(fields, "type", wrongType) : std::string{};
        // Covers an element that is no object as well as a type that is missing, empty or not a
        // string, which is why wrongType is not read. The other components in the list are still
        // added.
        if (type.empty()) {
            error("a component must be an object with a \"type\", got " + quoteJson(fields));
            continue;
        }
        Component* target = takeOverridable(overridable, type);
        if (!target) {
            std::unique_ptr<Component> created = document_->registry->create(type);
            if (!created) {
                error("unknown component \"" + type + "\"");
                continue;
            }
            // The node takes ownership; target is a plain pointer that lives as long as the node
            // keeps the component.
            target = &node.attach(std::move(created));
        }
        if (auto enabled = fields.find("enabled"); enabled != fields.end()) {
            if (enabled->is_boolean())
                target->setEnabled(enabled->get<bool>());
            else
                error(type + ".enabled: expected true or false, got " + quoteJson(*enabled));
        }
        // An overridden component gets a second entry, after the template's, so bindFields applies
        // the copying node's fields last. The prefix is copied because prefix_ changes with the
        // next root.
        built_.push_back({target, type, &fields, scope, prefix_});
    }
}

void LayoutBuilder::addChildren(const Json& list, Node& node, int depth, size_t scope)
{
    if (!list.is_array()) return error("\"children\" must be an array");
    // A child that could not be built is left out, and its siblings are still built and added in
    // the order of the list.
    for (const Json& child : list)
        if (std::unique_ptr<Node> built = buildNode(child, depth + 1, scope)) node.addChild(std::move(built));
}

// Call it after the trees are built, so that paths can reach nodes declared later. built_ is not
// emptied, so another call binds the earlier components again.
void LayoutBuilder::bindFields()
{
    for (const BuiltComponent& built : built_) {
        // Spelled out only for an error line: the node's path from the root it was built under.
        auto where = [this, &built] {
            return document_->file + ": " + built.prefix + built.component->node().path() + ": " + built.type;
        };
        // The binder gets the address of a scope; a deque keeps such addresses valid when more
        // scopes are added at its end. The cast gives null for a component that is no Behaviour.
        JsonFieldBinder binder(*built.fields, {document_, &scopes_[built.scope], where, &errors_},
                               dynamic_cast<Behaviour*>(built.component));
        try {
            built.component->bindFields(binder);
        } catch (const std::exception& e) {
            // A component that reads a field of its own form (a table) throws on one it cannot read,
            // its message starting with the field: "MenuScript.otherApps: expected ...".
            std::string what = withoutJsonTag(e.what());
            // With the type MenuScript, "MenuScript.otherApps: expected ..." loses its first ten
            // characters, so where(), which ends in the type, is followed by ".otherApps: expected
            // ...". Other messages follow after a colon.
            bool namesField = what.rfind(built.type + ".", 0) == 0;
            if (layout_limits::roomForError(errors_))
                errors_.push_back(where() + (namesField ? what.substr(built.type.size()) : ": " + what));
        }
        for (const std::string& name : binder.undeclaredFields())
            if (layout_limits::roomForError(errors_)) errors_.push_back(where() + ": unknown field \"" + name + "\"");
        // Runs once per entry, so on an overridden component the template's values are checked
        // before the copying node's are bound.
        if (std::optional<FieldProblem> problem = checkValues(*built.component))
            if (layout_limits::roomForError(errors_))
                errors_.push_back(where() + "." + problem->field + ": " + problem->problem);
    }
}

Behaviour* LayoutBuilder::firstBehaviourOfType(const std::vector<std::unique_ptr<Node>>& roots,
                                               std::string_view type) const
{
    // Matches the registered name kept in built_, not the C++ type. A component with two entries
    // appears once in the set.
    std::unordered_set<const Component*> ofType;
    for (const BuiltComponent& built : built_)
        if (built.type == type) ofType.insert(built.component);
    for (auto& root : roots) {
        std::vector<Behaviour*> behaviours;
        root->collectInSubtree<Behaviour>(behaviours, false);
        // Roots are searched in the order given and the first match ends the search; null means
        // that no tree holds such a behaviour.
        for (Behaviour* b : behaviours)
            if (ofType.count(b)) return b;
    }
    return nullptr;
}

}  // namespace chitayka
