/*
 * Carries calls from C++ to the page's JavaScript and brings the answers back. Each C++ function
 * breaks its arguments into numbers and pointers; its js_ partner turns the pointers into strings
 * or array views and calls the page's object. Text and samples come back in blocks allocated on
 * the module's heap, which the C++ side copies and then frees. The clock and the safe area are the
 * exceptions: they come from Emscripten and from the document's styles.
 */
#include "platform/web/browser.hpp"

#include <emscripten.h>

#include <cstdlib>

// Each call goes to the object the page hands to the module as `web` (web/bridge.js).

// clang-format off
// areas: x, y, w, h of each rectangle, `count` of them.
EM_JS(void, js_begin_frame, (float r, float g, float b, const int* areas, int count), {
    Module.web.beginFrame(r, g, b, HEAP32.subarray(areas >> 2, (areas >> 2) + 4 * count));
});
EM_JS(void, js_draw_panel, (float cx, float cy, float w, float h, float angle,
                            float r, float g, float b, float a, float radius), {
    Module.web.drawPanel(cx, cy, w, h, angle, r, g, b, a, radius);
});
// UTF8ToString reads up to the first zero byte, so the pointer must be zero-terminated, and the
// page gets a string of its own.
EM_JS(void, js_name_picture, (int id, const char* path), { Module.web.namePicture(id, UTF8ToString(path)); });
// The flag travels as an int, and the comparison with 0 makes it a real boolean again for the
// page.
EM_JS(void, js_draw_picture, (int id, float cx, float cy, float w, float h, float angle,
                              float r, float g, float b, float a, int preserveAspect), {
    Module.web.drawPicture(id, cx, cy, w, h, angle, r, g, b, a, preserveAspect !== 0);
});
EM_JS(void, js_draw_text, (const char* lines, int pixels, float cx, float cy, float w, float h, float angle,
                           float mirrorX, float mirrorY, float r, float g, float b, float a, int align,
                           int outline, float outR, float outG, float outB, float outA), {
    Module.web.drawText(UTF8ToString(lines), pixels, cx, cy, w, h, angle, mirrorX, mirrorY, r, g, b, a, align,
                        outline, outR, outG, outB, outA);
});
EM_JS(void, js_end_frame, (), { Module.web.endFrame(); });
EM_JS(void, js_show_scenery, (const char* json), { Module.web.showScenery(UTF8ToString(json)); });
// HEAPF64 is indexed in eight-byte steps, hence the shift by 3: address 800 is element 100. The
// view shares the module's memory and copies nothing, so it is good only while the caller's
// numbers stay in place.
EM_JS(void, js_sync_scenery, (const double* phases, int count), {
    Module.web.syncScenery(HEAPF64.subarray(phases >> 3, (phases >> 3) + count));
});
EM_JS(void, js_hide_scenery, (), { Module.web.hideScenery(); });
EM_JS(int, js_measure_line, (const char* line, int pixels), {
    return Module.web.measureLine(UTF8ToString(line), pixels);
});
EM_JS(int, js_line_height, (int pixels), { return Module.web.lineHeight(pixels); });
// Floats are four bytes, so the shift is 2: address 400 with 10 samples covers elements 100 up to,
// not including, 110. This too is a view of the caller's memory, not a copy.
EM_JS(void, js_play_samples, (const char* name, const float* samples, int count, float volume), {
    Module.web.playSamples(UTF8ToString(name), HEAPF32.subarray(samples >> 2, (samples >> 2) + count), volume);
});
EM_JS(void, js_want_sound, (const char* path), { Module.web.wantSound(UTF8ToString(path)); });
// A null from the page becomes a null pointer, while an empty text becomes a block holding just
// the terminator, so the caller can tell the two apart. The length is counted in UTF-8 bytes plus
// one for that terminator: "é" needs 3. The caller must free the block.
EM_JS(char*, js_read_settings, (), {
    const text = Module.web.readSettings();
    if (text === null) return 0;
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});
// Whatever the page returns is reduced to 1 or 0, so the C++ side can test it as a plain int.
EM_JS(int, js_write_settings, (const char* text), { return Module.web.writeSettings(UTF8ToString(text)) ? 1 : 0; });
EM_JS(void, js_screen_shown, (const char* name, const char* title), {
    Module.web.screenShown(UTF8ToString(name), UTF8ToString(title));
});
// Follows the same contract as js_read_settings: null for nothing, otherwise a block the caller
// frees.
EM_JS(char*, js_read_play_records, (), {
    const text = Module.web.readPlayRecords();
    if (text === null) return 0;
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});
EM_JS(void, js_keep_play_record, (const char* change), { Module.web.keepPlayRecord(UTF8ToString(change)); });
EM_JS(void, js_flush_play_records, (), { Module.web.flushPlayRecords(); });
// There is no null case here, so the page has to return a string; the caller frees the block.
EM_JS(char*, js_set_play_records_aside, (), {
    const text = Module.web.setPlayRecordsAside();
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});
EM_JS(void, js_open_microphone, (), { Module.web.openMicrophone(); });
EM_JS(void, js_close_microphone, (), { Module.web.closeMicrophone(); });
EM_JS(int, js_microphone_state, (), { return Module.web.microphoneState(); });
// The samples into memory the module frees, their count into *count.
EM_JS(float*, js_take_microphone, (int* count), {
    const samples = Module.web.takeMicrophone();
    HEAP32[count >> 2] = samples.length;
    if (samples.length === 0) return 0;
    const out = _malloc(samples.length * 4);
    HEAPF32.set(samples, out >> 2);
    return out;
});
// slice copies the bytes, unlike the subarray views above, so the page may keep them after the C++
// string is gone. HEAPU8 counts single bytes, so the address needs no shift.
EM_JS(int, js_keep_voice, (const char* name, const char* bytes, int size), {
    return Module.web.keepVoice(UTF8ToString(name), HEAPU8.slice(bytes, bytes + size)) ? 1 : 0;
});
EM_JS(void, js_forget_voice, (const char* name), { Module.web.forgetVoice(UTF8ToString(name)); });
EM_JS(void, js_open_link, (const char* link), { Module.web.openLink(UTF8ToString(link)); });
// The file's bytes as they are: decoding them as a string would drop a leading byte order mark.
EM_JS(int, js_offer_download, (const char* name, const char* bytes, int length), {
    return Module.web.offerDownload(UTF8ToString(name), HEAPU8.slice(bytes, bytes + length)) ? 1 : 0;
});
EM_JS(void, js_leave_page, (), { Module.web.leavePage(); });
// out: left, top, right, bottom. CSS reads the insets only into a property, so a hidden
// element, made once, carries them as its padding.
EM_JS(void, js_safe_area, (float* out), {
    let probe = Module.safeAreaProbe;
    if (!probe) {
        // The probe has no size, is invisible and lets touches through, so it does not disturb the
        // page.
        probe = document.createElement('div');
        probe.setAttribute('aria-hidden', 'true');
        // Each inset falls back to 0px where the browser does not define it.
        probe.style.cssText = 'position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;pointer-events:none;' +
            'padding:env(safe-area-inset-top,0px) env(safe-area-inset-right,0px) env(safe-area-inset-bottom,0px) ' +
            'env(safe-area-inset-left,0px)';
        // It must be in the document before its computed padding can be read.
        document.body.appendChild(probe);
        // Kept on the module, so later calls reuse this element instead of adding another.
        Module.safeAreaProbe = probe;
    }
    const style = getComputedStyle(probe);
    const ratio = window.devicePixelRatio || 1;
    const sides = [style.paddingLeft, style.paddingTop, style.paddingRight, style.paddingBottom];
    for (let i = 0; i < 4; ++i) HEAPF32[(out >> 2) + i] = (parseFloat(sides[i]) || 0) * ratio;
});
EM_JS(void, js_log, (const char* line), { Module.web.log(UTF8ToString(line)); });
// clang-format on

