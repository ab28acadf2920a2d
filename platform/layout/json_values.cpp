#include "platform/layout/json_values.hpp"

namespace chitayka {

namespace {

int hexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool readChannel(const std::string& text, size_t at, float& out)
{
    int high = hexDigit(text[at]);
    int low = hexDigit(text[at + 1]);
    if (high < 0 || low < 0) return false;
    out = static_cast<float>(high * 16 + low) / 255.0f;
    return true;
}

template <size_t N>
bool readNumbers(const nlohmann::json& value, float (&out)[N])
{
    if (!value.is_array() || value.size() != N) return false;
    float read[N];
    for (size_t i = 0; i < N; ++i)
        if (!readNumber(value[i], read[i])) return false;
    for (size_t i = 0; i < N; ++i) out[i] = read[i];
    return true;
}

}  // namespace

bool readNumber(const nlohmann::json& value, float& out)
{
    if (!value.is_number()) return false;
    out = value.get<float>();
    return true;
}

bool readVec2(const nlohmann::json& value, Vec2& out)
{
    float v[2];
    if (!readNumbers(value, v)) return false;
    out = {v[0], v[1]};
    return true;
}

bool readVec3(const nlohmann::json& value, Vec3& out)
{
    float v[3];
    if (!readNumbers(value, v)) return false;
    out = {v[0], v[1], v[2]};
    return true;
}

bool readColor(const nlohmann::json& value, Color& out)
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

std::string quoteJson(const nlohmann::json& value)
{
    constexpr size_t kLongest = 60;
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() <= kLongest) return text;
    size_t cut = kLongest;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // not inside a UTF-8 letter
    text = text.substr(0, cut) + "...";
    return text;
}

}  // namespace chitayka
