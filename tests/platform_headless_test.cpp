/*
 * Checks the headless backend that other tests rely on: its hand-driven clock, injected touches,
 * sound channels, web popup, text field events, stage listing and call recorders. Each test builds
 * its own backend, acts through the platform interface as a game would, and then reads the result
 * from the backend's side. Time moves when a test calls advance, while posted events also run
 * after an injected touch, so many checks are about what has run by the time a call returns.
 */
#include <gtest/gtest.h>

#include "support/harness.h"

using namespace plat;
using testing_support::makeHeadless;

namespace {

// A single advance stops at each due time on the way. The event posted at 100 runs while the clock
// still reads 100, ahead of the timer at 150, and the clock then goes on to 200 with nothing left
// to run.
TEST(Headless, AdvanceRunsTimersAndPostedEventsInTimeOrder) {
  auto h = makeHeadless();
  Platform& p = h->platform();
  std::vector<std::string> log;
  p.timers.after(100, [&] {
    log.push_back("t100@" + std::to_string(p.timers.now()));
    p.post([&] { log.push_back("posted@" + std::to_string(p.timers.now())); });
  });
  p.timers.after(150, [&] { log.push_back("t150@" + std::to_string(p.timers.now())); });
  h->advance(200);
  EXPECT_EQ(log, (std::vector<std::string>{"t100@100", "posted@100", "t150@150"}));
  EXPECT_EQ(h->now(), 200);
}

}  // namespace

namespace {

using headless::Headless;
using headless::kSoundBusyMs;

TEST(HeadlessClock, CalendarTimeIsSettableAndTheClockOnlyMovesByHand) {
  auto h = makeHeadless();
  EXPECT_EQ(h->platform().calendarSeconds(), 1700000000);
  h->setCalendarSeconds(1234);
  EXPECT_EQ(h->platform().calendarSeconds(), 1234);
  EXPECT_EQ(h->now(), 0);
  // A negative step must not turn the clock back.
  h->advance(-5);
  EXPECT_EQ(h->now(), 0);
}

// The posted event waits for its handler to return but runs before the next touch, with no advance
// in between. Three drag points give four touches, one of them Began, hence a single "posted" in
// the log.
TEST(HeadlessInput, InjectedTouchesPumpPostedEventsAfterTheHandler) {
  auto h = makeHeadless();
  Platform& p = h->platform();
  std::vector<std::string> log;
  p.input.addScreenTouchListener([&](const TouchEvent& e) {
    log.push_back("touch");
    if (e.phase == Phase::Began) p.post([&] { log.push_back("posted"); });
    log.push_back("handler done");
    return false;
  });
  h->drag({{10, 10}, {20, 10}, {30, 10}});
  EXPECT_EQ(log,
            (std::vector<std::string>{"touch", "handler done", "posted", "touch", "handler done",
                                      "touch", "handler done", "touch", "handler done"}));
}

struct HeadlessSound : ::testing::Test {
  std::unique_ptr<Headless> h = makeHeadless();
  Audio& audio = h->platform().audio();
};

// Nine plays fill channels 1 to 9, and the tenth skips 10, which is taken only when asked for by
// number, and gets 11. The solved sound is therefore the eleventh play, at index 10 of the record.
// With the plays on channel 3 and again on channel 1 the record holds 13, as the play of id 0
// leaves no entry.
TEST_F(HeadlessSound, AnyFreeChannelIsTheLowestFreeButTen) {
  SoundId tick = audio.load("tick.mp3");
  SoundId solved = audio.load("solved.mp3");
  for (int i = 0; i < 9; ++i) audio.play(tick);  // channels 1 to 9
  EXPECT_EQ(audio.play(tick), 11);
  EXPECT_EQ(audio.play(solved, 10), 10);
  EXPECT_EQ(audio.play(tick, 3), 3);  // a given channel plays even when busy
  // A channel is free again at exactly this time, not one millisecond later.
  h->advance(kSoundBusyMs);
  EXPECT_EQ(audio.play(tick), 1);  // the first ones are done
  EXPECT_EQ(audio.play(0), 0);     // not loaded: nothing plays
  ASSERT_EQ(h->sounds().size(), 13u);
  EXPECT_EQ(h->sounds()[10].file, "solved.mp3");
  EXPECT_EQ(h->sounds()[10].channel, 10);
  EXPECT_EQ(h->sounds().back().atMs, kSoundBusyMs);
}

// One less than the number of channels, because the automatic choice never takes channel 10 even
// when it is the last one free.
TEST_F(HeadlessSound, EveryChannelBusyPlaysNothing) {
  SoundId tick = audio.load("tick.mp3");
  for (int i = 0; i < Audio::kChannels - 1; ++i) ASSERT_NE(audio.play(tick), 0);
  EXPECT_EQ(audio.play(tick), 0);
  EXPECT_EQ(h->sounds().size(), std::size_t(Audio::kChannels - 1));
}

// Channel and master volumes are kept apart: a silent master leaves the channel values as they
// were. A channel that was not set reads 1, and a master of 3 is cut to 1.
TEST_F(HeadlessSound, VolumesPerChannelAndMaster) {
  audio.setVolume(0.5f, 2);
  audio.setVolume(0.3f, 10);
  audio.setMasterVolume(0);
  EXPECT_FLOAT_EQ(h->channelVolume(2), 0.5f);
  EXPECT_FLOAT_EQ(h->channelVolume(10), 0.3f);
  EXPECT_FLOAT_EQ(h->channelVolume(1), 1);
  EXPECT_FLOAT_EQ(h->masterVolume(), 0);
  audio.setMasterVolume(3);
  EXPECT_FLOAT_EQ(h->masterVolume(), 1);
}

struct HeadlessWeb : ::testing::Test {
  std::unique_ptr<Headless> h = makeHeadless();
  Platform& p = h->platform();
  std::vector<std::string> heard;

