// Sound recipe parsing: what a good recipe turns into, and that every kind of bad data is reported
// with the file and JSON path and never makes the parser allocate without bound.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "engine/audio/synth/RecipeParser.h"

using namespace engine::synth;

namespace {

// Feeds JSON texts to RecipeParser and checks either the recipe that comes out or the errors.
// parse() gives each text the same made-up file name, which the error checks then look for. Good
// recipes are checked for derived values such as note beats, frequencies and clip length. Bad ones
// run through two tables of BadCase, one for malformed data and one for excessive amounts, and
// single tests cover inputs that have to be generated because of their size.
RecipeParseResult parse(const std::string& json) { return RecipeParser::parse(json, "audio/test.json"); }

// An entry reads pitch, then beats after a colon and gain after an at sign; beats default to 1.
// One round takes 2 + 1 + 0.5 + 1 + 1 beats. The last note of round two starts at beat 8 + 4.5 and
// lasts one beat, so at 0.5 s a beat it ends at 6.75 s, and the 0.5 s release makes the length
// 7.25 s.
TEST(SynthParser, SequenceStringExpandsChordsRestsGainsAndRepeats) {
  auto r = parse(R"({"bpm": 120, "layers": [{"type": "notes", "wave": "triangle",
      "notes": "A4:2 -:1 C4+E4:0.5@0.25 x 880", "repeat": 2, "every": 8, "envelope": {"release": 0.5}}]})");
  ASSERT_TRUE(r.ok()) << r.errorText();
  const auto& notes = r.recipe->layers[0].notes;
  ASSERT_EQ(notes.size(), 8u);  // four sounding notes a round, the rest takes a beat but no voice
  EXPECT_NEAR(notes[0].freqs[0], 440.0, 1e-9);
  // The two beats of A4 and the one-beat rest come first.
  EXPECT_EQ(notes[1].beat, 3);
  ASSERT_EQ(notes[1].freqs.size(), 2u);
  // E4 lies five semitones below A4: 440 times 2 to the power -5/12.
  EXPECT_NEAR(notes[1].freqs[1], 329.63, 0.01);
  EXPECT_EQ(notes[1].gain, 0.25);
  EXPECT_NEAR(notes[2].freqs[0], 440.0, 1e-9);  // "x" strikes the layer's own frequency (A4 by default)
  EXPECT_EQ(notes[3].freqs[0], 880.0);
  EXPECT_EQ(notes[4].beat, 8);  // the second round starts `every` beats later
  // No length given: the clip lasts to the end of the last note's release.
  EXPECT_NEAR(r.recipe->length, (8 + 4.5 + 1) * 0.5 + 0.5, 1e-9);
}

TEST(SynthParser, LengthFromBeatsAndToneDurationToTheEnd) {
  auto r = parse(R"({"bpm": 60, "beats": 4, "loop": true, "layers": [{"wave": "sine", "freq": "C5"}]})");
  ASSERT_TRUE(r.ok()) << r.errorText();
  // Four beats at 60 beats a minute are four seconds.
  EXPECT_EQ(r.recipe->length, 4.0);
  // The layer sets no duration, so it receives the length of the whole clip.
  EXPECT_EQ(*r.recipe->layers[0].duration, 4.0);
  EXPECT_TRUE(r.recipe->layers[0].continuous);
}

// One row of the error tables. An empty path stands for the file as a whole; otherwise the path
// must match exactly, while the reason only has to occur in the message.
struct BadCase {
  const char* json;
  const char* path;    // the JSON path reported
  const char* reason;  // a part of the reason
};
// Names the case in test listings by its path and reason, in characters any runner takes.
void PrintTo(const BadCase& c, std::ostream* os) {
  // Skips the leading slash, so "/layers/0/freq" with "not a note name" becomes
  // layers_0_freq_not_a_note_name. GoogleTest finds PrintTo by argument-dependent lookup, so it
  // has to stay in the namespace of BadCase.
  std::string name = std::string(*c.path ? c.path + 1 : "file") + "_" + c.reason;
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  *os << name;
}

class SynthParserErrors : public testing::TestWithParam<BadCase> {};

