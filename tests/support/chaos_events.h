// The random-input stream's vocabulary: where its bytes come from (a seeded
// generator, or the fuzzer's input) and the one-event steps it is made of.
#pragma once

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

namespace chaos {

// A stream of bytes. Past its end a source gives zeros and says so; the
// driver starts no new move then, so a fuzz input ends where its bytes do.
class Source {
 public:
  virtual ~Source() = default;
  virtual std::uint8_t byte() = 0;
  virtual bool exhausted() const = 0;

  // 0..n-1 (n at most 65536); one byte when n fits in one.
  int below(int n) {
    if (n <= 1) return 0;
    unsigned v = byte();
    if (n > 256) v = v << 8 | byte();
    return int(v % unsigned(n));
  }
  bool chance(int percent) { return below(100) < percent; }
};

class SeededSource : public Source {
 public:
  explicit SeededSource(std::uint32_t seed) : rng_(seed) {}
  std::uint8_t byte() override { return std::uint8_t(rng_() >> 24); }
  bool exhausted() const override { return false; }

 private:
  std::mt19937 rng_;
};

class BytesSource : public Source {
 public:
  BytesSource(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::uint8_t byte() override { return pos_ < size_ ? data_[pos_++] : (pos_ = size_ + 1, 0); }
  bool exhausted() const override { return pos_ >= size_; }

 private:
  const std::uint8_t* data_;
  std::size_t size_, pos_ = 0;
};

// The record files the game keeps.
inline constexpr const char* kRecordFiles[] = {"solved.txt", "time_solved.txt", "player.txt",
                                               "tabim.txt"};

// One event of the stream: everything the outside world can do to the game.
struct Event {
  enum class Op {
    Began,
    Moved,
    Ended,
    Cancelled,
    Tap,        // a tap listener's tap (the sound toggle, "submit"): began and ended at one point
    Advance,    // the clock moves on by ms
    FailStep,   // the documents folder's step `step` fails from now on
    HealFiles,  // no step fails any more
    WriteFile,  // `file` gets `text` behind the game's back
    RemoveFile,
    FileIsFolder,  // `file` becomes a folder, which no read or replace gets through
    FieldBegin,    // the stats page's name field
    FieldType,
    FieldSubmit,
    FieldEnd,
    WebRequest,  // the web pop-up is about to load `text`
    WebFailed,   // the web pop-up's load failed with `code`
    WebBack,     // the back button closes the web pop-up
  };
  Op op = Op::Advance;
  float x = 0, y = 0;
  int finger = 0;
  std::int64_t ms = 0;
  int step = 0, code = 0;
  std::string file, text;
  std::string note;  // what the driver aimed at ("pause", "cell 14", "gap")
};

inline std::string literal(const std::string& s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += char(c);
    } else if (c >= 0x20 && c < 0x7f) {
      out += char(c);
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
    }
  }
  return out + "\"";
}

// One line a event, as the trace prints it.
inline std::string describe(const Event& e) {
  using Op = Event::Op;
  char at[64];
  std::snprintf(at, sizeof at, " %.1f,%.1f", e.x, e.y);
  std::string s;
  switch (e.op) {
    case Op::Began:
      s = "began" + std::string(at);
      break;
    case Op::Moved:
      s = "moved" + std::string(at);
      break;
    case Op::Ended:
      s = "ended" + std::string(at);
      break;
    case Op::Cancelled:
      s = "cancelled" + std::string(at);
      break;
    case Op::Tap:
      s = "tap" + std::string(at);
      break;
    case Op::Advance:
      s = "advance " + std::to_string(e.ms) + " ms";
      break;
    case Op::FailStep:
      s = "file step " + std::to_string(e.step) + " fails";
      break;
    case Op::HealFiles:
      s = "file steps heal";
      break;
    case Op::WriteFile:
      s = "write " + e.file + " " + literal(e.text);
      break;
    case Op::RemoveFile:
      s = "remove " + e.file;
      break;
    case Op::FileIsFolder:
      s = "folder in place of " + e.file;
      break;
    case Op::FieldBegin:
      s = "name field begins";
      break;
    case Op::FieldType:
      s = "name field types " + literal(e.text);
      break;
    case Op::FieldSubmit:
      s = "name field submits";
      break;
    case Op::FieldEnd:
      s = "name field ends";
      break;
    case Op::WebRequest:
      s = "web request " + literal(e.text);
      break;
    case Op::WebFailed:
      s = "web load fails " + std::to_string(e.code);
      break;
    case Op::WebBack:
      s = "web back";
      break;
  }
  if (e.finger != 0) s += " finger " + std::to_string(e.finger);
  if (!e.note.empty()) s += "  (" + e.note + ")";
  return s;
}

}  // namespace chaos
