#include "tools/artgen/Mockups.h"

#include "tools/artgen/AssetEncoding.h"
#include "tools/artgen/Canvas.h"
#include "tools/artgen/FrontEndNames.h"
#include "tools/artgen/TerrainTiles.h"

namespace artgen {

namespace {

// Draws like the game: keyed pixels skipped, frame offsets applied.
void Put(Canvas& c, const Image& image, int x, int y) {
  Image keyed = image;
  for (Rgba& p : keyed.pixels) p = StoredColour(p);
  c.Blit(keyed, x, y);
}

class Screen {
 public:
  explicit Screen(const MockupSource& source) : source_(source), canvas_(800, 600) {}

  bool Picture(const std::string& name, int x, int y) {
    const Image* image = source_.picture(name);
    if (image) Put(canvas_, *image, x, y);
    return image != nullptr;
  }
  // Frame index of an animation at (x, y) plus the frame's offsets.
  void Animation(const std::string& folder, size_t frame, int x, int y) {
    const AnimationSpec* a = source_.animation(folder);
    if (!a || a->frames.empty()) return;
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
    const double left = centred ? x - TextWidth(cr, text) / 2 : x;
    TextAt(cr, text, left, y + 10);
  }
  Canvas& Surface() { return canvas_; }
  Image Take() const { return canvas_.ToImage(); }

