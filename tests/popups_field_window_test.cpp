// The text field in the real window under a private X server, driven with
// xdotool: a click in the field, typing (a non-ASCII letter too), Backspace,
// Return and a click outside reach the field's listener in order.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "config.h"
#include "platform/sdl/desktop_popups.h"
#include "platform/sdl/desktop_services.h"
#include "platform/sdl/desktop_window.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/web_popup.h"
#include "support/desktop_rig.h"
#include "support/page_server.h"
#include "support/xvfb.h"

namespace {

using testing_support::Xvfb;

std::string describe(const plat::TextFieldEvent& ev) {
  static const char* names[] = {"began", "editing", "submitted", "ended"};
  std::string s = std::string(names[int(ev.phase)]) + " [" + ev.text + "]";
  if (ev.phase == plat::TextFieldPhase::Editing)
    s += " +[" + ev.newCharacters + "] was [" + ev.oldText + "] at " +
         std::to_string(ev.startPosition);
  return s;
}

// The window and loop in this process with the desktop's text fields, a
// stage that records the touches the game hears, and steps run from timers.
class FieldRig {
  testing_support::UseDisplay display_;  // first made, last undone

 public:
  explicit FieldRig(const Xvfb& x) : display_(x) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    plat::Settings settings;
    settings.appName = "Field Rig";
    window = plat::sdl::DesktopWindow::open(settings);
    if (!window) return;
    plat::Services s = testsupport::desktopTestServices(*window);
    fields = plat::sdl::makeTextFieldOverlay(*window);
    int w = window->startPixelWidth(), h = window->startPixelHeight();
    platform = std::make_unique<plat::Platform>(contentConfig(w, h), w, h, settings, std::move(s));
    window->attach(*platform);
    window->addOverlay(fields.get());
    platform->input.addScreenTouchListener([this](const plat::TouchEvent& e) {
      touches.push_back(e.phase);
      return false;
    });
  }
  ~FieldRig() {
    for (std::thread& t : typing) t.join();
    if (window && fields) window->removeOverlay(fields.get());
  }

  // xdotool types a letter the keyboard map lacks by remapping a key for a
  // moment: the loop must keep reading events meanwhile, so it runs beside.
  void typeBeside(const Xvfb& x, std::string args) {
    typing.emplace_back([&x, args] { x.xdotool(args); });
  }

  void at(std::int64_t t, std::function<void()> fn) { platform->timers.after(t, std::move(fn)); }
  // Runs fn once cond holds, looking every 20 ms: each step waits for what
  // the one before it should have caused, however loaded the machine is.
  void when(std::function<bool()> cond, std::function<void()> fn) {
    auto timer = std::make_shared<plat::Timer>();
    *timer = platform->timers.every(20, [this, timer, cond, fn] {
      if (!cond()) return;
      platform->timers.cancel(*timer);
      timer->reset();
      fn();
    });
  }
  // The loop ends at the latest after ms.
  void deadline(std::int64_t ms) {
    at(ms, [this] {
      timedOut = true;
      window->quit();
    });
  }
  // Screen coordinates of a content point.
  std::pair<int, int> screen(float cx, float cy) {
    int wx = 0, wy = 0;
    SDL_GetWindowPosition(window->window(), &wx, &wy);
    return {wx + int(window->view().px(cx) + 0.5f), wy + int(window->view().py(cy) + 0.5f)};
  }
  std::string clickAt(float cx, float cy) {
    auto [sx, sy] = screen(cx, cy);
    return "mousemove " + std::to_string(sx) + " " + std::to_string(sy) + " click 1";
  }

  std::unique_ptr<plat::sdl::DesktopWindow> window;
  std::unique_ptr<plat::sdl::Overlay> fields;
  std::unique_ptr<plat::Platform> platform;
  std::vector<plat::Phase> touches;
  bool timedOut = false;
  std::vector<std::thread> typing;
};

