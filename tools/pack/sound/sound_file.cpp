// Sounds from files and to MP3, through FFmpeg.
#include <algorithm>
#include <mutex>

#include "engine/base/error.h"
#include "engine/codec/decoder.h"
#include "pack/sound/sound.h"

extern "C" {
#include <libavformat/avformat.h>
}

namespace pack {
namespace {

using engine::codec::Check;
using engine::codec::Owned;

/// FFmpeg otherwise remarks on every file's padding and time stamps, across the progress display.
void Hush() {
    // The log level belongs to the whole process, so it is set once, however many threads decode
    // or encode.
    static std::once_flag once;
    std::call_once(once, av_log_set_level, AV_LOG_ERROR);
}

AVChannelLayout Mono() {
    AVChannelLayout mono;
    av_channel_layout_default(&mono, 1);
    return mono;
}

/// Gathers decoded frames of any format into a Sound.
class Gatherer {
public:
    void Add(const std::vector<Owned<AVFrame>>& frames) {
        for (const auto& frame : frames) {
            // The format, rate and channels are taken from the first frame, and the later ones are
            // converted with the same settings.
            if (!resampler_) Prepare(*frame);
            Convert(frame->extended_data, frame->nb_samples);
        }
    }

    Sound Finish() {
        if (!resampler_) throw engine::Error("it holds no sound");
        // A call without input gets out the samples that the resampler still holds back. Without
        // it the end of the sound would be cut off.
        Convert(nullptr, 0);
        return std::move(sound_);
    }

private:
    void Prepare(AVFrame& frame) {
        AVChannelLayout mono = Mono();
        SwrContext* made = nullptr;
        swr_alloc_set_opts2(&made, &mono, AV_SAMPLE_FMT_FLT, Sound::kRate, &frame.ch_layout,
                            static_cast<AVSampleFormat>(frame.format), frame.sample_rate, 0, nullptr);
        // Owned before the check, so that it is freed if swr_init fails. If nothing was allocated,
        // `made` is null and counts as an invalid argument.
        resampler_.reset(made);
        Check(made ? swr_init(made) : AVERROR(EINVAL), "cannot resample");
    }

    void Convert(uint8_t** planes, int count) {
        // This is an upper limit that includes samples held back from earlier calls, so only the
        // first `made` of them are kept below.
        std::vector<float> piece(swr_get_out_samples(resampler_.get(), count));
        // One pointer is enough for the output because mono has a single plane.
        auto* out = reinterpret_cast<uint8_t*>(piece.data());
        const int made = swr_convert(resampler_.get(), &out, piece.size(), const_cast<const uint8_t**>(planes), count);
        Check(made, "cannot resample");
        sound_.samples.insert(sound_.samples.end(), piece.begin(), piece.begin() + made);
    }

    Owned<SwrContext> resampler_;
    Sound sound_;
};

struct CloseInput {
    void operator()(AVFormatContext* input) const { avformat_close_input(&input); }
};

struct CloseOutput {
    void operator()(AVFormatContext* output) const {
        // Closing the buffer hands over its bytes, which have to be freed separately, and needs
        // `pb` while the context still exists. If construction failed before there was a buffer,
        // `pb` is null and FFmpeg gives null bytes back.
        uint8_t* bytes = nullptr;
        avio_close_dyn_buf(output->pb, &bytes);
        av_free(bytes);
        avformat_free_context(output);
    }
};

/// An MP3 file in memory.
class Mp3Writer {
public:
    // The order matters: the stream copies its parameters from the opened encoder, and the header
    // needs both the stream and the buffer it is written to.
    explicit Mp3Writer(const std::string& title) {
        OpenEncoder();
        AVFormatContext* output = nullptr;
        Check(avformat_alloc_output_context2(&output, nullptr, "mp3", nullptr), kFailed);
        output_.reset(output);
        // Keeps FFmpeg's version out of the file, so that equal sounds give equal bytes.
        output->flags |= AVFMT_FLAG_BITEXACT;
        if (!title.empty()) av_dict_set(&output->metadata, "title", title.c_str(), 0);
        Check(avcodec_parameters_from_context(avformat_new_stream(output, nullptr)->codecpar, encoder_.get()), kFailed);
        Check(avio_open_dyn_buf(&output->pb), kFailed);
        Check(avformat_write_header(output, nullptr), kFailed);
    }

