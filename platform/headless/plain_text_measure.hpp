#pragma once

#include "platform/ui/label_layout.hpp"

namespace chitayka {

// A font without a file, for runs without a window: every letter half its size wide,
// lines 1.6 sizes high (about the packaged Andika's). Labels wrap and fit by it much as
// they do on a screen, so that the display lists of tests and scripts carry lines.
class PlainTextMeasure : public TextMeasure {
public:
    int lineWidth(std::string_view line, int pixelSize) override;
    int lineHeight(int pixelSize) override;
    int lineSkip(int pixelSize) override { return lineHeight(pixelSize); }
};

}  // namespace chitayka
