/*
 * Turns a button's key into a store link in two steps: StoreLinks::find picks the app, and
 * storeLink escapes its id and puts it after the fixed page address. readOtherApps supplies a
 * table from the layout in place of the default one, and takes it whole or throws.
 */
#include "menu/store_links.hpp"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace chitayka {

namespace {

constexpr std::string_view kDetailsPage = "market://details?id=";

// Letters, digits and the three marks of a package name pass; every other byte is escaped.
bool passesUnescaped(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '-';
}

std::string percentEncode(std::string_view text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char ch : text) {
        // Unsigned, so that a byte of 0x80 or more cannot give a negative index into kHex. For
        // '&', 0x26, the two halves give "%26".
        auto c = static_cast<unsigned char>(ch);
        if (passesUnescaped(c)) {
            out += ch;
            continue;
        }
        out += '%';
        out += kHex[c >> 4];
        out += kHex[c & 0xF];
    }
    return out;
}

}  // namespace

const OtherApp* StoreLinks::find(std::string_view key) const
{
    for (const OtherApp& app : otherApps)
        if (app.key == key) return &app;
    return nullptr;
}

std::string storeLink(std::string_view storeId) { return std::string(kDetailsPage) + percentEncode(storeId); }

std::vector<OtherApp> readOtherApps(const std::string& json)
{
    const char* expected = "MenuScript.otherApps: expected [{\"key\": \"...\", \"storeId\": \"...\"}, ...]";
    // With exceptions off, broken JSON yields a discarded value, which is no array, so the next
    // check catches both cases.
    auto table = nlohmann::json::parse(json, nullptr, false);
    if (!table.is_array()) throw std::invalid_argument(expected);
    std::vector<OtherApp> apps;
    for (const auto& entry : table) {
        // Each key is checked before it is read, as [] on a const object needs the key to exist.
        bool wellFormed = entry.is_object() && entry.size() == 2 && entry.contains("key") &&
                          entry["key"].is_string() && entry.contains("storeId") && entry["storeId"].is_string();
        if (!wellFormed) throw std::invalid_argument(std::string(expected) + ", got " + entry.dump());
        apps.push_back({entry["key"].get<std::string>(), entry["storeId"].get<std::string>()});
    }
    return apps;
}

}  // namespace chitayka