namespace chitayka::browser {

// Emscripten counts in milliseconds and callers get seconds: 1500 becomes 1.5.
double now() { return emscripten_get_now() / 1000.0; }

void beginFrame(Color background, const std::vector<PixelRect>& areas)
{
    // The rectangles are flattened to four ints each, in the order the page reads them. Two areas
    // make eight ints, but the count passed on is 2, since the JavaScript side multiplies by four
    // itself.
    std::vector<int> flat;
    flat.reserve(areas.size() * 4);
    for (const PixelRect& area : areas) flat.insert(flat.end(), {area.x, area.y, area.w, area.h});
    // The background's alpha is not passed on.
    js_begin_frame(background.r, background.g, background.b, flat.data(), static_cast<int>(areas.size()));
}

void drawPanel(Vec2 center, Vec2 size, float angle, Color color, float cornerRadius)
{
    js_draw_panel(center.x, center.y, size.x, size.y, angle, color.r, color.g, color.b, color.a, cornerRadius);
}

void namePicture(int id, const std::string& path) { js_name_picture(id, path.c_str()); }

void drawPicture(int id, Vec2 center, Vec2 size, float angle, Color color, bool preserveAspect)
{
    js_draw_picture(id, center.x, center.y, size.x, size.y, angle, color.r, color.g, color.b, color.a,
                    preserveAspect ? 1 : 0);
}

void drawTextLines(const std::string& joinedLines, int pixelSize, Vec2 center, Vec2 content, float angle,
                   Vec2 mirror, Color color, int hAlign, int outlinePixels, Color outlineColor)
{
    js_draw_text(joinedLines.c_str(), pixelSize, center.x, center.y, content.x, content.y, angle, mirror.x, mirror.y,
                 color.r, color.g, color.b, color.a, hAlign, outlinePixels, outlineColor.r, outlineColor.g,
                 outlineColor.b, outlineColor.a);
}

void endFrame() { js_end_frame(); }

void showScenery(const std::string& json) { js_show_scenery(json.c_str()); }

// The count is in numbers, not bytes; an empty list gives the page an empty view.
void syncScenery(const std::vector<double>& phases) { js_sync_scenery(phases.data(), static_cast<int>(phases.size())); }

void hideScenery() { js_hide_scenery(); }

// Takes a std::string because the JavaScript side needs a zero-terminated line.
int measureLineWidth(const std::string& line, int pixelSize) { return js_measure_line(line.c_str(), pixelSize); }

int fontLineHeight(int pixelSize) { return js_line_height(pixelSize); }

void playSamples(const std::string& name, const float* samples, int count, float volume)
{
    js_play_samples(name.c_str(), samples, count, volume);
}

void wantSound(const std::string& path) { js_want_sound(path.c_str()); }

// Nothing stored gives nullopt, which differs from a stored but empty text.
std::optional<std::string> readSettings()
{
    char* text = js_read_settings();
    if (!text) return std::nullopt;
    std::string out(text);
    // The block came from the module's own _malloc, so free is its match; it has to come after the
    // copy above.
    std::free(text);
    return out;
}

bool writeSettings(const std::string& text) { return js_write_settings(text.c_str()) != 0; }

void screenShown(const std::string& name, const std::string& title) { js_screen_shown(name.c_str(), title.c_str()); }

std::optional<std::string> readPlayRecords()
{
    char* text = js_read_play_records();
    if (!text) return std::nullopt;
    std::string out(text);
    std::free(text);
    return out;
}

void keepPlayRecord(const std::string& change) { js_keep_play_record(change.c_str()); }

void flushPlayRecords() { js_flush_play_records(); }

// Goes without the null check of the two readers, as its JavaScript partner has no path that
// returns 0 for a missing text.
std::string setPlayRecordsAside()
{
    char* text = js_set_play_records_aside();
    std::string out(text);
    std::free(text);
    return out;
}

void openMicrophone() { js_open_microphone(); }

void closeMicrophone() { js_close_microphone(); }

int microphoneState() { return js_microphone_state(); }

// An empty take comes back as a null pointer, which gives an empty vector and leaves nothing to
// free.
std::vector<float> takeMicrophoneSamples()
{
    int count = 0;
    float* samples = js_take_microphone(&count);
    if (!samples) return {};
    // The count is in floats, so the pointer range covers exactly the samples the page handed
    // over.
    std::vector<float> out(samples, samples + count);
    std::free(samples);
    return out;
}

// Passed by address and length, because sound data may hold zero bytes that would end a C string
// early.
bool keepVoice(const std::string& name, const std::string& wav)
{
    return js_keep_voice(name.c_str(), wav.data(), static_cast<int>(wav.size())) != 0;
}

void forgetVoice(const std::string& name) { js_forget_voice(name.c_str()); }

void openLink(const std::string& link) { js_open_link(link.c_str()); }

// The length goes along, so the file's text is not cut at a zero byte. The result tells whether
// the page reported success.
bool offerDownload(const std::string& name, const std::string& text)
{
    return js_offer_download(name.c_str(), text.data(), static_cast<int>(text.size())) != 0;
}

void leavePage() { js_leave_page(); }

// The insets arrive as left, top, right, bottom, already multiplied by the device pixel ratio: 20
// CSS pixels at a ratio of 2 come back as 40.
EdgeInsets safeArea()
{
    float sides[4] = {};
    js_safe_area(sides);
    return {sides[0], sides[1], sides[2], sides[3]};
}

void log(const std::string& line) { js_log(line.c_str()); }

}  // namespace chitayka::browser
