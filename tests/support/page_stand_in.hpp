#pragma once
// The page's JavaScript layer as the native tests see it: every call the web backend
// makes into the page (platform/web/browser.hpp) is recorded here, and the page's
// answers (its font, its storage) are set here.

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/math.hpp"
#include "platform/kit/pixel_rect.hpp"

namespace chitayka::testing {

struct PageStandIn {
    struct DrawnText {
        std::string lines;
        int pixelSize;
        Vec2 center;
        Vec2 content;
        int hAlign;
        int outlinePixels;
    };
    struct Played {
        std::string name;
        std::vector<float> samples;
        float volume;
    };

    double clock = 0;
    std::vector<DrawnText> texts;
    std::vector<Played> plays;
    std::vector<std::string> wanted;
    std::vector<std::string> links;
    std::vector<std::pair<std::string, std::string>> downloads;  // name, text
    std::vector<std::string> logs;
    int panels = 0;
    std::vector<std::vector<PixelRect>> frames;  // the areas each frame drew; none: the whole canvas
    std::vector<std::string> sceneryBuilt;        // each scenery layer the page was told to build, as JSON
    std::vector<std::vector<double>> scenerySynced;  // where its loops stood, frame by frame
    int sceneryHidden = 0;
    std::optional<std::string> storage;  // the settings text the page keeps; nullopt: none
    bool storageRefuses = false;
    EdgeInsets safeArea;  // canvas pixels
    std::optional<std::string> playRecords;  // the record of play the page read at its start
    std::vector<std::string> keptChanges;    // each change sent to the page, as JSON
    int flushes = 0;
    std::vector<std::string> setAside;       // the copies the page was told to keep aside
    // The microphone: its state as the page numbers it, what it heard, how often opened.
    int microphone = 0;
    std::vector<float> heard;
    int microphoneOpenings = 0;
    std::map<std::string, std::string> voices;  // the page's database of a parent's recordings
    bool voicesRefuse = false;

    // The page's font: every byte half its pixel size wide, a line its pixel size high.
    static int widthOf(const std::string& line, int pixels) { return static_cast<int>(line.size()) * pixels / 2; }

    static PageStandIn& get();
    void reset() { get() = PageStandIn{}; }
};

}  // namespace chitayka::testing
