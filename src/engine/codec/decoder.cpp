/*
 * Turns packets into frames through FFmpeg's send and receive calls, with failures thrown by
 * Check. SoundDecoder sends those frames on through a resampler, which Prepare builds for the
 * first frame and again when the channel count or the rate changes.
 */
#include "engine/codec/decoder.h"

#include "engine/audio/sound.h"
#include "engine/base/error.h"

namespace engine::codec {

void Check(int result, const char* what) {
    if (result >= 0) return;
    char reason[AV_ERROR_MAX_STRING_SIZE];
    av_strerror(result, reason, sizeof reason);
    throw Error("{}: {}", what, reason);
}

Decoder::Decoder(AVCodecID codec, const AVCodecParameters* parameters)
    : context_(avcodec_alloc_context3(avcodec_find_decoder(codec))) {
    // The parameters have to be in the context before it is opened, since opening sets the codec
    // up from them.
    if (parameters) Check(avcodec_parameters_to_context(context_.get(), parameters), "cannot set up the decoder");
    Check(avcodec_open2(context_.get(), nullptr, nullptr), "cannot open the decoder");
}

std::vector<Owned<AVFrame>> Decoder::Decode(const AVPacket* packet) {
    Check(avcodec_send_packet(context_.get(), packet), "cannot decode");
    std::vector<Owned<AVFrame>> frames;
    while (true) {
        Owned<AVFrame> frame(av_frame_alloc());
        const int result = avcodec_receive_frame(context_.get(), frame.get());
        // EAGAIN means that the decoder wants another packet, EOF that it is drained after a null
        // one. Both are normal ends, so they are caught before Check would throw.
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) return frames;
        Check(result, "cannot decode");
        frames.push_back(std::move(frame));
    }
}

// Flushing also lets a decoder that was drained by a null packet take packets again.
void Decoder::Restart() { avcodec_flush_buffers(context_.get()); }

void SoundDecoder::Decode(const AVPacket& packet, std::vector<float>& samples) {
    for (const auto& frame : decoder_.Decode(&packet)) {
        if (frame->ch_layout.nb_channels != channels_ || frame->sample_rate != rate_) Prepare(*frame);
        const size_t start = samples.size();
        // An upper bound, which counts what the resampler still holds from earlier frames. It is
        // per channel, as is `made`, hence the factor; the second resize cuts off what was not
        // filled.
        const int room = swr_get_out_samples(resampler_.get(), frame->nb_samples);
        samples.resize(start + room * Sound::kChannels);
        auto* out = reinterpret_cast<uint8_t*>(samples.data() + start);
        const int made = swr_convert(resampler_.get(), &out, room, const_cast<const uint8_t**>(frame->extended_data),
                                     frame->nb_samples);
        Check(made, "cannot resample");
        samples.resize(start + made * Sound::kChannels);
    }
}

void SoundDecoder::Prepare(AVFrame& frame) {
    AVChannelLayout stereo;
    av_channel_layout_default(&stereo, Sound::kChannels);
    SwrContext* resampler = nullptr;
    Check(swr_alloc_set_opts2(&resampler, &stereo, AV_SAMPLE_FMT_FLT, Sound::kRate, &frame.ch_layout,
                              static_cast<AVSampleFormat>(frame.format), frame.sample_rate, 0, nullptr),
          "cannot resample");
    // Owned from here on, so a throw below still frees it.
    resampler_.reset(resampler);
    channels_ = frame.ch_layout.nb_channels;
    rate_ = frame.sample_rate;
    // Left to itself the resampler makes mono 3 dB quieter.
    constexpr double kBothSides[] = {1, 1};
    // This must come before swr_init. There is one row for each output side and one input channel,
    // so the stride is 1.
    if (channels_ == 1) swr_set_matrix(resampler, kBothSides, 1);
    Check(swr_init(resampler), "cannot resample");
}

}  // namespace engine::codec
