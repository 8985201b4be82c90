// NuvoSite's window: GTK widgets laid out at fixed client positions, a
// WebKit view for the score site's pages, and the handlers that tie them to
// the ScoreSender.
#include "site/SiteWindow.h"

#include "site/Entries.h"
#include "site/SoupPoster.h"
#include "site/SubmissionSending.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

namespace site {
namespace {

constexpr char kTitle[] = "Nuvo Goes Online V0.07";
constexpr int kClientWidth = 792;
constexpr int kClientHeight = 573;

// The group box and the controls it holds; the controls' positions are
// relative to the box's top left corner.
constexpr int kGroupX = 31;
constexpr int kGroupY = 418;

struct Geometry {
  int x, y, width, height;
};

// Font heights are the controls' line heights (19 px for the window and its
// buttons, 16 px for labels and edits); CSS sizes the em, about 1.2 times
// smaller. Windows' "MS Sans Serif" is rarely there, so metric look-alikes
// follow it.
constexpr char kStyle[] = R"(
#TForm1 {
  font-family: "MS Sans Serif", "Microsoft Sans Serif", "Liberation Sans", "Arimo", "Nimbus Sans",
               Arial, Helvetica, sans-serif;
  font-size: 16px;
  background-color: @theme_bg_color;
}
#Label1, #Label2, #Label3, #Label4, #TForm1 entry { font-size: 13px; }
#TForm1 entry { min-height: 0; padding: 0 4px; }
#TForm1 button { min-height: 0; min-width: 0; padding: 0 4px; }
)";

// The score site as the window reaches it: replays through libsoup, pages in
// the browser.
class WindowConnection final : public SiteConnection {
 public:
  void Post(const std::string& address, const std::string& body, std::function<void(PostResult)> done) override {
    poster_.Post(address, body, std::move(done));
  }
  void Load(const std::string& address) override { webkit_web_view_load_uri(browser, address.c_str()); }

  WebKitWebView* browser = nullptr;

 private:
  SoupPoster poster_;
};

struct SiteWindow {
  explicit SiteWindow(ScoreSender& s) : sender(s) {}

  ScoreSender& sender;
  WindowConnection connection;
  GtkWindow* window = nullptr;
  WebKitWebView* browser = nullptr;
  GtkEntry* firstName = nullptr;
  GtkEntry* surname = nullptr;
  GtkEntry* eMail = nullptr;
  GtkEntry* code = nullptr;
  GtkWidget* sendButton = nullptr;
  bool scoreLoaded = false;
  bool escapePressed = false;  // an Esc release counts only after its press reached this window
};

void ShowMessageBox(GtkWindow* parent, const char* caption, const char* text) {
  GtkWidget* box = gtk_message_dialog_new(parent, GTK_DIALOG_MODAL, GTK_MESSAGE_ERROR, GTK_BUTTONS_OK, "%s", text);
  gtk_window_set_title(GTK_WINDOW(box), caption);
  gtk_widget_set_name(box, "MessageBox");
  gtk_dialog_run(GTK_DIALOG(box));
  gtk_widget_destroy(box);
}

// Runs a handler; what it throws is shown in an error box and the program
// goes on, as exceptions must not cross GTK's C frames.
template <typename Handler>
void Guarded(GtkWindow* window, Handler&& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    ShowMessageBox(window, "NuvoSite", error.what());
  }
}

// Names a control for styling and for tools that find controls through the
// accessibility tree.
void Name(GtkWidget* widget, const char* name) {
  gtk_widget_set_name(widget, name);
  atk_object_set_accessible_id(gtk_widget_get_accessible(widget), name);
}

GtkWidget* Put(GtkFixed* area, GtkWidget* widget, const char* name, Geometry at) {
  Name(widget, name);
  gtk_widget_set_size_request(widget, at.width, at.height);
  gtk_fixed_put(area, widget, at.x, at.y);
  return widget;
}

