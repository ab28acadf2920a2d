#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace chitayka {

// One of the maker's other apps: the key its button passes, and its store id.
struct OtherApp {
    std::string key;
    std::string storeId;
};

// Where the rate-us and other-games buttons lead. The defaults work as they
// are; a layout may give other ids (MenuScript's "appStoreId" and "otherApps").
struct StoreLinks {
    std::string appStoreId = "ru.chitayka.chitayka";
    std::vector<OtherApp> otherApps{
        {"schitayka", "ru.chitayka.schitayka"},
        {"risovayka", "ru.chitayka.risovayka"},
        {"pishayka", "ru.chitayka.pishayka"},
    };

    // The first app whose key equals `key` exactly, or null.
    const OtherApp* find(std::string_view key) const;
};

// The store's details page of an app. The id is percent-encoded, so that no id
// can add a parameter, a fragment or another address to the link.
std::string storeLink(std::string_view storeId);

// Reads the layout's table `[{"key": "…", "storeId": "…"}, …]`; throws
// std::invalid_argument, naming what is wrong, when it is no such table.
std::vector<OtherApp> readOtherApps(const std::string& json);

}  // namespace chitayka