 private:
  const MockupSource& source_;
  Canvas canvas_;
};

Image PlayScreen(const MockupSource& source) {
  Screen s(source);
  // The map first: the frame's view area is transparent.
  if (const Image* tiles = source.picture("Levels\\Tiles")) {
    const Image scene = DrawTerrainScene(*tiles);
    Put(s.Surface(), scene, 11 - 380, 11 - 40);
  }
  s.Picture("Screens\\GameScr", 0, 0);
  // A screen frame drawn last would hide the map; the game copies only the
  // strips, so cut the view area out again by drawing the scene on top.
  if (const Image* tiles = source.picture("Levels\\Tiles")) {
    const Image scene = DrawTerrainScene(*tiles);
    Canvas view(575, 542);
    Put(view, scene, -380, -40);
    s.Surface().Blit(view.ToImage(), 11, 11);
  }
  // A few things on the map, back to front, at their anchors.
  s.Animation("Edifici\\Fienile1\\Finito", 0, 230, 250);
  s.Animation("Edifici\\Abbeveratoio\\Finito", 0, 470, 330);
  s.Animation("Bovini\\Bruna\\Bruca\\2", 0, 400, 380);
  s.Animation("Fattori\\CammFieno\\7", 1, 330, 400);
  s.Animation("Bovini\\Frisona\\Cammina\\3", 2, 470, 420);
  s.Animation("Bovini\\Toro\\Muggisce\\5", 0, 300, 470);
  s.Animation("Fiori\\Fiore1", 0, 520, 470);
  s.Animation("Extra\\Segnatempo", 0, 603 + (185 - 9) * 2 / 5, 11);
  s.Text("Marzo 2003", 696, 19, true);
  s.Text("Soldi: 25000.00", 696, 68, true);
  s.Text("Totale: 61250.00", 696, 85, true);
  s.Button("NuovoGiorno", "Enabled", 686, 42);
  s.Button("ChiudiFinestra", "Enabled", 790, 1);
  s.Button("RitornaFinestra", "Selected", 779, 1);
  s.Button("IconizzaFinestra", "Enabled", 768, 1);
  s.Button("Fattoria", "Pressed", 606, 112);
  s.Button("Citta", "Selected", 674, 112);
  s.Button("Opzioni", "Enabled", 742, 112);
  s.Button("Mucche", "Pressed", 605, 150);
  s.Button("Aiutanti", "Enabled", 651, 150);
  s.Button("Direzione", "Disabled", 697, 150);
  s.Button("Bilanci", "Enabled", 743, 150);
  const char* names[] = {"Rosina", "Bianca", "Stella", "Margherita", "Nerina"};
  for (int i = 0; i < 5; ++i) {
    const int y = 184 + 21 * i;
    s.Button(i == 3 ? "MuccaArrabbiata" : "MuccaFelice", i == 1 ? "Pressed" : i == 2 ? "Selected" : "Enabled", 606, y);
    s.Text(names[i], 630, y + 5, false, i == 1 ? Rgb(0x50, 0xDC, 0x8C) : Rgb(0, 0, 0));
  }
  s.Button("ListaSu", "Disabled", 766, 184);
  s.Button("ListaGiu", "Enabled", 766, 268);
  // The selected farmer's panel with his orders and skills.
  s.Text("Giovanni", 606, 300);
  s.Text("Fieno: 12.00", 606, 382);
  s.Button("FattoreMuove", "Enabled", 614, 420);
  s.Button("FattoreScaricaFieno", "Selected", 675, 420);
  s.Button("FattoreMunge", "Enabled", 736, 420);
  s.Button("FattorePulisce", "Disabled", 614, 445);
  s.Button("FattorePrendePaglia", "Enabled", 675, 445);
  s.Button("FattorePrendeMucca", "Pressed", 736, 445);
  s.Button("SkillTrasporto", "Enabled", 614, 476);
  s.Animation("Extra\\Medaglia2", 0, 654, 476);
  s.Button("SkillPulizia", "Disabled", 674, 476);
  s.Button("SkillAffinita", "Enabled", 704, 476);
  s.Button("FattorePromozione", "Disabled", 734, 476);
  s.Text("Stipendio: 900.00", 606, 512);
  // Status strip.
  s.Text("Fattoria - Vedi la fattoria", 16, 572);
  s.Button("QualitaBuona", "Enabled", 488, 568);
  s.Text("41.50", 536, 572);
  s.Button("InformazioniSu", "Enabled", 606, 568);
  s.Button("Cala", "Enabled", 641, 568);
  s.Button("Aumenta", "Selected", 667, 568);
  s.Text("Vel. 20", 691, 572);
  s.Button("Credits", "Enabled", 765, 568);
  s.Animation("Mouse\\Finger", 0, 684, 128);
  return s.Take();
}

Image TownMenu(const MockupSource& source) {
  Screen s(source);
  s.Picture("Screens\\GameScr", 0, 0);
  s.Button("Fattoria", "Enabled", 606, 112);
  s.Button("Citta", "Pressed", 674, 112);
  s.Button("Opzioni", "Enabled", 742, 112);
  const char* menus[] = {"Emporio", "Cantiere", "Mangimi", "Farmacia", "Mercato", "Collocamento", "ContattaSito"};
  for (int i = 0; i < 7; ++i) s.Button(menus[i], i == 0 ? "Pressed" : "Enabled", 607 + 26 * i, 150);
  const char* store[] = {"CompraAbbeveratoio", "CompraMangiatoia", "CompraMangimaia", "CompraGiaciglio",
                         "CompraMungitrice",   "CompraFreezer",    "CompraDispensaMedica"};
  for (int i = 0; i < 7; ++i) s.Button(store[i], i == 2 || i == 4 ? "Disabled" : "Enabled", 614 + 61 * (i % 3), 189 + 25 * (i / 3));
  s.Button("VendiAttrezzatura", "Disabled", 736, 239);
  // Balances in the information panel.
  s.Text("Bilancio generale", 696, 300, true);
  const char* lines[] = {"Cassa: 25000.00", "Latte: 120.50", "Bovini: 8000.00", "Attrezzature: 3500.00",
                         "Edifici: 12000.00", "Capitale: 23620.50", "Totale: 48620.50", "Stipendi: -900.00"};
  for (int i = 0; i < 8; ++i) s.Text(lines[i], 606, 321 + 21 * i);
  // The message panel over the map.
  cairo_t* cr = s.Surface().Cr();
  cairo_rectangle(cr, 169, 217, 258, 130);
  SetColour(cr, Rgb(255, 255, 255));
  cairo_fill(cr);
  s.Text("Hai vinto la partita!", 298, 276, true);
  s.Button("ChiudiFinestra", "Enabled", 415, 219);
  s.Animation("Extra\\Pausa", 0, (800 - 240) / 2, (600 - 90) / 2 + 150);
  return s.Take();
}

Image FrontEndMenu(const MockupSource& source) {
  Screen s(source);
  if (!s.Picture("Intro\\Menu", 0, 0)) return {};
  for (const frontend::AnimationName& a : frontend::kAnimations) s.Animation(std::string("Intro\\") + a.name, 3, a.x, a.y);
  const char* buttons[] = {"NuovaPartita", "CaricaPartita", "Comandi", "Riconoscimenti"};
  for (int i = 0; i < 4; ++i) s.Animation(std::string("Intro\\") + buttons[i], i == 0 ? 0 : i == 3 ? 1 : 2, 280, 180 + 64 * i);
  s.Animation("Mouse\\Selector", 0, 330, 200);
  return s.Take();
}

Image FrontEndLoad(const MockupSource& source) {
  Screen s(source);
  if (!s.Picture("Intro\\Carica", 0, 0)) return {};
  for (int i = 0; i < 10; ++i) {
    const int x = 800 * (345 + 221 * (i / 5)) / 1024, y = 600 * (184 + 96 * (i % 5)) / 768;
    const bool used = i == 0 || i == 1 || i == 5;
    if (used) s.Animation("Intro\\LoadSave", 0, x, y);
    s.Animation("Intro\\Slot", used ? (i == 1 ? 0 : 2) : 3, x, y);
  }
  s.Animation("Intro\\Indietro", 2, 320, 530);
  return s.Take();
}

Image FrontEndControls(const MockupSource& source) {
  Screen s(source);
  if (!s.Picture("Intro\\Comandi", 0, 0)) return {};
  s.Animation("Intro\\Tastiera", 1, 280, 220);
  s.Animation("Intro\\Joystick", 2, 280, 300);
  const char* lines[] = {"Mouse: seleziona e dai gli ordini", "Frecce: scorri la mappa", "P: pausa   V: suoni   Esc: esci"};
  for (int i = 0; i < 3; ++i) s.Text(lines[i], 240, 386 + 18 * i, false, Rgb(0, 255, 0));
  s.Text("In uso: tastiera", 240, 446, false, Rgb(0, 255, 0));
  s.Animation("Intro\\Indietro", 0, 320, 530);
  return s.Take();
}

Image FrontEndTitle(const MockupSource& source) {
  Screen s(source);
  if (!s.Picture("Intro\\Titolo", 0, 0)) return {};
  for (const frontend::AnimationName& a : frontend::kAnimations) s.Animation(std::string("Intro\\") + a.name, 5, a.x, a.y);
  s.Text("Premi Esc per continuare", 310, 560, false, Rgb(0, 255, 0));
  return s.Take();
}

Image FrontEndCredits(const MockupSource& source) {
  Screen s(source);
  if (!s.Picture("Intro\\Riconoscimenti", 0, 0)) return {};
  for (int i = 0; i < 8; ++i) s.Text(i % 2 ? "  disegnati dal computer" : "Grafica e suoni", 250, 160 + 36 * i, false, Rgb(0, 255, 0));
  s.Animation("Intro\\Indietro", 2, 320, 530);
  return s.Take();
}

}  // namespace

std::vector<std::pair<std::string, Image>> DrawMockups(const MockupSource& source) {
  std::vector<std::pair<std::string, Image>> result;
  if (source.picture("Screens\\GameScr")) {
    result.emplace_back("Mockup_PlayScreen", PlayScreen(source));
    result.emplace_back("Mockup_TownMenu", TownMenu(source));
  }
  for (auto [name, image] : {std::pair{"Mockup_FrontEndTitle", FrontEndTitle(source)},
                             std::pair{"Mockup_FrontEndCredits", FrontEndCredits(source)},
                             std::pair{"Mockup_FrontEndMenu", FrontEndMenu(source)},
                             std::pair{"Mockup_FrontEndLoad", FrontEndLoad(source)},
                             std::pair{"Mockup_FrontEndControls", FrontEndControls(source)}})
    if (image.width > 0) result.emplace_back(name, std::move(image));
  return result;
}

}  // namespace artgen
