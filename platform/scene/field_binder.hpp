#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/math.hpp"
#include "platform/scene/node.hpp"
#include "platform/services/resources.hpp"
#include "platform/scene/template.hpp"

namespace chitayka {

struct Animations;  // platform/motion/animation.hpp

// A component declares its layout fields through this, each by its name. The
// layout loader fills the ones that the layout sets and rejects any other name;
// fields the layout leaves out keep their values.
//
// Node paths start with the name of a root of the tree being built (the screen's
// roots, or the template's own root): "Canvas/LevelChoose/Level1".
class FieldBinder {
public:
    virtual ~FieldBinder() = default;

    virtual void node(const char* name, NodeRef& field) = 0;
    virtual void nodes(const char* name, std::vector<NodeRef>& field) = 0;
    virtual void templ(const char* name, Template& field) = 0;
    virtual void sound(const char* name, SoundClip& field) = 0;
    virtual void picture(const char* name, Picture& field) = 0;
    // A packaged JSON text, by resource path ("Data/images"); `file` gets the name of the
    // file it is read from ("Data/images.json"), for the log lines that speak of it.
    virtual void textResource(const char* name, std::string& field, std::string& file) = 0;
    void textResource(const char* name, std::string& field)
    {
        std::string file;
        textResource(name, field, file);
    }
    virtual void color(const char* name, Color& field) = 0;
    virtual void number(const char* name, float& field) = 0;
    virtual void integer(const char* name, int& field) = 0;
    virtual void boolean(const char* name, bool& field) = 0;
    virtual void string(const char* name, std::string& field) = 0;
    virtual void vec2(const char* name, Vec2& field) = 0;
    virtual void vec3(const char* name, Vec3& field) = 0;
    // An animator's animations, every tween checked (the form is described at Animator).
    virtual void animations(const char* name, Animations& field) = 0;
    // A field whose kind the component reads itself from the raw JSON text (tables).
    virtual void json(const char* name, std::string& field) = 0;

    // A component of a node given by path: an error when the node lacks it.
    template <class T>
    void component(const char* name, Ref<T>& field)
    {
        Component* found = nullptr;
        componentOf(name, [&found](Node& n) -> bool {
            found = n.get<T>();
            return found != nullptr;
        });
        if (found) field = Ref<T>(static_cast<T*>(found));
    }

    // For enums and other small tables: `choices` lists the accepted names in enum order.
    template <class E>
    void choice(const char* name, E& field, std::initializer_list<const char*> choices)
    {
        int index = static_cast<int>(field);
        choiceIndex(name, index, std::vector<const char*>(choices));
        field = static_cast<E>(index);
    }

protected:
    // Resolves the path of field `name` and lets `pick` take the component; an error when it declines.
    virtual void componentOf(const char* name, const std::function<bool(Node&)>& pick) = 0;
    virtual void choiceIndex(const char* name, int& index, const std::vector<const char*>& choices) = 0;
};

}  // namespace chitayka
