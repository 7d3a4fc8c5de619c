// iconv conversions under a UTF-8 locale, whose transliteration table knows the accented
// letters and typographic signs that the C locale's leaves as "?".
#include "common/text/charset_conversion.h"

#include <locale.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "common/text/ascii_text.h"

namespace vorkel::text {

namespace {

constexpr std::string_view kEmDash = "\xE2\x80\x94";

/// iconv's transliteration follows the thread's LC_CTYPE; the program itself keeps the C
/// locale, so the UTF-8 one is put in place around each conversion only.
locale_t TransliterationLocale() {
  static const locale_t locale = [] {
    locale_t made = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return made != nullptr ? made : LC_GLOBAL_LOCALE;
  }();
  return locale;
}

class LocaleScope {
 public:
  LocaleScope() : previous_(uselocale(TransliterationLocale())) {}
  ~LocaleScope() { uselocale(previous_); }
  LocaleScope(const LocaleScope&) = delete;
  LocaleScope& operator=(const LocaleScope&) = delete;

 private:
  locale_t previous_;
};

bool IsUtf8Name(std::string_view name) {
  return EqualIgnoringCase(name, "UTF-8") || EqualIgnoringCase(name, "UTF8");
}

/// Is name one of the stateless charsets known to write bytes below 128 as ASCII and every
/// other character with bytes from 128 up: UTF-8, ISO 8859, Windows 125x, KOI8 and the PC code
/// pages of the FidoNet table?  (Others may not: UTF-7 and ISO-2022 write text with ASCII
/// bytes, Shift_JIS and Big5 put ASCII bytes inside characters, EBCDIC is no ASCII at all.)
bool WritesAsciiAsAscii(std::string_view name) {
  for (const std::string_view exact : {"UTF-8", "UTF8", "US-ASCII", "ASCII", "CP437", "CP850",
                                       "CP866", "IBM437", "IBM850", "IBM866", "LATIN1"}) {
    if (EqualIgnoringCase(name, exact)) return true;
  }
  for (const std::string_view prefix : {"ISO-8859-", "ISO8859-", "WINDOWS-125", "CP125", "KOI8-"}) {
    if (name.size() > prefix.size() && EqualIgnoringCase(name.substr(0, prefix.size()), prefix))
      return true;
  }
  return false;
}

/// Length of the well-formed UTF-8 sequence at text[at], or 0.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t lead = byte(at);
  std::size_t length = 0;
  std::uint32_t lowest = 0;
  std::uint32_t code = 0;
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, lowest = 0x80, code = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, lowest = 0x800, code = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, lowest = 0x10000, code = lead & 0x07u;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0u) != 0x80u) return 0;
    code = (code << 6) | (byte(at + i) & 0x3Fu);
  }
  if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

/// The position of the first byte from 128 up at or after from in text, or text.size().
std::size_t HighByteFrom(std::string_view text, std::size_t from) {
  // Eight bytes a step: every body line of every article is tested.
  constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
  std::size_t at = from;
  for (; at + 8 <= text.size(); at += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + at, 8);
    if ((word & kHighBits) != 0) break;
  }
  while (at < text.size() && static_cast<std::uint8_t>(text[at]) < 0x80) ++at;
  return at;
}

}  // namespace

bool IsAscii(std::string_view text) { return HighByteFrom(text, 0) == text.size(); }

bool IsValidUtf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = Utf8SequenceLength(text, at);
    if (length == 0) return false;
    at += length;
  }
  return true;
}

std::string_view WholeUtf8Characters(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return text;
  std::size_t cut = maxBytes;
  while (cut > 0 && (static_cast<std::uint8_t>(text[cut]) & 0xC0u) == 0x80u) --cut;
  return text.substr(0, cut);
}

std::string_view GuessedCharset(std::string_view text) {
  return IsValidUtf8(text) ? "UTF-8" : "ISO-8859-1";
}

CharsetConverter::CharsetConverter(std::string_view from, std::string_view to)
    : toUtf8_(IsUtf8Name(to)) {
  // A dash is what FidoNet texts have always used for the long dash ("--" is iconv's).
  dashToHyphen_ = IsUtf8Name(from) && !toUtf8_;
  asciiRuns_ = WritesAsciiAsAscii(from) && WritesAsciiAsAscii(to);
  const std::string target = std::string(to) + "//TRANSLIT";
  descriptor_ = iconv_open(target.c_str(), std::string(from).c_str());
}

CharsetConverter::~CharsetConverter() {
  if (descriptor_ != kNone) iconv_close(descriptor_);
}

std::string CharsetConverter::Convert(std::string_view text) {
  if (descriptor_ == kNone) return std::string(text);
  if (!asciiRuns_) {
    std::string out;
    AppendConverted(text, out);
    return out;
  }
  // Between two charsets that write ASCII as ASCII only the runs of other bytes need iconv;
  // mostly-ASCII text then costs little more than a copy.
  std::string out;
  out.reserve(text.size() + text.size() / 4 + 16);
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t high = HighByteFrom(text, at);
    out.append(text.substr(at, high - at));
    if (high == text.size()) break;
    std::size_t end = high;
    while (end < text.size() && static_cast<std::uint8_t>(text[end]) >= 0x80) ++end;
    AppendRun(text.substr(high, end - high), out);
    at = end;
  }
  return out;
}

void CharsetConverter::AppendRun(std::string_view run, std::string& out) {
  if (const std::string* kept = runs_.Find(run)) {
    out += *kept;
    return;
  }
  const std::size_t start = out.size();
  AppendConverted(run, out);
  runs_.Keep(run, std::string_view(out).substr(start));
}

void CharsetConverter::AppendConverted(std::string_view text, std::string& out) {
  std::string source;
  if (dashToHyphen_) {
    std::size_t dash = text.find(kEmDash);
    if (dash != std::string_view::npos) {
      source.reserve(text.size());
      std::size_t from = 0;
      for (; dash != std::string_view::npos; dash = text.find(kEmDash, from)) {
        source.append(text.substr(from, dash - from)).push_back('-');
        from = dash + kEmDash.size();
      }
      source.append(text.substr(from));
      text = source;
    }
  }
  const LocaleScope scope;
  iconv(descriptor_, nullptr, nullptr, nullptr, nullptr);
  std::size_t written = out.size();
  out.resize(written + text.size() * (toUtf8_ ? 3 : 1) + 16);
  char* in = const_cast<char*>(text.data());
  std::size_t inLeft = text.size();
  while (inLeft > 0) {
    char* outAt = out.data() + written;
    std::size_t outLeft = out.size() - written;
    const std::size_t result = iconv(descriptor_, &in, &inLeft, &outAt, &outLeft);
    written = out.size() - outLeft;
    if (result != static_cast<std::size_t>(-1)) break;
    if (errno == E2BIG) {
      out.resize(out.size() * 2);
    } else {
      // EILSEQ: a byte that is no character of the source; EINVAL: a sequence cut at the end.
      if (written == out.size()) out.resize(out.size() * 2);
      out[written++] = '?';
      ++in;
      --inLeft;
    }
  }
  out.resize(written);
}

std::string ConvertCharset(std::string_view text, std::string_view from, std::string_view to) {
  CharsetConverter converter(from, to);
  if (converter.Usable()) return converter.Convert(text);
  CharsetConverter guessed(GuessedCharset(text), to);
  return guessed.Convert(text);
}

}  // namespace vorkel::text