TEST_P(SynthParserErrors, NamesFileAndPath) {
  auto r = parse(GetParam().json);
  ASSERT_FALSE(r.ok());
  ASSERT_FALSE(r.errors.empty());
  bool found = false;
  // The parser may report several problems for one text. Each must carry the file name, but one
  // match for path and reason is enough.
  for (const auto& e : r.errors) {
    EXPECT_EQ(e.file, "audio/test.json");
    found = found || (e.path == GetParam().path && e.reason.find(GetParam().reason) != std::string::npos);
  }
  EXPECT_TRUE(found) << "got:\n" << r.errorText();
  // In the printed form an empty path appears as "(file)".
  EXPECT_NE(r.errorText().find(std::string("audio/test.json: ") + (*GetParam().path ? GetParam().path : "(file)")),
            std::string::npos);
}

// For a missing key the path names the absent key itself, as in /layers/0/vibrato/depth. Array
// positions in paths count from 0, whereas a note inside a sequence string is counted from 1, so
// "C4 Q9:2" fails at note 2.
INSTANTIATE_TEST_SUITE_P(
    Table, SynthParserErrors,
    testing::Values(
        BadCase{R"({"layers": [)", "", "not valid JSON"}, BadCase{R"([1, 2])", "", "expected an object"},
        BadCase{R"({"length": 1})", "/layers", "missing"},
        BadCase{R"({"length": 1, "layers": []})", "/layers", "1 to 64"},
        BadCase{R"({"length": 1, "volume": 2, "layers": [{}]})", "/volume", "unknown key"},
        BadCase{R"({"length": "long", "layers": [{}]})", "/length", "expected a number, got a string"},
        BadCase{R"({"length": 1, "sampleRate": 44100.5, "layers": [{}]})", "/sampleRate", "whole number"},
        BadCase{R"({"length": 1, "layers": [{"wave": "sawtooth"}]})", "/layers/0/wave", "unknown value \"sawtooth\""},
        BadCase{R"({"length": 1, "layers": [{"freq": "H4"}]})", "/layers/0/freq", "not a note name"},
        BadCase{R"({"length": 1, "layers": [{"freq": 0}]})", "/layers/0/freq", "from 1 to 20000"},
        BadCase{R"({"length": 1, "layers": [{"envelope": {"attack": -1}}]})", "/layers/0/envelope/attack", "from 0"},
        BadCase{R"({"length": 1, "layers": [{"filter": {"type": "comb"}}]})", "/layers/0/filter/type", "comb"},
        BadCase{R"({"length": 1, "layers": [{"vibrato": {"rate": 5}}]})", "/layers/0/vibrato/depth", "missing"},
        BadCase{R"({"layers": [{"wave": "sine"}]})", "/layers/0/duration", "no length"},
        BadCase{R"({"layers": [{"type": "notes", "notes": "C4"}]})", "/layers/0/bpm", "missing"},
        BadCase{R"({"bpm": 90, "layers": [{"type": "notes", "notes": "C4 Q9:2"}]})", "/layers/0/notes",
                "note 2 \"Q9:2\""},
        BadCase{R"({"bpm": 90, "layers": [{"type": "notes", "notes": "C4:zero"}]})", "/layers/0/notes", "beats"},
        BadCase{R"({"bpm": 90, "layers": [{"type": "notes", "notes": [{"note": "C4", "beats": 0}]}]})",
                "/layers/0/notes/0/beats", "from 0.001"},
        BadCase{R"({"bpm": 90, "layers": [{"type": "notes", "notes": [{"note": ["C4", true]}]}]})",
                "/layers/0/notes/0/note/1", "got a boolean"},
        BadCase{R"({"length": 1, "layers": [{"type": "bursts", "within": 1, "duration": 0.1}]})", "/layers/0/count",
                "missing"},
        BadCase{R"({"length": 1, "layers": [{"notes": "C4"}]})", "/layers/0/notes", "only for layers of type"},
        BadCase{R"({"beats": 8, "layers": [{"duration": 1}]})", "/bpm", "required with beats"}));

// Data that asks for too much is refused before anything of that size is built.
class SynthParserLimits : public testing::TestWithParam<BadCase> {};

TEST_P(SynthParserLimits, RefusedWithPath) {
  auto r = parse(GetParam().json);
  ASSERT_FALSE(r.ok());
  bool found = false;
  for (const auto& e : r.errors)
    found = found || (e.path == GetParam().path && e.reason.find(GetParam().reason) != std::string::npos);
  EXPECT_TRUE(found) << r.errorText();
}