  // The listener's return value decides the popup's fate: true keeps it open and false closes it.
  // The error part is added to the note only when the event carries a code.
  WebRequestListener listener(const std::string& who, bool stay = true) {
    return [this, who, stay](const WebRequestEvent& e) {
      heard.push_back(who + ":" + e.url +
                      (e.errorCode ? " error " + std::to_string(*e.errorCode) : ""));
      return stay;
    };
  }
};

TEST_F(HeadlessWeb, OpenPopupBlocksInputUntilTheListenerClosesIt) {
  int touches = 0;
  // The comma expression counts the touch and then returns false, so the listener does not claim
  // it.
  p.input.addScreenTouchListener([&](const TouchEvent&) { return ++touches, false; });
  p.webPopup().show("https://example.org/pages/mobile.php?data1=YQ==",
                    [&](const WebRequestEvent& e) {
                      heard.push_back(e.url);
                      return e.url.find("close_web_popup") == std::string::npos;
                    });
  ASSERT_TRUE(h->webPopupOpen());
  h->tap(50, 50);
  EXPECT_EQ(touches, 0);

  // webRequest hands back the listener's answer. Once the popup is closed there is no listener to
  // ask, so the third request gives nullopt and the count of heard addresses stays at two.
  EXPECT_EQ(h->webRequest("https://example.org/pages/mobile.php?justReg"), true);
  EXPECT_EQ(h->webRequest("https://example.org/close_web_popup"), false);
  EXPECT_FALSE(h->webPopupOpen());
  EXPECT_FALSE(h->webPopupCalls().back().open);
  EXPECT_EQ(h->webRequest("https://example.org/after"), std::nullopt);
  EXPECT_EQ(heard.size(), 2u);
  h->tap(50, 50);
  // One tap is two touches, so the count goes from 0 to 2.
  EXPECT_EQ(touches, 2);
}

// The failure is posted rather than reported inside show, so a caller can finish its own work
// before its listener runs. The flag is true just while the touch handler calls show, and the
// listener checks that it is down again. The posted failure has arrived by the time touchBegan
// returns, and the attempt stays in the record of calls although the popup is closed.
TEST_F(HeadlessWeb, AddressWithoutBaseFailsAfterTheOpeningHandlerReturned) {
  bool inHandler = false;
  p.input.addScreenTouchListener([&](const TouchEvent& e) {
    if (e.phase != Phase::Began) return false;
    inHandler = true;
    p.webPopup().show("/pages/mobile.php?data1=YQ==", [&](const WebRequestEvent& ev) {
      EXPECT_FALSE(inHandler);
      heard.push_back(ev.url + " " + std::to_string(ev.errorCode.value_or(0)) + " " +
                      ev.errorMessage);
      return false;
    });
    inHandler = false;
    return true;
  });
  h->touchBegan(10, 10);
  EXPECT_EQ(heard, (std::vector<std::string>{"/pages/mobile.php?data1=YQ== -1 cannot connect"}));
  EXPECT_FALSE(h->webPopupOpen());
  ASSERT_EQ(h->webPopupCalls().size(), 1u);
  EXPECT_EQ(h->webPopupCalls()[0].url, "/pages/mobile.php?data1=YQ==");
}

TEST_F(HeadlessWeb, OpeningWhileOpenSilencesTheOldListener) {
  p.webPopup().show("", listener("old"));  // its failure is still only posted
  p.webPopup().show("https://example.org/b", listener("new"));
  // Advancing by zero runs what is posted without moving the clock. The old popup's failure must
  // vanish here and must not reach the new listener either.
  h->advance(0);
  EXPECT_TRUE(heard.empty());
  h->webLoadFailed(39, "Could not connect");
  EXPECT_EQ(heard, (std::vector<std::string>{"new:https://example.org/b error 39"}));
  ASSERT_EQ(h->webPopupCalls().size(), 2u);
  EXPECT_FALSE(h->webPopupCalls()[0].open);
  // The listener answered true to the load error, so the popup stays open even after a failed
  // load.
  EXPECT_TRUE(h->webPopupCalls()[1].open);
}

// Unlike a closing request, the back button does not ask the listener, so code that waits for an
// answer gets none. Input must still be released.
TEST_F(HeadlessWeb, BackButtonClosesWithoutAWord) {
  p.webPopup().show("https://example.org/a", listener("l"));
  h->webBack();
  EXPECT_FALSE(h->webPopupOpen());
  EXPECT_FALSE(p.input.blocked());
  EXPECT_TRUE(heard.empty());
}

// Positions count characters from 1, not bytes. Going from "añb" to "añéb" inserts at 3, although
// ñ takes two bytes in UTF-8 and é starts at byte 4. A deletion has no new characters and gives
// the place where the removed text began, so "añéb" to "ab" reports 2.
TEST(HeadlessTextField, EditingEventsCarryTheChange) {
  auto h = makeHeadless();
  Obj field = h->platform().display.newTextField(160, 200, 200, 30);
  std::vector<TextFieldEvent> got;
  field->setTextFieldListener([&](const TextFieldEvent& e) { got.push_back(e); });
  h->textFieldBegin(field);
  EXPECT_TRUE(field->editing());
  struct Case {
    std::string to, inserted;
    int start;
  } steps[] = {
      {"a", "a", 1},   {"ab", "b", 2},   {"aXb", "X", 2}, {"ab", "", 2},
      {"añb", "ñ", 2}, {"añéb", "é", 3}, {"ab", "", 2},   {"", "", 1},
  };
  std::string before = "";
  // The steps form a chain, each starting from the text the last one left, so their order matters.
  for (const Case& c : steps) {
    got.clear();
    h->textFieldType(field, c.to);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].phase, TextFieldPhase::Editing);
    EXPECT_EQ(got[0].text, c.to);
    EXPECT_EQ(got[0].oldText, before);
    EXPECT_EQ(got[0].newCharacters, c.inserted) << before << " -> " << c.to;
    EXPECT_EQ(got[0].startPosition, c.start) << before << " -> " << c.to;
    EXPECT_EQ(got[0].target, field.get());
    before = c.to;
  }
  h->textFieldType(field, "ann");
  // Drops the editing event for "ann", leaving just the submit and the end to be counted.
  got.clear();
  h->textFieldSubmit(field);
  h->textFieldEnd(field);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].phase, TextFieldPhase::Submitted);
  EXPECT_EQ(got[0].text, "ann");
  EXPECT_EQ(got[1].phase, TextFieldPhase::Ended);
  EXPECT_FALSE(field->editing());
}

