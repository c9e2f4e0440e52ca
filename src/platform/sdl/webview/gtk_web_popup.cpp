// The web pop-up on WebKitGTK, built as a module of its own that the game
// loads the first time it opens a web page (see web_popup_view.cpp): WebKit and
// GTK weigh some 50 MB and 80 ms at start-up, which a player who never opens
// the leaderboard should not pay.
//
// GTK cannot live inside the SDL window, so the view gets a window of its own,
// and the game loop runs GTK's loop a little on every turn while the pop-up is
// open.
//
// WebKit asks before each navigation (the first address included); we keep
// the decision pending, post the question to the game, and answer WebKit when
// the game's listener has answered.
//
// The game wants to know whether a navigation is the page's own or a frame's
// inside it, and who started it. WebKit's navigation action says neither, so:
// the pop-up's first navigation is the game's; a redirect was started by the
// page's own address let through last; any other navigation by the page
// shown. A page with no frame at all can only be navigating itself, so the
// frames are counted (in a script world of our own, which the page's scripts
// cannot reach) before the game is asked; with any frame there the
// navigation counts as a frame's, since it may be one.
#include "platform/sdl/webview/gtk_web_popup.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdint>
#include <map>

namespace plat::sdl {

namespace {

constexpr int kDefaultWidth = 420;
constexpr int kDefaultHeight = 700;
constexpr int kGapToGameWindow = 8;
constexpr int kMaxIterationsPerPump = 200;
constexpr const char* kOwnScriptWorld = "swipesum";

class GtkWebPopup;

// One opening of the pop-up. Posted events hold it weakly: once it is closed
// or replaced, they find nothing and do nothing.
struct Session {
  GtkWebPopup* owner = nullptr;
  GtkWidget* window = nullptr;
  WebKitWebView* view = nullptr;
  WebRequestListener listener;
  std::map<std::uint64_t, WebKitPolicyDecision*> pending;  // waiting for the game's answer
  std::uint64_t nextDecision = 1;
  bool askedFirst = false;  // the game's own address has been asked for
  std::string shown;        // the page's address once it has committed
  // The page's own last address let through: what a redirect comes from.
  // WebKit tells of a load's start too late to know that.
  std::string requested;
  // Who asked for each address the page may be loading, for its failure.
  std::map<std::string, std::optional<std::string>> askedBy;
};

class GtkWebPopup : public DesktopWebPopup {
 public:
  explicit GtkWebPopup(WebPopupHooks hooks) : hooks_(std::move(hooks)) {}
  ~GtkWebPopup() override {
    // The game may be half torn down already: tell it nothing.
    endSession(false);
    pump();
  }

  // Web addresses only: the loader sends every other one to the browser.
  void show(const std::string& url, WebRequestListener listener) override;
  void close() override { endSession(true); }
  bool isOpen() const override { return bool(session_); }
  void pump() override;
  bool needsPumping() const override { return bool(session_) || draining_; }

  // From the view's signals.
  void asked(Session& s, const std::string& url, bool redirect, WebKitPolicyDecision* decision);
  void loadChanged(Session& s, WebKitLoadEvent event);
  void framesCounted(Session& s, WebRequestEvent ev, std::uint64_t decision);
  void failed(Session& s, const std::string& url, const GError* error);
  void closedByUser(Session& s);

 private:
  void endSession(bool tellGame);
  void post(Session& s, WebRequestEvent ev, std::uint64_t decision);
  void postAfterCountingFrames(Session& s, WebRequestEvent ev, std::uint64_t decision);
  void deliver(Session& s, const WebRequestEvent& ev, std::uint64_t decision);
  void place(GtkWindow* w);

  WebPopupHooks hooks_;
  std::shared_ptr<Session> session_;
  bool draining_ = false;  // closed, but GTK still has the window's end to run
};

gboolean onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                        WebKitPolicyDecisionType type, gpointer data) {
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) return FALSE;
  auto* nav = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(nav);
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  auto* s = static_cast<Session*>(data);
  s->owner->asked(*s, uri ? uri : "", webkit_navigation_action_is_redirect(action), decision);
  return TRUE;
}

void onLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
  auto* s = static_cast<Session*>(data);
  s->owner->loadChanged(*s, event);
}

gboolean onLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error, gpointer data) {
  // A load cut short by the next navigation (a script redirect) is no failure.
  if (g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED)) return FALSE;
  auto* s = static_cast<Session*>(data);
  s->owner->failed(*s, uri ? uri : "", error);
  return TRUE;  // the listener decides what follows, not WebKit's error page
}

