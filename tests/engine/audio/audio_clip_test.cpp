// Loading clips from WAV files, good and bad.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/base/log.h"
#include "tests/engine/audio/wav_writer.h"

namespace hl {
namespace {
namespace fs = std::filesystem;

// Each test gets a directory named after the process id, so two test processes running at once do
// not share files. Log lines go into lines_ instead of the usual output, so a test can check what
// was said as well as what was returned.
class AudioClipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("hl_audio_clip_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    Log::SetSink([this](LogLevel, std::string_view line) { lines_.emplace_back(line); });
  }
  void TearDown() override {
    // The sink captures this, so it is taken out before the fixture dies; a later log line would
    // otherwise write into a destroyed vector.
    Log::SetSink(nullptr);
    fs::remove_all(dir_);
  }
  fs::path Write(const std::string& name, const std::string& bytes) {
    fs::path file = dir_ / name;
    test::WriteFile(file, bytes);
    return file;
  }
  fs::path dir_;
  std::vector<std::string> lines_;
};

TEST_F(AudioClipTest, Pcm16StereoLoadsWithItsSamplesLengthAndName) {
  // Half a second of stereo at 8 kHz: 4000 frames, left ramps up, right is its negative.
  std::vector<int16_t> samples;
  // The ramp peaks at 3999 * 8 = 31992, which still fits int16_t. Opposite signs on the two
  // channels would show up a swap or a mix of left and right.
  for (int i = 0; i < 4000; ++i) {
    samples.push_back(static_cast<int16_t>(i * 8));
    samples.push_back(static_cast<int16_t>(-i * 8));
  }
  auto file = Write("Win.wav", test::WavBytes(8000, 2, 16, test::Pcm16(samples)));

  auto clip = AudioClip::Load(file);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name(), "Win");
  EXPECT_EQ(clip->frequency(), 8000);
  EXPECT_EQ(clip->channels(), 2);
  // A frame is one sample for each channel: 8000 values over 2 channels make 4000 frames, and 4000
  // / 8000 Hz is the half second below.
  EXPECT_EQ(clip->frameCount(), 4000u);
  EXPECT_FLOAT_EQ(clip->length(), 0.5f);
  EXPECT_EQ(clip->data(), samples);
  EXPECT_TRUE(lines_.empty());
}

TEST_F(AudioClipTest, EightBitSamplesBecomeSixteenBit) {
  // Unsigned 8-bit: 128 is silence, 255 near full scale, 0 full negative.
  auto file = Write("Blip.wav", test::WavBytes(11025, 1, 8, std::string("\x80\xff\x00\x80", 4)));
  auto clip = AudioClip::Load(file);
  ASSERT_NE(clip, nullptr);
  // Four frames also show that the zero byte got through: the string is built with an explicit
  // length, as a plain C string would stop at \x00.
  ASSERT_EQ(clip->frameCount(), 4u);
  EXPECT_EQ(clip->data()[0], 0);
  // Only a lower bound, so the exact scaling stays open: (255 - 128) * 256, for one, gives 32512.
  // The bottom end is exact: (0 - 128) * 256 = -32768.
  EXPECT_GT(clip->data()[1], 32000);
  EXPECT_EQ(clip->data()[2], -32768);
  EXPECT_NEAR(clip->length(), 4.0f / 11025.0f, 1e-7f);
}

TEST_F(AudioClipTest, BadFilesGiveOneMessageNamingTheFile) {
  // The cases below cut this file by byte offset: 0-11 is the RIFF/WAVE header, 12-35 the fmt
  // chunk, 36-39 the data tag, 40-43 the data size, then the samples. Changing the layout in
  // WavBytes means changing those offsets.
  const std::string good = test::WavBytes(8000, 1, 16, test::Pcm16({1, 2, 3, 4}));
  struct Case {
    const char* name;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {"empty.wav", ""},
      {"text.wav", "this is not a sound at all, just words in a file"},
      {"header_only.wav", good.substr(0, 12)},
      {"not_wave.wav", "RIFF" + good.substr(4, 4) + "AVI " + good.substr(12)},
      {"no_fmt.wav", good.substr(0, 12) + "data" + good.substr(40)},
      {"zero_channels.wav", test::WavBytes(8000, 0, 16, test::Pcm16({1, 2}))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto file = Write(c.name, c.bytes);
    std::string error;
    EXPECT_EQ(AudioClip::Load(file, error), nullptr);
    // rfind with start 0 can match only at the front, so the message has to begin with the path.
    EXPECT_EQ(error.rfind(file.string() + ": ", 0), 0u) << error;
    EXPECT_TRUE(lines_.empty()) << "the error form must not log";

    EXPECT_EQ(AudioClip::Load(file), nullptr);
    ASSERT_EQ(lines_.size(), 1u);
    EXPECT_NE(lines_[0].find(file.string()), std::string::npos);
    // Emptied for the next case, whose first check is that nothing has been logged.
    lines_.clear();
  }
}

TEST_F(AudioClipTest, MissingFileIsNamed) {
  std::string error;
  EXPECT_EQ(AudioClip::Load(dir_ / "Nope.wav", error), nullptr);
  EXPECT_EQ(error, (dir_ / "Nope.wav").string() + ": no such sound file");
}

TEST_F(AudioClipTest, FromSamplesChecksItsShape) {
  auto ok = AudioClip::FromSamples("Tone", 44100, 2, std::vector<int16_t>(44100 * 2));
  ASSERT_NE(ok, nullptr);
  EXPECT_FLOAT_EQ(ok->length(), 1.0f);
  EXPECT_TRUE(lines_.empty());

  // Three values cannot be split into whole stereo frames. Each of these three refusals logs one
  // line, which the count at the end adds up.
  EXPECT_EQ(AudioClip::FromSamples("Torn", 44100, 2, std::vector<int16_t>(3)), nullptr);
  EXPECT_EQ(AudioClip::FromSamples("NoRate", 0, 1, {}), nullptr);
  EXPECT_EQ(AudioClip::FromSamples("NoChannels", 8000, 0, {}), nullptr);
  EXPECT_EQ(lines_.size(), 3u);
}

}  // namespace
}  // namespace hl