// Several rows are over a limit only once values are combined: 100 beats at 1 a minute last 6000
// s, four notes repeated 9999 times make 39996, and 10000 bursts of 10 s make 100000
// voice-seconds. The number 18446744073709551615 is the largest unsigned 64-bit value, so a
// careless multiplication would wrap. 1e400 does not fit a double and is refused as JSON, hence
// the empty path.
INSTANTIATE_TEST_SUITE_P(
    Table, SynthParserLimits,
    testing::Values(
        BadCase{R"({"length": 121, "layers": [{}]})", "/length", "to 120"},
        BadCase{R"({"bpm": 1, "beats": 100, "layers": [{"duration": 1}]})", "/beats", "longer than 120"},
        BadCase{R"({"length": 1, "sampleRate": 10000000, "layers": [{}]})", "/sampleRate", "8000 to 96000"},
        BadCase{R"({"bpm": 600, "layers": [{"type": "notes", "notes": "x x x x", "repeat": 9999}]})",
                "/layers/0/repeat", "exceed 10000"},
        BadCase{R"({"bpm": 600, "layers": [{"type": "notes", "notes": "x", "repeat": 18446744073709551615}]})",
                "/layers/0/repeat", "whole number from 1"},
        BadCase{R"({"length": 1, "layers": [{"type": "bursts", "count": 100000, "within": 1, "duration": 1}]})",
                "/layers/0/count", "1 to 10000"},
        // 10000 bursts of 10 s each: far more sounding time than any sound needs.
        BadCase{R"({"length": 100, "layers": [{"type": "bursts", "count": 10000, "within": 1, "duration": 10}]})",
                "/layers", "voice-seconds"},
        BadCase{R"({"length": 1, "layers": [{"envelope": {"release": 60}}]})", "/layers/0/envelope/release", "to 10"},
        BadCase{R"({"length": 1e400, "layers": [{}]})", "", "not valid JSON"}));

TEST(SynthParser, DeepNestingIsAnErrorNotARecursion) {
  const size_t depth = 100000;
  // The brackets are balanced, so only their depth is unusual. A parser that calls itself for each
  // level could run out of stack here.
  auto r = parse(R"({"length": 1, "layers": [)" + std::string(depth, '[') + std::string(depth, ']') + "]}");
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.errors[0].path, "/layers/0");
}

TEST(SynthParser, HugeSequenceStopsAtTheNoteLimit) {
  std::string seq;
  // Twice the note limit, but short in time: 0.01 beats at 600 a minute is 1 ms, so all 20000
  // notes last 20 s and the 120 s length limit is not what stops them.
  for (int i = 0; i < 20000; ++i) seq += "x:0.01 ";
  auto r = parse(R"({"bpm": 600, "layers": [{"type": "notes", "notes": ")" + seq + R"("}]})");
  ASSERT_FALSE(r.ok());
  EXPECT_NE(r.errorText().find("/layers/0/notes: more than 10000 notes"), std::string::npos) << r.errorText();
}

TEST(SynthParser, OversizedFileAndErrorFloodAreCapped) {
  // Two MiB of blanks: the size has to be reported, not the absence of JSON.
  auto big = parse(std::string(2 << 20, ' '));
  ASSERT_FALSE(big.ok());
  EXPECT_NE(big.errorText().find("larger than"), std::string::npos);

  std::string many = R"({"length": 1, "layers": [)";
  // 64 layers is the largest count allowed, so the layers themselves are examined. With two bad
  // values in each there are 128 possible errors, well above the cap of 50.
  for (int i = 0; i < 64; ++i) many += std::string(i ? "," : "") + R"({"wave": 1, "freq": "?"})";
  auto flood = parse(many + "]}");
  ASSERT_FALSE(flood.ok());
  EXPECT_LE(flood.errors.size(), 50u);
}

TEST(SynthParser, MissingFileNamesThePath) {
  auto r = RecipeParser::loadFile("resources/audio/no_such_sound.json");
  ASSERT_FALSE(r.ok());
  // A message is made of file, path and reason, in that order.
  EXPECT_EQ(r.errors[0].message(), "resources/audio/no_such_sound.json: (file): cannot open the file");
}

}  // namespace
