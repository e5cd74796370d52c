/*
 * Reads an MP4 with FFmpeg and files its compressed H.264 and AAC packets in the reel, without
 * decoding them. FetchReel opens the input, describes the tracks and marks the reel Ready, then
 * appends packets until the end, so playing can begin while the rest still arrives. What other
 * threads read is changed inside reel.Change, and an exception on the way ends in reel.Fail.
 */
#include "engine/video/fetch.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include "engine/base/error.h"

namespace engine {
namespace {

constexpr int64_t kStallMicroseconds = 15'000'000;
constexpr int64_t kMostMegabytes = 256;

using Input = std::unique_ptr<AVFormatContext, decltype([](AVFormatContext* input) { avformat_close_input(&input); })>;

Input OpenInput(Reel& reel, const std::string& ca_file) {
    av_log_set_level(AV_LOG_QUIET);  // Failures are reported through the reel.
    const bool remote = reel.url.starts_with("http://") || reel.url.starts_with("https://");
    AVDictionary* options = nullptr;
    // FFmpeg opens nothing outside this list, so a remote address cannot lead on to a local file.
    av_dict_set(&options, "protocol_whitelist", remote ? "http,https,httpproxy,tcp,tls" : "file", 0);
    av_dict_set_int(&options, "rw_timeout", kStallMicroseconds, 0);
    av_dict_set_int(&options, "tls_verify", 1, 0);
    if (!ca_file.empty()) av_dict_set(&options, "ca_file", ca_file.c_str(), 0);

    AVFormatContext* input = avformat_alloc_context();
    // FFmpeg polls this while it blocks and gives up on a nonzero answer, so closing the reel need
    // not wait out the 15 seconds of a stalled transfer.
    input->interrupt_callback = {[](void* self) -> int { return static_cast<Reel*>(self)->closing; }, &reel};
    // The format is given, not guessed: a playlist in disguise could otherwise name other files and addresses.
    const int result = avformat_open_input(&input, reel.url.c_str(), av_find_input_format("mp4"), &options);
    // Freed before Check can throw. The context needs no such care, as avformat_open_input frees
    // it when it fails.
    av_dict_free(&options);
    codec::Check(result, "cannot open it");
    return Input(input);
}

AVStream* FindStream(const AVFormatContext& input, AVCodecID codec) {
    for (unsigned i = 0; i < input.nb_streams; ++i) {
        if (input.streams[i]->codecpar->codec_id == codec) return input.streams[i];
    }
    return nullptr;
}

void Describe(const AVStream& stream, Reel::Track& track) {
    track.format.reset(avcodec_parameters_alloc());
    // Copied, because the stream's own parameters go when the input is closed, while the reel is
    // still in use.
    codec::Check(avcodec_parameters_copy(track.format.get(), stream.codecpar), "cannot open it");
    track.tick = av_q2d(stream.time_base);
}

void ReadPackets(AVFormatContext& input, const AVStream* picture, const AVStream* sound, Reel& reel) {
    for (int64_t bytes = 0; !reel.closing;) {
        codec::Owned<AVPacket> packet(av_packet_alloc());
        const int result = av_read_frame(&input, packet.get());
        if (result == AVERROR_EOF) return;
        codec::Check(result, "it broke off");
        if (packet->flags & AV_PKT_FLAG_CORRUPT) throw Error("it broke off");
        // Packets of streams that are skipped below count as well. The shift comes before the
        // comparison: 256 << 20 is 268,435,456 bytes.
        if ((bytes += packet->size) > kMostMegabytes << 20) throw Error("it is over {} MB", kMostMegabytes);

        const AVStream* stream = input.streams[packet->stream_index];
        if (stream != picture && stream != sound) continue;
        reel.Change([&] {
            Reel::Track& track = stream == picture ? reel.picture : reel.sound;
            // Sound and picture packets alternate, and one may lie earlier than the last; the
            // lower bound keeps `buffered` from going back.
            reel.buffered = std::clamp(track.Seconds(packet->dts), reel.buffered, reel.duration);
            // The size before the push is this packet's own index, from which a Projector can
            // restart.
            if (packet->flags & AV_PKT_FLAG_KEY) track.keys.push_back(track.packets.size());
            track.packets.push_back(std::move(packet));
        });
    }
}

}  // namespace

void FetchReel(Reel& reel, const std::string& ca_file) try {
    const Input input = OpenInput(reel, ca_file);
    AVStream* picture = FindStream(*input, AV_CODEC_ID_H264);
    const AVStream* sound = FindStream(*input, AV_CODEC_ID_AAC);
    // Sound may be missing, pictures may not. FFmpeg's mark for an unknown duration is negative,
    // so that fails here too.
    if (!picture || picture->duration <= 0) throw Error("it holds no H.264 pictures");
    reel.Change([&] {
        Describe(*picture, reel.picture);
        if (sound) Describe(*sound, reel.sound);
        reel.duration =
            std::max(reel.picture.Seconds(picture->duration), sound ? reel.sound.Seconds(sound->duration) : 0);
        reel.width = picture->codecpar->width;
        reel.height = picture->codecpar->height;
        // The format must be in place by now: a Projector creates its decoder from it once it sees
        // Ready.
        reel.state = VideoState::Ready;
    });

    ReadPackets(*input, picture, sound, reel);
    // The stream's index tells how many packets to expect: 300 entries but only 250 packets is a
    // failure.
    reel.Change([&] {
        // A transfer that breaks between two packets looks like the end of the file.
        if (reel.picture.packets.size() < avformat_index_get_entries_count(picture)) throw Error("it broke off");
        reel.complete = true;
        // The last packet's time is where it starts, which falls short of the duration, so the end
        // is set outright.
        reel.buffered = reel.duration;
    });
} catch (const std::exception& error) {
    reel.Fail(error.what());
}

}  // namespace engine
