// FFmpeg's decoders, as sound and video use them. For the engine and the content packer only.
#pragma once

#include <memory>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libswresample/swresample.h>
}

namespace engine::codec {

struct Free {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
    void operator()(AVCodecParameters* parameters) const { avcodec_parameters_free(&parameters); }
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
    void operator()(SwrContext* context) const { swr_free(&context); }
};
template <class T>
using Owned = std::unique_ptr<T, Free>;

/// Throws an Error, "what: reason", for a negative result of FFmpeg's.
void Check(int result, const char* what);

/// Packets in, frames out. Throws an Error on damaged data.
class Decoder {
public:
    explicit Decoder(AVCodecID codec, const AVCodecParameters* parameters = nullptr);

    /// The frames that this packet completes. A null packet ends the stream and gives those held back.
    std::vector<Owned<AVFrame>> Decode(const AVPacket* packet);
    /// Forgets the packets so far, so as to go on from another place.
    void Restart();

private:
    Owned<AVCodecContext> context_;
};

/// Packets in, samples in the mixer's format out.
class SoundDecoder {
public:
    explicit SoundDecoder(AVCodecID codec, const AVCodecParameters* parameters = nullptr)
        : decoder_(codec, parameters) {}

    /// Appends the packet's samples to `samples`.
    void Decode(const AVPacket& packet, std::vector<float>& samples);
    void Restart() { decoder_.Restart(); }

private:
    void Prepare(AVFrame& frame);

    Decoder decoder_;
    Owned<SwrContext> resampler_;
    int channels_ = 0;
    int rate_ = 0;
};

}  // namespace engine::codec
