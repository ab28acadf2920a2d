/*
 * Turns the text of a layout into a tree of nodes or a list of error lines. `load` has the text
 * parsed and joined with its pieces, wraps the result in a shared document, builds and binds the
 * templates as a trial, and then builds the screen. These steps share one error list and one node
 * count, and a step runs only when those before it left no error. A std::exception thrown on the
 * way becomes a line in the same list.
 */
#include "platform/layout/layout_loader.hpp"

#include "platform/scene/behaviour.hpp"
#include "platform/layout/builtin_components.hpp"
#include "platform/layout/layout_builder.hpp"
#include "platform/layout/json_values.hpp"
#include "platform/layout/layout_document.hpp"
#include "platform/layout/layout_limits.hpp"
#include "platform/layout/layout_reader.hpp"

namespace chitayka {

using Json = nlohmann::json;

namespace {

// Each template is built once into a loose tree and dropped, so that a broken one
// is found now and not when a game first copies it.
void checkTemplates(const std::shared_ptr<const LayoutDocument>& document, const JoinedLayout& joined,
                    NodeCount& count, std::vector<std::string>& errors)
{
    for (auto& [name, source] : joined.templateSources) {
        // Error lines name the origin first: a template "Row" from a piece starts with piece
        // "pieces/a.json": template "Row":, one from the file itself with template "Row":.
        LayoutBuilder builder(document, errors, source + "template \"" + name + "\": ", &count);
        if (std::unique_ptr<Node> copy = builder.buildTemplateCopy(name)) builder.bindFields();
    }
}

void buildScreen(const std::shared_ptr<const LayoutDocument>& document, const JoinedLayout& joined,
                 NodeCount& count, LoadedLayout& result)
{
    LayoutBuilder builder(document, result.errors, {}, &count);
    const Json& roots = document->json["roots"];
    // `roots` and `rootSources` are parallel: the reader appends to both together, so index i
    // names the origin of root i.
    for (size_t i = 0; i < roots.size(); ++i)
        if (std::unique_ptr<Node> built = builder.buildRoot(roots[i], joined.rootSources[i]))
            result.roots.push_back(std::move(built));
    builder.bindFields();

    auto controller = document->json.find("controller");
    if (controller == document->json.end()) return;
    // get_ref throws on anything but a string; the reader has already refused a layout whose
    // controller is not one.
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
        if (std::optional<JoinedLayout> joined = readLayout(file, text, resources_, result.errors)) {
            auto document = std::make_shared<const LayoutDocument>(
                LayoutDocument{file, std::move(joined->json), registry_, resources_});
            // The templates and the screen together: a copy of a template counts where it is made.
            NodeCount count;
            checkTemplates(document, *joined, count, result.errors);
            if (result.ok()) buildScreen(document, *joined, count, result);
        }
    } catch (const std::exception& e) {
        // A component's own code threw while being built or bound.
        result.errors.push_back(file + ": " + withoutJsonTag(e.what()));
    }
    if (!layout_limits::roomForError(result.errors))
        result.errors.push_back(file + ": more problems may follow; these are the first " +
                                std::to_string(layout_limits::kMaxErrorLines));
    if (!result.ok()) {
        // The controller points into `roots`, so it is cleared along with them and cannot be left
        // dangling in the result.
        result.controller = nullptr;
        result.roots.clear();
    }
    return result;
}

}  // namespace chitayka
