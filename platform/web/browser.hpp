#pragma once
// The calls into the page's JavaScript layer (web/), one small function each. They
// draw on the page's canvas, measure text in its font, play sound, keep settings and
// open links; nothing here holds state. browser.cpp makes them calls into the page;
// the native tests stand in for the page with a recording of their own.

#include <optional>
#include <string>
#include <vector>

#include "platform/math.hpp"
#include "platform/kit/pixel_rect.hpp"

namespace chitayka::browser {

// The page's clock, in seconds.
double now();

// Drawing, in canvas pixels (the page's canvas at the device's pixel ratio). A frame
// draws the whole canvas, or (`areas` not empty) only inside those rectangles: the
// canvas keeps the rest as the last frame left it.
void beginFrame(Color background, const std::vector<PixelRect>& areas);
void drawPanel(Vec2 center, Vec2 size, float angle, Color color, float cornerRadius);
// A picture by the id that namePicture gave it; `size` may be negative on an axis to mirror it.
void namePicture(int id, const std::string& path);
void drawPicture(int id, Vec2 center, Vec2 size, float angle, Color color, bool preserveAspect);
// Lines of one label, `content` the block they make, aligned in it as `hAlign` says
// (0 left, 1 centre, 2 right), the block's centre at `center`, turned and mirrored.
// An outline of `outlinePixels` (0 for none) goes round every letter, under the fill.
void drawTextLines(const std::string& joinedLines, int pixelSize, Vec2 center, Vec2 content, float angle,
                   Vec2 mirror, Color color, int hAlign, int outlinePixels, Color outlineColor);
void endFrame();

// The layer of looping scenery over the canvas (web/scenery.js): built from its JSON (see
// scenery_json.hpp), then told in each frame, for every loop in order, the seconds into
// it at the frame's time and the loops left; hidden, it is gone.
void showScenery(const std::string& json);
void syncScenery(const std::vector<double>& phases);
void hideScenery();

// The packaged font, measured by the canvas.
int measureLineWidth(const std::string& line, int pixelSize);
int fontLineHeight(int pixelSize);

// A one-shot: mono float samples at 44100 Hz, mixed and limited by the page's audio graph.
void playSamples(const std::string& name, const float* samples, int count, float volume);
// A recording that the game asked for and the page has not decoded yet.
void wantSound(const std::string& path);

// Settings: the game's own keys as a JSON object of key to stored text, nullopt when none
// is stored; written as the game's JSON object of ints; false when it could not be written.
std::optional<std::string> readSettings();
bool writeSettings(const std::string& text);

// A screen has loaded: its name (as the layouts have it) and its Russian title, for the page to announce.
void screenShown(const std::string& name, const std::string& title);

// What of the window the device takes (a notch, rounded corners, a home bar): the page's
// env(safe-area-inset-*), in canvas pixels.
EdgeInsets safeArea();
// The record of play (web/records.js): the page's database as it read it before the
// game started, as JSON ({"schema": N, "answers": [...], ...}), nullopt when none is kept.
std::optional<std::string> readPlayRecords();
// One change, as JSON ({"store": NAME, "row": {...}} or {"erase": true}); the page writes
// the changes that came in one transaction within a second.
void keepPlayRecord(const std::string& change);
// Writes the changes that wait now.
void flushPlayRecords();
// The page's database could not be read: the page keeps it aside and starts a fresh
// one; gives the name it is kept under.
std::string setPlayRecordsAside();
// The microphone (web/microphone.js): opened on the first record, asking the user then.
void openMicrophone();
void closeMicrophone();
// 0 closed, 1 asking, 2 recording, 3 none, 4 refused, 5 lost (SoundCapture::State's order).
int microphoneState();
// The samples recorded since the last call, 44100 Hz mono.
std::vector<float> takeMicrophoneSamples();

// A parent's recording (WAV bytes) kept in the page's database, or deleted from it;
// false when the database cannot be had.
bool keepVoice(const std::string& name, const std::string& wav);
void forgetVoice(const std::string& name);

void openLink(const std::string& link);
// The page offers `text` as a download named `name`; false when it could not.
bool offerDownload(const std::string& name, const std::string& text);
void leavePage();
void log(const std::string& line);

}  // namespace chitayka::browser
