/*
 * Turns the JSON of an animator's animations into lists of tweens, or into one line saying what is
 * wrong. readAnimations checks the outer shape and makes a TweenReader for each tween. The reader
 * finds the tween's row in kKinds, refuses members that row does not allow, then reads the values
 * over defaults set beforehand. The small reading methods return true when their member is absent
 * or good; otherwise they write problem_ and return false, which ends the chain in read(). The
 * problem is then handed up to the caller, and nothing read so far is returned.
 */
#include "platform/layout/animation_reader.hpp"

#include <algorithm>
#include <initializer_list>
#include <limits>

#include "platform/layout/json_values.hpp"

namespace chitayka {

using Json = nlohmann::json;

namespace {

using Kind = AnimatedTween::Kind;

// The name is what a layout writes as "kind". It also appears in the list of accepted kinds and in
// the start of later error lines.
struct KindForm {
    Kind kind;
    const char* name;
    std::initializer_list<const char*> fields;  // besides the ones every tween may have
};

// A member absent from its row is refused before any value is read, so "height" on a "scale" tween
// is an unknown member. A new member needs both a place here and a line in read().
const KindForm kKinds[] = {
    {Kind::Scale, "scale", {"to"}},
    {Kind::PunchScale, "punchScale", {"punch", "vibrato", "elasticity"}},
    {Kind::Rotation, "rotation", {"to", "by", "fullTurn"}},
    {Kind::LocalX, "localX", {"by"}},
    {Kind::LocalY, "localY", {"by"}},
    {Kind::Alpha, "alpha", {"to"}},
    {Kind::Hop, "hop", {"by", "height", "jumps"}},
    {Kind::Shake, "shake", {"by", "vibrato"}},
};
// "kind" is listed although kindForm() has read it already, because the check goes over all
// members of the object.
constexpr std::initializer_list<const char*> kEveryTween = {"kind", "target", "duration", "loops", "ease"};

// One side of the comparison is a std::string, so characters are compared, not pointers.
bool among(std::initializer_list<const char*> names, const std::string& name)
{
    return std::any_of(names.begin(), names.end(), [&name](const char* n) { return name == n; });
}

// Reads the members of one tween; the first problem stops it.
class TweenReader {
public:
    // Only a reference to the tween is kept: the JSON must outlive the reader.
    TweenReader(const Json& tween, std::string where) : tween_(tween), where_(std::move(where)) {}

    // Call it once per reader, as it adds the kind to where_ each time it gets that far.
    std::optional<AnimatedTween> read()
    {
        if (!tween_.is_object()) return fail("must be an object with a \"kind\", got " + quoteJson(tween_));
        const KindForm* form = kindForm();
        if (!form) return std::nullopt;
        where_ += " (" + std::string(form->name) + ")";
        // Runs before the values are read, so a misspelt name is reported instead of quietly
        // leaving a default in place.
        for (auto& member : tween_.items())
            if (!among(kEveryTween, member.key()) && !among(form->fields, member.key()))
                return fail("unknown member \"" + member.key() + "\"");

        AnimatedTween t;
        t.kind = form->kind;
        // A tween without "to" ends at 1, as with scale or alpha, but a rotation ends at angles of
        // zero.
        t.to = t.kind == Kind::Rotation ? Vec3{} : Vec3{1, 1, 1};
        // Set before reading, so that values given in the layout replace them.
        if (t.kind == Kind::Shake) {
            t.by.x = 20;
            t.vibrato = 6;
        }
        // The presence of "by" decides this, whatever its value; the value itself is checked
        // further down.
        t.turnsBy = t.kind == Kind::Rotation && member("by");
        if (t.turnsBy && member("to")) return fail("turns \"to\" an angle or \"by\" one, not both");
        // localX, localY and shake move by one number, alpha goes to one; the others take a vector.
        bool moves = t.kind == Kind::LocalX || t.kind == Kind::LocalY || t.kind == Kind::Shake;
        bool fades = t.kind == Kind::Alpha;
        // The first false stops the chain, so problem_ holds the first problem in this order.
        // Members the kind does not have were refused above and are simply absent here, keeping
        // their defaults. "by": 30 sets only by.x for localX, but all three parts for hop.
        bool ok = text("target", t.target, "a node path below the animator") && seconds(t.duration) &&
                  loops(t.loops) && ease(t.linear) && (fades ? number("to", t.to.x) : vector("to", t.to)) &&
                  (moves ? number("by", t.by.x) : vector("by", t.by)) && vector("punch", t.punch) &&
                  whole("vibrato", t.vibrato, 1, animation_limits::kMaxVibrato) &&
                  number("elasticity", t.elasticity) && number("height", t.height) &&
                  whole("jumps", t.jumps, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()) &&
                  flag("fullTurn", t.fullTurn);
        if (!ok) return std::nullopt;
        return t;
    }

    const std::string& problem() const { return problem_; }

private:
    // On null the problem is already written, so read() only has to give up.
    const KindForm* kindForm()
    {
        auto kind = tween_.find("kind");
        if (kind == tween_.end() || !kind->is_string()) {
            fail("needs a \"kind\": one of " + kindNames());
            return nullptr;
        }
        for (const KindForm& form : kKinds)
            if (kind->get_ref<const std::string&>() == form.name) return &form;
        fail("has an unknown \"kind\" " + quoteJson(*kind) + "; the kinds are " + kindNames());
        return nullptr;
    }
    static std::string kindNames()
    {
        std::string names;
        for (const KindForm& form : kKinds) names += (names.empty() ? "" : ", ") + std::string(form.name);
        return names;
    }

