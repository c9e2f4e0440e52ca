/*
 * Runs the platform with no window, sound device or browser, so a game can be driven and inspected
 * from code. The services handed to Platform are recorders that write the game's calls into one
 * shared Impl, where the accessors read them back. Time stands still except in advance, and input
 * comes from the touch, web and text field methods, which pump the platform after passing their
 * event on. The recorders and the clock functions refer to Impl, so Impl must exist before the
 * Platform is built and outlive it.
 */
#include "platform/headless/headless.h"

#include <stdlib.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <iostream>
#include <stdexcept>

namespace plat::headless {

namespace {

// A sound id is the 1-based place of the file in files_, which leaves 0 free to mean no sound.
// Loading the same file twice gives two ids.
class RecordingAudio : public Audio {
 public:
  explicit RecordingAudio(Headless::Impl& h) : h_(h) {}
  SoundId load(const std::string& file) override {
    files_.push_back(file);
    return SoundId(files_.size());
  }
  int play(SoundId sound, int channel) override;
  void setVolume(float v, int channel) override {
    v = std::clamp(v, 0.0f, 1.0f);
    // Channel 0 addresses all channels at once; any other number outside 1 to kChannels is
    // ignored.
    if (channel == 0)
      volumes_.fill(v);
    else if (channel >= 1 && channel <= kChannels)
      volumes_[channel] = v;
  }
  float volume(int channel) const override {
    return channel >= 1 && channel <= kChannels ? volumes_[channel] : 0;
  }
  void setMasterVolume(float v) override { master_ = std::clamp(v, 0.0f, 1.0f); }
  float masterVolume() const override { return master_; }

 private:
  Headless::Impl& h_;
  std::vector<std::string> files_;
  // Filled by a lambda because a plain {} would start every channel at volume 0, not 1.
  std::array<float, kChannels + 1> volumes_ = [] {
    std::array<float, kChannels + 1> a;
    a.fill(1);
    return a;
  }();
  // The clock time from which a channel is free again. Zero means free from the start, as the
  // clock begins at 0 and play compares with <=.
  std::array<std::int64_t, kChannels + 1> busyUntil_{};
  float master_ = 1;
};

class RecordingConsole : public Console {
 public:
  explicit RecordingConsole(Headless::Impl& h) : h_(h) {}
  void line(const std::string& l) override;

 private:
  Headless::Impl& h_;
};

// A pop-up with no page behind it: the caller plays the page through request and fail, and the
// listener's answer decides whether the pop-up stays. generation_ rises on each show and each
// effective close, so code that ran a listener or waited in a post can tell whether its own pop-up
// is still the current one.
class RecordingPopup : public WebPopup {
 public:
  explicit RecordingPopup(Headless::Impl& h) : h_(h) {}
  void show(const std::string& url, WebRequestListener listener) override;
  void close() override;
  bool isOpen() const override { return open_; }

  // One event from the outside world, to the listener of the pop-up open now.
  std::optional<bool> deliver(const WebRequestEvent& ev);
  // The page's own request for url, or a frame's.
  std::optional<bool> request(const std::string& url, bool mainFrame);
  std::optional<bool> fail(int code, const std::string& message);

 private:
  Headless::Impl& h_;
  bool open_ = false;
  std::string opened_;                    // the address the game opened
  std::optional<std::string> page_;       // loaded last; nothing before the first
  std::optional<WebRequestEvent> asked_;  // the page's last request
  std::uint64_t generation_ = 0;          // a new pop-up silences the old listener
  WebRequestListener listener_;
};

class RecordingRating : public StoreRating {
 public:
  explicit RecordingRating(Headless::Impl& h) : h_(h) {}
  void show(const std::string& packageId) override;

 private:
  Headless::Impl& h_;
};

class RecordingAds : public Ads {
 public:
  explicit RecordingAds(Headless::Impl& h) : h_(h) {}
  void init(const std::string& network, const std::string& adUnitId) override;
  void showBanner(const std::string& adUnitId, float x, float y) override;

