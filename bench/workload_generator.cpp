// Generating the benchmark news batches: posters, newsgroups and 2-4 KB articles from one seed.
#include "bench/workload_generator.h"

#include <array>
#include <cstdio>
#include <memory>

#include <fmt/format.h>

#include "common/lists/newsgroup_table.h"

namespace vorkel::bench {
namespace {

// splitmix64: fixed arithmetic, so a seed gives the same workload with every compiler.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    // The state moves on by an odd constant and wraps at 64 bits on purpose, so it passes through
    // every 64-bit value before one repeats. The steps below only scramble a copy of it.
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // The result lies in 0..n-1. For n of zero or less it is 0 and no number is drawn, while
  // Below(1) gives 0 too but does use one up.
  int Below(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
  // Chance(30) is true for the draws 0 to 29.
  bool Chance(int percent) { return Below(100) < percent; }
  template <typename T, std::size_t N>
  const T& Pick(const std::array<T, N>& items) {
    return items[Below(static_cast<int>(N))];
  }

 private:
  std::uint64_t state_;
};

// Pick takes the drawn number modulo the table size, so adding, removing or moving a row changes
// the articles that an existing seed gives. The same holds for the word, host and organization
// tables.
constexpr std::array<WorkloadGroup, 20> kGroups = {{
    {"FOLK_MUSIC", "rec.music.folk"},     {"BIKES", "rec.bicycles.tech"},
    {"LINUX_MISC", "comp.os.linux.misc"}, {"C_LANG", "comp.lang.c"},
    {"CPP_LANG", "comp.lang.c++"},        {"FIDONET", "comp.org.fidonet"},
    {"UUCP_ADMIN", "comp.mail.uucp"},     {"ASTRO", "sci.astro"},
    {"PHYSICS", "sci.physics"},           {"GARDENS", "rec.gardens"},
    {"COOKING", "rec.food.cooking"},      {"HAM_RADIO", "rec.radio.amateur.misc"},
    {"CHESS", "rec.games.chess.misc"},    {"HISTORY", "soc.history"},
    {"BOOKS", "rec.arts.books"},          {"PHOTO", "rec.photo.misc"},
    {"NEWS_ADMIN", "news.admin.misc"},    {"DOS_PROG", "comp.os.msdos.programmer"},
    {"MODEMS", "comp.dcom.modems"},       {"TEST_AREA", "alt.test"},
}};

// PickSender and PosterName use the sizes 40 and 25 as plain numbers: 40 * 25 makes the 1,000
// different names. A change of either table's size has to be carried into both functions.
constexpr std::array<const char*, 40> kFirstNames = {
    "john",   "mary",  "peter",   "anna",   "klaus",  "ingrid", "pierre", "marie", "jan",   "eva",
    "robert", "linda", "michael", "susan",  "thomas", "karin",  "david",  "helen", "paul",  "ruth",
    "george", "alice", "henrik",  "greta",  "lars",   "maria",  "james",  "nancy", "frank", "carol",
    "walter", "diane", "hans",    "birgit", "mark",   "joan",   "tony",   "lucy",  "erik",  "sara"};
constexpr std::array<const char*, 25> kLastNames = {
    "smith",  "jones",  "mueller", "schmidt", "larsen", "nilsson", "dubois", "martin", "brown",
    "taylor", "wilson", "evans",   "johnson", "weber",  "fischer", "berg",   "moreau", "clark",
    "lewis",  "walker", "hall",    "young",   "king",   "wright",  "green"};
constexpr std::array<const char*, 12> kHosts = {
    "cs.uni-example.edu", "news.example.net", "mail.provider.com",  "bbs.hometown.org",
    "ix.netcom-like.com", "lab.institute.de", "world.std-like.com", "site.co.uk",
    "panix-like.com",     "eskimo-like.com",  "shell.isp.net",      "pc.office.se"};
constexpr std::array<const char*, 12> kOrganizations = {"University of Example, Computer Science",
                                                        "Example Net Public Access",
                                                        "Hometown BBS\tUsenet Gateway",
                                                        "The Institute for Applied Things",
                                                        "Provider Communications Inc.",
                                                        "Private site",
                                                        "Widget Corp. Engineering",
                                                        "Folk Music Society",
                                                        "Amateur Astronomers Club",
                                                        "Independent Consultants",
                                                        "Public Library Network",
                                                        "Ham Radio Club Station"};
constexpr std::array<const char*, 96> kWords = {
    "the",     "of",      "and",       "to",       "in",        "is",     "that",     "for",
    "it",      "as",      "with",      "was",      "on",        "be",     "at",       "by",
    "this",    "have",    "from",      "or",       "one",       "had",    "not",      "but",
    "what",    "all",     "were",      "when",     "we",        "there",  "can",      "an",
    "your",    "which",   "their",     "said",     "if",        "do",     "will",     "each",
    "about",   "how",     "up",        "out",      "them",      "then",   "she",      "many",
    "some",    "so",      "these",     "would",    "other",     "into",   "has",      "more",
    "two",     "like",    "time",      "could",    "people",    "my",     "than",     "first",
    "been",    "who",     "its",       "now",      "find",      "long",   "down",     "day",
    "did",     "get",     "come",      "made",     "may",       "part",   "modem",    "kernel",
    "tension", "melody",  "telescope", "compiler", "spokes",    "recipe", "antenna",  "garden",
    "batch",   "gateway", "packet",    "archive",  "newsgroup", "mailer", "sprocket", "orbit"};
constexpr std::array<const char*, 7> kWeekdays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// February keeps 28 days in leap years too, so every day drawn from this table exists in every
// year.
constexpr std::array<int, 12> kMonthDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Only a to z are changed, by plain arithmetic, so the result does not depend on the locale.
std::string Capitalized(std::string word) {
  if (!word.empty() && word[0] >= 'a' && word[0] <= 'z') word[0] = static_cast<char>(word[0] - 32);
  return word;
}

// Digits are filled in from the right and the rest stays '0': Base36(71, 4) writes 'z' for 71 % 36
// = 35, then '1', giving "001z". A value too big for the width loses its highest digits.
std::string Base36(std::uint64_t value, int width) {
  std::string digits(static_cast<std::size_t>(width), '0');
  for (int i = width - 1; i >= 0 && value > 0; --i, value /= 36) {
    digits[static_cast<std::size_t>(i)] = "0123456789abcdefghijklmnopqrstuvwxyz"[value % 36];
  }
  return digits;
}

std::uint64_t ArticleSeed(std::uint32_t seed, int index) {
  // The seed fills the upper 32 bits and the index the lower 32, so two different pairs never
  // start from the same state. The cast to 32 bits keeps a negative index from spreading its sign
  // into the seed's half.
  Random mix((static_cast<std::uint64_t>(seed) << 32) ^ static_cast<std::uint32_t>(index));
  return mix.Next();
}

// Sakamoto's weekday rule, 0 = Sunday.
int WeekdayOf(int year, int month, int day) {
  static constexpr std::array<int, 12> kOffsets = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  // January and February count as part of the year before, which puts the leap day at the end of
  // the counted year. For 1 January 1995 the sum is 1994 + 498 - 19 + 4 + 0 + 1 = 2478, and 2478 %
  // 7 = 0, a Sunday.
  if (month < 3) --year;
  return (year + year / 4 - year / 100 + year / 400 +
          kOffsets[static_cast<std::size_t>(month - 1)] + day) %
         7;
}

std::string DateValue(Random& random) {
  // Years run from 1994 to 1999, so the two-digit form chosen below is 94 to 99. The weekday is
  // still computed from the full year.
  const int year = 1994 + random.Below(6);
  const int month = 1 + random.Below(12);
  const int day = 1 + random.Below(kMonthDays[static_cast<std::size_t>(month - 1)]);
  const std::string yearText =
      random.Chance(50) ? fmt::format("{}", year) : fmt::format("{:02}", year % 100);
  const char* zone = random.Chance(50) ? "GMT" : "-0400";
  return fmt::format("{}, {} {} {} {:02}:{:02}:{:02} {}",
                     kWeekdays[static_cast<std::size_t>(WeekdayOf(year, month, day))], day,
                     kMonths[static_cast<std::size_t>(month - 1)], yearText, random.Below(24),
                     random.Below(60), random.Below(60), zone);
}

struct Sender {
  std::string first, last, host;
  int form = 0;  // how the poster's newsreader writes the From line
};

// Few posters write much, many write little, as on a real feed: 1,000 distinct senders, each
// with one address and one way of writing the From line in every article.
Sender PickSender(Random& random) {
  // The inner draw picks a limit from 1 to 1000 and the outer one a number below it, which favours
  // low numbers: 0 is possible under every limit, 999 only under the limit 1000.
  const int number = random.Below(random.Below(1000) + 1);
  // Everything about a sender follows from the number without further draws, which keeps a poster
  // the same in every article. Number 41 gives first name 1 (mary), last name 1 (jones), host 5
  // (lab.institute.de) and form 2.
  return {kFirstNames[static_cast<std::size_t>(number % 40)],
          kLastNames[static_cast<std::size_t>(number / 40 % 25)],
          kHosts[static_cast<std::size_t>(number % 12)], number % 3};
}

std::string FromValue(const Sender& who) {
  const std::string name = Capitalized(who.first) + " " + Capitalized(who.last);
  switch (who.form) {
    case 0:
      return fmt::format("{} <{}.{}@{}>", name, who.first, who.last, who.host);
    case 1:
      return fmt::format("{}.{}@{} ({})", who.first, who.last, who.host, name);
    default:
      return fmt::format("{}_{}@{}", who.first, who.last, who.host);
  }
}

std::string NewsgroupsValue(Random& random) {
  const auto& first = random.Pick(kGroups);
  // One article in five or so is crossposted. The second group is drawn independently of the
  // first, so both may be the same one.
  if (!random.Chance(20)) return first.newsgroup;
  return fmt::format("{},{}", first.newsgroup, random.Pick(kGroups).newsgroup);
}

std::string Words(Random& random, int minCount, int maxCount) {
  std::string text;
  // Both bounds are included: 3 and 7 give 3 + Below(5), so 3 to 7 words.
  const int count = minCount + random.Below(maxCount - minCount + 1);
  for (int i = 0; i < count; ++i) {
    if (i > 0) text += ' ';
    text += random.Pick(kWords);
  }
  return text;
}

// A line of words filling about `width` columns.
std::string TextLine(Random& random, int width) {
  std::string line = Capitalized(random.Pick(kWords));
  // Words are added until the line is within 8 columns of the width, so it may end a little short
  // or slightly over. At width 60 the loop stops at 52 characters or more. One word is there even
  // for a tiny width.
  while (static_cast<int>(line.size()) < width - 8) {
    line += ' ';
    line += random.Pick(kWords);
  }
  if (random.Chance(30)) line += '.';
  return line;
}

// Paragraphs, quotes, an occasional unwrapped long line, and a signature, to `bodyBytes`.
std::string MakeBody(Random& random, const Sender& who, std::size_t bodyBytes) {
  std::string body;
  // The quoted block is not measured against bodyBytes. If it and the signature already fill that
  // size, the loop below adds nothing and the body comes out longer than asked.
  if (random.Chance(40)) {
    body += fmt::format("In article <{}@{}>, {} wrote:\n", Base36(random.Next(), 10),
                        random.Pick(kHosts), Capitalized(random.Pick(kFirstNames)));
    for (int i = 1 + random.Below(5); i > 0; --i)
      body += "> " + TextLine(random, 50 + random.Below(24)) + '\n';
    body += '\n';
  }
  // The signature is built before the text because the loop has to keep room for it, though it is
  // appended last.
  const std::string signature = fmt::format("-- \n{} {}   {}.{}@{}\n", Capitalized(who.first),
                                            Capitalized(who.last), who.first, who.last, who.host);
  while (body.size() + signature.size() < bodyBytes) {
    std::string line;
    // Out of 100 lines about 8 are empty, 6 are long unwrapped ones, 6 are short and indented, and
    // the other 80 are ordinary text.
    const int kind = random.Below(100);
    if (kind < 8)
      line = "";
    else if (kind < 14)
      line = TextLine(random, 90 + random.Below(130));
    else if (kind < 20)
      line = "  " + TextLine(random, 20 + random.Below(30));
    else
      line = TextLine(random, 45 + random.Below(33));
    // The loop condition makes room at least 1, so room - 1 cannot wrap around. With 20 bytes
    // left, a line of 60 is cut to 19 plus its line end, so a body that this loop fills ends at
    // exactly bodyBytes.
    const std::size_t room = bodyBytes - signature.size() - body.size();
    if (line.size() + 1 > room) line.resize(room - 1);
    body += line + '\n';
  }
  return body + signature;
}

int CountLines(std::string_view text) {
  int lines = 0;
  // Only line ends are counted, so text after the last one would not count as a line. The bodies
  // counted here all end in one.
  for (char c : text) lines += c == '\n';
  return lines;
}

}  // namespace

// The span points into the constant table, so it stays valid for the whole run of the program.
std::span<const WorkloadGroup> WorkloadGroups() { return kGroups; }

std::string WorkloadNewsgroupTable() {
  std::vector<lists::NewsgroupRow> rows;
  for (const auto& group : kGroups) rows.push_back({group.tag, group.newsgroup, "YES"});
  return lists::NewsgroupTableText(rows);
}

std::string ArticleMessageId(std::uint32_t seed, int index) {
  // A fixed-width index first: no identifier is a substring of another or of two joined.
  Random random(ArticleSeed(seed, index) ^ 0x5A5A5A5Aull);
  // Six base-36 digits reach 2,176,782,335, more than the largest int, so no index from 0 up loses
  // a digit and two indexes never share one. The seed part keeps only its lowest four digits.
  return fmt::format("<{}{}${}@{}>", Base36(static_cast<std::uint32_t>(index), 6),
                     Base36(random.Next(), 6), Base36(seed, 4), random.Pick(kHosts));
}

std::string MakeArticle(std::uint32_t seed, int index, int minBytes, int maxBytes) {
  // Each article starts its own generator from seed and index, so it can be made alone or in any
  // order. Within it, one added or removed draw changes what the later draws give.
  Random random(ArticleSeed(seed, index));
  const Sender who = PickSender(random);
  // The target includes both bounds. If maxBytes is below minBytes, Below gives 0 and the target
  // is minBytes.
  const int target = minBytes + random.Below(maxBytes - minBytes + 1);
  std::string subject = Capitalized(Words(random, 3, 7));
  if (random.Chance(30)) subject = "Re: " + subject;
  std::string header = fmt::format(
      "Path: news.feed.net!{}!not-for-mail\nFrom: {}\nNewsgroups: {}\nSubject: {}\n"
      "Date: {}\nMessage-ID: {}\n",
      who.host, FromValue(who), NewsgroupsValue(random), subject, DateValue(random),
      ArticleMessageId(seed, index));
  if (random.Chance(85)) header += fmt::format("Organization: {}\n", random.Pick(kOrganizations));
  // The size of the Lines header is reserved before the count is known, assuming two digits, so a
  // count of 100 or more makes the article one byte longer than planned.
  const std::size_t fixed = header.size() + std::string_view("Lines: 00\n\n").size();
  const std::size_t bodyBytes =
      static_cast<std::size_t>(target) > fixed + 200 ? target - fixed : 200;
  const std::string body = MakeBody(random, who, bodyBytes);
  return header + fmt::format("Lines: {}\n\n", CountLines(body)) + body;
}

std::string PosterName(int number) {
  // The number is brought into 0..999 and then split just as PickSender does it, so the names
  // match the From lines: 41, -41 and 1041 all give "Mary Jones".
  const auto at = static_cast<std::size_t>(number < 0 ? -number : number) % 1000;
  return Capitalized(kFirstNames[at % 40]) + " " + Capitalized(kLastNames[at / 40 % 25]);
}

namespace {

// The literal is broken before the "e" because a hex escape takes every hex digit that follows;
// joined, the "e" would become part of the escape. The subject prefix in ForeignArticle is split
// for the same reason.
constexpr std::string_view kForeignWords =
    " (Gr\xC3\xBC\xC3\x9F"
    "e aus K\xC3\xB6ln \xE2\x80\x94 5 \xE2\x82\xAC)";

std::string QuotedPrintableLine(std::string_view line) {
  std::string encoded;
  std::size_t column = 0;
  for (const char c : line) {
    const auto byte = static_cast<unsigned char>(c);
    const std::string piece =
        byte >= 128 || c == '=' ? fmt::format("={:02X}", byte) : std::string(1, c);
    // A line breaks at 75 characters so that the "=" of the soft break still fits in 76. An escape
    // such as "=C3" is one piece and moves to the next line whole.
    if (column + piece.size() > 75) {
      encoded += "=\n";
      column = 0;
    }
    encoded += piece;
    column += piece.size();
  }
  return encoded + "\n";
}

}  // namespace

std::string ForeignArticle(std::string_view article, int index) {
  // The article must hold an empty line, as those of MakeArticle do. The header loop ends there
  // because the last header line's LF is the one at split.
  const std::size_t split = article.find("\n\n");
  std::string header;
  for (std::size_t at = 0; at < split;) {
    const std::size_t end = article.find('\n', at);
    const std::string_view line = article.substr(at, end - at);
    at = end + 1;
    // The old count is dropped here, since the changed body gets a new one at the end.
    if (line.starts_with("Lines: ")) continue;
    if (line.starts_with("Subject: ")) {
      std::string word;
      for (const char c :
           "Gr\xC3\xBC\xC3\x9F"
           "e: " +
               std::string(line.substr(9))) {
        const auto byte = static_cast<unsigned char>(c);
        // In this encoding "_" stands for a space, so a real "_" has to be escaped, as do "=" and
        // "?", which mark up the encoded word. "Re: A" with the prefix becomes
        // "Gr=C3=BC=C3=9Fe:_Re:_A".
        word += c == ' '                                          ? std::string("_")
                : byte >= 128 || c == '=' || c == '?' || c == '_' ? fmt::format("={:02X}", byte)
                                                                  : std::string(1, c);
      }
      header += "Subject: =?UTF-8?Q?" + word + "?=\n";
      continue;
    }
    header += std::string(line) + "\n";
  }
  const bool quoted = index % 2 == 1;
  header += "MIME-Version: 1.0\nContent-Type: text/plain; charset=utf-8\n";
  header += quoted ? "Content-Transfer-Encoding: quoted-printable\n"
                   : "Content-Transfer-Encoding: 8bit\n";
  std::string body;
  int lineNumber = 0;
  for (std::size_t at = split + 2; at < article.size();) {
    std::size_t end = article.find('\n', at);
    if (end == std::string_view::npos) end = article.size();
    std::string line(article.substr(at, end - at));
    at = end + 1;
    // The words are added before the encoding, so the quoted-printable form escapes them too.
    // Empty lines are counted and may receive them like the others.
    if (++lineNumber % 4 == 0) line += kForeignWords;
    body += quoted ? QuotedPrintableLine(line) : line + "\n";
  }
  // The count is taken from the finished body, so this header line can only be written last.
  return header + fmt::format("Lines: {}\n\n", CountLines(body)) + body;
}

std::string RnewsEntry(std::string_view article) {
  // The size counts the article's bytes and nothing follows them, so in a batch the next entry
  // starts directly after the last byte.
  return fmt::format("#! rnews {}\n{}", article.size(), article);
}

bool WriteNewsBatch(const std::string& path, const WorkloadSpec& spec) {
  // Binary mode keeps each LF a single byte, on which the counts in the entries rely. The pointer
  // closes the file on every way out.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"),
                                                       &std::fclose);
  if (!file) return false;
  for (int i = 0; i < spec.articleCount; ++i) {
    const int index = spec.firstIndex + i;
    std::string article = MakeArticle(spec.seed, index, spec.minArticleBytes, spec.maxArticleBytes);
    // The conversion changes the length, so it has to come before RnewsEntry takes the size.
    if (spec.foreignText) article = ForeignArticle(article, index);
    const std::string entry = RnewsEntry(article);
    if (std::fwrite(entry.data(), 1, entry.size(), file.get()) != entry.size()) return false;
  }
  // Small writes may still sit in the buffer, and a full disk can show up only at this flush; the
  // close that follows reports nothing. With no articles the file is left empty and the result is
  // true.
  return std::fflush(file.get()) == 0;
}

}  // namespace vorkel::bench