    // A member written as null counts as present: the result is null only when the name is
    // missing.
    const Json* member(const char* name) const
    {
        auto found = tween_.find(name);
        return found == tween_.end() ? nullptr : &*found;
    }
    // The result is false in all cases, so that a reading method can report and fail in one
    // statement.
    bool wrong(const char* name, const Json& value, const std::string& expected)
    {
        // Built up piece by piece: GCC 12 at -O3 misreads "\"" + std::string(...) as an overlapping copy.
        std::string message = "\"";
        message += name;
        message += "\" must be ";
        message += expected;
        message += ", got ";
        message += quoteJson(value);
        fail(message);
        return false;
    }
    // Returns nullopt for read() to pass on; the other callers use only the message.
    std::nullopt_t fail(const std::string& what)
    {
        problem_ = where_ + " " + what;
        return std::nullopt;
    }

    // The bound in the message is plain text, not built from kMinDuration as the loops message is
    // from its limit, so the two must be kept in step.
    bool seconds(float& out)
    {
        const Json* value = member("duration");
        if (!value) return true;
        if (!readNumber(*value, out) || out < animation_limits::kMinDuration)
            return wrong("duration", *value, "a number of seconds, at least 0.001");
        return true;
    }
    // 0 is refused, as is anything below -1.
    bool loops(int& out)
    {
        const Json* value = member("loops");
        if (!value) return true;
        if (!readInteger(*value, out) || (out != -1 && (out < 1 || out > animation_limits::kMaxLoops)))
            return wrong("loops", *value,
                         "-1 (without end) or a whole number from 1 to " + std::to_string(animation_limits::kMaxLoops));
        return true;
    }
    bool ease(bool& linear)
    {
        const Json* value = member("ease");
        if (!value) return true;
        if (!value->is_string() || value->get_ref<const std::string&>() != "linear")
            return wrong("ease", *value, "\"linear\" (left out, the tween eases out)");
        linear = true;
        return true;
    }
    // A single number fills all three parts, so 2 becomes {2, 2, 2}; a pair leaves z at zero, so
    // [3, 4] becomes {3, 4, 0}.
    bool vector(const char* name, Vec3& out)
    {
        const Json* value = member(name);
        if (!value) return true;
        float uniform = 0;
        Vec2 flat;
        if (readNumber(*value, uniform))
            out = {uniform, uniform, uniform};
        else if (readVec2(*value, flat))
            out = {flat.x, flat.y, 0};
        else if (!readVec3(*value, out))
            return wrong(name, *value, "a number, [x, y] or [x, y, z]");
        return true;
    }
    // Absent or readable gives true; wrong() is reached only when reading failed.
    bool number(const char* name, float& out)
    {
        const Json* value = member(name);
        return !value || readNumber(*value, out) || wrong(name, *value, "a number");
    }
    // Both bounds are allowed values. A number outside them has already been written to `out`, but
    // read() then drops the whole tween.
    bool whole(const char* name, int& out, int lowest, int highest)
    {
        const Json* value = member(name);
        if (!value) return true;
        if (!readInteger(*value, out) || out < lowest || out > highest)
            return wrong(name, *value,
                         "a whole number from " + std::to_string(lowest) + " to " + std::to_string(highest));
        return true;
    }
    bool flag(const char* name, bool& out)
    {
        const Json* value = member(name);
        if (!value) return true;
        if (!value->is_boolean()) return wrong(name, *value, "true or false");
        out = value->get<bool>();
        return true;
    }
    bool text(const char* name, std::string& out, const char* expected)
    {
        const Json* value = member(name);
        if (!value) return true;
        if (!value->is_string()) return wrong(name, *value, expected);
        out = value->get<std::string>();
        return true;
    }

    const Json& tween_;
    std::string where_;
    std::string problem_;
};

}  // namespace

// An empty object is valid and gives no animations. `problem` is written only on failure.
std::optional<Animations> readAnimations(const Json& value, std::string& problem)
{
    if (!value.is_object()) {
        problem = "must be an object of animations by name, got " + quoteJson(value);
        return std::nullopt;
    }
    Animations animations;
    for (auto& item : value.items()) {
        const std::string where = "animation \"" + item.key() + "\"";
        const Json& animation = item.value();
        auto tweens = animation.is_object() ? animation.find("tweens") : animation.end();
        // The order matters: `tweens` may be looked into only after it is known not to be the end.
        // A size of 1 with "tweens" found rules out other members.
        if (!animation.is_object() || animation.size() != 1 || tweens == animation.end() || !tweens->is_array()) {
            problem = where + " must be { \"tweens\": [ ... ] }, got " + quoteJson(animation);
            return std::nullopt;
        }
        // Made before the loop, so an empty "tweens" array still leaves an animation of that name.
        std::vector<AnimatedTween>& read = animations[item.key()];
        for (size_t i = 0; i < tweens->size(); ++i) {
            // Tweens are counted from 1 in messages: index 1 is reported as tween 2.
            TweenReader reader((*tweens)[i], where + ", tween " + std::to_string(i + 1));
            std::optional<AnimatedTween> tween = reader.read();
            if (!tween) {
                problem = reader.problem();
                return std::nullopt;
            }
            read.push_back(std::move(*tween));
        }
    }
    return animations;
}

}  // namespace chitayka
