// Where the desktop keeps the records: the data folder the desktop names, or
// ~/.local/share when it names none that can be used. Each case runs with a
// home of its own and starts from a folder of its own, so nothing lands in
// the real home or beside the tests.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/sdl/desktop_services.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kOrg = "swipesum-probe-org";
constexpr const char* kApp = "Probe App";

// Puts an environment variable back as it was.
class SavedEnv {
 public:
  explicit SavedEnv(const char* name) : name_(name) {
    if (const char* v = getenv(name)) value_ = v;
  }
  ~SavedEnv() {
    if (value_)
      setenv(name_, value_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> value_;
};

fs::path freshDir(const char* stem) {
  std::string t = (fs::temp_directory_path() / (std::string(stem) + "_XXXXXX")).string();
  return mkdtemp(t.data());
}

TEST(DocumentsFolder, AnUnusableDataFolderFallsBackToTheHome) {
  struct Case {
    const char* what;
    std::optional<std::string> dataHome;  // nothing: unset; "@": an absolute folder of its own
    bool underHome;
  };
  const Case cases[] = {
      {"a relative folder", "rel", true}, {"a relative folder with dots", "./data/../rel", true},
      {"an empty one", "", true},         {"none", std::nullopt, true},
      {"an absolute folder", "@", false},
  };
  SavedEnv home("HOME"), dataHome("XDG_DATA_HOME");
  const fs::path startedIn = fs::current_path();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path root = freshDir("docs_folder"), fakeHome = root / "home", cwd = root / "cwd",
                   absData = root / "data";
    fs::create_directories(fakeHome);
    fs::create_directories(cwd);
    fs::current_path(cwd);
    setenv("HOME", fakeHome.c_str(), 1);
    if (!c.dataHome)
      unsetenv("XDG_DATA_HOME");
    else
      setenv("XDG_DATA_HOME", *c.dataHome == "@" ? absData.c_str() : c.dataHome->c_str(), 1);

    const std::string got = plat::sdl::documentsFolder(kOrg, kApp);
    const fs::path want = (c.underHome ? fakeHome / ".local/share" : absData) / kOrg / kApp;
    EXPECT_EQ(got, want.string());
    EXPECT_TRUE(fs::is_directory(want));
    EXPECT_TRUE(fs::is_empty(cwd)) << "records beside the game";

    fs::current_path(startedIn);
    std::error_code ec;
    fs::remove_all(root, ec);
    fs::remove_all(fs::path("/") / kOrg, ec);  // where an empty one once led
  }
}

}  // namespace