// A page whose web process died shows nothing more: for the game that is a
// load that failed.
void onWebProcessTerminated(WebKitWebView* view, WebKitWebProcessTerminationReason reason,
                            gpointer data) {
  if (reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API) return;
  const char* uri = webkit_web_view_get_uri(view);
  GError* error = g_error_new_literal(WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_FAILED,
                                      "The page's web process ended");
  auto* s = static_cast<Session*>(data);
  s->owner->failed(*s, uri ? uri : "", error);
  g_error_free(error);
}

gboolean onKeyPress(GtkWidget*, GdkEventKey* key, gpointer data) {
  if (key->keyval != GDK_KEY_Escape) return FALSE;
  auto* s = static_cast<Session*>(data);
  s->owner->closedByUser(*s);
  return TRUE;
}

gboolean onDelete(GtkWidget*, GdkEvent*, gpointer data) {
  auto* s = static_cast<Session*>(data);
  s->owner->closedByUser(*s);
  return TRUE;
}

void onViewClose(WebKitWebView*, gpointer data) {
  auto* s = static_cast<Session*>(data);
  s->owner->closedByUser(*s);
}

void GtkWebPopup::show(const std::string& url, WebRequestListener listener) {
  close();
  session_ = std::make_shared<Session>();
  Session& s = *session_;
  s.owner = this;
  s.listener = std::move(listener);
  hooks_.setBlocked(true);

  s.window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(s.window), "Leaderboard");
  place(GTK_WINDOW(s.window));
  s.view = WEBKIT_WEB_VIEW(webkit_web_view_new());
  gtk_container_add(GTK_CONTAINER(s.window), GTK_WIDGET(s.view));
  g_signal_connect(s.view, "decide-policy", G_CALLBACK(onDecidePolicy), &s);
  g_signal_connect(s.view, "load-changed", G_CALLBACK(onLoadChanged), &s);
  g_signal_connect(s.view, "load-failed", G_CALLBACK(onLoadFailed), &s);
  g_signal_connect(s.view, "close", G_CALLBACK(onViewClose), &s);
  g_signal_connect(s.view, "web-process-terminated", G_CALLBACK(onWebProcessTerminated), &s);
  g_signal_connect(s.window, "key-press-event", G_CALLBACK(onKeyPress), &s);
  g_signal_connect(s.window, "delete-event", G_CALLBACK(onDelete), &s);
  gtk_widget_show_all(s.window);
  webkit_web_view_load_uri(s.view, url.c_str());
}

void GtkWebPopup::place(GtkWindow* w) {
  int width = kDefaultWidth, height = kDefaultHeight;
  std::optional<WindowFrame> game = hooks_.gameWindow ? hooks_.gameWindow() : std::nullopt;
  if (game && game->h > 0) height = game->h;
  gtk_window_set_default_size(w, width, height);
  if (!game) return;
  int x = game->x + game->w + kGapToGameWindow;
  if (GdkMonitor* m = gdk_display_get_primary_monitor(gdk_display_get_default())) {
    GdkRectangle area;
    gdk_monitor_get_workarea(m, &area);
    // No room on the right: stand on the game window's left instead.
    if (x + width > area.x + area.width && game->x - kGapToGameWindow - width >= area.x)
      x = game->x - kGapToGameWindow - width;
  }
  gtk_window_move(w, x, game->y);
}

void GtkWebPopup::endSession(bool tellGame) {
  if (!session_) return;
  std::shared_ptr<Session> s = std::move(session_);
  for (auto& [id, decision] : s->pending) {
    webkit_policy_decision_ignore(decision);
    g_object_unref(decision);
  }
  s->pending.clear();
  g_signal_handlers_disconnect_by_data(s->view, s.get());
  g_signal_handlers_disconnect_by_data(s->window, s.get());
  webkit_web_view_stop_loading(s->view);
  gtk_widget_destroy(s->window);
  s->window = nullptr;
  s->view = nullptr;
  draining_ = true;
  if (tellGame) hooks_.setBlocked(false);
}

void GtkWebPopup::pump() {
  for (int i = 0; i < kMaxIterationsPerPump && gtk_events_pending(); ++i)
    gtk_main_iteration_do(FALSE);
  if (!session_ && !gtk_events_pending()) draining_ = false;
}

