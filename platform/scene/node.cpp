/*
 * Keeps a tree of nodes in which parents own their children, and works out where each node lies
 * from its own placement and its ancestors'. The host is read at the root, reached by climbing,
 * and hears of changes: markChanged speaks for one node, markTreeChanged for structure, order or
 * activity. Positions and sizes are computed on demand from the parents, not stored. A move to
 * another parent goes through detach and addChild, which keep ownership and parent_ in step.
 */
#include "platform/scene/node.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/scene/scene_host.hpp"

namespace chitayka {

bool Component::isLive() const { return enabled_ && node_ && node_->activeInHierarchy(); }

void Component::setEnabled(bool enabled)
{
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (node_) node_->markChanged();
}

Node::Node(std::string name) : name_(std::move(name)), alive_(std::make_shared<Node*>(this)) {}

Node::~Node()
{
    // Children and components go first, so that anything they hold still sees a live parent.
    components_.clear();
    children_.clear();
    *alive_ = nullptr;
}

bool Node::activeInHierarchy() const
{
    // One inactive ancestor is enough, whatever the node's own flag says.
    for (const Node* n = this; n; n = n->parent_)
        if (!n->active_) return false;
    return true;
}

void Node::setActive(bool active)
{
    if (active_ == active) return;
    active_ = active;
    markTreeChanged();
}

void Node::setDrawOnTop(bool onTop)
{
    if (drawOnTop_ == onTop) return;
    drawOnTop_ = onTop;
    markTreeChanged();
}

void Node::markChanged()
{
    if (changed_) return;
    // The flag is set only when the host answers true; a node without a host stays unmarked and
    // tries again at its next change.
    if (SceneHost* h = host(); h && h->nodeChanged(*this)) changed_ = true;
}

void Node::markTreeChanged() const
{
    if (SceneHost* h = host()) h->treeChanged();
}

Node& Node::addChild(std::unique_ptr<Node> child)
{
    markTreeChanged();
    child->parent_ = this;
    // A former root gives up its own host, since host() now climbs past it to the new root.
    child->host_ = nullptr;
    addRolesBelow(child->componentRoles_ | child->rolesBelow_);
    children_.push_back(std::move(child));
    return *children_.back();
}

Node& Node::createChild(std::string name) { return addChild(std::make_unique<Node>(std::move(name))); }

std::unique_ptr<Node> Node::detach()
{
    if (!parent_) return nullptr;
    // Must come before parent_ is cleared: after that, host() no longer reaches the tree being
    // left.
    markTreeChanged();
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& c) { return c.get() == this; });
    // Ownership is taken out first, as erasing the slot would otherwise delete this node.
    std::unique_ptr<Node> self = std::move(*it);
    siblings.erase(it);
    parent_ = nullptr;
    return self;
}

void Node::setParent(Node& newParent, bool keepAbsolutePosition)
{
    if (&newParent == parent_) return;
    // The position and the host are read before detach, which cuts the node off from both.
    Vec3 absolute = absolutePosition();
    SceneHost* ownerHost = host();
    std::unique_ptr<Node> self = detach();
    // A node without a parent is owned as a root by its host, so the host must hand it over. If
    // nobody does, nothing moves.
    if (!self && ownerHost) self = ownerHost->takeRoot(*this);
    if (!self) return;
    newParent.addChild(std::move(self));
    if (keepAbsolutePosition) setAbsolutePosition(absolute);
}

int Node::siblingIndex() const
{
    if (!parent_) return 0;
    auto& siblings = parent_->children_;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Node::setSiblingIndex(int index)
{
    if (!parent_) return;
    auto& siblings = parent_->children_;
    int last = static_cast<int>(siblings.size()) - 1;
    index = std::clamp(index, 0, last);
    int current = siblingIndex();
    if (current != index) markTreeChanged();
    std::unique_ptr<Node> self = std::move(siblings[static_cast<size_t>(current)]);
    siblings.erase(siblings.begin() + current);
    // The index counts places once the node is taken out: moving A in A, B, C to 1 leaves B, C,
    // and then gives B, A, C.
    siblings.insert(siblings.begin() + index, std::move(self));
}

// Takes the path one part at a time, starting at this node's children. Empty parts are skipped, so
// an empty path gives this node itself; a part that matches nothing ends the walk with null.
Node* Node::find(std::string_view path) const
{
    const Node* current = this;
    while (!path.empty() && current) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const Node* next = nullptr;
        // "#12" means the child at index 12. When the rest is not all digits, or no such child is
        // found, the part is looked up as a plain name, and the first child of that name wins.
        if (part.size() > 1 && part[0] == '#') {
            size_t index = 0;
            bool digits = true;
            for (char ch : part.substr(1)) {
                if (ch < '0' || ch > '9') digits = false;
                index = index * 10 + static_cast<size_t>(ch - '0');
            }
            if (digits) next = current->child(index);
        }
        if (!next)
            for (auto& c : current->children_)
                if (c->name_ == part) {
                    next = c.get();
                    break;
                }
        current = next;
    }
    return const_cast<Node*>(current);
}

