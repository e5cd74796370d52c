/*
 * Encodes pictures and mono sound into an MP4 in a temporary folder and hands back its bytes.
 * Mp4Writer passes its calls to a Muxer, whose two Tracks each own an encoder and write to one
 * shared output. The header is written before any packet; Add then sends the sound due before a
 * picture, and the picture after it. Finish comes last and only once, since it ends both encoders
 * and closes the file.
 */
#include "pack/video/mp4_writer.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
}

#include <algorithm>

#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/codec/decoder.h"

namespace pack {
namespace {

using engine::codec::Owned;

/// A player that has fallen behind decodes from the last key frame.
constexpr int kFramesBetweenKeys = 120;

void Check(int result) { engine::codec::Check(result, "cannot encode the video"); }

// Closing a null pb does nothing, so this also serves after Finish, or when the constructor fails
// before the file is open.
struct CloseOutput {
    void operator()(AVFormatContext* output) const {
        avio_closep(&output->pb);
        avformat_free_context(output);
    }
};

/// One encoder, and the stream that it feeds.
class Track {
public:
    // Allocates only, so that the caller can fill in the context through `->` before Open. MP4
    // keeps the codec's setup data in its header, hence the global header flag.
    explicit Track(const char* encoder) {
        const AVCodec* codec = avcodec_find_encoder_by_name(encoder);
        if (!codec) throw engine::Error("this FFmpeg has no {} encoder; install Debian's libavcodec", encoder);
        context_.reset(avcodec_alloc_context3(codec));
        context_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER | AV_CODEC_FLAG_BITEXACT;
        context_->thread_count = 1;
    }

    AVCodecContext* operator->() const { return context_.get(); }

    void Open(AVFormatContext& output, const char* options) {
        Check(av_set_options_string(context_->priv_data, options, "=", " "));
        Check(avcodec_open2(context_.get(), nullptr, nullptr));
        output_ = &output;
        stream_ = avformat_new_stream(&output, nullptr);
        stream_->time_base = context_->time_base;
        // Copied after avcodec_open2, which fills in the setup data that the header needs.
        Check(avcodec_parameters_from_context(stream_->codecpar, context_.get()));
    }

    /// A null frame ends the track.
    void Encode(const AVFrame* frame) {
        Check(avcodec_send_frame(context_.get(), frame));
        const Owned<AVPacket> packet(av_packet_alloc());
        // One frame may yield no packet or several. EAGAIN asks for another frame; EOF comes once
        // a null frame has drained the encoder.
        for (int result; (result = avcodec_receive_packet(context_.get(), packet.get())) != AVERROR(EAGAIN);) {
            if (result == AVERROR_EOF) return;
            Check(result);
            packet->duration = std::max<int64_t>(packet->duration, 1);
            packet->stream_index = stream_->index;
            // The muxer may choose another time base when it writes the header: at 1/15360, a
            // picture's tick of 1/30 becomes 512.
            av_packet_rescale_ts(packet.get(), context_->time_base, stream_->time_base);
            Check(av_interleaved_write_frame(output_, packet.get()));
        }
    }

private:
    Owned<AVCodecContext> context_;
    AVFormatContext* output_ = nullptr;
    AVStream* stream_ = nullptr;
};

}  // namespace

class Mp4Writer::Muxer {
public:
    explicit Muxer(std::vector<float> samples) : samples_(std::move(samples)) {
        av_log_set_level(AV_LOG_ERROR);
        AVFormatContext* output = nullptr;
        Check(avformat_alloc_output_context2(&output, nullptr, "mp4", file_.c_str()));
        output_.reset(output);
        output->flags |= AVFMT_FLAG_BITEXACT;
        Check(av_opt_set(output->priv_data, "movflags", "+faststart", 0));
        OpenPicture();
        OpenSound();
        Check(avio_open(&output->pb, file_.c_str(), AVIO_FLAG_WRITE));
        Check(avformat_write_header(output, nullptr));
    }

