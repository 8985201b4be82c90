/*
 * Turns a JSON compile database into file and command pairs, and pulls the include folders out of
 * a command. ReadCompileCommands loads the whole text and hands it to a JsonReader, which walks it
 * once from front to back, each method moving the shared position past what it accepts.
 * IncludeDirs works separately on one command: Words splits it as a shell would, then the words
 * are searched for include options.
 */
#include "tests/layering/CompileCommands.h"

#include <array>
#include <fstream>
#include <iterator>
#include <string_view>

namespace {

// Reads the JSON the build tools write: a list of objects whose values are
// strings. Only what that shape needs: strings with their escapes, and the
// punctuation between them.
class JsonReader {
 public:
  explicit JsonReader(std::string_view text) : text_(text) {}

  // Entries finished before a syntax error stay in out, so the result counts only when this
  // returns true.
  bool Entries(std::vector<CompileCommand>& out) {
    if (!Take('[')) return false;
    if (Take(']')) return true;
    do {
      CompileCommand entry;
      if (!Object(entry)) return false;
      out.push_back(std::move(entry));
    } while (Take(','));
    return Take(']');
  }

 private:
  bool Object(CompileCommand& entry) {
    if (!Take('{')) return false;
    if (Take('}')) return true;
    do {
      std::string key, value;
      if (!String(key) || !Take(':') || !String(value)) return false;
      // Other keys are read and dropped, but their values must be strings too: an array or a
      // number fails the whole read.
      if (key == "file") entry.file = std::move(value);
      if (key == "command") entry.command = std::move(value);
    } while (Take(','));
    return Take('}');
  }

  bool String(std::string& out) {
    if (!Take('"')) return false;
    while (at_ < text_.size() && text_[at_] != '"') {
      char c = text_[at_++];
      // An escaped quote is consumed here, so it cannot end the loop; it and an escaped backslash
      // stand for themselves.
      if (c == '\\' && at_ < text_.size()) {
        c = text_[at_++];
        if (c == 'n') c = '\n';
        if (c == 't') c = '\t';
      }
      out += c;
    }
    return Take('"');
  }

  // Skips white space, then takes c if it comes next.
  bool Take(char c) {
    while (at_ < text_.size() && std::string_view(" \t\r\n").find(text_[at_]) != std::string_view::npos) ++at_;
    if (at_ >= text_.size() || text_[at_] != c) return false;
    ++at_;
    return true;
  }

  std::string_view text_;
  size_t at_ = 0;
};

// The words of a shell command line, with quotes and backslashes undone.
std::vector<std::string> Words(const std::string& command) {
  std::vector<std::string> words;
  std::string word;
  // Kept apart from word being empty, so that a quoted empty argument still counts as a word.
  bool inWord = false;
  char quote = 0;
  for (size_t i = 0; i < command.size(); ++i) {
    const char c = command[i];
    if (quote) {
      if (c == quote) {
        quote = 0;
      } else if (c == '\\' && quote == '"' && i + 1 < command.size()) {
        word += command[++i];
      } else {
        word += c;
      }
    } else if (c == '"' || c == '\'') {
      quote = c;
      inWord = true;
    } else if (c == '\\' && i + 1 < command.size()) {
      word += command[++i];
      inWord = true;
    } else if (c == ' ' || c == '\t') {
      if (inWord) words.push_back(std::move(word));
      // A moved-from string has no guaranteed contents, so it is emptied before the next word.
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(std::move(word));
  return words;
}

}  // namespace

bool ReadCompileCommands(const std::filesystem::path& file, std::vector<CompileCommand>& out, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot open " + file.string();
    return false;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  out.clear();
  if (!JsonReader(text).Entries(out)) {
    error = file.string() + " is not a list of compile commands";
    return false;
  }
  return true;
}

std::vector<std::string> IncludeDirs(const std::string& command) {
  constexpr std::array<std::string_view, 4> kOptions = {"-isystem", "-iquote", "-idirafter", "-I"};
  const std::vector<std::string> words = Words(command);
  std::vector<std::string> folders;
  for (size_t i = 0; i < words.size(); ++i) {
    for (std::string_view option : kOptions) {
      if (!words[i].starts_with(option)) continue;
      // "-I/a" gives "/a" at once; for "-isystem /a" the folder is the next word, and stepping i
      // past it keeps it from being tested as an option.
      if (words[i].size() > option.size()) {
        folders.push_back(words[i].substr(option.size()));
      } else if (i + 1 < words.size()) {
        folders.push_back(words[++i]);
      }
      break;
    }
  }
  return folders;
}
