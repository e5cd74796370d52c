/*
 * Packs small projects in a temporary folder, then checks the files that come out and the problems
 * reported. PackTest writes a theme for each test, and the tests add scenes of their own under
 * src/. Pack runs the packer and keeps its messages in problems_; Load then builds a packed scene
 * with the engine and returns the Sample that was created last. Load needs a Pack that wrote the
 * scene, so the tests that load assert on problems_ first.
 */
#include "pack/project.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/archive.h"
#include "engine/assets/bundle.h"
#include "engine/audio/clip.h"
#include "engine/base/files.h"
#include "engine/engine.h"
#include "engine/runtime.h"

namespace pack {

// Listed here and again in listed_twice_test.cpp.
namespace twin {
class Twin : public engine::Component {};
COMPONENT(Twin, engine::Component) {}
}  // namespace twin

namespace {

namespace fs = std::filesystem;
using engine::Component;
using engine::Node;
using engine::Ref;

struct Round {
    std::vector<int> numbers;
    int answer = 0;
};
RECORD(Round) {
    FIELD(numbers);
    FIELD(answer);
}

class SampleBase : public Component {
public:
    Ref<Node> mascot, absent;
    int tries = 0;
};
COMPONENT(SampleBase, Component) {
    FIELD(mascot);
    OPTIONAL_FIELD(absent);
    FIELD(tries);
}

class Sample : public SampleBase {
public:
    std::vector<Ref<engine::Text>> labels;
    std::vector<engine::PicturePtr> heaps;
    std::vector<Round> rounds;
    std::map<std::string, int> sums;
    engine::ClipPtr praise;
    engine::Template spark;
    static inline Ref<Sample> latest;
    std::vector<std::string> calls;

