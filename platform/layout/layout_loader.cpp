#include "platform/layout/layout_loader.hpp"

#include <optional>

#include "platform/scene/behaviour.hpp"
#include "platform/layout/layout_builder.hpp"
#include "platform/layout/layout_document.hpp"

namespace chitayka {

using Json = nlohmann::json;

namespace {

// nlohmann's messages start with "[json.exception.parse_error.101] "; the rest is for people.
std::string withoutExceptionTag(const std::string& message)
{
    size_t tagEnd = message.rfind("] ", 40);
    return message.rfind('[', 0) == 0 && tagEnd != std::string::npos ? message.substr(tagEnd + 2) : message;
}

// The layout as JSON, or nothing when it is no layout at all.
std::optional<Json> parse(const std::string& file, const std::string& text, std::vector<std::string>& errors)
{
    Json json;
    try {
        json = Json::parse(text);
    } catch (const Json::parse_error& e) {
        errors.push_back(file + ": malformed JSON: " + withoutExceptionTag(e.what()));
        return std::nullopt;
    }
    if (!json.is_object()) {
        errors.push_back(file + ": a layout must be a JSON object");
        return std::nullopt;
    }
    for (auto& [key, value] : json.items())
        if (key != "controller" && key != "roots" && key != "templates")
            errors.push_back(file + ": unknown layout key \"" + key + "\"");
    if (!json.contains("roots") || !json["roots"].is_array()) errors.push_back(file + ": \"roots\" must be an array");
    if (json.contains("templates") && !json["templates"].is_object())
        errors.push_back(file + ": \"templates\" must be an object");
    if (json.contains("controller") && !json["controller"].is_string())
        errors.push_back(file + ": \"controller\" must be a class name");
    if (!errors.empty()) return std::nullopt;
    return json;
}

// Each template is built once into a loose tree and dropped, so that a broken one
// is found now and not when a game first copies it.
void checkTemplates(const std::shared_ptr<const LayoutDocument>& document, std::vector<std::string>& errors)
{
    auto templates = document->json.find("templates");
    if (templates == document->json.end()) return;
    for (auto& [name, node] : templates->items()) {
        LayoutBuilder builder(document, errors, "template \"" + name + "\": ");
        if (std::unique_ptr<Node> copy = builder.buildTemplateCopy(name)) builder.bindFields();
    }
}

void buildScreen(const std::shared_ptr<const LayoutDocument>& document, LoadedLayout& result)
{
    LayoutBuilder builder(document, result.errors);
    for (const Json& root : document->json["roots"])
        if (std::unique_ptr<Node> built = builder.buildRoot(root)) result.roots.push_back(std::move(built));
    builder.bindFields();

    auto controller = document->json.find("controller");
    if (controller == document->json.end()) return;
    const std::string& type = controller->get_ref<const std::string&>();
    result.controller = builder.firstBehaviourOfType(result.roots, type);
    if (!result.controller)
        result.errors.push_back(document->file + ": the controller \"" + type + "\" is not in the tree");
}

}  // namespace

std::string LoadedLayout::errorText() const
{
    std::string text;
    for (const std::string& line : errors) text += (text.empty() ? "" : "\n") + line;
    return text;
}

LayoutLoader::LayoutLoader(const Resources& resources)
    : registry_(std::make_shared<ComponentRegistry>()), resources_(resources)
{
    registerBuiltinComponents(*registry_);
}

LoadedLayout LayoutLoader::load(const std::string& file, const std::string& text) const
{
    LoadedLayout result;
    try {
        if (std::optional<Json> json = parse(file, text, result.errors)) {
            auto document =
                std::make_shared<const LayoutDocument>(LayoutDocument{file, std::move(*json), registry_, resources_});
            checkTemplates(document, result.errors);
            if (result.ok()) buildScreen(document, result);
        }
    } catch (const std::exception& e) {
        // A component's own code threw while being built or bound.
        result.errors.push_back(file + ": " + e.what());
    }
    if (!result.ok()) {
        result.controller = nullptr;
        result.roots.clear();
    }
    return result;
}

}  // namespace chitayka
