/*
 * Builds one ErrorReport from a code and a message and hands it to a single receiver, either the
 * installed sink or a message box. The caption comes from a fixed table and the text from the
 * caller's format or the system's last error. SetErrorSink and ShowError share the sink through
 * one static, so a new sink takes effect from the next report on.
 */
#include "game/engine/ShowError.h"

#include <cstdarg>
#include <cstdio>
#include <utility>

#include "game/engine/Cp1252.h"
#include "platform/MessageBox.h"
#include "platform/SystemError.h"

namespace {

struct Caption {
  uint32_t code;
  const char* caption;
};

// Codes are held unsigned because the 0x88... values do not fit in a positive int32_t.
constexpr Caption kCaptions[] = {
    {1000, "FILE NON TROVATO"},
    {1001, "FILE NON VALIDO O DANNEGGIATO"},
    {1002, "COMANDO NON VALIDO"},
    {0x8007000E, "DDERR_OUTOFMEMORY"},
    {0x80070057, "DDERR_INVALIDPARAMS"},
    {0x8876005F, "DDERR_INCOMPATIBLEPRIMARY"},
    {0x88760064, "DDERR_INVALIDCAPS"},
    {0x88760082, "DDERR_INVALIDOBJECT"},
    {0x88760091, "DDERR_INVALIDPIXELFORMAT"},
    {0x887600B4, "DDERR_NOALPHAHW"},
    {0x887600D4, "DDERR_NOCOOPERATIVELEVELSET"},
    {0x887600E1, "DDERR_NOEXCLUSIVEMODE"},
    {0x887600E6, "DDERR_NOFLIPHW"},
    {0x88760104, "DDERR_NOOVERLAYHW"},
    {0x88760154, "DDERR_NOZBUFFERHW"},
    {0x8876017C, "DDERR_OUTOFVIDEOMEMORY"},
    {0x88760233, "DDERR_NODIRECTDRAWHW"},
    {0x88760234, "DDERR_PRIMARYSURFACEALREADYEXISTS"},
    {0x88760235, "DDERR_NOEMULATION"},
    {0x8876024E, "DDERR_UNSUPPORTEDMODE"},
    {0x8876024F, "DDERR_NOMIPMAPHW"},
};

constexpr size_t kMaxText = 255;

// Built on first use, so the sink exists even if a static initialiser elsewhere reports an error.
ErrorSink& Sink() {
  static ErrorSink sink;
  return sink;
}

}  // namespace

const char* ErrorCaption(int32_t code) {
  for (const Caption& c : kCaptions) {
    // The cast brings a negative result to the table's form: -2147024882 becomes 0x8007000E and
    // finds DDERR_OUTOFMEMORY.
    if (c.code == static_cast<uint32_t>(code)) return c.caption;
  }
  // Codes without a row end here, among them 0 and kErrorGeneral.
  return "ERRORE GENERICO";
}

bool ShowError(int32_t code, const char* format, ...) {
  std::string text;
  if (format) {
    char buffer[kMaxText + 1];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);  // cuts at 255
    va_end(args);
    text = buffer;
  } else {
    text = platform::LastErrorText().substr(0, kMaxText);
  }

  ErrorReport report{code, ErrorCaption(code), std::move(text)};
  // The report is a local passed by reference, so a sink that keeps it must copy it. The sink gets
  // the raw text; the conversion to UTF-8 is done for the box alone.
  if (Sink()) {
    Sink()(report);
  } else {
    platform::ShowMessageBox(report.caption, Cp1252ToUtf8(report.text));
  }
  return false;
}

void SetErrorSink(ErrorSink sink) { Sink() = std::move(sink); }