    void Pick(int index) { calls.push_back(std::to_string(index)); }
    void Touch(Ref<Node> node) { calls.push_back(node->name); }

protected:
    void OnCreated() override { latest = Ref(*this); }
};
COMPONENT(Sample, SampleBase) {
    OPTIONAL_FIELD(labels);
    OPTIONAL_FIELD(heaps);
    OPTIONAL_FIELD(rounds);
    OPTIONAL_FIELD(sums);
    OPTIONAL_FIELD(praise);
    OPTIONAL_FIELD(spark);
    METHOD(Pick);
    METHOD(Touch);
}

// The label's font follows from the card's height: size.1 is 200, and 200 / 2 - 10 makes 90. The
// template endless uses itself, which is no problem until a scene uses it. There is a default of
// tries for the base and another for Sample, to see which one wins.
constexpr char kTheme[] = R"(
define:
  card:
    params: {number: 0, size: [240, 200], on_click: null}
    size: $size
    art: {card: cream}
    on_click: $on_click
    children: {name: label, text: $number, font: "${size.1 / 2 - 10}"}
  shaky_card: {use: card, animator: {wrong: shake}}
  endless: {use: endless}
clips:
  shake: {tracks: {property: x, keys: [[0, 0], [0.5, 20]]}}
defaults:
  SampleBase: {mascot: monkey, absent: nowhere, tries: 2}
  Sample: {tries: 3}
)";

// The variable n counts repeats from 1 and i from 0, so the third card shows 6 and calls Pick(2).
// The range in heaps makes three pictures, whereas the one in numbers is the list of a single
// round. In sums, b runs up to the current a, which gives 1+1, 2+1 and 2+2.
constexpr char kGame[] = R"yaml(
lesson: {title: 数一数}
www: {each: {k: 1..2}, "apples/$k.png": {group: apple, count: $k}}
nodes:
  - {name: monkey, art: monkey, size: [300, 400], at: [-670, -100]}
  - name: options
    children:
      - {use: shaky_card, repeat: 3, step: [100, 0], number: "${n * 2}", on_click: [game.Pick($i), game.Touch]}
  - name: game
    Sample:
      labels: options/*/label
      heaps: {group: apple, count: 1..3}
      rounds: {each: {a: 2..3}, numbers: 1..$a, answer: $a}
      sums: {each: {a: 1..2, b: 1..$a}, "$a+$b": "${a + b}"}
      praise: {say: 你真棒！}
      spark: {name: spark, art: star, on_click: game.Touch}
)yaml";

class PackTest : public testing::Test {
protected:
    PackTest() {
        fs::create_directories(root_ / "content/theme");
        // The links lead to real files found from the current directory, so the tests must run
        // from the repository's root. The folder content/theme is not itself a link, because the
        // test's own theme is written into it.
        for (const char* shared : {"node_modules", "content/voice", "content/theme/art", "content/theme/palette.yaml",
                                   "content/theme/aliases.yaml"}) {
            fs::create_symlink(fs::absolute(shared), root_ / shared);
        }
        Write("content/theme/test.theme.yaml", kTheme);
    }

    void Write(const std::string& file, std::string_view text) { engine::WriteFile(root_ / file, text); }
    std::string Game(const std::string& id) const { return root_ / ("out/ott/v1.1.2/" + id + ".scene"); }

    // Every call makes a new Project over the same out and cache folders, so a second call shows
    // what a later run does with the results of the first. The messages of the earlier call are
    // replaced.
    Outputs::Tally Pack(std::vector<std::string> only = {}) {
        Project project({root_.Path(), root_ / "out", root_ / "cache", 2, std::move(only)});
        const Outputs::Tally tally = project.Pack();
        problems_ = fmt::format("{}", fmt::join(project.problems.Messages(), "\n"));
        return tally;
    }

    Sample& Load(const std::string& id) {
        engine::SceneFile(*engine::Archive::Open(Game(id))).Build();
        return *Sample::latest;
    }

    engine::Runtime runtime_;
    engine::TempFolder root_;
    std::string problems_;
};

TEST_F(PackTest, TheEngineLoadsWhatWasWritten) {
    Write("src/apples/scene.yaml", kGame);
    Pack();
    ASSERT_EQ(problems_, "");
    Sample& game = Load("apples");

    // The 3 is Sample's own default, which wins over the 2 of its base. The default of absent
    // names a node that does not exist; as the field is optional, it stays empty without a
    // problem.
    EXPECT_EQ(game.tries, 3);
    EXPECT_FALSE(game.absent);
    EXPECT_EQ(game.mascot->position, engine::Vec2(-670, -100));
    // The node is 300 by 400 but the picture is square, so fitting it in without distortion leaves
    // 300 by 300.
    EXPECT_EQ(game.mascot->Get<engine::Image>().picture->Size(), engine::Vec2(300, 300));
    ASSERT_EQ(game.heaps.size(), 3u);
    EXPECT_EQ(game.heaps[2]->Name(), "{group: apple, count: 3}");
    ASSERT_EQ(game.rounds.size(), 2u);
    EXPECT_EQ(game.rounds[1].numbers, (std::vector{1, 2, 3}));
    EXPECT_EQ(game.sums, (std::map<std::string, int>{{"1+1", 2}, {"2+1", 3}, {"2+2", 4}}));
    EXPECT_EQ(game.praise->Words(), "你真棒！");
    EXPECT_TRUE(fs::exists(root_ / "out/streaming/www/static/apples/2.png"));

    ASSERT_EQ(game.labels.size(), 3u);
    EXPECT_EQ(game.labels[2]->text, "6");
    EXPECT_EQ(game.labels[2]->font_size, 90);
    const Ref<Node> card = game.labels[2]->Self()->Parent();
    EXPECT_EQ(card->position.x, 200);
    EXPECT_EQ(card->Get<engine::Animator>().states.at("wrong").tracks.at(0).keys.size(), 2u);
    // One click runs both handlers in order: Pick with the i from the scene, then Touch, which is
    // given no argument there and receives the clicked node. The spark is a template, so there is
    // nothing to click until Instantiate has copied it.
    card->Get<engine::Button>().Click();
    game.spark.Instantiate(card)->Get<engine::Button>().Click();
    EXPECT_EQ(game.calls, (std::vector<std::string>{"2", "shaky_card", "spark"}));
}

TEST_F(PackTest, ASceneLikeAnotherChangesIt) {
    Write("src/apples/scene.yaml", kGame);
    // Null removes the first card, yet options/1 still means the second as counted before the
    // removal. The label with 9 is therefore the first of the two that are left, and the wildcard
    // reaches both.
    Write("src/pears/scene.yaml", R"(
like: ../apples/scene.yaml
set:
  options/0: null
  options/1: {number: 9}
  options/*/label: {font: 50}
  game: {Sample: {tries: 1}}
)");
    Pack({"pears"});
    ASSERT_EQ(problems_, "");
    EXPECT_FALSE(fs::exists(Game("apples")));
    Sample& game = Load("pears");
    EXPECT_EQ(game.tries, 1);
    ASSERT_EQ(game.labels.size(), 2u);
    EXPECT_EQ(game.labels[0]->text, "9");
    EXPECT_EQ(game.labels[1]->font_size, 50);
}

