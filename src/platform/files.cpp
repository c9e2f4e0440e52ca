#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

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

}  // namespace

std::string Documents::pathFor(const std::string& name) const { return folder_ + "/" + name; }

// Without a folder every name would resolve to the root of the file system:
// then there is nowhere to keep a record, and every file operation fails.
bool Documents::usable(const std::string& name) const { return !folder_.empty() && bareName(name); }

std::optional<std::string> Documents::read(const std::string& name, bool* openFailed) {
  if (openFailed) *openFailed = true;
  if (!usable(name) || fails(FileStep::OpenRead)) return std::nullopt;
  int fd = ::open(pathFor(name).c_str(), O_RDONLY | O_CLOEXEC);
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
    }
  }
  ::close(fd);
  if (!ok) return std::nullopt;
  return out;
}

bool Documents::exists(const std::string& name) const {
  struct stat st;
  return usable(name) && ::stat(pathFor(name).c_str(), &st) == 0;
}

bool Documents::writable(const std::string& name) const {
  if (!usable(name)) return false;
  struct stat st;
  if (::stat(pathFor(name).c_str(), &st) != 0) return errno == ENOENT;
  // The write bits count even for a user the system lets write anyway
  // (root): a file made read-only is meant to stay as it is.
  if (!S_ISREG(st.st_mode) || (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return false;
  if (fails(FileStep::OpenWrite)) return false;
  int fd = ::open(pathFor(name).c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

bool Documents::replace(const std::string& name, const std::string& temp,
                        const std::string& content) {
  if (!usable(name) || !usable(temp) || name == temp || !writable(name)) return false;
  const std::string tempPath = pathFor(temp);
  if (fails(FileStep::OpenWrite)) return false;
  int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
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
  return synced;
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
