#include "platform/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

namespace platform {

namespace {

struct Match {
  std::string file;
  int index = 0;
  bool bold = false;
};

// The face fontconfig offers for pattern; it always offers something when
// any face is installed.
bool FindFace(FcConfig* config, const std::string& pattern, Match& out) {
  FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
  if (!wanted) return false;
  FcConfigSubstitute(config, wanted, FcMatchPattern);
  FcDefaultSubstitute(wanted);
  FcResult result = FcResultNoMatch;
  FcPattern* found = FcFontMatch(config, wanted, &result);
  FcPatternDestroy(wanted);
  if (!found) return false;
  FcChar8* file = nullptr;
  int weight = FC_WEIGHT_REGULAR;
  const bool ok = FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch;
  if (ok) {
    out.file = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(found, FC_INDEX, 0, &out.index);
    FcPatternGetInteger(found, FC_WEIGHT, 0, &weight);
    out.bold = weight >= FC_WEIGHT_BOLD;
  }
  FcPatternDestroy(found);
  return ok;
}

}  // namespace

struct Font::Face {
  TTF_Font* font = nullptr;
};

Font::Font() = default;

Font::~Font() { Close(); }

bool Font::Open(const std::string& pattern, int cellHeight) {
  Close();
  if (cellHeight < 1 || TTF_Init() != 0) return false;
  // A configuration of our own, dropped once the face is open, rather than
  // fontconfig's process-wide one that lives until exit.
  FcConfig* config = FcInitLoadConfigAndFonts();
  TTF_Font* font = nullptr;
  Match match;
  for (const std::string& candidate : {pattern, std::string("DejaVu Sans:bold")}) {
    if (!config || !FindFace(config, candidate, match)) continue;
    font = TTF_OpenFontIndex(match.file.c_str(), cellHeight, match.index);
    if (font) break;
  }
  if (config) FcConfigDestroy(config);
  if (!font) {
    TTF_Quit();
    return false;
  }
  // Point sizes name the em, but the cell also holds the accents above and
  // the descenders below: shrink until the whole line fits the cell.
  for (int size = cellHeight; size > 1 && TTF_FontHeight(font) > cellHeight; --size) {
    TTF_SetFontSize(font, size - 1);
  }
  if (!match.bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  face_ = std::make_unique<Face>(Face{font});
  faceFile_ = match.file;
  return true;
}

void Font::Close() {
  if (!face_) return;
  TTF_CloseFont(face_->font);
  face_.reset();
  faceFile_.clear();
  TTF_Quit();
}

bool Font::IsOpen() const { return face_ != nullptr; }

bool Font::Render(std::string_view utf8, TextMask& out) const {
  out = TextMask{};
  if (!face_) return false;
  if (utf8.empty()) return true;
  const std::string text(utf8);
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(face_->font, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!rendered) return false;
  // Blended text is 32-bit ARGB whose alpha is the coverage.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(rendered);
  if (!argb) return false;
  SDL_LockSurface(argb);
  out.width = argb->w;
  out.height = argb->h;
  out.coverage.resize(static_cast<size_t>(argb->w) * argb->h);
  for (int y = 0; y < argb->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
    for (int x = 0; x < argb->w; ++x) out.coverage[static_cast<size_t>(y) * argb->w + x] = row[x] >> 24;
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return true;
}

}  // namespace platform