    void Add(const YuvFrame& pixels, int number) {
        // Picture 30 asks for one second of sound. The product is taken in 64 bits, so a long
        // video does not overflow it.
        EncodeSoundUntil(int64_t{number} * sound_->sample_rate / kFrameRate);
        const Owned<AVFrame> frame(av_frame_alloc());
        frame->format = picture_->pix_fmt;
        frame->width = picture_->width;
        frame->height = picture_->height;
        frame->pts = number;
        // The frame only borrows the planes; without a buffer reference the encoder copies them,
        // so `pixels` need not outlive the call. The colour planes are half as wide, and rows have
        // no padding.
        for (int i = 0; const auto* plane : {&pixels.y, &pixels.u, &pixels.v}) {
            frame->linesize[i] = i == 0 ? frame->width : frame->width / 2;
            frame->data[i++] = const_cast<uint8_t*>(plane->data());
        }
        picture_.Encode(frame.get());
    }

    std::string Finish() {
        EncodeSoundUntil(samples_.size());
        picture_.Encode(nullptr);
        sound_.Encode(nullptr);
        Check(av_write_trailer(output_.get()));
        // Closing flushes the last bytes and reports a failed write, so it must come before the
        // file is read.
        Check(avio_closep(&output_->pb));
        return engine::ReadFile(file_);
    }

private:
    void OpenPicture() {
        picture_->width = YuvFrame::kWidth;
        picture_->height = YuvFrame::kHeight;
        picture_->pix_fmt = AV_PIX_FMT_YUV420P;
        picture_->colorspace = AVCOL_SPC_SMPTE170M;
        picture_->color_range = AVCOL_RANGE_MPEG;
        picture_->time_base = {1, kFrameRate};
        picture_->framerate = {kFrameRate, 1};
        picture_->gop_size = kFramesBetweenKeys;
        picture_->max_b_frames = 0;
        // A fixed quantiser needs no look-ahead, and gives a still picture the same quality as a moving one.
        picture_.Open(*output_, "preset=superfast qp=21 sc_threshold=0 weightp=0 x264-params='cpu-independent=1'");
    }

    void OpenSound() {
        sound_->sample_fmt = AV_SAMPLE_FMT_FLTP;
        sound_->sample_rate = Sound::kRate;
        sound_->time_base = {1, Sound::kRate};
        sound_->bit_rate = 64'000;
        av_channel_layout_default(&sound_->ch_layout, 1);
        sound_.Open(*output_, "aac_coder=fast");
    }

    void EncodeSoundUntil(size_t sample) {
        while (next_sample_ < std::min(sample, samples_.size())) {
            const Owned<AVFrame> frame(av_frame_alloc());
            frame->format = sound_->sample_fmt;
            frame->ch_layout = sound_->ch_layout;
            // Whole frames are sent, even past `sample`: with a frame size of 1024 and a target of
            // 1600, two go out and next_sample_ becomes 2048. Only the track's last frame may be
            // shorter, as the AAC encoder requires.
            frame->nb_samples = int(std::min<size_t>(sound_->frame_size, samples_.size() - next_sample_));
            frame->pts = int64_t(next_sample_);
            Check(av_frame_get_buffer(frame.get(), 0));
            std::copy_n(&samples_[next_sample_], frame->nb_samples, reinterpret_cast<float*>(frame->data[0]));
            next_sample_ += frame->nb_samples;
            sound_.Encode(frame.get());
        }
    }

    /// To put the index first, FFmpeg reads back what it wrote, by the file's name.
    engine::TempFolder folder_;
    // Built after folder_ and destroyed before it; output_ below closes the file before either
    // goes.
    std::string file_ = folder_ / "video.mp4";
    std::unique_ptr<AVFormatContext, CloseOutput> output_;
    Track picture_{"libx264"};
    Track sound_{"aac"};
    std::vector<float> samples_;
    size_t next_sample_ = 0;
};

Mp4Writer::Mp4Writer(Sound sound) : muxer_(std::make_unique<Muxer>(std::move(sound.samples))) {}

Mp4Writer::~Mp4Writer() = default;

void Mp4Writer::Add(const YuvFrame& frame, int number) { muxer_->Add(frame, number); }

std::string Mp4Writer::Finish() { return muxer_->Finish(); }

}  // namespace pack
