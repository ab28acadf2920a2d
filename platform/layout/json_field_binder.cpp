/*
 * Copies values from a component's JSON object into its fields. Each field method asks take() for
 * its value, which also marks the name as declared; a name the layout leaves out changes nothing.
 * A bad value becomes a line in site_.errors, and binding goes on with the next field. Paths are
 * resolved through site_.scope, templates and resources through site_.document, and bound nodes
 * are also recorded with the behaviour if there is one. undeclaredFields() is of use only after
 * all fields were bound, since it reports names that take() has not seen.
 */
#include "platform/layout/json_field_binder.hpp"

#include "platform/scene/behaviour.hpp"
#include "platform/layout/animation_reader.hpp"
#include "platform/layout/json_values.hpp"
#include "platform/layout/layout_limits.hpp"
#include "platform/layout/layout_template.hpp"

namespace chitayka {

using Json = nlohmann::json;

// `fields` is kept by reference and must outlive the binder. `behaviour` may be null, and then no
// bound nodes are recorded.
JsonFieldBinder::JsonFieldBinder(const Json& fields, Site site, Behaviour* behaviour)
    : fields_(fields), site_(std::move(site)), behaviour_(behaviour)
{
}

std::vector<std::string> JsonFieldBinder::undeclaredFields() const
{
    std::vector<std::string> out;
    for (auto& [key, value] : fields_.items())
        if (key != "type" && key != "enabled" && !declared_.count(key)) out.push_back(key);
    return out;
}

// The name is marked even if its value later proves wrong, so a bad value is not reported a second
// time as undeclared. The pointer leads into fields_; a JSON null is a value here, not a missing
// one.
const Json* JsonFieldBinder::take(const char* name)
{
    declared_.insert(name);
    auto found = fields_.find(name);
    return found == fields_.end() ? nullptr : &*found;
}

// When there is no room for another error the line is dropped, and where() is not called.
void JsonFieldBinder::error(const char* name, const std::string& message)
{
    if (layout_limits::roomForError(*site_.errors))
        site_.errors->push_back(site_.where() + "." + name + ": " + message);
}

void JsonFieldBinder::wrongForm(const char* name, const Json& value, const char* expected)
{
    error(name, std::string("expected ") + expected + ", got " + quoteJson(value));
}

void JsonFieldBinder::recordBound(const char* name, NodeRef node)
{
    if (behaviour_) behaviour_->recordBoundNode(name, std::move(node));
}

// Writes the error line itself, so callers only need to stop on null.
Node* JsonFieldBinder::resolvePath(const char* name, const Json& value)
{
    if (!value.is_string()) {
        wrongForm(name, value, "a node path");
        return nullptr;
    }
    const std::string& path = value.get_ref<const std::string&>();
    Node* found = site_.scope->resolve(path);
    if (!found) error(name, "no node at \"" + path + "\"");
    return found;
}

// Leaving the name out keeps the field, null clears it and records an empty node, and a path that
// fails keeps the field and records nothing.
void JsonFieldBinder::node(const char* name, NodeRef& field)
{
    const Json* value = take(name);
    if (!value) return;
    if (value->is_null()) {
        field = {};
        recordBound(name, {});
        return;
    }
    if (Node* found = resolvePath(name, *value)) {
        field = found->ref();
        recordBound(name, field);
    }
}

// All or nothing: one bad path leaves the whole field as it was. The loop still goes on after it,
// so that each bad element gets its own error line.
void JsonFieldBinder::nodes(const char* name, std::vector<NodeRef>& field)
{
    const Json* value = take(name);
    if (!value) return;
    if (!value->is_array()) return wrongForm(name, *value, "an array of node paths");
    std::vector<NodeRef> found;
    bool complete = true;
    for (size_t i = 0; i < value->size(); ++i) {
        // Gives the error line the element's place, counted from 0, as in "name[2]".
        std::string element = std::string(name) + "[" + std::to_string(i) + "]";
        Node* n = resolvePath(element.c_str(), (*value)[i]);
        complete = complete && n;
        if (n) found.push_back(n->ref());
    }
    if (!complete) return;
    field = std::move(found);
    // The recorded reference is empty even when the list holds nodes.
    recordBound(name, {});
}

// Null is treated like a missing name here, so unlike in node() it clears nothing. `pick` is given
// the node and answers whether it has a fitting component; the node is recorded only if it does.
void JsonFieldBinder::componentOf(const char* name, const std::function<bool(Node&)>& pick)
{
    const Json* value = take(name);
    if (!value || value->is_null()) return;
    Node* found = resolvePath(name, *value);
    if (!found) return;
    if (!pick(*found)) {
        error(name, "the node \"" + found->path() + "\" has no component of the field's class");
        return;
    }
    recordBound(name, found->ref());
}

// The name is looked up before the LayoutTemplate is made, so an unknown one gives an error line
// and keeps the old template.
void JsonFieldBinder::templ(const char* name, Template& field)
{
    const Json* value = take(name);
    if (!value) return;
    if (value->is_null()) {
        field = {};
        return;
    }
    if (!value->is_string()) return wrongForm(name, *value, "a template name");
    const std::string& templateName = value->get_ref<const std::string&>();
    if (!site_.document->findTemplate(templateName)) return error(name, "no template \"" + templateName + "\"");
    field = Template(std::make_shared<const LayoutTemplate>(site_.document, templateName));
}

// Null clears the clip, while leaving the name out keeps the one the field already has.
void JsonFieldBinder::sound(const char* name, SoundClip& field)
{
    const Json* value = take(name);
    if (!value) return;
    if (value->is_null()) {
        field = nullptr;
        return;
    }
    if (!value->is_string()) return wrongForm(name, *value, "a sound path");
    field = site_.document->resources.sound(value->get<std::string>());
}

void JsonFieldBinder::picture(const char* name, Picture& field)
{
    const Json* value = take(name);
    if (!value) return;
    if (value->is_null()) {
        field = {};
        return;
    }
    if (!value->is_string()) return wrongForm(name, *value, "a picture path");
    field = site_.document->resources.picture(value->get<std::string>());
}

// Null is an error here, not a way to clear the field. `field` and `file` are set together and
// only once the text is found, so a failure cannot leave them at odds.
void JsonFieldBinder::textResource(const char* name, std::string& field, std::string& file)
{
    const Json* value = take(name);
    if (!value) return;
    if (!value->is_string()) return wrongForm(name, *value, "a text resource path");
    const std::string& path = value->get_ref<const std::string&>();
    std::optional<std::string> text = site_.document->resources.text(path);
    if (!text) return error(name, "no text resource \"" + path + "\"");
    field = std::move(*text);
    file = Resources::textFile(path);
}

void JsonFieldBinder::color(const char* name, Color& field)
{
    const Json* value = take(name);
    if (value && !readColor(*value, field)) wrongForm(name, *value, "a colour \"#rrggbb\" or \"#rrggbbaa\"");
}

void JsonFieldBinder::number(const char* name, float& field)
{
    const Json* value = take(name);
    // A JSON number that is still refused gets its own wording; otherwise the line would ask for a
    // number and then quote one.
    if (value && !readNumber(*value, field))
        wrongForm(name, *value, value->is_number() ? "a number that fits a float" : "a number");
}

// The two steps give different messages: 2.5 is not whole, and neither is 2.0, which
// nlohmann::json holds as a float; 3000000000 is whole but beyond an int.
void JsonFieldBinder::integer(const char* name, int& field)
{
    const Json* value = take(name);
    if (!value) return;
    if (!value->is_number_integer()) return wrongForm(name, *value, "a whole number");
    if (!readInteger(*value, field)) wrongForm(name, *value, "a whole number from -2147483648 to 2147483647");
}

void JsonFieldBinder::boolean(const char* name, bool& field)
{
    const Json* value = take(name);
    if (!value) return;
    if (!value->is_boolean()) return wrongForm(name, *value, "true or false");
    field = value->get<bool>();
}

void JsonFieldBinder::string(const char* name, std::string& field)
{
    const Json* value = take(name);
    if (!value) return;
    if (!value->is_string()) return wrongForm(name, *value, "a string");
    field = value->get<std::string>();
}

void JsonFieldBinder::vec2(const char* name, Vec2& field)
{
    const Json* value = take(name);
    if (value && !readVec2(*value, field)) wrongForm(name, *value, "[x, y]");
}

void JsonFieldBinder::vec3(const char* name, Vec3& field)
{
    const Json* value = take(name);
    if (value && !readVec3(*value, field)) wrongForm(name, *value, "[x, y, z]");
}

// The text from readAnimations is put after the field's name, and covers only the first problem
// found. The old animations stay unless the new ones were read in full.
void JsonFieldBinder::animations(const char* name, Animations& field)
{
    const Json* value = take(name);
    if (!value) return;
    std::string problem;
    if (std::optional<Animations> read = readAnimations(*value, problem))
        field = std::move(*read);
    else
        error(name, problem);
}

// Takes any form of value and keeps it as JSON text: a string keeps its quotes, and null becomes
// the text "null".
void JsonFieldBinder::json(const char* name, std::string& field)
{
    const Json* value = take(name);
    if (value) field = value->dump();
}

// The match is exact, including case. The result is the position in `choices`, so the second entry
// gives 1, and reordering the list changes what a layout's word means.
void JsonFieldBinder::choiceIndex(const char* name, int& index, const std::vector<const char*>& choices)
{
    const Json* value = take(name);
    if (!value) return;
    if (value->is_string())
        for (size_t i = 0; i < choices.size(); ++i)
            if (value->get_ref<const std::string&>() == choices[i]) {
                index = static_cast<int>(i);
                return;
            }
    // Reached by an unknown word and by a value that is not a string alike; `index` is untouched.
    std::string accepted;
    for (const char* choice : choices) accepted += (accepted.empty() ? "" : ", ") + std::string(choice);
    wrongForm(name, *value, ("one of " + accepted).c_str());
}

}  // namespace chitayka
