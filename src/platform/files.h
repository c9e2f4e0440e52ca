// The app's documents folder: a per-user writable folder. The steps of a
// careful save are exposed one by one so that a record can be replaced
// atomically, and so that tests can make each step fail.
#pragma once

#include <optional>
#include <string>

namespace plat {

enum class FileStep { OpenRead, Read, OpenWrite, Write, Flush, Close, Rename, SyncDir };

class Documents {
 public:
  explicit Documents(std::string folder) : folder_(std::move(folder)) {}
  const std::string& folder() const { return folder_; }
  // The path of a bare file name in the folder.
  std::string pathFor(const std::string& name) const;

  // The whole content, or nothing when the file cannot be opened or read.
  // (*openFailed tells which.)
  std::optional<std::string> read(const std::string& name, bool* openFailed = nullptr);
  bool exists(const std::string& name) const;
  // True when an existing file could be opened for writing (false for a
  // read-only one); true for a missing file.
  bool writable(const std::string& name) const;
  // Writes temp, flushes and fsyncs it, renames it over name, fsyncs the
  // folder. On any failure removes temp and leaves name as it was.
  bool replace(const std::string& name, const std::string& temp, const std::string& content);
  void removeFile(const std::string& name);

  // Tests switch failures on: each failing step acts as if the system call failed.
  void failAt(FileStep step, bool fail = true);
  void clearFailures();

 private:
  bool usable(const std::string& name) const;
  bool fails(FileStep s) const { return failing_ & (1u << int(s)); }
  std::string folder_;
  unsigned failing_ = 0;
};

}  // namespace plat
