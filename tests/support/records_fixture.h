// A documents folder of its own for each record-store test, and a console
// that keeps its lines.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/services.h"
#include "records/record_store.h"

namespace records_test {

struct LinesConsole : plat::Console {
  std::vector<std::string> lines;
  void line(const std::string& l) override { lines.push_back(l); }
};

inline std::string makeTempFolder() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "records-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) ADD_FAILURE() << "mkdtemp failed";
  return tmpl;
}

// The pid of a process that has ended (and been reaped), for temporary files
// of a save that was killed.
inline pid_t deadPid() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

class RecordsTest : public ::testing::Test {
 protected:
  RecordsTest() : folder(makeTempFolder()), docs(folder), stores(docs, console) {
    stores.solved.init();
    stores.time_solved.init();
    stores.player.init();
    stores.tabim.init();
  }
  ~RecordsTest() override {
    std::error_code ec;
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    for (const auto& e : std::filesystem::directory_iterator(folder, ec))
      std::filesystem::permissions(e.path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(folder, ec);
  }

  std::string path(const std::string& name) const { return folder + "/" + name; }
  bool has(const std::string& name) const { return std::filesystem::exists(path(name)); }
  void put(const std::string& name, const std::string& content) const {
    std::ofstream(path(name), std::ios::binary) << content;
  }
  // The temporary files that saves left in the folder.
  std::vector<std::string> temporaries() const {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(folder))
      if (e.path().extension() == ".tmp") out.push_back(e.path().filename().string());
    return out;
  }
  std::string contentOf(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The console line a failed load or save writes for a file.
  static std::string readLine(const std::string& file) {
    return "Could not read scores from \t" + file + "\t.";
  }
  static std::string saveLine(const std::string& file) {
    return "Error: could not read \t" + file + "\t.";
  }

  std::string folder;
  plat::Documents docs;
  LinesConsole console;
  records::Stores stores;
};

}  // namespace records_test