    // Can be called once only, since it drains the encoder and finishes the file.
    std::string Write(const std::vector<float>& samples) {
        for (size_t at = 0; at < samples.size(); at += encoder_->frame_size) {
            const Owned<AVFrame> frame(av_frame_alloc());
            frame->format = encoder_->sample_fmt;
            frame->ch_layout = Mono();
            // The last frame may be short. With 1152 samples to a frame, one second is 38 full
            // frames and one of 324.
            frame->nb_samples = std::min<int>(encoder_->frame_size, samples.size() - at);
            frame->pts = at;
            Check(av_frame_get_buffer(frame.get(), 0), kFailed);
            std::copy_n(&samples[at], frame->nb_samples, reinterpret_cast<float*>(frame->data[0]));
            Encode(frame.get());
        }
        // Without a frame the encoder gives out the packets that it still holds, which must be
        // written before the trailer.
        Encode(nullptr);
        // Comes before the bytes are read, because FFmpeg goes back to the header here and fills
        // in the length.
        Check(av_write_trailer(output_.get()), kFailed);
        uint8_t* bytes = nullptr;
        // The buffer still belongs to the context, which CloseOutput frees, so the bytes are
        // copied into the string.
        const int size = avio_get_dyn_buf(output_->pb, &bytes);
        return std::string(bytes, bytes + size);
    }

private:
    static constexpr const char* kFailed = "cannot encode an MP3";

    void OpenEncoder() {
        const AVCodec* codec = avcodec_find_encoder_by_name("libmp3lame");
        if (!codec) throw engine::Error("{}: install an FFmpeg that has libmp3lame", kFailed);
        encoder_.reset(avcodec_alloc_context3(codec));
        encoder_->sample_fmt = AV_SAMPLE_FMT_FLTP;
        encoder_->sample_rate = Sound::kRate;
        encoder_->ch_layout = Mono();
        encoder_->bit_rate = 56000;
        encoder_->cutoff = 14000;
        encoder_->compression_level = 7;  // No search for noise shaping: slow, and not missed at this bit rate.
        encoder_->flags |= AV_CODEC_FLAG_BITEXACT;
        Check(avcodec_open2(encoder_.get(), codec, nullptr), kFailed);
    }

    void Encode(const AVFrame* frame) {
        Check(avcodec_send_frame(encoder_.get(), frame), kFailed);
        const Owned<AVPacket> packet(av_packet_alloc());
        int result = 0;
        // One frame may give no packet or several, as the encoder looks ahead.
        while ((result = avcodec_receive_packet(encoder_.get(), packet.get())) == 0) {
            Check(av_write_frame(output_.get(), packet.get()), kFailed);
        }
        // EAGAIN means that it wants the next frame and EOF that it is drained. Both are normal
        // ends of the loop.
        if (result != AVERROR(EAGAIN) && result != AVERROR_EOF) Check(result, kFailed);
    }

    Owned<AVCodecContext> encoder_;
    std::unique_ptr<AVFormatContext, CloseOutput> output_;
};

}  // namespace

Sound Sound::Decode(const std::string& file) try {
    Hush();
    AVFormatContext* opened = nullptr;
    // The prefix stops FFmpeg from taking a file name with a colon for a protocol. On failure it
    // leaves nothing to close, so `input` takes over only after the check.
    Check(avformat_open_input(&opened, ("file:" + file).c_str(), nullptr, nullptr), "cannot open it");
    const std::unique_ptr<AVFormatContext, CloseInput> input(opened);
    AVStream** const end = input->streams + input->nb_streams;
    AVStream** const stream = std::find_if(
        input->streams, end, [](AVStream* each) { return each->codecpar->codec_type == AVMEDIA_TYPE_AUDIO; });
    if (stream == end) throw engine::Error("it holds no sound");

    engine::codec::Decoder decoder((*stream)->codecpar->codec_id, (*stream)->codecpar);
    Gatherer gatherer;
    for (const Owned<AVPacket> packet(av_packet_alloc()); av_read_frame(opened, packet.get()) >= 0;) {
        // Packets of other streams, such as a cover picture, are passed over.
        if (packet->stream_index == (*stream)->index) gatherer.Add(decoder.Decode(packet.get()));
        // The same packet is used for each read, so its data has to be released every time.
        av_packet_unref(packet.get());
    }
    // A null packet empties the decoder. It must come before Finish, which empties the resampler
    // that these last frames go through.
    gatherer.Add(decoder.Decode(nullptr));
    return gatherer.Finish();
} catch (const engine::Error& error) {
    // The messages above say "it", and the file's name is put in front here, also for errors from
    // the decoder and the resampler.
    throw engine::Error("{}: {}", file, error.what());
}

std::string EncodeMp3(const Sound& sound, const std::string& words) {
    if (sound.samples.empty()) throw engine::Error("cannot encode an MP3 of no length");
    Hush();
    return Mp3Writer(words).Write(sound.samples);
}

}  // namespace pack
