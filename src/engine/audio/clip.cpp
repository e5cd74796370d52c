/*
 * Turns compressed MP3 bytes into samples piece by piece. FromMp3 only reads the layout, and Open
 * hands out a Reader that decodes at most one frame per Produce call. Seek decides how much
 * decoded sound to drop first and how much to pass on after that, which trims the silence an
 * encoder adds at both ends.
 */
#include "engine/audio/clip.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "engine/base/error.h"
#include "engine/codec/decoder.h"

namespace engine {
namespace {

Error Damaged(const std::string& name, const Error& reason) {
    return Error("the sound {} is damaged: {}", name, reason.what());
}

}  // namespace

class Clip::Reader : public Sound {
public:
    Reader(std::shared_ptr<const Clip> clip, bool loop, float from_seconds)
        : clip_(std::move(clip)), layout_(clip_->layout_), loop_(loop) {
        const auto sample = static_cast<int64_t>(std::max(from_seconds, 0.f) * static_cast<double>(layout_.rate));
        Seek(loop ? sample % layout_.samples : std::min(sample, layout_.samples));
    }

    bool Produce(std::vector<float>& samples) override {
        if (to_play_ == 0 || frame_ >= layout_.FrameCount()) {
            if (!loop_ || !produced_) return false;
            Seek(0);
        }
        // The frame may add no samples at all while the run-up is being skipped; the caller goes
        // on until Produce returns false.
        const std::vector<float> decoded = DecodeFrame();
        const size_t skipped = std::min(to_skip_, decoded.size());
        const size_t played = std::min(to_play_, decoded.size() - skipped);
        samples.insert(samples.end(), decoded.begin() + skipped, decoded.begin() + skipped + played);
        to_skip_ -= skipped;
        to_play_ -= played;
        produced_ |= played > 0;
        return true;
    }

private:
    /// A frame may keep part of its data in those before it: many before it, at low bit rates.
    static constexpr int kRunUpFrames = 40;

    void Seek(int64_t sample) {
        const int64_t in_file = layout_.lead_in + sample;
        // With a lead-in of 1105 and frames of 1152, sample 88200 is 89305 in the file, within
        // frame 77; decoding starts at frame 37 and drops 46681 samples per channel at the file's
        // rate.
        frame_ = std::max<int64_t>(0, in_file / layout_.samples_per_frame - kRunUpFrames);
        to_skip_ = InMixerSamples(in_file - frame_ * layout_.samples_per_frame);
        to_play_ = InMixerSamples(layout_.samples - sample);
        // A start midway may give nothing, yet a loop must still go back to the beginning.
        produced_ = sample > 0;
    }

    // Multiplies by the channels last, so that the count is of whole frames and the channels
    // cannot swap.
    size_t InMixerSamples(int64_t samples) const { return samples * kRate / layout_.rate * kChannels; }

    std::vector<float> DecodeFrame() try {
        if (!decoder_) decoder_.emplace(AV_CODEC_ID_MP3);
        const uint32_t start = layout_.offsets[frame_];
        const uint32_t end = layout_.offsets[++frame_];
        const codec::Owned<AVPacket> packet(av_packet_alloc());
        // The packet gets its own buffer, as the decoder may read past the data into the padding
        // that av_new_packet adds.
        codec::Check(av_new_packet(packet.get(), static_cast<int>(end - start)), "cannot decode");
        std::memcpy(packet->data, &clip_->bytes_[start], end - start);
        std::vector<float> decoded;
        decoder_->Decode(*packet, decoded);
        return decoded;
    } catch (const Error& error) {
        throw Damaged(clip_->name_, error);
    }

    std::shared_ptr<const Clip> clip_;
    // Refers into `clip_`, which must be declared first: the constructor reaches the layout
    // through it.
    const Mp3Layout& layout_;
    bool loop_;
    std::optional<codec::SoundDecoder> decoder_;
    int64_t frame_ = 0;
    size_t to_skip_ = 0;
    size_t to_play_ = 0;
    bool produced_ = false;  ///< Looping a pass that gave nothing would never return.
};

std::shared_ptr<Clip> Clip::FromMp3(std::string bytes, std::string name) {
    std::shared_ptr<Clip> clip(new Clip);
    try {
        clip->layout_ = Mp3Layout::Read(bytes);
    } catch (const Error& error) {
        throw Damaged(name, error);
    }
    clip->name_ = std::move(name);
    clip->bytes_ = std::move(bytes);
    return clip;
}

std::unique_ptr<Sound> Clip::Open(bool loop, float from_seconds) const {
    return std::make_unique<Reader>(shared_from_this(), loop, from_seconds);
}

}  // namespace engine
