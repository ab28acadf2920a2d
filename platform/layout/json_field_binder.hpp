#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/scene/field_binder.hpp"
#include "platform/layout/layout_document.hpp"
#include "platform/layout/path_scope.hpp"

namespace chitayka {

class Behaviour;

// Fills one component's fields from its object in a layout ("type" beside the
// fields). A value of the wrong form, a path to nothing or a missing text resource
// is an error line; the field then keeps its value.
class JsonFieldBinder final : public FieldBinder {
public:
    struct Site {
        std::shared_ptr<const LayoutDocument> document;
        const PathScope* scope;
        // The start of every error line: "layouts/Demo.json: Canvas/Board: Image", made
        // only when there is one to write.
        std::function<std::string()> where;
        std::vector<std::string>* errors;
    };

    JsonFieldBinder(const nlohmann::json& fields, Site site, Behaviour* behaviour);

    // The names the layout set that the component never declared, besides "type" and "enabled".
    std::vector<std::string> undeclaredFields() const;

    void node(const char* name, NodeRef& field) override;
    void nodes(const char* name, std::vector<NodeRef>& field) override;
    void templ(const char* name, Template& field) override;
    void sound(const char* name, SoundClip& field) override;
    void picture(const char* name, Picture& field) override;
    using FieldBinder::textResource;
    void textResource(const char* name, std::string& field, std::string& file) override;
    void color(const char* name, Color& field) override;
    void number(const char* name, float& field) override;
    void integer(const char* name, int& field) override;
    void boolean(const char* name, bool& field) override;
    void string(const char* name, std::string& field) override;
    void vec2(const char* name, Vec2& field) override;
    void vec3(const char* name, Vec3& field) override;
    void animations(const char* name, Animations& field) override;
    void json(const char* name, std::string& field) override;

protected:
    void componentOf(const char* name, const std::function<bool(Node&)>& pick) override;
    void choiceIndex(const char* name, int& index, const std::vector<const char*>& choices) override;

private:
    // The value the layout gives for `name`, or null when it gives none.
    const nlohmann::json* take(const char* name);
    // A path to a node: null, with an error line, when it names nothing.
    Node* resolvePath(const char* name, const nlohmann::json& value);
    void wrongForm(const char* name, const nlohmann::json& value, const char* expected);
    void error(const char* name, const std::string& message);
    void recordBound(const char* name, NodeRef node);

    const nlohmann::json& fields_;
    Site site_;
    Behaviour* behaviour_;
    std::set<std::string, std::less<>> declared_;
};

}  // namespace chitayka