std::string Node::path() const
{
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

Node& Node::root()
{
    Node* n = this;
    while (n->parent_) n = n->parent_;
    return *n;
}

SceneHost* Node::host() const
{
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    return n->host_;
}

Engine* Node::engine() const
{
    SceneHost* h = host();
    return h ? &h->engine() : nullptr;
}

void Node::destroy()
{
    if (destroyPending_) return;
    destroyPending_ = true;
    if (SceneHost* h = host()) {
        h->scheduleDestroy(*this);
        return;
    }
    // The returned owner is dropped at once, so this node is deleted here and none of its members
    // may be touched afterwards. A loose root stays with whoever owns it.
    if (parent_) detach();  // a loose tree: nobody else will sweep it
}

// --- transform ---

Vec2 Node::parentRectSize() const { return parent_ && parent_->hasRect_ ? parent_->rectSize() : Vec2{}; }

Vec2 Node::anchorReferenceIn(Vec2 parentSize) const
{
    if (!parent_ || !parent_->hasRect_) return {};
    Vec2 parentMin = parent_->rectMinFor(parentSize);
    // The pivot picks the point between the two anchors: anchors 0 and 1 with pivot 0.5 give 0.5,
    // the middle of the parent.
    Vec2 anchor{lerp(rect_.anchorMin.x, rect_.anchorMax.x, rect_.pivot.x),
              lerp(rect_.anchorMin.y, rect_.anchorMax.y, rect_.pivot.y)};
    Vec2 reference = parentMin + parentSize * anchor;
    return rect_.keepsInSafeArea ? reference + safeAreaShift() : reference;
}

Vec2 Node::safeAreaShift() const
{
    const Node* top = this;
    while (top->parent_) top = top->parent_;
    if (!top->host_) return {};
    EdgeInsets insets = top->host_->safeAreaOf(*top);
    Vec2 shift;
    // An inset counts only when both anchors lie at or beyond that edge. Anchored to the top with
    // an inset of 40, the node moves down by 40; stretched from 0 to 1, it does not move on that
    // axis.
    if (rect_.anchorMax.x <= 0) shift.x += insets.left;
    if (rect_.anchorMin.x >= 1) shift.x -= insets.right;
    if (rect_.anchorMax.y <= 0) shift.y += insets.bottom;
    if (rect_.anchorMin.y >= 1) shift.y -= insets.top;
    return shift;
}

Vec3 Node::localPosition() const { return hasRect_ ? localPositionIn(parentRectSize()) : position_; }

Vec3 Node::localPositionIn(Vec2 parentSize) const
{
    if (!hasRect_) return position_;
    Vec2 p = anchorReferenceIn(parentSize) + rect_.anchoredPosition;
    return {p.x, p.y, position_.z};
}

void Node::setLocalPosition(Vec3 position)
{
    markChanged();
    if (!hasRect_) {
        position_ = position;
        return;
    }
    // The reverse of localPositionIn: taking the anchor reference away here lets localPosition()
    // add it back and return the position asked for.
    rect_.anchoredPosition = Vec2{position.x, position.y} - anchorReferenceIn(parentRectSize());
    position_.z = position.z;
}

Affine Node::localMatrix() const { return matrixAt(localPosition()); }

Affine Node::localMatrixIn(Vec2 parentSize) const { return matrixAt(localPositionIn(parentSize)); }

Affine Node::matrixAt(Vec3 p) const
{
    // A turn about the vertical axis shows as a horizontal squeeze, about the horizontal one as a vertical squeeze.
    Vec2 scale{scale_.x * cosOfDegrees(euler_.y), scale_.y * cosOfDegrees(euler_.x)};
    // A turn of 60 degrees about the vertical axis halves the width, and one of 180 mirrors it.
    return Affine::trs({p.x, p.y}, euler_.z, scale);
}

Affine Node::absoluteMatrix() const
{
    Affine m = localMatrix();
    // Each ancestor multiplies from the left, so a point passes through this node's matrix first
    // and the root's last.
    for (const Node* n = parent_; n; n = n->parent_) m = n->localMatrix() * m;
    return m;
}

Vec3 Node::absolutePosition() const
{
    Vec2 p = parent_ ? parent_->absoluteMatrix().apply(localPosition().xy()) : localPosition().xy();
    return {p.x, p.y, localPosition().z};
}

void Node::setAbsolutePosition(Vec3 position)
{
    Vec2 local = parent_ ? parent_->absoluteMatrix().inverse().apply(position.xy()) : position.xy();
    // Only x and y go through the matrices; the node keeps its own local z, and the z passed in is
    // not used.
    setLocalPosition({local.x, local.y, localPosition().z});
}

// Climbs through parentRectSize until a node without a rect or a parent, where the parent's size
// counts as zero. rectSizeIn spares the climb when the parent's size is known.
Vec2 Node::rectSize() const { return hasRect_ ? rectSizeIn(parentRectSize()) : Vec2{}; }

Vec2 Node::rectSizeIn(Vec2 parentSize) const
{
    if (!hasRect_) return {};
    // In a parent 200 wide, anchors 0.25 and 0.75 with a sizeDelta of 10 give 200 * 0.5 + 10 =
    // 110. Equal anchors leave just sizeDelta.
    return parentSize * (rect_.anchorMax - rect_.anchorMin) + rect_.sizeDelta;
}

// --- components ---

Component& Node::attach(std::unique_ptr<Component> component)
{
    component->node_ = this;
    markTreeChanged();
    componentRoles_ |= component->roles();
    // Starts at the parent, because rolesBelow_ speaks of descendants and not of the node itself.
    if (parent_) parent_->addRolesBelow(component->roles());
    components_.push_back(std::move(component));
    return *components_.back();
}

// Bits are only added here, and detach takes none away, so rolesBelow_ may still name a role whose
// node has left.
void Node::addRolesBelow(unsigned roles)
{
    // A node's roles below include its children's, so the climb ends where they are known.
    for (Node* n = this; n && (n->rolesBelow_ | roles) != n->rolesBelow_; n = n->parent_) n->rolesBelow_ |= roles;
}

}  // namespace chitayka
