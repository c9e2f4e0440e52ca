// The app's documents folder: a per-user writable folder. The steps of a
// careful save are exposed one by one so that a record can be replaced
// atomically, and so that tests can make each step fail.
//
// Anything in the folder may have been put there by someone else, or by
// another copy of the game running at the same time: only a plain file
// counts as a record, no link is followed, no open waits, and every save
// writes a temporary file that no one else can have made or opened.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

namespace plat {

// The largest record that is read or written. The game's own records are a
// few bytes; the cap keeps a huge or endless file from being read whole.
inline constexpr std::size_t kRecordMaxBytes = 64 * 1024;

enum class FileStep { OpenRead, Read, OpenWrite, Write, Flush, Close, Rename, SyncDir };

class Documents {
 public:
  explicit Documents(std::string folder) : folder_(std::move(folder)) {}
  Documents(const Documents&) = delete;
  Documents& operator=(const Documents&) = delete;
  const std::string& folder() const { return folder_; }
  // The path of a bare file name in the folder.
  std::string pathFor(const std::string& name) const;

  // The whole content, or nothing when the file cannot be opened or read.
  // (*openFailed tells which.) A link, a pipe, a device, a folder or a file
  // larger than kRecordMaxBytes does not open.
  std::optional<std::string> read(const std::string& name, bool* openFailed = nullptr);
  // Something of that name is in the folder (a link is not followed).
  bool exists(const std::string& name) const;
  // True when an existing plain file could be opened for writing (false for
  // a read-only one, or one that is not a plain file); true for a missing file.
  bool writable(const std::string& name) const;
  // Writes a temporary file of this save's own beside name, flushes and
  // fsyncs it, renames it over name, fsyncs the folder. On any failure
  // removes the temporary file and leaves name as it was. Content larger
  // than kRecordMaxBytes is refused: it could not be read back. After a
  // successful save, the temporary files of name left by this process and
  // by processes that no longer run are removed. A save holds the folder
  // (see Hold) from its temporary file to that clearing.
  bool replace(const std::string& name, const std::string& content);
  void removeFile(const std::string& name);

  // Another copy of the game may use the same folder: while a Hold lives, no
  // other copy's hold (and so no other copy's save) comes in between, which
  // makes a read, the change and the save of a record one step. Holds nest
  // within one Documents. A copy that keeps the folder longer than
  // kHoldWait is waited for no further: the work then goes ahead unheld.
  class Hold {
   public:
    explicit Hold(Documents& docs);
    ~Hold();
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

   private:
    Documents& docs_;
  };
  static constexpr std::chrono::milliseconds kHoldWait{1000};

  // Tests switch failures on: each failing step acts as if the system call failed.
  void failAt(FileStep step, bool fail = true);
  void clearFailures();

 private:
  bool usable(const std::string& name) const;
  void removeLeftoverTemporaries(const std::string& name) const;
  bool fails(FileStep s) const { return failing_ & (1u << int(s)); }
  std::string folder_;
  unsigned failing_ = 0;
  int holds_ = 0;    // Holds alive on this Documents
  int holdFd_ = -1;  // the folder, locked, while the outermost one is held
};

}  // namespace plat