// Controls of the group box, placed in the window's own area at the box's
// offset so that their positions do not depend on the frame's caption height.
GtkWidget* PutInGroup(GtkFixed* area, GtkWidget* widget, const char* name, Geometry at) {
  return Put(area, widget, name, {kGroupX + at.x, kGroupY + at.y, at.width, at.height});
}

GtkEntry* PutEntry(GtkFixed* area, const char* caption, const char* labelName, Geometry labelAt, const char* name,
                   Geometry at, int maxChars) {
  GtkWidget* label = gtk_label_new(caption);
  gtk_label_set_xalign(GTK_LABEL(label), 1.0F);
  // Lets the label keep its given width even where the font is wider.
  gtk_label_set_ellipsize(GTK_LABEL(label), PANGO_ELLIPSIZE_END);
  PutInGroup(area, label, labelName, labelAt);
  GtkWidget* entry = gtk_entry_new();
  gtk_entry_set_max_length(GTK_ENTRY(entry), maxChars);
  gtk_entry_set_width_chars(GTK_ENTRY(entry), 1);
  gtk_label_set_mnemonic_widget(GTK_LABEL(label), entry);
  PutInGroup(area, entry, name, at);
  return GTK_ENTRY(entry);
}

GtkWidget* PutButton(GtkFixed* area, const char* caption, const char* name, Geometry at) {
  GtkWidget* button = gtk_button_new_with_label(caption);
  gtk_label_set_ellipsize(GTK_LABEL(gtk_bin_get_child(GTK_BIN(button))), PANGO_ELLIPSIZE_END);
  return PutInGroup(area, button, name, at);
}

// Every edit loses its blanks and ampersands as they are typed or pasted.
// Writing the text back raises the change again, which then finds nothing.
void OnEntryChanged(GtkEditable* editable, gpointer data) {
  auto* site = static_cast<SiteWindow*>(data);
  Guarded(site->window, [&] {
    std::string text = gtk_entry_get_text(GTK_ENTRY(editable));
    std::string cleaned = CleanEntry(text);
    if (cleaned != text) gtk_entry_set_text(GTK_ENTRY(editable), cleaned.c_str());
  });
}

void OnShow(GtkWidget*, gpointer data) {
  auto* site = static_cast<SiteWindow*>(data);
  Guarded(site->window, [&] {
    if (site->scoreLoaded) return;
    site->scoreLoaded = true;
    std::string problem = site->sender.LoadScoreCode(std::filesystem::current_path());
    if (!problem.empty()) std::cerr << "NuvoSite: " << problem << "; no score to send\n";
    gtk_widget_set_sensitive(site->sendButton, site->sender.CanSend());
  });
}

gboolean OnKeyPress(GtkWidget*, GdkEventKey* event, gpointer data) {
  static_cast<SiteWindow*>(data)->escapePressed = event->keyval == GDK_KEY_Escape;
  return FALSE;
}

// Esc closes the window, which ends the program. The release of an Esc that
// closed a message box lands here too and must not close the window as well.
gboolean OnKeyRelease(GtkWidget*, GdkEventKey* event, gpointer data) {
  auto* site = static_cast<SiteWindow*>(data);
  if (event->keyval != GDK_KEY_Escape || !site->escapePressed) return FALSE;
  gtk_window_close(site->window);
  return TRUE;
}

void OnShowRecordClick(GtkButton*, gpointer data) {
  auto* site = static_cast<SiteWindow*>(data);
  Guarded(site->window, [&] { webkit_web_view_load_uri(site->browser, site->sender.RecordsAddress().c_str()); });
}

