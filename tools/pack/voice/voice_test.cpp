/*
 * Tests the voice by what it gives back: readings as fingerprints, and sounds by their length,
 * loudness and pitch. Fingerprints of lines without a recording need no audio, so the reading
 * rules are checked apart from the sound. The tests that use "content" must run in the folder that
 * holds it, and those of the made voice need the recorded syllables.
 */
#include "pack/voice/voice.h"

#include <gmock/gmock.h>

#include <set>

#include "engine/base/error.h"
#include "engine/base/files.h"
#include "pack/sound/synth.h"
#include "pack/voice/speaker.h"

namespace pack {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::ThrowsMessage;

Source Line(const std::string& text, const std::string& file = "scene.yaml") {
    return Source::Parse("\nsay: '" + text + "'", file)["say"];
}

/// The pitch a share of the way through a sound, by autocorrelation.
double PitchOf(const Sound& sound, double along) {
    // Reads 400 samples before this place and more than 400 after it without a check, so `along`
    // must keep away from both ends.
    const float* at = &sound.samples[sound.samples.size() * along];
    int period = 0;
    double best = 0;
    for (int lag = Sound::kRate / 480; lag < Sound::kRate / 160; ++lag) {
        double sum = 0;
        // The last factor favours short lags, since twice the period fits as well: a lag of 120
        // counts 0.9 and one of 240 counts 0.8.
        for (int i = -400; i < 400; ++i) sum += at[i] * at[i + lag] * (1 - lag / 1200.0);
        if (sum > best) best = sum, period = lag;
    }
    return static_cast<double>(Sound::kRate) / period;
}

TEST(Voice, ReadsLinesAsATeacherWould) {
    // Tones follow their neighbours: 一 is yi4 before zhi1, yi2 before ge4 and yi1 in a sum, and 不
    // is bu2 before dui4 but bu4 before hao3. Of two third tones in a pair the first becomes a
    // second, as in wo2 ye3 hen2 hao3.
    const std::pair<const char*, const char*> cases[] = {
        {"数一数", "shu3 yi5 shu3."},
        {"长方形", "chang2 fang1 xing2."},
        {"第一行", "di4 yi1 hang2."},
        {"一只小鸭子", "yi4 zhi1 xiao3 ya1 zi5."},
        {"还剩几个？", "hai2 sheng4 ji3 ge4?"},
        {"哪个更重", "na3 ge5 geng4 zhong4."},
        {"两点半", "liang2 dian3 ban4."},
        {"12+3=15", "shi2 er4 jia1 san1 deng3 yu2 shi2 wu3."},
        {"2 - □ > 1", "er4 jian2 ji3 da4 yu2 yi1."},
        {"1+1=?", "yi1 jia1 yi1 deng3 yu2 ji3."},
        {"1+1等于几?", "yi1 jia1 yi1 deng3 yu2 ji3?"},
        {"第2个，2个、12个！", "di4 er4 ge4, liang3 ge4' shi2 er4 ge4!"},
        {"2分成1和1", "er4 fen1 cheng2 yi1 he2 yi1."},
        {"2元1角", "liang3 yuan2 yi4 jiao3."},
        {"2:05，3:00", "liang2 dian3 ling2 wu3 fen1, san1 dian3."},
        {"0 110 2001", "ling2' yi4 bai3 yi1 shi2' liang3 qian1 ling2 yi1."},
        {"一个一个数", "yi2 ge4 yi2 ge4 shu3."},
        {"不对，不好，是不是", "bu2 dui4, bu4 hao3, shi4 bu5 shi4."},
        {"我也很好", "wo2 ye3 hen2 hao3."},
        {"这个数只有“绿”色", "zhe4 ge5 shu4 zhi2 you3 lv4 se4."},
        {"长(zhang3)方", "zhang3 fang1."},
    };
    const Voice voice("content");
    for (const auto& [line, syllables] : cases) EXPECT_EQ(voice.Fingerprint(Line(line)), syllables) << line;
    // A bracket with Chinese inside is part of the words, and only the pinyin one is taken out.
    EXPECT_EQ(WordsOf(Line("长(zhang3)了2米(对)！")), "长了2米(对)！");
}

TEST(Voice, RefusesWhatItCannotReadWithFileAndLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"猫行猫", "add its word to content/voice/words.txt"},
        {"3cm", "\"c\" cannot be read out"},
        {"长(zhang)", "a tone from 1 to 5"},
        {"长(blah1)", "no syllable \"blah\""},
        {"……", "nothing to say"},
    };
    const Voice voice("content");
    for (const auto& [line, message] : cases) {
        // The lines are refused when spoken; making the Voice and the Source succeeds.
        EXPECT_THAT([&] { voice.Speak(Line(line)); },
                    ThrowsMessage<engine::Error>(AllOf(HasSubstr("scene.yaml:2"), HasSubstr(message))));
    }
}