TEST(PopupsFieldWindow, ClickTypingBackspaceReturnAndAClickOutside) {
  Xvfb x;
  if (!x.ok()) GTEST_SKIP() << "no X server could be started";
  FieldRig rig(x);
  ASSERT_TRUE(rig.window);
  // The registration form's field: 180 x 40 at (centerX, contentH - 340).
  const float cx = rig.platform->display.contentCenterX();
  const float cy = float(rig.platform->display.contentHeight()) - 340;
  plat::Obj field = rig.platform->display.newTextField(cx, cy, 180, 40);
  std::vector<std::string> heard;
  field->setTextFieldListener(
      [&](const plat::TextFieldEvent& ev) { heard.push_back(describe(ev)); });

  std::vector<plat::Phase> touchesOnField;
  bool inputWhileEditing = false, inputAfter = true;
  auto events = [&](std::size_t n) { return [&heard, n] { return heard.size() >= n; }; };
  rig.at(300, [&] { x.xdotool(rig.clickAt(cx + 40, cy)); });
  rig.when(events(1), [&] {
    touchesOnField = rig.touches;
    inputWhileEditing = SDL_IsTextInputActive();
    rig.typeBeside(x, "type --delay 100 'Zoë'");
  });
  rig.when(events(4), [&] { x.xdotool("key BackSpace"); });
  rig.when(events(5), [&] { x.xdotool("type e"); });
  rig.when(events(6), [&] { x.xdotool("key Return"); });
  rig.when(events(7), [&] { x.xdotool(rig.clickAt(cx, cy + 150)); });
  rig.when(events(8), [&] {
    inputAfter = SDL_IsTextInputActive();
    x.xdotool("type q");  // no field has focus: this goes nowhere
    rig.at(400, [&] { rig.window->quit(); });
  });
  rig.deadline(20000);
  rig.window->run();
  EXPECT_FALSE(rig.timedOut);

  EXPECT_EQ(heard, (std::vector<std::string>{
                       "began []",
                       "editing [Z] +[Z] was [] at 1",
                       "editing [Zo] +[o] was [Z] at 2",
                       "editing [Zoë] +[ë] was [Zo] at 3",
                       "editing [Zo] +[] was [Zoë] at 3",
                       "editing [Zoe] +[e] was [Zo] at 3",
                       "submitted [Zoe]",
                       "ended [Zoe]",
                   }));
  EXPECT_EQ(field->text(), "Zoe");
  EXPECT_TRUE(touchesOnField.empty()) << "the click that focused the field is the field's";
  EXPECT_EQ(rig.touches, (std::vector<plat::Phase>{plat::Phase::Began, plat::Phase::Ended}))
      << "the click outside goes on to the game";
  EXPECT_TRUE(inputWhileEditing);
  EXPECT_FALSE(inputAfter);
}

TEST(PopupsFieldWindow, WebPopupBlocksTheGameWindowAndItsEscapeClosesIt) {
  const Xvfb& x = testing_support::lastingXvfb();
  if (!x.ok()) GTEST_SKIP() << "no X server could be started";
  setenv("WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS", "1", 1);  // loopback pages only
  testsupport::PageServer server(
      std::map<std::string, std::string>{{"/pages/mobile.php", "<html><body>board</body></html>"}});
  FieldRig rig(x);
  ASSERT_TRUE(rig.window);
  if (!plat::sdl::webViewBuilt()) GTEST_SKIP() << "built without WebKitGTK";
  const float cx = rig.platform->display.contentCenterX();
  std::vector<std::string> heard;
  bool openAfterClick = false, openAfterEscape = true;
  rig.at(200, [&] {
    rig.platform->webPopup().show(server.base() + "/pages/mobile.php?data1=",
                                  [&](const plat::WebRequestEvent& ev) {
                                    heard.push_back(ev.url);
                                    return true;
                                  });
  });
  // The pointer stays over the game window, so its keys go there.
  rig.when([&] { return !heard.empty() && server.requested("/pages/mobile.php"); },
           [&] {
             x.xdotool(rig.clickAt(cx, 300));
             rig.at(500, [&] {
               openAfterClick = rig.platform->webPopup().isOpen();
               x.xdotool("key Escape");
             });
             rig.when([&] { return !rig.platform->webPopup().isOpen(); },
                      [&] {
                        openAfterEscape = false;
                        rig.at(300, [&] { rig.window->quit(); });
                      });
           });
  rig.deadline(20000);
  rig.window->run();
  EXPECT_FALSE(rig.timedOut);

  EXPECT_EQ(heard, std::vector<std::string>{server.base() + "/pages/mobile.php?data1="});
  EXPECT_TRUE(server.requested("/pages/mobile.php"));
  EXPECT_TRUE(rig.touches.empty()) << "no touch reaches the game while the pop-up is open";
  EXPECT_TRUE(openAfterClick);
  EXPECT_FALSE(openAfterEscape);
  EXPECT_FALSE(rig.platform->input.blocked());
}

}  // namespace
