// Number settings of 0 or below set back to their defaults, with the log texts that say so.
#include "common/config/setting_limits.h"

#include <fmt/format.h>

#include "common/support/settings.h"
#include "common/text/fido_charsets.h"

namespace vorkel::config {

namespace {

struct Limit {
  const char* name;  // as the log names it
  int support::Settings::*member;
};

// Table order is the order of the log texts. A limit added here needs a default above 0, or its
// replacement would be out of range as well.
constexpr Limit kLimits[] = {{"MaxDim", &support::Settings::MaxDim},
                             {"Max Msg Lines", &support::Settings::MaxMsgLines},
                             {"MaxBatch MB", &support::Settings::MaxBatchMegabytes}};

}  // namespace

std::vector<std::string> ReplaceUnusableLimits() {
  const support::Settings defaults;
  // This is a copy: Cfg.NotNumbers stays filled, so a second call returns these texts again.
  std::vector<std::string> texts = support::Cfg.NotNumbers;
  for (const Limit& limit : kLimits) {
    int& value = support::Cfg.*limit.member;
    if (value > 0) continue;
    // The text is made before the assignment because value refers into Cfg and would otherwise
    // show the default instead of the rejected number.
    texts.push_back(fmt::format("< {} {} is out of range: {} used! >", limit.name, value,
                                defaults.*limit.member));
    value = defaults.*limit.member;
  }
  std::string& charset = support::Cfg.FidoCharset;
  if (text::FindFidoCharset(charset) == nullptr) {
    texts.push_back(
        fmt::format("< FidoCharset {} is unknown: {} used! >", charset, defaults.FidoCharset));
    charset = defaults.FidoCharset;
  }
  std::string& internet = support::Cfg.InternetCharset;
  // The match is exact: "NO" and "OFF" clear the setting silently, while "off" is cleared with a
  // text.
  if (internet == "NO" || internet == "OFF") internet.clear();
  if (!internet.empty() && internet != "UTF-8") {
    texts.push_back(fmt::format("< InternetCharset {} is unknown: off used! >", internet));
    internet.clear();
  }
  return texts;
}

}  // namespace vorkel::config
