// One remembered value in one small file of the documents folder. Memory and
// file are separate: set changes memory only, save writes memory to the file,
// load reads the file without touching memory.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/files.h"
#include "platform/services.h"

namespace records {

template <class V>
class RecordStore {
 public:
  RecordStore(plat::Documents& docs, plat::Console& console, std::string ownFile, V start)
      : docs_(docs), console_(console), ownFile_(std::move(ownFile)), value_(std::move(start)) {}

  // Options may only name a bare file name in the documents folder.
  void init(std::optional<std::string> filename = std::nullopt);
  void set(V v) { value_ = std::move(v); }
  const V& get() const { return value_; }
  // False when the record could not be replaced; the old file then stays.
  bool save();
  // Nothing when the file cannot be opened or read, and nothing for a
  // negative number: no count or time is below 0. *unreadable tells a file
  // that is there but gave nothing from one that is missing or holds no value.
  std::optional<V> load(bool* unreadable = nullptr);

  const std::string& filename() const { return filename_; }

 private:
  plat::Documents& docs_;
  plat::Console& console_;
  std::string ownFile_;
  std::string filename_;
  V value_;
};

using NumberStore = RecordStore<std::int64_t>;
using TextStore = RecordStore<std::string>;

// The game's four stores with their own files and start values.
struct Stores {
  Stores(plat::Documents& d, plat::Console& c)
      : player(d, c, "player.txt", "none"),
        solved(d, c, "solved.txt", 0),
        tabim(d, c, "tabim.txt", "none"),
        time_solved(d, c, "time_solved.txt", 0) {}
  TextStore player;
  NumberStore solved;
  TextStore tabim;
  NumberStore time_solved;
};

}  // namespace records
