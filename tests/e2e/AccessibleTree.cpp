// accessible_tree: prints what the accessibility bus knows of one running
// program, so that scripts can find its controls, read their state and the
// text of the pages it shows, as a screen reader would.
//
// Usage: accessible_tree <application name>
// Output, one line per object, depth first, fields separated by tabs:
//   id  role  states  name  text  x,y,width,height
// with the accessible id (or "-"), the states' nicknames joined by commas,
// tabs and line breaks in texts shown as blanks, and the extents in screen
// pixels (or "-"). The first line is "pid <process id>".
// Exits 1, printing nothing, while no program of that name is on the bus.
#include <atspi/atspi.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

// Bounds on a tree that a web page inside the program shapes.
constexpr int kMaxDepth = 64;
constexpr int kMaxObjects = 20000;

// Each call to the program gives up after this long, so that a program that
// hangs cannot hang the caller.
constexpr int kCallTimeoutMs = 3000;

struct GObjectUnref {
  void operator()(gpointer object) const { g_object_unref(object); }
};
template <typename T>
using Ref = std::unique_ptr<T, GObjectUnref>;

struct GFree {
  void operator()(gpointer memory) const { g_free(memory); }
};

// Takes a string the library allocated; null becomes empty.
std::string Take(gchar* text) {
  std::unique_ptr<gchar, GFree> owned(text);
  return owned ? std::string(owned.get()) : std::string();
}

std::string OneLine(std::string text) {
  for (char& c : text) {
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  }
  return text;
}

std::string States(AtspiAccessible* object) {
  Ref<AtspiStateSet> set(atspi_accessible_get_state_set(object));
  if (!set) return "";
  GArray* states = atspi_state_set_get_states(set.get());
  auto* names = static_cast<GEnumClass*>(g_type_class_ref(ATSPI_TYPE_STATE_TYPE));
  std::string joined;
  for (guint i = 0; i < states->len; ++i) {
    const GEnumValue* value = g_enum_get_value(names, g_array_index(states, AtspiStateType, i));
    if (value == nullptr) continue;
    if (!joined.empty()) joined += ',';
    joined += value->value_nick;
  }
  g_type_class_unref(names);
  g_array_free(states, TRUE);
  return joined;
}

std::string Text(AtspiAccessible* object) {
  Ref<AtspiText> text(atspi_accessible_get_text_iface(object));
  return text ? OneLine(Take(atspi_text_get_text(text.get(), 0, -1, nullptr))) : "";
}

std::string Extents(AtspiAccessible* object) {
  Ref<AtspiComponent> component(atspi_accessible_get_component_iface(object));
  if (!component) return "-";
  std::unique_ptr<AtspiRect, GFree> rect(
      atspi_component_get_extents(component.get(), ATSPI_COORD_TYPE_SCREEN, nullptr));
  if (!rect) return "-";
  return std::to_string(rect->x) + "," + std::to_string(rect->y) + "," + std::to_string(rect->width) + "," +
         std::to_string(rect->height);
}

void Print(AtspiAccessible* object, int depth, int& printed) {
  if (depth > kMaxDepth || printed >= kMaxObjects) return;
  ++printed;
  std::string id = OneLine(Take(atspi_accessible_get_accessible_id(object, nullptr)));
  std::printf("%s\t%s\t%s\t%s\t%s\t%s\n", id.empty() ? "-" : id.c_str(),
              Take(atspi_accessible_get_role_name(object, nullptr)).c_str(), States(object).c_str(),
              OneLine(Take(atspi_accessible_get_name(object, nullptr))).c_str(), Text(object).c_str(),
              Extents(object).c_str());
  const gint children = atspi_accessible_get_child_count(object, nullptr);
  for (gint i = 0; i < children; ++i) {
    Ref<AtspiAccessible> child(atspi_accessible_get_child_at_index(object, i, nullptr));
    if (child) Print(child.get(), depth + 1, printed);
  }
}

// The first application of that name on the desktop, or null.
AtspiAccessible* FindApplication(const std::string& name) {
  Ref<AtspiAccessible> desktop(atspi_get_desktop(0));
  if (!desktop) return nullptr;
  const gint count = atspi_accessible_get_child_count(desktop.get(), nullptr);
  for (gint i = 0; i < count; ++i) {
    AtspiAccessible* application = atspi_accessible_get_child_at_index(desktop.get(), i, nullptr);
    if (application == nullptr) continue;
    if (Take(atspi_accessible_get_name(application, nullptr)) == name) return application;
    g_object_unref(application);
  }
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: accessible_tree <application name>\n");
    return 2;
  }
  if (atspi_init() > 1) {
    std::fprintf(stderr, "accessible_tree: no accessibility bus\n");
    return 2;
  }
  atspi_set_timeout(kCallTimeoutMs, kCallTimeoutMs);
  int status = 1;
  if (Ref<AtspiAccessible> application{FindApplication(argv[1])}) {
    std::printf("pid %u\n", atspi_accessible_get_process_id(application.get(), nullptr));
    int printed = 0;
    Print(application.get(), 0, printed);
    status = 0;
  }
  atspi_exit();
  return status;
}
