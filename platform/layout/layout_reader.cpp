/*
 * Parses a layout, checks its top-level shape and merges it with the pieces it includes into one
 * JSON document. `parse` treats the file and its pieces alike apart from a few rules; `Joiner`
 * then recurses through the includes, with `join` and `include` calling each other, and collects
 * roots, templates and the origin of both. Problems are appended to a list owned by the caller,
 * which may already hold lines, so success is judged by whether the list has grown and not by
 * whether it is empty.
 */
#include "platform/layout/layout_reader.hpp"

#include <algorithm>
#include <set>
#include <string_view>

#include "platform/layout/json_values.hpp"
#include "platform/layout/layout_limits.hpp"

namespace chitayka {

using Json = nlohmann::json;

namespace {

constexpr std::string_view kPieceExtension = ".json";

// A piece is named by its path inside the folder of layouts ("pieces/app_manager.json"),
// so that nothing outside that folder can be named: no "..", no leading "/".
bool isPiecePath(std::string_view path)
{
    // The extension alone is no name: ".json" is refused here, "a.json" is long enough.
    if (path.size() <= kPieceExtension.size() || !path.ends_with(kPieceExtension)) return false;
    // Some platforms take a backslash as a folder separator, and the split at "/" below would not
    // see it.
    if (path.find('\\') != std::string_view::npos) return false;
    // Checks the path part by part: "pieces/../a.json" fails at its second part, while a leading
    // "/" or a "//" fails by giving an empty part.
    for (size_t start = 0;;) {
        size_t slash = path.find('/', start);
        std::string_view part = path.substr(start, slash == std::string_view::npos ? slash : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

// A layout file or a piece as JSON, or nothing when it is neither. `where` starts every error line.
std::optional<Json> parse(const std::string& where, const std::string& text, bool piece,
                          std::vector<std::string>& errors)
{
    Json json;
    try {
        json = Json::parse(text);
    } catch (const Json::exception& e) {  // a parse error, or a number too large for any type
        errors.push_back(where + "malformed JSON: " + withoutJsonTag(e.what()));
        return std::nullopt;
    }
    // Before anything walks it: copying and quoting a value go as deep as it nests.
    if (nestsDeeperThan(json, layout_limits::kMaxJsonDepth)) {
        errors.push_back(where + "arrays and objects nested deeper than " +
                         std::to_string(layout_limits::kMaxJsonDepth) + " levels");
        return std::nullopt;
    }
    const char* what = piece ? "piece" : "layout";
    if (!json.is_object()) {
        errors.push_back(where + "a " + what + " must be a JSON object");
        return std::nullopt;
    }
    // From here on problems are gathered rather than returned one at a time, so that an author
    // sees all the wrong keys of a file at once.
    size_t before = errors.size();
    for (auto& [key, value] : json.items())
        if (key != "controller" && key != "roots" && key != "templates" && key != "include")
            errors.push_back(where + "unknown " + what + " key \"" + key + "\"");
    // A piece may leave "roots" out, for instance when it holds only templates; a layout may not.
    // `contains` comes first because operator[] on a non-const object would add the missing key as
    // null.
    if (piece ? json.contains("roots") && !json["roots"].is_array() : !json.contains("roots") || !json["roots"].is_array())
        errors.push_back(where + "\"roots\" must be an array");
    if (json.contains("templates") && !json["templates"].is_object())
        errors.push_back(where + "\"templates\" must be an object");
    if (piece && json.contains("controller"))
        errors.push_back(where + "a piece names no \"controller\": the layout that includes it does");
    else if (json.contains("controller") && !json["controller"].is_string())
        errors.push_back(where + "\"controller\" must be a class name");
    if (auto include = json.find("include"); include != json.end()) {
        // An empty array passes, as all_of is true for no elements, and includes nothing.
        bool paths = include->is_string() ||
                     (include->is_array() && std::all_of(include->begin(), include->end(),
                                                         [](const Json& path) { return path.is_string(); }));
        if (!paths) errors.push_back(where + "\"include\" must be a piece's path or an array of them");
    }
    if (errors.size() != before) return std::nullopt;
    return json;
}

// Relies on `parse` having accepted "include" as a string or an array of strings; a single string
// becomes a list of one, and a missing key an empty list.
std::vector<std::string> includedPaths(const Json& layout)
{
    auto include = layout.find("include");
    if (include == layout.end()) return {};
    if (include->is_string()) return {include->get<std::string>()};
    return include->get<std::vector<std::string>>();
}

// "piece \"pieces/a.json\": " to "piece \"pieces/a.json\"", and "" to the file's own name.
std::string describe(const std::string& source, const std::string& file)
{
    // Cuts the closing colon and space, two characters, which a non-empty source ends with.
    return source.empty() ? file : source.substr(0, source.size() - 2);
}

// Joins a layout and its pieces, depth first: each piece's pieces before its own roots.
class Joiner {
public:
    Joiner(const std::string& file, const Resources& resources, std::vector<std::string>& errors)
        : file_(file), resources_(resources), errors_(errors)
    {
        // Both keys exist from the start, so the loader can read "roots" and "templates" even when
        // nothing is added to them.
        joined_.json = {{"roots", Json::array()}, {"templates", Json::object()}};
        // So that a piece that includes the very file is caught as a circle too.
        if (constexpr std::string_view folder = "layouts/"; file.starts_with(folder))
            including_.push_back(file.substr(folder.size()));
    }

    // `source` is where `layout` came from, as its error lines start after the file's name.
    void join(const Json& layout, const std::string& source)
    {
        // If the file includes a and b, and a includes c, the roots come in the order c, a, b,
        // file.
        for (const std::string& path : includedPaths(layout)) include(path, source);
        if (auto roots = layout.find("roots"); roots != layout.end())
            for (const Json& root : *roots) {
                joined_.json["roots"].push_back(root);
                // Kept in step with "roots": one source for each root, at the same index.
                joined_.rootSources.push_back(source);
            }
        if (auto templates = layout.find("templates"); templates != layout.end())
            for (auto& [name, node] : templates->items()) addTemplate(name, node, source);
    }

    JoinedLayout take() { return std::move(joined_); }

private:
    void include(const std::string& path, const std::string& source)
    {
        std::string where = file_ + ": " + source + "include \"" + path + "\": ";
        if (!isPiecePath(path))
            return fail(where + "a piece is named by its path inside the folder of layouts, ending in .json, "
                                "without \"..\" or a leading \"/\"");
        // Must come before the check for pieces already joined: a piece still being joined is in
        // that set too, and a circle would then be skipped without an error.
        if (std::find(including_.begin(), including_.end(), path) != including_.end())
            return fail(where + "the pieces include each other in a circle: " + circleThrough(path));
        // A piece that two others share comes in once.
        if (!joinedPieces_.insert(path).second) return;

        // Resources are asked for without the extension: "pieces/a.json" is looked up as
        // "layouts/pieces/a".
        std::string stem = path.substr(0, path.size() - kPieceExtension.size());
        std::optional<std::string> text = resources_.text("layouts/" + stem);
        if (!text) return fail(where + "no such piece in the folder of layouts");
        // Sources grow with depth: a piece inside a piece carries both names, outermost first.
        std::string pieceSource = source + "piece \"" + path + "\": ";
        std::optional<Json> piece = parse(file_ + ": " + pieceSource, *text, true, errors_);
        if (!piece) return;
        // The path stays on the stack just while its own includes are followed, so a piece shared
        // by two others is not mistaken for a circle.
        including_.push_back(path);
        join(*piece, pieceSource);
        including_.pop_back();
    }

    std::string circleThrough(const std::string& path) const
    {
        std::string circle;
        // Starts at the first mention of the path, leaving out what led there: with Menu.json,
        // a.json and b.json on the stack, a.json gives "a.json includes b.json includes a.json".
        for (auto it = std::find(including_.begin(), including_.end(), path); it != including_.end(); ++it)
            circle += *it + " includes ";
        return circle + path;
    }

    void addTemplate(const std::string& name, const Json& node, const std::string& source)
    {
        // emplace leaves an existing entry alone, so `earlier` then tells where the first template
        // of that name came from, and that one is kept.
        auto [earlier, added] = joined_.templateSources.emplace(name, source);
        if (!added)
            return fail(file_ + ": " + source + "template \"" + name + "\": " + describe(earlier->second, file_) +
                        " has a template of that name too");
        joined_.json["templates"][name] = node;
    }

    void fail(std::string line) { errors_.push_back(std::move(line)); }

    // These refer to the arguments of `readLayout`, so a Joiner must not outlive that call.
    const std::string& file_;
    const Resources& resources_;
    std::vector<std::string>& errors_;
    JoinedLayout joined_;
    std::vector<std::string> including_;  // the pieces being joined, outermost first
    std::set<std::string> joinedPieces_;
};

}  // namespace

std::optional<JoinedLayout> readLayout(const std::string& file, const std::string& text, const Resources& resources,
                                       std::vector<std::string>& errors)
{
    std::optional<Json> layout = parse(file + ": ", text, false, errors);
    if (!layout) return std::nullopt;
    size_t before = errors.size();
    Joiner joiner(file, resources, errors);
    joiner.join(*layout, "");
    if (errors.size() != before) return std::nullopt;
    JoinedLayout joined = joiner.take();
    // Taken from the file's own JSON, since `join` carries over just roots and templates.
    if (auto controller = layout->find("controller"); controller != layout->end())
        joined.json["controller"] = *controller;
    return joined;
}

}  // namespace chitayka
