/*
 * Builds 800 by 600 pictures of the front end's screens out of pictures and animations looked up
 * by name through MockupSource. Each screen function makes its own Screen, lays the background
 * first, then paints animations and text over it, so later calls cover earlier ones. A missing
 * background makes the function return an Image of width 0, which DrawMockups leaves out of its
 * result. A missing animation only leaves a gap in the screen.
 */
#include "tools/artgen/Mockups.h"

#include "tools/artgen/AssetEncoding.h"
#include "tools/artgen/Canvas.h"
#include "tools/artgen/FrontEndNames.h"

namespace artgen {

namespace {

// Draws like the game: keyed pixels skipped, frame offsets applied.
void Put(Canvas& c, const Image& image, int x, int y) {
  // The source hands out a const picture, so the stored colours are worked out on a copy and the
  // original stays as it was.
  Image keyed = image;
  for (Rgba& p : keyed.pixels) p = StoredColour(p);
  c.Blit(keyed, x, y);
}

class Screen {
 public:
  // Keeps a reference to the source, which must therefore outlive the Screen.
  explicit Screen(const MockupSource& source) : source_(source), canvas_(800, 600) {}

  // Returns false when the source has no such picture, so that a screen without its background can
  // be given up at once.
  bool Picture(const std::string& name, int x, int y) {
    const Image* image = source_.picture(name);
    if (image) Put(canvas_, *image, x, y);
    return image != nullptr;
  }
  // Frame index of an animation at (x, y) plus the frame's offsets.
  void Animation(const std::string& folder, size_t frame, int x, int y) {
    const AnimationSpec* a = source_.animation(folder);
    if (!a || a->frames.empty()) return;
    // A frame number past the end shows the last frame: frame 5 of a four-frame animation gives
    // frame 3. The test for empty above keeps size() - 1 from wrapping round.
    const Frame& f = a->frames[std::min(frame, a->frames.size() - 1)];
    Put(canvas_, f.image, x + f.offsetX, y + f.offsetY);
  }
  void Button(const std::string& folder, const char* state, int x, int y) {
    Animation("Pulsanti\\" + folder + "\\" + state, 0, x, y);
  }
  // The game's text: 12-pixel bold, top-left at (x, y), or centred on x.
  void Text(const std::string& text, double x, double y, bool centred = false, Colour colour = Rgb(0, 0, 0)) {
    cairo_t* cr = canvas_.Cr();
    SetColour(cr, colour);
    SetFont(cr, 11);
    // The width depends on the font, so the font is set before the text is measured.
    const double left = centred ? x - TextWidth(cr, text) / 2 : x;
    TextAt(cr, text, left, y + 10);
  }
  Image Take() const { return canvas_.ToImage(); }

 private:
  const MockupSource& source_;
  Canvas canvas_;
};

Image FrontEndMenu(const MockupSource& source) {
  Screen s(source);
  if (!s.Picture("Intro\\Menu", 0, 0)) return {};
  for (const frontend::AnimationName& a : frontend::kAnimations)
    s.Animation(std::string("Intro\\") + a.name, 3, a.x, a.y);
  const char* buttons[] = {"NuovaPartita", "CaricaPartita", "Comandi", "Riconoscimenti"};
  // Shows three button frames at once: 0 on the first button, 1 on the last and 2 on the two
  // between. The rows start at y 180, 244, 308 and 372.
  for (int i = 0; i < 4; ++i)
    s.Animation(std::string("Intro\\") + buttons[i], i == 0 ? 0 : i == 3 ? 1 : 2, 280, 180 + 64 * i);
  s.Animation("Mouse\\Selector", 0, 330, 200);
  return s.Take();
}

Image FrontEndLoad(const MockupSource& source) {
  Screen s(source);
  if (!s.Picture("Intro\\Carica", 0, 0)) return {};
  for (int i = 0; i < 10; ++i) {
    // Two columns of five slots, scaled from 1024 x 768 down to 800 x 600 with the fraction
    // dropped. Slot 0 lands at (269, 143) and slot 5, the top of the second column, at (442, 143).
    const int x = 800 * (345 + 221 * (i / 5)) / 1024, y = 600 * (184 + 96 * (i % 5)) / 768;
    const bool used = i == 0 || i == 1 || i == 5;
    if (used) s.Animation("Intro\\LoadSave", 0, x, y);
    s.Animation("Intro\\Slot", used ? (i == 1 ? 0 : 2) : 3, x, y);
    if (used) {
      for (int line = 0; line < 3; ++line) {
        const char* lines[] = {"Marzo 2003", "07:00", "19920.00"};
        s.Text(lines[line], x + 6, y + 5 + 20 * line, false, Rgb(0, 255, 0));
      }
    }
  }
  // 269 and 442 are the x positions the formula above gives for the two columns, so the buttons
  // line up with the slots.
  s.Animation("Intro\\Indietro", 2, 269, 530);
  s.Animation("Intro\\Rapida", 2, 442, 530);
  return s.Take();
}

Image FrontEndControls(const MockupSource& source) {
  Screen s(source);
  if (!s.Picture("Intro\\Comandi", 0, 0)) return {};
  s.Animation("Intro\\Tastiera", 1, 280, 220);
  s.Animation("Intro\\Joystick", 2, 280, 300);
  const char* lines[] = {"Mouse: seleziona e dai gli ordini", "Frecce: scorri la mappa",
                         "P: pausa   V: suoni   Esc: esci"};
  for (int i = 0; i < 3; ++i) s.Text(lines[i], 240, 386 + 18 * i, false, Rgb(0, 255, 0));
  s.Text("In uso: tastiera", 240, 446, false, Rgb(0, 255, 0));
  s.Animation("Intro\\Indietro", 0, 320, 530);
  return s.Take();
}

Image FrontEndTitle(const MockupSource& source) {
  Screen s(source);
  if (!s.Picture("Intro\\Titolo", 0, 0)) return {};
  for (const frontend::AnimationName& a : frontend::kAnimations)
    s.Animation(std::string("Intro\\") + a.name, 5, a.x, a.y);
  s.Text("Premi Esc per continuare", 310, 560, false, Rgb(0, 255, 0));
  return s.Take();
}

Image FrontEndCredits(const MockupSource& source) {
  Screen s(source);
  if (!s.Picture("Intro\\Riconoscimenti", 0, 0)) return {};
  for (int i = 0; i < 8; ++i)
    s.Text(i % 2 ? "  disegnati dal computer" : "Grafica e suoni", 250, 160 + 36 * i, false, Rgb(0, 255, 0));
  s.Animation("Intro\\Indietro", 2, 320, 530);
  return s.Take();
}

}  // namespace

// Draws the five screens before the loop starts. The elements of a braced list are constant, so
// the loop takes a copy of each pair, and it is this copy that is moved into the result.
std::vector<std::pair<std::string, Image>> DrawMockups(const MockupSource& source) {
  std::vector<std::pair<std::string, Image>> result;
  for (auto [name, image] :
       {std::pair{"Mockup_FrontEndTitle", FrontEndTitle(source)},
        std::pair{"Mockup_FrontEndCredits", FrontEndCredits(source)},
        std::pair{"Mockup_FrontEndMenu", FrontEndMenu(source)}, std::pair{"Mockup_FrontEndLoad", FrontEndLoad(source)},
        std::pair{"Mockup_FrontEndControls", FrontEndControls(source)}})
    if (image.width > 0) result.emplace_back(name, std::move(image));
  return result;
}

}  // namespace artgen
