/*
 * Turns small JSON values into numbers, vectors and colors, and JSON trouble into short text for
 * error lines. The vector readers go through readNumbers, which passes each element to readNumber.
 * A reader writes its result only after its last check, so a caller can try one form after another
 * on the same value. quoteJson and nestsDeeperThan walk containers with a stack held in a vector,
 * so a deeply nested value costs heap memory, not call stack.
 */
#include "platform/layout/json_values.hpp"

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace chitayka {

using Json = nlohmann::json;

namespace {

int hexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The caller makes sure that at + 1 lies inside the text; readColor does so by checking the length
// first.
bool readChannel(const std::string& text, size_t at, float& out)
{
    int high = hexDigit(text[at]);
    int low = hexDigit(text[at + 1]);
    if (high < 0 || low < 0) return false;
    // Two digits make 0 to 255, scaled to 0 to 1: "80" is 8 * 16 + 0 = 128, about 0.502.
    out = static_cast<float>(high * 16 + low) / 255.0f;
    return true;
}

template <size_t N>
bool readNumbers(const Json& value, float (&out)[N])
{
    if (!value.is_array() || value.size() != N) return false;
    // Elements gather here first, so [1, 2, "x"] fails on its third element without having changed
    // `out`.
    float read[N];
    for (size_t i = 0; i < N; ++i)
        if (!readNumber(value[i], read[i])) return false;
    for (size_t i = 0; i < N; ++i) out[i] = read[i];
    return true;
}

// Writes a value the way a compact dump does, until `limit` bytes are written.
class BoundedQuote {
public:
    explicit BoundedQuote(size_t limit) : limit_(limit) {}

    std::string quote(const Json& value)
    {
        struct Open {
            const Json* container;
            Json::const_iterator next;
        };
        std::vector<Open> open;
        const Json* current = &value;
        // The size is tested between steps, so the text may run past the limit. That excess tells
        // quoteJson that the quotation must be cut.
        while (text_.size() <= limit_) {
            if (current) {
                // An empty container has no elements to step through, so scalar dumps it as [] or
                // {}.
                if (current->is_structured() && !current->empty()) {
                    text_ += current->is_array() ? '[' : '{';
                    open.push_back({current, current->cbegin()});
                } else {
                    scalar(*current);
                }
                current = nullptr;
                continue;
            }
            if (open.empty()) break;
            Open& top = open.back();
            if (top.next == top.container->cend()) {
                text_ += top.container->is_array() ? ']' : '}';
                open.pop_back();
                continue;
            }
            if (top.next != top.container->cbegin()) text_ += ',';
            if (top.container->is_object()) text_ += Json(top.next.key()).dump(-1, ' ', false, kReplace) + ":";
            current = &*top.next;
            ++top.next;
        }
        // Moves the text out, so one BoundedQuote serves for one value.
        return std::move(text_);
    }

private:
    // Bytes that are not valid UTF-8 are replaced, where the default handler would throw. Cutting
    // a long string in scalar can split a letter and leave such bytes.
    static constexpr auto kReplace = Json::error_handler_t::replace;

    void scalar(const Json& value)
    {
        // Of a long string only its start is quoted: dumping it whole could take long.
        if (value.is_string() && value.get_ref<const std::string&>().size() > limit_)
            text_ += Json(value.get_ref<const std::string&>().substr(0, limit_ + 1)).dump(-1, ' ', false, kReplace);
        else
            text_ += value.dump(-1, ' ', false, kReplace);
    }

    size_t limit_;
    std::string text_;
};

}  // namespace

bool readNumber(const Json& value, float& out)
{
    if (!value.is_number()) return false;
    double number = value.get<double>();
    // Tested before the cast, because converting a double beyond float's range is undefined: 1e39
    // stops here.
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(number);
    return true;
}

bool readInteger(const Json& value, int& out)
{
    // Unsigned values come first: read as int64_t, 18446744073709551615 would turn into -1 and
    // pass the range test below.
    if (value.is_number_unsigned()) {
        if (value.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max())) return false;
    } else if (value.is_number_integer()) {
        auto number = value.get<int64_t>();
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) return false;
    } else {
        return false;
    }
    out = value.get<int>();
    return true;
}

bool readVec2(const Json& value, Vec2& out)
{
    float v[2];
    if (!readNumbers(value, v)) return false;
    out = {v[0], v[1]};
    return true;
}

bool readVec3(const Json& value, Vec3& out)
{
    float v[3];
    if (!readNumbers(value, v)) return false;
    out = {v[0], v[1], v[2]};
    return true;
}

bool readColor(const Json& value, Color& out)
{
    if (!value.is_string()) return false;
    const std::string& text = value.get_ref<const std::string&>();
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    Color read;
    if (!readChannel(text, 1, read.r) || !readChannel(text, 3, read.g) || !readChannel(text, 5, read.b)) return false;
    if (text.size() == 9 && !readChannel(text, 7, read.a)) return false;
    out = read;
    return true;
}

std::string quoteJson(const Json& value)
{
    constexpr size_t kLongest = 60;
    std::string text = BoundedQuote(kLongest).quote(value);
    if (text.size() <= kLongest) return text;
    // When byte 60 continues a letter begun at byte 59, the cut moves back to 59 and the whole
    // letter is dropped.
    size_t cut = kLongest;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // not inside a UTF-8 letter
    text = text.substr(0, cut) + "...";
    return text;
}

std::string withoutJsonTag(const std::string& message)
{
    size_t tagEnd = message.rfind("] ", 40);
    return message.rfind('[', 0) == 0 && tagEnd != std::string::npos ? message.substr(tagEnd + 2) : message;
}

bool nestsDeeperThan(const Json& value, int levels)
{
    std::vector<std::pair<const Json*, int>> pending{{&value, 0}};
    while (!pending.empty()) {
        auto [next, depth] = pending.back();
        pending.pop_back();
        if (!next->is_structured()) continue;
        // For [[1]] and one level, the outer array gives 0 + 1 and passes, the inner gives 1 + 1
        // and answers true.
        if (depth + 1 > levels) return true;
        for (const Json& inner : *next) pending.emplace_back(&inner, depth + 1);
    }
    return false;
}

}  // namespace chitayka
