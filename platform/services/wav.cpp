// A small WAV reader. The engine core has no file or media library of its own
// (the browser build shares it), so the few lines of RIFF parsing live here.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/services/resources.hpp"

namespace chitayka {

namespace {

// Reads `size` bytes, at most 4, lowest byte first, by shifting them in from the last one down: 44
// AC gives 0xAC44. The caller makes sure that the bytes exist.
uint32_t readLE(const std::string& bytes, size_t at, int size)
{
    uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
    return v;
}

// A rate beyond these is no real recording, and resampling it could take any amount of memory.
constexpr int kLowestRate = 8000;
constexpr int kHighestRate = 192000;

struct Format {
    int tag = 0;  // 1 integer PCM, 3 float
    int channels = 0;
    int rate = 0;
    int bits = 0;
};

// Scales one sample to about -1..1 by its bit depth. 8-bit WAV samples are unsigned with silence
// at 128, the wider integers are signed.
float sampleAt(const std::string& bytes, size_t at, const Format& f)
{
    switch (f.bits) {
    case 8: return (static_cast<float>(static_cast<uint8_t>(bytes[at])) - 128.0f) / 128.0f;
    case 16: return static_cast<float>(static_cast<int16_t>(readLE(bytes, at, 2))) / 32768.0f;
    case 24: {
        // Shifting up by 8 puts the sign bit of the 24 at the top, and shifting back spreads it:
        // FF FF FF becomes -1, not 16777215.
        int32_t v = static_cast<int32_t>(readLE(bytes, at, 3) << 8) >> 8;
        return static_cast<float>(v) / 8388608.0f;
    }
    case 32: {
        uint32_t raw = readLE(bytes, at, 4);
        if (f.tag == 3) {
            float v;
            std::memcpy(&v, &raw, sizeof v);
            return std::isfinite(v) ? v : 0.0f;  // no NaN or infinity reaches a clip
        }
        return static_cast<float>(static_cast<int32_t>(raw)) / 2147483648.0f;
    }
    }
    return 0;
}

// Linear interpolation between neighbouring samples. From 22050 Hz the step is 0.5, so 100 samples
// become 200; the last reads position 99.5, where no right neighbour exists and sample 99 stands
// in for it.
std::vector<float> resample(const std::vector<float>& in, int fromRate)
{
    if (fromRate == ClipData::kSampleRate || in.empty()) return in;
    double step = static_cast<double>(fromRate) / ClipData::kSampleRate;
    size_t outCount = static_cast<size_t>(static_cast<double>(in.size()) / step);
    std::vector<float> out(outCount);
    for (size_t i = 0; i < outCount; ++i) {
        double pos = static_cast<double>(i) * step;
        size_t j = static_cast<size_t>(pos);
        float frac = static_cast<float>(pos - static_cast<double>(j));
        float a = in[j], b = j + 1 < in.size() ? in[j + 1] : in[j];
        out[i] = a + (b - a) * frac;
    }
    return out;
}

}  // namespace

SoundClip decodeWav(const std::string& name, const std::string& bytes)
{
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return nullptr;
    Format format;
    size_t dataAt = 0, dataSize = 0;
    // Walks the chunks in whatever order they come, skipping unknown ones. Samples are decoded
    // only after the walk, since their layout depends on "fmt ".
    for (size_t at = 12; at + 8 <= bytes.size();) {
        std::string id = bytes.substr(at, 4);
        size_t size = readLE(bytes, at + 4, 4);
        size_t body = at + 8;
        if (body + size > bytes.size()) size = bytes.size() - body;  // a short last chunk: take what is there
        if (id == "fmt " && size >= 16) {
            format.tag = static_cast<int>(readLE(bytes, body, 2));
            format.channels = static_cast<int>(readLE(bytes, body + 2, 2));
            format.rate = static_cast<int>(readLE(bytes, body + 4, 4));
            format.bits = static_cast<int>(readLE(bytes, body + 14, 2));
            // The extensible format keeps its real tag in the first two bytes of the sub-format
            // field, 24 bytes into the chunk.
            if (format.tag == 0xFFFE && size >= 26) format.tag = static_cast<int>(readLE(bytes, body + 24, 2));
        } else if (id == "data") {
            dataAt = body;
            dataSize = size;
        }
        // Chunks are padded to an even length that their size leaves out: after 5 bytes the next
        // one starts 6 on.
        at = body + size + (size & 1);
    }
    bool known = (format.tag == 1 && (format.bits == 8 || format.bits == 16 || format.bits == 24 || format.bits == 32)) ||
                 (format.tag == 3 && format.bits == 32);
    // A chunk body never starts at 0, so 0 means that no "data" was met. A rate too big for an int
    // turns negative and fails the lower bound. An empty data chunk passes and gives a clip
    // without samples.
    if (!known || format.channels < 1 || format.rate < kLowestRate || format.rate > kHighestRate || dataAt == 0)
        return nullptr;

    size_t frameBytes = static_cast<size_t>(format.bits / 8 * format.channels);
    // The checks above keep the divisor above zero. A trailing partial frame is dropped: 10 bytes
    // of 16-bit stereo make 2 frames.
    size_t frames = dataSize / frameBytes;
    std::vector<float> mono(frames);
    for (size_t i = 0; i < frames; ++i) {
        float sum = 0;
        for (int c = 0; c < format.channels; ++c)
            sum += sampleAt(bytes, dataAt + i * frameBytes + static_cast<size_t>(c * format.bits / 8), format);
        // Channels are averaged, not summed, so that the mix stays within full scale.
        mono[i] = sum / static_cast<float>(format.channels);
    }
    std::vector<float> samples = resample(mono, format.rate);
    // Huge float samples may still overflow in the sums above: silence, not NaN.
    for (float& sample : samples)
        if (!std::isfinite(sample)) sample = 0;
    return makeClip(name, std::move(samples));
}

std::string encodeWav(const std::vector<float>& samples)
{
    std::string out;
    auto put = [&out](uint32_t v, int size) {
        for (int i = 0; i < size; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    out += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the "fmt " chunk and 8
    // for the data header make 36.
    put(36 + dataBytes, 4);
    out += "WAVEfmt ";
    put(16, 4);
    put(1, 2);  // integer PCM
    put(1, 2);  // mono
    put(ClipData::kSampleRate, 4);
    put(ClipData::kSampleRate * 2, 4);
    put(2, 2);
    put(16, 2);
    out += "data";
    put(dataBytes, 4);
    for (float sample : samples) {
        float clipped = std::isfinite(sample) ? std::clamp(sample, -1.0f, 1.0f) : 0.0f;
        // Scaling by 32767 keeps +1 inside an int16_t; -1 becomes -32767. Since decodeWav divides
        // by 32768, full scale reads back a hair under 1.
        put(static_cast<uint16_t>(static_cast<int16_t>(std::lround(clipped * 32767.0f))), 2);
    }
    return out;
}

}  // namespace chitayka
