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
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace plat {

// The largest record that is read or written. The game's own records are a
// few bytes; the cap keeps a huge or endless file from being read whole.
inline constexpr std::size_t kRecordMaxBytes = 64 * 1024;

// Lock acts as a file system that refuses locks on the folder.
enum class FileStep { OpenRead, Read, OpenWrite, Write, Flush, Close, Rename, SyncDir, Lock };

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
  // successful save, the temporary files of name that no one can still be
  // writing are removed. A save writes only under the folder's hold (see
  // Hold), taking one itself when none is held: when another copy holds the
  // folder, nothing is written and the save fails.
  bool replace(const std::string& name, const std::string& content);
  void removeFile(const std::string& name);

  // How a try for the folder ended: this copy holds it; someone else does;
  // or the folder cannot be locked at all (a file system that refuses
  // locks, a folder that cannot be opened), where the game saves as a lone
  // copy would.
  enum class HoldState { Held, Busy, Unlockable };

  // Another copy of the game may use the same folder: while a Hold that may
  // write lives, no other copy's hold (and so no other copy's save) comes in
  // between, which makes a read, the change and the save of a record one
  // step. Holds nest within one Documents: an inner one ends as the
  // outermost did. The try never waits longer than it is given: the game
  // thread is never held up by a copy that keeps the folder.
  class Hold {
   public:
    explicit Hold(Documents& docs, std::chrono::milliseconds wait = kHoldWait);
    ~Hold();
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
    HoldState state() const { return docs_.holdState_; }
    bool mayWrite() const { return state() != HoldState::Busy; }

   private:
    Documents& docs_;
  };
  // A save of another copy takes a few milliseconds; one that keeps the
  // folder longer is waited for no further.
  static constexpr std::chrono::milliseconds kHoldWait{20};

  // Tests switch failures on: each failing step acts as if the system call failed.
  void failAt(FileStep step, bool fail = true);
  void clearFailures();
  // Tests name the numbers of the temporary files to come, and run code
  // before a step of a save (to stop the process inside it, say).
  void drawTemporaryNumbersFrom(std::function<std::uint64_t()> next) { nextNumber_ = next; }
  void beforeStep(std::function<void(FileStep)> hook) { beforeStep_ = std::move(hook); }

 private:
  bool usable(const std::string& name) const;
  void removeLeftoverTemporaries(const std::string& name) const;
  std::uint64_t temporaryNumber() const;
  bool fails(FileStep s) const {
    if (beforeStep_) beforeStep_(s);
    return failing_ & (1u << int(s));
  }
  std::string folder_;
  unsigned failing_ = 0;
  std::function<std::uint64_t()> nextNumber_;
  std::function<void(FileStep)> beforeStep_;
  int holds_ = 0;                          // Holds alive on this Documents
  int holdFd_ = -1;                        // the folder, locked, while the outermost one is held
  HoldState holdState_ = HoldState::Busy;  // of the outermost Hold, while one lives
};

}  // namespace plat