 private:
  Headless::Impl& h_;
};

}  // namespace

struct Headless::Impl {
  std::int64_t nowMs = 0;
  std::int64_t calendar = 0;
  bool echo = false;
  std::string folder;
  bool ownFolder = false;
  Platform* platform = nullptr;
  std::vector<PlayedSound> sounds;
  std::vector<std::string> console;
  std::vector<AdCall> ads;
  std::vector<std::string> ratings;
  std::vector<WebPopupCall> popups;
  // Not owned: audio and popup belong to the Platform's services and dangle once the Platform is
  // gone.
  RecordingAudio* audio = nullptr;
  RecordingPopup* popup = nullptr;
};

namespace {

int RecordingAudio::play(SoundId sound, int channel) {
  if (sound <= 0 || sound > SoundId(files_.size())) return 0;
  if (channel == 0) {
    // Picks the lowest free channel, passing over the reserved one, which has to be asked for by
    // number. Returns 0 when all the others are busy.
    for (int c = 1; c <= kChannels && channel == 0; ++c)
      if (c != kReservedChannel && busyUntil_[c] <= h_.nowMs) channel = c;
    if (channel == 0) return 0;
  }
  if (channel < 1 || channel > kChannels) return 0;
  // A channel given by number is taken even while busy, and its busy time starts again from now.
  busyUntil_[channel] = h_.nowMs + kSoundBusyMs;
  h_.sounds.push_back({files_[sound - 1], channel, h_.nowMs});
  return channel;
}

void RecordingConsole::line(const std::string& l) {
  h_.console.push_back(l);
  if (h_.echo) std::cout << l << '\n';
}

void RecordingPopup::show(const std::string& url, WebRequestListener listener) {
  // A pop-up shown over an open one replaces it, so the earlier record must stop reading as open.
  // Its listener hears nothing of this.
  if (open_ && !h_.popups.empty()) h_.popups.back().open = false;
  ++generation_;
  open_ = true;
  listener_ = std::move(listener);
  opened_ = url;
  page_.reset();
  asked_.reset();
  h_.popups.push_back({url, true});
  h_.platform->input.setBlocked(true);
  if (!isWebAddress(url)) {
    // The failure is posted, not delivered from inside show. The generation kept here drops it if
    // this pop-up has been closed or replaced by the time the post runs.
    std::uint64_t gen = generation_;
    h_.platform->post([this, gen, url] {
      if (gen == generation_ && open_) deliver(unreachableEvent(url));
    });
  }
}

// Does not call the listener. The early return makes a second close harmless: input is unblocked
// once per open pop-up.
void RecordingPopup::close() {
  if (!open_) return;
  open_ = false;
  ++generation_;
  listener_ = nullptr;
  if (!h_.popups.empty()) h_.popups.back().open = false;
  h_.platform->input.setBlocked(false);
}

std::optional<bool> RecordingPopup::deliver(const WebRequestEvent& ev) {
  if (!open_) return std::nullopt;
  std::uint64_t gen = generation_;
  // Called through a copy, since show and close both overwrite listener_, which would destroy the
  // function while it runs.
  WebRequestListener l = listener_;  // the listener may open another pop-up
  bool stay = l ? l(ev) : true;
  // A false answer closes the pop-up that asked, not one the listener has opened in the meantime.
  if (!stay && gen == generation_) close();
  return stay;
}

// The initiator is the page loaded before this request. After show, a request for A has none; if A
// is accepted, a following request for B carries A. Frame requests change neither page_ nor
// asked_.
std::optional<bool> RecordingPopup::request(const std::string& url, bool mainFrame) {
  WebRequestEvent ev{url, std::nullopt, ""};
  ev.mainFrame = mainFrame;
  ev.initiator = page_;
  if (mainFrame) asked_ = ev;
  std::uint64_t gen = generation_;
  std::optional<bool> stay = deliver(ev);
  // The page moves on only when the listener accepted and the same pop-up is still open; otherwise
  // page_ would leak into a new pop-up that show has just reset.
  if (mainFrame && stay == true && gen == generation_) page_ = url;
  return stay;
}

std::optional<bool> RecordingPopup::fail(int code, const std::string& message) {
  // The failure is reported for the page's last request, or for the opened address when the page
  // has made none yet.
  WebRequestEvent ev = asked_.value_or(WebRequestEvent{opened_, std::nullopt, ""});
  ev.errorCode = code;
  ev.errorMessage = message;
  return deliver(ev);
}

void RecordingRating::show(const std::string& packageId) { h_.ratings.push_back(packageId); }

// Both ad calls go into one list, which keeps their order; fields a call has no value for stay
// empty or 0.
void RecordingAds::init(const std::string& network, const std::string& adUnitId) {
  h_.ads.push_back({"init", network, adUnitId, 0, 0});
}
void RecordingAds::showBanner(const std::string& adUnitId, float x, float y) {
  h_.ads.push_back({"banner", "", adUnitId, x, y});
}

std::string makeTempFolder() {
  std::string base = (std::filesystem::temp_directory_path() / "swipesum-docs-XXXXXX").string();
  // mkdtemp creates the folder and writes its final name over the X's in place, so base is the
  // real path afterwards.
  if (!::mkdtemp(base.data())) throw std::runtime_error("cannot make a temporary folder");
  return base;
}

}  // namespace

Headless::Headless(Options opts, const std::function<ContentConfig(int, int)>& config)
    : impl_(std::make_unique<Impl>()) {
  Impl& h = *impl_;
  h.calendar = opts.calendarSeconds;
  h.echo = opts.echoConsole;
  h.ownFolder = opts.documentsFolder.empty();
  h.folder = h.ownFolder ? makeTempFolder() : opts.documentsFolder;

  Services s;
  auto audio = std::make_unique<RecordingAudio>(h);
  auto popup = std::make_unique<RecordingPopup>(h);
  // The plain pointers are taken before the moves below, which leave the local unique_ptrs empty.
  h.audio = audio.get();
  h.popup = popup.get();
  s.audio = std::move(audio);
  s.webPopup = std::move(popup);
  s.console = std::make_unique<RecordingConsole>(h);
  s.storeRating = std::make_unique<RecordingRating>(h);
  s.ads = std::make_unique<RecordingAds>(h);
  // h refers to the heap-held Impl, so these lambdas stay valid after the constructor returns.
  s.clockMs = [&h] { return h.nowMs; };
  s.calendarSeconds = [&h] { return h.calendar; };
  s.documentsFolder = h.folder;
  s.assetDir = opts.assetDir;
  platform_ = std::make_unique<Platform>(config(opts.pixelWidth, opts.pixelHeight), opts.pixelWidth,
                                         opts.pixelHeight, opts.settings, std::move(s));
  // RecordingPopup reaches input and post through this pointer, so no pop-up can be shown before
  // it is set.
  h.platform = platform_.get();
  if (opts.measurer) platform_->display.setTextMeasurer(opts.measurer);
}

Headless::~Headless() {
  // The Platform goes first: its services refer to Impl, and it may still use the folder. A folder
  // the caller named is left in place.
  platform_.reset();
  if (impl_->ownFolder) {
    // With an error code, a failed removal is ignored instead of throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(impl_->folder, ec);
  }
}

// ---- clock

void Headless::advance(std::int64_t ms) {
  const std::int64_t target = impl_->nowMs + std::max<std::int64_t>(0, ms);
  // Stops at each due time instead of jumping to the end, so timers see the time they were due.
  // From 0, advance(100) with timers due at 30 and 80 pumps at 0, 30, 80 and 100. nextDue is asked
  // again after each pump, so a timer started by another one still runs if it falls within the
  // span.
  for (;;) {
    platform_->pump();
    std::int64_t next = platform_->timers.nextDue();
    if (next < 0 || next > target) break;
    // An overdue timer must not turn the clock back.
    impl_->nowMs = std::max(impl_->nowMs, next);
  }
  impl_->nowMs = target;
  platform_->pump();
}

std::int64_t Headless::now() const { return impl_->nowMs; }
// The calendar is separate from the clock: advance does not move it.
void Headless::setCalendarSeconds(std::int64_t s) { impl_->calendar = s; }

// ---- touches

void Headless::touchBegan(float x, float y, int finger) {
  platform_->input.touch(Phase::Began, x, y, finger);
  platform_->pump();
}
void Headless::touchMoved(float x, float y, int finger) {
  platform_->input.touch(Phase::Moved, x, y, finger);
  platform_->pump();
}
void Headless::touchEnded(float x, float y, int finger) {
  platform_->input.touch(Phase::Ended, x, y, finger);
  platform_->pump();
}
void Headless::touchCancelled(float x, float y, int finger) {
  platform_->input.touch(Phase::Cancelled, x, y, finger);
  platform_->pump();
}

void Headless::tap(float x, float y) {
  touchBegan(x, y);
  touchEnded(x, y);
}

// The last point is both moved to and ended at; a single point amounts to a tap.
void Headless::drag(const std::vector<std::pair<float, float>>& points) {
  if (points.empty()) return;
  touchBegan(points.front().first, points.front().second);
  for (std::size_t i = 1; i < points.size(); ++i) touchMoved(points[i].first, points[i].second);
  touchEnded(points.back().first, points.back().second);
}

// ---- recorders

const std::vector<PlayedSound>& Headless::sounds() const { return impl_->sounds; }
std::vector<std::string> Headless::soundFiles() const {
  std::vector<std::string> out;
  for (const PlayedSound& s : impl_->sounds) out.push_back(s.file);
  return out;
}
// Forgets the records only; busy channels stay busy.
void Headless::clearSounds() { impl_->sounds.clear(); }
const std::vector<std::string>& Headless::consoleLines() const { return impl_->console; }
void Headless::clearConsole() { impl_->console.clear(); }
const std::vector<AdCall>& Headless::adCalls() const { return impl_->ads; }
const std::vector<std::string>& Headless::storeRatingCalls() const { return impl_->ratings; }
const std::vector<WebPopupCall>& Headless::webPopupCalls() const { return impl_->popups; }

// ---- web pop-up

bool Headless::webPopupOpen() const { return impl_->popup->isOpen(); }

// Gives the listener's answer, or nothing when no pop-up is open.
std::optional<bool> Headless::webRequest(const std::string& url) {
  auto r = impl_->popup->request(url, true);
  platform_->pump();
  return r;
}

std::optional<bool> Headless::webFrameRequest(const std::string& url) {
  auto r = impl_->popup->request(url, false);
  platform_->pump();
  return r;
}

std::optional<bool> Headless::webLoadFailed(int code, const std::string& message) {
  auto r = impl_->popup->fail(code, message);
  platform_->pump();
  return r;
}

void Headless::webBack() {
  impl_->popup->close();
  platform_->pump();
}

// ---- text field

namespace {

bool isField(const Obj& f) { return f && !f->removed() && f->kind() == Kind::TextField; }

void send(const Obj& field, TextFieldEvent ev) {
  // Copied so that the listener may replace itself while it runs. The target is filled in here,
  // which is why callers pass null.
  TextFieldListener l = field->textFieldListener();
  ev.target = field.get();
  if (l) l(ev);
}

std::size_t codePoints(const std::string& s, std::size_t upTo) {
  std::size_t n = 0;
  // Counts the bytes that begin a character, skipping UTF-8 continuation bytes (10xxxxxx); upTo is
  // in bytes.
  for (std::size_t i = 0; i < upTo && i < s.size(); ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) ++n;
  return n;
}

// Moves a byte offset back to the start of the character it falls in.
std::size_t charStart(const std::string& s, std::size_t i) {
  while (i > 0 && i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
  return i;
}

}  // namespace

void Headless::textFieldBegin(const Obj& field) {
  if (!isField(field)) return;
  field->setEditing(true);
  send(field, {TextFieldPhase::Began, nullptr, field->text(), "", "", 0});
  platform_->pump();
}

// typed is the whole new text, not the added keys. For "12" becoming "132", pre and suf are both
// 1, inserted is "3" and the start position, counted in characters from 1, is 2.
void Headless::textFieldType(const Obj& field, const std::string& typed) {
  if (!isField(field)) return;
  std::string old = field->text();
  // Like a native field, this one keeps within its length: the end of a
  // text that is too long is cut off, and a full field takes no typing.
  const std::string newText = fitUtf8(typed, field->maxBytes());
  if (newText.size() < typed.size() && newText == old) return;
  // The edit is what lies between the longest common beginning and end.
  std::size_t pre = 0;
  while (pre < old.size() && pre < newText.size() && old[pre] == newText[pre]) ++pre;
  // Two different characters can share their first bytes: é (C3 A9) and è (C3 A8) agree on C3.
  // Stepping back keeps inserted from starting inside a character.
  pre = std::min(charStart(old, pre), charStart(newText, pre));
  std::size_t suf = 0;
  // Bounded by what pre left over, so beginning and end cannot overlap: "aa" to "aaa" gives pre 2,
  // suf 0 and inserted "a".
  while (suf < old.size() - pre && suf < newText.size() - pre &&
         old[old.size() - 1 - suf] == newText[newText.size() - 1 - suf])
    ++suf;
  // Likewise the common end must not begin inside a character, so it shrinks until it starts on
  // one.
  while (suf > 0 && (static_cast<unsigned char>(newText[newText.size() - suf]) & 0xC0) == 0x80)
    --suf;
  std::string inserted = newText.substr(pre, newText.size() - suf - pre);
  // Set before the event goes out, so a listener that reads the field finds the new text.
  field->setText(newText);
  TextFieldEvent ev{TextFieldPhase::Editing,      nullptr, newText, inserted, old,
                    int(codePoints(old, pre)) + 1};
  send(field, ev);
  platform_->pump();
}

void Headless::textFieldSubmit(const Obj& field) {
  if (!isField(field)) return;
  send(field, {TextFieldPhase::Submitted, nullptr, field->text(), "", "", 0});
  platform_->pump();
}

void Headless::textFieldEnd(const Obj& field) {
  if (!isField(field)) return;
  field->setEditing(false);
  send(field, {TextFieldPhase::Ended, nullptr, field->text(), "", "", 0});
  platform_->pump();
}

// ---- audio state

float Headless::channelVolume(int channel) const { return impl_->audio->volume(channel); }
float Headless::masterVolume() const { return impl_->audio->masterVolume(); }

// ---- stage

namespace {
// Depth first: a group's own entry comes before those of its children. Hidden objects are listed
// too, with visible false.
void list(const Group& g, std::vector<StageEntry>& out) {
  for (const Obj& c : g.children()) {
    const DisplayObject& o = *c;
    StageEntry e{};
    e.obj = &o;
    e.kind = o.kind();
    e.text = o.kind() == Kind::Image ? o.file() : o.text();
    e.x = o.x(), e.y = o.y(), e.w = o.width(), e.h = o.height();
    e.fill = o.fill(), e.stroke = o.stroke();
    e.visible = o.shownOnStage();
    e.touch = o.hasTouchListener(), e.tap = o.hasTapListener();
    e.rotation = o.rotation();
    e.strokeWidth = o.strokeWidth();
    e.font = o.font();
    e.align = o.align();
    e.fontSize = o.fontSize();
    out.push_back(std::move(e));
    // The cast relies on Kind::Group being carried by Group objects alone.
    if (o.kind() == Kind::Group) list(static_cast<const Group&>(o), out);
  }
}
}  // namespace

std::vector<StageEntry> Headless::stage() const {
  std::vector<StageEntry> out;
  list(platform_->display.root(), out);
  return out;
}

std::vector<StageEntry> Headless::findText(const std::string& text) const {
  std::vector<StageEntry> out;
  // Matches the whole text of shown Text objects; text fields are left out. The entries are copies
  // made by stage, so they can be moved from.
  for (StageEntry& e : stage())
    if (e.kind == Kind::Text && e.visible && e.text == text) out.push_back(std::move(e));
  return out;
}

}  // namespace plat::headless
