/*
 * Finds where the frames of an MP3 lie and how long it lasts, by walking from header to header
 * without decoding. Read skips the ID3v2 tag, taking the title, lets ReadInfoFrame take off the
 * added silence, and then records frame boundaries until the bytes end or a closing tag begins.
 * Slice checks bounds, so a frame or field that runs past the end throws an Error instead of
 * giving a short view.
 */
#include "engine/audio/mp3_layout.h"

#include <algorithm>
#include <bit>

#include "engine/base/error.h"

namespace engine {
namespace {

constexpr size_t kTagHeader = 10;
// Samples that decoding itself puts before the sound, on top of what the encoder added.
constexpr int kDecoderDelay = 529;

std::string_view Slice(std::string_view bytes, size_t at, size_t size) {
    if (at + size > bytes.size()) throw Error("it is cut short");
    return bytes.substr(at, size);
}

/// A big-endian number. The sizes in a tag use only seven bits of each byte.
uint32_t Number(std::string_view bytes, size_t at, size_t size, int bits_per_byte = 8) {
    uint32_t value = 0;
    // With seven bits, the bytes 0, 0, 2, 1 give 2 * 128 + 1 = 257. A signed char would spread its
    // top bit over the whole value.
    for (unsigned char byte : Slice(bytes, at, size)) value = value << bits_per_byte | byte;
    return value;
}

void AppendUtf8(std::string& text, uint32_t code) {
    if (code < 0x80) return text.push_back(static_cast<char>(code));
    const int tail = code < 0x800 ? 1 : 2;
    text.push_back(static_cast<char>((tail == 1 ? 0xC0 : 0xE0) | code >> 6 * tail));
    for (int i = tail - 1; i >= 0; --i) text.push_back(static_cast<char>(0x80 | (code >> 6 * i & 0x3F)));
}

/// A text field of the tag, whose first byte names its encoding, as UTF-8.
std::string TagText(std::string_view field) {
    enum Encoding { Latin1, Utf16, Utf16BigEndian, Utf8 };
    const uint32_t encoding = Number(field, 0, 1);
    field.remove_prefix(1);
    if (encoding == Utf8) return std::string(field.substr(0, field.find('\0')));

    const size_t width = encoding == Latin1 ? 1 : 2;
    const bool little_endian = encoding == Utf16 && field.starts_with("\xFF\xFE");
    std::string text;
    for (size_t at = encoding == Utf16 ? 2 : 0; at + width <= field.size(); at += width) {
        const uint32_t unit = Number(field, at, width);
        if (unit == 0) break;
        // Number has read the unit high byte first: the bytes 60 4F give 0x604F, swapped here to
        // 0x4F60.
        AppendUtf8(text, little_endian ? (unit >> 8 | unit << 8) & 0xFFFF : unit);
    }
    return text;
}

/// Takes the title from the ID3v2 tag, if there is one, and returns the tag's size.
size_t ReadTag(std::string_view bytes, std::string& title) {
    if (!bytes.starts_with("ID3")) return 0;
    const std::string_view tag = Slice(bytes, 0, kTagHeader + Number(bytes, 6, 4, 7));
    const int version = tag[3];
    // A zero byte where a field's name should be is padding and ends the fields. Tags below
    // version 3 lay out their fields differently, so they are skipped whole.
    for (size_t at = kTagHeader; version >= 3 && at + kTagHeader <= tag.size() && tag[at] != 0;) {
        // Size bytes 0, 0, 1, 0 mean 256 in version 3 but 128 in version 4.
        const std::string_view field = Slice(tag, at + kTagHeader, Number(tag, at + 4, 4, version == 3 ? 8 : 7));
        if (tag.substr(at, 4) == "TIT2" && !field.empty()) title = TagText(field);
        at += kTagHeader + field.size();
    }
    return tag.size();
}

struct Frame {
    std::string_view bytes;
    int rate;
    int samples;
    size_t data_start;  ///< Past the header and the side information.
};

Frame FrameAt(std::string_view bytes, size_t at) {
    constexpr int kKilobits[2][16] = {{0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},
                                      {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0}};
    constexpr int kRates[4][4] = {{11025, 12000, 8000}, {}, {22050, 24000, 16000}, {44100, 48000, 32000}};
    constexpr size_t kSideInformation[2][2] = {{17, 9}, {32, 17}};

    const uint32_t header = Number(bytes, at, 4);
    const uint32_t version = header >> 19 & 3;
    const bool mpeg1 = version == 3;
    const bool layer3 = header >> 21 == 0x7FF && (header >> 17 & 3) == 1;
    const bool mono = (header >> 6 & 3) == 3;
    const int kilobits = kKilobits[mpeg1][header >> 12 & 15];
    const int rate = kRates[version][header >> 10 & 3];
    // The tables hold 0 for codes that are reserved or not supported, which this turns away before
    // the division by `rate`.
    if (!layer3 || kilobits == 0 || rate == 0) throw Error("no MP3 frame at byte {}", at);

    const int samples = mpeg1 ? 1152 : 576;
    // At 128 kilobits and 44100 Hz: 144 * 128000 / 44100 = 417, rounded down, and 418 with the
    // padding bit.
    const size_t size = samples / 8 * kilobits * 1000 / rate + (header >> 9 & 1);
    return {Slice(bytes, at, size), rate, samples, 4 + kSideInformation[mpeg1][mono]};
}

/// An encoder may open with a frame that holds no sound but says how much silence it has added.
/// Returns whether this is one, having taken that silence off the layout's length.
bool ReadInfoFrame(const Frame& frame, Mp3Layout& layout) {
    const std::string_view info = frame.bytes.substr(std::min(frame.data_start, frame.bytes.size()));
    if (!info.starts_with("Xing") && !info.starts_with("Info")) return false;
    const uint32_t fields = Number(info, 4, 4);
    // The name and the flags take 8 bytes, three optional numbers 4 each and an optional table
    // 100: with all of them, 141.
    const size_t gaps_at = 8 + 4 * std::popcount(fields & 0b1011) + (fields & 0b100 ? 100 : 0) + 21;
    if (gaps_at + 3 <= info.size()) {
        const int gaps = static_cast<int>(Number(info, gaps_at, 3));
        const int before = gaps >> 12;
        const int after = gaps & 0xFFF;
        // 0x2403E8 gives 576 before and 1000 after, so `lead_in` is 1105 and `samples` goes down
        // by 1576, before Read adds the frames.
        layout.lead_in = before + kDecoderDelay;
        layout.samples -= before + after;
    }
    return true;
}

bool IsClosingTag(std::string_view rest) { return rest.starts_with("TAG") || rest.starts_with("APETAGEX"); }

}  // namespace

Mp3Layout Mp3Layout::Read(std::string_view bytes) {
    Mp3Layout layout;
    size_t at = ReadTag(bytes, layout.title);
    const Frame first = FrameAt(bytes, at);
    layout.rate = first.rate;
    layout.samples_per_frame = first.samples;
    if (ReadInfoFrame(first, layout)) at += first.bytes.size();

    // The end of each frame follows, so n frames give n + 1 offsets; the Reader takes a frame's
    // end from the next one.
    layout.offsets.push_back(at);
    while (at < bytes.size() && !IsClosingTag(bytes.substr(at))) {
        at += FrameAt(bytes, at).bytes.size();
        layout.offsets.push_back(at);
        layout.samples += layout.samples_per_frame;
    }
    // The Reader divides by `samples` when it loops, so 0 must not get through.
    if (layout.samples <= 0) throw Error("it holds no sound");
    return layout;
}

}  // namespace engine