void GtkWebPopup::asked(Session& s, const std::string& url, bool redirect,
                        WebKitPolicyDecision* decision) {
  std::uint64_t id = s.nextDecision++;
  s.pending[id] = WEBKIT_POLICY_DECISION(g_object_ref(decision));
  WebRequestEvent ev(url);
  if (!s.askedFirst) {
    // Nothing but the game can navigate a view that has shown nothing yet.
    s.askedFirst = true;
    s.askedBy[url] = std::nullopt;
    post(s, std::move(ev), id);
    return;
  }
  ev.initiator = redirect ? s.requested : s.shown;
  postAfterCountingFrames(s, std::move(ev), id);
}

void GtkWebPopup::loadChanged(Session& s, WebKitLoadEvent event) {
  if (event != WEBKIT_LOAD_COMMITTED) return;
  const char* uri = webkit_web_view_get_uri(s.view);
  s.shown = uri ? uri : "";
  s.requested = s.shown;
  s.askedBy.clear();
}

struct FrameCount {
  std::weak_ptr<Session> session;
  WebRequestEvent ev;
  std::uint64_t decision;
};

void onFramesCounted(GObject* view, GAsyncResult* result, gpointer data) {
  std::unique_ptr<FrameCount> count(static_cast<FrameCount*>(data));
  GError* error = nullptr;
  JSCValue* frames =
      webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, &error);
  // A page we cannot look into may hold frames.
  count->ev.mainFrame = frames && jsc_value_is_number(frames) && jsc_value_to_int32(frames) == 0;
  if (frames) g_object_unref(frames);
  if (error) g_error_free(error);
  if (std::shared_ptr<Session> s = count->session.lock())
    s->owner->framesCounted(*s, std::move(count->ev), count->decision);
}

void GtkWebPopup::framesCounted(Session& s, WebRequestEvent ev, std::uint64_t decision) {
  if (ev.mainFrame) s.askedBy[ev.url] = ev.initiator;
  post(s, std::move(ev), decision);
}

void GtkWebPopup::postAfterCountingFrames(Session& s, WebRequestEvent ev, std::uint64_t decision) {
  std::weak_ptr<Session> weak = session_.get() == &s ? session_ : nullptr;
  auto* count = new FrameCount{weak, std::move(ev), decision};
  webkit_web_view_evaluate_javascript(s.view, "window.frames.length", -1, kOwnScriptWorld, nullptr,
                                      nullptr, onFramesCounted, count);
}

void GtkWebPopup::failed(Session& s, const std::string& url, const GError* error) {
  // WebKit reports failed loads of the page itself only, never of a frame.
  WebRequestEvent ev(url, error->code, error->message ? error->message : "");
  auto by = s.askedBy.find(url);
  ev.initiator = by != s.askedBy.end() ? by->second : std::optional<std::string>("");
  post(s, std::move(ev), 0);
}

void GtkWebPopup::closedByUser(Session& s) {
  if (session_.get() == &s) close();
}

void GtkWebPopup::post(Session& s, WebRequestEvent ev, std::uint64_t decision) {
  std::weak_ptr<Session> weak = session_.get() == &s ? session_ : nullptr;
  hooks_.post([weak, ev = std::move(ev), decision] {
    if (std::shared_ptr<Session> held = weak.lock()) held->owner->deliver(*held, ev, decision);
  });
}

void GtkWebPopup::deliver(Session& s, const WebRequestEvent& ev, std::uint64_t decision) {
  if (session_.get() != &s) return;
  WebRequestListener l = s.listener;  // the listener may open another pop-up
  bool stay = l ? l(ev) : true;
  if (session_.get() != &s) return;  // closed or replaced by the listener itself
  if (stay && ev.mainFrame && !ev.errorCode) s.requested = ev.url;
  if (auto it = s.pending.find(decision); it != s.pending.end()) {
    if (stay)
      webkit_policy_decision_use(it->second);
    else
      webkit_policy_decision_ignore(it->second);
    g_object_unref(it->second);
    s.pending.erase(it);
  }
  if (!stay) close();
}

}  // namespace
}  // namespace plat::sdl

extern "C" plat::sdl::DesktopWebPopup* swipesumNewGtkWebPopup(
    const plat::sdl::WebPopupHooks* hooks) {
  if (!gtk_init_check(nullptr, nullptr)) return nullptr;
  return new plat::sdl::GtkWebPopup(*hooks);
}
