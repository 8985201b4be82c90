/*
 * Collects pictures and animations as they arrive, then sorts them into labelled rows and paints
 * each group of rows onto one PNG. The rows hold no pixels: their cells point at images that must
 * stay alive until the grid is painted, most of them in the collecting containers. The mutex that
 * guards collecting is therefore also held for the whole of the writing.
 */
#include "tools/artgen/SheetWriter.h"

#include <algorithm>
#include <climits>

#include "tools/artgen/AssetEncoding.h"
#include "tools/artgen/Canvas.h"
#include "tools/artgen/Mockups.h"
#include "tools/artgen/TerrainTiles.h"

namespace artgen {

namespace {

const Colour kSheetBackground = Rgb(88, 108, 128);
const Colour kLabelColour = Rgb(240, 240, 230);
constexpr int kMargin = 8;
constexpr int kLabelWidth = 190;
constexpr int kTitleHeight = 26;

// The picture as the game shows it: keyed pixels transparent, the rest solid.
Image AsShown(const Image& image) {
  Image shown = image;
  for (Rgba& p : shown.pixels) p = StoredColour(p);
  return shown;
}

// The image is borrowed, so whatever owns it must outlive the call that paints the grid.
struct Cell {
  const Image* image;
  int offsetX, offsetY;  // from the row's shared anchor
};

struct Row {
  std::string label;
  std::vector<Cell> cells;
};

std::string FileNameOf(std::string key) {
  for (char& c : key)
    if (c == '\\' || c == ' ') c = '_';
  return key + ".png";
}

// Rows of cells; within a sheet every cell has the size of the largest
// extent around the anchor, so that frames line up and any jitter shows.
bool WriteGrid(const std::filesystem::path& file, const std::string& title, const std::vector<Row>& rows,
               double scale) {
  // The extremes start reversed so that the first cell sets all four. Example: a 28-wide frame at
  // offset 0 and an 18-wide one at -6 give left -6 and right 28, an extent of 34 and, at scale 1,
  // cells 42 wide with the margin.
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
  size_t columns = 0;
  for (const Row& row : rows) {
    columns = std::max(columns, row.cells.size());
    for (const Cell& cell : row.cells) {
      left = std::min(left, cell.offsetX);
      top = std::min(top, cell.offsetY);
      right = std::max(right, cell.offsetX + cell.image->width);
      bottom = std::max(bottom, cell.offsetY + cell.image->height);
    }
  }
  // This has to precede the size arithmetic: without a single cell the extents still hold INT_MAX
  // and INT_MIN, and their difference overflows an int.
  if (rows.empty() || columns == 0) return true;
  const int cellWidth = static_cast<int>((right - left) * scale) + kMargin;
  // The floor of 16 keeps room for the label beside very low pictures. The margin is added after
  // scaling, so the gap stays 8 pixels at any scale.
  const int cellHeight = std::max(16, static_cast<int>((bottom - top) * scale)) + kMargin;
  const int width = kLabelWidth + static_cast<int>(columns) * cellWidth + kMargin;
  const int height = kTitleHeight + static_cast<int>(rows.size()) * cellHeight + kMargin;
  Canvas canvas(width, height);
  cairo_t* cr = canvas.Cr();
  SetColour(cr, kSheetBackground);
  cairo_paint(cr);
  SetColour(cr, kLabelColour);
  SetFont(cr, 13);
  TextAt(cr, title, kMargin, 18);
  SetFont(cr, 10, false);
  for (size_t r = 0; r < rows.size(); ++r) {
    const int y = kTitleHeight + static_cast<int>(r) * cellHeight;
    SetColour(cr, kLabelColour);
    TextAt(cr, rows[r].label, kMargin, y + cellHeight / 2.0 + 4, kLabelWidth - 2 * kMargin);
    for (size_t c = 0; c < rows[r].cells.size(); ++c) {
      const Cell& cell = rows[r].cells[c];
      const double x = kLabelWidth + static_cast<double>(c) * cellWidth;
      // Subtracting left and top puts the smallest offset at the cell's corner: with left -6, a
      // frame at -6 starts at x and one at 0 starts 6 pixels further right.
      canvas.Blit(AsShown(*cell.image), x + (cell.offsetX - left) * scale, y + (cell.offsetY - top) * scale, scale);
    }
  }
  // The canvas keeps ownership of the surface; cairo_get_target adds no reference, so nothing is
  // destroyed here.
  cairo_surface_t* surface = cairo_get_target(cr);
  return cairo_surface_write_to_png(surface, file.c_str()) == CAIRO_STATUS_SUCCESS;
}

// Takes addresses inside the animation's frames, so pass the stored animation and not a temporary.
Row AnimationRow(const std::string& label, const AnimationSpec& animation) {
  Row row{label, {}};
  for (const Frame& frame : animation.frames) row.cells.push_back({&frame.image, frame.offsetX, frame.offsetY});
  return row;
}

// "Bovini\Bruna\Cammina\3" -> ("Bovini\Bruna\Cammina", 3); direction 0 when
// the folder does not end in one of the eight directions.
std::pair<std::string, int> SplitDirection(const std::string& folder) {
  // Exactly one character may follow the last backslash. npos is tested first because npos + 2
  // wraps round to 1, which would let a one-character name through.
  const size_t slash = folder.rfind('\\');
  if (slash == std::string::npos || slash + 2 != folder.size()) return {folder, 0};
  const char d = folder.back();
  if (d < '1' || d > '8') return {folder, 0};
  return {folder.substr(0, slash), d - '0'};
}

std::string TopFolder(const std::string& name) { return name.substr(0, name.find('\\')); }

}  // namespace

void SheetWriter::Picture(const std::string& name, const Image& image) {
  std::lock_guard lock(mutex_);
  // A second picture of the same name replaces the first, whereas animations are appended and
  // duplicates stay.
  pictures_[name] = image;
}

void SheetWriter::Animation(const AnimationSpec& animation) {
  std::lock_guard lock(mutex_);
  animations_.push_back(animation);
}

std::vector<std::filesystem::path> SheetWriter::WriteSheets(const std::filesystem::path& dir,
                                                            std::vector<std::string>& errors) {
  // Held until the return because the cells point into both containers. The mutex is not
  // recursive, so nothing called from here may deliver to this sink.
  std::lock_guard lock(mutex_);
  std::error_code ignored;
  // A failure here is not reported by itself; it surfaces as an error for each sheet that then
  // cannot be written.
  std::filesystem::create_directories(dir, ignored);
  std::vector<std::filesystem::path> written;
  auto emit = [&](const std::string& key, const std::string& title, const std::vector<Row>& rows, double scale) {
    const std::filesystem::path file = dir / FileNameOf(key);
    if (WriteGrid(file, title, rows, scale)) written.push_back(file);
    else errors.push_back("cannot write \"" + file.string() + "\"");
  };

  // Sorting comes before grouping, so the rows of one base folder follow in direction order, 1 to
  // 8.
  std::sort(animations_.begin(), animations_.end(), [](const AnimationSpec& a, const AnimationSpec& b) {
    return a.folder != b.folder ? a.folder < b.folder : a.prefix < b.prefix;
  });
  std::map<std::string, std::vector<Row>> directional, buttons, others;
  for (const AnimationSpec& animation : animations_) {
    const auto [base, direction] = SplitDirection(animation.folder);
    if (direction > 0) {
      directional[base].push_back(AnimationRow("direction " + std::to_string(direction), animation));
    } else if (TopFolder(animation.folder) == "Pulsanti") {
      // "Pulsanti\<folder>\<state>": one row per folder, states in the game's order.
      const std::string folder = animation.folder.substr(9, animation.folder.rfind('\\') - 9);
      buttons[folder].push_back(AnimationRow(folder, animation));
    } else {
      others[TopFolder(animation.folder)].push_back(AnimationRow(animation.folder, animation));
    }
  }
  for (const auto& [key, rows] : directional) emit(key, key, rows, 1.0);
  for (const auto& [key, rows] : others) emit(key, key + ": every frame, one animation a row", rows, 1.0);

  std::vector<Row> buttonRows;
  for (auto& [folder, states] : buttons) {
    Row row{folder, {}};
    // The states are looked up in this fixed order because the sorted list would put Disabled
    // before Enabled. Only an animation's first frame is shown, hence the check for empty ones.
    for (const char* state : {"\\Enabled", "\\Disabled", "\\Selected", "\\Pressed"})
      for (const AnimationSpec& animation : animations_)
        if (animation.folder == "Pulsanti\\" + folder + state && !animation.frames.empty())
          row.cells.push_back({&animation.frames.front().image, 0, 0});
    buttonRows.push_back(std::move(row));
  }
  // Wide list rows apart, so the small buttons are not spread out by them.
  std::vector<Row> wide, narrow;
  // The first cell decides for its whole row. A row without cells goes to the narrow ones, and
  // that test must come first because front() needs an element.
  for (Row& row : buttonRows)
    (row.cells.empty() || row.cells.front().image->width <= 80 ? narrow : wide).push_back(std::move(row));
  emit("Pulsanti", "Pulsanti: Enabled, Disabled, Selected, Pressed (x2)", narrow, 2.0);
  emit("Pulsanti_wide", "Pulsanti: Enabled, Disabled, Selected, Pressed (x2)", wide, 2.0);

  std::vector<Row> small;
  // Width is tested before height: the 800 x 600 game screen is halved, the credits at 184 x 378
  // keep their size, and a 16 x 24 cursor joins the shared sheet. The addresses kept in small stay
  // valid because map elements do not move.
  for (const auto& [name, image] : pictures_) {
    if (name == "Levels\\Tiles") {
      emit(name, "Levels\\Tiles (x2)", {Row{"", {{&image, 0, 0}}}}, 2.0);
      const Image scene = DrawTerrainScene(image);
      emit("Levels_Tiles_scene", "The tiles laid out as the map places them", {Row{"", {{&scene, 0, 0}}}}, 1.0);
    } else if (image.width >= 400) {
      emit(name, name + " (x0.5)", {Row{"", {{&image, 0, 0}}}}, 0.5);
    } else if (image.height >= 200) {
      emit(name, name, {Row{"", {{&image, 0, 0}}}}, 1.0);
    } else {
      small.push_back(Row{name, {{&image, 0, 0}}});
    }
  }
  emit("Pictures", "Other pictures (x2)", small, 2.0);

  // Both lookups read the members without locking, since this function already holds the mutex. An
  // unknown name gives null; find is used because operator[] would insert an empty picture.
  const MockupSource source{[this](const std::string& name) -> const Image* {
                              const auto found = pictures_.find(name);
                              return found == pictures_.end() ? nullptr : &found->second;
                            },
                            [this](const std::string& folder) -> const AnimationSpec* {
                              // If several animations share a folder, the sort makes this the one
                              // with the lowest prefix.
                              for (const AnimationSpec& animation : animations_)
                                if (animation.folder == folder) return &animation;
                              return nullptr;
                            }};
  for (const auto& [name, image] : DrawMockups(source))
    emit(name, name + ": put together as the game places the pieces", {Row{"", {{&image, 0, 0}}}}, 1.0);
  return written;
}

}  // namespace artgen