// A group comes right before its children, so the hidden text is listed ahead of the later one
// outside the group. Invisible objects stay in the stage list, marked with the visibility they
// inherit, whereas findText leaves them out and finds one "7" of the two.
TEST(HeadlessStage, ListsEveryObjectInDrawOrder) {
  auto h = makeHeadless();
  Display& d = h->platform().display;
  Obj back = d.newRect(160, 240, 320, 480);
  back->setFill({0, 0, 0, 1});
  GroupObj g = d.newGroup();
  Obj hidden = d.newText("7", 50, 60, "Arial", 32, "", g.get());
  Obj shown = d.newText("7", 80, 60, "Arial", 32);
  shown->setTapListener([](const TapEvent&) { return true; });
  g->setVisible(false);

  std::vector<headless::StageEntry> s = h->stage();
  ASSERT_EQ(s.size(), 4u);
  EXPECT_EQ(s[0].kind, Kind::Rect);
  EXPECT_EQ(s[0].fill, (Color{0, 0, 0, 1}));
  EXPECT_EQ(s[1].kind, Kind::Group);
  EXPECT_EQ(s[2].obj, hidden.get());
  EXPECT_FALSE(s[2].visible);  // its group is hidden
  EXPECT_EQ(s[3].text, "7");
  EXPECT_EQ(s[3].x, 80);
  EXPECT_TRUE(s[3].tap);
  EXPECT_FALSE(s[3].touch);

  std::vector<headless::StageEntry> sevens = h->findText("7");
  ASSERT_EQ(sevens.size(), 1u);
  EXPECT_EQ(sevens[0].obj, shown.get());
}

// Parts of one print become a single line joined by a tab. Ads and rating calls go to separate
// lists, in the order they were made.
TEST(HeadlessRecorders, ConsoleAdsAndRatingCalls) {
  auto h = makeHeadless();
  Platform& p = h->platform();
  p.console().print({"a", "b"});
  p.ads().init("admob", "unit");
  p.ads().showBanner("unit", 0, 0);
  p.storeRating().show("org.example.game");
  EXPECT_EQ(h->consoleLines(), (std::vector<std::string>{"a\tb"}));
  ASSERT_EQ(h->adCalls().size(), 2u);
  EXPECT_EQ(h->adCalls()[0].what, "init");
  EXPECT_EQ(h->adCalls()[0].network, "admob");
  EXPECT_EQ(h->adCalls()[1].what, "banner");
  EXPECT_EQ(h->storeRatingCalls(), (std::vector<std::string>{"org.example.game"}));
  h->clearConsole();
  EXPECT_TRUE(h->consoleLines().empty());
}

}  // namespace