void OnSendScoreClick(GtkButton*, gpointer data) {
  auto* site = static_cast<SiteWindow*>(data);
  Guarded(site->window, [&] {
    Entries entries{gtk_entry_get_text(site->firstName), gtk_entry_get_text(site->surname),
                    gtk_entry_get_text(site->eMail), gtk_entry_get_text(site->code)};
    ScoreSender::Submission submission = site->sender.Submit(entries);
    if (submission.problem != EntryProblem::None) {
      ShowMessageBox(site->window, kEntryProblemCaption, EntryProblemMessage(submission.problem));
      return;
    }
    gtk_widget_set_sensitive(site->sendButton, site->sender.CanSend());
    SendSubmission(std::move(submission), site->connection,
                   [](const std::string& line) { std::cerr << "NuvoSite: " << line << '\n'; });
  });
}

void ApplyStyle() {
  GtkCssProvider* css = gtk_css_provider_new();
  gtk_css_provider_load_from_data(css, kStyle, -1, nullptr);
  gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(css),
                                            GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  g_object_unref(css);
}

void BuildWindow(SiteWindow& site) {
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  site.window = GTK_WINDOW(window);
  Name(window, "TForm1");
  gtk_window_set_title(site.window, kTitle);
  gtk_window_set_resizable(site.window, FALSE);
  gtk_window_set_position(site.window, GTK_WIN_POS_CENTER);

  GtkWidget* area = gtk_fixed_new();
  gtk_widget_set_size_request(area, kClientWidth, kClientHeight);
  gtk_container_add(GTK_CONTAINER(window), area);
  auto* fixed = GTK_FIXED(area);

  site.browser = WEBKIT_WEB_VIEW(Put(fixed, webkit_web_view_new(), "Browser", {-17, 0, 808, 417}));
  site.connection.browser = site.browser;
  Put(fixed, gtk_frame_new("Dati:"), "GroupBox1", {kGroupX, kGroupY, 716, 149});

  site.firstName =
      PutEntry(fixed, "Nome:", "Label1", {49, 21, 46, 20}, "edt_FirstName", {118, 17, 402, 28}, kMaxNameChars);
  site.surname =
      PutEntry(fixed, "Cognome:", "Label3", {22, 53, 73, 20}, "edt_SecondName", {118, 50, 402, 28}, kMaxNameChars);
  site.eMail = PutEntry(fixed, "E-Mail:", "Label2", {47, 87, 48, 20}, "edt_EMail", {118, 83, 401, 28}, kMaxEMailChars);
  site.code = PutEntry(fixed, "Codice:", "Label4", {42, 119, 53, 20}, "edt_Code", {118, 115, 401, 28}, kMaxCodeChars);
  site.sendButton = PutButton(fixed, "Invia Punteggio", "cmd_SendScore", {535, 28, 166, 25});
  GtkWidget* recordsButton = PutButton(fixed, "Visualizza Records", "cmd_ShowRecord", {535, 68, 166, 25});

  for (GtkEntry* entry : {site.firstName, site.surname, site.eMail, site.code}) {
    g_signal_connect(entry, "changed", G_CALLBACK(OnEntryChanged), &site);
  }
  g_signal_connect(site.sendButton, "clicked", G_CALLBACK(OnSendScoreClick), &site);
  g_signal_connect(recordsButton, "clicked", G_CALLBACK(OnShowRecordClick), &site);
  g_signal_connect(window, "show", G_CALLBACK(OnShow), &site);
  g_signal_connect(window, "key-press-event", G_CALLBACK(OnKeyPress), &site);
  g_signal_connect(window, "key-release-event", G_CALLBACK(OnKeyRelease), &site);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
}

}  // namespace

int RunSiteWindow(int argc, char** argv, ScoreSender& sender) {
  if (!gtk_init_check(&argc, &argv)) {
    std::cerr << "NuvoSite: cannot open the display\n";
    return 1;
  }
  SiteWindow site(sender);
  try {
    ApplyStyle();
    BuildWindow(site);
    gtk_widget_show_all(GTK_WIDGET(site.window));
  } catch (const std::exception& error) {
    ShowMessageBox(site.window, "NuvoSite", error.what());
    return 1;
  }
  gtk_main();
  return 0;
}

}  // namespace site
