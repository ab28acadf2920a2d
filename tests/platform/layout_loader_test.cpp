/*
 * Checks how a layout written as JSON becomes a tree of nodes with bound components, or a list of
 * error lines and no tree. Broken layouts sit in a table, and a parameterised test loads each row
 * and looks for one error line that holds all the expected parts. Sound layouts are loaded
 * directly, to inspect the bound fields, or through the engine's screens, to also see behaviours
 * wake and start. Texts go into the backend by path before the load that needs them, since pieces
 * and text resources are found there. Probe components receive the bound fields, and the journal
 * shows in what order behaviours woke and started.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/widgets.hpp"
#include "layout_fixture.hpp"

namespace chitayka {
namespace {

using testing::LayoutFixture;
using testing::Probe;

// --- broken layouts: each is one clear line naming the file, the node path and the field ---

struct BrokenLayout {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // ASCII letters, digits and underscores, as GoogleTest requires.
    const char* name;
    // Handed to the loader as it stands, so it may be cut short or hold something other than an
    // object. It is loaded as Test.json in the folder of layouts, which is why a piece can close a
    // circle by including "Test.json".
    std::string text;
    std::vector<std::string> lineSays;  // all of these in one error line
    // Pieces the layout may include: path inside the folder of layouts, text.
    std::vector<std::pair<std::string, std::string>> pieces = {};
};

// A screen whose node "Canvas/Train" has an animator with one animation of one tween.
std::string animatorWith(const std::string& tween)
{
    // The tween is pasted in as the only element of the array, which is why the expected lines
    // speak of "tween 1": tweens are counted from 1 there, while elements of a field, as in
    // Probe.row[1], are counted from 0.
    return R"({"roots": [{"name": "Canvas", "children": [{"name": "Train", "components": [{"type": "Animator",
              "animations": {"move": {"tweens": [)" + tween + "]}}}]}]}]}";
}
// Puts one component on the root itself, so the node path in the expected line is just "Canvas".
// The argument is pasted in unchecked and must be a whole JSON object.
std::string componentOnCanvas(const std::string& component)
{
    return R"({"roots": [{"name": "Canvas", "components": [)" + component + "]}]}";
}
// `levels` nodes, each the only child of the one before.
std::string nodesNested(int levels)
{
    // Each node costs two levels of JSON, its object and its array of children, on top of the two
    // around the roots. For 258 nodes that is 2 + 2 * 258 = 518, still under the 528 levels
    // allowed for JSON, so it is the limit of 256 nodes that answers. Raising the count much
    // further would test the other limit instead.
    std::string text = R"({"roots": [)";
    // The opening and closing loops must run equally often, or the text would fail as malformed
    // JSON before any depth is looked at. The innermost node ends up with an empty array of
    // children.
    for (int i = 0; i < levels; ++i) text += R"({"name": "N", "children": [)";
    for (int i = 0; i < levels; ++i) text += "]}";
    return text + "]}";
}
// A value of `levels` arrays, each inside the one before.
std::string arraysNested(int levels)
{
    // The count must not be negative, since the cast would turn it into an enormous length. Three
    // levels give "[[[]]]", which is valid JSON, so a refusal comes from the depth and not from
    // the form.
    return std::string(static_cast<size_t>(levels), '[') + std::string(static_cast<size_t>(levels), ']');
}
// Templates T0 ... T5, each made of ten copies of the next: a million nodes from a few lines.
std::string tenfoldTemplates()
{
    // The copying node and the root of its template are one node, so the sizes grow as 1 + 10 *
    // the next: T5 is 1 node, T4 11, T3 111, T2 1111, T1 11111 and T0 111111. T0 alone thus passes
    // the limit of 100000, while the nesting stays shallow and no depth limit answers first.
    std::string templates;
    for (int i = 0; i < 6; ++i) {
        std::string copies;
        // The test of i keeps T5 without children. Without it T5 would name a template T6 that
        // does not exist, and the layout would be wrong for another reason than its size.
        for (int j = 0; i < 5 && j < 10; ++j)
            copies += std::string(j ? ", " : "") + R"({"name": "C)" + std::to_string(j) + R"(", "template": "T)" +
                      std::to_string(i + 1) + "\"}";
        templates += std::string(i ? ", " : "") + "\"T" + std::to_string(i) + R"(": {"name": "T", "children": [)" +
                     copies + "]}";
    }
    // One node that copies T0 is enough to ask for the whole expansion.
    return R"({"roots": [{"name": "Canvas", "children": [{"name": "All", "template": "T0"}]}], "templates": {)" +
           templates + "}}";
}

// A piece whose image has a field of a wrong name.
constexpr const char* kPieceWithUnknownField =
    R"({"roots": [{"name": "Managers", "components": [{"type": "Image", "colour": "#ffffff"}]}]})";

// A row pins the wording of its line, so a changed message in the loader means a changed row here.
// Echoed values may look different from the row's own text, because they are printed from the
// parsed value: 1e-9 comes back as 1e-09 and ["a", 1] as ["a",1]. The rows of large numbers meet
// different barriers: 1e39 fits a double but not a float, whose largest value is about 3.4e38, so
// the field refuses it, while 1e400 overflows even a double and stops the parser.
const BrokenLayout kBrokenLayouts[] = {
    {"MalformedJson", R"({"roots": [ {"name": "Canvas" ] })", {"layouts/Test.json: malformed JSON", "line 1"}},
    {"NotAnObject", R"([1, 2])", {"layouts/Test.json: a layout must be a JSON object"}},
    {"UnknownLayoutKey", R"({"roots": [], "root": []})", {"layouts/Test.json: unknown layout key \"root\""}},
    {"UnknownComponent",
     R"({"roots": [{"name": "Canvas", "children": [{"name": "Board", "components": [{"type": "Imag"}]}]}]})",
     {"layouts/Test.json: Canvas/Board: unknown component \"Imag\""}},
    {"UnknownField",
     R"({"roots": [{"name": "Canvas", "children": [{"name": "Board", "components": [{"type": "Image", "colour": "#ffffff"}]}]}]})",
     {"layouts/Test.json: Canvas/Board: Image: unknown field \"colour\""}},
    {"UnknownNodeKey", R"({"roots": [{"name": "Canvas", "children": [{"name": "Board", "childs": []}]}]})",
     {"layouts/Test.json: Canvas/Board: unknown node key \"childs\""}},
    {"PathToNothing",
     R"({"roots": [{"name": "Canvas", "children": [{"name": "Board", "components": [{"type": "Probe", "target": "Canvas/Bord"}]}]}]})",
     {"layouts/Test.json: Canvas/Board: Probe.target: no node at \"Canvas/Bord\""}},
    {"OneOfManyPathsToNothing",
     R"({"roots": [{"name": "Canvas", "components": [{"type": "Probe", "row": ["Canvas", "Canvas/Nope"]}]}]})",
     {"layouts/Test.json: Canvas: Probe.row[1]: no node at \"Canvas/Nope\""}},
    {"NodeWithoutTheComponent",
     R"({"roots": [{"name": "Canvas", "components": [{"type": "Probe", "button": "Canvas"}]}]})",
     {"layouts/Test.json: Canvas: Probe.button: the node \"Canvas\" has no component"}},
    {"CopyOfMissingTemplate", R"({"roots": [{"name": "Canvas", "children": [{"name": "Slot", "template": "Tile"}]}]})",
     {"layouts/Test.json: Canvas/Slot: no template \"Tile\""}},
    {"FieldNamesMissingTemplate",
     R"({"roots": [{"name": "Canvas", "components": [{"type": "Probe", "tile": "Tile"}]}]})",
     {"layouts/Test.json: Canvas: Probe.tile: no template \"Tile\""}},
    {"BrokenTemplateThatNobodyCopies",
     R"({"roots": [], "templates": {"Tile": {"name": "Tile", "children": [{"name": "Face", "components": [{"type": "Image", "picture": 7}]}]}}})",
     {"layouts/Test.json: template \"Tile\": Tile/Face: Image.picture: expected a picture path, got 7"}},
    {"TemplateContainingItself",
     R"({"roots": [], "templates": {"Tile": {"name": "Tile", "children": [{"template": "Tile"}]}}})",
     {"layouts/Test.json: template \"Tile\": Tile/Tile: the template \"Tile\" contains a copy of itself"}},
    {"ControllerNotInTheTree", R"({"controller": "Probe", "roots": [{"name": "Canvas"}]})",
     {"layouts/Test.json: the controller \"Probe\" is not in the tree"}},
    {"NumberGivenAsText",
     R"({"roots": [{"name": "Canvas", "children": [{"name": "Board", "components": [{"type": "Text", "fontSize": "big"}]}]}]})",
     {"layouts/Test.json: Canvas/Board: Text.fontSize: expected a number, got \"big\""}},
    {"FractionForWholeNumber",
     R"({"roots": [{"name": "Canvas", "components": [{"type": "Probe", "count": 2.5}]}]})",
     {"layouts/Test.json: Canvas: Probe.count: expected a whole number, got 2.5"}},
    {"ShortColour",
     R"({"roots": [{"name": "Canvas", "components": [{"type": "Image", "color": "#12345"}]}]})",
     {"layouts/Test.json: Canvas: Image.color: expected a colour", "\"#12345\""}},
    {"UnknownChoice",
     R"({"roots": [{"name": "Canvas", "components": [{"type": "Text", "hAlign": "Centre"}]}]})",
     {"layouts/Test.json: Canvas: Text.hAlign: expected one of Left, Center, Right, got \"Centre\""}},
    {"MissingTextResource",
     R"({"roots": [{"name": "Canvas", "components": [{"type": "Probe", "words": "Data/nowhere"}]}]})",
     {"layouts/Test.json: Canvas: Probe.words: no text resource \"Data/nowhere\""}},
    {"RectPointOfOneNumber",
     R"({"roots": [{"name": "Canvas", "children": [{"name": "Board", "rect": {"pos": [1]}}]}]})",
     {"layouts/Test.json: Canvas/Board: rect.pos must be [x, y], got [1]"}},
    // Pieces: every line names the including file and the piece, then the node and the field.
    {"MissingPiece", R"({"include": "pieces/nowhere.json", "roots": []})",
     {"layouts/Test.json: include \"pieces/nowhere.json\": no such piece in the folder of layouts"}},
    {"PieceWithAnErrorInARoot", R"({"include": "pieces/managers.json", "roots": []})",
     {"layouts/Test.json: piece \"pieces/managers.json\": Managers: Image: unknown field \"colour\""},
     {{"pieces/managers.json", kPieceWithUnknownField}}},
    {"PieceWithAnErrorInATemplate", R"({"include": ["pieces/tiles.json"], "roots": []})",
     {"layouts/Test.json: piece \"pieces/tiles.json\": template \"Tile\": Tile/Face: Image.picture: expected a picture path"},
     {{"pieces/tiles.json",
       R"({"templates": {"Tile": {"name": "Tile", "children": [{"name": "Face", "components": [{"type": "Image", "picture": 7}]}]}}})"}}},
    {"ErrorInAPieceOfAPiece", R"({"include": "pieces/outer.json", "roots": []})",
     {"layouts/Test.json: piece \"pieces/outer.json\": piece \"pieces/managers.json\": Managers: Image: unknown field"},
     {{"pieces/outer.json", R"({"include": "pieces/managers.json"})"}, {"pieces/managers.json", kPieceWithUnknownField}}},
    {"PieceFieldNamingNothing", R"({"include": "pieces/managers.json", "roots": [{"name": "Canvas"}]})",
     {"layouts/Test.json: piece \"pieces/managers.json\": Managers: Probe.target: no node at \"Canvas/Nope\""},
     {{"pieces/managers.json", R"({"roots": [{"name": "Managers", "components": [{"type": "Probe", "target": "Canvas/Nope"}]}]})"}}},
    {"MalformedPiece", R"({"include": "pieces/broken.json", "roots": []})",
     {"layouts/Test.json: piece \"pieces/broken.json\": malformed JSON"}, {{"pieces/broken.json", R"({"roots": [)"}}},
    {"UnknownPieceKey", R"({"include": "pieces/odd.json", "roots": []})",
     {"layouts/Test.json: piece \"pieces/odd.json\": unknown piece key \"root\""}, {{"pieces/odd.json", R"({"root": []})"}}},
    {"PieceNamingAController", R"({"include": "pieces/odd.json", "roots": []})",
     {"layouts/Test.json: piece \"pieces/odd.json\": a piece names no \"controller\""},
     {{"pieces/odd.json", R"({"controller": "Probe", "roots": []})"}}},
    {"IncludeOfAWrongForm", R"({"include": ["pieces/a.json", 7], "roots": []})",
     {"layouts/Test.json: \"include\" must be a piece's path or an array of them"}},
    {"PieceIncludingItself", R"({"include": "pieces/a.json", "roots": []})",
     {"layouts/Test.json: piece \"pieces/a.json\": include \"pieces/a.json\": the pieces include each other in a "
      "circle: pieces/a.json includes pieces/a.json"},
     {{"pieces/a.json", R"({"include": "pieces/a.json"})"}}},
    {"PiecesIncludingEachOther", R"({"include": "pieces/a.json", "roots": []})",
     {"circle: pieces/a.json includes pieces/b.json includes pieces/a.json"},
     {{"pieces/a.json", R"({"include": "pieces/b.json"})"}, {"pieces/b.json", R"({"include": ["pieces/a.json"]})"}}},
    {"PieceIncludingTheLayout", R"({"include": "pieces/a.json", "roots": []})",
     {"circle: Test.json includes pieces/a.json includes Test.json"}, {{"pieces/a.json", R"({"include": "Test.json"})"}}},
    {"PieceOutsideTheFolderOfLayouts", R"({"include": "../Data/words.json", "roots": []})",
     {"layouts/Test.json: include \"../Data/words.json\": a piece is named by its path inside the folder of layouts"}},
    {"PieceByAnAbsolutePath", R"({"include": "/tmp/piece.json", "roots": []})",
     {"layouts/Test.json: include \"/tmp/piece.json\": a piece is named by its path inside the folder of layouts"}},
    {"PieceThatIsNoJsonFile", R"({"include": "pieces/a", "roots": []})",
     {"layouts/Test.json: include \"pieces/a\": a piece is named by its path", "ending in .json"}},
    {"TemplateInTheLayoutAndInAPiece",
     R"({"include": "pieces/tiles.json", "roots": [], "templates": {"Tile": {"name": "Tile"}}})",
     {"layouts/Test.json: template \"Tile\": piece \"pieces/tiles.json\" has a template of that name too"},
     {{"pieces/tiles.json", R"({"templates": {"Tile": {"name": "Tile"}}})"}}},
    // Every member of an animation's tween is checked when the layout is read, never when it plays.
    {"AnimatorDurationAsText", animatorWith(R"({"kind": "scale", "duration": "fast"})"),
     {"layouts/Test.json: Canvas/Train: Animator.animations: animation \"move\", tween 1 (scale) \"duration\" must be "
      "a number of seconds, at least 0.001, got \"fast\""}},
    {"AnimatorLoopsAsText", animatorWith(R"({"kind": "punchScale", "loops": "many"})"),
     {"Canvas/Train: Animator.animations: animation \"move\", tween 1 (punchScale) \"loops\" must be -1",
      "got \"many\""}},
    {"AnimatorEaseOfANumber", animatorWith(R"({"kind": "rotation", "ease": 3})"),
     {"Canvas/Train: Animator.animations: animation \"move\", tween 1 (rotation) \"ease\" must be \"linear\"",
      "got 3"}},
    {"AnimatorUnknownEase", animatorWith(R"({"kind": "rotation", "ease": "bounce"})"),
     {"Animator.animations: animation \"move\", tween 1 (rotation) \"ease\" must be \"linear\"", "got \"bounce\""}},
    {"AnimatorElasticityAsText", animatorWith(R"({"kind": "punchScale", "elasticity": "soft"})"),
     {"Canvas/Train: Animator.animations: animation \"move\", tween 1 (punchScale) \"elasticity\" must be a number"}},
    {"AnimatorPunchOfText", animatorWith(R"({"kind": "punchScale", "punch": ["a", 1]})"),
     {"Canvas/Train: Animator.animations: animation \"move\", tween 1 (punchScale) \"punch\" must be a number, [x, y] "
      "or [x, y, z], got [\"a\",1]"}},
    {"AnimatorTargetOfANumber", animatorWith(R"({"kind": "localY", "by": 30, "target": 5})"),
     {"Canvas/Train: Animator.animations: animation \"move\", tween 1 (localY) \"target\" must be a node path"}},
    {"AnimatorMoveByAVector", animatorWith(R"({"kind": "localX", "by": [1, 2]})"),
     {"Animator.animations: animation \"move\", tween 1 (localX) \"by\" must be a number, got [1,2]"}},
    {"AnimatorShakeByAVector", animatorWith(R"({"kind": "shake", "by": [24, 0]})"),
     {"Animator.animations: animation \"move\", tween 1 (shake) \"by\" must be a number, got [24,0]"}},
    {"AnimatorTurnToAndBy", animatorWith(R"({"kind": "rotation", "to": [0, 0, 90], "by": [0, 0, 360]})"),
     {"Animator.animations: animation \"move\", tween 1 (rotation) turns \"to\" an angle or \"by\" one, not both"}},
    {"AnimatorKindOfANumber", animatorWith(R"({"kind": 7})"),
     {"Animator.animations: animation \"move\", tween 1 needs a \"kind\": one of scale, punchScale"}},
    {"AnimatorMisspeltMember", animatorWith(R"({"kind": "hop", "durration": 0.5})"),
     {"Animator.animations: animation \"move\", tween 1 (hop) unknown member \"durration\""}},
    {"AnimatorMemberOfAnotherKind", animatorWith(R"({"kind": "scale", "vibrato": 3})"),
     {"Animator.animations: animation \"move\", tween 1 (scale) unknown member \"vibrato\""}},
    {"AnimationWithoutTweens", componentOnCanvas(R"({"type": "Animator", "animations": {"move": [1]}})"),
     {"layouts/Test.json: Canvas: Animator.animations: animation \"move\" must be { \"tweens\": [ ... ] }, got [1]"}},
    // A component that reads a field of its own form throws on one it cannot read.
    {"TableOfAWrongForm",
     R"({"roots": [{"name": "Canvas", "children": [{"name": "Board", "components": [{"type": "Table", "rows": 7}]}]}]})",
     {"layouts/Test.json: Canvas/Board: Table.rows: expected an array of rows"}},
    {"TableTheJsonLibraryRefuses",
     R"({"roots": [{"name": "Canvas", "children": [{"name": "Board", "components": [{"type": "Table", "row": {}}]}]}]})",
     {"layouts/Test.json: Canvas/Board: Table: key 'first' not found"}},
    // What would loop without end in no time, or fill the memory.
    {"AnimatorEndlessWithoutDuration", animatorWith(R"({"kind": "scale", "duration": 0, "loops": -1})"),
     {"Canvas/Train: Animator.animations: animation \"move\", tween 1 (scale) \"duration\" must be a number of "
      "seconds, at least 0.001, got 0"}},
    {"AnimatorEndlessInANanosecond", animatorWith(R"({"kind": "rotation", "duration": 1e-9, "loops": -1})"),
     {"\"duration\" must be a number of seconds, at least 0.001, got 1e-09"}},
    {"AnimatorLoopsBeyondReason", animatorWith(R"({"kind": "scale", "loops": 100000})"),
     {"\"loops\" must be -1 (without end) or a whole number from 1 to 1000, got 100000"}},
    {"AnimatorVibratoBeyondReason", animatorWith(R"({"kind": "punchScale", "vibrato": 1000000000})"),
     {"\"vibrato\" must be a whole number from 1 to 100, got 1000000000"}},
    {"GridOfCellsOfNoWidthWithoutColumns", componentOnCanvas(R"({"type": "GridLayout", "cellSize": [0, 0]})"),
     {"layouts/Test.json: Canvas: GridLayout.cellSize: without constraintColumns, cellSize.x + spacing.x must be at "
      "least 1, got 0"}},
    {"GridWhoseSpacingEatsItsCells",
     componentOnCanvas(R"({"type": "GridLayout", "cellSize": [100, 100], "spacing": [-100, 0]})"),
     {"Canvas: GridLayout.cellSize: without constraintColumns, cellSize.x + spacing.x must be at least 1, got 0"}},
    {"CanvasOfNoHeight", componentOnCanvas(R"({"type": "Canvas", "referenceSize": [1280, 0]})"),
     {"layouts/Test.json: Canvas: Canvas.referenceSize: each side must be above 0 and at most 16384, got [1280, 0]"}},
    {"CanvasOfNegativeWidth", componentOnCanvas(R"({"type": "Canvas", "referenceSize": [-1280, 800]})"),
     {"Canvas: Canvas.referenceSize: each side must be above 0 and at most 16384, got [-1280, 800]"}},
    {"CanvasTooLarge", componentOnCanvas(R"({"type": "Canvas", "referenceSize": [100000, 800]})"),
     {"Canvas: Canvas.referenceSize: each side must be above 0 and at most 16384, got [100000, 800]"}},
    // Numbers that no field can hold.
    {"NumberBeyondAFloat", componentOnCanvas(R"({"type": "Text", "fontSize": 1e39})"),
     {"layouts/Test.json: Canvas: Text.fontSize: expected a number that fits a float, got 1e+39"}},
    {"PointBeyondAFloat", R"({"roots": [{"name": "Canvas", "rect": {"pos": [0, -4e38]}}]})",
     {"layouts/Test.json: Canvas: rect.pos must be [x, y], got [0,-4e+38]"}},
    {"WholeNumberBeyondAnInt", componentOnCanvas(R"({"type": "Probe", "count": 3000000000})"),
     {"layouts/Test.json: Canvas: Probe.count: expected a whole number from -2147483648 to 2147483647, got 3000000000"}},
    {"NumberBeyondAnyType", componentOnCanvas(R"({"type": "Text", "fontSize": 1e400})"),
     {"layouts/Test.json: malformed JSON: number overflow parsing '1e400'"}},
    // Nesting and size: refused before anything recurses that deep or builds that much.
    {"NodesNestedTooDeep", nodesNested(258),
     {"layouts/Test.json: N/N/N/N/", "/N: nodes nested deeper than 256 levels, template copies included"}},
    {"TemplatesNestedTooDeep",
     R"({"roots": [{"name": "Canvas", "children": [{"name": "Top", "template": "T0"}]}], "templates": {)" + [] {
         // Builds the templates side by side, so the JSON itself stays only a few levels deep and
         // the depth appears only when copies are followed: T0 holds a copy of T1, that one a copy
         // of T2, and so on. Under Canvas the root of T300 would be at level 302, past the limit
         // of 256.
         std::string chain;
         for (int i = 0; i < 300; ++i)
             chain += "\"T" + std::to_string(i) + R"(": {"name": "T", "children": [{"name": "C", "template": "T)" +
                      std::to_string(i + 1) + "\"}]}, ";
         // T300 copies nothing and so ends the chain. The second closing brace ends the
         // "templates" object, and the one added after the call ends the layout.
         return chain + R"("T300": {"name": "T"}})";
     }() + "}",
     {"/C/C/C: nodes nested deeper than 256 levels, template copies included"}},
    {"MillionNodesFromTenfoldTemplates", tenfoldTemplates(),
     {"layouts/Test.json: ", "more than 100000 nodes to build, every template and every copy of one counted"}},
    {"FieldNestedADeepWay", componentOnCanvas(R"({"type": "Probe", "table": )" + arraysNested(100000) + "}"),
     {"layouts/Test.json: arrays and objects nested deeper than 528 levels"}},
    {"NodeOfADeepArray", R"({"roots": [{"name": "Canvas", "children": [)" + arraysNested(100000) + "]}]}",
     {"layouts/Test.json: arrays and objects nested deeper than 528 levels"}},
    {"PieceNestedADeepWay", R"({"include": "pieces/deep.json", "roots": []})",
     {"layouts/Test.json: piece \"pieces/deep.json\": arrays and objects nested deeper than 528 levels"},
     {{"pieces/deep.json", R"({"templates": {"T": )" + arraysNested(600) + "}}"}}},
    {"RootInTheLayoutAndInAPiece", R"({"include": "pieces/managers.json", "roots": [{"name": "Managers"}]})",
     {"layouts/Test.json: Managers: two roots have this name (the other from piece \"pieces/managers.json\")"},
     {{"pieces/managers.json", R"({"roots": [{"name": "Managers"}]})"}}},
};

// A component that reads its fields "rows" and "row" itself, as a table, and throws
// on a form it cannot read, the second time through the JSON library.
class Table : public Component {
public:
    // Takes both fields as JSON text and parses them again here, so a wrong form shows up as an
    // exception thrown out of the binding. The loader has to turn that exception into an error
    // line with the file and the node path in front.
    void bindFields(FieldBinder& binder) override
    {
        // Both start empty, and empty stands for a field that the layout leaves out. The checks
        // below depend on it, since parsing an empty text would itself throw.
        std::string rows, row;
        binder.json("rows", rows);
        binder.json("row", row);
        // For "rows": 7 the text parses well but is a number, so this throws. The message already
        // names the component and the field, and the expected line has "Table.rows" only once,
        // right after the node path.
        if (!rows.empty() && !nlohmann::json::parse(rows).is_array())
            throw std::invalid_argument("Table.rows: expected an array of rows");
        // Only the throw matters here, so the value is dropped. For "row": {} the library reports
        // the missing key with its own bracketed prefix, and the expected line is "Table: key
        // 'first' not found": the component's name is put in front and the prefix is gone.
        if (!row.empty()) (void)nlohmann::json::parse(row).at("first");
    }
};

// Joins the layout fixture with the table's row as the parameter, so each row runs as a test of
// its own with a newly built fixture and nothing stored by one row reaches the next.
class BrokenLayouts : public LayoutFixture, public ::testing::WithParamInterface<BrokenLayout> {
protected:
    BrokenLayouts()
    {
        // Must happen before the test body loads anything, or the rows with a Table would fail
        // with "unknown component" instead of the errors they are about. The base fixture is
        // already built at this point, so its registry can be used.
        registry().add("Table", [] { return std::make_unique<Table>(); });
    }
};

// Runs the same checks for every row: the load fails, nothing of the tree is handed out, and one
// line says what the row expects.
TEST_P(BrokenLayouts, GiveOneLineNamingFileNodeAndFieldAndBuildNothing)
{
    // The pieces must be stored before the load, which looks them up while it follows the
    // includes. A row names them relative to the folder of layouts, hence the prefix. Most rows
    // have none, and the loop then does nothing.
    for (auto& [path, text] : GetParam().pieces) backend.put("layouts/" + path, text);
    LoadedLayout result = load(GetParam().text);

    EXPECT_FALSE(result.ok());
    // Even a layout with one bad field in an otherwise good tree gives no roots and no controller,
    // so a caller never gets a screen that is half built.
    EXPECT_TRUE(result.roots.empty());
    EXPECT_EQ(result.controller, nullptr);
    // All parts must be found in the same line. Parts spread over two error lines do not count,
    // because a reader of the log needs the file, the node and the field together.
    auto saysAll = [](const std::string& line) {
        return std::all_of(GetParam().lineSays.begin(), GetParam().lineSays.end(),
                           [&line](const std::string& part) { return line.find(part) != std::string::npos; });
    };
    // Other error lines beside the matching one are allowed, as one mistake may cause several. On
    // failure the whole error text is printed, which shows how the wording differs.
    EXPECT_TRUE(std::any_of(result.errors.begin(), result.errors.end(), saysAll)) << result.errorText();
    // Exceptions of the JSON library start with a tag such as [json.exception.out_of_range.403].
    // Looking for it in the whole text catches a message passed on without being reworded, in
    // whichever line it stands.
    EXPECT_EQ(result.errorText().find("json.exception"), std::string::npos) << "not the JSON library's own words";
    // Several rows hold a Probe, whose waking would be written to the journal. An empty journal
    // shows that no behaviour ran before the layout was found to be broken.
    EXPECT_TRUE(journal.empty()) << "nothing wakes while a layout is read";
}

// The second argument names each test after its row instead of its index, so a test filter keeps
// working when rows are added or moved.
INSTANTIATE_TEST_SUITE_P(Layouts, BrokenLayouts, ::testing::ValuesIn(kBrokenLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

// The list of errors is capped, so that a layout broken throughout does not flood the log, and a
// last line tells that the list was cut.
TEST_F(LayoutFixture, AThousandProblemsGiveTheFirstHundredLinesAndSaySo)
{
    std::string children;
    // Siblings may share a name, so all thousand nodes have the path "Canvas/N" and each brings
    // exactly one problem, its unknown key.
    for (int i = 0; i < 1000; ++i) children += std::string(i ? ", " : "") + R"({"name": "N", "colour": 1})";
    LoadedLayout result = load(R"({"roots": [{"name": "Canvas", "children": [)" + children + "]}]}");

    // One hundred problems and the closing note make 101 lines. This has to be an ASSERT, since
    // the checks below index up to 100 and would read past the end of a shorter list.
    ASSERT_EQ(result.errors.size(), 101u);
    EXPECT_EQ(result.errors[0], "layouts/Test.json: Canvas/N: unknown node key \"colour\"");
    EXPECT_EQ(result.errors[100], "layouts/Test.json: more problems may follow; these are the first 100");
}

// --- a sound layout: every kind of field bound ---

constexpr const char* kEveryField = R"({
  "controller": "Probe",
  "roots": [
    {
      "name": "Canvas",
      "components": [
        { "type": "Canvas" },
        { "type": "Probe",
          "target": "Canvas/Board/Later",
          "row": ["Canvas/Board/#0", "Canvas/Board/Later", "Managers"],
          "button": "Canvas/Board/Press",
          "tile": "Tile",
          "click": "Sounds/Effects/click",
          "face": "ImagesLetter/кот",
          "words": "Data/words",
          "tint": "#ff800080",
          "speed": 2.5, "count": 3, "on": true, "label": "Кот",
          "size": [4, 5], "spot": [1, 2, 3],
          "table": { "a": [1, 2] },
          "align": "Right" }
      ],
      "children": [
        { "name": "Board",
          "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0, 1], "pos": [10, 0], "size": [-20, 0],
                    "offsetMin": [5, 6], "offsetMax": [-7, -8] },
          "children": [
            { "name": "Press", "active": false, "components": [ { "type": "Button", "interactable": false } ] },
            { "name": "Later", "position": [1, 2, 3], "scale": 2, "rotation": [0, 0, 45] }
          ] }
      ]
    },
    { "name": "Managers",
      "components": [ { "type": "Probe", "click": "Sounds/Effects/none", "face": "ImagesLetter/никто" } ] }
  ],
  "templates": { "Tile": { "name": "Tile" } }
})";

class EveryField : public LayoutFixture {
protected:
    // The "words" field names the resource without its extension. The text must be there before
    // the load, because a missing text resource is an error, unlike a missing sound or picture.
    EveryField() { backend.put("Data/words.json", R"({"Items": ["кот"]})"); }
};

// Reads every kind of field back from the Probe on Canvas, then uses the Probe on Managers for
// what happens to missing resources and to fields left out.
TEST_F(EveryField, IsBoundByItsNameWithPathsResolvedOnceTheWholeTreeExists)
{
    LoadedLayout result = load(kEveryField);
    ASSERT_TRUE(result.ok()) << result.errorText();
    ASSERT_EQ(result.roots.size(), 2u);
    Node& canvas = *result.roots[0];
    Node& managers = *result.roots[1];
    auto* probe = canvas.get<Probe>();
    ASSERT_NE(probe, nullptr);
    // The layout asks for its controller by type, and two nodes carry a Probe: the one in the
    // first root is taken. The cast brings both sides to the same pointer type.
    EXPECT_EQ(result.controller, static_cast<Behaviour*>(probe));

    Node* press = canvas.find("Board/Press");
    Node* later = canvas.find("Board/Later");
    EXPECT_EQ(probe->target.get(), later) << "a path may name a node declared further down";
    ASSERT_EQ(probe->row.size(), 3u);
    // The path was "Canvas/Board/#0": a part of the form #n picks a child by its index from 0, and
    // Press is the first child of Board.
    EXPECT_EQ(probe->row[0].get(), press);
    EXPECT_EQ(probe->row[1].get(), later);
    EXPECT_EQ(probe->row[2].get(), &managers) << "paths reach every root of the screen";
    // The field holds the Button itself, although the layout names only the node it sits on.
    EXPECT_EQ(probe->button.get(), press->get<Button>());
    EXPECT_EQ(probe->tile.name(), "Tile");
    ASSERT_TRUE(probe->click);
    EXPECT_EQ(probe->click->name, "Sounds/Effects/click");
    EXPECT_FALSE(probe->click->samples.empty());
    EXPECT_EQ(probe->face.path, "ImagesLetter/кот");
    // The text arrives exactly as stored. It is not parsed on the way, so the reader of the field
    // does that.
    EXPECT_EQ(probe->words, R"({"Items": ["кот"]})");
    // The colour "#ff800080" is read as pairs of hex digits for red, green, blue and alpha, each
    // divided by 255: ff gives 1, 80 is 128 and gives about 0.502, 00 gives 0, and the last 80
    // makes it half transparent.
    EXPECT_EQ(probe->tint, (Color{1, 128 / 255.0f, 0, 128 / 255.0f}));
    EXPECT_FLOAT_EQ(probe->speed, 2.5f);
    EXPECT_EQ(probe->count, 3);
    EXPECT_TRUE(probe->on);
    EXPECT_EQ(probe->label, "Кот");
    EXPECT_EQ(probe->size, (Vec2{4, 5}));
    EXPECT_EQ(probe->spot, (Vec3{1, 2, 3}));
    // Both sides are parsed before they are compared, so spacing in the text of the field does not
    // matter, only its content.
    EXPECT_EQ(nlohmann::json::parse(probe->table), nlohmann::json::parse(R"({"a": [1, 2]})"));
    EXPECT_EQ(probe->align, HAlign::Right);

    auto* quiet = managers.get<Probe>();
    EXPECT_FALSE(quiet->click) << "a missing sound is an empty clip, not an error";
    EXPECT_FALSE(quiet->face) << "a missing picture is an empty picture, not an error";
    EXPECT_EQ(quiet->count, 0) << "a field the layout leaves out keeps its value";
}

// Besides binding a field, the loader records the node it came from under the field's name, so
// that a script can ask for it by that name.
TEST_F(EveryField, RecordsTheNodeBehindEachNodeAndComponentFieldForScripts)
{
    LoadedLayout result = load(kEveryField);
    ASSERT_TRUE(result.ok()) << result.errorText();
    auto* probe = result.roots[0]->get<Probe>();

    EXPECT_EQ(probe->boundNode("target").get(), result.roots[0]->find("Board/Later"));
    // For a field that holds a component the record is the node carrying it, not the component.
    EXPECT_EQ(probe->boundNode("button").get(), result.roots[0]->find("Board/Press"));
    // A list of nodes has no single node behind it, so it records none. A plain value and a name
    // that was never bound give an empty answer too, and asking for them does not fail.
    EXPECT_FALSE(probe->boundNode("row"));
    EXPECT_FALSE(probe->boundNode("speed"));
    EXPECT_FALSE(probe->boundNode("nothing such"));
}

// Board is given a position and a size as well as both offsets. These describe the same rectangle,
// so the result depends on which is applied last.
TEST_F(EveryField, SetsNodePropertiesWithOffsetsAppliedAfterPositionAndSize)
{
    LoadedLayout result = load(kEveryField);
    ASSERT_TRUE(result.ok()) << result.errorText();
    Node& board = *result.roots[0]->find("Board");
    Node& press = *board.find("Press");
    Node& later = *board.find("Later");

    ASSERT_TRUE(board.hasRect());
    EXPECT_EQ(board.rect().pivot, (Vec2{0, 1}));
    // The layout also says "pos": [10, 0] and "size": [-20, 0]. The offsets read back are just as
    // written, which holds only if they are set after those two and replace what they gave.
    EXPECT_EQ(board.rect().offsetMin(), (Vec2{5, 6}));
    EXPECT_EQ(board.rect().offsetMax(), (Vec2{-7, -8}));
    EXPECT_FALSE(later.hasRect()) << "only a node with \"rect\" is a UI node";
    EXPECT_EQ(later.localPosition(), (Vec3{1, 2, 3}));
    // A single number for the scale is spread over all three axes.
    EXPECT_EQ(later.localScale(), (Vec3{2, 2, 2}));
    EXPECT_EQ(later.localEuler(), (Vec3{0, 0, 45}));
    EXPECT_FALSE(press.activeSelf());
    // Switching off Press leaves the flag of its parent alone.
    EXPECT_TRUE(board.activeSelf());
    EXPECT_FALSE(press.get<Button>()->interactable);
}

// --- pieces: what several layouts share, in files of their own ---

constexpr const char* kManagersPiece = R"({
  "include": "pieces/tiles.json",
  "roots": [
    { "name": "Managers",
      "components": [ { "type": "Probe", "tile": "Tile", "target": "Managers/Inside" } ],
      "children": [ { "name": "Inside" } ] }
  ]
})";

// The path "Tile/Mark" starts at the template's own root and not at a root of the screen, so each
// copy can resolve it to its own Mark, whatever the copy is called and wherever it hangs.
constexpr const char* kTilesPiece = R"({
  "templates": {
    "Tile": { "name": "Tile", "components": [ { "type": "Probe", "target": "Tile/Mark" } ], "children": [ { "name": "Mark" } ] }
  }
})";

// Both pieces, though the first includes the second already.
constexpr const char* kScreenOfPieces = R"({
  "include": ["pieces/managers.json", "pieces/tiles.json"],
  "roots": [
    { "name": "Canvas",
      "components": [ { "type": "Canvas" }, { "type": "Probe", "target": "Managers/Inside", "tile": "Tile" } ],
      "children": [ { "name": "Slot", "template": "Tile" } ] }
  ]
})";

// Stores two pieces and a layout that includes both, where the first piece includes the second as
// well. Nothing is loaded yet, so a test can still replace a piece before or between loads.
class Pieces : public LayoutFixture {
protected:
    Pieces()
    {
        backend.put("layouts/pieces/managers.json", kManagersPiece);
        backend.put("layouts/pieces/tiles.json", kTilesPiece);
        addLayout("Board", kScreenOfPieces);
    }
};

// Loads through the engine, so references between the layout and its pieces are checked in both
// the tree and the journal.
TEST_F(Pieces, JoinTheLayoutAsIfWrittenInItTheirRootsFirstAndAPieceSharedByTwoOnce)
{
    // The shared piece is reached twice here. Were it joined twice, its template "Tile" would
    // clash with itself, as two templates of one name are an error.
    ASSERT_TRUE(engine.screens().loadNow("Board")) << ::testing::PrintToString(backend.logs());

    std::vector<std::string> roots;
    for (auto& root : engine.roots()) roots.push_back(root->name());
    // Roots of a piece come before the layout's own, which also decides who wakes first: Managers
    // wakes and starts ahead of Canvas.
    EXPECT_EQ(roots, (std::vector<std::string>{"Managers", "Canvas"}));
    EXPECT_EQ(probeAt("Canvas")->target.get(), engine.find("Managers/Inside")) << "the layout names a piece's node";
    EXPECT_EQ(probeAt("Managers")->target.get(), engine.find("Managers/Inside"));
    Node* slot = engine.find("Canvas/Slot");
    ASSERT_NE(slot, nullptr) << "the layout copies a piece's template";
    // The copy is called Slot, yet the template's path "Tile/Mark" still finds the Mark inside
    // this copy.
    EXPECT_EQ(slot->get<Probe>()->target.get(), slot->find("Mark"));
    // Managers got this template through its own piece's include. The copy is made while the
    // screen is running and keeps the template's name, hence "Canvas/Tile" in the journal.
    Node* copy = probeAt("Managers")->tile.instantiate(*engine.find("Canvas"));
    ASSERT_NE(copy, nullptr) << "a piece's behaviour copies a template of another piece";
    EXPECT_EQ(copy->get<Probe>()->target.get(), copy->find("Mark"));
    // When a screen loads, all behaviours wake before the first one starts, so a start may rely on
    // every other behaviour being awake. The copy made afterwards wakes and starts by itself,
    // after all of them.
    EXPECT_EQ(journal, (std::vector<std::string>{"awake Managers", "awake Canvas", "awake Canvas/Slot", "start Managers",
                                                 "start Canvas", "start Canvas/Slot", "awake Canvas/Tile",
                                                 "start Canvas/Tile"}));
}

// A failed load must leave the running screen as it was, so the new layout has to be read to the
// end before the old screen is given up.
TEST_F(Pieces, AScreenWithABrokenPieceIsNotLoadedAndTheOneBeforeStays)
{
    ASSERT_TRUE(engine.screens().loadNow("Board"));
    // Overwrites the piece after Board has been loaded from the sound one. The second load must
    // read it anew to notice the change.
    backend.put("layouts/pieces/tiles.json", R"({"templates": {"Tile": {"name": "Tile", "rect": 3}}})");
    addLayout("Other", R"({"include": "pieces/managers.json", "roots": [{"name": "Canvas"}]})");

    EXPECT_FALSE(engine.screens().loadNow("Other"));
    EXPECT_EQ(engine.screens().currentName(), "Board");
    // The line follows the includes from the layout through both pieces down to the template and
    // the node, so it points at the file that is really broken.
    EXPECT_TRUE(logged("layouts/Other.json: piece \"pieces/managers.json\": piece \"pieces/tiles.json\": template "
                       "\"Tile\": Tile: \"rect\" must be an object, got 3"))
        << ::testing::PrintToString(backend.logs());
}

// --- templates ---

constexpr const char* kTiles = R"({
  "controller": "Probe",
  "roots": [
    { "name": "Canvas",
      "components": [ { "type": "Canvas" }, { "type": "Probe", "tile": "Tile", "target": "Canvas/Slot1/Mark" } ],
      "children": [
        { "name": "Slot1", "template": "Tile", "rect": { "pos": [30, 0] },
          "components": [ { "type": "Image", "color": "#00ff00" } ],
          "children": [ { "name": "Extra" } ] }
      ] }
  ],
  "templates": {
    "Tile": { "name": "Tile", "rect": { "size": [100, 50] },
              "components": [ { "type": "Image", "color": "#ff0000" }, { "type": "Probe", "target": "Tile/Mark" } ],
              "children": [ { "name": "Mark" } ] }
  }
})";

class Templates : public LayoutFixture {
protected:
    // Every test here starts with the screen loaded and one copy of the template, Slot1, already
    // in it.
    Templates()
    {
        addLayout("Tiles", kTiles);
        // A constructor cannot use ASSERT, which returns from the function. A failed load is
        // recorded here, but the test body still runs.
        EXPECT_TRUE(engine.screens().loadNow("Tiles"));
        // Drops the wakes and starts of the load itself, so a test sees only those of the copies
        // it makes.
        journal.clear();
    }
    // Looks the node up again on each call, so after a change of screen it gives the Canvas of the
    // new one. The current screen must have a root of that name, as the result is not checked.
    Node& canvas() const { return *engine.find("Canvas"); }
    // Returned by value, so a test can keep it beyond the Probe it was read from.
    Template tile() const { return probeAt("Canvas")->tile; }
};

// The copying node and the template's root become one node: the template gives the basis, and what
// the copying node states itself is laid over it.
TEST_F(Templates, ACopyInTheLayoutTakesItsOwnNameRectAndComponentValuesOverTheTemplates)
{
    Node* slot = engine.find("Canvas/Slot1");
    ASSERT_NE(slot, nullptr);
    // The rectangle is merged member by member: the size comes from the template, the position
    // from the copying node, and neither resets the other.
    EXPECT_EQ(slot->rect().sizeDelta, (Vec2{100, 50}));
    EXPECT_EQ(slot->rect().anchoredPosition, (Vec2{30, 0}));
    ASSERT_EQ(slot->getAll<Image>().size(), 1u) << "the copying node sets the template's image, it adds none";
    // Green is the copying node's value, which replaced the template's red. Six digits leave out
    // the alpha, which is then 1.
    EXPECT_EQ(slot->get<Image>()->color, (Color{0, 1, 0, 1}));
    EXPECT_NE(slot->find("Extra"), nullptr);
    EXPECT_EQ(slot->get<Probe>()->target.get(), slot->find("Mark")) << "paths inside start at the template's root";
    // A path from outside goes by the copy's own name, "Canvas/Slot1/Mark", and reaches a node
    // that exists only because the template was copied.
    EXPECT_EQ(probeAt("Canvas")->target.get(), slot->find("Mark"));
}

// Makes two copies one after the other and changes one of them, to show that neither refers to the
// nodes or components of the other.
TEST_F(Templates, TwoCopiesShareNothingAndTheirBehavioursWakeAndStart)
{
    Node* first = tile().instantiate(canvas());
    Node* second = tile().instantiate(canvas());

    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->parent(), &canvas());
    EXPECT_EQ(canvas().child(canvas().childCount() - 1), second) << "a copy goes last under its parent";
    EXPECT_NE(first->get<Image>(), second->get<Image>());
    // If both copies shared the image, or if the change went back into the template, the second
    // would turn blue as well. It keeps the template's red.
    first->get<Image>()->color = Color{0, 0, 1, 1};
    EXPECT_EQ(second->get<Image>()->color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(first->get<Probe>()->target.get(), first->find("Mark"));
    EXPECT_EQ(second->get<Probe>()->target.get(), second->find("Mark"));
    // The order awake, start, awake, start shows that a copy is fully started before the next one
    // is made. Both have the same path, since copies under one parent may share a name.
    EXPECT_EQ(journal, (std::vector<std::string>{"awake Canvas/Tile", "start Canvas/Tile", "awake Canvas/Tile",
                                                 "start Canvas/Tile"}));
}

TEST_F(Templates, OutliveTheScreenTheyCameFrom)
{
    // Has to be taken before the change of screen: the Canvas of the next screen has no Probe to
    // read it from.
    Template kept = tile();
    addLayout("Other", R"({"roots": [{"name": "Canvas", "components": [{"type": "Canvas"}]}]})");
    ASSERT_TRUE(engine.screens().loadNow("Other"));

    // Neither the new screen nor its layout knows the template, so the copy must come from what
    // the kept object holds. It goes under the new screen's Canvas.
    Node* copy = kept.instantiate(canvas());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->get<Probe>()->target.get(), copy->find("Mark"));
}

TEST_F(Templates, AnEmptyTemplateCopiesNothing)
{
    // A template that was never bound gives a null pointer instead of a copy, so a caller has to
    // check the result or test the template first, as the next line does.
    EXPECT_EQ(Template().instantiate(canvas()), nullptr);
    EXPECT_FALSE(Template());
}

}  // namespace
}  // namespace chitayka
