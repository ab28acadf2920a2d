#pragma once

#include <string>

namespace chitayka {

// Xlib's input method, which SDL opens as it starts (the taxi's typing comes through
// it), reads and compiles the locale's compose table, some thousands of lines, before
// the window can open. Xlib keeps a compiled copy where $XCOMPOSECACHE names, else in
// ~/.compose-cache or the system's /var/cache/libx11/compose, and makes none where no
// such folder exists, as in most homes. With none of them there and the variable
// unset, the game names a folder of its own ("compose-cache" in its data folder), made
// private as Xlib asks, so that every start after the first reads the compiled table.
// What a user set is never changed, nor a cache Xlib would find by itself.
struct ComposeCacheSituation {
    bool userChoseOne = false;   // $XCOMPOSECACHE is set
    bool xlibKeepsNone = false;  // for the superuser, a set-user-id run or one without $HOME
    bool homeHasOne = false;     // ~/.compose-cache is a folder
    bool systemHasOne = false;   // /var/cache/libx11/compose is a folder
};

// Whether the game's own folder should be named.
bool gameNamesComposeCache(const ComposeCacheSituation& situation);

// Looks at this process and this machine, and sets $XCOMPOSECACHE to `dataFolder`'s
// "compose-cache" (made when missing) where the game should name it. The folder named,
// or empty when it was left alone or could not be made.
std::string useComposeCacheIn(const std::string& dataFolder);

}  // namespace chitayka