TEST_F(PackTest, NestedLoopsKeepTheirOwnVariables) {
    // The $i in the pair belongs to its own repeat, while word is filled in by the loop outside.
    // For the first item, word is a and n is 1, so the pair receives a1 and gives a10 and a11.
    Write("src/loops/parts/pair.yaml", "{params: {word: x}, children: {repeat: 2, name: label, text: $word$i}}");
    Write("src/loops/scene.yaml", R"(
nodes:
  - name: rows
    children:
      - {repeat: [{word: a}, {word: b}], include: parts/pair.yaml, word: $item.word$n}
      - {repeat: 5..4, as: r, children: {repeat: 2, text: "${r * 10 + n}"}}
      - {each: {x: [p, q]}, children: {text: $x}}
  - Sample: {mascot: ., labels: rows/*/*}
)");
    Pack();
    ASSERT_EQ(problems_, "");
    std::string texts;
    for (const auto& label : Load("loops").labels) texts += label->text + " ";
    // The range 5..4 counts down, so r is 5 and then 4, and the inner n adds 1 and 2: 51, 52, 41,
    // 42. The wildcards list the labels in the order of the tree.
    EXPECT_EQ(texts, "a10 a11 b20 b21 51 52 41 42 p q ");
}

TEST_F(PackTest, EachMistakeIsReportedWithItsLineWhileSoundScenesAreWritten) {
    // The first of each pair becomes the last node of a scene, and the second is the message it
    // must cause. A node without a name is called by its place among its siblings, counted from 0,
    // hence the node '2'.
    const std::pair<std::string, std::string> kCases[] = {
        {"{sise: 3}", "unknown key 'sise' on the node '2'; did you mean 'size'?"},
        {"{use: crad}", "unknown template 'crad'; did you mean 'card'?"},
        {"{use: endless}", "this template uses itself"},
        {"{Sampel: {}}", "unknown component 'Sampel'; did you mean 'Sample'?"},
        {"{Sample: {lables: []}}", "pack.Sample has no field 'lables'; did you mean 'labels'?"},
        {"{Sample: {rounds: {answer: 1}}}", "pack.Round needs its field 'numbers'"},
        {"{Sample: {mascot: monky}}", "there is no node 'monky'; did you mean 'monkey'?"},
        {"{Sample: {mascot: card}, children: {use: card, repeat: 2}}", "'card' is ambiguous"},
        {"{Sample: {labels: monkey}}", "the node Canvas/monkey has no engine.Text"},
        {"{on_click: game.Pik}", "no component of Canvas/game lists a method 'Pik'; did you mean 'Pick'?"},
        {"{use: card, on_click: game.Pick}", "pack.Sample.Pick takes 1 argument(s), not 0"},
        {"{on_click: game.Pick(two)}", "expected a whole number, found two"},
        {"{animator: {idle: shaek}}", "unknown clip 'shaek'; did you mean 'shake'?"},
        {"{text: hi, align: centre}", "unknown choice 'centre'; did you mean 'center'?"},
        {"{text: $n}", "unknown variable in '$n'"},
        {"{repeat: 1, alpha: '${n / i}'}", "cannot calculate"},
        {"{use: card, set: {lable: {font: 9}}}", "there is no child 'lable' to set; did you mean 'label'?"},
        {"{art: aple}", "no picture named aple"},
        {"{Sample: {praise: {sound: rigt}}}", "unknown sound 'rigt'; did you mean 'right'?"},
        {"{text: 好🦄}", "the font has no character 🦄"},
        {"{Sample: {praise: 你好}}", "expected {say: ...} or {sound: ...}"},
    };
    const std::string start = "nodes:\n- {name: monkey}\n- {name: game, Sample: }\n";
    // Packing the shared beginning by itself shows that it is sound, so a case fails because of
    // its fourth line, and that the mistakes of other scenes do not hold it back.
    Write("src/sound/scene.yaml", start);
    for (size_t i = 0; i < std::size(kCases); ++i)
        Write(fmt::format("src/{}/scene.yaml", i), start + "- " + kCases[i].first);
    Pack();

    EXPECT_TRUE(fs::exists(Game("sound")));
    for (size_t i = 0; i < std::size(kCases); ++i) {
        const std::string expected = fmt::format("src/{}/scene.yaml:4: {}", i, kCases[i].second);
        EXPECT_NE(problems_.find(expected), std::string::npos) << expected << "\nis not among\n" << problems_;
        EXPECT_FALSE(fs::exists(Game(std::to_string(i))));
    }
}

// The double listing is reported when a scene uses the component, not before, or the other tests
// would see the message too.
TEST_F(PackTest, AComponentListedInTwoFilesStopsTheSceneWithBothFilesNamed) {
    Write("src/by_short_name/scene.yaml", "nodes: {name: game, Twin: {}}");
    Write("src/by_full_name/scene.yaml", "nodes: {name: game, pack.twin.Twin: {}}");
    Pack();
    for (const char* id : {"by_short_name", "by_full_name"}) {
        const std::string expected = fmt::format(
            "src/{}/scene.yaml:1: pack.twin.Twin is listed in tools/pack/listed_twice_test.cpp and "
            "tools/pack/project_test.cpp: give the copy a namespace and a component name of its own",
            id);
        EXPECT_NE(problems_.find(expected), std::string::npos) << expected << "\nis not among\n" << problems_;
        EXPECT_FALSE(fs::exists(Game(id)));
    }
}

TEST_F(PackTest, TwoGameFoldersOfOneNameOrTwoPicturesForOnePageFileStopThePackWithBothFilesNamed) {
    const std::string game = "nodes: {name: game}\n";
    for (const char* family : {"numbers", "space"}) Write(fmt::format("src/{}/twin/scene.yaml", family), game);
    Write("src/apple/scene.yaml", game + "www: {fruit.png: {group: apple, count: 1}}");
    Write("src/pear/scene.yaml", game + "www: {fruit.png: {group: pear, count: 1}}");
    Pack();

    const auto named = [&](const std::string& expected) {
        EXPECT_NE(problems_.find(expected), std::string::npos) << expected << "\nis not among\n" << problems_;
    };
    // Each folder is reported with the other one named, and neither becomes the scene, as the id
    // would fit both.
    for (const auto& [one, other] : {std::pair("numbers", "space"), std::pair("space", "numbers")}) {
        named(
            fmt::format("src/{}/twin/scene.yaml: {}/src/{}/twin/scene.yaml is a game's folder of the same name: give "
                        "each game a folder name of its own, which is its scene id",
                        one, root_.Path(), other));
    }
    EXPECT_FALSE(fs::exists(Game("twin")));
    // Whichever of the two is read first.
    const bool apple_first = problems_.find("src/pear/scene.yaml:2: two sources") != std::string::npos;
    // The source read second gets the blame, and its message names the first by its full path. The
    // test takes the order from the messages instead of assuming one.
    const auto [first, second] = apple_first ? std::pair("apple", "pear") : std::pair("pear", "apple");
    named(
        fmt::format("src/{}/scene.yaml:2: two sources give different contents for streaming/www/static/fruit.png, "
                    "this one and {}/src/{}/scene.yaml:2: give one of them a name of its own",
                    second, root_.Path(), first));
    EXPECT_FALSE(fs::exists(root_ / "out/streaming/www/static/fruit.png"));
}

TEST_F(PackTest, OnlyWhatChangedIsRemadeAndTheBytesAreStable) {
    Write("src/a/scene.yaml", "nodes: [{art: apple}, {art: star}]");
    Write("src/b/scene.yaml", "nodes: {art: apple}");
    Write("content/one.assets.yaml", "{common/one.txt: one, Menu/star.png: star}");
    Write("src/two.assets.yaml", "common/two.txt: two");
    Write("out/mine.txt", "not the tool's");
    EXPECT_EQ(Pack().made, 2u);
    // Both assets files feed the one common bundle, whose entries drop the common/ from their
    // paths. Menu/star.png has no bundle of its own and keeps its whole path in the resources.
    EXPECT_EQ(engine::Archive::Open(root_ / "out/ott/v2/common.ab")->Entries(),
              (std::vector<std::string>{"one.txt", "two.txt"}));
    EXPECT_TRUE(engine::Archive::Open(root_ / "out/builtin/resources.ab")->Has("Menu/star.png"));
    EXPECT_EQ(Pack().written, 0u);

    // The new size makes one scene stale, and deleting the source of the other leaves an output
    // that Pack must remove. As Pack did not write mine.txt, that has to survive.
    Write("src/a/scene.yaml", "nodes: [{art: apple}, {art: star, size: 50}]");
    fs::remove(root_ / "src/b/scene.yaml");
    const Outputs::Tally tally = Pack();
    EXPECT_EQ(tally.made, 1u);
    EXPECT_EQ(tally.written, 1u);
    EXPECT_FALSE(fs::exists(Game("b")));
    EXPECT_TRUE(fs::exists(root_ / "out/mine.txt"));

    // With the output and the cache gone, the scene is made from scratch; equal bytes mean that
    // the result does not depend on what the cache held.
    const std::string bytes = engine::ReadFile(Game("a"));
    fs::remove(Game("a"));
    fs::remove_all(root_ / "cache");
    Pack();
    EXPECT_EQ(engine::ReadFile(Game("a")), bytes);
}

/// The server offers the downloads alone, so an output that is neither one nor shipped with the app is a mistake.
TEST_F(PackTest, EachOutputShipsWithTheAppOrIsADownload) {
    Write("src/apples/scene.yaml", kGame);
    Write("content/one.assets.yaml", "{common/one.txt: one, SX05/two.txt: two, Menu/star.png: star}");
    Write("stray.txt", "stray");
    // The Pack helper is no use here, because the stray output has to be added before the project
    // is packed.
    Project project({root_.Path(), root_ / "out", root_ / "cache", 2, {}});
    project.outputs.AddFile("notes/stray.txt", Asset::Copy(root_ / "stray.txt"));
    project.Pack();
    EXPECT_EQ(fmt::format("{}", fmt::join(project.problems.Messages(), "\n")),
              "notes/stray.txt: the app would neither find it nor download it, and the server would not offer it; "
              "give it a place in builtin/ or streaming/, or of a kind in engine/assets/downloads.h");
    // SX05/two.txt gets a bundle of its own, named in lower case. The font is there although none
    // of the sources written above asks for it.
    for (const char* output : {"ott/v1.1.2/apples.scene", "ott/v2/common.ab", "ott/v2/sx05.ab", "builtin/resources.ab",
                               "builtin/font.ttc", "streaming/www/static/apples/2.png"}) {
        EXPECT_TRUE(fs::exists(root_ / ("out/" + std::string(output)))) << output;
    }
}

}  // namespace
}  // namespace pack