TEST(Voice, RefusesAWordListThatContradictsItself) {
    const engine::TempFolder content;
    engine::WriteFile(content / "voice/words.txt", "长(zhang3)大\n长(zhang3)大\n长(chang2)大\n");
    EXPECT_THAT([&] { Voice{content.Path()}; }, ThrowsMessage<engine::Error>(HasSubstr("words.txt:3")));
}

TEST(Voice, SpeaksAtAChildsPaceAndAlwaysAlike) {
    const Source line = Line("小朋友们快来看看树上一共有几个苹果");
    const Sound sound = Voice("content").Speak(line);
    // The line has 17 characters of one syllable each. At 3.4 to 4.1 syllables a second it lasts
    // about 4.1 to 5 seconds.
    EXPECT_NEAR(17 / sound.Seconds(), 3.75, 0.35);
    // A second Voice starts with an empty bank, so equal samples show that the result does not
    // depend on what was spoken before.
    EXPECT_EQ(sound.samples, Voice("content").Speak(line).samples);
}

TEST(Voice, ARecordingReplacesTheMadeVoice) {
    const engine::TempFolder folder;
    const Voice voice("content");
    // The made voice cannot read 行 after 猫, so this line can be spoken only by its recording. The
    // name below keeps the minus and loses the comma and the exclamation mark.
    const Source line = Line("猫行，5-3！", folder / "scene.yaml");
    const auto record = [&](double seconds) {
        engine::WriteFile(folder / "voice/猫行5-3.mp3",
                          EncodeMp3(synth::Tone(seconds, synth::Steady(300), synth::kPure), ""));
        // The tolerance leaves room for the padding that MP3 encoding adds.
        EXPECT_NEAR(voice.Speak(line).Seconds(), seconds, 0.05);
        return voice.Fingerprint(line);
    };
    // Both calls write the same file, so the fingerprints can differ only through its contents.
    // This also shows that a Voice notices a recording that changes during its life.
    EXPECT_NE(record(0.5), record(3));
}

TEST(Voice, MakesEverySyllableInEveryTone) {
    std::set<std::string> table;
    // Collects the syllables from the usual readings of a whole block of characters, and cuts off
    // the tone digit, as each one is tried in all five tones.
    for (char32_t code = U'一'; code <= U'龥'; ++code) {
        const std::string reading = voice::UsualReading(code);
        if (!reading.empty()) table.insert(reading.substr(0, reading.size() - 1));
    }
    for (const char* hum : {"m", "n", "hm", "fiao"}) table.erase(hum);
    table.insert({"dei", "zhei", "tei", "kei", "ei"});
    // Guards the loop below, which would pass without testing much if the transform gave few
    // readings.
    ASSERT_GT(table.size(), 400);

    const voice::SyllableBank bank;
    for (const std::string& pinyin : table) {
        for (int tone = 1; tone <= voice::kNeutralTone; ++tone) {
            Sound sound;
            EXPECT_NO_THROW(sound = voice::Say({{{{pinyin, tone}}}}, bank)) << pinyin << tone;
            // Allows 0.55 to 1.05 times the voice's loudness.
            EXPECT_NEAR(sound.Loudness() / Sound::kVoiceLoudness, 0.8, 0.25) << pinyin << tone;
        }
    }
}

TEST(Voice, SyllablesThatWereNotRecordedHaveTheirTone) {
    const voice::SyllableBank bank;
    // The first five have recipes in the bank. For "nuan" there is none, so its sounds have to
    // come from a recording in some tone.
    for (const char* pinyin : {"lv", "nv", "yun", "xing", "ze", "nuan"}) {
        const auto pitch = [&](int tone, double along) {
            return PitchOf(voice::Say({{{{pinyin, tone}}}}, bank), along);
        };
        EXPECT_NEAR(pitch(1, 0.6), 365, 30) << pinyin;
        // Compares two places in the same syllable, so the test asks for the direction of the tone
        // and not for exact pitches: a rise of more than 8% here, a fall of more than 10% below.
        EXPECT_GT(pitch(2, 0.78), pitch(2, 0.5) * 1.08) << pinyin;
        EXPECT_LT(pitch(4, 0.78), pitch(4, 0.5) * 0.9) << pinyin;
    }
}

}  // namespace
}  // namespace pack
