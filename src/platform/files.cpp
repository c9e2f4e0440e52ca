#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <string_view>
#include <thread>

namespace plat {
namespace {

// Only a plain name inside the folder: no way out of it, no sub-folders.
bool bareName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

bool writeAll(int fd, const std::string& content) {
  const char* p = content.data();
  std::size_t left = content.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= std::size_t(n);
  }
  return true;
}

// A record opens only as a plain file of at most the cap. O_NONBLOCK keeps a
// pipe put in its place from holding the game up at the open; O_NOFOLLOW
// keeps a link from showing (or sending off) whatever it points at.
int openRecord(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > off_t(kRecordMaxBytes)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Two copies of the game may save the same record at once, so each save
// names its temporary file after its process and a number drawn afresh
// ("<name>.<pid>.<number>.tmp"): in a container every launch may have the
// same process id, and a name that can be known in advance can be taken in
// advance. A taken name is passed by, never cleared: its maker may still be
// writing it.
constexpr std::string_view kTempEnd = ".tmp";
constexpr int kMostTemporaryTries = 100;
// Outside a hold of the folder (one that cannot be locked) a temporary file
// could be another copy's save in progress; a save takes milliseconds, so
// one this old is a leftover.
constexpr std::chrono::minutes kLeftoverAge{1};

std::string temporaryName(const std::string& name, pid_t pid, std::uint64_t count) {
  return name + "." + std::to_string(pid) + "." + std::to_string(count) + std::string(kTempEnd);
}

// The process that made a temporary file of name ("<name>.<pid>.<count>.tmp"),
// or 0 when entry is not one.
pid_t temporaryOwner(const std::string& name, std::string_view entry) {
  if (entry.size() <= name.size() + 1 || !entry.starts_with(name) || entry[name.size()] != '.' ||
      !entry.ends_with(kTempEnd))
    return 0;
  entry.remove_prefix(name.size() + 1);
  entry.remove_suffix(kTempEnd.size());
  const std::size_t dot = entry.find('.');
  if (dot == std::string_view::npos || dot + 1 == entry.size()) return 0;
  const std::string_view count = entry.substr(dot + 1);
  if (count.find_first_not_of("0123456789") != std::string_view::npos) return 0;
  pid_t pid = 0;
  const auto [end, ec] = std::from_chars(entry.data(), entry.data() + dot, pid);
  if (ec != std::errc() || end != entry.data() + dot || pid <= 0) return 0;
  return pid;
}

// Tries for the folder's lock for at most wait. flock belongs to the open
// folder, so a copy that is killed leaves no lock behind; it also works
// between copies that see each other under different process ids. Only
// EWOULDBLOCK says someone else holds it; any other answer, or a folder that
// cannot be opened, says it cannot be locked here.
Documents::HoldState lockFolder(const std::string& folder, std::chrono::milliseconds wait,
                                bool refused, int* fdOut) {
  *fdOut = -1;
  if (folder.empty() || refused) return Documents::HoldState::Unlockable;
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return Documents::HoldState::Unlockable;
  // Never a blocking wait: a copy that is stopped, or anyone else holding the
  // lock on purpose, would hold the game up for good.
  const auto giveUp = std::chrono::steady_clock::now() + wait;
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      *fdOut = fd;
      return Documents::HoldState::Held;
    }
    if (errno == EINTR) continue;
    const bool busy = errno == EWOULDBLOCK;
    if (!busy || std::chrono::steady_clock::now() >= giveUp) {
      ::close(fd);
      return busy ? Documents::HoldState::Busy : Documents::HoldState::Unlockable;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace

Documents::Hold::Hold(Documents& docs, std::chrono::milliseconds wait) : docs_(docs) {
  if (docs_.holds_++ == 0)
    docs_.holdState_ = lockFolder(docs_.folder_, wait, docs_.fails(FileStep::Lock), &docs_.holdFd_);
}

Documents::Hold::~Hold() {
  if (--docs_.holds_ == 0) {
    if (docs_.holdFd_ >= 0) ::close(docs_.holdFd_);
    docs_.holdFd_ = -1;
    docs_.holdState_ = HoldState::Busy;
  }
}

std::string Documents::pathFor(const std::string& name) const { return folder_ + "/" + name; }

// Without a folder every name would resolve to the root of the file system:
// then there is nowhere to keep a record, and every file operation fails.
bool Documents::usable(const std::string& name) const { return !folder_.empty() && bareName(name); }

std::optional<std::string> Documents::read(const std::string& name, bool* openFailed) {
  if (openFailed) *openFailed = true;
  if (!usable(name) || fails(FileStep::OpenRead)) return std::nullopt;
  int fd = openRecord(pathFor(name));
  if (fd < 0) return std::nullopt;
  if (openFailed) *openFailed = false;
  std::string out;
  char buf[4096];
  bool ok = !fails(FileStep::Read);
  while (ok) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
    } else if (n == 0) {
      break;
    } else {
      out.append(buf, std::size_t(n));
      // A file that grew past the cap after it was opened is no record either.
      ok = out.size() <= kRecordMaxBytes;
    }
  }
  ::close(fd);
  if (!ok) return std::nullopt;
  return out;
}

bool Documents::exists(const std::string& name) const {
  struct stat st;
  return usable(name) && ::lstat(pathFor(name).c_str(), &st) == 0;
}

bool Documents::writable(const std::string& name) const {
  if (!usable(name)) return false;
  struct stat st;
  if (::lstat(pathFor(name).c_str(), &st) != 0) return errno == ENOENT;
  // The write bits count even for a user the system lets write anyway
  // (root): a file made read-only is meant to stay as it is.
  if (!S_ISREG(st.st_mode) || (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return false;
  if (fails(FileStep::OpenWrite)) return false;
  // The name may have become a link or a pipe since the look above.
  int fd = ::open(pathFor(name).c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  const bool plain = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  ::close(fd);
  return plain;
}

// A number no one can guess: from the kernel's generator, or from the clock
// and a count where that cannot be had.
std::uint64_t Documents::temporaryNumber() const {
  if (nextNumber_) return nextNumber_();
  std::uint64_t n = 0;
  if (::getrandom(&n, sizeof n, GRND_NONBLOCK) == sizeof n) return n;
  static std::uint64_t drawn = 0;
  const auto t = std::chrono::steady_clock::now().time_since_epoch().count();
  return std::uint64_t(t) * 0x9E3779B97F4A7C15ull + ++drawn;
}

bool Documents::replace(const std::string& name, const std::string& content) {
  if (!usable(name) || content.size() > kRecordMaxBytes) return false;
  const Hold hold(*this);
  if (!hold.mayWrite() || !writable(name) || fails(FileStep::OpenWrite)) return false;
  // Made here and now, or not at all: a name that is taken is never opened.
  std::string tempPath;
  int fd = -1;
  for (int tries = 0; fd < 0 && tries < kMostTemporaryTries; ++tries) {
    tempPath = pathFor(temporaryName(name, ::getpid(), temporaryNumber()));
    fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;
  bool ok = !fails(FileStep::Write) && writeAll(fd, content);
  ok = ok && !fails(FileStep::Flush) && ::fsync(fd) == 0;
  bool closed = ::close(fd) == 0 && !fails(FileStep::Close);
  ok = ok && closed;
  ok = ok && !fails(FileStep::Rename) && ::rename(tempPath.c_str(), pathFor(name).c_str()) == 0;
  if (!ok) {
    ::unlink(tempPath.c_str());
    return false;
  }
  // Until the folder is synced the rename itself may not survive a crash.
  if (fails(FileStep::SyncDir)) return false;
  int dir = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return false;
  bool synced = ::fsync(dir) == 0;
  ::close(dir);
  if (synced) removeLeftoverTemporaries(name);
  return synced;
}

// A save killed half-way leaves its temporary file behind; the next save of
// the same record clears it. Under the folder's hold no copy of the game is
// saving, so what this process id or a process that is gone made is a
// leftover (a killed copy may have had this id, as every launch may in a
// sandbox). A process that still runs (or is another user's: EPERM) may be
// an older copy that saves unheld, so its files stay. Where the folder
// cannot be locked, another copy in another process namespace may be
// writing any of them, so only an old one goes. unlink never follows a
// link, so a planted one only goes away itself.
void Documents::removeLeftoverTemporaries(const std::string& name) const {
  DIR* dir = ::opendir(folder_.c_str());
  if (!dir) return;
  const bool held = holdState_ == HoldState::Held;
  const auto oldBefore = std::chrono::system_clock::now() - kLeftoverAge;
  while (const dirent* e = ::readdir(dir)) {
    const pid_t owner = temporaryOwner(name, e->d_name);
    if (owner == 0) continue;
    if (owner != ::getpid() && !(::kill(owner, 0) == -1 && errno == ESRCH)) continue;
    if (!held) {
      struct stat st;
      if (::fstatat(::dirfd(dir), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 ||
          std::chrono::system_clock::from_time_t(st.st_mtime) > oldBefore)
        continue;
    }
    ::unlinkat(::dirfd(dir), e->d_name, 0);
  }
  ::closedir(dir);
}

void Documents::removeFile(const std::string& name) {
  if (usable(name)) ::unlink(pathFor(name).c_str());
}

void Documents::failAt(FileStep step, bool fail) {
  if (fail)
    failing_ |= 1u << int(step);
  else
    failing_ &= ~(1u << int(step));
}

void Documents::clearFailures() { failing_ = 0; }

}  // namespace plat
