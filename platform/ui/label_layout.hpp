#pragma once

#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/ui/text_align.hpp"

namespace chitayka {

// How the backend that draws a label measures its font, at whole pixel sizes.
class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    virtual int lineWidth(std::string_view line, int pixelSize) = 0;
    // The height of one line: from the top of the font's ascent to the bottom of its descent.
    virtual int lineHeight(int pixelSize) = 0;
    // From one line to the next.
    virtual int lineSkip(int pixelSize) = 0;
};

// What a label asks for, with its box already in window pixels.
struct LabelRequest {
    std::string text;
    float fontSize = 0;  // reference pixels
    bool bestFit = false;
    float minSize = 0;   // best fit: the range of whole sizes tried, in reference pixels
    float maxSize = 0;
    int boxWidth = 0;    // window pixels; lines wrap at this width
    int boxHeight = 0;   // window pixels; best fit keeps the text inside this height
    float scale = 1;     // window pixels per reference pixel
    HAlign hAlign = HAlign::Center;
};

// A label laid out: its size in pixels, its lines, and the block they make.
struct LabelLines {
    int pixelSize = 0;
    std::vector<std::string> lines;
    int width = 0;   // the widest line
    int height = 0;  // lines one line skip apart, the last one a line high
};

// Wraps the text at the box's width between words and, for best fit, takes the largest
// size in the range whose lines fit the box.
LabelLines layOutLabel(const LabelRequest& request, TextMeasure& measure);

// The layout of each distinct request, kept while frames draw it, so that a label that
// does not change is measured once.
class LabelLayouts {
public:
    explicit LabelLayouts(TextMeasure& measure) : measure_(measure) {}
    const LabelLines& get(const LabelRequest& request, double now);
    // Forgets the layouts that no frame has asked for since `cutoff`.
    void dropUnusedSince(double cutoff);
    std::size_t size() const { return cache_.size(); }

private:
    // What a layout depends on besides its text: the alignment, the fit, the box and the sizes.
    using Numbers = std::tuple<int, bool, int, int, int, int, int>;
    struct Key {
        std::string text;
        Numbers numbers;
    };
    // A key that refers to the request's text: every frame looks up every label, and a
    // copy of its text for each would allocate.
    struct KeyView {
        std::string_view text;
        Numbers numbers;
    };
    struct KeyOrder {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const
        {
            return std::tuple<std::string_view, const Numbers&>(a.text, a.numbers) <
                   std::tuple<std::string_view, const Numbers&>(b.text, b.numbers);
        }
    };
    struct Entry {
        LabelLines lines;
        double lastUsed = 0;
    };
    static KeyView keyOf(const LabelRequest& request);

    TextMeasure& measure_;
    std::map<Key, Entry, KeyOrder> cache_;
};

}  // namespace chitayka
