#pragma once
// platform/scene (layer 2, one with ui/ and motion/): the node tree, rectangles,
// components and behaviours, templates, field binding.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/component.hpp"
#include "platform/math.hpp"
#include "platform/scene/rect_transform.hpp"

namespace chitayka {

class Engine;
class Node;
class SceneHost;

// A weak handle: knows when its node is gone.
class NodeRef {
public:
    NodeRef() = default;
    Node* get() const { return cell_ ? *cell_ : nullptr; }
    Node* operator->() const { return get(); }
    Node& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    friend bool operator==(const NodeRef& a, const NodeRef& b) { return a.get() == b.get(); }

private:
    friend class Node;
    explicit NodeRef(std::shared_ptr<Node*> cell) : cell_(std::move(cell)) {}
    std::shared_ptr<Node*> cell_;
};

// A weak handle to a component: alive exactly as long as its node.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* component);  // NOLINT: converting from a live component is the common case
    T* get() const { return node_ ? component_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    NodeRef node_;
    T* component_ = nullptr;
};

class Node {
public:
    explicit Node(std::string name = {});
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    bool activeSelf() const { return active_; }
    void setActive(bool active);
    bool activeInHierarchy() const;

    // Drawn after everything else on the screen, and so hit first, without leaving
    // its parent: a tile held by the finger. Its place in the tree, its transform and
    // the panel groups above it apply as before.
    bool drawsOnTop() const { return drawOnTop_; }
    void setDrawOnTop(bool onTop);

    // --- tree ---
    Node* parent() const { return parent_; }
    size_t childCount() const { return children_.size(); }
    Node* child(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    Node& addChild(std::unique_ptr<Node> child);
    Node& createChild(std::string name);
    // Takes this node out of its parent at once and hands over ownership.
    std::unique_ptr<Node> detach();
    // Moves this node under another parent, keeping its absolute position when asked.
    void setParent(Node& newParent, bool keepAbsolutePosition = true);
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling() { setSiblingIndex(static_cast<int>(parent_ ? parent_->childCount() : 0) - 1); }
    // "a/b/c" below this node; "#i" picks the i-th child. Null when nothing matches.
    Node* find(std::string_view path) const;
    std::string path() const;
    Node& root();

    // Destroys the node at the end of the frame (immediately when it belongs to no engine).
    void destroy();
    bool destroyPending() const { return destroyPending_; }

    // --- transform ---
    Vec3 localPosition() const;
    void setLocalPosition(Vec3 position);
    Vec3 localScale() const { return scale_; }
    void setLocalScale(Vec3 scale)
    {
        scale_ = scale;
        markChanged();
    }
    Vec3 localEuler() const { return euler_; }
    void setLocalEuler(Vec3 degrees)
    {
        euler_ = degrees;
        markChanged();
    }
    Vec3 absolutePosition() const;
    void setAbsolutePosition(Vec3 position);
    // Local space of this node to its parent's local space.
    Affine localMatrix() const;
    // The same, for a walk down the tree that knows the parent's rectSize() already and
    // need not walk up to the root for it again.
    Affine localMatrixIn(Vec2 parentSize) const;
    // Local space of this node to absolute (canvas) space.
    Affine absoluteMatrix() const;

    // --- rectangle (UI nodes) ---
    bool hasRect() const { return hasRect_; }
    void enableRect()
    {
        hasRect_ = true;
        markChanged();
    }
    // Open to writing, and so taken as changed.
    RectTransform& rect()
    {
        markChanged();
        return rect_;
    }
    const RectTransform& rect() const { return rect_; }
    Vec2 rectSize() const;
    // The same, for a walk down the tree that knows the parent's rectSize() already.
    Vec2 rectSizeIn(Vec2 parentSize) const;
    // The rectangle in the node's own local space (the pivot is the origin).
    Vec2 rectMin() const { return rectMinFor(rectSize()); }
    // The same for a size already known: saves walking up the tree for it again.
    Vec2 rectMinFor(Vec2 size) const { return {-size.x * rect_.pivot.x, -size.y * rect_.pivot.y}; }
    Vec2 rectMax() const
    {
        Vec2 size = rectSize();
        return rectMinFor(size) + size;
    }

    // --- components ---
    template <class T, class... Args>
    T& add(Args&&... args)
    {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *component;
        attach(std::move(component));
        return result;
    }
    Component& attach(std::unique_ptr<Component> component);
    template <class T>
    T* get() const
    {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getAll() const
    {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // First component of type T in this subtree, depth first from this node.
    template <class T>
    T* findInSubtree(bool activeOnly = true) const
    {
        if (activeOnly && !active_) return nullptr;
        if (auto* t = get<T>()) return t;
        for (auto& c : children_)
            if (auto* t = c->findInSubtree<T>(activeOnly)) return t;
        return nullptr;
    }
    template <class T>
    void collectInSubtree(std::vector<T*>& out, bool activeOnly = true) const
    {
        if (activeOnly && !active_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& c : children_) c->collectInSubtree<T>(out, activeOnly);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // The union of its components' roles (ComponentRole bits).
    unsigned componentRoles() const { return componentRoles_; }
    // At least the roles of every component below this node: a walk need not go down
    // where none of those it looks for is. (A child that leaves keeps its roles counted.)
    unsigned rolesBelow() const { return rolesBelow_; }
    // The first component with a role, as get<T> would find it for the type that declares
    // the role, without asking each component what type it is.
    template <class T>
    T* firstWithRole(ComponentRole role) const
    {
        if (!(componentRoles_ & role)) return nullptr;
        for (auto& c : components_)
            if (c->roles() & role) return static_cast<T*>(c.get());
        return nullptr;
    }

    NodeRef ref() const { return NodeRef(alive_); }

    // --- what changed since the last frame was drawn ---
    // Tells the host that this node's place or look changed (the setters above call it;
    // code that writes a component's values from outside a frame calls it too). Marked
    // once until the host has drawn it again.
    void markChanged();
    bool changedSinceDrawn() const { return changed_; }
    // The host has drawn the node as it is now.
    void clearChangeMark() { changed_ = false; }

    // What runs this node's tree, or null for a loose tree.
    SceneHost* host() const;
    // The engine this node's tree belongs to, or null for a loose tree.
    Engine* engine() const;
    // Set on a root node by the host that takes it in or lets it go.
    void setHost(SceneHost* host) { host_ = host; }

private:
    Vec2 parentRectSize() const;
    Vec2 anchorReferenceIn(Vec2 parentSize) const;
    // Inwards by the canvas's safe-area insets on the edges the anchors touch.
    Vec2 safeAreaShift() const;
    Vec3 localPositionIn(Vec2 parentSize) const;
    Affine matrixAt(Vec3 position) const;
    void addRolesBelow(unsigned roles);
    void markTreeChanged() const;

    // What a frame's walk reads of every node comes first, together, so that it takes
    // few cache lines: the walk runs after the process has slept and finds them cold.
    bool active_ = true;
    bool drawOnTop_ = false;
    bool hasRect_ = false;
    bool destroyPending_ = false;
    bool changed_ = false;
    unsigned componentRoles_ = 0;
    unsigned rolesBelow_ = 0;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec3 position_;  // non-rect nodes; rect nodes keep only z here
    Vec3 scale_{1, 1, 1};
    Vec3 euler_;
    RectTransform rect_;

    std::string name_;
    SceneHost* host_ = nullptr;  // set on root nodes only
    std::shared_ptr<Node*> alive_;
};

template <class T>
Ref<T>::Ref(T* component) : component_(component)
{
    if (component) node_ = component->node().ref();
}

}  // namespace chitayka
