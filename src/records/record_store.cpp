#include "records/record_store.h"

#include <charconv>
#include <string_view>
#include <type_traits>

namespace records {

namespace {

constexpr const char* kCannotRead = "Could not read scores from ";
constexpr const char* kCannotSave = "Error: could not read ";

// A name that stays inside the documents folder: no separators, no "." or "..".
bool bareFileName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\\\0", 3)) == std::string::npos;
}

bool blank(char c) { return c == ' ' || c == '\t'; }

// Decimal, optionally negative, with blanks before and after and at most one
// line end at the very end. Anything else, or a number outside 32 bits, is
// not a number and reads as 0. A negative number is no value at all: a count
// or a time below 0 can only come from a damaged file, and taken as a value it
// would stand as a best that no finish ever beats.
std::optional<std::int64_t> readNumber(std::string_view s) {
  if (s.ends_with("\r\n")) {
    s.remove_suffix(2);
  } else if (s.ends_with('\n')) {
    s.remove_suffix(1);
  }
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  std::int32_t n = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
  if (ec != std::errc() || end != s.data() + s.size()) return 0;
  if (n < 0) return std::nullopt;
  return n;
}

std::string writeValue(const std::string& v) { return v; }
std::string writeValue(std::int64_t v) { return std::to_string(v); }

}  // namespace

template <class V>
void RecordStore<V>::init(std::optional<std::string> filename) {
  filename_ = filename && bareFileName(*filename) ? *filename : ownFile_;
}

// The record is replaced whole through a temporary file of this save's own
// beside it, so a crash at any moment, or another copy of the game saving at
// the same time, leaves one value whole, never a torn file.
template <class V>
bool RecordStore<V>::save() {
  const bool ok = bareFileName(filename_) && docs_.writable(filename_) &&
                  docs_.replace(filename_, writeValue(value_));
  if (!ok) console_.print({kCannotSave, filename_, "."});
  return ok;
}

template <class V>
std::optional<V> RecordStore<V>::load(bool* unreadable) {
  if (unreadable) *unreadable = false;
  std::optional<std::string> content;
  if (bareFileName(filename_)) content = docs_.read(filename_);
  if (!content) {
    console_.print({kCannotRead, filename_, "."});
    if (unreadable) *unreadable = bareFileName(filename_) && docs_.exists(filename_);
    return std::nullopt;
  }
  if constexpr (std::is_same_v<V, std::string>) {
    return std::move(*content);
  } else {
    return readNumber(*content);
  }
}

template class RecordStore<std::int64_t>;
template class RecordStore<std::string>;

}  // namespace records
