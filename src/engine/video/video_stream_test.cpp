/*
 * Runs the stream against a generated film whose pictures carry their own number as brightness, so
 * that a test can tell exactly which frame it got. A local server hands the film out whole, cut
 * short or stalled, and a recorder stands in for the speaker. The waiting is done by polling with
 * Eventually, as the stream works in the background.
 */
#include "engine/video/video_stream.h"

#include <gmock/gmock.h>
#include <httplib.h>

#include "engine/audio/testing/media.h"

namespace engine {
namespace {

using testing::HasSubstr;

/// Ten seconds at ten frames a second. Frame n has the brightness 20 + 2n; a tone sounds from the fifth second on.
const std::string& Film() {
    // Made once for all the tests. The last frame has the brightness 20 + 2 * 99 = 218, which
    // still fits a byte, and the low quantizer keeps the values nearly exact. Keys are at most 20
    // frames apart, so most frames need earlier ones decoded first. The index is moved to the
    // front, so the film can start before all of it has come.
    static const std::string film = MakeMedia(
        "-f lavfi -i 'nullsrc=s=64x48:r=10:d=10,geq=20+2*N:128:128' "
        "-f lavfi -i 'aevalsrc=0.5*sin(440*2*PI*t)*floor(t/5):d=10' -pix_fmt yuv420p -g 20 -qp 1 -movflags +faststart",
        "film.mp4");
    return film;
}

// Steps of two absorb a value that is one too high: 174 and 175 both give frame 77.
int FrameNumber(const VideoFrame* frame) { return frame ? (frame->planes[0][0] - 20) / 2 : -1; }

// Waits for the whole film or a failure, whichever comes first.
bool Arrives(const VideoStream& video) {
    Eventually([&] { return video.State() == VideoState::Failed || video.Buffered() >= 10; });
    return video.State() == VideoState::Ready;
}

/// Serves the film on loopback, whole and in several broken ways.
class Site {
public:
    explicit Site(std::unique_ptr<httplib::Server> server = std::make_unique<httplib::Server>())
        : server_(std::move(server)) {
        server_->Get("/(film|broken|stalled)", [this](const httplib::Request& request, httplib::Response& response) {
            response.set_content_provider(Film().size(), "video/mp4",
                                          [this, path = request.path](size_t at, size_t size, auto& sink) {
                                              // The full size has been announced, so three
                                              // quarters of it leave the client waiting for the
                                              // rest.
                                              sink.write(&Film()[at], path == "/film" ? size : size * 3 / 4);
                                              if (path == "/stalled") Eventually([&] { return closing_.load(); });
                                              // False makes the server break off the response.
                                              return path == "/film";
                                          });
        });
        // It names the film that does play, so a failure is due to the playlist itself.
        server_->Get("/playlist", [this](const httplib::Request&, httplib::Response& response) {
            response.set_content(
                "#EXTM3U\n#EXT-X-TARGETDURATION:10\n#EXTINF:10,\n" + Url("film") + "\n#EXT-X-ENDLIST\n",
                "application/vnd.apple.mpegurl");
        });
        // Bound before the thread starts, so the port is known by the time Url is called.
        port_ = server_->bind_to_any_port("127.0.0.1");
        thread_ = std::jthread([this] { server_->listen_after_bind(); });
        Eventually([&] { return server_->is_running(); });
    }
    ~Site() {
        // First, to release a stalled response; the thread is joined after this body and could not
        // end while one is held.
        closing_ = true;
        server_->stop();
    }

    std::string Url(const char* page, const char* origin = "http://127.0.0.1") const {
        return fmt::format("{}:{}/{}", origin, port_, page);
    }

private:
    std::unique_ptr<httplib::Server> server_;
    std::atomic<bool> closing_ = false;
    int port_ = 0;
    std::jthread thread_;
};

TEST(VideoStream, GivesTheFrameForAnyTimeInAnyOrder) {
    const TempFolder folder;
    WriteFile(folder / "film.mp4", Film());
    const Site site;
    for (const std::string& url : {folder / "film.mp4", "file://" + folder / "film.mp4", site.Url("film")}) {
        VideoStream video(url);
        // A repeat, both sides of a key frame, jumps ahead and jumps back.
        for (const int frame : {0, 1, 2, 2, 19, 20, 77, 99, 5, 0}) {
            // The middle of the frame, such as 7.75 for frame 77, so that rounding cannot tip it
            // into a neighbour.
            EXPECT_EQ(FrameNumber(video.FrameAt(frame / 10. + 0.05, true)), frame) << video.Error();
        }
        EXPECT_TRUE(Eventually([&] { return FrameNumber(video.FrameAt(60)) == 99; }));
        EXPECT_NEAR(video.Duration(), 10, 0.05);
        EXPECT_EQ(std::pair(video.Width(), video.Height()), std::pair(64, 48));
    }
}

TEST(VideoStream, ItsSoundFollowsTheOwnersClock) {
    const Site site;
    const SoundRecorder speaker;
    VideoStream video(site.Url("film"));
    ASSERT_TRUE(Arrives(video));
    video.SetPlaying(true);
    EXPECT_LT(Peak(speaker.Listen(0.1f)), 0.01);
    // Six seconds is far more than the permitted drift from where the sound is, so it jumps into
    // the part with the tone.
    video.FrameAt(6);
    EXPECT_NEAR(Peak(speaker.Listen(0.1f)), 0.5, 0.1);
    video.SetPlaying(false);
    EXPECT_EQ(Peak(speaker.Listen(0.1f)), 0);
}

TEST(VideoStream, FailsWithItsAddress) {
    const Site site;
    for (const std::string& url : {site.Url("missing"), site.Url("broken"), site.Url("playlist"),
                                   "cache:" + site.Url("film"), std::string("no/such.mp4")}) {
        VideoStream video(url);
        // With `wait` this returns once the stream has failed, so the state can be read straight
        // away.
        video.FrameAt(9.9, true);
        EXPECT_EQ(video.State(), VideoState::Failed) << url;
        EXPECT_THAT(video.Error(), HasSubstr(url));
    }
}

TEST(VideoStream, TrustsOnlyACertificateThatIsSignedAndForThatHost) {
    const TempFolder folder;
    const std::string certificate = folder / "certificate.pem";
    const std::string key = folder / "key.pem";
    const std::string command =
        fmt::format("openssl req -x509 -newkey rsa:2048 -nodes -subj /CN=localhost -out {} -keyout {} 2>/dev/null",
                    certificate, key);
    // The certificate is signed by its own key, so the same file can serve as `ca_file`.
    ASSERT_EQ(std::system(command.c_str()), 0);
    const Site site(std::make_unique<httplib::SSLServer>(certificate.c_str(), key.c_str()));
    EXPECT_TRUE(Arrives(VideoStream(site.Url("film", "https://localhost"), certificate)));
    // The system's certificates do not include this one.
    EXPECT_FALSE(Arrives(VideoStream(site.Url("film", "https://localhost"))));
    // Signed as required, but made out to localhost and not to the address.
    EXPECT_FALSE(Arrives(VideoStream(site.Url("film", "https://127.0.0.1"), certificate)));
}

TEST(VideoStream, LeavingAStalledTransferDoesNotWaitForIt) {
    const Site site;
    auto video = std::make_unique<VideoStream>(site.Url("stalled"));
    // Makes sure that the transfer is under way and has data before it is left.
    ASSERT_TRUE(Eventually([&] { return video->Buffered() > 1; }));
    const auto start = std::chrono::steady_clock::now();
    // The site outlives the stream and still holds the response, so a quick return has to come
    // from the client's side.
    video.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

}  // namespace
}  // namespace engine
